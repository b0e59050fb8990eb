/*
 * Assembles the SQL text of the article statistics together with its bound parameters. A report
 * supplies its select list, extra joins, grouping and order in a PartesConsultaEstadisticas;
 * ConsultaEstadisticas starts from that select list, adds the common joins, then the report's own,
 * then the company scope and the selection's conditions, and closes with grouping and order. Each
 * condition is added along with the values for its placeholders, so text and parameters stay in
 * step. The order of the calls is the order of the SQL clauses and cannot be changed freely.
 */
#include "reports/estadisticas/comun/consultaestadisticas.h"

#include <QTime>

namespace {

// A range with one end empty counts as no range at all, not as an open one.
bool ambos(const QString &a, const QString &b)
{
    return !a.isEmpty() && !b.isEmpty();
}

} // namespace

void RangoEstadisticas(ConsultaLineas &c, const QString &columna, const QString &raiz, const QString &desde,
                       const QString &hasta)
{
    // Leaving before anything is added avoids both a placeholder without a value and a value
    // without a placeholder.
    if (!ambos(desde, hasta))
        return;
    // The root "Zona" gives ParZonaInicial and ParZonaFinal. Each range in a statement needs its
    // own root, or two conditions would share parameter names.
    const QString pi = QStringLiteral("Par") + raiz + QStringLiteral("Inicial");
    const QString pf = QStringLiteral("Par") + raiz + QStringLiteral("Final");
    // Column and parameter names become part of the SQL text and should be fixed names from the
    // code; the codes chosen by the user travel only as bound values.
    c.agregar(QStringLiteral("  AND (%1 BETWEEN :%2 AND :%3)").arg(columna, pi, pf));
    c.asignar(pi, desde);
    c.asignar(pf, hasta);
}

PartesConsultaEstadisticas PartesPorArticulo(QStringList sumas)
{
    PartesConsultaEstadisticas p;
    p.select = std::move(sumas);
    // The article columns follow directly, so the last line of `sumas` has to end with a comma.
    p.select << QStringLiteral("    LAV.Articulo AS Articulo,") << QStringLiteral("    A.Codigo AS CodigoArticulo,")
             << QStringLiteral("    A.Nombre AS NombreArticulo,") << QStringLiteral("    F.Codigo AS CodigoFamilia,")
             << QStringLiteral("    F.Nombre AS NombreFamilia");
    // Every selected column that is not a sum must be listed here as well; a column added to the
    // select list alone would break the grouping.
    p.groupBy = {QStringLiteral(" GROUP BY LAV.Articulo, A.Codigo, A.Nombre, F.Codigo, F.Nombre")};
    p.orderBy = {QStringLiteral(" ORDER BY F.Codigo, A.Codigo")};
    return p;
}

PartesConsultaEstadisticas PartesEstadisticaSencilla()
{
    // The final comma is needed because PartesPorArticulo appends its columns after this list.
    return PartesPorArticulo({QStringLiteral("SELECT SUM(LAV.CantidadStock1) AS Unidades,"),
                              QStringLiteral("    SUM(LAV.CantidadStock2) AS Unidades2,"),
                              QStringLiteral("    SUM(LAV.ImporteBruto) AS VentaBruta,"),
                              QStringLiteral("    SUM(LAV.ImporteDescuentos) AS Descuentos,"),
                              QStringLiteral("    SUM(LAV.ImporteLinea) AS Importe,")});
}

ConsultaLineas ConsultaEstadisticas(const SeleccionEstadisticas &s, bool consolidar, int empresa, int grupoEmpresas,
                                    const PartesConsultaEstadisticas &p)
{
    ConsultaLineas c(p.select);
    const bool internas = p.notaYClienteObligatorios;
    // The company and period conditions below already reject a line without a delivery note, as a
    // null never satisfies them. In practice the inner joins therefore matter for the customer:
    // with the outer ones, a note whose customer is missing still counts.
    c.agregar({QStringLiteral("FROM LINEASALBARANVENTA LAV"),
               internas ? QStringLiteral("    INNER JOIN ALBARANESVENTA AV") : QStringLiteral("    LEFT OUTER JOIN ALBARANESVENTA AV"),
               QStringLiteral("    ON  (LAV.ALBARANVENTA = AV.IDALBARANESVENTA)"),
               internas ? QStringLiteral("    INNER JOIN CLIENTES Clientes") : QStringLiteral("    LEFT OUTER JOIN CLIENTES Clientes"),
               QStringLiteral("    ON  (AV.CLIENTE = Clientes.IDCLIENTES)"),
               QStringLiteral("    LEFT OUTER JOIN RUTAS Rutas"),
               QStringLiteral("    ON  (AV.RUTA = Rutas.IDRUTAS)"),
               QStringLiteral("    LEFT OUTER JOIN ZONAS Zonas"),
               QStringLiteral("    ON  (Clientes.ZONA = Zonas.IDZONAS)"),
               QStringLiteral("    LEFT OUTER JOIN SERIESDOCUMENTOS SeriesDocumentos"),
               QStringLiteral("    ON  (AV.SerieDocumento = SeriesDocumentos.IDSeriesDocumentos)"),
               p.articuloOpcional ? QStringLiteral("    LEFT OUTER JOIN Articulos A") : QStringLiteral("    INNER JOIN Articulos A"),
               QStringLiteral("    ON (LAV.Articulo = A.IdArticulos)"),
               QStringLiteral("    LEFT OUTER JOIN FamiliasArticulos F"),
               QStringLiteral("    ON (A.Familia = F.IdFamiliasArticulos)")});
    // Both branches define the alias Prov, so the supplier condition further down and a report's
    // own columns can use it either way.
    const bool porProveedores = ambos(s.ProveedorInicial, s.ProveedorFinal);
    if (porProveedores) {
        // Every supplier of the article: with a supplier range a line counts once for each of
        // its article's suppliers in the range. This is how the statistic is meant to read.
        c.agregar({QStringLiteral("    LEFT OUTER JOIN ARTICULOSPROVEEDORES AP"),
                   QStringLiteral("    ON (LAV.Articulo = AP.Articulo)"),
                   QStringLiteral("    LEFT OUTER JOIN PROVEEDORES Prov"),
                   QStringLiteral("    ON  (AP.PROVEEDOR = Prov.IDPROVEEDORES)")});
    } else {
        // The usual supplier is a single reference on the article, so this join does not multiply
        // lines. In the other branch, an article with two suppliers in the range makes a line of 5
        // units add 10.
        c.agregar({QStringLiteral("    LEFT OUTER JOIN Proveedores Prov"),
                   QStringLiteral("    ON (A.ProveedorHabitual = Prov.IdProveedores)")});
    }
    // The principal-agent test sits in the ON clause so that notes without such an agent stay in;
    // in the WHERE it would drop them. Without it, a note with several agents would repeat its
    // lines for each.
    c.agregar({QStringLiteral("    LEFT OUTER JOIN Fabricantes Fab"),
               QStringLiteral("    ON (A.Fabricante = Fab.IdFabricantes)"),
               QStringLiteral("    LEFT OUTER JOIN AgentesAlbaranesVenta AAV"),
               QStringLiteral("    ON (AV.IdAlbaranesVenta = AAV.AlbaranVenta) AND (AAV.AGENTEPRINCIPAL = 1)"),
               QStringLiteral("    LEFT OUTER JOIN AgentesVenta"),
               QStringLiteral("    ON (AAV.AgenteVenta = AgentesVenta.IdAgentesVenta)"),
               QStringLiteral("    LEFT OUTER JOIN Marcas"),
               QStringLiteral("    ON (A.Marca = Marcas.IdMarcas)"),
               QStringLiteral("    LEFT OUTER JOIN Gamas"),
               QStringLiteral("    ON (A.Gama = Gamas.IdGamas)"),
               QStringLiteral("    LEFT OUTER JOIN GruposClientes"),
               QStringLiteral("    ON (Clientes.GRUPOCLIENTES = GruposClientes.IDGRUPOSCLIENTES)"),
               QStringLiteral("    LEFT OUTER JOIN GruposFamilias GF"),
               QStringLiteral("    ON (F.GRUPOFAMILIA = GF.IDGRUPOSFAMILIAS)")});
    // EM exists only when consolidating, so a report's own parts must not refer to it otherwise.
    if (consolidar)
        c.agregar({QStringLiteral("    LEFT OUTER JOIN EMPRESAS EM"), QStringLiteral("    ON (AV.EMPRESA = EM.IDEMPRESAS)")});
    // These come after the common joins, so they can use the aliases above, and must come before
    // the WHERE.
    c.agregar(p.unionesAdicionales);

    // 1: the company scope.
    if (consolidar) {
        // One of the two branches always opens the WHERE, which is why every later condition can
        // begin with AND.
        c.agregar(QStringLiteral("WHERE (EM.GRUPOEMPRESAS = :ParGrupoEmpresas)"));
        c.asignar(QStringLiteral("ParGrupoEmpresas"), grupoEmpresas);
    } else {
        c.agregar(QStringLiteral("WHERE (AV.EMPRESA = :ParEmpresa)"));
        c.asignar(QStringLiteral("ParEmpresa"), empresa);
    }
    // A range also leaves out rows that have no code: the outer joins give null there, and null is
    // never BETWEEN two values. Choosing a range of zones thus drops customers without a zone.
    auto rango = [&c](const QString &columna, const QString &raiz, const QString &desde, const QString &hasta) {
        RangoEstadisticas(c, columna, raiz, desde, hasta);
    };
    // 2: series and numbers only when neither series end is left at its default. A range set at
    // one end only adds nothing, numbers included: that is how the selection is meant to work.
    if (s.SerieInicial != QLatin1String("0000") && s.SerieFinal != QLatin1String("ZZZZ")) {
        // Series and number are compared separately. From A / 5 to B / 20 takes numbers 5 to 20 in
        // each series from A to B, so A / 30 is left out.
        c.agregar(QStringLiteral("  AND (SeriesDocumentos.Codigo BETWEEN :ParSerieInicial AND :ParSerieFinal)"));
        c.agregar(QStringLiteral("  AND (AV.Numero BETWEEN :ParNumeroInicial AND :ParNumeroFinal)"));
        c.asignar(QStringLiteral("ParSerieInicial"), s.SerieInicial);
        c.asignar(QStringLiteral("ParSerieFinal"), s.SerieFinal);
        c.asignar(QStringLiteral("ParNumeroInicial"), s.NumeroInicial);
        c.asignar(QStringLiteral("ParNumeroFinal"), s.NumeroFinal);
    }
    rango(QStringLiteral("Clientes.Codigo"), QStringLiteral("Cliente"), s.ClienteInicial, s.ClienteFinal);
    rango(QStringLiteral("GruposClientes.Codigo"), QStringLiteral("GrupoCliente"), s.GrupoClienteInicial,
          s.GrupoClienteFinal);
    rango(QStringLiteral("Zonas.Codigo"), QStringLiteral("Zona"), s.ZonaInicial, s.ZonaFinal);
    rango(QStringLiteral("Rutas.Codigo"), QStringLiteral("Ruta"), s.RutaInicial, s.RutaFinal);
    // 7: the period, always.
    c.agregar(QStringLiteral("  AND (AV.FechaAlbaran BETWEEN :ParFechaInicial AND :ParFechaFinal)"));
    // Only the dates of the selection are used; any time of day in them is discarded.
    c.asignar(QStringLiteral("ParFechaInicial"), QDateTime(s.FechaInicial.date(), QTime(0, 0, 0)));
    // The end runs to the last second of the day, so a note of the final day at 18:30 is included;
    // a bare date would stop at its midnight.
    c.asignar(QStringLiteral("ParFechaFinal"), QDateTime(s.FechaFinal.date(), QTime(23, 59, 59)));
    rango(QStringLiteral("A.Codigo"), QStringLiteral("Articulo"), s.ArticuloInicial, s.ArticuloFinal);
    // Needs Prov from whichever supplier join was chosen above; the same two ends decided that
    // choice.
    rango(QStringLiteral("Prov.Codigo"), QStringLiteral("Proveedor"), s.ProveedorInicial, s.ProveedorFinal);
    rango(QStringLiteral("Fab.Codigo"), QStringLiteral("Fabricante"), s.FabricanteInicial, s.FabricanteFinal);
    rango(QStringLiteral("GF.Codigo"), QStringLiteral("GrupoFamilia"), s.GrupoFamiliaInicial, s.GrupoFamiliaFinal);
    rango(QStringLiteral("F.Codigo"), QStringLiteral("Familia"), s.FamiliaInicial, s.FamiliaFinal);
    rango(QStringLiteral("AgentesVenta.Codigo"), QStringLiteral("Agente"), s.AgenteInicial, s.AgenteFinal);
    rango(QStringLiteral("Marcas.Codigo"), QStringLiteral("Marca"), s.MarcaInicial, s.MarcaFinal);
    rango(QStringLiteral("Gamas.Codigo"), QStringLiteral("Gama"), s.GamaInicial, s.GamaFinal);
    // 16: the invoiced state.
    if (s.Facturados == 1)
        c.agregar(QStringLiteral("  AND (AV.FACTURAVENTA IS NOT NULL)"));
    else if (s.Facturados == 2)
        c.agregar(QStringLiteral("  AND (AV.FACTURAVENTA IS NULL)"));

    // A Facturados value other than 1 or 2 has added no condition by this point, so invoiced and
    // pending notes both count.
    c.agregar(p.groupBy);
    c.agregar(p.orderBy);
    return c;
}
