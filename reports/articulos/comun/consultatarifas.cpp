/*
 * Builds the SQL text of the price-list listing and holds the tables that tie each grouping to its
 * sort columns, paging column and print type. PrepararSeleccion cuts the base statement after its
 * WHERE line and appends the user's conditions, then the order clause, which comes ready made in
 * the selection in the form PrepararOrdenacion returns. Nothing here runs a query or keeps
 * changing state between calls.
 */
#include "reports/articulos/comun/consultatarifas.h"

namespace {

// The grouping's columns in front of the article's code or name, in ORDER BY and in the printed
// description.
struct Orden
{
    // Empty or ending in ", ", because PrepararOrdenacion puts the article's own column straight
    // after it.
    const char *columnas;
    const char *descripcion;
};

// Indexed by the numeric value of AgrupacionTarifas, so the rows must keep the enum's order: Gamas
// is 4 and finds "GAMAS.CODIGO, ". A new grouping needs its row here and a higher limit in
// ordenDe.
const Orden kOrdenes[] = {
    {"", ""},
    {"FAMILIASARTICULOS.CODIGO, ", "Cód. Familia y "},
    {"GRUPOSFAMILIAS.CODIGO, FAMILIASARTICULOS.CODIGO, ", "Cód. Grupo Familia, Cód. Familia y "},
    {"ACTIVIDADESARTICULOS.CODIGO, GRUPOSFAMILIAS.CODIGO, FAMILIASARTICULOS.CODIGO, ",
     "Cód. Actividad, Cód. Grupo Familia, Cód. Familia y "},
    {"GAMAS.CODIGO, ", "Cód. Gama y "},
    {"PROVEEDORES.CODIGO, ", "Cód. Proveedor y "},
    {"FABRICANTES.CODIGO, ", "Cód. Fabricante y "},
    {"MARCAS.CODIGO, ", "Cód. Marca y "},
};

const Orden &ordenDe(AgrupacionTarifas a)
{
    // Values outside the enum are clamped to the table: -1 reads the plain article row and 9 reads
    // index 7, the row of Marcas.
    return kOrdenes[qBound(0, static_cast<int>(a), 7)];
}

} // namespace

QStringList TextoConsultaTarifa()
{
    // WHERE has to stay in the last item, since the conditions are appended after it. The inner
    // join drops articles whose IVA has no row in TABLAIVA. The outer joins keep an article
    // without family or brand, with null columns, but the test on TARIFAS.CODIGO still removes
    // articles that are not in the tariff.
    return {
        QStringLiteral("SELECT ACTIVIDADESARTICULOS.CODIGO AS CODIGOACTIVIDAD, ACTIVIDADESARTICULOS.NOMBRE AS NOMBREACTIVIDAD,"),
        QStringLiteral("FAMILIASARTICULOS.CODIGO AS CODIGOFAMILIA, FAMILIASARTICULOS.NOMBRE AS NOMBREFAMILIA,"),
        QStringLiteral("GRUPOSFAMILIAS.CODIGO AS CODIGOGRUPOFAMILIA, GRUPOSFAMILIAS.NOMBRE AS NOMBREGRUPOFAMILIA,"),
        QStringLiteral("ARTICULOS.CODIGO AS CODIGOARTICULO, ARTICULOS.NOMBRE AS NOMBREARTICULO,"),
        QStringLiteral("ARTICULOS.PROVEEDORHABITUAL, ARTICULOS.IVA, ARTICULOS.FAMILIA, ARTICULOS.GAMA,"),
        QStringLiteral("ARTICULOS.FABRICANTE, ARTICULOS.MARCA, ARTICULOS.IDARTICULOS,"),
        QStringLiteral("GAMAS.CODIGO AS CODIGOGAMA, GAMAS.NOMBRE AS NOMBREGAMA,"),
        QStringLiteral("MARCAS.CODIGO AS CODIGOMARCA, MARCAS.NOMBRE AS NOMBREMARCA,"),
        QStringLiteral("FABRICANTES.CODIGO AS CODIGOFABRICANTE, FABRICANTES.NOMBRE AS NOMBREFABRICANTE,"),
        QStringLiteral("PROVEEDORES.CODIGO AS CODIGOPROVEEDOR, PROVEEDORES.NOMBRE AS NOMBREPROVEEDOR,"),
        QStringLiteral("TARIFAS.CODIGO AS CODIGOTARIFA, TARIFAS.NOMBRE AS NOMBRETARIFA, TARIFAS.FIJA AS TARIFAFIJA,"),
        QStringLiteral("TARIFASARTICULOS.IDTARIFASARTICULOS, TARIFASARTICULOS.LISTARTARIFA,"),
        QStringLiteral("TABLAIVA.CODIGO AS CODIGOIVA, TABLAIVA.PORCENTAJEIVA, TABLAIVA.PORCENTAJERECARGO,"),
        QStringLiteral("INTERVALOSTARIFASARTICULOS.TARIFAARTICULO, INTERVALOSTARIFASARTICULOS.DESDE,"),
        QStringLiteral("INTERVALOSTARIFASARTICULOS.HASTA, INTERVALOSTARIFASARTICULOS.IMPORTEVENTA,"),
        QStringLiteral("INTERVALOSTARIFASARTICULOS.PORCENTAJEBENEFICIO, INTERVALOSTARIFASARTICULOS.IMPORTEBENEFICIO,"),
        QStringLiteral("INTERVALOSTARIFASARTICULOS.IMPORTECOMISION, INTERVALOSTARIFASARTICULOS.PORCENTAJECOMISION,"),
        QStringLiteral("INTERVALOSTARIFASARTICULOS.FECHAINICIOOFERTA, INTERVALOSTARIFASARTICULOS.FECHAFINOFERTA,"),
        QStringLiteral("INTERVALOSTARIFASARTICULOS.IMPORTEOFERTA, INTERVALOSTARIFASARTICULOS.IMPORTEVENTACONIVA,"),
        QStringLiteral("INTERVALOSTARIFASARTICULOS.IMPORTEOFERTACONIVA"),
        QStringLiteral("FROM ARTICULOS"),
        QStringLiteral("INNER JOIN TABLAIVA ON ARTICULOS.IVA = TABLAIVA.IDTABLAIVA"),
        QStringLiteral("LEFT OUTER JOIN FAMILIASARTICULOS ON ARTICULOS.FAMILIA = FAMILIASARTICULOS.IDFAMILIASARTICULOS"),
        QStringLiteral("LEFT OUTER JOIN GRUPOSFAMILIAS ON FAMILIASARTICULOS.GRUPOFAMILIA = GRUPOSFAMILIAS.IDGRUPOSFAMILIAS"),
        QStringLiteral("LEFT OUTER JOIN ACTIVIDADESARTICULOS ON FAMILIASARTICULOS.ACTIVIDAD = "
                       "ACTIVIDADESARTICULOS.IDACTIVIDADESARTICULOS"),
        QStringLiteral("LEFT OUTER JOIN GAMAS ON ARTICULOS.GAMA = GAMAS.IDGAMAS"),
        QStringLiteral("LEFT OUTER JOIN MARCAS ON ARTICULOS.MARCA = MARCAS.IDMARCAS"),
        QStringLiteral("LEFT OUTER JOIN FABRICANTES ON ARTICULOS.FABRICANTE = FABRICANTES.IDFABRICANTES"),
        QStringLiteral("LEFT OUTER JOIN PROVEEDORES ON ARTICULOS.PROVEEDORHABITUAL = PROVEEDORES.IDPROVEEDORES"),
        QStringLiteral("LEFT OUTER JOIN TARIFASARTICULOS ON ARTICULOS.IDARTICULOS = TARIFASARTICULOS.ARTICULO"),
        QStringLiteral("LEFT OUTER JOIN TARIFAS ON TARIFASARTICULOS.TARIFA = TARIFAS.IDTARIFAS"),
        QStringLiteral("LEFT OUTER JOIN INTERVALOSTARIFASARTICULOS ON TARIFASARTICULOS.IDTARIFASARTICULOS = "
                       "INTERVALOSTARIFASARTICULOS.TARIFAARTICULO"),
        QStringLiteral("WHERE ARTICULOS.GRUPOEMPRESAS = :ParGrupoEmpresas AND TARIFAS.CODIGO = :ParCodigoTarifa"),
    };
}

std::optional<ConsultaLineas> PrepararSeleccion(const QStringList &texto, const SeleccionTarifas &s)
{
    ConsultaLineas c(texto);
    // The conditions added below start with AND and need a WHERE to continue, so without one there
    // is no statement to return.
    if (!c.conservarHastaWhere())
        return std::nullopt;
    // An article with intervals from 1 and from 10 gives two rows, and only the first passes. One
    // with no interval has a null DESDE, so it drops out as well.
    if (s.SinIntervalos)
        c.agregar(QStringLiteral("AND (INTERVALOSTARIFASARTICULOS.DESDE = 1)"));
    if (s.Scan && !s.ScanNombreArticulo.isEmpty()) {
        // The text as typed, in upper case and in lower case; a % typed stays a wildcard.
        c.agregar(QStringLiteral("AND (ARTICULOS.NOMBRE LIKE :ParScan OR ARTICULOS.NOMBRE LIKE :ParScanMayusculas"
                                 " OR ARTICULOS.NOMBRE LIKE :ParScanMinusculas)"));
        // Typing "Mesa" binds %Mesa%, %MESA% and %mesa%. An empty text is kept out above, as its
        // pattern %% would filter nothing useful.
        const QString patron = QLatin1Char('%') + s.ScanNombreArticulo + QLatin1Char('%');
        c.asignar(QStringLiteral("ParScan"), patron);
        c.asignar(QStringLiteral("ParScanMayusculas"), patron.toUpper());
        c.asignar(QStringLiteral("ParScanMinusculas"), patron.toLower());
    }
    c.rangos({Entidad::Familias, Entidad::GruposFamilias}, s);
    if (s.Descatalogados != DescatalogadosTarifas::Todos)
        c.agregar(s.Descatalogados == DescatalogadosTarifas::Descatalogados
                      ? QStringLiteral("AND (ARTICULOS.DESCATALOGADO = 1)")
                      : QStringLiteral("AND (ARTICULOS.DESCATALOGADO = 0)"));
    c.rangos({Entidad::Articulos, Entidad::Actividades, Entidad::Proveedores, Entidad::Gamas, Entidad::Fabricantes,
              Entidad::Marcas},
             s);
    if (s.SoloListarTarifa)
        c.agregar(QStringLiteral("AND (TARIFASARTICULOS.LISTARTARIFA = 1)"));
    // PaginadoDe gives nothing for "Ninguno" or an empty GroupBy, and then no group condition is
    // added. Otherwise the current group narrows the rows on top of the ranges. A null code is
    // swapped for an empty, non-null string before it is passed on.
    if (const auto p = PaginadoDe(s.GroupBy))
        c.condicion(p->columna, QStringLiteral("="), QStringLiteral("ParCodigoGrupo"), s.CodigoGrupo.isNull()
                                                                                         ? QStringLiteral("")
                                                                                         : s.CodigoGrupo);
    // Has to be the last line appended, since SQL accepts no condition after ORDER BY. It is added
    // as it stands, so it must hold the whole clause, keyword included.
    if (!s.OrderBy.isEmpty())
        c.agregar(s.OrderBy);
    return c;
}

QString PrepararOrdenacion(AgrupacionTarifas agrupacion, bool porNombre)
{
    // Familias by name gives "ORDER BY FAMILIASARTICULOS.CODIGO, Articulos.Nombre"; Articulo by
    // code gives just "ORDER BY Articulos.Codigo".
    return QStringLiteral("ORDER BY ") + QLatin1String(ordenDe(agrupacion).columnas)
           + (porNombre ? QStringLiteral("Articulos.Nombre") : QStringLiteral("Articulos.Codigo"));
}

QString DescripcionOrden(AgrupacionTarifas agrupacion, bool porNombre)
{
    // Gamas by code reads "Cód. Gama y Cód. Artículo". The table text holds accents, hence
    // fromUtf8 here, while the column names are plain ASCII.
    return QString::fromUtf8(ordenDe(agrupacion).descripcion)
           + (porNombre ? QStringLiteral("Nombre ") : QStringLiteral("Cód. ")) + QStringLiteral("Artículo");
}

std::optional<PaginadoTarifas> PaginadoDe(const QString &grupo)
{
    static const QList<QPair<QString, PaginadoTarifas>> tabla = {
        {QStringLiteral("Familias"), {Entidad::Familias, QStringLiteral("Familia"), QStringLiteral("FAMILIASARTICULOS.CODIGO")}},
        {QStringLiteral("Grupos de Familias"),
         {Entidad::GruposFamilias, QStringLiteral("Grupo Familia"), QStringLiteral("GRUPOSFAMILIAS.CODIGO")}},
        {QStringLiteral("Actividades"),
         {Entidad::Actividades, QStringLiteral("Actividad Artículo"), QStringLiteral("ACTIVIDADESARTICULOS.CODIGO")}},
        {QStringLiteral("Gamas"), {Entidad::Gamas, QStringLiteral("Gama"), QStringLiteral("GAMAS.CODIGO")}},
        {QStringLiteral("Proveedores"), {Entidad::Proveedores, QStringLiteral("Proveedor"), QStringLiteral("PROVEEDORES.CODIGO")}},
        {QStringLiteral("Fabricantes"), {Entidad::Fabricantes, QStringLiteral("Fabricante"), QStringLiteral("FABRICANTES.CODIGO")}},
        {QStringLiteral("Marcas"), {Entidad::Marcas, QStringLiteral("Marca"), QStringLiteral("MARCAS.CODIGO")}},
    };
    // Only the argument is trimmed and the comparison is case-sensitive, so the names above must
    // be spelled exactly as in PaginadoArticulos::Grupos(). "Ninguno" has no row and ends as no
    // paging.
    for (const auto &[nombre, p] : tabla)
        if (grupo.trimmed() == nombre)
            return p;
    return std::nullopt;
}

ImpresionTarifas ImpresionDe(AgrupacionTarifas agrupacion)
{
    // Families, family groups and activities share type 8901 and differ only in the flag. The
    // second value is a pointer to a member of ArgumentosSeleccion, null for Articulo and
    // Familias, so it must be tested before a field is set through it.
    switch (agrupacion) {
    case AgrupacionTarifas::Articulo: return {8900, nullptr};
    case AgrupacionTarifas::Familias: return {8901, nullptr};
    case AgrupacionTarifas::GruposFamilias: return {8901, &ArgumentosSeleccion::TotalizarPorGrupoFamilia};
    case AgrupacionTarifas::Actividades: return {8901, &ArgumentosSeleccion::TotalizarPorActividad};
    case AgrupacionTarifas::Gamas: return {8902, &ArgumentosSeleccion::TotalizarPorGamas};
    case AgrupacionTarifas::Proveedores: return {8902, &ArgumentosSeleccion::TotalizarPorProveedores};
    case AgrupacionTarifas::Fabricantes: return {8902, &ArgumentosSeleccion::TotalizarPorFabricantes};
    case AgrupacionTarifas::Marcas: return {8902, &ArgumentosSeleccion::TotalizarPorMarcas};
    }
    return {8900, nullptr};
}
