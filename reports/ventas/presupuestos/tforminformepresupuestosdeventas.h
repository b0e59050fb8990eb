#pragma once

#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"
#include "reports/ventas/presupuestos/listadopresupuestos.h"
#include "reports/ventas/presupuestos/seleccionpresupuestos.h"

#include <QPointer>
#include <QStringList>

#include <functional>


//! The report on sales quotations: mode 0 one row per quotation, mode 1 one row per quotation
//! line and agent with the line's profit. The selection narrows the quotations by state, series,
//! number, dates, agent, customer, zone and route (and, in mode 1, article and family); every
//! "  OBTENER EL LISTADO" fills the result page of the mode and opens the print dialog. The
//! result pages page through groups, switch the currency, order by hand and export to Excel.
class TFormInformePresupuestosDeVentas : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormInformePresupuestosDeVentas(QWidget *parent = nullptr);
    ~TFormInformePresupuestosDeVentas() override;

    // Tipo_Entrada: 0 header summary, 1 detail per article.

    // --- Selection page --------------------------------------------------------------------------
    TqnRadioGroup *RadioGroupTipoDocumentoConsulta;
    QWidget *PanelArticulos;
    TqnDBEditLookup *SeriesDesde, *SeriesHasta, *AlbaranesDesde, *AlbaranesHasta, *ArticulosDesde, *ArticulosHasta,
        *FamiliasDesde, *FamiliasHasta, *AgentesDesde, *ClientesDesde, *ClientesHasta, *qnDBEditLookupZonaDesde,
        *qnDBEditLookupZonaHasta, *RutasDesde, *RutasHasta;
    QCheckBox *SeriesTodas, *AlbaranesTodos, *ArticulosTodos, *FamiliasTodas, *FechasTodas, *AgentesTodos,
        *ClientesTodos, *CheckBoxZonasTodos, *RutasTodos;
    QDateEdit *FechasDesde, *FechasHasta;
    QPushButton *qnBotonSeleccionAmpliada, *BotonConfirmar, *qnBotonCerrar;
    TqnRadioGroup *RadioGroupTipoListado;
    QComboBox *OrdenarPor, *ComboBoxOtrosClientes, *ComboBoxOtrosArticulos;
    //! The captions the manual ordering offers and orders by, and its direction (0 Asc, 1 Desc).
    //! The ordering: the manual-ordering lists, the direction and the ORDER BY line.
    EstadoOrden Orden;

    // --- Result pages ----------------------------------------------------------------------------
    QWidget *TSDetalleAlbaran, *TSDetalleArticulo;
    TqnDBGrid *qnDBGridMovimientos, *qnDBGridArticulos;
    QLabel *LabelAgrupadoPor, *LabelAgrupadoArticulosPor;
    QLineEdit *EditAgrupadoPor, *EditAgrupadoArticulosPor;
    QPushButton *SpeedButtonAnterior, *SpeedButtonSiguiente, *SpeedButtonAnteriorArticulo,
        *SpeedButtonSiguienteArticulo;
    //! "Buscar uno en concreto" of each result page and the hidden lookups whose search window it
    //! opens over the group list.
    QPushButton *SpeedButtonBuscarGrupo, *SpeedButtonBuscarGrupoArticulo;
    TqnDBEditLookup *qnDBEditLookupGrupo, *qnDBEditLookupGrupoArticulo;
    TqnRadioGroup *AgruparPor, *AgruparArticulosPor;
    QDateEdit *FechaInicialGrupo, *DateTimePicker1;
    QPushButton *BotonColumnas, *qnBoton1, *SpeedButtonOrdenacion, *SpeedButton1, *SpeedButtonListado,
        *SpeedButtonListadoArticulos, *SpeedButtonEuros, *SpeedButtonPesetas, *SpeedButtonEurosArticulos,
        *SpeedButtonPesetasArticulos, *BotonExcel, *BotonExcelArticulos, *qnBoton2, *qnBoton3;
    QLabel *PanelPrecioMedio;

    // --- Steps -----------------------------------------------------------------------------------
    void FormShow() override;
    void InicializarSeleccion();
    //! "  OBTENER EL LISTADO": paging set-up, run and print.
    void BotonConfirmarClick();
    //! Runs the report of the mode (1 detail per article, any other value header summary).
    void EjecutarConsulta(int Modo);
    void ConstruirSeleccion();
    void ConstruirConsultaDetalleArticulos();
    void PrepararPaginacion();
    void GrupoAnterior();
    //! The search window over the group list; the group chosen becomes the current one and the
    //! report runs on it.
    void SpeedButtonBuscarGrupoClick();
    void qnDBEditLookupGrupoConfirmarCambios(TqnDBEditLookup *lookup);
    void GrupoSiguiente();
    void OrdenarSegunTipoListado();
    void OrdenarSubopcion();
    void SpeedButtonOrdenacionClick();
    void qnBotonSeleccionAmpliadaClick();

    SeleccionPresupuestos SeleccionActual() const;
    OpcionesListadoPresupuestos OpcionesListado() const;
    const SeleccionPresupuestos &Campos() const { return m_campos; }
    QString GroupBy;
    TqnIBQuery *Query;
    TqnIBQuery *qPrecioMedioVenta;
    //! The result pages of the two modes.
    PaginaResultado *Cabeceras, *Articulos;

private:
    void crearSeleccion();
    PaginaResultado *crearPagina(const QString &titulo, const NombresResultado &n, const NombresPaginacion &paginacion,
                                 const QStringList &grupos);
    void mostrarPrecioMedio();
    void aplicarOrden(int modo);
    void mostrarGrupo();
    void cerrarDatasets();

    SeleccionPresupuestos m_campos;
};

extern QPointer<TFormInformePresupuestosDeVentas> FormInformePresupuestosDeVentas;
