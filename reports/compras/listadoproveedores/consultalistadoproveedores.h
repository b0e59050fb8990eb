#pragma once

#include "core/modules/tdatosinformes.h"
#include "reports/comun/consultalineas.h"
#include "reports/comun/listadosocios/consultasocios.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

//! What one run of the supplier listings reads: the mode, the session's company group, the
//! supplier and payment-method ranges as typed with their "all" boxes, the registration days, the
//! postal-code prefix, the three "Solo con…" boxes (general mode), the period of the
//! without-purchases test and the ORDER BY line in force.
struct SeleccionListadoProveedores : RangosSeleccion
{
    //! 0 general listing, 1 suppliers without purchases in the period.
    int TipoEntrada = 0;
    int GrupoEmpresas = 0;
    //! The period of the without-purchases test: from the first day at 00:00 to the last day at
    //! 23:59:59.999 (only the days count).
    QDateTime FechaInicial, FechaFinal;
    bool ProveedoresTodos = true;
    bool FormasPagoTodas = true;
    bool FechasAltaTodas = true;
    QDate FechaAltaDesde, FechaAltaHasta;
    bool CodigosPostalesTodos = true;
    QString CodigoPostal;
    bool SoloNifExtranjeros = false;
    bool SoloRappels = false;
    bool SoloDiasFijosPago = false;
    QString OrderBy;
};

//! The suppliers' statement: the module's text `base` kept up to its WHERE line (the company
//! group; the text names the suppliers P and their payment method FP), then one condition per
//! criterion, every value bound, then the ORDER BY line. A range whose box is unticked compares
//! both ends as typed, empty ones too; the postal code is a prefix. The three "Solo con…" boxes
//! apply in the general mode only. Without purchases: no purchase delivery note of the supplier in
//! a company of the session's group dated in the period or without date.
ConsultaLineas PrepararConsultaProveedores(const QStringList &base, const SeleccionListadoProveedores &s);

//! The three listing types: the radio items, the header's type caption, the caption of the
//! grouping column in the manual ordering (empty: none) and its ORDER BY column.
const QList<TipoListadoClientes> &TiposListadoProveedores();

//! The automatic ordering of a listing type (out of range: the first), by code or by name.
OpcionOrden OrdenTipoListadoProveedores(int tipo, bool porNombre);

//! The 68 captions of the manual ordering and the column each orders by ("Nombre Banco" twice,
//! both the payment bank's name).
const ColumnasOrdenacion &ColumnasOrdenacionProveedores();

//! The listing code a mode prints with (301 general, 302 without purchases) and the grouping flag
//! a listing type sets in the general mode (none in the other).
int CodigoListadoProveedores(int tipoEntrada);
void MarcarTotalizacionProveedores(int tipoEntrada, int tipo, ArgumentosSeleccion &a);
