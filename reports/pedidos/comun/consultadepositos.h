#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

//! The selection of the deposit reports: the quadrant's, and what it hands to the stock situation
//! of one customer: its view, the delivery-date range and the article, family and customer ranges,
//! each with its "all" box (codes in `ArticuloDesde` ... `ClienteHasta` of the ranges; an empty
//! end is an open end).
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
//! customer in the deposit statements.
bool EsCodigoCliente(const QString &codigo);

//! The ranges the deposit statements share, each applied unless its "all" box is ticked: the
//! document's date `columnaFecha`, the article codes (in the article view only), the family and
//! the customer codes, each end that is filled.
void CondicionesDepositos(ConsultaLineas &c, const SeleccionDepositos &s, const QString &columnaFecha);

//! What a deposit statement sums: the lines of the deposit notes, or the lines of the store
//! movements of deposit warehouses.
enum class OrigenDepositos { Albaranes, Partes };

//! The FROM and WHERE lines of a deposit statement in the company :PARIDEMPRESA: the deposit-note
//! lines LD of the notes AL, their customers CL, articles AR and families FA; or the store-movement
//! lines LPA of the movements PA out of a deposit warehouse AL, their articles, families and
//! customers.
QStringList DesdeDepositos(OrigenDepositos origen);

//! A deposit statement from its lines `l` (its SELECT and `DesdeDepositos` with the conditions of
//! its own): binds the company, runs `antes` (conditions of the statement's own that bind values),
//! applies the selection's ranges on the document's date and closes with `agrupar` (GROUP BY and
//! ORDER BY).
ConsultaLineas ConsultaDepositos(const QStringList &l, const SeleccionDepositos &s, OrigenDepositos origen,
                                 int empresa, const std::function<void(ConsultaLineas &)> &antes,
                                 const QStringList &agrupar);
