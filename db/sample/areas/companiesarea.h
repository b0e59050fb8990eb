#pragma once

#include "db/sample/samplearea.h"

//! The two company groups (GRUPOSEMPRESAS) and their companies (EMPRESAS): three in the first
//! group, two in the second; one company keeps its books in dollars. The links of a company to
//! VAT types, series, warehouses, agents and routes are set by the masters areas.
class CompaniesArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("empresas"); }
    void fill(SampleContext &context) const override;
};
