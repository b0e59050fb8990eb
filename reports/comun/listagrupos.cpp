/*
 * Composes the SELECT for a report's list of groups line by line. Conditions and their values are
 * gathered side by side, so a parameter is bound just when its condition is in the text; with no
 * condition the WHERE line is left out.
 */
#include "reports/comun/listagrupos.h"

ConsultaLineas ConsultaListaGrupos(const QString &tabla, const QString &idAmbito, const QString &desde,
                                   const QString &hasta, bool documento, int idEmpresa)
{
    QStringList l;
    const QString clave = documento ? QStringLiteral("Numero") : QStringLiteral("Codigo");
    if (documento)
        l << QStringLiteral("SELECT %1.SERIEDOCUMENTO,").arg(tabla) << QStringLiteral("%1.Numero,").arg(tabla);
    else
        l << QStringLiteral("SELECT Codigo,") << QStringLiteral("Nombre,");
    // The key column is named after the table: AGENTESVENTA gives IDAGENTESVENTA as ID.
    l << QStringLiteral("ID") + tabla + QStringLiteral(" as ID") << QStringLiteral("FROM ") + tabla;
    QStringList condiciones;
    QList<QPair<QString, QVariant>> valores;
    // These tables are scoped by company even when idAmbito is given, which is then ignored.
    const bool porEmpresa = documento || tabla == QLatin1String("SERIESDOCUMENTOS") || tabla == QLatin1String("AGENTESVENTA");
    if (porEmpresa) {
        condiciones << QStringLiteral("Empresa = :ParAmbito");
        valores.append({QStringLiteral("ParAmbito"), idEmpresa});
    } else if (!idAmbito.isEmpty()) {
        condiciones << QStringLiteral("GrupoEmpresas = :ParAmbito");
        valores.append({QStringLiteral("ParAmbito"), idAmbito.toInt()});
    }
    // Document numbers are bound as integers so that 9 comes before 10; text that is no number
    // becomes 0.
    auto valor = [documento](const QString &t) -> QVariant { return documento ? QVariant(t.trimmed().toInt()) : QVariant(t); };
    if (!desde.isEmpty()) {
        condiciones << clave + QStringLiteral(" >= :ParGrupoDesde");
        valores.append({QStringLiteral("ParGrupoDesde"), valor(desde)});
    }
    if (!hasta.isEmpty()) {
        condiciones << clave + QStringLiteral(" <= :ParGrupoHasta");
        valores.append({QStringLiteral("ParGrupoHasta"), valor(hasta)});
    }
    if (!condiciones.isEmpty())
        l << QStringLiteral("WHERE ") + condiciones.join(QStringLiteral(" AND "));
    l << QStringLiteral("ORDER BY ") + clave + QStringLiteral(" ASC");
    ConsultaLineas c(l);
    for (const auto &v : valores)
        c.asignar(v.first, v.second);
    return c;
}
