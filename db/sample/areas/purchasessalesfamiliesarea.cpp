/*
 * Adds a small set of rows to the sample database: a few articles with their stock, then one
 * purchase delivery note that buys some of them. Two constant tables hold the data, and fill()
 * turns them into rows for the first company and its group. Ids come from the context, which also
 * translates codes to ids, so an article has to be registered there before a line of the note asks
 * for it. The note's header is inserted last, because its amounts are the sum of the lines.
 */
#include "db/sample/areas/purchasessalesfamiliesarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

#include <QDateTime>

namespace {

// One row of ARTICULOS, plus its warehouse row when it has one. Codes are kept here instead of
// ids, because ids are only handed out while fill() runs.
struct Articulo
{
    const char *codigo;
    const char *nombre;
    // Code of a family of the same company group; idOf turns it into the id, so the family has to
    // be known to the context by then.
    const char *familia;
    int dobleStock;
    double ultimaCompra, medioCoste;
    //! Units in warehouse "01"; < 0: no warehouse row.
    double stock;
};

// One line of the purchase note. Its amount is not stored: fill() works it out from cantidad and
// precio.
struct Linea
{
    // Has to match the codigo of an article that the context knows in the same group.
    const char *articulo;
    // cantidad is in first units and is the quantity that gets priced. cajas fills both the second
    // stock quantity and the box count, and is 0 when the article is not handled in boxes.
    double cantidad, cajas, precio;
};

const Articulo kArticulos[] = {
    {"CV0001", "Agua mineral 1,5 l – pack", "BEB", 0, 2.00, 1.90, 30},
    {"CV0002", "Aceite de oliva 5 l (cajas)", "ALI", 1, 12.00, 11.50, -1},
    {"CV0003", "Detergente industrial 10 l", "LIM", 0, 7.00, 6.65, 15},
};

// The order here gives the line numbers, starting at 1.
const Linea kLineas[] = {
    {"CV0001", 10, 0, 2.00},
    {"CV0002", 24, 4, 12.00},
};

} // namespace

// The update of the existing lines comes first, before the check for companies and before the new
// lines, which write their own IMPORTEBRUTO.
void PurchasesSalesFamiliesArea::fill(SampleContext &context) const
{
    // The gross amount of every purchase line so far (the column's default left them at 0).
    context.select(QStringLiteral("UPDATE LINEASALBARANCOMPRA SET IMPORTEBRUTO = ROUND(CANTIDADSTOCK1 * PRECIO, 2)"));
    // With no companies there is nothing to attach the rows to, so only the update above has taken
    // place.
    const auto &empresas = context.rows(QStringLiteral("EMPRESAS"));
    if (empresas.empty())
        return;
    const int empresa = empresas.front().id;
    // Articles, families, warehouses and suppliers are looked up by group, while the document
    // series is looked up by company.
    const int grupo = empresas.front().owner;

    RowInserter articulo(context, QStringLiteral("ARTICULOS"),
                         {QStringLiteral("IDARTICULOS"), QStringLiteral("GRUPOEMPRESAS"), QStringLiteral("CODIGO"),
                          QStringLiteral("NOMBRE"), QStringLiteral("FAMILIA"), QStringLiteral("DESCATALOGADO"),
                          QStringLiteral("DOBLESTOCK"), QStringLiteral("PRECIOULTIMACOMPRA"),
                          QStringLiteral("PRECIOMEDIOCOSTE")});
    RowInserter estante(context, QStringLiteral("ARTICULOSALMACEN"),
                        {QStringLiteral("ARTICULO"), QStringLiteral("ALMACEN"), QStringLiteral("ARTICULOCARACTERISTICA"),
                         QStringLiteral("ESTANTERIA"), QStringLiteral("STOCKACTUAL1"), QStringLiteral("STOCKACTUAL2")});
    // Looked up once and shared by the stock rows, the note's lines and its header.
    const int almacen = context.idOf(QStringLiteral("ALMACENES"), grupo, QStringLiteral("01"));
    for (const Articulo &a : kArticulos) {
        const int id = context.nextId(QStringLiteral("ARTICULOS"));
        // The codes are plain ASCII, so Latin-1 is enough; the names hold characters such as the
        // long dash and have to be read as UTF-8.
        const QString codigo = QString::fromLatin1(a.codigo);
        articulo.insert({{QStringLiteral("IDARTICULOS"), id},
                         {QStringLiteral("GRUPOEMPRESAS"), grupo},
                         {QStringLiteral("CODIGO"), codigo},
                         {QStringLiteral("NOMBRE"), QString::fromUtf8(a.nombre)},
                         {QStringLiteral("FAMILIA"),
                          context.idOf(QStringLiteral("FAMILIASARTICULOS"), grupo, QString::fromLatin1(a.familia))},
                         {QStringLiteral("DESCATALOGADO"), 0},
                         {QStringLiteral("DOBLESTOCK"), a.dobleStock},
                         {QStringLiteral("PRECIOULTIMACOMPRA"), a.ultimaCompra},
                         {QStringLiteral("PRECIOMEDIOCOSTE"), a.medioCoste}});
        // Registers the article under its group and code, the same pair the lines loop below
        // passes to idOf.
        context.remember(QStringLiteral("ARTICULOS"), {id, grupo, codigo});
        // A stock of 0 would still create a warehouse row; only a negative value leaves it out.
        if (a.stock >= 0)
            estante.insert({{QStringLiteral("ARTICULO"), id},
                            {QStringLiteral("ALMACEN"), almacen},
                            {QStringLiteral("ARTICULOCARACTERISTICA"), id},
                            {QStringLiteral("ESTANTERIA"), QStringLiteral("E-CV")},
                            {QStringLiteral("STOCKACTUAL1"), a.stock},
                            {QStringLiteral("STOCKACTUAL2"), 0.0}});
    }

    RowInserter cabecera(context, QStringLiteral("ALBARANESCOMPRA"),
                         {QStringLiteral("IDALBARANESCOMPRA"), QStringLiteral("EMPRESA"), QStringLiteral("SERIEDOCUMENTO"),
                          QStringLiteral("NUMERO"), QStringLiteral("FECHAALBARAN"), QStringLiteral("REFERENCIAALBARAN"),
                          QStringLiteral("PROVEEDOR"), QStringLiteral("ALMACEN"), QStringLiteral("ESTADO"),
                          QStringLiteral("DIVISA"), QStringLiteral("IMPORTEBRUTO"), QStringLiteral("IMPORTEDESCUENTOS"),
                          QStringLiteral("BASEIMPONIBLE"), QStringLiteral("IMPORTEIVA"), QStringLiteral("IMPORTERECARGO"),
                          QStringLiteral("IMPORTEALBARAN"), QStringLiteral("PRECIOSCONIVA"), QStringLiteral("FECHAALTA"),
                          QStringLiteral("USUARIOALTA")});
    RowInserter linea(context, QStringLiteral("LINEASALBARANCOMPRA"),
                      {QStringLiteral("IDLINEASALBARANCOMPRA"), QStringLiteral("ALBARANCOMPRA"),
                       QStringLiteral("NUMEROLINEA"), QStringLiteral("ARTICULO"), QStringLiteral("ALMACEN"),
                       QStringLiteral("DESCRIPCION"), QStringLiteral("CANTIDADSTOCK1"), QStringLiteral("CANTIDADSTOCK2"),
                       QStringLiteral("CANTIDADCAJAS"), QStringLiteral("PRECIO"), QStringLiteral("PORCENTAJEDESCUENTOS"),
                       QStringLiteral("IMPORTELINEA"), QStringLiteral("IMPORTEBRUTO"), QStringLiteral("ESTADO")});
    // The header's id is taken before the lines are inserted, since each line refers to it,
    // although the header row itself is written after them.
    const int id = context.nextId(QStringLiteral("ALBARANESCOMPRA"));
    const QDateTime fecha(context.referenceDay().addDays(-10), QTime(10, 0));
    double bruto = 0;
    int numeroLinea = 0;
    for (const Linea &l : kLineas) {
        // CV0001 gives 10 × 2.00 = 20.00 and CV0002 gives 24 × 12.00 = 288.00, so bruto ends at
        // 308.00. The 4 boxes do not enter the price.
        const double importe = l.cantidad * l.precio;
        bruto += importe;
        linea.insert({{QStringLiteral("IDLINEASALBARANCOMPRA"), context.nextId(QStringLiteral("LINEASALBARANCOMPRA"))},
                      {QStringLiteral("ALBARANCOMPRA"), id},
                      {QStringLiteral("NUMEROLINEA"), ++numeroLinea},
                      {QStringLiteral("ARTICULO"),
                       context.idOf(QStringLiteral("ARTICULOS"), grupo, QString::fromLatin1(l.articulo))},
                      {QStringLiteral("ALMACEN"), almacen},
                      {QStringLiteral("DESCRIPCION"), QString::fromLatin1(l.articulo)},
                      {QStringLiteral("CANTIDADSTOCK1"), l.cantidad},
                      {QStringLiteral("CANTIDADSTOCK2"), l.cajas},
                      {QStringLiteral("CANTIDADCAJAS"), l.cajas},
                      {QStringLiteral("PRECIO"), l.precio},
                      {QStringLiteral("PORCENTAJEDESCUENTOS"), 0.0},
                      {QStringLiteral("IMPORTELINEA"), importe},
                      {QStringLiteral("IMPORTEBRUTO"), importe},
                      {QStringLiteral("ESTADO"), QStringLiteral("P")}});
    }
    // There are no discounts, so the taxable base equals the gross amount: 308.00, with 64.68 of
    // VAT at 21 % and a total of 372.68. A change in kLineas carries through to these figures.
    cabecera.insert({{QStringLiteral("IDALBARANESCOMPRA"), id},
                     {QStringLiteral("EMPRESA"), empresa},
                     {QStringLiteral("SERIEDOCUMENTO"),
                      context.idOf(QStringLiteral("SERIESDOCUMENTOS"), empresa, QStringLiteral("A"))},
                     {QStringLiteral("NUMERO"), 2400},
                     {QStringLiteral("FECHAALBARAN"), fecha},
                     {QStringLiteral("REFERENCIAALBARAN"), QStringLiteral("Compras 2400")},
                     {QStringLiteral("PROVEEDOR"), context.idOf(QStringLiteral("PROVEEDORES"), grupo, QStringLiteral("02"))},
                     {QStringLiteral("ALMACEN"), almacen},
                     {QStringLiteral("ESTADO"), QStringLiteral("P")},
                     {QStringLiteral("DIVISA"), context.idOf(QStringLiteral("MONEDAS"), QStringLiteral("EUR"))},
                     {QStringLiteral("IMPORTEBRUTO"), bruto},
                     {QStringLiteral("IMPORTEDESCUENTOS"), 0.0},
                     {QStringLiteral("BASEIMPONIBLE"), bruto},
                     {QStringLiteral("IMPORTEIVA"), bruto * 0.21},
                     {QStringLiteral("IMPORTERECARGO"), 0.0},
                     {QStringLiteral("IMPORTEALBARAN"), bruto * 1.21},
                     {QStringLiteral("PRECIOSCONIVA"), 0},
                     {QStringLiteral("FECHAALTA"), fecha},
                     {QStringLiteral("USUARIOALTA"), 2}});
}
