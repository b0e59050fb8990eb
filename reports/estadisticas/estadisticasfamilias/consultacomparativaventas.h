#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

//! The comparison of sales per article and month with the same months of the year before (mode 2
//! of the family statistics): what its statements read from the form.
struct SeleccionComparativa : RangosSeleccion
{
    //! The ranges whose "Todos" box is unticked, among customer types, payment methods, zones,
    //! routes, families, articles, agents and warehouses (customers are not read).
    QList<Entidad> Aplicados;
    //! "  Tipo de Clientes  ": 0 every customer, 1 only those not blocked, 2 only the blocked ones.
    int Bloqueados = 0;
    //! The session's company: only its delivery notes are compared.
    int Empresa = 0;

    bool usado(Entidad e) const { return Aplicados.contains(e); }
};

//! The statement of the sums per month (`acumulado` false) or of the sums of one article up to the
//! end of the period (`acumulado` true, parameter PARIDARTICULO), both between PARFECHAINICIO and
//! PARFECHAFINAL (bound by the caller). Each used breakdown range (customer type, zone, route,
//! agent, warehouse) adds its id, code and name (a default code and name where the row has none)
//! and groups by them; a used payment-method range only filters. Every range compares the code
//! as the row shows it; every value is bound.
ConsultaLineas ConsultaComparativaVentas(const SeleccionComparativa &s, bool acumulado);

//! The fields of the memory table the result is sorted on, in order, and the ordering text.
QStringList ClavesOrdenComparativa(const SeleccionComparativa &s);
QString EtiquetaOrdenComparativa(const SeleccionComparativa &s);

//! The days a period choice gives in year `anio`: 0 a month (`indice` 0-11), 1 a quarter (0-3),
//! 2 a half year (0-1), 3 the whole year ("Especificar").
struct DiasPeriodo
{
    QDate desde, hasta;
};
DiasPeriodo DiasDeEleccion(int tipo, int indice, int anio);

//! The two periods the comparison reads, whole months each, the end at 23:59:59.
struct PeriodosComparativa
{
    QDateTime inicioN, finN, inicioN1, finN1;
};
//! Year N: from the first day of the month of `desdeN` to the last day of the month of `hastaN`.
//! Year N-1: the explicit period when both its days are valid, widened alike; otherwise year N's
//! moved by (`anioN1` - `anioN`) years (29 February becomes 28 February).
PeriodosComparativa CalcularPeriodosComparativa(QDate desdeN, QDate hastaN, QDate desdeN1, QDate hastaN1, int anioN,
                                                int anioN1);

//! The month's name as the table stores it ("ENERO" ... "DICIEMBRE", May as "MAY0").
QString NombreMesComparativa(int mes);
//! The difference in percent of `actual` over `anterior`; 100 when `anterior` is 0.
double PorcentajeDiferencia(double actual, double anterior);
