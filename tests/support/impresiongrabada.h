#pragma once

#include "core/informes/origenesinforme.h"
#include "core/modules/tdatosinformes.h"
#include "listings/impresion/contratoimpresion.h"

#include <QStringList>
#include <QVariantMap>

//! What a report form's "Listado" handed to the print dialog, recorded by a test in place of the
//! dialog: the contract's steps up to the dialog run (the selection record written, the datasets
//! offered, the master set), and what they left is kept.
struct ImpresionGrabada
{
    int TipoListado = 0;
    QStringList NombresDatasets;
    OrigenesInforme *Datasets = nullptr;
    data::DataSet *Principal = nullptr;
    //! The selection record as it was written, by field name.
    QVariantMap Seleccion;
};

inline ImpresionGrabada GrabarImpresion(ContratoImpresionListado &listado)
{
    PrepararListado(listado);
    ImpresionGrabada g;
    g.TipoListado = listado.TipoListado();
    g.Datasets = &DatosInformes->DatasetsListado();
    g.NombresDatasets = g.Datasets->Nombres();
    g.Principal = DatosInformes->DataSetPrincipalListado;
    data::DataSet &seleccion = *DatosInformes->RxDatosSeleccion;
    for (int i = 0; seleccion.isActive() && i < seleccion.fieldCount(); ++i)
        g.Seleccion.insert(seleccion.field(i)->fieldName(), seleccion.field(i)->value());
    return g;
}
