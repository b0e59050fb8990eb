#pragma once

#include "db/sample/samplearea.h"

//! Two more delivery notes of company 1 (series "A", numbers 900 and 901), made last so that
//! every row above keeps its id, which give the article statistics a missing item for each of
//! their joins: customer "CZ0001" of group 1, a copy of "0000001" without a zone, buys note 900
//! (a copy of note A/1, not invoiced); note 901 (a copy of note A/2 of "0000001") has no route,
//! agent "01" as its main agent and "02" as a secondary one, and one more line that returns
//! its first article (negative quantities and amounts). The notes' totals are those of their lines.
//! Both are dated in late September, before every other note, so that the months other reports
//! pin keep their figures.
class ArticleStatisticsNotesArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("albaranes de las estadísticas de artículos"); }
    void fill(SampleContext &context) const override;
};
