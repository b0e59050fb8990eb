#pragma once

#include "db/sample/samplearea.h"

//! The customers' bonus groups: in each company group "B1" (2.5 %, accumulated over all sales)
//! and "B2" (1 %, earned article by article); customers 0000001 and 0000003 in "B1", 0000002 and
//! 0000005 in "B2", the other customers in none. Added late, so that no figure of the earlier
//! areas moves.
class CustomerBonusArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("bonificaciones de clientes"); }
    void fill(SampleContext &context) const override;
};
