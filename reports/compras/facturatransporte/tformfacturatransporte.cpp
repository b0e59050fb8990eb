/*
 * Builds a two-page form, selection and result grid, and turns the selection into one statement
 * over the purchase delivery notes. BotonConfirmarClick validates and starts the run;
 * Resultado->Construir then writes the statement into IBDatosCompras->qAlbaranesCompra, and
 * Peticion gathers the print arguments. Both read the page through SeleccionActual, which starts
 * from m_campos and adds the dates, article type and invoicing state. The query belongs to the
 * data module, so the code that touches it first checks that the module exists, and closing the
 * form closes the query.
 */
#include "reports/compras/facturatransporte/tformfacturatransporte.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatoscompras.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/varios/varios.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/compras/comun/listadocompras.h"
#include "reports/compras/comun/ordencompras.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TFormModBEBIDAS_FacturaTransporte> FormModBEBIDAS_FacturaTransporte;
std::function<void(const QStringList &columnas, QStringList &elegidas)>
    TFormModBEBIDAS_FacturaTransporte::ElegirColumnas;

namespace {

const QString kCarpeta = QStringLiteral("facturatransporte");
// Travels as TipoListado in the print arguments, so it must stay the code under which this listing
// is printed.
const int kListado = 8886;

// The entities of the selection page whose ranges a ticked "all" box leaves out.
const std::initializer_list<Entidad> kEntidades = {Entidad::Series,      Entidad::PedidosCompra,
                                                   Entidad::Almacenes,   Entidad::Proveedores,
                                                   Entidad::Familias,    Entidad::Articulos};

} // namespace

TFormModBEBIDAS_FacturaTransporte::TFormModBEBIDAS_FacturaTransporte(QWidget *parent)
    : TFormInforme(parent, "FormModBEBIDAS_FacturaTransporte", QStringLiteral("Listado Factura Transporte"),
                   QStringLiteral("facturatransporte.htm"))
{
    // The control pointers declared in the class get their values in these steps, so code that
    // reads a control has to come after the step that creates it. The header texts go in last, for
    // a form where no manual ordering has been chosen yet.
    crearSeleccion();
    crearResultados();
    mostrarOrdenFijo();
}

TFormModBEBIDAS_FacturaTransporte::~TFormModBEBIDAS_FacturaTransporte()
{
    // The test matters when two instances have existed: destroying the older one must not drop the
    // pointer to the newer. Clearing it here also makes it null before the base destructors run,
    // earlier than QPointer would do it.
    if (FormModBEBIDAS_FacturaTransporte == this)
        FormModBEBIDAS_FacturaTransporte = nullptr;
}

void TFormModBEBIDAS_FacturaTransporte::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    int fila = 0;
    // The same row counter and grid go through the range builders in turn, so the order of the
    // calls below sets the order of the rows. m_campos goes with them as the record behind the
    // ranges.
    auto [cuerpo, rangos, g] = PaginaRangosCompras(*this, m_campos, fila);
    // The numbers are the company's purchase delivery notes'.
    std::tie(PedidosDesde, PedidosHasta, PedidosTodos) =
        CrearRango(Entidad::PedidosCompra, m_campos, g, fila,
                   {.titulo = QStringLiteral("Números"),
                    .sql = {QStringLiteral("SELECT AC.NUMERO,"), QStringLiteral("AC.NUMERO"),
                            QStringLiteral("FROM ALBARANESCOMPRA AC")},
                    .formato = {QStringLiteral("NUMERO@20@Número Pedido")}})
            .Controles();
    // No .sql is given here or for the families, so that field keeps its default and this form
    // imposes no statement of its own on the lookup.
    std::tie(AlmacenesDesde, AlmacenesHasta, AlmacenesTodos) =
        CrearRango(Entidad::Almacenes, m_campos, g, fila,
                   {.titulo = QStringLiteral("Almacenes"),
                    .formato = {QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Almacén")}})
            .Controles();
    // IDPROVEEDORES is selected but has no entry in formato, which names only the code and the
    // name; IDARTICULOS is treated the same way below.
    std::tie(ProveedoresDesde, ProveedoresHasta, ProveedoresTodos) =
        CrearRango(Entidad::Proveedores, m_campos, g, fila,
                   {.titulo = QStringLiteral("Proveedores"),
                    .todos = QStringLiteral("Todos"),
                    .sql = {QStringLiteral("SELECT CODIGO,"), QStringLiteral("NOMBRE,"), QStringLiteral("IDPROVEEDORES"),
                            QStringLiteral("FROM PROVEEDORES")},
                    .formato = {QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Proveedor")}})
            .Controles();
    std::tie(FamiliasDesde, FamiliasHasta, FamiliasTodas) =
        CrearRango(Entidad::Familias, m_campos, g, fila,
                   {.titulo = QStringLiteral("Familias"),
                    .formato = {QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Familia")}})
            .Controles();
    std::tie(ArticulosDesde, ArticulosHasta, ArticulosTodos) =
        CrearRango(Entidad::Articulos, m_campos, g, fila,
                   {.titulo = QStringLiteral("Artículos"),
                    .sql = {QStringLiteral("SELECT CODIGO,"), QStringLiteral("NOMBRE,"),
                            QStringLiteral("CODIGOEAN, REFERENCIAPROVEEDOR, IDARTICULOS"),
                            QStringLiteral("FROM ARTICULOS")},
                    .formato = {QStringLiteral("CODIGO@18@Código"), QStringLiteral("NOMBRE@50@Artículo"),
                                QStringLiteral("CODIGOEAN@18@EAN"), QStringLiteral("REFERENCIAPROVEEDOR@18@Ref. Proveedor")}})
            .Controles();
    // The dates are not tied to m_campos as the code ranges are; SeleccionActual has to read them
    // with LeerFechas.
    std::tie(FechasDesde, FechasHasta, FechasTodas) =
        CrearRangoFechas(QStringLiteral("Fechas"), g, fila, {.titulo = QStringLiteral("Fechas")}).Controles();
    // The stretch goes to the row left after the last range, which takes the spare height and
    // keeps the ranges together at the top.
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);

    auto *medio = new QVBoxLayout;
    auto *tipo = new QLabel(QStringLiteral("Tipo artículo"), p);
    ComboBoxTipoArticulo = new QComboBox(p);
    ComboBoxTipoArticulo->setObjectName(QStringLiteral("ComboBoxTipoArticulo"));
    // The position of an item is its value: SeleccionActual casts the current index to
    // TipoArticuloTransporte, so these texts must follow the order of that enumeration.
    ComboBoxTipoArticulo->addItems(TiposArticuloTransporte());
    tipo->setBuddy(ComboBoxTipoArticulo);
    medio->addWidget(tipo);
    medio->addWidget(ComboBoxTipoArticulo);
    // The same contract as the combo box: the item index is cast to EstadoFacturacionTransporte,
    // so captions and enumeration must keep one order.
    RadioGroupTipoDocumentoConsulta = pasosinforme::GrupoRadio(p, "RadioGroupTipoDocumentoConsulta",
                                                               QStringLiteral("Tipo Documentos..."),
                                                               EstadosFacturacionTransporte());
    medio->addWidget(RadioGroupTipoDocumentoConsulta);
    pasosinforme::CerrarOpciones(*this, cuerpo, medio, BotonConfirmar, SpeedButtonCerrar,
                                 [this] { BotonConfirmarClick(); }, "SpeedButtonCerrar");

    // m_orden receives the address of m_campos.OrderBy, so a manual ordering lands directly in the
    // selection record. m_campos is declared before m_orden in the class and is therefore
    // destroyed after it; keep that order.
    m_orden = ControlesOrdenacion::Crear(p, LabelTipoListado, LabelOrdenaporPor, &m_campos.OrderBy);
    // The public pointers are aliases of the widgets m_orden works with, not a second set.
    std::tie(ListaCamposDisponibles, CamposDisponibles, OrdenadoPor, AscDes) =
        std::tuple(m_orden.ListaCamposDisponibles, m_orden.CamposDisponibles, m_orden.OrdenadoPor, m_orden.AscDes);
    m_orden.CargarCampos(CamposOrdenFacturaTransporte());
}

void TFormModBEBIDAS_FacturaTransporte::crearResultados()
{
    // Must stay first: the lines that follow configure the Resultado object returned here.
    Resultado = PaginaDetalleCompras(*this, QStringLiteral("InformeFacturaTransporte.ini"), kCarpeta,
                                     m_columnasIniciales);
    Resultado->PrefijoExcel = QStringLiteral("Excel_InformeResumenPedidos_");
    // Without the data module the grid gets no source and Construir is not assigned here; the
    // sorting and printing methods repeat the test for the same case.
    if (IBDatosCompras) {
        qnDBGridMovimientos->setDataSource(IBDatosCompras->dsAlbaranesCompra);
        Resultado->Filas = IBDatosCompras->qAlbaranesCompra;
        // The whole statement is written again at every run, from the selection.
        Resultado->Construir = [this] {
            ConsultaFacturaTransporte(SeleccionActual(), IdEmpresaSesion).aplicar(*IBDatosCompras->qAlbaranesCompra);
        };
    }
    // Every run from the button prints, a failed one too; "Listado" before any run runs first.
    Impresion = {ImprimirTras::CadaEjecucion, /*trasFallo*/ true, /*listadoEjecutaAntes*/ true};
    // Wrapped in a lambda so that the arguments are collected when a print is requested, with the
    // selection and header text of that moment, not those of construction.
    Peticion = [this] { return peticionListado(); };

    // A title click reaches MostrarMenuOrden, which stores the field in Titulo and opens the menu;
    // a menu item then calls OrdenarCampo, which reads the field back from Titulo.Campo.
    Titulo = OrdenPorTitulosCompras(
        *this, *Resultado, "PopupMenuConsulta", [this](const QString &campo) { MostrarMenuOrden(campo); },
        [this](bool d) { OrdenarCampo(d); }, [this] { OrdenarPorColumnas(); }, PopupMenuConsulta,
        OrdenarelCampoAscendente, OrdenarelCampoDescendente);
    connect(SpeedButtonOrdenacion, &QPushButton::clicked, this,
            &TFormModBEBIDAS_FacturaTransporte::SpeedButtonOrdenacionClick);
    // The module is tested when the form closes, not when the lambda is created, because it may be
    // gone by then.
    AlCerrar = [] {
        if (IBDatosCompras)
            CerrarDatos({IBDatosCompras->qAlbaranesCompra});
    };
}

void TFormModBEBIDAS_FacturaTransporte::mostrarOrdenFijo()
{
    // Changes only the texts shown; m_campos.OrderBy is left as it is, so callers use this when no
    // manual ordering is in force.
    MostrarOrden(QStringLiteral("Por Serie/Número"), QStringLiteral("Serie y Número"));
}

void TFormModBEBIDAS_FacturaTransporte::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    pasosinforme::UltimosTreintaDias(FechasDesde, FechasHasta);
    // The box is unticked after the dates are set so that the range narrows the listing; under a
    // ticked box it would be left out.
    MarcarTodos(FechasTodas, false);
    ComboBoxTipoArticulo->setCurrentIndex(0);
    RadioGroupTipoDocumentoConsulta->setItemIndex(0);
    Resultado->CargarDisposicion();
}

SeleccionFacturaTransporte TFormModBEBIDAS_FacturaTransporte::SeleccionActual() const
{
    // A range under its ticked "all" box adds nothing.
    SeleccionFacturaTransporte s = SinRangosTodos(*this, m_campos, kEntidades);
    pasosinforme::LeerFechas(*this, s);
    // The clamp keeps the cast inside the seven values 0 to 6. A combo without a current item
    // gives -1, which becomes 0; an index of 7 would become 6, so adding a type means raising this
    // limit too.
    s.Tipo = static_cast<TipoArticuloTransporte>(qBound(0, ComboBoxTipoArticulo->currentIndex(), 6));
    // Three states, 0 to 2; a radio group with nothing chosen, index -1, reads as state 0.
    s.Estado = static_cast<EstadoFacturacionTransporte>(qBound(0, RadioGroupTipoDocumentoConsulta->ItemIndex(), 2));
    return s;
}

void TFormModBEBIDAS_FacturaTransporte::BotonConfirmarClick()
{
    // Leaving here means no run, and so no print dialog either, since printing hangs on the run.
    if (!SeleccionValida())
        return;
    ObtenerListado();
}

void TFormModBEBIDAS_FacturaTransporte::SpeedButtonOrdenacionClick()
{
    // The header returns to the fixed order only when the dialog was accepted and left no caption
    // chosen. After a cancel the second test is not reached and the texts stay as they were.
    if (m_orden.DialogoManual(ColumnasOrdenFacturaTransporte(), this) && m_campos.OrderBy.isEmpty())
        mostrarOrdenFijo();
    EjecutarConsulta();
}

void TFormModBEBIDAS_FacturaTransporte::OrdenarCampo(bool descendente)
{
    // The field is empty until a title has been clicked, and then there is nothing to sort by.
    if (!Titulo.Campo.isEmpty() && IBDatosCompras)
        OrdenarCampoCompras(*this, *Resultado, *IBDatosCompras->qAlbaranesCompra, Titulo.Campo, descendente);
}

void TFormModBEBIDAS_FacturaTransporte::OrdenarPorColumnas()
{
    if (IBDatosCompras)
        OrdenarPorColumnasCompras(*this, *Resultado, *IBDatosCompras->qAlbaranesCompra, m_columnasIniciales,
                                  ElegirColumnas);
}

PeticionListado TFormModBEBIDAS_FacturaTransporte::peticionListado()
{
    // Of the warehouses only the from end prints; the names travel empty.
    ArgumentosSeleccion a = ArgumentosCompras(SeleccionActual(), LabelOrdenaporPor->text(), FechasDesde->date(),
                                              FechasHasta->date());
    a.TipoListado = kListado;
    // Without the module the request carries an empty list and a null main data set, rather than a
    // list holding a null pointer.
    data::DataSet *filas = IBDatosCompras ? IBDatosCompras->qAlbaranesCompra : nullptr;
    return pasosinforme::PeticionImpresion(a, filas ? QList<data::DataSet *>{filas} : QList<data::DataSet *>{},
                                           filas);
}
