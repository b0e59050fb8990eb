#pragma once

#include "reports/comun/albaranesventa.h"
#include "reports/comun/pasosinforme.h"

#include <QGridLayout>

#include <tuple>

// What the reports on sales delivery notes read off their selection pages.
namespace albaranesventa {

//! The rows of one agent (" Agentes", no to end), the customers (" Clientes") and the routes, into
//! the form's fields of the same names.
template<typename Formulario, typename Seleccion>
void RangosAgenteClientesRutas(Formulario &f, Seleccion &s, QGridLayout *g, int &fila)
{
    std::tie(f.AgentesDesde, std::ignore, f.AgentesTodos) =
        f.CrearRango(Entidad::Agentes, s, g, fila, {.titulo = QStringLiteral(" Agentes"), .conHasta = false})
            .Controles();
    std::tie(f.ClientesDesde, f.ClientesHasta, f.ClientesTodos) =
        f.CrearRango(Entidad::Clientes, s, g, fila, {.titulo = QStringLiteral(" Clientes")}).Controles();
    std::tie(f.RutasDesde, f.RutasHasta, f.RutasTodos) =
        f.CrearRango(Entidad::Rutas, s, g, fila, {.casilla = QStringLiteral("RutasTodos")}).Controles();
}

//! What a report reads off its page besides the ranges: the invoicing state the buttons show, the
//! "all" boxes of the agent and of the zones, and the delivery dates.
template<typename Formulario, typename Seleccion>
void LeerEstado(const Formulario &f, Seleccion &s)
{
    s.facturacion = pasosinforme::FacturacionMarcada(f);
    s.AgentesTodos = f.Todos(Entidad::Agentes);
    s.ZonasTodos = f.Todos(Entidad::Zonas);
    pasosinforme::LeerFechas(f, s);
}

} // namespace albaranesventa
