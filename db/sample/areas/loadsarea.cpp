#include "db/sample/areas/loadsarea.h"

#include "db/sample/samplecontext.h"

#include "platform/firebird/attachment.h"

namespace {

// Orders 9 and 10 of company 1 copy the header of its order 1 (customer, series, dates, warehouse);
// their lines copy the first line of that order with their own article, quantities and amounts.
const char *const kCargas[] = {
    "UPDATE PEDIDOSVENTA SET FECHAPREPARACIONCARGA = FECHAENTREGA - 1",
    "INSERT INTO PEDIDOSVENTA (IDPEDIDOSVENTA, EMPRESA, CLIENTE, FECHAPEDIDO, SERIEDOCUMENTO, NUMERO, ESTADO, ESTADO2,"
    " REFERENCIAPEDIDO, FECHAENTREGA, FECHAPREPARACIONCARGA, FORMAPAGO, ALMACEN, DIVISA, MONEDAEMPRESA, REGIMENIVA,"
    " ASUNTO, RUTA, CAMBIODIVISA, NOMBRECLIENTE, CODIGOPOSTALCLIENTE, FORMAENVIO, ENVIOA, NOTASPEDIDO, FECHAALTA,"
    " USUARIOALTA)"
    " SELECT GEN_ID(GENIDPEDIDOSVENTA, 1), P.EMPRESA, P.CLIENTE, P.FECHAPEDIDO + 1, P.SERIEDOCUMENTO, N.NUMERO, 'P',"
    " 'P', 'Pedido carga ' || N.NUMERO, P.FECHAENTREGA + 1, P.FECHAENTREGA, P.FORMAPAGO, P.ALMACEN, P.DIVISA,"
    " P.MONEDAEMPRESA, P.REGIMENIVA, NULL, IIF(N.NUMERO = 9, NULL, P.RUTA), 1, P.NOMBRECLIENTE, P.CODIGOPOSTALCLIENTE,"
    " IIF(N.NUMERO = 9, NULL, (SELECT T.NOMBRE FROM AGENCIASTRANSPORTE T JOIN EMPRESAS E"
    "   ON E.GRUPOEMPRESAS = T.GRUPOEMPRESAS WHERE E.IDEMPRESAS = P.EMPRESA AND T.CODIGO = '01')),"
    " 'Muelle de carga', 'Cargar primero', P.FECHAALTA, P.USUARIOALTA"
    " FROM PEDIDOSVENTA P"
    " JOIN (SELECT 9 AS NUMERO FROM RDB$DATABASE UNION ALL SELECT 10 FROM RDB$DATABASE) N ON 1 = 1"
    " WHERE P.EMPRESA = 1 AND P.NUMERO = 1",
    "INSERT INTO AGENTESPEDIDOSVENTA (PEDIDOVENTA, AGENTEVENTA, AGENTEPRINCIPAL)"
    " SELECT P.IDPEDIDOSVENTA, A.AGENTEVENTA, 1 FROM PEDIDOSVENTA P"
    " JOIN PEDIDOSVENTA P1 ON P1.EMPRESA = 1 AND P1.NUMERO = 1"
    " JOIN AGENTESPEDIDOSVENTA A ON A.PEDIDOVENTA = P1.IDPEDIDOSVENTA AND A.AGENTEPRINCIPAL = 1"
    " WHERE P.EMPRESA = 1 AND P.NUMERO IN (9, 10)",
};

// One line of those orders, found by the order's number and the codes of its article and warehouse.
// A line at a time: a derived table of the lines joined to the masters is planned badly while the
// new database has no index statistics, and took seconds on the large sample.
const char *const kLineaCarga =
    "INSERT INTO LINEASPEDIDOVENTA (IDLINEASPEDIDOVENTA, PEDIDOVENTA, NUMEROLINEA, ARTICULO, NOMBREARTICULO,"
    " CANTIDADPEDIDASTOCK1, CANTIDADPEDIDASTOCK2, CANTIDADSERVIDASTOCK1, CANTIDADSERVIDASTOCK2, PRECIO,"
    " PRECIOMEDIOCOSTE, IMPORTELINEA, CANTIDADCAJAS, ESTADO, ALMACEN)"
    " SELECT GEN_ID(GENIDLINEASPEDIDOVENTA, 1), P.IDPEDIDOSVENTA, :LINEA, AR.IDARTICULOS, AR.NOMBRE, :Q1, :Q2,"
    " 0, 0, 2.5, :COSTE, :IMPORTE, :CAJAS, 'P', AL.IDALMACENES"
    " FROM PEDIDOSVENTA P"
    " JOIN EMPRESAS E ON E.IDEMPRESAS = P.EMPRESA"
    " JOIN ARTICULOS AR ON AR.GRUPOEMPRESAS = E.GRUPOEMPRESAS AND AR.CODIGO = :ARTICULO"
    " JOIN ALMACENES AL ON AL.GRUPOEMPRESAS = E.GRUPOEMPRESAS AND AL.CODIGO = :ALMACEN"
    " WHERE P.EMPRESA = 1 AND P.NUMERO = :PEDIDO";

struct LineaCarga
{
    int pedido;
    int linea;
    const char *articulo;
    const char *almacen;
    double q1, q2, cajas, coste, importe;
};

// In the order of their ids.
const LineaCarga kLineas[] = {
    {9, 1, "AR0001", "01", 5.0, 0.0, 1.0, 8.75, 12.5},
    {9, 2, "AR0001", "01", -2.0, 0.0, 0.0, -3.5, -5.0},
    {9, 3, "AR0002", "01", 0.0, 0.0, 0.0, 0.0, 0.0},
    {10, 1, "AR0001", "01", 3.0, 0.0, 0.5, 5.25, 7.5},
    {9, 4, "AR0003", "02", 4.0, 2.0, 2.0, 7.0, 10.0},
};

} // namespace

void LoadsArea::fill(SampleContext &context) const
{
    for (const char *sql : kCargas)
        context.attachment().executeImmediate(context.transaction(), QString::fromUtf8(sql));
    for (const LineaCarga &l : kLineas)
        context.select(QString::fromLatin1(kLineaCarga),
                       {{QStringLiteral("PEDIDO"), l.pedido},
                        {QStringLiteral("LINEA"), l.linea},
                        {QStringLiteral("ARTICULO"), QString::fromLatin1(l.articulo)},
                        {QStringLiteral("ALMACEN"), QString::fromLatin1(l.almacen)},
                        {QStringLiteral("Q1"), l.q1},
                        {QStringLiteral("Q2"), l.q2},
                        {QStringLiteral("CAJAS"), l.cajas},
                        {QStringLiteral("COSTE"), l.coste},
                        {QStringLiteral("IMPORTE"), l.importe}});
}
