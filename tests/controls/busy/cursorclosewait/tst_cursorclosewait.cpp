// Closing a cursor before its last row makes the client take in the rows the server was still
// sending. A server that stopped in the middle of them held the close, and the window with it,
// until the link came back: no events, no panel, no "Cancelar". The close is waited for as a
// fetch is: the window's events go on, the panel offers "Cancelar" once the set time has passed,
// and the cancel closes the link, which the next call tells in the user's words.
//
// The server is reached through a proxy on loopback that lets a reply through only in part and
// then stops forwarding. Code that cannot be cancelled holds the close until the proxy forwards
// again after kRescueSeconds: the test then fails on the time taken, and never hangs.

#include "controls/busy/busypanel.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/callwait.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibquery.h"
#include "platform/sqldata/ibtransaction.h"
#include "tests/support/servidorcongelado.h"
#include "tests/support/testdatabase.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace servidorcongelado;

namespace {

// The proxy forwards again after this time: the old close ended then, far past the bound.
constexpr int kRescueSeconds = 12;
// Panel after 1 s without answer, the cancel pressed on it, 1 s of grace for the server to stop
// it, the link closed: well within this.
constexpr qint64 kBoundMs = 8000;
// A first row and what comes before it (the statement's description, the execute's answer)
// take far less; the batch of rows the server sends for it, far more.
constexpr qint64 kFirstRowBytes = 2048;

void openThrough(data::IBDatabase &db, data::IBTransaction &tr, const QString &database)
{
    db.databaseName = database;
    db.params = {QStringLiteral("USER_NAME=SYSDBA"), QStringLiteral("PASSWORD=") + testdb::serverPassword(),
                 QStringLiteral("lc_ctype=ISO8859_1")};
    tr.params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    tr.setDefaultDatabase(&db);
    db.setDefaultTransaction(&tr);
    db.open();
}

// Bytes the server sends for a dataset's opening (its first hundred rows, with the prepare and
// the execute): measured on the same statement cut to a hundred rows, which then ends.
qint64 bytesOfADatasetOpening(data::IBDatabase &db, Proxy &proxy)
{
    data::IBQuery q;
    q.setDatabase(&db);
    q.setSql(QString::fromLatin1(kManyRows).replace(QLatin1String("select "), QLatin1String("select first 100 ")));
    const qint64 before = proxy.serverBytes();
    q.open();
    q.last();
    const qint64 bytes = proxy.serverBytes() - before;
    q.close();
    return bytes;
}

//! Fails the test (the process ends with a message) when it has not ended in time: nothing the
//! test waits for may hold it past that.
class Watchdog
{
public:
    explicit Watchdog(int seconds)
        : m_safety([] { qFatal("the test did not end in time: a call held it"); }, seconds)
    {
    }

private:
    Safety m_safety;
};

} // namespace

class tst_CursorCloseWait : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        BusyPanel::instalarEspera();
        fb::setCancelGraceMs(1000);
        fb::setSecondsWithoutAnswer(1);
    }

    void aCloseWithRowsOnTheWayIsWaitedForAndCancelled_data();
    void aCloseWithRowsOnTheWayIsWaitedForAndCancelled();
    void aCloseOnAServerThatAnswersEndsWithoutThePanel();
};

void tst_CursorCloseWait::aCloseWithRowsOnTheWayIsWaitedForAndCancelled_data()
{
    QTest::addColumn<QString>("how");
    // the statement itself
    QTest::newRow("cursor closed") << QStringLiteral("close");
    QTest::newRow("statement executed again") << QStringLiteral("execute");
    QTest::newRow("statement prepared again") << QStringLiteral("prepare");
    QTest::newRow("statement dropped") << QStringLiteral("drop");
    // a dataset, as the forms use them
    QTest::newRow("dataset closed") << QStringLiteral("dataset close");
    QTest::newRow("dataset run again") << QStringLiteral("dataset rerun");
}

void tst_CursorCloseWait::aCloseWithRowsOnTheWayIsWaitedForAndCancelled()
{
    QFETCH(QString, how);
    const Watchdog watchdog(90);
    Proxy proxy;
    const QString file = testdb::copyOfTemplate();
    data::IBDatabase db;
    data::IBTransaction tr;
    openThrough(db, tr, throughProxy(proxy, file));
    tr.startTransaction();
    fb::Attachment &attachment = db.attachment();
    fb::Transaction &t = tr.transaction();

    QWidget form;
    form.resize(600, 300);
    form.show();

    // One row of many has come; the server stops in the middle of the rest.
    std::unique_ptr<fb::Statement> st;
    data::IBQuery q;
    q.setDatabase(&db);
    if (how.startsWith(QLatin1String("dataset"))) {
        const qint64 opening = bytesOfADatasetOpening(db, proxy);
        q.setSql(QString::fromLatin1(kManyRows));
        proxy.freezeAfterServerBytes(opening + opening / 2);
        q.open();
        QVERIFY(q.recordCount() >= 100);
        QVERIFY(q.canFetchMore());
    } else {
        st = std::make_unique<fb::Statement>(attachment);
        st->prepare(t, QString::fromLatin1(kManyRows));
        st->execute(t);
        proxy.freezeAfterServerBytes(kFirstRowBytes);
        QVERIFY(st->fetch());
    }
    proxy.freeze(); // whatever was let through has come: nothing more does

    // Whatever ends the test, the server answers again before the link is left (the
    // transaction's end and the detach go to it).
    const auto thawAtTheEnd = qScopeGuard([&proxy] { proxy.thaw(); });
    Safety rescue([&proxy] { proxy.thaw(); }, kRescueSeconds);
    Presser presser([](BusyPanel *shown) { return shown->LabelTabla->text() == BusyPanel::textoSinRespuesta(1); });
    int ticks = 0; // the window's events, while the close waits
    QTimer ticker;
    ticker.setInterval(50);
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start();

    QElapsedTimer clock;
    clock.start();
    QString message;
    try {
        if (how == QLatin1String("close"))
            st->closeCursor();
        else if (how == QLatin1String("execute"))
            st->execute(t);
        else if (how == QLatin1String("prepare"))
            st->prepare(t, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        else if (how == QLatin1String("drop"))
            st.reset();
        else if (how == QLatin1String("dataset close"))
            q.close();
        else {
            q.close();
            q.open();
        }
    } catch (const fb::Error &e) {
        message = e.message();
    }
    const qint64 took = clock.elapsed();
    ticker.stop();

    QVERIFY2(took < kBoundMs, qPrintable(QStringLiteral("the close held the window %1 ms").arg(took)));
    QVERIFY2(ticks > 0, "the window's events stood still while the cursor closed");
    QVERIFY2(presser.pressed(), "no panel offered to cancel the close");
    QVERIFY(!BusyPanel::activo());
    QVERIFY(!st || !st->isCursorOpen());
    QVERIFY(!q.isActive());
    QVERIFY(attachment.linkClosedByCancel());

    // The cancel is told by the call that follows the close (a close itself tells nothing):
    // the run asked again, or the next statement. Later calls are refused as told already.
    if (message.isEmpty()) {
        try {
            fb::Statement next(attachment);
            next.prepare(t, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        } catch (const fb::Error &e) {
            message = e.message();
        }
    }
    QVERIFY2(message.startsWith(QStringLiteral("Consulta cancelada. El servidor no respondía y se cerró la conexión")),
             qPrintable(message));
    proxy.thaw(); // the server answers again; the link the cancel closed stays closed
    QElapsedTimer next;
    next.start();
    try {
        fb::Statement again(attachment);
        again.prepare(t, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        QFAIL("a statement ran on the link the cancel closed");
    } catch (const fb::Error &e) {
        QVERIFY2(fb::isLinkClosedByCancel(e), qPrintable(e.message()));
    }
    QVERIFY(next.elapsed() < 2000);
}

// With the server answering, closing before the last row shows nothing and keeps the link: the
// same statement runs again and reads its rows.
void tst_CursorCloseWait::aCloseOnAServerThatAnswersEndsWithoutThePanel()
{
    const Watchdog watchdog(90);
    Proxy proxy;
    const QString file = testdb::copyOfTemplate();
    data::IBDatabase db;
    data::IBTransaction tr;
    openThrough(db, tr, throughProxy(proxy, file));
    data::IBQuery q;
    q.setDatabase(&db);
    q.setSql(QString::fromLatin1(kManyRows));
    QWidget form;
    form.show();
    for (int run = 0; run < 3; ++run) {
        q.open();
        QVERIFY(q.canFetchMore());
        QElapsedTimer clock;
        clock.start();
        q.close();
        QVERIFY(clock.elapsed() < 2000);
        QVERIFY(!BusyPanel::activo());
    }
    q.open();
    QVERIFY(q.recordCount() >= 100);
    QVERIFY(!db.attachment().linkClosedByCancel());
    q.close();
}

QTEST_MAIN(tst_CursorCloseWait)
#include "tst_cursorclosewait.moc"
