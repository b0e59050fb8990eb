#pragma once

#include "db/sample/samplearea.h"

//! The suite's stored statistics over two years: sales per customer, family, article and month
//! worked out from the delivery notes (the notes span the end of one year and the start of the
//! next). The sales per customer and month (CustomerStatisticsArea) and the purchases per supplier
//! and month (SupplierStatisticsArea) come last.
class StatisticsArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("estadísticas"); }
    void fill(SampleContext &context) const override;
};
