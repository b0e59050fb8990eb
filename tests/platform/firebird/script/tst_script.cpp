/*
 * Checks how fb::splitScript cuts an isql script into its SQL statements, in order and without
 * their terminators. Commands meant for isql itself, such as SET TERM or COMMIT WORK, are left out
 * of the result, though SET TERM still changes where the following cuts fall.
 */
#include "platform/firebird/script.h"

#include <QTest>

class tst_Script : public QObject
{
    Q_OBJECT

private slots:
    void split_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("statements");

        QTest::newRow("isql commands are dropped")
            << "SET SQL DIALECT 1;\nSET NAMES ISO8859_1;\nCREATE TABLE A (X INTEGER);\nCOMMIT WORK;\n"
            << QStringList{"CREATE TABLE A (X INTEGER)"};
        // While ^ is the terminator, the ; after EXIT belongs to the body. The second SET TERM is
        // itself ended by ^ and brings ; back for the SELECT.
        QTest::newRow("set term changes the terminator for procedure bodies")
            << "SET TERM ^ ;\nCREATE PROCEDURE P AS\nBEGIN\n  EXIT;\nEND^\nSET TERM ; ^\nSELECT 1 FROM RDB$DATABASE;"
            << QStringList{"CREATE PROCEDURE P AS\nBEGIN\n  EXIT;\nEND", "SELECT 1 FROM RDB$DATABASE"};
        QTest::newRow("terminators inside strings do not split")
            << "INSERT INTO T VALUES ('a;b', \"c;d\");" << QStringList{"INSERT INTO T VALUES ('a;b', \"c;d\")"};
        // The ; inside either kind of comment must not end a statement.
        QTest::newRow("line comments between statements go away")
            << "-- first\nCREATE TABLE A (X INTEGER); -- trailing ; here\n/* block; */\nCREATE TABLE B (Y INTEGER);"
            << QStringList{"CREATE TABLE A (X INTEGER)", "CREATE TABLE B (Y INTEGER)"};
        QTest::newRow("a last statement without terminator still counts")
            << "CREATE TABLE A (X INTEGER)" << QStringList{"CREATE TABLE A (X INTEGER)"};
    }
    void split()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, statements);
        QCOMPARE(fb::splitScript(script), statements);
    }
};

QTEST_GUILESS_MAIN(tst_Script)
#include "tst_script.moc"
