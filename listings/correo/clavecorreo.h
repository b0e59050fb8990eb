#pragma once

#include <QString>

//! The mail passwords at rest. "Mail.ini" keeps them encrypted (AES-256-GCM) with a key of the
//! user's own, kept in a key file of mode 0600 beside "Mail.ini"; the stored text starts with a
//! mark, so a clear password of an older file is still told apart, read and protected at the next
//! save. Nothing here logs or shows a password.
namespace correo {

//! The mark that starts a protected value.
inline constexpr const char *MarcaClaveProtegida = "{cifrada}";

//! The key file of the user running the program, inside the given folder.
QString FicheroClaveUsuario(const QString &carpeta);

//! The key file is trusted only as a regular file of this user, of mode 0600, opened without
//! following a link and holding a whole key. Any other file under its name (a link, another
//! user's file, one others may read, a cut one) is not used: the next password saved replaces it
//! with a new key, and the passwords it protected must be typed again.
enum class EstadoClave { Falta, Valida, NoFiable };
//! The state of this user's key file in the folder; for NoFiable, why.
EstadoClave ComprobarFicheroClave(const QString &carpeta, QString *motivo = nullptr);

//! The stored form of a password: empty stays empty, anything else the mark and the encrypted
//! text. Makes the key file when it is missing. False, with the reason, when it cannot.
bool ProtegerClave(const QString &clara, const QString &carpeta, QString *guardada, QString *error);

//! What a stored value gives.
struct ClaveLeida
{
    QString clara;         //!< the password (empty when unreadable)
    bool protegida = false; //!< the value carried the mark
    bool legible = true;    //!< false: marked, but this user's key does not open it
};

//! Reads a stored value: a marked one is decrypted with the user's key, any other is the clear
//! password an older version wrote.
ClaveLeida LeerClave(const QString &guardada, const QString &carpeta);

} // namespace correo
