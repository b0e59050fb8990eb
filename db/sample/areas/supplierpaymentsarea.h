#pragma once

#include "db/sample/samplearea.h"

//! Supplier payments in the states the payment due dates read: the purchase invoices' bank and
//! the earlier due dates completed (open ones "I", the transfer paid "C"), and per company five
//! more invoices of series "A" (numbers 3 to 7): one open in two due dates, two paid together by
//! one listed document ("L"), one paid ("C") from a bank of its own and one paid by a document
//! without bank.
class SupplierPaymentsArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("pagos a proveedores"); }
    void fill(SampleContext &context) const override;
};
