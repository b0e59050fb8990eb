#pragma once

#include "db/sample/samplearea.h"

//! Complex commissions of each company's agents and profiles, and a settlement already worked
//! out for the first company in the suite's work table.
class ComplexCommissionsArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("comisiones complejas"); }
    void fill(SampleContext &context) const override;
};
