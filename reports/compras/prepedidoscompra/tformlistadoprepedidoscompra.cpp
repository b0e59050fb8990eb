/*
 * Computes, lists, edits and saves the user's purchase pre-orders, and turns them into orders.
 * "Confirmar" checks the selection, sets the ordering of the listing type, has the purchases
 * module compute the table and opens the listing on the detail page; choosing a saved reference
 * opens it without computing. All paths share the module's one listing query, which
 * AbrirListadoPrePedidos rebuilds from the option, Referencia_PrePedido, ID_Pedido and Orden, so
 * these must be set before it runs. Saving writes a reference into the open rows, and generation
 * uses that reference to hand the list to the server.
 */
#include "reports/compras/prepedidoscompra/tformlistadoprepedidoscompra.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/common/wincolor.h"
#include "controls/busy/busypanel.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"
#include "core/mensajes/presentadormensajes.h"
#include "core/modules/tdatoscompras.h"
#include "core/modules/tdatosinformes.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/compras/prepedidoscompra/tformduplicarpedidoscompra.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QPointer<TFormListadoPrePedidosCompra> FormListadoPrePedidosCompra;

using namespace controlesinforme;

// Held in a variable so that another function can answer in place of the input box. Nothing
// returned means the prompt was cancelled; an accepted empty text comes back as an empty string,
// and GuardarReferenciaPrePedido treats the two differently.
std::function<std::optional<QString>(const QString &, const QString &, const QString &)>
    TFormListadoPrePedidosCompra::PedirReferencia = [](const QString &titulo, const QString &texto,
                                                       const QString &propuesto) -> std::optional<QString> {
    bool ok = false;
    const QString r = QInputDialog::getText(QApplication::activeWindow(), titulo, texto, QLineEdit::Normal, propuesto, &ok);
    if (!ok)
        return std::nullopt;
    return r;
};

namespace {

// Used both for FicheroRejillaPrePedidos and for the detail page's Fichero, so the path reported
// and the file the page is given stay the same.
const char *const kFichero = "Pre-PedidosCompra.ini";
constexpr int kTipoListado = 710;


TqnRadioGroup *grupo(QWidget *padre, const char *nombre, const QString &titulo, const QStringList &items)
{
    auto *g = new TqnRadioGroup(padre);
    g->setObjectName(QLatin1String(nombre));
    g->setTitle(titulo);
    g->setItems(items);
    // The first item is the default, so the form starts with the ordering by group, family and
    // article and with the option Nuevo.
    g->setItemIndex(0);
    return g;
}

// A read-only selector also loses its calendar popup; it then only displays a date worked out by
// the form.
QDateTimeEdit *selector(QWidget *padre, const char *nombre, bool soloLectura)
{
    auto *e = new QDateTimeEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setReadOnly(soloLectura);
    e->setCalendarPopup(!soloLectura);
    return e;
}

// An empty QVariant stands for no result set, a closed one or a field that is not there. The
// callers convert it, so a missing order id reads as 0 and a missing reference as an empty text.
QVariant valorResultado(TqnDBEditLookup *e, const char *campo)
{
    data::DataSet *ds = e->DataSetResultado();
    const data::Field *f = ds && ds->isActive() ? ds->findField(QLatin1String(campo)) : nullptr;
    return f ? f->value() : QVariant();
}

} // namespace

TFormListadoPrePedidosCompra::TFormListadoPrePedidosCompra(QWidget *parent) : TFormInforme(parent)
{
    setObjectName(QStringLiteral("FormListadoPrePedidosCompra"));
    setWindowTitle(QStringLiteral("Listado de Pre-Pedidos de Compra"));
    fcLabelTitulo->setText(QStringLiteral("Pre-Pedidos Compra"));
    PageControlOpciones->setTabText(0, QStringLiteral("  Selección  "));
    // Builds the selection controls before the detail page, whose callbacks read the listing type,
    // the option and the dates from them.
    crearSeleccion();
    crearDetalle();
    Orden.Cargar(CaptionsOrdenPrePedidos());
}

// The global pointer is cleared only when it still refers to this form.
TFormListadoPrePedidosCompra::~TFormListadoPrePedidosCompra()
{
    if (FormListadoPrePedidosCompra == this)
        FormListadoPrePedidosCompra = nullptr;
}

QString TFormListadoPrePedidosCompra::FicheroRejillaPrePedidos()
{
    return FicheroRejilla(QLatin1String(kFichero));
}

// Goes in three steps: build the controls, set the start values, connect the signals. The order
// matters, because setting the dates after connecting would already run the handlers that
// recompute the comparison period.
void TFormListadoPrePedidosCompra::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto *cuerpo = new QHBoxLayout(p);
    auto *izquierda = new QVBoxLayout;

    auto *rangos = new QGroupBox(QStringLiteral("Selección de datos (Pre-Pedidos Nuevos)"), p);
    auto *g = new QGridLayout(rangos);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    // Creates one "from, to, all" row and returns its three controls, which std::tie stores in the
    // form's members. Both lookups get the same window caption.
    auto rango = [&](Entidad e, const char *titulo, const char *desde, const char *hasta, const char *casilla,
                     const char *caption) {
        FilaRango &r = CrearRango(e, m_seleccion, g, fila,
                                  {.titulo = QString::fromUtf8(titulo), .todos = QStringLiteral("Todos"),
                                   .desde = QLatin1String(desde), .hasta = QLatin1String(hasta),
                                   .casilla = QLatin1String(casilla)});
        r.Desde->Caption_Ventana = QString::fromUtf8(caption);
        r.Hasta->Caption_Ventana = QString::fromUtf8(caption);
        return r.Controles();
    };
    std::tie(qnDBEditLookupArticulosDesde, qnDBEditLookupArticulosHasta, CheckBoxArticulosTodos) =
        rango(Entidad::Articulos, "Artículos", "qnDBEditLookupArticulosDesde", "qnDBEditLookupArticulosHasta",
              "CheckBoxArticulosTodos", "Seleccione un Articulo");
    std::tie(qnDBEditLookupFamiliasDesde, qnDBEditLookupFamiliasHasta, CheckBoxFamiliasTodos) =
        rango(Entidad::Familias, "Familias", "qnDBEditLookupFamiliasDesde", "qnDBEditLookupFamiliasHasta",
              "CheckBoxFamiliasTodos", "Seleccione una Familia");
    std::tie(qnDBEditLookupGrupoFamDesde, qnDBEditLookupGrupoFamHasta, CheckBoxGrupoFamTodos) =
        rango(Entidad::GruposFamilias, "Grupo Familias", "qnDBEditLookupGrupoFamDesde", "qnDBEditLookupGrupoFamHasta",
              "CheckBoxGrupoFamTodos", "Seleccione un Grupo");
    std::tie(qnDBEditLookupAlmacenDesde, qnDBEditLookupAlmacenHasta, CheckBoxAlmacenesTodos) =
        rango(Entidad::Almacenes, "Almacenes", "qnDBEditLookupAlmacenDesde", "qnDBEditLookupAlmacenHasta",
              "CheckBoxAlmacenesTodos", "Seleccione un Articulo");
    g->setRowStretch(fila, 1);
    izquierda->addWidget(rangos, 1);

    // The period to order: from the moment the form was made to the end the user picks.
    GroupBoxPeriodoPedir = new QGroupBox(QStringLiteral("  Periodo a Pedir  "), p);
    GroupBoxPeriodoPedir->setObjectName(QStringLiteral("GroupBoxPeriodoPedir"));
    auto *gp = new QGridLayout(GroupBoxPeriodoPedir);
    DateTimePickerDesde = selector(GroupBoxPeriodoPedir, "DateTimePickerDesde", false);
    // Never shown: it only holds the start of the period, which the user reads in the title of the
    // group box instead. The computation and the comparison period still take their start from it.
    DateTimePickerDesde->setVisible(false);
    DateTimePickerHasta = SelectorFecha(GroupBoxPeriodoPedir, "DateTimePickerHasta");
    ComboBoxReaprovisiones = new QComboBox(GroupBoxPeriodoPedir);
    ComboBoxReaprovisiones->setObjectName(QStringLiteral("ComboBoxReaprovisiones"));
    ComboBoxReaprovisiones->addItems({QStringLiteral("1 Mes"), QStringLiteral("3 Meses"), QStringLiteral("6 Meses"),
                                      QStringLiteral("12 Meses")});
    gp->addWidget(DateTimePickerDesde, 0, 0);
    gp->addWidget(new QLabel(QStringLiteral("Hasta"), GroupBoxPeriodoPedir), 0, 1);
    gp->addWidget(DateTimePickerHasta, 0, 2);
    gp->addWidget(new QLabel(QStringLiteral("Reaprovisiones Vista"), GroupBoxPeriodoPedir), 1, 1);
    gp->addWidget(ComboBoxReaprovisiones, 1, 2);
    izquierda->addWidget(GroupBoxPeriodoPedir);

    // The comparison period.
    auto *comparacion = new QGroupBox(QStringLiteral("  Según Periodo  Ventas Anterior  "), p);
    auto *gc = new QGridLayout(comparacion);
    RadioButtonAnioAnterior = new QRadioButton(QStringLiteral("Según Ventas del año anterior"), comparacion);
    RadioButtonAnioAnterior->setObjectName(QStringLiteral("RadioButtonAnioAnterior"));
    RadioButtonAnioAnterior->setChecked(true);
    RadioButtonElegirPeriodo = new QRadioButton(QStringLiteral("Elegir Periodo"), comparacion);
    RadioButtonElegirPeriodo->setObjectName(QStringLiteral("RadioButtonElegirPeriodo"));
    DateTimePickerAnioAnteriorDesde = selector(comparacion, "DateTimePickerAnioAnteriorDesde", true);
    DateTimePickerAnioAnteriorHasta = selector(comparacion, "DateTimePickerAnioAnteriorHasta", true);
    DateTimePickerElegirDesde = SelectorFecha(comparacion, "DateTimePickerElegirDesde");
    DateTimePickerElegirHasta = SelectorFecha(comparacion, "DateTimePickerElegirHasta");
    gc->addWidget(RadioButtonAnioAnterior, 0, 0);
    gc->addWidget(RadioButtonElegirPeriodo, 1, 0);
    gc->addWidget(new QLabel(QStringLiteral("Desde"), comparacion), 0, 1);
    gc->addWidget(DateTimePickerAnioAnteriorDesde, 0, 2);
    // Shares its grid cell with the last-year selector, as the "Hasta" pair does below. Just one
    // pair may be visible at a time, which the toggled handler of RadioButtonAnioAnterior takes
    // care of.
    gc->addWidget(DateTimePickerElegirDesde, 0, 2);
    gc->addWidget(new QLabel(QStringLiteral("Hasta"), comparacion), 1, 1);
    gc->addWidget(DateTimePickerAnioAnteriorHasta, 1, 2);
    gc->addWidget(DateTimePickerElegirHasta, 1, 2);
    DateTimePickerElegirDesde->setVisible(false);
    DateTimePickerElegirHasta->setVisible(false);
    // The chosen period bounds the sales compared while "Elegir Periodo" is: checked with the ranges.
    RegistrarRangoFechas(
        QStringLiteral("ElegirPeriodo"), QStringLiteral("Elegir Periodo"), DateTimePickerElegirDesde,
        DateTimePickerElegirHasta, nullptr, [this] { return RadioButtonElegirPeriodo->isChecked(); },
        [this] { RadioButtonElegirPeriodo->setChecked(true); });
    izquierda->addWidget(comparacion);
    cuerpo->addLayout(izquierda, 3);

    auto *derecha = new QVBoxLayout;
    RadioGroupTipoListado = grupo(p, "RadioGroupTipoListado", QStringLiteral("  Tipo Listado  "),
                                  {QStringLiteral("  Por Grupo, Familia y Artículo "), QStringLiteral("  Por Familia y Artículo"),
                                   QStringLiteral("  Por Artículo")});
    RadioGroupListados = grupo(p, "RadioGroupListados", QStringLiteral("  Opciones Pre-Pedidos  "),
                               {QStringLiteral("  Nuevo"), QStringLiteral("  Consultar Pendientes"),
                                QStringLiteral("  Consultar Realizados")});
    RadioGroupListados->OnClick = [this] { RadioGroupListadosClick(); };
    // The references the user saved in this company: pending ones, and those made into orders.
    auto referencia = [&](const char *nombre, const QStringList &sql) {
        auto *c = new TqnDBEditLookup(p);
        c->setObjectName(QLatin1String(nombre));
        c->DataBase = DatosSesion ? DatosSesion->BaseDatosTessara : nullptr;
        c->setSQL(sql);
        c->FormatoCampos = {QStringLiteral("REFERENCIA_PREPEDIDO@25@Referencia")};
        // No company filter is asked of the lookup, since its statement already limits the rows by
        // PARUSUARIO and PAREMPRESA. FormShow supplies both values.
        c->setOpcionesBusqueda(TOpciones());
        c->Ventana_Scan_Grande = false;
        c->setVisible(false);
        return c;
    };
    qnDBEditLookupReferenciaPtes = referencia("qnDBEditLookupReferenciaPtes", SqlReferenciasPendientes());
    qnDBEditLookupReferenciaHechos = referencia("qnDBEditLookupReferenciaHechos", SqlReferenciasRealizadas());
    // Confirming a reference opens its listing at once, without the "Confirmar" button and without
    // a new computation.
    qnDBEditLookupReferenciaPtes->OnConfirmarCambios = [this](QObject *) { ReferenciaPendienteElegida(); };
    qnDBEditLookupReferenciaHechos->OnConfirmarCambios = [this](QObject *) { ReferenciaRealizadaElegida(); };
    derecha->addWidget(RadioGroupTipoListado);
    derecha->addWidget(RadioGroupListados);
    derecha->addWidget(qnDBEditLookupReferenciaPtes);
    derecha->addWidget(qnDBEditLookupReferenciaHechos);
    derecha->addStretch(1);
    pasosinforme::BotonesSeleccion(derecha, p, BotonConfirmar, SpeedButtonCerrar2);
    SpeedButtonCerrar2->setObjectName(QStringLiteral("SpeedButtonCerrar2"));
    SpeedButtonCerrar2->setToolTip(QStringLiteral("Cerrar Consulta"));
    cuerpo->addLayout(derecha, 2);

    // Start values: the period from now, one month ahead, and the year before.
    const QDateTime ahora = QDateTime::currentDateTime();
    GroupBoxPeriodoPedir->setTitle(QStringLiteral("  Periodo a Pedir desde ")
                                   + ahora.date().toString(QStringLiteral("dd/MM/yyyy")));
    DateTimePickerDesde->setDateTime(ahora);
    // One month ahead, matching "1 Mes", the first item of ComboBoxReaprovisiones. A form made on
    // 31 January proposes 28 February.
    DateTimePickerHasta->setDate(DesplazarFecha(1, 0, ahora));
    const QDate anteriorDesde = DesplazarFecha(0, -1, ahora);
    // An end one month ahead, moved a year back, always lies before now, so the limit applied by
    // CalcularPeriodoAnioAnterior is not needed for these first values.
    const QDate anteriorHasta = DesplazarFecha(0, -1, DateTimePickerHasta->date().startOfDay());
    DateTimePickerElegirDesde->setDate(anteriorDesde);
    DateTimePickerElegirHasta->setDate(anteriorHasta);
    DateTimePickerAnioAnteriorDesde->setDateTime(anteriorDesde.startOfDay());
    DateTimePickerAnioAnteriorHasta->setDateTime(anteriorHasta.startOfDay());

    connect(ComboBoxReaprovisiones, &QComboBox::currentIndexChanged, this,
            &TFormListadoPrePedidosCompra::ComboBoxReaprovisionesChange);
    // While "Elegir Periodo" is checked the last-year dates are left as they are; they are brought
    // up to date when the user returns to the other option.
    auto recalcular = [this] {
        if (RadioButtonAnioAnterior->isChecked())
            CalcularPeriodoAnioAnterior();
    };
    connect(DateTimePickerHasta, &QDateEdit::dateChanged, this, recalcular);
    connect(DateTimePickerDesde, &QDateTimeEdit::dateTimeChanged, this, recalcular);
    // Checking either button toggles this one, by click or from code, so a single handler covers
    // both directions. Going back to the last-year option recomputes, because the period to order
    // may have changed meanwhile.
    connect(RadioButtonAnioAnterior, &QRadioButton::toggled, this, [this](bool marcado) {
        DateTimePickerAnioAnteriorDesde->setVisible(marcado);
        DateTimePickerAnioAnteriorHasta->setVisible(marcado);
        DateTimePickerElegirDesde->setVisible(!marcado);
        DateTimePickerElegirHasta->setVisible(!marcado);
        if (marcado)
            CalcularPeriodoAnioAnterior();
    });
    connect(BotonConfirmar, &QPushButton::clicked, this, &TFormListadoPrePedidosCompra::BotonConfirmarClick);
    connect(SpeedButtonCerrar2, &QPushButton::clicked, this, &TFormInforme::Cerrar);
}

void TFormListadoPrePedidosCompra::crearDetalle()
{
    // Comes first because it creates the page, the grid and the buttons that the rest of this
    // method configures through the form's members.
    Detalle = new PaginaResultado(
        *this, QStringLiteral("Detalle"),
        {.pagina = MIRANDEL_CONTROL(TabSheetDetalle), .rejilla = MIRANDEL_CONTROL(qnDBGridConsulta),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacion),
         .listado = MIRANDEL_CONTROL(SpeedButtonListadoConsulta), .excel = MIRANDEL_CONTROL(SpeedButton1),
         .cerrar = MIRANDEL_CONTROL(SpeedButtonCerrar)});
    ResultadoActivo = Detalle;
    SpeedButtonCerrar->setToolTip(QStringLiteral("Cerrar Consulta"));
    SpeedButtonPedidos = boton(TabSheetDetalle, "SpeedButtonPedidos", QStringLiteral("Generar Pedidos"),
                               QStringLiteral("Generar Pedidos de Compra"));
    SpeedButtonGuardarPrePedidos =
        boton(TabSheetDetalle, "SpeedButtonGuardarPrePedidos", QStringLiteral("Guardar Pre-Pedido"),
              QStringLiteral("Guardar Pre-Pedido para consultar/confirmar posteriormente"));
    // Places the two buttons in the page's bottom row at positions 1 and 2, with order generation
    // before saving.
    Detalle->Abajo->insertWidget(1, SpeedButtonPedidos);
    Detalle->Abajo->insertWidget(2, SpeedButtonGuardarPrePedidos);
    Detalle->Fichero = QLatin1String(kFichero);
    Detalle->PrefijoExcel = QString();

    TqnDBGrid *g = qnDBGridConsulta;
    g->Selected = ColumnasDeclaradas(QStringLiteral("prepedidoscompra"), QStringLiteral("Columnas"));
    g->setMostrarPie(false);
    g->setTitleColor(0x8AE0FD);
    g->setAlternatingRowColor(0xDFEFFD);
    g->EnterToTab = true;
    // The grid is edited in place: the quantities to order (and the reference) are stored as
    // each row is left; no statement removes a stored pre-order, so the delete key does nothing.
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                       | QAbstractItemView::AnyKeyPressed);
    g->OnKeyDown = [](int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            key = 0;
    };
    // Two rules run in order and the second overrides the first. The active cell of the focused
    // grid gets its own background and bold blue text, but the two quantity columns stay white
    // with bold red text even when active, so the editable amounts stand out.
    g->OnCalcCellColors = [g](data::Field *campo, QColor &fondo, QColor &texto, QFont &fuente, bool activa) {
        if (activa && g->hasFocus()) {
            fondo = wincolor::toQColor(0xF0CAA6);
            texto = Qt::blue;
            fuente.setBold(true);
        }
        // The field can be null, so it is tested before its name is read. The names are compared
        // without regard to case.
        if (campo && (campo->fieldName().compare(QLatin1String("STOCK_A_PEDIR1"), Qt::CaseInsensitive) == 0
                      || campo->fieldName().compare(QLatin1String("STOCK_A_PEDIR2"), Qt::CaseInsensitive) == 0)) {
            fondo = Qt::white;
            texto = Qt::red;
            fuente.setBold(true);
        }
    };
    // Row height is 1.3 times the font height plus 4 pixels, in whole numbers: a font 15 high
    // gives 19 + 4 = 23.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() * 13 / 10 + 4);
    // Without the purchases module the grid stays without data; the methods that use the query
    // test for the module again.
    if (DatosCompras) {
        g->setDataSource(DatosCompras->dsListadoPrepedidosCompra);
        Detalle->Filas = DatosCompras->qListadoPrepedidosCompra;
    }
    g->ApplySelected();
    // The page is told not to open datasets, because AbrirListadoPrePedidos closes the query,
    // gives it the current statement and opens it itself.
    Detalle->AbrirDatasets = false;
    Detalle->Construir = [this] { AbrirListadoPrePedidos(); };

    // Every "  OBTENER EL LISTADO" opens the print dialog (the form drives it itself); "Listado"
    // before a computation opens the listing without computing.
    Impresion = {ImprimirTras::Nunca, false, false};
    // The request is made when it is asked for, not here, so it carries the dates, ranges and
    // ordering text of that moment.
    Peticion = [this] { return PeticionPrePedidos(); };

    connect(SpeedButtonOrdenacion, &QPushButton::clicked, this, &TFormListadoPrePedidosCompra::SpeedButtonOrdenacionClick);
    connect(SpeedButtonGuardarPrePedidos, &QPushButton::clicked, this,
            &TFormListadoPrePedidosCompra::SpeedButtonGuardarPrePedidosClick);
    connect(SpeedButtonPedidos, &QPushButton::clicked, this, &TFormListadoPrePedidosCompra::SpeedButtonPedidosClick);
}

// Takes the session's user, company and group here and not in the constructor, so the filters
// follow the session at the time the form is shown. The lookups need them before any search.
void TFormListadoPrePedidosCompra::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    for (TqnDBEditLookup *e : {qnDBEditLookupArticulosDesde, qnDBEditLookupArticulosHasta, qnDBEditLookupFamiliasDesde,
                               qnDBEditLookupFamiliasHasta, qnDBEditLookupGrupoFamDesde, qnDBEditLookupGrupoFamHasta,
                               qnDBEditLookupAlmacenDesde, qnDBEditLookupAlmacenHasta})
        e->ValorGrupoEmpresas = IdGrupoEmpresasSesion;
    // These two names must match the parameters in SqlReferenciasPendientes and
    // SqlReferenciasRealizadas.
    for (TqnDBEditLookup *e : {qnDBEditLookupReferenciaPtes, qnDBEditLookupReferenciaHechos})
        e->setParametrosSQL({{QStringLiteral("PARUSUARIO"), IdUsuarioSesion}, {QStringLiteral("PAREMPRESA"), IdEmpresaSesion}});
    for (QCheckBox *c : {CheckBoxArticulosTodos, CheckBoxFamiliasTodos, CheckBoxGrupoFamTodos, CheckBoxAlmacenesTodos})
        MarcarTodos(c, true);
    Detalle->CargarDisposicion();
}

// The items of RadioGroupListados have to keep the order of the enum, since the index is cast
// directly. Out of range values are pulled in: -1 counts as Nuevo.
OpcionPrePedidos TFormListadoPrePedidosCompra::opcion() const
{
    return static_cast<OpcionPrePedidos>(qBound(0, RadioGroupListados->ItemIndex(), 2));
}

// Shows the one reference lookup that fits the option; Nuevo hides both. Nothing is opened until a
// reference is confirmed or "Confirmar" is pressed.
void TFormListadoPrePedidosCompra::RadioGroupListadosClick()
{
    qnDBEditLookupReferenciaPtes->setVisible(opcion() == OpcionPrePedidos::Pendientes);
    qnDBEditLookupReferenciaHechos->setVisible(opcion() == OpcionPrePedidos::Realizados);
}

// Fills the two read-only selectors and nothing else. ParametrosActuales does not read them:
// AsignarPeriodos derives the last-year period again from the period to order.
void TFormListadoPrePedidosCompra::CalcularPeriodoAnioAnterior()
{
    const auto [desde, hasta] = PeriodoAnioAnterior(DateTimePickerDesde->dateTime(),
                                                    DateTimePickerHasta->date().startOfDay(), QDateTime::currentDateTime());
    DateTimePickerAnioAnteriorDesde->setDateTime(desde);
    DateTimePickerAnioAnteriorHasta->setDateTime(hasta);
}

// Counts from the hidden start date: with a start of 10 March 2025, item 2 ("6 Meses") sets the
// end to 10 September 2025.
void TFormListadoPrePedidosCompra::ComboBoxReaprovisionesChange(int item)
{
    DateTimePickerHasta->setDate(HastaReaprovision(item, DateTimePickerDesde->dateTime()));
    // Called directly because setDate emits no signal when the end date stays the same.
    if (RadioButtonAnioAnterior->isChecked())
        CalcularPeriodoAnioAnterior();
}

// Puts back the fixed ordering of the listing type and drops columns chosen by hand; the direction
// is kept. Type 1 leaves "Cod Familia" and "Cod Artículo" in OrdenadoPor and the other twelve
// captions in Disponibles.
void TFormListadoPrePedidosCompra::PrepararTipoListado()
{
    const OrdenTipoListado &o = OrdenPorTipoListado(RadioGroupTipoListado->ItemIndex());
    Orden.Disponibles = CaptionsOrdenPrePedidos();
    Orden.OrdenadoPor.clear();
    for (const QString &c : o.Captions) {
        // A caption stands in just one of the two lists, so it cannot be offered again while it
        // already orders the listing.
        Orden.Disponibles.removeAll(c);
        Orden.OrdenadoPor << c;
    }
    MostrarOrden(o.TipoListado, o.OrdenadoPor);
}

// Gathers what the computation needs from the controls. The end dates are passed as midnight of
// the chosen day, while the start keeps the moment the form was made.
ParametrosPrePedidos TFormListadoPrePedidosCompra::ParametrosActuales() const
{
    ParametrosPrePedidos p;
    p.ArticuloDesde = qnDBEditLookupArticulosDesde->text();
    p.ArticuloHasta = qnDBEditLookupArticulosHasta->text();
    p.FamiliaDesde = qnDBEditLookupFamiliasDesde->text();
    p.FamiliaHasta = qnDBEditLookupFamiliasHasta->text();
    p.GrupoFamiliaDesde = qnDBEditLookupGrupoFamDesde->text();
    p.GrupoFamiliaHasta = qnDBEditLookupGrupoFamHasta->text();
    p.AlmacenDesde = qnDBEditLookupAlmacenDesde->text();
    p.AlmacenHasta = qnDBEditLookupAlmacenHasta->text();
    AsignarPeriodos(p, DateTimePickerDesde->dateTime(), DateTimePickerHasta->date().startOfDay(),
                    DateTimePickerElegirDesde->date().startOfDay(), DateTimePickerElegirHasta->date().startOfDay());
    p.Empresa = IdEmpresaSesion;
    p.Usuario = IdUsuarioSesion;
    return p;
}

void TFormListadoPrePedidosCompra::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    // Has to run before the computation, which opens the listing with the columns found in Orden.
    // Only this button resets them; the ordering dialog calls EjecutarConsulta directly and so
    // keeps its own choice.
    PrepararTipoListado();
    const bool hecho = EjecutarConsulta();
    MostrarPagina(TabSheetDetalle);
    // After a failed computation the table may hold rows of an earlier one: nothing is printed.
    if (hecho)
        ImprimirListado();
}

// Returns true only if the computation finished and the listing was opened; BotonConfirmarClick
// prints on that result alone. Exceptions do not leave this method: they are kept, shown when
// needed and turned into false.
bool TFormListadoPrePedidosCompra::EjecutarConsulta()
{
    // Every computation of the list (the button, the manual ordering) is made of a checked selection.
    if (!SeleccionValida())
        return false;
    std::exception_ptr error;
    {
        // The busy panel lasts as long as this block. The error is kept in a variable outside, so
        // the message appears once the panel is gone.
        BusyPanel::Scope espera(PanelEspera);
        try {
            const ParametrosPrePedidos p = ParametrosActuales();
            if (!DatosCompras)
                throw std::runtime_error("Módulo de compras no disponible");
            const FinOperacion fin = DatosCompras->EjecutarListadoPrepedidosCompra(
                p.ArticuloDesde, p.ArticuloHasta, p.FamiliaDesde, p.FamiliaHasta, p.GrupoFamiliaDesde,
                p.GrupoFamiliaHasta, p.AlmacenDesde, p.AlmacenHasta, p.PedidoDesde, p.PedidoHasta, p.PeriodoDesde,
                p.PeriodoHasta, p.AnteriorDesde, p.AnteriorHasta);
            // A database error was shown and abandons the run; any other failure goes on to the
            // listing of what the table holds.
            if (fin == FinOperacion::ErrorBaseDatos)
                throw EAbortoSilencioso();
            AbrirListadoPrePedidos();
            // The listing is open, but the run still counts as not done, so the caller does not
            // print rows the computation may not have renewed.
            if (fin != FinOperacion::Hecha)
                error = std::make_exception_ptr(EAbortoSilencioso());
        } catch (...) {
            error = std::current_exception();
        }
    }
    MostrarPagina(TabSheetDetalle);
    if (!error)
        return true;
    bool mostrar = true;
    // Throwing the kept error again is how its type is found out. A silent abort is reported only
    // if no listing is open; any other exception falls into the empty handler, which leaves
    // `mostrar` true.
    try {
        std::rethrow_exception(error);
    } catch (const EAbortoSilencioso &) {
        // A failure other than the database's was already told and the listing is open.
        mostrar = !(DatosCompras && DatosCompras->qListadoPrepedidosCompra->isActive());
    } catch (...) {
    }
    if (mostrar)
        MostrarMensaje(QStringLiteral("Error en la consulta"),
                       QStringLiteral("Se produjo un error al realizar la consulta, asegurese de que las opciones son "
                                      "las correctas.Error: ")
                           + TextoExcepcion(error),
                       2);
    return false;
}

// The single place where the listing query is built and opened. It catches nothing, so a failing
// open reaches the caller, and each caller decides how to tell the user.
void TFormListadoPrePedidosCompra::AbrirListadoPrePedidos()
{
    if (!DatosCompras)
        return;
    TqnIBQuery &q = *DatosCompras->qListadoPrepedidosCompra;
    // Closed first because the statement and its parameters are replaced while the query may still
    // show an earlier list.
    q.close();
    // AscDes equal to 1 means descending; any other value gives ascending order for every column.
    PrepararConsultaPrePedidos(opcion(), ID_Pedido, Referencia_PrePedido, Orden.OrdenadoPor, Orden.AscDes == 1,
                               IdUsuarioSesion, IdEmpresaSesion)
        .aplicar(q);
    q.open();
    q.first();
    Detalle->Repintar();
}

void TFormListadoPrePedidosCompra::SpeedButtonOrdenacionClick()
{
    // The dialog works on Orden itself, so a copy is taken first and put back when the user
    // cancels.
    const EstadoOrden antes = Orden;
    if (!Orden.Dialogo(this))
        Orden = antes;
    // Whatever the dialog's answer, the list is computed again.
    EjecutarConsulta();
}

// Referencia_PrePedido is set before opening, since the statement for Pendientes filters by it. It
// also lets a later order generation know that the list already has a reference.
void TFormListadoPrePedidosCompra::ReferenciaPendienteElegida()
{
    Referencia_PrePedido = valorResultado(qnDBEditLookupReferenciaPtes, "REFERENCIA_PREPEDIDO").toString();
    MostrarReferenciaElegida();
}

void TFormListadoPrePedidosCompra::ReferenciaRealizadaElegida()
{
    // The rows of an order already made are found by this id; the reference stored next to it does
    // not take part in that filter.
    ID_Pedido = valorResultado(qnDBEditLookupReferenciaHechos, "IDPEDIDOCOMPRA").toInt();
    Referencia_PrePedido = valorResultado(qnDBEditLookupReferenciaHechos, "REFERENCIA_PREPEDIDO").toString();
    MostrarReferenciaElegida();
}

// An error while opening is shown and goes no further, and the detail page appears in either case.
void TFormListadoPrePedidosCompra::MostrarReferenciaElegida()
{
    try {
        AbrirListadoPrePedidos();
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
    MostrarPagina(TabSheetDetalle);
}

// Writes one reference into every row of the open listing and hands it back in `referencia`. With
// `blanco` it uses a single space and asks nothing. Returns false without the purchases module or
// when a write fails, after showing the error; with no open listing there is nothing to write and
// it returns true.
bool TFormListadoPrePedidosCompra::GuardarReferenciaPrePedido(bool blanco, QString &referencia)
{
    if (!DatosCompras)
        return false;
    TqnIBQuery &q = *DatosCompras->qListadoPrepedidosCompra;
    if (blanco) {
        referencia = QStringLiteral(" ");
    } else {
        // A lone space is refused as an answer because it is the mark for lists generated without
        // being saved; accepting it would mix both kinds.
        while (referencia.isEmpty() || referencia == QLatin1String(" ")) {
            // Proposes the reference of the current row, so saving a list taken up again offers
            // the name it already has.
            const data::Field *actual = q.isActive() ? q.findField(QStringLiteral("REFERENCIA_PREPEDIDO")) : nullptr;
            const QString propuesto = actual && !q.isEmpty() ? actual->asString() : QString();
            const std::optional<QString> r =
                PedirReferencia(QStringLiteral("Guardar listado de Pre-Pedidos"),
                                QStringLiteral("Introduzca una referencia para localizar el listado posteriormente:"),
                                propuesto);
            // A cancelled prompt falls back on the proposed reference, so a list saved before
            // keeps its own.
            referencia = r.value_or(propuesto);
        }
    }
    if (!q.isActive())
        return true;
    // Display updates are suspended while the rows are written, and resumed however it ends.
    q.disableControls();
    bool hecho = true;
    try {
        for (q.first(); !q.eof(); q.next()) {
            q.edit();
            // Cut to 25 characters, the same length the listing and the generation cut to. Writing
            // it longer would make the pending filter miss these rows.
            q.fieldByName(QStringLiteral("REFERENCIA_PREPEDIDO"))->setAsString(referencia.left(25));
            q.post();
        }
        q.first();
    } catch (...) {
        hecho = false;
        // Drops the row left in edit. A failure of the cancel itself is swallowed, so the controls
        // are still enabled again and the user sees the first error, not this one.
        try {
            q.cancel();
        } catch (...) {
        }
        q.enableControls();
        MostrarErrorYContinuar(std::current_exception());
        return hecho;
    }
    q.enableControls();
    return hecho;
}

void TFormListadoPrePedidosCompra::SpeedButtonGuardarPrePedidosClick()
{
    // The rows written are those of the selection on screen: a refused one writes nothing.
    if (!SeleccionValida())
        return;
    QString referencia;
    GuardarReferenciaPrePedido(false, referencia);
    // Remembered so that SpeedButtonPedidosClick finds the list named and does not overwrite its
    // rows with the space.
    Referencia_PrePedido = referencia;
}

// Serves both sides of a generation. With `antes` it returns the user's highest order id;
// otherwise it lists the orders above `idDesde`, shows them in a message and returns how many
// there are.
int TFormListadoPrePedidosCompra::MostrarPedidosGenerados(int idDesde, bool antes)
{
    TqnIBQuery q;
    q.setDatabase(DatosSesion ? DatosSesion->BaseDatosTessara : nullptr);
    if (DatosCompras)
        q.setTransaction(DatosCompras->qListadoPrepedidosCompra->transaction());
    int resultado = 0;
    try {
        q.setSql((antes ? SqlUltimoPedidoUsuario() : SqlPedidosGenerados()).join(QLatin1Char('\n')));
        q.prepare();
        q.setParam(QStringLiteral("PARUSUARIO"), IdUsuarioSesion);
        // Set only for the second statement; the one for the highest id has no such parameter.
        if (!antes)
            q.setParam(QStringLiteral("PARIDPEDIDO"), idDesde);
        q.open();
        if (antes) {
            resultado = q.fieldByName(QStringLiteral("ID"))->asInteger();
        } else {
            QStringList pedidos;
            // Each order becomes one line of series code and number, such as "A/15" for series A
            // and number 15.
            for (q.first(); !q.eof(); q.next())
                pedidos << q.fieldByName(QStringLiteral("CODIGO"))->asString() + QLatin1Char('/')
                               + q.fieldByName(QStringLiteral("NUMERO"))->asString();
            resultado = int(pedidos.size());
            // Shown even when no order is found, so the user learns that the generation created
            // nothing.
            PresentadorMensajes().aviso(QStringLiteral("Información"), TextoPedidosGenerados(pedidos),
                                        IconoAviso::Informacion);
        }
    } catch (...) {
        // The query is closed before the error goes on to SpeedButtonPedidosClick, which shows it.
        q.close();
        throw;
    }
    q.close();
    return resultado;
}

// Runs in a fixed order: make sure the rows carry a reference, ask for the choices, note the
// highest order id, generate, and report the new orders. An exception in any step is shown here
// and skips the steps after it.
void TFormListadoPrePedidosCompra::SpeedButtonPedidosClick()
{
    if (!DatosCompras || !SeleccionValida())
        return;
    try {
        // A list neither saved nor taken up by reference is marked with one space first.
        if (Referencia_PrePedido.isEmpty()) {
            QString blanco;
            // If the rows could not be marked, the generation stops before the dialog, because the
            // server is given the list by its reference.
            if (!GuardarReferenciaPrePedido(true, blanco))
                return;
            Referencia_PrePedido = blanco;
        }
        // The choices are copied into this structure because the dialog is destroyed at the end of
        // the inner block, also when the user cancels.
        EleccionGeneracion e;
        {
            FormDuplicarPedidosCompra = new TFormDuplicarPedidosCompra(QApplication::activeWindow());
            // Owns the dialog from here on. Deleting it runs its destructor, which clears the
            // global pointer again.
            std::unique_ptr<TFormDuplicarPedidosCompra> dialogo(FormDuplicarPedidosCompra.data());
            if (dialogo->Ejecutar() != QDialog::Accepted)
                return;
            e.IdSeriePedidos = dialogo->IdSeriePedidos;
            e.NumeroInicialSerie = dialogo->NumeroInicialSerie;
            e.IdProveedorSeleccionado = dialogo->IdProveedorSeleccionado;
            e.ProvHabitual = dialogo->RadioButtonProvHabitual->isChecked();
            e.ProvPropuesto = dialogo->RadioButtonProvPropuesto->isChecked();
            e.Fecha = dialogo->qnDBDateTimePickerFecha->dateTime();
        }
        // Must be read before the generation: if it gives 340 and the server creates 341 and 342,
        // the second call reports exactly those two. Read afterwards, it would give 342 and
        // nothing would be reported.
        const int ultimo = MostrarPedidosGenerados(0, true);
        const ValoresGeneracion v = ValoresDeGeneracion(e, Referencia_PrePedido, IdEmpresaSesion, IdUsuarioSesion);
        const FinOperacion fin = DatosCompras->InsertarPedidosCompradeListadoPrepedidos(
            v.Serie, v.Numero, v.OpcionProveedor, v.IdProveedor, v.Fecha, v.Referencia);
        // A database error was shown and abandons the generation.
        if (fin == FinOperacion::ErrorBaseDatos)
            return;
        // Also reached after a failure that is not a database error, so the message tells which
        // orders exist, if there are any.
        MostrarPedidosGenerados(ultimo, false);
        // The reference belongs to the list just turned into orders; emptied, it makes the next
        // generation start by marking its own rows.
        Referencia_PrePedido.clear();
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
}

// Collects the data of the print request from the selection as it stands, together with the
// listing query as its source of rows.
PeticionListado TFormListadoPrePedidosCompra::PeticionPrePedidos()
{
    // The listing is opened as it stands when nothing was computed yet; the server is not asked.
    if (DatosCompras && !DatosCompras->qListadoPrepedidosCompra->isActive())
        AbrirListadoPrePedidos();
    const int tipo = RadioGroupTipoListado->ItemIndex();
    ArgumentosSeleccion a;
    a.FechaDesde = DateTimePickerDesde->dateTime();
    a.FechaHasta = DateTimePickerHasta->date().startOfDay();
    // Takes the text on screen, so the printed heading names the same ordering the user sees.
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + LabelOrdenaporPor->text();
    a.Usuario = UsuarioSesion;
    CopiarRangosListado(m_seleccion, a,
                        {Entidad::Almacenes, Entidad::Articulos, Entidad::Familias, Entidad::GruposFamilias});
    a.TipoListado = kTipoListado;
    a.NumeroDesde = 0;
    a.NumeroHasta = 0;
    // Totals follow the listing type: type 0 has group, family and article totals, type 1 family
    // and article, type 2 article only.
    a.TotalizarPorGrupoFamilia = tipo == 0 ? 1 : 0;
    a.TotalizarPorFamilia = tipo == 0 || tipo == 1 ? 1 : 0;
    a.TotalizarPorArticulo = 1;
    data::DataSet *filas = DatosCompras ? DatosCompras->qListadoPrepedidosCompra : nullptr;
    // Without the purchases module the request goes out with an empty list of datasets instead of
    // one holding a null pointer.
    return pasosinforme::PeticionImpresion(a, filas ? QList<data::DataSet *>{filas} : QList<data::DataSet *>{}, filas);
}
