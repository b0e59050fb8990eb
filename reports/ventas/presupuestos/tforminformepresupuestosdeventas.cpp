/*
 * Builds the quotations report window, turns its controls into a selection and runs it on one of
 * two result pages, headers or article lines. Tipo_Entrada picks the mode and must be set before
 * FormShow, which chooses titles, listing types, ordering and ResultadoActivo from it. A confirmed
 * run checks the selection, prepares paging and then obtains the listing; the pages' Construir
 * hooks take a fresh SeleccionActual and apply the built SQL to datasets held by IBDatosVentas.
 * GroupBy, Query and m_campos.FechaGrupo are the paging state that the step buttons, the group
 * search and the builders share.
 */
#include "reports/ventas/presupuestos/tforminformepresupuestosdeventas.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tformordenadopor.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tformselecciondedatosampliada.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/datosempresa.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatosventas.h"
#include "core/servicios/exportarexcel.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/paginaciongrupos.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/ventas/presupuestos/columnaspresupuestos.h"
#include "reports/ventas/presupuestos/consultapresupuestos.h"
#include "reports/ventas/presupuestos/ordenacionpresupuestos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace controlesinforme;

QPointer<TFormInformePresupuestosDeVentas> FormInformePresupuestosDeVentas;

namespace {

// The position in these lists is the listing number that OpcionesListado and aplicarOrden pass on,
// so the order matters as much as the text. The same caption can have another number in the other
// mode: "Por Agentes" is 1 here and 2 in kTiposDetalle.
const QStringList kTiposCabecera = {u"  Por Serie y Número"_qs, u"  Por Agentes"_qs,  u"  Por Asuntos"_qs,
                                    u"  Por Usuario Alta"_qs,   u"  Por Clientes"_qs, u"  Por Meses"_qs};
const QStringList kTiposDetalle = {u"  Por Artículos"_qs, u"  Por Familias"_qs, u"  Por Agentes"_qs,
                                   u"  Por Clientes"_qs, u"  Por Meses"_qs};
// PrepararPaginacion copies the chosen caption into GroupBy and compares it with "Ninguno" and
// "Fechas", so these texts act as keys and changing one changes the paging. Positions are free:
// "Clientes" is 4 here and 5 in the detail list.
const QStringList kPaginasCabecera = {u"Ninguno"_qs, u"Series"_qs,   u"Fechas"_qs,    u"Agentes"_qs,
                                      u"Clientes"_qs, u"Rutas"_qs,   u"Zonas"_qs,     u"Almacenes"_qs,
                                      u"Formas de Pago"_qs};
const QStringList kPaginasDetalle = {u"Ninguno"_qs,  u"Series"_qs,   u"Fechas"_qs,   u"Agentes"_qs,
                                     u"Presupuestos"_qs, u"Clientes"_qs, u"Rutas"_qs, u"Zonas"_qs,
                                     u"Familias"_qs, u"Artículos"_qs, u"Almacenes"_qs, u"Formas de Pago"_qs};

// The footers: a grid column and the totals field under it.
const QList<QPair<QString, QString>> kPiesPresupuestos = PiesDeCampos(
    {"IMPORTEBRUTOPRESUPUESTOSVENTA=IMPORTEBRUTOPRESUPUESTO", "IMPORTEDESCUENTOS", "PORTES", "GASTOS",
     "IMPORTEIVAPRESUPUESTOSVENTA=IMPORTEIVAPRESUPUESTO", "IMPORTERECARGOPRESUPUESTOSVENTA=IMPORTERECARGOPRESUPUESTO",
     "BASEIMPONIBLEPRESUPUESTOSVENTA=BASEIMPONIBLEPRESUPUESTO", "IMPORTEPRESUPUESTO", "IMPORTECOMISIONES"});
const QList<QPair<QString, QString>> kPiesLineas =
    PiesDeCampos({"CANTIDADSTOCK1", "CANTIDADSTOCK2", "PRECIO", "BASECOMISION", "IMPORTECOMISION", "PORTES", "GASTOS",
                  "IMPORTELINEA", "IMPORTEDESCUENTOS1=IMPORTEDESCUENTOSLINEAS"});

} // namespace

TFormInformePresupuestosDeVentas::TFormInformePresupuestosDeVentas(QWidget *parent)
    : TFormInforme(parent, "FormInformePresupuestosDeVentas", u"Informe de Presupuestos"_qs, u"461informesdeventas.htm"_qs)
{
    PageControlOpciones->setStyleSheet(u"QTabBar::tab { min-width: 140px; min-height: 25px; }"_qs);
    ImagenCabecera->hide();
    Query = CrearConsulta("Query");
    qPrecioMedioVenta = CrearConsulta("qPrecioMedioVenta");
    crearSeleccion();
    // crearPagina also fills the control members named here, and the code further down uses them,
    // so both pages must be created before the datasets, columns and popup are attached.
    Cabeceras = crearPagina(
        u"Detalle Presupuestos "_qs,
        {.pagina = MIRANDEL_CONTROL(TSDetalleAlbaran), .rejilla = MIRANDEL_CONTROL(qnDBGridMovimientos),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacion),
         .listado = MIRANDEL_CONTROL(SpeedButtonListado), .excel = MIRANDEL_CONTROL(BotonExcel),
         .cerrar = MIRANDEL_CONTROL(qnBoton2), .monedaEmpresa = MIRANDEL_CONTROL(SpeedButtonEuros),
         .monedaSecundaria = MIRANDEL_CONTROL(SpeedButtonPesetas)},
        {.radios = MIRANDEL_CONTROL(AgruparPor), .etiqueta = MIRANDEL_CONTROL(LabelAgrupadoPor),
         .texto = MIRANDEL_CONTROL(EditAgrupadoPor), .dia = MIRANDEL_CONTROL(FechaInicialGrupo),
         .buscar = MIRANDEL_CONTROL(SpeedButtonBuscarGrupo), .anterior = MIRANDEL_CONTROL(SpeedButtonAnterior),
         .siguiente = MIRANDEL_CONTROL(SpeedButtonSiguiente), .busqueda = MIRANDEL_CONTROL(qnDBEditLookupGrupo)},
        kPaginasCabecera);
    Articulos = crearPagina(
        u"Detalle Artículos"_qs,
        {.pagina = MIRANDEL_CONTROL(TSDetalleArticulo), .rejilla = MIRANDEL_CONTROL(qnDBGridArticulos),
         .columnas = MIRANDEL_CONTROL(qnBoton1), .ordenacion = MIRANDEL_CONTROL(SpeedButton1),
         .listado = MIRANDEL_CONTROL(SpeedButtonListadoArticulos), .excel = MIRANDEL_CONTROL(BotonExcelArticulos),
         .cerrar = MIRANDEL_CONTROL(qnBoton3), .monedaEmpresa = MIRANDEL_CONTROL(SpeedButtonEurosArticulos),
         .monedaSecundaria = MIRANDEL_CONTROL(SpeedButtonPesetasArticulos)},
        {.radios = MIRANDEL_CONTROL(AgruparArticulosPor), .etiqueta = MIRANDEL_CONTROL(LabelAgrupadoArticulosPor),
         .texto = MIRANDEL_CONTROL(EditAgrupadoArticulosPor), .dia = MIRANDEL_CONTROL(DateTimePicker1),
         .buscar = MIRANDEL_CONTROL(SpeedButtonBuscarGrupoArticulo),
         .anterior = MIRANDEL_CONTROL(SpeedButtonAnteriorArticulo),
         .siguiente = MIRANDEL_CONTROL(SpeedButtonSiguienteArticulo),
         .busqueda = MIRANDEL_CONTROL(qnDBEditLookupGrupoArticulo)},
        kPaginasDetalle);

    if (IBDatosVentas) {
        TIBDatosVentas &v = *IBDatosVentas;
        PaginaResultado &c = *Cabeceras;
        c.Filas = v.qInformePresupuestosVenta;
        c.Totales = v.qTotalesInformePresupuestosVenta;
        c.Pies = kPiesPresupuestos;
        c.Construir = [this] { ConstruirSeleccion(); };
        // The lambdas refer to the data module itself through v, so it has to outlive every call
        // of these hooks.
        c.DisenoFilas = [&v](int e, int m) { v.SetqnCamposInformePresupuestosVenta(e, m); };
        c.DisenoTotales = [&v](int e, int m) { v.SetqnCamposTotalesInformePresupuestosVenta(e, m); };
        PaginaResultado &a = *Articulos;
        a.Filas = v.qLineasPresupuestoArticulos;
        a.Totales = v.qTotalesLineasPresupuestoArticulos;
        a.Pies = kPiesLineas;
        a.Construir = [this] { ConstruirConsultaDetalleArticulos(); };
        a.DisenoFilas = [&v](int e, int m) { v.SetqnCamposLineasPresupuestoArticulos(e, m); };
        a.DisenoTotales = [&v](int e, int m) { v.SetqnCamposTotalesLineasPresupuestoArticulos(e, m); };
        qnDBGridMovimientos->setDataSource(v.dsInformePresupuestosVenta);
        qnDBGridArticulos->setDataSource(v.dsLineasPresupuestoArticulos);
        // The report's own texts of the header queries; every run rebuilds them from here.
        v.qInformePresupuestosVenta->setSql(TextoFilasPresupuestos());
        v.qTotalesInformePresupuestosVenta->setSql(TextoTotalesPresupuestos());
    }
    AlCerrar = [this] { cerrarDatasets(); };
    // Every "  OBTENER EL LISTADO" prints, also after a failed run; "Listado" before a run runs first.
    Impresion.tras = ImprimirTras::CadaEjecucion;
    // The lambda reads the selection and the labels when it is called, not here, so the listing
    // gets them as they stand at that moment.
    Peticion = pasosinforme::PeticionResultado(
        *this, [this] { return ArgumentosListadoPresupuestos(SeleccionActual(), OpcionesListado()); });

    Cabeceras->Columnas(ColumnasPresupuestos());
    qnDBGridMovimientos->setRowSelect(true);
    qnDBGridMovimientos->setToolTip(u"Doble Click para ir al presupuesto"_qs);
    Cabeceras->AplicarColores(PaginaResultado::Colores::Documentos);
    Articulos->Columnas(ColumnasLineasPresupuesto());
    qnDBGridArticulos->setToolTip(u"Pulse el botón + de la casilla Precio para ver \nel Precio Medio de Venta del "
                                  u"Artículo según la selección."_qs);
    Articulos->AplicarColores(PaginaResultado::Colores::Lineas, u"PRECIO"_qs);
    // The average sale price of the row's article over the whole selection.
    PanelPrecioMedio = new QLabel(qnDBGridArticulos);
    PanelPrecioMedio->setObjectName(u"wwDataInspector1"_qs);
    PanelPrecioMedio->setAutoFillBackground(true);
    PanelPrecioMedio->setFrameShape(QFrame::Box);
    PanelPrecioMedio->hide();
    // Opening the popup computes the average for the current row and closing it closes the query,
    // so no result is kept between rows.
    qnDBGridArticulos->setBotonExpandir(u"PRECIO"_qs, PanelPrecioMedio, [this] { mostrarPrecioMedio(); },
                                        [this] { qPrecioMedioVenta->close(); });

    for (PaginaResultado *r : {Cabeceras, Articulos}) {
        r->TipoDocumento = 1;
        r->CampoDocumento = u"IDPRESUPUESTOSVENTA"_qs;
        connect(r->BotonOrdenacion, &QPushButton::clicked, this,
                &TFormInformePresupuestosDeVentas::SpeedButtonOrdenacionClick);
    }
    Cabeceras->Fichero = u"InformePresupuestos.ini"_qs;
    Articulos->Fichero = u"InformePresupuestosPorArticulo.ini"_qs;
}

// Divides the article's total amount by its total quantity, once for each stock unit, so large
// lines weigh more. Lines of 10 units for 50 and 30 units for 120 give 170 / 40 = 4.25, not the
// 4.50 that averaging the two prices would give. The SQL comes from
// ConstruirConsultaDetalleArticulos, so the detail must have been built first.
void TFormInformePresupuestosDeVentas::mostrarPrecioMedio()
{
    // An open query would still hold the previous article's row, so it is closed before the
    // parameters change.
    qPrecioMedioVenta->close();
    qPrecioMedioVenta->setParam(u"ParEmpresa"_qs, IdEmpresaSesion);
    data::DataSet *ds = qnDBGridArticulos->dataSet();
    const data::Field *art = ds && ds->isActive() ? ds->findField(u"ARTICULO"_qs) : nullptr;
    qPrecioMedioVenta->setParam(u"ParIdArticulo"_qs, art ? art->asInteger() : 0);
    // Both prices are assigned only after all three fields have been read, so a failure at the
    // open or at a field leaves both at 0.
    double pmv1 = 0, pmv2 = 0;
    try {
        qPrecioMedioVenta->open();
        qPrecioMedioVenta->first();
        const double importe = qPrecioMedioVenta->fieldByName(u"IMPORTELINEA"_qs)->asFloat();
        const double c1 = qPrecioMedioVenta->fieldByName(u"CANTIDADSTOCK1"_qs)->asFloat();
        const double c2 = qPrecioMedioVenta->fieldByName(u"CANTIDADSTOCK2"_qs)->asFloat();
        // A total quantity of 0, for example when positive and negative lines cancel out, would
        // divide by zero; 0 is shown instead.
        pmv1 = c1 != 0 ? importe / c1 : 0;
        pmv2 = c2 != 0 ? importe / c2 : 0;
    } catch (...) {
        // An article without lines shows 0 for both prices.
    }
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    PanelPrecioMedio->setText(u"Precio Medio de Venta\nSobre stock1: %1\n\nSobre stock2: %2"_qs.arg(
        es.toString(pmv1, 'f', 2), es.toString(pmv2, 'f', 2)));
    PanelPrecioMedio->adjustSize();
}

TFormInformePresupuestosDeVentas::~TFormInformePresupuestosDeVentas()
{
    cerrarDatasets();
}

// Lays out the ranges on the left and the listing options beside them. The range helpers share the
// grid g and the row counter fila, so the order of the calls is the order of the rows on screen.
void TFormInformePresupuestosDeVentas::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    // Left: the framed panel of ranges.
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(p);
    int fila = 0;
    g->addWidget(new QLabel(u"Tipo Documentos..."_qs, rangos), fila, 0);
    // The item order is the EstadoDocumento number that SeleccionActual copies, so "Confirmados"
    // has to stay at 2.
    RadioGroupTipoDocumentoConsulta = pasosinforme::GrupoRadio(
        rangos, "RadioGroupTipoDocumentoConsulta", {},
        {u"Todos"_qs, u"Ptes. Confirmar"_qs, u"Confirmados"_qs, u"Cancelados"_qs}, 2);
    g->addWidget(RadioGroupTipoDocumentoConsulta, fila++, 1, 1, 3);
    pasosinforme::CabeceraRangos(g, fila);
    pasosinforme::PanelArticulosFamilias(*this, m_campos, rangos, g, fila, {.titulo = u"Artículos"_qs});

    std::tie(FechasDesde, FechasHasta, FechasTodas) =
        CrearRangoFechas(u"Fechas"_qs, g, fila, {.titulo = u"Fecha"_qs}).Controles();
    std::tie(AgentesDesde, std::ignore, AgentesTodos) =
        CrearRango(Entidad::Agentes, m_campos, g, fila, {.conHasta = false}).Controles();
    std::tie(ClientesDesde, ClientesHasta, ClientesTodos) = CrearRango(Entidad::Clientes, m_campos, g, fila).Controles();
    std::tie(qnDBEditLookupZonaDesde, qnDBEditLookupZonaHasta, CheckBoxZonasTodos) =
        CrearRango(Entidad::Zonas, m_campos, g, fila,
                   {.todos = u"Todos"_qs, .desde = u"qnDBEditLookupZonaDesde"_qs, .hasta = u"qnDBEditLookupZonaHasta"_qs,
                    .casilla = u"CheckBoxZonasTodos"_qs, .ventana = u"Seleccione un Cliente"_qs})
            .Controles();
    // The zone lookups keep the scope the form gave them.
    qnDBEditLookupZonaDesde->OnEnter = qnDBEditLookupZonaHasta->OnEnter = nullptr;
    std::tie(RutasDesde, RutasHasta, RutasTodos) =
        CrearRango(Entidad::Rutas, m_campos, g, fila, {.casilla = u"RutasTodos"_qs}).Controles();
    qnBotonSeleccionAmpliada = pasosinforme::CerrarPanelRangos(rangos, g, fila, cuerpo);

    auto *medio = new QVBoxLayout;
    pasosinforme::CajaSeries(*this, m_campos, p, medio, Entidad::Presupuestos);
    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(p, medio, {}, [this] { OrdenarSegunTipoListado(); });
    auto subopcion = [this] { OrdenarSubopcion(); };
    ComboBoxOtrosClientes = pasosinforme::ComboSubopcion(
        p, medio, "ComboBoxOtrosClientes",
        {u"Agrupar por ..."_qs, u"Por Rutas"_qs, u"Por Zonas"_qs, u"Por Grupo de Clientes"_qs, u"Por Tipo de Clientes"_qs},
        subopcion);
    ComboBoxOtrosArticulos =
        pasosinforme::ComboSubopcion(p, medio, "ComboBoxOtrosArticulos", pasosinforme::TotalizarArticulos(), subopcion);
    OrdenarPor = pasosinforme::OrdenCodigoNombre(p, medio, u"Ordenación Por..."_qs);
    // activated fires only on a choice by the user, so the setCurrentIndex(0) calls in FormShow
    // and SpeedButtonOrdenacionClick do not recompute the order on their own.
    connect(OrdenarPor, &QComboBox::activated, this, subopcion);
    pasosinforme::CerrarOpciones(*this, cuerpo, medio, BotonConfirmar, qnBotonCerrar, [this] { BotonConfirmarClick(); });
    connect(qnBotonSeleccionAmpliada, &QPushButton::clicked, this,
            &TFormInformePresupuestosDeVentas::qnBotonSeleccionAmpliadaClick);
}

PaginaResultado *TFormInformePresupuestosDeVentas::crearPagina(const QString &titulo, const NombresResultado &n,
                                                              const NombresPaginacion &paginacion,
                                                              const QStringList &grupos)
{
    auto *r = new PaginaResultado(*this, titulo, n);
    r->CrearPaginacion(grupos, paginacion,
                       {.elegir = [this] { PrepararPaginacion(); },
                        .dia =
                            [this](QDate d) {
                                // Picking a day narrows the whole selection to it: with 1 to 30
                                // June selected, picking the 12th sets the group day and both ends
                                // of the range to 12 June.
                                m_campos.FechaGrupo = d;
                                FechasDesde->setDate(d);
                                FechasHasta->setDate(d);
                            },
                        .buscar = [this] { SpeedButtonBuscarGrupoClick(); },
                        .anterior = [this] { GrupoAnterior(); },
                        .siguiente = [this] { GrupoSiguiente(); },
                        .confirmar = [this](TqnDBEditLookup *l) { qnDBEditLookupGrupoConfirmarCambios(l); }});
    return r;
}

// The mode's own settings come after the common reset. The listing types are emptied first, so a
// Tipo_Entrada other than 0 or 1 leaves the list empty and the ordering step at the end is
// skipped.
void TFormInformePresupuestosDeVentas::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    InicializarSeleccion();
    OrdenarPor->setCurrentIndex(0);
    RadioGroupTipoListado->setItems({});
    if (Tipo_Entrada == 0 || Tipo_Entrada == 1) {
        const bool detalle = Tipo_Entrada == 1;
        PanelArticulos->setVisible(detalle);
        fcLabelTitulo->setText(detalle ? u"Informe Presupuestos de Venta: Detalle Por Artículo"_qs
                                       : u"Informe Presupuestos de Venta: Resumen Cabeceras"_qs);
        RadioGroupTipoListado->setItems(detalle ? kTiposDetalle : kTiposCabecera);
        Orden.Cargar(CamposOrdenacionPresupuestos(Tipo_Entrada));
        ResultadoActivo = detalle ? Articulos : Cabeceras;
        ResultadoActivo->CargarDisposicion();
    }
    if (!RadioGroupTipoListado->Items().isEmpty()) {
        RadioGroupTipoListado->setItemIndex(0);
        OrdenarSegunTipoListado();
    }
}

void TFormInformePresupuestosDeVentas::InicializarSeleccion()
{
    pasosinforme::UltimosTreintaDias(FechasDesde, FechasHasta);
    FechasTodas->setChecked(false);
    const QDate hoy = QDate::currentDate();
    // Signals are blocked because the pickers' day hook also sets FechasDesde and FechasHasta,
    // which would shrink the thirty days just set to today alone.
    for (QDateEdit *d : {FechaInicialGrupo, DateTimePicker1}) {
        d->blockSignals(true);
        d->setDate(hoy);
        d->blockSignals(false);
    }
    m_campos.FechaGrupo = hoy;
    SpeedButtonAnterior->setEnabled(false);
    SpeedButtonSiguiente->setEnabled(false);
    SpeedButtonBuscarGrupo->setEnabled(false);
    // With the data module present this ends in mostrarGrupo, which sets the previous and next
    // buttons again from GroupBy; the search button waits for PrepararPaginacion.
    ConstruirSeleccion();
}

// Starts from the code fields in m_campos and lays over them what only the controls and the paging
// state know, so each builder gets one consistent snapshot. The result is a copy: clearing fields
// in it does not touch the form.
SeleccionPresupuestos TFormInformePresupuestosDeVentas::SeleccionActual() const
{
    SeleccionPresupuestos s = m_campos;
    s.TipoEntrada = Tipo_Entrada;
    s.EstadoDocumento = RadioGroupTipoDocumentoConsulta->ItemIndex();
    s.AgentesTodos = Todos(Entidad::Agentes);
    s.ZonasTodos = Todos(Entidad::Zonas);
    s.TextoZonaDesde = qnDBEditLookupZonaDesde->text();
    s.TextoZonaHasta = qnDBEditLookupZonaHasta->text();
    pasosinforme::LeerFechas(*this, s);
    s.GroupBy = GroupBy;
    // An empty group list compares with the empty text: no rows.
    s.CodigoGrupo = Query->isActive() && !Query->isEmpty() ? PaginacionGrupos::CodigoActual(*Query) : u""_qs;
    s.NumeroGrupo = PaginacionGrupos::NumeroActual(*Query);
    s.OrderBy = Orden.OrderBy;
    if (Tipo_Entrada != 1) {
        // The header queries have no article side.
        for (QString *q : {&s.FamiliaDesde, &s.FamiliaHasta, &s.ArticuloDesde, &s.ArticuloHasta, &s.GrupoFamiliaDesde,
                           &s.GrupoFamiliaHasta, &s.ActividadDesde, &s.ActividadHasta, &s.ProveedorDesde,
                           &s.ProveedorHasta, &s.FabricanteDesde, &s.FabricanteHasta, &s.MarcaDesde, &s.MarcaHasta,
                           &s.GamaDesde, &s.GamaHasta})
            q->clear();
    }
    return s;
}

OpcionesListadoPresupuestos TFormInformePresupuestosDeVentas::OpcionesListado() const
{
    // The ordering is read from the label and not from Orden, so the listing states the same text
    // the window shows, manual ordering included.
    OpcionesListadoPresupuestos o;
    o.TipoListado = RadioGroupTipoListado->ItemIndex();
    o.ComboBoxOtrosClientes = ComboBoxOtrosClientes->currentIndex();
    o.FechasDesde = FechasDesde->date().startOfDay();
    o.FechasHasta = FechasHasta->date().startOfDay();
    o.OrdenadoPor = LabelOrdenaporPor->text();
    return o;
}

// Writes the current group into both pages' labels and edits, whichever page is active. The text
// is "Sin Agrupar" without grouping, the day for "Fechas", the first two fields of the group row
// for other groups, and blank when the group list is closed or empty.
void TFormInformePresupuestosDeVentas::mostrarGrupo()
{
    const QString etiqueta = EtiquetaGrupoPresupuestos(GroupBy);
    QString texto = u"Sin Agrupar"_qs;
    if (!GroupBy.isEmpty()) {
        if (GroupBy == u"Fechas"_qs) {
            texto = QLocale(QLocale::Spanish, QLocale::Spain).toString(m_campos.FechaGrupo, QLocale::ShortFormat);
        } else if (Query->isActive() && !Query->isEmpty() && Query->fieldCount() >= 2) {
            // The fields are taken by position, so reordering the columns of the group query
            // changes this text. Values "01" and "Norte" show as "01 / Norte".
            texto = Query->field(0)->asString() + u" / "_qs + Query->field(1)->asString();
        } else {
            texto.clear();
        }
    }
    for (QLabel *l : {LabelAgrupadoPor, LabelAgrupadoArticulosPor})
        if (!etiqueta.isEmpty())
            l->setText(etiqueta);
    for (QLineEdit *e : {EditAgrupadoPor, EditAgrupadoArticulosPor})
        e->setText(texto);
    SpeedButtonAnterior->setEnabled(!GroupBy.isEmpty());
    SpeedButtonSiguiente->setEnabled(!GroupBy.isEmpty());
}

void TFormInformePresupuestosDeVentas::ConstruirSeleccion()
{
    if (!IBDatosVentas)
        return;
    TIBDatosVentas &m = *IBDatosVentas;
    // The builder gets the SQL now in the datasets and its result is applied to the same datasets,
    // so from the second run on its input may be text that an earlier run produced.
    const ConsultasPresupuestos c = ConstruirSeleccionPresupuestos(SeleccionActual(), m.qInformePresupuestosVenta->sql(),
                                                                   m.qTotalesInformePresupuestosVenta->sql());
    // An invalid result leaves both datasets with the SQL they had; the group caption is refreshed
    // either way.
    if (!c.valida) {
        MostrarPregunta(u"Error"_qs, u"Imposible Inicializar la Selección"_qs);
    } else {
        c.filas.aplicar(*m.qInformePresupuestosVenta);
        c.totales.aplicar(*m.qTotalesInformePresupuestosVenta);
    }
    mostrarGrupo();
}

// Rows, totals and average price are built from one selection, so the footers and the popup
// describe the same lines as the grid.
void TFormInformePresupuestosDeVentas::ConstruirConsultaDetalleArticulos()
{
    if (!IBDatosVentas)
        return;
    const DetallePresupuestos d = ConstruirDetallePresupuestos(SeleccionActual());
    d.filas.aplicar(*IBDatosVentas->qLineasPresupuestoArticulos);
    qPrecioMedioVenta->close();
    d.precioMedio.aplicar(*qPrecioMedioVenta);
    d.totales.aplicar(*IBDatosVentas->qTotalesLineasPresupuestoArticulos);
    mostrarGrupo();
}

// The argument has no effect: callers pass Tipo_Entrada, but nothing of it reaches
// EjecutarInforme.
void TFormInformePresupuestosDeVentas::EjecutarConsulta(int)
{
    EjecutarInforme();
}

void TFormInformePresupuestosDeVentas::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    // Paging by dates starts on the first day of the range: with 1 to 30 June the first group is 1
    // June and the next button goes to 2 June.
    m_campos.FechaGrupo = FechasDesde->date();
    // Unblocked, the day hook would copy this date into FechasHasta too and cut the range down to
    // its first day.
    for (QDateEdit *d : {FechaInicialGrupo, DateTimePicker1}) {
        d->blockSignals(true);
        d->setDate(m_campos.FechaGrupo);
        d->blockSignals(false);
    }
    // Paging comes first because the builders read GroupBy and the current group row when the
    // listing is obtained.
    PrepararPaginacion();
    ObtenerListado();
}

// Turns the chosen caption into GroupBy and loads the matching group list into Query. It leaves
// one of three states: no grouping with Query closed, "Fechas" with the day in
// m_campos.FechaGrupo, or a group list loaded by CargarGrupo.
void TFormInformePresupuestosDeVentas::PrepararPaginacion()
{
    const bool detalle = Tipo_Entrada == 1;
    TqnRadioGroup *r = detalle ? AgruparArticulosPor : AgruparPor;
    // value() gives an empty string for an index outside the list, such as -1 with nothing
    // selected, and that counts as no grouping below.
    const QString eleccion = r->Items().value(r->ItemIndex());
    GroupBy.clear();
    for (QPushButton *b : {SpeedButtonAnteriorArticulo, SpeedButtonSiguienteArticulo})
        b->setEnabled(detalle);
    QPushButton *buscar = detalle ? SpeedButtonBuscarGrupoArticulo : SpeedButtonBuscarGrupo;
    buscar->setEnabled(false);
    if (eleccion.isEmpty() || eleccion == u"Ninguno"_qs) {
        SpeedButtonAnteriorArticulo->setEnabled(false);
        SpeedButtonSiguienteArticulo->setEnabled(false);
        Query->close();
        return;
    }
    GroupBy = eleccion;
    // Days need no list: the step buttons move FechaGrupo, and the search button stays disabled
    // because there is nothing to search.
    if (eleccion == u"Fechas"_qs)
        return;
    // The agent list is bounded by the one agent chosen, as the rows are.
    if (PaginacionGrupos::CargarGrupo(*Query, eleccion, m_campos,
                                      {detalle ? qnDBEditLookupGrupoArticulo : qnDBEditLookupGrupo}))
        buscar->setEnabled(true);
}

void TFormInformePresupuestosDeVentas::SpeedButtonBuscarGrupoClick()
{
    (Tipo_Entrada == 1 ? qnDBEditLookupGrupoArticulo : qnDBEditLookupGrupo)->AbrirScan(0);
}

// The report runs again only if the chosen group is found in the list, since the run takes the
// group from Query's current row.
void TFormInformePresupuestosDeVentas::qnDBEditLookupGrupoConfirmarCambios(TqnDBEditLookup *lookup)
{
    if (PaginacionGrupos::Localizar(*Query, *lookup))
        EjecutarConsulta(Tipo_Entrada);
}

// Moves the paging state and runs again. For dates it shifts FechaGrupo by a day, without
// comparing it with the selected range; for other groups it moves Query's cursor, and
// SeleccionActual reads the group code from the row reached.
void TFormInformePresupuestosDeVentas::GrupoAnterior()
{
    if (GroupBy == u"Fechas"_qs) {
        m_campos.FechaGrupo = m_campos.FechaGrupo.addDays(-1);
    } else if (Query->isActive()) {
        PaginacionGrupos::Paso(*Query, -1);
    }
    EjecutarConsulta(Tipo_Entrada);
}

void TFormInformePresupuestosDeVentas::GrupoSiguiente()
{
    if (GroupBy == u"Fechas"_qs) {
        m_campos.FechaGrupo = m_campos.FechaGrupo.addDays(1);
    } else if (Query->isActive()) {
        // Past the last group the list stays on it and says so at the next step.
        PaginacionGrupos::Paso(*Query, 1);
    }
    EjecutarConsulta(Tipo_Entrada);
}

// Computes the automatic order from the listing type, the two sub-option combos, the code or name
// choice and the direction, then hands it to Orden with the labels to update. It shows the combo
// the result asks for but hides none; OrdenarSegunTipoListado does the hiding beforehand.
void TFormInformePresupuestosDeVentas::aplicarOrden(int modo)
{
    const OrdenacionPresupuestos o =
        OrdenarPresupuestos(modo, RadioGroupTipoListado->ItemIndex(), ComboBoxOtrosClientes->currentIndex(),
                            ComboBoxOtrosArticulos->currentIndex(), OrdenarPor->currentIndex() != 0, Orden.AscDes == 1);
    if (o.Combo == 1)
        ComboBoxOtrosClientes->show();
    else if (o.Combo == 2)
        ComboBoxOtrosArticulos->show();
    Orden.Aplicar(o, LabelTipoListado, LabelOrdenaporPor);
}

void TFormInformePresupuestosDeVentas::OrdenarSegunTipoListado()
{
    // A combo that was already hidden goes back to index 0, while the one in use keeps its choice
    // across a change of type. isHidden tests the widget's own flag; isVisible would also be false
    // while another tab is in front.
    for (QComboBox *c : {ComboBoxOtrosClientes, ComboBoxOtrosArticulos}) {
        if (c->isHidden())
            c->setCurrentIndex(0);
        c->hide();
    }
    aplicarOrden(Tipo_Entrada == 1 ? 1 : 0);
}

// Nothing is hidden or reset here, as the listing type, and with it the combo in use, has not
// changed.
void TFormInformePresupuestosDeVentas::OrdenarSubopcion()
{
    aplicarOrden(Tipo_Entrada == 1 ? 1 : 0);
}




void TFormInformePresupuestosDeVentas::SpeedButtonOrdenacionClick()
{
    const bool aceptado =
        Orden.Dialogo(this);
    if (!aceptado)
        return;
    OrdenarPor->setCurrentIndex(0);
    const OrdenManualPresupuestos o =
        AplicarOrdenacionManualPresupuestos(Tipo_Entrada == 1 ? 1 : 0, Orden.OrdenadoPor, Orden.AscDes == 1);
    // Until the order is next computed, SeleccionActual passes this line to the builders. The
    // label changes only if the dialog left at least one field to order by.
    Orden.OrderBy = o.OrderBy;
    if (!Orden.OrdenadoPor.isEmpty())
        LabelOrdenaporPor->setText(o.Etiqueta);
    EjecutarConsulta(Tipo_Entrada);
}

void TFormInformePresupuestosDeVentas::qnBotonSeleccionAmpliadaClick()
{
    // s is a reference, so the fields are changed in the form itself. They are cleared before the
    // dialog opens, and a cancelled dialog therefore leaves them empty as well.
    SeleccionPresupuestos &s = m_campos;
    pasosinforme::LimpiarAmpliada(s);
    for (QString *q : {&s.FamiliaDesde, &s.FamiliaHasta, &s.ArticuloDesde, &s.ArticuloHasta})
        q->clear();
    const bool detalle = Tipo_Entrada == 1;
    bool aceptado = false;
    {
        // The braces end the dialog's life before the report runs, so its values have to be copied
        // into m_campos inside them.
        TFormSeleccionDeDatosAmpliada d(DatosSesion ? DatosSesion->BaseDatosTessara : nullptr, this);
        d.PanelArticulos->setVisible(detalle);
        if (!detalle) {
            d.resize(d.width(), 444);
            d.PanelSeleccion->setFixedHeight(264);
        }
        // Quotations have no invoices.
        d.PanelFechaFactura->hide();
        aceptado = pasosinforme::SeleccionAmpliadaAceptada(d);
        if (aceptado)
            pasosinforme::CopiarAmpliada(d, s, detalle);
    }
    if (aceptado)
        EjecutarConsulta(Tipo_Entrada);
}



void TFormInformePresupuestosDeVentas::cerrarDatasets()
{
    if (IBDatosVentas)
        CerrarDatos({IBDatosVentas->qLineasPresupuestoArticulos, IBDatosVentas->qTotalesLineasPresupuestoArticulos});
}
