#pragma once

#include "db/sample/samplearea.h"

//! The cases of the commission reports, added after every other area and in company 3 only, so
//! that no figure of the other companies moves. Delivery notes 1001-1003 (copies of the company's
//! first note, not invoiced): collected to the cent, 0.005 short and far short; note 1001 also
//! with prompt-payment and commercial discounts, a second agent that is not the principal one,
//! its first line under two line agents and its last line under none. Invoices 1001-1006 (copies
//! of the company's invoice A/1 with its agents' summary): 100.00 with 99.50, 99.49 and 120.00
//! collected, 0.30 with nothing collected, and credit notes of -100.00 with -100.00 and -50.00
//! collected; invoices 1004 and 1006 go to a customer without customer group or type.
class CommissionCasesArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("comisiones"); }
    void fill(SampleContext &context) const override;
};
