/*
 * Selection, result and print of the sales report by vehicle, driver or transport agency. The
 * selection page writes its fields into m_campos, and SeleccionActual completes a copy of them
 * with the boxes, the dates and the current group. PrepararSeleccion turns that copy into the
 * statement of the detail dataset. Query holds the list of groups, and its current row decides
 * which page is run, so it has to be positioned before the statement is built. The print request
 * reads the selection again and reruns the rows if their order has changed since they were
 * fetched.
 */
#include "reports/ventas/ventascamiones/tforminformedeventascamiones.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatosventas.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/comun/alineacioncolumnas.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/paginaciongrupos.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

// A QPointer turns null by itself when the form is destroyed, so test it before use.
QPointer<TFormInformeDeVentasCamiones> FormInformeDeVentasCamiones;

namespace {

// Key under which the declared columns are looked up. ColumnasOrdenCamiones spells the same text
// out on its own, so a change here has to be made there too.
const QString kCarpeta = QStringLiteral("ventascamiones");
const QString kTitulo = QStringLiteral("Informe de Ventas por Vehículos/ Conductores");

// condicionPagina compares "Vehículos", "Conductores" and "Albaranes" by text. Renaming one of
// these entries here alone would send its pages to the shared grouping rules.
const QStringList kGrupos = {QStringLiteral("  Ninguno"),   QStringLiteral("  Vehículos"), QStringLiteral("  Conductores"),
                             QStringLiteral("  Clientes"),  QStringLiteral("  Albaranes"), QStringLiteral("  Series"),
                             QStringLiteral("  Fechas"),    QStringLiteral("  Artículos")};

// The vehicles as the lookup lists them; NOMBRE_VEH (brand and model) is what the print names the
// vehicle by, the table having no name of its own.
const QStringList kSqlVehiculos = {
    QStringLiteral("SELECT MATRICULA AS MATRICULA_VEH,"), QStringLiteral("MARCA AS MARCA_VEH,"),
    QStringLiteral("MODELO AS MODELO_VEH, LEFT(TRIM(COALESCE(MARCA, '') || ' ' || COALESCE(MODELO, '')), 35)"
                   " AS NOMBRE_VEH, IDVEHICULOS"),
    QStringLiteral("FROM VEHICULOS")};
// Each entry starts with a field name, which must be one of the aliases in kSqlVehiculos.
// NOMBRE_VEH is left out of the visible columns but is still fetched, since confirming a vehicle
// reads it.
const QStringList kFormatoVehiculos = {QStringLiteral("MATRICULA_VEH@15@Matrícula"), QStringLiteral("MARCA_VEH@35@Marca"),
                                       QStringLiteral("MODELO_VEH@35@Modelo")};

// A column of the row a lookup confirmed (empty: none).
QString campoConfirmado(TqnDBEditLookup *l, const char *campo)
{
    // The result dataset may be missing or closed, and the field may not be in it. Each of these
    // cases ends in a null string, so callers can assign the result without testing it.
    TqnRxMemoryData *r = l->DataSetResultado();
    const data::Field *f = r && r->isActive() ? r->findField(QLatin1String(campo)) : nullptr;
    return f ? f->asString() : QString();
}

} // namespace

TFormInformeDeVentasCamiones::TFormInformeDeVentasCamiones(QWidget *parent)
    : TFormInforme(parent, "FormInformeDeVentasCamiones", kTitulo, QString())
{
    qnBotonAyuda->hide();
    // Runs first because the code below uses controls of the selection page. The callbacks set up
    // in it refer to members filled later in this constructor, so none of them may fire before it
    // ends.
    crearSeleccion();

    // Fills the members named in the list, among them the grid and buttons that the following
    // lines configure.
    Movimientos = new PaginaResultado(
        *this, QStringLiteral(" Detalle Datos "),
        {.pagina = MIRANDEL_CONTROL(TSDetalleAlbaran), .rejilla = MIRANDEL_CONTROL(qnDBGridMovimientos),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacion),
         .listado = MIRANDEL_CONTROL(SpeedButtonListado), .excel = MIRANDEL_CONTROL(BotonExcel),
         .cerrar = MIRANDEL_CONTROL(qnBotonCerrar), .monedaEmpresa = MIRANDEL_CONTROL(SpeedButtonEuros),
         .monedaSecundaria = MIRANDEL_CONTROL(SpeedButtonPesetas)});
    // AgrupadoPor and the other paging controls exist from this call on; the grid setup does not
    // depend on them.
    Movimientos->CrearPaginacion(
        kGrupos,
        {.combo = MIRANDEL_CONTROL(AgrupadoPor), .dia = MIRANDEL_CONTROL(FechaInicialGrupo),
         .buscar = MIRANDEL_CONTROL(SpeedButtonBuscarGrupo), .anterior = MIRANDEL_CONTROL(SpeedButtonAnterior),
         .siguiente = MIRANDEL_CONTROL(SpeedButtonSiguiente), .busqueda = MIRANDEL_CONTROL(qnDBEditLookupGrupo)},
        AccionesPaginacion::De(this));
    // No choice made yet counts as "  Ninguno".
    AgrupadoPor->setCurrentIndex(-1);
    Movimientos->Columnas(ColumnasDeclaradas(kCarpeta, QStringLiteral("Movimientos")));
    qnDBGridMovimientos->setRowSelect(true);
    qnDBGridMovimientos->setToolTip(QStringLiteral("Doble Click para ir al albarán"));
    Movimientos->AplicarColores(PaginaResultado::Colores::Documentos);
    Movimientos->Fichero = QStringLiteral("InformeAlbaranesVehiculos.ini");
    Movimientos->TipoDocumento = 3;
    // Names a column of the report's rows: ALBARANESVENTA.IDALBARANESVENTA must stay in the SELECT
    // for a row to lead to its delivery note.
    Movimientos->CampoDocumento = QStringLiteral("IDALBARANESVENTA");
    connect(SpeedButtonOrdenacion, &QPushButton::clicked, this, &TFormInformeDeVentasCamiones::SpeedButtonOrdenacionClick);
    // Without the sales data module the form can still be built, but the grid has no rows to show.
    // PrepararSeleccion and Peticion make the same test before touching the dataset.
    if (IBDatosVentas) {
        TIBDatosVentas &v = *IBDatosVentas;
        qnDBGridMovimientos->setDataSource(v.dsInformeVentasDetalladasCamiones);
        Movimientos->Filas = v.qInformeVentasDetalladasCamiones;
        // The result page gets PrepararSeleccion as its way to write the statement, so the
        // criteria are read when it is called and not now.
        Movimientos->Construir = [this] { PrepararSeleccion(); };
    }
    ResultadoActivo = Movimientos;
    TSDetalleArticulo = AgregarPagina("TSDetalleArticulo", QStringLiteral("Detalle Artículos"));

    // Receives the address of m_campos.OrderBy, so applying an order changes the selection itself
    // and the next SeleccionActual carries it without another step.
    m_orden = ControlesOrdenacion::Crear(TabSheetSeleccion, LabelTipoListado, LabelOrdenaporPor, &m_campos.OrderBy);
    // The pointers are matched by position, so both lists have to keep the same sequence.
    std::tie(ListaCamposDisponibles, CamposDisponibles, OrdenadoPor, AscDes) =
        std::tuple(m_orden.ListaCamposDisponibles, m_orden.CamposDisponibles, m_orden.OrdenadoPor, m_orden.AscDes);
    // Dataset of the paging groups. SeleccionActual dereferences it even when there is no
    // grouping, so it must exist before the first statement is prepared.
    Query = CrearConsulta("Query");

    // The first run of each showing prints; a failed run does not (its error was shown).
    Impresion = {ImprimirTras::PrimeraEjecucion, /*trasFallo*/ false, /*listadoEjecutaAntes*/ true};
    // Builds the print request at the moment of printing. Without the data module it returns an
    // empty request.
    Peticion = [this] {
        if (!IBDatosVentas)
            return PeticionListado();
        data::DataSet *filas = IBDatosVentas->qInformeVentasDetalladasCamiones;
        // Rows run in another order than the listing type now chosen would print its groups split:
        // closed, they run again first.
        if (filas->isActive() && m_ordenFilas != m_campos.OrderBy)
            filas->close();
        PeticionListado p = pasosinforme::PeticionImpresion(ArgumentosListado(), {filas}, filas);
        // The original loader goes first because EscribirTransporte edits the row of the selection
        // record and does not add one. The capture takes the old function before the new one is
        // assigned to the same member, so the new one does not call itself.
        p.Seleccion = [this, cargar = std::move(p.Seleccion)] {
            cargar();
            EscribirTransporte();
        };
        return p;
    };
}

TFormInformeDeVentasCamiones::~TFormInformeDeVentasCamiones() = default;

void TFormInformeDeVentasCamiones::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(p);
    // The row builders take this counter by reference and move it past the row they add. That is
    // why the name labels go to fila - 1, and why the order of the calls is the order on the page.
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);

    // The one vehicle and the one driver: the label beside each names the one confirmed.
    FilaRango &camion = CrearRango(Entidad::Vehiculos, m_campos, g, fila,
                                   {.titulo = QStringLiteral("Camión/Matrícula"), .desde = QStringLiteral("CamionesDesde"),
                                    .casilla = QStringLiteral("CamionesTodos"), .sql = kSqlVehiculos,
                                    .formato = kFormatoVehiculos, .conHasta = false, .despuesTodos = [this] {
                                        // Unticking the box must leave the confirmed vehicle
                                        // alone; ticking it forgets the vehicle's brand,
                                        // registration and printed name.
                                        if (!CamionesTodos->isChecked())
                                            return;
                                        LabelNombreCamion->clear();
                                        MarcaCamionDesde.clear();
                                        CodigoCamionMatricula.clear();
                                        NombreCamionMatricula.clear();
                                    }});
    std::tie(CamionesDesde, std::ignore, CamionesTodos) = camion.Controles();
    LabelNombreCamion = new QLabel(rangos);
    LabelNombreCamion->setObjectName(QStringLiteral("LabelNombreCamion"));
    g->addWidget(LabelNombreCamion, fila - 1, 2);
    // The names are taken when the choice is confirmed, while the lookup's result row is at hand.
    // The label shows the brand alone; the print gets NOMBRE_VEH, brand and model: "Marca" and
    // "Modelo" give "Marca Modelo", cut at 35 characters.
    CamionesDesde->OnConfirmarCambios = [this](QObject *) {
        MarcaCamionDesde = campoConfirmado(CamionesDesde, "MARCA_VEH");
        LabelNombreCamion->setText(MarcaCamionDesde);
        CodigoCamionMatricula = campoConfirmado(CamionesDesde, "MATRICULA_VEH");
        NombreCamionMatricula = campoConfirmado(CamionesDesde, "NOMBRE_VEH");
    };

    FilaRango &conductor =
        CrearRango(Entidad::Conductores, m_campos, g, fila,
                   {.titulo = QStringLiteral(" Conductor"), .conHasta = false, .despuesTodos = [this] {
                        // Same rule as for the vehicle: the driver's texts are dropped when the
                        // box becomes ticked and kept when it is unticked.
                        if (!ConductoresTodos->isChecked())
                            return;
                        LabelNombreConductor->clear();
                        m_campos.NombreConductorDesde.clear();
                        CodigoConductor.clear();
                        NombreConductor.clear();
                    }});
    std::tie(ConductoresDesde, std::ignore, ConductoresTodos) = conductor.Controles();
    LabelNombreConductor = new QLabel(rangos);
    LabelNombreConductor->setObjectName(QStringLiteral("LabelNombreConductor"));
    g->addWidget(LabelNombreConductor, fila - 1, 2);
    // The driver's name is kept twice: in m_campos with the rest of the range fields, and in
    // NombreConductor, which EscribirTransporte writes to the selection record.
    ConductoresDesde->OnConfirmarCambios = [this](QObject *) {
        m_campos.NombreConductorDesde = campoConfirmado(ConductoresDesde, "NOMBRE");
        LabelNombreConductor->setText(m_campos.NombreConductorDesde);
        CodigoConductor = campoConfirmado(ConductoresDesde, "CODIGO");
        NombreConductor = m_campos.NombreConductorDesde;
    };

    std::tie(ClientesDesde, ClientesHasta, ClientesTodos) =
        CrearRango(Entidad::Clientes, m_campos, g, fila, {.titulo = QStringLiteral(" Clientes")}).Controles();
    std::tie(qnDBEditLookupAgenciaDesde, qnDBEditLookupAgenciaHasta, CheckBoxAgenciasTodos) =
        CrearRango(Entidad::AgenciasTransporte, m_campos, g, fila,
                   {.titulo = QStringLiteral("Agencia Transporte"), .desde = QStringLiteral("qnDBEditLookupAgenciaDesde"),
                    .hasta = QStringLiteral("qnDBEditLookupAgenciaHasta"), .casilla = QStringLiteral("CheckBoxAgenciasTodos"),
                    .ventana = QStringLiteral("Seleccione Agencia Transporte")})
            .Controles();
    // "Todas" of the families also empties the article range, which then no longer applies.
    pasosinforme::PanelArticulosFamilias(*this, m_campos, rangos, g, fila, {.titulo = QStringLiteral("  Artículos")},
                                         {.titulo = QStringLiteral(" Familias"), .despuesTodos = [this] {
                                              ArticulosDesde->clear();
                                              ArticulosHasta->clear();
                                              m_campos.NombreArticuloDesde.clear();
                                              m_campos.NombreArticuloHasta.clear();
                                          }});
    // The article and family rows start and end where the rows around them do.
    alineacioncolumnas::AlinearConRejilla(g, qobject_cast<QGridLayout *>(PanelArticulos->layout()));
    std::tie(FechasDesde, FechasHasta, FechasTodas) =
        CrearRangoFechas(QStringLiteral("Fechas"), g, fila, {.titulo = QStringLiteral("Fecha Albarán")}).Controles();
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);

    auto *medio = new QVBoxLayout;
    // The delivery-note numbers sit inside the series box, which matches the statement: they count
    // just while that box is unticked.
    pasosinforme::CajaSeries(*this, m_campos, p, medio, Entidad::Albaranes);
    RadioGroupTipoListado =
        pasosinforme::GrupoTipoListado(p, medio, TiposListadoCamiones(), [this] { RadioGroupTipoListadoClick(); });
    OrdenarPor = pasosinforme::OrdenCodigoNombre(p, medio, QStringLiteral("Ordenación Por..."));
    // The label is found by position: OrdenCodigoNombre has just added it and then the combo, so
    // it is the last item but one (with six items, item 4). Adding anything to this layout in
    // between would pick another item, and the cast could give null.
    LabelOrdenacionPor = qobject_cast<QLabel *>(medio->itemAt(medio->count() - 2)->widget());
    LabelOrdenacionPor->setObjectName(QStringLiteral("LabelOrdenacionPor"));
    // activated is emitted when the user picks an entry, not on setCurrentIndex.
    // SpeedButtonOrdenacionClick relies on this: otherwise moving the combo would replace the
    // manual order with the fixed one.
    connect(OrdenarPor, &QComboBox::activated, this, [this] { RadioGroupTipoListadoClick(); });
    pasosinforme::CerrarOpciones(*this, cuerpo, medio, BotonConfirmar, qnBotonCerrar2, [this] { BotonConfirmarClick(); },
                                 "qnBotonCerrar2");
}

// Runs on each showing and returns the form to its starting state, so a grouping date, listing
// type or manual order from the previous showing does not carry over.
void TFormInformeDeVentasCamiones::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    // The article page is created with the form, but its tab stays hidden.
    PageControlOpciones->setTabVisible(PageControlOpciones->indexOf(TSDetalleArticulo), false);
    Tipo_Entrada = 0;
    InicializarValores();
    // Index 1 is "  Nombre", the value PrepararOrdenacion tests for ordering by name.
    OrdenarPor->setCurrentIndex(1);
    fcLabelTitulo->setText(kTitulo);
    // The list offered for manual ordering is made of the captions of the same table that later
    // supplies the columns, so each caption has its column.
    m_orden.CargarCampos([] {
        QStringList captions;
        for (const auto &[caption, columna] : ColumnasOrdenCamiones())
            captions << caption;
        return captions;
    }());
    PrefijoFicheroINI_Excel = QStringLiteral("Excel_InformeAlbaranesVehiculos_");
    Movimientos->PrefijoExcel = PrefijoFicheroINI_Excel;
    Movimientos->CargarDisposicion();
    RadioGroupTipoListado->setItemIndex(0);
    // Called explicitly so that the fixed order is applied even if the group already stood at 0
    // and the assignment above changed nothing.
    RadioGroupTipoListadoClick();
    ResultadoActivo = Movimientos;
}

// Starts with the last thirty days as an applied range, since "Todas" is unticked. The dates are
// set before PrepararSeleccion because it reads them.
void TFormInformeDeVentasCamiones::InicializarValores()
{
    pasosinforme::UltimosTreintaDias(FechasDesde, FechasHasta);
    const QDate hoy = QDate::currentDate();
    m_campos.FechaGrupo = hoy;
    FechaInicialGrupo->setDate(hoy);
    FechasTodas->setChecked(false);
    // PrepararSeleccion sets both buttons again from GroupBy. These two lines count when it
    // returns early for lack of the data module.
    SpeedButtonAnterior->setEnabled(false);
    SpeedButtonSiguiente->setEnabled(false);
    // Also closes the rows that a previous showing may have left open in the shared dataset.
    PrepararSeleccion();
}

int TFormInformeDeVentasCamiones::tipoListado() const
{
    // With nothing chosen the index is -1, which is taken as 0, the listing by vehicle.
    return std::max(0, RadioGroupTipoListado->ItemIndex());
}

// Gives a snapshot, not a live view: a box or date changed later needs a new call. m_campos itself
// is left untouched.
SeleccionCamiones TFormInformeDeVentasCamiones::SeleccionActual() const
{
    SeleccionCamiones s = m_campos;
    s.VehiculosTodos = Todos(Entidad::Vehiculos);
    s.ConductoresTodos = Todos(Entidad::Conductores);
    s.SeriesTodas = Todos(Entidad::Series);
    s.AlbaranesTodos = Todos(Entidad::Albaranes);
    s.ClientesTodos = Todos(Entidad::Clientes);
    s.ArticulosTodos = Todos(Entidad::Articulos);
    s.FamiliasTodas = Todos(Entidad::Familias);
    s.AgenciasTodos = Todos(Entidad::AgenciasTransporte);
    pasosinforme::LeerFechas(*this, s);
    // The page is read from the current row of Query, so PasoGrupo, Localizar or CargarGrupo must
    // have moved it before this is called.
    s.CodigoGrupo = PaginacionGrupos::CodigoActual(*Query);
    s.NumeroGrupo = PaginacionGrupos::NumeroActual(*Query);
    // Not each list of groups has an ID column, and the list may be closed or empty. In these
    // cases the id is 0, which condicionPagina uses just for "Albaranes".
    const data::Field *id = Query->isActive() && !Query->isEmpty() ? Query->findField(QStringLiteral("ID")) : nullptr;
    s.IdGrupo = id ? id->asInteger() : 0;
    return s;
}

void TFormInformeDeVentasCamiones::PrepararSeleccion()
{
    if (!IBDatosVentas)
        return;
    const SeleccionCamiones s = SeleccionActual();
    // Both buttons depend on there being a grouping, not on the position: they stay enabled on the
    // first and the last group.
    SpeedButtonAnterior->setEnabled(!s.GroupBy.isEmpty());
    SpeedButtonSiguiente->setEnabled(!s.GroupBy.isEmpty());
    TqnIBQuery &q = *IBDatosVentas->qInformeVentasDetalladasCamiones;
    // The dataset is closed before its statement is replaced, so rows of the old selection do not
    // stay on show under the new one.
    q.close();
    ConsultaVentasCamiones(s).aplicar(q);
    // Remembers the order written into the statement. Peticion compares it with the order now
    // chosen: changing from vehicle to driver after a run makes them differ, and the rows are
    // closed and fetched again before printing.
    m_ordenFilas = s.OrderBy;
}

void TFormInformeDeVentasCamiones::EjecutarConsulta()
{
    // The active result is set first because the base class's run takes no argument saying which
    // page to run.
    ResultadoActivo = Movimientos;
    EjecutarInforme();
}

void TFormInformeDeVentasCamiones::BotonConfirmarClick()
{
    // An invalid selection stops here, before the grouping date, the list of groups or the rows
    // have changed.
    if (!SeleccionValida())
        return;
    // Paging by dates starts at the first day of the range: for 1 to 30 March the first page is 1
    // March. The list of groups is loaded before the run because the statement takes its page from
    // it.
    m_campos.FechaGrupo = FechasDesde->date();
    FechaInicialGrupo->setDate(m_campos.FechaGrupo);
    PrepararPaginacion();
    ResultadoActivo = Movimientos;
    ObtenerListado();
}

// --- Print -------------------------------------------------------------------------------------

ArgumentosSeleccion TFormInformeDeVentasCamiones::ArgumentosListado() const
{
    const SeleccionCamiones s = SeleccionActual();
    ArgumentosSeleccion a;
    // Goes before the assignments below, which set or correct single fields, such as the numbers
    // zeroed when all series are taken.
    CopiarRangosSeleccion(s, a);
    a.Albaranes = QStringLiteral("Albaranes: Todos");
    a.Situacion = QStringLiteral("Situación: Todos");
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + LabelOrdenaporPor->text();
    a.Usuario = UsuarioSesion;
    // The pickers' days, whether or not "Todas" is ticked.
    a.FechaDesde = FechasDesde->date().startOfDay();
    // The upper end is the start of the last day, so it stands for a day and not for a moment: 31
    // March is passed as 31 March 00:00.
    a.FechaHasta = FechasHasta->date().startOfDay();
    // The numbers bound the rows only inside an unticked series box.
    if (s.SeriesTodas)
        a.NumeroDesde = a.NumeroHasta = 0;
    a.TipoListado = 8610;
    a.TotalizarPorFamilia = 1;
    a.TotalizarPorArticulo = 1;
    return a;
}

// Adds to the selection record the transport data that the common arguments lack. It needs the
// record's row to be loaded already, which is why Peticion calls it after the common loader.
void TFormInformeDeVentasCamiones::EscribirTransporte() const
{
    if (!DatosInformes)
        return;
    const SeleccionCamiones s = SeleccionActual();
    // A vehicle or driver is stated only while it bounds the rows.
    const bool camion = !s.VehiculosTodos && !s.VehiculoDesde.isEmpty();
    // The code and name members keep the last confirmed driver even if the field is emptied
    // afterwards, so the criterion is tested here and they are not trusted alone.
    const bool conductor = !s.ConductoresTodos && !s.ConductorDesde.isEmpty();
    const int tipo = tipoListado();
    data::DataSet &r = *DatosInformes->RxDatosSeleccion;
    r.edit();
    auto texto = [&r](const char *campo, const QString &valor) {
        r.fieldByName(QLatin1String(campo))->setAsString(valor);
    };
    auto entero = [&r](const char *campo, int valor) { r.fieldByName(QLatin1String(campo))->setAsInteger(valor); };
    // When the criterion is not in use an empty text is written, which also wipes what an earlier
    // print may have left in the field.
    texto("CodigoCamionMatricula", camion ? CodigoCamionMatricula : QString());
    texto("NombreCamionMatricula", camion ? NombreCamionMatricula : QString());
    texto("CodigoConductor", conductor ? CodigoConductor : QString());
    texto("NombreConductor", conductor ? NombreConductor : QString());
    // Of the vehicle, driver and agency flags exactly one is 1, following the listing type: type 2
    // writes 0, 0 and 1. The customer flag stays 0 because no listing type groups by customer.
    entero("TotalizarPorCamion", tipo == 0 ? 1 : 0);
    entero("TotalizarPorConductor", tipo == 1 ? 1 : 0);
    entero("TotalizarPorCiente", 0);
    entero("TotalizarPorAgencia", tipo == 2 ? 1 : 0);
    texto("CodigoAgenciaTransporteDesde", s.AgenciaTransporteDesde);
    texto("CodigoAgenciaTransporteHasta", s.AgenciaTransporteHasta);
    texto("NombreAgenciaTransporteDesde", s.NombreAgenciaTransporteDesde);
    texto("NombreAgenciaTransporteHasta", s.NombreAgenciaTransporteHasta);
    r.post();
}

// --- Orders ------------------------------------------------------------------------------------

void TFormInformeDeVentasCamiones::RadioGroupTipoListadoClick()
{
    // The code-or-name choice is hidden for the vehicle listing, whose order is the same with
    // both. The fixed order is applied in each case, replacing a manual one, but the rows on show
    // are not run again here.
    const bool porVehiculo = tipoListado() == 0;
    LabelOrdenacionPor->setVisible(!porVehiculo);
    OrdenarPor->setVisible(!porVehiculo);
    PrepararOrdenacion();
}

void TFormInformeDeVentasCamiones::PrepararOrdenacion()
{
    // Index 1 asks for names; any other index, also -1, asks for codes.
    const OpcionOrden o = OrdenCamiones(tipoListado(), OrdenarPor->currentIndex() == 1);
    m_orden.Aplicar(&o);
}

void TFormInformeDeVentasCamiones::SpeedButtonOrdenacionClick()
{
    // Cancelling the dialog leaves the order and the rows as they were.
    if (!m_orden.DialogoManual(ColumnasOrdenCamiones(), this))
        return;
    // Moves the combo without emitting activated, so the manual order just applied survives and
    // the run below uses it.
    OrdenarPor->setCurrentIndex(1);
    EjecutarConsulta();
}

// --- Paging ------------------------------------------------------------------------------------

void TFormInformeDeVentasCamiones::PrepararPaginacion()
{
    // Takes over the grouping chosen and the starting day. An empty answer means there is no list
    // of groups to load, and the report runs without one.
    const QString eleccion = PaginacionGrupos::Empezar(*Query, m_campos, *AgrupadoPor, *FechaInicialGrupo,
                                                       {FechaInicialGrupo}, {SpeedButtonBuscarGrupo});
    if (eleccion.isEmpty())
        return;
    // An error opening the list is told; the report goes on without a current group.
    try {
        // The selection is read after Empezar has updated m_campos, so the list is asked for with
        // the same criteria as the report. The group lookup is handed over to search in that list.
        PaginacionGrupos::CargarGrupo(*Query, eleccion, SeleccionActual(), {qnDBEditLookupGrupo});
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
}

void TFormInformeDeVentasCamiones::GrupoAnterior()
{
    if (!SeleccionValida())
        return;
    // Moves one group back and then runs: the new statement picks up the page from the moved row.
    // The validity test comes first so that a refused selection does not move the page.
    PaginacionGrupos::PasoGrupo(*Query, m_campos, -1, {FechaInicialGrupo});
    EjecutarConsulta();
}

void TFormInformeDeVentasCamiones::GrupoSiguiente()
{
    if (!SeleccionValida())
        return;
    // The same step forwards; the direction is the sign of the third argument.
    PaginacionGrupos::PasoGrupo(*Query, m_campos, 1, {FechaInicialGrupo});
    EjecutarConsulta();
}

void TFormInformeDeVentasCamiones::AgrupadoPorClick()
{
    // Must precede the run: the first run of a showing prints by itself, and changing the grouping
    // should just show the rows.
    NoImprimirTrasEjecucion();
    BotonConfirmarClick();
}

void TFormInformeDeVentasCamiones::FechaInicialGrupoCloseUp(QDate dia)
{
    // Gets both ends of the date range along with the day, and the confirm step as a callback, so
    // a run started from here goes through the full path, list of groups included.
    PaginacionGrupos::DiaElegido(*this, m_campos, dia, *FechasDesde, *FechasHasta, [this] { BotonConfirmarClick(); });
}

void TFormInformeDeVentasCamiones::SpeedButtonBuscarGrupoClick()
{
    // Opens the search alone; the group picked comes back through
    // qnDBEditLookupGrupoConfirmarCambios.
    qnDBEditLookupGrupo->AbrirScan(0);
}

void TFormInformeDeVentasCamiones::qnDBEditLookupGrupoConfirmarCambios(TqnDBEditLookup *lookup)
{
    // Localizar places Query on the chosen group, and the report runs just if it was found.
    // Otherwise the page on show stays.
    if (PaginacionGrupos::Localizar(*Query, *lookup))
        EjecutarConsulta();
}
