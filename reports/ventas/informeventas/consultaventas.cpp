/*
 * Builds the parameterised queries of a run that lists delivery-note headers. The rows and the
 * totals go through albaranesventa::DesdeTextos, which receives a callback that adds the
 * conditions, while the ids query starts from its own text and appends its conditions directly.
 * The invoicing filter is shared by all three and takes the destination, because the test for
 * collected notes is worded differently in each. The remaining conditions are small helpers called
 * in a set order, each appending to the ConsultaLineas it is given.
 */
#include "reports/ventas/informeventas/consultaventas.h"

#include "reports/comun/albaranesventa.h"
#include "reports/comun/unionesventas.h"

namespace {

// Both amounts are made absolute so that a negative note works like a positive one: -100 with -40
// settled gives 100 - 40 = 60 outstanding. The 0.01 in the comparisons absorbs rounding
// remainders.
const QString kCobradoAlbaran = QStringLiteral(
    "(ABS(ALBARANESVENTA.IMPORTEALBARAN) - ABS(ALBARANESVENTA.IMPORTESATISFECHO))");

enum class Destino { Filas, Totales, Ids };

// Rows 1 to 6 of the conditions: invoicing and collection state, then the invoice date and
// series ranges of the extended selection.
void condicionesFacturacion(ConsultaLineas &c, const SeleccionVentas &s, Destino destino)
{
    // Only 'C' and 'P' add a collection test; with any other value, such as the default 'T', the
    // state does not restrict the query.
    const QChar estado = s.TodaslasFacturas;
    auto rangosFactura = [&] { CondicionesFacturaVentas(c, s); };
    switch (s.facturacion) {
    case Facturacion::Todos:
        if (estado == QLatin1Char('C')) {
            // For the rows, a note without an invoice is judged by its own balance and an invoiced
            // one by its invoice. The bracket opened here closes at the end of the third line;
            // without it the OR would let notes past the AND conditions that follow.
            if (destino == Destino::Filas) {
                c.agregar(QStringLiteral("AND ("));
                c.agregar(QStringLiteral(" ((%1 < 0.01) AND (ALBARANESVENTA.FACTURAVENTA IS NULL))").arg(kCobradoAlbaran));
                c.agregar(QStringLiteral("  OR ((FACTURASVENTA.TOTALFACTURA = FACTURASVENTA.IMPORTECOBRADO) AND "
                                         "(ALBARANESVENTA.FACTURAVENTA IS NOT NULL)))"));
            } else if (destino == Destino::Totales) {
                // The sums apply the balance test to the note whether or not it is invoiced, and
                // accept a collected invoice as the alternative.
                c.agregar(QStringLiteral("AND ((%1 < 0.01)").arg(kCobradoAlbaran));
                c.agregar(QStringLiteral("  OR (FACTURASVENTA.TOTALFACTURA = FACTURASVENTA.IMPORTECOBRADO))"));
            } else {
                // The ids compare the signed amounts with <=, so a note of 100 with 120 settled
                // also counts as collected.
                c.agregar(QStringLiteral("AND ((ALBARANESVENTA.IMPORTEALBARAN <= ALBARANESVENTA.IMPORTESATISFECHO)"));
                c.agregar(QStringLiteral("  OR (FACTURASVENTA.TOTALFACTURA <= FACTURASVENTA.IMPORTECOBRADO))"));
            }
        } else if (estado == QLatin1Char('P')) {
            // Pending is decided here by the balance of the note alone, even when it has an
            // invoice. The two texts differ only in their brackets.
            if (destino == Destino::Totales)
                c.agregar(QStringLiteral("AND (%1 > 0.01)").arg(kCobradoAlbaran));
            else
                c.agregar(QStringLiteral("AND %1 > 0.01").arg(kCobradoAlbaran));
        }
        rangosFactura();
        break;
    case Facturacion::SinFacturar:
        // The invoice ranges are not added in this case: without an invoice the FACTURASVENTA
        // columns are null, and a range over them would reject the row.
        c.agregar(QStringLiteral("AND (ALBARANESVENTA.FACTURAVENTA IS NULL)"));
        if (estado == QLatin1Char('C'))
            c.agregar(QStringLiteral("AND (%1 < 0.01)").arg(kCobradoAlbaran));
        else if (estado == QLatin1Char('P'))
            c.agregar(QStringLiteral("AND %1 > 0.01").arg(kCobradoAlbaran));
        break;
    case Facturacion::Facturados:
        // This equality also drops rows whose invoice join found nothing, since a comparison with
        // null is not true.
        c.agregar(QStringLiteral("AND (FACTURASVENTA.EMPRESA = ALBARANESVENTA.EMPRESA)"));
        c.agregar(QStringLiteral("AND NOT (ALBARANESVENTA.FACTURAVENTA IS NULL)"));
        if (estado == QLatin1Char('C'))
            c.agregar(QStringLiteral("AND (FACTURASVENTA.TOTALFACTURA = FACTURASVENTA.IMPORTECOBRADO)"));
        else if (estado == QLatin1Char('P'))
            c.agregar(QStringLiteral("AND (FACTURASVENTA.TOTALFACTURA <> FACTURASVENTA.IMPORTECOBRADO)"));
        rangosFactura();
        break;
    }
}


void rutasAsuntosPagosGrupos(ConsultaLineas &c, const SeleccionVentas &s);

// The conditions from the customers on, the same in the three queries.
void desdeClientes(ConsultaLineas &c, const SeleccionVentas &s)
{
    c.rangos({Entidad::Clientes, Entidad::Almacenes}, s);
    CondicionAgenteVentas(c, s);
    rutasAsuntosPagosGrupos(c, s);
    CondicionesZonasTiposYFechasVentas(c, s);
}

void rutasAsuntosPagosGrupos(ConsultaLineas &c, const SeleccionVentas &s)
{
    c.rangos({Entidad::Rutas, Entidad::Asuntos, Entidad::FormasPago, Entidad::GruposClientes}, s);
}

} // namespace

void CondicionesFacturaVentas(ConsultaLineas &c, const SeleccionVentas &s)
{
    c.rangoFechasSalvoTodas(s.FechasFacturasTodasSN, QStringLiteral("FACTURASVENTA.FECHAALTAFACTURA"),
                            QStringLiteral("ParFechaFactura"), s.FechasFacturasDesde, s.FechasFacturasHasta);
    if (!s.SeriesFacturasTodasSN)
        c.rangoCodigosSiempre(QStringLiteral("SERIESFACTURAS.CODIGO"), QStringLiteral("ParSerieFactura"),
                              s.SerieFacturaDesde, s.SerieFacturaHasta);
}

void CondicionAgenteVentas(ConsultaLineas &c, const SeleccionVentas &s)
{
    // The code in AgenteDesde alone decides, as an equality and not a range; AgentesTodos is not
    // consulted here.
    if (!s.AgenteDesde.isEmpty())
        c.condicion(QStringLiteral("AGENTESVENTA.CODIGO"), QStringLiteral("="), QStringLiteral("ParAgenteDesde"),
                    s.AgenteDesde);
}

void CondicionesZonasTiposYFechasVentas(ConsultaLineas &c, const SeleccionVentas &s)
{
    // The flag wins over the codes: with ZonasTodos set, whatever is left in the zone ends is
    // ignored. Customer types have no such flag here, so their range is always handed on.
    if (!s.ZonasTodos)
        c.rango(Entidad::Zonas, s);
    c.rango(Entidad::TiposClientes, s);
    c.rangoFechasSalvoTodas(s.FechasTodas, QStringLiteral("ALBARANESVENTA.FECHAALBARAN"), QStringLiteral("ParFecha"),
                            s.FechasDesde, s.FechasHasta);
}

namespace {

void cabeceras(ConsultaLineas &c, const SeleccionVentas &s, Destino destino)
{
    // Serves the rows and the totals. The group condition at the end is left out of the ids query,
    // which in turn adds the family and article ranges that are absent here.
    condicionesFacturacion(c, s, destino);
    c.rangos({Entidad::Series, Entidad::Albaranes}, s);
    desdeClientes(c, s);
    CondicionGrupoVentas(c, s);
}

QStringList textoIds()
{
    // The query starts from the lines so that families and articles can be filtered; DISTINCT then
    // reduces a note with three matching lines to one id. The principal-agent test sits in the ON
    // clause, so a note without such an agent is kept.
    QStringList l = {
        QStringLiteral("SELECT"),
        QStringLiteral("  DISTINCT (ALBARANESVENTA.IDALBARANESVENTA) AS IDHOJARESUMEN"),
        QStringLiteral("  FROM LINEASALBARANVENTA"),
        QStringLiteral("INNER JOIN ALBARANESVENTA"),
        QStringLiteral("ON (ALBARANESVENTA.IDALBARANESVENTA = LINEASALBARANVENTA.ALBARANVENTA)"),
        QStringLiteral("LEFT OUTER JOIN AGENTESALBARANESVENTA"),
        QStringLiteral("ON (AGENTESALBARANESVENTA.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA AND"),
        QStringLiteral("    AGENTESALBARANESVENTA.AGENTEPRINCIPAL = 1)"),
        QStringLiteral("LEFT OUTER JOIN AGENTESLINEASALBARANVENTA"),
        QStringLiteral("ON (AGENTESLINEASALBARANVENTA.LINEAALBARANVENTA = LINEASALBARANVENTA.IDLINEASALBARANVENTA AND"),
        QStringLiteral("    AGENTESLINEASALBARANVENTA.AGENTEVENTA = AGENTESALBARANESVENTA.AGENTEVENTA)"),
    };
    l << UnionesIzquierdaVentas({"ARTICULOS", "CLIENTES", "SERIESDOCUMENTOS", "FORMASPAGO", "RUTAS", "AGENTESVENTA",
                                 "FAMILIASARTICULOS", "ALMACENES", "FACTURASVENTA", "SERIESFACTURAS", "GRUPOSCLIENTES",
                                 "TIPOSCLIENTES", "ZONAS", "ASUNTOS"});
    // This must remain the last line of the text, because the conditions appended afterwards begin
    // with AND.
    l << QStringLiteral("WHERE (ALBARANESVENTA.EMPRESA = :ParEmpresa)");
    return l;
}

} // namespace

ConsultasVentas ConstruirConsultasVentas(const SeleccionVentas &s, const QStringList &textoFilas,
                                         const QStringList &textoTotales)
{
    ConsultasVentas r;
    albaranesventa::DesdeTextos(
        r, textoFilas, textoTotales,
        [&s](ConsultaLineas &c, bool filas) { cabeceras(c, s, filas ? Destino::Filas : Destino::Totales); },
        s.OrderBy);

    r.ids = ConsultaLineas(textoIds());
    ConsultaLineas &c = r.ids;
    condicionesFacturacion(c, s, Destino::Ids);
    c.rangos({Entidad::Familias, Entidad::Series, Entidad::Articulos, Entidad::Albaranes}, s);
    desdeClientes(c, s);
    return r;
}
