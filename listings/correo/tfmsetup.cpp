/*
 * Builds the modal mail settings dialog, fills its three tabs from the settings of one folder and
 * writes them back when accepted. The constructor keeps the settings exactly as read, and that
 * copy is the base for both saving and the key warning. On accept, the widgets' contents are laid
 * over the copy and passed with the signature lines to the save call, and the dialog closes if
 * that succeeds. A filter on the two password fields switches their masking as keys are pressed.
 */
#include "listings/correo/tfmsetup.h"

#include "core/mensajes/mensajes.h"
#include "core/mensajes/presentadormensajes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Both password fields come from here, so they mask alike. The style sheet sets just the mask
// character, which leaves the echo mode free for eventFilter to switch.
QLineEdit *campoClave(QWidget *padre)
{
    auto *campo = new QLineEdit(padre);
    campo->setEchoMode(QLineEdit::Password);
    campo->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    return campo;
}

} // namespace

TfmSetup::TfmSetup(QWidget *parent, const QString &carpeta)
    : QDialog(parent, Qt::Tool), m_carpeta(carpeta)
{
    setWindowTitle(QStringLiteral("Configuración del correo electrónico"));
    setModal(true);

    Pestanas = new QTabWidget(this);
    Pestanas->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 150px; min-height: 30px; }"));

    // The page is created without a parent: addTab hands it to the tab widget, which then owns it
    // together with the fields built on it. The two pages below work the same way.
    auto *pop = new QWidget;
    auto *formPop = new QFormLayout(pop);
    ServidorPop3 = new QLineEdit(pop);
    PuertoPop3 = new QLineEdit(pop);
    UsuarioPop3 = new QLineEdit(pop);
    ClavePop3 = campoClave(pop);
    EmailPersonal = new QLineEdit(pop);
    NombreEmailPersonal = new QLineEdit(pop);
    formPop->addRow(QStringLiteral("Servidor de correo entrante (POP)"), ServidorPop3);
    formPop->addRow(QStringLiteral("Puerto"), PuertoPop3);
    formPop->addRow(QStringLiteral("Usuario"), UsuarioPop3);
    formPop->addRow(QStringLiteral("Clave"), ClavePop3);
    formPop->addRow(QStringLiteral("Su email"), EmailPersonal);
    formPop->addRow(QStringLiteral("&Nombre del Usuario en el email"), NombreEmailPersonal);
    Pestanas->addTab(pop, QStringLiteral("Configuración POP3"));

    auto *smtp = new QWidget;
    auto *formSmtp = new QFormLayout(smtp);
    TipoAutenticacion = new QComboBox(smtp);
    // The position in this list is the stored value: valores() saves the current index, so 0 means
    // "None" and 1 "Simple Login". Reordering the entries would change the meaning of settings
    // already saved.
    TipoAutenticacion->addItems({QStringLiteral("None"), QStringLiteral("Simple Login")});
    UsuarioSmtp = new QLineEdit(smtp);
    ClaveSmtp = campoClave(smtp);
    ServidorSmtp = new QLineEdit(smtp);
    PuertoSmtp = new QLineEdit(smtp);
    UsoTLS = new QComboBox(smtp);
    // Stored by position too, from 0 to 3. New entries belong at the end.
    UsoTLS->addItems({QStringLiteral("Ninguna"), QStringLiteral("TSL Implícita"), QStringLiteral("TSL Explícita"),
                      QStringLiteral("Requiere TSL")});
    formSmtp->addRow(QStringLiteral("Tipo:"), TipoAutenticacion);
    formSmtp->addRow(QStringLiteral("Usuario"), UsuarioSmtp);
    formSmtp->addRow(QStringLiteral("Clave"), ClaveSmtp);
    formSmtp->addRow(QStringLiteral("Servidor de correo saliente (SMTP)"), ServidorSmtp);
    formSmtp->addRow(QStringLiteral("Puerto"), PuertoSmtp);
    formSmtp->addRow(QStringLiteral("&Autentificación TSL/SSL"), UsoTLS);
    Pestanas->addTab(smtp, QStringLiteral("Configuración SMTP"));

    auto *reenvio = new QWidget;
    auto *cajaReenvio = new QVBoxLayout(reenvio);
    DireccionReenvio = new QLineEdit(reenvio);
    Firma = new QPlainTextEdit(reenvio);
    Firma->setLineWrapMode(QPlainTextEdit::NoWrap);
    Firma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Firma->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Firma->setPlainText(QStringLiteral("Atentamente"));
    AcuseRecibo = new QCheckBox(QStringLiteral("Acuse de Recibo"), reenvio);
    cajaReenvio->addWidget(new QLabel(QStringLiteral("Dirección de correo de reenvio (CC)"), reenvio));
    cajaReenvio->addWidget(DireccionReenvio);
    cajaReenvio->addWidget(new QLabel(QStringLiteral("Firma del correo (texto del pie)"), reenvio));
    cajaReenvio->addWidget(Firma, 1);
    auto *pieFirma = new QHBoxLayout;
    pieFirma->addWidget(new QLabel(QStringLiteral("Máximo 30 lineas"), reenvio));
    pieFirma->addStretch();
    pieFirma->addWidget(AcuseRecibo);
    cajaReenvio->addLayout(pieFirma);
    Pestanas->addTab(reenvio, QStringLiteral("Configuración Reenvio"));

    BotonAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    // Enter in a line edit therefore saves; in the signature memo it still starts a new line.
    BotonAceptar->setDefault(true);
    connect(BotonAceptar, &QPushButton::clicked, this, &TfmSetup::aceptar);

    auto *caja = new QVBoxLayout(this);
    caja->addWidget(Pestanas, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BotonAceptar);
    caja->addLayout(botones);
    resize(520, 420);

    ClavePop3->installEventFilter(this);
    ClaveSmtp->installEventFilter(this);

    m_leida = correo::LeerConfiguracionCorreo(m_carpeta);
    const correo::TConfiguracionCorreo &c = m_leida;
    ServidorPop3->setText(c.ServidorPop3);
    PuertoPop3->setText(c.PuertoPop3);
    UsuarioPop3->setText(c.UsuarioPop3);
    ClavePop3->setText(c.ClavePop3);
    EmailPersonal->setText(c.PersonalEmail);
    NombreEmailPersonal->setText(c.NamePersonalEmail);
    // An index outside the list becomes -1, which shows no choice instead of a wrong one: with two
    // entries, 1 is kept and 2 gives -1.
    TipoAutenticacion->setCurrentIndex(c.TipoAutenticacion >= 0 && c.TipoAutenticacion < TipoAutenticacion->count()
                                           ? c.TipoAutenticacion : -1);
    UsuarioSmtp->setText(c.UsuarioSmtp);
    ClaveSmtp->setText(c.ClaveSmtp);
    ServidorSmtp->setText(c.ServidorSmtp);
    PuertoSmtp->setText(c.PuertoSmtp);
    // The same check over four entries: 3 is kept and 4 leaves the list with nothing selected.
    UsoTLS->setCurrentIndex(c.UsoTLS >= 0 && c.UsoTLS < UsoTLS->count() ? c.UsoTLS : -1);
    DireccionReenvio->setText(c.DireccionReenvio);
    Firma->setPlainText(c.firmaAjustes().join(QLatin1Char('\n')));
    AcuseRecibo->setChecked(c.AcuseRecibo);
}

// Starts from the settings as read, so a field that has no widget here keeps its value through a
// save. A new widget needs a line here and another in the constructor.
correo::TConfiguracionCorreo TfmSetup::valores() const
{
    correo::TConfiguracionCorreo c = m_leida;
    c.ServidorPop3 = ServidorPop3->text();
    c.PuertoPop3 = PuertoPop3->text();
    c.UsuarioPop3 = UsuarioPop3->text();
    c.ClavePop3 = ClavePop3->text();
    c.ServidorSmtp = ServidorSmtp->text();
    c.PuertoSmtp = PuertoSmtp->text();
    c.UsuarioSmtp = UsuarioSmtp->text();
    c.ClaveSmtp = ClaveSmtp->text();
    c.PersonalEmail = EmailPersonal->text();
    c.NamePersonalEmail = NombreEmailPersonal->text();
    c.TipoAutenticacion = TipoAutenticacion->currentIndex();
    c.UsoTLS = UsoTLS->currentIndex();
    c.DireccionReenvio = DireccionReenvio->text();
    c.AcuseRecibo = AcuseRecibo->isChecked();
    return c;
}

// Empty lines are kept, also at the end: an empty memo gives a list holding one empty string, not
// an empty list.
QStringList TfmSetup::lineasFirma() const
{
    return Firma->toPlainText().split(QLatin1Char('\n'));
}

// A failed save leaves the dialog open with the typed values, so the user can try again. A caller
// that gets Accepted can therefore read the settings back from the file.
void TfmSetup::aceptar()
{
    QString error;
    if (!correo::GuardarConfiguracionCorreo(valores(), lineasFirma(), &error, m_carpeta)) {
        MostrarError(QStringLiteral("No se pudo guardar la configuración del correo."), error);
        return;
    }
    accept();
}

void TfmSetup::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (m_avisado || m_leida.AvisoClave.isEmpty())
        return;
    // Set before the message is queued, so showing the dialog again cannot queue a second one.
    m_avisado = true;
    // The zero timer lets the show event finish first, so the message comes once control is back
    // in the event loop. With the dialog as context, the call is dropped if the dialog is
    // destroyed before then.
    QTimer::singleShot(0, this, [this] {
        const VentanaMensajes encima(this);
        MostrarAviso(m_leida.AvisoClave);
    });
}

// Runs before the field sees the key. The mode holds until the next key press in that same field:
// pressing Alt masks it, X with Alt held shows it, and the next letter masks it again and is typed
// as usual.
bool TfmSetup::eventFilter(QObject *objeto, QEvent *evento)
{
    if ((objeto == ClavePop3 || objeto == ClaveSmtp) && evento->type() == QEvent::KeyPress) {
        auto *campo = static_cast<QLineEdit *>(objeto);
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Alt+X or Alt+F9 shows the typed password; any other key masks it again.
        const bool mostrar = (tecla->modifiers() & Qt::AltModifier)
            && (tecla->key() == Qt::Key_X || tecla->key() == Qt::Key_F9);
        campo->setEchoMode(mostrar ? QLineEdit::Normal : QLineEdit::Password);
        // The revealing key stops here and does not reach the field; other keys go on to it.
        if (mostrar)
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
