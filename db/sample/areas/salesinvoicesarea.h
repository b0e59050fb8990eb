#pragma once

#include "db/sample/samplearea.h"

//! Sales invoices of each company with their agents' commission summaries (one invoice shared by
//! two agents, two invoices with the same totals, one unpaid, one paid), and the alcohol summaries
//! of some invoices of the first company of each group.
class SalesInvoicesArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("facturas de venta"); }
    void fill(SampleContext &context) const override;
};
