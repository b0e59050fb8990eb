#pragma once

#include "db/sample/samplearea.h"

//! What the transport invoice listing tells apart, added after every other area, so no row
//! before it changes:
//! - six articles of every company group, one of each type the listing's "Tipo artículo" names
//!   that the articles above lack: TR0001 "P" (punto verde), TR0002 "V" (varios), TR0003 "B"
//!   (a normal one), TR0004 "C" (canon), TR0005 "R" (radial) and TR0006 with an empty type (not
//!   null), without warehouse rows nor tariffs;
//! - company 3, series "A", purchase delivery notes whose lines have warehouses of their own
//!   (the header's is "01"), older than the suppliers' last purchases above (supplier "03" still
//!   has none):
//!   2300 of supplier "01", 62 days before the reference day, not invoiced, lines TR0001 10 ×
//!   0.125 in "01", TR0002 2 × 15.00 in "02", TR0003 24 × 0.30 without warehouse and AR0005 (no
//!   family, type "E") 5 × 3.50 in "02";
//!   2301 of supplier "02", 61 days before at 23:59:30, invoiced (the company's first purchase
//!   invoice), lines TR0004 1 × 12.40 in "01", TR0005 3 × 2.75 in "02", TR0006 6 × 1.10 in "01",
//!   AR0006 (type "N") 12 × 0.95 in "01" and AR0007 (type "S") 1 × 25.00 in "02";
//!   2302 of supplier "02", 60 days before, not invoiced, without lines.
//!   Gross and base = the lines' sum, VAT 21 %, total base + VAT; 2301 has a 2 % prompt-payment
//!   discount noted on its header.
class TransportInvoiceArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("factura de transporte"); }
    void fill(SampleContext &context) const override;
};
