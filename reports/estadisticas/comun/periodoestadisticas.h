#pragma once

#include <QDateTime>

class QGridLayout;
class QSpinBox;
class QWidget;
struct PanelPeriodo;
class TFormInforme;

//! The period of a statistic as the user chose it: a year and the whole year, a month, a
//! quarter, a half year or two dates.
struct PeriodoEstadisticas
{
    enum Tipo { Ninguno = -1, Mes = 0, Trimestre = 1, Semestre = 2, Especificar = 3 };

    int Anio = 0;
    //! "Todo el año": wins over the period chosen below.
    bool TodoElAnio = true;
    int Periodo = Ninguno;
    //! Indexes of the month (0..11), quarter (0..3) and half (0..1) lists.
    int IndiceMes = 0, IndiceTrimestre = 0, IndiceSemestre = 0;
    //! Two dates always stand for the whole months they fall in, whatever the statistic (the
    //! bonus calculation reads whole months).
    bool MesesCompletos = false;
};

//! Writes the period into the two date pickers' values `inicio` and `fin`: from the first day at
//! 00:00:00 to the last day at 23:59:59 of the year, month, quarter or half of `p.Anio`. With two
//! dates, the statistic of months by family (`listado` 7) and a period of `MesesCompletos` widen
//! them to whole months of their own years; any other statistic, and no period chosen, leaves both
//! values as they are.
void CalcularFechasPeriodo(const PeriodoEstadisticas &p, int listado, QDateTime &inicio, QDateTime &fin);

//! The period the panel of a statistics form shows (`mesesCompletos`: the statistic reads two
//! dates as whole months).
PeriodoEstadisticas LeerPeriodo(const PanelPeriodo &panel, bool mesesCompletos = false);
//! The panel's two pickers set to the days `CalcularFechasPeriodo` makes of the ones they show.
void PonerFechasPeriodo(const PanelPeriodo &panel, const PeriodoEstadisticas &p, int listado);

//! The row "Desde Año" / "Hasta Año" of a statistic over a range of years, on row `fila` of `g`:
//! two spin edits from 1900 to 2999 named RxSpinEditDesdeAnio and RxSpinEditHastaAnio, a range
//! "Años" of the form's check while both are shown.
void FilaAnios(TFormInforme &f, QWidget *pagina, QGridLayout *g, int &fila, QSpinBox *&desde, QSpinBox *&hasta);
