#pragma once

#include "db/sample/samplearea.h"

//! What the purchase-order summary by article tells apart, added after every other area:
//! - every order line made so far is received into its order's warehouse, and every order is
//!   expected on the latest day of its lines;
//! - company 3, series "A" (2102 in "B"): 2100 of supplier "01", partly received ("R"), 5 days before the
//!   reference day, expected 2 days after, with AR0001 10 / 5 ordered and 12 / 6 received (beyond
//!   the order) at 2.00 into warehouse "01", AR0005 (no family) 5 / 0 at 3.50 into "02", AR0002
//!   8 / 4 at 1.00 into warehouse "01" of the other company group and AR0003 2 / 1 at 4.00 into no
//!   warehouse; 2101 of "02", received ("S", prices with VAT), 12 days before, with AR0003 6 / 3
//!   received in full at 4.00 into "02"; 2102 of "03", cancelled ("X"), 40 days before, with
//!   AR0002 3 / 0 at 1.50 into "01"; 2104 of "02", pending, 1 day before, without lines;
//! - company 2, series "A": 2103 of "01", pending ("P"), 2 days before, with AR0004 7 / 0 at 2.25
//!   into "03".
class PurchaseOrderSummaryArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("resumen de pedidos de compra"); }
    void fill(SampleContext &context) const override;
};
