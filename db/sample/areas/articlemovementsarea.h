#pragma once

#include "db/sample/samplearea.h"

//! Production movements, added after every other area so that no row before them changes and
//! no statistic above counts them: per company, in its group's warehouse "01", 15 days before
//! the reference day at 08:00, a production entry "FE" (goods made: 24 units, 4 boxes, of the
//! group's first article) and a production exit "FS" (materials used: 10 units of the second
//! article and 6 of the third, one box each), numbered 901 and 902.
class ArticleMovementsArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("movimientos de artículos"); }
    void fill(SampleContext &context) const override;
};
