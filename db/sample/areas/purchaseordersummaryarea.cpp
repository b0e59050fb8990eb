/*
 * Completes the purchase orders already in the database and then adds five more, whose quantities,
 * states and warehouses differ. The two updates touch only empty columns and must come first,
 * because one of the new lines has to keep its empty warehouse. The new orders come from nested
 * fixed structs: fill() turns codes into ids, inserts the lines while summing the order's amount,
 * and writes the header last with that sum. They need three companies and two groups; with fewer,
 * just the updates are done.
 */
#include "db/sample/areas/purchaseordersummaryarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

#include <QDateTime>

#include <vector>

namespace {

struct Linea
{
    const char *articulo;
    // The quantities are independent figures: the second ones are not derived from the first, and
    // only pedida1 counts towards the order's amount.
    double pedida1, pedida2, recibida1, recibida2, precio;
    //! Warehouse code, in the order's group unless `otroGrupo`; nullptr: no warehouse.
    const char *almacen;
    // Has no effect when almacen is nullptr, since no lookup takes place then.
    bool otroGrupo;
};

struct Pedido
{
    // Position of the company in the EMPRESAS rows, counted from 1; it is not the company's id.
    int empresa;
    const char *serie;
    int numero;
    const char *proveedor;
    const char *estado;
    int diasAntes;
    // Counted backwards like diasAntes, so a negative value lies after the reference day: -2 is
    // two days later and 8 is eight days earlier.
    int diasRecepcion; //!< expected day, from the reference day
    int preciosConIva;
    std::vector<Linea> lineas;
};

} // namespace

void PurchaseOrderSummaryArea::fill(SampleContext &context) const
{
    // The lines made so far go into their order's warehouse; each order is expected on the
    // latest day of its lines.
    context.select(QStringLiteral("UPDATE LINEASPEDIDOCOMPRA L SET L.ALMACEN = (SELECT PC.ALMACEN FROM PEDIDOSCOMPRA PC"
                                  " WHERE PC.IDPEDIDOSCOMPRA = L.PEDIDOCOMPRA) WHERE L.ALMACEN IS NULL"));
    // MAX over no rows is NULL, so an order without lines simply stays without a date. Order 2104
    // below has no lines but still gets a date, because it is inserted later with its own.
    context.select(QStringLiteral("UPDATE PEDIDOSCOMPRA PC SET PC.FECHARECEPCION = (SELECT MAX(L.FECHARECEPCION)"
                                  " FROM LINEASPEDIDOCOMPRA L WHERE L.PEDIDOCOMPRA = PC.IDPEDIDOSCOMPRA)"
                                  " WHERE PC.FECHARECEPCION IS NULL"));

    const auto &empresas = context.rows(QStringLiteral("EMPRESAS"));
    const auto &grupos = context.rows(QStringLiteral("GRUPOSEMPRESAS"));
    // The orders below pick companies 2 and 3 and the second group by position, so this check
    // keeps those at() calls in range.
    if (empresas.size() < 3 || grupos.size() < 2)
        return;
    const std::vector<Pedido> pedidos = {
        {3, "A", 2100, "01", "R", 5, -2, 0,
         {{"AR0001", 10, 5, 12, 6, 2.00, "01", false},
          {"AR0005", 5, 0, 0, 0, 3.50, "02", false},
          {"AR0002", 8, 4, 0, 0, 1.00, "01", true},
          {"AR0003", 2, 1, 0, 0, 4.00, nullptr, false}}},
        {3, "A", 2101, "02", "S", 12, 8, 1, {{"AR0003", 6, 3, 6, 3, 4.00, "02", false}}},
        {3, "B", 2102, "03", "X", 40, 35, 0, {{"AR0002", 3, 0, 0, 0, 1.50, "01", false}}},
        {2, "A", 2103, "01", "P", 2, -5, 0, {{"AR0004", 7, 0, 0, 0, 2.25, "03", false}}},
        {3, "A", 2104, "02", "P", 1, -3, 0, {}},
    };

    RowInserter cabecera(context, QStringLiteral("PEDIDOSCOMPRA"),
                         {QStringLiteral("IDPEDIDOSCOMPRA"), QStringLiteral("EMPRESA"), QStringLiteral("SERIEDOCUMENTO"),
                          QStringLiteral("NUMERO"), QStringLiteral("ALMACEN"), QStringLiteral("FECHAPEDIDO"),
                          QStringLiteral("FECHARECEPCION"), QStringLiteral("PROVEEDOR"), QStringLiteral("ESTADO"),
                          QStringLiteral("REFERENCIAPEDIDO"), QStringLiteral("DIVISA"), QStringLiteral("IMPORTEBRUTO"),
                          QStringLiteral("BASEIMPONIBLE"), QStringLiteral("IMPORTEIVA"), QStringLiteral("IMPORTEPEDIDO"),
                          QStringLiteral("PRECIOSCONIVA"), QStringLiteral("FECHAALTA"), QStringLiteral("USUARIOALTA")});
    RowInserter linea(context, QStringLiteral("LINEASPEDIDOCOMPRA"),
                      {QStringLiteral("IDLINEASPEDIDOCOMPRA"), QStringLiteral("PEDIDOCOMPRA"),
                       QStringLiteral("NUMEROLINEA"), QStringLiteral("ARTICULO"), QStringLiteral("DESCRIPCION"),
                       QStringLiteral("FECHARECEPCION"), QStringLiteral("CANTIDADPEDIDASTOCK1"),
                       QStringLiteral("CANTIDADPEDIDASTOCK2"), QStringLiteral("CANTIDADRECIBIDASTOCK1"),
                       QStringLiteral("CANTIDADRECIBIDASTOCK2"), QStringLiteral("PRECIO"), QStringLiteral("ESTADO"),
                       QStringLiteral("ALMACEN")});

    const QDate dia = context.referenceDay();
    // A fixed hour, 10:00, keeps the time part the same for the dates of orders and receptions.
    const auto a = [&](int diasAntes) { return QDateTime(dia.addDays(-diasAntes), QTime(10, 0)); };
    const int euro = context.idOf(QStringLiteral("MONEDAS"), QStringLiteral("EUR"));
    const int otroGrupo = grupos.at(1).id;
    for (const Pedido &p : pedidos) {
        const int empresa = empresas.at(p.empresa - 1).id;
        const int grupo = empresas.at(p.empresa - 1).owner;
        // The lines are written before their header and need its id, so it is drawn here.
        const int id = context.nextId(QStringLiteral("PEDIDOSCOMPRA"));
        double bruto = 0;
        int numeroLinea = 0;
        for (const Linea &l : p.lineas) {
            // Order 2100 gives 10 × 2.00 + 5 × 3.50 + 8 × 1.00 + 2 × 4.00 = 53.50. Order 2104
            // never enters this loop and keeps an amount of 0.
            bruto += l.pedida1 * l.precio;
            // 0 stands for "no warehouse" here and is turned into an empty QVariant when the line
            // is inserted, so that 0 is never stored as a warehouse id.
            const int almacen = l.almacen ? context.idOf(QStringLiteral("ALMACENES"), l.otroGrupo ? otroGrupo : grupo,
                                                         QString::fromLatin1(l.almacen))
                                          : 0;
            // Each line takes the state and the expected day of its order, whatever its own
            // received quantity is: AR0005 in order 2100 has received nothing and is still "R".
            // Sharing the day also keeps the header's date equal to the latest day of its lines.
            linea.insert({{QStringLiteral("IDLINEASPEDIDOCOMPRA"), context.nextId(QStringLiteral("LINEASPEDIDOCOMPRA"))},
                          {QStringLiteral("PEDIDOCOMPRA"), id},
                          {QStringLiteral("NUMEROLINEA"), ++numeroLinea},
                          {QStringLiteral("ARTICULO"),
                           context.idOf(QStringLiteral("ARTICULOS"), grupo, QString::fromLatin1(l.articulo))},
                          {QStringLiteral("DESCRIPCION"), QString::fromLatin1(l.articulo)},
                          {QStringLiteral("FECHARECEPCION"), a(p.diasRecepcion)},
                          {QStringLiteral("CANTIDADPEDIDASTOCK1"), l.pedida1},
                          {QStringLiteral("CANTIDADPEDIDASTOCK2"), l.pedida2},
                          {QStringLiteral("CANTIDADRECIBIDASTOCK1"), l.recibida1},
                          {QStringLiteral("CANTIDADRECIBIDASTOCK2"), l.recibida2},
                          {QStringLiteral("PRECIO"), l.precio},
                          {QStringLiteral("ESTADO"), QString::fromLatin1(p.estado)},
                          {QStringLiteral("ALMACEN"), almacen ? QVariant(almacen) : QVariant()}});
        }
        // Comes after the lines because bruto is complete only now. The header's warehouse is "01"
        // of the company's own group even when lines go elsewhere.
        cabecera.insert(
            {{QStringLiteral("IDPEDIDOSCOMPRA"), id},
             {QStringLiteral("EMPRESA"), empresa},
             {QStringLiteral("SERIEDOCUMENTO"), context.idOf(QStringLiteral("SERIESDOCUMENTOS"), empresa, QString::fromLatin1(p.serie))},
             {QStringLiteral("NUMERO"), p.numero},
             {QStringLiteral("ALMACEN"), context.idOf(QStringLiteral("ALMACENES"), grupo, QStringLiteral("01"))},
             {QStringLiteral("FECHAPEDIDO"), a(p.diasAntes)},
             {QStringLiteral("FECHARECEPCION"), a(p.diasRecepcion)},
             {QStringLiteral("PROVEEDOR"), context.idOf(QStringLiteral("PROVEEDORES"), grupo, QString::fromLatin1(p.proveedor))},
             {QStringLiteral("ESTADO"), QString::fromLatin1(p.estado)},
             {QStringLiteral("REFERENCIAPEDIDO"), QStringLiteral("Pedido nº %1").arg(p.numero)},
             {QStringLiteral("DIVISA"), euro},
             {QStringLiteral("IMPORTEBRUTO"), bruto},
             {QStringLiteral("BASEIMPONIBLE"), bruto},
             {QStringLiteral("IMPORTEIVA"), bruto * 0.21},
             {QStringLiteral("IMPORTEPEDIDO"), bruto * 1.21},
             {QStringLiteral("PRECIOSCONIVA"), p.preciosConIva},
             {QStringLiteral("FECHAALTA"), a(p.diasAntes)},
             {QStringLiteral("USUARIOALTA"), 2}});
    }
}
