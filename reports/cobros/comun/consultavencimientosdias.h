#pragma once

#include "reports/comun/consultalineas.h"

#include <QString>

//! The four code ranges of the due-date bucket reports (empty: an open end) and the company scope.
struct SeleccionVencimientosDias
{
    QString ClienteDesde, ClienteHasta, AgenteDesde, AgenteHasta, ZonaDesde, ZonaHasta, RutaDesde, RutaHasta;
    //! "  Consolidar Empresas" ticked (only when it is shown: the group consolidates).
    bool Consolidar = false;
    //! The session's company group, whose consolidated companies -1 stands for.
    int GrupoEmpresas = 0;
};

//! The statement over the pending due-date procedure with its nine parameters: the eight range
//! ends as texts (empty for an open end) and the company, or -1 for the consolidated companies of
//! the session's company group.
ConsultaLineas ConsultaVencimientosDias(const SeleccionVencimientosDias &s, int empresa);
