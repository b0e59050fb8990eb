/*
 * Composes the SQL behind the deposit quadrant and formats the texts of its cells. Two statements
 * list the customers, one from deposit notes and one from store movements; two more sum quantities
 * by customer and article, or by customer and family. The summing ones put together a SELECT, the
 * shared FROM and WHERE lines and a grouping, and leave the ranges to `ConsultaDepositos`. Their
 * row order matters to the form that loads the matrix, which adds up running totals as the rows
 * arrive.
 */
#include "reports/pedidos/cuadrantedepositos/consultacuadrantedepositos.h"

#include "core/routines/numeros.h"
#include "platform/text/numberformat.h"

namespace {

// From the initial-stock day on, whatever the date range.
std::function<void(ConsultaLineas &)> desdeStockInicial(const QString &columna, const QDateTime &fecha)
{
    // The column and date are captured by value because the function runs later, inside
    // `ConsultaDepositos`. Both sides pass through F_STRIPTIME, so a document of the initial day
    // counts whatever its hour. The parameter name must be the same in the condition and in the
    // binding.
    return [columna, fecha](ConsultaLineas &c) {
        c.agregar(QStringLiteral("  AND F_STRIPTIME(%1) >= F_STRIPTIME(:PARFECHASTOCKINCIAL)").arg(columna));
        c.asignar(QStringLiteral("PARFECHASTOCKINCIAL"), fecha);
    };
}

// The family view's grouping over every customer.
const QStringList kGrupoFamilias = {QStringLiteral("GROUP BY CL.CODIGO, AR.FAMILIA, FA.CODIGO, FA.NOMBRE"),
                                    QStringLiteral("ORDER BY FA.CODIGO, CL.CODIGO")};

// A rounded number in `mascara`, or in "#,###.##" (no digits) when it rounds to 0.
QString numero(double valor, const char16_t *mascara)
{
    // The test for 0 comes after rounding: a remainder such as 0.004 becomes 0 and shows no
    // digits, while 0.006 becomes 0.01 and uses `mascara`.
    const double r = RedondearValor(2, valor);
    return text::formatFloat(r == 0 ? QStringView(u"#,###.##") : QStringView(mascara), r);
}

} // namespace

// Dates, articles and families do not narrow this list; apart from the company, only the customer
// range does. Notes without a customer drop out through the INNER JOIN.
ConsultaLineas ConsultaClientesAlbaranesDeposito(const SeleccionDepositos &s, int empresa)
{
    ConsultaLineas c({QStringLiteral("SELECT DISTINCT CL.IDCLIENTES, CL.CODIGO, CL.NOMBRE"),
                      QStringLiteral("FROM ALBARANESDEPOSITO AL"),
                      QStringLiteral("  INNER JOIN CLIENTES CL ON AL.CLIENTE = CL.IDCLIENTES"),
                      QStringLiteral("WHERE AL.EMPRESA = :PARIDEMPRESA")});
    c.asignar(QStringLiteral("PARIDEMPRESA"), empresa);
    if (!s.ClientesTodos)
        c.rangoCodigos(QStringLiteral("CL.CODIGO"), QStringLiteral("ParCliente"), s.ClienteDesde, s.ClienteHasta);
    c.agregar(QStringLiteral("ORDER BY CL.CODIGO"));
    return c;
}

ConsultaLineas ConsultaClientesPartesDeposito(const SeleccionDepositos &s, int empresa)
{
    // The parentheses around the two warehouse tests are needed: AND binds tighter than OR, so
    // without them a destination deposit warehouse alone would let a row in, whatever its company
    // or movement type. A missing warehouse gives a null flag, which does not pass `= 1`.
    ConsultaLineas c({QStringLiteral("SELECT DISTINCT CL.IDCLIENTES, CL.CODIGO, CL.NOMBRE"),
                      QStringLiteral("FROM PARTEALMACEN PA"),
                      QStringLiteral("  LEFT JOIN CLIENTES CL ON PA.CLIENTE = CL.IDCLIENTES"),
                      QStringLiteral("  LEFT JOIN ALMACENES AO ON PA.ALMACEN = AO.IDALMACENES"),
                      QStringLiteral("  LEFT JOIN ALMACENES AD ON PA.ALMACENDESTINO = AD.IDALMACENES"),
                      QStringLiteral("WHERE PA.EMPRESA = :PARIDEMPRESA"),
                      QStringLiteral("  AND PA.CLIENTE IS NOT NULL"),
                      QStringLiteral("  AND PA.TIPOMOVIMIENTO = 'S'"),
                      QStringLiteral("  AND (AO.ALMACENDEPOSITOSN = 1 OR AD.ALMACENDEPOSITOSN = 1)")});
    c.asignar(QStringLiteral("PARIDEMPRESA"), empresa);
    if (!s.ClientesTodos)
        c.rangoCodigos(QStringLiteral("CL.CODIGO"), QStringLiteral("ParCliente"), s.ClienteDesde, s.ClienteHasta);
    c.agregar(QStringLiteral("ORDER BY CL.CODIGO"));
    return c;
}

ConsultaLineas ConsultaCuadranteAlbaranes(const SeleccionDepositos &s, int empresa, const QDateTime &fechaStockInicial)
{
    QStringList l;
    // The family view takes MIN of the flag and the unit because a group holds several articles
    // that may differ. A family mixing DOBLESTOCK 0 and 1 therefore gets 0. In the article view
    // these columns are part of the GROUP BY instead, so a column added to the SELECT must be
    // added there too.
    if (s.PorFamilias())
        l << QStringLiteral("SELECT CL.CODIGO, AR.FAMILIA, FA.CODIGO AS CODIGOFAMILIA, FA.NOMBRE AS NOMBREFAMILIA,")
          << QStringLiteral("  MIN(AR.DOBLESTOCK) AS DOBLESTOCK, MIN(AR.UNIDADMEDIDAVENTAS) AS UNIDADMEDIDAVENTAS,");
    else
        l << QStringLiteral("SELECT CL.CODIGO, LD.ARTICULO, MIN(LD.DESCRIPCION) AS NOMBREARTICULO, LD.ALMACENDEPOSITO,")
          << QStringLiteral("  AR.CODIGO AS CODIGOARTICULO, AR.DOBLESTOCK, AR.UNIDADMEDIDAVENTAS, AR.FAMILIA,")
          << QStringLiteral("  FA.CODIGO AS CODIGOFAMILIA, FA.NOMBRE AS NOMBREFAMILIA,");
    // PRECIOMEDIOCOSTE is summed over the lines like the quantities, so the loader divides it by
    // the summed stock quantity to get a cost per unit.
    l << QStringLiteral("  SUM(LD.CANTIDADSTOCK1) AS CANTIDADSTOCK1, SUM(LD.CANTIDADSTOCK2) AS CANTIDADSTOCK2,")
      << QStringLiteral("  SUM(LD.CANTIDAD_PREASIGNADA) AS CANTIDAD_PREASIGNADA,")
      << QStringLiteral("  SUM(LD.CANTIDAD_DISPONIBLE) AS CANTIDAD_DISPONIBLE, SUM(LD.PRECIOMEDIOCOSTE) AS PRECIOMEDIOCOSTE")
      << DesdeDepositos(OrigenDepositos::Albaranes);
    return ConsultaDepositos(
        l, s, OrigenDepositos::Albaranes, empresa, desdeStockInicial(QStringLiteral("AL.FECHAALBARAN"), fechaStockInicial),
        s.PorFamilias()
            ? kGrupoFamilias
            // The warehouses of one customer's article in a fixed order: the first gives the initial stock.
            : QStringList{QStringLiteral("GROUP BY CL.CODIGO, LD.ARTICULO, LD.ALMACENDEPOSITO, AR.CODIGO, AR.DOBLESTOCK,"),
                          QStringLiteral("  AR.FAMILIA, AR.UNIDADMEDIDAVENTAS, FA.CODIGO, FA.NOMBRE"),
                          QStringLiteral("ORDER BY AR.CODIGO, CL.CODIGO, LD.ALMACENDEPOSITO")});
}

ConsultaLineas ConsultaCuadrantePartes(const SeleccionDepositos &s, int empresa, const QDateTime &fechaStockInicial)
{
    // Here PRECIOMEDIOCOSTE comes from the article and is not summed: the loader multiplies it by
    // the summed quantity. Warehouses are not told apart, so an article gives one row per
    // customer.
    QStringList l;
    if (s.PorFamilias())
        l << QStringLiteral("SELECT CL.CODIGO, AR.FAMILIA, FA.CODIGO AS CODIGOFAMILIA, FA.NOMBRE AS NOMBREFAMILIA,")
          << QStringLiteral("  MIN(AR.DOBLESTOCK) AS DOBLESTOCK, MIN(AR.UNIDADMEDIDAVENTAS) AS UNIDADMEDIDAVENTAS,")
          << QStringLiteral("  MIN(AR.PRECIOMEDIOCOSTE) AS PRECIOMEDIOCOSTE,");
    else
        l << QStringLiteral("SELECT CL.CODIGO, LPA.ARTICULO, AR.NOMBRE AS NOMBREARTICULO, AR.CODIGO AS CODIGOARTICULO,")
          << QStringLiteral("  AR.DOBLESTOCK, AR.UNIDADMEDIDAVENTAS, AR.PRECIOMEDIOCOSTE, AR.FAMILIA,")
          << QStringLiteral("  FA.CODIGO AS CODIGOFAMILIA, FA.NOMBRE AS NOMBREFAMILIA,");
    // The two extra conditions follow `DesdeDepositos` because its lines end in the WHERE clause
    // that they continue.
    l << QStringLiteral("  SUM(LPA.CANTIDADSTOCK1) AS CANTIDADSTOCK1, SUM(LPA.CANTIDADSTOCK2) AS CANTIDADSTOCK2")
      << DesdeDepositos(OrigenDepositos::Partes)
      << QStringLiteral("  AND (PA.TIPOMOVIMIENTO = 'S' OR PA.TIPOMOVIMIENTO = 'ST')")
      << QStringLiteral("  AND PA.CLIENTE > 0");
    return ConsultaDepositos(
        l, s, OrigenDepositos::Partes, empresa, desdeStockInicial(QStringLiteral("PA.FECHA"), fechaStockInicial),
        s.PorFamilias()
            ? kGrupoFamilias
            : QStringList{QStringLiteral("GROUP BY CL.CODIGO, LPA.ARTICULO, AR.NOMBRE, AR.CODIGO, AR.DOBLESTOCK,"),
                          QStringLiteral("  AR.PRECIOMEDIOCOSTE, AR.FAMILIA, AR.UNIDADMEDIDAVENTAS, FA.CODIGO, FA.NOMBRE"),
                          QStringLiteral("ORDER BY AR.CODIGO, CL.CODIGO")});
}

QString TextoCeldaDeposito(double cantidad, double coste, const QString &unidad)
{
    // The line break puts the cost under the quantity, which is why the grid gives its rows the
    // height of two lines.
    return numero(cantidad, u"#,##0.##") + QLatin1Char(' ') + unidad + QStringLiteral("  \r\n(")
           + numero(coste, u"#,##0.00") + QStringLiteral(" €)  ");
}

QString TextoCosteDeposito(double coste)
{
    return numero(coste, u"#,##0.00") + QStringLiteral(" €  ");
}
