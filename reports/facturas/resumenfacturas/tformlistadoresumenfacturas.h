#pragma once

#include "reports/comun/codigopostalreferencia.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"
#include "reports/facturas/resumenfacturas/consultaresumenfacturas.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QComboBox;
class QDialog;
class QGroupBox;
class QListWidget;
class QMenu;
class TFormExportarDatosEDI;
class TFormQRListadoTotalResumenFacturaVenta;
class TqnRxMemoryData;
class TqnRadioGroup;
namespace data {
class DataSource;
class Field;
}

//! "Listado Resumen IVA Facturas Venta": the company's sales invoices with their totals, one row
//! per invoice (mode 0) or per invoice and VAT base (mode 1), chosen by collection state, series
//! and number, customer, agent, postcode prefix, delivery-note reference, invoice date, VAT type
//! (mode 1) and the extended ranges. Every run rebuilds four statements on the shared data
//! modules (per invoice, per base, sums per VAT type and the summary sheet's ids); the result
//! pages by series, customer or payment method, prints through the stored listings (the print
//! dialog follows every "  OBTENER EL LISTADO"), opens the summary sheet and prints the sums per
//! VAT type. In the per-base mode " Exportar Datos E.D.I." hands the listed invoices to the EDI
//! library and then lists only the invoices of the selection it marked transferred.
class TFormListadoResumenFacturas : public TFormInforme, public FilasCodigoPostalReferencia
{
    Q_OBJECT

public:
    explicit TFormListadoResumenFacturas(QWidget *parent = nullptr);
    ~TFormListadoResumenFacturas() override;

    // Tipo_Entrada: 0 per invoice, 1 per VAT base.

    // --- Selection page --------------------------------------------------------------------------
    QLabel *LabelTituloFicha;
    QDateEdit *FechasDesde, *FechasHasta;
    QCheckBox *FechasTodas;
    TqnDBEditLookup *ClientesDesde, *ClientesHasta, *AgentesDesde, *AgentesHasta;
    QCheckBox *ClientesTodos, *AgentesTodos;
    QWidget *PanelTiposIVA;
    TqnDBEditLookup *TiposIVADesde, *TiposIVAHasta;
    QCheckBox *TiposIVATodos;
    TqnDBEditLookup *SeriesDesde, *SeriesHasta;
    QLineEdit *FacturasDesde, *FacturasHasta;
    QCheckBox *SeriesTodas;
    TqnRadioGroup *qnRadioGroupSituacion;
    TqnRadioGroup *RadioGroupTipoListado;
    QComboBox *OrdenarPor, *ComboBoxOtrosClientes;
    QPushButton *qnBotonSeleccionAmpliada, *BotonConfirmar, *qnButtonHojaResumen, *qnButtonExportarDatosEDI,
        *qnBotonCerrar;

    // --- Result pages ----------------------------------------------------------------------------
    PaginaResultado *Movimientos, *Bases;
    TqnDBGrid *qnDBGridMovimientos, *qnDBGridConDetalleBases;
    QLabel *LabelAgrupadoPor;
    QLineEdit *EditAgrupadoPor;
    QPushButton *SpeedButtonAnterior, *SpeedButtonSiguiente;
    TqnRadioGroup *AgruparPor;
    QPushButton *SpeedButtonSoloTotales;
    QMenu *PopupMenuProformas;
    //! The breakdowns of the current invoice (mode 0): the customer's other data, the VAT bases and
    //! the accounting bases.
    QPushButton *wwExpandButtonCliente, *wwExpandButtonBases, *wwExpandButtonBasesTraspaso;
    QGroupBox *wwDataInspectorCliente, *PanelBases, *PanelBasesTraspaso;
    TqnDBGrid *qnDBGridBases, *qnDBGridBasesTraspaso;
    TqnIBQuery *qBasesFacturaVenta, *qBasesTraspasoVentas;
    data::DataSource *dsBasesFacturaVenta, *dsBasesTraspasoVentas;

    // Hidden controls of the orderings, and the list of groups of the paging.
    TqnRadioGroup *AscDes;
    QListWidget *CamposDisponibles, *OrdenadoPor, *ListaCamposDisponibles;
    TqnIBQuery *Query;

    // --- Steps ------------------------------------------------------------------------------------
    void FormShow() override;
    void InicializarSeleccion();
    //! "  OBTENER EL LISTADO": the paging, the ordering, the run and the print dialog.
    void BotonConfirmarClick();
    //! "Agrupar por": the paging and the run, no print.
    void AgruparPorClick();
    //! Builds the four statements.
    void PrepararConsultas();
    //! Runs the statements of the mode (1 per base, any other per invoice); false after an error.
    bool EjecutarConsulta(int Modo);
    void PrepararPaginacion();
    void GrupoAnterior();
    void GrupoSiguiente();
    void PrepararOrdenacion();
    void OrdenarPorClientes();
    //! "Ordenación Manual de la Consulta": only the direction chosen takes effect.
    void SpeedButtonOrdenacionClick();
    //! "Mas > >".
    void qnBotonSeleccionAmpliadaClick();
    void LimpiarSeleccionAmpliada();
    //! "Listado": the print dialog, after a run when there was none (nothing after a failed run).
    void SpeedButtonListadoClick();
    //! " Obtener Hoja Resumen".
    void qnButtonHojaResumenClick();
    //! "Totales por Tipos IVA": the private-series menu, then the printed sums per VAT type.
    void SpeedButtonSoloTotalesClick();
    //! A choice of the menu (0 every series, 1 without, 2 only the private series): the sums
    //! rebuilt with it.
    void MenuItem1Click(int tag);
    //! The printed sums per VAT type over the sums as they stand.
    void MostrarTotalesPorTiposIVA();
    //! " Exportar Datos E.D.I." (the per-base mode): after the selection check, the dialog with
    //! the company's default file; on "&Generar Fichero" its choices are taken and the export runs.
    void qnButtonExportarDatosEDIClick();
    //! The export: the per-base rows run first when none are open (the whole selection), the
    //! invoice ids collected once each in collection order (every row, or the grid's selected rows
    //! in the order they were selected), the library called, then the message and the re-list of
    //! the invoices of the selection marked transferred. A missing library is said, naming its
    //! place, and leaves the list as it was. False when nothing was handed to the library.
    bool ExportarFacturasEDI();
    //! The company's EDI file: its EDI folder followed by the file of its provider's layout.
    QString FicheroEDIEmpresa() const;
    //! The breakdowns opened and closed.
    void wwExpandButtonBasesBeforeExpand();
    void wwExpandButtonBasesTraspasoBeforeExpand();
    void wwExpandButtonClienteBeforeExpand();
    //! The open breakdowns follow the per-invoice grid's current row: another row, a new run or
    //! another group loads them again for the invoice then current (empty without one).
    void SeguirFilaActual();
    //! A click on a column title of either grid: asks "Confirmar Ordenación" and sorts the grid's
    //! rows ascending by the field (a field without an origin column cannot be sorted on).
    void OrdenarPorTitulo(PaginaResultado &pagina, const QString &campo);
    //! Whether rows sort by a field: one with an origin column, and the per-invoice "Cliente"
    //! (NOMBRE), which the statement works out and orders by its name.
    static bool Ordenable(const data::Field &f);
    //! The indicator button (the grid's corner) of either grid: the user picks the sort columns
    //! and the rows sort ascending by them, in the order picked.
    void OrdenarPorColumnasVisibles(PaginaResultado &pagina);
    //! The sort of `campos` within the listing type's groups: the group fields the rows have,
    //! then the others, joined by ", ".
    QString OrdenDentroDeGrupos(const QStringList &campos, const data::DataSet &filas) const;
    //! The fields the rows are sorted by since a title or the corner sorted them (empty: the
    //! listing type's order, as a run leaves them).
    QStringList m_ordenTitulo;
    //! How the sort columns are picked (tests answer it); by default the shared chooser.
    static std::function<void(const QStringList &columnas, QStringList &elegidas)> ElegirOrdenColumnas;

    //! The selection as the builder reads it.
    SeleccionResumenFacturas SeleccionActual() const;
    OpcionesListadoResumenFacturas OpcionesListado() const;
    const SeleccionResumenFacturas &Campos() const { return m_campos; }
    int Proforma() const { return m_campos.Proforma; }

    //! How the summary sheet dialog is shown (tests answer it); by default modally.
    static std::function<int(QDialog &dialogo)> EjecutarHojaResumen;
    //! Where the printed sums per VAT type go (tests take them); by default the program's preview.
    static std::function<void(TFormQRListadoTotalResumenFacturaVenta &informe)> MostrarTotales;
    //! How the EDI export dialog is shown (tests answer it); by default modally.
    static std::function<int(TFormExportarDatosEDI &dialogo)> EjecutarExportarDatosEDI;

    // --- EDI export ------------------------------------------------------------------------------
    //! The file the export writes and which invoices it takes (0 all listed, 1 the selected rows).
    QString EditFichero;
    int RadioGroupTipoEdi = 0;
    //! Each invoice id once, as the export collects them.
    TqnRxMemoryData *RxIDFacturas;

private:
    void crearSeleccion();
    PaginaResultado *crearPagina(bool bases);
    void crearDesgloses();
    void prepararModo();
    void cerrarDatasets();
    QString numeroSalida(QLineEdit *edit) const;

    //! Loads a breakdown's query for the invoice of the current row; with the busy panel when the
    //! user opens it, quietly when it follows the row.
    bool abrirDesglose(TqnIBQuery &consulta, TqnDBGrid &rejilla, bool conPanel);

    SeleccionResumenFacturas m_campos;
    ControlesOrdenacion m_orden;
    bool m_siguiendoFila = false;
};

extern QPointer<TFormListadoResumenFacturas> FormListadoResumenFacturas;
