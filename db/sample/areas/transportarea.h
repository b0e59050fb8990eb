#pragma once

#include "db/sample/samplearea.h"

//! What the truck sales report needs: every article's characteristics row but AR0007's (so its
//! lines show no article code), two more vehicles per group ("5678-" Iveco, carrying notes, and
//! "9999-" Renault, carrying none), company 1's transport records spread over both vehicles, both
//! drivers and both agencies, a transport record on company 3's note 1001 (whose first line has
//! two line agents), and shipping addresses in towns other than their customer's.
class TransportArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("transporte"); }
    void fill(SampleContext &context) const override;
};
