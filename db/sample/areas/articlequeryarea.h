#pragma once

#include "db/sample/samplearea.h"

//! Negative stocks for the extended article query, in company group 1's third warehouse ("03"):
//! AR0001 at -3 and AR0005 at -0.005 (single stock), AR0006 at -3 in its second unit while its
//! first is 6 (double stock). Added after the price-list cases.
class ArticleQueryArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("consulta ampliada de artículos"); }
    void fill(SampleContext &context) const override;
};
