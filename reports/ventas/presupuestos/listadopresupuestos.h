#pragma once

#include "core/modules/tdatosinformes.h"
#include "reports/ventas/presupuestos/seleccionpresupuestos.h"

#include <QDateTime>
#include <QString>

//! What the print of the quotations report reads besides the selection: the listing type, the
//! customers' sub-choice, the date pickers and the ordering label.
struct OpcionesListadoPresupuestos
{
    int TipoListado = 0;
    int ComboBoxOtrosClientes = 0;
    QDateTime FechasDesde, FechasHasta;
    QString OrdenadoPor;
};

//! The whole selection record of a print: the listing code of the mode and listing type, its
//! totalling flags and the quotation state's text.
ArgumentosSeleccion ArgumentosListadoPresupuestos(const SeleccionPresupuestos &s, const OpcionesListadoPresupuestos &o);
