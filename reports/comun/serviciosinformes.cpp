/*
 * Keeps the single services table the report forms share, and lets a print request run its
 * selection step and offer its non-null datasets.
 */
#include "reports/comun/serviciosinformes.h"

#include "core/informes/origenesinforme.h"

ServiciosInformes &Servicios()
{
    static ServiciosInformes servicios;
    return servicios;
}

void PeticionListado::EscribirSeleccion()
{
    if (Seleccion)
        Seleccion();
}

void PeticionListado::OfrecerDatasets(OrigenesInforme &origenes)
{
    for (const auto &[nombre, dataSet] : Datasets)
        if (dataSet)
            origenes.Ofrecer(nombre, *dataSet);
}
