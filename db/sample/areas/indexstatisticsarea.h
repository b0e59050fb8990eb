#pragma once

#include "db/sample/samplearea.h"

//! Adds no row: recomputes the selectivity of every index over the rows inserted so far, before
//! the areas that derive their rows from the documents through the server's own procedures, so
//! that those run with the plans of a database in use and not with the empty statistics of a new
//! one (on a large sample the difference is minutes).
class IndexStatisticsArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("estadísticas de los índices"); }
    void fill(SampleContext &context) const override;
};
