#include "reports/pedidos/resumenpedidos/tformresumenpedidosalbaranfacturaarticulosventas.h"

#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tibdatosventas.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>

QPointer<TFormResumenPedidosAlbaranFacturaArticulosVentas> FormResumenPedidosAlbaranFacturaArticulosVentas;

namespace {

const QString kTitulo = QStringLiteral("Control Pedidos - Albaranes - Facturas de Venta: Resumen Cabeceras");

//! "  Por Clientes" among the types of "Tipo Listado  ".
constexpr int kPorClientes = 3;

} // namespace

TFormResumenPedidosAlbaranFacturaArticulosVentas::TFormResumenPedidosAlbaranFacturaArticulosVentas(QWidget *parent)
    : TFormResumenPedidosArticulosVentas(parent, "FormResumenPedidosAlbaranFacturaArticulosVentas", kTitulo,
                                         QStringLiteral("15resumenpedidos.htm"))
{
    Tipo_Entrada = 1;
    Situaciones = {SituacionPedidos::Todos, SituacionPedidos::Pendientes, SituacionPedidos::Servidos,
                   SituacionPedidos::Cancelados, SituacionPedidos::EnMontaje};
    AmpliadaConGruposClientes = false;
    AmpliadaVaciaFamiliasArticulos = true;
    // One saved layout for the order lines of both reports: the summary's section of its file.
    Articulos->Rejilla->setProperty("SeccionRejilla",
                                    QStringLiteral("FormResumenPedidosArticulosVentas") + Articulos->Rejilla->objectName());
    FormResumenPedidosAlbaranFacturaArticulosVentas = this;
}

TFormResumenPedidosAlbaranFacturaArticulosVentas::~TFormResumenPedidosAlbaranFacturaArticulosVentas() = default;

const QStringList &TFormResumenPedidosAlbaranFacturaArticulosVentas::SituacionesControl()
{
    static const QStringList items = {QStringLiteral("Todos"), QStringLiteral("Pendientes"),
                                      QStringLiteral("Servidos"), QStringLiteral("Cancelados"),
                                      QStringLiteral("En Montaje")};
    return items;
}

void TFormResumenPedidosAlbaranFacturaArticulosVentas::ocultarFila(QWidget *w)
{
    for (QGridLayout *g : findChildren<QGridLayout *>()) {
        const int i = g->indexOf(w);
        if (i < 0)
            continue;
        int fila = 0, columna = 0, filas = 0, columnas = 0;
        g->getItemPosition(i, &fila, &columna, &filas, &columnas);
        for (int c = 0; c < g->columnCount(); ++c)
            if (QLayoutItem *item = g->itemAtPosition(fila, c); item && item->widget())
                item->widget()->hide();
        return;
    }
    w->hide();
}

void TFormResumenPedidosAlbaranFacturaArticulosVentas::FormShow()
{
    // Only the lines per article, never the bakery entry.
    Tipo_Entrada = 1;
    ModuloPanaderia = false;
    TFormResumenPedidosArticulosVentas::FormShow();
    fcLabelTitulo->setText(kTitulo);
    setWindowTitle(kTitulo);
    // No zones and no load-preparation dates: their boxes stay ticked, so they narrow nothing.
    MarcarTodos(CheckBoxZonasTodos, true);
    MarcarTodos(FechasPreparacionCargaTodas, true);
    for (QWidget *w : std::initializer_list<QWidget *>{qnDBEditLookupZonaDesde, FechaPreparacionCargaDesde})
        ocultarFila(w);
    const int situacion = RadioGroupTipoDocumentoConsulta->ItemIndex();
    RadioGroupTipoDocumentoConsulta->setItems(SituacionesControl());
    RadioGroupTipoDocumentoConsulta->setItemIndex(situacion < SituacionesControl().size() ? situacion : 0);
    RadioGroupTipoListado->setItemIndex(kPorClientes);
    EstablecerOrdenacion();
}

void TFormResumenPedidosAlbaranFacturaArticulosVentas::ImprimirInforme()
{
    // Before any run (or after a failed one) the lines and their totals open with the statements
    // the data module holds; when they fail the error shows and no dialog opens.
    if (IBDatosVentas && !IBDatosVentas->IBQLineasPedidoArticulos->isActive()) {
        TIBDatosVentas *v = IBDatosVentas;
        if (!EjecutarConPanel([v] {
                for (TqnIBQuery *q : {v->IBQTotalesLineasPedidoArticulos, v->IBQLineasPedidoArticulos})
                    if (!q->isActive())
                        q->open();
            }))
            return;
    }
    ImprimirListado();
}

void TFormResumenPedidosAlbaranFacturaArticulosVentas::CompletarImpresion(ArgumentosSeleccion &a,
                                                                          const SeleccionResumenPedidos &s) const
{
    // The agent prints by both ends here; the delivery and load dates are not printed.
    a.CodigoAgenteHasta = s.AgenteHasta;
    a.NombreAgenteHasta = s.NombreAgenteHasta;
    a.FechaEntregaDesde = a.FechaEntregaHasta = QDateTime();
    a.FechasPreparacionCargaDesde = a.FechasPreparacionCargaHasta = QDateTime();
}
