/*
 * Builds the two grouped statements of a listing of customers by their total of sales invoices,
 * and reads the amount typed as its threshold. Both statements start from the same selection
 * (columns, joins, conditions and bound values), and ConstruirListado347 then closes each one
 * differently: the main one with grouping, threshold and order, the other with grouping alone. The
 * way of totalling, by NIF or by customer code, must agree between the columns of cabecera and the
 * GROUP BY added later.
 */
#include "reports/facturas/listado347/consultalistado347.h"

#include "reports/comun/condicionesfacturas.h"

#include <limits>

namespace {

// The customer's columns every row shows: the smallest value of its group.
const char *const kColumnasCliente[] = {"NOMBRE",    "RAZONSOCIAL", "DIRECCION", "LOCALIDAD", "CODIGOPOSTAL", "PROVINCIA",
                                        "PAIS",      "TELEFONO1",   "TELEFONO2", "FAX",       "EMAIL1",       "EMAIL2"};

// The grouping column is selected bare and the rest go through min(), as a grouped query requires.
// Each minimum is taken by itself, so a group may mix customers: with "Ana, Calle Z" and "Luis,
// Calle B" under one NIF, the row shows Ana with Calle B.
QStringList cabecera(TotalizarListado347 totalizar)
{
    QStringList l = {QStringLiteral("SELECT"), QStringLiteral("  Sum(Facturasventa.TOTALFACTURA) as SumaTotal,"),
                     QStringLiteral("  Count(Facturasventa.IdfacturasVenta)as NumeroFacturas,"),
                     QStringLiteral("  min(Facturasventa.CLIENTE) AS IDCLIENTES,")};
    if (totalizar == TotalizarListado347::PorNif)
        l << QStringLiteral("  CLIENTES.NIF,") << QStringLiteral("  min(CLIENTES.CODIGO) AS CODIGO,");
    else
        l << QStringLiteral("  CLIENTES.CODIGO AS CODIGO,") << QStringLiteral("  min(CLIENTES.NIF) AS NIF,");
    // The last column goes without a comma because FROM follows: with 12 names, i = 11 gives 12 <
    // 12, false. A name added to the array needs no change here.
    const int n = int(std::size(kColumnasCliente));
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("  min(CLIENTES.%1) AS %1%2")
                 .arg(QLatin1String(kColumnasCliente[i]), i + 1 < n ? QStringLiteral(",") : QString());
    // The inner joins drop invoices without a matching payment method or VAT regime; the outer
    // ones keep those without an agent or customer group. The text ends inside the WHERE clause,
    // so whatever is added next has to begin with AND.
    l << QStringLiteral("FROM FACTURASVENTA Facturasventa")
      << QStringLiteral("  INNER JOIN SERIESFACTURAS Seriesfacturas ON (Facturasventa.SERIEFACTURA = "
                        "Seriesfacturas.IDSERIESFACTURAS)")
      << QStringLiteral("  INNER JOIN CLIENTES ON (Facturasventa.CLIENTE = Clientes.IDCLIENTES)")
      << QStringLiteral("  INNER JOIN FORMASPAGO ON (Facturasventa.FORMAPAGO = Formaspago.IDFORMASPAGO)")
      << QStringLiteral("  INNER JOIN REGIMENESIVA ON (Facturasventa.REGIMENIVA = REGIMENESIVA.IDREGIMENESIVA)")
      << QStringLiteral("  LEFT OUTER JOIN AGENTESVENTA AgentesVenta ON (Facturasventa.AGENTEENCARGADOCOBRO = "
                        "AgentesVenta.IDAGENTESVENTA)")
      << QStringLiteral("  LEFT OUTER JOIN GRUPOSCLIENTES GruposClientes ON (CLIENTES.GRUPOCLIENTES = "
                        "GruposClientes.IDGRUPOSCLIENTES)")
      << QStringLiteral("where (FACTURASVENTA.EMPRESA = :PAREMPRESA) and (SERIESFACTURAS.PRIVADOSN = 0) ")
      << QStringLiteral("AND (FACTURASVENTA.IMPORTERETENCION = 0) AND (REGIMENESIVA.TIPOREGIMENIVA < 3)");
    return l;
}

QString orderBy(OrdenListado347 orden)
{
    // The keys are aggregates because the statement is grouped. Codigo leaves the switch for the
    // final return, which also serves a value outside the enumeration.
    switch (orden) {
    case OrdenListado347::Nombre: return QStringLiteral("ORDER BY min(CLIENTES.NOMBRE) ASC");
    case OrdenListado347::Nif: return QStringLiteral("ORDER BY min(CLIENTES.NIF) ASC");
    case OrdenListado347::Importe: return QStringLiteral("ORDER BY Sum(Facturasventa.TOTALFACTURA) ASC");
    case OrdenListado347::Codigo: break;
    }
    return QStringLiteral("ORDER BY min(CLIENTES.CODIGO) ASC");
}

// The selection's conditions and the period, up to the last date line.
ConsultaLineas seleccion(const SeleccionListado347 &s)
{
    ConsultaLineas c(cabecera(s.Totalizar));
    // Series and number are filtered independently, not as a pair: series A to C with numbers 10
    // to 20 takes 10 to 20 in each of the three. The number ends count only when the series end of
    // the same side is filled.
    if (!s.SeriesTodos) {
        c.rangoCodigos(QStringLiteral("SERIESFACTURAS.CODIGO"), QStringLiteral("ParSerie"), s.SerieFacturaDesde,
                       s.SerieFacturaHasta);
        // A number box left empty is an open end; a number beyond the column's range selects up
        // to its last invoice.
        if (!s.SerieFacturaDesde.isEmpty())
            c.condicion(QStringLiteral("FacturasVenta.Numero"), QStringLiteral(">="), QStringLiteral("ParNumeroDesde"),
                        NumeroAcotado(s.NumeroFacturaDesde));
        if (!s.SerieFacturaHasta.isEmpty())
            c.condicion(QStringLiteral("FacturasVenta.Numero"), QStringLiteral("<="), QStringLiteral("ParNumeroHasta"),
                        s.NumeroFacturaHasta.trimmed().isEmpty() ? std::numeric_limits<int>::max()
                                                                 : NumeroAcotado(s.NumeroFacturaHasta));
    }
    // Agents have no "all" flag to test. Once a condition applies, invoices without an agent drop
    // out, since their code is null.
    c.rangoCodigos(QStringLiteral("AGENTESVENTA.CODIGO"), QStringLiteral("ParAgente"), s.AgenteDesde, s.AgenteHasta);
    if (!s.ClientesTodos)
        c.rangoCodigos(QStringLiteral("CLIENTES.CODIGO"), QStringLiteral("ParCliente"), s.ClienteDesde, s.ClienteHasta);
    if (!s.FormaPagoTodos)
        c.rangoCodigos(QStringLiteral("FORMASPAGO.CODIGO"), QStringLiteral("ParFormaPago"), s.FormaPagoDesde,
                       s.FormaPagoHasta);
    if (!s.GrupoCliTodos)
        c.rangoCodigos(QStringLiteral("GRUPOSCLIENTES.CODIGO"), QStringLiteral("ParGrupoCliente"), s.GrupoClienteDesde,
                       s.GrupoClienteHasta);
    // Both ends are inclusive and compared with their time of day: an upper end at 00:00 leaves
    // out invoices stamped later that day.
    c.agregar(QStringLiteral("AND (FACTURASVENTA.FechaAltaFactura >= :ParFechaFacturaDesde) "));
    c.agregar(QStringLiteral("AND (FACTURASVENTA.FechaAltaFactura <= :ParFechaFacturaHasta) "));
    c.asignar(QStringLiteral("ParFechaFacturaDesde"), DesdeListado347(s));
    c.asignar(QStringLiteral("ParFechaFacturaHasta"), HastaListado347(s));
    c.asignar(QStringLiteral("ParEmpresa"), s.Empresa);
    return c;
}

} // namespace

QDateTime DesdeListado347(const SeleccionListado347 &s)
{
    return s.FechasTodas ? QDateTime(QDate(1900, 1, 1), QTime(0, 0)) : s.FechaDesde;
}

QDateTime HastaListado347(const SeleccionListado347 &s)
{
    // The moment comes from the selection, not from the clock, so both statements stop at the same
    // instant. Invoices dated after it stay out even with all dates chosen.
    return s.FechasTodas ? s.Ahora : s.FechaHasta;
}

ConsultasListado347 ConstruirListado347(const SeleccionListado347 &s)
{
    const bool porNif = s.Totalizar == TotalizarListado347::PorNif;
    const QString groupBy = porNif ? QStringLiteral("GROUP BY CLIENTES.NIF ") : QStringLiteral("GROUP BY CLIENTES.CODIGO ");
    // Two separate copies, so lines added to one do not reach the other.
    ConsultasListado347 r{seleccion(s), seleccion(s)};
    r.principal.agregar(groupBy);
    // The threshold applies to the group's sum, not to single invoices: 2000 and 1500 pass a
    // threshold of 3000 together. `trimestre` has no such line, so it also returns keys that
    // `principal` leaves out.
    r.principal.agregar(QStringLiteral("HAVING (SUM(FACTURASVENTA.TOTALFACTURA)>= :ParImporte)"));
    r.principal.asignar(QStringLiteral("ParImporte"), s.Importe);
    r.principal.agregar(orderBy(s.Orden));
    // Every key at once, each group the rows of one key: the same figures as the selection
    // run for that key alone (by code the key is the customer, whose code is one).
    r.trimestre.agregar(porNif ? groupBy : QStringLiteral("GROUP BY CLIENTES.CODIGO, Facturasventa.CLIENTE "));
    return r;
}

// Keeps digits and commas and drops the rest, so "3.005,06 €" becomes "3005,06" and reads as
// 3005.06. Dots count as thousands marks ("12.5" gives 125) and a minus sign is lost. Nothing left
// reads as 0.
ImporteListado347 LeerImporteListado347(const QString &texto)
{
    ImporteListado347 r;
    for (const QChar c : texto)
        if ((c >= u'0' && c <= u'9') || c == u',')
            r.limpio += c;
    if (r.limpio.isEmpty())
        r.limpio = QStringLiteral("0");
    // With two or more commas the cleaned text goes back without any attempt at conversion.
    if (r.limpio.count(u',') > 1)
        return r;
    bool ok = false;
    const double v = QString(r.limpio).replace(u',', u'.').toDouble(&ok);
    r.valor = ok ? v : 0;
    r.valido = ok;
    return r;
}
