#pragma once

#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/tforminforme.h"
#include "reports/pedidos/resumenpedidos/consultalineaspedidos.h"
#include "reports/pedidos/resumenpedidos/listadopedidos.h"
#include "reports/pedidos/resumenpedidos/seleccionresumenpedidos.h"

#include <QPointer>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QListWidget;
class TqnRadioGroup;

//! "Resumen Pedidos / Artículos Ventas": the company's sales orders, one row per order with its
//! amounts (mode 0; its lines and customer data open under the current row) or one row per order
//! line (mode 1; per line and agent with an agent range), chosen by customer, agent, route, zone,
//! series and number, article and family (mode 1), three date ranges, the reference (mode 0), the
//! situation, the preparation state and the extended ranges. The print dialog follows every
//! "  OBTENER EL LISTADO" that succeeds. The bakery entry is mode 0 with its own titles and the
//! button that makes a delivery note of every listed order.
class TFormResumenPedidosArticulosVentas : public TFormInforme
{
    Q_OBJECT
    Q_PROPERTY(bool ModuloPanaderia MEMBER ModuloPanaderia)

public:
    explicit TFormResumenPedidosArticulosVentas(QWidget *parent = nullptr);
    ~TFormResumenPedidosArticulosVentas() override;

    // Tipo_Entrada: 0 order headers, 1 order lines per article.
    //! The bakery entry; written by the opener before the form shows.
    bool ModuloPanaderia = false;

    // --- Selection page --------------------------------------------------------------------------
    TqnDBEditLookup *ClientesDesde, *ClientesHasta, *AgentesDesde, *AgentesHasta, *RutasDesde, *RutasHasta,
        *qnDBEditLookupZonaDesde, *qnDBEditLookupZonaHasta, *SeriesDesde, *SeriesHasta, *PedidosDesde,
        *PedidosHasta, *ArticulosDesde, *ArticulosHasta, *FamiliasDesde, *FamiliasHasta;
    QCheckBox *ClientesTodos, *AgentesTodos, *RutasTodas, *CheckBoxZonasTodos, *SeriesTodas, *PedidosTodos,
        *ArticulosTodos, *FamiliasTodas, *FechasTodas, *FechasEntregaTodas, *FechasPreparacionCargaTodas,
        *ReferenciaTodas;
    QDateEdit *FechasDesde, *FechasHasta, *FechasEntregaDesde, *FechasEntregaHasta, *FechaPreparacionCargaDesde,
        *FechaPreparacionCargaHasta;
    QLineEdit *Referencia;
    QLabel *LabelReferencia, *LabelScan;
    QWidget *PanelArticulos;
    TqnRadioGroup *RadioGroupTipoDocumentoConsulta, *RadioGroupTipoDocumentoConsulta2, *RadioGroupTipoListado;
    QComboBox *OrdenarPor, *ComboBoxOtros, *ComboBoxOtrosArticulos, *ComboBoxOtrosClientes;
    QPushButton *BotonMas, *BotonConfirmar, *SpeedButtonCerrar;
    TqnRadioGroup *AscDes;
    QListWidget *ListaCamposDisponibles, *CamposDisponibles, *OrdenadoPor;

    // --- Result pages ----------------------------------------------------------------------------
    PaginaResultado *Cabeceras, *Articulos;
    QWidget *TabSheetDetalle, *TabSheetDetalleArticulos;
    TqnDBGrid *qnDBGridMovimientos, *qnDBGridArticulos, *qnDBGridLineasPedido;
    QPushButton *SpeedButtonListado, *SpeedButtonListadoArticulos, *SpeedButtonDestino;
    QPushButton *SpeedButtonOrdenacion, *SpeedButtonOrdenacionArticulos;
    QPushButton *SpeedButtonEuros, *SpeedButtonPesetas, *SpeedButtonEurosArticulos, *SpeedButtonPesetasArticulos;
    //! The order's lines and its customer's data under the current headers row.
    QPushButton *wwExpandButtonLineas, *wwExpandButtonCliente;
    QGroupBox *PanelLineasPedido, *wwDataInspectorCliente;

    // --- Steps ------------------------------------------------------------------------------------
    void FormShow() override;
    void PrepararModoCabeceras();
    void PrepararModoArticulos();
    //! The ordering of the "Tipo Listado" choice (a combo's choice when the type shows one).
    void EstablecerOrdenacion();
    void EstablecerOrdenacionOtros();
    void EstablecerOrdenacionFamilias();
    void EstablecerOrdenacionClientes();
    //! "  OBTENER EL LISTADO": the ordering, the run of the mode, and the print dialog after a run
    //! that succeeded.
    void BotonConfirmarClick();
    //! Runs the queries of a mode (1 lines per article, any other the headers); false after an
    //! error, already shown.
    bool EjecutarConsulta(int Modo);
    //! "Listado": the print dialog (after a run when the list is closed; nothing when it fails).
    virtual void ImprimirInforme();
    //! "Ordenación Manual de la Consulta": only the direction chosen takes effect; then a run.
    void SpeedButtonOrdenacionClick();
    //! "Mas >>": the extended selection, then a run (no print).
    void BotonMasClick();
    void LimpiarSeleccionAmpliada();
    //! "Generar Albaranes sobre Pedidos".
    void SpeedButtonDestinoClick();
    //! The breakdowns under the current headers row.
    void ExpandirLineas(bool abrir);
    void ExpandirCliente(bool abrir);
    void CerrarExpansiones();
    //! The open breakdowns show the order of the current headers row: moving to another order
    //! loads its lines and customer; a list with no row closes them.
    void SeguirFilaActual();

    //! The selection as the builders read it.
    SeleccionResumenPedidos SeleccionActual() const;
    //! The listing type and flags the choices give.
    ListadoPedidos ListadoActual() const;
    const SeleccionResumenPedidos &Campos() const { return m_campos; }

protected:
    //! A form of the same selection and results under another name and caption (the global
    //! instance of the summary is left alone).
    TFormResumenPedidosArticulosVentas(QWidget *parent, const char *nombre, const QString &titulo,
                                       const QString &ayuda);
    //! The situation each item of "Tipo Documentos..." stands for, in item order.
    QList<SituacionPedidos> Situaciones = {SituacionPedidos::Todos,      SituacionPedidos::Pendientes,
                                           SituacionPedidos::Servidos,   SituacionPedidos::ParServidos,
                                           SituacionPedidos::Cancelados, SituacionPedidos::EnMontaje,
                                           SituacionPedidos::ServidosYParServidos};
    //! Whether "Mas >>" offers the customer groups.
    bool AmpliadaConGruposClientes = true;
    //! Whether "Mas >>" also forgets the family and article ranges of the selection page (their
    //! edits keep the codes; typing or choosing there again brings the ranges back).
    bool AmpliadaVaciaFamiliasArticulos = false;
    //! The last word on the selection record before it is printed.
    virtual void CompletarImpresion(ArgumentosSeleccion &, const SeleccionResumenPedidos &) const {}

private:
    void crearSeleccion();
    PaginaResultado *crearPagina(bool articulos);
    void crearExpansiones();
    void prepararModo(bool articulos);
    void cerrarDatasets();
    void aplicarOrden(const std::optional<OpcionOrden> &o);
    void construirCabeceras();
    void construirArticulos();
    //! Opens the lines of the current headers row's order; false after an error, already shown.
    bool cargarLineasPedido();

    SeleccionResumenPedidos m_campos;
    //! The order whose lines and customer the breakdowns last loaded.
    int m_pedidoExpandido = 0;
    ControlesOrdenacion m_orden;
    QStringList ListaInicialColumnas;
};

extern QPointer<TFormResumenPedidosArticulosVentas> FormResumenPedidosArticulosVentas;
