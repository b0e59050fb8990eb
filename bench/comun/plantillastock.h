#pragma once
// The stock layout of a listing type, from the package the build makes beside the program
// (STOCK_PACKAGES_DIR names its folder).

#include "core/upgrade/actualizacionbasedatos.h"
#include "core/upgrade/registrocatalogo.h"

#include <QDir>
#include <QFile>
#include <QString>

inline QString PlantillaDeStock(int tipo)
{
    const QString carpeta = QDir(QStringLiteral(STOCK_PACKAGES_DIR))
                                .filePath(QStringLiteral("L_") + ActualizacionBaseDatos::VersionesBaseDatos().last());
    QFile f(QDir(carpeta).filePath(QStringLiteral("Listados.QRX")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray catalogo = f.readAll();
    for (int pos = 0; pos + RegistroCatalogo::Tamano <= catalogo.size(); pos += RegistroCatalogo::Tamano) {
        const RegistroCatalogo r = RegistroCatalogo::leer(catalogo.mid(pos, RegistroCatalogo::Tamano));
        if (r.tipo == tipo)
            return QDir(carpeta).filePath(r.fichero);
    }
    return {};
}
