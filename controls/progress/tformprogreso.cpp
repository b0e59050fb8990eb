/*
 * Builds a small fixed-size progress window and resets it whenever it is shown. The constructor
 * nests two frames, lets a layout stretch the message label over the inner one and places the bar
 * by hand on top of it. showEvent then clears the sample progress and forces a first paint, so the
 * window is visible before the caller's work begins. The widgets belong to their Qt parents and go
 * away with the dialog.
 */
#include "controls/progress/tformprogreso.h"

#include "controls/common/wincolor.h"
#include "controls/progress/tqprogressbar.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

// With CustomizeWindowHint only the hinted title bar is requested, without a system menu or close
// button.
TFormProgreso::TFormProgreso(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FormProgreso"));
    setWindowTitle(QStringLiteral("  Estado del Progreso"));
    setModal(false);
    setFixedSize(351, 123);

    PanelFondo = new QFrame(this);
    PanelFondo->setObjectName(QStringLiteral("PanelFondo"));
    PanelFondo->setFrameShape(QFrame::Box);
    PanelFondo->setLineWidth(1);
    // A plain QFrame does not fill its own background, so the palette colour set below would not
    // show without this.
    PanelFondo->setAutoFillBackground(true);
    QPalette background = PanelFondo->palette();
    background.setColor(QPalette::Window, wincolor::toQColor(14609391));
    PanelFondo->setPalette(background);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    PanelFondo->setFont(arial);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(PanelFondo);

    PanelProgreso = new QFrame(PanelFondo);
    PanelProgreso->setObjectName(QStringLiteral("PanelProgreso"));
    auto *inner = new QVBoxLayout(PanelFondo);
    inner->setContentsMargins(6, 6, 6, 6); // border width 5 inside a single border
    inner->addWidget(PanelProgreso);

    LabelMensaje = new QLabel(QStringLiteral("Mensaje"), PanelProgreso);
    LabelMensaje->setObjectName(QStringLiteral("LabelMensaje"));
    LabelMensaje->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto *labelLayout = new QVBoxLayout(PanelProgreso);
    labelLayout->setContentsMargins(0, 0, 0, 0);
    labelLayout->addWidget(LabelMensaje);

    ProgressBar = new TQProgressBar(PanelProgreso);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->LockInits();
    // The bar is in no layout, so this geometry stays as set. It also fixes the scale: 321 by 25
    // leaves 317 usable pixels.
    ProgressBar->setGeometry(8, 64, 321, 25);
    ProgressBar->setOrientation(ProgressBarModel::Orientation::boHorizontal);
    ProgressBar->setBarKind(ProgressBarModel::BarKind::bkCylinder);
    ProgressBar->setBarLook(ProgressBarModel::BarLook::blMetal);
    ProgressBar->setRoundCorner(false);
    ProgressBar->setBackgroundColor(wincolor::clWhite);
    ProgressBar->setBarColor(16247255);
    ProgressBar->setShowInactivePos(false);
    ProgressBar->setInactivePosColor(wincolor::clGray);
    ProgressBar->setShaped(true);
    ProgressBar->setShapeColor(7617536);
    ProgressBar->setBlockSize(0);
    ProgressBar->setSpaceSize(0);
    // Must precede setPosition, which scales against the maximum: 1000 of 5000 gives the 20 % that
    // the sample caption shows.
    ProgressBar->setMaximum(5000);
    ProgressBar->UnlockInits();
    ProgressBar->setPosition(1000);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(12);
    ProgressBar->setCaptionFont(tahoma, wincolor::clWindowText);
    ProgressBar->setCaption(QStringLiteral("20%"));
    ProgressBar->setCaptionAlign(ProgressBarModel::Alignment::Center);
    ProgressBar->setAutoCaption(true);
    ProgressBar->setAutoHint(false);
    ProgressBar->setShowPosAsPct(true);
    // The label's layout covers the whole panel, so the bar has to be above it.
    ProgressBar->raise();

    // The fixed size set earlier makes rect() final here, and the available area leaves out
    // taskbars. There may be no screen at all, hence the check.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFormProgreso::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ProgressBar->setPosition(0);
    ProgressBar->setCaption(QStringLiteral("0%"));
    // Brings back a bar that hid itself on reaching its maximum.
    ProgressBar->setVisible(true);
    repaint();
    // Lets the window system show the window before a long loop starts. Other pending events are
    // delivered too, so unrelated slots can run inside the call that shows the dialog.
    QCoreApplication::processEvents();
}
