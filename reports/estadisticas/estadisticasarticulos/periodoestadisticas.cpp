/*
 * Turns the period chosen for a statistics listing into its first and last moments, from 00:00:00
 * to 23:59:59. The whole year wins over the other choices; month, quarter and semester become a
 * range of months within it. A specified period starts from what inicio and fin already hold, so
 * the caller fills them first.
 */
#include "reports/estadisticas/estadisticasarticulos/periodoestadisticas.h"

#include <QDate>
#include <QTime>

namespace {

QDateTime inicioDia(QDate d)
{
    return QDateTime(d, QTime(0, 0, 0));
}

QDateTime finDia(QDate d)
{
    return QDateTime(d, QTime(23, 59, 59));
}

QDate finMes(int anio, int mes)
{
    const QDate d(anio, mes, 1);
    return QDate(anio, mes, d.daysInMonth());
}

} // namespace

void CalcularFechasPeriodo(const PeriodoEstadisticas &p, int listado, QDateTime &inicio, QDateTime &fin)
{
    const int y = p.Anio;
    if (p.TodoElAnio) {
        inicio = inicioDia(QDate(y, 1, 1));
        fin = finDia(QDate(y, 12, 31));
        return;
    }
    // The whole months from the first to the last, in the years of the values given.
    auto meses = [&](int primero, int ultimo) {
        inicio = inicioDia(QDate(y, primero, 1));
        fin = finDia(finMes(y, ultimo));
    };
    switch (p.Periodo) {
    case PeriodoEstadisticas::Mes: {
        const int m = qBound(0, p.IndiceMes, 11) + 1;
        meses(m, m);
        break;
    }
    case PeriodoEstadisticas::Trimestre: {
        // Indexes count from 0 and are clamped: 2 gives months 7 to 9.
        const int t = qBound(0, p.IndiceTrimestre, 3);
        meses(t * 3 + 1, t * 3 + 3);
        break;
    }
    case PeriodoEstadisticas::Semestre: {
        const int s = qBound(0, p.IndiceSemestre, 1);
        meses(s * 6 + 1, s * 6 + 6);
        break;
    }
    case PeriodoEstadisticas::Especificar:
        if (listado == 7 || p.MesesCompletos) {
            // 10 February to 5 March becomes 1 February to 31 March.
            const QDate a = inicio.date(), b = fin.date();
            inicio = inicioDia(QDate(a.year(), a.month(), 1));
            fin = finDia(finMes(b.year(), b.month()));
        }
        break;
    default:
        break;
    }
}
