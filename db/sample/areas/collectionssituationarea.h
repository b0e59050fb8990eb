#pragma once

#include "db/sample/samplearea.h"

//! What the collections situation reads besides the due dates and documents of the invoices:
//! the collection movements "C" of what every document has collected (its IMPORTECOBRADO), the
//! new document each returned document of invoice 4 was replaced by (NUEVODOCPORDEVOLUCION),
//! and in company 2 one case of each situation the report tells apart (documents numbered from
//! 600): a document paying two due dates, returned documents replaced by a new one whose
//! collected part is below, equal to and above its amount, a document returned after paying two
//! due dates whose return is not dealt with, documents in the portfolio, remitted and at risk,
//! a document without invoice, due dates without document in the line states "X", "P" and none,
//! and an invoice whose due dates are paid by eleven documents.
class CollectionsSituationArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("situacion de cobros"); }
    void fill(SampleContext &context) const override;
};
