#pragma once

#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/preciomedioventa.h"
#include "reports/comun/tforminforme.h"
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
class TFormInformeDeVentas : public TFormInforme
{
    Q_OBJECT
    Q_PROPERTY(bool ComisionesSN MEMBER ComisionesSN)

public:
    explicit TFormInformeDeVentas(QWidget *parent = nullptr);
    ~TFormInformeDeVentas() override;

    // Tipo_Entrada: 0 one row per note, 1 one row per note line and agent.
    //! Written by the opener before the form shows.
    bool ComisionesSN = false;

    // --- Selection page --------------------------------------------------------------------------
    QRadioButton *AlbaranesTodo, *AlbaranesSinFacturar, *AlbaranesFacturados;
    QRadioButton *SituacionTodos, *SituacionCobrados, *SituacionPendientes;
    QWidget *PanelArticulos;
    TqnDBEditLookup *ArticulosDesde, *ArticulosHasta, *FamiliasDesde, *FamiliasHasta;
    QCheckBox *ArticulosTodos, *FamiliasTodas;
    QDateEdit *FechasDesde, *FechasHasta;
    QCheckBox *FechasTodas;
    TqnDBEditLookup *AgentesDesde;
    QCheckBox *AgentesTodos;
    TqnDBEditLookup *ClientesDesde, *ClientesHasta;
    QCheckBox *ClientesTodos;
    TqnDBEditLookup *qnDBEditLookupZonaDesde, *qnDBEditLookupZonaHasta;
    QCheckBox *CheckBoxZonasTodos;
    TqnDBEditLookup *RutasDesde, *RutasHasta;
    QCheckBox *RutasTodos;
    QPushButton *qnBotonSeleccionAmpliada;
    TqnDBEditLookup *SeriesDesde, *SeriesHasta, *AlbaranesDesde, *AlbaranesHasta;
    QCheckBox *SeriesTodas, *AlbaranesTodos;
    TqnRadioGroup *RadioGroupTipoListado;
    QComboBox *OrdenarPor, *ComboBoxOtros, *ComboBoxOtrosArticulos, *ComboBoxOtrosClientes;
    QPushButton *qnButtonHojaResumen, *BotonConfirmar, *qnBotonCerrar2;

    // --- Result pages --------------------------------------------------------------------------
    QWidget *TSDetalleAlbaran, *TSDetalleArticulo;
    TqnDBGrid *qnDBGridMovimientos, *qnDBGridArticulos;
    QPushButton *BotonColumnas, *qnBoton1;
    QPushButton *SpeedButtonListado, *SpeedButtonListadoArticulos, *BotonExcel, *BotonExcelArticulos;
    QPushButton *SpeedButtonOrdenacion, *SpeedButton1, *SpeedButtonHojaResumen, *SpeedButtonHojaResumenArticulos;
    QPushButton *qnBotonCerrar, *qnBoton2;
    // Paging ("Paginar por ...") and currency buttons of each result page.
    QComboBox *AgrupadoPor, *AgruparArticulosPor;
    QDateEdit *FechaInicialGrupo, *FechaInicialGrupoArticulos;
    QPushButton *SpeedButtonBuscarGrupo, *SpeedButtonAnterior, *SpeedButtonSiguiente;
    QPushButton *SpeedButtonBuscarGrupoArticulo, *SpeedButtonAnteriorArticulo, *SpeedButtonSiguienteArticulo;
    TqnDBEditLookup *qnDBEditLookupGrupo, *qnDBEditLookupGrupoArticulo;
    QPushButton *SpeedButtonEurosArticulos, *SpeedButtonPesetasArticulos, *SpeedButtonEuros, *SpeedButtonPesetas;
    //! The average sale price of the article of the current row ("Precio Medio de Venta").
    QPushButton *wwEBtnPMV;
    QWidget *wwDataInspector1;
    QLabel *LabelPMV1, *LabelPMV2;

    // Hidden controls of the orderings.
    TqnRadioGroup *AscDes;
    QListWidget *CamposDisponibles, *OrdenadoPor, *ListaCamposDisponibles;

    //! The list of groups of the paging; its current row is the current group.
    TqnIBQuery *Query;
    //! The sums of the selection for one article.
    TqnIBQuery *qPrecioMedioVenta;

    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    void InicializarSeleccion();
    //! "  OBTENER EL LISTADO".
    void BotonConfirmarClick();
    //! Runs the report of the mode (1: detail per article, any other value: header summary).
    void EjecutarConsulta(int Modo);
    //! Rewrites the texts of the header queries and of the summary sheet's id query.
    void ConstruirSeleccion();
    //! "Mas > >".
    void qnBotonSeleccionArticulosClick();
    void LimpiarSeleccionAmpliada();
    //! The column dialog's default button of the article grid.
    void CargarColumnasPorDefecto();
    //! The texts of the four queries of the detail per article.
    void ConstruirConsultaDetalleArticulos();

    // --- Paging and currency ------------------------------------------------------------------
    void PrepararPaginacion();
    void GrupoAnterior();
    void GrupoSiguiente();
    //! A grouping chosen: runs again from its first group, without the print dialog.
    void AgrupadoPorClick();
    //! A day picked in the paging picker of the page.
    void FechaInicialGrupoCloseUp(QDate dia);
    //! "Buscar uno en concreto": the search window over the group list; the row chosen becomes the
    //! current group and the report runs.
    void SpeedButtonBuscarGrupoClick();
    void qnDBEditLookupGrupoConfirmarCambios(TqnDBEditLookup *lookup);

    // --- Orderings ------------------------------------------------------------------------------
    void OrdenarSegunTipoListado(bool Cabeceras);
    void OrdenarSegunOtros();
    void OrdenarSegunTotalizarArticulos();
    void OrdenarSegunTotalizarClientes();
    void AplicarOrdenacionManual();
    void RadioGroupTipoListadoClick();
    void OrdenarPorClick();
    //! "Ordenación Manual de la Consulta".
    void SpeedButtonOrdenacionClick();

    // --- Summary sheet and average price -----------------------------------------------------
    //! "Hoja Resumen" of a result page: the id query of the last build.
    void SpeedButtonHojaResumenClick();
    //! " Obtener Hoja Resumen": the id query of the current selection.
    void qnButtonHojaResumenClick();
    //! Opens the sums of the current row's article (the expand button) / closes them.
    void wwEBtnPMVBeforeExpand();
    void wwEBtnPMVAfterCollapse();
    //! The summary sheet dialog is shown through this (tests answer it); by default modally.
    static std::function<int(QDialog &dialogo)> EjecutarHojaResumen;

    //! The selection as the builders read it: the form's fields and the controls they read.
    SeleccionVentas SeleccionActual() const;
    //! What "Listado" reads of the controls.
    OpcionesListadoVentas OpcionesListado() const;
    //! The form's fields (never read back from the edits).
    const SeleccionVentas &Campos() const { return m_campos; }
    QString PrefijoFicheroINI_Excel;
    //! The result pages of the two modes.
    PaginaResultado *Cabeceras, *Articulos;

private:
    void crearSeleccion();
    PaginaResultado *crearPaginaResultados(const QString &titulo, const NombresResultado &n,
                                           const NombresPaginacion &paginacion, const QStringList &grupos);
    void prepararModo();
    void cerrarDatasets();
    void ejecutarPagina();
    void mostrarHojaResumen(bool reconstruir);

    SeleccionVentas m_campos;
    ControlesOrdenacion m_orden;
    PrecioMedioDesplegable m_precioMedio;
};

extern QPointer<TFormInformeDeVentas> FormInformeDeVentas;

