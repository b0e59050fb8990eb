/*
 * Builds Firebird sample databases with SampleDatabase::create and checks their content with SQL.
 * initTestCase copies a ready-made template into a temporary directory and opens it as m_db, which
 * most tests query through the helpers at the top; a second database of scale 2 is built when a
 * test first asks for it. Tests that need other files create them under names of their own in the
 * same directory. Because m_db is shared, the test that changes its rows does so in a transaction
 * of its own and rolls it back.
 */
#include "db/sample/sampledatabase.h"
#include "db/sample/samplecontext.h"

#include "platform/firebird/attachment.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Params = std::vector<std::pair<QString, QVariant>>;

fb::ConnectionSettings settingsFor(const QString &file)
{
    // The file and the user are set here; every other setting keeps the value ConnectionSettings
    // starts with.
    fb::ConnectionSettings s;
    s.database = file;
    s.user = QStringLiteral("SYSDBA");
    return s;
}

// The first row of a statement, or an empty list when it returns none.
QVariantList firstRow(fb::Attachment &db, const QString &sql, const Params &params = {})
{
    fb::Transaction transaction(db);
    transaction.start();
    QVariantList out;
    {
        // The inner block ends the statement's life before the commit below, so no statement
        // outlives the transaction it ran in. firstBytes, columnOf and userTables are built the
        // same way.
        fb::Statement st(db);
        st.prepare(transaction, sql);
        // Parameters are bound by name between prepare and execute; the names are given without
        // the colon they have in the SQL.
        for (const auto &[name, value] : params)
            st.setParameter(name, value);
        st.execute(transaction);
        // Later rows are not read, so the cursor is still open after the one fetch and is closed
        // by hand. With no row there is nothing to copy and out stays empty.
        if (st.fetch()) {
            for (int i = 0; i < st.columnCount(); ++i)
                out << st.value(i);
            st.closeCursor();
        }
    }
    transaction.commit();
    return out;
}

// Reads any single integer, not just counts: generator values and the forced-writes flag come
// through here too. A query without a row gives -1, which no COUNT can return, so it is not
// mistaken for 0. A null in the first column does come out as 0, because an empty QVariant
// converts to 0.
int countOf(fb::Attachment &db, const QString &sql, const Params &params = {})
{
    const QVariantList row = firstRow(db, sql, params);
    return row.isEmpty() ? -1 : row.first().toInt();
}

// Gives the first column of the first row as stored bytes, before any conversion to text, so that
// a test can look at the encoding itself. The result is empty both for no row and for an empty
// value; a caller that must tell them apart asks firstRow first, as
// accentedNamesReadBackAsTheSameText does.
QByteArray firstBytes(fb::Attachment &db, const QString &sql)
{
    fb::Transaction transaction(db);
    transaction.start();
    QByteArray bytes;
    {
        fb::Statement st(db);
        st.prepare(transaction, sql);
        st.execute(transaction);
        if (st.fetch()) {
            bytes = st.asBytes(0);
            st.closeCursor();
        }
    }
    transaction.commit();
    return bytes;
}

// The first column of every row.
QStringList columnOf(fb::Attachment &db, const QString &sql)
{
    // Stays empty when the query returns no rows. The order is the query's own, so callers that
    // compare lists put an ORDER BY in it.
    QStringList values;
    fb::Transaction transaction(db);
    transaction.start();
    {
        fb::Statement st(db);
        st.prepare(transaction, sql);
        st.execute(transaction);
        while (st.fetch())
            values << st.asString(0);
    }
    transaction.commit();
    return values;
}

QStringList userTables(fb::Attachment &db)
{
    QStringList tables;
    fb::Transaction transaction(db);
    transaction.start();
    {
        fb::Statement st(db);
        // Views also have a row in RDB$RELATIONS; a null RDB$VIEW_BLR leaves the tables. The ORDER
        // BY matters to contentDigest, which feeds the tables to its hash in this order.
        st.prepare(transaction, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS"
                                               " WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL"
                                               " ORDER BY RDB$RELATION_NAME"));
        st.execute(transaction);
        // Firebird keeps the names in its system tables padded with blanks, so they are trimmed
        // before being used in SQL or joined to other names.
        while (st.fetch())
            tables << st.asString(0).trimmed();
    }
    transaction.commit();
    return tables;
}

// A digest of every user table (all rows in a fixed order, every value) and of every user
// generator's current value: equal digests mean equal database content.
QByteArray contentDigest(fb::Attachment &db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    fb::Transaction transaction(db);
    transaction.start();
    // userTables runs in a transaction of its own on the same connection while this one is open,
    // which Firebird allows.
    for (const QString &table : userTables(db)) {
        // A table name cannot be bound as a parameter and goes into the SQL as text, so anything
        // but a plain identifier stops the digest with an error.
        if (!fb::isPlainIdentifier(table))
            throw fb::Error(QStringLiteral("unexpected table name ") + table);
        // With the name in the hash, an empty table still counts, and the same rows under another
        // table give another digest.
        hash.addData(table.toUtf8());
        fb::Statement st(db);
        // This first statement is prepared but not executed: it is needed for the number and types
        // of the columns. They decide the ORDER BY of the second statement, which reads the rows.
        st.prepare(transaction, QStringLiteral("SELECT * FROM %1").arg(table));
        QStringList order; // every column that can be sorted, by position
        // Firebird numbers sort positions from 1, hence i + 1. In a table of three columns whose
        // second is a blob, the list becomes "1,3". Without a full sort, two databases with the
        // same rows stored in another order would give different digests.
        for (int i = 0; i < st.columnCount(); ++i) {
            if (st.column(i).type != fb::ColumnType::Blob)
                order << QString::number(i + 1);
        }
        st.unprepare();
        st.prepare(transaction,
                   QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order.join(QLatin1Char(','))));
        st.execute(transaction);
        while (st.fetch()) {
            for (int i = 0; i < st.columnCount(); ++i) {
                // A null is hashed as the byte 01 and an N, while an empty text adds nothing but
                // its closing 01, so the two stay apart. The continue skips that closing byte, as
                // the null mark already has its own.
                if (st.isNull(i)) {
                    hash.addData(QByteArrayView("\x01N"));
                    continue;
                }
                // The type decides the form that is hashed. Texts and blobs go in as stored bytes,
                // so a difference in encoding shows. Floating-point values are written with 17
                // significant digits, enough to tell any two doubles apart, and timestamps with
                // their milliseconds.
                const fb::ColumnType type = st.column(i).type;
                if (type == fb::ColumnType::Char || type == fb::ColumnType::VarChar
                    || type == fb::ColumnType::Blob)
                    hash.addData(st.asBytes(i));
                else if (type == fb::ColumnType::Double || type == fb::ColumnType::Float)
                    hash.addData(QByteArray::number(st.asDouble(i), 'g', 17));
                else if (type == fb::ColumnType::Timestamp)
                    hash.addData(st.asDateTime(i).toString(Qt::ISODateWithMs).toUtf8());
                else
                    hash.addData(st.value(i).toString().toUtf8());
                // The closing byte marks where a value ends. Without it the columns "ab" and "c"
                // would hash the same as "a" and "bc".
                hash.addData(QByteArrayView("\x01"));
            }
        }
    }
    fb::Statement generators(db);
    // The generators come after the tables, again sorted by name. All names are read before the
    // first value is asked for.
    generators.prepare(transaction, QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS"
                                                   " WHERE RDB$SYSTEM_FLAG = 0 ORDER BY RDB$GENERATOR_NAME"));
    generators.execute(transaction);
    QStringList names;
    while (generators.fetch())
        names << generators.asString(0).trimmed();
    for (const QString &name : names) {
        fb::Statement value(db);
        // An increment of 0 reads a generator without moving it, so taking a digest does not
        // change the database it describes.
        value.prepare(transaction, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(name));
        value.execute(transaction);
        if (!value.fetch())
            throw fb::Error(QStringLiteral("no value for generator ") + name);
        // Hashed as name=value, so that two generators with swapped values give a different
        // digest.
        hash.addData(name.toUtf8() + '=' + QByteArray::number(qint64(value.asInt64(0))));
        value.closeCursor();
    }
    transaction.commit();
    return hash.result().toHex();
}

} // namespace

// Qt Test calls initTestCase before the first test and cleanupTestCase after the last, and fills
// the table of each _data slot for the test named like it. The tests read m_db as shared data, so
// one that writes must leave it as found.
class TestSampleData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void twoRunsGiveTheSameContent();
    void failedBuildKeepsTheExistingFile();
    void existingFileIsNotReplacedWithoutBeingAsked();

    void accentedNamesReadBackAsTheSameText_data();
    void accentedNamesReadBackAsTheSameText();
    void boundAccentedNameFindsItsRow();

    void companiesOfTheDemo_data();
    void companiesOfTheDemo();
    void usersOfTheDemo_data();
    void usersOfTheDemo();
    void everyCompanyBelongsToAnExistingGroup();
    void ratesExistForBothCurrencies_data();
    void ratesExistForBothCurrencies();
    void everyCompanyHasARateToItsSecondCurrency();
    void generatorsAreAheadOfTheKeys();
    void upgradeObjectsAreAbsent_data();
    void upgradeObjectsAreAbsent();

    void stripTime_data();
    void stripTime();
    void year_data();
    void year();
    void redondear_data();
    void redondear();

    void documentsKeepTheirPromises_data();
    void documentsKeepTheirPromises();
    void regeneratingTheCustomerStatisticsChangesNoRow_data();
    void regeneratingTheCustomerStatisticsChangesNoRow();
    void customerStatisticsAgreeWithTheirNotes_data();
    void customerStatisticsAgreeWithTheirNotes();

    void scaleTwoHasMoreRowsInScaledTables_data();
    void scaleTwoHasMoreRowsInScaledTables();
    void demoIdsDoNotDependOnTheScale_data();
    void demoIdsDoNotDependOnTheScale();
    void longNotesGoToTheFirstCompanyOnly();

private:
    fb::Attachment &scaleTwo();

    // Removes the directory and every database in it when destroyed. Members are destroyed in
    // reverse order, so the connections declared below it go first.
    QTemporaryDir m_dir;
    QString m_templateCopy;
    // Open from initTestCase to cleanupTestCase, on the copy of the template and not on the
    // template itself.
    std::unique_ptr<fb::Attachment> m_db;
    // Null until a test calls scaleTwo(); tests reach it through that method.
    std::unique_ptr<fb::Attachment> m_scaleTwo;
};

void TestSampleData::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString source = QString::fromLocal8Bit(qgetenv("MIRANDEL_TEMPLATE_DB"));
    // If the variable is not set, source is empty and this check fails with the message. A failure
    // in initTestCase keeps Qt Test from running the other tests, so they can count on m_db being
    // open.
    QVERIFY2(QFile::exists(source), qPrintable(QStringLiteral("template database missing: ") + source));
    m_templateCopy = m_dir.filePath(QStringLiteral("template-copy.fdb"));
    QVERIFY(QFile::copy(source, m_templateCopy));
    // QFile::copy takes over the source's permissions. A read-only template would give a read-only
    // copy, and the copy must be writable, at the least for the test that regenerates the
    // statistics.
    QFile::setPermissions(m_templateCopy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_db = std::make_unique<fb::Attachment>();
    m_db->open(settingsFor(m_templateCopy));
}

void TestSampleData::cleanupTestCase()
{
    // The connections are closed before m_dir removes its files, since an open database file may
    // resist deletion on some platforms.
    m_scaleTwo.reset();
    m_db.reset();
}

fb::Attachment &TestSampleData::scaleTwo()
{
    // Building a database is slow next to a query, so the first caller pays for it and later ones,
    // including further rows of the same test, get the same connection. The tests that use it
    // compare its content with m_db and must not change it.
    if (!m_scaleTwo) {
        const QString file = m_dir.filePath(QStringLiteral("scale2.fdb"));
        SampleDatabase::create(file, 2, SampleDatabase::builtInSchemaDir(), false);
        m_scaleTwo = std::make_unique<fb::Attachment>();
        m_scaleTwo->open(settingsFor(file));
    }
    return *m_scaleTwo;
}

void TestSampleData::twoRunsGiveTheSameContent()
{
    // The template was made by the command-line tool; this run goes through the library.
    const QString file = m_dir.filePath(QStringLiteral("again.fdb"));
    SampleDatabase::create(file, 1, SampleDatabase::builtInSchemaDir(), false);
    fb::Attachment again;
    again.open(settingsFor(file));
    // A lower bound on the tables, so that two databases with next to nothing in them cannot pass
    // as equal.
    QVERIFY(userTables(again).size() >= 25);
    // The digest compares rows and generator values, not the files. The forced-writes setting
    // compared below differs between the two databases without touching it, because it belongs to
    // the database header and not to a user table.
    QCOMPARE(contentDigest(again), contentDigest(*m_db));
    // A database made for use writes through to the disk; the tests' template, made to be copied
    // and thrown away, does not.
    const QString forcedWrites = QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE");
    QCOMPARE(countOf(again, forcedWrites), 1);
    QCOMPARE(countOf(*m_db, forcedWrites), 0);
}

void TestSampleData::failedBuildKeepsTheExistingFile()
{
    const QString file = m_dir.filePath(QStringLiteral("kept.fdb"));
    {
        // The block closes the file, and so writes its text out, before create looks at the path.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("previous content");
    }
    const QString badSchema = m_dir.filePath(QStringLiteral("bad-schema"));
    QVERIFY(QDir().mkpath(badSchema));
    {
        QFile script(badSchema + QStringLiteral("/010-broken.sql"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // A syntax error in the one script of this directory makes the build fail once it has
        // begun.
        script.write("CREATE TABLE BROKEN (;\n");
    }
    // The last argument allows replacement. The old content must therefore survive because the
    // build failed, not because create refused to start; the refusal has its own test below.
    QVERIFY_THROWS_EXCEPTION(fb::Error, SampleDatabase::create(file, 1, badSchema, true));

    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("previous content"));
    // The pattern asks for a further dot after kept.fdb, so it does not match the kept file but
    // would match a work file named after it. A failed build must leave none behind.
    const QStringList leftovers = QDir(m_dir.path()).entryList({QStringLiteral("kept.fdb.*")}, QDir::Files);
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(QLatin1Char(' '))));
}

void TestSampleData::existingFileIsNotReplacedWithoutBeingAsked()
{
    const QString file = m_dir.filePath(QStringLiteral("existing.fdb"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    // Here the schema is the good one and replacement is not allowed, so the exception comes from
    // the file being there. The check after it shows that the file was not opened for writing or
    // emptied first.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             SampleDatabase::create(file, 1, SampleDatabase::builtInSchemaDir(), false));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("keep me"));
}

void TestSampleData::accentedNamesReadBackAsTheSameText_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("storedBytes");

    // The expected bytes are Windows-1252, where Ñ is D1, ú is FA and the en dash is 96. The
    // literals are split wherever the next letter is a hex digit: "\xD1and" would take the "a"
    // into the escape.
    QTest::newRow("a group name with Ñ, ú and an en dash")
        << QStringLiteral("SELECT NOMBRE FROM GRUPOSEMPRESAS WHERE IDGRUPOSEMPRESAS = 2")
        << QStringLiteral("Grupo Ñandú – Bebidas") << QByteArray("Grupo \xD1" "and\xFA \x96 Bebidas");
    QTest::newRow("a bank name that begins with the euro sign")
        << QStringLiteral("SELECT NOMBRE FROM BANCOS WHERE GRUPOEMPRESAS = 1 AND CODIGO = '01'")
        << QStringLiteral("€ Caja Rural de Peñíscola") << QByteArray("\x80 Caja Rural de Pe\xF1\xEDscola");
    QTest::newRow("a company name with curly quotes")
        << QStringLiteral("SELECT NOMBRE FROM EMPRESAS WHERE IDEMPRESAS = 3")
        << QStringLiteral("Logística “El Cañón”") << QByteArray("Log\xEDstica \x93" "El Ca\xF1\xF3n\x94");
    QTest::newRow("the euro's symbol")
        << QStringLiteral("SELECT SIMBOLO FROM MONEDAS WHERE CODIGO = 'EUR'") << QStringLiteral("€")
        << QByteArray("\x80");
    // Œ is 8C in Windows-1252 and has no place in ISO 8859-1, so this row, like those with the
    // euro sign and curly quotes, tells the two encodings apart.
    QTest::newRow("a zone name with Œ")
        << QStringLiteral("SELECT NOMBRE FROM ZONAS WHERE GRUPOEMPRESAS = 1 AND CODIGO = '02'")
        << QStringLiteral("Zona Œste – Señorío") << QByteArray("Zona \x8C" "ste \x96 Se\xF1or\xEDo");
}

void TestSampleData::accentedNamesReadBackAsTheSameText()
{
    QFETCH(QString, sql);
    QFETCH(QString, text);
    QFETCH(QByteArray, storedBytes);

    // The same query is read twice, as text and as stored bytes. Text alone would not be enough:
    // if writing and reading made the same wrong conversion, the text would still match.
    const QVariantList row = firstRow(*m_db, sql);
    QVERIFY(!row.isEmpty());
    QCOMPARE(row.first().toString(), text);
    QCOMPARE(firstBytes(*m_db, sql), storedBytes);
}

void TestSampleData::boundAccentedNameFindsItsRow()
{
    // Covers the opposite direction from the test above: the parameter has to be converted to the
    // database's encoding on its way in. Were Ñ or the euro sign converted otherwise than in the
    // stored name of company 5, the count would be 0.
    QCOMPARE(countOf(*m_db, QStringLiteral("SELECT COUNT(*) FROM EMPRESAS WHERE NOMBRE = :NOMBRE"),
                     {{QStringLiteral("NOMBRE"), QStringLiteral("Ñandú Import € Export, Inc.")}}),
             1);
}

void TestSampleData::companiesOfTheDemo_data()
{
    QTest::addColumn<int>("company");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("baseCurrency");

    // Companies 1 to 3 form group 1 and companies 4 and 5 group 2. Many expected figures further
    // down are built on this, such as 5 for "per company" and 3 for "per company of group 1".
    QTest::newRow("company 1 heads the first group") << 1 << 1 << QStringLiteral("Distribuciones Peñíscola, S.L.")
                                                      << QStringLiteral("EUR");
    QTest::newRow("company 2 is in the first group") << 2 << 1 << QStringLiteral("Año Nuevo Alimentación, S.A.")
                                                      << QStringLiteral("EUR");
    QTest::newRow("company 3 is in the first group") << 3 << 1 << QStringLiteral("Logística “El Cañón”")
                                                      << QStringLiteral("EUR");
    QTest::newRow("company 4 heads the second group") << 4 << 2 << QStringLiteral("Bebidas Ñandú, S.A.")
                                                       << QStringLiteral("EUR");
    QTest::newRow("company 5 keeps its books in dollars") << 5 << 2 << QStringLiteral("Ñandú Import € Export, Inc.")
                                                           << QStringLiteral("USD");
}

void TestSampleData::companiesOfTheDemo()
{
    QFETCH(int, company);
    QFETCH(int, group);
    QFETCH(QString, name);
    QFETCH(QString, baseCurrency);

    // The join turns the currency's key into its code, so a company whose base currency does not
    // exist gives no row at all. The size check then fails and leaves the method before at() is
    // reached.
    const QVariantList row = firstRow(*m_db,
                                      QStringLiteral("SELECT E.GRUPOEMPRESAS, E.NOMBRE, M.CODIGO FROM EMPRESAS E"
                                                     " JOIN MONEDAS M ON M.IDMONEDAS = E.MONEDABASE"
                                                     " WHERE E.IDEMPRESAS = :ID"),
                                      {{QStringLiteral("ID"), company}});
    QCOMPARE(row.size(), 3);
    QCOMPARE(row.at(0).toInt(), group);
    QCOMPARE(row.at(1).toString(), name);
    QCOMPARE(row.at(2).toString(), baseCurrency);
}

void TestSampleData::usersOfTheDemo_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("visible");

    QTest::newRow("SYSDBA, whose id the listing import records") << QStringLiteral("SYSDBA") << 1 << 1;
    QTest::newRow("DEMO, the user of the demo command line") << QStringLiteral("DEMO") << 2 << 1;
    QTest::newRow("ANTIGUO, a hidden user") << QStringLiteral("ANTIGUO") << 5 << 0;
}

void TestSampleData::usersOfTheDemo()
{
    QFETCH(QString, login);
    QFETCH(int, id);
    QFETCH(int, visible);

    // The inner join also demands that the user's group exists. The access level is fetched as
    // part of the row, but its value is not compared.
    const QVariantList row = firstRow(*m_db,
                                      QStringLiteral("SELECT U.IDUSUARIOS, U.VISIBLE, G.NIVELACCESO FROM USUARIOS U"
                                                     " JOIN GRUPOSUSUARIOS G ON G.IDGRUPOSUSUARIOS = U.GRUPOUSUARIOS"
                                                     " WHERE U.USUARIO = :PARUSUARIO"),
                                      {{QStringLiteral("PARUSUARIO"), login}});
    QCOMPARE(row.size(), 3);
    QCOMPARE(row.at(0).toInt(), id);
    QCOMPARE(row.at(1).toInt(), visible);
}

void TestSampleData::everyCompanyBelongsToAnExistingGroup()
{
    // The left join keeps a company whose group is missing and gives it nulls on the group's side;
    // those are the rows counted. An inner join would drop them and the count would be 0 whatever
    // the data.
    QCOMPARE(countOf(*m_db, QStringLiteral("SELECT COUNT(*) FROM EMPRESAS E"
                                           " LEFT JOIN GRUPOSEMPRESAS G ON G.IDGRUPOSEMPRESAS = E.GRUPOEMPRESAS"
                                           " WHERE G.IDGRUPOSEMPRESAS IS NULL")),
             0);
    // Both groups have several companies, so scoping by group and by company differ.
    QCOMPARE(countOf(*m_db, QStringLiteral("SELECT COUNT(*) FROM GRUPOSEMPRESAS G WHERE"
                                           " (SELECT COUNT(*) FROM EMPRESAS E WHERE E.GRUPOEMPRESAS ="
                                           " G.IDGRUPOSEMPRESAS) >= 2")),
             2);
}

void TestSampleData::ratesExistForBothCurrencies_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("belowOne");

    // Amounts are divided by the rate: euros become more dollars, dollars fewer euros.
    QTest::newRow("euro to dollar divides by less than one") << QStringLiteral("EUR") << QStringLiteral("USD") << true;
    QTest::newRow("dollar to euro divides by more than one") << QStringLiteral("USD") << QStringLiteral("EUR") << false;
}

void TestSampleData::ratesExistForBothCurrencies()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, belowOne);

    // A is the currency converted from and B the one converted to. An amount is divided by the
    // rate: at 0.8, for example, 100 euros would become 125 dollars, so a rate below one makes the
    // amount grow.
    const QVariantList row = firstRow(*m_db,
                                      QStringLiteral("SELECT C.CAMBIOVENTAS, C.CAMBIOCOMPRAS FROM CAMBIODIVISAS C"
                                                     " JOIN MONEDAS A ON A.IDMONEDAS = C.MONEDAINICIO"
                                                     " JOIN MONEDAS B ON B.IDMONEDAS = C.MONEDAFIN"
                                                     " WHERE A.CODIGO = :DESDE AND B.CODIGO = :HASTA"),
                                      {{QStringLiteral("DESDE"), from}, {QStringLiteral("HASTA"), to}});
    QCOMPARE(row.size(), 2);
    // Both the sales and the purchase rate must lie on the expected side of one. The check for
    // more than zero comes first because a zero or negative rate would also count as below one.
    for (const QVariant &rate : row) {
        QVERIFY(rate.toDouble() > 0.0);
        QCOMPARE(rate.toDouble() < 1.0, belowOne);
    }
}

void TestSampleData::everyCompanyHasARateToItsSecondCurrency()
{
    // Counts the companies without a rate from their base to their second currency. A company with
    // no second currency is counted as well: a comparison with null is not true, so the inner
    // query finds nothing.
    QCOMPARE(countOf(*m_db, QStringLiteral("SELECT COUNT(*) FROM EMPRESAS E WHERE NOT EXISTS"
                                           " (SELECT 1 FROM CAMBIODIVISAS C WHERE C.MONEDAINICIO = E.MONEDABASE"
                                           " AND C.MONEDAFIN = E.MONEDASECUNDARIA)")),
             0);
}

void TestSampleData::generatorsAreAheadOfTheKeys()
{
    // A row the program adds later takes its key from the generator: it must not meet a sample key.
    int checked = 0;
    for (const QString &table : userTables(*m_db)) {
        // Works by naming: table EMPRESAS has the key IDEMPRESAS and the generator GENIDEMPRESAS.
        // Tables that do not follow this are passed over below.
        const QString key = QStringLiteral("ID") + table;
        const QString generator = QStringLiteral("GENID") + table;
        // Names are at most 31 characters: a longer one cannot name a generator (and cannot be
        // bound to RDB$GENERATOR_NAME).
        if (generator.size() > 31)
            continue;
        // Asks for exactly one generator of that name. A table without one is skipped before its
        // key column is named in any SQL.
        if (countOf(*m_db, QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :G"),
                    {{QStringLiteral("G"), generator}})
            != 1)
            continue;
        // COALESCE gives 0 for an empty table, which a generator still at 0 satisfies.
        const int maxKey = countOf(*m_db, QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(key, table));
        // An increment of 0 reads the value without using it up. The next key will be one more
        // than this, so a generator equal to the highest key is far enough ahead.
        const int current = countOf(*m_db, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(generator));
        QVERIFY2(current >= maxKey, qPrintable(QStringLiteral("%1: generator %2, highest key %3")
                                                    .arg(table).arg(current).arg(maxKey)));
        ++checked;
    }
    // The loop skips tables in two places. This bound keeps the test from passing when a change of
    // names makes it skip nearly all of them.
    QVERIFY(checked >= 20);
}

void TestSampleData::upgradeObjectsAreAbsent_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("name");

    // The name is a parameter in every query of this table, so the rows for relations can share
    // one text and the others differ just in the system or user table they look in.
    const QString relation = QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N");
    QTest::newRow("the customer/family statistics table") << relation << QStringLiteral("ESTADISTICACLIENTEFAMILIAMES");
    QTest::newRow("the monthly purchase accumulations") << relation << QStringLiteral("ACUMULADOSCOMPRASMES");
    QTest::newRow("the customer listing procedure")
        << QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :N")
        << QStringLiteral("PRLISTADOGENERALCLIENTES");
    QTest::newRow("the autonomous-community function")
        << QStringLiteral("SELECT COUNT(*) FROM RDB$FUNCTIONS WHERE RDB$FUNCTION_NAME = :N")
        << QStringLiteral("F_BUSCARCOMUNIDADAUTONOMA");
    // An unquoted name is folded to upper case by Firebird, so BDTessara stands for BDTESSARA.
    // Unlike the rows above, this one looks for rows in a table that has to exist: without the
    // table the query fails instead of giving 0.
    QTest::newRow("any version of the reporting module")
        << QStringLiteral("SELECT COUNT(*) FROM BDTessara WHERE ALIASNAME = :N") << QStringLiteral("LISTADOS");
}

void TestSampleData::upgradeObjectsAreAbsent()
{
    QFETCH(QString, sql);
    QFETCH(QString, name);
    // COUNT returns a row even when nothing matches, so 0 here means absent and not an empty
    // result, which countOf would give as -1.
    QCOMPARE(countOf(*m_db, sql, {{QStringLiteral("N"), name}}), 0);
}

void TestSampleData::stripTime_data()
{
    // Holds SQL text with its own quotes, because it is placed into the statement and not bound.
    // That lets a row give the bare word NULL or a literal in a certain date format.
    QTest::addColumn<QString>("timestamp");
    QTest::addColumn<QDateTime>("expected");

    // Firebird keeps ten-thousandths of a second but QTime stops at milliseconds, so this instant
    // could not be passed as a bound QDateTime. A function that rounded would land on 4 February.
    QTest::newRow("the last instant of a day stays on that day")
        << QStringLiteral("'2016-02-03 23:59:59.9999'") << QDateTime(QDate(2016, 2, 3), QTime(0, 0));
    QTest::newRow("midnight is kept") << QStringLiteral("'2016-02-03 00:00:00'")
                                      << QDateTime(QDate(2016, 2, 3), QTime(0, 0));
    QTest::newRow("noon of a leap day") << QStringLiteral("'2016-02-29 12:00:00'")
                                        << QDateTime(QDate(2016, 2, 29), QTime(0, 0));
    QTest::newRow("a month-first dialect-1 literal") << QStringLiteral("'12/31/2016 18:30'")
                                                     << QDateTime(QDate(2016, 12, 31), QTime(0, 0));
    QTest::newRow("null gives null") << QStringLiteral("NULL") << QDateTime();
}

void TestSampleData::stripTime()
{
    QFETCH(QString, timestamp);
    QFETCH(QDateTime, expected);

    const QVariantList row =
        firstRow(*m_db, QStringLiteral("SELECT F_STRIPTIME(CAST(%1 AS TIMESTAMP)) FROM RDB$DATABASE").arg(timestamp));
    QCOMPARE(row.size(), 1);
    QCOMPARE(row.first().toDateTime(), expected);
    // The null row has no time of day to compare. For the others the time is checked by itself,
    // down to the millisecond.
    if (expected.isValid())
        QCOMPARE(row.first().toDateTime().time(), QTime(0, 0, 0, 0));
}

void TestSampleData::year_data()
{
    // Both columns are QVariant and not QDateTime and int, so that the last row can hold an SQL
    // null on both sides.
    QTest::addColumn<QVariant>("timestamp");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("the last instant of a year")
        << QVariant(QDateTime(QDate(2016, 12, 31), QTime(23, 59, 59, 999))) << QVariant(2016);
    QTest::newRow("the first instant of the next") << QVariant(QDateTime(QDate(2017, 1, 1), QTime(0, 0)))
                                                   << QVariant(2017);
    QTest::newRow("null gives null") << QVariant() << QVariant();
}

void TestSampleData::year()
{
    QFETCH(QVariant, timestamp);
    QFETCH(QVariant, expected);

    const QVariantList row = firstRow(*m_db, QStringLiteral("SELECT F_YEAR(:FECHA) FROM RDB$DATABASE"),
                                      {{QStringLiteral("FECHA"), timestamp}});
    QCOMPARE(row.size(), 1);
    // Validity is compared before the number: a null result converts to 0, so by number alone it
    // could not be told from a year 0.
    QCOMPARE(row.first().isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(row.first().toInt(), expected.toInt());
}

void TestSampleData::redondear_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QVariant>("expected");

    // The double nearest to 1.005 lies just below it, so rounding the stored value strictly would
    // give 1.00. The function is expected to round the decimal number that was meant, and halves
    // go away from zero in both signs.
    QTest::newRow("1.005 rounds up although stored as 1.00499...") << QVariant(1.005) << 2 << QVariant(1.01);
    QTest::newRow("-1.005 rounds away from zero") << QVariant(-1.005) << 2 << QVariant(-1.01);
    QTest::newRow("0.285 rounds up although stored as 0.28499...") << QVariant(0.285) << 2 << QVariant(0.29);
    QTest::newRow("2.5 to units gives 3") << QVariant(2.5) << 0 << QVariant(3.0);
    QTest::newRow("-2.5 to units gives -3") << QVariant(-2.5) << 0 << QVariant(-3.0);
    QTest::newRow("-0.5 to units gives -1") << QVariant(-0.5) << 0 << QVariant(-1.0);
    QTest::newRow("2.4999 to units gives 2") << QVariant(2.4999) << 0 << QVariant(2.0);
    QTest::newRow("-2.4999 to units gives -2") << QVariant(-2.4999) << 0 << QVariant(-2.0);
    QTest::newRow("a small negative amount becomes zero") << QVariant(-0.0049) << 2 << QVariant(0.0);
    // 1234567.125 is exact in binary, so this is a true half and goes up to .13. It also shows
    // that a correction for inexact values does not disturb the cents of a large amount.
    QTest::newRow("a large amount keeps its cents") << QVariant(1234567.125) << 2 << QVariant(1234567.13);
    QTest::newRow("an amount already rounded is kept") << QVariant(19.99) << 2 << QVariant(19.99);
    // With -2 decimals the unit is 100: 1250 is 12.5 hundreds, the half goes up to 13, and the
    // result is 1300.
    QTest::newRow("negative decimals round to hundreds") << QVariant(1250.0) << -2 << QVariant(1300.0);
    QTest::newRow("null gives null") << QVariant() << 2 << QVariant();
}

void TestSampleData::redondear()
{
    QFETCH(QVariant, value);
    QFETCH(int, decimals);
    QFETCH(QVariant, expected);

    const QVariantList row = firstRow(*m_db, QStringLiteral("SELECT F_REDONDEAR(:VALOR, :DECIMALES) FROM RDB$DATABASE"),
                                      {{QStringLiteral("VALOR"), value}, {QStringLiteral("DECIMALES"), decimals}});
    QCOMPARE(row.size(), 1);
    // As in year(), null is settled before the values are compared. QCOMPARE allows doubles a tiny
    // relative difference, far smaller than the cent that separates a right result from a wrong
    // one here.
    QCOMPARE(row.first().isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(row.first().toDouble(), expected.toDouble());
}

void TestSampleData::documentsKeepTheirPromises_data()
{
    // Every query gives a single integer. Many count the rows that break a promise and expect 0.
    // Others pack several counts into one number by weighting them with 10, 100 and 1000, so a
    // failure shows in its digit which part is off, as long as each count stays below ten.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("expected");

    // What db/README.md promises of the customers, articles and documents.
    QTest::newRow("every article has a characteristics row but AR0007, the purchase-only TR articles and the CV ones")
        << QStringLiteral("SELECT COUNT(*) FROM ARTICULOS A WHERE IIF(A.CODIGO = 'AR0007' OR A.CODIGO STARTING WITH"
                          " 'TR' OR A.CODIGO STARTING WITH 'CV', 1, 0) = (SELECT COUNT(*) FROM CARACTERISTICASARTICULO CA"
                          " WHERE CA.ARTICULO = A.IDARTICULOS)") << 0;
    // 3222 reads from the right: 2 vehicles, 2 drivers and 2 agencies used in company 1's notes,
    // and 3 vehicles in group 1.
    QTest::newRow("company 1's transport over two vehicles, two drivers and two agencies; three vehicles a group")
        << QStringLiteral("SELECT COUNT(DISTINCT X.VEHICULO_TRACTORA) + 10 * COUNT(DISTINCT X.CONDUCTOR)"
                          " + 100 * COUNT(DISTINCT X.AGENCIATRANSPORTE) + 1000 * (SELECT COUNT(*) FROM VEHICULOS"
                          " WHERE GRUPOEMPRESAS = 1) FROM ALBARANESVENTA_AUX X JOIN ALBARANESVENTA AV"
                          " ON AV.IDALBARANESVENTA = X.ALBARANVENTA WHERE AV.EMPRESA = 1") << 3222;
    // The inner query groups the note's agents by line and keeps lines with exactly two. The outer
    // count of 1 also requires a single transport record for the note.
    QTest::newRow("company 3's note 1001 has a transport record and a line under two line agents")
        << QStringLiteral("SELECT COUNT(*) FROM ALBARANESVENTA AV JOIN ALBARANESVENTA_AUX X ON X.ALBARANVENTA ="
                          " AV.IDALBARANESVENTA WHERE AV.EMPRESA = 3 AND AV.NUMERO = 1001 AND EXISTS (SELECT 1"
                          " FROM AGENTESLINEASALBARANVENTA ALA WHERE ALA.ALBARANVENTA = AV.IDALBARANESVENTA"
                          " GROUP BY ALA.LINEAALBARANVENTA HAVING COUNT(*) = 2)") << 1;
    // 50 is 0 addresses in the customer's own town plus 10 times 5 different towns.
    QTest::newRow("no shipping address lies in its customer's town; they lie in four others and Valencia")
        << QStringLiteral("SELECT (SELECT COUNT(*) FROM DIRECCIONESENVIO D JOIN CLIENTES C ON C.IDCLIENTES = D.CLIENTE"
                          " WHERE D.LOCALIDAD = C.LOCALIDAD) + 10 * (SELECT COUNT(DISTINCT LOCALIDAD) FROM"
                          " DIRECCIONESENVIO) FROM RDB$DATABASE") << 50;
    // Six codes in two groups make 12. The length condition is needed because BETWEEN compares
    // text: a longer code such as 00000015 would also fall between the two limits.
    QTest::newRow("customers 0000001 to 0000006 in both groups")
        << QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE CHAR_LENGTH(CODIGO) = 7 AND CODIGO BETWEEN '0000001'"
                          " AND '0000006' AND GRUPOEMPRESAS IN (1, 2)") << 12;
    // Customers without an agent drop out of the join, so this row says nothing of CM00001; the
    // two rows after it do.
    QTest::newRow("every customer's agent belongs to a company of its group")
        << QStringLiteral("SELECT COUNT(*) FROM CLIENTES C JOIN AGENTESVENTA A ON A.IDAGENTESVENTA = C.AGENTEVENTA"
                          " JOIN EMPRESAS E ON E.IDEMPRESAS = A.EMPRESA WHERE E.GRUPOEMPRESAS <> C.GRUPOEMPRESAS")
        << 0;
    // Each code named in the query is excused from the fields it lacks on purpose: CM00001 from
    // all of them, CZ0001 from the zone, CG0001 from type and group. A new special customer needs
    // an exception here too.
    QTest::newRow("every customer has its masters and a registration date")
        << QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE CODIGO <> 'CM00001' AND (AGENTEVENTA IS NULL"
                          " OR (ZONA IS NULL AND CODIGO <> 'CZ0001') OR RUTA IS NULL"
                          " OR ((TIPOCLIENTE IS NULL OR GRUPOCLIENTES IS NULL) AND CODIGO <> 'CG0001') OR FORMAPAGO IS NULL"
                          " OR FECHAALTACLIENTE IS NULL OR FECHAALTA IS NULL)") << 0;
    QTest::newRow("customer CM00001 of group 1 has no agent, zone, type, route or group")
        << QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE CODIGO = 'CM00001' AND GRUPOEMPRESAS = 1"
                          " AND AGENTEVENTA IS NULL AND ZONA IS NULL AND TIPOCLIENTE IS NULL AND RUTA IS NULL"
                          " AND GRUPOCLIENTES IS NULL AND FORMAPAGO IS NOT NULL") << 1;
    // 121 is 1 customer with a null invoicing flag, 2 with a postal code starting with 46 and 1
    // with no postal code.
    QTest::newRow("the customer listing's customers: a null invoicing flag, postal codes of prefix 46 and none")
        << QStringLiteral("SELECT (SELECT COUNT(*) FROM CLIENTES WHERE CODIGO STARTING WITH 'CM' AND FACTURAAGRUPADA IS NULL)"
                          " + 10 * (SELECT COUNT(*) FROM CLIENTES WHERE CODIGOPOSTAL STARTING WITH '46')"
                          " + 100 * (SELECT COUNT(*) FROM CLIENTES WHERE CODIGO STARTING WITH 'CM' AND CODIGOPOSTAL IS NULL)"
                          " FROM RDB$DATABASE") << 121;
    // 215 is 5 notes, 1 of them undated and 2 with lines.
    QTest::newRow("the customer listing's notes are company 2's, numbered 2500 to 2504, one undated, two with lines")
        << QStringLiteral("SELECT COUNT(*) + 10 * SUM(IIF(FECHAALBARAN IS NULL, 1, 0))"
                          " + 100 * SUM(IIF(EXISTS (SELECT 1 FROM LINEASALBARANVENTA L WHERE L.ALBARANVENTA ="
                          " A.IDALBARANESVENTA), 1, 0)) FROM ALBARANESVENTA A"
                          " JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE"
                          " WHERE C.CODIGO STARTING WITH 'CM' AND A.EMPRESA = 2 AND A.NUMERO BETWEEN 2500 AND 2504") << 215;
    QTest::newRow("customer CG0001 alone has no group or type, and buys in company 3")
        << QStringLiteral("SELECT COUNT(*) FROM CLIENTES C WHERE (C.GRUPOCLIENTES IS NULL OR C.TIPOCLIENTE IS NULL)"
                          " AND C.CODIGO = 'CG0001' AND C.GRUPOEMPRESAS = 1 AND C.GRUPOCLIENTES IS NULL"
                          " AND C.TIPOCLIENTE IS NULL AND EXISTS (SELECT 1 FROM FACTURASVENTA F WHERE F.CLIENTE ="
                          " C.IDCLIENTES AND F.EMPRESA = 3 AND F.NUMERO = 1004)") << 1;
    // The first two counts must be 0; the 1 is customer CG0001, the sole customer besides CM00001
    // without a group or type. Numbers 2500 to 2599 are left out because the customer listing's
    // notes in company 2 use that range.
    QTest::newRow("the commission cases are company 3's only: notes and invoices 1001 and on")
        << QStringLiteral("SELECT (SELECT COUNT(*) FROM ALBARANESVENTA WHERE NUMERO > 1000 AND EMPRESA <> 3"
                          "    AND NUMERO NOT BETWEEN 2500 AND 2599)"
                          " + (SELECT COUNT(*) FROM FACTURASVENTA WHERE NUMERO > 1000 AND EMPRESA <> 3)"
                          " + (SELECT COUNT(*) FROM CLIENTES WHERE (GRUPOCLIENTES IS NULL OR TIPOCLIENTE IS NULL)"
                          "    AND CODIGO <> 'CM00001')"
                          " FROM RDB$DATABASE") << 1;
    QTest::newRow("company 3's credit notes: -100.00 with -100.00 and -50.00 collected")
        << QStringLiteral("SELECT COUNT(*) FROM FACTURASVENTA WHERE EMPRESA = 3 AND TOTALFACTURA = -100"
                          " AND IMPORTECOBRADO IN (-100, -50) AND NUMERO IN (1005, 1006)") << 2;
    // The two EXISTS on lines look for different lines of the same note: one with exactly two
    // agents and one with none.
    QTest::newRow("note 1001 of company 3: lines under two and under no line agent, a non-principal agent")
        << QStringLiteral("SELECT COUNT(*) FROM ALBARANESVENTA A WHERE A.EMPRESA = 3 AND A.NUMERO = 1001"
                          " AND A.FACTURAVENTA IS NULL AND A.IMPORTESATISFECHO = A.IMPORTEALBARAN"
                          " AND A.IMPORTEDESCUENTOPP = 12.5 AND A.IMPORTEDESCUENTOCOMERCIAL = 7.25"
                          " AND EXISTS (SELECT 1 FROM AGENTESALBARANESVENTA G WHERE G.ALBARANVENTA = A.IDALBARANESVENTA"
                          " AND G.AGENTEPRINCIPAL = 0)"
                          " AND EXISTS (SELECT 1 FROM LINEASALBARANVENTA L WHERE L.ALBARANVENTA = A.IDALBARANESVENTA"
                          " AND (SELECT COUNT(*) FROM AGENTESLINEASALBARANVENTA X WHERE X.LINEAALBARANVENTA ="
                          " L.IDLINEASALBARANVENTA) = 2)"
                          " AND EXISTS (SELECT 1 FROM LINEASALBARANVENTA L WHERE L.ALBARANVENTA = A.IDALBARANESVENTA"
                          " AND NOT EXISTS (SELECT 1 FROM AGENTESLINEASALBARANVENTA X WHERE X.LINEAALBARANVENTA ="
                          " L.IDLINEASALBARANVENTA))") << 1;
    QTest::newRow("customer CZ0001 alone has no zone, and buys in company 3")
        << QStringLiteral("SELECT COUNT(*) FROM CLIENTES C WHERE C.ZONA IS NULL AND C.CODIGO = 'CZ0001' AND"
                          " C.GRUPOEMPRESAS = 1 AND EXISTS (SELECT 1 FROM ALBARANESVENTA A WHERE A.CLIENTE ="
                          " C.IDCLIENTES AND A.EMPRESA = 3 AND A.NUMERO = 900)") << 1;
    QTest::newRow("note 901 of company 3: no route, a secondary agent and a returned line")
        << QStringLiteral("SELECT COUNT(*) FROM ALBARANESVENTA A WHERE A.EMPRESA = 3 AND A.NUMERO = 901"
                          " AND A.RUTA IS NULL AND EXISTS (SELECT 1 FROM AGENTESALBARANESVENTA G WHERE"
                          " G.ALBARANVENTA = A.IDALBARANESVENTA AND G.AGENTEPRINCIPAL = 0) AND EXISTS (SELECT 1"
                          " FROM LINEASALBARANVENTA L WHERE L.ALBARANVENTA = A.IDALBARANESVENTA AND"
                          " L.CANTIDADSTOCK1 < 0)") << 1;
    QTest::newRow("one discontinued article per group")
        << QStringLiteral("SELECT COUNT(*) FROM ARTICULOS WHERE DESCATALOGADO = 1") << 2;
    QTest::newRow("articles of a null type: AR0001, AR0003, AR0008 and CV0001 to CV0003")
        << QStringLiteral("SELECT COUNT(*) FROM ARTICULOS WHERE TIPOARTICULO IS NULL AND GRUPOEMPRESAS = 1") << 6;
    // The left join with IS DISTINCT FROM also counts a note that has no series. With an ordinary
    // <> the comparison with null would be unknown and such a note would slip through. The next
    // row and the one on invoice series do the same.
    QTest::newRow("every delivery note in a series of its own company")
        << QStringLiteral("SELECT COUNT(*) FROM ALBARANESVENTA AV LEFT JOIN SERIESDOCUMENTOS S"
                          " ON S.IDSERIESDOCUMENTOS = AV.SERIEDOCUMENTO WHERE S.EMPRESA IS DISTINCT FROM AV.EMPRESA") << 0;
    QTest::newRow("every delivery note to a customer of its company's group")
        << QStringLiteral("SELECT COUNT(*) FROM ALBARANESVENTA AV JOIN EMPRESAS E ON E.IDEMPRESAS = AV.EMPRESA"
                          " LEFT JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE"
                          " WHERE C.GRUPOEMPRESAS IS DISTINCT FROM E.GRUPOEMPRESAS") << 0;
    // The 0.001 absorbs rounding in the sums yet stays well under a cent. Numbers from 700 on are
    // exempt from the check on overcollection, since A 700 of company 1 is overcollected on
    // purpose, as the next row asserts. A negative collected amount is accepted on credit notes
    // alone.
    QTest::newRow("invoice totals add up to the cent")
        << QStringLiteral("SELECT COUNT(*) FROM FACTURASVENTA WHERE ABS(TOTALBASE + TOTALIVA + TOTALRECARGO"
                          " - IMPORTERETENCION - COALESCE(IMPORTERETENCION_2, 0) - COALESCE(IMPORTERETENCION_3, 0)"
                          " - TOTALFACTURA) > 0.001 OR (IMPORTECOBRADO > TOTALFACTURA + 0.001 AND NUMERO < 700)"
                          " OR (IMPORTECOBRADO < 0 AND TOTALFACTURA >= 0)") << 0;
    QTest::newRow("one invoice collected beyond its total: A 700 of company 1")
        << QStringLiteral("SELECT COUNT(*) FROM FACTURASVENTA F JOIN SERIESFACTURAS S ON S.IDSERIESFACTURAS = F.SERIEFACTURA"
                          " WHERE F.IMPORTECOBRADO > F.TOTALFACTURA + 0.001 AND F.EMPRESA = 1 AND S.CODIGO = 'A'"
                          " AND F.NUMERO = 700") << 1;
    QTest::newRow("every invoice in an invoice series of its own company")
        << QStringLiteral("SELECT COUNT(*) FROM FACTURASVENTA F LEFT JOIN SERIESFACTURAS S"
                          " ON S.IDSERIESFACTURAS = F.SERIEFACTURA WHERE S.EMPRESA IS DISTINCT FROM F.EMPRESA") << 0;
    QTest::newRow("an unpaid invoice in every company")
        << QStringLiteral("SELECT COUNT(DISTINCT EMPRESA) FROM FACTURASVENTA WHERE IMPORTECOBRADO = 0") << 5;
    QTest::newRow("a fully paid invoice in every company")
        << QStringLiteral("SELECT COUNT(DISTINCT EMPRESA) FROM FACTURASVENTA WHERE IMPORTECOBRADO = TOTALFACTURA")
        << 5;
    // Requiring a higher key in B counts a pair once and keeps an invoice from being paired with
    // itself, so 1 means one pair.
    QTest::newRow("two invoices of company 1 with the same totals")
        << QStringLiteral("SELECT COUNT(*) FROM FACTURASVENTA A JOIN FACTURASVENTA B ON B.EMPRESA = A.EMPRESA"
                          " AND B.IDFACTURASVENTA > A.IDFACTURASVENTA AND B.TOTALBASE = A.TOTALBASE"
                          " AND B.TOTALFACTURA = A.TOTALFACTURA WHERE A.EMPRESA = 1") << 1;
    QTest::newRow("every invoice has an agent's summary")
        << QStringLiteral("SELECT COUNT(*) FROM FACTURASVENTA F WHERE NOT EXISTS (SELECT 1 FROM RESUMENVENTAAGENTES R"
                          " WHERE R.FACTURAVENTA = F.IDFACTURASVENTA) AND F.NUMERO < 700") << 0;
    // The condition on the sum is the same for every summary row of invoice 3: it lets all of them
    // through or none. The 2 is thus the number of agents, reached when the bases also add up.
    QTest::newRow("invoice 3 is shared by two agents whose bases add up to its own")
        << QStringLiteral("SELECT COUNT(*) FROM RESUMENVENTAAGENTES R JOIN FACTURASVENTA F"
                          " ON F.IDFACTURASVENTA = R.FACTURAVENTA WHERE F.IDFACTURASVENTA = 3 AND ABS(F.TOTALBASE -"
                          " (SELECT SUM(TOTALBASEIMPONIBLE) FROM RESUMENVENTAAGENTES WHERE FACTURAVENTA = 3)) < 0.001")
        << 2;
    QTest::newRow("alcohol by grade for companies 1 and 4 only")
        << QStringLiteral("SELECT COUNT(DISTINCT F.EMPRESA) FROM ALCOHOL_RESUMENGRADO A JOIN FACTURASVENTA F"
                          " ON F.IDFACTURASVENTA = A.IDFACTURAVENTA WHERE F.EMPRESA IN (1, 4)") << 2;
    QTest::newRow("complex commissions of a calculation other than P and I")
        << QStringLiteral("SELECT COUNT(*) FROM COMISIONESCOMPLEJAS WHERE TIPOCALCULO NOT IN ('P', 'I')") << 5;
    QTest::newRow("a settled commission of a null article type")
        << QStringLiteral("SELECT COUNT(*) FROM TMPLIQUIDACIONCOMISIONESCOMP WHERE TIPOARTICULO IS NULL"
                          " AND EMPRESA = 1") << 1;
    QTest::newRow("no delivery runs")
        << QStringLiteral("SELECT (SELECT COUNT(*) FROM REPARTOSCABECERA) + (SELECT COUNT(*) FROM REPARTOSLINEAS)"
                          " FROM RDB$DATABASE") << 0;
    // Three store-outs and one entry in each of 5 companies make 20, and one more in each of the 3
    // companies of group 1 makes 23.
    QTest::newRow("warehouse slips: three store-outs of a deposit warehouse and an entry per company, and the quadrant's store-out of \"03\" per company of group 1")
        << QStringLiteral("SELECT COUNT(*) FROM PARTEALMACEN P JOIN ALMACENES A ON A.IDALMACENES = P.ALMACEN"
                          " WHERE (P.TIPOMOVIMIENTO = 'S' AND A.ALMACENDEPOSITOSN = 1)"
                          " OR (P.TIPOMOVIMIENTO = 'E' AND A.CODIGO = '01')") << 23;
    // Two slips in each of 5 companies and one more in each of the 3 companies of group 1 make 13.
    QTest::newRow("per company a store-out of type ST and one of the ordinary warehouse, and the quadrant's ST per company of group 1")
        << QStringLiteral("SELECT COUNT(*) FROM PARTEALMACEN P JOIN ALMACENES A ON A.IDALMACENES = P.ALMACEN"
                          " WHERE (P.TIPOMOVIMIENTO = 'ST' AND A.ALMACENDEPOSITOSN = 1)"
                          " OR (P.TIPOMOVIMIENTO = 'S' AND A.CODIGO = '01')") << 13;
    QTest::newRow("two lines per warehouse slip, the deposit situation's four, the quadrant's two and three production lines per company")
        << QStringLiteral("SELECT COUNT(*) FROM LINEASPARTEALMACEN") << 71;
    QTest::newRow("a production entry and a production exit per company")
        << QStringLiteral("SELECT COUNT(*) FROM PARTEALMACEN WHERE TIPOMOVIMIENTO IN ('FE', 'FS')") << 10;
    QTest::newRow("customer statistics in the notes' two years, 2023 and 2024")
        << QStringLiteral("SELECT COUNT(DISTINCT ANIO) FROM ESTADISTICASCLIENTEMES WHERE ANIO IN (2023, 2024)") << 2;
    // RDB$DATABASE has a single row, so the count is 1 when the two sums agree and 0 when they do
    // not. Inner joins limit the second sum to notes that have an invoice.
    QTest::newRow("customer statistics add up to the invoiced notes' lines of company 1")
        << QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE ABS((SELECT SUM(VENTANETA) FROM"
                          " ESTADISTICASCLIENTEMES WHERE EMPRESA = 1) - (SELECT SUM(L.IMPORTELINEA) FROM"
                          " LINEASALBARANVENTA L JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA"
                          " JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = A.FACTURAVENTA"
                          " WHERE A.EMPRESA = 1)) < 0.001") << 1;
    // The month is that of the invoice and not of the note: a note delivered in December and
    // invoiced in January belongs to January.
    QTest::newRow("customer statistics: each invoiced note's customer in the month of its invoice")
        << QStringLiteral("SELECT COUNT(*) FROM ALBARANESVENTA A JOIN FACTURASVENTA F"
                          " ON F.IDFACTURASVENTA = A.FACTURAVENTA WHERE NOT EXISTS (SELECT 1 FROM"
                          " ESTADISTICASCLIENTEMES E WHERE E.EMPRESA = A.EMPRESA AND E.IDCLIENTE = A.CLIENTE"
                          " AND E.ANIO = EXTRACT(YEAR FROM F.FECHAALTAFACTURA)"
                          " AND E.MES = EXTRACT(MONTH FROM F.FECHAALTAFACTURA))") << 0;
    QTest::newRow("customer/family/article statistics of company 1 in both years")
        << QStringLiteral("SELECT COUNT(DISTINCT ANIO_ECFM) FROM ESTADISTICA_CLI_FAM_ARTICULOS WHERE IDEMPRESA_ECFM = 1")
        << 2;
    // Subtracts the number of distinct company, supplier, year and month combinations in the
    // purchase notes from the number of statistics rows. A surplus gives a positive figure and a
    // gap a negative one.
    QTest::newRow("supplier statistics: one row per company, supplier and month of its purchase notes")
        << QStringLiteral("SELECT (SELECT COUNT(*) FROM ESTADISTICASPROVEEDORMES) - (SELECT COUNT(*) FROM (SELECT"
                          " DISTINCT EMPRESA, PROVEEDOR, EXTRACT(YEAR FROM FECHAALBARAN) AS ANIO,"
                          " EXTRACT(MONTH FROM FECHAALBARAN) AS MES FROM ALBARANESCOMPRA WHERE FECHAALBARAN IS NOT NULL) N)"
                          " FROM RDB$DATABASE")
        << 0; // a note without a date has no month
    // Recomputes each row's figure from the purchase lines. COALESCE turns a month whose notes
    // have no lines into 0, which the row must then hold.
    QTest::newRow("supplier statistics: each month's net purchases are its notes' lines")
        << QStringLiteral("SELECT COUNT(*) FROM ESTADISTICASPROVEEDORMES E WHERE ABS(E.COMPRANETA - (SELECT"
                          " COALESCE(SUM(L.IMPORTELINEA), 0) FROM ALBARANESCOMPRA A JOIN LINEASALBARANCOMPRA L"
                          " ON L.ALBARANCOMPRA = A.IDALBARANESCOMPRA WHERE A.EMPRESA = E.EMPRESA AND A.PROVEEDOR ="
                          " E.IDPROVEEDOR AND EXTRACT(YEAR FROM A.FECHAALBARAN) = E.ANIO"
                          " AND EXTRACT(MONTH FROM A.FECHAALBARAN) = E.MES)) > 0.001") << 0;
    // Two notes for 4 customers in 5 companies make 40, and one for 6 customers in the 3 companies
    // of group 1 makes 18: 58 together.
    QTest::newRow("deposit notes: two for each of four customers per company, one for six more per company of group 1")
        << QStringLiteral("SELECT COUNT(*) FROM ALBARANESDEPOSITO") << 58;
    QTest::newRow("every deposit line in a deposit warehouse, the quadrant's three of \"03\" per company of group 1")
        << QStringLiteral("SELECT COUNT(*) FROM LINEASALBARANDEPOSITO L JOIN ALMACENES A ON A.IDALMACENES = L.ALMACENDEPOSITO"
                          " WHERE A.ALMACENDEPOSITOSN = 1 AND A.CODIGO = '03'") << 9;
    QTest::newRow("no deposit line without its deposit warehouse")
        << QStringLiteral("SELECT COUNT(*) FROM LINEASALBARANDEPOSITO WHERE ALMACENDEPOSITO IS NULL") << 0;
    // Four customers with deposits in each of 5 companies make 20.
    QTest::newRow("one used-up deposit line per customer with deposits")
        << QStringLiteral("SELECT COUNT(*) FROM LINEASALBARANDEPOSITO WHERE CANTIDAD_DISPONIBLE = 0") << 20;
    QTest::newRow("pre-assigned quantities and a note before the initial-stock date per company")
        << QStringLiteral("SELECT COUNT(*) FROM LINEASALBARANDEPOSITO L JOIN ALBARANESDEPOSITO A"
                          " ON A.IDALBARANESDEPOSITO = L.ALBARANDEPOSITO WHERE L.CANTIDAD_PREASIGNADA > 0"
                          " OR A.FECHAALBARAN < '2023-01-01'") << 21;
    QTest::newRow("the accumulation procedure gives one row per article and month moved")
        << QStringLiteral("SELECT COUNT(*) FROM PR_ESTADISTICAS_ACUM_ART(1, 2, 2023, 0, '', '', 0, '', '', 0, '', '',"
                          " 0, '', '', 0, '', '', 0, '', '', 1) WHERE MES BETWEEN 10 AND 12") << 14;
    // Each MAX is 1 if at least one row has both the quantity and the amount of that kind above
    // zero, so 6 means that all six kinds occur, though not in the same row.
    QTest::newRow("group 1's accumulations of 2023 show purchases, returns, warehouse entries and exits and production entries and exits")
        << QStringLiteral("SELECT MAX(IIF(CANTIDADCOMPRAS > 0 AND IMPORTECOMPRAS > 0, 1, 0))"
                          " + MAX(IIF(CANTIDADDEVOLUCIONES > 0 AND IMPORTEDEVOLUCIONES > 0, 1, 0))"
                          " + MAX(IIF(CANTIDADENTRADA > 0 AND IMPORTEENTRADA > 0, 1, 0))"
                          " + MAX(IIF(CANTIDADSALIDA > 0 AND IMPORTESALIDA > 0, 1, 0))"
                          " + MAX(IIF(ENTRADAPRODUCCION > 0 AND IMPORTEENTRADAPRODUCCION > 0, 1, 0))"
                          " + MAX(IIF(SALIDASPRODUCCION > 0 AND IMPORTESALIDASPRODUCCION > 0, 1, 0))"
                          " FROM PR_ESTADISTICAS_ACUM_ART(0, 2, 2023, 0, '', '', 0, '', '', 0, '', '',"
                          " 0, '', '', 0, '', '', 0, '', '', 1)") << 6;
}

void TestSampleData::documentsKeepTheirPromises()
{
    QFETCH(QString, sql);
    QFETCH(int, expected);
    // A query that returns no row gives -1 here and fails, since no expected value in the table is
    // negative.
    QCOMPARE(countOf(*m_db, sql), expected);
}

// The sample's customer statistics are the regeneration procedure's: running it again, for one
// company and year or for every company and year with invoices, gives the same rows (values to
// twelve significant digits, as the sums may add in another order). Rolled back afterwards.
void TestSampleData::regeneratingTheCustomerStatisticsChangesNoRow_data()
{
    QTest::addColumn<QString>("which"); // the company and year pairs regenerated
    // FIRST 1 takes one of company 2's pairs without fixing which year; the result must hold for
    // whichever comes.
    QTest::newRow("one company and year") << QStringLiteral(
        "SELECT FIRST 1 A.EMPRESA, EXTRACT(YEAR FROM F.FECHAALTAFACTURA) FROM ALBARANESVENTA A"
        " JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = A.FACTURAVENTA WHERE A.EMPRESA = 2");
    // Sorted by position: years rising and, within a year, companies falling. The regeneration
    // must give the same rows in this order of calls too.
    QTest::newRow("every company and year") << QStringLiteral(
        "SELECT DISTINCT A.EMPRESA, EXTRACT(YEAR FROM F.FECHAALTAFACTURA) FROM ALBARANESVENTA A"
        " JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = A.FACTURAVENTA ORDER BY 2, 1 DESC");
}

void TestSampleData::regeneratingTheCustomerStatisticsChangesNoRow()
{
    QFETCH(QString, which);
    // The test holds the transaction itself instead of using the helpers, which commit. Reading
    // before, regenerating and reading after all happen inside it, so the changes can be seen and
    // still be undone.
    fb::Transaction transaction(*m_db);
    transaction.start();
    // Called before and after the regeneration. Each call prepares a new statement in the open
    // transaction and so sees its uncommitted changes. The sort by company, customer, year and
    // month lets the two lists be compared by index.
    auto rows = [&] {
        QStringList out;
        fb::Statement st(*m_db);
        st.prepare(transaction, QStringLiteral("SELECT * FROM ESTADISTICASCLIENTEMES"
                                               " ORDER BY EMPRESA, IDCLIENTE, ANIO, MES"));
        st.execute(transaction);
        while (st.fetch()) {
            QStringList row;
            for (int i = 0; i < st.columnCount(); ++i) {
                const QVariant v = st.value(i);
                // Twelve digits hide the last bits of a sum: 0.1 + 0.2 is not stored as the same
                // double as 0.3, but both are written as 0.3 here.
                row << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 12) : v.toString());
            }
            out << row.join(QLatin1Char(';'));
        }
        return out;
    };
    const QStringList before = rows();
    QVERIFY(before.size() >= 10);
    // The pairs are read out in full and their statement is gone before the procedure starts to
    // change the statistics.
    std::vector<std::pair<int, int>> pairs;
    {
        fb::Statement st(*m_db);
        st.prepare(transaction, which);
        st.execute(transaction);
        while (st.fetch())
            pairs.emplace_back(st.value(0).toInt(), st.value(1).toInt());
    }
    QVERIFY(!pairs.empty());
    for (const auto &[company, year] : pairs) {
        fb::Statement st(*m_db);
        st.prepare(transaction, QStringLiteral("EXECUTE PROCEDURE PRGENERARESTADISTICACLIENTES(:E, :A)"));
        st.setParameter(QStringLiteral("E"), company);
        st.setParameter(QStringLiteral("A"), year);
        st.execute(transaction);
    }
    const QStringList after = rows();
    // The rollback comes before the comparisons because a failing QCOMPARE leaves the method at
    // once. In this order the shared database is restored by then, whatever the comparisons say.
    transaction.rollback();
    // The sizes are compared first, as the loop runs over before and uses the same index in after.
    QCOMPARE(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        QCOMPARE(after[i], before[i]);
}

// Every measure of every customer statistics row against the same figure summed here from the
// notes: the lines' and the headers' sums of the customer's notes invoiced in that month, and the
// three shares from the rows' net sales (of the month, of the company's year, of the group's year).
void TestSampleData::customerStatisticsAgreeWithTheirNotes_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected"); // a figure of row E
    // The tail of a subquery: the closing parenthesis belongs to the one that suma opens. E is the
    // statistics row of the outer query, and %1 is room for a join to the lines.
    const QString notas = QStringLiteral(
        " FROM ALBARANESVENTA A JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = A.FACTURAVENTA %1"
        " WHERE A.EMPRESA = E.EMPRESA AND A.CLIENTE = E.IDCLIENTE AND EXTRACT(YEAR FROM F.FECHAALTAFACTURA) = E.ANIO"
        " AND EXTRACT(MONTH FROM F.FECHAALTAFACTURA) = E.MES)");
    const QString lineas =
        notas.arg(QStringLiteral("JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = A.IDALBARANESVENTA"));
    // Header amounts need the version without the lines. Joined to its lines, a note with three
    // lines and 10 of carriage would add 30 instead of 10.
    const QString cabeceras = notas.arg(QString());
    // COALESCE makes the sum 0, not null, when no note matches, so that the comparison in the test
    // still has a number to work with.
    const auto suma = [](const char *expr, const QString &from) {
        return QStringLiteral("(SELECT COALESCE(SUM(%1), 0)").arg(QLatin1String(expr)) + from;
    };
    QTest::newRow("gross") << "VENTABRUTA" << suma("L.IMPORTEBRUTO", lineas);
    QTest::newRow("net") << "VENTANETA" << suma("L.IMPORTELINEA", lineas);
    QTest::newRow("cost") << "COSTEVENTA" << suma("L.PRECIOMEDIOCOSTE * L.CANTIDADSTOCK1", lineas);
    // Returns are lines with a negative amount, reported as a positive figure. The CASE has no
    // ELSE, so other lines give null, which SUM leaves out.
    QTest::newRow("returns") << "DEVOLUCIONES" << suma("CASE WHEN L.IMPORTELINEA < 0 THEN -L.IMPORTELINEA END", lineas);
    QTest::newRow("line discounts") << "DESCUENTOLINEAS" << suma("L.IMPORTEDESCUENTOS", lineas);
    QTest::newRow("commissions") << "COMISIONES" << suma("L.IMPORTECOMISIONES", lineas);
    QTest::newRow("VAT") << "IMPORTEIVA" << suma("L.IMPORTEIVA", lineas);
    QTest::newRow("surcharge") << "IMPORTERECARGO" << suma("L.IMPORTERECARGO", lineas);
    QTest::newRow("profit") << "BENEFICIOVENTA"
                            << suma("L.IMPORTELINEA - L.PRECIOMEDIOCOSTE * L.CANTIDADSTOCK1", lineas);
    QTest::newRow("carriage") << "PORTES" << suma("A.PORTES", cabeceras);
    QTest::newRow("expenses") << "GASTOS" << suma("A.IMPORTEGASTOS", cabeceras);
    QTest::newRow("prompt-payment discount") << "DESCUENTOPP" << suma("A.IMPORTEDESCUENTOPP", cabeceras);
    QTest::newRow("carriage profit") << "BENEFICIOPORTES" << suma("A.PORTES - A.COSTE_PORTES", cabeceras);
    // A share in percent: 25 out of 200 gives 12.5. NULLIF turns a total of zero into null, which
    // avoids a division by zero, and COALESCE then makes the share 0.
    const auto parte = [](const char *propia, const char *total) {
        return QStringLiteral("COALESCE((SELECT %1 * 100 / NULLIF(%2, 0) FROM RDB$DATABASE), 0)")
            .arg(QLatin1String(propia), QLatin1String(total));
    };
    QTest::newRow("share of the month")
        << "RANKING"
        << parte("E.VENTANETA", "(SELECT SUM(T.VENTANETA) FROM ESTADISTICASCLIENTEMES T WHERE T.EMPRESA = E.EMPRESA"
                                " AND T.ANIO = E.ANIO AND T.MES = E.MES)");
    // Both sums run over the whole year, so the statistics rows of one customer in one company and
    // year are all expected to hold the same share.
    QTest::newRow("share of the company's year")
        << "RANKING_ANUAL"
        << parte("(SELECT SUM(T.VENTANETA) FROM ESTADISTICASCLIENTEMES T WHERE T.EMPRESA = E.EMPRESA"
                 " AND T.ANIO = E.ANIO AND T.IDCLIENTE = E.IDCLIENTE)",
                 "(SELECT SUM(T.VENTANETA) FROM ESTADISTICASCLIENTEMES T WHERE T.EMPRESA = E.EMPRESA"
                 " AND T.ANIO = E.ANIO)");
    // P is the row's own company and G every company of the same group: for company 2 the list is
    // 1, 2 and 3. The fragment starts with AND and is added before the closing parenthesis of both
    // subqueries.
    const char *grupo = " AND T.EMPRESA IN (SELECT G.IDEMPRESAS FROM EMPRESAS G JOIN EMPRESAS P"
                        " ON P.GRUPOEMPRESAS = G.GRUPOEMPRESAS WHERE P.IDEMPRESAS = E.EMPRESA)";
    // The pointers from qPrintable last until the end of this whole expression, and parte has
    // copied the text into its QString before that. Keeping them in variables first would leave
    // them dangling.
    QTest::newRow("share of the group's year")
        << "RANKING_ANUAL_GRUPO"
        << parte(qPrintable(QStringLiteral("(SELECT SUM(T.VENTANETA) FROM ESTADISTICASCLIENTEMES T WHERE T.ANIO = E.ANIO"
                                           " AND T.IDCLIENTE = E.IDCLIENTE")
                            + QLatin1String(grupo) + QLatin1Char(')')),
                 qPrintable(QStringLiteral("(SELECT SUM(T.VENTANETA) FROM ESTADISTICASCLIENTEMES T WHERE T.ANIO = E.ANIO")
                            + QLatin1String(grupo) + QLatin1Char(')')));
}

void TestSampleData::customerStatisticsAgreeWithTheirNotes()
{
    QFETCH(QString, column);
    QFETCH(QString, expected);
    // With no statistics rows the comparison below would find no differences and pass, so a number
    // of rows is required first.
    QVERIFY(countOf(*m_db, QStringLiteral("SELECT COUNT(*) FROM ESTADISTICASCLIENTEMES")) > 10);
    // Column and figure are SQL text, which cannot be bound. The alias E must stay as it is,
    // because the expressions of the table refer to it.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ESTADISTICASCLIENTEMES E WHERE ABS(E.%1 - %2) > 0.0001")
                            .arg(column, expected);
    QCOMPARE(countOf(*m_db, sql), 0);
}

void TestSampleData::scaleTwoHasMoreRowsInScaledTables_data()
{
    QTest::addColumn<QString>("table");
    // Tables whose row count grows with the scale. Those that must stay the same, such as
    // companies and users, are covered by the next test.
    for (const char *table : {"ALMACENES", "TARIFAS", "BANCOS", "INTERVALODIASINTERES", "RUTAS", "ZONAS",
                              "TIPOSCLIENTES", "GRUPOSCLIENTES", "AGENCIASTRANSPORTE", "AGENTESVENTA",
                              "CARACTERISTICASEMPRESA", "CLIENTES", "ARTICULOS", "ALBARANESVENTA",
                              "LINEASALBARANVENTA", "FACTURASVENTA", "RESUMENVENTAAGENTES"})
        QTest::newRow(table) << QString::fromLatin1(table);
}

void TestSampleData::scaleTwoHasMoreRowsInScaledTables()
{
    QFETCH(QString, table);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
    const int atOne = countOf(*m_db, sql);
    // Without rows at scale 1, a single row at scale 2 would be enough to pass.
    QVERIFY(atOne > 0);
    QVERIFY2(countOf(scaleTwo(), sql) > atOne, qPrintable(table));
}

void TestSampleData::demoIdsDoNotDependOnTheScale_data()
{
    QTest::addColumn<QString>("sql");
    // Key and value are joined into one text, such as 1:1 for company 1 in group 1, so that a list
    // of one column compares both at once.
    QTest::newRow("companies and their groups")
        << QStringLiteral("SELECT IDEMPRESAS || ':' || GRUPOEMPRESAS FROM EMPRESAS ORDER BY IDEMPRESAS");
    QTest::newRow("users") << QStringLiteral("SELECT IDUSUARIOS || ':' || USUARIO FROM USUARIOS ORDER BY IDUSUARIOS");
    QTest::newRow("currencies") << QStringLiteral("SELECT IDMONEDAS || ':' || CODIGO FROM MONEDAS ORDER BY IDMONEDAS");
}

void TestSampleData::demoIdsDoNotDependOnTheScale()
{
    QFETCH(QString, sql);
    const QStringList atOne = columnOf(*m_db, sql);
    QVERIFY(!atOne.isEmpty());
    // Compares whole lists, so an added or missing row at scale 2 fails as much as a changed id.
    // The check above keeps two empty lists from passing.
    QCOMPARE(columnOf(scaleTwo(), sql), atOne);
}

void TestSampleData::longNotesGoToTheFirstCompanyOnly()
{
    // Scale 3 makes 16 random notes per company; with 10 lines per note those of company 1 are
    // the only notes of 10 lines, and the other companies still get their random notes.
    SampleOptions options;
    options.scale = 3;
    options.linesPerNote = 10;
    const QString file = m_dir.filePath(QStringLiteral("long-notes.fdb"));
    // This overload takes the options as a whole, since the lines per note cannot be given through
    // the plain scale used elsewhere. The database serves this one test, so it is local and not
    // kept like m_scaleTwo.
    SampleDatabase::create(file, options, SampleDatabase::builtInSchemaDir(), false);
    fb::Attachment db;
    db.open(settingsFor(file));
    // Gives one text per company, company:count, for the notes that meet the condition put in
    // place of %1. A company with no such note does not appear.
    const QString perCompany = QStringLiteral(
        "SELECT A.EMPRESA || ':' || COUNT(*) FROM ALBARANESVENTA A WHERE %1 GROUP BY A.EMPRESA ORDER BY A.EMPRESA");
    // The single entry 1:16 says two things: company 1 has 16 notes of ten lines, and no other
    // company has even one.
    QCOMPARE(columnOf(db, perCompany.arg(QStringLiteral("(SELECT COUNT(*) FROM LINEASALBARANVENTA L"
                                                        " WHERE L.ALBARANVENTA = A.IDALBARANESVENTA) = 10"))),
             QStringList{QStringLiteral("1:16")});
    // Four entries, one for each of the companies 2 to 5. Each must count more than 16 because the
    // notes made on purpose come on top of the 16 random ones. section() takes the part after the
    // colon: 20 from 2:20.
    const QStringList notes = columnOf(db, perCompany.arg(QStringLiteral("A.EMPRESA <> 1")));
    QCOMPARE(notes.size(), 4);
    for (const QString &company : notes)
        QVERIFY2(company.section(QLatin1Char(':'), 1).toInt() > 16, qPrintable(company));
}

// Creates a QCoreApplication and no GUI application, so the tests run without a display.
QTEST_GUILESS_MAIN(TestSampleData)
#include "tst_sampledata.moc"
