/*
 * Builds the selection page and the two result pages of the alcohol listing and ties them to two
 * queries of the shared data module, one per mode. FormShow puts the opener's mode in the locked
 * radio group; RadioGroupTipoListadoClick turns it into ResumenPorGrados and ResultadoActivo,
 * which decide the tab, the filters and the ordering items on offer. Each page's Construir
 * callback reads the controls through Seleccion and rewrites its query from them, while peticion
 * hands the query of the mode to the printing side. RadioGroupTipoListadoClick uses both pages and
 * the range grid, so it must not run before the constructor has built them.
 */
#include "reports/facturas/impuestoalcohol/tformlistadoimpuestoalcohol.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "controls/ordering/tlistasordenacion.h"
#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/disenocampos.h"
#include "core/modules/tdatoscomunes.h"
#include "core/varios/varios.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/menutitulo.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// A QPointer, so it turns null by itself when the form is deleted.
QPointer<TFormListadoImpuestoAlcohol> FormListadoImpuestoAlcohol;

namespace {

// IDCLIENTES is read with the other columns but has no entry in kClientesFormato.
const QStringList kClientesSql = {
    QStringLiteral("SELECT C.CODIGO, C.NOMBRE, C.NIF, C.RAZONSOCIAL, C.TELEFONO1, C.DIRECCION, C.IDCLIENTES"),
    QStringLiteral("FROM CLIENTES C")};
const QStringList kClientesFormato = {QStringLiteral("CODIGO@7@Código"),         QStringLiteral("NOMBRE@35@Nombre"),
                                      QStringLiteral("NIF@12@N.I.F."),           QStringLiteral("RAZONSOCIAL@35@Razón Social"),
                                      QStringLiteral("TELEFONO1@12@Teléfono"), QStringLiteral("DIRECCION@30@Dirección")};

} // namespace

TFormListadoImpuestoAlcohol::TFormListadoImpuestoAlcohol(QWidget *parent)
    : TFormInforme(parent, "FormListadoImpuestoAlcohol", u"Listado Impuestos Alcoholes"_qs, u"560impuestoalcohol.htm"_qs)
{
    crearSeleccion();
    Grados = crearPagina(true);
    Precintas = crearPagina(false);
    // A starting value: TipoListadoEntrada can be set only once the form exists, so the real mode
    // is applied in FormShow.
    ResultadoActivo = Grados;
    // Every run from "  OBTENER EL LISTADO" prints; "Listado" before a run says so itself.
    Impresion = {ImprimirTras::CadaEjecucion, /*trasFallo*/ false, /*listadoEjecutaAntes*/ false};
    // Built when asked for, not here, so the request carries the mode and listing kind of that
    // moment.
    Peticion = [this] { return peticion(); };
    // Both queries are closed whatever the mode. DatosComunes is tested when the form closes, not
    // when the callback is stored.
    AlCerrar = [] {
        if (DatosComunes)
            CerrarDatos({DatosComunes->qAlcoholResumenGrado, DatosComunes->qAlcoholResumenPrecintas});
    };
}

// The queries belong to the data module and outlive the form, so they are closed here too, for a
// form destroyed without going through AlCerrar.
TFormListadoImpuestoAlcohol::~TFormListadoImpuestoAlcohol()
{
    if (DatosComunes)
        CerrarDatos({DatosComunes->qAlcoholResumenGrado, DatosComunes->qAlcoholResumenPrecintas});
    // Only the form the global points to may clear it; another instance could have taken its
    // place. Clearing it here also hides the form while its base classes are still being
    // destroyed.
    if (FormListadoImpuestoAlcohol == this)
        FormListadoImpuestoAlcohol = nullptr;
}

// Lays out the filters on one grid, with `fila` carried from one range to the next as the next
// free row. The order of the ranges matters beyond looks: RadioGroupTipoListadoClick finds the
// grades title by its distance from the types row.
void TFormListadoImpuestoAlcohol::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto *cuerpo = pasosinforme::CuerpoSeleccion(p);
    auto *rangos = new QGroupBox(p);
    auto *g = new QGridLayout(rangos);
    m_rangos = g;
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    std::tie(ClientesDesde, ClientesHasta, CBClientesTodos) =
        CrearRango(Entidad::Clientes, m_seleccion, g, fila,
                   {.titulo = u"Clientes"_qs, .desde = u"ClientesDesde"_qs, .hasta = u"ClientesHasta"_qs,
                    .casilla = u"CBClientesTodos"_qs, .sql = kClientesSql, .formato = kClientesFormato,
                    .ventana = u"Seleccione un Cliente"_qs})
            .Controles();
    std::tie(FechasDesde, FechasHasta, CBFechasTodas) =
        CrearRangoFechas(u"Fechas"_qs, g, fila,
                         {.titulo = u"Fechas"_qs, .todos = u"Todas"_qs, .casilla = u"CBFechasTodas"_qs})
            .Controles();
    // Must stay two rows above the alcohol types, with just the series between them: the title of
    // this row is looked up at m_filaTipos - 2.
    std::tie(GradosDesde, GradosHasta, CBGradosTodos) =
        CrearRango(Entidad::GradosAlcohol, m_seleccion, g, fila,
                   {.titulo = u"Grados"_qs, .desde = u"GradosDesde"_qs, .hasta = u"GradosHasta"_qs,
                    .casilla = u"CBGradosTodos"_qs})
            .Controles();
    std::tie(SeriesDesde, SeriesHasta, CBSeriesTodas) =
        CrearRango(Entidad::SeriesFacturas, m_seleccion, g, fila,
                   {.titulo = u"Series"_qs, .desde = u"SeriesDesde"_qs, .hasta = u"SeriesHasta"_qs,
                    .casilla = u"CBSeriesTodas"_qs, .ventana = u"Seleccione una Serie"_qs})
            .Controles();
    // The seal filter takes the row of the alcohol types: one of the two shows, as the mode says.
    m_filaTipos = fila;
    // Created before the seals range on purpose: both titles share one cell, and they are told
    // apart later by the order in which they entered the grid.
    std::tie(TiposAlcoholDesde, TiposAlcoholHasta, CBTipoAlcoholTodos) =
        CrearRango(Entidad::TiposAlcohol, m_seleccion, g, fila,
                   {.titulo = u"Tipos Alcohol"_qs, .desde = u"TiposAlcoholDesde"_qs, .hasta = u"TiposAlcoholHasta"_qs,
                    .casilla = u"CBTipoAlcoholTodos"_qs})
            .Controles();
    // A copy of the row, so that placing the seals on the shared row leaves `fila` where the types
    // range left it, ready for the stretch below.
    int filaPrecintas = m_filaTipos;
    std::tie(PrecintasDesde, PrecintasHasta, CBPrecintasTodas) =
        CrearRango(Entidad::Precintas, m_seleccion, g, filaPrecintas,
                   {.titulo = u"Precintas"_qs, .desde = u"PrecintasDesde"_qs, .hasta = u"PrecintasHasta"_qs,
                    .casilla = u"CBPrecintasTodas"_qs})
            .Controles();
    // The empty row under the last range takes the spare height, which keeps the filters together
    // at the top.
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);

    auto *opciones = new QVBoxLayout;
    MemoExplicacion = pasosinforme::Explicacion(
        p, {u"  Indicado para empresas distribuidoras de bebidas alcoholicas."_qs,
            u"  Muestra un resumen de facturas de venta por graduaciones "_qs, u"  o por precintas."_qs});
    opciones->addWidget(MemoExplicacion);
    suiRGTipoListado = pasosinforme::GrupoRadio(p, "suiRGTipoListado", u"Tipo de Resumen"_qs,
                                                {u"  Resumen por Grados "_qs, u"  Resumen por Precintas"_qs});
    // The opener sets the mode: the user cannot change it.
    suiRGTipoListado->setEnabled(false);
    opciones->addWidget(suiRGTipoListado);
    // Starts with the kinds of the grades mode; RadioGroupTipoListadoClick swaps the texts if the
    // mode turns out to be seals.
    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(p, opciones, TiposListadoAlcohol(true),
                                                           [this] { RadioGroupTipoListadoClick(); });
    auto *orden = new QGroupBox(u"Ordenación"_qs, p);
    auto *lo = new QVBoxLayout(orden);
    Ordenacion = new TListasOrdenacion(orden);
    Ordenacion->setObjectName(u"Ordenacion"_qs);
    Ordenacion->AscDes->setTitle(u"  Orden "_qs);
    lo->addWidget(Ordenacion);
    opciones->addWidget(orden);
    pasosinforme::CerrarOpciones(*this, cuerpo, opciones, BotonConfirmar, qnBotonCerrar,
                                 [this] { ConfirmarListado(); });
}

// Makes the result page of one mode: its buttons, its grid and the callbacks that format and build
// its rows. The callbacks capture `grados` rather than read ResumenPorGrados, so a page stays
// bound to its own query whatever mode is showing.
PaginaResultado *TFormListadoImpuestoAlcohol::crearPagina(bool grados)
{
    PaginaResultado *r = nullptr;
    if (grados) {
        r = new PaginaResultado(*this, u"  Detalle  "_qs,
                                {.pagina = "TSDetalleGrados", .rejilla = MIRANDEL_CONTROL(qnDBGridConsultaResumenGrado),
                                 .columnas = MIRANDEL_CONTROL(BotonColumnas), .excel = MIRANDEL_CONTROL(SpeedButton1),
                                 .cerrar = MIRANDEL_CONTROL(SpeedButtonCerrar)});
        r->Columnas(ColumnasDeclaradas(u"impuestoalcohol"_qs, u"Grados"_qs));
        // The seals page is given no such file, and FormShow calls CargarDisposicion for the
        // grades page alone.
        r->Fichero = u"ImpuestoAlcohol.ini"_qs;
        // "Selección" runs only; "Listado" prints, or says a run must come first.
        SpeedButtonSeleccionConsulta = controlesinforme::boton(r->Pagina, "SpeedButtonSeleccionConsulta", u"Selección"_qs);
        SpeedButtonListadoConsulta = controlesinforme::boton(r->Pagina, "SpeedButtonListadoConsulta", u"Listado"_qs);
        r->Abajo->insertWidget(0, SpeedButtonSeleccionConsulta);
        r->Abajo->insertWidget(1, SpeedButtonListadoConsulta);
        connect(SpeedButtonSeleccionConsulta, &QPushButton::clicked, this, [this] { EjecutarInforme(); });
        connect(SpeedButtonListadoConsulta, &QPushButton::clicked, this, [this] { ImprimirListadoAlcohol(); });
    } else {
        r = new PaginaResultado(*this, u"  Detalle  "_qs,
                                {.pagina = "TSDetallePrecintas",
                                 .rejilla = MIRANDEL_CONTROL(qnDBGridConsultaResumenPrecintas), .excel = "SpeedButton2",
                                 .cerrar = "SpeedButtonCerrar2"});
        r->Columnas(ColumnasDeclaradas(u"impuestoalcohol"_qs, u"Precintas"_qs));
        auto *seleccion = controlesinforme::boton(r->Pagina, "SpeedButtonSeleccionPrecintas", u"Selección"_qs);
        auto *listado = controlesinforme::boton(r->Pagina, "SpeedButtonListadoPrecintas", u"Listado"_qs);
        r->Abajo->insertWidget(0, seleccion);
        r->Abajo->insertWidget(1, listado);
        connect(seleccion, &QPushButton::clicked, this, [this] { EjecutarInforme(); });
        connect(listado, &QPushButton::clicked, this, [this] { ImprimirListadoAlcohol(); });
    }
    r->AplicarColores(PaginaResultado::Colores::Lineas);
    r->PrefijoExcel = QString();
    TqnDBGrid *rejilla = r->Rejilla;
    rejilla->setMostrarPie(false);
    rejilla->TitleButtons = true;
    // The grid is captured along with the form because both pages share TituloPulsado, which needs
    // the clicked grid to quote the column's title.
    rejilla->OnTitleButtonClick = [this, rejilla](const QString &campo) { TituloPulsado(*rejilla, campo); };
    if (DatosComunes) {
        rejilla->setDataSource(grados ? DatosComunes->dsAlcoholResumenGrado : DatosComunes->dsAlcoholResumenPrecintas);
        r->Filas = grados ? static_cast<data::DataSet *>(DatosComunes->qAlcoholResumenGrado)
                          : static_cast<data::DataSet *>(DatosComunes->qAlcoholResumenPrecintas);
    }
    // Grades, capacities, litres and seals are measures: the company's quantity decimals.
    r->DisenoFilas = [grados](int empresa, int mostrada) {
        if (!DatosComunes)
            return;
        data::DataSet &ds = grados ? static_cast<data::DataSet &>(*DatosComunes->qAlcoholResumenGrado)
                                   : static_cast<data::DataSet &>(*DatosComunes->qAlcoholResumenPrecintas);
        AplicarDiseno(ds, empresa, mostrada, {{ClaseCampo::Cantidad, {"GRADO", "CAPACIDAD", "CANTIDAD", "LITROS"}}}, true);
        // The invoice's date is a day: an invoice stamped with a time of day shows its date alone.
        if (data::Field *f = ds.findField(QStringLiteral("FECHAFACTURA")))
            f->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    };
    // Rebuilds the statement for a run. The query's present text serves as the base, and it still
    // holds the conditions of the previous run; that does no harm because ConsultaImpuestoAlcohol
    // keeps it only up to the WHERE line, so filters do not pile up from run to run. The query is
    // closed before its statement is replaced.
    r->Construir = [this, grados] {
        TqnIBQuery *q = grados ? DatosComunes->qAlcoholResumenGrado : DatosComunes->qAlcoholResumenPrecintas;
        const SeleccionAlcohol s = Seleccion();
        q->close();
        const ConsultaLineas c = ConsultaImpuestoAlcohol(s, q->sql());
        // Worked out from the same items and direction as the statement, so the text kept here
        // matches the order of the rows.
        OrderByListado = OrdenAlcohol(s.Orden, s.Descendente);
        c.aplicar(*q);
    };
    return r;
}

// Resets the dates to today and the listing kind to the first one at each showing. The mode index
// has to be set before RadioGroupTipoListadoClick, which reads it.
void TFormListadoImpuestoAlcohol::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    const QDate hoy = QDate::currentDate();
    FechasDesde->setDate(hoy);
    FechasHasta->setDate(hoy);
    // Values out of range fall to the nearest mode: -3 gives 0 (grades), 5 gives 1 (seals).
    suiRGTipoListado->setItemIndex(qBound(0, TipoListadoEntrada, 1));
    RadioGroupTipoListado->setItemIndex(0);
    // Called outright, so the page is arranged for the mode even if setting the indexes raised no
    // click.
    RadioGroupTipoListadoClick();
    Grados->CargarDisposicion();
}

// Brings the page in line with the mode and the listing kind. It also ends by reloading the
// ordering, so picking another kind discards the columns the user had added to the list.
void TFormListadoImpuestoAlcohol::RadioGroupTipoListadoClick()
{
    // Any index but 1 counts as grades, including -1 for nothing chosen.
    ResumenPorGrados = suiRGTipoListado->ItemIndex() != 1;
    const bool grados = ResumenPorGrados;
    QTabWidget *paginas = PageControlOpciones;
    // The tabs are hidden, not removed, so indexOf keeps finding both pages.
    paginas->setTabVisible(paginas->indexOf(Grados->Pagina), grados);
    paginas->setTabVisible(paginas->indexOf(Precintas->Pagina), !grados);
    ResultadoActivo = grados ? Grados : Precintas;
    // The filter the mode does not read is ticked and hidden; the other shows on the shared row.
    MarcarTodos(grados ? CBPrecintasTodas : CBTipoAlcoholTodos, true);
    for (QWidget *w : {static_cast<QWidget *>(GradosDesde), static_cast<QWidget *>(GradosHasta),
                       static_cast<QWidget *>(CBGradosTodos), static_cast<QWidget *>(TiposAlcoholDesde),
                       static_cast<QWidget *>(TiposAlcoholHasta), static_cast<QWidget *>(CBTipoAlcoholTodos)})
        w->setVisible(grados);
    for (QWidget *w : {static_cast<QWidget *>(PrecintasDesde), static_cast<QWidget *>(PrecintasHasta),
                       static_cast<QWidget *>(CBPrecintasTodas)})
        w->setVisible(!grados);
    // The titles of the grade row and of the shared row (the types' first, then the seals').
    if (auto *l = m_rangos->itemAtPosition(m_filaTipos - 2, 0); l && l->widget())
        l->widget()->setVisible(grados);
    QList<QLabel *> titulos;
    // itemAtPosition gives a single item per cell, and the shared cell holds two labels, so the
    // whole grid is walked. Items come in the order they were added: index 0 is the types' title,
    // index 1 the seals'.
    for (int i = 0; i < m_rangos->count(); ++i) {
        int fila = 0, columna = 0, filas = 0, columnas = 0;
        m_rangos->getItemPosition(i, &fila, &columna, &filas, &columnas);
        if (fila == m_filaTipos && columna == 0)
            if (auto *l = qobject_cast<QLabel *>(m_rangos->itemAt(i)->widget()))
                titulos << l;
    }
    for (int i = 0; i < titulos.size(); ++i)
        titulos[i]->setVisible(i == 0 ? grados : !grados);
    const int tipo = qMax(0, RadioGroupTipoListado->ItemIndex());
    const QStringList items = TiposListadoAlcohol(grados);
    // The texts are replaced only when the mode changed them, and the chosen kind is then put
    // back. A click on a kind within the same mode leaves the group as it is.
    if (RadioGroupTipoListado->Items() != items) {
        RadioGroupTipoListado->setItems(items);
        RadioGroupTipoListado->setItemIndex(tipo);
    }
    EstablecerOrdenacion();
}

// Fills the ordering for the mode and kind. The initial items are moved one at a time in their
// given order, so the first of them becomes the main sort key.
void TFormListadoImpuestoAlcohol::EstablecerOrdenacion()
{
    Ordenacion->Cargar(ItemsOrdenAlcohol(ResumenPorGrados));
    for (const QString &item : OrdenInicialAlcohol(ResumenPorGrados, qMax(0, RadioGroupTipoListado->ItemIndex()))) {
        const auto encontrados = Ordenacion->CamposDisponibles->findItems(item, Qt::MatchExactly);
        // An initial item that the mode does not offer is passed over instead of moving whichever
        // item happens to be current.
        if (encontrados.isEmpty())
            continue;
        // OrdenAgregarUnoClick takes no argument and works on the current item, so the item has to
        // be made current first.
        Ordenacion->CamposDisponibles->setCurrentItem(encontrados.first());
        Ordenacion->OrdenAgregarUnoClick();
    }
}

// Takes a snapshot of the controls. Only the RangosSeleccion part is copied from m_seleccion, the
// object the ranges were created with; the mode, the "all" states, the dates and the order are
// read afresh here.
SeleccionAlcohol TFormListadoImpuestoAlcohol::Seleccion() const
{
    SeleccionAlcohol s;
    static_cast<RangosSeleccion &>(s) = m_seleccion;
    s.PorGrados = ResumenPorGrados;
    s.ClientesTodos = Todos(Entidad::Clientes);
    s.GradosTodos = Todos(Entidad::GradosAlcohol);
    s.SeriesTodas = Todos(Entidad::SeriesFacturas);
    s.TiposTodos = Todos(Entidad::TiposAlcohol);
    s.PrecintasTodas = Todos(Entidad::Precintas);
    s.FechasTodas = TodasLasFechas(u"Fechas"_qs);
    s.FechasDesde = FechasDesde->date();
    s.FechasHasta = FechasHasta->date();
    // The ends as typed.
    s.ClienteDesde = ClientesDesde->text();
    s.ClienteHasta = ClientesHasta->text();
    s.SerieFacturaDesde = SeriesDesde->text();
    s.SerieFacturaHasta = SeriesHasta->text();
    s.GradoAlcoholDesde = GradosDesde->text();
    s.GradoAlcoholHasta = GradosHasta->text();
    s.TipoAlcoholDesde = TiposAlcoholDesde->text();
    s.TipoAlcoholHasta = TiposAlcoholHasta->text();
    s.PrecintaDesde = PrecintasDesde->text();
    s.PrecintaHasta = PrecintasHasta->text();
    s.Orden = Ordenacion->Orden();
    s.Descendente = !Ordenacion->Ascendente();
    s.Empresa = IdEmpresaSesion;
    return s;
}

// Null without the data module, so callers test the result or pass the null on.
TqnIBQuery *TFormListadoImpuestoAlcohol::ConsultaModo() const
{
    if (!DatosComunes)
        return nullptr;
    return ResumenPorGrados ? DatosComunes->qAlcoholResumenGrado : DatosComunes->qAlcoholResumenPrecintas;
}

// Prints the rows already fetched without running the query again. An open query is the sign that
// a run has taken place, and each mode looks at its own.
void TFormListadoImpuestoAlcohol::ImprimirListadoAlcohol()
{
    if (!SeleccionValida())
        return;
    TqnIBQuery *q = ConsultaModo();
    if (!q || !q->isActive()) {
        MostrarAviso(u"\r\nDebe aplicar una Selección antes"_qs);
        return;
    }
    ImprimirListado();
}

// Describes the listing to print: its type number from mode and kind, and the datasets under the
// names the report knows them by. The name and the query both follow ResumenPorGrados and must
// change together. Without the data module the dataset list stays empty and Principal is null.
PeticionListado TFormListadoImpuestoAlcohol::peticion()
{
    PeticionListado p;
    p.Tipo = CodigoListadoAlcohol(ResumenPorGrados, qMax(0, RadioGroupTipoListado->ItemIndex()));
    TqnIBQuery *q = ConsultaModo();
    if (DatosComunes)
        p.Datasets = {{u"qEmpresas"_qs, DatosComunes->qEmpresas},
                      {ResumenPorGrados ? u"qAlcoholResumenGrado"_qs : u"qAlcoholResumenPrecintas"_qs, q}};
    p.Principal = q;
    return p;
}

// Adds a column to the ordering from its title. It changes the list alone, so the rows keep their
// order until the next run.
void TFormListadoImpuestoAlcohol::TituloPulsado(TqnDBGrid &rejilla, const QString &campo)
{
    const QString item = ItemDeCampoAlcohol(campo);
    // Two refusals in one: a column with no item at all, and one whose item the present mode does
    // not offer.
    if (item.isEmpty() || !ItemsOrdenAlcohol(ResumenPorGrados).contains(item)) {
        MostrarAviso(u"No se puede ordenar por este Campo."_qs);
        return;
    }
    if (!ConfirmarProceso(u"Confirmar Ordenación"_qs, u"\n\r¿ Desea añadir a la ordenacion el campo: "_qs
                                                          + TituloDisenado(rejilla, campo) + u" ?"_qs))
        return;
    // Tested after the question, so the user first agrees and is then told that the column is
    // already there. Without it the same item would enter the ORDER BY twice.
    if (Ordenacion->Orden().contains(item)) {
        MostrarPregunta(u"  Aviso"_qs, u"\n\r Este campo ya esta en la ordenación.\n\r Revise la lista de ordenación"_qs);
        return;
    }
    // The item leaves the available list before it joins the other, so it stands in one of them at
    // a time. takeItem hands ownership to the caller, hence the delete, and the row is looked up
    // for each item because a removal shifts the ones below.
    for (QListWidgetItem *i : Ordenacion->CamposDisponibles->findItems(item, Qt::MatchExactly))
        delete Ordenacion->CamposDisponibles->takeItem(Ordenacion->CamposDisponibles->row(i));
    // Appended last, so it only breaks ties: with two items already ordered, the new one is the
    // third key.
    Ordenacion->OrdenadoPor->addItem(item);
}
