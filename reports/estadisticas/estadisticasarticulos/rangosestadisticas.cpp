/*
 * Copies the code ranges of a selection page into the selection of a statistics report, one entity
 * after another. The form is asked only whether an entity is taken whole; the texts come from the
 * RangosSeleccion the caller passes. Other members of the selection keep their values.
 */
#include "reports/estadisticas/estadisticasarticulos/rangosestadisticas.h"

#include "reports/comun/tforminforme.h"

void CopiarRangosEstadisticas(const TFormInforme &f, const RangosSeleccion &r, SeleccionEstadisticas &s)
{
    // Both ends are overwritten either way, so codes left in r for an entity taken whole do not
    // reach s.
    auto par = [&f](Entidad e, const QString &desde, const QString &hasta, QString &inicial, QString &final_) {
        const bool todos = f.Todos(e);
        inicial = todos ? QString() : desde;
        final_ = todos ? QString() : hasta;
    };
    par(Entidad::Clientes, r.ClienteDesde, r.ClienteHasta, s.ClienteInicial, s.ClienteFinal);
    par(Entidad::GruposClientes, r.GrupoClienteDesde, r.GrupoClienteHasta, s.GrupoClienteInicial, s.GrupoClienteFinal);
    par(Entidad::Zonas, r.ZonaDesde, r.ZonaHasta, s.ZonaInicial, s.ZonaFinal);
    par(Entidad::Rutas, r.RutaDesde, r.RutaHasta, s.RutaInicial, s.RutaFinal);
    par(Entidad::Agentes, r.AgenteDesde, r.AgenteHasta, s.AgenteInicial, s.AgenteFinal);
    par(Entidad::Articulos, r.ArticuloDesde, r.ArticuloHasta, s.ArticuloInicial, s.ArticuloFinal);
    par(Entidad::Familias, r.FamiliaDesde, r.FamiliaHasta, s.FamiliaInicial, s.FamiliaFinal);
    par(Entidad::GruposFamilias, r.GrupoFamiliaDesde, r.GrupoFamiliaHasta, s.GrupoFamiliaInicial, s.GrupoFamiliaFinal);
    par(Entidad::Gamas, r.GamaDesde, r.GamaHasta, s.GamaInicial, s.GamaFinal);
    par(Entidad::Marcas, r.MarcaDesde, r.MarcaHasta, s.MarcaInicial, s.MarcaFinal);
}
