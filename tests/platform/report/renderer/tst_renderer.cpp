/*
 * Renders small layouts built in code over in-memory datasets and checks the pages that come out:
 * texts in print order, positions in hundredths of a millimetre, styles, images and callbacks. A
 * typical test adds bands to smallPage(), fills a dataset with listado(), registers it under its
 * name and calls render(), which configures a new Renderer and runs it into a PreparedPages. The
 * expected numbers rest on the shared sizes: 80 mm of body, 5 mm rows and the sums of the amounts
 * 1, 2, 3 and so on. Changing one of those helpers therefore shifts the expectations of many
 * tests.
 */
#include "platform/report/model/expression.h"
#include "platform/report/render/renderer.h"
#include "tests/platform/report/support/memorydataset.h"
#include "tests/platform/report/support/pagetexts.h"

#include <QFontDatabase>

#include <QtTest>

using namespace report;
using report::test::MemoryDataSet;

namespace {

// A 100 x 100 mm page with 10 mm margins: 80 mm of body, detail rows of 5 mm.
Layout smallPage()
{
    // The 10 mm margins are not set here, they come from the Layout defaults. The expected
    // coordinates depend on them: an item at the left edge of a band prints at x = 1000.
    Layout l;
    l.page.paper = QStringLiteral("Custom");
    l.page.paperWidth = 100;
    l.page.paperLength = 100;
    l.font.family = QStringLiteral("DejaVu Sans");
    l.font.pointSize = 8;
    // The name must match the one the dataset is registered under. Tests that print only a title
    // leave the registry empty and still expect the run to succeed.
    l.masterDataSet = QStringLiteral("qListado");
    return l;
}

// A printed row gives two texts, the code and then the amount, because items print in the order
// they were added. Row n of a page that holds nothing else therefore sits at indexes 2(n - 1) and
// 2(n - 1) + 1. Tests also reach the items by position (items[0] is Codigo) and by name from the
// hooks.
Band detailBand()
{
    return Band::make(BandKind::Detail, QStringLiteral("Detalle"), 5)
        .add(ReportItem::field(QStringLiteral("Codigo"), {0, 0, 20, 5}, QStringLiteral("qListado"), QStringLiteral("CODIGO")))
        .add(ReportItem::field(QStringLiteral("Importe"), {40, 0, 40, 5}, QStringLiteral("qListado"), QStringLiteral("IMPORTE"),
                               Alignment::Right));
}

// rows: family = i / perFamily, amount = i + 1
std::unique_ptr<MemoryDataSet> listado(int rows, int perFamily = 1000)
{
    // The integer division numbers the families: with perFamily = 2, rows 0 and 1 get F0, rows 2
    // and 3 get F1 and row 4 gets F2. The default of 1000 keeps everything in F0 for up to 1000
    // rows, so tests that don't group can ignore it.
    auto ds = std::make_unique<MemoryDataSet>(QStringLiteral("qListado"));
    ds->addField(QStringLiteral("CODIGO"));
    ds->addField(QStringLiteral("FAMILIA"));
    // The amount descriptor is what makes this field print as "16,00 €". Expressions still see the
    // plain number, as the comparisons and sums in the tests below show.
    ds->addField(QStringLiteral("IMPORTE"), &MemoryDataSet::amount);
    for (int i = 0; i < rows; ++i)
        ds->addRow({QStringLiteral("C%1").arg(i + 1, 3, 10, QLatin1Char('0')), QStringLiteral("F%1").arg(i / perFamily), double(i + 1)});
    // The caller owns the dataset and hands the registry a raw pointer, so the returned pointer
    // has to stay alive until render() has finished.
    return ds;
}

QStringList texts(const PreparedPages &pages, int page) { return report::test::pageTexts(pages, page); }

// Returns what Renderer::run() returns and passes its message through error, which may be left
// null. The optional setup gets the renderer after the common settings and just before the run, so
// it can add callbacks, hooks or a query factory.
bool render(const Layout &l, DataSetRegistry *reg, PreparedPages *pages, QString *error = nullptr,
            const std::function<void(Renderer &)> &setup = {})
{
    // The renderer lives only for this call. A reference or pointer to it kept by setup dangles
    // once render() returns.
    Renderer r(l);
    r.setDataSets(reg);
    // Fixed number formats and a fixed clock: expected strings such as "17,00 €" need the decimal
    // comma whatever the regional settings of the machine.
    r.setFormatSettings(MemoryDataSet::spanish());
    r.setNow(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    if (setup)
        setup(r);
    return r.run(pages, error);
}

} // namespace

// Qt Test finds the tests through the private slots, so a new test must be declared there or it
// will not run. initTestCase() runs before the others, and a slot ending in _data fills the table
// for the test of the same name, which then runs once per row.
class tst_Renderer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void detailRowsFillPagesAndBreak();
    void pageNumberOfCountIsPatchedOnEveryPage();
    void groupFootersShowTheirGroupsLastRowAndSum();
    void groupHeaderIsRepeatedOnNewPageWhenAsked();
    void groupWithNewPageStartsEachGroupOnItsOwnPage();
    void framesAndShapesBecomeLinesAndRectangles();
    void nestedGroupsCloseInnerBeforeOuter();
    void picturesFromBlobsFollowTheirRows();
    void summaryOnANewPageWhenAsked();
    void runningTotalCarriesAcrossPages();
    void bandsAndItemsHideByExpression();
    void childBandFollowsItsParent();
    void subDetailWalksItsDatasetForEachMasterRow();
    void stretchingMemoGrowsItsBand();
    void emptyMasterPrintsTitleAndSummaryOnlyWhenAsked_data();
    void emptyMasterPrintsTitleAndSummaryOnlyWhenAsked();
    void missingNamesAreReported_data();
    void missingNamesAreReported();
    void callbacksReportPagesAndProgress();
    void cancelStopsTheRun();
    void codeHooksFillItemsAndSkipBands();
    void codeHooksHandPicturesToImageItems();
    void layoutQueriesRunWithParametersFromOtherDatasets();
    void detailFlowsIntoColumns();
};

// A failure here keeps the remaining tests from running. Line wrapping depends on the font's
// metrics, so a substitute font would otherwise show up as confusing failures in the tests that
// measure text.
void tst_Renderer::initTestCase()
{
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        QFAIL("the tests measure text in DejaVu Sans: install fonts-dejavu-core (scripts/install-deps.sh)");
}

// The basic page break: 20 rows of 5 mm need 100 mm and the body has 80, so 16 rows go on the
// first page and 4 on the second.
void tst_Renderer::detailRowsFillPagesAndBreak()
{
    Layout l = smallPage();
    l.bands.append(detailBand());
    auto ds = listado(20);
    DataSetRegistry reg;
    // The registry gets a raw pointer while ds keeps ownership. Declaring ds before the registry
    // also makes it the later of the two to be destroyed.
    reg.add(QStringLiteral("qListado"), ds.get());
    PreparedPages pages;
    QString error;
    QVERIFY2(render(l, &reg, &pages, &error), qPrintable(error));
    // 80 mm of body hold 16 rows of 5 mm
    QCOMPARE(pages.pageCount(), 2);
    // 16 rows with two texts each; index 31 is the amount of row 16.
    QCOMPARE(texts(pages, 0).size(), 32);
    QCOMPARE(texts(pages, 0).first(), QStringLiteral("C001"));
    QCOMPARE(texts(pages, 0).at(31), QStringLiteral("16,00 €"));  // through the field's display descriptor
    QCOMPARE(texts(pages, 1), (QStringList{"C017", "17,00 €", "C018", "18,00 €", "C019", "19,00 €", "C020", "20,00 €"}));
    const QList<TextRun> runs = pages.textRuns(1);
    QCOMPARE(runs[0].rect, QRect(1000, 1000, 2000, 500));  // top-left margin, hundredths of a millimetre
    // The amount starts 40 mm into the band: 10 + 40 = 50 mm, hence x = 5000. The next run checked
    // is the code of the second row, 5 mm lower, which shows that positions start again from the
    // top margin on the new page.
    QCOMPARE(runs[1].rect, QRect(5000, 1000, 4000, 500));
    QCOMPARE(runs[1].alignment, int(Primitive::AlignRight));
    QCOMPARE(runs[2].rect.top(), 1500);
}

// The total is unknown while the first pages are being laid out, so a marker stands in the text
// until the run can put the number there. The test covers both ways of asking for it, the system
// item and PAGECOUNT inside an expression, and checks that no marker is left. With 12 rows a page,
// 30 rows make pages of 12, 12 and 6.
void tst_Renderer::pageNumberOfCountIsPatchedOnEveryPage()
{
    Layout l = smallPage();
    // The footer is added before the header and the detail on purpose for the test: the texts
    // still come out header first and footer last, so the band kind decides the place and not the
    // order in the list.
    l.bands.append(Band::make(BandKind::PageFooter, QStringLiteral("Pie"), 10)
                       .add(ReportItem::system(QStringLiteral("N"), {0, 0, 80, 5}, SystemDataKind::PageNumberOfCount, QStringLiteral("Página "))));
    l.bands.append(Band::make(BandKind::PageHeader, QStringLiteral("Cab"), 10)
                       .add(ReportItem::expr(QStringLiteral("E"), {0, 0, 80, 5}, QStringLiteral("STR(PAGE) + '/' + STR(PAGECOUNT)"))));
    l.bands.append(detailBand());
    auto ds = listado(30);  // 60 mm of body: 12 rows a page
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), ds.get());
    PreparedPages pages;
    QVERIFY(render(l, &reg, &pages));
    QCOMPARE(pages.pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        const QStringList t = texts(pages, p);
        QCOMPARE(t.first(), QStringLiteral("%1/3").arg(p + 1));
        QCOMPARE(t.last(), QStringLiteral("Página %1 de 3").arg(p + 1));
        QVERIFY(!pages.pages[size_t(p)].text().contains(ExpressionContext::pageCountMarker()));
    }
    // the footer sits at the bottom of the body, also on the short last page
    QCOMPARE(pages.textRuns(2).last().rect.top(), 10000 - 1000 - 1000);
    // search() answers with page numbers counted from 1, unlike the indexes used for texts() and
    // textRuns(). The printed word has a capital P, so the lower-case pattern matches only when
    // case is ignored.
    QCOMPARE(pages.search(QStringLiteral("página 2 de"), Qt::CaseInsensitive), QList<int>{2});
    QCOMPARE(pages.search(QStringLiteral("página 2 de"), Qt::CaseSensitive), QList<int>());
}

// A group ends when its expression changes, which shows only once the next row has been read. The
// footer must nevertheless print the last row of the group it closes: "Fin C002", not "Fin C003".
void tst_Renderer::groupFootersShowTheirGroupsLastRowAndSum()
{
    Layout l = smallPage();
    Band group = Band::make(BandKind::GroupHeader, QStringLiteral("Grupo"), 5)
                     .add(ReportItem::field(QStringLiteral("F"), {0, 0, 20, 5}, QStringLiteral("qListado"), QStringLiteral("FAMILIA")));
    group.groupExpression = QStringLiteral("qListado.FAMILIA");
    // Header and footer are tied together by this name, which has to equal the name of the
    // GroupFooter band added below.
    group.footerBand = QStringLiteral("PieGrupo");
    l.bands.append(group);
    l.bands.append(detailBand());
    ReportItem sum = ReportItem::expr(QStringLiteral("S"), {40, 0, 40, 5}, QStringLiteral("SUM(qListado.IMPORTE)"), QStringLiteral("#,##0.00"));
    // Clears this item's sum after each footer, giving 1 + 2 = 3, 3 + 4 = 7 and 5. Without it the
    // second footer would carry on to 10.
    sum.resetAfterPrint = true;
    l.bands.append(Band::make(BandKind::GroupFooter, QStringLiteral("PieGrupo"), 5)
                       .add(ReportItem::expr(QStringLiteral("U"), {0, 0, 40, 5}, QStringLiteral("'Fin ' + qListado.CODIGO")))
                       .add(sum));
    // The same expression without the reset. It ends at 15 although the footer's sum was cleared
    // three times, so each item keeps a total of its own.
    ReportItem total = ReportItem::expr(QStringLiteral("T"), {40, 0, 40, 5}, QStringLiteral("SUM(qListado.IMPORTE)"), QStringLiteral("#,##0.00"));
    l.bands.append(Band::make(BandKind::Summary, QStringLiteral("Resumen"), 5).add(total));
    auto ds = listado(5, 2);  // F0: 1, 2; F1: 3, 4; F2: 5
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), ds.get());
    PreparedPages pages;
    QString error;
    QVERIFY2(render(l, &reg, &pages, &error), qPrintable(error));
    QCOMPARE(texts(pages, 0), (QStringList{"F0", "C001", "1,00 €", "C002", "2,00 €", "Fin C002", "3,00",
                                           "F1", "C003", "3,00 €", "C004", "4,00 €", "Fin C004", "7,00",
                                           "F2", "C005", "5,00 €", "Fin C005", "5,00", "15,00"}));
}

// Twenty rows of one family: the group does not change at the page break, so the F0 at the top of
// the second page can only come from reprintOnNewPage. The header takes 5 mm on the first page
// too, which leaves room for 15 rows instead of 16.
void tst_Renderer::groupHeaderIsRepeatedOnNewPageWhenAsked()
{
    Layout l = smallPage();
    Band group = Band::make(BandKind::GroupHeader, QStringLiteral("Grupo"), 5)
                     .add(ReportItem::field(QStringLiteral("F"), {0, 0, 20, 5}, QStringLiteral("qListado"), QStringLiteral("FAMILIA")));
    group.groupExpression = QStringLiteral("qListado.FAMILIA");
    group.reprintOnNewPage = true;
    l.bands.append(group);
    l.bands.append(detailBand());
    auto ds = listado(20);  // one family over two pages
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), ds.get());
    PreparedPages pages;
    QVERIFY(render(l, &reg, &pages));
    QCOMPARE(pages.pageCount(), 2);
    QCOMPARE(texts(pages, 1).first(), QStringLiteral("F0"));
    QCOMPARE(texts(pages, 1).at(1), QStringLiteral("C016"));  // page 1 held the header and 15 rows
}

void tst_Renderer::groupWithNewPageStartsEachGroupOnItsOwnPage()
{
    Layout l = smallPage();
    Band group = Band::make(BandKind::GroupHeader, QStringLiteral("Grupo"), 5)
                     .add(ReportItem::field(QStringLiteral("F"), {0, 0, 20, 5}, QStringLiteral("qListado"), QStringLiteral("FAMILIA")));
    // The field is named without its dataset here, and it is looked up in the master dataset.
    group.groupExpression = QStringLiteral("FAMILIA");
    // Breaks the page before a group except the first one, which would otherwise leave the title
    // alone on its page. Three families therefore give three pages and not four.
    group.forceNewPage = true;
    l.bands.append(group);
    l.bands.append(detailBand());
    // The title is added last and still prints first, as its kind places it at the start of the
    // report.
    l.bands.append(Band::make(BandKind::Title, QStringLiteral("T"), 5).add(ReportItem::label(QStringLiteral("L"), {0, 0, 30, 5}, QStringLiteral("título"))));
    auto ds = listado(5, 2);  // three families
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), ds.get());
    PreparedPages pages;
    QVERIFY(render(l, &reg, &pages));
    QCOMPARE(pages.pageCount(), 3);  // the first group shares its page with the title
    QCOMPARE(texts(pages, 0), (QStringList{"título", "F0", "C001", "1,00 €", "C002", "2,00 €"}));
    QCOMPARE(texts(pages, 1).first(), QStringLiteral("F1"));
    QCOMPARE(texts(pages, 2), (QStringList{"F2", "C005", "5,00 €"}));
}

// Checks the order of the primitives as well as their geometry, because later ones are painted
// over earlier ones: an item's background has to come before its text, and the band's frame comes
// after its items. Nothing reads data, so the registry stays empty.
void tst_Renderer::framesAndShapesBecomeLinesAndRectangles()
{
    Layout l = smallPage();
    Band b = Band::make(BandKind::Title, QStringLiteral("T"), 10);
    b.frame.bottom = true;
    b.frame.width = 0.5;
    ReportItem boxed = ReportItem::label(QStringLiteral("Caja"), {10, 2, 30, 5}, QStringLiteral("x"));
    // Four sides, then colour, then width in millimetres. Each side becomes a line primitive of
    // its own, so this box adds four L to the string checked below.
    boxed.frame = {true, true, true, true, QColor(255, 0, 0), 0.3};
    boxed.transparent = false;
    boxed.color = QColor(240, 240, 240);
    b.add(boxed);
    ReportItem ellipse;
    ellipse.kind = ItemKind::Shape;
    ellipse.name = QStringLiteral("E");
    ellipse.shape = ShapeKind::Ellipse;
    ellipse.geometry = {50, 0, 10, 10};
    ellipse.brushColor = QColor(0, 0, 255);
    b.add(ellipse);
    b.add(ReportItem::line(QStringLiteral("Raya"), {0, 8, 80, 2}));
    l.bands.append(b);
    DataSetRegistry reg;
    PreparedPages pages;
    QVERIFY(render(l, &reg, &pages));
    const PreparedPage &p = pages.pages[0];
    // One letter per primitive, taken by using the kind's numeric value as an index into "TLREI".
    // The letters must stay in the order of the enumeration, and a new kind needs a letter here.
    QString kinds;
    for (const Primitive &prim : p.primitives())
        kinds += QLatin1Char("TLREI"[prim.kind]);
    // background, text, four frame lines; ellipse; the line; the band's bottom frame
    QCOMPARE(kinds, QStringLiteral("RTLLLLELL"));
    const Primitive &background = p.primitives()[0];
    // The box lies at 10, 2 mm in the band and the margins add 10 mm to both: 20 and 12 mm, with a
    // size of 30 x 5 mm.
    QCOMPARE(background.rect(), QRect(2000, 1200, 3000, 500));
    QCOMPARE(pages.shapeStyles[background.style].brush, QColor(240, 240, 240).rgba());
    QCOMPARE(pages.shapeStyles[p.primitives()[2].style].pen, QColor(255, 0, 0).rgba());
    QCOMPARE(pages.shapeStyles[p.primitives()[2].style].penWidthMm, 0.3f);
    // Index 7 follows the background, the text, four frame lines and the ellipse. The box of the
    // line runs from 18 to 20 mm on the page, so its middle is at 19 mm.
    const Primitive &line = p.primitives()[7];
    QCOMPARE(QRect(line.x, line.y, line.w, line.h), QRect(1000, 1900, 8000, 0));  // in the middle of its box
    // The band starts at 10 mm and is 10 mm high, so its bottom edge is at 20 mm. It spans the
    // full 80 mm of body, not just the width of the items.
    const Primitive &bandFrame = p.primitives()[8];
    QCOMPARE(QRect(bandFrame.x, bandFrame.y, bandFrame.w, bandFrame.h), QRect(1000, 2000, 8000, 0));
}

// Headers print a "+" and their key, footers a "-", their key and the sum, so the expected list
// reads as a trace of groups opening and closing.
void tst_Renderer::nestedGroupsCloseInnerBeforeOuter()
{
    Layout l = smallPage();
    // The nine bands need 45 mm; the long page keeps page breaks well away from this test.
    l.page.paperLength = 300;
    auto group = [](const QString &name, const QString &expression, const QString &footer) {
        Band g = Band::make(BandKind::GroupHeader, name, 5).add(ReportItem::expr(name + QStringLiteral("T"), {0, 0, 40, 5}, QStringLiteral("'+' + ") + expression));
        g.groupExpression = expression;
        g.footerBand = footer;
        return g;
    };
    auto footer = [](const QString &name, const QString &expression) {
        ReportItem sum = ReportItem::expr(name + QStringLiteral("S"), {0, 0, 60, 5}, QStringLiteral("'-' + ") + expression + QStringLiteral(" + ' ' + STR(SUM(IMPORTE))"));
        // Each footer clears only its own sum. The inner one gives 3 for F0 (1 + 2) and 3 again
        // for F1, while the outer one goes on through both and ends at 6.
        sum.resetAfterPrint = true;
        return Band::make(BandKind::GroupFooter, name, 5).add(sum);
    };
    // The header added first is the outer group. Its key is the first letter of the family, "F"
    // for both F0 and F1, so it stays open until the data ends.
    l.bands.append(group(QStringLiteral("Ext"), QStringLiteral("COPY(FAMILIA, 1, 1)"), QStringLiteral("PieExt")));
    l.bands.append(group(QStringLiteral("Int"), QStringLiteral("FAMILIA"), QStringLiteral("PieInt")));
    l.bands.append(Band::make(BandKind::Detail, QStringLiteral("D"), 5).add(ReportItem::field(QStringLiteral("C"), {0, 0, 20, 5}, QString(), QStringLiteral("CODIGO"))));
    // The footers are found by name through footerBand.
    l.bands.append(footer(QStringLiteral("PieInt"), QStringLiteral("FAMILIA")));
    l.bands.append(footer(QStringLiteral("PieExt"), QStringLiteral("COPY(FAMILIA, 1, 1)")));
    auto ds = listado(3, 2);  // F0: C001, C002; F1: C003 - all under the outer group "F"
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), ds.get());
    PreparedPages pages;
    QString error;
    QVERIFY2(render(l, &reg, &pages, &error), qPrintable(error));
    QCOMPARE(texts(pages, 0), (QStringList{"+F", "+F0", "C001", "C002", "-F0 3", "+F1", "C003", "-F1 3", "-F 6"}));
}

// An image primitive keeps in its text member an index into pages.images, so two primitives can
// share one stored picture. The test checks both what was drawn and how many pictures were stored.
void tst_Renderer::picturesFromBlobsFollowTheirRows()
{
    // PNG is lossless, so the colour read back from a printed picture can be compared exactly.
    auto png = [](QColor c) {
        QImage img(2, 2, QImage::Format_RGB32);
        img.fill(c);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        return bytes;
    };
    Layout l = smallPage();
    ReportItem picture;
    picture.kind = ItemKind::DataImage;
    picture.name = QStringLiteral("Foto");
    picture.geometry = {0, 0, 5, 5};
    picture.dataSet = QStringLiteral("qFotos");
    picture.dataField = QStringLiteral("FOTO");
    // The copy keeps the DataImage kind; name, place and source are replaced below.
    ReportItem logo = picture;
    logo.name = QStringLiteral("Logo");
    logo.geometry = {10, 0, 5, 5};
    logo.dataSet = QStringLiteral("tEmpresas");
    logo.dataField = QStringLiteral("LOGOTIPO");
    l.masterDataSet = QStringLiteral("qFotos");
    l.bands.append(Band::make(BandKind::Detail, QStringLiteral("D"), 5).add(picture).add(logo));
    MemoryDataSet fotos(QStringLiteral("qFotos"));
    fotos.addField(QStringLiteral("FOTO"));
    for (QColor c : {QColor(Qt::red), QColor(Qt::blue), QColor(Qt::red), QColor(Qt::red)})
        fotos.addRow({png(c)});  // a separate copy of the bytes in every row
    MemoryDataSet empresas(QStringLiteral("tEmpresas"));
    empresas.addField(QStringLiteral("LOGOTIPO"));
    empresas.addRow({png(Qt::green)});
    // The renderer walks the master dataset, not this one, so the test puts it on its row itself.
    // The logo is read from that row for all four photos.
    empresas.first();
    DataSetRegistry reg;
    reg.add(QStringLiteral("qFotos"), &fotos);
    reg.add(QStringLiteral("tEmpresas"), &empresas);
    PreparedPages pages;
    QString error;
    QVERIFY2(render(l, &reg, &pages, &error), qPrintable(error));
    // Photo and logo alternate, one pair per row, in item order.
    QStringList colours;
    for (const Primitive &p : pages.pages[0].primitives())
        colours.append(pages.images[p.text].pixelColor(0, 0).name());
    QCOMPARE(colours, (QStringList{"#ff0000", "#00ff00", "#0000ff", "#00ff00", "#ff0000", "#00ff00", "#ff0000", "#00ff00"}));
    // The stored pictures are red, the logo, blue and red again. Row 4 holds its own copy of the
    // same bytes as row 3 and adds nothing, so the content is compared. Row 3 does add one
    // although row 1 was red too: a photo is compared with the one before it, not with the whole
    // store.
    QCOMPARE(pages.images.size(), size_t(4));  // the logo once; a photo again only when it changed
}

void tst_Renderer::summaryOnANewPageWhenAsked()
{
    Layout l = smallPage();
    l.bands.append(detailBand());
    Band summary = Band::make(BandKind::Summary, QStringLiteral("S"), 5).add(ReportItem::label(QStringLiteral("L"), {0, 0, 30, 5}, QStringLiteral("resumen")));
    // Two rows leave plenty of room below them, so the second page comes from this flag alone.
    summary.forceNewPage = true;
    l.bands.append(summary);
    auto ds = listado(2);
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), ds.get());
    PreparedPages pages;
    QVERIFY(render(l, &reg, &pages));
    QCOMPARE(pages.pageCount(), 2);
    QCOMPARE(texts(pages, 1), QStringList{QStringLiteral("resumen")});

    // without the option, a summary that does not fit below the last row also moves on
    l.bands.last().forceNewPage = false;
    // 10 + 75 = 85 mm do not fit in 80, so the summary moves to a second page.
    l.bands.last().height = 75;  // 80 mm of body, two rows of 5 mm above it
    QVERIFY(render(l, &reg, &pages));
    QCOMPARE(pages.pageCount(), 2);
    // 10 + 70 = 80 mm fill the body exactly, and an exact fit stays on the page. The result of 1
    // also shows that a run replaces what an earlier run left in the same PreparedPages.
    l.bands.last().height = 70;
    QVERIFY(render(l, &reg, &pages));
    QCOMPARE(pages.pageCount(), 1);
}

// The page footer must be evaluated before the row that caused the break enters the sum: row 16 no
// longer fits on the first page, and counting it early would print 136 instead of 120. Without
// resetAfterPrint the total goes on over the page break.
void tst_Renderer::runningTotalCarriesAcrossPages()
{
    Layout l = smallPage();
    l.bands.append(detailBand());
    l.bands.append(Band::make(BandKind::PageFooter, QStringLiteral("Pie"), 5)
                       .add(ReportItem::expr(QStringLiteral("Suma"), {0, 0, 80, 5}, QStringLiteral("'Suma y sigue: ' + STR(SUM(IMPORTE))"))));
    auto ds = listado(30);  // 15 rows a page
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), ds.get());
    PreparedPages pages;
    QVERIFY(render(l, &reg, &pages));
    QCOMPARE(pages.pageCount(), 2);
    QCOMPARE(texts(pages, 0).last(), QStringLiteral("Suma y sigue: 120"));  // 1 + ... + 15
    QCOMPARE(texts(pages, 1).last(), QStringLiteral("Suma y sigue: 465"));  // 1 + ... + 30
}

void tst_Renderer::bandsAndItemsHideByExpression()
{
    Layout l = smallPage();
    Band b = detailBand();
    // Hides the whole band for row 2. The comparison uses the number, not the formatted text.
    b.printWhen = QStringLiteral("qListado.IMPORTE <> 2");
    // Hides just the code from row 3 on, so rows 3 and 4 print their amounts alone. Row 3 then
    // sits directly under row 1, at 15 mm.
    b.items[0].printWhen = QStringLiteral("IMPORTE < 3");
    l.bands.append(b);
    auto ds = listado(4);
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), ds.get());
    PreparedPages pages;
    QVERIFY(render(l, &reg, &pages));
    QCOMPARE(texts(pages, 0), (QStringList{"C001", "1,00 €", "3,00 €", "4,00 €"}));
    QCOMPARE(pages.textRuns(0).at(2).rect.top(), 1500);  // a hidden band takes no room
}

// A child band prints after its parent and only together with it: row 2 hides the detail, and its
// "debajo" goes with it.
void tst_Renderer::childBandFollowsItsParent()
{
    Layout l = smallPage();
    Band b = detailBand();
    b.printWhen = QStringLiteral("IMPORTE <> 2");
    l.bands.append(b);
    Band child = Band::make(BandKind::Child, QStringLiteral("Hijo"), 5)
                     .add(ReportItem::label(QStringLiteral("L"), {0, 0, 50, 5}, QStringLiteral("debajo")));
    // The link is the parent's name, so renaming the band in detailBand() breaks it.
    child.parentBand = QStringLiteral("Detalle");
    l.bands.append(child);
    auto ds = listado(3);
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), ds.get());
    PreparedPages pages;
    QVERIFY(render(l, &reg, &pages));
    QCOMPARE(texts(pages, 0), (QStringList{"C001", "1,00 €", "debajo", "C003", "3,00 €", "debajo"}));
}

// The inner dataset has no link to the master, so both of its rows appear under each master row.
// For the second one to print them again, the renderer has to take the dataset back to its start
// each time.
void tst_Renderer::subDetailWalksItsDatasetForEachMasterRow()
{
    Layout l = smallPage();
    l.bands.append(detailBand());
    Band sub = Band::make(BandKind::SubDetail, QStringLiteral("Lineas"), 5)
                   .add(ReportItem::field(QStringLiteral("A"), {10, 0, 30, 5}, QStringLiteral("qLineas"), QStringLiteral("ARTICULO")));
    sub.dataSet = QStringLiteral("qLineas");
    sub.headerBand = QStringLiteral("CabLineas");
    sub.footerBand = QStringLiteral("PieLineas");
    l.bands.append(sub);
    l.bands.append(Band::make(BandKind::SubDetailHeader, QStringLiteral("CabLineas"), 5)
                       .add(ReportItem::label(QStringLiteral("H"), {10, 0, 30, 5}, QStringLiteral("Líneas"))));
    ReportItem count = ReportItem::expr(QStringLiteral("N"), {10, 0, 30, 5}, QStringLiteral("STR(COUNT()) + ' líneas'"));
    // COUNT() counts the rows of the sub-detail here, and the reset makes it start again for the
    // next master row. Without it the second footer would say 4.
    count.resetAfterPrint = true;
    l.bands.append(Band::make(BandKind::SubDetailFooter, QStringLiteral("PieLineas"), 5).add(count));
    auto ds = listado(2);
    MemoryDataSet lines(QStringLiteral("qLineas"));
    lines.addField(QStringLiteral("ARTICULO"));
    lines.addRow({QStringLiteral("Agua")});
    lines.addRow({QStringLiteral("Vino")});
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), ds.get());
    reg.add(QStringLiteral("qLineas"), &lines);
    PreparedPages pages;
    QString error;
    QVERIFY2(render(l, &reg, &pages, &error), qPrintable(error));
    QCOMPARE(texts(pages, 0), (QStringList{"C001", "1,00 €", "Líneas", "Agua", "Vino", "2 líneas",
                                           "C002", "2,00 €", "Líneas", "Agua", "Vino", "2 líneas"}));
}

// The memo is wider than its 30 mm box and wraps, so its band must grow beyond 5 mm and push the
// summary down.
void tst_Renderer::stretchingMemoGrowsItsBand()
{
    Layout l = smallPage();
    Band b = Band::make(BandKind::Title, QStringLiteral("T"), 5);
    ReportItem memo = ReportItem::expr(QStringLiteral("M"), {0, 0, 30, 5},
                                       QStringLiteral("'uno dos tres cuatro cinco seis siete ocho nueve diez'"));
    memo.wordWrap = true;
    memo.autoStretch = true;
    b.add(memo);
    // The tilde in a label is a line break: the two halves come out as separate texts.
    b.add(ReportItem::label(QStringLiteral("Dos"), {40, 0, 40, 5}, QStringLiteral("arriba~abajo")));
    l.bands.append(b);
    l.bands.append(Band::make(BandKind::Summary, QStringLiteral("S"), 5).add(ReportItem::label(QStringLiteral("F"), {0, 0, 30, 5}, QStringLiteral("fin"))));
    DataSetRegistry reg;
    PreparedPages pages;
    QString error;
    QVERIFY2(render(l, &reg, &pages, &error), qPrintable(error));
    const QList<TextRun> runs = pages.textRuns(0);
    QStringList memoLines;
    int lastMemoTop = 0;
    for (const TextRun &r : runs) {
        // The memo's lines start at the left margin (x = 1000) and the other label at 50 mm. The
        // summary's "fin" starts at the margin too and has to be left out by its text.
        if (r.rect.left() == 1000 && r.text != QLatin1String("fin")) {
            memoLines.append(r.text);
            lastMemoTop = r.rect.top();
        }
    }
    // The exact number of lines depends on the font's metrics, so only a lower bound is checked.
    // Joining the lines with single spaces must give back the whole sentence, which shows that no
    // word is lost or split at a wrap.
    QVERIFY2(memoLines.size() >= 3, qPrintable(memoLines.join(QLatin1Char('|'))));
    QCOMPARE(memoLines.join(QLatin1Char(' ')), QStringLiteral("uno dos tres cuatro cinco seis siete ocho nueve diez"));
    QVERIFY(runs.last().text == QLatin1String("fin"));
    QVERIFY(runs.last().rect.top() > lastMemoTop);  // the summary comes below the grown title
    QVERIFY(texts(pages, 0).contains(QStringLiteral("arriba")));
    QVERIFY(texts(pages, 0).contains(QStringLiteral("abajo")));
}

void tst_Renderer::emptyMasterPrintsTitleAndSummaryOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("printIfEmpty");
    QTest::addColumn<int>("pageCount");
    QTest::newRow("print if empty: one page with title and summary") << true << 1;
    QTest::newRow("not when empty: no pages") << false << 0;
}

// An empty master is not an error: run() succeeds in both cases and the flag decides between one
// page and none. The sum over no rows prints as 0,00.
void tst_Renderer::emptyMasterPrintsTitleAndSummaryOnlyWhenAsked()
{
    QFETCH(bool, printIfEmpty);
    QFETCH(int, pageCount);
    Layout l = smallPage();
    l.printIfEmpty = printIfEmpty;
    l.bands.append(Band::make(BandKind::Title, QStringLiteral("T"), 5).add(ReportItem::label(QStringLiteral("L"), {0, 0, 30, 5}, QStringLiteral("título"))));
    l.bands.append(detailBand());
    l.bands.append(Band::make(BandKind::Summary, QStringLiteral("S"), 5)
                       .add(ReportItem::expr(QStringLiteral("E"), {0, 0, 80, 5}, QStringLiteral("'TOTAL ' + FORMATFLOAT('0.00', SUM(IMPORTE))"))));
    auto ds = listado(0);
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), ds.get());
    PreparedPages pages;
    QVERIFY(render(l, &reg, &pages));
    QCOMPARE(pages.pageCount(), pageCount);
    // With no pages there is no page 0 whose texts could be read.
    if (pageCount)
        QCOMPARE(texts(pages, 0), (QStringList{"título", "TOTAL 0,00"}));
}

void tst_Renderer::missingNamesAreReported_data()
{
    // An empty message marks the case that must succeed. The test derives the expected result of
    // the run from it, so a new row needs no separate flag.
    QTest::addColumn<QString>("dataSet");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::newRow("a dataset nobody offered") << "tClientes" << "NOMBRE" << "El conjunto de datos \"tClientes\" del listado no está disponible.";
    QTest::newRow("a field the dataset lacks") << "qListado" << "PRECIO" << "El campo \"PRECIO\" no existe en el conjunto de datos \"qListado\".";
    // The dataset name is written in another case here as well, so this row covers the lookup of
    // both names.
    QTest::newRow("field names ignore case") << "QLISTADO" << "codigo" << "";
}

void tst_Renderer::missingNamesAreReported()
{
    QFETCH(QString, dataSet);
    QFETCH(QString, field);
    QFETCH(QString, message);
    Layout l = smallPage();
    l.bands.append(Band::make(BandKind::Detail, QStringLiteral("D"), 5).add(ReportItem::field(QStringLiteral("X"), {0, 0, 30, 5}, dataSet, field)));
    auto ds = listado(1);
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), ds.get());
    PreparedPages pages;
    QString error;
    // The master dataset is registered in every case, so a failure can only come from the names
    // used by the item. On success the error text must stay empty.
    QCOMPARE(render(l, &reg, &pages, &error), message.isEmpty());
    QCOMPARE(error, message);
}

// Forty rows fill pages of 16, 16 and 8. The callbacks run during render(), and the second list
// records how many pages exist at each call: a page is already part of the result when it is
// reported.
void tst_Renderer::callbacksReportPagesAndProgress()
{
    Layout l = smallPage();
    l.bands.append(detailBand());
    auto ds = listado(40);
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), ds.get());
    PreparedPages pages;
    QList<int> ready, percents;
    QList<int> pagesWhenReady;
    QVERIFY(render(l, &reg, &pages, nullptr, [&](Renderer &r) {
        r.onPageReady([&](int page) {
            ready.append(page);
            pagesWhenReady.append(pages.pageCount());
        });
        r.onProgress([&](int percent) { percents.append(percent); });
    }));
    QCOMPARE(ready, (QList<int>{0, 1, 2}));
    QCOMPARE(pagesWhenReady, (QList<int>{1, 2, 3}));  // ready before the next page begins
    // One row of 40 is 2.5 percent, reported as the whole number 2. The sequence may repeat a
    // value but must not go back, and it has to end at 100.
    QCOMPARE(percents.first(), 2);
    QCOMPARE(percents.last(), 100);
    QVERIFY(std::is_sorted(percents.begin(), percents.end()));
}

// The full report would take 63 pages (1000 rows at 16 a page). Cancelling is not a failure, so
// run() still returns true and the pages made so far remain usable.
void tst_Renderer::cancelStopsTheRun()
{
    Layout l = smallPage();
    l.bands.append(detailBand());
    l.bands.append(Band::make(BandKind::Summary, QStringLiteral("S"), 5).add(ReportItem::label(QStringLiteral("L"), {0, 0, 30, 5}, QStringLiteral("FIN"))));
    auto ds = listado(1000);
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), ds.get());
    PreparedPages pages;
    Renderer *renderer = nullptr;
    QVERIFY(render(l, &reg, &pages, nullptr, [&](Renderer &r) {
        // The pointer is used only from the callback, while render() is still running and its
        // renderer exists.
        renderer = &r;
        r.onPageReady([&](int page) {
            // Page indexes count from 0, so this fires when the second page is finished. The third
            // is then begun and closed, which gives the count of 3, and the summary is left out.
            if (page == 1)
                renderer->cancel();
        });
    }));
    QCOMPARE(pages.pageCount(), 3);  // the page under way when cancelled is closed, no more
    QVERIFY(pages.search(QStringLiteral("FIN"), Qt::CaseSensitive).isEmpty());
}

// A hook runs before its band is printed and can change the items for that printing. A text set
// there also replaces the value of an item bound to a field, as the "x" in place of the codes
// shows.
void tst_Renderer::codeHooksFillItemsAndSkipBands()
{
    Layout l = smallPage();
    l.bands.append(detailBand());
    l.bands.append(Band::make(BandKind::Summary, QStringLiteral("Totales"), 5)
                       .add(ReportItem::label(QStringLiteral("Suma"), {0, 0, 40, 5}, QString()))
                       .add(ReportItem::label(QStringLiteral("Oculta"), {40, 0, 40, 5}, QStringLiteral("no"))));
    auto ds = listado(3);
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), ds.get());
    PreparedPages pages;
    QVERIFY(render(l, &reg, &pages, nullptr, [](Renderer &r) {
        // Hooks are found without regard to case: the band is called "Totales".
        r.setBandHook(QStringLiteral("totales"), [](BandPrintEvent &e) {
            e.setText(QStringLiteral("Suma"), QStringLiteral("calculado"));
            e.setVisible(QStringLiteral("Oculta"), false);
        });
        r.setBandHook(QStringLiteral("Detalle"), [](BandPrintEvent &e) {
            // The detail hook runs for each of the three rows. Page numbers count from 1 here.
            if (e.pageNumber() == 1 && e.bandName() == QLatin1String("Detalle"))
                e.setText(QStringLiteral("Codigo"), QStringLiteral("x"));
        });
    }));
    QCOMPARE(texts(pages, 0), (QStringList{"x", "1,00 €", "x", "2,00 €", "x", "3,00 €", "calculado"}));
}

// Renders twice. The first pass sets no hook and shows that an image item without a picture prints
// nothing; the second hands it one from code.
void tst_Renderer::codeHooksHandPicturesToImageItems()
{
    Layout l = smallPage();
    l.bands.append(detailBand());
    ReportItem grafico;
    grafico.kind = ItemKind::Image;
    grafico.name = QStringLiteral("Grafico");
    // At 20 x 10 mm the box has the same 2:1 proportions as the 8 x 4 picture, so the picture
    // fills it completely and the printed size is 2000 x 1000.
    grafico.geometry = {0, 0, 20, 10};
    l.bands.append(Band::make(BandKind::Summary, QStringLiteral("Totales"), 5));
    Band hija = Band::make(BandKind::Child, QStringLiteral("Hija"), 12);
    // The item sits in a child of the summary, so the test also shows that hooks reach child bands
    // and that a parent without items still brings its child along.
    hija.parentBand = QStringLiteral("Totales");
    l.bands.append(hija.add(grafico));
    auto ds = listado(2);
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), ds.get());
    QImage dibujo(8, 4, QImage::Format_RGB32);
    dibujo.fill(Qt::magenta);
    for (bool conDibujo : {false, true}) {
        PreparedPages pages;
        QVERIFY(render(l, &reg, &pages, nullptr, [&](Renderer &r) {
            if (conDibujo)
                r.setBandHook(QStringLiteral("hija"), [&](BandPrintEvent &e) { e.setPicture(QStringLiteral("grafico"), dibujo); });
        }));
        QList<QImage> impresas;
        // The detail rows add text primitives to the same page, hence the filter by kind.
        for (const Primitive &p : pages.pages[0].primitives())
            if (p.kind == Primitive::Image) {
                impresas << pages.images[p.text];
                QCOMPARE(QSize(p.w, p.h), QSize(2000, 1000));
            }
        QCOMPARE(impresas.size(), conDibujo ? 1 : 0);
        if (conDibujo)
            QCOMPARE(impresas.first(), dibujo);
    }
}

namespace {

// Stands in for a database: it ignores the SQL, logs each opening as "name:parameter=value" and
// returns a one-row dataset whose text contains the first parameter. The log shows when a query
// ran, the text shows that its rows reached the page.
class FakeFactory : public QueryDataSetFactory
{
public:
    std::unique_ptr<DataSet> open(const LayoutQuery &query, const QList<QPair<QString, QVariant>> &parameters, QString *) override
    {
        // value(0) gives an empty pair when the list has no entries, so a query without parameters
        // is logged with a blank name and value instead of failing.
        calls.append(query.name + QLatin1Char(':') + parameters.value(0).first + QLatin1Char('=') + parameters.value(0).second.toString());
        auto ds = std::make_unique<MemoryDataSet>(query.name);
        ds->addField(QStringLiteral("DESCRIPCION"));
        ds->addRow({QStringLiteral("fila de ") + parameters.value(0).second.toString()});
        return ds;
    }
    QStringList calls;
};

} // namespace

// A query whose parameter comes from a fixed dataset runs once, while one that depends on the
// master row runs again for each row. The log must therefore show qEmpresa once and qPorFila for
// C001 and C002.
void tst_Renderer::layoutQueriesRunWithParametersFromOtherDatasets()
{
    Layout l = smallPage();
    LayoutQuery empresa;
    empresa.name = QStringLiteral("qEmpresa");
    empresa.sql = QStringLiteral("SELECT DESCRIPCION FROM EMPRESAS WHERE IDEMPRESAS = :ID");
    // The parameter's name in the SQL, followed by the dataset and field that supply its value.
    empresa.parameters.append({QStringLiteral("ID"), QStringLiteral("tEmpresas.IDEMPRESAS")});
    LayoutQuery porFila;
    porFila.name = QStringLiteral("qPorFila");
    porFila.sql = QStringLiteral("SELECT DESCRIPCION FROM T WHERE CODIGO = :COD");
    porFila.parameters.append({QStringLiteral("COD"), QStringLiteral("qListado.CODIGO")});
    l.queries = {empresa, porFila};
    l.bands.append(Band::make(BandKind::Title, QStringLiteral("T"), 5)
                       .add(ReportItem::field(QStringLiteral("E"), {0, 0, 80, 5}, QStringLiteral("qEmpresa"), QStringLiteral("descripcion"))));
    l.bands.append(detailBand());
    Band sub = Band::make(BandKind::SubDetail, QStringLiteral("Sub"), 5)
                   .add(ReportItem::field(QStringLiteral("D"), {0, 0, 80, 5}, QStringLiteral("qPorFila"), QStringLiteral("DESCRIPCION")));
    sub.dataSet = QStringLiteral("qPorFila");
    l.bands.append(sub);
    MemoryDataSet empresas(QStringLiteral("tEmpresas"));
    empresas.addField(QStringLiteral("IDEMPRESAS"));
    empresas.addRow({7});
    // Places the dataset on its row before the run, since the value 7 for the title's query is
    // read from the current row.
    empresas.first();
    auto ds = listado(2);
    DataSetRegistry reg;
    reg.add(QStringLiteral("tEmpresas"), &empresas);
    reg.add(QStringLiteral("qListado"), ds.get());
    FakeFactory factory;
    PreparedPages pages;
    QString error;
    // The factory is passed as a raw pointer and must outlive the run.
    QVERIFY2(render(l, &reg, &pages, &error, [&](Renderer &r) { r.setQueryFactory(&factory); }), qPrintable(error));
    QCOMPARE(factory.calls, (QStringList{"qEmpresa:ID=7", "qPorFila:COD=C001", "qPorFila:COD=C002"}));
    QCOMPARE(texts(pages, 0), (QStringList{"fila de 7", "C001", "1,00 €", "fila de C001", "C002", "2,00 €", "fila de C002"}));
}

// Rows go down the first column, then down the second, and only then to a new page. At 40 mm a
// row, two fit in a column and four on a page, so the fifth opens page 2.
void tst_Renderer::detailFlowsIntoColumns()
{
    Layout l = smallPage();
    l.page.columns = 2;
    l.page.columnSpace = 10;  // two columns of 35 mm
    l.bands.append(Band::make(BandKind::Detail, QStringLiteral("D"), 40)
                       .add(ReportItem::field(QStringLiteral("C"), {0, 0, 20, 5}, QStringLiteral("qListado"), QStringLiteral("CODIGO"))));
    auto ds = listado(5);
    DataSetRegistry reg;
    reg.add(QStringLiteral("qListado"), ds.get());
    PreparedPages pages;
    QVERIFY(render(l, &reg, &pages));
    QCOMPARE(pages.pageCount(), 2);
    const QList<TextRun> runs = pages.textRuns(0);
    QCOMPARE(runs.size(), 4);
    QCOMPARE(runs[0].rect.topLeft(), QPoint(1000, 1000));
    QCOMPARE(runs[1].rect.topLeft(), QPoint(1000, 5000));
    // The second column starts after the margin, one column and the gap: 10 + 35 + 10 = 55 mm.
    QCOMPARE(runs[2].rect.topLeft(), QPoint(5500, 1000));
    QCOMPARE(runs[3].rect.topLeft(), QPoint(5500, 5000));
}

// Creates the application object that fonts and text measuring need, then runs the slots. The moc
// include has to follow because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(tst_Renderer)
#include "tst_renderer.moc"
