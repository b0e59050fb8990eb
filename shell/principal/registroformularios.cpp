/*
 * Keeps one table, keyed by class name, that joins how a form is created with a guarded pointer to
 * its open instance, and separately gives each class a title. Registration and instance have
 * independent lives: a class can lose its registration while its form stays open, and an instance
 * can be tracked for a class that was never registered. AplicarAjustes then sets a list of
 * property values on a form, and throws on a name or value that does not fit instead of passing
 * over it.
 */
#include "shell/principal/registroformularios.h"

#include <QHash>
#include <QMetaProperty>
#include <QTabWidget>

#include <stdexcept>

namespace {

struct Entrada
{
    FormularioRegistrado registro;
    // Needed because an entry may exist only for its instance; its mere presence in the table
    // proves no registration.
    bool registrado = false;
    // Becomes null by itself when the form is destroyed; it does not own the form.
    QPointer<QWidget> instancia;
};

QHash<QString, Entrada> &tabla()
{
    // Built on first use, so registrations made during static initialization find it ready.
    static QHash<QString, Entrada> t;
    return t;
}

[[noreturn]] void fallar(const QString &texto)
{
    throw std::runtime_error(texto.toStdString());
}

// Shows or hides the tab that holds the page. The tab widget is not the page's direct parent,
// since QTabWidget keeps its pages in an inner stack, so the search climbs from the page up to the
// form itself and stops there. A widget that is merely somewhere inside a page matches no tab, and
// the function throws.
void mostrarPestana(QWidget *form, QWidget *pagina, bool visible)
{
    for (QWidget *w = pagina->parentWidget(); w && w != form->parentWidget(); w = w->parentWidget()) {
        if (auto *pestanas = qobject_cast<QTabWidget *>(w)) {
            const int indice = pestanas->indexOf(pagina);
            if (indice >= 0) {
                // Hiding keeps the page and its index in the tab widget, so a later call can find
                // it and show it again.
                pestanas->setTabVisible(indice, visible);
                return;
            }
        }
    }
    fallar(QStringLiteral("%1 is not a tab sheet").arg(pagina->objectName()));
}

} // namespace

void TRegistroFormularios::Registrar(const QString &clase, FormularioRegistrado registro)
{
    // Registering a class again replaces its registration but keeps the tracked instance.
    Entrada &e = tabla()[clase];
    e.registro = std::move(registro);
    e.registrado = true;
}

void TRegistroFormularios::Quitar(const QString &clase)
{
    auto it = tabla().find(clase);
    if (it != tabla().end()) {
        // The entry is not erased, because its instance pointer may still lead to an open form.
        it->registrado = false;
        it->registro = {};
    }
}

void TRegistroFormularios::Vaciar()
{
    // Forgets the open instances too, but the forms themselves are not deleted.
    tabla().clear();
}

bool TRegistroFormularios::Registrado(const QString &clase)
{
    return Buscar(clase) != nullptr;
}

const FormularioRegistrado *TRegistroFormularios::Buscar(const QString &clase)
{
    auto it = tabla().constFind(clase);
    // A registration without crear counts as none. The pointer leads into the table, so use it
    // before the table changes.
    return it != tabla().constEnd() && it->registrado && it->registro.crear ? &it->registro : nullptr;
}

QPointer<QWidget> &TRegistroFormularios::Instancia(const QString &clase)
{
    // Creates an empty entry for an unknown class, which Registrado still reports as false. Do not
    // keep the reference: adding another class may move the entries, and Vaciar destroys them.
    return tabla()[clase].instancia;
}

QString TRegistroFormularios::Descripcion(const QString &clase)
{
    static const QHash<QString, QString> nombres = {
        {QStringLiteral("TFormListadoClientesEstado"), QStringLiteral("Listado de Clientes")},
        {QStringLiteral("TFormConsultaAmpliaArticulos"), QStringLiteral("Listado de Artículos")},
        {QStringLiteral("TFormListadoDeTarifas"), QStringLiteral("Listado de Tarifas")},
        {QStringLiteral("TFormListadoProveedores"), QStringLiteral("Listado de Proveedores")},
        {QStringLiteral("TFormArticulosPtesServirRecibir"), QStringLiteral("Artículos Ptes. Servir/Recibir")},
        {QStringLiteral("TFormResumenPedidosArticulos"), QStringLiteral("Resumen Pedidos/Artículos")},
        {QStringLiteral("TFormListadoPrePedidosCompra"), QStringLiteral("Pre-Pedidos de Compra")},
        {QStringLiteral("TFormListadoUltimoPrecioCompra"), QStringLiteral("Último Precio de Compra")},
        {QStringLiteral("TFormResumenIVAS"), QStringLiteral("Listado Resumen Facturas de Compra")},
        {QStringLiteral("TFormInformePresupuestosDeVentas"), QStringLiteral("Informe de Presupuestos")},
        {QStringLiteral("TFormResumenPedidosArticulosVentas"), QStringLiteral("Informe de Pedidos")},
        {QStringLiteral("TFormInformeDeVentas"), QStringLiteral("Informe de Albaranes")},
        {QStringLiteral("TFormInformeCarga"), QStringLiteral("Informe de Carga")},
        {QStringLiteral("TFormListadoUltimoPrecio"), QStringLiteral("Último Precio")},
        {QStringLiteral("TFormListadoResumenFacturas"), QStringLiteral("Listado Resumen Facturas")},
        {QStringLiteral("TFormListado347"), QStringLiteral("Listado 347")},
        {QStringLiteral("TFormListadoResumenComisiones"), QStringLiteral("Resumen Comisiones")},
        {QStringLiteral("TFormSituacionFacturasVenta"), QStringLiteral("Situación de Cobros")},
        {QStringLiteral("TFormCobrosPlanificacion"), QStringLiteral("Planificación de Cobros")},
        {QStringLiteral("TFormAntiguedadDeuda"), QStringLiteral("Antigüedad de la Deuda")},
        {QStringLiteral("TFormSituacionCobrosPagosPorBanco"), QStringLiteral("Situación de Cobros/Pagos por Banco")},
        {QStringLiteral("TFormListadoPagos"), QStringLiteral("Listado Vencimientos de Pagos")},
        {QStringLiteral("TFormListadoEstadisticas"), QStringLiteral("Ranking de Ventas")},
        {QStringLiteral("TFormEstadisticasClientesPorMes"), QStringLiteral("Ventas/Clientes/Mes")},
        {QStringLiteral("TFormListadoEstadisticasFamilias"), QStringLiteral("Estadísticas de Ventas por Familia")},
        {QStringLiteral("TFormEstadisticasDeArticulos"), QStringLiteral("Estadísticas de Artículos")},
        {QStringLiteral("TFormEstadisticasProveedoresMes"), QStringLiteral("Compras/Proveedores/Mes")},
        {QStringLiteral("TFormListadoImpuestoAlcohol"), QStringLiteral("Impuesto Alcohol")},
        {QStringLiteral("TFormInformeDeVentasAgrupadas"), QStringLiteral("Informe de Ventas Agrupadas")},
        {QStringLiteral("TFormInformeDeVentasComisiones"), QStringLiteral("Informe de Ventas con Comisiones")},
        {QStringLiteral("TFormListadoResumenRetenciones"), QStringLiteral("Resumen de Facturas con Retención")},
        {QStringLiteral("TFormListadoCOBROSDELDIA"), QStringLiteral("Cobros del Día")},
        {QStringLiteral("TFormInformeDeVentasBebidas"), QStringLiteral("Informe de Ventas de Bebidas")},
        {QStringLiteral("TFormModBEBIDAS_FacturaTransporte"), QStringLiteral("Facturas de Transporte")},
        {QStringLiteral("TFormEstadisticasDeBonificaciones"), QStringLiteral("Estadísticas de Bonificaciones")},
        {QStringLiteral("TFormEstadisticaComprasPorMeses"), QStringLiteral("Estadística de Compras por Meses")},
        {QStringLiteral("TFormResumenPedidosAlbaranFacturaArticulosVentas"),
         QStringLiteral("Control de Pedidos, Albaranes y Facturas")},
        {QStringLiteral("TFormTablaCuadranteProductoVarlin"), QStringLiteral("Cuadrante de Productos")},
        {QStringLiteral("TFormEstadisticasDeAcumuladosArticulos"), QStringLiteral("Acumulados de Artículos")},
        {QStringLiteral("TFormInformeDeVentasCamiones"), QStringLiteral("Informe de Ventas de Camiones")},
        {QStringLiteral("TFormAcumuladosPedidosVentaArticulos"),
         QStringLiteral("Acumulados de Pedidos de Venta por Artículo")},
        {QStringLiteral("TFormMantenimientoListados"), QStringLiteral("Mantenimiento Listados")},
    };
    // A class without a title is shown by its own name: "TFormListado347" gives "Listado 347",
    // while an unlisted "TFormX" gives "TFormX".
    return nombres.value(clase, clase);
}

// Applies the settings in list order. The first one that fails throws, which leaves the earlier
// ones applied and the later ones untouched.
void AplicarAjustes(QWidget *form, const AjustesFormulario &ajustes)
{
    for (const AjusteFormulario &a : ajustes) {
        // An empty object name means the form itself; otherwise the child is looked up by
        // objectName at any depth.
        QObject *destino = form;
        if (!a.objeto.isEmpty()) {
            destino = form->findChild<QWidget *>(a.objeto);
            if (!destino)
                fallar(QStringLiteral("%1 has no component %2").arg(form->metaObject()->className(), a.objeto));
            // Handled apart because visibility belongs to the tab widget, not to the page as a
            // property.
            if (a.propiedad == QLatin1String("TabVisible")) {
                mostrarPestana(form, static_cast<QWidget *>(destino), a.valor.toBool());
                continue;
            }
        }
        const QByteArray nombre = a.propiedad.toLatin1();
        // setProperty would quietly create a dynamic property for a misspelt name, so the name
        // must already exist, either declared by the class or its bases or added to the object
        // earlier.
        const bool declarada = destino->metaObject()->indexOfProperty(nombre.constData()) >= 0;
        if (!declarada && !destino->dynamicPropertyNames().contains(nombre))
            fallar(QStringLiteral("%1 has no property %2").arg(destino->objectName(), a.propiedad));
        // setProperty answers false for every dynamic property: only a declared one can refuse.
        if (!destino->setProperty(nombre.constData(), a.valor) && declarada)
            fallar(QStringLiteral("%1.%2 does not take %3")
                       .arg(destino->objectName(), a.propiedad, a.valor.toString()));
    }
}
