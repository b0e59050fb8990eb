#pragma once

#include "reports/comun/consultalineas.h"

#include <QDateTime>
#include <QString>

//! What the consumption sheet is asked for: the partner kind, the period, the partner range and
//! order, and the article and customer ranges each with its "all" flag (a range whose flag is
//! set adds nothing). The customer listing and the supplier listing fill it from their own
//! selection and the "Selección Ampliada" dialog.
struct ParametrosConsumos
{
    bool SonVentasSN = true;
    bool FechasTodasSN = true;
    bool ProveedoresTodosSN = true;
    QDateTime FechasDesde, FechasHasta;
    QString ProveedorDesde, ProveedorHasta;
    //! 0 by code, 1 by name, any other value no ORDER BY.
    int OrdenarPor = 0;
    QString AgenteDesde, AgenteHasta;
    QString FamiliaDesde, FamiliaHasta;
    QString ArticuloDesde, ArticuloHasta;
    QString MarcaDesde, MarcaHasta;
    QString GamaDesde, GamaHasta;
    QString GrupoFamiliaDesde, GrupoFamiliaHasta;
    //! The dialog's own dates: not applied (the sheet's period is the listing's).
    QDateTime FechaConsumoDesde, FechaConsumoHasta;
    //! The articles' usual supplier and manufacturer (the dialog's " Proveedor Habitual  " and
    //! " Fabricante  " ranges).
    QString ProveedorHabDesde, ProveedorHabHasta;
    QString FabricanteDesde, FabricanteHasta;
    QString ActividadDesde, ActividadHasta;
    QString GrupoClienteDesde, GrupoClienteHasta;
    QString TipoClienteDesde, TipoClienteHasta;
    bool AgentesTodos = true;
    bool FamiliasTodas = true;
    bool ArticulosTodos = true;
    bool FechasTodas = true;
    //! The dialog's usual-supplier box.
    bool ProveedoresTodos = true;
    bool GamasTodas = true;
    bool MarcasTodas = true;
    bool ActividadesTodas = true;
    bool GrupoFamiliasTodas = true;
    bool FabricantesTodos = true;
    bool GrupoClientesTodos = true;
    bool TipoClientesTodos = true;
    //! Customers: false adds the zone / route columns and grouping (there is no such range).
    bool ZonasTodas = true;
    bool RutasTodas = true;
    //! Suppliers: every company of the session's company group instead of the current one.
    bool ConsolidarEmpresas = false;
};

//! The statement of one pass over the customers' sales delivery-note lines: the bought lines
//! (first quantity above 0) or the returned ones (below 0), grouped by customer and article,
//! with the optional joins, columns and conditions of the criteria that are on, every value bound.
ConsultaLineas ConsultaConsumosClientes(const ParametrosConsumos &p, bool devoluciones);
//! The same over the suppliers' purchase delivery-note lines.
ConsultaLineas ConsultaConsumosProveedores(const ParametrosConsumos &p, bool devoluciones);
