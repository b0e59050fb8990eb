#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/facturacionalbaranes.h"
#include "reports/comun/rangosinforme.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

//! The selection of the commission report as its builders read it: the range fields (empty =
//! no condition; a range whose all-box is ticked is empty), the zone and date boxes, the
//! invoicing and collection state, the layout and the session's document rights.
struct SeleccionComisiones : RangosSeleccion
{
    Facturacion facturacion = Facturacion::Todos;
    //! Collection state: 'T' all, 'C' collected, 'P' pending.
    QChar TodaslasFacturas = QLatin1Char('T');
    //! "Todos" of the agent ticked.
    bool AgentesTodos = true;
    //! "Todas" of zones and of delivery dates ticked.
    bool ZonasTodos = true;
    bool FechasTodas = false;
    QDate FechasDesde, FechasHasta;
    //! The layout, 0 to 5.
    int TipoListado = 0;
    //! Only the user's own delivery notes, else only the agent's (the session's rights).
    bool SoloDocumentosUsuario = false;
    bool SoloDocumentosAgente = false;
    int IdUsuario = 0;
    int IdAgente = 0;
};

//! The ORDER BY line of a layout (its control breaks rely on it).
QString OrdenComisiones(int tipoListado);

//! The agents' commission lines (one row per delivery-note line and agent of its note, only
//! lines with a line agent): the principal agent's lines unless one agent is chosen, then every
//! agent's; the conditions of the selection and the order of the layout.
ConsultaLineas ConsultaLineasComisiones(const SeleccionComisiones &s);

//! The distinct ids of the selected delivery notes (IDHOJARESUMEN) for the summary sheet. With
//! `soloPrincipal` always through the principal agent of each note and without the family group
//! and activity joins (as after a run of the delivery-note layouts).
ConsultaLineas ConsultaIdsComisiones(const SeleccionComisiones &s, bool soloPrincipal);

//! The rows and totals of the delivery-note layouts (4: one row per note, 5: one row per line and
//! line agent), kept from their current texts up to the WHERE line, with the conditions that
//! apply to them (no family or article range; the agent is the note's principal one) and, for
//! the rows, the order of layout 5 when it is the selection's, else of layout 4. Not valid when a text holds no WHERE line.
ConsultasResultado ConsultasAlbaranesComisiones(const SeleccionComisiones &s, const QStringList &textoFilas,
                                                const QStringList &textoTotales);

//! The design texts of the line layout's rows and totals: one row per delivery-note line and line
//! agent with the note's principal agent, every table under its own name, ending with the company
//! condition, the not-invoiced condition and (rows) the order by date.
const QStringList &TextoLineasAgentes();
const QStringList &TextoTotalesLineasAgentes();
