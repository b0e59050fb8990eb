#pragma once

#include "db/sample/samplearea.h"

//! The withholding and alcohol cases, added after every other area so that the rows before keep
//! their ids. The articles AR0001-AR0003 of every group get their alcohol data (grade, type,
//! bottle capacity: 4.5 "CER" 1.0, 13 "VIN" 0.7, 40 "DES" 1.5). Invoice 3 of every company (whose
//! withholding is 15 %) gets the type "PRO" of its group, applied before VAT ("A"). Company 1's
//! invoice A 700 (stamped 23:59) carries 7 l of 40 "DES" and 10 seals of 0.7, its proforma P 701
//! 3.3 l of 4.5 "CER". In company 3 only,
//! invoices of series "A" numbered 2400-2406 and "R" 5 carry one, two, three or no withholdings
//! (see the table in db/README.md); the totals subtract every withholding.
class WithholdingsAlcoholArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("retenciones y alcoholes"); }
    void fill(SampleContext &context) const override;
};
