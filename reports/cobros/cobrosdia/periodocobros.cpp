/*
 * Works out the start and end of the period from the control touched last, using only the values
 * passed in, today included.
 */
#include "reports/cobros/cobrosdia/periodocobros.h"

#include "reports/comun/consultalineas.h"

std::optional<Periodo> CalcularPeriodo(ControlPeriodo control, const ValoresPeriodo &v, const Periodo &anterior)
{
    // Changing one end of the free range replaces that end and keeps the other from the previous
    // period.
    Periodo p = anterior;
    switch (control) {
    case ControlPeriodo::Dia:
        p = {InicioDia(v.Dia.date()), FinDia(v.Dia.date())};
        break;
    case ControlPeriodo::CambioDia:
        p = {v.Dia, v.Dia};
        break;
    case ControlPeriodo::Semana: {
        // Week index 2 gives day 15; index 4 gives day 29, which February may lack.
        const QDate dia(v.Hoy.year(), v.Hoy.month(), 1 + 7 * qBound(0, v.Semana, 4));
        if (!dia.isValid())
            return std::nullopt;
        // Monday is 1 and Sunday 7, so the shift is 0 to -6 days and may reach into the previous
        // month.
        const QDate lunes = dia.addDays(1 - dia.dayOfWeek());
        p = {InicioDia(lunes), FinDia(lunes.addDays(6))};
        break;
    }
    case ControlPeriodo::Mes: {
        const QDate primero(v.Dia.date().year(), qBound(0, v.Mes, 11) + 1, 1);
        if (!primero.isValid())
            return std::nullopt;
        p = {InicioDia(primero), FinDia(primero.addDays(primero.daysInMonth() - 1))};
        break;
    }
    case ControlPeriodo::Especificar:
        p = {v.Desde, v.Hasta};
        break;
    case ControlPeriodo::CambioDesde:
        p.Inicio = v.Desde;
        break;
    case ControlPeriodo::CambioHasta:
        p.Fin = v.Hasta;
        break;
    }
    return p;
}
