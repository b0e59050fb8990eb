/*
 * Checks that a table model over a dataset keeps its rows, columns and cell texts in step with the
 * dataset through edits, sorting, closing and cursor moves. Data goes from the dataset through a
 * DataSource to the model, and the tests change one end and read the other. Most cases start from
 * an in-memory table with predictable values; the last uses a dataset that produces its records on
 * demand. Several cases also fix how many rows the model admits to, since a large table is
 * revealed gradually.
 */
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydata.h"
#include "platform/text/formatsettings.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

using namespace data;

namespace {

struct Fixture
{
    // Declared before the source and the model, so it is destroyed after both of them.
    MemoryData ds;
    DataSource source;
    DataSetModel model;
    Field *codigo;
    Field *nombre;
    Field *importe;

    // Row i, counted from 0, holds the code i + 1, the name "Nombre i + 1" and the amount i + 0.5,
    // so row 2 reads "3", "Nombre 3" and 2.5. The tests rely on these values.
    explicit Fixture(int rows = 3)
    {
        codigo = ds.addField(QStringLiteral("CODIGO"), FieldType::String, 10);
        nombre = ds.addField(QStringLiteral("NOMBRE"), FieldType::String, 30);
        importe = ds.addField(QStringLiteral("IMPORTE"), FieldType::Float);
        codigo->setDisplayLabel(QStringLiteral("Código"));
        ds.open();
        ds.disableControls();
        for (int i = 0; i < rows; ++i) {
            ds.append();
            codigo->setAsString(QString::number(i + 1));
            nombre->setAsString(QStringLiteral("Nombre %1").arg(i + 1));
            importe->setAsFloat(i + 0.5);
            ds.post();
        }
        // Filling leaves the cursor on the last record; tests expect to start at record 1.
        ds.first();
        ds.enableControls();
        source.setDataSet(&ds);
        model.setDataSource(&source);
    }

    QString cell(int row, int column) const { return model.index(row, column).data().toString(); }
};

// A source that gives its records in batches of what the view asks for.
class Batches : public DataSet
{
public:
    Batches()
    {
        addField(QStringLiteral("N"), FieldType::Integer);
    }
    // Turns false once 1000 records have been given, which marks the end of the data.
    bool canFetchMore() const override { return isActive() && m_given < 1000; }

protected:
    // Appends up to count records numbered on from the last one given, and returns how many were
    // added. The result is below count when the limit of 1000 cuts the batch short.
    int fetchMore(int count) override
    {
        int n = 0;
        for (; n < count && m_given < 1000; ++n) {
            const int row = mutableRecords().appendRow();
            mutableRecords().setInt(storeColumn(*field(0)), row, ++m_given);
        }
        return n;
    }
    void internalOpen() override
    {
        DataSet::internalOpen();
        // Without this reset, opening again after all 1000 records were given would find nothing
        // left to fetch.
        m_given = 0;
    }

private:
    int m_given = 0;
};

} // namespace

// Qt Test runs each private slot as a case. Every case builds its own dataset and model, so none
// depends on what another left behind.
class tst_DataSetModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The expected texts, such as "2.50", depend on the separators, so the default settings
        // are put in place before any case runs.
        text::setFormatSettings(text::FormatSettings());
    }

    void showsFieldsAsColumnsAndTextsAsCells()
    {
        Fixture f;
        f.importe->setDisplayFormat(QStringLiteral("#,##0.00"));
        QCOMPARE(f.model.rowCount(), 3);
        QCOMPARE(f.model.columnCount(), 3);
        QCOMPARE(f.model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
        QCOMPARE(f.cell(1, 1), QStringLiteral("Nombre 2"));
        QCOMPARE(f.cell(2, 2), QStringLiteral("2.50"));
        // The display format applies only to the shown text; the editor gets the plain number.
        QCOMPARE(f.model.index(2, 2).data(Qt::EditRole).toString(), QStringLiteral("2.5"));
        QVERIFY(f.model.index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
        QCOMPARE(f.ds.recNo(), 1); // reading rows does not move the cursor
    }

    void columnsFollowTheListOrTheVisibleFields()
    {
        Fixture f;
        f.nombre->setVisible(false);
        QCOMPARE(f.model.columnCount(), 2);
        QCOMPARE(f.model.fieldAt(1), f.importe);
        // An explicit list replaces the visible fields: NOMBRE shows although it is hidden, and a
        // name with no field keeps its column, with a null field and invalid data.
        f.model.setColumns({QStringLiteral("importe"), QStringLiteral("NOMBRE"), QStringLiteral("NOEXISTE")});
        QCOMPARE(f.model.columnCount(), 3);
        QCOMPARE(f.cell(0, 1), QStringLiteral("Nombre 1"));
        QCOMPARE(f.model.fieldAt(2), nullptr);
        QVERIFY(!f.model.index(0, 2).data().isValid());
    }

    void staysConsistentThroughEveryChange()
    {
        Fixture f;
        // Checks the model's signals and indexes on every change below and reports a breach as a
        // test failure.
        QAbstractItemModelTester tester(&f.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.ds.setRecNo(2);
        // Inserting at record 2 puts the new row at index 1 and pushes the old "2" to index 2.
        f.ds.insert();
        QCOMPARE(f.model.rowCount(), 4);
        f.codigo->setAsString(QStringLiteral("N"));
        QCOMPARE(f.cell(1, 0), QStringLiteral("N")); // the pending record shows where it will go
        QCOMPARE(f.cell(2, 0), QStringLiteral("2"));
        f.ds.post();
        QCOMPARE(f.model.rowCount(), 4);
        f.ds.append();
        f.ds.cancel();
        QCOMPARE(f.model.rowCount(), 4);
        // Cancelling the append returned the cursor to "N", so that is the record deleted: 1, N,
        // 2, 3 becomes 1, 2, 3.
        f.ds.deleteRecord();
        QCOMPARE(f.model.rowCount(), 3);
        QCOMPARE(f.cell(1, 0), QStringLiteral("2"));
        f.ds.sortOnFields(QStringLiteral("CODIGO"), true, true);
        QCOMPARE(f.cell(0, 0), QStringLiteral("3"));
        f.ds.close();
        QCOMPARE(f.model.rowCount(), 0);
        f.ds.open();
        // The in-memory records do not survive closing.
        QCOMPARE(f.model.rowCount(), 0);
    }

    void changesWhileControlsAreDisabledShowAtTheEnd()
    {
        Fixture f;
        QAbstractItemModelTester tester(&f.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.ds.disableControls();
        f.ds.emptyTable();
        // The views still believe in three rows; asking for them must not fail.
        QCOMPARE(f.model.rowCount(), 3);
        QVERIFY(!f.model.index(2, 0).data().isValid());
        f.ds.enableControls();
        QCOMPARE(f.model.rowCount(), 0);
    }

    void editingThroughTheModelPostsOrRefuses()
    {
        Fixture f;
        QVERIFY(f.model.flags(f.model.index(1, 2)) & Qt::ItemIsEditable);
        // Writing a cell moves the cursor to its record and posts at once, hence record 2 in
        // Browse state afterwards.
        QVERIFY(f.model.setData(f.model.index(1, 2), QStringLiteral("7.25")));
        QCOMPARE(f.ds.state(), DataSetState::Browse);
        QCOMPARE(f.ds.recNo(), 2);
        QCOMPARE(f.importe->asFloat(), 7.25);
        // A text that is not a number is refused, and the edit is abandoned rather than left
        // pending.
        QVERIFY(!f.model.setData(f.model.index(0, 2), QStringLiteral("siete")));
        QCOMPARE(f.ds.state(), DataSetState::Browse);
        // Field values are those of the current record, so the cursor must be on row 0 to see that
        // 0.5 survived.
        f.ds.first();
        QCOMPARE(f.importe->asFloat(), 0.5);
        f.nombre->setReadOnly(true);
        QVERIFY(!(f.model.flags(f.model.index(0, 1)) & Qt::ItemIsEditable));
    }

    // Opening a view on many records reads only the rows it paints.
    void aViewReadsOnlyTheRowsItShows()
    {
        Fixture f(100000);
        int reads = 0;
        // Counts each time a name is turned into text. A row may be read more than once while
        // painting, so the bound is loose, yet still far below the 1000 rows revealed.
        f.nombre->onGetText = [&](Field &field, QString &text, bool) {
            ++reads;
            text = field.asString();
        };
        QTableView view;
        view.resize(600, 400);
        view.setModel(&f.model);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.grab();
        QVERIFY2(reads > 0 && reads < 500, QByteArray::number(reads));
        QCOMPARE(view.model()->rowCount(), DataSetModel::kBatch);
    }

    // Views keep state per row, so a large table is revealed to them a batch at a time.
    void rowsAreRevealedInGrowingBatches()
    {
        Fixture f(5000);
        QCOMPARE(f.model.rowCount(), 1000);
        QVERIFY(f.model.canFetchMore(QModelIndex()));
        // Each fetch doubles what is revealed, up to the total: 1000, 2000, 4000, then 5000
        // instead of 8000.
        f.model.fetchMore(QModelIndex());
        QCOMPARE(f.model.rowCount(), 2000);
        f.model.fetchMore(QModelIndex());
        QCOMPARE(f.model.rowCount(), 4000);
        f.model.fetchMore(QModelIndex());
        QCOMPARE(f.model.rowCount(), 5000);
        QVERIFY(!f.model.canFetchMore(QModelIndex()));
        // Once everything is revealed, new rows show at once.
        f.ds.append();
        QCOMPARE(f.model.rowCount(), 5001);
        f.ds.cancel();
        QCOMPARE(f.model.rowCount(), 5000);
    }

    void aNewRecordBeyondTheRevealedRowsIsRevealed()
    {
        Fixture f(5000);
        f.ds.append(); // the new record becomes current, so the views must reach it
        QCOMPARE(f.model.rowCount(), 5001);
        f.codigo->setAsString(QStringLiteral("nuevo"));
        f.ds.post();
        QCOMPARE(f.cell(5000, 0), QStringLiteral("nuevo"));
    }

    void movingTheCurrentRecordFurtherRevealsUpToIt()
    {
        Fixture f(5000);
        f.ds.setRecNo(3500);
        // The rows are revealed exactly up to the current record, not rounded up to a whole batch.
        QCOMPARE(f.model.rowCount(), 3500);
        QCOMPARE(f.cell(3499, 0), QStringLiteral("3500"));
        f.ds.last();
        QCOMPARE(f.model.rowCount(), 5000);
        // Deleting within what is revealed is shown at once.
        f.ds.deleteRecord();
        QCOMPARE(f.model.rowCount(), 4999);
    }

    void aViewFetchesMoreAsItScrolls()
    {
        Batches ds;
        DataSource source;
        source.setDataSet(&ds);
        DataSetModel model;
        model.setDataSource(&source);
        ds.open(); // positions on the first record: one batch of the source comes
        QCOMPARE(model.rowCount(), 100);
        QVERIFY(model.canFetchMore(QModelIndex()));
        QTableView view;
        view.setModel(&model);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Showing the view must not drain the source.
        QVERIFY(model.rowCount() < 1000);
        view.scrollToBottom();
        // The fetch may come only once events are processed, so the check is retried for a while.
        QTRY_VERIFY(model.rowCount() > 100);
        // Reaching the last record forces the source to give all it has.
        ds.last();
        QCOMPARE(model.rowCount(), 1000);
        QCOMPARE(model.index(999, 0).data().toString(), QStringLiteral("1000"));
    }
};

// Creates the QApplication that the table views need. The moc include below is required because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_DataSetModel)
#include "tst_datasetmodel.moc"
