// The checked-in sales layout (title, page header, family group, detail, summary, page footer) over
// memory datasets: its pages, and every output read back by an independent reader.
#include "platform/report/render/csvexporter.h"
#include "platform/report/render/htmlexporter.h"
#include "platform/report/render/pageexport.h"
#include "platform/report/render/pagepainter.h"
#include "platform/report/render/pdfexporter.h"
#include "platform/report/render/printjob.h"
#include "platform/report/render/qrpfile.h"
#include "platform/report/render/renderer.h"
#include "platform/report/render/rtfexporter.h"
#include "platform/report/render/textexporter.h"
#include "platform/report/render/xlsxexporter.h"
#include "tests/platform/report/support/memorydataset.h"
#include "tests/support/libroexcel.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPainter>
#include <QProcess>
#include <QtTest>

using namespace report;
using report::test::MemoryDataSet;

namespace {

// The macro must expand to a string literal, since QStringLiteral accepts nothing else. The layout
// ventas.qr2 and the expected-* files are looked up under this directory.
const QString kDataDir = QStringLiteral(MIRANDEL_TEST_DATA_DIR);

// Returns an empty array when the file cannot be opened, so an absent file and an empty one look
// the same. Callers that care about the difference test for existence first.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares with a reviewed golden file; a missing or different one fails and the actual output is
// left in the build folder for review (never in the source tree).
void compareGolden(const QByteArray &actual, const QString &name)
{
    const QString path = kDataDir + QLatin1Char('/') + name;
    // Existence is tested before reading because readFile gives empty bytes for a missing file.
    // That would otherwise be reported as a difference at the first line instead of as a golden
    // file still to be reviewed.
    if (!QFile::exists(path)) {
        const QString review = QStringLiteral(MIRANDEL_BINARY_DIR "/") + name + QStringLiteral(".actual");
        QFile out(review);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(actual);
        QFAIL(qPrintable(QStringLiteral("missing golden file %1; the output was written to %2 for review").arg(path, review)));
    }
    const QByteArray expected = readFile(path);
    // The comparison is on raw bytes, so line endings, encoding and a final newline count as much
    // as the visible text.
    if (actual != expected) {
        QFile out(QStringLiteral(MIRANDEL_BINARY_DIR "/") + name + QStringLiteral(".actual"));
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
        // Splitting into lines serves the message alone; the failure itself rests on the byte
        // comparison above. The loop runs to the longer list, and value(i) yields an empty array
        // past the end of the shorter one, so no index goes out of range.
        const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
        for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i) {
            if (a.value(i) != e.value(i)) {
                qWarning("first difference at line %lld:\n  expected: %s\n  actual:   %s", i + 1, e.value(i).constData(), a.value(i).constData());
                break;
            }
        }
        QFAIL(qPrintable(QStringLiteral("output differs from %1 (actual written to %2)").arg(path, out.fileName())));
    }
}

// Returns the program's standard output, or a "<failed: ...>" text holding its standard error. A
// program that cannot start, runs over 60 seconds or exits with a non-zero code takes the second
// path, so the caller's search for expected text fails and its check reports it.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Draws a 48-pixel dark disc centred on a light 64-pixel square, leaving 8 pixels on each side.
// The two colours matter to rendersAPageImage, which counts lightness below 128 as ink: the disc
// has (140 + 30) / 2 = 85 and the background (240 + 166) / 2 = 203.
QByteArray logoPng()
{
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(QColor(166, 202, 240));
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 60, 140));
    p.drawEllipse(QRect(8, 8, 48, 48));
    // The painter has to be finished before the image is encoded.
    p.end();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

} // namespace

// Holds one report that initTestCase loads and renders once; the tests then read m_layout and
// m_pages without changing them. Each test writes its output under a different name in m_out, so
// none depends on a file left by another.
class tst_Golden : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layoutTextWritesBackIdentically();
    void pagesMatchTheReviewedDump();
    void pagesCarryTheExpectedFigures();
    void pdfTextReadsBack();
    void csvAndTextMatchExactly();
    void xlsxReadsBackWithOpenpyxl();
    void htmlAndRtfCarryTheText();
    void preparedPagesFileLoadsTheSamePages();
    // Qt Test pairs this with savesByExtension through the _data suffix and runs the test once per
    // row.
    void savesByExtension_data();
    void savesByExtension();
    void printsPageRangeAndCopies();
    void rendersAPageImage();

private:
    // Kept out of the private slots, because Qt Test would otherwise run it as a test of its own.
    void renderGolden();

    MemoryDataSet m_empresas{QStringLiteral("tEmpresas")};
    MemoryDataSet m_seleccion{QStringLiteral("RxDatosSeleccion")};
    MemoryDataSet m_listado{QStringLiteral("qListado")};
    MemoryDataSet m_totales{QStringLiteral("qnMTTotalesGenerales")};
    // Receives the addresses of the four datasets above. Being declared after them, it is
    // destroyed before them.
    DataSetRegistry m_registry;
    Layout m_layout;
    PreparedPages m_pages;
    // The directory and the exported files in it are removed when the test object is destroyed.
    QTemporaryDir m_out;
};

// Qt Test calls this before the first test and runs none of the tests if it fails. The order
// matters: fields and rows first, then the registry, then the layout, and rendering last because
// it needs all of them.
void tst_Golden::initTestCase()
{
    // Qt substitutes another family for a missing one without failing, which would shift the
    // measured positions and show up as a puzzling difference in the page dump.
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        QFAIL("the golden pages are measured in DejaVu Sans: install fonts-dejavu-core (scripts/install-deps.sh)");
    // The constructor of QTemporaryDir does not report failure, so it is asked here, before any
    // test builds a path in it.
    QVERIFY(m_out.isValid());
    text::setFormatSettings(MemoryDataSet::spanish());  // the session's separators, which the exports read numbers with

    m_empresas.addField(QStringLiteral("NOMBRE"));
    m_empresas.addField(QStringLiteral("LOGOTIPO"));
    m_empresas.addRow({QStringLiteral("Distribuciones Peñalara, S.L."), logoPng()});
    // The datasets with a single row are placed on it here; qListado, the one with many rows, is
    // not positioned.
    m_empresas.first();

    m_seleccion.addField(QStringLiteral("Titulo"));
    m_seleccion.addField(QStringLiteral("TotalizarPorFamilia"));
    m_seleccion.addRow({QStringLiteral("Ventas de enero «2026»"), 1});
    m_seleccion.first();

    // 70 articles: ALI 1-20, BEB 21-45, LIM 46-70; units (i % 7) + 1, amount (i + 1) * 12.5
    m_listado.addField(QStringLiteral("CODIGO"));
    m_listado.addField(QStringLiteral("NOMBRE"));
    m_listado.addField(QStringLiteral("FAMILIA"));
    m_listado.addField(QStringLiteral("UNIDADES"));
    m_listado.addField(QStringLiteral("IMPORTE"), &MemoryDataSet::amount);
    // For example, i = 20 gives A021, the first article of BEB, with (20 % 7) + 1 = 7 units and 21
    // * 12.5 = 262.5. The last one, i = 69, gives A070 in LIM with 7 units and 875. The expected
    // sums and golden files depend on these formulas.
    for (int i = 0; i < 70; ++i) {
        const QString family = i < 20 ? QStringLiteral("ALI") : i < 45 ? QStringLiteral("BEB") : QStringLiteral("LIM");
        m_listado.addRow({QStringLiteral("A%1").arg(i + 1, 3, 10, QLatin1Char('0')), QStringLiteral("Artículo nº %1").arg(i + 1),
                          family, (i % 7) + 1, (i + 1) * 12.5});
    }

    m_totales.addField(QStringLiteral("SUMAIMPORTE"), &MemoryDataSet::amount);
    // The numbers 1 to 70 add up to 2485, and 2485 * 12.5 = 31062.5. The value is typed in rather
    // than summed from the rows, so it has to be changed together with them.
    m_totales.addRow({31062.5});  // 12.5 * (1 + ... + 70)
    m_totales.first();

    m_registry.add(QStringLiteral("tEmpresas"), &m_empresas);
    m_registry.add(QStringLiteral("RxDatosSeleccion"), &m_seleccion);
    m_registry.add(QStringLiteral("qListado"), &m_listado);
    m_registry.add(QStringLiteral("qnMTTotalesGenerales"), &m_totales);

    ReadError error;
    QVERIFY2(m_layout.load(kDataDir + QStringLiteral("/ventas.qr2"), &error), qPrintable(error.message));
    renderGolden();
}

// Fills m_pages from the loaded layout and the registered datasets. The format settings repeat the
// ones initTestCase set for the exports, so that pages and exports agree on separators.
void tst_Golden::renderGolden()
{
    Renderer r(m_layout);
    r.setDataSets(&m_registry);
    r.setFormatSettings(MemoryDataSet::spanish());
    // A fixed moment keeps any printed date or time the same from run to run; the real clock would
    // make the golden files differ.
    r.setNow(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    QString error;
    QVERIFY2(r.run(&m_pages, &error), qPrintable(error));
}

void tst_Golden::layoutTextWritesBackIdentically()
{
    // This runs after the layout has been rendered, so it also shows that rendering leaves what
    // the layout writes unchanged.
    QCOMPARE(m_layout.write(), readFile(kDataDir + QStringLiteral("/ventas.qr2")));
}

// Turns each page into a heading and one line per text run: top, left, width, alignment letter and
// text. Lines follow the order of textRuns, so a changed printing order is a difference even when
// the positions are equal.
void tst_Golden::pagesMatchTheReviewedDump()
{
    QString dump;
    for (int p = 0; p < m_pages.pageCount(); ++p) {
        dump += QStringLiteral("== página %1\n").arg(p + 1);
        for (const TextRun &r : m_pages.textRuns(p)) {
            // Whatever is neither right-aligned nor centred is dumped as L. The coordinates below
            // are divided by 100 and padded to six characters, so a top of 1250 becomes " 12.50".
            const char align = r.alignment == Primitive::AlignRight ? 'R' : r.alignment == Primitive::AlignCenter ? 'C' : 'L';
            dump += QStringLiteral("%1 %2 %3 %4 %5\n")
                        .arg(r.rect.top() / 100.0, 6, 'f', 2).arg(r.rect.left() / 100.0, 6, 'f', 2)
                        .arg(r.rect.width() / 100.0, 6, 'f', 2).arg(QLatin1Char(align)).arg(r.text);
        }
    }
    compareGolden(dump.toUtf8(), QStringLiteral("expected-pages.txt"));
}

// Checks figures worked out by hand, so a wrong golden file accepted by mistake would not hide a
// wrong sum. The families give 210 * 12.5 = 2625, 825 * 12.5 = 10312.5 and 1450 * 12.5 = 18125,
// which together make the general total of 31062.5.
void tst_Golden::pagesCarryTheExpectedFigures()
{
    // The page count comes first because a failure leaves the test here, before pages[0] and
    // pages[1] are indexed.
    QCOMPARE(m_pages.pageCount(), 2);
    const QString all = m_pages.pages[0].text().toString() + m_pages.pages[1].text().toString();
    // family sums: 12.5 * (1..20), 12.5 * (21..45), 12.5 * (46..70)
    for (const char *sum : {"2.625,00 €", "10.312,50 €", "18.125,00 €"})
        QVERIFY2(all.contains(QString::fromUtf8(sum)), sum);
    QVERIFY(all.contains(QStringLiteral("31.062,50 €")));   // the totals dataset through its descriptor
    // The newlines on both sides require a whole line; without them "170 artículos" would match
    // too.
    QVERIFY(all.contains(QStringLiteral("\n70 artículos\n")));
    QVERIFY(all.contains(QStringLiteral("\n875,00 €\n")));  // article 70: 12.5 * 70
    // Pages are numbered from 1 in search results, while the pages container is indexed from 0.
    QCOMPARE(m_pages.search(QStringLiteral("Página 1 de 2"), Qt::CaseSensitive), (QList<int>{1}));
    QCOMPARE(m_pages.search(QStringLiteral("Página 2 de 2"), Qt::CaseSensitive), (QList<int>{2}));
    QCOMPARE(m_pages.search(QStringLiteral("Con totales por familia"), Qt::CaseSensitive), (QList<int>{1, 2}));
    // Texts that must be absent are searched without regard to case, so a different capitalisation
    // cannot slip past.
    QVERIFY(m_pages.search(QStringLiteral("Sin totales"), Qt::CaseInsensitive).isEmpty());
    QVERIFY(m_pages.search(QStringLiteral("NO SE DEBE VER"), Qt::CaseInsensitive).isEmpty());
    QVERIFY(m_pages.search(QStringLiteral("no totaliza"), Qt::CaseInsensitive).isEmpty());
    QCOMPARE(m_pages.search(QStringLiteral("Ventas de enero"), Qt::CaseSensitive), (QList<int>{1}));  // the title prints once
    QCOMPARE(m_pages.images.size(), size_t(1));  // the logo is shared by both pages
}

// Needs the pdfinfo and pdftotext programs; without them run returns its failure text and the
// checks fail.
void tst_Golden::pdfTextReadsBack()
{
    const QString pdf = m_out.filePath(QStringLiteral("ventas.pdf"));
    QString error;
    QVERIFY2(PdfExporter::write(m_pages, pdf, &error), qPrintable(error));
    // The newline at the end of the pattern stops a count such as 20 from passing as 2.
    QVERIFY(run(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    for (int p = 0; p < m_pages.pageCount(); ++p) {
        // The same number for -f and -l extracts a single page, so text that landed on the wrong
        // page is noticed. The final "-" sends the result to standard output, where run collects
        // it.
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(p + 1), QStringLiteral("-l"),
                                                              QString::number(p + 1), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // A page without runs would pass the loop below with nothing compared.
        QVERIFY(!m_pages.textRuns(p).isEmpty());
        for (const TextRun &r : m_pages.textRuns(p))
            QVERIFY2(text.contains(r.text), qPrintable(QStringLiteral("page %1 lacks \"%2\"").arg(p + 1).arg(r.text)));
    }
}

void tst_Golden::csvAndTextMatchExactly()
{
    // A mismatch here returns from compareGolden, not from this test, so the text output is still
    // compared and one run can leave both .actual files.
    compareGolden(CsvExporter::toBytes(m_pages), QStringLiteral("expected-ventas.csv"));
    compareGolden(TextExporter::toBytes(m_pages), QStringLiteral("expected-ventas.txt"));
}

void tst_Golden::xlsxReadsBackWithOpenpyxl()
{
    const QString xlsx = m_out.filePath(QStringLiteral("ventas.xlsx"));
    QString error;
    QVERIFY2(XlsxExporter::write(m_pages, xlsx, &error), qPrintable(error));
    const libroexcel::Hoja hoja = libroexcel::leer(xlsx);
    // Tested before the rows are used, so a reading error is reported as such and not as a
    // difference in content.
    QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
    QString rows;
    for (const QList<libroexcel::Celda> &fila : hoja.filas) {
        QStringList celdas;
        for (const libroexcel::Celda &c : fila)
            celdas.append(c.repr);
        QString linea = celdas.join(QLatin1Char('|'));
        // Empty cells at the end of a row are dropped and those in the middle stay: "a", "", "b",
        // "" becomes "a||b". A row of empty cells becomes an empty line, which keeps the following
        // rows in their place.
        while (linea.endsWith(QLatin1Char('|')))
            linea.chop(1);
        rows += linea + QLatin1Char('\n');
    }
    compareGolden(rows.toUtf8(), QStringLiteral("expected-ventas-xlsx.txt"));
}

void tst_Golden::htmlAndRtfCarryTheText()
{
    const QString html = QString::fromUtf8(HtmlExporter::toBytes(m_pages));
    QString plain = html;
    // The style element goes first, content included. Stripping tags alone would leave its rules
    // behind as lines of text.
    plain.remove(QRegularExpression(QStringLiteral("<style>[^<]*</style>")));
    plain.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    // Entities are left undecoded, which is why the expected runs are escaped. Comparing whole
    // lists makes a missing, extra or reordered line fail.
    const QStringList lines = plain.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList expected;
    for (int p = 0; p < m_pages.pageCount(); ++p) {
        for (const TextRun &r : m_pages.textRuns(p))
            expected.append(r.text.toHtmlEscaped());
    }
    expected.prepend(m_pages.title);  // the document title
    QCOMPARE(lines, expected);

    const QByteArray rtf = RtfExporter::toBytes(m_pages);
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // RTF carries characters outside ASCII as hexadecimal Windows-1252 codes: f1 is ñ, and 80
    // below is the euro sign.
    QVERIFY(rtf.contains("Distribuciones Pe\\'f1alara, S.L."));
    QVERIFY(rtf.contains("18.125,00 \\'80"));
    // Page breaks stand between pages, so two pages have one.
    QCOMPARE(rtf.count("\\page\n"), 1);
}

void tst_Golden::preparedPagesFileLoadsTheSamePages()
{
    const QString file = m_out.filePath(QStringLiteral("ventas.QRP"));
    QString error;
    QVERIFY2(QrpFile::save(m_pages, file, &error), qPrintable(error));
    PreparedPages loaded;
    QVERIFY2(QrpFile::load(&loaded, file, &error), qPrintable(error));
    QCOMPARE(loaded.pageCount(), m_pages.pageCount());
    QCOMPARE(loaded.pageSize, m_pages.pageSize);
    QCOMPARE(loaded.title, m_pages.title);
    QVERIFY(loaded.textStyles == m_pages.textStyles);
    QVERIFY(loaded.shapeStyles == m_pages.shapeStyles);
    QCOMPARE(loaded.images.size(), m_pages.images.size());
    // QImage equality also compares the pixel format, which may change in a saved file. Converting
    // both sides leaves the size and the colours to be compared.
    QCOMPARE(loaded.images[0].convertToFormat(QImage::Format_RGB32), m_pages.images[0].convertToFormat(QImage::Format_RGB32));
    for (int p = 0; p < m_pages.pageCount(); ++p) {
        QCOMPARE(loaded.pages[size_t(p)].text().toString(), m_pages.pages[size_t(p)].text().toString());
        // The sizes must agree before memcmp, because the number of bytes is taken from m_pages
        // alone.
        QCOMPARE(loaded.pages[size_t(p)].primitives().size(), m_pages.pages[size_t(p)].primitives().size());
        // Comparing raw bytes works while Primitive is plain data; a pointer member would differ
        // after loading even with equal content.
        QVERIFY(memcmp(loaded.pages[size_t(p)].primitives().data(), m_pages.pages[size_t(p)].primitives().data(),
                       m_pages.pages[size_t(p)].primitives().size() * sizeof(Primitive)) == 0);
    }
    // something that is not our file is refused, and the pages given stay as they were
    const QString other = m_out.filePath(QStringLiteral("otro.QRP"));
    QFile f(other);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 not ours");
    // Closed before loading so that the buffered bytes have reached the file.
    f.close();
    QVERIFY(!QrpFile::load(&loaded, other, &error));
    QCOMPARE(error, QStringLiteral("El fichero %1 no es un informe preparado por este programa.").arg(other));
    QCOMPARE(loaded.pageCount(), 2);
}

void tst_Golden::savesByExtension_data()
{
    QTest::addColumn<QString>("name");
    // The enum travels as an int, and savesByExtension casts its result the same way before
    // comparing.
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("startsWith");
    QTest::newRow("upper-case PDF") << "a.PDF" << int(PageExport::Result::Saved) << QByteArray("%PDF");
    QTest::newRow("lower-case qrp is our own file") << "b.qrp" << int(PageExport::Result::Saved) << QByteArray("MIRANDEL-QRP");
    QTest::newRow("HTML is cut to HTM") << "c.Html" << int(PageExport::Result::Saved) << QByteArray("<!DOCTYPE html>");
    QTest::newRow("XLS is refused") << "d.xls" << int(PageExport::Result::NoFilter) << QByteArray();
    QTest::newRow("XLSX too") << "d2.xlsx" << int(PageExport::Result::Saved) << QByteArray("PK");
    QTest::newRow("rich text") << "e.rtf" << int(PageExport::Result::Saved) << QByteArray("{\\rtf1");
    QTest::newRow("comma separated") << "f.csv" << int(PageExport::Result::Saved) << QByteArray("\"Distribuciones");
    QTest::newRow("plain text") << "g.txt" << int(PageExport::Result::Saved) << QByteArray("");
    QTest::newRow("an extension without a filter writes nothing") << "h.wmf" << int(PageExport::Result::NoFilter) << QByteArray();
    QTest::newRow("no extension writes nothing") << "sin_extension" << int(PageExport::Result::NoFilter) << QByteArray();
}

void tst_Golden::savesByExtension()
{
    QFETCH(QString, name);
    QFETCH(int, result);
    QFETCH(QByteArray, startsWith);
    const QString path = m_out.filePath(name);
    QCOMPARE(int(PageExport::save(m_pages, path)), result);
    // Exactly the saved cases may leave a file, and under the name given, so a refusal that
    // created an empty file would fail.
    QCOMPARE(QFile::exists(path), result == int(PageExport::Result::Saved));
    if (QFile::exists(path))
        QVERIFY(readFile(path).startsWith(startsWith));
}

void tst_Golden::printsPageRangeAndCopies()
{
    PrintOptions o;
    o.outputFileName = m_out.filePath(QStringLiteral("impreso.pdf"));
    // The range counts from 1 and includes both ends. One page in two copies makes the two pages
    // pdfinfo must report, and with a single page collation cannot change their order.
    o.fromPage = 2;
    o.toPage = 2;
    o.copies = 2;
    o.collate = false;
    o.tray = Tray::Manual;
    o.documentName = QStringLiteral("Ventas");
    QString error;
    QVERIFY2(PrintJob::print(m_pages, o, &error), qPrintable(error));
    QVERIFY(run(QStringLiteral("pdfinfo"), {o.outputFileName}).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), o.outputFileName, QStringLiteral("-")});
    QCOMPARE(text.count(QStringLiteral("Página 2 de 2")), 4);  // header and footer on each copy of page 2
    QCOMPARE(text.count(QStringLiteral("Página 1 de 2")), 0);

    // Both ends lie beyond the two pages of the report, so printing must be refused with a message
    // instead of giving an empty document.
    o.fromPage = 3;
    o.toPage = 4;
    QVERIFY(!PrintJob::print(m_pages, o, &error));
    QCOMPARE(error, QStringLiteral("El intervalo de páginas no contiene ninguna página del informe."));
}

void tst_Golden::rendersAPageImage()
{
    // 96 dpi pictures of the pages, kept in the build folder for a look
    const double dotsPerMm = 96 / 25.4;
    PagePainter pagePainter(m_pages);
    QImage img;
    // Pages go from last to first so that img still holds page 1 after the loop, which is the page
    // the ink checks below look at.
    for (int page = m_pages.pageCount() - 1; page >= 0; --page) {
        // A page 210 mm wide becomes 210 * 96 / 25.4 = 793.7, cut to 793 pixels.
        img = QImage(int(m_pages.pageSize.width() * dotsPerMm / kUnitsPerMm), int(m_pages.pageSize.height() * dotsPerMm / kUnitsPerMm),
                     QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        pagePainter.paintAtDeviceResolution(&painter, page, dotsPerMm);
        // Painting must end before the image is saved, and before the next turn replaces the image
        // under the painter.
        painter.end();
        QVERIFY(img.save(QStringLiteral(MIRANDEL_BINARY_DIR "/report-golden-page%1.png").arg(page + 1)));
    }
    // ink where the first detail row prints, none in the right margin
    auto inked = [&](QRectF mm) {
        // Converts millimetres to pixels with both corners included: the logo area from (15, 12)
        // to (35, 32) mm becomes (57, 45) to (132, 121). The area has to lie within the page,
        // since pixelColor needs valid coordinates.
        const QRect px((mm.topLeft() * dotsPerMm).toPoint(), (mm.bottomRight() * dotsPerMm).toPoint());
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x)
                if (img.pixelColor(x, y).lightness() < 128)
                    return true;
        return false;
    };
    QVERIFY(!inked(QRectF(197, 0, 12, 296)));
    QVERIFY(inked(QRectF(15, 12, 20, 20)));  // the logo
}

// This main creates an application object with GUI support, which the font database and text
// painting need.
QTEST_MAIN(tst_Golden)
#include "tst_golden.moc"
