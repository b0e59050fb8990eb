#include "reports/compras/facturatransporte/tformfacturatransporte.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/seleccioncolumnas.h"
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
#include "reports/comun/ordenarorigenes.h"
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
const int kListado = 8886;

// The entities of the selection page whose ranges a ticked "all" box leaves out.
const Entidad kEntidades[] = {Entidad::Series,      Entidad::PedidosCompra, Entidad::Almacenes,
                              Entidad::Proveedores, Entidad::Familias,      Entidad::Articulos};

} // namespace

TFormModBEBIDAS_FacturaTransporte::TFormModBEBIDAS_FacturaTransporte(QWidget *parent)
    : TFormInforme(parent, "FormModBEBIDAS_FacturaTransporte", QStringLiteral("Listado Factura Transporte"),
                   QStringLiteral("facturatransporte.htm"))
{
    crearSeleccion();
    crearResultados();
    mostrarOrdenFijo();
}

TFormModBEBIDAS_FacturaTransporte::~TFormModBEBIDAS_FacturaTransporte()
{
    if (FormModBEBIDAS_FacturaTransporte == this)
        FormModBEBIDAS_FacturaTransporte = nullptr;
}

void TFormModBEBIDAS_FacturaTransporte::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(p);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    std::tie(SeriesDesde, SeriesHasta, SeriesTodas) =
        CrearRango(Entidad::Series, m_campos, g, fila,
                   {.titulo = QStringLiteral("Series"),
                    .formato = {QStringLiteral("CODIGO@4@Serie"), QStringLiteral("NOMBRE@35@Nombre Serie")}})
            .Controles();
    // The numbers are the company's purchase delivery notes'.
    std::tie(PedidosDesde, PedidosHasta, PedidosTodos) =
        CrearRango(Entidad::PedidosCompra, m_campos, g, fila,
                   {.titulo = QStringLiteral("Números"),
                    .sql = {QStringLiteral("SELECT AC.NUMERO,"), QStringLiteral("AC.NUMERO"),
                            QStringLiteral("FROM ALBARANESCOMPRA AC")},
                    .formato = {QStringLiteral("NUMERO@20@Número Pedido")}})
            .Controles();
    std::tie(AlmacenesDesde, AlmacenesHasta, AlmacenesTodos) =
        CrearRango(Entidad::Almacenes, m_campos, g, fila,
                   {.titulo = QStringLiteral("Almacenes"),
                    .formato = {QStringLiteral("CODIGO@4@Código"), QStringLiteral("NOMBRE@35@Almacén")}})
            .Controles();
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
    std::tie(FechasDesde, FechasHasta, FechasTodas) =
        CrearRangoFechas(QStringLiteral("Fechas"), g, fila, {.titulo = QStringLiteral("Fechas")}).Controles();
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);

    auto *medio = new QVBoxLayout;
    auto *tipo = new QLabel(QStringLiteral("Tipo artículo"), p);
    ComboBoxTipoArticulo = new QComboBox(p);
    ComboBoxTipoArticulo->setObjectName(QStringLiteral("ComboBoxTipoArticulo"));
    ComboBoxTipoArticulo->addItems(TiposArticuloTransporte());
    tipo->setBuddy(ComboBoxTipoArticulo);
    medio->addWidget(tipo);
    medio->addWidget(ComboBoxTipoArticulo);
    RadioGroupTipoDocumentoConsulta = pasosinforme::GrupoRadio(p, "RadioGroupTipoDocumentoConsulta",
                                                               QStringLiteral("Tipo Documentos..."),
                                                               EstadosFacturacionTransporte());
    medio->addWidget(RadioGroupTipoDocumentoConsulta);
    pasosinforme::CerrarOpciones(*this, cuerpo, medio, BotonConfirmar, SpeedButtonCerrar,
                                 [this] { BotonConfirmarClick(); }, "SpeedButtonCerrar");

    m_orden = ControlesOrdenacion::Crear(p, LabelTipoListado, LabelOrdenaporPor, &m_campos.OrderBy);
    std::tie(ListaCamposDisponibles, CamposDisponibles, OrdenadoPor, AscDes) =
        std::tuple(m_orden.ListaCamposDisponibles, m_orden.CamposDisponibles, m_orden.OrdenadoPor, m_orden.AscDes);
    m_orden.CargarCampos(CamposOrdenFacturaTransporte());
}

void TFormModBEBIDAS_FacturaTransporte::crearResultados()
{
    Resultado = new PaginaResultado(
        *this, QStringLiteral("Detalle"),
        {.pagina = MIRANDEL_CONTROL(TSDetalle), .rejilla = MIRANDEL_CONTROL(qnDBGridMovimientos),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacion),
         .listado = MIRANDEL_CONTROL(SpeedButtonListado), .excel = MIRANDEL_CONTROL(SpeedButtonExcel),
         .cerrar = MIRANDEL_CONTROL(SpeedButtonCerrar2)});
    ResultadoActivo = Resultado;
    Resultado->Fichero = QStringLiteral("InformeFacturaTransporte.ini");
    m_columnasIniciales = ColumnasDeclaradas(kCarpeta, QStringLiteral("Movimientos"));
    Resultado->Columnas(m_columnasIniciales, {QStringLiteral("PRECIOSCONIVA;CheckBox;1;0")});
    Resultado->AplicarColores(PaginaResultado::Colores::Lineas);
    Resultado->PrefijoExcel = QStringLiteral("Excel_InformeResumenPedidos_");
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
    Peticion = [this] { return peticionListado(); };

    TqnDBGrid *m = qnDBGridMovimientos;
    m->setActiveRowColors(0xA56D3A, 0xFFFFFF);
    m->TitleButtons = true;
    m->OnTitleButtonClick = [this](const QString &campo) { MostrarMenuOrden(campo); };
    // The indicator button (the grid's corner) asks for the sort columns.
    EnlazarIndicador(*m, [this] { OrdenarPorColumnas(); });
    Titulo = pasosinforme::MenuTituloPublicado(this, "PopupMenuConsulta", [this](bool d) { OrdenarCampo(d); },
                                               PopupMenuConsulta, OrdenarelCampoAscendente, OrdenarelCampoDescendente);
    connect(SpeedButtonOrdenacion, &QPushButton::clicked, this,
            &TFormModBEBIDAS_FacturaTransporte::SpeedButtonOrdenacionClick);
    AlCerrar = [] {
        if (IBDatosCompras)
            CerrarDatos({IBDatosCompras->qAlbaranesCompra});
    };
}

void TFormModBEBIDAS_FacturaTransporte::mostrarOrdenFijo()
{
    MostrarOrden(QStringLiteral("Por Serie/Número"), QStringLiteral("Serie y Número"));
}

void TFormModBEBIDAS_FacturaTransporte::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    pasosinforme::UltimosTreintaDias(FechasDesde, FechasHasta);
    MarcarTodos(FechasTodas, false);
    ComboBoxTipoArticulo->setCurrentIndex(0);
    RadioGroupTipoDocumentoConsulta->setItemIndex(0);
    Resultado->CargarDisposicion();
}

SeleccionFacturaTransporte TFormModBEBIDAS_FacturaTransporte::SeleccionActual() const
{
    SeleccionFacturaTransporte s = m_campos;
    // A range under its ticked "all" box adds nothing.
    for (Entidad e : kEntidades)
        if (Todos(e)) {
            const DefinicionEntidad &d = DefinicionDe(e);
            (s.*d.desde).clear();
            (s.*d.hasta).clear();
        }
    pasosinforme::LeerFechas(*this, s);
    s.Tipo = static_cast<TipoArticuloTransporte>(qBound(0, ComboBoxTipoArticulo->currentIndex(), 6));
    s.Estado = static_cast<EstadoFacturacionTransporte>(qBound(0, RadioGroupTipoDocumentoConsulta->ItemIndex(), 2));
    return s;
}

void TFormModBEBIDAS_FacturaTransporte::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    ObtenerListado();
}

void TFormModBEBIDAS_FacturaTransporte::SpeedButtonOrdenacionClick()
{
    if (m_orden.DialogoManual(ColumnasOrdenFacturaTransporte(), this) && m_campos.OrderBy.isEmpty())
        mostrarOrdenFijo();
    EjecutarConsulta();
}

void TFormModBEBIDAS_FacturaTransporte::OrdenarCampo(bool descendente)
{
    if (Titulo.Campo.isEmpty() || !IBDatosCompras)
        return;
    TqnIBQuery &q = *IBDatosCompras->qAlbaranesCompra;
    const QStringList origen = q.isActive() ? OrigenesDeCampos(q, {Titulo.Campo}) : QStringList();
    if (origen.isEmpty()) {
        MostrarMensaje(QStringLiteral("Error"), QStringLiteral("No se puede ordenar por este Campo."), 2);
        return;
    }
    if (EjecutarConPanel([&] { OrdenarPorOrigenes(q, origen, !descendente); }))
        Resultado->Repintar();
}

void TFormModBEBIDAS_FacturaTransporte::OrdenarPorColumnas()
{
    if (!IBDatosCompras)
        return;
    QStringList elegidas;
    if (ElegirColumnas)
        ElegirColumnas(m_columnasIniciales, elegidas);
    else
        SeleccionarOrdenColumnas(m_columnasIniciales, elegidas, *qnDBGridMovimientos);
    QStringList campos;
    for (const QString &c : elegidas)
        campos << c.section(u'\t', 0, 0).trimmed();
    TqnIBQuery &q = *IBDatosCompras->qAlbaranesCompra;
    // Columns without an origin leave the order as it is: nothing runs.
    const QStringList origenes = q.isActive() ? OrigenesDeCampos(q, campos) : QStringList();
    if (origenes.isEmpty())
        return;
    if (EjecutarConPanel([&] { OrdenarPorOrigenes(q, origenes, true); }))
        Resultado->Repintar();
}

PeticionListado TFormModBEBIDAS_FacturaTransporte::peticionListado()
{
    const SeleccionFacturaTransporte s = SeleccionActual();
    ArgumentosSeleccion a;
    a.TipoListado = kListado;
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + LabelOrdenaporPor->text();
    a.Usuario = UsuarioSesion;
    a.FechaDesde = InicioDia(FechasDesde->date());
    a.FechaHasta = InicioDia(FechasHasta->date());
    a.CodigoSerieDesde = s.SerieDesde;
    a.CodigoSerieHasta = s.SerieHasta;
    // Of the warehouses only the from end prints; the names travel empty.
    a.CodigoAlmacenDesde = s.AlmacenDesde;
    a.CodigoArticuloDesde = s.ArticuloDesde;
    a.CodigoArticuloHasta = s.ArticuloHasta;
    a.CodigoFamiliaDesde = s.FamiliaDesde;
    a.CodigoFamiliaHasta = s.FamiliaHasta;
    a.CodigoProveedorDesde = s.ProveedorDesde;
    a.CodigoProveedorHasta = s.ProveedorHasta;
    a.NumeroDesde = NumeroDocumentoListado(s.AlbaranDesde);
    a.NumeroHasta = NumeroDocumentoListado(s.AlbaranHasta);
    a.TotalizarPorArticulo = 1;
    a.TotalizarPorFamilia = 1;
    data::DataSet *filas = IBDatosCompras ? IBDatosCompras->qAlbaranesCompra : nullptr;
    return pasosinforme::PeticionImpresion(a, filas ? QList<data::DataSet *>{filas} : QList<data::DataSet *>{},
                                           filas);
}
