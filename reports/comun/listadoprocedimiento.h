#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/ordenacioninforme.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace data {
class DataSet;
}

//! The list reports whose rows come from a selectable procedure of the server that takes each
//! range as a triple (a filter flag, the from value and the to value), and whose ordering is kept
//! as caption lists that the manual-ordering dialog and the grid's title click edit.
namespace listadoprocedimiento {

//! "FROM <procedimiento>(:P1, :P2, ...)", the parameters in the order given.
QString Llamada(const QString &procedimiento, const QStringList &parametros);

//! A code range as the procedure takes it: with its "all" box ticked, flag 0 and both codes
//! empty; otherwise flag 1 and the codes as typed (an empty edit sends an empty code).
void FiltroCodigos(ConsultaLineas &c, const QString &bandera, const QString &desde, const QString &hasta, bool todos,
                   const QString &codigoDesde, const QString &codigoHasta);
//! A date range: under "Todas" flag 0 and both dates null; otherwise flag 1 and the two days,
//! without a time of day.
void FiltroFechas(ConsultaLineas &c, const QString &bandera, const QString &desde, const QString &hasta, bool todas,
                  QDate fechaDesde, QDate fechaHasta);

//! The ORDER BY line of an ordering kept as captions: "ORDER BY " and the captions' columns
//! joined by ",", then " ASC" or " DESC" (the direction of the last column); empty for an empty
//! ordering. Only captions of the table reach the line: a column never comes from elsewhere.
QString OrderBy(const QStringList &ordenadoPor, const ColumnasOrdenacion &columnas, bool descendente);

//! A click on a column title: asks "Confirmar Ordenación" whether the field (named in the
//! question by `etiqueta`) joins the ordering as the caption `entrada`; a caption already in it is
//! refused with a notice. True when it was added (at the end of the ordering, out of the
//! available ones); the query is not run again.
bool AnadirAlOrden(EstadoOrden &orden, const QString &entrada, const QString &etiqueta);

//! One range of the selection record: with its "all" box ticked, "Primero" in the from fields
//! and "Ultimo" in the to fields; otherwise the codes and names given. `campo` is the stem of the
//! record's fields (Codigo<campo>Desde, Nombre<campo>Desde, ...); `conNombre` false for a range
//! whose record has codes only. The record must be in insert or edit.
void RangoEnRegistro(data::DataSet &registro, const QString &campo, bool todos, const QString &codigoDesde,
                     const QString &codigoHasta, const QString &nombreDesde, const QString &nombreHasta,
                     bool conNombre = true);

} // namespace listadoprocedimiento
