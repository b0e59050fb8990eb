/*
 * Runs the supplier payment list from its selection page to the print request. The controls write
 * codes, numbers and dates into m_seleccion, while the "all" boxes and the state are read when
 * seleccionActual makes its copy. A run goes through construirVencimientos, which fixes the
 * currency, opens the queries and then merges them into a memory table; that order is required,
 * because the merge looks at which queries are open. The table belongs to the purchases data
 * module and not to the form, and both the grid and the print request use it. peticionListado then
 * describes the listing from the chosen order and due dates.
 */
#include "reports/pagos/listadopagos/tformlistadopagos.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatoscompras.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatoscompras.h"
#include "core/servicios/exportarexcel.h"
#include "core/servicios/seleccion.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/pagos/listadopagos/cargapagos.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// Being a QPointer, it turns null by itself when the form it points to is destroyed.
QPointer<TFormListadoPagos> FormListadoPagos;

using namespace controlesinforme;

namespace {

const QStringList kExplicacion = {
    QStringLiteral("  Podemos sacar un listado de la  situación de los pagos."),
    QStringLiteral("  Tenemos la opción de sacar los Vtos pendientes, los"),
    QStringLiteral("  cobrados o todos."),
    QString(),
    QStringLiteral("  Dependiendo de la ordenación seleccionada hay un tipo"),
    QStringLiteral("  de listado para cada uno."),
    QString(),
    QStringLiteral("  Estos listados pueden ser definidos por el  usuario."),
    QString(),
    QStringLiteral("  Si la ordenación es por proveedor saca un subtotal por"),
    QStringLiteral("  cada proveedor, si es por Fecha Vto un subtotal por "),
    QStringLiteral("  Fecha Vto y un subtotal por banco si está ordenado"),
    QStringLiteral("  por Banco."),
};

// The captions come from the same list that OrdenActual indexes, so a button's position and its
// order can't drift apart.
QStringList ItemsOrdenesPagos()
{
    QStringList ordenes;
    for (const OrdenPagos &o : OrdenesPagos())
        ordenes << o.Item;
    return ordenes;
}

// Gives an empty string when the lookup has no result dataset, when that dataset is closed or when
// it lacks the field, so callers need no checks of their own.
QString campoResultado(TqnDBEditLookup *e, const char *campo)
{
    const data::Field *f = e->DataSetResultado() && e->DataSetResultado()->isActive()
                               ? e->DataSetResultado()->findField(QLatin1String(campo))
                               : nullptr;
    return f ? f->asString() : QString();
}

} // namespace

TFormListadoPagos::TFormListadoPagos(QWidget *parent)
    : TFormInforme(parent, "FormListadoPagos", u"Listado de Pagos"_qs, u"371listadodevencimientos.htm"_qs)
{
    MostrarOrden(u"Por Proveedor"_qs, u"Cod. Proveedor"_qs);

    // The queries start with the plain base texts. Each run builds its statements again from the
    // same two functions, so criteria of an earlier run don't pile up.
    qVtosFacturasCompra = CrearConsulta("qVtosFacturasCompra", false, TextoVencimientosPago());
    qDocumentosEmitidos = CrearConsulta("qDocumentosEmitidos", false, TextoDocumentosEmitidos());

    crearSeleccion();
    crearDetalle();
}

TFormListadoPagos::~TFormListadoPagos()
{
    // Cleared only when it points to this form, so destroying another instance leaves the
    // registered one alone. Doing it here also means that nobody reaches a half-destroyed form
    // through the global.
    if (FormListadoPagos == this)
        FormListadoPagos = nullptr;
}

// Builds the selection page row by row, with fila as the running grid row. The helpers create the
// controls, and std::tie stores them in the public members in the order from, to, "all" box, so
// the order of the names in each tie matters.
void TFormListadoPagos::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto *cuerpo = new QHBoxLayout(p);

    // Left: suppliers, banks and the two date ranges.
    auto *rangos = new QGroupBox(p);
    auto *g = new QGridLayout(rangos);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    std::tie(ProveedoresDesde, ProveedoresHasta, ProveedoresTodos) =
        CrearRango(Entidad::Proveedores, m_seleccion, g, fila).Controles();
    std::tie(qnDBEditLookupBancoDesde, qnDBEditLookupBancoHasta, CheckBoxBancosTodos) =
        CrearRango(Entidad::Bancos, m_seleccion, g, fila,
                   {.desde = u"qnDBEditLookupBancoDesde"_qs, .hasta = u"qnDBEditLookupBancoHasta"_qs,
                    .casilla = u"CheckBoxBancosTodos"_qs})
            .Controles();
    // The two date ranges keep the names of their controls; each picker stores its date.
    std::tie(qnDBDateTimePickerFechaInicial, qnDBDateTimePickerFechaFinal, CheckBoxFechasTodas) =
        CrearRangoFechas(u"Vencimientos"_qs, g, fila,
                         {.titulo = u"Fechas Vtos."_qs, .todos = u" Todas"_qs, .desde = u"qnDBDateTimePickerFechaInicial"_qs,
                          .hasta = u"qnDBDateTimePickerFechaFinal"_qs, .casilla = u"CheckBoxFechasTodas"_qs,
                          .fechaDesde = &m_seleccion.FechaInicial, .fechaHasta = &m_seleccion.FechaFinal})
            .Controles();
    // The keys "Vencimientos" and "Emision" are the ones TodasLasFechas is asked about in
    // seleccionActual and peticionListado, so a key must be changed in all those places together.
    // The pickers hold pointers into m_seleccion, which therefore has to stay a member.
    std::tie(qnDBDateTimePickerFechaEmisionInicial, qnDBDateTimePickerFechaEmisionFinal, CheckBoxFechasEmisionTodas) =
        CrearRangoFechas(u"Emision"_qs, g, fila,
                         {.titulo = u"Fecha Emisión"_qs, .todos = u" Todas"_qs,
                          .desde = u"qnDBDateTimePickerFechaEmisionInicial"_qs,
                          .hasta = u"qnDBDateTimePickerFechaEmisionFinal"_qs, .casilla = u"CheckBoxFechasEmisionTodas"_qs,
                          .fechaDesde = &m_seleccion.FechaEmisionInicial, .fechaHasta = &m_seleccion.FechaEmisionFinal})
            .Controles();
    // Invoice series and numbers: the lookups list the company's purchase invoices.
    const DefinicionEntidad &facturas = DefinicionDe(Entidad::FacturasCompra);
    // The lookups use the SQL and format of the purchase invoices, so one chosen row yields both a
    // series code and a number; serieConfirmada copies them into the selection. The result must
    // stay a reference: its address is kept in the number row below, and a local copy would leave
    // that pointer dangling once this method returns.
    const FilaRango &series =
        CrearRango(Entidad::SeriesFacturas, m_seleccion, g, fila,
                   {.titulo = u"Series"_qs, .todos = u" Todas "_qs, .desde = u"SeriesDesde"_qs, .hasta = u"SeriesHasta"_qs,
                    .casilla = u"SeriesTodas"_qs, .sql = facturas.sql, .formato = facturas.formato, .enlazar = false,
                    .despuesTodos = [this] { limpiarSeries(); }});
    std::tie(SeriesDesde, SeriesHasta, SeriesTodas) = series.Controles();
    // The list runs from one (series, number) to another: A/2 to R/1 is a range in order.
    FilaRango &numeros = CrearRangoTexto(Entidad::FacturasCompra, u"Nº Factura"_qs, g, fila,
                                         u"qnDBEditNumeroAlbaranInicio"_qs, u"qnDBEditNumeroAlbaranFin"_qs, SeriesTodas);
    numeros.Serie = &series;
    std::tie(qnDBEditNumeroAlbaranInicio, qnDBEditNumeroAlbaranFin) = numeros.Ediciones();
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);

    // Right: state, currency, order, the explanation and the buttons.
    auto *derecha = new QVBoxLayout;
    // The captions follow the values of EstadoPagos, 0 to 2, because seleccionActual casts the
    // button's index straight to that type.
    RadioGroupImprimir = pasosinforme::GrupoRadio(p, "RadioGroupImprimir", u"Tipo Facturas..."_qs,
                                                  {u"   Pendientes"_qs, u"   Pagadas"_qs, u"   Todas"_qs});
    // The second button has to remain the secondary currency: construirVencimientos tests for
    // index 1.
    RadioGroupMoneda = pasosinforme::GrupoRadio(p, "RadioGroupMoneda", u"Tipo Moneda..."_qs,
                                                {DescripcionMonedaEmpresa, DescripcionMonedaSecundaria});
    RadioGroupOrdenar = pasosinforme::GrupoRadio(p, "RadioGroupOrdenar", u"Tipo Listado  "_qs, ItemsOrdenesPagos(), 1,
                                                 [this] { RadioGroupOrdenarClick(); });
    MemoExplicacion = pasosinforme::Explicacion(p, kExplicacion);
    pasosinforme::EnFila(derecha, {RadioGroupImprimir, RadioGroupMoneda});
    pasosinforme::EnFila(derecha, {RadioGroupOrdenar, MemoExplicacion}, 1);
    pasosinforme::CerrarOpciones(*this, cuerpo, derecha, BotonConfirmar, SpeedButtonCerrar2,
                                 [this] { BotonConfirmarClick(); }, "SpeedButtonCerrar2");

    // The series: a confirmed invoice sets the series and number range; "Todas" clears it.
    SeriesDesde->OnConfirmarCambios = [this](QObject *) { serieConfirmada(true); };
    SeriesHasta->OnConfirmarCambios = [this](QObject *) { serieConfirmada(false); };
    // These two edits have their numbers read in eventFilter, which writes them to NumeroDesde and
    // NumeroHasta.
    for (QLineEdit *e : {qnDBEditNumeroAlbaranInicio, qnDBEditNumeroAlbaranFin})
        e->installEventFilter(this);
}

void TFormListadoPagos::crearDetalle()
{
    Detalle = new PaginaResultado(
        *this, QStringLiteral("Detalle"),
        {.pagina = MIRANDEL_CONTROL(TabSheetDetalle), .rejilla = MIRANDEL_CONTROL(qnDBGridEstadisticasMensuales),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .listado = MIRANDEL_CONTROL(SpeedButtonListadoConsulta),
         .excel = MIRANDEL_CONTROL(SpeedButtonExcel), .cerrar = MIRANDEL_CONTROL(SpeedButtonCerrar)});
    ResultadoActivo = Detalle;
    // FicheroRejillaPagos repeats this name, so both must change together or they will refer to
    // different layout files.
    Detalle->Fichero = QStringLiteral("ListadoVtosPendientesPago.ini");
    qnDBGridEstadisticasMensuales->setRowSelect(true);
    qnDBGridEstadisticasMensuales->setAlternatingRowColor(0xDFEFFD);
    qnDBGridEstadisticasMensuales->setMostrarPie(false);
    Detalle->Columnas(ColumnasDeclaradas(QStringLiteral("listadopagos"), QStringLiteral("Columnas")), {u"Pagado;CheckBox;1;0"_qs});

    // The run merges the two queries into the memory table, in the chosen currency.
    Detalle->AbrirDatasets = false;
    Detalle->Construir = [this] { construirVencimientos(); };
    // Without the purchases module there is no memory table, so the grid gets no source and
    // CargarVencimientosPagos returns without merging.
    if (IBDatosCompras) {
        qnDBGridEstadisticasMensuales->setDataSource(IBDatosCompras->dsVtosFacturasCompra);
        Detalle->Filas = IBDatosCompras->RxVtosFacturasCompra;
        // Moneda is 0 until the first run; until then the currency handed in is used for both
        // arguments.
        Detalle->DisenoFilas = [this](int e, int) { IBDatosCompras->SetqnCamposFactura(e, Moneda ? Moneda : e); };
    }
    // Every run ends in the print dialog, also after a failure; "Listado" before a run loads first.
    Impresion.tras = ImprimirTras::CadaEjecucion;
    Peticion = [this] { return peticionListado(); };
}

// One run, in a fixed order. The currency is set first because the load applies it to the table's
// amounts, and any index other than 1, including no choice, means the company's currency. The
// documents query stays open afterwards, until the next PrepararQuerys closes it.
void TFormListadoPagos::construirVencimientos()
{
    Moneda = RadioGroupMoneda->ItemIndex() == 1 ? MonedaSecundariaSesion : MonedaEmpresaSesion;
    PrepararQuerys();
    CargarVencimientosPagos();
    // The forecasts are in the table now; their query is not kept open.
    qVtosFacturasCompra->close();
}

// Resets only the record, not the texts of the edits. Zero and the empty code are the same values
// the record has before an invoice is chosen.
void TFormListadoPagos::limpiarSeries()
{
    m_seleccion.SerieDesde.clear();
    m_seleccion.SerieHasta.clear();
    m_seleccion.NumeroDesde = 0;
    m_seleccion.NumeroHasta = 0;
}

QString TFormListadoPagos::FicheroRejillaPagos()
{
    return FicheroRejilla(QStringLiteral("ListadoVtosPendientesPago.ini"));
}

// Puts the page back to its defaults whenever it is shown. Both date ranges cover the last thirty
// days: on 31 March they run from 1 March to 31 March. The state and order groups are not touched,
// so they keep their earlier choice.
void TFormListadoPagos::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    const QDateTime ahora = QDateTime::currentDateTime();
    qnDBDateTimePickerFechaInicial->setDate(ahora.date().addDays(-30));
    qnDBDateTimePickerFechaFinal->setDate(ahora.date());
    qnDBDateTimePickerFechaEmisionInicial->setDate(ahora.date().addDays(-30));
    qnDBDateTimePickerFechaEmisionFinal->setDate(ahora.date());
    // The record gets the current time along with the date. That has no effect on the filter,
    // which takes the start of the first day and the end of the last.
    m_seleccion.FechaInicial = ahora.addDays(-30);
    m_seleccion.FechaFinal = ahora;
    m_seleccion.FechaEmisionInicial = ahora.addDays(-30);
    m_seleccion.FechaEmisionFinal = ahora;
    // The currency names come from the session and are read again here, as the constructor read
    // them when the form was built.
    RadioGroupMoneda->setItems({DescripcionMonedaEmpresa, DescripcionMonedaSecundaria});
    RadioGroupMoneda->setItemIndex(0);
    // With all the boxes ticked, the thirty days shown in the pickers don't filter anything until
    // the user clears a date box.
    for (QCheckBox *c : {ProveedoresTodos, CheckBoxBancosTodos, SeriesTodas, CheckBoxFechasTodas,
                         CheckBoxFechasEmisionTodas})
        MarcarTodos(c, true);
    Detalle->CargarDisposicion();
}

// Confirming the first invoice narrows the range to that invoice alone: choosing A/15 gives series
// A to A and numbers 15 to 15. Confirming A/20 at the other end then widens it to 15 to 20. The
// first end must therefore be chosen before the second, since confirming it again overwrites the
// upper bound. If the lookup has no result, the codes become empty and the numbers 0.
void TFormListadoPagos::serieConfirmada(bool desde)
{
    const QString serie = campoResultado(desde ? SeriesDesde : SeriesHasta, "CODIGO");
    const QString numero = campoResultado(desde ? SeriesDesde : SeriesHasta, "NUMERO");
    if (desde) {
        m_seleccion.SerieDesde = serie;
        m_seleccion.SerieHasta = serie;
        SeriesHasta->setText(serie);
        qnDBEditNumeroAlbaranInicio->setText(numero);
        qnDBEditNumeroAlbaranFin->setText(numero);
        m_seleccion.NumeroDesde = qnDBEditNumeroAlbaranInicio->text().toInt();
        m_seleccion.NumeroHasta = qnDBEditNumeroAlbaranFin->text().toInt();
    } else {
        m_seleccion.SerieHasta = serie;
        qnDBEditNumeroAlbaranFin->setText(numero);
        m_seleccion.NumeroHasta = qnDBEditNumeroAlbaranFin->text().toInt();
    }
}

// Keeps the number range in step with the two edits. Typing 12 into an empty edit goes like this:
// at the 1 the text is no number, so the record gets 0 and the edit "0"; at the 2 the text is "01"
// and the record gets 1; on leaving, "012" gives 12. The value is thus complete only once the edit
// loses the focus.
bool TFormListadoPagos::eventFilter(QObject *objeto, QEvent *event)
{
    auto *e = qobject_cast<QLineEdit *>(objeto);
    if (e && (e == qnDBEditNumeroAlbaranInicio || e == qnDBEditNumeroAlbaranFin)) {
        int &numero = e == qnDBEditNumeroAlbaranInicio ? m_seleccion.NumeroDesde : m_seleccion.NumeroHasta;
        if (event->type() == QEvent::KeyPress) {
            // A digit takes the number from the text as it stood before the key.
            const QString tecla = static_cast<QKeyEvent *>(event)->text();
            if (tecla.size() == 1 && tecla.at(0).isDigit()) {
                bool ok = false;
                const int n = e->text().toInt(&ok);
                numero = ok ? n : 0;
                if (!ok)
                    e->setText(QStringLiteral("0"));
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Text that is no whole number, the empty text included, brings up the message and
            // leaves the last stored number in place.
            bool ok = false;
            const int n = e->text().toInt(&ok);
            if (ok)
                numero = n;
            else
                MostrarMensaje(QStringLiteral("Error"),
                               QStringLiteral("'%1' no es un valor entero válido").arg(e->text()), 3);
        }
    }
    // Nothing is swallowed here: every event goes on to the base class, including the keys and
    // focus changes just handled.
    return TFormInforme::eventFilter(objeto, event);
}

// Takes a copy, so m_seleccion itself is not altered by a run. A state group with nothing chosen
// has index -1, which is bounded to 0 and counts as Pendientes.
SeleccionPagos TFormListadoPagos::seleccionActual() const
{
    SeleccionPagos s = m_seleccion;
    s.ProveedoresTodos = Todos(Entidad::Proveedores);
    s.BancosTodos = Todos(Entidad::Bancos);
    s.SeriesTodas = Todos(Entidad::SeriesFacturas);
    s.FechasTodas = TodasLasFechas(QStringLiteral("Vencimientos"));
    s.FechasEmisionTodas = TodasLasFechas(QStringLiteral("Emision"));
    s.Estado = static_cast<EstadoPagos>(qBound(0, RadioGroupImprimir->ItemIndex(), 2));
    return s;
}

// An index of -1, no button chosen, is bounded to the first order. The reference stays valid
// because the list is static.
const OrdenPagos &TFormListadoPagos::OrdenActual() const
{
    return OrdenesPagos().at(qBound(0, RadioGroupOrdenar->ItemIndex(), int(OrdenesPagos().size()) - 1));
}

// Changes only the header labels. The rows already in the table keep their sequence until a new
// run sorts them by the new order.
void TFormListadoPagos::RadioGroupOrdenarClick()
{
    MostrarOrden(OrdenActual().TipoListado, OrdenActual().OrdenadoPor);
}

void TFormListadoPagos::PrepararQuerys()
{
    const SeleccionPagos s = seleccionActual();
    // Both are closed before anything else can return, so rows of an earlier run can't reach the
    // merge. With paid documents only, the forecasts query simply stays closed, and
    // CargarVencimientosPagos recognises the case by that.
    qVtosFacturasCompra->close();
    qDocumentosEmitidos->close();
    const ConsultasPagos c = ConstruirConsultasPagos(s, TextoVencimientosPago(), TextoDocumentosEmitidos());
    if (!c.valida) {
        MostrarPregunta(QStringLiteral("Error"), QStringLiteral("Imposible Inicializar la Selección"));
        return;
    }
    // The statement is released before its text changes and prepared again afterwards. The company
    // is set separately because its parameter comes from the base text and not from an added
    // criterion.
    auto abrir = [](TqnIBQuery &q, const ConsultaLineas &lineas) {
        q.unprepare();
        lineas.aplicar(q);
        q.prepare();
        q.setParam(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
        q.open();
    };
    abrir(*qDocumentosEmitidos, c.documentos);
    if (c.conVencimientos)
        abrir(*qVtosFacturasCompra, c.vencimientos);
}

void TFormListadoPagos::CargarVencimientosPagos()
{
    if (!IBDatosCompras)
        return;
    OpcionesCargaPagos o;
    // The selection is read from the controls again and not handed over by PrepararQuerys; the two
    // agree because both steps belong to the same run.
    o.Seleccion = seleccionActual();
    o.CamposOrden = OrdenActual().Campos;
    // A negative number of decimals counts as not set and gives 2, while 0 is valid and rounds to
    // whole units.
    o.Decimales = RegistroMonedas.DecimalesMoneda >= 0 ? RegistroMonedas.DecimalesMoneda : 2;
    ::CargarVencimientosPagos(qVtosFacturasCompra->isActive() ? qVtosFacturasCompra : nullptr,
                              *qDocumentosEmitidos, *IBDatosCompras->RxVtosFacturasCompra, o);
    // Done after the merge, once the table has its rows: the amounts are issued in the company's
    // currency and shown in Moneda, or in the company's own while Moneda is 0.
    IBDatosCompras->SetqnCamposFactura(MonedaEmpresaSesion, Moneda ? Moneda : MonedaEmpresaSesion);
}

// Describes the listing to print. Type and dates are taken from the controls at the moment of the
// call, whereas the rows are those the last run left in the table.
PeticionListado TFormListadoPagos::peticionListado()
{
    const int tipo = OrdenActual().CodigoListado;
    if (DatosCompras) {
        DatosCompras->TituloListadoPagos = RadioGroupImprimir->ItemIndex();
        DatosCompras->MonedaListado = RadioGroupMoneda->ItemIndex();
    }
    PeticionListado peticion;
    peticion.Tipo = tipo;
    // The selection record holds the due-date range and the listing type, nothing else; a range
    // not applied ("Todas") leaves both dates empty.
    QDateTime desde, hasta;
    // The dates come from the pickers and both become the start of their day, the final one too.
    // They only go into the selection record; the query works out its own end of day.
    if (!TodasLasFechas(QStringLiteral("Vencimientos"))) {
        desde = qnDBDateTimePickerFechaInicial->date().startOfDay();
        hasta = qnDBDateTimePickerFechaFinal->date().startOfDay();
    }
    // The dates and the type are captured by value because the function runs after this method has
    // returned. DatosInformes must exist by then, as it is used without a check.
    peticion.Seleccion = [desde, hasta, tipo] {
        data::DataSet &r = *DatosInformes->RxDatosSeleccion;
        r.close();
        r.open();
        r.append();
        r.fieldByName(QStringLiteral("FechaDesde"))->setAsDateTime(desde);
        r.fieldByName(QStringLiteral("FechaHasta"))->setAsDateTime(hasta);
        r.fieldByName(QStringLiteral("TipoListado"))->setAsInteger(tipo);
        r.post();
    };
    TqnRxMemoryData *tabla = IBDatosCompras ? IBDatosCompras->RxVtosFacturasCompra : nullptr;
    peticion.Datasets = {{QStringLiteral("RxVtosFacturasCompra"), tabla}};
    peticion.Principal = tabla;
    return peticion;
}
