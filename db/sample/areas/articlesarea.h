#pragma once

#include "db/sample/samplearea.h"

//! Articles of each company group with their families and family groups, and a few lots.
//! The first eight articles of a group are fixed (types, families, one discontinued); the scale
//! adds more.
class ArticlesArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("artículos"); }
    void fill(SampleContext &context) const override;
};
