#pragma once

#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/preciomedioventa.h"
#include "reports/comun/tforminforme.h"
#include "reports/ventas/ventasbebidas/consultabebidas.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QComboBox;
class QDialog;
class QListWidget;
class QRadioButton;
class TqnRadioGroup;
struct ArgumentosSeleccion;

//! The beverage-distribution sales report ("Ventas Nacionales: Suministros") on the company's
//! sales delivery notes, narrowed by one agent, customers, routes, zones, customer types, series,
//! numbers, delivery dates and the invoicing state. Each entry runs with one fixed order, which
//! only the manual ordering changes, pages by group and prints through the stored listings; the
//! first run of each showing prints.
class TFormInformeDeVentasBebidas : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormInformeDeVentasBebidas(QWidget *parent = nullptr);
    ~TFormInformeDeVentasBebidas() override;

    // Tipo_Entrada: 0 one row per delivery note (listing 52, printed as type 8885), 1 one row per
    // note line and line agent (listing 53, type 8880).

    // --- Selection page --------------------------------------------------------------------------
    QRadioButton *AlbaranesTodo, *AlbaranesSinFacturar, *AlbaranesFacturados;
    //! The collection state of the sales reports' selection: not offered here (hidden).
    QRadioButton *SituacionTodos, *SituacionCobrados, *SituacionPendientes;
    TqnDBEditLookup *AgentesDesde;
    QCheckBox *AgentesTodos;
    TqnDBEditLookup *ClientesDesde, *ClientesHasta;
    QCheckBox *ClientesTodos;
    TqnDBEditLookup *RutasDesde, *RutasHasta;
    QCheckBox *RutasTodos;
    TqnDBEditLookup *qnDBEditLookupZonaDesde, *qnDBEditLookupZonaHasta;
    QCheckBox *CheckBoxZonasTodos;
    TqnDBEditLookup *qnDBEditLookupTipoCliDesde, *qnDBEditLookupTipoCliHasta;
    QCheckBox *CheckBoxTiposCliTodos;
    QDateEdit *FechasDesde, *FechasHasta;
    QCheckBox *FechasTodas;
    TqnDBEditLookup *SeriesDesde, *SeriesHasta, *AlbaranesDesde, *AlbaranesHasta;
    QCheckBox *SeriesTodas, *AlbaranesTodos;
    //! The article and family ranges, on a panel that never shows.
    QWidget *PanelArticulos;
    TqnDBEditLookup *ArticulosDesde, *ArticulosHasta, *FamiliasDesde, *FamiliasHasta;
    QCheckBox *ArticulosTodos, *FamiliasTodas;
    //! Hidden: the listing type, the order combos and " Obtener Hoja Resumen".
    TqnRadioGroup *RadioGroupTipoListado;
    QComboBox *OrdenarPor;
    QPushButton *qnButtonHojaResumen, *BotonConfirmar, *qnBotonCerrar2;

    // --- Result pages --------------------------------------------------------------------------
    //! "Detalle Albaranes " (its tab hidden) and "Detalle Artículos".
    QWidget *TSDetalleAlbaran, *TSDetalleArticulo;
    TqnDBGrid *qnDBGridMovimientos, *qnDBGridArticulos;
    QPushButton *BotonColumnas, *BotonColumnasArticulos, *SpeedButtonListado, *SpeedButtonListadoArticulos;
    QPushButton *BotonExcel, *BotonExcelArticulos, *SpeedButtonOrdenacion, *SpeedButtonOrdenacionArticulos;
    QPushButton *SpeedButtonHojaResumen, *qnBotonCerrar, *qnBotonCerrarArticulos;
    QPushButton *SpeedButtonEuros, *SpeedButtonPesetas, *SpeedButtonEurosAlbaranes, *SpeedButtonPesetasAlbaranes;
    QComboBox *AgrupadoPor, *AgruparArticulosPor;
    QDateEdit *FechaInicialGrupo, *FechaInicialGrupoArticulos;
    QPushButton *SpeedButtonBuscarGrupo, *SpeedButtonAnterior, *SpeedButtonSiguiente;
    QPushButton *SpeedButtonBuscarGrupoArticulo, *SpeedButtonAnteriorArticulo, *SpeedButtonSiguienteArticulo;
    TqnDBEditLookup *qnDBEditLookupGrupo, *qnDBEditLookupGrupoArticulo;
    //! The average sale price of the current line's article over the whole selection.
    QPushButton *wwEBtnPMV;
    QWidget *wwDataInspector1;
    QLabel *LabelPMV1, *LabelPMV2;
    //! The order lists the manual-ordering dialog edits.
    TqnRadioGroup *AscDes;
    QListWidget *CamposDisponibles, *OrdenadoPor, *ListaCamposDisponibles;
    //! The list of paging groups; its current row is the current group.
    TqnIBQuery *Query;
    //! The sums of the selection for one article.
    TqnIBQuery *qPrecioMedioVenta;
    //! The two result pages.
    PaginaResultado *Cabeceras, *Articulos;
    //! The prefix of the Excel column sets (none for the lines until their defaults are loaded).
    QString PrefijoFicheroINI_Excel;

    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    void InicializarValores();
    //! "  OBTENER EL LISTADO".
    void BotonConfirmarClick();
    //! Runs the entry's statements (1: the lines, any other value: the delivery notes).
    void EjecutarConsulta(int Modo);
    //! The texts of the line rows, their sums and the average-price query.
    void PrepararConsultaLineas();
    //! The texts of the delivery-note rows, their sums and the summary sheet's ids.
    void PrepararSeleccion();
    //! The entry's fixed order (`Cabeceras`: the delivery notes').
    void PrepararOrdenacion(bool Cabeceras);
    //! The order and its label from the captions chosen in the manual-ordering dialog.
    void AplicarOrdenacionManual();
    //! "Ordenación Manual de la Consulta": on OK the order applies and the report runs.
    void SpeedButtonOrdenacionClick();
    //! The column dialog's default button of the line grid.
    void CargarColumnasPorDefecto();

    // --- Paging -----------------------------------------------------------------------------------
    void PrepararPaginacion();
    //! The list of groups of a table (company or group scope, codes bounded by the range given).
    void CargarGruposPaginacion(const QString &tabla, const QString &id, const QString &desde,
                                const QString &hasta);
    void GrupoAnterior();
    void GrupoSiguiente();
    void AgrupadoPorClick();
    void FechaInicialGrupoCloseUp(QDate dia);
    void SpeedButtonBuscarGrupoClick();
    void qnDBEditLookupGrupoConfirmarCambios(TqnDBEditLookup *lookup);

    // --- Average price and summary sheet ----------------------------------------------------------
    void wwEBtnPMVBeforeExpand();
    void wwEBtnPMVAfterCollapse();
    void SpeedButtonHojaResumenClick();
    //! The summary sheet dialog is shown through this (tests answer it); by default modally.
    static std::function<int(QDialog &dialogo)> EjecutarHojaResumen;

    //! The selection as the statements read it.
    SeleccionBebidas SeleccionActual() const;
    //! The selection record of the print.
    ArgumentosSeleccion ArgumentosListado() const;
    //! The form's range fields.
    const SeleccionBebidas &Campos() const { return m_campos; }

private:
    void crearSeleccion();
    PaginaResultado *crearPagina(const QString &titulo, const NombresResultado &n, const NombresPaginacion &p,
                                 const QStringList &grupos);
    //! Entry 52's print: the lines of the notes shown, in their order and then the line number.
    void lineasDeAlbaranes();
    void cerrarDatasets();

    SeleccionBebidas m_campos;
    ControlesOrdenacion m_orden;
    PrecioMedioDesplegable m_precioMedio;
    //! The hidden collection-state buttons' choice (read by nothing).
    QChar m_situacion = QLatin1Char('T');
    //! The line datasets hold the lines of the delivery notes of the last run (listing 52).
    bool m_lineasDeAlbaranes = false;
};

extern QPointer<TFormInformeDeVentasBebidas> FormInformeDeVentasBebidas;
