/*
 * Builds the text and parameters of the statement that the loaders fold into rows. The select list
 * is generated from MedidasProveedor, so the columns and the fields read later come from one list.
 * Lines are appended in the order of the final SQL: select, tables, WHERE with years, scope and
 * supplier range, then grouping and ordering.
 */
#include "reports/estadisticas/estadisticasproveedores/consultaestadisticasproveedores.h"

#include "reports/estadisticas/estadisticasproveedores/cargaestadisticasproveedores.h"

ConsultaLineas ConsultaEstadisticasProveedores(const SeleccionEstadisticasProveedores &s)
{
    // The regeneration date is not a grouping column: companies of the group regenerated at
    // different moments still give one row per supplier, year and month.
    ConsultaLineas c({QStringLiteral("SELECT PROVEEDORES.CODIGO AS CODIGOPROVEEDOR,"),
                      QStringLiteral("   PROVEEDORES.NOMBRE AS NOMBREPROVEEDOR,"),
                      QStringLiteral("   MAX(ESTADISTICASPROVEEDORMES.REGENERADO_ULTIMA_FECHA) AS REGENERADO_ULTIMA_FECHA,"),
                      QStringLiteral("   ESTADISTICASPROVEEDORMES.IDPROVEEDOR AS IDPROVEEDOR,"),
                      QStringLiteral("   ESTADISTICASPROVEEDORMES.ANIO AS ANIO,"),
                      QStringLiteral("   ESTADISTICASPROVEEDORMES.MES  AS MES,")});
    const QStringList &medidas = MedidasProveedor();
    // Each measure but the last is followed by a comma, since FROM comes next.
    for (int i = 0; i < medidas.size(); ++i)
        c.agregar(QStringLiteral("   SUM(ESTADISTICASPROVEEDORMES.%1) AS %1%2")
                      .arg(medidas[i], i + 1 < medidas.size() ? QStringLiteral(",") : QString()));
    c.agregar({QStringLiteral("FROM ESTADISTICASPROVEEDORMES"),
               QStringLiteral("INNER JOIN PROVEEDORES ON (PROVEEDORES.IDPROVEEDORES = ESTADISTICASPROVEEDORMES.IDPROVEEDOR)"),
               QStringLiteral("WHERE (ESTADISTICASPROVEEDORMES.ANIO BETWEEN :ParAnioDesde AND :ParAnioHasta)")});
    c.asignar(QStringLiteral("ParAnioDesde"), s.AnioDesde);
    c.asignar(QStringLiteral("ParAnioHasta"), s.AnioHasta);
    // Scope and range extend the WHERE opened above, so both have to come before the GROUP BY.
    c.empresas(QStringLiteral("ESTADISTICASPROVEEDORMES.EMPRESA"), s.Consolidar, s.Empresa, s.GrupoEmpresas);
    if (!s.ProveedoresTodos)
        c.rango(Entidad::Proveedores, s, QStringLiteral("PROVEEDORES.CODIGO"));
    // One list serves GROUP BY and ORDER BY. The loaders detect a new row by comparing neighbours,
    // so dropping the ordering could split a supplier's year into several rows.
    const QStringList agrupacion = {QStringLiteral("PROVEEDORES.CODIGO,"), QStringLiteral("   PROVEEDORES.NOMBRE,"),
                                    QStringLiteral("   ESTADISTICASPROVEEDORMES.IDPROVEEDOR,"),
                                    QStringLiteral("   ESTADISTICASPROVEEDORMES.ANIO,"),
                                    QStringLiteral("   ESTADISTICASPROVEEDORMES.MES")};
    c.agregar(QStringLiteral("GROUP BY ") + agrupacion.first());
    c.agregar(agrupacion.mid(1));
    c.agregar(QStringLiteral("ORDER BY ") + agrupacion.first());
    c.agregar(agrupacion.mid(1));
    return c;
}
