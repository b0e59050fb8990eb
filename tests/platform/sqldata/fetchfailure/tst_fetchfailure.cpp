#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/datasource.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibquery.h"
#include "platform/sqldata/ibtransaction.h"
#include "tests/support/testdatabase.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Far more rows than one block, and than the server sends ahead to the client: every pair of
// the database's field descriptions.
const char *const kManyRows = "select a.RDB$FIELD_NAME from RDB$FIELDS a cross join RDB$FIELDS b";

//! A connection and a query over many rows, watched by a data source.
struct Connection
{
    data::IBDatabase db;
    data::IBTransaction tr;
    data::IBQuery q;
    data::DataSource source;

    Connection(const QString &file, testdb::Road road, int bufferChunks)
    {
        const fb::ConnectionSettings s = testdb::settingsFor(file, road);
        db.databaseName = s.database;
        db.params = {QStringLiteral("USER_NAME=SYSDBA"), QStringLiteral("PASSWORD=") + s.password,
                     QStringLiteral("lc_ctype=ISO8859_1")};
        tr.params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
        tr.setDefaultDatabase(&db);
        db.setDefaultTransaction(&tr);
        db.open();
        q.setDatabase(&db);
        q.bufferChunks = bufferChunks;
        q.setSql(QString::fromLatin1(kManyRows));
        source.setDataSet(&q);
    }
};

//! Makes the fetch of the given row (counted from the moment it is installed) fail.
void failAtRow(int row, const QString &message)
{
    auto fetched = std::make_shared<int>(0);
    data::IBCustomDataSet::setFetchHook([fetched, row, message] {
        if (++*fetched == row)
            throw fb::Error(message, {fb::gds::NetworkError});
    });
}

} // namespace

class tst_FetchFailure : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { data::IBCustomDataSet::setFetchHook({}); }
    void aFetchThatFailsLeavesTheDatasetMarkedIncomplete();
    void theServerCuttingTheConnectionMidFetchIsAFailureNotTheEnd();
    void aGridsModelAsksForRowsWithoutTheFailureEscaping();
    void rowsAskedForDuringAFetchKeepTheirOrder();
};

void tst_FetchFailure::aFetchThatFailsLeavesTheDatasetMarkedIncomplete()
{
    Connection c(testdb::createEmpty(testdb::Road::Embedded), testdb::Road::Embedded, 100);
    data::IBQuery &q = c.q;
    QSignalSpy failed(&c.source, &data::DataSource::fetchFailed);

    q.open();
    QCOMPARE(q.recordCount(), 100); // the first block
    QVERIFY(!q.isFetchFailed());
    failAtRow(150, QStringLiteral("Error writing data to the connection."));
    QVERIFY_THROWS_EXCEPTION(fb::Error, q.last());
    data::IBCustomDataSet::setFetchHook({});

    // The rows that came are kept and counted, and the dataset says they are not all.
    QCOMPARE(q.recordCount(), 249);
    QVERIFY(q.isFetchFailed());
    QCOMPARE(q.fetchError(), QStringLiteral("Error writing data to the connection."));
    QVERIFY(!q.canFetchMore());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("Error writing data to the connection."));
    // Asking again brings nothing more and no second notice.
    QCOMPARE(q.fetchRows(100), 0);
    QCOMPARE(q.recordCount(), 249);
    QCOMPARE(failed.count(), 1);

    // Opened again, the dataset starts clean.
    q.close();
    QVERIFY(!q.isFetchFailed());
    q.open();
    QVERIFY(!q.isFetchFailed());
    QCOMPARE(q.recordCount(), 100);
}

void tst_FetchFailure::theServerCuttingTheConnectionMidFetchIsAFailureNotTheEnd()
{
    const QString file = testdb::createEmpty(testdb::Road::Server);
    Connection c(file, testdb::Road::Server, 10);
    data::IBQuery &q = c.q;
    q.open();
    QCOMPARE(q.recordCount(), 100); // the first read asks for a hundred at least

    // A second attachment (the administrator's monitor) throws the first one out.
    {
        fb::Attachment admin;
        admin.open(testdb::settingsFor(file, testdb::Road::Server));
        fb::Transaction t(admin);
        t.start();
        fb::Statement del(admin);
        del.prepare(t, QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> CURRENT_CONNECTION and MON$SYSTEM_FLAG = 0"));
        del.execute(t);
        t.commit();
    }
    bool threw = false;
    try {
        q.last();
    } catch (const fb::Error &) {
        threw = true;
    }
    QVERIFY2(threw, "the cut fetch must report its error");
    QVERIFY(q.isFetchFailed());
    QVERIFY(!q.fetchError().isEmpty());
    QVERIFY(q.recordCount() >= 100);
    QVERIFY(!q.canFetchMore());
}

void tst_FetchFailure::aGridsModelAsksForRowsWithoutTheFailureEscaping()
{
    Connection c(testdb::createEmpty(testdb::Road::Embedded), testdb::Road::Embedded, 100);
    data::IBQuery &q = c.q;
    data::DataSetModel model;
    model.setDataSource(&c.source);
    QSignalSpy failed(&c.source, &data::DataSource::fetchFailed);
    q.open();
    QVERIFY(model.canFetchMore(QModelIndex()));

    failAtRow(30, QStringLiteral("connection lost"));
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex()); // a view scrolling to the end; nothing may escape
    QCOMPARE(failed.count(), 1);
    QVERIFY(q.isFetchFailed());
    QCOMPARE(q.recordCount(), 129);
    QCOMPARE(model.rowCount(), 129);
}

// The fetch hook gives the event loop turns; a grid painting in such a turn asks for rows again.
// Those rows must not be taken from under the fetch that is running: every number once, in order.
void tst_FetchFailure::rowsAskedForDuringAFetchKeepTheirOrder()
{
    Connection c(testdb::createEmpty(testdb::Road::Embedded), testdb::Road::Embedded, 10);
    data::IBQuery &q = c.q;
    q.setSql(QStringLiteral("with recursive n(i) as (select 1 from rdb$database union all "
                            "select i + 1 from n where i < 35) select i from n"));
    int nested = 0;
    data::IBCustomDataSet::setFetchHook([&q, &nested] { nested += q.fetchRows(5); });
    q.open();
    q.last();
    data::IBCustomDataSet::setFetchHook({});
    QCOMPARE(nested, 0);
    QCOMPARE(q.recordCount(), 35);
    QList<int> numbers;
    for (q.first(); !q.eof(); q.next())
        numbers << q.fieldByName(QStringLiteral("I"))->asInteger();
    QList<int> expected;
    for (int i = 1; i <= 35; ++i)
        expected << i;
    QCOMPARE(numbers, expected);
}

QTEST_MAIN(tst_FetchFailure)
#include "tst_fetchfailure.moc"
