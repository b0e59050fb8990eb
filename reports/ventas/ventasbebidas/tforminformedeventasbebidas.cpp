#include "reports/ventas/ventasbebidas/tforminformedeventasbebidas.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatosventas.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "platform/text/numberformat.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/hojaresumen/thojaresumeninformecomisiones.h"
#include "reports/comun/paginaciongrupos.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/textosalbaranesventa.h"
#include "reports/comun/ventasgenerales.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<TFormInformeDeVentasBebidas> FormInformeDeVentasBebidas;
std::function<int(QDialog &dialogo)> TFormInformeDeVentasBebidas::EjecutarHojaResumen;

using namespace controlesinforme;

namespace {

const QString kCarpeta = QStringLiteral("ventasbebidas");

const QStringList kGruposAlbaranes = {QStringLiteral("  Ninguno"),  QStringLiteral("  Series"),
                                      QStringLiteral("  Fechas"),   QStringLiteral("  Agentes"),
                                      QStringLiteral("  Clientes"), QStringLiteral("  Rutas"),
                                      QStringLiteral("  Zonas"),    QStringLiteral("  Almacenes"),
                                      QStringLiteral("  Formas de Pago")};
const QStringList kGruposLineas = {
    QStringLiteral("  Ninguno"),   QStringLiteral("  Series"),   QStringLiteral("  Fechas"),
    QStringLiteral("  Agentes"),   QStringLiteral("  Albaranes"), QStringLiteral("  Clientes"),
    QStringLiteral("  Rutas"),     QStringLiteral("  Zonas"),     QStringLiteral("  Familias"),
    QStringLiteral("  Artículos"), QStringLiteral("  Almacenes"), QStringLiteral("  Formas de Pago")};
const QStringList kTiposListado = {QStringLiteral("  Por Artículos"),         QStringLiteral("  Por Familias"),
                                   QStringLiteral("  Por Agentes, Familias"), QStringLiteral("  Por Clientes, Familias"),
                                   QStringLiteral("  Por Fecha de Albarán"),  QStringLiteral("  Otros")};

} // namespace

TFormInformeDeVentasBebidas::TFormInformeDeVentasBebidas(QWidget *parent)
    : TFormInforme(parent, "FormInformeDeVentasBebidas", QStringLiteral("Ventas Nacionales: Suministros"), QString())
{
    qnBotonAyuda->hide();
    crearSeleccion();

    Cabeceras = crearPagina(
        QStringLiteral("Detalle Albaranes "),
        {.pagina = MIRANDEL_CONTROL(TSDetalleAlbaran), .rejilla = MIRANDEL_CONTROL(qnDBGridMovimientos),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacion),
         .hojaResumen = MIRANDEL_CONTROL(SpeedButtonHojaResumen), .listado = MIRANDEL_CONTROL(SpeedButtonListado),
         .excel = MIRANDEL_CONTROL(BotonExcel), .cerrar = MIRANDEL_CONTROL(qnBotonCerrar),
         .monedaEmpresa = MIRANDEL_CONTROL(SpeedButtonEurosAlbaranes),
         .monedaSecundaria = MIRANDEL_CONTROL(SpeedButtonPesetasAlbaranes)},
        {.combo = MIRANDEL_CONTROL(AgrupadoPor), .dia = MIRANDEL_CONTROL(FechaInicialGrupo),
         .buscar = MIRANDEL_CONTROL(SpeedButtonBuscarGrupo), .anterior = MIRANDEL_CONTROL(SpeedButtonAnterior),
         .siguiente = MIRANDEL_CONTROL(SpeedButtonSiguiente), .busqueda = MIRANDEL_CONTROL(qnDBEditLookupGrupo)},
        kGruposAlbaranes);
    Articulos = crearPagina(
        QStringLiteral("Detalle Artículos"),
        {.pagina = MIRANDEL_CONTROL(TSDetalleArticulo), .rejilla = MIRANDEL_CONTROL(qnDBGridArticulos),
         .columnas = MIRANDEL_CONTROL(BotonColumnasArticulos),
         .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacionArticulos),
         .listado = MIRANDEL_CONTROL(SpeedButtonListadoArticulos), .excel = MIRANDEL_CONTROL(BotonExcelArticulos),
         .cerrar = MIRANDEL_CONTROL(qnBotonCerrarArticulos), .monedaEmpresa = MIRANDEL_CONTROL(SpeedButtonEuros),
         .monedaSecundaria = MIRANDEL_CONTROL(SpeedButtonPesetas)},
        {.combo = MIRANDEL_CONTROL(AgruparArticulosPor), .dia = MIRANDEL_CONTROL(FechaInicialGrupoArticulos),
         .buscar = MIRANDEL_CONTROL(SpeedButtonBuscarGrupoArticulo),
         .anterior = MIRANDEL_CONTROL(SpeedButtonAnteriorArticulo),
         .siguiente = MIRANDEL_CONTROL(SpeedButtonSiguienteArticulo),
         .busqueda = MIRANDEL_CONTROL(qnDBEditLookupGrupoArticulo)},
        kGruposLineas);

    // The delivery notes: whole rows, the footer from their sums.
    Cabeceras->Columnas(ColumnasDeclaradas(kCarpeta, QStringLiteral("Albaranes")),
                        {QStringLiteral("CONTABILIZADO;CheckBox;1;0")});
    qnDBGridMovimientos->setRowSelect(true);
    qnDBGridMovimientos->setToolTip(QStringLiteral("Doble Click para ir al albarán"));
    Cabeceras->AplicarColores(PaginaResultado::Colores::Documentos);
    Cabeceras->Pies = PiesDeCampos({"IMPORTEBRUTOALBARANVENTA", "IMPORTEDESCUENTOS", "PORTES", "GASTOS",
                                    "IMPORTEIVAALBARANVENTA", "IMPORTERECARGOALBARANVENTA", "BASEIMPONIBLEALBARANVENTA",
                                    "IMPORTEALBARAN", "IMPORTECOMISIONES"});
    Cabeceras->Fichero = QStringLiteral("InformeAlbaranes.ini");
    // The lines: the footer from their sums (no footer for the boxes), the price's in the info colour.
    Articulos->Columnas(ColumnasDeclaradas(kCarpeta, QStringLiteral("Articulos")));
    qnDBGridArticulos->setToolTip(QStringLiteral("Pulse el botón + de la casilla Precio para ver \nel Precio Medio "
                                                 "de Venta del Artículo según la selección."));
    Articulos->AplicarColores(PaginaResultado::Colores::Lineas, QStringLiteral("PRECIO"));
    Articulos->Pies = PiesDeCampos({"CANTIDADSTOCK1", "CANTIDADSTOCK2", "PRECIO", "BASECOMISION",
                                    "IMPORTECOBRADO=IMPORTECOBRADOFACTURA", "IMPORTECOMISION", "PORTES", "GASTOS",
                                    "IMPORTEDESCUENTOS1=IMPORTEDESCUENTOSLINEAS", "IMPORTELINEA", "TOTALFACTURA"});
    Articulos->Fichero = QStringLiteral("InformeAlbaranesBebidas.ini");
    Articulos->ColumnasPorDefecto = [this] { CargarColumnasPorDefecto(); };
    if (IBDatosVentas) {
        TIBDatosVentas &v = *IBDatosVentas;
        qnDBGridMovimientos->setDataSource(v.dsInformeAlbaranesVenta);
        qnDBGridArticulos->setDataSource(v.dsVentasGenerales);
        Cabeceras->Filas = v.qInformeAlbaranesVenta;
        Cabeceras->Totales = v.qTotalesInformeAlbaranesVenta;
        Cabeceras->Construir = [this] {
            m_lineasDeAlbaranes = false;
            PrepararSeleccion();
        };
        Cabeceras->DisenoFilas = [&v](int e, int d) { v.SetqnCamposInformeAlbaranesVenta(e, d); };
        Cabeceras->DisenoTotales = [&v](int e, int d) { v.SetqnCamposTotalesInformeAlbaranesVenta(e, d); };
        Articulos->Filas = v.VentasGenerales;
        Articulos->Totales = v.TotalesVentasGenerales;
        Articulos->Construir = [this] { PrepararConsultaLineas(); };
        Articulos->DisenoFilas = [&v](int e, int d) { v.SetqnCamposInformesVentas(e, d); };
        Articulos->DisenoTotales = [&v](int e, int d) { v.SetqnCamposTotalesVentasGenerales(e, d); };
    }

    // The average sale price of the current line's article, under the line grid.
    m_precioMedio = PrecioMedioDesplegable::Crear(*Articulos, [this](bool abierto) {
        if (abierto)
            wwEBtnPMVBeforeExpand();
        else
            wwEBtnPMVAfterCollapse();
    });
    std::tie(wwEBtnPMV, wwDataInspector1, LabelPMV1, LabelPMV2) =
        std::tuple(m_precioMedio.Boton, m_precioMedio.Inspector, m_precioMedio.Stock1, m_precioMedio.Stock2);

    m_orden = ControlesOrdenacion::Crear(TabSheetSeleccion, LabelTipoListado, LabelOrdenaporPor, &m_campos.OrderBy);
    std::tie(ListaCamposDisponibles, CamposDisponibles, OrdenadoPor, AscDes) =
        std::tuple(m_orden.ListaCamposDisponibles, m_orden.CamposDisponibles, m_orden.OrdenadoPor, m_orden.AscDes);
    Query = CrearConsulta("Query");
    qPrecioMedioVenta = CrearConsulta("qPrecioMedioVenta");

    AlCerrar = [this] { cerrarDatasets(); };
    // The first run of each showing prints; a failed run does not (its error was shown once).
    Impresion = {ImprimirTras::PrimeraEjecucion, /*trasFallo*/ false, /*listadoEjecutaAntes*/ true};
    Peticion = [this] {
        if (!IBDatosVentas)
            return PeticionListado();
        TIBDatosVentas &v = *IBDatosVentas;
        if (Tipo_Entrada != 1) {
            // The delivery notes first (the frame runs them when they are not open), then their lines.
            if (!v.qInformeAlbaranesVenta->isActive())
                return pasosinforme::PeticionImpresion(ArgumentosListado(), {}, v.qInformeAlbaranesVenta);
            if (!m_lineasDeAlbaranes) {
                lineasDeAlbaranes();
                m_lineasDeAlbaranes = true;
            }
        }
        return pasosinforme::PeticionImpresion(ArgumentosListado(), {v.TotalesVentasGenerales, v.VentasGenerales},
                                               v.VentasGenerales);
    };
}

TFormInformeDeVentasBebidas::~TFormInformeDeVentasBebidas()
{
    cerrarDatasets();
}

void TFormInformeDeVentasBebidas::cerrarDatasets()
{
    if (IBDatosVentas)
        CerrarDatos({IBDatosVentas->VentasGenerales, IBDatosVentas->TotalesVentasGenerales});
}

PaginaResultado *TFormInformeDeVentasBebidas::crearPagina(const QString &titulo, const NombresResultado &n,
                                                          const NombresPaginacion &p, const QStringList &grupos)
{
    auto *r = new PaginaResultado(*this, titulo, n);
    r->CrearPaginacion(grupos, p, AccionesPaginacion::De(this));
    r->TipoDocumento = 3;
    r->CampoDocumento = QStringLiteral("IDALBARANESVENTA");
    connect(r->BotonOrdenacion, &QPushButton::clicked, this, &TFormInformeDeVentasBebidas::SpeedButtonOrdenacionClick);
    if (r->BotonHojaResumen)
        connect(r->BotonHojaResumen, &QPushButton::clicked, this,
                &TFormInformeDeVentasBebidas::SpeedButtonHojaResumenClick);
    return r;
}

void TFormInformeDeVentasBebidas::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(p);
    int fila = 0;
    pasosinforme::CajasFacturacionSituacion(*this, g, fila, m_situacion);
    // No collection state in this report.
    SituacionTodos->parentWidget()->hide();
    std::tie(AgentesDesde, std::ignore, AgentesTodos) =
        CrearRango(Entidad::Agentes, m_campos, g, fila, {.titulo = QStringLiteral(" Agentes"), .conHasta = false})
            .Controles();
    std::tie(ClientesDesde, ClientesHasta, ClientesTodos) =
        CrearRango(Entidad::Clientes, m_campos, g, fila, {.titulo = QStringLiteral(" Clientes")}).Controles();
    std::tie(RutasDesde, RutasHasta, RutasTodos) =
        CrearRango(Entidad::Rutas, m_campos, g, fila, {.casilla = QStringLiteral("RutasTodos")}).Controles();
    std::tie(qnDBEditLookupZonaDesde, qnDBEditLookupZonaHasta, CheckBoxZonasTodos) =
        CrearRango(Entidad::Zonas, m_campos, g, fila,
                   {.desde = QStringLiteral("qnDBEditLookupZonaDesde"), .hasta = QStringLiteral("qnDBEditLookupZonaHasta"),
                    .casilla = QStringLiteral("CheckBoxZonasTodos")})
            .Controles();
    std::tie(qnDBEditLookupTipoCliDesde, qnDBEditLookupTipoCliHasta, CheckBoxTiposCliTodos) =
        CrearRango(Entidad::TiposClientes, m_campos, g, fila,
                   {.titulo = QStringLiteral("Tipo Clientes"), .desde = QStringLiteral("qnDBEditLookupTipoCliDesde"),
                    .hasta = QStringLiteral("qnDBEditLookupTipoCliHasta"),
                    .casilla = QStringLiteral("CheckBoxTiposCliTodos")})
            .Controles();
    FilaFechas &fechas = CrearRangoFechas(QStringLiteral("Fechas"), g, fila, {.titulo = QStringLiteral("Fecha Albarán")});
    std::tie(FechasDesde, FechasHasta, FechasTodas) = fechas.Controles();
    // The print states the pickers' days even while "Todas" is ticked: the row says itself when it
    // applies (as the box says), so the frame keeps that period in the selection record.
    fechas.aplicado = [todas = FechasTodas] { return !todas->isChecked(); };
    pasosinforme::PanelArticulosFamilias(*this, m_campos, rangos, g, fila, {.titulo = QStringLiteral("  Artículos")},
                                         {.titulo = QStringLiteral(" Familias")});
    PanelArticulos->hide();
    pasosinforme::CerrarPanelRangos(rangos, g, fila, cuerpo)->hide();

    auto *medio = new QVBoxLayout;
    pasosinforme::CajaSeries(*this, m_campos, p, medio, Entidad::Albaranes);
    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(p, medio, {}, {});
    OrdenarPor = pasosinforme::OrdenCodigoNombre(p, medio, QStringLiteral("Ordenación Por..."));
    QWidget *tituloOrden = medio->itemAt(medio->count() - 2)->widget();
    qnButtonHojaResumen = boton(p, "qnButtonHojaResumen", QStringLiteral(" Obtener Hoja Resumen"));
    pasosinforme::CerrarOpciones(*this, cuerpo, medio, BotonConfirmar, qnBotonCerrar2, [this] { BotonConfirmarClick(); },
                                 "qnBotonCerrar2", qnButtonHojaResumen);
    // Each entry runs with one fixed order: no listing type, order combo or summary of the selection.
    RadioGroupTipoListado->hide();
    OrdenarPor->hide();
    tituloOrden->hide();
    qnButtonHojaResumen->hide();
}

void TFormInformeDeVentasBebidas::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    InicializarValores();
    OrdenarPor->setCurrentIndex(0);
    RadioGroupTipoListado->setItems(kTiposListado);
    RadioGroupTipoListado->setItemIndex(4);
    fcLabelTitulo->setText(QStringLiteral("Ventas Nacionales: Suministros"));
    m_orden.CargarCampos(CaptionsOrdenBebidas());
    PrepararOrdenacion(Tipo_Entrada != 1);
    const bool lineas = Tipo_Entrada == 1;
    PrefijoFicheroINI_Excel = lineas ? QString() : QStringLiteral("Excel_InformeAlbaranesBebidas_");
    Cabeceras->PrefijoExcel = PrefijoFicheroINI_Excel;
    Articulos->PrefijoExcel = PrefijoFicheroINI_Excel;
    // The line grid's saved layout; the header grid's is not loaded at show.
    Cabeceras->ListaInicial = qnDBGridMovimientos->Selected;
    Articulos->CargarDisposicion();
    ResultadoActivo = lineas ? Articulos : Cabeceras;
}

void TFormInformeDeVentasBebidas::InicializarValores()
{
    pasosinforme::UltimosTreintaDias(FechasDesde, FechasHasta);
    const QDate hoy = QDate::currentDate();
    m_campos.FechaGrupo = hoy;
    FechaInicialGrupo->setDate(hoy);
    FechaInicialGrupoArticulos->setDate(hoy);
    FechasTodas->setChecked(false);
    SpeedButtonAnterior->setEnabled(false);
    SpeedButtonSiguiente->setEnabled(false);
    PrepararSeleccion();
}

SeleccionBebidas TFormInformeDeVentasBebidas::SeleccionActual() const
{
    SeleccionBebidas s = m_campos;
    s.facturacion = pasosinforme::FacturacionMarcada(*this);
    s.AgentesTodos = Todos(Entidad::Agentes);
    s.ZonasTodos = Todos(Entidad::Zonas);
    pasosinforme::LeerFechas(*this, s);
    s.CodigoGrupo = PaginacionGrupos::CodigoActual(*Query);
    s.NumeroGrupo = PaginacionGrupos::NumeroActual(*Query);
    s.SoloDocumentosUsuario = SoloDocumentosUsuarioSN;
    s.SoloDocumentosAgente = SoloDocumentosAgenteSN;
    s.IdUsuario = IdUsuarioSesion;
    s.IdAgente = IdAgenteUsuario;
    return s;
}

void TFormInformeDeVentasBebidas::PrepararConsultaLineas()
{
    if (!IBDatosVentas)
        return;
    TIBDatosVentas &v = *IBDatosVentas;
    const ConsultasLineasBebidas c = ConsultasLineasVentasBebidas(SeleccionActual());
    c.filas.aplicar(*v.VentasGenerales);
    qPrecioMedioVenta->close();
    qPrecioMedioVenta->setSql(QStringList());
    c.totales.aplicar(*v.TotalesVentasGenerales);
    c.precioMedio.aplicar(*qPrecioMedioVenta);
}

void TFormInformeDeVentasBebidas::PrepararSeleccion()
{
    if (!IBDatosVentas)
        return;
    TIBDatosVentas &v = *IBDatosVentas;
    const SeleccionBebidas s = SeleccionActual();
    SpeedButtonAnterior->setEnabled(!s.GroupBy.isEmpty());
    SpeedButtonSiguiente->setEnabled(!s.GroupBy.isEmpty());
    const ConsultasAlbaranesBebidas c = ConsultasAlbaranesVentasBebidas(s, TextoFilasAlbaranes(), TextoTotalesAlbaranes());
    if (!c.valida) {
        MostrarPregunta(QStringLiteral("Error"), QStringLiteral("Imposible Inicializar la Selección"));
    } else {
        c.filas.aplicar(*v.qInformeAlbaranesVenta);
        c.totales.aplicar(*v.qTotalesInformeAlbaranesVenta);
    }
    v.IBQIDHojaResumen->close();
    c.ids.aplicar(*v.IBQIDHojaResumen);
}

void TFormInformeDeVentasBebidas::lineasDeAlbaranes()
{
    TIBDatosVentas &v = *IBDatosVentas;
    SeleccionBebidas s = SeleccionActual();
    const QString linea = QStringLiteral("LINEASALBARANVENTA.NUMEROLINEA");
    s.OrderBy = s.OrderBy.trimmed().isEmpty() ? QStringLiteral("ORDER BY ") + linea
                                              : s.OrderBy.trimmed() + QStringLiteral(", ") + linea;
    const ConsultasLineasBebidas c = ConsultasLineasVentasBebidas(s);
    CerrarDatos({v.VentasGenerales, v.TotalesVentasGenerales});
    c.filas.aplicar(*v.VentasGenerales);
    c.totales.aplicar(*v.TotalesVentasGenerales);
    v.TotalesVentasGenerales->open();
    v.VentasGenerales->open();
}

void TFormInformeDeVentasBebidas::EjecutarConsulta(int Modo)
{
    ResultadoActivo = Modo == 1 ? Articulos : Cabeceras;
    EjecutarInforme();
}

void TFormInformeDeVentasBebidas::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    m_campos.FechaGrupo = FechasDesde->date();
    FechaInicialGrupo->setDate(m_campos.FechaGrupo);
    FechaInicialGrupoArticulos->setDate(m_campos.FechaGrupo);
    PrepararPaginacion();
    ResultadoActivo = Tipo_Entrada == 1 ? Articulos : Cabeceras;
    ObtenerListado();
}

ArgumentosSeleccion TFormInformeDeVentasBebidas::ArgumentosListado() const
{
    const SeleccionBebidas s = SeleccionActual();
    ArgumentosSeleccion a;
    CopiarRangosSeleccion(s, a);
    a.Albaranes = s.facturacion == Facturacion::SinFacturar  ? QStringLiteral("Albaranes: Sin Facturar")
                  : s.facturacion == Facturacion::Facturados ? QStringLiteral("Albaranes: Facturados")
                                                             : QStringLiteral("Albaranes: Todos");
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + LabelOrdenaporPor->text();
    a.Usuario = UsuarioSesion;
    // The pickers' days, whether or not "Todas" is ticked.
    a.FechaDesde = FechasDesde->date().startOfDay();
    a.FechaHasta = FechasHasta->date().startOfDay();
    a.NumeroDesde = NumeroDocumentoListado(s.AlbaranDesde);
    a.NumeroHasta = NumeroDocumentoListado(s.AlbaranHasta);
    a.TipoListado = Tipo_Entrada == 1 ? 8880 : 8885;
    a.TotalizarPorFamilia = 1;
    a.TotalizarPorArticulo = 1;
    return a;
}

// --- Orders ------------------------------------------------------------------------------------

void TFormInformeDeVentasBebidas::PrepararOrdenacion(bool Cabeceras)
{
    const OrdenFijoBebidas o = OrdenBebidas(Cabeceras ? 0 : 1);
    OpcionOrden opcion;
    opcion.Captions = o.Captions;
    opcion.TipoListado = o.TipoListado;
    opcion.OrdenadoPor = o.OrdenadoPor;
    opcion.OrderBy = o.OrderBy;
    m_orden.Aplicar(&opcion);
}

void TFormInformeDeVentasBebidas::AplicarOrdenacionManual()
{
    OrdenarPor->setCurrentIndex(0);
    const QStringList elegidos = ElementosLista(*OrdenadoPor);
    m_campos.OrderBy.clear();
    if (elegidos.isEmpty())
        return;
    const OrdenManualBebidas o =
        OrdenManualVentasBebidas(elegidos, AscDes->ItemIndex() == 1, ColumnasOrdenBebidas(Tipo_Entrada == 1 ? 1 : 0));
    m_campos.OrderBy = o.OrderBy;
    LabelOrdenaporPor->setText(o.Etiqueta);
}

void TFormInformeDeVentasBebidas::SpeedButtonOrdenacionClick()
{
    if (!m_orden.DialogoListas(this))
        return;
    AplicarOrdenacionManual();
    EjecutarConsulta(Tipo_Entrada);
}

void TFormInformeDeVentasBebidas::CargarColumnasPorDefecto()
{
    TqnDBGrid &g = *qnDBGridArticulos;
    g.Selected = ColumnasDeclaradas(kCarpeta, QStringLiteral("ArticulosPorDefecto"));
    g.SetControlType(QStringLiteral("CONTABILIZADO"), QStringLiteral("CheckBox"), QStringLiteral("1;0"));
    g.ApplySelected();
    PrefijoFicheroINI_Excel = QStringLiteral("Excel_ResumenComisionesAlbaranes_");
    Articulos->PrefijoExcel = PrefijoFicheroINI_Excel;
    ActivarFicheroRejilla(g, FicheroRejilla(QStringLiteral("ResumenComisionesAlbaranes.ini")));
    g.SaveToIniFile();
    g.GuardarListaColumnas();
}

// --- Paging ------------------------------------------------------------------------------------

void TFormInformeDeVentasBebidas::PrepararPaginacion()
{
    const bool lineas = Tipo_Entrada == 1;
    const QString eleccion =
        lineas ? PaginacionGrupos::Empezar(*Query, m_campos, *AgruparArticulosPor, *FechaInicialGrupoArticulos,
                                           {FechaInicialGrupo, FechaInicialGrupoArticulos},
                                           {SpeedButtonBuscarGrupoArticulo, SpeedButtonAnteriorArticulo,
                                            SpeedButtonSiguienteArticulo})
               : PaginacionGrupos::Empezar(*Query, m_campos, *AgrupadoPor, *FechaInicialGrupo,
                                           {FechaInicialGrupo, FechaInicialGrupoArticulos}, {SpeedButtonBuscarGrupo});
    if (eleccion.isEmpty())
        return;
    // The group table, its scope and the range that bounds the list.
    const SeleccionBebidas &s = m_campos;
    const QString empresa = QString::number(IdEmpresaSesion);
    const QString grupo = QString::number(IdGrupoEmpresasSesion);
    struct Lista
    {
        const char *grupo, *tabla;
        bool porEmpresa;
        const QString *desde, *hasta;
    };
    const Lista listas[] = {
        {"Series", "SERIESDOCUMENTOS", true, &s.SerieDesde, &s.SerieHasta},
        {"Agentes", "AGENTESVENTA", true, nullptr, nullptr},
        {"Albaranes", "ALBARANESVENTA", true, &s.AlbaranDesde, &s.AlbaranHasta},
        {"Clientes", "CLIENTES", false, &s.ClienteDesde, &s.ClienteHasta},
        {"Rutas", "RUTAS", false, &s.RutaDesde, &s.RutaHasta},
        {"Zonas", "ZONAS", false, &s.ZonaDesde, &s.ZonaHasta},
        {"Familias", "FAMILIASARTICULOS", false, nullptr, nullptr},
        {"Artículos", "ARTICULOS", false, nullptr, nullptr},
        {"Almacenes", "ALMACENES", false, nullptr, nullptr},
        {"Formas de Pago", "FORMASPAGO", false, nullptr, nullptr},
    };
    for (const Lista &l : listas)
        if (eleccion == QString::fromUtf8(l.grupo)) {
            CargarGruposPaginacion(QLatin1String(l.tabla), l.porEmpresa ? empresa : grupo,
                                   l.desde ? *l.desde : QString(), l.hasta ? *l.hasta : QString());
            return;
        }
}

void TFormInformeDeVentasBebidas::CargarGruposPaginacion(const QString &tabla, const QString &id,
                                                         const QString &desde, const QString &hasta)
{
    // An error opening the list is told; the report goes on without a current group.
    try {
        const ConsultaLineas lista = PaginacionGrupos::Cargar(*Query, tabla, id, QString::number(IdEmpresaSesion),
                                                              desde, hasta);
        for (TqnDBEditLookup *l : {qnDBEditLookupGrupo, qnDBEditLookupGrupoArticulo})
            PaginacionGrupos::EnlazarBusqueda(*l, tabla, lista);
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
}

void TFormInformeDeVentasBebidas::GrupoAnterior()
{
    PaginacionGrupos::PasoGrupo(*Query, m_campos, -1, {FechaInicialGrupo, FechaInicialGrupoArticulos});
    EjecutarConsulta(Tipo_Entrada);
}

void TFormInformeDeVentasBebidas::GrupoSiguiente()
{
    PaginacionGrupos::PasoGrupo(*Query, m_campos, 1, {FechaInicialGrupo, FechaInicialGrupoArticulos});
    EjecutarConsulta(Tipo_Entrada);
}

void TFormInformeDeVentasBebidas::AgrupadoPorClick()
{
    NoImprimirTrasEjecucion();
    BotonConfirmarClick();
}

void TFormInformeDeVentasBebidas::FechaInicialGrupoCloseUp(QDate dia)
{
    PaginacionGrupos::DiaElegido(*this, m_campos, dia, *FechasDesde, *FechasHasta, [this] { BotonConfirmarClick(); });
}

void TFormInformeDeVentasBebidas::SpeedButtonBuscarGrupoClick()
{
    (Tipo_Entrada == 1 ? qnDBEditLookupGrupoArticulo : qnDBEditLookupGrupo)->AbrirScan(0);
}

void TFormInformeDeVentasBebidas::qnDBEditLookupGrupoConfirmarCambios(TqnDBEditLookup *lookup)
{
    if (PaginacionGrupos::Localizar(*Query, *lookup))
        EjecutarConsulta(Tipo_Entrada);
}

// --- Average price and summary sheet -----------------------------------------------------------

void TFormInformeDeVentasBebidas::wwEBtnPMVBeforeExpand()
{
    if (IBDatosVentas)
        m_precioMedio.Desplegar(*this, *qPrecioMedioVenta, *IBDatosVentas->VentasGenerales);
}

void TFormInformeDeVentasBebidas::wwEBtnPMVAfterCollapse()
{
    m_precioMedio.Plegar(*qPrecioMedioVenta);
}

void TFormInformeDeVentasBebidas::SpeedButtonHojaResumenClick()
{
    MostrarHojaResumenAlbaranes(this, EjecutarHojaResumen);
}
