/*
 * Runs the family statistics form, which serves three listings chosen by Tipo_Entrada: sales by
 * customer and family, the same by article, and a comparison of sales with the year before. The
 * constructor creates the selection controls of all modes and the print request; the first show
 * adds a result page for the mode then in force, and every show resets periods, visibility and
 * ordering. Confirming validates, regenerates the statistics if ticked, runs the query and prints.
 * Modes 0 and 1 read a prepared statistics table through one SQL statement. Mode 2 fills a memory
 * table in passes: year N, then year N-1 matched onto it, then the accumulated figures, which need
 * both periods fixed in m_periodos.
 */
#include "reports/estadisticas/estadisticasfamilias/tformlistadoestadisticasfamilias.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "controls/ordering/tlistasordenacion.h"
#include "core/components/tqnibquery.h"
#include "core/components/tqnibstoredproc.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/servicios/exportarexcel.h"
#include "core/varios/varios.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/pasosinforme.h"
#include "reports/estadisticas/comun/opcionesestadisticas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor. Being a QPointer, it also turns null by
// itself once the form it points to is destroyed.
QPointer<TFormListadoEstadisticasFamilias> FormListadoEstadisticasFamilias;

namespace {

using controlesinforme::boton;
using controlesinforme::casilla;

// What differs between the modes.
struct DatosModo
{
    // Holds accented letters, so it is read with fromUtf8; the prefix and the file name are plain
    // ASCII and read as Latin-1.
    const char *titulo;
    // Passed to the print request as TipoListado, which tells the listing which of the three modes
    // it prints.
    int tipoListado;
    const char *prefijoExcel;
    const char *fichero;
};
// Indexed by Tipo_Entrada, held within 0 to 2 by the callers, so the order of the entries is the
// order of the modes.
const DatosModo kModos[] = {
    {"Estadística:  Ventas Clientes / Familias por Meses", 8730, "Excel_EstadisticasMensualesFamilia",
     "EstadisticasMensualesFamilia.ini"},
    {"Estadística:  Ventas Clientes / Familias / Atículos por Meses", 8733, "Excel_EstadisticasMensualesArticulo",
     "EstadisticasMensualesArticulo.ini"},
    {"Estadística:  Comparativa Ventas Familias / Atículos por Meses", 8734, "Excel_ComparativaVentasPorMes",
     "ComparativaVentasPorMes.ini"},
};

// The position is the month number less one; position 12 is the year and has no entry in the table
// of month names.
const char *const kPeriodos[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL",
                                 "AGO", "SEP", "OCT", "NOV", "DIC", "ANIO"};

// Twelve month columns of a measure titled "<titulo>~<month>", and its year when asked.
QStringList columnasMeses(const char *medida, const char *titulo, bool anio)
{
    QStringList c;
    // NombresMeses counts from 1, hence m + 1. The thirteenth round takes the title "Año" instead,
    // so the name table is not read past December.
    for (int m = 0; m < (anio ? 13 : 12); ++m)
        c << QStringLiteral("%1_%2_ECFM\t10\t%3~%4")
                 .arg(QLatin1String(medida), QLatin1String(kPeriodos[m]), QString::fromUtf8(titulo),
                      m < 12 ? QString::fromUtf8(NombresMeses[m + 1]) : QStringLiteral("Año"));
    return c;
}

// The designed columns of the mode-0 (or mode-1) grid.
QStringList columnasRejilla(bool articulos)
{
    // Each entry is field name, width and title, separated by tabs. The field names are the ones
    // the statement yields, without table: CLIENTES.DIRECCION arrives as DIRECCION.
    QStringList c = {QStringLiteral("ANIO_ECFM\t6\tAño"), QStringLiteral("NOMBRECLIENTE_ECFM\t30\tCliente")};
    if (articulos)
        c << QStringLiteral("CODIGOARTICULO_ECFM\t12\tCód. Artículo") << QStringLiteral("NOMBREARTICULO_ECFM\t30\tArtículo");
    c << QStringLiteral("CANTIDAD_CAJAS_ANIO_ECFM\t10\tTotal~Cajas Año") << QStringLiteral("CANTIDAD_STOCK1_ANIO_ECFM\t10\tTotal~Stock1 Año")
      << QStringLiteral("CANTIDAD_STOCK2_ANIO_ECFM\t10\tTotal~Stock2 Año") << QStringLiteral("COSTEVENTA_ANIO_ECFM\t10\tTotal~Coste Año")
      << QStringLiteral("IMPORTEVENTA_ANIO_ECFM\t10\tTotal~Venta Año") << QStringLiteral("CODIGOCLIENTE_ECFM\t8\tCód. Cliente")
      << QStringLiteral("DIRECCION\t30\tDirección") << QStringLiteral("LOCALIDAD\t20\tLocalidad") << QStringLiteral("PROVINCIA_ECFM\t15\tProvincia")
      << QStringLiteral("TELEFONO1\t12\tTeléfono") << QStringLiteral("CODIGOPOSTAL\t8\tC. Postal")
      << QStringLiteral("COMUNIDAD_ECFM\t15\tComunidad~Autónoma");
    // The year columns of these five measures are already placed near the start as totals, so only
    // the twelve months are added here; passing true would list the year twice.
    for (const auto &[medida, titulo] : {std::pair{"CANTIDAD_CAJAS", "Cajas"}, std::pair{"CANTIDAD_STOCK1", "Stock1"},
                                         std::pair{"CANTIDAD_STOCK2", "Stock2"}, std::pair{"COSTEVENTA", "Coste"},
                                         std::pair{"IMPORTEVENTA", "Venta"}})
        c << columnasMeses(medida, titulo, false);
    if (articulos)
        c << QStringLiteral("VOLUMEN_ECFM\t8\tVolumen") << QStringLiteral("CANTIDAD_LITROS_ANYO_ECFM\t10\tLitros~Año");
    c << QStringLiteral("CODIGOFAMILIA_ECFM\t6\tCód. Familia") << QStringLiteral("NOMBREFAMILIA_ECFM\t20\tFamilia")
      << QStringLiteral("CODIGOAGENTE_ECFM\t6\tCód. Agente") << QStringLiteral("NOMBREAGENTE_ECFM\t20\tAgente")
      << QStringLiteral("CODIGORUTA_ECFM\t6\tCód. Ruta") << QStringLiteral("NOMBRERUTA_ECFM\t20\tRuta") << QStringLiteral("CODIGOZONA_ECFM\t6\tCód. Zona")
      << QStringLiteral("NOMBREZONA_ECFM\t20\tZona") << QStringLiteral("DOCUMENTOINTERNO_ECFM\t6\tProforma")
      << QStringLiteral("FECHA_ESTADISTICA_ECFM\t10\tFecha~Estadística") << QStringLiteral("ANIOBLOQUEADO_ECFM\t6\tAño Bloqueado");
    if (articulos) {
        // Returns, discounts and promotions have no total column further up, so here each measure
        // brings its year as a thirteenth column. The litres exist only for the year and are
        // listed singly.
        for (const auto &[medida, titulo] :
             {std::pair{"DEV_CANTIDAD_CAJAS", "Dev. Cajas"}, std::pair{"DEV_CANTIDAD_STOCK1", "Dev. Stock1"},
              std::pair{"DEV_CANTIDAD_STOCK2", "Dev. Stock2"}, std::pair{"DEV_COSTEVENTA", "Dev. Coste"},
              std::pair{"DEV_IMPORTEVENTA", "Dev. Venta"}})
            c << columnasMeses(medida, titulo, true);
        c << QStringLiteral("DEV_CANTIDAD_LITROS_ANYO_ECFM\t10\tDev. Litros~Año");
        c << columnasMeses("IMPORTEDTOVENTA", "Dto. Venta", true);
        c << columnasMeses("PROM_CANTIDAD_CAJAS", "Promo. Cajas", true);
        c << QStringLiteral("PROM_CANTIDAD_LITROS_ANYO_ECFM\t10\tPromo. Litros~Año");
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
    // Indexed by Tipo_Entrada. It decides which rows aplicarModo shows, and its last entry also
    // decides whether leerRangos reads the range for the comparison.
    bool modos[3];
};
// The order here is the order of the rows on the page. Families are offered in all modes, articles
// from mode 1 on, customer types and warehouses only in the comparison.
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
    : TFormInforme(parent, "FormListadoEstadisticasFamilias", QStringLiteral("Estadísticas de Ventas por Familias"), QString())
{
    // Builds the controls of all three modes; the result page has to wait for FormShow, because
    // its grid depends on Tipo_Entrada.
    crearSeleccion();
    // The print dialog follows every run from the button, also a failed one; "Listado" before any
    // run prints with what there is.
    Impresion = {ImprimirTras::Nunca, true, false};
    // Reads the controls when the request is made, not when the form is built, so the print
    // carries the selection as it stands at that moment.
    Peticion = [this] {
        ArgumentosSeleccion a;
        CopiarRangosSeleccion(m_rangos, a);
        // Only the customer, agent, route, zone, article and family ranges reach the print.
        for (QString *c : {&a.CodigoFormaPagoDesde, &a.CodigoFormaPagoHasta, &a.NombreFormaPagoDesde,
                           &a.NombreFormaPagoHasta, &a.CodigoTipoClienteDesde, &a.CodigoTipoClienteHasta,
                           &a.NombreTipoClienteDesde, &a.NombreTipoClienteHasta, &a.CodigoAlmacenDesde,
                           &a.CodigoAlmacenHasta, &a.NombreAlmacenDesde, &a.NombreAlmacenHasta})
            c->clear();
        // The years are passed as full calendar years: 2023 and 2024 give 01/01/2023 to
        // 31/12/2024. In the comparison these are the years N-1 and N, not the months chosen.
        a.FechaDesde = QDateTime(QDate(RxSpinEditAnioInicio->value(), 1, 1), QTime(0, 0));
        a.FechaHasta = QDateTime(QDate(RxSpinEditAnioFin->value(), 12, 31), QTime(0, 0));
        // The text is left behind by OrdenPorAgrupacion in modes 0 and 1 and by ObtenerComparativa
        // in mode 2, so one of them has to run before the print.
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
    // The data module is tested first, as it may not exist when the form is destroyed.
    if (DatosInformes && DatosInformes->QEstadisticasClientesFamilia->isActive())
        DatosInformes->QEstadisticasClientesFamilia->close();
    // Another instance may have put itself into the global pointer meanwhile; then its entry has
    // to stay.
    if (FormListadoEstadisticasFamilias == this)
        FormListadoEstadisticasFamilias = nullptr;
}

// Creates the controls of every mode at once, and aplicarModo later hides those the current mode
// does not use. Signals are connected after the initial values are set, so no handler runs while
// some of the controls it touches are still missing.
void TFormListadoEstadisticasFamilias::crearSeleccion()
{
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(TabSheetSeleccion);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    for (const RangoFormulario &r : kRangosFormulario) {
        OpcionesRango o;
        o.titulo = QString::fromUtf8(r.titulo);
        o.desde = QLatin1String(r.desde);
        o.hasta = QLatin1String(r.hasta);
        o.casilla = QLatin1String(r.todos);
        o.ventana = QString::fromUtf8(r.ventana);
        // CrearRango moves fila on by the rows it uses; the rows from primera up to the new fila
        // therefore belong to this range.
        const int primera = fila;
        CrearRango(r.entidad, m_rangos, g, fila, o);
        // The row's widgets, shown in the modes that use the range.
        QList<QWidget *> widgets;
        // A widget that spans several columns is found once per cell. That does no harm, since it
        // just receives the same property again.
        for (int f = primera; f < fila; ++f)
            for (int c = 0; c < g->columnCount(); ++c)
                if (QLayoutItem *item = g->itemAtPosition(f, c); item && item->widget())
                    widgets << item->widget();
        // The mode flags travel with the widget as a dynamic property, so aplicarModo can show or
        // hide it without knowing which range it belongs to.
        for (QWidget *w : widgets)
            w->setProperty("modos", QVariant::fromValue(QList<QVariant>{r.modos[0], r.modos[1], r.modos[2]}));
    }
    QWidget *derecha = TabSheetSeleccion;
    QVBoxLayout *v = CerrarRangos(TabSheetSeleccion, g, fila, cuerpo, rangos);
    // A change of grouping reloads the default ordering at once. Before the first show there is no
    // ordering list yet, and OrdenPorAgrupacion returns early for that case.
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
    LabelAnioDesde = new QLabel(QStringLiteral("Año Desde"), derecha);
    LabelAnioHasta = new QLabel(QStringLiteral("Año Hasta"), derecha);
    RxSpinEditAnioInicio = new QSpinBox(derecha);
    RxSpinEditAnioInicio->setObjectName(QStringLiteral("RxSpinEditAnioInicio"));
    RxSpinEditAnioFin = new QSpinBox(derecha);
    RxSpinEditAnioFin->setObjectName(QStringLiteral("RxSpinEditAnioFin"));
    // Raising the minimum to 1900 changes the value of a new spin box and emits valueChanged. This
    // has to happen before the connections below, as the handlers use period controls that are
    // created later.
    for (QSpinBox *s : {RxSpinEditAnioInicio, RxSpinEditAnioFin})
        s->setRange(1900, 2999);
    RadioButtonYearDesde = new QRadioButton(derecha);
    RadioButtonYearDesde->setObjectName(QStringLiteral("RadioButtonYearDesde"));
    RadioButtonYearHasta = new QRadioButton(derecha);
    RadioButtonYearHasta->setObjectName(QStringLiteral("RadioButtonYearHasta"));
    // The group limits the exclusive choice to these two buttons, independent of other radio
    // buttons on the same page.
    auto *anios = new QButtonGroup(derecha);
    anios->addButton(RadioButtonYearDesde);
    anios->addButton(RadioButtonYearHasta);
    pasosinforme::EnFila(v,
                         {LabelAnioDesde, RadioButtonYearDesde, RxSpinEditAnioInicio, LabelAnioHasta,
                          RadioButtonYearHasta, RxSpinEditAnioFin},
                         0);
    connect(RxSpinEditAnioFin, &QSpinBox::valueChanged, this, [this] { RxSpinEditAnioFinChange(); });
    connect(RxSpinEditAnioInicio, &QSpinBox::valueChanged, this, [this] { RxSpinEditAnioInicioChange(); });
    // clicked is emitted by the user or by click(), but not by setChecked. aplicarModo relies on
    // this when it presets the button without running the handler.
    connect(RadioButtonYearDesde, &QRadioButton::clicked, this, [this] { RadioButtonYearDesdeClick(); });
    connect(RadioButtonYearHasta, &QRadioButton::clicked, this, [this] { RadioButtonYearHastaClick(); });
    crearPeriodoComparativa(derecha, v);

    // The help text is given as a function because it names the two years, which may have changed
    // since the form was built.
    std::tie(SpeedButtonRegenerar, CheckBoxRegenerarEstadisticas) = pasosinforme::FilaOpcion(
        derecha, v, "SpeedButtonRegenerar", QStringLiteral(" Regenerar Estadísticas"), "CheckBoxRegenerarEstadisticas", [this] {
            return QStringLiteral("\r\n\r\n\r\nSi marca esta opción se regenerarán las estadísticas desde el año \r\n\r\n")
                   + QString::number(RxSpinEditAnioInicio->value()) + QStringLiteral(" al año ")
                   + QString::number(RxSpinEditAnioFin->value()) + QStringLiteral(" de TODOS los Clientes.");
        });
    std::tie(SpeedButtonConsolidar, CheckBoxConsolidarEmpresas) = pasosinforme::FilaOpcion(
        derecha, v, "SpeedButtonConsolidar", QStringLiteral(" Consolidar Empresas    "), "CheckBoxConsolidarEmpresas",
        QStringLiteral("\r\n\r\nSi marca esta opción obtendrá un listado totalizado\r\nde todas las empresas que "
          "pertenecen al mismo grupo.\r\n\r\nSolo pueden utilizar esta opción los usuarios de nivel 1, "
          "2 y 3.\r\nConsulte con su Administrador de Tessara SQL."));

    LabelOrdenadoPorTitulo = new QLabel(QStringLiteral("Ordenado Por: "), derecha);
    LabelOrdenadorPor = new QLabel(derecha);
    LabelOrdenadorPor->setObjectName(QStringLiteral("LabelOrdenadorPor"));
    pasosinforme::EnFila(v, {LabelOrdenadoPorTitulo, LabelOrdenadorPor}, 1);

    pasosinforme::CerrarOpciones(*this, cuerpo, v, BotonConfirmar, qnBotonCerrar, [this] { BotonConfirmarClick(); });
    PageControlOpciones->setTabText(PageControlOpciones->indexOf(TabSheetSeleccion), QStringLiteral("  Selección  "));
}

// Builds the period panel of the comparison. One set of controls edits either year, depending on
// the year button checked; year N lives in the two visible pickers, year N-1 in FechaDesde_N1 and
// FechaHasta_N1, with two hidden pickers as a copy for the date check.
void TFormListadoEstadisticasFamilias::crearPeriodoComparativa(QWidget *padre, QVBoxLayout *columna)
{
    static const char *const kAyuda =
        "Si especifica un intervalo de fechas, no se tendrán en cuenta los dias.\r\n \r\nEjp: si selecciona el "
        "periodo del 01/01/2007 al 15/01/2007 se mostrarán las \r\nestadísticas del mes de Enero al completo, no de "
        "los primeros 15 dias.";
    PanelPeriodoComparativa = new QGroupBox(padre);
    PanelPeriodoComparativa->setObjectName(QStringLiteral("PanelPeriodoComparativa"));
    auto *g = new QGridLayout(PanelPeriodoComparativa);
    // The item positions are the period types used by CalcularFechasPeriodo and DiasDeEleccion: 0
    // month, 1 quarter, 2 half year, 3 free dates.
    suiRadioGroupFechas = pasosinforme::GrupoRadio(
        PanelPeriodoComparativa, "suiRadioGroupFechas", QStringLiteral("  Periodo  "),
        {QStringLiteral("Mes"), QStringLiteral("Trimestre"), QStringLiteral("Semestral"), QStringLiteral("Especificar")},
        1, [this] { suiRadioGroupFechasClick(); });
    suiRadioGroupFechas->setToolTip(QString::fromUtf8(kAyuda));
    // The tag equals the position of the matching radio item and is handed on as the period type.
    // The signal activated reports choices made by the user, not changes from code, so filling the
    // list and setting its index starts no calculation.
    auto lista = [this](const char *nombre, const QStringList &items, int tag) {
        auto *c = new QComboBox(PanelPeriodoComparativa);
        c->setObjectName(QLatin1String(nombre));
        c->addItems(items);
        c->setCurrentIndex(0);
        c->setVisible(false);
        connect(c, &QComboBox::activated, this, [this, tag] { suiComboBoxMesClick(tag); });
        return c;
    };
    suiComboBoxMes = lista("suiComboBoxMes",
                           {QStringLiteral(" Enero"), QStringLiteral(" Febrero"), QStringLiteral(" Marzo"),
                            QStringLiteral(" Abril"), QStringLiteral(" Mayo"), QStringLiteral(" Junio"),
                            QStringLiteral(" Julio"), QStringLiteral(" Agosto"), QStringLiteral(" Septiembre"),
                            QStringLiteral(" Octubre"), QStringLiteral(" Noviembre"), QStringLiteral(" Diciembre")},
                           0);
    suiComboBoxTrimestre = lista("suiComboBoxTrimestre",
                                 {QStringLiteral(" Enero - Marzo"), QStringLiteral(" Abril - Junio"),
                                  QStringLiteral(" Julio - Septiembre"), QStringLiteral(" Octubre - Diciembre")},
                                 1);
    suiComboBoxSemestre =
        lista("suiComboBoxSemestre", {QStringLiteral(" Enero - Junio"), QStringLiteral(" Julio - Diciembre")}, 2);
    DateTimePickerFechaDesde = controlesinforme::SelectorFecha(PanelPeriodoComparativa, "DateTimePickerFechaDesde");
    DateTimePickerFechaHasta = controlesinforme::SelectorFecha(PanelPeriodoComparativa, "DateTimePickerFechaHasta");
    for (QDateEdit *d : {DateTimePickerFechaDesde, DateTimePickerFechaHasta}) {
        d->setVisible(false);
        d->setToolTip(QString::fromUtf8(kAyuda));
    }
    // setDate emits dateChanged as well. The flag keeps dates written by the program from being
    // taken for an edit by the user, which could overwrite year N-1's stored period.
    connect(DateTimePickerFechaDesde, &QDateEdit::dateChanged, this, [this] {
        if (!m_fijandoFechas)
            DateTimePickerFechaDesdeChange();
    });
    connect(DateTimePickerFechaHasta, &QDateEdit::dateChanged, this, [this] {
        if (!m_fijandoFechas)
            DateTimePickerFechaHastaChange();
    });
    // Year N-1's period, as the check before a run reads it; never shown.
    m_desdeN1 = controlesinforme::SelectorFecha(PanelPeriodoComparativa, "FechaN1Desde");
    m_hastaN1 = controlesinforme::SelectorFecha(PanelPeriodoComparativa, "FechaN1Hasta");
    // These two have no change handler; AsignarPeriodoN1 is what writes them.
    m_desdeN1->setVisible(false);
    m_hastaN1->setVisible(false);
    LabelSeleccionAnio = new QLabel(PanelPeriodoComparativa);
    LabelSeleccionAnio->setObjectName(QStringLiteral("LabelSeleccionAnio"));
    LabelSeleccionAnioN1 = new QLabel(PanelPeriodoComparativa);
    LabelSeleccionAnioN1->setObjectName(QStringLiteral("LabelSeleccionAnioN1"));
    g->addWidget(suiRadioGroupFechas, 0, 0, 4, 1);
    g->addWidget(suiComboBoxMes, 0, 1);
    g->addWidget(suiComboBoxTrimestre, 1, 1);
    g->addWidget(suiComboBoxSemestre, 2, 1);
    g->addWidget(DateTimePickerFechaDesde, 0, 2);
    g->addWidget(DateTimePickerFechaHasta, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Selección Año:"), PanelPeriodoComparativa), 4, 0);
    g->addWidget(LabelSeleccionAnio, 4, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Selección Año N -1:"), PanelPeriodoComparativa), 5, 0);
    g->addWidget(LabelSeleccionAnioN1, 5, 1, 1, 2);
    columna->addWidget(PanelPeriodoComparativa);

    // Both periods are checked before a run of the comparison, by whole months: year N's pickers
    // always, year N-1's once it was chosen.
    FilaFechas &n = RegistrarRangoFechas(
        QStringLiteral("Periodo"), QStringLiteral("Selección Año"), DateTimePickerFechaDesde, DateTimePickerFechaHasta, nullptr,
        [this] { return Tipo_Entrada == 2; },
        [this] {
            // Brings up the controls that edit year N: its year button first, then "Especificar",
            // whose handler shows the two date pickers.
            if (Tipo_Entrada != 2)
                return;
            // click() and not setChecked, because the click handler must also switch the spin
            // boxes and the panel's title to year N.
            if (!RadioButtonYearHasta->isChecked())
                RadioButtonYearHasta->click();
            suiRadioGroupFechas->setItemIndex(3);
            suiRadioGroupFechasClick();
        });
    n.meses = true;
    FilaFechas &n1 = RegistrarRangoFechas(
        QStringLiteral("PeriodoN1"), QStringLiteral("Selección Año N -1"), m_desdeN1, m_hastaN1, nullptr,
        [this] { return Tipo_Entrada == 2 && FechaDesde_N1.isValid() && FechaHasta_N1.isValid(); },
        [this] {
            // Year N-1 has no visible pickers of its own, so it is reached by switching the shared
            // period controls over to it.
            if (Tipo_Entrada == 2 && !RadioButtonYearDesde->isChecked())
                RadioButtonYearDesde->click();
        });
    n1.meses = true;
}

// Creates the result page with the grid, columns, layout file and Excel prefix of the current
// mode. It runs once per form, so Tipo_Entrada has to be set before the first show and kept from
// then on.
void TFormListadoEstadisticasFamilias::crearDetalle()
{
    const int modo = qBound(0, Tipo_Entrada, 2);
    NombresResultado n;
    n.pagina = MIRANDEL_CONTROL(TabSheetDetalle);
    // Only the grid member of the current mode is filled; code that works for any mode should go
    // through Detalle->Rejilla or RejillaModo.
    switch (modo) {
    case 0: n.rejilla = MIRANDEL_CONTROL(qnDBGridEstadisticasMensualesFamilia); break;
    case 1: n.rejilla = MIRANDEL_CONTROL(qnDBGridEstadisticasMensualesArticulo); break;
    default: n.rejilla = MIRANDEL_CONTROL(qnDBGridComparativaVentasPorMes); break;
    }
    n.columnas = MIRANDEL_CONTROL(BotonColumnas);
    n.listado = MIRANDEL_CONTROL(SpeedButtonListadoConsulta);
    n.excel = MIRANDEL_CONTROL(SpeedButtonExcel);
    n.cerrar = MIRANDEL_CONTROL(SpeedButtonCerrar);
    Detalle = new PaginaResultado(*this, QStringLiteral("  Detalle  "), n);
    Detalle->Fichero = QLatin1String(kModos[modo].fichero);
    // Modes 0 and 1 share one column builder, the article mode adding its own columns. The
    // comparison takes its columns from a declared list instead, because its grid shows the memory
    // table and not a statistics query.
    if (modo < 2)
        Detalle->Columnas(columnasRejilla(modo == 1),
                          {QStringLiteral("DOCUMENTOINTERNO_ECFM;CheckBox;1;0"),
                           QStringLiteral("ANIOBLOQUEADO_ECFM;CheckBox;1;0")});
    else
        Detalle->Columnas(ColumnasDeclaradas(QStringLiteral("estadisticasfamilias"), QStringLiteral("ComparativaVentasPorMes")),
                          {QStringLiteral("DOBLESTOCK;CheckBox;1;0")});
    Detalle->AplicarColores(PaginaResultado::Colores::Lineas);
    Detalle->PrefijoExcel = QLatin1String(kModos[modo].prefijoExcel);
    Detalle->Filas = DatasetModo();
    // The comparison fills its memory table itself.
    Detalle->AbrirDatasets = modo != 2;
    // Chooses the preparation by mode. The comparison has to be tested first, since Modo() answers
    // Familias for mode 2 as well.
    Detalle->Construir = [this] {
        if (Tipo_Entrada == 2)
            ObtenerComparativa();
        else if (Modo() == ModoFamilias::Familias)
            PrepararConsultaFamilias();
        else
            PrepararConsultaArticulos();
    };
    if (DatosInformes) {
        // Same order as the modes. Without the data module the grid is left with no source.
        data::DataSource *fuentes[] = {DatosInformes->dsEstadisticasClientesFamilias,
                                       DatosInformes->dsEstadisticasClientesFamiliasArticulo,
                                       DatosInformes->dsComparativaVentasPorMes};
        Detalle->Rejilla->setDataSource(fuentes[modo]);
    }
    Detalle->Rejilla->setAlternatingRowColor(14675965);
    ResultadoActivo = Detalle;

    ListasOrden = new TListasOrdenacion(TabSheetDetalle);
    ListasOrden->setObjectName(QStringLiteral("ListasOrden"));
    // The list is filled here so that it is usable at once; FormShow then moves the default items
    // across through OrdenPorAgrupacion.
    ListasOrden->Cargar(CamposOrdenacionFamilias());
    ListasOrden->AscDes->setItemIndex(1);
    Detalle->FilaPropia()->addWidget(ListasOrden, 1);
    SpeedButtonListadoConsulta->setToolTip(QStringLiteral("Imprimir Listado"));
    SpeedButtonExcel->setToolTip(QStringLiteral("Exportación a Excel"));
    SpeedButtonCerrar->setToolTip(QStringLiteral("Cerrar Consulta"));
    // Drops every connection made on this button so far. Otherwise a handler attached while the
    // page was built would run in addition to the form's own.
    SpeedButtonListadoConsulta->disconnect();
    connect(SpeedButtonListadoConsulta, &QPushButton::clicked, this, [this] { ImprimirEstadistica(); });
    SpeedButtonExcel->disconnect();
    connect(SpeedButtonExcel, &QPushButton::clicked, this, [this] { SpeedButtonExcelClick(); });
}

// Shows what the current mode uses and sets its starting values. It runs on every show, so a
// reopened form loses the ticks and the period choice of its last use.
void TFormListadoEstadisticasFamilias::aplicarModo()
{
    const int modo = qBound(0, Tipo_Entrada, 2);
    fcLabelTitulo->setText(QString::fromUtf8(kModos[modo].titulo));
    // Range widgets carry the "modos" property; any other child gives an invalid variant and keeps
    // its visibility.
    for (QWidget *w : TabSheetSeleccion->findChildren<QWidget *>()) {
        const QVariant modos = w->property("modos");
        if (modos.isValid())
            w->setVisible(modos.toList().value(modo).toBool());
    }
    RadioGroupAgrupacion->setVisible(modo == 0);
    const bool ordenVisible = modo != 0;
    LabelOrdenadoPorTitulo->setVisible(ordenVisible);
    LabelOrdenadorPor->setVisible(ordenVisible);
    // In mode 1 this describes the fixed ordering. In mode 2 it is a first text that
    // ObtenerComparativa replaces with the ordering really applied.
    LabelOrdenadorPor->setText(modo == 1 ? QStringLiteral("Cliente, Clase Envase, Familia y Artículo") : QStringLiteral("Familia y Artículo"));
    SpeedButtonRegenerar->setVisible(modo != 2);
    CheckBoxRegenerarEstadisticas->setVisible(modo != 2);
    // Ticked beforehand for the article mode. In mode 2 the box is ticked too but hidden, and has
    // no effect because RegenerarEstadisticas returns at once there.
    CheckBoxRegenerarEstadisticas->setChecked(modo != 0);
    SpeedButtonConsolidar->setVisible(modo != 2);
    CheckBoxConsolidarEmpresas->setVisible(modo != 2);
    LabelAnioDesde->setVisible(modo != 2);
    LabelAnioHasta->setVisible(modo != 2);
    qnRadioGroupClientesBloqueados->setVisible(modo == 2);
    RadioButtonYearDesde->setVisible(modo == 2);
    RadioButtonYearHasta->setVisible(modo == 2);
    PanelPeriodoComparativa->setVisible(modo == 2);
    if (modo == 2) {
        // The period controls edit year N, a month at first; year N-1 has no period of its own.
        RadioButtonYearDesde->setText(QStringLiteral("  Año N - 1"));
        RadioButtonYearHasta->setText(QStringLiteral("  Año"));
        // setChecked does not run the click handler, so the lines below set the spin boxes by hand
        // to the state RadioButtonYearHastaClick would leave.
        RadioButtonYearHasta->setChecked(true);
        RxSpinEditAnioInicio->setEnabled(false);
        RxSpinEditAnioFin->setEnabled(true);
        suiRadioGroupFechas->setEnabled(true);
        // The item and the visible list are set directly instead of through
        // suiRadioGroupFechasClick; the dates follow when FormShow calls RxSpinEditAnioFinChange.
        suiRadioGroupFechas->setItemIndex(0);
        suiComboBoxMes->setVisible(true);
        suiComboBoxTrimestre->setVisible(false);
        suiComboBoxSemestre->setVisible(false);
        DateTimePickerFechaDesde->setVisible(false);
        DateTimePickerFechaHasta->setVisible(false);
    }
}

// Puts the form into its starting state. The order matters: the result page must exist before the
// ordering is loaded, and the mode must be applied before the years are set, because their
// handlers calculate the period from the year button and the period type chosen there.
void TFormListadoEstadisticasFamilias::FormShow()
{
    if (!Detalle)
        crearDetalle();
    // Without a period of its own, year N-1 follows year N when the comparison runs, and its date
    // check stays switched off.
    AsignarPeriodoN1(QDateTime(), QDateTime());
    aplicarModo();
    {
        const QDate hoy = QDate::currentDate();
        m_fijandoFechas = true;
        DateTimePickerFechaDesde->setDate(hoy);
        DateTimePickerFechaHasta->setDate(hoy);
        m_fijandoFechas = false;
    }
    // The session's working year counts if there is one; otherwise the year of the computer's
    // clock.
    const int anio = AnioActual > 0 ? AnioActual : QDate::currentDate().year();
    RxSpinEditAnioInicio->setValue(anio - 1);
    RxSpinEditAnioFin->setValue(anio);
    // Setting a spin box to the value it already has emits no signal. On a second show with the
    // same year the handler would not run, and the period would not be recalculated, without this
    // direct call.
    RxSpinEditAnioFinChange();
    Detalle->CargarDisposicion();
    OrdenPorAgrupacion();
}

// Answers for the two statistics modes only. Mode 2 gives Familias too, so callers have to test
// Tipo_Entrada for the comparison before they rely on it.
ModoFamilias TFormListadoEstadisticasFamilias::Modo() const
{
    return Tipo_Entrada == 1 ? ModoFamilias::Articulos : ModoFamilias::Familias;
}

// Changing the last year pulls the first one along: 2024 sets 2023. In modes 0 and 1 the first
// year can then be edited alone to get a longer span, as its own handler does not touch the last
// year.
void TFormListadoEstadisticasFamilias::RxSpinEditAnioFinChange()
{
    RxSpinEditAnioInicio->setValue(RxSpinEditAnioFin->value() - 1);
    if (Tipo_Entrada != 2)
        return;
    // Has to follow the change above, since a new first year makes RxSpinEditAnioInicioChange
    // title the panel with year N-1; this puts year N back.
    mostrarPeriodo(false);
    // The radio group gives -1 when nothing is chosen, which is treated as a month here.
    CalcularFechasPeriodo(qMax(0, suiRadioGroupFechas->ItemIndex()));
}

void TFormListadoEstadisticasFamilias::RxSpinEditAnioInicioChange()
{
    if (Tipo_Entrada == 2)
        mostrarPeriodo(true);
}

// Copies the ranges into `s` and returns the entities whose range applies. The parameter is the
// base type, so the assignment fills only the range part of the caller's selection and leaves its
// other members alone.
QList<Entidad> TFormListadoEstadisticasFamilias::leerRangos(RangosSeleccion &s, bool comparativa) const
{
    s = m_rangos;
    // The statements compare the texts of the edits as they stand. The comparison reads the
    // ranges its mode shows, but the customers'.
    QList<Entidad> aplicados;
    for (const RangoFormulario &r : kRangosFormulario) {
        if (Todos(r.entidad) || (comparativa && (!r.modos[2] || r.entidad == Entidad::Clientes)))
            continue;
        aplicados << r.entidad;
        // The bounds of an applied range are taken from the edits, replacing what m_rangos held; a
        // missing edit gives an empty text. Ranges that do not apply keep the values of m_rangos.
        if (const FilaRango *f = Rango(r.entidad)) {
            const DefinicionEntidad &def = DefinicionDe(r.entidad);
            s.*def.desde = f->TextoDesde ? f->TextoDesde->text() : QString();
            s.*def.hasta = f->TextoHasta ? f->TextoHasta->text() : QString();
        }
    }
    return aplicados;
}

// Takes a snapshot of the controls for the statement of modes 0 and 1. The list may hold entities
// such as payment methods that those statements do not know; ConsultaEstadisticasFamilias looks up
// only its own.
SeleccionFamilias TFormListadoEstadisticasFamilias::SeleccionActual() const
{
    SeleccionFamilias s;
    s.Aplicados = leerRangos(s, false);
    s.Modo = Modo();
    s.AnioDesde = RxSpinEditAnioInicio->value();
    s.AnioHasta = RxSpinEditAnioFin->value();
    s.Consolidar = CheckBoxConsolidarEmpresas->isChecked();
    s.Empresa = IdEmpresaSesion;
    s.GrupoEmpresas = IdGrupoEmpresasSesion;
    // Before the result page exists there is no ordering list, and the defaults of the structure
    // remain: no items, descending.
    if (ListasOrden) {
        s.OrdenadoPor = ListasOrden->Orden();
        s.Descendente = !ListasOrden->Ascendente();
    }
    return s;
}

// Restores the default ordering of the mode and grouping and sets the subtotal flags for the
// print. It runs on show, on a change of grouping and on each confirmation, so an ordering
// arranged by hand does not survive a new confirmation.
void TFormListadoEstadisticasFamilias::OrdenPorAgrupacion()
{
    // Clearing all three first means that at most one is set at the end. In mode 2 they stay 0,
    // because the method returns before choosing one.
    TotalizarPorAgenteCliente = TotalizarPorZonaCliente = TotalizarPorRutaCliente = 0;
    if (!ListasOrden)
        return;
    ListasOrden->Cargar(CamposOrdenacionFamilias());
    if (Tipo_Entrada == 2)
        return;
    // The leading :: calls the free function; inside the class the member of the same name hides
    // it.
    const OrdenAgrupacion o = ::OrdenPorAgrupacion(Modo(), RadioGroupAgrupacion->ItemIndex());
    for (const QString &campo : o.items) {
        // Each item is selected in the available list and moved across as if by the button. The
        // order of these moves is the order of the sort keys, and a text not found in the list is
        // passed over.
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

// Leaves the clause in OrderByListado, where the two prepare methods pick it up. The article mode
// takes only the direction from the list, as its sort columns are fixed.
void TFormListadoEstadisticasFamilias::ConstruirOrderBy()
{
    const SeleccionFamilias s = SeleccionActual();
    OrderByListado = Modo() == ModoFamilias::Articulos ? OrderByArticulos(s.Descendente)
                                                      : ::ConstruirOrderBy(s.OrdenadoPor, s.Descendente, s.Consolidar);
}

// The query is closed before its statement is replaced, and the ORDER BY is rebuilt first because
// the statement includes OrderByListado. The data module must exist here.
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

// Returns the dataset the current mode shows, or null without the data module. Besides the result
// page, the print request uses it and checks for null.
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

// Runs the report and settles the form afterwards. The two ticks are cleared only after a
// successful run, because building the query still reads the consolidation box; the next
// confirmation then neither regenerates nor consolidates unless asked again. After a failure the
// user returns to the selection page with the ticks unchanged.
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

// Recalculates the statistics table through a stored procedure, one per mode. The values of the
// controls are gathered first and copied into the request, so the function that sets the
// parameters does not read the form.
ResultadoRegeneracion TFormListadoEstadisticasFamilias::RegenerarEstadisticas()
{
    // The comparison does not read the statistics table, so there is nothing to rebuild and the
    // caller may go on.
    if (Tipo_Entrada == 2)
        return ResultadoRegeneracion::Hecha;
    const bool articulos = Modo() == ModoFamilias::Articulos;
    struct Valores
    {
        int todosClientes, todasFamilias, todosArticulos;
        QString clientes[2], familias[2], articulos[2];
        int anios[2];
    };
    // Gives an empty text when the range has no row or its edit is missing.
    auto texto = [this](Entidad e, bool hasta) {
        const FilaRango *f = Rango(e);
        QLineEdit *ed = f ? (hasta ? f->TextoHasta : f->TextoDesde) : nullptr;
        return ed ? ed->text() : QString();
    };
    // Filled by position, so this order must match the declaration of Valores. In each pair, index
    // 0 is the lower and index 1 the upper bound.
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
    p.textoEspera = articulos ? QStringLiteral("Regenerando Estadísticas de Clientes por Artículos ...")
                              : QStringLiteral("Regenerando Estadísticas de Clientes por Familias ...");
    p.conservarTexto = true;
    // Closes the query that shows the rows about to be rewritten, and only that of the mode being
    // regenerated.
    p.cerrarDatos = [articulos] {
        if (!DatosInformes)
            return;
        if (articulos)
            DatosInformes->QEstadisticasClientesFamiliaArticulo->close();
        else
            DatosInformes->QEstadisticasClientesFamilia->close();
    };
    // The bounds are sent even when the "all" flag is 1; the flag tells the procedure that the
    // whole range is wanted.
    p.parametros = [v, articulos](TqnIBStoredProc &sp) {
        sp.setParam(QStringLiteral("PARCODCLIENTEINICIAL"), v.clientes[0]);
        sp.setParam(QStringLiteral("PARCODCLIENTEFINAL"), v.clientes[1]);
        sp.setParam(QStringLiteral("PARCLIENTESTODOS"), v.todosClientes);
        sp.setParam(QStringLiteral("PARCODFAMILIAINICIAL"), v.familias[0]);
        sp.setParam(QStringLiteral("PARCODFAMILIAFINAL"), v.familias[1]);
        sp.setParam(QStringLiteral("PARFAMILIASTODAS"), v.todasFamilias);
        // Only the article procedure is given article parameters; the family procedure is called
        // without them.
        if (articulos) {
            sp.setParam(QStringLiteral("PARCODARTICULOINICIAL"), v.articulos[0]);
            sp.setParam(QStringLiteral("PARCODARTICULOFINAL"), v.articulos[1]);
            sp.setParam(QStringLiteral("PARARTICULOSTODOS"), v.todosArticulos);
        }
        sp.setParam(QStringLiteral("PARANIOINICIO"), v.anios[0]);
        sp.setParam(QStringLiteral("PARANIOFIN"), v.anios[1]);
    };
    // The leading :: reaches the shared function; without it the name would mean this member.
    return ::RegenerarEstadisticas(p, PanelEspera);
}

// The whole run behind the confirm button. Nothing is touched until the selection is valid, and
// regeneration comes before the query so that the query reads the new figures.
void TFormListadoEstadisticasFamilias::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    // A database error of the regeneration ends the click; any other error was reported and the
    // query and the print follow.
    if (CheckBoxRegenerarEstadisticas->isChecked()
        && RegenerarEstadisticas() == ResultadoRegeneracion::ErrorBaseDatos)
        return;
    // Needed before the query, whose ORDER BY is built from the list filled here.
    OrdenPorAgrupacion();
    ObtenerEstadistica();
    // Runs whatever the query returned; the print request offers the dataset only if it is open.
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

// --- The comparison with the year before (mode 2) ---------------------------------------------------

namespace {

// Gives for example "01/04/2024  Hasta el 30/06/2024". An invalid date prints as nothing, so a
// half-set period shows only the side that is known.
QString textoPeriodo(QDate desde, QDate hasta)
{
    const QString f = QStringLiteral("dd/MM/yyyy");
    return desde.toString(f) + QStringLiteral("  Hasta el ") + hasta.toString(f);
}

} // namespace

QString TFormListadoEstadisticasFamilias::tituloPeriodo() const
{
    return suiRadioGroupFechas->title();
}

// Titles the panel with the year its controls edit at the moment: the first spin box for N-1, the
// last one for N.
void TFormListadoEstadisticasFamilias::mostrarPeriodo(bool anioAnterior)
{
    const int anio = anioAnterior ? RxSpinEditAnioInicio->value() : RxSpinEditAnioFin->value();
    suiRadioGroupFechas->setTitle(QStringLiteral("  Periodo  Año ") + QString::number(anio));
}

// Keeps the stored period of year N-1 and its hidden pickers in step, so changes to that period
// should go through here. An invalid date is stored as invalid, while the picker, which must hold
// some date, gets 01/01/2000. The date check skips the pickers unless both stored dates are valid.
void TFormListadoEstadisticasFamilias::AsignarPeriodoN1(const QDateTime &desde, const QDateTime &hasta)
{
    FechaDesde_N1 = desde;
    FechaHasta_N1 = hasta;
    if (m_desdeN1) {
        m_desdeN1->setDate(desde.isValid() ? desde.date() : QDate(2000, 1, 1));
        m_hastaN1->setDate(hasta.isValid() ? hasta.date() : QDate(2000, 1, 1));
    }
}

// Turns the period choice into days for whichever year is being edited. Type 1 with the second
// quarter and 2024 gives 01/04/2024 to 30/06/2024. For year N the result goes to the pickers, for
// year N-1 to its stored dates.
void TFormListadoEstadisticasFamilias::CalcularFechasPeriodo(int Tipo)
{
    const bool anterior = RadioButtonYearDesde->isChecked();
    const int anio = anterior ? RxSpinEditAnioInicio->value() : RxSpinEditAnioFin->value();
    // Stays 0 for "Especificar", which takes the whole year and needs no list.
    int indice = 0;
    switch (Tipo) {
    case 0: indice = suiComboBoxMes->currentIndex(); break;
    case 1: indice = suiComboBoxTrimestre->currentIndex(); break;
    case 2: indice = suiComboBoxSemestre->currentIndex(); break;
    default: break;
    }
    const DiasPeriodo d = DiasDeEleccion(Tipo, indice, anio);
    // Both pickers are set under the flag, so their change handlers do not run halfway, with one
    // date new and the other still old.
    auto alosSelectores = [this, &d] {
        m_fijandoFechas = true;
        DateTimePickerFechaDesde->setDate(d.desde);
        DateTimePickerFechaHasta->setDate(d.hasta);
        m_fijandoFechas = false;
    };
    if (anterior) {
        // The end is stored at midnight; CalcularPeriodosComparativa later extends it to the last
        // second of its month.
        AsignarPeriodoN1(QDateTime(d.desde, QTime(0, 0)), QDateTime(d.hasta, QTime(0, 0)));
        // "Especificar" starts year N-1 on its whole year, shown in the pickers to edit.
        if (Tipo == 3)
            alosSelectores();
        LabelSeleccionAnioN1->setText(textoPeriodo(FechaDesde_N1.date(), FechaHasta_N1.date()));
    } else {
        // "Especificar" keeps the days the user set.
        if (Tipo != 3)
            alosSelectores();
        // Read back from the pickers and not from `d`, because with "Especificar" the pickers keep
        // the user's days and `d` holds the whole year.
        LabelSeleccionAnio->setText(textoPeriodo(DateTimePickerFechaDesde->date(), DateTimePickerFechaHasta->date()));
    }
}

// From this click on, year N-1 has an explicit period, calculated at once from the current choice.
// PeriodosActuales then passes it on instead of letting year N-1 be derived from year N.
void TFormListadoEstadisticasFamilias::RadioButtonYearDesdeClick()
{
    RxSpinEditAnioInicio->setEnabled(true);
    RxSpinEditAnioFin->setEnabled(false);
    mostrarPeriodo(true);
    CalcularFechasPeriodo(qMax(0, suiRadioGroupFechas->ItemIndex()));
}

// Switches the spin boxes and the title back to year N. No dates are calculated here; they change
// with the next period choice.
void TFormListadoEstadisticasFamilias::RadioButtonYearHastaClick()
{
    RxSpinEditAnioFin->setEnabled(true);
    RxSpinEditAnioInicio->setEnabled(false);
    mostrarPeriodo(false);
}

// Shows only the editor that belongs to the chosen type and recalculates the period. With nothing
// chosen (-1) all editors are hidden and the dates stay as they are.
void TFormListadoEstadisticasFamilias::suiRadioGroupFechasClick()
{
    const int i = suiRadioGroupFechas->ItemIndex();
    suiComboBoxMes->setVisible(i == 0);
    suiComboBoxTrimestre->setVisible(i == 1);
    suiComboBoxSemestre->setVisible(i == 2);
    DateTimePickerFechaDesde->setVisible(i == 3);
    DateTimePickerFechaHasta->setVisible(i == 3);
    // Free dates are widened to whole months when the run starts, so the user is told before
    // choosing days.
    if (i == 3)
        MostrarMensaje(QStringLiteral("Atención"),
                       QStringLiteral("\r\nEn la selección por fechas, se toman los meses completos.\r\n\r\n\r\nNo se tienen en "
                         "cuenta los dias."),
                       4);
    if (i >= 0)
        CalcularFechasPeriodo(i);
}

// The tag of the list is also its period type, so it can be passed on directly.
void TFormListadoEstadisticasFamilias::suiComboBoxMesClick(int Tag)
{
    CalcularFechasPeriodo(Tag);
}

// With year N-1 being edited, the new start goes into its stored period and the end is kept. For
// year N only the label is refreshed, since the pickers themselves are its period and are read
// when the report runs.
void TFormListadoEstadisticasFamilias::DateTimePickerFechaDesdeChange()
{
    if (RadioButtonYearDesde->isChecked()) {
        AsignarPeriodoN1(QDateTime(DateTimePickerFechaDesde->date(), QTime(0, 0)), FechaHasta_N1);
        LabelSeleccionAnioN1->setText(textoPeriodo(FechaDesde_N1.date(), FechaHasta_N1.date()));
    } else {
        LabelSeleccionAnio->setText(textoPeriodo(DateTimePickerFechaDesde->date(), DateTimePickerFechaHasta->date()));
    }
}

// Mirror of the start date's handler: for year N-1 it replaces the end and keeps the start.
void TFormListadoEstadisticasFamilias::DateTimePickerFechaHastaChange()
{
    if (RadioButtonYearDesde->isChecked()) {
        AsignarPeriodoN1(FechaDesde_N1, QDateTime(DateTimePickerFechaHasta->date(), QTime(0, 0)));
        LabelSeleccionAnioN1->setText(textoPeriodo(FechaDesde_N1.date(), FechaHasta_N1.date()));
    } else {
        LabelSeleccionAnio->setText(textoPeriodo(DateTimePickerFechaDesde->date(), DateTimePickerFechaHasta->date()));
    }
}

// Reads the controls anew at each call. The steps of one run call it several times and rely on the
// selection staying the same throughout, as the breakdown keys depend on it.
SeleccionComparativa TFormListadoEstadisticasFamilias::SeleccionComparativaActual() const
{
    SeleccionComparativa s;
    s.Aplicados = leerRangos(s, true);
    s.Bloqueados = qnRadioGroupClientesBloqueados->ItemIndex();
    s.Empresa = IdEmpresaSesion;
    return s;
}

// Hands both periods over for widening to whole months. With year N from 10/02/2024 to 15/03/2024,
// year N-1 not set and the spin boxes at 2024 and 2023, the result is 01/02/2024 to 31/03/2024 and
// 01/02/2023 to 31/03/2023. An invalid N-1 date is passed as a null QDate, which asks for the
// derived period.
PeriodosComparativa TFormListadoEstadisticasFamilias::PeriodosActuales() const
{
    return CalcularPeriodosComparativa(DateTimePickerFechaDesde->date(), DateTimePickerFechaHasta->date(),
                                       FechaDesde_N1.isValid() ? FechaDesde_N1.date() : QDate(),
                                       FechaHasta_N1.isValid() ? FechaHasta_N1.date() : QDate(),
                                       RxSpinEditAnioFin->value(), RxSpinEditAnioInicio->value());
}

// Sets up both statements of the comparison, the monthly one and the accumulated one, from the
// same selection. Their dates and the article are left open and bound later, each time one of the
// queries is opened.
void TFormListadoEstadisticasFamilias::PrepararConsultaComparativa()
{
    const SeleccionComparativa s = SeleccionComparativaActual();
    DatosInformes->qComparativaVentasPorMes->close();
    DatosInformes->qAcumComparativaVentasPorMes->close();
    ConsultaComparativaVentas(s, false).aplicar(*DatosInformes->qComparativaVentasPorMes);
    ConsultaComparativaVentas(s, true).aplicar(*DatosInformes->qAcumComparativaVentasPorMes);
}

namespace {

// The breakdowns a row of the comparison can be split by: the range, the query's columns and the
// memory table's fields.
struct Desglose
{
    Entidad entidad;
    // Column names in the query. They exist there only while the range is used, so they must not
    // be read otherwise.
    const char *id, *codigo, *nombre;
    const char *campoId, *campoCodigo, *campoNombre;
};
// Used for the query rows and for the memory table alike, so the order here fixes the order of the
// parts in a breakdown key. Payment methods are missing because they only filter and do not split
// rows.
const Desglose kDesgloses[] = {
    {Entidad::Zonas, "ZONA", "CODIGOZONA", "NOMBREZONA", "IDZONA_ECFM", "CODIGOZONA_ECFM", "NOMBREZONA_ECFM"},
    {Entidad::Rutas, "RUTA", "CODIGORUTA", "NOMBRERUTA", "IDRUTA_ECFM", "CODIGORUTA_ECFM", "NOMBRERUTA_ECFM"},
    {Entidad::Agentes, "IDAGENTESVENTA", "CODIGOAGENTE", "NOMBREAGENTE", "IDAGENTE_ECFM", "CODIGOAGENTE_ECFM",
     "NOMBREAGENTE_ECFM"},
    {Entidad::TiposClientes, "TIPOCLIENTE", "CODIGOTIPOCLIENTE", "NOMBRETIPOCLIENTE", "IDTIPOCLIENTE_ECFM",
     "CODIGOTIPOCLIENTE_ECFM", "NOMBRETIPOCLIENTE_ECFM"},
    {Entidad::Almacenes, "ALMACEN", "CODIGOALMACEN", "NOMBREALMACEN", "IDALMACEN_ECFM", "CODIGOALMACEN_ECFM",
     "NOMBREALMACEN_ECFM"},
};

// A null field gives an empty text, so rows without a breakdown value still get a usable key. The
// field itself has to exist.
QString texto(const data::DataSet &ds, const char *campo)
{
    const data::Field *f = ds.fieldByName(QLatin1String(campo));
    return f->isNull() ? QString() : f->asString();
}

double numero(const data::DataSet &ds, const char *campo)
{
    return ds.fieldByName(QLatin1String(campo))->asFloat();
}

void poner(data::DataSet &ds, const char *campo, double valor)
{
    ds.fieldByName(QLatin1String(campo))->setAsFloat(valor);
}

// The breakdown values of a query row (the used breakdowns' ids, empty for none) after `base`.
QString claveDesglose(const data::DataSet &q, const SeleccionComparativa &s, bool enConsulta)
{
    // With zones and agents used and the ids 3 and 7 the key is "3|7"; with no breakdown it is
    // empty. `enConsulta` chooses between the query's column names and the table's field names,
    // and both must yield the same text for the same row, otherwise the two years do not meet.
    QStringList partes;
    for (const Desglose &d : kDesgloses)
        if (s.usado(d.entidad))
            partes << texto(q, enConsulta ? d.id : d.campoId);
    return partes.join(QLatin1Char('|'));
}

} // namespace

// Copies the open monthly query into the memory table. The first call, for year N, appends a row
// per article, month and breakdown. The second call, for year N-1, looks for the matching row and
// fills its _N1 fields, or appends a row of its own if year N sold nothing there. The calls must
// come in that order, and m_periodos must already be set.
void TFormListadoEstadisticasFamilias::CargarComparativa(bool AnioAnterior)
{
    TqnIBQuery &q = *DatosInformes->qComparativaVentasPorMes;
    data::MemoryData &rx = *DatosInformes->RxComparativaVentasPorMes;
    const SeleccionComparativa s = SeleccionComparativaActual();
    // The rows of year N already in the table, by article, month and breakdown.
    QHash<QString, int> filas;
    // Record numbers are remembered as positions, so nothing may reorder the table while they are
    // in use; that is why the sort waits until the loop is over.
    if (AnioAnterior)
        for (rx.first(); !rx.eof(); rx.next())
            filas.insert(texto(rx, "IDARTICULO_ECFM") + QLatin1Char('/') + texto(rx, "MesNumero") + QLatin1Char('/')
                             + claveDesglose(rx, s, false),
                         rx.recNo());
    // A month of year N-1 pairs with the month at the same place of year N's period: the same
    // month a year later unless year N-1's own period starts elsewhere (March against February).
    auto indiceMes = [](const QDate &d) { return d.year() * 12 + d.month() - 1; };
    // With N starting in February 2024 and N-1 in March 2023 the indexes are 24289 and 24278,
    // which gives a shift of 11. When both start in the same month one year apart the shift is 12
    // and months pair with themselves.
    const int desplazamiento = indiceMes(m_periodos.inicioN.date()) - indiceMes(m_periodos.inicioN1.date());
    const char *sufijo = AnioAnterior ? "_N1" : "";
    // Builds the target field of the year being loaded: CANTIDADCAJAS for N, CANTIDADCAJAS_N1 for
    // N-1.
    auto campo = [sufijo](const char *nombre) { return QLatin1String(nombre) + QLatin1String(sufijo); };
    for (q.first(); !q.eof(); q.next()) {
        const int articulo = q.fieldByName(QStringLiteral("IDARTICULOS"))->asInteger();
        const int mes = q.fieldByName(QStringLiteral("MES"))->asInteger();
        // Moves the row's month by the shift and reduces it to 1 to 12. Continuing that example,
        // March 2023 has index 24278; plus 11 is 24289, the remainder by 12 is 1, and adding 1
        // gives February.
        const int mesN = AnioAnterior
                             ? (q.fieldByName(QStringLiteral("ANIO"))->asInteger() * 12 + mes - 1 + desplazamiento) % 12 + 1
                             : mes;
        const QString desglose = claveDesglose(q, s, true);
        // Article, month and breakdown, for example "15/2/3|7". The parts and separators must
        // match those used when `filas` was filled.
        const QString clave = QString::number(articulo) + QLatin1Char('/') + QString::number(mesN) + QLatin1Char('/') + desglose;
        // Rows of year N are appended without a lookup. For a matched row of year N-1 the
        // description, month and breakdown are already there, so only the amounts below are
        // written.
        if (AnioAnterior && filas.contains(clave)) {
            rx.setRecNo(filas.value(clave));
            rx.edit();
        } else {
            rx.append();
            rx.fieldByName(QStringLiteral("MesNumero"))->setAsInteger(mes);
            rx.fieldByName(QStringLiteral("Mes"))->setAsString(NombreMesComparativa(mes));
            rx.fieldByName(QStringLiteral("IDARTICULO_ECFM"))->setAsInteger(articulo);
            rx.fieldByName(QStringLiteral("IDFAMILIA_ECFM"))->setValue(q.fieldByName(QStringLiteral("IDFAMILIASARTICULOS"))->value());
            rx.fieldByName(QStringLiteral("CODIGOFAMILIA_ECFM"))->setAsString(texto(q, "CODIGOFAMILIA"));
            rx.fieldByName(QStringLiteral("NOMBREFAMILIA_ECFM"))->setAsString(texto(q, "NOMBREFAMILIA"));
            rx.fieldByName(QStringLiteral("CODIGOARTICULO_ECFM"))->setAsString(texto(q, "CODIGO"));
            rx.fieldByName(QStringLiteral("NOMBREARTICULO_ECFM"))->setAsString(texto(q, "NOMBRE"));
            rx.fieldByName(QStringLiteral("VOLUMEN_ECFM"))->setAsFloat(numero(q, "VOLUMEN"));
            rx.fieldByName(QStringLiteral("DOBLESTOCK"))->setAsInteger(q.fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger());
            rx.fieldByName(QStringLiteral("ANIO_ECFM"))->setAsInteger(q.fieldByName(QStringLiteral("ANIO"))->asInteger());
            // The fields of an unused breakdown are left unset, because the query does not return
            // those columns.
            for (const Desglose &d : kDesgloses) {
                if (!s.usado(d.entidad))
                    continue;
                rx.fieldByName(QLatin1String(d.campoId))->setValue(q.fieldByName(QLatin1String(d.id))->value());
                rx.fieldByName(QLatin1String(d.campoCodigo))->setAsString(texto(q, d.codigo));
                rx.fieldByName(QLatin1String(d.campoNombre))->setAsString(texto(q, d.nombre));
            }
        }
        // Read from the table, where both branches have it by now. The flag decides which of the
        // article's two stock quantities counts as its units, in both years.
        const bool doble = rx.fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger() != 0;
        const double volumen = numero(rx, "VOLUMEN_ECFM");
        rx.fieldByName(campo("TotalClientes"))->setAsInteger(int(numero(q, "TOTALCLIENTES")));
        rx.fieldByName(campo("CANTIDADCAJAS"))->setAsFloat(numero(q, "CANTIDADCAJAS"));
        rx.fieldByName(campo("IMPORTEVENTA"))->setAsFloat(numero(q, "IMPORTELINEA"));
        rx.fieldByName(campo("COSTEVENTA"))->setAsFloat(numero(q, "PRECIOMEDIOCOSTE"));
        rx.fieldByName(campo("IMPORTEDTOVENTA"))->setAsFloat(numero(q, "IMPORTEDESCUENTOS"));
        rx.fieldByName(campo("CANTIDADSTOCK"))->setAsFloat(numero(q, doble ? "CANTIDADSTOCK2" : "CANTIDADSTOCK1"));

        // The derived figures are worked out after every write from the fields of both years, so
        // the second pass replaces what the first one calculated with year N alone. With a volume
        // of 0.5 and 120 units against 100, the difference is 20 units, the litres are 60 and 50,
        // their difference 10, and the percentage 20.
        const double unidades = numero(rx, "CANTIDADSTOCK"), unidadesN1 = numero(rx, "CANTIDADSTOCK_N1");
        poner(rx, "UnidadesDiferencia", unidades - unidadesN1);
        poner(rx, "LitrosStock", volumen * unidades);
        poner(rx, "LitrosStock_N1", volumen * unidadesN1);
        poner(rx, "LitrosDiferencia", volumen * unidades - volumen * unidadesN1);
        poner(rx, "PorcentajeDiferencia", PorcentajeDiferencia(unidades, unidadesN1));

        rx.post();
    }
    // An interim order by month and article; ObtenerComparativa applies the final one after the
    // accumulated figures are written.
    rx.sortOnFields(QStringLiteral("MesNumero;CODIGOARTICULO_ECFM"));
}

// Gives the sums of one article up to the end of the period, by breakdown key, and runs the query
// only the first time an article is asked for in each year. The result is a reference into the
// cache, so it should be used before the next call, which may insert and move the entries.
const QHash<QString, TFormListadoEstadisticasFamilias::AcumuladoComparativa> &
TFormListadoEstadisticasFamilias::acumuladosDe(bool anterior, int articulo)
{
    QHash<int, QHash<QString, AcumuladoComparativa>> &cache = m_acumulados[anterior ? 1 : 0];
    // An article without sales is stored too, as an empty set, so it is not queried again for each
    // of its month rows.
    if (auto it = cache.find(articulo); it != cache.end())
        return *it;
    // From 1 January of the period's first year to the end of the whole period; the rows of two
    // calendar years of one breakdown are added up.
    const SeleccionComparativa s = SeleccionComparativaActual();
    const QDateTime inicio = anterior ? m_periodos.inicioN1 : m_periodos.inicioN;
    TqnIBQuery &a = *DatosInformes->qAcumComparativaVentasPorMes;
    // The same query object serves every article, so it is closed before new parameters are bound.
    a.close();
    a.setParam(QStringLiteral("PARIDARTICULO"), articulo);
    // A period from March to May 2024 is accumulated from 01/01/2024 to the end of May, so the
    // months before the chosen period count as well.
    a.setParam(QStringLiteral("PARFECHAINICIO"), QDateTime(QDate(inicio.date().year(), 1, 1), QTime(0, 0)));
    a.setParam(QStringLiteral("PARFECHAFINAL"), anterior ? m_periodos.finN1 : m_periodos.finN);
    a.open();
    QHash<QString, AcumuladoComparativa> porDesglose;
    for (a.first(); !a.eof(); a.next()) {
        // The accumulated query uses the same breakdown columns as the monthly one, so this key
        // equals the one claveDesglose builds later from the table row.
        AcumuladoComparativa &x = porDesglose[claveDesglose(a, s, true)];
        x.clientes += numero(a, "TOTALCLIENTES");
        x.cajas += numero(a, "CANTIDADCAJAS");
        x.stock1 += numero(a, "CANTIDADSTOCK1");
        x.stock2 += numero(a, "CANTIDADSTOCK2");
        x.importe += numero(a, "IMPORTELINEA");
        x.coste += numero(a, "PRECIOMEDIOCOSTE");
    }
    a.close();
    return *cache.insert(articulo, porDesglose);
}

// Adds the accumulated figures to the finished table. It has to run after both years are loaded,
// as only then are all rows present, including those that exist for year N-1 alone.
void TFormListadoEstadisticasFamilias::escribirAcumulados()
{
    data::MemoryData &rx = *DatosInformes->RxComparativaVentasPorMes;
    const SeleccionComparativa s = SeleccionComparativaActual();
    for (rx.first(); !rx.eof(); rx.next()) {
        const int articulo = rx.fieldByName(QStringLiteral("IDARTICULO_ECFM"))->asInteger();
        const QString desglose = claveDesglose(rx, s, false);
        const bool doble = rx.fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger() != 0;
        const double volumen = numero(rx, "VOLUMEN_ECFM");
        rx.edit();
        // Both years are written on every row, whichever of them created it; the second round
        // fills the same fields with the suffix _N1.
        for (bool anterior : {false, true}) {
            // value() returns a default entry when the article has no sales in that year for this
            // breakdown, so the row is still written. Taking a copy avoids holding on to the
            // cache.
            const AcumuladoComparativa x = acumuladosDe(anterior, articulo).value(desglose);
            const QLatin1String sufijo(anterior ? "_N1" : "");
            // Same choice of stock quantity as in CargarComparativa, so monthly and accumulated
            // units can be compared.
            const double unidades = doble ? x.stock2 : x.stock1;
            rx.fieldByName(QLatin1String("Acum_TotalClientes") + sufijo)->setAsInteger(int(x.clientes));
            rx.fieldByName(QLatin1String("ACUM_CANTIDADCAJAS") + sufijo)->setAsFloat(x.cajas);
            rx.fieldByName(QLatin1String("ACUM_CANTIDADSTOCK") + sufijo)->setAsFloat(unidades);
            rx.fieldByName(QLatin1String("ACUM_IMPORTEVENTA") + sufijo)->setAsFloat(x.importe);
            rx.fieldByName(QLatin1String("ACUM_COSTEVENTA") + sufijo)->setAsFloat(x.coste);
            rx.fieldByName(QLatin1String("ACUM_LITROSSTOCK") + sufijo)->setAsFloat(volumen * unidades);
        }
        // Read back from the row once both years are written, because the differences need the two
        // values together.
        const double acum = numero(rx, "ACUM_CANTIDADSTOCK"), acumN1 = numero(rx, "ACUM_CANTIDADSTOCK_N1");
        poner(rx, "Acum_UnidadesDiferencia", acum - acumN1);
        poner(rx, "Acum_LitrosDiferencia", numero(rx, "ACUM_LITROSSTOCK") - numero(rx, "ACUM_LITROSSTOCK_N1"));
        poner(rx, "Acum_PorcentajeDiferencia", PorcentajeDiferencia(acum, acumN1));
        rx.post();
    }
}

// Runs the comparison from start to end: statements, periods, both loads, accumulated figures,
// final order. The periods are calculated once and kept in m_periodos, so all steps work with the
// same dates.
void TFormListadoEstadisticasFamilias::ObtenerComparativa()
{
    PrepararConsultaComparativa();
    m_periodos = PeriodosActuales();
    const SeleccionComparativa s = SeleccionComparativaActual();
    data::MemoryData &rx = *DatosInformes->RxComparativaVentasPorMes;
    TqnIBQuery &q = *DatosInformes->qComparativaVentasPorMes;
    // The table is closed and reopened for each run, because the first pass only appends and
    // expects no rows from an earlier run.
    rx.close();
    rx.open();
    rx.disableControls();
    // The display comes back however the run ends, with the rows loaded so far.
    struct Reanudar
    {
        data::DataSet &ds;
        ~Reanudar() { ds.enableControls(); }
    } reanudar{rx};
    // The sums kept by article depend on the period and the ranges, so those of the previous run
    // must not be reused.
    for (auto &cache : m_acumulados)
        cache.clear();
    // Year N goes first, since the rows of year N-1 are matched against those already in the
    // table.
    for (bool anterior : {false, true}) {
        // One statement serves both years; it is closed, given the other dates and opened again.
        q.close();
        q.setParam(QStringLiteral("PARFECHAINICIO"), anterior ? m_periodos.inicioN1 : m_periodos.inicioN);
        q.setParam(QStringLiteral("PARFECHAFINAL"), anterior ? m_periodos.finN1 : m_periodos.finN);
        q.open();
        CargarComparativa(anterior);
        q.close();
    }
    // Every month row carries its article's accumulation up to the end of the whole period, of
    // both years, also where only one of them sold in that month.
    escribirAcumulados();
    rx.first();
    // The sort keys are joined with semicolons, the form sortOnFields takes here for several
    // fields. This replaces the interim order by month and article.
    rx.sortOnFields(ClavesOrdenComparativa(s).join(QLatin1Char(';')));
    // The text comes from the same selection as the sort keys, and the copy below puts it in the
    // heading of the print.
    LabelOrdenadorPor->setText(EtiquetaOrdenComparativa(s));
    LabelOrdenaporPorTexto = LabelOrdenadorPor->text();
}
