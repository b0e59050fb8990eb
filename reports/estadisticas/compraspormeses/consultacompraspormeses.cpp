/*
 * Builds the queries of the purchases-by-month statistics and decides whether their table,
 * ACUMULADOSCOMPRASMES, has to be loaded again. The state of the purchases, from
 * ConsultaUltimoMovimiento, is compared in OmitirRecarga with the state kept in an ini file. A
 * reload takes the queries of ConsultaRecargaAcumulados and ConsultasAmbitoRecargado, in that
 * order; ConsultaProveedorVisualizar then sets the supplier to show, and ConsultaAcumulado reads
 * the result. The scope text made by AmbitoCompras ties these steps together, because rows of
 * several scopes can share the table. Apart from reading and saving the ini file, the code only
 * prepares texts and parameters; running them is up to the caller.
 */
#include "reports/estadisticas/compraspormeses/consultacompraspormeses.h"

#include "core/modules/consultascomprasarticulos.h"
#include "core/routines/numeros.h"
#include "platform/files/filestore.h"
#include "platform/ini/inifile.h"
#include "platform/log/registro.h"

#include <QFileInfo>

namespace {

const QString kTabla = QStringLiteral("ACUMULADOSCOMPRASMES");

// Qualifies a column with the table's name, which the joins need because CODIGO and NOMBRE also
// exist in the master tables: t("CODIGO") gives ACUMULADOSCOMPRASMES.CODIGO.
QString t(const char *columna)
{
    return kTabla + QLatin1Char('.') + QLatin1String(columna);
}

// A real of the cache file: "," or "." before the decimals; 0 when missing or not a number.
double leerReal(const IniFile &ini, const QString &seccion, const char *clave)
{
    QString texto = ini.readString(seccion, QLatin1String(clave)).trimmed();
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = texto.toDouble(&ok);
    return ok ? v : 0.0;
}

// SUM(X) AS X for every month and the total of each suffix.
QStringList sumas(std::initializer_list<const char *> sufijos)
{
    QStringList l;
    const QStringList columnas = ColumnasMeses(sufijos);
    // Each column but the last gets a comma, so the FROM can follow directly. For that reason
    // these sums have to be the last columns of a SELECT.
    for (qsizetype i = 0; i < columnas.size(); ++i)
        l << QStringLiteral("  SUM(%1.%2) AS %2%3").arg(kTabla, columnas[i], i + 1 < columnas.size() ? QStringLiteral(",") : QString());
    return l;
}

// The six monthly measures, summed, for the queries that group. CompraMes2 lists the same six
// suffixes without SUM, so a new measure has to be added in both places.
QStringList seisSumas()
{
    return sumas({"_IMPORTE", "_CANTIDAD1", "_CANTIDAD2", "_CANTIDADCOMPRADA", "_PORCENT_DTO_LINEAS",
                  "_IMPORTE_DTO_LINEAS"});
}

// The joins of the per-supplier and totals queries: the real supplier PRO1, the usual PRO2.
QStringList unionesProveedores()
{
    // The article is an inner join, so rows without one disappear; the others are left joins and
    // keep rows that lack a supplier, family or brand. In the CompraMes query PRO1 and PRO2 stand
    // for other suppliers, so a condition on these aliases cannot be carried over to it.
    return {QStringLiteral("FROM ACUMULADOSCOMPRASMES"),
            QStringLiteral("INNER JOIN ARTICULOS ART ON (ACUMULADOSCOMPRASMES.ID_ARTICULOS = ART.IDARTICULOS)"),
            QStringLiteral("LEFT OUTER JOIN PROVEEDORES PRO1 ON (ACUMULADOSCOMPRASMES.ID_PROVEEDORREAL = PRO1.IDPROVEEDORES)"),
            QStringLiteral("LEFT OUTER JOIN PROVEEDORES PRO2 ON (ACUMULADOSCOMPRASMES.ID_PROVEEDORHABITUAL = PRO2.IDPROVEEDORES)"),
            QStringLiteral("LEFT OUTER JOIN FAMILIASARTICULOS FAM ON (ART.FAMILIA = FAM.IDFAMILIASARTICULOS)"),
            QStringLiteral("LEFT OUTER JOIN GAMAS GAM ON (ART.GAMA = GAM.IDGAMAS)"),
            QStringLiteral("LEFT OUTER JOIN MARCAS MAR ON (ART.MARCA = MAR.IDMARCAS)"),
            QStringLiteral("LEFT OUTER JOIN FABRICANTES FAB ON (ART.FABRICANTE = FAB.IDFABRICANTES)")};
}

// Closes every base text, so whatever is added later can start with AND.
const QString kWhere = QStringLiteral("WHERE (ACUMULADOSCOMPRASMES.ANIO = :PARANIO)");

// Returns what goes after the range conditions: the condition of the detail queries first, then
// GROUP BY and ORDER BY. It has to be added last, since no AND can follow a GROUP BY.
QStringList cola(AcumuladoCompras q)
{
    using A = AcumuladoCompras;
    const QString porProveedor = QStringLiteral("GROUP BY ACUMULADOSCOMPRASMES.ANIO, ACUMULADOSCOMPRASMES.CODIGOPROVEEDORVISUALIZAR, "
                                                "ACUMULADOSCOMPRASMES.NOMBREPROVEEDORVISUALIZAR");
    const QString ordenProveedor = QStringLiteral("ORDER BY ACUMULADOSCOMPRASMES.CODIGOPROVEEDORVISUALIZAR");
    const QString ordenArticulo = QStringLiteral("ORDER BY ACUMULADOSCOMPRASMES.CODIGOFAMILIA, ACUMULADOSCOMPRASMES.CODIGO");
    switch (q) {
    case A::PorProveedor:
        return {porProveedor, ordenProveedor};
    case A::PorProveedor2:
        // Limits the query to one article. ConsultaAcumulado gives PARCODIGOARTICULO no value, so
        // the caller has to do it; the same goes for PARCODIGOPROVEEDOR below.
        return {QStringLiteral("AND (ACUMULADOSCOMPRASMES.CODIGO = :PARCODIGOARTICULO)"), porProveedor, ordenProveedor};
    case A::TotalesDeCompra:
        return {QStringLiteral("GROUP BY ACUMULADOSCOMPRASMES.ANIO")};
    case A::TotalesDeCompra2:
        return {QStringLiteral("AND (ACUMULADOSCOMPRASMES.CODIGOPROVEEDORVISUALIZAR = :PARCODIGOPROVEEDOR)"),
                QStringLiteral("GROUP BY ACUMULADOSCOMPRASMES.ANIO, ACUMULADOSCOMPRASMES.CODIGOPROVEEDORVISUALIZAR")};
    case A::CompraMes:
        // Lists the columns that the SELECT of CompraMes takes without MIN, MAX or SUM, as SQL
        // requires. A plain column added to that SELECT has to be added here too.
        return {QStringLiteral("GROUP BY ACUMULADOSCOMPRASMES.ANIO, ACUMULADOSCOMPRASMES.ID_FAMILIA, "
                               "ACUMULADOSCOMPRASMES.CODIGOFAMILIA, ACUMULADOSCOMPRASMES.NOMBREFAMILIA, "
                               "ACUMULADOSCOMPRASMES.ID_ARTICULOS, ACUMULADOSCOMPRASMES.CODIGO, ACUMULADOSCOMPRASMES.NOMBRE,"),
                QStringLiteral("ACUMULADOSCOMPRASMES.DOBLESTOCK, ACUMULADOSCOMPRASMES.FECHAULTIMACOMPRA, "
                               "ACUMULADOSCOMPRASMES.FECHAULTIMAVENTA,"),
                QStringLiteral("ACUMULADOSCOMPRASMES.CODIGOPROVEEDORHABITUAL, ACUMULADOSCOMPRASMES.NOMBREPROVEEDORHABITUAL, "
                               "ACUMULADOSCOMPRASMES.ID_PROVEEDORHABITUAL,"),
                QStringLiteral("ACUMULADOSCOMPRASMES.PRECIO_MINIMO_IDPROVEEDOR, PRO1.CODIGO, PRO1.NOMBRE,"),
                QStringLiteral("ACUMULADOSCOMPRASMES.PRECIO_MAXIMO_IDPROVEEDOR, PRO2.CODIGO, PRO2.NOMBRE"),
                ordenArticulo};
    case A::CompraMes2:
        // There is no GROUP BY: this query reads the table's rows as they are stored.
        return {QStringLiteral("AND (ACUMULADOSCOMPRASMES.CODIGOPROVEEDORVISUALIZAR = :PARCODIGOPROVEEDOR)"), ordenArticulo};
    }
    return {};
}

} // namespace

// Names the set of rows a run works on. Group 3 consolidated with TipoAlbaranes 1 gives "G3/1",
// company 3 alone gives "E3/1", so a group and a company with the same number stay apart.
// TipoListado is not part of it; ConsultaProveedorVisualizar sets the shown supplier for that
// choice.
QString AmbitoCompras(const SeleccionComprasPorMeses &s, int empresa, int grupoEmpresas)
{
    return (s.Consolidar ? QStringLiteral("G%1").arg(grupoEmpresas) : QStringLiteral("E%1").arg(empresa))
           + QStringLiteral("/%1").arg(s.TipoAlbaranes);
}

namespace {

// One section for each year, such as ESTADISTICACOMPRASMES_2024, so saving one year leaves the
// state of the others alone. Within a year only the last scope saved is remembered.
QString seccionCache(int anio) { return QStringLiteral("ESTADISTICACOMPRASMES_") + QString::number(anio); }

} // namespace

// Returns the state saved at the last load of that year. When the file is refused or cannot be
// loaded, the state comes back with an empty scope, which OmitirRecarga does not accept, so the
// table is loaded again.
EstadoCompraCargada LeerCacheCompras(const QString &fichero, int anio)
{
    EstadoCompraCargada e;
    // The existence test goes first so that a missing file, normal before the first save, is not
    // logged as one that others can change.
    if (QFileInfo::exists(fichero) && !files::othersCannotChange(fichero)) {
        // A file another user could have written could make the program skip the rebuild.
        registro::escribir(QStringLiteral("Otros usuarios pueden modificar %1 o su carpeta: no se tiene en cuenta.")
                               .arg(fichero));
        return e;
    }
    IniFile ini(fichero);
    if (!ini.load())
        return e;
    const QString seccion = seccionCache(anio);
    e.IdEmpresa = ini.readInteger(seccion, QStringLiteral("IDEMPRESA"));
    e.Anio = ini.readInteger(seccion, QStringLiteral("ANIO"));
    e.IdUltimoMovimiento = ini.readInteger(seccion, QStringLiteral("IDULTIMOMOVIMIENTO"));
    e.Cantidad1 = leerReal(ini, seccion, "UltimaCantidad_1_CompraCargada");
    e.Cantidad2 = leerReal(ini, seccion, "UltimaCantidad_2_CompraCargada");
    e.Importe = leerReal(ini, seccion, "UltimoImporteDeCompraCargada");
    e.Ambito = ini.readString(seccion, QStringLiteral("AMBITO")).trimmed();
    return e;
}

// Saves the state of a load in the section of c.Anio, so the year must be filled in. On failure it
// returns false and leaves the reason in `error`, which may be null.
bool GuardarCacheCompras(const QString &fichero, const EstadoCompraCargada &c, QString *error)
{
    IniFile ini(fichero);
    // Loads what the file already holds before changing it, so that the sections of other years
    // are kept when it is saved.
    ini.load();
    // Stops here rather than save over a file whose contents could not be read.
    if (ini.isUnreadable()) {
        if (error)
            *error = ini.errorString();
        return false;
    }
    const QString seccion = seccionCache(c.Anio);
    ini.writeInteger(seccion, QStringLiteral("IDEMPRESA"), c.IdEmpresa);
    ini.writeInteger(seccion, QStringLiteral("ANIO"), c.Anio);
    ini.writeInteger(seccion, QStringLiteral("IDULTIMOMOVIMIENTO"), c.IdUltimoMovimiento);
    // 17 significant digits are enough to get exactly the same double back, so writing and reading
    // add no difference to the comparison in OmitirRecarga.
    const auto real = [](double v) { return QString::number(v, 'g', 17); };
    ini.writeString(seccion, QStringLiteral("UltimaCantidad_1_CompraCargada"), real(c.Cantidad1));
    ini.writeString(seccion, QStringLiteral("UltimaCantidad_2_CompraCargada"), real(c.Cantidad2));
    ini.writeString(seccion, QStringLiteral("UltimoImporteDeCompraCargada"), real(c.Importe));
    ini.writeString(seccion, QStringLiteral("AMBITO"), c.Ambito);
    if (ini.save())
        return true;
    if (error)
        *error = ini.errorString();
    return false;
}

// True only when the purchases look the same as at the last load and the table was loaded for the
// same year, company and scope. One difference is enough to load again.
bool OmitirRecarga(const EstadoCompraCargada &cargada, const EstadoCompraCargada &actual, int decimalesCantidad)
{
    // Compares after rounding, since sums of doubles can differ in their last digits. With 2
    // decimals 10.001 and 10.004 are equal, while 10.00 and 10.01 are not. The amount is rounded
    // to the quantity's decimals as well.
    const auto igual = [decimalesCantidad](double a, double b) {
        return RedondearValor(decimalesCantidad, a) == RedondearValor(decimalesCantidad, b);
    };
    // The highest movement reveals new lines, and the sums reveal changes in old ones: a line
    // corrected from 5 to 7 units keeps the same highest movement but alters the quantity. An
    // empty scope is refused even when both are empty.
    return actual.IdUltimoMovimiento == cargada.IdUltimoMovimiento && igual(actual.Cantidad1, cargada.Cantidad1)
           && igual(actual.Cantidad2, cargada.Cantidad2) && actual.Anio == cargada.Anio
           && actual.IdEmpresa == cargada.IdEmpresa && igual(actual.Importe, cargada.Importe)
           && !actual.Ambito.isEmpty() && actual.Ambito == cargada.Ambito;
}

// Summarises the year's delivery note lines in one row, to be compared with the saved state. With
// no lines there is still one row, with nulls, because the query has aggregates and no GROUP BY.
ConsultaLineas ConsultaUltimoMovimiento(const SeleccionComprasPorMeses &s, int empresa, int grupoEmpresas)
{
    ConsultaLineas c({QStringLiteral("SELECT MAX(LIN.MOVIMIENTOALMACEN) AS IDMOVIMIENTOSALMACEN,"),
                      QStringLiteral("  SUM(LIN.CANTIDADSTOCK1) AS CANTIDADSTOCK1,"),
                      QStringLiteral("  SUM(LIN.CANTIDADSTOCK2) AS CANTIDADSTOCK2,"),
                      QStringLiteral("  SUM(LIN.IMPORTELINEA) AS IMPORTELINEA"),
                      QStringLiteral("FROM LINEASALBARANCOMPRA LIN"),
                      QStringLiteral("INNER JOIN ALBARANESCOMPRA ALB ON (LIN.ALBARANCOMPRA = ALB.IDALBARANESCOMPRA)"),
                      QStringLiteral("WHERE (F_YEAR(ALB.FECHAALBARAN) = :PARANIO)")});
    c.asignar(QStringLiteral("PARANIO"), s.Anio);
    // 1 takes only the delivery notes already invoiced, 2 only those not invoiced; with another
    // value both are counted.
    if (s.TipoAlbaranes == 1)
        c.agregar(QStringLiteral("AND (ALB.FACTURACOMPRA IS NOT NULL)"));
    else if (s.TipoAlbaranes == 2)
        c.agregar(QStringLiteral("AND (ALB.FACTURACOMPRA IS NULL)"));
    // Consolidating reads the companies of the session's group, never another group's.
    c.empresas(QStringLiteral("ALB.EMPRESA"), s.Consolidar, empresa, grupoEmpresas);
    return c;
}

ConsultaLineas ConsultaRecargaAcumulados(const SeleccionComprasPorMeses &s, int empresa, int grupoEmpresas)
{
    // The procedure takes its arguments by position, so their order in this text matters, not the
    // order of the assignments below.
    ConsultaLineas c({QStringLiteral("EXECUTE PROCEDURE PRCARGARACUMULADOSCOMPRASMES "
                                     "(:PARANIO,:PAREMPRESA,:PARIDGRUPOEMPRESAS,:PARTIPOALBARANES,:PARTIPOLISTADO)")});
    c.asignar(QStringLiteral("PARANIO"), s.Anio);
    // Consolidating passes 0 as the company; the group is passed in both cases.
    c.asignar(QStringLiteral("PAREMPRESA"), s.Consolidar ? 0 : empresa);
    c.asignar(QStringLiteral("PARIDGRUPOEMPRESAS"), grupoEmpresas);
    c.asignar(QStringLiteral("PARTIPOALBARANES"), s.TipoAlbaranes);
    c.asignar(QStringLiteral("PARTIPOLISTADO"), s.TipoListado);
    return c;
}

// Returns two statements to be run in this order after the reload: the first removes the scope's
// previous rows and the second gives the scope to the rows its WHERE picks. The other way round,
// the delete would also remove the rows just marked. Rows of other scopes and years are left
// alone.
QList<ConsultaLineas> ConsultasAmbitoRecargado(const SeleccionComprasPorMeses &s, const QString &ambito)
{
    ConsultaLineas borrar({QStringLiteral("DELETE FROM ACUMULADOSCOMPRASMES"),
                           QStringLiteral("WHERE (ANIO = :PARANIO) AND (AMBITO = :PARAMBITO)")});
    ConsultaLineas mover({QStringLiteral("UPDATE ACUMULADOSCOMPRASMES SET AMBITO = :PARAMBITO"),
                          QStringLiteral("WHERE (ANIO = :PARANIO) AND (AMBITO = '')")});
    // Both texts use the same two parameters, so they are filled together.
    for (ConsultaLineas *c : {&borrar, &mover}) {
        c->asignar(QStringLiteral("PARANIO"), s.Anio);
        c->asignar(QStringLiteral("PARAMBITO"), ambito);
    }
    return {borrar, mover};
}

// Copies into the VISUALIZAR columns the supplier that the listing shows. With TipoListado 1 the
// text becomes CODIGOPROVEEDORVISUALIZAR = CODIGOPROVEEDORHABITUAL; with another value it uses
// CODIGOPROVEEDORREAL. It has to run before the supplier queries, which select, group or filter by
// those columns. Rows whose chosen supplier id is not above 0 keep what they had.
ConsultaLineas ConsultaProveedorVisualizar(const SeleccionComprasPorMeses &s, const QString &ambito)
{
    const QString origen = s.TipoListado == 1 ? QStringLiteral("HABITUAL") : QStringLiteral("REAL");
    ConsultaLineas c({QStringLiteral("UPDATE ACUMULADOSCOMPRASMES SET"),
                      QStringLiteral("       CODIGOPROVEEDORVISUALIZAR = CODIGOPROVEEDOR%1,").arg(origen),
                      QStringLiteral("       NOMBREPROVEEDORVISUALIZAR = NOMBREPROVEEDOR%1").arg(origen),
                      QStringLiteral("WHERE (ANIO = :PARANIO) AND (AMBITO = :PARAMBITO) AND (ID_PROVEEDOR%1 > 0)").arg(origen)});
    c.asignar(QStringLiteral("PARANIO"), s.Anio);
    c.asignar(QStringLiteral("PARAMBITO"), ambito);
    return c;
}

// The code ranges that ConsultaAcumulado goes through. An entity added here also needs its column
// in ColumnaRangoAcumulado; without one its range is skipped silently.
const QList<Entidad> &EntidadesComprasPorMeses()
{
    static const QList<Entidad> e = {Entidad::Familias,    Entidad::Articulos,   Entidad::Marcas,
                                     Entidad::Gamas,       Entidad::Fabricantes, Entidad::Proveedores,
                                     Entidad::ProveedoresHabituales};
    return e;
}

// Tells which column a code range filters in each query; an empty text means that the range is not
// applied there. The answer has to fit the aliases joined in TextoBaseAcumulado for that same
// query.
QString ColumnaRangoAcumulado(AcumuladoCompras q, Entidad e)
{
    using A = AcumuladoCompras;
    const bool articulo = q == A::CompraMes || q == A::CompraMes2;
    switch (e) {
    case Entidad::Familias:
        // PorProveedor2 is already limited to one article by its code, so the ranges on the
        // article and its attributes are left out.
        if (q == A::PorProveedor2)
            return {};
        // The article queries use the family code stored in the table; CompraMes2 has no FAM join
        // to take it from.
        return articulo ? t("CODIGOFAMILIA") : QStringLiteral("FAM.CODIGO");
    case Entidad::Articulos:
        return q == A::PorProveedor2 ? QString() : t("CODIGO");
    case Entidad::Marcas:
        return q == A::PorProveedor2 ? QString() : QStringLiteral("MAR.CODIGO");
    case Entidad::Gamas:
        return q == A::PorProveedor2 ? QString() : QStringLiteral("GAM.CODIGO");
    case Entidad::Fabricantes:
        return q == A::PorProveedor2 ? QString() : QStringLiteral("FAB.CODIGO");
    case Entidad::Proveedores:
        // These two queries are already limited to one supplier, so neither supplier range is
        // applied to them.
        if (q == A::CompraMes2 || q == A::TotalesDeCompra2)
            return {};
        // In CompraMes PRO1 is the supplier of the lowest price, not the real one, so the range
        // has to use the code stored in the table. The usual supplier below follows the same rule
        // with PRO2.
        return q == A::CompraMes ? t("CODIGOPROVEEDORREAL") : QStringLiteral("PRO1.CODIGO");
    case Entidad::ProveedoresHabituales:
        if (q == A::CompraMes2 || q == A::TotalesDeCompra2)
            return {};
        return q == A::CompraMes ? t("CODIGOPROVEEDORHABITUAL") : QStringLiteral("PRO2.CODIGO");
    default:
        return {};
    }
}

// Gives the SELECT, the joins and the year condition of each query. Filters, grouping and order
// are added by ConsultaAcumulado, so this text alone is not complete for the queries that group.
QStringList TextoBaseAcumulado(AcumuladoCompras q)
{
    using A = AcumuladoCompras;
    QStringList l;
    switch (q) {
    case A::PorProveedor:
    case A::PorProveedor2:
        l << QStringLiteral("SELECT ACUMULADOSCOMPRASMES.ANIO, ACUMULADOSCOMPRASMES.CODIGOPROVEEDORVISUALIZAR, "
                            "ACUMULADOSCOMPRASMES.NOMBREPROVEEDORVISUALIZAR,")
          << seisSumas() << unionesProveedores();
        break;
    case A::TotalesDeCompra:
    case A::TotalesDeCompra2:
        // The totals need only the amount and the quantity bought, so the other four measures are
        // not summed.
        l << QStringLiteral("SELECT ACUMULADOSCOMPRASMES.ANIO,") << sumas({"_IMPORTE", "_CANTIDADCOMPRADA"})
          << unionesProveedores();
        break;
    case A::CompraMes:
        // One row per article, with its prices taken over all the grouped rows. The medium price
        // is the midpoint of the extremes and not a weighted average: a best price of 2 and a
        // worst of 4 give 3, however much was bought at each. PRO1 and PRO2 are joined here by the
        // suppliers of those two prices.
        l << QStringLiteral("SELECT ACUMULADOSCOMPRASMES.ANIO, ACUMULADOSCOMPRASMES.CODIGO, ACUMULADOSCOMPRASMES.NOMBRE,")
          << QStringLiteral("  ACUMULADOSCOMPRASMES.ID_ARTICULOS, ACUMULADOSCOMPRASMES.ID_FAMILIA, "
                            "ACUMULADOSCOMPRASMES.CODIGOFAMILIA, ACUMULADOSCOMPRASMES.NOMBREFAMILIA,")
          << QStringLiteral("  ACUMULADOSCOMPRASMES.DOBLESTOCK, ACUMULADOSCOMPRASMES.FECHAULTIMACOMPRA, "
                            "ACUMULADOSCOMPRASMES.FECHAULTIMAVENTA,")
          << QStringLiteral("  MIN(ACUMULADOSCOMPRASMES.PRECIOCOMPRA_MEJOR) AS PRECIOCOMPRA_MEJOR,")
          << QStringLiteral("  MAX(ACUMULADOSCOMPRASMES.PRECIOCOMPRA_PEOR) AS PRECIOCOMPRA_PEOR,")
          << QStringLiteral("  ACUMULADOSCOMPRASMES.CODIGOPROVEEDORHABITUAL, ACUMULADOSCOMPRASMES.NOMBREPROVEEDORHABITUAL, "
                            "ACUMULADOSCOMPRASMES.ID_PROVEEDORHABITUAL,")
          << QStringLiteral("  ((MIN(ACUMULADOSCOMPRASMES.PRECIOCOMPRA_MEJOR) + MAX(ACUMULADOSCOMPRASMES.PRECIOCOMPRA_PEOR)) "
                            "/ 2) AS PRECIOCOMPRA_MEDIO,")
          << QStringLiteral("  ACUMULADOSCOMPRASMES.PRECIO_MINIMO_IDPROVEEDOR, ACUMULADOSCOMPRASMES.PRECIO_MAXIMO_IDPROVEEDOR,")
          << QStringLiteral("  PRO1.CODIGO AS PRECIO_MINIMO_CODIGOPROVEEDOR, PRO1.NOMBRE AS PRECIO_MINIMO_NOMBREPROVEEDOR,")
          << QStringLiteral("  PRO2.CODIGO AS PRECIO_MAXIMO_CODIGOPROVEEDOR, PRO2.NOMBRE AS PRECIO_MAXIMO_NOMBREPROVEEDOR,")
          << seisSumas() << QStringLiteral("FROM ACUMULADOSCOMPRASMES")
          << QStringLiteral("INNER JOIN ARTICULOS ART ON (ACUMULADOSCOMPRASMES.ID_ARTICULOS = ART.IDARTICULOS)")
          << QStringLiteral("LEFT OUTER JOIN PROVEEDORES PRO1 ON (ACUMULADOSCOMPRASMES.PRECIO_MINIMO_IDPROVEEDOR = "
                            "PRO1.IDPROVEEDORES)")
          << QStringLiteral("LEFT OUTER JOIN PROVEEDORES PRO2 ON (ACUMULADOSCOMPRASMES.PRECIO_MAXIMO_IDPROVEEDOR = "
                            "PRO2.IDPROVEEDORES)")
          << QStringLiteral("LEFT OUTER JOIN FAMILIASARTICULOS FAM ON (ART.FAMILIA = FAM.IDFAMILIASARTICULOS)")
          << QStringLiteral("LEFT OUTER JOIN GAMAS GAM ON (ART.GAMA = GAM.IDGAMAS)")
          << QStringLiteral("LEFT OUTER JOIN MARCAS MAR ON (ART.MARCA = MAR.IDMARCAS)")
          << QStringLiteral("LEFT OUTER JOIN FABRICANTES FAB ON (ART.FABRICANTE = FAB.IDFABRICANTES)");
        break;
    case A::CompraMes2: {
        // The detail reads stored rows, so the prices, the medium one included, come straight from
        // the table instead of being worked out.
        l << QStringLiteral("SELECT ACUMULADOSCOMPRASMES.ANIO, ACUMULADOSCOMPRASMES.ID_ARTICULOS, ACUMULADOSCOMPRASMES.CODIGO, "
                            "ACUMULADOSCOMPRASMES.NOMBRE, ACUMULADOSCOMPRASMES.DOBLESTOCK,")
          << QStringLiteral("  ACUMULADOSCOMPRASMES.ID_PROVEEDORREAL, ACUMULADOSCOMPRASMES.ID_PROVEEDORHABITUAL,")
          << QStringLiteral("  ACUMULADOSCOMPRASMES.CODIGOPROVEEDORVISUALIZAR, ACUMULADOSCOMPRASMES.NOMBREPROVEEDORVISUALIZAR,")
          << QStringLiteral("  ACUMULADOSCOMPRASMES.PRECIO_MINIMO_IDPROVEEDOR, ACUMULADOSCOMPRASMES.PRECIO_MAXIMO_IDPROVEEDOR,")
          << QStringLiteral("  ACUMULADOSCOMPRASMES.FECHAULTIMACOMPRA, ACUMULADOSCOMPRASMES.FECHAULTIMAVENTA,")
          << QStringLiteral("  ACUMULADOSCOMPRASMES.PRECIOCOMPRA_MEJOR, ACUMULADOSCOMPRASMES.PRECIOCOMPRA_PEOR, "
                            "ACUMULADOSCOMPRASMES.PRECIOCOMPRA_MEDIO,");
        // Every column takes a comma here, unlike in sumas(), because more columns follow.
        for (const QString &c : ColumnasMeses({"_IMPORTE", "_CANTIDAD1", "_CANTIDAD2", "_CANTIDADCOMPRADA",
                                               "_PORCENT_DTO_LINEAS", "_IMPORTE_DTO_LINEAS"}))
            l << QStringLiteral("  ACUMULADOSCOMPRASMES.%1,").arg(c);
        l << QStringLiteral("  ACUMULADOSCOMPRASMES.CODIGOPROVEEDORREAL, ACUMULADOSCOMPRASMES.NOMBREPROVEEDORREAL,")
          << QStringLiteral("  ACUMULADOSCOMPRASMES.CODIGOPROVEEDORHABITUAL, ACUMULADOSCOMPRASMES.NOMBREPROVEEDORHABITUAL,")
          << QStringLiteral("  P1.CODIGO AS PRECIO_MINIMO_CODIGOPROVEEDOR, P1.NOMBRE AS PRECIO_MINIMO_NOMBREPROVEEDOR,")
          << QStringLiteral("  P2.CODIGO AS PRECIO_MAXIMO_CODIGOPROVEEDOR, P2.NOMBRE AS PRECIO_MAXIMO_NOMBREPROVEEDOR,")
          << QStringLiteral("  ACUMULADOSCOMPRASMES.ID_FAMILIA, ACUMULADOSCOMPRASMES.CODIGOFAMILIA, "
                            "ACUMULADOSCOMPRASMES.NOMBREFAMILIA,")
          << QStringLiteral("  GAM.IDGAMAS, GAM.CODIGO AS CODIGOGAMA, GAM.NOMBRE AS NOMBREGAMA,")
          << QStringLiteral("  MAR.IDMARCAS, MAR.CODIGO AS CODIGOMARCA, MAR.NOMBRE AS NOMBREMARCA,")
          << QStringLiteral("  FAB.IDFABRICANTES, FAB.CODIGO AS CODIGOFABRICANTE, FAB.NOMBRE AS NOMBREFABRICANTE")
          << QStringLiteral("FROM ACUMULADOSCOMPRASMES")
          << QStringLiteral("INNER JOIN ARTICULOS ART ON (ACUMULADOSCOMPRASMES.ID_ARTICULOS = ART.IDARTICULOS)")
          << QStringLiteral("LEFT OUTER JOIN PROVEEDORES P1 ON (ACUMULADOSCOMPRASMES.PRECIO_MINIMO_IDPROVEEDOR = "
                            "P1.IDPROVEEDORES)")
          << QStringLiteral("LEFT OUTER JOIN PROVEEDORES P2 ON (ACUMULADOSCOMPRASMES.PRECIO_MAXIMO_IDPROVEEDOR = "
                            "P2.IDPROVEEDORES)")
          << QStringLiteral("LEFT OUTER JOIN GAMAS GAM ON (ART.GAMA = GAM.IDGAMAS)")
          << QStringLiteral("LEFT OUTER JOIN MARCAS MAR ON (ART.MARCA = MAR.IDMARCAS)")
          << QStringLiteral("LEFT OUTER JOIN FABRICANTES FAB ON (ART.FABRICANTE = FAB.IDFABRICANTES)");
        break;
    }
    }
    l << kWhere;
    return l;
}

// Puts a query together in the order SQL needs: base text with its WHERE, scope, code ranges,
// supplier condition and finally grouping and order.
ConsultaLineas ConsultaAcumulado(AcumuladoCompras q, const SeleccionComprasPorMeses &s, const QString &ambito)
{
    ConsultaLineas c(TextoBaseAcumulado(q));
    c.asignar(QStringLiteral("PARANIO"), s.Anio);
    // Without the scope, rows loaded for other companies, groups or delivery note types in the
    // same year would be added to the figures.
    c.agregar(QStringLiteral("AND (ACUMULADOSCOMPRASMES.AMBITO = :PARAMBITO)"));
    c.asignar(QStringLiteral("PARAMBITO"), ambito);
    for (Entidad e : EntidadesComprasPorMeses()) {
        const QString columna = ColumnaRangoAcumulado(q, e);
        if (!columna.isEmpty())
            c.rango(e, s, columna);
    }
    // The two choices exclude each other: with the option on, only rows with real supplier 0 are
    // read, and with it off only those with a supplier. The option therefore does not add the
    // articles without purchases to the rest.
    c.agregar(s.IncluirArticulosSinCompra ? QStringLiteral("AND (ACUMULADOSCOMPRASMES.ID_PROVEEDORREAL = 0)")
                                          : QStringLiteral("AND (ACUMULADOSCOMPRASMES.ID_PROVEEDORREAL > 0)"));
    c.agregar(cola(q));
    return c;
}
