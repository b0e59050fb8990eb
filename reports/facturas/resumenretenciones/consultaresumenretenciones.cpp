/*
 * Composes the statement and parameters that list a company's invoices with some withholding,
 * without running it, and words the withholding type for display. The fixed SELECT comes first,
 * each restricted part of the selection then adds its conditions, and the ordering closes it.
 */
#include "reports/facturas/resumenretenciones/consultaresumenretenciones.h"

#include "reports/comun/condicionesfacturas.h"

ConsultaLineas ConsultaResumenRetenciones(const SeleccionRetenciones &s)
{
    QStringList l = {
        QStringLiteral("SELECT FV.IDFACTURASVENTA, SF.CODIGO AS CODIGOSERIE, FV.NUMERO, FV.REFERENCIAALBARAN,"),
        QStringLiteral("  FV.FECHAALTAFACTURA, FV.NOMBRECLIENTE, FV.RAZONSOCIALCLIENTE, FV.NIFCLIENTE,"),
        QStringLiteral("  FV.TOTALPORTES, FV.TOTALGASTOS, FV.TOTALBRUTO, FV.TOTALBASE, FV.TOTALIVA, FV.TOTALRECARGO,"),
        QStringLiteral("  FV.TOTALFACTURA,")};
    // Each invoice carries three sets of withholding columns, the first without suffix. One arg()
    // fills every %1: "_2" gives FV.IMPORTERETENCION_2.
    for (const char *sufijo : {"", "_2", "_3"}) {
        const QString n = QLatin1String(sufijo);
        l << QStringLiteral("  FV.IDTIPORETENCIONIRPF%1, FV.TIPORETENCIONIRPF%1, FV.PORCENTAJERETENCION%1,"
                            " FV.IMPORTERETENCION%1,")
                 .arg(n);
    }
    // Closes the column list, as each set above ends in a comma. The outer parentheses keep the
    // ORs together under the AND; one non-zero percentage is enough, and nulls do not count as
    // non-zero.
    l << QStringLiteral("  CL.CODIGO AS CODIGOCLIENTE") << QStringLiteral("FROM FACTURASVENTA FV")
      << QStringLiteral("  INNER JOIN SERIESFACTURAS SF ON FV.SERIEFACTURA = SF.IDSERIESFACTURAS")
      << QStringLiteral("  INNER JOIN CLIENTES CL ON FV.CLIENTE = CL.IDCLIENTES")
      << QStringLiteral("WHERE (FV.EMPRESA = :ParEmpresa)")
      << QStringLiteral("AND ((FV.PORCENTAJERETENCION <> 0.0) OR (FV.PORCENTAJERETENCION_2 <> 0.0)"
                        " OR (FV.PORCENTAJERETENCION_3 <> 0.0))");
    ConsultaLineas c(l);
    c.asignar(QStringLiteral("ParEmpresa"), s.Empresa);
    if (!s.FechasTodas)
        c.rangoFechas(QStringLiteral("FV.FECHAALTAFACTURA"), QStringLiteral("ParFecha"), s.FechasDesde, s.FechasHasta);
    // Numbers count only along with a series: from "A" with no upper series, and numbers 10 to 50,
    // applies >= 10 and ignores the 50.
    if (!s.SeriesTodas) {
        c.rangoCodigos(QStringLiteral("SF.CODIGO"), QStringLiteral("ParSerie"), s.SerieDesde, s.SerieHasta);
        // The numbers bound the side whose series is given.
        if (!s.SerieDesde.isEmpty() && !s.FacturasDesde.trimmed().isEmpty())
            c.condicion(QStringLiteral("FV.NUMERO"), QStringLiteral(">="), QStringLiteral("ParFacturaDesde"),
                        NumeroAcotado(s.FacturasDesde));
        if (!s.SerieHasta.isEmpty() && !s.FacturasHasta.trimmed().isEmpty())
            c.condicion(QStringLiteral("FV.NUMERO"), QStringLiteral("<="), QStringLiteral("ParFacturaHasta"),
                        NumeroAcotado(s.FacturasHasta));
    }
    if (!s.ClientesTodos)
        c.rangoCodigos(QStringLiteral("CL.CODIGO"), QStringLiteral("ParCliente"), s.ClienteDesde, s.ClienteHasta);
    // Must stay last, after every condition.
    c.agregar(QStringLiteral("ORDER BY SF.CODIGO, FV.NUMERO"));
    return c;
}

// Null or blank gives an empty text. "A " is trimmed and matches; any other value, even "a", reads
// as after VAT.
QString TextoTipoRetencion(const QVariant &tipo)
{
    if (tipo.isNull())
        return {};
    const QString t = tipo.toString().trimmed();
    if (t.isEmpty())
        return {};
    return t == QLatin1String("A") ? QStringLiteral("Antes de IVA") : QStringLiteral("Después de IVA");
}
