#pragma once

#include "db/sample/samplearea.h"

//! The cases of the yearly listing of operations per customer, added after every other area and
//! in company 3 only (invoice numbers 2300-2399), so that no figure of the other companies moves.
//! The VAT regimes get their kind (`TIPOREGIMENIVA`: "GEN" 0, "REC" 1, "EXE" 2, "INT" 3). Nine
//! customers of group 1 (codes "CT0001"-"CT0009"): CT0001 and CT0002 share the tax number
//! "B34700001" (CT0002 has the smaller name and address), CT0003 and CT0004 have none (null),
//! CT0005 and CT0006 an empty one, CT0007-CT0009 numbers of their own. Their invoices lie over
//! the four quarters of the year before the reference day's year (Y0) and of that year (Y1); see
//! the table in db/README.md. CT0007's total in Y0 is 3005.06 exactly, CT0008's 3005.05; CT0009
//! has only invoices that are never counted (private series "P", a withholding, regime "INT").
class OperationsListingArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("operaciones con terceros"); }
    void fill(SampleContext &context) const override;
};
