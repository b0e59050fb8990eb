/*
 * Joins the data folder and a fixed file name; filePath does not check that the file exists.
 */
#include "core/servicios/informetemporal.h"

#include "platform/log/registro.h"

#include <QDir>

QString RutaInformeTemporal()
{
    return QDir(registro::carpetaDatos()).filePath(QStringLiteral("FotocopiaTemporal.qrp"));
}
