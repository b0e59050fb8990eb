#pragma once

#include "reports/comun/panelperiodo.h"

#include <QString>

#include <functional>

class QWidget;
class TFormInforme;

//! The period of the partner listings' mode "without sales / purchases": the statistics' period
//! panel named "PanelFechas" with its group titled `titulo`, its pickers
//! "qnDBDateTimePickerFechaInicial" and "qnDBDateTimePickerFechaFinal" from 1 January 1990 to 30
//! December 2099 (the whole time until the first run computes the period), the current year; a
//! click on a period runs `alElegir`, one on "Todo el año" `alMarcarAnio`.
PanelPeriodo CrearPeriodoListado(TFormInforme &f, QWidget *padre, const QString &titulo,
                                 std::function<void()> alElegir, std::function<void()> alMarcarAnio);

//! The two pickers set to the period the panel shows: the whole year, the month, quarter or half
//! chosen, or the whole months of the days specified (CalcularFechasPeriodo).
void CalcularFechasPanel(const PanelPeriodo &p);

//! A period chosen: its list shown; "Especificar" warns that whole months are taken.
void ElegirPeriodo(const PanelPeriodo &p);
