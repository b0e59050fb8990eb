#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

//! The join of a master table to a statement over sales delivery-note lines: the line
//! `<como><TABLA>` and its ON line (the article's family, supplier, manufacturer, brand and range,
//! the note's customer, series, payment term, route, subject, invoice and shipping address, the
//! line's warehouse and agent, the customer's group, type and zone, the family's group and
//! activity, the invoice's series, the note's company). Nothing for a table it does not know.
QStringList UnionVentas(const QString &como, const char *tabla);
//! The same joined LEFT OUTER, one table after another.
QStringList UnionesIzquierdaVentas(std::initializer_list<const char *> tablas);
//! The delivery note of a statement over its lines (inner), its agents (left outer: the principal
//! one, or with `todosLosAgentes` every agent of the note) and each line's agent for that note
//! agent (left outer).
QStringList UnionesAgentesVentas(bool todosLosAgentes);
