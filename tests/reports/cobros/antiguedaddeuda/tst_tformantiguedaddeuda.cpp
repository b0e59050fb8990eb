/*
 * Drives the debt ageing form through its own widgets and checks how often it reads the procedure,
 * which rows it leaves in DatosCobros and what it sends to print. One fixture, edad, is started
 * once, prepared before each test and released after it; each test makes its own form in
 * edad.form. The expected rows are read apart from the form and compared with its result at two
 * reference dates. A second, data-driven test measures the day-limit boxes with the desktop's font
 * and a larger one.
 */
#include "controls/busy/busypanel.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatoscobros.h"
#include "core/varios/varios.h"
#include "reports/cobros/antiguedaddeuda/tformantiguedaddeuda.h"
#include "tests/reports/cobros/comun/apoyovencimientos.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace apoyovencimientos;

class TstTFormAntiguedadDeuda : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormAntiguedadDeuda> edad;

private slots:
    void initTestCase()
    {
        edad.iniciar();
    }
    void init()
    {
        edad.preparar();
    }
    // Qt Test calls this after a failed check too, so the fixture is released even when a test
    // returns early.
    void cleanup()
    {
        edad.liberar();
    }

    void antiguedad()
    {
        edad.form = std::make_unique<TFormAntiguedadDeuda>();
        auto &f = *edad.form;
        f.show();
        f.FormShow();
        // Before a run a new date reads nothing.
        f.FechaReferenciaElegida();
        QCOMPARE(f.LecturasProcedimiento, 0);
        const QDate dia(2024, 1, 8);
        f.DateTimePickerFechaActual->setDate(dia);
        f.ObtenerListado->click();
        QCOMPARE(f.LecturasProcedimiento, 1);
        // Read once and used for both dates: just the date handed to Comprobar differs between the
        // two comparisons.
        const QList<Fila> filas = Procedimiento(edad);
        Comprobar(f, *DatosCobros->RxMTAcliente, filas, dia, false);
        QCOMPARE(edad.impresiones.last().TipoListado, 1300);
        QVERIFY(edad.impresiones.last().NombresDatasets.contains(u"RxMTACliente"_qs, Qt::CaseSensitive));
        // After a run a new date reads the procedure again.
        const QDate otro(2024, 4, 1);
        f.DateTimePickerFechaActual->setDate(otro);
        // The setDate above and this call may add one read between them, so the count goes from 1
        // to 2.
        f.FechaReferenciaElegida();
        QCOMPARE(f.LecturasProcedimiento, 2);
        Comprobar(f, *DatosCobros->RxMTAcliente, filas, otro, false);
        // A detail tab prints as 1365.
        f.MostrarPagina(f.TabSheetDocumentosPendientes);
        f.PageControlVisualizarDatosPorFechaDoc->setCurrentIndex(2);
        f.SpeedButtonListado->click();
        QCOMPARE(edad.impresiones.last().TipoListado, 1365);
        // The tab at index 2 prints the rows of RxMT2, so the print dataset must hold the same
        // ones.
        QCOMPARE(Filas(*DatosCobros->RxMTListado), Filas(*DatosCobros->RxMT2));
    }

    // Each day-limit box shows its whole text, in bold on its own tab, with the desktop's font and
    // with a larger one: with the cursor at the end the text has not scrolled, so the box shows
    // its first character too.
    void cajasDiasLegibles_data()
    {
        QTest::addColumn<int>("escala");
        QTest::newRow("fuente del escritorio") << 100;
        QTest::newRow("fuente mayor") << 150;
    }
    void cajasDiasLegibles()
    {
        QFETCH(int, escala);
        const QFont original = QApplication::font();
        // A failed check returns from the function at once, so the clean-up sits in a guard. The
        // form goes first, then the application gets its font back, so the next row starts from
        // the real size.
        const auto restaurar = qScopeGuard([&] {
            edad.form.reset();
            QApplication::setFont(original);
        });
        QFont fuente = original;
        // A scale of 100 keeps the size; 150 turns 10 points into 15.
        fuente.setPointSizeF(original.pointSizeF() * escala / 100);
        QApplication::setFont(fuente);
        // Made after the font is set, so that its widgets are built with the scaled font.
        edad.form = std::make_unique<TFormAntiguedadDeuda>();
        auto &f = *edad.form;
        f.show();
        f.FormShow();
        QLineEdit *cajas[] = {f.EditDias30Doc, f.EditDias60Doc, f.EditDias90Doc, f.EditDias120Doc, f.EditDiasMas120Doc};
        const QString valores[] = {u"30"_qs, u"60"_qs, u"90"_qs, u"120"_qs, u"+120"_qs};
        for (int i = 0; i < 5; ++i) {
            // The box at i belongs to the tab at i + 1: "30" is on tab 1 and "+120" on tab 5.
            f.PageControlVisualizarDatosPorFechaDoc->setCurrentIndex(i + 1);
            QLineEdit &c = *cajas[i];
            QVERIFY(c.font().bold());
            QCOMPARE(c.text(), valores[i]);
            c.setCursorPosition(0);
            // QLineEdit settles its horizontal scroll when it paints, so each cursor move needs a
            // grab before the cursor's place is read.
            c.grab();
            const int inicio = c.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            c.setCursorPosition(int(c.text().size()));
            c.grab();
            // An unscrolled box moves the cursor by the text's whole width. If a text of 30 px had
            // scrolled by 6, the cursor would travel 24 and the check would fail; one pixel is
            // left for rounding.
            const int recorrido = c.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() - inicio;
            const int texto = QFontMetrics(c.font()).horizontalAdvance(c.text());
            QVERIFY2(std::abs(recorrido - texto) <= 1,
                     qPrintable(u"%1: %2 of %3 px shown"_qs.arg(c.text()).arg(recorrido).arg(texto)));
        }
    }
};

QTEST_MAIN(TstTFormAntiguedadDeuda)
#include "tst_tformantiguedaddeuda.moc"
