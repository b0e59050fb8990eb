#pragma once

#include "reports/comun/panelperiodo.h"
#include "reports/estadisticas/comun/tformestadisticasclientes.h"
#include "reports/estadisticas/comun/consultarankingventas.h"
#include "reports/estadisticas/comun/regeneracionestadisticas.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class TFormQRAcumuladosAnioGrafico;
class QComboBox;
class QDateEdit;
class QPlainTextEdit;
class QSpinBox;
class TListasOrdenacion;
class TqnRxMemoryData;
class TqnRadioGroup;

//! The sales ranking: the customers ranked by their sales in one year, read from the stored
//! customer statistics. The selection narrows customers, groups, types, zones and agents, chooses
//! the year and a part of it, the listing type and the grouping; the run folds the statistics
//! rows into one row per customer and year with a column per month, shown on the detail page,
//! where the ordering lists re-run the query ("Selección"), print through the stored listings
//! and export to Excel.
class TFormListadoEstadisticas : public TFormEstadisticasClientes
{
    Q_OBJECT

public:
    explicit TFormListadoEstadisticas(QWidget *parent = nullptr);
    ~TFormListadoEstadisticas() override;

    // --- Selection page ------------------------------------------------------------------------
    QSpinBox *RxSpinEditAnio = nullptr;
    QCheckBox *CheckBoxFechasTodos = nullptr;
    TqnRadioGroup *suiRadioGroupFechas = nullptr;
    QComboBox *suiComboBoxMes = nullptr, *suiComboBoxTrimestre = nullptr, *suiComboBoxSemestre = nullptr;
    QDateEdit *DateTimePickerFechaDesde = nullptr, *DateTimePickerFechaHasta = nullptr;
    TqnRadioGroup *RadioGroupAgrupacion = nullptr;
    QCheckBox *suiCheckBoxNumeroClientes = nullptr;
    QSpinBox *RxSpinEditNumeroClientes = nullptr;

    //! The ORDER BY clause of the last run.
    QString OrderByListado;
    //! Statistics rows of the last run skipped for a month outside 1 to 12.
    int FilasOmitidas = 0;

    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    //! The selection as the controls hold it, with the ordering of the lists.
    SeleccionRanking SeleccionActual() const;
    void PrepararOrderBy();
    //! The ordering lists back to the default of the chosen grouping.
    void OrdenPorAgrupacion();
    void PrepararConsulta() override;
    //! The run under the busy panel, then the detail page.
    bool EjecutarConsulta();
    //! "  OBTENER EL LISTADO": the default ordering, then the run.
    void BotonConfirmarClick();
    //! "Selección": the run with the ordering the user left.
    void SpeedButtonSeleccionConsultaClick();
    //! Regenerates the year's customer statistics (the company's, or each of the group's).
    ResultadoRegeneracion RegenerarEstadisticas();
    //! "Listado": only after a run.
    void ImprimirConsulta();
    //! The listing type of the chosen grouping and listing type.
    int TipoListadoActual() const;
    void CheckBoxFechasTodosClick();
    void suiRadioGroupFechasClick();
    void RadioGroupTipoListadoClick();
    void suiCheckBoxNumeroClientesClick();
    //! "Gráfico": the yearly table printed with its chart, in the preview.
    void MostrarGrafico();
    //! How the chart report is shown (tests take it): by default the program's preview.
    static std::function<void(TFormQRAcumuladosAnioGrafico &informe)> MostrarInformeGrafico;

private:
    void crearSeleccion();
    void crearDetalle();

    PanelPeriodo m_periodo;
};

extern QPointer<TFormListadoEstadisticas> FormListadoEstadisticas;
