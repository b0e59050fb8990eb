#include "listings/correo/clavecorreo.h"

#include "platform/files/filestore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace correo {

namespace {

constexpr int LongitudClave = 32;
constexpr int LongitudNonce = 12;
constexpr int LongitudEtiqueta = 16;

using Contexto = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

//! Reads the user's key; makes it first when `crear` and it is missing. Empty on failure.
QByteArray claveUsuario(const QString &carpeta, bool crear, QString *error)
{
    const QString fichero = FicheroClaveUsuario(carpeta);
    const QByteArray ruta = QFile::encodeName(fichero);
    QByteArray clave;
    QString motivo;
    switch (files::readFile(fichero, &clave, &motivo)) {
    case files::ReadResult::Read:
        if (clave.size() != LongitudClave) {
            if (error)
                *error = QStringLiteral("El fichero de claves %1 está dañado.").arg(fichero);
            return {};
        }
        {
            // Only its owner may read the key.
            struct stat st = {};
            if (::stat(ruta.constData(), &st) == 0 && (st.st_mode & 077) != 0)
                (void)::chmod(ruta.constData(), 0600);
        }
        return clave;
    case files::ReadResult::Failed:
        if (error)
            *error = motivo;
        return {};
    case files::ReadResult::Missing:
        break;
    }
    if (!crear)
        return {};

    clave.resize(LongitudClave);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(clave.data()), LongitudClave) != 1) {
        if (error)
            *error = QStringLiteral("No se pudo generar la clave de cifrado.");
        return {};
    }
    QDir().mkpath(carpeta);
    // The file exists with mode 0600 before it holds anything; the save keeps that mode.
    const int fd = ::open(ruta.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) // another process made it meanwhile
            return claveUsuario(carpeta, false, error);
        if (error)
            *error = QStringLiteral("No se puede crear el fichero de claves %1.").arg(fichero);
        return {};
    }
    ::close(fd);
    if (!files::saveFile(fichero, clave, error)) {
        ::unlink(ruta.constData());
        return {};
    }
    return clave;
}

} // namespace

QString FicheroClaveUsuario(const QString &carpeta)
{
    return QDir(carpeta).filePath(QStringLiteral("Mail-%1.key").arg(::getuid()));
}

bool ProtegerClave(const QString &clara, const QString &carpeta, QString *guardada, QString *error)
{
    if (clara.isEmpty()) {
        guardada->clear();
        return true;
    }
    const QByteArray clave = claveUsuario(carpeta, true, error);
    if (clave.isEmpty())
        return false;

    const QByteArray texto = clara.toUtf8();
    QByteArray salida(LongitudNonce + texto.size() + LongitudEtiqueta, '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(salida.data());
    auto *cifrado = nonce + LongitudNonce;
    Contexto ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0;
    int fin = 0;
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
    if (!guardada.startsWith(marca)) {
        leida.clara = guardada;
        return leida;
    }
    leida.protegida = true;
    leida.legible = false;
    const QByteArray datos = QByteArray::fromBase64(guardada.mid(marca.size()).toLatin1());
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
    const bool bien = ctx
        && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char *>(clave.constData()), nonce) == 1
        && EVP_DecryptUpdate(ctx.get(), claro, &n, cifrado, longitud) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, LongitudEtiqueta, etiqueta.data()) == 1
        && EVP_DecryptFinal_ex(ctx.get(), claro + n, &fin) == 1;
    if (!bien)
        return leida;
    texto.truncate(n + fin);
    leida.clara = QString::fromUtf8(texto);
    leida.legible = true;
    return leida;
}

} // namespace correo
