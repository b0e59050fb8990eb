#include "reports/ventas/informeventas/tforminformedeventas.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tformselecciondedatosampliada.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatosventas.h"
#include "core/servicios/exportarexcel.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasource.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/hojaresumen/thojaresumeninformecomisiones.h"
#include "reports/comun/paginaciongrupos.h"
#include "reports/ventas/informeventas/columnasventas.h"
#include "reports/ventas/informeventas/consultadetalleventas.h"
#include "reports/ventas/informeventas/ordenacionventas.h"
#include "core/data/descriptorescampos.h"
#include "core/data/obtenertextocampo.h"
#include "platform/text/numberformat.h"
#include "core/modules/datosempresa.h"
#include "core/modules/tdatos.h"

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
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<TFormInformeDeVentas> FormInformeDeVentas;
std::function<int(QDialog &dialogo)> TFormInformeDeVentas::EjecutarHojaResumen;

using namespace controlesinforme;

namespace {

const QStringList kTiposCabecera = {
    QStringLiteral("  Por Serie y Número"), QStringLiteral("  Por Agente"),          QStringLiteral("  Por Clientes"),
    QStringLiteral("  Por Rutas"),          QStringLiteral("  Por Zonas"),           QStringLiteral("  Por Fecha de Albarán"),
    QStringLiteral("  Otros")};
const QStringList kTiposDetalle = {
    QStringLiteral("  Por Artículos"),           QStringLiteral("  Por Familias"), QStringLiteral("  Por Agentes, Familias"),
    QStringLiteral("  Por Clientes, Familias"), QStringLiteral("  Por Fecha de Albarán"), QStringLiteral("  Otros")};
const QStringList kOtrosCabecera = {QStringLiteral("  Por Formas Pago"),     QStringLiteral("  Por Asuntos"),
                                    QStringLiteral("  Por Almacenes"),       QStringLiteral("  Por Grupo de Clientes"),
                                    QStringLiteral("  Por Tipo de Clientes"), QStringLiteral("  Por Fecha de Factura")};
const QStringList kOtrosDetalle = {QStringLiteral("  Por Asuntos, Familias"), QStringLiteral("  Por Almacenes, Familias"),
                                   QStringLiteral("  Por Formas Pago, Clientes, Familias"),
                                   QStringLiteral("  Por Fecha de Factura")};


const QStringList kGruposCabecera = {QStringLiteral("  Ninguno"),   QStringLiteral("  Series"),
                                     QStringLiteral("  Fechas"),    QStringLiteral("  Agentes"),
                                     QStringLiteral("  Clientes"),  QStringLiteral("  Rutas"),
                                     QStringLiteral("  Zonas"),     QStringLiteral("  Almacenes"),
                                     QStringLiteral("  Formas de Pago")};
const QStringList kGruposDetalle = {
    QStringLiteral("  Ninguno"),  QStringLiteral("  Series"),   QStringLiteral("  Fechas"),    QStringLiteral("  Agentes"),
    QStringLiteral("  Albaranes"), QStringLiteral("  Clientes"), QStringLiteral("  Rutas"),     QStringLiteral("  Zonas"),
    QStringLiteral("  Familias"), QStringLiteral("  Artículos"), QStringLiteral("  Almacenes"), QStringLiteral("  Formas de Pago")};

// The article grid's footer: a grid column and the totals field under it.
const QList<QPair<QString, QString>> kPiesArticulos =
    PiesDeCampos({"CANTIDADSTOCK1", "CANTIDADCAJAS", "CANTIDADSTOCK2", "PRECIO", "BASECOMISION",
                  "IMPORTECOBRADO=IMPORTECOBRADOFACTURA", "IMPORTECOMISION", "PORTES", "GASTOS",
                  "IMPORTEDESCUENTOS1=IMPORTEDESCUENTOSLINEAS", "IMPORTELINEA", "TOTALFACTURA"});

} // namespace

TFormInformeDeVentas::TFormInformeDeVentas(QWidget *parent)
    : TFormInforme(parent, "FormInformeDeVentas", QStringLiteral("Informes de Comisiones en Ventas"),
                   QStringLiteral("461informesdeventas.htm"))
{
    crearSeleccion();

    Cabeceras = crearPaginaResultados(
        QStringLiteral("Detalle Albaranes "),
        {.pagina = MIRANDEL_CONTROL(TSDetalleAlbaran), .rejilla = MIRANDEL_CONTROL(qnDBGridMovimientos),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacion),
         .hojaResumen = MIRANDEL_CONTROL(SpeedButtonHojaResumen), .listado = MIRANDEL_CONTROL(SpeedButtonListado),
         .excel = MIRANDEL_CONTROL(BotonExcel), .cerrar = MIRANDEL_CONTROL(qnBotonCerrar),
         .monedaEmpresa = MIRANDEL_CONTROL(SpeedButtonEurosArticulos),
         .monedaSecundaria = MIRANDEL_CONTROL(SpeedButtonPesetasArticulos)},
        {.combo = MIRANDEL_CONTROL(AgrupadoPor), .dia = MIRANDEL_CONTROL(FechaInicialGrupo),
         .buscar = MIRANDEL_CONTROL(SpeedButtonBuscarGrupo), .anterior = MIRANDEL_CONTROL(SpeedButtonAnterior),
         .siguiente = MIRANDEL_CONTROL(SpeedButtonSiguiente), .busqueda = MIRANDEL_CONTROL(qnDBEditLookupGrupo)},
        kGruposCabecera);
    Articulos = crearPaginaResultados(
        QStringLiteral("Detalle Artículos"),
        {.pagina = MIRANDEL_CONTROL(TSDetalleArticulo), .rejilla = MIRANDEL_CONTROL(qnDBGridArticulos),
         .columnas = MIRANDEL_CONTROL(qnBoton1), .ordenacion = MIRANDEL_CONTROL(SpeedButton1),
         .hojaResumen = MIRANDEL_CONTROL(SpeedButtonHojaResumenArticulos),
         .listado = MIRANDEL_CONTROL(SpeedButtonListadoArticulos), .excel = MIRANDEL_CONTROL(BotonExcelArticulos),
         .cerrar = MIRANDEL_CONTROL(qnBoton2), .monedaEmpresa = MIRANDEL_CONTROL(SpeedButtonEuros),
         .monedaSecundaria = MIRANDEL_CONTROL(SpeedButtonPesetas)},
        {.combo = MIRANDEL_CONTROL(AgruparArticulosPor), .dia = MIRANDEL_CONTROL(FechaInicialGrupoArticulos),
         .buscar = MIRANDEL_CONTROL(SpeedButtonBuscarGrupoArticulo),
         .anterior = MIRANDEL_CONTROL(SpeedButtonAnteriorArticulo),
         .siguiente = MIRANDEL_CONTROL(SpeedButtonSiguienteArticulo),
         .busqueda = MIRANDEL_CONTROL(qnDBEditLookupGrupoArticulo)},
        kGruposDetalle);

    // Header grid: whole rows, its footer from the totals query.
    Cabeceras->Columnas(ColumnasAlbaranes(), {u"CONTABILIZADO;CheckBox;1;0"_qs, u"DISPONIBLE;CheckBox;1;0"_qs});
    qnDBGridMovimientos->setRowSelect(true);
    qnDBGridMovimientos->setToolTip(QStringLiteral("Doble Click para ir al albarán"));
    Cabeceras->AplicarColores(PaginaResultado::Colores::Documentos);
    Cabeceras->Pies = PiesDeCampos({"IMPORTEBRUTOALBARANVENTA", "IMPORTEDESCUENTOS", "PORTES", "GASTOS",
                                    "IMPORTEIVAALBARANVENTA", "IMPORTERECARGOALBARANVENTA", "BASEIMPONIBLEALBARANVENTA",
                                    "IMPORTEALBARAN", "IMPORTECOMISIONES"});
    // Article grid: footers from the detail totals, the price footer in the info colour.
    Articulos->Columnas(ColumnasArticulos());
    qnDBGridArticulos->setToolTip(QStringLiteral("Pulse el botón + de la casilla Precio para ver \nel Precio Medio "
                                                 "de Venta del Artículo según la selección."));
    Articulos->AplicarColores(PaginaResultado::Colores::Lineas, QStringLiteral("PRECIO"));
    Articulos->Pies = kPiesArticulos;
    Cabeceras->Fichero = QStringLiteral("InformeAlbaranes.ini");
    Articulos->Fichero = QStringLiteral("InformeAlbaranesPorArticulo.ini");
    Articulos->ColumnasPorDefecto = [this] { CargarColumnasPorDefecto(); };
    if (IBDatosVentas) {
        TIBDatosVentas &v = *IBDatosVentas;
        qnDBGridMovimientos->setDataSource(v.dsInformeAlbaranesVenta);
        qnDBGridArticulos->setDataSource(v.dsVentasGenerales);
        // The report's own texts of the header queries; every run rebuilds them from here.
        v.qInformeAlbaranesVenta->setSql(TextoFilasAlbaranes());
        v.qTotalesInformeAlbaranesVenta->setSql(TextoTotalesAlbaranes());
        Cabeceras->Filas = v.qInformeAlbaranesVenta;
        Cabeceras->Totales = v.qTotalesInformeAlbaranesVenta;
        Cabeceras->Construir = [this] { ConstruirSeleccion(); };
        Cabeceras->DisenoFilas = [&v](int e, int d) { v.SetqnCamposInformeAlbaranesVenta(e, d); };
        Cabeceras->DisenoTotales = [&v](int e, int d) { v.SetqnCamposTotalesInformeAlbaranesVenta(e, d); };
        Articulos->Filas = v.VentasGenerales;
        Articulos->Totales = v.TotalesVentasGenerales;
        Articulos->Construir = [this] { ConstruirConsultaDetalleArticulos(); };
        Articulos->DisenoFilas = [&v](int e, int d) { v.SetqnCamposInformesVentas(e, d); };
        Articulos->DisenoTotales = [&v](int e, int d) { v.SetqnCamposTotalesVentasGenerales(e, d); };
    }
    AlCerrar = [this] { cerrarDatasets(); };
    // The print dialog follows the first run of each showing, also a failed one once its error was
    // shown; "Listado" before a run runs first.
    Impresion.tras = ImprimirTras::PrimeraEjecucion;
    Peticion = pasosinforme::PeticionResultado(
        *this, [this] { return ArgumentosListadoVentas(SeleccionActual(), OpcionesListado()); });
    connect(qnButtonHojaResumen, &QPushButton::clicked, this, &TFormInformeDeVentas::qnButtonHojaResumenClick);

    // The average sale price of the article of the current row, under the article grid.
    m_precioMedio = PrecioMedioDesplegable::Crear(*Articulos, [this](bool abierto) {
        if (abierto)
            wwEBtnPMVBeforeExpand();
        else
            wwEBtnPMVAfterCollapse();
    });
    std::tie(wwEBtnPMV, wwDataInspector1, LabelPMV1, LabelPMV2) =
        std::tuple(m_precioMedio.Boton, m_precioMedio.Inspector, m_precioMedio.Stock1, m_precioMedio.Stock2);

    // The hidden controls of the orderings.
    m_orden = ControlesOrdenacion::Crear(TabSheetSeleccion, LabelTipoListado, LabelOrdenaporPor, &m_campos.OrderBy);
    std::tie(ListaCamposDisponibles, CamposDisponibles, OrdenadoPor, AscDes) =
        std::tuple(m_orden.ListaCamposDisponibles, m_orden.CamposDisponibles, m_orden.OrdenadoPor, m_orden.AscDes);
    connect(OrdenarPor, &QComboBox::activated, this, [this] { OrdenarPorClick(); });
    connect(ComboBoxOtros, &QComboBox::activated, this, [this] { OrdenarSegunOtros(); });
    connect(ComboBoxOtrosArticulos, &QComboBox::activated, this, [this] { OrdenarSegunTotalizarArticulos(); });
    connect(ComboBoxOtrosClientes, &QComboBox::activated, this, [this] { OrdenarSegunTotalizarClientes(); });

    // The form's own queries: the group list and the average sale price.
    Query = CrearConsulta("Query");
    qPrecioMedioVenta = CrearConsulta("qPrecioMedioVenta");
}

TFormInformeDeVentas::~TFormInformeDeVentas()
{
    cerrarDatasets();
}

PaginaResultado *TFormInformeDeVentas::crearPaginaResultados(const QString &titulo, const NombresResultado &n,
                                                            const NombresPaginacion &paginacion,
                                                            const QStringList &grupos)
{
    auto *r = new PaginaResultado(*this, titulo, n);
    r->CrearPaginacion(grupos, paginacion, AccionesPaginacion::De(this));
    r->TipoDocumento = 3;
    r->CampoDocumento = QStringLiteral("IDALBARANESVENTA");
    connect(r->BotonOrdenacion, &QPushButton::clicked, this, &TFormInformeDeVentas::SpeedButtonOrdenacionClick);
    connect(r->BotonHojaResumen, &QPushButton::clicked, this, &TFormInformeDeVentas::SpeedButtonHojaResumenClick);
    return r;
}

void TFormInformeDeVentas::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    // Left: the framed panel of ranges.
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(p);
    int fila = 0;
    pasosinforme::CajasFacturacionSituacion(*this, g, fila, m_campos.TodaslasFacturas);

    // The article panel (mode 1).
    pasosinforme::PanelArticulosFamilias(
        *this, m_campos, rangos, g, fila, {.titulo = QStringLiteral("  Artículos")},
        {.titulo = QStringLiteral(" Familias"), .despuesTodos = [this] { LimpiarSeleccionAmpliada(); }});

    std::tie(FechasDesde, FechasHasta, FechasTodas) =
        CrearRangoFechas(QStringLiteral("Fechas"), g, fila, {.titulo = QStringLiteral(" Fecha Albarán")}).Controles();
    std::tie(AgentesDesde, std::ignore, AgentesTodos) =
        CrearRango(Entidad::Agentes, m_campos, g, fila, {.titulo = QStringLiteral(" Agentes"), .conHasta = false})
            .Controles();
    std::tie(ClientesDesde, ClientesHasta, ClientesTodos) =
        CrearRango(Entidad::Clientes, m_campos, g, fila, {.titulo = QStringLiteral(" Clientes")}).Controles();
    std::tie(qnDBEditLookupZonaDesde, qnDBEditLookupZonaHasta, CheckBoxZonasTodos) =
        CrearRango(Entidad::Zonas, m_campos, g, fila,
                   {.desde = QStringLiteral("qnDBEditLookupZonaDesde"), .hasta = QStringLiteral("qnDBEditLookupZonaHasta"),
                    .casilla = QStringLiteral("CheckBoxZonasTodos")})
            .Controles();
    std::tie(RutasDesde, RutasHasta, RutasTodos) =
        CrearRango(Entidad::Rutas, m_campos, g, fila, {.casilla = QStringLiteral("RutasTodos")}).Controles();
    qnBotonSeleccionAmpliada = pasosinforme::CerrarPanelRangos(rangos, g, fila, cuerpo);

    // Middle: series and numbers, listing type, ordering and the buttons.
    auto *medio = new QVBoxLayout;
    pasosinforme::CajaSeries(*this, m_campos, p, medio, Entidad::Albaranes);

    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(p, medio, {}, [this] { RadioGroupTipoListadoClick(); });
    OrdenarPor = pasosinforme::OrdenCodigoNombre(p, medio, QStringLiteral("Ordenación Por..."));
    ComboBoxOtros = pasosinforme::ComboSubopcion(p, medio, "ComboBoxOtros", {});
    ComboBoxOtrosArticulos =
        pasosinforme::ComboSubopcion(p, medio, "ComboBoxOtrosArticulos", pasosinforme::TotalizarArticulos());
    ComboBoxOtrosClientes =
        pasosinforme::ComboSubopcion(p, medio, "ComboBoxOtrosClientes", pasosinforme::TotalizarClientes());
    qnButtonHojaResumen = boton(p, "qnButtonHojaResumen", QStringLiteral(" Obtener Hoja Resumen"));
    pasosinforme::CerrarOpciones(*this, cuerpo, medio, BotonConfirmar, qnBotonCerrar2, [this] { BotonConfirmarClick(); },
                                 "qnBotonCerrar2", qnButtonHojaResumen);
    connect(qnBotonSeleccionAmpliada, &QPushButton::clicked, this,
            &TFormInformeDeVentas::qnBotonSeleccionArticulosClick);
}

void TFormInformeDeVentas::FormShow()
{
    // Entering the form from the main window starts from every collection state; a window that
    // closes over it (the print dialog, a search window, a message) leaves the state as shown.
    SituacionTodos->setChecked(true);
    m_campos.TodaslasFacturas = QLatin1Char('T');
    m_campos.FechasFacturasTodasSN = true;
    m_campos.SeriesFacturasTodasSN = true;
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    InicializarSeleccion();
    ComboBoxOtrosArticulos->setCurrentIndex(0);
    ComboBoxOtrosClientes->setCurrentIndex(0);
    OrdenarPor->setCurrentIndex(0);
    RadioGroupTipoListado->setItems({});
    prepararModo();
    if (!RadioGroupTipoListado->Items().isEmpty()) {
        RadioGroupTipoListado->setItemIndex(0);
        RadioGroupTipoListadoClick();
    }
}

void TFormInformeDeVentas::InicializarSeleccion()
{
    pasosinforme::UltimosTreintaDias(FechasDesde, FechasHasta);
    const QDateTime ahora = QDateTime::currentDateTime();
    m_campos.FechaGrupo = ahora.date();
    FechaInicialGrupo->setDate(ahora.date());
    FechaInicialGrupoArticulos->setDate(ahora.date());
    FechasTodas->setChecked(false);
    SpeedButtonAnterior->setEnabled(false);
    SpeedButtonSiguiente->setEnabled(false);
    ConstruirSeleccion();
}

void TFormInformeDeVentas::prepararModo()
{
    if (Tipo_Entrada != 0 && Tipo_Entrada != 1)
        return;
    const bool detalle = Tipo_Entrada == 1;
    ComboBoxOtros->clear();
    ComboBoxOtros->addItems(detalle ? kOtrosDetalle : kOtrosCabecera);
    ComboBoxOtros->setCurrentIndex(0);
    PanelArticulos->setVisible(detalle);
    // The title the mode shows is the report's name, the workbook sheet's too.
    const QString titulo = detalle ? QStringLiteral("Informe Albaranes de Venta: Detalle Por Artículo")
                                   : QStringLiteral("Informe Albaranes de Venta: Resumen Cabeceras");
    fcLabelTitulo->setText(titulo);
    setWindowTitle(titulo);
    RadioGroupTipoListado->setItems(detalle ? kTiposDetalle : kTiposCabecera);
    PrefijoFicheroINI_Excel = detalle ? QStringLiteral("Excel_InformeAlbaranesPorArticulo_")
                                      : QStringLiteral("Excel_InformeAlbaranes_");
    m_orden.CargarCampos(CamposOrdenacionVentas(!detalle));
    ResultadoActivo = detalle ? Articulos : Cabeceras;
    ResultadoActivo->PrefijoExcel = PrefijoFicheroINI_Excel;
    ResultadoActivo->CargarDisposicion();
    if (detalle)
        OrdenarPor->setCurrentIndex(0);
}


SeleccionVentas TFormInformeDeVentas::SeleccionActual() const
{
    SeleccionVentas s = m_campos;
    // The run follows the collection state the radio buttons show.
    s.TodaslasFacturas = pasosinforme::SituacionMarcada(*this);
    s.facturacion = pasosinforme::FacturacionMarcada(*this);
    s.ZonasTodos = Todos(Entidad::Zonas);
    pasosinforme::LeerFechas(*this, s);
    s.AgentesTodos = Todos(Entidad::Agentes);
    s.CodigoGrupo = PaginacionGrupos::CodigoActual(*Query);
    s.NumeroGrupo = PaginacionGrupos::NumeroActual(*Query);
    return s;
}

OpcionesListadoVentas TFormInformeDeVentas::OpcionesListado() const
{
    OpcionesListadoVentas o;
    o.TipoEntrada = Tipo_Entrada;
    o.TipoListado = RadioGroupTipoListado->ItemIndex();
    o.ComboBoxOtros = ComboBoxOtros->currentIndex();
    o.ComboBoxOtrosArticulos = ComboBoxOtrosArticulos->currentIndex();
    o.ComboBoxOtrosClientes = ComboBoxOtrosClientes->currentIndex();
    o.Albaranes = SeleccionActual().facturacion;
    o.Situacion = SituacionCobrados->isChecked() ? 1 : SituacionPendientes->isChecked() ? 2 : 0;
    o.FechasDesde = FechasDesde->date().startOfDay();
    o.FechasHasta = FechasHasta->date().startOfDay();
    o.OrdenadoPor = LabelOrdenaporPor->text();
    return o;
}

void TFormInformeDeVentas::ConstruirSeleccion()
{
    if (!IBDatosVentas)
        return;
    TIBDatosVentas &m = *IBDatosVentas;
    const SeleccionVentas s = SeleccionActual();
    SpeedButtonAnterior->setEnabled(!s.GroupBy.isEmpty());
    SpeedButtonSiguiente->setEnabled(!s.GroupBy.isEmpty());
    const ConsultasVentas c = ConstruirConsultasVentas(s, m.qInformeAlbaranesVenta->sql(),
                                                       m.qTotalesInformeAlbaranesVenta->sql());
    if (!c.valida) {
        MostrarPregunta(QStringLiteral("Error"), QStringLiteral("Imposible Inicializar la Selección"));
    } else {
        c.filas.aplicar(*m.qInformeAlbaranesVenta);
        c.totales.aplicar(*m.qTotalesInformeAlbaranesVenta);
    }
    c.ids.aplicar(*m.IBQIDHojaResumen);
}

void TFormInformeDeVentas::EjecutarConsulta(int)
{
    EjecutarInforme();
}

void TFormInformeDeVentas::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    m_campos.FechaGrupo = FechasDesde->date();
    FechaInicialGrupo->setDate(m_campos.FechaGrupo);
    FechaInicialGrupoArticulos->setDate(m_campos.FechaGrupo);
    PrepararPaginacion();
    ObtenerListado();
}


void TFormInformeDeVentas::LimpiarSeleccionAmpliada()
{
    SeleccionVentas &s = m_campos;
    pasosinforme::LimpiarAmpliada(s);
    for (QString *q : {&s.FamiliaDesde, &s.FamiliaHasta, &s.ArticuloDesde, &s.ArticuloHasta, &s.SerieFacturaDesde,
                       &s.SerieFacturaHasta, &s.NombreSerieFacturaDesde, &s.NombreSerieFacturaHasta})
        q->clear();
    s.FechasFacturasTodasSN = true;
    s.SeriesFacturasTodasSN = true;
}

void TFormInformeDeVentas::qnBotonSeleccionArticulosClick()
{
    LimpiarSeleccionAmpliada();
    TFormSeleccionDeDatosAmpliada d(DatosSesion ? DatosSesion->BaseDatosTessara : nullptr, this);
    const bool detalle = Tipo_Entrada == 1;
    d.PanelArticulos->setVisible(detalle);
    if (!detalle) {
        d.resize(d.width(), 500);
        d.PanelSeleccion->setFixedHeight(300);
    }
    if (!pasosinforme::SeleccionAmpliadaAceptada(d))
        return;
    SeleccionVentas &s = m_campos;
    pasosinforme::CopiarAmpliada(d, s, detalle);
    s.SerieFacturaDesde = d.SerieFacturaDesde;
    s.SerieFacturaHasta = d.SerieFacturaHasta;
    s.NombreSerieFacturaDesde = d.NombreSerieFacturaDesde;
    s.NombreSerieFacturaHasta = d.NombreSerieFacturaHasta;
    s.FechasFacturasTodasSN = d.FechasFacturasTodas->isChecked();
    s.FechasFacturasDesde = d.FechasFacturasDesde.date();
    s.FechasFacturasHasta = d.FechasFacturasHasta.date();
    s.SeriesFacturasTodasSN = d.SeriesTodas->isChecked();
    EjecutarConsulta(Tipo_Entrada);
}


void TFormInformeDeVentas::CargarColumnasPorDefecto()
{
    TqnDBGrid &g = *qnDBGridArticulos;
    g.Selected = ColumnasArticulosPorDefecto();
    g.SetControlType(QStringLiteral("CONTABILIZADO"), QStringLiteral("CheckBox"), QStringLiteral("1;0"));
    g.ApplySelected();
    ActivarFicheroRejilla(g, FicheroRejilla(QStringLiteral("ResumenComisionesAlbaranes.ini")));
    g.SaveToIniFile();
    g.GuardarListaColumnas();
}

void TFormInformeDeVentas::cerrarDatasets()
{
    if (IBDatosVentas)
        CerrarDatos({IBDatosVentas->VentasGenerales, IBDatosVentas->TotalesVentasGenerales});
}

// --- Paging and currency ---------------------------------------------------------------------

void TFormInformeDeVentas::PrepararPaginacion()
{
    const bool detalle = Tipo_Entrada == 1;
    const QString eleccion =
        detalle ? PaginacionGrupos::Empezar(*Query, m_campos, *AgruparArticulosPor, *FechaInicialGrupoArticulos,
                                            {FechaInicialGrupo, FechaInicialGrupoArticulos},
                                            {SpeedButtonBuscarGrupoArticulo, SpeedButtonAnteriorArticulo,
                                             SpeedButtonSiguienteArticulo})
                : PaginacionGrupos::Empezar(*Query, m_campos, *AgrupadoPor, *FechaInicialGrupo,
                                            {FechaInicialGrupo, FechaInicialGrupoArticulos}, {SpeedButtonBuscarGrupo});
    // Agents: the one chosen on the selection page, else every agent of the company.
    if (!eleccion.isEmpty())
        PaginacionGrupos::CargarGrupo(*Query, eleccion, m_campos, {qnDBEditLookupGrupo, qnDBEditLookupGrupoArticulo});
}

void TFormInformeDeVentas::ejecutarPagina()
{
    EjecutarConsulta(Tipo_Entrada);
}

void TFormInformeDeVentas::GrupoAnterior()
{
    PaginacionGrupos::PasoGrupo(*Query, m_campos, -1, {FechaInicialGrupo, FechaInicialGrupoArticulos});
    ejecutarPagina();
}

void TFormInformeDeVentas::GrupoSiguiente()
{
    PaginacionGrupos::PasoGrupo(*Query, m_campos, 1, {FechaInicialGrupo, FechaInicialGrupoArticulos});
    ejecutarPagina();
}

void TFormInformeDeVentas::AgrupadoPorClick()
{
    NoImprimirTrasEjecucion();
    BotonConfirmarClick();
}

void TFormInformeDeVentas::FechaInicialGrupoCloseUp(QDate dia)
{
    PaginacionGrupos::DiaElegido(*this, m_campos, dia, *FechasDesde, *FechasHasta, [this] { BotonConfirmarClick(); });
}

void TFormInformeDeVentas::SpeedButtonBuscarGrupoClick()
{
    TqnDBEditLookup *l = Tipo_Entrada == 1 ? qnDBEditLookupGrupoArticulo : qnDBEditLookupGrupo;
    l->AbrirScan(0);
}

void TFormInformeDeVentas::qnDBEditLookupGrupoConfirmarCambios(TqnDBEditLookup *lookup)
{
    if (PaginacionGrupos::Localizar(*Query, *lookup))
        ejecutarPagina();
}




// --- Orderings ---------------------------------------------------------------------------------

void TFormInformeDeVentas::RadioGroupTipoListadoClick()
{
    OrdenarSegunTipoListado(Tipo_Entrada == 0);
}

void TFormInformeDeVentas::OrdenarPorClick()
{
    // Which combo is shown (its own flag: the selection page may be behind a result page).
    if (!ComboBoxOtrosArticulos->isHidden())
        OrdenarSegunTotalizarArticulos();
    else if (!ComboBoxOtrosClientes->isHidden())
        OrdenarSegunTotalizarClientes();
    else if (!ComboBoxOtros->isHidden())
        OrdenarSegunOtros();
    else
        OrdenarSegunTipoListado(Tipo_Entrada == 0);
}

void TFormInformeDeVentas::OrdenarSegunTipoListado(bool Cabeceras)
{
    // A combo hidden at this moment goes back to its first item; then all three hide.
    for (QComboBox *c : {ComboBoxOtros, ComboBoxOtrosArticulos, ComboBoxOtrosClientes}) {
        if (c->isHidden())
            c->setCurrentIndex(0);
        c->hide();
    }
    const int indice = RadioGroupTipoListado->ItemIndex();
    const bool porNombre = OrdenarPor->currentIndex() != 0;
    switch (indice < 0 ? ComboOrdenVentas::Ninguno : ComboDeTipoListado(Cabeceras, indice)) {
    case ComboOrdenVentas::Otros:
        ComboBoxOtros->show();
        OrdenarSegunOtros();
        return;
    case ComboOrdenVentas::Articulos:
        ComboBoxOtrosArticulos->show();
        OrdenarSegunTotalizarArticulos();
        return;
    case ComboOrdenVentas::Clientes:
        ComboBoxOtrosClientes->show();
        OrdenarSegunTotalizarClientes();
        return;
    case ComboOrdenVentas::Ninguno:
        break;
    }
    const std::optional<OpcionOrden> o = OrdenTipoListadoVentas(Cabeceras, indice, porNombre);
    m_orden.Aplicar(o ? &*o : nullptr);
}

void TFormInformeDeVentas::OrdenarSegunOtros()
{
    const std::optional<OpcionOrden> o =
        OrdenOtrosVentas(Tipo_Entrada == 0, ComboBoxOtros->currentIndex(), OrdenarPor->currentIndex() != 0);
    m_orden.Aplicar(o ? &*o : nullptr);
}

void TFormInformeDeVentas::OrdenarSegunTotalizarArticulos()
{
    const std::optional<OpcionOrden> o =
        OrdenTotalizarArticulosVentas(ComboBoxOtrosArticulos->currentIndex(), OrdenarPor->currentIndex() != 0);
    m_orden.Aplicar(o ? &*o : nullptr);
}

void TFormInformeDeVentas::OrdenarSegunTotalizarClientes()
{
    const std::optional<OpcionOrden> o =
        OrdenTotalizarClientesVentas(ComboBoxOtrosClientes->currentIndex(), OrdenarPor->currentIndex() != 0);
    m_orden.Aplicar(o ? &*o : nullptr);
}

void TFormInformeDeVentas::AplicarOrdenacionManual()
{
    OrdenarPor->setCurrentIndex(0);
    m_orden.AplicarManual(ColumnasOrdenacionVentas(Tipo_Entrada != 1));
}

void TFormInformeDeVentas::SpeedButtonOrdenacionClick()
{
    if (!m_orden.DialogoManual(ColumnasOrdenacionVentas(Tipo_Entrada != 1), this))
        return;
    OrdenarPor->setCurrentIndex(0);
    EjecutarConsulta(Tipo_Entrada);
}

// --- Detail per article ------------------------------------------------------------------------

void TFormInformeDeVentas::ConstruirConsultaDetalleArticulos()
{
    if (!IBDatosVentas)
        return;
    TIBDatosVentas &m = *IBDatosVentas;
    const ConsultasDetalleVentas c = ConstruirConsultasDetalleVentas(SeleccionActual());
    c.filas.aplicar(*m.VentasGenerales);
    qPrecioMedioVenta->close();
    qPrecioMedioVenta->setSql(QStringList());
    c.totales.aplicar(*m.TotalesVentasGenerales);
    c.precioMedio.aplicar(*qPrecioMedioVenta);
    c.ids.aplicar(*m.IBQIDHojaResumen);
}

void TFormInformeDeVentas::wwEBtnPMVBeforeExpand()
{
    if (IBDatosVentas)
        m_precioMedio.Desplegar(*this, *qPrecioMedioVenta, *IBDatosVentas->VentasGenerales);
}

void TFormInformeDeVentas::wwEBtnPMVAfterCollapse()
{
    m_precioMedio.Plegar(*qPrecioMedioVenta);
}

// --- Summary sheet -----------------------------------------------------------------------------

void TFormInformeDeVentas::mostrarHojaResumen(bool reconstruir)
{
    if (reconstruir)
        ConstruirSeleccion();
    MostrarHojaResumenAlbaranes(this, EjecutarHojaResumen);
}

void TFormInformeDeVentas::SpeedButtonHojaResumenClick()
{
    mostrarHojaResumen(false);
}

void TFormInformeDeVentas::qnButtonHojaResumenClick()
{
    mostrarHojaResumen(true);
}
