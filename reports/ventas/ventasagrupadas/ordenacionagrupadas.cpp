/*
 * Maps the listing type and sub-choice of a selection to its label texts, its grouping names and
 * its ORDER BY line. OrdenarAgrupadas first brings an unknown type back to the first one, then
 * asks fila for the matching row and joins that row's tables with the code or name column. When no
 * row matches, the result goes back with Aplicada false and its texts unset.
 */
#include "reports/ventas/ventasagrupadas/ordenacionagrupadas.h"

namespace {

struct FilaOrden
{
    const char *tipo;
    const char *orden;
    // Becomes Captions, in the same order as the tables below; the two lists need matching
    // positions.
    QStringList nombres;
    //! The tables of the ORDER BY columns; each orders by its code or its name.
    QStringList tablas;
};

// One row per listing type and sub-choice.
FilaOrden fila(const SeleccionAgrupadas &s, bool &hay)
{
    // Assumed found; a case that breaks out of the switch reaches the end, where it is cleared.
    hay = true;
    switch (s.TipoListado) {
    case PorArticulos:
        return {"Por Artículos", "Artículos", {u"Artículos"_qs}, {u"Articulos"_qs}};
    case SoloResumenFamilias:
        return {"Por Familias", "Familias", {u"Familias"_qs}, {u"FamiliasArticulos"_qs}};
    case PorArticulosClientes:
        // Sub-choices 0 and 1 share one ordering, since entry 0 of the combo is its heading. With
        // -1 neither test matches and no row is given.
        if (s.SubOpcion == 0 || s.SubOpcion == 1)
            return {"Por Artículos, Clientes", "Artículos, Clientes", {u"Artículos"_qs, u"Clientes"_qs},
                    {u"Articulos"_qs, u"Clientes"_qs}};
        if (s.SubOpcion == 2)
            return {"Por Familias, Artículos, Clientes", "Familias, Artículos, Clientes",
                    {u"Familias"_qs, u"Artículos"_qs, u"Clientes"_qs},
                    {u"FamiliasArticulos"_qs, u"Articulos"_qs, u"Clientes"_qs}};
        break;
    case PorAgentesClientesFamilias:
        return {"Por Agentes, Clientes, Familias y Artículos", "Agentes, Clientes, Familias y Artículos",
                {u"Agentes"_qs, u"Clientes"_qs, u"Familias"_qs, u"Artículos"_qs},
                {u"AgentesVenta"_qs, u"Clientes"_qs, u"FamiliasArticulos"_qs, u"Articulos"_qs}};
    case PorClientesFamilias:
    case OtrosAgrupadas: {
        // The grouping's leading levels, then the levels every sub-choice of the type ends with.
        struct Delante
        {
            const char *tipo, *orden;
            QStringList nombres, tablas;
        };
        // The position is the sub-choice. The first two rows are alike, and their empty lists put
        // no level ahead of the customer.
        static const QList<Delante> clientes = {
            {"Por Clientes, Familias", "Clientes, Familias y Artículos", {}, {}},
            {"Por Clientes, Familias", "Clientes, Familias y Artículos", {}, {}},
            {"Por Rutas, Clientes, Familias", "Rutas, Clientes, Familias y Artículos", {u"Rutas"_qs}, {u"Rutas"_qs}},
            {"Por Zonas, Clientes, Familias", "Zonas, Clientes, Familias y Artículos", {u"Zonas"_qs}, {u"Zonas"_qs}},
            {"Por Grupo de Clientes, Clientes, Familias", "Grupo Clientes, Clientes, Familias y Artículos",
             {u"Grupo Clientes"_qs}, {u"GRUPOSCLIENTES"_qs}},
            {"Por Tipo de Clientes, Clientes, Familias", "Tipo Clientes, Clientes, Familias y Artículos",
             {u"Tipo Clientes"_qs}, {u"TIPOSCLIENTES"_qs}},
        };
        static const QList<Delante> otros = {
            {"Por Asuntos, Familias", "Asuntos, Familias y Artículos", {u"Asuntos"_qs}, {u"Asuntos"_qs}},
            {"Por Almacenes, Familias", "Almacenes, Familias y Artículos", {u"Almacenes"_qs}, {u"Almacenes"_qs}},
            {"Por Gamas, Familias", "Gamas, Familias y Artículos", {u"Gamas"_qs}, {u"Gamas"_qs}},
            {"Por Marcas, Familias", "Marcas, Familias y Artículos", {u"Marcas"_qs}, {u"Marcas"_qs}},
            {"Por Formas Pago, Clientes, Familias", "Formas de Pago, Clientes, Familias y Artículos",
             {u"Formas de Pago"_qs, u"Clientes"_qs}, {u"FormasPago"_qs, u"Clientes"_qs}},
        };
        const bool porClientes = s.TipoListado == PorClientesFamilias;
        const QList<Delante> &tabla = porClientes ? clientes : otros;
        // A combo without a choice gives -1, which must not reach at().
        if (s.SubOpcion < 0 || s.SubOpcion >= tabla.size())
            break;
        const Delante &d = tabla.at(s.SubOpcion);
        const QStringList resto = porClientes ? QStringList{u"Clientes"_qs, u"Familias"_qs, u"Artículos"_qs}
                                              : QStringList{u"Familias"_qs, u"Artículos"_qs};
        const QStringList restoTablas = porClientes
                                            ? QStringList{u"Clientes"_qs, u"FamiliasArticulos"_qs, u"Articulos"_qs}
                                            : QStringList{u"FamiliasArticulos"_qs, u"Articulos"_qs};
        // For customers with sub-choice 2 this gives Rutas, Clientes, FamiliasArticulos,
        // Articulos: one leading level and three common ones.
        return {d.tipo, d.orden, d.nombres + resto, d.tablas + restoTablas};
    }
    default:
        break;
    }
    hay = false;
    return {"", "", {}, {}};
}

} // namespace

OrdenacionAgrupadas OrdenarAgrupadas(const SeleccionAgrupadas &s)
{
    OrdenacionAgrupadas o;
    o.Aplicada = false;
    bool hay = false;
    // Listing types outside the table order as the first one.
    SeleccionAgrupadas t = s;
    // A type of -1 or 6 becomes 0. The change is made in a copy, so the caller's selection stays
    // as it was.
    if (t.TipoListado < PorArticulos || t.TipoListado > OtrosAgrupadas)
        t.TipoListado = PorArticulos;
    const FilaOrden f = fila(t, hay);
    if (!hay)
        return o;
    o.Aplicada = true;
    o.TipoListado = QString::fromUtf8(f.tipo);
    o.OrdenadoPor = QString::fromUtf8(f.orden);
    o.Captions = f.nombres;
    QStringList columnas;
    const QString columna = s.OrdenarPorNombre ? u".Nombre"_qs : u".Codigo"_qs;
    for (const QString &tabla : f.tablas)
        columnas.append(tabla + columna);
    // The direction follows the last column alone. Type 2 with sub-choice 0, by name and
    // descending, gives "ORDER BY Articulos.Nombre, Clientes.Nombre DESC": articles still ascend
    // and customers descend within them.
    o.OrderBy = u"ORDER BY "_qs + columnas.join(u", "_qs) + (s.Descendente ? u" DESC"_qs : u" ASC"_qs);
    return o;
}

const QStringList &CamposOrdenacionAgrupadas()
{
    // Spelled exactly as the names in fila's rows; a grouping added there needs its name here too.
    static const QStringList campos = {u"Agentes"_qs,       u"Almacenes"_qs,      u"Artículos"_qs,  u"Asuntos"_qs,
                                       u"Clientes"_qs,      u"Familias"_qs,       u"Formas de Pago"_qs, u"Gamas"_qs,
                                       u"Grupo Clientes"_qs, u"Marcas"_qs,        u"Rutas"_qs,      u"Tipo Clientes"_qs,
                                       u"Zonas"_qs};
    return campos;
}
