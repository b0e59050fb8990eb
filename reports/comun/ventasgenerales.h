#pragma once

#include "reports/comun/consultalineas.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

//! The columns of the sales line statement (one row per delivery-note line and agent), in their
//! order: the expression and its result name ("" = the column's own name).
const QList<QPair<QString, QString>> &ColumnasVentasGenerales();
//! The same as select items ("expression AS name").
QStringList ElementosSelectVentasGenerales();
//! Their result names as the dataset exposes them (a repeated name with "1" appended).
QStringList NombresVentasGenerales();

//! The sums and averages of the same statement, one row (the header amounts summed over its rows,
//! so a note counts once per line row), as select items ("SUM(TABLE.COLUMN) AS name").
QStringList ElementosTotalesVentasGenerales();
//! Their result names as the dataset exposes them.
QStringList NombresTotalesVentasGenerales();

//! Select items into a statement: two leading blanks, a comma after every item but the last.
void LineasSelect(ConsultaLineas &c, const QStringList &items);
//! Result names as a dataset exposes them: a repeated name gets "1" (then "2" ...).
QStringList NombresUnicos(const QStringList &nombres);

//! The average sale price of an article: its line amount over a quantity; 0 when the quantity is 0.
double PrecioMedioVenta(double importeLinea, double cantidad);
