#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/rangosinforme.h"

//! What the supplier purchase statistics read: a range of years (bounds included), the supplier
//! range (applied only when its "Todos" box is unticked) and the scope: the session's company, or
//! every company of the session's company group when consolidating.
struct SeleccionEstadisticasProveedores : RangosSeleccion
{
    int AnioDesde = 0;
    int AnioHasta = 0;
    bool ProveedoresTodos = true;
    bool Consolidar = false;
    int Empresa = 0;
    int GrupoEmpresas = 0;
};

//! The statement over the supplier statistics: one row per supplier, year and month with the
//! fourteen measures summed over the companies in scope and the latest regeneration date among
//! them, ordered by its grouping columns so that the rows of one supplier and year come together.
ConsultaLineas ConsultaEstadisticasProveedores(const SeleccionEstadisticasProveedores &s);
