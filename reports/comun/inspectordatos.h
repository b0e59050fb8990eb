#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QGroupBox;
class QWidget;
namespace data {
class DataSet;
}

//! The rows of a read-only data inspector: caption and field, in order.
using FilasInspector = QList<QPair<QString, QString>>;

//! A read-only inspector of the current row of a dataset (the customer's data under a result
//! grid): a titled box named `nombre` with one row a field, its value a selectable label named
//! after the field.
QGroupBox *CrearInspector(QWidget *padre, const char *nombre, const QString &titulo, const FilasInspector &filas);
//! Shows the fields of the current row of `datos` (empty while it is closed or has no rows).
void RellenarInspector(QGroupBox &inspector, const FilasInspector &filas, data::DataSet *datos);
