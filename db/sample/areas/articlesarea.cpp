/*
 * Fills each company group with family groups, families, articles, shelf places and lots. Parents
 * are inserted before the rows that refer to them, and each new id is registered in the context,
 * where later steps find it by table, group and code. Company groups, warehouses and the article
 * masters come from the context too, so they have to be registered earlier. The first eight
 * articles are fixed and the rest are drawn at random. One update over the whole table closes the
 * run and fills in missing volumes.
 */
#include "db/sample/areas/articlesarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"
#include "db/sample/samplenames.h"

namespace {

// Shared by family groups and families; for family groups the parent is never read.
struct Named
{
    const char *code;
    QString name;
    const char *parent; // code of the family group or family; "" for none
};

// Type and family are kept as codes; the family becomes an id only when the article is inserted.
struct Article
{
    QString name;
    const char *type; // "" for null, a normal article
    const char *family; // "" for none
    int discontinued;
};

// Turns an id of 0 into a null value, so that an optional reference is stored as null and not as a
// reference to a row 0.
QVariant idOrNull(int id)
{
    return id ? QVariant(id) : QVariant();
}

} // namespace

void ArticlesArea::fill(SampleContext &context) const
{
    // Codes are plain ASCII because they are converted with fromLatin1. Names are QString literals
    // because some hold characters outside Latin-1, such as the euro sign.
    const Named familyGroups[] = {
        {"01", QStringLiteral("Alimentación"), ""},
        {"02", QStringLiteral("Bebidas y droguería"), ""},
    };
    // "VAR" belongs to no family group.
    const Named families[] = {
        {"ALI", QStringLiteral("Alimentación seca"), "01"},
        {"BEB", QStringLiteral("Bebidas – Cervezas y vinos"), "02"},
        {"LIM", QStringLiteral("Limpieza € hogar"), "02"},
        {"VAR", QStringLiteral("Varios"), ""},
    };
    // The first eight articles of every group.
    const Article fixed[] = {
        {QStringLiteral("Aceite de oliva virgen extra 1 l"), "", "ALI", 0},
        {QStringLiteral("Atún en aceite – pack 3"), "A", "ALI", 0},
        {QStringLiteral("Cerveza “Ñandú” 33 cl"), "", "BEB", 0},
        {QStringLiteral("Vino tinto crianza 75 cl"), "A", "BEB", 0},
        {QStringLiteral("Caja retornable 24 botellines"), "E", "", 0},
        {QStringLiteral("Lejía económica 2 l €"), "N", "LIM", 0},
        {QStringLiteral("Portes y entrega a domicilio"), "S", "VAR", 0},
        {QStringLiteral("Turrón de Jijona Œcológico"), "", "ALI", 1},
    };
    // Choices for the articles after the fixed ones. The bounds of the draw come from the array
    // size, so entries can be added here alone.
    const char *const extraTypes[] = {"", "A", "E", "S", "N"};
    const char *const extraFamilies[] = {"ALI", "BEB", "LIM", "VAR"};

    RowInserter groupInsert(context, QStringLiteral("GRUPOSFAMILIAS"),
                            {QStringLiteral("IDGRUPOSFAMILIAS"), QStringLiteral("GRUPOEMPRESAS"),
                             QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")});
    RowInserter familyInsert(context, QStringLiteral("FAMILIASARTICULOS"),
                             {QStringLiteral("IDFAMILIASARTICULOS"), QStringLiteral("GRUPOEMPRESAS"),
                              QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("GRUPOFAMILIA")});
    // The article values are passed below as name and value pairs in another order than this list,
    // so a new column has to be named in both places.
    RowInserter articleInsert(context, QStringLiteral("ARTICULOS"),
                              {QStringLiteral("IDARTICULOS"), QStringLiteral("GRUPOEMPRESAS"),
                               QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("TIPOARTICULO"),
                               QStringLiteral("FAMILIA"), QStringLiteral("DESCATALOGADO"),
                               QStringLiteral("CODIGOEAN"), QStringLiteral("UNIDADMEDIDAVENTAS"),
                               QStringLiteral("PESOUNIDAD"), QStringLiteral("DOBLESTOCK"),
                               QStringLiteral("PRECIOULTIMACOMPRA"), QStringLiteral("ACTIVIDAD"),
                               QStringLiteral("GAMA"), QStringLiteral("MARCA"), QStringLiteral("FABRICANTE"),
                               QStringLiteral("PROVEEDORHABITUAL")});
    RowInserter shelfInsert(context, QStringLiteral("ARTICULOSALMACEN"),
                            {QStringLiteral("ARTICULO"), QStringLiteral("ALMACEN"), QStringLiteral("ESTANTERIA")});
    RowInserter lotInsert(context, QStringLiteral("LOTES"),
                          {QStringLiteral("IDLOTES"), QStringLiteral("ARTICULO"), QStringLiteral("NUMEROLOTE"),
                           QStringLiteral("FECHACADUCIDAD")});

    // The same codes are used again in each group; lookups take the group as well, which keeps
    // them apart.
    for (const auto &groupRow : context.rows(QStringLiteral("GRUPOSEMPRESAS"))) {
        const int group = groupRow.id;
        for (const Named &g : familyGroups) {
            const int id = context.nextId(QStringLiteral("GRUPOSFAMILIAS"));
            groupInsert.insert({{QStringLiteral("IDGRUPOSFAMILIAS"), id},
                                {QStringLiteral("GRUPOEMPRESAS"), group},
                                {QStringLiteral("CODIGO"), QString::fromLatin1(g.code)},
                                {QStringLiteral("NOMBRE"), g.name}});
            // Registered at once, because the families below look up their parent by this code.
            context.remember(QStringLiteral("GRUPOSFAMILIAS"), {id, group, QString::fromLatin1(g.code)});
        }
        for (const Named &f : families) {
            const int id = context.nextId(QStringLiteral("FAMILIASARTICULOS"));
            // Searched only within the current group, so a family never hangs from another company
            // group's parent.
            const int parent = context.idOf(QStringLiteral("GRUPOSFAMILIAS"), group, QString::fromLatin1(f.parent));
            familyInsert.insert({{QStringLiteral("IDFAMILIASARTICULOS"), id},
                                 {QStringLiteral("GRUPOEMPRESAS"), group},
                                 {QStringLiteral("CODIGO"), QString::fromLatin1(f.code)},
                                 {QStringLiteral("NOMBRE"), f.name},
                                 {QStringLiteral("GRUPOFAMILIA"), idOrNull(parent)}});
            // The articles of this group find their family through this entry.
            context.remember(QStringLiteral("FAMILIASARTICULOS"), {id, group, QString::fromLatin1(f.code)});
        }

        // Articles per group: a scale of 1 gives just the eight fixed ones, a scale of 3 gives 24,
        // of which 16 are drawn.
        const int count = 8 * context.scale();
        for (int i = 0; i < count; ++i) {
            const int id = context.nextId(QStringLiteral("ARTICULOS"));
            // Numbered from 1 and padded to four digits: i = 0 gives AR0001 and i = 41 gives
            // AR0042. The lots below and other areas look for articles by these codes, so the
            // format can't change alone.
            const QString code = QStringLiteral("AR%1").arg(i + 1, 4, 10, QLatin1Char('0'));
            QString name;
            QString type;
            QString family;
            int discontinued = 0;
            // The fixed articles make no random draws, so editing them leaves the drawn ones as
            // they are.
            if (i < int(std::size(fixed))) {
                const Article &a = fixed[i];
                name = a.name;
                type = QString::fromLatin1(a.type);
                family = QString::fromLatin1(a.family);
                discontinued = a.discontinued;
            } else {
                name = QStringLiteral("Surtido ") + samplenames::nth(samplenames::places(), i);
                // Type, family and discontinued flag are drawn in this order from the context's
                // shared generator. A draw added, removed or moved shifts the values of those that
                // come after it.
                type = QString::fromLatin1(extraTypes[context.random().between(0, int(std::size(extraTypes)) - 1)]);
                family = QString::fromLatin1(
                    extraFamilies[context.random().between(0, int(std::size(extraFamilies)) - 1)]);
                discontinued = context.random().chance(10) ? 1 : 0;
            }
            // Masters in turn "01", "02"; the seventh article of every eight has none of them
            // (its reports show "Sin Actividad", "Sin Gama" ...).
            const bool noMasters = i % 8 == 6;
            const QString master = samplenames::code(i % 2 + 1);
            // Looks up the same master code in the given table for this group. The result is null
            // both for the article without masters and when the lookup gives 0.
            auto masterId = [&](const char *table) {
                return noMasters ? QVariant() : idOrNull(context.idOf(QLatin1String(table), group, master));
            };
            // The figures follow from i. For AR0003, i is 2: the EAN is "84" plus 100014 padded to
            // 11 digits, 8400000100014; the weight is 0.75, double stock is 0 and the last
            // purchase price is 3.00. Weights run from 0.25 to 2.00 and prices from 0.50 to 9.25,
            // and both repeat every eight articles, while the EAN differs for each article of a
            // group.
            articleInsert.insert(
                {{QStringLiteral("CODIGOEAN"), QStringLiteral("84%1").arg(100000 + i * 7, 11, 10, QLatin1Char('0'))},
                 {QStringLiteral("UNIDADMEDIDAVENTAS"), QStringLiteral("UD")},
                 {QStringLiteral("PESOUNIDAD"), 0.25 * (i % 8 + 1)},
                 {QStringLiteral("DOBLESTOCK"), i % 2},
                 {QStringLiteral("PRECIOULTIMACOMPRA"), 0.5 + 1.25 * (i % 8)},
                 {QStringLiteral("ACTIVIDAD"), masterId("ACTIVIDADESARTICULOS")},
                 {QStringLiteral("GAMA"), masterId("GAMAS")},
                 {QStringLiteral("MARCA"), masterId("MARCAS")},
                 {QStringLiteral("FABRICANTE"), masterId("FABRICANTES")},
                 {QStringLiteral("PROVEEDORHABITUAL"), masterId("PROVEEDORES")},
                 {QStringLiteral("IDARTICULOS"), id},
                 {QStringLiteral("GRUPOEMPRESAS"), group},
                 {QStringLiteral("CODIGO"), code},
                 {QStringLiteral("NOMBRE"), name},
                 {QStringLiteral("TIPOARTICULO"), type.isEmpty() ? QVariant() : QVariant(type)},
                 {QStringLiteral("FAMILIA"), idOrNull(context.idOf(QStringLiteral("FAMILIASARTICULOS"), group, family))},
                 {QStringLiteral("DESCATALOGADO"), discontinued}});
            // Needed by the lots below, and by ArticleMovementsArea, which reads a group's
            // articles back from the context.
            context.remember(QStringLiteral("ARTICULOS"), {id, group, code});
            // Its shelf in the group's first warehouse.
            if (const int warehouse = context.idOf(QStringLiteral("ALMACENES"), group, QStringLiteral("01")))
                shelfInsert.insert({{QStringLiteral("ARTICULO"), id},
                                    {QStringLiteral("ALMACEN"), warehouse},
                                    {QStringLiteral("ESTANTERIA"), QStringLiteral("E-%1").arg(i % 8 + 1)}});
        }

        // Lots of the beer and the wine.
        const struct
        {
            const char *article;
            const char *number;
            // Days from the reference day to the expiry date.
            int expiresIn;
        } lots[] = {{"AR0003", "L2023-118", 200}, {"AR0004", "L2024-007", 700}};
        // Runs after the article loop because each lot finds its article by code. Both belong to
        // the fixed eight, so they exist at any scale from 1 up.
        for (const auto &lot : lots) {
            const int id = context.nextId(QStringLiteral("LOTES"));
            // The expiry is stored at midnight: with 1 January 2024 as the reference day, the 200
            // days of the first lot end on 19 July 2024 at 00:00.
            lotInsert.insert({{QStringLiteral("IDLOTES"), id},
                              {QStringLiteral("ARTICULO"),
                               context.idOf(QStringLiteral("ARTICULOS"), group, QString::fromLatin1(lot.article))},
                              {QStringLiteral("NUMEROLOTE"), QString::fromLatin1(lot.number)},
                              {QStringLiteral("FECHACADUCIDAD"),
                               QDateTime(context.referenceDay().addDays(lot.expiresIn), QTime(0, 0))}});
            // Lots are registered under their number, which repeats in each group, so a lookup
            // needs the group too.
            context.remember(QStringLiteral("LOTES"), {id, group, QString::fromLatin1(lot.number)});
        }
    }

    // Every article's volume in litres per stock unit (the statistics' litres): its unit weight.
    context.select(QStringLiteral("UPDATE ARTICULOS SET VOLUMEN = PESOUNIDAD WHERE VOLUMEN IS NULL"));
}
