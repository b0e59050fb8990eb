#pragma once

#include "db/sample/samplearea.h"

//! The suite's stored statistics over two years: sales per customer, family, article and month
//! worked out from the delivery notes (the notes span the end of one year and the start of the
//! next), and purchases per supplier and month for the same two years. The sales per customer
//! and month come last (CustomerStatisticsArea).
class StatisticsArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("estadísticas"); }
    void fill(SampleContext &context) const override;
};
