#pragma once

#include "core/modules/tqnibquerycalculada.h"

#include <QStringList>

#include <initializer_list>

class QObject;

//! Makes a query of the articles or purchases data modules under its component name, with its
//! design statement (which also declares its fields), its calculated fields in their places and
//! its hidden fields. An unknown name makes a query without statement.
TqnIBQueryCalculada *CrearConsultaComprasArticulos(QObject *modulo, const char *nombre);
//! Gives an existing query the definition of that name.
void DefinirConsultaComprasArticulos(TqnIBQueryCalculada &q, const char *nombre);
//! The purchase accumulations' columns month by month (ENERO ... DICIEMBRE, then TOTAL), each
//! month with every suffix in turn: ENERO_IMPORTE, ENERO_CANTIDADCOMPRADA, FEBRERO_IMPORTE ...
QStringList ColumnasMeses(std::initializer_list<const char *> sufijos);
