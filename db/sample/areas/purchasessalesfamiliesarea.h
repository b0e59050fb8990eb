#pragma once

#include "db/sample/samplearea.h"

//! What the purchases against sales by family statistic tells apart, added after every other area
//! so no row before it changes (company group 1, company 1):
//! - every purchase delivery-note line's gross amount `IMPORTEBRUTO` = first-unit quantity ×
//!   price (the column is new; the lines above get it too);
//! - three articles of group 1 that nothing else uses: CV0001 (family "BEB", one stock unit,
//!   last purchase 2.00, average cost 1.90, 30 units in warehouse "01"), bought and never sold;
//!   CV0002 (family "ALI", double stock, 12.00 / 11.50, no warehouse row), bought and never sold;
//!   CV0003 (family "LIM", 7.00 / 6.65, 15 units in "01"), neither bought nor sold;
//! - purchase delivery note "A" 2400 of supplier "02", 10 days before the reference day at 10:00,
//!   not invoiced: CV0001 10 × 2.00 and CV0002 24 units (4 boxes) × 12.00.
class PurchasesSalesFamiliesArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("compras y ventas por familias"); }
    void fill(SampleContext &context) const override;
};
