/*
 * Runs the commission summary by invoice as a form with a selection page and a result page whose
 * grid can be reordered by hand. SeleccionActual gathers the controls into one selection;
 * PrepararSeleccion turns that and the order list into two statements; the Construir step opens
 * them and sums the totals; Peticion describes the print from the same selection. The queries and
 * the totals record live in the shared DatosComunes module, so each step checks that it exists or
 * is set up only when it does. The selection page must be built before the result page, and both
 * before the listing type is set.
 */
#include "reports/comisiones/resumencomisiones/tformlistadoresumencomisiones.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/comun/cajafacturas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <stdexcept>

// A QPointer goes back to null by itself when the form is deleted, so callers can test it.
QPointer<TFormListadoResumenComisiones> FormListadoResumenComisiones;

using namespace controlesinforme;

namespace {

// Tab-separated entries that start with the field's name and end with the column title. The field
// names are also what EntradaOrdenDeCampo looks up, so renaming one here without changing it there
// makes its title button refuse to order.
const QStringList kColumnas = {
    QStringLiteral("CODIGOAGENTE_FICHA\t4\tCód. Agente"),
    QStringLiteral("CODIGOSERIEFACTURA_FICHA\t4\tSerie Fact."),
    QStringLiteral("NUMERO\t10\tNº. Factura"),
    QStringLiteral("FECHAALTAFACTURA\t14\tFecha Factura"),
    QStringLiteral("CODIGOCLIENTE_FICHA\t7\tCód. Cliente"),
    QStringLiteral("NOMBRECLIENTE\t35\tNombre del Cliente"),
    QStringLiteral("RAZONSOCIALCLIENTE\t35\tRazón Social"),
    QStringLiteral("TOTALBASE\t10\tB. Imponible"),
    QStringLiteral("TOTALIVA\t10\tImporte I.V.A."),
    QStringLiteral("TOTALRECARGO\t10\tImporte Rec."),
    QStringLiteral("TOTALFACTURA\t10\tTotal Factura"),
    QStringLiteral("IMPORTECOBRADO\t10\tImporte Cobrado"),
    QStringLiteral("PENDIENTECOBRO\t10\tPendiente Cobro"),
    QStringLiteral("TOTALBASEIMPONIBLE\t10\tB. Comisión"),
    QStringLiteral("TOTALIMPORTECOMISION\t10\tImporte Comisión"),
    QStringLiteral("PORCENTAJEMEDIOCOMISION\t10\t% Comisión"),
    QStringLiteral("COMISIONFIJA\t10\tComisión Fija"),
    QStringLiteral("NIFCLIENTE\t12\tN.I.F. Cliente"),
    QStringLiteral("NOMBREAGENTE_FICHA\t35\tNombre Agente"),
    QStringLiteral("CODIGOFORMAPAGO_FICHA\t4\tCód. Forma Pago"),
    QStringLiteral("NOMBREFORMAPAGO_FICHA\t35\tNombre Forma Pago"),
    QStringLiteral("CODIGOGRUPOCLIENTE_FICHA\t4\tCód. Grupo"),
    QStringLiteral("NOMBREGRUPOCLIENTE_FICHA\t35\tNombre Grupo"),
    QStringLiteral("CODIGOTIPOCLIENTE_FICHA\t4\tCód. Tipo"),
    QStringLiteral("NOMBRETIPOCLIENTE_FICHA\t35\tNombre Tipo"),
};

// Taken from the same table that builds the ORDER BY, so an entry offered in the lists always has
// a column.
QStringList capturas()
{
    QStringList l;
    for (const auto &[caption, columna] : ColumnasOrdenacionResumenComisiones())
        l << caption;
    return l;
}

} // namespace

TFormListadoResumenComisiones::TFormListadoResumenComisiones(QWidget *parent)
    : TFormInforme(parent, "FormListadoResumenComisiones", QStringLiteral("Resumen Comisiones"), QString())
{
    qnBotonAyuda->hide();
    crearSeleccion();
    crearResultado();
    // Every press of "  OBTENER EL LISTADO" prints after a good run; "Listado" before one does nothing.
    Impresion = {ImprimirTras::CadaEjecucion, /*trasFallo*/ false, /*listadoEjecutaAntes*/ false};
    // The selection is read when the print is requested, not when this is set up. Without
    // DatosComunes the request carries no datasets and a null main one.
    Peticion = [this] {
        const SeleccionResumenComisiones s = SeleccionActual();
        // A radio group with nothing chosen may report a negative index; that counts as listing
        // type 0.
        const int tipo = std::max(0, RadioGroupTipoListado->ItemIndex());
        QList<data::DataSet *> propios;
        data::DataSet *principal = nullptr;
        if (DatosComunes) {
            propios = {DatosComunes->RxTotalResumenComisiones, DatosComunes->qResumenComisiones};
            principal = DatosComunes->qResumenComisiones;
        }
        return pasosinforme::PeticionImpresion(ArgumentosResumenComisiones(s, tipo, UsuarioSesion), propios,
                                               principal);
    };
    // Captures nothing of the form, so the destructor can still call it.
    AlCerrar = [] {
        if (DatosComunes)
            DatosComunes->qResumenComisiones->close();
    };
    // Done after both pages exist: the group's change handler fills CamposDisponibles and
    // OrdenadoPor, which crearResultado creates. The explicit call below fills the lists even if
    // setting the index raises no change.
    RadioGroupTipoListado->setItemIndex(0);
    EstablecerOrdenTipoListado();
}

// The query belongs to the shared module and outlives the form, so it would stay open if it were
// not closed here.
TFormListadoResumenComisiones::~TFormListadoResumenComisiones()
{
    if (AlCerrar)
        AlCerrar();
}

void TFormListadoResumenComisiones::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    // The row counter is handed from helper to helper, so the order of these calls is the order of
    // the rows on the page.
    int fila = 0;
    const pasosinforme::PaginaRangos pagina = PaginaConExplicacion(
        p, {QStringLiteral("  Se listan las Comisiones de los Agentes de Venta sobre las facturas pudiendo filtrar el "
                           "listado por varias opciones.")},
        60, fila);
    for (Entidad e : {Entidad::Clientes, Entidad::Agentes, Entidad::FormasPago, Entidad::GruposClientes,
                      Entidad::TiposClientes})
        RangoFacturas(*this, e, m_campos, pagina.grid, fila);
    FechasFacturas(*this, pagina.grid, fila);
    // The key "FechasCobros" is the one SeleccionActual asks TodasLasFechas about; the two must
    // stay the same. The tie fills the three members in the order from, to, box.
    std::tie(DateTimePickerFechaCobrosDesde, DateTimePickerFechaCobrosHasta, CheckBoxFechasCobrosTodos) =
        CrearRangoFechas(QStringLiteral("FechasCobros"), pagina.grid, fila,
                         {.titulo = QStringLiteral("Fecha Cobro"), .todos = QStringLiteral("Todas"),
                          .desde = "DateTimePickerFechaCobrosDesde", .hasta = "DateTimePickerFechaCobrosHasta",
                          .casilla = "CheckBoxFechasCobrosTodos"})
            .Controles();
    QVBoxLayout *medio = OpcionesConFacturas(*this, m_campos, pagina, fila, false);

    auto *tipoFacturas = new QGroupBox(QStringLiteral("Tipo Facturas ..."), p);
    auto *lt = new QVBoxLayout(tipoFacturas);
    RadioButtonPendientesCobro = radio(tipoFacturas, "RadioButtonPendientesCobro", QStringLiteral(" Pendientes de Cobro"));
    RadioButtonSoloCobradas = radio(tipoFacturas, "RadioButtonSoloCobradas", QStringLiteral(" Sólo Cobradas"));
    CheckBoxCobradasTodas = radio(tipoFacturas, "CheckBoxCobradasTodas", QStringLiteral(" Todas"));
    // The three are radio buttons with one parent, which Qt makes mutually exclusive,
    // CheckBoxCobradasTodas included despite its name.
    for (QRadioButton *r : {RadioButtonPendientesCobro, RadioButtonSoloCobradas, CheckBoxCobradasTodas})
        lt->addWidget(r);
    CheckBoxCobradasTodas->setChecked(true);
    medio->addWidget(tipoFacturas);
    // The position of each caption is the listing type used throughout: 0 by agent and invoice, 1
    // by invoice and agent. Swapping them would change the order, the printed code and the
    // heading.
    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(
        p, medio, {QStringLiteral("  Por Agente / Factura"), QStringLiteral("  Por Factura / Agente")},
        [this] { EstablecerOrdenTipoListado(); });
    RadioGroupTipoListado->setTitle(QStringLiteral("  Tipo Listado  "));
    pasosinforme::CerrarOpciones(*this, pagina.cuerpo, medio, BotonConfirmar, qnBotonCerrar,
                                 [this] { BotonConfirmarClick(); }, "qnBotonCerrar", qnBoton1);
}

void TFormListadoResumenComisiones::crearResultado()
{
    Detalle = new PaginaResultado(*this, QStringLiteral("  Detalle  "),
                                  {.pagina = "TabSheetDetalle", .rejilla = MIRANDEL_CONTROL(qnDBGridConsulta),
                                   .columnas = "BotonColumnas", .listado = MIRANDEL_CONTROL(SpeedButtonListadoConsulta),
                                   .excel = "SpeedButton1", .cerrar = "SpeedButtonCerrar"});
    Detalle->Columnas(kColumnas);
    Detalle->AplicarColores(PaginaResultado::Colores::Documentos);
    Detalle->Fichero = QStringLiteral("ResumenComisiones.ini");
    // No footer: the sums go to the print's totals record.
    qnDBGridConsulta->setMostrarPie(false);
    qnDBGridConsulta->TitleButtons = true;
    qnDBGridConsulta->OnTitleButtonClick = [this](const QString &campo) { qnDBGridConsultaTitleButtonClick(campo); };
    SpeedButtonSeleccionConsulta =
        boton(Detalle->Pagina, "SpeedButtonSeleccionConsulta", QStringLiteral("Selección"),
              QStringLiteral("Aplicar Selección, Ordenación y Agrupamiento a la Consulta"));
    Detalle->Abajo->insertWidget(0, SpeedButtonSeleccionConsulta);
    // Reruns the query from the result page, which is how a changed manual order or direction
    // reaches the grid.
    connect(SpeedButtonSeleccionConsulta, &QPushButton::clicked, this, [this] { EjecutarConsulta(); });

    // "Ordenación Manual de la Consulta": the available entries, the buttons, the order and its direction.
    QWidget *pg = Detalle->Pagina;
    auto *orden = new QGroupBox(QStringLiteral("Ordenación Manual de la Consulta"), pg);
    auto *lo = new QHBoxLayout(orden);
    // Sorting is on for the lists of available entries and off for OrdenadoPor, where the row
    // position is the sort precedence and must stay as the user arranged it.
    auto lista = [&](const char *nombre, bool ordenada) {
        auto *l = new QListWidget(orden);
        l->setObjectName(QLatin1String(nombre));
        l->setSortingEnabled(ordenada);
        l->setMaximumHeight(110);
        return l;
    };
    CamposDisponibles = lista("CamposDisponibles", true);
    OrdenadoPor = lista("OrdenadoPor", false);
    // A hidden master list with all the entries. The visible list of available ones is rebuilt
    // from it when the listing type changes or the order is emptied.
    ListaCamposDisponibles = lista("ListaCamposDisponibles", true);
    ListaCamposDisponibles->hide();
    ReemplazarLista(*ListaCamposDisponibles, capturas());
    auto *botones = new QVBoxLayout;
    OrdenAgregarUno = boton(orden, "OrdenAgregarUno", QStringLiteral(">"));
    OrdenAgregarTodos = boton(orden, "OrdenAgregarTodos", QStringLiteral(">>"));
    OrdenQuitarUno = boton(orden, "OrdenQuitarUno", QStringLiteral("<"));
    OrdenQuitarTodos = boton(orden, "OrdenQuitarTodos", QStringLiteral("<<"));
    for (QPushButton *b : {OrdenAgregarUno, OrdenAgregarTodos, OrdenQuitarUno, OrdenQuitarTodos})
        botones->addWidget(b);
    auto *flechas = new QVBoxLayout;
    OrdenArriba = boton(orden, "OrdenArriba", QStringLiteral("Arriba"));
    OrdenAbajo = boton(orden, "OrdenAbajo", QStringLiteral("Abajo"));
    flechas->addWidget(OrdenArriba);
    flechas->addWidget(OrdenAbajo);
    // The second item, index 1, is what AplicarOrdenManual reads as descending.
    AscDes = pasosinforme::GrupoRadio(orden, "AscDes", QStringLiteral(" Orden "),
                                      {QStringLiteral("Asc"), QStringLiteral("Desc")});
    lo->addWidget(CamposDisponibles);
    lo->addLayout(botones);
    lo->addWidget(OrdenadoPor);
    lo->addLayout(flechas);
    lo->addWidget(AscDes);
    Detalle->FilaPropia()->addWidget(orden);
    connect(OrdenArriba, &QPushButton::clicked, this, &TFormListadoResumenComisiones::OrdenArribaClick);
    connect(OrdenAbajo, &QPushButton::clicked, this, &TFormListadoResumenComisiones::OrdenAbajoClick);
    connect(OrdenAgregarUno, &QPushButton::clicked, this, &TFormListadoResumenComisiones::OrdenAgregarUnoClick);
    connect(OrdenAgregarTodos, &QPushButton::clicked, this, &TFormListadoResumenComisiones::OrdenAgregarTodosClick);
    connect(OrdenQuitarUno, &QPushButton::clicked, this, &TFormListadoResumenComisiones::OrdenQuitarUnoClick);
    connect(OrdenQuitarTodos, &QPushButton::clicked, this, &TFormListadoResumenComisiones::OrdenQuitarTodosClick);
    connect(CamposDisponibles, &QListWidget::itemDoubleClicked, this, [this] { OrdenAgregarUnoClick(); });
    connect(OrdenadoPor, &QListWidget::itemDoubleClicked, this, [this] { OrdenQuitarUnoClick(); });

    if (DatosComunes) {
        qnDBGridConsulta->setDataSource(DatosComunes->dsResumenComisiones);
        Detalle->Filas = DatosComunes->qResumenComisiones;
        // Construir opens and closes the datasets itself, in the order it needs.
        Detalle->AbrirDatasets = false;
        // One run: close the rows, rebuild both statements, open the detail, then open the totals
        // just long enough to sum them into the record the print uses.
        Detalle->Construir = [this] {
            TDatosComunes &d = *DatosComunes;
            d.qResumenComisiones->close();
            // PrepararSeleccion has returned false before anything was reopened; the exception
            // stops the run here, so rows of an earlier statement are not shown as the result of
            // this one.
            if (!PrepararSeleccion())
                throw std::runtime_error("Imposible Inicializar la Selección");
            // The company is not among the conditions added from the selection, so its parameter
            // is set here, on both statements and before each is opened.
            d.qResumenComisiones->setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
            d.qResumenComisiones->open();
            d.qResumenComisiones->first();
            d.qTotalResumenComisiones->setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
            d.qTotalResumenComisiones->open();
            SumarTotalesResumenComisiones(*d.qTotalResumenComisiones, *d.RxTotalResumenComisiones);
            d.qTotalResumenComisiones->close();
        };
    }
    ResultadoActivo = Detalle;
}

// Each showing resets both date ranges to the last 30 days: on 31 March they run from 1 March to
// 31 March. Unticking the invoice-date box makes that range apply from the first run, while the
// collection-date box is left as it stands.
void TFormListadoResumenComisiones::FormShow()
{
    const QDate hoy = QDate::currentDate();
    for (QDateEdit *d : {DateTimePickerFechaDesde, DateTimePickerFechaCobrosDesde})
        d->setDate(hoy.addDays(-30));
    for (QDateEdit *d : {DateTimePickerFechaHasta, DateTimePickerFechaCobrosHasta})
        d->setDate(hoy);
    MarcarTodos(CheckBoxFechasTodos, false);
    AsignarEmpresaBuscadores(*this);
    MostrarPagina(TabSheetSeleccion);
    Detalle->CargarDisposicion();
}

// Starts from a copy of m_campos, which holds the code ranges, then adds what the controls show at
// this moment. Both the query and the print go through here, so a new filter must be read here to
// reach either.
SeleccionResumenComisiones TFormListadoResumenComisiones::SeleccionActual() const
{
    SeleccionResumenComisiones s = m_campos;
    LeerSeleccionFacturas(*this, s);
    s.TiposCliTodos = Todos(Entidad::TiposClientes);
    s.FechaDesde = DateTimePickerFechaDesde->date();
    s.FechaHasta = DateTimePickerFechaHasta->date();
    s.FechasCobrosTodas = TodasLasFechas(QStringLiteral("FechasCobros"));
    s.FechaCobroDesde = DateTimePickerFechaCobrosDesde->date();
    s.FechaCobroHasta = DateTimePickerFechaCobrosHasta->date();
    // With neither of the first two buttons checked the state is Todas, the choice that adds no
    // condition.
    s.Cobro = RadioButtonPendientesCobro->isChecked() ? CobroResumenComisiones::Pendientes
              : RadioButtonSoloCobradas->isChecked()  ? CobroResumenComisiones::Cobradas
                                                      : CobroResumenComisiones::Todas;
    return s;
}

// Builds on the text the queries hold now. Because that text is cut after its WHERE line first,
// repeated runs replace the previous conditions instead of piling them up. Returns false without a
// data module or when either text has no WHERE line.
bool TFormListadoResumenComisiones::PrepararSeleccion()
{
    if (!DatosComunes)
        return false;
    TDatosComunes &d = *DatosComunes;
    // Must come first: it refreshes OrderByListado, which the builder receives below.
    AplicarOrdenManual();
    const ConsultasResultado c = ConsultasResumenComisiones(SeleccionActual(), d.qResumenComisiones->sql(),
                                                            d.qTotalResumenComisiones->sql(), OrderByListado);
    // Neither query has been changed at this point, so both keep the text of the last good build.
    if (!c.valida) {
        MostrarPregunta(QStringLiteral("Error"), QStringLiteral("Imposible Inicializar la Selección"));
        return false;
    }
    // The totals query is closed before its text is replaced; Construir has already closed the
    // detail query.
    d.qTotalResumenComisiones->close();
    c.filas.aplicar(*d.qResumenComisiones);
    c.totales.aplicar(*d.qTotalResumenComisiones);
    return true;
}

// Reads the lists as they stand at the moment of the run. With OrdenadoPor empty the text is empty
// too and the statement gets no ORDER BY.
void TFormListadoResumenComisiones::AplicarOrdenManual()
{
    OrderByListado = OrderByResumenComisiones(ElementosLista(*OrdenadoPor), AscDes->ItemIndex() == 1);
    MostrarOrdenActual();
}

// Replaces any manual order with the default of the listing type. Type 1 puts series, number and
// agent in OrdenadoPor and leaves the other 11 of the 14 entries available. OrderByListado is not
// touched, so the rows change at the next run.
void TFormListadoResumenComisiones::EstablecerOrdenTipoListado()
{
    const QStringList entradas = OrdenTipoListadoResumenComisiones(std::max(0, RadioGroupTipoListado->ItemIndex()));
    QStringList disponibles = ElementosLista(*ListaCamposDisponibles);
    for (const QString &e : entradas)
        disponibles.removeAll(e);
    ReemplazarLista(*CamposDisponibles, disponibles);
    ReemplazarLista(*OrdenadoPor, entradas);
    MostrarOrdenActual();
}

void TFormListadoResumenComisiones::MostrarOrdenActual()
{
    // The header names the listing type chosen and the entries of the order list, as they stand.
    const int tipo = std::max(0, RadioGroupTipoListado->ItemIndex());
    // value() gives an empty string for an index outside the items, and trimmed() drops the
    // leading spaces the captions carry.
    MostrarOrden(RadioGroupTipoListado->Items().value(tipo).trimmed(),
                 ElementosLista(*OrdenadoPor).join(QStringLiteral(", ")));
}

bool TFormListadoResumenComisiones::EjecutarConsulta()
{
    return EjecutarInforme();
}

void TFormListadoResumenComisiones::BotonConfirmarClick()
{
    ObtenerListado();
}

// With no current row currentRow() is -1, so one test covers that and the first row. In A, B, C
// with C current, taking it leaves A, B and inserting at 1 gives A, C, B.
void TFormListadoResumenComisiones::OrdenArribaClick()
{
    const int i = OrdenadoPor->currentRow();
    if (i <= 0)
        return;
    OrdenadoPor->insertItem(i - 1, OrdenadoPor->takeItem(i));
    // Keeps the moved entry current, so pressing again moves it further.
    OrdenadoPor->setCurrentRow(i - 1);
}

void TFormListadoResumenComisiones::OrdenAbajoClick()
{
    const int i = OrdenadoPor->currentRow();
    if (i < 0 || i >= OrdenadoPor->count() - 1)
        return;
    // Once the row is taken, the one below it has moved up to i, so i + 1 lands just after it: A
    // in A, B, C goes to B, A, C.
    OrdenadoPor->insertItem(i + 1, OrdenadoPor->takeItem(i));
    OrdenadoPor->setCurrentRow(i + 1);
}

void TFormListadoResumenComisiones::OrdenAgregarUnoClick()
{
    QListWidgetItem *item = CamposDisponibles->currentItem();
    if (!item)
        return;
    // takeItem releases the item from its list and addItem hands it to the other, so the same
    // object moves and the caption stands in one list at a time. It joins at the end, with the
    // lowest precedence.
    OrdenadoPor->addItem(CamposDisponibles->takeItem(CamposDisponibles->row(item)));
}

void TFormListadoResumenComisiones::OrdenAgregarTodosClick()
{
    // The entries already chosen keep their precedence; the rest follow in the alphabetical order
    // of the available list. The texts are copied before the list is cleared.
    OrdenadoPor->addItems(ElementosLista(*CamposDisponibles));
    CamposDisponibles->clear();
}

void TFormListadoResumenComisiones::OrdenQuitarUnoClick()
{
    QListWidgetItem *item = OrdenadoPor->currentItem();
    if (!item)
        return;
    // The receiving list is sorted, so the entry returns to its alphabetical place and not to the
    // end.
    CamposDisponibles->addItem(OrdenadoPor->takeItem(OrdenadoPor->row(item)));
}

// Refills from the master list instead of moving items back, so the available list ends complete
// and without repeats whatever either list held.
void TFormListadoResumenComisiones::OrdenQuitarTodosClick()
{
    OrdenadoPor->clear();
    ReemplazarLista(*CamposDisponibles, ElementosLista(*ListaCamposDisponibles));
}

// Receives the field's name from the grid. A field with a caption goes to the order lists, and the
// query is not rerun here; one without, such as RAZONSOCIALCLIENTE, gets the notice and leaves the
// lists as they were.
void TFormListadoResumenComisiones::qnDBGridConsultaTitleButtonClick(const QString &campo)
{
    const QString entrada = EntradaOrdenDeCampo(campo);
    if (entrada.isEmpty()) {
        MostrarPregunta(QStringLiteral("  Aviso"), QStringLiteral("No se puede ordenar por este Campo."));
        return;
    }
    AnadirCampoOrdenacion(*CamposDisponibles, *OrdenadoPor, entrada);
}
