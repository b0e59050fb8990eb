#pragma once

#include "db/sample/samplearea.h"

//! The cases of the price-list listing, added after every other area and in company group 1 only.
//! Every tariff entry made before is listed on the price lists (`LISTARTARIFA` 1). Five more
//! tariffs follow the group's own (codes "03"-"07" at scale 1: eight in all), and tariffs "01" to
//! "07" get price intervals that start at 1 (see the table in db/README.md): intervals 1-10, 1-50
//! and 11-50, offers with and without dates, an interval without its amount with VAT, an entry
//! without interval rows (AR0004 in "01" and "02"), an entry not listed (AR0006 in "01",
//! `LISTARTARIFA` 0) and an article priced in "02" but not in "01" (AR0007).
class TariffComparisonArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("comparativo de tarifas"); }
    void fill(SampleContext &context) const override;
};
