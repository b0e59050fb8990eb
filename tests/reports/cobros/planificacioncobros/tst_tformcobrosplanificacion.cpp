#include "controls/busy/busypanel.h"
#include "controls/grid/seleccioncolumnas.h"
#include "controls/grid/tformseleccioncolumnas.h"
#include "controls/grid/tqndbgrid.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatoscobros.h"
#include "core/varios/varios.h"
#include "reports/cobros/planificacioncobros/tformcobrosplanificacion.h"
#include "tests/reports/cobros/comun/apoyovencimientos.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QDateEdit>
#include <QtTest>

using namespace apoyovencimientos;

class TstTFormCobrosPlanificacion : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormCobrosPlanificacion> plan;
    // The column-order dialog the form asks by default; a test that answers for it puts it back.
    const decltype(TFormCobrosPlanificacion::ElegirOrden) elegirOrden = TFormCobrosPlanificacion::ElegirOrden;

private slots:
    void initTestCase()
    {
        plan.iniciar();
    }
    void init()
    {
        plan.preparar();
    }
    void cleanup()
    {
        TFormCobrosPlanificacion::ElegirOrden = elegirOrden;
        setEjecutorDialogo(nullptr);
        plan.liberar();
    }

    void planificacionEjecutaEImprime()
    {
        auto &f = plan.abrir();
        f.FormShow();
        const QDate dia(2024, 1, 8);
        f.DateTimePickerFechaActual->setDate(dia);
        f.ObtenerListado->click();
        QCOMPARE(f.LecturasProcedimiento, 1);
        const QList<Fila> filas = Procedimiento(plan);
        QCOMPARE(int(f.FilasLeidas.size()), filas.size());
        Comprobar(f, *DatosCobros->RxMTPCliente, filas, dia, true);
        QCOMPARE(f.PaginaActiva(), f.TabSheetClientes);
        // The print dialog opens after the run, over the summary, with only the listing type.
        QCOMPARE(plan.impresiones.size(), 1);
        const ImpresionGrabada &i = plan.impresiones.first();
        QCOMPARE(i.TipoListado, 1200);
        QVERIFY(i.NombresDatasets.contains(u"tEmpresas"_qs));
        QVERIFY(i.NombresDatasets.contains(u"RxMTPCliente"_qs));
        QCOMPARE(i.Principal, static_cast<data::DataSet *>(DatosCobros->RxMTPCliente));
        QCOMPARE(i.Seleccion.value(u"TipoListado"_qs).toInt(), 1200);
        // No range, name or date reaches the record.
        for (auto it = i.Seleccion.begin(); it != i.Seleccion.end(); ++it)
            if (it.key().contains(u"Desde"_qs, Qt::CaseInsensitive) || it.key().contains(u"Hasta"_qs, Qt::CaseInsensitive))
                QVERIFY2(it.value().isNull() || it.value().toString().isEmpty(), qPrintable(it.key()));

        // A detail tab prints its rows in the order shown, without the customer code.
        f.MostrarPagina(f.TabSheetDocumentosPendientes);
        f.PageControlVisualizarDatosPorFechaDoc->setCurrentIndex(3);
        DatosCobros->RxMT3->sortOnFields(u"Pendiente"_qs, true, false);
        // each row whole: document, due date, amounts and days
        const auto fila = [](data::DataSet &t) {
            QStringList l;
            for (const char *c : {"Serie", "Documento", "NumeroVto", "FechaVto", "Cliente", "Importe", "Cobrado",
                                  "Pendiente", "Dias", "Estado"})
                l << t.fieldByName(QLatin1String(c))->asString();
            return l.join(u'|');
        };
        QStringList orden;
        for (DatosCobros->RxMT3->first(); !DatosCobros->RxMT3->eof(); DatosCobros->RxMT3->next())
            orden << fila(*DatosCobros->RxMT3);
        QVERIFY(orden.size() > 1);
        f.SpeedButtonListado->click();
        QCOMPARE(plan.impresiones.size(), 2);
        QCOMPARE(plan.impresiones[1].TipoListado, 1265);
        QCOMPARE(plan.impresiones[1].Principal, static_cast<data::DataSet *>(DatosCobros->RxMTListado));
        QStringList impresas;
        TqnRxMemoryData &l = *DatosCobros->RxMTListado;
        for (l.first(); !l.eof(); l.next()) {
            impresas << fila(l);
            QVERIFY(l.fieldByName(u"Codigo"_qs)->isNull());
        }
        QCOMPARE(impresas, orden);
        QVERIFY(f.EditDias90Doc->font().bold());
        QVERIFY(!f.EditDias30Doc->font().bold());
    }

    void planificacionRepartoSinConsulta()
    {
        auto &f = plan.abrir();
        f.FormShow();
        // Before a run neither a date nor a box does anything.
        f.FechaReferenciaElegida();
        QCOMPARE(f.LecturasProcedimiento, 0);
        QVERIFY(!DatosCobros->RxMTPCliente->isActive() || Filas(*DatosCobros->RxMTPCliente) == 0);
        f.DateTimePickerFechaActual->setDate(QDate(2024, 1, 8));
        f.ObtenerListado->click();
        const QList<Fila> filas = Procedimiento(plan);
        // A new reference date, confirmed with Enter in its picker, re-buckets the rows read,
        // without a query.
        const QDate otro(2024, 2, 20);
        f.DateTimePickerFechaActual->setDate(otro);
        QTest::keyClick(f.DateTimePickerFechaActual, Qt::Key_Return);
        QCOMPARE(f.LecturasProcedimiento, 1);
        Comprobar(f, *DatosCobros->RxMTPCliente, filas, otro, true);
        // A letter in a limit box is dropped; a new limit re-buckets.
        f.EditDias30Doc->setFocus();
        QTest::keyClick(f.EditDias30Doc, Qt::Key_End);
        QTest::keyClick(f.EditDias30Doc, Qt::Key_A);
        QTest::keyClick(f.EditDias30Doc, Qt::Key_Minus);
        QCOMPARE(f.EditDias30Doc->text(), u"30"_qs);
        const int antes = Filas(*DatosCobros->RxMT1);
        f.EditDias30Doc->setText(u"45"_qs);
        f.EditDias30Doc->setModified(true);
        emit f.EditDias30Doc->editingFinished();
        QCOMPARE(f.LecturasProcedimiento, 1);
        QVERIFY(Filas(*DatosCobros->RxMT1) > antes);
        // An empty box: the error is shown, the tables keep their rows and no dialog opens.
        const int mensajes = plan.avisos().size();
        const int resumen = Filas(*DatosCobros->RxMTPCliente);
        const int impresiones = plan.impresiones.size();
        f.EditDias60Doc->setText(QString());
        f.ObtenerListado->click();
        QVERIFY(plan.avisos().size() > mensajes);
        QCOMPARE(Filas(*DatosCobros->RxMTPCliente), resumen);
        QCOMPARE(plan.impresiones.size(), impresiones);
        QVERIFY(f.PanelEspera->isHidden());
    }

    void monedaSecundaria()
    {
        auto &f = plan.abrir();
        f.FormShow();
        f.DateTimePickerFechaActual->setDate(QDate(2024, 1, 8));
        f.ObtenerListado->click();
        f.MostrarPagina(f.TabSheetDocumentosPendientes);
        f.PageControlVisualizarDatosPorFechaDoc->setCurrentIndex(0);
        TqnRxMemoryData &t = *DatosCobros->RxMTR;
        t.first();
        const double guardado = t.fieldByName(u"Importe"_qs)->asFloat();
        f.SpeedButtonPesetas->click();
        QCOMPARE(f.MonedaActual, MonedaSecundariaSesion);
        QVERIFY(!f.SpeedButtonPesetas->isEnabled());
        QCOMPARE(t.fieldByName(u"Importe"_qs)->asFloat(), guardado);
        QCOMPARE(plan.textoRejilla(*f.RejillasDetalle[0], 0, u"Importe"_qs), plan.importeEn(guardado, MonedaSecundariaSesion));
        QCOMPARE(f.RejillasDetalle[0]->footerValue(u"Importe"_qs),
                 plan.importeEn(f.Totales[0].Importe, MonedaSecundariaSesion));
        // The form activated again: amounts and buttons back to the company currency.
        f.FormActivate();
        QCOMPARE(f.MonedaActual, MonedaEmpresaSesion);
        QVERIFY(!f.SpeedButtonEuros->isEnabled());
        QVERIFY(f.SpeedButtonPesetas->isEnabled());
        QCOMPARE(plan.textoRejilla(*f.RejillasDetalle[0], 0, u"Importe"_qs), plan.importeEn(guardado, MonedaEmpresaSesion));
        // Every footer of every tab shows its sum as the column shows its amounts, a zero sum too.
        bool cero = false;
        for (size_t i = 0; i < f.RejillasDetalle.size(); ++i) {
            f.PieDetalle(int(i));
            const auto &sumas = f.Totales[i];
            for (const auto &[campo, suma] : {std::pair{u"Importe"_qs, sumas.Importe}, std::pair{u"Cobrado"_qs, sumas.Cobrado},
                                              std::pair{u"Pendiente"_qs, sumas.Pendiente()}}) {
                QCOMPARE(f.RejillasDetalle[i]->footerValue(campo), plan.importeEn(suma, MonedaEmpresaSesion));
                cero = cero || suma == 0;
            }
        }
        QVERIFY(cero);
    }

    // The current row of the grid with the focus stands out (light blue, blue bold text); the
    // other rows and the current row of a grid without the focus keep the grid's colours.
    void filaActualDestacada()
    {
        auto &f = plan.abrir();
        f.FormShow();
        f.DateTimePickerFechaActual->setDate(QDate(2024, 1, 8));
        f.ObtenerListado->click();
        TqnDBGrid &g = *f.qnDBGridDatosCobroPorCliente;
        TqnRxMemoryData &t = *DatosCobros->RxMTPCliente;
        QVERIFY(Filas(t) >= 2);
        t.first();
        g.setFocus();
        QTRY_VERIFY(g.hasFocus());
        const QAbstractItemModel &m = *g.model();
        const QModelIndex actual = m.index(0, 0), otra = m.index(1, 0);
        QCOMPARE(actual.data(Qt::BackgroundRole).value<QColor>(), QColor(166, 202, 240));
        QCOMPARE(actual.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
        QVERIFY(actual.data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!otra.data(Qt::BackgroundRole).isValid());
        QVERIFY(!otra.data(Qt::ForegroundRole).isValid());
        QVERIFY(!otra.data(Qt::FontRole).isValid());
        // The focus elsewhere: the current row looks like the others.
        f.DateTimePickerFechaActual->setFocus();
        QTRY_VERIFY(!g.hasFocus());
        QVERIFY(!actual.data(Qt::BackgroundRole).isValid());
        QVERIFY(!actual.data(Qt::ForegroundRole).isValid());
        QVERIFY(!actual.data(Qt::FontRole).isValid());
    }

    // The corner button over the row headers opens the sort dialog with the grid's columns and
    // orders the rows as chosen; a new showing starts on the first detail tab at today's date.
    void botonDeEsquinaYNuevaMostrada()
    {
        auto &f = plan.abrir();
        f.FormShow();
        f.DateTimePickerFechaActual->setDate(QDate(2024, 1, 8));
        f.ObtenerListado->click();
        const auto elegir = TFormCobrosPlanificacion::ElegirOrden;
        QStringList ofrecidas;
        TFormCobrosPlanificacion::ElegirOrden = [&ofrecidas](const QStringList &columnas, TqnDBGrid &) {
            ofrecidas = columnas;
            return QStringList{u"Nombre"_qs};
        };
        TqnDBGrid &g = *f.qnDBGridDatosCobroPorCliente;
        auto *esquina = g.findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(esquina);
        esquina->click();
        QVERIFY(!ofrecidas.isEmpty());
        QCOMPARE(f.StringColumnasDefecto, u"Nombre"_qs);
        // With columns taken out of the grid since, the dialog still offers the grid's first list.
        const QStringList primeras = ofrecidas;
        QVERIFY(primeras.size() > 2);
        g.Selected = primeras.mid(0, 2);
        g.ApplySelected();
        ofrecidas.clear();
        esquina->click();
        TFormCobrosPlanificacion::ElegirOrden = elegir;
        QCOMPARE(ofrecidas, primeras);

        f.MostrarPagina(f.TabSheetDocumentosPendientes);
        f.PageControlVisualizarDatosPorFechaDoc->setCurrentIndex(3);
        f.hide();
        f.show();
        QCOMPARE(f.PageControlVisualizarDatosPorFechaDoc->currentIndex(), 0);
        QCOMPARE(f.DateTimePickerFechaActual->date(), QDate::currentDate());
    }

    void ordenEsquina()
    {
        auto &f = plan.abrir();
        f.FormShow();
        f.ObtenerListado->click();
        TFormCobrosPlanificacion::ElegirOrden = [](const QStringList &, TqnDBGrid &) {
            return QStringList{u"Nombre"_qs, u"Codigo"_qs};
        };
        f.OrdenarDesdeEsquina(*f.qnDBGridDatosCobroPorCliente);
        QCOMPARE(f.StringColumnasDefecto, u"Nombre; Codigo"_qs);
        TqnRxMemoryData &t = *DatosCobros->RxMTPCliente;
        QStringList nombres;
        for (t.first(); !t.eof(); t.next())
            nombres << t.fieldByName(u"Nombre"_qs)->asString();
        QStringList ordenados = nombres;
        std::stable_sort(ordenados.begin(), ordenados.end(),
                         [](const QString &a, const QString &b) { return QString::localeAwareCompare(a.toLower(), b.toLower()) < 0; });
        QCOMPARE(nombres, ordenados);
    }

    // The sort dialog of the corner button as the user answers it: a cancel leaves the rows as
    // they were; the field passed to the list and accepted orders them, whatever the case of the
    // names (the first customer's name is written in small letters).
    void elCuadroDeOrdenDeLaEsquina()
    {
        auto &f = plan.abrir();
        f.FormShow();
        f.DateTimePickerFechaActual->setDate(QDate(2024, 1, 8));
        f.ObtenerListado->click();
        TqnDBGrid &g = *f.qnDBGridDatosCobroPorCliente;
        TqnRxMemoryData &t = *DatosCobros->RxMTPCliente;
        const auto nombres = [&t] {
            QStringList l;
            for (t.first(); !t.eof(); t.next())
                l << t.fieldByName(u"Nombre"_qs)->asString();
            return l;
        };
        const auto sinMayusculas = [](const QString &a, const QString &b) {
            return QString::localeAwareCompare(a.toLower(), b.toLower()) < 0;
        };
        QStringList primero = nombres();
        std::stable_sort(primero.begin(), primero.end(), sinMayusculas);
        QVERIFY(primero.size() > 2);
        plan.modulos.ejecutar(QStringLiteral("UPDATE CLIENTES SET NOMBRE = LOWER(NOMBRE) WHERE NOMBRE = '%1'")
                                  .arg(primero.first())
                                  .toUtf8()
                                  .constData());
        f.ObtenerListado->click();
        const QStringList antes = nombres();
        QVERIFY(antes.contains(primero.first().toLower()));
        QStringList ordenados = antes;
        std::stable_sort(ordenados.begin(), ordenados.end(), sinMayusculas);
        QCOMPARE(ordenados.first(), primero.first().toLower());
        QVERIFY(ordenados != antes);
        auto *esquina = g.findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(esquina);
        QStringList titulos;
        bool aceptar = false;
        setEjecutorDialogo([&](QDialog &d) {
            auto &s = static_cast<TFormSeleccionColumnas &>(d);
            titulos << d.windowTitle();
            const int i = int(s.ValoresActuales.indexOf(u"Nombre"_qs));
            if (i < 0)
                return int(QDialog::Rejected);
            s.ListBoxTotal->setCurrentRow(i);
            s.ButtonPasaraVisualizar->click();
            (aceptar ? s.BitBtnAceptar : s.BitBtnCancelar)->click();
            return d.result();
        });
        esquina->click();
        QCOMPARE(titulos, QStringList{u"Seleccione Orden de Columnas"_qs});
        QCOMPARE(nombres(), antes);
        aceptar = true;
        esquina->click();
        QCOMPARE(titulos.size(), 2);
        QCOMPARE(f.StringColumnasDefecto, u"Nombre"_qs);
        QCOMPARE(nombres(), ordenados);
    }

    // Each spread reaches the grids: the summary and every detail tab show the rows of their
    // table, after the run and after a new limit moves rows between the tabs.
    void lasRejillasMuestranCadaReparto()
    {
        auto &f = plan.abrir();
        f.FormShow();
        f.DateTimePickerFechaActual->setDate(QDate(2024, 1, 8));
        const auto comprobar = [&f](const char *cuando) {
            QList<TqnDBGrid *> rejillas{f.qnDBGridDatosCobroPorCliente};
            QList<data::DataSet *> tablas{DatosCobros->RxMTPCliente};
            for (size_t i = 0; i < f.RejillasDetalle.size(); ++i) {
                rejillas << f.RejillasDetalle[i];
                tablas << f.TablasDetalle()[i];
            }
            int filas = 0;
            for (int i = 0; i < rejillas.size(); ++i) {
                const int n = Filas(*tablas[i]);
                QVERIFY2(rejillas[i]->model()->rowCount() == n,
                         qPrintable(QStringLiteral("%1, grid %2: %3 rows shown, %4 in the table")
                                        .arg(QLatin1String(cuando)).arg(i).arg(rejillas[i]->model()->rowCount()).arg(n)));
                filas += n;
            }
            QVERIFY(filas > 0);
        };
        f.ObtenerListado->click();
        comprobar("run");
        const int antes = Filas(*DatosCobros->RxMT1);
        f.EditDias30Doc->setText(u"45"_qs);
        f.EditDias30Doc->setModified(true);
        emit f.EditDias30Doc->editingFinished();
        QVERIFY(Filas(*DatosCobros->RxMT1) != antes);
        comprobar("new limit");
    }
};

QTEST_MAIN(TstTFormCobrosPlanificacion)
#include "tst_tformcobrosplanificacion.moc"
