/*
 * Turns what a user typed or chose about invoices into bound values and conditions on a
 * ConsultaLineas. Each condition starts with AND, so the query must already hold a WHERE with a
 * condition in it. Column names become part of the statement's text, while the searched text
 * travels as a parameter.
 */
#include "reports/comun/condicionesfacturas.h"

#include <limits>

int NumeroAcotado(const QString &texto)
{
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return 0;
    // 3000000000 becomes 2147483647 here, where a plain cast to int would turn it negative.
    if (n > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (n < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(n);
}

void CondicionSituacionImporte(ConsultaLineas &c, int situacion, const QString &liquidado, const QString &total)
{
    switch (situacion) {
    case 1:
        c.agregar(QStringLiteral("AND (%1 = 0)").arg(liquidado));
        break;
    case 2:
        c.agregar(QStringLiteral("AND (%1 = %2)").arg(liquidado, total));
        break;
    // With a total of 100, a settled 40 matches; 0 and 100 fall to cases 1 and 2.
    case 3:
        c.agregar(QStringLiteral("AND (%1 > 0) AND (%1 < %2)").arg(liquidado, total));
        break;
    default:
        break;
    }
}

void CondicionPrefijo(ConsultaLineas &c, const QString &columna, const QString &parametro, const QString &texto)
{
    // The "%" goes into the bound value, never into the statement's text.
    c.condicion(columna, QStringLiteral("LIKE"), parametro, texto + QLatin1Char('%'));
}

void CondicionContiene(ConsultaLineas &c, const QString &columna, const QString &parametro, const QString &texto)
{
    c.condicion(columna, QStringLiteral("LIKE"), parametro, QLatin1Char('%') + texto + QLatin1Char('%'));
}
