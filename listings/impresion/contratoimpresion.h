#pragma once

class OrigenesInforme;
class QWidget;
class TFormImprimirListado;
namespace data {
class DataSet;
}

//! The print contract: what a report form that prints through a stored listing gives the print
//! dialog. A form implements this interface (or fills the report frame's PeticionListado) and
//! hands it to ImprimirConListado, which runs every step once, in this order:
//!   1. has the form write the selection record (EscribirSeleccion: CargarRxDatosSeleccion of
//!      TDatosInformes, possibly more fields in a second edit);
//!   2. empties the datasets offered to the layouts and offers "tEmpresas", "RxDatosSeleccion" and
//!      then the form's own datasets (OfrecerDatasets), in that order;
//!   3. makes the form's master dataset the master of the run (DataSetPrincipalListado);
//!   4. creates the print dialog with the form's listing type, lets the form set the dialog's
//!      optional fields (a type range, copies, e-mail subject and recipients, a listing to
//!      preselect), shows it modally, lets the form read the results (summary sheet, grouping) and
//!      frees it.
//! Report forms reach ImprimirConListado through the program (Servicios().ImprimirListado).
class ContratoImpresionListado
{
public:
    virtual ~ContratoImpresionListado() = default;

    //! Step 1: the criteria into the selection record.
    virtual void EscribirSeleccion() = 0;
    //! Step 2: the form's own datasets, by the names its layouts use (origenes.Ofrecer(name, ds)).
    virtual void OfrecerDatasets(OrigenesInforme &origenes) = 0;
    //! Step 3: the dataset that drives the detail band (one of those offered).
    virtual data::DataSet *DataSetPrincipal() = 0;
    //! Step 4: the listing type to print (often computed from the chosen order).
    virtual int TipoListado() = 0;
    //! Optional fields of the dialog before it shows (TipoListado2, NumeroCopias, AsuntoEmail, ...).
    virtual void PrepararDialogo(TFormImprimirListado &) {}
    //! The dialog's results after it closed (Resumen, Previsualizar, Agrupacion, ValorPrevListar).
    virtual void DialogoCerrado(TFormImprimirListado &) {}
};

//! Steps 1 to 3 of the contract: the selection record written, the datasets offered and the master
//! set, ready for a print dialog.
void PrepararListado(ContratoImpresionListado &informe);
//! Runs the print contract for a form; returns the dialog's result (QDialog::Accepted after an output).
int ImprimirConListado(ContratoImpresionListado &informe, QWidget *padre = nullptr);
