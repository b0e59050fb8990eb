/*
 * Builds and runs what the partner listings have in common on top of the report form. The Crear
 * methods and CerrarSeleccion lay out the pages, and MostrarModo resets them for each showing. The
 * listing type with code or name, or else the manual dialog, ends up as one ORDER BY line in
 * OrderByListado, written through m_orden. CrearDetalle is what fills m_orden, so an ordering can
 * be applied after it and not before. The period panel leaves its result in its own pickers, and
 * the consumption sheet takes its criteria from Consumos, which the extended selection fills.
 */
#include "reports/comun/listadosocios/tformlistadosocios.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "reports/articulos/consumos/tformconsumosacumuladosporarticulos.h"
#include "reports/articulos/consumos/tformseleccionampliada.h"
#include "reports/comun/listadosocios/periodolistado.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/filasseleccion.h"
#include "reports/comun/pasosinforme.h"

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

std::function<void(TFormConsumosAcumuladosPorArticulos &hoja)> TFormListadoSocios::MostrarHojaConsumos;

TFormListadoSocios::TFormListadoSocios(QWidget *parent, const char *nombre, const QString &titulo,
                                       const QString &paginaAyuda)
    : TFormInforme(parent, nombre, titulo, paginaAyuda)
{
}

void TFormListadoSocios::CrearFilasComunes(QWidget *rangos, QGridLayout *g, int &fila, const QString &tituloFechas,
                                           const QString &tituloPeriodo)
{
    // Controles gives the from field, the to field and the tick box in that order; the tie must
    // keep it, since swapping the two lookups would compile unnoticed.
    std::tie(qnDBEditLookupFormaPagoDesde, qnDBEditLookupFormaPagoHasta, CheckBoxFormaPagoTodas) =
        CrearRango(Entidad::FormasPago, m_rangos, g, fila,
                   {.titulo = QStringLiteral("Forma Pago"), .todos = QStringLiteral("Todas"),
                    .desde = QStringLiteral("qnDBEditLookupFormaPagoDesde"),
                    .hasta = QStringLiteral("qnDBEditLookupFormaPagoHasta"),
                    .casilla = QStringLiteral("CheckBoxFormaPagoTodas")})
            .Controles();
    FilaTextoConCasilla(g, fila, "qnDBEditCodigoPostal", "CheckBoxCPTodos", QStringLiteral("Código Postal"),
                        QStringLiteral("Se escaneará por el prefijo\r\no por el C.P. entero"), qnDBEditCodigoPostal,
                        CheckBoxCPTodos);
    std::tie(DateTimePickerFechaDesde, DateTimePickerFechaHasta, CheckBoxFechasTodas) =
        CrearRangoFechas(QStringLiteral("FechasAlta"), g, fila,
                         {.titulo = tituloFechas, .todos = QStringLiteral("Todas"),
                          .desde = QStringLiteral("DateTimePickerFechaDesde"),
                          .hasta = QStringLiteral("DateTimePickerFechaHasta"),
                          .casilla = QStringLiteral("CheckBoxFechasTodas")})
            .Controles();
    m_periodo = CrearPeriodoListado(*this, rangos, tituloPeriodo, [this] { suiRadioGroupFechasClick(); },
                                    [this] { CheckBoxFechasTodosClick(); });
    // The form's fields receive the panel's controls here; MostrarModo and the period getters use
    // them, so they cannot run before this.
    m_periodo.Publicar(RxSpinEditAnio, CheckBoxFechasTodos, suiRadioGroupFechas, suiComboBoxMes, suiComboBoxTrimestre,
                       suiComboBoxSemestre, qnDBDateTimePickerFechaInicial, qnDBDateTimePickerFechaFinal);
    PanelFechas = m_periodo.Panel;
    // The panel spans the four columns; the row after it, still empty, takes the stretch, so spare
    // height gathers below the rows instead of spreading between them.
    g->addWidget(PanelFechas, fila++, 0, 1, 4);
    g->setRowStretch(fila, 1);
}

void TFormListadoSocios::CrearOrdenacion(QVBoxLayout *opciones, const QStringList &tipos)
{
    QWidget *p = TabSheetSeleccion;
    RadioGroupTipoListado = pasosinforme::GrupoTipoListado(p, opciones, tipos, [this] { EstablecerOrdenTipoListado(); });
    OrdenarPor = pasosinforme::OrdenCodigoNombre(p, opciones, QStringLiteral("Ordenado Por..."));
    // The activated signal fires on a user's choice and not on setCurrentIndex, so
    // AplicarOrdenManual can put the box back on code without the automatic ordering overwriting
    // the manual one.
    connect(OrdenarPor, &QComboBox::activated, this, [this] { EstablecerOrdenTipoListado(); });
}

void TFormListadoSocios::CerrarSeleccion(QHBoxLayout *cuerpo, QVBoxLayout *opciones, const QString &ayudaConsumos,
                                         std::function<void()> alConfirmar, std::function<void()> alConsumos)
{
    qnButtonHojaResumen =
        controlesinforme::boton(TabSheetSeleccion, "qnButtonHojaResumen", QStringLiteral(" Obtener Consumos"), ayudaConsumos);
    connect(qnButtonHojaResumen, &QPushButton::clicked, this, std::move(alConsumos));
    pasosinforme::CerrarOpciones(*this, cuerpo, opciones, BotonConfirmar, SpeedButtonCerrarSeleccion,
                                 std::move(alConfirmar), "SpeedButtonCerrarSeleccion", qnButtonHojaResumen);
}

// Reads the captions through the virtual ColumnasOrden, which is pure here, so it must be called
// from the derived constructor or later, never from this class's constructor.
void TFormListadoSocios::CrearDetalle(const QStringList &columnas, data::DataSource *fuente, data::DataSet *filas,
                                      std::function<void()> construir)
{
    Detalle = new PaginaResultado(
        *this, QStringLiteral("  Detalle  "),
        {.pagina = MIRANDEL_CONTROL(TabSheetDetalle), .rejilla = MIRANDEL_CONTROL(qnDBGridEstadisticasMensuales),
         .columnas = MIRANDEL_CONTROL(BotonColumnas), .ordenacion = MIRANDEL_CONTROL(SpeedButtonOrdenacion),
         .listado = MIRANDEL_CONTROL(SpeedButtonListadoConsulta), .excel = MIRANDEL_CONTROL(SpeedButtonExcel),
         .cerrar = MIRANDEL_CONTROL(SpeedButtonCerrar)});
    ResultadoActivo = Detalle;
    Detalle->Columnas(columnas);
    Detalle->PrefijoExcel = QString();
    qnDBGridEstadisticasMensuales->setMostrarPie(false);
    // The current row of the focused grid stands out.
    TqnDBGrid *g = qnDBGridEstadisticasMensuales;
    // The grid pointer is captured by copy, since g is a local; the callback is held by that same
    // grid, so it does not outlive it.
    g->OnCalcCellColors = [g](data::Field *, QColor &fondo, QColor &texto, QFont &fuente, bool activa) {
        if (activa && g->hasFocus()) {
            fondo = QColor(166, 202, 240);
            texto = Qt::blue;
            fuente.setBold(true);
        }
    };
    // Without a source the grid stays unbound here and filas is ignored.
    if (fuente) {
        g->setDataSource(fuente);
        Detalle->Filas = filas;
    }
    Detalle->Construir = std::move(construir);
    connect(SpeedButtonOrdenacion, &QPushButton::clicked, this, [this] { SpeedButtonOrdenacionClick(); });

    // m_orden keeps the address of OrderByListado, so applying an ordering changes the form's own
    // string with no copying back.
    m_orden = ControlesOrdenacion::Crear(TabSheetSeleccion, LabelTipoListado, LabelOrdenaporPor, &OrderByListado);
    std::tie(ListaCamposDisponibles, CamposDisponibles, OrdenadoPor, AscDes) =
        std::tuple(m_orden.ListaCamposDisponibles, m_orden.CamposDisponibles, m_orden.OrdenadoPor, m_orden.AscDes);
    QStringList captions;
    for (const auto &[caption, columna] : ColumnasOrden())
        captions << caption;
    m_orden.CargarCampos(captions);
}

void TFormListadoSocios::MostrarModo(const QString &titulo)
{
    MostrarPagina(TabSheetSeleccion);
    AsignarEmpresaBuscadores(*this);
    DateTimePickerFechaDesde->setDate(QDate::currentDate());
    DateTimePickerFechaHasta->setDate(QDate::currentDate());
    RxSpinEditAnio->setValue(QDate::currentDate().year());
    OrdenarPor->setCurrentIndex(0);
    const bool general = Tipo_Entrada == 0;
    PanelFechas->setVisible(!general);
    qnButtonHojaResumen->setVisible(general);
    if (!general) {
        CheckBoxFechasTodos->setChecked(true);
        // setChecked does not emit clicked, the signal the tick box is wired to, so the panel's
        // reaction to the whole year has to be called by hand.
        m_periodo.MarcarTodoElAnio();
    }
    setWindowTitle(titulo);
    fcLabelTitulo->setText(titulo);
}

void TFormListadoSocios::EstablecerOrdenTipoListado()
{
    // Position 1 of the box is by name; anything else, no selection included, counts as by code.
    const OpcionOrden o = OrdenTipo(RadioGroupTipoListado->ItemIndex(), OrdenarPor->currentIndex() == 1);
    m_orden.Aplicar(&o);
}

void TFormListadoSocios::AplicarOrdenManual()
{
    OrdenarPor->setCurrentIndex(0);
    m_orden.AplicarManual(ColumnasOrden());
}

// A cancelled dialog leaves the ordering and the results alone. On OK the new line must be in
// OrderByListado before the query runs, hence the order of the two calls.
void TFormListadoSocios::SpeedButtonOrdenacionClick()
{
    if (!m_orden.DialogoListas(this))
        return;
    AplicarOrdenManual();
    EjecutarConsulta();
}

QDateTime TFormListadoSocios::FechaInicialPeriodo() const
{
    return qnDBDateTimePickerFechaInicial->dateTime();
}

QDateTime TFormListadoSocios::FechaFinalPeriodo() const
{
    return qnDBDateTimePickerFechaFinal->dateTime();
}

bool TFormListadoSocios::EjecutarConsulta()
{
    return EjecutarInforme();
}

// Overwrites the pickers with the computed ends; until it has run, FechaInicialPeriodo and
// FechaFinalPeriodo return what the pickers held before.
void TFormListadoSocios::CalcularFechasPeriodo()
{
    CalcularFechasPanel(m_periodo);
}

void TFormListadoSocios::suiRadioGroupFechasClick()
{
    ElegirPeriodo(m_periodo);
}

void TFormListadoSocios::CheckBoxFechasTodosClick()
{
    m_periodo.MarcarTodoElAnio();
}

// The article ranges are emptied before the dialog opens, so they stay empty after a cancel too;
// the dialog's criteria reach Consumos on OK alone.
bool TFormListadoSocios::SeleccionAmpliada(const std::function<void(TFormSeleccionAmpliada &)> &preparar)
{
    TFormSeleccionAmpliada::VaciarRangosArticulos(Consumos);
    TFormSeleccionAmpliada d(this);
    d.PanelCentral->setVisible(true);
    // preparar is an empty function by default, and calling one throws std::bad_function_call.
    if (preparar)
        preparar(d);
    if (!pasosinforme::SeleccionAmpliadaAceptada(d))
        return false;
    d.CopiarEn(Consumos);
    return true;
}

void TFormListadoSocios::MostrarHoja()
{
    TFormConsumosAcumuladosPorArticulos::Mostrar(Consumos, this, MostrarHojaConsumos);
}
