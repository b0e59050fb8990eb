#pragma once

#include "db/sample/samplearea.h"

//! The customer/family/article statistics (ESTADISTICA_CLI_FAM_ARTICULOS) of every company over
//! the years of its delivery notes, written at family level by the server's own procedure (the
//! part of the family regeneration that writes that table) once every note of the sample exists,
//! so that regenerating them from the untouched notes changes no row.
class FamilyStatisticsArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("estadísticas: clientes, familias y artículos"); }
    void fill(SampleContext &context) const override;
};
