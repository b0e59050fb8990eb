/*
 * Replaces Qt's tool tips across the application with a balloon that has an arrow column on its
 * left. An application-wide event filter takes each widget's tool tip request, measures the text,
 * places the rectangle below the cursor and hands it to one reused window, which enlarges it,
 * keeps it on the desktop, masks its corners and paints itself. A timer, leaving the widget that
 * raised the hint, or a click, key or wheel turn hides it again. The measuring margins and the
 * painting offsets depend on each other and must change together.
 */
#include "shell/principal/tmihintwindow.h"

#include "controls/common/wincolor.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

constexpr wincolor::TColor ColorHintWin = 0xFFE2A8;
//! How long a hint stays up, as the old class library's default.
constexpr int PausaOcultarMs = 2500;

QFont fuenteHint()
{
    QFont fuente(QStringLiteral("Verdana"));
    fuente.setPointSize(8);
    return fuente;
}

// The virtual geometry spans all the monitors joined into one desktop, so a hint may cross from
// one to the next. A point outside every screen falls back to the primary one.
QRect escritorioDe(const QPoint &punto)
{
    QScreen *pantalla = QGuiApplication::screenAt(punto);
    if (!pantalla)
        pantalla = QGuiApplication::primaryScreen();
    return pantalla ? pantalla->virtualGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

TMiHintWindow::TMiHintWindow(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("MiHintWindow"));
    // With the focus policy below, keeps keyboard input in the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Must be the font RectanguloTexto measures with, or the painted text would not fit its box.
    setFont(fuenteHint());
    QPalette paleta = palette();
    paleta.setColor(QPalette::WindowText, Qt::black);
    setPalette(paleta);
}

QColor TMiHintWindow::ColorHint()
{
    return wincolor::toQColor(ColorHintWin);
}

// The zero height sets no limit: the result grows downwards as lines wrap at maxWidth. Text
// measuring 100 x 13 gives 106 x 15.
QRect TMiHintWindow::RectanguloTexto(const QString &texto, int maxWidth)
{
    const QFontMetrics medidas(fuenteHint());
    QRect r = medidas.boundingRect(QRect(0, 0, maxWidth, 0), Qt::TextWordWrap | Qt::AlignLeft, texto);
    r.moveTo(0, 0);
    return QRect(0, 0, r.width() + 6, r.height() + 2);
}

// Adds room for the arrow column and borders, so 106 x 15 becomes 134 x 29, then shifts the box
// back inside the desktop. On a desktop 1920 wide starting at 0, a left of 1850 becomes 1786.
QRect TMiHintWindow::RectanguloHint(QRect Rect, const QRect &escritorio)
{
    Rect.setWidth(Rect.width() + 28);
    Rect.setHeight(Rect.height() + 14);
    const int ancho = Rect.width();
    const int alto = Rect.height();
    int left = Rect.left();
    int top = Rect.top();
    if (top + alto > escritorio.top() + escritorio.height())
        top = escritorio.top() + escritorio.height() - alto;
    if (left + ancho > escritorio.left() + escritorio.width())
        left = escritorio.left() + escritorio.width() - ancho;
    // Comes after the right-edge test so that a hint wider than the desktop starts at its left
    // edge.
    if (left < escritorio.left())
        left = escritorio.left();
    return QRect(left, top, ancho, alto);
}

QPixmap TMiHintWindow::Flecha()
{
    QPixmap flecha(12, 12);
    flecha.fill(Qt::transparent);
    QPainter p(&flecha);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    p.drawRect(QRectF(1, 4.5, 5, 3));
    const QPointF punta[] = {{5.5, 1}, {11, 6}, {5.5, 11}};
    p.drawPolygon(punta, 3);
    return flecha;
}

void TMiHintWindow::ActivateHint(QRect Rect, const QString &texto)
{
    m_texto = texto;
    const QRect r = RectanguloHint(Rect, escritorioDe(Rect.topLeft()));
    setGeometry(r);
    // The mask uses window coordinates, hence the origin at 0,0, and has to follow each change of
    // size.
    AplicarRegion(QRect(0, 0, r.width(), r.height()));
    show();
    raise();
    // Needed when the window is already visible with the same geometry, where only the text has
    // changed.
    update();
}

void TMiHintWindow::AplicarRegion(const QRect &cliente)
{
    QPainterPath camino;
    camino.addRoundedRect(QRectF(cliente.left() + 1, cliente.top() + 1, cliente.width() + 1, cliente.height() + 1),
                          2.5, 2.5);
    setMask(QRegion(camino.toFillPolygon().toPolygon()));
}

void TMiHintWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QRect r = rect();
    r.setLeft(r.left() + 2);
    r.setTop(r.top() + 2);
    // setLeft and setTop keep the opposite edges, so these two equal the full width and height of
    // the window.
    const int derecha = r.left() + r.width();
    const int abajo = r.top() + r.height();

    // The dark outline.
    p.setPen(QPen(Qt::black, 5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRect(0, 0, width() - 1, height() - 1), 5, 5);
    // The balloon.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(ColorHint());
    p.drawRoundedRect(QRect(0, 0, derecha - 1, abajo - 1), 5, 5);
    // The arrow column.
    p.setBrush(wincolor::toQColor(wincolor::clSilver));
    p.drawRoundedRect(QRect(0, 0, 18 - 1, abajo - 1), 3, 3);
    const QPixmap flecha = Flecha();
    p.drawPixmap(3, abajo / 2 - flecha.height() / 2 - 2, flecha);
    // The text: no mnemonic processing, so an ampersand shows as itself.
    p.setPen(Qt::black);
    p.setFont(font());
    // Starts to the right of the 17-pixel arrow column. A window 134 x 29 leaves 112 x 22 for the
    // text.
    const QRect texto(22, 7, derecha - 22, abajo - 7);
    p.drawText(texto, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_texto);
}

TGestorMiHint::TGestorMiHint(QObject *parent)
    : QObject(parent)
{
    m_ocultar.setSingleShot(true);
    m_ocultar.setInterval(PausaOcultarMs);
    connect(&m_ocultar, &QTimer::timeout, this, &TGestorMiHint::ocultar);
}

void TGestorMiHint::ocultar()
{
    // Stops the countdown too when the hint is closed early.
    m_ocultar.stop();
    if (m_ventana)
        m_ventana->hide();
}

// Returning true consumes a tool tip request, with or without text, so Qt does not show its own;
// the other events pass on to their target.
bool TGestorMiHint::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        const QString texto = widget->toolTip();
        if (texto.isEmpty()) {
            ocultar();
            return true;
        }
        if (!m_ventana)
            m_ventana = new TMiHintWindow;
        const QPoint cursor = static_cast<QHelpEvent *>(event)->globalPos();
        const QRect escritorio = escritorioDe(cursor);
        QRect r = TMiHintWindow::RectanguloTexto(texto, escritorio.width());
        r.moveTo(cursor.x(), cursor.y() + 20);
        m_ventana->ActivateHint(r, texto);
        m_origen = widget;
        // Restarts a running countdown, giving a new hint its full time.
        m_ocultar.start();
        return true;
    }
    case QEvent::Leave:
        // Leaving a different widget does not close the hint.
        if (watched == m_origen)
            ocultar();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        if (m_ventana && m_ventana->isVisible())
            ocultar();
        break;
    default:
        break;
    }
    return false;
}

void InstalarMiHint(QApplication &app)
{
    // The application owns the filter and destroys it on exit.
    app.installEventFilter(new TGestorMiHint(&app));
}
