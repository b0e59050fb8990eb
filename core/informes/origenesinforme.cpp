/*
 * Wraps program datasets in report bridges, owning each bridge while a registry maps its name to a
 * plain pointer for lookups and for handing the datasets to an engine.
 */
#include "core/informes/origenesinforme.h"

#include "platform/report/render/reportengine.h"

OrigenesInforme::OrigenesInforme() = default;
OrigenesInforme::~OrigenesInforme() = default;

OrigenDatosInforme *OrigenesInforme::Ofrecer(const QString &nombre, data::DataSet &dataSet)
{
    auto origen = std::make_unique<OrigenDatosInforme>(nombre, dataSet);
    OrigenDatosInforme *p = origen.get();
    // a replaced bridge stays alive until this object goes: the engine may still hold it
    m_origenes.push_back(std::move(origen));
    m_registro.add(nombre, p);
    return p;
}

OrigenDatosInforme *OrigenesInforme::Buscar(const QString &nombre) const
{
    // The cast holds because Ofrecer alone adds to this registry, and it adds OrigenDatosInforme
    // objects.
    return static_cast<OrigenDatosInforme *>(m_registro.find(nombre));
}

void OrigenesInforme::OfrecerA(report::ReportEngine &motor) const
{
    for (const QString &nombre : m_registro.availableDatasetNames())
        motor.offerDataSet(nombre, m_registro.find(nombre));
}
