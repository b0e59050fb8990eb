/*
 * Checks the in-memory table through the dataset interface: sorting, emptying, reopening, adding
 * fields and inserting into a large table. table() builds a small open table from literal rows and
 * stands on its first record; walk() turns a table back into one string, so a single comparison
 * covers both the order and the content of the rows. The tests share no table, so they can run in
 * any order. walk() moves the cursor, so a check on the current record has to be made without it.
 */
#include "platform/dataset/dataerror.h"
#include "platform/dataset/memorydata.h"

#include <QTest>

using namespace data;

namespace {

struct Row
{
    QString nombre;
    QVariant cantidad; // invalid for null
    double importe;
};

// The fields are declared before open(), and their order fixes the indexes used below: 0 is
// NOMBRE, 1 is CANTIDAD, 2 is IMPORTE.
std::unique_ptr<MemoryData> table(const QList<Row> &rows)
{
    auto ds = std::make_unique<MemoryData>();
    ds->addField(QStringLiteral("NOMBRE"), FieldType::String, 30);
    ds->addField(QStringLiteral("CANTIDAD"), FieldType::Integer);
    ds->addField(QStringLiteral("IMPORTE"), FieldType::Float);
    ds->open();
    for (const Row &r : rows) {
        ds->append();
        ds->field(0)->setAsString(r.nombre);
        // Goes through setValue() because an invalid QVariant stands for null here, which a plain
        // int could not express.
        ds->field(1)->setValue(r.cantidad);
        ds->field(2)->setAsFloat(r.importe);
        ds->post();
    }
    // After the loop the cursor is on the last row appended; the tests count on starting from the
    // first.
    ds->first();
    return ds;
}

// Gives "name/quantity" for each record, separated by blanks. A null quantity reads as empty text,
// so the row ("b", null) comes out as "b/".
QString walk(DataSet &ds)
{
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next())
        out << QStringLiteral("%1/%2").arg(ds.field(0)->asString(), ds.field(1)->asString());
    return out.join(u' ');
}

} // namespace

class tst_MemoryData : public QObject
{
    Q_OBJECT

private slots:
    void sortOnFields_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<bool>("caseInsensitive");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("order");
        // Equal keys keep the order they had ("b" was before "B").
        QTest::newRow("one text key, without regard to case") << "NOMBRE" << true << false << "a/1 b/ B/2 c/3";
        QTest::newRow("integer key, nulls first") << "CANTIDAD" << true << false << "b/ a/1 B/2 c/3";
        QTest::newRow("descending puts nulls last") << "CANTIDAD" << true << true << "c/3 B/2 a/1 b/";
        // IMPORTE decides first: 1.0 for "a", 5.0 for "b" and "B", 9.0 for "c". Without regard to
        // case the two names also tie, so "b" stays before "B".
        QTest::newRow("two keys in the order given") << "IMPORTE;NOMBRE" << true << false << "a/1 b/ B/2 c/3";
        // Descending applies to both keys: the tie at 5.0 is settled by CANTIDAD, where 2 comes
        // before null, so "B/2" precedes "b/".
        QTest::newRow("two keys, both descending") << "IMPORTE;CANTIDAD" << true << true << "c/3 B/2 b/ a/1";
        QTest::newRow("field names ignore case and blanks") << " importe ; nombre " << true << false << "a/1 b/ B/2 c/3";
    }
    void sortOnFields()
    {
        QFETCH(QString, fields);
        QFETCH(bool, caseInsensitive);
        QFETCH(bool, descending);
        QFETCH(QString, order);
        auto ds = table({{"c", 3, 9.0}, {"b", QVariant(), 5.0}, {"B", 2, 5.0}, {"a", 1, 1.0}});
        ds->sortOnFields(fields, caseInsensitive, descending);
        QCOMPARE(walk(*ds), order);
    }

    // Spanish names: accents do not send a name to the end, and "Ñ" comes after "N".
    void sortFollowsTheLocaleCollation()
    {
        // A default-constructed QLocale copies the current default. That default belongs to the
        // whole process, so it is put back before the comparison, which leaves the function when
        // it fails.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        auto ds = table({{"Zamora", 1, 0}, {"Álvarez", 2, 0}, {"Ñandú", 3, 0}, {"nieto", 4, 0}, {"Ortega", 5, 0}});
        ds->sortOnFields(QStringLiteral("NOMBRE"), true, false);
        QLocale::setDefault(before);
        QCOMPARE(walk(*ds), QStringLiteral("Álvarez/2 nieto/4 Ñandú/3 Ortega/5 Zamora/1"));
    }

    void sortKeepsTheCurrentRecord()
    {
        auto ds = table({{"c", 3, 0}, {"a", 1, 0}, {"b", 2, 0}});
        // Record numbers count from 1. "a" is record 2 before the sort and record 1 after it, and
        // the cursor must have moved along with it.
        ds->setRecNo(2); // "a"
        ds->sortOnFields(QStringLiteral("NOMBRE"));
        QCOMPARE(ds->field(0)->asString(), QStringLiteral("a"));
        QCOMPARE(ds->recNo(), 1);
    }

    void sortPostsAPendingEdit()
    {
        auto ds = table({{"b", 1, 0}, {"c", 2, 0}});
        // The edit is left unposted on purpose. The sort has to store "z" first and then order by
        // it; sorting on the old "b" would leave this row in front.
        ds->edit();
        ds->field(0)->setAsString(QStringLiteral("z"));
        ds->sortOnFields(QStringLiteral("NOMBRE"));
        QCOMPARE(walk(*ds), QStringLiteral("c/2 z/1"));
    }

    void sortOnAMissingFieldIsRefused()
    {
        auto ds = table({{"b", 1, 0}, {"a", 2, 0}});
        QVERIFY_THROWS_EXCEPTION(DataError, ds->sortOnFields(QStringLiteral("PRECIO")));
        // The refusal must come before any row moves, so the original order is still there.
        QCOMPARE(walk(*ds), QStringLiteral("b/1 a/2"));
    }

    void emptyTableDropsRecordsAndStaysOpen()
    {
        auto ds = table({{"a", 1, 0}, {"b", 2, 0}});
        ds->emptyTable();
        QVERIFY(ds->isActive());
        QVERIFY(ds->isEmpty());
        // With no records the cursor is at both ends at once.
        QVERIFY(ds->eof() && ds->bof());
        ds->append();
        ds->field(0)->setAsString(QStringLiteral("n"));
        ds->post();
        // The quantity of the new row was never set, so it is null and nothing follows the slash.
        QCOMPARE(walk(*ds), QStringLiteral("n/"));
    }

    void closingAndOpeningEmptiesTheTableAndKeepsItsFields()
    {
        auto ds = table({{"a", 1, 0}});
        ds->close();
        ds->open();
        QVERIFY(ds->isEmpty());
        QCOMPARE(ds->fieldCount(), 3);
    }

    void fieldsAddedAtRunTimeWhileClosed()
    {
        auto ds = table({{"a", 1, 0}});
        ds->close();
        // The pointer is taken while the table is closed and used after open(), so opening must
        // keep the Field objects that were added.
        Field *extra = ds->addField(QStringLiteral("EXTRA"), FieldType::Memo);
        ds->open();
        ds->append();
        extra->setAsString(QStringLiteral("texto largo"));
        ds->post();
        QCOMPARE(extra->asString(), QStringLiteral("texto largo"));
    }

    // Inserting in the middle moves every value after it; nothing may be lost or shifted.
    void insertingInALargeTableKeepsEveryRow()
    {
        MemoryData ds;
        Field *n = ds.addField(QStringLiteral("N"), FieldType::Integer);
        Field *s = ds.addField(QStringLiteral("S"), FieldType::String, 10);
        ds.open();
        ds.disableControls();
        for (int i = 0; i < 10000; ++i) {
            ds.append();
            n->setAsInteger(i);
            // Rows whose number divides by 3 leave S null, so a shift of the null marks shows up
            // as well as a shift of the values.
            if (i % 3)
                s->setAsString(QString::number(i));
            ds.post();
        }
        // Record 5000, counted from 1, holds the value 4999. insert() puts the new row before it,
        // at position 4999 counted from 0.
        ds.setRecNo(5000);
        ds.insert();
        n->setAsInteger(-1);
        ds.post();
        ds.enableControls();
        ds.first();
        int expected = 0;
        for (int row = 0; !ds.eof(); ds.next(), ++row) {
            // `expected` stands still on the inserted row, so position 4999 holds -1 and position
            // 5000 must hold 4999 again.
            if (row == 4999) {
                QCOMPARE(n->asInteger(), -1);
                QVERIFY(s->isNull());
                continue;
            }
            QCOMPARE(n->asInteger(), expected);
            QCOMPARE(s->isNull(), expected % 3 == 0);
            ++expected;
        }
        // Rows lost from the end would simply stop the loop early; the final count catches that.
        QCOMPARE(expected, 10000);
    }
};

QTEST_GUILESS_MAIN(tst_MemoryData)
#include "tst_memorydata.moc"
