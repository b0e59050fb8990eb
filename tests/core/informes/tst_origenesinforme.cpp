/*
 * Checks that a report prints the same texts a grid shows, for a Firebird query and for a memory
 * table. The helpers build a dataset with field descriptors, OrigenesInforme offers it under a
 * name, and the engine gets those offers before prepare() walks the rows and produces pages whose
 * texts are compared. Other tests use the source object directly, for its cursor, its raw values
 * and its lookup by name. Every test gets its own database copy and starts at session level 4. The
 * longest one runs a report over a dataset that a live grid is showing and counts every signal the
 * grid could hear.
 */
#include "core/components/tqnibquery.h"
#include "core/data/obtenertextocampo.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/informes/origenesinforme.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/datasource.h"
#include "platform/firebird/script.h"
#include "platform/report/render/reportengine.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/text/formatsettings.h"
#include "tests/support/separadores.h"
#include "tests/support/testdatabase.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// The code '12.345' looks like a number with a thousands separator, which shows whether text
// passes through unformatted. The second table holds 2500 rows of I * 1.5, enough for many pages
// and for fetching in parts. SET TERM changes the terminator because the block contains semicolons
// of its own.
const char *kArticulos = R"(
CREATE TABLE PRUEBA_INFORME (
  CODIGO VARCHAR(10) NOT NULL PRIMARY KEY,
  NOMBRE VARCHAR(40),
  IMPORTE DOUBLE PRECISION,
  CANTIDAD DOUBLE PRECISION,
  FECHA DATE);
INSERT INTO PRUEBA_INFORME VALUES ('12.345', 'Aceite de oliva', 1234.5, 2.5, '2016-02-03');
INSERT INTO PRUEBA_INFORME VALUES ('A-7', 'Vinagre de Jerez', 1000000, 12, '2016-12-31');
CREATE TABLE PRUEBA_LINEAS (ID INTEGER NOT NULL PRIMARY KEY, IMPORTE DOUBLE PRECISION);
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
BEGIN
  WHILE (I <= 2500) DO BEGIN
    INSERT INTO PRUEBA_LINEAS VALUES (:I, :I * 1.5);
    I = I + 1;
  END
END^
SET TERM ; ^
)";

// One line per row of a dataset offered as 'qLineas', and the sum at the end.
const QByteArray kRecorrido = "object L: TMRReport\n"
                              "  DataSet = 'qLineas'\n"
                              "  Font.Name = 'DejaVu Sans'\n"
                              "  object D: TMRBand\n"
                              "    BandType = rbDetail\n"
                              "    Height = 5\n"
                              "    object I: TMRDBText\n"
                              "      Left = 0\n      Top = 0\n      Width = 40\n      Height = 5\n"
                              "      DataSet = 'qLineas'\n      DataField = 'IMPORTE'\n"
                              "    end\n"
                              "  end\n"
                              "  object T: TMRBand\n"
                              "    BandType = rbSummary\n"
                              "    Height = 5\n"
                              "    object S: TMRExpr\n"
                              "      Left = 0\n      Top = 0\n      Width = 40\n      Height = 5\n"
                              "      Expression = 'SUM(qLineas.IMPORTE)'\n"
                              "      Mask = '#,##0.00'\n"
                              "    end\n"
                              "  end\n"
                              "end\n";

// One detail line per article: code, name, amount, quantity and date, each printed through its field.
const QByteArray kLineas = "object L: TMRReport\n"
                           "  DataSet = 'qArticulos'\n"
                           "  Font.Name = 'DejaVu Sans'\n"
                           "  object D: TMRBand\n"
                           "    BandType = rbDetail\n"
                           "    Height = 5\n"
                           "    object C: TMRDBText\n"
                           "      Left = 0\n      Top = 0\n      Width = 20\n      Height = 5\n"
                           "      DataSet = 'qArticulos'\n      DataField = 'CODIGO'\n"
                           "    end\n"
                           "    object N: TMRDBText\n"
                           "      Left = 20\n      Top = 0\n      Width = 50\n      Height = 5\n"
                           "      DataSet = 'qArticulos'\n      DataField = 'NOMBRE'\n"
                           "    end\n"
                           "    object I: TMRDBText\n"
                           "      Left = 70\n      Top = 0\n      Width = 40\n      Height = 5\n"
                           "      Alignment = taRightJustify\n"
                           "      DataSet = 'qArticulos'\n      DataField = 'IMPORTE'\n"
                           "    end\n"
                           "    object Q: TMRDBText\n"
                           "      Left = 110\n      Top = 0\n      Width = 25\n      Height = 5\n"
                           "      Alignment = taRightJustify\n"
                           "      DataSet = 'qArticulos'\n      DataField = 'CANTIDAD'\n"
                           "    end\n"
                           "    object F: TMRDBText\n"
                           "      Left = 140\n      Top = 0\n      Width = 25\n      Height = 5\n"
                           "      DataSet = 'qArticulos'\n      DataField = 'FECHA'\n"
                           "    end\n"
                           "  end\n"
                           "end\n";

// Lines of a memory table grouped by family; each group's footer prints the family of its last line.
const QByteArray kFamilias = "object L: TMRReport\n"
                             "  DataSet = 'RxLineas'\n"
                             "  Font.Name = 'DejaVu Sans'\n"
                             "  object G: TMRGroup\n"
                             "    Expression = 'RxLineas.FAMILIA'\n"
                             "    FooterBand = 'P'\n"
                             "    Height = 5\n"
                             "    object GF: TMRDBText\n"
                             "      Left = 0\n      Top = 0\n      Width = 30\n      Height = 5\n"
                             "      DataSet = 'RxLineas'\n      DataField = 'FAMILIA'\n"
                             "    end\n"
                             "  end\n"
                             "  object D: TMRBand\n"
                             "    BandType = rbDetail\n"
                             "    Height = 5\n"
                             "    object I: TMRDBText\n"
                             "      Left = 40\n      Top = 0\n      Width = 40\n      Height = 5\n"
                             "      DataSet = 'RxLineas'\n      DataField = 'IMPORTE'\n"
                             "    end\n"
                             "    object S: TMRDBText\n"
                             "      Left = 90\n      Top = 0\n      Width = 40\n      Height = 5\n"
                             "      DataSet = 'RxLineas'\n      DataField = 'COSTE'\n"
                             "    end\n"
                             "  end\n"
                             "  object P: TMRBand\n"
                             "    BandType = rbGroupFooter\n"
                             "    Height = 5\n"
                             "    object PF: TMRDBText\n"
                             "      Left = 0\n      Top = 0\n      Width = 30\n      Height = 5\n"
                             "      DataSet = 'RxLineas'\n      DataField = 'FAMILIA'\n"
                             "    end\n"
                             "  end\n"
                             "end\n";

// Each line's amount and, at the end, the sum of the amounts.
const QByteArray kSuma = "object L: TMRReport\n"
                         "  DataSet = 'RxImportes'\n"
                         "  Font.Name = 'DejaVu Sans'\n"
                         "  object D: TMRBand\n"
                         "    BandType = rbDetail\n"
                         "    Height = 5\n"
                         "    object I: TMRDBText\n"
                         "      Left = 0\n      Top = 0\n      Width = 40\n      Height = 5\n"
                         "      DataSet = 'RxImportes'\n      DataField = 'IMPORTE'\n"
                         "    end\n"
                         "  end\n"
                         "  object T: TMRBand\n"
                         "    BandType = rbSummary\n"
                         "    Height = 5\n"
                         "    object S: TMRExpr\n"
                         "      Left = 0\n      Top = 0\n      Width = 40\n      Height = 5\n"
                         "      Expression = 'SUM(RxImportes.IMPORTE)'\n"
                         "      Mask = '#,##0.00'\n"
                         "    end\n"
                         "  end\n"
                         "end\n";

// Returns the texts of one page in the order the page holds them, so the expected lists below
// check the printing order as well as the content.
QStringList texts(const report::PreparedPages &pages, int page)
{
    QStringList out;
    for (const report::TextRun &r : pages.textRuns(page))
        out.append(r.text);
    return out;
}

// Callers pass the same object twice, once as the descriptor list and once as the dataset that
// owns the field. The dataset must have been opened, because a field has no descriptor before
// that. Setting the descriptor alone would change nothing on display: the text hook is what
// applies it. The level is left at -1 and the mask is "*", which is what a hidden amount prints.
void formatear(DescriptoresCampos &d, data::DataSet &ds, const char *campo, int tipo, double cambio, int decimales,
               const QString &posterior)
{
    data::Field *f = ds.fieldByName(QLatin1String(campo));
    d.SetqnCampo(f, tipo, -1, QStringLiteral("*"), cambio, decimales, true, QString(), posterior, true);
    f->onGetText = ObtenerTextoCampo;
}

} // namespace

class tst_OrigenesInforme : public QObject
{
    Q_OBJECT

    QString m_file;
    // Queries hold only a plain pointer to this connection. They are locals of the tests, so they
    // are gone by the time cleanup() releases it.
    std::unique_ptr<data::IBDatabase> m_db;

    // Declared outside the private slots, since QtTest would otherwise run it as a test. The
    // caller owns the open query.
    std::unique_ptr<TqnIBQuery> articulos()
    {
        auto q = std::make_unique<TqnIBQuery>();
        q->setObjectName(QStringLiteral("qArticulos"));
        q->setDatabase(m_db.get());
        // The column order fixes the indexes used by the tests (2 is IMPORTE, 4 is FECHA), and the
        // ordering puts '12.345' before 'A-7'.
        q->setSql(QStringLiteral("select CODIGO, NOMBRE, IMPORTE, CANTIDAD, FECHA from PRUEBA_INFORME order by CODIGO"));
        q->open();
        // A rate of 1 leaves the amount as stored, so only the decimals, the separators and the
        // suffix differ from the raw value.
        formatear(*q, *q, "IMPORTE", 1, 1.0, 2, QStringLiteral(" €"));
        formatear(*q, *q, "CANTIDAD", 2, 1.0, 3, QString());
        formatear(*q, *q, "FECHA", 6, 1.0, 0, QString());
        return q;
    }

    std::unique_ptr<TqnRxMemoryData> lineas()
    {
        auto t = std::make_unique<TqnRxMemoryData>();
        t->setObjectName(QStringLiteral("RxLineas"));
        t->addField(QStringLiteral("FAMILIA"), data::FieldType::String, 20);
        t->addField(QStringLiteral("IMPORTE"), data::FieldType::Float);
        t->addField(QStringLiteral("COSTE"), data::FieldType::Float);
        t->open();
        // Rows of one family must be adjacent, because the report starts a new group whenever the
        // family changes from one row to the next.
        const struct { const char *familia; double importe, coste; } filas[] = {
            {"Aceites", 10.5, 7}, {"Aceites", 2000, 1500.25}, {"Vinos", 0.2, 0.1}};
        for (const auto &f : filas) {
            t->append();
            t->fieldByName(QStringLiteral("FAMILIA"))->setAsString(QString::fromUtf8(f.familia));
            t->fieldByName(QStringLiteral("IMPORTE"))->setAsFloat(f.importe);
            t->fieldByName(QStringLiteral("COSTE"))->setAsFloat(f.coste);
            t->post();
        }
        formatear(*t, *t, "IMPORTE", 1, 2.0, 2, QStringLiteral(" $"));  // shown in a currency at 2 per euro
        // Level 5 with its own mask sets the cost apart from the amount: raising the session to 5
        // hides the amount and leaves the cost visible.
        t->SetqnCampo(t->fieldByName(QStringLiteral("COSTE")), 1, 5, QStringLiteral("***"), 1, 2, true, {}, {}, true);
        t->fieldByName(QStringLiteral("COSTE"))->onGetText = ObtenerTextoCampo;
        return t;
    }

private slots:
    void initTestCase()
    {
        // The expected texts use a dot for thousands and a comma for decimals, as in "1.234,50".
        testdb::usarSeparadoresEspanoles();
    }

    void init()
    {
        // The level is global and one test raises it to 5, so it is set again before each test.
        NivelAccesoSesion = 4;
        // The script creates its tables, which would fail on a file that already has them. Each
        // test therefore needs a new copy.
        m_file = testdb::copyOfTemplate();
        {
            // The inner block ends the setup attachment before the connection used by the tests is
            // opened on the same file.
            fb::Attachment setup;
            setup.open(testdb::settingsFor(m_file, testdb::Road::Embedded));
            // The script holds only ASCII characters, so reading it as Latin-1 loses nothing.
            fb::runScript(setup, QString::fromLatin1(kArticulos));
        }
        m_db = testdb::openDatabase(m_file);
    }

    // Runs after the test function has returned, when its queries no longer exist.
    void cleanup() { m_db.reset(); }

    void queryPrintsThroughItsDescriptors()
    {
        auto q = articulos();
        OrigenesInforme origenes;
        // The name must match the DataSet and DataField owner written in the report text, since
        // that is how the engine finds the rows.
        origenes.Ofrecer(QStringLiteral("qArticulos"), *q);
        report::ReportEngine engine;
        QString error;
        QVERIFY2(engine.loadFromBlob(kLineas, &error), qPrintable(error));
        // The engine must have the sources before prepare(), which is where the rows are read.
        origenes.OfrecerA(engine);
        QVERIFY2(engine.prepare(&error), qPrintable(error));
        QCOMPARE(engine.pages()->pageCount(), 1);
        // Each row prints from left to right. 1234.5 becomes "1.234,50 €" and 2.5 with three
        // decimals becomes "2,500", while the code "12.345" is text and stays as it is.
        const QStringList expected = {
            "12.345", "Aceite de oliva", "1.234,50 €", "2,500", "03/02/2016",
            "A-7", "Vinagre de Jerez", "1.000.000,00 €", "12,000", "31/12/2016",
        };
        QCOMPARE(texts(*engine.pages(), 0), expected);
    }

    void reportShowsWhatTheGridShows()
    {
        auto q = articulos();
        OrigenesInforme origenes;
        OrigenDatosInforme *o = origenes.Ofrecer(QStringLiteral("qArticulos"), *q);
        data::DataSource source;
        source.setDataSet(q.get());
        data::DataSetModel grid;
        grid.setDataSource(&source);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.columnCount(), 5);
        QVERIFY(o->first());
        // The source reads the dataset's current row and the grid reads by row index, so the two
        // reach the same text by different ways. Walking the source must not alter what the grid
        // returns for a row.
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 5; ++col)
                QCOMPARE(o->displayText(col), grid.data(grid.index(row, col)).toString());
            // next() succeeds from row 0 and fails from row 1, the last.
            QCOMPARE(o->next(), row == 0);
        }
    }

    void rawValuesForExpressions()
    {
        auto q = articulos();
        // Built directly on the query, without the registry, to test the source alone.
        OrigenDatosInforme o(QStringLiteral("qArticulos"), *q);
        QCOMPARE(o.fieldNames(), QStringList({"CODIGO", "NOMBRE", "IMPORTE", "CANTIDAD", "FECHA"}));
        // Field names are found regardless of case, as expressions may write them either way.
        QCOMPARE(o.fieldIndex(QStringLiteral("importe")), 2);
        QVERIFY(o.first());
        QCOMPARE(o.value(0), QVariant(QStringLiteral("12.345")));
        // Expressions need the stored number. The display text "1.234,50 €" could not be used in a
        // calculation.
        QCOMPARE(o.value(2).toDouble(), 1234.5);
        // A DATE column comes out as a date and time at midnight.
        QCOMPARE(o.value(4).toDateTime(), QDateTime(QDate(2016, 2, 3), QTime(0, 0)));
        // An index outside the fields gives an invalid value or an empty text and raises no error.
        QCOMPARE(o.value(9), QVariant());
        QCOMPARE(o.displayText(-1), QString());
    }

    void memoryTableGroupsAndHiddenValues()
    {
        auto t = lineas();
        OrigenesInforme origenes;
        origenes.Ofrecer(QStringLiteral("RxLineas"), *t);
        report::ReportEngine engine;
        QString error;
        QVERIFY2(engine.loadFromBlob(kFamilias, &error), qPrintable(error));
        origenes.OfrecerA(engine);
        NivelAccesoSesion = 4;  // every level shown
        QVERIFY2(engine.prepare(&error), qPrintable(error));
        // The amounts are divided by the rate of 2: 10.5 gives 5,25, 2000 gives 1.000,00 and 0.2
        // gives 0,10. The costs have rate 1 and print as stored. The first footer says "Aceites"
        // even though the change of group can only be noticed on reading the "Vinos" row.
        const QStringList shown = {"Aceites", "5,25 $", "7,00", "1.000,00 $", "1.500,25", "Aceites",
                                   "Vinos", "0,10 $", "0,10", "Vinos"};
        QCOMPARE(texts(*engine.pages(), 0), shown);
        NivelAccesoSesion = 5;  // the amount's level 4 is below the session's now: "*"; the cost's 5 still shows
        // Texts are fixed when the pages are prepared, so the new level shows only after the old
        // pages are dropped and the report is run again.
        engine.discardPages();
        QVERIFY2(engine.prepare(&error), qPrintable(error));
        const QStringList hidden = {"Aceites", "*", "7,00", "*", "1.500,25", "Aceites", "Vinos", "*", "0,10", "Vinos"};
        QCOMPARE(texts(*engine.pages(), 0), hidden);
    }

    // An amount shown in another currency sums as the rows print it; at rate 1 the stored value.
    void sumsOfConvertedAmountsMatchTheRows_data()
    {
        // The column names and types must be the same as in the QFETCH calls of the test.
        QTest::addColumn<double>("cambio");
        QTest::addColumn<QStringList>("impreso");
        // 10,01 / 3 prints 3,34 three times: the total is 10,02, not 30,03 or 10,01
        QTest::newRow("rate 3") << 3.0 << QStringList({"3,34", "3,34", "3,34", "10,02"});
        QTest::newRow("rate 1") << 1.0 << QStringList({"10,01", "10,01", "10,01", "30,03"});
        // A rate of 0 means no conversion. Amounts print as with rate 1, and nothing is divided by
        // zero.
        QTest::newRow("no rate") << 0.0 << QStringList({"10,01", "10,01", "10,01", "30,03"});
    }

    void sumsOfConvertedAmountsMatchTheRows()
    {
        QFETCH(double, cambio);
        QFETCH(QStringList, impreso);
        // Declared before the sources and the engine, so it is destroyed after them and they never
        // refer to a dead table.
        TqnRxMemoryData t;
        t.setObjectName(QStringLiteral("RxImportes"));
        t.addField(QStringLiteral("IMPORTE"), data::FieldType::Float);
        t.open();
        for (int i = 0; i < 3; ++i) {
            t.append();
            t.fieldByName(QStringLiteral("IMPORTE"))->setAsFloat(10.01);
            t.post();
        }
        // Applied once the rows are in. The descriptor affects how values are read out and leaves
        // the stored 10.01 unchanged.
        formatear(t, t, "IMPORTE", 1, cambio, 2, QString());
        OrigenesInforme origenes;
        origenes.Ofrecer(QStringLiteral("RxImportes"), t);
        report::ReportEngine engine;
        QString error;
        QVERIFY2(engine.loadFromBlob(kSuma, &error), qPrintable(error));
        origenes.OfrecerA(engine);
        QVERIFY2(engine.prepare(&error), qPrintable(error));
        // Three row texts and then the sum. The summary's mask is written '#,##0.00' but prints
        // with the Spanish separators, hence "30,03".
        QCOMPARE(texts(*engine.pages(), 0), impreso);

        // an empty amount stays empty for expressions
        t.first();
        // The run has moved the cursor, so the table goes back to the first row before that row is
        // edited.
        t.edit();
        t.fieldByName(QStringLiteral("IMPORTE"))->clear();
        t.post();
        OrigenDatosInforme o(QStringLiteral("RxImportes"), t);
        QVERIFY(o.first());
        // A null must not be turned into 0 by the conversion, or an expression could not tell a
        // missing amount from a zero one.
        QVERIFY(o.value(0).isNull());
    }

    void cursorAsTheEngineWalksIt()
    {
        auto t = lineas();
        OrigenDatosInforme o(QStringLiteral("RxLineas"), *t);
        // The count covers all the rows, wherever the cursor happens to be. The helper leaves it
        // on the last one.
        QCOMPARE(o.recordCount(), 3);
        QVERIFY(o.first());
        QVERIFY(!o.prior());  // at the first row
        QVERIFY(o.next());
        QVERIFY(o.next());
        QVERIFY(!o.eof());
        QVERIFY(!o.next());  // past the last: eof, the last row stays current
        QVERIFY(o.eof());
        QCOMPARE(o.value(0).toString(), QStringLiteral("Vinos"));
        // Since the failed next() stayed on "Vinos", going back one row reaches the second
        // "Aceites" row with its cost of 1500.25. It also clears eof.
        QVERIFY(o.prior());
        QVERIFY(!o.eof());
        QCOMPARE(o.value(2).toDouble(), 1500.25);

        t->close();
        // On a closed dataset the source behaves like an empty one: no first row, eof set, a count
        // of 0 and empty texts.
        QVERIFY(!o.first());
        QVERIFY(o.eof());
        QVERIFY(o.isEmpty());
        QCOMPARE(o.recordCount(), 0);
        QCOMPARE(o.displayText(0), QString());
    }

    // A grid over the dataset a report walks: while the report runs, the grid hears nothing (no
    // current-row change, no reset, no rows, nothing to repaint), and after it the dataset and the
    // grid are on the row they were on. The server query fetches on demand (the run fetches the
    // rest); the memory table holds every row from the start.
    void gridStaysStillWhileTheReportWalksItsDataSet_data()
    {
        QTest::addColumn<bool>("servidor");
        QTest::addColumn<int>("fila");
        // The positions count from 0, so row 7 is the record with ID 8. The first row is tried as
        // well, being the one a walk starts from.
        QTest::newRow("query, row 7") << true << 7;
        QTest::newRow("query, first row") << true << 0;
        QTest::newRow("memory table, row 1200") << false << 1200;
    }
    void gridStaysStillWhileTheReportWalksItsDataSet()
    {
        QFETCH(bool, servidor);
        QFETCH(int, fila);
        // Held through the base class so that everything after the setup is the same for the query
        // and for the memory table.
        std::unique_ptr<data::DataSet> ds;
        if (servidor) {
            auto q = std::make_unique<TqnIBQuery>();
            q->setDatabase(m_db.get());
            q->setSql(QStringLiteral("select ID, IMPORTE from PRUEBA_LINEAS order by ID"));
            q->open();
            ds = std::move(q);
        } else {
            auto t = std::make_unique<TqnRxMemoryData>();
            t->addField(QStringLiteral("ID"), data::FieldType::Integer);
            t->addField(QStringLiteral("IMPORTE"), data::FieldType::Float);
            t->open();
            // The same 2500 rows that the script puts in PRUEBA_LINEAS, so one expected total
            // serves both kinds of dataset.
            for (int i = 1; i <= 2500; ++i) {
                t->append();
                t->fieldByName(QStringLiteral("ID"))->setAsInteger(i);
                t->fieldByName(QStringLiteral("IMPORTE"))->setAsFloat(i * 1.5);
                t->post();
            }
            ds = std::move(t);
        }
        data::DataSource fuente;
        fuente.setDataSet(ds.get());
        data::DataSetModel modelo;
        modelo.setDataSource(&fuente);
        QTableView rejilla;
        rejilla.setModel(&modelo);
        rejilla.resize(400, 300);
        rejilla.show();
        ds->first();
        // A move of fila from the first row lands on the record whose ID is fila + 1, as checked
        // below.
        ds->moveBy(fila);
        rejilla.setCurrentIndex(modelo.index(fila, 0));
        // Lets the first layout and painting finish, so that their effects are not counted as
        // noise from the report.
        QCoreApplication::processEvents();
        // The number of rows the grid shows before the run. For the query this can be fewer than
        // 2500, as its rows are fetched on demand.
        const int filasAntes = modelo.rowCount();
        const int idAntes = ds->fieldByName(QStringLiteral("ID"))->asInteger();
        QCOMPARE(idAntes, fila + 1);

        // everything the grid could hear, counted
        int avisos = 0;
        // These two signals have the same signature and can share a loop. The others carry
        // different arguments and are connected one by one.
        for (const auto senal : {&data::DataSource::dataSetChanged, &data::DataSource::stateChanged})
            connect(&fuente, senal, this, [&avisos] { ++avisos; });
        connect(&fuente, &data::DataSource::currentChanged, this, [&avisos] { ++avisos; });
        connect(&fuente, &data::DataSource::recordChanged, this, [&avisos] { ++avisos; });
        connect(&fuente, &data::DataSource::rowsInserted, this, [&avisos] { ++avisos; });
        connect(&fuente, &data::DataSource::rowsRemoved, this, [&avisos] { ++avisos; });
        // The spies are created after the setup, so whatever the model emitted while it was being
        // filled is left out.
        QSignalSpy reinicios(&modelo, &QAbstractItemModel::modelReset);
        QSignalSpy cambios(&modelo, &QAbstractItemModel::dataChanged);
        QSignalSpy filasNuevas(&modelo, &QAbstractItemModel::rowsInserted);

        OrigenesInforme origenes;
        origenes.Ofrecer(QStringLiteral("qLineas"), *ds);
        report::ReportEngine engine;
        QString error;
        QVERIFY2(engine.loadFromBlob(kRecorrido, &error), qPrintable(error));
        origenes.OfrecerA(engine);
        int paginas = 0;
        int avisosDurante = 0;
        // Called as pages are completed. It adds the running totals each time, so a single notice
        // sent before the last page is enough to make the sum non-zero.
        engine.onPageReady([&](int) {
            ++paginas;
            avisosDurante += avisos + int(reinicios.size() + cambios.size() + filasNuevas.size());
            // Gives the view a chance to repaint in the middle of the run, when the cursor is far
            // from the grid's row and a leaked change would show.
            QCoreApplication::processEvents();  // as the preview gives the event loop a turn
        });
        QVERIFY2(engine.prepare(&error), qPrintable(error));
        // With no page the callback would never run and the count of notices would be 0 for the
        // wrong reason. Many pages also mean many turns of the event loop.
        QVERIFY(paginas > 20);
        // every row printed: 1.5 * (1 + ... + 2500)
        QVERIFY(!engine.pages()->search(QStringLiteral("4.689.375,00"), Qt::CaseSensitive).isEmpty());
        QCOMPARE(avisosDurante, 0);

        // back on its row, which the grid never left; nothing reset, nothing repainted
        QCOMPARE(ds->fieldByName(QStringLiteral("ID"))->asInteger(), idAntes);
        // The ID shows that the dataset is back on its record, and the display row that its
        // position agrees with the grid's.
        QCOMPARE(ds->currentDisplayRow(), fila);
        QCOMPARE(rejilla.currentIndex().row(), fila);
        QCOMPARE(reinicios.size(), 0);
        QCOMPARE(cambios.size(), 0);
        if (servidor) {
            // the rows the run fetched are told once, and the grid reveals one more batch of them
            QCOMPARE(filasNuevas.size(), 1);
            // The grid grows by one batch or by as many rows as it had, whichever is more, and
            // never beyond 2500. From 1000 rows, with a batch no larger than that, it goes to
            // 2000, and from 1500 it stops at 2500.
            QCOMPARE(modelo.rowCount(), std::min(2500, filasAntes + std::max(data::DataSetModel::kBatch, filasAntes)));
            // The remaining rows are already known to the dataset, and the model reveals them step
            // by step as a scrolling view would ask for them.
            while (modelo.canFetchMore(QModelIndex()))
                modelo.fetchMore(QModelIndex());
            QCOMPARE(modelo.rowCount(), 2500);
        } else {
            // The memory table had all its rows from the start, so the run adds none and the grid
            // keeps its size.
            QCOMPARE(filasNuevas.size(), 0);
            QCOMPARE(modelo.rowCount(), filasAntes);
        }
        // The single notice for the query is the one about the rows fetched by the run. The memory
        // table has nothing to tell.
        QCOMPARE(avisos, servidor ? 1 : 0);

        // the controls are enabled again: the next move is heard
        const int antes = avisos;
        ds->moveBy(3);
        // Exactly one notice: the move is heard again, and nothing held back during the run
        // arrives late with it.
        QCOMPARE(avisos, antes + 1);
        QVERIFY(!ds->controlsDisabled());
    }

    void namesLookedUpWithoutCase()
    {
        auto t = lineas();
        auto q = articulos();
        OrigenesInforme origenes;
        origenes.Ofrecer(QStringLiteral("RxLineas"), *q);
        // The name differs only in case, so this takes the place of the first offer. The list
        // keeps the first spelling and position, "RxLineas".
        origenes.Ofrecer(QStringLiteral("rxlineas"), *t);  // replaces the first offer
        origenes.Ofrecer(QStringLiteral("qArticulos"), *q);
        QCOMPARE(origenes.Nombres(), QStringList({"RxLineas", "qArticulos"}));
        // Comparing addresses proves that the name now leads to the memory table and no longer to
        // the query.
        QCOMPARE(&origenes.Buscar(QStringLiteral("RXLINEAS"))->dataSet(), t.get());
        QCOMPARE(origenes.Registro().find(QStringLiteral("QARTICULOS"))->fieldNames().size(), 5);
        // An unknown name gives a null pointer, so callers have to check the result.
        QVERIFY(!origenes.Buscar(QStringLiteral("otro")));
    }
};

// As the test class lives in this .cpp file, its moc output must be included after it.
QTEST_MAIN(tst_OrigenesInforme)
#include "tst_origenesinforme.moc"
