/*
 * Builds the two SQL statements behind one customer's stock situation: what the deposit notes
 * delivered and what left the deposit warehouses. Both take the same path: a SELECT list in
 * article or family shape, the FROM lines of their origin, the customer's condition, and then
 * ConsultaDepositos with the selection, the company, the parameter binding and the grouping.
 * Nothing is run here. The column aliases are the contract with the window, which reads the
 * results by those names.
 */
#include "reports/pedidos/situaciondepositos/consultasituaciondepositos.h"

namespace {

// No comma ends the list, because the lines of DesdeDepositos follow it directly. The window shows
// the sum of PRECIOMEDIOCOSTE as the total cost, not as an average.
const char *const kSumasDepositos =
    "  SUM(LD.CANTIDADSTOCK1) AS CANTIDADSTOCK1, SUM(LD.CANTIDADSTOCK2) AS CANTIDADSTOCK2,\n"
    "  SUM(LD.CANTIDAD_PREASIGNADA) AS CANTIDAD_PREASIGNADA, SUM(LD.CANTIDAD_USADA) AS CANTIDAD_USADA,\n"
    "  SUM(LD.CANTIDAD_DISPONIBLE) AS CANTIDAD_DISPONIBLE, SUM(LD.IMPORTELINEA) AS IMPORTELINEA,\n"
    "  SUM(LD.PRECIOMEDIOCOSTE) AS PRECIOMEDIOCOSTE";

// The customer the statement is about, as its last condition. A code longer than the customer
// codes (the title of a fixed column of the quadrant) is no customer's: it matches no row and is
// never bound.
QStringList delCliente(QStringList l, const QString &codigoCliente)
{
    // Both texts start with AND, so the lines before them must already have opened the WHERE.
    l << (EsCodigoCliente(codigoCliente) ? QStringLiteral("  AND CL.CODIGO = :PARCODIGOCLIENTE")
                                         : QStringLiteral("  AND 1 = 0"));
    return l;
}

// Makes the same test as delCliente, so the parameter is bound exactly when the statement names
// it; change the two together. The lambda holds its own copy of the code and does not depend on
// the caller's string.
std::function<void(ConsultaLineas &)> asignarCliente(const QString &codigoCliente)
{
    return [codigoCliente](ConsultaLineas &c) {
        if (EsCodigoCliente(codigoCliente))
            c.asignar(QStringLiteral("PARCODIGOCLIENTE"), codigoCliente);
    };
}

// The family view's grouping of one customer's rows.
const QStringList kGrupoFamilias = {QStringLiteral("GROUP BY CL.CODIGO, CL.NOMBRE, AR.FAMILIA, FA.CODIGO, FA.NOMBRE"),
                                    QStringLiteral("ORDER BY FA.CODIGO")};

} // namespace

ConsultaLineas ConsultaDepositosCliente(const SeleccionDepositos &s, const QString &codigoCliente, int empresa)
{
    QStringList l;
    // A family row mixes articles, so their own columns go through MIN. For DOBLESTOCK this means
    // that a family with articles at 0 and 1 gives 0, and the window then shows it in units from
    // CANTIDADSTOCK1.
    if (s.PorFamilias())
        l << QStringLiteral("SELECT CL.CODIGO AS CODIGOCLIENTE, CL.NOMBRE AS NOMBRECLIENTE, AR.FAMILIA,")
          << QStringLiteral("  FA.CODIGO AS CODIGO, FA.NOMBRE AS NOMBRE, MIN(AR.DOBLESTOCK) AS DOBLESTOCK,")
          << QStringLiteral("  MIN(AR.UNIDADMEDIDAVENTAS) AS UNIDADMEDIDAVENTAS,");
    else
        l << QStringLiteral("SELECT CL.CODIGO AS CODIGOCLIENTE, CL.NOMBRE AS NOMBRECLIENTE, LD.ARTICULO,")
          << QStringLiteral("  AR.CODIGO AS CODIGO, LD.DESCRIPCION AS NOMBRE, AR.DOBLESTOCK, AR.UNIDADMEDIDAVENTAS,")
          << QStringLiteral("  AR.FAMILIA, FA.CODIGO AS CODIGOFAMILIA, FA.NOMBRE AS NOMBREFAMILIA,");
    l << QString::fromLatin1(kSumasDepositos).split(QLatin1Char('\n')) << DesdeDepositos(OrigenDepositos::Albaranes);
    // The GROUP BY has to repeat the plain columns of the SELECT above. LD.DESCRIPCION is among
    // them, so an article delivered under two line names, 10 and 5, gives two rows and not one of
    // 15.
    return ConsultaDepositos(
        delCliente(l, codigoCliente), s, OrigenDepositos::Albaranes, empresa, asignarCliente(codigoCliente),
        s.PorFamilias()
            ? kGrupoFamilias
            // The names of one article in a fixed order.
            : QStringList{QStringLiteral("GROUP BY CL.CODIGO, CL.NOMBRE, LD.ARTICULO, AR.CODIGO, LD.DESCRIPCION, AR.DOBLESTOCK,"),
                          QStringLiteral("  AR.FAMILIA, AR.UNIDADMEDIDAVENTAS, FA.CODIGO, FA.NOMBRE"),
                          QStringLiteral("ORDER BY AR.CODIGO, LD.DESCRIPCION")});
}

ConsultaLineas ConsultaPartesCliente(const SeleccionDepositos &s, const QString &codigoCliente, int empresa)
{
    QStringList l;
    if (s.PorFamilias())
        l << QStringLiteral("SELECT CL.CODIGO AS CODIGOCLIENTE, CL.NOMBRE AS NOMBRECLIENTE, AR.FAMILIA,")
          << QStringLiteral("  FA.CODIGO AS CODIGO, FA.NOMBRE AS NOMBRE, MIN(AR.DOBLESTOCK) AS DOBLESTOCK,")
          << QStringLiteral("  MIN(AR.UNIDADMEDIDAVENTAS) AS UNIDADMEDIDAVENTAS, MIN(AR.PRECIOMEDIOCOSTE) AS PRECIOMEDIOCOSTE,");
    else
        l << QStringLiteral("SELECT CL.CODIGO AS CODIGOCLIENTE, CL.NOMBRE AS NOMBRECLIENTE, LPA.ARTICULO,")
          << QStringLiteral("  AR.NOMBRE AS NOMBRE, AR.CODIGO AS CODIGO, AR.DOBLESTOCK, AR.UNIDADMEDIDAVENTAS,")
          << QStringLiteral("  AR.PRECIOMEDIOCOSTE, AR.FAMILIA, FA.CODIGO AS CODIGOFAMILIA, FA.NOMBRE AS NOMBREFAMILIA,");
    // Quantities are the only sums here: the window's second pass takes them off the delivered
    // figures.
    l << QStringLiteral("  SUM(LPA.CANTIDADSTOCK1) AS CANTIDADSTOCK1, SUM(LPA.CANTIDADSTOCK2) AS CANTIDADSTOCK2")
      << DesdeDepositos(OrigenDepositos::Partes) << QStringLiteral("  AND PA.TIPOMOVIMIENTO = 'S'");
    return ConsultaDepositos(
        delCliente(l, codigoCliente), s, OrigenDepositos::Partes, empresa, asignarCliente(codigoCliente),
        s.PorFamilias()
            ? kGrupoFamilias
            : QStringList{QStringLiteral("GROUP BY CL.CODIGO, CL.NOMBRE, LPA.ARTICULO, AR.NOMBRE, AR.CODIGO, AR.DOBLESTOCK,"),
                          QStringLiteral("  AR.PRECIOMEDIOCOSTE, AR.FAMILIA, AR.UNIDADMEDIDAVENTAS, FA.CODIGO, FA.NOMBRE"),
                          QStringLiteral("ORDER BY AR.CODIGO")});
}
