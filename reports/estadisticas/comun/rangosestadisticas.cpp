/*
 * Builds the code-range rows of a statistics selection page from one fixed table, and turns what
 * the page holds into plain start and end codes. Building comes first: the form gets one set of
 * options per matching table row, together with the RangosSeleccion the row works on. The copy
 * then reads its codes from such a RangosSeleccion and asks the form, entity by entity, whether
 * the whole range is wanted.
 */
#include "reports/estadisticas/comun/rangosestadisticas.h"

#include "reports/comun/tforminforme.h"

namespace {

// A row of the statistics pages: its entity, title, control names and the caption of its box.
struct RangoEstadistica
{
    Entidad entidad;
    const char *titulo, *desde, *hasta, *casilla, *todos;
};
// Each entity has one entry here; a second entry for the same entity would put a second row on the
// page. The order of the table has no effect on the page.
const RangoEstadistica kRangos[] = {
    {Entidad::Clientes, "Clientes", "qnDBEditLookupClienteDesde", "qnDBEditLookupClienteHasta",
     "CheckBoxClientesTodos", "Todos"},
    {Entidad::GruposClientes, "Grupo Clientes", "qnDBEditLookupGrupoCliDesde", "qnDBEditLookupGrupoCliHasta",
     "CheckBoxGrupoCliTodos", "Todos"},
    {Entidad::Zonas, "Zonas", "qnDBEditLookupZonaDesde", "qnDBEditLookupZonaHasta", "CheckBoxZonasTodos", "Todos"},
    {Entidad::Rutas, "Rutas", "qnDBEditLookupRutaDesde", "qnDBEditLookupRutaHasta", "CheckBoxRutasTodas", "Todos"},
    {Entidad::Agentes, "Agentes", "qnDBEditLookupAgenteDesde", "qnDBEditLookupAgenteHasta", "CheckBoxAgentesTodos",
     "Todos"},
    {Entidad::Articulos, "Artículos", "qnDBEditLookupArticulosDesde", "qnDBEditLookupArticulosHasta",
     "CheckBoxArticulosTodos", "Todos"},
    {Entidad::Familias, "Familias", "qnDBEditLookupFamiliasDesde", "qnDBEditLookupFamiliasHasta",
     "CheckBoxFamiliasTodos", "Todos"},
    {Entidad::GruposFamilias, "Grupo Familias", "qnDBEditLookupGrupoFamDesde", "qnDBEditLookupGrupoFamHasta",
     "CheckBoxGrupoFamTodos", "Todos"},
    {Entidad::Gamas, " Gamas", "GamasDesde", "GamasHasta", "GamasTodas", "Todas"},
    {Entidad::Marcas, " Marcas", "MarcasDesde", "MarcasHasta", "MarcasTodas", "Todas"},
    {Entidad::GruposBonificaciones, "Grupo Bonific.", "qnDBEditLookupGrupoBonificacionesDesde",
     "qnDBEditLookupGrupoBonificacionesHasta", "CheckBoxGrupoBonificacionesTodas", "Todas"},
};

} // namespace

void CrearRangosEstadisticas(TFormInforme &f, RangosSeleccion &s, QGridLayout *g, int &fila,
                             std::initializer_list<Entidad> entidades, const char *ventanaClientes)
{
    // The caller's list drives the outer loop, so it sets the order of the rows. An entity without
    // an entry in the table is passed over silently.
    for (Entidad e : entidades)
        for (const RangoEstadistica &r : kRangos) {
            if (r.entidad != e)
                continue;
            OpcionesRango o;
            // The title is decoded as UTF-8 because of "Artículos"; read as Latin-1, its accented
            // letter would become two wrong characters. The control names are plain ASCII.
            o.titulo = QString::fromUtf8(r.titulo);
            o.desde = QLatin1String(r.desde);
            o.hasta = QLatin1String(r.hasta);
            o.casilla = QLatin1String(r.casilla);
            o.todos = QLatin1String(r.todos);
            if (e == Entidad::Clientes && ventanaClientes)
                o.ventana = QString::fromUtf8(ventanaClientes);
            f.CrearRango(e, s, g, fila, o);
        }
}

void CopiarRangosEstadisticas(const TFormInforme &f, const RangosSeleccion &r, SeleccionEstadisticas &s)
{
    // Blanks both ends together, since a range limits the reports only when both are set: codes
    // "10" to "20" stay as they are, but become two empty strings when the form answers "all". The
    // entity passed must match the four fields beside it, or one row's box would blank another
    // row's range.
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
