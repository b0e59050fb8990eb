#pragma once

#include "db/sample/samplearea.h"

//! What the truck-load report reads besides the orders copied from the notes: every order's
//! load-preparation day (the day before its delivery), and two more orders of company 1 after
//! those: number 5, pending, without route or shipping method, whose lines hold a sale and a
//! return of the same article, a line of zero quantities and a line in warehouse "02", where its
//! article has no stock row; number 6, pending, shipped by the group's agency "01".
class LoadsArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("cargas"); }
    void fill(SampleContext &context) const override;
};
