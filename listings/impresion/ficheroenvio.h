#pragma once

#include <QString>
#include <QStringList>

//! The hand-off file "ListaDireccionesEMail.ini" that the print dialog writes for the screen and
//! e-mail outputs, and that the preview and the compose window read: the file to save and send,
//! its format, the subject and the recipients. It lives in the program's data folder beside the
//! folder "Adjuntos_Email" that holds the attachments.
namespace envio {

//! The folder of the hand-off file and of "Adjuntos_Email": the program's data folder unless a
//! test sent them elsewhere.
QString Carpeta();
//! Sends the files to another folder (tests); an empty text goes back to the data folder.
void SetCarpeta(const QString &carpeta);
QString FicheroDirecciones();
QString CarpetaAdjuntos();

//! Extension of the attachment for the session's attachment format: 0 ".QRP", 1 ".htm", 2 ".pdf",
//! 3 ".rtf", 4 ".xlsx", 5 ".txt", 6 ".png", 7 ".jpg", 8 ".bmp", 9 and 10 ".png"; any other format
//! gives ".pdf" and becomes 2.
QString ExtensionAdjunto(int &formato);

//! The attachment file of a listing: its name, cleaned so that it stays one file name, and the
//! extension, inside "Adjuntos_Email". Empty when nothing usable is left of the name.
QString FicheroAdjunto(const QString &nombreListado, const QString &extension);

//! What the print dialog writes.
struct DatosEnvio
{
    QString NombreArchivo;
    QString AsuntoEMail;
    int IndiceFiltroQRDefecto = 2;
    int NivelAccesoUsuario = 0;
    bool PuedeImprimir = true;
    bool PuedeGuardar = true;
    //! Recipients by position (only the e-mail output has them); names and origins may be shorter.
    QStringList Direcciones, Nombres, Origenes;
};

//! Empties the recipients of the last e-mail (keys 0 to 20 stay, with empty values), writes the
//! new ones and the "Configuracion" section, and saves the file. False with the reason when the
//! file could not be read or saved.
bool EscribirFicheroEnvio(const DatosEnvio &datos, QString *error = nullptr);

//! What the preview reads of the hand-off file, once, when it opens (the file is shared by every
//! report the user runs: reading it again later could give another report's values); the
//! defaults when the file or a key is missing.
struct ConfiguracionEnvio
{
    bool existe = false;
    //! Not empty when the file is there but cannot be used (unreadable, no "Configuracion"
    //! section, a value that is not a number, an attachment outside "Adjuntos_Email"): why. The
    //! values are then the defaults, with no file to save and send and GenerarPDF off.
    QString error;
    QString NombreArchivo;
    int IndiceFiltroQRDefecto = 2;
    int NivelAccesoUsuario = 0;
    bool PuedeImprimir = true;
    bool PuedeGuardar = true;
    int GestionDocumental = 0;
    bool GenerarPDF = true;
    //! What the compose window takes: the subject ("Configuracion"/"AsuntoEMail", not read
    //! when missing) and one row per key of "Direcciones" with its name and origin.
    QString AsuntoEMail;
    bool HayAsunto = false;
    QStringList Direcciones, Nombres, Origenes;
};

ConfiguracionEnvio LeerFicheroEnvio();

//! True when the path names a file inside "Adjuntos_Email" (not the folder itself, nothing
//! reached through "..").
bool DentroDeAdjuntos(const QString &fichero);

} // namespace envio
