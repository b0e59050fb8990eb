#pragma once

#include "controls/buttons/tqnradiogroup.h"
#include "reports/comun/panelperiodo.h"
#include "reports/comun/tforminforme.h"
#include "reports/estadisticas/comun/periodoestadisticas.h"
#include "reports/estadisticas/comun/seleccionestadisticas.h"

#include <QPointer>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class PaginaResultado;
class TFormQREstadistica;
class TqnDBGrid;

//! The hidden radio group of the statistics kinds; the main window sets its ItemIndex.
class TRadioGroupTipoListado : public TqnRadioGroup
{
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE Elegir)
public:
    using TqnRadioGroup::TqnRadioGroup;
    //! Chooses a kind as a click would (the kind's settings apply).
    void Elegir(int indice);
};

//! The article statistics: the selection of delivery-note lines by customer, article and
//! document ranges, a year and period, the invoiced state, the currency and a subtitle, and
//! "  OBTENER EL LISTADO", which shows the fixed statistics report of the kind the form was
//! opened with. The selection lives in `Campos`, which the reports read through the global
//! instance `FormEstadisticasDeArticulos`.
class TFormEstadisticasDeArticulos : public TFormInforme
{
    Q_OBJECT
    Q_PROPERTY(int Listado READ listado WRITE setListado)

public:
    explicit TFormEstadisticasDeArticulos(QWidget *parent = nullptr);
    ~TFormEstadisticasDeArticulos() override;

    //! The selection the reports read.
    SeleccionEstadisticas Campos;
    int listado() const { return Campos.Listado; }
    void setListado(int l) { Campos.Listado = l; }

    // --- Selection page ------------------------------------------------------------------------
    TRadioGroupTipoListado *RadioGroupTipoListado;
    TqnRadioGroup *Facturados, *RadioGroupMoneda;
    QCheckBox *CheckBoxConsolidarEmpresas, *CheckBoxsoloTotalesFamilia, *CheckBoxListadoDetalladoConsumos,
        *CheckBoxSinDetallePorArticulo, *cbMostrarSoloStock1;
    QLabel *LabelValoracion;
    QRadioButton *RadioButtonPMC, *RadioButtonPUC;
    QLineEdit *qnDBEditSubtitulo;
    QPushButton *SpeedButtonConsolidar, *SBCambiosUltimaHora, *SpeedButtonCerrar, *BotonConfirmar, *BitBtnAlbaranes;
    // The period.
    QSpinBox *RxSpinEditAnio;
    QCheckBox *CheckBoxFechasTodos;
    TqnRadioGroup *suiRadioGroupFechas;
    QComboBox *suiComboBoxMes, *suiComboBoxTrimestre, *suiComboBoxSemestre;
    QDateEdit *qnDBDateTimePickerFechaInicial, *qnDBDateTimePickerFechaFinal;
    //! The ABC grid's page "Detalle", its tab hidden until the grid is filled.
    QWidget *TabSheetDetalleABC = nullptr;
    TqnDBGrid *qnDBGridEstadisticaABC = nullptr;
    QPushButton *SpeedButtonExportarExcell = nullptr, *SpeedButton3 = nullptr;
    PaginaResultado *DetalleABC = nullptr;

    //! The report created last, while the form holds it.
    TFormQREstadistica *QRListado = nullptr;
    //! The session's access level the consolidation is checked against (tests inject one).
    std::function<int()> NivelAcceso;

    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    void AplicarTipoListado();
    void CheckBoxListadoDetalladoConsumosClick();
    void CheckBoxFechasTodosClick();
    void suiRadioGroupFechasClick();
    //! The period into the two date pickers.
    void CalcularFechasPeriodo();
    //! The period as the controls hold it.
    PeriodoEstadisticas Periodo() const;
    //! "  OBTENER EL LISTADO".
    void BotonConfirmarClick();
    //! Creates the report of the type and, with `Previsualizar`, shows and frees it.
    void LanzarListado(bool Previsualizar);
    //! The delivery-note, supplier and manufacturer dialog; its ranges are copied only on OK.
    void BitBtnAlbaranesClick();
    //! The ABC ranking into the grid of "Detalle", with a header and a total row per class and
    //! the grand totals, as `Campos` holds the ordering (`TipoAgrupacion`, `OrdenAsc`,
    //! `SoloTolalesSNExcel`, `AgruparPor`, `CampoABC`).
    void PrepararExcelABC();
    //! The user went to another page: a held ABC report is freed and the grid's data closed.
    void PageControlEstadisticasChange();
    //! "Aplicar en Ficha de Clientes" (kind 8): refused below level 3; the statistic of the period
    //! on screen is prepared without a preview and its customers go to the customer preview.
    void SBCambiosUltimaHoraClick();
    //! The statistic's title of a type (empty for none).
    static QString TituloTipo(int listado);

private:
    void crearSeleccion();
    void cargarMonedas();

    void crearDetalleABC();
    //! Type 2: the report held in `QRListado` and the ordering dialog; false when the dialog chose
    //! the grid, which is then filled and exported instead of a preview.
    bool lanzarABC();
    //! Closes the ABC grid's datasets (the statistic's lines, its rows and the rows exported).
    void cerrarListadoABC();

    RangosSeleccion m_rangos;
    //! A page shown by the form itself, not by the user.
    bool m_paginaPropia = false;
    PanelPeriodo m_periodo;
};

extern QPointer<TFormEstadisticasDeArticulos> FormEstadisticasDeArticulos;
