#pragma once

#include "db/sample/samplearea.h"

//! The cases of the supplier listings, added after the other purchase data so that no figure of
//! the earlier areas moves. Group 1 gains five suppliers (codes "04" to "08", copies of "02" without its rappel):
//! "04" without payment method or postal code and without purchases; "05" whose only purchase
//! delivery note has no date; "06" whose only note is company 2's, dated inside the two months
//! before the reference day's month; "07" whose only note is dated at 23:00 of the day before that
//! period; "08" whose only note is dated on the period's last day in the evening. The notes copy
//! the first note of their company (series, warehouse), numbers from 9500, without lines.
class SupplierListingArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("listado de proveedores"); }
    void fill(SampleContext &context) const override;
};
