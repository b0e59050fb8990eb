#pragma once

#include "reports/estadisticas/comun/seleccionestadisticas.h"

#include <QList>
#include <QString>

class TqnRxMemoryData;
namespace data {
class DataSet;
}
namespace report {
class Band;
class BandPrintEvent;
}

// What every benefit statistic of the article statistics shares: a row's worked-out figures,
// the totals added up from the rows and worked out again from the sums (never averaged from the
// rows), and the block of the selection printed under the title.

//! The summed figures of one article row. An article measured in the second stock unit
//! (`segundaUnidad`) counts its second-unit quantity and amount. `comisiones` are the sales
//! agents' commissions, kept apart from the cost: the profit is the amount less both.
struct FilaBeneficio
{
    double unidades = 0, unidades2 = 0, importe = 0, importe2 = 0, costo = 0, comisiones = 0;
    bool segundaUnidad = false;
};

//! The worked-out figures of a row. A base that is zero or negative gives 0, never a division;
//! the profit over cost relates the profit to the cost without the commissions.
struct CalculoFilaBeneficio
{
    double Beneficio = 0, BenVen = 0, BenCom = 0, PrecioMedioVenta = 0, PrecioMedioCosto = 0, Diferencia = 0;
};
CalculoFilaBeneficio CalcularFilaBeneficio(const FilaBeneficio &f);

//! The sums of a totals row (a stock group, a family or the whole report).
struct SumasBeneficio
{
    double SumaUnidades = 0, SumaUnidades2 = 0, SumaImporte = 0, SumaCosto = 0, SumaBeneficio = 0,
           SumaComisiones = 0;
    //! Adds a row in the unit it is measured in: SumaImporte holds each article's amount in
    //! its own unit.
    void Acumular(const FilaBeneficio &f);
};

//! The worked-out figures of a totals row, from its sums.
struct CalculoTotalesBeneficio
{
    double PorcentajeBeneficio = 0, PorcentajeBeneficioCompra = 0, PMV = 0, PMC = 0, Diferencia = 0, PMV2 = 0,
           PMC2 = 0, Diferencia2 = 0;
};
CalculoTotalesBeneficio CalcularTotalesBeneficio(const SumasBeneficio &s);

//! The row of a benefit statement: UNIDADES, IMPORTE, COSTO and, when the statement has them,
//! UNIDADES2, IMPORTE2, IMPORTECOMISIONES and DOBLESTOCK (non-zero: a second-unit article).
FilaBeneficio LeerFilaBeneficio(data::DataSet &ds);

//! The row's calculated fields (Beneficio, BenVen, BenCom, PrecioMedioVenta, PrecioMedioCosto,
//! Diferencia) declared on a closed dataset and set for every row.
void CamposCalculadosFilaBeneficio(data::DataSet &ds);

//! A totals table: `claves` (text or integer key fields, declared by the caller first), the sums
//! SUMAUNIDADES, SUMAUNIDADES2, SUMAIMPORTE, SUMACOSTO, SUMABENEFICIO (with `comisiones` also
//! SUMACOMISIONES) and the calculated PorcentajeBeneficio, PorcentajeBeneficioCompra, PMV, PMC,
//! Diferencia, PMV2, PMC2, Diferencia2.
void PrepararTablaTotalesBeneficio(TqnRxMemoryData &t, bool comisiones = false);
//! Starts a new row of a totals table with its sums at 0.
void NuevaFilaTotalesBeneficio(data::DataSet &t);
//! Adds a row into the current row of a totals table.
void AcumularTotalesBeneficio(data::DataSet &t, const FilaBeneficio &f);
//! Adds the current row of a benefit statement into the current row of a totals table.
void AcumularFilaBeneficio(data::DataSet &t, data::DataSet &fila);

//! The selection block of the benefit reports' title band: its captions and value labels,
//! two per row ("Desde ...", "Hasta ..."), from the top `y` of the band.
void AnadirBloqueSeleccion(report::Band &b, double y);
//! The height the block takes.
double AltoBloqueSeleccion();
//! The value labels' texts of a selection: an empty range end prints "Primera"/"Ultima" or
//! "Primero"/"Ultimo", dates in the short date format; pairs of label name and text.
QList<QPair<QString, QString>> TextosBloqueSeleccion(const SeleccionEstadisticas &s);
void RellenarBloqueSeleccion(report::BandPrintEvent &e, const SeleccionEstadisticas &s);
