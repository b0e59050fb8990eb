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

//! Select items into a statement: two leading blanks, a comma after every item but the last.
void LineasSelect(ConsultaLineas &c, const QStringList &items);
//! Result names as a dataset exposes them: a repeated name gets "1" (then "2" ...).
QStringList NombresUnicos(const QStringList &nombres);
