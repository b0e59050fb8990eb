#pragma once

#include "reports/comun/ordenacioninforme.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// What the partner listings (customers, suppliers) share in their statements: the period of the
// mode without movements and the automatic ordering of a listing type.

//! The period of the without-sales mode as the user chose it: the year, "Todo el año", the
//! period (-1 none, 0 month, 1 quarter, 2 half year, 3 "Especificar"), the chosen item of each
//! list (from 0) and, for "Especificar", the days in the two pickers.
struct PeriodoClientes
{
    int Anio = 0;
    bool TodoElAnio = true;
    int Periodo = -1;
    int Mes = 0, Trimestre = 0, Semestre = 0;
    QDate Desde, Hasta;
};

//! The two ends of the period: from the first day at 00:00 to the last day at 23:59:59 of the
//! year, month, quarter or half of `p.Anio`; "Especificar" takes whole months, from the month of
//! the from day to the month of the to day. No period chosen leaves both ends as they are.
void CalcularFechasPeriodo(const PeriodoClientes &p, QDateTime &inicial, QDateTime &final_);

//! A listing type: its radio item, the header's type caption, the caption of the grouping column
//! in the manual ordering (empty: none) and its ORDER BY column.
struct TipoListadoClientes
{
    QString item;
    QString etiqueta;
    QString caption;
    QString columna;
};

//! The partner a listing of partners orders by last: its captions by code and by name and the
//! columns they stand for.
struct SocioOrden
{
    QString captionCodigo, captionNombre;
    QString columnaCodigo, columnaNombre;
};

//! The automatic ordering of a listing type of `tipos` (out of range: the first), by code or by
//! name: the type's grouping column, if any, then the partner's; its captions, header texts and
//! ORDER BY line without direction.
OpcionOrden OrdenTipoListado(const QList<TipoListadoClientes> &tipos, const SocioOrden &socio, int tipo,
                             bool porNombre);
