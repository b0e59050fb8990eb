/*
 * Checks how a selection box switches the controls that belong to it. A ticked check box means
 * "all" and disables and empties them, while a checked radio button enables them. The tests cover
 * colours, null entries and boxes of other kinds.
 */
#include "core/servicios/seleccion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class tst_Seleccion : public QObject
{
    Q_OBJECT

private slots:
    void aTickedAllBoxGreysAndEmptiesTheGivenControlsOnly()
    {
        QCheckBox todos("Todos");
        QLineEdit desde("0001"), hasta("0099"), otro("sin tocar");
        todos.setChecked(true);
        // The null between the two edits is skipped, and the control after it is still handled.
        MarcarCasillaTodos(&todos, &desde, nullptr, &hasta);
        QVERIFY(!desde.isEnabled());
        QVERIFY(!hasta.isEnabled());
        QVERIFY(desde.text().isEmpty());
        QVERIFY(hasta.text().isEmpty());
        QVERIFY(otro.isEnabled());
        QCOMPARE(otro.text(), QString("sin tocar"));
        QCOMPARE(todos.palette().color(QPalette::WindowText), QColor(Qt::red));
        // The grey is the palette's own button colour, used as background.
        QCOMPARE(desde.palette().color(QPalette::Base), desde.palette().color(QPalette::Button));
    }

    void anUntickedAllBoxEnablesThemWhiteAndBlack()
    {
        QCheckBox todos("Todos");
        QLineEdit desde, hasta;
        // The second argument is true for "all", so this disables the edit first and gives the
        // next call something to undo.
        HabilitarControlSeleccion(&desde, true);
        todos.setChecked(false);
        MarcarCasillaTodos(&todos, &desde, &hasta);
        QVERIFY(desde.isEnabled());
        QCOMPARE(desde.palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(todos.palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    void aRadioButtonEnablesItsControlsWhileChecked()
    {
        // Radio buttons with the same parent exclude each other, so checking otra below unchecks
        // opcion.
        QWidget pagina;
        auto *opcion = new QRadioButton("Por fechas", &pagina);
        auto *otra = new QRadioButton("Por números", &pagina);
        QLineEdit fecha("01/01/2024");
        opcion->setChecked(true);
        MarcarCasillaTodos(opcion, &fecha);
        QVERIFY(fecha.isEnabled());
        QCOMPARE(fecha.text(), QString("01/01/2024"));
        otra->setChecked(true);
        MarcarCasillaTodos(opcion, &fecha);
        QVERIFY(!fecha.isEnabled());
        QVERIFY(fecha.text().isEmpty());
    }

    void anotherKindOfBoxOrNoBoxDoesNothing()
    {
        QPushButton boton("Todos");
        // Being checkable and checked is not enough: the button is neither a check box nor a radio
        // button.
        boton.setCheckable(true);
        boton.setChecked(true);
        QLineEdit desde("0001");
        MarcarCasillaTodos(&boton, &desde);
        MarcarCasillaTodos(nullptr, &desde);
        QVERIFY(desde.isEnabled());
        QCOMPARE(desde.text(), QString("0001"));
    }

    void disablingAnEditableComboClearsItsText()
    {
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({"A", "B"});
        // Selects "B", so there is text to clear.
        combo.setCurrentIndex(1);
        HabilitarControlSeleccion(&combo, true);
        QVERIFY(!combo.isEnabled());
        QVERIFY(combo.currentText().isEmpty());
    }
};

QTEST_MAIN(tst_Seleccion)
#include "tst_seleccion.moc"
