#pragma once

#include "reports/comun/consultalineas.h"

#include <QString>
#include <QStringList>

//! The movement types of the collection reports ("   Todos", "   Cobros", "   Pagos",
//! "   Devoluciones", "   Anticipos"), in the order of their radio groups.
enum class TipoMovimiento { Todos = 0, Cobros = 1, Pagos = 2, Devoluciones = 3, Anticipos = 4 };

//! The items of the movement types' radio group.
QStringList ItemsTiposMovimiento();
//! The collection states a movement type lists ("C", "CV", "CF" for collections; "D" for
//! returns; the six advance states); empty: no condition.
QStringList EstadosTipoMovimiento(TipoMovimiento tipo);
//! "AND (<columna> = :ParEstado1 OR ...)" with the states of the type bound; nothing for a type
//! without states.
void CondicionEstados(ConsultaLineas &c, const QString &columna, TipoMovimiento tipo);
//! The invoice-series range of the collection movements, applied only with both ends filled: the
//! invoice's series (SF.CODIGO) or the collection document's (DC.SERIE) between them, bound.
void CondicionSeriesCobro(ConsultaLineas &c, const QString &desde, const QString &hasta);
//! The type of a radio group's index (out of range: "   Todos").
TipoMovimiento TipoMovimientoDe(int indice);
