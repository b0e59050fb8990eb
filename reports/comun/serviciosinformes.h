#pragma once

#include "listings/impresion/contratoimpresion.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
namespace data {
class DataSet;
}

//! What "Listado" of a report form hands to the listing print dialog, as the print contract: the
//! listing type whose listings it offers, the step that writes the selection record, the form's
//! own datasets offered to the layouts by name (after "tEmpresas" and "RxDatosSeleccion") and the
//! master dataset of the listing. The contract runs each step once.
class PeticionListado : public ContratoImpresionListado
{
public:
    int Tipo = 0;
    std::function<void()> Seleccion;
    QList<QPair<QString, data::DataSet *>> Datasets;
    data::DataSet *Principal = nullptr;

    void EscribirSeleccion() override;
    void OfrecerDatasets(OrigenesInforme &origenes) override;
    data::DataSet *DataSetPrincipal() override { return Principal; }
    int TipoListado() override { return Tipo; }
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
    //! Asks the suite's main program to open an article's card.
    std::function<void(int idArticulo)> AbrirArticulo;
    //! Writes the EDI invoice file through the outside EDI library, which also marks the invoices
    //! it transfers; the ids go as decimal texts. False when the library or its function is
    //! missing: nothing was done (left empty, the same).
    std::function<bool(bool influyeEdi, int tipoPrograma, int idEmpresa, int idGrupoEmpresas, int idUsuario,
                       const QString &fichero, const QString &rutaBaseDatos, const QString &usuarioBaseDatos,
                       const QString &password, const QStringList &idsFacturas)>
        GenerarFicheroEDI;
    //! The EDI library's place as the settings name it, and why they did not when a setting was
    //! passed over, for the message that says it is missing.
    std::function<QString()> LibreriaEDI;
    //! Runs a report form's print contract through the listing print dialog, modally.
    std::function<void(ContratoImpresionListado &listado)> ImprimirListado;
};

//! The services in use.
ServiciosInformes &Servicios();
