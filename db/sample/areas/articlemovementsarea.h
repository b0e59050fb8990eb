#pragma once

#include "db/sample/samplearea.h"

//! Movements of articles besides sales and purchases, added after every other area so that no
//! row before them changes and no statistic above counts them:
//! - per company, in its group's warehouse "01", 15 days before the reference day at 08:00, a
//!   production entry "FE" (goods made: 24 units, 4 boxes, of the group's first article) and a
//!   production exit "FS" (materials used: 10 units of the second article and 6 of the third,
//!   one box each), numbered 901 and 902;
//! - company 1, 14 days before the reference day at 11:00, a sales delivery note that returns
//!   the first line of the company's first note not invoiced: the same header (customer, series,
//!   agents), the series' next number, not invoiced; one line with every quantity and amount of
//!   that line negated; the header's amounts its line's.
class ArticleMovementsArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("movimientos de artículos"); }
    void fill(SampleContext &context) const override;
};
