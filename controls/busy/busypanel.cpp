#include "controls/busy/busypanel.h"

#include "controls/busy/tdistractbar.h"
#include "controls/common/eventpump.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

BusyPanel::BusyPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelEspera"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    if (!parent)
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);

    LabelTabla = new QLabel(QStringLiteral("Cargando Datos..."), this);
    LabelTabla->setObjectName(QStringLiteral("LabelTabla"));
    LabelTabla->setAlignment(Qt::AlignCenter);
    QFont labelFont(QStringLiteral("Tahoma"));
    labelFont.setPixelSize(13);
    labelFont.setBold(true);
    LabelTabla->setFont(labelFont);

    // Every report form configures its bar the same way: this is the look the users know.
    BarraDeProgreso = new TDistractBar(this);
    BarraDeProgreso->setObjectName(QStringLiteral("BarraDeProgreso"));
    BarraDeProgreso->setFixedSize(214, 25);
    QFont barFont(QStringLiteral("Tahoma"));
    barFont.setPixelSize(13);
    barFont.setBold(true);
    BarraDeProgreso->setCaptionFont(barFont, wincolor::clBlack);
    BarraDeProgreso->setBarCount(15);
    BarraDeProgreso->setBarSpacing(5);
    BarraDeProgreso->setBackGroundColor(wincolor::clWhite);
    BarraDeProgreso->setBarColorOn(14408667);
    BarraDeProgreso->setBarColorOff(14408667);
    BarraDeProgreso->setBarColorOnEnd(14408667);
    BarraDeProgreso->setBarColorOffEnd(wincolor::clBlack);
    BarraDeProgreso->setFontColorEnd(wincolor::clRed);
    BarraDeProgreso->setInterval(200);
    BarraDeProgreso->setProcess(TDBAnimProcessType::apFillLeft);
    BarraDeProgreso->setOptions({TDBShowOption::doDrawLine, TDBShowOption::doColorOnUseEnd,
                                 TDBShowOption::doColorOffUseEnd, TDBShowOption::doLineUseEnd,
                                 TDBShowOption::doFontUseEnd});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addWidget(LabelTabla);
    layout->addWidget(BarraDeProgreso, 0, Qt::AlignHCenter);
    adjustSize();
    hide();
}

void BusyPanel::start()
{
    BarraDeProgreso->setAnimated(true);
    adjustSize();
    if (QWidget *host = parentWidget()) {
        move((host->width() - width()) / 2, (host->height() - height()) / 2);
    } else if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    show();
    raise();
    repaint();
    EventPump::once();
}

void BusyPanel::stop()
{
    hide();
    BarraDeProgreso->setAnimated(false);
}
