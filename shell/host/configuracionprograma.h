#pragma once

#include <QString>

//! The program's own settings file, "Mirandel.ini" (Windows-1252, kept byte for byte by our INI
//! layer): where the outside programs and libraries are, the administrator's login, and the
//! browser choice "Navegador" that used to live in the registry. The file is looked up first in
//! the folder the program writes to, then beside the program; a missing key takes its default.
namespace configuracion {

inline constexpr const char *NombreFichero = "Mirandel.ini";
inline constexpr const char *Seccion = "Mirandel";

//! The settings file the program writes (inside the writable data folder).
QString fichero();
//! Sends the settings to another folder (tests); an empty text goes back to the usual place.
void setCarpeta(const QString &carpeta);
//! The folder of the program file (tests may replace it).
QString carpetaPrograma();
void setCarpetaPrograma(const QString &carpeta);

//! True when no other user can change the file: the file and its folder (and, for a link, the
//! file it leads to and that file's folder) are this user's or the administrator's, and
//! writable by nobody else. The settings that name what receives a password are taken only
//! from such a file, and what they name is loaded only when it is such a file.
bool ficheroProtegido(const QString &fichero);

//! A text value of the settings, or the default when the key is missing or empty.
QString leerTexto(const QString &clave, const QString &porDefecto = QString());

//! Absolute path of the listings importer; default "ImportarListados" beside the program.
//! A path that is not absolute is refused: the answer is empty. The importer receives the
//! password, so the key is taken only from a settings file that no other user can write (file
//! and folder this user's or the administrator's, without write rights for group or others);
//! a file others can write is passed over for it, with a line in the log.
QString rutaImportadorListados();
//! Absolute path of the EDI library; default "EDI_10.so" beside the program; empty when the
//! configured path is not absolute. Taken from a protected settings file only, as the
//! importer's path.
QString rutaLibreriaEdi();
//! The EDI library's path as the settings give it (or the default), absolute or not, for the
//! messages that name it; nothing is written to the log.
QString libreriaEdiConfigurada();
//! The EDI library as a failed export names it: its path as above, then why the settings did not
//! give it, when they did not (the key passed over in a settings file others can write, a path
//! that is not absolute).
QString libreriaEdiParaMensaje();
//! The login the listings import is reserved to; default "SYSDBA".
QString usuarioAdministrador();
//! The browser choice for help pages (0 or 1). A missing value is written as 0 and read as 0.
int navegador();
//! Seconds a statement may give no answer before the busy panel says so ("SegundosSinRespuesta");
//! default 60, and 60 for anything that is not a whole number above 0.
int segundosSinRespuesta();

} // namespace configuracion
