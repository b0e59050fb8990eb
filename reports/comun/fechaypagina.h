#pragma once

#include "platform/report/model/layout.h"

#include <QString>

namespace disenoencodigo {

//! The date and the page number a page header built in code prints at its right: the captions
//! "Fecha" and "Página" at `x`, 14 mm wide, and beside them the values, `ancho` wide and right
//! aligned, on two rows 6 mm apart from the top. The items are QRLabelFecha, QRSysDataFecha,
//! QRLabelPagina and QRSysDataPagina, each name followed by `sufijo`.
void FechaYPagina(report::Band &b, double x, double ancho, const QString &sufijo = QString());

} // namespace disenoencodigo
