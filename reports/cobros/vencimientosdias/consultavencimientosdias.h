#pragma once

#include "reports/comun/consultalineas.h"

#include <QString>

//! The four code ranges of the due-date bucket reports (empty: an open end) and the company scope.
struct SeleccionVencimientosDias
{
    QString ClienteDesde, ClienteHasta, AgenteDesde, AgenteHasta, ZonaDesde, ZonaHasta, RutaDesde, RutaHasta;
    //! "  Consolidar Empresas" ticked (only when it is shown: the group consolidates).
    bool Consolidar = false;
};

//! The statement over the pending due-date procedure with its nine parameters: the eight range
//! ends as texts (empty for an open end) and the company, or -1 for the whole company group.
ConsultaLineas ConsultaVencimientosDias(const SeleccionVencimientosDias &s, int empresa);
