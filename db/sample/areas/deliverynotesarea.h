#pragma once

#include "db/sample/samplearea.h"

//! Sales delivery notes of each company with their lines, to the customers of the company's
//! group: a fixed set that every last-price and sales report can rely on (pairs sold twice, a
//! note at 23:59, two lines of one article in one note, a discontinued article), and more at
//! larger scales.
class DeliveryNotesArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("albaranes de venta"); }
    void fill(SampleContext &context) const override;
};
