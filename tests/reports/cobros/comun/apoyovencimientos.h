#pragma once

#include "core/data/tqnrxmemorydata.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtTest>

#include <array>
#include <cmath>
#include <map>

// What the tests of the due-date reports (planning and ageing of debts) read from the procedure
// and work out apart from the forms.
namespace apoyovencimientos {

// A row of the procedure, read through an attachment of the test's own.
struct Fila
{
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
    std::array<int, 6> filas{};
    std::array<double, 6> importe{}, cobrado{};
};

inline Esperado Calcular(const QList<Fila> &filas, QDate dia, bool plan)
{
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
            if (std::fabs(t) < 1e-6)
                acumulado.erase(f.cliente);
        }
        bool en[6];
        if (plan) {
            en[0] = F < R0;
            en[1] = F >= R0 && F <= R0.addDays(30);
            en[2] = F >= R0.addDays(31) && F <= R0.addDays(60);
            en[3] = F >= R0.addDays(61) && F <= R0.addDays(90);
            en[4] = F >= R0.addDays(91) && F <= R0.addDays(120);
            en[5] = F >= R0.addDays(121);
        } else {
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

inline int Filas(data::DataSet &t)
{
    int n = 0;
    for (t.first(); !t.eof(); t.next())
        ++n;
    t.first();
    return n;
}

//! The procedure's rows of a company, read through the test's own attachment.
template<class Entorno>
QList<Fila> Procedimiento(Entorno &e, int empresa = 1)
{
    return e.modulos.leer(
        u"SELECT PARCODIGOCLIENTE, PARFECHAVTO, PARIMPORTEVTO, PARIMPORTECOBRADO, PARPENDIENTE"
        " FROM PRBUSCARDOCUMENTOCOBROAXDIAS('', '', '', '', '', '', '', '', :E)"_qs,
        {{u"E"_qs, empresa}}, [](fb::Statement &st) {
            return Fila{st.value(0).toString(), st.value(1).toDateTime(), st.value(2).toDouble(),
                        st.value(3).toDouble(), st.value(4).toDouble()};
        });
}

//! The summary and the six detail tabs of a run against what `Calcular` works out.
template<class F>
void Comprobar(F &f, TqnRxMemoryData &resumen, const QList<Fila> &filas, QDate dia, bool esPlan)
{
    const Esperado e = Calcular(filas, dia, esPlan);
    QVERIFY(e.totales.size() >= 2);
    QCOMPARE(Filas(resumen), int(e.totales.size()));
    for (resumen.first(); !resumen.eof(); resumen.next()) {
        const QString c = resumen.fieldByName(u"Codigo"_qs)->asString();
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

} // namespace apoyovencimientos
