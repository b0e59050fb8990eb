#pragma once

#include "reports/comun/rangosinforme.h"
#include "reports/comun/tforminforme.h"
#include "reports/comun/tiposmovimientocobro.h"

#include <QDateTime>

//! What the selections of the reports over collection movements share: the customer, bank,
//! portfolio and invoice-series ranges (a ticked "all" box leaves its range out), the period, the
//! movement type and the company.
struct SeleccionMovimientosCobro : RangosSeleccion
{
    bool ClientesTodos = true, BancosTodos = true, CarterasTodas = true, SeriesTodas = true;
    QDateTime FechaInicio, FechaFin;
    TipoMovimiento Tipo = TipoMovimiento::Todos;
    int Empresa = 0;
};

//! The shared part as the form's selection page holds it: the four ranges' "all" boxes and the
//! movement type of the radio group's index `tipo`.
inline void LeerMovimientosCobro(const TFormInforme &form, int tipo, SeleccionMovimientosCobro &s)
{
    s.ClientesTodos = form.Todos(Entidad::Clientes);
    s.BancosTodos = form.Todos(Entidad::Bancos);
    s.CarterasTodas = form.Todos(Entidad::Carteras);
    s.SeriesTodas = form.Todos(Entidad::SeriesFacturas);
    s.Tipo = TipoMovimientoDe(tipo);
}
