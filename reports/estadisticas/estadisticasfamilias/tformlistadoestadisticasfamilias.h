#pragma once

#include "reports/comun/tforminforme.h"
#include "reports/estadisticas/estadisticasfamilias/consultacomparativaventas.h"
#include "reports/estadisticas/estadisticasfamilias/consultaestadisticasfamilias.h"
#include "reports/estadisticas/comun/regeneracionestadisticas.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QRadioButton;
class QSpinBox;
class TListasOrdenacion;
class QVBoxLayout;
class TqnRadioGroup;
namespace data {
class DataSet;
}

//! The sales statistics by customer and article family per month, in one of three modes chosen
//! by `Tipo_Entrada` before the form is shown: 0 customers and families by month, 1 customers,
//! families and articles by month (both read from the stored statistics, which the server can
//! regenerate first, per company or for the company group), 2 the comparison with the year
//! before. Every "  OBTENER EL LISTADO" is followed by the print dialog, also after a failed
//! query.
class TFormListadoEstadisticasFamilias : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormListadoEstadisticasFamilias(QWidget *parent = nullptr);
    ~TFormListadoEstadisticasFamilias() override;

    // Tipo_Entrada is the mode: 0, 1 or 2.

    // --- Selection page ------------------------------------------------------------------------
    TqnRadioGroup *RadioGroupAgrupacion = nullptr, *qnRadioGroupClientesBloqueados = nullptr;
    QCheckBox *CheckBoxRegenerarEstadisticas = nullptr, *CheckBoxConsolidarEmpresas = nullptr;
    QPushButton *SpeedButtonRegenerar = nullptr, *SpeedButtonConsolidar = nullptr;
    QSpinBox *RxSpinEditAnioInicio = nullptr, *RxSpinEditAnioFin = nullptr;
    QLabel *LabelAnioDesde = nullptr, *LabelAnioHasta = nullptr;
    QLabel *LabelOrdenadoPorTitulo = nullptr, *LabelOrdenadorPor = nullptr;
    // The comparison's two periods (mode 2): the radio buttons say which year the period controls
    // edit ("  Año": year N in the pickers; "  Año N - 1": FechaDesde_N1 and FechaHasta_N1).
    QRadioButton *RadioButtonYearHasta = nullptr, *RadioButtonYearDesde = nullptr;
    QGroupBox *PanelPeriodoComparativa = nullptr;
    TqnRadioGroup *suiRadioGroupFechas = nullptr;
    QComboBox *suiComboBoxMes = nullptr, *suiComboBoxTrimestre = nullptr, *suiComboBoxSemestre = nullptr;
    QDateEdit *DateTimePickerFechaDesde = nullptr, *DateTimePickerFechaHasta = nullptr;
    QLabel *LabelSeleccionAnio = nullptr, *LabelSeleccionAnioN1 = nullptr;
    QPushButton *BotonConfirmar = nullptr, *qnBotonCerrar = nullptr;

    // --- Detail page ---------------------------------------------------------------------------
    PaginaResultado *Detalle = nullptr;
    QWidget *TabSheetDetalle = nullptr;
    TqnDBGrid *qnDBGridEstadisticasMensualesFamilia = nullptr, *qnDBGridEstadisticasMensualesArticulo = nullptr,
              *qnDBGridComparativaVentasPorMes = nullptr;
    TListasOrdenacion *ListasOrden = nullptr;
    QPushButton *SpeedButtonListadoConsulta = nullptr, *SpeedButtonExcel = nullptr, *SpeedButtonCerrar = nullptr,
                *BotonColumnas = nullptr;

    // --- State ---------------------------------------------------------------------------------
    QString OrderByListado;
    QString LabelOrdenaporPorTexto;
    int TotalizarPorAgenteCliente = 0, TotalizarPorZonaCliente = 0, TotalizarPorRutaCliente = 0;
    //! Year N-1's period as chosen explicitly; null until "  Año N - 1" is chosen, and again each
    //! time the form is shown.
    QDateTime FechaDesde_N1, FechaHasta_N1;

    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    ModoFamilias Modo() const;
    //! The selection the statements read, as the controls hold it.
    SeleccionFamilias SeleccionActual() const;
    //! The ordering lists back to the mode's and grouping's default.
    void OrdenPorAgrupacion();
    void ConstruirOrderBy();
    //! Replaces the statement of the mode's query (closed).
    void PrepararConsultaFamilias();
    void PrepararConsultaArticulos();
    //! Runs the mode's query under the busy panel; false when it failed (already reported).
    bool ObtenerEstadistica();
    //! Regenerates the mode's statistics; the result says whether the click goes on.
    ResultadoRegeneracion RegenerarEstadisticas();
    //! "  OBTENER EL LISTADO": regeneration when asked, ordering, query, print dialog.
    void BotonConfirmarClick();
    void ImprimirEstadistica();
    //! The listing type of the mode.
    int TipoListadoActual() const;
    //! The mode's query or table (the comparison's memory table in mode 2).
    data::DataSet *DatasetModo() const;
    TqnDBGrid *RejillaModo() const;
    void RxSpinEditAnioFinChange();
    void RxSpinEditAnioInicioChange();

    // --- The comparison (mode 2) ---------------------------------------------------------------
    //! The period choice `Tipo` (0 month, 1 quarter, 2 half year, 3 "Especificar") written into
    //! the pickers (year N) or into year N-1's fields, and the edited year's label rewritten.
    void CalcularFechasPeriodo(int Tipo);
    void RadioButtonYearDesdeClick();
    void RadioButtonYearHastaClick();
    void suiRadioGroupFechasClick();
    //! A click on one of the three lists (their Tag: 0 month, 1 quarter, 2 half year).
    void suiComboBoxMesClick(int Tag);
    //! The user changed a picker: year N-1's field while "  Año N - 1" is chosen.
    void DateTimePickerFechaDesdeChange();
    void DateTimePickerFechaHastaChange();
    //! Year N-1's explicit period (null dates: none).
    void AsignarPeriodoN1(const QDateTime &desde, const QDateTime &hasta);
    SeleccionComparativa SeleccionComparativaActual() const;
    //! The two periods the comparison reads now.
    PeriodosComparativa PeriodosActuales() const;
    //! Both statements of the comparison for the selection (closed).
    void PrepararConsultaComparativa();
    //! The rows of the open per-month query into the memory table, as year N or year N-1.
    void CargarComparativa(bool AnioAnterior);
    //! The whole comparison: statements, both years merged, sorted, its ordering text.
    void ObtenerComparativa();
    void SpeedButtonExcelClick();

private:
    void crearSeleccion();
    void crearDetalle();
    void aplicarModo();
    void crearPeriodoComparativa(QWidget *padre, QVBoxLayout *columna);
    //! The range values of the selection (`s`) as the edits hold them, and the ranges applied: of
    //! the comparison, the ranges of mode 2 but the customers'.
    QList<Entidad> leerRangos(RangosSeleccion &s, bool comparativa) const;
    void mostrarPeriodo(bool anioAnterior);
    QString tituloPeriodo() const;

    //! Year N-1's period as the check sees it (hidden pickers mirroring the two fields).
    QDateEdit *m_desdeN1 = nullptr, *m_hastaN1 = nullptr;
    //! Set while the form itself writes the pickers: their change is not the user's.
    bool m_fijandoFechas = false;
    //! The periods of the current run, while it loads.
    PeriodosComparativa m_periodos;
    //! An article's sums from 1 January to the end of a year's period, for one breakdown.
    struct AcumuladoComparativa
    {
        double clientes = 0, cajas = 0, stock1 = 0, stock2 = 0, importe = 0, coste = 0;
    };
    //! Of the current run, by year (N, N-1) and article: the sums by breakdown.
    QHash<int, QHash<QString, AcumuladoComparativa>> m_acumulados[2];
    //! The accumulation of an article in year N or N-1, read once per run.
    const QHash<QString, AcumuladoComparativa> &acumuladosDe(bool anterior, int articulo);
    //! Every row gets its article's accumulation of both years.
    void escribirAcumulados();

    RangosSeleccion m_rangos;
};

extern QPointer<TFormListadoEstadisticasFamilias> FormListadoEstadisticasFamilias;
