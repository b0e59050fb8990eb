/*
 * Lets the user choose years, suppliers, scope and a monthly or yearly listing, loads the supplier
 * purchase statistics into the matching memory table, and shows, sorts and prints them. Confirming
 * validates the selection, runs ObtenerEstadistica through the report run, then shows the grid of
 * the mode and its footers. The query's open state tells whether anything has been read: printing
 * loads first when it is closed, and regeneration closes it together with both tables. In the
 * monthly grid ten totals unfold a panel with their twelve months; m_desgloseAbierto names the
 * open one and the current row places it.
 */
#include "reports/estadisticas/estadisticasproveedores/tformestadisticasproveedoresmes.h"

#include "controls/busy/busypanel.h"
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/ordering/tlistasordenacion.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/components/tqnibstoredproc.h"
#include "core/mensajes/mensajes.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/varios/varios.h"
#include "platform/dataset/field.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/controlesinforme.h"
#include "reports/comun/inspectordatos.h"
#include "reports/comun/paginaresultado.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/estadisticas/comun/accesoconsolidacion.h"
#include "reports/estadisticas/comun/opcionesestadisticas.h"
#include "reports/estadisticas/comun/periodoestadisticas.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

QPointer<TFormEstadisticasProveedoresMes> FormEstadisticasProveedoresMes;

namespace {

using controlesinforme::boton;
using controlesinforme::casilla;

const char *const kCarpeta = "estadisticasproveedores";

// The totals that open their twelve months, with the caption before each month's name.
struct Desglose
{
    const char *total;
    const char *medida;
    const char *caption;
};
// The names in `total` must match the monthly table's total fields, as they key Inspectores and
// are compared with the field of a clicked column. Commissions and ranking have totals but no
// entry here, so their cells get no button.
const Desglose kDesgloses[] = {
    {"TotalCompraBruta", "COMPRABRUTA", "  Bruto "},
    {"TOTALCOMPRANETA", "COMPRANETA", "  Neto "},
    {"TotalDescuentosPP", "DESCUENTOPP", "  Dto PP "},
    {"TotalImporteIva", "IMPORTEIVA", "  Iva "},
    {"TotalPortes", "PORTES", "  Portes "},
    {"TotalGastos", "GASTOS", "  Gastos "},
    {"TotalImporteRecargo", "IMPORTERECARGO", "  Recargo "},
    {"TotalDevoluciones", "DEVOLUCIONES", "  Devoluciones "},
    {"TotalDescuentoLineas", "DESCUENTOLINEAS", "  "},
    {"TotalDescuentoComercial", "DESCUENTOCOMERCIAL", "  Dto Comercial "},
};

FilasInspector filasDesglose(const Desglose &d)
{
    FilasInspector filas;
    // The line discounts carry their heading on a row of its own.
    if (QLatin1String(d.medida) == QLatin1String("DESCUENTOLINEAS"))
        filas.append({QStringLiteral("  Dto. Líneas"), QString()});
    for (int m = 1; m <= 12; ++m)
        filas.append({QString::fromUtf8(d.caption) + QString::fromUtf8(NombresMeses[m]), CampoMes(QLatin1String(d.medida), m)});
    return filas;
}

// The expand button in a cell: a square at its left end, clear of the amount, which the cell
// shows at its right.
QRect botonEnCelda(const QRect &celda)
{
    // At most 13 pixels, less in low rows: a cell 20 high gives a side of 13 placed 3 below its
    // top, one 14 high gives 10 placed 2 below.
    const int lado = std::min(celda.height() - 4, 13);
    return QRect(celda.left() + 2, celda.top() + (celda.height() - lado) / 2, lado, lado);
}

// The inspector's values as the table shows them (empty while it has no rows).
void rellenar(QGroupBox &inspector, const FilasInspector &filas, data::DataSet *datos)
{
    const bool fila = datos && datos->isActive() && !datos->isEmpty();
    for (const auto &[caption, campo] : filas) {
        if (campo.isEmpty())
            continue;
        auto *valor = inspector.findChild<QLabel *>(campo);
        data::Field *f = fila ? datos->findField(campo) : nullptr;
        if (valor)
            valor->setText(f ? f->displayText() : QString());
    }
}

} // namespace

// The order matters: the access level and the sums are set before the pages whose callbacks use
// them, and the first OrdenarEstadistica needs both the listing type and the ordering lists to
// exist.
TFormEstadisticasProveedoresMes::TFormEstadisticasProveedoresMes(QWidget *parent)
    : TFormInforme(parent, "FormEstadisticasProveedoresMes", QStringLiteral("Estadísticas Compras Proveedores"), QString())
{
    NivelAcceso = [] { return NivelAccesoSesion; };
    Acumulados.Reiniciar();
    crearSeleccion();
    crearDetalle();
    const int anio = QDate::currentDate().year();
    RxSpinEditDesdeAnio->setValue(anio);
    RxSpinEditHastaAnio->setValue(anio);
    // Nothing is loaded yet: nothing is sorted.
    OrdenarEstadistica();
    // Printing is the user's choice after a load; "Listado" before any load loads first.
    Impresion = {ImprimirTras::Nunca, false, true};
    // The selection record is not written: the listings print the table of the type alone.
    Peticion = [this] {
        // Built when a print asks for it, so type and table follow the listing chosen at that
        // moment, not the one chosen when the form was made.
        PeticionListado p;
        p.Tipo = TipoListadoActual();
        TqnRxMemoryData *tabla = Anual() ? DatosInformes->RxEstadisticasProveedoresAnio
                                         : DatosInformes->RxEstadisticasProveedoresMes;
        p.Datasets = {{tabla->objectName(), tabla}};
        p.Principal = tabla;
        return p;
    };
    FormEstadisticasProveedoresMes = this;
}

TFormEstadisticasProveedoresMes::~TFormEstadisticasProveedoresMes()
{
    // The query and tables live in the shared data module, so the form closes them on leaving; the
    // module itself may not exist by then.
    if (DatosInformes) {
        DatosInformes->QEstadisticasProveedoresMes->close();
        DatosInformes->RxEstadisticasProveedoresMes->close();
        DatosInformes->RxEstadisticasProveedoresAnio->close();
    }
    if (FormEstadisticasProveedoresMes == this)
        FormEstadisticasProveedoresMes = nullptr;
}

// `fila` is the next free row of the grid and is carried from step to step, so the calls must keep
// the order in which the rows appear: years, heading, supplier range.
void TFormEstadisticasProveedoresMes::crearSeleccion()
{
    auto [cuerpo, rangos, g] = pasosinforme::PaginaConRangos(TabSheetSeleccion);
    int fila = 0;

    // The range of years.
    FilaAnios(*this, TabSheetSeleccion, g, fila, RxSpinEditDesdeAnio, RxSpinEditHastaAnio);

    pasosinforme::CabeceraRangos(g, fila);
    OpcionesRango o;
    o.titulo = QStringLiteral("Proveedores");
    o.desde = QStringLiteral("ProveedoresDesde");
    o.hasta = QStringLiteral("ProveedoresHasta");
    o.casilla = QStringLiteral("ProveedoresTodos");
    o.todos = QStringLiteral("Todos");
    o.ventana = QStringLiteral("Seleccione un Proveedor");
    CrearRango(Entidad::Proveedores, m_rangos, g, fila, o);

    QWidget *derecha = TabSheetSeleccion;
    QVBoxLayout *v =
        CerrarRangos(TabSheetSeleccion, g, fila, cuerpo, rangos,
                     QStringLiteral("NOTA:\r\nEste listado obtiene la estadística de los Albaranes\r\nde Compra facturados, agrupando "
                       "los valores por\r\naño y mes.\r\n\r\nLa fecha se obtiene de las facturas de Compra.\r\n\r\n"
                       "Estos datos se cargan en la tabla: ESTADISTICASPROVEEDORMES"));
    RadioGroupTipoListado = pasosinforme::GrupoRadio(
        derecha, "RadioGroupTipoListado", QStringLiteral("  Tipo Listado  "),
        {QStringLiteral("  Estadística detallada por meses"), QStringLiteral("  Estadística Anual")}, 1, [] {});
    v->addWidget(RadioGroupTipoListado);

    // The level is asked for when it is needed, so a NivelAcceso replaced after construction still
    // counts; without one the session's level applies.
    std::tie(SpeedButton1, CheckBoxConsolidarEmpresas) = FilaConsolidar(
        derecha, v, "SpeedButton1", QStringLiteral("Consolidar Empresas   "), "CheckBoxConsolidarEmpresas",
        [this] { return NivelAcceso ? NivelAcceso() : NivelAccesoSesion; }, TextoAyudaConsolidar());
    std::tie(SpeedButton2, CheckBoxRegenerarEstadisticas, PopupMenuRegenerar) = FilaRegenerar(
        this, derecha, v, "SpeedButton2", QStringLiteral("Regenerar Estadísticas"), "CheckBoxRegenerarEstadisticas", [] {
            return QStringLiteral("\r\n\r\n\r\nSi marca esta opción se regenerarán las estadísticas del año\r\nindicado de TODOS "
                     "los Proveedores.\r\n\r\nLos datos de cargarán en la tabla: ESTADISTICASPROVEEDORMES.");
        },
        [this](int anio) { N19991Click(anio); });

    pasosinforme::CerrarOpciones(*this, cuerpo, v, BotonConfirmar, SpeedButtonCerrar, [this] { BotonConfirmarClick(); },
                                 "SpeedButtonCerrar");
    PageControlOpciones->setTabText(PageControlOpciones->indexOf(TabSheetSeleccion), QStringLiteral("Selección "));
}

void TFormEstadisticasProveedoresMes::crearDetalle()
{
    NombresResultado n;
    n.pagina = MIRANDEL_CONTROL(TabSheetDetalle);
    n.rejilla = MIRANDEL_CONTROL(qnDBGridEstadisticasMensuales);
    n.columnas = MIRANDEL_CONTROL(BotonColumnas);
    n.listado = MIRANDEL_CONTROL(SpeedButtonListado);
    n.cerrar = MIRANDEL_CONTROL(SpeedButtonCerrar2);
    Detalle = new PaginaResultado(*this, QStringLiteral("Detalle  "), n);
    Detalle->Fichero = QStringLiteral("EstadisticasComprasProveedores.ini");
    Detalle->Columnas(ColumnasDeclaradas(QLatin1String(kCarpeta), QStringLiteral("Mensuales")));
    Detalle->AplicarColores(PaginaResultado::Colores::Sumas);
    Detalle->AbrirDatasets = false;
    Detalle->MostrarAlEjecutar = false;
    Detalle->Construir = [this] { ObtenerEstadistica(); };
    ResultadoActivo = Detalle;

    Labeltitulodetalle = new QLabel(QStringLiteral("Detalle de los datos seleccionados y su ordenación."), TabSheetDetalle);
    Labeltitulodetalle->setObjectName(QStringLiteral("Labeltitulodetalle"));
    Detalle->Arriba->insertWidget(0, Labeltitulodetalle);

    // The yearly grid shares the page; one of the two shows at a time.
    qnDBGridEstadisticasAnuales = new TqnDBGrid(TabSheetDetalle);
    qnDBGridEstadisticasAnuales->setObjectName(QStringLiteral("qnDBGridEstadisticasAnuales"));
    qnDBGridEstadisticasAnuales->setEditTriggers(QAbstractItemView::NoEditTriggers);
    qnDBGridEstadisticasAnuales->setMostrarPie(true);
    qnDBGridEstadisticasAnuales->Selected = ColumnasDeclaradas(QLatin1String(kCarpeta), QStringLiteral("Anuales"));
    qnDBGridEstadisticasAnuales->ApplySelected();
    qnDBGridEstadisticasAnuales->setVisible(false);
    // The cast relies on the page being laid out in a QVBoxLayout; the yearly grid goes right
    // after the monthly one so that both take the same place.
    auto *capa = static_cast<QVBoxLayout *>(TabSheetDetalle->layout());
    capa->insertWidget(capa->indexOf(qnDBGridEstadisticasMensuales) + 1, qnDBGridEstadisticasAnuales, 1);
    for (TqnDBGrid *rejilla : {qnDBGridEstadisticasMensuales, qnDBGridEstadisticasAnuales}) {
        rejilla->setAlternatingRowColor(0xDFEFFD);
        // The footers are the sums of the load, whatever the sort.
        rejilla->OnUpdateFooter = [this](TqnDBGrid &) { ActualizarPies(); };
    }
    if (DatosInformes) {
        Detalle->Filas = DatosInformes->RxEstadisticasProveedoresMes;
        qnDBGridEstadisticasMensuales->setDataSource(DatosInformes->dsEstadisticasProveedoresMes);
        qnDBGridEstadisticasAnuales->setDataSource(DatosInformes->dsEstadisticasProveedoresAnio);
    }
    crearInspectores();

    // The ordering lists; each change re-sorts the loaded rows.
    ListasOrden = new TListasOrdenacion(TabSheetDetalle);
    ListasOrden->setObjectName(QStringLiteral("ListasOrden"));
    ListasOrden->Cargar(CamposOrdenacionProveedores());
    const QList<QListWidgetItem *> codigo =
        ListasOrden->CamposDisponibles->findItems(QStringLiteral("Código Proveedor"), Qt::MatchExactly);
    // The default order is by supplier code: its caption moves from the available list to the
    // chosen one. takeItem hands the item over to the caller, so it has to be deleted here, and
    // its text is copied beforehand.
    if (!codigo.isEmpty()) {
        ListasOrden->OrdenadoPor->addItem(codigo.first()->text());
        delete ListasOrden->CamposDisponibles->takeItem(ListasOrden->CamposDisponibles->row(codigo.first()));
    }
    Detalle->FilaPropia()->addWidget(ListasOrden, 1);
    for (QPushButton *b : {ListasOrden->OrdenAgregarUno, ListasOrden->OrdenAgregarTodos, ListasOrden->OrdenQuitarUno,
                           ListasOrden->OrdenQuitarTodos, ListasOrden->OrdenArriba, ListasOrden->OrdenAbajo})
        connect(b, &QPushButton::clicked, this, [this] { OrdenarEstadistica(); });
    for (QListWidget *l : {ListasOrden->CamposDisponibles, ListasOrden->OrdenadoPor})
        connect(l, &QListWidget::itemDoubleClicked, this, [this] { OrdenarEstadistica(); });
    ListasOrden->AscDes->OnClick = [this] { OrdenarEstadistica(); };

    // "Selección" does nothing; "Listado" loads first when nothing was read.
    SpeedButtonSeleccion = boton(TabSheetDetalle, "SpeedButtonSeleccion", QStringLiteral("Selección"));
    Detalle->Abajo->insertWidget(0, SpeedButtonSeleccion);
    // Drops whatever was connected to the button before, so that a click runs ImprimirEstadistica
    // alone.
    SpeedButtonListado->disconnect();
    connect(SpeedButtonListado, &QPushButton::clicked, this, [this] { ImprimirEstadistica(); });
}

// The panels are children of the viewport, so they float over the rows and are placed in the same
// coordinates as the cells. Each is built once and hidden; AbrirDesglose fills it with the values
// of a row.
void TFormEstadisticasProveedoresMes::crearInspectores()
{
    TqnDBGrid &g = *qnDBGridEstadisticasMensuales;
    for (const Desglose &d : kDesgloses) {
        const QString total = QLatin1String(d.total);
        QGroupBox *inspector = CrearInspector(g.viewport(), qPrintable(QStringLiteral("wwDataInspector") + total),
                                              QString(), filasDesglose(d));
        inspector->setAutoFillBackground(true);
        inspector->hide();
        Inspectores.insert(total, inspector);
    }
    g.setToolTip(QStringLiteral("Pulsar sobre el símbolo  (+)   para visualizar los Dtos."));
    // Each cell of the ten totals carries its button; the open one shows "-".
    g.OnDrawColumnCell = [this, &g](QPainter &p, const QRect &celda, int, data::Field *campo, bool) {
        if (!campo || !Inspectores.contains(campo->fieldName()))
            return;
        const QRect b = botonEnCelda(celda);
        p.setPen(g.palette().color(QPalette::Text));
        p.fillRect(b, g.palette().color(QPalette::Button));
        p.drawRect(b.adjusted(0, 0, -1, -1));
        const int cx = b.center().x(), cy = b.center().y();
        p.drawLine(cx - 3, cy, cx + 3, cy);
        // The vertical stroke turns the minus into a plus. It is left out where both the open
        // total and the current row match; the same total in other rows keeps its plus.
        if (m_desgloseAbierto != campo->fieldName() || g.indexAt(celda.center()).row() != g.currentIndex().row())
            p.drawLine(cx, cy - 3, cx, cy + 3);
    };
    // Mouse presses reach the viewport of an item view, not the view itself, so the filter goes
    // there.
    g.viewport()->installEventFilter(this);
    // Another row or a scroll folds the inspector.
    connect(g.selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { PlegarDesglose(); });
    connect(g.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlegarDesglose(); });
    connect(g.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlegarDesglose(); });
}

// Gives the button's square in viewport coordinates, worked out by the same function as the
// painting, so clicks and drawing agree. The result is empty when the total has no panel, no
// column shows it or the cell's rectangle is empty.
QRect TFormEstadisticasProveedoresMes::RectBotonDesglose(int fila, const QString &total) const
{
    TqnDBGrid &g = *qnDBGridEstadisticasMensuales;
    if (!Inspectores.contains(total) || !g.model())
        return {};
    for (int c = 0; c < g.model()->columnCount(); ++c) {
        const data::Field *f = g.campoColumna(c);
        if (!f || f->fieldName() != total)
            continue;
        const QRect celda = g.visualRect(g.model()->index(fila, c));
        return celda.isEmpty() ? QRect() : botonEnCelda(celda);
    }
    return {};
}

// Opens the panel of `total` under its cell in row `fila`. Nothing happens, and an open panel
// stays, when the button has no rectangle or the data module is missing.
void TFormEstadisticasProveedoresMes::AbrirDesglose(int fila, const QString &total)
{
    TqnDBGrid &g = *qnDBGridEstadisticasMensuales;
    QGroupBox *inspector = Inspectores.value(total);
    const QRect boton = RectBotonDesglose(fila, total);
    if (!inspector || boton.isEmpty() || !DatosInformes)
        return;
    // Folding comes first: at most one panel is open, and with the name cleared the row change
    // below finds nothing to fold.
    PlegarDesglose();
    // rellenar reads the table's current record, so the row has to be current before the values
    // are filled in. The current column is kept, or 0 is taken when there was none.
    g.setCurrentIndex(g.model()->index(fila, g.currentIndex().isValid() ? g.currentIndex().column() : 0));
    for (const Desglose &d : kDesgloses)
        if (total == QLatin1String(d.total))
            rellenar(*inspector, filasDesglose(d), DatosInformes->RxEstadisticasProveedoresMes);
    inspector->adjustSize();
    const int bajoCelda = g.rowViewportPosition(fila) + g.rowHeight(fila);
    // Aligned with the button but kept inside the viewport, hence the size adjusted first: with a
    // button at 500, a viewport of 600 and a panel of 200 the panel starts at 400. One wider than
    // the viewport starts at 0.
    inspector->move(std::max(0, std::min(boton.left(), g.viewport()->width() - inspector->width())), bajoCelda + 1);
    inspector->show();
    inspector->raise();
    // Set after the row change, whose signal would otherwise fold the new panel at once.
    m_desgloseAbierto = total;
    g.viewport()->update();
}

// Called on scrolls, row changes and before loads, often with nothing open, so it returns early
// without a repaint.
void TFormEstadisticasProveedoresMes::PlegarDesglose()
{
    if (m_desgloseAbierto.isEmpty())
        return;
    if (QGroupBox *inspector = Inspectores.value(m_desgloseAbierto))
        inspector->hide();
    m_desgloseAbierto.clear();
    qnDBGridEstadisticasMensuales->viewport()->update();
}

bool TFormEstadisticasProveedoresMes::eventFilter(QObject *objeto, QEvent *evento)
{
    TqnDBGrid &g = *qnDBGridEstadisticasMensuales;
    if (objeto == g.viewport() && evento->type() == QEvent::MouseButtonPress) {
        const QPoint punto = static_cast<QMouseEvent *>(evento)->position().toPoint();
        const QModelIndex i = g.indexAt(punto);
        const data::Field *f = i.isValid() ? g.campoColumna(i.column()) : nullptr;
        if (f && RectBotonDesglose(i.row(), f->fieldName()).contains(punto)) {
            // Open means the same total in the same row; a press on that total in another row
            // opens it there instead.
            const bool abierto = m_desgloseAbierto == f->fieldName() && g.currentIndex().row() == i.row();
            if (abierto)
                PlegarDesglose();
            else
                AbrirDesglose(i.row(), f->fieldName());
            // The press is consumed, so the grid does not handle it as well; when opening,
            // AbrirDesglose has already moved the current row.
            return true;
        }
    }
    return TFormInforme::eventFilter(objeto, evento);
}

void TFormEstadisticasProveedoresMes::FormShow()
{
    RadioGroupTipoListado->setItemIndex(0);
    MostrarPagina(TabSheetSeleccion);
    Detalle->CargarDisposicion();
}

bool TFormEstadisticasProveedoresMes::Anual() const
{
    return RadioGroupTipoListado->ItemIndex() == 1;
}

int TFormEstadisticasProveedoresMes::TipoListadoActual() const
{
    return Anual() ? 1810 : 1800;
}

SeleccionEstadisticasProveedores TFormEstadisticasProveedoresMes::SeleccionActual() const
{
    SeleccionEstadisticasProveedores s;
    // Copies the supplier range through the base part; m_rangos holds none of the fields that
    // follow, so those are read from the controls and the session.
    static_cast<RangosSeleccion &>(s) = m_rangos;
    s.AnioDesde = RxSpinEditDesdeAnio->value();
    s.AnioHasta = RxSpinEditHastaAnio->value();
    s.ProveedoresTodos = Todos(Entidad::Proveedores);
    s.Consolidar = CheckBoxConsolidarEmpresas->isChecked();
    s.Empresa = IdEmpresaSesion;
    s.GrupoEmpresas = IdGrupoEmpresasSesion;
    return s;
}

bool TFormEstadisticasProveedoresMes::ConsolidacionPermitida()
{
    // The leading :: picks the shared function; without it the name would resolve to this method.
    return ::ConsolidacionPermitida(*CheckBoxConsolidarEmpresas,
                                    [this] { return NivelAcceso ? NivelAcceso() : NivelAccesoSesion; });
}

bool TFormEstadisticasProveedoresMes::BotonConfirmarClick()
{
    if (!DatosInformes || !SeleccionValida() || !ConsolidacionPermitida())
        return false;
    OrdenarEstadistica();
    const bool hecho =
        EjecutarContandoOmitidas(FilasOmitidas, "Estadísticas Compras Proveedores", [this] { return EjecutarInforme(); });
    // Done whatever the outcome of the run: after a failure the grid appears with what its table
    // holds, and its footers are cleared if the table is closed.
    MostrarPagina(TabSheetDetalle);
    mostrarRejilla();
    ActualizarPies();
    return hecho;
}

void TFormEstadisticasProveedoresMes::mostrarRejilla()
{
    const bool anual = Anual();
    qnDBGridEstadisticasAnuales->setVisible(anual);
    qnDBGridEstadisticasMensuales->setVisible(!anual);
}

// The work of a run, reached through Detalle->Construir. The sums are put back to 0 before the
// loaders, which add to them, and the panel is folded before the table it shows is emptied.
void TFormEstadisticasProveedoresMes::ObtenerEstadistica()
{
    TqnIBQueryCalculada &q = *DatosInformes->QEstadisticasProveedoresMes;
    q.close();
    ConsultaEstadisticasProveedores(SeleccionActual()).aplicar(q);
    q.open();
    Acumulados.Reiniciar();
    PlegarDesglose();
    if (Anual()) {
        Detalle->Filas = DatosInformes->RxEstadisticasProveedoresAnio;
        CargarEstadisticaProveedorAnio(q, *DatosInformes->RxEstadisticasProveedoresAnio, Acumulados.Anual);
        Labeltitulodetalle->setText(QStringLiteral("Detalle de los datos seleccionados por Años"));
    } else {
        Detalle->Filas = DatosInformes->RxEstadisticasProveedoresMes;
        FilasOmitidas =
            CargarEstadisticaProveedorAnioMes(q, *DatosInformes->RxEstadisticasProveedoresMes, Acumulados.Mensual);
        Labeltitulodetalle->setText(QStringLiteral("Detalle de los datos seleccionados por Meses"));
    }
    mostrarRejilla();
    // The loaders leave the rows in the statement's order; the user's order is applied last, when
    // the sums are already taken.
    OrdenarEstadistica();
}

// With no caption chosen, both the rows and OrderByEstadistica stay as they are. Otherwise the
// captions are turned into fields of the current table: "Total Compra Bruta" sorts by
// TotalCompraBruta in the monthly one and by COMPRABRUTA in the yearly one.
void TFormEstadisticasProveedoresMes::OrdenarEstadistica()
{
    const QStringList orden = ListasOrden->Orden();
    if (orden.isEmpty())
        return;
    const bool anual = Anual();
    OrderByEstadistica = CamposOrdenEstadistica(orden, anual);
    if (!DatosInformes)
        return;
    TqnRxMemoryData &tabla =
        anual ? *DatosInformes->RxEstadisticasProveedoresAnio : *DatosInformes->RxEstadisticasProveedoresMes;
    if (tabla.isActive())
        tabla.sortOnFields(OrderByEstadistica, true, !ListasOrden->Ascendente());
}

// The keys of the sums are the field names of the columns, so each sum lands under its own column.
// Both grids are updated, the hidden one too.
void TFormEstadisticasProveedoresMes::ActualizarPies()
{
    if (!DatosInformes)
        return;
    auto pies = [](TqnDBGrid &rejilla, data::DataSet &tabla, const QHash<QString, double> &sumas) {
        // Closed (a regeneration under way or failed), the grid shows no sums.
        if (!tabla.isActive()) {
            rejilla.limpiarPies();
            return;
        }
        for (auto it = sumas.cbegin(); it != sumas.cend(); ++it)
            PieComoColumna(rejilla, it.key(), it.value());
    };
    pies(*qnDBGridEstadisticasMensuales, *DatosInformes->RxEstadisticasProveedoresMes, Acumulados.Mensual);
    pies(*qnDBGridEstadisticasAnuales, *DatosInformes->RxEstadisticasProveedoresAnio, Acumulados.Anual);
}

// Prints the rows already loaded when it can. The test is on the query, which stays open after a
// load and is closed by a regeneration, so a second print does not read again.
void TFormEstadisticasProveedoresMes::ImprimirEstadistica()
{
    if (!DatosInformes || !SeleccionValida() || !ConsolidacionPermitida())
        return;
    // Before any load (or after a regeneration) the statistics are read first.
    if (!DatosInformes->QEstadisticasProveedoresMes->isActive()) {
        OrdenarEstadistica();
        const bool hecho = EjecutarInforme();
        ActualizarPies();
        if (!hecho)
            return;
    }
    TqnRxMemoryData *tabla =
        Anual() ? DatosInformes->RxEstadisticasProveedoresAnio : DatosInformes->RxEstadisticasProveedoresMes;
    // The query can be open while this table is closed: after a monthly load alone, choosing the
    // yearly listing ends here with the notice.
    if (!tabla->isActive()) {
        MostrarAviso(QStringLiteral("\r\nDebe aplicar Seleccion antes"));
        return;
    }
    ImprimirListado();
}

// Regenerates the statistics of `anio` and loads the selection again once that has finished. The
// result tells the caller how it ended, with Declinada when the selection or the consolidation is
// refused.
ResultadoRegeneracion TFormEstadisticasProveedoresMes::N19991Click(int anio)
{
    // Unticked first, so that the box does not stay set when the regeneration is refused.
    CheckBoxRegenerarEstadisticas->setChecked(false);
    // The reload that follows reads the selection: refused before anything runs.
    if (!SeleccionValida() || !ConsolidacionPermitida())
        return ResultadoRegeneracion::Declinada;
    PeticionRegeneracion p = PeticionRegeneracionAnio(QStringLiteral("PRGENERARESTADISTICAPROVEEDORES"), anio,
                                                      CheckBoxConsolidarEmpresas->isChecked());
    // Every company of one run gets the same moment.
    const QDateTime momento = QDateTime::currentDateTime();
    // Captures by value, as the function is stored in the request and runs after this statement.
    p.parametros = [anio, momento](TqnIBStoredProc &sp) {
        sp.setParam(QStringLiteral("PARANIO"), anio);
        sp.setParam(QStringLiteral("PARFACTURADO_TODO"), QStringLiteral("T"));
        sp.setParam(QStringLiteral("PARFECHA_ALBARAN_FACTURA"), QStringLiteral("A"));
        sp.setParam(QStringLiteral("PARULTIMA_FECHA_REGENERA"), momento);
    };
    // Folds the panel before its table closes, and refreshes the footers last, as ActualizarPies
    // clears those of closed tables. With the query closed, a later print reads the statistics
    // again.
    p.cerrarDatos = [this] {
        if (!DatosInformes)
            return;
        PlegarDesglose();
        DatosInformes->QEstadisticasProveedoresMes->close();
        DatosInformes->RxEstadisticasProveedoresMes->close();
        DatosInformes->RxEstadisticasProveedoresAnio->close();
        ActualizarPies();
    };
    const ResultadoRegeneracion r = RegenerarEstadisticas(p, PanelEspera);
    // A database error leaves the grids empty until the user loads again.
    if (r == ResultadoRegeneracion::Hecha || r == ResultadoRegeneracion::Error)
        BotonConfirmarClick();
    return r;
}
