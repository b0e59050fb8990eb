#include "db/sample/areas/deliverynotesarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

#include "platform/firebird/statement.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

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


// Lines go in whole, with the figures the documents derive from them worked out by the engine
// as it inserts: cost at 70 % of the price, the gross amount and the discount, taxes at the
// general VAT, the note's state, the group's VAT type "G" and warehouse "01", the article's lot,
// and the note's main agent on each line with its commission. Doing it here rather than by
// updates of the whole table afterwards writes each line once; up to kLinesPerBlock lines of a
// note go in one statement. The values of the note come first, then those of each line.
constexpr int kLinesPerBlock = 20;

QString lineBlock(int lines)
{
    QStringList parameters = {QStringLiteral("ALBARAN INTEGER = ?"),         QStringLiteral("ESTADO CHAR(1) = ?"),
                              QStringLiteral("IVA INTEGER = ?"),             QStringLiteral("ALMACEN INTEGER = ?"),
                              QStringLiteral("AGENTE INTEGER = ?"),          QStringLiteral("PCT DOUBLE PRECISION = ?"),
                              QStringLiteral("IMP DOUBLE PRECISION = ?")};
    QString body;
    for (int i = 1; i <= lines; ++i) {
        const QString n = QString::number(i);
        parameters << QStringLiteral("N%1 INTEGER = ?").arg(n) << QStringLiteral("A%1 INTEGER = ?").arg(n)
                   << QStringLiteral("D%1 VARCHAR(1024) = ?").arg(n) << QStringLiteral("NA%1 VARCHAR(50) = ?").arg(n)
                   << QStringLiteral("U%1 DOUBLE PRECISION = ?").arg(n) << QStringLiteral("C%1 DOUBLE PRECISION = ?").arg(n)
                   << QStringLiteral("P%1 DOUBLE PRECISION = ?").arg(n) << QStringLiteral("DT%1 DOUBLE PRECISION = ?").arg(n)
                   << QStringLiteral("I%1 DOUBLE PRECISION = ?").arg(n) << QStringLiteral("L%1 VARCHAR(20) = ?").arg(n);
        body += QStringLiteral(
                    " ID = GEN_ID(GENIDLINEASALBARANVENTA, 1);"
                    " INSERT INTO LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, NUMEROLINEA, ARTICULO,"
                    " DESCRIPCION, NOMBREARTICULO, CANTIDADSTOCK1, UNIDADES, CANTIDADSTOCK2, CANTIDADCAJAS, PRECIO,"
                    " PRECIODIVISA, PORCENTAJEDESCUENTOS, DESCUENTO1, IMPORTELINEA, BASEIMPONIBLE, BASECOMISION, ESTADO,"
                    " IVA, ALMACEN, LOTESASOCIADOS, PRECIOMEDIOCOSTE, IMPORTEBRUTO, IMPORTEDESCUENTOS, IMPORTEIVA,"
                    " IMPORTECOMISIONES, DESCUENTO2, DESCUENTO3, PORCENTAJEIVA, PORCENTAJERECARGO, IMPORTERECARGO,"
                    " PORCENTAJEMINMARGEN)"
                    " VALUES (:ID, :ALBARAN, :N#, :A#, :D#, :NA#, :U#, :U#, :C#, :C#, :P#, :P#, :DT#, :DT#, :I#, :I#, :I#,"
                    " :ESTADO, :IVA, :ALMACEN, :L#, ROUND(:P# * 0.7, 2), ROUND(:U# * :P#, 2), ROUND(:U# * :P#, 2) - :I#,"
                    " ROUND(:I# * 0.21, 2), COALESCE(ROUND(:I# * :PCT / 100 + :U# * :IMP, 2), 0), 0, 0, 21, 0, 0, 10);"
                    " INSERT INTO AGENTESLINEASALBARANVENTA (LINEAALBARANVENTA, ALBARANVENTA, AGENTEVENTA,"
                    " PORCENTAJECOMISION, IMPORTEUNIDAD, IMPORTECOMISION)"
                    " VALUES (:ID, :ALBARAN, :AGENTE, :PCT, :IMP, ROUND(:I# * :PCT / 100 + :U# * :IMP, 2));")
                    .replace(QLatin1Char('#'), n);
    }
    return QStringLiteral("EXECUTE BLOCK (%1) AS DECLARE ID INTEGER; BEGIN%2 END").arg(parameters.join(QStringLiteral(", ")), body);
}

// The main agent of a customer's notes in a company: the customer's own when it belongs to the
// company, else the company's first; with its commission.
const char *const kAgenteNota =
    "SELECT AG.IDAGENTESVENTA, AG.PORCENTAJECOMISION, AG.IMPORTECOMISION FROM AGENTESVENTA AG"
    " WHERE AG.IDAGENTESVENTA ="
    " COALESCE((SELECT A.IDAGENTESVENTA FROM AGENTESVENTA A WHERE A.IDAGENTESVENTA ="
    "   (SELECT C.AGENTEVENTA FROM CLIENTES C WHERE C.IDCLIENTES = :CLIENTE) AND A.EMPRESA = :EMPRESA),"
    "   (SELECT FIRST 1 A.IDAGENTESVENTA FROM AGENTESVENTA A WHERE A.EMPRESA = :EMPRESA ORDER BY A.CODIGO))";

} // namespace

void DeliveryNotesArea::fill(SampleContext &context) const
{
    RowInserter noteInsert(context, QStringLiteral("ALBARANESVENTA"),
                           {QStringLiteral("IDALBARANESVENTA"), QStringLiteral("EMPRESA"), QStringLiteral("CLIENTE"),
                            QStringLiteral("FECHAALBARAN"), QStringLiteral("SERIEDOCUMENTO"), QStringLiteral("NUMERO"),
                            QStringLiteral("ESTADO")});
    RowInserter agentInsert(context, QStringLiteral("AGENTESALBARANESVENTA"),
                            {QStringLiteral("ALBARANVENTA"), QStringLiteral("AGENTEVENTA"),
                             QStringLiteral("AGENTEPRINCIPAL")});
    std::map<int, std::unique_ptr<fb::Statement>> lineBlocks; // by number of lines
    auto lineInsert = [&](int lines) -> fb::Statement & {
        auto &statement = lineBlocks[lines];
        if (!statement) {
            statement = std::make_unique<fb::Statement>(context.attachment());
            statement->setParameterParsing(false);
            statement->prepare(context.transaction(), lineBlock(lines));
        }
        return *statement;
    };
    // The articles' names go into the lines' descriptions, with the article's lot.
    struct ArticleText
    {
        QString name;
        QVariant lot;
    };
    std::map<int, ArticleText> articleTexts;
    auto textOf = [&](int article) -> const ArticleText & {
        if (const auto known = articleTexts.find(article); known != articleTexts.end())
            return known->second;
        const auto names = context.select(QStringLiteral("SELECT NOMBRE FROM ARTICULOS WHERE IDARTICULOS = :IDARTICULOS"),
                                          {{QStringLiteral("IDARTICULOS"), article}});
        const auto lots = context.select(QStringLiteral("SELECT FIRST 1 LO.NUMEROLOTE FROM LOTES LO WHERE LO.ARTICULO = :ARTICULO"),
                                         {{QStringLiteral("ARTICULO"), article}});
        ArticleText text{names.empty() ? QString() : names.front().at(0).toString(),
                         lots.empty() ? QVariant() : lots.front().at(0)};
        return articleTexts.emplace(article, text).first->second;
    };

    const double discounts[] = {0.0, 0.0, 5.0, 10.0};
    const QString seriesCodes[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("R")};

    bool firstCompany = true;
    for (const auto &company : context.rows(QStringLiteral("EMPRESAS"))) {
        const int empresa = company.id;
        // The long notes of the lines-per-note option go to the first company only, the one the
        // benchmarks open; the others keep notes of 1 to 4 lines.
        const int linesPerNote = firstCompany ? context.linesPerNote() : 0;
        firstCompany = false;
        const auto customers = context.rowsOf(QStringLiteral("CLIENTES"), company.owner);
        const auto articles = context.rowsOf(QStringLiteral("ARTICULOS"), company.owner);
        if (customers.empty() || articles.empty())
            continue;
        std::map<QString, int> lastNumber; // per series
        auto firstValue = [&](const char *sql) {
            const auto rows = context.select(QString::fromLatin1(sql), {{QStringLiteral("EMPRESA"), empresa}});
            return rows.empty() ? QVariant() : rows.front().at(0);
        };
        const QVariant vat = firstValue(
            "SELECT T.IDTABLAIVA FROM TABLAIVA T WHERE T.CODIGO = 'G' AND T.GRUPOEMPRESAS ="
            " (SELECT E.GRUPOEMPRESAS FROM EMPRESAS E WHERE E.IDEMPRESAS = :EMPRESA)");
        const QVariant warehouse = firstValue(
            "SELECT AL.IDALMACENES FROM ALMACENES AL WHERE AL.CODIGO = '01' AND AL.GRUPOEMPRESAS ="
            " (SELECT E.GRUPOEMPRESAS FROM EMPRESAS E WHERE E.IDEMPRESAS = :EMPRESA)");
        std::map<int, QVariantList> agentOf; // by customer: the agent, its percent and amount per unit
        auto commissionOf = [&](int customer) -> const QVariantList & {
            if (const auto known = agentOf.find(customer); known != agentOf.end())
                return known->second;
            const auto rows = context.select(QString::fromLatin1(kAgenteNota),
                                             {{QStringLiteral("CLIENTE"), customer}, {QStringLiteral("EMPRESA"), empresa}});
            return agentOf.emplace(customer, rows.empty() ? QVariantList{QVariant(), QVariant(), QVariant()} : rows.front())
                .first->second;
        };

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
            const QVariantList &agent = commissionOf(customer.id);
            agentInsert.insert({{QStringLiteral("ALBARANVENTA"), id},
                                {QStringLiteral("AGENTEVENTA"), agent.at(0)},
                                {QStringLiteral("AGENTEPRINCIPAL"), 1}});
            int lineNumber = 0;
            for (size_t first = 0; first < lineArticles.size(); first += kLinesPerBlock) {
                const int lines = int(std::min<size_t>(kLinesPerBlock, lineArticles.size() - first));
                fb::Statement &block = lineInsert(lines);
                int at = 0;
                for (const QVariant &value : {QVariant(id), QVariant(state), vat, warehouse, agent.at(0), agent.at(1), agent.at(2)})
                    block.setParameter(at++, value);
                for (int k = 0; k < lines; ++k) {
                    const auto &article = articles.at(size_t(lineArticles[first + size_t(k)]) % articles.size());
                    const int boxes = context.random().between(1, 5);
                    const double units = boxes * 6.0;
                    const double price = context.random().amount(0.6, 35.0, 2);
                    const double discount = discounts[context.random().between(0, int(std::size(discounts)) - 1)];
                    const double amount = std::round(units * price * (100.0 - discount)) / 100.0;
                    const ArticleText &text = textOf(article.id);
                    for (const QVariant &value : {QVariant(++lineNumber), QVariant(article.id), QVariant(text.name),
                                                  QVariant(text.name.left(50)), QVariant(units), QVariant(double(boxes)),
                                                  QVariant(price), QVariant(discount), QVariant(amount), text.lot})
                        block.setParameter(at++, value);
                }
                block.execute(context.transaction());
                for (int k = 0; k < lines; ++k)
                    context.countInsert(QStringLiteral("LINEASALBARANVENTA"));
            }
        };
        for (const Note &note : fixedNotes()) {
            addNote(customers.at(size_t(note.customer) % customers.size()),
                    QDateTime(context.referenceDay().addDays(note.days), note.time),
                    QString::fromLatin1(note.series), QString::fromLatin1(note.state), note.articles);
        }
        // Larger scales add notes of any customer but the last of the fixed six, over a year;
        // in the first company each of the lines-per-note option's length when it is given.
        const int extra = 8 * (context.scale() - 1);
        for (int i = 0; i < extra; ++i) {
            int c = context.random().between(0, int(customers.size()) - 1);
            if (c % 6 == 5)
                c -= 1;
            std::vector<int> lineArticles;
            const int lines = linesPerNote > 0 ? linesPerNote : context.random().between(1, 4);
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
