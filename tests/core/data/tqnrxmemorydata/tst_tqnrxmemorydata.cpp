/*
 * Drives the memory table through its public calls and checks what callers depend on: the values a
 * new record starts with, how delete, edit and open behave around their handlers, and when the
 * field descriptors appear. Most tests start from a small table holding A, B and C and read it
 * back as one joined string, so the order and content of the rows are checked together.
 * Descriptors exist only after the first open, and the last test follows them from there through
 * the field text hook and the model to a table view. The format settings and the session access
 * level are global, so they are set explicitly here.
 */
#include "core/data/mensajesimple.h"
#include "core/data/obtenertextocampo.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/varios/varios.h"
#include "platform/dataset/dataerror.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/datasource.h"
#include "platform/text/formatsettings.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

using data::DataSetState;
using data::Field;
using data::FieldType;

namespace {

// Walks the whole table to build the list, so it leaves the cursor past the last record. A caller
// that needs a current row must move again afterwards.
QString codes(TqnRxMemoryData &t)
{
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.fieldByName(QStringLiteral("CODIGO"))->asString();
    return out.join(u',');
}

std::unique_ptr<TqnRxMemoryData> abc()
{
    auto t = std::make_unique<TqnRxMemoryData>();
    t->addField(QStringLiteral("CODIGO"), FieldType::String, 5);
    t->open();
    for (const char *c : {"A", "B", "C"}) {
        t->append();
        t->field(0)->setAsString(QLatin1String(c));
        t->post();
    }
    // Each append moves the cursor, which would otherwise stay on C. The tests count on starting
    // at A.
    t->first();
    return t;
}

} // namespace

class tst_TqnRxMemoryData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The view test expects texts such as "1,000.00", so the separators must be those of a
        // default FormatSettings.
        text::setFormatSettings(text::FormatSettings());
    }

    // A new record whose handler sets a float to 5 still ends up with 0 in it.
    void newRecordsStartWithZeroAfterTheHandler()
    {
        TqnRxMemoryData t;
        Field *flt = t.addField(QStringLiteral("FLOTANTE"), FieldType::Float);
        Field *cur = t.addField(QStringLiteral("MONEDA"), FieldType::Currency);
        Field *sml = t.addField(QStringLiteral("PEQUENO"), FieldType::SmallInt);
        Field *ro = t.addField(QStringLiteral("SOLOLECTURA"), FieldType::Float);
        Field *itg = t.addField(QStringLiteral("ENTERO"), FieldType::Integer);
        Field *str = t.addField(QStringLiteral("TEXTO"), FieldType::String, 10);
        Field *dat = t.addField(QStringLiteral("FECHA"), FieldType::Date);
        // A read-only field must receive its starting zero too, although user code could not write
        // to it.
        ro->setReadOnly(true);
        bool handlerSawNull = false;
        // The handler notes that the float is still null when it runs, which proves that the zeros
        // are written after it and not before.
        t.onNewRecord = [&](data::DataSet &) {
            handlerSawNull = flt->isNull();
            flt->setAsFloat(5);
            sml->setAsInteger(3);
            itg->setAsInteger(7);
        };
        t.open();
        // Both ways of starting a record must give the same result, so the same checks run for
        // append and then for insert.
        for (bool insert : {false, true}) {
            insert ? t.insert() : t.append();
            QVERIFY(handlerSawNull);
            QVERIFY(!flt->isNull());
            // The handler's 5 is overwritten with 0, and so is the SmallInt's 3 below. The Integer
            // keeps its 7, and the text and date fields stay null.
            QCOMPARE(flt->asFloat(), 0.0);
            QCOMPARE(cur->asFloat(), 0.0);
            QVERIFY(!cur->isNull());
            QCOMPARE(sml->asInteger(), 0);
            QVERIFY(!ro->isNull());
            QCOMPARE(itg->asInteger(), 7);
            QVERIFY(str->isNull());
            QVERIFY(dat->isNull());
            // Filling in the zeros must not count as a user's change.
            QVERIFY(!t.isModified());
            t.post();
        }
        QCOMPARE(t.recordCount(), 2);
    }

    // Positioned past the last record (the usual walk to the end), delete does nothing.
    void deletingPastTheLastRecordDoesNothing()
    {
        auto t = abc();
        int beforeDelete = 0;
        t->beforeDelete = [&](data::DataSet &) { ++beforeDelete; };
        // eof is set only by a next() that finds no further row, so the loop ends with the cursor
        // beyond C and not on it.
        while (!t->eof())
            t->next();
        t->deleteRecord();
        QCOMPARE(beforeDelete, 0);
        QCOMPARE(codes(*t), QStringLiteral("A,B,C"));
        // The call to codes() has left the table at eof again. Without this move the second delete
        // would be ignored like the first.
        t->last(); // on the last record, not past it
        t->deleteRecord();
        QCOMPARE(beforeDelete, 1);
        QCOMPARE(codes(*t), QStringLiteral("A,B"));
    }

    void deletingWhileEditingCancelsTheEditFirst()
    {
        auto t = abc();
        // Record numbers start at 1, so this is B.
        t->setRecNo(2);
        QStringList seen;
        // Stores state and value as one text. If the edit were still open here, it would show the
        // edit state and X instead of browse and B.
        t->beforeDelete = [&](data::DataSet &d) { seen << QStringLiteral("%1:%2").arg(int(d.state())).arg(d.field(0)->asString()); };
        t->edit();
        t->field(0)->setAsString(QStringLiteral("X"));
        t->deleteRecord();
        // The handler sees the record as stored, in browse mode.
        QCOMPARE(seen, QStringList({QStringLiteral("%1:B").arg(int(DataSetState::Browse))}));
        QCOMPARE(codes(*t), QStringLiteral("A,C"));
    }

    void estadoAnteriorTellsTheLastChange()
    {
        auto t = abc();
        QList<int> atPost;
        // Reads the value from inside beforePost, because that is where a handler needs to tell a
        // new record (1) from an edited one (2).
        t->beforePost = [&](data::DataSet &) { atPost << t->EstadoAnterior; };
        t->append();
        QCOMPARE(t->EstadoAnterior, 1);
        t->field(0)->setAsString(QStringLiteral("D"));
        t->post();
        t->edit();
        QCOMPARE(t->EstadoAnterior, 2);
        t->field(0)->setAsString(QStringLiteral("E"));
        t->post();
        QCOMPARE(atPost, QList<int>({1, 2}));
    }

    void aBeforeOpenErrorIsShownAndTheOpenGoesOn()
    {
        QStringList shown;
        const ManejadorMensajeSimple previous = setManejadorMensajeSimple([&](const QString &m) { shown << m; });
        TqnRxMemoryData t;
        t.addField(QStringLiteral("A"), FieldType::Integer);
        // The exception must stop inside open(): its message goes to the message handler, and the
        // table still becomes active with its descriptor list built.
        t.beforeOpen = [](data::DataSet &) { throw data::DataError(QStringLiteral("sin conexión")); };
        t.open();
        // The old handler goes back before the checks, since a failing QCOMPARE returns at once
        // and would leave a handler that refers to the local list.
        setManejadorMensajeSimple(previous);
        QCOMPARE(shown, QStringList({QStringLiteral("Error en DoBeforeOpen: sin conexión")}));
        QVERIFY(t.isActive());
        QVERIFY(t.ListaCampos);
    }

    void descriptorsAreBuiltOnTheFirstOpenOnly()
    {
        TqnRxMemoryData t;
        Field *a = t.addField(QStringLiteral("A"), FieldType::Float);
        QVERIFY(t.PrimeraVez);
        QCOMPARE(t.GetqnCampo(a), nullptr);
        t.open();
        QVERIFY(!t.PrimeraVez);
        QCOMPARE(t.ListaCampos->Count(), 1);
        QCOMPARE(t.GetqnCampo(a)->Field, a);
        QCOMPARE(t.GetqnCampo(nullptr), nullptr);
        // Changes the descriptor to type 2, a mark that shows later whether the second open kept
        // it or built a new one.
        t.SetqnCampo(a, 2, -1, QStringLiteral("*"), 1, 2, true, {}, {}, true);
        t.close();
        // A field added after the first open gets no descriptor: the count stays at 1 and the
        // lookup returns null.
        Field *b = t.addField(QStringLiteral("B"), FieldType::Float);
        t.open();
        QCOMPARE(t.ListaCampos->Count(), 1);
        QCOMPARE(t.GetqnCampo(b), nullptr);
        QCOMPARE(t.GetqnCampo(a)->Tipo, 2); // kept across close and open
    }

    void closedLookupDatasetsOpenOnTheFirstOpen()
    {
        TqnRxMemoryData families;
        families.addField(QStringLiteral("CODIGO"), FieldType::String, 5);
        families.addField(QStringLiteral("NOMBRE"), FieldType::String, 20);
        TqnRxMemoryData t;
        t.addField(QStringLiteral("FAMILIA"), FieldType::String, 5);
        // FAMILIA is matched with CODIGO in families, and NOMBRE is the value shown. Nothing here
        // opens families, so only the open of t can have done it.
        t.addLookupField(QStringLiteral("NOMBREFAMILIA"), FieldType::String, 20, &families, QStringLiteral("FAMILIA"),
                         QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"));
        t.open();
        QVERIFY(families.isActive());
    }

    void esCampoValidoIgnoresCase()
    {
        auto t = abc();
        QVERIFY(t->EsCampoValido(QStringLiteral("codigo")));
        QVERIFY(!t->EsCampoValido(QStringLiteral("NOMBRE")));
    }

    void tableBehaviourTheReportsRelyOn()
    {
        auto t = abc();
        // Rows inserted one after another without moving end in reverse order.
        t->emptyTable();
        // Each insert goes in before the current row, which is the one just posted: 1, then 2,1,
        // then 3,2,1.
        for (const char *c : {"1", "2", "3"}) {
            t->insert();
            t->field(0)->setAsString(QLatin1String(c));
            t->post();
        }
        QCOMPARE(codes(*t), QStringLiteral("3,2,1"));
        // Edit on an empty table starts a new row.
        t->close();
        // Closing drops the rows, so the edit below meets an empty table.
        t->open();
        t->edit();
        QCOMPARE(t->state(), DataSetState::Insert);
        // Posted with CODIGO untouched. This is the row with the empty key that locate must find
        // as record 1.
        t->post();
        // An empty text finds the row whose key is empty.
        t->append();
        t->field(0)->setAsString(QStringLiteral("Z"));
        t->post();
        QVERIFY(t->locate(QStringLiteral("CODIGO"), QString()));
        QCOMPARE(t->recNo(), 1);
        // Unlike the field names, key values are compared with case: Z is stored, so z is not
        // found.
        QVERIFY(!t->locate(QStringLiteral("CODIGO"), QStringLiteral("z")));
    }

    // The grid shows the descriptors' texts through the model, under the offscreen platform.
    void aTableViewShowsTheFormattedTexts()
    {
        TqnRxMemoryData t;
        t.setObjectName(QStringLiteral("RxDatos"));
        Field *nombre = t.addField(QStringLiteral("NOMBRE"), FieldType::String, 30);
        Field *importe = t.addField(QStringLiteral("IMPORTE"), FieldType::Float);
        Field *fecha = t.addField(QStringLiteral("FECHA"), FieldType::DateTime);
        Field *oculto = t.addField(QStringLiteral("COSTE"), FieldType::Float);
        nombre->setDisplayLabel(QStringLiteral("Cliente"));
        for (Field *f : {importe, fecha, oculto})
            f->onGetText = ObtenerTextoCampo;
        t.beforeOpen = [&](data::DataSet &) {
            // The stored amount is divided by the rate: 166386 / 166.386 gives 1,000.00 and 1000 /
            // 166.386 gives 6.01.
            t.SetqnCampo(importe, 1, -1, QStringLiteral("*"), 166.386, 2, true, {}, QStringLiteral(" €"), true);
            t.SetqnCampo(fecha, 6, -1, QStringLiteral("*"), 1, 0, true, {}, {}, true);
            // With level 1, this field is masked once the session level is 2. The fields given -1
            // still show their text.
            t.SetqnCampo(oculto, 1, 1, QStringLiteral("***"), 1, 2, true, {}, {}, true);
        };
        t.open(); // descriptors are built before the handler runs, so it lays them out
        const QList<std::tuple<QString, double, QDateTime>> rows = {
            {QStringLiteral("Peña Ñandú"), 166386.0, QDateTime(QDate(2016, 2, 3), QTime(9, 30))},
            {QStringLiteral("Bar Central"), 1000.0, QDateTime(QDate(2016, 12, 11), QTime(0, 0))},
        };
        for (const auto &[n, i, d] : rows) {
            t.append();
            nombre->setAsString(n);
            importe->setAsFloat(i);
            fecha->setAsDateTime(d);
            oculto->setAsFloat(99);
            t.post();
        }
        NivelAccesoSesion = 2;

        data::DataSource source;
        source.setDataSet(&t);
        data::DataSetModel model;
        model.setDataSource(&source);
        QTableView view;
        view.setModel(&model);
        view.resize(500, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Rendering to a pixmap makes the view paint, so the delegate asks the model for its texts
        // as it would on screen.
        view.grab();
        auto cell = [&](int r, int c) { return view.model()->index(r, c).data().toString(); };
        QCOMPARE(view.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cliente"));
        QCOMPARE(cell(0, 0), QStringLiteral("Peña Ñandú"));
        QCOMPARE(cell(0, 1), QStringLiteral("1,000.00 €"));
        QCOMPARE(cell(1, 1), QStringLiteral("6.01 €"));
        // The stored time is 09:30, but a descriptor of type 6 prints the date alone.
        QCOMPARE(cell(0, 2), QStringLiteral("03/02/2016"));
        QCOMPARE(cell(1, 2), QStringLiteral("11/12/2016"));
        QCOMPARE(cell(0, 3), QStringLiteral("***"));
        NivelAccesoSesion = 0;
    }
};

// The class is declared in a .cpp file, so the moc output has to be included below for its
// meta-object to be linked.
QTEST_MAIN(tst_TqnRxMemoryData)
#include "tst_tqnrxmemorydata.moc"
