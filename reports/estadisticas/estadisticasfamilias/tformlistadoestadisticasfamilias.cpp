#include "reports/estadisticas/estadisticasfamilias/tformlistadoestadisticasfamilias.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "controls/ordering/tlistasordenacion.h"
#include "core/components/tqnibstoredproc.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/servicios/exportarexcel.h"
#include "core/varios/varios.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/pasosinforme.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<TFormListadoEstadisticasFamilias> FormListadoEstadisticasFamilias;

namespace {

QString u(const char *texto)
{
    return QString::fromUtf8(texto);
}

using controlesinforme::boton;
using controlesinforme::casilla;

// What differs between the modes.
struct DatosModo
{
    const char *titulo;
    int tipoListado;
    const char *prefijoExcel;
    const char *fichero;
};
const DatosModo kModos[] = {
    {"Estadística:  Ventas Clientes / Familias por Meses", 8730, "Excel_EstadisticasMensualesFamilia",
     "EstadisticasMensualesFamilia.ini"},
    {"Estadística:  Ventas Clientes / Familias / Atículos por Meses", 8733, "Excel_EstadisticasMensualesArticulo",
     "EstadisticasMensualesArticulo.ini"},
    {"Estadística:  Comparativa Ventas Familias / Atículos por Meses", 8734, "Excel_ComparativaVentasPorMes",
     "ComparativaVentasPorMes.ini"},
};

const char *const kPeriodos[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL",
                                 "AGO", "SEP", "OCT", "NOV", "DIC", "ANIO"};

// Twelve month columns of a measure titled "<titulo>~<month>", and its year when asked.
QStringList columnasMeses(const char *medida, const char *titulo, bool anio)
{
    QStringList c;
    for (int m = 0; m < (anio ? 13 : 12); ++m)
        c << QStringLiteral("%1_%2_ECFM\t10\t%3~%4")
                 .arg(QLatin1String(medida), QLatin1String(kPeriodos[m]), u(titulo),
                      m < 12 ? u(NombresMeses[m + 1]) : u("Año"));
    return c;
}

// The designed columns of the mode-0 (or mode-1) grid.
QStringList columnasRejilla(bool articulos)
{
    QStringList c = {u("ANIO_ECFM\t6\tAño"), u("NOMBRECLIENTE_ECFM\t30\tCliente")};
    if (articulos)
        c << u("CODIGOARTICULO_ECFM\t12\tCód. Artículo") << u("NOMBREARTICULO_ECFM\t30\tArtículo");
    c << u("CANTIDAD_CAJAS_ANIO_ECFM\t10\tTotal~Cajas Año") << u("CANTIDAD_STOCK1_ANIO_ECFM\t10\tTotal~Stock1 Año")
      << u("CANTIDAD_STOCK2_ANIO_ECFM\t10\tTotal~Stock2 Año") << u("COSTEVENTA_ANIO_ECFM\t10\tTotal~Coste Año")
      << u("IMPORTEVENTA_ANIO_ECFM\t10\tTotal~Venta Año") << u("CODIGOCLIENTE_ECFM\t8\tCód. Cliente")
      << u("DIRECCION\t30\tDirección") << u("LOCALIDAD\t20\tLocalidad") << u("PROVINCIA_ECFM\t15\tProvincia")
      << u("TELEFONO1\t12\tTeléfono") << u("CODIGOPOSTAL\t8\tC. Postal")
      << u("COMUNIDAD_ECFM\t15\tComunidad~Autónoma");
    for (const auto &[medida, titulo] : {std::pair{"CANTIDAD_CAJAS", "Cajas"}, std::pair{"CANTIDAD_STOCK1", "Stock1"},
                                         std::pair{"CANTIDAD_STOCK2", "Stock2"}, std::pair{"COSTEVENTA", "Coste"},
                                         std::pair{"IMPORTEVENTA", "Venta"}})
        c << columnasMeses(medida, titulo, false);
    if (articulos)
        c << u("VOLUMEN_ECFM\t8\tVolumen") << u("CANTIDAD_LITROS_ANYO_ECFM\t10\tLitros~Año");
    c << u("CODIGOFAMILIA_ECFM\t6\tCód. Familia") << u("NOMBREFAMILIA_ECFM\t20\tFamilia")
      << u("CODIGOAGENTE_ECFM\t6\tCód. Agente") << u("NOMBREAGENTE_ECFM\t20\tAgente")
      << u("CODIGORUTA_ECFM\t6\tCód. Ruta") << u("NOMBRERUTA_ECFM\t20\tRuta") << u("CODIGOZONA_ECFM\t6\tCód. Zona")
      << u("NOMBREZONA_ECFM\t20\tZona") << u("DOCUMENTOINTERNO_ECFM\t6\tProforma")
      << u("FECHA_ESTADISTICA_ECFM\t10\tFecha~Estadística") << u("ANIOBLOQUEADO_ECFM\t6\tAño Bloqueado");
    if (articulos) {
        for (const auto &[medida, titulo] :
             {std::pair{"DEV_CANTIDAD_CAJAS", "Dev. Cajas"}, std::pair{"DEV_CANTIDAD_STOCK1", "Dev. Stock1"},
              std::pair{"DEV_CANTIDAD_STOCK2", "Dev. Stock2"}, std::pair{"DEV_COSTEVENTA", "Dev. Coste"},
              std::pair{"DEV_IMPORTEVENTA", "Dev. Venta"}})
            c << columnasMeses(medida, titulo, true);
        c << u("DEV_CANTIDAD_LITROS_ANYO_ECFM\t10\tDev. Litros~Año");
        c << columnasMeses("IMPORTEDTOVENTA", "Dto. Venta", true);
        c << columnasMeses("PROM_CANTIDAD_CAJAS", "Promo. Cajas", true);
        c << u("PROM_CANTIDAD_LITROS_ANYO_ECFM\t10\tPromo. Litros~Año");
        for (const auto &[medida, titulo] :
             {std::pair{"PROM_CANTIDAD_STOCK1", "Promo. Stock1"}, std::pair{"PROM_CANTIDAD_STOCK2", "Promo. Stock2"},
              std::pair{"PROM_COSTEVENTA", "Promo. Coste"}, std::pair{"PROM_IMPORTEVENTA", "Promo. Venta"}})
            c << columnasMeses(medida, titulo, true);
    }
    return c;
}

// A range of the selection page: its entity, control names, search window and the modes that
// show it.
struct RangoFormulario
{
    Entidad entidad;
    const char *titulo;
    const char *desde, *hasta, *todos;
    const char *ventana;
    bool modos[3];
};
const RangoFormulario kRangosFormulario[] = {
    {Entidad::Agentes, "Agentes", "qnDBEditLookupAgenteDesde", "qnDBEditLookupAgenteHasta", "CheckBoxAgentesTodos",
     "Seleccione un Agente", {true, true, true}},
    {Entidad::Clientes, "Clientes", "qnDBEditLookupClienteDesde", "qnDBEditLookupClienteHasta",
     "CheckBoxClientesTodos", "Seleccione un Cliente", {true, true, true}},
    {Entidad::FormasPago, "Forma de Pago", "qnDBEditLookupFormaPagoDesde", "qnDBEditLookupFormaPagoHasta",
     "CheckBoxFormasPagoTodas", "Seleccione un Cliente", {true, true, true}},
    {Entidad::Zonas, "Zonas", "qnDBEditLookupZonaDesde", "qnDBEditLookupZonaHasta", "CheckBoxZonasTodos",
     "Seleccione un Cliente", {true, true, true}},
    {Entidad::Rutas, "Rutas", "qnDBEditLookupRutaDesde", "qnDBEditLookupRutaHasta", "CheckBoxRutasTodas",
     "Seleccione un Grupo", {true, true, true}},
    {Entidad::Familias, "Familias", "qnDBEditLookupFamiliaDesde", "qnDBEditLookupFamiliaHasta",
     "CheckBoxFamiliasTodas", "Seleccione una Familia", {true, true, true}},
    {Entidad::Articulos, "Artículos", "qnDBEditLookupArticuloDesde", "qnDBEditLookupArticuloHasta",
     "CheckBoxArticulosTodos", "Seleccione una Familia", {false, true, true}},
    {Entidad::TiposClientes, "Tipo Clientes", "qnDBEditLookupTipoCliDesde", "qnDBEditLookupTipoCliHasta",
     "CheckBoxTiposCliTodos", "Seleccione una Familia", {false, false, true}},
    {Entidad::Almacenes, "Almacenes", "AlmacenesDesde", "AlmacenesHasta", "AlmacenesTodos", "", {false, false, true}},
};

} // namespace

TFormListadoEstadisticasFamilias::TFormListadoEstadisticasFamilias(QWidget *parent)
    : TFormInforme(parent, "FormListadoEstadisticasFamilias", u("Estadísticas de Ventas por Familias"), QString())
{
    crearSeleccion();
    // The print dialog follows every run from the button, also a failed one; "Listado" before any
    // run prints with what there is.
    Impresion = {ImprimirTras::Nunca, true, false};
    Peticion = [this] {
        ArgumentosSeleccion a;
        CopiarRangosSeleccion(m_rangos, a);
        // Only the customer, agent, route, zone, article and family ranges reach the print.
        for (QString *c : {&a.CodigoFormaPagoDesde, &a.CodigoFormaPagoHasta, &a.NombreFormaPagoDesde,
                           &a.NombreFormaPagoHasta, &a.CodigoTipoClienteDesde, &a.CodigoTipoClienteHasta,
                           &a.NombreTipoClienteDesde, &a.NombreTipoClienteHasta, &a.CodigoAlmacenDesde,
                           &a.CodigoAlmacenHasta, &a.NombreAlmacenDesde, &a.NombreAlmacenHasta})
            c->clear();
        a.FechaDesde = QDateTime(QDate(RxSpinEditAnioInicio->value(), 1, 1), QTime(0, 0));
        a.FechaHasta = QDateTime(QDate(RxSpinEditAnioFin->value(), 12, 31), QTime(0, 0));
        a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + LabelOrdenaporPorTexto;
        a.Usuario = UsuarioSesion;
        a.TotalizarPorAgenteCliente = TotalizarPorAgenteCliente;
        a.TotalizarPorZonaCliente = TotalizarPorZonaCliente;
        a.TotalizarPorRutaCliente = TotalizarPorRutaCliente;
        a.TotalizarPorFamilia = 1;
        a.TotalizarPorArticulo = 1;
        a.TipoListado = TipoListadoActual();
        data::DataSet *ds = DatasetModo();
        // A closed dataset (no query yet, or a failed one) is not offered.
        if (ds && ds->isActive())
            return pasosinforme::PeticionImpresion(a, {ds}, ds);
        return pasosinforme::PeticionImpresion(a, {}, nullptr);
    };
    FormListadoEstadisticasFamilias = this;
}

TFormListadoEstadisticasFamilias::~TFormListadoEstadisticasFamilias()
{
    if (DatosInformes && DatosInformes->QEstadisticasClientesFamilia->isActive())
        DatosInformes->QEstadisticasClientesFamilia->close();
    if (FormListadoEstadisticasFamilias == this)
        FormListadoEstadisticasFamilias = nullptr;
}

void TFormListadoEstadisticasFamilias::crearSeleccion()
{
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(TabSheetSeleccion);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    for (const RangoFormulario &r : kRangosFormulario) {
        OpcionesRango o;
        o.titulo = u(r.titulo);
        o.desde = QLatin1String(r.desde);
        o.hasta = QLatin1String(r.hasta);
        o.casilla = QLatin1String(r.todos);
        o.ventana = u(r.ventana);
        const int primera = fila;
        CrearRango(r.entidad, m_rangos, g, fila, o);
        // The row's widgets, shown in the modes that use the range.
        QList<QWidget *> widgets;
        for (int f = primera; f < fila; ++f)
            for (int c = 0; c < g->columnCount(); ++c)
                if (QLayoutItem *item = g->itemAtPosition(f, c); item && item->widget())
                    widgets << item->widget();
        for (QWidget *w : widgets)
            w->setProperty("modos", QVariant::fromValue(QList<QVariant>{r.modos[0], r.modos[1], r.modos[2]}));
    }
    g->setRowStretch(fila, 1);
    cuerpo->addWidget(rangos, 3);

    QWidget *derecha = TabSheetSeleccion;
    auto *v = new QVBoxLayout;
    RadioGroupAgrupacion = pasosinforme::GrupoRadio(
        derecha, "RadioGroupAgrupacion", QStringLiteral("  Agrupaciones y Subtotales  "),
        {QStringLiteral("  Por Agente y Cliente"), QStringLiteral("  Por Zona y Cliente"),
         QStringLiteral("  Por Ruta y Cliente")},
        1, [this] { OrdenPorAgrupacion(); });
    v->addWidget(RadioGroupAgrupacion);
    qnRadioGroupClientesBloqueados = pasosinforme::GrupoRadio(
        derecha, "qnRadioGroupClientesBloqueados", QStringLiteral("  Tipo de Clientes  "),
        {QStringLiteral("  Todos"), QStringLiteral("  Sin Bloqueos"), QStringLiteral("  Bloqueados")}, 1);
    v->addWidget(qnRadioGroupClientesBloqueados);

    // The years.
    LabelAnioDesde = new QLabel(u("Año Desde"), derecha);
    LabelAnioHasta = new QLabel(u("Año Hasta"), derecha);
    RxSpinEditAnioInicio = new QSpinBox(derecha);
    RxSpinEditAnioInicio->setObjectName(QStringLiteral("RxSpinEditAnioInicio"));
    RxSpinEditAnioFin = new QSpinBox(derecha);
    RxSpinEditAnioFin->setObjectName(QStringLiteral("RxSpinEditAnioFin"));
    for (QSpinBox *s : {RxSpinEditAnioInicio, RxSpinEditAnioFin})
        s->setRange(1900, 2999);
    pasosinforme::EnFila(v, {LabelAnioDesde, RxSpinEditAnioInicio, LabelAnioHasta, RxSpinEditAnioFin}, 0);
    connect(RxSpinEditAnioFin, &QSpinBox::valueChanged, this, [this] { RxSpinEditAnioFinChange(); });

    SpeedButtonRegenerar = boton(derecha, "SpeedButtonRegenerar", u(" Regenerar Estadísticas"));
    CheckBoxRegenerarEstadisticas = casilla(derecha, "CheckBoxRegenerarEstadisticas", QString());
    pasosinforme::EnFila(v, {SpeedButtonRegenerar, CheckBoxRegenerarEstadisticas}, 1);
    connect(SpeedButtonRegenerar, &QPushButton::clicked, this, [this] {
        MostrarAviso(u("\r\n\r\n\r\nSi marca esta opción se regenerarán las estadísticas desde el año \r\n\r\n")
                     + QString::number(RxSpinEditAnioInicio->value()) + QStringLiteral(" al año ")
                     + QString::number(RxSpinEditAnioFin->value()) + QStringLiteral(" de TODOS los Clientes."));
    });
    SpeedButtonConsolidar = boton(derecha, "SpeedButtonConsolidar", QStringLiteral(" Consolidar Empresas    "));
    CheckBoxConsolidarEmpresas = casilla(derecha, "CheckBoxConsolidarEmpresas", QString());
    pasosinforme::EnFila(v, {SpeedButtonConsolidar, CheckBoxConsolidarEmpresas}, 1);
    connect(SpeedButtonConsolidar, &QPushButton::clicked, this, [] {
        MostrarAviso(u("\r\n\r\nSi marca esta opción obtendrá un listado totalizado\r\nde todas las empresas que "
                       "pertenecen al mismo grupo.\r\n\r\nSolo pueden utilizar esta opción los usuarios de nivel 1, "
                       "2 y 3.\r\nConsulte con su Administrador de Tessara SQL."));
    });

    LabelOrdenadoPorTitulo = new QLabel(QStringLiteral("Ordenado Por: "), derecha);
    LabelOrdenadorPor = new QLabel(derecha);
    LabelOrdenadorPor->setObjectName(QStringLiteral("LabelOrdenadorPor"));
    pasosinforme::EnFila(v, {LabelOrdenadoPorTitulo, LabelOrdenadorPor}, 1);

    pasosinforme::CerrarOpciones(*this, cuerpo, v, BotonConfirmar, qnBotonCerrar, [this] { BotonConfirmarClick(); });
    PageControlOpciones->setTabText(PageControlOpciones->indexOf(TabSheetSeleccion), u("  Selección  "));
}

void TFormListadoEstadisticasFamilias::crearDetalle()
{
    const int modo = qBound(0, Tipo_Entrada, 2);
    NombresResultado n;
    n.pagina = MIRANDEL_CONTROL(TabSheetDetalle);
    switch (modo) {
    case 0: n.rejilla = MIRANDEL_CONTROL(qnDBGridEstadisticasMensualesFamilia); break;
    case 1: n.rejilla = MIRANDEL_CONTROL(qnDBGridEstadisticasMensualesArticulo); break;
    default: n.rejilla = MIRANDEL_CONTROL(qnDBGridComparativaVentasPorMes); break;
    }
    n.columnas = MIRANDEL_CONTROL(BotonColumnas);
    n.listado = MIRANDEL_CONTROL(SpeedButtonListadoConsulta);
    n.excel = MIRANDEL_CONTROL(SpeedButtonExcel);
    n.cerrar = MIRANDEL_CONTROL(SpeedButtonCerrar);
    Detalle = new PaginaResultado(*this, u("  Detalle  "), n);
    Detalle->Fichero = QLatin1String(kModos[modo].fichero);
    if (modo < 2)
        Detalle->Columnas(columnasRejilla(modo == 1),
                          {QStringLiteral("DOCUMENTOINTERNO_ECFM;CheckBox;1;0"),
                           QStringLiteral("ANIOBLOQUEADO_ECFM;CheckBox;1;0")});
    Detalle->AplicarColores(PaginaResultado::Colores::Lineas);
    Detalle->PrefijoExcel = QLatin1String(kModos[modo].prefijoExcel);
    Detalle->Filas = DatasetModo();
    Detalle->Construir = [this] {
        if (Modo() == ModoFamilias::Familias)
            PrepararConsultaFamilias();
        else
            PrepararConsultaArticulos();
    };
    if (DatosInformes) {
        data::DataSource *fuentes[] = {DatosInformes->dsEstadisticasClientesFamilias,
                                       DatosInformes->dsEstadisticasClientesFamiliasArticulo,
                                       DatosInformes->dsComparativaVentasPorMes};
        Detalle->Rejilla->setDataSource(fuentes[modo]);
    }
    Detalle->Rejilla->setAlternatingRowColor(14675965);
    ResultadoActivo = Detalle;

    ListasOrden = new TListasOrdenacion(TabSheetDetalle);
    ListasOrden->setObjectName(QStringLiteral("ListasOrden"));
    ListasOrden->Cargar(CamposOrdenacionFamilias());
    ListasOrden->AscDes->setItemIndex(1);
    Detalle->FilaPropia()->addWidget(ListasOrden, 1);
    SpeedButtonListadoConsulta->setToolTip(u("Imprimir Listado"));
    SpeedButtonExcel->setToolTip(u("Exportación a Excel"));
    SpeedButtonCerrar->setToolTip(u("Cerrar Consulta"));
    SpeedButtonListadoConsulta->disconnect();
    connect(SpeedButtonListadoConsulta, &QPushButton::clicked, this, [this] { ImprimirEstadistica(); });
    SpeedButtonExcel->disconnect();
    connect(SpeedButtonExcel, &QPushButton::clicked, this, [this] { SpeedButtonExcelClick(); });
}

void TFormListadoEstadisticasFamilias::aplicarModo()
{
    const int modo = qBound(0, Tipo_Entrada, 2);
    fcLabelTitulo->setText(u(kModos[modo].titulo));
    for (QWidget *w : TabSheetSeleccion->findChildren<QWidget *>()) {
        const QVariant modos = w->property("modos");
        if (modos.isValid())
            w->setVisible(modos.toList().value(modo).toBool());
    }
    RadioGroupAgrupacion->setVisible(modo == 0);
    const bool ordenVisible = modo != 0;
    LabelOrdenadoPorTitulo->setVisible(ordenVisible);
    LabelOrdenadorPor->setVisible(ordenVisible);
    LabelOrdenadorPor->setText(modo == 1 ? u("Cliente, Clase Envase, Familia y Artículo") : u("Familia y Artículo"));
    SpeedButtonRegenerar->setVisible(modo != 2);
    CheckBoxRegenerarEstadisticas->setVisible(modo != 2);
    CheckBoxRegenerarEstadisticas->setChecked(modo != 0);
    SpeedButtonConsolidar->setVisible(modo != 2);
    CheckBoxConsolidarEmpresas->setVisible(modo != 2);
    LabelAnioDesde->setVisible(modo != 2);
    LabelAnioHasta->setVisible(modo != 2);
    qnRadioGroupClientesBloqueados->setVisible(modo == 2);
}

void TFormListadoEstadisticasFamilias::FormShow()
{
    if (!Detalle)
        crearDetalle();
    aplicarModo();
    const int anio = AnioActual > 0 ? AnioActual : QDate::currentDate().year();
    RxSpinEditAnioInicio->setValue(anio - 1);
    RxSpinEditAnioFin->setValue(anio);
    RxSpinEditAnioFinChange();
    Detalle->CargarDisposicion();
    OrdenPorAgrupacion();
}

ModoFamilias TFormListadoEstadisticasFamilias::Modo() const
{
    return Tipo_Entrada == 1 ? ModoFamilias::Articulos : ModoFamilias::Familias;
}

void TFormListadoEstadisticasFamilias::RxSpinEditAnioFinChange()
{
    RxSpinEditAnioInicio->setValue(RxSpinEditAnioFin->value() - 1);
}

SeleccionFamilias TFormListadoEstadisticasFamilias::SeleccionActual() const
{
    SeleccionFamilias s;
    static_cast<RangosSeleccion &>(s) = m_rangos;
    // The statements compare the texts of the edits as they stand.
    for (const RangoFormulario &r : kRangosFormulario) {
        if (Todos(r.entidad))
            continue;
        s.Aplicados << r.entidad;
        if (const FilaRango *f = Rango(r.entidad)) {
            const DefinicionEntidad &def = DefinicionDe(r.entidad);
            s.*def.desde = f->TextoDesde ? f->TextoDesde->text() : QString();
            s.*def.hasta = f->TextoHasta ? f->TextoHasta->text() : QString();
        }
    }
    s.Modo = Modo();
    s.AnioDesde = RxSpinEditAnioInicio->value();
    s.AnioHasta = RxSpinEditAnioFin->value();
    s.Consolidar = CheckBoxConsolidarEmpresas->isChecked();
    s.Empresa = IdEmpresaSesion;
    s.GrupoEmpresas = IdGrupoEmpresasSesion;
    if (ListasOrden) {
        s.OrdenadoPor = ListasOrden->Orden();
        s.Descendente = !ListasOrden->Ascendente();
    }
    return s;
}

void TFormListadoEstadisticasFamilias::OrdenPorAgrupacion()
{
    TotalizarPorAgenteCliente = TotalizarPorZonaCliente = TotalizarPorRutaCliente = 0;
    if (!ListasOrden)
        return;
    ListasOrden->Cargar(CamposOrdenacionFamilias());
    if (Tipo_Entrada == 2)
        return;
    const OrdenAgrupacion o = ::OrdenPorAgrupacion(Modo(), RadioGroupAgrupacion->ItemIndex());
    for (const QString &campo : o.items) {
        const QList<QListWidgetItem *> items = ListasOrden->CamposDisponibles->findItems(campo, Qt::MatchExactly);
        if (items.isEmpty())
            continue;
        ListasOrden->CamposDisponibles->setCurrentItem(items.first());
        ListasOrden->OrdenAgregarUnoClick();
    }
    LabelOrdenaporPorTexto = o.etiqueta;
    switch (o.agrupacion) {
    case 0: TotalizarPorAgenteCliente = 1; break;
    case 1: TotalizarPorZonaCliente = 1; break;
    case 2: TotalizarPorRutaCliente = 1; break;
    default: break;
    }
}

void TFormListadoEstadisticasFamilias::ConstruirOrderBy()
{
    const SeleccionFamilias s = SeleccionActual();
    OrderByListado = Modo() == ModoFamilias::Articulos ? OrderByArticulos(s.Descendente)
                                                      : ::ConstruirOrderBy(s.OrdenadoPor, s.Descendente, s.Consolidar);
}

void TFormListadoEstadisticasFamilias::PrepararConsultaFamilias()
{
    TqnIBQueryCalculada &q = *DatosInformes->QEstadisticasClientesFamilia;
    q.close();
    ConstruirOrderBy();
    ConsultaEstadisticasFamilias(SeleccionActual(), OrderByListado).aplicar(q);
}

void TFormListadoEstadisticasFamilias::PrepararConsultaArticulos()
{
    TqnIBQueryCalculada &q = *DatosInformes->QEstadisticasClientesFamiliaArticulo;
    q.close();
    ConstruirOrderBy();
    ConsultaEstadisticasFamilias(SeleccionActual(), OrderByListado).aplicar(q);
}

data::DataSet *TFormListadoEstadisticasFamilias::DatasetModo() const
{
    if (!DatosInformes)
        return nullptr;
    switch (Tipo_Entrada) {
    case 1: return DatosInformes->QEstadisticasClientesFamiliaArticulo;
    case 2: return DatosInformes->RxComparativaVentasPorMes;
    default: return DatosInformes->QEstadisticasClientesFamilia;
    }
}

TqnDBGrid *TFormListadoEstadisticasFamilias::RejillaModo() const
{
    return Detalle ? Detalle->Rejilla : nullptr;
}

int TFormListadoEstadisticasFamilias::TipoListadoActual() const
{
    return kModos[qBound(0, Tipo_Entrada, 2)].tipoListado;
}

bool TFormListadoEstadisticasFamilias::ObtenerEstadistica()
{
    const bool hecho = EjecutarInforme();
    if (hecho) {
        CheckBoxRegenerarEstadisticas->setChecked(false);
        CheckBoxConsolidarEmpresas->setChecked(false);
    } else {
        MostrarPagina(TabSheetSeleccion);
    }
    return hecho;
}

ResultadoRegeneracion TFormListadoEstadisticasFamilias::RegenerarEstadisticas()
{
    if (Tipo_Entrada == 2)
        return ResultadoRegeneracion::Hecha;
    const bool articulos = Modo() == ModoFamilias::Articulos;
    struct Valores
    {
        int todosClientes, todasFamilias, todosArticulos;
        QString clientes[2], familias[2], articulos[2];
        int anios[2];
    };
    auto texto = [this](Entidad e, bool hasta) {
        const FilaRango *f = Rango(e);
        QLineEdit *ed = f ? (hasta ? f->TextoHasta : f->TextoDesde) : nullptr;
        return ed ? ed->text() : QString();
    };
    const Valores v{Todos(Entidad::Clientes) ? 1 : 0,
                    Todos(Entidad::Familias) ? 1 : 0,
                    Todos(Entidad::Articulos) ? 1 : 0,
                    {texto(Entidad::Clientes, false), texto(Entidad::Clientes, true)},
                    {texto(Entidad::Familias, false), texto(Entidad::Familias, true)},
                    {texto(Entidad::Articulos, false), texto(Entidad::Articulos, true)},
                    {RxSpinEditAnioInicio->value(), RxSpinEditAnioFin->value()}};
    PeticionRegeneracion p;
    p.procedimiento =
        articulos ? QStringLiteral("PRCARGARESTADISTICACLIFAMARTMES") : QStringLiteral("PRCARGARESTADISTICASCLIFAMMES");
    p.consolidar = CheckBoxConsolidarEmpresas->isChecked();
    p.textoEspera = articulos ? u("Regenerando Estadísticas de Clientes por Artículos ...")
                              : u("Regenerando Estadísticas de Clientes por Familias ...");
    p.conservarTexto = true;
    p.cerrarDatos = [articulos] {
        if (!DatosInformes)
            return;
        if (articulos)
            DatosInformes->QEstadisticasClientesFamiliaArticulo->close();
        else
            DatosInformes->QEstadisticasClientesFamilia->close();
    };
    p.parametros = [v, articulos](TqnIBStoredProc &sp) {
        sp.setParam(QStringLiteral("PARCODCLIENTEINICIAL"), v.clientes[0]);
        sp.setParam(QStringLiteral("PARCODCLIENTEFINAL"), v.clientes[1]);
        sp.setParam(QStringLiteral("PARCLIENTESTODOS"), v.todosClientes);
        sp.setParam(QStringLiteral("PARCODFAMILIAINICIAL"), v.familias[0]);
        sp.setParam(QStringLiteral("PARCODFAMILIAFINAL"), v.familias[1]);
        sp.setParam(QStringLiteral("PARFAMILIASTODAS"), v.todasFamilias);
        if (articulos) {
            sp.setParam(QStringLiteral("PARCODARTICULOINICIAL"), v.articulos[0]);
            sp.setParam(QStringLiteral("PARCODARTICULOFINAL"), v.articulos[1]);
            sp.setParam(QStringLiteral("PARARTICULOSTODOS"), v.todosArticulos);
        }
        sp.setParam(QStringLiteral("PARANIOINICIO"), v.anios[0]);
        sp.setParam(QStringLiteral("PARANIOFIN"), v.anios[1]);
    };
    return ::RegenerarEstadisticas(p, PanelEspera);
}

void TFormListadoEstadisticasFamilias::BotonConfirmarClick()
{
    if (Tipo_Entrada == 2) {
        MostrarAviso(u("\r\nLa comparativa de ventas por meses todavía no está disponible en este programa."));
        return;
    }
    if (!SeleccionValida())
        return;
    // A database error of the regeneration ends the click; any other error was reported and the
    // query and the print follow.
    if (CheckBoxRegenerarEstadisticas->isChecked()
        && RegenerarEstadisticas() == ResultadoRegeneracion::ErrorBaseDatos)
        return;
    OrdenPorAgrupacion();
    ObtenerEstadistica();
    ImprimirEstadistica();
}

void TFormListadoEstadisticasFamilias::ImprimirEstadistica()
{
    ImprimirListado();
}

void TFormListadoEstadisticasFamilias::SpeedButtonExcelClick()
{
    if (!DatosInformes || !Detalle)
        return;
    ExportarExcel(Detalle->Rejilla->DataSource(), Detalle->PrefijoExcel);
}
