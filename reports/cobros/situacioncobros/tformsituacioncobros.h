#pragma once

#include "reports/cobros/situacioncobros/consultasituacioncobros.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"

#include <QDate>
#include <QPointer>

#include <functional>
#include <tuple>
#include <utility>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class TqnDBEditLookup;
class TqnIBQueryCalculada;
class TqnDBGrid;

//! The collections situation of the company's sales: one row per due date of a sales invoice
//! with its amount, what is collected and pending, its collection document, remittance bank,
//! portfolio and state. The criteria sit above the result and stay visible; the view is chosen
//! with five grouped buttons (two through a menu of options); the list type sets the order, the
//! heading and the listing code; bank and portfolio are single-value filters over the grid;
//! "Mas > >" opens the extended ranges.
class TFormSituacionFacturasVenta : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormSituacionFacturasVenta(QWidget *parent = nullptr);
    ~TFormSituacionFacturasVenta() override;

    // --- Criteria --------------------------------------------------------------------------------
    QPushButton *qnBotonPorFacturas, *qnBotonVtoPendientes, *qnBotonCarteraCurso, *qnBotonDevoluciones,
        *qnBotonCarteraRiesgo;
    QMenu *PopupMenuCarteraEnCurso, *PopupMenuCarteraRiesgo;
    TqnDBEditLookup *ClientesDesde, *ClientesHasta, *AgentesDesde, *AgentesHasta, *SeriesDesde, *SeriesHasta;
    QCheckBox *ClientesTodos, *AgentesTodos, *SeriesTodas;
    QDateEdit *DateTimePickerFechavtoDesde, *DateTimePickerFechavtoHasta;
    QCheckBox *CheckBoxFechaVto;
    QComboBox *ComboBoxTipoListado, *wwDBComboBoxVisualizarFacturas;
    QCheckBox *CheckBoxConsolidar;
    QLabel *LabelAFecha;
    QDateEdit *DateTimePickerFechaActual;
    QPushButton *ObtenerListado, *qnBotonInicializarGridFacturas, *qnBotonSeleccionAmpliada, *SpeedButton1;

    // --- Result -----------------------------------------------------------------------------------
    PaginaResultado *Facturas;
    TqnDBGrid *qnDBGridFacturas;
    TqnDBEditLookup *qnDBEditLookupBanco, *qnDBEditLookupCartera;
    QCheckBox *CheckBoxBancoRemesa, *CheckBoxCartera;
    //! The returns view: its three pages, their grids, the bars of pages 1 and 2 and their footers.
    QWidget *PanelDevoluciones;
    QTabWidget *PageControlDevoluciones;
    TqnDBGrid *qnDBGridDevolucionesSinGestionar, *qnDBGridDevoluciones, *qnDBGridHistoricoDevoluciones;
    //! Per page 1 and 2: the bank and portfolio bars with their boxes.
    TqnDBEditLookup *qnDBEditLookupBancoDevoluciones[2], *qnDBEditLookupCarteraDevoluciones[2];
    QCheckBox *CheckBoxBancoDevoluciones[2], *CheckBoxCarteraDevoluciones[2];
    //! Per page 1 and 2: " Pendiente ", " Cobrado ", " Devoluciones ".
    QLineEdit *EditPendienteDevoluciones[2], *EditCobradoDevoluciones[2], *EditTotalDevoluciones[2];
    //! The "  Columnas" buttons of the three returns grids, in page order.
    QPushButton *qnBoton1, *qnBoton2, *qnBoton3;
    //! "Excel" and the currency pair of the returns view.
    QPushButton *BotonExcelDevoluciones, *SpeedButtonEurosDevoluciones, *SpeedButtonPesetasDevoluciones;
    //! The invoice view's footer box " Devoluciones ": the managed returns' total.
    QLineEdit *EditDevolucionesFacturas;
    //! The return-date range, shown only in the returns view.
    QGroupBox *GroupBoxFechaDev;
    QCheckBox *CheckBoxFechaDev;
    QDateEdit *DateTimePickerFechaDevDesde, *DateTimePickerFechaDevHasta;

    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    //! Criteria back to their start: Visualizar "  Facturas Pendientes", bank, portfolio and the
    //! customer, agent, route, series and zone ranges emptied, neutral dates, boxes ticked. The
    //! customer-group, customer-type and payment-method ranges keep their codes and names.
    void InicializarCriterios();
    //! From the list type: the ORDER BY, the group totalling flag and the heading labels.
    void AsignarTipoListado();
    //! Builds, binds and opens the situation query.
    void PrepararConsultaSituacion();
    //! The current view without the busy panel (the returns view has nothing to run here).
    void EjecutarConsulta();
    //! The guarded run: busy panel, query, formats, grid repainted; false after an error (shown).
    bool ObtenerDatos();
    //! A click on a view button.
    void CambiarVista(VistaSituacion vista);
    //! The options of the two menus.
    void ElegirCarteraEnCurso(int opcion);
    void ElegirCarteraEnRiesgo(int opcion);
    //! "A Fecha": the picker shown at today; its calendar closing runs the view.
    void MostrarAFecha();
    void FechaActualElegida();
    //! "Mas > >".
    void SeleccionAmpliada();
    //! A title click on the grid: the column sort, only in the first list type.
    void OrdenarPorTitulo(const QString &campo);
    //! The indicator button of the invoice grid: in the first list type the user picks columns
    //! and the query is ordered by their origins in that order; else the notice.
    void OrdenarPorColumnas();
    //! How the columns of the column-order sort are picked (tests answer it); by default the
    //! shared chooser.
    static std::function<void(const QStringList &columnas, QStringList &elegidas)> ElegirOrdenColumnas;
    //! The documents window of an invoice (nothing for an id of 0).
    void MostrarVencimientosFactura(int idFactura);
    //! A double click on the grid: the documents window from the "Ver Doc." column.
    void DobleClickFacturas(int columna);

    //! "Listado": in the returns view the order dialog comes first and the returns query runs with
    //! the chosen order; then the print dialog.
    void ListadoClick();
    //! The returns page shown (0 unmanaged, 1 managed, 2 history); the returns view keeps it.
    int PaginaDevoluciones = 0;
    //! The returns view's query step for the page shown, run with an ORDER BY line (empty: the
    //! page's own order); pages 1 and 2 refill the totals table. Tests may replace it.
    std::function<void(const QString &orden)> PrepararConsultaDevoluciones;
    //! A page change of the returns view: that page again with its own order.
    void CambiarPaginaDevoluciones(int pagina);
    //! "Excel": the rows of the grid shown (in the returns view page 0's, or pages 1 and 2's).
    void ExcelClick();
    //! A currency button in the returns view: the page shown runs again in the currency chosen.
    void MonedaDevoluciones();
    //! The layout file of each returns grid (page 0 to 2).
    static QString FicheroDevoluciones(int pagina);
    //! The returns grid of a page (0 to 2).
    TqnDBGrid *RejillaDevoluciones(int pagina) const;
    //! How the returns order dialog is shown (tests answer it); by default modally.
    static std::function<void(QDialog &dialogo)> MostrarOrdenDevoluciones;

    //! The criteria as the form keeps them.
    SeleccionSituacionCobros &Seleccion() { return m_s; }
    //! How the documents window is shown (tests read it); by default modally.
    static std::function<void(QDialog &ventana)> MostrarVentanaDocumentos;

private:
    void crearCriterios();
    void crearResultado();
    void crearDevoluciones();
    void prepararDevoluciones(const QString &orden);
    void mostrarTotalesDevoluciones();
    SeleccionSituacionCobros seleccionConsulta() const;
    void enlazarRango(TqnDBEditLookup *desde, TqnDBEditLookup *hasta, QCheckBox *todos, QString *codDesde,
                      QString *codHasta, QString *nomDesde, QString *nomHasta);
    PeticionListado peticionListado();
    QPushButton *botonVista(QWidget *padre, const char *nombre, const QString &texto, const QString &ayuda,
                            VistaSituacion vista);
    //! The grid's query when it may be sorted: only the simple list type sorts (a notice says so
    //! otherwise); none without the collections module.
    TqnIBQueryCalculada *consultaOrdenable();
    //! A date range on row `fila` named after `nombre` (its pickers after `selectores`), whose
    //! pickers and "Todas" box keep `desde`, `hasta` and `todas` up to date.
    std::tuple<QDateEdit *, QDateEdit *, QCheckBox *> rangoFechas(const QString &nombre, const QString &titulo,
                                                                  const QString &selectores, QGridLayout *destino,
                                                                  int &fila, QDate *desde, QDate *hasta, bool *todas);
    //! A single-value filter of a title bar: its caption, a lookup over `tabla` and its "all" box
    //! (ticked). A choice stores the code in `codigo`; a click on the box empties both.
    std::pair<TqnDBEditLookup *, QCheckBox *> filtroUnico(QWidget *pagina, QHBoxLayout *barra, const QString &titulo,
                                                          const char *nombre, const char *tabla,
                                                          const char *casillaNombre, const QString &todos,
                                                          QString *codigo);

    //! The working values of the column-order sort: the picked fields and their origins.
    QStringList OrdenColumnasDefecto;
    QString StringColumnasDefecto;
    SeleccionSituacionCobros m_s;
    OrdenDevoluciones m_ordenDevoluciones;
    QString OrderBy;
    int TotalizarPorGrupoCliente = 0;
    QString m_bancoDevoluciones[2], m_carteraDevoluciones[2];
    //! The returns grids' column lists as designed, for their column dialogs.
    QStringList m_listaInicialDevoluciones[3];
};

extern QPointer<TFormSituacionFacturasVenta> FormSituacionFacturasVenta;
