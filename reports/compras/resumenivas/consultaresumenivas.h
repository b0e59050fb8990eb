#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/compras/resumenivas/seleccionresumenivas.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

//! The statements of the purchase VAT summary, written whole at every run: per invoice its rows
//! and totals, per VAT base its rows and totals, and in both modes the totals per VAT rate.
struct ConsultasResumenIVAS
{
    ConsultaLineas facturas, totalesFacturas, bases, totalesBases, totalesTipos;
};

ConsultasResumenIVAS ConstruirConsultasResumenIVAS(const SeleccionResumenIVAS &s);

//! The per-base detail the form's query holds before any run: the whole company, the invoice date
//! with its time, an intra-community base counted with its VAT, by supplier code and number.
ConsultaLineas ConsultaBasesInicial();
//! The per-base totals before any run: the whole company's invoices.
ConsultaLineas ConsultaTotalesBasesInicial();

//! The statement of the totals per VAT rate before any run: the company's national bases grouped
//! by VAT and surcharge percentages.
ConsultaLineas ConsultaTotalesTiposIVAInicial();

//! One ordering of "Tipo Listado  ": the two labels and the ORDER BY line (direction included).
struct OrdenResumenIVAS
{
    QString TipoListado;
    QString OrdenadoPor;
    QString OrderBy;
};

//! The items of "Tipo Listado  " of a mode (0 per invoice, 1 per VAT base).
QStringList TiposListadoResumenIVAS(int modo);
//! The ordering of an item, by supplier code or name for item 1; none for an item the mode lacks.
std::optional<OrdenResumenIVAS> OrdenacionResumenIVAS(int modo, int item, bool porNombre);

//! The listing type and the "TotalizarPor" flag (empty: none) a detail print uses.
struct ImpresionResumenIVAS
{
    int TipoListado = 0;
    QString Bandera;
};
ImpresionResumenIVAS ImpresionListadoResumenIVAS(int modo, int item);
//! The listing type of the totals-only print.
constexpr int kTipoListadoTotalesIVA = 920;

struct ArgumentosSeleccion;

//! What the print writes into the selection record besides the selection: the listing type, the
//! flag of the item, the caption of "Ordenado por", the user and the two pickers' dates.
struct OpcionesListadoResumenIVAS
{
    int TipoListado = 0;
    QString Bandera;
    QString OrdenadoPor;
    QString Usuario;
    QDate FechaDesde, FechaHasta;
};

//! The selection record of a print: listing type, the numbers as whole numbers (0 when not one),
//! the supplier and series ranges, the two dates (also with "Todas"), the user, "Ordenado Por: "
//! with the caption, TotalizarPorFamilia 1 and the item's flag.
ArgumentosSeleccion ArgumentosListadoResumenIVAS(const SeleccionResumenIVAS &s, const OpcionesListadoResumenIVAS &o);
