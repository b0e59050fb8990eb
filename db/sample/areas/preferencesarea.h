#pragma once

#include "db/sample/samplearea.h"

//! Stored user preferences (PREFERENCIASUSUARIOS) of the demo users: default output, attachment
//! format, tariff, company and warehouse; one value out of range; everything else at its default.
class PreferencesArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("preferencias"); }
    void fill(SampleContext &context) const override;
};
