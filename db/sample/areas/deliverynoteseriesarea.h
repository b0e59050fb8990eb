#pragma once

#include "db/sample/samplearea.h"

//! Which document series of every company may number sales delivery notes: "A" and "R" may,
//! "B" may not; "R" (delivery on the route) is the one internal series.
class DeliveryNoteSeriesArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("series de albaranes de venta"); }
    void fill(SampleContext &context) const override;
};
