#pragma once

#include "db/sample/samplearea.h"

//! User groups and users (GRUPOSUSUARIOS, USUARIOS), the administrator login "SYSDBA" first.
class UsersArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("usuarios"); }
    void fill(SampleContext &context) const override;
};
