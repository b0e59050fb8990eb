/*
 * Runs the Firebird client classes against a real engine by two roads, the embedded engine and a
 * server, with each test repeated for both. init() makes one database per road the first time it
 * is needed, then gives each test a new attachment, a started transaction and an empty table T;
 * cleanup() releases them in the reverse order. Tests open attachments of their own when they need
 * a second party, another file or a refused login. The database files stay between tests, so
 * whatever is changed outside T, such as the generator's value, carries over.
 */
#include "platform/firebird/attachment.h"
#include "platform/firebird/error.h"
#include "platform/firebird/script.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

#include <map>
#include <memory>

using testdb::Road;

// Lets Road travel through QVariant, which the test data columns need.
Q_DECLARE_METATYPE(Road)

namespace {

// Written in dialect 1: "sum" in double quotes is a string and DATE also holds a time. SET TERM
// changes the terminator because the procedure bodies contain semicolons of their own, which would
// otherwise cut them into pieces.
const char *kSchema = R"(
CREATE TABLE T (
  ID INTEGER NOT NULL PRIMARY KEY,
  NAME VARCHAR(60),
  CODE CHAR(10),
  AMOUNT NUMERIC(15,2),
  FECHA DATE,
  NOTES BLOB SUB_TYPE 1,
  SMALL SMALLINT,
  RATIO DOUBLE PRECISION);
CREATE GENERATOR GEN_T;
SET TERM ^ ;
CREATE PROCEDURE SEL_N (N INTEGER) RETURNS (I INTEGER, SQUARE INTEGER) AS
BEGIN
  I = 1;
  WHILE (I <= N) DO BEGIN
    SQUARE = I * I;
    SUSPEND;
    I = I + 1;
  END
END^
CREATE PROCEDURE ADD_TWO (A INTEGER, B DOUBLE PRECISION) RETURNS (TOTAL DOUBLE PRECISION, LABEL VARCHAR(20)) AS
BEGIN
  TOTAL = A + B;
  LABEL = "sum";
END^
SET TERM ; ^
)";

} // namespace

class tst_FbClient : public QObject
{
    Q_OBJECT

public:
    tst_FbClient() { qRegisterMetaType<Road>(); }

private:
    // Filled by init(), one file per road, and kept for all the tests that run on that road.
    std::map<Road, QString> m_files;
    // Declared before m_tr, so that m_tr, which was built on this attachment, is destroyed first.
    std::unique_ptr<fb::Attachment> m_db;
    std::unique_ptr<fb::Transaction> m_tr;
    Road m_road = Road::Embedded;

    // at() throws if the road has no file yet, so this is for use once init() has put one in
    // m_files.
    fb::ConnectionSettings settings() const { return testdb::settingsFor(m_files.at(m_road), m_road); }

    // Inserts without committing; the caller decides when. `db` must be the attachment that `tr`
    // was made on, so a transaction on a second attachment needs it passed as well. An invalid
    // QVariant as name stores NULL.
    void insertRow(fb::Transaction &tr, int id, const QVariant &name, fb::Attachment *db = nullptr)
    {
        fb::Statement st(db ? *db : *m_db);
        st.prepare(tr, "INSERT INTO T (ID, NAME) VALUES (:ID, :NAME)");
        st.setParameter("ID", id);
        st.setParameter("NAME", name);
        st.execute(tr);
    }

    //! Attaching with a password that is not SYSDBA's: the server refuses it; the embedded
    //! engine opens the file in-process and checks no password.
    void attachWithWrongPassword(const QString &password)
    {
        fb::ConnectionSettings s = settings();
        s.password = password;
        fb::Attachment db;
        if (m_road == Road::Embedded) {
            db.open(s);
            QVERIFY(db.isOpen());
            return;
        }
        try {
            db.open(s);
            // QFAIL records the failure and returns from the function; it does not throw, so the
            // catch below is not entered by it.
            QFAIL("a wrong password must not attach");
        } catch (const fb::Error &e) {
            QVERIFY2(e.hasCode(fb::gds::LoginFailed), qPrintable(e.message()));
            // told in Spanish, naming the database; the client's words are kept for the log
            QVERIFY2(e.message().contains(QStringLiteral("no admitió el usuario o la contraseña")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(s.database), qPrintable(e.message()));
            QVERIFY(e.detail().contains("password", Qt::CaseInsensitive));
            // The message is shown to the user and must not repeat the password that was typed.
            QVERIFY(!e.message().contains(password));
        }
        QVERIFY(!db.isOpen());
    }

    // Returns -1 when there is no row at all, to keep that apart from a count of 0. The cursor is
    // closed each time so that the same prepared statement can be executed again, as
    // reopenSeesAnotherAttachmentsCommit() does three times.
    int countRows(fb::Statement &st, fb::Transaction &tr)
    {
        st.execute(tr);
        if (!st.fetch())
            return -1;
        const int n = st.asInt(0);
        st.closeCursor();
        return n;
    }

private slots:
    // Data given to initTestCase applies to the whole class: all the tests run once per row, and
    // init() reads the row with QFETCH_GLOBAL.
    void initTestCase_data()
    {
        QTest::addColumn<Road>("road");
        QTest::newRow("embedded") << Road::Embedded;
        QTest::newRow("server") << Road::Server;
    }

    void init()
    {
        QFETCH_GLOBAL(Road, road);
        m_road = road;
        // The database is made on the first test of each road. The attachment used for the script
        // closes at the end of this block, before m_db opens the file.
        if (!m_files.count(road)) {
            const QString file = testdb::createEmpty(road);
            fb::Attachment db;
            db.open(testdb::settingsFor(file, road));
            fb::runScript(db, QString::fromLatin1(kSchema));
            // Stored last: if the script throws, the road has no entry and the next init() starts
            // again with a new file instead of using one with half a schema.
            m_files[road] = file;
        }
        m_db = std::make_unique<fb::Attachment>();
        m_db->open(settings());
        m_tr = std::make_unique<fb::Transaction>(*m_db, "IBTransaccion");
        m_tr->start();
        // Removes what the previous test committed to the same file. It is committed at once so
        // that other attachments also see the table empty, and with commitRetaining() so that m_tr
        // stays active for the test.
        m_db->executeImmediate(*m_tr, "DELETE FROM T");
        m_tr->commitRetaining();
    }

    void cleanup()
    {
        // The transaction goes first because it works on the attachment. Resetting an empty
        // pointer does nothing, so a test may have released both already.
        m_tr.reset();
        m_db.reset();
    }

    void dialectOneLiterals()
    {
        // "NOW" falls between the moments taken around the query (a second either side for
        // the clocks' rounding), however long the machine takes.
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        fb::Statement st(*m_db);
        // RDB$DATABASE holds exactly one row, which makes it the usual table for selecting
        // constants.
        st.prepare(*m_tr, "SELECT \"abc\", 1/3, CAST(\"NOW\" AS DATE), 7/2 FROM RDB$DATABASE");
        st.execute(*m_tr);
        QVERIFY(st.fetch());
        const QDateTime despues = QDateTime::currentDateTime().addSecs(1);
        // Double quotes delimit a string, integer division gives a double, DATE is a timestamp.
        QCOMPARE(st.asString(0), QString("abc"));
        // In dialect 1 these divisions give 0.333... and 3.5; with integer division they would
        // give 0 and 3.
        QCOMPARE(st.column(1).type, fb::ColumnType::Double);
        QVERIFY(qAbs(st.asDouble(1) - 1.0 / 3.0) < 1e-12);
        QCOMPARE(st.column(2).type, fb::ColumnType::Timestamp);
        QVERIFY(st.asDateTime(2) >= antes && st.asDateTime(2) <= despues);
        QCOMPARE(st.asDouble(3), 3.5);
    }

    void valuesRoundTrip_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("a DATE keeps its time") << "FECHA" << QVariant(QDateTime(QDate(2026, 3, 5), QTime(13, 45, 12)));
        QTest::newRow("a DATE at midnight") << "FECHA" << QVariant(QDateTime(QDate(1999, 12, 31), QTime(0, 0)));
        // The values that follow go through columns stored as doubles, AMOUNT because dialect 1
        // keeps NUMERIC(15,2) that way.
        QTest::newRow("NUMERIC(15,2) money") << "AMOUNT" << QVariant(1234567.89);
        QTest::newRow("NUMERIC(15,2) negative cent") << "AMOUNT" << QVariant(-0.01);
        QTest::newRow("NUMERIC(15,2) zero") << "AMOUNT" << QVariant(0.0);
        QTest::newRow("double precision") << "RATIO" << QVariant(166.386);
        QTest::newRow("smallint") << "SMALL" << QVariant(-1286);
        QTest::newRow("varchar with accents") << "NAME" << QVariant(QString("Año Ñandú"));
        QTest::newRow("varchar with the euro byte") << "NAME" << QVariant(QString("€ Caja"));
        QTest::newRow("text blob with accents and euro") << "NOTES" << QVariant(QString("Ñandú\r\n€ 10,50\r\nAño"));
        // CHAR(10) fills the three characters up with seven blanks, which must be gone when the
        // value is read.
        QTest::newRow("char is padded and read back trimmed") << "CODE" << QVariant(QString("Ñ01"));
    }
    void valuesRoundTrip()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        fb::Statement ins(*m_db);
        // A column name cannot be a parameter, so it is put into the text; the value goes through
        // :V, since its conversion is what is being tested.
        ins.prepare(*m_tr, QString("INSERT INTO T (ID, %1) VALUES (1, :V)").arg(column));
        ins.setParameter("V", value);
        ins.execute(*m_tr);
        m_tr->commitRetaining();

        fb::Statement sel(*m_db);
        sel.prepare(*m_tr, QString("SELECT %1 FROM T WHERE ID = 1").arg(column));
        sel.execute(*m_tr);
        QVERIFY(sel.fetch());
        const QVariant back = sel.value(0);
        // Numbers are converted first, so the test does not depend on which numeric type value()
        // hands back. For doubles QCOMPARE allows a tiny relative difference; the remaining types
        // are compared as they are.
        if (value.typeId() == QMetaType::Double)
            QCOMPARE(back.toDouble(), value.toDouble());
        else if (value.typeId() == QMetaType::Int)
            QCOMPARE(back.toInt(), value.toInt());
        else
            QCOMPARE(back, value);
    }

    // Windows-1252 holds the euro sign in the single byte 0x80. Stored as UTF-8 it would begin
    // with 0xE2 and take three bytes, so the code and the length together prove the conversion.
    void euroIsStoredAsByte0x80()
    {
        insertRow(*m_tr, 1, QString("€"));
        fb::Statement st(*m_db);
        st.prepare(*m_tr, "SELECT ASCII_VAL(NAME), CHAR_LENGTH(NAME) FROM T WHERE ID = 1");
        st.execute(*m_tr);
        QVERIFY(st.fetch());
        QCOMPARE(st.asInt(0), 0x80);
        QCOMPARE(st.asInt(1), 1);
    }

    void nullsAndColumnMetadata()
    {
        insertRow(*m_tr, 1, QVariant());
        fb::Statement st(*m_db);
        // The column descriptions are checked before execute(): preparing is enough to know them.
        st.prepare(*m_tr, "SELECT T.ID, T.NAME AS NOMBRE, T.AMOUNT, T.NOTES, T.CODE FROM T");
        QCOMPARE(st.type(), fb::StatementType::Select);
        QCOMPARE(st.columnCount(), 5);
        QCOMPARE(st.column(0).type, fb::ColumnType::Integer);
        QVERIFY(!st.column(0).nullable);
        // For "T.NAME AS NOMBRE" `name` keeps the table's column and `alias` the name given in the
        // query.
        QCOMPARE(st.column(1).name, QString("NAME"));
        QCOMPARE(st.column(1).alias, QString("NOMBRE"));
        QCOMPARE(st.column(1).relation, QString("T"));
        QCOMPARE(st.column(1).length, 60);
        QVERIFY(st.column(2).isNumeric());
        QCOMPARE(st.column(2).type, fb::ColumnType::Double); // dialect 1 keeps NUMERIC(15,2) as double
        QVERIFY(st.column(3).isTextBlob());
        QCOMPARE(st.column(4).type, fb::ColumnType::Char);
        // The lookup finds the alias NOMBRE in spite of the lower case, and gives -1 for a name
        // that is not there instead of throwing.
        QCOMPARE(st.columnIndex("nombre"), 1);
        QCOMPARE(st.columnIndex("missing"), -1);
        st.execute(*m_tr);
        QVERIFY(st.fetch());
        QVERIFY(!st.isNull(0));
        QVERIFY(st.isNull(1));
        // A null gives an invalid QVariant but an empty string, so after asString() alone it
        // cannot be told from empty text; isNull() can.
        QVERIFY(!st.value(1).isValid());
        QCOMPARE(st.asString(1), QString());
        // Fetching past the last row returns false and closes the cursor by itself.
        QVERIFY(!st.fetch());
        QVERIFY(!st.isCursorOpen());
    }

    void largeTextBlob()
    {
        QString text;
        const QString line = QStringLiteral("object Banda: TMRBand Año=Ñandú € %1\r\n");
        // Grows to at least 200 KB, over three times the 65,535 bytes that fit in one blob
        // segment, so the text has to be written and read in several pieces. The number in each
        // line makes a lost or swapped piece visible.
        for (int i = 0; text.size() < 200 * 1024; ++i)
            text += line.arg(i);
        fb::Statement ins(*m_db);
        ins.prepare(*m_tr, "INSERT INTO T (ID, NOTES) VALUES (?, ?)");
        // Parameters written as "?" are set by position, counted from 0.
        ins.setParameter(0, 7);
        ins.setParameter(1, text);
        ins.execute(*m_tr);
        m_tr->commitRetaining();
        fb::Statement sel(*m_db);
        sel.prepare(*m_tr, "SELECT NOTES, OCTET_LENGTH(NOTES) FROM T WHERE ID = 7");
        sel.execute(*m_tr);
        QVERIFY(sel.fetch());
        // The comparison holds because each character used, the euro included, is one UTF-16 unit
        // in the QString and one byte in Windows-1252.
        QCOMPARE(sel.asInt(1), text.size()); // one byte per character in the database
        QCOMPARE(sel.asString(0), text);
    }

    void generator()
    {
        // The generator keeps its value from earlier tests and runs, so the checks are relative to
        // the first value read.
        const auto first = m_db->generatorValue(*m_tr, "GEN_T");
        const auto second = m_db->generatorValue(*m_tr, "GEN_T");
        QCOMPARE(second, first + 1);
        // A step of 0 reads the current value without moving it.
        QCOMPARE(m_db->generatorValue(*m_tr, "GEN_T", 0), second);
        // The name has to be refused when it is more than an identifier, and with an fb::Error
        // like other failures.
        QVERIFY_THROWS_EXCEPTION(fb::Error, m_db->generatorValue(*m_tr, "GEN_T; DROP TABLE T"));
    }

    void selectableProcedure()
    {
        fb::Statement st(*m_db);
        st.prepare(*m_tr, "SELECT I, SQUARE FROM SEL_N(:N)");
        // SEL_N gives one row per SUSPEND, so 4 yields the squares of 1 to 4, read with fetch()
        // like a table.
        st.setParameter("N", 4);
        st.execute(*m_tr);
        QList<int> squares;
        while (st.fetch())
            squares << st.asInt(1);
        QCOMPARE(squares, (QList<int>{1, 4, 9, 16}));
    }

    void executableProcedure()
    {
        fb::Statement st(*m_db);
        st.prepare(*m_tr, "EXECUTE PROCEDURE ADD_TWO(:A, :B)");
        QCOMPARE(st.type(), fb::StatementType::ExecProcedure);
        QCOMPARE(st.parameterNames(), (QStringList{"A", "B"}));
        st.setParameter("A", 2);
        st.setParameter("B", 0.5);
        st.execute(*m_tr);
        // EXECUTE PROCEDURE returns its single row with execute() itself, so there is no fetch();
        // hasRow() tells that the values are there.
        QVERIFY(st.hasRow());
        QCOMPARE(st.asDouble(st.columnIndex("TOTAL")), 2.5);
        QCOMPARE(st.asString(st.columnIndex("label")), QString("sum"));
    }

    void errorsCarryTheirCodes()
    {
        fb::Statement st(*m_db);
        try {
            st.prepare(*m_tr, "SELECT NOPE FROM T");
            QFAIL("an unknown column must not prepare");
        } catch (const fb::Error &e) {
            QVERIFY(e.code() != 0);
            // A negative SQL code marks an error; 0 and positive values are success or warnings.
            QVERIFY(e.sqlCode() < 0);
            QVERIFY2(e.message().contains("NOPE"), qPrintable(e.message()));
        }
        // A prepare that fails must not leave the statement looking ready to execute.
        QVERIFY(!st.isPrepared());
        insertRow(*m_tr, 1, "x");
        try {
            // The first row is not committed yet, but both inserts run in the same transaction, so
            // the key is already taken.
            insertRow(*m_tr, 1, "again");
            QFAIL("a duplicate key must fail");
        } catch (const fb::Error &e) {
            QVERIFY(e.hasCode(fb::gds::UniqueKeyViolation));
        }
    }

    void commitRetainingKeepsCursorOpen()
    {
        for (int id = 1; id <= 3; ++id)
            insertRow(*m_tr, id, QString("row %1").arg(id));
        m_tr->commitRetaining();
        fb::Statement st(*m_db);
        st.prepare(*m_tr, "SELECT ID FROM T ORDER BY ID");
        st.execute(*m_tr);
        QVERIFY(st.fetch());
        QCOMPARE(st.asInt(0), 1);
        insertRow(*m_tr, 4, "four");
        // Commits in the middle of reading. A full commit would close the cursor; the retaining
        // one keeps the transaction's context, so the reading goes on with row 2. Whether the new
        // row 4 appears is left open.
        m_tr->commitRetaining();
        QVERIFY(st.isCursorOpen());
        QVERIFY(st.fetch());
        QCOMPARE(st.asInt(0), 2);
        QVERIFY(st.fetch());
        QCOMPARE(st.asInt(0), 3);
    }

    void reopenSeesAnotherAttachmentsCommit()
    {
        // Prepared once and executed three times within the same m_tr, which is never restarted:
        // the counts 0, 0 and 1 follow the other side's commit alone.
        fb::Statement count(*m_db);
        count.prepare(*m_tr, "SELECT COUNT(*) FROM T");
        QCOMPARE(countRows(count, *m_tr), 0);

        fb::Attachment other;
        other.open(settings());
        fb::Transaction otherTr(other, "other");
        otherTr.start();
        // The second attachment has to be passed along with its transaction; without it the
        // statement would be made on m_db.
        insertRow(otherTr, 10, "from the other side", &other);
        QCOMPARE(countRows(count, *m_tr), 0); // not committed yet
        otherTr.commit();
        QCOMPARE(countRows(count, *m_tr), 1); // read committed: the reopen sees it
    }

    void fullCommitTellsListenersAndClosesTransaction()
    {
        int ended = 0;
        const int id = m_tr->addEndListener([&] { ++ended; });
        // A retaining commit keeps the transaction active, so it must not count as its end.
        m_tr->commitRetaining();
        QCOMPARE(ended, 0);
        m_tr->commit();
        QCOMPARE(ended, 1);
        QVERIFY(!m_tr->isActive());
        // Once removed, the listener hears nothing of the rollback below, so the count stays at 1.
        m_tr->removeEndListener(id);
        m_tr->start();
        m_tr->rollback();
        QCOMPARE(ended, 1);
    }

    void lockConflictFailsAtOnce_data()
    {
        QTest::addColumn<QString>("otherStatement");
        QTest::addColumn<QStringList>("otherParams");
        // Carried as qlonglong for the data table and turned back into long for hasCode().
        QTest::addColumn<qlonglong>("expectedCode");
        // Firebird 3 reports a held row as a deadlock with an update (or read) conflict where older
        // servers said "lock conflict on no wait transaction"; isLockConflict() covers both.
        QTest::newRow("update of a held row") << "UPDATE T SET NAME = 'theirs' WHERE ID = 1"
                                              << QStringList{"read_committed", "rec_version", "nowait"}
                                              << qlonglong(fb::gds::UpdateConflict);
        QTest::newRow("delete of a held row") << "DELETE FROM T WHERE ID = 1"
                                              << QStringList{"read_committed", "rec_version", "nowait"}
                                              << qlonglong(fb::gds::UpdateConflict);
        // With no_rec_version a reader may not fall back on the last committed version of a row,
        // so a pending update stops even a plain SELECT.
        QTest::newRow("read without record versions") << "SELECT NAME FROM T WHERE ID = 1"
                                                      << QStringList{"read_committed", "no_rec_version", "nowait"}
                                                      << qlonglong(fb::gds::ReadConflict);
    }
    void lockConflictFailsAtOnce()
    {
        QFETCH(QString, otherStatement);
        QFETCH(QStringList, otherParams);
        QFETCH(qlonglong, expectedCode);
        insertRow(*m_tr, 1, "original");
        // The row is committed before it is changed, so that the other transaction can see it. The
        // update that follows stays uncommitted, and this is what holds the row.
        m_tr->commitRetaining();
        fb::Statement upd(*m_db);
        upd.prepare(*m_tr, "UPDATE T SET NAME = :N WHERE ID = 1");
        upd.setParameter("N", "mine");
        upd.execute(*m_tr);
        QCOMPARE(upd.rowsAffected(), 1);

        fb::Attachment other;
        other.open(settings());
        fb::Transaction otherTr(other, "other", fb::TransactionOptions::fromParams(otherParams));
        otherTr.start();
        fb::Statement st(other);
        st.prepare(otherTr, otherStatement);
        // nowait: the holder is this very thread, so a transaction that waited for it would
        // never come back; getting the error at all proves it did not wait.
        try {
            st.execute(otherTr);
            // An update or delete meets the conflict in execute(), but a SELECT may not touch the
            // row until it is fetched, so both calls are inside the try.
            st.fetch();
            QFAIL("the second transaction must not get the held row");
        } catch (const fb::Error &e) {
            QVERIFY2(e.hasCode(long(expectedCode)), qPrintable(e.message()));
            // One error carries several codes: the general deadlock and, next to it, the
            // particular conflict.
            QVERIFY(e.hasCode(fb::gds::Deadlock));
            QVERIFY(e.isLockConflict());
        }
    }

    void wrongPassword() { attachWithWrongPassword(QStringLiteral("certainly-not-the-password")); }

    void rowsAffectedCountsTheStatementsOwnKind()
    {
        for (int id = 1; id <= 5; ++id)
            insertRow(*m_tr, id, QStringLiteral("fila %1").arg(id));
        fb::Statement upd(*m_db);
        upd.prepare(*m_tr, "UPDATE T SET NAME = 'x' WHERE ID <= 3");
        upd.execute(*m_tr);
        // From rows 1 to 5 the update changes 1, 2 and 3; the delete then takes 4 and 5; the
        // insert copies the three that are left as 11, 12 and 13.
        QCOMPARE(upd.rowsAffected(), 3);
        fb::Statement del(*m_db);
        del.prepare(*m_tr, "DELETE FROM T WHERE ID >= 4");
        del.execute(*m_tr);
        QCOMPARE(del.rowsAffected(), 2);
        fb::Statement ins(*m_db);
        ins.prepare(*m_tr, "INSERT INTO T (ID) SELECT ID + 10 FROM T");
        ins.execute(*m_tr);
        QCOMPARE(ins.rowsAffected(), 3);
    }

    void anOverlongLoginIsRefusedNotCut_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("what");
        QTest::newRow("a password of 256 bytes") << QStringLiteral("SYSDBA") << QString(256, QLatin1Char('k'))
                                                 << QStringLiteral("La contraseña tiene 256 bytes");
        // 56 "ñ" and 200 "a" are 256 characters of one byte each in Windows-1252, one over the
        // limit. In UTF-8 they would be 312 bytes, so the number in the message also shows which
        // encoding is counted.
        QTest::newRow("a password of 200 letters that are 256 bytes of Windows-1252")
            << QStringLiteral("SYSDBA") << QString(56, QChar(0x00F1)) + QString(200, QLatin1Char('a'))
            << QStringLiteral("La contraseña tiene 256 bytes");
        QTest::newRow("a user name of 300 bytes") << QString(300, QLatin1Char('U')) << QStringLiteral("masterkey")
                                                  << QStringLiteral("El nombre de usuario tiene 300 bytes");
    }
    void anOverlongLoginIsRefusedNotCut()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, what);
        fb::ConnectionSettings s = settings();
        s.user = user;
        s.password = password;
        fb::Attachment db;
        try {
            db.open(s);
            QFAIL("an over-long login must not attach");
        } catch (const fb::Error &e) {
            QVERIFY2(e.message().startsWith(what), qPrintable(e.message()));
            // The message gives the limit as well as the length found, so the user knows how much
            // to cut.
            QVERIFY(e.message().contains(QStringLiteral("255")));
            QCOMPARE(e.code(), 0L); // refused here, before the client library is asked
            QVERIFY(!e.message().contains(password));
        }
        QVERIFY(!db.isOpen());
    }

    // The longest password the connection carries reaches the server whole, which refuses it.
    void aPasswordOfTheLongestLengthIsSentWhole() { attachWithWrongPassword(QString(255, QLatin1Char('k'))); }

    // Folders and files named with the letters of the users' language open on both roads.
    void aPathWithAccentedLettersOpens()
    {
        // Both are released first so that this test does not hold the database open while its file
        // is copied. cleanup() accepts the empty pointers.
        m_tr.reset();
        m_db.reset();
        const QString base = testdb::scratchFolder();
        const QString folder = base + QStringLiteral("/año/Peñíscola");
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/demo €.fdb");
        QVERIFY(QFile::copy(m_files.at(m_road), file));
        // Only root can give files to another account. The lookup returns null where there is no
        // such account, and then the files keep their owner.
        if (::geteuid() == 0) {
            // the server's account must reach what root made
            if (const passwd *server = ::getpwnam("firebird")) {
                for (const QString &p : {base + QStringLiteral("/año"), folder, file})
                    QVERIFY(::chown(QFile::encodeName(p).constData(), server->pw_uid, server->pw_gid) == 0);
            }
        }
        fb::Attachment db;
        db.open(testdb::settingsFor(file, m_road));
        fb::Transaction tr(db);
        tr.start();
        fb::Statement st(db);
        st.prepare(tr, "SELECT COUNT(*) FROM T");
        st.execute(tr);
        // Getting a row is enough here: it shows that the file was opened and that it holds the
        // copied schema.
        QVERIFY(st.fetch());
        st.closeCursor();
        tr.commit();
    }

    // A file that cannot be opened is told in Spanish with its name, on both roads, whatever
    // the client said (kept apart for the log).
    void aFileThatCannotBeOpenedIsToldInSpanish_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("said");
        QTest::newRow("no file") << "no-existe.fdb" << "No se encuentra la base de datos";
        QTest::newRow("no folder") << "no-existe/demo.fdb" << "No se encuentra la base de datos";
        QTest::newRow("not a database") << "texto.fdb" << "no es una base de datos que este programa pueda abrir";
    }
    void aFileThatCannotBeOpenedIsToldInSpanish()
    {
        QFETCH(QString, name);
        QFETCH(QString, said);
        const QString folder = testdb::scratchFolder();
        QFile texto(folder + QStringLiteral("/texto.fdb"));
        QVERIFY(texto.open(QIODevice::WriteOnly));
        // A file of plain "x" bytes exists and can be read, but does not begin with a database
        // header.
        texto.write(QByteArray(16384, 'x'));
        texto.close();
        // Open to all users, because the server may run under another account; the refusal must
        // come from the content and not from missing permissions.
        texto.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther
                             | QFile::ReadGroup | QFile::WriteGroup);
        const fb::ConnectionSettings s = testdb::settingsFor(folder + QLatin1Char('/') + name, m_road);
        fb::Attachment db;
        try {
            db.open(s);
            QFAIL("the file must not open");
        } catch (const fb::Error &e) {
            QVERIFY2(e.message().contains(said), qPrintable(e.message()));
            // The name appears in quotes, exactly as it was given in the settings.
            QVERIFY2(e.message().contains(QLatin1Char('"') + s.database + QLatin1Char('"')), qPrintable(e.message()));
            QVERIFY2(!e.detail().isEmpty(), qPrintable(e.message()));
            // Here the client library was asked and answered with its codes, unlike the over-long
            // login, which is refused before that and has the code 0.
            QVERIFY(!e.codes().empty());
        }
        QVERIFY(!db.isOpen());
    }

    void statementOutlivesClosedAttachment()
    {
        auto st = std::make_unique<fb::Statement>(*m_db);
        st->prepare(*m_tr, "SELECT ID FROM T");
        st->execute(*m_tr);
        // Closes the attachment while the statement still has an open cursor and m_tr is active.
        // From here on the statement must answer with an exception, and cleanup() also has to
        // release m_tr on a closed attachment.
        m_db->close();
        QVERIFY_THROWS_EXCEPTION(fb::Error, st->execute(*m_tr));
        st.reset(); // must not touch the gone handle
    }
};

QTEST_GUILESS_MAIN(tst_FbClient)
#include "tst_fbclient.moc"
