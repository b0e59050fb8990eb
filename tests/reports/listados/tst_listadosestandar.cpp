#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/comun/tforminforme.h"
#include "reports/facturas/resumenfacturas/tformlistadoresumenfacturas.h"
#include "reports/compras/resumenivas/tformresumenivas.h"
#include "reports/pagos/listadopagos/tformlistadopagos.h"
#include "reports/cobros/antiguedaddeuda/tformantiguedaddeuda.h"
#include "reports/cobros/planificacioncobros/tformcobrosplanificacion.h"
#include "reports/pedidos/acumuladospedidos/tformacumuladospedidosventaarticulos.h"
#include "reports/comisiones/informecomisiones/tforminformedeventascomisiones.h"
#include "reports/comisiones/resumencomisiones/tformlistadoresumencomisiones.h"
#include "reports/ventas/ventasbebidas/tforminformedeventasbebidas.h"
#include "reports/ventas/ventascamiones/tforminformedeventascamiones.h"
#include "reports/facturas/listado347/tformlistado347.h"
#include "reports/facturas/impuestoalcohol/tformlistadoimpuestoalcohol.h"
#include "reports/pedidos/informecarga/tforminformecarga.h"
#include "reports/pedidos/ptesservirrecibir/tformarticulosptesservirrecibir.h"
#include "reports/compras/facturatransporte/tformfacturatransporte.h"
#include "reports/compras/resumenpedidoscompra/tformresumenpedidosarticulos.h"
#include "reports/pedidos/resumenpedidos/tformresumenpedidosarticulosventas.h"
#include "reports/cobros/situacioncobros/tformsituacioncobros.h"
#include "reports/estadisticas/rankingventas/tformlistadoestadisticas.h"
#include "reports/estadisticas/estadisticasclientesmes/tformestadisticasclientespormes.h"
#include "reports/estadisticas/estadisticasproveedores/tformestadisticasproveedoresmes.h"
#include "reports/estadisticas/estadisticasfamilias/tformlistadoestadisticasfamilias.h"
#include "reports/estadisticas/compraspormeses/tformestadisticacompraspormeses.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatosinformes.h"
#include "core/varios/varios.h"
#include "tests/support/pulsaciones.h"
#include <QSpinBox>
#include "reports/compras/prepedidoscompra/tformlistadoprepedidoscompra.h"
#include "reports/cobros/cobrosdia/tformlistadocobrosdeldia.h"
#include "reports/cobros/cobrospagosbanco/tformsituacioncobrospagosporbanco.h"
#include "reports/articulos/ultimoprecio/tformlistadoultimoprecio.h"
#include "reports/articulos/ultimopreciocompra/tformlistadoultimopreciocompra.h"
#include "reports/articulos/consultaampliaarticulos/tformconsultaampliaarticulos.h"
#include "reports/articulos/listadotarifas/tformlistadodetarifas.h"
#include "reports/clientes/listadoclientes/tformlistadoclientesestado.h"
#include "reports/compras/listadoproveedores/tformlistadoproveedores.h"
#include "reports/ventas/informeventas/tforminformedeventas.h"
#include "reports/ventas/presupuestos/tforminformepresupuestosdeventas.h"
#include "reports/ventas/ventasagrupadas/tforminformedeventasagrupadas.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/support/impresiongrabada.h"
#include "tests/support/listadosestandar.h"
#include "platform/report/render/reportengine.h"
#include "platform/text/numberformat.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QTabWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QComboBox>
#include <QDialog>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

// Every stock listing of the reports prints from the package the build made, with the datasets
// each report hands to the print dialog after running each of its listing types on the sample
// database: heading (title, typed title, period, ranges, "Página n de m"), group bands with their
// subtotals, totals.
class tst_ListadosEstandar : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;
    std::unique_ptr<QTemporaryDir> m_carpeta;
    QList<ImpresionGrabada> m_impresiones;
    std::unique_ptr<QWidget> m_form;
    QSet<int> m_comprobados;

    template<typename Formulario>
    Formulario &abrir(int modo = -1)
    {
        auto *f = new Formulario;
        m_form.reset(f);
        if constexpr (requires { f->Tipo_Entrada; })
            f->Tipo_Entrada = modo;
        f->resize(1200, 800);
        f->show();
        QApplication::setActiveWindow(f);
        QCoreApplication::processEvents();
        return *f;
    }

    // Runs each item of the report's listing-type group (`correr` runs and prints), checks the
    // stock listing each run prints, then the listings of the report's master that no item prints
    // (types kept for listings of other forms) with the first item's datasets. Every stock listing
    // of `carpeta` on that master is checked once.
    void recorrer(TqnRadioGroup *grupo, const std::function<void()> &correr, const QString &carpeta)
    {
        QSet<int> hechos;
        QString principal;
        for (int i = 0; i <= grupo->Items().size(); ++i) {
            const bool ultima = i == grupo->Items().size();
            ElegirOpcion(grupo, ultima ? 0 : i);
            const int antes = m_impresiones.size();
            correr();
            QVERIFY2(m_impresiones.size() > antes, qPrintable(QStringLiteral("item %1 printed nothing").arg(i)));
            const ImpresionGrabada &p = m_impresiones.last();
            QVERIFY(p.Datasets && p.Principal);
            principal = p.Principal->objectName();
            QList<int> tipos;
            if (!ultima) {
                tipos << p.TipoListado;
            } else {
                for (const plantillas::Declaracion &d : listadosestandar::DeclaracionesDeInforme(carpeta)) {
                    if (d.principal == principal && !hechos.contains(d.tipo))
                        tipos << d.tipo;
                }
            }
            for (int tipo : tipos) {
                if (hechos.contains(tipo))
                    continue;
                // a type no item prints has the rows of the first item, in that item's order
                listadosestandar::Comprobar(tipo, *p.Datasets, p.Principal, nullptr, !ultima);
                if (QTest::currentTestFailed())
                    return;
                hechos.insert(tipo);
            }
        }
        QSet<int> declarados;
        for (const plantillas::Declaracion &d : listadosestandar::DeclaracionesDeInforme(carpeta)) {
            if (d.principal == principal)
                declarados.insert(d.tipo);
        }
        QCOMPARE(hechos, declarados);
        m_comprobados += hechos;
    }

    // Collection planning and debt ageing: the summary after a run, then a detail tab.
    template<typename Formulario>
    void vencimientosDias(const char *carpeta)
    {
        Formulario &f = abrir<Formulario>();
        f.FormShow();
        f.DateTimePickerFechaActual->setDate(QDate(2024, 1, 8));
        QSet<int> hechos;
        // Each listing is checked as soon as it is handed over (the next print reuses the datasets).
        for (int paso = 0; paso < 2; ++paso) {
            if (paso == 0) {
                f.ObtenerListado->click();
            } else {
                f.MostrarPagina(f.TabSheetDocumentosPendientes);
                f.PageControlVisualizarDatosPorFechaDoc->setCurrentIndex(0);
                f.SpeedButtonListado->click();
            }
            QCOMPARE(m_impresiones.size(), paso + 1);
            const ImpresionGrabada &p = m_impresiones.last();
            listadosestandar::Comprobar(p.TipoListado, *p.Datasets, p.Principal);
            if (QTest::currentTestFailed())
                return;
            hechos.insert(p.TipoListado);
        }
        QSet<int> declarados;
        for (const plantillas::Declaracion &d : listadosestandar::DeclaracionesDeInforme(QLatin1String(carpeta)))
            declarados.insert(d.tipo);
        QCOMPARE(hechos, declarados);
        m_comprobados += hechos;
    }

    // The listing types that serve several sub-choices: each sub-choice prints with the group
    // bands and subtotals of the keys it is named after, and only those, the rows ordered by them.
    // `Formulario` runs with "  OBTENER EL LISTADO" and prints with "Listado".
    template<typename Formulario>
    void subopcion(Formulario &f, int tipo, const char *combo, int indice, int codigo, const QStringList &grupos)
    {
        ElegirOpcion(f.RadioGroupTipoListado, tipo);
        if (*combo) {
            auto *c = f.template findChild<QComboBox *>(QLatin1String(combo));
            QVERIFY(c && c->isVisibleTo(&f));
            c->setCurrentIndex(indice);
            emit c->activated(indice);
        }
        const int antes = m_impresiones.size();
        f.BotonConfirmar->click();
        if (m_impresiones.size() == antes)
            f.SpeedButtonListado->click();
        QVERIFY(m_impresiones.size() > antes);
        const ImpresionGrabada &p = m_impresiones.last();
        QCOMPARE(p.TipoListado, codigo);
        QStringList impresos;
        listadosestandar::Comprobar(p.TipoListado, *p.Datasets, p.Principal, &impresos);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(impresos, grupos);
    }

private slots:
    void initTestCase()
    {
        m_carpeta = std::make_unique<QTemporaryDir>();
        TqnDBGrid::setCarpetaRejillas(m_carpeta->path());
        Servicios().ImprimirListado = [this](ContratoImpresionListado &c) { m_impresiones.append(GrabarImpresion(c)); };
        MenuTitulo::Mostrar = [](QMenu &) {};
    }

    void init()
    {
        m_impresiones.clear();
        m_entorno.preparar();
        // The family statistics' mode 0 takes its fields from a table of the schema upgrade.
        const QByteArray prueba(QTest::currentTestFunction());
        m_entorno.abrirSesion(1, prueba == "estadisticasFamilias" || prueba == "comprasPorMeses");
        AsignarDerechosSesion();
    }

    void cleanup()
    {
        m_form.reset();
        m_entorno.liberar();
    }

    void ventas_data()
    {
        QTest::addColumn<int>("modo");
        QTest::newRow("header summary") << 0;
        QTest::newRow("detail per article") << 1;
    }
    void ventas()
    {
        QFETCH(int, modo);
        TFormInformeDeVentas &f = abrir<TFormInformeDeVentas>(modo);
        f.FechasTodas->click();
        // A customer range, for the heading to print it.
        f.ClientesTodos->click();
        f.ClientesDesde->setText(QStringLiteral("0000001"));
        f.ClientesHasta->setText(QStringLiteral("0000004"));
        recorrer(f.RadioGroupTipoListado, [&f] {
            f.BotonConfirmar->click();
            f.SpeedButtonListado->click();
        }, QStringLiteral("reports/ventas/informeventas"));
    }

    void subopcionesVentasAgrupadas_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QByteArray>("combo");
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("grupos");
        const QByteArray articulos("ComboBoxOtrosArticulos"), clientes("ComboBoxOtrosClientes"), otros("ComboBoxOtros");
        const QStringList cf{u"Cliente"_qs, u"Familia"_qs};
        QTest::newRow("articles, customers") << 2 << articulos << 1 << 9102 << QStringList{u"Artículo"_qs};
        QTest::newRow("families, articles, customers") << 2 << articulos << 2 << 9102 << QStringList{u"Familia"_qs, u"Artículo"_qs};
        QTest::newRow("agents, customers, families") << 3 << QByteArray() << 0 << 9103 << QStringList{u"Agente"_qs} + cf;
        QTest::newRow("customers, families") << 4 << clientes << 1 << 9104 << cf;
        QTest::newRow("routes") << 4 << clientes << 2 << 9104 << QStringList{u"Ruta"_qs} + cf;
        QTest::newRow("zones") << 4 << clientes << 3 << 9104 << QStringList{u"Zona"_qs} + cf;
        QTest::newRow("customer groups") << 4 << clientes << 4 << 9104 << QStringList{u"Grupo Clientes"_qs} + cf;
        QTest::newRow("customer types") << 4 << clientes << 5 << 9104 << QStringList{u"Tipo Cliente"_qs} + cf;
        QTest::newRow("subjects") << 5 << otros << 0 << 9105 << QStringList{u"Asunto"_qs, u"Familia"_qs};
        QTest::newRow("warehouses") << 5 << otros << 1 << 9105 << QStringList{u"Almacén"_qs, u"Familia"_qs};
        QTest::newRow("product lines") << 5 << otros << 2 << 9105 << QStringList{u"Gama"_qs, u"Familia"_qs};
        QTest::newRow("brands") << 5 << otros << 3 << 9105 << QStringList{u"Marca"_qs, u"Familia"_qs};
        QTest::newRow("payment methods") << 5 << otros << 4 << 9105 << QStringList{u"Forma Pago"_qs} + cf;
    }
    void subopcionesVentasAgrupadas()
    {
        QFETCH(int, tipo);
        QFETCH(QByteArray, combo);
        QFETCH(int, indice);
        QFETCH(int, codigo);
        QFETCH(QStringList, grupos);
        TFormInformeDeVentasAgrupadas &f = abrir<TFormInformeDeVentasAgrupadas>();
        TFormInforme::MarcarTodos(f.FechasTodas, true);
        subopcion(f, tipo, combo.constData(), indice, codigo, grupos);
    }

    void subopcionesVentas_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QByteArray>("combo");
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("grupos");
        const QByteArray articulos("ComboBoxOtrosArticulos"), clientes("ComboBoxOtrosClientes"), otros("ComboBoxOtros");
        const QStringList cf{u"Cliente"_qs, u"Familia"_qs};
        QTest::newRow("families") << 1 << 1 << articulos << 1 << 8601 << QStringList{u"Familia"_qs};
        QTest::newRow("family groups") << 1 << 1 << articulos << 2 << 8601 << QStringList{u"Grupo Familia"_qs, u"Familia"_qs};
        QTest::newRow("activities") << 1 << 1 << articulos << 3 << 8601
                                    << QStringList{u"Actividad"_qs, u"Grupo Familia"_qs, u"Familia"_qs};
        QTest::newRow("customers, families") << 1 << 3 << clientes << 1 << 8606 << cf;
        QTest::newRow("routes, customers") << 1 << 3 << clientes << 2 << 8606 << QStringList{u"Ruta"_qs} + cf;
        QTest::newRow("zones, customers") << 1 << 3 << clientes << 3 << 8606 << QStringList{u"Zona"_qs} + cf;
        QTest::newRow("groups, customers") << 1 << 3 << clientes << 4 << 8606 << QStringList{u"Grupo Clientes"_qs} + cf;
        QTest::newRow("types, customers") << 1 << 3 << clientes << 5 << 8606 << QStringList{u"Tipo Cliente"_qs} + cf;
        QTest::newRow("lines: subjects") << 1 << 5 << otros << 0 << 8609 << QStringList{u"Asunto"_qs, u"Familia"_qs};
        QTest::newRow("lines: warehouses") << 1 << 5 << otros << 1 << 8609 << QStringList{u"Almacén"_qs, u"Familia"_qs};
        QTest::newRow("lines: payment methods") << 1 << 5 << otros << 2 << 8609 << QStringList{u"Forma Pago"_qs} + cf;
        QTest::newRow("lines: invoice date") << 1 << 5 << otros << 3 << 8609 << QStringList{u"Fecha Factura"_qs};
        QTest::newRow("notes: payment methods") << 0 << 6 << otros << 0 << 8631 << QStringList{u"Forma Pago"_qs};
        QTest::newRow("notes: subjects") << 0 << 6 << otros << 1 << 8631 << QStringList{u"Asunto"_qs};
        QTest::newRow("notes: warehouses") << 0 << 6 << otros << 2 << 8631 << QStringList{u"Almacén"_qs};
        QTest::newRow("notes: customer groups") << 0 << 6 << otros << 3 << 8631 << QStringList{u"Grupo Clientes"_qs};
        QTest::newRow("notes: customer types") << 0 << 6 << otros << 4 << 8631 << QStringList{u"Tipo Cliente"_qs};
        QTest::newRow("notes: invoice date") << 0 << 6 << otros << 5 << 8631 << QStringList{u"Fecha Factura"_qs};
    }
    void subopcionesVentas()
    {
        QFETCH(int, modo);
        QFETCH(int, tipo);
        QFETCH(QByteArray, combo);
        QFETCH(int, indice);
        QFETCH(int, codigo);
        QFETCH(QStringList, grupos);
        TFormInformeDeVentas &f = abrir<TFormInformeDeVentas>(modo);
        f.FechasTodas->click();
        subopcion(f, tipo, combo.constData(), indice, codigo, grupos);
    }

    // A print of amounts shown in the secondary currency says so, and one in the company's says
    // nothing: listing 37 and the quotations (13), "Listado" after each currency button.
    void monedaDelListado()
    {
        QVERIFY(!DescripcionMonedaSecundaria.isEmpty());
        const auto comprobar = [this](QPushButton *moneda, QPushButton *listado, const QString &esperada) {
            moneda->click();
            const int antes = m_impresiones.size();
            listado->click();
            QVERIFY(m_impresiones.size() > antes);
            const ImpresionGrabada &p = m_impresiones.last();
            QCOMPARE(p.Seleccion.value(u"Moneda"_qs).toString(), esperada);
            listadosestandar::Comprobar(p.TipoListado, *p.Datasets, p.Principal);
        };
        {
            TFormInformeDeVentasAgrupadas &f = abrir<TFormInformeDeVentasAgrupadas>();
            TFormInforme::MarcarTodos(f.FechasTodas, true);
            f.BotonConfirmar->click();
            QTRY_VERIFY(f.SpeedButtonPesetas->isEnabled());
            comprobar(f.SpeedButtonPesetas, f.SpeedButtonListado, DescripcionMonedaSecundaria);
            if (QTest::currentTestFailed())
                return;
            comprobar(f.SpeedButtonEuros, f.SpeedButtonListado, QString());
            if (QTest::currentTestFailed())
                return;
        }
        {
            TFormInformePresupuestosDeVentas &f = abrir<TFormInformePresupuestosDeVentas>(0);
            TFormInforme::MarcarTodos(f.FechasTodas, true);
            f.BotonConfirmar->click();
            QTRY_VERIFY(f.SpeedButtonPesetas->isEnabled());
            comprobar(f.SpeedButtonPesetas, f.SpeedButtonListado, DescripcionMonedaSecundaria);
            if (QTest::currentTestFailed())
                return;
            comprobar(f.SpeedButtonEuros, f.SpeedButtonListado, QString());
        }
    }

    void presupuestos_data()
    {
        QTest::addColumn<int>("modo");
        QTest::newRow("header summary") << 0;
        QTest::newRow("detail per article") << 1;
    }
    void presupuestos()
    {
        QFETCH(int, modo);
        TFormInformePresupuestosDeVentas &f = abrir<TFormInformePresupuestosDeVentas>(modo);
        TFormInforme::MarcarTodos(f.FechasTodas, true);
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); }, QStringLiteral("reports/ventas/presupuestos"));
    }

    void ventasAgrupadas()
    {
        TFormInformeDeVentasAgrupadas &f = abrir<TFormInformeDeVentasAgrupadas>();
        TFormInforme::MarcarTodos(f.FechasTodas, true);
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); }, QStringLiteral("reports/ventas/ventasagrupadas"));
    }

    void pagos()
    {
        TFormListadoPagos &f = abrir<TFormListadoPagos>();
        f.RadioGroupImprimir->setItemIndex(2);  // paid and pending
        recorrer(f.RadioGroupOrdenar, [&f] { f.BotonConfirmar->click(); }, QStringLiteral("reports/pagos/listadopagos"));
    }

    void resumenFacturas_data()
    {
        QTest::addColumn<int>("modo");
        QTest::newRow("per invoice") << 0;
        QTest::newRow("per VAT base") << 1;
    }
    void resumenFacturas()
    {
        QFETCH(int, modo);
        TFormListadoResumenFacturas &f = abrir<TFormListadoResumenFacturas>(modo);
        TFormInforme::MarcarTodos(f.FechasTodas, true);
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); },
                 QStringLiteral("reports/facturas/resumenfacturas"));
    }

    void resumenPedidos_data()
    {
        QTest::addColumn<int>("modo");
        QTest::newRow("order headers") << 0;
        QTest::newRow("lines per article") << 1;
    }
    void resumenPedidos()
    {
        QFETCH(int, modo);
        TFormResumenPedidosArticulosVentas &f = abrir<TFormResumenPedidosArticulosVentas>(modo);
        TFormInforme::MarcarTodos(f.FechasTodas, true);
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); },
                 QStringLiteral("reports/pedidos/resumenpedidos"));
    }

    void carga()
    {
        // Delivery notes (the mode a non-zero value sets), all of them, every date.
        TFormInformeCarga &f = abrir<TFormInformeCarga>();
        TFormInforme::MarcarTodos(f.FechasTodas, true);
        f.AlbaranesTodo->click();
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); }, QStringLiteral("reports/pedidos/informecarga"));
    }

    // The collections situation: each list type run over every row, then printed.
    void situacionCobros()
    {
        TFormSituacionFacturasVenta &f = abrir<TFormSituacionFacturasVenta>();
        f.FormShow();
        f.wwDBComboBoxVisualizarFacturas->setCurrentIndex(0);
        f.Seleccion().Visualizar = VisualizarSituacion::Todos;
        QSet<int> hechos;
        for (int i = 0; i < f.ComboBoxTipoListado->count(); ++i) {
            f.ComboBoxTipoListado->setCurrentIndex(i);
            emit f.ComboBoxTipoListado->activated(i);
            f.ObtenerListado->click();
            f.Facturas->BotonListado->click();
            QVERIFY(!m_impresiones.isEmpty());
            const ImpresionGrabada &p = m_impresiones.last();
            if (hechos.contains(p.TipoListado))
                continue;
            listadosestandar::Comprobar(p.TipoListado, *p.Datasets, p.Principal);
            if (QTest::currentTestFailed())
                return;
            hechos.insert(p.TipoListado);
        }
        // The returns view: pages 0 and 1, each order of the order dialog.
        f.qnBotonDevoluciones->click();
        for (int pagina : {0, 1}) {
            f.PageControlDevoluciones->setCurrentIndex(pagina);
            for (int orden = 0; orden < 4; ++orden) {
                TFormSituacionFacturasVenta::MostrarOrdenDevoluciones = [orden](QDialog &d) {
                    d.findChild<TqnRadioGroup *>(QStringLiteral("RadioGroupOrden"))->setItemIndex(orden);
                };
                f.Facturas->BotonListado->click();
                TFormSituacionFacturasVenta::MostrarOrdenDevoluciones = [](QDialog &d) { d.exec(); };
                QVERIFY(!m_impresiones.isEmpty());
                const ImpresionGrabada &p = m_impresiones.last();
                if (hechos.contains(p.TipoListado))
                    continue;
                listadosestandar::Comprobar(p.TipoListado, *p.Datasets, p.Principal);
                if (QTest::currentTestFailed())
                    return;
                hechos.insert(p.TipoListado);
            }
        }
        QSet<int> declarados;
        for (const plantillas::Declaracion &d :
             listadosestandar::DeclaracionesDeInforme(QStringLiteral("reports/cobros/situacioncobros")))
            declarados.insert(d.tipo);
        QCOMPARE(hechos, declarados);
        m_comprobados += hechos;
    }

    void prePedidosCompra()
    {
        TFormListadoPrePedidosCompra &f = abrir<TFormListadoPrePedidosCompra>();
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); },
                 QStringLiteral("reports/compras/prepedidoscompra"));
    }

    void acumuladosPedidos()
    {
        auto &f = abrir<TFormAcumuladosPedidosVentaArticulos>();
        TFormInforme::MarcarTodos(f.FechasPedidosTodas, true);
        f.PedidosTodos->setChecked(true);
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); },
                 QStringLiteral("reports/pedidos/acumuladospedidos"));
    }

    void articulosPtesServirRecibir()
    {
        auto &f = abrir<TFormArticulosPtesServirRecibir>();
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); },
                 QStringLiteral("reports/pedidos/ptesservirrecibir"));
    }

    void resumenPedidosArticulos()
    {
        auto &f = abrir<TFormResumenPedidosArticulos>();
        TFormInforme::MarcarTodos(f.FechasTodas, true);
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); },
                 QStringLiteral("reports/compras/resumenpedidoscompra"));
    }

    void ultimoPrecio()
    {
        auto &f = abrir<TFormListadoUltimoPrecio>();
        TFormInforme::MarcarTodos(f.CheckBoxFechasTodos, true);
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); },
                 QStringLiteral("reports/articulos/ultimoprecio"));
    }

    void ultimoPrecioCompra()
    {
        auto &f = abrir<TFormListadoUltimoPrecioCompra>();
        TFormInforme::MarcarTodos(f.CheckBoxFechasTodos, true);
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); },
                 QStringLiteral("reports/articulos/ultimopreciocompra"));
    }

    // The price-list listing: each "Tipo Listado" prints 8900, 8901 or 8902 after its build.
    void listadoTarifas()
    {
        auto &f = abrir<TFormListadoDeTarifas>();
        recorrer(f.qnRadioGroupAgruparPor, [&f] { f.BotonConfirmar->click(); },
                 QStringLiteral("reports/articulos/listadotarifas"));
    }

    // The extended article query: each "Tipo Listado  " prints 350, 351 or 354 after its menu build.
    void consultaAmpliaArticulos()
    {
        auto &f = abrir<TFormConsultaAmpliaArticulos>();
        // Every tariff: the sample's default one has no interval from 1.
        f.Tarifa->setText(QString());
        pasosinforme::EjecutarMenu = [](QMenu &m) { m.actions().constFirst()->trigger(); };
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); },
                 QStringLiteral("reports/articulos/consultaampliaarticulos"));
    }

    void resumenIVAS_data()
    {
        QTest::addColumn<int>("modo");
        QTest::newRow("per invoice") << 0;
        QTest::newRow("per VAT base") << 1;
    }
    void resumenIVAS()
    {
        QFETCH(int, modo);
        TFormResumenIVAS &f = abrir<TFormResumenIVAS>(modo);
        TFormInforme::MarcarTodos(f.FechasTodas, true);
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); }, QStringLiteral("reports/compras/resumenivas"));
        // The totals per VAT rate, from "Sólo Totales (Resumen)".
        f.SpeedButtonSoloTotales->click();
        const ImpresionGrabada &p = m_impresiones.last();
        QCOMPARE(p.TipoListado, 920);
        listadosestandar::Comprobar(920, *p.Datasets, p.Principal);
        m_comprobados.insert(920);
    }

    void planificacionCobros() { vencimientosDias<TFormCobrosPlanificacion>("reports/cobros/planificacioncobros"); }
    void antiguedadDeuda() { vencimientosDias<TFormAntiguedadDeuda>("reports/cobros/antiguedaddeuda"); }


    // The sales ranking: each grouping of the monthly view run and printed; the yearly listings
    // print the yearly table, here filled from the monthly rows.
    void rankingVentas()
    {
        auto &f = abrir<TFormListadoEstadisticas>();
        f.RxSpinEditAnio->setValue(2023);
        recorrer(f.RadioGroupAgrupacion, [&f] {
            f.BotonConfirmar->click();
            f.SpeedButtonListadoConsulta->click();
        }, QStringLiteral("reports/estadisticas/rankingventas"));
        TqnRxMemoryData &mes = *DatosInformes->RxEstadisticasClientesMes;
        TqnRxMemoryData &anio = *DatosInformes->RxEstadisticasClientesAnio;
        anio.close();
        anio.open();
        QVERIFY(mes.recordCount() > 2);
        for (mes.first(); !mes.eof(); mes.next()) {
            anio.append();
            for (const char *c : {"NOMBRECLIENTE", "CODIGOCLIENTE", "CODIGOAGENTE", "NOMBREAGENTE", "CODIGOZONA",
                                  "NOMBREZONA", "CODIGOGRUPO", "NOMBREGRUPO", "CODIGOTIPO", "NOMBRETIPO", "ANIO"})
                anio.fieldByName(QLatin1String(c))->setValue(mes.fieldByName(QLatin1String(c))->value());
            anio.fieldByName(QStringLiteral("VENTANETA"))->setAsFloat(mes.fieldByName(QStringLiteral("TOTALVENTANETA"))->asFloat());
            anio.fieldByName(QStringLiteral("IMPORTEIVA"))->setAsFloat(mes.fieldByName(QStringLiteral("TOTALIVAMASRECARGO"))->asFloat());
            anio.post();
        }
        const ImpresionGrabada &p = m_impresiones.last();
        p.Datasets->Ofrecer(QStringLiteral("RxEstadisticasClientesAnio"), anio);
        for (int tipo = 8711; tipo <= 8714; ++tipo) {
            listadosestandar::Comprobar(tipo, *p.Datasets, &anio);
            if (QTest::currentTestFailed())
                return;
            m_comprobados.insert(tipo);
        }
    }

    // The customer sales by month: each listing type run over two years and printed.
    void estadisticasClientesMes()
    {
        auto &f = abrir<TFormEstadisticasClientesPorMes>();
        f.RxSpinEditDesdeAnio->setValue(2023);
        f.RxSpinEditHastaAnio->setValue(2024);
        for (int tipo : {0, 1}) {
            ElegirOpcion(f.RadioGroupTipoListado, tipo);
            f.BotonConfirmar->click();
            f.SpeedButtonListadoConsulta->click();
            QCOMPARE(m_impresiones.size(), tipo + 1);
            const ImpresionGrabada &p = m_impresiones.last();
            QCOMPARE(p.TipoListado, tipo == 0 ? 1700 : 1710);
            QVERIFY(p.Principal->recordCount() > 2);
            listadosestandar::Comprobar(p.TipoListado, *p.Datasets, p.Principal);
            if (QTest::currentTestFailed())
                return;
            m_comprobados.insert(p.TipoListado);
        }
    }

    // The supplier purchase statistics: each layout loaded over two years and printed.
    void estadisticasProveedores()
    {
        auto &f = abrir<TFormEstadisticasProveedoresMes>();
        f.RxSpinEditDesdeAnio->setValue(2023);
        f.RxSpinEditHastaAnio->setValue(2024);
        for (int tipo : {0, 1}) {
            ElegirOpcion(f.RadioGroupTipoListado, tipo);
            f.BotonConfirmar->click();
            f.SpeedButtonListado->click();
            QCOMPARE(m_impresiones.size(), tipo + 1);
            const ImpresionGrabada &p = m_impresiones.last();
            QCOMPARE(p.TipoListado, tipo == 0 ? 1800 : 1810);
            QVERIFY(p.Principal->recordCount() >= 2);
            listadosestandar::Comprobar(p.TipoListado, *p.Datasets, p.Principal);
            if (QTest::currentTestFailed())
                return;
            m_comprobados.insert(p.TipoListado);
        }
    }

    // The purchases by month: each view's amounts and units, and the articles' other data.
    void comprasPorMeses()
    {
        auto &f = abrir<TFormEstadisticaComprasPorMeses>();
        f.FicheroCache = m_carpeta->filePath(QStringLiteral("UltEstadisticaCompraMes.ini"));
        f.RxSpinEditAnio->setValue(2023);
        f.BotonConfirmar->click();
        const struct
        {
            QPushButton *vista, *listado;
            int tipo;
        } casos[] = {{f.BotonImportes, f.btnListadoConsulta, 916}, {f.BotonUnidades, f.btnListadoConsulta, 917},
                     {f.BotonImportes2, f.btnImprimirListado, 918}, {f.BotonUnidades2, f.btnImprimirListado, 919},
                     {f.BotonOtrosDatos, f.btnImprimirListado, 912}};
        for (const auto &c : casos) {
            c.vista->click();
            c.listado->click();
            const ImpresionGrabada &p = m_impresiones.last();
            QCOMPARE(p.TipoListado, c.tipo);
            QVERIFY(p.Principal->recordCount() > 0);
            listadosestandar::Comprobar(p.TipoListado, *p.Datasets, p.Principal);
            if (QTest::currentTestFailed())
                return;
            m_comprobados.insert(p.TipoListado);
        }
    }

    // The commission report prints its first run only: each layout runs and then prints.
    void comisiones()
    {
        auto &f = abrir<TFormInformeDeVentasComisiones>();
        TFormInforme::MarcarTodos(f.FechasTodas, true);
        const QString carpeta = QStringLiteral("reports/comisiones/informecomisiones");
        QSet<int> hechos;
        for (int i = 0; i < f.RadioGroupTipoListado->Items().size(); ++i) {
            ElegirOpcion(f.RadioGroupTipoListado, i);
            f.NoImprimirTrasEjecucion();
            f.BotonConfirmar->click();
            f.ImprimirListado();
            const ImpresionGrabada &p = m_impresiones.last();
            QVERIFY(p.Datasets && p.Principal);
            listadosestandar::Comprobar(p.TipoListado, *p.Datasets, p.Principal);
            if (QTest::currentTestFailed())
                return;
            hechos.insert(p.TipoListado);
        }
        QSet<int> declarados;
        for (const plantillas::Declaracion &d : listadosestandar::DeclaracionesDeInforme(carpeta))
            declarados.insert(d.tipo);
        QCOMPARE(hechos, declarados);
        m_comprobados += hechos;
    }

    // The beverage sales report: listing 53 prints its lines (8880), listing 52 the lines of the
    // delivery notes it shows (8885); each prints after its first run.
    void ventasBebidas()
    {
        QSet<int> hechos;
        for (int entrada : {1, 0}) {
            auto &f = abrir<TFormInformeDeVentasBebidas>(entrada);
            TFormInforme::MarcarTodos(f.FechasTodas, true);
            f.BotonConfirmar->click();
            const ImpresionGrabada &p = m_impresiones.last();
            QVERIFY(p.Datasets && p.Principal && p.Principal->isActive());
            listadosestandar::Comprobar(p.TipoListado, *p.Datasets, p.Principal);
            if (QTest::currentTestFailed())
                return;
            hechos.insert(p.TipoListado);
        }
        QCOMPARE(hechos, (QSet<int>{8880, 8885}));
        m_comprobados += hechos;
    }

    // The truck sales report: one stock listing (8610) for its three listing types, each printing
    // the group of its totalling flag (vehicle, driver, agency).
    void ventasCamiones()
    {
        auto &f = abrir<TFormInformeDeVentasCamiones>();
        TFormInforme::MarcarTodos(f.FechasTodas, true);
        for (int tipo = 0; tipo < 3; ++tipo) {
            ElegirOpcion(f.RadioGroupTipoListado, tipo);
            if (tipo == 0)
                f.BotonConfirmar->click();
            else
                f.SpeedButtonListado->click();
            QCOMPARE(m_impresiones.size(), tipo + 1);
            const ImpresionGrabada &p = m_impresiones.last();
            QVERIFY(p.Datasets && p.Principal && p.Principal->isActive());
            QCOMPARE(p.TipoListado, 8610);
            listadosestandar::Comprobar(p.TipoListado, *p.Datasets, p.Principal);
            if (QTest::currentTestFailed())
                return;
        }
        m_comprobados += QSet<int>{8610};
    }

    // The transport invoice listing prints its delivery-note lines (8886) after every run.
    void facturaTransporte()
    {
        auto &f = abrir<TFormModBEBIDAS_FacturaTransporte>();
        TFormInforme::MarcarTodos(f.FechasTodas, true);
        f.BotonConfirmar->click();
        QVERIFY(!m_impresiones.isEmpty());
        const ImpresionGrabada &p = m_impresiones.last();
        QVERIFY(p.Datasets && p.Principal && p.Principal->isActive());
        QCOMPARE(p.TipoListado, 8886);
        listadosestandar::Comprobar(p.TipoListado, *p.Datasets, p.Principal);
        if (QTest::currentTestFailed())
            return;
        m_comprobados += p.TipoListado;
    }

    void resumenComisiones()
    {
        TFormListadoResumenComisiones &f = abrir<TFormListadoResumenComisiones>();
        TFormInforme::MarcarTodos(f.CheckBoxFechasTodos, true);
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); },
                 QStringLiteral("reports/comisiones/resumencomisiones"));
    }

    // The commission summary lists an invoice once per agent; its printed grand totals of the
    // invoices' amounts count each invoice once (the sample's invoice 3 has two agents), in both
    // listing types.
    void resumenComisionesCuentaCadaFacturaUnaVez()
    {
        auto valor = [this](const QString &sql) {
            const auto l = m_entorno.leer(sql, {}, [](fb::Statement &st) { return st.value(0); });
            return l.isEmpty() ? QVariant() : l.first();
        };
        QVERIFY(valor(QStringLiteral("SELECT COUNT(*) FROM (SELECT R.FACTURAVENTA FROM RESUMENVENTAAGENTES R "
                                     "JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = R.FACTURAVENTA WHERE F.EMPRESA = 1 "
                                     "GROUP BY R.FACTURAVENTA HAVING COUNT(*) > 1)"))
                    .toInt() > 0);
        auto suma = [&valor](const char *importe) {
            const double v = valor(QStringLiteral("SELECT SUM(%1) FROM FACTURASVENTA F WHERE F.EMPRESA = 1 AND EXISTS "
                                                  "(SELECT 1 FROM RESUMENVENTAAGENTES R WHERE R.FACTURAVENTA = "
                                                  "F.IDFACTURASVENTA)")
                                       .arg(QLatin1String(importe)))
                                 .toDouble();
            return text::formatFloat(QStringLiteral("#,##0.00"), v);
        };
        TFormListadoResumenComisiones &f = abrir<TFormListadoResumenComisiones>();
        TFormInforme::MarcarTodos(f.CheckBoxFechasTodos, true);
        for (int tipo : {0, 1}) {
            ElegirOpcion(f.RadioGroupTipoListado, tipo);
            f.BotonConfirmar->click();
            QVERIFY(!m_impresiones.isEmpty());
            const ImpresionGrabada &p = m_impresiones.last();
            report::ReportEngine motor;
            QVERIFY(listadosestandar::Imprimir(p.TipoListado, *p.Datasets, p.Principal, motor));
            const report::PreparedPages &pp = *motor.pages();
            const QString totales = QStringLiteral("TOTALES");
            QCOMPARE(listadosestandar::BajoColumna(pp, QStringLiteral("Total Factura"), totales),
                     QStringList{suma("F.TOTALFACTURA")});
            QCOMPARE(listadosestandar::BajoColumna(pp, QStringLiteral("Cobrado"), totales),
                     QStringList{suma("F.IMPORTECOBRADO")});
            QCOMPARE(listadosestandar::BajoColumna(pp, QStringLiteral("Pendiente"), totales),
                     QStringList{suma("F_REDONDEAR(F.TOTALFACTURA - F.IMPORTECOBRADO, 2)")});
        }
    }

    // The collections of the day over the sample's months, each listing kind.
    void cobrosDelDia()
    {
        TFormListadoCOBROSDELDIA &f = abrir<TFormListadoCOBROSDELDIA>();
        f.FormShow();
        f.DateTimePickerFechaDesde->setDate(QDate(2023, 10, 1));
        f.DateTimePickerFechaHasta->setDate(QDate(2024, 3, 31));
        f.suiRadioGroupFechas->setItemIndex(3);
        f.CambiarPeriodo(ControlPeriodo::Especificar);
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); }, QStringLiteral("reports/cobros/cobrosdia"));
    }

    // Collections and payments by bank: the print table is checked while the print has it open.
    void cobrosPagosPorBanco()
    {
        TFormSituacionCobrosPagosPorBanco &f = abrir<TFormSituacionCobrosPagosPorBanco>();
        f.FormShow();
        TFormInforme::MarcarTodos(f.CBFechasTodas, true);
        int tipo = 0;
        Servicios().ImprimirListado = [this, &tipo](ContratoImpresionListado &c) {
            m_impresiones.append(GrabarImpresion(c));
            const ImpresionGrabada &p = m_impresiones.last();
            QVERIFY(p.Principal && p.Principal->isActive() && p.Principal->recordCount() > 0);
            listadosestandar::Comprobar(p.TipoListado, *p.Datasets, p.Principal);
            tipo = p.TipoListado;
        };
        f.BotonConfirmar->click();
        Servicios().ImprimirListado = [this](ContratoImpresionListado &c) { m_impresiones.append(GrabarImpresion(c)); };
        QCOMPARE(tipo, 250);
        m_comprobados.insert(250);
    }

    // The family statistics: mode 0 (by agent) and mode 1 (by customer), each run and printed.
    void estadisticasFamilias()
    {
        // The sample holds the family view's level; the article view reads the article level,
        // which its regeneration writes.
        m_entorno.ejecutar("EXECUTE PROCEDURE PRCARGARESTADISTICACLIFAMARTMES(1, '', '', 1, '', '', '', '', 1, 1, "
                           "2000, 2100)");
        // A customer's name as long as its column holds: it keeps to its column.
        m_entorno.ejecutar("UPDATE ESTADISTICA_CLI_FAM_ARTICULOS SET NOMBRECLIENTE_ECFM = "
                           "'Comercial Distribuidora de Productos Alimentarios' WHERE CODIGOCLIENTE_ECFM = '0000001'");
        for (int modo : {0, 1}) {
            auto &f = abrir<TFormListadoEstadisticasFamilias>(modo);
            f.RxSpinEditAnioFin->setValue(2024);
            f.CheckBoxRegenerarEstadisticas->setChecked(false);
            const int antes = m_impresiones.size();
            f.BotonConfirmar->click();
            QVERIFY(m_impresiones.size() > antes);
            const ImpresionGrabada &p = m_impresiones.last();
            QCOMPARE(p.TipoListado, modo == 0 ? 8730 : 8733);
            QVERIFY(p.Datasets && p.Principal);
            listadosestandar::Comprobar(p.TipoListado, *p.Datasets, p.Principal);
            m_comprobados.insert(p.TipoListado);
        }
    }

    // The comparison with the year before (mode 2): the last quarter of 2023 against 2022.
    void comparativaVentasPorMes()
    {
        auto &f = abrir<TFormListadoEstadisticasFamilias>(2);
        f.RxSpinEditAnioFin->setValue(2023);
        f.suiRadioGroupFechas->setItemIndex(1);
        f.suiRadioGroupFechasClick();
        f.suiComboBoxTrimestre->setCurrentIndex(3);
        f.suiComboBoxMesClick(1);
        const int antes = m_impresiones.size();
        f.BotonConfirmar->click();
        QVERIFY(m_impresiones.size() > antes);
        const ImpresionGrabada &p = m_impresiones.last();
        QCOMPARE(p.TipoListado, 8734);
        QVERIFY(p.Datasets && p.Principal && p.Principal->recordCount() > 0);
        listadosestandar::Comprobar(p.TipoListado, *p.Datasets, p.Principal);
        m_comprobados.insert(p.TipoListado);
    }

    // The customer listings read the procedure the schema upgrade installs: this test's session
    // runs it. Each listing type of the general mode, then the without-sales layouts on its rows.
    void listadoClientes()
    {
        m_entorno.liberar();
        m_entorno.preparar();
        // A customer whose notes were entered with their time of day: its last sale prints its day.
        m_entorno.ejecutar("UPDATE ALBARANESVENTA SET FECHAALBARAN = F_STRIPTIME(FECHAALBARAN) + 0.6 WHERE CLIENTE = "
                           "(SELECT IDCLIENTES FROM CLIENTES WHERE CODIGO = '0000001' AND GRUPOEMPRESAS = 1)");
        m_entorno.abrirSesion(1, true);
        AsignarDerechosSesion();
        auto &f = abrir<TFormListadoClientesEstado>(0);
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); },
                 QStringLiteral("reports/clientes/listadoclientes"));
        if (QTest::currentTestFailed())
            return;
        const ImpresionGrabada &p = m_impresiones.last();
        for (int tipo : {9200, 9205, 9210, 9215}) {
            report::ReportEngine motor;
            QVERIFY(listadosestandar::Imprimir(tipo, *p.Datasets, p.Principal, motor));
            const QStringList fechas = listadosestandar::BajoColumna(*motor.pages(), QStringLiteral("Última Venta"));
            QVERIFY(!fechas.isEmpty());
            const QRegularExpression dia(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
            for (const QString &fecha : fechas)
                QVERIFY2(dia.match(fecha).hasMatch(), qPrintable(QStringLiteral("%1: \"%2\"").arg(tipo).arg(fecha)));
        }
    }

    // The supplier listings: each listing type of the general mode (the payment-method and postal
    // code groups by their flags), then the without-purchases layout on that mode's own rows.
    void listadoProveedores()
    {
        auto &f = abrir<TFormListadoProveedores>(0);
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); },
                 QStringLiteral("reports/compras/listadoproveedores"));
        if (QTest::currentTestFailed())
            return;
        auto &g = abrir<TFormListadoProveedores>(1);
        g.BotonConfirmar->click();
        const ImpresionGrabada &p = m_impresiones.last();
        QCOMPARE(p.TipoListado, 302);
        QVERIFY(p.Principal && p.Principal->recordCount() > 0);
        listadosestandar::Comprobar(p.TipoListado, *p.Datasets, p.Principal);
    }

    // The yearly operations listing: every order prints type 660 with the quarter datasets.
    void listado347()
    {
        TFormListado347 &f = abrir<TFormListado347>();
        f.FormShow();
        TFormInforme::MarcarTodos(f.CheckBoxFechasTodos, true);
        f.EditImporte347->setText(QStringLiteral("0"));
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); },
                 QStringLiteral("reports/facturas/listado347"));
    }

    // The alcohol excise listing in both modes (its opener's), each listing kind, every invoice.
    void impuestoAlcohol_data()
    {
        QTest::addColumn<int>("modo");
        QTest::newRow("grados") << 0;
        QTest::newRow("precintas") << 1;
    }
    void impuestoAlcohol()
    {
        QFETCH(int, modo);
        TFormListadoImpuestoAlcohol &f = abrir<TFormListadoImpuestoAlcohol>();
        f.TipoListadoEntrada = modo;
        f.FormShow();
        recorrer(f.RadioGroupTipoListado, [&f] { f.BotonConfirmar->click(); },
                 QStringLiteral("reports/facturas/impuestoalcohol"));
    }

    // The reports' declarations, all of them checked above.
    void cadaListadoSeComprobo()
    {
        QSet<int> todos;
        for (const char *carpeta : {"reports/ventas/informeventas", "reports/ventas/presupuestos",
                                    "reports/ventas/ventasagrupadas", "reports/pagos/listadopagos",
                                    "reports/facturas/resumenfacturas", "reports/pedidos/informecarga", "reports/cobros/situacioncobros", "reports/compras/prepedidoscompra",
                                    "reports/pedidos/acumuladospedidos", "reports/pedidos/ptesservirrecibir",
                                    "reports/articulos/ultimoprecio", "reports/articulos/ultimopreciocompra",
                                    "reports/articulos/listadotarifas", "reports/articulos/consultaampliaarticulos",
                                    "reports/compras/resumenivas",
                                    "reports/cobros/planificacioncobros", "reports/cobros/antiguedaddeuda",
                                    "reports/estadisticas/rankingventas",
                                    "reports/estadisticas/estadisticasclientesmes",
                                    "reports/estadisticas/estadisticasproveedores",
                                    "reports/comisiones/informecomisiones", "reports/comisiones/resumencomisiones",
                                    "reports/cobros/cobrosdia", "reports/cobros/cobrospagosbanco",
                                    "reports/compras/resumenpedidoscompra", "reports/estadisticas/estadisticasfamilias", "reports/clientes/listadoclientes", "reports/compras/listadoproveedores", "reports/pedidos/resumenpedidos", "reports/facturas/listado347",
                                    "reports/facturas/impuestoalcohol",
                                    "reports/ventas/ventasbebidas", "reports/ventas/ventascamiones",
                                    "reports/compras/facturatransporte", "reports/estadisticas/compraspormeses"}) {
            for (const plantillas::Declaracion &d : listadosestandar::DeclaracionesDeInforme(QLatin1String(carpeta)))
                todos.insert(d.tipo);
        }
        QCOMPARE(todos.size(), 173);
        QCOMPARE(m_comprobados, todos);
    }
};

QTEST_MAIN(tst_ListadosEstandar)
#include "tst_listadosestandar.moc"
