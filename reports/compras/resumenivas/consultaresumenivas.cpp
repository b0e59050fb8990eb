/*
 * Builds the SQL and print settings of a VAT summary of purchase invoices, listed per invoice or
 * per tax base. Small helpers supply fragments of text, and ConstruirConsultasResumenIVAS joins
 * them in SQL order: columns, joins, the company line that opens the WHERE, the conditions of the
 * selection, then grouping and ordering. The detail statements and their totals go through the
 * same condiciones, so one selection filters them alike. The "Inicial" functions give statements
 * narrowed by company alone. A listing position picks the ordering text and, separately, the
 * listing number and totalling flag that later fill the print arguments.
 */
#include "reports/compras/resumenivas/consultaresumenivas.h"

#include "core/modules/tdatosinformes.h"
#include "reports/comun/condicionesfacturas.h"

namespace {

enum class Sentencia { Facturas, TotalesFacturas, Bases, TotalesBases, TotalesTipos };

// The invoice columns both detail statements list after the date, in their order.
const char *const kColumnasFactura[] = {
    "INCREMENTOFINANCIACION", "IMPORTEINCREMENTOFINANCIA", "IMPORTEDESCUENTOPRONTOPAG", "DESCUENTOPRONTOPAGO",
    "TOTALPORTES", "TOTALGASTOS", "TOTALFACTURA", "TOTALBASE", "TOTALIVA", "TOTALRECARGO", "IMPORTERETENCION",
    "TOTALBRUTO", "DESCUENTOPRONTOPAGO AS DESCUENTOPRONTOPAGO1", "CONTABILIZADO", "CAMBIODIVISA", "DIVISA",
    "FORMAPAGO", "REGIMENIVA", "MONEDAEMPRESA", "PORCENTAJERETENCION", "PORCENTAJERECGASTOS", "PORCENTAJEIVAGASTOS",
    "CODIGOPOSTALPROVEEDOR", "REFERENCIAALBARAN", "NUMEROFACTURAPROVEEDOR", "PROVEEDOR", "IMPORTEPAGADO"};

QStringList columnasFactura()
{
    // Each entry ends in a comma, the last one included, so another column must follow this block
    // in the SELECT.
    QStringList l;
    for (const char *c : kColumnasFactura)
        l << QStringLiteral("FACTURASCOMPRA.") + QLatin1String(c) + QLatin1Char(',');
    return l;
}

QStringList columnasMaestros()
{
    // The last entry has no comma, so FROM can follow directly as in the per-invoice statement. A
    // caller that adds more columns has to append the comma itself, as columnasBases does.
    return {QStringLiteral("PROVEEDORES.IDPROVEEDORES, PROVEEDORES.NOMBRE AS NOMBREPROVEEDOR,"),
            QStringLiteral("PROVEEDORES.CODIGO AS CODIGOPROVEEDOR,"),
            QStringLiteral("SERIESFACTURAS.IDSERIESFACTURAS, SERIESFACTURAS.CODIGO AS CODIGOSERIESFACTURAS,"),
            QStringLiteral("SERIESFACTURAS.NOMBRE AS NOMBRESERIESFACTURAS, SERIESFACTURAS.EMPRESA AS EMPRESASERIESFACTURAS,"),
            QStringLiteral("FORMASPAGO.IDFORMASPAGO, FORMASPAGO.CODIGO AS CODIGOFORMASPAGO,"),
            QStringLiteral("FORMASPAGO.NOMBRE AS NOMBREFORMASPAGO")};
}

QStringList unionesMaestros()
{
    // Outer joins keep an invoice whose supplier, series or payment method is missing, with nulls
    // in those columns. The conditions and orderings name these three tables, so a statement that
    // takes them needs these joins.
    return {QStringLiteral("LEFT OUTER JOIN PROVEEDORES ON (FACTURASCOMPRA.PROVEEDOR = PROVEEDORES.IDPROVEEDORES)"),
            QStringLiteral("LEFT OUTER JOIN SERIESFACTURAS ON (FACTURASCOMPRA.SERIEFACTURA = SERIESFACTURAS.IDSERIESFACTURAS)"),
            QStringLiteral("LEFT OUTER JOIN FORMASPAGO ON (FACTURASCOMPRA.FORMAPAGO = FORMASPAGO.IDFORMASPAGO)")};
}

QStringList unionesBases()
{
    // An invoice gives one row per matching base, so one with two national bases appears twice. An
    // invoice with no base still gives one row, with nulls on both sides.
    return {QStringLiteral("LEFT OUTER JOIN BASESFACTURACOMPRA ON (BASESFACTURACOMPRA.FACTURA = FACTURASCOMPRA.IDFACTURASCOMPRA)"),
            QStringLiteral("LEFT OUTER JOIN BASESFACTURACOMPRAINTRACOM"
                           " ON (BASESFACTURACOMPRAINTRACOM.FACTURA = FACTURASCOMPRA.IDFACTURASCOMPRA)")};
}

QString unionTablaIVA()
{
    // Must come after unionesBases, because the ON clause reads BASESFACTURACOMPRA. The VAT type
    // is reached through the national base only, so a row that has just an intra-community base
    // gets null TABLAIVA columns.
    return QStringLiteral("LEFT OUTER JOIN TABLAIVA ON (BASESFACTURACOMPRA.IVA = TABLAIVA.IDTABLAIVA)");
}

QString lineaEmpresa()
{
    // Opens the WHERE, so the joins must be complete before it and later conditions start with
    // AND. ParEmpresa needs a value before the statement is run.
    return QStringLiteral("WHERE FACTURASCOMPRA.EMPRESA = :ParEmpresa");
}

// The sums of the invoice headers; the per-base totals take the first eight.
QStringList sumasFacturas(int cuantas)
{
    // The order matters because callers take a prefix: 10 includes the paid and outstanding
    // amounts, 8 stops at SUMATOTALFINANCIACION. A new sum placed among the first eight would
    // change the per-base totals too.
    const QStringList sumas = {
        QStringLiteral("SUM(FACTURASCOMPRA.TOTALBRUTO) AS SUMATOTALBRUTO"),
        QStringLiteral("SUM(FACTURASCOMPRA.TOTALBASE) AS SUMATOTALBASE"),
        QStringLiteral("SUM(FACTURASCOMPRA.TOTALIVA) AS SUMATOTALIVA"),
        QStringLiteral("SUM(FACTURASCOMPRA.TOTALRECARGO) AS SUMATOTALRECARGO"),
        QStringLiteral("SUM(FACTURASCOMPRA.TOTALPORTES + FACTURASCOMPRA.TOTALGASTOS) AS SUMATOTALPORTESMASGASTOS"),
        QStringLiteral("SUM(FACTURASCOMPRA.TOTALFACTURA) AS SUMATOTALFACTURA"),
        QStringLiteral("SUM(FACTURASCOMPRA.IMPORTEDESCUENTOPRONTOPAG) AS SUMATOTALPRONTOPAGO"),
        QStringLiteral("SUM(FACTURASCOMPRA.IMPORTEINCREMENTOFINANCIA) AS SUMATOTALFINANCIACION"),
        QStringLiteral("SUM(FACTURASCOMPRA.IMPORTEPAGADO) AS SUMAIMPORTEPAGADO"),
        QStringLiteral("SUM(COALESCE(FACTURASCOMPRA.TOTALFACTURA - FACTURASCOMPRA.IMPORTEPAGADO, 0)) AS SUMAPENDIENTEPAGO")};
    QStringList l = sumas.mid(0, cuantas);
    // Commas are added after the cut and skip the last entry, so FROM can follow whatever the
    // count. With 8, entries 0 to 6 get one and entry 7 does not. SELECT is prepended afterwards
    // so that it gets no comma.
    for (int i = 0; i + 1 < l.size(); ++i)
        l[i] += QLatin1Char(',');
    l.prepend(QStringLiteral("SELECT"));
    return l;
}

QStringList columnasTotalesTipos()
{
    // This block already holds its FROM, so only joins or the WHERE may follow. The inner join
    // starts from the national bases, which leaves out invoices that have none. The sums need the
    // GROUP BY that the callers add, since the two percentages are selected unsummed.
    return {QStringLiteral("SELECT SUM(BASESFACTURACOMPRA.BASEIMPONIBLE) AS SUMABASE,"),
            QStringLiteral("SUM(BASESFACTURACOMPRA.IMPORTEIVA) AS SUMAIVA,"),
            QStringLiteral("SUM(BASESFACTURACOMPRA.IMPORTERECARGO) AS SUMARECARGO,"),
            QStringLiteral("BASESFACTURACOMPRA.PORCENTAJEIVA, BASESFACTURACOMPRA.PORCENTAJERECARGO,"),
            QStringLiteral("SUM(BASESFACTURACOMPRA.BASEIMPONIBLE + BASESFACTURACOMPRA.IMPORTEIVA"
                           " + BASESFACTURACOMPRA.IMPORTERECARGO) AS SUMABIR"),
            QStringLiteral("FROM BASESFACTURACOMPRA"),
            QStringLiteral("INNER JOIN FACTURASCOMPRA ON (BASESFACTURACOMPRA.FACTURA = FACTURASCOMPRA.IDFACTURASCOMPRA)")};
}

// A number bound: the whole number (kept within the 32-bit column), or the text as typed, which
// the server refuses.
QVariant numero(const QString &texto)
{
    // The conversion only tests the text: " 42 " passes and goes on to NumeroAcotado, while "4x"
    // or a number too long for 64 bits is bound as text. Callers skip empty limits before coming
    // here.
    bool ok = false;
    texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(NumeroAcotado(texto)) : QVariant(texto);
}

// The conditions after the company line, in their order; the VAT type only where TABLAIVA is joined.
void condiciones(ConsultaLineas &c, const SeleccionResumenIVAS &s, bool conTablaIVA)
{
    // The flag must match the joins of the statement: naming TABLAIVA.CODIGO where the table is
    // not joined would make the SQL invalid.
    if (conTablaIVA && !s.TipoIvasTodos)
        c.rangoCodigos(QStringLiteral("TABLAIVA.CODIGO"), QStringLiteral("ParTipoIva"), s.TipoIvaDesde, s.TipoIvaHasta);
    if (!s.FormaPagoTodas)
        c.rangoCodigos(QStringLiteral("FORMASPAGO.CODIGO"), QStringLiteral("ParFormaPago"), s.FormaPagoDesde,
                       s.FormaPagoHasta);
    if (!s.ProveedoresTodos)
        c.rangoCodigos(QStringLiteral("PROVEEDORES.CODIGO"), QStringLiteral("ParProveedor"), s.ProveedorDesde,
                       s.ProveedorHasta);
    // Number limits count only inside a series range. With all series chosen, NumeroDesde and
    // NumeroHasta are ignored even when filled in. Either limit may be left empty to keep that end
    // open.
    if (!s.SeriesTodas) {
        c.rangoCodigos(QStringLiteral("SERIESFACTURAS.CODIGO"), QStringLiteral("ParSerie"), s.SerieDesde, s.SerieHasta);
        if (!s.NumeroDesde.isEmpty())
            c.condicion(QStringLiteral("FACTURASCOMPRA.NUMERO"), QStringLiteral(">="), QStringLiteral("ParNumeroDesde"),
                        numero(s.NumeroDesde));
        if (!s.NumeroHasta.isEmpty())
            c.condicion(QStringLiteral("FACTURASCOMPRA.NUMERO"), QStringLiteral("<="), QStringLiteral("ParNumeroHasta"),
                        numero(s.NumeroHasta));
    }
    CondicionesCodigoPostalReferencia(c, s, QStringLiteral("FACTURASCOMPRA.CODIGOPOSTALPROVEEDOR"),
                                      QStringLiteral("FACTURASCOMPRA.REFERENCIAALBARAN"));
    c.rangoFechasSalvoTodas(s.FechasTodas, QStringLiteral("FACTURASCOMPRA.FECHAALTAFACTURA"),
                            QStringLiteral("ParFecha"), s.FechasDesde, s.FechasHasta);
    // Values 1 and 2 split invoices by whether they are posted to accounts, 3 and 4 by whether tax
    // was withheld; other values add no condition. A null in the tested column matches neither
    // case of its pair.
    switch (s.TipoDocumento) {
    case 1:
        c.agregar(QStringLiteral("AND (FACTURASCOMPRA.CONTABILIZADO = 1)"));
        break;
    case 2:
        c.agregar(QStringLiteral("AND (FACTURASCOMPRA.CONTABILIZADO = 0)"));
        break;
    case 3:
        c.agregar(QStringLiteral("AND (FACTURASCOMPRA.IMPORTERETENCION > 0)"));
        break;
    case 4:
        c.agregar(QStringLiteral("AND (FACTURASCOMPRA.IMPORTERETENCION = 0)"));
        break;
    default:
        break;
    }
    CondicionSituacionImporte(c, s.Situacion, QStringLiteral("FACTURASCOMPRA.IMPORTEPAGADO"),
                              QStringLiteral("FACTURASCOMPRA.TOTALFACTURA"));
}

QString fechaSinHora()
{
    // F_STRIPTIME is not standard SQL, so the database has to provide it. The alias keeps the
    // column's own name, so readers of the result find the same field whether or not the time was
    // removed.
    return QStringLiteral("F_STRIPTIME(FACTURASCOMPRA.FECHAALTAFACTURA) AS FECHAALTAFACTURA,");
}

QString portesMasGastos()
{
    // SQL addition gives null when either amount is null, and no COALESCE replaces it here.
    return QStringLiteral("FACTURASCOMPRA.TOTALPORTES + FACTURASCOMPRA.TOTALGASTOS AS PORTESMASGASTOS,");
}

QString groupByTotalesTipos()
{
    // Grouping by rates as well as by VAT type gives a type used at two percentages two rows.
    // TABLAIVA.CODIGO has to be in the list because the statement is ordered by it.
    return QStringLiteral("GROUP BY BASESFACTURACOMPRA.IVA, TABLAIVA.CODIGO, TABLAIVA.NOMBRE,"
                          " BASESFACTURACOMPRA.PORCENTAJEIVA, BASESFACTURACOMPRA.PORCENTAJERECARGO");
}

// The per-base detail up to the company condition. The statement the query holds before any run
// keeps the invoice's time and counts an intra-community base with its VAT.
QStringList columnasBases(bool inicial)
{
    // National and intra-community bases joined; a national value wins.
    auto base = [](const char *c) {
        // One arg call fills the three %1 marks with the same column name. The choice is made
        // column by column: a national 0 is kept, a national null falls through to the
        // intra-community value, and 0 is used when both are null.
        return QStringLiteral("COALESCE(BASESFACTURACOMPRA.%1, BASESFACTURACOMPRAINTRACOM.%1, 0) AS %1,")
            .arg(QLatin1String(c));
    };
    QStringList b = {QStringLiteral("SELECT FACTURASCOMPRA.IDFACTURASCOMPRA,")};
    for (const char *c : {"BASEIMPONIBLE", "PORCENTAJEIVA", "IMPORTEIVA", "PORCENTAJERECARGO", "IMPORTERECARGO"})
        b << base(c);
    // For a national base of 100 with VAT 21 and surcharge 5.20, TOTALES is 126.20, but 121 in the
    // initial form, which leaves the surcharge out. An intra-community base of 100 with VAT 21
    // gives 100, and 121 initially. A null in any term of the national sum makes the whole sum
    // null, so COALESCE moves on to the next one.
    b << QStringLiteral("FACTURASCOMPRA.SERIEFACTURA, FACTURASCOMPRA.NUMERO, FACTURASCOMPRA.EMPRESA,")
      << (inicial ? QStringLiteral("FACTURASCOMPRA.FECHAALTAFACTURA,") : fechaSinHora())
      << columnasFactura()
      << QStringLiteral("COALESCE((BASESFACTURACOMPRA.BASEIMPONIBLE + BASESFACTURACOMPRA.IMPORTEIVA)"
                        " - FACTURASCOMPRA.IMPORTEPAGADO, (BASESFACTURACOMPRAINTRACOM.BASEIMPONIBLE"
                        " + BASESFACTURACOMPRAINTRACOM.IMPORTEIVA) - FACTURASCOMPRA.IMPORTEPAGADO, 0) AS PENDIENTEPAGO,")
      << portesMasGastos()
      << (inicial ? QStringLiteral("COALESCE(BASESFACTURACOMPRA.BASEIMPONIBLE + BASESFACTURACOMPRA.IMPORTEIVA,"
                                   " BASESFACTURACOMPRAINTRACOM.BASEIMPONIBLE + BASESFACTURACOMPRAINTRACOM.IMPORTEIVA,"
                                   " 0) AS TOTALES,")
                  : QStringLiteral("COALESCE(BASESFACTURACOMPRA.BASEIMPONIBLE + BASESFACTURACOMPRA.IMPORTEIVA"
                                   " + BASESFACTURACOMPRA.IMPORTERECARGO, BASESFACTURACOMPRAINTRACOM.BASEIMPONIBLE,"
                                   " 0) AS TOTALES,"))
      << columnasMaestros();
    // columnasMaestros ends without a comma and must be the last block added before this line,
    // because the VAT columns still follow.
    b.last() += QLatin1Char(',');
    b << QStringLiteral("TABLAIVA.CODIGO AS CODIGOIVA, TABLAIVA.NOMBRE AS NOMBREIVA")
      << QStringLiteral("FROM FACTURASCOMPRA") << unionesBases() << unionesMaestros() << unionTablaIVA()
      << lineaEmpresa();
    return b;
}

} // namespace

ConsultasResumenIVAS ConstruirConsultasResumenIVAS(const SeleccionResumenIVAS &s)
{
    ConsultasResumenIVAS r;

    // Per invoice.
    QStringList f = {QStringLiteral("SELECT FACTURASCOMPRA.IDFACTURASCOMPRA, FACTURASCOMPRA.SERIEFACTURA,"),
                     QStringLiteral("FACTURASCOMPRA.NUMERO, FACTURASCOMPRA.EMPRESA,"), fechaSinHora()};
    f << columnasFactura()
      << QStringLiteral("COALESCE(FACTURASCOMPRA.TOTALFACTURA - FACTURASCOMPRA.IMPORTEPAGADO, 0) AS PENDIENTEPAGO,")
      << portesMasGastos() << columnasMaestros() << QStringLiteral("FROM FACTURASCOMPRA") << unionesMaestros()
      << lineaEmpresa();
    // The company line closes the initial text, so the AND conditions extend its WHERE. The
    // ordering is added after them, since SQL accepts no condition behind ORDER BY.
    r.facturas = ConsultaLineas(f);
    condiciones(r.facturas, s, false);
    r.facturas.agregar(s.OrderBy);

    // Same joins and conditions as the per-invoice list, so the ten sums cover exactly the
    // invoices listed.
    r.totalesFacturas = ConsultaLineas(sumasFacturas(10) << QStringLiteral("FROM FACTURASCOMPRA") << unionesMaestros()
                                                         << lineaEmpresa());
    condiciones(r.totalesFacturas, s, false);

    // TABLAIVA is joined in these columns, so the VAT range can be applied. A range on its code
    // drops rows with a null code, among them those with only an intra-community base.
    r.bases = ConsultaLineas(columnasBases(false));
    condiciones(r.bases, s, true);
    r.bases.agregar(s.OrderBy);

    // The per-base totals join the bases only for a VAT range: an invoice then counts once per
    // joined base row.
    const bool rangoIVA = !s.TipoIvasTodos && (!s.TipoIvaDesde.isEmpty() || !s.TipoIvaHasta.isEmpty());
    QStringList tb = sumasFacturas(8) << QStringLiteral("FROM FACTURASCOMPRA");
    // With a range, an invoice of 121 with two matching bases adds 242 to SUMATOTALFACTURA;
    // without one it adds 121. If "all types" is off but both limits are empty, nothing is joined,
    // and condiciones gets the same false so that it does not name TABLAIVA.
    if (rangoIVA)
        tb << unionesBases() << unionTablaIVA();
    tb << unionesMaestros() << lineaEmpresa();
    r.totalesBases = ConsultaLineas(tb);
    condiciones(r.totalesBases, s, rangoIVA);

    // Totals per VAT rate: national bases only.
    r.totalesTipos = ConsultaLineas(columnasTotalesTipos() << unionesMaestros()
                                                           << QStringLiteral("LEFT OUTER JOIN TABLAIVA ON"
                                                                             " (BASESFACTURACOMPRA.IVA = TABLAIVA.IDTABLAIVA)")
                                                           << lineaEmpresa());
    condiciones(r.totalesTipos, s, true);
    // GROUP BY goes in after the conditions, which belong to the WHERE, and before the ORDER BY.
    // This order is fixed and does not follow s.OrderBy.
    r.totalesTipos.agregar(groupByTotalesTipos());
    r.totalesTipos.agregar(QStringLiteral("ORDER BY TABLAIVA.CODIGO, BASESFACTURACOMPRA.PORCENTAJEIVA,"
                                          " BASESFACTURACOMPRA.PORCENTAJERECARGO"));
    return r;
}

ConsultaLineas ConsultaBasesInicial()
{
    // Only the company limits this statement. Its column names equal those of the per-base detail
    // built later, so whatever is bound to the fields keeps working when the text is replaced.
    ConsultaLineas c(columnasBases(true));
    c.agregar(QStringLiteral("ORDER BY PROVEEDORES.CODIGO, FACTURASCOMPRA.NUMERO"));
    return c;
}

ConsultaLineas ConsultaTotalesBasesInicial()
{
    // No base table is joined, so each invoice of the company counts once.
    return ConsultaLineas(sumasFacturas(8) << QStringLiteral("FROM FACTURASCOMPRA") << unionesMaestros()
                                           << lineaEmpresa());
}

ConsultaLineas ConsultaTotalesTiposIVAInicial()
{
    // TABLAIVA is not joined here, so rows are grouped by the two percentages alone: two VAT types
    // with the same rates share a row. The selected columns equal those of the full statement.
    ConsultaLineas c(columnasTotalesTipos() << lineaEmpresa());
    c.agregar(QStringLiteral("GROUP BY BASESFACTURACOMPRA.PORCENTAJEIVA, BASESFACTURACOMPRA.PORCENTAJERECARGO"));
    return c;
}

QStringList TiposListadoResumenIVAS(int modo)
{
    // The position in this list is the `item` that OrdenacionResumenIVAS and
    // ImpresionListadoResumenIVAS switch on, so entries must keep their places. The VAT entry goes
    // last, at 5, and leaves 0 to 4 equal in both modes.
    QStringList l = {QStringLiteral("  Por Serie y Número Interno"),
                     QStringLiteral("  Por Proveedor, Serie y Número Interno"),
                     QStringLiteral("  Por Forma Pago, Serie y Número Interno"),
                     QStringLiteral("  Por Fecha, Serie y Número Interno"),
                     QStringLiteral("  Por Código Postal, Serie y Número Interno")};
    if (modo == 1)
        l << QStringLiteral("  Por Tipo de I.V.A., Serie y Número Interno");
    return l;
}

std::optional<OrdenResumenIVAS> OrdenacionResumenIVAS(int modo, int item, bool porNombre)
{
    // Series and number end every ordering and settle ties in the first column. Item 3 gives
    // "ORDER BY FACTURASCOMPRA.FECHAALTAFACTURA, SERIESFACTURAS.CODIGO, FACTURASCOMPRA.NUMERO
    // ASC". The ASC belongs to the last column; the others ascend by default.
    const QString serie = QStringLiteral("SERIESFACTURAS.CODIGO, FACTURASCOMPRA.NUMERO");
    auto orden = [&](const char *tipo, const char *ordenado, const QString &primera) {
        return OrdenResumenIVAS{QString::fromUtf8(tipo), QString::fromUtf8(ordenado),
                                QStringLiteral("ORDER BY ") + (primera.isEmpty() ? serie : primera + QStringLiteral(", ") + serie)
                                    + QStringLiteral(" ASC")};
    };
    switch (item) {
    case 0:
        return orden("Por Serie y Número Interno", "Serie y Número Interno", {});
    case 1:
        // The only item that heeds porNombre: the title stays the same, while the ordering text
        // and the sort column change.
        return porNombre ? orden("Por Proveedor, Serie y Número Interno", "Nombre Proveedor, Serie y Número Interno",
                                 QStringLiteral("PROVEEDORES.NOMBRE"))
                         : orden("Por Proveedor, Serie y Número Interno", "Cód. Proveedor, Serie y Número Interno",
                                 QStringLiteral("PROVEEDORES.CODIGO"));
    case 2:
        // By the payment method's id stored on the invoice, not by its code.
        return orden("Por Forma Pago, Serie y Número Interno", "Formas de Pago, Serie y Número Interno",
                     QStringLiteral("FACTURASCOMPRA.FORMAPAGO"));
    case 3:
        return orden("Por Fecha, Serie y Número Interno", "Fecha Factura, Serie y Número Interno",
                     QStringLiteral("FACTURASCOMPRA.FECHAALTAFACTURA"));
    case 4:
        return orden("Por Código Postal, Serie y Número", "Cód. Postal, Serie y Número Interno",
                     QStringLiteral("FACTURASCOMPRA.CODIGOPOSTALPROVEEDOR"));
    case 5:
        // Of the two detail statements only the per-base one joins TABLAIVA, so this ordering is
        // offered in mode 1 alone.
        if (modo == 1)
            return orden("Por Tipo de I.V.A., Serie y Número Interno", "Tipo I.V.A., Serie y Número Interno",
                         QStringLiteral("TABLAIVA.CODIGO"));
        return std::nullopt;
    default:
        // An unknown position, such as -1, gives no ordering, and the caller must test the result
        // before using it.
        return std::nullopt;
    }
}

ImpresionResumenIVAS ImpresionListadoResumenIVAS(int modo, int item)
{
    // The series listing also serves items 2 to 4, told apart by the flag returned with it.
    // Supplier and VAT type have listing numbers of their own. Unlike the ordering, an unknown
    // item still gets an answer here: the series listing with no flag.
    const int serie = modo == 1 ? 910 : 921;
    switch (item) {
    case 1:
        return {modo == 1 ? 911 : 922, {}};
    case 2:
        return {serie, QStringLiteral("TotalizarPorFormaPagoCliente")};
    case 3:
        return {serie, QStringLiteral("TotalizarPorFechaFactura")};
    case 4:
        return {serie, QStringLiteral("TotalizarPorCodigoPostal")};
    case 5:
        if (modo == 1)
            return {915, {}};
        return {serie, {}};
    default:
        return {serie, {}};
    }
}

ArgumentosSeleccion ArgumentosListadoResumenIVAS(const SeleccionResumenIVAS &s, const OpcionesListadoResumenIVAS &o)
{
    ArgumentosSeleccion a;
    a.TipoListado = o.TipoListado;
    // Empty text, text that is not a number, or a value beyond the int range becomes 0, so the
    // print arguments cannot tell a missing limit from a typed 0.
    auto entero = [](const QString &t) {
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        return ok ? n : 0;
    };
    a.NumeroDesde = entero(s.NumeroDesde);
    a.NumeroHasta = entero(s.NumeroHasta);
    a.CodigoProveedorDesde = s.ProveedorDesde;
    a.CodigoProveedorHasta = s.ProveedorHasta;
    a.CodigoSerieDesde = s.SerieDesde;
    a.CodigoSerieHasta = s.SerieHasta;
    // The dates come from the options, not from the selection. Both become the first moment of
    // their day, so FechaHasta marks the start of the last day and not its end.
    a.FechaDesde = o.FechaDesde.startOfDay();
    a.FechaHasta = o.FechaHasta.startOfDay();
    a.Usuario = o.Usuario;
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + o.OrdenadoPor;
    a.TotalizarPorFamilia = 1;
    // The flag must match the spelling returned by ImpresionListadoResumenIVAS exactly. At most
    // one of the three fields is set; an empty or unknown flag leaves them as ArgumentosSeleccion
    // made them.
    if (o.Bandera == QLatin1String("TotalizarPorFormaPagoCliente"))
        a.TotalizarPorFormaPagoCliente = 1;
    else if (o.Bandera == QLatin1String("TotalizarPorFechaFactura"))
        a.TotalizarPorFechaFactura = 1;
    else if (o.Bandera == QLatin1String("TotalizarPorCodigoPostal"))
        a.TotalizarPorCodigoPostal = 1;
    return a;
}
