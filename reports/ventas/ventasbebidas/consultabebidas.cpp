/*
 * Turns the report's selection into SQL: the statements over delivery-note lines are written from
 * scratch, while those over delivery notes reuse the texts the queries already hold. Both kinds go
 * through one shared set of conditions, so rows, sums and note ids answer to the same selection.
 * The rest supplies the ORDER BY texts, either one fixed order per entry or one composed from
 * captions the user picked. Nothing is executed here; the form applies the results to its
 * datasets.
 */
#include "reports/ventas/ventasbebidas/consultabebidas.h"

#include "reports/comun/albaranesventa.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/paginaciongrupos.h"
#include "reports/comun/unionesventas.h"
#include "reports/comun/ventasgenerales.h"

namespace {

// Conditions 1 to 10 in their order, after the company condition.
void condiciones(ConsultaLineas &c, const SeleccionBebidas &s)
{
    // The conditions written here start with AND, so the caller must already have added the WHERE
    // line with the company condition.
    albaranesventa::CondicionDocumentosSesion(c, s);
    switch (s.facturacion) {
    case Facturacion::Todos:
        break;
    case Facturacion::SinFacturar:
        c.agregar(QStringLiteral("AND (ALBARANESVENTA.FACTURAVENTA IS NULL)"));
        break;
    case Facturacion::Facturados:
        // In the line statements FACTURASVENTA is outer-joined, so for a note without a joined
        // invoice this comparison is null and the row drops out.
        c.agregar(QStringLiteral("AND (FACTURASVENTA.EMPRESA = ALBARANESVENTA.EMPRESA)"));
        c.agregar(QStringLiteral("AND (ALBARANESVENTA.FACTURAVENTA IS NOT NULL)"));
        break;
    }
    c.rangos({Entidad::Series, Entidad::Albaranes, Entidad::Clientes}, s);
    albaranesventa::CondicionesAgenteRutasZonas(c, s);
    c.rango(Entidad::TiposClientes, s);
    c.rangoFechasSalvoTodas(s.FechasTodas, QStringLiteral("ALBARANESVENTA.FECHAALBARAN"), QStringLiteral("ParFecha"),
                            s.FechasDesde, s.FechasHasta);
}

// The masters of the line statements after the note and its agents; the first four inner.
const char *const kMaestros[] = {"ARTICULOS", "CLIENTES", "SERIESDOCUMENTOS", "FORMASPAGO", "RUTAS", "ASUNTOS",
                                 "AGENTESVENTA", "FAMILIASARTICULOS", "ALMACENES", "FACTURASVENTA", "SERIESFACTURAS",
                                 "PROVEEDORES", "FABRICANTES", "MARCAS", "GAMAS", "GRUPOSCLIENTES", "GRUPOSFAMILIAS",
                                 "ACTIVIDADESARTICULOS", "TIPOSCLIENTES", "ZONAS"};

// FROM the lines, their joins (the company's own only for the rows) and the company condition.
void desdeLineas(ConsultaLineas &c, bool todosLosAgentes, bool empresas)
{
    c.agregar(QStringLiteral("FROM LINEASALBARANVENTA"));
    c.agregar(UnionesAgentesVentas(todosLosAgentes));
    // The position in kMaestros decides the join: indexes 0 to 3 (ARTICULOS to FORMASPAGO) are
    // inner, RUTAS at 4 and those after it are outer. Reordering the array would change which
    // lines survive.
    int i = 0;
    for (const char *t : kMaestros)
        c.agregar(UnionVentas(i++ < 4 ? QStringLiteral("INNER JOIN ") : QStringLiteral("LEFT OUTER JOIN "), t));
    if (empresas)
        c.agregar(UnionVentas(QStringLiteral("INNER JOIN "), "EMPRESAS"));
    c.agregar(QStringLiteral("WHERE (ALBARANESVENTA.EMPRESA = :ParEmpresa)"));
}

} // namespace

// Rows and sums are built with the same agent joins, conditions and paging group, so the footer
// matches the grid; only the rows carry an order.
ConsultasLineasBebidas ConsultasLineasVentasBebidas(const SeleccionBebidas &s)
{
    ConsultasLineasBebidas r;
    // Every agent of the note only while one agent is chosen; condition 6 then keeps its rows.
    const bool todos = !s.AgentesTodos && !s.AgenteDesde.isEmpty();

    ConsultaLineas &f = r.filas;
    f.agregar(QStringLiteral("SELECT"));
    LineasSelect(f, ElementosSelectVentasGenerales());
    desdeLineas(f, todos, true);
    condiciones(f, s);
    CondicionGrupoVentas(f, s);
    f.agregar(s.OrderBy);

    ConsultaLineas &t = r.totales;
    t.agregar(QStringLiteral("SELECT"));
    LineasSelect(t, ElementosTotalesVentasGenerales());
    desdeLineas(t, todos, false);
    condiciones(t, s);
    // The copy must be taken between the shared conditions and the paging group: earlier it would
    // ignore the selection, later it would average only the current group.
    r.precioMedio = t;
    // The parameter gets no value here; it has to be bound before the statement is opened.
    r.precioMedio.agregar(QStringLiteral("AND (Articulos.IdArticulos = :ParIdArticulo)"));
    CondicionGrupoVentas(t, s);
    return r;
}

ConsultasAlbaranesBebidas ConsultasAlbaranesVentasBebidas(const SeleccionBebidas &s, const QStringList &textoFilas,
                                                          const QStringList &textoTotales)
{
    ConsultasAlbaranesBebidas r;
    // The callback ignores its second argument, so whichever statement it is asked to fill
    // receives the same conditions and group.
    albaranesventa::DesdeTextos(
        r, textoFilas, textoTotales,
        [&s](ConsultaLineas &c, bool) {
            condiciones(c, s);
            CondicionGrupoVentas(c, s);
        },
        s.OrderBy);

    ConsultaLineas &h = r.ids;
    h.agregar(QStringLiteral("SELECT"));
    // The FROM starts at the lines, so a note with three lines would come back three times;
    // DISTINCT reduces it to one id.
    h.agregar(QStringLiteral("  DISTINCT (ALBARANESVENTA.IDALBARANESVENTA) AS IDHOJARESUMEN"));
    h.agregar(QStringLiteral("FROM LINEASALBARANVENTA"));
    h.agregar(UnionesAgentesVentas(false));
    // The shared conditions name joined tables such as FACTURASVENTA, so a table used by a new
    // condition must also be listed here.
    h.agregar(UnionesIzquierdaVentas({"ARTICULOS", "CLIENTES", "SERIESDOCUMENTOS", "FORMASPAGO", "RUTAS",
                                      "AGENTESVENTA", "FAMILIASARTICULOS", "ALMACENES", "FACTURASVENTA",
                                      "SERIESFACTURAS", "GRUPOSCLIENTES", "TIPOSCLIENTES", "ZONAS", "ASUNTOS"}));
    h.agregar(QStringLiteral("WHERE (ALBARANESVENTA.EMPRESA = :ParEmpresa)"));
    condiciones(h, s);
    return r;
}

OrdenFijoBebidas OrdenBebidas(int tipoEntrada)
{
    // NUMEROLINEA ends the order so that the lines of one note stay in sequence; the captions
    // shown to the user do not mention it.
    if (tipoEntrada == 1)
        return {QStringLiteral("Por Cliente, Fecha de Albarán, Serie y Número"),
                QStringLiteral("Cliente, Fecha, Serie y Número"),
                {QStringLiteral("Fecha"), QStringLiteral("Serie"), QStringLiteral("Número")},
                QStringLiteral("ORDER BY Clientes.Codigo, AlbaranesVenta.FechaAlbaran, SeriesDocumentos.Codigo, "
                               "AlbaranesVenta.Numero, LINEASALBARANVENTA.NUMEROLINEA")};
    // Reached for every entry value other than 1.
    return {QStringLiteral("Por Zonas, Serie y Número"), QStringLiteral("Cód. Zona, Serie, Número"),
            {QStringLiteral("Cód. Zona"), QStringLiteral("Serie"), QStringLiteral("Número")},
            QStringLiteral("ORDER BY Zonas.Codigo, SeriesDocumentos.Codigo, AlbaranesVenta.Numero")};
}

OrdenManualBebidas OrdenManualVentasBebidas(const QStringList &elegidos, bool descendente,
                                            const QHash<QString, QString> &columnas)
{
    // For example, captions A and B with columns X and Y, ascending, give "ORDER BY X,Y ASC " and
    // the label "A, B".
    OrdenManualBebidas r;
    QStringList cols;
    for (const QString &caption : elegidos) {
        // A caption missing from the table yields an empty string and is skipped, which keeps
        // stray commas out of the ORDER BY.
        const QString columna = columnas.value(caption);
        if (!columna.isEmpty())
            cols << columna;
    }
    r.Etiqueta = elegidos.join(QStringLiteral(", "));
    // Without any column the text stays empty instead of becoming a bare ORDER BY, which would be
    // invalid SQL.
    if (!cols.isEmpty())
        r.OrderBy = QStringLiteral("ORDER BY ") + cols.join(QLatin1Char(',')) +
                    (descendente ? QStringLiteral(" DESC ") : QStringLiteral(" ASC "));
    return r;
}

QHash<QString, QString> ColumnasOrdenBebidas(int tipoEntrada)
{
    const QString carpeta = QStringLiteral("ventasbebidas");
    QHash<QString, QString> h = ParesDeclarados(carpeta, QStringLiteral("OrdenComun"));
    // Inserted after the common pairs, so a caption present in both tables takes the column of the
    // entry's own table.
    h.insert(ParesDeclarados(carpeta, tipoEntrada == 1 ? QStringLiteral("OrdenLineas") : QStringLiteral("OrdenAlbaranes")));
    return h;
}

QStringList CaptionsOrdenBebidas()
{
    QStringList l;
    // Only the text before the first tab is the caption; a line without a tab is taken whole.
    for (const QString &linea : ColumnasDeclaradas(QStringLiteral("ventasbebidas"), QStringLiteral("CaptionsOrden")))
        l << linea.section(QLatin1Char('\t'), 0, 0);
    return l;
}
