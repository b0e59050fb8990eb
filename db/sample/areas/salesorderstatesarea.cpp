/*
 * Adds sales orders in several states to the companies that already have an order, and stock
 * counters for two articles in the company groups. fill() holds the orders as a table of Pedido
 * and Linea values and passes the SQL texts to ejecutar(), which binds their named parameters. An
 * order goes in header first, because the line insert reads the delivery date, state and warehouse
 * back from that header. New headers are copied from an existing order of the same company, so
 * such orders must be in place before this runs.
 */
#include "db/sample/areas/salesorderstatesarea.h"

#include "db/sample/samplecontext.h"

#include "platform/firebird/attachment.h"

#include <QDateTime>

namespace {

// A new order copying the header of the company's first order, with its own number, states and
// dates.
const char *const kCabecera =
    "INSERT INTO PEDIDOSVENTA (IDPEDIDOSVENTA, EMPRESA, CLIENTE, FECHAPEDIDO, SERIEDOCUMENTO, NUMERO, ESTADO,"
    " ESTADO2, REFERENCIAPEDIDO, FECHAENTREGA, FORMAPAGO, ALMACEN, DIVISA, MONEDAEMPRESA, REGIMENIVA, ASUNTO, RUTA,"
    " DIRECCIONENVIO, CARTERA, CAMBIODIVISA, NOMBRECLIENTE, RAZONSOCIALCLIENTE, DOMICILIOCLIENTE,"
    " LOCALIDADCLIENTE, PROVINCIACLIENTE, CODIGOPOSTALCLIENTE, NIFCLIENTE, FORMAENVIO, ENVIOA, PESOTOTALPEDIDO,"
    " IMPORTEBRUTO, IMPORTEDESCUENTOLINEAS, IMPORTEDESCUENTOS, BASEIMPONIBLE, IMPORTEIVA, IMPORTERECARGO,"
    " IMPORTEPEDIDO, IMPORTECOMISIONES, PORTES, GASTOS, PORCENTAJEIVAPORTESGASTOS, APLICARIVASN, APLICARRECARGOSN,"
    " NOTASPEDIDO, FECHAALTA, USUARIOALTA)"
    " SELECT CAST(:ID AS INTEGER), EMPRESA, CLIENTE, CAST(:FECHA AS TIMESTAMP), SERIEDOCUMENTO,"
    " CAST(:NUMERO AS INTEGER), CAST(:ESTADO AS CHAR(1)), CAST(:ESTADO2 AS CHAR(1)), 'Pedido ' || CAST(:NUMERO AS VARCHAR(10)),"
    " CAST(:ENTREGA AS TIMESTAMP), FORMAPAGO, ALMACEN, DIVISA, MONEDAEMPRESA, REGIMENIVA, ASUNTO, RUTA,"
    " DIRECCIONENVIO, CARTERA, 1, NOMBRECLIENTE, RAZONSOCIALCLIENTE, DOMICILIOCLIENTE, LOCALIDADCLIENTE,"
    " PROVINCIACLIENTE, CODIGOPOSTALCLIENTE, NIFCLIENTE, FORMAENVIO, 'Muelle de carga', 0, 0, 0, 0, 0, 0, 0, 0,"
    " 0, 0, 0, 21, 1, 0, 'Pedido telefónico', CAST(:FECHA AS TIMESTAMP), USUARIOALTA"
    " FROM PEDIDOSVENTA WHERE IDPEDIDOSVENTA = :MODELO";

// One line of an order: the article by code in the company's group, in the order's warehouse.
const char *const kLinea =
    "INSERT INTO LINEASPEDIDOVENTA (IDLINEASPEDIDOVENTA, PEDIDOVENTA, NUMEROLINEA, ARTICULO, NOMBREARTICULO,"
    " CANTIDADPEDIDASTOCK1, CANTIDADPEDIDASTOCK2, CANTIDADSERVIDASTOCK1, CANTIDADSERVIDASTOCK2,"
    " CANTIDADCANCELADASTOCK1, CANTIDADCANCELADASTOCK2, CANTIDADALBARANARSTOCK1, CANTIDADALBARANARSTOCK2,"
    " PRECIO, PRECIODIVISA, PRECIOMEDIOCOSTE, PORCENTAJEDESCUENTOS, DESCUENTO1, DESCUENTO2, DESCUENTO3,"
    " IMPORTEDESCUENTOS, IMPORTEBRUTO, BASEIMPONIBLE, IMPORTEIVA, IMPORTERECARGO, IMPORTELINEA, CANTIDADCAJAS,"
    " UNIDADESCAJA, FECHAENTREGA, ESTADO, ALMACEN)"
    " SELECT GEN_ID(GENIDLINEASPEDIDOVENTA, 1), P.IDPEDIDOSVENTA, CAST(:LINEA AS INTEGER), A.IDARTICULOS,"
    " CAST(:NOMBRE AS VARCHAR(100)), CAST(:PEDIDA AS DOUBLE PRECISION), CAST(:PEDIDA2 AS DOUBLE PRECISION),"
    " CAST(:SERVIDA AS DOUBLE PRECISION), 0, CAST(:CANCELADA AS DOUBLE PRECISION), 0,"
    " CAST(:ALBARANAR AS DOUBLE PRECISION), 0, 2.5, 2.5, CAST(:PEDIDA AS DOUBLE PRECISION) * 1.75, 0, 0, 0, 0, 0,"
    " CAST(:PEDIDA AS DOUBLE PRECISION) * 2.5, CAST(:PEDIDA AS DOUBLE PRECISION) * 2.5, 0, 0,"
    " CAST(:PEDIDA AS DOUBLE PRECISION) * 2.5, CAST(:CAJAS AS DOUBLE PRECISION), 6, P.FECHAENTREGA, P.ESTADO,"
    " P.ALMACEN"
    " FROM PEDIDOSVENTA P JOIN EMPRESAS E ON E.IDEMPRESAS = P.EMPRESA"
    " JOIN ARTICULOS A ON A.GRUPOEMPRESAS = E.GRUPOEMPRESAS AND A.CODIGO = :ARTICULO"
    " WHERE P.IDPEDIDOSVENTA = :ID";

// The counters of an article of the group in the deposit warehouse "02", when it has none there.
const char *const kContadores =
    "INSERT INTO ARTICULOSALMACEN (ARTICULO, ALMACEN, ARTICULOCARACTERISTICA, ESTANTERIA, STOCKACTUAL1, STOCKACTUAL2,"
    " PENDIENTERECIBIR1, PENDIENTERECIBIR2, PENDIENTESERVIR1, PENDIENTESERVIR2, STOCKMINIMO1, STOCKMINIMO2)"
    " SELECT A.IDARTICULOS, AL.IDALMACENES, A.IDARTICULOS, 'Depósito', CAST(:S1 AS DOUBLE PRECISION),"
    " CAST(:S2 AS DOUBLE PRECISION), CAST(:R1 AS DOUBLE PRECISION), CAST(:R2 AS DOUBLE PRECISION),"
    " CAST(:P1 AS DOUBLE PRECISION), CAST(:P2 AS DOUBLE PRECISION), CAST(:M1 AS DOUBLE PRECISION),"
    " CAST(:M2 AS DOUBLE PRECISION)"
    " FROM ARTICULOS A JOIN ALMACENES AL ON AL.GRUPOEMPRESAS = A.GRUPOEMPRESAS AND AL.CODIGO = '02'"
    " WHERE A.GRUPOEMPRESAS = :GRUPO AND A.CODIGO = :ARTICULO AND NOT EXISTS (SELECT 1 FROM ARTICULOSALMACEN X"
    " WHERE X.ARTICULO = A.IDARTICULOS AND X.ALMACEN = AL.IDALMACENES)";

// Values one row of kLinea takes from the table; price 2.5 and 6 units per box are fixed in the
// SQL. Amounts follow from the ordered quantity: 10 ordered gives 10 * 2.5 = 25 as gross, base and
// line amount.
struct Linea
{
    const char *articulo;
    const char *nombre;
    // Stored as given, with no check between them. On the first line albaranar is 5, which equals
    // 10 - 3 - 2, but the second line has 4 ordered and 0 here, so a change to one quantity does
    // not carry over to the others. Only the ordered quantity has a value for the second stock
    // unit; the SQL writes 0 for the rest.
    double pedida, pedida2, servida, cancelada, albaranar, cajas;
};

// One order of the table, written once per company. Number, states and dates come from here;
// customer, series, warehouse and payment data come from the model order.
struct Pedido
{
    int numero;
    // Both states are cast to CHAR(1) in the SQL, so each must be a single character. The lines
    // take a copy of the first one from the header.
    const char *estado;
    const char *estado2;
    int diasPedido;  // from the reference day
    // A negative value puts the delivery before the reference day: order 8 is dated 45 days before
    // it and due 20 days before it.
    int diasEntrega;
    QList<Linea> lineas;
};

// Runs one of the inserts above and drops the result. A value is listed once even where the SQL
// repeats its name, as :PEDIDA does. The SQL casts the parameters in its select lists because
// Firebird cannot infer their type there.
void ejecutar(SampleContext &context, const char *sql, const std::vector<std::pair<QString, QVariant>> &valores)
{
    // The SQL holds accented literals such as 'Depósito', so it must be decoded as UTF-8; Latin-1
    // would store them garbled.
    context.select(QString::fromUtf8(sql), valores);
}

} // namespace

void SalesOrderStatesArea::fill(SampleContext &context) const
{
    // Initialised by position: a Linea is article, name, ordered, ordered in unit 2, served,
    // cancelled, albaranar, boxes. The numbers are all doubles, so two swapped values would still
    // compile.
    const QList<Pedido> pedidos = {
        {5, "R", "R", -5, 3,
         {{"AR0001", "Artículo en servicio parcial", 10, 1, 3, 2, 5, 2},
          {"AR0001", "Artículo en caja regalo", 4, 0, 0, 0, 0, 1}}},
        {6, "X", "X", -10, -2, {{"AR0002", "Artículo anulado", 6, 0, 0, 6, 0, 1}}},
        {7, "P", "R", -12, 5, {{"AR0003", "Artículo retenido", 8, 2, 0, 0, 0, 1}}},
        {8, "P", "T", -45, -20, {{"AR0002", "Artículo retenido por precio", 2, 0, 0, 0, 0, 1}}},
    };
    const QDate dia = context.referenceDay();
    // Every company with a model gets the same numbers 5 to 8, so a number identifies one of these
    // orders only together with its company.
    for (const auto &empresa : context.rows(QStringLiteral("EMPRESAS"))) {
        // Read before the company's new orders are inserted, so the lowest id found belongs to an
        // order that was there already.
        const auto modelo = context.select(
            QStringLiteral("SELECT FIRST 1 IDPEDIDOSVENTA FROM PEDIDOSVENTA WHERE EMPRESA = :EMPRESA"
                           " ORDER BY IDPEDIDOSVENTA"),
            {{QStringLiteral("EMPRESA"), empresa.id}});
        // Without an order to copy, the header insert would select no row, and the lines, which
        // join to the header, would add nothing either.
        if (modelo.empty())
            continue;
        for (const Pedido &p : pedidos) {
            // Taken here rather than inside the SQL because the line inserts need the same id to
            // find their header.
            const int id = context.nextId(QStringLiteral("PEDIDOSVENTA"));
            // NUMERO also builds the reference, 'Pedido 5' for order 5, and FECHA is also the
            // creation date. Amounts are not copied from the model but written as 0.
            ejecutar(context, kCabecera,
                     {{QStringLiteral("ID"), id},
                      {QStringLiteral("FECHA"), QDateTime(dia.addDays(p.diasPedido), QTime(10, 0))},
                      {QStringLiteral("NUMERO"), p.numero},
                      {QStringLiteral("ESTADO"), QString::fromLatin1(p.estado)},
                      {QStringLiteral("ESTADO2"), QString::fromLatin1(p.estado2)},
                      {QStringLiteral("ENTREGA"), QDateTime(dia.addDays(p.diasEntrega), QTime(0, 0))},
                      {QStringLiteral("MODELO"), modelo.front().at(0)}});
            // The header went in as plain SQL, so its table is reported to the context separately;
            // the lines and the warehouse counters are inserted without such a call.
            context.countInsert(QStringLiteral("PEDIDOSVENTA"));
            int numero = 0;
            // Line numbers restart at 1 in each order. The article is looked up by code in the
            // company's group; a code missing there inserts no line and raises no error, yet still
            // uses up its number.
            for (const Linea &l : p.lineas)
                ejecutar(context, kLinea,
                         {{QStringLiteral("LINEA"), ++numero},
                          {QStringLiteral("NOMBRE"), QString::fromUtf8(l.nombre)},
                          {QStringLiteral("PEDIDA"), l.pedida},
                          {QStringLiteral("PEDIDA2"), l.pedida2},
                          {QStringLiteral("SERVIDA"), l.servida},
                          {QStringLiteral("CANCELADA"), l.cancelada},
                          {QStringLiteral("ALBARANAR"), l.albaranar},
                          {QStringLiteral("CAJAS"), l.cajas},
                          {QStringLiteral("ARTICULO"), QString::fromLatin1(l.articulo)},
                          {QStringLiteral("ID"), id}});
        }
    }
    // The forecast's cases: a shortfall (5 + 0 - 12 = -7 gives 7 + 4 = 11) and a positive forecast
    // under the minimum (5 + 2 - 3 = 4 gives 10) in unit 1; in unit 2 the same the other way round,
    // and on the second article (two articles no test reads elsewhere) a positive forecast above its minimum that stays (20).
    for (const auto &grupo : context.rows(QStringLiteral("GRUPOSEMPRESAS"))) {
        // S is current stock, R pending receipt, P pending service and M the minimum, with the
        // stock unit as suffix. An existing row for the article in that warehouse is left as it
        // is, so these figures apply only where there was none.
        ejecutar(context, kContadores,
                 {{QStringLiteral("S1"), 5}, {QStringLiteral("S2"), 5}, {QStringLiteral("R1"), 0},
                  {QStringLiteral("R2"), 2}, {QStringLiteral("P1"), 12}, {QStringLiteral("P2"), 3},
                  {QStringLiteral("M1"), 4}, {QStringLiteral("M2"), 10}, {QStringLiteral("GRUPO"), grupo.id},
                  {QStringLiteral("ARTICULO"), QStringLiteral("AR0006")}});
        // Unit 1 repeats the figures AR0006 has in unit 2, and unit 2 gives 20 + 0 - 0 = 20
        // against a minimum of 5.
        ejecutar(context, kContadores,
                 {{QStringLiteral("S1"), 5}, {QStringLiteral("S2"), 20}, {QStringLiteral("R1"), 2},
                  {QStringLiteral("R2"), 0}, {QStringLiteral("P1"), 3}, {QStringLiteral("P2"), 0},
                  {QStringLiteral("M1"), 10}, {QStringLiteral("M2"), 5}, {QStringLiteral("GRUPO"), grupo.id},
                  {QStringLiteral("ARTICULO"), QStringLiteral("AR0007")}});
    }
}
