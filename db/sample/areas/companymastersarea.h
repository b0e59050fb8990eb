#pragma once

#include "db/sample/samplearea.h"

//! Masters of each company: document and invoice series (one private), agent profiles and sales
//! agents; then the company's own links to its group's masters (VAT types of carriage, financing
//! and intra-community sales; the series, warehouse, agent and route of EDI orders).
class CompanyMastersArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("maestros de la empresa"); }
    void fill(SampleContext &context) const override;
};
