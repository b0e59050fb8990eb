/*
 * Builds the SQL for the articles pending to serve or receive, and the texts and ordering of each
 * listing type. OrdenPtesServirDe turns a type and the code or name choice into an ORDER BY line;
 * the form stores it in the selection, and ConsultaPtesServir appends it after the filters. Apart
 * from constant tables, nothing is kept between calls.
 */
#include "reports/pedidos/ptesservirrecibir/consultaptesservir.h"

bool ConsultaPtesServir(const SeleccionPtesServir &s, const QStringList &base, int grupoEmpresas,
                        ConsultaLineas &resultado)
{
    ConsultaLineas c(base);
    // Checked before anything is added, so a false result leaves resultado as the caller passed
    // it.
    if (!c.conservarHastaWhere())
        return false;
    c.asignar(QStringLiteral("IDGrupoEmpresa"), grupoEmpresas);
    if (!s.AlmacenDesde.isEmpty())
        c.condicion(QStringLiteral("ALMACENES.CODIGO"), QStringLiteral("="), QStringLiteral("ParAlmacen"),
                    s.AlmacenDesde);
    // Each end on its own: a range with only its to end gives only the upper bound.
    const struct
    {
        // The two code ends are references into s, which outlives this local table.
        bool todos;
        const char *columna, *parametro;
        const QString &desde, &hasta;
    } rangos[] = {
        {s.GruposFamiliasTodos, "GRUPOSFAMILIAS.CODIGO", "ParGrupoFamilia", s.GrupoFamiliaDesde, s.GrupoFamiliaHasta},
        {s.FamiliasTodas, "FamiliasArticulos.CODIGO", "ParFamilia", s.FamiliaDesde, s.FamiliaHasta},
        {s.ArticulosTodos, "Articulos.Codigo", "ParArticulo", s.ArticuloDesde, s.ArticuloHasta},
        {s.ProveedoresTodos, "PROVEEDORES.CODIGO", "ParProveedor", s.ProveedorDesde, s.ProveedorHasta},
        {s.FabricantesTodos, "FABRICANTES.CODIGO", "ParFabricante", s.FabricanteDesde, s.FabricanteHasta},
        {s.MarcasTodas, "MARCAS.CODIGO", "ParMarca", s.MarcaDesde, s.MarcaHasta},
        {s.GamasTodas, "GAMAS.CODIGO", "ParGama", s.GamaDesde, s.GamaHasta},
    };
    // A ticked box drops its range even when codes are still filled in.
    for (const auto &r : rangos)
        if (!r.todos)
            c.rangoCodigos(QLatin1String(r.columna), QLatin1String(r.parametro), r.desde, r.hasta);
    if (s.Descatalogado == Descatalogados::Descatalogados)
        c.agregar(QStringLiteral("AND (ARTICULOS.DESCATALOGADO = 1)"));
    else if (s.Descatalogado == Descatalogados::SinDescatalogar)
        c.agregar(QStringLiteral("AND (ARTICULOS.DESCATALOGADO = 0)"));
    // Must stay the last line added, because SQL accepts no further AND conditions after ORDER BY.
    if (!s.OrderBy.isEmpty())
        c.agregar(s.OrderBy);
    resultado = c;
    return true;
}

// For example, type 4 with porNombre gives the captions "Cód. Fabricante" and "Nombre Artículo",
// the line "ORDER BY FABRICANTES.CODIGO, Articulos.Nombre", listing code 2554 and the flag
// TotalizarPorFabricantes.
OrdenPtesServir OrdenPtesServirDe(int tipo, bool porNombre)
{
    const QString a = porNombre ? QStringLiteral("Articulos.Nombre") : QStringLiteral("Articulos.Codigo");
    const QString ca = porNombre ? QStringLiteral("Nombre Artículo") : QStringLiteral("Cód. Artículo");
    struct Fila
    {
        const char *caption, *tipoListado, *columna;
        int codigo;
        const char *totalizar;
    };
    // Indexed by TipoPtesServir, so the rows must keep the order of that enum. A null caption
    // marks the simple listing, which has no grouping column.
    static const Fila filas[] = {
        {nullptr, "Simple de Artículos", nullptr, 2550, ""},
        {"Cód. Familia", "Por Grupos de Familias y Familias", "FAMILIASARTICULOS.CODIGO", 2552, "TotalizarPorGrupoFamilia"},
        {"Cód. Familia", "Por Familias", "FAMILIASARTICULOS.CODIGO", 2552, ""},
        {"Cód. Proveedor", "Por Proveedor Habitual", "PROVEEDORES.CODIGO", 2554, "TotalizarPorProveedores"},
        {"Cód. Fabricante", "Por Fabricantes", "FABRICANTES.CODIGO", 2554, "TotalizarPorFabricantes"},
        {"Cód. Marca", "Por Marcas", "MARCAS.CODIGO", 2554, "TotalizarPorMarcas"},
        {"Cód. Gama", "Por Gamas", "GAMAS.CODIGO", 2554, "TotalizarPorGamas"},
    };
    // A type outside 0 to 6, such as the -1 of a group with no choice, falls back to the simple
    // listing.
    const Fila &f = filas[tipo < 0 || tipo > 6 ? 0 : tipo];
    OrdenPtesServir o;
    o.TipoListado = QString::fromUtf8(f.tipoListado);
    o.CodigoListado = f.codigo;
    o.Totalizar = QString::fromUtf8(f.totalizar);
    if (!f.caption) {
        // The simple listing moves the code caption whatever the article choice.
        o.Captions = {QStringLiteral("Cód. Artículo")};
        // The header text and the ORDER BY line do follow the article choice; only the moved
        // caption is fixed.
        o.OrdenadoPor = ca;
        o.OrderBy = QStringLiteral("ORDER BY ") + a;
        return o;
    }
    const QString caption = QString::fromUtf8(f.caption);
    // This type orders by two grouping levels while a table row holds one column, so the group
    // part is written out here.
    if (tipo == PtesPorGruposFamilias) {
        o.Captions = {QStringLiteral("Cód. Grupo Familia"), caption, ca};
        o.OrdenadoPor = QStringLiteral("Cód. Grupo Familia, ") + caption + QStringLiteral(", ") + ca;
        o.OrderBy = QStringLiteral("ORDER BY GRUPOSFAMILIAS.CODIGO, FAMILIASARTICULOS.CODIGO, ") + a;
        return o;
    }
    o.Captions = {caption, ca};
    o.OrdenadoPor = caption + QStringLiteral(", ") + ca;
    o.OrderBy = QStringLiteral("ORDER BY ") + QLatin1String(f.columna) + QStringLiteral(", ") + a;
    return o;
}

// These texts must equal the captions set in OrdenPtesServirDe, because the form looks them up by
// exact match.
const QStringList &CamposOrdenPtesServir()
{
    static const QStringList l = {QStringLiteral("Cód. Artículo"),      QStringLiteral("Cód. Fabricante"),
                                  QStringLiteral("Cód. Familia"),       QStringLiteral("Cód. Gama"),
                                  QStringLiteral("Cód. Grupo Familia"), QStringLiteral("Cód. Marca"),
                                  QStringLiteral("Cód. Proveedor"),     QStringLiteral("Nombre Artículo")};
    return l;
}
