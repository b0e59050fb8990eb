#pragma once

#include "db/sample/rowinserter.h"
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

//! The inserters of the deposit tables, as the deposit areas fill them: notes, their lines,
//! warehouse slips and their lines.
struct DepositTables
{
    explicit DepositTables(SampleContext &context);
    RowInserter notes, noteLines, slips, slipLines;
};
