#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/rangosinforme.h"
#include "reports/estadisticas/comun/periodoestadisticas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

//! What both customer statistics forms read: the customer, group, type, zone and agent ranges (a
//! range is applied only when listed in `Aplicados`, its "Todos" box unticked), the scope (the
//! company, or the company group when consolidating) and the ORDER BY clause.
struct SeleccionEstadisticaClientes : RangosSeleccion
{
    QList<Entidad> Aplicados;
    bool Consolidar = false;
    int Empresa = 0;
    int GrupoEmpresas = 0;
    QString OrderBy;
};

//! What the sales ranking reads besides: the year and the part of it.
struct SeleccionRanking : SeleccionEstadisticaClientes
{
    PeriodoEstadisticas Periodo;
    //! The two dates of "Especificar": only their months and years count.
    QDate FechaDesde, FechaHasta;
};

//! What the customer sales by month read besides: a range of years, bounds included.
struct SeleccionClientesMes : SeleccionEstadisticaClientes
{
    int AnioDesde = 0;
    int AnioHasta = 0;
};

//! The statement over the customer statistics: one row per statistics row (per company), or,
//! consolidating, per customer, year, month and share within the group, with the measures summed.
ConsultaLineas ConsultaRankingVentas(const SeleccionRanking &s);
//! The statement of the customer sales by month over a range of years: one row per statistics
//! row (per company), or, consolidating, per customer, year and month with the measures and both
//! shares summed over the group's companies.
ConsultaLineas ConsultaEstadisticasClientesMes(const SeleccionClientesMes &s);

//! The captions of the ordering lists, sorted.
const QStringList &CamposOrdenacionRanking();
//! The default ordering of a grouping (0 agent, 1 zone, 2 customer group, 3 customer type).
QStringList OrdenPorAgrupacion(int agrupacion);
//! The ORDER BY clause of an ordering list and direction. Every clause ends with the customer
//! (code or name), year and month terms, so that the rows of one customer and year come together.
QString PrepararOrderBy(const QStringList &ordenadoPor, bool descendente, bool consolidar);
