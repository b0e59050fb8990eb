/*
 * Checks the listing form and the query text behind it, from the SQL lines a selection produces to
 * the rows, messages and prints that follow a click. Most tests open the form through `abrir()` in
 * mode 0 (grades) or 1 (seals), work its widgets as a user would, and read the outcome from the
 * mode's query or from what the environment `e` recorded. The condition and ORDER BY tests skip
 * the form and call the query functions directly on the SQL of the shared `DatosComunes` queries.
 * `init()` and `cleanup()` give each test a freshly prepared environment and a statement count of
 * zero.
 */
#include "controls/busy/busypanel.h"
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "controls/ordering/tlistasordenacion.h"
#include "core/components/tqnibquery.h"
#include "core/modules/tdatoscomunes.h"
#include "platform/dataset/field.h"
#include "platform/report/render/pageexport.h"
#include "platform/report/render/reportengine.h"
#include "platform/sqldata/executehook.h"
#include "reports/facturas/impuestoalcohol/consultaimpuestoalcohol.h"
#include "reports/facturas/impuestoalcohol/tformlistadoimpuestoalcohol.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/support/pulsaciones.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

// The alcohol excise listing (listing 36) on the sample database, company 1: invoice A 1 of
// customer 0000001 (1 December 2023) carries 118.8 l of 4.5 "CER" and 45 l of 13 "VIN"; A 3 of
// 0000003 (19 December 2023) 14 l of 40 "DES" and the seals 10 x 0.7, 4 x 1 and 2 x 1.5; A 700 of
// 0000003, stamped 23:59 on 10 January 2024, 7 l of 40 "DES" and 10 seals of 0.7; the proforma P 701
// of 0000001 (8 January 2024) 3.3 l of 4.5 "CER". What the form
// lists is compared with SQL of the test's own.
class tst_ImpuestoAlcohol : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormListadoImpuestoAlcohol> e;
    // Statements seen by the execute hook since `init()`. Tests that expect a refusal before any
    // database work compare it with 0.
    int sentencias = 0;

    // Opens the form in a mode: 0 lists by grade, 1 by seal capacity. The mode is handed over in
    // the callback as `TipoListadoEntrada`, the way an opener of the form would set it.
    TFormListadoImpuestoAlcohol &abrir(int modo)
    {
        return e.abrir([modo](TFormListadoImpuestoAlcohol &f) { f.TipoListadoEntrada = modo; });
    }

    //! The rows of the mode's query as listed: "A/1 4.5 118.8" (series/number, measure, litres).
    static QStringList filas(TqnIBQuery &q, bool grados)
    {
        // Walks the query itself, so the caller's cursor ends at eof. The numbers go through
        // `arg(double)`, which drops trailing zeros: 45.0 becomes "45", as in `esperadas()`.
        QStringList l;
        for (q.first(); !q.eof(); q.next())
            l << QStringLiteral("%1/%2 %3 %4")
                     .arg(q.fieldByName(u"CODIGOSERIEFACTURA"_qs)->asString().trimmed(),
                          q.fieldByName(u"NUMEROFACTURA"_qs)->asString())
                     .arg(q.fieldByName(grados ? u"GRADO"_qs : u"CAPACIDAD"_qs)->asFloat())
                     .arg(q.fieldByName(u"LITROS"_qs)->asFloat());
        return l;
    }

    //! The same rows as the test's own SQL finds them in company 1, kept by `condicion`, in `orden`.
    QStringList esperadas(bool grados, const QString &condicion, const QString &orden)
    {
        // `condicion` and `orden` are pasted into the SQL as they come, so they must use its
        // aliases: A for the summary row, F for the invoice, S for the series and C for the
        // customer. Pass "1 = 1" for no condition, since the AND before it is fixed.
        return e.modulos.leer(
            QStringLiteral("SELECT S.CODIGO, F.NUMERO, A.%1, A.LITROS FROM %2 A JOIN FACTURASVENTA F"
                           " ON F.IDFACTURASVENTA = A.IDFACTURAVENTA JOIN SERIESFACTURAS S"
                           " ON S.IDSERIESFACTURAS = F.SERIEFACTURA JOIN CLIENTES C ON C.IDCLIENTES = F.CLIENTE"
                           " WHERE F.EMPRESA = 1 AND %3 ORDER BY %4")
                .arg(grados ? u"GRADO"_qs : u"CAPACIDAD"_qs,
                     grados ? u"ALCOHOL_RESUMENGRADO"_qs : u"ALCOHOL_RESUMENPRECINTAS"_qs, condicion, orden),
            {}, [](fb::Statement &st) {
                // Must stay the same format as in `filas()`, trimmed series included, because the
                // two lists are compared as plain strings.
                return QStringLiteral("%1/%2 %3 %4")
                    .arg(st.value(0).toString().trimmed(), st.value(1).toString())
                    .arg(st.value(2).toDouble())
                    .arg(st.value(3).toDouble());
            });
    }

    // Sets the order through the form's own lists: empties it, then adds `items` one by one, so
    // their sequence becomes the sort priority. A failed QVERIFY2 here only leaves this helper;
    // the calling test goes on with the order half built.
    static void ordenar(TFormListadoImpuestoAlcohol &f, const QStringList &items, bool desc)
    {
        f.Ordenacion->OrdenQuitarTodosClick();
        for (const QString &i : items) {
            // Looked up afresh for each item, since adding one removes it from the available list
            // and shifts the rows.
            const auto l = f.Ordenacion->CamposDisponibles->findItems(i, Qt::MatchExactly);
            QVERIFY2(!l.isEmpty(), qPrintable(i));
            f.Ordenacion->CamposDisponibles->setCurrentItem(l.first());
            f.Ordenacion->OrdenAgregarUno->click();
        }
        // Option 1 of the direction group is descending, 0 ascending. It applies to the whole
        // order, not to single items.
        ElegirOpcion(f.Ordenacion->AscDes, desc ? 1 : 0);
    }

private slots:
    void initTestCase()
    {
        e.iniciar();
        // Counts executed statements except those of lookup editors, recognised by walking from
        // the executing object up its parents. Without that exception a lookup resolving its code
        // would spoil the tests that expect no statement.
        data::setExecuteHook([this](QObject &o) {
            for (QObject *p = &o; p; p = p->parent())
                if (qobject_cast<TqnDBEditLookup *>(p))
                    return;
            ++sentencias;
        });
    }
    // The hook captures `this`, so it has to go before the test object does.
    void cleanupTestCase() { data::setExecuteHook({}); }
    void init()
    {
        e.preparar();
        // Zeroed after `preparar()`, so that nothing executed while preparing counts towards the
        // test.
        sentencias = 0;
    }
    // Pairs with the `preparar()` of `init()`. A test that releases the environment itself must
    // prepare it again before it ends.
    void cleanup() { e.liberar(); }

    // The condition lines of each mode, in the order the mode adds them, with their bound values.
    void condiciones_data()
    {
        QTest::addColumn<bool>("grados");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QVariantMap>("valores");
        // Each line starts with " AND " because it is appended after the fixed WHERE line on the
        // company. The texts are compared character by character, so spacing counts too.
        const QString clientes = u" AND (C.CODIGO BETWEEN :PARCODCLIENTEDESDE AND :PARCODCLIENTEHASTA)"_qs;
        // Both the column and the bounds lose their time of day, which is what makes the last day
        // count in full.
        const QString fechas = u" AND (F_STRIPTIME(FV.FECHAALTAFACTURA) BETWEEN F_STRIPTIME(:PARFECHAFACTURADESDE)"
                               " AND F_STRIPTIME(:PARFECHAFACTURAHASTA))"_qs;
        const QString grados = u" AND (A_R.GRADO BETWEEN :PARGRADODESDE AND :PARGRADOHASTA)"_qs;
        const QString series = u" AND (SF.CODIGO BETWEEN :PARCODSERIEDESDE AND :PARCODSERIEHASTA)"_qs;
        const QString tipos = u" AND (A_R.TIPO BETWEEN :PARTIPOALCOHOLDESDE AND :PARTIPOALCOHOLHASTA)"_qs;
        const QString precintas = u" AND (A_R.CAPACIDAD BETWEEN :PARPRECINTADESDE AND :PARPRECINTAHASTA)"_qs;
        // The seven parameters both modes bind: the company and three ranges. Dates are expected
        // as the start of the day, whatever the form's editors hold.
        const QVariantMap comunes = {{u"PAREMPRESA"_qs, 1},
                                     {u"PARCODCLIENTEDESDE"_qs, u"0000001"_qs},
                                     {u"PARCODCLIENTEHASTA"_qs, u"0000003"_qs},
                                     {u"PARFECHAFACTURADESDE"_qs, QDate(2023, 12, 1).startOfDay()},
                                     {u"PARFECHAFACTURAHASTA"_qs, QDate(2024, 1, 10).startOfDay()},
                                     {u"PARCODSERIEDESDE"_qs, u"A"_qs},
                                     {u"PARCODSERIEHASTA"_qs, u"B"_qs}};
        QVariantMap g = comunes;
        // Four more parameters, eleven in all. The grades are expected as numbers although the
        // selection holds them as text, so "4,5" has to arrive as 4.5.
        g.insert({{u"PARGRADODESDE"_qs, 4.5}, {u"PARGRADOHASTA"_qs, 13.0}, {u"PARTIPOALCOHOLDESDE"_qs, u"CER"_qs},
                  {u"PARTIPOALCOHOLHASTA"_qs, u"VIN"_qs}});
        QTest::newRow("grados") << true << QStringList{clientes, fechas, grados, series, tipos} << g;
        QVariantMap p = comunes;
        // Two more parameters, nine in all. The seal line takes the place the grade line has in
        // the other mode, between dates and series, and there is no line for alcohol types.
        p.insert({{u"PARPRECINTADESDE"_qs, 0.7}, {u"PARPRECINTAHASTA"_qs, 1.5}});
        QTest::newRow("precintas") << false << QStringList{clientes, fechas, precintas, series} << p;
    }
    void condiciones()
    {
        QFETCH(bool, grados);
        QFETCH(QStringList, lineas);
        QFETCH(QVariantMap, valores);
        SeleccionAlcohol s;
        s.PorGrados = grados;
        s.Empresa = 1;
        // Every range is switched on, the other mode's included. That way the "grados" row also
        // shows that the seal range is ignored, and the "precintas" row that grades and types are.
        s.ClientesTodos = s.FechasTodas = s.GradosTodos = s.SeriesTodas = s.TiposTodos = s.PrecintasTodas = false;
        s.ClienteDesde = u"0000001"_qs;
        s.ClienteHasta = u"0000003"_qs;
        s.FechasDesde = QDate(2023, 12, 1);
        s.FechasHasta = QDate(2024, 1, 10);
        // Written with a decimal comma here and with a point in the seal bounds below; both
        // spellings must give the same kind of number.
        s.GradoAlcoholDesde = u"4,5"_qs;
        s.GradoAlcoholHasta = u"13"_qs;
        s.SerieFacturaDesde = u"A"_qs;
        s.SerieFacturaHasta = u"B"_qs;
        s.TipoAlcoholDesde = u"CER"_qs;
        s.TipoAlcoholHasta = u"VIN"_qs;
        s.PrecintaDesde = u"0.7"_qs;
        s.PrecintaHasta = u"1.5"_qs;
        TqnIBQuery *q = grados ? DatosComunes->qAlcoholResumenGrado : DatosComunes->qAlcoholResumenPrecintas;
        const ConsultaLineas c = ConsultaImpuestoAlcohol(s, q->sql());
        // The added conditions are whatever follows this line, so the test does not depend on how
        // long the SELECT above it is. The index must be above 0, since -1 would mean the line was
        // not found.
        const int where = int(c.lineas().indexOf(u"WHERE (FV.EMPRESA = :PAREMPRESA)"_qs));
        QVERIFY(where > 0);
        QCOMPARE(c.lineas().mid(where + 1), lineas);
        // The loop below only looks for the expected names; comparing the counts first is what
        // catches a parameter too many, such as one of the other mode.
        QCOMPARE(c.parametros().size(), valores.size());
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            QVERIFY2(c.parametro(it.key()) == it.value(), qPrintable(it.key()));
        // The mode's own filters only.
        s.GradosTodos = s.TiposTodos = s.PrecintasTodas = true;
        // With every filter off, the text has to end at the WHERE line itself: index `where` means
        // `where + 1` lines.
        s.ClientesTodos = s.FechasTodas = s.SeriesTodas = true;
        QCOMPARE(ConsultaImpuestoAlcohol(s, q->sql()).lineas().size(), where + 1);
    }

    // The ORDER BY from the ordered list: one direction for all, the series staying ascending.
    void orderBy_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("desc");
        QTest::addColumn<QString>("linea");
        // "Cod Serie Fact" stands for two columns, and the direction word follows only the second.
        // So Desc gives "SF.CODIGO, FV.NUMERO DESC", with the series ascending by default and the
        // number descending.
        QTest::newRow("grados por defecto, Desc")
            << QStringList{u"Cod Serie Fact"_qs, u"Grado Alcohol"_qs} << true
            << u"ORDER BY SF.CODIGO, FV.NUMERO DESC ,A_R.GRADO DESC "_qs;
        QTest::newRow("precintas por defecto, Asc") << QStringList{u"Cod Serie Fact"_qs, u"Precintas"_qs} << false
                                                    << u"ORDER BY SF.CODIGO, FV.NUMERO ASC ,A_R.CAPACIDAD ASC "_qs;
        QTest::newRow("cliente, fecha, litros, tipo")
            << QStringList{u"Cod Cliente"_qs, u"Fecha Fact"_qs, u"Litros"_qs, u"Tipo Alcohol"_qs} << false
            << u"ORDER BY C.CODIGO ASC ,FV.FECHAALTAFACTURA ASC ,A_R.LITROS ASC ,A_R.TIPO ASC "_qs;
        // No items means no line at all rather than a bare ORDER BY, which would not be valid SQL.
        QTest::newRow("vacía") << QStringList{} << true << QString();
        // "Cliente" is not an item ("Cod Cliente" is), and an unknown item adds nothing, so the
        // result is the same as for an empty order.
        QTest::newRow("fuera del vocabulario") << QStringList{u"Cliente"_qs} << false << QString();
    }
    void orderBy()
    {
        QFETCH(QStringList, items);
        QFETCH(bool, desc);
        QFETCH(QString, linea);
        // First the ORDER BY function alone, then the same order through the whole query, to see
        // that the line is placed last.
        QCOMPARE(OrdenAlcohol(items, desc), linea);
        SeleccionAlcohol s;
        s.Orden = items;
        s.Descendente = desc;
        const QStringList l = ConsultaImpuestoAlcohol(s, DatosComunes->qAlcoholResumenGrado->sql()).lineas();
        // Without an ORDER BY the company line must remain the last one, which also requires a
        // selection left at its defaults to add no condition.
        QCOMPARE(l.last(), linea.isEmpty() ? u"WHERE (FV.EMPRESA = :PAREMPRESA)"_qs : linea);
    }

    // Each filter and each ordering on rows where it changes the result, against the test's SQL.
    void filas_data()
    {
        using Preparar = std::function<void(TFormListadoImpuestoAlcohol &)>;
        // Each row gives the mode, the changes made to the opened form, and the condition and
        // order that select the same rows in the test's SQL.
        QTest::addColumn<int>("modo");
        QTest::addColumn<Preparar>("preparar");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QString>("orden");
        // The order the form starts with is series, number and then the measure, so the rows that
        // leave the lists alone expect this prefix followed by the grade or the capacity.
        const QString serie = u"S.CODIGO, F.NUMERO, "_qs;
        QTest::newRow("grados: todo") << 0 << Preparar([](auto &) {}) << u"1 = 1"_qs << serie + u"A.GRADO"_qs;
        QTest::newRow("grados 13 a 40") << 0 << Preparar([](auto &f) {
            // The click unticks "all", which is what brings the two bounds below into play.
            f.CBGradosTodos->click();
            f.GradosDesde->setText(u"13"_qs);
            f.GradosHasta->setText(u"40"_qs);
        }) << u"A.GRADO BETWEEN 13 AND 40"_qs << serie + u"A.GRADO"_qs;
        QTest::newRow("tipo CER a DES") << 0 << Preparar([](auto &f) {
            f.CBTipoAlcoholTodos->click();
            f.TiposAlcoholDesde->setText(u"CER"_qs);
            f.TiposAlcoholHasta->setText(u"DES"_qs);
        }) << u"A.TIPO BETWEEN 'CER' AND 'DES'"_qs << serie + u"A.GRADO"_qs;
        QTest::newRow("cliente 0000003") << 0 << Preparar([](auto &f) {
            // Only the lower bound is typed, yet the rows expected are those of this one customer,
            // so the upper bound has to follow it. The "serie P" row relies on the same behaviour.
            f.CBClientesTodos->click();
            f.ClientesDesde->setText(u"0000003"_qs);
        }) << u"C.CODIGO = '0000003'"_qs << serie + u"A.GRADO"_qs;
        QTest::newRow("clientes 0000002 a 0000009") << 0 << Preparar([](auto &f) {
            f.CBClientesTodos->click();
            f.ClientesDesde->setText(u"0000002"_qs);
            f.ClientesHasta->setText(u"0000009"_qs);
        }) << u"C.CODIGO BETWEEN '0000002' AND '0000009'"_qs << serie + u"A.GRADO"_qs;
        QTest::newRow("serie P") << 0 << Preparar([](auto &f) {
            f.CBSeriesTodas->click();
            f.SeriesDesde->setText(u"P"_qs);
        }) << u"S.CODIGO = 'P'"_qs << serie + u"A.GRADO"_qs;
        // The last day counts whatever the time: A 700 at 23:59 on 10 January is in.
        QTest::newRow("fechas 19/12/2023 a 10/01/2024") << 0 << Preparar([](auto &f) {
            // The expected SQL states the same days as a half-open range, up to but not including
            // 11 January. It takes in 23:59 on the 10th without using F_STRIPTIME, so it does not
            // lean on the function under test.
            f.CBFechasTodas->click();
            f.FechasDesde->setDate(QDate(2023, 12, 19));
            f.FechasHasta->setDate(QDate(2024, 1, 10));
        }) << u"F.FECHAALTAFACTURA >= CAST('2023-12-19' AS TIMESTAMP) AND F.FECHAALTAFACTURA < CAST('2024-01-11' AS TIMESTAMP)"_qs
           << serie + u"A.GRADO"_qs;
        // Litres alone are enough to fix the order here: the sample's five grade rows carry 118.8,
        // 45, 14, 7 and 3.3, with no ties.
        QTest::newRow("litros Desc") << 0 << Preparar([](auto &f) { ordenar(f, {u"Litros"_qs}, true); })
                                     << u"1 = 1"_qs << u"A.LITROS DESC"_qs;
        QTest::newRow("cliente y grado Desc")
            << 0 << Preparar([](auto &f) { ordenar(f, {u"Cod Cliente"_qs, u"Grado Alcohol"_qs}, true); })
            << u"1 = 1"_qs << u"C.CODIGO DESC, A.GRADO DESC"_qs;
        // The series item sits between two others, showing that its first column stays ascending
        // wherever the item stands in the list.
        QTest::newRow("fecha Desc: la serie sigue ascendente")
            << 0 << Preparar([](auto &f) { ordenar(f, {u"Fecha Fact"_qs, u"Cod Serie Fact"_qs, u"Litros"_qs}, true); })
            << u"1 = 1"_qs << u"F.FECHAALTAFACTURA DESC, S.CODIGO, F.NUMERO DESC, A.LITROS DESC"_qs;
        QTest::newRow("tipo Asc") << 0 << Preparar([](auto &f) { ordenar(f, {u"Tipo Alcohol"_qs, u"Litros"_qs}, false); })
                                  << u"1 = 1"_qs << u"A.TIPO, A.LITROS"_qs;
        QTest::newRow("precintas: todo") << 1 << Preparar([](auto &) {}) << u"1 = 1"_qs << serie + u"A.CAPACIDAD"_qs;
        QTest::newRow("precintas 0,7") << 1 << Preparar([](auto &f) {
            f.CBPrecintasTodas->click();
            // The comma and the point spell the same 0.7, so the range closes on a single
            // capacity.
            f.PrecintasDesde->setText(u"0,7"_qs);
            f.PrecintasHasta->setText(u"0.7"_qs);
        }) << u"A.CAPACIDAD = 0.7"_qs << serie + u"A.CAPACIDAD"_qs;
        QTest::newRow("precintas por capacidad Desc")
            << 1 << Preparar([](auto &f) { ordenar(f, {u"Precintas"_qs, u"Fecha Fact"_qs}, true); }) << u"1 = 1"_qs
            << u"A.CAPACIDAD DESC, F.FECHAALTAFACTURA DESC"_qs;
    }
    void filas()
    {
        QFETCH(int, modo);
        // Spelled out because the alias is local to `filas_data()`. It must name the same type as
        // the column, or QFETCH aborts the run.
        QFETCH(std::function<void(TFormListadoImpuestoAlcohol &)>, preparar);
        QFETCH(QString, condicion);
        QFETCH(QString, orden);
        TFormListadoImpuestoAlcohol &f = abrir(modo);
        // Applied after opening, so that the changes come on top of the values the form sets when
        // it is shown.
        preparar(f);
        f.SpeedButtonSeleccionConsulta->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(u'\n')));
        TqnIBQuery *q = f.ConsultaModo();
        QVERIFY(q->isActive());
        const QStringList esperado = esperadas(modo == 0, condicion, orden);
        // Guards against a row that proves nothing: two empty lists would compare equal.
        QVERIFY(!esperado.isEmpty());
        QCOMPARE(filas(*q, modo == 0), esperado);
        // "Selección" opens no print dialog.
        QCOMPARE(e.impresiones.size(), 0);
    }

    // The ordering lists: ">" and a double click move the chosen item to the end of the order, ">>"
    // every one, "<" back to the available list (kept sorted), "<<" reloads it; up and down swap with
    // the neighbour and do nothing at the ends.
    void listas()
    {
        TFormListadoImpuestoAlcohol &f = abrir(0);
        TListasOrdenacion &o = *f.Ordenacion;
        // Reads the widget again on each call, so it shows the list as it is after the latest
        // click.
        auto disponibles = [&o] {
            QStringList l;
            for (int i = 0; i < o.CamposDisponibles->count(); ++i)
                l << o.CamposDisponibles->item(i)->text();
            return l;
        };
        QCOMPARE(o.Orden(), (QStringList{u"Cod Serie Fact"_qs, u"Grado Alcohol"_qs}));
        QCOMPARE(disponibles(), (QStringList{u"Cod Cliente"_qs, u"Fecha Fact"_qs, u"Litros"_qs, u"Tipo Alcohol"_qs}));
        // Row 2 of the available list checked above is "Litros".
        o.CamposDisponibles->setCurrentRow(2);
        o.OrdenAgregarUno->click();
        QCOMPARE(o.Orden(), (QStringList{u"Cod Serie Fact"_qs, u"Grado Alcohol"_qs, u"Litros"_qs}));
        // Down at the end, up at the top: nothing.
        o.OrdenadoPor->setCurrentRow(2);
        // "Litros" is the last of three, so there is nothing below to swap with.
        o.OrdenAbajo->click();
        QCOMPARE(o.Orden().last(), u"Litros"_qs);
        o.OrdenArriba->click();
        QCOMPARE(o.Orden(), (QStringList{u"Cod Serie Fact"_qs, u"Litros"_qs, u"Grado Alcohol"_qs}));
        // The selection moves with the item, so repeated clicks keep raising the same one.
        QCOMPARE(o.OrdenadoPor->currentRow(), 1);
        o.OrdenadoPor->setCurrentRow(0);
        o.OrdenArriba->click();
        QCOMPARE(o.Orden().first(), u"Cod Serie Fact"_qs);
        // Takes out row 0, still selected after the click that did nothing. "Cod Serie Fact"
        // returns between "Cod Cliente" and "Fecha Fact", not at the end.
        o.OrdenQuitarUno->click();
        QCOMPARE(o.Orden(), (QStringList{u"Litros"_qs, u"Grado Alcohol"_qs}));
        QCOMPARE(disponibles(), (QStringList{u"Cod Cliente"_qs, u"Cod Serie Fact"_qs, u"Fecha Fact"_qs, u"Tipo Alcohol"_qs}));
        o.OrdenAgregarTodos->click();
        // The two left in the order plus the four available make up the six items.
        QCOMPARE(o.Orden().size(), 6);
        QVERIFY(disponibles().isEmpty());
        o.OrdenQuitarTodos->click();
        QVERIFY(o.Orden().isEmpty());
        QCOMPARE(disponibles(), ItemsOrdenAlcohol(true));
        // An empty order runs without ORDER BY.
        f.SpeedButtonSeleccionConsulta->click();
        QVERIFY(f.OrderByListado.isEmpty());
        QVERIFY(!f.ConsultaModo()->sql().join(u' ').contains(u"ORDER BY"_qs));
        // Counted by separate SQL, to show that dropping the ORDER BY loses no rows.
        QCOMPARE(f.ConsultaModo()->recordCount(),
                 e.valor(u"SELECT COUNT(*) FROM ALCOHOL_RESUMENGRADO A JOIN FACTURASVENTA F"
                         " ON F.IDFACTURASVENTA = A.IDFACTURAVENTA WHERE F.EMPRESA = 1"_qs).toInt());
        // Each listing kind starts its two items.
        ElegirOpcion(f.RadioGroupTipoListado, 1);
        // The order was empty just before, so these two items come from the change of listing kind
        // and not from what the list held.
        QCOMPARE(o.Orden(), (QStringList{u"Cod Cliente"_qs, u"Fecha Fact"_qs}));
        ElegirOpcion(f.RadioGroupTipoListado, 2);
        QCOMPARE(o.Orden(), (QStringList{u"Fecha Fact"_qs, u"Litros"_qs}));
        ElegirOpcion(f.RadioGroupTipoListado, 3);
        QCOMPARE(o.Orden(), (QStringList{u"Fecha Fact"_qs, u"Grado Alcohol"_qs}));
    }

    // Mode by listing kind, the type "  OBTENER EL LISTADO" prints, with "qEmpresas" and the mode's
    // query offered and no selection record.
    void tipos_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("codigo");
        for (int t = 0; t < 4; ++t) {
            // Codes go in steps of five per kind: 8800, 8805, 8810 and 8815 by grade, then 8820 to
            // 8835 by seal on the next line.
            QTest::newRow(qPrintable(QStringLiteral("grados %1").arg(t))) << 0 << t << 8800 + 5 * t;
            QTest::newRow(qPrintable(QStringLiteral("precintas %1").arg(t))) << 1 << t << 8820 + 5 * t;
        }
    }
    void tipos()
    {
        QFETCH(int, modo);
        QFETCH(int, tipo);
        QFETCH(int, codigo);
        TFormListadoImpuestoAlcohol &f = abrir(modo);
        // The kind is chosen before confirming, because the print records the code in force at
        // that moment.
        ElegirOpcion(f.RadioGroupTipoListado, tipo);
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(e.impresiones.first().TipoListado, codigo);
        QVERIFY(e.impresiones.first().NombresDatasets.contains(u"qEmpresas"_qs));
        const QString consulta = modo == 0 ? u"qAlcoholResumenGrado"_qs : u"qAlcoholResumenPrecintas"_qs;
        QVERIFY(e.impresiones.first().NombresDatasets.contains(consulta));
        // The cast gives both sides the same pointer type, which QCOMPARE needs. It checks for the
        // very query object the form ran, not just one of the same name.
        QCOMPARE(e.impresiones.first().Principal, static_cast<data::DataSet *>(f.ConsultaModo()));
        QCOMPARE(f.ConsultaModo()->objectName(), consulta);
    }

    // The seals opener: the seal filter in place of the alcohol types, the seals grid, its kinds.
    void precintas()
    {
        TFormListadoImpuestoAlcohol &f = abrir(1);
        QVERIFY(!f.ResumenPorGrados);
        // The opener fixes the mode: the group shows it (index 1) but cannot change it.
        QVERIFY(!f.suiRGTipoListado->isEnabled());
        QCOMPARE(f.suiRGTipoListado->ItemIndex(), 1);
        // `isVisibleTo()` asks whether the widget would show if the form did, so the answer does
        // not depend on the form being on screen.
        QVERIFY(f.PrecintasDesde->isVisibleTo(&f));
        QVERIFY(!f.TiposAlcoholDesde->isVisibleTo(&f));
        QVERIFY(!f.GradosDesde->isVisibleTo(&f));
        QCOMPARE(f.RadioGroupTipoListado->Items(),
                 (QStringList{u"  Por Serie Fact. y Precinta"_qs, u"  Por Cliente y Fecha"_qs, u"  Por Fecha y Litros"_qs,
                              u"  Por Fecha y Precinta"_qs}));
        QCOMPARE(f.Ordenacion->Orden(), (QStringList{u"Cod Serie Fact"_qs, u"Precintas"_qs}));
        f.BotonConfirmar->click();
        // Confirming also brings the seals page to the front. The grid check that follows needs
        // this, since a widget on a tab page that is not current counts as hidden even relative to
        // the form.
        QCOMPARE(f.PageControlOpciones->currentWidget(), f.Precintas->Pagina);
        QVERIFY(f.qnDBGridConsultaResumenPrecintas->isVisibleTo(&f));
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(e.impresiones.first().TipoListado, 8820);
        // The grades' row comes back with the grades' opener.
        QVERIFY(!f.CBTipoAlcoholTodos->isVisibleTo(&f));
    }

    // Each showing offers today as both ends of the invoice days: with "Todas" unticked, a run
    // takes today's invoices (none in the sample) and says nothing.
    void fechasDeHoyAlMostrar()
    {
        TFormListadoImpuestoAlcohol &f = abrir(0);
        QCOMPARE(f.FechasDesde->date(), QDate::currentDate());
        QCOMPARE(f.FechasHasta->date(), QDate::currentDate());
        // Sets the box to a known state, where a click would only flip it.
        TFormInforme::MarcarTodos(f.CBFechasTodas, false);
        f.SpeedButtonSeleccionConsulta->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(u'\n')));
        // An active query with zero records tells an empty result apart from a run that never took
        // place.
        QVERIFY(f.ConsultaModo()->isActive());
        QCOMPARE(f.ConsultaModo()->recordCount(), 0);
    }

    // "Listado" before a run says a selection comes first and prints nothing; after one it prints.
    void listadoAntesDeEjecutar()
    {
        TFormListadoImpuestoAlcohol &f = abrir(0);
        // Goes straight to the results page, where the "Listado" button is, without running
        // anything on the way.
        f.MostrarPagina(f.Grados->Pagina);
        f.SpeedButtonListadoConsulta->click();
        QCOMPARE(e.avisos(), QStringList{u"\r\nDebe aplicar una Selección antes"_qs});
        QCOMPARE(e.impresiones.size(), 0);
        // The refusal comes before the database is touched.
        QCOMPARE(sentencias, 0);
        // "Selección" runs the query but prints nothing; it only makes the next "Listado" click
        // acceptable.
        f.SpeedButtonSeleccionConsulta->click();
        QCOMPARE(e.impresiones.size(), 0);
        f.SpeedButtonListadoConsulta->click();
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(e.impresiones.first().TipoListado, 8800);
    }

    // A grade bound that is not a number (an empty one too) fails the run: "Error en la consulta",
    // the busy panel hidden, nothing printed; then "Listado" says a selection comes first.
    void gradoNoNumerico_data()
    {
        QTest::addColumn<QString>("desde");
        QTest::newRow("letras") << u"x"_qs;
        QTest::newRow("vacío") << QString();
    }
    void gradoNoNumerico()
    {
        QFETCH(QString, desde);
        TFormListadoImpuestoAlcohol &f = abrir(0);
        f.CBGradosTodos->click();
        f.GradosDesde->setText(desde);
        // The upper bound is a proper number, so the failure can only come from the lower one.
        f.GradosHasta->setText(u"13"_qs);
        f.BotonConfirmar->click();
        QCOMPARE(e.modulos.grabador->mensajes.size(), 1);
        QCOMPARE(e.modulos.grabador->mensajes.first().titulo, u"Error en la consulta"_qs);
        QVERIFY(!f.PanelEspera->isVisible());
        QCOMPARE(e.impresiones.size(), 0);
        // A failed run must not count as a selection, so "Listado" answers as if nothing had been
        // run.
        f.SpeedButtonListadoConsulta->click();
        QCOMPARE(e.avisos().last(), u"\r\nDebe aplicar una Selección antes"_qs);
    }

    // A reversed range of measures is refused before any statement; "4,5" to "13" is in order.
    void medidasInvertidas()
    {
        TFormListadoImpuestoAlcohol &f = abrir(0);
        f.CBGradosTodos->click();
        // The comparison has to be numeric: as text "13" sorts before "4,5", which would let this
        // reversed pair through and refuse the correct one further down.
        f.GradosDesde->setText(u"13"_qs);
        f.GradosHasta->setText(u"4,5"_qs);
        f.BotonConfirmar->click();
        QCOMPARE(sentencias, 0);
        QCOMPARE(e.modulos.grabador->mensajes.first().titulo, u"Selección no válida"_qs);
        QVERIFY(e.avisos().first().contains(u"Grados:"_qs));
        // Emptied so that the check after the second run sees only that run's messages.
        e.modulos.grabador->mensajes.clear();
        f.GradosDesde->setText(u"4,5"_qs);
        f.GradosHasta->setText(u"13"_qs);
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(u'\n')));
        // A 1's two grades and P 701's.
        QCOMPARE(f.ConsultaModo()->recordCount(), 3);
    }

    // A click on a column title: the column's item joins the order once the user agrees; an item
    // already there and a column without item say so and add nothing.
    void tituloPulsado()
    {
        TFormListadoImpuestoAlcohol &f = abrir(0);
        f.SpeedButtonSeleccionConsulta->click();
        TqnDBGrid &g = *f.qnDBGridConsultaResumenGrado;
        e.pulsarTitulo(g, u"LITROS"_qs);
        QCOMPARE(e.modulos.grabador->mensajes.last().titulo, u"Confirmar Ordenación"_qs);
        QCOMPARE(e.modulos.grabador->mensajes.last().texto, u"\n\r¿ Desea añadir a la ordenacion el campo: Litros ?"_qs);
        // The recorder agrees to the question by default, so the item joins at the end of the two
        // the order starts with.
        QCOMPARE(f.Ordenacion->Orden().last(), u"Litros"_qs);
        QVERIFY(f.Ordenacion->CamposDisponibles->findItems(u"Litros"_qs, Qt::MatchExactly).isEmpty());
        // The number column belongs to "Cod Serie Fact", which is in the order from the start, so
        // the order stays at three items.
        e.pulsarTitulo(g, u"NUMEROFACTURA"_qs);
        QCOMPARE(e.modulos.grabador->mensajes.last().texto,
                 u"\n\r Este campo ya esta en la ordenación.\n\r Revise la lista de ordenación"_qs);
        QCOMPARE(f.Ordenacion->Orden().size(), 3);
        e.pulsarTitulo(g, u"NOMBRECLIENTE"_qs);
        QCOMPARE(e.modulos.grabador->mensajes.last().texto, u"No se puede ordenar por este Campo."_qs);
        QCOMPARE(f.Ordenacion->Orden().size(), 3);
        // Not agreed: nothing added.
        e.modulos.grabador->respuestaConfirmacion = false;
        e.pulsarTitulo(g, u"FECHAFACTURA"_qs);
        QCOMPARE(f.Ordenacion->Orden().size(), 3);
        // Agreeing to the same column now adds it, which shows that the refusal before was due to
        // the answer and not to the column.
        e.modulos.grabador->respuestaConfirmacion = true;
        e.pulsarTitulo(g, u"FECHAFACTURA"_qs);
        QCOMPARE(f.Ordenacion->Orden().last(), u"Fecha Fact"_qs);
    }

    // "Fecha Fra." is a day in both modes, in the grid and in the printed listing: A 700, stamped
    // 23:59, shows its date as the other invoices do, never its time.
    void fechaFacturaSinHora()
    {
        for (int modo : {0, 1}) {
            TFormListadoImpuestoAlcohol &f = abrir(modo);
            f.BotonConfirmar->click();
            QCOMPARE(e.impresiones.size(), 1);
            TqnIBQuery &q = *f.ConsultaModo();
            TqnDBGrid &g = modo == 0 ? *f.qnDBGridConsultaResumenGrado : *f.qnDBGridConsultaResumenPrecintas;
            // `fila` advances together with the cursor, so it is the grid row of the current
            // record. `filaA700` stays at -1 if the invoice is not listed, and the check after the
            // loop catches that.
            int fila = 0, filaA700 = -1;
            QStringList fechas;
            for (q.first(); !q.eof(); q.next(), ++fila) {
                const QString texto = e.textoRejilla(g, fila, u"FECHAFACTURA"_qs);
                fechas << texto;
                // The format must match the whole text, so a time after the date would make it
                // invalid.
                QVERIFY2(QDate::fromString(texto, u"dd/MM/yyyy"_qs).isValid(), qPrintable(texto));
                if (q.fieldByName(u"NUMEROFACTURA"_qs)->asInteger() == 700)
                    filaA700 = fila;
            }
            QVERIFY(filaA700 >= 0);
            QCOMPARE(fechas.value(filaA700), u"10/01/2024"_qs);
            // The stock listing prints the dates as the grid shows them.
            const ImpresionGrabada &p = e.impresiones.first();
            const QString fichero = e.ficherosListadosStock().value(p.TipoListado);
            QVERIFY2(!fichero.isEmpty(), qPrintable(QString::number(p.TipoListado)));
            report::ReportEngine motor;
            QString error;
            QVERIFY2(motor.loadFromFile(fichero, &error), qPrintable(error));
            // The datasets are offered before the master is set, and the master is then looked up
            // by name among those of the print, as the report knows them by name.
            p.Datasets->OfrecerA(motor);
            motor.setMasterDataSet(p.Datasets->Buscar(p.Principal->objectName()));
            const QString pdf = QDir(e.carpeta->path()).filePath(u"alcohol.pdf"_qs);
            QCOMPARE(motor.exportTo(pdf, &error), report::PageExport::Result::Saved);
            QProcess pt;
            // Needs the `pdftotext` program on the path. The final "-" sends the text to standard
            // output; if the program does not start, the text is empty and the check for the date
            // fails.
            pt.start(u"pdftotext"_qs, {u"-layout"_qs, pdf, u"-"_qs});
            pt.waitForFinished(30000);
            const QString texto = QString::fromUtf8(pt.readAllStandardOutput());
            QVERIFY2(texto.contains(u"10/01/2024"_qs), qPrintable(texto));
            QVERIFY2(!texto.contains(u"23:59"_qs), qPrintable(texto));
            // Starts the second mode with no prints recorded, as the count of 1 above requires,
            // and leaves a prepared environment for `cleanup()` after the last pass. The
            // references taken in this pass must not be used beyond this point.
            e.liberar();
            e.preparar();
        }
    }

    // Grades, litres and seals show as quantities (no currency) in the grid.
    void formatos()
    {
        TFormListadoImpuestoAlcohol &f = abrir(0);
        f.SpeedButtonSeleccionConsulta->click();
        // Row 0 in the starting order is invoice A 1 at 4.5, since its other grade, 13, sorts
        // after it; that row carries the 118.8 litres.
        QCOMPARE(e.textoRejilla(*f.qnDBGridConsultaResumenGrado, 0, u"LITROS"_qs), e.cantidadMostrada(118.8));
        QCOMPARE(e.textoRejilla(*f.qnDBGridConsultaResumenGrado, 0, u"GRADO"_qs), e.cantidadMostrada(4.5));
    }
};

QTEST_MAIN(tst_ImpuestoAlcohol)
#include "tst_impuestoalcohol.moc"
