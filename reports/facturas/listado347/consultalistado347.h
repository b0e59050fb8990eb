#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/rangosinforme.h"
#include "reports/comun/seleccionfacturasventa.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

//! What one row of the listing stands for: a tax number (the customers that share it together)
//! or a customer code.
enum class TotalizarListado347 { PorNif, PorCodigo };
//! The order of the rows ("Tipo Listado"): customer code, name, tax number or total.
enum class OrdenListado347 { Codigo, Nombre, Nif, Importe };

//! The threshold the listing starts from when the typed one cannot be read.
inline constexpr double kImporteListado347 = 3005.06;

//! The selection of the yearly listing of operations per customer: the ranges as the lookups hold
//! them (customers, agents, payment methods, customer groups, invoice series), each applied only
//! while its "Todos" box is unticked; the invoice numbers (with a series end only); the invoice
//! dates (or the whole history up to `Ahora`); the threshold; the totalling and the order.
struct SeleccionListado347 : SeleccionFacturasVenta
{
    int Empresa = 0;
    //! The pickers' moments: the start of the first day and the end of the last.
    QDateTime FechaDesde, FechaHasta;
    //! The moment of the run, the end of the whole history.
    QDateTime Ahora;
    double Importe = kImporteListado347;
    TotalizarListado347 Totalizar = TotalizarListado347::PorNif;
    OrdenListado347 Orden = OrdenListado347::Codigo;
};

//! The listing's statement (an aggregate per tax number or customer code whose total reaches the
//! threshold) and the statement of its quarter datasets: the same selection without the
//! threshold, one row per key (the tax number, or the customer id under its code) for every key
//! at once. Both carry every value of the selection; the data module sets the quarter's dates
//! and company, runs each quarter once and shows on every row of the listing its key's record.
struct ConsultasListado347
{
    ConsultaLineas principal;
    ConsultaLineas trimestre;
};
ConsultasListado347 ConstruirListado347(const SeleccionListado347 &s);

//! The period of the statement: the two moments given, or 1 January 1900 to the moment of the run.
QDateTime DesdeListado347(const SeleccionListado347 &s);
QDateTime HastaListado347(const SeleccionListado347 &s);

//! A threshold as typed, read the suite's way whatever the system's locale: only the digits and
//! the decimal comma are kept (the point of the thousands goes; nothing left is "0"), and the
//! comma separates the decimals. A text that does not read (two commas) is not valid.
struct ImporteListado347
{
    QString limpio;
    double valor = 0;
    bool valido = false;
};
ImporteListado347 LeerImporteListado347(const QString &texto);
