// A statement waiting on a server that stopped answering can be cancelled from the busy panel,
// and one that has given no answer for the set time says so (a panel appears where none was
// shown: the print dialog's and the designer's queries). The server is reached through a proxy
// on loopback that the test stops forwarding mid-fetch.

#include "controls/busy/busypanel.h"
#include "controls/busy/tdistractbar.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/callwait.h"
#include "platform/firebird/connecttimeout.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/report/sql/firebirdqueryfactory.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibquery.h"
#include "platform/sqldata/ibtransaction.h"
#include "tests/support/servidorcongelado.h"
#include "tests/support/testdatabase.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using namespace servidorcongelado;

namespace {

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

void readerRightsAsTheUpgrade(const QString &file)
{
    fb::Attachment administrator;
    administrator.open(testdb::settingsFor(file, testdb::Road::Server));
    report::FirebirdQueryFactory::grantReaderRights(administrator);
}

} // namespace

Q_DECLARE_METATYPE(testdb::Road)

class tst_CancelQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        BusyPanel::instalarEspera();
        fb::setCancelGraceMs(1000);
    }
    void init() { fb::setSecondsWithoutAnswer(60); }
    void cleanup() { data::IBCustomDataSet::setFetchHook({}); }

    void cancelFromThePanelWhenTheServerFreezesMidFetch();
    void cancelOnALiveServerStopsOnlyTheStatement_data();
    void cancelOnALiveServerStopsOnlyTheStatement();
    void aStatementWithoutAnswerSaysSoOnThePanel();
    void aLayoutQueryWithoutAnswerShowsThePanelToCancelIt();
    void anEndOrABlobWithoutAnswerShowsThePanelToCancelIt_data();
    void anEndOrABlobWithoutAnswerShowsThePanelToCancelIt();
    void attachingToASilentServerEndsInTheSetTime();
    void attachingToAServerThatStopsAfterItsFirstReplyEndsInTheSetTime();
    void thePanelOpensOverTheActiveModalWindow();
    void aLinkACancelClosedRefusesEveryCallInSpanish_data();
    void aLinkACancelClosedRefusesEveryCallInSpanish();
};

void tst_CancelQuery::cancelFromThePanelWhenTheServerFreezesMidFetch()
{
    Proxy proxy;
    const QString file = testdb::copyOfTemplate();
    data::IBDatabase db;
    data::IBTransaction tr;
    openThrough(db, tr, throughProxy(proxy, file));
    data::IBQuery q;
    q.setDatabase(&db);
    q.setSql(QString::fromLatin1(kManyRows));

    QWidget form;
    form.resize(600, 300);
    auto *other = new QPushButton(QStringLiteral("Otro"), &form);
    int otherClicks = 0;
    connect(other, &QPushButton::clicked, this, [&otherClicks] { ++otherClicks; });
    form.show();
    BusyPanel panel(&form);

    // The server stops answering after 300 rows: the rows it had sent ahead come, then nothing.
    int rows = 0;
    QElapsedTimer frozen;
    data::IBCustomDataSet::setFetchHook([&] {
        if (++rows == 300) {
            proxy.freeze();
            frozen.start();
        }
    });
    // While the statement waits, a click elsewhere on the form does nothing; "Cancelar" stops it.
    Presser presser([&](BusyPanel *shown) {
        if (!frozen.isValid() || frozen.elapsed() < 500)
            return false;
        QTest::mouseClick(other, Qt::LeftButton);
        return shown == &panel;
    });
    Safety safety([&proxy] { proxy.thaw(); });

    QString message;
    bool cancelled = false;
    bool connectionClosed = false;
    {
        BusyPanel::Scope busy(&panel);
        try {
            q.open();
            q.last();
        } catch (const fb::Error &e) {
            message = e.message();
            cancelled = fb::isCancelled(e);
            connectionClosed = e.hasCode(fb::gds::NetworkError);
        }
    }
    QVERIFY2(presser.pressed(), "the panel's Cancelar could not be pressed while the server was silent");
    QVERIFY2(cancelled, qPrintable(message));
    QVERIFY2(frozen.elapsed() < 10000, qPrintable(QString::number(frozen.elapsed())));
    // The server did not stop the statement (it never got the cancel): the link was closed.
    QVERIFY(connectionClosed);
    QVERIFY(message.contains(QStringLiteral("se cerró la conexión")));
    // The connection is gone: the next statement fails at once instead of waiting again.
    QElapsedTimer next;
    next.start();
    QVERIFY_THROWS_EXCEPTION(fb::Error, {
        fb::Transaction t(db.attachment());
        t.start();
    });
    QVERIFY(next.elapsed() < 2000);
    QCOMPARE(otherClicks, 0);
    // The rows that came are kept; the panel is gone and the form takes clicks again.
    QVERIFY(q.recordCount() >= 300);
    QVERIFY(!panel.isVisible());
    QTest::mouseClick(other, Qt::LeftButton);
    QCOMPARE(otherClicks, 1);
}

void tst_CancelQuery::cancelOnALiveServerStopsOnlyTheStatement_data()
{
    QTest::addColumn<testdb::Road>("road");
    QTest::newRow("embedded") << testdb::Road::Embedded;
    QTest::newRow("server") << testdb::Road::Server;
}

// A statement the server is busy with (a count over far too many rows) stops when cancelled,
// and the connection stays: the next query of the form runs.
void tst_CancelQuery::cancelOnALiveServerStopsOnlyTheStatement()
{
    QFETCH(testdb::Road, road);
    const fb::ConnectionSettings s = testdb::settingsFor(testdb::copyOfTemplate(), road);
    data::IBDatabase db;
    data::IBTransaction tr;
    openThrough(db, tr, s.database);
    data::IBQuery q;
    q.setDatabase(&db);
    q.setSql(QStringLiteral("select count(*) from RDB$FIELDS a, RDB$FIELDS b, RDB$FIELDS c, RDB$FIELDS d"));

    QWidget form;
    form.show();
    BusyPanel panel(&form);
    QElapsedTimer clock;
    clock.start();
    Presser presser([&](BusyPanel *) { return clock.elapsed() > 300; });
    Safety safety([&db] { fb::cancelOperation(db.attachment(), fb::Cancel::Raise); });

    QString message;
    bool cancelled = false;
    bool connectionClosed = true;
    {
        BusyPanel::Scope busy(&panel);
        try {
            q.open();
        } catch (const fb::Error &e) {
            message = e.message();
            cancelled = fb::isCancelled(e);
            connectionClosed = e.hasCode(fb::gds::NetworkError);
        }
    }
    QVERIFY(presser.pressed());
    QVERIFY2(cancelled, qPrintable(message));
    QCOMPARE(message, QStringLiteral("Consulta cancelada por el usuario."));
    QVERIFY(!connectionClosed);
    QVERIFY(clock.elapsed() < 10000);

    q.close();
    q.setSql(QStringLiteral("select count(*) from RDB$DATABASE"));
    q.open();
    QCOMPARE(q.field(0)->asInteger(), 1);
}

void tst_CancelQuery::aStatementWithoutAnswerSaysSoOnThePanel()
{
    fb::setSecondsWithoutAnswer(1);
    Proxy proxy;
    const QString file = testdb::copyOfTemplate();
    data::IBDatabase db;
    data::IBTransaction tr;
    openThrough(db, tr, throughProxy(proxy, file));
    data::IBQuery q;
    q.setDatabase(&db);
    q.setSql(QString::fromLatin1(kManyRows));

    QWidget form;
    form.resize(600, 300);
    form.show();
    BusyPanel panel(&form);
    const QString silent = BusyPanel::textoSinRespuesta(1);
    QElapsedTimer clock;
    bool seenBefore = false;
    Presser presser([&](BusyPanel *shown) {
        if (shown->LabelTabla->text() == silent)
            return true;
        seenBefore = seenBefore || clock.elapsed() > 0;
        return false;
    });
    Safety safety([&proxy] { proxy.thaw(); });
    bool cancelled = false;
    {
        BusyPanel::Scope busy(&panel);
        QCOMPARE(panel.LabelTabla->text(), QStringLiteral("Cargando Datos..."));
        proxy.freeze();
        clock.start();
        try {
            q.open();
            q.last();
        } catch (const fb::Error &e) {
            cancelled = fb::isCancelled(e);
        }
    }
    QVERIFY2(presser.pressed(), "the panel never said that the server does not answer");
    QCOMPARE(presser.text(), silent);
    QVERIFY(seenBefore); // the wait was shown before the time had passed, without the notice
    QVERIFY(clock.elapsed() >= 1000);
    QVERIFY(cancelled);
    // A new run starts with the panel's own text again.
    panel.start();
    QCOMPARE(panel.LabelTabla->text(), QStringLiteral("Cargando Datos..."));
    panel.stop();
}

// The layouts' own queries (the print dialog's preview and the designer's "Probar" both open
// them through this factory) show no panel of their own: one appears when the server has not
// answered for the set time, and its "Cancelar" ends the query with a message.
void tst_CancelQuery::aLayoutQueryWithoutAnswerShowsThePanelToCancelIt()
{
    fb::setSecondsWithoutAnswer(1);
    Proxy proxy;
    const QString file = testdb::copyOfTemplate();
    // as the program logs in, with the reader's rights the upgrade sets
    testdb::Login login(file, testdb::Road::Server);
    readerRightsAsTheUpgrade(file);
    fb::Attachment attachment;
    fb::ConnectionSettings s = login.settings();
    s.database = throughProxy(proxy, file);
    attachment.open(s);
    report::FirebirdQueryFactory factory(attachment);
    // the reader's attachment is made while the server answers
    QString first;
    QVERIFY2(factory.open(report::LayoutQuery{QStringLiteral("m"), QStringLiteral("SELECT CODIGO FROM MONEDAS"), {}, {}}, {}, &first),
             qPrintable(first));
    // the cancel closes the reader's link; the session's, still frozen, must answer to be closed
    const auto thawAtTheEnd = qScopeGuard([&proxy] { proxy.thaw(); });
    QWidget dialog;
    dialog.show();

    QVERIFY(!BusyPanel::activo());
    QElapsedTimer clock;
    Presser presser([&](BusyPanel *shown) { return shown->LabelTabla->text() == BusyPanel::textoSinRespuesta(1); });
    Safety safety([&proxy] { proxy.thaw(); });
    proxy.freeze();
    clock.start();
    QString error;
    std::unique_ptr<report::DataSet> rows =
        factory.open(report::LayoutQuery{QStringLiteral("q"), QString::fromLatin1(kManyRows), {}, {}}, {}, &error);
    QVERIFY2(presser.pressed(), "no panel offered to cancel the silent query");
    QVERIFY(!rows);
    QVERIFY2(error.startsWith(QStringLiteral("Consulta cancelada")), qPrintable(error));
    QVERIFY(clock.elapsed() >= 1000 && clock.elapsed() < 10000);
    QVERIFY(!BusyPanel::activo()); // the panel went with the wait
}

// Ending a transaction and reading a blob (a layout, a logo) wait on the server as a fetch does:
// with the server silent, the panel offers "Cancelar" once the set time has passed, and the call
// ends with the cancel's message instead of holding the window.
void tst_CancelQuery::anEndOrABlobWithoutAnswerShowsThePanelToCancelIt_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("commit") << QStringLiteral("commit");
    QTest::newRow("rollback") << QStringLiteral("rollback");
    QTest::newRow("rollback retaining") << QStringLiteral("rollbackRetaining");
    QTest::newRow("a blob") << QStringLiteral("blob");
}

void tst_CancelQuery::anEndOrABlobWithoutAnswerShowsThePanelToCancelIt()
{
    QFETCH(QString, call);
    fb::setSecondsWithoutAnswer(1);
    Proxy proxy;
    const QString file = testdb::copyOfTemplate();
    fb::Attachment attachment;
    fb::ConnectionSettings s = testdb::settingsFor(file, testdb::Road::Server);
    s.database = throughProxy(proxy, file);
    attachment.open(s);
    fb::Transaction t(attachment);
    t.start();
    fb::Statement st(attachment);
    // a blob of more than the client reads ahead: its segments are asked for one by one
    st.prepare(t, QStringLiteral("SELECT CAST(LPAD('', 32000, 'x') AS BLOB SUB_TYPE 0) || LPAD('', 32000, 'y') "
                                 "|| LPAD('', 32000, 'z') || LPAD('', 32000, 'w') FROM RDB$DATABASE"));
    st.execute(t);
    QVERIFY(st.fetch());
    QWidget form;
    form.show();

    Presser presser([&](BusyPanel *shown) { return shown->LabelTabla->text() == BusyPanel::textoSinRespuesta(1); });
    Safety safety([&proxy] { proxy.thaw(); });
    proxy.freeze();
    QElapsedTimer clock;
    clock.start();
    QString message;
    bool cancelled = false;
    try {
        if (call == QLatin1String("commit"))
            t.commit();
        else if (call == QLatin1String("rollback"))
            t.rollback();
        else if (call == QLatin1String("rollbackRetaining"))
            t.rollbackRetaining();
        else
            st.asBytes(0);
    } catch (const fb::Error &e) {
        message = e.message();
        cancelled = fb::isCancelled(e);
    }
    QVERIFY2(presser.pressed(), "no panel offered to cancel the silent call");
    QVERIFY2(cancelled, qPrintable(message));
    QVERIFY(message.startsWith(QStringLiteral("Consulta cancelada")));
    QVERIFY2(clock.elapsed() >= 1000 && clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!BusyPanel::activo());
}

// A server that takes the connection and never answers (the start of the program, with a frozen
// server) ends the attach in the set time, with a message in the user's words.
void tst_CancelQuery::attachingToASilentServerEndsInTheSetTime()
{
    Proxy proxy;
    const QString file = testdb::copyOfTemplate();
    fb::ConnectionSettings s = testdb::settingsFor(file, testdb::Road::Server);
    s.database = throughProxy(proxy, file);
    fb::setConnectTimeoutSeconds(2);
    const auto restore = qScopeGuard([] { fb::setConnectTimeoutSeconds(30); });
    Safety safety([&proxy] { proxy.thaw(); });
    proxy.freeze();
    QElapsedTimer clock;
    clock.start();
    QString message;
    try {
        fb::Attachment attachment;
        attachment.open(s);
    } catch (const fb::Error &e) {
        message = e.message();
    }
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(message.startsWith(QStringLiteral("No se pudo conectar con el servidor de la base de datos 127.0.0.1/")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("2 segundos")), qPrintable(message));
}

// A server that takes the connection and answers its first packet, then stops, is given the same
// time as one silent from the start: the whole attach is bounded, not only its first reply.
void tst_CancelQuery::attachingToAServerThatStopsAfterItsFirstReplyEndsInTheSetTime()
{
    Proxy proxy;
    const QString file = testdb::copyOfTemplate();
    fb::ConnectionSettings s = testdb::settingsFor(file, testdb::Road::Server);
    s.database = throughProxy(proxy, file);
    fb::setConnectTimeoutSeconds(2);
    const auto restore = qScopeGuard([] { fb::setConnectTimeoutSeconds(30); });
    Safety safety([&proxy] { proxy.thaw(); });
    proxy.freezeAfterServerPackets(1);
    QElapsedTimer clock;
    clock.start();
    QString message;
    try {
        fb::Attachment attachment;
        attachment.open(s);
    } catch (const fb::Error &e) {
        message = e.message();
    }
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(message.startsWith(QStringLiteral("No se pudo conectar con el servidor de la base de datos 127.0.0.1/")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("2 segundos")), qPrintable(message));
    // the program goes on: the same server, answering again, is reached
    proxy.thaw();
    fb::setConnectTimeoutSeconds(30);
    fb::Attachment again;
    try {
        again.open(s);
    } catch (const fb::Error &e) {
        QFAIL(qPrintable(e.message()));
    }
    QVERIFY(again.isOpen());
}

// Closing a cursor before its last row waits for the rows the server was sending ahead: with the
// server silent, the panel offers "Cancelar" as a fetch's wait does, instead of holding the window.
void tst_CancelQuery::thePanelOpensOverTheActiveModalWindow()
{
    fb::setSecondsWithoutAnswer(1);
    Proxy proxy;
    const QString file = testdb::copyOfTemplate();
    // as the program logs in, with the reader's rights the upgrade sets
    testdb::Login login(file, testdb::Road::Server);
    readerRightsAsTheUpgrade(file);
    fb::Attachment attachment;
    fb::ConnectionSettings s = login.settings();
    s.database = throughProxy(proxy, file);
    attachment.open(s);
    report::FirebirdQueryFactory factory(attachment);
    // the reader's attachment is made while the server answers
    QString first;
    QVERIFY2(factory.open(report::LayoutQuery{QStringLiteral("m"), QStringLiteral("SELECT CODIGO FROM MONEDAS"), {}, {}}, {}, &first),
             qPrintable(first));
    // the cancel closes the reader's link; the session's, still frozen, must answer to be closed
    const auto thawAtTheEnd = qScopeGuard([&proxy] { proxy.thaw(); });
    QWidget form;
    form.resize(700, 500);
    form.show();
    QDialog dialog(&form);
    dialog.resize(420, 300);
    dialog.setModal(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&form);
    QCOMPARE(QApplication::activeModalWidget(), &dialog);

    QWidget *over = nullptr;
    Presser presser(
        [&](BusyPanel *shown) {
            over = shown->window();
            return shown->LabelTabla->text() == BusyPanel::textoSinRespuesta(1);
        },
        Presser::Click::ThroughTheWindow);
    Safety safety([&proxy] { proxy.thaw(); });
    proxy.freeze();
    QElapsedTimer clock;
    clock.start();
    QString error;
    std::unique_ptr<report::DataSet> rows =
        factory.open(report::LayoutQuery{QStringLiteral("q"), QString::fromLatin1(kManyRows), {}, {}}, {}, &error);
    QVERIFY(presser.pressed());
    QCOMPARE(over, &dialog);
    QVERIFY(!rows);
    QVERIFY2(error.startsWith(QStringLiteral("Consulta cancelada")), qPrintable(error));
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!BusyPanel::activo());
}

// After a cancel that closed the link, nothing is sent on it any more: every call ends at once
// with one message in the user's words that says why (not the client's "Error writing data to
// the connection"), marked as told already, so that the program shows no more of them.
void tst_CancelQuery::aLinkACancelClosedRefusesEveryCallInSpanish_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("a new transaction") << QStringLiteral("start");
    QTest::newRow("a statement") << QStringLiteral("prepare");
    QTest::newRow("a statement without result") << QStringLiteral("immediate");
    QTest::newRow("the open transaction's commit") << QStringLiteral("commit");
    QTest::newRow("the open transaction's rollback") << QStringLiteral("rollback");
}

void tst_CancelQuery::aLinkACancelClosedRefusesEveryCallInSpanish()
{
    QFETCH(QString, call);
    fb::setSecondsWithoutAnswer(1);
    Proxy proxy;
    const QString file = testdb::copyOfTemplate();
    fb::Attachment attachment;
    fb::ConnectionSettings s = testdb::settingsFor(file, testdb::Road::Server);
    s.database = throughProxy(proxy, file);
    attachment.open(s);
    fb::Transaction t(attachment);
    t.start();
    QWidget form;
    form.show();
    {
        Presser presser([&](BusyPanel *shown) { return shown->LabelTabla->text() == BusyPanel::textoSinRespuesta(1); });
        Safety safety([&proxy] { proxy.thaw(); });
        fb::Statement st(attachment);
        st.prepare(t, QString::fromLatin1(kManyRows));
        proxy.freeze();
        try {
            st.execute(t);
            while (st.fetch()) {
            }
        } catch (const fb::Error &e) {
            QVERIFY2(e.hasCode(fb::gds::NetworkError), qPrintable(e.message())); // the link was closed
        }
        QVERIFY(presser.pressed());
    }
    proxy.thaw(); // the server answers again: the link stays closed all the same
    QElapsedTimer clock;
    clock.start();
    QString message;
    bool told = false;
    try {
        if (call == QLatin1String("start")) {
            fb::Transaction other(attachment);
            other.start();
        } else if (call == QLatin1String("prepare")) {
            fb::Statement st(attachment);
            st.prepare(t, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        } else if (call == QLatin1String("immediate")) {
            attachment.executeImmediate(t, QStringLiteral("UPDATE MONEDAS SET NOMBRE = NOMBRE WHERE 1 = 0"));
        } else if (call == QLatin1String("commit")) {
            t.commit();
        } else {
            t.rollback();
        }
    } catch (const fb::Error &e) {
        message = e.message();
        told = fb::isLinkClosedByCancel(e);
    }
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY2(told, qPrintable(message));
    QCOMPARE(message, fb::linkClosedByCancelError().message());
    QVERIFY(message.startsWith(QStringLiteral("No hay conexión con la base de datos")));
    if (call == QLatin1String("commit") || call == QLatin1String("rollback"))
        QVERIFY(!t.isActive()); // the transaction went with the link
}

QTEST_MAIN(tst_CancelQuery)
#include "tst_cancelquery.moc"
