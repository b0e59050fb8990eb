#pragma once

#include "reports/comun/consultalineas.h"

#include <QDate>
#include <QString>
#include <QVariant>

//! The selection of the withholding summary: the invoice dates (from the start of the first day to
//! the end of the last), the customer codes, the invoice series and the invoice numbers typed under
//! them, each with its "all" box, and the company.
struct SeleccionRetenciones
{
    bool FechasTodas = false, ClientesTodos = true, SeriesTodas = true;
    QDate FechasDesde, FechasHasta;
    QString ClienteDesde, ClienteHasta;
    QString SerieDesde, SerieHasta;
    QString FacturasDesde, FacturasHasta;
    int Empresa = 0;
};

//! The company's sales invoices that carry at least one withholding (a percentage other than 0 in
//! any of the three), in series and number order. Applied ranges bound each side whose end is
//! given: the dates; the series code and, with the same end given, the invoice number (a number
//! beyond the 32-bit range bound as its limit, an empty one no bound); the customer code. Every
//! value is bound.
ConsultaLineas ConsultaResumenRetenciones(const SeleccionRetenciones &s);

//! The caption of a withholding's type on its invoice's row: "Antes de IVA" for "A", "Después de
//! IVA" for any other code, nothing when the invoice has no type there (null or blank).
QString TextoTipoRetencion(const QVariant &tipo);
