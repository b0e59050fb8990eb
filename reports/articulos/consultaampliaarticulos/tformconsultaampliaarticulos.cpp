/*
 * Runs the article listing's form: a selection page that gathers ranges, filters and order, and a
 * result page that shows, pages, sorts and prints the rows. A choice in the print menu stores the
 * kind of query and starts the run; construir() then takes a fresh SeleccionActual(), rewrites the
 * text of the article module's query and applies it. Paging and manual ordering go through
 * ObtenerConsulta() instead. The steps share OrderBy, the paging state, FuncionAmpliada and
 * ImprimirSoloNegativos, so these must be set before a build starts. The query belongs to
 * IBDatosArticulos, and the code allows for that module being absent.
 */
#include "reports/articulos/consultaampliaarticulos/tformconsultaampliaarticulos.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tibdatosarticulos.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/articulos/comun/consultatarifas.h"
#include "reports/articulos/comun/paginadoarticulos.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/ordenarorigenes.h"
#include "reports/comun/pasosinforme.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

// Points to the form built last. As a QPointer it also turns null by itself when that form is
// destroyed.
QPointer<TFormConsultaAmpliaArticulos> FormConsultaAmpliaArticulos;


namespace {

// tipoListado() casts the item's index straight to TipoListadoAmplia, so a text added or moved
// here needs the same change in the enumeration and in the upper limit of 5 used there.
const QStringList kTiposListado = {QStringLiteral("  Por Artículos"),    QStringLiteral("  Por Familias"),
                                   QStringLiteral("  Por Proveedores"),  QStringLiteral("  Por Fabricantes"),
                                   QStringLiteral("  Por Marcas"),       QStringLiteral("  Por Gamas")};
// subopcion() casts the index in the same way, with 3 as its upper limit.
const QStringList kOtrosArticulos = {QStringLiteral("  Totalizar por..."), QStringLiteral("  Por Familias"),
                                     QStringLiteral("  Por Grupo de Familia, Familia"),
                                     QStringLiteral("  Por Actividades, Grupos Familias, Familias")};

const char kInformacionFunciones[] =
    "\r\n\r\n\r\n   Ciertos listados que necesitan datos combinados de PROVEEDORES,\r\n   FAMILIAS, ACTIVIDADES, "
    "TARIFAS, FABRICANTES, etc...\r\n\r\n   Deberán obtenerse por la Opción: \"Funciones Ampliadas (+ Lento)\".";

// Null while the article module does not exist, so callers test the result before using it.
TqnIBQueryCalculada *consulta()
{
    return IBDatosArticulos ? IBDatosArticulos->qConsultaAmpliaArticulos : nullptr;
}

} // namespace

TFormConsultaAmpliaArticulos::TFormConsultaAmpliaArticulos(QWidget *parent)
    : TFormInforme(parent, "FormConsultaAmpliaArticulos", QStringLiteral("Listado General de Artículos y Tarifas"),
                   QStringLiteral("consultaampliaarticulos.htm"))
{
    setWindowTitle(QStringLiteral("Consulta Avanzada de Artículos"));
    // Created before crearDetalle(), which hands it to the paging.
    Query = CrearConsulta("Query");
    crearSeleccion();
    crearDetalle();
    FormConsultaAmpliaArticulos = this;
}

TFormConsultaAmpliaArticulos::~TFormConsultaAmpliaArticulos()
{
    // A newer form may have taken over the global pointer, and closing this one must not clear it
    // then.
    if (FormConsultaAmpliaArticulos == this)
        FormConsultaAmpliaArticulos = nullptr;
    // The query is the module's and not a child of this form, so it would stay open if it were not
    // closed here.
    if (TqnIBQueryCalculada *q = consulta())
        q->close();
}

// Lays out the page from top to bottom, with fila as the running row of the ranges' grid: each
// block takes the next row, so the order of the statements is the order on screen.
void TFormConsultaAmpliaArticulos::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(p);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    RangosCatalogo::Crear(*this, m_seleccion, g, fila, /*actividadesPrimero*/ false, {});

    // The tariff and the warehouse: one code each, empty for all of them.
    auto *cajaTarifa = new QGroupBox(QStringLiteral("  Tarifa  "), rangos);
    cajaTarifa->setObjectName(QStringLiteral("GroupBoxTarifa"));
    auto *lt = new QHBoxLayout(cajaTarifa);
    Tarifa = CrearBuscador(cajaTarifa, "Tarifa", {QStringLiteral("SELECT CODIGO, NOMBRE, IDTARIFAS FROM TARIFAS")},
                           {QStringLiteral("CODIGO@7@Código"), QStringLiteral("NOMBRE@35@Tarifa")}, false);
    Tarifa->setMaxLength(7);
    // A lookup starts disabled for the "all" box of a range; the tariff has none.
    Tarifa->setEnabled(true);
    lt->addWidget(Tarifa);
    lt->addStretch(1);
    // The code is mirrored into TarifaDesde, which SeleccionActual() reads. The connection exists
    // before FormShow() writes the default tariff, so the default arrives by the same path as
    // typed text.
    connect(Tarifa, &QLineEdit::textChanged, this, [this](const QString &t) { TarifaDesde = t; });

    auto *cajaAlmacen = new QGroupBox(QStringLiteral("  Almacén  "), rangos);
    cajaAlmacen->setObjectName(QStringLiteral("GroupBoxAlmacen"));
    auto *ga = new QGridLayout(cajaAlmacen);
    int filaAlmacen = 0;
    QCheckBox *sinCasilla = nullptr;
    // The range is created without an upper end, so the second control is ignored and only the
    // edit and its box are kept.
    std::tie(Almacen, std::ignore, sinCasilla) =
        CrearRango(Entidad::Almacenes, m_seleccion, ga, filaAlmacen,
                   {.titulo = QStringLiteral("Almacén"), .desde = QStringLiteral("Almacen"),
                    .casilla = QStringLiteral("AlmacenTodos"), .conHasta = false})
            .Controles();
    // The warehouse has no "all" box: an empty code lists every warehouse.
    MarcarTodos(sinCasilla, false);
    sinCasilla->hide();
    // SeleccionActual() takes the warehouse from this member and overwrites what the range left in
    // the copied selection.
    connect(Almacen, &QLineEdit::textChanged, this, [this](const QString &t) { AlmacenDesde = t; });
    StockMayordeCero = controlesinforme::casilla(cajaAlmacen, "StockMayordeCero",
                                                 QStringLiteral("No mostrar Art. Stock Cero"));
    StockMayordeCero->setToolTip(QStringLiteral("Muestra solo artículos con Stock distinto de Cero"));
    StockNegativo = controlesinforme::casilla(cajaAlmacen, "StockNegativo", QStringLiteral("No mostrar Art. Negativos"));
    StockNegativo->setToolTip(QStringLiteral("No muestra los Artículos con Stock en Negativo"));
    ga->addWidget(StockMayordeCero, filaAlmacen, 1);
    ga->addWidget(StockNegativo, filaAlmacen++, 2);
    g->addWidget(cajaTarifa, fila++, 0, 1, 4);
    g->addWidget(cajaAlmacen, fila++, 0, 1, 4);
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);

    auto *opciones = new QVBoxLayout;
    // Changing the listing type also puts the family combo back to its first item, through
    // PrepararOrdenacion().
    RadioGroupTipoListado = pasosinforme::GrupoRadio(p, "RadioGroupTipoListado", QStringLiteral("Tipo Listado  "),
                                                     kTiposListado, 1, [this] { PrepararOrdenacion(); });
    OrdenarPor = pasosinforme::GrupoRadio(p, "OrdenarPor", QStringLiteral("Ordenación Por..."),
                                          {QStringLiteral("  Código"), QStringLiteral("  Nombre")}, 1, [this] {
                                              // PrepararOrdenacion() would reset the family combo,
                                              // so a switch between code and name goes through the
                                              // other method to keep the sub-choice the user made.
                                              if (tipoListado() == TipoListadoAmplia::Familias)
                                                  PrepararOrdenacionFamilias();
                                              else
                                                  PrepararOrdenacion();
                                          });
    RGDescatalogados = GrupoDescatalogados(p);
    GroupBoxlistarTarifa = CajaListarTarifa(p, RadioButtonArticulosTodos, RadioButtonSoloLitarTarifa, qnButton2);
    pasosinforme::EnFila(opciones, {RadioGroupTipoListado, OrdenarPor});
    // The combo is shown only for the family listing; PrepararOrdenacion() hides it for the other
    // types.
    ComboBoxOtrosArticulos = pasosinforme::ComboSubopcion(p, opciones, "ComboBoxOtrosArticulos", kOtrosArticulos,
                                                          [this] { PrepararOrdenacionFamilias(); });
    opciones->addWidget(RGDescatalogados);
    opciones->addWidget(GroupBoxlistarTarifa);

    qnButton3 = controlesinforme::boton(p, "qnButton3", QStringLiteral("?"));
    connect(qnButton3, &QPushButton::clicked, this, [] { MostrarAviso(QString::fromUtf8(kInformacionFunciones)); });
    qnButton1 = controlesinforme::boton(p, "qnButton1", QStringLiteral("  IMPRIMIR SOLO NEGATIVOS"));
    connect(qnButton1, &QPushButton::clicked, this, [this] { qnButton1Click(); });
    auto *extra = new QWidget(p);
    auto *le = new QVBoxLayout(extra);
    le->setContentsMargins(0, 0, 0, 0);
    le->addWidget(qnButton3, 0, Qt::AlignRight);
    le->addWidget(qnButton1);
    pasosinforme::CerrarOpciones(*this, cuerpo, opciones, BotonConfirmar, SpeedButtonCerrar,
                                 [this] { BotonConfirmarClick(); }, "SpeedButtonCerrar", extra);

    pmObtenerListado = new QMenu(this);
    pmObtenerListado->setObjectName(QStringLiteral("pmObtenerListado"));
    MenuItem1 = pmObtenerListado->addAction(QStringLiteral("Consulta Estándar"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    ObtenerConsultaconFuncionesAmpliadaLento1 =
        pmObtenerListado->addAction(QStringLiteral("Consulta con Funciones Ampliada (+ Lento)"));
    ObtenerConsultaconFuncionesAmpliadaLento1->setObjectName(QStringLiteral("ObtenerConsultaconFuncionesAmpliadaLento1"));
    // The number passed on, 0 here and 1 below, ends up in FuncionAmpliada, which decides how the
    // print request treats the grid.
    connect(MenuItem1, &QAction::triggered, this, [this] { MenuItem1Click(0); });
    connect(ObtenerConsultaconFuncionesAmpliadaLento1, &QAction::triggered, this, [this] { MenuItem1Click(1); });
}

void TFormConsultaAmpliaArticulos::crearDetalle()
{
    // The control members named here are used from the next lines on, so the result page has to be
    // created before anything else in this method.
    Detalle = new PaginaResultado(
        *this, QStringLiteral("Detalle"),
        {.pagina = MIRANDEL_CONTROL(TabSheetDetalle), .rejilla = MIRANDEL_CONTROL(qnDBGridMovimientos),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacion),
         .listado = MIRANDEL_CONTROL(SpeedButtonListado), .excel = MIRANDEL_CONTROL(BotonExcel),
         .cerrar = MIRANDEL_CONTROL(SpeedButton1), .monedaEmpresa = MIRANDEL_CONTROL(SpeedButtonEuros),
         .monedaSecundaria = MIRANDEL_CONTROL(SpeedButtonPesetas)});
    ResultadoActivo = Detalle;
    // The customer listings' layout file holds this grid too, in a section of its own.
    Detalle->Fichero = QStringLiteral("ListadoClientes.ini");
    Detalle->PrefijoExcel = QString();
    Detalle->Columnas(ColumnasDeclaradas(QStringLiteral("consultaampliaarticulos"),
                                         QStringLiteral("ConsultaAmpliaArticulos")),
                      {QStringLiteral("AFECTASTOCK;CheckBox;1;0")});
    qnDBGridMovimientos->setMostrarPie(false);
    TqnDBGrid *g = qnDBGridMovimientos;
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Alternate rows in the listing's colour; the current row of the focused grid stands out.
    g->OnCalcCellColors = [g](data::Field *, QColor &fondo, QColor &texto, QFont &fuente, bool activa) {
        if (activa && g->hasFocus()) {
            fondo = QColor(166, 202, 240);
            texto = Qt::blue;
            fuente.setBold(true);
        }
    };
    g->setAlternatingRowColors(true);
    QPalette paleta = g->palette();
    paleta.setColor(QPalette::AlternateBase, QColor(253, 239, 223));
    g->setPalette(paleta);

    m_paginado.Form = this;
    m_paginado.Query = Query;
    // Form and Query are set before this call. The first callback prepares the groups again before
    // it builds; the second builds for the group where the paging already stands.
    m_paginado.Crear(
        *Detalle, FechaInicialGrupo,
        [this] {
            PrepararPaginado();
            ObtenerConsulta();
        },
        [this] { ObtenerConsulta(); });
    // These members are second names for controls held by m_paginado, so they can only be copied
    // once Crear() has made them.
    std::tie(AgruparPor, LabelAgrupadoPor, EditAgrupadoPor, SpeedButtonBuscarGrupo, SpeedButtonAnterior,
             SpeedButtonSiguiente, qnDBEditLookupGrupo) =
        std::tuple(m_paginado.Radios, m_paginado.Etiqueta, m_paginado.Texto, m_paginado.Buscar, m_paginado.Anterior,
                   m_paginado.Siguiente, m_paginado.Busqueda);

    // The grid's context menu exports as "Excel" does.
    std::tie(PopupMenuRejilla, ExportaraExcell1) = MenuExportarRejilla(this, *g, BotonExcel, "ExportaraExcell1");
    g->OnTitleButtonClick = [this](const QString &campo) { OrdenarPorTitulo(campo); };

    // "Listado" prints the rows as they stand; the manual ordering builds again without printing.
    SpeedButtonListado->disconnect();
    // The disconnect() above drops the connections made so far from this button's signals; without
    // it an earlier click handler would run as well as this one.
    connect(SpeedButtonListado, &QPushButton::clicked, this, [this] { ImprimirConsulta(); });
    connect(SpeedButtonOrdenacion, &QPushButton::clicked, this, [this] { SpeedButtonOrdenacionClick(); });

    // The ordering controls receive OrderBy by address. The form itself only clears it, before a
    // manual ordering, and reads it when a selection is taken.
    m_orden = ControlesOrdenacion::Crear(TabSheetSeleccion, LabelTipoListado, LabelOrdenaporPor, &OrderBy);
    std::tie(ListaCamposDisponibles, CamposDisponibles, OrdenadoPor, AscDes) =
        std::tuple(m_orden.ListaCamposDisponibles, m_orden.CamposDisponibles, m_orden.OrdenadoPor, m_orden.AscDes);
    // The captions keep the table's order and its repeated entries, so the list matches the same
    // table that AplicarManual() receives later.
    QStringList captions;
    for (const auto &[caption, columna] : ColumnasOrdenManual())
        captions << caption;
    m_orden.CargarCampos(captions);

    // Without the module the form still opens, but the grid has no data source and construir()
    // returns at once.
    if (IBDatosArticulos) {
        g->setDataSource(IBDatosArticulos->dsConsultaAmpliaArticulos);
        Detalle->Filas = IBDatosArticulos->qConsultaAmpliaArticulos;
        Detalle->DisenoFilas = [](int empresa, int mostrada) {
            IBDatosArticulos->SetqnCamposConsultaAmpliaArticulos(empresa, mostrada);
        };
    }
    Detalle->Construir = [this] { construir(); };
    // Every build from the menu ends in the print dialog (after a failed one too); paging and the
    // manual ordering build without it.
    Impresion = {ImprimirTras::CadaEjecucion, /*trasFallo*/ true, /*listadoEjecutaAntes*/ true};
    Peticion = [this] {
        TqnIBQueryCalculada *q = consulta();
        // The standard query does not refresh the grid while the record is prepared.
        const bool callar = FuncionAmpliada == 0 && q;
        // This must stay paired with enableControls() under the same condition: a return added
        // between the two would leave the grid frozen.
        if (callar)
            q->disableControls();
        const ArgumentosSeleccion args = argumentos();
        // The query can be closed at this point, for instance after construir() closed it and then
        // found no WHERE line. Printing needs it open, so it is opened again through the module.
        if (q && !q->isActive())
            IBDatosArticulos->AbrirDsConsultaAmpliaArticulos();
        if (callar)
            q->enableControls();
        QList<data::DataSet *> propios;
        if (IBDatosArticulos)
            propios << IBDatosArticulos->qConsultaAmpliaArticulos << IBDatosArticulos->QAlmacenesAgrupados;
        return pasosinforme::PeticionImpresion(args, propios, q);
    };
}

void TFormConsultaAmpliaArticulos::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    // The defaults go in when the form shows, so that closing a dialog keeps what the user chose.
    Almacen->setText(CodigoAlmacenDefecto);
    Tarifa->setText(CodigoTarifaDefecto);
    // Item 1 is "  Por Familias", so the form starts with the family listing and its combo
    // visible.
    RadioGroupTipoListado->setItemIndex(1);
    ComboBoxOtrosArticulos->setCurrentIndex(0);
    // Called directly, so that the order matches these defaults whether or not the setters above
    // ran their callbacks.
    PrepararOrdenacion();
    AgruparPor->setItemIndex(0);
    // Comes after the defaults because it passes on SeleccionActual(), which reads the warehouse,
    // tariff and order set above.
    PrepararPaginado();
    Detalle->CargarDisposicion();
}

TipoListadoAmplia TFormConsultaAmpliaArticulos::tipoListado() const
{
    // The bounds keep the cast inside the enumeration: an index below 0 becomes Articulos and one
    // above 5 becomes Gamas.
    return static_cast<TipoListadoAmplia>(qBound(0, RadioGroupTipoListado->ItemIndex(), 5));
}

SubopcionFamilias TFormConsultaAmpliaArticulos::subopcion() const
{
    // Qt gives -1 for a combo with nothing selected; that becomes TotalizarPor, which orders by
    // family.
    return static_cast<SubopcionFamilias>(qBound(0, ComboBoxOtrosArticulos->currentIndex(), 3));
}

// Applies the order of the chosen listing type and starts the family listing again from its first
// sub-choice. Callers that must keep the sub-choice use PrepararOrdenacionFamilias().
void TFormConsultaAmpliaArticulos::PrepararOrdenacion()
{
    const TipoListadoAmplia tipo = tipoListado();
    ComboBoxOtrosArticulos->setVisible(tipo == TipoListadoAmplia::Familias);
    if (tipo == TipoListadoAmplia::Familias)
        ComboBoxOtrosArticulos->setCurrentIndex(0);
    // The sub-choice is read after the reset above, so for families by code the result is "ORDER
    // BY FamiliasArticulos.CODIGO, Articulos.Codigo". The other types ignore it.
    const OpcionOrden o = OrdenTipoListado(tipo, subopcion(), OrdenarPor->ItemIndex() == 1);
    m_orden.Aplicar(&o);
}

// Works like PrepararOrdenacion() but leaves the combo's index alone. With item 2 and order by
// name it gives "ORDER BY GRUPOSFAMILIAS.CODIGO, FamiliasArticulos.CODIGO, Articulos.Nombre".
void TFormConsultaAmpliaArticulos::PrepararOrdenacionFamilias()
{
    ComboBoxOtrosArticulos->setVisible(true);
    const OpcionOrden o = OrdenTipoListado(TipoListadoAmplia::Familias, subopcion(), OrdenarPor->ItemIndex() == 1);
    m_orden.Aplicar(&o);
}

SeleccionConsultaAmplia TFormConsultaAmpliaArticulos::SeleccionActual() const
{
    // A copy, because the next step empties ranges in it while the user's own entries in
    // m_seleccion have to survive.
    SeleccionConsultaAmplia s = m_seleccion;
    // A range whose "all" box is ticked adds nothing, whatever its fields still hold.
    VaciarRangosTodos(*this, s, RangosCatalogo::Entidades());
    s.AlmacenDesde = AlmacenDesde;
    // The page has no upper warehouse field, so nothing may remain in this end of the range.
    s.AlmacenHasta.clear();
    s.Tarifa = TarifaDesde;
    // The radio items have to follow the order of DescatalogadosAmplia, whose last value, index 2,
    // adds no condition.
    s.Descatalogados = static_cast<DescatalogadosAmplia>(qBound(0, RGDescatalogados->ItemIndex(), 2));
    s.StockMayorDeCero = StockMayordeCero->isChecked();
    s.StockNegativo = StockNegativo->isChecked();
    s.SoloNegativos = ImprimirSoloNegativos == 1;
    s.SoloListarTarifa = RadioButtonSoloLitarTarifa->isChecked();
    s.OrderBy = OrderBy;
    s.GroupBy = m_paginado.GroupBy;
    // The code may be null when there is no current group; PrepararSeleccion() handles that case.
    s.CodigoGrupo = m_paginado.CodigoActual();
    return s;
}

// Builds nothing itself: the work starts in MenuItem1Click() once a menu entry is chosen, and
// closing the menu without a choice starts no build.
void TFormConsultaAmpliaArticulos::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    pasosinforme::MenuEnCursor(*pmObtenerListado);
}

void TFormConsultaAmpliaArticulos::MenuItem1Click(int tag)
{
    // Checked again because the menu action is a separate event from the button that opened the
    // menu.
    if (!SeleccionValida())
        return;
    // Runs while ImprimirSoloNegativos is still set, so the selection handed to the paging carries
    // the same stock filter as the build that follows.
    PrepararPaginado();
    // Has to be stored before the run, since the print request reads it to decide whether to hold
    // back the grid.
    FuncionAmpliada = tag;
    ObtenerListado();
    // Cleared only after the run, because SeleccionActual() reads it during the build; later
    // builds use the two stock boxes again.
    ImprimirSoloNegativos = 0;
}

void TFormConsultaAmpliaArticulos::qnButton1Click()
{
    if (!SeleccionValida())
        return;
    // Set after the check, so that a rejected selection does not arm the filter.
    ImprimirSoloNegativos = 1;
    BotonConfirmarClick();
}

// Unlike MenuItem1Click(), this neither prepares the groups nor changes FuncionAmpliada: the build
// keeps the current group and the kind of query chosen last.
void TFormConsultaAmpliaArticulos::ObtenerConsulta()
{
    if (SeleccionValida())
        EjecutarInforme();
}

void TFormConsultaAmpliaArticulos::ImprimirConsulta()
{
    ImprimirListado();
    // The standard query goes back to its first row once the dialog is closed.
    TqnIBQueryCalculada *q = consulta();
    // After the extended query the current row is left where printing put it. The other tests
    // cover an absent module and a closed query.
    if (FuncionAmpliada == 0 && q && q->isActive())
        q->first();
}

void TFormConsultaAmpliaArticulos::construir()
{
    TqnIBQueryCalculada *q = consulta();
    if (!q)
        return;
    // The selection is taken once, so the whole statement is built from a single state of the
    // page.
    const SeleccionConsultaAmplia s = SeleccionActual();
    m_paginado.Mostrar();
    q->close();
    // The source text is the query's own, which still holds the conditions of the last build until
    // PrepararSeleccion() cuts it back to the WHERE line.
    const std::optional<ConsultaLineas> c = PrepararSeleccion(q->sql(), s);
    if (!c) {
        // The query has been closed by now and its text is untouched, so the grid is left without
        // rows.
        MostrarPregunta(QStringLiteral("Error"), QStringLiteral("Imposible Inicializar la Selección"));
        return;
    }
    c->aplicar(*q);
}

void TFormConsultaAmpliaArticulos::PrepararPaginado()
{
    m_paginado.Preparar(SeleccionActual());
}

void TFormConsultaAmpliaArticulos::SpeedButtonOrdenacionClick()
{
    if (!m_orden.DialogoListas(this))
        return;
    OrdenarPor->setItemIndex(0);
    // Cleared after the radio is set, not before: setting it can run the callback that applies the
    // listing type's order, and that text must not survive into the manual ordering.
    OrderBy.clear();
    m_orden.AplicarManual(ColumnasOrdenManual());
    // Builds without the print dialog, and with the paging group that is current.
    ObtenerConsulta();
}

// Sorts the rows of the query that is already open and does not build it again, so the selection
// and the paging group stay as they are.
void TFormConsultaAmpliaArticulos::OrdenarPorTitulo(const QString &campo)
{
    if (!SeleccionValida())
        return;
    TqnIBQueryCalculada *q = consulta();
    // Null when the module is absent, the query is closed or the grid's column has no field in it;
    // the click is then ignored without a message.
    data::Field *f = q && q->isActive() ? q->findField(campo) : nullptr;
    if (!f)
        return;
    if (!ConfirmarOrdenPorCampo(*f))
        return;
    // The next build goes back to the listing type's order: OrderBy stays as it is.
    if (EjecutarConPanel([&] {
            // A failed sort is reported here, inside the panel's step. The repaint below depends
            // on the result of EjecutarConPanel(), not on that of the sort.
            if (!OrdenarPorOrigenes(*q, {f->origin()}, true))
                MostrarMensaje(QStringLiteral("Error"), QStringLiteral("No se puede ordenar por este Campo."), 2);
        }))
        Detalle->Repintar();
}

// Collects what the print needs from the controls as they stand when it is called, using the same
// SeleccionActual() as the build.
ArgumentosSeleccion TFormConsultaAmpliaArticulos::argumentos() const
{
    const SeleccionConsultaAmplia s = SeleccionActual();
    const ImpresionAmplia impresion = ImpresionDe(tipoListado(), subopcion());
    ArgumentosSeleccion a;
    a.TipoListado = impresion.tipo;
    a.Usuario = UsuarioSesion;
    // Takes the visible label rather than the listing type's own text, so the printed heading
    // repeats the order shown on the selection page.
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + LabelOrdenaporPor->text();
    a.CodigoAlmacenDesde = s.AlmacenDesde;
    // The ranges' codes; their names are not printed.
    CopiarCodigosRangos(s, a, RangosCatalogo::Entidades());
    // Article and family totals are on for every listing type; the loop below only adds to them.
    // For Gamas the result is listing 354 with these two and TotalizarPorGamas set to 1.
    a.TotalizarPorArticulo = 1;
    a.TotalizarPorFamilia = 1;
    for (int ArgumentosSeleccion::*f : impresion.totalizar)
        a.*f = 1;
    return a;
}
