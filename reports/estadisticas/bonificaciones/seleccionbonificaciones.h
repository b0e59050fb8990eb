#pragma once

#include "reports/estadisticas/comun/seleccionestadisticas.h"

//! What the bonus calculation is run with: the statistics' period, currency, subtitle and code
//! ranges, the bonus groups' range and the page break between customers. An empty range is the
//! whole range.
struct SeleccionBonificaciones : SeleccionEstadisticas
{
    QString GrupoBonificacionInicial, GrupoBonificacionFinal;
    //! Each customer starts a new page of the report.
    bool SaltoPagina = false;
};
