#pragma once

#include "db/sample/samplearea.h"

//! The supplier statistics (`ESTADISTICASPROVEEDORMES`), made last by the server's regeneration
//! procedure itself (`PRGENERARESTADISTICAPROVEEDORES`, every note "T", dated by the note "A", as
//! the statistics form regenerates) for every company and every year in which it has purchase
//! delivery notes, so that regenerating untouched sample data changes no figure. Every row is
//! marked regenerated at the reference day's midnight.
class SupplierStatisticsArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("estadísticas de proveedores"); }
    void fill(SampleContext &context) const override;
};
