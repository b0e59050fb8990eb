#pragma once

#include "reports/comun/consultalineas.h"

#include <QString>

//! The group list a report pages through: one row per group of a table (Codigo, Nombre and ID; for
//! a document table its SERIEDOCUMENTO, Numero and ID), scoped to the company for documents,
//! series and agents and otherwise to the company group `idAmbito` (none when empty), within the
//! from/to range of its key when given (numbers for documents, codes as text otherwise), in key
//! order. Values are bound as parameters.
ConsultaLineas ConsultaListaGrupos(const QString &tabla, const QString &idAmbito, const QString &desde,
                                   const QString &hasta, bool documento, int idEmpresa);
