/*
 * Runs the customer sales statistics for a range of years and shows them by month or by year. A
 * confirmed selection first rebuilds the ORDER BY clause, then opens the stored-statistics query
 * and folds its rows in memory into the table of the chosen listing type, whose grid is then
 * shown. The query and the two result tables belong to the shared reports module, so whether they
 * are open tells the print step if a run is still needed. Regenerating a year goes through a
 * request of its own.
 */
#include "reports/estadisticas/estadisticasclientesmes/tformestadisticasclientespormes.h"

#include "controls/busy/busypanel.h"
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/ordering/tlistasordenacion.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/servicios/exportarexcel.h"
#include "core/varios/varios.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/estadisticas/comun/accesoconsolidacion.h"
#include "reports/estadisticas/comun/opcionesestadisticas.h"
#include "reports/estadisticas/comun/periodoestadisticas.h"
#include "reports/estadisticas/estadisticasclientesmes/ordenacionestadisticasclientesmes.h"
#include "reports/estadisticas/comun/plegadoranking.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

QPointer<TFormEstadisticasClientesPorMes> FormEstadisticasClientesPorMes;

namespace {

using controlesinforme::boton;
using controlesinforme::casilla;

// The monthly grid's designed columns: every field of the monthly table, in its order, titled by
// its label.
QStringList columnasMensuales()
{
    QStringList c;
    // Without the reports module there are no fields to read, so the grid gets no designed
    // columns.
    if (!DatosInformes)
        return c;
    data::DataSet &t = *DatosInformes->RxEstadisticasClientesMes;
    for (int i = 0; i < t.fieldCount(); ++i) {
        const data::Field *f = t.field(i);
        const QString nombre = f->fieldName();
        // The customer's name gets width 30, other text fields 20, and the rest, such as the
        // amounts, 10.
        const int ancho = nombre == QLatin1String("NOMBRECLIENTE") ? 30
                          : f->dataType() == data::FieldType::String ? 20
                                                                      : 10;
        // One column is one text: field name, width and caption separated by tabs, in that order.
        c << QStringLiteral("%1\t%2\t%3").arg(nombre).arg(ancho).arg(f->displayLabel());
    }
    return c;
}

} // namespace

TFormEstadisticasClientesPorMes::TFormEstadisticasClientesPorMes(QWidget *parent)
    : TFormEstadisticasClientes(parent, "FormEstadisticasClientesPorMes", QStringLiteral("Estadísticas Ventas Clientes"))
{
    setWindowTitle(QStringLiteral("Listados Plantilla"));
    // The level is read when the function is called, not stored here, so a later change of the
    // session's level is seen.
    NivelAcceso = [] { return NivelAccesoSesion; };
    crearSeleccion();
    crearDetalle();
    // The year boxes are filled in by crearSeleccion, so they can be set only after it. Both start
    // at the current year, which makes the first selection a single year.
    const int anio = QDate::currentDate().year();
    RxSpinEditDesdeAnio->setValue(anio);
    RxSpinEditHastaAnio->setValue(anio);
    PrepararOrderBy();
    // Printing is the user's choice after a run; "Listado" before any run runs first.
    Impresion = {ImprimirTras::Nunca, false, true};
    // The selection record is not written: the listings print the result table alone.
    Peticion = [this] { return PeticionTabla(TipoListadoActual()); };
    // The newest form takes the global pointer, even if an older one is still alive.
    FormEstadisticasClientesPorMes = this;
}

TFormEstadisticasClientesPorMes::~TFormEstadisticasClientesPorMes()
{
    // Only the form that holds the global pointer clears it, so closing an older form does not
    // drop a newer one. Clearing it here also keeps others from reaching a form that is already
    // being destroyed.
    if (FormEstadisticasClientesPorMes == this)
        FormEstadisticasClientesPorMes = nullptr;
}

void TFormEstadisticasClientesPorMes::crearSeleccion()
{
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(TabSheetSeleccion);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    // The lambda takes the caption before the window title, while RangoClientes wants it last,
    // after the grid and the row. Keep the two orders apart when adding a range.
    auto rango = [&](Entidad e, const char *titulo, const char *raiz, const char *todos, const char *caption,
                     const char *ventana) { RangoClientes(e, titulo, raiz, todos, ventana, g, fila, caption); };
    rango(Entidad::GruposClientes, "Grupo Clientes", "GrupoCli", "CheckBoxGrupoCliTodos", "Todos",
          "Seleccione un Grupo");
    rango(Entidad::Clientes, "Clientes", "Cliente", "CheckBoxClientesTodos", "Todos", "Seleccione un Cliente");
    rango(Entidad::Zonas, "Zonas", "Zona", "CheckBoxZonasTodos", "Todos", "Seleccione una Zona");
    rango(Entidad::TiposClientes, "Tipos", "Tipos", "CheckBoxTiposTodas", "Todas", "Seleccione un Tipo");
    rango(Entidad::Agentes, "Agentes", "Agente", "CheckBoxAgentesTodos", "Todos", "Seleccione un Agente");

    // The range of years.
    FilaAnios(*this, TabSheetSeleccion, g, fila, RxSpinEditDesdeAnio, RxSpinEditHastaAnio);
    QWidget *derecha = TabSheetSeleccion;
    QVBoxLayout *v = CerrarRangos(
        TabSheetSeleccion, g, fila, cuerpo, rangos,
        QStringLiteral("En este listado obtenemos la estadística de ventas de\r\nclientes, sobre albaranes facturados, agrupando por "
          "\r\naño y mes los valores.\r\n\r\nLa fecha se obtiene de las facturas de venta."));
    RadioGroupTipoListado = pasosinforme::GrupoRadio(
        derecha, "RadioGroupTipoListado", QStringLiteral("  Tipo Listado  "),
        {QStringLiteral("  Por Cliente/año/meses"), QStringLiteral("  Por Cliente/año")}, 1, [] {});
    v->addWidget(RadioGroupTipoListado);

    // The level goes in as a function that looks at NivelAcceso on each call, so replacing that
    // member after construction takes effect. If it is empty, the session's level is used.
    std::tie(SpeedButtonConsolidar, CheckBoxConsolidarEmpresas) = FilaConsolidar(
        derecha, v, "SpeedButtonConsolidar", QStringLiteral(" Consolidar Empresas    "), "CheckBoxConsolidarEmpresas",
        [this] { return NivelAcceso ? NivelAcceso() : NivelAccesoSesion; }, TextoAyudaConsolidar());
    // The wait panel stops before the help shows.
    std::tie(SpeedButtonRegenerar, CheckBoxRegenerarEstadisticas, PopupMenuRegenerar) = FilaRegenerar(
        this, derecha, v, "SpeedButtonRegenerar", QStringLiteral(" Regenerar Estadísticas"), "CheckBoxRegenerarEstadisticas",
        [this] {
            if (PanelEspera)
                PanelEspera->stop();
            return QStringLiteral("\r\n\r\n\r\nSi marca esta opción se regenerarán las estadísticas del año\r\nindicado de TODOS "
                     "los Clientes.");
        },
        [this](int anio) { N20081Click(anio); });

    // The explanation stays empty and hidden.
    CerrarSeleccion(cuerpo, v, {}, false, [this] { BotonConfirmarClick(); });
}

void TFormEstadisticasClientesPorMes::crearDetalle()
{
    // The ordering captions offered here are the ones PrepararOrderByClientesMes understands, so
    // both come from the same unit.
    CrearDetalle(QStringLiteral("EstadisticasClientesMes.ini"), columnasMensuales(), CamposOrdenacionClientesMes(), 0);
    connect(SpeedButtonSeleccionConsulta, &QPushButton::clicked, this, [this] { BotonConfirmarClick(); });
    connect(SpeedButtonListadoConsulta, &QPushButton::clicked, this, [this] { ImprimirConsulta(); });
}

void TFormEstadisticasClientesPorMes::FormShow()
{
    CargarDisposiciones();
}

SeleccionClientesMes TFormEstadisticasClientesPorMes::SeleccionActual() const
{
    SeleccionClientesMes s;
    // The clause is the stored one, not one built from the lists now: PrepararOrderBy must run
    // first for a change in the lists to count.
    LeerSeleccion(s, CheckBoxConsolidarEmpresas->isChecked(), OrderByEstadistica);
    s.AnioDesde = RxSpinEditDesdeAnio->value();
    s.AnioHasta = RxSpinEditHastaAnio->value();
    return s;
}

void TFormEstadisticasClientesPorMes::PrepararOrderBy()
{
    // The lists hold an ascending flag while the clause takes a descending one, hence the
    // negation.
    OrderByEstadistica = PrepararOrderByClientesMes(ListasOrden->Orden(), !ListasOrden->Ascendente());
}

int TFormEstadisticasClientesPorMes::TipoListadoActual() const
{
    // The type is read from the controls at each call. Since Peticion calls this too, a print
    // follows the type chosen at that moment, which may differ from the type of the last run.
    return Anual() ? 1710 : 1700;
}

void TFormEstadisticasClientesPorMes::PrepararConsulta()
{
    TqnIBQueryCalculada &q = *DatosInformes->QEstadisticasClientesMes;
    // The query is closed before its statement and parameters are replaced. It stays open after
    // the fold, and ImprimirConsulta takes that as the sign that the statistics have been read.
    q.close();
    ConsultaEstadisticasClientesMes(SeleccionActual()).aplicar(q);
    q.open();
    OpcionesPlegado o;
    o.directo = true;
    o.soloTotalNeto = true;
    o.rankingAnual = false;
    // "Total Ventas" is not a column of the ORDER BY clause, so the fold does that sorting and
    // needs the direction as well.
    o.ordenarPorTotal = ListasOrden->Orden().contains(QStringLiteral("Total Ventas"));
    o.descendente = !ListasOrden->Ascendente();
    // Read once, so that the table closed, the fold chosen and the grid shown all belong to the
    // same listing type.
    const bool anual = Anual();
    // The table of the other listing type holds no result of this selection: closed, so that a
    // print of that type asks for a run first.
    (anual ? DatosInformes->RxEstadisticasClientesMes : DatosInformes->RxEstadisticasClientesAnio)->close();
    // An error of the fold is shown as such, then the run reports the abort.
    try {
        // Each fold works through an auxiliary table of its own and leaves its result in the table
        // the grid shows. Only the monthly one returns a count of skipped rows.
        if (anual)
            CargarEstadisticaClienteAnio(q, *DatosInformes->RxEstadisticasClientesAnioAux,
                                         *DatosInformes->RxEstadisticasClientesAnio, o);
        else
            FilasOmitidas = CargarEstadisticaClienteAnioMes(q, *DatosInformes->RxEstadisticasClientesMesAux,
                                                            *DatosInformes->RxEstadisticasClientesMes, o);
    } catch (...) {
        TratarExcepcion(std::current_exception());
    }
    qnDBGridEstadisticasAnuales->setVisible(anual);
    qnDBGridEstadisticasMensuales->setVisible(!anual);
}

bool TFormEstadisticasClientesPorMes::EjecutarConsulta()
{
    // The monthly grid is detached while the rows are read, and stays so after a failed run.
    return EjecutarContandoOmitidas(FilasOmitidas, "Estadísticas Ventas Clientes", [this] {
        qnDBGridEstadisticasMensuales->setDataSource(nullptr);
        const bool hecho = EjecutarInforme();
        // The module is tested again after the run, before its data source is used.
        if (hecho && DatosInformes)
            qnDBGridEstadisticasMensuales->setDataSource(DatosInformes->dsEstadisticasClientesMes);
        return hecho;
    });
}

void TFormEstadisticasClientesPorMes::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    // The clause is rebuilt before the run because SeleccionActual only copies the stored one.
    // Without this, a new order in the lists would be ignored.
    PrepararOrderBy();
    EjecutarConsulta();
}

ResultadoRegeneracion TFormEstadisticasClientesPorMes::N20081Click(int anio)
{
    // The box is unticked before the check, so it ends up clear even when the selection is not
    // valid and nothing is regenerated.
    CheckBoxRegenerarEstadisticas->setChecked(false);
    if (!SeleccionValida())
        return ResultadoRegeneracion::Declinada;
    PeticionRegeneracion p = PeticionRegeneracionAnio(QStringLiteral("PRGENERARESTADISTICACLIENTES"), anio,
                                                      CheckBoxConsolidarEmpresas->isChecked());
    // The request carries the function that closes the customer statistics, so that the next
    // "Listado" finds the query closed and reads the new figures.
    p.cerrarDatos = CerrarEstadisticasClientes;
    return RegenerarEstadisticas(p, PanelEspera);
}

void TFormEstadisticasClientesPorMes::ImprimirConsulta()
{
    if (!DatosInformes || !SeleccionValida())
        return;
    // Before any run (or after a regeneration) the statistics are read first.
    if (!DatosInformes->QEstadisticasClientesMes->isActive()) {
        PrepararOrderBy();
        if (!EjecutarConsulta())
            return;
    }
    // The chosen listing type prints only the result of a run of that type.
    if (!TablaResultado()->isActive()) {
        MostrarAviso(QStringLiteral("\r\nDebe aplicar Seleccion antes"));
        return;
    }
    ImprimirListado();
}

