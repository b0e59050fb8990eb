/*
 * Adds two warehouse slips with their lines to each company whose group has at least three
 * articles. The slips are described in a constant table, and the loops turn it into rows with ids
 * from the context. Companies, articles and warehouses are looked up in the context, so they must
 * be registered there first.
 */
#include "db/sample/areas/articlemovementsarea.h"

#include "db/sample/areas/depositsarea.h"
#include "db/sample/samplecontext.h"

#include <QDateTime>

namespace {

void productionSlips(SampleContext &context)
{
    DepositTables tables(context);
    struct Line
    {
        int article; // index among the group's articles
        double units, boxes;
    };
    struct Slip
    {
        const char *type;
        int number;
        std::vector<Line> lines;
    };
    // Each line gives article index, units and boxes. The highest index is 2, which the size check
    // below relies on.
    const Slip slipList[] = {{"FE", 901, {{0, 24, 4}}}, {"FS", 902, {{1, 10, 1}, {2, 6, 1}}}};
    const QDateTime at(context.referenceDay().addDays(-15), QTime(8, 0));
    for (const SampleContext::Row &empresa : context.rows(QStringLiteral("EMPRESAS"))) {
        // The owner of a company row is its group, so companies of one group use the same articles
        // and warehouse.
        const std::vector<SampleContext::Row> articles = context.rowsOf(QStringLiteral("ARTICULOS"), empresa.owner);
        // Indexing below is unchecked; a higher article index in the table needs a higher limit
        // here. A skipped company uses up no ids.
        if (articles.size() < 3)
            continue;
        const int warehouse = context.idOf(QStringLiteral("ALMACENES"), empresa.owner, QStringLiteral("01"));
        for (const Slip &s : slipList) {
            // Kept in a variable because each line stores it as the reference to its slip.
            const int id = context.nextId(QStringLiteral("PARTEALMACEN"));
            tables.slips.insert({{QStringLiteral("IDPARTEALMACEN"), id},
                                 {QStringLiteral("EMPRESA"), empresa.id},
                                 {QStringLiteral("NUMERO"), s.number},
                                 {QStringLiteral("FECHA"), at},
                                 {QStringLiteral("ALMACEN"), warehouse},
                                 {QStringLiteral("TIPOMOVIMIENTO"), QString::fromLatin1(s.type)}});
            for (const Line &l : s.lines)
                tables.slipLines.insert({{QStringLiteral("IDLINEASPARTEALMACEN"), context.nextId(QStringLiteral("LINEASPARTEALMACEN"))},
                                         {QStringLiteral("PARTEALMACEN"), id},
                                         {QStringLiteral("ARTICULO"), articles[size_t(l.article)].id},
                                         {QStringLiteral("CANTIDADSTOCK1"), l.units},
                                         {QStringLiteral("CANTIDADSTOCK2"), l.boxes}});
        }
    }
}

} // namespace

void ArticleMovementsArea::fill(SampleContext &context) const
{
    productionSlips(context);
}
