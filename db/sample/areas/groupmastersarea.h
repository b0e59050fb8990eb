#pragma once

#include "db/sample/samplearea.h"

//! Masters of each company group: warehouses, tariffs, banks with their interest intervals, VAT
//! types and regimes, portfolios and payment terms, routes, zones, customer types and groups,
//! transport agencies and the values of the company characteristics. The counts of the bigger
//! ones grow with the scale.
class GroupMastersArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("maestros del grupo"); }
    void fill(SampleContext &context) const override;
};
