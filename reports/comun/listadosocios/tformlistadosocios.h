#pragma once

#include "reports/articulos/consumos/consultaconsumos.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/panelperiodo.h"
#include "reports/comun/rangosinforme.h"
#include "reports/comun/tforminforme.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class QBoxLayout;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QListWidget;
class QSpinBox;
class QVBoxLayout;
class TFormConsumosAcumuladosPorArticulos;
class TFormSeleccionAmpliada;
class TqnRadioGroup;
namespace data {
class DataSet;
class DataSource;
}

//! What the customer and the supplier listings share: two modes (0 the general listing, 1 the
//! partners without sales / purchases in a period), the payment-method range, the postal-code
//! prefix, the registration days and the period panel on the selection page; the listing types
//! ordered by code or name, or by a manual ordering; the result page "  Detalle  " with its grid;
//! and the consumption sheet of the general mode. Each listing gives its partner's ranges, its
//! statement, its listing types and its print.
class TFormListadoSocios : public TFormInforme
{
    Q_OBJECT

public:
    TFormListadoSocios(QWidget *parent, const char *nombre, const QString &titulo, const QString &paginaAyuda);

    // --- Selection page ---------------------------------------------------------------------------
    TqnDBEditLookup *qnDBEditLookupFormaPagoDesde, *qnDBEditLookupFormaPagoHasta;
    QCheckBox *CheckBoxFormaPagoTodas, *CheckBoxCPTodos, *CheckBoxFechasTodas;
    QLineEdit *qnDBEditCodigoPostal;
    QDateEdit *DateTimePickerFechaDesde, *DateTimePickerFechaHasta;
    TqnRadioGroup *RadioGroupTipoListado;
    QComboBox *OrdenarPor;
    //! The period of the mode without sales / purchases.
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

    // --- Ordering ---------------------------------------------------------------------------------
    QListWidget *ListaCamposDisponibles, *CamposDisponibles, *OrdenadoPor;
    TqnRadioGroup *AscDes;
    QString OrderByListado;

    // --- Form fields ------------------------------------------------------------------------------
    //! The ranges' codes and names as the lookups wrote them.
    const RangosSeleccion &Rangos() const { return m_rangos; }
    //! The period pickers' values (the test of the second mode and the printed period).
    QDateTime FechaInicialPeriodo() const;
    QDateTime FechaFinalPeriodo() const;
    //! The consumption sheet's criteria as the last extended selection left them.
    ParametrosConsumos Consumos;

    // --- Steps ------------------------------------------------------------------------------------
    //! The automatic ordering of the listing type and code / name chosen.
    void EstablecerOrdenTipoListado();
    //! The ordering the manual-ordering dialog left, by code first.
    void AplicarOrdenManual();
    //! "Ordenación Manual de la Consulta": on OK the ordering applied and the query run again.
    void SpeedButtonOrdenacionClick();
    bool EjecutarConsulta();
    //! The period pickers set to the period the panel shows.
    void CalcularFechasPeriodo();
    void suiRadioGroupFechasClick();
    void CheckBoxFechasTodosClick();

    //! How the consumption sheet is shown (tests take it); by default the program's preview.
    static std::function<void(TFormConsumosAcumuladosPorArticulos &hoja)> MostrarHojaConsumos;

protected:
    //! The listing type's ordering and the manual ordering's caption -> column table.
    virtual OpcionOrden OrdenTipo(int tipo, bool porNombre) const = 0;
    virtual const ColumnasOrdenacion &ColumnasOrden() const = 0;

    //! The rows shared by both listings under the partner's own ranges: "Forma Pago", "Código
    //! Postal", the registration days (`tituloFechas`) and the period panel (`tituloPeriodo`),
    //! which closes the ranges' grid.
    void CrearFilasComunes(QWidget *rangos, QGridLayout *g, int &fila, const QString &tituloFechas,
                           const QString &tituloPeriodo);
    //! "Tipo Listado  " with the listing types' items and "Ordenado Por..." into `opciones`.
    void CrearOrdenacion(QVBoxLayout *opciones, const QStringList &tipos);
    //! " Obtener Consumos" (hint `ayudaConsumos`), "  OBTENER EL LISTADO" (`alConfirmar`) and
    //! "Cerrar" at the foot of `opciones`, which goes into the page.
    void CerrarSeleccion(QHBoxLayout *cuerpo, QVBoxLayout *opciones, const QString &ayudaConsumos,
                         std::function<void()> alConfirmar, std::function<void()> alConsumos);
    //! The result page: the grid with the designed columns `columnas`, over `fuente`, run by
    //! `construir`; then the ordering's hidden lists with every caption of `ColumnasOrden()`.
    void CrearDetalle(const QStringList &columnas, data::DataSource *fuente, data::DataSet *filas,
                      std::function<void()> construir);
    //! What each showing sets: the selection page, the lookups' company, the registration days and
    //! the year on today, "Código"; the period panel in the second mode ("Todo el año" ticked),
    //! " Obtener Consumos" in the first; the title of the mode.
    void MostrarModo(const QString &titulo);
    //! "Selección Ampliada": the article ranges of `Consumos` emptied, the dialog shown (set up by
    //! `preparar`) and, on OK, its criteria copied into `Consumos`. False when not accepted.
    bool SeleccionAmpliada(const std::function<void(TFormSeleccionAmpliada &)> &preparar = {});
    //! The sheet of `Consumos` shown and freed.
    void MostrarHoja();

    RangosSeleccion m_rangos;
    ControlesOrdenacion m_orden;
    PanelPeriodo m_periodo;
};
