/*
 * Turns one selection into SQL lines plus named values for three separate reads: collection
 * movements, payment documents in state 'C' and purchase advances without a payment document.
 * FuentesDe tells the caller which of the three a movement type needs; nothing is executed here.
 * Each builder starts from a fixed SELECT, adds a condition only for the ranges that are switched
 * on, and finishes with its ORDER BY.
 */
#include "reports/cobros/cobrospagosbanco/consultacobrospagosbanco.h"

#include "core/modules/movimientoscobro.h"

namespace {

// A range applied as chosen: both ends compared, even an empty one.
void entre(ConsultaLineas &c, bool todos, const QString &columna, const QString &parametro, const QString &desde,
           const QString &hasta)
{
    if (!todos)
        c.rangoCodigosSiempre(columna, parametro, desde, hasta);
}

void fechas(ConsultaLineas &c, const SeleccionCobrosPagosBanco &s, const QString &columna)
{
    // Only the calendar days go into the range; the time part of both ends is dropped here. The
    // column differs per statement while the parameter base name stays the same.
    c.rangoFechasSalvoTodas(s.FechasTodas, columna, QStringLiteral("ParFecha"), s.FechaInicio.date(),
                            s.FechaFin.date());
}

// The bank range every statement of the report applies.
void bancos(ConsultaLineas &c, const SeleccionCobrosPagosBanco &s)
{
    entre(c, s.BancosTodos, QStringLiteral("B.CODIGO"), QStringLiteral("ParBanco"), s.BancoDesde, s.BancoHasta);
}

// The supplier range of the payments and the advances.
void proveedores(ConsultaLineas &c, const SeleccionCobrosPagosBanco &s)
{
    entre(c, s.ProveedoresTodos, QStringLiteral("P.CODIGO"), QStringLiteral("ParProveedor"), s.ProveedorDesde,
          s.ProveedorHasta);
}

} // namespace

// The braces follow the field order cobros, pagos, anticipos. Devoluciones reads the same source
// as Cobros and differs only in the states filtered later, and Anticipos also reads the
// collections: {true, false, true}.
FuentesCobrosPagos FuentesDe(TipoMovimiento tipo)
{
    switch (tipo) {
    case TipoMovimiento::Todos:
        return {true, true, true};
    case TipoMovimiento::Cobros:
    case TipoMovimiento::Devoluciones:
        return {true, false, false};
    case TipoMovimiento::Pagos:
        return {false, true, false};
    case TipoMovimiento::Anticipos:
        return {true, false, true};
    }
    // Reached only by a value outside the enumeration: no source is set, so the load reads
    // nothing.
    return {};
}

ConsultaLineas ConsultaCobrosPorBanco(const SeleccionCobrosPagosBanco &s)
{
    // The shared text is cut at its line breaks so that conditions can be added as further lines.
    ConsultaLineas c(TextoMovimientosCobro(false).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    // The company test is unconditional, so the WHERE exists even when all the ranges are left
    // out.
    c.agregar(QStringLiteral("     WHERE (MC.EMPRESA = :Empresa)"));
    c.asignar(QStringLiteral("Empresa"), s.Empresa);
    entre(c, s.ClientesTodos, QStringLiteral("C.CODIGO"), QStringLiteral("ParCliente"), s.ClienteDesde,
          s.ClienteHasta);
    bancos(c, s);
    entre(c, s.CarterasTodas, QStringLiteral("CA.CODIGO"), QStringLiteral("ParCartera"), s.CarteraDesde,
          s.CarteraHasta);
    if (!s.SeriesTodas)
        CondicionSeriesCobro(c, s.SerieFacturaDesde, s.SerieFacturaHasta);
    fechas(c, s, QStringLiteral("MC.FECHAMOVIMIENTO"));
    CondicionEstados(c, QStringLiteral("MC.ESTADO"), s.Tipo);
    // This must stay the last line and a single one: OrdenarCobros drops exactly one line from the
    // end to put its own order there.
    c.agregar(QStringLiteral("ORDER BY B.CODIGO, MC.FECHAMOVIMIENTO, MC.NUMEROMOVIMIENTO"));
    return c;
}

// Several payment forecasts can point to one document, and the joins would repeat it; DISTINCT
// folds the rows that are equal in all columns. Rows that differ in supplier or portfolio stay
// separate. The inner joins leave out documents without a forecast, purchase invoice or bank.
ConsultaLineas ConsultaPagosPorBanco(const SeleccionCobrosPagosBanco &s)
{
    ConsultaLineas c({
        QStringLiteral("SELECT DISTINCT DP.IDDOCUMENTOSPAGO, SF.CODIGO, DP.NUMERODOCUMENTO, DP.FECHA,"),
        QStringLiteral("  DP.IMPORTEDOCUMENTO AS IMPORTEDOCUMENTOCOMPRA, DP.ESTADO, FC.PROVEEDOR AS IDPROVEEDOR,"),
        QStringLiteral("  DP.OBSERVACIONES, CA.NOMBRE AS NOMBRECARTERA, CA.CODIGO AS CODIGOCARTERA,"),
        QStringLiteral("  B.NOMBRE AS NOMBREBANCO, B.CODIGO AS CODIGOBANCO,"),
        QStringLiteral("  P.CODIGO AS CODIGOPROVEEDOR, P.NOMBRE AS NOMBREPROVEEDOR"),
        QStringLiteral("FROM DOCUMENTOSPAGO DP"),
        QStringLiteral("  LEFT JOIN SERIESFACTURAS SF ON SF.IDSERIESFACTURAS = DP.SERIE"),
        QStringLiteral("  INNER JOIN PREVISIONESPAGO PP ON PP.DOCUMENTOPAGO = DP.IDDOCUMENTOSPAGO"),
        QStringLiteral("  INNER JOIN FACTURASCOMPRA FC ON FC.IDFACTURASCOMPRA = PP.FACTURA"),
        QStringLiteral("  LEFT JOIN PROVEEDORES P ON P.IDPROVEEDORES = FC.PROVEEDOR"),
        QStringLiteral("  LEFT JOIN CARTERAS CA ON CA.IDCARTERAS = FC.CARTERA"),
        QStringLiteral("  INNER JOIN BANCOS B ON B.IDBANCOS = DP.BANCO"),
        QStringLiteral("WHERE (DP.ESTADO = 'C')"),
        QStringLiteral("AND (FC.EMPRESA = :ParEmpresa)"),
    });
    c.asignar(QStringLiteral("ParEmpresa"), s.Empresa);
    proveedores(c, s);
    fechas(c, s, QStringLiteral("DP.FECHA"));
    bancos(c, s);
    c.agregar(QStringLiteral("ORDER BY B.CODIGO, DP.FECHA"));
    return c;
}

// The amount carries the same alias as in the payments statement, so both land in one field of the
// payments table. No document id, portfolio or state is selected; the form supplies the state
// while copying.
ConsultaLineas ConsultaAnticiposCompra(const SeleccionCobrosPagosBanco &s)
{
    ConsultaLineas c({
        QStringLiteral("SELECT A.IMPORTEANTICIPO AS IMPORTEDOCUMENTOCOMPRA, A.FECHA, A.OBSERVACIONES,"),
        QStringLiteral("  A.PROVEEDOR AS IDPROVEEDOR, A.NOMBREBANCO, B.CODIGO AS CODIGOBANCO,"),
        QStringLiteral("  P.CODIGO AS CODIGOPROVEEDOR, P.NOMBRE AS NOMBREPROVEEDOR"),
        QStringLiteral("FROM ANTICIPOSCOMPRA A"),
        QStringLiteral("  LEFT JOIN PROVEEDORES P ON P.IDPROVEEDORES = A.PROVEEDOR"),
        QStringLiteral("  INNER JOIN BANCOS B ON B.IDBANCOS = A.IDBANCO"),
        QStringLiteral("WHERE (A.DOCUMENTOPAGO IS NULL)"),
        // Every company of the session's group, never another group's.
        QStringLiteral("AND (A.EMPRESA IN (SELECT E.IDEMPRESAS FROM EMPRESAS E WHERE E.GRUPOEMPRESAS = :ParGrupoEmpresas))"),
    });
    c.asignar(QStringLiteral("ParGrupoEmpresas"), s.GrupoEmpresas);
    proveedores(c, s);
    bancos(c, s);
    fechas(c, s, QStringLiteral("A.FECHA"));
    c.agregar(QStringLiteral("ORDER BY B.CODIGO, A.FECHA"));
    return c;
}
