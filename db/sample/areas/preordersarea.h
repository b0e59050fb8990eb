#pragma once

#include "db/sample/samplearea.h"

//! Purchase pre-orders other sessions left: series "A" and "B" of every company number purchase
//! orders; ANA's list of company 1 and DEMO's list of company 2, both saved under the reference
//! "Reposición enero" and already turned into the company's first purchase order.
class PreOrdersArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("pre-pedidos de compra"); }
    void fill(SampleContext &context) const override;
};
