/*
 * Checks how a chosen period turns into a start and an end, first on plain values and then through
 * form widgets. The value test passes a PeriodoEstadisticas, a listado number and two starting
 * dates to CalcularFechasPeriodo, which rewrites the dates in place. The panel test fills real
 * widgets, reads them with LeerPeriodo, passes the result to PonerFechasPeriodo and looks at the
 * two pickers. Qt Test runs each _data slot first and then its test once per row, matching columns
 * by name.
 */
#include "reports/estadisticas/comun/periodoestadisticas.h"

#include "controls/buttons/tqnradiogroup.h"
#include "reports/comun/panelperiodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QSpinBox>
#include <QTest>

// Lets the struct travel in a QVariant as a test column; it has to stand at global scope, ahead of
// the addColumn and QFETCH that use the type.
Q_DECLARE_METATYPE(PeriodoEstadisticas)

namespace {

QDateTime dia(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi, s));
}

// Builds the input of a row. The same index goes into month, quarter and half, so a row passes
// only if the field that matches the type is the one read: quarter 4 also carries 3 as its half.
PeriodoEstadisticas periodo(int anio, bool todo, int tipo, int indice = 0)
{
    PeriodoEstadisticas p;
    p.Anio = anio;
    p.TodoElAnio = todo;
    p.Periodo = tipo;
    p.IndiceMes = p.IndiceTrimestre = p.IndiceSemestre = indice;
    return p;
}

} // namespace

// The period of a statistic: the year, a month, a quarter, a half or two dates become the first
// day at 00:00:00 and the last day at 23:59:59.
class tst_PeriodoEstadisticas : public QObject
{
    Q_OBJECT

private slots:
    void fechas_data()
    {
        QTest::addColumn<PeriodoEstadisticas>("p");
        QTest::addColumn<int>("listado");
        QTest::addColumn<QDateTime>("inicio");
        QTest::addColumn<QDateTime>("fin");
        QTest::addColumn<QDateTime>("esperadoInicio");
        QTest::addColumn<QDateTime>("esperadoFin");
        // Both carry a time of day on purpose: where a row expects a and b back, the hours must
        // survive as well, not become 00:00:00 and 23:59:59.
        const QDateTime a = dia(2021, 5, 7, 10, 30), b = dia(2021, 8, 20, 9, 15);
        using P = PeriodoEstadisticas;
        QTest::newRow("whole year wins over a month") << periodo(2023, true, P::Mes, 4) << 1 << a << b
                                                      << dia(2023, 1, 1) << dia(2023, 12, 31, 23, 59, 59);
        QTest::newRow("February, leap year") << periodo(2024, false, P::Mes, 1) << 1 << a << b << dia(2024, 2, 1)
                                             << dia(2024, 2, 29, 23, 59, 59);
        QTest::newRow("February, common year") << periodo(2023, false, P::Mes, 1) << 1 << a << b << dia(2023, 2, 1)
                                               << dia(2023, 2, 28, 23, 59, 59);
        QTest::newRow("April has 30 days") << periodo(2023, false, P::Mes, 3) << 1 << a << b << dia(2023, 4, 1)
                                           << dia(2023, 4, 30, 23, 59, 59);
        QTest::newRow("December") << periodo(2023, false, P::Mes, 11) << 1 << a << b << dia(2023, 12, 1)
                                  << dia(2023, 12, 31, 23, 59, 59);
        // Last days of March, June, September and December. For t = 2 the row expects 1 July (2 *
        // 3 + 1 = 7) to 30 September (2 * 3 + 3 = 9).
        const int finTrimestre[] = {31, 30, 30, 31};
        for (int t = 0; t < 4; ++t)
            QTest::addRow("quarter %d", t + 1) << periodo(2023, false, P::Trimestre, t) << 1 << a << b
                                               << dia(2023, t * 3 + 1, 1)
                                               << dia(2023, t * 3 + 3, finTrimestre[t], 23, 59, 59);
        QTest::newRow("first half") << periodo(2022, false, P::Semestre, 0) << 1 << a << b << dia(2022, 1, 1)
                                    << dia(2022, 6, 30, 23, 59, 59);
        QTest::newRow("second half") << periodo(2022, false, P::Semestre, 1) << 1 << a << b << dia(2022, 7, 1)
                                     << dia(2022, 12, 31, 23, 59, 59);
        // The year 2020 in the period differs from the years of both dates, so a result built from
        // it instead of from the dates would fail. Listado 7 widens to whole months without
        // MesesCompletos being set.
        QTest::newRow("two dates, months by family: whole months")
            << periodo(2020, false, P::Especificar) << 7 << dia(2023, 1, 15, 8) << dia(2023, 3, 10, 12)
            << dia(2023, 1, 1) << dia(2023, 3, 31, 23, 59, 59);
        QTest::newRow("two dates, months by family: the pickers' own years")
            << periodo(2020, false, P::Especificar) << 7 << dia(2022, 11, 15) << dia(2023, 12, 3)
            << dia(2022, 11, 1) << dia(2023, 12, 31, 23, 59, 59);
        // With the flag set, listados 9 and 0 widen to whole months just as 7 does without it.
        PeriodoEstadisticas meses = periodo(2020, false, P::Especificar);
        meses.MesesCompletos = true;
        QTest::newRow("two dates, whole months asked by any type")
            << meses << 9 << dia(2023, 1, 15, 8) << dia(2023, 3, 10, 12) << dia(2023, 1, 1)
            << dia(2023, 3, 31, 23, 59, 59);
        // An end in December must stay on 31 December of its own year, with no step into a month
        // 13.
        QTest::newRow("two dates, whole months asked: an end in December")
            << meses << 0 << dia(2023, 2, 28) << dia(2023, 12, 3) << dia(2023, 2, 1) << dia(2023, 12, 31, 23, 59, 59);
        QTest::newRow("two dates, other type: days kept")
            << periodo(2020, false, P::Especificar) << 1 << a << b << a << b;
        QTest::newRow("nothing chosen: nothing changes") << periodo(2020, false, P::Ninguno) << 1 << a << b << a << b;
    }

    void fechas()
    {
        QFETCH(PeriodoEstadisticas, p);
        QFETCH(int, listado);
        QFETCH(QDateTime, inicio);
        QFETCH(QDateTime, fin);
        // inicio and fin are both input and output: they go in as the row's starting dates, which
        // matter when two dates or nothing is chosen, and come out as the period.
        CalcularFechasPeriodo(p, listado, inicio, fin);
        QTEST(inicio, "esperadoInicio");
        QTEST(fin, "esperadoFin");
    }

    // A form reads its period from the panel and writes the period's days back into the two
    // pickers. Two dates keep their days unless the form asks for whole months.
    void panel_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("mesesCompletos"); // -1: the form does not say
        QTest::addColumn<QDate>("esperadoDesde");
        QTest::addColumn<QDate>("esperadoHasta");
        using P = PeriodoEstadisticas;
        QTest::newRow("two dates: days kept") << int(P::Especificar) << 0 << -1 << QDate(2023, 3, 15)
                                              << QDate(2023, 5, 10);
        QTest::newRow("two dates: whole months asked") << int(P::Especificar) << 0 << 1 << QDate(2023, 3, 1)
                                                       << QDate(2023, 5, 31);
        // The index counts from 0, so 1 is April to June. The year comes from the spin box (2022),
        // not from the pickers, which start in 2023.
        QTest::newRow("second quarter of the panel's year") << int(P::Trimestre) << 1 << -1 << QDate(2022, 4, 1)
                                                            << QDate(2022, 6, 30);
        QTest::newRow("November of the panel's year") << int(P::Mes) << 10 << 0 << QDate(2022, 11, 1)
                                                      << QDate(2022, 11, 30);
    }

    void panel()
    {
        QFETCH(int, tipo);
        QFETCH(int, indice);
        QFETCH(int, mesesCompletos);
        QSpinBox anio;
        // The range goes first: a QSpinBox starts with 0 to 99 and would cut 2022 down to 99.
        anio.setRange(1900, 2999);
        anio.setValue(2022);
        QCheckBox todo;
        TqnRadioGroup periodo;
        periodo.setItems({QStringLiteral("Mes"), QStringLiteral("Trimestre"), QStringLiteral("Semestre"),
                          QStringLiteral("Especificar")});
        // The enum value serves directly as the item index, so the items above must keep the order
        // of the enum.
        periodo.setItemIndex(tipo);
        QComboBox mes, trimestre, semestre;
        for (int m = 1; m <= 12; ++m)
            mes.addItem(QString::number(m));
        trimestre.addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
        semestre.addItems({QStringLiteral("1"), QStringLiteral("2")});
        mes.setCurrentIndex(indice);
        // The rows share one index, but this combo ends at position 3 and the next at 1;
        // November's 10 becomes 3 and 1 here instead of pointing past the last item.
        trimestre.setCurrentIndex(qMin(indice, 3));
        semestre.setCurrentIndex(qMin(indice, 1));
        QDateEdit desde(QDate(2023, 3, 15)), hasta(QDate(2023, 5, 10));
        PanelPeriodo panel;
        panel.Anio = &anio;
        panel.TodoElAnio = &todo;
        panel.Periodo = &periodo;
        panel.Mes = &mes;
        panel.Trimestre = &trimestre;
        panel.Semestre = &semestre;
        panel.Desde = &desde;
        panel.Hasta = &hasta;

        // -1 takes the call without the second argument, which checks what a form gets when it
        // says nothing; 0 and 1 are passed on.
        const PeriodoEstadisticas p = mesesCompletos < 0 ? LeerPeriodo(panel) : LeerPeriodo(panel, mesesCompletos);
        // The last argument is the same for all rows, so the two rows with two dates differ only
        // in what LeerPeriodo was told.
        PonerFechasPeriodo(panel, p, 1);
        QTEST(desde.date(), "esperadoDesde");
        QTEST(hasta.date(), "esperadoHasta");
    }
};

// The panel test creates widgets, which need the QApplication this macro sets up in a build with
// Qt Widgets; a main without a GUI would not do.
QTEST_MAIN(tst_PeriodoEstadisticas)
#include "tst_periodoestadisticas.moc"
