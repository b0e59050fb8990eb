#pragma once

#include "db/sample/samplearea.h"

//! Currencies (MONEDAS: the euro "EUR" and the US dollar "USD", with their flag pictures) and
//! the exchange rates between them in both directions (CAMBIODIVISAS).
class CurrenciesArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("monedas"); }
    void fill(SampleContext &context) const override;
};
