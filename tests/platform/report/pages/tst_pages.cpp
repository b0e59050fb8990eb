// Prepared pages live in a temporary file of their document and come back when read: exactly as
// they were drawn, however many there are and in whatever order they are read, and the file never
// outlives its document, nor a program that dies.
#include "platform/report/model/expression.h"
#include "platform/report/render/renderer.h"
#include "tests/platform/report/support/memorydataset.h"
#include "tests/platform/report/support/pagetexts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <QtTest>

#include <climits>
#include <csignal>
#include <cstring>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace report;
using report::test::MemoryDataSet;

namespace {

struct Page {
    std::vector<Primitive> primitives;
    QString text;
};

Primitive prim(std::uint8_t kind, std::uint8_t flags, std::uint16_t style, int x, int y, int w, int h, std::uint32_t text,
               std::uint32_t length)
{
    Primitive p;
    p.kind = kind;
    p.flags = flags;
    p.style = style;
    p.x = x;
    p.y = y;
    p.w = w;
    p.h = h;
    p.text = text;
    p.length = length;
    return p;
}

// A page made from its number alone, so any page can be checked without keeping them all: a table
// of rows whose texts, positions and sizes change with the page, a frame, a picture.
Page numberedPage(int n)
{
    Page page;
    const int rows = 5 + n % 37;
    for (int r = 0; r < rows; ++r) {
        const QString cells[] = {QStringLiteral("A%1-%2").arg(n).arg(r), QStringLiteral("Artículo %1 ñandú").arg((n * 31 + r) % 5003),
                                 QStringLiteral("%1,%2 €").arg(n + r).arg(r % 100, 2, 10, QLatin1Char('0'))};
        int x = 1000;
        for (int c = 0; c < 3; ++c) {
            const int w = 2000 + c * 1500 + (n % 3) * 10;
            page.primitives.push_back(prim(Primitive::Text, std::uint8_t(c == 2 ? Primitive::AlignRight | Primitive::Number : 0),
                                           std::uint16_t(c % 2), x, 2000 + r * 500, w, 500, std::uint32_t(page.text.size()),
                                           std::uint32_t(cells[c].size())));
            page.text += cells[c] + QLatin1Char('\n');
            x += w;
        }
    }
    page.primitives.push_back(prim(Primitive::Rect, 0, 1, 900, 1900, 19000 + n, 27000 - n, 0, 0));
    page.primitives.push_back(prim(Primitive::Line, 0, 0, 1000, 28000, 19000, 0, 0, 0));
    page.primitives.push_back(prim(Primitive::Image, 0, 0, 1000, 500, 3000, 1000, std::uint32_t(n % 4), 0));
    return page;
}

void addPage(PreparedPages &pages, const Page &page, bool pending = false)
{
    pages.addPage(page.primitives.data(), page.primitives.size(), page.text, pending);
}

// Whether the page read back is the page given: every byte of every primitive, and the text.
bool same(const PreparedPage &read, const Page &page)
{
    const PrimitiveSpan p = read.primitives();
    return p.size() == page.primitives.size()
           && (p.empty() || std::memcmp(p.data(), page.primitives.data(), p.size() * sizeof(Primitive)) == 0)
           && read.text() == page.text;
}

// Links of this process's open files that point into the folder.
QStringList openFilesIn(const QString &folder)
{
    QStringList out;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // a link to an open file, even one with no name, reads as a file
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char link[4096];
        const ssize_t n = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), link, sizeof(link));
        const QString target = n > 0 ? QFile::decodeName(QByteArray(link, int(n))) : QString();
        if (target.startsWith(folder + QLatin1Char('/')))
            out.append(target);
    }
    return out;
}

// The temporary folder pages use, for as long as the value lives.
class TempFolder
{
public:
    explicit TempFolder(const QString &path) : m_old(qgetenv("TMPDIR")), m_had(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    ~TempFolder()
    {
        if (m_had)
            qputenv("TMPDIR", m_old);
        else
            qunsetenv("TMPDIR");
    }

private:
    QByteArray m_old;
    bool m_had;
};

// Pages enough to fill the store's write buffer several times over.
constexpr int kManyPages = 3000;

} // namespace

class tst_Pages : public QObject
{
    Q_OBJECT

private slots:
    void pagesComeBackAsDrawn_data();
    void pagesComeBackAsDrawn();
    void manyPagesComeBackInAnyOrder();
    void aPageReadWhileDrawnIsReadAgainOnceFinished();
    void thePageCountShowsOnPagesReadAfterTheEnd();
    void aRunOfManyPagesReadsBackEveryPage();
    void theFileHasNoNameAndClosesWithTheDocument();
    void nothingStaysBehindAProgramThatDies();
    void pagesStayWhenNoTemporaryFileCanBeMade();
    void pagesStayWhenTheDiskFillsUp();
};

void tst_Pages::pagesComeBackAsDrawn_data()
{
    QTest::addColumn<std::vector<Primitive>>("primitives");
    QTest::addColumn<QString>("text");
    const QString marker = ExpressionContext::pageCountMarker();
    QTest::newRow("empty page") << std::vector<Primitive>{} << QString();
    QTest::newRow("shapes only") << std::vector<Primitive>{prim(Primitive::Line, 0, 3, 0, 0, -500, 700, 0, 0),
                                                            prim(Primitive::Ellipse, 0, 1234, 5, 5, 5, 5, 0, 0)}
                                 << QString();
    QTest::newRow("runs in order") << std::vector<Primitive>{prim(Primitive::Text, 0, 0, 100, 200, 300, 400, 0, 4),
                                                              prim(Primitive::Text, Primitive::AlignCenter, 0, 100, 600, 300, 400, 5, 3)}
                                   << QStringLiteral("Hola\nañá\n");
    // a page read from a saved file may point its runs anywhere in its text
    QTest::newRow("runs out of order") << std::vector<Primitive>{prim(Primitive::Text, 0, 2, 0, 0, 10, 10, 6, 3),
                                                                  prim(Primitive::Text, 0, 2, 0, 0, 10, 10, 0, 5),
                                                                  prim(Primitive::Text, 0, 2, 0, 0, 10, 10, 0, 0)}
                                       << QStringLiteral("abcdefghi");
    QTest::newRow("extreme numbers") << std::vector<Primitive>{prim(Primitive::Text, 255, 65535, INT_MIN, INT_MAX, INT_MIN, INT_MAX,
                                                                     UINT_MAX, UINT_MAX),
                                                                prim(Primitive::Image, 0, 0, INT_MAX, INT_MIN, INT_MAX, INT_MIN, UINT_MAX, 0),
                                                                prim(200, 7, 9, -1, -1, -1, -1, 1, 1), prim(7, 0, 0, 1, 2, 3, 4, 0, 0)}
                                     << QStringLiteral("x");
    QTest::newRow("euro, symbols, ideographs") << std::vector<Primitive>{prim(Primitive::Text, 0, 0, 0, 0, 1, 1, 0, 9)}
                                               << QStringLiteral("9,99 € ½ 漢字 ÿ\u07FF\u0800\uFFFF");
    QTest::newRow("page-count marker") << std::vector<Primitive>{prim(Primitive::Text, Primitive::PageCountPending, 0, 0, 0, 1, 1, 0, 10)}
                                       << QStringLiteral("Página 1 de ") + marker;
    QTest::newRow("pair of surrogates") << std::vector<Primitive>{prim(Primitive::Text, 0, 0, 0, 0, 1, 1, 0, 4)}
                                        << QString::fromUtf8("a\xF0\x9F\x98\x80" "b\n");
    // a broken text from the data prints as it came
    QTest::newRow("lone surrogate") << std::vector<Primitive>{prim(Primitive::Text, 0, 0, 0, 0, 1, 1, 0, 3)}
                                    << QString(QChar(0xD800)) + QStringLiteral("ok") + QChar(0xDC00);
    QTest::newRow("nul characters") << std::vector<Primitive>{prim(Primitive::Text, 0, 0, 0, 0, 1, 1, 0, 3)}
                                    << QString(3, QChar(0));
}

void tst_Pages::pagesComeBackAsDrawn()
{
    QFETCH(std::vector<Primitive>, primitives);
    QFETCH(QString, text);
    // among other pages, so that the page is not only the first thing of its file
    PreparedPages pages;
    addPage(pages, numberedPage(1));
    addPage(pages, Page{primitives, text});
    addPage(pages, numberedPage(2));
    QCOMPARE(pages.pageCount(), 3);
    QVERIFY(same(pages.pages[1], Page{primitives, text}));
    QVERIFY(same(pages.pages[0], numberedPage(1)));
    QVERIFY(same(pages.pages[2], numberedPage(2)));
}

void tst_Pages::manyPagesComeBackInAnyOrder()
{
    PreparedPages pages;
    for (int n = 0; n < kManyPages; ++n)
        addPage(pages, numberedPage(n));
    QCOMPARE(pages.pageCount(), kManyPages);
    // the whole document is on disk, not in memory
    QVERIFY2(pages.storedBytes() > 4 * pages.memoryBytes(), qPrintable(QString::number(pages.memoryBytes())));
    int n = 0;
    for (const PreparedPage &p : pages.pages)  // in turn, as printing and exporting read them
        QVERIFY2(same(p, numberedPage(n++)), qPrintable(QString::number(n)));
    QCOMPARE(n, kManyPages);
    QRandomGenerator random(7);
    for (int i = 0; i < 2000; ++i) {  // here and there, as the preview does
        const int k = int(random.bounded(kManyPages));
        QVERIFY2(same(pages.pages[size_t(k)], numberedPage(k)), qPrintable(QString::number(k)));
    }
    // a page held stays whole while many others are read
    const PreparedPage held = pages.pages[10];
    for (int k = 20; k < 200; ++k)
        QVERIFY(same(pages.pages[size_t(k)], numberedPage(k)));
    QVERIFY(same(held, numberedPage(10)));
    QVERIFY(same(pages.pages.back(), numberedPage(kManyPages - 1)));
    QVERIFY(same(pages.pages.at(5), numberedPage(5)));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, pages.pages.at(kManyPages));

    // moved whole to another document
    PreparedPages moved = std::move(pages);
    QCOMPARE(moved.pageCount(), kManyPages);
    QVERIFY(same(moved.pages[1234], numberedPage(1234)));
}

void tst_Pages::aPageReadWhileDrawnIsReadAgainOnceFinished()
{
    // the preview shows pages while the run makes them
    PreparedPages pages;
    addPage(pages, numberedPage(0));
    pages.beginPage();
    QCOMPARE(pages.pageCount(), 2);
    QVERIFY(pages.pages[1].primitives().empty());
    QVERIFY(pages.pages[1].text().isEmpty());
    const Page drawn = numberedPage(1);
    pages.finishPage(drawn.primitives.data(), drawn.primitives.size(), drawn.text, false);
    QVERIFY(same(pages.pages[1], drawn));
    QVERIFY(same(pages.pages[0], numberedPage(0)));
}

void tst_Pages::thePageCountShowsOnPagesReadAfterTheEnd()
{
    const QString marker = ExpressionContext::pageCountMarker();
    const QString first = QStringLiteral("Página 1 de ") + marker;
    const QString second = QStringLiteral("Total");
    Page pending;
    pending.primitives = {prim(Primitive::Text, Primitive::PageCountPending, 0, 0, 0, 10, 10, 0, std::uint32_t(first.size())),
                          prim(Primitive::Line, 0, 0, 0, 0, 10, 0, 0, 0),
                          prim(Primitive::Text, 0, 0, 0, 20, 10, 10, std::uint32_t(first.size() + 1), std::uint32_t(second.size()))};
    pending.text = first + QLatin1Char('\n') + second + QLatin1Char('\n');

    PreparedPages pages;
    for (int n = 0; n < 11; ++n)
        addPage(pages, n == 3 ? numberedPage(3) : pending, n != 3);
    // read before the end: the marker is still there
    QVERIFY(pages.pages[0].pageCountPending);
    QVERIFY(pages.pages[10].text().contains(marker));
    pages.patchPageCount();
    for (int n = 0; n < 11; ++n) {
        const PreparedPage p = pages.pages[size_t(n)];
        QVERIFY(!p.pageCountPending);
        if (n == 3) {
            QVERIFY(same(p, numberedPage(3)));
            continue;
        }
        QCOMPARE(p.text(), QStringLiteral("Página 1 de 11\nTotal\n"));
        QCOMPARE(p.runText(p.primitives()[0]), QStringLiteral("Página 1 de 11"));
        QCOMPARE(p.runText(p.primitives()[2]), QStringLiteral("Total"));
        QCOMPARE(p.primitives()[0].flags & Primitive::PageCountPending, 0);
    }
    QCOMPARE(pages.search(QStringLiteral("de 11"), Qt::CaseSensitive).size(), 10);
    // a page added after the count was given waits for a count of its own
    addPage(pages, pending, true);
    QVERIFY(pages.pages[11].pageCountPending);
    QVERIFY(pages.pages[11].text().contains(marker));
    QCOMPARE(pages.pages[0].text(), QStringLiteral("Página 1 de 11\nTotal\n"));
}

void tst_Pages::aRunOfManyPagesReadsBackEveryPage()
{
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        QFAIL("the test measures text in DejaVu Sans: install fonts-dejavu-core (scripts/install-deps.sh)");
    // 100 x 100 mm, 10 mm margins: 14 rows of 5 mm over a 10 mm footer "Página n de m"
    Layout l;
    l.page.paper = QStringLiteral("Custom");
    l.page.paperWidth = 100;
    l.page.paperLength = 100;
    l.font.family = QStringLiteral("DejaVu Sans");
    l.font.pointSize = 8;
    l.masterDataSet = QStringLiteral("qListado");
    l.bands.append(Band::make(BandKind::PageFooter, QStringLiteral("Pie"), 10)
                       .add(ReportItem::system(QStringLiteral("N"), {0, 0, 80, 5}, SystemDataKind::PageNumberOfCount, QStringLiteral("Página "))));
    l.bands.append(Band::make(BandKind::Detail, QStringLiteral("Detalle"), 5)
                       .add(ReportItem::field(QStringLiteral("Codigo"), {0, 0, 30, 5}, QStringLiteral("qListado"), QStringLiteral("CODIGO")))
                       .add(ReportItem::field(QStringLiteral("Importe"), {40, 0, 40, 5}, QStringLiteral("qListado"), QStringLiteral("IMPORTE"),
                                              Alignment::Right)));
    constexpr int kPages = 1500, kRows = kPages * 14;
    MemoryDataSet ds(QStringLiteral("qListado"));
    ds.addField(QStringLiteral("CODIGO"));
    ds.addField(QStringLiteral("IMPORTE"), &MemoryDataSet::amount);
    for (int i = 0; i < kRows; ++i)
        ds.addRow({QStringLiteral("C%1").arg(i + 1, 5, 10, QLatin1Char('0')), double(i + 1)});
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), &ds);
    Renderer r(l);
    r.setDataSets(&reg);
    r.setFormatSettings(MemoryDataSet::spanish());
    PreparedPages pages;
    // what the preview sees of each page as soon as it is made
    std::vector<QString> seen;
    r.onPageReady([&](int page) { seen.push_back(pages.pages[size_t(page)].text().toString()); });
    QVERIFY(r.run(&pages));
    QCOMPARE(pages.pageCount(), kPages);
    QCOMPARE(int(seen.size()), kPages);
    const QString marker = ExpressionContext::pageCountMarker();
    for (int p = 0; p < kPages; ++p) {
        QStringList expected;
        for (int i = p * 14; i < p * 14 + 14; ++i)
            expected << QStringLiteral("C%1").arg(i + 1, 5, 10, QLatin1Char('0')) << MemoryDataSet::amount(double(i + 1));
        QStringList early = expected;
        expected << QStringLiteral("Página %1 de %2").arg(p + 1).arg(kPages);
        early << QStringLiteral("Página %1 de ").arg(p + 1) + marker;
        QCOMPARE(report::test::pageTexts(pages, p), expected);
        QCOMPARE(seen[size_t(p)], early.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }
}

void tst_Pages::theFileHasNoNameAndClosesWithTheDocument()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = QDir(folder.path()).canonicalPath();
    const TempFolder temp(path);
    {
        PreparedPages pages;
        QVERIFY(openFilesIn(path).isEmpty());  // a document with no page has no file
        for (int n = 0; n < kManyPages; ++n)
            addPage(pages, numberedPage(n));
        const QStringList open = openFilesIn(path);
        QCOMPARE(open.size(), 1);
        QVERIFY2(open.first().endsWith(QLatin1String(" (deleted)")), qPrintable(open.first()));
        QVERIFY(QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
        QVERIFY(same(pages.pages[17], numberedPage(17)));
        // a document prepared again starts a file of its own
        pages = PreparedPages();
        QVERIFY(openFilesIn(path).isEmpty());
        addPage(pages, numberedPage(0));
        // one page stays in the buffer; the file is open already
        QCOMPARE(openFilesIn(path).size(), 1);
    }
    QVERIFY(openFilesIn(path).isEmpty());
    QVERIFY(QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

void tst_Pages::nothingStaysBehindAProgramThatDies()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const TempFolder temp(folder.path());
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        PreparedPages pages;
        for (int n = 0; n < kManyPages; ++n)
            addPage(pages, numberedPage(n));
        ::kill(::getpid(), SIGKILL);  // no destructor runs
        ::_exit(1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QVERIFY(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

void tst_Pages::pagesStayWhenNoTemporaryFileCanBeMade()
{
    const TempFolder temp(QStringLiteral("/nonexistent/mirandel"));
    PreparedPages pages;
    for (int n = 0; n < kManyPages; ++n)
        addPage(pages, numberedPage(n));
    for (int n = 0; n < kManyPages; n += 7)
        QVERIFY(same(pages.pages[size_t(n)], numberedPage(n)));
    QVERIFY(same(pages.pages.back(), numberedPage(kManyPages - 1)));
}

void tst_Pages::pagesStayWhenTheDiskFillsUp()
{
    // a process may write files up to 600 KB: the file takes two buffers, later pages stay in memory
    rlimit old{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 600 * 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    PreparedPages pages;
    for (int n = 0; n < kManyPages; ++n)
        addPage(pages, numberedPage(n));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    QVERIFY(pages.storedBytes() > 2 * 600 * 1024);
    for (int n = 0; n < kManyPages; ++n)
        QVERIFY2(same(pages.pages[size_t(n)], numberedPage(n)), qPrintable(QString::number(n)));
}

QTEST_MAIN(tst_Pages)
#include "tst_pages.moc"
