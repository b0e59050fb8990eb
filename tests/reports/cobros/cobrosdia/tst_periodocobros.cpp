/*
 * Checks CalcularPeriodo, which turns the control touched last and the values of all the controls
 * into a start and an end. A data table covers the day, month and week cases with no earlier
 * period; two further tests pass an earlier period, to see when there is no result and which end
 * is carried over. The function takes today as a value, so the results don't depend on the day the
 * tests run.
 */
#include "reports/cobros/cobrosdia/periodocobros.h"

#include <QtTest>

// Lets QVariant hold the enum, which the "control" column of the data table needs.
Q_DECLARE_METATYPE(ControlPeriodo)

// The period of the collections of the day as a function of the control touched last.
class tst_PeriodoCobros : public QObject
{
    Q_OBJECT

private slots:
    void periodos_data()
    {
        QTest::addColumn<ControlPeriodo>("control");
        QTest::addColumn<QDateTime>("dia");
        QTest::addColumn<int>("semana");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QDateTime>("inicio");
        QTest::addColumn<QDateTime>("fin");
        const QDateTime dia(QDate(2024, 3, 14), QTime(16, 20));
        const QDate hoy(2024, 5, 20);
        // The last millisecond of a day, the end expected of the day, week and month periods; ini
        // gives its midnight.
        const auto fin = [](int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(23, 59, 59, 999)); };
        const auto ini = [](int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); };
        QTest::newRow("Día: the whole day") << ControlPeriodo::Dia << dia << 0 << 0 << hoy << ini(2024, 3, 14)
                                            << fin(2024, 3, 14);
        // Start and end are both 16:20, not widened to the whole day, and the month index 1 plays
        // no part.
        QTest::newRow("day picker changed after Mes: that instant") << ControlPeriodo::CambioDia << dia << 0 << 1
                                                                    << hoy << dia << dia;
        // The month index counts from 0, so 1 is February. The year comes from the day picker: the
        // next row has 2023 there and 2024 as today, and expects 2023.
        QTest::newRow("Mes: February of a leap year") << ControlPeriodo::Mes << dia << 0 << 1 << hoy
                                                       << ini(2024, 2, 1) << fin(2024, 2, 29);
        QTest::newRow("Mes: February of a common year")
            << ControlPeriodo::Mes << QDateTime(QDate(2023, 7, 1), QTime(9, 0)) << 0 << 1 << hoy << ini(2023, 2, 1)
            << fin(2023, 2, 28);
        QTest::newRow("Mes: December") << ControlPeriodo::Mes << dia << 0 << 11 << hoy << ini(2024, 12, 1)
                                       << fin(2024, 12, 31);
        // May 2024 begins on a Wednesday: its first week runs from Monday 29 April.
        QTest::newRow("1st week of a month starting on Wednesday")
            << ControlPeriodo::Semana << dia << 0 << 0 << hoy << ini(2024, 4, 29) << fin(2024, 5, 5);
        // Index 3 stands for day 1 + 3 * 7 = 22. 22 May 2024 is a Wednesday, so the week starts on
        // Monday 20. The month is today's, May, not the March of the day picker.
        QTest::newRow("4th week: the one holding the 22nd") << ControlPeriodo::Semana << dia << 3 << 0 << hoy
                                                            << ini(2024, 5, 20) << fin(2024, 5, 26);
        // Index 4 stands for the 29th, again a Wednesday. The week is kept whole and so ends in
        // June.
        QTest::newRow("5th week of a month with a 29th") << ControlPeriodo::Semana << dia << 4 << 0 << hoy
                                                         << ini(2024, 5, 27) << fin(2024, 6, 2);
    }

    void periodos()
    {
        QFETCH(ControlPeriodo, control);
        QFETCH(QDateTime, dia);
        QFETCH(int, semana);
        QFETCH(int, mes);
        QFETCH(QDate, hoy);
        QFETCH(QDateTime, inicio);
        QFETCH(QDateTime, fin);
        ValoresPeriodo v{dia, semana, mes, {}, {}, hoy};
        const auto p = CalcularPeriodo(control, v, {});
        QVERIFY(p.has_value());
        QCOMPARE(p->Inicio, inicio);
        QCOMPARE(p->Fin, fin);
    }

    void fifthWeekOfAMonthWithoutA29thKeepsThePeriod()
    {
        // The 5th week needs a day 29, which February 2023 lacks: the result is empty, even though
        // an earlier period is passed.
        const Periodo antes{QDateTime(QDate(2023, 2, 10), QTime(0, 0)), QDateTime(QDate(2023, 2, 10), QTime(23, 59))};
        ValoresPeriodo v{QDateTime(QDate(2023, 2, 10), QTime(8, 0)), 4, 0, {}, {}, QDate(2023, 2, 10)};
        QVERIFY(!CalcularPeriodo(ControlPeriodo::Semana, v, antes).has_value());
        // February of a leap year has its 29th.
        v.Hoy = QDate(2024, 2, 10);
        // 29 February 2024 is a Thursday, so its week starts on Monday 26.
        QCOMPARE(CalcularPeriodo(ControlPeriodo::Semana, v, antes)->Inicio, QDateTime(QDate(2024, 2, 26), QTime(0, 0)));
    }

    void especificarTakesBothPickersAndEachPickerItsEnd()
    {
        const QDateTime desde(QDate(2024, 1, 3), QTime(0, 0)), hasta(QDate(2024, 1, 9), QTime(0, 0));
        // The day picker, the two range pickers and the earlier period all hold different dates,
        // so a value taken from the wrong source shows up.
        ValoresPeriodo v{QDateTime(QDate(2024, 3, 1), QTime(0, 0)), 0, 0, desde, hasta, QDate(2024, 5, 1)};
        const Periodo antes{QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QDateTime(QDate(2020, 1, 2), QTime(0, 0))};
        auto p = CalcularPeriodo(ControlPeriodo::Especificar, v, antes);
        QCOMPARE(p->Inicio, desde);
        QCOMPARE(p->Fin, hasta);
        // Just the start moves. The result runs from 2024 back to an end in 2020: the function
        // leaves a reversed period as it is, and the caller has to check the order.
        p = CalcularPeriodo(ControlPeriodo::CambioDesde, v, antes);
        QCOMPARE(p->Inicio, desde);
        QCOMPARE(p->Fin, antes.Fin);
        p = CalcularPeriodo(ControlPeriodo::CambioHasta, v, antes);
        QCOMPARE(p->Inicio, antes.Inicio);
        QCOMPARE(p->Fin, hasta);
    }
};

// Dates and values need no widgets, so no QApplication is created.
QTEST_GUILESS_MAIN(tst_PeriodoCobros)
#include "tst_periodocobros.moc"
