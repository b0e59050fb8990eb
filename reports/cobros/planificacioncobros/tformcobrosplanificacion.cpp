/*
 * Sets up the collection planning form on top of the shared bucket-report base and adds two grid
 * behaviours: a highlighted current row and sorting from the corner button. The constructor has
 * the base build its widgets and then wires the summary grid and the six detail grids alike. A
 * corner click goes through `OrdenarDesdeEsquina`, which gets the field order from the replaceable
 * `ElegirOrden` and sorts the grid's memory table. A new reference date only re-buckets the rows
 * in memory.
 */
#include "reports/cobros/planificacioncobros/tformcobrosplanificacion.h"

#include "controls/grid/seleccioncolumnas.h"
#include "controls/grid/tqndbgrid.h"
#include "core/data/tqnrxmemorydata.h"

#include <QAbstractButton>
#include <QFont>
#include <QTabWidget>

QPointer<TFormCobrosPlanificacion> FormCobrosPlanificacion;

std::function<QStringList(const QStringList &, TqnDBGrid &)> TFormCobrosPlanificacion::ElegirOrden =
    [](const QStringList &columnas, TqnDBGrid &rejilla) {
        QStringList elegidas;
        SeleccionarOrdenColumnas(columnas, elegidas, rejilla);
        return elegidas;
    };

TFormCobrosPlanificacion::TFormCobrosPlanificacion(QWidget *parent)
    : TFormSeleccionDatos(parent, Sentido::Planificacion)
{
    // Has to come before the loop: the grid pointers it walks are set while the pages are built.
    Construir();
    for (TqnDBGrid *g : {qnDBGridDatosCobroPorCliente, RejillasDetalle[0], RejillasDetalle[1], RejillasDetalle[2],
                         RejillasDetalle[3], RejillasDetalle[4], RejillasDetalle[5]}) {
        // The current row of the grid with the focus stands out.
        g->OnCalcCellColors = [g](data::Field *, QColor &fondo, QColor &texto, QFont &fuente, bool activa) {
            if (activa && g->hasFocus()) {
                fondo = QColor(166, 202, 240);
                texto = Qt::blue;
                fuente.setBold(true);
            }
        };
        // The corner button over the row headers opens the sort dialog.
        g->setCornerButtonEnabled(true);
        // The table view connects this button to its select-all; that link is cut first, so a
        // click only opens the sort.
        if (auto *esquina = g->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            QObject::disconnect(esquina, nullptr, g, nullptr);
            connect(esquina, &QAbstractButton::clicked, this, [this, g] { OrdenarDesdeEsquina(*g); });
        }
    }
}

TFormCobrosPlanificacion::~TFormCobrosPlanificacion()
{
    // Only the registered instance clears the global pointer; destroying another one leaves it
    // alone.
    if (FormCobrosPlanificacion == this)
        FormCobrosPlanificacion = nullptr;
}

void TFormCobrosPlanificacion::FormShow()
{
    PageControlVisualizarDatosPorFechaDoc->setCurrentIndex(0);
    TFormSeleccionDatos::FormShow();
}

void TFormCobrosPlanificacion::FechaReferenciaElegida()
{
    Repartir();
}

void TFormCobrosPlanificacion::OrdenarDesdeEsquina(TqnDBGrid &rejilla)
{
    OrdenColumnasDefecto.clear();
    rejilla.CargarListaInicial();
    const QStringList inicial = rejilla.ListaInicialColumnas() ? *rejilla.ListaInicialColumnas() : rejilla.Selected;
    OrdenColumnasDefecto = ElegirOrden(inicial, rejilla);
    // An empty choice leaves the table's present order and `StringColumnasDefecto` as they were.
    if (OrdenColumnasDefecto.isEmpty())
        return;
    StringColumnasDefecto = OrdenColumnasDefecto.join(u"; "_qs);
    if (auto *t = qobject_cast<TqnRxMemoryData *>(rejilla.dataSet()))
        t->sortOnFields(StringColumnasDefecto, true, false);
}
