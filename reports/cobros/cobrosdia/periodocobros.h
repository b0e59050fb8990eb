#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

//! The period control the user touched last on the collections of the day.
enum class ControlPeriodo {
    Dia,         //!< "Día" chosen
    CambioDia,   //!< the day picker changed
    Semana,      //!< "Semana" chosen, or a week chosen in its list
    Mes,         //!< "Mes" chosen, or a month chosen in its list
    Especificar, //!< "Especificar" chosen
    CambioDesde, //!< the "from" picker changed
    CambioHasta, //!< the "to" picker changed
};

//! The values of the period controls: the day picker, the week (0 to 4: " 1ª Semana Mes" to
//! " 5ª Semana Mes") and month (0 to 11) chosen in their lists, the two pickers of "Especificar",
//! and today (the week is taken in today's month).
struct ValoresPeriodo
{
    QDateTime Dia;
    int Semana = 0;
    int Mes = 0;
    QDateTime Desde, Hasta;
    QDate Hoy;
};

struct Periodo
{
    QDateTime Inicio, Fin;
};

//! The period the control touched last gives, from its value: a day runs from 00:00 to
//! 23:59:59.999; a week is the Monday to Sunday week that holds day 1, 8, 15, 22 or 29 of today's
//! month; a month is that month of the day picker's year. None when the week's day does not exist
//! in the month (the fifth week of a month without a 29th): the period then keeps its value.
std::optional<Periodo> CalcularPeriodo(ControlPeriodo control, const ValoresPeriodo &valores,
                                       const Periodo &anterior);
