/*
 * Runs the collection planning and debt ageing reports on one form, with a direction fixed at
 * construction choosing titles, columns, tables and listing numbers. Confirming reads the
 * procedure into FilasLeidas, buckets those rows, writes them to the memory tables behind the
 * grids and then prints. Editing a day limit only repeats the bucketing, so the database is not
 * read again. The tables belong to the DatosCobros module, which many methods check for null,
 * while the footer sums stay in the form's Totales. Printing a detail tab copies its rows into a
 * separate listing table first.
 */
#include "reports/cobros/comun/tformselecciondatos.h"

#include "controls/busy/busypanel.h"
#include "controls/editing/tqndateedit.h"
#include "controls/grid/seleccioncolumnas.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/datosempresa.h"
#include "core/modules/tdatos.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatoscobros.h"
#include "core/modules/tdatosinformes.h"
#include "core/servicios/monedas.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/serviciosinformes.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

using namespace repartovencimientos;

namespace {

const char *const kCamposDetalle[] = {"Serie",     "Documento", "NumeroVto", "FechaVto", "Codigo",  "Cliente",
                                      "Importe",   "Cobrado",   "Pendiente", "Dias",     "Estado",  "FechaValor"};

// What tells the two reports apart besides the direction of the days.
struct Variante
{
    // The form's name, passed to the base class with the title and help page.
    const char *nombre;
    QString titulo, tituloFicha, ayuda;
    //! The summary grid's columns and the caption of detail tab 0.
    QStringList columnasResumen;
    QString tituloPestanaCero;
    //! What "Listado" prints from the summary, and the first of its six tab listings.
    int listadoResumen, primeraPestana;
};

// Both variants are built on first use and live until the program ends, so returning a reference
// is sound, even while the constructor is still initialising the base class.
const Variante &VarianteDe(Sentido sentido)
{
    // Column entries read field, width and caption, separated by tabs. Planning has no AMas120
    // column, and its A120 is captioned as 90 days or more because that bucket has no upper end.
    static const Variante planificacion{
        "FormCobrosPlanificacion", u"Planificacion Cobros"_qs, u"Planificación Cobros"_qs,
        u"59planificacindecobros.htm"_qs,
        {u"Codigo\t7\tCodigo"_qs, u"Nombre\t27\tNombre Cliente"_qs, u"YaVencidos\t11\tYa Vencidos"_qs,
         u"A30\t11\t< 30 Días"_qs, u"A60\t11\t< 60 Días"_qs, u"A90\t11\t< 90 Días"_qs, u"A120\t11\t>= 90 Dias"_qs,
         u"Total\t12\tTotal"_qs, u"FechaValor\t10\tFechaValor"_qs},
        u"Ya Vencidos"_qs, 0, 0};
    // Ageing swaps the YaVencidos column for AMas120. Its tab listings start at 6, after
    // planning's 0 to 5, so a single number identifies both report and tab.
    static const Variante antiguedad{
        "FormAntiguedadDeuda", u"Antiguedad Deuda"_qs, u"Antigüedad Deuda"_qs, u"antigedaddeladeuda.htm"_qs,
        {u"Codigo\t7\tCodigo"_qs, u"Nombre\t27\tNombre Cliente"_qs, u"A30\t11\t< 30 Días"_qs,
         u"A60\t11\t< 60 Días"_qs, u"A90\t11\t< 90 Días"_qs, u"A120\t11\t< 120"_qs, u"AMas120\t11\t +120 Días"_qs,
         u"Total\t12\tTotal"_qs, u"FechaValor\t10\tFechaValor"_qs},
        u"Resumen"_qs, 1, 6};
    return sentido == Sentido::Planificacion ? planificacion : antiguedad;
}

// Joins the parts in the form the grid's Selected list takes: Col("Serie", 4, "Serie") gives
// "Serie", a tab, "4", a tab, "Serie".
QString Col(const char *campo, int ancho, const QString &titulo)
{
    return QLatin1String(campo) + u'\t' + QString::number(ancho) + u'\t' + titulo;
}

// The fields are the same for the six tabs; captions, the width of Estado and the order of the
// last three columns vary with the tab.
QStringList ColumnasDetalle(int pestana)
{
    const QStringList comunes = {Col("Serie", 4, u"Serie"_qs), Col("Documento", 10, pestana == 5 ? u"Documento"_qs : u"Número"_qs),
                                 Col("NumeroVto", 3, pestana == 5 ? u"NumeroVto"_qs : u"Vto"_qs),
                                 Col("FechaVto", 10, pestana == 0 ? u"Fecha Vto"_qs : pestana == 5 ? u"FechaVto"_qs : u"Fecha Vto."_qs),
                                 Col("Codigo", 7, u"Codigo"_qs), Col("Cliente", 31, u"Cliente"_qs),
                                 Col("Importe", 14, u"Importe"_qs), Col("Cobrado", 14, u"Cobrado"_qs),
                                 Col("Pendiente", 14, u"Pendiente"_qs)};
    if (pestana == 0 || pestana == 5)
        return comunes + QStringList{Col("Estado", 1, u"Estado"_qs), Col("FechaValor", 10, u"FechaValor"_qs),
                                     Col("Dias", 4, u"Dias"_qs)};
    return comunes + QStringList{Col("Dias", 4, u"Dias"_qs), Col("Estado", pestana == 4 ? 1 : 6, u"Estado"_qs),
                                 Col("FechaValor", 10, u"FechaValor"_qs)};
}

// Adds one row to a detail table or to the listing table. With conCodigo false the Codigo field is
// not even looked up, so the target need not have one.
void Escribir(data::DataSet &t, const FilaDetalle &d, bool conCodigo)
{
    t.append();
    t.fieldByName(u"Serie"_qs)->setAsString(d.Serie);
    t.fieldByName(u"Documento"_qs)->setAsInteger(d.Documento);
    t.fieldByName(u"NumeroVto"_qs)->setAsInteger(d.NumeroVto);
    t.fieldByName(u"FechaVto"_qs)->setAsDateTime(d.FechaVto);
    if (conCodigo)
        t.fieldByName(u"Codigo"_qs)->setAsString(d.Codigo);
    t.fieldByName(u"Cliente"_qs)->setAsString(d.Cliente);
    t.fieldByName(u"Importe"_qs)->setAsFloat(d.Importe);
    t.fieldByName(u"Cobrado"_qs)->setAsFloat(d.Cobrado);
    t.fieldByName(u"Pendiente"_qs)->setAsFloat(d.Pendiente);
    t.fieldByName(u"Dias"_qs)->setAsInteger(d.Dias);
    t.fieldByName(u"Estado"_qs)->setAsString(d.Estado);
    t.fieldByName(u"FechaValor"_qs)->setAsDateTime(d.FechaValor);
    t.post();
}

// Reads the current row back for copying to the listing. Codigo stays empty, which is why the copy
// is written with conCodigo false.
FilaDetalle Leer(data::DataSet &t)
{
    FilaDetalle d;
    d.Serie = t.fieldByName(u"Serie"_qs)->asString();
    d.Documento = t.fieldByName(u"Documento"_qs)->asInteger();
    d.NumeroVto = t.fieldByName(u"NumeroVto"_qs)->asInteger();
    d.FechaVto = t.fieldByName(u"FechaVto"_qs)->asDateTime();
    d.Cliente = t.fieldByName(u"Cliente"_qs)->asString();
    d.Importe = t.fieldByName(u"Importe"_qs)->asFloat();
    d.Cobrado = t.fieldByName(u"Cobrado"_qs)->asFloat();
    d.Pendiente = t.fieldByName(u"Pendiente"_qs)->asFloat();
    d.Dias = t.fieldByName(u"Dias"_qs)->asInteger();
    d.Estado = t.fieldByName(u"Estado"_qs)->asString();
    d.FechaValor = t.fieldByName(u"FechaValor"_qs)->asDateTime();
    return d;
}

// A control of class `Control` filling `pagina` edge to edge.
template <class Control>
Control *Llenar(QWidget *pagina, const char *nombre)
{
    // The layout and the control are both children of pagina, so Qt destroys them with the page.
    auto *l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    auto *c = new Control(pagina);
    c->setObjectName(QLatin1String(nombre));
    l->addWidget(c);
    return c;
}

// Closing and reopening is how a memory table is emptied here; it is left active and ready for
// append.
void Vaciar(TqnRxMemoryData &t)
{
    t.close();
    t.open();
}

} // namespace

// Replaces the contents of the seven tables with a finished spread. The detail tables must come in
// tab order, since table p receives the rows of tab p. The caller guarantees non-null pointers.
void VolcarReparto(const Reparto &reparto, TqnRxMemoryData &resumen, const std::array<TqnRxMemoryData *, 6> &pestanas)
{
    std::vector<TqnRxMemoryData *> todas = {&resumen};
    todas.insert(todas.end(), pestanas.begin(), pestanas.end());
    for (TqnRxMemoryData *t : todas) {
        Vaciar(*t);
        // Bound grids are held still during the refill, so they do not follow every append.
        t->disableControls();
    }
    // The direction is read from the first summary row, as Repartir gives the same flag to each.
    // With no rows the value is irrelevant because the loop below does not run.
    const bool plan = reparto.Resumen.empty() || reparto.Resumen.front().ConYaVencidos;
    // The fields are looked up once, after the reopening, rather than by name for each customer.
    data::Field *f[10];
    const char *nombres[] = {"Codigo", "Nombre", "YaVencidos", "A30", "A60", "A90", "A120", "AMas120", "Total", "FechaValor"};
    for (int i = 0; i < 10; ++i)
        f[i] = resumen.fieldByName(QLatin1String(nombres[i]));
    for (const FilaResumen &c : reparto.Resumen) {
        resumen.append();
        f[0]->setAsString(c.Codigo);
        f[1]->setAsString(c.Nombre);
        // Ageing has no already-due figure, so the field is cleared to null instead of showing a 0
        // that would read as an amount.
        if (plan)
            f[2]->setAsFloat(c.YaVencidos);
        else
            f[2]->clear();
        f[3]->setAsFloat(c.A30);
        f[4]->setAsFloat(c.A60);
        f[5]->setAsFloat(c.A90);
        f[6]->setAsFloat(c.A120);
        f[7]->setAsFloat(c.AMas120);
        f[8]->setAsFloat(c.Total);
        f[9]->setAsDateTime(c.FechaValor);
        resumen.post();
    }
    for (size_t p = 0; p < 6; ++p)
        for (const FilaDetalle &d : reparto.Pestanas[p])
            Escribir(*pestanas[p], d, true);
    // The spread comes sorted on the customer code: each table starts at its first row.
    for (TqnRxMemoryData *t : todas) {
        t->first();
        t->enableControls();
    }
}

// The base class is initialised before m_sentido, so the variant must be picked from the parameter
// and not from the member.
TFormSeleccionDatos::TFormSeleccionDatos(QWidget *parent, Sentido sentido)
    : TFormInforme(parent, VarianteDe(sentido).nombre, VarianteDe(sentido).titulo, VarianteDe(sentido).ayuda),
      m_sentido(sentido)
{
    fcLabelTitulo->setText(VarianteDe(sentido).tituloFicha);
    Impresion = {ImprimirTras::CadaEjecucion, false, false};
    // The request is built when it is called, not here, so it reflects the TipoListado and
    // TipoListadoPorFecha set just before printing.
    Peticion = [this] { return EjecutarListado(); };
}

// The tables outlive the form because the module owns them. Closing them keeps this run's rows
// from remaining there.
TFormSeleccionDatos::~TFormSeleccionDatos()
{
    if (DatosCobros) {
        if (TqnRxMemoryData *t = TablaResumen())
            t->close();
        for (TqnRxMemoryData *t : TablasDetalle())
            if (t)
                t->close();
    }
}

// The two directions have separate summary tables but share the six detail tables.
TqnRxMemoryData *TFormSeleccionDatos::TablaResumen() const
{
    if (!DatosCobros)
        return nullptr;
    return m_sentido == Sentido::Planificacion ? DatosCobros->RxMTPCliente : DatosCobros->RxMTAcliente;
}

// The order is that of the tabs, of Reparto::Pestanas and of RejillasDetalle; the form relies on
// one index working for all of them. Without the module the six pointers are null.
std::array<TqnRxMemoryData *, 6> TFormSeleccionDatos::TablasDetalle() const
{
    if (!DatosCobros)
        return {};
    return {DatosCobros->RxMTR, DatosCobros->RxMT1, DatosCobros->RxMT2,
            DatosCobros->RxMT3, DatosCobros->RxMT4, DatosCobros->RxMT5};
}

// Builds the pages and the lower panel. The grids' common settings come last because they need the
// detail grids that crearDetalle makes.
void TFormSeleccionDatos::Construir()
{
    // No selection page: the summary and the detail tabs are the pages, the criteria sit below.
    PageControlOpciones->removeTab(PageControlOpciones->indexOf(TabSheetSeleccion));
    // removeTab takes the page out of the tab widget without deleting it, so it is hidden as well.
    TabSheetSeleccion->hide();

    TabSheetClientes = AgregarPagina("TabSheetClientes", u"Detalle por Clientes"_qs);
    qnDBGridDatosCobroPorCliente = Llenar<TqnDBGrid>(TabSheetClientes, "qnDBGridDatosCobroPorCliente");
    if (DatosCobros)
        qnDBGridDatosCobroPorCliente->setDataSource(m_sentido == Sentido::Planificacion ? DatosCobros->dsMTPCliente
                                                                                        : DatosCobros->dsMTACliente);
    // Selected only stores the column list; ApplySelected puts it into effect, so the two go in
    // this order.
    qnDBGridDatosCobroPorCliente->Selected = VarianteDe(m_sentido).columnasResumen;
    qnDBGridDatosCobroPorCliente->ApplySelected();
    crearDetalle();
    crearPanelInferior();

    for (TqnDBGrid *g : {qnDBGridDatosCobroPorCliente, RejillasDetalle[0], RejillasDetalle[1], RejillasDetalle[2],
                         RejillasDetalle[3], RejillasDetalle[4], RejillasDetalle[5]}) {
        g->GuardarColumnas = g->FiltrarRejillas = g->EnterToTab = g->MoveByRow = true;
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->TitleButtons = true;
        // The grid is captured by pointer and by value, since the loop variable is gone when a
        // title is clicked.
        g->OnTitleButtonClick = [this, g](const QString &campo) { OrdenarPorTitulo(*g, campo); };
    }
    MostrarPagina(TabSheetClientes);
}

namespace {

// A day-limit box wide enough for its own text or three digits, in bold as on the visible tab.
int anchoCajaDias(const QLineEdit &caja, const QString &texto)
{
    // Measured in bold because CambioPestanaDetalle makes the current tab's box bold later without
    // resizing it; a width taken from the normal font could cut the text.
    QFont negrita = caja.font();
    negrita.setBold(true);
    const QFontMetrics fm(negrita);
    // "+120" is wider than three digits, while "30" is narrower and must still leave room for a
    // limit such as 120.
    const int contenido = std::max(fm.horizontalAdvance(texto), fm.horizontalAdvance(u"000"_qs));
    QStyleOptionFrame opcion;
    opcion.initFrom(&caja);
    opcion.lineWidth = caja.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, &caja);
    // The line edit keeps 2 pixels each side of its text, and one more for the cursor.
    const QMargins m = caja.textMargins();
    const QSize dentro(contenido + 2 * 2 + 1 + m.left() + m.right(), fm.height());
    // The style adds its own frame and padding, so the result suits the theme in use.
    return caja.style()->sizeFromContents(QStyle::CT_LineEdit, &opcion, dentro, &caja).width();
}

} // namespace

// Creates the six detail tabs, each with a grid and, from tab 1 on, a box in its header. Box i - 1
// belongs to tab i, an offset that reappears wherever the boxes are used.
void TFormSeleccionDatos::crearDetalle()
{
    TabSheetDocumentosPendientes = AgregarPagina("TabSheetDocumentosPendientes", u"Vtos/Documentos Ptes"_qs);
    PageControlVisualizarDatosPorFechaDoc =
        Llenar<QTabWidget>(TabSheetDocumentosPendientes, "PageControlVisualizarDatosPorFechaDoc");

    const char *hojas[] = {"TabSheetYaVencidosDoc",     "TabSheetVencenA30DiasDoc",  "TabSheetVencenA60DiasDoc",
                           "TabSheetVencenA90DiasDoc",  "TabSheetVencenA120DiasDoc", "TabSheetVencenMas120DiasDoc"};
    const char *rejillas[] = {"qnDBGrid1DatosCobrosFacturaDoc",       "qnDBGrid1DatosCobrosFactura30DiasDoc",
                              "qnDBGrid1DatosCobrosFactura60DiasDoc", "qnDBGrid1DatosCobrosFactura90DiasDoc",
                              "qnDBGrid1DatosCobrosFactura120DiasDoc", "qnDBGrid1DatosCobrosFacturaMas120DiasDoc"};
    const char *cajas[] = {"EditDias30Doc", "EditDias60Doc", "EditDias90Doc", "EditDias120Doc", "EditDiasMas120Doc"};
    const char *valores[] = {"30", "60", "90", "120", "+120"};
    QLineEdit **destinos[] = {&EditDias30Doc, &EditDias60Doc, &EditDias90Doc, &EditDias120Doc, &EditDiasMas120Doc};
    // These stay null without the module, and the grids are then built with no data source.
    data::DataSource *fuentes[6] = {};
    if (DatosCobros) {
        data::DataSource *f[] = {DatosCobros->dsMTR, DatosCobros->dsMT1, DatosCobros->dsMT2,
                                 DatosCobros->dsMT3, DatosCobros->dsMT4, DatosCobros->dsMT5};
        std::copy(std::begin(f), std::end(f), fuentes);
    }
    for (int i = 0; i < 6; ++i) {
        // Created without a parent; addTab below hands it to the tab widget, which owns it from
        // then on.
        auto *hoja = new QWidget;
        hoja->setObjectName(QLatin1String(hojas[i]));
        auto *g = Llenar<TqnDBGrid>(hoja, rejillas[i]);
        if (fuentes[i])
            g->setDataSource(fuentes[i]);
        g->Selected = ColumnasDetalle(i);
        g->ApplySelected();
        g->setMostrarPie(true);
        // The index is captured by value so that each grid asks for its own tab's sums.
        g->OnUpdateFooter = [this, i](TqnDBGrid &) { PieDetalle(i); };
        RejillasDetalle[size_t(i)] = g;
        PageControlVisualizarDatosPorFechaDoc->addTab(hoja, i == 0 ? VarianteDe(m_sentido).tituloPestanaCero
                                                                 : u"                 Días"_qs);
        if (i == 0)
            continue;
        // The tab's day limit lies over the blank part of its header.
        auto *caja = new QLineEdit(QLatin1String(valores[i - 1]));
        caja->setObjectName(QLatin1String(cajas[i - 1]));
        caja->setStyleSheet(u"color: blue"_qs);
        caja->setFixedWidth(anchoCajaDias(*caja, QLatin1String(valores[i - 1])));
        // Sends the box's keys through eventFilter, which does the digit check; maxLength alone
        // would accept letters.
        caja->installEventFilter(this);
        // The four limits take three digits; "+120" is not typed (and a length limit would cut it).
        if (i == 5)
            caja->setReadOnly(true);
        else {
            caja->setMaxLength(3);
            // editingFinished also fires when focus merely leaves the box, so an untouched one is
            // skipped. The flag is cleared before Repartir because an error message can take the
            // focus and fire the signal again.
            connect(caja, &QLineEdit::editingFinished, this, [this, caja] {
                if (caja->isModified()) {
                    caja->setModified(false);
                    Repartir();
                }
            });
        }
        PageControlVisualizarDatosPorFechaDoc->tabBar()->setTabButton(i, QTabBar::LeftSide, caja);
        *destinos[i - 1] = caja;
    }
    // Connected after the loop on purpose: adding the first tab already emits currentChanged, and
    // CambioPestanaDetalle would then use boxes that do not exist yet.
    connect(PageControlVisualizarDatosPorFechaDoc, &QTabWidget::currentChanged, this,
            [this] { CambioPestanaDetalle(); });
}

// Builds the criteria, reference date and buttons under the pages.
void TFormSeleccionDatos::crearPanelInferior()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(u"PanelInferior"_qs);
    auto *fila = new QHBoxLayout(panel);
    auto *rangos = new QGridLayout;
    fila->addLayout(rangos);
    int f = 0;
    // The ranges are tied to m_rangos, from which PrepararConsulta later takes their ends; the
    // controls returned are kept in the form's members.
    auto rango = [&](Entidad e, const char *titulo, const char *desde, const char *hasta, const char *casilla) {
        return CrearRango(e, m_rangos, rangos, f,
                          {.titulo = QLatin1String(titulo), .todos = u"Todos"_qs, .desde = QLatin1String(desde),
                           .hasta = QLatin1String(hasta), .casilla = QLatin1String(casilla)})
            .Controles();
    };
    std::tie(qnDBEditLookupClienteDesde, qnDBEditLookupClienteHasta, ClientesTodos) =
        rango(Entidad::Clientes, "  Clientes  ", "qnDBEditLookupClienteDesde", "qnDBEditLookupClienteHasta", "ClientesTodos");
    std::tie(qnDBEditLookupAgentesDesde, qnDBEditLookupAgentesHasta, AgentesTodos) =
        rango(Entidad::Agentes, "  Agentes  ", "qnDBEditLookupAgentesDesde", "qnDBEditLookupAgentesHasta", "AgentesTodos");
    std::tie(qnDBEditLookupZonaDesde, qnDBEditLookupZonaHasta, ZonasTodos) =
        rango(Entidad::Zonas, "  Zonas  ", "qnDBEditLookupZonaDesde", "qnDBEditLookupZonaHasta", "ZonasTodos");
    std::tie(qnDBEditLookupRutaDesde, qnDBEditLookupRutaHasta, RutasTodos) =
        rango(Entidad::Rutas, "  Rutas  ", "qnDBEditLookupRutaDesde", "qnDBEditLookupRutaHasta", "RutasTodos");

    auto *derecha = new QGridLayout;
    fila->addLayout(derecha);
    derecha->addWidget(new QLabel(u"Fecha Referencia"_qs, panel), 0, 0);
    DateTimePickerFechaActual = new TqnDateEdit(panel);
    DateTimePickerFechaActual->setObjectName(u"DateTimePickerFechaActual"_qs);
    // Needed for Enter in the date box, which eventFilter treats like a click in the calendar.
    DateTimePickerFechaActual->installEventFilter(this);
    // Typing a day triggers nothing; choosing one in the calendar (which closes it) does.
    connect(DateTimePickerFechaActual->calendarWidget(), &QCalendarWidget::clicked, this,
            [this] { FechaReferenciaElegida(); });
    derecha->addWidget(DateTimePickerFechaActual, 1, 0);
    CheckBoxConsolidarEmpresas = new QCheckBox(u"  Consolidar Empresas"_qs, panel);
    CheckBoxConsolidarEmpresas->setObjectName(u"CheckBoxConsolidarEmpresas"_qs);
    derecha->addWidget(CheckBoxConsolidarEmpresas, 2, 0);

    auto boton = [&](const char *nombre, const QString &texto, const QString &ayuda) {
        auto *b = new QPushButton(texto, panel);
        b->setObjectName(QLatin1String(nombre));
        b->setToolTip(ayuda);
        return b;
    };
    ObtenerListado = boton("ObtenerListado", u"Obtener Listado"_qs, u"Imprimir Listado"_qs);
    SpeedButtonListado = boton("SpeedButtonListado", u"Listado"_qs, u"Imprimir Listado"_qs);
    SpeedButtonCerrar = boton("SpeedButtonCerrar", u"Cerrar"_qs, u"Cerrar ventana"_qs);
    SpeedButtonEuros = boton("SpeedButtonEuros", u"Euros"_qs, u"Ver importes en Euros"_qs);
    SpeedButtonPesetas = boton("SpeedButtonPesetas", u"Pesetas"_qs, u"Ver importes en Pesetas"_qs);
    derecha->addWidget(ObtenerListado, 0, 1);
    derecha->addWidget(SpeedButtonListado, 1, 1);
    derecha->addWidget(SpeedButtonCerrar, 2, 1);
    derecha->addWidget(SpeedButtonEuros, 0, 2);
    derecha->addWidget(SpeedButtonPesetas, 1, 2);
    // This button reads the data again and then prints, whereas the Listado button below prints
    // what the tables already hold.
    connect(ObtenerListado, &QPushButton::clicked, this, [this] { BotonConfirmarClick(); });
    connect(SpeedButtonListado, &QPushButton::clicked, this, [this] { SpeedButtonListadoClick(); });
    connect(SpeedButtonCerrar, &QPushButton::clicked, this, [this] { Cerrar(); });
    connect(SpeedButtonEuros, &QPushButton::clicked, this, [this] { VerMonedaEmpresa(); });
    connect(SpeedButtonPesetas, &QPushButton::clicked, this, [this] { VerMonedaSecundaria(); });

    // Places the panel directly under the pages, whatever else the parent's layout contains.
    if (auto *l = qobject_cast<QBoxLayout *>(PageControlOpciones->parentWidget()->layout()))
        l->insertWidget(l->indexOf(PageControlOpciones) + 1, panel);
}

// Resets the criteria that must not survive from an earlier showing: the consolidation tick, the
// date and the currency.
void TFormSeleccionDatos::FormShow()
{
    data::DataSet *grupo = Datos && Datos->dsGruposEmpresas ? Datos->dsGruposEmpresas->dataSet() : nullptr;
    // Offered only when the session's group is open and flagged as consolidating; a missing or
    // closed dataset hides the box.
    CheckBoxConsolidarEmpresas->setVisible(
        grupo && grupo->isActive()
        && grupo->fieldByName(u"EMPRESACONSOLIDADASN"_qs)->asInteger() == 1);
    CheckBoxConsolidarEmpresas->setChecked(false);
    AsignarEmpresaBuscadores(*this);
    DateTimePickerFechaActual->setDate(QDate::currentDate());
    MonedaActual = MonedaEmpresaSesion;
    if (DatosComunes)
        CargarBotonesMonedas(SpeedButtonEuros, SpeedButtonPesetas);
    SpeedButtonEuros->setEnabled(true);
    SpeedButtonPesetas->setEnabled(true);
}

// Turns the form's criteria into the statement without running it, and changes nothing in the
// form.
ConsultaLineas TFormSeleccionDatos::PrepararConsulta() const
{
    // A tick counts only while its box is shown. isVisibleTo asks whether the box would be visible
    // within the form, so the answer does not depend on the form itself being on screen.
    SeleccionVencimientosDias s{m_rangos.ClienteDesde, m_rangos.ClienteHasta, m_rangos.AgenteDesde,
                                m_rangos.AgenteHasta,  m_rangos.ZonaDesde,    m_rangos.ZonaHasta,
                                m_rangos.RutaDesde,    m_rangos.RutaHasta,
                                CheckBoxConsolidarEmpresas->isVisibleTo(this) && CheckBoxConsolidarEmpresas->isChecked(),
                                IdGrupoEmpresasSesion};
    return ConsultaVencimientosDias(s, IdEmpresaSesion);
}

// Runs the query and copies its result into FilasLeidas. It needs DatosCobros, which
// CargarVencimientos has already checked, and lets exceptions through to that method.
void TFormSeleccionDatos::leerProcedimiento()
{
    TqnIBQuery &q = *DatosCobros->qDocumentosCobroAxDias;
    q.close();
    // Lowered before anything can fail: if the query throws, Repartir refuses to work instead of
    // bucketing the rows of an earlier selection.
    ConsultaAbierta = false;
    PrepararConsulta().aplicar(q);
    const int pestana = PageControlVisualizarDatosPorFechaDoc->currentIndex();
    const QDateTime R = ValorReferencia(DateTimePickerFechaActual->date());
    QLineEdit *cajas[] = {EditDias30Doc, EditDias60Doc, EditDias90Doc, EditDias120Doc, EditDiasMas120Doc};
    // Tab 0 has no limit box, so only the date is passed; from tab 1 on the text of that tab's box
    // goes too, which for tab 5 is "+120".
    if (pestana <= 0)
        DatosCobros->PasarParametrosFechayDias(R);
    else
        DatosCobros->PasarParametrosFechayDias(R, cajas[pestana - 1]->text());
    ++LecturasProcedimiento;
    q.open();
    // The procedure's rows are read once, front to back; every bucketing works on them.
    std::vector<FilaVencimiento> filas;
    // Fields are resolved once by name and then used by position, so the two arrays and the
    // numbered reads below must keep the same order.
    data::Field *c[10];
    const char *nombres[] = {"CODIGOCLIENTE", "NOMBRECLIENTE", "CODIGOSERIE", "DOCUMENTO", "NUMEROVTO",
                             "FECHAVTO",      "ESTADO",        "IMPORTEVTO",  "IMPORTECOBRADO", "PENDIENTE"};
    for (int i = 0; i < 10; ++i)
        c[i] = q.fieldByName(QLatin1String(nombres[i]));
    for (q.first(); !q.eof(); q.next()) {
        FilaVencimiento f;
        f.CodigoCliente = c[0]->asString();
        f.NombreCliente = c[1]->asString();
        f.CodigoSerie = c[2]->asString();
        f.Documento = c[3]->asInteger();
        f.NumeroVto = c[4]->asInteger();
        f.FechaVto = c[5]->asDateTime();
        f.Estado = c[6]->asString();
        f.ImporteVto = c[7]->asFloat();
        f.ImporteCobrado = c[8]->asFloat();
        f.Pendiente = c[9]->asFloat();
        filas.push_back(std::move(f));
    }
    q.first();
    // The stored rows are replaced only after the whole result has been read, and the flag is
    // raised last.
    FilasLeidas = std::move(filas);
    ConsultaAbierta = true;
}

// Reads and buckets in one go, returning true only if the tables were refilled.
// BotonConfirmarClick relies on that to avoid printing after a failure.
bool TFormSeleccionDatos::CargarVencimientos()
{
    if (!DatosCobros || !SeleccionValida())
        return false;
    // An error is kept until the inner block ends, so the waiting panel is gone before the message
    // appears.
    std::exception_ptr error;
    bool repartido = false;
    {
        BusyPanel::Scope espera(PanelEspera);
        try {
            leerProcedimiento();
            repartido = Repartir();
        } catch (...) {
            error = std::current_exception();
        }
    }
    setFocus();
    // Runs after a failure as well, so the tables keep the current currency's format.
    AplicarFormatoMoneda(MonedaEmpresaSesion, MonedaActual);
    if (error) {
        MostrarErrorYContinuar(error);
        return false;
    }
    if (repartido)
        MostrarPagina(TabSheetClientes);
    return repartido;
}

// Returns false if any box is not a whole number. toInt gives 0 for an empty text, so the limits
// are already overwritten by then and the caller must discard them.
bool TFormSeleccionDatos::LeerLimites(LimitesDias &l) const
{
    bool ok[4];
    l.d30 = EditDias30Doc->text().toInt(&ok[0]);
    l.d60 = EditDias60Doc->text().toInt(&ok[1]);
    l.d90 = EditDias90Doc->text().toInt(&ok[2]);
    l.d120 = EditDias120Doc->text().toInt(&ok[3]);
    return ok[0] && ok[1] && ok[2] && ok[3];
}

// Buckets the stored rows again with the current date and limits. It serves both a fresh read and
// an edited limit, and does nothing until a read has succeeded.
bool TFormSeleccionDatos::Repartir()
{
    if (!ConsultaAbierta || !DatosCobros)
        return false;
    LimitesDias l;
    if (!LeerLimites(l)) {
        // An empty box stops the bucketing before the tables are touched: they keep their rows.
        MostrarErrorYContinuar(std::make_exception_ptr(
            std::runtime_error("'' no es un valor entero válido para los días de los vencimientos")));
        return false;
    }
    DatosCobros->MonedaFormulario = MonedaActual;
    // The namespace is spelled out because the plain name would find this very method.
    const Reparto r = repartovencimientos::Repartir(m_sentido, FilasLeidas,
                                                    ValorReferencia(DateTimePickerFechaActual->date()), l);
    // Stored before the tables are refilled, because a footer update takes its sums from here and
    // not from the table.
    Totales = r.Totales;
    VolcarReparto(r, *TablaResumen(), TablasDetalle());
    AplicarFormatoMoneda(MonedaEmpresaSesion, MonedaActual);
    // The current tab has not changed; the call is made to refresh its footer with the new sums.
    CambioPestanaDetalle();
    return true;
}

// Picks the listing from what is on screen. In ageing with tab 2 open, TipoListadoPorFecha is 6 +
// 2 = 8, which EjecutarListado splits back into report and tab.
void TFormSeleccionDatos::SpeedButtonListadoClick()
{
    const Variante &v = VarianteDe(m_sentido);
    if (PaginaActiva() == TabSheetClientes) {
        TipoListado = v.listadoResumen;
    } else {
        TipoListado = 2;
        TipoListadoPorFecha = v.primeraPestana + PageControlVisualizarDatosPorFechaDoc->currentIndex();
    }
    ImprimirListado();
}

// A failed or refused load has left the tables as they were or partly done, so nothing is printed
// then.
void TFormSeleccionDatos::BotonConfirmarClick()
{
    if (CargarVencimientos())
        SpeedButtonListadoClick();
}

// Describes the listing to print: its type number, the table with its rows and a step that records
// the selection. A summary prints straight from the grid's table, while a tab goes through
// RxMTListado. Without DatosCobros the table pointer is null.
PeticionListado TFormSeleccionDatos::EjecutarListado()
{
    PeticionListado p;
    const bool plan = m_sentido == Sentido::Planificacion;
    TqnRxMemoryData *principal = nullptr;
    QString nombre;
    if (TipoListado == 0 || TipoListado == 1) {
        p.Tipo = TipoListado == 0 ? 1200 : 1300;
        principal = TablaResumen();
        nombre = TipoListado == 0 ? u"RxMTPCliente"_qs : u"RxMTACliente"_qs;
    } else {
        // Numbers 0 to 5 are planning and 6 to 11 ageing: 8 gives 1365 here, and 8 % 6 = 2 below
        // finds the tab's table.
        p.Tipo = TipoListadoPorFecha < 6 ? 1265 : 1365;
        principal = DatosCobros ? DatosCobros->RxMTListado : nullptr;
        nombre = u"RxMTListado"_qs;
        if (principal) {
            // The tab's rows in the order shown, without the customer code.
            TqnRxMemoryData *origen = TablasDetalle()[size_t(TipoListadoPorFecha % 6)];
            // Emptied even if the source turns out to be closed, so rows of an earlier listing are
            // not printed again.
            Vaciar(*principal);
            principal->disableControls();
            if (origen && origen->isActive()) {
                // Walking the table would otherwise drag the visible grid along; afterwards the
                // cursor rests on the first row.
                origen->disableControls();
                for (origen->first(); !origen->eof(); origen->next())
                    Escribir(*principal, Leer(*origen), false);
                origen->first();
                origen->enableControls();
            }
            principal->first();
            principal->enableControls();
            AplicarFormatoMoneda(MonedaEmpresaSesion, MonedaActual);
        }
    }
    Q_UNUSED(plan);
    const int tipo = p.Tipo;
    // The number is copied into the lambda because p is a local that is gone by the time the step
    // runs.
    p.Seleccion = [tipo] {
        if (!DatosInformes)
            return;
        data::DataSet &r = *DatosInformes->RxDatosSeleccion;
        // The table is emptied first so that it holds just the one row for this listing.
        r.close();
        r.open();
        r.append();
        r.fieldByName(u"TipoListado"_qs)->setAsInteger(tipo);
        r.post();
    };
    p.Datasets = {{nombre, principal}};
    p.Principal = principal;
    return p;
}

// Switches the currency in which amounts are shown. The rows are neither read nor bucketed again;
// only the field formats and the footer change.
void TFormSeleccionDatos::MostrarEnMoneda(int moneda)
{
    // The buttons always say which currency the amounts are shown in.
    const bool empresa = moneda == MonedaEmpresaSesion;
    // The button of the currency in use is disabled, leaving enabled the one that leads to the
    // other.
    SpeedButtonEuros->setEnabled(!empresa);
    SpeedButtonPesetas->setEnabled(empresa);
    MonedaActual = moneda;
    // The module keeps its own copy of the form's currency, which must change along with
    // MonedaActual.
    if (DatosCobros)
        DatosCobros->MonedaFormulario = moneda;
    AplicarFormatoMoneda(MonedaEmpresaSesion, moneda);
    CambioPestanaDetalle();
}

void TFormSeleccionDatos::VerMonedaEmpresa()
{
    MostrarEnMoneda(MonedaEmpresaSesion);
}

void TFormSeleccionDatos::VerMonedaSecundaria()
{
    MostrarEnMoneda(MonedaSecundariaSesion);
}

void TFormSeleccionDatos::FormActivate()
{
    // The amounts return to the company currency, and the buttons with them.
    MostrarEnMoneda(MonedaEmpresaSesion);
}

// Applies the exchange rate, decimals and symbol of MonedaDivisa to the amount fields of the
// summary, the detail tabs and the listing table.
void TFormSeleccionDatos::AplicarFormatoMoneda(int MonedaEmpresa, int MonedaDivisa)
{
    if (!DatosCobros)
        return;
    double cambio = 1;
    // Only the rate, decimals and symbol are used below; the other variables just receive the
    // remaining results of the call.
    int decimales = 2, decCambio = 0, decPorcentaje = 0, decCantidad = 0, decPrecio = 0;
    QString simbolo;
    ObtenerDatosMonedas(MonedaEmpresa, MonedaDivisa, cambio, decimales, decCambio, simbolo, decPorcentaje,
                        decCantidad, decPrecio, false);
    auto disenar = [&](TqnRxMemoryData *t, std::initializer_list<const char *> importes,
                       std::initializer_list<const char *> fechas) {
        if (!t)
            return;
        // A closed table is opened so its fields can be set up, which means the call leaves the
        // tables active, possibly with no rows.
        if (!t->isActive())
            t->open();
        for (const char *c : importes)
            t->SetqnCampo(t->fieldByName(QLatin1String(c)), 1, -1, u"*"_qs, cambio, decimales, true, {}, simbolo, true);
        for (const char *c : fechas)
            t->SetqnCampo(t->fieldByName(QLatin1String(c)), 6, -1, u"*"_qs, cambio, decimales, true, {}, {}, true);
    };
    // The field list covers both directions, so YaVencidos and AMas120 are formatted even where
    // the grid has no column for them.
    disenar(TablaResumen(), {"YaVencidos", "A30", "A60", "A90", "A120", "Total", "AMas120"}, {"FechaValor"});
    for (TqnRxMemoryData *t : TablasDetalle())
        disenar(t, {"Importe", "Cobrado", "Pendiente"}, {"FechaValor", "FechaVto"});
    disenar(DatosCobros->RxMTListado, {"Importe", "Cobrado", "Pendiente"}, {"FechaValor", "FechaVto"});
    // The new format touches no row, so the grids are asked to repaint.
    qnDBGridDatosCobroPorCliente->viewport()->update();
    for (TqnDBGrid *g : RejillasDetalle)
        g->viewport()->update();
}

// The sums come from Totales, as left by the last bucketing, so the footer costs no walk through
// the table.
void TFormSeleccionDatos::PieDetalle(int pestana)
{
    // Each sum as its column shows its amounts (a zero sum too).
    TqnDBGrid *g = RejillasDetalle[size_t(pestana)];
    const TotalesPestana &t = Totales[size_t(pestana)];
    PieComoColumna(*g, u"Importe"_qs, t.Importe);
    PieComoColumna(*g, u"Cobrado"_qs, t.Cobrado);
    PieComoColumna(*g, u"Pendiente"_qs, t.Pendiente());
}

// Marks the current tab's box in bold and refreshes that tab's footer.
void TFormSeleccionDatos::CambioPestanaDetalle()
{
    const int k = PageControlVisualizarDatosPorFechaDoc->currentIndex();
    QLineEdit *cajas[] = {EditDias30Doc, EditDias60Doc, EditDias90Doc, EditDias120Doc, EditDiasMas120Doc};
    for (int i = 0; i < 5; ++i) {
        QFont f = cajas[i]->font();
        // Tab 0 has no box, hence the offset: with tab 2 current, i = 1 is bold, the 60-day box.
        f.setBold(k == i + 1);
        cajas[i]->setFont(f);
    }
    // currentIndex is -1 when there is no tab, and PieDetalle would use it as an array index.
    if (k >= 0)
        PieDetalle(k);
}

// Sorts the memory table itself, not just the view, so a tab's printed listing follows the order
// chosen here. The next bucketing refills the table by customer code.
void TFormSeleccionDatos::OrdenarPorTitulo(TqnDBGrid &rejilla, const QString &campo)
{
    if (auto *t = qobject_cast<TqnRxMemoryData *>(rejilla.dataSet()))
        t->sortOnFields(campo, true, false);
}

// Watches the date box and the day-limit boxes. Returning true swallows the event; false lets the
// control handle it as usual.
bool TFormSeleccionDatos::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (objeto == DateTimePickerFechaActual) {
            // The key is still passed on afterwards, so the date editor does its own work with it
            // too.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                FechaReferenciaElegida();
            return false;
        }
        // Arrow keys and Delete are swallowed as well. The comparison with 0x80 rejects digits of
        // other scripts, which isDigit accepts but toInt cannot read.
        if (auto *caja = qobject_cast<QLineEdit *>(objeto)) {
            // Only digits, backspace and Enter reach a day-limit box.
            const bool paso = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter
                              || (k->text().size() == 1 && k->text().at(0).isDigit() && k->text().at(0) < u'\x80')
                              || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
            Q_UNUSED(caja);
            return !paso;
        }
    }
    // The "+120" box is not for editing, so focus that lands on it moves to the first limit.
    if (event->type() == QEvent::FocusIn && objeto == EditDiasMas120Doc) {
        EditDias30Doc->setFocus();
        return false;
    }
    return TFormInforme::eventFilter(objeto, event);
}

// The base class handles the event first. Windows get ActivationChange on losing activation as
// well as on gaining it, and isActiveWindow keeps only the gain; coming back to the window
// therefore returns the amounts to the company currency.
void TFormSeleccionDatos::changeEvent(QEvent *event)
{
    TFormInforme::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && TablaResumen())
        FormActivate();
}
