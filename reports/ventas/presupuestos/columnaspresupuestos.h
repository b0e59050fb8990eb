#pragma once

#include <QStringList>

//! The columns of the quotation grid as designed.
const QStringList &ColumnasPresupuestos();
//! The columns of the quotation-line grid as designed.
const QStringList &ColumnasLineasPresupuesto();
