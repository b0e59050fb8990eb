/*
 * Works out the dates of the pre-order computation, with no state of its own. Every shift by
 * months or years goes through DesplazarFecha, so the suggested end, the last-year period shown
 * and the one computed share the same month-end rules.
 */
#include "reports/compras/prepedidoscompra/periodosprepedidos.h"

QDate DesplazarFecha(int Meses, int Anios, const QDateTime &Fecha)
{
    const QDate d = Fecha.date();
    int anio = d.year(), mes = d.month();
    // Handles one year change at most: November plus 3 gives 14, so month 2 of the next year.
    if (mes + Meses <= 12) {
        mes += Meses;
        anio += Anios;
    } else {
        mes = mes + Meses - 12;
        anio = anio + Anios + 1;
    }
    // The day is cut after the move: 31 January plus one month gives 28 February.
    const int ultimo = mes == 2 ? 28 : QDate(anio, mes, 1).daysInMonth();
    return QDate(anio, mes, qMin(d.day(), ultimo));
}

QPair<QDateTime, QDateTime> PeriodoAnioAnterior(const QDateTime &desde, const QDateTime &hasta,
                                                const QDateTime &ahora)
{
    const QDateTime primero = DesplazarFecha(0, -1, desde).startOfDay();
    QDateTime ultimo = DesplazarFecha(0, -1, hasta).startOfDay();
    // Only the end is limited; it then takes the time of day of `ahora` too.
    if (ultimo > ahora)
        ultimo = ahora;
    return {primero, ultimo};
}

QDate HastaReaprovision(int item, const QDateTime &desde)
{
    switch (item) {
    case 1: return DesplazarFecha(3, 0, desde);
    case 2: return DesplazarFecha(6, 0, desde);
    case 3: return DesplazarFecha(0, 1, desde);
    // Also serves item 0, "1 Mes", and an empty selection (-1).
    default: return DesplazarFecha(1, 0, desde);
    }
}

void AsignarPeriodos(ParametrosPrePedidos &p, const QDateTime &pedidoDesde, const QDateTime &pedidoHasta,
                     const QDateTime &elegidoDesde, const QDateTime &elegidoHasta)
{
    p.PedidoDesde = pedidoDesde;
    p.PedidoHasta = pedidoHasta;
    p.PeriodoDesde = DesplazarFecha(0, -1, pedidoDesde).startOfDay();
    p.PeriodoHasta = DesplazarFecha(0, -1, pedidoHasta).startOfDay();
    p.AnteriorDesde = elegidoDesde;
    p.AnteriorHasta = elegidoHasta;
}
