/*
 * Tests the dialogs with which a user picks, orders and sorts grid columns: a check-list chooser,
 * a two-list chooser and a sort criteria dialog. Some tests build a dialog and click its buttons
 * directly; those that start from a grid call the chooser function and drive its dialog from a
 * lambda given to setEjecutorDialogo. That lambda clicks the buttons and returns the dialog's
 * result, and the test then compares the grid or the result list. The tests share the temporary
 * folder for the grids' file and the installed lambda, which is dropped after each test.
 */
#include "controls/grid/listacolumnas.h"
#include "controls/grid/seleccioncolumnas.h"
#include "controls/grid/tformordenadopor.h"
#include "controls/grid/tformprevisualizarcolumnas.h"
#include "controls/grid/tformseleccioncolumnas.h"
#include "controls/grid/tqndbgrid.h"
#include "tests/support/presentadorgrabador.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Builds n column lines of tab-separated fields, the last one empty. arg() fills both %1 marks
// with the same number, so diseno(2)[1] is "CAMPO1\t10\tTítulo 1\tF\t" and a title always tells
// which line it came from.
QStringList diseno(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l.append(QStringLiteral("CAMPO%1\t10\tTítulo %1\tF\t").arg(i));
    return l;
}

// Gives the texts in row order, so a comparison with an expected list checks the order as well as
// the contents.
QStringList textos(const QListWidget *lista)
{
    QStringList t;
    for (int i = 0; i < lista->count(); ++i)
        t.append(lista->item(i)->text());
    return t;
}

// One flag for each row, in row order; anything but Qt::Checked, a partial check included, counts
// as false.
QList<bool> marcas(const QListWidget *lista)
{
    QList<bool> m;
    for (int i = 0; i < lista->count(); ++i)
        m.append(lista->item(i)->checkState() == Qt::Checked);
    return m;
}

} // namespace

class TestSelectoresColumnas : public QObject
{
    Q_OBJECT

private:
    // Removed with its contents when the test object is destroyed, so the grids' file does not
    // outlive the run.
    QTemporaryDir m_dir;

private slots:
    // Runs before the first test, so that what the grids save goes to the temporary folder. The
    // setting is static and holds for the grids of all the tests.
    void initTestCase() { TqnDBGrid::setCarpetaRejillas(m_dir.path()); }
    // Qt Test calls this after each test function and each data row, also after a failed one. The
    // lambdas capture locals of the test by reference, so one left installed would refer to
    // variables that are gone.
    void cleanup() { setEjecutorDialogo(nullptr); }

    // --- Check-list chooser --------------------------------------------------------------------

    void hiddenDesignColumnsFollowUnchecked()
    {
        TFormPrevisualizarColumnas f;
        f.ListaInicial = diseno(10);
        QStringList visibles = diseno(10);
        // The higher index goes first: removing 2 before 7 would shift the lines, and the second
        // removal would take column 8.
        visibles.removeAt(7);
        visibles.removeAt(2);
        // The visible columns are now 1, 3, 4, 5, 6, 0, 8, 9. Those eight come first and checked;
        // the hidden 2 and 7 follow unchecked in design order, at rows 8 and 9.
        visibles.move(0, 5); // the user's order comes first
        f.Inicializar(visibles);
        QCOMPARE(f.suiCheckListBoxColumnas->count(), 10);
        QCOMPARE(marcas(f.suiCheckListBoxColumnas), (QList<bool>{true, true, true, true, true, true, true, true, false, false}));
        QCOMPARE(f.suiCheckListBoxColumnas->item(8)->text(), QStringLiteral("Título 2"));
        QCOMPARE(f.suiCheckListBoxColumnas->item(9)->text(), QStringLiteral("Título 7"));
        // "Aceptar" gives the checked lines in list order.
        f.suiCheckListBoxColumnas->item(0)->setCheckState(Qt::Unchecked);
        f.suiCheckListBoxColumnas->item(9)->setCheckState(Qt::Checked);
        f.BitBtnAceptar->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // Eight were checked, one was unchecked and one checked, so eight remain. Column 7 is the
        // last row of the list and therefore the last line of the result.
        QCOMPARE(f.ListaResultado.size(), 8);
        QCOMPARE(f.ListaResultado.last(), diseno(10)[7]);
        QVERIFY(!f.ListaResultado.contains(visibles[0]));
    }

    void closingTheCheckListChooser_data()
    {
        // An accepted empty choice and a cancelled one both leave no lines, so the dialog result
        // is compared too. The last column is the flag that tells a request for the default values
        // from an ordinary accept.
        QTest::addColumn<QString>("boton");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("lineas");
        QTest::addColumn<bool>("porDefecto");
        QTest::newRow("Aceptar with every item unchecked gives nothing") << "aceptar" << int(QDialog::Accepted) << 0 << false;
        QTest::newRow("Cargar Valores por Defecto gives the design list") << "defecto" << int(QDialog::Accepted) << 4 << true;
        QTest::newRow("Cancelar gives nothing") << "cancelar" << int(QDialog::Rejected) << 0 << false;
    }
    void closingTheCheckListChooser()
    {
        QFETCH(QString, boton);
        QFETCH(int, resultado);
        QFETCH(int, lineas);
        QFETCH(bool, porDefecto);
        TFormPrevisualizarColumnas f;
        f.ListaInicial = diseno(4);
        f.Inicializar(diseno(3));
        // Unchecks every item, so the four lines expected in the "defecto" row can only come from
        // the design list and not from the checks.
        f.qnBotonEliminarSeleccion->click();
        QCOMPARE(marcas(f.suiCheckListBoxColumnas), QList<bool>(4, false));
        (boton == "aceptar" ? f.BitBtnAceptar : boton == "defecto" ? f.BitBtn3 : f.BitBtnCancelar)->click();
        QCOMPARE(f.result(), resultado);
        QCOMPARE(f.ListaResultado.size(), lineas);
        QCOMPARE(f.CargarComisionesPorDefectoSN, porDefecto);
    }

    // A "~" in a title breaks it in both choosers as in the grid, and the line chosen is still the
    // column's own.
    void titlesBreakAtTilde()
    {
        const QString linea = QStringLiteral("VENTANETA_ENERO\t10\tVenta Neta ~Enero\tF\t");
        // The space before the "~" goes as well: "Venta Neta ~Enero" becomes "Venta Neta" and
        // "Enero" on two lines.
        const QString mostrado = QStringLiteral("Venta Neta\nEnero");
        TFormPrevisualizarColumnas p;
        p.ListaInicial = {linea};
        p.Inicializar({linea});
        QCOMPARE(textos(p.suiCheckListBoxColumnas), QStringList{mostrado});
        p.BitBtnAceptar->click();
        QCOMPARE(p.ListaResultado, QStringList{linea});

        TqnDBGrid grid;
        grid.Selected = {linea};
        QStringList vistas;
        // Stands in for the user while the chooser function runs its dialog. The title is recorded
        // in the left list and again after the move to the right one; if the lambda were not
        // called, vistas would stay empty and the comparison would fail.
        setEjecutorDialogo([&](QDialog &d) {
            auto &f = static_cast<TFormSeleccionColumnas &>(d);
            vistas << textos(f.ListBoxTotal);
            f.ListBoxTotal->setCurrentRow(0);
            f.ButtonPasaraVisualizar->click();
            vistas << textos(f.ListBoxSeleccionados);
            f.BitBtnCancelar->click();
            return d.result();
        });
        SeleccionarColumnasVisibles({linea}, grid);
        QCOMPARE(vistas, (QStringList{mostrado, mostrado}));
    }

    // --- Two-list chooser ----------------------------------------------------------------------

    void buttonsMoveTitlesWithTheirValues()
    {
        // Each list box has a list of values beside it, ValoresActuales for the left and
        // ValoresVisualizo for the right, matched by index. The test fills the left pair by hand,
        // one value for each title, and then checks that the buttons keep both pairs in step.
        TFormSeleccionColumnas f;
        for (const QString &l : diseno(4)) {
            f.ListBoxTotal->addItem(listacolumnas::titulo(l));
            f.ValoresActuales.append(l);
        }
        f.ListBoxTotal->setCurrentRow(1);
        f.ButtonPasaraVisualizar->click();
        QCOMPARE(textos(f.ListBoxSeleccionados), QStringList{QStringLiteral("Título 1")});
        QCOMPARE(f.ValoresVisualizo, QStringList{diseno(4)[1]});
        // With column 1 gone the left list holds 0, 2, 3, so the same row number now stands on
        // column 2.
        QCOMPARE(f.ListBoxTotal->currentRow(), 1); // the next item
        QCOMPARE(f.ListBoxTotal->currentItem()->text(), QStringLiteral("Título 2"));
        f.ButtonPasaraVisualizarTodas->click();
        QCOMPARE(f.ListBoxTotal->count(), 0);
        // Moving all appends the rest behind what was already chosen: 1 stays first, then 0, 2, 3.
        QCOMPARE(f.ValoresVisualizo, (QStringList{diseno(4)[1], diseno(4)[0], diseno(4)[2], diseno(4)[3]}));
        QCOMPARE(f.ListBoxSeleccionados->currentRow(), 0);
        // Up does not pass the top; down moves the value along.
        f.SpeedButtonArriba->click();
        QCOMPARE(f.ListBoxSeleccionados->currentRow(), 0);
        f.SpeedButtonAbajo->click();
        QCOMPARE(f.ListBoxSeleccionados->currentRow(), 1);
        // Columns 1 and 0 have changed places, and the selection went down with column 1, so a
        // further click would move the same column.
        QCOMPARE(f.ValoresVisualizo[1], diseno(4)[1]);
        QCOMPARE(textos(f.ListBoxSeleccionados)[1], QStringLiteral("Título 1"));
        f.ListBoxSeleccionados->setCurrentRow(3);
        f.SpeedButtonAbajo->click();
        // The last row stays where it is, with column 3 on it; that is the one the next button
        // sends back to the left list.
        QCOMPARE(f.ListBoxSeleccionados->currentRow(), 3);
        f.ButtonPasaraDefecto->click();
        QCOMPARE(f.ValoresActuales, QStringList{diseno(4)[3]});
    }

    void visibleColumnsChooser_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QStringList>("esperada");
        const QStringList todas = diseno(5);
        QTest::newRow("Aceptar with nothing chosen shows all the columns") << "nada" << todas;
        QTest::newRow("Aceptar with two chosen shows them") << "dos" << QStringList{todas[3], todas[1]};
        // Six columns, though the chooser is offered only five: the defaults come from the list
        // the grid loaded at the start, not from the lines offered.
        QTest::newRow("Valores Por Defecto restores the design columns") << "defecto" << diseno(6);
        QTest::newRow("Cancelar changes nothing") << "cancelar" << QStringList{todas[4]};
    }
    void visibleColumnsChooser()
    {
        QFETCH(QString, accion);
        QFETCH(QStringList, esperada);
        // The data rows share one folder, so a file saved by an earlier row would make the check
        // for its existence at the end meaningless.
        QFile::remove(TqnDBGrid::ficheroRejillas());
        TqnDBGrid grid;
        grid.setObjectName(QStringLiteral("qnDBGridMovimientos"));
        grid.Selected = diseno(6);
        // Must come while Selected still holds the six design columns, as this is the list the
        // defaults are restored from. Selected is then cut to column 4 alone, which differs from
        // what every accepting row expects.
        grid.CargarListaInicial();
        grid.Selected = {diseno(5)[4]};
        setEjecutorDialogo([&](QDialog &d) {
            auto &f = static_cast<TFormSeleccionColumnas &>(d);
            // QVERIFY expands to a bare return, which does not fit in a lambda that returns int. A
            // wrong text therefore ends the dialog as rejected before any button is clicked.
            if (d.windowTitle() != QStringLiteral("Seleccione Columnas de Visualización")
                || f.LabelColVisualizar->text() != QLatin1String("Columnas a Visualizar"))
                return int(QDialog::Rejected);
            if (accion == "dos") {
                f.ListBoxTotal->setCurrentRow(3);
                f.ButtonPasaraVisualizar->click();
                // Taking row 3 away does not shift the rows above it, so row 1 is still column 1.
                // The result keeps the order of choosing: 3, then 1.
                f.ListBoxTotal->setCurrentRow(1);
                f.ButtonPasaraVisualizar->click();
            }
            if (accion == "cancelar")
                f.BitBtnCancelar->click();
            else if (accion == "defecto")
                f.BitBtnValoresPorDefecto->click();
            else
                f.BitBtnAceptar->click();
            return d.result();
        });
        SeleccionarColumnasVisibles(diseno(5), grid);
        QCOMPARE(grid.Selected, esperada);
        // Each way of accepting saves the grids' file, even when nothing was chosen; cancelling
        // writes none.
        QCOMPARE(QFile::exists(TqnDBGrid::ficheroRejillas()), accion != "cancelar");
    }

    void orderChooserGivesFieldNames()
    {
        TqnDBGrid grid;
        grid.Selected = diseno(3);
        QStringList resultado{QStringLiteral("PREVIO")};
        setEjecutorDialogo([&](QDialog &d) {
            auto &f = static_cast<TFormSeleccionColumnas &>(d);
            f.ListBoxTotal->setCurrentRow(2);
            f.ButtonPasaraVisualizar->click();
            f.ListBoxTotal->setCurrentRow(0);
            f.ButtonPasaraVisualizar->click();
            f.BitBtnAceptar->click();
            return d.result();
        });
        SeleccionarOrdenColumnas(diseno(3), resultado, grid);
        // The first field of each chosen line, in the order of choosing. "PREVIO" is gone, so an
        // accepted choice replaces the earlier contents and does not add to them.
        QCOMPARE(resultado, (QStringList{QStringLiteral("CAMPO2"), QStringLiteral("CAMPO0")}));
        // Nothing chosen: the result list keeps what it had.
        setEjecutorDialogo([](QDialog &d) {
            static_cast<TFormSeleccionColumnas &>(d).BitBtnAceptar->click();
            return d.result();
        });
        SeleccionarOrdenColumnas(diseno(3), resultado, grid);
        QCOMPARE(resultado, (QStringList{QStringLiteral("CAMPO2"), QStringLiteral("CAMPO0")}));
    }

    // --- Sort criteria dialog ------------------------------------------------------------------

    void fixedCriterionStaysFirst()
    {
        // Collects the messages that would be shown to the user, so the refusal below can be
        // checked by its count, title and text.
        PresentadorGrabador grabador;
        TFormOrdenadoPor f;
        f.OrdenadoPor->addItems({QStringLiteral("Cliente"), QStringLiteral("Fecha")});
        f.CamposDisponibles->addItems({QStringLiteral("Zona"), QStringLiteral("Agente"), QStringLiteral("Ruta")});
        // Called once the lists are filled, because it takes the first sort field, "Cliente", as
        // the fixed one.
        f.fijarCriterio();
        QCOMPARE(textos(f.CamposPorDefecto), QStringList{QStringLiteral("Cliente")});
        QCOMPARE(f.AscDes(), 1); // "Desc" as the form comes

        f.OrdenadoPor->setCurrentRow(1);
        f.OrdenArriba->click(); // the second cannot go above the fixed one
        QCOMPARE(textos(f.OrdenadoPor), (QStringList{QStringLiteral("Cliente"), QStringLiteral("Fecha")}));
        f.OrdenadoPor->setCurrentRow(0);
        f.OrdenAbajo->click(); // nor the fixed one go down
        QCOMPARE(textos(f.OrdenadoPor), (QStringList{QStringLiteral("Cliente"), QStringLiteral("Fecha")}));

        f.OrdenQuitarUno->click(); // the fixed one cannot be removed
        QCOMPARE(f.OrdenadoPor->count(), 2);
        // Only the refused removal gives a message; the two refused moves before it did nothing
        // and said nothing.
        QCOMPARE(grabador.mensajes.size(), 1);
        QCOMPARE(grabador.mensajes[0].titulo, QStringLiteral("  Aviso"));
        QCOMPARE(grabador.mensajes[0].texto,
                 QStringLiteral("\t\n\t\n\t\nEl campo de ordenación (Cliente) no puede ser borrado, se trata de un campo"
                                " de ordenación obligatorio que viene dado por el tipo de listado seleccionado."));

        f.OrdenAgregarTodos->click(); // in sorted order
        QCOMPARE(textos(f.OrdenadoPor), (QStringList{QStringLiteral("Cliente"), QStringLiteral("Fecha"),
                                                     QStringLiteral("Agente"), QStringLiteral("Ruta"), QStringLiteral("Zona")}));
        QCOMPARE(f.CamposDisponibles->count(), 0);
        f.OrdenadoPor->setCurrentRow(4);
        f.OrdenArriba->click();
        // "Zona" rises from row 4 to row 3 above "Ruta" and stays selected, so the next click
        // removes "Zona".
        QCOMPARE(f.OrdenadoPor->item(3)->text(), QStringLiteral("Zona"));
        QCOMPARE(f.OrdenadoPor->currentRow(), 3);
        f.OrdenQuitarUno->click();
        QCOMPARE(textos(f.CamposDisponibles), QStringList{QStringLiteral("Zona")});
        f.OrdenQuitarTodos->click();
        QCOMPARE(textos(f.OrdenadoPor), QStringList{QStringLiteral("Cliente")});
        // The fields return in alphabetical order, whatever order they had in the sort list, and
        // "Fecha" is among them although it began as a sort field.
        QCOMPARE(textos(f.CamposDisponibles), (QStringList{QStringLiteral("Agente"), QStringLiteral("Fecha"),
                                                           QStringLiteral("Ruta"), QStringLiteral("Zona")}));
    }

    void withoutCriteriaNothingIsFixed()
    {
        TFormOrdenadoPor f;
        f.CamposDisponibles->addItems({QStringLiteral("B"), QStringLiteral("A")});
        f.fijarCriterio();
        QCOMPARE(f.CamposPorDefecto->count(), 0);
        // Row 0 is "A" though "B" was added first: the list of available fields keeps itself
        // sorted.
        f.CamposDisponibles->setCurrentRow(0);
        f.OrdenAgregarUno->click();
        QCOMPARE(textos(f.OrdenadoPor), QStringList{QStringLiteral("A")});
        f.OrdenadoPor->setCurrentRow(0);
        f.OrdenQuitarUno->click();
        QCOMPARE(f.OrdenadoPor->count(), 0);
        f.OrdenQuitarUno->click(); // nothing selected: nothing happens
        QCOMPARE(f.CamposDisponibles->count(), 2);
        // 0 stands for ascending and 1 for descending, the value the form starts with.
        f.setAscDes(0);
        QVERIFY(f.Asc->isChecked());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestSelectoresColumnas)
#include "tst_selectorescolumnas.moc"
