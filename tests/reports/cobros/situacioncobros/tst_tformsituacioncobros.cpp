#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/modules/tdatoscobros.h"
#include "core/components/tqnibquery.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/informes/origendatosinforme.h"
#include "core/informes/origenesinforme.h"
#include "core/modules/tdatosinformes.h"
#include "core/session/tdatossesion.h"
#include "platform/dataset/field.h"
#include "platform/sqldata/ibquery.h"
#include "reports/cobros/situacioncobros/tformseleccionsituacioncobros.h"
#include "reports/cobros/situacioncobros/tformsituacioncobros.h"
#include "reports/cobros/situacioncobros/tformvtosdocumentosfactura.h"
#include "reports/comun/pasosinforme.h"
#include "tests/reports/cobros/situacioncobros/apoyosituacioncobros.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/support/impresiongrabada.h"
#include "tests/support/pulsaciones.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QMultiMap>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QAbstractButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

using Entorno = EntornoInforme<TFormSituacionFacturasVenta>;

using apoyosituacioncobros::filas;
using apoyosituacioncobros::suma;

} // namespace

// The collections situation as a user drives it: start, runs of each view, totals, the list type,
// the title sort, "Mas > >", the reset, the currency pair, printing and the documents window.
class tst_TFormSituacionCobros : public QObject
{
    Q_OBJECT

    Entorno e;
    QStringList m_menus;

    TFormSituacionFacturasVenta &abrir()
    {
        TFormSituacionFacturasVenta &f = e.abrir();
        f.FormShow();
        return f;
    }
    data::DataSet &grid() { return *DatosCobros->qSituacionFacturasGrid; }

private slots:
    void initTestCase()
    {
        e.iniciar();
        pasosinforme::EjecutarMenu = [this](QMenu &m) { m_menus << m.objectName(); };
    }
    void init()
    {
        m_menus.clear();
        e.preparar();
    }
    void cleanup()
    {
        pasosinforme::EjecutarSeleccionAmpliada = nullptr;
        TFormSituacionFacturasVenta::MostrarVentanaDocumentos = [](QDialog &d) { d.exec(); };
        e.liberar();
    }

    void arranque()
    {
        TFormSituacionFacturasVenta &f = abrir();
        QCOMPARE(f.wwDBComboBoxVisualizarFacturas->currentText(), QStringLiteral("  Facturas Pendientes"));
        QCOMPARE(f.LabelTipoListado->text(), QStringLiteral("Simple de Clientes"));
        QCOMPARE(f.LabelOrdenaporPor->text(), QStringLiteral("Cod Cliente"));
        QVERIFY(f.qnBotonPorFacturas->isChecked());
        QVERIFY(!grid().isActive()); // nothing runs until asked
        QVERIFY(f.ClientesTodos->isChecked() && f.AgentesTodos->isChecked() && f.SeriesTodas->isChecked());
        QVERIFY(f.CheckBoxBancoRemesa->isChecked() && f.CheckBoxCartera->isChecked() && f.CheckBoxFechaVto->isChecked());
    }

    // The footer equals the sums over the rows shown and follows the Visualizar choice.
    void totalesSiguenVisualizar()
    {
        TFormSituacionFacturasVenta &f = abrir();
        f.ObtenerListado->click();
        QVERIFY(grid().isActive());
        const int pendientes = filas(grid());
        QVERIFY(pendientes > 0);
        for (grid().first(); !grid().eof(); grid().next())
            QVERIFY(std::abs(grid().fieldByName("PENDIENTE")->asFloat()) > 0.001);
        data::DataSet &sumas = *DatosCobros->qSumasGridPorFacturas;
        QCOMPARE(std::round(sumas.fieldByName("SUMATOTAL")->asFloat() * 100), std::round(suma(grid(), "IMPORTE") * 100));
        QCOMPARE(std::round(sumas.fieldByName("SUMACOBRADO")->asFloat() * 100), std::round(suma(grid(), "COBRADO") * 100));
        const double pendienteAntes = sumas.fieldByName("DIFERENCIA")->asFloat();
        f.wwDBComboBoxVisualizarFacturas->setCurrentIndex(0);
        emit f.wwDBComboBoxVisualizarFacturas->activated(0);
        QVERIFY(filas(grid()) > pendientes);
        QCOMPARE(std::round(sumas.fieldByName("SUMATOTAL")->asFloat() * 100), std::round(suma(grid(), "IMPORTE") * 100));
        QCOMPARE(std::round(sumas.fieldByName("DIFERENCIA")->asFloat() * 100),
                 std::round((suma(grid(), "IMPORTE") - suma(grid(), "COBRADO")) * 100));
        QCOMPARE(std::round(sumas.fieldByName("DIFERENCIA")->asFloat() * 100), std::round(pendienteAntes * 100));
        QVERIFY(!Entorno::textoRejilla(*f.qnDBGridFacturas, 0, "IMPORTE").isEmpty());
    }

    // A due-date range whose "from" is after its "to" is refused, naming the field, and runs nothing.
    void fechasVtoAlReves()
    {
        TFormSituacionFacturasVenta &f = abrir();
        f.CheckBoxFechaVto->click();
        QVERIFY(!f.CheckBoxFechaVto->isChecked());
        f.DateTimePickerFechavtoDesde->setDate(QDate(2029, 1, 1));
        f.DateTimePickerFechavtoHasta->setDate(QDate(2020, 12, 31));
        f.ObtenerListado->click();
        QVERIFY(!grid().isActive());
        const QStringList avisos = e.avisos();
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(avisos.first().contains(QStringLiteral("Fecha Vto.")), qPrintable(avisos.first()));
        // Put right, it runs.
        f.DateTimePickerFechavtoHasta->setDate(QDate(2030, 12, 31));
        f.ObtenerListado->click();
        QVERIFY(grid().isActive());
    }

    // The grid's dates show their day only, the due dates of collection documents kept with a time
    // of day included: each reads as the row's day in the date format, and nothing more.
    void fechasSinHora()
    {
        TFormSituacionFacturasVenta &f = abrir();
        f.ObtenerListado->click();
        f.wwDBComboBoxVisualizarFacturas->setCurrentIndex(0);
        emit f.wwDBComboBoxVisualizarFacturas->activated(0);
        int conHora = 0;
        for (int fila = 0; fila < filas(grid()); ++fila) {
            grid().first();
            grid().moveBy(fila);
            for (const char *campo : {"FECHAVTO", "FECHAFACTURA", "FECHARECEPCION"}) {
                const data::Field *valor = grid().fieldByName(QLatin1String(campo));
                const QString texto = Entorno::textoRejilla(*f.qnDBGridFacturas, fila, QLatin1String(campo));
                if (valor->isNull()) {
                    QVERIFY(texto.isEmpty());
                    continue;
                }
                const QDateTime v = valor->asDateTime();
                conHora += v.time() != QTime(0, 0);
                QCOMPARE(texto, v.date().toString(QStringLiteral("dd/MM/yyyy")));
            }
        }
        QVERIFY(conHora > 0); // the sample holds due dates with a time of day
    }

    // Imagen and VerDocumentos of each view, row by row.
    void imagenPorVista_data()
    {
        QTest::addColumn<int>("vista");
        QTest::addColumn<int>("opcion");
        QTest::newRow("facturas") << 0 << -1;
        QTest::newRow("vtos pendientes") << 1 << -1;
        QTest::newRow("cartera en curso") << 2 << 0;
        QTest::newRow("cartera en riesgo") << 4 << 0;
    }
    void imagenPorVista()
    {
        QFETCH(int, vista);
        QFETCH(int, opcion);
        e.modulos.ejecutar("UPDATE LINEASGIROSFACTURAVENTA SET DOCUMENTOCOBRO = NULL WHERE IDLINEASGIROSFACTURAVENTA = "
                           "(SELECT MIN(IDLINEASGIROSFACTURAVENTA) FROM LINEASGIROSFACTURAVENTA WHERE FACTURAVENTA = 4)");
        TFormSituacionFacturasVenta &f = abrir();
        f.wwDBComboBoxVisualizarFacturas->setCurrentIndex(0);
        f.Seleccion().Visualizar = VisualizarSituacion::Todos;
        QPushButton *botones[] = {f.qnBotonPorFacturas, f.qnBotonVtoPendientes, f.qnBotonCarteraCurso,
                                  f.qnBotonDevoluciones, f.qnBotonCarteraRiesgo};
        botones[vista]->click();
        if (opcion >= 0) {
            QCOMPARE(m_menus.size(), 1);
            QMenu *menu = vista == 2 ? f.PopupMenuCarteraEnCurso : f.PopupMenuCarteraRiesgo;
            QVERIFY(!grid().isActive()); // the view waits for a choice
            menu->actions().at(opcion)->trigger();
        }
        QVERIFY(grid().isActive());
        QVERIFY(filas(grid()) > 0);
        for (grid().first(); !grid().eof(); grid().next()) {
            const QString estado = grid().fieldByName("ESTADO")->asString();
            const int documento = grid().fieldByName("DOCUMENTOCOBRO")->asInteger();
            const bool devolucion = grid().fieldByName("DEVOLUCION")->asInteger() == 1;
            data::Field *imagen = grid().fieldByName("Imagen");
            int esperada = -1;
            if (devolucion)
                esperada = 1;
            switch (vista) {
            case 0:
                if (documento == 0 && grid().fieldByName("AGRUPADO")->asInteger() == 0)
                    esperada = 3;
                if (estado == "B" && grid().fieldByName("MOVIMIENTODEVOLUCION")->isNull())
                    esperada = 0;
                if (estado == "F")
                    esperada = 2;
                if (estado == "R")
                    esperada = 0;
                break;
            case 1: esperada = 3; break;
            case 2: esperada = 0; break;
            case 4: esperada = 2; break;
            }
            if (esperada < 0)
                QVERIFY2(imagen->isNull(), qPrintable(estado));
            else
                QCOMPARE(imagen->asInteger(), esperada);
            QCOMPARE(grid().fieldByName("VerDocumentos")->asString(),
                     documento > 0 && grid().fieldByName("IDFACTURA")->asInteger() > 0 ? QStringLiteral("Ver...")
                                                                                         : QString());
        }
    }

    // The listing code follows the list type; the selection record and datasets of the print.
    void impresion_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("grupo");
        const int codigos[] = {1270, 1273, 1277, 1278, 1279, 1270};
        for (int t = 0; t < 6; ++t)
            QTest::addRow("tipo %d", t) << t << codigos[t] << (t == 5 ? 1 : 0);
    }
    void impresion()
    {
        QFETCH(int, tipo);
        QFETCH(int, codigo);
        QFETCH(int, grupo);
        TFormSituacionFacturasVenta &f = abrir();
        f.ComboBoxTipoListado->setCurrentIndex(tipo);
        emit f.ComboBoxTipoListado->activated(tipo);
        QVERIFY(!grid().isActive());
        f.Facturas->BotonListado->click(); // before any run: the query runs first
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.first();
        QCOMPARE(p.TipoListado, codigo);
        QCOMPARE(p.Principal, &grid());
        QVERIFY(grid().isActive());
        QVERIFY(p.NombresDatasets.contains("tEmpresas"));
        QVERIFY(p.NombresDatasets.contains("qSituacionFacturasGrid"));
        QCOMPARE(p.Seleccion.value("Situacion").toString(), QStringLiteral("Vista por Facturas"));
        QCOMPARE(p.Seleccion.value("TipoOrdenacion").toString(),
                 QStringLiteral("Ordenado Por: ") + TipoListadoSituacion(tipo).OrdenadoPor);
        QCOMPARE(p.Seleccion.value("TipoListado").toInt(), codigo);
        QCOMPARE(p.Seleccion.value("TotalizarPorGrupoCliente").toInt(), grupo);
        QCOMPARE(p.Seleccion.value("TotalizarPorCodigoPostal").toInt(), 1);
        QCOMPARE(p.Seleccion.value("Usuario").toString(), QStringLiteral("DEMO"));
    }

    void impresionCarteraEnRiesgo()
    {
        TFormSituacionFacturasVenta &f = abrir();
        f.qnBotonCarteraRiesgo->click();
        f.PopupMenuCarteraRiesgo->actions().at(0)->trigger();
        f.Facturas->BotonListado->click();
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(e.impresiones.first().Seleccion.value("Situacion").toString(), QStringLiteral("Cartera En Riesgo"));
        QCOMPARE(e.impresiones.first().TipoListado, 1270);
    }

    // The returns view's print: the order dialog gives the returns query its ORDER BY and the
    // listing code; the designer gets the returns page's dataset names.
    void impresionDevoluciones_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("orden");
        QTest::addColumn<int>("direccion");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("principal");
        QTest::newRow("sin gestionar, importes desc") << 0 << 2 << 1 << 1284 << "qDevolucionesSinGestion"
                                                      << "qDevolucionesSinGestionar";
        QTest::newRow("sin gestionar, fecha devolución") << 0 << 3 << 0 << 1286 << "qDevolucionesSinGestion"
                                                         << "qDevolucionesSinGestionar";
        QTest::newRow("gestionadas, fecha vto") << 1 << 1 << 0 << 1282 << "qTotalDevoluciones" << "qDevoluciones";
        QTest::newRow("histórico, clientes") << 2 << 0 << 1 << 1280 << "qDevoluciones" << "qDevoluciones";
    }
    void impresionDevoluciones()
    {
        QFETCH(int, pagina);
        QFETCH(int, orden);
        QFETCH(int, direccion);
        QFETCH(int, codigo);
        QFETCH(QString, dataset);
        QFETCH(QString, principal);
        e.liberar();
        e.preparar({}, 2);
        TFormSituacionFacturasVenta &f = abrir();
        f.qnBotonDevoluciones->click();
        f.PageControlDevoluciones->setCurrentIndex(pagina);
        QCOMPARE(f.PaginaDevoluciones, pagina);
        TFormSituacionFacturasVenta::MostrarOrdenDevoluciones = [&](QDialog &d) {
            d.findChild<TqnRadioGroup *>("RadioGroupOrden")->setItemIndex(orden);
            d.findChild<TqnRadioGroup *>("RadioGroupDireccion")->setItemIndex(direccion);
        };
        f.Facturas->BotonListado->click();
        TFormSituacionFacturasVenta::MostrarOrdenDevoluciones = [](QDialog &d) { d.exec(); };
        // The page's query ran again with the order chosen (none: its own order).
        data::DataSet &q = pagina == 0 ? static_cast<data::DataSet &>(*DatosCobros->qDevolucionesSinGestionar)
                                       : static_cast<data::DataSet &>(*DatosCobros->qDevoluciones);
        const QString ordenElegido = OrdenListadoDevoluciones(pagina, orden, direccion == 1).OrderBy;
        QVERIFY(q.isActive() && !q.isEmpty());
        QCOMPARE(static_cast<TqnIBQuery &>(q).sql().last(),
                 ordenElegido.isEmpty() ? QStringLiteral("ORDER BY PrBuscarSituacionDEVOLUCIONES.ParNumeroDocumento")
                                        : ordenElegido);
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.first();
        QCOMPARE(p.TipoListado, codigo);
        QVERIFY(p.NombresDatasets.contains(dataset));
        QCOMPARE(p.Principal->objectName(), principal);
        QCOMPARE(p.Seleccion.value("Situacion").toString(), QStringLiteral("Devoluciones"));
    }

    // The returns view on the sample's company 2: page 0 at start, a page change re-runs that page
    // with its own order; the totals are the rows' own sums and the invoice view's box shows the
    // same total; a fully collected document still in "B" reads "Pendiente"; a stored listing naming "qDevolucionesSinGestion" prints page 0's rows.
    void vistaDevoluciones()
    {
        e.liberar();
        e.preparar({}, 2);
        TFormSituacionFacturasVenta &f = abrir();
        f.qnBotonDevoluciones->click();
        QVERIFY(f.GroupBoxFechaDev->isVisible());
        QCOMPARE(f.PaginaDevoluciones, 0);
        TqnIBQuery &q0 = *DatosCobros->qDevolucionesSinGestionar;
        TqnIBQuery &q = *DatosCobros->qDevoluciones;
        QVERIFY(q0.isActive());
        QCOMPARE(filas(q0), 3);
        QVERIFY(!q.isActive());

        f.PageControlDevoluciones->setCurrentIndex(2);
        QVERIFY(q.isActive());
        QCOMPARE(q.sql().last(), QStringLiteral("ORDER BY PrBuscarSituacionDEVOLUCIONES.ParNumeroDocumento"));
        QCOMPARE(filas(q), 2);
        QVERIFY(q.locate("NUMERODOCUMENTO", 635));
        QCOMPARE(q.fieldByName("ESTADO")->asString(), QStringLiteral("B"));
        QCOMPARE(q.fieldByName("EstadoCalculado")->asString(), QStringLiteral("Pendiente"));

        f.PageControlDevoluciones->setCurrentIndex(1);
        QCOMPARE(f.PaginaDevoluciones, 1);
        QCOMPARE(filas(q), 2);
        const double importe = suma(q, "IMPORTE"), cobrado = suma(q, "COBRADO");
        TqnRxMemoryData &t = *DatosCobros->qTotalDevoluciones;
        QCOMPARE(t.fieldByName("SUMATOTAL")->asFloat(), importe);
        QCOMPARE(t.fieldByName("SUMACOBRADO")->asFloat(), cobrado);
        QCOMPARE(t.fieldByName("DIFERENCIA")->asFloat(), importe - cobrado);
        const QString total = Entorno::importeEn(importe, MonedaEmpresaSesion);
        QCOMPARE(f.EditTotalDevoluciones[0]->text(), total);
        QCOMPARE(f.EditPendienteDevoluciones[0]->text(), Entorno::importeEn(importe - cobrado, MonedaEmpresaSesion));
        QCOMPARE(f.EditDevolucionesFacturas->text(), total);

        // Printing page 0 offers its rows under both names.
        f.PageControlDevoluciones->setCurrentIndex(0);
        TFormSituacionFacturasVenta::MostrarOrdenDevoluciones = [](QDialog &) {};
        QPushButton *listado = f.PanelDevoluciones->findChild<QPushButton *>("SpeedButtonListadoDevoluciones");
        QVERIFY(listado && listado->isVisible());
        listado->click();
        TFormSituacionFacturasVenta::MostrarOrdenDevoluciones = [](QDialog &d) { d.exec(); };
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.first();
        QCOMPARE(p.TipoListado, 1283);
        for (const char *nombre : {"qDevolucionesSinGestion", "qDevolucionesSinGestionar"}) {
            OrigenDatosInforme *o = p.Datasets->Buscar(QLatin1String(nombre));
            QVERIFY2(o, nombre);
            QCOMPARE(&o->dataSet(), static_cast<data::DataSet *>(&q0));
        }
        QCOMPARE(filas(q0), 3);

        // Back in another view the return dates hide.
        f.qnBotonPorFacturas->click();
        QVERIFY(!f.GroupBoxFechaDev->isVisible());
    }

    // Outside "Simple de Clientes" a title click shows the notice and changes nothing; the next
    // run restores the list type's order.
    void ordenPorTitulo()
    {
        TFormSituacionFacturasVenta &f = abrir();
        f.ComboBoxTipoListado->setCurrentIndex(3);
        emit f.ComboBoxTipoListado->activated(3);
        f.ObtenerListado->click();
        auto &q = *DatosCobros->qSituacionFacturasGrid;
        const QStringList antes = q.sql();
        f.OrdenarPorTitulo("NOMBRECLIENTE");
        QVERIFY(e.avisos().join("|").contains("Solo puede ordenarse por Columnas"));
        QCOMPARE(q.sql(), antes);
        f.ComboBoxTipoListado->setCurrentIndex(0);
        emit f.ComboBoxTipoListado->activated(0);
        f.ObtenerListado->click();
        QCOMPARE(q.sql().last(), TipoListadoSituacion(0).OrderBy);
    }

    // In "Simple de Clientes" a title click orders the rows by the column; the indicator button by
    // the picked columns in the picked order (the icon column, calculated, is passed over);
    // outside it the indicator shows the notice and changes nothing.
    void ordenPorColumnas()
    {
        TFormSituacionFacturasVenta &f = abrir();
        f.wwDBComboBoxVisualizarFacturas->setCurrentIndex(0);
        f.Seleccion().Visualizar = VisualizarSituacion::Todos;
        f.ObtenerListado->click();
        auto &q = *DatosCobros->qSituacionFacturasGrid;
        auto ordenadas = [&q](const char *campo) {
            QList<double> filas;
            for (q.first(); !q.eof(); q.next())
                filas << q.fieldByName(QLatin1String(campo))->asFloat();
            q.first();
            return std::is_sorted(filas.begin(), filas.end()) && filas.size() > 2;
        };
        QVERIFY(!ordenadas("IMPORTE"));
        f.OrdenarPorTitulo("IMPORTE");
        QCOMPARE(q.sql().last(), QStringLiteral("ORDER BY PRBUSCARSITUACIONFACTURAS.PARIMPORTE ASC"));
        QVERIFY(ordenadas("IMPORTE"));

        QStringList ofrecidas;
        TFormSituacionFacturasVenta::ElegirOrdenColumnas = [&](const QStringList &columnas, QStringList &elegidas) {
            ofrecidas = columnas;
            elegidas = {"NUMEROVTO", "Imagen", "IMPORTE"};
        };
        QAbstractButton *indicador = f.qnDBGridFacturas->findChild<QAbstractButton *>("BotonIndicador");
        QVERIFY(indicador);
        indicador->click();
        QCOMPARE(ofrecidas.size(), f.qnDBGridFacturas->Selected.size());
        QCOMPARE(q.sql().last(),
                 QStringLiteral("ORDER BY PRBUSCARSITUACIONFACTURAS.PARNUMEROVTO, PRBUSCARSITUACIONFACTURAS.PARIMPORTE ASC"));
        QVERIFY(q.isActive());
        QList<std::pair<int, double>> filas;
        for (q.first(); !q.eof(); q.next())
            filas << std::pair{q.fieldByName("NUMEROVTO")->asInteger(), q.fieldByName("IMPORTE")->asFloat()};
        QVERIFY(std::is_sorted(filas.begin(), filas.end()));

        f.ComboBoxTipoListado->setCurrentIndex(2);
        emit f.ComboBoxTipoListado->activated(2);
        const QStringList antes = q.sql();
        ofrecidas.clear();
        indicador->click();
        TFormSituacionFacturasVenta::ElegirOrdenColumnas = nullptr;
        QVERIFY(ofrecidas.isEmpty());
        QCOMPARE(q.sql(), antes);
        QVERIFY(e.avisos().join("|").contains("Solo puede ordenarse por Columnas"));
    }

    // "Mas > >" cancelled still empties the dialog's ranges; accepted, it brings them back.
    void seleccionAmpliada()
    {
        TFormSituacionFacturasVenta &f = abrir();
        SeleccionSituacionCobros &s = f.Seleccion();
        s.GrupoClienteDesde = "01";
        s.NombreGrupoClienteDesde = "Grupo";
        s.TipoClienteHasta = "02";
        s.RutaDesde = "01";
        s.ZonaHasta = "02";
        s.FormaPagoDesde = "R30";
        pasosinforme::EjecutarSeleccionAmpliada = [](QDialog &) { return int(QDialog::Rejected); };
        f.qnBotonSeleccionAmpliada->click();
        for (const QString &c : {s.GrupoClienteDesde, s.NombreGrupoClienteDesde, s.TipoClienteHasta, s.RutaDesde,
                                 s.ZonaHasta, s.FormaPagoDesde})
            QVERIFY(c.isEmpty());
        QVERIFY(!grid().isActive());

        // Clearing the invoice dates' "Todas" shows and hands back 01/01/1900 to 31/12/9999.
        QList<QDate> fechasFactura;
        pasosinforme::EjecutarSeleccionAmpliada = [&fechasFactura](QDialog &d) {
            auto &dialogo = static_cast<TFormSeleccionSituacionCobros &>(d);
            dialogo.CheckBoxFechaFactura->click();
            fechasFactura = {dialogo.DateTimePickerFechaFactDesde->date(), dialogo.DateTimePickerFechaFactHasta->date()};
            dialogo.ClientesTodos->click();
            dialogo.ClientesDesde->setText("01");
            dialogo.RadioGroupTipoListado->setItemIndex(3);
            dialogo.BitBtnAceptarClick();
            return d.result();
        };
        f.qnBotonSeleccionAmpliada->click();
        QCOMPARE(s.ClienteDesde, QStringLiteral("01"));
        QCOMPARE(s.ClienteHasta, QStringLiteral("01"));
        QCOMPARE(f.ClientesDesde->text(), QStringLiteral("01"));
        QVERIFY(!f.ClientesTodos->isChecked());
        QCOMPARE(f.ComboBoxTipoListado->currentIndex(), 3);
        QCOMPARE(fechasFactura, (QList<QDate>{QDate(1900, 1, 1), QDate(9999, 12, 31)}));
        QVERIFY(!s.FechasFacturasTodasSN);
        QCOMPARE(s.FechaFacDesde, QDate(1900, 1, 1));
        QCOMPARE(s.FechaFacHasta, QDate(9999, 12, 31));
        QVERIFY(grid().isActive());
        for (grid().first(); !grid().eof(); grid().next())
            QCOMPARE(grid().fieldByName("CODIGOCLIENTE")->asString(), QStringLiteral("01"));
    }

    // "Mas > >" opens on the ranges the form holds, both ends of each: the customers, agents and
    // series, each with different ends so that an end shown in the other's place shows.
    void seleccionAmpliadaAbreConLosRangos_data()
    {
        QTest::addColumn<QString>("rango");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::newRow("clientes") << "Clientes" << "0000002" << "0000004";
        QTest::newRow("agentes") << "Agentes" << "01" << "02";
        QTest::newRow("series") << "Series" << "A" << "P";
    }
    void seleccionAmpliadaAbreConLosRangos()
    {
        QFETCH(QString, rango);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        TFormSituacionFacturasVenta &f = abrir();
        const QString todos = rango == "Series" ? QStringLiteral("SeriesTodas") : rango + QStringLiteral("Todos");
        TFormInforme::MarcarTodos(f.findChild<QCheckBox *>(todos), false);
        f.findChild<TqnDBEditLookup *>(rango + QStringLiteral("Desde"))->setText(desde);
        f.findChild<TqnDBEditLookup *>(rango + QStringLiteral("Hasta"))->setText(hasta);
        QStringList vistos;
        pasosinforme::EjecutarSeleccionAmpliada = [&](QDialog &d) {
            vistos = {d.findChild<TqnDBEditLookup *>(rango + QStringLiteral("Desde"))->text(),
                      d.findChild<TqnDBEditLookup *>(rango + QStringLiteral("Hasta"))->text()};
            return int(QDialog::Rejected);
        };
        f.qnBotonSeleccionAmpliada->click();
        QCOMPARE(vistos, (QStringList{desde, hasta}));
    }

    // Every range of "Mas > >" is one row of its grid: its title, then its from end, its to end
    // and its "Todos" box, left to right.
    void seleccionAmpliadaFilasConTitulo()
    {
        TFormSituacionFacturasVenta &f = abrir();
        TFormSeleccionSituacionCobros d(f);
        const QList<std::tuple<QString, QWidget *, QWidget *, QWidget *>> filasDialogo = {
            {"Clientes", d.ClientesDesde, d.ClientesHasta, d.ClientesTodos},
            {"Agentes", d.AgentesDesde, d.AgentesHasta, d.AgentesTodos},
            {"Series", d.SeriesDesde, d.SeriesHasta, d.SeriesTodas},
            {"Grupo Clientes", d.GruposClientesDesde, d.GruposClientesHasta, d.GrupoClientesTodos},
            {"Tipo Clientes", d.TiposClientesDesde, d.TiposClientesHasta, d.TipoClientesTodos},
            {"Rutas", d.RutasDesde, d.RutasHasta, d.RutasTodos},
            {"Zonas", d.ZonasDesde, d.ZonasHasta, d.ZonasTodos},
            {"Forma Pago", d.FormasPagoDesde, d.FormasPagoHasta, d.FormasPagoTodas},
            {"Fecha Factura", d.DateTimePickerFechaFactDesde, d.DateTimePickerFechaFactHasta, d.CheckBoxFechaFactura},
            {"Fecha Vto.", d.DateTimePickerFechavtoDesde, d.DateTimePickerFechavtoHasta, d.CheckBoxFechaVto},
        };
        auto *g = qobject_cast<QGridLayout *>(d.ClientesDesde->parentWidget()->layout());
        QVERIFY(g);
        const auto posicion = [g](QWidget *w) { return PosicionEnRejilla(g, w); };
        QSet<int> usadas;
        for (const auto &[titulo, desde, hasta, todos] : filasDialogo) {
            QLabel *etiqueta = nullptr;
            for (QLabel *l : d.findChildren<QLabel *>())
                if (l->text() == titulo)
                    etiqueta = l;
            QVERIFY2(etiqueta, qPrintable(titulo));
            const auto [fila, columna] = posicion(etiqueta);
            QVERIFY2(fila >= 0, qPrintable(titulo));
            QVERIFY2(!usadas.contains(fila), qPrintable(titulo));
            usadas.insert(fila);
            QCOMPARE(posicion(desde), std::pair(fila, columna + 1));
            QCOMPARE(posicion(hasta), std::pair(fila, columna + 2));
            QCOMPARE(posicion(todos), std::pair(fila, columna + 3));
        }
    }

    // The dialog opens on the listing type and the ranges it is given, and hands every range back
    // with both names when accepted as it opened.
    void dialogoDevuelveLoQueRecibe()
    {
        TFormSituacionFacturasVenta &f = abrir();
        TFormSeleccionSituacionCobros d(f);
        SeleccionSituacionCobros s;
        s.ClienteDesde = "0000002", s.ClienteHasta = "0000004";
        s.NombreClienteDesde = "Cliente 2", s.NombreClienteHasta = "Cliente 4";
        s.AgenteDesde = "01", s.AgenteHasta = "02", s.NombreAgenteDesde = "Agente 1", s.NombreAgenteHasta = "Agente 2";
        s.SerieDesde = "A", s.SerieHasta = "P", s.NombreSerieDesde = "Serie A", s.NombreSerieHasta = "Serie P";
        d.Cargar(s, 2, false, false, false);
        QCOMPARE(d.TipoListado(), 2);
        QCOMPARE(d.RadioGroupTipoListado->ItemIndex(), 2);
        d.BitBtnAceptarClick();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const SeleccionSituacionCobros &r = d.Seleccion();
        QCOMPARE((QStringList{r.ClienteDesde, r.ClienteHasta, r.NombreClienteDesde, r.NombreClienteHasta, r.AgenteDesde,
                              r.AgenteHasta, r.NombreAgenteDesde, r.NombreAgenteHasta, r.SerieDesde, r.SerieHasta,
                              r.NombreSerieDesde, r.NombreSerieHasta}),
                 (QStringList{"0000002", "0000004", "Cliente 2", "Cliente 4", "01", "02", "Agente 1", "Agente 2", "A", "P",
                              "Serie A", "Serie P"}));
    }

    // "Mas > >" accepted as it opened runs the selection the form held: the series range keeps
    // both ends (series "P" stays in "A" to "P") and the due-date range its "from".
    void seleccionAmpliadaAceptadaSinCambios()
    {
        // The private invoice 701 (series "P") falls due too, so that the series range has a row
        // at its "to" end.
        e.modulos.ejecutar("INSERT INTO LINEASGIROSFACTURAVENTA (IDLINEASGIROSFACTURAVENTA, FACTURAVENTA, "
                           "NUMEROVENCIMIENTO, FECHAVENCIMIENTO, IMPORTE) SELECT 990001, FV.IDFACTURASVENTA, 1, "
                           "'2024-03-01', 100 FROM FACTURASVENTA FV JOIN SERIESFACTURAS S ON S.IDSERIESFACTURAS = "
                           "FV.SERIEFACTURA WHERE FV.EMPRESA = 1 AND S.CODIGO = 'P' AND FV.NUMERO = 701");
        TFormSituacionFacturasVenta &f = abrir();
        f.wwDBComboBoxVisualizarFacturas->setCurrentIndex(0); // every row, collected ones too
        emit f.wwDBComboBoxVisualizarFacturas->activated(0);
        TFormInforme::MarcarTodos(f.SeriesTodas, false);
        f.SeriesDesde->setText("A");
        f.SeriesHasta->setText("P");
        f.CheckBoxFechaVto->click();
        QVERIFY(!f.CheckBoxFechaVto->isChecked());
        const QDate desde(2024, 1, 15), hasta(2030, 12, 31);
        f.DateTimePickerFechavtoDesde->setDate(desde);
        f.DateTimePickerFechavtoHasta->setDate(hasta);
        const auto claves = [this] {
            QMultiMap<QString, QString> c;
            for (grid().first(); !grid().eof(); grid().next())
                c.insert(grid().fieldByName("CODIGOSERIE")->asString(),
                         grid().fieldByName("NUMEROFACTURA")->asString() + u'/'
                             + grid().fieldByName("FECHAVTO")->asDateTime().date().toString(Qt::ISODate));
            return c;
        };
        f.ObtenerListado->click();
        QVERIFY(grid().isActive());
        const QMultiMap<QString, QString> antes = claves();
        // The sample has rows on both sides of each edge the test keeps.
        QVERIFY(antes.contains(QStringLiteral("A")));
        QVERIFY(antes.contains(QStringLiteral("P")));
        for (const QString &v : antes)
            QVERIFY2(v.section(u'/', 1) >= desde.toString(Qt::ISODate), qPrintable(v));
        QVERIFY(e.valor("SELECT COUNT(*) FROM LINEASGIROSFACTURAVENTA G JOIN FACTURASVENTA FV ON "
                        "FV.IDFACTURASVENTA = G.FACTURAVENTA WHERE FV.EMPRESA = 1 AND G.FECHAVENCIMIENTO < '2024-01-15'")
                    .toInt()
                > 0);

        pasosinforme::EjecutarSeleccionAmpliada = [](QDialog &d) {
            static_cast<TFormSeleccionSituacionCobros &>(d).BitBtnAceptarClick();
            return d.result();
        };
        f.qnBotonSeleccionAmpliada->click();
        QCOMPARE(f.SeriesDesde->text(), QStringLiteral("A"));
        QCOMPARE(f.SeriesHasta->text(), QStringLiteral("P"));
        QCOMPARE(f.DateTimePickerFechavtoDesde->date(), desde);
        QCOMPARE(f.DateTimePickerFechavtoHasta->date(), hasta);
        QCOMPARE(f.Seleccion().SerieHasta, QStringLiteral("P"));
        QCOMPARE(f.Seleccion().FechaVtoDesde, desde);
        QCOMPARE(claves(), antes);
    }

    // Shown again (the main window hides and shows its forms), the form starts on the invoices view
    // with its button the one pressed.
    void mostradaDeNuevoVuelveAFacturas()
    {
        TFormSituacionFacturasVenta &f = abrir();
        f.qnBotonVtoPendientes->click();
        QVERIFY(f.qnBotonVtoPendientes->isChecked());
        f.hide();
        f.show();
        QCoreApplication::processEvents();
        QCOMPARE(f.Seleccion().TipoVisualizacion, VistaSituacion::PorFacturas);
        QVERIFY(f.qnBotonPorFacturas->isChecked());
        QVERIFY(!f.qnBotonVtoPendientes->isChecked());
    }

    // The reset keeps the customer-group, type and payment-method ranges with their names; a code
    // typed in the form empties the name an earlier "Mas > >" left beside it.
    void reinicioYNombres()
    {
        TFormSituacionFacturasVenta &f = abrir();
        SeleccionSituacionCobros &s = f.Seleccion();
        s.GrupoClienteDesde = "01";
        s.NombreGrupoClienteDesde = "Grupo uno";
        s.TipoClienteDesde = "01";
        s.FormaPagoHasta = "R30";
        s.NombreFormaPagoHasta = "Recibo";
        TFormInforme::MarcarTodos(f.ClientesTodos, false);
        f.ClientesDesde->setText("01");
        s.NombreClienteDesde = "Cliente uno";
        f.ClientesDesde->setText("02");
        QVERIFY(s.NombreClienteDesde.isEmpty());
        QCOMPARE(s.ClienteHasta, QStringLiteral("02"));
        s.NombreClienteHasta = "Cliente dos";
        f.qnBotonInicializarGridFacturas->click();
        QVERIFY(s.ClienteDesde.isEmpty() && s.ClienteHasta.isEmpty() && s.NombreClienteHasta.isEmpty());
        QVERIFY(f.ClientesTodos->isChecked());
        QCOMPARE(s.GrupoClienteDesde, QStringLiteral("01"));
        QCOMPARE(s.NombreGrupoClienteDesde, QStringLiteral("Grupo uno"));
        QCOMPARE(s.TipoClienteDesde, QStringLiteral("01"));
        QCOMPARE(s.NombreFormaPagoHasta, QStringLiteral("Recibo"));
        QVERIFY(grid().isActive()); // the reset runs the view
    }

    // "A Fecha" shows the picker at today and waits; its date chosen, the view lists the documents
    // at risk that fall due after it.
    void carteraEnRiesgoAFecha()
    {
        // the row's due date is its document's real one
        e.modulos.ejecutar("UPDATE DOCUMENTOSCOBRO SET FECHAVENCIMIENTO = CAST('TODAY' AS DATE) + 5"
                           " WHERE IDDOCUMENTOSCOBRO = (SELECT MIN(D.IDDOCUMENTOSCOBRO) FROM DOCUMENTOSCOBRO D"
                           " JOIN LINEASGIROSFACTURAVENTA G ON G.DOCUMENTOCOBRO = D.IDDOCUMENTOSCOBRO"
                           " WHERE D.EMPRESA = 1 AND D.ESTADO = 'F')");
        TFormSituacionFacturasVenta &f = abrir();
        f.wwDBComboBoxVisualizarFacturas->setCurrentIndex(0);
        f.Seleccion().Visualizar = VisualizarSituacion::Todos;
        f.qnBotonCarteraRiesgo->click();
        f.PopupMenuCarteraRiesgo->actions().at(0)->trigger();
        const int todos = filas(grid());
        QVERIFY(todos > 1);
        f.PopupMenuCarteraRiesgo->actions().at(2)->trigger();
        QVERIFY(f.DateTimePickerFechaActual->isVisible() && f.LabelAFecha->isVisible());
        QCOMPARE(f.DateTimePickerFechaActual->date(), QDate::currentDate());
        f.FechaActualElegida();
        QCOMPARE(filas(grid()), 1);
        QVERIFY(grid().fieldByName("FECHAVTO")->asDateTime().date() > QDate::currentDate());
        QCOMPARE(grid().fieldByName("ESTADO")->asString(), QStringLiteral("F"));
    }

    // "  Consolidar Empresas" shows for a consolidating group and lists all its companies.
    void consolidarEmpresas()
    {
        TFormSituacionFacturasVenta &f = abrir();
        QVERIFY(f.CheckBoxConsolidar->isVisible());
        QVERIFY(!f.CheckBoxConsolidar->isChecked());
        f.wwDBComboBoxVisualizarFacturas->setCurrentIndex(0);
        f.Seleccion().Visualizar = VisualizarSituacion::Todos;
        f.ObtenerListado->click();
        const int una = filas(grid());
        f.CheckBoxConsolidar->click();
        f.ObtenerListado->click();
        QVERIFY(filas(grid()) > una);
    }

    // The title bar's bank and portfolio as a user sets them: "Todos" cleared, a code typed and
    // confirmed; the run lists exactly the rows of that code, and "Todos" brings every row back.
    void filtrosBarraTitulo_data()
    {
        QTest::addColumn<QString>("barra");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("campo");
        QTest::newRow("banco 02") << "banco" << "02" << "CODIGOBANCOREMESA";
        QTest::newRow("cartera 01") << "cartera" << "01" << "CODIGOCARTERA";
        QTest::newRow("cartera 02") << "cartera" << "02" << "CODIGOCARTERA";
    }
    void filtrosBarraTitulo()
    {
        QFETCH(QString, barra);
        QFETCH(QString, codigo);
        QFETCH(QString, campo);
        e.liberar();
        e.preparar({}, 2);
        TFormSituacionFacturasVenta &f = abrir();
        const bool banco = barra == QLatin1String("banco");
        TqnDBEditLookup *buscador = banco ? f.qnDBEditLookupBanco : f.qnDBEditLookupCartera;
        QCheckBox *todos = banco ? f.CheckBoxBancoRemesa : f.CheckBoxCartera;
        f.wwDBComboBoxVisualizarFacturas->setCurrentIndex(0);
        f.Seleccion().Visualizar = VisualizarSituacion::Todos;
        auto filasListadas = [this, &campo] {
            QMultiMap<QString, QString> m; // code -> row
            for (grid().first(); !grid().eof(); grid().next())
                m.insert(grid().fieldByName(campo)->asString(),
                         QStringLiteral("%1/%2/%3").arg(grid().fieldByName("IDFACTURA")->asString(),
                                                        grid().fieldByName("NUMEROVTO")->asString(),
                                                        grid().fieldByName("NUMERODOCUMENTO")->asString()));
            return m;
        };
        f.ObtenerListado->click();
        const auto todas = filasListadas();
        QStringList esperadas = todas.values(codigo);
        QVERIFY2(!esperadas.isEmpty() && esperadas.size() < todas.size(), qPrintable(todas.uniqueKeys().join(',')));

        todos->click();
        QVERIFY(!todos->isChecked() && buscador->isEnabled());
        QTest::keyClicks(buscador, codigo);
        buscador->ConfirmarCambios(); // leaving the box confirms what was typed
        QCOMPARE(buscador->text(), codigo);
        f.ObtenerListado->click();
        const auto filtradas = filasListadas();
        QCOMPARE(filtradas.uniqueKeys(), QStringList{codigo});
        QStringList leidas = filtradas.values();
        std::sort(leidas.begin(), leidas.end());
        std::sort(esperadas.begin(), esperadas.end());
        QCOMPARE(leidas, esperadas);

        todos->click();
        QVERIFY(todos->isChecked() && buscador->text().isEmpty());
        f.ObtenerListado->click();
        QCOMPARE(filasListadas().size(), todas.size());
    }

    // An agent range drops the rows without agent (an invoice and documents without one).
    void agenteSinAgente()
    {
        e.modulos.ejecutar("UPDATE FACTURASVENTA SET AGENTEENCARGADOCOBRO = NULL WHERE IDFACTURASVENTA = 2");
        e.modulos.ejecutar("UPDATE DOCUMENTOSCOBRO SET AGENTECOBRO = NULL WHERE FACTURAVENTA = 2");
        TFormSituacionFacturasVenta &f = abrir();
        f.wwDBComboBoxVisualizarFacturas->setCurrentIndex(0);
        f.Seleccion().Visualizar = VisualizarSituacion::Todos;
        f.ObtenerListado->click();
        auto facturas = [this] {
            QSet<int> s;
            for (grid().first(); !grid().eof(); grid().next())
                s.insert(grid().fieldByName("IDFACTURA")->asInteger());
            return s;
        };
        QVERIFY(facturas().contains(2));
        TFormInforme::MarcarTodos(f.AgentesTodos, false);
        f.AgentesDesde->setText("0");
        f.AgentesHasta->setText("ZZZZ");
        f.ObtenerListado->click();
        QVERIFY(!facturas().contains(2));
        QVERIFY(!facturas().isEmpty());
    }

    // The agent in charge of a due date's collection is its document's, else its invoice's; its
    // portfolio is the document's own, else the invoice's; the agent range and the "Cartera" bar
    // pick rows by them (company 2's agent "01" and company 3's portfolio of document 2204).
    void agenteYCarteraDelDocumento_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::newRow("empresa 2") << 2;
        QTest::newRow("empresa 3") << 3;
    }
    void agenteYCarteraDelDocumento()
    {
        QFETCH(int, empresa);
        e.liberar();
        e.preparar({}, empresa);
        // Every row of the procedure against the tables, read apart.
        const auto distintas = e.modulos.leer(
            "SELECT COUNT(*) FROM PRBUSCARSITUACIONFACTURAS('', '', '', '', '', '', '', '', '', '', '', '', '', '',"
            " NULL, NULL, NULL, NULL, '', '', :E) P"
            " LEFT JOIN DOCUMENTOSCOBRO D ON D.IDDOCUMENTOSCOBRO = P.PARIDDOCUMENTOCOBRO"
            " JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = COALESCE(NULLIF(P.PARIDFACTURA, 0), D.FACTURAVENTA)"
            " LEFT JOIN AGENTESVENTA A ON A.IDAGENTESVENTA = COALESCE(D.AGENTECOBRO, F.AGENTEENCARGADOCOBRO)"
            " LEFT JOIN CARTERAS CA ON CA.IDCARTERAS = COALESCE(D.CARTERA, F.CARTERA)"
            " WHERE P.PARCODIGOAGENTE IS DISTINCT FROM A.CODIGO OR P.PARCODIGOCARTERA IS DISTINCT FROM CA.CODIGO",
            {{"E", empresa}}, [](fb::Statement &st) { return st.value(0).toInt(); });
        QCOMPARE(distintas.first(), 0);

        TFormSituacionFacturasVenta &f = abrir();
        f.wwDBComboBoxVisualizarFacturas->setCurrentIndex(0);
        f.Seleccion().Visualizar = VisualizarSituacion::Todos;
        auto documentos = [this](const char *campo, const QString &codigo) {
            QSet<QString> s;
            for (grid().first(); !grid().eof(); grid().next())
                if (codigo.isEmpty() || grid().fieldByName(QLatin1String(campo))->asString() == codigo)
                    s.insert(grid().fieldByName("IDFACTURA")->asString() + u'/' + grid().fieldByName("NUMEROVTO")->asString()
                             + u'/' + grid().fieldByName("NUMERODOCUMENTO")->asString());
            return s;
        };
        f.ObtenerListado->click();
        const QSet<QString> deAgente = documentos("CODIGOAGENTE", "01");
        const QSet<QString> deCartera = documentos("CODIGOCARTERA", "01");
        QVERIFY(!deAgente.isEmpty() && !deCartera.isEmpty());
        // The agent range "01" to "01" lists exactly the rows whose agent is "01".
        TFormInforme::MarcarTodos(f.AgentesTodos, false);
        f.AgentesDesde->setText("01");
        QCOMPARE(f.AgentesHasta->text(), QStringLiteral("01"));
        f.ObtenerListado->click();
        QCOMPARE(documentos("CODIGOAGENTE", {}), deAgente);
        f.AgentesTodos->click();
        // The "Cartera" bar with "01" lists exactly the rows of portfolio "01".
        f.Seleccion().Cartera = QStringLiteral("01");
        f.ObtenerListado->click();
        QCOMPARE(documentos("CODIGOCARTERA", {}), deCartera);
        if (empresa == 3) {
            bool d2204 = false;
            for (grid().first(); !grid().eof(); grid().next())
                d2204 = d2204 || grid().fieldByName("NUMERODOCUMENTO")->asInteger() == 2204;
            QVERIFY(d2204);
        }
    }

    // While a view waits for its menu choice the grid is empty and so is its footer; a run fills
    // it again.
    void pieVacioConMenuAbierto()
    {
        TFormSituacionFacturasVenta &f = abrir();
        f.ObtenerListado->click();
        QVERIFY(!f.qnDBGridFacturas->footerValue("IMPORTE").isEmpty());
        for (QPushButton *vista : {f.qnBotonCarteraCurso, f.qnBotonCarteraRiesgo}) {
            vista->click();
            QVERIFY(!grid().isActive());
            QVERIFY2(f.qnDBGridFacturas->footerValue("IMPORTE").isEmpty(), qPrintable(vista->text()));
            QVERIFY(f.qnDBGridFacturas->footerValue("COBRADO").isEmpty());
            QVERIFY(f.qnDBGridFacturas->footerValue("PENDIENTE").isEmpty());
        }
        f.ElegirCarteraEnRiesgo(0);
        QCOMPARE(f.qnDBGridFacturas->footerValue("IMPORTE"),
                 DatosCobros->qSumasGridPorFacturas->fieldByName("SUMATOTAL")->displayText());
    }

    // The managed returns' total under the invoice grid (" Devoluciones ") follows the currency
    // pair with the footer.
    void devolucionesEnMoneda()
    {
        e.liberar();
        e.preparar({}, 2);
        TFormSituacionFacturasVenta &f = abrir();
        f.qnBotonDevoluciones->click();
        f.PageControlDevoluciones->setCurrentIndex(1);
        const double total = DatosCobros->qTotalDevoluciones->fieldByName("SUMATOTAL")->asFloat();
        QVERIFY(total > 0);
        f.qnBotonPorFacturas->click();
        QCOMPARE(f.EditDevolucionesFacturas->text(), Entorno::importeEn(total, MonedaEmpresaSesion));
        f.Facturas->MonedaSecundaria->click();
        QCOMPARE(f.EditDevolucionesFacturas->text(), Entorno::importeEn(total, MonedaSecundariaSesion));
        QCOMPARE(f.qnDBGridFacturas->footerValue("IMPORTE"),
                 Entorno::importeEn(DatosCobros->qSumasGridPorFacturas->fieldByName("SUMATOTAL")->asFloat(),
                                    MonedaSecundariaSesion));
        f.Facturas->MonedaEmpresa->click();
        QCOMPARE(f.EditDevolucionesFacturas->text(), Entorno::importeEn(total, MonedaEmpresaSesion));
    }

    // The currency pair changes the texts, never the rows.
    void monedas()
    {
        TFormSituacionFacturasVenta &f = abrir();
        f.ObtenerListado->click();
        const int n = filas(grid());
        const QString antes = Entorno::textoRejilla(*f.qnDBGridFacturas, 0, "IMPORTE");
        const double importe = grid().fieldByName("IMPORTE")->asFloat();
        QVERIFY(f.Facturas->MonedaSecundaria);
        f.Facturas->MonedaSecundaria->click();
        QCOMPARE(filas(grid()), n);
        QCOMPARE(Entorno::textoRejilla(*f.qnDBGridFacturas, 0, "IMPORTE"), Entorno::importeEn(importe, MonedaSecundariaSesion));
        QVERIFY(Entorno::textoRejilla(*f.qnDBGridFacturas, 0, "IMPORTE") != antes);
    }

    // The documents window on the sample's company 2: one tab per document (document 601 pays two
    // due dates of invoice 1), ten at most by real due date (eleven pay invoice 3), the sixth with
    // series "/" number, a one-digit number as it is.
    void documentos_data()
    {
        QTest::addColumn<int>("factura");
        QTest::addColumn<QStringList>("pestanas");
        QTest::newRow("un documento, dos vencimientos") << 1 << QStringList{"...1", "...02", "...01", "...1"};
        QTest::newRow("once documentos")
            << 3 << QStringList{"...3", "...3", "...28", "...27", "...26", "A/625", "...24", "...23", "...22", "...21"};
    }
    void documentos()
    {
        QFETCH(int, factura);
        QFETCH(QStringList, pestanas);
        e.liberar();
        // the documents held in the "Banco" portfolio
        e.preparar({"UPDATE DOCUMENTOSCOBRO SET CARTERA = 2 WHERE EMPRESA = 2"}, 2);
        TFormSituacionFacturasVenta &f = abrir();
        QStringList leidas;
        int filasPrimer = -1;
        QList<QPair<QString, QString>> importes; // shown, expected
        QStringList cartera; // the document's portfolio as the boxes show it, and as it is stored
        TFormSituacionFacturasVenta::MostrarVentanaDocumentos = [&](QDialog &d) {
            auto &v = static_cast<TFormVtosDocumentosFactura &>(d);
            cartera << v.EditCodigoCartera->text() << v.EditNombreCartera->text()
                    << e.valor(QStringLiteral("SELECT CA.CODIGO FROM DOCUMENTOSCOBRO D JOIN CARTERAS CA ON CA.IDCARTERAS = D.CARTERA"
                                              " WHERE D.IDDOCUMENTOSCOBRO = %1").arg(v.IdDocumentoCobro)).toString()
                    << e.valor(QStringLiteral("SELECT CA.NOMBRE FROM DOCUMENTOSCOBRO D JOIN CARTERAS CA ON CA.IDCARTERAS = D.CARTERA"
                                              " WHERE D.IDDOCUMENTOSCOBRO = %1").arg(v.IdDocumentoCobro)).toString();
            for (int i = 0; i < v.PageControl1->count(); ++i)
                if (v.PageControl1->isTabVisible(i))
                    leidas << v.PageControl1->tabText(i);
            filasPrimer = v.qVtosDocumento->isActive() ? filas(*v.qVtosDocumento) : 0;
            // Every tab's due dates show their amounts as money in the company currency.
            for (int i = 0; i < leidas.size(); ++i) {
                v.PageControl1->setCurrentIndex(i);
                data::DataSet &q = *v.qVtosDocumento;
                int fila = 0;
                for (q.first(); q.isActive() && !q.eof(); q.next(), ++fila)
                    importes << qMakePair(Entorno::textoRejilla(*v.qnDBGridVtosDocumentoCobro, fila, "IMPORTEVTO"),
                                          Entorno::importeEn(q.fieldByName("IMPORTEVTO")->asFloat(), MonedaEmpresaSesion));
            }
        };
        f.wwDBComboBoxVisualizarFacturas->setCurrentIndex(0);
        f.Seleccion().Visualizar = VisualizarSituacion::Todos;
        f.ObtenerListado->click();
        QVERIFY(grid().locate("NUMEROFACTURA", factura));
        f.MostrarVencimientosFactura(grid().fieldByName("IDFACTURA")->asInteger());
        QCOMPARE(leidas, pestanas);
        QCOMPARE(cartera.size(), 4);
        QVERIFY(!cartera[2].isEmpty() && cartera[2] != cartera[3]);
        QCOMPARE(cartera.mid(0, 2), cartera.mid(2, 2));
        QVERIFY(filasPrimer >= 1);
        QVERIFY(importes.size() >= leidas.size()); // a row at least per tab
        for (const auto &[mostrado, esperado] : importes)
            QCOMPARE(mostrado, esperado);
        // The grouped collections: the two due dates of document 601 and of document 640 and the
        // due date in line state "X" without document.
        int agrupadas = 0;
        for (grid().first(); !grid().eof(); grid().next())
            agrupadas += grid().fieldByName("AGRUPADO")->asInteger();
        QCOMPARE(agrupadas, 5);
    }

    // The documents window of invoice 1 of the sample's company 2 (four documents; document 601
    // pays its due dates 3 and 4, of 30 and 20): a tab chosen shows that tab's document, its
    // number, amount and due date, and the invoice due dates it pays in their number's order.
    void documentosPestanaElegida_data()
    {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<double>("importe");
        QTest::addColumn<QString>("vencimiento");
        QTest::addColumn<QList<double>>("vencimientos");
        QTest::newRow("primera") << 0 << "1" << 919.16 << "31/12/2023" << QList<double>{919.16};
        QTest::newRow("segunda") << 1 << "602" << 25.0 << "23/01/2024" << QList<double>{25};
        QTest::newRow("tercera, dos vencimientos") << 2 << "601" << 50.0 << "28/01/2024" << QList<double>{30, 20};
        QTest::newRow("cuarta") << 3 << "1" << 919.17 << "30/01/2024" << QList<double>{919.17};
    }
    void documentosPestanaElegida()
    {
        QFETCH(int, pestana);
        QFETCH(QString, numero);
        QFETCH(double, importe);
        QFETCH(QString, vencimiento);
        QFETCH(QList<double>, vencimientos);
        e.liberar();
        e.preparar({}, 2);
        abrir();
        const int factura = e.valor("SELECT FV.IDFACTURASVENTA FROM FACTURASVENTA FV JOIN SERIESFACTURAS S ON "
                                    "S.IDSERIESFACTURAS = FV.SERIEFACTURA WHERE FV.EMPRESA = 2 AND S.CODIGO = 'A' "
                                    "AND FV.NUMERO = 1")
                                .toInt();
        QVERIFY(factura > 0);
        TFormVtosDocumentosFactura v;
        v.Abrir(factura, 2);
        QCOMPARE(v.Id_Documentos.size(), 4);
        if (pestana > 0) {
            v.PageControl1->setCurrentIndex(pestana);
            QCOMPARE(v.IdDocumentoCobro, v.Id_Documentos.at(pestana).toInt());
        }
        QCOMPARE(v.EditNumeroDocumento->text(), numero);
        QCOMPARE(v.EditImporte->text(), text::formatFloat(QStringLiteral("#,##0.00"), importe));
        QCOMPARE(v.EditFechaVto->text(), vencimiento);
        data::DataSet &q = *v.qVtosDocumento;
        QVERIFY(q.isActive());
        QList<double> leidos;
        for (q.first(); !q.eof(); q.next())
            leidos << std::round(q.fieldByName("IMPORTEVTO")->asFloat() * 100) / 100;
        QCOMPARE(leidos, vencimientos);
    }

    // A document without invoice due dates: the sundry due dates it pays are read, with the
    // notice of a sundry collection; a return document reads its customer and hides the grid.
    void documentoSinVencimientosDeFactura()
    {
        e.liberar();
        e.preparar({}, 2);
        abrir();
        TFormVtosDocumentosFactura v;
        auto id = [](int numero) {
            data::IBQuery q;
            q.setDatabase(DatosSesion->BaseDatosTessara);
            q.setSql(QStringLiteral("SELECT IDDOCUMENTOSCOBRO FROM DOCUMENTOSCOBRO WHERE EMPRESA = 2 AND NUMERODOCUMENTO = %1")
                         .arg(numero));
            q.open();
            return q.field(0)->asInteger();
        };
        v.IdEmpresa = 2;
        v.IdDocumentoCobro = id(650);
        v.CargarVencimientosDocumento();
        QVERIFY(!v.qVtosDocumento->isActive());
        QCOMPARE(v.LabelInformacionDocumento->text(), QStringLiteral(" -Documento Cobro Varios- "));
        QVERIFY(v.qVtosDocumentoNoFactura->isActive());
        QCOMPARE(filas(*v.qVtosDocumentoNoFactura), 1);
        QCOMPARE(v.qVtosDocumentoNoFactura->fieldByName("IMPORTEVTO")->asFloat(), 60.0);
        QVERIFY(!v.qClienteDevolucion->isActive());
        v.IdEmpresa = 1; // another company's sundry due dates are not this document's
        v.CargarVencimientosDocumento();
        QCOMPARE(filas(*v.qVtosDocumentoNoFactura), 0);

        v.IdDocumentoCobro = id(604);
        v.Devolucion = true;
        v.Remesa = true;
        v.CargarVencimientosDocumento();
        QCOMPARE(v.LabelInformacionDocumento->text(),
                 QStringLiteral(" -Documento de Devolución-  -Documento en Remesa- "));
        QVERIFY(v.qnDBGridVtosDocumentoCobro->isHidden());
        QVERIFY(v.qClienteDevolucion->isActive());
        QCOMPARE(v.qClienteDevolucion->fieldByName("CODIGO")->asString(), QStringLiteral("0000002"));
        v.reject();
        QVERIFY(!v.qClienteDevolucion->isActive());
    }

    // "Ver Doc." opens the window only on a row with a document and an invoice.
    void verDocumentos()
    {
        e.modulos.ejecutar("UPDATE LINEASGIROSFACTURAVENTA SET DOCUMENTOCOBRO = NULL WHERE FACTURAVENTA = 2");
        TFormSituacionFacturasVenta &f = abrir();
        f.wwDBComboBoxVisualizarFacturas->setCurrentIndex(0);
        f.Seleccion().Visualizar = VisualizarSituacion::Todos;
        f.ObtenerListado->click();
        int abiertas = 0;
        TFormSituacionFacturasVenta::MostrarVentanaDocumentos = [&](QDialog &) { ++abiertas; };
        int columna = -1;
        for (int c = 0; c < f.qnDBGridFacturas->model()->columnCount(); ++c)
            if (f.qnDBGridFacturas->campoColumna(c) && f.qnDBGridFacturas->campoColumna(c)->fieldName() == "VerDocumentos")
                columna = c;
        QVERIFY(columna >= 0);
        QVERIFY(grid().locate("IDFACTURA", 2));
        f.DobleClickFacturas(columna);
        QCOMPARE(abiertas, 0);
        QVERIFY(grid().locate("IDFACTURA", 1));
        f.DobleClickFacturas(columna);
        QCOMPARE(abiertas, 1);
        f.DobleClickFacturas(columna + 1); // another column opens nothing
        QCOMPARE(abiertas, 1);
        // With the mouse: a double click on the "Ver..." cell of invoice 1's row.
        TqnDBGrid &g = *f.qnDBGridFacturas;
        int fila = -1;
        for (int r = 0; r < g.model()->rowCount() && fila < 0; ++r)
            if (Entorno::textoRejilla(g, r, "NUMEROFACTURA") == "1")
                fila = r;
        QVERIFY(fila >= 0);
        const QPoint punto = g.visualRect(g.model()->index(fila, columna)).center();
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, punto);
        QCOMPARE(abiertas, 2);
    }
};

QTEST_MAIN(tst_TFormSituacionCobros)
#include "tst_tformsituacioncobros.moc"
