#pragma once

#include "db/sample/samplearea.h"

//! Goods on deposit with customers: deposit notes with their lines for the first customers of
//! each company's group, and warehouse slips with lines: store-outs of the group's deposit
//! warehouse to customers and an entry into its first warehouse.
class DepositsArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("depósitos"); }
    void fill(SampleContext &context) const override;
};
