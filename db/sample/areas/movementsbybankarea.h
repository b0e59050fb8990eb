#pragma once

#include "db/sample/samplearea.h"

//! Collection movements of every state over one month in two banks, for the collections of the
//! day and the collections and payments by bank (company 3 only, so no figure of the other
//! companies moves; movements numbered 901 on, collection documents 2201 on): collections of
//! invoices and documents, a return with the movement it returns, advances on an order and on a
//! delivery note and free ones, each with the collection that settles it; the documents carry
//! their agent and portfolio. And purchase advances of company 3: one a payment document took
//! up, one free on the second bank.
class MovementsByBankArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("movimientos de cobro por banco"); }
    void fill(SampleContext &context) const override;
};
