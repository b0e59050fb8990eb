#include "controls/busy/busypanel.h"

#include "controls/busy/tdistractbar.h"
#include "controls/common/eventpump.h"
#include "platform/firebird/callwait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <utility>
#include <vector>

namespace {

QList<QPointer<BusyPanel>> &paneles()
{
    static QList<QPointer<BusyPanel>> lista;
    return lista;
}

//! Lets a held-back button go again once its press has reached it. A press that moved the focus
//! out of a field that then looks its code up reaches its button only after the look-up, and any
//! wait before that (a later statement of the same look-up) may run posted events: a release posted
//! at once could reach the button before its press, leaving it down and the click lost. A button
//! already down, or any other widget, gets it at once.
class SoltarTrasPulsar : public QObject
{
public:
    SoltarTrasPulsar(QWidget *destino, std::unique_ptr<QEvent> soltar)
    {
        auto *boton = qobject_cast<QAbstractButton *>(destino);
        if (!boton || boton->isDown()) {
            QCoreApplication::postEvent(destino, soltar.release());
            delete this;
            return;
        }
        m_soltar = std::move(soltar);
        setParent(destino);
        destino->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::MouseButtonPress) {
            // After the press, in the order the window system gave them.
            QCoreApplication::postEvent(objeto, m_soltar.release());
            objeto->removeEventFilter(this);
            deleteLater();
        } else if (evento->type() == QEvent::MouseButtonRelease) {
            // A release of its own came first: the held one is not needed.
            objeto->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    std::unique_ptr<QEvent> m_soltar;
};

//! While a statement is waited for: user input reaches only the panel (its "Cancelar"), and no
//! window closes (the query's dataset lives in one of them). A button let go during the wait that
//! was pressed before it (a click whose press moved the focus out of a field that looks its code
//! up) is let go again after the wait, once the press has been delivered: the click is not lost.
class FiltroEspera : public QObject
{
public:
    explicit FiltroEspera(QWidget *permitido) : m_permitido(permitido) { qApp->installEventFilter(this); }
    ~FiltroEspera() override
    {
        qApp->removeEventFilter(this);
        for (auto &[destino, evento] : m_soltadas)
            if (destino)
                new SoltarTrasPulsar(destino, std::move(evento));
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        // The window system's events reach the windows first and then the widget under them:
        // the widget decides.
        if (!objeto->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(objeto);
        if (evento->type() != QEvent::Close && m_permitido && (w == m_permitido || m_permitido->isAncestorOf(w)))
            return false;
        if (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick)
            m_pulsados |= static_cast<QMouseEvent *>(evento)->button();
        else if (evento->type() == QEvent::MouseButtonRelease) {
            auto *m = static_cast<QMouseEvent *>(evento);
            if (!(m_pulsados & m->button()))
                m_soltadas.emplace_back(QPointer<QWidget>(w), std::unique_ptr<QEvent>(m->clone()));
            m_pulsados &= ~m->button();
        }
        return true;
    }

private:
    QPointer<QWidget> m_permitido;
    Qt::MouseButtons m_pulsados;  // pressed during the wait: their release is theirs to lose
    std::vector<std::pair<QPointer<QWidget>, std::unique_ptr<QEvent>>> m_soltadas;
};

//! Whether a click can reach the widget: no modal window is open, or the widget lies in the one
//! that is active (a modal window blocks every window but itself and its own).
bool alAlcance(QWidget *w)
{
    QWidget *modal = QApplication::activeModalWidget();
    for (QWidget *p = w; modal && p; p = p->parentWidget()) {
        if (p == modal)
            return true;
    }
    return !modal;
}

//! The window a panel of the wait's own goes over: the modal window that is active (the print
//! dialog), else the active window. Without a window manager the active window may be one the
//! modal window blocks, whose panel could not be clicked.
QWidget *ventanaDeLaEspera()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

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

    BotonCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BotonCancelar->setObjectName(QStringLiteral("BotonCancelar"));
    connect(BotonCancelar, &QPushButton::clicked, this, &BusyPanel::cancelar);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addWidget(LabelTabla);
    layout->addWidget(BarraDeProgreso, 0, Qt::AlignHCenter);
    layout->addWidget(BotonCancelar, 0, Qt::AlignHCenter);
    adjustSize();
    hide();
}

BusyPanel::~BusyPanel()
{
    paneles().removeAll(this);
}

BusyPanel *BusyPanel::activo()
{
    QList<QPointer<BusyPanel>> &lista = paneles();
    for (qsizetype i = lista.size() - 1; i >= 0; --i) {
        if (lista[i] && lista[i]->isVisible())
            return lista[i];
    }
    return nullptr;
}

QString BusyPanel::textoSinRespuesta(int segundos)
{
    return QStringLiteral("El servidor no responde desde hace %1 s").arg(segundos);
}

void BusyPanel::cancelar()
{
    m_cancelPedido = true;
    LabelTabla->setText(QStringLiteral("Cancelando..."));
    BotonCancelar->setEnabled(false);
    if (m_llamada)
        m_llamada->cancel();
}

void BusyPanel::mostrarSinRespuesta(int segundos)
{
    if (m_cancelPedido)
        return;
    LabelTabla->setText(textoSinRespuesta(segundos));
    adjustSize();
    if (QWidget *host = parentWidget())
        move((host->width() - width()) / 2, (host->height() - height()) / 2);
    BotonCancelar->setFocus();
}

void BusyPanel::instalarEspera()
{
    fb::setCallWaiter(&BusyPanel::esperar);
}

void BusyPanel::esperar(fb::PendingCall &llamada)
{
    // Inside a paused pump (a window being shown) no event may run: the call is waited for as it is.
    if (EventPump::enPausa())
        return;
    // A form's panel under a modal window could not be pressed: the wait shows its own over it.
    QPointer<BusyPanel> panel = activo();
    if (panel && !alAlcance(panel))
        panel = nullptr;
    std::unique_ptr<BusyPanel> propio;  // shown when nothing shows the wait and the server keeps silent
    QEventLoop bucle;
    llamada.whenFinished([&bucle] { QMetaObject::invokeMethod(&bucle, &QEventLoop::quit, Qt::QueuedConnection); });
    // The loop may end before the call does (QCoreApplication::quit() ends every loop, as a
    // termination signal's close does): the call is then waited for without events, and its end
    // must not reach this loop, gone with this function.
    const auto olvidarAviso = qScopeGuard([&llamada] { llamada.whenFinished(nullptr); });
    std::unique_ptr<FiltroEspera> filtro = std::make_unique<FiltroEspera>(panel);
    auto vigilar = [&] {
        if (panel) {
            panel->m_llamada = &llamada;
            if (panel->m_cancelPedido)
                llamada.cancel();
        }
    };
    vigilar();
    const int limiteMs = fb::secondsWithoutAnswer() * 1000;
    QTimer reloj;
    reloj.setInterval(qBound(20, limiteMs / 10, 250));
    QObject::connect(&reloj, &QTimer::timeout, &bucle, [&] {
        if (llamada.finished() || llamada.elapsedMs() < limiteMs)
            return;
        if (!panel) {
            propio = std::make_unique<BusyPanel>(ventanaDeLaEspera());
            propio->start();
            panel = propio.get();
            filtro = std::make_unique<FiltroEspera>(panel);
            vigilar();
        }
        panel->mostrarSinRespuesta(fb::secondsWithoutAnswer());
        reloj.stop();
    });
    reloj.start();
    if (!llamada.finished())
        bucle.exec();
    if (panel)
        panel->m_llamada = nullptr;
}

void BusyPanel::start()
{
    paneles().removeAll(this);
    paneles().append(this);
    if (m_texto.isEmpty())
        m_texto = LabelTabla->text();
    LabelTabla->setText(m_texto);
    m_cancelPedido = false;
    BotonCancelar->setEnabled(true);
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
    paneles().removeAll(this);
    m_llamada = nullptr;
    hide();
    BarraDeProgreso->setAnimated(false);
}
