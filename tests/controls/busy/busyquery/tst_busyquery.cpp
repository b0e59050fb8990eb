// The busy bar keeps moving while a slow query fetches its rows on the GUI thread.

#include "controls/busy/busypanel.h"
#include "controls/busy/tdistractbar.h"
#include "controls/common/eventpump.h"
#include "core/components/tqnibquery.h"
#include "platform/firebird/script.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibtransaction.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QDeadlineTimer>
#include <QImage>
#include <QTest>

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
};

QTEST_MAIN(tst_BusyQuery)
#include "tst_busyquery.moc"
