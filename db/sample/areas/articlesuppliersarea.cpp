/*
 * Links articles to suppliers, group by group: one row for each article with a habitual supplier,
 * then a second supplier for AR0001. It reads groups, articles and suppliers that are already
 * there, so it has to run after they are made.
 */
#include "db/sample/areas/articlesuppliersarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

void ArticleSuppliersArea::fill(SampleContext &context) const
{
    RowInserter insert(context, QStringLiteral("ARTICULOSPROVEEDORES"),
                       {QStringLiteral("IDARTICULOSPROVEEDORES"), QStringLiteral("ARTICULO"),
                        QStringLiteral("PROVEEDOR")});
    auto add = [&](int articulo, int proveedor) {
        // A NULL habitual supplier reads as 0 and adds no row. Duplicates are not looked for, so
        // the extra pair for AR0001 has to differ from its habitual one.
        if (!articulo || !proveedor)
            return;
        insert.insert({{QStringLiteral("IDARTICULOSPROVEEDORES"), context.nextId(QStringLiteral("ARTICULOSPROVEEDORES"))},
                       {QStringLiteral("ARTICULO"), articulo},
                       {QStringLiteral("PROVEEDOR"), proveedor}});
    };
    for (const SampleContext::Row &group : context.rows(QStringLiteral("GRUPOSEMPRESAS"))) {
        for (const std::vector<QVariantList> rows = context.select(
                 QStringLiteral("select A.IDARTICULOS, A.PROVEEDORHABITUAL from ARTICULOS A "
                                "where A.GRUPOEMPRESAS = :GRUPO order by A.IDARTICULOS"),
                 {{QStringLiteral("GRUPO"), group.id}});
             const QVariantList &r : rows)
            add(r.value(0).toInt(), r.value(1).toInt());
        // AR0001 is also sold by supplier "02" (its habitual one is "01").
        add(context.idOf(QStringLiteral("ARTICULOS"), group.id, QStringLiteral("AR0001")),
            context.idOf(QStringLiteral("PROVEEDORES"), group.id, QStringLiteral("02")));
    }
}
