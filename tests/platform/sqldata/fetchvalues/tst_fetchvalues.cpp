/*
 * Checks that values stored in a Firebird table come back unchanged through a query's fields. One
 * database, filled by a script, and one open query serve the table-driven test and the comparison
 * with a bare statement; both move that query's cursor, so each places it before reading. The
 * declared-fields test runs queries of its own on the same database, and the dialect 3 test
 * creates a separate one.
 */
#include "platform/firebird/script.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibquery.h"
#include "platform/sqldata/ibtransaction.h"
#include "tests/support/testdatabase.h"

#include <QTest>

#include <memory>

namespace {

// One column of each type a report reads, and rows with the values whose storing can go wrong:
// texts of the code page's own signs, blanks at either end, empty but not null, long; scaled
// numbers at their limits, negative and below one; dates at the ends of the range. Row 3 is all
// null.
const char *const kValores = R"(
CREATE TABLE VALORES (N INTEGER NOT NULL, CORTO CHAR(10), LARGO VARCHAR(2000), NOTA BLOB SUB_TYPE 1,
  PEQUENO NUMERIC(4,2), IMPORTE NUMERIC(9,3), GRANDE NUMERIC(15,2), DOBLE DOUBLE PRECISION,
  ENTERO INTEGER, CORTITO SMALLINT, FECHA DATE, BINARIO BLOB SUB_TYPE 0);
INSERT INTO VALORES VALUES (1, 'Ñandú', 'ª € “12”  ', 'línea €', -327.68, 2147483.647, -12345678901.25,
  1e300, -2147483648, -32768, '2024-02-29 23:59:59.999', x'00FF8041');
INSERT INTO VALORES VALUES (2, '   ', '', '', 0, -0.001, 0.1, -2.5, 2147483647, 32767, '1899-12-30', NULL);
INSERT INTO VALORES (N) VALUES (3);
INSERT INTO VALORES VALUES (4, '  x', '%1', NULL, 327.67, -2147483.648, 0.01, 0, 0, 0, '0001-01-01 00:00:00.001', x'20');
)";

// Gives 1500 characters, within the column's 2000. The euro sign comes last, so a text cut short
// or a wrongly converted end shows in the comparison.
QString largo()
{
    return QString(1499, QLatin1Char('a')) + QStringLiteral("€");
}

// The time is given in milliseconds since midnight: 86399999 is 23:59:59.999, the last one of a
// day, and 1 is 00:00:00.001.
QDateTime fecha(int y, int m, int d, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime::fromMSecsSinceStartOfDay(ms));
}

} // namespace

// The query is opened once and shared, so a test that needs another statement must use its own
// query and leave this one open.
class tst_FetchValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_db = testdb::openDatabase(testdb::createEmpty(testdb::Road::Embedded));
        // The long text takes the place of %1 in row 4. Another percent sign followed by a digit
        // in the script would be taken as a placeholder too.
        fb::runScript(m_db->attachment(), QString::fromUtf8(kValores).arg(largo()));
        m_query = std::make_unique<data::IBQuery>();
        m_query->setDatabase(m_db.get());
        m_query->setSql(QStringLiteral("select * from VALORES order by N"));
        m_query->open();
    }
    void cleanupTestCase()
    {
        // The query was given a bare pointer to the database, so it goes first.
        m_query.reset();
        m_db.reset();
    }

    void eachValueReadsAsTheServerGaveIt_data();
    void eachValueReadsAsTheServerGaveIt();
    void theBareStatementReadsTheSameTexts();
    void declaredFieldsAndAnotherStatementReadTheirOwnColumns();
    void datesAndTimesOfADialectThreeDatabase();

private:
    std::unique_ptr<data::IBDatabase> m_db;
    std::unique_ptr<data::IBQuery> m_query;
};

// The type of each expected value matters as much as the value: it decides which accessor the test
// reads the field with.
void tst_FetchValues::eachValueReadsAsTheServerGaveIt_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected"); // invalid: null

    struct Caso
    {
        int n;
        const char *field;
        QVariant expected;
    };
    // Integers are wrapped in qlonglong to get the type the test's switch knows. The binary value
    // needs its length of 4 because it begins with a zero byte, and its literal is split before
    // the A, which would otherwise be read as one more hex digit.
    const QList<Caso> casos = {
        // a CHAR loses its trailing blanks only; a VARCHAR keeps them
        {1, "CORTO", QStringLiteral("Ñandú")},
        {2, "CORTO", QString()},
        {4, "CORTO", QStringLiteral("  x")},
        {1, "LARGO", QStringLiteral("ª € “12”  ")},
        {2, "LARGO", QString()},
        {4, "LARGO", largo()},
        {1, "NOTA", QStringLiteral("línea €")},
        {2, "NOTA", QString()},
        {4, "NOTA", QVariant()},
        // scaled integers arrive divided by their power of ten
        {1, "PEQUENO", -32768 / 100.0},
        {4, "PEQUENO", 32767 / 100.0},
        {2, "PEQUENO", 0.0},
        {1, "IMPORTE", 2147483647 / 1000.0},
        {2, "IMPORTE", -1 / 1000.0},
        {4, "IMPORTE", -2147483648.0 / 1000.0},
        {1, "GRANDE", -12345678901.25},
        {2, "GRANDE", 0.1},
        {4, "GRANDE", 0.01},
        {1, "DOBLE", 1e300},
        {2, "DOBLE", -2.5},
        {1, "ENTERO", qlonglong(-2147483648LL)},
        {2, "ENTERO", qlonglong(2147483647)},
        {4, "ENTERO", qlonglong(0)},
        {1, "CORTITO", qlonglong(-32768)},
        {2, "CORTITO", qlonglong(32767)},
        {1, "FECHA", fecha(2024, 2, 29, 86399999)},
        {2, "FECHA", fecha(1899, 12, 30)},
        {4, "FECHA", fecha(1, 1, 1, 1)},
        // bytes stay bytes, blanks and the code page's high bytes included
        {1, "BINARIO", QByteArray("\0\xFF\x80" "A", 4)},
        {4, "BINARIO", QByteArray(" ")},
        {2, "BINARIO", QVariant()},
    };
    for (const Caso &c : casos)
        QTest::addRow("%d %s", c.n, c.field) << c.n << QString::fromLatin1(c.field) << c.expected;
    // Row 3 was inserted with N alone, so each of the other eleven columns must read as null,
    // whatever its type.
    for (const char *f : {"CORTO", "LARGO", "NOTA", "PEQUENO", "IMPORTE", "GRANDE", "DOBLE", "ENTERO", "CORTITO", "FECHA", "BINARIO"})
        QTest::addRow("3 %s null", f) << 3 << QString::fromLatin1(f) << QVariant();
}

void tst_FetchValues::eachValueReadsAsTheServerGaveIt()
{
    QFETCH(int, n);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    data::IBQuery &q = *m_query;
    QCOMPARE(q.recordCount(), 4);
    // Each case finds its own row by N, so cases can run alone or in another order.
    QVERIFY(q.locate(QStringLiteral("N"), n));
    const data::Field *f = q.fieldByName(field);
    // A QVariant holding an empty QString is still valid, so the empty texts of row 2 must come
    // back as not null. Only a bare QVariant() stands for null.
    QCOMPARE(f->isNull(), !expected.isValid());
    if (!expected.isValid())
        return;
    switch (expected.typeId()) {
    case QMetaType::QString:
        QCOMPARE(f->asString(), expected.toString());
        break;
    // QCOMPARE allows doubles a small relative difference, so the values are compared with ==.
    // Seventeen digits in the message are enough to tell two neighbouring doubles apart.
    case QMetaType::Double:
        // the very double, not one near it
        QVERIFY2(f->asFloat() == expected.toDouble(),
                 qPrintable(QString::number(f->asFloat(), 'g', 17) + QStringLiteral(" != ") + QString::number(expected.toDouble(), 'g', 17)));
        break;
    // SMALLINT and INTEGER columns are both read as 64-bit values, so their limits, such as -32768
    // and -2147483648, are compared without narrowing.
    case QMetaType::LongLong:
        QCOMPARE(f->asLargeInt(), expected.toLongLong());
        break;
    case QMetaType::QDateTime:
        QCOMPARE(f->asDateTime(), expected.toDateTime());
        break;
    case QMetaType::QByteArray:
        QCOMPARE(f->asBytes(), expected.toByteArray());
        break;
    default:
        // A plain int added to the table of cases would end here, since its type is Int and not
        // LongLong.
        QFAIL("unexpected type");
    }
}

// What a report reads through the Firebird layer without a dataset is the same text.
void tst_FetchValues::theBareStatementReadsTheSameTexts()
{
    const QList<QVariantList> bare =
        testdb::rows(m_db->attachment(), QStringLiteral("select CORTO, LARGO, NOTA from VALORES order by N"));
    data::IBQuery &q = *m_query;
    // Equal sizes are checked first because the loop indexes the bare rows by the query's
    // position.
    QCOMPARE(bare.size(), q.recordCount());
    int i = 0;
    // Both statements sort by N, so row i is the same record on either side. first() is needed
    // because the earlier cases leave the shared cursor elsewhere.
    for (q.first(); !q.eof(); q.next(), ++i) {
        for (int c = 0; c < 3; ++c) {
            const data::Field *f = q.fieldByName(QStringList{"CORTO", "LARGO", "NOTA"}.at(c));
            // Nulls are compared apart from the texts, as a null and an empty text both give an
            // empty string. Row 3 is null in all three columns, row 4 only in NOTA.
            QCOMPARE(bare[i][c].isNull(), f->isNull());
            QCOMPARE(bare[i][c].toString(), f->asString());
        }
    }
}

// A field declared as text over a number column reads the number's text; a query run again
// with fewer columns reads only those.
void tst_FetchValues::declaredFieldsAndAnotherStatementReadTheirOwnColumns()
{
    data::IBQuery declarada;
    declarada.setDatabase(m_db.get());
    declarada.addField(QStringLiteral("N"), data::FieldType::Integer);
    // The lowest INTEGER takes 11 characters with its sign, so a size of 20 holds it whole.
    declarada.addField(QStringLiteral("ENTERO"), data::FieldType::String, 20);
    declarada.setSql(QStringLiteral("select N, ENTERO from VALORES where N = 1"));
    declarada.open();
    QCOMPARE(declarada.fieldByName(QStringLiteral("ENTERO"))->asString(), QStringLiteral("-2147483648"));

    data::IBQuery q;
    q.setDatabase(m_db.get());
    q.setSql(QStringLiteral("select * from VALORES order by N"));
    q.open();
    q.close();
    // CORTO was the second of twelve columns and is now the only one, so its place in the row has
    // to be worked out again on opening.
    q.setSql(QStringLiteral("select CORTO from VALORES order by N"));
    q.open();
    QCOMPARE(q.fieldCount(), 1);
    QCOMPARE(q.recordCount(), 4);
    QCOMPARE(q.fieldByName(QStringLiteral("CORTO"))->asString(), QStringLiteral("Ñandú"));
}

// A dialect 3 database gives DATE and TIME columns of their own: the day alone, the time on
// 30/12/1899.
void tst_FetchValues::datesAndTimesOfADialectThreeDatabase()
{
    fb::ConnectionSettings s = testdb::settingsFor(testdb::scratchFolder() + QStringLiteral("/dialecto3.fdb"),
                                                   testdb::Road::Embedded);
    // The dialect is set here for creating the database and again below for the connection, which
    // has settings of its own.
    s.dialect = 3;
    fb::Attachment::createDatabase(s);
    data::IBDatabase db;
    db.databaseName = s.database;
    db.params = {QStringLiteral("USER_NAME=SYSDBA"), QStringLiteral("PASSWORD=x"), QStringLiteral("lc_ctype=ISO8859_1")};
    db.sqlDialect = 3;
    data::IBTransaction tr;
    tr.params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    tr.setDefaultDatabase(&db);
    db.setDefaultTransaction(&tr);
    db.open();
    data::IBQuery q;
    q.setDatabase(&db);
    // RDB$DATABASE holds a single row, so the casts give exactly one record. 17/11/1858 is the day
    // Firebird counts its dates from, stored as zero; the times are the last and the second
    // millisecond of a day.
    q.setSql(QStringLiteral("select cast('2024-02-29' as date) as DIA, cast('1858-11-17' as date) as DIACERO, "
                            "cast('23:59:59.999' as time) as HORA, cast('00:00:00.001' as time) as HORACERO "
                            "from RDB$DATABASE"));
    q.open();
    QCOMPARE(q.fieldByName(QStringLiteral("DIA"))->dataType(), data::FieldType::Date);
    QCOMPARE(q.fieldByName(QStringLiteral("HORA"))->dataType(), data::FieldType::Time);
    QCOMPARE(q.fieldByName(QStringLiteral("DIA"))->asDateTime(), fecha(2024, 2, 29));
    QCOMPARE(q.fieldByName(QStringLiteral("DIACERO"))->asDateTime(), fecha(1858, 11, 17));
    QCOMPARE(q.fieldByName(QStringLiteral("HORA"))->asDateTime(), fecha(1899, 12, 30, 86399999));
    QCOMPARE(q.fieldByName(QStringLiteral("HORACERO"))->asDateTime(), fecha(1899, 12, 30, 1));
    // The query is closed while its transaction and connection are still open; the locals are then
    // destroyed in reverse order, query first and database last.
    q.close();
}

QTEST_GUILESS_MAIN(tst_FetchValues)
#include "tst_fetchvalues.moc"
