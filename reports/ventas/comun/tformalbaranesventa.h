#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/preciomedioventa.h"
#include "reports/comun/tforminforme.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;
class QRadioButton;
class TqnRadioGroup;

//! What the sales report on delivery notes and the beverage-distribution sales report share: a
//! selection page of delivery-note ranges, two result pages (the delivery notes, "Detalle
//! Albaranes ", and their lines, "Detalle Artículos") paged by group, the average sale price of a
//! line's article under the line grid, the orderings' hidden lists and the form's own queries (the
//! group list and the average price). `Tipo_Entrada` 1 is the lines, any other value the notes.
class TFormAlbaranesVenta : public TFormInforme
{
    Q_OBJECT

public:
    // --- Selection page --------------------------------------------------------------------------
    QRadioButton *AlbaranesTodo, *AlbaranesSinFacturar, *AlbaranesFacturados;
    QRadioButton *SituacionTodos, *SituacionCobrados, *SituacionPendientes;
    //! The article and family ranges, on their own panel.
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
    TqnDBEditLookup *SeriesDesde, *SeriesHasta, *AlbaranesDesde, *AlbaranesHasta;
    QCheckBox *SeriesTodas, *AlbaranesTodos;
    TqnRadioGroup *RadioGroupTipoListado;
    QComboBox *OrdenarPor;
    QPushButton *qnButtonHojaResumen, *BotonConfirmar, *qnBotonCerrar2;

    // --- Result pages --------------------------------------------------------------------------
    QWidget *TSDetalleAlbaran, *TSDetalleArticulo;
    TqnDBGrid *qnDBGridMovimientos, *qnDBGridArticulos;
    //! The delivery notes' page buttons, and the lines' print and workbook.
    QPushButton *BotonColumnas, *SpeedButtonOrdenacion, *SpeedButtonHojaResumen, *SpeedButtonListado, *BotonExcel,
        *qnBotonCerrar;
    QPushButton *SpeedButtonListadoArticulos, *BotonExcelArticulos;
    //! Paging ("Paginar por ...") of each result page.
    QComboBox *AgrupadoPor, *AgruparArticulosPor;
    QDateEdit *FechaInicialGrupo, *FechaInicialGrupoArticulos;
    QPushButton *SpeedButtonBuscarGrupo, *SpeedButtonAnterior, *SpeedButtonSiguiente;
    QPushButton *SpeedButtonBuscarGrupoArticulo, *SpeedButtonAnteriorArticulo, *SpeedButtonSiguienteArticulo;
    TqnDBEditLookup *qnDBEditLookupGrupo, *qnDBEditLookupGrupoArticulo;
    //! The average sale price of the article of the current line over the whole selection.
    QPushButton *wwEBtnPMV;
    QWidget *wwDataInspector1;
    QLabel *LabelPMV1, *LabelPMV2;
    //! The order lists the manual-ordering dialog edits (hidden).
    TqnRadioGroup *AscDes;
    QListWidget *CamposDisponibles, *OrdenadoPor, *ListaCamposDisponibles;
    //! The list of paging groups; its current row is the current group.
    TqnIBQuery *Query;
    //! The sums of the selection for one article.
    TqnIBQuery *qPrecioMedioVenta;
    //! The two result pages.
    PaginaResultado *Cabeceras, *Articulos;
    //! The prefix of the Excel column sets.
    QString PrefijoFicheroINI_Excel;

    //! "  OBTENER EL LISTADO".
    virtual void BotonConfirmarClick() = 0;
    //! Runs the report of the mode (1: the lines, any other value: the delivery notes).
    virtual void EjecutarConsulta(int Modo) = 0;
    //! Starts the paging of the result page of the mode from its first group.
    virtual void PrepararPaginacion() = 0;
    //! "Ordenación Manual de la Consulta" of a result page.
    virtual void SpeedButtonOrdenacionClick() = 0;
    //! "Hoja Resumen" of a result page.
    virtual void SpeedButtonHojaResumenClick() = 0;

    // --- Paging -----------------------------------------------------------------------------------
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

    // --- Average price ------------------------------------------------------------------------------
    //! Opens the sums of the current line's article (the expand button) / closes them.
    void wwEBtnPMVBeforeExpand();
    void wwEBtnPMVAfterCollapse();

    //! The groupings of each result page's paging.
    static const QStringList &GruposAlbaranes();
    static const QStringList &GruposLineas();

protected:
    TFormAlbaranesVenta(QWidget *parent, const char *nombre, const QString &titulo, const QString &ayuda);

    //! The form's paging fields (its selection).
    virtual PaginaSeleccion &Paginacion() = 0;

    //! The two result pages, each paged by its groups, whose ordering and summary-sheet buttons
    //! run the form's: "Detalle Albaranes " with the currency pair named `monedaEmpresa` and
    //! `monedaSecundaria`, and "Detalle Artículos" with the other buttons of `lineas`.
    void CrearPaginasAlbaranes(NombreControl<QPushButton> monedaEmpresa, NombreControl<QPushButton> monedaSecundaria,
                               NombresResultado lineas);
    //! The looks both grids share: the notes' whole rows in the documents' colours with their
    //! footer, the lines' price footer in the info colour, and their tooltips.
    void PrepararRejillas();
    //! The average price under the line grid, the orderings' hidden lists over `orderBy` and the
    //! form's own queries.
    void CrearPrecioOrdenConsultas(QString *orderBy);
    //! The selection's first showing: the last thirty days, paging from today, no group.
    void InicializarFechas();
    //! Before "  OBTENER EL LISTADO" runs: the check, the paging from the first day of the range.
    //! False on a refused selection.
    bool EmpezarDesdeSeleccion();
    //! The paging of the mode's result page started; its choice of group table (none: no group).
    QString EmpezarPaginacion();
    //! The delivery notes' statements of a run (told when they cannot be built) and the summary
    //! sheet's ids; "<" and ">" follow whether the selection groups.
    void AplicarAlbaranes(const ConsultasResultado &c, const ConsultaLineas &ids);
    //! The lines' statements of a run and the average price's.
    void AplicarLineas(const ConsultaLineas &filas, const ConsultaLineas &totales, const ConsultaLineas &precioMedio);
    //! The column dialog's default of the line grid: `columnas`, in the file of the commission lines.
    void ColumnasLineasPorDefecto(const QStringList &columnas);

    ControlesOrdenacion m_orden;
    PrecioMedioDesplegable m_precioMedio;
};
