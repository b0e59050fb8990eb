/*
 * Tests for the customer sales by month form, run through its own buttons against a seeded
 * statistics table. Most tests open the form for 2023 and 2024, press a button, then walk the
 * in-memory table the run filled and compare it with sums read straight from the database by
 * separate SQL. Both sides meet on a text key of customer code, year and month. The environment
 * `e` is shared by the tests and carries the database modules, the recorded messages and the
 * recorded prints. It is started once, seeded before each test row and released after it. Where a
 * test replaces a global hook, the lambda usually refers to that test's locals, so the hook must
 * be cleared before they go.
 */
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/ordering/tlistasordenacion.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/servicios/exportarexcel.h"
#include "platform/dataset/memorydata.h"
#include "platform/sqldata/executehook.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/estadisticas/estadisticasclientesmes/tformestadisticasclientespormes.h"
#include "reports/estadisticas/comun/plegadoranking.h"
#include "reports/estadisticas/comun/regeneracionestadisticas.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/reports/comun/libroexportado.h"
#include "tests/reports/estadisticas/comun/siembraestadisticas.h"
#include "tests/support/impresiongrabada.h"
#include "tests/support/libroexcel.h"
#include "tests/support/pulsaciones.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Gives the suffix of the monthly columns, such as the "Octubre" of VENTANETA_Octubre. The index
// goes straight into the array with no range check, so callers keep `m` within 1 to 12.
QString mes(int m)
{
    return QString::fromUtf8(NombresMeses[m]);
}

// Reads from the row the cursor stands on, so the caller positions the table first; the loops
// below do it with first() and next().
double valor(data::DataSet &t, const QString &campo)
{
    return t.fieldByName(campo)->asFloat();
}

// Each name is used twice over: as a column of ESTADISTICASCLIENTEMES inside SUM() and as a field
// of the yearly table. A name added here must exist in both, and the direct fold test also gives
// its source a field for it.
const char *const kSumasAnio[] = {"VENTABRUTA",  "VENTANETA",  "COSTEVENTA", "DEVOLUCIONES", "DESCUENTOLINEAS",
                                  "BENEFICIOVENTA", "PORTES",   "GASTOS",     "COMISIONES",   "DESCUENTOPP",
                                  "INCREMENTOFINANCIACION", "DESCUENTOCOMERCIAL", "IMPORTEIVA", "IMPORTERECARGO"};

} // namespace

// The customer sales by month: both folds on the sample statistics (per company and for the
// group) against sums read apart, the in-memory sort on "Total Ventas", the ordering lists, the
// level check on consolidating, "Listado" before a run, the regeneration of a year from the menu,
// bad input refused and the export.
class tst_TFormEstadisticasClientesPorMes : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormEstadisticasClientesPorMes> e;

    // The two shown tables belong to the global DatosInformes, and both accessors go through it
    // again on each call, so it has to be set up before they are used.
    TqnRxMemoryData &mensual() { return *DatosInformes->RxEstadisticasClientesMes; }
    TqnRxMemoryData &anual() { return *DatosInformes->RxEstadisticasClientesAnio; }

    // The conditions rely on the aliases E (statistics) and EM (companies) of the query in
    // sumas(). A query with other aliases needs its own text, as the one on delivery notes in
    // regeneracion() has.
    static QString ambito(bool consolidar)
    {
        return consolidar ? QStringLiteral("EM.GRUPOEMPRESAS = 1") : QStringLiteral("E.EMPRESA = 1");
    }

    // Sums of `columna` per customer code, year and month (month 0: the year) read apart.
    QMap<QString, double> sumas(bool consolidar, const QString &columna, bool porMes, int desde = 2023,
                                int hasta = 2024)
    {
        QMap<QString, double> r;
        // A constant 0 in place of the month makes all the months of a year share one key, so
        // GROUP BY 1 adds them up. For customer X in 2024, March goes under "X/2024/3" and the
        // whole year under "X/2024/0".
        const QString mesSql = porMes ? QStringLiteral("E.MES") : QStringLiteral("0");
        // The years are bound as parameters, while the column and the condition have to be spliced
        // into the text because SQL cannot bind them. The inner joins leave out rows whose
        // customer or company does not exist.
        const auto filas = e.modulos.leer(
            QStringLiteral("SELECT C.CODIGO || '/' || E.ANIO || '/' || %3, SUM(E.%2) FROM ESTADISTICASCLIENTEMES E "
                           "JOIN CLIENTES C ON C.IDCLIENTES = E.IDCLIENTE JOIN EMPRESAS EM ON EM.IDEMPRESAS = E.EMPRESA "
                           "WHERE %1 AND E.ANIO BETWEEN :D AND :H GROUP BY 1")
                .arg(ambito(consolidar), columna, mesSql),
            {{QStringLiteral("D"), desde}, {QStringLiteral("H"), hasta}},
            [](fb::Statement &st) { return qMakePair(st.value(0).toString(), st.value(1).toDouble()); });
        // Months without rows get no entry. Callers look keys up with QMap::value(), which then
        // gives 0, so an empty month is expected to show 0 in the table.
        for (const auto &[clave, suma] : filas)
            r.insert(clave, suma);
        return r;
    }

    // Builds for the current row the same key that the SQL in sumas() concatenates, without
    // padding the month. Pass 0 to look up a year's sum. If either format changes, the other must
    // follow, or lookups will miss and give 0.
    static QString clave(data::DataSet &t, int m)
    {
        return QStringLiteral("%1/%2/%3")
            .arg(t.fieldByName(QStringLiteral("CODIGOCLIENTE"))->asString())
            .arg(t.fieldByName(QStringLiteral("ANIO"))->asInteger())
            .arg(m);
    }

    // Fixes the years so that results do not depend on the current date, which is what a new form
    // starts from. Level 0 lets the tests tick the consolidation box without being refused;
    // nivel() replaces it afterwards.
    TFormEstadisticasClientesPorMes &abrir(int desde = 2023, int hasta = 2024)
    {
        TFormEstadisticasClientesPorMes &f = e.abrir();
        f.NivelAcceso = [] { return 0; };
        f.RxSpinEditDesdeAnio->setValue(desde);
        f.RxSpinEditHastaAnio->setValue(hasta);
        return f;
    }

    // Moves one caption from the available list to the chosen one through the form's own handler,
    // which works on the current item. The caption must still be available: after it has been
    // moved, findItems() gives an empty list and first() has nothing to return.
    void elegir(TFormEstadisticasClientesPorMes &f, const QString &campo)
    {
        f.ListasOrden->CamposDisponibles->setCurrentItem(
            f.ListasOrden->CamposDisponibles->findItems(campo, Qt::MatchExactly).first());
        f.ListasOrden->OrdenAgregarUnoClick();
    }

private slots:
    void initTestCase() { e.iniciar(); }
    // Qt Test calls this before each data row as well as before each plain test, so the changes
    // one row makes to the statistics, such as a regeneration, do not reach the next.
    void init() { e.preparar(kSiembraEstadisticas); }
    void cleanup()
    {
        // The menu hook is global and may hold a lambda that refers to locals of the finished
        // test. Clearing it here covers a test that stopped early on a failed check too.
        pasosinforme::EjecutarMenu = nullptr;
        e.liberar();
    }

    // A new form asks for the current year alone, under the window's own title; the ranges
    // stand under their "Desde" and "Hasta" titles.
    void abreEnElAnioEnCurso()
    {
        // Opens through the environment and not through the local abrir(), which would overwrite
        // the very years being checked.
        TFormEstadisticasClientesPorMes &f = e.abrir();
        const int anio = QDate::currentDate().year();
        QCOMPARE(f.RxSpinEditDesdeAnio->value(), anio);
        QCOMPARE(f.RxSpinEditHastaAnio->value(), anio);
        QCOMPARE(f.windowTitle(), QStringLiteral("Listados Plantilla"));
        const QStringList titulos = {QStringLiteral("Desde"), QStringLiteral("Hasta")};
        QCOMPARE(EtiquetasVisiblesEntre(f.TabSheetSeleccion, titulos), titulos);
        // the page has no explanation, and no button to show one
        QVERIFY(!f.qnBoton1->isVisibleTo(&f));
        QVERIFY(!f.MemoExplicacion->isVisibleTo(&f));
    }

    // The years are a row of the check: a from year after the to year runs nothing and says so.
    void aniosInvertidos()
    {
        TFormEstadisticasClientesPorMes &f = abrir(2027, 2025);
        QCOMPARE(f.ErrorSeleccion(), QStringLiteral("Años: el año 'Desde' (2027) es posterior al año 'Hasta' (2025)."));
        // The hook goes in after the form is open, so statements run while opening it are not
        // counted. It comes out before the checks, because a failing QCOMPARE returns at once and
        // would leave it pointing at a dead counter.
        int sentencias = 0;
        data::setExecuteHook([&sentencias](QObject &) { ++sentencias; });
        f.BotonConfirmar->click();
        data::setExecuteHook({});
        QCOMPARE(sentencias, 0);
        QVERIFY(e.impresiones.isEmpty());
        QVERIFY(e.avisos().join(u'\n').contains(QStringLiteral("Años")));
    }

    // The monthly fold: one row per customer and year of the years asked, each month's net sales
    // and VAT the sums of that month (every company of the group added when consolidating),
    // the total net sales the year's; the other two totals stay 0.
    void mensualSobreLaBase_data()
    {
        QTest::addColumn<bool>("consolidar");
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("hasta");
        QTest::newRow("empresa, dos años") << false << 2023 << 2024;
        QTest::newRow("grupo, dos años") << true << 2023 << 2024;
        // The single-year rows leave seeded data outside the range, so a run that ignored either
        // limit would give more rows than expected.
        QTest::newRow("empresa, 2024") << false << 2024 << 2024;
        QTest::newRow("grupo, 2023") << true << 2023 << 2023;
    }
    void mensualSobreLaBase()
    {
        QFETCH(bool, consolidar);
        QFETCH(int, desde);
        QFETCH(int, hasta);
        TFormEstadisticasClientesPorMes &f = abrir(desde, hasta);
        f.CheckBoxConsolidarEmpresas->setChecked(consolidar);
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join('|')));
        QCOMPARE(f.PageControlOpciones->currentWidget(), f.TabSheetDetalle);
        QVERIFY(f.qnDBGridEstadisticasMensuales->isVisibleTo(f.TabSheetDetalle));
        QCOMPARE(f.qnDBGridEstadisticasMensuales->DataSource(), DatosInformes->dsEstadisticasClientesMes);
        // The expected figures are read with the same range and scope as the run, the first three
        // by month and the last by year.
        const QMap<QString, double> neta = sumas(consolidar, QStringLiteral("VENTANETA"), true, desde, hasta);
        const QMap<QString, double> iva = sumas(consolidar, QStringLiteral("IMPORTEIVA"), true, desde, hasta);
        const QMap<QString, double> recargo = sumas(consolidar, QStringLiteral("IMPORTERECARGO"), true, desde, hasta);
        const QMap<QString, double> anio = sumas(consolidar, QStringLiteral("VENTANETA"), false, desde, hasta);
        // Without this, an empty sample would match an empty table and the test would pass having
        // compared nothing.
        QVERIFY(!anio.isEmpty());
        TqnRxMemoryData &t = mensual();
        // An equal count here together with equal key sets after the loop proves that each
        // customer and year has exactly one row. The set alone would hide duplicates, and the
        // count alone would hide a wrong key.
        QCOMPARE(t.recordCount(), int(anio.size()));
        QSet<QString> vistos;
        bool conRecargo = false;
        for (t.first(); !t.eof(); t.next()) {
            vistos.insert(clave(t, 0));
            for (int m = 1; m <= 12; ++m) {
                // The tolerance is half a cent: it absorbs floating point noise from the sums but
                // not a difference of one cent.
                QVERIFY2(qAbs(valor(t, "VENTANETA_" + mes(m)) - neta.value(clave(t, m))) < 0.005,
                         qPrintable(clave(t, m)));
                QVERIFY(qAbs(valor(t, "IMPORTEIVA_" + mes(m)) - iva.value(clave(t, m))) < 0.005);
                QVERIFY(qAbs(valor(t, "IMPORTERECARGO_" + mes(m)) - recargo.value(clave(t, m))) < 0.005);
                // Notes whether any surcharge other than 0 was met, since comparing zeros with
                // zeros would prove nothing about that column.
                conRecargo = conRecargo || recargo.value(clave(t, m)) != 0;
            }
            QVERIFY(qAbs(valor(t, "TOTALVENTANETA") - anio.value(clave(t, 0))) < 0.005);
            QCOMPARE(valor(t, "TOTALIVAMASRECARGO"), 0.0);
            QCOMPARE(valor(t, "TOTALVENTAS"), 0.0);
        }
        QCOMPARE(vistos, QSet<QString>(anio.keyBegin(), anio.keyEnd()));
        // The group runs must have met a real surcharge. The company alone is let off, so its
        // sample may have none.
        QVERIFY(conRecargo || !consolidar);
    }

    // The yearly fold: one row per customer and year with the year's sums of the twelve measures,
    // VAT and surcharge; the yearly share stays 0.
    void anualSobreLaBase_data()
    {
        QTest::addColumn<bool>("consolidar");
        QTest::newRow("empresa") << false;
        QTest::newRow("grupo") << true;
    }
    void anualSobreLaBase()
    {
        QFETCH(bool, consolidar);
        TFormEstadisticasClientesPorMes &f = abrir();
        f.CheckBoxConsolidarEmpresas->setChecked(consolidar);
        // Index 1 is the yearly listing and 0 the monthly one. The run then fills the yearly table
        // and shows its grid in place of the other.
        f.RadioGroupTipoListado->setItemIndex(1);
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join('|')));
        QVERIFY(f.qnDBGridEstadisticasAnuales->isVisibleTo(f.TabSheetDetalle));
        QVERIFY(!f.qnDBGridEstadisticasMensuales->isVisibleTo(f.TabSheetDetalle));
        TqnRxMemoryData &t = anual();
        const QMap<QString, double> neta = sumas(consolidar, QStringLiteral("VENTANETA"), false);
        QCOMPARE(t.recordCount(), int(neta.size()));
        for (const char *m : kSumasAnio) {
            // Runs one query for each measure and walks the whole table again for it, so a failure
            // names both the customer's key and the measure.
            const QMap<QString, double> esperado = sumas(consolidar, QLatin1String(m), false);
            bool distinto = false;
            for (t.first(); !t.eof(); t.next()) {
                QVERIFY2(qAbs(valor(t, QLatin1String(m)) - esperado.value(clave(t, 0))) < 0.005,
                         qPrintable(clave(t, 0) + " " + m));
                distinto = distinto || esperado.value(clave(t, 0)) != 0;
            }
            // Several measures are 0 throughout the sample; these are not.
            if (QByteArrayList{"VENTABRUTA", "VENTANETA", "COSTEVENTA", "IMPORTEIVA"}.contains(QByteArray(m)))
                QVERIFY2(distinto, m);
        }
        for (t.first(); !t.eof(); t.next()) {
            QCOMPARE(valor(t, "RANKING_ANUAL"), 0.0);
            QVERIFY(!t.fieldByName(QStringLiteral("NOMBRECLIENTE"))->asString().isEmpty());
        }
    }

    // The folds on rows of their own: the customer's fields of the first row of a year, a month
    // outside 1 to 12 skipped and counted, the rows straight in the shown table (the working one
    // untouched), the monthly values replaced, the sorts on the net sales.
    void plegadoDirecto()
    {
        // A memory table takes the place of the query, which allows rows the database sample need
        // not hold, such as a month 13. It needs the customer fields, the year, the month and the
        // measures.
        data::MemoryData q;
        for (const char *c : {"CODIGOCLIENTE", "NOMBRECLIENTE", "CODIGOGRUPO", "NOMBREGRUPO", "CODIGOTIPO",
                              "NOMBRETIPO", "CODIGOZONA", "NOMBREZONA", "CODIGOAGENTE", "NOMBREAGENTE"})
            q.addField(QLatin1String(c), data::FieldType::String, 50);
        q.addField(QStringLiteral("ANIO"), data::FieldType::Integer);
        q.addField(QStringLiteral("MES"), data::FieldType::Integer);
        for (const char *m : kSumasAnio)
            q.addField(QLatin1String(m), data::FieldType::Float);
        for (const char *m : {"PORCENTAJEBENEFICIOVENTA", "BENEFICIOPORTES", "RANKING", "RANKING_ANUAL"})
            q.addField(QLatin1String(m), data::FieldType::Float);
        q.open();
        struct F
        {
            const char *cliente, *nombre;
            int anio, mes;
            double neta;
        };
        // The rows come by code, year and month, as the form's default ordering gives them. Net
        // sales for C1 are 10 + 5 = 15 by month, with the 99 of month 13 left out, but 10 + 5 + 99
        // = 114 by year. C3 has two rows for February, 20 and 25, which tell replacing (25) from
        // adding (45).
        for (const F &r : {F{"C1", "Primero", 2023, 3, 10}, F{"C1", "Otro nombre", 2023, 4, 5}, F{"C1", "x", 2023, 13, 99},
                           F{"C2", "Segundo", 2023, 1, 40}, F{"C3", "Tercero", 2024, 2, 20}, F{"C3", "Tercero", 2024, 2, 25}}) {
            q.append();
            q.fieldByName(QStringLiteral("CODIGOCLIENTE"))->setAsString(QLatin1String(r.cliente));
            q.fieldByName(QStringLiteral("NOMBRECLIENTE"))->setAsString(QLatin1String(r.nombre));
            q.fieldByName(QStringLiteral("ANIO"))->setAsInteger(r.anio);
            q.fieldByName(QStringLiteral("MES"))->setAsInteger(r.mes);
            q.fieldByName(QStringLiteral("VENTANETA"))->setAsFloat(r.neta);
            q.fieldByName(QStringLiteral("IMPORTEIVA"))->setAsFloat(r.neta / 10);
            // A value other than 0 in the source makes the later check on RANKING_ANUAL
            // meaningful: the 0 found there cannot have been copied from these rows.
            q.fieldByName(QStringLiteral("RANKING_ANUAL"))->setAsFloat(7);
            q.post();
        }
        OpcionesPlegado o;
        // The same options serve both folds; only the direction changes between them.
        o.directo = true;
        o.soloTotalNeto = true;
        o.rankingAnual = false;
        o.ordenarPorTotal = true;
        o.descendente = true;
        // One blank row is put in the working table as a marker. A fold that emptied the table or
        // added to it would change the count of 1 checked below.
        TqnRxMemoryData &aux = *DatosInformes->RxEstadisticasClientesMesAux;
        aux.close();
        aux.open();
        aux.append();
        aux.post();
        // The result is the number of rows skipped for their month, here the single row of month
        // 13.
        QCOMPARE(CargarEstadisticaClienteAnioMes(q, aux, mensual(), o), 1);
        QCOMPARE(aux.recordCount(), 1);
        TqnRxMemoryData &t = mensual();
        QStringList orden;
        for (t.first(); !t.eof(); t.next())
            orden << t.fieldByName(QStringLiteral("CODIGOCLIENTE"))->asString() + "="
                         + QString::number(valor(t, "TOTALVENTANETA"));
        // The later row of a month replaces the earlier one (C3: 25, not 45).
        QCOMPARE(orden, (QStringList{"C2=40", "C3=25", "C1=15"}));
        // In descending order the last row is C1, whose source rows for months 3 and 4 carry VAT
        // of 1 and 0.5. The two zeros are therefore not due to a lack of data.
        t.last();
        QCOMPARE(valor(t, "TOTALIVAMASRECARGO"), 0.0);
        QCOMPARE(valor(t, "TOTALVENTAS"), 0.0);

        o.descendente = false;
        // This working table is left empty instead of marked, so a count of 0 after the fold shows
        // that nothing was written to it.
        TqnRxMemoryData &auxAnio = *DatosInformes->RxEstadisticasClientesAnioAux;
        auxAnio.close();
        auxAnio.open();
        CargarEstadisticaClienteAnio(q, auxAnio, anual(), o);
        QCOMPARE(auxAnio.recordCount(), 0);
        TqnRxMemoryData &a = anual();
        orden.clear();
        for (a.first(); !a.eof(); a.next()) {
            orden << a.fieldByName(QStringLiteral("CODIGOCLIENTE"))->asString() + "="
                         + QString::number(valor(a, "VENTANETA")) + "/"
                         + a.fieldByName(QStringLiteral("NOMBRECLIENTE"))->asString();
            QCOMPARE(valor(a, "RANKING_ANUAL"), 0.0);
        }
        // Yearly rows add every row (month 13 too) and keep the names of the year's first row.
        QCOMPARE(orden, (QStringList{"C2=40/Segundo", "C3=45/Tercero", "C1=114/Primero"}));
        // Ascending order puts C1 last, with 114. Its VAT is a tenth of each row's net sales, 1 +
        // 0.5 + 9.9 = 11.4, and the small tolerance allows for the binary rounding of those
        // fractions.
        a.last();
        QVERIFY(qAbs(valor(a, "IMPORTEIVA") - 11.4) < 1e-9);
    }

    // "Total Ventas" anywhere in the list sorts the shown table on the net sales, in the
    // direction chosen; without it the rows keep the query's order.
    void totalVentas_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("desc");
        QTest::newRow("mensual asc") << 0 << false;
        QTest::newRow("mensual desc") << 0 << true;
        QTest::newRow("anual asc") << 1 << false;
        QTest::newRow("anual desc") << 1 << true;
    }
    void totalVentas()
    {
        QFETCH(int, tipo);
        QFETCH(bool, desc);
        TFormEstadisticasClientesPorMes &f = abrir();
        f.RadioGroupTipoListado->setItemIndex(tipo);
        const QString campo = tipo == 1 ? QStringLiteral("VENTANETA") : QStringLiteral("TOTALVENTANETA");
        TqnRxMemoryData &t = tipo == 1 ? anual() : mensual();
        // Reads the sales column of the shown table from the first row each time it is called, so
        // the same lambda serves before and after the sort.
        auto leidos = [&] {
            QList<double> l;
            for (t.first(); !t.eof(); t.next())
                l << valor(t, campo);
            return l;
        };
        // By customer code: not sorted on the sales.
        f.BotonConfirmar->click();
        QList<double> porCodigo = leidos();
        // Sorting a copy of the first run's values gives the expected list. Comparing values alone
        // makes the order among rows with equal sales irrelevant.
        QList<double> ordenados = porCodigo;
        std::sort(ordenados.begin(), ordenados.end());
        if (desc)
            std::reverse(ordenados.begin(), ordenados.end());
        // If the rows by code already stood in the wanted order, the second run would pass even
        // without any sort.
        QVERIFY(porCodigo != ordenados);

        // "Zonas" goes first so that "Total Ventas" is not at the head of the list. The sort on
        // the sales must win all the same, and the zone must not appear in the SQL ordering.
        elegir(f, QStringLiteral("Zonas"));
        elegir(f, QStringLiteral("Total Ventas"));
        f.ListasOrden->AscDes->setItemIndex(desc ? 1 : 0);
        f.SpeedButtonSeleccionConsulta->click();
        // The SQL keeps its default ordering by code, year and month even with the direction set
        // to descending, because the sales totals are sorted in memory after the fold.
        QCOMPARE(f.OrderByEstadistica,
                 QStringLiteral(" Order by Clientes.Codigo, EstadisticasClienteMes.Anio, EstadisticasClienteMes.Mes"));
        QCOMPARE(leidos(), ordenados);
    }

    // An ordering other than "Total Ventas" orders the rows as the query does; "<<" after moves
    // gives back the seven items and empties "Ordenado Por".
    void ordenacion()
    {
        TFormEstadisticasClientesPorMes &f = abrir();
        QCOMPARE(f.ListasOrden->Orden(), QStringList());
        QVERIFY(f.ListasOrden->Ascendente());
        elegir(f, QStringLiteral("Nombre Cliente"));
        f.ListasOrden->AscDes->setItemIndex(1);
        f.BotonConfirmar->click();
        // The direction applies to the name and to the code that breaks ties between equal names.
        // Year and month carry no DESC, so a customer's years still come in ascending order.
        QCOMPARE(f.OrderByEstadistica, QStringLiteral("ORDER BY Clientes.Nombre DESC,Clientes.Codigo DESC,"
                                                      "EstadisticasClienteMes.Anio, EstadisticasClienteMes.Mes"));
        TqnRxMemoryData &t = mensual();
        QStringList nombres;
        for (t.first(); !t.eof(); t.next())
            nombres << t.fieldByName(QStringLiteral("NOMBRECLIENTE"))->asString();
        QVERIFY(nombres.size() > 2);
        QStringList esperados = nombres;
        // QString compares by character code and not by the rules of a language, so this check
        // needs sample names that the database orders the same way.
        std::sort(esperados.begin(), esperados.end(), std::greater<QString>());
        QCOMPARE(nombres, esperados);

        elegir(f, QStringLiteral("Zonas"));
        elegir(f, QStringLiteral("Agentes"));
        // Three of the seven captions have been moved by now, the name above and these two, which
        // leaves 7 - 3 = 4.
        QCOMPARE(f.ListasOrden->CamposDisponibles->count(), 4);
        f.ListasOrden->OrdenQuitarTodosClick();
        QCOMPARE(f.ListasOrden->Orden(), QStringList());
        QStringList disponibles;
        for (int i = 0; i < f.ListasOrden->CamposDisponibles->count(); ++i)
            disponibles << f.ListasOrden->CamposDisponibles->item(i)->text();
        // The captions come back in alphabetical order, not in the order in which they were moved.
        QCOMPARE(disponibles, (QStringList{"Agentes", "Código Cliente", "Grupos Clientes", "Nombre Cliente",
                                           "Tipos Clientes", "Total Ventas", "Zonas"}));
    }

    // Ticking " Consolidar Empresas" needs level 0 to 2 (shown as 1 to 3).
    void nivel_data()
    {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<bool>("marcada");
        QTest::newRow("nivel 0") << 0 << true;
        QTest::newRow("nivel 2") << 2 << true;
        QTest::newRow("nivel 3") << 3 << false;
        QTest::newRow("nivel 5") << 5 << false;
    }
    void nivel()
    {
        QFETCH(int, nivel);
        QFETCH(bool, marcada);
        TFormEstadisticasClientesPorMes &f = abrir();
        // Replaces the level 0 that abrir() has just set, so it must come after the form is opened
        // and before the box is clicked.
        f.NivelAcceso = [nivel] { return nivel; };
        // click() goes the way a user does and emits clicked(), which setChecked() would not.
        f.CheckBoxConsolidarEmpresas->click();
        QCOMPARE(f.CheckBoxConsolidarEmpresas->isChecked(), marcada);
        if (marcada) {
            QVERIFY(e.avisos().isEmpty());
            // Unticking asks nothing.
            f.CheckBoxConsolidarEmpresas->click();
            QVERIFY(e.avisos().isEmpty());
            return;
        }
        // The message shows the level plus one, so level 3 reads as 4. Comparing the whole list
        // also proves that the refusal gives one message and no more.
        QCOMPARE(e.avisos(), QStringList{QStringLiteral("Su nivel de acceso es: %1\r\nPara acceder a esta opción debe "
                                                        "entrar\r\ncon un usuario de nivel 1, 2 o 3\r\n\r\nConsulte con "
                                                        "su Administrador de Tessara SQL")
                                             .arg(nivel + 1)});
    }

    // "Listado" before any run: the run first, then the dialog with the type's listing and its
    // table; the selection record is left as it was.
    void listado_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("listado");
        QTest::addColumn<QString>("tabla");
        QTest::newRow("mensual") << 0 << 1700 << "RxEstadisticasClientesMes";
        QTest::newRow("anual") << 1 << 1710 << "RxEstadisticasClientesAnio";
    }
    void listado()
    {
        QFETCH(int, tipo);
        QFETCH(int, listado);
        QFETCH(QString, tabla);
        // A record with the marker value 4242 is left in the selection table. The print must
        // receive its listing number apart from it, so the marker is still there when the recorded
        // selection is checked.
        data::DataSet &registro = *DatosInformes->RxDatosSeleccion;
        registro.close();
        registro.open();
        registro.append();
        registro.fieldByName(QStringLiteral("TipoListado"))->setAsInteger(4242);
        registro.post();
        // Closes both tables so that neither offers rows from before; whatever gets printed has to
        // come from the run that "Listado" starts.
        for (TqnRxMemoryData *t : {&mensual(), &anual()})
            t->close();
        TFormEstadisticasClientesPorMes &f = abrir();
        f.RadioGroupTipoListado->setItemIndex(tipo);
        QVERIFY(!DatosInformes->QEstadisticasClientesMes->isActive());
        f.SpeedButtonListadoConsulta->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join('|')));
        QCOMPARE(e.impresiones.size(), 1);
        // Refers into the list of recorded prints, which the second "Listado" adds to. Use it
        // before that click only, since growing the list may move its items.
        const ImpresionGrabada &g = e.impresiones.first();
        QCOMPARE(g.TipoListado, listado);
        QCOMPARE(g.Principal->objectName(), tabla);
        QVERIFY(g.NombresDatasets.contains(tabla));
        QVERIFY(g.Principal->recordCount() > 2);
        QCOMPARE(g.Seleccion.value(QStringLiteral("TipoListado")).toInt(), 4242);
        // A second "Listado" prints the same rows without running again.
        const int filas = g.Principal->recordCount();
        f.SpeedButtonListadoConsulta->click();
        QCOMPARE(e.impresiones.size(), 2);
        QCOMPARE(e.impresiones.last().Principal->recordCount(), filas);
    }

    // "Listado" of the other listing type than the one that ran (the type chosen after the run)
    // prints nothing and asks for a run first, as the form opened in a session finds its tables;
    // once that type ran, it prints its rows.
    void listadoDeOtroTipoTrasEjecutar_data()
    {
        QTest::addColumn<int>("ejecutado");
        QTest::addColumn<int>("elegido");
        QTest::addColumn<int>("listado");
        QTest::newRow("mensual, luego por cliente/año") << 0 << 1 << 1710;
        QTest::newRow("por cliente/año, luego mensual") << 1 << 0 << 1700;
    }
    void listadoDeOtroTipoTrasEjecutar()
    {
        QFETCH(int, ejecutado);
        QFETCH(int, elegido);
        QFETCH(int, listado);
        TFormEstadisticasClientesPorMes &f = abrir();
        f.RadioGroupTipoListado->setItemIndex(ejecutado);
        f.BotonConfirmar->click();
        QVERIFY(e.avisos().isEmpty());
        // Changes the type without running, so the table of the newly chosen type has not been
        // filled by this form yet.
        f.RadioGroupTipoListado->setItemIndex(elegido);
        f.SpeedButtonListadoConsulta->click();
        QCOMPARE(e.avisos(), QStringList{QStringLiteral("\r\nDebe aplicar Seleccion antes")});
        QCOMPARE(e.impresiones.size(), 0);
        // Drops the refusal just checked, so that the next check on the messages sees those of the
        // second attempt alone.
        e.modulos.grabador->mensajes.clear();
        f.BotonConfirmar->click();
        f.SpeedButtonListadoConsulta->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join('|')));
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(e.impresiones.first().TipoListado, listado);
        QVERIFY(e.impresiones.first().Principal->recordCount() > 2);
    }

    // A year chosen from the menu: the box unticks, the procedure runs for that year (each
    // company of the group when consolidating) and the next run shows the regenerated figures.
    void regeneracion_data()
    {
        QTest::addColumn<bool>("consolidar");
        QTest::newRow("empresa") << false;
        QTest::newRow("grupo") << true;
    }
    void regeneracion()
    {
        QFETCH(bool, consolidar);
        // The range is just the year about to be regenerated, so each row compared after the
        // second run belongs to it.
        TFormEstadisticasClientesPorMes &f = abrir(2023, 2023);
        f.CheckBoxConsolidarEmpresas->setChecked(consolidar);
        f.BotonConfirmar->click();
        // The seeded October rows are there before.
        TqnRxMemoryData &t = mensual();
        double octubre = 0;
        for (t.first(); !t.eof(); t.next())
            octubre += valor(t, "VENTANETA_Octubre");
        QVERIFY(octubre > 0);

        QStringList anios;
        // Stands in for showing the menu, which would wait for a user. It first collects the
        // captions, leaving out separators, and then triggers the action whose data is 2023.
        pasosinforme::EjecutarMenu = [&anios](QMenu &menu) {
            for (QAction *a : menu.actions())
                if (!a->isSeparator())
                    anios << a->text();
            for (QAction *a : menu.actions())
                if (a->data().toInt() == 2023)
                    a->trigger();
        };
        QStringList pasos;
        // Receives one text for each step of the regeneration. It is cleared right after the click
        // and before the checks, because the lambda refers to the local list.
        PasoRegeneracion = [&pasos](const QString &p) { pasos << p; };
        f.CheckBoxRegenerarEstadisticas->click();
        PasoRegeneracion = nullptr;
        const int y = QDate::currentDate().year();
        // The menu runs from five years back to four ahead: in 2025, from 2020 to 2029. The year
        // 2023 has to be among them, as the hook triggers nothing when no action carries it.
        QCOMPARE(anios.first(), QString::number(y - 5));
        QCOMPARE(anios.last(), QString::number(y + 4));
        QVERIFY(!f.CheckBoxRegenerarEstadisticas->isChecked());
        QCOMPARE(e.modulos.grabador->mensajes.first().clase, QStringLiteral("confirmacion"));
        QCOMPARE(e.modulos.grabador->mensajes.first().texto,
                 QStringLiteral("\r\n\r\n¿Desea ejecutar la regeneración del año 2023 ?"));
        QStringList esperados;
        const auto empresas = e.modulos.leer(QStringLiteral("SELECT IDEMPRESAS FROM EMPRESAS WHERE GRUPOEMPRESAS = 1"),
                                             {}, [](fb::Statement &st) { return st.value(0).toInt(); });
        // Each company is committed before the next one starts, so the steps come in pairs:
        // "ejecutar 1", "commit 1", then the next company's. Without consolidating, only company 1
        // is expected.
        for (int empresa : consolidar ? empresas : QList<int>{1})
            esperados << QStringLiteral("ejecutar %1").arg(empresa) << QStringLiteral("commit %1").arg(empresa);
        QCOMPARE(pasos, esperados);
        // The regeneration leaves the query closed, so the figures below come from a new read and
        // not from rows fetched before it.
        QVERIFY(!DatosInformes->QEstadisticasClientesMes->isActive());

        // The next run: each customer's month is its invoiced net sales of that month.
        f.BotonConfirmar->click();
        const QString ambitoAlbaran = consolidar ? QStringLiteral("EM.GRUPOEMPRESAS = 1") : QStringLiteral("A.EMPRESA = 1");
        // Works out the expected sales from the documents themselves and not from the statistics
        // table. Delivery note lines count in the month of their invoice's date, and notes without
        // an invoice drop out through the inner join. The key has the same form as clave(), for
        // example "X/2023/3".
        const auto leidas = e.modulos.leer(
            QStringLiteral("SELECT C.CODIGO || '/2023/' || EXTRACT(MONTH FROM F.FECHAALTAFACTURA), SUM(L.IMPORTELINEA) "
                           "FROM ALBARANESVENTA A JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = A.FACTURAVENTA "
                           "JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = A.IDALBARANESVENTA "
                           "JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE JOIN EMPRESAS EM ON EM.IDEMPRESAS = A.EMPRESA "
                           "WHERE %1 AND EXTRACT(YEAR FROM F.FECHAALTAFACTURA) = 2023 GROUP BY 1")
                .arg(ambitoAlbaran),
            {}, [](fb::Statement &st) { return qMakePair(st.value(0).toString(), st.value(1).toDouble()); });
        QMap<QString, double> esperado;
        for (const auto &[k, v] : leidas)
            esperado.insert(k, v);
        QVERIFY(!esperado.isEmpty());
        // Counts the rows compared, so that an empty table cannot pass by never entering the loop.
        int filas = 0;
        for (t.first(); !t.eof(); t.next(), ++filas)
            for (int m = 1; m <= 12; ++m)
                QVERIFY2(qAbs(valor(t, "VENTANETA_" + mes(m)) - esperado.value(clave(t, m))) < 0.005,
                         qPrintable(clave(t, m)));
        QVERIFY(filas > 0);
    }

    // Declining the confirmation leaves the statistics as they were and the box unticked.
    void regeneracionDeclinada()
    {
        // Makes the message recorder answer no when the form asks for confirmation; the other
        // tests leave its answer as it is.
        e.modulos.grabador->respuestaConfirmacion = false;
        TFormEstadisticasClientesPorMes &f = abrir();
        // The year is still chosen from the menu, so the flow gets as far as the question and the
        // refusal is what stops it.
        pasosinforme::EjecutarMenu = [](QMenu &menu) {
            for (QAction *a : menu.actions())
                if (a->data().toInt() == 2023)
                    a->trigger();
        };
        QStringList pasos;
        PasoRegeneracion = [&pasos](const QString &p) { pasos << p; };
        f.CheckBoxRegenerarEstadisticas->click();
        PasoRegeneracion = nullptr;
        // The hook reports both executions and commits, so an empty list means that neither took
        // place.
        QVERIFY(pasos.isEmpty());
        QVERIFY(!f.CheckBoxRegenerarEstadisticas->isChecked());
    }

    // A reversed range, an over-long code: refused with "Selección no válida" on every button that
    // runs a statement, nothing read, nothing printed.
    void seleccionNoValida_data()
    {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::newRow("al revés") << "0000009" << "0000001";
        // Both ends are equal, so the range is not reversed and the length is the only ground for
        // refusing it: nine characters, where the valid codes used in these tests have seven.
        QTest::newRow("demasiado largo") << "000000001" << "000000001";
    }
    void seleccionNoValida()
    {
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        TFormEstadisticasClientesPorMes &f = abrir();
        TFormInforme::MarcarTodos(f.findChild<QCheckBox *>(QStringLiteral("CheckBoxClientesTodos")), false);
        auto *d = f.findChild<QLineEdit *>(QStringLiteral("qnDBEditLookupClienteDesde"));
        auto *h = f.findChild<QLineEdit *>(QStringLiteral("qnDBEditLookupClienteHasta"));
        // findChild() gives null when no child has that name, so both editors are checked before
        // use.
        QVERIFY(d && h);
        d->setText(desde);
        h->setText(hasta);
        // Needed for the last of the four actions: should the menu come up, the hook picks a year
        // instead of leaving the test waiting on it.
        pasosinforme::EjecutarMenu = [](QMenu &menu) {
            for (QAction *a : menu.actions())
                if (a->data().toInt() == 2023)
                    a->trigger();
        };
        QStringList pasos;
        PasoRegeneracion = [&pasos](const QString &p) { pasos << p; };
        const std::function<void()> acciones[] = {
            [&f] { f.BotonConfirmar->click(); }, [&f] { f.SpeedButtonSeleccionConsulta->click(); },
            [&f] { f.SpeedButtonListadoConsulta->click(); }, [&f] { f.CheckBoxRegenerarEstadisticas->click(); }};
        int i = 0;
        for (const auto &accion : acciones) {
            // Cleared before each action, so the first message examined belongs to that action and
            // not to an earlier refusal.
            e.modulos.grabador->mensajes.clear();
            accion();
            QVERIFY2(!e.modulos.grabador->mensajes.isEmpty(), qPrintable(QString::number(i)));
            QCOMPARE(e.modulos.grabador->mensajes.first().titulo, QStringLiteral("Selección no válida"));
            QVERIFY(e.modulos.grabador->mensajes.first().texto.contains(QStringLiteral("Clientes")));
            ++i;
        }
        PasoRegeneracion = nullptr;
        QVERIFY(pasos.isEmpty());
        QVERIFY(!DatosInformes->QEstadisticasClientesMes->isActive());
        QCOMPARE(e.impresiones.size(), 0);
    }

    // Each range narrows the run to the rows of its codes.
    void rangos_data()
    {
        QTest::addColumn<QString>("raiz");
        QTest::addColumn<QString>("casilla");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("columna");
        // The first column completes the editors' names: "Cliente" gives
        // qnDBEditLookupClienteDesde and qnDBEditLookupClienteHasta. The box names are listed in
        // full because they do not follow that root. The last column must use an alias of the
        // query in rangos().
        QTest::newRow("clientes") << "Cliente" << "CheckBoxClientesTodos" << "0000002" << "0000004" << "C.CODIGO";
        QTest::newRow("grupos") << "GrupoCli" << "CheckBoxGrupoCliTodos" << "01" << "01" << "G.CODIGO";
        QTest::newRow("tipos") << "Tipos" << "CheckBoxTiposTodas" << "02" << "03" << "T.CODIGO";
        QTest::newRow("zonas") << "Zona" << "CheckBoxZonasTodos" << "01" << "01" << "Z.CODIGO";
        QTest::newRow("agentes") << "Agente" << "CheckBoxAgentesTodos" << "01" << "02" << "A.CODIGO";
    }
    void rangos()
    {
        QFETCH(QString, raiz);
        QFETCH(QString, casilla);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, columna);
        TFormEstadisticasClientesPorMes &f = abrir();
        TFormInforme::MarcarTodos(f.findChild<QCheckBox *>(casilla), false);
        f.findChild<QLineEdit *>("qnDBEditLookup" + raiz + "Desde")->setText(desde);
        f.findChild<QLineEdit *>("qnDBEditLookup" + raiz + "Hasta")->setText(hasta);
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join('|')));
        // The left joins keep customers who lack a group, type, zone or agent while another range
        // is being tested. When the missing one is the range under test, its code is null, BETWEEN
        // does not hold and the customer is left out.
        const auto claves = e.modulos.leer(
            QStringLiteral("SELECT DISTINCT C.CODIGO || '/' || E.ANIO FROM ESTADISTICASCLIENTEMES E "
                           "JOIN CLIENTES C ON C.IDCLIENTES = E.IDCLIENTE "
                           "LEFT JOIN GRUPOSCLIENTES G ON G.IDGRUPOSCLIENTES = C.GRUPOCLIENTES "
                           "LEFT JOIN TIPOSCLIENTES T ON T.IDTIPOSCLIENTES = C.TIPOCLIENTE "
                           "LEFT JOIN ZONAS Z ON Z.IDZONAS = C.ZONA "
                           "LEFT JOIN AGENTESVENTA A ON A.IDAGENTESVENTA = C.AGENTEVENTA "
                           "WHERE E.EMPRESA = 1 AND E.ANIO BETWEEN 2023 AND 2024 AND %1 BETWEEN :D AND :H")
                .arg(columna),
            {{QStringLiteral("D"), desde}, {QStringLiteral("H"), hasta}},
            [](fb::Statement &st) { return st.value(0).toString(); });
        const auto todas = sumas(false, QStringLiteral("VENTANETA"), false);
        QVERIFY(!claves.isEmpty());
        // The range must leave some rows out; otherwise a run that ignored it would pass as well.
        QVERIFY(claves.size() < todas.size());
        QSet<QString> leidas;
        TqnRxMemoryData &t = mensual();
        for (t.first(); !t.eof(); t.next())
            leidas.insert(t.fieldByName(QStringLiteral("CODIGOCLIENTE"))->asString() + "/"
                          + t.fieldByName(QStringLiteral("ANIO"))->asString());
        QCOMPARE(leidas, QSet<QString>(claves.begin(), claves.end()));
    }

    // Both grids show every amount in the company currency's format, one type after the other in
    // one showing.
    void formatos()
    {
        TFormEstadisticasClientesPorMes &f = abrir();
        // The check macros return from the function they stand in, so this lambda has to return
        // void. A failure inside ends the lambda alone: the test is marked as failed but goes on
        // to the next call.
        auto comprobar = [&](TqnDBGrid &g, data::DataSet &t, const QStringList &campos) {
            QVERIFY(g.isVisibleTo(f.TabSheetDetalle));
            int fila = 0;
            // Compares at most the first five rows, counting grid rows in step with the table's
            // cursor. The count also shows afterwards that at least one row was compared.
            for (t.first(); !t.eof() && fila < 5; t.next(), ++fila)
                for (const QString &c : campos)
                    QCOMPARE(e.textoRejilla(g, fila, c), e.importeEn(valor(t, c), MonedaEmpresaSesion));
            QVERIFY(fila > 0);
        };
        f.BotonConfirmar->click();
        comprobar(*f.qnDBGridEstadisticasMensuales, mensual(),
                  {"TOTALVENTANETA", "VENTANETA_Diciembre", "IMPORTEIVA_Diciembre", "VENTANETA_Enero"});
        f.RadioGroupTipoListado->setItemIndex(1);
        f.BotonConfirmar->click();
        comprobar(*f.qnDBGridEstadisticasAnuales, anual(), {"VENTANETA", "VENTABRUTA", "IMPORTEIVA", "COSTEVENTA"});
        f.RadioGroupTipoListado->setItemIndex(0);
        f.BotonConfirmar->click();
        comprobar(*f.qnDBGridEstadisticasMensuales, mensual(), {"TOTALVENTANETA", "VENTANETA_Diciembre"});
    }

    // "Excel" writes the grid shown: the monthly grid's customers and total net sales, or the
    // yearly grid's.
    void excel_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("mensual") << 0 << "TOTALVENTANETA" << "Total Venta Neta";
        QTest::newRow("anual") << 1 << "VENTANETA" << "Venta Neta";
    }
    void excel()
    {
        QFETCH(int, tipo);
        QFETCH(QString, campo);
        QFETCH(QString, titulo);
        TFormEstadisticasClientesPorMes &f = abrir();
        f.RadioGroupTipoListado->setItemIndex(tipo);
        f.BotonConfirmar->click();
        data::DataSource *exportada = nullptr;
        // Replaces the export dialog with a function that just notes which data source it was
        // given. The earlier one is put back right after the click, before any check can return,
        // because the lambda refers to a local.
        const auto anterior =
            InstalarDialogoExportarExcel([&](data::DataSource *fuente, const QString &) { exportada = fuente; });
        f.SpeedButtonExcel->click();
        InstalarDialogoExportarExcel(anterior);
        QCOMPARE(exportada, tipo == 1 ? DatosInformes->dsEstadisticasClientesAnio : DatosInformes->dsEstadisticasClientesMes);
        const libroexcel::Hoja hoja = LibroExportado(exportada, e.carpeta->path(), QStringLiteral("clientesmes.xlsx"));
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        TqnRxMemoryData &t = tipo == 1 ? anual() : mensual();
        // The sheet has one row more than the table, for the column titles.
        QCOMPARE(hoja.filas.size(), t.recordCount() + 1);
        // Finds the column by its title, so the test does not depend on the order of the grid's
        // columns. The -1 stays when no title matches, and the check after the loop catches it.
        int c = -1;
        for (int i = 0; i < hoja.filas.first().size(); ++i)
            if (hoja.filas.first()[i].valor == titulo)
                c = i;
        QVERIFY(c >= 0);
        // Starts at 1 to step over the titles in row 0, then moves along with the table's cursor,
        // so the sheet must keep the table's order.
        int fila = 1;
        for (t.first(); !t.eof(); t.next(), ++fila)
            QVERIFY(qAbs(hoja.filas[fila].value(c).valor.toDouble() - valor(t, campo)) < 0.005);
    }
};

// Supplies main() with the application object that widgets need. The include after it brings in
// the meta-object code that moc generates for a Q_OBJECT class declared in a .cpp file, and it
// must come after the class.
QTEST_MAIN(tst_TFormEstadisticasClientesPorMes)
#include "tst_tformestadisticasclientespormes.moc"
