#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/facturacionalbaranes.h"
#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// What the reports on sales delivery notes (the sales report, the beverage-distribution sales
// report, the agents' commissions) share besides their pages (`paginaalbaranesventa.h`): the
// session's rights over the notes listed, the delivery-note statements rebuilt from their design
// texts and the selection record of their prints.
namespace albaranesventa {

//! The session's rights over the notes listed: only the user's own, else only those of the
//! user's agent, with the user's and the agent's ids.
struct DocumentosSesion
{
    bool soloUsuario, soloAgente;
    int usuario, agente;
    static DocumentosSesion Actual();
};
template<typename Seleccion>
void LeerDocumentosSesion(Seleccion &s)
{
    const DocumentosSesion d = DocumentosSesion::Actual();
    s.SoloDocumentosUsuario = d.soloUsuario;
    s.SoloDocumentosAgente = d.soloAgente;
    s.IdUsuario = d.usuario;
    s.IdAgente = d.agente;
}

//! Those rights as a statement's conditions, from the selection `s`: only the user's own
//! (`SoloDocumentosUsuario`, the user `IdUsuario`), else only those of the user's agent
//! (`SoloDocumentosAgente`, the agent `IdAgente`).
template<typename Seleccion>
void CondicionDocumentosSesion(ConsultaLineas &c, const Seleccion &s)
{
    if (s.SoloDocumentosUsuario)
        c.condicion(QStringLiteral("ALBARANESVENTA.USUARIOALTA"), QStringLiteral("="), QStringLiteral("ParUsuario"),
                    s.IdUsuario);
    else if (s.SoloDocumentosAgente)
        c.condicion(QStringLiteral("AGENTESALBARANESVENTA.AGENTEVENTA"), QStringLiteral("="),
                    QStringLiteral("ParAgenteUsuario"), s.IdAgente);
}

//! The conditions of the agent chosen (its code, `AgenteDesde`), the routes and, unless their box
//! is ticked, the zones of the selection `s`.
template<typename Seleccion>
void CondicionesAgenteRutasZonas(ConsultaLineas &c, const Seleccion &s)
{
    if (!s.AgenteDesde.isEmpty())
        c.condicion(QStringLiteral("AGENTESVENTA.CODIGO"), QStringLiteral("="), QStringLiteral("ParAgenteDesde"),
                    s.AgenteDesde);
    c.rango(Entidad::Rutas, s);
    if (!s.ZonasTodos)
        c.rango(Entidad::Zonas, s);
}

//! Rebuilds `r` from the rows' and totals' design texts kept up to their WHERE line: the rows get
//! the conditions `condiciones(c, true)` adds and then the line `orden`, the totals the conditions
//! `condiciones(c, false)` adds. A text without a WHERE line leaves both without conditions and
//! `valida` false.
void DesdeTextos(ConsultasResultado &r, const QStringList &textoFilas, const QStringList &textoTotales,
                 const std::function<void(ConsultaLineas &c, bool filas)> &condiciones, const QString &orden);

//! The selection record of a listing: the ranges of `s`, "Albaranes: ..." of its invoicing state,
//! "Ordenado Por: " and the order `ordenadoPor` shown, the user, the pickers' days `desde` and
//! `hasta` (whatever "Todas" shows) and the delivery-note numbers.
ArgumentosSeleccion Argumentos(const RangosSeleccion &s, Facturacion facturacion, const QString &ordenadoPor,
                               QDate desde, QDate hasta);

} // namespace albaranesventa
