/*
 * Builds the two SQL statements of the supplier payment list and holds the table of its sort
 * orders. ConstruirConsultasPagos takes the base texts of the two functions before it, cuts them
 * at their WHERE line, adds one line per criterion in use and closes both with the same ordering.
 * That common order by series and invoice number matters, because the merge walks both results by
 * invoice range. The company parameter stays in the WHERE line without a value here, so whoever
 * opens the statements must set it.
 */
#include "reports/pagos/listadopagos/consultapagos.h"

namespace {

// These two dates stand for an open end. They are compared by date alone, so the time of day
// carried by a bound makes no difference.
const QDate kSinDesde(1900, 1, 1);
const QDate kSinHasta(9999, 12, 31);

// A date range over one column: each end bound as a parameter, the lower one from the start of
// its day, the upper one to its last millisecond; the open ends add nothing.
void rangoFechas(ConsultaLineas &c, const QString &columna, const QString &parametro, const QDateTime &desde,
                 const QDateTime &hasta)
{
    // The ends are tested apart, so a range may be open on one side: from 01/01/1900 to 31/03/2024
    // adds only the upper line.
    if (desde.date() != kSinDesde)
        c.condicion(columna, QStringLiteral(">="), ConsultaLineas::desde(parametro), InicioDia(desde.date()));
    if (hasta.date() != kSinHasta)
        c.condicion(columna, QStringLiteral("<="), ConsultaLineas::hasta(parametro), FinDia(hasta.date()));
}

} // namespace

// The outer joins keep a forecast whose invoice has no bank or payment method. One without an
// invoice still drops out, because the company test on F fails for NULL. The final ORDER BY serves
// this text when used as it stands; ConstruirConsultasPagos cuts it off and adds it again after
// the criteria.
QStringList TextoVencimientosPago()
{
    return {
        QStringLiteral("SELECT SF.CODIGO AS CODIGOSERIEFACTURA, F.NUMERO, F.FECHAALTAFACTURA, F.TOTALFACTURA,"),
        QStringLiteral("  F.IMPORTEPAGADO, F.PROVEEDOR AS IDPROVEEDOR, F.BANCOREMESA, P.IDPREVISIONESPAGO,"),
        QStringLiteral("  F_STRIPTIME(P.FECHA) AS FECHAPREVISION, P.IMPORTEPREVISION, P.NUMEROVENCIMIENTO, P.GASTOS,"),
        QStringLiteral("  P.ESTADO, P.OBSERVACIONES, P.FECHAALTA, P.FECHAMODIFICACION, P.DOCUMENTOPAGO, P.FACTURA,"),
        QStringLiteral("  P.USUARIOALTA, P.USUARIOMODIFICACION, B.CODIGO AS CODIGOBANCO, B.NOMBRE AS NOMBREBANCO,"),
        QStringLiteral("  FP.CODIGO AS CODIGOFORMAPAGO, FP.NOMBRE AS NOMBREFORMAPAGO,"),
        QStringLiteral("  PR.CODIGO AS CODIGOPROVEEDOR, PR.NOMBRE AS NOMBREPROVEEDOR"),
        QStringLiteral("FROM PREVISIONESPAGO P"),
        QStringLiteral("  LEFT OUTER JOIN FACTURASCOMPRA F ON P.FACTURA = F.IDFACTURASCOMPRA"),
        QStringLiteral("  LEFT OUTER JOIN SERIESFACTURAS SF ON F.SERIEFACTURA = SF.IDSERIESFACTURAS"),
        QStringLiteral("  LEFT OUTER JOIN BANCOS B ON F.BANCOREMESA = B.IDBANCOS"),
        QStringLiteral("  LEFT OUTER JOIN FORMASPAGO FP ON F.FORMAPAGO = FP.IDFORMASPAGO"),
        QStringLiteral("  LEFT OUTER JOIN PROVEEDORES PR ON F.PROVEEDOR = PR.IDPROVEEDORES"),
        QStringLiteral("WHERE (F.EMPRESA = :ParEmpresa)"),
        QStringLiteral("ORDER BY SF.CODIGO, F.NUMERO"),
    };
}

// A document linked to three forecasts comes back as three rows, since the forecast's key is among
// the selected columns and DISTINCT can't fold them. IDDOCUMENTOSPAGO is what tells that they
// belong together. BANCOS is joined twice: CODIGOBANCO is the bank of the document,
// CODIGOBANCOFACTURA that of the invoice, whereas in the forecast query CODIGOBANCO comes from the
// invoice.
QStringList TextoDocumentosEmitidos()
{
    return {
        QStringLiteral("SELECT DISTINCT D.IDDOCUMENTOSPAGO, SF.CODIGO AS CODIGOSERIEFACTURA, F.NUMERO,"),
        QStringLiteral("  F.FECHAALTAFACTURA, F.TOTALFACTURA, F.IMPORTEPAGADO, F.PROVEEDOR AS IDPROVEEDOR,"),
        QStringLiteral("  F.BANCOREMESA, P.FACTURA, P.IDPREVISIONESPAGO, D.NUMERODOCUMENTO, D.IMPORTEDOCUMENTO,"),
        QStringLiteral("  D.FECHA AS FECHADOCUMENTO, D.ESTADO, D.OBSERVACIONES, D.FECHAALTA, D.FECHAMODIFICACION,"),
        QStringLiteral("  D.USUARIOALTA, D.USUARIOMODIFICACION, D.BANCO, SD.CODIGO AS CODIGOSERIEDOCUMENTO,"),
        QStringLiteral("  BR.CODIGO AS CODIGOBANCOFACTURA, BR.NOMBRE AS NOMBREBANCOFACTURA,"),
        QStringLiteral("  BD.CODIGO AS CODIGOBANCO, BD.NOMBRE AS NOMBREBANCO,"),
        QStringLiteral("  FP.CODIGO AS CODIGOFORMAPAGO, FP.NOMBRE AS NOMBREFORMAPAGO,"),
        QStringLiteral("  PR.CODIGO AS CODIGOPROVEEDOR, PR.NOMBRE AS NOMBREPROVEEDOR"),
        QStringLiteral("FROM DOCUMENTOSPAGO D"),
        QStringLiteral("  LEFT OUTER JOIN PREVISIONESPAGO P ON D.IDDOCUMENTOSPAGO = P.DOCUMENTOPAGO"),
        QStringLiteral("  LEFT OUTER JOIN FACTURASCOMPRA F ON P.FACTURA = F.IDFACTURASCOMPRA"),
        QStringLiteral("  LEFT OUTER JOIN SERIESFACTURAS SF ON F.SERIEFACTURA = SF.IDSERIESFACTURAS"),
        QStringLiteral("  LEFT OUTER JOIN SERIESFACTURAS SD ON D.SERIE = SD.IDSERIESFACTURAS"),
        QStringLiteral("  LEFT OUTER JOIN BANCOS BD ON D.BANCO = BD.IDBANCOS"),
        QStringLiteral("  LEFT OUTER JOIN BANCOS BR ON F.BANCOREMESA = BR.IDBANCOS"),
        QStringLiteral("  LEFT OUTER JOIN FORMASPAGO FP ON F.FORMAPAGO = FP.IDFORMASPAGO"),
        QStringLiteral("  LEFT OUTER JOIN PROVEEDORES PR ON F.PROVEEDOR = PR.IDPROVEEDORES"),
        QStringLiteral("WHERE (F.EMPRESA = :ParEmpresa)"),
        QStringLiteral("ORDER BY SF.CODIGO, F.NUMERO"),
    };
}

ConsultasPagos ConstruirConsultasPagos(const SeleccionPagos &s, const QStringList &baseVencimientos,
                                       const QStringList &baseDocumentos)
{
    ConsultasPagos r;
    r.conVencimientos = s.Estado != EstadoPagos::Pagadas;
    r.vencimientos = ConsultaLineas(baseVencimientos);
    r.documentos = ConsultaLineas(baseDocumentos);
    // valida is still false on this return and the statements are half built, so callers must test
    // it before using them. With paid documents only, the forecast text is not cut here at all,
    // which does no harm because it is discarded further down.
    if ((r.conVencimientos && !r.vencimientos.conservarHastaWhere()) || !r.documentos.conservarHastaWhere())
        return r;
    r.valida = true;

    ConsultaLineas &v = r.vencimientos;
    ConsultaLineas &d = r.documentos;
    // A forecast that already has a document is left out, as the documents query brings it;
    // otherwise the same due date would be listed twice.
    v.agregar(QStringLiteral("AND (P.DOCUMENTOPAGO IS NULL) AND (P.ESTADO = 'I')"));
    if (!s.ProveedoresTodos)
        for (ConsultaLineas *c : {&v, &d})
            c->rango(Entidad::Proveedores, s, QStringLiteral("PR.CODIGO"));
    // Both statements can use the same parameter names because they are opened as separate
    // queries. Only the column differs: the due date of the forecast or the date of the document.
    if (!s.FechasTodas) {
        rangoFechas(v, QStringLiteral("P.FECHA"), QStringLiteral("ParFecha"), s.FechaInicial, s.FechaFinal);
        rangoFechas(d, QStringLiteral("D.FECHA"), QStringLiteral("ParFecha"), s.FechaInicial, s.FechaFinal);
    }
    if (!s.FechasEmisionTodas) {
        rangoFechas(v, QStringLiteral("P.FECHAALTA"), QStringLiteral("ParFechaEmision"), s.FechaEmisionInicial,
                    s.FechaEmisionFinal);
        rangoFechas(d, QStringLiteral("D.FECHAALTA"), QStringLiteral("ParFechaEmision"), s.FechaEmisionInicial,
                    s.FechaEmisionFinal);
    }
    if (!s.SeriesTodas)
        for (ConsultaLineas *c : {&v, &d})
            c->rango(Entidad::Series, s, QStringLiteral("SF.CODIGO"));
    // The forecasts are filtered by the invoice's bank and the documents by their own, matching
    // the CODIGOBANCO column each statement returns.
    if (!s.BancosTodos) {
        v.rango(Entidad::Bancos, s, QStringLiteral("B.CODIGO"));
        d.rango(Entidad::Bancos, s, QStringLiteral("BD.CODIGO"));
    }
    // The state narrows the documents alone. With Todas neither branch applies, so documents in
    // any state are read together with the open forecasts.
    if (s.Estado == EstadoPagos::Pendientes)
        d.agregar(QStringLiteral("AND (D.ESTADO = 'L')"));
    else if (s.Estado == EstadoPagos::Pagadas)
        d.agregar(QStringLiteral("AND (D.ESTADO = 'C')"));
    // This has to follow the last criterion, since no condition may come after ORDER BY.
    for (ConsultaLineas *c : {&v, &d})
        c->agregar(QStringLiteral("ORDER BY SF.CODIGO, F.NUMERO"));
    // Only paid documents: the forecasts are not read at all.
    if (!r.conVencimientos)
        r.vencimientos = ConsultaLineas();
    return r;
}

// The list is built on the first call and lives until the program ends, so references to its
// entries stay valid. An entry's position is the index of its radio button, which makes the
// sequence part of the contract. Several orders share a listing type: the first, second and sixth
// all print with 950 and differ only in their sort fields.
const QList<OrdenPagos> &OrdenesPagos()
{
    // Item, sort fields, listing type, header texts.
    auto orden = [](const char *item, const char *campos, int tipo, const char *texto, const char *por) {
        OpcionOrden o;
        o.Item = QString::fromUtf8(item);
        o.Campos = QString::fromUtf8(campos);
        o.CodigoListado = tipo;
        o.TipoListado = QString::fromUtf8(texto);
        o.OrdenadoPor = QString::fromUtf8(por);
        return o;
    };
    static const QList<OrdenPagos> ordenes = {
        orden("  Por Proveedor", "NOMBREPROVEEDOR;CODIGOSERIEFACTURA;NUMERO", 950, "Por Proveedor", "Cód. Proveedor"),
        orden("  Por Proveedor y Fecha Vto.", "NOMBREPROVEEDOR;FECHAPAGO;CODIGOSERIEFACTURA;NUMERO", 950, "Por Proveedor", "Cód. Proveedor"),
        orden("  Por Fecha Vto", "FECHAPAGO", 970, "Por Fecha Vto.", "Fecha Vto."),
        orden("  Por Fecha Vto y Proveedor", "FECHAPAGO;NOMBREPROVEEDOR;CODIGOSERIEFACTURA;NUMERO", 970, "Por Fecha Vto.", "Fecha Vto."),
        orden("  Por Banco", "CodigoBanco;FECHAPAGO", 960, "Por Banco", "Cód. Banco"),
        orden("  Por Proveedor y Fecha Emisión", "NOMBREPROVEEDOR;FECHAALTA;CODIGOSERIEFACTURA;NUMERO", 950, "Por Proveedor", "Cód. Proveedor"),
        orden("  Por Fecha Emisión y Proveedor", "FECHAALTA;NOMBREPROVEEDOR;CODIGOSERIEFACTURA;NUMERO", 970, "Por Fecha Vto.", "Fecha Vto."),
    };
    return ordenes;
}
