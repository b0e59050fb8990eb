/*
 * Runs the grouped sales report from its form. SeleccionActual gathers the controls and the codes
 * kept in m_campos into one selection, and the ordering, the statement, the loading of rows and
 * the print all start from it. On a run, ConstruirConsultaAgrupada refreshes the ordering, opens
 * the statement and hands over to CargarResultadoAgrupado, which copies the rows into the
 * in-memory table behind the grid. The ordering kept in Orden has to be refreshed before the
 * statement is built, because it supplies the ORDER BY line. Sorting by a column title works on
 * the loaded rows and leaves the statement alone.
 */
#include "reports/ventas/ventasagrupadas/tforminformedeventasagrupadas.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tformordenadopor.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tformselecciondedatosampliada.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/modules/datosempresa.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatosventas.h"
#include "core/routines/numeros.h"
#include "core/servicios/exportarexcel.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/menutitulo.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/ventas/ventasagrupadas/columnasagrupadas.h"
#include "reports/ventas/ventasagrupadas/consultaagrupada.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace controlesinforme;

// A QPointer turns null by itself when the form is destroyed, so it can be tested before use.
QPointer<TFormInformeDeVentasAgrupadas> FormInformeDeVentasAgrupadas;

namespace {

// The radio index is stored directly as TipoListado, so these texts must keep the order of
// TipoAgrupadas.
const QStringList kTipos = {u"  Por Artículos"_qs,         u"  Solo Resumen por Familias"_qs,
                            u"  Por Artículos, Clientes"_qs, u"  Por Agentes, Clientes, Familias"_qs,
                            u"  Por Clientes, Familias"_qs,  u"  Otros..."_qs};
// Entry 0 is a heading that orders like entry 1; entry 2 puts the families in front and sets
// TotalizarPorFamilia in the print.
const QStringList kOtrosArticulos = {u"  Totalizar por..."_qs, u"  Por Artículos, Clientes"_qs,
                                     u"  Por Familias, Artículos, Clientes"_qs};
// The positions are the SubOpcion values: the rows of "otros" in the ordering and the flags in
// ElegirListadoAgrupadas follow the same order, so moving an entry means moving it in all three.
const QStringList kOtros = {u"  Por Asuntos, Familias"_qs, u"  Por Almacenes, Familias"_qs, u"  Por Gamas, Familias"_qs,
                            u"  Por Marcas, Familias"_qs, u"  Por Formas de Pago, Clientes, Familias"_qs};

} // namespace

TFormInformeDeVentasAgrupadas::TFormInformeDeVentasAgrupadas(QWidget *parent)
    : TFormInforme(parent, "FormInformeDeVentasAgrupadas", u"Informe de Ventas Agrupadas"_qs, u"461informesdeventas.htm"_qs)
{
    fcLabelTitulo->setText(u"Ventas Acumuladas de Artículos"_qs);
    // Serves the tariff lookup that CargarResultadoAgrupado makes row by row.
    Query = CrearConsulta("Query");
    Orden.Cargar(CamposOrdenacionAgrupadas());
    crearSeleccion();
    crearResultados();
}

TFormInformeDeVentasAgrupadas::~TFormInformeDeVentasAgrupadas()
{
    cerrarDatasets();
}

void TFormInformeDeVentasAgrupadas::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    // Left: the framed panel of ranges.
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(p);
    // The grid row handed to the calls below, which therefore stand in the order of the ranges on
    // the page.
    int fila = 0;
    pasosinforme::CajasFacturacionSituacion(*this, g, fila, m_campos.TodaslasFacturas);
    // The signal fires for the button being left as well as for the one chosen, so the handler can
    // run twice for one change; it reads the buttons instead of the signal's argument.
    for (QRadioButton *r : {AlbaranesTodo, AlbaranesSinFacturar, AlbaranesFacturados})
        connect(r, &QRadioButton::toggled, this, [this] { facturacionElegida(); });

    // Agents are chosen by one code without a "to" end, hence the ignored second control.
    std::tie(AgentesDesde, std::ignore, AgentesTodos) =
        CrearRango(Entidad::Agentes, m_campos, g, fila, {.titulo = u" Agentes"_qs, .conHasta = false}).Controles();
    std::tie(ClientesDesde, ClientesHasta, ClientesTodos) =
        CrearRango(Entidad::Clientes, m_campos, g, fila, {.titulo = u" Clientes"_qs}).Controles();
    std::tie(RutasDesde, RutasHasta, RutasTodos) =
        CrearRango(Entidad::Rutas, m_campos, g, fila, {.titulo = u" Rutas "_qs, .casilla = u"RutasTodos"_qs})
            .Controles();
    std::tie(FechasDesde, FechasHasta, FechasTodas) =
        CrearRangoFechas(u"Fechas"_qs, g, fila, {.titulo = u" Fecha Albarán"_qs}).Controles();
    std::tie(qnDBEditLookupZonaDesde, qnDBEditLookupZonaHasta, CheckBoxZonasTodos) =
        CrearRango(Entidad::Zonas, m_campos, g, fila,
                   {.todos = u"Todos"_qs, .desde = u"qnDBEditLookupZonaDesde"_qs, .hasta = u"qnDBEditLookupZonaHasta"_qs,
                    .casilla = u"CheckBoxZonasTodos"_qs, .ventana = u"Seleccione un Cliente"_qs})
            .Controles();
    std::tie(FamiliasDesde, FamiliasHasta, FamiliasTodas) =
        CrearRango(Entidad::Familias, m_campos, g, fila, {.titulo = u" Familias"_qs}).Controles();
    std::tie(ArticulosDesde, ArticulosHasta, ArticulosTodos) =
        CrearRango(Entidad::Articulos, m_campos, g, fila, {.titulo = u"  Artículos"_qs}).Controles();
    qnBotonSeleccionAmpliada = pasosinforme::CerrarPanelRangos(rangos, g, fila, cuerpo);

    auto *medio = new QVBoxLayout;
    pasosinforme::CajaSeries(*this, m_campos, p, medio, Entidad::Albaranes);

    LabelCalculoSobre = new QLabel(u"Cálculo Sobre..."_qs, p);
    LabelCalculoSobre->setObjectName(u"LabelCalculoSobre"_qs);
    // Index 0 is the tariff and 1 the PVP. SeleccionActual tests for 1, so no choice counts as
    // tariff.
    qnRadioGroupCalculoSobre =
        pasosinforme::GrupoRadio(p, "qnRadioGroupCalculoSobre", {}, {u"  Tarifa"_qs, u"  PVP"_qs}, 2);
    medio->addWidget(LabelCalculoSobre);
    medio->addWidget(qnRadioGroupCalculoSobre);
    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(p, medio, kTipos, [this] { OrdenarSegunTipoListado(); });
    // A sub-choice orders as its row says.
    auto subopcion = [this] { aplicarOrden(OrdenarAgrupadas(SeleccionActual())); };
    ComboBoxOtrosArticulos = pasosinforme::ComboSubopcion(p, medio, "ComboBoxOtrosArticulos", kOtrosArticulos, subopcion);
    ComboBoxOtrosClientes =
        pasosinforme::ComboSubopcion(p, medio, "ComboBoxOtrosClientes", pasosinforme::TotalizarClientes(), subopcion);
    ComboBoxOtros = pasosinforme::ComboSubopcion(p, medio, "ComboBoxOtros", kOtros, subopcion);
    OrdenarPor = pasosinforme::OrdenCodigoNombre(p, medio, u"Ordenado Por..."_qs);
    pasosinforme::CerrarOpciones(*this, cuerpo, medio, BotonConfirmar, qnBotonCerrar, [this] { BotonConfirmarClick(); });

    // A series chosen names only its from end.
    SeriesDesde->OnConfirmarCambios = [this](QObject *) {
        // The name is read from the lookup's result set while that is open. Without it, or without
        // a NOMBRE field, the stored name is emptied, so the name of an earlier series does not
        // stay behind.
        const data::Field *f = SeriesDesde->DataSetResultado() && SeriesDesde->DataSetResultado()->isActive()
                                   ? SeriesDesde->DataSetResultado()->findField(u"NOMBRE"_qs)
                                   : nullptr;
        m_campos.NombreSerieDesde = f ? f->asString() : QString();
    };
    // The signals fire on changes alone, so the first state of the "Situación" buttons has to be
    // set by hand.
    facturacionElegida();
    connect(qnBotonSeleccionAmpliada, &QPushButton::clicked, this,
            &TFormInformeDeVentasAgrupadas::qnBotonSeleccionAmpliadaClick);
}

void TFormInformeDeVentasAgrupadas::crearResultados()
{
    Resultado = new PaginaResultado(
        *this, u"Detalle"_qs,
        {.pagina = MIRANDEL_CONTROL(TSDetalle), .rejilla = MIRANDEL_CONTROL(qnDBGridMovimientos),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacion),
         .listado = MIRANDEL_CONTROL(SpeedButtonListado), .excel = MIRANDEL_CONTROL(BotonExcel),
         .cerrar = MIRANDEL_CONTROL(qnBoton1), .monedaEmpresa = MIRANDEL_CONTROL(SpeedButtonEuros),
         .monedaSecundaria = MIRANDEL_CONTROL(SpeedButtonPesetas)});
    ResultadoActivo = Resultado;
    Resultado->Fichero = u"InformeDeVentasAgrupadas.ini"_qs;
    // The report fills its own table; the footer row is shown and never filled.
    Resultado->AbrirDatasets = false;
    // The lambda calls the member function, which takes no arguments, and not the free function of
    // the same name that writes the statement.
    Resultado->Construir = [this] { ConstruirConsultaAgrupada(); };
    // Without the data module the page is still built, but it has no rows, no layout function and
    // no data source.
    if (IBDatosVentas) {
        Resultado->Filas = IBDatosVentas->RxInformeVentasAgrupadas;
        Resultado->DisenoFilas = [](int e, int m) { IBDatosVentas->SetqnCamposRxInformeVentasAgrupadas(e, m); };
        qnDBGridMovimientos->setDataSource(IBDatosVentas->dsRxInformeVentasAgrupadas);
    }
    AlCerrar = [this] { cerrarDatasets(); };
    // Every "  OBTENER EL LISTADO" prints; "Listado" before a run runs first.
    Impresion.tras = ImprimirTras::CadaEjecucion;
    // Passed as a function, so the record is put together from the controls when the print asks
    // for it and not while the form is being built.
    Peticion = pasosinforme::PeticionResultado(
        *this, [this] { return ArgumentosListadoAgrupadas(SeleccionActual(), OpcionesListado()); });

    TqnDBGrid *m = qnDBGridMovimientos;
    Resultado->AplicarColores(PaginaResultado::Colores::Sumas);
    m->TitleButtons = true;
    m->OnTitleButtonClick = [this](const QString &campo) { TitleButtonClick(campo); };
    Resultado->Columnas(ColumnasAgrupadas());

    // The menu sorts the rows already loaded, through OrdenarCampo; its argument is true for
    // descending.
    Titulo = pasosinforme::MenuTituloPublicado(this, "PopupMenuExtracto", [this](bool d) { OrdenarCampo(d); },
                                               PopupMenuExtracto, OrdenarAscendente, OrdenarDescendente);
    connect(SpeedButtonOrdenacion, &QPushButton::clicked, this,
            &TFormInformeDeVentasAgrupadas::SpeedButtonOrdenacionClick);
}

QString TFormInformeDeVentasAgrupadas::FicheroLayout()
{
    // The same name as Resultado->Fichero in crearResultados; keep the two alike.
    return FicheroRejilla(u"InformeDeVentasAgrupadas.ini"_qs);
}

bool TFormInformeDeVentasAgrupadas::event(QEvent *event)
{
    // The collection state follows the "Situación" radio buttons (see facturacionElegida), so an
    // activation leaves it as the buttons show it.
    return TFormInforme::event(event);
}

void TFormInformeDeVentasAgrupadas::FormShow()
{
    // An invoice date range comes from the extended selection dialog. Showing the form drops it,
    // so a range from an earlier use does not go on filtering unseen.
    m_campos.FechasFacturasTodasSN = true;
    for (QComboBox *c : {ComboBoxOtrosArticulos, ComboBoxOtrosClientes, ComboBoxOtros, OrdenarPor})
        c->setCurrentIndex(0);
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    InicializarSeleccion();
    OrdenarSegunTipoListado();
    Resultado->CargarDisposicion();
    // The type goes back to the first one after the page was already set up for the type left
    // before. The call that follows brings the combos, the customer range and the ordering into
    // line with it.
    RadioGroupTipoListado->setItemIndex(0);
    OrdenarSegunTipoListado();
}

void TFormInformeDeVentasAgrupadas::InicializarSeleccion()
{
    pasosinforme::UltimosTreintaDias(FechasDesde, FechasHasta);
    // The thirty days just set would have no effect with "all dates" checked.
    FechasTodas->setChecked(false);
}

void TFormInformeDeVentasAgrupadas::facturacionElegida()
{
    // The collected and pending states apply to the notes not invoiced or invoiced; with every
    // note the state stays at "Todos", so the printed selection names only what was applied.
    const bool todos = AlbaranesTodo->isChecked();
    if (todos) {
        SituacionTodos->setChecked(true);
        // Written here as well as through the button, because checking a button that is already
        // checked emits no signal.
        m_campos.TodaslasFacturas = QLatin1Char('T');
    }
    for (QRadioButton *r : {SituacionTodos, SituacionCobrados, SituacionPendientes})
        r->setEnabled(!todos);
}

void TFormInformeDeVentasAgrupadas::aplicarOrden(const OrdenacionAgrupadas &o)
{
    Orden.Aplicar(o, LabelTipoListado, LabelOrdenaporPor);
}

void TFormInformeDeVentasAgrupadas::OrdenarSegunTipoListado()
{
    // A combo already hidden goes back to entry 0, while the one in use keeps its choice, so
    // running the report does not lose it. Leaving "Por Clientes, Familias" with sub-choice 3 and
    // returning to it starts again at 0.
    for (QComboBox *c : {ComboBoxOtrosArticulos, ComboBoxOtrosClientes, ComboBoxOtros}) {
        // isHidden tells whether the combo itself was hidden. isVisible would also be false while
        // another page covers the selection, and the choice would then be lost on a run made from
        // the result page.
        if (c->isHidden())
            c->setCurrentIndex(0);
        c->hide();
    }
    const int tipo = RadioGroupTipoListado->ItemIndex();
    const bool porCliente = tipo > SoloResumenFamilias;
    if (porCliente) {
        ClientesTodos->setEnabled(true);
    } else {
        // Types 0 and 1 have no customer in their rows. The range is set to all before it is
        // disabled, otherwise codes entered under another type would still filter where the user
        // cannot change them.
        MarcarTodos(ClientesTodos, true);
        ClientesTodos->setEnabled(false);
    }
    // The calculation basis decides price columns that are filled for rows with a customer, so it
    // is open for the same types.
    qnRadioGroupCalculoSobre->setEnabled(porCliente);
    LabelCalculoSobre->setEnabled(porCliente);
    if (tipo == PorArticulosClientes)
        ComboBoxOtrosArticulos->show();
    else if (tipo == PorClientesFamilias)
        ComboBoxOtrosClientes->show();
    else if (tipo == OtrosAgrupadas)
        ComboBoxOtros->show();
    // Comes last, when the type and its sub-choice are settled, since SeleccionActual reads both.
    aplicarOrden(OrdenarAgrupadas(SeleccionActual()));
}

SeleccionAgrupadas TFormInformeDeVentasAgrupadas::SeleccionActual() const
{
    // The copy brings the codes, the collection state and the invoice dates, which are kept in
    // m_campos; what follows overwrites the parts read from the controls.
    SeleccionAgrupadas s = m_campos;
    s.TipoListado = RadioGroupTipoListado->ItemIndex();
    // A type without a combo uses 0. A combo without a choice passes its -1 on, and
    // OrdenarAgrupadas then gives no ordering.
    s.SubOpcion = s.TipoListado == PorArticulosClientes  ? ComboBoxOtrosArticulos->currentIndex()
                  : s.TipoListado == PorClientesFamilias ? ComboBoxOtrosClientes->currentIndex()
                  : s.TipoListado == OtrosAgrupadas      ? ComboBoxOtros->currentIndex()
                                                         : 0;
    s.OrdenarPorNombre = OrdenarPor->currentIndex() == 1;
    s.Descendente = Orden.AscDes == 1;
    s.CalculoTarifa = qnRadioGroupCalculoSobre->ItemIndex() != 1;
    s.facturacion = AlbaranesSinFacturar->isChecked()  ? FacturacionAgrupadas::SinFacturar
                    : AlbaranesFacturados->isChecked() ? FacturacionAgrupadas::Facturados
                                                       : FacturacionAgrupadas::Todos;
    s.SeriesTodas = Todos(Entidad::Series);
    s.AlbaranesTodos = Todos(Entidad::Albaranes);
    s.ClientesTodos = Todos(Entidad::Clientes);
    s.AgentesTodos = Todos(Entidad::Agentes);
    s.RutasTodas = Todos(Entidad::Rutas);
    s.ZonasTodos = Todos(Entidad::Zonas);
    pasosinforme::LeerFechas(*this, s);
    s.TextoZonaDesde = qnDBEditLookupZonaDesde->text();
    s.TextoZonaHasta = qnDBEditLookupZonaHasta->text();
    return s;
}

OpcionesListadoAgrupadas TFormInformeDeVentasAgrupadas::OpcionesListado() const
{
    OpcionesListadoAgrupadas o;
    o.Situacion = SituacionCobrados->isChecked() ? 1 : SituacionPendientes->isChecked() ? 2 : 0;
    o.FechasDesde = FechasDesde->date().startOfDay();
    // The picker holds a day without a time; both ends go to the print as the first moment of
    // their day.
    o.FechasHasta = FechasHasta->date().startOfDay();
    o.OrdenadoPor = LabelOrdenaporPor->text();
    return o;
}

void TFormInformeDeVentasAgrupadas::ConstruirConsultaAgrupada()
{
    if (!IBDatosVentas)
        return;
    TqnIBQuery &q = *IBDatosVentas->qInformeVentasAgrupadas;
    // The statement is closed before its text is replaced, and the parameter further down is set
    // before it opens.
    q.close();
    q.setSql(QStringList{});
    // Brings Orden.OrderBy up to date with the controls; the next line passes it to the statement
    // as its last line.
    OrdenarSegunTipoListado();
    // The leading :: is needed: inside the class the member of the same name hides the free
    // function.
    const ConsultaLineas c = ::ConstruirConsultaAgrupada(SeleccionActual(), Orden.OrderBy);
    c.aplicar(q);
    // The builder binds the user's values but leaves the company to its caller.
    q.setParam(u"ParEmpresa"_qs, IdEmpresaSesion);
    q.open();
    CargarResultadoAgrupado();
}

void TFormInformeDeVentasAgrupadas::CargarResultadoAgrupado()
{
    // Uses the data module without testing it: ConstruirConsultaAgrupada has done so before
    // calling, and another caller would have to do the same.
    TqnIBQuery &q = *IBDatosVentas->qInformeVentasAgrupadas;
    TqnRxMemoryData &rx = *IBDatosVentas->RxInformeVentasAgrupadas;
    // Read again within the same run, so the groups worked out here match the columns the open
    // statement was built with.
    const SeleccionAgrupadas s = SeleccionActual();
    const GruposAgrupadas g = CalcularGruposAgrupadas(s);
    rx.close();
    rx.open();
    rx.disableControls();
    // The destructor runs on every way out, also when a field access throws, so the controls do
    // not stay disabled. It goes to the first row before enabling them, and the grid comes back
    // showing the top.
    struct Reanudar
    {
        TqnRxMemoryData &rx;
        ~Reanudar()
        {
            rx.first();
            rx.enableControls();
        }
    } reanudar{rx};

    // Identifiers, codes, names and the alcohol columns keep their nulls; the rest are numbers.
    auto copiar = [&q, &rx](const QString &origen, const QString &destino) {
        rx.fieldByName(destino)->setValue(q.fieldByName(origen)->value());
    };
    // The id name is used whole, the other two are a prefix plus the group's suffix: a suffix
    // AGENTE would give CODIGOAGENTE and NOMBREAGENTE. Statement and result table must share these
    // names.
    auto copiarTrio = [&copiar](const QString &id, const QString &sufijoCodigo, const QString &sufijoNombre) {
        copiar(id, id);
        copiar(u"CODIGO"_qs + sufijoCodigo, u"CODIGO"_qs + sufijoCodigo);
        copiar(u"NOMBRE"_qs + sufijoNombre, u"NOMBRE"_qs + sufijoNombre);
    };
    // The groups the statement gives; a summary of families copies no group of the article.
    GruposAgrupadas conArticulo = g;
    if (!g.articulo)
        conArticulo.grupoFamilia = conArticulo.actividad = false;
    // The groups depend on the selection and not on the row, so the list is made once before the
    // loop.
    const QList<GrupoAgrupadas> gruposCopiados = GruposColumnas(conArticulo);
    auto numero = [&q](const char *campo) { return q.fieldByName(QLatin1String(campo))->asFloat(); };
    auto poner = [&rx](const char *campo, double valor) { rx.fieldByName(QLatin1String(campo))->setAsFloat(valor); };

    for (q.first(); !q.eof(); q.next()) {
        rx.append();
        if (s.PorCliente()) {
            for (const char *c : {"NOMBRECLIENTE", "IDCLIENTES", "CODIGOCLIENTE", "NOMBRECLIENTEFICHA"})
                copiar(QLatin1String(c), QLatin1String(c));
            // On the PVP basis the line's own price is the reference, and the tariff columns of
            // the row are not written.
            if (!s.CalculoTarifa) {
                poner("PRECIOPROMOCION", numero("PRECIO"));
            } else {
                const data::Field *tarifa = q.fieldByName(u"TARIFA"_qs);
                // The same query object serves each row, so it is closed before its text and
                // parameters are set again.
                Query->close();
                Query->setSql(TextoTarifaArticulo());
                // A row without a tariff looks up id 0, while IDTARIFAS below still receives the
                // null itself.
                Query->setParam(u"ParIdTarifa"_qs, tarifa->isNull() ? 0 : tarifa->asInteger());
                Query->setParam(u"ParIdArticulo"_qs, q.fieldByName(u"IDARTICULOS"_qs)->asInteger());
                Query->open();
                Query->first();
                // When the lookup finds no row, the tariff's code and name are null and its prices
                // 0.
                const bool hay = !Query->eof();
                rx.fieldByName(u"IDTARIFAS"_qs)->setValue(tarifa->value());
                rx.fieldByName(u"CODIGOTARIFA"_qs)->setValue(hay ? Query->fieldByName(u"CODIGO"_qs)->value() : QVariant());
                rx.fieldByName(u"NOMBRETARIFA"_qs)->setValue(hay ? Query->fieldByName(u"NOMBRE"_qs)->value() : QVariant());
                const double precio = hay ? Query->fieldByName(u"IMPORTEVENTA"_qs)->asFloat() : 0.0;
                poner("PRECIOTARIFA", precio);
                poner("PRECIOTARIFACONIVA", hay ? Query->fieldByName(u"IMPORTEVENTACONIVA"_qs)->asFloat() : 0.0);
                // PRECIOPROMOCION holds the price of the chosen basis either way: the tariff price
                // here, the line price in the PVP branch.
                poner("PRECIOPROMOCION", precio);
                Query->close();
            }
        }
        // A summary by families has no single article to name, so these fields are not touched.
        if (s.TipoListado != SoloResumenFamilias)
            for (const char *c : {"IDARTICULOS", "CODIGOARTICULO", "NOMBREARTICULO"})
                copiar(QLatin1String(c), QLatin1String(c));
        for (const GrupoAgrupadas &gr : gruposCopiados)
            if (gr.activo)
                copiarTrio(gr.id, gr.sufijoCodigo, gr.sufijoNombre);
        // These columns have the same name on both sides. A name added here must exist in the
        // statement and in the result table.
        for (const char *c : {"CANTIDADSTOCK1", "CANTIDADSTOCK2", "PRECIO", "PRECIOMINIMO", "PRECIOMAXIMO",
                              "PRECIODIVISA", "IMPORTEDESCUENTOS", "IMPORTEIVA", "IMPORTERECARGO", "IMPORTEBRUTO",
                              "BASEIMPONIBLE", "IMPORTELINEA", "BASECOMISION", "IMPORTECOMISIONES", "CANTIDADFORMATO",
                              "UNIDADESFORMATOSTOCK1", "UNIDADESFORMATOSTOCK2", "CANTIDADCAJAS", "UNIDADESCAJA",
                              "NUMEROBULTOS", "UNIDADESSUELTAS", "PRECIOMEDIOCOSTE", "PRECIOPUNTOVERDE", "UNIDADES",
                              "CANTIDADASERVIR1", "CANTIDADASERVIR2"})
            poner(c, numero(c));
        for (const char *c : {"ALCOHOL_CANTIDAD", "ALCOHOL_PRECIOIMPUESTO", "ALCOHOL_CAPACIDAD", "ALCOHOL_UNIDAD"})
            copiar(QLatin1String(c), QLatin1String(c));
        // From here the two sides name their columns differently, so each pair is written out.
        poner("UNIDADESSINCARGO1", numero("CANTIDADSTOCKSINCARGO1"));
        poner("UNIDADESSINCARGO2", numero("CANTIDADSTOCKSINCARGO2"));
        poner("UNIDADESCONCARGO1", numero("CANTIDADSTOCKCONCARGO1"));
        poner("UNIDADESCONCARGO2", numero("CANTIDADSTOCKCONCARGO2"));
        poner("CANTIDADVENDIDAS1", numero("CANTIDADSTOCKVENTAS1"));
        poner("CANTIDADVENDIDAS2", numero("CANTIDADSTOCKVENTAS2"));
        // The sign is dropped first and the result rounded to the company's price decimals: with
        // two decimals, -12.346 becomes 12.35.
        poner("PRECIOMEDIOCOSTEDEVENDIDAS", RedondearValor(DecimalesPrecioEmpresa, std::abs(numero("PRECIOMEDIOCOSTEVENTA"))));
        poner("IMPORTESOBREVENTAS", RedondearValor(DecimalesPrecioEmpresa, std::abs(numero("IMPORTESOBREVENTAS"))));
        // Returned quantities are shown without their sign, so -3 becomes 3, and are not rounded;
        // the sold quantities above keep theirs.
        poner("CANTIDADDEVUELTA1", std::abs(numero("CANTIDADSTOCKDEVOLUCIONES1")));
        poner("CANTIDADDEVUELTA2", std::abs(numero("CANTIDADSTOCKDEVOLUCIONES2")));
        poner("PRECIOMEDIOCOSTEDEDEVOLUCIONES",
              RedondearValor(DecimalesPrecioEmpresa, std::abs(numero("PRECIOMEDIOCOSTEDEVOLUCIONES"))));
        poner("IMPORTESOBREDEVOLUCIONES",
              RedondearValor(DecimalesPrecioEmpresa, std::abs(numero("IMPORTESOBREDEVOLUCIONES"))));
        rx.post();
    }
}




void TFormInformeDeVentasAgrupadas::SpeedButtonOrdenacionClick()
{
    Orden.Dialogo(this);
    // Accepted or not, the report runs again (without printing).
    EjecutarConsulta();
}

void TFormInformeDeVentasAgrupadas::qnBotonSeleccionAmpliadaClick()
{
    SeleccionAgrupadas &s = m_campos;
    // Cleared before the dialog opens, so cancelling leaves no extended selection instead of the
    // previous one.
    pasosinforme::LimpiarAmpliada(s);
    s.FechasFacturasTodasSN = true;
    // Declared outside the inner block, which destroys the dialog at its end; the report then
    // starts with the dialog already gone.
    bool aceptado = false;
    {
        TFormSeleccionDeDatosAmpliada d(DatosSesion ? DatosSesion->BaseDatosTessara : nullptr, this);
        d.PanelArticulos->setVisible(true);
        aceptado = pasosinforme::SeleccionAmpliadaAceptada(d);
        if (aceptado) {
            pasosinforme::CopiarAmpliada(d, s, true);
            // The invoice date fields belong to SeleccionAgrupadas itself and not to its
            // RangosSeleccion base, so they are copied here one by one.
            s.FechasFacturasTodasSN = d.FechasFacturasTodas->isChecked();
            s.FechasFacturasDesde = d.FechasFacturasDesde.date();
            s.FechasFacturasHasta = d.FechasFacturasHasta.date();
        }
    }
    if (aceptado)
        BotonConfirmar->click();
}



void TFormInformeDeVentasAgrupadas::OrdenarCampo(bool descendente)
{
    // An empty field name means there is no column to sort by.
    if (!IBDatosVentas || Titulo.Campo.isEmpty())
        return;
    TqnRxMemoryData &rx = *IBDatosVentas->RxInformeVentasAgrupadas;
    if (!rx.isActive())
        return;
    // Reorders the rows in memory. The next run loads them again in the order of Orden, so this
    // sort does not last beyond it.
    rx.sortOnFields(Titulo.Campo, true, descendente);
    rx.first();
}

// Bound to AlCerrar and also called by the destructor, so it can run twice for one form.
void TFormInformeDeVentasAgrupadas::cerrarDatasets()
{
    if (IBDatosVentas)
        CerrarDatos({IBDatosVentas->VentasGenerales, IBDatosVentas->TotalesVentasGenerales});
}
