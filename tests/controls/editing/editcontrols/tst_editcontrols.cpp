/*
 * Drives the editing controls with simulated keys and clicks, then checks where the focus went,
 * what the control shows and what its field holds. Most tests place the control between two plain
 * edits in a Formulario, so moving on or back has a visible target. In the bound tests a value
 * goes from a MemoryData row through a DataSource to the control, and returns to the field when
 * the control is left or a lookup row is chosen. The tables are opened and given a row before the
 * control is bound. The number format is state shared by the tests.
 */
#include "controls/editing/tqnbutton.h"
#include "controls/editing/tqndbcombobox.h"
#include "controls/editing/tqndbdatetimepicker.h"
#include "controls/editing/tqndbedit.h"
#include "controls/editing/tqndblookupcombo.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydata.h"
#include "platform/text/formatsettings.h"
#include "tests/support/presentadorgrabador.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using data::FieldType;

namespace {

//! A form with a plain edit, the control under test and another plain edit, in tab order.
struct Formulario
{
    // Owns the control as well as the two edits, and deletes them with itself. The control must
    // therefore come from new, and data sources and tables must be declared before the Formulario
    // so that they outlive it.
    QWidget form;
    QLineEdit *antes;
    QLineEdit *despues;

    // Shows the form and waits for it before giving the control the focus, because
    // QApplication::focusWidget() reports nothing for a window that is not active.
    explicit Formulario(QWidget *control)
    {
        auto *l = new QVBoxLayout(&form);
        antes = new QLineEdit(&form);
        l->addWidget(antes);
        // Parented between the two edits on purpose: the default tab order follows the order in
        // which widgets join the window, not their place in the layout.
        control->setParent(&form);
        l->addWidget(control);
        despues = new QLineEdit(&form);
        l->addWidget(despues);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        control->setFocus();
    }
};

QColor colorTexto(const QLabel &l) { return l.palette().color(QPalette::WindowText); }

// Sets the decimal separator for the whole program and picks a different thousand separator: ','
// pairs with '.', and other values pair with ','. A test that changes it has to set it back.
void separador(QChar s)
{
    text::FormatSettings fs;
    fs.decimalSeparator = s;
    fs.thousandSeparator = s == u',' ? u'.' : u',';
    text::setFormatSettings(fs);
}

} // namespace

class TestEditControls : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test fills the table from the slot ending in _data and runs the slot of the same name
    // once per row. The type given to addColumn must match the one in QFETCH, hence the casts to
    // int.
    void enterAndArrowsMoveFocusInAnEdit_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("destino");
        QTest::newRow("Enter: next") << int(Qt::Key_Return) << "despues";
        QTest::newRow("Down: next") << int(Qt::Key_Down) << "despues";
        QTest::newRow("Up: previous") << int(Qt::Key_Up) << "antes";
    }
    void enterAndArrowsMoveFocusInAnEdit()
    {
        QFETCH(int, tecla);
        QFETCH(QString, destino);
        auto *edit = new TqnDBEdit;
        Formulario f(edit);
        QTest::keyClicks(edit, QStringLiteral("ab"));
        QTest::keyClick(edit, Qt::Key(tecla));
        // Letters are typed first so that a key that edits the text instead of moving the focus
        // would show in the next check.
        QCOMPARE(QApplication::focusWidget(), destino == "antes" ? f.antes : f.despues);
        QCOMPARE(edit->text(), QStringLiteral("ab")); // nothing inserted
    }

    void withoutEnterToTabTheEditKeepsEnter()
    {
        auto *edit = new TqnDBEdit;
        // With the switch off, Enter behaves as in a plain QLineEdit: the focus stays and
        // returnPressed is emitted once.
        edit->EnterToTab = false;
        Formulario f(edit);
        QSignalSpy retorno(edit, &QLineEdit::returnPressed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(retorno.count(), 1);
    }

    void theFormsKeyHandlerSeesEnterOnce()
    {
        auto *edit = new TqnDBEdit;
        Formulario f(edit);
        QList<int> oidas;
        edit->OnKeyDown = [&](int &k, Qt::KeyboardModifiers) { oidas.append(k); };
        QTest::keyClick(edit, Qt::Key_Return);
        // Exactly one entry: handling Enter as a move to the next control must neither hide the
        // key from the handler nor deliver it twice.
        QCOMPARE(oidas, QList<int>{Qt::Key_Return});
        QCOMPARE(QApplication::focusWidget(), f.despues);
    }

    void decimalKeysInAFloatField_data()
    {
        QTest::addColumn<QChar>("sep");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("texto");
        QTest::newRow("'.' gives ',' where ',' is the separator") << QChar(u',') << "IMPORTE" << "1.5" << "1,5";
        // The refused key is swallowed without ending the input. "1,5" is in place when the second
        // ',' arrives, and the 2 after it still lands, giving "1,52".
        QTest::newRow("a second ',' is refused") << QChar(u',') << "IMPORTE" << "1,5,2" << "1,52";
        QTest::newRow("',' gives '.' where '.' is the separator") << QChar(u'.') << "IMPORTE" << "3,25" << "3.25";
        // The replacement depends on the field type: Float converts the key, while Currency and
        // String take it as typed.
        QTest::newRow("a currency field leaves '.' alone") << QChar(u',') << "TOTAL" << "1.5" << "1.5";
        QTest::newRow("a text field leaves ',' alone") << QChar(u'.') << "NOMBRE" << "a,b,c" << "a,b,c";
    }
    void decimalKeysInAFloatField()
    {
        QFETCH(QChar, sep);
        QFETCH(QString, campo);
        QFETCH(QString, tecleado);
        QFETCH(QString, texto);
        separador(sep);
        PresentadorGrabador grabador; // the currency field refuses "1.5" where "," separates decimals
        data::MemoryData t;
        t.addField(QStringLiteral("IMPORTE"), FieldType::Float);
        t.addField(QStringLiteral("TOTAL"), FieldType::Currency);
        t.addField(QStringLiteral("NOMBRE"), FieldType::String, 20);
        t.open();
        // Append and post leave one current row with null fields, which gives the edit a record to
        // write to.
        t.append();
        t.post();
        data::DataSource fuente;
        fuente.setDataSet(&t);
        {
            // The enclosing block destroys the form, and the edit with it, before the separator is
            // set back. Otherwise a live edit could hold "1,5" under a format that reads ','
            // differently.
            auto *edit = new TqnDBEdit;
            edit->setDataSource(&fuente);
            edit->setDataField(campo);
            Formulario f(edit);
            edit->clear();
            QTest::keyClicks(edit, tecleado);
            QCOMPARE(edit->text(), texto);
            if (campo == QLatin1String("IMPORTE")) {
                // What the edit shows is what the field takes.
                QTest::keyClick(edit, Qt::Key_Return);
                QCOMPARE(t.findField(campo)->asFloat(), QString(texto).replace(sep, u'.').toDouble());
            }
        }
        // Leaves '.' in force for the rows and tests that follow.
        separador(u'.');
    }

    void aValueTheFieldRefusesIsToldAndKeptInTheEdit()
    {
        // Collects the messages raised by the controls, so that the test can count and read them.
        PresentadorGrabador grabador;
        data::MemoryData t;
        t.addField(QStringLiteral("IMPORTE"), FieldType::Float);
        t.open();
        t.append();
        t.post();
        data::DataSource fuente;
        fuente.setDataSet(&t);
        auto *edit = new TqnDBEdit;
        edit->setDataSource(&fuente);
        edit->setDataField(QStringLiteral("IMPORTE"));
        Formulario f(edit);
        QTest::keyClicks(edit, QStringLiteral("12x"));
        QTest::keyClick(edit, Qt::Key_Return);
        // One message, although the focus leaves the edit and comes back to it.
        QCOMPARE(grabador.mensajes.size(), 1);
        QVERIFY(grabador.mensajes[0].texto.contains(QStringLiteral("12x")));
        // Retries for a while because the focus may return through the event loop, after keyClick
        // has finished.
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), QStringLiteral("12x"));
        // The rejected text lives in the edit alone; the field was not touched.
        QVERIFY(t.findField(QStringLiteral("IMPORTE"))->isNull());
    }

    void editWritesItsFieldOnLeaving()
    {
        data::MemoryData t;
        t.addField(QStringLiteral("NOMBRE"), FieldType::String, 20);
        t.open();
        t.append();
        t.findField(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Muñoz"));
        t.post();
        data::DataSource fuente;
        fuente.setDataSet(&t);
        auto *edit = new TqnDBEdit;
        edit->setDataSource(&fuente);
        // Lower case on purpose: the field is called NOMBRE, and the name is matched without
        // regard to case.
        edit->setDataField(QStringLiteral("nombre"));
        Formulario f(edit);
        QCOMPARE(edit->text(), QStringLiteral("Muñoz"));
        // With everything selected, the first key typed replaces the old name.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Pena Ruiz"));
        QTest::keyClick(edit, Qt::Key_Return);
        // Leaving the edit puts the dataset in Edit state and changes the field, but does not post
        // the row.
        QCOMPARE(t.state(), data::DataSetState::Edit);
        QCOMPARE(t.findField(QStringLiteral("NOMBRE"))->asString(), QStringLiteral("Pena Ruiz"));
    }

    void aLabelLinkedToTwoControlsLightsWithEither()
    {
        QWidget form;
        auto *l = new QVBoxLayout(&form);
        auto *etiqueta = new QLabel(QStringLiteral("Nombre"), &form);
        auto *edit = new TqnDBEdit(&form);
        auto *combo = new TqnDBComboBox(&form);
        auto *otro = new QLineEdit(&form);
        // The casts give the braced list a single element type, which it needs to be deduced.
        for (QWidget *w : {static_cast<QWidget *>(etiqueta), static_cast<QWidget *>(edit), static_cast<QWidget *>(combo),
                           static_cast<QWidget *>(otro)})
            l->addWidget(w);
        for (EtiquetasFoco *e : {&edit->etiquetas, &combo->etiquetas}) {
            e->Etiqueta = true;
            e->setEtiqueta1(etiqueta);
        }
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Showing the form can focus the first edit and light the label, so the focus is parked
        // elsewhere before the resting colour is recorded.
        otro->setFocus();
        const QColor antes = colorTexto(*etiqueta);
        QVERIFY(!etiqueta->font().bold());
        for (QWidget *w : {static_cast<QWidget *>(edit), static_cast<QWidget *>(combo)}) {
            w->setFocus();
            QCOMPARE(colorTexto(*etiqueta), QColor(Qt::red));
            QVERIFY(etiqueta->font().bold());
            otro->setFocus();
            QCOMPARE(colorTexto(*etiqueta), antes);
            QVERIFY(!etiqueta->font().bold());
        }
        // A label freed is forgotten; with both gone the highlight turns off.
        delete etiqueta;
        // The flag is checked after a focus change, when the control finds that it has no label
        // left. The edit must not use the deleted label here.
        edit->setFocus();
        QVERIFY(!edit->etiquetas.Etiqueta);
    }


    void aClickedDatePartTakesTheDigitsTyped_data()
    {
        QTest::addColumn<int>("donde"); // the character of "16/12/2026" the click falls on
        QTest::addColumn<QString>("tecleo");
        QTest::addColumn<QDate>("esperada");
        QTest::newRow("day") << 1 << QStringLiteral("15") << QDate(2026, 12, 15);
        QTest::newRow("month") << 4 << QStringLiteral("03") << QDate(2026, 3, 16);
        QTest::newRow("year") << 8 << QStringLiteral("2024") << QDate(2024, 12, 16);
        // The typing runs on through the parts: 01 fills the day, 02 the month and 2025 the year.
        // In the rows above, the untouched parts keep their values from 16/12/2026.
        QTest::newRow("day then on") << 1 << QStringLiteral("01022025") << QDate(2025, 2, 1);
    }

    void aClickedDatePartTakesTheDigitsTyped()
    {
        QFETCH(int, donde);
        QFETCH(QString, tecleo);
        QFETCH(QDate, esperada);
        auto *fecha = new TqnDBDateTimePicker;
        Formulario f(fecha);
        fecha->setDate(QDate(2026, 12, 16));
        auto *linea = fecha->findChild<QLineEdit *>();
        int x = 0;
        // Searches for the pixel instead of computing it, so the click hits the right character
        // with any font. It stops at the first x whose cursor position reaches the wanted one, or
        // at the edge of the edit.
        while (x < linea->width() && linea->cursorPositionAt(QPoint(x, linea->height() / 2)) < donde)
            ++x;
        QTest::mouseClick(linea, Qt::LeftButton, {}, QPoint(x, linea->height() / 2));
        QTest::keyClicks(fecha, tecleo);
        QCOMPARE(fecha->date(), esperada);
    }

    void aDateTypedOverTheWholeTextIsTakenAsTyped_data()
    {
        QTest::addColumn<QString>("tecleo");
        QTest::addColumn<QDate>("esperada");
        QTest::newRow("digits only") << QStringLiteral("01022025") << QDate(2025, 2, 1);
        QTest::newRow("slashes") << QStringLiteral("15/01/2026") << QDate(2026, 1, 15);
        QTest::newRow("one-digit day and month") << QStringLiteral("5/3/2024") << QDate(2024, 3, 5);
        // A 1 may start a day from 10 to 19, so the slash has to close it. The 5 in the row above
        // cannot grow into a valid day.
        QTest::newRow("day that could go on") << QStringLiteral("1/3/2024") << QDate(2024, 3, 1);
        QTest::newRow("month that could go on") << QStringLiteral("7/1/2023") << QDate(2023, 1, 7);
        // The dots are taken as separators although the text shows slashes.
        QTest::newRow("dots") << QStringLiteral("09.10.2022") << QDate(2022, 10, 9);
    }

    void aDateTypedOverTheWholeTextIsTakenAsTyped()
    {
        QFETCH(QString, tecleo);
        QFETCH(QDate, esperada);
        auto *fecha = new TqnDBDateTimePicker;
        Formulario f(fecha);
        fecha->setDate(QDate(2026, 12, 16));
        // Selects the whole text, so typing starts from the day and not from a part chosen
        // earlier.
        QTest::keyClick(fecha, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(fecha, tecleo);
        QCOMPARE(fecha->date(), esperada);
    }

    void upInADatePickerMovesBackAndF3OpensTheCalendar()
    {
        auto *fecha = new TqnDBDateTimePicker;
        Formulario f(fecha);
        fecha->setDate(QDate(2016, 12, 11));
        // A stock QDateTimeEdit would step the current part of the date with this key.
        QTest::keyClick(fecha, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), f.antes);
        QCOMPARE(fecha->date(), QDate(2016, 12, 11)); // the date did not change
        fecha->setFocus();
        QTest::keyClick(fecha, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.despues);
        fecha->setFocus();
        // Makes sure that the popup found below was opened by F3.
        QVERIFY(!QApplication::activePopupWidget());
        QTest::keyClick(fecha, Qt::Key_F3);
        QVERIFY(QApplication::activePopupWidget());
        // An open popup would take the input meant for later tests.
        QApplication::activePopupWidget()->close();
    }

    void datePickerHighlightRemovesBoldOnLeaving()
    {
        QWidget form;
        auto *l = new QVBoxLayout(&form);
        auto *etiqueta = new QLabel(QStringLiteral("Fecha"), &form);
        QFont negrita = etiqueta->font();
        negrita.setBold(true);
        etiqueta->setFont(negrita); // bold already: the picker takes it away on leaving
        auto *fecha = new TqnDBDateTimePicker(&form);
        auto *otro = new QLineEdit(&form);
        l->addWidget(etiqueta);
        l->addWidget(fecha);
        l->addWidget(otro);
        fecha->etiquetas.Etiqueta = true;
        fecha->etiquetas.setEtiqueta1(etiqueta);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        fecha->setFocus();
        // Proves that the highlight was on, so the loss of bold below comes from leaving the
        // picker.
        QCOMPARE(colorTexto(*etiqueta), QColor(Qt::red));
        otro->setFocus();
        QVERIFY(!etiqueta->font().bold());
    }

    void twoDigitYearsFollowTheEpoch()
    {
        TqnDBDateTimePicker fecha;
        QCOMPARE(fecha.dateTimeFromText(QStringLiteral("11/12/16")).date(), QDate(2016, 12, 11));
        // Two-digit years fall in the hundred years that start at this value. With 1950, "49"
        // gives 2049 because 1949 lies before the start, and "51" gives 1951.
        fecha.EpocaDosDigitos = 1950;
        QCOMPARE(fecha.dateTimeFromText(QStringLiteral("11/12/49")).date(), QDate(2049, 12, 11));
        QCOMPARE(fecha.dateTimeFromText(QStringLiteral("11/12/51")).date(), QDate(1951, 12, 11));
    }

    void combosMoveOnWithEnterOnly()
    {
        auto *combo = new TqnDBComboBox;
        combo->addItems({QStringLiteral("Pendiente"), QStringLiteral("Servido")});
        Formulario f(combo);
        // In a combo, Down belongs to the list: it goes from index 0 to 1 and the focus stays.
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), combo);
        QCOMPARE(combo->currentIndex(), 1);
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.despues);
    }

    void lookupComboWritesTheKeyOfTheChosenRow()
    {
        data::MemoryData lista;
        lista.addField(QStringLiteral("IDIMPRESORA"), FieldType::Integer);
        lista.addField(QStringLiteral("NOMBRE"), FieldType::String, 30);
        lista.open();
        // Keys are 10, 20 and 30, unlike the row indexes 0 to 2, so writing an index instead of a
        // key would be noticed.
        for (int i = 1; i <= 3; ++i) {
            lista.append();
            lista.findField(QStringLiteral("IDIMPRESORA"))->setAsInteger(i * 10);
            lista.findField(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Impresora %1").arg(i));
            lista.post();
        }
        data::MemoryData t;
        t.addField(QStringLiteral("IMPRESORA"), FieldType::Integer);
        t.open();
        t.append();
        t.findField(QStringLiteral("IMPRESORA"))->setAsInteger(20);
        t.post();
        data::DataSource fuente;
        fuente.setDataSet(&t);
        auto *combo = new TqnDBLookupCombo;
        combo->setDataSource(&fuente);
        combo->setDataField(QStringLiteral("IMPRESORA"));
        // The second argument is the column shown and the third the key stored in the bound field:
        // 20 is found in row 2 and shows "Impresora 2".
        combo->setLookup(&lista, QStringLiteral("NOMBRE"), QStringLiteral("IDIMPRESORA"));
        Formulario f(combo);
        QCOMPARE(combo->currentText(), QStringLiteral("Impresora 2"));
        combo->setCurrentIndex(2);
        // Index 2 is the third row, so its key 30 is written. This happens on the choice itself,
        // before the control is left.
        QCOMPARE(t.findField(QStringLiteral("IMPRESORA"))->asInteger(), 30);
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.despues);
    }

    // The button reverses the usual keys: Down clicks it and keeps the focus, while Enter moves on
    // without clicking.
    void buttonDownClicksAndEnterMovesOn()
    {
        auto *boton = new TqnButton(QStringLiteral("  OBTENER EL LISTADO"));
        Formulario f(boton);
        QSignalSpy pulsado(boton, &QPushButton::clicked);
        QTest::keyClick(boton, Qt::Key_Down);
        QCOMPARE(pulsado.count(), 1);
        QCOMPARE(QApplication::focusWidget(), boton);
        QTest::keyClick(boton, Qt::Key_Return);
        // Still 1, the click from Down; Enter added none.
        QCOMPARE(pulsado.count(), 1);
        QCOMPARE(QApplication::focusWidget(), f.despues);
        boton->setFocus();
        QTest::keyClick(boton, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), f.antes);
    }
};

// Creates the QApplication that the widgets need before running the tests.
QTEST_MAIN(TestEditControls)
#include "tst_editcontrols.moc"
