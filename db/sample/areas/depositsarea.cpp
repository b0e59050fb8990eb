/*
 * Fills deposit notes and warehouse slips for every company, and defines the shared inserters that
 * the other deposit areas use too. For each company it takes the customers and articles of the
 * owning group, writes up to six notes with two lines each, then three slips with two lines each.
 * Which customer and article a row gets follows from the loop counters, while quantities and
 * prices are drawn from the context's random source. Companies, customers, articles, warehouses
 * "01" and "02" and the series "A" have to be there beforehand.
 */
#include "db/sample/areas/depositsarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

#include <cmath>

namespace {

// Rounds to two decimals, with halves going away from zero as std::round does: 19.744 becomes
// 19.74.
double round2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace

// Sets the table and column list of each inserter once, so that the deposit areas agree on them.
// The note-line list leaves out ALMACENDEPOSITO; DepositQuadrantArea later fills that column where
// it is still NULL. A new column has to be added here before an area can give it a value through
// these inserters.
DepositTables::DepositTables(SampleContext &context)
    : notes(context, QStringLiteral("ALBARANESDEPOSITO"),
          {QStringLiteral("IDALBARANESDEPOSITO"), QStringLiteral("EMPRESA"), QStringLiteral("CLIENTE"),
           QStringLiteral("SERIEDOCUMENTO"), QStringLiteral("NUMERO"), QStringLiteral("FECHAALBARAN"),
           QStringLiteral("REFERENCIAALBARAN")}),
      noteLines(context, QStringLiteral("LINEASALBARANDEPOSITO"),
          {QStringLiteral("IDLINEASALBARANDEPOSITO"), QStringLiteral("ALBARANDEPOSITO"),
           QStringLiteral("ARTICULO"), QStringLiteral("DESCRIPCION"), QStringLiteral("CANTIDADSTOCK1"),
           QStringLiteral("CANTIDADSTOCK2"), QStringLiteral("CANTIDAD_PREASIGNADA"),
           QStringLiteral("CANTIDAD_USADA"), QStringLiteral("CANTIDAD_DISPONIBLE"),
           QStringLiteral("IMPORTELINEA"), QStringLiteral("PRECIOMEDIOCOSTE")}),
      slips(context, QStringLiteral("PARTEALMACEN"),
          {QStringLiteral("IDPARTEALMACEN"), QStringLiteral("EMPRESA"), QStringLiteral("NUMERO"),
           QStringLiteral("FECHA"), QStringLiteral("ALMACEN"), QStringLiteral("CLIENTE"),
           QStringLiteral("TIPOMOVIMIENTO")}),
      slipLines(context, QStringLiteral("LINEASPARTEALMACEN"),
          {QStringLiteral("IDLINEASPARTEALMACEN"), QStringLiteral("PARTEALMACEN"),
           QStringLiteral("ARTICULO"), QStringLiteral("CANTIDADSTOCK1"), QStringLiteral("CANTIDADSTOCK2")})
{
}

void DepositsArea::fill(SampleContext &context) const
{
    DepositTables tables(context);
    // The references only shorten the names; the inserters live in tables, which has to outlast
    // them.
    RowInserter &notes = tables.notes, &noteLines = tables.noteLines, &slips = tables.slips,
                &slipLines = tables.slipLines;

    const QDate day = context.referenceDay();
    for (const SampleContext::Row &empresa : context.rows(QStringLiteral("EMPRESAS"))) {
        const std::vector<SampleContext::Row> customers = context.rowsOf(QStringLiteral("CLIENTES"), empresa.owner);
        const std::vector<SampleContext::Row> articles = context.rowsOf(QStringLiteral("ARTICULOS"), empresa.owner);
        const int series = context.idOf(QStringLiteral("SERIESDOCUMENTOS"), empresa.id, QStringLiteral("A"));
        // Note numbers restart in each company and run on across its customers, up to 6.
        int number = 0;
        // Two notes for each of the first three customers, two lines each; the second line of a
        // customer's second note is used up (nothing available).
        for (int c = 0; c < 3 && c < int(customers.size()); ++c) {
            for (int n = 0; n < 2; ++n) {
                const int id = context.nextId(QStringLiteral("ALBARANESDEPOSITO"));
                // The items of a braced list are evaluated from left to right, so ++number has
                // taken effect when the reference text is built, and note 3 is called "Depósito
                // 3". Moving the reference above NUMERO would leave it one behind. The dates run
                // from 40 days before the reference day (c = 0, n = 0) to 28 days before it (c =
                // 2, n = 1).
                notes.insert({{QStringLiteral("IDALBARANESDEPOSITO"), id},
                              {QStringLiteral("EMPRESA"), empresa.id},
                              {QStringLiteral("CLIENTE"), customers[size_t(c)].id},
                              {QStringLiteral("SERIEDOCUMENTO"), series},
                              {QStringLiteral("NUMERO"), ++number},
                              {QStringLiteral("FECHAALBARAN"), QDateTime(day.addDays(-40 + 10 * n + c), QTime(10, 0))},
                              {QStringLiteral("REFERENCIAALBARAN"), QStringLiteral("Depósito %1").arg(number)}});
                for (int l = 0; l < 2; ++l) {
                    // Neighbouring notes share articles on purpose of the index: customer 0 gets
                    // articles 0 and 1, then 2 and 3, and customer 1 starts at 1. The modulo wraps
                    // around when the group has fewer than six articles.
                    const SampleContext::Row &article = articles[size_t((c + 2 * n + l) % articles.size())];
                    const double boxes = context.random().between(2, 10);
                    const double units = boxes * 6;
                    // Units are a multiple of 6, so a third is always whole: 5 boxes give 30
                    // units, 10 used and 20 available. Only the last line of a second note uses
                    // everything up.
                    const double used = (n == 1 && l == 1) ? units : std::floor(units / 3);
                    const double price = round2(1.5 + context.random().between(0, 900) / 100.0);
                    // PRECIOMEDIOCOSTE gets the cost of the whole line, 70 % of its amount, and
                    // not a cost per unit. With 12 units at 2.35 the amount is 28.20 and the cost
                    // 19.74.
                    noteLines.insert({{QStringLiteral("IDLINEASALBARANDEPOSITO"),
                                       context.nextId(QStringLiteral("LINEASALBARANDEPOSITO"))},
                                      {QStringLiteral("ALBARANDEPOSITO"), id},
                                      {QStringLiteral("ARTICULO"), article.id},
                                      {QStringLiteral("DESCRIPCION"), QStringLiteral("Artículo %1").arg(article.code)},
                                      {QStringLiteral("CANTIDADSTOCK1"), units},
                                      {QStringLiteral("CANTIDADSTOCK2"), boxes},
                                      {QStringLiteral("CANTIDAD_PREASIGNADA"), 0.0},
                                      {QStringLiteral("CANTIDAD_USADA"), used},
                                      {QStringLiteral("CANTIDAD_DISPONIBLE"), units - used},
                                      {QStringLiteral("IMPORTELINEA"), round2(units * price)},
                                      {QStringLiteral("PRECIOMEDIOCOSTE"), round2(units * price * 0.7)}});
                }
            }
        }

        // Store-outs of the deposit warehouse ("02") to the first two customers, and an entry
        // into warehouse "01" that no deposit report counts.
        const int deposit = context.idOf(QStringLiteral("ALMACENES"), empresa.owner, QStringLiteral("02"));
        const int main = context.idOf(QStringLiteral("ALMACENES"), empresa.owner, QStringLiteral("01"));
        struct Slip
        {
            int warehouse;
            // Index into the customers of the group, not a customer id.
            int customer;
            const char *type;
        };
        const Slip slipList[] = {{deposit, 0, "S"}, {deposit, 1, "S"}, {main, 0, "E"}};
        int slipNumber = 0;
        for (const Slip &s : slipList) {
            const int id = context.nextId(QStringLiteral("PARTEALMACEN"));
            // The slip number is raised before the date is built, so slips 1 to 3 fall 19, 18 and
            // 17 days before the reference day.
            slips.insert({{QStringLiteral("IDPARTEALMACEN"), id},
                          {QStringLiteral("EMPRESA"), empresa.id},
                          {QStringLiteral("NUMERO"), ++slipNumber},
                          {QStringLiteral("FECHA"), QDateTime(day.addDays(-20 + slipNumber), QTime(9, 0))},
                          {QStringLiteral("ALMACEN"), s.warehouse},
                          {QStringLiteral("CLIENTE"), customers[size_t(s.customer)].id},
                          {QStringLiteral("TIPOMOVIMIENTO"), QString::fromLatin1(s.type)}});
            for (int l = 0; l < 2; ++l) {
                // slipNumber is already 1 for the first slip, so its lines take articles 1 and 2
                // rather than 0 and 1, wrapping around in a short list.
                const SampleContext::Row &article = articles[size_t((slipNumber + l) % articles.size())];
                const double boxes = context.random().between(1, 5);
                slipLines.insert({{QStringLiteral("IDLINEASPARTEALMACEN"), context.nextId(QStringLiteral("LINEASPARTEALMACEN"))},
                                  {QStringLiteral("PARTEALMACEN"), id},
                                  {QStringLiteral("ARTICULO"), article.id},
                                  {QStringLiteral("CANTIDADSTOCK1"), boxes * 6},
                                  {QStringLiteral("CANTIDADSTOCK2"), boxes}});
            }
        }
    }
}
