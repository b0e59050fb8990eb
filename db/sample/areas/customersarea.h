#pragma once

#include "db/sample/samplearea.h"

//! Customers of each company group (6 × scale per group, codes from "0000001"), each with its
//! agent (one of the group's companies' agents), zone, route, customer type, customer group,
//! payment term, tariff, VAT regime and transport agency, and its registration date.
class CustomersArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("clientes"); }
    void fill(SampleContext &context) const override;
};
