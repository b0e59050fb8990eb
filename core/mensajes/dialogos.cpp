/*
 * Builds the modal Qt dialogs behind the program's messages: a notice, an error with details that
 * fold away, a confirmation and a one-line request, plus the painted picture of the notice. Each
 * constructor lays out its widgets and wires the two buttons to accept and reject, so a caller
 * reads the outcome from exec(). Title and texts are set after construction and before showing.
 * The setters of the notice and the error normalise line breaks; the other two dialogs expose
 * their label to be filled directly.
 */
#include "core/mensajes/dialogos.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Texts of the old dialogs use "\r" and "\r\n" as line breaks.
QString textoPlano(const QString &texto)
{
    // The pair goes first: replacing the lone "\r" first would turn "a\r\nb" into "a\n\nb", with
    // an extra empty line.
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QFont fuenteMensaje(int pixels)
{
    QFont f(QStringLiteral("Verdana"));
    // Pixels, not points, so the text keeps its proportion to the dialogs' pixel sizes whatever
    // the screen's DPI setting.
    f.setPixelSize(pixels);
    return f;
}

void fijarVentana(QDialog *dialog)
{
    // setWindowFlags replaces the whole set and hides a window already shown, so this belongs in
    // the constructors, before the dialog appears.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint);
    dialog->setModal(true);
}

} // namespace

QPixmap ImagenAviso(IconoAviso icono)
{
    QPixmap pixmap(48, 48);
    // A new QPixmap holds undefined pixels; without this fill the area around the shape could show
    // anything.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(30);
    p.setFont(font);
    // The disc shared by error, information and question: a 42-pixel circle with a 3-pixel margin
    // in the 48-pixel square (3 + 42 + 3) and the sign centred on it in white.
    auto disco = [&](const QColor &color, const QString &signo) {
        p.setPen(color.darker(140));
        p.setBrush(color);
        p.drawEllipse(QRectF(3, 3, 42, 42));
        p.setPen(Qt::white);
        p.drawText(QRectF(3, 3, 42, 42), Qt::AlignCenter, signo);
    };
    switch (icono) {
    case IconoAviso::Chincheta: {
        p.setPen(QPen(QColor(90, 90, 90), 3));
        // The needle goes first, so that the head lies on top where the two meet.
        p.drawLine(QPointF(24, 26), QPointF(14, 44));
        p.setPen(QColor(120, 0, 0));
        p.setBrush(QColor(210, 30, 30));
        p.drawEllipse(QRectF(16, 4, 22, 22));
        p.setBrush(QColor(240, 110, 110));
        p.drawEllipse(QRectF(21, 8, 8, 8));
        break;
    }
    case IconoAviso::Error:
        disco(QColor(200, 20, 20), QStringLiteral("✕"));
        break;
    case IconoAviso::Exclamacion: {
        QPainterPath triangulo;
        triangulo.moveTo(24, 3);
        triangulo.lineTo(46, 44);
        triangulo.lineTo(2, 44);
        triangulo.closeSubpath();
        p.setPen(QColor(150, 110, 0));
        p.setBrush(QColor(250, 200, 20));
        p.drawPath(triangulo);
        p.setPen(Qt::black);
        // The box runs from y = 12 to y = 44, so the mark centres at y = 28, in the wider lower
        // part of the triangle and not at half its height.
        p.drawText(QRectF(2, 12, 44, 32), Qt::AlignCenter, QStringLiteral("!"));
        break;
    }
    case IconoAviso::Informacion:
        disco(QColor(30, 90, 200), QStringLiteral("i"));
        break;
    case IconoAviso::Pregunta:
        disco(QColor(30, 150, 50), QStringLiteral("?"));
        break;
    }
    return pixmap;
}

TFormDialogoAviso::TFormDialogoAviso(QWidget *parent) : QDialog(parent)
{
    fijarVentana(this);
    resize(555, 292);
    m_imagen = new QLabel;
    m_imagen->setFixedSize(48, 48);
    MensajeAviso = new QTextEdit;
    MensajeAviso->setReadOnly(true);
    MensajeAviso->setFrameShape(QFrame::NoFrame);
    MensajeAviso->setFont(fuenteMensaje(12));
    // Both objects need the filter: focus events reach the text box itself, wheel events reach its
    // viewport.
    MensajeAviso->installEventFilter(this);
    MensajeAviso->viewport()->installEventFilter(this);
    BotonAceptar = new QPushButton(QStringLiteral("&Aceptar"));
    BotonAceptar->setDefault(true);
    BotonCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    // The button is already wired to reject, so making it visible is enough to turn the notice
    // into a two-way one.
    BotonCancelar->setVisible(false);
    connect(BotonAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *arriba = new QHBoxLayout;
    auto *columnaImagen = new QVBoxLayout;
    columnaImagen->addWidget(m_imagen);
    columnaImagen->addStretch();
    arriba->addLayout(columnaImagen);
    arriba->addWidget(MensajeAviso, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BotonCancelar);
    botones->addWidget(BotonAceptar); // with "Cancelar" hidden, "Aceptar" stands at the right
    // The layout belongs to the dialog, and adding the inner layouts to it gives the widgets
    // created without a parent that same dialog as parent, which frees them.
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(arriba, 1);
    todo->addLayout(botones);
    // Comes after m_imagen exists; a dialog whose caller sets no picture shows the pushpin.
    setIcono(IconoAviso::Chincheta);
}

void TFormDialogoAviso::setMensaje(const QString &texto)
{
    // Plain text keeps marks such as "<b>" in a message as they were written.
    MensajeAviso->setPlainText(textoPlano(texto));
}

void TFormDialogoAviso::setIcono(IconoAviso icono)
{
    // Icono holds the enum's number and must change together with the picture: Error gives 1,
    // Pregunta gives 4.
    Icono = int(icono);
    m_imagen->setPixmap(ImagenAviso(icono));
}

void TFormDialogoAviso::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Set at each show, after the base class has handled the event, so the keyboard answers the
    // notice instead of landing in the read-only text.
    BotonAceptar->setFocus();
}

bool TFormDialogoAviso::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched == MensajeAviso) {
        BotonAceptar->setFocus();
        // False lets the text box still process its own FocusIn; the focus itself has been passed
        // on to the button.
        return false;
    }
    if (event->type() == QEvent::Wheel) {
        // One line per wheel step, down or up.
        auto *wheel = static_cast<QWheelEvent *>(event);
        QScrollBar *bar = MensajeAviso->verticalScrollBar();
        const int paso = MensajeAviso->fontMetrics().lineSpacing();
        // The size of the delta is ignored: with a line spacing of 15, a delta of -120 moves the
        // bar from 30 to 45. setValue clamps to the bar's range, so the ends need no check.
        bar->setValue(bar->value() + (wheel->angleDelta().y() < 0 ? paso : -paso));
        // True keeps the text box from adding its own scroll step to this one.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

TFormDialogoAvisoError::TFormDialogoAvisoError(QWidget *parent) : QDialog(parent)
{
    fijarVentana(this);
    setWindowTitle(QStringLiteral("Aviso"));
    LabelMensajeCorto = new QLabel;
    LabelMensajeCorto->setWordWrap(true);
    LabelMensajeCorto->setFont(fuenteMensaje(13));
    MemoMensajeLargo = new QTextEdit;
    MemoMensajeLargo->setReadOnly(true);
    QPalette paleta = MemoMensajeLargo->palette();
    // The colour is changed in a copy of the palette, so only this box gets the tooltip
    // background.
    paleta.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
    MemoMensajeLargo->setPalette(paleta);
    BotonDetalles = new QPushButton;
    BotonAceptar = new QPushButton(QStringLiteral("&Aceptar"));
    BotonAceptar->setDefault(true);
    BotonCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    connect(BotonAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BotonDetalles, &QPushButton::clicked, this, &TFormDialogoAvisoError::BotonDetallesClick);
    auto *botones = new QHBoxLayout;
    botones->addWidget(BotonDetalles);
    botones->addStretch();
    botones->addWidget(BotonAceptar);
    botones->addWidget(BotonCancelar);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(LabelMensajeCorto);
    todo->addLayout(botones);
    todo->addWidget(MemoMensajeLargo, 1);
    setFixedWidth(452);
    // Gives the details button its first caption and the dialog its height, so it runs after the
    // widgets exist.
    aplicarDetalles();
}

void TFormDialogoAvisoError::setMensajes(const QString &corto, const QString &largo)
{
    LabelMensajeCorto->setText(textoPlano(corto));
    MemoMensajeLargo->setPlainText(textoPlano(largo));
}

void TFormDialogoAvisoError::BotonDetallesClick()
{
    m_detalles = !m_detalles;
    aplicarDetalles();
}

// Brings the widgets in line with m_detalles, at construction and after each toggle. The flag
// starts true, so the dialog opens 300 pixels high with "<<" on the button; one click hides the
// long text, shrinks it to 140 and shows ">>".
void TFormDialogoAvisoError::aplicarDetalles()
{
    MemoMensajeLargo->setVisible(m_detalles);
    BotonDetalles->setText(m_detalles ? QStringLiteral("<< D&etalles") : QStringLiteral(">> D&etalles"));
    setFixedHeight(m_detalles ? 300 : 140);
    // A click on the details button takes the focus; handing it back keeps the keyboard on
    // "Aceptar".
    BotonAceptar->setFocus();
}

TFormConfirmarProceso::TFormConfirmarProceso(QWidget *parent) : QDialog(parent)
{
    fijarVentana(this);
    setWindowTitle(QStringLiteral("Confirmar "));
    setFixedSize(443, 163);
    auto *icono = new QLabel;
    icono->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    LabelMensaje = new QLabel;
    LabelMensaje->setWordWrap(true);
    LabelMensaje->setFont(fuenteMensaje(12));
    BotonAceptar = new QPushButton(QStringLiteral("&Aceptar"));
    BotonAceptar->setDefault(true);
    BotonCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    connect(BotonAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto *arriba = new QHBoxLayout;
    auto *columnaIcono = new QVBoxLayout;
    columnaIcono->setContentsMargins(0, 8, 0, 0);
    columnaIcono->addWidget(icono);
    columnaIcono->addStretch();
    arriba->addLayout(columnaIcono);
    arriba->addWidget(LabelMensaje, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BotonAceptar);
    botones->addWidget(BotonCancelar);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(arriba, 1);
    todo->addLayout(botones);
}

TFormDialogoPeticionDatos::TFormDialogoPeticionDatos(QWidget *parent) : QDialog(parent)
{
    fijarVentana(this);
    // Only a starting title: the Qt presenter sets the caller's before showing the dialog.
    setWindowTitle(QStringLiteral("Guardar columnas para exportación Excel"));
    lblMensaje = new QLabel;
    edtPeticionDatos = new QLineEdit;
    BotonAceptar = new QPushButton(QStringLiteral("&Aceptar"));
    BotonAceptar->setDefault(true);
    BotonCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    connect(BotonAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BotonAceptar);
    botones->addWidget(BotonCancelar);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(lblMensaje);
    todo->addWidget(edtPeticionDatos);
    todo->addLayout(botones);
    // Asked for before the dialog is visible, the focus is applied when the window becomes active,
    // so the user can type at once.
    edtPeticionDatos->setFocus();
}
