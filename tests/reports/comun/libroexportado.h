#pragma once

#include "listings/excel/tformexportacionexcell.h"
#include "tests/support/libroexcel.h"
#include "tests/support/presentadorgrabador.h"

#include <QDir>
#include <QLineEdit>
#include <QUrl>

//! The workbook "Excel" writes for a data source with every column included, saved as `nombre`
//! in `carpeta` (its column sets kept there too, its messages recorded, nothing opened), read
//! back by the independent reader. `clases`, when given, receives the kinds of the messages shown.
inline libroexcel::Hoja LibroExportado(data::DataSource *fuente, const QString &carpeta, const QString &nombre,
                                       const QString &prefijo = {}, QStringList *clases = nullptr)
{
    TFormExportacionExcell::setCarpetaColumnas(carpeta);
    const QString libro = QDir(carpeta).filePath(nombre);
    {
        PresentadorGrabador presentador;
        TFormExportacionExcell d;
        d.Inicializar(fuente, prefijo);
        d.AbrirFichero = [](const QUrl &) { return true; };
        d.show(); // the column lists are filled as the dialog shows
        d.IncluirTodas();
        d.edtFicheroExcel->setText(libro);
        d.Aceptar();
        for (const auto &m : presentador.mensajes)
            if (clases)
                *clases << m.clase;
    }
    TFormExportacionExcell::setCarpetaColumnas(QString());
    return libroexcel::leer(libro);
}
