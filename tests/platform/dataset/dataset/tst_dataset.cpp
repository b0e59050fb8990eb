/*
 * Pins down how a DataSet behaves for the code that uses it: typed values, states and events,
 * moving, searching, filtering, computed fields, the signals of a DataSource and fetching in
 * parts. Most tests take a small table from articles() or abc(), act on it, and compare the order
 * of the codes, the state, or the events an EventLog wrote down. BatchDataSet and a local class
 * near the end stand for sources that write straight into the record store. Expected texts rely on
 * the default format settings put in place before the first test.
 */
#include "platform/dataset/dataerror.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydata.h"
#include "platform/text/formatsettings.h"

#include <QSignalSpy>
#include <QTest>

using namespace data;

namespace {

// Articles: CODIGO, NOMBRE, CANTIDAD, IMPORTE.
std::unique_ptr<MemoryData> articles(const QList<std::tuple<QString, QString, int, double>> &rows)
{
    // Fills the table by the public route of append, set and post, after opening it, because
    // fields can be added only while it is closed. A test that hooks events afterwards does not
    // hear any of this.
    auto ds = std::make_unique<MemoryData>();
    ds->setObjectName(QStringLiteral("tArticulos"));
    ds->addField(QStringLiteral("CODIGO"), FieldType::String, 10);
    ds->addField(QStringLiteral("NOMBRE"), FieldType::String, 30);
    ds->addField(QStringLiteral("CANTIDAD"), FieldType::Integer);
    ds->addField(QStringLiteral("IMPORTE"), FieldType::Float);
    ds->open();
    for (const auto &[codigo, nombre, cantidad, importe] : rows) {
        ds->append();
        ds->fieldByName(QStringLiteral("CODIGO"))->setAsString(codigo);
        ds->fieldByName(QStringLiteral("NOMBRE"))->setAsString(nombre);
        ds->fieldByName(QStringLiteral("CANTIDAD"))->setAsInteger(cantidad);
        ds->fieldByName(QStringLiteral("IMPORTE"))->setAsFloat(importe);
        ds->post();
    }
    // Posting leaves the cursor on the record just added, so it is brought back: tests start on
    // the first record, in Browse state.
    ds->first();
    return ds;
}

// Code, quantity and amount grow together, so any one of them tells which record is current.
std::unique_ptr<MemoryData> abc()
{
    return articles({{"A", "Aceite", 1, 1.5}, {"B", "Botella", 2, 2.5}, {"C", "Cerveza", 3, 3.5}});
}

// Lists the codes in the order of the view, so under a filter just the visible ones. It really
// moves the cursor and then returns by bookmark: it raises scroll events, and a pending edit would
// be posted or cancelled by the first move. Call it in Browse state and after checking eof, bof or
// the event log.
QStringList codes(DataSet &ds)
{
    QStringList out;
    const Bookmark keep = ds.bookmark();
    ds.first();
    while (!ds.eof()) {
        out << ds.fieldByName(QStringLiteral("CODIGO"))->asString();
        ds.next();
    }
    ds.gotoBookmark(keep);
    return out;
}

QString code(DataSet &ds)
{
    return ds.fieldByName(QStringLiteral("CODIGO"))->asString();
}

// Records the events of a dataset in the order they come.
struct EventLog
{
    QStringList events;
    // Takes over the listed events, replacing a handler set before. The handlers keep the address
    // of this log, so it must not be copied or moved.
    explicit EventLog(DataSet &ds)
    {
        // Called with a name, rec returns a handler that adds that name. Keeping just the pointer
        // is enough because the names are string literals.
        auto rec = [this](const char *name) { return [this, name](DataSet &) { events << QLatin1String(name); }; };
        ds.beforeOpen = rec("beforeOpen");
        ds.afterOpen = rec("afterOpen");
        ds.beforeClose = rec("beforeClose");
        ds.afterClose = rec("afterClose");
        ds.beforeInsert = rec("beforeInsert");
        ds.afterInsert = rec("afterInsert");
        ds.beforeEdit = rec("beforeEdit");
        ds.afterEdit = rec("afterEdit");
        ds.beforePost = rec("beforePost");
        ds.afterPost = rec("afterPost");
        ds.beforeCancel = rec("beforeCancel");
        ds.afterCancel = rec("afterCancel");
        ds.beforeDelete = rec("beforeDelete");
        ds.afterDelete = rec("afterDelete");
        ds.beforeScroll = rec("beforeScroll");
        ds.afterScroll = rec("afterScroll");
        ds.onNewRecord = rec("newRecord");
    }
    // Empties the log as it returns it, so a test can drop the events of its preparation and
    // compare those that follow.
    QString take()
    {
        const QString s = events.join(u',');
        events.clear();
        return s;
    }
};

// A source that hands out its rows in batches, as a server cursor does.
class BatchDataSet : public DataSet
{
public:
    // The one field holds the number of its row, counted from 1, so a value read back tells
    // exactly which row the cursor is on.
    explicit BatchDataSet(int total) : m_total(total)
    {
        addField(QStringLiteral("N"), FieldType::Integer);
    }
    // False while closed as well, so nobody asks a closed source for rows.
    bool canFetchMore() const override { return isActive() && m_given < m_total; }
    int fetches = 0;

protected:
    // The base class goes first, since fetchMore() writes into the record store. Setting the count
    // back makes a second opening start again from row 1; then the first ten rows are loaded.
    void internalOpen() override
    {
        DataSet::internalOpen();
        m_given = 0;
        fetchMore(10);
    }
    // Returns how many rows were really added, which may be fewer than asked. With 245 of 250
    // given, a request for 10 adds 5, and the next one returns 0.
    int fetchMore(int count) override
    {
        ++fetches;
        int n = 0;
        for (; n < count && m_given < m_total; ++n, ++m_given) {
            // Rows go straight into the store, without append() or post(), so the state does not
            // change and no insert events are raised. m_given is still the count before this row,
            // hence the + 1.
            const int row = mutableRecords().appendRow();
            mutableRecords().setInt(storeColumn(*field(0)), row, m_given + 1);
        }
        return n;
    }

private:
    int m_total;
    // Rows handed out since the opening; it goes from 0 up to m_total and not beyond.
    int m_given = 0;
};

} // namespace

class tst_DataSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Texts such as 1234.5 and 03/02/2016 below are written with these defaults.
        text::setFormatSettings(text::FormatSettings());
    }

    // --- fields ------------------------------------------------------------------------

    void fieldByNameIgnoresCase()
    {
        auto ds = abc();
        QCOMPARE(ds->fieldByName(QStringLiteral("nombre"))->fieldName(), QStringLiteral("NOMBRE"));
        QCOMPARE(ds->findField(QStringLiteral("Importe")), ds->field(3));
        // An unknown name gives a null pointer from findField() and an exception from
        // fieldByName().
        QCOMPARE(ds->findField(QStringLiteral("PRECIO")), nullptr);
        QVERIFY_THROWS_EXCEPTION(DataError, ds->fieldByName(QStringLiteral("PRECIO")));
    }

    void fieldsChangeOnlyWhileClosed()
    {
        auto ds = abc();
        QVERIFY_THROWS_EXCEPTION(DataError, ds->addField(QStringLiteral("X"), FieldType::Integer));
        ds->close();
        // Closed now, yet still refused: the names are compared without regard to case, so codigo
        // collides with CODIGO.
        QVERIFY_THROWS_EXCEPTION(DataError, ds->addField(QStringLiteral("codigo"), FieldType::Integer));
        ds->addField(QStringLiteral("X"), FieldType::Integer);
        ds->open();
        // The four of the table and X; the two refused calls left nothing behind.
        QCOMPARE(ds->fieldCount(), 5);
    }

    void valuesReadBackByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("asString");
        QTest::addColumn<double>("asFloat");
        QTest::addColumn<QVariant>("typed");

        // One moment set into a date, a time and a date-time field shows which part each type
        // keeps.
        const QDateTime afternoon(QDate(2016, 2, 3), QTime(14, 5, 9));
        QTest::newRow("string") << int(FieldType::String) << QVariant(u"Año"_qs) << "Año" << 0.0 << QVariant(u"Año"_qs);
        QTest::newRow("small integer") << int(FieldType::SmallInt) << QVariant(-5) << "-5" << -5.0 << QVariant(-5);
        QTest::newRow("integer") << int(FieldType::Integer) << QVariant(123456) << "123456" << 123456.0 << QVariant(123456);
        // 1 << 40 does not fit in 32 bits, so a value cut on its way would show.
        QTest::newRow("large integer") << int(FieldType::LargeInt) << QVariant(qlonglong(1) << 40) << "1099511627776"
                                       << 1099511627776.0 << QVariant(qlonglong(1) << 40);
        QTest::newRow("boolean") << int(FieldType::Boolean) << QVariant(true) << "True" << 1.0 << QVariant(true);
        QTest::newRow("float") << int(FieldType::Float) << QVariant(1234.5) << "1234.5" << 1234.5 << QVariant(1234.5);
        QTest::newRow("currency") << int(FieldType::Currency) << QVariant(0.1) << "0.1" << 0.1 << QVariant(0.1);
        // As a number a date is the count of days from 30/12/1899, here 42403, and a time is the
        // fraction of a day: 14:05:09 is 50709 seconds of 86400, about 0.587.
        QTest::newRow("date keeps the day only") << int(FieldType::Date) << QVariant(afternoon) << "03/02/2016"
                                                 << 42403.0 << QVariant(QDate(2016, 2, 3));
        QTest::newRow("time keeps the time only") << int(FieldType::Time) << QVariant(afternoon) << "14:05:09"
                                                  << (14 * 3600 + 5 * 60 + 9) / 86400.0 << QVariant(QTime(14, 5, 9));
        QTest::newRow("date and time") << int(FieldType::DateTime) << QVariant(afternoon) << "03/02/2016 14:05:09"
                                       << 42403.0 + (14 * 3600 + 5 * 60 + 9) / 86400.0 << QVariant(afternoon);
        // The text leaves out a time of 00:00, while the typed value is still a date with its
        // time.
        QTest::newRow("midnight shows the date alone") << int(FieldType::DateTime)
                                                       << QVariant(QDateTime(QDate(2016, 2, 3), QTime(0, 0)))
                                                       << "03/02/2016" << 42403.0
                                                       << QVariant(QDateTime(QDate(2016, 2, 3), QTime(0, 0)));
        QTest::newRow("memo") << int(FieldType::Memo) << QVariant(u"línea 1\nlínea 2"_qs) << "línea 1\nlínea 2"
                              << 0.0 << QVariant(u"línea 1\nlínea 2"_qs);
    }
    void valuesReadBackByType()
    {
        QFETCH(int, type);
        QFETCH(QVariant, value);
        QFETCH(QString, asString);
        QFETCH(double, asFloat);
        QFETCH(QVariant, typed);
        MemoryData ds;
        Field *f = ds.addField(QStringLiteral("F"), FieldType(type), 20);
        ds.open();
        ds.append();
        f->setValue(value);
        // Posted before reading, so the values come from the stored record and not from the one
        // being edited.
        ds.post();
        QVERIFY(!f->isNull());
        QCOMPARE(f->asString(), asString);
        // The 0.0 in the rows of text types merely fills the column; it is not compared.
        if (!isTextType(FieldType(type)))
            QCOMPARE(f->asFloat(), asFloat);
        // value() answers in the field's own type: a Date field set from a QDateTime gives back a
        // QDate.
        QCOMPARE(f->value(), typed);
    }

    void nullReadsAsZeroEmptyOrInvalid()
    {
        MemoryData ds;
        Field *i = ds.addField(QStringLiteral("I"), FieldType::Integer);
        Field *d = ds.addField(QStringLiteral("D"), FieldType::Float);
        Field *t = ds.addField(QStringLiteral("T"), FieldType::DateTime);
        Field *s = ds.addField(QStringLiteral("S"), FieldType::String, 5);
        ds.open();
        ds.append();
        // An explicit post stores a record with no value set, while a move would have dropped it
        // as untouched.
        ds.post();
        QVERIFY(i->isNull() && d->isNull() && t->isNull() && s->isNull());
        // A null integer reads as 0 like a real zero, so code that must tell them apart has to ask
        // isNull() or look for an invalid value().
        QCOMPARE(i->asInteger(), 0);
        QCOMPARE(d->asFloat(), 0.0);
        QVERIFY(!t->asDateTime().isValid());
        QCOMPARE(s->asString(), QString());
        QVERIFY(!i->value().isValid());
    }

    // The last two columns say how the field stands after the attempt. For a refused text that is
    // null, the way it was before.
    void settingValuesFollowsTheFieldRules_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("null");
        QTest::addColumn<QString>("stored");
        // Too long a text is not an error: with size 4, Cerveza is stored as Cerv.
        QTest::newRow("text longer than the field is cut") << int(FieldType::String) << 4 << "Cerveza" << false << false << "Cerv";
        // Empty text makes the field null whatever its type, so an empty string and no value are
        // the same thing once stored.
        QTest::newRow("empty text is null") << int(FieldType::String) << 4 << "" << false << true << "";
        QTest::newRow("empty number is null") << int(FieldType::Integer) << 0 << "" << false << true << "";
        QTest::newRow("number text is read") << int(FieldType::Integer) << 0 << " 42 " << false << false << "42";
        QTest::newRow("letters in a number are refused") << int(FieldType::Integer) << 0 << "4x2" << true << true << "";
        // A small integer goes up to 32767.
        QTest::newRow("small integer out of range is refused") << int(FieldType::SmallInt) << 0 << "40000" << true << true << "";
        QTest::newRow("decimal text in the locale's form") << int(FieldType::Float) << 0 << "2.50" << false << false << "2.5";
        QTest::newRow("decimal text in an integer field is refused") << int(FieldType::Integer) << 0 << "2.5" << true << true << "";
        // Day before month: 3 February, stored as a date and shown again with two digits for each.
        QTest::newRow("a date typed day first") << int(FieldType::Date) << 0 << "3/2/2016" << false << false << "03/02/2016";
        QTest::newRow("an impossible date is refused") << int(FieldType::Date) << 0 << "30/2/2016" << true << true << "";
    }
    void settingValuesFollowsTheFieldRules()
    {
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        QFETCH(bool, null);
        QFETCH(QString, stored);
        MemoryData ds;
        Field *f = ds.addField(QStringLiteral("F"), FieldType(type), size);
        ds.open();
        ds.append();
        if (refused)
            QVERIFY_THROWS_EXCEPTION(DataError, f->setAsString(text));
        else
            f->setAsString(text);
        // Checked after a refusal as well: a failed assignment must not leave half a value in the
        // record.
        QCOMPARE(f->isNull(), null);
        QCOMPARE(f->asString(), stored);
    }

    void floatSetIntoAnIntegerRoundsHalfToEven()
    {
        MemoryData ds;
        Field *f = ds.addField(QStringLiteral("F"), FieldType::Integer);
        ds.open();
        ds.append();
        // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Rounding halves up would
        // give 3 for the first, so that is the case that tells the two rules apart.
        f->setAsFloat(2.5);
        QCOMPARE(f->asInteger(), 2);
        f->setAsFloat(3.5);
        QCOMPARE(f->asInteger(), 4);
    }

    void writingNeedsEditModeAndAWritableField()
    {
        auto ds = abc();
        Field *nombre = ds->fieldByName(QStringLiteral("NOMBRE"));
        // Refused because the dataset is only browsing; the second refusal below happens in Edit
        // state, so there it comes from the read-only flag.
        QVERIFY_THROWS_EXCEPTION(DataError, nombre->setAsString(QStringLiteral("x")));
        nombre->setReadOnly(true);
        ds->edit();
        QVERIFY_THROWS_EXCEPTION(DataError, nombre->setAsString(QStringLiteral("x")));
        ds->cancel();
        QCOMPARE(nombre->asString(), QStringLiteral("Aceite"));
    }

    void requiredFieldsMustHaveAValue()
    {
        MemoryData ds;
        // The last argument makes the field required.
        ds.addField(QStringLiteral("CODIGO"), FieldType::String, 5, true);
        Field *filled = ds.addField(QStringLiteral("RO"), FieldType::String, 5, true);
        filled->setReadOnly(true); // read-only required fields are filled by someone else
        ds.open();
        ds.append();
        // Caught by hand and not with the macro, because the message matters: it must name CODIGO,
        // although RO is empty too.
        try {
            ds.post();
            QFAIL("post accepted a record without its required value");
        } catch (const DataError &e) {
            QCOMPARE(e.message(), QStringLiteral("Field 'CODIGO' must have a value"));
        }
        // The failed post leaves the new record open, so the missing value can be filled in and
        // the post tried again.
        QCOMPARE(ds.state(), DataSetState::Insert);
        ds.fieldByName(QStringLiteral("CODIGO"))->setAsString(QStringLiteral("A"));
        ds.post();
        QCOMPARE(ds.recordCount(), 1);
    }

    // --- states and events ----------------------------------------------------------------

    void operationsRaiseTheirEventsInOrder_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("events");
        // newRecord comes before afterInsert, so default values are in place when afterInsert
        // runs. Posting raises no scroll, since the cursor stays on the record.
        QTest::newRow("append then post") << "append,post"
                                          << "beforeInsert,beforeScroll,newRecord,afterInsert,afterScroll,beforePost,afterPost";
        QTest::newRow("edit then cancel") << "edit,cancel" << "beforeEdit,afterEdit,beforeCancel,afterCancel";
        // The scroll events lie partly inside the deletion: beforeScroll comes before afterDelete,
        // and afterScroll closes the series.
        QTest::newRow("delete") << "delete" << "beforeDelete,beforeScroll,afterDelete,afterScroll";
        QTest::newRow("next") << "next" << "beforeScroll,afterScroll";
        QTest::newRow("reopening a memory table finds it empty, so no scroll")
            << "close,open" << "beforeClose,afterClose,beforeOpen,afterOpen";
        // The set step is what makes the difference with the row below: a changed record is posted
        // when the cursor leaves it, one without changes is cancelled.
        QTest::newRow("a modified edit is posted by a move")
            << "edit,set,next" << "beforeEdit,afterEdit,beforePost,afterPost,beforeScroll,afterScroll";
        QTest::newRow("an untouched edit is cancelled by a move")
            << "edit,next" << "beforeEdit,afterEdit,beforeCancel,afterCancel,beforeScroll,afterScroll";
    }
    void operationsRaiseTheirEventsInOrder()
    {
        QFETCH(QString, operation);
        QFETCH(QString, events);
        auto ds = abc();
        // Attached after the table is filled, so the events of abc() are not in the log.
        EventLog log(*ds);
        for (const QString &op : operation.split(u',')) {
            if (op == u"append") ds->append();
            else if (op == u"post") ds->post();
            else if (op == u"edit") ds->edit();
            else if (op == u"cancel") ds->cancel();
            else if (op == u"delete") ds->deleteRecord();
            else if (op == u"next") ds->next();
            else if (op == u"close") ds->close();
            else if (op == u"open") ds->open();
            else if (op == u"set") ds->field(1)->setAsString(QStringLiteral("cambiado"));
        }
        QCOMPARE(log.take(), events);
    }

    void openingAnEmptyDatasetRaisesNoScroll()
    {
        MemoryData ds;
        ds.addField(QStringLiteral("A"), FieldType::Integer);
        EventLog log(ds);
        ds.open();
        QCOMPARE(log.take(), QStringLiteral("beforeOpen,afterOpen"));
        QVERIFY(ds.isEmpty());
        // With no records both ends are true at once, and recNo() is 0, as real records count from
        // 1.
        QVERIFY(ds.bof() && ds.eof());
        QCOMPARE(ds.recNo(), 0);
    }

    void anAbortInBeforePostKeepsTheRecordPending()
    {
        auto ds = abc();
        // Abort is the way for a handler to stop an operation; it reaches the caller of post() as
        // an exception.
        ds->beforePost = [](DataSet &) { throw Abort(); };
        ds->edit();
        ds->field(1)->setAsString(QStringLiteral("nuevo"));
        QVERIFY_THROWS_EXCEPTION(Abort, ds->post());
        QCOMPARE(ds->state(), DataSetState::Edit);
        // The value typed before the abort is still pending, so a post without the handler stores
        // it.
        ds->beforePost = nullptr;
        ds->post();
        QCOMPARE(ds->field(1)->asString(), QStringLiteral("nuevo"));
    }

    void aFailingNewRecordHandlerLeavesBrowseMode()
    {
        auto ds = abc();
        ds->onNewRecord = [](DataSet &) { throw DataError(QStringLiteral("no")); };
        QVERIFY_THROWS_EXCEPTION(DataError, ds->append());
        // The half-made record is taken back before the error reaches the caller: no Insert state
        // is left and the count is still 3.
        QCOMPARE(ds->state(), DataSetState::Browse);
        QCOMPARE(ds->recordCount(), 3);
    }

    void postErrorHandlerDecides_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<int>("records");
        QTest::newRow("retry stores the record") << int(DataAction::Retry) << false << 4;
        // Silent, but not unseen by the caller: post() throws Abort in place of the DataError, so
        // throws is true here too.
        QTest::newRow("abort is silent") << int(DataAction::Abort) << true << 3;
        QTest::newRow("fail passes the error on") << int(DataAction::Fail) << true << 3;
    }
    void postErrorHandlerDecides()
    {
        QFETCH(int, action);
        QFETCH(bool, throws);
        QFETCH(int, records);
        auto ds = abc();
        int calls = 0;
        // Stands in for a program's handler: it picks the action and, for a retry, first cures the
        // cause by giving CODIGO a value. A retry with the field still empty would fail again.
        ds->onPostError = [&](DataSet &d, const std::exception &, DataAction &a) {
            ++calls;
            a = DataAction(action);
            if (a == DataAction::Retry)
                d.fieldByName(QStringLiteral("CODIGO"))->setAsString(QStringLiteral("D"));
        };
        ds->fieldByName(QStringLiteral("CODIGO"))->setRequired(true);
        ds->append();
        ds->field(1)->setAsString(QStringLiteral("sin código"));
        // Set only when the exception's type fits the action. A DataError after DataAction::Abort
        // leaves it false and the comparison fails.
        bool thrown = false;
        try {
            ds->post();
        } catch (const Abort &) {
            thrown = action == int(DataAction::Abort);
        } catch (const DataError &) {
            thrown = action == int(DataAction::Fail);
        }
        QCOMPARE(thrown, throws);
        // Once in every case: the retried post succeeds, so the handler is not called a second
        // time.
        QCOMPARE(calls, 1);
        // Drops the record that a failed post left pending, which gives 3. After a successful
        // retry there is nothing to cancel and the count stays 4.
        ds->cancel();
        QCOMPARE(ds->recordCount(), records);
    }

    // --- navigation -------------------------------------------------------------------------

    void navigationSetsBofEofAndRecNo()
    {
        auto ds = abc();
        QVERIFY(ds->bof());
        QVERIFY(!ds->eof());
        QCOMPARE(ds->recNo(), 1);
        // Two steps reach the last record, but eof() turns true only with a third one that finds
        // nowhere to go. Loops of the form while (!eof()) depend on this to handle the last
        // record.
        ds->next();
        ds->next();
        QCOMPARE(code(*ds), QStringLiteral("C"));
        QVERIFY(!ds->eof());
        ds->next(); // past the last: stays on it
        QVERIFY(ds->eof());
        QCOMPARE(code(*ds), QStringLiteral("C"));
        ds->prior();
        QCOMPARE(code(*ds), QStringLiteral("B"));
        // Returns the distance really covered, with its sign: from B there is one record to go
        // back, so -10 gives -1. Like a step past the end, being stopped at the start sets bof().
        QCOMPARE(ds->moveBy(-10), -1);
        QVERIFY(ds->bof());
        QCOMPARE(code(*ds), QStringLiteral("A"));
        // Unlike arriving with next(), last() sets eof() at once.
        ds->last();
        QVERIFY(ds->eof());
        QCOMPARE(ds->recNo(), 3);
        ds->setRecNo(2);
        QCOMPARE(code(*ds), QStringLiteral("B"));
        QVERIFY(!ds->eof() && !ds->bof());
    }

    void walkingVisitsEveryRecordOnce()
    {
        auto ds = abc();
        QCOMPARE(codes(*ds), QStringList({"A", "B", "C"}));
    }

    // --- insert, append, edit, delete ---------------------------------------------------------

    void insertPlacesTheRecordBeforeTheCurrentOne()
    {
        auto ds = abc();
        ds->next(); // B
        // The new record takes place 2 and B moves to 3; after the post the cursor is still on the
        // new one.
        ds->insert();
        ds->fieldByName(QStringLiteral("CODIGO"))->setAsString(QStringLiteral("X"));
        ds->post();
        QCOMPARE(code(*ds), QStringLiteral("X"));
        QCOMPARE(ds->recNo(), 2);
        QCOMPARE(codes(*ds), QStringList({"A", "X", "B", "C"}));
    }

    void recordsInsertedWithoutMovingEndReversed()
    {
        auto ds = articles({});
        // After a post the cursor is on the new record, so the next insert goes in front of it: 1,
        // then 2 1, then 3 2 1.
        for (const char *c : {"1", "2", "3"}) {
            ds->insert();
            ds->fieldByName(QStringLiteral("CODIGO"))->setAsString(QLatin1String(c));
            ds->post();
        }
        QCOMPARE(codes(*ds), QStringList({"3", "2", "1"}));
    }

    void appendAddsAfterTheLast()
    {
        auto ds = abc();
        ds->append();
        ds->fieldByName(QStringLiteral("CODIGO"))->setAsString(QStringLiteral("Z"));
        ds->post();
        QCOMPARE(ds->recNo(), 4);
        QCOMPARE(codes(*ds), QStringList({"A", "B", "C", "Z"}));
    }

    void editOnAnEmptyDatasetStartsANewRecord()
    {
        auto ds = articles({});
        // There is no record to edit, so edit() acts as an insert, and callers need not test for
        // an empty table first.
        ds->edit();
        QCOMPARE(ds->state(), DataSetState::Insert);
        ds->fieldByName(QStringLiteral("CODIGO"))->setAsString(QStringLiteral("N"));
        ds->post();
        QCOMPARE(codes(*ds), QStringList({"N"}));
    }

    void cancelDiscardsTheChanges()
    {
        auto ds = abc();
        ds->next();
        ds->edit();
        ds->field(1)->setAsString(QStringLiteral("otro"));
        // While editing, a field reads its pending value; after cancel() it reads the stored one
        // again.
        QCOMPARE(ds->field(1)->asString(), QStringLiteral("otro"));
        ds->cancel();
        QCOMPARE(ds->field(1)->asString(), QStringLiteral("Botella"));
        ds->insert();
        ds->field(0)->setAsString(QStringLiteral("Q"));
        ds->cancel();
        // Cancelling an insert puts the cursor back on the record it was on before.
        QCOMPARE(code(*ds), QStringLiteral("B"));
        QCOMPARE(ds->recordCount(), 3);
    }

    void anUntouchedNewRecordIsDroppedByAMove()
    {
        auto ds = abc();
        // A value set by this handler does not count as a change by the user. The first append has
        // CANTIDAD 99 and is still dropped by the move; the second has a code set afterwards and
        // is posted.
        ds->onNewRecord = [](DataSet &d) { d.field(2)->setAsInteger(99); };
        ds->append();
        ds->first();
        QCOMPARE(ds->recordCount(), 3);
        ds->append();
        ds->field(0)->setAsString(QStringLiteral("D"));
        ds->first();
        QCOMPARE(ds->recordCount(), 4);
    }

    // The record that followed the deleted one becomes current. After the last there is none, so
    // the cursor goes back to the new last with eof() true.
    void deleteRemovesTheCurrentRecord_data()
    {
        QTest::addColumn<int>("recNo");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("eof");
        QTest::newRow("the first") << 1 << "B,C" << "B" << false;
        QTest::newRow("one in the middle") << 2 << "A,C" << "C" << false;
        QTest::newRow("the last moves to the new last") << 3 << "A,B" << "B" << true;
    }
    void deleteRemovesTheCurrentRecord()
    {
        QFETCH(int, recNo);
        QFETCH(QString, left);
        QFETCH(QString, current);
        QFETCH(bool, eof);
        auto ds = abc();
        ds->setRecNo(recNo);
        ds->deleteRecord();
        QCOMPARE(code(*ds), current);
        // Read before codes(), which moves the cursor.
        QCOMPARE(ds->eof(), eof);
        QCOMPARE(codes(*ds).join(u','), left);
    }

    void deletingTheOnlyRecordEmptiesTheDataset()
    {
        auto ds = articles({{"A", "Aceite", 1, 1.0}});
        ds->deleteRecord();
        QVERIFY(ds->isEmpty());
        QVERIFY(ds->eof() && ds->bof());
        // On an empty table a deletion is an error, not a call without effect.
        QVERIFY_THROWS_EXCEPTION(DataError, ds->deleteRecord());
    }

    void deleteInInsertModeCancelsTheNewRecord()
    {
        auto ds = abc();
        EventLog log(*ds);
        ds->append();
        log.take();
        // The record was not stored yet, so deleting it means cancelling: no delete events are
        // raised and the three stored records stay.
        ds->deleteRecord();
        QCOMPARE(log.take(), QStringLiteral("beforeCancel,afterCancel"));
        QCOMPARE(ds->recordCount(), 3);
    }

    void aLoopThatDeletesSomeRecordsEnds()
    {
        auto ds = articles({{"A", "", 1, 0}, {"B", "", 2, 0}, {"C", "", 3, 0}, {"D", "", 4, 0}});
        // A deletion already brings the next record under the cursor, so next() belongs in the
        // other branch alone; calling it after a deletion too would skip a record. Here A is kept,
        // B deleted, C kept, and deleting D moves back to C with eof() true, which ends the loop.
        while (!ds->eof()) {
            if (ds->field(2)->asInteger() % 2 == 0)
                ds->deleteRecord();
            else
                ds->next();
        }
        QCOMPARE(codes(*ds), QStringList({"A", "C"}));
    }

    // --- locate, lookup, bookmarks ---------------------------------------------------------------

    void locateFindsTheFirstMatch_data()
    {
        // An empty found means that the search must fail.
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QVariant>("values");
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact text") << "NOMBRE" << QVariant(u"Botella"_qs) << 0 << "B";
        QTest::newRow("text compares with case") << "NOMBRE" << QVariant(u"botella"_qs) << 0 << "";
        QTest::newRow("without regard to case") << "NOMBRE" << QVariant(u"BOTELLA"_qs) << int(LocateOption::CaseInsensitive) << "B";
        QTest::newRow("partial key") << "NOMBRE" << QVariant(u"Cer"_qs) << int(LocateOption::PartialKey) << "C";
        QTest::newRow("partial key without regard to case") << "NOMBRE" << QVariant(u"ce"_qs)
                                                            << int(LocateOption::PartialKey | LocateOption::CaseInsensitive) << "C";
        QTest::newRow("partial is not exact") << "NOMBRE" << QVariant(u"Cer"_qs) << 0 << "";
        QTest::newRow("integer key") << "CANTIDAD" << QVariant(2) << 0 << "B";
        // The key is turned into the field's type before comparing, so the text 3 finds the
        // integer 3.
        QTest::newRow("integer key given as text") << "CANTIDAD" << QVariant(u"3"_qs) << 0 << "C";
        QTest::newRow("float key") << "IMPORTE" << QVariant(3.5) << 0 << "C";
        // Several field names are separated by semicolons, and the values come as a list in the
        // same order. Each of them must match, as the next row shows.
        QTest::newRow("two fields") << "CODIGO;CANTIDAD" << QVariant(QVariantList{u"B"_qs, 2}) << 0 << "B";
        QTest::newRow("two fields, one differs") << "CODIGO;CANTIDAD" << QVariant(QVariantList{u"B"_qs, 3}) << 0 << "";
        QTest::newRow("field names ignore case") << "codigo" << QVariant(u"C"_qs) << 0 << "C";
        // E and F both have an empty name, and the first of them is the answer. An empty name is
        // stored as null, so the search has to treat null and empty text alike.
        QTest::newRow("empty text finds the record whose text is empty") << "NOMBRE" << QVariant(QString()) << 0 << "E";
    }
    void locateFindsTheFirstMatch()
    {
        QFETCH(QString, fields);
        QFETCH(QVariant, values);
        QFETCH(int, options);
        QFETCH(QString, found);
        auto ds = articles({{"A", "Aceite", 1, 1.5}, {"B", "Botella", 2, 2.5}, {"C", "Cerveza", 3, 3.5},
                            {"E", "", 4, 4.5}, {"F", "", 5, 5.5}});
        // Starts on B, so a failed search can be seen to leave the cursor where it was.
        ds->setRecNo(2);
        EventLog log(*ds);
        const bool ok = ds->locate(fields, values, LocateOptions(options));
        QCOMPARE(ok, !found.isEmpty());
        QCOMPARE(code(*ds), found.isEmpty() ? QStringLiteral("B") : found);
        // A search that finds its record scrolls even when it was already the current one, as in
        // the rows that find B. One that fails raises nothing.
        QCOMPARE(log.take(), ok ? QStringLiteral("beforeScroll,afterScroll") : QString());
    }

    void locateOnADateField()
    {
        MemoryData ds;
        Field *d = ds.addField(QStringLiteral("FECHA"), FieldType::Date);
        ds.open();
        for (int day = 1; day <= 3; ++day) {
            ds.append();
            d->setAsDateTime(QDateTime(QDate(2016, 2, day), QTime(0, 0)));
            ds.post();
        }
        // The key is a QDate although the field was set from a QDateTime; both come down to the
        // same day.
        QVERIFY(ds.locate(QStringLiteral("FECHA"), QDate(2016, 2, 2)));
        QCOMPARE(ds.recNo(), 2);
    }

    void lookupDoesNotMove()
    {
        auto ds = abc();
        QCOMPARE(ds->lookup(QStringLiteral("CODIGO"), u"C"_qs, QStringLiteral("NOMBRE")).toString(), QStringLiteral("Cerveza"));
        // One result field gives a plain value, several give a list in the order asked for.
        QCOMPARE(ds->lookup(QStringLiteral("CODIGO"), u"C"_qs, QStringLiteral("NOMBRE;CANTIDAD")).toList(),
                 QVariantList({u"Cerveza"_qs, 3}));
        // No match gives an invalid QVariant, which differs from a record found with an empty
        // value.
        QVERIFY(!ds->lookup(QStringLiteral("CODIGO"), u"Z"_qs, QStringLiteral("NOMBRE")).isValid());
        QCOMPARE(code(*ds), QStringLiteral("A"));
    }

    void bookmarksFollowTheirRecord()
    {
        auto ds = abc();
        ds->setRecNo(2);
        // Taken while B is record 2. The insert before A makes it record 3, and the bookmark still
        // finds it, so it marks the record and not its position.
        const Bookmark b = ds->bookmark();
        ds->first();
        ds->insert();
        ds->field(0)->setAsString(QStringLiteral("0"));
        ds->post();
        QVERIFY(ds->gotoBookmark(b));
        QCOMPARE(code(*ds), QStringLiteral("B"));
        QCOMPARE(ds->recNo(), 3);
        ds->deleteRecord();
        QVERIFY(!ds->bookmarkValid(b));
        // Going to the bookmark of a deleted record answers false and does not throw.
        QVERIFY(!ds->gotoBookmark(b));
    }

    // --- filter ----------------------------------------------------------------------------

    void filterSkipsRejectedRecords()
    {
        auto ds = articles({{"A", "", 1, 0}, {"B", "", 2, 0}, {"C", "", 3, 0}, {"D", "", 4, 0}});
        // Called with the record under test readable through d, whichever record is current
        // outside; an odd quantity passes.
        ds->onFilterRecord = [](DataSet &d, bool &accept) { accept = d.field(2)->asInteger() % 2 == 1; };
        ds->setFiltered(true);
        // Counts the visible records, not the four stored.
        QCOMPARE(ds->recordCount(), 2);
        QCOMPARE(codes(*ds), QStringList({"A", "C"}));
        // A record edited so that it no longer passes leaves the view.
        ds->last();
        ds->edit();
        ds->field(2)->setAsInteger(6);
        ds->post();
        QCOMPARE(codes(*ds), QStringList({"A"}));
        // A new record that passes takes its place among the visible ones.
        ds->first();
        ds->insert();
        ds->field(0)->setAsString(QStringLiteral("N"));
        ds->field(2)->setAsInteger(9);
        ds->post();
        QCOMPARE(codes(*ds), QStringList({"N", "A"}));
        // The filter hides records without removing them: C comes back although its quantity of 6
        // no longer passed, and N stands before A, where it was inserted.
        ds->setFiltered(false);
        QCOMPARE(codes(*ds), QStringList({"N", "A", "B", "C", "D"}));
    }

    // --- calculated and lookup fields ---------------------------------------------------------

    void calculatedFieldsFollowTheRecordRead()
    {
        MemoryData ds;
        Field *a = ds.addField(QStringLiteral("A"), FieldType::Integer);
        Field *b = ds.addField(QStringLiteral("B"), FieldType::Integer);
        Field *sum = ds.addCalculatedField(QStringLiteral("SUMA"), FieldType::Integer);
        int calls = 0;
        // sum can be written here although it is a calculated field; the same call from outside is
        // refused at the end of the test.
        ds.onCalcFields = [&](DataSet &) {
            ++calls;
            sum->setAsInteger(a->asInteger() + b->asInteger());
        };
        ds.open();
        for (int i = 1; i <= 3; ++i) {
            ds.append();
            a->setAsInteger(i);
            b->setAsInteger(10 * i);
            ds.post();
        }
        ds.first();
        QCOMPARE(sum->asInteger(), 11);
        QCOMPARE(sum->asInteger(), 11);
        // Three posts and a move came before these reads, and still there is one call: the value
        // is worked out when it is first asked for, not when the record is stored.
        QCOMPARE(calls, 1); // computed once per record, not per read
        {
            // Makes another record the active one for the length of the scope, without moving the
            // cursor. The index counts from 0, so 2 is the third record: 3 + 30 = 33.
            ActiveRecordScope scope(ds, 2);
            QCOMPARE(sum->asInteger(), 33);
        }
        QCOMPARE(sum->asInteger(), 11);
        ds.edit();
        b->setAsInteger(100);
        // A pending change makes the value out of date at once, before any post: 1 + 100. After
        // the cancel it is worked out again from the stored 10.
        QCOMPARE(sum->asInteger(), 101);
        ds.cancel();
        QCOMPARE(sum->asInteger(), 11);
        QVERIFY_THROWS_EXCEPTION(DataError, sum->setAsInteger(5));
    }

    void lookupFieldsReadAnotherDataset()
    {
        auto families = articles({{"F1", "Bebidas", 0, 0}, {"F2", "Limpieza", 0, 0}});
        MemoryData ds;
        Field *family = ds.addField(QStringLiteral("FAMILIA"), FieldType::String, 5);
        // After the dataset to look in come the key field of this dataset, the key field of the
        // other, and the field whose value is shown.
        Field *name = ds.addLookupField(QStringLiteral("NOMBREFAMILIA"), FieldType::String, 30, families.get(),
                                        QStringLiteral("FAMILIA"), QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"));
        ds.open();
        // F9 is no code of families, so the name of that record must read as empty and not keep
        // the one found for F2.
        for (const char *f : {"F2", "F9", "F1"}) {
            ds.append();
            family->setAsString(QLatin1String(f));
            ds.post();
        }
        QStringList names;
        for (ds.first(); !ds.eof(); ds.next())
            names << name->asString();
        QCOMPARE(names, QStringList({"Limpieza", "", "Bebidas"}));
        // The searches for the three names did not move the cursor of the other dataset, which a
        // grid may be showing.
        QCOMPARE(families->recNo(), 1);
    }

    // --- data sources --------------------------------------------------------------------------

    void dataSourcesHearOfChanges()
    {
        auto ds = abc();
        DataSource source;
        source.setDataSet(ds.get());
        QSignalSpy inserted(&source, &DataSource::rowsInserted);
        QSignalSpy removed(&source, &DataSource::rowsRemoved);
        QSignalSpy state(&source, &DataSource::stateChanged);
        QSignalSpy record(&source, &DataSource::recordChanged);
        QSignalSpy current(&source, &DataSource::currentChanged);
        ds->setRecNo(2);
        // Signals count rows from 0 and recNo() from 1, so record 2 is row 1.
        QCOMPARE(current.takeLast().at(0).toInt(), 1);
        ds->insert();
        // First and last row of the range, here the same one. The row is announced when the insert
        // begins, not when it is posted.
        QCOMPARE(inserted.takeFirst(), QVariantList({1, 1}));
        QCOMPARE(source.state(), DataSetState::Insert);
        ds->field(0)->setAsString(QStringLiteral("X"));
        QCOMPARE(record.takeLast().at(0).value<Field *>(), ds->field(0));
        ds->cancel();
        // A listener was told of the new row at the insert, so a cancel has to announce its
        // removal, or a view would keep a row too many.
        QCOMPARE(removed.takeFirst(), QVariantList({1, 1}));
        ds->deleteRecord();
        QCOMPARE(removed.takeFirst(), QVariantList({1, 1}));
        // At least two changes: into Insert and back to Browse.
        QVERIFY(state.count() >= 2);
    }

    void disabledControlsHearOneChangeAtTheEnd()
    {
        auto ds = abc();
        DataSource source;
        source.setDataSet(ds.get());
        QSignalSpy changed(&source, &DataSource::dataSetChanged);
        QSignalSpy inserted(&source, &DataSource::rowsInserted);
        QSignalSpy current(&source, &DataSource::currentChanged);
        // The calls are counted, so a routine that disables the controls can call another that
        // does the same. The signal waits for the last matching enableControls().
        ds->disableControls();
        ds->disableControls();
        for (int i = 0; i < 5; ++i) {
            ds->append();
            ds->field(0)->setAsString(QString::number(i));
            ds->post();
        }
        ds->first();
        ds->enableControls();
        QCOMPARE(changed.count(), 0);
        ds->enableControls();
        // Five new records and a move end up as one general signal. The row and cursor signals
        // held back are not sent afterwards, so a listener must read everything again when it
        // hears this one.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(current.count(), 0);
        ds->enableControls(); // unbalanced calls do nothing
        QCOMPARE(changed.count(), 1);
    }

    // A dataset only walked while its controls were disabled tells its sources no more than
    // where the cursor ended, and only when that is another record; any change tells them all.
    void aWalkWithDisabledControlsTellsOnlyWhereItEnded_data()
    {
        QTest::addColumn<int>("vuelta");       // 0: back on its row, 1: left on another, 2: a record edited
        QTest::addColumn<int>("cambiado");     // dataSetChanged heard
        QTest::addColumn<int>("actual");       // currentChanged heard
        QTest::newRow("back on its row") << 0 << 0 << 0;
        QTest::newRow("left on another row") << 1 << 0 << 1;
        // An edit brings the general signal, which already covers the cursor, so no currentChanged
        // comes with it.
        QTest::newRow("a record edited") << 2 << 1 << 0;
    }
    void aWalkWithDisabledControlsTellsOnlyWhereItEnded()
    {
        QFETCH(int, vuelta);
        QFETCH(int, cambiado);
        QFETCH(int, actual);
        auto ds = abc();
        DataSource source;
        source.setDataSet(ds.get());
        ds->first();
        ds->next();
        // B, the record in the middle: neither the start nor the end of the walk, so coming back
        // to it takes the bookmark.
        const Bookmark inicio = ds->bookmark();
        QSignalSpy changed(&source, &DataSource::dataSetChanged);
        QSignalSpy current(&source, &DataSource::currentChanged);
        QSignalSpy record(&source, &DataSource::recordChanged);
        ds->disableControls();
        for (ds->first(); !ds->eof(); ds->next()) {
        }
        // The walk ended on C, so C is the record edited, and the bookmark then leads back to B.
        if (vuelta == 2) {
            ds->edit();
            ds->field(1)->setAsString(QStringLiteral("Otro"));
            ds->post();
        }
        // Without the return the cursor stays on C, row 2 counted from 0, the row the signal must
        // carry.
        if (vuelta != 1)
            ds->gotoBookmark(inicio);
        ds->enableControls();
        QCOMPARE(changed.count(), cambiado);
        QCOMPARE(current.count(), actual);
        // Even the edit is not told field by field while the controls are disabled.
        QCOMPARE(record.count(), 0);
        if (actual == 1)
            QCOMPARE(current.first().first().toInt(), 2);
    }

    void aDestroyedDatasetLeavesItsSourcesEmpty()
    {
        DataSource source;
        {
            // The inner braces destroy the dataset while the source lives on. The source must let
            // go of its pointer by itself, or state() below would read a dead object.
            auto ds = abc();
            source.setDataSet(ds.get());
        }
        QCOMPARE(source.dataSet(), nullptr);
        QCOMPARE(source.state(), DataSetState::Inactive);
    }

    // --- fetching on demand ----------------------------------------------------------------

    void movingPastTheLoadedRecordsFetchesMore()
    {
        BatchDataSet ds(250);
        ds.open();
        QCOMPARE(ds.recordCount(), 10);
        ds.setRecNo(10);
        // Record 10 is the last one loaded but not the last of the source, and next() has to fetch
        // before it can move to 11.
        QVERIFY(!ds.eof());
        ds.next();
        QCOMPARE(ds.field(0)->asInteger(), 11);
        QVERIFY(ds.recordCount() > 10);
        // Starts at 11 and grows with each next(), including the last call, which only sets eof().
        // It ends at 251, so n - 1 is the number of records; a record skipped or repeated at the
        // edge of a batch would change it.
        int n = ds.recNo();
        while (!ds.eof()) {
            ds.next();
            ++n;
        }
        QCOMPARE(n - 1, 250);
        QCOMPARE(ds.field(0)->asInteger(), 250);
        QVERIFY(!ds.canFetchMore());
    }

    // A server dataset writes dates straight into the records in their stored form.
    void datesWrittenInBulkReadBackAsTheirType()
    {
        struct Dates : DataSet
        {
            Dates()
            {
                date = addField(QStringLiteral("D"), FieldType::Date);
                time = addField(QStringLiteral("T"), FieldType::Time);
                stamp = addField(QStringLiteral("S"), FieldType::DateTime);
            }
            void internalOpen() override
            {
                // The storage has to exist before a row can be appended.
                createStorage();
                const QDate d(2016, 2, 3);
                const QTime t(14, 5, 9, 123);
                RecordStore &r = mutableRecords();
                const int row = r.appendRow();
                // Each field gets the same day and time, and storedDateTime() keeps what its type
                // needs: the day, the time down to the 123 milliseconds, or both.
                for (Field *f : {date, time, stamp})
                    r.setInt(storeColumn(*f), row, Field::storedDateTime(f->dataType(), d, t));
            }
            Field *date, *time, *stamp;
        } ds;
        ds.open();
        QCOMPARE(ds.date->value(), QVariant(QDate(2016, 2, 3)));
        QCOMPARE(ds.time->value(), QVariant(QTime(14, 5, 9, 123)));
        QCOMPARE(ds.stamp->asDateTime(), QDateTime(QDate(2016, 2, 3), QTime(14, 5, 9, 123)));
        QCOMPARE(ds.date->asString(), QStringLiteral("03/02/2016"));
    }

    void lastAndLocateFetchWhatTheyNeed()
    {
        BatchDataSet ds(1000);
        ds.open();
        // Ten rows are loaded at first, so the search has to fetch as it goes, and to stop soon
        // after the match: the count below must stay under 1000.
        QVERIFY(ds.locate(QStringLiteral("N"), 321));
        QCOMPARE(ds.recNo(), 321);
        QVERIFY(ds.recordCount() < 1000);
        // The last record is known only when nothing is left to fetch, so this loads the whole
        // source. On a large one that is the cost of calling last().
        ds.last();
        QCOMPARE(ds.recordCount(), 1000);
        QCOMPARE(ds.field(0)->asInteger(), 1000);
    }
};

// Runs with a QCoreApplication: the datasets and their signals need no window system, so no
// display is needed either.
QTEST_GUILESS_MAIN(tst_DataSet)
#include "tst_dataset.moc"
