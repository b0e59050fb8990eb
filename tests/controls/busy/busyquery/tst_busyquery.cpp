// The busy bar keeps moving while a slow query fetches its rows on the GUI thread.

#include "controls/busy/busypanel.h"
#include "controls/busy/tdistractbar.h"
#include "controls/common/eventpump.h"
#include "core/components/tqnibquery.h"
#include "platform/firebird/callwait.h"
#include "platform/firebird/script.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibtransaction.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QDeadlineTimer>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <thread>

class tst_BusyQuery : public QObject
{
    Q_OBJECT

private slots:
    void busyBarMovesDuringASlowQuery()
    {
        const QString file = testdb::copyOfTemplate();
        {
            fb::Attachment setup;
            setup.open(testdb::settingsFor(file, testdb::Road::Embedded));
            // Each row costs the server a busy loop: about two seconds for the whole query.
            fb::runScript(setup, QStringLiteral(R"(
SET TERM ^ ;
CREATE PROCEDURE LENTO (N INTEGER) RETURNS (I INTEGER) AS
  DECLARE J INTEGER;
BEGIN
  I = 0;
  WHILE (I < N) DO BEGIN
    J = 0;
    WHILE (J < 20000) DO J = J + 1;
    I = I + 1;
    SUSPEND;
  END
END^
SET TERM ; ^
)"));
        }
        data::IBDatabase db;
        db.databaseName = file;
        db.params = {"USER_NAME=SYSDBA", "PASSWORD=x", "lc_ctype=ISO8859_1"};
        data::IBTransaction tr;
        tr.params = {"read_committed", "rec_version", "nowait"};
        tr.setDefaultDatabase(&db);
        db.setDefaultTransaction(&tr);
        db.open();

        QWidget form;
        form.resize(600, 300);
        form.show();
        BusyPanel panel(&form);

        QList<QImage> frames;
        int steps = 0;
        panel.BarraDeProgreso->OnAnimate = [&steps](TDistractBar *) { ++steps; };
        EventPump pump;
        data::IBCustomDataSet::setFetchHook([&] {
            pump.poll();
            // The first two rows each last two steps of the bar (given by its own timer, reached
            // only through the fetch loop's turns), so the query is slow enough on any machine;
            // a picture of the bar after each. A bar that never moves ends the wait unmoved.
            if (frames.size() < 2) {
                const int until = steps + 2;
                QDeadlineTimer safety(10000);
                while (steps < until && !safety.hasExpired())
                    pump.poll();
                frames << panel.BarraDeProgreso->grab().toImage();
            }
        });

        TqnIBQuery q;
        q.setDatabase(&db);
        q.setSql("select I from LENTO(:N)");
        q.setParam("N", 1500);
        {
            BusyPanel::Scope busy(&panel);
            q.open();
            q.last(); // fetch everything, as the report forms do before copying the rows
        }
        data::IBCustomDataSet::setFetchHook({});
        QCOMPARE(q.recordCount(), 1500);
        QCOMPARE(frames.size(), 2);
        QVERIFY2(steps >= 4, qPrintable(QString::number(steps)));
        const QString out = QStringLiteral(MIRANDEL_BINARY_DIR) + QStringLiteral("/testdata");
        QDir().mkpath(out);
        frames[0].save(out + QStringLiteral("/busybar-during-query-1.png"));
        frames[1].save(out + QStringLiteral("/busybar-during-query-2.png"));
        QVERIFY2(frames[0] != frames[1], "the busy bar did not move while the query ran");
    }

    // The program closes on a signal with QCoreApplication::quit(), which ends every event loop
    // of the thread, the wait's own too, while the call it waits for may still run. The call is
    // then waited for without events; when it ends, nothing may reach what the wait left behind
    // (its loop lived on the stack: the worker used to post a quit to it and crashed the program).
    // The call runs inside the application's loop as the program's do; a few rounds, because
    // what the worker touches then is whatever the stack holds by that time.
    void aQuitDuringAWaitedCallEndsTheWaitCleanly()
    {
        const QString file = testdb::copyOfTemplate();
        fb::Attachment db;
        db.open(testdb::settingsFor(file, testdb::Road::Embedded));
        BusyPanel::instalarEspera();
        for (int round = 0; round < 5; ++round) {
            bool ran = false;
            bool waited = false;
            auto outcome = fb::internal::CallOutcome::Cancelled;
            QTimer::singleShot(0, [&] {
                QTimer::singleShot(20, [&] {
                    waited = true;
                    QCoreApplication::quit();
                });
                outcome = fb::internal::blocking(db, [&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    ran = true;
                });
                // What follows the call on this thread's stack, as a program's next steps would.
                volatile char relleno[4096];
                for (char &c : const_cast<char(&)[4096]>(relleno))
                    c = char(0xA5);
                QCoreApplication::quit();
            });
            QCoreApplication::exec();
            QVERIFY(waited);
            QVERIFY(ran);
            QCOMPARE(outcome, fb::internal::CallOutcome::Ran);
            // The worker is free again: the next waited call runs and ends.
            bool again = false;
            QCOMPARE(fb::internal::blocking(db, [&] { again = true; }), fb::internal::CallOutcome::Ran);
            QVERIFY(again);
        }
        fb::setCallWaiter({});
    }
};

QTEST_MAIN(tst_BusyQuery)
#include "tst_busyquery.moc"
