/*
 * Checks which field objects a query keeps, replaces or restyles when it is closed, given a
 * statement and opened again. Two statements with the same column types but mostly different names
 * show whether fields are matched by name and not just by shape. Fields made from the statement
 * follow its columns, while fields declared beforehand stay as they are.
 */
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibquery.h"
#include "platform/sqldata/ibtransaction.h"
#include "tests/support/testdatabase.h"

#include <QTest>

#include <memory>

namespace {

// Two statements of one shape (an integer, a text of one length, a double) whose columns are
// named apart, but for the amount they share.
const char *const kPorZonas =
    "select 1 as IDZONAS, cast('Zona Norte' as varchar(20)) as NOMBREZONA, 10.5e0 as IMPORTE "
    "from RDB$DATABASE";
// The values differ from those of the other statement in every column, so one left over from the
// earlier run would show.
const char *const kPorRutas =
    "select 7 as IDRUTAS, cast('Ruta 7' as varchar(20)) as NOMBRERUTA, 20.25e0 as IMPORTE "
    "from RDB$DATABASE";

} // namespace

class tst_FieldRebuild : public QObject
{
    Q_OBJECT

private slots:
    // Every test gets a new database. The queries are local to the tests, so they are gone before
    // cleanup() drops the database they point to.
    void init()
    {
        m_db = testdb::openDatabase(testdb::createEmpty(testdb::Road::Embedded));
    }
    void cleanup() { m_db.reset(); }

    void aStatementOfTheSameShapeWithOtherNamesGetsItsOwnFields();
    void rerunningTheSameStatementKeepsTheFieldsAndWhatWasSetOnThem();
    void aFieldOfTheSameNameAndTypeKeepsHowItIsShown();
    void declaredFieldsAreNeverReplaced();

private:
    std::unique_ptr<data::IBDatabase> m_db;
};

void tst_FieldRebuild::aStatementOfTheSameShapeWithOtherNamesGetsItsOwnFields()
{
    data::IBQuery q;
    q.setDatabase(m_db.get());
    q.setSql(QString::fromLatin1(kPorZonas));
    q.open();
    QCOMPARE(q.fieldByName("IDZONAS")->asInteger(), 1);
    q.close();

    q.setSql(QString::fromLatin1(kPorRutas));
    q.open();
    QCOMPARE(q.fieldCount(), 3);
    // findField() gives null for a name that is not there, which lets the test ask for absent
    // fields.
    QVERIFY(!q.findField("IDZONAS"));
    QVERIFY(!q.findField("NOMBREZONA"));
    QCOMPARE(q.fieldByName("IDRUTAS")->asInteger(), 7);
    QCOMPARE(q.fieldByName("NOMBRERUTA")->asString(), QString("Ruta 7"));
    QCOMPARE(q.fieldByName("IMPORTE")->asFloat(), 20.25);

    // And back: the first statement's names return.
    q.close();
    q.setSql(QString::fromLatin1(kPorZonas));
    q.open();
    QVERIFY(!q.findField("IDRUTAS"));
    QCOMPARE(q.fieldByName("NOMBREZONA")->asString(), QString("Zona Norte"));
}

void tst_FieldRebuild::rerunningTheSameStatementKeepsTheFieldsAndWhatWasSetOnThem()
{
    data::IBQuery q;
    q.setDatabase(m_db.get());
    q.setSql(QString::fromLatin1(kPorZonas));
    q.open();
    data::Field *nombre = q.fieldByName("NOMBREZONA");
    nombre->setDisplayLabel("Zona");
    nombre->setDisplayWidth(25);
    q.close();
    q.setSql(QString::fromLatin1(kPorZonas)); // set again, as a report does before every run
    q.open();
    // The pointers themselves are compared: code that holds a field across a rerun must still hold
    // the live one.
    QCOMPARE(q.fieldByName("NOMBREZONA"), nombre);
    QCOMPARE(nombre->displayLabel(), QString("Zona"));
    QCOMPARE(nombre->displayWidth(), 25);
}

void tst_FieldRebuild::aFieldOfTheSameNameAndTypeKeepsHowItIsShown()
{
    data::IBQuery q;
    q.setDatabase(m_db.get());
    q.setSql(QString::fromLatin1(kPorZonas));
    q.open();
    data::Field *importe = q.fieldByName("IMPORTE");
    importe->setDisplayLabel("Importe");
    importe->setDisplayFormat("#,##0.00");
    importe->setAlignment(Qt::AlignRight);
    importe->onGetText = [](data::Field &f, QString &text, bool) { text = "= " + QString::number(f.asFloat()); };
    q.fieldByName("NOMBREZONA")->setDisplayLabel("Zona");
    q.close();

    q.setSql(QString::fromLatin1(kPorRutas));
    q.open();
    // The field is looked up again because only its look is promised here, not that it is the same
    // object.
    importe = q.fieldByName("IMPORTE");
    QCOMPARE(importe->displayLabel(), QString("Importe"));
    QCOMPARE(importe->displayFormat(), QString("#,##0.00"));
    QCOMPARE(importe->alignment(), Qt::AlignRight);
    // The handler runs on the new row's value, 20.25 and not the earlier 10.5, and its text wins
    // over the display format, which would have shown two decimals with no equals sign.
    QCOMPARE(importe->displayText(), QString("= 20.25"));
    // A field of another name starts plain: the zone's title is not the route's.
    QCOMPARE(q.fieldByName("NOMBRERUTA")->displayLabel(), QString("NOMBRERUTA"));
}

void tst_FieldRebuild::declaredFieldsAreNeverReplaced()
{
    data::IBQuery q;
    q.setDatabase(m_db.get());
    q.addField("IDZONAS", data::FieldType::Integer);
    q.addField("NOMBREZONA", data::FieldType::String, 20);
    q.setSql(QString::fromLatin1(kPorRutas));
    q.open();
    // The statement returns three columns, none with a declared name. Opening must still succeed
    // and add no field for them.
    QCOMPARE(q.fieldCount(), 2);
    QVERIFY(q.findField("IDZONAS"));
    QVERIFY(!q.findField("IDRUTAS"));
}

QTEST_GUILESS_MAIN(tst_FieldRebuild)
#include "tst_fieldrebuild.moc"
