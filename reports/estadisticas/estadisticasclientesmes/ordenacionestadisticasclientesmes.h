#pragma once

#include <QString>
#include <QStringList>

//! The captions of the customer sales by month's ordering lists, sorted.
const QStringList &CamposOrdenacionClientesMes();

//! The ORDER BY clause of an ordering list and direction. An empty list, or one holding "Total
//! Ventas" (the rows are then sorted on the net sales in memory), orders by customer, year and
//! month; otherwise each item adds its column, and the clause ends with the customer, year and
//! month terms unless "Código Cliente" gave them, so that the rows of one customer and year come
//! together.
QString PrepararOrderByClientesMes(const QStringList &ordenadoPor, bool descendente);
