// Small layouts written for the cases the engine must print right, one file per case, with the pages
// they must give worked out by hand: the texts of each page in drawing order, where some of them
// stand, and how many pages there are.
#include "platform/report/render/pagepainter.h"
#include "platform/report/render/renderer.h"
#include "platform/report/sql/queryresultdataset.h"
#include "tests/platform/report/support/memorydataset.h"
#include "tests/platform/report/support/pagetexts.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include <QtTest>

using namespace report;
using report::test::MemoryDataSet;

namespace {

constexpr int kMm = kUnitsPerMm;

QString casePath(const QString &name) { return QStringLiteral(MIRANDEL_TEST_DATA_DIR "/") + name + QStringLiteral(".qr2"); }

QByteArray caseBytes(const QString &name)
{
    QFile f(casePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The master rows of every case: CODIGO C001..., FAMILIA F0 for the first `firstFamily` rows and
// F1 after, IMPORTE the amount given, NULO always null.
std::unique_ptr<MemoryDataSet> listado(int rows, int firstFamily = 1000, double amount = 10)
{
    auto ds = std::make_unique<MemoryDataSet>(QStringLiteral("qListado"));
    ds->addField(QStringLiteral("CODIGO"));
    ds->addField(QStringLiteral("FAMILIA"));
    ds->addField(QStringLiteral("IMPORTE"), &MemoryDataSet::amount);
    ds->addField(QStringLiteral("NULO"));
    for (int i = 0; i < rows; ++i)
        ds->addRow({QStringLiteral("C%1").arg(i + 1, 3, 10, QLatin1Char('0')), i < firstFamily ? QStringLiteral("F0") : QStringLiteral("F1"),
                    amount, QVariant()});
    return ds;
}

std::unique_ptr<MemoryDataSet> oneField(const QString &name, const QString &field, const QStringList &values)
{
    auto ds = std::make_unique<MemoryDataSet>(name);
    ds->addField(field);
    for (const QString &v : values)
        ds->addRow({v});
    return ds;
}

// The layout query of the "query" case: each customer's balance, counted per run.
class BalanceQueries : public QueryDataSetFactory
{
public:
    std::unique_ptr<DataSet> open(const LayoutQuery &query, const QList<QPair<QString, QVariant>> &parameters, QString *error) override
    {
        ++opened;
        const QString code = parameters.value(0).second.toString();
        if (code == failOn) {
            *error = QStringLiteral("conexión perdida");
            return nullptr;
        }
        const double balance = code == QLatin1String("C001") ? 1234.5 : code == QLatin1String("C002") ? 2000 : 0.125;
        std::vector<QList<QVariant>> rows{{balance}};
        auto ds = std::make_unique<QueryResultDataSet>(query.name, QStringList{QStringLiteral("SALDO")}, std::move(rows));
        ds->setDisplay({QStringLiteral("#,##0.00##")}, MemoryDataSet::spanish());
        return ds;
    }
    void endRun() override { ++ended; }
    int opened = 0;
    int ended = 0;
    QString failOn;  // the code whose query fails
};

struct Run {
    Layout layout;
    std::vector<std::unique_ptr<MemoryDataSet>> data;
    DataSetRegistry registry;
    BalanceQueries queries;
    PreparedPages pages;
    QString error;
};

// Loads a case and renders it over the data the case is written for.
bool runCase(const QString &name, Run *run, bool *cancelled = nullptr)
{
    ReadError readError;
    if (!run->layout.read(caseBytes(name), &readError)) {
        run->error = readError.message;
        return false;
    }
    int rows = 3, firstFamily = 1000;
    double amount = 10;
    if (name == QLatin1String("query-reruns-per-master-row"))
        rows = 4;
    else if (name == QLatin1String("page-count-two-pass"))
        rows = 30;
    else if (name == QLatin1String("round-and-date-arithmetic") || name == QLatin1String("memo-splits-across-pages"))
        rows = 1;
    else if (name == QLatin1String("wide-amount-keeps-digits"))
        rows = 1, amount = 1234567.89;
    else if (name == QLatin1String("column-headers-per-column"))
        rows = 20;
    else if (name == QLatin1String("group-header-keeps-with-first-row"))
        rows = 17, firstFamily = 14;
    else if (name == QLatin1String("sub-details-nest-under-their-master"))
        rows = 2;
    auto master = listado(rows, firstFamily, amount);
    if (name == QLatin1String("query-reruns-per-master-row")) {  // C001, C002, C002, C003
        master->clearRows();
        for (const char *code : {"C001", "C002", "C002", "C003"})
            master->addRow({QString::fromLatin1(code), QStringLiteral("F0"), 1.0, QVariant()});
    }
    run->registry.add(QStringLiteral("qListado"), master.get());
    run->data.push_back(std::move(master));
    if (name == QLatin1String("sub-details-nest-under-their-master")) {
        run->data.push_back(oneField(QStringLiteral("qLineas"), QStringLiteral("LINEA"), {QStringLiteral("L1"), QStringLiteral("L2")}));
        run->data.push_back(oneField(QStringLiteral("qSeries"), QStringLiteral("SERIE"), {QStringLiteral("S1"), QStringLiteral("S2")}));
        run->data.push_back(oneField(QStringLiteral("qNotas"), QStringLiteral("NOTA"), {QStringLiteral("N1")}));
        for (size_t i = 1; i < run->data.size(); ++i)
            run->registry.add(run->data[i]->name(), run->data[i].get());
    }
    Renderer r(run->layout);
    r.setDataSets(&run->registry);
    r.setQueryFactory(&run->queries);
    r.setFormatSettings(MemoryDataSet::spanish());
    r.setNow(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    const bool ok = r.run(&run->pages, &run->error);
    if (cancelled)
        *cancelled = r.wasCancelled();
    return ok;
}

QStringList texts(const PreparedPages &pages, int page) { return report::test::pageTexts(pages, page); }

QStringList codes(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')));
    return out;
}

QStringList numbered(const QString &prefix, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(prefix + QString::number(i));
    return out;
}

const TextRun *findRun(const QList<TextRun> &runs, const QString &text, int nth = 0)
{
    for (const TextRun &r : runs) {
        if (r.text == text && nth-- == 0)
            return &r;
    }
    return nullptr;
}

QImage paintPage(const PreparedPages &pages, int page, int pixelsPerMm)
{
    QImage img(pages.pageSize.width() * pixelsPerMm / kMm, pages.pageSize.height() * pixelsPerMm / kMm, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    PagePainter painter(pages);
    painter.paint(&p, page, QRectF(0, 0, img.width(), img.height()));
    p.end();
    return img;
}

// The columns that hold ink (not near white) within a strip of rows.
std::pair<int, int> inkColumns(const QImage &img, int top, int bottom, int fromX)
{
    int first = -1, last = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = fromX; x < img.width(); ++x) {
            if (qGray(img.pixel(x, y)) < 160) {
                if (first < 0 || x < first)
                    first = x;
                last = qMax(last, x);
            }
        }
    }
    return {first, last};
}

} // namespace

class tst_Cases : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printsTheHandCheckedPages_data();
    void printsTheHandCheckedPages();
    void layoutQueryRunsAgainOnlyWhenItsParameterChanges();
    void layoutQueryFailingMidRunStopsItWithItsMessage();
    void pagesKeepTheirBandsInside();
    void wideAmountPaintsEveryDigit();
    void eachSizeKeepsItsOwnAdvances_data();
    void eachSizeKeepsItsOwnAdvances();
    void aRunTheFontCannotDrawAloneStillPrints_data();
    void aRunTheFontCannotDrawAloneStillPrints();
    void unknownValuesRoundTripByteForByte();
};

void tst_Cases::initTestCase()
{
    // the page breaks below were worked out with DejaVu Sans metrics (fonts-dejavu-core is installed with the program)
    QVERIFY2(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")), "DejaVu Sans is missing");
}

void tst_Cases::printsTheHandCheckedPages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<QStringList>>("pages");

    QTest::newRow("a layout query reads each master row's own value")
        << "query-reruns-per-master-row"
        << QList<QStringList>{{"C001", "1.234,50", "2469", "C002", "2.000,00", "4000", "C002", "2.000,00", "4000", "C003", "0,125", "0,25"}};

    // header 10 mm and footer 10 mm leave 60 mm: 12 rows of 5 mm a page, 30 rows on 3 pages
    QStringList last = QStringList{"Página 3 de 3"} + codes(25, 30);
    last << "Total" << "0 páginas más" << "Fin del listado";
    QTest::newRow("page n of m, pages left and a last-page item")
        << "page-count-two-pass"
        << QList<QStringList>{QStringList{"Página 1 de 3"} + codes(1, 12) + QStringList{"2 páginas más"},
                              QStringList{"Página 2 de 3"} + codes(13, 24) + QStringList{"1 páginas más"}, last};

    // printed on 14/12/2026
    QTest::newRow("rounding as the program rounds, date arithmetic, exponents and null")
        << "round-and-date-arithmetic"
        << QList<QStringList>{{"1,01", "-3", "13/01/2027", "30/11/2026", "45 días", "1501", "desconocido"}};

    QTest::newRow("an amount wider than its box keeps every digit")
        << "wide-amount-keeps-digits" << QList<QStringList>{{"C001", "1.234.567,89 €"}};

    QTest::newRow("a band of an unknown type does not print as a second detail band")
        << "unknown-values-round-trip"
        << QList<QStringList>{{"C001", "Año: 14/12/2026", "C002", "Año: 14/12/2026", "C003", "Año: 14/12/2026"}};

    // lines of 3.28 mm: 21 fit in the 70 mm above the footer, the other 19 go on over the next page
    QTest::newRow("a stretching memo splits across pages above the footer")
        << "memo-splits-across-pages"
        << QList<QStringList>{numbered("Línea ", 1, 21) + QStringList{"Pie"}, numbered("Línea ", 22, 40) + QStringList{"Pie"}};

    QTest::newRow("a control taller than its band is cut at the band")
        << "tall-control-is-clipped" << QList<QStringList>{{"Uno", "C001", "Uno", "C002", "Uno", "C003"}};

    // 75 mm under the column header: 15 rows a column
    QTest::newRow("two columns, each with its column header")
        << "column-headers-per-column"
        << QList<QStringList>{QStringList{"Código"} + codes(1, 15) + QStringList{"Código"} + codes(16, 20)};

    // F0 fills the page down to 85 mm; F1's header would be left alone at the foot
    QTest::newRow("a group header keeps with its first row")
        << "group-header-keeps-with-first-row"
        << QList<QStringList>{QStringList{"Familia F0"} + codes(1, 14), QStringList{"Familia F1"} + codes(15, 17)};

    QTest::newRow("sub-details nest under their master sub-detail")
        << "sub-details-nest-under-their-master"
        << QList<QStringList>{{"C001", "L1", "S1", "S2", "L2", "S1", "S2", "N1", "C002", "L1", "S1", "S2", "L2", "S1", "S2", "N1"}};

    QTest::newRow("a band taller than the page is cut at the footer")
        << "band-never-past-footer"
        << QList<QStringList>{{"Arriba", "Medio", "Pie"}, codes(1, 3) + QStringList{"Pie"}};
}

void tst_Cases::printsTheHandCheckedPages()
{
    QFETCH(QString, name);
    QFETCH(QList<QStringList>, pages);
    Run run;
    QVERIFY2(runCase(name, &run), qPrintable(run.error));
    QCOMPARE(run.pages.pageCount(), pages.size());
    for (int p = 0; p < pages.size(); ++p) {
        if (texts(run.pages, p) != pages[p])
            qWarning() << texts(run.pages, p);
        QCOMPARE(texts(run.pages, p), pages[p]);
        // every run stands inside the page's margins (10 mm all round on a 100 mm page)
        for (const TextRun &r : run.pages.textRuns(p)) {
            QVERIFY2(r.rect.left() >= 10 * kMm && r.rect.right() <= 90 * kMm, qPrintable(r.text));
            QVERIFY2(r.rect.top() >= 10 * kMm && r.rect.bottom() <= 90 * kMm, qPrintable(r.text));
        }
    }
}

void tst_Cases::layoutQueryRunsAgainOnlyWhenItsParameterChanges()
{
    Run run;
    QVERIFY2(runCase(QStringLiteral("query-reruns-per-master-row"), &run), qPrintable(run.error));
    QCOMPARE(run.queries.opened, 3);  // C001, C002 (twice in a row: once), C003
    QCOMPARE(run.queries.ended, 1);   // one transaction for the run
}

void tst_Cases::layoutQueryFailingMidRunStopsItWithItsMessage()
{
    Run run;
    run.queries.failOn = QStringLiteral("C002");
    bool cancelled = true;
    QVERIFY(!runCase(QStringLiteral("query-reruns-per-master-row"), &run, &cancelled));
    QCOMPARE(run.error, QStringLiteral("Error en la consulta \"qSaldo\" del listado: conexión perdida"));
    QVERIFY(!cancelled);  // a failure, not the user's cancel
    QCOMPARE(run.queries.opened, 2);
    QCOMPARE(run.queries.ended, 1);
}

void tst_Cases::pagesKeepTheirBandsInside()
{
    {   // nothing of the body reaches the page footer at 80 mm
        Run run;
        QVERIFY2(runCase(QStringLiteral("memo-splits-across-pages"), &run), qPrintable(run.error));
        QCOMPARE(run.pages.pageCount(), 2);
        for (int p = 0; p < 2; ++p) {
            const QList<TextRun> runs = run.pages.textRuns(p);
            QVERIFY(runs.size() > 1);
            for (qsizetype i = 0; i + 1 < runs.size(); ++i)
                QVERIFY2(runs[i].rect.top() + runs[i].rect.height() <= 80 * kMm, qPrintable(runs[i].text));
            QCOMPARE(runs.last().rect.top(), 82 * kMm);  // the footer's label
        }
        QCOMPARE(run.pages.textRuns(1).first().rect.top(), 10 * kMm);  // goes on at the top of the next page
    }
    {   // a cut control prints one line per row, each row 5 mm under the last
        Run run;
        QVERIFY2(runCase(QStringLiteral("tall-control-is-clipped"), &run), qPrintable(run.error));
        const QList<TextRun> runs = run.pages.textRuns(0);
        QCOMPARE(runs.size(), 6);
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(runs[row * 2].rect.top(), (10 + 5 * row) * kMm);
            QVERIFY(runs[row * 2].rect.bottom() < (15 + 5 * row) * kMm);
        }
    }
    {   // the second column starts at 10 + 35 + 10 mm with its own header
        Run run;
        QVERIFY2(runCase(QStringLiteral("column-headers-per-column"), &run), qPrintable(run.error));
        const QList<TextRun> runs = run.pages.textRuns(0);
        const TextRun *first = findRun(runs, QStringLiteral("Código"));
        const TextRun *second = findRun(runs, QStringLiteral("Código"), 1);
        const TextRun *c16 = findRun(runs, QStringLiteral("C016"));
        QVERIFY(first && second && c16);
        QCOMPARE(first->rect.topLeft(), QPoint(10 * kMm, 10 * kMm));
        QCOMPARE(second->rect.topLeft(), QPoint(55 * kMm, 10 * kMm));
        QCOMPARE(c16->rect.topLeft(), QPoint(55 * kMm, 15 * kMm));
    }
    {   // the group header goes over with its first row, to the top of page 2
        Run run;
        QVERIFY2(runCase(QStringLiteral("group-header-keeps-with-first-row"), &run), qPrintable(run.error));
        const TextRun *header = findRun(run.pages.textRuns(1), QStringLiteral("Familia F1"));
        QVERIFY(header);
        QCOMPARE(header->rect.top(), 10 * kMm);
    }
    {   // what is left of the tall band is cut at the footer; the rows start on the next page
        Run run;
        QVERIFY2(runCase(QStringLiteral("band-never-past-footer"), &run), qPrintable(run.error));
        const TextRun *middle = findRun(run.pages.textRuns(0), QStringLiteral("Medio"));
        QVERIFY(middle);
        QCOMPARE(middle->rect.top(), 60 * kMm);
        QCOMPARE(run.pages.textRuns(1).first().rect.top(), 10 * kMm);
    }
}

void tst_Cases::wideAmountPaintsEveryDigit()
{
    Run narrow;
    QVERIFY2(runCase(QStringLiteral("wide-amount-keeps-digits"), &narrow), qPrintable(narrow.error));
    // the same amount in a box wide enough for it, with the same right edge (78 mm)
    Run wide;
    QVERIFY2(runCase(QStringLiteral("wide-amount-keeps-digits"), &wide), qPrintable(wide.error));
    wide.layout.bands[0].item(QStringLiteral("Importe"))->geometry = QRectF(18, 0, 50, 6);
    Renderer r(wide.layout);
    r.setDataSets(&wide.registry);
    r.setFormatSettings(MemoryDataSet::spanish());
    QVERIFY(r.run(&wide.pages));

    constexpr int px = 10;  // pixels a millimetre
    const QImage narrowImage = paintPage(narrow.pages, 0, px);
    const QImage wideImage = paintPage(wide.pages, 0, px);
    // the amount's row, right of the code column
    const auto [left, right] = inkColumns(narrowImage, 10 * px, 16 * px, 30 * px);
    QVERIFY(left > 0);
    QVERIFY2(right <= 78 * px && right > 75 * px, qPrintable(QString::number(right)));
    // "1.234.567,89 €" is about 21 mm wide in 8 points: its first digit stands well left of the box (70 mm)
    QVERIFY2(left < 60 * px, qPrintable(QString::number(left)));
    QCOMPARE(inkColumns(wideImage, 10 * px, 16 * px, 30 * px), std::make_pair(left, right));
    QCOMPARE(narrowImage.copy(30 * px, 10 * px, 50 * px, 6 * px), wideImage.copy(30 * px, 10 * px, 50 * px, 6 * px));
}

void tst_Cases::eachSizeKeepsItsOwnAdvances_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("Latin-1") << QStringLiteral("ÑÑÑÑÑÑÑÑ");
    QTest::newRow("beyond Latin-1") << QStringLiteral("€€€€€€€€");
}

// One painter draws the same characters in 8 and in 20 points, the small size first: the large run
// is spaced with its own size's advances, so it comes out 2.5 times as wide.
void tst_Cases::eachSizeKeepsItsOwnAdvances()
{
    QFETCH(QString, text);
    PreparedPages pages;
    pages.pageSize = QSize(150 * kMm, 40 * kMm);
    TextStyle small;
    small.family = QStringLiteral("DejaVu Sans");
    small.pointSize = 8;
    TextStyle large = small;
    large.pointSize = 20;
    Primitive runs[2];
    for (int i = 0; i < 2; ++i) {
        runs[i].kind = Primitive::Text;
        runs[i].style = std::uint16_t(pages.addTextStyle(i == 0 ? small : large));
        runs[i].x = 5 * kMm;
        runs[i].y = (i == 0 ? 5 : 20) * kMm;
        runs[i].w = 140 * kMm;
        runs[i].h = 12 * kMm;
        runs[i].text = std::uint32_t(i * text.size());
        runs[i].length = std::uint32_t(text.size());
    }
    pages.addPage(runs, 2, text + text);

    constexpr int px = 10;  // pixels a millimetre
    const QImage img = paintPage(pages, 0, px);
    const auto [smallLeft, smallRight] = inkColumns(img, 5 * px, 15 * px, 0);
    const auto [largeLeft, largeRight] = inkColumns(img, 20 * px, 32 * px, 0);
    QVERIFY(smallRight > smallLeft && largeRight > largeLeft);
    const double ratio = double(largeRight - largeLeft) / (smallRight - smallLeft);
    QVERIFY2(ratio > 2.3 && ratio < 2.7, qPrintable(QString::number(ratio)));
}

void tst_Cases::aRunTheFontCannotDrawAloneStillPrints_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a character the font lacks") << QStringLiteral("AB \u6F22");
    QTest::newRow("a character beyond the basic plane") << QStringLiteral("AB \U0001F600");
}

// A run with a character its style's font has no glyph for is drawn with font fallback: its
// letters are on the page, not dropped with the character.
void tst_Cases::aRunTheFontCannotDrawAloneStillPrints()
{
    QFETCH(QString, text);
    PreparedPages pages;
    pages.pageSize = QSize(100 * kMm, 30 * kMm);
    TextStyle style;
    style.family = QStringLiteral("DejaVu Sans");
    style.pointSize = 12;
    Primitive run;
    run.kind = Primitive::Text;
    run.style = std::uint16_t(pages.addTextStyle(style));
    run.x = 5 * kMm;
    run.y = 5 * kMm;
    run.w = 90 * kMm;
    run.h = 10 * kMm;
    run.length = std::uint32_t(text.size());
    pages.addPage(&run, 1, text);
    constexpr int px = 10;
    const QImage img = paintPage(pages, 0, px);
    const auto [left, right] = inkColumns(img, 5 * px, 15 * px, 0);
    // "AB" begins at 5 mm
    QVERIFY2(left >= 5 * px - 2 && left < 7 * px, qPrintable(QString::number(left)));
    QVERIFY(right > left);
}

void tst_Cases::unknownValuesRoundTripByteForByte()
{
    const QByteArray bytes = caseBytes(QStringLiteral("unknown-values-round-trip"));
    QVERIFY(!bytes.isEmpty());
    Layout l;
    QVERIFY(l.read(bytes));
    QCOMPARE(l.bands.size(), 1);  // the overlay band is not ours to print
    QCOMPARE(l.bands[0].kind, BandKind::Detail);
    QCOMPARE(l.page.orientation, Orientation::Portrait);
    QCOMPARE(l.bands[0].items[0].alignment, Alignment::Left);
    QCOMPARE(l.write(), bytes);

    // an edit elsewhere leaves the values this version does not know as they were
    l.bands[0].items[0].geometry.moveLeft(2);
    l.bands[0].items[1].prefix = QStringLiteral("Ejercicio: ");
    const QByteArray edited = l.write();
    for (const char *kept : {"  Page.Orientation = poAuto\n", "  Foo = 1\n", "  object Marca: TMRWatermark\n", "    BandType = rbOverlay\n",
                             "    Enabled = Maybe\n", "      Alignment = taJustify\n", "      Font.Style = [fsBold, fsOutline]\n",
                             "      Data = sdFiscalYear\n", "      Left = 2\n", "      Text = 'Ejercicio: '\n"})
        QVERIFY2(edited.contains(kept), kept);
    QCOMPARE(edited.size(), bytes.size() + 6);  // "0" became "2", "Año: " became "Ejercicio: "
}

QTEST_MAIN(tst_Cases)
#include "tst_cases.moc"
