#pragma once

#include "reports/comun/tforminforme.h"
#include "reports/estadisticas/estadisticasfamilias/consultaestadisticasfamilias.h"
#include "reports/estadisticas/regeneracion/regeneracionestadisticas.h"

#include <QPointer>
#include <QStringList>

class QSpinBox;
class TListasOrdenacion;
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
    void SpeedButtonExcelClick();

private:
    void crearSeleccion();
    void crearDetalle();
    void aplicarModo();

    RangosSeleccion m_rangos;
};

extern QPointer<TFormListadoEstadisticasFamilias> FormListadoEstadisticasFamilias;
