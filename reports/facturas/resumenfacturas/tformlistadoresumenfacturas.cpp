/*
 * Runs the sales invoice summary from a selection page and two result pages, one row per invoice
 * or one per invoice and VAT base, of which Tipo_Entrada shows one. A run copies m_campos and the
 * controls into a selection, rebuilds the statements from it and opens the sums per VAT type next
 * to the rows. Paging, sorting, printing, the summary sheet, the totals and the EDI export work on
 * those same datasets, which live in the data modules and not in the form. When the report is
 * paged, the group query must stand on the wanted group before a run, since the selection reads
 * its code.
 */
#include "reports/facturas/resumenfacturas/tformlistadoresumenfacturas.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/seleccioncolumnas.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tformselecciondedatosampliada.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/disenocampos.h"
#include "core/modules/tdatoscobros.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tdatosventas.h"
#include "core/modules/tibdatosventas.h"
#include "core/servicios/ordenarconsulta.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "platform/sqldata/ibdatabase.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/filasseleccion.h"
#include "reports/comun/hojaresumen/thojaresumeninformecomisiones.h"
#include "reports/comun/inspectordatos.h"
#include "reports/comun/menutitulo.h"
#include "reports/comun/paginaciongrupos.h"
#include "reports/comun/paginasresumenfacturas.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/facturas/resumenfacturas/tformexportardatosedi.h"
#include "reports/facturas/resumenfacturas/tformqrlistadototalresumenfacturaventa.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

// A QPointer turns null by itself when the form is destroyed, so it can be tested before use.
QPointer<TFormListadoResumenFacturas> FormListadoResumenFacturas;
// These four hooks are static and take the place of a dialog or preview when they are set; with an
// empty function the form shows its own. The value returned by the EDI hook counts as the dialog's
// result, while that of the summary sheet is dropped.
std::function<int(QDialog &dialogo)> TFormListadoResumenFacturas::EjecutarHojaResumen;
std::function<void(TFormQRListadoTotalResumenFacturaVenta &informe)> TFormListadoResumenFacturas::MostrarTotales;
std::function<void(const QStringList &, QStringList &)> TFormListadoResumenFacturas::ElegirOrdenColumnas;
std::function<int(TFormExportarDatosEDI &dialogo)> TFormListadoResumenFacturas::EjecutarExportarDatosEDI;

using namespace controlesinforme;

namespace {

// Each entry holds field, width and title split by tabs. OrdenarPorColumnasVisibles cuts out the
// first part to find the field, so it has to be spelt as the statement names its column.
QStringList columnasFacturas()
{
    return {QStringLiteral("CODIGOSERIE\t4\tSerie"),
            QStringLiteral("NUMERO\t10\tNúmero"),
            QStringLiteral("FECHAALTAFACTURA\t12\tFecha Factura"),
            QStringLiteral("CODIGOCLIENTE\t7\tCód. Cliente"),
            QStringLiteral("NOMBRE\t35\tCliente"),
            QStringLiteral("TOTALCOSTE\t10\tTotal Coste"),
            QStringLiteral("TOTALBRUTO\t10\tTotal Bruto"),
            QStringLiteral("TOTALBASE\t10\tTotal Base"),
            QStringLiteral("DESCUENTOPRONTOPAGO\t10\tDto. pp"),
            QStringLiteral("IMPORTEDESCUENTOPRONTOPAG\t10\tImporte Dto. pp."),
            QStringLiteral("TOTALGASTOS\t10\tTotal Gastos"),
            QStringLiteral("TOTALPORTES\t10\tTotalPortes"),
            QStringLiteral("TOTALIVA\t10\tTotal IVA"),
            QStringLiteral("TOTALRECARGO\t10\tTotal Recargo"),
            QStringLiteral("INCREMENTOFINANCIACION\t10\tInc. Financiero"),
            QStringLiteral("IMPORTEINCREMENTOFINANCIA\t10\tImporte Inc. Financiero"),
            QStringLiteral("TOTALFACTURA\t10\tTotal Factura"),
            QStringLiteral("REFERENCIAALBARAN\t25\tReferencia"),
            QStringLiteral("CODIGOPOSTALCLIENTE\t10\tCODIGOPOSTALCLIENTE"),
            QStringLiteral("CODIGOFORMAPAGO\t4\tCód. F.P."),
            QStringLiteral("NOMBREFORMAPAGO\t35\tForma Pago"),
            QStringLiteral("CODIGOAGENTE\t4\tCód. Agente"),
            QStringLiteral("NOMBREAGENTE\t35\tAgente Venta"),
            QStringLiteral("CODIGOASUNTO\t4\tCód. Asunto"),
            QStringLiteral("NOMBREASUNTO\t35\tAsunto"),
            QStringLiteral("FECHAALTA\t18\tFecha Alta"),
            QStringLiteral("FECHAMODIFICACION\t18\tFecha Modificación"),
            QStringLiteral("CONTABILIZADO\t6\tContabilizada"),
            QStringLiteral("CODIGOGRUPOCLIENTES\t4\tCód. Grupo Clientes"),
            QStringLiteral("NOMBREGRUPOCLIENTES\t15\tGrupo Clientes"),
            QStringLiteral("CODIGOCARTERA\t4\tCód. Cartera"),
            QStringLiteral("NOMBRECARTERA\t35\tNombre Cartera"),
            QStringLiteral("CODIGOTIPOCLIENTES\t4\tCód. Tipo Cliente"),
            QStringLiteral("NOMBRETIPOCLIENTES\t35\tTipo Cliente"),
            QStringLiteral("CUENTACONTABLE\t10\tCuenta Contable"),
            QStringLiteral("RAZONSOCIALCLIENTE\t35\tRazón Social Cliente")};
}

// The customer's name is NOMBRECLIENTE in this list and NOMBRE in the per-invoice one, so the
// exception that Ordenable makes for NOMBRE does not apply to this column.
QStringList columnasBases()
{
    return {QStringLiteral("CODIGOSERIE\t4\tSerie"),
            QStringLiteral("NUMERO\t10\tNúmero"),
            QStringLiteral("FECHAALTAFACTURA\t18\tFecha"),
            QStringLiteral("CODIGOCLIENTE\t7\tCodigo"),
            QStringLiteral("NOMBRECLIENTE\t35\tNombre Cliente"),
            QStringLiteral("NIFCLIENTE\t12\tNIF"),
            QStringLiteral("CODIGOFORMAPAGO\t4\tCodigo FP."),
            QStringLiteral("NOMBREFORMAPAGO\t35\tNombre FP."),
            QStringLiteral("TOTALBRUTO\t10\tBruto"),
            QStringLiteral("TOTALPORTES\t10\tPortes"),
            QStringLiteral("TOTALGASTOS\t10\tGastos"),
            QStringLiteral("IMPORTEDESCUENTOPRONTOPAG\t10\tImporte Dto PP."),
            QStringLiteral("INCREMENTOFINANCIACION\t10\tInc. Finan."),
            QStringLiteral("TOTALBASE\t10\tTotal B.I."),
            QStringLiteral("TOTALIVA\t10\tTotal IVA"),
            QStringLiteral("TOTALRECARGO\t10\tTotal Rgo"),
            QStringLiteral("TOTALFACTURA\t10\tTotal FACTURA"),
            QStringLiteral("BASEIMPONIBLE\t10\tB. Imponible"),
            QStringLiteral("PORCENTAJEIVA\t10\t% IVA"),
            QStringLiteral("IMPORTEIVA\t10\tImp. IVA"),
            QStringLiteral("PORCENTAJERECARGO\t10\t% Rgo."),
            QStringLiteral("IMPORTERECARGO\t10\tImp. Rgo."),
            QStringLiteral("IMPORTERETENCION\t10\tImp. Reten."),
            QStringLiteral("CODIGOIVA\t4\tCód. IVA"),
            QStringLiteral("NOMBREIVA\t35\tIVA"),
            QStringLiteral("CONTABILIZADO\t1\tCont."),
            QStringLiteral("FECHAMODIFICACION\t18\tFec. Mod."),
            QStringLiteral("USUARIOALTA\t25\tUsuario Alta"),
            QStringLiteral("ASUNTO\t35\tAsunto"),
            QStringLiteral("USUARIOMODIFICACION\t25\tUsuario Mod."),
            QStringLiteral("CODIGOGRUPOCLIENTES\t4\tCód. Grupo Clientes"),
            QStringLiteral("NOMBREGRUPOCLIENTES\t35\tGrupo Clientes"),
            QStringLiteral("RAZONSOCIALCLIENTE\t35\tRazón Social Factura"),
            QStringLiteral("CUENTACONTABLE\t10\tCuenta Contable"),
            QStringLiteral("CUENTAIVAREPERCUTIDO\t10\tCuenta IVA Repercutido"),
            QStringLiteral("CUENTAIVASOPORTADO\t10\tCuenta IVA Soportado"),
            QStringLiteral("CUENTARECARGOREPERCUTIDO\t10\tCuenta Recargo Repercutido"),
            QStringLiteral("CUENTARECARGOSOPORTADO\t10\tCuenta Recargo Soportado")};
}

// The customer's other data of the current invoice: caption and field.
const FilasInspector kDatosCliente = {
    {QStringLiteral("Cliente"), QStringLiteral("NOMBRECLIENTE")},
    {QStringLiteral("Razón Social"), QStringLiteral("RAZONSOCIALCLIENTE")},
    {QStringLiteral("Domicilio"), QStringLiteral("DOMICILIOCLIENTE")},
    {QStringLiteral("C.P."), QStringLiteral("CODIGOPOSTALCLIENTE")},
    {QStringLiteral("Localidad"), QStringLiteral("LOCALIDADCLIENTE")},
    {QStringLiteral("Provincia"), QStringLiteral("PROVINCIACLIENTE")},
    {QStringLiteral("N.I.F."), QStringLiteral("NIFCLIENTE")},
    {QStringLiteral("Dirección Envío"), QStringLiteral("DIRECCIONENVIO")},
    {QStringLiteral("C.P. Envío"), QStringLiteral("CODIGOPOSTALENVIO")},
    {QStringLiteral("Localidad Envío"), QStringLiteral("LOCALIDADENVIO")},
    {QStringLiteral("Provincia Envío"), QStringLiteral("PROVINCIAENVIO")},
    {QStringLiteral("País Envío"), QStringLiteral("PAISENVIO")}};

} // namespace

// The order of the steps matters: crearSeleccion makes the close button connected here,
// crearPagina the page that crearDesgloses puts its panels in, and crearDesgloses the two data
// sources that the breakdown queries are linked to near the end. The rows come from the data
// modules; without them the pages are built but get no dataset.
TFormListadoResumenFacturas::TFormListadoResumenFacturas(QWidget *parent) : TFormInforme(parent)
{
    setObjectName(QStringLiteral("FormListadoResumenFacturas"));
    setWindowTitle(QStringLiteral("Listado Resumen IVA Facturas Venta"));
    PaginaAyuda = QStringLiteral("47listadoresumenfacturas.htm");
    crearSeleccion();

    Movimientos = crearPagina(false);
    Bases = crearPagina(true);
    qnDBGridMovimientos = Movimientos->Rejilla;
    qnDBGridConDetalleBases = Bases->Rejilla;
    // Two file names, so that the layouts of the two column sets are kept apart.
    Movimientos->Fichero = QStringLiteral("ResumenFacturas.ini");
    Bases->Fichero = QStringLiteral("ResumenFacturasPorDetalle.ini");
    qnDBGridMovimientos->Selected = columnasFacturas();
    qnDBGridConDetalleBases->Selected = columnasBases();
    for (PaginaResultado *r : {Movimientos, Bases}) {
        TqnDBGrid *g = r->Rejilla;
        g->ControlType = {QStringLiteral("CONTABILIZADO;CheckBox;1;0"), QStringLiteral("TRASPASADAEDI;CheckBox;1;0")};
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Several rows can be selected at once; the EDI export reads that selection from the
        // per-base grid.
        g->setSelectionMode(QAbstractItemView::ExtendedSelection);
        g->setAlternatingRowColor(0xDFEFFD);
        g->ApplySelected();
        // A double click opens the invoice of the current row in the suite.
        r->TipoDocumento = 4;
        r->CampoDocumento = QStringLiteral("IDFACTURASVENTA");
        r->PrefijoExcel = QString();
        connect(r->BotonOrdenacion, &QPushButton::clicked, this, &TFormListadoResumenFacturas::SpeedButtonOrdenacionClick);
        // "Listado" runs first when nothing ran, and prints nothing after a failed run.
        r->BotonListado->disconnect();
        // The disconnect above drops whatever was wired to this button before, so that one click
        // runs this handler alone.
        connect(r->BotonListado, &QPushButton::clicked, this, &TFormListadoResumenFacturas::SpeedButtonListadoClick);
        // A column title sorts by its field; the corner button by the columns the user picks.
        g->TitleButtons = true;
        // The lambda holds the page the grid belongs to and not ResultadoActivo, so a title sorts
        // its own rows.
        g->OnTitleButtonClick = [this, r](const QString &campo) { OrdenarPorTitulo(*r, campo); };
        EnlazarIndicador(*g, [this, r] { OrdenarPorColumnasVisibles(*r); });
    }
    if (DatosCobros && DatosVentas) {
        qnDBGridMovimientos->setDataSource(DatosCobros->dsFacturasVentaQuery);
        qnDBGridConDetalleBases->setDataSource(DatosVentas->dsResumenFacturasVentaQuery);
        Movimientos->Filas = DatosCobros->qFacturasVenta;
        Bases->Filas = DatosVentas->qResumenFacturasVenta;
        // The lambdas below capture these pointers by value: they go on using the modules found
        // here, which therefore have to outlive the runs of the form.
        TDatosCobros *cobros = DatosCobros;
        TDatosVentas *ventas = DatosVentas;
        // The amounts follow the currency the buttons show, also right after a run (and so in the
        // print that follows it) and after a sort or paging step that opens the rows again.
        Movimientos->EjecucionEnMonedaMostrada = true;
        Bases->EjecucionEnMonedaMostrada = true;
        // Passes both currency codes on to the rows and, when they are open, to the sums, so that
        // the rows and their totals show the same currency. The sums are tested first because
        // their dataset can be closed while the rows are open.
        Movimientos->DisenoFilas = [cobros, ventas](int e, int d) {
            cobros->SetqnCamposFacturaVenta(*cobros->qFacturasVenta, e, d);
            if (ventas->qResumenTotalesPorTipoFacturasVenta->isActive())
                ventas->SetqnCamposFacturaVentaResumen(*ventas->qResumenTotalesPorTipoFacturasVenta, e, d);
        };
        Bases->DisenoFilas = [ventas](int e, int d) {
            ventas->SetqnCamposFacturaVentaResumen(*ventas->qResumenFacturasVenta, e, d);
            if (ventas->qResumenTotalesPorTipoFacturasVenta->isActive())
                ventas->SetqnCamposFacturaVentaResumen(*ventas->qResumenTotalesPorTipoFacturasVenta, e, d);
        };
        // The four statements are rebuilt at every run; the sums per VAT type open with the rows.
        for (PaginaResultado *r : {Movimientos, Bases})
            r->Construir = [this, ventas] {
                // A run orders the rows by the listing type again.
                m_ordenTitulo.clear();
                // The sums are closed first because PrepararConsultas replaces their statement,
                // and opened again here because no page has them as its rows. If PrepararConsultas
                // throws, they stay closed and the old figures are gone.
                ventas->qResumenTotalesPorTipoFacturasVenta->close();
                PrepararConsultas();
                ventas->qResumenTotalesPorTipoFacturasVenta->open();
                ventas->qResumenTotalesPorTipoFacturasVenta->first();
            };
    }
    crearDesgloses();

    // The print dialog follows every "  OBTENER EL LISTADO", never a failed run.
    Impresion = {ImprimirTras::CadaEjecucion, false, true};
    // The request is put together at the moment of printing. The selection record is copied into
    // the inner lambda, so a change made in the form after that does not alter the record it
    // loads.
    Peticion = [this] {
        const ArgumentosSeleccion args = ArgumentosListadoResumenFacturas(SeleccionActual(), OpcionesListado());
        data::DataSet *filas = ResultadoActivo ? ResultadoActivo->Filas : nullptr;
        PeticionListado p;
        p.Tipo = args.TipoListado;
        p.Seleccion = [args] {
            if (DatosInformes)
                DatosInformes->CargarRxDatosSeleccion(args);
        };
        if (filas)
            p.Datasets.append({filas->objectName(), filas});
        p.Principal = filas;
        return p;
    };
    AlCerrar = [this] { cerrarDatasets(); };
    connect(qnBotonCerrar, &QPushButton::clicked, this, [this] {
        cerrarDatasets();
        Cerrar();
    });

    // The ordering helper gets the address of m_campos.OrderBy, the field that SeleccionActual
    // copies into each selection; m_campos must therefore live as long as m_orden uses it.
    m_orden = ControlesOrdenacion::Crear(TabSheetSeleccion, LabelTipoListado, LabelOrdenaporPor, &m_campos.OrderBy);
    // The form's own names point to the widgets that m_orden already holds; nothing is created
    // twice.
    std::tie(ListaCamposDisponibles, CamposDisponibles, OrdenadoPor, AscDes) =
        std::tuple(m_orden.ListaCamposDisponibles, m_orden.CamposDisponibles, m_orden.OrdenadoPor, m_orden.AscDes);

    // Holds the list of groups the report pages by. Its current row is the group shown, and
    // SeleccionActual takes the group code from it.
    Query = new TqnIBQuery(this);
    Query->setObjectName(QStringLiteral("Query"));
    // Serves the export as a set of invoice ids: each id is looked up here before it is added, so
    // an invoice with several rows goes out once.
    RxIDFacturas = new TqnRxMemoryData(this);
    RxIDFacturas->setObjectName(QStringLiteral("RxIDFacturas"));
    RxIDFacturas->addField(QStringLiteral("IDFACTURASVENTA"), data::FieldType::Integer);
    qBasesFacturaVenta = new TqnIBQuery(this);
    qBasesFacturaVenta->setObjectName(QStringLiteral("qBasesFacturaVenta"));
    // Both breakdown queries name their parameter ParIdFacturaVenta, which lets abrirDesglose fill
    // either one with the invoice of the current row.
    qBasesFacturaVenta->setSql(QStringList{
        QStringLiteral("SELECT BASEIMPONIBLE, PORCENTAJEIVA, IMPORTEIVA, PORCENTAJERECARGO, IMPORTERECARGO,"),
        QStringLiteral("  BASEIMPONIBLEPVERDE, IMPORTEIVAPVERDE, IMPORTERECARGOPVERDE"),
        QStringLiteral("FROM BASESFACTURAVENTA"), QStringLiteral("WHERE FACTURA = :ParIdFacturaVenta"),
        QStringLiteral("ORDER BY PORCENTAJEIVA, PORCENTAJERECARGO")});
    qBasesTraspasoVentas = new TqnIBQuery(this);
    qBasesTraspasoVentas->setObjectName(QStringLiteral("qBasesTraspasoVentas"));
    // An account with nothing net on it has a margin percentage of 0 (no division by zero).
    qBasesTraspasoVentas->setSql(QStringList{
        QStringLiteral("SELECT FACTURAVENTA, CUENTACONTABLE, IMPORTENETO, IMPORTEDESCUENTO, IMPORTEFINANCIACION,"),
        QStringLiteral("  NOMBRECUENTACONTABLE, ORIGENCUENTACONTABLE, IMPORTECOSTE, CUENTACOSTE,"),
        QStringLiteral("  IMPORTENETO - IMPORTECOSTE AS IMPORTEMARGEN,"),
        QStringLiteral("  CASE WHEN IMPORTENETO = 0 THEN 0"),
        QStringLiteral("    ELSE ((IMPORTENETO - IMPORTECOSTE) * 100) / IMPORTENETO END AS PORCMARGEN"),
        QStringLiteral("FROM BASESIMPONIBLESTRASPASO"), QStringLiteral("WHERE FACTURAVENTA = :ParIdFacturaVenta"),
        QStringLiteral("ORDER BY CUENTACONTABLE")});
    if (DatosSesion) {
        // The form's own queries share the session's connection and transaction with the rest of
        // the program; without a session they stay unattached.
        for (TqnIBQuery *q : {Query, qBasesFacturaVenta, qBasesTraspasoVentas}) {
            q->setDatabase(DatosSesion->BaseDatosTessara);
            q->setTransaction(DatosSesion->IBTransaccion);
        }
    }
    // crearDesgloses made these data sources and gave them to the grids before the queries
    // existed, so the link can be made only now.
    dsBasesFacturaVenta->setDataSet(qBasesFacturaVenta);
    dsBasesTraspasoVentas->setDataSet(qBasesTraspasoVentas);
    // The open breakdowns follow the invoice the grid is on.
    if (DatosCobros) {
        // Two signals of the per-invoice source lead to the same slot, which returns at once if it
        // is called while it is still running.
        connect(DatosCobros->dsFacturasVentaQuery, &data::DataSource::currentChanged, this,
                &TFormListadoResumenFacturas::SeguirFilaActual);
        connect(DatosCobros->dsFacturasVentaQuery, &data::DataSource::dataSetChanged, this,
                &TFormListadoResumenFacturas::SeguirFilaActual);
    }
}

TFormListadoResumenFacturas::~TFormListadoResumenFacturas()
{
    cerrarDatasets();
}

// Builds the selection page from top to bottom. One row counter goes through the range helpers in
// turn, so the order of the calls is the order of the rows on the page. The code ranges are given
// m_campos to keep their values in; the dates, the postcode and the invoice numbers stay in their
// controls until SeleccionActual reads them.
void TFormListadoResumenFacturas::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(p);
    rangos->setTitle(QStringLiteral("Selección de datos."));
    LabelTituloFicha = new QLabel(p);
    LabelTituloFicha->setObjectName(QStringLiteral("LabelTituloFicha"));
    // The title band shows the title; this copy is kept for the layouts that name it.
    LabelTituloFicha->hide();
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    std::tie(FechasDesde, FechasHasta, FechasTodas) =
        CrearRangoFechas(QStringLiteral("Fechas"), g, fila, {.titulo = QStringLiteral("Fecha Factura")}).Controles();
    std::tie(ClientesDesde, ClientesHasta, ClientesTodos) = CrearRango(Entidad::Clientes, m_campos, g, fila).Controles();
    std::tie(AgentesDesde, AgentesHasta, AgentesTodos) = CrearRango(Entidad::Agentes, m_campos, g, fila).Controles();

    // Postcode prefix and reference: plain edits with their "Todos" box.
    CrearFilasCodigoPostalReferencia(g, fila, 35); // the invoices' REFERENCIAALBARAN

    // The VAT type range (the per-base mode), no names stored.
    std::tie(PanelTiposIVA, TiposIVADesde, TiposIVAHasta, TiposIVATodos) =
        CrearPanelTiposIVA(*this, g, fila, QStringLiteral("Tipo de I.V.A."), "TiposIVADesde", "TiposIVAHasta",
                           "TiposIVATodos", &m_campos.TipoIVADesde, &m_campos.TipoIVAHasta)
            .Controles();
    qnBotonSeleccionAmpliada = pasosinforme::CerrarPanelRangos(rangos, g, fila, cuerpo);

    // Middle: series and numbers, situation, listing type, ordering and the buttons.
    auto *medio = new QVBoxLayout;
    auto *series = new QGroupBox(QStringLiteral("   Series   "), p);
    auto *gs = new QGridLayout(series);
    int fs = 0;
    // The two number edits are created before the series range, because the callback passed to
    // that range writes to both of them.
    FacturasDesde = new QLineEdit(series);
    FacturasDesde->setObjectName(QStringLiteral("FacturasDesde"));
    FacturasHasta = new QLineEdit(series);
    FacturasHasta->setObjectName(QStringLiteral("FacturasHasta"));
    std::tie(SeriesDesde, SeriesHasta, SeriesTodas) =
        CrearRango(Entidad::SeriesFacturas, m_campos, gs, fs,
                   {.titulo = QStringLiteral("Serie"),
                    .desde = QStringLiteral("SeriesDesde"),
                    .hasta = QStringLiteral("SeriesHasta"),
                    .casilla = QStringLiteral("SeriesTodas"),
                    .despuesTodos =
                        [this] {
                            // Ticking the series box empties and disables both number edits;
                            // unticking it enables them and starts them at 0 and 999999999. The
                            // flag is kept in m_campos too, although SeleccionActual reads it
                            // again from the box.
                            const bool todas = SeriesTodas->isChecked();
                            m_campos.SeriesTodas = todas;
                            for (QLineEdit *e : {FacturasDesde, FacturasHasta})
                                e->setEnabled(!todas);
                            FacturasDesde->setText(todas ? QString() : QStringLiteral("0"));
                            FacturasHasta->setText(todas ? QString() : QStringLiteral("999999999"));
                        }})
            .Controles();
    // Digits only; an edit left empty takes the lowest or the highest number.
    auto *soloDigitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (QLineEdit *e : {FacturasDesde, FacturasHasta}) {
        e->setValidator(soloDigitos);
        e->setAlignment(Qt::AlignRight);
        e->setEnabled(false);
        // The signal comes on Enter or when the focus leaves, so an edit may be empty while it is
        // being typed in. Calling setText does not emit it, so the texts emptied when the series
        // box is ticked stay empty.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (e->text().isEmpty())
                e->setText(numeroSalida(e));
        });
    }
    gs->addWidget(new QLabel(QStringLiteral("Número"), series), fs, 0);
    gs->addWidget(FacturasDesde, fs, 1);
    gs->addWidget(FacturasHasta, fs++, 2);
    // The statement bounds the from number only with a from series, the to number only with a to
    // series: the check compares no more than that.
    RegistrarRango(Entidad::FacturasVenta, QStringLiteral("Número"), FacturasDesde, FacturasHasta, SeriesTodas).acota =
        [this](bool hasta) { return !(hasta ? SeriesHasta : SeriesDesde)->text().trimmed().isEmpty(); };
    medio->addWidget(series);

    qnRadioGroupSituacion = new TqnRadioGroup(p);
    qnRadioGroupSituacion->setObjectName(QStringLiteral("qnRadioGroupSituacion"));
    qnRadioGroupSituacion->setTitle(QStringLiteral("Situación..."));
    // The items follow the order of SituacionFacturas, because SeleccionActual casts the index
    // straight to that type. A new state has to be added at the same position in both.
    qnRadioGroupSituacion->setItems({QStringLiteral("  Todas"), QStringLiteral("  Pendientes de Cobro"),
                                     QStringLiteral("  Cobradas"), QStringLiteral("  Parcialmente Cobradas")});
    qnRadioGroupSituacion->setItemIndex(0);
    medio->addWidget(qnRadioGroupSituacion);

    // The group starts without items; prepararModo fills it with those of the mode. The callback
    // applies the ordering of a newly chosen listing type but does not run the report.
    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(p, medio, {}, [this] { PrepararOrdenacion(); });
    OrdenarPor = pasosinforme::OrdenCodigoNombre(p, medio, QStringLiteral("Ordenación Por..."));
    ComboBoxOtrosClientes = pasosinforme::ComboSubopcion(p, medio, "ComboBoxOtrosClientes", TotalizarResumenFacturas(),
                                                         [this] { OrdenarPorClientes(); });
    // The "Totalizar por" box shows only for the listing by customers, so its hidden state tells
    // which ordering to apply. isHidden is asked rather than isVisible because the latter is also
    // false while the page around the box is not on screen.
    connect(OrdenarPor, &QComboBox::activated, this, [this] {
        if (!ComboBoxOtrosClientes->isHidden())
            OrdenarPorClientes();
        else
            PrepararOrdenacion();
    });
    medio->addStretch(1);
    qnButtonHojaResumen = boton(p, "qnButtonHojaResumen", QStringLiteral(" Obtener Hoja Resumen"));
    qnButtonExportarDatosEDI = boton(p, "qnButtonExportarDatosEDI", QStringLiteral(" Exportar Datos E.D.I."));
    // Stays hidden until prepararModo finds the per-base mode, whose rows the export reads.
    qnButtonExportarDatosEDI->hide();
    BotonConfirmar = boton(p, "BotonConfirmar", QStringLiteral("  OBTENER EL LISTADO"));
    BotonConfirmar->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px;"));
    qnBotonCerrar = boton(p, "qnBotonCerrar", QStringLiteral("Cerrar"));
    medio->addWidget(qnButtonHojaResumen);
    medio->addWidget(qnButtonExportarDatosEDI);
    medio->addWidget(BotonConfirmar);
    medio->addWidget(qnBotonCerrar, 0, Qt::AlignRight);
    cuerpo->addLayout(medio, 2);

    connect(BotonConfirmar, &QPushButton::clicked, this, &TFormListadoResumenFacturas::BotonConfirmarClick);
    connect(qnButtonHojaResumen, &QPushButton::clicked, this, &TFormListadoResumenFacturas::qnButtonHojaResumenClick);
    connect(qnButtonExportarDatosEDI, &QPushButton::clicked, this,
            &TFormListadoResumenFacturas::qnButtonExportarDatosEDIClick);
    connect(qnBotonSeleccionAmpliada, &QPushButton::clicked, this,
            &TFormListadoResumenFacturas::qnBotonSeleccionAmpliadaClick);
}

QString TFormListadoResumenFacturas::numeroSalida(QLineEdit *edit) const
{
    // An edit other than FacturasDesde is taken as the upper end, so this is meant for the two
    // number edits alone.
    return edit == FacturasDesde ? QStringLiteral("0") : QStringLiteral("9999999999");
}

// Builds one result page: the paging bar goes above the grid and the grouping and totals controls
// below it. Both pages use the same object names, so a lookup by name has to start from the page
// and not from the form, where it could find the other page's control.
PaginaResultado *TFormListadoResumenFacturas::crearPagina(bool bases)
{
    NombresResultado n = NombresResumenFacturas(bases);
    n.ordenacion = "SpeedButtonOrdenacion";
    n.cerrar = "qnBoton1";
    n.monedaEmpresa = "SpeedButtonEuros";
    n.monedaSecundaria = "SpeedButtonPesetas";
    auto *r = new PaginaResultado(*this, QStringLiteral("Detalle"), n);
    // The paging bar over the grid.
    auto *barra = new QWidget(r->Pagina);
    auto *l = new QHBoxLayout(barra);
    l->setContentsMargins(0, 0, 0, 0);
    auto *etiqueta = new QLabel(QStringLiteral("Agrupado Por"), barra);
    etiqueta->setObjectName(QStringLiteral("LabelAgrupadoPor"));
    auto *edit = new QLineEdit(QStringLiteral("Sin Agrupar"), barra);
    edit->setObjectName(QStringLiteral("EditAgrupadoPor"));
    edit->setReadOnly(true);
    auto *anterior = boton(barra, "SpeedButtonAnterior", QStringLiteral("<"), QStringLiteral("Grupo Anterior"));
    auto *siguiente = boton(barra, "SpeedButtonSiguiente", QStringLiteral(">"), QStringLiteral("Grupo Siguiente"));
    // Both arrows stay off until PrepararPaginacion finds a grouping chosen.
    anterior->setEnabled(false);
    siguiente->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{etiqueta, edit, anterior, siguiente})
        l->addWidget(w);
    l->addStretch(1);
    r->Arriba->insertWidget(0, barra, 1);
    // Under the grid: "Agrupar por" and "Totales por Tipos IVA".
    auto *agrupar = new TqnRadioGroup(r->Pagina);
    agrupar->setObjectName(QStringLiteral("AgruparPor"));
    agrupar->setTitle(QStringLiteral("  Agrupar por  "));
    agrupar->setColumns(4);
    agrupar->setItems({QStringLiteral("Ninguno"), QStringLiteral("Series"), QStringLiteral("Clientes"),
                       QStringLiteral("Formas de Pago")});
    agrupar->setItemIndex(0);
    auto *totales = boton(r->Pagina, "SpeedButtonSoloTotales", QStringLiteral("Totales por Tipos IVA"));
    r->Abajo->insertWidget(0, agrupar);
    r->Abajo->insertWidget(1, totales);
    connect(agrupar, &TqnRadioGroup::itemIndexChanged, this, [this, agrupar](int i) {
        // Both pages show the same choice.
        for (PaginaResultado *p : {Movimientos, Bases})
            if (p) {
                auto *otro = p->Pagina->findChild<TqnRadioGroup *>(QStringLiteral("AgruparPor"));
                if (otro && otro != agrupar && otro->ItemIndex() != i) {
                    // Without the blocker, setting the other group would come back through this
                    // same handler and run the report a second time.
                    QSignalBlocker b(otro);
                    otro->setItemIndex(i);
                }
            }
        // Has to follow the mirroring above: PrepararPaginacion reads AgruparPor, which is the
        // group of the per-invoice page, even when the click was made on the per-base page.
        AgruparPorClick();
    });
    connect(anterior, &QPushButton::clicked, this, &TFormListadoResumenFacturas::GrupoAnterior);
    connect(siguiente, &QPushButton::clicked, this, &TFormListadoResumenFacturas::GrupoSiguiente);
    connect(totales, &QPushButton::clicked, this, &TFormListadoResumenFacturas::SpeedButtonSoloTotalesClick);
    // The members name the controls of the per-invoice page only. Those of the per-base page are
    // reached with findChild, as PrepararPaginacion and the two paging steps do.
    if (!bases) {
        LabelAgrupadoPor = etiqueta;
        EditAgrupadoPor = edit;
        SpeedButtonAnterior = anterior;
        SpeedButtonSiguiente = siguiente;
        AgruparPor = agrupar;
        SpeedButtonSoloTotales = totales;
    }
    return r;
}

// Adds three folding panels to the per-invoice page, each with its own checkable button: the
// customer's data, the VAT bases and the accounting bases. The checked state of a button is the
// only record of an open panel, and SeguirFilaActual reads it to know what to refresh.
void TFormListadoResumenFacturas::crearDesgloses()
{
    QWidget *pagina = Movimientos->Pagina;
    wwExpandButtonCliente = boton(pagina, "wwExpandButtonCliente", QStringLiteral("+ Otros datos del Cliente"));
    wwExpandButtonBases = boton(pagina, "wwExpandButtonBases", QStringLiteral("+ Bases Imponibles"));
    wwExpandButtonBasesTraspaso =
        boton(pagina, "wwExpandButtonBasesTraspaso", QStringLiteral("+ Bases Contables"));
    wwDataInspectorCliente =
        CrearInspector(pagina, "wwDataInspectorCliente", QStringLiteral("Otros datos del Cliente"), kDatosCliente);
    // Returns the box and hands its grid back through g, a reference to the member pointer, so
    // that both grids exist when their columns are set below.
    auto panelRejilla = [pagina](const char *nombre, const QString &titulo, const char *rejilla, TqnDBGrid *&g) {
        auto *panel = new QGroupBox(titulo, pagina);
        panel->setObjectName(QLatin1String(nombre));
        auto *l = new QVBoxLayout(panel);
        g = new TqnDBGrid(panel);
        g->setObjectName(QLatin1String(rejilla));
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        l->addWidget(g);
        panel->setMinimumHeight(140);
        return panel;
    };
    PanelBases = panelRejilla("PanelBases", QStringLiteral("Bases Imponibles"), "qnDBGridBases", qnDBGridBases);
    PanelBasesTraspaso =
        panelRejilla("PanelBasesTraspaso", QStringLiteral("Bases Contables"), "qnDBGridBasesTraspaso", qnDBGridBasesTraspaso);
    qnDBGridBases->Selected = {QStringLiteral("BASEIMPONIBLE\t12\tBase Imponible"), QStringLiteral("PORCENTAJEIVA\t6\t% IVA"),
                               QStringLiteral("IMPORTEIVA\t12\tImporte IVA"), QStringLiteral("PORCENTAJERECARGO\t6\t% Recargo"),
                               QStringLiteral("IMPORTERECARGO\t12\tImp. Recargo"),
                               QStringLiteral("BASEIMPONIBLEPVERDE\t12\tB. Imponible P.V."),
                               QStringLiteral("IMPORTEIVAPVERDE\t12\tImporte IVA P.V."),
                               QStringLiteral("IMPORTERECARGOPVERDE\t12\tImp. Recargo P.V.")};
    qnDBGridBasesTraspaso->Selected = {
        QStringLiteral("CUENTACONTABLE\t10\tCuenta Contable"), QStringLiteral("NOMBRECUENTACONTABLE\t30\tNombre Cuenta"),
        QStringLiteral("IMPORTENETO\t12\tImporte Neto"),       QStringLiteral("IMPORTECOSTE\t12\tImporte Coste"),
        QStringLiteral("CUENTACOSTE\t10\tCuenta Coste"),       QStringLiteral("IMPORTEMARGEN\t12\tImp. Margen"),
        QStringLiteral("PORCMARGEN\t8\t% Margen")};
    for (TqnDBGrid *g : {qnDBGridBases, qnDBGridBasesTraspaso})
        g->ApplySelected();
    dsBasesFacturaVenta = new data::DataSource(this);
    dsBasesTraspasoVentas = new data::DataSource(this);
    qnDBGridBases->setDataSource(dsBasesFacturaVenta);
    qnDBGridBasesTraspaso->setDataSource(dsBasesTraspasoVentas);
    for (QWidget *w : std::initializer_list<QWidget *>{wwDataInspectorCliente, PanelBases, PanelBasesTraspaso})
        w->hide();
    auto *botones = new QHBoxLayout;
    auto *paneles = new QHBoxLayout;
    for (QPushButton *b : {wwExpandButtonCliente, wwExpandButtonBases, wwExpandButtonBasesTraspaso}) {
        b->setCheckable(true);
        botones->addWidget(b);
    }
    botones->addStretch(1);
    paneles->addWidget(wwDataInspectorCliente);
    paneles->addWidget(PanelBases, 1);
    paneles->addWidget(PanelBasesTraspaso, 1);
    if (auto *l = qobject_cast<QVBoxLayout *>(pagina->layout())) {
        // Both rows go in before the last item of the page, the buttons first. With 3 items, the
        // buttons enter at position 2; the page then has 4 items and the panels enter at 3, just
        // under the buttons and still above the last item.
        l->insertLayout(l->count() - 1, botones);
        l->insertLayout(l->count() - 1, paneles);
    }
    connect(wwExpandButtonCliente, &QPushButton::toggled, this, [this](bool abierto) {
        // The data is filled in before the panel is shown. Folding it needs no more than hiding,
        // because it reads the invoice row already loaded and has no query of its own.
        if (abierto)
            wwExpandButtonClienteBeforeExpand();
        wwDataInspectorCliente->setVisible(abierto);
    });
    connect(wwExpandButtonBases, &QPushButton::toggled, this, [this](bool abierto) {
        if (abierto) {
            wwExpandButtonBasesBeforeExpand();
        } else {
            // Folding also closes the query. As the button is now unchecked, SeguirFilaActual no
            // longer opens it for each new row.
            qBasesFacturaVenta->close();
            PanelBases->hide();
        }
    });
    connect(wwExpandButtonBasesTraspaso, &QPushButton::toggled, this, [this](bool abierto) {
        if (abierto) {
            wwExpandButtonBasesTraspasoBeforeExpand();
        } else {
            qBasesTraspasoVentas->close();
            PanelBasesTraspaso->hide();
        }
    });
}

// Sets the form up again each time it is called. Tipo_Entrada must already hold the mode, because
// prepararModo chooses the page, the items and the orderings by it.
void TFormListadoResumenFacturas::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    InicializarSeleccion();
    prepararModo();
    // This is a text member that shares its name with the edit of the export dialog. It holds the
    // path that ExportarFacturasEDI passes to the library.
    EditFichero = FicheroEDIEmpresa();
}

void TFormListadoResumenFacturas::InicializarSeleccion()
{
    pasosinforme::UltimosTreintaDias(FechasDesde, FechasHasta);
    // The box for all dates is unticked so that the range just set takes part in the selection.
    MarcarTodos(FechasTodas, false);
    // Amounts start in the company's own currency, whichever one the buttons had left in force.
    MonedaActual = MonedaEmpresaSesion;
    SpeedButtonAnterior->setEnabled(false);
    SpeedButtonSiguiente->setEnabled(false);
}

void TFormListadoResumenFacturas::prepararModo()
{
    // Mode 1 is the listing per VAT base; any other value gives the listing per invoice.
    const bool bases = Tipo_Entrada == 1;
    const QString titulo =
        bases ? QStringLiteral("Listado Resumen Facturas Por Bases") : QStringLiteral("Listado Resumen Facturas");
    LabelTituloFicha->setText(titulo);
    fcLabelTitulo->setText(titulo);
    PanelTiposIVA->setVisible(bases);
    qnButtonExportarDatosEDI->setVisible(bases);
    // The VAT type panel is hidden in this mode, so a range typed earlier in the per-base mode is
    // released here, where the user could no longer see it.
    if (!bases)
        MarcarTodos(TiposIVATodos, true);
    // The modes have different items, so the list is replaced and its first item chosen before
    // PrepararOrdenacion works out an ordering from the index.
    RadioGroupTipoListado->setItems(TiposListadoResumenFacturas(Tipo_Entrada));
    RadioGroupTipoListado->setItemIndex(0);
    m_orden.CargarCampos(CamposOrdenacionResumenFacturas(Tipo_Entrada));
    // An open dataset is taken elsewhere as a run already made: the listing button, the summary
    // sheet and the export then skip their own run. Rows from an earlier use of the form must
    // therefore not stay open.
    cerrarDatasets();
    ResultadoActivo = bases ? Bases : Movimientos;
    PaginaResultado *otra = bases ? Movimientos : Bases;
    PageControlOpciones->setTabVisible(PageControlOpciones->indexOf(ResultadoActivo->Pagina), true);
    PageControlOpciones->setTabVisible(PageControlOpciones->indexOf(otra->Pagina), false);
    ResultadoActivo->CargarDisposicion();
    ComboBoxOtrosClientes->setCurrentIndex(0);
    OrdenarPor->setCurrentIndex(0);
    PrepararOrdenacion();
    MostrarPagina(TabSheetSeleccion);
}

// Closes the rows of both modes, the sums and the invoice ids. They belong to the data modules and
// would stay open after the form is gone, so the close button, AlCerrar and the destructor all
// come here. Each module is tested because one may be absent.
void TFormListadoResumenFacturas::cerrarDatasets()
{
    if (DatosCobros)
        DatosCobros->qFacturasVenta->close();
    if (DatosVentas) {
        DatosVentas->qResumenFacturasVenta->close();
        DatosVentas->qResumenTotalesPorTipoFacturasVenta->close();
    }
    if (IBDatosVentas)
        IBDatosVentas->IBQIDHojaResumen->close();
}

// Starts from a copy of m_campos, which carries the extended selection, the ordering, the grouping
// and the private-series choice, and adds what has to be read from the controls. Callers may
// change the result freely, as MenuItem1Click does, without touching m_campos.
SeleccionResumenFacturas TFormListadoResumenFacturas::SeleccionActual() const
{
    SeleccionResumenFacturas s = m_campos;
    // The clamp keeps the cast inside the enum: with nothing chosen, an index of -1 becomes 0,
    // which is Todas.
    s.Situacion = static_cast<SituacionFacturas>(std::clamp(qnRadioGroupSituacion->ItemIndex(), 0, 3));
    s.SeriesTodas = Todos(Entidad::SeriesFacturas);
    s.FacturasDesde = FacturasDesde->text();
    s.FacturasHasta = FacturasHasta->text();
    // The VAT type bounds count only in the per-base mode with their box unticked. In the other
    // cases they are emptied, and an empty bound sets no limit.
    if (Tipo_Entrada != 1 || TiposIVATodos->isChecked()) {
        s.TipoIVADesde.clear();
        s.TipoIVAHasta.clear();
    }
    LeerCodigoPostalReferencia(s);
    pasosinforme::LeerFechas(*this, s);
    // The group comes from the row the paging query stands on at this moment, so a caller that
    // changes group has to move that query first.
    s.CodigoGrupo = PaginacionGrupos::CodigoActual(*Query);
    return s;
}

OpcionesListadoResumenFacturas TFormListadoResumenFacturas::OpcionesListado() const
{
    OpcionesListadoResumenFacturas o;
    o.Modo = Tipo_Entrada;
    o.TipoListado = RadioGroupTipoListado->ItemIndex();
    o.Totalizar = ComboBoxOtrosClientes->currentIndex();
    o.OrdenadoPor = LabelOrdenaporPor->text();
    o.Usuario = UsuarioSesion;
    // Both dates are taken at the start of their day: the upper one names the day and is not its
    // last instant.
    o.FechaDesde = FechasDesde->date().startOfDay();
    o.FechaHasta = FechasHasta->date().startOfDay();
    return o;
}

// --- Run -----------------------------------------------------------------------------------------

void TFormListadoResumenFacturas::PrepararConsultas()
{
    if (!DatosCobros || !DatosVentas || !IBDatosVentas)
        return;
    // The text each dataset holds now is the template for its next one. Only the part up to the
    // WHERE line is kept, so the conditions of the previous run fall away and do not pile up from
    // one run to the next.
    const ConsultasResumenFacturas c = ConstruirConsultasResumenFacturas(
        SeleccionActual(), DatosCobros->qFacturasVenta->sql(),
        DatosVentas->qResumenFacturasVenta->sql(), DatosVentas->qResumenTotalesPorTipoFacturasVenta->sql());
    // Checked before any statement is applied, so a text without a WHERE line leaves all four
    // datasets with the SQL they had. The exception leaves through Construir and ends the run.
    if (!c.valida)
        throw std::runtime_error("La sentencia de diseño no tiene una línea WHERE que conservar.");
    c.facturas.aplicar(*DatosCobros->qFacturasVenta);
    c.bases.aplicar(*DatosVentas->qResumenFacturasVenta);
    c.totales.aplicar(*DatosVentas->qResumenTotalesPorTipoFacturasVenta);
    // The ids are only closed and given their new statement here; qnButtonHojaResumenClick opens
    // them when the summary sheet needs them.
    IBDatosVentas->IBQIDHojaResumen->close();
    c.ids.aplicar(*IBDatosVentas->IBQIDHojaResumen);
}

// Makes the page of the mode the active one and runs it. A false result means the run failed, and
// callers use it to stop before they print, export or open the summary sheet.
bool TFormListadoResumenFacturas::EjecutarConsulta(int Modo)
{
    ResultadoActivo = Modo == 1 ? Bases : Movimientos;
    const bool hecho = EjecutarInforme();
    if (hecho)
        ResultadoActivo->Rejilla->setFocus();
    return hecho;
}

void TFormListadoResumenFacturas::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    // A choice made under "Totales por Tipos IVA" stays in m_campos, so a new listing puts it back
    // to every series.
    m_campos.Proforma = 0;
    // The group list is opened before the run, because SeleccionActual takes the current group
    // from it while the statements are being built.
    PrepararPaginacion();
    PrepararOrdenacion();
    ResultadoActivo = Tipo_Entrada == 1 ? Bases : Movimientos;
    // This call, unlike EjecutarConsulta, is the one that the print dialog set up in Impresion
    // follows.
    ObtenerListado();
}

void TFormListadoResumenFacturas::AgruparPorClick()
{
    // The group list is made of the selection: a refused one lists nothing.
    if (!SeleccionValida())
        return;
    PrepararPaginacion();
    PrepararOrdenacion();
    EjecutarConsulta(Tipo_Entrada);
}

void TFormListadoResumenFacturas::SpeedButtonListadoClick()
{
    data::DataSet *filas = ResultadoActivo ? ResultadoActivo->Filas : nullptr;
    if (filas && !filas->isActive() && !EjecutarConsulta(Tipo_Entrada))
        return;
    // Without a title sort the rows already have the order of the listing type and print as they
    // are. That is also the case when the line above has just made a run, because Construir
    // empties m_ordenTitulo.
    if (!filas || m_ordenTitulo.isEmpty() || !SeleccionValida()) {
        ImprimirListado();
        return;
    }
    // Rows sorted by a title print in the listing type's groups, one section per group with the
    // shown order inside it; the grid shows its order again once the print dialog is done.
    const QStringList mostrado = m_ordenTitulo;
    // When this sort fails nothing is printed: rows still in title order could open several
    // sections for the same group.
    if (!EjecutarConPanel([&] { OrdenarConsultaPorColumna(true, OrdenDentroDeGrupos(mostrado, *filas), *filas); }))
        return;
    ImprimirListado();
    // m_ordenTitulo is not changed by this detour, so a second print goes through the same two
    // sorts.
    EjecutarConPanel([&] { OrdenarConsultaPorColumna(true, mostrado.join(QStringLiteral(", ")), *filas); });
    ResultadoActivo->Repintar();
}

// --- Paging --------------------------------------------------------------------------------------

void TFormListadoResumenFacturas::PrepararPaginacion()
{
    // Grouping and group list are cleared first, so the item "Ninguno" ends without paging.
    // Closing the query at this point also keeps the row of the old list out of the selection that
    // the new list is built from.
    m_campos.GroupBy.clear();
    Query->close();
    const int item = AgruparPor->ItemIndex();
    // The empty entry at 0 makes the array index equal to the radio item: item 2 gives "Clientes".
    // The texts are the keys that ConsultaGruposResumenFacturas and EtiquetaAgrupadoPor work by.
    static const char *const grupos[] = {"", "Series", "Clientes", "Formas de Pago"};
    if (item > 0 && item < 4) {
        m_campos.GroupBy = QLatin1String(grupos[item]);
        const SeleccionResumenFacturas s = SeleccionActual();
        PaginacionGrupos::Abrir(*Query, ConsultaGruposResumenFacturas(m_campos.GroupBy, s, IdEmpresaSesion,
                                                                      IdGrupoEmpresasSesion));
    }
    const bool conGrupo = !m_campos.GroupBy.isEmpty();
    // Both pages get the same arrows, label and text, so the paging bar agrees with the grouping
    // whichever page is shown.
    for (PaginaResultado *p : {Movimientos, Bases}) {
        for (const char *n : {"SpeedButtonAnterior", "SpeedButtonSiguiente"})
            if (auto *b = p->Pagina->findChild<QPushButton *>(QLatin1String(n)))
                b->setEnabled(conGrupo);
        auto *etiqueta = p->Pagina->findChild<QLabel *>(QStringLiteral("LabelAgrupadoPor"));
        auto *edit = p->Pagina->findChild<QLineEdit *>(QStringLiteral("EditAgrupadoPor"));
        if (etiqueta)
            etiqueta->setText(EtiquetaAgrupadoPor(m_campos.GroupBy));
        if (edit) {
            QString texto = QStringLiteral("Sin Agrupar");
            if (conGrupo) {
                // The first two columns of the group list are joined, so a row with "12" and
                // "Norte" reads "12 / Norte". A list without rows still counts as grouped, and the
                // edit then shows just " / ".
                const bool fila = Query->isActive() && !Query->isEmpty();
                texto = (fila ? Query->field(0)->asString() : QString()) + QStringLiteral(" / ")
                        + (fila ? Query->field(1)->asString() : QString());
            }
            edit->setText(texto);
        }
    }
}

// Moves the group query one row back and runs the report for the group it lands on.
// PrepararPaginacion must not be called here, because it would open the list again and lose the
// position.
void TFormListadoResumenFacturas::GrupoAnterior()
{
    if (!SeleccionValida())
        return;
    PaginacionGrupos::Paso(*Query, -1);
    PrepararOrdenacion();
    EjecutarConsulta(Tipo_Entrada);
    // The text is written here because PrepararPaginacion, which does it when the list is opened,
    // takes no part in a step. With an empty list the edits keep what they show.
    if (EditAgrupadoPor && Query->isActive() && !Query->isEmpty())
        for (PaginaResultado *p : {Movimientos, Bases})
            if (auto *e = p->Pagina->findChild<QLineEdit *>(QStringLiteral("EditAgrupadoPor")))
                e->setText(Query->field(0)->asString() + QStringLiteral(" / ") + Query->field(1)->asString());
}

// Goes one row forward and otherwise mirrors GrupoAnterior, so a change to the sequence of one
// belongs in the other too.
void TFormListadoResumenFacturas::GrupoSiguiente()
{
    if (!SeleccionValida())
        return;
    PaginacionGrupos::Paso(*Query, 1);
    PrepararOrdenacion();
    EjecutarConsulta(Tipo_Entrada);
    if (Query->isActive() && !Query->isEmpty())
        for (PaginaResultado *p : {Movimientos, Bases})
            if (auto *e = p->Pagina->findChild<QLineEdit *>(QStringLiteral("EditAgrupadoPor")))
                e->setText(Query->field(0)->asString() + QStringLiteral(" / ") + Query->field(1)->asString());
}

// --- Orderings -----------------------------------------------------------------------------------

void TFormListadoResumenFacturas::PrepararOrdenacion()
{
    // A box that is already hidden goes back to its first item, so an old choice does not return
    // with the next listing by customers. While that listing stays chosen, the box is visible here
    // and keeps its item. The test has to come before the hide below, after which it would hold
    // every time.
    if (ComboBoxOtrosClientes->isHidden())
        ComboBoxOtrosClientes->setCurrentIndex(0);
    ComboBoxOtrosClientes->hide();
    const int item = RadioGroupTipoListado->ItemIndex();
    // Item 1 is the listing by customers, the one whose ordering also depends on the "Totalizar
    // por" box and on code or name.
    if (item == 1) {
        ComboBoxOtrosClientes->show();
        OrdenarPorClientes();
        return;
    }
    const std::optional<OpcionOrden> o = OrdenResumenFacturas(item, 0, false);
    // Aplicar gets a pointer into the local optional, so it is valid only during the call; null
    // stands for a listing type without an ordering.
    m_orden.Aplicar(o ? &*o : nullptr);
}

void TFormListadoResumenFacturas::OrdenarPorClientes()
{
    // The fixed 1 is the listing by customers, the item under which the "Totalizar por" box is
    // shown. In OrdenarPor index 0 means by code and any other index by name: with the third item
    // of the box and the name chosen, the arguments are 1, 2 and true.
    const std::optional<OpcionOrden> o =
        OrdenResumenFacturas(1, ComboBoxOtrosClientes->currentIndex(), OrdenarPor->currentIndex() != 0);
    m_orden.Aplicar(o ? &*o : nullptr);
}

void TFormListadoResumenFacturas::SpeedButtonOrdenacionClick()
{
    // The dialog's lists come back on OK; the listing type keeps its ORDER BY and only the
    // direction chosen takes effect.
    m_orden.DialogoManual(ColumnasOrdenacionResumenFacturas(), this);
    PrepararOrdenacion();
    EjecutarConsulta(Tipo_Entrada);
}

// --- Extended selection --------------------------------------------------------------------------

void TFormListadoResumenFacturas::LimpiarSeleccionAmpliada()
{
    // The shared helper clears the common part. The customer subgroup fields are declared by this
    // selection type itself and have to be emptied one by one.
    SeleccionResumenFacturas &s = m_campos;
    pasosinforme::LimpiarAmpliada(s);
    for (QString *q : {&s.SubGrupoClienteDesde, &s.SubGrupoClienteHasta, &s.NombreSubGrupoClienteDesde,
                       &s.NombreSubGrupoClienteHasta})
        q->clear();
}

void TFormListadoResumenFacturas::qnBotonSeleccionAmpliadaClick()
{
    // The earlier extended selection is dropped before the dialog opens, so cancelling leaves none
    // in force instead of bringing the old one back.
    LimpiarSeleccionAmpliada();
    TFormSeleccionDeDatosAmpliada d(DatosSesion ? DatosSesion->BaseDatosTessara : nullptr, this);
    for (QWidget *w : {d.PanelAlmacenes, d.PanelCarteras, d.PanelFechaFactura, d.PanelArticulos})
        w->hide();
    d.PanelSubGrupoCliente->show();
    d.resize(d.width(), 444);
    d.PanelSeleccion->setFixedHeight(264);
    if (!pasosinforme::SeleccionAmpliadaAceptada(d))
        return;
    SeleccionResumenFacturas &s = m_campos;
    pasosinforme::CopiarAmpliada(d, s, false);
    // These four fields must stay the same ones that LimpiarSeleccionAmpliada empties; one copied
    // here but not cleared there would survive into the next selection.
    s.SubGrupoClienteDesde = d.SubGrupoClienteDesde;
    s.SubGrupoClienteHasta = d.SubGrupoClienteHasta;
    s.NombreSubGrupoClienteDesde = d.NombreSubGrupoClienteDesde;
    s.NombreSubGrupoClienteHasta = d.NombreSubGrupoClienteHasta;
    // The run keeps the grouping and the ordering already in force, since neither is prepared
    // again here.
    EjecutarConsulta(Tipo_Entrada);
}

// --- Summary sheet and totals per VAT type -------------------------------------------------------

void TFormListadoResumenFacturas::qnButtonHojaResumenClick()
{
    // The sheet reads the invoices of the selection (and runs it first when nothing ran).
    if (!DatosCobros || !IBDatosVentas || !SeleccionValida())
        return;
    if (!DatosCobros->qFacturasVenta->isActive()) {
        m_campos.Proforma = 0;
        PrepararPaginacion();
        PrepararOrdenacion();
        // The sheet is not offered over a run that failed.
        if (!EjecutarConsulta(Tipo_Entrada))
            return;
    }
    const int codigo = CodigoHojaResumenFacturas(Tipo_Entrada, RadioGroupTipoListado->ItemIndex());
    if (codigo >= 8650) {
        // The sheet reads the invoice ids of the selection.
        if (!EjecutarConPanel([] {
                // Closed before it is opened, so that the ids are read again with the statement
                // that PrepararConsultas wrote last, even if an earlier sheet left them open.
                IBDatosVentas->IBQIDHojaResumen->close();
                IBDatosVentas->IBQIDHojaResumen->open();
            }))
            return;
    }
    TFormHojaResumenInformeComisiones d(this);
    d.TipoFactura = codigo;
    d.EsFacturaSN = true;
    if (EjecutarHojaResumen)
        EjecutarHojaResumen(d);
    else
        d.exec();
}

void TFormListadoResumenFacturas::SpeedButtonSoloTotalesClick()
{
    PopupMenuProformas = new QMenu(this);
    PopupMenuProformas->setObjectName(QStringLiteral("PopupMenuProformas"));
    const char *const items[] = {"Todas", "Sin Proformas", "Sólo Proformas"};
    // The position in the array goes unchanged into m_campos.Proforma, so the second text gives 1,
    // without the private series, and the third gives 2, only those. Reordering the texts would
    // change what they select.
    for (int tag = 0; tag < 3; ++tag) {
        QAction *a = PopupMenuProformas->addAction(QString::fromUtf8(items[tag]));
        connect(a, &QAction::triggered, this, [this, tag] { MenuItem1Click(tag); });
    }
    pasosinforme::MenuEnCursor(*PopupMenuProformas);
    // deleteLater leaves the menu alive until control is back in the event loop, so an action of
    // it that is still being handled is not destroyed meanwhile. The member is cleared now because
    // the object will be gone soon after.
    PopupMenuProformas->deleteLater();
    PopupMenuProformas = nullptr;
    // Closing the menu without a choice shows the sums as last built.
    MostrarTotalesPorTiposIVA();
}

// Rebuilds and reopens the sums alone; the rows in the grid stay as they are, so the totals can
// then cover fewer series than the rows do. The choice remains in m_campos until
// BotonConfirmarClick, or the run that the summary sheet makes when nothing is open, sets it back
// to 0.
void TFormListadoResumenFacturas::MenuItem1Click(int tag)
{
    if (!DatosVentas)
        return;
    TqnIBQueryCalculada *s3 = DatosVentas->qResumenTotalesPorTipoFacturasVenta;
    s3->close();
    m_campos.Proforma = tag;
    SeleccionResumenFacturas s = SeleccionActual();
    if (Tipo_Entrada != 1) {
        s.TipoIVADesde.clear();
        s.TipoIVAHasta.clear();
    }
    const ConsultaLineas c = ConsultaTotalesProforma(s, s3->sql());
    EjecutarConPanel([&] {
        // The check sits inside the lambda, so a text that cannot be used is dealt with by
        // EjecutarConPanel in the same way as an open that fails.
        if (c.lineas().isEmpty())
            throw std::runtime_error("La sentencia de diseño no tiene una línea WHERE que conservar.");
        c.aplicar(*s3);
        s3->open();
        s3->first();
        // The amounts are laid out again only when a currency other than the company's is shown. A
        // value of 0 counts as the company's own, as it does in abrirDesglose.
        if (MonedaActual != 0 && MonedaActual != MonedaEmpresaSesion)
            DatosVentas->SetqnCamposFacturaVentaResumen(*s3, MonedaEmpresaSesion, MonedaActual);
    });
}

void TFormListadoResumenFacturas::MostrarTotalesPorTiposIVA()
{
    if (!DatosVentas)
        return;
    // The report reads the sums dataset as it stands: the choice just made in the menu or, without
    // one, what was last opened.
    TFormQRListadoTotalResumenFacturaVenta informe(*DatosVentas->qResumenTotalesPorTipoFacturasVenta);
    informe.QRLabelFechaSeleccion = QStringLiteral("Desde ") + FechasDesde->date().toString(QStringLiteral("dd/MM/yyyy"))
                                    + QStringLiteral(" hasta ")
                                    + FechasHasta->date().toString(QStringLiteral("dd/MM/yyyy"));
    if (MostrarTotales)
        MostrarTotales(informe);
    else
        informe.Previsualizar(this);
}

// --- EDI export ----------------------------------------------------------------------------------

namespace {

// A field of the session's company row (null while it is closed or has no such column).
const data::Field *campoEmpresa(const char *nombre)
{
    const data::DataSet *empresa = DatosComunes ? DatosComunes->qEmpresas : nullptr;
    return empresa && empresa->isActive() ? empresa->findField(QLatin1String(nombre)) : nullptr;
}

// The company uses its EDI provider's INVOIC layout (EDI_INFLUE_SN 1; empty counts as 0).
bool influyeEdi()
{
    const data::Field *f = campoEmpresa("EDI_INFLUE_SN");
    return f && !f->isNull() && f->asInteger() == 1;
}

} // namespace

QString TFormListadoResumenFacturas::FicheroEDIEmpresa() const
{
    // While the company row is closed, or has no such column, the folder is empty. With the row
    // closed influyeEdi also answers false, so the proposal is then "/Send/Planos/INVOIC.FIC".
    const data::Field *carpeta = campoEmpresa("RUTAFICHEROS_EDI");
    return FicheroEDIPorDefecto(carpeta ? carpeta->asString() : QString(), influyeEdi());
}

void TFormListadoResumenFacturas::qnButtonExportarDatosEDIClick()
{
    if (!SeleccionValida())
        return;
    TFormExportarDatosEDI dialogo(this);
    // Each time the dialog offers the company's own proposal and not the file used by the previous
    // export.
    dialogo.EditFichero->setText(FicheroEDIEmpresa());
    const int respuesta = EjecutarExportarDatosEDI ? EjecutarExportarDatosEDI(dialogo) : dialogo.exec();
    if (respuesta != QDialog::Accepted)
        return;
    // The choices are copied into members because the dialog is a local that ends with this
    // method, and ExportarFacturasEDI takes both from there.
    EditFichero = dialogo.EditFichero->text();
    RadioGroupTipoEdi = dialogo.RadioGroupTipoEdi->ItemIndex();
    ExportarFacturasEDI();
}

// Collects the invoice ids from the per-base rows, hands them to the EDI library and, once it
// reports success, lists the transferred invoices again. It returns false when a module is absent,
// when the first run or the walk over the rows fails, or when the library does not do its work. A
// selection without rows is not stopped here: the library then gets an empty list.
bool TFormListadoResumenFacturas::ExportarFacturasEDI()
{
    if (!DatosVentas || !DatosSesion)
        return false;
    data::DataSet *filas = DatosVentas->qResumenFacturasVenta;
    // The id table is emptied before each export. Ids left from the previous one would be found by
    // locate, and their invoices would be passed over as already collected.
    RxIDFacturas->close();
    RxIDFacturas->open();
    RxIDFacturas->emptyTable();
    if (!filas->isActive()) {
        // No rows open yet: the whole selection is listed first, its transferred invoices and the
        // others alike.
        PrepararOrdenacion();
        if (!EjecutarConsulta(1))
            return false;
    }

    QStringList ids;
    // The field is looked up after the run that may have opened the rows just above.
    data::Field *id = filas->fieldByName(QStringLiteral("IDFACTURASVENTA"));
    data::Field *idRx = RxIDFacturas->fieldByName(QStringLiteral("IDFACTURASVENTA"));
    // The walk moves the dataset the grid is showing, so the current row is remembered and
    // restored at the end.
    const data::Bookmark donde = filas->bookmark();
    // The dataset has one row per invoice and VAT base, but an invoice must go out once. With rows
    // for the invoices 7, 7 and 9, the second 7 is found by locate and skipped, and ids ends as
    // "7", "9". The order of first appearance is kept.
    auto recoger = [&] {
        const int valor = id->asInteger();
        if (RxIDFacturas->locate(QStringLiteral("IDFACTURASVENTA"), valor))
            return;
        ids << QString::number(valor);
        RxIDFacturas->append();
        idRx->setAsInteger(valor);
        RxIDFacturas->post();
    };
    // Keeps the attached controls from following each step of the walk. The call has to be undone
    // on both ways out, which is why enableControls appears in the handler as well as after it.
    filas->disableControls();
    try {
        filas->first();
        if (RadioGroupTipoEdi == 1) {
            // The rows selected in the grid, in the order they were selected.
            const QItemSelectionModel *seleccion = qnDBGridConDetalleBases->selectionModel();
            // A selection is a set of row ranges, and the row numbers are those of the grid, hence
            // the move by display row. A row that falls in two ranges is dropped by recoger. With
            // nothing selected the loop does not run and the list stays empty.
            for (const QItemSelectionRange &tramo : seleccion ? seleccion->selection() : QItemSelection())
                for (int fila = tramo.top(); fila <= tramo.bottom(); ++fila) {
                    filas->moveToDisplayRow(fila);
                    recoger();
                }
        } else {
            for (; !filas->eof(); filas->next())
                recoger();
        }
        filas->gotoBookmark(donde);
    } catch (...) {
        filas->enableControls();
        RxIDFacturas->close();
        // The error is shown here and goes no further, because this runs inside a button's slot
        // and Qt does not support exceptions that leave a slot.
        MostrarErrorYContinuar(std::current_exception());
        return false;
    }
    filas->enableControls();
    RxIDFacturas->close();

    data::IBDatabase &base = *DatosSesion->BaseDatosTessara;
    // The login goes to the library in memory only; it is never written or shown.
    const auto &generar = Servicios().GenerarFicheroEDI;
    // A service that is not set counts as a failure just like one that answers false, and both
    // lead to the message below.
    const bool hecho = generar
                       && generar(influyeEdi(), 3, IdEmpresaSesion, IdGrupoEmpresasSesion, IdUsuarioSesion,
                                  EditFichero, base.databaseName, base.paramValue(QStringLiteral("USER_NAME")),
                                  base.paramValue(QStringLiteral("PASSWORD")), ids);
    if (!hecho) {
        // When no service can name the library, its place in the message stays blank.
        const QString libreria = Servicios().LibreriaEDI ? Servicios().LibreriaEDI() : QString();
        MostrarMensaje(QStringLiteral("Error"),
                       QStringLiteral("No se ha encontrado la librería de E.D.I.:\n%1\n\n"
                                      "No se ha exportado ninguna factura.")
                           .arg(libreria),
                       2);
        return false;
    }
    MostrarAviso(QStringLiteral("Proceso Terminado ...,\n\rAhora sólo quedarán en pantalla las facturas que se "
                                "traspasaron a E.D.I"));
    // The invoices of the selection marked transferred, earlier ones included, without paging.
    m_campos.ExportarDatosEDI_SN = true;
    m_campos.GroupBy.clear();
    PrepararOrdenacion();
    EjecutarConsulta(Tipo_Entrada);
    // The flag holds for this single run. Left on, it would keep the invoices not yet sent out of
    // each later listing.
    m_campos.ExportarDatosEDI_SN = false;
    Movimientos->Repintar();
    return true;
}

// --- Breakdowns ----------------------------------------------------------------------------------

void TFormListadoResumenFacturas::wwExpandButtonClienteBeforeExpand()
{
    RellenarInspector(*wwDataInspectorCliente, kDatosCliente, DatosCobros ? DatosCobros->qFacturasVenta : nullptr);
}

// Opens one of the two breakdown queries for the invoice the per-invoice grid is on, then lays its
// fields out for the currency shown. With conPanel the open goes through EjecutarConPanel, as when
// the user unfolds a panel; without it the open runs directly, as when the grid changes row. An
// open that fails gives false in both cases and skips the layout.
bool TFormListadoResumenFacturas::abrirDesglose(TqnIBQuery &consulta, TqnDBGrid &rejilla, bool conPanel)
{
    // Closed before the parameter changes, so that the open below runs the statement for the new
    // invoice.
    consulta.close();
    consulta.setParam(QStringLiteral("ParIdFacturaVenta"),
                      IdFilaActual(*qnDBGridMovimientos, QStringLiteral("IDFACTURASVENTA")));
    bool hecho = true;
    if (conPanel) {
        hecho = EjecutarConPanel([&consulta] { consulta.open(); });
    } else {
        try {
            consulta.open();
        } catch (...) {
            hecho = false;
            MostrarErrorYContinuar(std::current_exception());
        }
    }
    if (!hecho)
        return false;
    // A MonedaActual of 0 means that no currency is set, and the company's own is shown.
    const int mostrada = MonedaActual ? MonedaActual : MonedaEmpresaSesion;
    // The address of the query decides which list of amounts and percentages applies. The other
    // branch takes whatever is not qBasesFacturaVenta for the accounting bases, so a third
    // breakdown would need a branch of its own.
    if (&consulta == qBasesFacturaVenta)
        AplicarDiseno(consulta, MonedaEmpresaSesion, mostrada,
                      {{ClaseCampo::Importe,
                        {"BASEIMPONIBLE", "IMPORTEIVA", "IMPORTERECARGO", "BASEIMPONIBLEPVERDE", "IMPORTEIVAPVERDE",
                         "IMPORTERECARGOPVERDE"}},
                       {ClaseCampo::Porcentaje, {"PORCENTAJEIVA", "PORCENTAJERECARGO"}}},
                      true);
    else
        AplicarDiseno(consulta, MonedaEmpresaSesion, mostrada,
                      {{ClaseCampo::Importe,
                        {"IMPORTENETO", "IMPORTECOSTE", "IMPORTEMARGEN", "IMPORTEDESCUENTO", "IMPORTEFINANCIACION"}},
                       {ClaseCampo::Porcentaje, {"PORCMARGEN"}}},
                      true);
    // Comes after the open and the field layout, so that the columns are set over the fields as
    // they are now.
    rejilla.ApplySelected();
    return true;
}

void TFormListadoResumenFacturas::wwExpandButtonBasesBeforeExpand()
{
    // The result is not looked at: the panel is shown even when the open failed. Its button stays
    // checked, so the next change of row tries again.
    abrirDesglose(*qBasesFacturaVenta, *qnDBGridBases, true);
    PanelBases->show();
}

// Works as the VAT bases do, for the same invoice, but over its rows per ledger account with cost
// and margin.
void TFormListadoResumenFacturas::wwExpandButtonBasesTraspasoBeforeExpand()
{
    abrirDesglose(*qBasesTraspasoVentas, *qnDBGridBasesTraspaso, true);
    PanelBasesTraspaso->show();
}

void TFormListadoResumenFacturas::SeguirFilaActual()
{
    // If refreshing a panel makes the source signal again, the nested call ends here instead of
    // opening the queries once more.
    if (m_siguiendoFila)
        return;
    m_siguiendoFila = true;
    // Only unfolded panels are refreshed, so moving through the grid runs no breakdown query while
    // all of them are folded.
    if (wwExpandButtonCliente->isChecked())
        wwExpandButtonClienteBeforeExpand();
    // The last argument is false because this happens at each change of row; the open then runs
    // without EjecutarConPanel.
    if (wwExpandButtonBases->isChecked())
        abrirDesglose(*qBasesFacturaVenta, *qnDBGridBases, false);
    if (wwExpandButtonBasesTraspaso->isChecked())
        abrirDesglose(*qBasesTraspasoVentas, *qnDBGridBasesTraspaso, false);
    m_siguiendoFila = false;
}

// --- Grid tools ----------------------------------------------------------------------------------

bool TFormListadoResumenFacturas::Ordenable(const data::Field &f)
{
    // The "Cliente" column is worked out by the statement (the name the invoice carries, else the
    // customer's): no table column is its origin, and the statement orders by its name in the
    // select list.
    if (f.fieldKind() == data::FieldKind::Data && f.fieldName().compare(QLatin1String("NOMBRE"), Qt::CaseInsensitive) == 0)
        return true;
    // An empty origin means that no table column stands behind the field, so the ORDER BY has
    // nothing to name.
    return !f.origin().isEmpty();
}

void TFormListadoResumenFacturas::OrdenarPorTitulo(PaginaResultado &pagina, const QString &campo)
{
    data::DataSet *filas = pagina.Filas;
    // Before any run, or for a name the rows do not have, the field is null and the click does
    // nothing.
    data::Field *f = filas && filas->isActive() ? filas->findField(campo) : nullptr;
    if (!f)
        return;
    // The question names the column by its title in the grid.
    QString titulo = f->displayLabel();
    // The field's own label serves only as a fallback: the loop replaces it with the heading of
    // the column that shows this field, found by comparing field pointers and not texts.
    const QAbstractItemModel *modelo = pagina.Rejilla->model();
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (pagina.Rejilla->campoColumna(c) == f)
            titulo = modelo->headerData(c, Qt::Horizontal).toString();
    if (!ConfirmarProceso(QStringLiteral("Confirmar Ordenación"),
                          QStringLiteral("\n\r¿ Desea Ordenar por el campo: ") + titulo
                              + QStringLiteral(" Ascendentemente ?")))
        return;
    if (!Ordenable(*f)) {
        MostrarMensaje(QStringLiteral("Error"), QStringLiteral("No se puede ordenar por este Campo."), 2);
        return;
    }
    if (EjecutarConPanel([&] { OrdenarConsultaPorColumna(true, f->fieldName(), *filas); })) {
        // Recorded only after the sort has worked, because SpeedButtonListadoClick takes this list
        // as the order the grid is showing. A title click replaces an earlier choice of several
        // columns with this one field.
        m_ordenTitulo = {f->fieldName()};
        pagina.Repintar();
    }
}

// Builds the ORDER BY for printing rows that were sorted by title. If the listing type groups by
// CODIGOSERIE and the grid is sorted by TOTALFACTURA and CODIGOSERIE, the result is "CODIGOSERIE,
// TOTALFACTURA": the group key leads and is not repeated. If no key applies, the shown order comes
// back unchanged.
QString TFormListadoResumenFacturas::OrdenDentroDeGrupos(const QStringList &campos, const data::DataSet &filas) const
{
    // The print groups the rows by the listing type's keys: they come first, the shown order
    // runs inside each group.
    QStringList orden;
    // A key that the open rows lack, or that is not a plain data field, is left out, because the
    // statement could not order by it.
    for (const QString &g : CamposGrupoResumenFacturas(RadioGroupTipoListado->ItemIndex(), ComboBoxOtrosClientes->currentIndex()))
        if (const data::Field *f = filas.findField(g); f && f->fieldKind() == data::FieldKind::Data)
            orden << f->fieldName();
    // The comparison ignores case, so a field already placed as a group key does not enter a
    // second time in another spelling.
    for (const QString &c : campos)
        if (!orden.contains(c, Qt::CaseInsensitive))
            orden << c;
    return orden.join(QStringLiteral(", "));
}

// Sorts by several columns at once, in the order the user picks them. Unlike a click on a title it
// asks for no confirmation, and it passes over a column that cannot be sorted without a message.
void TFormListadoResumenFacturas::OrdenarPorColumnasVisibles(PaginaResultado &pagina)
{
    TqnDBGrid &rejilla = *pagina.Rejilla;
    data::DataSet *filas = pagina.Filas;
    if (!filas || !filas->isActive())
        return;
    rejilla.CargarListaInicial();
    // The choice is offered over the grid's initial column list when it has one, and otherwise
    // over the columns selected at present.
    const QStringList columnas = rejilla.ListaInicialColumnas() ? *rejilla.ListaInicialColumnas() : rejilla.Selected;
    QStringList elegidas;
    if (ElegirOrdenColumnas)
        ElegirOrdenColumnas(columnas, elegidas);
    else
        SeleccionarOrdenColumnas(columnas, elegidas, rejilla);
    // Only the fields that sort are taken; the others are passed over.
    QStringList campos;
    // An entry such as "TOTALIVA\t10\tTotal IVA" is cut at its first tab, which leaves TOTALIVA as
    // the name to look up; a name the rows do not have is skipped.
    for (const QString &c : elegidas) {
        const data::Field *f = filas->findField(c.section(QLatin1Char('\t'), 0, 0).trimmed());
        if (f && Ordenable(*f))
            campos << f->fieldName();
    }
    // Covers a cancelled choice as well as one in which no column can be sorted; the rows and
    // m_ordenTitulo keep their order.
    if (campos.isEmpty())
        return;
    if (EjecutarConPanel([&] { OrdenarConsultaPorColumna(true, campos.join(QStringLiteral(", ")), *filas); })) {
        // The whole list is kept, in the order picked, so that a later print can apply it inside
        // each group and then put it back in the grid.
        m_ordenTitulo = campos;
        pagina.Repintar();
        rejilla.setFocus();
    }
}
