#pragma once

#include "db/sample/samplearea.h"

//! The customer statistics (`ESTADISTICASCLIENTEMES`), made last by the server's regeneration
//! procedure itself (`PRGENERARESTADISTICACLIENTES`) for every company and every year in which
//! it has invoiced delivery notes, so that regenerating untouched sample data changes no row.
//! Companies run in id order, so the group's shares are final once its last company has run.
class CustomerStatisticsArea : public SampleArea
{
public:
    QString name() const override { return QStringLiteral("estadísticas de clientes"); }
    void fill(SampleContext &context) const override;
};
