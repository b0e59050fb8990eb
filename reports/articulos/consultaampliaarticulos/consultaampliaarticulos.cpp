/*
 * Turns the choices of the article listing into SQL text, sort labels and print settings.
 * OrdenTipoListado() builds the ORDER BY line, which comes back in the selection and is added by
 * PrepararSeleccion() after the conditions, with the stock filter taken from CondicionStock().
 * ImpresionDe() maps the same listing type and sub-choice to the listing code and totals used for
 * printing. Apart from one table that is loaded once, nothing here keeps state between calls.
 */
#include "reports/articulos/consultaampliaarticulos/consultaampliaarticulos.h"

#include "reports/articulos/comun/consultatarifas.h"
#include "reports/comun/columnasdeclaradas.h"

namespace {

// The stock an article is counted in: the second unit for a double-stock article.
const char kStock[] = "(CASE WHEN ARTICULOS.DOBLESTOCK = 1 THEN ARTICULOSALMACEN.STOCKACTUAL2"
                      " ELSE ARTICULOSALMACEN.STOCKACTUAL1 END)";

// Each columnas and descripcion is either empty or ends in a comma and a space, because
// OrdenTipoListado() appends the article's field directly to it.
struct Orden
{
    const char *tipoListado;
    const char *columnas;     // before the article's code or name
    const char *descripcion;  // before "Cód. Artículo" / "Nombre Artículo"
    QStringList captions;     // before the article's caption
};

Orden ordenDe(TipoListadoAmplia tipo, SubopcionFamilias subopcion)
{
    switch (tipo) {
    case TipoListadoAmplia::Articulos: return {"Simple de Artículos", "", "", {}};
    case TipoListadoAmplia::Familias:
        switch (subopcion) {
        case SubopcionFamilias::GrupoFamilia:
            return {"Por Grupo de Familia, Familia", "GRUPOSFAMILIAS.CODIGO, FamiliasArticulos.CODIGO, ",
                    "Cod. Grupo Familia, Cod. Familia, ",
                    {QStringLiteral("Cód. Grupo Familia"), QStringLiteral("Cód. Familia")}};
        case SubopcionFamilias::Actividades:
            return {"Por Actividades, Grupos Familias, Familias",
                    "ACTIVIDADESARTICULOS.CODIGO, GRUPOSFAMILIAS.CODIGO, FamiliasArticulos.CODIGO, ",
                    "Cod. Actividad, Cod. Grupo Familia, Cod. Familia, ",
                    {QStringLiteral("Cód. Actividad"), QStringLiteral("Cód. Grupo Familia"),
                     QStringLiteral("Cód. Familia")}};
        // Both leave the inner switch and reach the return below it, so the combo's first item
        // orders by family code just as the second does.
        case SubopcionFamilias::TotalizarPor:
        case SubopcionFamilias::Familias: break;
        }
        return {"Por Familias", "FamiliasArticulos.CODIGO, ", "Familia, ", {QStringLiteral("Cód. Familia")}};
    case TipoListadoAmplia::Proveedores:
        return {"Por Proveedores", "PROVEEDORES.CODIGO, ", "Cód. Proveedor, ", {QStringLiteral("Cód. Proveedor")}};
    case TipoListadoAmplia::Fabricantes:
        return {"Por Fabricantes", "FABRICANTES.CODIGO, ", "Cód. Fabricante, ", {QStringLiteral("Cód. Fabricante")}};
    case TipoListadoAmplia::Marcas:
        return {"Por Marcas", "MARCAS.CODIGO, ", "Cód. Marca, ", {QStringLiteral("Cód. Marca")}};
    case TipoListadoAmplia::Gamas:
        return {"Por Gamas", "GAMAS.CODIGO, ", "Cód. Gama, ", {QStringLiteral("Cód. Gama")}};
    }
    return {"Simple de Artículos", "", "", {}};
}

} // namespace

QString CondicionStock(const SeleccionConsultaAmplia &s)
{
    const QString stock = QLatin1String(kStock);
    // Tested first so that it wins over the two boxes.
    if (s.SoloNegativos)
        return stock + QStringLiteral(" < -0.01");
    // Both boxes together leave only positive stock: 0.02 passes, while 0.005 counts as zero and
    // is dropped.
    if (s.StockMayorDeCero && s.StockNegativo)
        return stock + QStringLiteral(" > 0.01");
    // The brackets hold the OR together, since AND binds tighter in SQL. Stock of -3 or 0.02
    // passes, 0.005 does not.
    if (s.StockMayorDeCero)
        return QStringLiteral("(") + stock + QStringLiteral(" > 0.01 OR ") + stock + QStringLiteral(" < -0.01)");
    // The limit here is exactly 0, with no margin: 0 stays and -0.005 goes.
    if (s.StockNegativo)
        return stock + QStringLiteral(" >= 0");
    return {};
}

std::optional<ConsultaLineas> PrepararSeleccion(const QStringList &texto, const SeleccionConsultaAmplia &s)
{
    ConsultaLineas c(texto);
    // Cutting the text back first drops what an earlier build added after the WHERE line, so
    // conditions do not pile up from one build to the next.
    if (!c.conservarHastaWhere())
        return std::nullopt;
    c.agregar(QStringLiteral("AND (INTERVALOSTARIFASARTICULOS.DESDE = 1)"));
    c.rangos({Entidad::Familias, Entidad::GruposFamilias}, s);
    if (s.Descatalogados != DescatalogadosAmplia::Todos)
        c.agregar(s.Descatalogados == DescatalogadosAmplia::Descatalogados
                      ? QStringLiteral("AND (ARTICULOS.DESCATALOGADO = 1)")
                      : QStringLiteral("AND (ARTICULOS.DESCATALOGADO = 0)"));
    c.rangos({Entidad::Articulos, Entidad::Actividades, Entidad::Proveedores}, s);
    // One warehouse is matched by equality, not as a range; AlmacenHasta is not read here.
    if (!s.AlmacenDesde.isEmpty())
        c.condicion(QStringLiteral("ALMACENES.CODIGO"), QStringLiteral("="), QStringLiteral("ParAlmacen"),
                    s.AlmacenDesde);
    c.rangos({Entidad::Gamas, Entidad::Fabricantes, Entidad::Marcas}, s);
    if (!s.Tarifa.isEmpty())
        c.condicion(QStringLiteral("TARIFAS.CODIGO"), QStringLiteral("="), QStringLiteral("ParTarifa"), s.Tarifa);
    if (const QString stock = CondicionStock(s); !stock.isEmpty())
        c.agregar(QStringLiteral("AND (") + stock + QStringLiteral(")"));
    if (s.SoloListarTarifa)
        c.agregar(QStringLiteral("AND (TARIFASARTICULOS.LISTARTARIFA = 1)"));
    // The condition restricts the rows to the current paging group and is left out when GroupBy
    // names none. In SQL nothing equals NULL, so a null code is replaced by an empty string before
    // it is passed on.
    if (const auto p = PaginadoDe(s.GroupBy))
        c.condicion(p->columna, QStringLiteral("="), QStringLiteral("ParCodigoGrupo"),
                    s.CodigoGrupo.isNull() ? QStringLiteral("") : s.CodigoGrupo);
    // ORDER BY closes the statement, so any condition has to be added before this point.
    if (!s.OrderBy.isEmpty())
        c.agregar(s.OrderBy);
    return c;
}

// Puts the group columns first and the article's field last, in the same order in all three
// results. Marcas by name gives "ORDER BY MARCAS.CODIGO, Articulos.Nombre", the label "Cód. Marca,
// Nombre Artículo" and those two captions.
OpcionOrden OrdenTipoListado(TipoListadoAmplia tipo, SubopcionFamilias subopcion, bool porNombre)
{
    const Orden o = ordenDe(tipo, subopcion);
    OpcionOrden r;
    r.TipoListado = QString::fromUtf8(o.tipoListado);
    r.Captions = o.captions;
    r.Captions << (porNombre ? QStringLiteral("Nombre Artículo") : QStringLiteral("Cód. Artículo"));
    r.OrdenadoPor = QString::fromUtf8(o.descripcion)
                    + (porNombre ? QStringLiteral("Nombre Artículo") : QStringLiteral("Cód. Artículo"));
    // The column names are plain ASCII, so Latin-1 is enough here; the labels above carry accents
    // and need fromUtf8().
    r.OrderBy = QStringLiteral("ORDER BY ") + QLatin1String(o.columnas)
                + (porNombre ? QStringLiteral("Articulos.Nombre") : QStringLiteral("Articulos.Codigo"));
    return r;
}

const ColumnasOrdenacion &ColumnasOrdenManual()
{
    // Loaded on the first call and kept until the program ends, so callers may hold the reference.
    static const ColumnasOrdenacion columnas =
        ParesDeclaradosEnOrden(QStringLiteral("consultaampliaarticulos"), QStringLiteral("OrdenManual"));
    return columnas;
}

// The totals are returned as pointers to members, which lets argumentos() switch them on in one
// loop. Familias with Actividades gives 351 plus the activity and family group totals.
ImpresionAmplia ImpresionDe(TipoListadoAmplia tipo, SubopcionFamilias subopcion)
{
    using A = ArgumentosSeleccion;
    switch (tipo) {
    case TipoListadoAmplia::Articulos: return {350, {}};
    case TipoListadoAmplia::Familias:
        if (subopcion == SubopcionFamilias::GrupoFamilia)
            return {351, {&A::TotalizarPorGrupoFamilia}};
        if (subopcion == SubopcionFamilias::Actividades)
            return {351, {&A::TotalizarPorActividad, &A::TotalizarPorGrupoFamilia}};
        // No total is named for plain families because argumentos() sets the family total for
        // every listing type.
        return {351, {}};
    case TipoListadoAmplia::Proveedores: return {354, {&A::TotalizarPorProveedores}};
    case TipoListadoAmplia::Fabricantes: return {354, {&A::TotalizarPorFabricantes}};
    case TipoListadoAmplia::Marcas: return {354, {&A::TotalizarPorMarcas}};
    case TipoListadoAmplia::Gamas: return {354, {&A::TotalizarPorGamas}};
    }
    return {350, {}};
}
