#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <vector>

//! The spread of customers' pending due dates over day buckets counted from a reference date,
//! shared by collection planning (forward) and debt ageing (backward). Pure: procedure rows in,
//! summary rows, the six detail tabs' rows and their totals out.
namespace repartovencimientos {

//! One row of the pending due-date procedure.
struct FilaVencimiento
{
    QString CodigoCliente, NombreCliente, CodigoSerie;
    int Documento = 0, NumeroVto = 0;
    QDateTime FechaVto;
    QString Estado;
    double ImporteVto = 0, ImporteCobrado = 0, Pendiente = 0;
};

enum class Sentido {
    Planificacion, //!< what falls due after the reference date
    Antiguedad,    //!< how long ago it fell due
};

//! The four editable day limits of the detail tabs.
struct LimitesDias
{
    int d30 = 30, d60 = 60, d90 = 90, d120 = 120;
};

//! A summary row per customer. Planning fills YaVencidos to A120 (AMas120 stays 0); ageing fills
//! A30 to AMas120 and leaves YaVencidos empty (`ConYaVencidos` false).
struct FilaResumen
{
    QString Codigo, Nombre;
    double YaVencidos = 0, A30 = 0, A60 = 0, A90 = 0, A120 = 0, AMas120 = 0, Total = 0;
    bool ConYaVencidos = true;
    QDateTime FechaValor;
};

//! A row of a detail tab.
struct FilaDetalle
{
    QString Serie;
    int Documento = 0, NumeroVto = 0;
    QDateTime FechaVto;
    QString Codigo, Cliente;
    double Importe = 0, Cobrado = 0, Pendiente = 0;
    int Dias = 0;
    QString Estado;
    QDateTime FechaValor;
};

//! Footer totals of a detail tab; the pending total is their difference, not a sum of rows.
struct TotalesPestana
{
    double Importe = 0, Cobrado = 0;
    double Pendiente() const { return Importe - Cobrado; }
};

struct Reparto
{
    std::vector<FilaResumen> Resumen;                   //!< sorted on Codigo
    std::array<std::vector<FilaDetalle>, 6> Pestanas;   //!< tab 0 to 5, each sorted on Codigo
    std::array<TotalesPestana, 6> Totales;
};

//! The reference value R: the chosen day at the picker's fixed time of day, 12:43:46.
QDateTime ValorReferencia(const QDate &dia);

//! Spreads the rows, in the order given, with R = `referencia` and R0 = its day at 00:00.
//! Summary buckets compare due dates with R at fixed offsets (30, 60, 90, 120 days); the tabs
//! compare them with R0 and the limits. A customer's running summary total that returns to 0
//! removes his row; a later row of his starts a new one from 0.
Reparto Repartir(Sentido sentido, const std::vector<FilaVencimiento> &filas, const QDateTime &referencia,
                 const LimitesDias &limites);

} // namespace repartovencimientos
