/*
 * Translates the movement type chosen in a collection report into SQL conditions with bound
 * parameters. A radio index becomes a TipoMovimiento, the type becomes a list of states, and
 * CondicionEstados writes those into the statement; the series range is an independent condition.
 */
#include "reports/comun/tiposmovimientocobro.h"

QStringList ItemsTiposMovimiento()
{
    return {QStringLiteral("   Todos"), QStringLiteral("   Cobros"), QStringLiteral("   Pagos"),
            QStringLiteral("   Devoluciones"), QStringLiteral("   Anticipos")};
}

QStringList EstadosTipoMovimiento(TipoMovimiento tipo)
{
    switch (tipo) {
    case TipoMovimiento::Cobros:
        return {QStringLiteral("C"), QStringLiteral("CV"), QStringLiteral("CF")};
    case TipoMovimiento::Devoluciones:
        return {QStringLiteral("D")};
    case TipoMovimiento::Anticipos:
        return {QStringLiteral("AL"), QStringLiteral("CAL"), QStringLiteral("AA"),
                QStringLiteral("CAA"), QStringLiteral("AP"), QStringLiteral("CAP")};
    default:
        return {};
    }
}

void CondicionEstados(ConsultaLineas &c, const QString &columna, TipoMovimiento tipo)
{
    const QStringList estados = EstadosTipoMovimiento(tipo);
    if (estados.isEmpty())
        return;
    QStringList partes;
    for (int i = 0; i < estados.size(); ++i) {
        // Numbered from 1: Cobros binds ParEstado1 to "C", ParEstado2 to "CV" and ParEstado3 to
        // "CF".
        const QString parametro = QStringLiteral("ParEstado%1").arg(i + 1);
        partes << QStringLiteral("%1 = :%2").arg(columna, parametro);
        c.asignar(parametro, estados.at(i));
    }
    // The parentheses keep the ORs together; without them AND would bind to the first state alone.
    c.agregar(QStringLiteral("AND (%1)").arg(partes.join(QStringLiteral(" OR "))));
}

void CondicionSeriesCobro(ConsultaLineas &c, const QString &desde, const QString &hasta)
{
    if (desde.isEmpty() || hasta.isEmpty())
        return;
    c.agregar(QStringLiteral("AND ((SF.CODIGO BETWEEN :ParSerieDesde AND :ParSerieHasta)"
                             " OR (DC.SERIE BETWEEN :ParSerieDocumentoDesde AND :ParSerieDocumentoHasta))"));
    // The same two limits are bound twice, because each comparison has its own parameter names.
    c.asignar(QStringLiteral("ParSerieDesde"), desde);
    c.asignar(QStringLiteral("ParSerieHasta"), hasta);
    c.asignar(QStringLiteral("ParSerieDocumentoDesde"), desde);
    c.asignar(QStringLiteral("ParSerieDocumentoHasta"), hasta);
}

TipoMovimiento TipoMovimientoDe(int indice)
{
    return indice >= 0 && indice <= 4 ? static_cast<TipoMovimiento>(indice) : TipoMovimiento::Todos;
}
