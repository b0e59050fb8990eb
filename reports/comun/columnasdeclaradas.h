#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

//! A designed column list of a report's grid, as its folder declares it in `columnas/<lista>.tsv`
//! (one column a line: field, width in characters and title, separated by tabs; empty lines and
//! lines starting with '#' are skipped). `informe` is the report's folder name. The list is read
//! once and kept; a list that is not there is empty.
const QStringList &ColumnasDeclaradas(const QString &informe, const QString &lista);

//! A two-column list of the same folder (`columnas/<lista>.tsv`: key, tab, value), as a lookup
//! from the first column to the second; a line without a tab is skipped.
QHash<QString, QString> ParesDeclarados(const QString &informe, const QString &lista);
//! The same pairs in the file's order, a key that stands twice kept twice (a manual ordering's
//! caption -> column table, whose captions the ordering dialog lists as they come).
QList<QPair<QString, QString>> ParesDeclaradosEnOrden(const QString &informe, const QString &lista);
