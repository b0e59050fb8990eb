#pragma once

#include "platform/report/model/layout.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

namespace data {
class DataSet;
}
namespace report {
class BandPrintEvent;
class ReportEngine;
} // namespace report

// What the reports whose layout is built in code (summary sheets, totals, statistics) repeat.
namespace disenoencodigo {

//! The value of a row's field as the row shows it (in the currency shown, rounded as shown), so that
//! totals added up row by row agree with the rows; 0 when the dataset has no such field.
double ValorMostradoCampo(data::DataSet &ds, const QString &campo);
//! A total's text as the column of `campo` shows its values: its display descriptor's mask and
//! fixed texts (the currency symbol), else two decimals.
QString TextoComoColumna(data::DataSet &ds, const QString &campo, double valor);

//! The item in bold at `puntos` points.
report::ReportItem Negrita(report::ReportItem item, double puntos);

//! A layout named `nombre` with its title, master dataset and font size, printed even when empty.
report::Layout Diseno(const QString &nombre, const QString &titulo, const QString &principal, double puntos);

//! The company's logo: the field LOGOTIPO of `empresas`, 30 x 18 mm at the top left, stretched.
report::ReportItem Logo(const QString &empresas);

//! A column of a listing built in code: left edge and width in millimetres, heading, field and
//! alignment. A column without field shows an empty label named `etiqueta`, which the report fills.
struct Columna
{
    double x, ancho;
    const char *titulo;
    const char *campo;
    bool derecha;
    const char *etiqueta = nullptr;
};

//! The columns' headings, bold at `puntos`, as labels "QRLabelColumna<n>" of `titulos` at height `y`
//! (framed when `marco`), and each column's field of `dataset` as "<prefijoCampo><n>" of `detalle`,
//! n counting from 1.
void Columnas(const QList<Columna> &columnas, report::Band &titulos, double y, report::Band &detalle,
              const QString &dataset, const QString &prefijoCampo, double puntos, bool marco = false);

//! Totals a layout adds up as its detail band prints and writes into labels of another band (the
//! summary): each total names its label and what every printed row adds. The sums start again
//! when the header band prints its first page, so a layout the engine lays out twice (to count its
//! pages) adds every row once. Copies share the sums.
class SumasEnBandas
{
public:
    SumasEnBandas();
    //! A total printed in `etiqueta`; `valor` is what the current row adds, `texto` (when given)
    //! how this total prints instead of the text `Enganchar` names for all.
    void Sumar(const QString &etiqueta, std::function<double()> valor, std::function<QString(double)> texto = {});
    //! Hooks the sums into `motor`: `cabecera` restarts them on page 1 (then runs `alCabecera`),
    //! `detalle` adds the current row (then runs `alDetalle`), `resumen` prints each total through
    //! `texto`. A band the report hooks itself goes in here, as the engine keeps one hook a band.
    void Enganchar(report::ReportEngine &motor, const QString &cabecera, const QString &detalle,
                   const QString &resumen, std::function<QString(double)> texto,
                   std::function<void(report::BandPrintEvent &)> alCabecera = {},
                   std::function<void(report::BandPrintEvent &)> alDetalle = {});
    //! Every total back to zero.
    void Reiniciar();
    //! The total `i` (in the order added) as it stands.
    double Total(int i) const;

private:
    struct Suma
    {
        QString etiqueta;
        std::function<double()> valor;
        std::function<QString(double)> texto;
        double total = 0;
    };
    std::shared_ptr<QList<Suma>> m_sumas;
};

} // namespace disenoencodigo
