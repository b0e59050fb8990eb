#pragma once

#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QString>

//! The selection of the quotations report as its builders read it: the form's code fields (empty
//! = no condition), the controls the builders read directly (the quotation state, the agent and
//! zone boxes with the zone edits' texts, the date box and pickers), the paging state and the
//! ordering line.
struct SeleccionPresupuestos : RangosSeleccion, PaginaSeleccion
{
    //! 0 header summary, 1 detail per article.
    int TipoEntrada = 0;
    //! The quotation state: 0 all, 1 pending confirmation ("P"), 2 confirmed ("C"), 3 cancelled ("X").
    int EstadoDocumento = 0;
    bool AgentesTodos = true;
    bool ZonasTodos = true;
    QString TextoZonaDesde, TextoZonaHasta;
    bool FechasTodas = false;
    QDate FechasDesde, FechasHasta;
};
