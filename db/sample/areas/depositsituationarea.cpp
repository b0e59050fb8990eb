/*
 * Gives the fourth customer of each company's group a fixed deposit history of two notes and three
 * warehouse slips, so that expected stock figures can be worked out by hand. The tables below hold
 * the lines and point to their note or slip by position. For each company, fill inserts the
 * headers first and keeps their ids in small arrays, then uses those positions to link the lines.
 * A company whose group has fewer than four customers gets nothing.
 */
#include "db/sample/areas/depositsituationarea.h"

#include "db/sample/areas/depositsarea.h"
#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

namespace {

// One deposit line: note (0 or 1), article code, name, stocks 1 and 2, pre-assigned, used,
// available, line amount and cost.
struct Linea
{
    // Index into the ids and fechas arrays of fill: 0 is the recent note, 1 the one dated in
    // December 2022.
    int nota;
    const char *articulo;
    const char *nombre;
    // The available quantity is what remains after pre-assigned and used: 10 - 2 - 3 = 5 in the
    // first line. For AR0002 it is counted in stock 2, where 3.5 - 3.5 leaves 0 although stock 1
    // is 12.
    double stock1, stock2, preasignada, usada, disponible, importe, coste;
};

// AR0001 appears under two descriptions and in both notes. Its available quantities add up to 5 +
// 4 + 6 = 15, or to 9 when the older note is left out.
const Linea kLineas[] = {
    {0, "AR0001", "Artículo AR0001", 10, 2, 2, 3, 5, 25, 15},
    {0, "AR0001", "Artículo AR0001 (oferta)", 4, 1, 0, 0, 4, 8, 6},
    {0, "AR0002", "Artículo AR0002", 12, 3.5, 0, 3.5, 0, 14, 7},
    {1, "AR0001", "Artículo AR0001", 6, 1, 0, 0, 6, 12, 9},
    {1, "AR0005", "Artículo AR0005", 3, 0, 0, 1, 2, 6, 4},
};

// One slip line: slip (0 to 2) and article code, stocks 1 and 2.
struct LineaParte
{
    // Index into the partes array of fill, whose order therefore must not change without changing
    // this table.
    int parte;
    const char *articulo;
    double stock1, stock2;
};

// Slip 0 has two lines, the others one each. AR0001 is in all three with different quantities (1,
// 5 and 7), so a total shows which slips were counted: slips 0 and 1 give 6.
const LineaParte kLineasPartes[] = {
    {0, "AR0003", 4, 1}, {0, "AR0001", 1, 0}, {1, "AR0001", 5, 1}, {2, "AR0001", 7, 1},
};

} // namespace

void DepositSituationArea::fill(SampleContext &context) const
{
    DepositTables tables(context);
    RowInserter &notes = tables.notes, &noteLines = tables.noteLines, &slips = tables.slips,
                &slipLines = tables.slipLines;

    const QDate day = context.referenceDay();
    // The group's initial-stock date is 1 January 2023: a note and a slip before it.
    const QDateTime antesDelStockInicial(QDate(2022, 12, 15), QTime(11, 0));
    for (const SampleContext::Row &empresa : context.rows(QStringLiteral("EMPRESAS"))) {
        const std::vector<SampleContext::Row> customers = context.rowsOf(QStringLiteral("CLIENTES"), empresa.owner);
        // Skipping here keeps the index 3 below within the list and leaves the company without
        // half a history.
        if (customers.size() < 4)
            continue;
        // DepositsArea uses only the customers at indexes 0 to 2, so its random quantities do not
        // mix with the fixed ones of this customer.
        const int customer = customers[3].id;
        const int series = context.idOf(QStringLiteral("SERIESDOCUMENTOS"), empresa.id, QStringLiteral("A"));
        const QDateTime fechas[] = {QDateTime(day.addDays(-15), QTime(12, 0)), antesDelStockInicial};
        int ids[2] = {};
        for (int n = 0; n < 2; ++n) {
            ids[n] = context.nextId(QStringLiteral("ALBARANESDEPOSITO"));
            // Numbers 101 and 102 stay clear of the notes that DepositsArea numbers from 1 in the
            // same company and series.
            notes.insert({{QStringLiteral("IDALBARANESDEPOSITO"), ids[n]},
                          {QStringLiteral("EMPRESA"), empresa.id},
                          {QStringLiteral("CLIENTE"), customer},
                          {QStringLiteral("SERIEDOCUMENTO"), series},
                          {QStringLiteral("NUMERO"), 101 + n},
                          {QStringLiteral("FECHAALBARAN"), fechas[n]},
                          {QStringLiteral("REFERENCIAALBARAN"), QStringLiteral("Depósito %1").arg(101 + n)}});
        }
        // The names contain accented letters and are decoded as UTF-8; read as Latin-1, each "í"
        // would become two characters. The article codes are plain ASCII, so Latin-1 is enough for
        // them.
        for (const Linea &l : kLineas)
            noteLines.insert({{QStringLiteral("IDLINEASALBARANDEPOSITO"),
                               context.nextId(QStringLiteral("LINEASALBARANDEPOSITO"))},
                              {QStringLiteral("ALBARANDEPOSITO"), ids[l.nota]},
                              {QStringLiteral("ARTICULO"),
                               context.idOf(QStringLiteral("ARTICULOS"), empresa.owner, QLatin1String(l.articulo))},
                              {QStringLiteral("DESCRIPCION"), QString::fromUtf8(l.nombre)},
                              {QStringLiteral("CANTIDADSTOCK1"), l.stock1},
                              {QStringLiteral("CANTIDADSTOCK2"), l.stock2},
                              {QStringLiteral("CANTIDAD_PREASIGNADA"), l.preasignada},
                              {QStringLiteral("CANTIDAD_USADA"), l.usada},
                              {QStringLiteral("CANTIDAD_DISPONIBLE"), l.disponible},
                              {QStringLiteral("IMPORTELINEA"), l.importe},
                              {QStringLiteral("PRECIOMEDIOCOSTE"), l.coste}});

        // A store-out "S" of the deposit warehouse before the initial-stock date, one of type
        // "ST" of the same warehouse and an "S" of the ordinary warehouse "01".
        const int deposit = context.idOf(QStringLiteral("ALMACENES"), empresa.owner, QStringLiteral("02"));
        const int main = context.idOf(QStringLiteral("ALMACENES"), empresa.owner, QStringLiteral("01"));
        struct Parte
        {
            int almacen;
            const char *tipo;
            QDateTime fecha;
        };
        // Five days after the older note is 20 December 2022, still before the initial-stock date
        // of 1 January 2023. The other two slips are dated after the recent note, which lies 15
        // days before the reference day.
        const Parte partes[] = {{deposit, "S", antesDelStockInicial.addDays(5)},
                                {deposit, "ST", QDateTime(day.addDays(-10), QTime(9, 0))},
                                {main, "S", QDateTime(day.addDays(-9), QTime(9, 0))}};
        int idsPartes[3] = {};
        for (int p = 0; p < 3; ++p) {
            // The id is kept by position, because the slip lines are inserted after all three
            // slips and find theirs through l.parte.
            idsPartes[p] = context.nextId(QStringLiteral("PARTEALMACEN"));
            slips.insert({{QStringLiteral("IDPARTEALMACEN"), idsPartes[p]},
                          {QStringLiteral("EMPRESA"), empresa.id},
                          {QStringLiteral("NUMERO"), 101 + p},
                          {QStringLiteral("FECHA"), partes[p].fecha},
                          {QStringLiteral("ALMACEN"), partes[p].almacen},
                          {QStringLiteral("CLIENTE"), customer},
                          {QStringLiteral("TIPOMOVIMIENTO"), QString::fromLatin1(partes[p].tipo)}});
        }
        for (const LineaParte &l : kLineasPartes)
            slipLines.insert({{QStringLiteral("IDLINEASPARTEALMACEN"), context.nextId(QStringLiteral("LINEASPARTEALMACEN"))},
                              {QStringLiteral("PARTEALMACEN"), idsPartes[l.parte]},
                              {QStringLiteral("ARTICULO"),
                               context.idOf(QStringLiteral("ARTICULOS"), empresa.owner, QLatin1String(l.articulo))},
                              {QStringLiteral("CANTIDADSTOCK1"), l.stock1},
                              {QStringLiteral("CANTIDADSTOCK2"), l.stock2}});
    }
}
