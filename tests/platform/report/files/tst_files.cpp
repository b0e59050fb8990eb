/*
 * Checks what reaches the disk when a prepared report is exported, printed or given picture files.
 * One listing, built by Ventas over six rows in two families, is prepared and passed to the CSV,
 * XLSX and PDF writers, or to PageExport, which picks the writer from the file extension. The
 * expected contents follow from that listing, so a change to its rows or bands changes several
 * tests. The session's number separators, the file size limit and a signal handler are
 * process-wide, and tests that change them put them back before checking results.
 */
#include "platform/report/render/csvexporter.h"
#include "platform/report/render/pageexport.h"
#include "platform/report/render/pdfexporter.h"
#include "platform/report/render/picturefile.h"
#include "platform/report/render/printjob.h"
#include "platform/report/render/reportengine.h"
#include "platform/report/render/xlsxexporter.h"
#include "platform/text/formatsettings.h"
#include "platform/text/numberformat.h"
#include "tests/platform/report/support/memorydataset.h"
#include "tests/support/libroexcel.h"

#include <QPrinter>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace report;
using report::test::MemoryDataSet;

namespace {

// A listing of sales by family on small pages, so that its page header and footer repeat on every page.
const QByteArray kListado = "object L: TMRReport\n"
                            "  DataSet = 'qVentas'\n"
                            "  Font.Name = 'DejaVu Sans'\n"
                            "  Page.Paper = Custom\n  Page.Width = 100\n  Page.Length = 40\n"
                            "  Page.LeftMargin = 5\n  Page.TopMargin = 5\n  Page.RightMargin = 5\n  Page.BottomMargin = 5\n"
                            "  object Cabecera: TMRBand\n"
                            "    BandType = rbPageHeader\n    Height = 5\n"
                            "    object C1: TMRLabel\n      Left = 0\n      Top = 0\n      Width = 30\n      Height = 4\n"
                            "      Caption = 'C\xF3""digo'\n    end\n"
                            "    object C2: TMRLabel\n      Left = 40\n      Top = 0\n      Width = 40\n      Height = 4\n"
                            "      Caption = 'Importe'\n    end\n"
                            "  end\n"
                            "  object Titulo: TMRBand\n"
                            "    BandType = rbTitle\n    Height = 5\n"
                            "    object T: TMRLabel\n      Left = 0\n      Top = 0\n      Width = 30\n      Height = 4\n"
                            "      Caption = 'Ventas'\n    end\n"
                            "  end\n"
                            "  object Familia: TMRGroup\n"
                            "    Expression = 'qVentas.FAMILIA'\n    FooterBand = 'PieFamilia'\n    Height = 5\n"
                            "    object F: TMRDBText\n      Left = 0\n      Top = 0\n      Width = 30\n      Height = 4\n"
                            "      DataSet = 'qVentas'\n      DataField = 'FAMILIA'\n    end\n"
                            "  end\n"
                            "  object Detalle: TMRBand\n"
                            "    BandType = rbDetail\n    Height = 5\n"
                            "    object D1: TMRDBText\n      Left = 0\n      Top = 0\n      Width = 30\n      Height = 4\n"
                            "      DataSet = 'qVentas'\n      DataField = 'CODIGO'\n    end\n"
                            "    object D2: TMRDBText\n      Left = 40\n      Top = 0\n      Width = 40\n      Height = 4\n"
                            "      Alignment = taRightJustify\n"
                            "      DataSet = 'qVentas'\n      DataField = 'IMPORTE'\n    end\n"
                            "  end\n"
                            "  object PieFamilia: TMRBand\n"
                            "    BandType = rbGroupFooter\n    Height = 5\n"
                            "    object P1: TMRLabel\n      Left = 0\n      Top = 0\n      Width = 30\n      Height = 4\n"
                            "      Caption = 'Fin de familia'\n    end\n"
                            "    object P2: TMRDBText\n      Left = 40\n      Top = 0\n      Width = 40\n      Height = 4\n"
                            "      DataSet = 'qVentas'\n      DataField = 'FAMILIA'\n    end\n"
                            "  end\n"
                            "  object Pie: TMRBand\n"
                            "    BandType = rbPageFooter\n    Height = 5\n"
                            "    object S: TMRLabel\n      Left = 0\n      Top = 0\n      Width = 30\n      Height = 4\n"
                            "      Caption = 'Pie de p\xE1""gina'\n    end\n"
                            "  end\n"
                            "end\n";

// A file that can't be opened reads as empty, so callers compare against known contents or a known
// beginning rather than rely on an error.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening with WriteOnly alone truncates an existing file. A write that takes fewer bytes than
// given counts as a failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The cells of a workbook's first sheet, one line per row: "s:" text, "n:" number, empty cell empty.
QString workbookCells(const QString &path)
{
    return libroexcel::filasTipadas(libroexcel::leer(path));
}

// Six sales in two families; the amounts print as the program's amount descriptor shows them.
struct Ventas
{
    // Declared before the engine because the engine is given its address: members are destroyed in
    // reverse order, so the engine goes first.
    MemoryDataSet ds{QStringLiteral("qVentas")};
    ReportEngine engine;

    // The display function turns an amount into the text printed on the page. Passing another one
    // lets a test print the same six sales with other separators.
    explicit Ventas(MemoryDataSet::Display amount = MemoryDataSet::amount)
    {
        ds.addField(QStringLiteral("FAMILIA"));
        ds.addField(QStringLiteral("CODIGO"));
        ds.addField(QStringLiteral("IMPORTE"), std::move(amount));
        // The codes are chosen to look like numbers: 12.345, 007 and 12,5 would change if a writer
        // converted them. The rows come sorted by family, so the group breaks once and gives two
        // groups.
        ds.addRow({QStringLiteral("Aceites"), QStringLiteral("12.345"), 1234.5});
        ds.addRow({QStringLiteral("Aceites"), QStringLiteral("A-1"), 10.0});
        ds.addRow({QStringLiteral("Aceites"), QStringLiteral("007"), 0.5});
        ds.addRow({QStringLiteral("Vinos"), QStringLiteral("V.1"), 2000000.0});
        ds.addRow({QStringLiteral("Vinos"), QStringLiteral("12,5"), -3.0});
        ds.addRow({QStringLiteral("Vinos"), QStringLiteral("V-3"), 7.25});
        // Offered under its own name, qVentas, the name the layout's DataSet lines use. The report
        // object has such a line too, so no master is set in code.
        engine.offerDataSet(ds.name(), &ds);
    }
    // Loading has to succeed before preparing is tried, and the || stops at the first failure. The
    // reason goes to the test log because the caller only gets a bool.
    bool prepare()
    {
        QString error;
        if (!engine.loadFromBlob(kListado, &error) || !engine.prepare(&error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        return true;
    }
};

} // namespace

class tst_Files : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Tests that use this helper share one directory, which lasts as long as the test object. File
    // names must therefore differ between tests unless a leftover file does no harm.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // Qt Test calls this once before the other slots. The separators set here match the Spanish
    // form in which the default amounts print, and the workbook export needs that match to turn
    // "1.234,50" back into 1234.5.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        text::setFormatSettings(MemoryDataSet::spanish());
    }

    void csvGivesTheListingRowsOnce()
    {
        Ventas v;
        QVERIFY(v.prepare());
        // A page of length 40 with margins of 5 leaves 30, and the page header and footer take 10
        // of that, so four bands of 5 fit. The title, two group headers, six details and two group
        // footers make eleven bands, which need at least three pages. On a single page, repeated
        // headers could not show up.
        QVERIFY2(v.engine.pages()->pageCount() >= 3, "the listing must spread over several pages");
        // The column headings appear once although they print on each page, and the page footer is
        // left out. The bytes are Windows-1252, where \x80 is the euro sign. A field is quoted
        // only when it holds a comma, so 12.345 stays bare while "12,5" and the amounts don't.
        // Lines end in CR LF.
        const QByteArray expected = "C\xF3""digo,Importe\r\n"
                                    "Ventas\r\n"
                                    "Aceites\r\n"
                                    "12.345,\"1.234,50 \x80\"\r\n"
                                    "A-1,\"10,00 \x80\"\r\n"
                                    "007,\"0,50 \x80\"\r\n"
                                    "Fin de familia,Aceites\r\n"
                                    "Vinos\r\n"
                                    "V.1,\"2.000.000,00 \x80\"\r\n"
                                    "\"12,5\",\"-3,00 \x80\"\r\n"
                                    "V-3,\"7,25 \x80\"\r\n"
                                    "Fin de familia,Vinos\r\n";
        QCOMPARE(CsvExporter::toBytes(*v.engine.pages()), expected);
    }

    void xlsxGivesTheListingRowsWithNumbersAsNumbers()
    {
        Ventas v;
        QVERIFY(v.prepare());
        QString error;
        QVERIFY2(XlsxExporter::write(*v.engine.pages(), path(QStringLiteral("ventas.xlsx")), &error), qPrintable(error));
        // The amounts become numbers and lose their euro sign, while the codes stay text, even
        // 12.345, which Spanish separators would read as twelve thousand. A bar with nothing after
        // it is an empty second cell.
        const QString expected = QStringLiteral("s:Código|s:Importe\n"
                                                "s:Ventas|\n"
                                                "s:Aceites|\n"
                                                "s:12.345|n:1234.5\n"
                                                "s:A-1|n:10.0\n"
                                                "s:007|n:0.5\n"
                                                "s:Fin de familia|s:Aceites\n"
                                                "s:Vinos|\n"
                                                "s:V.1|n:2000000.0\n"
                                                "s:12,5|n:-3.0\n"
                                                "s:V-3|n:7.25\n"
                                                "s:Fin de familia|s:Vinos\n");
        QCOMPARE(workbookCells(path(QStringLiteral("ventas.xlsx"))), expected);
    }

    void numbersReadWithTheSessionSeparators_data()
    {
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QChar>("thousands");
        QTest::addColumn<QString>("firstAmount");
        QTest::newRow("Spanish") << QChar(u',') << QChar(u'.') << QStringLiteral("1.234,50");
        QTest::newRow("English") << QChar(u'.') << QChar(u',') << QStringLiteral("1,234.50");
        // With a blank as the thousands separator, the amount must still be read as one number and
        // not cut at the space.
        QTest::newRow("blank grouping") << QChar(u',') << QChar(u' ') << QStringLiteral("1 234,50");
    }
    // The settings change for the whole process, so preparing and writing happen first and their
    // results wait in two bools. A QVERIFY that failed earlier would return from the function and
    // leave the wrong separators for the tests that follow.
    void numbersReadWithTheSessionSeparators()
    {
        QFETCH(QChar, decimal);
        QFETCH(QChar, thousands);
        QFETCH(QString, firstAmount);
        text::FormatSettings s;
        s.decimalSeparator = decimal;
        s.thousandSeparator = thousands;
        text::setFormatSettings(s);
        // The lambda takes its own copy of s, so the amounts print with the separators under test
        // whatever the session holds later. It adds no currency sign, unlike the default display.
        Ventas v([s](const QVariant &x) { return text::formatFloat(u"#,##0.00", x.toDouble(), s); });
        const bool prepared = v.prepare();
        const QString file = path(QStringLiteral("sesion.xlsx"));
        QString error;
        // The && skips the export when preparing failed.
        const bool written = prepared && XlsxExporter::write(*v.engine.pages(), file, &error);
        // Back to the settings made in initTestCase, before any check below can return.
        text::setFormatSettings(MemoryDataSet::spanish());
        QVERIFY(prepared);
        QVERIFY2(written, qPrintable(error));
        QCOMPARE(v.engine.pages()->textRuns(0).size() > 4, true);
        const QStringList rows = workbookCells(file).split(u'\n');
        // Twelve rows, and the line break after the last one gives split an empty thirteenth
        // entry.
        QCOMPARE(rows.size(), 13);
        // Rows 0 to 2 are the headings, the title and the first family, so the first sale is row
        // 3. Row 8 is the first sale of Vinos, after a family footer and the next family name.
        QCOMPARE(rows[3], QStringLiteral("s:12.345|n:1234.5"));
        QCOMPARE(rows[8], QStringLiteral("s:V.1|n:2000000.0"));
        // 12,5 would be a valid Spanish number, yet as a code it stays text in the same row where
        // -3.0 is a number.
        QCOMPARE(rows[9], QStringLiteral("s:12,5|n:-3.0"));
        // The CSV keeps the text as printed, so here the amount has the separators of the current
        // row of the table, not the Spanish ones restored above.
        QVERIFY(CsvExporter::toBytes(*v.engine.pages()).contains(firstAmount.toLatin1()));
    }

    void xlsIsRefusedWithAMessage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow(".xls") << "libro.xls"
                              << "No se puede guardar en formato .xls. Guarde el informe como libro de Excel (.xlsx).";
        // The extension is matched without regard to case, and the message names it in lower case
        // either way.
        QTest::newRow(".XLS") << "LIBRO.XLS"
                              << "No se puede guardar en formato .xls. Guarde el informe como libro de Excel (.xlsx).";
        QTest::newRow("no filter") << "dibujo.wmf"
                                   << "No se puede guardar el informe con la extensión \"wmf\": no hay ningún formato "
                                      "de exportación para ella.";
        // A name without a dot has an empty extension, and the message shows it as empty quotes.
        QTest::newRow("no extension") << "sin_extension"
                                      << "No se puede guardar el informe con la extensión \"\": no hay ningún formato "
                                         "de exportación para ella.";
    }
    // Saving directly and saving through the engine must give the same result and message.
    // NoFilter has to be decided before any file is opened, so nothing may exist at the path after
    // the first call.
    void xlsIsRefusedWithAMessage()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        Ventas v;
        QVERIFY(v.prepare());
        QString error;
        QCOMPARE(PageExport::save(*v.engine.pages(), path(name), &error), PageExport::Result::NoFilter);
        QCOMPARE(error, message);
        QVERIFY(!QFile::exists(path(name)));
        QCOMPARE(v.engine.exportTo(path(name), &error), PageExport::Result::NoFilter);
        QCOMPARE(error, message);
    }

    void xlsxIsAWorkbook()
    {
        Ventas v;
        QVERIFY(v.prepare());
        QString error;
        QCOMPARE(PageExport::save(*v.engine.pages(), path(QStringLiteral("libro.XLSX")), &error), PageExport::Result::Saved);
        // A workbook is a zip archive, and PK\x03\x04 is the signature such an archive begins
        // with. The name in capitals must still pick the workbook writer.
        QVERIFY(readFile(path(QStringLiteral("libro.XLSX"))).startsWith("PK\x03\x04"));
    }

    // Every format replaces an existing file in one step: the old file until the new one is whole,
    // nothing left beside it, and a temporary someone left (even a link elsewhere) neither used nor touched.
    void overwritingIsAtomic_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("xlsx") << "informe.xlsx";
        QTest::newRow("pdf") << "informe.pdf";
        QTest::newRow("csv") << "informe.csv";
        QTest::newRow("qrp") << "informe.qrp";
        QTest::newRow("html") << "informe.html";
        QTest::newRow("rtf") << "informe.rtf";
        QTest::newRow("txt") << "informe.txt";
    }
    // The inode shows how the file was replaced: writing over the old file keeps its inode, while
    // renaming a finished one into place brings a new one. The same steps run for seven formats,
    // so the new contents are only checked to be different and not empty.
    void overwritingIsAtomic()
    {
        QFETCH(QString, name);
        Ventas v;
        QVERIFY(v.prepare());
        QTemporaryDir dir;
        // The link's target lives in a second directory, so the listing of the first one holds
        // only what the export could have left there.
        QTemporaryDir elsewhere;
        const QString target = dir.filePath(name);
        QVERIFY(writeFile(target, "old contents"));
        const QString victim = elsewhere.filePath(QStringLiteral("victim"));
        QVERIFY(writeFile(victim, "not to be touched"));
        // A writer that opened the predictable name with .tmp added would follow this link and
        // overwrite the victim file. The victim's bytes are compared after the export to show that
        // it didn't.
        QVERIFY(QFile::link(victim, target + QStringLiteral(".tmp")));
        struct stat before = {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &before), 0);

        QString error;
        QCOMPARE(PageExport::save(*v.engine.pages(), target, &error), PageExport::Result::Saved);
        QVERIFY(readFile(target) != "old contents");
        QVERIFY(readFile(target).size() > 0);
        struct stat after = {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &after), 0);
        QVERIFY2(after.st_ino != before.st_ino, "the new file must be renamed into place, not written over the old one");
        QCOMPARE(readFile(victim), QByteArray("not to be touched"));
        // The listing must hold just the new file and the planted link, in name order: a temporary
        // of the writer's own would add an entry, and a removed link would take one away.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                 QStringList({name, name + QStringLiteral(".tmp")}));
    }

    void aFailedExportLeavesNothingBehind()
    {
        Ventas v;
        QVERIFY(v.prepare());
        QTemporaryDir dir;
        // a folder where the workbook should go: the rename over it fails after the workbook was written
        const QString target = dir.filePath(QStringLiteral("informe.xlsx"));
        // The file placed inside matters: a rename can't replace a folder that has something in
        // it, and its contents show afterwards that the folder was left alone.
        QVERIFY(QDir().mkdir(target));
        QVERIFY(writeFile(target + QStringLiteral("/dentro"), "kept"));
        QString error;
        QVERIFY(!XlsxExporter::write(*v.engine.pages(), target, &error));
        // Only the beginning is compared, because the text after the colon depends on what went
        // wrong.
        QVERIFY2(error.startsWith(QStringLiteral("No se puede grabar el fichero %1: ").arg(target)), qPrintable(error));
        QCOMPARE(readFile(target + QStringLiteral("/dentro")), QByteArray("kept"));
        // Hidden entries are listed too, so a leftover temporary would be seen even if its name
        // began with a dot.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 QStringList({QStringLiteral("informe.xlsx")}));
    }

    // The PDF document goes into its file as it is made: a disk that refuses it part of the way keeps
    // the old file and says so, with nothing left beside it.
    void aPdfTheDiskRefusesKeepsTheOldFile()
    {
        Ventas v;
        QVERIFY(v.prepare());
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("informe.pdf"));
        QVERIFY(writeFile(target, "old contents"));
        // The old limits are kept to be put back later. Only the soft limit is lowered: the hard
        // one stays as it was, because a process without privileges can't raise it again.
        rlimit old{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit small = old;
        small.rlim_cur = 2048;  // the document's first bytes, not all of them
        // Writing past the limit sends SIGXFSZ, whose default action ends the process. With the
        // signal ignored, the write fails with an error instead, which is the failure the exporter
        // has to report.
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        QString error;
        // The result is kept and checked only after the limit and the signal handler are restored.
        // A check at this point could return with the 2048-byte limit still in force, and later
        // writes in this process would fail.
        const bool written = PdfExporter::write(*v.engine.pages(), target, &error);
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
        QVERIFY(!written);
        QVERIFY2(error.startsWith(QStringLiteral("No se puede grabar el fichero %1: ").arg(target)), qPrintable(error));
        // The refused document never took the target's name, so the old bytes are still there and
        // the listing below shows no partial file.
        QCOMPARE(readFile(target), QByteArray("old contents"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("informe.pdf")});
        // and with room it is written whole
        QVERIFY2(PdfExporter::write(*v.engine.pages(), target, &error), qPrintable(error));
        QVERIFY(readFile(target).startsWith("%PDF"));
        // A PDF ends with the %%EOF marker, so finding it shows that the end of the document
        // arrived. trimmed drops a line break after the marker.
        QVERIFY(readFile(target).trimmed().endsWith("%%EOF"));
    }

    // PrintJob::apply is run three times on one printer object, so each step starts from the
    // source left by the step before. PDF output means no real printer is needed.
    void firstAvailableTrayIsNotTheUpperTray()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path(QStringLiteral("bandeja.pdf")));
        PrintOptions o;
        o.outputFileName = path(QStringLiteral("bandeja.pdf"));
        o.tray = Tray::Upper;
        PrintJob::apply(o, &printer);
        const QPrinter::PaperSource upper = printer.paperSource();
        QCOMPARE(upper, QPrinter::Upper);
        // with the first available tray the printer keeps its own choice, here the manual feed set before
        printer.setPaperSource(QPrinter::Manual);
        // The manual source set just before differs from both trays, so a mapping of this choice
        // to the upper tray would show up here.
        o.tray = Tray::FirstAvailable;
        PrintJob::apply(o, &printer);
        QCOMPARE(printer.paperSource(), QPrinter::Manual);
        // A named tray still replaces the manual source after the step that left it alone.
        o.tray = Tray::Lower;
        PrintJob::apply(o, &printer);
        QCOMPARE(printer.paperSource(), QPrinter::Lower);
    }

    // Opening a FIFO for reading normally waits until someone opens it for writing, and /dev/zero
    // never ends, so either one could hang a report that names it. Paths that aren't regular files
    // must give a null image, and so must a missing file.
    void pictureFilesMustBeRegularFiles()
    {
        // Width and height differ, so swapped dimensions would be noticed.
        QImage logo(4, 3, QImage::Format_RGB32);
        logo.fill(Qt::red);
        const QString png = path(QStringLiteral("logo.png"));
        QVERIFY(logo.save(png));
        QCOMPARE(loadPictureFile(png).size(), QSize(4, 3));

        const QString fifo = path(QStringLiteral("logo.fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(loadPictureFile(fifo).isNull());  // refused at once, not waiting for a writer
        QVERIFY(loadPictureFile(QStringLiteral("/dev/zero")).isNull());
        QVERIFY(loadPictureFile(m_dir.path()).isNull());
        QVERIFY(loadPictureFile(path(QStringLiteral("missing.png"))).isNull());

        // a layout naming the FIFO prepares without the picture instead of hanging
        const QByteArray layout = "object L: TMRReport\n"
                                  "  PrintIfEmpty = True\n"
                                  "  object T: TMRBand\n    BandType = rbTitle\n    Height = 10\n"
                                  "    object I: TMRImage\n      Left = 0\n      Top = 0\n      Width = 10\n      Height = 10\n"
                                  "      FileName = '" + fifo.toUtf8() + "'\n    end\n"
                                  "    object J: TMRImage\n      Left = 20\n      Top = 0\n      Width = 10\n      Height = 10\n"
                                  "      FileName = '" + png.toUtf8() + "'\n    end\n"
                                  "  end\n"
                                  "end\n";
        // No dataset is offered to this engine; the layout has PrintIfEmpty = True and only a
        // title band.
        ReportEngine engine;
        QString error;
        QVERIFY2(engine.loadFromBlob(layout, &error), qPrintable(error));
        QVERIFY2(engine.prepare(&error), qPrintable(error));
        // One image out of two items: the FIFO adds none, and the 4 x 3 picture named after it in
        // the same band still loads.
        QCOMPARE(engine.pages()->images.size(), size_t(1));
        QCOMPARE(engine.pages()->images[0].size(), QSize(4, 3));
    }
};

// Fonts and QPrinter need a GUI application object, so the core-only main isn't enough here.
QTEST_MAIN(tst_Files)
#include "tst_files.moc"
