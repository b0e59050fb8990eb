#pragma once

// The gate in front of the Excel export of a report grid.

#include <QString>

#include <functional>

namespace data {
class DataSource;
}

//! Opens the export of a grid (the column chooser and workbook writer install it).
using DialogoExportarExcel = std::function<void(data::DataSource *Fuente, const QString &Prefijo)>;
//! Installs the export dialog; returns the one installed before.
DialogoExportarExcel InstalarDialogoExportarExcel(DialogoExportarExcel Dialogo);

//! Without the export right, or with restricted output, tells the user so and stops;
//! otherwise opens the installed export dialog with the data source and the prefix of the
//! saved column sets ("Excel_InformeAlbaranes_").
void ExportarExcel(data::DataSource *Fuente, const QString &Prefijo);
