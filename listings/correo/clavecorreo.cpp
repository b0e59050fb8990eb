/*
 * Encrypts and decrypts the stored mail passwords with a random key kept in a file of each user.
 * ProtegerClave() obtains the key through claveUsuario(), which may create or replace the file,
 * and returns the mark followed by the Base64 of nonce, ciphertext and tag. LeerClave() undoes
 * those steps but never makes a key, so reading leaves the file as it was. Both paths load the key
 * through leerFichero(), whose checks decide whether the file counts as valid, missing or
 * unusable.
 */
#include "listings/correo/clavecorreo.h"

#include "platform/log/registro.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace correo {

namespace {

// 32 bytes is the key size of AES-256; 12 and 16 are the usual nonce and tag sizes of GCM. The
// stored layout depends on the last two, so changing them makes saved passwords unreadable.
constexpr int LongitudClave = 32;
constexpr int LongitudNonce = 12;
constexpr int LongitudEtiqueta = 16;

using Contexto = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

//! Reads the key file without following a link, and accepts it only as a regular file of
//! this user with mode 0600 holding a whole key.
EstadoClave leerFichero(const QString &fichero, QByteArray *clave, QString *motivo)
{
    const QByteArray ruta = QFile::encodeName(fichero);
    // O_NOFOLLOW makes the open fail with ELOOP when the name is a link, and O_NONBLOCK keeps a
    // FIFO under that name from hanging the program.
    const int fd = ::open(ruta.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        // A missing folder gives ENOENT as well, so it also counts as a missing key, and motivo
        // stays as it was.
        if (e == ENOENT)
            return EstadoClave::Falta;
        *motivo = e == ELOOP ? QStringLiteral("es un enlace a otro fichero")
                             : QStringLiteral("no se puede leer (%1)").arg(QString::fromLocal8Bit(::strerror(e)));
        return EstadoClave::NoFiable;
    }
    struct stat st = {};
    EstadoClave estado = EstadoClave::NoFiable;
    // The checks use the open descriptor and not the path, so they describe the very file that is
    // read below even if the name is replaced meanwhile. The mode must be exactly 0600: 0640 is
    // refused, and so is 0400.
    if (::fstat(fd, &st) != 0)
        *motivo = QStringLiteral("no se puede examinar");
    else if (!S_ISREG(st.st_mode))
        *motivo = QStringLiteral("no es un fichero normal");
    else if (st.st_uid != ::geteuid())
        *motivo = QStringLiteral("pertenece a otro usuario");
    else if ((st.st_mode & 07777) != 0600)
        *motivo = QStringLiteral("otros usuarios pueden leerlo o modificarlo (permisos %1)")
                      .arg(QString::number(st.st_mode & 07777, 8));
    else if (st.st_size != LongitudClave)
        *motivo = QStringLiteral("está dañado");
    else {
        clave->resize(LongitudClave);
        qsizetype leidos = 0;
        // read() may return fewer bytes than asked or be interrupted by a signal, so it goes on
        // until 32 bytes are in. An end of file before that leaves the count short and the key is
        // refused.
        while (leidos < LongitudClave) {
            const ssize_t n = ::read(fd, clave->data() + leidos, size_t(LongitudClave - leidos));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            leidos += n;
        }
        if (leidos == LongitudClave)
            estado = EstadoClave::Valida;
        else
            *motivo = QStringLiteral("está dañado");
    }
    ::close(fd);
    // A partly read key must not reach the caller, so the buffer is emptied on each result but
    // Valida.
    if (estado != EstadoClave::Valida)
        clave->clear();
    return estado;
}

//! Writes a new key into a file that must not exist yet (no link is followed).
bool crearFichero(const QString &fichero, const QByteArray &clave, bool *existe, QString *error)
{
    const QByteArray ruta = QFile::encodeName(fichero);
    // O_CREAT with O_EXCL makes the check and the creation one step: of two processes only one
    // gets the file, and the other sees EEXIST, reported through existe.
    const int fd = ::open(ruta.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        *existe = errno == EEXIST;
        if (error)
            *error = QStringLiteral("No se puede crear el fichero de claves %1.").arg(fichero);
        return false;
    }
    // The umask may take bits away from the mode given to open(), and leerFichero() accepts
    // nothing but 0600.
    bool bien = ::fchmod(fd, 0600) == 0;
    qsizetype escritos = 0;
    while (bien && escritos < clave.size()) {
        const ssize_t n = ::write(fd, clave.constData() + escritos, size_t(clave.size() - escritos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            bien = false;
        else
            escritos += n;
    }
    // The key has to be on disk before a password encrypted with it is saved; losing it would make
    // that password unreadable.
    bien = bien && ::fsync(fd) == 0;
    // close() stands first so that it runs even after a failure; with the operands swapped the
    // descriptor would leak.
    bien = ::close(fd) == 0 && bien;
    // Removes the incomplete file, which would otherwise be refused as damaged at the next read.
    if (!bien) {
        ::unlink(ruta.constData());
        if (error)
            *error = QStringLiteral("No se puede grabar el fichero de claves %1.").arg(fichero);
    }
    return bien;
}

//! Reads the user's key; makes it first when `crear` and it is missing, or when the file there
//! cannot be trusted (it is then replaced: the passwords it protected must be typed again).
//! Empty on failure.
QByteArray claveUsuario(const QString &carpeta, bool crear, QString *error)
{
    const QString fichero = FicheroClaveUsuario(carpeta);
    QByteArray clave;
    QString motivo;
    switch (leerFichero(fichero, &clave, &motivo)) {
    case EstadoClave::Valida:
        return clave;
    case EstadoClave::NoFiable:
        registro::escribir(QStringLiteral("El fichero de claves %1 no se usa: %2.").arg(fichero, motivo));
        if (!crear)
            return {};
        // Whatever stands under the name goes (a link itself, not what it points to).
        if (::unlink(QFile::encodeName(fichero).constData()) != 0 && errno != ENOENT) {
            if (error)
                *error = QStringLiteral("El fichero de claves %1 %2 y no se puede sustituir.").arg(fichero, motivo);
            return {};
        }
        break;
    case EstadoClave::Falta:
        if (!crear)
            return {};
        break;
    }

    clave.resize(LongitudClave);
    // Fills the buffer in place; a result other than 1 means no random bytes, and the function
    // stops before creating a file.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(clave.data()), LongitudClave) != 1) {
        if (error)
            *error = QStringLiteral("No se pudo generar la clave de cifrado.");
        return {};
    }
    // The result is not checked here: if the folder cannot be made, the creation below fails and
    // reports it.
    QDir().mkpath(carpeta);
    bool existe = false;
    if (!crearFichero(fichero, clave, &existe, error)) {
        // Uses the other process's key instead of its own, so that both encrypt with the same one.
        // By then error already holds the text of the failed creation, so success is told by the
        // returned key and not by an empty text.
        if (existe) { // another process made it meanwhile
            QString otro;
            if (leerFichero(fichero, &clave, &otro) == EstadoClave::Valida)
                return clave;
        }
        return {};
    }
    return clave;
}

} // namespace

// Reads the file with the same checks as a real use and drops the key; nothing is created or
// replaced. The reason is empty unless the state is NoFiable.
EstadoClave ComprobarFicheroClave(const QString &carpeta, QString *motivo)
{
    QByteArray clave;
    QString texto;
    const EstadoClave estado = leerFichero(FicheroClaveUsuario(carpeta), &clave, &texto);
    if (motivo)
        *motivo = texto;
    return estado;
}

// The user id in the name gives users who share a folder a key each: id 1000 uses "Mail-1000.key".
QString FicheroClaveUsuario(const QString &carpeta)
{
    return QDir(carpeta).filePath(QStringLiteral("Mail-%1.key").arg(::getuid()));
}

bool ProtegerClave(const QString &clara, const QString &carpeta, QString *guardada, QString *error)
{
    // No password needs no key, so this case returns before the key file is touched.
    if (clara.isEmpty()) {
        guardada->clear();
        return true;
    }
    const QByteArray clave = claveUsuario(carpeta, true, error);
    if (clave.isEmpty())
        return false;

    const QByteArray texto = clara.toUtf8();
    // GCM adds no padding, so the size is known beforehand: an 8-byte password takes 12 + 8 + 16 =
    // 36 bytes, which become 48 Base64 characters after the mark.
    QByteArray salida(LongitudNonce + texto.size() + LongitudEtiqueta, '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(salida.data());
    auto *cifrado = nonce + LongitudNonce;
    Contexto ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0;
    int fin = 0;
    // The nonce is new on each call, because GCM loses its protection when a nonce repeats under
    // one key; the same password therefore gives a different text each time. The order of the
    // chain matters: the tag exists only after EncryptFinal.
    const bool bien = ctx && RAND_bytes(nonce, LongitudNonce) == 1
        && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char *>(clave.constData()), nonce) == 1
        && EVP_EncryptUpdate(ctx.get(), cifrado, &n, reinterpret_cast<const unsigned char *>(texto.constData()),
                             int(texto.size())) == 1
        && EVP_EncryptFinal_ex(ctx.get(), cifrado + n, &fin) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, LongitudEtiqueta, cifrado + n + fin) == 1;
    if (!bien) {
        if (error)
            *error = QStringLiteral("No se pudo cifrar la clave.");
        return false;
    }
    *guardada = QLatin1String(MarcaClaveProtegida) + QString::fromLatin1(salida.toBase64());
    return true;
}

ClaveLeida LeerClave(const QString &guardada, const QString &carpeta)
{
    ClaveLeida leida;
    const QLatin1String marca(MarcaClaveProtegida);
    // Text without the mark is returned as it is, with the defaults protegida = false and legible
    // = true.
    if (!guardada.startsWith(marca)) {
        leida.clara = guardada;
        return leida;
    }
    leida.protegida = true;
    // Set before any step that can fail, so each early return below reports an unreadable value
    // with an empty password.
    leida.legible = false;
    const QByteArray datos = QByteArray::fromBase64(guardada.mid(marca.size()).toLatin1());
    // Anything shorter than 28 bytes cannot hold a nonce and a tag, and the length computed below
    // would be negative.
    if (datos.size() < LongitudNonce + LongitudEtiqueta)
        return leida;
    const QByteArray clave = claveUsuario(carpeta, false, nullptr);
    if (clave.isEmpty())
        return leida;

    const auto *nonce = reinterpret_cast<const unsigned char *>(datos.constData());
    const auto *cifrado = nonce + LongitudNonce;
    const int longitud = int(datos.size()) - LongitudNonce - LongitudEtiqueta;
    QByteArray texto(longitud + 16, '\0');
    auto *claro = reinterpret_cast<unsigned char *>(texto.data());
    QByteArray etiqueta = datos.right(LongitudEtiqueta);
    Contexto ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0;
    int fin = 0;
    // The tag must be set before DecryptFinal, which compares it: a wrong key or altered data
    // fails there. Until then the bytes in texto are unverified, so they are not copied to leida.
    const bool bien = ctx
        && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char *>(clave.constData()), nonce) == 1
        && EVP_DecryptUpdate(ctx.get(), claro, &n, cifrado, longitud) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, LongitudEtiqueta, etiqueta.data()) == 1
        && EVP_DecryptFinal_ex(ctx.get(), claro + n, &fin) == 1;
    if (!bien)
        return leida;
    // The buffer was made 16 bytes longer than the ciphertext; this cuts it to the bytes actually
    // written.
    texto.truncate(n + fin);
    leida.clara = QString::fromUtf8(texto);
    leida.legible = true;
    return leida;
}

} // namespace correo
