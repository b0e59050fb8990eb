#pragma once

#include "db/sample/samplearea.h"

//! The cases of the consumption sheet, added after every other area and in company 3 only, so
//! that no figure the other companies' reports read moves: a second delivery note of the
//! customer of the company's first note, under another main agent, holding a return of the first
//! note's first article, a line of AR0006 without first quantity, and the first note's second
//! article once as the first note has it and once under another line name; and, on the company's first purchase note, a returned line
//! and a line without first quantity of its first article.
class ConsumptionArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("consumos"); }
    void fill(SampleContext &context) const override;
};
