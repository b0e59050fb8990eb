#include "controls/common/wincolor.h"
#include "controls/grid/tformprevisualizarcolumnas.h"
#include "controls/grid/tqndbgrid.h"
#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatoscobros.h"
#include "core/servicios/exportarexcel.h"
#include "core/session/tdatossesion.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "platform/sqldata/ibquery.h"
#include "reports/cobros/situacioncobros/tformsituacioncobros.h"
#include "tests/reports/cobros/situacioncobros/apoyosituacioncobros.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/reports/comun/libroexportado.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

using Entorno = EntornoInforme<TFormSituacionFacturasVenta>;
using apoyosituacioncobros::filas;
using apoyosituacioncobros::suma;

} // namespace

// The returns view of the collections situation on the sample's company 2 as a user drives it:
// the due dates of pages 1 and 2 and the reset, the grids' layout files and column chooser,
// Excel, the currency pair and the grids' look.
class tst_DevolucionesSituacionCobros : public QObject
{
    Q_OBJECT

    Entorno e;

    TFormSituacionFacturasVenta &abrir()
    {
        TFormSituacionFacturasVenta &f = e.abrir();
        f.FormShow();
        return f;
    }

private slots:
    void initTestCase() { e.iniciar(); }
    void init() { e.preparar({}, 2); }
    void cleanup()
    {
        TFormInforme::EjecutarDialogo = nullptr;
        e.liberar();
    }

    // Pages 1 and 2 apply the due dates whatever their box says; "Inicializar" runs the page shown
    // again from 01/01/1900 to the end of 31/12/9999.
    void devolucionesTrasInicializar()
    {
        TFormSituacionFacturasVenta &f = abrir();
        f.qnBotonDevoluciones->click();
        f.PageControlDevoluciones->setCurrentIndex(1);
        TqnIBQuery &q = *DatosCobros->qDevoluciones;
        QCOMPARE(filas(q), 2);
        QVERIFY(f.CheckBoxFechaVto->isChecked());
        f.DateTimePickerFechavtoDesde->setDate(QDate(2024, 3, 1));
        f.ObtenerListado->click();
        QCOMPARE(filas(q), 1);
        f.qnBotonInicializarGridFacturas->click();
        QCOMPARE(f.PaginaDevoluciones, 1);
        QCOMPARE(filas(q), 2);
        QCOMPARE(q.param("ParFechaVtoDesde"), QVariant(QDateTime(QDate(1900, 1, 1), QTime(0, 0))));
        QCOMPARE(q.param("ParFechaVtoHasta"), QVariant(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999))));
    }

    // Each returns grid keeps its layout in a file of its own: its "  Columnas" button creates the
    // file, the columns chosen are saved there and the next showing reads them back; the other
    // grids' files are not written. Widening a column saves the grid at once.
    void columnasDevoluciones_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("fichero");
        QTest::newRow("sin gestionar") << 0 << "DevolucionesSinGestionar.ini";
        QTest::newRow("gestionadas") << 1 << "Devoluciones.ini";
        QTest::newRow("histórico") << 2 << "HistoricoDevoluciones.ini";
    }
    void columnasDevoluciones()
    {
        QFETCH(int, pagina);
        QFETCH(QString, fichero);
        TFormSituacionFacturasVenta &f = abrir();
        f.qnBotonDevoluciones->click();
        f.PageControlDevoluciones->setCurrentIndex(pagina);
        TqnDBGrid *g = f.RejillaDevoluciones(pagina);
        const QDir carpeta(TqnDBGrid::carpetaRejillas());
        QCOMPARE(TFormSituacionFacturasVenta::FicheroDevoluciones(pagina), fichero);
        QVERIFY(!QFile::exists(carpeta.filePath(fichero)));
        const QStringList disenadas = g->Selected;
        QString quitada;
        TFormInforme::EjecutarDialogo = [&](QWidget &w) {
            auto &d = static_cast<TFormPrevisualizarColumnas &>(w);
            // A new file: every column starts ticked; the second one is taken out.
            QListWidget *l = d.suiCheckListBoxColumnas;
            for (int i = 0; i < l->count(); ++i)
                if (l->item(i)->checkState() != Qt::Checked)
                    return int(QDialog::Rejected);
            l->item(1)->setCheckState(Qt::Unchecked);
            quitada = disenadas.value(1).section(QLatin1Char('\t'), 0, 0);
            d.BitBtnAceptar->click();
            return d.result();
        };
        QPushButton *columnas[] = {f.qnBoton1, f.qnBoton2, f.qnBoton3};
        QVERIFY(columnas[pagina]->isVisible());
        columnas[pagina]->click();
        TFormInforme::EjecutarDialogo = nullptr;
        QVERIFY(!quitada.isEmpty());
        auto campos = [](TqnDBGrid &r) {
            QStringList l;
            for (const QString &c : r.Selected)
                l << c.section(QLatin1Char('\t'), 0, 0);
            return l;
        };
        QCOMPARE(g->Selected.size(), disenadas.size() - 1);
        QVERIFY(!campos(*g).contains(quitada));
        QVERIFY(QFile::exists(carpeta.filePath(fichero)));
        for (int otra = 0; otra < 3; ++otra)
            if (otra != pagina)
                QVERIFY(!QFile::exists(carpeta.filePath(TFormSituacionFacturasVenta::FicheroDevoluciones(otra))));
        // Wider: saved at once.
        const int columna = 2;
        g->horizontalHeader()->resizeSection(columna, g->horizontalHeader()->sectionSize(columna) + 77);
        const int ancho = g->horizontalHeader()->sectionSize(columna);
        QTest::qWait(50);
        // The next showing reads the layout back; the other grids keep their designed columns.
        QStringList otras[3];
        for (int otra = 0; otra < 3; ++otra)
            otras[otra] = f.RejillaDevoluciones(otra)->Selected;
        e.form.reset();
        TFormSituacionFacturasVenta &h = abrir();
        QVERIFY(!campos(*h.RejillaDevoluciones(pagina)).contains(quitada));
        QCOMPARE(h.RejillaDevoluciones(pagina)->Selected.size(), disenadas.size() - 1);
        QVERIFY(qAbs(h.RejillaDevoluciones(pagina)->horizontalHeader()->sectionSize(columna) - ancho) <= 8);
        for (int otra = 0; otra < 3; ++otra)
            if (otra != pagina)
                QCOMPARE(h.RejillaDevoluciones(otra)->Selected, otras[otra]);
    }

    // "Excel" exports the rows shown: the invoice grid's, and in the returns view the rows of the
    // page shown; the workbook read back holds those rows, amounts as numbers.
    void excelDevoluciones_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("cuantas");
        QTest::newRow("sin gestionar") << 0 << 3;
        QTest::newRow("gestionadas") << 1 << 2;
        QTest::newRow("histórico") << 2 << 2;
    }
    void excelDevoluciones()
    {
        QFETCH(int, pagina);
        QFETCH(int, cuantas);
        TFormSituacionFacturasVenta &f = abrir();
        data::DataSource *recibida = nullptr;
        const auto anterior = InstalarDialogoExportarExcel([&](data::DataSource *fuente, const QString &) { recibida = fuente; });
        f.ObtenerListado->click();
        f.Facturas->BotonExcel->click();
        QCOMPARE(recibida, DatosCobros->dsSituacionFacturasGrid);
        f.qnBotonDevoluciones->click();
        f.PageControlDevoluciones->setCurrentIndex(pagina);
        recibida = nullptr;
        QVERIFY(f.BotonExcelDevoluciones->isVisible());
        f.BotonExcelDevoluciones->click();
        InstalarDialogoExportarExcel(anterior);
        data::DataSource *esperada = pagina == 0 ? DatosCobros->dsDevolucionesSinGestionar : DatosCobros->dsDevoluciones;
        QCOMPARE(recibida, esperada);
        data::DataSet *ds = esperada->dataSet();
        QCOMPARE(filas(*ds), cuantas);

        // The workbook.
        QTemporaryDir carpeta;
        const libroexcel::Hoja hoja = LibroExportado(recibida, carpeta.path(), QStringLiteral("devoluciones.xlsx"));
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        QCOMPARE(hoja.filas.size(), 1 + cuantas);
        const QString importe = pagina == 0 ? QStringLiteral("IMPORTEDEVOLUCION") : QStringLiteral("IMPORTE");
        const QString titulo = pagina == 0 ? QStringLiteral("Total Devolución") : QStringLiteral("Importe");
        const int c = int(std::find_if(hoja.filas.first().begin(), hoja.filas.first().end(),
                                       [&](const libroexcel::Celda &x) { return x.valor == titulo; })
                          - hoja.filas.first().begin());
        QVERIFY2(c < hoja.filas.first().size(), qPrintable(libroexcel::filasTipadas(hoja).section(QLatin1Char('\n'), 0, 0)));
        int fila = 1;
        for (ds->first(); !ds->eof(); ds->next(), ++fila) {
            const libroexcel::Celda &celda = hoja.filas[fila].value(c);
            QCOMPARE(celda.tipo, QStringLiteral("n"));
            QCOMPARE(std::round(celda.valor.toDouble() * 100), std::round(ds->fieldByName(importe)->asFloat() * 100));
        }
    }

    // The returns view's currency pair: the page shown runs again (its own order) and its amounts,
    // page 0's included, and the totals show in the currency chosen; the dates show as dates.
    void monedaDevoluciones()
    {
        TFormSituacionFacturasVenta &f = abrir();
        f.qnBotonDevoluciones->click();
        TqnIBQuery &q0 = *DatosCobros->qDevolucionesSinGestionar;
        q0.first();
        const double devolucion = q0.fieldByName("IMPORTEDEVOLUCION")->asFloat();
        const double gastos = q0.fieldByName("GASTOSDEVDIRECTOS")->asFloat();
        TqnDBGrid &g0 = *f.qnDBGridDevolucionesSinGestionar;
        QCOMPARE(Entorno::textoRejilla(g0, 0, "IMPORTEDEVOLUCION"), Entorno::importeEn(devolucion, MonedaEmpresaSesion));
        QCOMPARE(Entorno::textoRejilla(g0, 0, "GASTOSDEVDIRECTOS"), Entorno::importeEn(gastos, MonedaEmpresaSesion));
        QCOMPARE(Entorno::textoRejilla(g0, 0, "FECHAMOVIMIENTO"),
                 q0.fieldByName("FECHAMOVIMIENTO")->asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));

        int corridas = 0;
        QStringList ordenes;
        const auto original = f.PrepararConsultaDevoluciones;
        f.PrepararConsultaDevoluciones = [&](const QString &orden) {
            ++corridas;
            ordenes << orden;
            original(orden);
        };
        f.SpeedButtonPesetasDevoluciones->click();
        QCOMPARE(corridas, 1);
        QCOMPARE(ordenes, QStringList{QString()});
        QCOMPARE(Entorno::textoRejilla(g0, 0, "IMPORTEDEVOLUCION"), Entorno::importeEn(devolucion, MonedaSecundariaSesion));
        QVERIFY(Entorno::textoRejilla(g0, 0, "IMPORTEDEVOLUCION") != Entorno::importeEn(devolucion, MonedaEmpresaSesion));
        QVERIFY(!f.SpeedButtonPesetasDevoluciones->isEnabled() && f.SpeedButtonEurosDevoluciones->isEnabled());

        // Pages 1 and 2 keep the currency chosen, rows and totals alike.
        f.PageControlDevoluciones->setCurrentIndex(1);
        TqnIBQuery &q = *DatosCobros->qDevoluciones;
        const double total = suma(q, "IMPORTE");
        q.first();
        const double importe = q.fieldByName("IMPORTE")->asFloat();
        QCOMPARE(Entorno::textoRejilla(*f.qnDBGridDevoluciones, 0, "IMPORTE"), Entorno::importeEn(importe, MonedaSecundariaSesion));
        QCOMPARE(f.EditTotalDevoluciones[0]->text(), Entorno::importeEn(total, MonedaSecundariaSesion));
        QCOMPARE(f.EditDevolucionesFacturas->text(), Entorno::importeEn(total, MonedaSecundariaSesion));
        const int antes = corridas;
        f.SpeedButtonEurosDevoluciones->click();
        QCOMPARE(corridas, antes + 1);
        QCOMPARE(Entorno::textoRejilla(*f.qnDBGridDevoluciones, 0, "IMPORTE"), Entorno::importeEn(importe, MonedaEmpresaSesion));
        QCOMPARE(f.EditTotalDevoluciones[0]->text(), Entorno::importeEn(total, MonedaEmpresaSesion));
        QCOMPARE(f.EditCobradoDevoluciones[0]->text(), Entorno::importeEn(suma(q, "COBRADO"), MonedaEmpresaSesion));
    }

    // The returns grids look as the view's: the active row in its colours in all four grids;
    // pages 1 and 2 with taller rows and every other row coloured.
    void aspectoDevoluciones()
    {
        TFormSituacionFacturasVenta &f = abrir();
        f.qnBotonDevoluciones->click();
        f.PageControlDevoluciones->setCurrentIndex(1);
        for (TqnDBGrid *g : {f.qnDBGridFacturas, f.qnDBGridDevolucionesSinGestionar, f.qnDBGridDevoluciones,
                             f.qnDBGridHistoricoDevoluciones}) {
            QCOMPARE(g->palette().color(QPalette::Active, QPalette::Highlight), wincolor::toQColor(0xA56D3A));
            QCOMPARE(g->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
        }
        const int alto = f.qnDBGridDevolucionesSinGestionar->verticalHeader()->defaultSectionSize();
        for (TqnDBGrid *g : {f.qnDBGridDevoluciones, f.qnDBGridHistoricoDevoluciones}) {
            QCOMPARE(g->verticalHeader()->defaultSectionSize(), qRound(alto * 1.15));
            QAbstractItemModel *m = g->model();
            if (g == f.qnDBGridDevoluciones) {
                QVERIFY(m->rowCount() >= 2);
                QCOMPARE(m->data(m->index(1, 0), Qt::BackgroundRole).value<QColor>(), wincolor::toQColor(14675965));
                QVERIFY(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>() != wincolor::toQColor(14675965));
            }
        }
    }

};

QTEST_MAIN(tst_DevolucionesSituacionCobros)
#include "tst_devolucionessituacioncobros.moc"
