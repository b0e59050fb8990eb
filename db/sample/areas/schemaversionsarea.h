#pragma once

#include "db/sample/samplearea.h"

//! Versions recorded by the suite's other programs in BDTessara. The reporting module's own
//! versions (ALIASNAME "LISTADOS") are absent: its upgrade has not run on a new database. Some
//! rows carry the same numbers as the module's versions under another ALIASNAME.
class SchemaVersionsArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("versiones"); }
    void fill(SampleContext &context) const override;
};
