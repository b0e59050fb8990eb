#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QString>
#include <QStringList>

//! The selection of the truck sales report as its statement reads it: the range fields (the one
//! vehicle in VehiculoDesde, the one driver in ConductorDesde; empty = no condition), the state of
//! each range's "all" box, the delivery dates, the paging group and the order. The delivery-note
//! numbers go with the series: they bound the rows only while the series box is unticked.
struct SeleccionCamiones : RangosSeleccion, PaginaSeleccion
{
    bool VehiculosTodos = true;
    bool ConductoresTodos = true;
    bool SeriesTodas = true;
    bool AlbaranesTodos = true;
    bool ClientesTodos = true;
    bool ArticulosTodos = true;
    bool FamiliasTodas = true;
    bool AgenciasTodos = true;
    bool FechasTodas = true;
    QDate FechasDesde, FechasHasta;
    //! The id of the current page's delivery note when paging by "Albaranes".
    int IdGrupo = 0;
};

//! The statement of the report: one row per delivery-note line of the company and line agent,
//! only of notes with a transport record, with the note's transport (vehicle, driver, agency),
//! its header warehouse (origin) and shipping address (destination); the article through its
//! characteristics row, the family through the article, the invoice through the note. Then one
//! condition per applied criterion, the page's group and `OrderBy`.
ConsultaLineas ConsultaVentasCamiones(const SeleccionCamiones &s);

//! The three listing types of the report ("  Por Vehículo", "  Por Conductor", "  Por Agencia
//! Transporte"), and the fixed order of each with "  Código" or "  Nombre" (`porNombre`); the
//! vehicle's order is the same with both.
const QStringList &TiposListadoCamiones();
OpcionOrden OrdenCamiones(int tipoListado, bool porNombre);

//! The captions of the manual ordering and the column each orders by.
const ColumnasOrdenacion &ColumnasOrdenCamiones();
