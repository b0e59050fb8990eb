#pragma once

#include "db/sample/samplearea.h"

//! The deposit stock situation of one customer, with fixed quantities: the fourth customer of
//! each company's group holds on deposit lines with pre-assigned quantities, an article written
//! with two names, a double-stock article used up, the family-less AR0005 and a note dated before
//! the initial-stock date; its warehouse slips are a store-out of the deposit warehouse (also
//! before that date), a store-out of type "ST" of the deposit warehouse and a store-out of an
//! ordinary warehouse.
class DepositSituationArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("situación de depósitos"); }
    void fill(SampleContext &context) const override;
};
