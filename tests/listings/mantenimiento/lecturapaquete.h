#pragma once

#include "core/upgrade/registrocatalogo.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

// Reading back what a package export wrote.

//! The bytes of a file; "(no existe)" when it cannot be read.
inline QByteArray contenido(const QString &fichero)
{
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no existe)");
}

//! The records of a package's index, read as the start-up import reads them; none when the
//! file is not a whole number of records.
inline QList<RegistroCatalogo> registrosPaquete(const QString &carpeta, const QString &indice)
{
    const QByteArray bytes = contenido(QDir(carpeta).filePath(indice));
    QList<RegistroCatalogo> r;
    if (bytes.size() % RegistroCatalogo::Tamano != 0)
        return r;
    for (int pos = 0; pos < bytes.size(); pos += RegistroCatalogo::Tamano)
        r << RegistroCatalogo::leer(bytes.mid(pos, RegistroCatalogo::Tamano));
    return r;
}
