#pragma once

#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QString>

//! Whether a run is narrowed to the user's own orders: not at all, those he entered, or those of
//! his sales agent. The session's rights leave it off.
enum class DocumentosPropios { Ninguno, Usuario, Agente };

//! The selection of the sales-order summary, as its statement builders read it. The ranges of
//! `RangosSeleccion` hold the codes (the order numbers in `AlbaranDesde`/`AlbaranHasta`, as typed);
//! the rest are the summary's own choices.
struct SeleccionResumenPedidos : RangosSeleccion
{
    //! Portfolios, from the extended selection.
    QString CarteraDesde, CarteraHasta, NombreCarteraDesde, NombreCarteraHasta;
    //! The "Todos" box of the agents (the by-article mode joins every agent of an order only
    //! while it is unticked and a from code is set).
    bool AgentesTodos = true;
    //! The "Todas" box of the zones (the headers read the zone range only while it is unticked).
    bool ZonasTodas = true;
    bool FechasTodas = true, FechasEntregaTodas = true, FechasPreparacionCargaTodas = true;
    QDate FechasDesde, FechasHasta, FechasEntregaDesde, FechasEntregaHasta, FechasPreparacionCargaDesde,
        FechasPreparacionCargaHasta;
    //! The reference searched for while its "Todas" box is unticked.
    bool ReferenciaTodas = true;
    QString Referencias;
    //! The item of "Tipo Documentos..." (0 "Todos" ... 6 "Servidos y Par. Servidos") and of
    //! "Estado Documentos..." (0 "Todos" ... 4 "En Montaje"); -1 none.
    int Situacion = 0;
    int Estado = 0;
    //! The ORDER BY line of the current ordering (empty: none).
    QString OrderBy;
    //! The own-documents restriction and the values it compares.
    DocumentosPropios Propios = DocumentosPropios::Ninguno;
    int Usuario = 0;
    int AgenteUsuario = 0;

    const QString &PedidoDesde() const { return AlbaranDesde; }
    const QString &PedidoHasta() const { return AlbaranHasta; }
};
