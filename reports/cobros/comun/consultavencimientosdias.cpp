/*
 * Builds the statement that reads pending due dates from a stored procedure. The select list and
 * the placeholders are fixed text; the selection supplies only parameter values, so a code is
 * never spliced into the SQL. The caller receives the statement with its values assigned and
 * applies it to a query of its own.
 */
#include "reports/cobros/comun/consultavencimientosdias.h"

ConsultaLineas ConsultaVencimientosDias(const SeleccionVencimientosDias &s, int empresa)
{
    // The aliases are a contract with the reader of the result, which looks the columns up by
    // these names (CODIGOCLIENTE, NUMEROVTO and so on). Renaming one here means renaming it there.
    ConsultaLineas c(QStringList{
        QStringLiteral("SELECT ParCodigoCliente AS CodigoCliente,"),
        QStringLiteral("    ParNombreCliente As NombreCliente,"),
        QStringLiteral("    ParSerie As CodigoSerie,"),
        QStringLiteral("    ParDocumento As Documento,"),
        QStringLiteral("    ParNumeroVencimiento as NumeroVto,"),
        QStringLiteral("    ParFechaFactura as FechaFactura,"),
        QStringLiteral("    ParFechaVto As FechaVto,"),
        QStringLiteral("    ParEstado As Estado,"),
        QStringLiteral("    ParImporteVto As ImporteVto,"),
        QStringLiteral("    ParImporteCobrado As ImporteCobrado,"),
        QStringLiteral("    ParPendiente As Pendiente,"),
        QStringLiteral("    ParNombreFormaPago As NombreFormaPago"),
        QStringLiteral("FROM PrbuscarDocumentoCobroAXDias("),
        QStringLiteral("  :ParClienteInicial, :ParClienteFinal,"),
        QStringLiteral("  :ParAgenteInicial, :ParAgenteFinal,"),
        QStringLiteral("  :ParZonaInicial, :ParZonaFinal,"),
        QStringLiteral("  :ParRutaInicial, :ParRutaFinal, :ParEmpresa)"),
    });
    // An empty end reaches the procedure as an empty text, never as null.
    const auto texto = [](const QString &v) { return QVariant(v.isNull() ? QStringLiteral("") : v); };
    // Each name must match its placeholder in the text above, without the colon.
    c.asignar(QStringLiteral("ParClienteInicial"), texto(s.ClienteDesde));
    c.asignar(QStringLiteral("ParClienteFinal"), texto(s.ClienteHasta));
    c.asignar(QStringLiteral("ParAgenteInicial"), texto(s.AgenteDesde));
    c.asignar(QStringLiteral("ParAgenteFinal"), texto(s.AgenteHasta));
    c.asignar(QStringLiteral("ParZonaInicial"), texto(s.ZonaDesde));
    c.asignar(QStringLiteral("ParZonaFinal"), texto(s.ZonaHasta));
    c.asignar(QStringLiteral("ParRutaInicial"), texto(s.RutaDesde));
    c.asignar(QStringLiteral("ParRutaFinal"), texto(s.RutaHasta));
    // The company goes through its own call because its value depends on three inputs: the tick,
    // the session's company and its group.
    c.empresaProcedimiento(QStringLiteral("ParEmpresa"), s.Consolidar, empresa, s.GrupoEmpresas);
    return c;
}
