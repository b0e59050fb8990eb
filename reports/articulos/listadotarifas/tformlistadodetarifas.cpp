/*
 * Drives the tariff comparison report from a selection page to a result grid. The widgets and
 * m_seleccion hold the criteria; SeleccionActual turns them into one snapshot, which the build,
 * the paging and the print arguments each take afresh. construir runs the same query once per
 * chosen tariff, hands the rows to m_mezcla and has it write them to the memory table behind the
 * grid. The memory tables live in DatosInformes and are closed with the form; without that module
 * the page still opens, but no tariff is loaded and no build runs. The selection page is created
 * before the result page, and Aplicar exists only once the latter is made.
 */
#include "reports/articulos/listadotarifas/tformlistadodetarifas.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

// A QPointer becomes null by itself only when the QObject base is destroyed; the destructor below
// clears it earlier, before the form's members go.
QPointer<TFormListadoDeTarifas> FormListadoDeTarifas;

namespace {

// The position of a caption is the value SeleccionActual casts to AgrupacionTarifas, so the order
// must follow that enumeration. A ninth caption would also need the upper bound of 7 there raised,
// or it would be read as the eighth.
const QStringList kAgrupaciones = {QStringLiteral("Por Artículo"),    QStringLiteral("Por Familias"),
                                   QStringLiteral("Por Grupos de Familias"), QStringLiteral("Por Actividades"),
                                   QStringLiteral("Por Gamas"),       QStringLiteral("Por Proveedores"),
                                   QStringLiteral("Por Fabricantes"), QStringLiteral("Por Marcas")};

} // namespace

TFormListadoDeTarifas::TFormListadoDeTarifas(QWidget *parent)
    : TFormInforme(parent, "FormListadoDeTarifas", QStringLiteral("Listado Comparativo de Tarifas"),
                   QStringLiteral("listadotarifas.htm"))
{
    // Both queries are made before the pages because crearDetalle hands Query to the paging, and
    // construir later takes the text of qConsultaTarifa as the base of each build.
    Query = CrearConsulta("Query");
    qConsultaTarifa = CrearConsulta("qConsultaTarifa", true, TextoConsultaTarifa());
    crearSeleccion();
    // Creates SpeedButtonSeleccion and Aplicar, which the rest of the constructor dereferences.
    crearDetalle();
    // Enabled and still until the first build.
    Aplicar->Desactivar();
    SpeedButtonSeleccion->setEnabled(true);
}

TFormListadoDeTarifas::~TFormListadoDeTarifas()
{
    // Compared first, so that destroying another instance leaves the pointer to the current form
    // alone.
    if (FormListadoDeTarifas == this)
        FormListadoDeTarifas = nullptr;
    // The tables are reached through the module and not owned by the form, so they are closed by
    // hand; the check covers a module that is already gone.
    if (DatosInformes) {
        DatosInformes->RxTarifas->close();
        DatosInformes->RxListadoTarifas->close();
    }
}

// Lays the page out in three columns: ranges, options and tariff list. The ranges write straight
// into m_seleccion, while the options are read from their widgets only when SeleccionActual runs.
void TFormListadoDeTarifas::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto *pagina = new QVBoxLayout(p);
    MemoExplicacion = pasosinforme::Explicacion(
        p, {QStringLiteral(" Se listan las Tarifas seleccionadas hasta un máximo de 6 tarifas pudiendo indicar el modo "
                           "de visualización incluyendo o no los intervalos.")});
    MemoExplicacion->setMaximumHeight(40);
    pagina->addWidget(MemoExplicacion);
    auto *cuerpo = new QHBoxLayout;
    pagina->addLayout(cuerpo, 1);

    // Left: the eight ranges and the name scan.
    auto *rangos = new QGroupBox(p);
    auto *g = new QGridLayout(rangos);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    const QList<FilaRango *> filas = RangosCatalogo::Crear(*this, m_seleccion, g, fila, /*actividadesPrimero*/ true,
                                                           {.despuesTodos = [this] { ActivarAplicar(); }});
    // A change of the to end (a from end copies itself into it) starts "Aplicar".
    for (const FilaRango *r : filas)
        connect(r->TextoHasta, &QLineEdit::textChanged, this, [this] { ActivarAplicar(); });
    CheckBoxScan = controlesinforme::casilla(rangos, "CheckBoxScan", QStringLiteral("Scan"));
    qnDBEditScanNombreArticulo = new QLineEdit(rangos);
    qnDBEditScanNombreArticulo->setObjectName(QStringLiteral("qnDBEditScanNombreArticulo"));
    qnDBEditScanNombreArticulo->setEnabled(false);
    g->addWidget(new QLabel(QStringLiteral("Nombre Artículo"), rangos), fila, 0);
    g->addWidget(qnDBEditScanNombreArticulo, fila, 1, 1, 2);
    g->addWidget(CheckBoxScan, fila++, 3);
    g->addWidget(new QLabel(QStringLiteral("El carácter % sirve de comodín."), rangos), fila++, 1, 1, 3);
    // clicked fires for the user's clicks and not for setChecked, so ticking the box from code
    // would leave the field disabled. Both ticking and unticking empty the text. Clearing a field
    // that held text also emits textChanged, which starts "Aplicar"; clearing an empty one emits
    // nothing.
    connect(CheckBoxScan, &QCheckBox::clicked, this, [this](bool marcado) {
        qnDBEditScanNombreArticulo->setEnabled(marcado);
        qnDBEditScanNombreArticulo->clear();
        m_seleccion.ScanNombreArticulo.clear();
    });
    connect(qnDBEditScanNombreArticulo, &QLineEdit::textChanged, this, [this](const QString &texto) {
        m_seleccion.ScanNombreArticulo = texto;
        ActivarAplicar();
    });
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);

    // Middle: the options.
    auto *opciones = new QVBoxLayout;
    RGDescatalogados = GrupoDescatalogados(p);
    CheckBoxIntervalos = controlesinforme::casilla(p, "CheckBoxIntervalos", QStringLiteral("Mostrar sin Intervalos"));
    CheckBoxIntervalos->setChecked(true);
    GroupBoxlistarTarifa = CajaListarTarifa(p, RadioButtonArticulosTodos, RadioButtonSoloLitarTarifa, qnButton2);
    qnRadioGroupVisualizar = pasosinforme::GrupoRadio(
        p, "qnRadioGroupVisualizar", QStringLiteral("Visualizar ..."),
        {QStringLiteral("Importe Venta"), QStringLiteral("Importe Venta con IVA"), QStringLiteral("Importe Oferta"),
         QStringLiteral("Importe Oferta con IVA")});
    // The click handler goes through SeleccionActual, which reads OrdenarPor, created just below.
    // It must therefore not run before this method has made all the option widgets.
    qnRadioGroupAgruparPor = pasosinforme::GrupoRadio(p, "qnRadioGroupAgruparPor", QStringLiteral("Tipo Listado"),
                                                      kAgrupaciones, 1, [this] { qnRadioGroupAgruparPorClick(); });
    OrdenarPor = pasosinforme::GrupoRadio(p, "OrdenarPor", QStringLiteral("Ordenado Por..."),
                                          {QStringLiteral(" Código Artículo"), QStringLiteral(" Nombre Artículo")});
    opciones->addWidget(RGDescatalogados);
    opciones->addWidget(CheckBoxIntervalos);
    opciones->addWidget(GroupBoxlistarTarifa);
    opciones->addWidget(qnRadioGroupVisualizar);
    pasosinforme::EnFila(opciones, {qnRadioGroupAgruparPor, OrdenarPor});

    // Right: the tick list of tariffs.
    auto *tarifas = new QGroupBox(p);
    auto *lt = new QVBoxLayout(tarifas);
    qnDBGridTarifas = new TqnDBGrid(tarifas);
    qnDBGridTarifas->setObjectName(QStringLiteral("qnDBGridTarifas"));
    qnDBGridTarifas->Selected = ColumnasDeclaradas(QStringLiteral("listadotarifas"), QStringLiteral("Tarifas"));
    // The column shows a tick box, ticked for 1 and unticked for 0. cargarTarifas and
    // MarcarTarifas write exactly these two values into the field.
    qnDBGridTarifas->ControlType = {QStringLiteral("Seleccionar;CheckBox;1;0")};
    if (DatosInformes)
        qnDBGridTarifas->setDataSource(DatosInformes->dsRxTarifas);
    qnDBGridTarifas->ApplySelected();
    lt->addWidget(new QLabel(QStringLiteral("Máximo 6 tarifas"), tarifas));
    lt->addWidget(qnDBGridTarifas, 1);
    qnBotonSeleccionarTodos = controlesinforme::boton(tarifas, "qnBotonSeleccionarTodos", QStringLiteral("Seleccionar Todos"));
    qnBotonEliminarSeleccion =
        controlesinforme::boton(tarifas, "qnBotonEliminarSeleccion", QStringLiteral("Eliminar Selección"));
    // Both buttons share one method and differ only in the value it writes.
    connect(qnBotonSeleccionarTodos, &QPushButton::clicked, this, [this] { MarcarTarifas(true); });
    connect(qnBotonEliminarSeleccion, &QPushButton::clicked, this, [this] { MarcarTarifas(false); });
    pasosinforme::EnFila(lt, {qnBotonSeleccionarTodos, qnBotonEliminarSeleccion});
    cuerpo->addLayout(opciones, 2);
    auto *derecha = new QVBoxLayout;
    derecha->addWidget(tarifas, 1);
    pasosinforme::CerrarOpciones(*this, cuerpo, derecha, BotonConfirmar, SpeedButtonCerrar,
                                 [this] { BotonConfirmarClick(); }, "SpeedButtonCerrar");
}

// Builds the result page and wires its hooks. The steps depend on each other: the page makes the
// grid and buttons used further down, and the paging must exist before its widgets are copied into
// the form's members.
void TFormListadoDeTarifas::crearDetalle()
{
    // The page fills the form's control members named here, which is why qnDBGridMovimientos and
    // BotonExcel can be used below without being created in this method.
    Detalle = new PaginaResultado(
        *this, QStringLiteral("Detalle"),
        {.pagina = MIRANDEL_CONTROL(TabSheetDetalle), .rejilla = MIRANDEL_CONTROL(qnDBGridMovimientos),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .listado = MIRANDEL_CONTROL(SpeedButtonListado),
         .excel = MIRANDEL_CONTROL(BotonExcel), .cerrar = MIRANDEL_CONTROL(SpeedButton1),
         .monedaEmpresa = MIRANDEL_CONTROL(SpeedButtonEuros), .monedaSecundaria = MIRANDEL_CONTROL(SpeedButtonPesetas)});
    ResultadoActivo = Detalle;
    // FicheroRejillaTarifas names the same file; the two must change together.
    Detalle->Fichero = QStringLiteral("ListadoTarifas.ini");
    Detalle->PrefijoExcel = QString();
    Detalle->AplicarColores(PaginaResultado::Colores::Lineas);
    qnDBGridMovimientos->setRowSelect(true);
    QStringList casillas;
    // One tick-box column per tariff slot, numbered from 1: n = 1 gives
    // "TARIFAFIJA_1;CheckBox;1;0". The last number is kRanurasTarifas.
    for (int n = 1; n <= kRanurasTarifas; ++n)
        casillas << QStringLiteral("TARIFAFIJA_%1;CheckBox;1;0").arg(n);
    Detalle->Columnas(ColumnasDeclaradas(QStringLiteral("listadotarifas"), QStringLiteral("Movimientos")), casillas);
    // Form and Query are set before Crear. Of the two callbacks, the first only prepares the
    // groups again and starts "Aplicar", leaving the rows as they are; the second rebuilds the
    // listing.
    m_paginado.Form = this;
    m_paginado.Query = Query;
    m_paginado.Crear(
        *Detalle, FechaInicialGrupo,
        [this] {
            PrepararPaginado();
            ActivarAplicar();
        },
        [this] { ObtenerListadoTarifas(); });
    // Copies the widgets made by the paging into the form's own members. The match is by position,
    // and the three buttons share one type, so swapping two of them would still compile and cross
    // their meaning.
    std::tie(AgruparPor, LabelAgrupadoPor, EditAgrupadoPor, SpeedButtonBuscarGrupo, SpeedButtonAnterior,
             SpeedButtonSiguiente, qnDBEditLookupGrupo) =
        std::tuple(m_paginado.Radios, m_paginado.Etiqueta, m_paginado.Texto, m_paginado.Buscar, m_paginado.Anterior,
                   m_paginado.Siguiente, m_paginado.Busqueda);

    SpeedButtonSeleccion = controlesinforme::boton(TabSheetDetalle, "SpeedButtonSeleccion", QStringLiteral("Selección"));
    Detalle->Abajo->insertWidget(1, SpeedButtonSeleccion);
    connect(SpeedButtonSeleccion, &QPushButton::clicked, this, [this] { ObtenerListadoTarifas(); });
    TimerSeleccion = new QTimer(this);
    TimerSeleccion->setObjectName(QStringLiteral("TimerSeleccion"));
    // Takes the button and the timer by reference, so both are created first. Until this line the
    // pointer is null and ActivarAplicar does nothing, which lets the selection page wire its
    // signals earlier.
    Aplicar = std::make_unique<AvisoAplicar>(*SpeedButtonSeleccion, *TimerSeleccion);

    // The grid's context menu exports as "Excel" does.
    std::tie(PopupMenuRejilla, ExportarAExcell) =
        MenuExportarRejilla(this, *qnDBGridMovimientos, BotonExcel, "ExportarAExcell");

    // The rows come from construir, which fills a memory table, so the page has no query of its
    // own to open.
    Detalle->AbrirDatasets = false;
    Detalle->Construir = [this] { construir(); };
    // Does nothing when the current row gives an article id of 0 or when no AbrirArticulo service
    // has been set.
    Detalle->DobleClick = [this] {
        const int id = IdFilaActual(*qnDBGridMovimientos, QStringLiteral("IDARTICULOS"));
        if (id && Servicios().AbrirArticulo)
            Servicios().AbrirArticulo(id);
    };
    if (DatosInformes) {
        qnDBGridMovimientos->setDataSource(DatosInformes->dsRxListadoTarifas);
        Detalle->Filas = DatosInformes->RxListadoTarifas;
        // A build changes only the rows: the amounts stay in the currency the pair shows.
        Detalle->DisenoFilas = [this](int empresa, int mostrada) {
            DatosInformes->SetqnCamposTarifasArticulos(
                empresa, mostrada == empresa && !EuroActivo() ? MonedaSecundariaSesion : mostrada);
        };
        // Bound to the grid's table. Without DatosInformes it stays null, which construir checks
        // before using it.
        m_mezcla = std::make_unique<MezclaTarifas>(*DatosInformes->RxListadoTarifas);
    }
    // Every "  OBTENER EL LISTADO" ends in the print dialog, but not after a failed build.
    Impresion = {ImprimirTras::CadaEjecucion, /*trasFallo*/ false, /*listadoEjecutaAntes*/ true};
    // The lambda puts off argumentos() until the request is made, so the print arguments reflect
    // the criteria of that moment and not those of the form's creation.
    Peticion = pasosinforme::PeticionResultado(*this, [this] { return argumentos(); });
}

QString TFormListadoDeTarifas::FicheroRejillaTarifas()
{
    return FicheroRejilla(QStringLiteral("ListadoTarifas.ini"));
}

// The tariff list is read again at each show, so ticks changed earlier are lost and every tariff
// starts ticked.
void TFormListadoDeTarifas::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    cargarTarifas();
    // The amounts show the company currency's formats from the first build on.
    if (DatosInformes)
        DatosInformes->SetqnCamposTarifasArticulos(MonedaEmpresaSesion, MonedaEmpresaSesion);
    Detalle->CargarDisposicion();
}

// Copies the tariffs of the company group from the database into the memory table, where the user
// can tick them without touching the database. With no tariffs the list simply stays empty.
void TFormListadoDeTarifas::cargarTarifas()
{
    if (!DatosInformes)
        return;
    data::DataSet &t = *DatosInformes->RxTarifas;
    Query->close();
    // The code order matters beyond the display: when more tariffs are ticked than there are
    // slots, it decides which ones get in.
    Query->setSql(QStringList{QStringLiteral("SELECT IDTARIFAS, CODIGO, NOMBRE FROM TARIFAS"),
                              QStringLiteral("WHERE GRUPOEMPRESAS = :ParIdGrupoEmpresas"),
                              QStringLiteral("ORDER BY CODIGO")});
    Query->setParam(QStringLiteral("ParIdGrupoEmpresas"), IdGrupoEmpresasSesion);
    Query->open();
    // The loop only appends, so the table has to start empty; otherwise a second show would list
    // each tariff twice.
    t.close();
    t.open();
    // Keeps the grid from following each appended row; enableControls must come after the loop or
    // the grid would stay frozen.
    t.disableControls();
    for (Query->first(); !Query->eof(); Query->next()) {
        t.append();
        t.fieldByName(QStringLiteral("IdTarifa"))->setAsInteger(Query->fieldByName(QStringLiteral("IDTARIFAS"))->asInteger());
        t.fieldByName(QStringLiteral("CodigoTarifa"))->setAsString(Query->fieldByName(QStringLiteral("CODIGO"))->asString());
        t.fieldByName(QStringLiteral("NombreTarifa"))->setAsString(Query->fieldByName(QStringLiteral("NOMBRE"))->asString());
        t.fieldByName(QStringLiteral("Seleccionar"))->setAsInteger(1);
        t.post();
    }
    t.enableControls();
    t.first();
    // The paging uses this same query object, so it is not left open on the tariff list.
    Query->close();
}

// Walks the memory table and writes 1 or 0 into each row. It needs an open table, so it does
// nothing before cargarTarifas has run.
void TFormListadoDeTarifas::MarcarTarifas(bool marcar)
{
    if (!DatosInformes || !DatosInformes->RxTarifas->isActive())
        return;
    data::DataSet &t = *DatosInformes->RxTarifas;
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        t.fieldByName(QStringLiteral("Seleccionar"))->setAsInteger(marcar ? 1 : 0);
        t.post();
    }
    // The loop leaves the cursor past the last row; this brings the grid back to the top.
    t.first();
}

void TFormListadoDeTarifas::BotonConfirmarClick()
{
    ConfirmarListado();
}

void TFormListadoDeTarifas::ObtenerListadoTarifas()
{
    // A refused selection runs nothing, not even the amounts' display formats.
    if (SeleccionValida())
        EjecutarInforme();
}

void TFormListadoDeTarifas::ActivarAplicar()
{
    // Null while the selection page is being created, when its signals may already fire.
    if (Aplicar)
        Aplicar->Activar();
}

// Stores the order description that argumentos later prints and shows it with the listing type's
// caption.
void TFormListadoDeTarifas::qnRadioGroupAgruparPorClick()
{
    const SeleccionTarifas s = SeleccionActual();
    DescripcionOrdenacion = DescripcionOrden(s.Agrupacion, s.PorNombre);
    // value() gives an empty caption for an index outside the list, such as -1 with nothing
    // chosen, whereas SeleccionActual reads that same -1 as the first grouping.
    MostrarOrden(kAgrupaciones.value(qnRadioGroupAgruparPor->ItemIndex()), DescripcionOrdenacion);
}

// Works on a copy of m_seleccion. Emptying the ranges marked "all" therefore leaves the stored
// codes alone, and they count again once the box is unticked.
SeleccionTarifas TFormListadoDeTarifas::SeleccionActual() const
{
    SeleccionTarifas s = m_seleccion;
    // A range whose "all" box is ticked adds nothing, whatever its fields still hold.
    VaciarRangosTodos(*this, s, RangosCatalogo::Entidades());
    s.Scan = CheckBoxScan->isChecked();
    // An unticked scan yields an empty text, so a leftover name cannot filter.
    s.ScanNombreArticulo = s.Scan ? qnDBEditScanNombreArticulo->text() : QString();
    // qBound keeps the cast inside the enumeration: an index of -1, no button chosen, becomes 0.
    // The same is done for the amounts (0 to 3) and the grouping (0 to 7).
    s.Descatalogados = static_cast<DescatalogadosTarifas>(qBound(0, RGDescatalogados->ItemIndex(), 2));
    s.SinIntervalos = CheckBoxIntervalos->isChecked();
    s.SoloListarTarifa = RadioButtonSoloLitarTarifa->isChecked();
    s.Visualizar = static_cast<VisualizarTarifas>(qBound(0, qnRadioGroupVisualizar->ItemIndex(), 3));
    s.Agrupacion = static_cast<AgrupacionTarifas>(qBound(0, qnRadioGroupAgruparPor->ItemIndex(), 7));
    s.PorNombre = OrdenarPor->ItemIndex() == 1;
    // Needs Agrupacion and PorNombre, so it follows both.
    s.OrderBy = PrepararOrdenacion(s.Agrupacion, s.PorNombre);
    s.GroupBy = m_paginado.GroupBy;
    s.CodigoGrupo = m_paginado.CodigoActual();
    return s;
}

void TFormListadoDeTarifas::PrepararPaginado()
{
    // The argument is evaluated before the call, so the selection still carries the group and code
    // the paging held until now.
    m_paginado.Preparar(SeleccionActual());
}

// Rebuilds the grid's rows: one query run per tariff slot, merged in memory and written at the
// end. With no tariff ticked the loop is skipped and an empty merge is written.
void TFormListadoDeTarifas::construir()
{
    if (!DatosInformes || !m_mezcla)
        return;
    // A build starts "Aplicar"; only a build that ends stops it.
    ActivarAplicar();
    // Taken once, so all the tariffs of a build are read with the same criteria.
    const SeleccionTarifas s = SeleccionActual();
    // An empty result means the selection could not be prepared. The method then returns before
    // Vaciar, leaving the merge untouched and "Aplicar" active.
    const std::optional<ConsultaLineas> consulta = PrepararSeleccion(qConsultaTarifa->sql(), s);
    m_paginado.Mostrar();
    if (!consulta) {
        MostrarPregunta(QStringLiteral("Error"), QStringLiteral("Imposible Inicializar la Selección"));
        return;
    }
    m_mezcla->Vaciar();
    const QList<RanuraTarifa> ranuras = AsignarRanuras(*DatosInformes->RxTarifas);
    const OpcionesMezcla o{s.SinIntervalos, s.Agrupacion, s.Visualizar, DecimalesPrecioEmpresa};
    // The first statement of a build commits what was read before and frees memory; the others
    // read on in the same transaction, as the six statements of one listing.
    const auto reapertura = qScopeGuard([this] { qConsultaTarifa->ReaperturaLigera = false; });
    try {
        for (int i = 0; i < ranuras.size(); ++i) {
            // A fresh copy per tariff, so the values bound for one slot do not carry over to the
            // next.
            ConsultaLineas c = *consulta;
            c.asignar(QStringLiteral("ParGrupoEmpresas"), IdGrupoEmpresasSesion);
            c.asignar(QStringLiteral("ParCodigoTarifa"), ranuras.at(i).codigo);
            qConsultaTarifa->close();
            c.aplicar(*qConsultaTarifa);
            qConsultaTarifa->open();
            // Set after the first open. With three tariffs, the first open is a full one and the
            // second and third are light.
            qConsultaTarifa->ReaperturaLigera = true;
            // Slots count from 1, like the TARIFAFIJA_1 columns, while the list counts from 0.
            m_mezcla->Cargar(*qConsultaTarifa, i + 1, ranuras, o);
        }
    } catch (...) {
        // A failed build shows the rows of the tariffs merged until the failure.
        m_mezcla->Escribir();
        // Passes the original exception on. It also skips Desactivar, so "Aplicar" stays active
        // over the partial rows.
        throw;
    }
    // The guard acts only when the method returns, which would be after this close; the flag is
    // therefore reset here first.
    qConsultaTarifa->ReaperturaLigera = false;
    qConsultaTarifa->close();
    m_mezcla->Escribir();
    DatosInformes->RxListadoTarifas->first();
    DatosInformes->RxTarifas->first();
    Aplicar->Desactivar();
}

// Turns the current selection into the values the printed listing receives. ImpresionDe decides
// the listing type and any additional total from the grouping alone.
ArgumentosSeleccion TFormListadoDeTarifas::argumentos() const
{
    const SeleccionTarifas s = SeleccionActual();
    const ImpresionTarifas impresion = ImpresionDe(s.Agrupacion);
    ArgumentosSeleccion a;
    a.TipoListado = impresion.tipo;
    a.Usuario = UsuarioSesion;
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + DescripcionOrdenacion;
    // The ranges' codes; their names are not printed.
    CopiarCodigosRangos(s, a, RangosCatalogo::Entidades());
    // The article and family totals are requested for every grouping.
    a.TotalizarPorArticulo = 1;
    a.TotalizarPorFamilia = 1;
    // totalizar is a pointer to the member to switch on; it is null for a grouping that needs no
    // total besides the two above.
    if (impresion.totalizar)
        a.*impresion.totalizar = 1;
    return a;
}
