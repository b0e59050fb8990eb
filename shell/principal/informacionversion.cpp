/*
 * Answers a version key from texts fixed at compile time; keys are case-sensitive, so
 * "fileversion" gets the notice and an empty text.
 */
#include "shell/principal/informacionversion.h"

#include "shell/principal/versionprograma.h"

#include "core/mensajes/mensajes.h"

QString LeerInformacionVersion(const QString &clave)
{
    if (clave == QLatin1String("FileVersion"))
        return QStringLiteral(MIRANDEL_FILE_VERSION);
    if (clave == QLatin1String("Comments"))
        return QString::fromUtf8(MIRANDEL_VERSION_COMMENTS);
    MostrarAviso(QStringLiteral("No existe esa información en este ejecutable "));
    return QString();
}
