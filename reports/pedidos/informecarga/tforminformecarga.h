#pragma once

#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"
#include "reports/pedidos/informecarga/acumulacioncarga.h"
#include "reports/pedidos/informecarga/consultacarga.h"

#include <QPointer>
#include <QStringList>

class QComboBox;
class QDialog;
class QGroupBox;
class QRadioButton;
class TqnRadioGroup;
class TqnRxMemoryData;
namespace data {
class DataSource;
}

//! The truck-load report: for the sales orders (listing 39) or the delivery notes (listing 20)
//! the selection page chooses, it adds up per article (and grouping value) what is to be loaded,
//! the returns, boxes, weights, cost, sales amount and margin, optionally over the documents the
//! user ticks first, and shows, sorts, prints and exports the result. Every run ends in the
//! print dialog, which prints the rows the run left (a failed run opens no dialog).
class TFormInformeCarga : public TFormInforme
{
    Q_OBJECT

public:
    explicit TFormInformeCarga(QWidget *parent = nullptr);
    ~TFormInformeCarga() override;

    // Tipo_Entrada is the mode: delivery notes (non-zero) or orders (0).

    // --- Selection page --------------------------------------------------------------------------
    QGroupBox *PanelPedidos, *PanelAlbaranes;
    QRadioButton *PedidosTodos, *PedidosPendientes, *PedidosServidos;
    QRadioButton *AlbaranesTodo, *AlbaranesPendientes, *AlbaranesFacturados;
    TqnDBEditLookup *SeriesDesde, *SeriesHasta, *AlbaranesDesde, *AlbaranesHasta;
    QCheckBox *SeriesTodas, *AlbaranesTodos;
    TqnDBEditLookup *FormasEnvioDesde, *FormasEnvioHasta, *AgentesDesde, *AgentesHasta, *RutasDesde, *RutasHasta;
    TqnDBEditLookup *AsuntosDesde, *AsuntosHasta, *AlmacenesDesde, *AlmacenesHasta, *CPClientesDesde,
        *CPClientesHasta, *ClientesDesde, *ClientesHasta;
    QCheckBox *FormasEnvioTodos, *AgentesTodos, *RutasTodas, *AsuntosTodos, *AlmacenesTodos, *CPostalTodos,
        *ClientesTodos;
    QDateEdit *FechasDesde, *FechasHasta, *FechaEntregaDesde, *FechaEntregaHasta, *FechaPreparacionCargaDesde,
        *FechaPreparacionCargaHasta;
    QCheckBox *FechasTodas, *FechaEntregaTodas, *FechasPreparacionCargaTodas;
    QList<QWidget *> ControlesFechasPedidos;
    TqnRadioGroup *DistinguirPor, *RadioGroupTipoListado;
    QComboBox *ComboBoxOtros, *OrdenarPor;
    QCheckBox *CheckBoxSeleccionManual;
    QPushButton *BotonConfirmar, *qnBoton1;

    // --- Result page ---------------------------------------------------------------------------
    PaginaResultado *Detalle;
    TqnDBGrid *qnDBGridMovimientos;
    QComboBox *AgrupadoPor;
    QPushButton *BotonColumnas, *SpeedButtonOrdenacion, *SpeedButtonListado, *BotonExcel, *qnBotonCerrar;
    QPushButton *SpeedButtonEuros, *SpeedButtonPesetas;
    //! The counter of the last run ("3 de 10").
    QLineEdit *NumeroRegistros;

    //! The ordering: caption lists, direction and the sort keys ("A;B").
    EstadoOrden Orden;
    //! The pre-selection list of documents and its data source.
    TqnRxMemoryData *RxSeleccionDatos;
    data::DataSource *dsRxSeleccionDatos;
    //! The line and detail queries.
    TqnIBQuery *QueryDatosRxInforme, *qArticulosAlbaranes, *qArticulosPedidos;

    //! The footer totals and counters of the last run.
    TotalesCarga Totales;

    //! How the pre-selection dialog is shown (tests answer it); by default modally.
    static std::function<int(QDialog &dialogo)> EjecutarSeleccion;

    // --- Steps ----------------------------------------------------------------------------------
    void FormShow() override;
    //! "  OBTENER EL LISTADO".
    void BotonConfirmarClick();
    //! The sort keys and header texts of the chosen listing type.
    void EstablecerOrdenListado();
    //! The number lookups list orders or delivery notes by the checked document state.
    void PedidosTodosClick();
    //! The lines query, the optional pre-selection and the accumulation.
    void ConsultarLineasCarga();
    //! Fills the pre-selection list from the current selection.
    void CargarDocumentosSeleccion();
    //! The footers of the grid.
    void qnDBGridMovimientosUpdateFooter();
    //! A column title clicked: sort on its field's origin (none: nothing).
    void qnDBGridMovimientosTitleButtonClick(const QString &campo);
    //! "Ordenación Manual de la Consulta".
    void SpeedButtonOrdenacionClick();
    //! The selection as the page holds it.
    SeleccionCarga SeleccionActual() const;
    //! The listing code of the current listing type.
    int CodigoListado() const;
    //! The print contract of what the table holds.
    PeticionListado PeticionInformeCarga();
    //! The grid's layout file.
    static QString FicheroRejillaCarga();

private:
    void crearSeleccion();
    void crearDetalle();
    bool descendente() const { return Orden.AscDes == 1; }

    SeleccionCarga m_seleccion;
    int m_idRejilla = 0;
};

extern QPointer<TFormInformeCarga> FormInformeCarga;
