#include "tests/support/testdatabase.h"

#include "platform/firebird/attachment.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/report/render/renderer.h"
#include "platform/report/sql/firebirdqueryfactory.h"
#include "platform/text/formatsettings.h"
#include "tests/platform/report/support/memorydataset.h"

#include <QtTest>

using namespace report;

class tst_FirebirdQuery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void parametersAreBoundNotPasted_data();
    void parametersAreBoundNotPasted();
    void rowsWalkBackAndForth();
    void onlySelectsRun_data();
    void onlySelectsRun();
    void serverErrorsComeBackWithTheirMessage();
    void queryFedByTheMasterRunsAgainPerRowOnOnePreparedStatement();

private:
    int count(const QString &sql);
    std::unique_ptr<fb::Attachment> m_db;
};

void tst_FirebirdQuery::init()
{
    m_db = std::make_unique<fb::Attachment>();
    m_db->open(testdb::settingsFor(testdb::copyOfTemplate(), testdb::Road::Embedded));
    text::FormatSettings fs;
    fs.decimalSeparator = u',';
    fs.thousandSeparator = u'.';
    text::setFormatSettings(fs);
}

void tst_FirebirdQuery::cleanup() { m_db.reset(); }

int tst_FirebirdQuery::count(const QString &sql)
{
    fb::Transaction t(*m_db);
    t.start();
    fb::Statement s(*m_db);
    s.prepare(t, sql);
    s.execute(t);
    return s.fetch() ? s.asInt(0) : -1;
}

void tst_FirebirdQuery::parametersAreBoundNotPasted_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("rows");
    QTest::newRow("a code that exists") << QVariant(QStringLiteral("EUR")) << 1;
    QTest::newRow("a quote cannot close the string") << QVariant(QStringLiteral("x' OR '1'='1")) << 0;
    QTest::newRow("a parameter with no value is null") << QVariant() << 0;
}

void tst_FirebirdQuery::parametersAreBoundNotPasted()
{
    QFETCH(QVariant, value);
    QFETCH(int, rows);
    FirebirdQueryFactory factory(*m_db);
    LayoutQuery q{QStringLiteral("qMoneda"), QStringLiteral("SELECT CODIGO FROM MONEDAS WHERE CAST(CODIGO AS VARCHAR(40)) = :Codigo"), {}, {}};
    QList<QPair<QString, QVariant>> params;
    if (value.isValid())
        params.append({QStringLiteral("codigo"), value});  // names match without regard to case
    QString error;
    std::unique_ptr<DataSet> ds = factory.open(q, params, &error);
    QVERIFY2(ds, qPrintable(error));
    QCOMPARE(ds->recordCount(), rows);
    QCOMPARE(ds->name(), QStringLiteral("qMoneda"));
}

void tst_FirebirdQuery::rowsWalkBackAndForth()
{
    FirebirdQueryFactory factory(*m_db);
    LayoutQuery q{QStringLiteral("q"),
                  QStringLiteral("SELECT CODIGO, 1.5 * 1000 AS IMPORTE, CAST('2024-03-07' AS TIMESTAMP) AS FECHA\n"
                                 "FROM MONEDAS ORDER BY CODIGO"),
                  {}, {}};
    QString error;
    std::unique_ptr<DataSet> ds = factory.open(q, {}, &error);
    QVERIFY2(ds, qPrintable(error));
    QCOMPARE(ds->fieldNames(), (QStringList{QStringLiteral("CODIGO"), QStringLiteral("IMPORTE"), QStringLiteral("FECHA")}));
    const int total = count(QStringLiteral("SELECT COUNT(*) FROM MONEDAS"));
    QVERIFY(total >= 2);
    QCOMPARE(ds->recordCount(), total);
    QVERIFY(ds->first());
    const QString first = ds->displayText(0);
    QCOMPARE(ds->displayText(1), QStringLiteral("1.500,00"));  // an amount as the grids show it
    QCOMPARE(ds->displayText(2), QStringLiteral("07/03/2024"));
    int seen = 1;
    while (ds->next())
        ++seen;
    QCOMPARE(seen, total);
    QVERIFY(ds->eof());
    while (ds->prior())
        --seen;
    QCOMPARE(seen, 1);
    QCOMPARE(ds->displayText(0), first);
}

void tst_FirebirdQuery::onlySelectsRun_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("an update") << "UPDATE MONEDAS SET NOMBRE = 'x'";
    QTest::newRow("a delete") << "DELETE FROM MONEDAS";
    QTest::newRow("a block") << "EXECUTE BLOCK AS BEGIN DELETE FROM MONEDAS; END";
}

void tst_FirebirdQuery::onlySelectsRun()
{
    QFETCH(QString, sql);
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM MONEDAS WHERE NOMBRE <> 'x' OR NOMBRE IS NULL"));
    FirebirdQueryFactory factory(*m_db);
    QString error;
    QVERIFY(!factory.open(LayoutQuery{QStringLiteral("q"), sql, {}, {}}, {}, &error));
    QVERIFY2(!error.isEmpty(), "a refusal says why");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM MONEDAS WHERE NOMBRE <> 'x' OR NOMBRE IS NULL")), before);
}

void tst_FirebirdQuery::serverErrorsComeBackWithTheirMessage()
{
    FirebirdQueryFactory factory(*m_db);
    QString error;
    QVERIFY(!factory.open(LayoutQuery{QStringLiteral("q"), QStringLiteral("SELECT NADA FROM MONEDAS"), {}, {}}, {}, &error));
    QVERIFY2(error.contains(QStringLiteral("Column unknown")) && error.contains(QStringLiteral("NADA")), qPrintable(error));
}

void tst_FirebirdQuery::queryFedByTheMasterRunsAgainPerRowOnOnePreparedStatement()
{
    report::test::MemoryDataSet master(QStringLiteral("qListado"));
    master.addField(QStringLiteral("N"));
    for (int n : {1, 2, 2, 3})
        master.addRow({n});
    DataSetRegistry registry;
    registry.add(QStringLiteral("qListado"), &master);

    Layout l;
    l.masterDataSet = QStringLiteral("qListado");
    LayoutQuery q;
    q.name = QStringLiteral("qCalculo");
    q.sql = QStringLiteral("SELECT CAST(:N AS INTEGER) * 2 AS DOBLE, CAST(:N AS DOUBLE PRECISION) * 1000.5 AS IMPORTE FROM RDB$DATABASE");
    q.parameters.append(QueryParameter{QStringLiteral("N"), QStringLiteral("qListado.N")});
    l.queries.append(q);
    l.bands.append(Band::make(BandKind::Detail, QStringLiteral("Detalle"), 5)
                       .add(ReportItem::field(QStringLiteral("Doble"), {0, 0, 20, 5}, QStringLiteral("qCalculo"), QStringLiteral("DOBLE")))
                       .add(ReportItem::field(QStringLiteral("Importe"), {20, 0, 40, 5}, QStringLiteral("qCalculo"), QStringLiteral("IMPORTE"),
                                              Alignment::Right)));

    FirebirdQueryFactory factory(*m_db);
    int prepared = -1;
    struct Counting : QueryDataSetFactory {
        FirebirdQueryFactory *inner = nullptr;
        int *prepared = nullptr;
        int opens = 0;
        std::unique_ptr<DataSet> open(const LayoutQuery &query, const QList<QPair<QString, QVariant>> &params, QString *error) override
        {
            ++opens;
            return inner->open(query, params, error);
        }
        void endRun() override
        {
            *prepared = inner->preparedCount();
            inner->endRun();
        }
    } counting;
    counting.inner = &factory;
    counting.prepared = &prepared;

    Renderer r(l);
    r.setDataSets(&registry);
    r.setQueryFactory(&counting);
    PreparedPages pages;
    QString error;
    QVERIFY2(r.run(&pages, &error), qPrintable(error));
    QCOMPARE(pages.pageCount(), 1);
    QStringList texts;
    for (const TextRun &run : pages.textRuns(0))
        texts.append(run.text);
    QCOMPARE(texts, (QStringList{"2", "1.000,50", "4", "2.001,00", "4", "2.001,00", "6", "3.001,50"}));
    QCOMPARE(counting.opens, 3);  // the second row with 2 reads what the first one fetched
    QCOMPARE(prepared, 1);        // and every run used the one prepared statement
}

QTEST_MAIN(tst_FirebirdQuery)
#include "tst_firebirdquery.moc"
