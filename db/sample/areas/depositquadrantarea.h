#pragma once

#include "db/sample/samplearea.h"

//! The deposit quadrant's customers, with fixed quantities, in every company of a group with
//! enough customers: the deposit warehouse of every deposit-note line (the group's "02" for the
//! lines made before), warehouse "03" made a second deposit warehouse, six more deposit-note
//! customers (ten in all, more than a printed quadrant holds), one of them holding one article in
//! both deposit warehouses and taking some of it out with an "ST" slip, and a customer whose
//! goods on deposit come only from a store-out "S" of a deposit warehouse.
class DepositQuadrantArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("cuadrante de depósitos"); }
    void fill(SampleContext &context) const override;
};
