#pragma once

#include "db/sample/samplearea.h"

//! The cases of the customer listings and of the article history per customer, added last so
//! that no figure of the earlier areas moves. Group 1 gains seven customers (codes "CM00001" to
//! "CM00007", copies of 0000001): one without agent, zone, type, route or group; invoicing flags
//! null, 0 and 1; postal codes sharing the prefix "46" and one without postal code; and customers
//! whose only delivery notes are company 2's (series of its first note, numbers from 2500): three
//! notes without lines, one undated, one dated on the last day of the month before the reference
//! day at 00:00 and one later that day, and two notes to two shipping addresses with boxes, a
//! return, a line of quantity and amount 0 and an article of double stock.
class CustomerListingArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("listado de clientes"); }
    void fill(SampleContext &context) const override;
};
