/*
 * Lets the user choose ranges, dates and a movement type, loads the matching bank movements and
 * passes them to printing. Callbacks of the controls store codes in m_seleccion, and Seleccion()
 * combines that with the live state of the controls. The load keeps this snapshot in m_cargada,
 * opens the collections query behind its grid and gathers payments and advances in one memory
 * table. Printing and the re-sort of the collections rely on m_cargada, so a load has to come
 * first. The datasets belong to the shared DatosInformes module, which is tested for null before
 * use.
 */
#include "reports/cobros/cobrospagosbanco/tformsituacioncobrospagosporbanco.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/modules/tdatos.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/servicios/exportarexcel.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/pasosinforme.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// A QPointer becomes null by itself when the form is deleted, so code using it can test it first.
QPointer<TFormSituacionCobrosPagosPorBanco> FormSituacionCobrosPagosPorBanco;

namespace {

// The chosen row's code of a lookup's result.
QString codigoElegido(TqnDBEditLookup *e)
{
    // Gives an empty string when the lookup has no open result or the result has no CODIGO column.
    const data::DataSet *r = e->DataSetResultado();
    const data::Field *f = r && r->isActive() ? r->findField(QStringLiteral("CODIGO")) : nullptr;
    return f ? f->asString() : QString();
}

// Every row of a query appended to a memory table, each column into the field of its name.
void copiarFilas(data::DataSet &origen, data::DataSet &destino, const QString &estado = {})
{
    // The copy moves the source's cursor and leaves it at the end; the destination must already be
    // open.
    for (origen.first(); !origen.eof(); origen.next()) {
        destino.append();
        for (int i = 0; i < origen.fieldCount(); ++i) {
            const data::Field *o = origen.field(i);
            // Columns are matched by name, so a source column unknown to the destination is
            // skipped, and destination fields the source lacks are not written.
            data::Field *d = destino.findField(o->fieldName());
            if (!d)
                continue;
            // Nulls are cleared explicitly so that a missing value stays distinct from a zero or
            // an empty text.
            if (o->isNull())
                d->clear();
            else
                d->setValue(o->value());
        }
        // Set after the columns, so it wins over a copied state. The advances statement has no
        // ESTADO column, and the mark "A" tells its rows from the documents in state "C".
        if (!estado.isEmpty())
            destino.fieldByName(QStringLiteral("ESTADO"))->setAsString(estado);
        destino.post();
    }
}

// A query of the report-engine module rebuilt from its lines and values, and opened.
void abrirConsulta(TqnIBQuery &q, const ConsultaLineas &c)
{
    // The query object is reused and its text changes with the chosen ranges, so the former
    // statement is closed and unprepared before the new lines and values go in, and prepared again
    // before opening.
    q.close();
    q.unprepare();
    c.aplicar(q);
    q.prepare();
    q.open();
}

} // namespace

TFormSituacionCobrosPagosPorBanco::TFormSituacionCobrosPagosPorBanco(QWidget *parent)
    : TFormInforme(parent, "FormSituacionCobrosPagosPorBanco", u"Situación de Cobros/Pagos por Banco"_qs,
                   u"511situacindecobrospagosporbanco.htm"_qs)
{
    fcLabelTitulo->setText(QStringLiteral("Movimientos de Cobros/Pagos por Banco"));
    // The selection page has to be built first, because crearDetalle reuses its close button.
    crearSeleccion();
    crearDetalle();
}

TFormSituacionCobrosPagosPorBanco::~TFormSituacionCobrosPagosPorBanco()
{
    // Only the instance the global pointer refers to resets it; deleting another instance leaves
    // it alone.
    if (FormSituacionCobrosPagosPorBanco == this)
        FormSituacionCobrosPagosPorBanco = nullptr;
}

// A choice in the from lookup sets both ends, a choice in the to lookup only its own. Choosing 5
// gives 5 to 5, then 9 in the to lookup gives 5 to 9, and a new from choice of 7 collapses the
// range to 7 to 7. The callbacks keep the two string pointers, so these must live as long as the
// lookups can fire.
void TFormSituacionCobrosPagosPorBanco::enlazarCodigo(TqnDBEditLookup *desde, TqnDBEditLookup *hasta,
                                                       QString *inicio, QString *fin, bool soloConFoco)
{
    desde->OnConfirmarCambios = [this, desde, hasta, inicio, fin, soloConFoco](QObject *) {
        // The customer range is set only by a choice made in the lookup itself.
        if (soloConFoco && !desde->hasFocus())
            return;
        *inicio = codigoElegido(desde);
        *fin = *inicio;
        // This only shows the code; the stored end was set above and does not depend on the to
        // lookup having a result of its own.
        hasta->setText(*inicio);
    };
    hasta->OnConfirmarCambios = [hasta, fin](QObject *) { *fin = codigoElegido(hasta); };
}

void TFormSituacionCobrosPagosPorBanco::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto *cuerpo = pasosinforme::CuerpoSeleccion(p);
    auto *rangos = new QGroupBox(p);
    auto *g = new QGridLayout(rangos);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    // Pointers to fields of this member are handed to the callbacks below, so m_seleccion may be
    // assigned to, as FormShow does, but must remain the same object.
    SeleccionCobrosPagosBanco &s = m_seleccion;
    // The code ranges are created with enlazar off; the callbacks that store their values are
    // attached further down, after all the controls exist.
    std::tie(ClientesDesde, ClientesHasta, CBClientesTodos) =
        CrearRango(Entidad::Clientes, s, g, fila, {.todos = u"Todos  "_qs, .casilla = u"CBClientesTodos"_qs, .enlazar = false})
            .Controles();
    std::tie(ProveedoresDesde, ProveedoresHasta, CBProveedoresTodos) =
        CrearRango(Entidad::Proveedores, s, g, fila,
                   {.todos = u"Todos  "_qs, .casilla = u"CBProveedoresTodos"_qs, .enlazar = false})
            .Controles();
    std::tie(qnDBEditLookupBancoDesde, qnDBEditLookupBancoHasta, CBBancosTodos) =
        CrearRango(Entidad::Bancos, s, g, fila,
                   {.todos = u"Todos  "_qs, .desde = u"qnDBEditLookupBancoDesde"_qs,
                    .hasta = u"qnDBEditLookupBancoHasta"_qs, .casilla = u"CBBancosTodos"_qs, .enlazar = false})
            .Controles();
    std::tie(qnDBEditLookupCarteraDesde, qnDBEditLookupCarteraHasta, CBCarterasTodas) =
        CrearRango(Entidad::Carteras, s, g, fila,
                   {.todos = u"Todos  "_qs, .desde = u"qnDBEditLookupCarteraDesde"_qs,
                    .hasta = u"qnDBEditLookupCarteraHasta"_qs, .casilla = u"CBCarterasTodas"_qs, .enlazar = false})
            .Controles();
    std::tie(SeriesDesde, SeriesHasta, SeriesTodas) =
        CrearRango(Entidad::SeriesFacturas, s, g, fila,
                   {.titulo = u"Series"_qs, .desde = u"SeriesDesde"_qs, .hasta = u"SeriesHasta"_qs,
                    .casilla = u"SeriesTodas"_qs, .enlazar = false})
            .Controles();
    std::tie(qnDBDateTimePickerFechasDesde, qnDBDateTimePickerFechasHasta, CBFechasTodas) =
        CrearRangoFechas(u"Fechas"_qs, g, fila,
                         {.titulo = u"Fechas"_qs, .todos = u"Todos  "_qs, .desde = u"qnDBDateTimePickerFechasDesde"_qs,
                          .hasta = u"qnDBDateTimePickerFechasHasta"_qs, .casilla = u"CBFechasTodas"_qs,
                          .despuesTodos = [this] {
                              // Enabled again: the pickers start from the default range.
                              if (CBFechasTodas->isChecked())
                                  return;
                              // The default range is thirty days to each side of today: on 15
                              // March of a non-leap year, 13 February to 14 April.
                              const QDate hoy = QDate::currentDate();
                              qnDBDateTimePickerFechasDesde->setDate(hoy.addDays(-30));
                              qnDBDateTimePickerFechasHasta->setDate(hoy.addDays(30));
                              // The stored dates are written directly as well, so they agree with
                              // the pickers whatever signals setDate raises. FechaFin is the start
                              // of the last day, which is enough because the statements take only
                              // its date.
                              m_seleccion.FechaInicio = hoy.addDays(-30).startOfDay();
                              m_seleccion.FechaFin = hoy.addDays(30).startOfDay();
                          },
                          .fechaDesde = &s.FechaInicio, .fechaHasta = &s.FechaFin})
            .Controles();
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);

    enlazarCodigo(ClientesDesde, ClientesHasta, &s.ClienteDesde, &s.ClienteHasta, true);
    enlazarCodigo(ProveedoresDesde, ProveedoresHasta, &s.ProveedorDesde, &s.ProveedorHasta, false);
    enlazarCodigo(qnDBEditLookupBancoDesde, qnDBEditLookupBancoHasta, &s.BancoDesde, &s.BancoHasta, false);
    enlazarCodigo(qnDBEditLookupCarteraDesde, qnDBEditLookupCarteraHasta, &s.CarteraDesde, &s.CarteraHasta, false);
    // The series are typed: the from text fills both ends, a choice sets the names.
    connect(SeriesDesde, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_seleccion.SerieFacturaDesde = t;
        // Changing this text fires the handler below, which stores the to code. If the text is
        // already equal Qt sends no signal, but then the stored code already matches it.
        SeriesHasta->setText(t);
    });
    connect(SeriesHasta, &QLineEdit::textChanged, this, [this](const QString &t) { m_seleccion.SerieFacturaHasta = t; });
    // Works like codigoElegido but reads NOMBRE, and is likewise empty without an open result.
    auto nombreSerie = [](TqnDBEditLookup *e) {
        const data::DataSet *r = e->DataSetResultado();
        const data::Field *f = r && r->isActive() ? r->findField(QStringLiteral("NOMBRE")) : nullptr;
        return f ? f->asString() : QString();
    };
    // A from choice sets both names, just as its text sets both codes; a later choice in the to
    // lookup replaces only the to name.
    SeriesDesde->OnConfirmarCambios = [this, nombreSerie](QObject *) {
        m_seleccion.NombreSerieFacturaDesde = nombreSerie(SeriesDesde);
        m_seleccion.NombreSerieFacturaHasta = m_seleccion.NombreSerieFacturaDesde;
    };
    SeriesHasta->OnConfirmarCambios = [this, nombreSerie](QObject *) {
        m_seleccion.NombreSerieFacturaHasta = nombreSerie(SeriesHasta);
    };

    auto *opciones = new QVBoxLayout;
    RGTiposDocumentos =
        pasosinforme::GrupoRadio(p, "RGTiposDocumentos", u"Tipo Movimiento..."_qs, ItemsTiposMovimiento());
    opciones->addWidget(RGTiposDocumentos);
    pasosinforme::CerrarOpciones(*this, cuerpo, opciones, BotonConfirmar, SpeedButtonCerrar2,
                                 [this] { BotonConfirmarClick(); }, "SpeedButtonCerrar2");
}

void TFormSituacionCobrosPagosPorBanco::crearDetalle()
{
    using controlesinforme::boton;
    TabSheetDetalle = AgregarPagina("TabSheetDetalle", QStringLiteral("Detalle"));
    auto *l = new QVBoxLayout(TabSheetDetalle);
    PageControlDetalle = new QTabWidget(TabSheetDetalle);
    PageControlDetalle->setObjectName(QStringLiteral("PageControlDetalle"));
    l->addWidget(PageControlDetalle, 1);

    // Builds one page with its grid. The grid is the return value, while the page comes back
    // through the reference hoja, because the Excel button later compares the visible page with
    // TabSheetCobros.
    auto rejilla = [this](const char *pagina, const QString &titulo, const char *nombre, QWidget *&hoja) {
        hoja = new QWidget(PageControlDetalle);
        hoja->setObjectName(QLatin1String(pagina));
        auto *lh = new QVBoxLayout(hoja);
        auto *g = new TqnDBGrid(hoja);
        g->setObjectName(QLatin1String(nombre));
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setMostrarPie(false);
        g->TitleButtons = true;
        // The current row of the focused grid in the suite's dark blue, white bold text.
        g->setActiveRowColors(0xA56D3A, 0xFFFFFF);
        g->OnCalcCellColors = [](data::Field *, QColor &, QColor &, QFont &fuente, bool activa) {
            if (activa)
                fuente.setBold(true);
        };
        lh->addWidget(g);
        PageControlDetalle->addTab(hoja, titulo);
        return g;
    };
    qnDBGridCobros = rejilla("TabSheetCobros", QStringLiteral("Cobros"), "qnDBGridCobros", TabSheetCobros);
    qnDBGridPagos = rejilla("TabSheetPagos", QStringLiteral("Pagos"), "qnDBGridPagos", TabSheetPagos);
    // Without the module the form is still built, with grids that have no data source.
    if (DatosInformes) {
        qnDBGridCobros->setDataSource(DatosInformes->dsCobros);
        qnDBGridPagos->setDataSource(DatosInformes->dsPagos);
    }
    qnDBGridCobros->Selected = ColumnasDeclaradas(QStringLiteral("cobrospagosbanco"), QStringLiteral("Cobros"));
    qnDBGridCobros->ApplySelected();
    qnDBGridPagos->Selected = ColumnasDeclaradas(QStringLiteral("cobrospagosbanco"), QStringLiteral("Pagos"));
    qnDBGridPagos->ApplySelected();
    qnDBGridCobros->OnTitleButtonClick = [this](const QString &campo) { OrdenarCobros(campo); };
    qnDBGridPagos->OnTitleButtonClick = [this](const QString &campo) { OrdenarPagos(campo); };

    auto *abajo = new QHBoxLayout;
    SpeedButtonListadoConsulta = boton(TabSheetDetalle, "SpeedButtonListadoConsulta", QStringLiteral("Listado"));
    SpeedButtonExcel = boton(TabSheetDetalle, "SpeedButtonExcel", QStringLiteral("Excel"));
    SpeedButton1 = boton(TabSheetDetalle, "SpeedButton1", QStringLiteral("Cerrar"));
    SpeedButton1->setToolTip(QStringLiteral("Cerrar Consulta"));
    abajo->addStretch(1);
    for (QPushButton *b : {SpeedButtonListadoConsulta, SpeedButtonExcel, SpeedButton1})
        abajo->addWidget(b);
    l->addLayout(abajo);
    // Both names refer to one button, the close button of the selection page; SpeedButton1 is the
    // one on this page.
    SpeedButtonCerrar = SpeedButtonCerrar2;

    connect(SpeedButtonListadoConsulta, &QPushButton::clicked, this, [this] { ImprimirCobrosPagos(); });
    connect(SpeedButtonExcel, &QPushButton::clicked, this, [this] {
        if (!DatosInformes)
            return;
        // The page in view decides what is exported: the collections, or otherwise the payments
        // table with its advances.
        ExportarExcel(PageControlDetalle->currentWidget() == TabSheetCobros ? DatosInformes->dsCobros
                                                                              : DatosInformes->dsPagos,
                      QString());
    });
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormInforme::CerrarInforme);
    // The datasets outlive the form, so the ones behind the grids are closed here. The two queries
    // that only feed the payments table are already closed at the end of each load.
    AlCerrar = [] {
        if (DatosInformes) {
            DatosInformes->RxPagosPorBanco->close();
            DatosInformes->qCobrosPorBanco->close();
        }
    };
}

void TFormSituacionCobrosPagosPorBanco::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    // Reset before the controls are touched, since their callbacks write into m_seleccion and a
    // later reset would wipe what they stored. Assigning to the member keeps the pointers held by
    // those callbacks valid.
    m_seleccion = SeleccionCobrosPagosBanco();
    m_seleccion.GrupoEmpresas = IdGrupoEmpresasSesion;
    m_seleccion.Empresa = IdEmpresaSesion;
    AsignarEmpresaBuscadores(*this);
    const QDate hoy = QDate::currentDate();
    qnDBDateTimePickerFechasDesde->setDate(hoy.addDays(-30));
    qnDBDateTimePickerFechasHasta->setDate(hoy.addDays(30));
    m_seleccion.FechaInicio = hoy.addDays(-30).startOfDay();
    m_seleccion.FechaFin = hoy.addDays(30).startOfDay();
    RGTiposDocumentos->setItemIndex(0);
    for (QCheckBox *c : {CBClientesTodos, CBProveedoresTodos, CBBancosTodos, CBCarterasTodas, SeriesTodas})
        MarcarTodos(c, true);
    // The dates are the one range that starts switched on, so an unchanged selection covers 61
    // days, both ends included. If unticking runs the handler of the box, it writes these same
    // default dates.
    MarcarTodos(CBFechasTodas, false);
    PageControlDetalle->setCurrentWidget(TabSheetCobros);
}

SeleccionCobrosPagosBanco TFormSituacionCobrosPagosPorBanco::Seleccion() const
{
    // Starts from a copy of the stored values, then lets the controls override it, so the caller
    // gets a snapshot that later clicks do not alter.
    SeleccionCobrosPagosBanco s = m_seleccion;
    LeerMovimientosCobro(*this, RGTiposDocumentos->ItemIndex(), s);
    s.ProveedoresTodos = Todos(Entidad::Proveedores);
    s.FechasTodas = TodasLasFechas(QStringLiteral("Fechas"));
    // The pickers have the last word over the stored dates.
    s.FechaInicio = qnDBDateTimePickerFechasDesde->date().startOfDay();
    s.FechaFin = qnDBDateTimePickerFechasHasta->date().startOfDay();
    // Zero means the id was not set, as before the first FormShow; the session's value then stands
    // in.
    s.Empresa = s.Empresa ? s.Empresa : IdEmpresaSesion;
    s.GrupoEmpresas = s.GrupoEmpresas ? s.GrupoEmpresas : IdGrupoEmpresasSesion;
    return s;
}

void TFormSituacionCobrosPagosPorBanco::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    // A failed load stops here, so the user stays on the selection page and no print dialog opens.
    if (!EjecutarConPanel([this] { CargarCobrosPagosPorBanco(); }))
        return;
    MostrarPagina(TabSheetDetalle);
    ImprimirCobrosPagos();
}

void TFormSituacionCobrosPagosPorBanco::CargarCobrosPagosPorBanco()
{
    if (!DatosInformes)
        return;
    // The reads see what other users committed meanwhile.
    if (DatosSesion)
        DatosSesion->Commit(false);
    TDatosInformes &m = *DatosInformes;
    // Old results go first. With a type that reads no collections, such as Pagos, this query stays
    // closed and cannot show rows of an earlier run.
    m.qCobrosPorBanco->close();
    m.RxPagosPorBanco->close();
    // Opened even if no source will fill it, because the copies, the sort and the final first()
    // need an active table.
    m.RxPagosPorBanco->open();

    // Frozen before the reads: the print takes its movement type from here, so changing the
    // controls after the load does not mix two selections.
    m_cargada = Seleccion();
    const FuentesCobrosPagos fuentes = FuentesDe(m_cargada.Tipo);
    // The collections are shown straight from their query; only payments and advances pass through
    // the memory table, which lets two statements share one grid.
    if (fuentes.cobros)
        abrirConsulta(*m.qCobrosPorBanco, ConsultaCobrosPorBanco(m_cargada));
    if (fuentes.pagos) {
        abrirConsulta(*m.qPagosPorBanco, ConsultaPagosPorBanco(m_cargada));
        copiarFilas(*m.qPagosPorBanco, *m.RxPagosPorBanco);
    }
    if (fuentes.anticipos) {
        abrirConsulta(*m.qAnticiposCompra, ConsultaAnticiposCompra(m_cargada));
        copiarFilas(*m.qAnticiposCompra, *m.RxPagosPorBanco, QStringLiteral("A"));
        // Only with the advances do the payments come in the order bank, date, portfolio.
        m.RxPagosPorBanco->sortOnFields(QStringLiteral("CODIGOBANCO;FECHA;CODIGOCARTERA"), true);
    }
    // Their rows are copied by now. Both are closed whether or not this run opened them.
    m.qAnticiposCompra->close();
    m.qPagosPorBanco->close();
    // Appending left the cursor on the last rows, so the grid is taken back to the top.
    m.RxPagosPorBanco->first();
}

void TFormSituacionCobrosPagosPorBanco::ImprimirCobrosPagos()
{
    if (!DatosInformes)
        return;
    TDatosInformes &m = *DatosInformes;
    // The print table is filled inside the callback, as part of preparing the request, from the
    // datasets of the last load.
    ImprimirPeticion([this, &m] {
        m.CargarRxCobrosPagosBanco(int(m_cargada.Tipo));
        // The banks table is opened only if it is still closed and the module that opens it
        // exists.
        if (DatosComunes && !DatosComunes->tBancos->isActive() && Datos)
            Datos->AbrirDsBancos();
        PeticionListado p;
        p.Tipo = 250;
        // Without DatosComunes the request still lists tBancos, with a null dataset.
        data::DataSet *bancos = DatosComunes ? static_cast<data::DataSet *>(DatosComunes->tBancos) : nullptr;
        p.Datasets = {{QStringLiteral("tBancos"), bancos},
                      {QStringLiteral("RxCobrosPagosPorBanco"), m.RxCobrosPagosPorBanco}};
        p.Principal = m.RxCobrosPagosPorBanco;
        return p;
    });
    // Closed after printing, since every request fills it anew; the test covers a run in which it
    // was never opened.
    if (m.RxCobrosPagosPorBanco->isActive())
        m.RxCobrosPagosPorBanco->close();
    // The print walked both lists; the grids show them from their first row again.
    for (data::DataSet *ds : {static_cast<data::DataSet *>(m.qCobrosPorBanco), static_cast<data::DataSet *>(m.RxPagosPorBanco)})
        if (ds->isActive())
            ds->first();
}

// Sorts by running the statement again with another ORDER BY, on the conditions of the last load
// and not on what the selection page shows now. A closed query or an unknown column leaves
// everything as it is.
void TFormSituacionCobrosPagosPorBanco::OrdenarCobros(const QString &campo)
{
    if (!DatosInformes)
        return;
    TqnIBQuery &q = *DatosInformes->qCobrosPorBanco;
    const data::Field *f = q.isActive() ? q.findField(campo) : nullptr;
    if (!f)
        return;
    // The key is read before the query is reopened, which loses the current row. On an empty
    // result it is null and no row is looked up afterwards.
    const QVariant actual = q.fieldByName(QStringLiteral("IDMOVIMIENTOSCOBRO"))->value();
    ConsultaLineas c = ConsultaCobrosPorBanco(m_cargada);
    QStringList lineas = c.lineas();
    // Drops the final ORDER BY line of the builder: of n lines the first n - 1 remain, all
    // conditions included.
    ConsultaLineas ordenada(lineas.mid(0, lineas.size() - 1));
    // The new object receives only text, so the values have to be carried over one by one;
    // otherwise parameters such as Empresa would have none.
    for (const auto &[nombre, valor] : c.parametros())
        ordenada.asignar(nombre, valor);
    // The field is one of the query's own columns, never text typed by the user.
    ordenada.agregar(QStringLiteral("ORDER BY %1 ASC").arg(f->fieldName()));
    if (!EjecutarConPanel([&] { abrirConsulta(q, ordenada); }))
        return;
    if (!actual.isNull())
        q.locate(QStringLiteral("IDMOVIMIENTOSCOBRO"), actual);
    qnDBGridCobros->setFocus();
}

// Sorts the memory table in place without reading the database again, since its rows may come from
// two statements.
void TFormSituacionCobrosPagosPorBanco::OrdenarPagos(const QString &campo)
{
    if (!DatosInformes)
        return;
    TqnRxMemoryData &t = *DatosInformes->RxPagosPorBanco;
    if (!t.isActive() || !t.findField(campo))
        return;
    // Advances bring no document id, so on such a row this is null and the locate below is
    // skipped.
    const QVariant actual = t.fieldByName(QStringLiteral("IDDOCUMENTOSPAGO"))->value();
    // The name is taken from the field found, not from the text received.
    t.sortOnFields(t.findField(campo)->fieldName(), true);
    if (!actual.isNull())
        t.locate(QStringLiteral("IDDOCUMENTOSPAGO"), actual);
    qnDBGridPagos->setFocus();
}
