#pragma once

#include "db/sample/samplearea.h"

//! What the sales reports read around the delivery notes and invoices: the notes' full header
//! (customer data, payment term, route, subject, warehouse, amounts, invoice) and line detail
//! (taxes, average cost, lots), their agents and transport, customers' shipping and collection
//! addresses, orders and quotations with lines and agents, the invoices' due dates and the
//! collection documents and movements in several states and banks.
class SalesDocumentsArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("documentos de venta y cobros"); }
    void fill(SampleContext &context) const override;
};
