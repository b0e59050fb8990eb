#include "platform/log/registro.h"

#include "platform/files/filestore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

namespace registro {

namespace {

QMutex &cerrojo()
{
    static QMutex m;
    return m;
}

QString &carpetaForzada()
{
    static QString carpeta;
    return carpeta;
}

} // namespace

QString carpetaDatos() { return carpetaDatosPara(QCoreApplication::applicationDirPath()); }

QString carpetaDatosPara(const QString &programa)
{
    // Only a folder nobody else can write: another user could plant files there (a key, a
    // link where an attachment will be written) or read what the program leaves in it.
    if (!programa.isEmpty() && QFileInfo(programa).isWritable() && files::onlyOwnerWrites(programa))
        return programa;
    const QString usuario = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(usuario);
    return usuario;
}

void setCarpeta(const QString &carpeta)
{
    QMutexLocker bloqueo(&cerrojo());
    carpetaForzada() = carpeta;
}

QString fichero()
{
    QString carpeta;
    {
        QMutexLocker bloqueo(&cerrojo());
        carpeta = carpetaForzada();
    }
    if (carpeta.isEmpty())
        carpeta = carpetaDatos();
    return QDir(carpeta).filePath(QString::fromLatin1(NombreFichero));
}

void escribir(const QString &texto)
{
    try {
        const QString ruta = fichero();
        QMutexLocker bloqueo(&cerrojo());
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            return;
        const QString linea = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                              + QLatin1Char(' ') + texto + QLatin1Char('\n');
        f.write(linea.toUtf8());
    } catch (...) {
        // Nothing to do: the log is a by-product.
    }
}

} // namespace registro
