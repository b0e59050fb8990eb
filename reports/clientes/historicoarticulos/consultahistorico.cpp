/*
 * Builds the two SQL queries of a customer's article history, one summed per article and one per
 * delivery note line, and works out the cost and profit of a line. Both queries share their joins
 * and conditions, so they cover the same sales for the same criteria. Two tables link field names
 * to SQL origins: OrigenCampo goes from a field to its origin, and OrderByCampo turns an origin
 * into an ORDER BY line that either query builder accepts. The functions keep no state besides
 * constant tables made on first use.
 */
#include "reports/clientes/historicoarticulos/consultahistorico.h"

#include <QList>
#include <QPair>

#include <cmath>

namespace historico {

namespace {

using Origenes = QList<QPair<const char *, const char *>>;

// Field -> origin of the article query's columns.
const Origenes &origenesArticulos()
{
    // The code and name are qualified because articles and families both have such columns. The
    // family fields, the date and the sums are given by their alias in the SELECT list, since the
    // last two are aggregates. An alias renamed in ConsultaArticulos must be renamed here too.
    static const Origenes o{{"CODIGO", "ARTICULOS.CODIGO"},
                            {"NOMBRE", "ARTICULOS.NOMBRE"},
                            {"CODIGOFAMILIA", "CODIGOFAMILIA"},
                            {"NOMBREFAMILIA", "NOMBREFAMILIA"},
                            {"FECHAALBARAN", "FECHAALBARAN"},
                            {"CANTIDAD1", "CANTIDAD1"},
                            {"CANTIDAD2", "CANTIDAD2"},
                            {"CAJAS", "CAJAS"}};
    return o;
}

// Field -> origin of the line query's columns; the calculated fields have none ("NO").
const Origenes &origenesLineas()
{
    // Maps each alias of ConsultaLineasDetalle to the table column behind it, for instance CAJAS
    // to UNIDADESCAJA. A column added to that query needs an entry here to be sortable.
    static const Origenes o{{"NOMBREFAMILIA", "FAMILIASARTICULOS.NOMBRE"},
                            {"CODIGO", "ARTICULOS.CODIGO"},
                            {"NOMBRE", "ARTICULOS.NOMBRE"},
                            {"DOBLESTOCK", "ARTICULOS.DOBLESTOCK"},
                            {"CODIGOSERIE", "SERIESDOCUMENTOS.CODIGO"},
                            {"NUMERO", "ALBARANESVENTA.NUMERO"},
                            {"FECHAALBARAN", "ALBARANESVENTA.FECHAALBARAN"},
                            {"CANTIDAD1", "LINEASALBARANVENTA.CANTIDADSTOCK1"},
                            {"CANTIDAD2", "LINEASALBARANVENTA.CANTIDADSTOCK2"},
                            {"CAJAS", "LINEASALBARANVENTA.UNIDADESCAJA"},
                            {"CODIGOFAMILIA", "FAMILIASARTICULOS.CODIGO"},
                            {"PRECIO", "LINEASALBARANVENTA.PRECIO"},
                            {"IMPORTEDESCUENTOS", "LINEASALBARANVENTA.IMPORTEDESCUENTOS"},
                            {"IMPORTEIVA", "LINEASALBARANVENTA.IMPORTEIVA"},
                            {"PORCENTAJEIVA", "LINEASALBARANVENTA.PORCENTAJEIVA"},
                            {"PORCENTAJERECARGO", "LINEASALBARANVENTA.PORCENTAJERECARGO"},
                            {"IMPORTERECARGO", "LINEASALBARANVENTA.IMPORTERECARGO"},
                            {"BASEIMPONIBLE", "LINEASALBARANVENTA.BASEIMPONIBLE"},
                            {"IMPORTELINEA", "LINEASALBARANVENTA.IMPORTELINEA"},
                            {"IMPORTEBRUTO", "LINEASALBARANVENTA.IMPORTEBRUTO"},
                            {"BASECOMISION", "LINEASALBARANVENTA.BASECOMISION"},
                            {"IMPORTECOMISIONES", "LINEASALBARANVENTA.IMPORTECOMISIONES"},
                            {"PORCENTAJEDESCUENTOS", "LINEASALBARANVENTA.PORCENTAJEDESCUENTOS"},
                            {"DESCUENTO1", "LINEASALBARANVENTA.DESCUENTO1"},
                            {"DESCUENTO2", "LINEASALBARANVENTA.DESCUENTO2"},
                            {"DESCUENTO3", "LINEASALBARANVENTA.DESCUENTO3"},
                            {"PRECIODIVISA", "LINEASALBARANVENTA.PRECIODIVISA"},
                            {"PRECIOMEDIOCOSTE", "LINEASALBARANVENTA.PRECIOMEDIOCOSTE"},
                            {"PmcUnitario", "NO"},
                            {"CostoLinea", "NO"},
                            {"ImporteBeneficio", "NO"},
                            {"PorcentajeBeneficioVenta", "NO"}};
    return o;
}

const QStringList &uniones()
{
    // Families are joined with an outer join, so lines of an article without a family are kept
    // with null family fields. The inner joins drop lines whose article or delivery note is not
    // found.
    static const QStringList u{
        QStringLiteral("FROM LINEASALBARANVENTA"),
        QStringLiteral("  INNER JOIN ARTICULOS ON LINEASALBARANVENTA.ARTICULO = ARTICULOS.IDARTICULOS"),
        QStringLiteral("  INNER JOIN ALBARANESVENTA ON LINEASALBARANVENTA.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA"),
        QStringLiteral("  LEFT OUTER JOIN FAMILIASARTICULOS ON FAMILIASARTICULOS.IDFAMILIASARTICULOS = ARTICULOS.FAMILIA")};
    return u;
}

// The conditions every load shares, with their values bound; the address only when chosen.
void condiciones(ConsultaLineas &q, const CriteriosHistorico &c)
{
    // Opens the WHERE clause, so further joins must be added before this function is called, and
    // any other condition after it as an AND.
    q.agregar(QStringLiteral("WHERE (ALBARANESVENTA.EMPRESA = :ParIdEmpresa)"));
    q.agregar(QStringLiteral("  AND (ALBARANESVENTA.CLIENTE = :ParIdCliente)"));
    // The bound value is the start of the day: a Fecha of 16:30 also takes in that morning's
    // delivery notes. An invalid Fecha binds null, and a comparison with null matches no row.
    q.agregar(QStringLiteral("  AND (ALBARANESVENTA.FECHAALBARAN >= :ParFecha)"));
    q.asignar(QStringLiteral("ParIdEmpresa"), c.Empresa);
    q.asignar(QStringLiteral("ParIdCliente"), c.Cliente);
    // The whole first day counts.
    q.asignar(QStringLiteral("ParFecha"), c.Fecha.isValid() ? QVariant(c.Fecha.date().startOfDay()) : QVariant());
    // The clause and its value are added together, since a value without its parameter in the text
    // would have nothing to bind to. Zero or less means all the addresses.
    if (c.DireccionEnvio > 0) {
        q.agregar(QStringLiteral("  AND (ALBARANESVENTA.DIRECCIONENVIO = :ParIdDireccionEnvio)"));
        q.asignar(QStringLiteral("ParIdDireccionEnvio"), c.DireccionEnvio);
    }
}

// True selects the table of the summed query, false that of the line query. OrigenCampo and
// OrderByCampo must be called with the same value for one grid.
const Origenes &origenes(bool articulos)
{
    return articulos ? origenesArticulos() : origenesLineas();
}

} // namespace

// One row per article with its latest delivery date and summed quantities: two lines of 3 and 4
// units give a CANTIDAD1 of 7. The clauses are appended in SQL order, so the calls cannot be
// rearranged.
ConsultaLineas ConsultaArticulos(const CriteriosHistorico &c, const QString &orderBy)
{
    ConsultaLineas q({QStringLiteral("SELECT ARTICULOS.CODIGO, ARTICULOS.NOMBRE,"),
                      QStringLiteral("  FAMILIASARTICULOS.CODIGO AS CODIGOFAMILIA, FAMILIASARTICULOS.NOMBRE AS NOMBREFAMILIA,"),
                      QStringLiteral("  MAX(ALBARANESVENTA.FECHAALBARAN) AS FECHAALBARAN,"),
                      QStringLiteral("  SUM(LINEASALBARANVENTA.CANTIDADSTOCK1) AS CANTIDAD1,"),
                      QStringLiteral("  SUM(LINEASALBARANVENTA.CANTIDADSTOCK2) AS CANTIDAD2,"),
                      QStringLiteral("  SUM(LINEASALBARANVENTA.UNIDADESCAJA) AS CAJAS")});
    q.agregar(uniones());
    condiciones(q, c);
    // Lists each selected column that is not an aggregate, as SQL requires; a plain column added
    // to the SELECT must be added here as well.
    q.agregar(QStringLiteral("GROUP BY ARTICULOS.CODIGO, ARTICULOS.NOMBRE, FAMILIASARTICULOS.CODIGO, FAMILIASARTICULOS.NOMBRE"));
    // orderBy is a complete line including the words ORDER BY, as OrderByCampo returns it. An
    // empty one falls back to family and article code.
    q.agregar(orderBy.isEmpty() ? QStringLiteral("ORDER BY FAMILIASARTICULOS.CODIGO, ARTICULOS.CODIGO") : orderBy);
    return q;
}

// Lists the single delivery note lines, for one article or, with a null articulo, for all of them.
// Null and empty are different: an empty code still adds the condition and looks for articles with
// that code.
ConsultaLineas ConsultaLineasDetalle(const CriteriosHistorico &c, const QString *articulo, const QString &orderBy)
{
    ConsultaLineas q({QStringLiteral("SELECT FAMILIASARTICULOS.NOMBRE AS NOMBREFAMILIA, ARTICULOS.CODIGO, ARTICULOS.NOMBRE,"),
                      QStringLiteral("  ARTICULOS.DOBLESTOCK, SERIESDOCUMENTOS.CODIGO AS CODIGOSERIE, ALBARANESVENTA.NUMERO,"),
                      QStringLiteral("  ALBARANESVENTA.FECHAALBARAN, LINEASALBARANVENTA.CANTIDADSTOCK1 AS CANTIDAD1,"),
                      QStringLiteral("  LINEASALBARANVENTA.CANTIDADSTOCK2 AS CANTIDAD2, LINEASALBARANVENTA.UNIDADESCAJA AS CAJAS,"),
                      QStringLiteral("  FAMILIASARTICULOS.CODIGO AS CODIGOFAMILIA, LINEASALBARANVENTA.PRECIO,"),
                      QStringLiteral("  LINEASALBARANVENTA.IMPORTEDESCUENTOS, LINEASALBARANVENTA.IMPORTEIVA,"),
                      QStringLiteral("  LINEASALBARANVENTA.PORCENTAJEIVA, LINEASALBARANVENTA.PORCENTAJERECARGO,"),
                      QStringLiteral("  LINEASALBARANVENTA.IMPORTERECARGO, LINEASALBARANVENTA.BASEIMPONIBLE,"),
                      QStringLiteral("  LINEASALBARANVENTA.IMPORTELINEA, LINEASALBARANVENTA.IMPORTEBRUTO,"),
                      QStringLiteral("  LINEASALBARANVENTA.BASECOMISION, LINEASALBARANVENTA.IMPORTECOMISIONES,"),
                      QStringLiteral("  LINEASALBARANVENTA.PORCENTAJEDESCUENTOS, LINEASALBARANVENTA.DESCUENTO1,"),
                      QStringLiteral("  LINEASALBARANVENTA.DESCUENTO2, LINEASALBARANVENTA.DESCUENTO3,"),
                      QStringLiteral("  LINEASALBARANVENTA.PRECIODIVISA, LINEASALBARANVENTA.PRECIOMEDIOCOSTE")});
    q.agregar(uniones());
    // Only this query shows the series, so the join is added here. It has to stand before
    // condiciones, which starts the WHERE.
    q.agregar(QStringLiteral("  INNER JOIN SERIESDOCUMENTOS ON ALBARANESVENTA.SERIEDOCUMENTO = SERIESDOCUMENTOS.IDSERIESDOCUMENTOS"));
    condiciones(q, c);
    if (articulo) {
        q.agregar(QStringLiteral("  AND (ARTICULOS.CODIGO = :ParCodigoArticulo)"));
        q.asignar(QStringLiteral("ParCodigoArticulo"), *articulo);
    }
    // A given order wins. Without one, the lines of a single article go by series and number, and
    // those of all articles by family and article code.
    if (!orderBy.isEmpty())
        q.agregar(orderBy);
    else if (articulo)
        q.agregar(QStringLiteral("ORDER BY SERIESDOCUMENTOS.CODIGO, ALBARANESVENTA.NUMERO"));
    else
        q.agregar(QStringLiteral("ORDER BY FAMILIASARTICULOS.CODIGO, ARTICULOS.CODIGO"));
    return q;
}

// Finds a field whatever its case: "nombrefamilia" gives FAMILIASARTICULOS.NOMBRE in the line
// query and NOMBREFAMILIA in the article query. A calculated field gives "NO" and an unknown one
// an empty string, so callers have to tell the two apart.
QString OrigenCampo(bool articulos, const QString &campo)
{
    for (const auto &[nombre, origen] : origenes(articulos))
        if (campo.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0)
            return QLatin1String(origen);
    return {};
}

// Expects an origin as OrigenCampo returns it, with the same case. ARTICULOS.CODIGO with
// descendente true gives "ORDER BY ARTICULOS.CODIGO DESC".
QString OrderByCampo(bool articulos, const QString &origen, bool descendente)
{
    for (const auto &[nombre, o] : origenes(articulos)) {
        const QString texto = QLatin1String(o);
        // The line is built only from an origin found in the table, and "NO" is skipped because no
        // column stands behind it. In both cases of no match the result is empty, which makes the
        // query builders use their default order.
        if (texto != QLatin1String("NO") && texto == origen)
            return QStringLiteral("ORDER BY ") + texto + (descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    return {};
}

// precioMedioCoste is taken as the cost of the whole line, not of one unit. With a cost of 60, a
// quantity of 4 and an amount of 100, the unit cost is 15, the profit 40 and the percentage (10000
// - 6000) / 100 = 40.
CalculosLinea CalcularLinea(int dobleStock, double cantidad1, double cantidad2, double precioMedioCoste,
                            double importeLinea)
{
    CalculosLinea r;
    // Articles with dobleStock 1 are costed by their second quantity, all others by the first.
    const double q = dobleStock == 1 ? cantidad2 : cantidad1;
    r.CostoLinea = precioMedioCoste;
    // The absolute value keeps the sign of the cost when the quantity is negative: 60 over -4
    // still gives 15. A quantity of zero takes the whole cost instead of dividing by it.
    r.PmcUnitario = q != 0 ? precioMedioCoste / std::fabs(q) : precioMedioCoste;
    // The percentage is relative to the sale amount, so an amount of zero would divide by zero.
    // Both profit fields then keep the values CalculosLinea starts with.
    if (importeLinea != 0) {
        r.PorcentajeBeneficioVenta = (importeLinea * 100 - r.CostoLinea * 100) / importeLinea;
        r.ImporteBeneficio = importeLinea - r.CostoLinea;
    }
    return r;
}

// Builds the display mask for a number of decimals: 2 gives "#,##0.00" and 3 gives "#,##0.000".
// Zero and negative counts share the mask without a decimal point.
QString Formato(int decimales)
{
    if (decimales <= 0)
        return QStringLiteral("#,###");
    return QStringLiteral("#,##0.") + QString(decimales, QLatin1Char('0'));
}

} // namespace historico
