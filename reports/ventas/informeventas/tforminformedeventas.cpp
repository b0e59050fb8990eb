/*
 * Runs the delivery-note sales report window in two modes, chosen by Tipo_Entrada: 0 works on note
 * headers and 1 on article lines. The constructor builds the pages and gives each result page its
 * datasets and the callbacks that build its statements, while FormShow resets the selection and
 * prepares the mode. From there a run goes through SeleccionActual, which copies m_campos and adds
 * what the controls show, and on to the builders that turn that copy into SQL. The ordering
 * handlers all end in m_orden, and the constructor hands the address of m_campos.OrderBy to the
 * ordering setup. Most of the shared state lives in the data module IBDatosVentas, which is tested
 * for null before use.
 */
#include "reports/ventas/informeventas/tforminformedeventas.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tformselecciondedatosampliada.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatosventas.h"
#include "core/servicios/exportarexcel.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasource.h"
#include "reports/comun/paginaalbaranesventa.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/hojaresumen/thojaresumeninformecomisiones.h"
#include "reports/comun/paginaciongrupos.h"
#include "reports/ventas/informeventas/columnasventas.h"
#include "reports/ventas/informeventas/consultadetalleventas.h"
#include "reports/ventas/informeventas/ordenacionventas.h"
#include "core/data/descriptorescampos.h"
#include "core/data/obtenertextocampo.h"
#include "platform/text/numberformat.h"
#include "core/modules/datosempresa.h"
#include "core/modules/tdatos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

// A QPointer turns null by itself when the form is destroyed, so holders of this global can test
// it instead of keeping a dangling pointer.
QPointer<TFormInformeDeVentas> FormInformeDeVentas;
// Starts empty, which stands for the default modal display. It is static, so a replacement set
// once applies to every instance of the form.
std::function<int(QDialog &dialogo)> TFormInformeDeVentas::EjecutarHojaResumen;

using namespace controlesinforme;

namespace {

// The position of a text is the index that ComboDeTipoListado and OrdenTipoListadoVentas receive:
// "  Por Rutas" is 3 and "  Otros" is 6. Inserting or moving an entry changes the number they get
// for every entry after it.
const QStringList kTiposCabecera = {
    QStringLiteral("  Por Serie y Número"), QStringLiteral("  Por Agente"),          QStringLiteral("  Por Clientes"),
    QStringLiteral("  Por Rutas"),          QStringLiteral("  Por Zonas"),           QStringLiteral("  Por Fecha de Albarán"),
    QStringLiteral("  Otros")};
// Mode 1 gives the same positions other meanings: index 2 is "  Por Agentes, Familias" here but "
// Por Clientes" in the header list. That is why the mode flag is passed together with the index.
const QStringList kTiposDetalle = {
    QStringLiteral("  Por Artículos"),           QStringLiteral("  Por Familias"), QStringLiteral("  Por Agentes, Familias"),
    QStringLiteral("  Por Clientes, Familias"), QStringLiteral("  Por Fecha de Albarán"), QStringLiteral("  Otros")};
// These fill ComboBoxOtros in mode 0, and their position goes to OrdenOtrosVentas, so order
// matters here as well.
const QStringList kOtrosCabecera = {QStringLiteral("  Por Formas Pago"),     QStringLiteral("  Por Asuntos"),
                                    QStringLiteral("  Por Almacenes"),       QStringLiteral("  Por Grupo de Clientes"),
                                    QStringLiteral("  Por Tipo de Clientes"), QStringLiteral("  Por Fecha de Factura")};
const QStringList kOtrosDetalle = {QStringLiteral("  Por Asuntos, Familias"), QStringLiteral("  Por Almacenes, Familias"),
                                   QStringLiteral("  Por Formas Pago, Clientes, Familias"),
                                   QStringLiteral("  Por Fecha de Factura")};


// The article grid's footer: a grid column and the totals field under it.
const QList<QPair<QString, QString>> kPiesArticulos =
    PiesDeCampos({"CANTIDADSTOCK1", "CANTIDADCAJAS", "CANTIDADSTOCK2", "PRECIO", "BASECOMISION",
                  "IMPORTECOBRADO=IMPORTECOBRADOFACTURA", "IMPORTECOMISION", "PORTES", "GASTOS",
                  "IMPORTEDESCUENTOS1=IMPORTEDESCUENTOSLINEAS", "IMPORTELINEA", "TOTALFACTURA"});

} // namespace

TFormInformeDeVentas::TFormInformeDeVentas(QWidget *parent)
    : TFormAlbaranesVenta(parent, "FormInformeDeVentas", QStringLiteral("Informes de Comisiones en Ventas"),
                   QStringLiteral("461informesdeventas.htm"))
{
    // Must run before the connections at the end of the constructor, because the combos and the
    // summary sheet button they refer to are created in it.
    crearSeleccion();

    CrearPaginasAlbaranes(MIRANDEL_CONTROL(SpeedButtonEurosArticulos), MIRANDEL_CONTROL(SpeedButtonPesetasArticulos),
                          {.columnas = MIRANDEL_CONTROL(qnBoton1), .ordenacion = MIRANDEL_CONTROL(SpeedButton1),
                           .hojaResumen = MIRANDEL_CONTROL(SpeedButtonHojaResumenArticulos), .cerrar = MIRANDEL_CONTROL(qnBoton2),
                           .monedaEmpresa = MIRANDEL_CONTROL(SpeedButtonEuros), .monedaSecundaria = MIRANDEL_CONTROL(SpeedButtonPesetas)});

    // Header grid: whole rows, its footer from the totals query.
    Cabeceras->Columnas(ColumnasAlbaranes(), {u"CONTABILIZADO;CheckBox;1;0"_qs, u"DISPONIBLE;CheckBox;1;0"_qs});
    // Article grid: footers from the detail totals, the price footer in the info colour.
    Articulos->Columnas(ColumnasArticulos());
    PrepararRejillas();
    // An entry such as IMPORTECOBRADO=IMPORTECOBRADOFACTURA names the grid column first and then a
    // totals field with a different name; a plain entry uses one name for both.
    Articulos->Pies = kPiesArticulos;
    // Each grid has its own file name, so what is stored for one mode cannot overwrite the
    // other's.
    Cabeceras->Fichero = QStringLiteral("InformeAlbaranes.ini");
    Articulos->Fichero = QStringLiteral("InformeAlbaranesPorArticulo.ini");
    Articulos->ColumnasPorDefecto = [this] { CargarColumnasPorDefecto(); };
    // Without the data module the grids stay without datasets and the callbacks stay unset. The
    // build methods and cerrarDatasets make the same null test, so the form can still be created
    // and destroyed.
    if (IBDatosVentas) {
        TIBDatosVentas &v = *IBDatosVentas;
        qnDBGridMovimientos->setDataSource(v.dsInformeAlbaranesVenta);
        qnDBGridArticulos->setDataSource(v.dsVentasGenerales);
        // The report's own texts of the header queries; every run rebuilds them from here.
        v.qInformeAlbaranesVenta->setSql(TextoFilasAlbaranes());
        v.qTotalesInformeAlbaranesVenta->setSql(TextoTotalesAlbaranes());
        Cabeceras->Filas = v.qInformeAlbaranesVenta;
        Cabeceras->Totales = v.qTotalesInformeAlbaranesVenta;
        // The callbacks run at each report run, not now, so the statements are built from the
        // selection as it stands at that moment.
        Cabeceras->Construir = [this] { ConstruirSeleccion(); };
        // Capturing v by reference binds to the module object and not to the local name, so the
        // lambda remains valid after the constructor returns, for as long as the module lives.
        Cabeceras->DisenoFilas = [&v](int e, int d) { v.SetqnCamposInformeAlbaranesVenta(e, d); };
        Cabeceras->DisenoTotales = [&v](int e, int d) { v.SetqnCamposTotalesInformeAlbaranesVenta(e, d); };
        Articulos->Filas = v.VentasGenerales;
        Articulos->Totales = v.TotalesVentasGenerales;
        Articulos->Construir = [this] { ConstruirConsultaDetalleArticulos(); };
        Articulos->DisenoFilas = [&v](int e, int d) { v.SetqnCamposInformesVentas(e, d); };
        Articulos->DisenoTotales = [&v](int e, int d) { v.SetqnCamposTotalesVentasGenerales(e, d); };
    }
    AlCerrar = [this] { cerrarDatasets(); };
    // The print dialog follows the first run of each showing, also a failed one once its error was
    // shown; "Listado" before a run runs first.
    Impresion.tras = ImprimirTras::PrimeraEjecucion;
    // The selection and the options are read when the inner lambda is called, so the listing's
    // arguments follow the controls at that moment.
    Peticion = pasosinforme::PeticionResultado(
        *this, [this] { return ArgumentosListadoVentas(SeleccionActual(), OpcionesListado()); });
    connect(qnButtonHojaResumen, &QPushButton::clicked, this, &TFormInformeDeVentas::qnButtonHojaResumenClick);

    // The average sale price of the article of the current row, under the article grid; the
    // hidden controls of the orderings; the form's own queries.
    CrearPrecioOrdenConsultas(&m_campos.OrderBy);
    // The activated signal comes only from the user's choice, also when the same item is picked
    // again. Calls to setCurrentIndex in this class therefore trigger no reordering, and code that
    // needs one must call the ordering method itself.
    connect(OrdenarPor, &QComboBox::activated, this, [this] { OrdenarPorClick(); });
    connect(ComboBoxOtros, &QComboBox::activated, this, [this] { OrdenarSegunOtros(); });
    connect(ComboBoxOtrosArticulos, &QComboBox::activated, this, [this] { OrdenarSegunTotalizarArticulos(); });
    connect(ComboBoxOtrosClientes, &QComboBox::activated, this, [this] { OrdenarSegunTotalizarClientes(); });
}

TFormInformeDeVentas::~TFormInformeDeVentas()
{
    // The datasets belong to the data module and outlive the form, so they would stay open if they
    // were not closed here.
    cerrarDatasets();
}

void TFormInformeDeVentas::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    // Left: the framed panel of ranges.
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(p);
    // The running grid row passes through the calls below, so their order is the order of the
    // ranges on screen.
    int fila = 0;
    pasosinforme::CajasFacturacionSituacion(*this, g, fila, m_campos.TodaslasFacturas);

    // The article panel (mode 1).
    pasosinforme::PanelArticulosFamilias(
        *this, m_campos, rangos, g, fila, {.titulo = QStringLiteral("  Artículos")},
        {.titulo = QStringLiteral(" Familias"), .despuesTodos = [this] { LimpiarSeleccionAmpliada(); }});

    std::tie(FechasDesde, FechasHasta, FechasTodas) =
        CrearRangoFechas(QStringLiteral("Fechas"), g, fila, {.titulo = QStringLiteral(" Fecha Albarán")}).Controles();
    // Agents have no upper bound: the report takes one agent or all of them, so the second control
    // of the triple is dropped with std::ignore.
    std::tie(AgentesDesde, std::ignore, AgentesTodos) =
        CrearRango(Entidad::Agentes, m_campos, g, fila, {.titulo = QStringLiteral(" Agentes"), .conHasta = false})
            .Controles();
    std::tie(ClientesDesde, ClientesHasta, ClientesTodos) =
        CrearRango(Entidad::Clientes, m_campos, g, fila, {.titulo = QStringLiteral(" Clientes")}).Controles();
    std::tie(qnDBEditLookupZonaDesde, qnDBEditLookupZonaHasta, CheckBoxZonasTodos) =
        CrearRango(Entidad::Zonas, m_campos, g, fila,
                   {.desde = QStringLiteral("qnDBEditLookupZonaDesde"), .hasta = QStringLiteral("qnDBEditLookupZonaHasta"),
                    .casilla = QStringLiteral("CheckBoxZonasTodos")})
            .Controles();
    std::tie(RutasDesde, RutasHasta, RutasTodos) =
        CrearRango(Entidad::Rutas, m_campos, g, fila, {.casilla = QStringLiteral("RutasTodos")}).Controles();
    // Closes the panel, so it has to follow the last range added to the grid.
    qnBotonSeleccionAmpliada = pasosinforme::CerrarPanelRangos(rangos, g, fila, cuerpo);

    // Middle: series and numbers, listing type, ordering and the buttons.
    auto *medio = new QVBoxLayout;
    pasosinforme::CajaSeries(*this, m_campos, p, medio, Entidad::Albaranes);

    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(p, medio, {}, [this] { RadioGroupTipoListadoClick(); });
    OrdenarPor = pasosinforme::OrdenCodigoNombre(p, medio, QStringLiteral("Ordenación Por..."));
    // Created empty because its items depend on the mode; prepararModo fills it. The other two
    // sub-option combos have the same items in both modes.
    ComboBoxOtros = pasosinforme::ComboSubopcion(p, medio, "ComboBoxOtros", {});
    ComboBoxOtrosArticulos =
        pasosinforme::ComboSubopcion(p, medio, "ComboBoxOtrosArticulos", pasosinforme::TotalizarArticulos());
    ComboBoxOtrosClientes =
        pasosinforme::ComboSubopcion(p, medio, "ComboBoxOtrosClientes", pasosinforme::TotalizarClientes());
    qnButtonHojaResumen = boton(p, "qnButtonHojaResumen", QStringLiteral(" Obtener Hoja Resumen"));
    pasosinforme::CerrarOpciones(*this, cuerpo, medio, BotonConfirmar, qnBotonCerrar2, [this] { BotonConfirmarClick(); },
                                 "qnBotonCerrar2", qnButtonHojaResumen);
    connect(qnBotonSeleccionAmpliada, &QPushButton::clicked, this,
            &TFormInformeDeVentas::qnBotonSeleccionArticulosClick);
}

void TFormInformeDeVentas::FormShow()
{
    // Entering the form from the main window starts from every collection state; a window that
    // closes over it (the print dialog, a search window, a message) leaves the state as shown.
    SituacionTodos->setChecked(true);
    m_campos.TodaslasFacturas = QLatin1Char('T');
    m_campos.FechasFacturasTodasSN = true;
    m_campos.SeriesFacturasTodasSN = true;
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    // Builds the header statements from the reset selection, so the collection state and the
    // invoice flags above must already be in place.
    InicializarSeleccion();
    ComboBoxOtrosArticulos->setCurrentIndex(0);
    ComboBoxOtrosClientes->setCurrentIndex(0);
    OrdenarPor->setCurrentIndex(0);
    // Emptying the list first makes the test further down work: prepararModo returns early for a
    // mode other than 0 or 1, the list then stays empty, and no listing type is selected.
    RadioGroupTipoListado->setItems({});
    prepararModo();
    if (!RadioGroupTipoListado->Items().isEmpty()) {
        RadioGroupTipoListado->setItemIndex(0);
        // Called directly so that the first listing type gets its ordering and its combos even if
        // selecting the index by code raises no click.
        RadioGroupTipoListadoClick();
    }
}

void TFormInformeDeVentas::InicializarSeleccion()
{
    // The dates come first because the build that follows reads the selection.
    InicializarFechas();
    ConstruirSeleccion();
}

void TFormInformeDeVentas::prepararModo()
{
    // Any other mode leaves the title, the lists and ResultadoActivo as they were.
    if (Tipo_Entrada != 0 && Tipo_Entrada != 1)
        return;
    const bool detalle = Tipo_Entrada == 1;
    ComboBoxOtros->clear();
    ComboBoxOtros->addItems(detalle ? kOtrosDetalle : kOtrosCabecera);
    ComboBoxOtros->setCurrentIndex(0);
    PanelArticulos->setVisible(detalle);
    // The title the mode shows is the report's name, the workbook sheet's too.
    const QString titulo = detalle ? QStringLiteral("Informe Albaranes de Venta: Detalle Por Artículo")
                                   : QStringLiteral("Informe Albaranes de Venta: Resumen Cabeceras");
    fcLabelTitulo->setText(titulo);
    setWindowTitle(titulo);
    RadioGroupTipoListado->setItems(detalle ? kTiposDetalle : kTiposCabecera);
    PrefijoFicheroINI_Excel = detalle ? QStringLiteral("Excel_InformeAlbaranesPorArticulo_")
                                      : QStringLiteral("Excel_InformeAlbaranes_");
    // The flag is true for headers, hence the negation; the ordering fields have to match the
    // statement the mode runs.
    m_orden.CargarCampos(CamposOrdenacionVentas(!detalle));
    // Selects the result page of the mode. The prefix and the layout below are applied through
    // this pointer, so it has to be set first.
    ResultadoActivo = detalle ? Articulos : Cabeceras;
    ResultadoActivo->PrefijoExcel = PrefijoFicheroINI_Excel;
    ResultadoActivo->CargarDisposicion();
    if (detalle)
        OrdenarPor->setCurrentIndex(0);
}


SeleccionVentas TFormInformeDeVentas::SeleccionActual() const
{
    // Works on a copy, so the control state and page values added below never reach m_campos.
    SeleccionVentas s = m_campos;
    // The run follows the collection state the radio buttons show.
    s.TodaslasFacturas = pasosinforme::SituacionMarcada(*this);
    albaranesventa::LeerEstado(*this, s);
    // The group code and number come from the row on which the paging query stands, so the same
    // selection gives different statements as the user moves from page to page.
    s.CodigoGrupo = PaginacionGrupos::CodigoActual(*Query);
    s.NumeroGrupo = PaginacionGrupos::NumeroActual(*Query);
    return s;
}

OpcionesListadoVentas TFormInformeDeVentas::OpcionesListado() const
{
    OpcionesListadoVentas o;
    o.TipoEntrada = Tipo_Entrada;
    o.TipoListado = RadioGroupTipoListado->ItemIndex();
    o.ComboBoxOtros = ComboBoxOtros->currentIndex();
    o.ComboBoxOtrosArticulos = ComboBoxOtrosArticulos->currentIndex();
    o.ComboBoxOtrosClientes = ComboBoxOtrosClientes->currentIndex();
    // Goes through SeleccionActual so that the listing gets the same invoicing state as the
    // queries.
    o.Albaranes = SeleccionActual().facturacion;
    // Collected gives 1, pending gives 2 and everything else, including the "all" button, gives 0.
    o.Situacion = SituacionCobrados->isChecked() ? 1 : SituacionPendientes->isChecked() ? 2 : 0;
    o.FechasDesde = FechasDesde->date().startOfDay();
    o.FechasHasta = FechasHasta->date().startOfDay();
    o.OrdenadoPor = LabelOrdenaporPor->text();
    return o;
}

void TFormInformeDeVentas::ConstruirSeleccion()
{
    if (!IBDatosVentas)
        return;
    TIBDatosVentas &m = *IBDatosVentas;
    // The statements now held by the two queries serve as base text, so the constructor must have
    // set them before the first build.
    const ConsultasVentas c = ConstruirConsultasVentas(SeleccionActual(), m.qInformeAlbaranesVenta->sql(),
                                                       m.qTotalesInformeAlbaranesVenta->sql());
    AplicarAlbaranes(c, c.ids);
}

// The argument is not read. Callers pass Tipo_Entrada, and prepararModo has already settled the
// mode through ResultadoActivo.
void TFormInformeDeVentas::EjecutarConsulta(int)
{
    EjecutarInforme();
}

void TFormInformeDeVentas::BotonConfirmarClick()
{
    // A false result stops here, before any listing is fetched.
    if (EmpezarDesdeSeleccion())
        ObtenerListado();
}


void TFormInformeDeVentas::LimpiarSeleccionAmpliada()
{
    SeleccionVentas &s = m_campos;
    pasosinforme::LimpiarAmpliada(s);
    for (QString *q : {&s.FamiliaDesde, &s.FamiliaHasta, &s.ArticuloDesde, &s.ArticuloHasta, &s.SerieFacturaDesde,
                       &s.SerieFacturaHasta, &s.NombreSerieFacturaDesde, &s.NombreSerieFacturaHasta})
        q->clear();
    // With the series texts emptied, the flags have to go back to "all" too, so that flags and
    // texts agree.
    s.FechasFacturasTodasSN = true;
    s.SeriesFacturasTodasSN = true;
}

void TFormInformeDeVentas::qnBotonSeleccionArticulosClick()
{
    // Clearing happens before the dialog opens, so cancelling it leaves the extended selection
    // empty instead of restoring the former one.
    LimpiarSeleccionAmpliada();
    TFormSeleccionDeDatosAmpliada d(DatosSesion ? DatosSesion->BaseDatosTessara : nullptr, this);
    const bool detalle = Tipo_Entrada == 1;
    d.PanelArticulos->setVisible(detalle);
    if (!detalle) {
        // Header mode hides the article panel, so the dialog and its selection panel are made
        // shorter.
        d.resize(d.width(), 500);
        d.PanelSeleccion->setFixedHeight(300);
    }
    if (!pasosinforme::SeleccionAmpliadaAceptada(d))
        return;
    SeleccionVentas &s = m_campos;
    // The dialog is a local object, so everything needed from it must be copied before the method
    // returns.
    pasosinforme::CopiarAmpliada(d, s, detalle);
    s.SerieFacturaDesde = d.SerieFacturaDesde;
    s.SerieFacturaHasta = d.SerieFacturaHasta;
    s.NombreSerieFacturaDesde = d.NombreSerieFacturaDesde;
    s.NombreSerieFacturaHasta = d.NombreSerieFacturaHasta;
    s.FechasFacturasTodasSN = d.FechasFacturasTodas->isChecked();
    s.FechasFacturasDesde = d.FechasFacturasDesde.date();
    s.FechasFacturasHasta = d.FechasFacturasHasta.date();
    s.SeriesFacturasTodasSN = d.SeriesTodas->isChecked();
    // Accepting the dialog runs the report at once, without a further press of the confirm button.
    EjecutarConsulta(Tipo_Entrada);
}


void TFormInformeDeVentas::CargarColumnasPorDefecto()
{
    ColumnasLineasPorDefecto(ColumnasArticulosPorDefecto());
}

void TFormInformeDeVentas::cerrarDatasets()
{
    // May run twice for one form, from AlCerrar and again from the destructor.
    if (IBDatosVentas)
        CerrarDatos({IBDatosVentas->VentasGenerales, IBDatosVentas->TotalesVentasGenerales});
}

// --- Paging ------------------------------------------------------------------------------------

void TFormInformeDeVentas::PrepararPaginacion()
{
    // An empty choice means there is no group to load, and the paging fields are left alone.
    const QString eleccion = EmpezarPaginacion();
    if (!eleccion.isEmpty())
        PaginacionGrupos::CargarGrupo(*Query, eleccion, m_campos, {qnDBEditLookupGrupo, qnDBEditLookupGrupoArticulo});
}

// --- Orderings ---------------------------------------------------------------------------------

void TFormInformeDeVentas::RadioGroupTipoListadoClick()
{
    OrdenarSegunTipoListado(Tipo_Entrada == 0);
}

// At most one of the three combos is shown, because OrdenarSegunTipoListado hides them all before
// showing one. A visible combo decides the ordering; otherwise the listing type does.
void TFormInformeDeVentas::OrdenarPorClick()
{
    // Which combo is shown (its own flag: the selection page may be behind a result page).
    if (!ComboBoxOtrosArticulos->isHidden())
        OrdenarSegunTotalizarArticulos();
    else if (!ComboBoxOtrosClientes->isHidden())
        OrdenarSegunTotalizarClientes();
    else if (!ComboBoxOtros->isHidden())
        OrdenarSegunOtros();
    else
        OrdenarSegunTipoListado(Tipo_Entrada == 0);
}

// Inside this method Cabeceras is the bool parameter and hides the result page member of the same
// name.
void TFormInformeDeVentas::OrdenarSegunTipoListado(bool Cabeceras)
{
    // A combo hidden at this moment goes back to its first item; then all three hide.
    for (QComboBox *c : {ComboBoxOtros, ComboBoxOtrosArticulos, ComboBoxOtrosClientes}) {
        // A combo keeps its item the first time the user leaves it and loses it at the next
        // change. Going from "  Otros" to "  Por Agente" finds ComboBoxOtros still visible and
        // keeps its item; going back finds it hidden and resets it to 0.
        if (c->isHidden())
            c->setCurrentIndex(0);
        c->hide();
    }
    const int indice = RadioGroupTipoListado->ItemIndex();
    const bool porNombre = OrdenarPor->currentIndex() != 0;
    // A negative index means that no listing type is selected. It is caught here so that
    // ComboDeTipoListado never receives it.
    switch (indice < 0 ? ComboOrdenVentas::Ninguno : ComboDeTipoListado(Cabeceras, indice)) {
    case ComboOrdenVentas::Otros:
        ComboBoxOtros->show();
        OrdenarSegunOtros();
        return;
    case ComboOrdenVentas::Articulos:
        ComboBoxOtrosArticulos->show();
        OrdenarSegunTotalizarArticulos();
        return;
    case ComboOrdenVentas::Clientes:
        ComboBoxOtrosClientes->show();
        OrdenarSegunTotalizarClientes();
        return;
    case ComboOrdenVentas::Ninguno:
        break;
    }
    const std::optional<OpcionOrden> o = OrdenTipoListadoVentas(Cabeceras, indice, porNombre);
    // An empty optional becomes a null pointer, meaning that the choice has no ordering of its
    // own. Otherwise the pointer refers to a local value and is valid only during the call.
    m_orden.Aplicar(o ? &*o : nullptr);
}

void TFormInformeDeVentas::OrdenarSegunOtros()
{
    const std::optional<OpcionOrden> o =
        OrdenOtrosVentas(Tipo_Entrada == 0, ComboBoxOtros->currentIndex(), OrdenarPor->currentIndex() != 0);
    m_orden.Aplicar(o ? &*o : nullptr);
}

void TFormInformeDeVentas::OrdenarSegunTotalizarArticulos()
{
    const std::optional<OpcionOrden> o =
        OrdenTotalizarArticulosVentas(ComboBoxOtrosArticulos->currentIndex(), OrdenarPor->currentIndex() != 0);
    m_orden.Aplicar(o ? &*o : nullptr);
}

void TFormInformeDeVentas::OrdenarSegunTotalizarClientes()
{
    const std::optional<OpcionOrden> o =
        OrdenTotalizarClientesVentas(ComboBoxOtrosClientes->currentIndex(), OrdenarPor->currentIndex() != 0);
    m_orden.Aplicar(o ? &*o : nullptr);
}

void TFormInformeDeVentas::AplicarOrdenacionManual()
{
    // Moves the code/name choice to its first item. As this raises no activated signal, it does
    // not replace the manual ordering applied next.
    OrdenarPor->setCurrentIndex(0);
    m_orden.AplicarManual(ColumnasOrdenacionVentas(Tipo_Entrada != 1));
}

void TFormInformeDeVentas::SpeedButtonOrdenacionClick()
{
    // A cancelled dialog leaves both the ordering and the shown result untouched.
    if (!m_orden.DialogoManual(ColumnasOrdenacionVentas(Tipo_Entrada != 1), this))
        return;
    OrdenarPor->setCurrentIndex(0);
    EjecutarConsulta(Tipo_Entrada);
}

// --- Detail per article ------------------------------------------------------------------------

void TFormInformeDeVentas::ConstruirConsultaDetalleArticulos()
{
    if (!IBDatosVentas)
        return;
    const ConsultasDetalleVentas c = ConstruirConsultasDetalleVentas(SeleccionActual());
    AplicarLineas(c.filas, c.totales, c.precioMedio);
    // The summary sheet's id query is rewritten together with the detail, so a sheet opened from
    // the result page matches the last build.
    c.ids.aplicar(*IBDatosVentas->IBQIDHojaResumen);
}

// --- Summary sheet -----------------------------------------------------------------------------

void TFormInformeDeVentas::mostrarHojaResumen(bool reconstruir)
{
    // The selection page asks for a rebuild, so its sheet follows the current controls; a result
    // page skips it and keeps the ids of the listing on screen.
    if (reconstruir)
        ConstruirSeleccion();
    MostrarHojaResumenAlbaranes(this, EjecutarHojaResumen);
}

void TFormInformeDeVentas::SpeedButtonHojaResumenClick()
{
    mostrarHojaResumen(false);
}

void TFormInformeDeVentas::qnButtonHojaResumenClick()
{
    mostrarHojaResumen(true);
}
