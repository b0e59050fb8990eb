#pragma once

#include "core/informes/origenesinforme.h"
#include "core/modules/tdatosinformes.h"
#include "listings/impresion/contratoimpresion.h"

#include <QStringList>

//! What a report form's "Listado" handed to the print dialog, recorded by a test in place of the
//! dialog: the contract's steps up to the dialog run (the selection record written, the datasets
//! offered, the master set), and what they left is kept.
struct ImpresionGrabada
{
    int TipoListado = 0;
    QStringList NombresDatasets;
    OrigenesInforme *Datasets = nullptr;
    data::DataSet *Principal = nullptr;
};

inline ImpresionGrabada GrabarImpresion(ContratoImpresionListado &listado)
{
    PrepararListado(listado);
    ImpresionGrabada g;
    g.TipoListado = listado.TipoListado();
    g.Datasets = &DatosInformes->DatasetsListado();
    g.NombresDatasets = g.Datasets->Nombres();
    g.Principal = DatosInformes->DataSetPrincipalListado;
    return g;
}
