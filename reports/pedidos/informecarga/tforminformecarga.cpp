/*
 * Runs the truck-load report form, over orders or over delivery notes. The constructor builds the
 * selection page and then the result page; showing the form resets both for the current mode.
 * Confirming validates the selection and fixes the ordering, and the run then queries the lines,
 * optionally lets the user untick documents, and accumulates everything into the load table owned
 * by DatosInformes. That shared table feeds the grid, the footer and the print dialog. Lookup
 * handlers write to m_seleccion as the user works, and SeleccionActual merges it with the state of
 * the controls when a run needs it.
 */
#include "reports/pedidos/informecarga/tforminformecarga.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/seleccioncolumnas.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/data/obtenertextocampo.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatosinformes.h"
#include "core/servicios/seleccion.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "listings/impresion/tformimprimirlistado.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/pedidos/informecarga/ordenacioncarga.h"
#include "reports/pedidos/informecarga/tformseleccioninformecarga.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

// A guarded pointer: it turns null by itself if the form is destroyed.
QPointer<TFormInformeCarga> FormInformeCarga;
// When set, it is called in place of exec() for the pre-selection dialog; its result is ignored.
std::function<int(QDialog &dialogo)> TFormInformeCarga::EjecutarSeleccion;

using namespace controlesinforme;

namespace {

// Reads a column of the row a lookup has found. A lookup without an open result, or without that
// column, gives an empty string. Callers rely on this: toInt() turns the empty string into 0,
// which means "no limit" for series and numbers.
QString campoResultado(TqnDBEditLookup *e, const char *campo)
{
    const data::Field *f = e->DataSetResultado() && e->DataSetResultado()->isActive()
                               ? e->DataSetResultado()->findField(QLatin1String(campo))
                               : nullptr;
    return f ? f->asString() : QString();
}

// The text of the first ticked button of a group (empty when none is).
QString textoMarcado(std::initializer_list<std::pair<const QRadioButton *, QString>> opciones)
{
    // The pairs are tried in the order given, so the first ticked button wins if more than one
    // were ticked.
    for (const auto &[boton, texto] : opciones)
        if (boton->isChecked())
            return texto;
    return {};
}

// Creates a named query owned by `padre`. The database is assigned only if the session module
// exists, so the form can be built without one.
TqnIBQuery *consulta(QObject *padre, const char *nombre)
{
    auto *q = new TqnIBQuery(padre);
    q->setObjectName(QLatin1String(nombre));
    if (DatosSesion)
        q->setDatabase(DatosSesion->BaseDatosTessara);
    return q;
}

// A figure the accumulation left empty shows empty (the unit values of an article with nothing
// to divide by, the amounts of a row made of lines without quantities, the other half of a
// quantity and its returns); any other through the shared formatter.
void textoVacioSiNulo(data::Field &campo, QString &texto, bool mostrar)
{
    // Clearing the text keeps "no figure" apart from a real 0, which still goes through the
    // formatter and shows as such.
    if (campo.isNull())
        texto.clear();
    else
        ObtenerTextoCampo(campo, texto, mostrar);
}

} // namespace

// Sets up the queries and the pre-selection table before either page. Orden receives its captions
// before crearSeleccion, because the controls created there call EstablecerOrdenListado, which
// works on it.
TFormInformeCarga::TFormInformeCarga(QWidget *parent)
    : TFormInforme(parent)
{
    setObjectName(QStringLiteral("FormInformeCarga"));
    setWindowTitle(QStringLiteral("Informe de Carga"));
    fcLabelTitulo->setText(QStringLiteral("Informe de Carga Sobre Pedidos"));
    MostrarOrden(QStringLiteral("Simple de Carga"), QStringLiteral("Familia y Artículo"));

    QueryDatosRxInforme = consulta(this, "QueryDatosRxInforme");
    qArticulosAlbaranes = consulta(this, "qArticulosAlbaranes");
    // The two detail texts are fixed, so they are set once here; each run only changes the line id
    // parameter.
    qArticulosAlbaranes->setSql(TextoDetalleAlbaranes());
    qArticulosPedidos = consulta(this, "qArticulosPedidos");
    qArticulosPedidos->setSql(TextoDetallePedidos());

    RxSeleccionDatos = new TqnRxMemoryData(this);
    RxSeleccionDatos->setObjectName(QStringLiteral("RxSeleccionDatos"));
    using T = data::FieldType;
    // Acts as the tick: 1 keeps the document in the load. The table is filled by
    // CargarDocumentosSeleccion and consulted by document id during the run.
    RxSeleccionDatos->addField(QStringLiteral("Seleccionar"), T::Integer);
    RxSeleccionDatos->addField(QStringLiteral("Codigo"), T::String, 4);
    RxSeleccionDatos->addField(QStringLiteral("Numero"), T::Integer);
    RxSeleccionDatos->addField(QStringLiteral("Fecha"), T::DateTime);
    // A document dated with its time of day shows its day: the column has room for no more.
    RxSeleccionDatos->fieldByName(QStringLiteral("Fecha"))->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    RxSeleccionDatos->addField(QStringLiteral("Referencia"), T::String, 25);
    RxSeleccionDatos->addField(QStringLiteral("Cliente"), T::String, 50);
    RxSeleccionDatos->addField(QStringLiteral("FormaEnvio"), T::String, 25);
    RxSeleccionDatos->addField(QStringLiteral("Almacen"), T::String, 35);
    RxSeleccionDatos->addField(QStringLiteral("EnvioA"), T::String, 1024);
    RxSeleccionDatos->addField(QStringLiteral("Notas"), T::String, 1024);
    RxSeleccionDatos->addField(QStringLiteral("Agente"), T::String, 35);
    RxSeleccionDatos->addField(QStringLiteral("Ruta"), T::String, 35);
    RxSeleccionDatos->addField(QStringLiteral("Asunto"), T::String, 35);
    // The key by which the accumulation finds out whether the document of a line is ticked.
    RxSeleccionDatos->addField(QStringLiteral("IdDocumento"), T::Integer);
    RxSeleccionDatos->addField(QStringLiteral("OrdenClienteRuta"), T::Integer);
    dsRxSeleccionDatos = new data::DataSource(this);
    dsRxSeleccionDatos->setObjectName(QStringLiteral("dsRxSeleccionDatos"));
    dsRxSeleccionDatos->setDataSet(RxSeleccionDatos);

    Orden.Cargar(CaptionsOrdenCarga());
    crearSeleccion();
    crearDetalle();
}

// Undoes what the form left in objects that outlive it: the grid registered with the print dialog,
// the open load table and the global pointer.
TFormInformeCarga::~TFormInformeCarga()
{
    // The id stays zero when DatosInformes was missing at construction, and then there is nothing
    // to remove.
    if (m_idRejilla)
        TFormImprimirListado::QuitarRejilla(m_idRejilla);
    if (DatosInformes && DatosInformes->RxInformeCarga)
        DatosInformes->RxInformeCarga->close();
    // Cleared only if it points to this instance, so that closing one form does not lose the
    // pointer to another.
    if (FormInformeCarga == this)
        FormInformeCarga = nullptr;
}

// Builds the selection page from top to bottom. `fila` is the next free row of the ranges grid and
// the helpers advance it, so the order of the calls is the order on screen.
void TFormInformeCarga::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(p);
    int fila = 0;

    // The document kind and state.
    auto panel = [&](const char *nombre, const QString &titulo, const char *n1, const char *n2, const char *n3,
                     const QString &t2, const QString &t3, QRadioButton *&r1, QRadioButton *&r2, QRadioButton *&r3) {
        // Builds a group of three buttons and hands them back through the reference parameters,
        // which are the form's own members.
        auto *caja = new QGroupBox(titulo, rangos);
        caja->setObjectName(QLatin1String(nombre));
        auto *l = new QHBoxLayout(caja);
        r1 = radio(caja, n1, QStringLiteral("  Todos"));
        r2 = radio(caja, n2, t2);
        r3 = radio(caja, n3, t3);
        // clicked() is emitted for user clicks and not for setChecked(), so code that ticks a
        // button must call PedidosTodosClick itself, as FormShow does.
        for (QRadioButton *r : {r1, r2, r3}) {
            l->addWidget(r);
            connect(r, &QRadioButton::clicked, this, &TFormInformeCarga::PedidosTodosClick);
        }
        return caja;
    };
    PanelPedidos = panel("PanelPedidos", QStringLiteral("Pedidos ..."), "PedidosTodos", "PedidosPendientes",
                         "PedidosServidos", QStringLiteral("  Pendientes"), QStringLiteral("  Servidos"), PedidosTodos,
                         PedidosPendientes, PedidosServidos);
    PanelAlbaranes = panel("PanelAlbaranes", QStringLiteral("Albaranes ..."), "AlbaranesTodo", "AlbaranesPendientes",
                           "AlbaranesFacturados", QStringLiteral("  Alb. Sin Facturar"),
                           QStringLiteral("  Alb. Facturados"), AlbaranesTodo, AlbaranesPendientes, AlbaranesFacturados);
    AlbaranesPendientes->setChecked(true);
    // Both groups share the same row, side by side; FormShow leaves only the one for the current
    // mode visible.
    g->addWidget(PanelPedidos, fila, 0, 1, 2);
    g->addWidget(PanelAlbaranes, fila++, 2, 1, 2);

    // Series and document numbers: the handlers keep ids and confirmed numbers.
    auto *series = new QGroupBox(QStringLiteral("  Series    "), rangos);
    auto *gs = new QGridLayout(series);
    int fs = 0;
    // Created with linking off because this range is kept as series ids, which the handlers below
    // take from the lookup's result.
    std::tie(SeriesDesde, SeriesHasta, SeriesTodas) =
        CrearRango(Entidad::Series, m_seleccion, gs, fs, {.titulo = QStringLiteral("Serie"), .enlazar = false}).Controles();
    std::tie(AlbaranesDesde, AlbaranesHasta, AlbaranesTodos) =
        CrearRango(Entidad::Albaranes, m_seleccion, gs, fs,
                   {.titulo = QStringLiteral("Número"), .todos = QStringLiteral("Todos"),
                    .desde = QStringLiteral("AlbaranesDesde"), .hasta = QStringLiteral("AlbaranesHasta"),
                    .casilla = QStringLiteral("AlbaranesTodos"), .enlazar = false})
            .Controles();
    g->addWidget(series, fila++, 0, 1, 4);
    // Confirming the lower series makes it the upper one too, so one choice selects one series.
    // Picking id 3 gives 3 to 3; confirming id 5 in the upper lookup afterwards gives 3 to 5.
    // Confirming the lower one again resets the upper end, so the lower must be chosen first.
    SeriesDesde->OnConfirmarCambios = [this](QObject *) {
        m_seleccion.SerieIdDesde = m_seleccion.SerieIdHasta = campoResultado(SeriesDesde, "IDSERIESDOCUMENTOS").toInt();
        m_seleccion.SerieDesde = m_seleccion.SerieHasta = campoResultado(SeriesDesde, "CODIGO");
        SeriesHasta->setText(m_seleccion.SerieDesde);
    };
    // Moves only the upper end. If nothing was found, the id is 0 and the range is open at the
    // top.
    SeriesHasta->OnConfirmarCambios = [this](QObject *) {
        m_seleccion.SerieIdHasta = campoResultado(SeriesHasta, "IDSERIESDOCUMENTOS").toInt();
        m_seleccion.SerieHasta = campoResultado(SeriesHasta, "CODIGO");
    };
    // The ids are zeroed as well as the edits, since 0 is how the query builders recognise that
    // there is no limit.
    connect(SeriesTodas, &QCheckBox::clicked, this, [this] {
        MarcarCasillaTodos(SeriesTodas, SeriesDesde, SeriesHasta);
        m_seleccion.SerieIdDesde = m_seleccion.SerieIdHasta = 0;
    });
    // Works like the series: the lower number is copied to the upper end. The same pair of lookups
    // serves orders and notes, because PedidosTodosClick changes the table they search.
    AlbaranesDesde->OnConfirmarCambios = [this](QObject *) {
        m_seleccion.NumeroDesde = m_seleccion.NumeroHasta = campoResultado(AlbaranesDesde, "NUMERO").toInt();
        AlbaranesHasta->setText(campoResultado(AlbaranesDesde, "NUMERO"));
    };
    AlbaranesHasta->OnConfirmarCambios = [this](QObject *) {
        m_seleccion.NumeroHasta = campoResultado(AlbaranesHasta, "NUMERO").toInt();
    };
    connect(AlbaranesTodos, &QCheckBox::clicked, this, [this] {
        MarcarCasillaTodos(AlbaranesTodos, AlbaranesDesde, AlbaranesHasta);
        m_seleccion.NumeroDesde = m_seleccion.NumeroHasta = 0;
    });

    pasosinforme::CabeceraRangos(g, fila);
    // Shipping methods: a range of the names the documents store.
    FormasEnvioDesde = CrearBuscador(rangos, "FormasEnvioDesde", sqlBuscador(QStringLiteral("AGENCIASTRANSPORTE")),
                                     {QStringLiteral("NOMBRE@35@Nombre"), QStringLiteral("CODIGO@4@Código")}, false);
    FormasEnvioHasta = CrearBuscador(rangos, "FormasEnvioHasta", sqlBuscador(QStringLiteral("AGENCIASTRANSPORTE")),
                                     {QStringLiteral("NOMBRE@35@Nombre"), QStringLiteral("CODIGO@4@Código")}, false);
    FormasEnvioTodos = casilla(rangos, "FormasEnvioTodos", QStringLiteral("Todos"));
    pasosinforme::FilaRango(g, fila, QStringLiteral("Forma Envío"), FormasEnvioDesde, FormasEnvioHasta, FormasEnvioTodos);
    // The handler puts the name into both edits, whatever the user searched by. It is the name and
    // not the code that the documents are compared with.
    FormasEnvioDesde->OnConfirmarCambios = [this](QObject *) {
        const QString nombre = campoResultado(FormasEnvioDesde, "NOMBRE");
        m_seleccion.FormaEnvioDesde = m_seleccion.FormaEnvioHasta = nombre;
        FormasEnvioDesde->setText(nombre);
        FormasEnvioHasta->setText(nombre);
    };
    FormasEnvioHasta->OnConfirmarCambios = [this](QObject *) {
        m_seleccion.FormaEnvioHasta = campoResultado(FormasEnvioHasta, "NOMBRE");
        FormasEnvioHasta->setText(m_seleccion.FormaEnvioHasta);
    };
    // The "all" box of a range of names the form wires itself greys and empties the edits and
    // forgets the range's ends.
    auto casillaNombres = [this](QCheckBox *todos, QWidget *desde, QWidget *hasta, QString &inicio, QString &fin) {
        // `inicio` and `fin` are captured by reference and refer to the strings inside
        // m_seleccion, not to locals of this function. The connection therefore stays valid as
        // long as the form does.
        connect(todos, &QCheckBox::clicked, this, [todos, desde, hasta, &inicio, &fin] {
            MarcarCasillaTodos(todos, desde, hasta);
            inicio.clear();
            fin.clear();
        });
    };
    casillaNombres(FormasEnvioTodos, FormasEnvioDesde, FormasEnvioHasta, m_seleccion.FormaEnvioDesde,
                   m_seleccion.FormaEnvioHasta);
    // These lookups were created by hand rather than by CrearRango, so the range has to be
    // registered explicitly. The postal codes below follow the same pattern.
    RegistrarRango(Entidad::FormasEnvio, QStringLiteral("Forma Envío"), FormasEnvioDesde, FormasEnvioHasta,
                   FormasEnvioTodos);

    std::tie(AgentesDesde, AgentesHasta, AgentesTodos) =
        CrearRango(Entidad::Agentes, m_seleccion, g, fila, {.titulo = QStringLiteral("Agentes")}).Controles();
    std::tie(RutasDesde, RutasHasta, RutasTodas) =
        CrearRango(Entidad::Rutas, m_seleccion, g, fila, {.titulo = QStringLiteral("Rutas")}).Controles();
    std::tie(AsuntosDesde, AsuntosHasta, AsuntosTodos) =
        CrearRango(Entidad::Asuntos, m_seleccion, g, fila, {.titulo = QStringLiteral("Asuntos")}).Controles();
    std::tie(AlmacenesDesde, AlmacenesHasta, AlmacenesTodos) =
        CrearRango(Entidad::Almacenes, m_seleccion, g, fila, {.titulo = QStringLiteral("Almacenes")}).Controles();

    // Postal codes: typed or picked from the customers'.
    const QStringList sqlCP = {QStringLiteral("SELECT CODIGOPOSTAL,"), QStringLiteral("LOCALIDAD,"),
                               QStringLiteral("PROVINCIA"), QStringLiteral("FROM CLIENTES")};
    const QStringList formatoCP = {QStringLiteral("CODIGOPOSTAL@7@Código Postal"), QStringLiteral("LOCALIDAD@22@Localidad"),
                                   QStringLiteral("PROVINCIA@15@Provincia")};
    CPClientesDesde = CrearBuscador(rangos, "CPClientesDesde", sqlCP, formatoCP, false);
    CPClientesHasta = CrearBuscador(rangos, "CPClientesHasta", sqlCP, formatoCP, false);
    CPostalTodos = casilla(rangos, "CPostalTodos", QStringLiteral("Todos"));
    pasosinforme::FilaRango(g, fila, QStringLiteral("Cód. Postal Envio"), CPClientesDesde, CPClientesHasta, CPostalTodos);
    // Follows every change of text, typed or picked. Typing 28013 in the lower edit also writes it
    // in the upper one, whose own signal then stores it in CPostalHasta. Any later change of the
    // lower edit overwrites the upper, so a real range is entered from bottom to top.
    connect(CPClientesDesde, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_seleccion.CPostalDesde = t;
        CPClientesHasta->setText(t);
    });
    connect(CPClientesHasta, &QLineEdit::textChanged, this, [this](const QString &t) { m_seleccion.CPostalHasta = t; });
    casillaNombres(CPostalTodos, CPClientesDesde, CPClientesHasta, m_seleccion.CPostalDesde, m_seleccion.CPostalHasta);
    RegistrarRango(Entidad::CodigosPostales, QStringLiteral("Cód. Postal Envio"), CPClientesDesde, CPClientesHasta,
                   CPostalTodos);

    std::tie(ClientesDesde, ClientesHasta, ClientesTodos) =
        CrearRango(Entidad::Clientes, m_seleccion, g, fila, {.titulo = QStringLiteral(" Clientes")}).Controles();

    std::tie(FechasDesde, FechasHasta, FechasTodas) =
        CrearRangoFechas(QStringLiteral("Fechas"), g, fila, {.titulo = QStringLiteral("Fechas")}).Controles();
    // Remembers where the two ranges that apply only to orders begin, so that their widgets can be
    // collected below.
    const int filaEntrega = fila;
    std::tie(FechaEntregaDesde, FechaEntregaHasta, FechaEntregaTodas) =
        CrearRangoFechas(QStringLiteral("FechaEntrega"), g, fila, {.titulo = QStringLiteral("Fecha Entrega")}).Controles();
    std::tie(FechaPreparacionCargaDesde, FechaPreparacionCargaHasta, FechasPreparacionCargaTodas) =
        CrearRangoFechas(QStringLiteral("FechaPreparacionCarga"), g, fila,
                         {.titulo = QStringLiteral("Fecha P. Carga"), .casilla = QStringLiteral("FechasPreparacionCargaTodas")})
            .Controles();
    // Gathers every widget on those rows so that FormShow can hide or show them together. An empty
    // cell gives no item and a nested layout gives no widget, hence both tests; a widget spanning
    // several columns is found once per cell, hence the check for repeats. Rows added between
    // `filaEntrega` and this loop would be hidden in notes mode too.
    for (int f = filaEntrega; f < fila; ++f)
        for (int c = 0; c < g->columnCount(); ++c)
            if (QLayoutItem *it = g->itemAtPosition(f, c); it && it->widget() && !ControlesFechasPedidos.contains(it->widget()))
                ControlesFechasPedidos << it->widget();
    // Gives the spare height to the row after the last range, which keeps the ranges together at
    // the top.
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);

    // The options and the buttons.
    auto *derecha = new QVBoxLayout;
    DistinguirPor = new TqnRadioGroup(p);
    DistinguirPor->setObjectName(QStringLiteral("DistinguirPor"));
    // Item 1 makes the run accumulate by the article name on the line instead of by article code;
    // ConsultarLineasCarga reads it as PorNombreLinea.
    DistinguirPor->setTitle(QStringLiteral("Acumular Carga por..."));
    DistinguirPor->setItems({QStringLiteral("  Código Artículo"), QStringLiteral("  Nombre Artículo/Línea")});
    DistinguirPor->setItemIndex(0);
    derecha->addWidget(DistinguirPor);
    // The callback uses RadioGroupTipoListado and ComboBoxOtros, both assigned only after this
    // call has started. Index 6 is "  Otros", the one type with a further choice.
    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(p, derecha, TiposListadoCarga(), [this] {
        ComboBoxOtros->setVisible(RadioGroupTipoListado->ItemIndex() == 6);
        EstablecerOrdenListado();
    });
    ComboBoxOtros = pasosinforme::ComboSubopcion(p, derecha, "ComboBoxOtros", OtrosListadoCarga());
    ComboBoxOtros->setCurrentIndex(0);
    OrdenarPor = pasosinforme::OrdenCodigoNombre(p, derecha, QStringLiteral("Ordenado Por..."));
    // When ticked, each run stops at the document list before it accumulates the lines.
    CheckBoxSeleccionManual = casilla(p, "CheckBoxSeleccionManual", QStringLiteral("Pre-Selección Manual  "));
    derecha->addWidget(CheckBoxSeleccionManual);
    derecha->addStretch(1);
    pasosinforme::BotonesSeleccion(derecha, p, BotonConfirmar, qnBoton1);
    qnBoton1->setObjectName(QStringLiteral("qnBoton1"));
    cuerpo->addLayout(derecha, 1);
    connect(BotonConfirmar, &QPushButton::clicked, this, &TFormInformeCarga::BotonConfirmarClick);
    connect(qnBoton1, &QPushButton::clicked, this, &TFormInforme::Cerrar);
}

// Builds the result page and connects it to the shared load table. It also fills in the hooks the
// base form uses to run, print and close the report.
void TFormInformeCarga::crearDetalle()
{
    Detalle = new PaginaResultado(
        *this, QStringLiteral("  Detalle  "),
        {.pagina = "TSDetalle", .rejilla = MIRANDEL_CONTROL(qnDBGridMovimientos),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacion),
         .listado = MIRANDEL_CONTROL(SpeedButtonListado), .excel = MIRANDEL_CONTROL(BotonExcel),
         .cerrar = MIRANDEL_CONTROL(qnBotonCerrar), .monedaEmpresa = MIRANDEL_CONTROL(SpeedButtonEuros),
         .monedaSecundaria = MIRANDEL_CONTROL(SpeedButtonPesetas)});
    ResultadoActivo = Detalle;
    if (SpeedButtonOrdenacion)
        connect(SpeedButtonOrdenacion, &QPushButton::clicked, this, &TFormInformeCarga::SpeedButtonOrdenacionClick);

    AgrupadoPor = new QComboBox(Detalle->Pagina);
    AgrupadoPor->setObjectName(QStringLiteral("AgrupadoPor"));
    AgrupadoPor->addItems(AgrupacionesCarga());
    AgrupadoPor->setCurrentIndex(0);
    // activated() responds to the user alone, so the change of index that ConsultarLineasCarga
    // makes does not come back here. A new grouping changes the rows at the next run, when the
    // index is read.
    connect(AgrupadoPor, &QComboBox::activated, this, [this] { EstablecerOrdenListado(); });
    // Not shown on screen: it just holds the text of the row counter, which the footer handler
    // reads.
    NumeroRegistros = new QLineEdit(Detalle->Pagina);
    NumeroRegistros->setObjectName(QStringLiteral("NumeroRegistros"));
    NumeroRegistros->setVisible(false);
    Detalle->Abajo->insertWidget(0, new QLabel(QStringLiteral("Agrupado Por"), Detalle->Pagina));
    Detalle->Abajo->insertWidget(1, AgrupadoPor);

    Detalle->Fichero = QStringLiteral("InformeCarga.ini");
    Detalle->PrefijoExcel = QString();
    TqnDBGrid *g = qnDBGridMovimientos;
    // The columns come from the declarations for this report and are also the reference for which
    // fields stay visible below, so they must be set before that loop.
    g->Selected = ColumnasDeclaradas(QStringLiteral("informecarga"), QStringLiteral("Columnas"));
    g->setRowSelect(true);
    g->setAlternatingRowColor(0xC7F0FE);
    g->setFooterColor(0x8ADFFD);
    g->ApplySelected();
    g->OnTitleButtonClick = [this](const QString &campo) { qnDBGridMovimientosTitleButtonClick(campo); };

    // ConsultarLineasCarga opens, reads and closes its own queries.
    Detalle->AbrirDatasets = false;
    Detalle->Construir = [this] { ConsultarLineasCarga(); };
    if (DatosInformes) {
        // The load table carries fields of other listings (lots, delivery runs, stock short...):
        // the Excel export offers only those the grid can show.
        QSet<QString> deLaRejilla;
        // The field name is the part of a column entry before its first tab, so an entry starting
        // "Cajas" and a tab gives "CAJAS". Both sides are put in upper case, which makes the match
        // independent of case.
        for (const QString &c : g->Selected)
            deLaRejilla.insert(c.section(QLatin1Char('\t'), 0, 0).toUpper());
        data::DataSet &tabla = *DatosInformes->RxInformeCarga;
        for (int i = 0; i < tabla.fieldCount(); ++i) {
            data::Field *f = tabla.field(i);
            // Visible floating-point fields get the formatter that leaves nulls blank; fields of
            // other types keep their own text.
            if (!deLaRejilla.contains(f->fieldName().toUpper()))
                f->setVisible(false);
            else if (data::isFloatType(f->dataType()))
                f->onGetText = textoVacioSiNulo;
        }
        g->setDataSource(DatosInformes->dsRxInformeCarga);
        Detalle->Filas = DatosInformes->RxInformeCarga;
        Detalle->DisenoFilas = [](int empresa, int mostrada) { DatosInformes->SetqnCamposRxInformeCarga(empresa, mostrada); };
        // The print dialog runs the load listings over the table with the grid detached.
        TFormImprimirListado::RejillaDesconectada r;
        // The range covers every code of the listing types, from "Por Familia" (610) to "Por
        // Clientes" (617). A new type with a code outside it would print with the grid still
        // attached.
        r.tipoDesde = 610;
        r.tipoHasta = 617;
        // The print dialog keeps these callbacks, so they hold a guarded pointer and do nothing
        // once the grid is gone.
        QPointer<TqnDBGrid> rejilla = g;
        r.desconectar = [rejilla] {
            if (rejilla)
                rejilla->setDataSource(nullptr);
        };
        r.reconectar = [rejilla] {
            if (!rejilla || !DatosInformes)
                return;
            rejilla->setDataSource(DatosInformes->dsRxInformeCarga);
            // Printing walks the table and leaves its cursor elsewhere, so the grid is taken back
            // to the first row if the table is still open.
            if (DatosInformes->RxInformeCarga->isActive())
                DatosInformes->RxInformeCarga->first();
        };
        // The id is kept for the destructor, which removes the registration.
        m_idRejilla = TFormImprimirListado::RegistrarRejilla(r);
    }
    g->OnUpdateFooter = [this](TqnDBGrid &) { qnDBGridMovimientosUpdateFooter(); };

    // Every run ends in the print dialog over what the table holds; a failed run opens none,
    // and "Listado" never runs the report first.
    Impresion = {ImprimirTras::CadaEjecucion, /*trasFallo*/ false, /*listadoEjecutaAntes*/ false};
    // The print request is built anew each time it is asked for, so it reflects the controls at
    // that moment.
    Peticion = [this] { return PeticionInformeCarga(); };
    // Closes the load table with the report, because the table belongs to DatosInformes and would
    // otherwise stay open with the rows of this run.
    AlCerrar = [] {
        if (DatosInformes)
            DatosInformes->RxInformeCarga->close();
    };
}

// Must use the same file name as Detalle->Fichero, so that both refer to one stored grid layout.
QString TFormInformeCarga::FicheroRejillaCarga()
{
    return FicheroRejilla(QStringLiteral("InformeCarga.ini"));
}

// Puts the form in its starting state each time it is shown. Tipo_Entrada selects notes mode when
// true and orders mode otherwise.
void TFormInformeCarga::FormShow()
{
    if (Tipo_Entrada) {
        PanelPedidos->setVisible(false);
        PanelAlbaranes->setVisible(true);
        for (QRadioButton *r : {PedidosTodos, PedidosPendientes, PedidosServidos}) {
            // Qt does not let the ticked button of an exclusive group be unticked, so exclusivity
            // is lifted for a moment. All three must end up off, since SeleccionActual and
            // PedidosTodosClick recognise the kind of document by which group has a ticked button.
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
        if (!AlbaranesTodo->isChecked() && !AlbaranesPendientes->isChecked() && !AlbaranesFacturados->isChecked())
            AlbaranesPendientes->setChecked(true);
        fcLabelTitulo->setText(QStringLiteral("Informe de Carga Sobre Albaranes"));
        for (QWidget *w : ControlesFechasPedidos)
            w->setVisible(false);
    } else {
        PanelPedidos->setVisible(true);
        PedidosTodos->setChecked(true);
        PanelAlbaranes->setVisible(false);
        // Same clearing for the other group: one notes button left on would make the run read
        // delivery notes.
        for (QRadioButton *r : {AlbaranesTodo, AlbaranesPendientes, AlbaranesFacturados}) {
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
        fcLabelTitulo->setText(QStringLiteral("Informe de Carga Sobre Pedidos"));
        for (QWidget *w : ControlesFechasPedidos)
            w->setVisible(true);
    }
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    pasosinforme::UltimosTreintaDias(FechasDesde, FechasHasta);
    const QDate hoy = QDate::currentDate();
    // These two ranges start as today to tomorrow but are ticked as "all" below, so the dates have
    // no effect until the user unticks them.
    FechaEntregaDesde->setDate(hoy);
    FechaEntregaHasta->setDate(hoy.addDays(1));
    FechaPreparacionCargaDesde->setDate(hoy);
    FechaPreparacionCargaHasta->setDate(hoy.addDays(1));
    for (QCheckBox *c : {FormasEnvioTodos, CPostalTodos})
        MarcarTodos(c, true);
    // The document date is the one range that starts active, limited to the period set above.
    MarcarTodos(FechasTodas, false);
    MarcarTodos(FechaEntregaTodas, true);
    MarcarTodos(FechasPreparacionCargaTodas, true);
    MonedaActual = MonedaEmpresaSesion;
    AplicarNombresStock(*qnDBGridMovimientos, QStringLiteral("Cantidad_1"), QStringLiteral("Cantidad_2"));
    Detalle->CargarDisposicion();
    AgrupadoPor->setCurrentIndex(0);
    // Called directly because setChecked() emits no clicked(): the number lookups must be pointed
    // at the table of the current mode.
    PedidosTodosClick();
}

// Points both number lookups at notes or at orders, according to the group that has a ticked
// button, and changes the column heading to match. Texts and numbers already entered are left as
// they are.
void TFormInformeCarga::PedidosTodosClick()
{
    const bool albaranes =
        AlbaranesTodo->isChecked() || AlbaranesPendientes->isChecked() || AlbaranesFacturados->isChecked();
    const QStringList sql = albaranes ? QStringList{QStringLiteral("SELECT AV.NUMERO,"), QStringLiteral("       AV.NUMERO"),
                                                   QStringLiteral("FROM ALBARANESVENTA AV")}
                                      : QStringList{QStringLiteral("SELECT PV.NUMERO,"), QStringLiteral("       PV.NUMERO"),
                                                    QStringLiteral("FROM PEDIDOSVENTA PV")};
    const QStringList formato = {albaranes ? QStringLiteral("NUMERO@10@Nº Albarán") : QStringLiteral("NUMERO@10@Nº Pedido")};
    for (TqnDBEditLookup *e : {AlbaranesDesde, AlbaranesHasta}) {
        e->setSQL(sql);
        e->FormatoCampos = formato;
    }
}

// Works on a copy of m_seleccion, so emptying a range here for a ticked "all" box does not forget
// what the handlers stored. Both the line query and the document list start from this method,
// which keeps their limits in agreement.
SeleccionCarga TFormInformeCarga::SeleccionActual() const
{
    SeleccionCarga s = m_seleccion;
    // The kind comes from the buttons and not from Tipo_Entrada, which is why FormShow must leave
    // the hidden group fully unticked.
    s.Albaranes = AlbaranesTodo->isChecked() || AlbaranesPendientes->isChecked() || AlbaranesFacturados->isChecked();
    s.Pedidos = PedidosPendientes->isChecked() ? EstadoPedidosCarga::Pendientes
                : PedidosServidos->isChecked() ? EstadoPedidosCarga::Servidos
                                               : EstadoPedidosCarga::Todos;
    s.EstadoAlbaran = AlbaranesPendientes->isChecked()   ? EstadoAlbaranes::SinFacturar
                      : AlbaranesFacturados->isChecked() ? EstadoAlbaranes::Facturados
                                                         : EstadoAlbaranes::Todos;
    // An empty code at both ends is how a range says "no limit", so a ticked box is turned into
    // that form for the query builders.
    auto limpiar = [&](Entidad e, QString &desde, QString &hasta) {
        if (Todos(e)) {
            desde.clear();
            hasta.clear();
        }
    };
    limpiar(Entidad::Agentes, s.AgenteDesde, s.AgenteHasta);
    limpiar(Entidad::Rutas, s.RutaDesde, s.RutaHasta);
    limpiar(Entidad::Asuntos, s.AsuntoDesde, s.AsuntoHasta);
    limpiar(Entidad::Almacenes, s.AlmacenDesde, s.AlmacenHasta);
    limpiar(Entidad::Clientes, s.ClienteDesde, s.ClienteHasta);
    if (FormasEnvioTodos->isChecked())
        s.FormaEnvioDesde = s.FormaEnvioHasta = QString();
    if (CPostalTodos->isChecked())
        s.CPostalDesde = s.CPostalHasta = QString();
    if (SeriesTodas->isChecked())
        s.SerieIdDesde = s.SerieIdHasta = 0;
    // Only with the box unticked are the edits read. Otherwise the two texts keep their empty
    // default, and the zeroed numbers drop the limit for the statements that use them.
    if (AlbaranesTodos->isChecked()) {
        s.NumeroDesde = s.NumeroHasta = 0;
    } else {
        s.NumeroTextoDesde = AlbaranesDesde->text().trimmed();
        s.NumeroTextoHasta = AlbaranesHasta->text().trimmed();
    }
    pasosinforme::LeerFechas(*this, s);
    // Notes mode forces "all", because these ranges are hidden then and a date left in them must
    // not limit anything. The dates are copied regardless; the flag decides whether they count.
    s.FechaEntregaTodas = s.Albaranes || TodasLasFechas(QStringLiteral("FechaEntrega"));
    s.FechaEntregaDesde = FechaEntregaDesde->date();
    s.FechaEntregaHasta = FechaEntregaHasta->date();
    s.FechasPreparacionCargaTodas = s.Albaranes || TodasLasFechas(QStringLiteral("FechaPreparacionCarga"));
    s.FechaPreparacionCargaDesde = FechaPreparacionCargaDesde->date();
    s.FechaPreparacionCargaHasta = FechaPreparacionCargaHasta->date();
    return s;
}

// Taken from the same function as the sort keys, so the printed listing and the order of the rows
// cannot disagree about the type.
int TFormInformeCarga::CodigoListado() const
{
    return OrdenListadoCarga(RadioGroupTipoListado->ItemIndex(), ComboBoxOtros->currentIndex(),
                             OrdenarPor->currentIndex() == 1)
        .Codigo;
}

// Carries the chosen listing type and article order to the ordering list, the two header labels
// and the sort keys. It discards any order picked by hand in the ordering dialog.
void TFormInformeCarga::EstablecerOrdenListado()
{
    const OrdenCarga o = OrdenListadoCarga(RadioGroupTipoListado->ItemIndex(), ComboBoxOtros->currentIndex(),
                                           OrdenarPor->currentIndex() == 1);
    ComboBoxOtros->setVisible(RadioGroupTipoListado->ItemIndex() == 6);
    OpcionOrden opcion;
    opcion.Captions = o.Captions;
    opcion.TipoListado = o.TipoListado;
    opcion.OrdenadoPor = o.OrdenadoPor;
    opcion.OrderBy = o.OrderBy;
    opcion.CodigoListado = o.Codigo;
    Orden.Aplicar(opcion, LabelTipoListado, LabelOrdenaporPor);
    // ConsultarLineasCarga passes this value to the accumulation, so it must hold the keys of the
    // listing type before a run starts.
    Orden.OrderBy = o.OrderBy;
}

// The ordering is worked out again before the run, so an order picked in the dialog lasts only
// until the next confirmation.
void TFormInformeCarga::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    EstablecerOrdenListado();
    ObtenerListado();
}

// The body of a run: query the lines, offer the pre-selection, accumulate into the load table and
// show the result page.
void TFormInformeCarga::ConsultarLineasCarga()
{
    const SeleccionCarga s = SeleccionActual();
    QueryDatosRxInforme->close();
    // The statement changes with the selection, so the previous one is closed and unprepared
    // before the new text is applied.
    QueryDatosRxInforme->unprepare();
    ConsultaLineasCarga(s, IdEmpresaSesion).aplicar(*QueryDatosRxInforme);
    QueryDatosRxInforme->open();

    // The dialog edits the ticks of RxSeleccionDatos. The line query is already open and is not
    // changed by them; the ticks are looked up later, document by document.
    if (CheckBoxSeleccionManual->isChecked()) {
        CargarDocumentosSeleccion();
        TFormSeleccionInformeCarga dialogo(*this);
        // Whatever closes it, the run goes on with the ticks as they are.
        if (EjecutarSeleccion)
            EjecutarSeleccion(dialogo);
        else
            dialogo.exec();
    }

    // The customer listing needs one set of rows per customer, so the grouping is forced whatever
    // the user had chosen. The combo keeps that value after the run.
    if (RadioGroupTipoListado->ItemIndex() == TipoPorClientes)
        AgrupadoPor->setCurrentIndex(AgrupadoClientes);
    OpcionesCarga o;
    o.Albaranes = s.Albaranes;
    o.PorNombreLinea = DistinguirPor->ItemIndex() == 1;
    o.CampoGrupo = CampoAgrupacion(AgrupadoPor->currentIndex());
    o.PreSeleccion = CheckBoxSeleccionManual->isChecked();
    // Has three answers: ticked, unticked, or no value when the table is closed or does not hold
    // the document. The empty answer leaves it to the accumulation to decide about documents that
    // were not listed.
    o.Marcado = [this](int id) -> std::optional<bool> {
        if (!RxSeleccionDatos->isActive() || !RxSeleccionDatos->locate(QStringLiteral("IdDocumento"), id))
            return std::nullopt;
        return RxSeleccionDatos->fieldByName(QStringLiteral("Seleccionar"))->asInteger() == 1;
    };
    o.OrderBy = Orden.OrderBy;
    o.Descendente = descendente();
    // The detail queries are prepared once and run again for every line.
    TqnIBQuery *detalle = s.Albaranes ? qArticulosAlbaranes : qArticulosPedidos;
    detalle->close();
    detalle->prepare();
    Totales = AcumularCarga(
        *QueryDatosRxInforme,
        [detalle](int idLinea) -> data::DataSet * {
            detalle->close();
            detalle->setParam(QStringLiteral("ParLineaVenta"), idLinea);
            detalle->open();
            return detalle->eof() ? nullptr : detalle;
        },
        *DatosInformes->RxInformeCarga, o);
    // Both queries are closed once the accumulation has copied what it needs into the load table.
    detalle->close();
    QueryDatosRxInforme->close();
    // Set before the page is shown, because the footer takes its count from this edit.
    NumeroRegistros->setText(Totales.Contador());
    MostrarPagina(Detalle->Pagina);
}

// Fills the pre-selection table from the document list for the current selection. The query is
// local and is closed before returning; the rows stay in RxSeleccionDatos, where the dialog and
// then the Marcado callback find them.
void TFormInformeCarga::CargarDocumentosSeleccion()
{
    TqnIBQuery q(nullptr);
    if (DatosSesion)
        q.setDatabase(DatosSesion->BaseDatosTessara);
    ConsultaDocumentosCarga(SeleccionActual(), IdEmpresaSesion).aplicar(q);
    q.open();
    data::DataSet &t = *RxSeleccionDatos;
    t.close();
    t.open();
    // Copies one column by name and keeps its value as it is. It works for both kinds of document
    // because the two statements give their columns the same names.
    auto copiar = [&](const char *destino, const char *origen) {
        t.fieldByName(QLatin1String(destino))->setValue(q.fieldByName(QLatin1String(origen))->value());
    };
    for (q.first(); !q.eof(); q.next()) {
        t.append();
        // Every document starts ticked, so closing the dialog without changes keeps all those
        // listed.
        t.fieldByName(QStringLiteral("Seleccionar"))->setAsInteger(1);
        copiar("Codigo", "CODIGO");
        copiar("Numero", "NUMERO");
        copiar("Fecha", "FECHA");
        copiar("Referencia", "REFERENCIA");
        // The name stored on the document: the first NOMBRECLIENTE of the row.
        t.fieldByName(QStringLiteral("Cliente"))->setValue(q.field(5)->value());
        copiar("FormaEnvio", "FORMAENVIO");
        copiar("Almacen", "NOMBREALMACEN");
        copiar("EnvioA", "ENVIOA");
        copiar("Notas", "NOTAS");
        copiar("Agente", "NOMBREAGENTE");
        copiar("Ruta", "NOMBRERUTA");
        copiar("Asunto", "NOMBREASUNTO");
        copiar("IdDocumento", "IDDOCUMENTO");
        t.post();
    }
    q.close();
    // Leaves the cursor at the top, so the dialog opens on the first document.
    t.first();
}

// Writes the totals of the last run under their columns. They come from the accumulation and are
// not summed again from the rows of the grid.
void TFormInformeCarga::qnDBGridMovimientosUpdateFooter()
{
    TqnDBGrid &g = *qnDBGridMovimientos;
    g.setFooterValue(QStringLiteral("NombreArticulo"), QStringLiteral("Nº Regs. Agrupados:  ") + NumeroRegistros->text());
    PieComoColumna(g, QStringLiteral("Cajas"), Totales.Cajas);
    PieComoColumna(g, QStringLiteral("Cantidad_1"), Totales.Cantidad1);
    PieComoColumna(g, QStringLiteral("Cantidad_2"), Totales.Cantidad2);
    PieComoColumna(g, QStringLiteral("PesoTotal_1"), Totales.Peso1);
    PieComoColumna(g, QStringLiteral("PesoTotal_2"), Totales.Peso2);
    PieComoColumna(g, QStringLiteral("TotalImporteLinea"), Totales.SumaPVP);
}

// Sorts by the clicked column without running the report again. The keys come from the field's
// origin, so a column without one ignores the click, as does a closed table. Orden.OrderBy is not
// changed, so the next run goes back to its own order.
void TFormInformeCarga::qnDBGridMovimientosTitleButtonClick(const QString &campo)
{
    if (!DatosInformes)
        return;
    TqnRxMemoryData &t = *DatosInformes->RxInformeCarga;
    const data::Field *f = t.findField(campo);
    if (!t.isActive() || !f || f->origin().isEmpty())
        return;
    t.sortOnFields(f->origin(), true, descendente());
    t.first();
    Detalle->Repintar();
}

// Lets the user choose the sort captions and sorts the rows already loaded. Cancelling the dialog
// changes nothing.
void TFormInformeCarga::SpeedButtonOrdenacionClick()
{
    if (!Orden.Dialogo(this))
        return;
    OrdenarPor->setCurrentIndex(0);
    if (!Orden.OrdenadoPor.isEmpty()) {
        // Captions become field names in the order chosen: "Cód. Ruta" and "Peso" give
        // "CodigoRuta;PesoTotal_1". The dialog's captions come from the same table CampoDeCaption
        // searches, so each one has a field.
        QStringList campos;
        for (const QString &c : Orden.OrdenadoPor)
            campos << CampoDeCaption(c);
        LabelOrdenaporPor->setText(Orden.OrdenadoPor.join(QStringLiteral(", ")));
        Orden.OrderBy = campos.join(QLatin1Char(';'));
    } else {
        Orden.OrderBy.clear();
    }
    if (DatosInformes && DatosInformes->RxInformeCarga->isActive()) {
        // With no captions chosen there are no keys, so the rows stay in their present order and
        // only the cursor goes back to the top.
        if (!Orden.OrderBy.isEmpty())
            DatosInformes->RxInformeCarga->sortOnFields(Orden.OrderBy, true, descendente());
        DatosInformes->RxInformeCarga->first();
        Detalle->Repintar();
    }
}

// Collects what the print dialog needs: the texts describing the selection, the listing code and
// the load table. It reads the controls as they stand and does not run the report.
PeticionListado TFormInformeCarga::PeticionInformeCarga()
{
    ArgumentosSeleccion a;
    // At most one of these two texts is filled, because the group of the other mode has no ticked
    // button and gives an empty string.
    a.Albaranes = textoMarcado({{AlbaranesTodo, QStringLiteral("Albaranes: Todos")},
                                {AlbaranesPendientes, QStringLiteral("Albaranes: Sin Facturar")},
                                {AlbaranesFacturados, QStringLiteral("Albaranes: Facturados")}});
    a.Pedidos = textoMarcado({{PedidosTodos, QStringLiteral("Pedidos: Todos")},
                              {PedidosPendientes, QStringLiteral("Pedidos: Pendientes")},
                              {PedidosServidos, QStringLiteral("Pedidos: Servidos")}});
    // The delivery and load-preparation days only in orders mode (their fields shown).
    if (!Tipo_Entrada) {
        a.FechaEntregaDesde = FechaEntregaDesde->dateTime();
        a.FechaEntregaHasta = FechaEntregaHasta->dateTime();
        a.FechasPreparacionCargaDesde = FechaPreparacionCargaDesde->dateTime();
        a.FechasPreparacionCargaHasta = FechaPreparacionCargaHasta->dateTime();
    }
    a.FechaDesde = FechasDesde->dateTime();
    a.FechaHasta = FechasHasta->dateTime();
    // Taken from the label, so it also reflects an order picked in the ordering dialog.
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + LabelOrdenaporPor->text();
    a.Usuario = UsuarioSesion;
    CopiarRangosListado(m_seleccion, a, {Entidad::Clientes, Entidad::Almacenes, Entidad::Agentes, Entidad::Rutas});
    a.CodigoSerieDesde = SeriesDesde->text();
    a.CodigoSerieHasta = SeriesHasta->text();
    // The same code goes to the selection data and to the request type, so the print dialog
    // receives the type it knows the detached grid by.
    a.TipoListado = CodigoListado();
    a.NumeroDesde = m_seleccion.NumeroDesde;
    a.NumeroHasta = m_seleccion.NumeroHasta;
    a.TotalizarPorArticulo = 1;
    data::DataSet *tabla = DatosInformes ? DatosInformes->RxInformeCarga : nullptr;
    PeticionListado p;
    p.Tipo = a.TipoListado;
    // Captures the arguments by value: they are loaded later, when the dialog asks for them, and
    // must still describe the selection as it was at the time of the request.
    p.Seleccion = [a] { DatosInformes->CargarRxDatosSeleccion(a); };
    if (tabla)
        p.Datasets.append({QStringLiteral("RxInformeCarga"), tabla});
    // Stays null when DatosInformes does not exist, in which case no dataset is added to the
    // request either.
    p.Principal = tabla;
    return p;
}
