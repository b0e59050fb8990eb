#pragma once

#include "db/sample/samplearea.h"

//! Suppliers of each company group (three per group, codes "01"–"03", not scaled) with their
//! addresses, tax identifiers, payment terms, tariff, VAT regime, paying bank, currency, bank
//! account, representative and characteristics, and the group's withholding types. It draws
//! nothing from the random sequence, so the areas after it keep their values.
class SuppliersArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("proveedores"); }
    void fill(SampleContext &context) const override;
};
