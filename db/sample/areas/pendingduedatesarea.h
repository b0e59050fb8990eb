#pragma once

#include "db/sample/samplearea.h"

//! Pending due dates spread around the reference day for the planning and ageing reports:
//! collection documents numbered 800 on in every company, falling due from 1,000 days before
//! the reference day to 200 days after it (some at a time of day), a few partly collected, two
//! credits, and a customer whose due dates add up to 0.
class PendingDueDatesArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("vencimientos pendientes"); }
    void fill(SampleContext &context) const override;
};
