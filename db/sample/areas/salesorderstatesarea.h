#pragma once

#include "db/sample/samplearea.h"

//! Sales orders in the states the order reports tell apart, added after every other area: per
//! company a partly served order ("R") with a line of 10 ordered, 3 served and 2 cancelled and a
//! second line of the same article under another name, a cancelled order ("X"), and two pending
//! orders held ("R") and held for price ("T") in their second state. Besides, articles AR0006 and
//! AR0007 of each group get counters in the deposit warehouse "02" that give the order
//! forecast's two cases.
class SalesOrderStatesArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("estados de pedidos"); }
    void fill(SampleContext &context) const override;
};
