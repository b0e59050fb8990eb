/*
 * Checks two receivables reports, planning by due date and debt ageing, against figures the test
 * works out for itself from the stored procedure's rows. Each run follows one path: the form is
 * opened, a reference date set and the listing button clicked; the same rows are then read
 * directly, put through Calcular, and Comprobar compares the result with the form's summary table,
 * six detail tables and totals. The forms fill the shared DatosCobros tables, so a check must
 * follow the run it belongs to. Print requests are recorded in plan.impresiones, where their type
 * and datasets are checked.
 */
#include "controls/busy/busypanel.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatoscobros.h"
#include "core/varios/varios.h"
#include "reports/cobros/antiguedaddeuda/tformantiguedaddeuda.h"
#include "reports/cobros/planificacioncobros/tformcobrosplanificacion.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <map>

namespace {

// A row of the procedure, read through an attachment of the test's own.
struct Fila
{
    // The field order matches the column order of the SELECT in Procedimiento, which fills this
    // struct by position; reordering one without the other would mix up the amounts.
    QString cliente;
    QDateTime vence;
    double importe, cobrado, pendiente;
};

// What the report must show, worked out here from the procedure's rows with plain date-time
// comparisons: per customer the summary total (a running total back at 0 starts over), per tab
// its row count and its due and collected totals.
struct Esperado
{
    std::map<QString, double> totales;
    // The index is the detail tab, 0 to 5, in the same order as the form's TablasDetalle and
    // Totales. The braces matter: Calcular only adds to these, so they must start at zero.
    std::array<int, 6> filas{};
    std::array<double, 6> importe{}, cobrado{};
};

// Goes through the rows once. Each row may add to its customer's summary total and, independently,
// to the detail tabs whose date range holds it. With plan true the ranges run forward from dia,
// otherwise backward.
Esperado Calcular(const QList<Fila> &filas, QDate dia, bool plan)
{
    // Two forms of the same day: R, with a time of day, decides only whether an ageing row enters
    // the summary, while R0, midnight, is the base of the tab limits. With dia 2024-01-08, an
    // ageing row due that day at 00:00 is before R and counts in the summary, yet is in no tab,
    // since tab 0 ends on 2024-01-07.
    const QDateTime R(dia, QTime(12, 43, 46));
    const QDateTime R0(dia, QTime(0, 0));
    Esperado e;
    std::map<QString, double> acumulado;
    for (const Fila &f : filas) {
        const QDateTime &F = f.vence;
        // Planning counts every due date in a summary bucket; ageing only those before R.
        const bool enResumen = plan || F < R;
        if (enResumen) {
            double &t = acumulado[f.cliente];
            t += f.pendiente;
            // Sums of doubles rarely cancel exactly (0.1 + 0.2 - 0.3 leaves about 5.6e-17), hence
            // the tolerance. Amounts of 100, -100 and 40 drop the customer after the second row
            // and bring it back with 40; one that ends at zero is absent from the expected
            // summary. The erase invalidates t, so it must not be used after this.
            if (std::fabs(t) < 1e-6)
                acumulado.erase(f.cliente);
        }
        bool en[6];
        if (plan) {
            // The planning ranges do not overlap, so a row adds to one tab at most. With dia
            // 2024-01-08, tab 1 runs from 2024-01-08 to 2024-02-07 and tab 2 starts on 2024-02-08,
            // all at midnight. Tab 0 takes what is already overdue.
            en[0] = F < R0;
            en[1] = F >= R0 && F <= R0.addDays(30);
            en[2] = F >= R0.addDays(31) && F <= R0.addDays(60);
            en[3] = F >= R0.addDays(61) && F <= R0.addDays(90);
            en[4] = F >= R0.addDays(91) && F <= R0.addDays(120);
            en[5] = F >= R0.addDays(121);
        } else {
            // In ageing, tab 0 gathers everything overdue by a day or more, so it overlaps the
            // others. With dia 2024-01-08, a row due on 2023-12-20 counts in tab 0 and in tab 1,
            // which starts on 2023-12-09. A row more than 999 days old stays in tab 0 alone.
            en[0] = F <= R0.addDays(-1);
            en[1] = F >= R0.addDays(-30) && F <= R0.addDays(-1);
            en[2] = F >= R0.addDays(-60) && F <= R0.addDays(-31);
            en[3] = F >= R0.addDays(-90) && F <= R0.addDays(-61);
            en[4] = F >= R0.addDays(-120) && F <= R0.addDays(-91);
            en[5] = F >= R0.addDays(-999) && F <= R0.addDays(-121);
        }
        for (int i = 0; i < 6; ++i)
            if (en[i]) {
                ++e.filas[size_t(i)];
                e.importe[size_t(i)] += f.importe;
                e.cobrado[size_t(i)] += f.cobrado;
            }
    }
    e.totales = acumulado;
    return e;
}

// Counts by walking the whole dataset, so the caller's current record is lost: the cursor ends on
// the first row.
int Filas(data::DataSet &t)
{
    int n = 0;
    for (t.first(); !t.eof(); t.next())
        ++n;
    t.first();
    return n;
}

} // namespace

// Both reports are tested in one class because they share the environment held in plan and the
// comparison in Comprobar.
class TstTFormVencimientosDias : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormCobrosPlanificacion> plan;
    // Only the form member is used here. The ageing form runs in the environment that plan
    // prepares, and its print requests are looked up in plan.impresiones too.
    EntornoInforme<TFormAntiguedadDeuda> edad;

    // Returns the rows in the order the procedure gives them. The query takes no reference date,
    // so one reading can serve as the expected input for several dates.
    QList<Fila> Procedimiento(auto &e, int empresa = 1)
    {
        return e.modulos.leer(
            u"SELECT PARCODIGOCLIENTE, PARFECHAVTO, PARIMPORTEVTO, PARIMPORTECOBRADO, PARPENDIENTE"
            " FROM PRBUSCARDOCUMENTOCOBROAXDIAS('', '', '', '', '', '', '', '', :E)"_qs,
            {{u"E"_qs, empresa}}, [](fb::Statement &st) {
                return Fila{st.value(0).toString(), st.value(1).toDateTime(), st.value(2).toDouble(),
                            st.value(3).toDouble(), st.value(4).toDouble()};
            });
    }

    // Works for either form, as both offer TablasDetalle and Totales. A failed QVERIFY or QCOMPARE
    // returns only from this helper: the test is marked as failed, but the calling method carries
    // on with its next statement.
    template<class F>
    void Comprobar(F &f, TqnRxMemoryData &resumen, const QList<Fila> &filas, QDate dia, bool esPlan)
    {
        const Esperado e = Calcular(filas, dia, esPlan);
        // With fewer than two customers the comparison would prove little, and with none the loop
        // below would pass without checking anything.
        QVERIFY(e.totales.size() >= 2);
        QCOMPARE(Filas(resumen), int(e.totales.size()));
        for (resumen.first(); !resumen.eof(); resumen.next()) {
            const QString c = resumen.fieldByName(u"Codigo"_qs)->asString();
            // Must come before the next line, because at() throws for a code that is not in the
            // map.
            QVERIFY2(e.totales.count(c), qPrintable(c));
            QVERIFY(std::fabs(resumen.fieldByName(u"Total"_qs)->asFloat() - e.totales.at(c)) < 1e-6);
        }
        const auto tablas = f.TablasDetalle();
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(Filas(*tablas[size_t(i)]), e.filas[size_t(i)]);
            QVERIFY(std::fabs(f.Totales[size_t(i)].Importe - e.importe[size_t(i)]) < 1e-6);
            QVERIFY(std::fabs(f.Totales[size_t(i)].Cobrado - e.cobrado[size_t(i)]) < 1e-6);
        }
    }

private slots:
    void initTestCase()
    {
        // Runs once for the whole class; preparar and liberar then enclose each test function, and
        // each data row of a data-driven one.
        plan.iniciar();
    }
    void init()
    {
        plan.preparar();
    }
    void cleanup()
    {
        // The ageing form goes before plan lets go of the environment it was running in. Qt Test
        // calls this after a failed test as well, and resetting an empty pointer does nothing, so
        // tests that never create the form need no special case.
        edad.form.reset();
        plan.liberar();
    }

    // The procedure's rules on the sample: customers' rows, the two sources, the order, a range.
    void procedimiento()
    {
        const QList<Fila> filas = Procedimiento(plan);
        // Counts the expected rows straight from the two source tables. IS DISTINCT FROM also
        // keeps documents whose ESTADO is null, which a plain <> would drop, and a null amount
        // counts as 0. Invoice instalments count only while no DOCUMENTOCOBRO is set on them.
        // RDB$DATABASE is Firebird's one-row system table, used here to return a single value.
        const int propias =
            plan.modulos
                .leer(u"SELECT (SELECT COUNT(*) FROM DOCUMENTOSCOBRO D WHERE D.EMPRESA = 1 AND D.ESTADO IS DISTINCT FROM 'C'"
                      " AND COALESCE(D.IMPORTE, 0) - COALESCE(D.IMPORTECOBRADO, 0) <> 0)"
                      " + (SELECT COUNT(*) FROM LINEASGIROSFACTURAVENTA G JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = G.FACTURAVENTA"
                      " WHERE F.EMPRESA = 1 AND G.DOCUMENTOCOBRO IS NULL AND COALESCE(G.IMPORTE, 0) <> 0) FROM RDB$DATABASE"_qs,
                      {}, [](fb::Statement &st) { return st.value(0).toInt(); })
                .first();
        QCOMPARE(filas.size(), propias);
        // Counts the rows whose code and name together match no customer. A null name would be
        // counted too, since an equality with null is not true.
        const auto clientes = plan.modulos.leer(
            u"SELECT COUNT(*) FROM PRBUSCARDOCUMENTOCOBROAXDIAS('', '', '', '', '', '', '', '', 1) P"
            " WHERE NOT EXISTS (SELECT 1 FROM CLIENTES C WHERE C.CODIGO = P.PARCODIGOCLIENTE AND C.NOMBRE = P.PARNOMBRECLIENTE)"_qs,
            {}, [](fb::Statement &st) { return st.value(0).toInt(); });
        QCOMPARE(clientes.first(), 0);
        // Customer code first, then due date within the customer; equal dates are accepted in
        // either order.
        for (int i = 1; i < filas.size(); ++i)
            QVERIFY(filas[i - 1].cliente < filas[i].cliente
                    || (filas[i - 1].cliente == filas[i].cliente && filas[i - 1].vence <= filas[i].vence));
        // One code in both ends: only that customer.
        const QString uno = filas.first().cliente;
        const auto deUno = plan.modulos.leer(
            u"SELECT PARCODIGOCLIENTE FROM PRBUSCARDOCUMENTOCOBROAXDIAS(:C, :C, '', '', '', '', '', '', 1)"_qs,
            {{u"C"_qs, uno}}, [](fb::Statement &st) { return st.value(0).toString(); });
        QVERIFY(!deUno.isEmpty());
        QCOMPARE(deUno.count(uno), deUno.size());
        // Shows that the range really left rows out: if the sample held a single customer, the
        // check above would pass even with the range ignored.
        QVERIFY(deUno.size() < filas.size());
    }

    void planificacionEjecutaEImprime()
    {
        auto &f = plan.abrir();
        f.FormShow();
        const QDate dia(2024, 1, 8);
        f.DateTimePickerFechaActual->setDate(dia);
        f.ObtenerListado->click();
        // The counter tells how often the form ran the procedure; later tests rely on it to tell a
        // new reading from a mere regrouping of rows already held.
        QCOMPARE(f.LecturasProcedimiento, 1);
        const QList<Fila> filas = Procedimiento(plan);
        QCOMPARE(int(f.FilasLeidas.size()), filas.size());
        Comprobar(f, *DatosCobros->RxMTPCliente, filas, dia, true);
        QCOMPARE(f.PaginaActiva(), f.TabSheetClientes);
        // The print dialog opens after the run, over the summary, with only the listing type.
        QCOMPARE(plan.impresiones.size(), 1);
        // This reference is used only up to the loop below. The second print adds to the same
        // list, and a growing list may move its elements.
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
        // Sorts the table behind tab 3 so that the listing has a given order to follow. The
        // documents are noted before the button is clicked and compared with RxMTListado
        // afterwards.
        DatosCobros->RxMT3->sortOnFields(u"Pendiente"_qs, true, false);
        QStringList orden;
        for (DatosCobros->RxMT3->first(); !DatosCobros->RxMT3->eof(); DatosCobros->RxMT3->next())
            orden << DatosCobros->RxMT3->fieldByName(u"Documento"_qs)->asString();
        // A single row would be in order whatever the listing did.
        QVERIFY(orden.size() > 1);
        f.SpeedButtonListado->click();
        QCOMPARE(plan.impresiones.size(), 2);
        QCOMPARE(plan.impresiones[1].TipoListado, 1265);
        QCOMPARE(plan.impresiones[1].Principal, static_cast<data::DataSet *>(DatosCobros->RxMTListado));
        QStringList impresas;
        TqnRxMemoryData &l = *DatosCobros->RxMTListado;
        for (l.first(); !l.eof(); l.next()) {
            impresas << l.fieldByName(u"Documento"_qs)->asString();
            QVERIFY(l.fieldByName(u"Codigo"_qs)->isNull());
        }
        QCOMPARE(impresas, orden);
        // The bold box marks the open tab: index 3 belongs to the 90-day box, index 1 to the
        // 30-day one.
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
        // A new reference date re-buckets the rows read, without a query.
        const QDate otro(2024, 2, 20);
        f.DateTimePickerFechaActual->setDate(otro);
        f.FechaReferenciaElegida();
        // The counter is still 1, so the rows behind the new buckets are those of the first run.
        // The expected figures likewise reuse filas with the new date.
        QCOMPARE(f.LecturasProcedimiento, 1);
        Comprobar(f, *DatosCobros->RxMTPCliente, filas, otro, true);
        // A letter in a limit box is dropped; a new limit re-buckets.
        f.EditDias30Doc->setFocus();
        // End puts the cursor after the digits, so an accepted key would leave a longer text. The
        // minus sign must be dropped as well as the letter.
        QTest::keyClick(f.EditDias30Doc, Qt::Key_End);
        QTest::keyClick(f.EditDias30Doc, Qt::Key_A);
        QTest::keyClick(f.EditDias30Doc, Qt::Key_Minus);
        QCOMPARE(f.EditDias30Doc->text(), u"30"_qs);
        const int antes = Filas(*DatosCobros->RxMT1);
        f.EditDias30Doc->setText(u"45"_qs);
        // setText clears the modified flag that real typing would set. Setting it by hand and
        // emitting editingFinished stands in for a user who types 45 and leaves the box.
        f.EditDias30Doc->setModified(true);
        emit f.EditDias30Doc->editingFinished();
        QCOMPARE(f.LecturasProcedimiento, 1);
        // Raising the limit from 30 to 45 days widens the first range, so its table must gain
        // rows. This needs sample documents due between the two limits.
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
        // The waiting panel must be closed on the error path too. isHidden looks at the panel's
        // own state, whereas isVisible would also be false if just its parent were hidden.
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
        // Kept to show that changing currency affects only the text displayed: the stored amount
        // must stay the same, while the cell and the footer show it converted. The table must stay
        // on this record until it is read again below.
        const double guardado = t.fieldByName(u"Importe"_qs)->asFloat();
        f.SpeedButtonPesetas->click();
        QCOMPARE(f.MonedaActual, MonedaSecundariaSesion);
        // The button of the currency in use is the disabled one, so the pair of buttons also tells
        // which currency is active.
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
            // Called for each tab before its footer is read, so the check does not require opening
            // the tabs one by one.
            f.PieDetalle(int(i));
            const auto &sumas = f.Totales[i];
            for (const auto &[campo, suma] : {std::pair{u"Importe"_qs, sumas.Importe}, std::pair{u"Cobrado"_qs, sumas.Cobrado},
                                              std::pair{u"Pendiente"_qs, sumas.Pendiente()}}) {
                QCOMPARE(f.RejillasDetalle[i]->footerValue(campo), plan.importeEn(suma, MonedaEmpresaSesion));
                cero = cero || suma == 0;
            }
        }
        // Makes sure the sample really produced a zero sum; otherwise the loop could pass without
        // ever testing how a zero is shown.
        QVERIFY(cero);
    }

    void ordenEsquina()
    {
        auto &f = plan.abrir();
        f.FormShow();
        f.ObtenerListado->click();
        // Replaces the static hook through which the form asks for the order, so that fixed
        // columns come back without anyone having to choose. It has to be set before
        // OrdenarDesdeEsquina is called.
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
        // The expected order ignores case and follows the locale. Being stable, the sort leaves
        // equal names as the table had them, so the test checks the order by name and not that of
        // the codes within one name.
        std::stable_sort(ordenados.begin(), ordenados.end(),
                         [](const QString &a, const QString &b) { return QString::localeAwareCompare(a.toLower(), b.toLower()) < 0; });
        QCOMPARE(nombres, ordenados);
    }

    void antiguedad()
    {
        // Created directly instead of through plan.abrir, which opens the planning form; show and
        // FormShow therefore have to be called here.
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
        const QList<Fila> filas = Procedimiento(plan);
        Comprobar(f, *DatosCobros->RxMTAcliente, filas, dia, false);
        QCOMPARE(plan.impresiones.last().TipoListado, 1300);
        QVERIFY(plan.impresiones.last().NombresDatasets.contains(u"RxMTACliente"_qs, Qt::CaseSensitive));
        // After a run a new date reads the procedure again.
        const QDate otro(2024, 4, 1);
        f.DateTimePickerFechaActual->setDate(otro);
        f.FechaReferenciaElegida();
        // Unlike planning, which regroups the rows it holds, ageing goes back to the procedure for
        // each new date, so the counter rises from 1 to 2.
        QCOMPARE(f.LecturasProcedimiento, 2);
        Comprobar(f, *DatosCobros->RxMTAcliente, filas, otro, false);
        // A detail tab prints as 1365.
        f.MostrarPagina(f.TabSheetDocumentosPendientes);
        f.PageControlVisualizarDatosPorFechaDoc->setCurrentIndex(2);
        f.SpeedButtonListado->click();
        QCOMPARE(plan.impresiones.last().TipoListado, 1365);
        QCOMPARE(Filas(*DatosCobros->RxMTListado), Filas(*DatosCobros->RxMT2));
    }

    // Each day-limit box shows its whole text, in bold on its own tab, with the desktop's font and
    // with a larger one: with the cursor at the end the text has not scrolled, so the box shows
    // its first character too.
    void cajasDiasLegibles_data()
    {
        // Qt Test pairs this function with the test by its _data suffix and runs the test once per
        // row. The value is a percentage of the desktop font size.
        QTest::addColumn<int>("escala");
        QTest::newRow("fuente del escritorio") << 100;
        QTest::newRow("fuente mayor") << 150;
    }
    void cajasDiasLegibles()
    {
        QFETCH(int, escala);
        const QFont original = QApplication::font();
        // A guard, because a failed check returns early and the larger font would otherwise reach
        // later tests. The form is destroyed first, so it does not have to react to the font being
        // restored.
        const auto restaurar = qScopeGuard([&] {
            edad.form.reset();
            QApplication::setFont(original);
        });
        QFont fuente = original;
        fuente.setPointSizeF(original.pointSizeF() * escala / 100);
        // Set before the form is built, so that its boxes are created and laid out with the scaled
        // font. At 150, a 10-point font becomes 15.
        QApplication::setFont(fuente);
        edad.form = std::make_unique<TFormAntiguedadDeuda>();
        auto &f = *edad.form;
        f.show();
        f.FormShow();
        QLineEdit *cajas[] = {f.EditDias30Doc, f.EditDias60Doc, f.EditDias90Doc, f.EditDias120Doc, f.EditDiasMas120Doc};
        const QString valores[] = {u"30"_qs, u"60"_qs, u"90"_qs, u"120"_qs, u"+120"_qs};
        for (int i = 0; i < 5; ++i) {
            // The boxes belong to tabs 1 to 5, hence the offset; tab 0 has none in this list. The
            // tab is opened before measuring because its box turns bold, and bold text is usually
            // wider.
            f.PageControlVisualizarDatosPorFechaDoc->setCurrentIndex(i + 1);
            QLineEdit &c = *cajas[i];
            QVERIFY(c.font().bold());
            QCOMPARE(c.text(), valores[i]);
            c.setCursorPosition(0);
            // A line edit settles its horizontal scroll when it paints, and grab forces a paint,
            // so each cursor position is read after one. If a 40-pixel text had only 30 pixels of
            // room, the box would scroll and the cursor would travel about 30 instead of 40. The
            // one-pixel tolerance absorbs rounding.
            c.grab();
            const int inicio = c.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            c.setCursorPosition(int(c.text().size()));
            c.grab();
            const int recorrido = c.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() - inicio;
            const int texto = QFontMetrics(c.font()).horizontalAdvance(c.text());
            QVERIFY2(std::abs(recorrido - texto) <= 1,
                     qPrintable(u"%1: %2 of %3 px shown"_qs.arg(c.text()).arg(recorrido).arg(texto)));
        }
    }
};

// The Q_OBJECT class is declared in this .cpp, so moc's output has to be included here, after the
// class.
QTEST_MAIN(TstTFormVencimientosDias)
#include "tst_tformvencimientosdias.moc"
