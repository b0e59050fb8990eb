/*
 * Checks the text a field shows when ObtenerTextoCampo is its onGetText handler. That text depends
 * on the descriptor filled by SetqnCampo (kind, access level, rate, decimals, fixed texts) and on
 * the global session level, so most tests set a descriptor on a table with one record and then
 * read displayText. Descriptors appear with the first open, which therefore has to come before
 * SetqnCampo. Reading the text can also change data, since an amount being edited is stored
 * rounded. The last test compares that rounding with a number's text read back.
 */
#include "core/data/obtenertextocampo.h"
#include "core/data/redondeomostrado.h"
#include "core/data/tlistaaccesocampos.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/varios/varios.h"
#include "platform/dataset/dataerror.h"
#include "platform/text/formatsettings.h"

#include <QTest>

using data::Field;
using data::FieldType;

namespace {

// One record with a value of every sort the reports format.
struct Fixture
{
    TqnRxMemoryData table;

    // The fields are added before the open because a field added after the first open gets no
    // descriptor. The record is posted at the end, so the tests start in browse state and must
    // call edit themselves when they want to change it.
    Fixture()
    {
        table.setObjectName(QStringLiteral("TablaPrueba"));
        add("IMPORTE", FieldType::Float);
        add("CANTIDAD", FieldType::Float);
        add("NEGATIVO", FieldType::Float);
        add("NULO", FieldType::Float);
        add("ENTERO", FieldType::Integer);
        add("NOMBRE", FieldType::String, 20);
        add("NOTAS", FieldType::Memo);
        add("FECHA", FieldType::Date);
        add("MOMENTO", FieldType::DateTime);
        add("HORA", FieldType::Time);
        add("TEXTOFECHA", FieldType::String, 20);
        add("FECHANULA", FieldType::Date);
        table.open();
        table.append();
        set("IMPORTE", 1234.5);
        set("CANTIDAD", 1234.4);
        set("NEGATIVO", -1234.567);
        // Cleared explicitly, so that the field is null whatever value a new record starts with.
        table.fieldByName(QStringLiteral("NULO"))->clear();
        set("ENTERO", 42);
        set("NOMBRE", u"Aceite de oliva"_qs);
        set("NOTAS", u"línea"_qs);
        set("FECHA", QDate(2016, 2, 3));
        set("MOMENTO", QDateTime(QDate(2016, 2, 3), QTime(14, 5, 9)));
        set("HORA", QTime(14, 5, 9));
        set("TEXTOFECHA", u"3/2/2016 10:00"_qs);
        table.post();
    }
    void add(const char *name, FieldType type, int size = 0)
    {
        Field *f = table.addField(QLatin1String(name), type, size);
        // Without the handler the field would show its own text and the descriptor would play no
        // part.
        f->onGetText = ObtenerTextoCampo;
    }
    void set(const char *name, const QVariant &value) { table.fieldByName(QLatin1String(name))->setValue(value); }
    Field *field(const QString &name) { return table.fieldByName(name); }
};

} // namespace

class tst_ObtenerTextoCampo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        text::setFormatSettings(text::FormatSettings()); // "." decimals, "," thousands
    }
    void init()
    {
        // The level is a global that several tests raise. At 0 nothing is hidden, so a value left
        // by one test cannot hide the fields of the next.
        NivelAccesoSesion = 0;
    }

    void textByKind_data()
    {
        QTest::addColumn<QString>("field");
        // Chooses how the value is written: 1, 2 and 3 use a number mask, 6, 8 and 9 a date or
        // time layout, and 0, 4 and 7 the plain text. 5 and an unknown kind leave the value out
        // and show just the fixed texts.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<double>("cambio");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<bool>("separador");
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("posterior");
        QTest::addColumn<bool>("getText");
        QTest::addColumn<QString>("expected");

        QTest::newRow("kind 0 shows a float's plain text") << "IMPORTE" << 0 << 1.0 << 2 << true << "" << "" << true << "1234.5";
        QTest::newRow("kind 4 shows text as it is") << "NOMBRE" << 4 << 1.0 << 0 << true << "" << "" << true << "Aceite de oliva";
        QTest::newRow("kind 7 shows a memo's text") << "NOTAS" << 7 << 1.0 << 0 << true << "" << "" << true << "línea";
        // A rate of 0 means no conversion; it is not used as a divisor. New descriptors start with
        // that rate.
        QTest::newRow("kind 1 with rate 0 shows the amount unconverted")
            << "IMPORTE" << 1 << 0.0 << 2 << true << "" << " €" << true << "1,234.50 €";
        // 1234.5 / 2 = 617.25. The suffix is added after the number has been formatted.
        QTest::newRow("kind 1 divides by the rate") << "IMPORTE" << 1 << 2.0 << 2 << true << "" << " €" << true << "617.25 €";
        // 1234.5 / 166.386 is about 7.4195, which two decimals show as 7.42.
        QTest::newRow("kind 1 from pesetas to euros") << "IMPORTE" << 1 << 166.386 << 2 << true << "" << "" << true << "7.42";
        QTest::newRow("kind 1 with 0 decimals rounds to units") << "CANTIDAD" << 1 << 1.0 << 0 << true << "" << "" << true << "1,234";
        QTest::newRow("kind 1 without grouping") << "IMPORTE" << 1 << 1.0 << 2 << false << "" << "" << true << "1234.50";
        QTest::newRow("kind 1 of a negative amount") << "NEGATIVO" << 1 << 1.0 << 2 << true << "" << "" << true << "-1,234.57";
        // A null amount is treated as zero, unlike a null date, which shows nothing between the
        // fixed texts.
        QTest::newRow("kind 1 of a null amount shows zero") << "NULO" << 1 << 1.0 << 2 << true << "" << " €" << true << "0.00 €";
        QTest::newRow("kind 1 of an integer field") << "ENTERO" << 1 << 1.0 << 2 << true << "" << "" << true << "42.00";
        QTest::newRow("kind 2 quantity with three decimals") << "CANTIDAD" << 2 << 1.0 << 3 << true << "" << "" << true << "1,234.400";
        // With the rate of 2 applied this would read 617.3, so the rate belongs to kind 1 and not
        // to quantities.
        QTest::newRow("kind 2 ignores the rate") << "IMPORTE" << 2 << 2.0 << 1 << true << "" << "" << true << "1,234.5";
        QTest::newRow("kind 3 percentage") << "CANTIDAD" << 3 << 1.0 << 2 << true << "" << "%" << true << "1,234.40%";
        QTest::newRow("kind 5 shows only the fixed texts") << "IMPORTE" << 5 << 1.0 << 2 << true << "[" << "]" << true << "[]";
        QTest::newRow("kind 6 shows a date day first") << "FECHA" << 6 << 1.0 << 0 << true << "" << "" << true << "03/02/2016";
        QTest::newRow("kind 6 drops the time of a date and time") << "MOMENTO" << 6 << 1.0 << 0 << true << "" << "" << true << "03/02/2016";
        QTest::newRow("kind 6 reads a text date day first") << "TEXTOFECHA" << 6 << 1.0 << 0 << true << "" << "" << true << "03/02/2016";
        QTest::newRow("kind 6 of a null date shows only the fixed texts") << "FECHANULA" << 6 << 1.0 << 0 << true << "(" << ")" << true << "()";
        QTest::newRow("kind 8 shows date and time to the minute") << "MOMENTO" << 8 << 1.0 << 0 << true << "" << "" << true << "03/02/16 14:05";
        QTest::newRow("kind 9 shows hours and minutes") << "HORA" << 9 << 1.0 << 0 << true << "" << "" << true << "14:05";
        QTest::newRow("kind 9 of a date and time") << "MOMENTO" << 9 << 1.0 << 0 << true << "" << "" << true << "14:05";
        QTest::newRow("an unknown kind shows only the fixed texts") << "IMPORTE" << 12 << 1.0 << 2 << true << "<" << "" << true << "<";
        QTest::newRow("fixed texts go around the value") << "ENTERO" << 0 << 1.0 << 0 << true << "Nº " << " uds." << true << "Nº 42 uds.";
        // With getText off, the rate, the mask and the suffix are all left out: the text is
        // 1234.5, neither 617.25 nor followed by the euro sign.
        QTest::newRow("formatting off shows the plain text even for kind 1")
            << "IMPORTE" << 1 << 2.0 << 2 << true << "" << " €" << false << "1234.5";
    }
    void textByKind()
    {
        QFETCH(QString, field);
        QFETCH(int, tipo);
        QFETCH(double, cambio);
        QFETCH(int, decimales);
        QFETCH(bool, separador);
        QFETCH(QString, anterior);
        QFETCH(QString, posterior);
        QFETCH(bool, getText);
        QFETCH(QString, expected);
        Fixture f;
        // The -1 leaves the access level as it was, which is 4 here, and session level 0 hides
        // nothing, so the rows depend on the formatting alone.
        f.table.SetqnCampo(f.field(field), tipo, -1, QStringLiteral("*"), cambio, decimales, separador, anterior,
                           posterior, getText);
        QCOMPARE(f.field(field)->displayText(), expected);
    }

    void kindsThatSetADisplayFormatKeepIt()
    {
        Fixture f;
        Field *momento = f.field(QStringLiteral("MOMENTO"));
        f.table.SetqnCampo(momento, 8, -1, QStringLiteral("*"), 1, 0, true, {}, {}, true);
        // The result is not needed. Asking for the text is what stores the display format in the
        // field, and the next line reads it.
        momento->displayText();
        QCOMPARE(momento->displayFormat(), QStringLiteral("dd/mm/yy hh:nn"));
        // With formatting turned off later, the plain text still follows that format.
        f.table.SetqnCampo(momento, 8, -1, QStringLiteral("*"), 1, 0, true, {}, {}, false);
        QCOMPARE(momento->displayText(), QStringLiteral("03/02/16 14:05"));
    }

    // A value is hidden when the session level is greater than the field's level, so a higher
    // session number sees less. A field of level 4 shows to session 4 and is hidden from session
    // 5.
    void accessLevelHidesTheValue_data()
    {
        QTest::addColumn<int>("fieldLevel");
        QTest::addColumn<int>("sessionLevel");
        QTest::addColumn<QString>("hiddenText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("session level 0 hides nothing") << 4 << 0 << "*" << "1,234.50";
        QTest::newRow("the same level shows the value") << 4 << 4 << "*" << "1,234.50";
        QTest::newRow("a session level of 5 hides a field of level 4") << 4 << 5 << "*" << "*";
        QTest::newRow("the replacement text is the descriptor's") << 2 << 3 << "---" << "---";
        QTest::newRow("-1 keeps the level a new descriptor has, 4") << -1 << 5 << "*" << "*";
        QTest::newRow("-1 keeps level 4, shown to level 4") << -1 << 4 << "*" << "1,234.50";
    }
    void accessLevelHidesTheValue()
    {
        QFETCH(int, fieldLevel);
        QFETCH(int, sessionLevel);
        QFETCH(QString, hiddenText);
        QFETCH(QString, expected);
        Fixture f;
        Field *importe = f.field(QStringLiteral("IMPORTE"));
        f.table.SetqnCampo(importe, 1, fieldLevel, hiddenText, 1, 2, true, {}, {}, true);
        NivelAccesoSesion = sessionLevel;
        QCOMPARE(importe->displayText(), expected);
    }

    // The access level is looked at before the getText flag, so turning the formatting off does
    // not reveal a hidden value: the session is at 2 and the field at 1.
    void hiddenEvenWhenFormattingIsOff()
    {
        Fixture f;
        Field *importe = f.field(QStringLiteral("IMPORTE"));
        f.table.SetqnCampo(importe, 1, 1, QStringLiteral("*"), 1, 2, true, {}, {}, false);
        NivelAccesoSesion = 2;
        QCOMPARE(importe->displayText(), QStringLiteral("*"));
    }

    void maskFromGroupingAndDecimals_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("separador");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("mask");
        QTest::newRow("grouping, two decimals") << 1 << true << 2 << "#,##0.00";
        QTest::newRow("no grouping, no decimals") << 2 << false << 0 << "#0";
        QTest::newRow("grouping, no decimals") << 3 << true << 0 << "#,##0";
        QTest::newRow("no grouping, three decimals") << 1 << false << 3 << "#0.000";
        QTest::newRow("negative decimals add none") << 1 << true << -1 << "#,##0";
        QTest::newRow("other kinds build no mask") << 6 << true << 2 << "";
    }
    void maskFromGroupingAndDecimals()
    {
        QFETCH(int, tipo);
        QFETCH(bool, separador);
        QFETCH(int, decimales);
        QFETCH(QString, mask);
        Fixture f;
        Field *importe = f.field(QStringLiteral("IMPORTE"));
        f.table.SetqnCampo(importe, tipo, -1, QStringLiteral("*"), 1, decimales, separador, {}, {}, true);
        // Read without asking for any text first: SetqnCampo builds the mask itself from the kind,
        // the grouping and the decimals, and displayText is not involved.
        QCOMPARE(f.table.GetqnCampo(importe)->MascaraVisualizacion, mask);
    }

    void aFieldWithoutDescriptorShowsNothing()
    {
        // A plain dataset carries no descriptors at all.
        data::MemoryData plain;
        Field *p = plain.addField(QStringLiteral("IMPORTE"), FieldType::Float);
        p->onGetText = ObtenerTextoCampo;
        plain.open();
        plain.append();
        p->setAsFloat(5);
        plain.post();
        QCOMPARE(p->displayText(), QString());

        // A field added after the first open gets none either.
        Fixture f;
        // Closing and opening again does not hand out descriptors to fields added in between; that
        // happened at the first open, inside the Fixture.
        f.table.close();
        Field *late = f.table.addField(QStringLiteral("TARDE"), FieldType::Float);
        late->onGetText = ObtenerTextoCampo;
        f.table.open();
        f.table.append();
        late->setAsFloat(7);
        f.table.post();
        // With no descriptor to fill, the call changes nothing and does not fail. The field goes
        // on showing an empty text although it holds 7.
        f.table.SetqnCampo(late, 1, -1, QStringLiteral("*"), 1, 2, true, {}, {}, true);
        QCOMPARE(f.table.GetqnCampo(late), nullptr);
        QCOMPARE(late->displayText(), QString());
    }

    // Descriptors do not exist until the first open, so the settings given before it are lost.
    // What is read afterwards are the values a new descriptor starts with, and the arguments above
    // differ from them so that a kept one would show.
    void setqnCampoBeforeTheFirstOpenHasNoEffect()
    {
        TqnRxMemoryData table;
        Field *importe = table.addField(QStringLiteral("IMPORTE"), FieldType::Float);
        table.SetqnCampo(importe, 1, 1, QStringLiteral("x"), 2, 3, false, {}, {}, true);
        table.open();
        const TqnCampo *c = table.GetqnCampo(importe);
        QVERIFY(c);
        QCOMPARE(c->Tipo, 0);
        QCOMPARE(c->AccesoVisualizacion, 4);
        QCOMPARE(c->TextoNoAccesoVisualizacion, QStringLiteral("*"));
        QCOMPARE(c->CambioMoneda, 0.0);
        QCOMPARE(c->SeparadorMiles, true);
        // A new descriptor has the formatting off, so the plain text shows until SetqnCampo turns
        // it on.
        QCOMPARE(c->GetText, false);
        QVERIFY(c->MascaraVisualizacion.isEmpty());
    }

    // Typing 1.005 into an amount with 2 decimals: the stored value becomes 1.01 as soon as
    // its text is asked for.
    void editingAnAmountStoresItRounded_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("stored");
        // The double nearest to 1.005 lies slightly below it, yet 1.01 is expected: the tie is
        // judged by the decimal value as typed and goes away from zero, as the negative row shows
        // too.
        QTest::newRow("1.005 becomes 1.01") << 1.005 << 2 << "1.01" << 1.01;
        QTest::newRow("-1.005 becomes -1.01") << -1.005 << 2 << "-1.01" << -1.01;
        QTest::newRow("2.5 with no decimals becomes 3") << 2.5 << 0 << "3" << 3.0;
        QTest::newRow("a value already rounded stays") << 7.25 << 2 << "7.25" << 7.25;
    }
    void editingAnAmountStoresItRounded()
    {
        QFETCH(double, typed);
        QFETCH(int, decimales);
        QFETCH(QString, text);
        QFETCH(double, stored);
        Fixture f;
        Field *importe = f.field(QStringLiteral("IMPORTE"));
        // Rate 0 means no conversion, so the number rounded for the text is the stored amount
        // itself.
        f.table.SetqnCampo(importe, 1, -1, QStringLiteral("*"), 0, decimales, true, {}, {}, true);
        f.table.edit();
        importe->setAsFloat(typed);
        // Setting the value does not round it. This check has to come before displayText, because
        // the next line is what changes the stored number.
        QCOMPARE(importe->asFloat(), typed);
        QCOMPARE(importe->displayText(), text);
        QCOMPARE(importe->asFloat(), stored);
        f.table.post();
        QCOMPARE(importe->asFloat(), stored);
    }

    // The rounded value is written back when three things hold: the record is being edited, it is
    // the one being shown, and the field can be written. The test takes these away one at a time.
    void onlyTheRecordBeingEditedIsRounded()
    {
        Fixture f;
        Field *importe = f.field(QStringLiteral("IMPORTE"));
        f.table.SetqnCampo(importe, 1, -1, QStringLiteral("*"), 0, 2, true, {}, {}, true);
        f.table.append();
        importe->setAsFloat(2.345);
        // Posted without its text having been asked for, so the record keeps 2.345 in full.
        f.table.post();
        // Browsing: the text is rounded, the stored value is not touched.
        QCOMPARE(importe->displayText(), QStringLiteral("2.35"));
        QCOMPARE(importe->asFloat(), 2.345);
        // A view painting another row while the first is edited changes neither.
        f.table.first();
        f.table.edit();
        {
            // Points the table at the second record, counted from 0, until the end of the block,
            // while the first one stays in edit state. The text 2.35 comes from that second
            // record.
            data::ActiveRecordScope other(f.table, 1);
            QCOMPARE(importe->displayText(), QStringLiteral("2.35"));
        }
        QVERIFY(!f.table.isModified());
        // Leaves the edit state before the move to the other record, so that the move has no open
        // edit to deal with.
        f.table.cancel();
        f.table.last();
        QCOMPARE(importe->asFloat(), 2.345);
        // A read-only amount is left as it is.
        f.table.edit();
        importe->setAsFloat(1.005);
        // Set after the value has been written, since a read-only field is not meant to take a new
        // one. The text is still rounded, but 1.005 stays stored.
        importe->setReadOnly(true);
        QCOMPARE(importe->displayText(), QStringLiteral("1.01"));
        QCOMPARE(importe->asFloat(), 1.005);
    }

    void theSessionAccessListGivesTheLevels()
    {
        TListaAccesoCampos lista;
        auto entrada = std::make_unique<TNivelAccesoCampo>();
        // The key is the object name of the table followed directly by the field name: TablaPrueba
        // and IMPORTE.
        entrada->Campo = QStringLiteral("TablaPruebaimporte"); // compared without regard to case
        entrada->NivelAcceso = 1;
        lista.Agregar(std::move(entrada));
        // Has to be set before the Fixture is built, because the table picks up the list and the
        // levels while it is being created and opened.
        ListaAccesoCamposSesion = &lista;
        Fixture f;
        // The list is a local, so the global must not go on pointing to it after the test. The
        // table keeps its own pointer, which stays good because lista is declared before f and is
        // destroyed after it.
        ListaAccesoCamposSesion = nullptr;
        QCOMPARE(f.table.ListaAccesos, &lista);
        QCOMPARE(f.table.GetqnCampo(f.field(QStringLiteral("IMPORTE")))->AccesoVisualizacion, 1);
        QCOMPARE(f.table.GetqnCampo(f.field(QStringLiteral("CANTIDAD")))->AccesoVisualizacion, 4);
        // The -1 keeps level 1, which came from the list. With session level 2 below, the amount
        // is hidden; at the usual level of 4 it would show.
        f.table.SetqnCampo(f.field(QStringLiteral("IMPORTE")), 1, -1, QStringLiteral("*"), 1, 2, true, {}, {}, true);
        NivelAccesoSesion = 2;
        QCOMPARE(f.field(QStringLiteral("IMPORTE"))->displayText(), QStringLiteral("*"));
    }

    // Kind 1 needs a number, and "Aceite de oliva" is not one. The error comes out of displayText
    // itself, so code that paints fields can meet it.
    void aTextThatIsNoNumberFailsAnAmount()
    {
        Fixture f;
        Field *nombre = f.field(QStringLiteral("NOMBRE"));
        f.table.SetqnCampo(nombre, 1, -1, QStringLiteral("*"), 1, 2, true, {}, {}, true);
        QVERIFY_THROWS_EXCEPTION(data::DataError, nombre->displayText());
    }

    // A number as a format shows it is the number read back from its text rounded to the
    // format's decimals (or to 15 significant digits without a format), whichever way it is
    // worked out: ties of the text (x.125 to two decimals, x.5 to none), values whose text has
    // more digits than kept, large and tiny values, negative ones.
    void roundingAsShownIsTheTextReadBack()
    {
        QList<double> valores = {0.125, 1.125, 2.675, 0.5, 1.5, 2.5, -0.125, -2.5, 90.3099999999999,
                                 2.0000000000000004, 1e15, 123456789012345.6, 1234567890123456789.0, 1e-7,
                                 1.25e-7, 0.1 + 0.2, 1.0 / 3, -1.0 / 3, 99999.995, 0.005, 7.25, 1e300, 5e-324};
        // Adds values with many different endings. For i = 1 they are 1.251, 1/7, -0.35 and
        // 1000000.5.
        for (int i = 1; i < 2000; ++i)
            valores << i * 0.001 + i * 1.25 << i / 7.0 << -i * 0.35 << i * 1e6 + 0.5;
        // -1 stands for no format, and 16 goes one past the 15 decimals at which the expected
        // value is capped, so the cap itself is tested.
        for (int decimales = -1; decimales <= 16; ++decimales) {
            for (double v : valores) {
                const double esperado = decimales < 0 ? QString::number(v, 'g', 15).toDouble()
                                                      : QString::number(v, 'f', std::min(decimales, 15)).toDouble();
                const double obtenido = RedondeoMostrado::Redondear(v, decimales);
                // Compared with != and not with QCOMPARE, which accepts doubles that differ
                // slightly. The two ways of rounding have to give the very same double.
                if (obtenido != esperado)
                    QFAIL(qPrintable(QStringLiteral("%1 to %2: %3, not %4")
                                         .arg(v, 0, 'g', 17)
                                         .arg(decimales)
                                         .arg(obtenido, 0, 'g', 17)
                                         .arg(esperado, 0, 'g', 17)));
            }
        }
        // The decimals are counted in one section of the format and not added up over both, which
        // would give 4. An empty format gives -1, the value that Redondear takes as no format.
        QCOMPARE(RedondeoMostrado::DecimalesDeFormato(QStringLiteral("#,##0.00;-#,##0.00")), 2);
        QCOMPARE(RedondeoMostrado::DecimalesDeFormato(QStringLiteral("0")), 0);
        QCOMPARE(RedondeoMostrado::DecimalesDeFormato(QString()), -1);
    }
};

QTEST_MAIN(tst_ObtenerTextoCampo)
#include "tst_obtenertextocampo.moc"
