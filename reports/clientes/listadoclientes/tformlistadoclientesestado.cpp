#include "reports/clientes/listadoclientes/tformlistadoclientesestado.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatoscomunes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tdatosventas.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/articulos/consumos/tformconsumosacumuladosporarticulos.h"
#include "reports/articulos/consumos/tformseleccionampliada.h"
#include "reports/clientes/historicoarticulos/tformhistoricoarticulosporcliente.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/filasseleccion.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <exception>

QPointer<TFormListadoClientesEstado> FormListadoClientesEstado;
std::function<void(TFormConsumosAcumuladosPorArticulos &hoja)> TFormListadoClientesEstado::MostrarHojaConsumos;
std::function<void(TFormHistoricoArticulosPorCliente &historico)> TFormListadoClientesEstado::MostrarHistorico;

namespace {

const char *const kAyudaConsumos =
    "Esta opción muestra los Consumos de los Clientes según la selección de Clientes realizada,\r\n"
    "teniendo en cuenta la Fecha de Alta / Consumos para el intervalos de los mismos.";

QString ficheroRejilla(int modo)
{
    return modo == 0 ? QStringLiteral("ListadoClientes.ini") : QStringLiteral("ListadoClientesSinVentas.ini");
}

QString tituloModo(int modo)
{
    return modo == 0 ? QStringLiteral("Listado General de Clientes") : QStringLiteral("Listado Clientes Sin Ventas");
}

} // namespace

TFormListadoClientesEstado::TFormListadoClientesEstado(QWidget *parent)
    : TFormInforme(parent, "FormListadoClientesEstado", QStringLiteral("Listado General de Clientes"),
                   QStringLiteral("101listadoclientes.htm"))
{
    crearSeleccion();
    crearDetalle();
    m_orden = ControlesOrdenacion::Crear(TabSheetSeleccion, LabelTipoListado, LabelOrdenaporPor, &OrderByListado);
    std::tie(ListaCamposDisponibles, CamposDisponibles, OrdenadoPor, AscDes) =
        std::tuple(m_orden.ListaCamposDisponibles, m_orden.CamposDisponibles, m_orden.OrdenadoPor, m_orden.AscDes);
    QStringList captions;
    for (const auto &[caption, columna] : ColumnasOrdenacionClientes())
        captions << caption;
    m_orden.CargarCampos(captions);

    // The print dialog follows every "  OBTENER EL LISTADO", after an empty or a failed run too:
    // the button calls it itself.
    Impresion = {ImprimirTras::Nunca, true, false};
    Peticion = [this] {
        const ArgumentosSeleccion args = ArgumentosListado();
        QList<data::DataSet *> propios;
        if (DatosComunes)
            propios << DatosComunes->qUsuarios;
        if (DatosVentas)
            propios << DatosVentas->qClientes;
        return pasosinforme::PeticionImpresion(args, propios, DatosVentas ? DatosVentas->qClientes : nullptr);
    };
    FormListadoClientesEstado = this;
}

TFormListadoClientesEstado::~TFormListadoClientesEstado()
{
    if (DatosVentas)
        DatosVentas->qClientes->close();
}

void TFormListadoClientesEstado::crearSeleccion()
{
    QWidget *p = TabSheetSeleccion;
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(p);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    auto rango = [&](Entidad e, const char *base, const char *casilla, const QString &titulo, const QString &todos) {
        const QString b = QStringLiteral("qnDBEditLookup") + QLatin1String(base);
        return CrearRango(e, m_rangos, g, fila,
                          {.titulo = titulo, .todos = todos, .desde = b + QStringLiteral("Desde"),
                           .hasta = b + QStringLiteral("Hasta"), .casilla = QLatin1String(casilla)})
            .Controles();
    };
    std::tie(qnDBEditLookupClienteDesde, qnDBEditLookupClienteHasta, CheckBoxClientesTodos) =
        rango(Entidad::Clientes, "Cliente", "CheckBoxClientesTodos", QStringLiteral("Clientes"), QStringLiteral("Todos"));
    std::tie(qnDBEditLookupZonaDesde, qnDBEditLookupZonaHasta, CheckBoxZonasTodos) =
        rango(Entidad::Zonas, "Zona", "CheckBoxZonasTodos", QStringLiteral("Zonas"), QStringLiteral("Todos"));
    std::tie(qnDBEditLookupTipoCliDesde, qnDBEditLookupTipoCliHasta, CheckBoxTiposCliTodos) =
        rango(Entidad::TiposClientes, "TipoCli", "CheckBoxTiposCliTodos", QStringLiteral("Tipo Clientes"),
              QStringLiteral("Todos"));
    std::tie(qnDBEditLookupGrupoCliDesde, qnDBEditLookupGrupoCliHasta, CheckBoxGrupoCliTodos) =
        rango(Entidad::GruposClientes, "GrupoCli", "CheckBoxGrupoCliTodos", QStringLiteral("Grupo Clientes"),
              QStringLiteral("Todos"));
    // Both agent lookups list the session company's agents.
    std::tie(qnDBEditLookupAgenteDesde, qnDBEditLookupAgenteHasta, CheckBoxAgentesTodos) =
        rango(Entidad::Agentes, "Agente", "CheckBoxAgentesTodos", QStringLiteral("Agentes"), QStringLiteral("Todos"));
    std::tie(qnDBEditLookupRutaDesde, qnDBEditLookupRutaHasta, CheckBoxRutasTodas) =
        rango(Entidad::Rutas, "Ruta", "CheckBoxRutasTodas", QStringLiteral("Rutas"), QStringLiteral("Todas"));
    std::tie(qnDBEditLookupFormaPagoDesde, qnDBEditLookupFormaPagoHasta, CheckBoxFormaPagoTodas) =
        rango(Entidad::FormasPago, "FormaPago", "CheckBoxFormaPagoTodas", QStringLiteral("Forma Pago"),
              QStringLiteral("Todas"));
    FilaTextoConCasilla(g, fila, "qnDBEditCodigoPostal", "CheckBoxCPTodos", QStringLiteral("Código Postal"),
                        QStringLiteral("Se escaneará por el prefijo\r\no por el C.P. entero"), qnDBEditCodigoPostal,
                        CheckBoxCPTodos);
    std::tie(DateTimePickerFechaDesde, DateTimePickerFechaHasta, CheckBoxFechasTodas) =
        CrearRangoFechas(QStringLiteral("FechasAlta"), g, fila,
                         {.titulo = QStringLiteral("Fecha\r\nAlta / Consumos"), .todos = QStringLiteral("Todas"),
                          .desde = QStringLiteral("DateTimePickerFechaDesde"),
                          .hasta = QStringLiteral("DateTimePickerFechaHasta"),
                          .casilla = QStringLiteral("CheckBoxFechasTodas")})
            .Controles();
    // The period of the without-sales mode, under the ranges.
    m_periodo = CrearPanelPeriodo(*this, rangos, "qnDBDateTimePickerFechaInicial", "qnDBDateTimePickerFechaFinal");
    m_periodo.Publicar(RxSpinEditAnio, CheckBoxFechasTodos, suiRadioGroupFechas, suiComboBoxMes, suiComboBoxTrimestre,
                       suiComboBoxSemestre, qnDBDateTimePickerFechaInicial, qnDBDateTimePickerFechaFinal);
    PanelFechas = m_periodo.Panel;
    PanelFechas->setObjectName(QStringLiteral("PanelFechas"));
    suiRadioGroupFechas->setTitle(QStringLiteral(" Que no hayan comprado en  "));
    suiRadioGroupFechas->OnClick = [this] { suiRadioGroupFechasClick(); };
    connect(CheckBoxFechasTodos, &QCheckBox::clicked, this, [this] { CheckBoxFechasTodosClick(); });
    qnDBDateTimePickerFechaInicial->setDateTime(QDateTime(QDate(1990, 1, 1), QTime(0, 0)));
    qnDBDateTimePickerFechaFinal->setDateTime(QDateTime(QDate(2099, 12, 30), QTime(0, 0)));
    RxSpinEditAnio->setValue(QDate::currentDate().year());
    g->addWidget(PanelFechas, fila++, 0, 1, 4);
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);

    auto *opciones = new QVBoxLayout;
    qnRadioGroupTiposFacturacion = pasosinforme::GrupoRadio(
        p, "qnRadioGroupTiposFacturacion", QStringLiteral("Tipo Facturación..."),
        {QStringLiteral("  Todos"), QStringLiteral("  Facturación Agrupada"), QStringLiteral("  Facturación Acumulada"),
         QStringLiteral("  Facturación por albarán")});
    qnRadioGroupSituacion =
        pasosinforme::GrupoRadio(p, "qnRadioGroupSituacion", QStringLiteral("Situación..."),
                                 {QStringLiteral("  Todos"), QStringLiteral("  Bloqueados"), QStringLiteral("  No Bloqueados")});
    qnRadioGroupAplicarA = pasosinforme::GrupoRadio(p, "qnRadioGroupAplicarA", QStringLiteral("Aplicar a ..."),
                                                    {QStringLiteral("  Grupo de Empresas"), QStringLiteral("  Empresa")});
    opciones->addWidget(qnRadioGroupTiposFacturacion);
    opciones->addWidget(qnRadioGroupSituacion);
    opciones->addWidget(qnRadioGroupAplicarA);
    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(p, opciones, {}, [this] { EstablecerOrdenTipoListado(); });
    OrdenarPor = pasosinforme::OrdenCodigoNombre(p, opciones, QStringLiteral("Ordenado Por..."));
    connect(OrdenarPor, &QComboBox::activated, this, [this] { EstablecerOrdenTipoListado(); });
    qnButtonHojaResumen =
        controlesinforme::boton(p, "qnButtonHojaResumen", QStringLiteral(" Obtener Consumos"), QString::fromUtf8(kAyudaConsumos));
    connect(qnButtonHojaResumen, &QPushButton::clicked, this, [this] { qnButtonHojaResumenClick(); });
    pasosinforme::CerrarOpciones(*this, cuerpo, opciones, BotonConfirmar, SpeedButtonCerrarSeleccion,
                                 [this] { BotonConfirmarClick(); }, "SpeedButtonCerrarSeleccion", qnButtonHojaResumen);
}

void TFormListadoClientesEstado::crearDetalle()
{
    Detalle = new PaginaResultado(
        *this, QStringLiteral("  Detalle  "),
        {.pagina = MIRANDEL_CONTROL(TabSheetDetalle), .rejilla = MIRANDEL_CONTROL(qnDBGridEstadisticasMensuales),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacion),
         .listado = MIRANDEL_CONTROL(SpeedButtonListadoConsulta), .excel = MIRANDEL_CONTROL(SpeedButtonExcel),
         .cerrar = MIRANDEL_CONTROL(SpeedButtonCerrar)});
    ResultadoActivo = Detalle;
    Detalle->Columnas(ColumnasDeclaradas(QStringLiteral("listadoclientes"), QStringLiteral("ListadoClientes")));
    Detalle->PrefijoExcel = QString();
    qnDBGridEstadisticasMensuales->setMostrarPie(false);
    qnDBGridEstadisticasMensuales->OnCalcCellColors = [this](data::Field *, QColor &fondo, QColor &texto, QFont &fuente,
                                                             bool activa) {
        if (activa && qnDBGridEstadisticasMensuales->hasFocus()) {
            fondo = QColor(166, 202, 240);
            texto = Qt::blue;
            fuente.setBold(true);
        }
    };
    if (DatosVentas) {
        qnDBGridEstadisticasMensuales->setDataSource(DatosVentas->dsClientesQuery);
        Detalle->Filas = DatosVentas->qClientes;
    }
    Detalle->Construir = [this] { PrepararConsultaClientes(); };
    // "Listado" prints the rows already loaded, with the ordering in force.
    SpeedButtonListadoConsulta->disconnect();
    connect(SpeedButtonListadoConsulta, &QPushButton::clicked, this, [this] { ImprimirListado(); });
    connect(SpeedButtonOrdenacion, &QPushButton::clicked, this, [this] { SpeedButtonOrdenacionClick(); });

    Button1 = controlesinforme::boton(TabSheetDetalle, "Button1", QStringLiteral("Histórico de Cliente Por Artículo"));
    Button1->hide();
    Detalle->Abajo->insertWidget(1, Button1);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TFormListadoClientesEstado::FormShow()
{
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    DateTimePickerFechaDesde->setDate(QDate::currentDate());
    DateTimePickerFechaHasta->setDate(QDate::currentDate());
    RxSpinEditAnio->setValue(QDate::currentDate().year());
    OrdenarPor->setCurrentIndex(0);

    const bool general = Tipo_Entrada == 0;
    qnRadioGroupAplicarA->setVisible(!general);
    PanelFechas->setVisible(!general);
    qnRadioGroupTiposFacturacion->setVisible(general);
    qnRadioGroupSituacion->setVisible(general);
    qnButtonHojaResumen->setVisible(general);
    if (!general) {
        qnRadioGroupAplicarA->setItemIndex(0);
        CheckBoxFechasTodos->setChecked(true);
        m_periodo.MarcarTodoElAnio();
    }
    setWindowTitle(tituloModo(Tipo_Entrada));
    fcLabelTitulo->setText(tituloModo(Tipo_Entrada));

    QStringList items;
    for (const TipoListadoClientes &t : TiposListadoClientes())
        items << t.item;
    RadioGroupTipoListado->setItems(items);

    Detalle->Fichero = ficheroRejilla(Tipo_Entrada);
    Detalle->CargarDisposicion();
    RadioGroupTipoListado->setItemIndex(0);
    EstablecerOrdenTipoListado();
}

void TFormListadoClientesEstado::EstablecerOrdenTipoListado()
{
    const OpcionOrden o = OrdenTipoListadoClientes(RadioGroupTipoListado->ItemIndex(), OrdenarPor->currentIndex() == 1);
    m_orden.Aplicar(&o);
}

void TFormListadoClientesEstado::AplicarOrdenManual()
{
    OrdenarPor->setCurrentIndex(0);
    m_orden.AplicarManual(ColumnasOrdenacionClientes());
}

void TFormListadoClientesEstado::SpeedButtonOrdenacionClick()
{
    if (!m_orden.DialogoListas(this))
        return;
    AplicarOrdenManual();
    EjecutarConsulta();
}

QDateTime TFormListadoClientesEstado::FechaInicialPeriodo() const
{
    return qnDBDateTimePickerFechaInicial->dateTime();
}

QDateTime TFormListadoClientesEstado::FechaFinalPeriodo() const
{
    return qnDBDateTimePickerFechaFinal->dateTime();
}

void TFormListadoClientesEstado::CalcularFechasPeriodo()
{
    PeriodoClientes p;
    p.Anio = RxSpinEditAnio->value();
    p.TodoElAnio = CheckBoxFechasTodos->isChecked();
    p.Periodo = suiRadioGroupFechas->ItemIndex();
    p.Mes = suiComboBoxMes->currentIndex();
    p.Trimestre = suiComboBoxTrimestre->currentIndex();
    p.Semestre = suiComboBoxSemestre->currentIndex();
    p.Desde = qnDBDateTimePickerFechaInicial->date();
    p.Hasta = qnDBDateTimePickerFechaFinal->date();
    QDateTime inicial = FechaInicialPeriodo(), final_ = FechaFinalPeriodo();
    ::CalcularFechasPeriodo(p, inicial, final_);
    qnDBDateTimePickerFechaInicial->setDateTime(inicial);
    qnDBDateTimePickerFechaFinal->setDateTime(final_);
}

void TFormListadoClientesEstado::suiRadioGroupFechasClick()
{
    m_periodo.MostrarEleccion();
    if (suiRadioGroupFechas->ItemIndex() == 3)
        MostrarMensaje(QStringLiteral("Atención"),
                       QStringLiteral("\r\n\r\nEn la selección por fechas, se toman los meses completos.\r\n\r\nNo se "
                                      "tienen en cuenta los días."),
                       4);
}

void TFormListadoClientesEstado::CheckBoxFechasTodosClick()
{
    m_periodo.MarcarTodoElAnio();
}

SeleccionListadoClientes TFormListadoClientesEstado::SeleccionActual() const
{
    SeleccionListadoClientes s;
    // The codes as the lookups show them; an empty edit is no end.
    auto par = [](TqnDBEditLookup *desde, TqnDBEditLookup *hasta, QString &d, QString &h) {
        d = desde->text();
        h = hasta->text();
    };
    par(qnDBEditLookupClienteDesde, qnDBEditLookupClienteHasta, s.ClienteDesde, s.ClienteHasta);
    par(qnDBEditLookupGrupoCliDesde, qnDBEditLookupGrupoCliHasta, s.GrupoClienteDesde, s.GrupoClienteHasta);
    par(qnDBEditLookupTipoCliDesde, qnDBEditLookupTipoCliHasta, s.TipoClienteDesde, s.TipoClienteHasta);
    par(qnDBEditLookupAgenteDesde, qnDBEditLookupAgenteHasta, s.AgenteDesde, s.AgenteHasta);
    par(qnDBEditLookupRutaDesde, qnDBEditLookupRutaHasta, s.RutaDesde, s.RutaHasta);
    par(qnDBEditLookupZonaDesde, qnDBEditLookupZonaHasta, s.ZonaDesde, s.ZonaHasta);
    par(qnDBEditLookupFormaPagoDesde, qnDBEditLookupFormaPagoHasta, s.FormaPagoDesde, s.FormaPagoHasta);
    s.TipoEntrada = Tipo_Entrada;
    s.GrupoEmpresas = IdGrupoEmpresasSesion;
    s.Empresa = IdEmpresaSesion;
    s.FechaInicial = FechaInicialPeriodo();
    s.FechaFinal = FechaFinalPeriodo();
    s.FechasAltaTodas = CheckBoxFechasTodas->isChecked();
    s.FechaAltaDesde = DateTimePickerFechaDesde->date().startOfDay();
    s.FechaAltaHasta = DateTimePickerFechaHasta->date().startOfDay();
    s.CodigoPostal = qnDBEditCodigoPostal->text();
    s.TipoFacturacion = qMax(0, qnRadioGroupTiposFacturacion->ItemIndex());
    s.Situacion = qMax(0, qnRadioGroupSituacion->ItemIndex());
    s.AplicarA = qMax(0, qnRadioGroupAplicarA->ItemIndex());
    s.OrderBy = OrderByListado;
    return s;
}

void TFormListadoClientesEstado::PrepararConsultaClientes()
{
    if (Tipo_Entrada != 0)
        CalcularFechasPeriodo();
    if (!DatosVentas)
        return;
    DatosVentas->qClientes->close();
    ConsultaListadoClientes(SeleccionActual()).aplicar(*DatosVentas->qClientes);
}

bool TFormListadoClientesEstado::EjecutarConsulta()
{
    return EjecutarInforme();
}

void TFormListadoClientesEstado::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    EstablecerOrdenTipoListado();
    EjecutarConsulta();
    ImprimirListado();
}

ArgumentosSeleccion TFormListadoClientesEstado::ArgumentosListado()
{
    const int tipo = RadioGroupTipoListado->ItemIndex();
    ArgumentosSeleccion a;
    a.FechaDesde = FechaInicialPeriodo();
    a.FechaHasta = FechaFinalPeriodo();
    a.Situacion = TextoSituacion(qnRadioGroupSituacion->ItemIndex());
    a.TipoFacturacion = TextoTipoFacturacion(qnRadioGroupTiposFacturacion->ItemIndex());
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + LabelOrdenaporPor->text();
    a.Usuario = UsuarioSesion;
    CopiarRangosListado(m_rangos, a,
                        {Entidad::Clientes, Entidad::Agentes, Entidad::Rutas, Entidad::FormasPago, Entidad::Zonas,
                         Entidad::GruposClientes, Entidad::TiposClientes});
    a.TipoListado = CodigoListadoClientes(Tipo_Entrada, tipo);
    MarcarTotalizacionClientes(tipo, a);
    a.TotalizarPorFamilia = 1;
    UltimosArgumentos = a;
    return a;
}

void TFormListadoClientesEstado::ImprimirListado()
{
    try {
        PeticionListado peticion = Peticion();
        if (Servicios().ImprimirListado)
            Servicios().ImprimirListado(peticion);
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
}

void TFormListadoClientesEstado::qnButtonHojaResumenClick()
{
    // The consumptions read the customer ranges of this page too.
    if (!SeleccionValida())
        return;
    ParametrosConsumos &c = Consumos;
    for (QString *campo : {&c.ArticuloDesde, &c.ArticuloHasta, &c.MarcaDesde, &c.MarcaHasta, &c.GamaDesde,
                           &c.GamaHasta, &c.FamiliaDesde, &c.FamiliaHasta, &c.GrupoFamiliaDesde, &c.GrupoFamiliaHasta})
        campo->clear();
    TFormSeleccionAmpliada d(this);
    d.PanelCentral->setVisible(true);
    // The customers' sheet always reads the current company: the box would change nothing here.
    d.CheckBoxConsolidar->setVisible(false);
    if (!pasosinforme::SeleccionAmpliadaAceptada(d))
        return;
    c.ArticuloDesde = d.ArticuloInicial;
    c.ArticuloHasta = d.ArticuloFinal;
    c.MarcaDesde = d.MarcaInicial;
    c.MarcaHasta = d.MarcaFinal;
    c.GamaDesde = d.GamaInicial;
    c.GamaHasta = d.GamaFinal;
    c.GrupoFamiliaDesde = d.GrupoFamiliaInicial;
    c.GrupoFamiliaHasta = d.GrupoFamiliaFinal;
    c.FamiliaDesde = d.FamiliaInicial;
    c.FamiliaHasta = d.FamiliaFinal;
    c.ProveedorHabDesde = d.ProveedorInicial;
    c.ProveedorHabHasta = d.ProveedorFinal;
    c.FabricanteDesde = d.FabricanteInicial;
    c.FabricanteHasta = d.FabricanteFinal;
    c.ActividadDesde = d.ActividadInicial;
    c.ActividadHasta = d.ActividadFinal;
    c.FechaConsumoDesde = d.FechaInicial;
    c.FechaConsumoHasta = d.FechaFinal;
    c.FamiliasTodas = d.FamiliasTodas->isChecked();
    c.ArticulosTodos = d.ArticulosTodos->isChecked();
    c.FechasTodas = d.CheckBoxFechasTodas->isChecked();
    c.ProveedoresTodos = d.ProveedoresTodos->isChecked();
    c.GamasTodas = d.CBGamasTodas->isChecked();
    c.MarcasTodas = d.CBMarcasTodas->isChecked();
    c.ActividadesTodas = d.CheckBoxActividadesTodas->isChecked();
    c.GrupoFamiliasTodas = d.CheckBoxGruposFamiliasTodos->isChecked();
    c.FabricantesTodos = d.FabricantesTodos->isChecked();
    c.GrupoClientesTodos = CheckBoxGrupoCliTodos->isChecked();
    c.TipoClientesTodos = CheckBoxTiposCliTodos->isChecked();
    c.ZonasTodas = CheckBoxZonasTodos->isChecked();
    c.RutasTodas = CheckBoxRutasTodas->isChecked();
    MostrarConsumos();
}

void TFormListadoClientesEstado::MostrarConsumos()
{
    ParametrosConsumos &c = Consumos;
    c.SonVentasSN = true;
    c.FechasTodasSN = CheckBoxFechasTodas->isChecked();
    c.ProveedoresTodosSN = CheckBoxClientesTodos->isChecked();
    c.FechasDesde = DateTimePickerFechaDesde->date().startOfDay();
    c.FechasHasta = DateTimePickerFechaHasta->date().startOfDay();
    c.ProveedorDesde = m_rangos.ClienteDesde;
    c.ProveedorHasta = m_rangos.ClienteHasta;
    c.OrdenarPor = OrdenarPor->currentIndex();
    c.AgenteDesde = m_rangos.AgenteDesde;
    c.AgenteHasta = m_rangos.AgenteHasta;
    c.GrupoClienteDesde = m_rangos.GrupoClienteDesde;
    c.GrupoClienteHasta = m_rangos.GrupoClienteHasta;
    c.TipoClienteDesde = m_rangos.TipoClienteDesde;
    c.TipoClienteHasta = m_rangos.TipoClienteHasta;
    c.AgentesTodos = CheckBoxAgentesTodos->isChecked();
    c.ConsolidarEmpresas = false;
    try {
        TFormConsumosAcumuladosPorArticulos hoja;
        hoja.InicializarDatos(c);
        if (MostrarHojaConsumos)
            MostrarHojaConsumos(hoja);
        else
            hoja.Previsualizar(this);
    } catch (...) {
        MostrarErrorYContinuar(std::current_exception());
    }
}

void TFormListadoClientesEstado::Button1Click()
{
    if (!DatosVentas)
        return;
    data::DataSet &q = *DatosVentas->qClientes;
    const bool fila = q.isActive() && !q.isEmpty();
    TFormHistoricoArticulosPorCliente h;
    h.IdCliente = IdFilaActual(*qnDBGridEstadisticasMensuales, QStringLiteral("IDCLIENTES"));
    h.qnDBEditLookupCliente->setText(fila ? q.fieldByName(QStringLiteral("CODIGO"))->asString() : QString());
    h.qnDBEditNombre->setText(fila ? q.fieldByName(QStringLiteral("NOMBRE"))->asString() : QString());
    if (MostrarHistorico)
        MostrarHistorico(h);
    else
        h.exec();
}
