#pragma once

#include "db/sample/samplearea.h"

//! The articles' stock per warehouse, their prices and their tariff, and the purchase documents
//! of every company: two orders, three delivery notes and two invoices (one with two national VAT
//! bases, one intra-community), the payment due dates of the invoices, a payment document and an
//! advance. The same documents in every company; nothing is drawn from the random sequence.
class PurchasesArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("compras"); }
    void fill(SampleContext &context) const override;
};
