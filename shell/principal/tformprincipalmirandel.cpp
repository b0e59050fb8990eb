/*
 * Runs the main window, which opens reports by listing number, by menu action or by caption from
 * the desktop form. FormCreate reads the command line, opens the session through the service hooks
 * and passes the starting number to DespacharListado, whose table calls an opener. The openers
 * collect settings for AbrirFormulario, which finds the class in TRegistroFormularios, creates or
 * reuses its instance and shows it in FormContainer; the retentions listing instead runs as a
 * modal form and then ends the program. Menus and desktop hooks share ActionListPrincipal, so
 * CrearAcciones must run before CrearMenu.
 */
#include "shell/principal/tformprincipalmirandel.h"

#include "shell/principal/informacionversion.h"
#include "shell/principal/irtras.h"

#include "core/mensajes/mensajes.h"
#include "core/varios/varios.h"
#include "platform/text/formatsettings.h"
#include "shell/host/ayuda.h"
#include "shell/host/configuracionprograma.h"
#include "shell/host/programaexterno.h"
#include "shell/startup/parametroslinea.h"
#include "controls/desktop/tformescritorio.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

#include <map>

// Set by the constructor when it is empty, so the first window keeps it while it lives. It turns
// null by itself when that window is destroyed, and a later window can then take its place.
QPointer<TFormPrincipalMirandel> FormPrincipalMirandel;

namespace {

//! The hourglass while a report opens; the default cursor again in every case.
class CursorReloj
{
public:
    explicit CursorReloj(bool activo)
        : m_activo(activo)
    {
        // Qt keeps override cursors on a stack, so each set needs exactly one restore. m_activo
        // remembers whether this object pushed one; an inactive object must not pop the cursor of
        // an outer one.
        if (m_activo)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorReloj()
    {
        if (m_activo)
            QApplication::restoreOverrideCursor();
    }
    // A copy would restore a second time for a single set and unbalance the cursor stack.
    CursorReloj(const CursorReloj &) = delete;
    CursorReloj &operator=(const CursorReloj &) = delete;

private:
    bool m_activo;
};

//! Waits until a window that is not a dialog is closed or destroyed.
class EsperaCierre : public QObject
{
public:
    explicit EsperaCierre(QEventLoop &bucle)
        : m_bucle(bucle)
    {
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Hide counts as well as Close: a form can leave the screen through hide() with no close
        // event, and the loop in MostrarModal would then go on waiting.
        if (event->type() == QEvent::Close || event->type() == QEvent::Hide)
            m_bucle.quit();
        // The event is watched, not consumed, so the form's own close handling still runs.
        return false;
    }

private:
    QEventLoop &m_bucle;
};

//! Shows a form modally and returns when it closes.
void MostrarModal(QWidget *form)
{
    // A QDialog brings its own modal loop; the code below imitates it for any other widget.
    if (auto *dialogo = qobject_cast<QDialog *>(form)) {
        dialogo->exec();
        return;
    }
    // The loop is declared before the filter because the filter holds a reference to it; locals
    // are destroyed in reverse order, so the reference stays valid for the filter's whole life.
    QEventLoop bucle;
    EsperaCierre espera(bucle);
    QPointer<QWidget> vigilado(form);
    // Closing must not delete the form here: the caller keeps the pointer and deletes the form
    // itself once this returns.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->setWindowModality(Qt::ApplicationModal);
    form->installEventFilter(&espera);
    // Covers a form deleted while on show. This is connected before the loop starts so that the
    // signal cannot be missed.
    QObject::connect(form, &QObject::destroyed, &bucle, &QEventLoop::quit);
    form->show();
    bucle.exec();
    // vigilado is null when the form was destroyed inside the loop; form itself would then be
    // dangling.
    if (vigilado)
        vigilado->removeEventFilter(&espera);
}

// Builds a setting for the form itself, marked by the empty objeto. campo("Tipo_Entrada", 1) sets
// the property Tipo_Entrada of the form to 1.
AjusteFormulario campo(const char *nombre, const QVariant &valor)
{
    return {QString(), QString::fromLatin1(nombre), valor};
}

// Builds a setting that shows or hides the tab page called nombre. Settings are applied in order,
// so a later pestana for the same page overrides an earlier one; the sales openers rely on that.
AjusteFormulario pestana(const char *nombre, bool visible)
{
    return {QString::fromLatin1(nombre), QStringLiteral("TabVisible"), visible};
}

using Llamada = std::function<void(TFormPrincipalMirandel &, const ParametrosInicio &)>;

//! The direct-start table: listing number to the call that opens it.
const std::map<int, Llamada> &tablaDespacho()
{
    using P = const ParametrosInicio &;
    using F = TFormPrincipalMirandel &;
    // Built on first use and shared by later calls. The numbers come from the command line, so
    // changing a key changes what a caller outside the program opens. Several numbers share one
    // opener with a different argument: 34 opens the article statistics with 0, 40 to 46 with 1 to
    // 7, and 38 with 8. Listing 3 goes through the menu action, which must already exist. The
    // parameters are used in two places: 36 reads Parametro9, and 80 reads Parametro13 and
    // Parametro14.
    static const std::map<int, Llamada> tabla = {
        {1, [](F f, P) { f.ListadoGeneralDeClientes(0); }},
        {2, [](F f, P) { f.ListadoGeneralDeClientes(1); }},
        {3, [](F f, P) { f.ListadodeArticulos1->trigger(); }},
        {4, [](F f, P) { f.ActionListadodeTarifasExecute(); }},
        {5, [](F f, P) { f.ListadoGeneralDeProveedores(0); }},
        {6, [](F f, P) { f.ListadoGeneralDeProveedores(1); }},
        {7, [](F f, P) { f.AbrirArticulosPtesServirRecibir(); }},
        {8, [](F f, P) { f.AbrirResumenPedidosArticulos(); }},
        {9, [](F f, P) { f.AbrirListadoPrePedidosCompra(); }},
        {10, [](F f, P) { f.AbrirListadoUltimoPrecioCompra(); }},
        {11, [](F f, P) { f.AbrirResumenIVAS(0); }},
        {12, [](F f, P) { f.AbrirResumenIVAS(1); }},
        {13, [](F f, P) { f.InformePresupuestosDeVentas(0); }},
        {14, [](F f, P) { f.InformePresupuestosDeVentas(1); }},
        {15, [](F f, P) { f.InformePedidosDeVentas(0, false); }},
        {16, [](F f, P) { f.InformePedidosDeVentas(1, false); }},
        {17, [](F f, P) { f.InformePedidosDeVentas(0, true); }},
        {18, [](F f, P) { f.InformeDeVentas(0); }},
        {19, [](F f, P) { f.InformeDeVentas(1); }},
        {20, [](F f, P) { f.AbrirInformeCarga(true); }},
        {21, [](F f, P) { f.AbrirListadoUltimoPrecio(); }},
        {22, [](F f, P) { f.ListadoResumenFacturas(0); }},
        {23, [](F f, P) { f.ListadoResumenFacturas(1); }},
        {24, [](F f, P) { f.ActionListado347Execute(); }},
        {25, [](F f, P) { f.AbrirListadoResumenComisiones(); }},
        {26, [](F f, P) { f.AbrirSituacionFacturasVenta(); }},
        {27, [](F f, P) { f.ActionPlanificacionDeCobrosExecute(); }},
        {28, [](F f, P) { f.ActionAntiguedadDeudaExecute(); }},
        {29, [](F f, P) { f.ActionSituacionCobrosPagosPorBancoExecute(); }},
        {30, [](F f, P) { f.ActionListadoPagosExecute(); }},
        {31, [](F f, P) { f.AbrirListadoEstadisticas(); }},
        {32, [](F f, P) { f.VerEstadisticasVentasClienteMes(); }},
        {33, [](F f, P) { f.ActionListadoEstadisticasFamiliaExecute(); }},
        {34, [](F f, P) { f.VerEstadisticasArticulos(0); }},
        {35, [](F f, P) { f.AbrirListadoEstadisticasProveedor(); }},
        {36, [](F f, P p) { f.AbrirListadoAlcohol(p.Parametro9); }},
        {37, [](F f, P) { f.AbrirInformeDeVentasAgrupadas(); }},
        {38, [](F f, P) { f.VerEstadisticasArticulos(8); }},
        {39, [](F f, P) { f.AbrirInformeCarga(false); }},
        {40, [](F f, P) { f.VerEstadisticasArticulos(1); }},
        {41, [](F f, P) { f.VerEstadisticasArticulos(2); }},
        {42, [](F f, P) { f.VerEstadisticasArticulos(3); }},
        {43, [](F f, P) { f.VerEstadisticasArticulos(4); }},
        {44, [](F f, P) { f.VerEstadisticasArticulos(5); }},
        {45, [](F f, P) { f.VerEstadisticasArticulos(6); }},
        {46, [](F f, P) { f.VerEstadisticasArticulos(7); }},
        {47, [](F f, P) { f.InformeDeVentasComisiones(); }},
        {48, [](F f, P) { f.ListadoResumenFacturasConRetencion(); }},
        {49, [](F f, P) { f.AbrirEstadisticasFamiliasTipo1(); }},
        {50, [](F f, P) { f.AbrirEstadisticasFamiliasTipo2(); }},
        {51, [](F f, P) { f.AbrirListadoCobrosDelDia(); }},
        {52, [](F f, P) { f.InformeDeVentasBebidas(0); }},
        {53, [](F f, P) { f.InformeDeVentasBebidas(1); }},
        {54, [](F f, P) { f.AbrirFacturaTransporte(); }},
        {55, [](F f, P) { f.AbrirEstadisticasDeBonificaciones(); }},
        {56, [](F f, P) { f.AbrirEstadisticaComprasPorMeses(); }},
        {57, [](F f, P) { f.ControlPedidosAlbaranesFacturasVenta(); }},
        {58, [](F f, P) { f.AbrirTablaCuadranteProducto(); }},
        {59, [](F f, P) { f.EstadisticasAcumuladosArticulos(); }},
        {60, [](F f, P) { f.InformeDeVentasCamiones(); }},
        {61, [](F f, P) { f.AcumuladosPedidosVentaArticulos(); }},
        {80, [](F f, P p) { f.AbrirMantenimientoListados(p.Parametro13, p.Parametro14); }},
    };
    return tabla;
}

} // namespace

TFormPrincipalMirandel::TFormPrincipalMirandel(ServiciosPrincipal servicios, QWidget *parent)
    : QMainWindow(parent)
    , m_servicios(std::move(servicios))
{
    setObjectName(QStringLiteral("FormPrincipalMirandel"));
    setWindowTitle(QStringLiteral("Listados Tessara SQL"));
    setMinimumSize(150, 29);
    // Maximised and centred; the geometry also holds where no window manager maximises.
    if (const QScreen *pantalla = screen())
        setGeometry(pantalla->availableGeometry());

    // The nesting is panel, scroll area, form container. Reports are created as children of the
    // innermost one, and the scroll area gives them scroll bars when they do not fit.
    PanelFormContainer = new QWidget(this);
    PanelFormContainer->setObjectName(QStringLiteral("PanelFormContainer"));
    auto *capa = new QVBoxLayout(PanelFormContainer);
    capa->setContentsMargins(0, 0, 0, 0);
    ScrollBox1 = new QScrollArea(PanelFormContainer);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // Makes the container follow the size of the scroll area, so a report aligned to the client
    // area fills the window.
    ScrollBox1->setWidgetResizable(true);
    // Created without a parent: setWidget on the next line hands its ownership to the scroll area.
    FormContainer = new TqnFormContainer;
    ScrollBox1->setWidget(FormContainer);
    capa->addWidget(ScrollBox1);
    setCentralWidget(PanelFormContainer);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(StatusBar);

    // The actions come first because CrearMenu looks them up by name in ActionListPrincipal.
    CrearAcciones();
    CrearMenu();

    // A second window does not displace the first one from the global pointer.
    if (!FormPrincipalMirandel)
        FormPrincipalMirandel = this;
}

TFormPrincipalMirandel::~TFormPrincipalMirandel() = default;

// Searches ActionListPrincipal by object name and gives nullptr when nothing matches. The
// comparison is exact, so the names listed in CrearMenu must be spelled just as in the table of
// CrearAcciones, including the doubled word in "ActionActionInformeDePedidos".
QAction *TFormPrincipalMirandel::Accion(const QString &nombre) const
{
    for (QAction *a : ActionListPrincipal) {
        if (a->objectName() == nombre)
            return a;
    }
    return nullptr;
}

void TFormPrincipalMirandel::CrearAcciones()
{
    // One row of the action table below. A row without tag gets 0, and the tag ends up in the
    // action's data, where the purchase summaries read it.
    struct Definicion
    {
        const char *nombre;
        const char *caption;
        std::function<void(TFormPrincipalMirandel &)> ejecutar; // empty: an action with no handler
        int tag = 0;
    };
    using F = TFormPrincipalMirandel &;
    // The row order is kept in ActionListPrincipal and decides which action a caption runs, since
    // the desktop hooks stop at the first match. Add a row with a repeated caption after the one
    // that should win.
    const Definicion definiciones[] = {
        {"ActionListadoGeneralDeClientes", "Listado de Clientes", [](F f) { f.ListadoGeneralDeClientes(0); }},
        {"ActionListadoDeClientesSinVentas", "Listado de Clientes Sin Ventas", [](F f) { f.ListadoGeneralDeClientes(1); }},
        {"ActionListadodeTarifas", "Listado de Tarifas", [](F f) { f.ActionListadodeTarifasExecute(); }},
        {"ActionListadoProveedores", "Listado de Proveedores", [](F f) { f.ListadoGeneralDeProveedores(0); }},
        {"ActionListadoDeProveedoresSinCompras", "Listado de Proveedores Sin Compras",
         [](F f) { f.ListadoGeneralDeProveedores(1); }},
        {"ActionArticulosPtesServirRecibir", "Artículos Ptes. Servir/Recibir", [](F f) { f.AbrirArticulosPtesServirRecibir(); }},
        {"ActionResumenPedidosArticulos", "Resumen Pedidos/Artículos", [](F f) { f.AbrirResumenPedidosArticulos(); }},
        {"ActionPrePedidosCompra", "Pre-Pedidos de Compra", [](F f) { f.AbrirListadoPrePedidosCompra(); }},
        {"ActionInformeDePresupuestos", "Informe de Presupuestos", [](F f) { f.InformePresupuestosDeVentas(0); }},
        {"ActionInformeDePresupuestosPorArticulo", "Informe de Presupuestos Por Artículo",
         [](F f) { f.InformePresupuestosDeVentas(1); }},
        {"ActionActionInformeDePedidos", "Informe de Pedidos", [](F f) { f.InformePedidosDeVentas(0, false); }},
        {"ActionInformeDePedidosPorArticulo", "Informe de Pedidos Por Artículo",
         [](F f) { f.InformePedidosDeVentas(1, false); }},
        {"ActionInformeDePedidosModuloPanaderias", "Informe de Pedidos (Módulo Panaderías)",
         [](F f) { f.InformePedidosDeVentas(0, true); }},
        {"ActionInformeDeAlbaranes", "Informe de Albaranes", [](F f) { f.InformeDeVentas(0); }},
        {"ActionInformesDeAlbaranesPorArticulo", "Informes de Albaranes Por Artículo", [](F f) { f.InformeDeVentas(1); }},
        {"ActionInformesDeCarga", "Informe de Carga", [](F f) { f.AbrirInformeCarga(true); }},
        {"ActionUltimoPrecio", "Último Precio", [](F f) { f.AbrirListadoUltimoPrecio(); }},
        {"ActionInformeDeVentasAgrupadas", "Informe de Ventas Agrupadas", [](F f) { f.AbrirInformeDeVentasAgrupadas(); }},
        {"ActionListadoResumenFacturas", "Listado Resumen Facturas", [](F f) { f.ListadoResumenFacturas(0); }},
        {"ActionListadoResumenFacturasPorBases", "Listado Resumen Facturas Por Bases", [](F f) { f.ListadoResumenFacturas(1); }},
        // Three purchase actions share their captions with sales actions. The desktop runs the first
        // action of a caption, and a favourite of one of these captions opens the sales report even
        // when it was picked under the purchase menu: the sales actions come first.
        {"ActionUltimoPrecioCompra", "Último Precio", [](F f) { f.AbrirListadoUltimoPrecioCompra(); }},
        {"ActionResumenIVACompras", "Listado Resumen Facturas", nullptr, 0},
        {"ActionResumenIVAComprasPorBases", "Listado Resumen Facturas Por Bases", nullptr, 1},
        {"ActionListado347", "Listado 347", [](F f) { f.ActionListado347Execute(); }},
        {"ActionSituacionDeCobros", "Situación de Cobros", [](F f) { f.AbrirSituacionFacturasVenta(); }},
        {"ActionPlanificacionDeCobros", "Planificación de Cobros", [](F f) { f.ActionPlanificacionDeCobrosExecute(); }},
        {"ActionAntiguedadDeuda", "Antigüedad de la Deuda", [](F f) { f.ActionAntiguedadDeudaExecute(); }},
        {"ActionSituacionCobrosPagosPorBanco", "Situación de Cobros/Pagos por Banco",
         [](F f) { f.ActionSituacionCobrosPagosPorBancoExecute(); }},
        {"ActionListadoPagos", "Listado Vencimientos de Pagos", [](F f) { f.ActionListadoPagosExecute(); }},
        {"ActionRankingVentas", "Ranking de Ventas", [](F f) { f.AbrirListadoEstadisticas(); }},
        {"ActionVentasClientesMes", "Ventas/Clientes/Mes", [](F f) { f.VerEstadisticasVentasClienteMes(); }},
        {"ActionListadoEstadisticasFamilia", "Estadísticas de Ventas por Familia",
         [](F f) { f.ActionListadoEstadisticasFamiliaExecute(); }},
        {"ActionArticulos", "Artículos", [](F f) { f.VerEstadisticasArticulos(0); }},
        {"ActionComprasProveedoresMes", "Compras/Proveedores/Mes", [](F f) { f.AbrirListadoEstadisticasProveedor(); }},
        // Actions with a caption and no handler: running them does nothing.
        {"ActionEstadisticasCompras", "Compras/Proveedor/Mes", nullptr},
        {"ActionImpuestoAlcohol", "Impuesto Alcohol", nullptr},
        {"ActionEstadisticasFamArtDS", "Benefícios (Familia / Artículo)", nullptr},
        {"ActionVentanas", "Ventanas", nullptr},
        {"ActionVerListadosClientes", "Clientes", nullptr},
        {"ActionDatosdeClientes", "Datos de Clientes", nullptr},
        {"ActionResumenComisiones", "Resumen Comisiones", nullptr},
    };
    for (const Definicion &d : definiciones) {
        // The captions hold accented letters and are decoded as UTF-8; the object names are plain
        // ASCII, so Latin-1 is enough for them. The window is the parent and deletes the actions.
        auto *accion = new QAction(QString::fromUtf8(d.caption), this);
        accion->setObjectName(QString::fromLatin1(d.nombre));
        // Kept as data so that the handler reads it at the moment of the click:
        // ActionResumenIVACompras carries 0 and ActionResumenIVAComprasPorBases carries 1.
        accion->setData(d.tag);
        const QString nombre = accion->objectName();
        // The prefix matches both purchase summaries. This test comes before the one on ejecutar
        // because their rows have a null handler and would otherwise stay unconnected. A new
        // action whose name starts the same way would also be sent to AbrirResumenIVAS.
        if (nombre.startsWith(QLatin1String("ActionResumenIVACompras"))) {
            // Both purchase summaries pass the action's own tag.
            connect(accion, &QAction::triggered, this, [this, accion] { AbrirResumenIVAS(accion->data().toInt()); });
        } else if (d.ejecutar) {
            // The handler is copied into the lambda: definiciones is a local array that is gone
            // when the action is triggered.
            connect(accion, &QAction::triggered, this, [this, f = d.ejecutar] { f(*this); });
        }
        ActionListPrincipal.append(accion);
    }
}

void TFormPrincipalMirandel::CrearMenu()
{
    // Builds the menu bar from the actions made earlier. Most menus are hidden, yet their content
    // still counts: opcionHabilitada accepts an action that is attached to some menu, and
    // menuPrincipal hands the desktop the whole tree with a visible flag.
    MenuPrincipal = new QMenuBar(this);
    MenuPrincipal->setObjectName(QStringLiteral("MenuPrincipal"));
    setMenuBar(MenuPrincipal);

    auto menu = [this](const char *nombre, const char *caption, bool visible) {
        QMenu *m = MenuPrincipal->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromLatin1(nombre));
        // A menu on the bar is shown or hidden through its menuAction. Hiding it leaves the
        // actions inside enabled and able to be triggered from code.
        m->menuAction()->setVisible(visible);
        return m;
    };
    // Fills a menu in the order of the names; a null name stands for a separator. The same QAction
    // objects are shared with ActionListPrincipal, so disabling one there also disables its menu
    // entry.
    auto acciones = [this](QMenu *m, std::initializer_list<const char *> nombres) {
        for (const char *nombre : nombres) {
            if (!nombre)
                m->addSeparator();
            else
                m->addAction(Accion(QString::fromLatin1(nombre)));
        }
    };

    QAction *n1 = MenuPrincipal->addAction(QStringLiteral("  "));
    n1->setObjectName(QStringLiteral("N1"));

    acciones(menu("Clientes1", "Clientes", false), {"ActionListadoGeneralDeClientes", "ActionListadoDeClientesSinVentas"});
    QMenu *articulos = menu("Articulos1", "Artículos", false);
    // Created directly in the menu and not added to ActionListPrincipal, so the desktop's caption
    // hooks do not find it. Listing 3 of the dispatch table triggers it through this member.
    ListadodeArticulos1 = articulos->addAction(QStringLiteral("Listado de Artículos"));
    ListadodeArticulos1->setObjectName(QStringLiteral("ListadodeArticulos1"));
    connect(ListadodeArticulos1, &QAction::triggered, this, [this] { ListadodeArticulos1Click(); });
    acciones(articulos, {"ActionListadodeTarifas"});
    acciones(menu("Proveedores1", "Proveedores", false), {"ActionListadoProveedores", "ActionListadoDeProveedoresSinCompras"});
    acciones(menu("Compras1", "Compras", false),
             {"ActionArticulosPtesServirRecibir", "ActionResumenPedidosArticulos", "ActionPrePedidosCompra",
              "ActionUltimoPrecioCompra", nullptr, "ActionResumenIVACompras", "ActionResumenIVAComprasPorBases"});
    QMenu *ventas = menu("Ventas1", "Ventas", false);
    acciones(ventas, {"ActionInformeDePresupuestos", "ActionInformeDePresupuestosPorArticulo", nullptr,
                      "ActionActionInformeDePedidos", "ActionInformeDePedidosPorArticulo",
                      "ActionInformeDePedidosModuloPanaderias", nullptr, "ActionInformeDeAlbaranes",
                      "ActionInformesDeAlbaranesPorArticulo", "ActionInformesDeCarga", "ActionUltimoPrecio",
                      "ActionInformeDeVentasAgrupadas", nullptr, "ActionListadoResumenFacturas",
                      "ActionListadoResumenFacturasPorBases", nullptr, "ActionListado347"});
    ventas->addAction(QStringLiteral("Resumen Comisiones"))->setObjectName(QStringLiteral("ResumenComisiones1"));
    acciones(menu("Cobros1", "Cobros", false), {"ActionSituacionDeCobros", "ActionPlanificacionDeCobros",
                                                "ActionAntiguedadDeuda", "ActionSituacionCobrosPagosPorBanco"});
    acciones(menu("Pagos1", "Pagos", false), {"ActionListadoPagos"});
    acciones(menu("Estadisticas1", "Estadísticas", false),
             {"ActionRankingVentas", "ActionVentasClientesMes", "ActionListadoEstadisticasFamilia", nullptr,
              "ActionArticulos", nullptr, "ActionComprasProveedoresMes"});
    menu("ImpuestoAlcohol1", "Impuesto Alcohol", false);

    QMenu *utilidades = menu("Utilidades1", "Utilidades", true);
    // Kept in a member because VerMantenimientoListados tests whether this entry and its menu are
    // enabled before it opens the form.
    MantenimientoDeListados = utilidades->addAction(QStringLiteral("Mantenimiento Listados"));
    MantenimientoDeListados->setObjectName(QStringLiteral("MantenimientoDeListados"));
    connect(MantenimientoDeListados, &QAction::triggered, this, [this] { MantenimientoDeListadosClick(); });
    utilidades->addSeparator();
    ImportaciondeListados = utilidades->addAction(QStringLiteral("Importación de Listados"));
    ImportaciondeListados->setObjectName(QStringLiteral("ImportaciondeListados"));
    connect(ImportaciondeListados, &QAction::triggered, this, [this] { ImportaciondeListadosClick(); });

    menu("Ventanas1", "Ventanas", false);
    QMenu *ver = menu("Ver1", "Ver", false);
    Ayuda = ver->addAction(QStringLiteral("Ayuda"));
    Ayuda->setObjectName(QStringLiteral("Ayuda1"));
    Ayuda->setShortcut(QKeySequence(Qt::Key_F1));
    // Window scope makes F1 work whichever widget of this window has the focus.
    Ayuda->setShortcutContext(Qt::WindowShortcut);
    connect(Ayuda, &QAction::triggered, this, [this] { AyudaClick(); });
    // The "Ver" menu is hidden; the window itself carries the action so that F1 still works.
    addAction(Ayuda);
    ver->addAction(QStringLiteral("Ocultar barra de estado"))->setObjectName(QStringLiteral("Ocultarbarradeestado1"));
    menu("Salir1", "Salir", false);
}

// --- Start-up ---------------------------------------------------------------------------------

void TFormPrincipalMirandel::FormCreate(const QStringList &parametros, const QString &carpetaPrograma)
{
    // The settings are read, changed in one field and written back, so the other formats stay as
    // they were. This is done before the parameters are read and before a report can format a
    // date.
    text::FormatSettings formato = text::formatSettings();
    formato.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    text::setFormatSettings(formato);

    // Receives which parameter failed; TextoErrorParametros uses it together with the list to name
    // that parameter in the message.
    int erroneo = 0;
    const ResultadoParametros lectura = LeerParametrosLineaComandos(parametros, carpetaPrograma, &erroneo);
    // Started without parameters, the program shows the message and asks to end. The return is
    // needed because Terminar may just queue the end, and the code below would go on to open the
    // session.
    if (lectura == ResultadoParametros::SinParametros) {
        MostrarMensaje(QStringLiteral("\r\nNo se puede ejecutar"),
                       QStringLiteral("\r\nEsta aplicación sólo puede ejecutarse desde Tessara SQL."), 3);
        Terminar();
        return;
    }
    if (lectura == ResultadoParametros::ErrorConversion) {
        // A company, user or listing that could not be read would open the wrong data: the
        // message names the parameter and the program ends without touching the database.
        MostrarAviso(TextoErrorParametros(parametros, erroneo));
        Terminar();
        return;
    }

    // Looked up in the program's folder, not in the current directory, which the caller may have
    // set to something else.
    const QString fondo = QDir(carpetaPrograma).filePath(QStringLiteral("Mirandel.jpg"));
    try {
        if (m_servicios.AbrirTablas)
            m_servicios.AbrirTablas();
        // Set once AbrirTablas has returned, even when it left the session closed; if it throws,
        // the flag stays as it was.
        TerminarAlVolverSN = true;
        if (!SesionAbierta()) {
            // The connection's message was shown once; the steps that need the database would
            // each add one more. The window opens empty, with its picture.
            NumeroListadoInicio = 0;
            // The picture is loaded here too, because this early return skips the call at the end
            // of the method.
            CargarFondo(fondo);
            return;
        }
        if (m_servicios.CargarMonedasEmpresa)
            m_servicios.CargarMonedasEmpresa();
    } catch (const EAbortoSilencioso &) {
        // The failure was already told to the user, so nothing more is shown; the report and the
        // picture are skipped.
        return;
    } catch (...) {
        // A later step failed: start-up ends here and the window opens without a report.
        MostrarMensaje(QStringLiteral("Mirandel"), TextoExcepcion(std::current_exception()), 3);
        return;
    }

    // The skin of the old program is not part of this one: nothing to switch on or nest.
    // While the report opens the window stays on top of the others (the suite's window among
    // them), then becomes an ordinary window again.
    EstarEncima(true);
    // Undoes the stay-on-top state on leaving the method by any path from here. It runs at the end
    // of the scope, so the picture loaded last is already in place when the window becomes
    // ordinary again.
    const auto normal = qScopeGuard([this] { EstarEncima(false); });
    // Zero means that no listing was asked for.
    if (NumeroListadoInicio != 0) {
        // The values are copied out of the start-up variables before dispatch, so the opener
        // receives them as arguments and does not read the variables itself.
        const ParametrosInicio inicio{ParametroListadoInicio, TipoListadoMantenimientoInicio,
                                      IdListadoMantenimientoInicio};
        try {
            DespacharListado(NumeroListadoInicio, inicio);
        } catch (const EAbortoSilencioso &) {
            // Already reported.
        } catch (...) {
            // Errors thrown while creating a form are reported inside AbrirFormulario. What
            // arrives here is the rest, such as a setting whose property the form does not have,
            // which AplicarAjustes raises as std::runtime_error.
            MostrarMensaje(QStringLiteral("Error"),
                           QStringLiteral("\r\nError al localizar el listado. Error: ")
                               + TextoExcepcion(std::current_exception()),
                           3);
        }
        // Cleared whether or not the listing opened, so the same request is not served twice.
        NumeroListadoInicio = 0;
    }

    CargarFondo(fondo);
}

void TFormPrincipalMirandel::EstarEncima(bool encima)
{
    // Leaving early when the state already matches avoids a needless hide and show of the window.
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == encima)
        return;
    // Changing the flag hides a window on show: it shows again as it was.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, encima);
    if (visible)
        show();
}

void TFormPrincipalMirandel::CargarFondo(const QString &fichero)
{
    // A missing or unreadable picture is passed over in silence.
    const QPixmap fondo(fichero);
    // QPixmap gives a null image when the file cannot be loaded; the container then keeps the
    // background it has.
    if (!fondo.isNull())
        FormContainer->setBackground(fondo);
}

bool TFormPrincipalMirandel::SesionAbierta() const
{
    // Without the hook the session counts as open, so the right-hand call is reached just when
    // there is something to call.
    return !m_servicios.SesionAbierta || m_servicios.SesionAbierta();
}

void TFormPrincipalMirandel::FormShow()
{
    // Asked once and reused, so the title and the preferences are decided on the same answer.
    const bool abierta = SesionAbierta();
    // The company name comes from the database, so with the session closed or the hook unset the
    // title shows an empty name instead of asking for it.
    const QString empresa = abierta && m_servicios.NombreEmpresa ? m_servicios.NombreEmpresa() : QString();
    setWindowTitle(QStringLiteral("  Listados Tessara SQL  - Usuario: ") + UsuarioSesion + QStringLiteral("  Empresa: ")
                   + empresa + QStringLiteral("  Versión: ") + LeerInformacionVersion(QStringLiteral("FileVersion"))
                   + QStringLiteral("  -  ") + LeerInformacionVersion(QStringLiteral("Comments")));
    if (abierta && m_servicios.CargarPreferenciasUsuario) {
        try {
            // A failure here is reported and the window stays open, since the preferences are not
            // needed to show it.
            m_servicios.CargarPreferenciasUsuario();
        } catch (const EAbortoSilencioso &) {
        } catch (...) {
            MostrarMensaje(QStringLiteral("Mirandel"), TextoExcepcion(std::current_exception()), 3);
        }
    }
}

void TFormPrincipalMirandel::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // FormShow must run once, on the first show asked for by the program. Spontaneous events come
    // from the window system, for example on restoring a minimised window, and EstarEncima shows
    // the window again after changing its flag; m_mostrado keeps that second show from reloading
    // the preferences.
    if (!m_mostrado && !event->spontaneous()) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormPrincipalMirandel::Terminar()
{
    // Recorded before the hook runs, so code reached from the hook already sees that the end was
    // asked for.
    m_terminar = true;
    if (m_servicios.Terminar)
        m_servicios.Terminar();
    else
        // Queued: start-up may ask for the end before the event loop runs.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

// --- Dispatch ---------------------------------------------------------------------------------

bool TFormPrincipalMirandel::DespacharListado(int numero, const ParametrosInicio &parametros)
{
    const auto &tabla = tablaDespacho();
    const auto it = tabla.find(numero);
    // Numbers 62 to 79 and those above 80 are not in the table: the result is false and nothing
    // opens. True means that the opener was called, not that a form was shown, since an
    // unregistered form ends in a notice.
    if (it == tabla.end())
        return false;
    it->second(*this, parametros);
    return true;
}

QList<int> TFormPrincipalMirandel::ListadosDespacho()
{
    // The map is ordered by key, so the numbers come out ascending: 1 to 61 and then 80.
    QList<int> numeros;
    for (const auto &[numero, llamada] : tablaDespacho())
        numeros.append(numero);
    return numeros;
}

// --- The opener pattern -----------------------------------------------------------------------

void TFormPrincipalMirandel::AvisarNoDisponible(const QString &clase)
{
    // The common notice for a class that has no registration. Openers call it and return, so the
    // window stays usable.
    MostrarMensaje(QStringLiteral("Aviso"),
                   QStringLiteral("El informe \"%1\" todavía no está disponible en esta versión de Mirandel.")
                       .arg(TRegistroFormularios::Descripcion(clase)),
                   4);
}

// Common path of the openers: it finds the registration, reuses or creates the instance, applies
// the settings, runs antesDeMostrar and shows the form in the container. Grupo changes two things:
// group A can show the hourglass and reports a failed creation with a fixed "Error" message, while
// group B has no hourglass here and passes the exception to ErrorAbrirFormulario. Returns nullptr
// when the class is not registered or the form cannot be created.
QWidget *TFormPrincipalMirandel::AbrirFormulario(const QString &clase, Grupo grupo, const AjustesFormulario &ajustes,
                                                 const std::function<void(QWidget *, bool)> &antesDeMostrar,
                                                 bool usarAlineamientoFormulario, bool conReloj)
{
    // The maintenance openers pass conReloj as false, two of them because they hold a cursor
    // object of their own for the whole call.
    const CursorReloj reloj(conReloj && grupo == Grupo::A);
    const FormularioRegistrado *registro = TRegistroFormularios::Buscar(clase);
    if (!registro) {
        AvisarNoDisponible(clase);
        return nullptr;
    }
    // A reference to the registry's own pointer, so the assignment below is seen by others that
    // ask for this class.
    QPointer<QWidget> &instancia = TRegistroFormularios::Instancia(clase);
    // In this case neither the settings nor antesDeMostrar are applied. With TFormResumenIVAS on
    // show, a call to AbrirResumenIVAS(1) returns it just as it is.
    if (instancia && FormContainer->FormCount() > 0 && FormContainer->CurrentForm() == instancia)
        return instancia; // already the report on show

    bool creado = false;
    // A live instance that is not in the container is not reused: a new form is created and the
    // global pointer moves to it.
    if (!instancia || !FormContainer->ContieneFormulario(instancia)) {
        // Declared outside the try so that the handler can pass it on; it is still null when the
        // creator itself threw.
        QWidget *nuevo = nullptr;
        try {
            nuevo = registro->crear(FormContainer);
            // A creator that returns null is turned into an exception, so both kinds of failure
            // share the handling below.
            if (!nuevo)
                throw std::runtime_error("the form was not created");
        } catch (...) {
            if (grupo == Grupo::A)
                MostrarMensaje(QStringLiteral("Error"), QStringLiteral("Error"), 3);
            else
                ErrorAbrirFormulario(std::current_exception(), nuevo);
            return nullptr;
        }
        // The global pointer changes after a successful creation, so a failed attempt leaves the
        // earlier value. creado tells antesDeMostrar whether this call made the form.
        instancia = nuevo;
        creado = true;
    }
    QWidget *form = instancia;
    // A registration may bring its own way of applying settings; otherwise the default sets
    // properties by name. Both run before the form is shown and also on a reused form. An
    // exception from here on is not caught in this method and reaches the caller.
    if (registro->ajustar)
        registro->ajustar(form, ajustes);
    else
        AplicarAjustes(form, ajustes);
    // Runs after the settings and before the form appears; the listings maintenance uses it to
    // position its data.
    if (antesDeMostrar)
        antesDeMostrar(form, creado);

    // The form fills the container unless the caller asks to honour the form's own
    // AlineamientoFormulario. A form without that property gives an invalid value and keeps
    // alClient.
    TqnFormContainer::Alineacion alineacion = TqnFormContainer::Alineacion::alClient;
    if (usarAlineamientoFormulario) {
        const QVariant propia = form->property("AlineamientoFormulario");
        if (propia.isValid())
            alineacion = TqnFormContainer::Alineacion(propia.toInt());
    }
    FormContainer->ShowFormEx(form, false, alineacion, 0, 0);
    return form;
}

// One form serves two listings: 0 for the client list and 1 for clients without sales, passed on
// as Tipo_Entrada.
void TFormPrincipalMirandel::ListadoGeneralDeClientes(int TipoList)
{
    AbrirFormulario(QStringLiteral("TFormListadoClientesEstado"), Grupo::A, {campo("Tipo_Entrada", TipoList)});
}

void TFormPrincipalMirandel::ListadodeArticulos1Click()
{
    AbrirFormulario(QStringLiteral("TFormConsultaAmpliaArticulos"), Grupo::A, {});
}

void TFormPrincipalMirandel::ActionListadodeTarifasExecute()
{
    AbrirFormulario(QStringLiteral("TFormListadoDeTarifas"), Grupo::A, {});
}

// Same scheme as for clients: 0 is the supplier list and 1 the suppliers without purchases.
void TFormPrincipalMirandel::ListadoGeneralDeProveedores(int TipoList)
{
    AbrirFormulario(QStringLiteral("TFormListadoProveedores"), Grupo::A, {campo("Tipo_Entrada", TipoList)});
}

void TFormPrincipalMirandel::AbrirArticulosPtesServirRecibir()
{
    AbrirFormulario(QStringLiteral("TFormArticulosPtesServirRecibir"), Grupo::B, {});
}

void TFormPrincipalMirandel::AbrirResumenPedidosArticulos()
{
    AbrirFormulario(QStringLiteral("TFormResumenPedidosArticulos"), Grupo::B, {});
}

void TFormPrincipalMirandel::AbrirListadoPrePedidosCompra()
{
    AbrirFormulario(QStringLiteral("TFormListadoPrePedidosCompra"), Grupo::B, {});
}

void TFormPrincipalMirandel::AbrirListadoUltimoPrecioCompra()
{
    AbrirFormulario(QStringLiteral("TFormListadoUltimoPrecioCompra"), Grupo::A, {});
}

// Reached from listings 11 and 12 with 0 and 1, and from the two purchase summary actions, which
// pass their tag with the same meaning.
void TFormPrincipalMirandel::AbrirResumenIVAS(int Valor)
{
    AbrirFormulario(QStringLiteral("TFormResumenIVAS"), Grupo::B, {campo("Tipo_Entrada", Valor)});
}

void TFormPrincipalMirandel::InformePresupuestosDeVentas(int TipoList)
{
    // Both detail pages are hidden first and the one that fits is shown afterwards, so a reused
    // form does not keep the page of its previous type. For type 1 the sequence is article off,
    // delivery note off, article on. Another value would leave both hidden.
    AjustesFormulario ajustes{campo("Tipo_Entrada", TipoList), pestana("TSDetalleArticulo", false),
                              pestana("TSDetalleAlbaran", false)};
    if (TipoList == 0)
        ajustes.append(pestana("TSDetalleAlbaran", true));
    else if (TipoList == 1)
        ajustes.append(pestana("TSDetalleArticulo", true));
    AbrirFormulario(QStringLiteral("TFormInformePresupuestosDeVentas"), Grupo::B, ajustes);
}

// Three listings share this form: 15 passes type 0, 16 passes type 1, and 17 passes type 0 with
// the bakery flag. The flag is sent in each case, false included, so a reused form does not keep
// the earlier one, and it is set before Tipo_Entrada.
void TFormPrincipalMirandel::InformePedidosDeVentas(int TipoList, bool Panaderia)
{
    AbrirFormulario(QStringLiteral("TFormResumenPedidosArticulosVentas"), Grupo::B,
                    {campo("ModuloPanaderia", Panaderia), campo("Tipo_Entrada", TipoList)});
}

void TFormPrincipalMirandel::InformeDeVentas(int TipoList)
{
    // Type 2 is the per-article report with commissions.
    const bool comisiones = TipoList == 2;
    // Type 2 does not reach the form: it becomes ComisionesSN true with Tipo_Entrada 1. comisiones
    // is computed first because this line overwrites the value it depends on.
    if (comisiones)
        TipoList = 1;
    // Here the three pages are shown first and the one that does not fit is hidden afterwards, the
    // reverse of InformePresupuestosDeVentas. Type 0 ends without the article page; type 1, and so
    // type 2, ends without the delivery note page.
    AjustesFormulario ajustes{campo("ComisionesSN", comisiones), campo("Tipo_Entrada", TipoList),
                              pestana("TSDetalleAlbaran", true), pestana("TSDetalleArticulo", true),
                              pestana("TabSheetSeleccion", true)};
    if (TipoList == 0)
        ajustes.append(pestana("TSDetalleArticulo", false));
    else if (TipoList == 1)
        ajustes.append(pestana("TSDetalleAlbaran", false));
    AbrirFormulario(QStringLiteral("TFormInformeDeVentas"), Grupo::B, ajustes);
}

// Here Tipo_Entrada receives a boolean, unlike the whole numbers sent to the other forms: listing
// 20 and the menu pass true, and listing 39 passes false.
void TFormPrincipalMirandel::AbrirInformeCarga(bool Valor)
{
    AbrirFormulario(QStringLiteral("TFormInformeCarga"), Grupo::B, {campo("Tipo_Entrada", Valor)});
}

void TFormPrincipalMirandel::AbrirListadoUltimoPrecio()
{
    AbrirFormulario(QStringLiteral("TFormListadoUltimoPrecio"), Grupo::A, {});
}

void TFormPrincipalMirandel::ListadoResumenFacturas(int TipoList)
{
    AbrirFormulario(QStringLiteral("TFormListadoResumenFacturas"), Grupo::B, {campo("Tipo_Entrada", TipoList)});
}

void TFormPrincipalMirandel::ActionListado347Execute()
{
    AbrirFormulario(QStringLiteral("TFormListado347"), Grupo::A, {});
}

void TFormPrincipalMirandel::AbrirListadoResumenComisiones()
{
    AbrirFormulario(QStringLiteral("TFormListadoResumenComisiones"), Grupo::A, {});
}

void TFormPrincipalMirandel::AbrirSituacionFacturasVenta()
{
    AbrirFormulario(QStringLiteral("TFormSituacionFacturasVenta"), Grupo::A, {});
}

void TFormPrincipalMirandel::ActionPlanificacionDeCobrosExecute()
{
    AbrirFormulario(QStringLiteral("TFormCobrosPlanificacion"), Grupo::A, {});
}

void TFormPrincipalMirandel::ActionAntiguedadDeudaExecute()
{
    AbrirFormulario(QStringLiteral("TFormAntiguedadDeuda"), Grupo::A, {});
}

void TFormPrincipalMirandel::ActionSituacionCobrosPagosPorBancoExecute()
{
    AbrirFormulario(QStringLiteral("TFormSituacionCobrosPagosPorBanco"), Grupo::A, {});
}

void TFormPrincipalMirandel::ActionListadoPagosExecute()
{
    AbrirFormulario(QStringLiteral("TFormListadoPagos"), Grupo::A, {});
}

void TFormPrincipalMirandel::AbrirListadoEstadisticas()
{
    AbrirFormulario(QStringLiteral("TFormListadoEstadisticas"), Grupo::A, {});
}

void TFormPrincipalMirandel::VerEstadisticasVentasClienteMes()
{
    AbrirFormulario(QStringLiteral("TFormEstadisticasClientesPorMes"), Grupo::B, {});
}

// Sends no Tipo_Entrada, so the form works with the value it already holds. The two openers below
// use the same class and differ by sending 1 or 2.
void TFormPrincipalMirandel::ActionListadoEstadisticasFamiliaExecute()
{
    AbrirFormulario(QStringLiteral("TFormListadoEstadisticasFamilias"), Grupo::B, {});
}

void TFormPrincipalMirandel::AbrirEstadisticasFamiliasTipo1()
{
    AbrirFormulario(QStringLiteral("TFormListadoEstadisticasFamilias"), Grupo::B, {campo("Tipo_Entrada", 1)});
}

void TFormPrincipalMirandel::AbrirEstadisticasFamiliasTipo2()
{
    AbrirFormulario(QStringLiteral("TFormListadoEstadisticasFamilias"), Grupo::B, {campo("Tipo_Entrada", 2)});
}

// Listado goes to two places: the form's own field and the selected entry of its radio group,
// which must agree. Values 0 to 8 arrive from the dispatch table; the group's entries therefore
// have to keep the same order, counted from 0.
void TFormPrincipalMirandel::VerEstadisticasArticulos(int Listado)
{
    AbrirFormulario(QStringLiteral("TFormEstadisticasDeArticulos"), Grupo::B,
                    {campo("Listado", Listado), {QStringLiteral("RadioGroupTipoListado"), QStringLiteral("ItemIndex"), Listado}});
}

void TFormPrincipalMirandel::AbrirListadoEstadisticasProveedor()
{
    AbrirFormulario(QStringLiteral("TFormEstadisticasProveedoresMes"), Grupo::A, {});
}

// TipoListado comes from the start parameter Parametro9 when the program is started with listing
// 36.
void TFormPrincipalMirandel::AbrirListadoAlcohol(int TipoListado)
{
    AbrirFormulario(QStringLiteral("TFormListadoImpuestoAlcohol"), Grupo::A, {campo("TipoListadoEntrada", TipoListado)});
}

void TFormPrincipalMirandel::AbrirInformeDeVentasAgrupadas()
{
    AbrirFormulario(QStringLiteral("TFormInformeDeVentasAgrupadas"), Grupo::B, {});
}

void TFormPrincipalMirandel::InformeDeVentasComisiones()
{
    AbrirFormulario(QStringLiteral("TFormInformeDeVentasComisiones"), Grupo::A, {});
}

// Does not use the container or AbrirFormulario: the form is created without a parent, shown
// modally and deleted, and then the program ends. Code after a call to this method should expect
// the application to be closing.
void TFormPrincipalMirandel::ListadoResumenFacturasConRetencion()
{
    const QString clase = QStringLiteral("TFormListadoResumenRetenciones");
    const FormularioRegistrado *registro = TRegistroFormularios::Buscar(clase);
    if (!registro) {
        // This listing is a dialog with no window behind it: after the notice the program ends,
        // as it does when the dialog closes, instead of leaving an empty main window.
        AvisarNoDisponible(clase);
        Terminar();
        return;
    }
    // A dialog of its own, with no owner; the program ends when it closes.
    QPointer<QWidget> &instancia = TRegistroFormularios::Instancia(clase);
    // Stored in the registry's pointer so that others can reach the form while it is open. Being a
    // QPointer, it turns null if the form deletes itself on closing.
    instancia = registro->crear(nullptr);
    if (instancia) {
        MostrarModal(instancia);
        // When the form is already gone, the pointer is null and delete does nothing.
        delete instancia.data();
    }
    Terminar();
}

void TFormPrincipalMirandel::AbrirListadoCobrosDelDia()
{
    AbrirFormulario(QStringLiteral("TFormListadoCOBROSDELDIA"), Grupo::A, {});
}

// Both types show the article page and hide the delivery note page; they differ just in
// Tipo_Entrada, which is 0 for listing 52 and 1 for listing 53.
void TFormPrincipalMirandel::InformeDeVentasBebidas(int TipoList)
{
    AbrirFormulario(QStringLiteral("TFormInformeDeVentasBebidas"), Grupo::B,
                    {campo("Tipo_Entrada", TipoList), pestana("TSDetalleAlbaran", false),
                     pestana("TSDetalleArticulo", true), pestana("TabSheetSeleccion", true)});
}

void TFormPrincipalMirandel::AbrirFacturaTransporte()
{
    AbrirFormulario(QStringLiteral("TFormModBEBIDAS_FacturaTransporte"), Grupo::B, {});
}

void TFormPrincipalMirandel::AbrirEstadisticasDeBonificaciones()
{
    AbrirFormulario(QStringLiteral("TFormEstadisticasDeBonificaciones"), Grupo::B, {});
}

void TFormPrincipalMirandel::AbrirEstadisticaComprasPorMeses()
{
    AbrirFormulario(QStringLiteral("TFormEstadisticaComprasPorMeses"), Grupo::B, {});
}

// Tipo_Entrada is fixed at 1 here; this opener offers no other type.
void TFormPrincipalMirandel::ControlPedidosAlbaranesFacturasVenta()
{
    AbrirFormulario(QStringLiteral("TFormResumenPedidosAlbaranFacturaArticulosVentas"), Grupo::B,
                    {campo("Tipo_Entrada", 1)});
}

void TFormPrincipalMirandel::AbrirTablaCuadranteProducto()
{
    AbrirFormulario(QStringLiteral("TFormTablaCuadranteProductoVarlin"), Grupo::B, {});
}

void TFormPrincipalMirandel::EstadisticasAcumuladosArticulos()
{
    AbrirFormulario(QStringLiteral("TFormEstadisticasDeAcumuladosArticulos"), Grupo::B, {});
}

// Shows the three pages, which matters for a form used before, and sends no Tipo_Entrada.
void TFormPrincipalMirandel::InformeDeVentasCamiones()
{
    AbrirFormulario(QStringLiteral("TFormInformeDeVentasCamiones"), Grupo::B,
                    {pestana("TSDetalleAlbaran", true), pestana("TSDetalleArticulo", true),
                     pestana("TabSheetSeleccion", true)});
}

void TFormPrincipalMirandel::AcumuladosPedidosVentaArticulos()
{
    AbrirFormulario(QStringLiteral("TFormAcumuladosPedidosVentaArticulos"), Grupo::B, {});
}

// Opens the listings maintenance from the Utilidades menu, with 0 and 0, or from listing 80 with
// the two start parameters. It differs from VerMantenimientoListados in that it asks for no menu
// permission, positions the data just when the form is created, and fills the container whatever
// alignment the form declares.
void TFormPrincipalMirandel::AbrirMantenimientoListados(int TipoListado, int Listado)
{
    const CursorReloj reloj(true);
    // Checked before the dataset is reopened, so a class that is not registered gives its notice
    // without touching the database. AbrirFormulario makes the same check, but too late for that.
    if (!TRegistroFormularios::Registrado(QStringLiteral("TFormMantenimientoListados"))) {
        AvisarNoDisponible(QStringLiteral("TFormMantenimientoListados"));
        return;
    }
    // The dataset is reopened before the form exists, so the form finds its data ready when it is
    // created.
    if (m_servicios.AbrirdsListados)
        m_servicios.AbrirdsListados();
    AbrirFormulario(QStringLiteral("TFormMantenimientoListados"), Grupo::A, {},
                    [this, TipoListado, Listado](QWidget *, bool creado) {
                        // A reused form keeps the position the user left; the requested listing is
                        // applied on creation.
                        if (creado && m_servicios.PosicionarListado)
                            m_servicios.PosicionarListado(TipoListado, Listado);
                    },
                    false, false);
}

// Opens the listings maintenance at a given listing, as long as its menu entry is enabled. Unlike
// AbrirMantenimientoListados, it positions the data on a reused form too and lets the form choose
// its alignment.
void TFormPrincipalMirandel::VerMantenimientoListados(int TipoListado, int Listado)
{
    // The permission is read from the menu itself: disabling the entry, or a menu that contains
    // it, closes this way in as well.
    if (!ComprobarSiElementoMenuHabilitado(MantenimientoDeListados)) {
        MostrarMensaje(QStringLiteral("Aviso"),
                       QStringLiteral("No tiene permiso para ir al Mto de Formularios.\r\n"
                                      "Consulte con su Administrador de Tessara SQL"),
                       4);
        return;
    }
    const QString clase = QStringLiteral("TFormMantenimientoListados");
    if (!TRegistroFormularios::Registrado(clase)) {
        AvisarNoDisponible(clase);
        return;
    }
    const QPointer<QWidget> &instancia = TRegistroFormularios::Instancia(clase);
    // This test is repeated from AbrirFormulario because it must come before the dataset is
    // reopened: reopening would disturb the rows the form on show is using.
    if (instancia && FormContainer->FormCount() > 0 && FormContainer->CurrentForm() == instancia)
        return;
    if (m_servicios.AbrirdsListados)
        m_servicios.AbrirdsListados();
    AbrirFormulario(clase, Grupo::B, {},
                    [this, TipoListado, Listado](QWidget *, bool) {
                        if (m_servicios.PosicionarListado)
                            m_servicios.PosicionarListado(TipoListado, Listado);
                    },
                    true, false);
}

// Same order as for the listings: registration check, then dataset, then form. There is nothing to
// position, so antesDeMostrar is passed empty.
void TFormPrincipalMirandel::AbrirMantenimientoFormularios()
{
    const CursorReloj reloj(true);
    const QString clase = QStringLiteral("TFormMantenimientoFormularios");
    if (!TRegistroFormularios::Registrado(clase)) {
        AvisarNoDisponible(clase);
        return;
    }
    if (m_servicios.AbrirdsFormularios)
        m_servicios.AbrirdsFormularios();
    AbrirFormulario(clase, Grupo::A, {}, {}, false, false);
}

void TFormPrincipalMirandel::MantenimientoDeListadosClick()
{
    AbrirMantenimientoListados(0, 0);
}

// --- Menus, help and the importer -------------------------------------------------------------

bool TFormPrincipalMirandel::ComprobarSiElementoMenuHabilitado(QAction *Elemento) const
{
    // Climbs from the entry to the menu that holds it, then to the menu holding that one, and
    // stops with false at the first disabled level. For MantenimientoDeListados it checks the
    // entry and then Utilidades1; the menu bar is not a QMenu, so the climb ends there. A null
    // Elemento skips the loop and gives false.
    QAction *actual = Elemento;
    while (actual) {
        if (!actual->isEnabled())
            return false;
        QMenu *contenedor = nullptr;
        for (QObject *o : actual->associatedObjects()) {
            // An action can be attached to several objects; the first QMenu among them is taken as
            // the container. A menu's own menuAction is ruled out, since following it would lead
            // back to the same action without end.
            if (auto *m = qobject_cast<QMenu *>(o); m && m->menuAction() != actual) {
                contenedor = m;
                break;
            }
        }
        actual = contenedor ? contenedor->menuAction() : nullptr;
    }
    return Elemento != nullptr;
}

void TFormPrincipalMirandel::ImportaciondeListadosClick()
{
    const QString usuario = m_servicios.UsuarioActual ? m_servicios.UsuarioActual() : QString();
    const QString administrador = configuracion::usuarioAdministrador();
    // Exact comparison: the same name in other capitals is another login.
    if (usuario.isEmpty() || usuario != administrador) {
        MostrarAviso(QStringLiteral("Para acceder a esta opción debe entrar como usuario: ") + administrador);
        return;
    }
    EjecutarImportadorListados();
}

void TFormPrincipalMirandel::AyudaClick()
{
    // With a report on show, F1 belongs to that report: its help button is clicked, and a report
    // without one opens nothing. The general manual opens when no form is on show.
    if (FormContainer->FormCount() > 0 && FormContainer->CurrentForm()) {
        const QList<QAbstractButton *> botones = FormContainer->CurrentForm()->findChildren<QAbstractButton *>();
        // Goes through the buttons from last to first and clicks the ones with the agreed object
        // name; nested buttons are included because findChildren searches the whole tree.
        for (auto it = botones.crbegin(); it != botones.crend(); ++it) {
            if ((*it)->objectName() == QLatin1String("qnBotonAyuda"))
                (*it)->click();
        }
        return;
    }
    MostrarAyuda(QStringLiteral("DocToHelpManual-index.htm"));
}

// Brings the desktop form to the front, creating it when needed, and then loads the requested
// option. The option is loaded even when the desktop was already on show, so this also serves to
// refresh it.
void TFormPrincipalMirandel::VerEscritorio_Opcion(int Opcion)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on the early returns below as well as at the end.
    const auto restaurar = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (!(m_escritorio && FormContainer->CurrentForm() == m_escritorio && FormContainer->FormCount() >= 1)) {
        // The desktop is created again when it was destroyed or is no longer in the container. If
        // creation throws, the error is handled here and CargarOpciones is not reached.
        if (!m_escritorio || !FormContainer->ContieneFormulario(m_escritorio)) {
            try {
                const QString usuario = m_servicios.UsuarioActual ? m_servicios.UsuarioActual() : QString();
                m_escritorio = new TFormEscritorio(CarpetaTrabajo, usuario, AccionesEscritorio(), FormContainer);
            } catch (const EAbortoSilencioso &) {
                return;
            } catch (...) {
                MostrarErrorYContinuar(std::current_exception());
                return;
            }
        }
        FormContainer->ShowFormEx(m_escritorio, false, TqnFormContainer::Alineacion::alClient);
    }
    m_escritorio->CargarOpciones(Opcion);
}

TFormEscritorio *TFormPrincipalMirandel::FormEscritorio() const { return m_escritorio.data(); }

void TFormPrincipalMirandel::CerrarVentanasAbiertas()
{
    // Works on a copy of the order, since destroying forms changes the container's own list, and
    // goes from the last form to the first.
    const QList<QWidget *> formularios = FormContainer->FFormsOrder();
    for (auto it = formularios.crbegin(); it != formularios.crend(); ++it) {
        // The desktop is spared; with no desktop, data() is null and the comparison spares
        // nothing.
        if (*it != m_escritorio.data())
            FormContainer->DestroyForm(*it);
    }
    // One form left is the desktop that the loop spared, and it is shown again with option 0. With
    // none left, no desktop is created.
    if (FormContainer->FormCount() == 1)
        VerEscritorio_Opcion(0);
}

EscritorioAcciones TFormPrincipalMirandel::AccionesEscritorio()
{
    EscritorioAcciones acciones;
    // The hooks hold a guarded pointer instead of this, so a call made after the window is
    // destroyed finds it null and returns false or an empty list.
    QPointer<TFormPrincipalMirandel> yo(this);
    acciones.opcionHabilitada = [yo](const QString &caption) {
        if (!yo)
            return false;
        for (QAction *a : yo->ActionListPrincipal) {
            // Besides being enabled, the action must be attached to something, such as a menu.
            // "Compras/Proveedor/Mes" is in the list but in no menu, so the answer for it is
            // false. When captions repeat, the search goes on past an action that does not
            // qualify.
            if (a->text() == caption && a->isEnabled() && !a->associatedObjects().isEmpty())
                return true;
        }
        return false;
    };
    acciones.ejecutarOpcion = [yo](const QString &caption) {
        if (!yo)
            return false;
        for (QAction *a : yo->ActionListPrincipal) {
            // Stops at the first action with the caption. True says that the caption was found:
            // Qt's trigger does nothing on a disabled action, and the result is still true.
            if (a->text() == caption) {
                a->trigger();
                return true;
            }
        }
        return false;
    };
    acciones.menuPrincipal = [yo]() {
        QList<MenuEntry> raiz;
        if (!yo)
            return raiz;
        // A std::function, because the lambda has to call itself for the submenus. Capturing by
        // reference is fine here: it is used and finished within this call.
        std::function<QList<MenuEntry>(const QList<QAction *> &)> entradas = [&](const QList<QAction *> &lista) {
            QList<MenuEntry> resultado;
            for (QAction *a : lista) {
                MenuEntry e;
                // Separators are passed as a caption of "-", the usual mark for a dividing line in
                // a menu.
                e.caption = a->isSeparator() ? QStringLiteral("-") : a->text();
                e.visible = a->isVisible();
                e.enabled = a->isEnabled();
                // Tells entries backed by ActionListPrincipal, which ejecutarOpcion can look up,
                // from those made directly in the menu, such as MantenimientoDeListados.
                e.hasAction = yo->ActionListPrincipal.contains(a);
                if (a->menu())
                    e.children = entradas(a->menu()->actions());
                resultado.append(e);
            }
            return resultado;
        };
        // Starts from the entries of the bar itself. Hidden menus are included with visible as
        // false, and leaving them out is up to the receiver.
        return entradas(yo->MenuPrincipal->actions());
    };
    return acciones;
}
