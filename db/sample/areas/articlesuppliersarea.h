#pragma once

#include "db/sample/samplearea.h"

//! The suppliers of each article: its habitual supplier, and for the first article of each group
//! a second one, so that a supplier range can meet an article twice.
class ArticleSuppliersArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("proveedores de artículos"); }
    void fill(SampleContext &context) const override;
};
