#pragma once

#include "db/sample/samplearea.h"

//! What the bulk change of customers reads besides the masters: document layouts of every
//! company for the delivery-note model (type 300) and the invoice model (types 400 and 450), one
//! of type 500 that neither model offers, and each customer's portfolio (that of its payment
//! terms) and currency (its company group's). Added late, so that no figure of the
//! earlier areas moves.
class CustomerBulkChangeArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("cambios agrupados de clientes"); }
    void fill(SampleContext &context) const override;
};
