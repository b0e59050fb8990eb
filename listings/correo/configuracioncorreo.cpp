/*
 * Loads and saves the mail settings, with the passwords passing through LeerClave() and
 * ProtegerClave(). A password that cannot be decrypted is kept in its stored form beside the empty
 * clear text, so that a later save can write it back unchanged. The signature is kept as numbered
 * lines closed by an end mark, which saving adds and firmaMensaje() looks for. The folder is a
 * parameter of both loading and saving, and it must be the same one for the key file to match.
 */
#include "listings/correo/configuracioncorreo.h"

#include "listings/correo/clavecorreo.h"
#include "platform/files/filestore.h"
#include "platform/ini/inifile.h"
#include "platform/log/registro.h"

#include <QDir>

namespace correo {

namespace {

const QString Pop3 = QStringLiteral("Pop3");
const QString Smtp = QStringLiteral("Smtp");
const QString Email = QStringLiteral("Email");
// These key names are the same in the Pop3 and Smtp sections, so the password helpers need only
// the section name.
const QString Servidor = QStringLiteral("ServerName");
const QString Puerto = QStringLiteral("ServerPort");
const QString Usuario = QStringLiteral("ServerUser");
const QString Clave = QStringLiteral("ServerPassword");

// Returns a reference to the one static string, through which EstablecerCarpetaCorreo() writes and
// CarpetaCorreo() reads.
QString &carpetaForzada()
{
    static QString carpeta;
    return carpeta;
}

// The port is kept as text and converted on use: for SMTP "587" gives 587, while an empty text or
// "abc" gives 25.
int puerto(const QString &texto, int defecto)
{
    bool ok = false;
    const int valor = texto.toInt(&ok);
    return ok ? valor : defecto;
}

// Numbers start at 1 in the file and at 0 in PieMensaje: "PieMensaje1" is entry 0.
QString pie(int i)
{
    return QStringLiteral("PieMensaje%1").arg(i);
}

//! A stored password: the clear text, or the stored text kept aside when this user cannot open it.
void leerClave(const IniFile &ini, const QString &seccion, const QString &carpeta, QString *clara,
               QString *ilegible)
{
    const QString guardada = ini.readString(seccion, Clave);
    const ClaveLeida leida = LeerClave(guardada, carpeta);
    *clara = leida.clara;
    // The raw text is kept so that guardarClave() can put it back. The log names the section and
    // leaves the value out.
    if (!leida.legible) {
        *ilegible = guardada;
        registro::escribir(QStringLiteral("Mail.ini: la clave de %1 no se puede descifrar con la clave de este usuario.")
                               .arg(seccion));
    }
}

bool guardarClave(IniFile &ini, const QString &seccion, const QString &clara, const QString &ilegible,
                  const QString &carpeta, QString *error)
{
    // An empty password beside an unreadable one means that the user typed nothing new, so the
    // stored text goes back untouched and may still open with its own key. A typed password takes
    // precedence, and with both empty an empty value is stored.
    if (clara.isEmpty() && !ilegible.isEmpty()) {
        ini.writeString(seccion, Clave, ilegible);
        return true;
    }
    QString guardada;
    if (!ProtegerClave(clara, carpeta, &guardada, error))
        return false;
    ini.writeString(seccion, Clave, guardada);
    return true;
}

} // namespace

int TConfiguracionCorreo::puertoSmtp() const
{
    return puerto(PuertoSmtp, 25);
}

int TConfiguracionCorreo::puertoPop3() const
{
    return puerto(PuertoPop3, 110);
}

bool TConfiguracionCorreo::hayReenvio() const
{
    return DireccionReenvio != QLatin1String(DireccionPorDefecto);
}

// Gives the signature as it is sent: the end mark becomes one blank line and stops the list, and
// empty or missing lines become a single space. The entries "Un saludo", "" and the mark give "Un
// saludo", " " and " ". Without a mark the result has MaximoLineasFirma lines.
QStringList TConfiguracionCorreo::firmaMensaje() const
{
    QStringList lineas;
    for (int i = 0; i < MaximoLineasFirma; ++i) {
        const QString valor = i < PieMensaje.size() ? PieMensaje.at(i) : QString();
        if (valor == QLatin1String(FinFirma)) {
            lineas << QStringLiteral(" ");
            break;
        }
        lineas << (valor.isEmpty() ? QStringLiteral(" ") : valor);
    }
    return lineas;
}

// Unlike firmaMensaje(), this does not stop at the end mark but returns it as a line, and the
// result has MaximoLineasFirma entries whatever was stored.
QStringList TConfiguracionCorreo::firmaAjustes() const
{
    QStringList lineas;
    for (int i = 0; i < MaximoLineasFirma; ++i) {
        const QString valor = i < PieMensaje.size() ? PieMensaje.at(i) : QString();
        lineas << (valor.isEmpty() ? QStringLiteral(" ") : valor);
    }
    return lineas;
}

QString CarpetaCorreo()
{
    const QString forzada = carpetaForzada();
    return forzada.isEmpty() ? registro::carpetaDatos() : forzada;
}

// An empty text removes the override, and CarpetaCorreo() goes back to the data folder.
void EstablecerCarpetaCorreo(const QString &carpeta)
{
    carpetaForzada() = carpeta;
}

TConfiguracionCorreo LeerConfiguracionCorreo(const QString &carpeta)
{
    TConfiguracionCorreo c;
    IniFile ini(QDir(carpeta).filePath(QString::fromLatin1(NombreFicheroCorreo)));
    ini.load();
    // The current value of each field is passed as the fallback, so a key absent from the file
    // leaves the default set by the structure.
    c.ServidorPop3 = ini.readString(Pop3, Servidor, c.ServidorPop3);
    c.PuertoPop3 = ini.readString(Pop3, Puerto, c.PuertoPop3);
    c.UsuarioPop3 = ini.readString(Pop3, Usuario, c.UsuarioPop3);
    leerClave(ini, Pop3, carpeta, &c.ClavePop3, &c.ClavePop3Ilegible);
    c.ServidorSmtp = ini.readString(Smtp, Servidor, c.ServidorSmtp);
    c.PuertoSmtp = ini.readString(Smtp, Puerto, c.PuertoSmtp);
    c.UsuarioSmtp = ini.readString(Smtp, Usuario, c.UsuarioSmtp);
    leerClave(ini, Smtp, carpeta, &c.ClaveSmtp, &c.ClaveSmtpIlegible);
    c.TipoAutenticacion = ini.readInteger(Smtp, QStringLiteral("SMTPAuthenticationType"), c.TipoAutenticacion);
    c.UsoTLS = ini.readInteger(Smtp, QStringLiteral("SmtpUseTSL"), c.UsoTLS);
    c.PersonalEmail = ini.readString(Email, QStringLiteral("PersonalEmail"), c.PersonalEmail);
    c.NamePersonalEmail = ini.readString(Email, QStringLiteral("NamePersonalEmail"), c.NamePersonalEmail);
    c.DireccionReenvio = ini.readString(Email, QStringLiteral("DireccionReenvio"), c.DireccionReenvio);
    c.AcuseRecibo = ini.readBool(Email, QStringLiteral("AcuseRecibo"), c.AcuseRecibo);
    // A missing line still adds an empty entry; skipping it would shift the later lines away from
    // their numbers.
    for (int i = 1; i <= MaximoLineasFirma; ++i)
        c.PieMensaje << (ini.valueExists(Email, pie(i)) ? ini.readString(Email, pie(i)) : QString());
    // The notice needs both an unreadable password and a refused key file. When the key file is
    // merely missing, or valid but not the one that encrypted the value, the stored texts are kept
    // and no notice is set.
    QString motivo;
    if ((!c.ClavePop3Ilegible.isEmpty() || !c.ClaveSmtpIlegible.isEmpty())
        && ComprobarFicheroClave(carpeta, &motivo) == EstadoClave::NoFiable) {
        c.AvisoClave = QStringLiteral("El fichero de claves %1 no se usa: %2.\r\n"
                                      "Escriba de nuevo las claves del correo y pulse \"Aceptar\": se guardarán "
                                      "con una clave nueva.")
                           .arg(FicheroClaveUsuario(carpeta), motivo);
        // the old values were protected by a key that is no longer trusted: they are not kept
        c.ClavePop3Ilegible.clear();
        c.ClaveSmtpIlegible.clear();
    }
    return c;
}

bool GuardarConfiguracionCorreo(const TConfiguracionCorreo &c, const QStringList &firma, QString *error,
                                const QString &carpeta)
{
    // the program names this file itself: a link planted in its place is not written through
    const files::RefuseLinks sinEnlaces;
    IniFile ini(QDir(carpeta).filePath(QString::fromLatin1(NombreFicheroCorreo)));
    ini.load();
    // Stops before any value is written, so a file that exists but could not be read is not
    // replaced by one built from nothing.
    if (ini.isUnreadable()) {
        if (error)
            *error = ini.errorString();
        return false;
    }
    ini.writeString(Pop3, Servidor, c.ServidorPop3);
    ini.writeString(Pop3, Puerto, c.PuertoPop3);
    ini.writeString(Pop3, Usuario, c.UsuarioPop3);
    // A failure here or in the Smtp section returns before ini.save(), so the new settings are not
    // saved halfway. The key file may already have been created by then.
    if (!guardarClave(ini, Pop3, c.ClavePop3, c.ClavePop3Ilegible, carpeta, error))
        return false;
    ini.writeString(Smtp, Servidor, c.ServidorSmtp);
    ini.writeString(Smtp, Puerto, c.PuertoSmtp);
    ini.writeString(Smtp, Usuario, c.UsuarioSmtp);
    if (!guardarClave(ini, Smtp, c.ClaveSmtp, c.ClaveSmtpIlegible, carpeta, error))
        return false;
    ini.writeString(Email, QStringLiteral("PersonalEmail"), c.PersonalEmail);
    ini.writeString(Email, QStringLiteral("NamePersonalEmail"), c.NamePersonalEmail);
    ini.writeInteger(Smtp, QStringLiteral("SMTPAuthenticationType"), c.TipoAutenticacion);
    ini.writeInteger(Smtp, QStringLiteral("SMTPUseTSL"), c.UsoTLS);
    ini.writeString(Email, QStringLiteral("DireccionReenvio"), c.DireccionReenvio);
    ini.writeBool(Email, QStringLiteral("AcuseRecibo"), c.AcuseRecibo);
    // The counter outlives the loop because the closing lines follow the last one: two signature
    // lines fill 1 and 2, 3 gets a blank and 4 the end mark. An empty signature gives a blank in 1
    // and the mark in 2. firmaMensaje() stops at the mark, so it does not reach higher numbers
    // left by a longer signature.
    qsizetype i = 0;
    for (; i < firma.size(); ++i)
        ini.writeString(Email, pie(int(i + 1)), firma.at(i).isEmpty() ? QStringLiteral(" ") : firma.at(i));
    ini.writeString(Email, pie(int(i + 1)), QStringLiteral(" "));
    ini.writeString(Email, pie(int(i + 2)), QString::fromLatin1(FinFirma));
    if (!ini.save()) {
        if (error)
            *error = ini.errorString();
        return false;
    }
    return true;
}

} // namespace correo
