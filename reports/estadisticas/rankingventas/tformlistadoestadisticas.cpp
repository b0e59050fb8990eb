/*
 * Runs the sales ranking form: it builds the selection and detail pages, turns the controls into a
 * query, folds the result into a monthly or yearly table and offers it for printing or as a yearly
 * chart. PrepararConsulta is the centre: it fixes the sort order, reads the selection, opens the
 * query, calls the matching fold and shows the matching grid. The listing type and grouping chosen
 * on the first page decide the table, the starting sort order and the listing number. The
 * selection controls must exist before the detail page, which already reads the grouping.
 */
#include "reports/estadisticas/rankingventas/tformlistadoestadisticas.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/ordering/tlistasordenacion.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/servicios/exportarexcel.h"
#include "core/varios/varios.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/panelperiodo.h"
#include "reports/comun/pasosinforme.h"
#include "reports/estadisticas/comun/plegadoranking.h"
#include "reports/estadisticas/rankingventas/tformqracumuladosaniografico.h"
#include "reports/estadisticas/comun/regeneracionestadisticas.h"
#include "reports/estadisticas/comun/opcionesestadisticas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

// Points to the form created last, and becomes null by itself if that form is deleted.
QPointer<TFormListadoEstadisticas> FormListadoEstadisticas;
// When set, it receives the chart report in place of the preview that MostrarGrafico opens.
std::function<void(TFormQRAcumuladosAnioGrafico &)> TFormListadoEstadisticas::MostrarInformeGrafico;

namespace {

using controlesinforme::boton;
using controlesinforme::casilla;

// The monthly grid's designed columns.
QStringList columnasMensuales()
{
    // Each entry holds a field name, a width and a title, separated by tabs.
    QStringList c = {QStringLiteral("NOMBRECLIENTE\t30\tCliente"), QStringLiteral("TOTALVENTANETA\t10\tTotal Venta Neta"),
                     QStringLiteral("TOTALIVAMASRECARGO\t10\tTotal IVA"), QStringLiteral("TOTALVENTAS\t10\tTotal Venta")};
    for (int m = 1; m <= 12; ++m) {
        // The same month names form the field names that the monthly fold fills, so both have to
        // keep using NombresMeses.
        const QString mes = QString::fromUtf8(NombresMeses[m]);
        // The width of the share column follows the length of the month name within 10 to 15: a
        // name of 5 letters gives 13, one of 10 gives 15 instead of 18. The percent sign before
        // "Venta" is no place marker for arg and stays in the title.
        c << QStringLiteral("VENTANETA_%1\t8\tVenta Neta ~%1").arg(mes) << QStringLiteral("IMPORTEIVA_%1\t8\tIVA %1").arg(mes)
          << QStringLiteral("RANKING_%1\t%2\t%Venta %1").arg(mes).arg(qBound(10, 8 + mes.size(), 15));
    }
    return c;
}

} // namespace

TFormListadoEstadisticas::TFormListadoEstadisticas(QWidget *parent)
    : TFormEstadisticasClientes(parent, "FormListadoEstadisticas", QStringLiteral("Ranking de Ventas"))
{
    // This order matters: crearDetalle ends by calling OrdenPorAgrupacion, which reads the
    // grouping created in crearSeleccion.
    crearSeleccion();
    crearDetalle();
    // Falls back on the system date's year when no working year is set.
    RxSpinEditAnio->setValue(AnioActual > 0 ? AnioActual : QDate::currentDate().year());
    // Printing is the user's choice after a run; "Listado" before any run does nothing.
    Impresion = {ImprimirTras::Nunca, false, false};
    // Evaluated at each request, so it follows the listing type and grouping chosen at that
    // moment. The inner function keeps its own copy of the type, and the record written later
    // matches the table requested even if the controls change in between.
    Peticion = [this] {
        const int tipo = TipoListadoActual();
        PeticionListado p = PeticionTabla(tipo);
        // The selection record holds only the listing type.
        p.Seleccion = [tipo] {
            data::DataSet &r = *DatosInformes->RxDatosSeleccion;
            r.close();
            r.open();
            r.append();
            r.fieldByName(QStringLiteral("TipoListado"))->setAsInteger(tipo);
            r.post();
        };
        return p;
    };
    FormListadoEstadisticas = this;
}

TFormListadoEstadisticas::~TFormListadoEstadisticas()
{
    // A newer form may have taken the pointer over; clearing it then would lose that form.
    if (FormListadoEstadisticas == this)
        FormListadoEstadisticas = nullptr;
}

void TFormListadoEstadisticas::crearSeleccion()
{
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(TabSheetSeleccion);
    int fila = 0;
    pasosinforme::CabeceraRangos(g, fila);
    // The ranges share one grid and one row counter with the heading and the period panel, so the
    // order of the calls is the order on the page.
    auto rango = [&](Entidad e, const char *titulo, const char *raiz, const char *todos, const char *ventana) {
        RangoClientes(e, titulo, raiz, todos, ventana, g, fila);
    };
    rango(Entidad::Clientes, "Clientes", "Cliente", "CheckBoxClientesTodos", "Seleccione un Cliente");
    rango(Entidad::Agentes, "Agentes", "Agente", "CheckBoxAgentesTodos", "Seleccione un Agente");
    rango(Entidad::Zonas, "Zonas", "Zona", "CheckBoxZonasTodos", "Seleccione una Zona");
    rango(Entidad::GruposClientes, "Grupo Clientes", "GrupoCli", "CheckBoxGrupoCliTodos", "Seleccione un Grupo");
    rango(Entidad::TiposClientes, "Tipo Clientes", "TipoCli", "CheckBoxTiposCliTodos", "Seleccione un Tipo");

    // The year and its part.
    const PanelPeriodo periodo = CrearPanelPeriodo(*this, rangos, "DateTimePickerFechaDesde", "DateTimePickerFechaHasta");
    // The connections below and the year set in the constructor use these controls, so this has to
    // come before both.
    periodo.Publicar(RxSpinEditAnio, CheckBoxFechasTodos, suiRadioGroupFechas, suiComboBoxMes, suiComboBoxTrimestre,
                     suiComboBoxSemestre, DateTimePickerFechaDesde, DateTimePickerFechaHasta);
    // Kept because the handlers for the whole year and for the kind of period work through the
    // panel.
    m_periodo = periodo;
    g->addWidget(periodo.Panel, fila++, 0, 1, 4);
    connect(CheckBoxFechasTodos, &QCheckBox::clicked, this, [this] { CheckBoxFechasTodosClick(); });
    suiRadioGroupFechas->OnClick = [this] { suiRadioGroupFechasClick(); };
    // The options.
    QWidget *derecha = TabSheetSeleccion;
    QVBoxLayout *v = CerrarRangos(TabSheetSeleccion, g, fila, cuerpo, rangos);
    // The position of each option carries meaning: index 1, the yearly listing, is the one that
    // shows the chart button.
    RadioGroupTipoListado = pasosinforme::GrupoRadio(
        derecha, "RadioGroupTipoListado", QStringLiteral("Tipo Listado  "),
        {QStringLiteral("  Estadística detallada por meses"), QStringLiteral("  Estadística Anual")}, 1,
        [this] { RadioGroupTipoListadoClick(); });
    v->addWidget(RadioGroupTipoListado);
    // The index, 0 to 3 in this order, picks the starting sort order and is added to the listing
    // number in TipoListadoActual, so the options cannot be reordered alone.
    RadioGroupAgrupacion = pasosinforme::GrupoRadio(
        derecha, "RadioGroupAgrupacion", QStringLiteral("Agrupaciones y Subtotales  "),
        {QStringLiteral("  Por Agente y Cliente"), QStringLiteral("  Por Zona y Cliente"),
         QStringLiteral("  Por Grupos de Clientes"), QStringLiteral("  Por Tipos de Clientes")},
        1, [this] { OrdenPorAgrupacion(); });
    v->addWidget(RadioGroupAgrupacion);

    suiCheckBoxNumeroClientes = casilla(derecha, "suiCheckBoxNumeroClientes", QStringLiteral("Mostrar los"));
    suiCheckBoxNumeroClientes->setChecked(true);
    RxSpinEditNumeroClientes = new QSpinBox(derecha);
    RxSpinEditNumeroClientes->setObjectName(QStringLiteral("RxSpinEditNumeroClientes"));
    // With the limit on, at least 5 customers are therefore listed before the rest go into
    // "Otros".
    RxSpinEditNumeroClientes->setRange(5, 2000);
    RxSpinEditNumeroClientes->setValue(30);
    pasosinforme::EnFila(v, {suiCheckBoxNumeroClientes, RxSpinEditNumeroClientes,
                             new QLabel(QStringLiteral("primeros Clientes del Ranking"), derecha)}, 1);
    // The clicked signal is not sent by setChecked, so code that changes the box must also update
    // the spin box. At the start both agree: the box is checked and the number enabled.
    connect(suiCheckBoxNumeroClientes, &QCheckBox::clicked, this, [this] { suiCheckBoxNumeroClientesClick(); });

    std::tie(SpeedButtonConsolidar, CheckBoxConsolidarEmpresas) = pasosinforme::FilaOpcion(
        derecha, v, "SpeedButtonConsolidar", QStringLiteral(" Consolidar Empresas    "), "CheckBoxConsolidarEmpresas",
        QStringLiteral("\r\nSi marca esta opción obtendrá un listado totalizado\r\nde todas las empresas que "
          "pertenecen al mismo grupo.\r\n\r\nSolo pueden utilizar esta opción los usuarios de nivel 1, "
          "2 y 3.\r\nConsulte con su Administrador de Tessara SQL."));
    // The help text is passed as a function, not as fixed text, because it names the year in the
    // spin box, which can change after the page is built.
    std::tie(SpeedButtonRegenerar, CheckBoxRegenerarEstadisticas) = pasosinforme::FilaOpcion(
        derecha, v, "SpeedButtonRegenerar", QStringLiteral(" Regenerar Estadísticas"), "CheckBoxRegenerarEstadisticas", [this] {
            return QStringLiteral("\r\nSi marca esta opción se regenerarán las estadísticas del año ")
                   + QString::number(RxSpinEditAnio->value()) + QStringLiteral("\r\n")
                   + QStringLiteral("de TODOS los Clientes.");
        });

    CerrarSeleccion(cuerpo, v,
                    {QStringLiteral("Si especifica un intervalo de fechas, no se tendrán en cuenta los dias."),
                     QStringLiteral("Ej: si selecciona el periodo del 01/01/2007 al 15/01/2007 se mostrarán las estadísticas del "
                       "mes de Enero al completo, no de los primeros 15 dias.")},
                    true, [this] { BotonConfirmarClick(); });
}

void TFormListadoEstadisticas::crearDetalle()
{
    // This is the inherited CrearDetalle, which differs from the present method only in its
    // capital letter.
    CrearDetalle(QStringLiteral("RankingVentas.ini"), columnasMensuales(), CamposOrdenacionRanking(), 1);
    connect(SpeedButtonSeleccionConsulta, &QPushButton::clicked, this,
            [this] { SpeedButtonSeleccionConsultaClick(); });
    connect(SpeedButtonListadoConsulta, &QPushButton::clicked, this, [this] { ImprimirConsulta(); });
    connect(SpeedButtonGraficoAnio, &QPushButton::clicked, this, [this] { MostrarGrafico(); });
    // Fills the sort lists from the default grouping, so there is an order before the first run.
    OrdenPorAgrupacion();
}

void TFormListadoEstadisticas::FormShow()
{
    // Each showing of the form puts both dates back to today.
    for (QDateEdit *d : {DateTimePickerFechaDesde, DateTimePickerFechaHasta})
        d->setDate(QDate::currentDate());
    CargarDisposiciones();
}

void TFormListadoEstadisticas::CheckBoxFechasTodosClick()
{
    m_periodo.MarcarTodoElAnio();
}

void TFormListadoEstadisticas::suiRadioGroupFechasClick()
{
    m_periodo.MostrarEleccion();
    // The notice appears only for a period given by dates, where the day is ignored: from the 1st
    // to the 15th of January counts as all of January.
    if (suiRadioGroupFechas->ItemIndex() == PeriodoEstadisticas::Especificar)
        MostrarMensaje(QStringLiteral("Atención"),
                       QStringLiteral("\r\nEn la selección por fechas, se toman los meses completos.\r\n\r\n\r\nNo se tienen en "
                         "cuenta los dias."),
                       4);
}

void TFormListadoEstadisticas::RadioGroupTipoListadoClick()
{
    // The chart is drawn from the yearly table, so its button is hidden for the monthly listing.
    SpeedButtonGraficoAnio->setVisible(RadioGroupTipoListado->ItemIndex() == 1);
}

void TFormListadoEstadisticas::suiCheckBoxNumeroClientesClick()
{
    RxSpinEditNumeroClientes->setEnabled(suiCheckBoxNumeroClientes->isChecked());
}

SeleccionRanking TFormListadoEstadisticas::SeleccionActual() const
{
    SeleccionRanking s;
    // OrderByListado is taken as it stands, so PrepararOrderBy must have run first or the
    // selection carries the previous order.
    LeerSeleccion(s, CheckBoxConsolidarEmpresas->isChecked(), OrderByListado);
    s.Periodo.Anio = RxSpinEditAnio->value();
    s.Periodo.TodoElAnio = CheckBoxFechasTodos->isChecked();
    // The indexes are passed as the controls give them, counted from 0, with -1 for a combo box
    // that has nothing selected. The period fields and both dates are filled whichever kind of
    // period is active.
    s.Periodo.Periodo = suiRadioGroupFechas->ItemIndex();
    s.Periodo.IndiceMes = suiComboBoxMes->currentIndex();
    s.Periodo.IndiceTrimestre = suiComboBoxTrimestre->currentIndex();
    s.Periodo.IndiceSemestre = suiComboBoxSemestre->currentIndex();
    s.FechaDesde = DateTimePickerFechaDesde->date();
    s.FechaHasta = DateTimePickerFechaHasta->date();
    return s;
}

void TFormListadoEstadisticas::PrepararOrderBy()
{
    // The leading colons call the free function; without them the name would resolve to this
    // method. The second argument asks for descending order, hence the negation.
    OrderByListado = ::PrepararOrderBy(ListasOrden->Orden(), !ListasOrden->Ascendente(),
                                       CheckBoxConsolidarEmpresas->isChecked());
}

void TFormListadoEstadisticas::OrdenPorAgrupacion()
{
    // Reloads the sort lists and then adds the fields of the chosen grouping one by one, in the
    // order the free function gives them.
    ListasOrden->Cargar(CamposOrdenacionRanking());
    for (const QString &campo : ::OrdenPorAgrupacion(RadioGroupAgrupacion->ItemIndex())) {
        const QList<QListWidgetItem *> items = ListasOrden->CamposDisponibles->findItems(campo, Qt::MatchExactly);
        // A field that is not among the available ones is skipped, and the others are still added.
        if (items.isEmpty())
            continue;
        // The item is made current first because OrdenAgregarUnoClick, the handler for adding one
        // field, is called without saying which.
        ListasOrden->CamposDisponibles->setCurrentItem(items.first());
        ListasOrden->OrdenAgregarUnoClick();
    }
}

void TFormListadoEstadisticas::PrepararConsulta()
{
    TqnIBQueryCalculada &q = *DatosInformes->QEstadisticasClientesMes;
    q.close();
    // Must come before SeleccionActual, which copies the order prepared here into the selection.
    PrepararOrderBy();
    ConsultaRankingVentas(SeleccionActual()).aplicar(q);
    q.open();
    OpcionesPlegado o;
    // Holds the fields under their visible captions, so the two texts looked for below must match
    // the captions in the sort list exactly.
    const QStringList orden = ListasOrden->Orden();
    o.descendente = !ListasOrden->Ascendente();
    // Must agree with the consolidation used in the selection: it makes the monthly fold add the
    // rows of several companies instead of keeping the last one.
    o.sumarEmpresas = CheckBoxConsolidarEmpresas->isChecked();
    o.limitar = suiCheckBoxNumeroClientes->isChecked();
    o.numeroClientes = RxSpinEditNumeroClientes->value();
    const bool anual = Anual();
    if (anual) {
        o.ordenarPorRanking = orden.contains(QStringLiteral("Mayor % Ventas"));
        // The yearly fold returns the total net sales, which is not kept here. The query stays
        // open afterwards, and ImprimirConsulta relies on that to know there is something to
        // print.
        CargarEstadisticaClienteAnio(q, *DatosInformes->RxEstadisticasClientesAnioAux,
                                     *DatosInformes->RxEstadisticasClientesAnio, o);
    } else {
        // This total exists only once the months have been folded, so the fold sorts its own table
        // by it.
        o.ordenarPorTotal = orden.contains(QStringLiteral("Total Ventas"));
        // Keeps the number of rows whose month was outside 1 to 12, which EjecutarConsulta passes
        // on with the run.
        FilasOmitidas = CargarEstadisticaClienteAnioMes(q, *DatosInformes->RxEstadisticasClientesMesAux,
                                                        *DatosInformes->RxEstadisticasClientesMes, o);
    }
    qnDBGridEstadisticasAnuales->setVisible(anual);
    qnDBGridEstadisticasMensuales->setVisible(!anual);
}

bool TFormListadoEstadisticas::EjecutarConsulta()
{
    return EjecutarContandoOmitidas(FilasOmitidas, "Ranking de Ventas", [this] { return EjecutarInforme(); });
}

void TFormListadoEstadisticas::BotonConfirmarClick()
{
    if (!SeleccionValida())
        return;
    // A database error during the regeneration stops here; a declined or other failed one
    // goes on with the statistics as they are.
    if (CheckBoxRegenerarEstadisticas->isChecked() && RegenerarEstadisticas() == ResultadoRegeneracion::ErrorBaseDatos)
        return;
    // Puts the sort order back to that of the grouping, so a run from the selection page does not
    // depend on changes made on the detail page.
    OrdenPorAgrupacion();
    EjecutarConsulta();
}

void TFormListadoEstadisticas::SpeedButtonSeleccionConsultaClick()
{
    // Unlike BotonConfirmarClick, this runs again with the order now in the lists and regenerates
    // nothing.
    if (!SeleccionValida())
        return;
    EjecutarConsulta();
}

ResultadoRegeneracion TFormListadoEstadisticas::RegenerarEstadisticas()
{
    const QString anio = QString::number(RxSpinEditAnio->value());
    // Only gathers the request; the free function called at the end does the work, and its result
    // tells BotonConfirmarClick whether to go on.
    PeticionRegeneracion p;
    p.procedimiento = QStringLiteral("PRGENERARESTADISTICACLIENTES");
    p.anio = RxSpinEditAnio->value();
    p.consolidar = CheckBoxConsolidarEmpresas->isChecked();
    p.confirmacion = QStringLiteral("\n\r¿Desea ejecutar la regeneración del año ") + anio + QStringLiteral(" ?")
                     + QStringLiteral("\r\n")
                     + QStringLiteral("Si no está seguro, o ha realizado un cierre en el año indicado, pulse CANCELAR");
    p.textoEspera = QStringLiteral("Regenerando Estadísticas de Clientes ...");
    // Hands over the function itself, without calling it, so the regeneration decides when the
    // statistics are closed.
    p.cerrarDatos = CerrarEstadisticasClientes;
    return ::RegenerarEstadisticas(p, PanelEspera);
}

int TFormListadoEstadisticas::TipoListadoActual() const
{
    // No grouping selected, -1, counts as the first. The third grouping, index 2, gives 8703 for
    // the monthly listing and 8713 for the yearly one.
    const int agrupacion = qBound(0, RadioGroupAgrupacion->ItemIndex(), 3);
    return (Anual() ? 8711 : 8701) + agrupacion;
}

void TFormListadoEstadisticas::ImprimirConsulta()
{
    // A closed query means that nothing has been run, and the button stays silent; the notice
    // below is for an open query whose result table is closed.
    if (!DatosInformes || !DatosInformes->QEstadisticasClientesMes->isActive())
        return;
    if (!TablaResultado()->isActive()) {
        MostrarAviso(QStringLiteral("\r\nDebe aplicar una Selección antes"));
        return;
    }
    ImprimirListado();
}

void TFormListadoEstadisticas::MostrarGrafico()
{
    if (!DatosInformes)
        return;
    const QString anio = QString::number(RxSpinEditAnio->value());
    // Before any run the report prints the empty table (its title and sums of 0).
    TqnRxMemoryData &tabla = *DatosInformes->RxEstadisticasClientesAnio;
    if (!tabla.isActive())
        tabla.open();
    // The report lives only until this method returns, so a function set in MostrarInformeGrafico
    // must not keep the reference it is given.
    TFormQRAcumuladosAnioGrafico informe(tabla);
    informe.QRLabelTitulo = QStringLiteral("Ranking de Ventas del Año ") + anio;
    informe.QRLabelTituloGrafico = QStringLiteral("Gráfico del Ranking de Ventas del Año ") + anio;
    informe.QRLabelUsuario = QStringLiteral("Usuario ") + UsuarioSesion;
    if (MostrarInformeGrafico)
        MostrarInformeGrafico(informe);
    else
        informe.Previsualizar(this);
}
