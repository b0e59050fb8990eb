/*
 * Builds the SQL text of the truck sales report and the orders it can take. ConsultaVentasCamiones
 * starts from one fixed SELECT with its joins and company condition, adds a condition for each
 * criterion in use, then the page's group, and closes with the ORDER BY text held in the
 * selection. That text comes either from OrdenCamiones, which turns a listing type and the
 * code-or-name choice into a ready clause, or from the manual ordering over the columns of
 * ColumnasOrdenCamiones. Nothing here runs a query: the caller applies the returned object to a
 * dataset.
 */
#include "reports/ventas/ventascamiones/consultacamiones.h"

#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/paginaciongrupos.h"

namespace {

// The array ends with the WHERE clause, so further conditions can be appended straight after it.
// Both INNER JOINs decide which rows exist: a line with two line agents comes out twice, and one
// without a line agent does not come out. The *_ALB amounts and IMPORTE_ALBARAN belong to the note
// and repeat on each of its rows, so adding them up row by row counts a note of three lines three
// times.
const char *const kSelect[] = {
    "SELECT SERIESDOCUMENTOS.CODIGO AS SERIE_ALBARAN, ALBARANESVENTA.NUMERO AS NUMERO_ALBARAN,",
    "  F_STRIPTIME(ALBARANESVENTA.FECHAALBARAN) AS FECHAALBARAN, ALBARANESVENTA.NOMBRECLIENTE,",
    "  ALBARANESVENTA.IDALBARANESVENTA, ALBARANESVENTA.REFERENCIAALBARAN,",
    "  ALBARANESVENTA.IMPORTEBRUTO AS IMPORTE_BRUTO_ALB, ALBARANESVENTA.BASEIMPONIBLE AS BASE_IMPONIBLE_ALB,",
    "  ALBARANESVENTA.IMPORTEIVA AS IMPORTE_IVA_ALB, ALBARANESVENTA.IMPORTEALBARAN AS IMPORTE_ALBARAN,",
    "  ALBARANESVENTA.FACTURAVENTA, ALBARANESVENTA.FORMAPAGO,",
    "  ALBARANESVENTA_AUX.CONDUCTOR AS IDCONDUCTOR, ALBARANESVENTA_AUX.VEHICULO_TRACTORA AS IDVEHICULO_TRACTORA,",
    "  LINEASALBARANVENTA.NUMEROLINEA AS LINEA_ALBARAN, LINEASALBARANVENTA.NOMBREARTICULO,",
    "  LINEASALBARANVENTA.CANTIDADSTOCK1, LINEASALBARANVENTA.CANTIDADSTOCK2, LINEASALBARANVENTA.PRECIO,",
    "  LINEASALBARANVENTA.PORCENTAJEIVA, LINEASALBARANVENTA.PORCENTAJERECARGO, LINEASALBARANVENTA.DESCUENTO1,",
    "  LINEASALBARANVENTA.DESCUENTO2, LINEASALBARANVENTA.DESCUENTO3, LINEASALBARANVENTA.PORCENTAJEDESCUENTOS,",
    "  LINEASALBARANVENTA.IMPORTEDESCUENTOS, LINEASALBARANVENTA.IMPORTEIVA, LINEASALBARANVENTA.IMPORTERECARGO,",
    "  LINEASALBARANVENTA.IMPORTEBRUTO, LINEASALBARANVENTA.BASEIMPONIBLE, LINEASALBARANVENTA.IMPORTELINEA,",
    "  LINEASALBARANVENTA.BASECOMISION, LINEASALBARANVENTA.IMPORTECOMISIONES, LINEASALBARANVENTA.ESTADO,",
    "  LINEASALBARANVENTA.PRECIOMEDIOCOSTE, LINEASALBARANVENTA.LOTESASOCIADOS, LINEASALBARANVENTA.NUMEROSDESERIE,",
    "  LINEASALBARANVENTA.PORCENTAJEMINMARGEN, LINEASALBARANVENTA.IDLINEASALBARANVENTA,",
    "  ARTICULOS.CODIGO AS CODIGOARTICULO, ARTICULOS.DOBLESTOCK, CLIENTES.CODIGO AS CODIGO_CLIENTE,",
    "  DIRECCIONESENVIO.NOMBRE AS NOMBRE_DIRECCIONENVIO, DIRECCIONESENVIO.DIRECCION AS DIRECCION_DIRECCIONENVIO,",
    "  DIRECCIONESENVIO.LOCALIDAD AS LOCALIDAD_DIRECCIONENVIO,",
    "  CONDUCTORES.CODIGO AS CODIGOCONDUCTOR, CONDUCTORES.NOMBRE AS NOMBRECONDUCTOR, CONDUCTORES.IDCONDUCTORES,",
    "  VEHICULOS.MATRICULA AS MATRICULA_VEH, VEHICULOS.MARCA AS MARCA_VEH, VEHICULOS.MODELO AS MODELO_VEH,",
    "  ALMACENES.CODIGO AS CODIGOALMACEN, ALMACENES.NOMBRE AS NOMBREALMACEN, ALMACENES.LOCALIDAD AS LOCALIDADALMACEN,",
    "  ALMACENES.PROVINCIA AS PROVINCIAALMACEN, AGENCIASTRANSPORTE.IDAGENCIASTRANSPORTE,",
    "  AGENCIASTRANSPORTE.CODIGO AS CODIGOAGENCIA, AGENCIASTRANSPORTE.NOMBRE AS NOMBREAGENCIA",
    "FROM LINEASALBARANVENTA",
    "LEFT OUTER JOIN ALBARANESVENTA ON (LINEASALBARANVENTA.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA)",
    // Only notes with a transport record; one row per line agent.
    "INNER JOIN ALBARANESVENTA_AUX ON (ALBARANESVENTA_AUX.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA)",
    "INNER JOIN AGENTESLINEASALBARANVENTA ON (AGENTESLINEASALBARANVENTA.LINEAALBARANVENTA = "
    "LINEASALBARANVENTA.IDLINEASALBARANVENTA)",
    "LEFT OUTER JOIN AGENTESALBARANESVENTA ON (AGENTESALBARANESVENTA.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA"
    " AND AGENTESALBARANESVENTA.AGENTEPRINCIPAL = 1)",
    "LEFT OUTER JOIN AGENTESVENTA ON (AGENTESVENTA.IDAGENTESVENTA = AGENTESALBARANESVENTA.AGENTEVENTA)",
    "LEFT OUTER JOIN FORMASPAGO ON (FORMASPAGO.IDFORMASPAGO = ALBARANESVENTA.FORMAPAGO)",
    "LEFT OUTER JOIN SERIESDOCUMENTOS ON (SERIESDOCUMENTOS.IDSERIESDOCUMENTOS = ALBARANESVENTA.SERIEDOCUMENTO)",
    // The article through its characteristics row: without one, no article code.
    "LEFT OUTER JOIN CARACTERISTICASARTICULO ON (CARACTERISTICASARTICULO.ARTICULO = LINEASALBARANVENTA.ARTICULO)",
    "LEFT OUTER JOIN ARTICULOS ON (ARTICULOS.IDARTICULOS = CARACTERISTICASARTICULO.ARTICULO)",
    "LEFT OUTER JOIN CLIENTES ON (CLIENTES.IDCLIENTES = ALBARANESVENTA.CLIENTE)",
    "LEFT OUTER JOIN DIRECCIONESENVIO ON (DIRECCIONESENVIO.IDDIRECCIONESENVIO = ALBARANESVENTA.DIRECCIONENVIO)",
    "LEFT OUTER JOIN CONDUCTORES ON (CONDUCTORES.IDCONDUCTORES = ALBARANESVENTA_AUX.CONDUCTOR)",
    "LEFT OUTER JOIN VEHICULOS ON (VEHICULOS.IDVEHICULOS = ALBARANESVENTA_AUX.VEHICULO_TRACTORA)",
    "LEFT OUTER JOIN ALMACENES ON (ALMACENES.IDALMACENES = ALBARANESVENTA.ALMACEN)",
    "LEFT OUTER JOIN AGENCIASTRANSPORTE ON (AGENCIASTRANSPORTE.IDAGENCIASTRANSPORTE = "
    "ALBARANESVENTA_AUX.AGENCIATRANSPORTE)",
    // The family range and the invoice's orders: at most one row each, no line gained or lost.
    "LEFT OUTER JOIN FAMILIASARTICULOS ON (FAMILIASARTICULOS.IDFAMILIASARTICULOS = ARTICULOS.FAMILIA)",
    "LEFT OUTER JOIN FACTURASVENTA ON (FACTURASVENTA.IDFACTURASVENTA = ALBARANESVENTA.FACTURAVENTA)",
    "LEFT OUTER JOIN SERIESFACTURAS ON (SERIESFACTURAS.IDSERIESFACTURAS = FACTURASVENTA.SERIEFACTURA)",
    "WHERE (ALBARANESVENTA.EMPRESA = :ParEmpresa)",
};

// A range applied while its box is unticked, each end only when it is not empty.
void rangoSiAplicado(ConsultaLineas &c, bool todos, Entidad entidad, const SeleccionCamiones &s)
{
    if (!todos)
        c.rango(entidad, s);
}

// Narrows the rows to the page being shown. A null group code is replaced by an empty, non-null
// string because Qt tells the two apart, and a null one may reach SQL as NULL, with which an
// equality is not true for any row.
void condicionPagina(ConsultaLineas &c, const SeleccionCamiones &s)
{
    // The accented name needs QStringLiteral. QLatin1String would read the two UTF-8 bytes of "í"
    // as two characters and the comparison would fail, sending vehicle pages to the last branch.
    if (s.GroupBy == QStringLiteral("Vehículos")) {
        c.condicion(QStringLiteral("VEHICULOS.MATRICULA"), QStringLiteral("="), QStringLiteral("ParGrupo"),
                    s.CodigoGrupo.isNull() ? QStringLiteral("") : s.CodigoGrupo);
    } else if (s.GroupBy == QLatin1String("Conductores")) {
        // Plain ASCII names can be compared as Latin-1. GroupBy is expected without the two
        // leading spaces that the form's list of groupings shows.
        c.condicion(QStringLiteral("CONDUCTORES.CODIGO"), QStringLiteral("="), QStringLiteral("ParGrupo"),
                    s.CodigoGrupo.isNull() ? QStringLiteral("") : s.CodigoGrupo);
    } else if (s.GroupBy == QLatin1String("Albaranes")) {
        // The list's own note, not every note of that number in any series.
        c.condicion(QStringLiteral("ALBARANESVENTA.IDALBARANESVENTA"), QStringLiteral("="), QStringLiteral("ParGrupo"),
                    s.IdGrupo);
    } else {
        // Customers, series, dates, articles and the case of no grouping share the rules common to
        // the sales reports.
        CondicionGrupoVentas(c, s);
    }
}

} // namespace

// The order of assembly matters: SELECT and WHERE first, the conditions next in whatever order,
// ORDER BY at the end. A condition may name just the tables that kSelect joins, which is why
// tables such as FAMILIASARTICULOS are joined although no column of theirs is selected.
ConsultaLineas ConsultaVentasCamiones(const SeleccionCamiones &s)
{
    ConsultaLineas c;
    for (const char *linea : kSelect)
        c.agregar(QString::fromUtf8(linea));
    // One exact registration, not a range: with the box unticked and "1234ABC" in the field, the
    // text gains VEHICULOS.MATRICULA = :ParVehiculo. The vehicle comes through an outer join, so
    // this also drops the notes that have no tractor vehicle.
    if (!s.VehiculosTodos && !s.VehiculoDesde.isEmpty())
        c.condicion(QStringLiteral("VEHICULOS.MATRICULA"), QStringLiteral("="), QStringLiteral("ParVehiculo"),
                    s.VehiculoDesde);
    if (!s.ConductoresTodos && !s.ConductorDesde.isEmpty())
        c.condicion(QStringLiteral("CONDUCTORES.CODIGO"), QStringLiteral("="), QStringLiteral("ParConductor"),
                    s.ConductorDesde);
    // ArgumentosListado in the form zeroes the printed numbers under this same test. Change both
    // together, or the printout would state a number range that the rows do not follow.
    if (!s.SeriesTodas) {
        c.rango(Entidad::Series, s);
        rangoSiAplicado(c, s.AlbaranesTodos, Entidad::Albaranes, s);
    }
    rangoSiAplicado(c, s.ClientesTodos, Entidad::Clientes, s);
    rangoSiAplicado(c, s.ArticulosTodos, Entidad::Articulos, s);
    rangoSiAplicado(c, s.FamiliasTodas, Entidad::Familias, s);
    rangoSiAplicado(c, s.AgenciasTodos, Entidad::AgenciasTransporte, s);
    c.rangoFechasSalvoTodas(s.FechasTodas, QStringLiteral("ALBARANESVENTA.FECHAALBARAN"), QStringLiteral("ParFecha"),
                            s.FechasDesde, s.FechasHasta);
    // The page is added to the criteria above and does not replace them, so it can narrow the
    // report but not widen it.
    condicionPagina(c, s);
    // OrderBy brings its own "ORDER BY " words. When it is empty no clause is added and the server
    // decides the order of the rows.
    if (!s.OrderBy.isEmpty())
        c.agregar(s.OrderBy);
    return c;
}

// The position of each caption is its meaning: OrdenCamiones and the form's EscribirTransporte
// test the indexes 0, 1 and 2. Moving or inserting an entry means changing both.
const QStringList &TiposListadoCamiones()
{
    static const QStringList tipos = {QStringLiteral("  Por Vehículo"), QStringLiteral("  Por Conductor"),
                                      QStringLiteral("  Por Agencia Transporte")};
    return tipos;
}

// For example, type 1 with porNombre false gives ORDER BY CONDUCTORES.CODIGO, VEHICULOS.MATRICULA,
// SERIESDOCUMENTOS.CODIGO, ALBARANESVENTA.NUMERO, labelled "Cód. Conductor, Matrícula, Serie,
// Número".
OpcionOrden OrdenCamiones(int tipoListado, bool porNombre)
{
    // Common tail of the three orders. It keeps the lines of one note next to each other inside
    // each vehicle.
    const QString cola = QStringLiteral("VEHICULOS.MATRICULA, SERIESDOCUMENTOS.CODIGO, ALBARANESVENTA.NUMERO");
    OpcionOrden o;
    switch (tipoListado) {
    case 1:
        o.TipoListado = QStringLiteral("Por Conductor");
        o.OrdenadoPor = porNombre ? QStringLiteral("Nombre Conductor, Matrícula, Serie, Número")
                                  : QStringLiteral("Cód. Conductor, Matrícula, Serie, Número");
        o.Captions = {porNombre ? QStringLiteral("Nombre Conductor") : QStringLiteral("Cód. Conductor"),
                      QStringLiteral("Serie"), QStringLiteral("Número")};
        o.OrderBy = QStringLiteral("ORDER BY ") +
                    (porNombre ? QStringLiteral("CONDUCTORES.NOMBRE, ") : QStringLiteral("CONDUCTORES.CODIGO, ")) + cola;
        break;
    // The code-or-name choice switches the agency and the driver together: with names the order
    // starts AGENCIASTRANSPORTE.NOMBRE, CONDUCTORES.NOMBRE, and the tail follows.
    case 2:
        o.TipoListado = QStringLiteral("Por Agencia Transporte");
        o.OrdenadoPor = porNombre ? QStringLiteral("Nombre Agencia, Nombre Conductor, Matrícula, Serie, Número")
                                  : QStringLiteral("Cód. Agencia, Cód. Conductor, Matrícula, Serie, Número");
        o.Captions = {porNombre ? QStringLiteral("Nombre Agencia") : QStringLiteral("Cód. Agencia"),
                      QStringLiteral("Serie"), QStringLiteral("Número")};
        o.OrderBy = QStringLiteral("ORDER BY ") +
                    (porNombre ? QStringLiteral("AGENCIASTRANSPORTE.NOMBRE, CONDUCTORES.NOMBRE, ")
                               : QStringLiteral("AGENCIASTRANSPORTE.CODIGO, CONDUCTORES.CODIGO, ")) +
                    cola;
        break;
    // Takes type 0 and any value other than 1 or 2. The tail alone is the order here, so porNombre
    // has no effect.
    default:
        o.TipoListado = QStringLiteral("Por Vehículos, Serie y Número");
        o.OrdenadoPor = QStringLiteral("Matrículas, Serie y Número");
        o.Captions = {QStringLiteral("Matrícula")};
        o.OrderBy = QStringLiteral("ORDER BY ") + cola;
        break;
    }
    return o;
}

// The declared lines are read on the first call and kept for the rest of the process, so the
// returned reference stays valid.
const ColumnasOrdenacion &ColumnasOrdenCamiones()
{
    static const ColumnasOrdenacion columnas = [] {
        ColumnasOrdenacion c;
        // Each line holds the caption, a tab and the column to order by. A line without a tab
        // would give an empty column, and whatever follows a second tab is ignored.
        for (const QString &linea : ColumnasDeclaradas(QStringLiteral("ventascamiones"), QStringLiteral("OrdenManual")))
            c.append({linea.section(QLatin1Char('\t'), 0, 0), linea.section(QLatin1Char('\t'), 1, 1)});
        return c;
    }();
    return columnas;
}
