/*
 * Runs the sales-order summary in two modes chosen by `Tipo_Entrada`: order headers (0) or order
 * lines per article (1). The controls feed `m_campos`; `SeleccionActual` completes a copy of it,
 * and the construir methods turn that copy into the statements of the `IBDatosVentas` datasets
 * shown by the active page. `ResultadoActivo` links running, printing and layout, so it must be
 * set before any of them. The listing type decides ordering and print code through the two
 * ordering tables. Under the headers, two breakdowns follow the current row, with
 * `m_pedidoExpandido` holding the order last asked for.
 */
#include "reports/pedidos/resumenpedidos/tformresumenpedidosarticulosventas.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tformselecciondedatosampliada.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/formatocampos.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatosventas.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/filasseleccion.h"
#include "reports/comun/inspectordatos.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/pedidos/generaralbaranes/tformgeneraralbaranesdesdepedidos.h"
#include "reports/pedidos/resumenpedidos/consultalineaspedidos.h"
#include "reports/pedidos/resumenpedidos/consultaresumenpedidos.h"
#include "reports/pedidos/resumenpedidos/ordenacionlineaspedidos.h"
#include "reports/pedidos/resumenpedidos/ordenacionresumenpedidos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

// Being a QPointer, it turns null by itself when the form is destroyed.
QPointer<TFormResumenPedidosArticulosVentas> FormResumenPedidosArticulosVentas;

using namespace controlesinforme;

namespace {

// The customer's data of the current order: caption and field.
const FilasInspector kDatosCliente = {
    {QStringLiteral("Cód."), QStringLiteral("CODIGOCLIENTE")},
    {QStringLiteral("Cliente"), QStringLiteral("NOMBRECLIENTE")},
    {QStringLiteral("Domicilio"), QStringLiteral("DOMICILIOCLIENTE")},
    {QStringLiteral("Localidad"), QStringLiteral("LOCALIDADCLIENTE")},
    {QStringLiteral("Provincia"), QStringLiteral("PROVINCIACLIENTE")},
    {QStringLiteral("C.P."), QStringLiteral("CODIGOPOSTALCLIENTE")},
    {QStringLiteral("NIF"), QStringLiteral("NIFCLIENTE")},
    {QStringLiteral("Envío A"), QStringLiteral("ENVIOA")},
    {QStringLiteral("Dirección Envío"), QStringLiteral("DIRECCIONENVIO")}};

const char *const kCarpeta = "resumenpedidos";

// A code outside the five is shown as it is, unlike in `textoEstado2`, where the rest, the empty
// code included, reads "No Asignado". The same letter can differ between the two: "R" is "Parc.
// Servido" here and "Retenido" there.
QString textoEstado(const QString &estado)
{
    if (estado == QLatin1String("P"))
        return QStringLiteral("Pendiente");
    if (estado == QLatin1String("S"))
        return QStringLiteral("Servido");
    if (estado == QLatin1String("R"))
        return QStringLiteral("Parc. Servido");
    if (estado == QLatin1String("X"))
        return QStringLiteral("Cancelado");
    if (estado == QLatin1String("M"))
        return QStringLiteral("En Montaje");
    return estado;
}

QString textoEstado2(const QString &estado)
{
    if (estado == QLatin1String("A") || estado == QLatin1String("L"))
        return QStringLiteral("Listo Entrega");
    if (estado == QLatin1String("T"))
        return QStringLiteral("Retenido por PVP");
    if (estado == QLatin1String("R"))
        return QStringLiteral("Retenido");
    if (estado == QLatin1String("M"))
        return QStringLiteral("En Montaje");
    return QStringLiteral("No Asignado");
}

// The order's state field shows the names of its codes (see NombresDeCodigos). True when its
// width changed.
bool textoSegun(data::DataSet *ds, const char *campo, QString (*texto)(const QString &))
{
    // A missing, closed or unknown field counts as no change of width, so callers can test the
    // result without checking the dataset first.
    data::Field *f = ds && ds->isActive() ? ds->findField(QLatin1String(campo)) : nullptr;
    // One list of codes serves both state fields, which is why it joins the letters of the two
    // text functions and the empty code.
    return f && NombresDeCodigos(*f, texto, {"P", "S", "R", "X", "M", "A", "L", "T", ""});
}

} // namespace

TFormResumenPedidosArticulosVentas::TFormResumenPedidosArticulosVentas(QWidget *parent)
    : TFormResumenPedidosArticulosVentas(parent, "FormResumenPedidosArticulosVentas",
                                         QStringLiteral("Resumen Pedidos / Artículos Ventas"),
                                         QStringLiteral("15resumenpedidos.htm"))
{
    // Set here and not in the constructor this one delegates to, so a derived form that uses the
    // other constructor does not take over this pointer.
    FormResumenPedidosArticulosVentas = this;
}

TFormResumenPedidosArticulosVentas::TFormResumenPedidosArticulosVentas(QWidget *parent, const char *nombre,
                                                                       const QString &titulo, const QString &ayuda)
    : TFormInforme(parent, nombre, titulo, ayuda)
{
    // The breakdowns are placed on the headers page, so `crearExpansiones` has to follow
    // `crearPagina(false)`.
    crearSeleccion();
    Cabeceras = crearPagina(false);
    Articulos = crearPagina(true);
    crearExpansiones();

    // The print dialog follows every run from the button that succeeded: after a failed one the
    // print would open the failing statements again and show the same error twice.
    Impresion = {ImprimirTras::CadaEjecucion, /*trasFallo*/ false, /*listadoEjecutaAntes*/ true};
    // Evaluated for each print request, not now: the selection, the ordering label and the listing
    // type are those of the controls at that moment.
    Peticion = [this] {
        const SeleccionResumenPedidos s = SeleccionActual();
        ArgumentosSeleccion args = ArgumentosResumenPedidos(s, ListadoActual(), LabelOrdenaporPor->text(), UsuarioSesion);
        // Hook for derived forms to adjust the printed arguments after the common ones are filled
        // in and before they are copied below.
        CompletarImpresion(args, s);
        PeticionListado p;
        p.Tipo = args.TipoListado;
        // Holds its own copy of the arguments, because the callback outlives this function's
        // locals.
        p.Seleccion = [args] {
            if (DatosInformes)
                DatosInformes->CargarRxDatosSeleccion(args);
        };
        if (IBDatosVentas) {
            // The lines dataset is added only in the by-article mode, where it also leads the
            // print; in the headers mode the headers dataset leads. The totals and headers
            // datasets go along in both.
            const bool articulos = ResultadoActivo == Articulos;
            if (articulos)
                p.Datasets.append({QStringLiteral("IBQLineasPedidoArticulos"), IBDatosVentas->IBQLineasPedidoArticulos});
            p.Datasets.append({QStringLiteral("IBQTotalesPedidosVenta"), IBDatosVentas->IBQTotalesPedidosVenta});
            p.Datasets.append({QStringLiteral("IBQInformePedidosVenta"), IBDatosVentas->IBQInformePedidosVenta});
            p.Principal = articulos ? static_cast<data::DataSet *>(IBDatosVentas->IBQLineasPedidoArticulos)
                                    : IBDatosVentas->IBQInformePedidosVenta;
        }
        return p;
    };
    // The breakdowns close first: with their buttons unticked, `SeguirFilaActual` returns at once
    // if closing the headers dataset signals a change.
    AlCerrar = [this] {
        CerrarExpansiones();
        cerrarDatasets();
    };
    // Gives the printing and ordering code a page to work with until `FormShow` prepares the real
    // mode.
    ResultadoActivo = Cabeceras;
}

TFormResumenPedidosArticulosVentas::~TFormResumenPedidosArticulosVentas()
{
    // The datasets belong to the data module, not to the form, and would stay open after it.
    cerrarDatasets();
}

// --- Selection page ------------------------------------------------------------------------------

void TFormResumenPedidosArticulosVentas::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(p);
    rangos->setTitle(QStringLiteral("Selección de datos."));
    // One row counter runs through the whole page, so the order of the calls below is the order on
    // screen.
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    std::tie(ClientesDesde, ClientesHasta, ClientesTodos) =
        CrearRango(Entidad::Clientes, m_campos, g, fila, {.titulo = QStringLiteral("Clientes")}).Controles();
    std::tie(AgentesDesde, AgentesHasta, AgentesTodos) =
        CrearRango(Entidad::Agentes, m_campos, g, fila, {.titulo = QStringLiteral("Agentes")}).Controles();
    std::tie(RutasDesde, RutasHasta, RutasTodas) =
        CrearRango(Entidad::Rutas, m_campos, g, fila, {.titulo = QStringLiteral("Rutas")}).Controles();
    std::tie(qnDBEditLookupZonaDesde, qnDBEditLookupZonaHasta, CheckBoxZonasTodos) =
        CrearRango(Entidad::Zonas, m_campos, g, fila,
                   {.titulo = QStringLiteral("Zonas"), .desde = QStringLiteral("qnDBEditLookupZonaDesde"),
                    .hasta = QStringLiteral("qnDBEditLookupZonaHasta"), .casilla = QStringLiteral("CheckBoxZonasTodos")})
            .Controles();

    // Series and order numbers.
    auto *series = new QGroupBox(QStringLiteral("  Series    "), rangos);
    // Series and numbers have a grid and a row counter of their own; the group box as a whole
    // takes one row of the outer grid.
    auto *gs = new QGridLayout(series);
    int fs = 0;
    std::tie(SeriesDesde, SeriesHasta, SeriesTodas) =
        CrearRango(Entidad::Series, m_campos, gs, fs, {.titulo = QStringLiteral("Serie")}).Controles();
    // The range is created with the `Presupuestos` entity, but the SQL, names and format given
    // here make it look up order numbers in PEDIDOSVENTA. The typed values are read back as
    // `PedidoDesde` and `PedidoHasta`.
    std::tie(PedidosDesde, PedidosHasta, PedidosTodos) =
        CrearRango(Entidad::Presupuestos, m_campos, gs, fs,
                   {.titulo = QStringLiteral("Número"), .todos = QStringLiteral("Todos"),
                    .desde = QStringLiteral("PedidosDesde"), .hasta = QStringLiteral("PedidosHasta"),
                    .casilla = QStringLiteral("PedidosTodos"),
                    .sql = {QStringLiteral("SELECT PV.NUMERO,"), QStringLiteral("PV.NUMERO"),
                            QStringLiteral("FROM PEDIDOSVENTA PV")},
                    .formato = {QStringLiteral("NUMERO@10@Nº Pedido")}})
            .Controles();
    g->addWidget(series, fila++, 0, 1, 4);

    // Articles and families (by-article mode).
    pasosinforme::PanelArticulosFamilias(*this, m_campos, rangos, g, fila, {.titulo = QStringLiteral("  Artículos")},
                                         {.titulo = QStringLiteral(" Familias")});

    std::tie(FechasDesde, FechasHasta, FechasTodas) =
        CrearRangoFechas(QStringLiteral("Fechas"), g, fila, {.titulo = QStringLiteral("Fecha")}).Controles();
    std::tie(FechasEntregaDesde, FechasEntregaHasta, FechasEntregaTodas) =
        CrearRangoFechas(QStringLiteral("FechasEntrega"), g, fila, {.titulo = QStringLiteral("Fecha Entrega")})
            .Controles();
    std::tie(FechaPreparacionCargaDesde, FechaPreparacionCargaHasta, FechasPreparacionCargaTodas) =
        CrearRangoFechas(QStringLiteral("FechasPreparacionCarga"), g, fila,
                         {.titulo = QStringLiteral("Fecha Prep. Carga"),
                          .desde = QStringLiteral("FechaPreparacionCargaDesde"),
                          .hasta = QStringLiteral("FechaPreparacionCargaHasta"),
                          .casilla = QStringLiteral("FechasPreparacionCargaTodas")})
            .Controles();
    // Kept because the caption is looked up by its grid position after the row has been built.
    const int filaReferencia = fila;
    FilaTextoConCasilla(g, fila, "Referencia", "ReferenciaTodas", QStringLiteral("Referencia"),
                        QStringLiteral("Se escaneará por la Referencia"), Referencia, ReferenciaTodas);
    // The helper hands back the edit and the box but not the caption, which the mode methods need
    // to show and hide.
    if (QLayoutItem *item = g->itemAtPosition(filaReferencia, 0))
        LabelReferencia = qobject_cast<QLabel *>(item->widget());
    // The mode methods use this label without a null check, so a stand-alone one takes its place
    // if the grid cell holds no label.
    if (!LabelReferencia)
        LabelReferencia = new QLabel(rangos);
    LabelScan = nullptr;
    // The hint is found by its text, so this literal has to match the one passed to
    // `FilaTextoConCasilla` above; changing one alone would leave the form toggling the fallback
    // label.
    for (QLabel *l : rangos->findChildren<QLabel *>())
        if (l->text() == QStringLiteral("Se escaneará por la Referencia"))
            LabelScan = l;
    if (!LabelScan)
        LabelScan = new QLabel(rangos);
    ReferenciaTodas->setText(QStringLiteral("Todas"));
    connect(Referencia, &QLineEdit::textChanged, this, [this](const QString &t) { m_campos.Referencias = t; });
    BotonMas = pasosinforme::CerrarPanelRangos(rangos, g, fila, cuerpo);
    BotonMas->setObjectName(QStringLiteral("BotonMas"));
    BotonMas->setText(QStringLiteral("Mas >>"));
    BotonMas->setToolTip(QStringLiteral("Permite seleccionar por: Gama, Marca, Fabricante y Proveedor.\r\n\r\n"
                                        "Al seleccionar el Proveedor, \r\nmostrará las ventas de los artículos cuyo "
                                        "proveedor sea el seleccionado."));
    connect(BotonMas, &QPushButton::clicked, this, &TFormResumenPedidosArticulosVentas::BotonMasClick);

    // The options: situation, state, listing type and ordering.
    auto *medio = new QVBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("Selección Sobre..."), p);
    medio->addWidget(titulo);
    // `SeleccionActual` reads the item number, so the order of these texts matters. A derived form
    // that shows other items has to fill `Situaciones` to translate them.
    RadioGroupTipoDocumentoConsulta = pasosinforme::GrupoRadio(
        p, "RadioGroupTipoDocumentoConsulta", QStringLiteral("Tipo Documentos..."),
        {QStringLiteral("Todos"), QStringLiteral("Pendientes"), QStringLiteral("Servidos"), QStringLiteral("Par. Servidos"),
         QStringLiteral("Cancelados"), QStringLiteral("En Montaje"), QStringLiteral("Servidos y Par. Servidos")},
        2);
    RadioGroupTipoDocumentoConsulta2 = pasosinforme::GrupoRadio(
        p, "RadioGroupTipoDocumentoConsulta2", QStringLiteral("Estado Documentos..."),
        {QStringLiteral("Todos"), QStringLiteral("Listo para Entrega"), QStringLiteral("Retenido por PVP"),
         QStringLiteral("Retenido "), QStringLiteral("En Montaje")},
        2);
    medio->addWidget(RadioGroupTipoDocumentoConsulta);
    medio->addWidget(RadioGroupTipoDocumentoConsulta2);
    // Created empty because the items depend on the mode; `prepararModo` loads them each time the
    // form is shown.
    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(p, medio, {}, [this] { EstablecerOrdenacion(); });
    OrdenarPor = pasosinforme::OrdenCodigoNombre(p, medio, QStringLiteral("Ordenación Por..."));
    ComboBoxOtros = pasosinforme::ComboSubopcion(p, medio, "ComboBoxOtros", OtrosCabecerasPedidos(),
                                                 [this] { EstablecerOrdenacionOtros(); });
    ComboBoxOtrosArticulos = pasosinforme::ComboSubopcion(p, medio, "ComboBoxOtrosArticulos", OtrosArticulosPedidos(),
                                                          [this] { EstablecerOrdenacionFamilias(); });
    ComboBoxOtrosClientes = pasosinforme::ComboSubopcion(p, medio, "ComboBoxOtrosClientes", OtrosClientesPedidos(),
                                                         [this] { EstablecerOrdenacionClientes(); });
    // `activated` comes from the user alone, so the `setCurrentIndex` in `FormShow` does not pass
    // through here. With the "Otros..." combo in use its item is applied directly; in the other
    // cases `EstablecerOrdenacion` works out which combo applies.
    connect(OrdenarPor, &QComboBox::activated, this, [this] {
        if (!ComboBoxOtros->isHidden())
            EstablecerOrdenacionOtros();
        else
            EstablecerOrdenacion();
    });
    pasosinforme::CerrarOpciones(*this, cuerpo, medio, BotonConfirmar, SpeedButtonCerrar,
                                 [this] { BotonConfirmarClick(); }, "SpeedButtonCerrar");

    // The ordering controls get the address of `m_campos.OrderBy`, which ties the ordering in
    // force to the selection that `SeleccionActual` copies.
    m_orden = ControlesOrdenacion::Crear(p, LabelTipoListado, LabelOrdenaporPor, &m_campos.OrderBy);
    // The form's own members point to the same widgets as `m_orden`; they are not a second set.
    ListaCamposDisponibles = m_orden.ListaCamposDisponibles;
    CamposDisponibles = m_orden.CamposDisponibles;
    OrdenadoPor = m_orden.OrdenadoPor;
    AscDes = m_orden.AscDes;
}

// --- Result pages --------------------------------------------------------------------------------

PaginaResultado *TFormResumenPedidosArticulosVentas::crearPagina(bool articulos)
{
    NombresResultado n;
    if (articulos) {
        n = {.pagina = MIRANDEL_CONTROL(TabSheetDetalleArticulos), .rejilla = MIRANDEL_CONTROL(qnDBGridArticulos),
             .columnas = "BotonColumnas", .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacionArticulos),
             .listado = MIRANDEL_CONTROL(SpeedButtonListadoArticulos), .excel = "SpeedButtonExcel",
             .cerrar = "SpeedButton1", .monedaEmpresa = MIRANDEL_CONTROL(SpeedButtonEurosArticulos),
             .monedaSecundaria = MIRANDEL_CONTROL(SpeedButtonPesetasArticulos)};
    } else {
        n = {.pagina = MIRANDEL_CONTROL(TabSheetDetalle), .rejilla = MIRANDEL_CONTROL(qnDBGridMovimientos),
             .columnas = "BotonColumnas", .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacion),
             .listado = MIRANDEL_CONTROL(SpeedButtonListado), .excel = "SpeedButtonExcel",
             .cerrar = "SpeedButton1", .monedaEmpresa = MIRANDEL_CONTROL(SpeedButtonEuros),
             .monedaSecundaria = MIRANDEL_CONTROL(SpeedButtonPesetas)};
    }
    auto *r = new PaginaResultado(*this, QStringLiteral("Detalle"), n);
    // Each mode keeps its column layout in a file of its own, since their columns differ.
    r->Fichero = articulos ? QStringLiteral("InformePedidosPorArticulo.ini") : QStringLiteral("InformePedidos.ini");
    r->Columnas(ColumnasDeclaradas(QLatin1String(kCarpeta), articulos ? QStringLiteral("Articulos")
                                                                        : QStringLiteral("Cabeceras")));
    r->AplicarColores(articulos ? PaginaResultado::Colores::Lineas : PaginaResultado::Colores::Documentos);
    r->Rejilla->setActiveRowColors(0xF0CAA6, 0xFF0000);
    r->PrefijoExcel = QString();
    r->TipoDocumento = 2;
    r->CampoDocumento = QStringLiteral("IDPEDIDOSVENTA");
    connect(r->BotonOrdenacion, &QPushButton::clicked, this, &TFormResumenPedidosArticulosVentas::SpeedButtonOrdenacionClick);
    // Drops whatever was connected to the button before, so that a click runs `ImprimirInforme`
    // once and nothing else. It must stay ahead of the connection made below.
    r->BotonListado->disconnect();
    r->BotonListado->setToolTip(QStringLiteral("Imprimir Listado"));
    connect(r->BotonListado, &QPushButton::clicked, this, &TFormResumenPedidosArticulosVentas::ImprimirInforme);
    // The close button is optional on a result page.
    if (r->BotonCerrar)
        r->BotonCerrar->setToolTip(QStringLiteral("Cerrar ventana"));
    if (!articulos)
        r->Rejilla->setToolTip(QStringLiteral("Pulsar sobre el símbolo  (+)   para visualizar las líneas del Pedido o "
                                              "los datos del Cliente"));
    // Without the data module the page is still built, but with no source, datasets or callbacks.
    if (IBDatosVentas) {
        TIBDatosVentas *v = IBDatosVentas;
        if (articulos) {
            r->Rejilla->setDataSource(v->dsLineasPedidoArticulos);
            r->Filas = v->IBQLineasPedidoArticulos;
            r->Totales = v->IBQTotalesLineasPedidoArticulos;
            r->Pies = PiesDeCampos({"CANTIDADPEDIDASTOCK1=PEDIDO1", "CANTIDADPEDIDASTOCK2=PEDIDO2",
                                    "CANTIDADSERVIDASTOCK1=SERVIDO1", "CANTIDADSERVIDASTOCK2=SERVIDO2",
                                    "PENDIENTESERVIR1", "PENDIENTESERVIR2", "IMPORTEPENDIENTE1=IMPORTEPENDIENTESERVIR1",
                                    "IMPORTEPENDIENTE2=IMPORTEPENDIENTESERVIR2", "CANTIDADCANCELADASTOCK1=CANCELADO1",
                                    "CANTIDADCANCELADASTOCK2=CANCELADO2", "CANTIDADALBARANARSTOCK1=SERVIR1",
                                    "CANTIDADALBARANARSTOCK2=SERVIR2", "PRECIO"});
            r->Construir = [this] { construirArticulos(); };
            r->DisenoFilas = [v, r](int e, int d) {
                // The currency design goes first and the state names after it. The grid lays its
                // columns out again only when the names changed the width of the field.
                v->SetqnCamposLineasPedidoArticulos(e, d);
                if (textoSegun(v->IBQLineasPedidoArticulos, "ESTADOPEDIDO", textoEstado))
                    r->Rejilla->ApplySelected();
            };
            r->DisenoTotales = [v](int e, int d) { v->SetqnCamposTotalesLineasPedidoVenta(e, d); };
        } else {
            r->Rejilla->setDataSource(v->dsInformePedidosVenta);
            r->Filas = v->IBQInformePedidosVenta;
            r->Totales = v->IBQTotalesPedidosVenta;
            r->Pies = PiesDeCampos({"IMPORTEDESCUENTOS", "IMPORTEGASTOS", "IMPORTECOMISIONES", "IMPORTEBRUTO",
                                    "BASEIMPONIBLE", "IMPORTEIVA", "IMPORTEPEDIDO"});
            r->Construir = [this] { construirCabeceras(); };
            r->DisenoFilas = [v, r](int e, int d) {
                v->SetqnCamposInformePedidosVenta(e, d);
                // Stored first so that both fields get their names: with the calls joined directly
                // by ||, a width change in ESTADO would skip ESTADO2.
                const bool estado = textoSegun(v->IBQInformePedidosVenta, "ESTADO", textoEstado);
                if (textoSegun(v->IBQInformePedidosVenta, "ESTADO2", textoEstado2) || estado)
                    r->Rejilla->ApplySelected();
                // The order's lines under the current row follow the same currency.
                if (v->IBQLineasPedido->isActive())
                    v->SetqnCamposLineasPedido(e, d);
            };
            r->DisenoTotales = [v](int e, int d) { v->SetqnCamposTotalesPedidosVenta(e, d); };
        }
    }
    if (!articulos) {
        // Exists on the headers page alone. The mode methods use it without a check in both modes,
        // which relies on the constructor creating that page.
        SpeedButtonDestino = boton(r->Pagina, "SpeedButtonDestino", QStringLiteral("Generar Albaranes sobre Pedidos"));
        r->Abajo->insertWidget(0, SpeedButtonDestino);
        SpeedButtonDestino->hide();
        connect(SpeedButtonDestino, &QPushButton::clicked, this, &TFormResumenPedidosArticulosVentas::SpeedButtonDestinoClick);
    }
    // Both result tabs start hidden; the mode methods show the one in use.
    PageControlOpciones->setTabVisible(PageControlOpciones->indexOf(r->Pagina), false);
    return r;
}

void TFormResumenPedidosArticulosVentas::crearExpansiones()
{
    QWidget *pagina = Cabeceras->Pagina;
    wwExpandButtonLineas = boton(pagina, "wwExpandButtonLineas", QStringLiteral("(+) Líneas del Pedido"),
                                 QStringLiteral("Pulsar sobre el símbolo  (+)   para visualizar las líneas del Pedido"));
    wwExpandButtonCliente = boton(pagina, "wwExpandButtonCliente", QStringLiteral("(+) Datos del Cliente"));
    PanelLineasPedido = new QGroupBox(QStringLiteral("Líneas del Pedido"), pagina);
    PanelLineasPedido->setObjectName(QStringLiteral("PanelLineasPedido"));
    auto *lp = new QVBoxLayout(PanelLineasPedido);
    qnDBGridLineasPedido = new TqnDBGrid(PanelLineasPedido);
    qnDBGridLineasPedido->setObjectName(QStringLiteral("qnDBGridLineasPedido"));
    qnDBGridLineasPedido->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The breakdown grid has its own declared columns and is read-only, and no footer is shown
    // since it has no totals dataset here.
    qnDBGridLineasPedido->Selected = ColumnasDeclaradas(QLatin1String(kCarpeta), QStringLiteral("LineasPedido"));
    qnDBGridLineasPedido->ApplySelected();
    qnDBGridLineasPedido->setMostrarPie(false);
    if (IBDatosVentas)
        qnDBGridLineasPedido->setDataSource(IBDatosVentas->dsLineasPedido);
    lp->addWidget(qnDBGridLineasPedido);
    PanelLineasPedido->setMinimumHeight(150);
    wwDataInspectorCliente =
        CrearInspector(pagina, "wwDataInspectorCliente", QStringLiteral("Datos del Cliente"), kDatosCliente);
    // The panels start hidden, matching the unticked buttons; from here on the `toggled` signal
    // decides.
    PanelLineasPedido->hide();
    wwDataInspectorCliente->hide();
    auto *botones = new QHBoxLayout;
    auto *paneles = new QHBoxLayout;
    for (QPushButton *b : {wwExpandButtonLineas, wwExpandButtonCliente}) {
        // Checkable, so that the button itself records whether its breakdown is open;
        // `SeguirFilaActual` and `CerrarExpansiones` read that state.
        b->setCheckable(true);
        botones->addWidget(b);
    }
    botones->addStretch(1);
    paneles->addWidget(PanelLineasPedido, 3);
    paneles->addWidget(wwDataInspectorCliente, 1);
    if (auto *l = qobject_cast<QVBoxLayout *>(pagina->layout())) {
        // Both rows go in just above the last item of the page, and the count is read again for
        // the second. With 3 items, the buttons enter at 2, the count becomes 4 and the panels
        // enter at 3, leaving the old last item at the end.
        l->insertLayout(l->count() - 1, botones);
        l->insertLayout(l->count() - 1, paneles);
    }
    connect(wwExpandButtonLineas, &QPushButton::toggled, this, &TFormResumenPedidosArticulosVentas::ExpandirLineas);
    connect(wwExpandButtonCliente, &QPushButton::toggled, this, &TFormResumenPedidosArticulosVentas::ExpandirCliente);
    // What is open under the headers follows the row the user moves to.
    if (IBDatosVentas) {
        data::DataSource *cabeceras = IBDatosVentas->dsInformePedidosVenta;
        // Two signals reach the same slot, and one change may raise both; the slot drops the
        // repeat by comparing order ids.
        connect(cabeceras, &data::DataSource::currentChanged, this, &TFormResumenPedidosArticulosVentas::SeguirFilaActual);
        connect(cabeceras, &data::DataSource::dataSetChanged, this, &TFormResumenPedidosArticulosVentas::SeguirFilaActual);
    }
}

// --- Showing and modes ---------------------------------------------------------------------------

void TFormResumenPedidosArticulosVentas::FormShow()
{
    OrdenarPor->setCurrentIndex(0);
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    // Sets up the headers page and the bakery titles before the mode is looked at; with
    // `Tipo_Entrada` at 0, `prepararModo` goes through the same method again.
    if (ModuloPanaderia)
        PrepararModoCabeceras();
    // The order dates: the last 30 days; the delivery and load dates today and tomorrow, unused.
    pasosinforme::UltimosTreintaDias(FechasDesde, FechasHasta);
    const QDate hoy = QDate::currentDate();
    // Unticked so that the 30 days just set do narrow the first run.
    MarcarTodos(FechasTodas, false);
    for (QDateEdit *d : {FechasEntregaDesde, FechaPreparacionCargaDesde})
        d->setDate(hoy);
    for (QDateEdit *d : {FechasEntregaHasta, FechaPreparacionCargaHasta})
        d->setDate(hoy.addDays(1));
    MonedaActual = MonedaEmpresaSesion;
    // Emptied first, so that an entry type other than 0 or 1 does not keep the items of an earlier
    // showing.
    RadioGroupTipoListado->setItems({});
    if (Tipo_Entrada == 0)
        prepararModo(false);
    else if (Tipo_Entrada == 1)
        prepararModo(true);
    RadioGroupTipoListado->setItemIndex(0);
    // Called outright so that combos, labels and ORDER BY match item 0 whether or not setting the
    // index already triggered it.
    EstablecerOrdenacion();
}

void TFormResumenPedidosArticulosVentas::prepararModo(bool articulos)
{
    // The scan hint is toggled here because the mode methods leave it out of the reference widgets
    // they show or hide.
    LabelScan->setVisible(!articulos);
    // Must come before the layout is loaded below: these methods are what point `ResultadoActivo`
    // to the page of the mode.
    if (articulos)
        PrepararModoArticulos();
    else
        PrepararModoCabeceras();
    PanelArticulos->setVisible(articulos);
    // Captions and listing types come from the same table for a given mode; mixing them would
    // offer columns the statement of that mode is not ordered by.
    m_orden.CargarCampos(articulos ? CamposOrdenacionLineasPedidos() : CamposOrdenacionCabecerasPedidos());
    RadioGroupTipoListado->setItems(articulos ? TiposListadoLineasPedidos() : TiposListadoCabecerasPedidos());
    ComboBoxOtros->setCurrentIndex(0);
    ResultadoActivo->CargarDisposicion();
    // Taken after the layout has been loaded for the page now active, so it belongs to this mode
    // and not to the previous one.
    ListaInicialColumnas = ResultadoActivo->ListaInicial;
}

void TFormResumenPedidosArticulosVentas::PrepararModoCabeceras()
{
    // Results of an earlier showing are dropped, so `ImprimirInforme` finds the rows closed and
    // runs the query again instead of printing old ones.
    cerrarDatasets();
    ResultadoActivo = Cabeceras;
    PageControlOpciones->setTabVisible(PageControlOpciones->indexOf(Cabeceras->Pagina), true);
    PageControlOpciones->setTabVisible(PageControlOpciones->indexOf(Articulos->Pagina), false);
    for (QWidget *w : std::initializer_list<QWidget *>{LabelReferencia, Referencia, ReferenciaTodas})
        w->show();
    // Only the bakery entry replaces the window title as well; the plain summary changes the label
    // and leaves the title as it was.
    if (ModuloPanaderia) {
        fcLabelTitulo->setText(QStringLiteral("Generación de Albaranes"));
        setWindowTitle(QStringLiteral("Generación de Albaranes por Selección de Pedidos de Venta"));
    } else {
        fcLabelTitulo->setText(QStringLiteral("Informe Pedidos de Venta: Resumen Cabeceras"));
    }
    SpeedButtonDestino->setVisible(ModuloPanaderia);
}

void TFormResumenPedidosArticulosVentas::PrepararModoArticulos()
{
    cerrarDatasets();
    ResultadoActivo = Articulos;
    PageControlOpciones->setTabVisible(PageControlOpciones->indexOf(Articulos->Pagina), true);
    PageControlOpciones->setTabVisible(PageControlOpciones->indexOf(Cabeceras->Pagina), false);
    for (QWidget *w : std::initializer_list<QWidget *>{LabelReferencia, Referencia, ReferenciaTodas})
        w->hide();
    // The reference row is hidden in this mode, so its box is ticked to keep a text typed earlier
    // from narrowing the lines unseen.
    MarcarTodos(ReferenciaTodas, true);
    fcLabelTitulo->setText(QStringLiteral("Informe Pedidos de Venta: Detalle Por Artículo"));
    SpeedButtonDestino->hide();
}

void TFormResumenPedidosArticulosVentas::cerrarDatasets()
{
    if (!IBDatosVentas)
        return;
    // The breakdown's `IBQLineasPedido` is not in this list; `cargarLineasPedido` closes it before
    // each reading.
    CerrarDatos({IBDatosVentas->IBQTotalesLineasPedidoArticulos, IBDatosVentas->IBQLineasPedidoArticulos,
                 IBDatosVentas->IBQInformePedidosVenta, IBDatosVentas->IBQTotalesPedidosVenta});
}

// --- Orderings -----------------------------------------------------------------------------------

void TFormResumenPedidosArticulosVentas::aplicarOrden(const std::optional<OpcionOrden> &o)
{
    // A combination without an ordering reaches `Aplicar` as a null pointer. The pointer to a real
    // one is good for this call only, since the option belongs to the caller.
    m_orden.Aplicar(o ? &*o : nullptr);
}

void TFormResumenPedidosArticulosVentas::EstablecerOrdenacion()
{
    // A hidden combo starts again from its first item; then all three are hidden until the
    // listing type shows its own.
    for (QComboBox *c : {ComboBoxOtros, ComboBoxOtrosArticulos, ComboBoxOtrosClientes}) {
        // `isHidden` tells whether the combo itself was hidden; `isVisible` would also be false
        // while its page is not on screen and would reset a choice in use. With type 3 and
        // customers' item 2, running again keeps item 2, as the combo was showing. After a change
        // to another type it is hidden, and the next call puts it back to 0.
        if (c->isHidden())
            c->setCurrentIndex(0);
        c->hide();
    }
    const int tipo = RadioGroupTipoListado->ItemIndex();
    const bool nombre = OrdenarPor->currentIndex() == 1;
    // The mode is tested before the type because the numbers overlap: 6 is the delivery date for
    // the lines but "Otros..." for the headers.
    if (Tipo_Entrada == 1) {
        if (tipo == 1) {
            ComboBoxOtrosArticulos->show();
            EstablecerOrdenacionFamilias();
            return;
        }
        if (tipo == 3) {
            ComboBoxOtrosClientes->show();
            EstablecerOrdenacionClientes();
            return;
        }
        // The types left here ignore both combos, so zeros are passed for them.
        aplicarOrden(OrdenLineasPedidos(tipo, 0, 0, nombre));
        return;
    }
    if (tipo == 6) {
        ComboBoxOtros->show();
        EstablecerOrdenacionOtros();
        return;
    }
    aplicarOrden(OrdenCabecerasPedidos(tipo, 0, nombre));
}

void TFormResumenPedidosArticulosVentas::EstablecerOrdenacionOtros()
{
    // Type 6 is fixed because this combo is shown for "Otros..." alone. If it has no current item,
    // the index is -1 and no ordering results.
    aplicarOrden(OrdenCabecerasPedidos(6, ComboBoxOtros->currentIndex(), OrdenarPor->currentIndex() == 1));
}

void TFormResumenPedidosArticulosVentas::EstablecerOrdenacionFamilias()
{
    // Type 1 is "  Por Familias"; the customers' argument is not read for it.
    aplicarOrden(OrdenLineasPedidos(1, ComboBoxOtrosArticulos->currentIndex(), 0, OrdenarPor->currentIndex() == 1));
}

void TFormResumenPedidosArticulosVentas::EstablecerOrdenacionClientes()
{
    // Type 3 is "  Por Clientes"; the articles' argument is not read for it.
    aplicarOrden(OrdenLineasPedidos(3, 0, ComboBoxOtrosClientes->currentIndex(), OrdenarPor->currentIndex() == 1));
}

ListadoPedidos TFormResumenPedidosArticulosVentas::ListadoActual() const
{
    const int tipo = RadioGroupTipoListado->ItemIndex();
    if (Tipo_Entrada == 1)
        return ListadoLineasPedidos(tipo, ComboBoxOtrosArticulos->currentIndex(), ComboBoxOtrosClientes->currentIndex());
    return ListadoCabecerasPedidos(tipo, ComboBoxOtros->currentIndex());
}

// --- Run -----------------------------------------------------------------------------------------

SeleccionResumenPedidos TFormResumenPedidosArticulosVentas::SeleccionActual() const
{
    // Starts from a copy, so what is adjusted below does not alter the ranges the controls are
    // tied to. The rest is read from the controls on each call, which makes the result current as
    // of now.
    SeleccionResumenPedidos s = m_campos;
    s.AgentesTodos = Todos(Entidad::Agentes);
    s.ZonasTodas = Todos(Entidad::Zonas);
    // With "Todas" ticked the zone codes are emptied too, so a reader of the range alone gets no
    // limits either.
    if (s.ZonasTodas) {
        s.ZonaDesde.clear();
        s.ZonaHasta.clear();
    }
    pasosinforme::LeerFechas(*this, s);
    s.FechasEntregaTodas = TodasLasFechas(QStringLiteral("FechasEntrega"));
    s.FechasPreparacionCargaTodas = TodasLasFechas(QStringLiteral("FechasPreparacionCarga"));
    s.FechasEntregaDesde = FechasEntregaDesde->date();
    s.FechasEntregaHasta = FechasEntregaHasta->date();
    s.FechasPreparacionCargaDesde = FechaPreparacionCargaDesde->date();
    s.FechasPreparacionCargaHasta = FechaPreparacionCargaHasta->date();
    s.ReferenciaTodas = ReferenciaTodas->isChecked();
    s.Referencias = Referencia->text();
    const int item = RadioGroupTipoDocumentoConsulta->ItemIndex();
    // Translates the position of the item into a situation. On the form with five items, position
    // 3 is "Cancelados" and becomes that value, not the 3 that means "Par. Servidos" in the full
    // list. A position outside `Situaciones`, -1 included, passes unchanged.
    s.Situacion = item >= 0 && item < Situaciones.size() ? int(Situaciones.at(item)) : item;
    s.Estado = RadioGroupTipoDocumentoConsulta2->ItemIndex();
    // The session's rights never narrow the orders to the user's own.
    s.Propios = DocumentosPropios::Ninguno;
    s.Usuario = IdUsuarioSesion;
    return s;
}

void TFormResumenPedidosArticulosVentas::construirCabeceras()
{
    TIBDatosVentas *v = IBDatosVentas;
    // The builder also gets the present SQL of both datasets, so its result depends on the text
    // they hold as well as on the selection.
    const ConsultasResultado c =
        ConsultasCabecerasPedidos(SeleccionActual(), IdEmpresaSesion, v->IBQInformePedidosVenta->sql(),
                                  v->IBQTotalesPedidosVenta->sql());
    // The exception leaves before either statement is applied, so the two datasets keep their
    // previous text and never end up with totals of one selection and rows of another.
    if (!c.valida) {
        MostrarPregunta(QStringLiteral("Error"), QStringLiteral("Imposible Inicializar la Selección"));
        throw std::runtime_error("Imposible Inicializar la Selección");
    }
    c.totales.aplicar(*v->IBQTotalesPedidosVenta);
    c.filas.aplicar(*v->IBQInformePedidosVenta);
}

void TFormResumenPedidosArticulosVentas::construirArticulos()
{
    TIBDatosVentas *v = IBDatosVentas;
    // One selection yields both statements, which keeps the totals in line with the rows they add
    // up.
    const ConsultasResultado c = ConsultasLineasPedidoArticulos(SeleccionActual(), IdEmpresaSesion);
    c.totales.aplicar(*v->IBQTotalesLineasPedidoArticulos);
    c.filas.aplicar(*v->IBQLineasPedidoArticulos);
}

bool TFormResumenPedidosArticulosVentas::EjecutarConsulta(int Modo)
{
    // The open breakdowns show an order of the previous result, so they close before the rows are
    // replaced.
    CerrarExpansiones();
    // Chosen before `EjecutarInforme`, which is not told the mode: 1 is the lines page, any other
    // value the headers page.
    ResultadoActivo = Modo == 1 ? Articulos : Cabeceras;
    const bool hecho = EjecutarInforme();
    // After a failed run the focus is left where it was, and the caller learns of it from the
    // result.
    if (hecho)
        ResultadoActivo->Rejilla->setFocus();
    return hecho;
}

void TFormResumenPedidosArticulosVentas::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    // Works the ordering out again from the listing type and its combo after the selection has
    // been accepted, so the run and the labels agree.
    EstablecerOrdenacion();
    CerrarExpansiones();
    ResultadoActivo = Tipo_Entrada == 1 ? Articulos : Cabeceras;
    ObtenerListado();
}

void TFormResumenPedidosArticulosVentas::ImprimirInforme()
{
    data::DataSet *filas = ResultadoActivo ? ResultadoActivo->Filas : nullptr;
    // Rows already open are printed as they are. If they are closed the query runs first, and a
    // failure there ends the method with no print dialog. With no rows dataset at all the check is
    // skipped.
    if (filas && !filas->isActive() && !EjecutarConsulta(Tipo_Entrada))
        return;
    ImprimirListado();
}

// --- Manual ordering and extended selection -------------------------------------------------------

void TFormResumenPedidosArticulosVentas::SpeedButtonOrdenacionClick()
{
    // The listing type decides the columns again at once: only the direction chosen stays.
    m_orden.DialogoListas(this, false);
    EstablecerOrdenacion();
    // The sorting is done by the statement, so a new direction shows only once the rows are read
    // again.
    EjecutarConsulta(Tipo_Entrada);
}

void TFormResumenPedidosArticulosVentas::LimpiarSeleccionAmpliada()
{
    // Every range the dialog manages but the customer types.
    const QString tipos[] = {m_campos.TipoClienteDesde, m_campos.TipoClienteHasta, m_campos.NombreTipoClienteDesde,
                             m_campos.NombreTipoClienteHasta};
    pasosinforme::LimpiarAmpliada(m_campos);
    m_campos.TipoClienteDesde = tipos[0];
    m_campos.TipoClienteHasta = tipos[1];
    m_campos.NombreTipoClienteDesde = tipos[2];
    m_campos.NombreTipoClienteHasta = tipos[3];
    // The portfolios are fields of the summary's own selection, not of the common ranges, and have
    // to be emptied here.
    for (QString *q : {&m_campos.CarteraDesde, &m_campos.CarteraHasta, &m_campos.NombreCarteraDesde,
                       &m_campos.NombreCarteraHasta})
        q->clear();
    // Applies to forms that set this flag: for them the dialog starts with families and articles
    // back to all.
    if (AmpliadaVaciaFamiliasArticulos) {
        // The page shows the ranges the statement uses: both back to all, their edits empty.
        for (QCheckBox *todos : {FamiliasTodas, ArticulosTodos})
            if (todos)
                MarcarTodos(todos, true);
        // Codes and names are emptied together, so no printed name is left without its range.
        for (QString *q : {&m_campos.FamiliaDesde, &m_campos.FamiliaHasta, &m_campos.NombreFamiliaDesde,
                           &m_campos.NombreFamiliaHasta, &m_campos.ArticuloDesde, &m_campos.ArticuloHasta,
                           &m_campos.NombreArticuloDesde, &m_campos.NombreArticuloHasta})
            q->clear();
    }
}

void TFormResumenPedidosArticulosVentas::BotonMasClick()
{
    // Done before the dialog opens, so cancelling it leaves the extended ranges empty; the result
    // on screen is not run again in that case.
    LimpiarSeleccionAmpliada();
    // Without a session the dialog gets a null database. It lives on the stack and is destroyed
    // when the method returns, so its values are copied out below.
    TFormSeleccionDeDatosAmpliada d(DatosSesion ? DatosSesion->BaseDatosTessara : nullptr, this);
    d.setWindowTitle(QStringLiteral("  Selección de datos Ampliada"));
    d.PanelFechaFactura->hide();
    // Customer types cannot be chosen in this dialog, which is why the cleaning above preserves
    // them.
    d.PanelTipoClientes->hide();
    d.PanelGrupoClientes->setVisible(AmpliadaConGruposClientes);
    d.PanelCarteras->show();
    const bool articulos = Tipo_Entrada == 1;
    d.PanelArticulos->setVisible(articulos);
    // Without the articles panel the dialog needs less room, so the window and its selection panel
    // are given smaller heights.
    if (!articulos) {
        d.resize(d.width(), 444);
        d.PanelSeleccion->setFixedHeight(264);
    }
    if (!pasosinforme::SeleccionAmpliadaAceptada(d))
        return;
    // The mode tells the common copy whether the article ranges count; the portfolios, unknown to
    // it, are copied one by one after it.
    pasosinforme::CopiarAmpliada(d, m_campos, articulos);
    m_campos.CarteraDesde = d.CarteraDesde;
    m_campos.CarteraHasta = d.CarteraHasta;
    m_campos.NombreCarteraDesde = d.NombreCarteraDesde;
    m_campos.NombreCarteraHasta = d.NombreCarteraHasta;
    EjecutarConsulta(Tipo_Entrada);
}

// --- Bakery ----------------------------------------------------------------------------------------

void TFormResumenPedidosArticulosVentas::SpeedButtonDestinoClick()
{
    // Reachable in the bakery entry only, as the button stays hidden otherwise.
    AbrirGenerarAlbaranesDesdePedidos(this);
}

// --- Breakdowns ----------------------------------------------------------------------------------

bool TFormResumenPedidosArticulosVentas::cargarLineasPedido()
{
    // Recorded before anything can fail, so `SeguirFilaActual` does not retry the same order on
    // each signal after an error.
    m_pedidoExpandido = IdFilaActual(*qnDBGridMovimientos, QStringLiteral("IDPEDIDOSVENTA"));
    if (!IBDatosVentas)
        return false;
    TqnIBQuery *q = IBDatosVentas->IBQLineasPedido;
    // Closed first so that opening it reads again with the new order id instead of keeping the
    // rows of the previous one.
    q->close();
    q->setParam(QStringLiteral("ParIdPedidoVenta"), m_pedidoExpandido);
    // False when the lines could not be opened; the callers decide whether that matters to them.
    return EjecutarConPanel([q] { q->open(); });
}

void TFormResumenPedidosArticulosVentas::ExpandirLineas(bool abrir)
{
    if (!abrir) {
        // Only the panel is hidden; the query stays open until the next reading closes it.
        PanelLineasPedido->hide();
        return;
    }
    if (!IBDatosVentas)
        return;
    // The fields are designed only after a successful reading. The second currency is the
    // company's while `EuroActivo` holds, and the one currently chosen on the form otherwise.
    if (cargarLineasPedido())
        IBDatosVentas->SetqnCamposLineasPedido(MonedaEmpresaSesion, EuroActivo() ? MonedaEmpresaSesion : MonedaActual);
    qnDBGridLineasPedido->ApplySelected();
    // Shown even if the reading failed, so the panel keeps matching its ticked button.
    PanelLineasPedido->show();
}

void TFormResumenPedidosArticulosVentas::ExpandirCliente(bool abrir)
{
    if (!abrir) {
        wwDataInspectorCliente->hide();
        return;
    }
    // The customer's button also loads the order's lines.
    cargarLineasPedido();
    // The customer's data come from the current header row, not from the lines, so they are filled
    // in even when the lines could not be read. The loading above still matters here: it records
    // the order that `SeguirFilaActual` compares with.
    RellenarInspector(*wwDataInspectorCliente, kDatosCliente,
                      IBDatosVentas ? IBDatosVentas->IBQInformePedidosVenta : nullptr);
    wwDataInspectorCliente->show();
}

void TFormResumenPedidosArticulosVentas::SeguirFilaActual()
{
    const bool lineas = wwExpandButtonLineas->isChecked(), cliente = wwExpandButtonCliente->isChecked();
    // With both breakdowns closed, moving through the headers costs no query.
    if (!lineas && !cliente)
        return;
    const int pedido = IdFilaActual(*qnDBGridMovimientos, QStringLiteral("IDPEDIDOSVENTA"));
    // An id of 0 means there is no current order, as with an empty result, so nothing is left to
    // break down.
    if (pedido == 0) {
        CerrarExpansiones();
        return;
    }
    // Signals for the order already loaded stop here. Moving from order 120 to 125 reads the lines
    // once; a second signal for 125 finds the ids equal and returns.
    if (pedido == m_pedidoExpandido)
        return;
    // One reading of the order's lines serves both.
    if (lineas)
        ExpandirLineas(true);
    else
        cargarLineasPedido();
    // The inspector is refilled directly and not through `ExpandirCliente`, which would read the
    // order's lines a second time.
    if (cliente)
        RellenarInspector(*wwDataInspectorCliente, kDatosCliente,
                          IBDatosVentas ? IBDatosVentas->IBQInformePedidosVenta : nullptr);
}

void TFormResumenPedidosArticulosVentas::CerrarExpansiones()
{
    // Unticking a button emits `toggled`, and that is what hides its panel through
    // `ExpandirLineas` or `ExpandirCliente`. Hiding the panels directly would leave the buttons
    // ticked and `SeguirFilaActual` still loading.
    for (QPushButton *b : {wwExpandButtonLineas, wwExpandButtonCliente})
        if (b && b->isChecked())
            b->setChecked(false);
}
