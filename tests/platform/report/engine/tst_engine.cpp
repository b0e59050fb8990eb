/*
 * Takes a ReportEngine from layout text through prepared pages to saved files, with small
 * in-memory datasets as its data. The tests that print rows offer a dataset under the name used in
 * the layout, choose a master, load the blob, then prepare directly or let an export do it.
 * Results are read from the text runs and images of the shared prepared pages, or from the written
 * file. The datasets are handed over by address and declared before the engine, so they outlive
 * it.
 */
#include "platform/report/render/reportengine.h"
#include "tests/platform/report/support/memorydataset.h"

#include <QtTest>

using namespace report;
using report::test::MemoryDataSet;

namespace {

// The report object names no DataSet of its own, so the tests that count rows choose the master in
// code. The text field finds its data through 'qClientes', which must match the name passed to
// offerDataSet.
const QByteArray kLayout = "object L: TMRReport\n"
                           "  Title = 'Clientes'\n"
                           "  Font.Name = 'DejaVu Sans'\n"
                           "  object D: TMRBand\n"
                           "    BandType = rbDetail\n"
                           "    Height = 5\n"
                           "    object N: TMRDBText\n"
                           "      Left = 0\n"
                           "      Top = 0\n"
                           "      Width = 80\n"
                           "      Height = 5\n"
                           "      DataSet = 'qClientes'\n"
                           "      DataField = 'NOMBRE'\n"
                           "    end\n"
                           "  end\n"
                           "end\n";

} // namespace

class tst_Engine : public QObject
{
    Q_OBJECT

private slots:
    void afterLoadHookChoosesTheMaster();
    void foreignBlobLeavesTheLoadedLayout();
    void preparesAndSavesByExtension();
    void discardedPagesArePreparedAgain();
    void offeredNamesKeepTheirOrder();
    void landscapePagesAndPicturesFromFiles();
};

// The hook runs inside loadFromBlob, so a master chosen there is in place by the time prepare
// runs. Two rows must give two runs on page 0, in row order.
void tst_Engine::afterLoadHookChoosesTheMaster()
{
    MemoryDataSet clientes(QStringLiteral("qClientes"));
    clientes.addField(QStringLiteral("NOMBRE"));
    clientes.addRow({QStringLiteral("Ana")});
    clientes.addRow({QStringLiteral("Luis")});
    ReportEngine engine;
    engine.offerDataSet(QStringLiteral("qClientes"), &clientes);
    int loads = 0;
    engine.setAfterLoad([&](ReportEngine &e) {
        ++loads;
        e.setMasterDataSet(&clientes);
    });
    QString error;
    QVERIFY2(engine.loadFromBlob(kLayout, &error), qPrintable(error));
    QCOMPARE(loads, 1);
    QVERIFY2(engine.prepare(&error), qPrintable(error));
    QCOMPARE(engine.pages()->textRuns(0).size(), 2);
    QCOMPARE(engine.pages()->textRuns(0).at(1).text, QStringLiteral("Luis"));
}

// The root object's class decides whether a blob is accepted: TForm is refused. The refusal must
// come before the engine's state changes, so the earlier layout text stays identical and the hook
// count stays at 1.
void tst_Engine::foreignBlobLeavesTheLoadedLayout()
{
    ReportEngine engine;
    int loads = 0;
    engine.setAfterLoad([&](ReportEngine &) { ++loads; });
    QVERIFY(engine.loadFromBlob(kLayout));
    QString error;
    QVERIFY(!engine.loadFromBlob("object F: TForm\nend\n", &error));
    QCOMPARE(error, QStringLiteral("El formato del listado no es reconocido por este programa."));
    QCOMPARE(engine.layoutText(), kLayout);
    QCOMPARE(loads, 1);
}

void tst_Engine::preparesAndSavesByExtension()
{
    MemoryDataSet clientes(QStringLiteral("qClientes"));
    clientes.addField(QStringLiteral("NOMBRE"));
    clientes.addRow({QStringLiteral("Ana")});
    ReportEngine engine;
    engine.offerDataSet(QStringLiteral("qClientes"), &clientes);
    // Set before the load here and during it in the hook test; the rows print either way.
    engine.setMasterDataSet(&clientes);
    QVERIFY(engine.loadFromBlob(kLayout));
    QTemporaryDir dir;
    // Nothing called prepare before this, so the export has to make the pages itself.
    QCOMPARE(engine.exportTo(dir.filePath(QStringLiteral("c.csv"))), PageExport::Result::Saved);
    QFile f(dir.filePath(QStringLiteral("c.csv")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("Ana\r\n"));
    QCOMPARE(engine.exportTo(dir.filePath(QStringLiteral("c.doc"))), PageExport::Result::NoFilter);
}

// The shared pointer in shown keeps the old pages alive after the engine drops its own reference.
// The row added afterwards tells the two sets apart: two runs in the engine's new pages, still one
// in shown.
void tst_Engine::discardedPagesArePreparedAgain()
{
    MemoryDataSet clientes(QStringLiteral("qClientes"));
    clientes.addField(QStringLiteral("NOMBRE"));
    clientes.addRow({QStringLiteral("Ana")});
    ReportEngine engine;
    engine.offerDataSet(QStringLiteral("qClientes"), &clientes);
    engine.setMasterDataSet(&clientes);
    QVERIFY(engine.loadFromBlob(kLayout));
    QVERIFY(engine.prepare());
    const std::shared_ptr<const PreparedPages> shown = engine.pages();
    engine.discardPages();
    QVERIFY(!engine.pages());
    clientes.addRow({QStringLiteral("Eva")});
    QTemporaryDir dir;
    QCOMPARE(engine.exportTo(dir.filePath(QStringLiteral("c.txt"))), PageExport::Result::Saved);
    QCOMPARE(engine.pages()->textRuns(0).size(), 2);
    QCOMPARE(shown->textRuns(0).size(), 1);  // a preview keeps the pages it shows
}

void tst_Engine::offeredNamesKeepTheirOrder()
{
    MemoryDataSet a(QStringLiteral("a")), b(QStringLiteral("b"));
    ReportEngine engine;
    engine.offerDataSet(QStringLiteral("tEmpresas"), &a);
    engine.offerDataSet(QStringLiteral("RxDatosSeleccion"), &b);
    engine.offerDataSet(QStringLiteral("qListado"), &a);
    // Names match without regard to case, so this entry keeps its first position and spelling
    // while the lookup now gives b.
    engine.offerDataSet(QStringLiteral("TEMPRESAS"), &b);  // the same name again replaces its dataset
    QCOMPARE(engine.availableDatasetNames(), (QStringList{"tEmpresas", "RxDatosSeleccion", "qListado"}));
    QCOMPARE(engine.dataSets().find(QStringLiteral("tempresas")), &b);
    engine.clearAvailableDatasets();
    QVERIFY(engine.availableDatasetNames().isEmpty());
}

void tst_Engine::landscapePagesAndPicturesFromFiles()
{
    QTemporaryDir dir;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString pictureFile = dir.filePath(QStringLiteral("logo.png"));
    QVERIFY(picture.save(pictureFile));
    MemoryDataSet clientes(QStringLiteral("qClientes"));
    clientes.addField(QStringLiteral("NOMBRE"));
    ReportEngine engine;
    engine.offerDataSet(QStringLiteral("qClientes"), &clientes);
    QVERIFY(engine.loadFromBlob(kLayout));
    // Loading must come first, since these edits are made on the loaded layout and prepare then
    // reads them.
    engine.layout().page.orientation = Orientation::Landscape;
    Band title = Band::make(BandKind::Title, QStringLiteral("Cab"), 20);
    ReportItem image;
    image.kind = ItemKind::Image;
    image.name = QStringLiteral("Logo");
    image.geometry = QRectF(0, 0, 40, 20);
    image.fileName = pictureFile;
    title.add(image);
    engine.layout().bands.prepend(title);
    QString error;
    QVERIFY2(engine.prepare(&error), qPrintable(error));
    // Page sizes are in hundredths of a millimetre: A4 on its side is 297 x 210 mm, hence 29700 x
    // 21000.
    QCOMPARE(engine.pages()->pageSize, QSize(29700, 21000));
    QCOMPARE(engine.pages()->images.size(), size_t(1));
    QCOMPARE(engine.pages()->images[0].size(), QSize(40, 20));
    const QString pdf = dir.filePath(QStringLiteral("apaisado.pdf"));
    QCOMPARE(engine.exportTo(pdf, &error), PageExport::Result::Saved);
    QProcess info;
    // Needs the pdfinfo program on the path; if it can't start, waitForFinished returns false and
    // the test fails. PDF points are 1/72 inch, so 297 mm / 25.4 * 72 gives about 842.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished());
    const QByteArray out = info.readAllStandardOutput();
    QVERIFY2(QString::fromLatin1(out).contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts"))), out.constData());  // A4 on its side
}

QTEST_MAIN(tst_Engine)
#include "tst_engine.moc"
