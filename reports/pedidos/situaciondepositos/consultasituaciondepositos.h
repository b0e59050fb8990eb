#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QString>

//! What the deposit quadrant hands to the stock situation of one customer: its view, the
//! delivery-date range and the article, family and customer ranges, each with its "all" box
//! (codes in `ArticuloDesde` ... `ClienteHasta` of the ranges; an empty end is an open end).
struct SeleccionDepositos : RangosSeleccion
{
    //! 0 "Por Artículos", 1 "Por Familias".
    int Vista = 0;
    bool FechasTodas = true;
    QDate FechasDesde, FechasHasta;
    bool ArticulosTodos = true;
    bool FamiliasTodas = true;
    bool ClientesTodos = true;

    bool PorFamilias() const { return Vista == 1; }
};

//! What is wrong with the selection (empty: nothing), as the report frame says it: the first
//! range applied, in the page's order (articles, families, customers), with a code longer than
//! its column or a from end after its to end, then a reversed date range. The customer whose
//! situation is shown is not checked: it comes from a column title, not from the user.
QString ErrorSeleccionDepositos(const SeleccionDepositos &s);

//! Whether a code can be a customer's (no longer than the customer codes); another matches no
//! customer in the statements below.
bool EsCodigoCliente(const QString &codigo);

//! The ranges the deposit statements share, each applied unless its "all" box is ticked: the
//! document's date `columnaFecha`, the article codes (in the article view only), the family and
//! the customer codes, each end that is filled.
void CondicionesDepositos(ConsultaLineas &c, const SeleccionDepositos &s, const QString &columnaFecha);

//! The deposit-note lines of the customer `codigoCliente` in the company, summed by article and
//! line name, or by family, ordered by article (family) code; every date of note counts unless
//! the date range applies.
ConsultaLineas ConsultaDepositosCliente(const SeleccionDepositos &s, const QString &codigoCliente, int empresa);

//! The store-outs ("S") of deposit warehouses to that customer in the company, summed by article
//! or by family, ordered by article (family) code.
ConsultaLineas ConsultaPartesCliente(const SeleccionDepositos &s, const QString &codigoCliente, int empresa);
