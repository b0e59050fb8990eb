#pragma once

#include "db/sample/samplearea.h"

//! Purchase invoices at the edges of the purchase VAT summary, added after every other area, in
//! company 1 only, series "A" numbers 700–702 (they have no payment forecasts):
//! - 700 of supplier "02", 8 days before the reference day, payment "R60": no tax bases, carriage
//!   20.00 and expenses 5.00 (total 25.00), paid in full, transferred to accounting, no postcode
//!   and no reference;
//! - 701 of supplier "02", 4 days before, payment "TRA": national bases "G" 100.00 at 21 % and "R"
//!   50.00 at 10 %, intra-community bases "G" 80.00 and 40.00 at 21 %, withholding 15 % of the
//!   national bases (22.50), total 273.50, paid 300.00 (beyond the total), postcode "28001",
//!   reference "ALB-C-701";
//! - 702 of supplier "01", 2 days before, payment "R30": one national base "G" 200.00 at 21 % with
//!   a 5.2 % surcharge (total 252.40), paid in full, transferred to accounting, postcode "12590",
//!   no reference.
class PurchaseInvoiceEdgesArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("facturas de compra en los bordes"); }
    void fill(SampleContext &context) const override;
};
