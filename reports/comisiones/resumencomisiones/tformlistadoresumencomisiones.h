#pragma once

#include "reports/comisiones/resumencomisiones/consultaresumencomisiones.h"
#include "reports/comun/cajafacturas.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"

#include <QPointer>

class QListWidget;
class QRadioButton;
class TqnRadioGroup;

//! "Resumen Comisiones": the sales agents' commission summaries per sales invoice, chosen by
//! customer, agent, payment method, customer group and type, invoice series and number, invoice
//! and last-collection dates and collection state; ordered by the order list on the result page;
//! the invoices' totals summed into the one-record totals table; printed as 8950 or 8952.
class TFormListadoResumenComisiones : public TFormInforme, public PaginaSeleccionFacturas
{
    Q_OBJECT

public:
    explicit TFormListadoResumenComisiones(QWidget *parent = nullptr);
    ~TFormListadoResumenComisiones() override;

    // --- Selection page (the invoices' ranges and box " Facturas ": PaginaSeleccionFacturas) --------
    QCheckBox *CheckBoxFechasCobrosTodos;
    QDateEdit *DateTimePickerFechaCobrosDesde, *DateTimePickerFechaCobrosHasta;
    QRadioButton *RadioButtonPendientesCobro, *RadioButtonSoloCobradas, *CheckBoxCobradasTodas;
    TqnRadioGroup *RadioGroupTipoListado;
    QPushButton *BotonConfirmar, *qnBotonCerrar;

    // --- Result page ---------------------------------------------------------------------------
    PaginaResultado *Detalle;
    TqnDBGrid *qnDBGridConsulta;
    QPushButton *SpeedButtonSeleccionConsulta, *SpeedButtonListadoConsulta;
    QListWidget *CamposDisponibles, *OrdenadoPor, *ListaCamposDisponibles;
    TqnRadioGroup *AscDes;
    QPushButton *OrdenArriba, *OrdenAbajo, *OrdenAgregarUno, *OrdenAgregarTodos, *OrdenQuitarUno, *OrdenQuitarTodos;

    //! The ORDER BY line of the order list.
    QString OrderByListado;

    // --- Steps ------------------------------------------------------------------------------------
    void FormShow() override;
    //! The selection as the statements read it.
    SeleccionResumenComisiones SeleccionActual() const;
    //! Rebuilds both statements from the selection (detail with the order, totals without).
    bool PrepararSeleccion();
    void AplicarOrdenManual();
    //! Empties the order list and gives it the listing type's three entries.
    void EstablecerOrdenTipoListado();
    //! "Tipo de Listado:" and "Ordenado por:" of the header: the type chosen and the order list.
    void MostrarOrdenActual();
    //! Runs the detail statement and fills the totals record; false after an error (shown).
    bool EjecutarConsulta();
    //! "  OBTENER EL LISTADO": the run, then the print dialog.
    void BotonConfirmarClick();
    void OrdenArribaClick();
    void OrdenAbajoClick();
    void OrdenAgregarUnoClick();
    void OrdenAgregarTodosClick();
    void OrdenQuitarUnoClick();
    void OrdenQuitarTodosClick();
    //! A click on a grid title: its order entry added after the user confirms.
    void qnDBGridConsultaTitleButtonClick(const QString &campo);

private:
    void crearSeleccion();
    void crearResultado();

    SeleccionResumenComisiones m_campos;
};

extern QPointer<TFormListadoResumenComisiones> FormListadoResumenComisiones;
