#pragma once

#include "db/sample/samplearea.h"

//! Sales invoices at the edges of the invoice summary, added after every other area, in company 1
//! only: "A" 700 of customer 0000003, stamped two days after the reference day at 23:59, collected
//! beyond its total (600.00 of 500.00), reference "ALB-XYZ-77", with two tax bases carrying a
//! surcharge (VAT "G" 300.00 at 21 % + 5.2 %, VAT "S" 100.00 at 4 % + 0.5 %); in the private
//! series "P", 700 of customer 0000001 with total 0, nothing collected and no reference (one base
//! of VAT "E" at 0), and 701 of customer 0000001, a proforma of bases "G" 100.00 and "R" 200.00
//! (total 341.00, nothing collected, reference "P-1"). The invoices have no lines.
class SalesInvoiceEdgesArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("facturas de venta en los bordes"); }
    void fill(SampleContext &context) const override;
};
