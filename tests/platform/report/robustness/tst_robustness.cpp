/*
 * Feeds the report library input that is damaged, extreme or interrupted, and checks that it fails
 * with a reason or stays within bounds. Nested text goes to ObjectTextReader and prepared-file
 * bytes to QrpFile, while most other cases drive a ReportEngine through loadFromBlob(), then
 * prepare(), then pages(), with any data set offered before prepare(). Expected messages are
 * compared in Spanish, some of them in full, so rewording one in the library breaks a test here.
 * The tests share constants and builders but no engine or data set, so they do not depend on
 * running in a given order.
 */
#include "platform/report/model/layout.h"
#include "platform/report/model/objecttextreader.h"
#include "platform/report/render/qrpfile.h"
#include "platform/report/render/reportengine.h"
#include "tests/platform/report/support/memorydataset.h"
#include "tests/platform/report/support/pagetexts.h"

#include <QBuffer>
#include <QDataStream>
#include <QtTest>

#include <stdexcept>
#include <thread>

using namespace report;
using report::test::MemoryDataSet;

namespace {

// A small data-driven layout: one 5 mm detail band that prints NOMBRE. The name in DataSet has to
// match the set a test offers, which is why those tests name theirs qClientes.
const QByteArray kClientes = "object L: TMRReport\n"
                             "  DataSet = 'qClientes'\n"
                             "  Font.Name = 'DejaVu Sans'\n"
                             "  object D: TMRBand\n"
                             "    BandType = rbDetail\n"
                             "    Height = 5\n"
                             "    object N: TMRDBText\n"
                             "      Left = 0\n      Top = 0\n      Width = 80\n      Height = 5\n"
                             "      DataSet = 'qClientes'\n      DataField = 'NOMBRE'\n"
                             "    end\n"
                             "  end\n"
                             "end\n";

// A dataset whose fetch fails at a given row, as a lost connection does.
class FailingDataSet : public MemoryDataSet
{
public:
    // failAt counts calls of next() from 1: with 3, two calls reach the base class and the third
    // throws.
    FailingDataSet(int failAt) : MemoryDataSet(QStringLiteral("qClientes")), m_failAt(failAt) {}
    bool next() override
    {
        // The throw comes before the base class moves, so the failing call leaves the current row
        // where it was. The comparison is for equality, so a call after the failure would read on
        // as usual.
        if (++m_moves == m_failAt)
            throw std::runtime_error("conexión perdida con el servidor");
        return MemoryDataSet::next();
    }

private:
    int m_failAt;
    int m_moves = 0;
};

// Gives the 41 bytes that the .QRP cases start with: 13 of signature, 4 for the number, 8 for the
// page size and 16 for the title (a 4-byte length and six UTF-16 letters). The cases append their
// counts and records to it.
QByteArray qrpHeader()
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    // Fixes the encoding, which would otherwise follow the newest format of the Qt in use.
    s.setVersion(QDataStream::Qt_6_0);
    // The signature has 12 characters; the 13th byte is the zero that ends the literal.
    // writeRawData() puts no length in front, as << would for a string.
    s.writeRawData("MIRANDEL-QRP", 13);
    // The page size is in the unit toUnits() gives, hundredths of a millimetre: 21000 by 29700 is
    // 210 by 297 mm.
    s << quint32(1) << QSize(21000, 29700) << QStringLiteral("Ventas");
    return bytes;
}

} // namespace

// Qt Test calls a slot ending in _data first to fill a table, then runs the slot of the same name
// without the suffix once per row, so the two names must change together. A failed QVERIFY or
// QCOMPARE returns from the function it stands in, skipping the checks after it.
class tst_Robustness : public QObject
{
    Q_OBJECT

private slots:
    void nestingDeeperThanTheLimitIsRefused_data()
    {
        // The values streamed into a row must have exactly the types declared here, in this order,
        // and QFETCH asks for them by the same names.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("reads");
        // A depth of 2 gives "X = (())": the opening brackets come first, so each further pair
        // lies inside the one before.
        auto lists = [](int depth) {
            return "object L: TMRReport\n  X = " + QByteArray(depth, '(') + QByteArray(depth, ')') + "\nend\n";
        };
        // The openings are written before the first "end", which is what nests the objects instead
        // of placing them side by side. With a depth of 2, O0 holds O1 and two "end" lines close
        // them.
        auto objects = [](int depth) {
            QByteArray t;
            for (int i = 0; i < depth; ++i)
                t += "object O" + QByteArray::number(i) + ": TMRBand\n";
            for (int i = 0; i < depth; ++i)
                t += "end\n";
            return t;
        };
        // Nests through a property's value: a depth of 2 gives "P = <item A = <item A = 1 end>
        // end>". The innermost 1 gives the last item a plain value.
        auto collections = [](int depth) {
            QByteArray t = "object L: TMRReport\n  P = ";
            for (int i = 0; i < depth; ++i)
                t += "<item A = ";
            t += "1";
            for (int i = 0; i < depth; ++i)
                t += " end>";
            return t + "\nend\n";
        };
        // The depths lie well to either side of the 64 levels the message names. The refused ones
        // are also so deep that a recursive reader without a limit could exhaust the stack, ending
        // the test program instead of failing one row.
        QTest::newRow("lists 40 deep read") << lists(40) << true;
        QTest::newRow("lists 56 KB deep are refused") << lists(56 * 1024) << false;
        QTest::newRow("objects 40 deep read") << objects(40) << true;
        QTest::newRow("objects 5000 deep are refused") << objects(5000) << false;
        QTest::newRow("collections 30 deep read") << collections(30) << true;
        QTest::newRow("collections 20000 deep are refused") << collections(20000) << false;
    }
    void nestingDeeperThanTheLimitIsRefused()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, reads);
        ObjectNode root;
        ReadError error;
        QCOMPARE(ObjectTextReader::read(text, &root, &error), reads);
        if (!reads) {
            // The message is checked in two parts because the line number between them differs
            // from row to row.
            QVERIFY2(error.message.startsWith(QStringLiteral("Error en la línea ")), qPrintable(error.message));
            QVERIFY2(error.message.endsWith(QStringLiteral("del listado: el listado anida más de 64 niveles.")),
                     qPrintable(error.message));
            // The engine has to hand on the reader's own message unchanged, line number included,
            // when the same text arrives through loadFromBlob().
            ReportEngine engine;
            QString message;
            QVERIFY(!engine.loadFromBlob(text, &message));
            QCOMPARE(message, error.message);
        }
    }

    void qrpCountsBeyondTheFileAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A quint32 is four big-endian bytes in any stream version, so no version is set here.
        auto u32 = [](quint32 v) {
            QByteArray b;
            QDataStream s(&b, QIODevice::WriteOnly);
            s << v;
            return b;
        };
        // A page's record up to its list of primitives: its text and a flag. The count of
        // primitives follows, added by the rows that need it.
        QByteArray page;
        {
            QDataStream s(&page, QIODevice::WriteOnly);
            s.setVersion(QDataStream::Qt_6_0);
            s << QStringLiteral("x\n") << false;
        }
        // The zero counts of text styles, line styles and pictures, in file order. The count of
        // pages comes next.
        const QByteArray noStyles = u32(0) + u32(0) + u32(0);
        // The file is 70 bytes long and claims ten million primitives, so a reader that reserved
        // memory by the count would allocate far more than the data can fill.
        QTest::newRow("ten million primitives") << qrpHeader() + noStyles + u32(1) + page + u32(10'000'000);
        // 0xFFFFFFFF also becomes -1 if it is put into a signed 32-bit integer, where a check for
        // "too many" alone would let it through.
        QTest::newRow("four billion pages") << qrpHeader() + noStyles + u32(0xFFFFFFFF);
        QTest::newRow("a billion text styles") << qrpHeader() + u32(1'000'000'000);
        QTest::newRow("a billion pictures") << qrpHeader() + u32(0) + u32(0) + u32(1'000'000'000);
        // Here the counts are honest, one page with one primitive, and the fault lies in a
        // reference: the picture table is empty, so no picture number can be valid.
        QByteArray imageBeyond = qrpHeader() + noStyles + u32(1) + page + u32(1);
        {
            // Append starts writing at the end of the bytes gathered so far; plain WriteOnly would
            // start at position 0, over the signature.
            QDataStream s(&imageBeyond, QIODevice::Append);
            s << quint8(4) << quint8(0) << quint16(0) << qint32(0) << qint32(0) << qint32(100) << qint32(100) << quint32(7) << quint32(0);
        }
        QTest::newRow("a picture past the picture table") << imageBeyond;
    }
    void qrpCountsBeyondTheFileAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        PreparedPages pages;
        QString error;
        // The buffer has no file name, so the name for the message is passed separately.
        QVERIFY(!QrpFile::read(&pages, buffer, QStringLiteral("x.QRP"), &error));
        QCOMPARE(error, QStringLiteral("El fichero x.QRP no es un informe preparado por este programa."));
        // A refused file must leave no pages behind, even in the rows where the damage comes after
        // a first page has begun.
        QCOMPARE(pages.pageCount(), 0);
    }

    // A text style's size or a line's width that no font or pen has (infinite, not a number, none,
    // beyond any page) is a damaged file, refused as such: nothing reads or writes it further.
    void qrpSizesNoFontHasAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        auto u32 = [](quint32 v) {
            QByteArray b;
            QDataStream s(&b, QIODevice::WriteOnly);
            s << v;
            return b;
        };
        // One text style as stored: font name, size in points and two further fields left at zero.
        // Only the size varies, so it is what gets the row refused.
        auto style = [](double points) {
            QByteArray b;
            QDataStream s(&b, QIODevice::WriteOnly);
            s.setVersion(QDataStream::Qt_6_0);
            s << QStringLiteral("Arial") << points << quint8(0) << quint32(0);
            return b;
        };
        // One line style as stored, with the width as a double between two zero fields.
        auto pen = [](double mm) {
            QByteArray b;
            QDataStream s(&b, QIODevice::WriteOnly);
            s.setVersion(QDataStream::Qt_6_0);
            s << quint32(0) << mm << quint32(0);
            return b;
        };
        // The counts that follow the text styles, all zero: line styles, pictures and pages.
        const QByteArray rest = u32(0) + u32(0) + u32(0);
        QTest::newRow("an infinite font size") << qrpHeader() + u32(1) + style(qInf()) + rest;
        // Not-a-number compares false with everything, so a test such as "size <= 0 or size >
        // limit" does not catch it; the reader needs a check that fails for it.
        QTest::newRow("a font size that is no number") << qrpHeader() + u32(1) + style(qQNaN()) + rest;
        QTest::newRow("a negative font size") << qrpHeader() + u32(1) + style(-8) + rest;
        QTest::newRow("a font of a billion points") << qrpHeader() + u32(1) + style(1e9) + rest;
        // The line styles come second, so this row has no text styles, one line style, then no
        // pictures and no pages.
        QTest::newRow("an infinite line width") << qrpHeader() + u32(0) + u32(1) + pen(qInf()) + u32(0) + u32(0);
    }
    void qrpSizesNoFontHasAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        PreparedPages pages;
        QString error;
        QVERIFY(!QrpFile::read(&pages, buffer, QStringLiteral("x.QRP"), &error));
        QCOMPARE(error, QStringLiteral("El fichero x.QRP no es un informe preparado por este programa."));
    }

    // A page whose page count waits for the end and that has no text at all is patched like any.
    void aPendingPageWithoutTextIsPatched()
    {
        PreparedPages pages;
        pages.addPage(nullptr, 0, QString(), true);
        pages.patchPageCount();
        // The flag must be cleared even though there is no text to put the count into; otherwise
        // the page would go on waiting for it.
        QVERIFY(!pages.pages.front().pageCountPending);
        QCOMPARE(pages.pages.front().text().size(), 0);
    }

    // Sizes, positions, column counts and spacing in a layout are taken as they come and kept within
    // what a page can hold before they become whole numbers.
    void absurdSizesStayOnAPage()
    {
        // Converting a double such as 1E300 to int is undefined in C++, so the limit has to apply
        // before the conversion. The column settings strain the arithmetic too: two spaces of
        // 1E308 already add up to infinity, and 2147483647 columns is the largest int, so adding
        // one overflows.
        const QByteArray layout = "object L: TMRReport\n"
                                  "  Font.Name = 'DejaVu Sans'\n"
                                  "  Font.Size = 1E300\n"
                                  "  PrintIfEmpty = True\n"
                                  "  Page.Paper = Custom\n"
                                  "  Page.Width = 1E300\n"
                                  "  Page.Length = 1E300\n"
                                  "  Page.LeftMargin = -1E300\n"
                                  "  Page.Columns = 2147483647\n"
                                  "  Page.ColumnSpace = 1E308\n"
                                  "  object T: TMRBand\n"
                                  "    BandType = rbTitle\n"
                                  "    Height = 1E300\n"
                                  "    object N: TMRLabel\n"
                                  "      Left = -1E300\n      Top = 1E300\n      Width = 1E300\n      Height = 1E300\n"
                                  "      Caption = 'x'\n"
                                  "    end\n"
                                  "  end\n"
                                  "end\n";
        ReportEngine engine;
        QString error;
        QVERIFY2(engine.loadFromBlob(layout, &error), qPrintable(error));
        QVERIFY2(engine.prepare(&error), qPrintable(error));
        const auto pages = engine.pages();
        // Being absurd is no reason to refuse the layout: it must load, prepare and give at least
        // one page.
        QVERIFY(pages->pageCount() >= 1);
        QVERIFY(pages->pageSize.width() <= kMaxUnits && pages->pageSize.height() <= kMaxUnits);
        // the label lies below what the page can show, so nothing of it may print past the paper
        const auto runs = pages->textRuns(0);
        // Dropping the label altogether is as acceptable as printing it within the limits, so an
        // empty list passes.
        QVERIFY(runs.size() <= 1);
        for (const auto &run : runs) {
            // The left margin and the label's Left can each reach -kMaxUnits, which together makes
            // -2 * kMaxUnits. The widening to 64 bits comes before qAbs() because the smallest int
            // has no positive counterpart.
            QVERIFY(qAbs(qint64(run.rect.x())) <= 2 * qint64(kMaxUnits));
            QVERIFY(run.rect.width() <= kMaxUnits);
            QVERIFY(run.rect.bottom() <= pages->pageSize.height());
        }
    }

    void toUnitsKeepsLengthsInRange_data()
    {
        QTest::addColumn<double>("mm");
        QTest::addColumn<int>("units");
        // 12.345 mm is 1234.5 hundredths and rounds to 1235.
        QTest::newRow("an ordinary length") << 12.345 << 1235;
        // -0.005 mm is -0.5 units. Rounding halves upwards would give 0, so this row fixes the
        // direction for negative lengths.
        QTest::newRow("negative rounds away from zero") << -0.005 << -1;
        QTest::newRow("ten metres is the most") << 1e300 << kMaxUnits;
        QTest::newRow("and minus ten the least") << -1e300 << -kMaxUnits;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << kMaxUnits;
        // Clamping by comparison does not settle not-a-number, so its result of 0 needs a case of
        // its own.
        QTest::newRow("not a number is nothing") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void toUnitsKeepsLengthsInRange()
    {
        QFETCH(double, mm);
        QFETCH(int, units);
        QCOMPARE(toUnits(mm), units);
    }

    void cancelFromAnotherThread()
    {
        MemoryDataSet clientes(QStringLiteral("qClientes"));
        clientes.addField(QStringLiteral("NOMBRE"));
        // The rows make 100 m of detail bands at 5 mm each. Ten pages could hold them only at 10 m
        // a page, so the page count checked below shows that the run stopped early.
        for (int i = 0; i < 20000; ++i)
            clientes.addRow({QStringLiteral("Cliente %1").arg(i)});
        ReportEngine engine;
        // The engine gets a pointer to a local object. The data set is declared before the engine
        // and so is destroyed after it.
        engine.offerDataSet(clientes.name(), &clientes);
        QVERIFY(engine.loadFromBlob(kClientes));
        QVERIFY(!engine.isPreparing());
        // when the third page is ready another thread asks to stop, as the preview's button would
        bool asked = false;
        // Pages are numbered from 0, so 2 is the third. A check that fails in here returns from
        // the callback only, and the run goes on.
        engine.onPageReady([&](int page) {
            if (page == 2 && !asked) {
                asked = true;
                QVERIFY(engine.isPreparing());
                std::thread other([&engine] { engine.cancel(); });
                // Waiting here means cancel() has returned before the run continues. It also
                // requires that cancel() does not itself wait for the run to end, since the run is
                // held up in this callback and both would wait forever.
                other.join();
            }
        });
        QString error;
        // A cancelled run counts as a success: prepare() returns true and the pages can still be
        // fetched.
        QVERIFY2(engine.prepare(&error), qPrintable(error));
        // Without this check the test could pass on a run that had not reached the third page.
        QVERIFY(asked);
        QVERIFY(engine.pages()->pageCount() < 10);
        QVERIFY(!engine.isPreparing());
        engine.cancel();  // nothing under way: nothing happens
    }

    void aDatasetFailingMidRunEndsItWithTheReason()
    {
        // Five rows are added and the third move fails, so the failure comes before the data runs
        // out.
        FailingDataSet clientes(3);
        clientes.addField(QStringLiteral("NOMBRE"));
        for (int i = 0; i < 5; ++i)
            clientes.addRow({QStringLiteral("Cliente %1").arg(i)});
        ReportEngine engine;
        engine.offerDataSet(clientes.name(), &clientes);
        QVERIFY(engine.loadFromBlob(kClientes));
        QString error;
        // The exception has to be caught within prepare(); one that escaped would not come back as
        // false with a message.
        QVERIFY(!engine.prepare(&error));
        // The text of the exception arrives whole, accent included, so its bytes must be decoded
        // as UTF-8.
        QCOMPARE(error, QStringLiteral("conexión perdida con el servidor"));
        // Unlike a cancelled run, a failed one leaves no pages to fetch, not even those finished
        // before the error.
        QVERIFY(!engine.pages());
        QVERIFY(!engine.isPreparing());
    }

    // A detail band taller than the page prints from the first page on and goes on over the next
    // ones, its controls whole; nothing of it lies below the page footer.
    void aBandTallerThanThePageGoesOnOverTheNextPages()
    {
        // The detail band is left open at the end of this text; the loop adds its labels and the
        // two "end" lines after the loop close the band and the report.
        QByteArray layout = "object L: TMRReport\n"
                            "  DataSet = 'qClientes'\n"
                            "  Font.Name = 'DejaVu Sans'\n"
                            "  object C: TMRBand\n"
                            "    BandType = rbPageHeader\n"
                            "    Height = 10\n"
                            "    object Cabecera: TMRLabel\n"
                            "      Left = 0\n      Top = 0\n      Width = 80\n      Height = 5\n"
                            "      Caption = 'Cabecera'\n"
                            "    end\n"
                            "  end\n"
                            "  object P: TMRBand\n"
                            "    BandType = rbPageFooter\n"
                            "    Height = 10\n"
                            "    object Pie: TMRLabel\n"
                            "      Left = 0\n      Top = 0\n      Width = 80\n      Height = 5\n"
                            "      Caption = 'Pie'\n"
                            "    end\n"
                            "  end\n"
                            "  object D: TMRBand\n"
                            "    BandType = rbDetail\n"
                            "    Height = 600\n";
        const QStringList marks{"Arriba", "Medio", "Abajo", "Final"};
        // Distances in millimetres from the top of the 600 mm band, in the same order as marks.
        // The second pass, for example, writes label M1 with Top = 250 and the caption "Medio".
        const QList<int> tops{0, 250, 330, 590};
        for (int i = 0; i < marks.size(); ++i) {
            layout += QStringLiteral("    object M%1: TMRLabel\n      Left = 0\n      Top = %2\n      Width = 80\n"
                                     "      Height = 5\n      Caption = '%3'\n    end\n")
                          .arg(i)
                          .arg(tops[i])
                          .arg(marks[i])
                          .toUtf8();
        }
        layout += "  end\nend\n";
        MemoryDataSet clientes(QStringLiteral("qClientes"));
        clientes.addField(QStringLiteral("NOMBRE"));
        clientes.addRow({QStringLiteral("Uno")});
        ReportEngine engine;
        engine.offerDataSet(clientes.name(), &clientes);
        QString error;
        QVERIFY2(engine.loadFromBlob(layout, &error), qPrintable(error));
        QVERIFY2(engine.prepare(&error), qPrintable(error));
        const auto pages = engine.pages();
        QVERIFY(pages->pageCount() >= 3);
        // the band starts on the first page, under its header
        QVERIFY2(report::test::pageTexts(*pages, 0).contains(QStringLiteral("Arriba")),
                 qPrintable(report::test::pageTexts(*pages, 0).join(u'|')));
        // The upper edge of the footer in units: page height less the bottom margin less the
        // footer's 10 mm, which must match the Height of band P above.
        const int footerTop = pages->pageSize.height() - toUnits(engine.layout().page.bottomMargin) - toUnits(10);
        QStringList printed;
        for (int p = 0; p < pages->pageCount(); ++p) {
            for (const TextRun &run : pages->textRuns(p)) {
                // Skips the header and footer texts, which are not among the marks.
                if (marks.contains(run.text)) {
                    printed << run.text;
                    QVERIFY2(run.rect.bottom() <= footerTop, qPrintable(run.text));
                }
            }
        }
        // Equal lists mean that each mark is printed once and in order: one lost at a page break,
        // repeated on the next page or split in two would show here.
        QCOMPARE(printed, marks);
    }

    // A band of a type this version does not know is said when the layout loads, not printed, and
    // saved back as it was.
    void aBandOfAnUnknownTypeIsSaidAndKept()
    {
        const QByteArray layout = "object L: TMRReport\n"
                                  "  DataSet = 'qClientes'\n"
                                  "  Font.Name = 'DejaVu Sans'\n"
                                  "  object Nueva: TMRBand\n"
                                  "    BandType = rbOverlay\n"
                                  "    Height = 5\n"
                                  "    object Sello: TMRLabel\n"
                                  "      Left = 0\n      Top = 0\n      Width = 80\n      Height = 5\n"
                                  "      Caption = 'Sello'\n"
                                  "    end\n"
                                  "  end\n"
                                  "  object D: TMRBand\n"
                                  "    BandType = rbDetail\n"
                                  "    Height = 5\n"
                                  "  end\n"
                                  "end\n";
        ReportEngine engine;
        QString error;
        QVERIFY2(engine.loadFromBlob(layout, &error), qPrintable(error));
        // One warning for the band as a whole; the label inside it must not add another.
        QCOMPARE(engine.loadWarnings().size(), 1);
        QVERIFY2(engine.loadWarnings()[0].contains(QStringLiteral("Nueva"))
                     && engine.loadWarnings()[0].contains(QStringLiteral("rbOverlay")),
                 qPrintable(engine.loadWarnings()[0]));
        // Compares text as the engine writes it, so this also depends on the two-space indent and
        // on BandType being the first property after the band's name.
        QVERIFY(engine.layoutText().contains("object Nueva: TMRBand\n    BandType = rbOverlay"));
        QVERIFY(engine.layoutText().contains("Caption = 'Sello'"));
        // a layout of known bands only says nothing
        QVERIFY(engine.loadFromBlob(kClientes, &error));
        // The warnings belong to the latest load: the one from the layout before must be gone.
        QVERIFY(engine.loadWarnings().isEmpty());
    }

    // An expression the engine cannot run is refused when the layout loads, naming where it is;
    // the layout loaded before stays.
    void expressionsThatCannotRunAreRefusedAtLoad_data()
    {
        // Each row holds complete bands, which the test wraps in a report, and the name of the
        // object that the error has to mention.
        QTest::addColumn<QByteArray>("band");
        QTest::addColumn<QString>("names");
        QTest::newRow("an unknown function")
            << QByteArray("  object D: TMRBand\n    BandType = rbDetail\n    Height = 5\n"
                          "    object Total: TMRExpr\n      Left = 0\n      Top = 0\n      Width = 20\n      Height = 5\n"
                          "      Expression = 'SUMA(IMPORTE)'\n    end\n  end\n")
            << QStringLiteral("Total");
        // COPY is given a single argument here; the count is checked at load, before there is any
        // row to evaluate it on.
        QTest::newRow("a wrong number of arguments")
            << QByteArray("  object D: TMRBand\n    BandType = rbDetail\n    Height = 5\n"
                          "    object Trozo: TMRExpr\n      Left = 0\n      Top = 0\n      Width = 20\n      Height = 5\n"
                          "      Expression = 'COPY(NOMBRE)'\n    end\n  end\n")
            << QStringLiteral("Trozo");
        // The expression belongs to the band itself, so the error names the band and not a
        // control.
        QTest::newRow("a band's print condition")
            << QByteArray("  object D: TMRBand\n    BandType = rbDetail\n    Height = 5\n"
                          "    PrintWhen = 'ESPAR(PAGE)'\n  end\n")
            << QStringLiteral("D");
        QTest::newRow("a control's print condition")
            << QByteArray("  object D: TMRBand\n    BandType = rbDetail\n    Height = 5\n"
                          "    object N: TMRLabel\n      Left = 0\n      Top = 0\n      Width = 20\n      Height = 5\n"
                          "      Caption = 'x'\n      PrintWhen = 'VACIO(NOMBRE)'\n    end\n  end\n")
            << QStringLiteral("N");
        QTest::newRow("a group's expression")
            << QByteArray("  object G: TMRGroup\n    Height = 5\n    Expression = 'MES(FECHA)'\n  end\n"
                          "  object D: TMRBand\n    BandType = rbDetail\n    Height = 5\n  end\n")
            << QStringLiteral("G");
    }
    void expressionsThatCannotRunAreRefusedAtLoad()
    {
        QFETCH(QByteArray, band);
        QFETCH(QString, names);
        ReportEngine engine;
        // A working layout is loaded first so that there is something to lose when the second load
        // is refused.
        QVERIFY(engine.loadFromBlob(kClientes));
        const QByteArray before = engine.layoutText();
        QString error;
        QVERIFY(!engine.loadFromBlob("object L: TMRReport\n  DataSet = 'qClientes'\n" + band + "end\n", &error));
        QVERIFY2(error.contains(names), qPrintable(error));
        // loadFromBlob() therefore has to check the new layout in full before it replaces the
        // current one.
        QCOMPARE(engine.layoutText(), before);
    }

    // A whole-number sum past 64 bits ends the run with the reason instead of printing a wrapped value.
    void anOverflowingExpressionEndsTheRunWithTheReason()
    {
        // 9223372036854775807 is the largest signed 64-bit integer, so the number itself can be
        // read and it is adding 1 that overflows.
        const QByteArray layout = "object L: TMRReport\n"
                                  "  Font.Name = 'DejaVu Sans'\n"
                                  "  PrintIfEmpty = True\n"
                                  "  object T: TMRBand\n"
                                  "    BandType = rbTitle\n"
                                  "    Height = 5\n"
                                  "    object E: TMRExpr\n"
                                  "      Left = 0\n      Top = 0\n      Width = 80\n      Height = 5\n"
                                  "      Expression = '9223372036854775807 + 1'\n"
                                  "    end\n"
                                  "  end\n"
                                  "end\n";
        ReportEngine engine;
        QString error;
        // The layout must load, since its expression is well formed; the overflow shows up when
        // prepare() evaluates it.
        QVERIFY2(engine.loadFromBlob(layout, &error), qPrintable(error));
        QVERIFY(!engine.prepare(&error));
        QVERIFY2(error.startsWith(QStringLiteral("Desbordamiento")), qPrintable(error));
        QVERIFY(!engine.pages());
    }
};

// Supplies main() with the application object. The .moc file is included after it because a
// Q_OBJECT class declared in a .cpp needs its generated code in the same file; without it the
// program does not link.
QTEST_MAIN(tst_Robustness)
#include "tst_robustness.moc"
