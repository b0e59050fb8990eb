/*
 * Fills in the purchasing side of the sample data: first stock, cost and sales price figures for
 * the articles already present, then, for each company, orders, delivery notes, invoices with
 * their tax bases, a payment document, payment forecasts and an advance. Orders and notes come
 * from fixed tables that the companies share, with codes resolved per company or per group. Rows
 * are tied together by ids drawn before the rows are written, which lets lines precede their
 * header and notes precede their invoice. The companies and the master data behind the codes must
 * already exist.
 */
#include "db/sample/areas/purchasesarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

#include "platform/firebird/attachment.h"

#include <QDateTime>

namespace {

// Articles: the stock of their warehouse row, their costs, VAT, audit and tariff "00" with one
// price interval. Figures follow the article id (k = id mod 8), so every article has its own.
const char *const kArticulos[] = {
    "UPDATE ARTICULOSALMACEN AA SET ARTICULOCARACTERISTICA = AA.ARTICULO,"
    " STOCKINICIAL1 = 20, STOCKINICIAL2 = 2,"
    " STOCKACTUAL1 = 10 * MOD(AA.ARTICULO, 8), STOCKACTUAL2 = MOD(AA.ARTICULO, 8),"
    " STOCKMAXIMO1 = 100, STOCKMAXIMO2 = 10, STOCKMINIMO1 = 15, STOCKMINIMO2 = 2,"
    " PENDIENTERECIBIR1 = 0, PENDIENTERECIBIR2 = 0, PENDIENTESERVIR1 = 5, PENDIENTESERVIR2 = 0,"
    " DEPOSITO1 = 0, DEPOSITO2 = 0, STOCKPRODUCCION1 = 0, STOCKPRODUCCION2 = 0, REPARACION = 0, ENVIORMA = 0,"
    " VALORSTOCKINICIAL = 20 * (SELECT A.PRECIOULTIMACOMPRA FROM ARTICULOS A WHERE A.IDARTICULOS = AA.ARTICULO),"
    " VALORSTOCKACTUAL = 10 * MOD(AA.ARTICULO, 8)"
    "   * (SELECT A.PRECIOULTIMACOMPRA FROM ARTICULOS A WHERE A.IDARTICULOS = AA.ARTICULO),"
    " FECHASTOCKINICIAL = '2023-01-01 00:00:00'",
    "UPDATE ARTICULOS A SET PRECIOMEDIOCOSTE = ROUND(A.PRECIOULTIMACOMPRA * 0.95, 4),"
    " PRECIOMEDIOCOSTEESTANDARD = A.PRECIOULTIMACOMPRA, AFECTASTOCK = IIF(A.TIPOARTICULO = 'S', 0, 1),"
    " FECHAULTIMACOMPRA = '2023-12-20 00:00:00', CANTIDADMINIMOPEDIDO = 6, USOCOMPRA = 1, USOVENTA = 1,"
    " IVA = (SELECT T.IDTABLAIVA FROM TABLAIVA T WHERE T.GRUPOEMPRESAS = A.GRUPOEMPRESAS AND T.CODIGO = 'G'),"
    " FECHAALTA = '2022-03-01 10:00:00', USUARIOALTA = 1",
    "INSERT INTO TARIFASARTICULOS (IDTARIFASARTICULOS, ARTICULO, TARIFA, PRECIOULTIMOCALCULO)"
    " SELECT GEN_ID(GENIDTARIFASARTICULOS, 1), A.IDARTICULOS, T.IDTARIFAS, A.PRECIOULTIMACOMPRA"
    " FROM ARTICULOS A JOIN TARIFAS T ON T.GRUPOEMPRESAS = A.GRUPOEMPRESAS AND T.CODIGO = '00'"
    " ORDER BY A.IDARTICULOS",
    "INSERT INTO INTERVALOSTARIFASARTICULOS (IDINTERVALOSTARIFASARTICULOS, TARIFAARTICULO, DESDE, HASTA,"
    " IMPORTEVENTA, PORCENTAJEBENEFICIO, IMPORTEBENEFICIO, IMPORTEVENTACONIVA, PORCENTAJEDESCUENTO)"
    " SELECT GEN_ID(GENIDINTERVALOSTARIFASARTICULOS, 1), TA.IDTARIFASARTICULOS, 0, 999999,"
    " ROUND(TA.PRECIOULTIMOCALCULO * 1.5, 2), 50, ROUND(TA.PRECIOULTIMOCALCULO * 0.5, 2),"
    " ROUND(TA.PRECIOULTIMOCALCULO * 1.5 * 1.21, 2), 0"
    " FROM TARIFASARTICULOS TA ORDER BY TA.IDTARIFASARTICULOS",
};

// One line of an order or of a delivery note. The quantity is given in the first stock unit only;
// the second is worked out on insertion as a sixth of it.
struct Linea
{
    const char *article;
    double quantity;
    // Also decides the state of an order line: above 0 it is written as "R", otherwise as "P".
    // Delivery notes leave it at 0 and never read it.
    double received; // orders only
    double price;
};

// Shared by orders and delivery notes. It holds codes instead of ids, because the same document is
// written for each company and a code leads to a different row in each group.
struct Documento
{
    const char *supplier;
    int daysBefore; // before the reference day
    // Goes into ESTADO as it stands. For a delivery note a first letter "F" also ties the note to
    // the first invoice.
    const char *state;
    std::vector<Linea> lines;
};

} // namespace

// An entry added to the order or note table below appears in each company. The invoices, bases and
// payments are spelled out separately, with literal amounts, and do not follow from those tables,
// so a change on one side has to be carried over to the other by hand.
void PurchasesArea::fill(SampleContext &context) const
{
    // The order matters: the last statement creates price intervals for the tariff rows that the
    // third one has just inserted. Neither insert checks for existing rows, so this is written to
    // run once. As an example, article id 11 with a last purchase price of 2.00 has 11 mod 8 = 3,
    // which gives a current stock of 30 and 3 worth 60.00, an average cost of 1.90, and a sales
    // price of 3.00, or 3.63 with VAT. An id divisible by 8 ends up with no current stock.
    for (const char *sql : kArticulos)
        context.attachment().executeImmediate(context.transaction(), QString::fromUtf8(sql));

    // The first order comes to 10 × 1.25 + 6 × 1.75 = 23.00 and the second to 24 × 3.00 = 72.00.
    // The first is partly received: 4 of 10 on one line and nothing on the other.
    const Documento orders[] = {
        {"01", 30, "R", {{"AR0001", 10, 4, 1.25}, {"AR0002", 6, 0, 1.75}}},
        {"02", 10, "P", {{"AR0003", 24, 0, 3.0}}},
    };
    // Amounts come to 78.00, 2.20 and 14.00. The two "F" notes are 54 and 19 days old, so both are
    // earlier than the invoice they are tied to, which is dated 15 days before the reference day;
    // keep that order when changing days.
    const Documento notes[] = {
        {"01", 54, "F", {{"AR0001", 12, 0, 0.5}, {"AR0003", 24, 0, 3.0}}},
        {"01", 19, "F", {{"AR0001", 4, 0, 0.55}}},
        {"02", 6, "P", {{"AR0002", 8, 0, 1.75}}},
    };

    // The inserters are set up once, ahead of the company loop, and reused for each company. This
    // column list leaves out FECHARECEPCION; PurchaseOrderSummaryArea later fills that column from
    // the lines where it is still empty.
    RowInserter orderInsert(context, QStringLiteral("PEDIDOSCOMPRA"),
                            {QStringLiteral("IDPEDIDOSCOMPRA"), QStringLiteral("EMPRESA"), QStringLiteral("SERIEDOCUMENTO"),
                             QStringLiteral("NUMERO"), QStringLiteral("ALMACEN"), QStringLiteral("FECHAPEDIDO"),
                             QStringLiteral("PROVEEDOR"), QStringLiteral("ESTADO"), QStringLiteral("REFERENCIAPEDIDO"),
                             QStringLiteral("DIVISA"), QStringLiteral("IMPORTEBRUTO"), QStringLiteral("BASEIMPONIBLE"),
                             QStringLiteral("IMPORTEIVA"), QStringLiteral("IMPORTEPEDIDO"), QStringLiteral("PRECIOSCONIVA"),
                             QStringLiteral("FECHAALTA"), QStringLiteral("USUARIOALTA")});
    // ALMACEN is not among these columns, unlike in the note lines. PurchaseOrderSummaryArea later
    // copies the warehouse of the order into lines that have none.
    RowInserter orderLineInsert(
        context, QStringLiteral("LINEASPEDIDOCOMPRA"),
        {QStringLiteral("IDLINEASPEDIDOCOMPRA"), QStringLiteral("PEDIDOCOMPRA"), QStringLiteral("NUMEROLINEA"),
         QStringLiteral("ARTICULO"), QStringLiteral("DESCRIPCION"), QStringLiteral("FECHARECEPCION"),
         QStringLiteral("CANTIDADPEDIDASTOCK1"), QStringLiteral("CANTIDADPEDIDASTOCK2"),
         QStringLiteral("CANTIDADRECIBIDASTOCK1"), QStringLiteral("CANTIDADRECIBIDASTOCK2"), QStringLiteral("PRECIO"),
         QStringLiteral("ESTADO")});
    RowInserter noteInsert(context, QStringLiteral("ALBARANESCOMPRA"),
                           {QStringLiteral("IDALBARANESCOMPRA"), QStringLiteral("EMPRESA"), QStringLiteral("SERIEDOCUMENTO"),
                            QStringLiteral("NUMERO"), QStringLiteral("FECHAALBARAN"), QStringLiteral("REFERENCIAALBARAN"),
                            QStringLiteral("PROVEEDOR"), QStringLiteral("ALMACEN"), QStringLiteral("ESTADO"),
                            QStringLiteral("FACTURACOMPRA"), QStringLiteral("DIVISA"), QStringLiteral("IMPORTEBRUTO"),
                            QStringLiteral("BASEIMPONIBLE"), QStringLiteral("IMPORTEIVA"), QStringLiteral("IMPORTEALBARAN"),
                            QStringLiteral("PRECIOSCONIVA"), QStringLiteral("FECHAALTA"), QStringLiteral("USUARIOALTA")});
    // Each note line carries its own warehouse and a stock movement number, so these values do not
    // have to be looked up through the note's header.
    RowInserter noteLineInsert(
        context, QStringLiteral("LINEASALBARANCOMPRA"),
        {QStringLiteral("IDLINEASALBARANCOMPRA"), QStringLiteral("ALBARANCOMPRA"), QStringLiteral("NUMEROLINEA"),
         QStringLiteral("ARTICULO"), QStringLiteral("ALMACEN"), QStringLiteral("DESCRIPCION"),
         QStringLiteral("CANTIDADSTOCK1"), QStringLiteral("CANTIDADSTOCK2"), QStringLiteral("CANTIDADCAJAS"),
         QStringLiteral("PRECIO"), QStringLiteral("PORCENTAJEDESCUENTOS"), QStringLiteral("IMPORTELINEA"),
         QStringLiteral("ESTADO"), QStringLiteral("MOVIMIENTOALMACEN")});
    RowInserter invoiceInsert(
        context, QStringLiteral("FACTURASCOMPRA"),
        {QStringLiteral("IDFACTURASCOMPRA"), QStringLiteral("EMPRESA"), QStringLiteral("SERIEFACTURA"),
         QStringLiteral("NUMERO"), QStringLiteral("FECHAALTAFACTURA"), QStringLiteral("PROVEEDOR"),
         QStringLiteral("NUMEROFACTURAPROVEEDOR"), QStringLiteral("REFERENCIAALBARAN"),
         QStringLiteral("CODIGOPOSTALPROVEEDOR"), QStringLiteral("FORMAPAGO"), QStringLiteral("REGIMENIVA"),
         QStringLiteral("DIVISA"), QStringLiteral("MONEDAEMPRESA"), QStringLiteral("CAMBIODIVISA"),
         QStringLiteral("TOTALBRUTO"), QStringLiteral("DESCUENTOPRONTOPAGO"), QStringLiteral("IMPORTEDESCUENTOPRONTOPAG"),
         QStringLiteral("INCREMENTOFINANCIACION"), QStringLiteral("IMPORTEINCREMENTOFINANCIA"),
         QStringLiteral("TOTALPORTES"), QStringLiteral("TOTALGASTOS"), QStringLiteral("TOTALBASE"),
         QStringLiteral("TOTALIVA"), QStringLiteral("TOTALRECARGO"), QStringLiteral("IMPORTERETENCION"),
         QStringLiteral("TOTALFACTURA"), QStringLiteral("IMPORTEPAGADO"), QStringLiteral("CONTABILIZADO"),
         QStringLiteral("FECHAALTA"), QStringLiteral("USUARIOALTA")});
    // The two base tables differ only in the name of their key column, so the remaining columns
    // are listed once and appended to each key below.
    const QStringList baseColumns = {QStringLiteral("FACTURA"), QStringLiteral("IVA"), QStringLiteral("BASEIMPONIBLE"),
                                     QStringLiteral("PORCENTAJEIVA"), QStringLiteral("IMPORTEIVA"),
                                     QStringLiteral("PORCENTAJERECARGO"), QStringLiteral("IMPORTERECARGO")};
    RowInserter baseInsert(context, QStringLiteral("BASESFACTURACOMPRA"),
                           QStringList{QStringLiteral("IDBASESFACTURACOMPRA")} + baseColumns);
    // Kept apart from the national bases: what is written here does not enter the VAT total of the
    // invoice header.
    RowInserter intracomInsert(context, QStringLiteral("BASESFACTURACOMPRAINTRACOM"),
                               QStringList{QStringLiteral("IDBASESFACTURACOMPRAINTRACOM")} + baseColumns);
    RowInserter documentInsert(
        context, QStringLiteral("DOCUMENTOSPAGO"),
        {QStringLiteral("IDDOCUMENTOSPAGO"), QStringLiteral("EMPRESA"), QStringLiteral("PROVEEDOR"),
         QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("FECHAEMISION"), QStringLiteral("FECHAPAGO"),
         QStringLiteral("BANCO"), QStringLiteral("FORMAPAGO"), QStringLiteral("IMPORTEEMITIDO"),
         QStringLiteral("IMPORTEPAGADO"), QStringLiteral("GASTOS"), QStringLiteral("ESTADO"), QStringLiteral("NOTA"),
         QStringLiteral("FECHAALTA"), QStringLiteral("USUARIOALTA")});
    // A forecast is one due date of an invoice. DOCUMENTOPAGO links it to the payment document
    // that settled it and is given a value only for the paid one.
    RowInserter forecastInsert(
        context, QStringLiteral("PREVISIONESPAGO"),
        {QStringLiteral("IDPREVISIONESPAGO"), QStringLiteral("EMPRESA"), QStringLiteral("FACTURA"),
         QStringLiteral("PROVEEDOR"), QStringLiteral("NUMEROVENCIMIENTO"), QStringLiteral("FECHAPAGO"),
         QStringLiteral("IMPORTE"), QStringLiteral("IMPORTEPAGADO"), QStringLiteral("PAGADO"), QStringLiteral("ESTADO"),
         QStringLiteral("FORMAPAGO"), QStringLiteral("BANCO"), QStringLiteral("DOCUMENTOPAGO")});
    RowInserter advanceInsert(context, QStringLiteral("ANTICIPOSCOMPRA"),
                              {QStringLiteral("IDANTICIPOSCOMPRA"), QStringLiteral("EMPRESA"),
                               QStringLiteral("PROVEEDOR"), QStringLiteral("FECHA"), QStringLiteral("IMPORTEANTICIPO"),
                               QStringLiteral("IDBANCO"), QStringLiteral("OBSERVACIONES")});

    const QDate day = context.referenceDay();
    // Takes days before the reference day, so a negative argument gives a later date: at(-25) is
    // 25 days after it. The due dates of the forecasts rely on this.
    const auto at = [&](int daysBefore) { return QDateTime(day.addDays(-daysBefore), QTime(10, 0)); };
    // Declared outside the company loop so that movement numbers go on from one company to the
    // next. The notes have four lines in total, so the first company uses 1 to 4 and the second 5
    // to 8; resetting it per company would repeat numbers.
    int movement = 0;
    for (const auto &companyRow : context.rows(QStringLiteral("EMPRESAS"))) {
        const int company = companyRow.id;
        // Series are looked up by company, while warehouses, suppliers, articles, banks, payment
        // methods and VAT codes are looked up by group. Companies of one group therefore share the
        // latter rows.
        const int group = companyRow.owner;
        const int series = context.idOf(QStringLiteral("SERIESDOCUMENTOS"), company, QStringLiteral("A"));
        // Invoices have a series table of their own, so series "A" here is a different row from
        // the "A" used for orders and notes.
        const int invoiceSeries = context.idOf(QStringLiteral("SERIESFACTURAS"), company, QStringLiteral("A"));
        const int warehouse = context.idOf(QStringLiteral("ALMACENES"), group, QStringLiteral("01"));
        const int euro = context.idOf(QStringLiteral("MONEDAS"), QStringLiteral("EUR"));
        // These lookups capture the group by reference and are created anew for each company, so a
        // code resolves within the group of the company being written.
        const auto supplier = [&](const char *code) {
            return context.idOf(QStringLiteral("PROVEEDORES"), group, QString::fromLatin1(code));
        };
        const auto article = [&](const char *code) {
            return context.idOf(QStringLiteral("ARTICULOS"), group, QString::fromLatin1(code));
        };

        // Numbering starts again at 1 in each company, and once more before the delivery notes, so
        // orders and notes each have their own run.
        int number = 0;
        for (const Documento &o : orders) {
            // Drawn before the lines, which store it in PEDIDOCOMPRA although the order itself is
            // inserted only after its amount is known.
            const int id = context.nextId(QStringLiteral("PEDIDOSCOMPRA"));
            double base = 0;
            int lineNumber = 0;
            for (const Linea &l : o.lines) {
                base += l.quantity * l.price;
                // The expected day is a week after the order's date, because fewer days before the
                // reference day means later: the order of 30 days ago is expected 23 days ago. The
                // second quantities are divided as doubles and not rounded, so 10 becomes about
                // 1.67.
                orderLineInsert.insert(
                    {{QStringLiteral("IDLINEASPEDIDOCOMPRA"), context.nextId(QStringLiteral("LINEASPEDIDOCOMPRA"))},
                     {QStringLiteral("PEDIDOCOMPRA"), id},
                     {QStringLiteral("NUMEROLINEA"), ++lineNumber},
                     {QStringLiteral("ARTICULO"), article(l.article)},
                     {QStringLiteral("DESCRIPCION"), QString::fromLatin1(l.article)},
                     {QStringLiteral("FECHARECEPCION"), at(o.daysBefore - 7)},
                     {QStringLiteral("CANTIDADPEDIDASTOCK1"), l.quantity},
                     {QStringLiteral("CANTIDADPEDIDASTOCK2"), l.quantity / 6},
                     {QStringLiteral("CANTIDADRECIBIDASTOCK1"), l.received},
                     {QStringLiteral("CANTIDADRECIBIDASTOCK2"), l.received / 6},
                     {QStringLiteral("PRECIO"), l.price},
                     {QStringLiteral("ESTADO"), l.received > 0 ? QStringLiteral("R") : QStringLiteral("P")}});
            }
            // A braced list is evaluated from left to right, so ++number has taken effect by the
            // time REFERENCIAPEDIDO reads number. Moving the reference ahead of NUMERO would make
            // its text lag one behind. VAT is a flat 21 % of the sum: 23.00 gives 4.83 and a total
            // of 27.83.
            orderInsert.insert({{QStringLiteral("IDPEDIDOSCOMPRA"), id},
                                {QStringLiteral("EMPRESA"), company},
                                {QStringLiteral("SERIEDOCUMENTO"), series},
                                {QStringLiteral("NUMERO"), ++number},
                                {QStringLiteral("ALMACEN"), warehouse},
                                {QStringLiteral("FECHAPEDIDO"), at(o.daysBefore)},
                                {QStringLiteral("PROVEEDOR"), supplier(o.supplier)},
                                {QStringLiteral("ESTADO"), QString::fromLatin1(o.state)},
                                {QStringLiteral("REFERENCIAPEDIDO"), QStringLiteral("Pedido nº %1").arg(number)},
                                {QStringLiteral("DIVISA"), euro},
                                {QStringLiteral("IMPORTEBRUTO"), base},
                                {QStringLiteral("BASEIMPONIBLE"), base},
                                {QStringLiteral("IMPORTEIVA"), base * 0.21},
                                {QStringLiteral("IMPORTEPEDIDO"), base * 1.21},
                                {QStringLiteral("PRECIOSCONIVA"), 0},
                                {QStringLiteral("FECHAALTA"), at(o.daysBefore)},
                                {QStringLiteral("USUARIOALTA"), 2}});
        }

        // Invoice 1 (supplier "01", notes 1 and 2): bases 100.00 at 21 % and 50.00 at 10 %.
        // Invoice 2 (supplier "03", foreign): one intra-community base of 200.00.
        const int invoice1 = context.nextId(QStringLiteral("FACTURASCOMPRA"));
        // Both ids are drawn ahead of the notes, because the notes store the id of the first
        // invoice while the invoice rows are written further down.
        const int invoice2 = context.nextId(QStringLiteral("FACTURASCOMPRA"));
        // Without this reset the first note would be number 3, following on from the two orders.
        number = 0;
        for (const Documento &n : notes) {
            const int id = context.nextId(QStringLiteral("ALBARANESCOMPRA"));
            double base = 0;
            int lineNumber = 0;
            for (const Linea &l : n.lines) {
                base += l.quantity * l.price;
                // The second quantity and the number of boxes are the same sixth of the quantity:
                // 12 gives 2, while 4 gives about 0.67. The line amount is the plain product, in
                // step with the discount of 0, and so the line amounts add up to the note's base.
                noteLineInsert.insert(
                    {{QStringLiteral("IDLINEASALBARANCOMPRA"), context.nextId(QStringLiteral("LINEASALBARANCOMPRA"))},
                     {QStringLiteral("ALBARANCOMPRA"), id},
                     {QStringLiteral("NUMEROLINEA"), ++lineNumber},
                     {QStringLiteral("ARTICULO"), article(l.article)},
                     {QStringLiteral("ALMACEN"), warehouse},
                     {QStringLiteral("DESCRIPCION"), QString::fromLatin1(l.article)},
                     {QStringLiteral("CANTIDADSTOCK1"), l.quantity},
                     {QStringLiteral("CANTIDADSTOCK2"), l.quantity / 6},
                     {QStringLiteral("CANTIDADCAJAS"), l.quantity / 6},
                     {QStringLiteral("PRECIO"), l.price},
                     {QStringLiteral("PORCENTAJEDESCUENTOS"), 0.0},
                     {QStringLiteral("IMPORTELINEA"), l.quantity * l.price},
                     {QStringLiteral("ESTADO"), QString::fromLatin1(n.state)},
                     {QStringLiteral("MOVIMIENTOALMACEN"), ++movement}});
            }
            // Only the first letter of the state is tested, and an "F" leads to the first invoice
            // whatever the supplier is. A note with "F" for a supplier other than "01" would
            // therefore be tied to an invoice of someone else. Other states leave the link empty.
            noteInsert.insert({{QStringLiteral("IDALBARANESCOMPRA"), id},
                               {QStringLiteral("EMPRESA"), company},
                               {QStringLiteral("SERIEDOCUMENTO"), series},
                               {QStringLiteral("NUMERO"), ++number},
                               {QStringLiteral("FECHAALBARAN"), at(n.daysBefore)},
                               {QStringLiteral("REFERENCIAALBARAN"), QStringLiteral("Albarán “%1”").arg(number)},
                               {QStringLiteral("PROVEEDOR"), supplier(n.supplier)},
                               {QStringLiteral("ALMACEN"), warehouse},
                               {QStringLiteral("ESTADO"), QString::fromLatin1(n.state)},
                               {QStringLiteral("FACTURACOMPRA"), *n.state == 'F' ? QVariant(invoice1) : QVariant()},
                               {QStringLiteral("DIVISA"), euro},
                               {QStringLiteral("IMPORTEBRUTO"), base},
                               {QStringLiteral("BASEIMPONIBLE"), base},
                               {QStringLiteral("IMPORTEIVA"), base * 0.21},
                               {QStringLiteral("IMPORTEALBARAN"), base * 1.21},
                               {QStringLiteral("PRECIOSCONIVA"), 0},
                               {QStringLiteral("FECHAALTA"), at(n.daysBefore)},
                               {QStringLiteral("USUARIOALTA"), 2}});
        }

        // The same payment method and bank serve the invoices, the transfer and the forecasts of
        // the company, so these agree with each other.
        const int payment = context.idOf(QStringLiteral("FORMASPAGO"), group, QStringLiteral("R30"));
        const int bank = context.idOf(QStringLiteral("BANCOS"), group, QStringLiteral("01"));
        // A local type, as these two rows depend on ids drawn inside the loop and cannot sit in a
        // constant table outside it.
        const struct
        {
            int id;
            const char *supplier;
            int daysBefore;
            // These must match the bases and forecasts written below. For the first invoice vat is
            // 21 + 5 = 26, total is 150 + 26 = 176 and paid is one half, 88. The second has a vat
            // of 0, because the VAT of its intra-community base is recorded only in that base.
            double base, vat, total, paid;
        } invoices[] = {{invoice1, "01", 15, 150.0, 26.0, 176.0, 88.0}, {invoice2, "03", 5, 200.0, 0.0, 200.0, 0.0}};
        // Gives the first invoice number 1 in each company. PurchaseInvoiceEdgesArea looks for
        // exactly that number to copy currency, regime and series from, so the order of the two
        // invoices and a single number 1 per company should be kept.
        int invoiceNumber = 0;
        for (const auto &f : invoices) {
            // The supplier's invoice number is built from invoiceNumber after NUMERO has
            // incremented it, giving FP-2023/1 and FP-2023/2. As these entries are evaluated in
            // order, NUMERO has to stay ahead of it.
            invoiceInsert.insert({{QStringLiteral("IDFACTURASCOMPRA"), f.id},
                                  {QStringLiteral("EMPRESA"), company},
                                  {QStringLiteral("SERIEFACTURA"), invoiceSeries},
                                  {QStringLiteral("NUMERO"), ++invoiceNumber},
                                  {QStringLiteral("FECHAALTAFACTURA"), at(f.daysBefore)},
                                  {QStringLiteral("PROVEEDOR"), supplier(f.supplier)},
                                  {QStringLiteral("NUMEROFACTURAPROVEEDOR"), QStringLiteral("FP-2023/%1").arg(invoiceNumber)},
                                  {QStringLiteral("REFERENCIAALBARAN"), QStringLiteral("Albaranes 1 y 2")},
                                  {QStringLiteral("CODIGOPOSTALPROVEEDOR"), QStringLiteral("12590")},
                                  {QStringLiteral("FORMAPAGO"), payment},
                                  {QStringLiteral("DIVISA"), euro},
                                  {QStringLiteral("MONEDAEMPRESA"), euro},
                                  {QStringLiteral("CAMBIODIVISA"), 1.0},
                                  {QStringLiteral("TOTALBRUTO"), f.base},
                                  {QStringLiteral("DESCUENTOPRONTOPAGO"), 0.0},
                                  {QStringLiteral("IMPORTEDESCUENTOPRONTOPAG"), 0.0},
                                  {QStringLiteral("INCREMENTOFINANCIACION"), 0.0},
                                  {QStringLiteral("IMPORTEINCREMENTOFINANCIA"), 0.0},
                                  {QStringLiteral("TOTALPORTES"), f.id == invoice1 ? 10.0 : 0.0},
                                  {QStringLiteral("TOTALGASTOS"), f.id == invoice1 ? 2.5 : 0.0},
                                  {QStringLiteral("TOTALBASE"), f.base},
                                  {QStringLiteral("TOTALIVA"), f.vat},
                                  {QStringLiteral("TOTALRECARGO"), 0.0},
                                  {QStringLiteral("IMPORTERETENCION"), 0.0},
                                  {QStringLiteral("TOTALFACTURA"), f.total},
                                  {QStringLiteral("IMPORTEPAGADO"), f.paid},
                                  {QStringLiteral("CONTABILIZADO"), 0},
                                  {QStringLiteral("FECHAALTA"), at(f.daysBefore)},
                                  {QStringLiteral("USUARIOALTA"), 2}});
        }
        const auto vat = [&](const char *code) {
            return context.idOf(QStringLiteral("TABLAIVA"), group, QString::fromLatin1(code));
        };
        // The two national bases of the first invoice have to add up to its header: 100 + 50 = 150
        // of base and 21 + 5 = 26 of VAT.
        baseInsert.insert({{QStringLiteral("IDBASESFACTURACOMPRA"), context.nextId(QStringLiteral("BASESFACTURACOMPRA"))},
                           {QStringLiteral("FACTURA"), invoice1}, {QStringLiteral("IVA"), vat("G")},
                           {QStringLiteral("BASEIMPONIBLE"), 100.0}, {QStringLiteral("PORCENTAJEIVA"), 21.0},
                           {QStringLiteral("IMPORTEIVA"), 21.0}, {QStringLiteral("PORCENTAJERECARGO"), 0.0},
                           {QStringLiteral("IMPORTERECARGO"), 0.0}});
        baseInsert.insert({{QStringLiteral("IDBASESFACTURACOMPRA"), context.nextId(QStringLiteral("BASESFACTURACOMPRA"))},
                           {QStringLiteral("FACTURA"), invoice1}, {QStringLiteral("IVA"), vat("R")},
                           {QStringLiteral("BASEIMPONIBLE"), 50.0}, {QStringLiteral("PORCENTAJEIVA"), 10.0},
                           {QStringLiteral("IMPORTEIVA"), 5.0}, {QStringLiteral("PORCENTAJERECARGO"), 0.0},
                           {QStringLiteral("IMPORTERECARGO"), 0.0}});
        // Carries 21 % of 200.00 = 42.00, yet the header of the second invoice keeps a total of
        // 200.00, since this VAT is not part of what the supplier is owed.
        intracomInsert.insert(
            {{QStringLiteral("IDBASESFACTURACOMPRAINTRACOM"), context.nextId(QStringLiteral("BASESFACTURACOMPRAINTRACOM"))},
             {QStringLiteral("FACTURA"), invoice2}, {QStringLiteral("IVA"), vat("G")},
             {QStringLiteral("BASEIMPONIBLE"), 200.0}, {QStringLiteral("PORCENTAJEIVA"), 21.0},
             {QStringLiteral("IMPORTEIVA"), 42.0}, {QStringLiteral("PORCENTAJERECARGO"), 0.0},
             {QStringLiteral("IMPORTERECARGO"), 0.0}});

        // Invoice 1 falls due in two halves; the first is paid by a transfer.
        const int document = context.nextId(QStringLiteral("DOCUMENTOSPAGO"));
        // The document number contains the company's id, which keeps it different from one company
        // to the next. The amount of 88.00 is the first half of 176.00 and equals what the invoice
        // header shows as paid.
        documentInsert.insert({{QStringLiteral("IDDOCUMENTOSPAGO"), document}, {QStringLiteral("EMPRESA"), company},
                               {QStringLiteral("PROVEEDOR"), supplier("01")},
                               {QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("TR-%1").arg(company)},
                               {QStringLiteral("FECHAEMISION"), at(0)}, {QStringLiteral("FECHAPAGO"), at(0)},
                               {QStringLiteral("BANCO"), bank}, {QStringLiteral("FORMAPAGO"), payment},
                               {QStringLiteral("IMPORTEEMITIDO"), 88.0}, {QStringLiteral("IMPORTEPAGADO"), 88.0},
                               {QStringLiteral("GASTOS"), 0.0}, {QStringLiteral("ESTADO"), QStringLiteral("P")},
                               {QStringLiteral("NOTA"), QStringLiteral("Transferencia")},
                               {QStringLiteral("FECHAALTA"), at(0)}, {QStringLiteral("USUARIOALTA"), 2}});
        // The invoice is dated 15 days before the reference day, and 15 - 30 × due puts the due
        // dates 30 and 60 days after it: at(-15) and at(-45), both later than the reference day.
        // The first half is thus paid ahead of its due date. Paid amount, flag, state and document
        // link all depend on due == 1 and have to change together.
        for (int due = 1; due <= 2; ++due)
            forecastInsert.insert({{QStringLiteral("IDPREVISIONESPAGO"), context.nextId(QStringLiteral("PREVISIONESPAGO"))},
                                   {QStringLiteral("EMPRESA"), company}, {QStringLiteral("FACTURA"), invoice1},
                                   {QStringLiteral("PROVEEDOR"), supplier("01")},
                                   {QStringLiteral("NUMEROVENCIMIENTO"), due},
                                   {QStringLiteral("FECHAPAGO"), at(15 - 30 * due)},
                                   {QStringLiteral("IMPORTE"), 88.0},
                                   {QStringLiteral("IMPORTEPAGADO"), due == 1 ? 88.0 : 0.0},
                                   {QStringLiteral("PAGADO"), due == 1 ? 1 : 0},
                                   {QStringLiteral("ESTADO"), due == 1 ? QStringLiteral("C") : QStringLiteral("P")},
                                   {QStringLiteral("FORMAPAGO"), payment}, {QStringLiteral("BANCO"), bank},
                                   {QStringLiteral("DOCUMENTOPAGO"), due == 1 ? QVariant(document) : QVariant()}});
        // The second invoice falls due in one payment, 30 days after its date: it is dated 5 days
        // before the reference day, so this lies 25 days after it. Nothing is paid, which is why
        // no payment document is named.
        forecastInsert.insert({{QStringLiteral("IDPREVISIONESPAGO"), context.nextId(QStringLiteral("PREVISIONESPAGO"))},
                               {QStringLiteral("EMPRESA"), company}, {QStringLiteral("FACTURA"), invoice2},
                               {QStringLiteral("PROVEEDOR"), supplier("03")},
                               {QStringLiteral("NUMEROVENCIMIENTO"), 1}, {QStringLiteral("FECHAPAGO"), at(-25)},
                               {QStringLiteral("IMPORTE"), 200.0}, {QStringLiteral("IMPORTEPAGADO"), 0.0},
                               {QStringLiteral("PAGADO"), 0}, {QStringLiteral("ESTADO"), QStringLiteral("P")},
                               {QStringLiteral("FORMAPAGO"), payment}, {QStringLiteral("BANCO"), bank}});
        // The advance goes to supplier "02", who also has the second order, and is dated 3 days
        // before the reference day, a week after that order. Only the text of the remark mentions
        // the order; no id links the two rows.
        advanceInsert.insert({{QStringLiteral("IDANTICIPOSCOMPRA"), context.nextId(QStringLiteral("ANTICIPOSCOMPRA"))},
                              {QStringLiteral("EMPRESA"), company}, {QStringLiteral("PROVEEDOR"), supplier("02")},
                              {QStringLiteral("FECHA"), at(3)}, {QStringLiteral("IMPORTEANTICIPO"), 50.0},
                              {QStringLiteral("IDBANCO"), bank},
                              {QStringLiteral("OBSERVACIONES"), QStringLiteral("Anticipo a cuenta del pedido 2")}});
    }
}
