#pragma once

#include "core/modules/tdatosinformes.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class OrigenesInforme;
namespace data {
class DataSet;
}

//! What "Listado" hands to the listing print dialog: the listing type whose listings it offers,
//! the selection record written for the print (the totalling flags included), the datasets
//! offered to the layouts by name and the master dataset of the listing.
struct PeticionListado
{
    int TipoListado = 0;
    ArgumentosSeleccion Seleccion;
    QStringList NombresDatasets;
    OrigenesInforme *Datasets = nullptr;
    data::DataSet *Principal = nullptr;
};

//! What the report forms need from the program above them. The program installs each at start;
//! one left empty does nothing.
struct ServiciosInformes
{
    //! Closes a report form hosted in the main window (going back, which ends the program).
    std::function<void(QWidget *formulario)> Cerrar;
    //! Shows a help page of the program's help folder.
    std::function<void(const QString &pagina)> MostrarAyuda;
    //! Asks the suite's main program to open a document (3: delivery note).
    std::function<void(int tipoDocumento, int idDocumento)> AbrirDocumento;
    //! Shows the listing print dialog, modally.
    std::function<void(const PeticionListado &peticion)> ImprimirListado;
};

//! The services in use.
ServiciosInformes &Servicios();
