#pragma once

#include "db/sample/samplearea.h"

//! Two more delivery notes of company 3 (series "A", numbers 900 and 901), which give the article
//! statistics a missing item for each of their joins: customer "CZ0001" of group 1, a copy of
//! "0000001" without a zone, buys note 900 (a copy of the company's note A/1, not invoiced); note
//! 901 (a copy of its note A/2 of "0000001") has no route, agent "01" as its main agent and "02"
//! as a secondary one, and one more line that returns its first article (negative quantities and
//! amounts). The notes' totals are those of their lines. They are made after every other
//! document and before the stored statistics, which count them; no later area makes customers,
//! notes or lines, so every other row keeps its id. Company 1 keeps its nine notes, and both
//! notes are dated in late September, before every other note, so that the months other reports
//! pin keep their figures.
class ArticleStatisticsNotesArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("albaranes de las estadísticas de artículos"); }
    void fill(SampleContext &context) const override;
};
