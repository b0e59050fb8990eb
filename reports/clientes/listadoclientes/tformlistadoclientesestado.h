#pragma once

#include "reports/articulos/consumos/consultaconsumos.h"
#include "reports/clientes/listadoclientes/consultalistadoclientes.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/panelperiodo.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QComboBox;
class QGroupBox;
class QListWidget;
class QSpinBox;
class TFormConsumosAcumuladosPorArticulos;
class TFormHistoricoArticulosPorCliente;
class TqnRadioGroup;

//! "Listado General de Clientes" (mode 0) and "Listado Clientes Sin Ventas" (mode 1): the
//! customers of the session's company group, one row each, from the customer listing procedure,
//! chosen by code ranges (customers, zones, types, groups, agents, routes, payment methods), a
//! postal-code prefix, registration dates, invoicing type and situation (general mode) or the
//! period in which they bought nothing (without-sales mode); ordered by listing type and code or
//! name, or by a manual ordering. Every "  OBTENER EL LISTADO" runs and opens the print dialog;
//! the general mode also opens the consumption sheet of the listed customers.
class TFormListadoClientesEstado : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormListadoClientesEstado(QWidget *parent = nullptr);
    ~TFormListadoClientesEstado() override;

    // Tipo_Entrada: 0 general listing, 1 customers without sales.

    // --- Selection page ---------------------------------------------------------------------------
    TqnDBEditLookup *qnDBEditLookupClienteDesde, *qnDBEditLookupClienteHasta, *qnDBEditLookupZonaDesde,
        *qnDBEditLookupZonaHasta, *qnDBEditLookupTipoCliDesde, *qnDBEditLookupTipoCliHasta,
        *qnDBEditLookupGrupoCliDesde, *qnDBEditLookupGrupoCliHasta, *qnDBEditLookupAgenteDesde,
        *qnDBEditLookupAgenteHasta, *qnDBEditLookupRutaDesde, *qnDBEditLookupRutaHasta,
        *qnDBEditLookupFormaPagoDesde, *qnDBEditLookupFormaPagoHasta;
    QCheckBox *CheckBoxClientesTodos, *CheckBoxZonasTodos, *CheckBoxTiposCliTodos, *CheckBoxGrupoCliTodos,
        *CheckBoxAgentesTodos, *CheckBoxRutasTodas, *CheckBoxFormaPagoTodas, *CheckBoxCPTodos, *CheckBoxFechasTodas;
    QLineEdit *qnDBEditCodigoPostal;
    QDateEdit *DateTimePickerFechaDesde, *DateTimePickerFechaHasta;
    TqnRadioGroup *qnRadioGroupTiposFacturacion, *qnRadioGroupSituacion, *RadioGroupTipoListado, *qnRadioGroupAplicarA;
    QComboBox *OrdenarPor;
    //! The period of the without-sales mode.
    QGroupBox *PanelFechas;
    QSpinBox *RxSpinEditAnio;
    QCheckBox *CheckBoxFechasTodos;
    TqnRadioGroup *suiRadioGroupFechas;
    QComboBox *suiComboBoxMes, *suiComboBoxTrimestre, *suiComboBoxSemestre;
    QDateEdit *qnDBDateTimePickerFechaInicial, *qnDBDateTimePickerFechaFinal;
    QPushButton *qnButtonHojaResumen, *BotonConfirmar, *SpeedButtonCerrarSeleccion;

    // --- Result page ------------------------------------------------------------------------------
    PaginaResultado *Detalle;
    QWidget *TabSheetDetalle;
    TqnDBGrid *qnDBGridEstadisticasMensuales;
    QPushButton *BotonColumnas, *SpeedButtonOrdenacion, *SpeedButtonListadoConsulta, *SpeedButtonExcel,
        *SpeedButtonCerrar;
    //! "Histórico de Cliente Por Artículo": hidden by design.
    QPushButton *Button1;

    // --- Ordering ---------------------------------------------------------------------------------
    QListWidget *ListaCamposDisponibles, *CamposDisponibles, *OrdenadoPor;
    TqnRadioGroup *AscDes;
    QString OrderByListado;

    // --- Form fields ------------------------------------------------------------------------------
    //! The ranges' codes and names as the lookups wrote them.
    const RangosSeleccion &Rangos() const { return m_rangos; }
    //! The period pickers' values (the without-sales test and the printed period).
    QDateTime FechaInicialPeriodo() const;
    QDateTime FechaFinalPeriodo() const;
    //! The grouping flags of the last print.
    ArgumentosSeleccion UltimosArgumentos;
    //! The consumption sheet's criteria as the last extended selection left them.
    ParametrosConsumos Consumos;

    // --- Steps ------------------------------------------------------------------------------------
    void FormShow() override;
    void EstablecerOrdenTipoListado();
    void AplicarOrdenManual();
    void SpeedButtonOrdenacionClick();
    //! The selection of a run as it stands (the period as last calculated).
    SeleccionListadoClientes SeleccionActual() const;
    void PrepararConsultaClientes();
    bool EjecutarConsulta();
    void CalcularFechasPeriodo();
    void suiRadioGroupFechasClick();
    void CheckBoxFechasTodosClick();
    //! "  OBTENER EL LISTADO": the type's ordering, the run and the print dialog, on every click.
    void BotonConfirmarClick();
    //! The selection record, the datasets offered and the print dialog of the listing code.
    ArgumentosSeleccion ArgumentosListado();
    void ImprimirListado();
    //! " Obtener Consumos": the extended selection, then the consumption sheet.
    void qnButtonHojaResumenClick();
    void MostrarConsumos();
    //! The article history of the customer of the grid's current row.
    void Button1Click();

    //! How the consumption sheet and the history window are shown (tests take them); by default
    //! the program's preview and modally.
    static std::function<void(TFormConsumosAcumuladosPorArticulos &hoja)> MostrarHojaConsumos;
    static std::function<void(TFormHistoricoArticulosPorCliente &historico)> MostrarHistorico;

private:
    void crearSeleccion();
    void crearDetalle();
    RangosSeleccion m_rangos;
    ControlesOrdenacion m_orden;
    PanelPeriodo m_periodo;
};

extern QPointer<TFormListadoClientesEstado> FormListadoClientesEstado;
