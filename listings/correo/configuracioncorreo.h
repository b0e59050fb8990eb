#pragma once

#include <QString>
#include <QStringList>

//! The workstation's mail settings, "Mail.ini": servers, accounts, passwords (kept protected, see
//! clavecorreo.h), the sender, the forward address, the read receipt and the signature lines.
//! The file lives in the program's data folder (registro::carpetaDatos()).
namespace correo {

inline constexpr const char *NombreFicheroCorreo = "Mail.ini";

//! Defaults of a fresh installation.
inline constexpr const char *ServidorPop3PorDefecto = "pop.su-servidor.invalid";
inline constexpr const char *ServidorSmtpPorDefecto = "smtp.su-servidor.invalid";
inline constexpr const char *DireccionPorDefecto = "su_email@su-servidor.invalid";
inline constexpr const char *UsuarioPorDefecto = "Su_login";
inline constexpr const char *NombrePorDefecto = "Su_Nombre";
//! The signature line that ends the signature.
inline constexpr const char *FinFirma = "----------";
//! Signature lines read from the file.
inline constexpr int MaximoLineasFirma = 30;

//! `SMTPUseTSL`: the stored choice; 4 (the default) selects no entry.
enum UsoTls { TlsNinguna = 0, TlsImplicita = 1, TlsExplicita = 2, TlsRequerida = 3, TlsSinElegir = 4 };

struct TConfiguracionCorreo
{
    QString ServidorPop3 = QString::fromLatin1(ServidorPop3PorDefecto);
    QString PuertoPop3 = QStringLiteral("110"); //!< as typed
    QString UsuarioPop3 = QString::fromLatin1(UsuarioPorDefecto);
    QString ClavePop3;
    QString ServidorSmtp = QString::fromLatin1(ServidorSmtpPorDefecto);
    QString PuertoSmtp = QStringLiteral("25"); //!< as typed
    QString UsuarioSmtp = QString::fromLatin1(UsuarioPorDefecto);
    QString ClaveSmtp;
    int TipoAutenticacion = 0; //!< 0 "None", 1 "Simple Login"
    int UsoTLS = TlsSinElegir;
    QString PersonalEmail = QString::fromLatin1(DireccionPorDefecto);
    QString NamePersonalEmail = QString::fromLatin1(NombrePorDefecto);
    QString DireccionReenvio = QString::fromLatin1(DireccionPorDefecto);
    bool AcuseRecibo = true;
    //! `PieMensaje`1 to 30 as stored; a null string for a missing key.
    QStringList PieMensaje;

    //! The stored text of a password this user's key could not open, kept so that saving
    //! without retyping it does not lose it.
    QString ClavePop3Ilegible;
    QString ClaveSmtpIlegible;
    //! Not empty when this user's key file cannot be trusted and a stored password was not
    //! opened: what to tell the user (the passwords must be typed again; saving makes a new key).
    QString AvisoClave;

    //! The ports as numbers: a text that is not a number gives 25 (SMTP) and 110 (POP3).
    int puertoSmtp() const;
    int puertoPop3() const;
    //! The forward address is a real one (not the placeholder of a fresh installation).
    bool hayReenvio() const;
    //! The signature of the compose window: every stored line up to "----------", which adds
    //! one blank line and ends it; a missing or empty line gives a line of one blank.
    QStringList firmaMensaje() const;
    //! The signature as the settings window shows it: always 30 lines, a missing or empty one
    //! as one blank.
    QStringList firmaAjustes() const;
};

//! The folder of "Mail.ini" and the key file: the program's data folder, or the one tests set.
QString CarpetaCorreo();
//! Tests put the mail files in their own folder; an empty text goes back to the data folder.
void EstablecerCarpetaCorreo(const QString &carpeta);

//! Reads "Mail.ini" of the folder; a missing file gives the defaults.
TConfiguracionCorreo LeerConfiguracionCorreo(const QString &carpeta = CarpetaCorreo());

//! Writes the settings and the signature lines (as the settings window saves them) into
//! "Mail.ini" of the folder, the passwords protected. False, with the reason, when it cannot.
bool GuardarConfiguracionCorreo(const TConfiguracionCorreo &configuracion, const QStringList &firma,
                                QString *error, const QString &carpeta = CarpetaCorreo());

} // namespace correo
