#include "db/sample/areas/deliverynotesarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

#include "platform/firebird/statement.h"

#include <cmath>
#include <map>

namespace {

struct Note
{
    int customer; // index among the group's customers
    int days;     // from the reference day
    QTime time;
    const char *series;
    const char *state; // P pending, F invoiced
    std::vector<int> articles; // indexes among the group's articles, one line each
};

// The same notes for every company, in this order. Customer 6 of each group buys nothing.
const std::vector<Note> &fixedNotes()
{
    static const std::vector<Note> notes = {
        {0, -40, QTime(9, 15), "A", "F", {0, 1, 2}},
        // the same customer buys article 1 again: this later line is its last price
        {0, -10, QTime(11, 30), "A", "P", {0, 3}},
        // a discontinued article and a returnable box, which has no family
        {1, -25, QTime(10, 0), "B", "F", {0, 4, 7}},
        // the last minute of a day
        {1, -5, QTime(23, 59), "A", "P", {1, 2}},
        // one article twice in one note: the line with the higher id is the last
        {2, -5, QTime(8, 0), "R", "P", {2, 2, 6}},
        {3, -60, QTime(12, 0), "A", "F", {5, 3}},
        {3, -1, QTime(17, 45), "A", "P", {5, 7}},
        {4, -15, QTime(10, 30), "B", "F", {1, 3, 4}},
        // entered late but dated earlier than the second note: it does not give the last price
        {0, -70, QTime(16, 0), "A", "F", {3}},
    };
    return notes;
}

} // namespace

void DeliveryNotesArea::fill(SampleContext &context) const
{
    RowInserter noteInsert(context, QStringLiteral("ALBARANESVENTA"),
                           {QStringLiteral("IDALBARANESVENTA"), QStringLiteral("EMPRESA"), QStringLiteral("CLIENTE"),
                            QStringLiteral("FECHAALBARAN"), QStringLiteral("SERIEDOCUMENTO"), QStringLiteral("NUMERO"),
                            QStringLiteral("ESTADO")});
    RowInserter lineInsert(context, QStringLiteral("LINEASALBARANVENTA"),
                           {QStringLiteral("IDLINEASALBARANVENTA"), QStringLiteral("ALBARANVENTA"),
                            QStringLiteral("NUMEROLINEA"), QStringLiteral("ARTICULO"), QStringLiteral("DESCRIPCION"),
                            QStringLiteral("CANTIDADSTOCK1"), QStringLiteral("CANTIDADSTOCK2"),
                            QStringLiteral("CANTIDADCAJAS"), QStringLiteral("PRECIO"),
                            QStringLiteral("PORCENTAJEDESCUENTOS"), QStringLiteral("IMPORTELINEA")});
    // The articles' names go into the lines' descriptions.
    fb::Statement articleName(context.attachment());
    articleName.prepare(context.transaction(),
                        QStringLiteral("SELECT NOMBRE FROM ARTICULOS WHERE IDARTICULOS = :IDARTICULOS"));
    std::map<int, QString> names;
    auto nameOf = [&](int article) {
        if (const auto known = names.find(article); known != names.end())
            return known->second;
        articleName.setParameter(QStringLiteral("IDARTICULOS"), article);
        articleName.execute(context.transaction());
        QString name;
        if (articleName.fetch()) {
            name = articleName.asString(0);
            articleName.closeCursor();
        }
        names[article] = name;
        return name;
    };

    const double discounts[] = {0.0, 0.0, 5.0, 10.0};
    const QString seriesCodes[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("R")};

    for (const auto &company : context.rows(QStringLiteral("EMPRESAS"))) {
        const int empresa = company.id;
        const auto customers = context.rowsOf(QStringLiteral("CLIENTES"), company.owner);
        const auto articles = context.rowsOf(QStringLiteral("ARTICULOS"), company.owner);
        if (customers.empty() || articles.empty())
            continue;
        std::map<QString, int> lastNumber; // per series

        auto addNote = [&](const SampleContext::Row &customer, const QDateTime &date, const QString &series,
                           const QString &state, const std::vector<int> &lineArticles) {
            const int id = context.nextId(QStringLiteral("ALBARANESVENTA"));
            const int number = ++lastNumber[series];
            noteInsert.insert({{QStringLiteral("IDALBARANESVENTA"), id},
                               {QStringLiteral("EMPRESA"), empresa},
                               {QStringLiteral("CLIENTE"), customer.id},
                               {QStringLiteral("FECHAALBARAN"), date},
                               {QStringLiteral("SERIEDOCUMENTO"), context.idOf(QStringLiteral("SERIESDOCUMENTOS"), empresa, series)},
                               {QStringLiteral("NUMERO"), number},
                               {QStringLiteral("ESTADO"), state}});
            context.remember(QStringLiteral("ALBARANESVENTA"), {id, empresa, series + QString::number(number)});
            int lineNumber = 0;
            for (const int a : lineArticles) {
                const auto &article = articles.at(size_t(a) % articles.size());
                const int boxes = context.random().between(1, 5);
                const double units = boxes * 6.0;
                const double price = context.random().amount(0.6, 35.0, 2);
                const double discount = discounts[context.random().between(0, int(std::size(discounts)) - 1)];
                const double amount = std::round(units * price * (100.0 - discount)) / 100.0;
                lineInsert.insert({{QStringLiteral("IDLINEASALBARANVENTA"), context.nextId(QStringLiteral("LINEASALBARANVENTA"))},
                                   {QStringLiteral("ALBARANVENTA"), id},
                                   {QStringLiteral("NUMEROLINEA"), ++lineNumber},
                                   {QStringLiteral("ARTICULO"), article.id},
                                   {QStringLiteral("DESCRIPCION"), nameOf(article.id)},
                                   {QStringLiteral("CANTIDADSTOCK1"), units},
                                   {QStringLiteral("CANTIDADSTOCK2"), double(boxes)},
                                   {QStringLiteral("CANTIDADCAJAS"), double(boxes)},
                                   {QStringLiteral("PRECIO"), price},
                                   {QStringLiteral("PORCENTAJEDESCUENTOS"), discount},
                                   {QStringLiteral("IMPORTELINEA"), amount}});
            }
        };

        for (const Note &note : fixedNotes()) {
            addNote(customers.at(size_t(note.customer) % customers.size()),
                    QDateTime(context.referenceDay().addDays(note.days), note.time),
                    QString::fromLatin1(note.series), QString::fromLatin1(note.state), note.articles);
        }
        // Larger scales add notes of any customer but the last of the fixed six, over a year;
        // each of the lines-per-note option's length when it is given.
        const int extra = 8 * (context.scale() - 1);
        for (int i = 0; i < extra; ++i) {
            int c = context.random().between(0, int(customers.size()) - 1);
            if (c % 6 == 5)
                c -= 1;
            std::vector<int> lineArticles;
            const int lines = context.linesPerNote() > 0 ? context.linesPerNote() : context.random().between(1, 4);
            for (int k = 0; k < lines; ++k)
                lineArticles.push_back(context.random().between(0, int(articles.size()) - 1));
            const int days = -context.random().between(1, 365);
            const QTime time(context.random().between(7, 20), context.random().between(0, 59));
            addNote(customers.at(size_t(c)), QDateTime(context.referenceDay().addDays(days), time),
                    seriesCodes[context.random().between(0, 2)],
                    context.random().chance(60) ? QStringLiteral("F") : QStringLiteral("P"), lineArticles);
        }
    }
}
