/*
 * Adds three sales orders to company 3, with their lines, agents and commission rows, from a table
 * of fixed values. fill() first looks up a model order and two agents, and adds nothing unless it
 * finds them all. Each order is then written as header, agents and lines, a line being followed by
 * its commissions. The line insert reads the header back for delivery date, state and warehouse,
 * and the ids taken in fill() tie the rows together, so the order of the inserts matters.
 */
#include "db/sample/areas/salesordersummaryarea.h"

#include "db/sample/samplecontext.h"

#include <QDateTime>

namespace {

// A new order of the company copying the header of its first order, with its own number, states,
// reference, dates and amounts.
const char *const kCabecera =
    "INSERT INTO PEDIDOSVENTA (IDPEDIDOSVENTA, EMPRESA, CLIENTE, FECHAPEDIDO, SERIEDOCUMENTO, NUMERO, ESTADO,"
    " ESTADO2, REFERENCIAPEDIDO, FECHAENTREGA, FECHAPREPARACIONCARGA, FORMAPAGO, ALMACEN, DIVISA, MONEDAEMPRESA,"
    " REGIMENIVA, ASUNTO, RUTA, DIRECCIONENVIO, CARTERA, CAMBIODIVISA, NOMBRECLIENTE, RAZONSOCIALCLIENTE,"
    " DOMICILIOCLIENTE, LOCALIDADCLIENTE, PROVINCIACLIENTE, CODIGOPOSTALCLIENTE, NIFCLIENTE, FORMAENVIO, ENVIOA,"
    " PESOTOTALPEDIDO, IMPORTEBRUTO, IMPORTEDESCUENTOLINEAS, IMPORTEDESCUENTOS, BASEIMPONIBLE, IMPORTEIVA,"
    " IMPORTERECARGO, IMPORTEPEDIDO, IMPORTECOMISIONES, IMPORTEGASTOS, PORTES, GASTOS, PORCENTAJEIVAPORTESGASTOS,"
    " APLICARIVASN, APLICARRECARGOSN, NOTASPEDIDO, FECHAALTA, USUARIOALTA)"
    " SELECT CAST(:ID AS INTEGER), EMPRESA, CLIENTE, CAST(:FECHA AS TIMESTAMP), SERIEDOCUMENTO,"
    " CAST(:NUMERO AS INTEGER), CAST(:ESTADO AS CHAR(1)), CAST(:ESTADO2 AS CHAR(1)),"
    " CAST(:REFERENCIA AS VARCHAR(35)), CAST(:ENTREGA AS TIMESTAMP), CAST(:ENTREGA AS TIMESTAMP) - 1, FORMAPAGO,"
    " ALMACEN, DIVISA, MONEDAEMPRESA, REGIMENIVA, ASUNTO, RUTA, DIRECCIONENVIO, CARTERA, 1, NOMBRECLIENTE,"
    " RAZONSOCIALCLIENTE, DOMICILIOCLIENTE, LOCALIDADCLIENTE, PROVINCIACLIENTE, CODIGOPOSTALCLIENTE, NIFCLIENTE,"
    " FORMAENVIO, 'Muelle de carga', 0, CAST(:BRUTO AS DOUBLE PRECISION), CAST(:DTOS AS DOUBLE PRECISION),"
    " CAST(:DTOS AS DOUBLE PRECISION), CAST(:BASE AS DOUBLE PRECISION), CAST(:IVA AS DOUBLE PRECISION), 0,"
    " CAST(:TOTAL AS DOUBLE PRECISION), CAST(:COMISIONES AS DOUBLE PRECISION), CAST(:GASTOS AS DOUBLE PRECISION),"
    " 0, 0, 21, 1, 0, 'Pedido del resumen', CAST(:FECHA AS TIMESTAMP), USUARIOALTA"
    " FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = :MODELO";

// One line: the article by code in the company's group, in the order's warehouse.
const char *const kLinea =
    "INSERT INTO LINEASPEDIDOVENTA (IDLINEASPEDIDOVENTA, PEDIDOVENTA, NUMEROLINEA, ARTICULO, NOMBREARTICULO,"
    " CANTIDADPEDIDASTOCK1, CANTIDADPEDIDASTOCK2, CANTIDADSERVIDASTOCK1, CANTIDADSERVIDASTOCK2,"
    " CANTIDADCANCELADASTOCK1, CANTIDADCANCELADASTOCK2, CANTIDADALBARANARSTOCK1, CANTIDADALBARANARSTOCK2,"
    " PRECIO, PRECIODIVISA, PRECIOMEDIOCOSTE, PORCENTAJEDESCUENTOS, DESCUENTO1, DESCUENTO2, DESCUENTO3,"
    " IMPORTEDESCUENTOS, IMPORTEBRUTO, BASEIMPONIBLE, IMPORTEIVA, IMPORTERECARGO, IMPORTELINEA, PORCENTAJEIVA,"
    " CANTIDADCAJAS, UNIDADESCAJA, FECHAENTREGA, ESTADO, ALMACEN)"
    " SELECT CAST(:IDLINEA AS INTEGER), P.IDPEDIDOSVENTA, CAST(:LINEA AS INTEGER), A.IDARTICULOS, A.NOMBRE,"
    " CAST(:PEDIDA AS DOUBLE PRECISION), 0, CAST(:SERVIDA AS DOUBLE PRECISION), 0,"
    " CAST(:CANCELADA AS DOUBLE PRECISION), 0, CAST(:ALBARANAR AS DOUBLE PRECISION), 0,"
    " CAST(:PRECIO AS DOUBLE PRECISION), CAST(:PRECIO AS DOUBLE PRECISION), CAST(:PRECIO AS DOUBLE PRECISION) * 0.7,"
    " CAST(:PORCENTAJE AS DOUBLE PRECISION), CAST(:PORCENTAJE AS DOUBLE PRECISION), 0, 0,"
    " CAST(:DESCUENTO AS DOUBLE PRECISION), CAST(:PEDIDA AS DOUBLE PRECISION) * CAST(:PRECIO AS DOUBLE PRECISION),"
    " CAST(:PEDIDA AS DOUBLE PRECISION) * CAST(:PRECIO AS DOUBLE PRECISION) - CAST(:DESCUENTO AS DOUBLE PRECISION),"
    " 0, 0,"
    " CAST(:PEDIDA AS DOUBLE PRECISION) * CAST(:PRECIO AS DOUBLE PRECISION) - CAST(:DESCUENTO AS DOUBLE PRECISION),"
    " 21, 1, 6, P.FECHAENTREGA, P.ESTADO, P.ALMACEN"
    " FROM PEDIDOSVENTA P JOIN EMPRESAS E ON E.IDEMPRESAS = P.EMPRESA"
    " JOIN ARTICULOS A ON A.GRUPOEMPRESAS = E.GRUPOEMPRESAS AND A.CODIGO = :ARTICULO"
    " WHERE P.IDPEDIDOSVENTA = :ID";

// Links an agent to the order as a whole; the commission by line is kept apart, in the rows of
// kComision.
const char *const kAgente =
    "INSERT INTO AGENTESPEDIDOSVENTA (PEDIDOVENTA, AGENTEVENTA, AGENTEPRINCIPAL)"
    " VALUES (CAST(:ID AS INTEGER), CAST(:AGENTE AS INTEGER), CAST(:PRINCIPAL AS SMALLINT))";

// Commission of one agent on one line. The amount arrives already worked out by fill(), and the
// amount per unit is stored as 0.
const char *const kComision =
    "INSERT INTO AGENTESLINEASPEDIDOVENTA (LINEAPEDIDOVENTA, PEDIDOVENTA, AGENTEVENTA, PORCENTAJECOMISION,"
    " IMPORTEUNIDAD, IMPORTECOMISION)"
    " VALUES (CAST(:LINEA AS INTEGER), CAST(:ID AS INTEGER), CAST(:AGENTE AS INTEGER),"
    " CAST(:PORCENTAJE AS DOUBLE PRECISION), 0, CAST(:IMPORTE AS DOUBLE PRECISION))";

// Values of one order line; its name comes from the article. The SQL derives the rest: 10 ordered
// at 3.0 with a discount of 1.5 gives a gross of 30, a base and line amount of 28.5, and an
// average cost of 3.0 * 0.7 = 2.1.
struct Linea
{
    const char *articulo;
    // The discount is held both as percentage and as amount, and neither is computed from the
    // other: 5 % of 30 is the 1.5 given beside it. Change both together, along with the order's
    // totals.
    double pedida, servida, cancelada, albaranar, precio, porcentaje, descuento;
    // Commission percentage of the first and the second agent (0: no commission row).
    double comision1, comision2;
};

// One order with its header amounts written out by hand. Nothing here sums the lines, so a change
// to a line has to be carried into these figures.
struct Pedido
{
    int numero;
    const char *estado, *estado2, *referencia;
    int diasPedido, diasEntrega; // from the reference day
    // In order 2000 the lines give 30 + 24 + 12 = 66 gross; less 1.5 the base is 64.5, 21 % tax is
    // 13.545, entered as 13.55, and the total is 78.05. The discount fills both discount columns
    // of the header, and gastos goes to IMPORTEGASTOS, while the column GASTOS gets 0.
    double bruto, dtos, base, iva, total, comisiones, gastos;
    // When false the order still gets the first agent, and any comision2 on its lines is ignored.
    bool dosAgentes;
    QList<Linea> lineas;
};

} // namespace

void SalesOrderSummaryArea::fill(SampleContext &context) const
{
    // Filled by position. A line reads article, ordered, served, cancelled, albaranar, price,
    // discount percentage, discount amount and the two commissions; as the numbers are all
    // doubles, a swapped pair would go unnoticed by the compiler.
    const QList<Pedido> pedidos = {
        {2000, "M", "A", "Pedido 2000", -2, 4, 66.0, 1.5, 64.5, 13.55, 78.05, 3.23, 2.0, true,
         {{"AR0001", 10, 2, 0, 3, 3.0, 5, 1.5, 5, 2},
          {"AR0005", 4, 0, 0, 0, 6.0, 0, 0, 5, 0},
          {"AR0002", 6, 1, 1, 0, 2.0, 0, 0, 0, 2}}},
        {2001, "P", "L", "PEDIDO URGENTE 2001", -3, 2, 20.0, 0, 20.0, 4.2, 24.2, 0, 0, false,
         {{"AR0003", 2, 5, 0, 0, 4.0, 0, 0, 0, 0}, {"AR0004", 3, 0, 0, 1, 4.0, 0, 0, 0, 0}}},
        {2002, "X", "M", "pedido web 2002", -4, 1, 15.0, 0, 15.0, 3.15, 18.15, 0, 0, false,
         {{"AR0004", 3, 0, 3, 0, 5.0, 0, 0, 0, 0}}},
    };
    const QDate dia = context.referenceDay();
    // Looked up once, before the loop, so all three orders copy the same earlier order and none
    // copies another of the three.
    const auto modelo = context.select(
        QStringLiteral("SELECT FIRST 1 IDPEDIDOSVENTA FROM PEDIDOSVENTA WHERE EMPRESA = 3 ORDER BY IDPEDIDOSVENTA"));
    // Ordering by code makes the choice repeatable: the agent with the lowest code comes first and
    // becomes the main one.
    const auto agentes = context.select(
        QStringLiteral("SELECT FIRST 2 IDAGENTESVENTA FROM AGENTESVENTA WHERE EMPRESA = 3 ORDER BY CODIGO"));
    // Both agents are required even though only order 2000 uses the second, so the orders are
    // added all together or not at all.
    if (modelo.empty() || agentes.size() < 2)
        return;
    const QVariant agente[2] = {agentes[0].at(0), agentes[1].at(0)};
    for (const Pedido &p : pedidos) {
        const int id = context.nextId(QStringLiteral("PEDIDOSVENTA"));
        // Plain ASCII SQL and references, so Latin-1 decoding is enough; an accented literal added
        // to these texts would need UTF-8. The load preparation date is not bound: the SQL sets it
        // one day before the delivery.
        context.select(QString::fromLatin1(kCabecera),
                       {{QStringLiteral("ID"), id},
                        {QStringLiteral("FECHA"), QDateTime(dia.addDays(p.diasPedido), QTime(9, 30))},
                        {QStringLiteral("NUMERO"), p.numero},
                        {QStringLiteral("ESTADO"), QString::fromLatin1(p.estado)},
                        {QStringLiteral("ESTADO2"), QString::fromLatin1(p.estado2)},
                        {QStringLiteral("REFERENCIA"), QString::fromLatin1(p.referencia)},
                        {QStringLiteral("ENTREGA"), QDateTime(dia.addDays(p.diasEntrega), QTime(0, 0))},
                        {QStringLiteral("BRUTO"), p.bruto},
                        {QStringLiteral("DTOS"), p.dtos},
                        {QStringLiteral("BASE"), p.base},
                        {QStringLiteral("IVA"), p.iva},
                        {QStringLiteral("TOTAL"), p.total},
                        {QStringLiteral("COMISIONES"), p.comisiones},
                        {QStringLiteral("GASTOS"), p.gastos},
                        {QStringLiteral("MODELO"), modelo.front().at(0)}});
        context.countInsert(QStringLiteral("PEDIDOSVENTA"));
        const int numAgentes = p.dosAgentes ? 2 : 1;
        // Index 0 is flagged as the main agent with 1, and the second one gets 0.
        for (int a = 0; a < numAgentes; ++a)
            context.select(QString::fromLatin1(kAgente), {{QStringLiteral("ID"), id},
                                                          {QStringLiteral("AGENTE"), agente[a]},
                                                          {QStringLiteral("PRINCIPAL"), a == 0 ? 1 : 0}});
        int numero = 0;
        for (const Linea &l : p.lineas) {
            // Taken in code because the commission rows below must name the same line.
            const int idLinea = context.nextId(QStringLiteral("LINEASPEDIDOVENTA"));
            // The article code must exist in the group of company 3. Otherwise this insert selects
            // nothing, while the commission inserts that follow would still use idLinea.
            context.select(QString::fromLatin1(kLinea), {{QStringLiteral("IDLINEA"), idLinea},
                                                         {QStringLiteral("LINEA"), ++numero},
                                                         {QStringLiteral("PEDIDA"), l.pedida},
                                                         {QStringLiteral("SERVIDA"), l.servida},
                                                         {QStringLiteral("CANCELADA"), l.cancelada},
                                                         {QStringLiteral("ALBARANAR"), l.albaranar},
                                                         {QStringLiteral("PRECIO"), l.precio},
                                                         {QStringLiteral("PORCENTAJE"), l.porcentaje},
                                                         {QStringLiteral("DESCUENTO"), l.descuento},
                                                         {QStringLiteral("ARTICULO"), QString::fromLatin1(l.articulo)},
                                                         {QStringLiteral("ID"), id}});
            // Same index as agente, so each percentage goes to its own agent.
            const double comisiones[2] = {l.comision1, l.comision2};
            // A percentage of 0 writes no row. For the first line of order 2000 the base is 10 *
            // 3.0 - 1.5 = 28.5, so the first agent at 5 % gets 1.425 and the second at 2 % gets
            // 0.57, unrounded.
            for (int a = 0; a < numAgentes; ++a)
                if (comisiones[a] != 0)
                    context.select(QString::fromLatin1(kComision),
                                   {{QStringLiteral("LINEA"), idLinea},
                                    {QStringLiteral("ID"), id},
                                    {QStringLiteral("AGENTE"), agente[a]},
                                    {QStringLiteral("PORCENTAJE"), comisiones[a]},
                                    {QStringLiteral("IMPORTE"),
                                     (l.pedida * l.precio - l.descuento) * comisiones[a] / 100.0}});
        }
    }
}
