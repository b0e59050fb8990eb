#pragma once

#include "reports/comun/codigopostalreferencia.h"

#include <QDate>
#include <QString>

//! What the purchase VAT summary's selection page holds: each range with its "Todos"/"Todas" box
//! (ticked: the range adds nothing), the postcode and reference, the payment situation and the
//! kind of invoice.
struct SeleccionResumenIVAS : FiltroCodigoPostalReferencia
{
    bool ProveedoresTodos = true;
    QString ProveedorDesde, ProveedorHasta;
    bool FormaPagoTodas = true;
    QString FormaPagoDesde, FormaPagoHasta;
    bool TipoIvasTodos = true;
    QString TipoIvaDesde, TipoIvaHasta;
    //! "Todas " of the series also leaves the numbers out.
    bool SeriesTodas = true;
    QString SerieDesde, SerieHasta, NumeroDesde, NumeroHasta;
    bool FechasTodas = false;
    QDate FechasDesde, FechasHasta;
    //! 0 every invoice, 1 nothing paid, 2 paid exactly, 3 paid in part.
    int Situacion = 0;
    //! 0 every invoice, 1 transferred to accounting, 2 not transferred, 3 with withholding, 4 without.
    int TipoDocumento = 0;
    //! The ORDER BY line that ends both detail statements.
    QString OrderBy;
};
