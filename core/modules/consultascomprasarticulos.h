#pragma once

#include "core/modules/tqnibquerycalculada.h"

class QObject;

//! Makes a query of the articles or purchases data modules under its component name, with its
//! design statement (which also declares its fields), its calculated fields in their places and
//! its hidden fields. An unknown name makes a query without statement.
TqnIBQueryCalculada *CrearConsultaComprasArticulos(QObject *modulo, const char *nombre);
//! Gives an existing query the definition of that name.
void DefinirConsultaComprasArticulos(TqnIBQueryCalculada &q, const char *nombre);
