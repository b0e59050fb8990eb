/*
 * Checks the report registration on its own, without opening a session or running a report. It
 * collects what RegistrarInformes hands out, compares the class names with a fixed list, then
 * builds one form through its creator to see that the global pointer follows it.
 */
#include "reports/comun/registroinformes.h"
#include "reports/pagos/listadopagos/tformlistadopagos.h"

#include <QMap>
#include <QTest>

#include <memory>

// The report forms reach the program through one registration written from the report folders.
class tst_RegistroInformes : public QObject
{
    Q_OBJECT

private slots:
    // The steps build on each other: a failed comparison returns at once, so the creator is called
    // only when the list has shown that its name is registered.
    void cadaInformeSeRegistraUnaVezConSuCreador()
    {
        QMap<QString, std::function<QWidget *(QWidget *)>> registrados;
        // Counted apart from the map because inserting a repeated name replaces the earlier entry.
        // One name registered twice would give 2 calls but 1 key.
        int llamadas = 0;
        RegistrarInformes([&](const QString &clase, std::function<QWidget *(QWidget *)> crear) {
            ++llamadas;
            registrados.insert(clase, std::move(crear));
        });
        QCOMPARE(llamadas, registrados.size());
        // QMap returns its keys sorted, so the order of registration does not matter, but this
        // list must be kept in ascending, case-sensitive order: "TFormListadoCOBROSDELDIA" goes
        // before "TFormListadoClientesEstado" because capitals sort first. A report added or
        // removed has to be reflected here.
        QCOMPARE(registrados.keys(), QStringList({"TFormAcumuladosPedidosVentaArticulos", "TFormAntiguedadDeuda",
                                                  "TFormArticulosPtesServirRecibir", "TFormCobrosPlanificacion", "TFormConsultaAmpliaArticulos",
                                                  "TFormEstadisticaComprasPorMeses", "TFormEstadisticasClientesPorMes",
                                                  "TFormEstadisticasDeAcumuladosArticulos", "TFormEstadisticasDeArticulos",
                                                  "TFormEstadisticasDeBonificaciones", "TFormEstadisticasProveedoresMes",
                                                  "TFormInformeCarga", "TFormInformeDeVentas",
                                                  "TFormInformeDeVentasAgrupadas", "TFormInformeDeVentasBebidas", "TFormInformeDeVentasCamiones",
                                                  "TFormInformeDeVentasComisiones",
                                                  "TFormInformePresupuestosDeVentas", "TFormListado347", "TFormListadoCOBROSDELDIA",
                                                  "TFormListadoClientesEstado", "TFormListadoDeTarifas", "TFormListadoEstadisticas",
                                                  "TFormListadoEstadisticasFamilias", "TFormListadoImpuestoAlcohol", "TFormListadoPagos",
                                                  "TFormListadoPrePedidosCompra", "TFormListadoProveedores", "TFormListadoResumenComisiones", "TFormListadoResumenFacturas", "TFormListadoResumenRetenciones",
                                                  "TFormListadoUltimoPrecio", "TFormListadoUltimoPrecioCompra", "TFormModBEBIDAS_FacturaTransporte",
                                                  "TFormResumenIVAS", "TFormResumenPedidosAlbaranFacturaArticulosVentas",
                                                  "TFormResumenPedidosArticulos",
                                                  "TFormResumenPedidosArticulosVentas", "TFormSituacionCobrosPagosPorBanco",
                                                  "TFormSituacionFacturasVenta", "TFormTablaCuadranteProductoVarlin"}));

        // The creator makes the form and points its global instance at it.
        QVERIFY(!FormListadoPagos);
        // With no parent given, the unique_ptr owns the form and deletes it at the end of the
        // test.
        std::unique_ptr<QWidget> form(registrados.value("TFormListadoPagos")(nullptr));
        QVERIFY(qobject_cast<TFormListadoPagos *>(form.get()));
        // Both sides are compared as QWidget pointers, since QCOMPARE needs matching types;
        // equality means the global refers to this very form and not to another instance.
        QCOMPARE(static_cast<QWidget *>(FormListadoPagos.data()), form.get());
    }
};

QTEST_MAIN(tst_RegistroInformes)
#include "tst_registroinformes.moc"
