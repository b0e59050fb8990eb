#pragma once

#include "db/sample/samplearea.h"

//! Supplier payments in the states the payment due dates read, on the two purchase invoices of
//! each company: the invoices' paying bank, the forecasts' and documents' dates, amounts and
//! audit columns, open forecasts in state "I", and besides the paid transfer of the purchases
//! area one listed document ("L") that pays both invoices and one paid document without bank.
class SupplierPaymentsArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("pagos a proveedores"); }
    void fill(SampleContext &context) const override;
};
