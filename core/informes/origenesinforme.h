#pragma once

#include "core/informes/origendatosinforme.h"
#include "platform/report/model/datasetregistry.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace data {
class DataSet;
}
namespace report {
class ReportEngine;
}

//! The program's datasets a listing offers to its layouts, by the names the layouts use
//! (`tEmpresas`, `RxDatosSeleccion`, ...). It keeps one OrigenDatosInforme per dataset and the
//! registry the engine and the designer look names up in (without regard to case).
class OrigenesInforme
{
public:
    OrigenesInforme();
    ~OrigenesInforme();
    OrigenesInforme(const OrigenesInforme &) = delete;
    OrigenesInforme &operator=(const OrigenesInforme &) = delete;

    //! Offers a dataset under a name; a name offered before now names this dataset.
    OrigenDatosInforme *Ofrecer(const QString &nombre, data::DataSet &dataSet);
    //! The offered dataset of that name; null when there is none.
    OrigenDatosInforme *Buscar(const QString &nombre) const;
    QStringList Nombres() const { return m_registro.availableDatasetNames(); }
    //! What the designer takes (its field lists and expression checks).
    const report::DataSetRegistry &Registro() const { return m_registro; }
    //! Offers every dataset to an engine, in the order offered; the layout names its master.
    void OfrecerA(report::ReportEngine &motor) const;

private:
    std::vector<std::unique_ptr<OrigenDatosInforme>> m_origenes;
    report::DataSetRegistry m_registro;
};
