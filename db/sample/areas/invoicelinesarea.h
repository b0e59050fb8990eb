#pragma once

#include "db/sample/samplearea.h"

//! The lines of every sales invoice (two articles sharing each tax base, so the lines add up to
//! the invoice's bases) and its accounting bases (one ledger account per tax base, at 68 % cost,
//! and on the first invoice of each company an account whose net amount is 0).
class InvoiceLinesArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("líneas de facturas de venta"); }
    void fill(SampleContext &context) const override;
};
