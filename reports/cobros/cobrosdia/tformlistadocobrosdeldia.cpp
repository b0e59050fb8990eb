/*
 * Collects the ranges, period, movement type, listing kind and order of the collections of the
 * day, and sets up the query and the print request made from them. The constructor builds both
 * pages, and FormShow puts every control back to its default. Each period control ends in
 * CambiarPeriodo, which stores FechaInicio and FechaFin; the statement and the print take the
 * period from there and not from the pickers. Confirming validates the selection, shows the order
 * and starts the run, for which crearDetalle has registered PrepararConsultaCobros and
 * peticionListado as callbacks. The query and the print's selection record belong to the shared
 * DatosInformes module.
 */
#include "reports/cobros/cobrosdia/tformlistadocobrosdeldia.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasource.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TFormListadoCOBROSDELDIA> FormListadoCOBROSDELDIA;

namespace {

// The positions in both lists are used as numbers by CalcularPeriodo: week 0 to 4 becomes day 1,
// 8, 15, 22 or 29, and month 0 to 11 becomes 1 to 12. Entries must keep their order.
const QStringList kSemanas = {QStringLiteral(" 1ª Semana Mes"), QStringLiteral(" 2ª Semana Mes"),
                              QStringLiteral(" 3ª Semana Mes"), QStringLiteral(" 4ª Semana Mes"),
                              QStringLiteral(" 5ª Semana Mes")};
const QStringList kMeses = {QStringLiteral(" Enero"),   QStringLiteral(" Febrero"), QStringLiteral(" Marzo"),
                            QStringLiteral(" Abril"),   QStringLiteral(" Mayo"),    QStringLiteral(" Junio"),
                            QStringLiteral(" Julio"),   QStringLiteral(" Agosto"),  QStringLiteral(" Septiembre"),
                            QStringLiteral(" Octubre"), QStringLiteral(" Noviembre"), QStringLiteral(" Diciembre")};

// The combo box is a child of the widget passed in, which deletes it.
QComboBox *lista(QWidget *padre, const char *nombre, const QStringList &items)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    c->addItems(items);
    return c;
}

} // namespace

TFormListadoCOBROSDELDIA::TFormListadoCOBROSDELDIA(QWidget *parent)
    : TFormInforme(parent, "FormListadoCOBROSDELDIA", u"Listado de COBROS DEL DIA"_qs, u"510cobrosdeldia.htm"_qs)
{
    fcLabelTitulo->setText(QStringLiteral("Listado de COBROS DEL DIA - SEMANA - MES"));
    crearSeleccion();
    crearDetalle();
}

// The global pointer is cleared only when it refers to this form, so destroying one instance does
// not lose another that has taken its place.
TFormListadoCOBROSDELDIA::~TFormListadoCOBROSDELDIA()
{
    if (FormListadoCOBROSDELDIA == this)
        FormListadoCOBROSDELDIA = nullptr;
}

void TFormListadoCOBROSDELDIA::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto *cuerpo = pasosinforme::CuerpoSeleccion(p);

    auto *rangos = new QGroupBox(p);
    auto *g = new QGridLayout(rangos);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    // Each range call yields its "from" lookup, its "to" lookup and its "all" box, in that order;
    // std::tie stores them in the members that FormShow and other code use.
    std::tie(ClientesDesde, ClientesHasta, CBClientesTodos) =
        CrearRango(Entidad::Clientes, m_seleccion, g, fila, {.todos = u"Todos  "_qs, .casilla = u"CBClientesTodos"_qs})
            .Controles();
    std::tie(qnDBEditLookupBancoDesde, qnDBEditLookupBancoHasta, CBBancosTodos) =
        CrearRango(Entidad::Bancos, m_seleccion, g, fila,
                   {.todos = u"Todos  "_qs, .desde = u"qnDBEditLookupBancoDesde"_qs,
                    .hasta = u"qnDBEditLookupBancoHasta"_qs, .casilla = u"CBBancosTodos"_qs})
            .Controles();
    std::tie(qnDBEditLookupCarteraDesde, qnDBEditLookupCarteraHasta, CBCarterasTodas) =
        CrearRango(Entidad::Carteras, m_seleccion, g, fila,
                   {.todos = u"Todos  "_qs, .desde = u"qnDBEditLookupCarteraDesde"_qs,
                    .hasta = u"qnDBEditLookupCarteraHasta"_qs, .casilla = u"CBCarterasTodas"_qs})
            .Controles();
    std::tie(AgentesDesde, AgentesHasta, AgentesTodos) =
        CrearRango(Entidad::Agentes, m_seleccion, g, fila).Controles();
    std::tie(FormasPagoDesde, FormasPagoHasta, FormasPagoTodas) =
        CrearRango(Entidad::FormasPago, m_seleccion, g, fila, {.titulo = u"Formas de Pago"_qs, .todos = u"Todos"_qs, .ventana = u"Seleccione un Cliente"_qs})
            .Controles();
    std::tie(SeriesDesde, SeriesHasta, SeriesTodas) =
        CrearRango(Entidad::SeriesFacturas, m_seleccion, g, fila,
                   {.titulo = u"Series"_qs, .desde = u"SeriesDesde"_qs, .hasta = u"SeriesHasta"_qs,
                    .casilla = u"SeriesTodas"_qs})
            .Controles();

    // The period: a day, a week of the current month, a month of the day's year or a free range.
    auto *periodo = new QGroupBox(rangos);
    auto *gp = new QGridLayout(periodo);
    // The sequence of these items is relied on elsewhere: the OnClick table below maps it to
    // ControlPeriodo, FormShow selects 0 for a day, and the range callback selects 3 for the free
    // range.
    suiRadioGroupFechas = pasosinforme::GrupoRadio(periodo, "suiRadioGroupFechas", u"  Periodo  "_qs,
                                                   {u"Día"_qs, u"Semana"_qs, u"Mes"_qs, u"Especificar"_qs});
    DateTimePickerDia = controlesinforme::SelectorFecha(periodo, "DateTimePickerDia");
    suiComboBoxSemana = lista(periodo, "suiComboBoxSemana", kSemanas);
    suiComboBoxMes = lista(periodo, "suiComboBoxMes", kMeses);
    DateTimePickerFechaDesde = controlesinforme::SelectorFecha(periodo, "DateTimePickerFechaDesde");
    DateTimePickerFechaHasta = controlesinforme::SelectorFecha(periodo, "DateTimePickerFechaHasta");
    gp->addWidget(suiRadioGroupFechas, 0, 0, 4, 1);
    gp->addWidget(DateTimePickerDia, 0, 1, 1, 2);
    gp->addWidget(suiComboBoxSemana, 1, 1, 1, 2);
    gp->addWidget(suiComboBoxMes, 2, 1, 1, 2);
    gp->addWidget(DateTimePickerFechaDesde, 3, 1);
    gp->addWidget(DateTimePickerFechaHasta, 3, 2);
    g->addWidget(periodo, fila++, 0, 1, 4);
    g->setRowStretch(fila, 1);
    // The statement reads the period the control touched last gave (a day, a week, a month, the
    // free range or one of its ends): that period is what the check compares.
    RegistrarRangoFechas(
        u"Periodo"_qs, u"Periodo"_qs, DateTimePickerFechaDesde, DateTimePickerFechaHasta, nullptr,
        [] { return true; },
        [this] {
            // Selecting "Especificar" and then calling OnClick makes the dates of the two pickers
            // the current period, which is what the statement reads.
            suiRadioGroupFechas->setItemIndex(3);
            if (suiRadioGroupFechas->OnClick)
                suiRadioGroupFechas->OnClick();
        })
        .dias = [this] { return std::pair{FechaInicio.date(), FechaFin.date()}; };
    cuerpo->addWidget(rangos, 3);

    // An index of -1, when no item is selected, leaves the period as it was.
    suiRadioGroupFechas->OnClick = [this] {
        static const ControlPeriodo controles[] = {ControlPeriodo::Dia, ControlPeriodo::Semana, ControlPeriodo::Mes,
                                                   ControlPeriodo::Especificar};
        const int i = suiRadioGroupFechas->ItemIndex();
        if (i >= 0 && i < 4)
            CambiarPeriodo(controles[i]);
    };
    // The control touched last decides, whatever the radio group shows: moving the day picker
    // while "Mes" is selected makes the period that single day. The dateChanged signal also fires
    // when code sets a new date, which is why FormShow raises m_iniciando while it fills the
    // pickers.
    connect(DateTimePickerDia, &QDateEdit::dateChanged, this, [this] { CambiarPeriodo(ControlPeriodo::CambioDia); });
    // The activated signal comes only from a choice by the user, also when the same entry is
    // chosen again, so setCurrentIndex in FormShow does not trigger it.
    connect(suiComboBoxSemana, &QComboBox::activated, this, [this] { CambiarPeriodo(ControlPeriodo::Semana); });
    connect(suiComboBoxMes, &QComboBox::activated, this, [this] { CambiarPeriodo(ControlPeriodo::Mes); });
    connect(DateTimePickerFechaDesde, &QDateEdit::dateChanged, this,
            [this] { CambiarPeriodo(ControlPeriodo::CambioDesde); });
    connect(DateTimePickerFechaHasta, &QDateEdit::dateChanged, this,
            [this] { CambiarPeriodo(ControlPeriodo::CambioHasta); });

    // Movement type, listing kind and order.
    auto *opciones = new QVBoxLayout;
    RGTiposDocumentos = pasosinforme::GrupoRadio(p, "RGTiposDocumentos", u"Tipo Movimiento..."_qs, ItemsTiposMovimiento());
    // This report reads collection movements only: payments are listed by the report per bank.
    if (auto botones = RGTiposDocumentos->findChildren<QAbstractButton *>(); botones.size() > 2)
        botones.at(int(TipoMovimiento::Pagos))->setEnabled(false);
    opciones->addWidget(RGTiposDocumentos);
    // The radio items are taken from the table itself, so the selected index can be used directly
    // as TipoListado.
    QStringList tipos;
    for (const TipoListadoCobros &t : TiposListadoCobros())
        tipos << t.Item;
    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(p, opciones, tipos, {});
    OrdenarPor = pasosinforme::OrdenCodigoNombre(p, opciones, u"Ordenado por"_qs);
    pasosinforme::CerrarOpciones(*this, cuerpo, opciones, BotonConfirmar, SpeedButtonCerrar2,
                                 [this] { BotonConfirmarClick(); }, "SpeedButtonCerrar2");
}

// Builds the result page and registers the callbacks for a run. They read the form when they are
// called, not now, so they work with the selection of that moment.
void TFormListadoCOBROSDELDIA::crearDetalle()
{
    Detalle = new PaginaResultado(
        *this, QStringLiteral("Detalle"),
        {.pagina = MIRANDEL_CONTROL(TabSheetDetalle), .rejilla = MIRANDEL_CONTROL(qnDBGridCobros),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .listado = MIRANDEL_CONTROL(SpeedButtonListadoConsulta),
         .excel = MIRANDEL_CONTROL(SpeedButtonExcel), .cerrar = MIRANDEL_CONTROL(SpeedButton1)});
    ResultadoActivo = Detalle;
    Detalle->Fichero = QStringLiteral("ListadoCobrosDIA.ini");
    qnDBGridCobros->setMostrarPie(false);
    qnDBGridCobros->setActiveRowColors(0xF0CAA6, 0xFF0000);
    // Only the font is touched; the colours arrive by reference and stay as the grid passed them.
    qnDBGridCobros->OnCalcCellColors = [](data::Field *, QColor &, QColor &, QFont &fuente, bool activa) {
        if (activa)
            fuente.setBold(true);
    };
    Detalle->Columnas(ColumnasDeclaradas(QStringLiteral("cobrosdia"), QStringLiteral("Cobros")));
    // Without the data module the form can still be built, with a grid that has no data source.
    // The callbacks test the pointer again because they are called later.
    if (DatosInformes) {
        qnDBGridCobros->setDataSource(DatosInformes->dsCobrosDIA);
        Detalle->Filas = DatosInformes->qCobrosDIA;
    }
    // This step only leaves the statement prepared; it does not open the query.
    Detalle->Construir = [this] { PrepararConsultaCobros(); };
    // The designed columns were sized before the statement's fields existed: once a run has them,
    // each column takes its field's width too (a date whole, a state as its longest name).
    Detalle->DisenoFilas = [this](int, int) { qnDBGridCobros->ApplySelected(); };
    // "Cerrar" closes the query before the form goes.
    AlCerrar = [] {
        if (DatosInformes)
            DatosInformes->qCobrosDIA->close();
    };
    // Every successful run goes on to the print dialog; a failed one does not.
    Impresion = {ImprimirTras::CadaEjecucion, /*trasFallo*/ false, /*listadoEjecutaAntes*/ false};
    Peticion = [this] { return peticionListado(); };
}

void TFormListadoCOBROSDELDIA::FormShow()
{
    // While this flag is up CambiarPeriodo returns at once, so filling the pickers one by one does
    // not produce half-set periods.
    m_iniciando = true;
    MostrarPagina(TabSheetSeleccion);
    GrupoEmpresas = IdGrupoEmpresasSesion;
    Empresa = IdEmpresaSesion;
    AsignarEmpresaBuscadores(*this);
    // One reading of the clock serves all the controls, so day and month agree even if midnight
    // passes meanwhile.
    const QDateTime ahora = QDateTime::currentDateTime();
    DateTimePickerDia->setDate(ahora.date());
    DateTimePickerFechaDesde->setDate(ahora.date());
    DateTimePickerFechaHasta->setDate(ahora.date());
    suiComboBoxSemana->setCurrentIndex(0);
    // Months count from 1 and list entries from 0: March is entry 2.
    suiComboBoxMes->setCurrentIndex(ahora.date().month() - 1);
    FechaInicio = ahora;
    FechaFin = ahora;
    // The flag has to come down before the CambiarPeriodo call below. Otherwise that call would do
    // nothing and the period would remain the present instant instead of today from 00:00 to
    // 23:59:59.999.
    m_iniciando = false;
    suiRadioGroupFechas->setItemIndex(0);
    CambiarPeriodo(ControlPeriodo::Dia);
    RGTiposDocumentos->setItemIndex(0);
    RadioGroupTipoListado->setItemIndex(0);
    OrdenarPor->setCurrentIndex(0);
    for (QCheckBox *c : {CBClientesTodos, CBBancosTodos, CBCarterasTodas, AgentesTodos, FormasPagoTodas, SeriesTodas})
        MarcarTodos(c, true);
    // A fresh record drops the codes and names left from an earlier showing, since Seleccion
    // starts from a copy of this one.
    m_seleccion = SeleccionCobrosDia();
    Detalle->CargarDisposicion();
}

// Gathers the values of all period controls and lets CalcularPeriodo use those that the given
// control needs. The stored period is replaced only on success.
void TFormListadoCOBROSDELDIA::CambiarPeriodo(ControlPeriodo control)
{
    if (m_iniciando)
        return;
    ValoresPeriodo v;
    // The pickers hold dates, so their values start at the beginning of the day. The free range
    // therefore ends at the start of its last day, unlike "Día", which ends at 23:59:59.999; the
    // statement uses only the date part of either.
    v.Dia = DateTimePickerDia->date().startOfDay();
    v.Semana = suiComboBoxSemana->currentIndex();
    v.Mes = suiComboBoxMes->currentIndex();
    v.Desde = DateTimePickerFechaDesde->date().startOfDay();
    v.Hasta = DateTimePickerFechaHasta->date().startOfDay();
    v.Hoy = QDate::currentDate();
    const std::optional<Periodo> p = CalcularPeriodo(control, v, {FechaInicio, FechaFin});
    if (!p) {
        // Repeats the day formula of CalcularPeriodo to name the date that does not exist, so the
        // two must stay equal. The fifth week in February 2023 gives 1 + 7 * 4 = 29 and the text
        // '29/02/2023'. The previous period stays in force although the list shows the new week.
        const int dia = 1 + 7 * qBound(0, v.Semana, 4);
        MostrarAviso(QStringLiteral("'%1/%2/%3' no es una fecha válida.")
                         .arg(dia, 2, 10, QLatin1Char('0'))
                         .arg(v.Hoy.month(), 2, 10, QLatin1Char('0'))
                         .arg(v.Hoy.year()));
        return;
    }
    FechaInicio = p->Inicio;
    FechaFin = p->Fin;
}

// Takes a snapshot: a copy of the stored record, overwritten with what the controls show now. The
// confirm button, the statement and the print request each take their own, so a control changed in
// between shows up in the later ones.
SeleccionCobrosDia TFormListadoCOBROSDELDIA::Seleccion() const
{
    SeleccionCobrosDia s = m_seleccion;
    LeerMovimientosCobro(*this, RGTiposDocumentos->ItemIndex(), s);
    s.AgentesTodos = Todos(Entidad::Agentes);
    s.FormasPagoTodas = Todos(Entidad::FormasPago);
    s.FechaInicio = FechaInicio;
    s.FechaFin = FechaFin;
    // With no item selected the index is -1, which becomes the first kind.
    s.TipoListado = qMax(0, RadioGroupTipoListado->ItemIndex());
    s.PorNombre = OrdenarPor->currentIndex() == 1;
    // A company of 0 counts as not set and falls back to the session's.
    s.Empresa = Empresa ? Empresa : IdEmpresaSesion;
    return s;
}

void TFormListadoCOBROSDELDIA::PrepararConsultaCobros()
{
    if (!DatosInformes)
        return;
    TqnIBQueryCalculada &q = *DatosInformes->qCobrosDIA;
    // The same query object serves every run, and its text changes with the ranges applied, so the
    // previous result is closed and its statement released before the new text and values go in.
    q.close();
    q.unprepare();
    ConsultaCobrosDia(Seleccion()).aplicar(q);
    q.prepare();
}

void TFormListadoCOBROSDELDIA::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    const SeleccionCobrosDia s = Seleccion();
    // The order text is shown without its "Por: " prefix, five characters cut by length, and the
    // item without its leading blanks: kind 1 shows "Por Clientes".
    MostrarOrden(TipoListadoDe(s).Item.trimmed(), TextoOrdenCobros(s).mid(int(qstrlen("Por: "))));
    ObtenerListado();
}

PeticionListado TFormListadoCOBROSDELDIA::peticionListado()
{
    const SeleccionCobrosDia s = Seleccion();
    data::DataSet *cobros = DatosInformes ? DatosInformes->qCobrosDIA : nullptr;
    PeticionListado p = pasosinforme::PeticionImpresion(ArgumentosCobrosDia(s, UsuarioSesion),
                                                        {cobros}, cobros);
    // The heading's variable title follows the listing kind.
    const QString titulo = TipoListadoDe(s).TituloTextoVariable;
    // The lambda keeps its own copy of the step that PeticionImpresion supplied, because the
    // assignment replaces that member. The supplied step runs first and the title is written
    // afterwards into the current row of the selection record. The title is captured by value
    // since the request is used after this method has returned.
    p.Seleccion = [seleccion = p.Seleccion, titulo] {
        if (seleccion)
            seleccion();
        data::DataSet &r = *DatosInformes->RxDatosSeleccion;
        r.edit();
        r.fieldByName(QStringLiteral("TituloTextoVariable"))->setAsString(titulo);
        r.post();
    };
    return p;
}
