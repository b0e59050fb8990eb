/*
 * Adds articles to every company group and then three purchase delivery notes to the third
 * company. The tables are plain structs holding codes, which are resolved to ids through the
 * context while the rows are written. Articles are registered as they are inserted, because the
 * note lines look them up by code afterwards. For each note the lines are written first and their
 * amounts summed, and the header then takes its totals from that sum.
 */
#include "db/sample/areas/transportinvoicearea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

#include <QDateTime>

#include <vector>

namespace {

// One article to create in each group. The name is a QString because it can hold characters
// outside Latin-1, while the codes are ASCII and are read with fromLatin1.
struct Articulo
{
    const char *codigo;
    QString nombre;
    const char *tipo;
    const char *familia;
};

// One note line. The article code is looked up in the group of the note's company, so it may be
// one made here (TR0001) or one registered earlier (AR0005).
struct Linea
{
    const char *articulo;
    double cantidad, precio;
    //! Warehouse code of the line, in the note's group; nullptr: none.
    const char *almacen;
};

// One delivery note with its lines. An empty line list is allowed and gives a header whose amounts
// are all zero.
struct Albaran
{
    int numero;
    const char *proveedor;
    // Days before the reference day, kept positive and negated when the date is built.
    int diasAntes;
    QTime hora;
    // Chooses the state letter of the header and its lines, and whether the header points at an
    // invoice.
    bool facturado;
    // Percentage taken off the gross; 0 also leaves the discount type null.
    double descuentoPP;
    std::vector<Linea> lineas;
};

} // namespace

void TransportInvoiceArea::fill(SampleContext &context) const
{
    const auto &empresas = context.rows(QStringLiteral("EMPRESAS"));
    // The notes belong to the company at index 2. With fewer than three companies nothing at all
    // is added, not even the articles.
    if (empresas.size() < 3)
        return;

    const Articulo articulos[] = {
        {"TR0001", QStringLiteral("Punto verde – envases ligeros"), "P", "VAR"},
        {"TR0002", QStringLiteral("Portes varios de proveedor"), "V", "VAR"},
        {"TR0003", QStringLiteral("Botella vidrio retornable 1 l"), "B", "BEB"},
        {"TR0004", QStringLiteral("Canon SGAE / LPI"), "C", "VAR"},
        {"TR0005", QStringLiteral("Radial: reparto en ruta"), "R", "VAR"},
        {"TR0006", QStringLiteral("Artículo sin tipo"), "", "ALI"},
    };
    // The inserts below give a value for each column listed here, so a column added to one must be
    // added to the other.
    RowInserter articulo(context, QStringLiteral("ARTICULOS"),
                         {QStringLiteral("IDARTICULOS"), QStringLiteral("GRUPOEMPRESAS"), QStringLiteral("CODIGO"),
                          QStringLiteral("NOMBRE"), QStringLiteral("TIPOARTICULO"), QStringLiteral("FAMILIA"),
                          QStringLiteral("DESCATALOGADO"), QStringLiteral("PRECIOULTIMACOMPRA")});
    // Every group gets its own copy of the articles, with its own ids and the family of that same
    // group.
    for (const auto &grupo : context.rows(QStringLiteral("GRUPOSEMPRESAS"))) {
        for (const Articulo &a : articulos) {
            const int id = context.nextId(QStringLiteral("ARTICULOS"));
            const QString codigo = QString::fromLatin1(a.codigo);
            articulo.insert({{QStringLiteral("IDARTICULOS"), id},
                             {QStringLiteral("GRUPOEMPRESAS"), grupo.id},
                             {QStringLiteral("CODIGO"), codigo},
                             {QStringLiteral("NOMBRE"), a.nombre},
                             // An empty type is stored as such, not as null.
                             {QStringLiteral("TIPOARTICULO"), QString::fromLatin1(a.tipo)},
                             {QStringLiteral("FAMILIA"),
                              context.idOf(QStringLiteral("FAMILIASARTICULOS"), grupo.id, QString::fromLatin1(a.familia))},
                             {QStringLiteral("DESCATALOGADO"), 0},
                             {QStringLiteral("PRECIOULTIMACOMPRA"), 1.0}});
            // Makes the article findable by group and code. Without this, the idOf calls for the
            // TR codes in the note lines would have nothing registered to find.
            context.remember(QStringLiteral("ARTICULOS"), {id, grupo.id, codigo});
        }
    }

    const std::vector<Albaran> albaranes = {
        {2300, "01", 62, QTime(10, 0), false, 0.0,
         {{"TR0001", 10, 0.125, "01"}, {"TR0002", 2, 15.00, "02"}, {"TR0003", 24, 0.30, nullptr},
          {"AR0005", 5, 3.50, "02"}}},
        {2301, "02", 61, QTime(23, 59, 30), true, 2.0,
         {{"TR0004", 1, 12.40, "01"}, {"TR0005", 3, 2.75, "02"}, {"TR0006", 6, 1.10, "01"},
          {"AR0006", 12, 0.95, "01"}, {"AR0007", 1, 25.00, "02"}}},
        {2302, "02", 60, QTime(10, 0), false, 0.0, {}},
    };

    RowInserter cabecera(context, QStringLiteral("ALBARANESCOMPRA"),
                         {QStringLiteral("IDALBARANESCOMPRA"), QStringLiteral("EMPRESA"), QStringLiteral("SERIEDOCUMENTO"),
                          QStringLiteral("NUMERO"), QStringLiteral("FECHAALBARAN"), QStringLiteral("REFERENCIAALBARAN"),
                          QStringLiteral("PROVEEDOR"), QStringLiteral("ALMACEN"), QStringLiteral("ESTADO"),
                          QStringLiteral("FACTURACOMPRA"), QStringLiteral("DIVISA"), QStringLiteral("IMPORTEBRUTO"),
                          QStringLiteral("IMPORTEDESCUENTOS"), QStringLiteral("BASEIMPONIBLE"), QStringLiteral("IMPORTEIVA"),
                          QStringLiteral("IMPORTERECARGO"), QStringLiteral("IMPORTEALBARAN"),
                          QStringLiteral("PORCENTAJEIVAPORTESGASTOS"), QStringLiteral("TIPODESCUENTOPP"),
                          QStringLiteral("PORCENTAJEDESCUENTOPP"), QStringLiteral("IMPORTEDESCUENTOPP"),
                          QStringLiteral("PRECIOSCONIVA"), QStringLiteral("FECHAALTA"), QStringLiteral("USUARIOALTA")});
    RowInserter linea(context, QStringLiteral("LINEASALBARANCOMPRA"),
                      {QStringLiteral("IDLINEASALBARANCOMPRA"), QStringLiteral("ALBARANCOMPRA"),
                       QStringLiteral("NUMEROLINEA"), QStringLiteral("ARTICULO"), QStringLiteral("ALMACEN"),
                       QStringLiteral("DESCRIPCION"), QStringLiteral("CANTIDADSTOCK1"), QStringLiteral("CANTIDADSTOCK2"),
                       QStringLiteral("CANTIDADCAJAS"), QStringLiteral("PRECIO"), QStringLiteral("PORCENTAJEDESCUENTOS"),
                       QStringLiteral("IMPORTELINEA"), QStringLiteral("ESTADO")});

    // The company is chosen by position in the registered rows, and its owner is the group used
    // below to look up articles, warehouses and suppliers.
    const int empresa = empresas.at(2).id;
    const int grupo = empresas.at(2).owner;
    const QDate dia = context.referenceDay();
    const int euro = context.idOf(QStringLiteral("MONEDAS"), QStringLiteral("EUR"));
    // MIN over no invoices still returns one row, holding null, so a company without purchase
    // invoices leaves the link empty. The check for an empty result keeps front() from being
    // called on nothing.
    const auto factura = context.select(QStringLiteral("SELECT MIN(IDFACTURASCOMPRA) FROM FACTURASCOMPRA WHERE EMPRESA = :EMPRESA"),
                                        {{QStringLiteral("EMPRESA"), empresa}});
    const QVariant primeraFactura = factura.empty() ? QVariant() : factura.front().at(0);
    for (const Albaran &a : albaranes) {
        // Drawn before the lines are written, since they carry it although their header row is
        // inserted after them.
        const int id = context.nextId(QStringLiteral("ALBARANESCOMPRA"));
        const QDateTime fecha(dia.addDays(-a.diasAntes), a.hora);
        // The same letter goes to the header and to each of its lines, so the two agree.
        const char *estado = a.facturado ? "F" : "P";
        // Running gross of the note. For 2300 it reaches 1.25 + 30 + 7.20 + 17.50 = 55.95.
        double bruto = 0;
        int numeroLinea = 0;
        for (const Linea &l : a.lineas) {
            bruto += l.cantidad * l.precio;
            // 0 stands for no warehouse here and is turned into null in the insert, so the line
            // doesn't fall back on the header's warehouse.
            const int almacen = l.almacen ? context.idOf(QStringLiteral("ALMACENES"), grupo, QString::fromLatin1(l.almacen)) : 0;
            // The second stock quantity and the boxes are both a sixth of the first quantity and
            // may be fractional: 24 gives 4, but 10 gives about 1.67. The description is the
            // article's code, not its name. Line numbers restart at 1 in each note.
            linea.insert({{QStringLiteral("IDLINEASALBARANCOMPRA"), context.nextId(QStringLiteral("LINEASALBARANCOMPRA"))},
                          {QStringLiteral("ALBARANCOMPRA"), id},
                          {QStringLiteral("NUMEROLINEA"), ++numeroLinea},
                          {QStringLiteral("ARTICULO"),
                           context.idOf(QStringLiteral("ARTICULOS"), grupo, QString::fromLatin1(l.articulo))},
                          {QStringLiteral("ALMACEN"), almacen ? QVariant(almacen) : QVariant()},
                          {QStringLiteral("DESCRIPCION"), QString::fromLatin1(l.articulo)},
                          {QStringLiteral("CANTIDADSTOCK1"), l.cantidad},
                          {QStringLiteral("CANTIDADSTOCK2"), l.cantidad / 6},
                          {QStringLiteral("CANTIDADCAJAS"), l.cantidad / 6},
                          {QStringLiteral("PRECIO"), l.precio},
                          {QStringLiteral("PORCENTAJEDESCUENTOS"), 0.0},
                          {QStringLiteral("IMPORTELINEA"), l.cantidad * l.precio},
                          {QStringLiteral("ESTADO"), QString::fromLatin1(estado)}});
        }
        // VAT is worked out on what is left after the discount. For 2301 the gross is 63.65, 2 %
        // is 1.273 and the base 62.377; VAT is then about 13.10 and the total about 75.48. Nothing
        // is rounded before it is stored.
        const double descuento = bruto * a.descuentoPP / 100;
        const double base = bruto - descuento;
        // The single discount is written to both IMPORTEDESCUENTOS and IMPORTEDESCUENTOPP. The
        // header's warehouse is "01" whatever its lines say, and an uninvoiced note has a null
        // FACTURACOMPRA. The notes aren't registered with the context, so idOf isn't given their
        // numbers.
        cabecera.insert({{QStringLiteral("IDALBARANESCOMPRA"), id},
                         {QStringLiteral("EMPRESA"), empresa},
                         {QStringLiteral("SERIEDOCUMENTO"), context.idOf(QStringLiteral("SERIESDOCUMENTOS"), empresa, QStringLiteral("A"))},
                         {QStringLiteral("NUMERO"), a.numero},
                         {QStringLiteral("FECHAALBARAN"), fecha},
                         {QStringLiteral("REFERENCIAALBARAN"), QStringLiteral("Transporte %1").arg(a.numero)},
                         {QStringLiteral("PROVEEDOR"), context.idOf(QStringLiteral("PROVEEDORES"), grupo, QString::fromLatin1(a.proveedor))},
                         {QStringLiteral("ALMACEN"), context.idOf(QStringLiteral("ALMACENES"), grupo, QStringLiteral("01"))},
                         {QStringLiteral("ESTADO"), QString::fromLatin1(estado)},
                         {QStringLiteral("FACTURACOMPRA"), a.facturado ? primeraFactura : QVariant()},
                         {QStringLiteral("DIVISA"), euro},
                         {QStringLiteral("IMPORTEBRUTO"), bruto},
                         {QStringLiteral("IMPORTEDESCUENTOS"), descuento},
                         {QStringLiteral("BASEIMPONIBLE"), base},
                         {QStringLiteral("IMPORTEIVA"), base * 0.21},
                         {QStringLiteral("IMPORTERECARGO"), 0.0},
                         {QStringLiteral("IMPORTEALBARAN"), base * 1.21},
                         {QStringLiteral("PORCENTAJEIVAPORTESGASTOS"), 21.0},
                         {QStringLiteral("TIPODESCUENTOPP"), a.descuentoPP > 0 ? QVariant(QStringLiteral("P")) : QVariant()},
                         {QStringLiteral("PORCENTAJEDESCUENTOPP"), a.descuentoPP},
                         {QStringLiteral("IMPORTEDESCUENTOPP"), descuento},
                         {QStringLiteral("PRECIOSCONIVA"), 0},
                         {QStringLiteral("FECHAALTA"), fecha},
                         {QStringLiteral("USUARIOALTA"), 2}});
    }
}
