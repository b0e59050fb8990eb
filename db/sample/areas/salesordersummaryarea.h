#pragma once

#include "db/sample/samplearea.h"

//! Sales orders of company 3 numbered from 2000, added last, with what the order summary tells
//! apart: an order being assembled ("M" / "A") with two agents, commission rows for both on its
//! first line and for one each on the others, a line with a discount and the family-less AR0005;
//! a pending order ready for delivery ("P" / "L") with an over-served line and an upper-case
//! reference; a cancelled order ("X" / "M") with a lower-case reference.
class SalesOrderSummaryArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("resumen de pedidos"); }
    void fill(SampleContext &context) const override;
};
