#include "reports/ventas/ventasagrupadas/ordenacionagrupadas.h"

namespace {

struct FilaOrden
{
    const char *tipo;
    const char *orden;
    QStringList nombres;
    //! The tables of the ORDER BY columns; each orders by its code or its name.
    QStringList tablas;
};

// One row per listing type and sub-choice.
FilaOrden fila(const SeleccionAgrupadas &s, bool &hay)
{
    hay = true;
    switch (s.TipoListado) {
    case PorArticulos:
        return {"Por Artículos", "Artículos", {u"Artículos"_qs}, {u"Articulos"_qs}};
    case SoloResumenFamilias:
        return {"Por Familias", "Familias", {u"Familias"_qs}, {u"FamiliasArticulos"_qs}};
    case PorArticulosClientes:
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
    case PorClientesFamilias: {
        const QStringList resto = {u"Clientes"_qs, u"Familias"_qs, u"Artículos"_qs};
        const QStringList restoTablas = {u"Clientes"_qs, u"FamiliasArticulos"_qs, u"Articulos"_qs};
        switch (s.SubOpcion) {
        case 0:
        case 1:
            return {"Por Clientes, Familias", "Clientes, Familias y Artículos", resto, restoTablas};
        case 2:
            return {"Por Rutas, Clientes, Familias", "Rutas, Clientes, Familias y Artículos",
                    QStringList{u"Rutas"_qs} + resto, QStringList{u"Rutas"_qs} + restoTablas};
        case 3:
            return {"Por Zonas, Clientes, Familias", "Zonas, Clientes, Familias y Artículos",
                    QStringList{u"Zonas"_qs} + resto, QStringList{u"Zonas"_qs} + restoTablas};
        case 4:
            return {"Por Grupo de Clientes, Clientes, Familias", "Grupo Clientes, Clientes, Familias y Artículos",
                    QStringList{u"Grupo Clientes"_qs} + resto, QStringList{u"GRUPOSCLIENTES"_qs} + restoTablas};
        case 5:
            return {"Por Tipo de Clientes, Clientes, Familias", "Tipo Clientes, Clientes, Familias y Artículos",
                    QStringList{u"Tipo Clientes"_qs} + resto, QStringList{u"TIPOSCLIENTES"_qs} + restoTablas};
        default:
            break;
        }
        break;
    }
    case OtrosAgrupadas: {
        const QStringList resto = {u"Familias"_qs, u"Artículos"_qs};
        const QStringList restoTablas = {u"FamiliasArticulos"_qs, u"Articulos"_qs};
        switch (s.SubOpcion) {
        case 0:
            return {"Por Asuntos, Familias", "Asuntos, Familias y Artículos", QStringList{u"Asuntos"_qs} + resto,
                    QStringList{u"Asuntos"_qs} + restoTablas};
        case 1:
            return {"Por Almacenes, Familias", "Almacenes, Familias y Artículos",
                    QStringList{u"Almacenes"_qs} + resto, QStringList{u"Almacenes"_qs} + restoTablas};
        case 2:
            return {"Por Gamas, Familias", "Gamas, Familias y Artículos", QStringList{u"Gamas"_qs} + resto,
                    QStringList{u"Gamas"_qs} + restoTablas};
        case 3:
            return {"Por Marcas, Familias", "Marcas, Familias y Artículos", QStringList{u"Marcas"_qs} + resto,
                    QStringList{u"Marcas"_qs} + restoTablas};
        case 4:
            return {"Por Formas Pago, Clientes, Familias", "Formas de Pago, Clientes, Familias y Artículos",
                    QStringList{u"Formas de Pago"_qs, u"Clientes"_qs} + resto,
                    QStringList{u"FormasPago"_qs, u"Clientes"_qs} + restoTablas};
        default:
            break;
        }
        break;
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
    o.OrderBy = u"ORDER BY "_qs + columnas.join(u", "_qs) + (s.Descendente ? u" DESC"_qs : u" ASC"_qs);
    return o;
}

const QStringList &CamposOrdenacionAgrupadas()
{
    static const QStringList campos = {u"Agentes"_qs,       u"Almacenes"_qs,      u"Artículos"_qs,  u"Asuntos"_qs,
                                       u"Clientes"_qs,      u"Familias"_qs,       u"Formas de Pago"_qs, u"Gamas"_qs,
                                       u"Grupo Clientes"_qs, u"Marcas"_qs,        u"Rutas"_qs,      u"Tipo Clientes"_qs,
                                       u"Zonas"_qs};
    return campos;
}
