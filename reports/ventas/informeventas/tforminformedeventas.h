#pragma once

#include "reports/ventas/comun/tformalbaranesventa.h"
#include "reports/ventas/informeventas/consultaventas.h"
#include "reports/ventas/informeventas/listadoventas.h"
#include "reports/ventas/informeventas/seleccionventas.h"

#include <QPointer>
#include <QStringList>

class QListWidget;
class QRadioButton;

//! The sales report on delivery notes: mode 0 one row per note, mode 1 one row per note line and
//! agent. Its selection page narrows the notes by series, number, dates, agent, customer, zone,
//! route, invoicing and collection state (and, in mode 1, article and family), "  OBTENER EL
//! LISTADO" fills the result page of the mode, and the result page prints through the stored
//! listings and exports to Excel.
class TFormInformeDeVentas : public TFormAlbaranesVenta
{
    Q_OBJECT
    Q_PROPERTY(bool ComisionesSN MEMBER ComisionesSN)

public:
    explicit TFormInformeDeVentas(QWidget *parent = nullptr);
    ~TFormInformeDeVentas() override;

    // Tipo_Entrada: 0 one row per note, 1 one row per note line and agent.
    //! Written by the opener before the form shows.
    bool ComisionesSN = false;

    // --- Selection page (besides the shared one's) ---------------------------------------------
    QPushButton *qnBotonSeleccionAmpliada;
    QComboBox *ComboBoxOtros, *ComboBoxOtrosArticulos, *ComboBoxOtrosClientes;

    // --- Result pages (besides the shared one's) ----------------------------------------------
    QPushButton *qnBoton1, *SpeedButton1, *SpeedButtonHojaResumenArticulos, *qnBoton2;
    //! The currency buttons of each result page.
    QPushButton *SpeedButtonEurosArticulos, *SpeedButtonPesetasArticulos, *SpeedButtonEuros, *SpeedButtonPesetas;

    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    void InicializarSeleccion();
    //! "  OBTENER EL LISTADO".
    void BotonConfirmarClick() override;
    //! Runs the report of the mode (1: detail per article, any other value: header summary).
    void EjecutarConsulta(int Modo) override;
    //! Rewrites the texts of the header queries and of the summary sheet's id query.
    void ConstruirSeleccion();
    //! "Mas > >".
    void qnBotonSeleccionArticulosClick();
    void LimpiarSeleccionAmpliada();
    //! The column dialog's default button of the article grid.
    void CargarColumnasPorDefecto();
    //! The texts of the four queries of the detail per article.
    void ConstruirConsultaDetalleArticulos();

    // --- Paging ------------------------------------------------------------------------------------
    //! Agents: the one chosen on the selection page, else every agent of the company.
    void PrepararPaginacion() override;

    // --- Orderings ------------------------------------------------------------------------------
    void OrdenarSegunTipoListado(bool Cabeceras);
    void OrdenarSegunOtros();
    void OrdenarSegunTotalizarArticulos();
    void OrdenarSegunTotalizarClientes();
    void AplicarOrdenacionManual();
    void RadioGroupTipoListadoClick();
    void OrdenarPorClick();
    //! "Ordenación Manual de la Consulta".
    void SpeedButtonOrdenacionClick() override;

    // --- Summary sheet and average price -----------------------------------------------------
    //! "Hoja Resumen" of a result page: the id query of the last build.
    void SpeedButtonHojaResumenClick() override;
    //! " Obtener Hoja Resumen": the id query of the current selection.
    void qnButtonHojaResumenClick();
    //! The summary sheet dialog is shown through this (tests answer it); by default modally.
    static std::function<int(QDialog &dialogo)> EjecutarHojaResumen;

    //! The selection as the builders read it: the form's fields and the controls they read.
    SeleccionVentas SeleccionActual() const;
    //! What "Listado" reads of the controls.
    OpcionesListadoVentas OpcionesListado() const;
    //! The form's fields (never read back from the edits).
    const SeleccionVentas &Campos() const { return m_campos; }

protected:
    PaginaSeleccion &Paginacion() override { return m_campos; }

private:
    void crearSeleccion();
    void prepararModo();
    void cerrarDatasets();
    void mostrarHojaResumen(bool reconstruir);

    SeleccionVentas m_campos;
};

extern QPointer<TFormInformeDeVentas> FormInformeDeVentas;

