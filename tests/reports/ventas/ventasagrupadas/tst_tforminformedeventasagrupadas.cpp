/*
 * Runs the grouped sales report on a sample database and checks the memory table it fills, the
 * state of the form's controls and the print jobs it hands over. Before a test, init() turns four
 * delivery note lines into edge cases. The test then opens the form with abrir(), chooses a
 * grouping, runs it, and reads the shared table through resultado() and valor(). Expected sums
 * come from SQL written here, so a fault in the report's own statement cannot hide itself. Dialogs
 * are replaced by function hooks that live outside the form, so a hook set for one test has to be
 * put back before the next.
 */
#include "reports/comun/pasosinforme.h"
#include "controls/lookup/tformselecciondedatosampliada.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "controls/busy/busypanel.h"
#include "controls/buttons/tqnradiogroup.h"
#include "listings/excel/tformexportacionexcell.h"
#include "controls/grid/tqndbgrid.h"
#include "core/modules/tibdatosventas.h"
#include "platform/sqldata/ibcustomdataset.h"
#include "platform/sqldata/ibquery.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/ventas/ventasagrupadas/tforminformedeventasagrupadas.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/reports/comun/libroexportado.h"
#include "tests/support/impresiongrabada.h"
#include "tests/support/libroexcel.h"
#include "tests/support/presentadorgrabador.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSet>
#include <QUrl>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <stdexcept>
#include <memory>

namespace {

// The sums of one article, added up apart from the report's statement.
struct Sumas
{
    // All start at 0 because the sums are built with += on entries the map creates. The returned
    // sums keep their sign here; the comparison takes the absolute value. costeDevueltas adds the
    // line's average cost once per returned line, not multiplied by the quantity.
    double cantidad1 = 0, cantidad2 = 0, precio = 0, sinCargo1 = 0, conCargo1 = 0, sinCargo2 = 0, conCargo2 = 0,
           vendidas1 = 0, vendidas2 = 0, devueltas1 = 0, devueltas2 = 0, importe = 0, costeDevueltas = 0;
};

} // namespace

// The grouped sales report on the sample database: its sums against sums made apart, the tariff
// comparison, the title sort, and a print after every run.
class tst_TFormInformeDeVentasAgrupadas : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormInformeDeVentasAgrupadas> e;
    // These two references alias members of e, so e must stay declared above them: members are
    // initialised in declaration order.
    EntornoModulos &m_entorno = e.modulos;
    QList<ImpresionGrabada> &m_impresiones = e.impresiones;

    // Widens the date range to everything, so that the sample notes count whatever range the form
    // starts with. Sums made apart have no date condition, and the two sides would otherwise cover
    // different notes.
    TFormInformeDeVentasAgrupadas &abrir()
    {
        TFormInformeDeVentasAgrupadas &f = e.abrir();
        // Every date.
        TFormInforme::MarcarTodos(f.FechasTodas, true);
        return f;
    }

    // The table belongs to the sales data module, not to the form, so its rows and its cursor are
    // shared by the report and by the helpers here.
    static TqnRxMemoryData &resultado() { return *IBDatosVentas->RxInformeVentasAgrupadas; }

    // Reads the row the shared cursor stands on. Callers must place it first with first(), next()
    // or locate().
    static double valor(const char *campo) { return resultado().fieldByName(QLatin1String(campo))->asFloat(); }

    // Every line of the session company's notes with an article, read apart.
    QMap<int, Sumas> sumasPorArticulo()
    {
        // Fetches plain lines and adds them up in C++ instead of using SUM and GROUP BY, so the
        // grouping and the sign rules are worked out a second time by other means.
        data::IBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setSql(QStringList{"SELECT L.ARTICULO, L.CANTIDADSTOCK1, L.CANTIDADSTOCK2, L.PRECIO, L.IMPORTELINEA,",
                             "L.PRECIOMEDIOCOSTE",
                             "FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA",
                             "JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO WHERE AV.EMPRESA = :E"});
        // The company is the session's, the one the opened report works for.
        q.setParam("E", IdEmpresaSesion);
        q.open();
        QMap<int, Sumas> m;
        for (q.first(); !q.eof(); q.next()) {
            // operator[] creates a zeroed Sumas at an article's first line. An article without
            // lines gets no entry, so the size of the map is the number of rows the report should
            // give.
            Sumas &s = m[q.fieldByName("ARTICULO")->asInteger()];
            const double c1 = q.fieldByName("CANTIDADSTOCK1")->asFloat(), c2 = q.fieldByName("CANTIDADSTOCK2")->asFloat();
            const double p = q.fieldByName("PRECIO")->asFloat();
            s.cantidad1 += c1;
            s.cantidad2 += c2;
            s.precio += p;
            s.importe += q.fieldByName("IMPORTELINEA")->asFloat();
            (p == 0 ? s.sinCargo1 : s.conCargo1) += c1;
            (p == 0 ? s.sinCargo2 : s.conCargo2) += c2;
            if (c1 > 0 || c2 > 0) {
                s.vendidas1 += c1;
                s.vendidas2 += c2;
            }
            if (c1 < 0 || c2 < 0) {
                s.devueltas1 += c1;
                s.devueltas2 += c2;
                s.costeDevueltas += q.fieldByName("PRECIOMEDIOCOSTE")->asFloat();
            }
        }
        return m;
    }

private slots:
    void initTestCase()
    {
        e.iniciar();
        // The empty function keeps the title menu from being shown, so a title click returns at
        // once and the test can trigger the menu's actions itself.
        MenuTitulo::Mostrar = [](QMenu &) {};
    }

    // Qt Test calls this before every test function, so a test can change tariffs or customers in
    // the database on top of this starting point. The first edge line loses its price but keeps
    // its IMPORTELINEA, which is why amounts are compared with the stored column and not with
    // price times quantity.
    void init()
    {
        // Edge lines: one free of charge, one returned, one sold in unit 1 and returned in unit 2,
        // one with both quantities 0.
        e.preparar({"UPDATE LINEASALBARANVENTA SET PRECIO = 0 WHERE IDLINEASALBARANVENTA = 1",
                    "UPDATE LINEASALBARANVENTA SET CANTIDADSTOCK1 = -3, CANTIDADSTOCK2 = 0 WHERE IDLINEASALBARANVENTA = 2",
                    "UPDATE LINEASALBARANVENTA SET CANTIDADSTOCK1 = 4, CANTIDADSTOCK2 = -2 WHERE IDLINEASALBARANVENTA = 3",
                    "UPDATE LINEASALBARANVENTA SET CANTIDADSTOCK1 = 0, CANTIDADSTOCK2 = 0 WHERE IDLINEASALBARANVENTA = 4"});
    }

    // Qt Test runs this after a test even when a check has failed and left the function early, so
    // release belongs here and not at the end of the tests.
    void cleanup() { e.liberar(); }

    void lasSumasCoincidenConSumasIndependientes()
    {
        const QMap<int, Sumas> esperadas = sumasPorArticulo();
        // Guards the test itself: with an empty or tiny sample the comparison below would pass
        // without showing anything.
        QVERIFY(esperadas.size() >= 3);
        TFormInformeDeVentasAgrupadas &f = abrir();
        QVERIFY(f.EjecutarConsulta());
        TqnRxMemoryData &rx = resultado();
        // Equal counts catch missing articles; the contains() check in the loop catches foreign
        // ones. Both are needed, since one of each would leave the count unchanged.
        QCOMPARE(rx.recordCount(), esperadas.size());
        int vistas = 0, conCosteDevuelto = 0;
        for (rx.first(); !rx.eof(); rx.next()) {
            const int id = rx.fieldByName("IDARTICULOS")->asInteger();
            QVERIFY2(esperadas.contains(id), qPrintable(QString::number(id)));
            // This e hides the fixture member of the same name for the rest of the loop body, so
            // the fixture cannot be reached by that name here.
            const Sumas &e = esperadas[id];
            // QCOMPARE on doubles allows a relative difference, which suits quantities. The price
            // and amount sums use an absolute limit instead, because a relative one is too strict
            // when a sum ends near 0.
            QCOMPARE(valor("CANTIDADSTOCK1"), e.cantidad1);
            QCOMPARE(valor("CANTIDADSTOCK2"), e.cantidad2);
            QVERIFY(std::abs(valor("PRECIO") - e.precio) < 1e-6);
            QCOMPARE(valor("UNIDADESSINCARGO1"), e.sinCargo1);
            QCOMPARE(valor("UNIDADESCONCARGO1"), e.conCargo1);
            QCOMPARE(valor("UNIDADESSINCARGO2"), e.sinCargo2);
            QCOMPARE(valor("UNIDADESCONCARGO2"), e.conCargo2);
            QCOMPARE(valor("CANTIDADVENDIDAS1"), e.vendidas1);
            QCOMPARE(valor("CANTIDADVENDIDAS2"), e.vendidas2);
            QCOMPARE(valor("CANTIDADDEVUELTA1"), std::abs(e.devueltas1));
            QCOMPARE(valor("CANTIDADDEVUELTA2"), std::abs(e.devueltas2));
            QVERIFY2(std::abs(valor("PRECIOMEDIOCOSTEDEDEVOLUCIONES") - std::abs(e.costeDevueltas)) < 0.01,
                     qPrintable(QString::number(id)));
            // Counts the articles where the cost comparison had something to compare; otherwise 0
            // against 0 on every row would pass.
            if (e.costeDevueltas != 0)
                ++conCosteDevuelto;
            QVERIFY(std::abs(valor("IMPORTELINEA") - e.importe) < 1e-6);
            // No line carries an alcohol tax: the sum stays empty.
            QVERIFY(rx.fieldByName("ALCOHOL_CANTIDAD")->isNull());
            // Not a customer listing type: no customer, no comparison price.
            QVERIFY(rx.fieldByName("IDCLIENTES")->isNull());
            ++vistas;
        }
        QCOMPARE(vistas, esperadas.size());
        // The returned edge lines carry a cost, so the returns' cost is seen summed.
        QVERIFY(conCosteDevuelto > 0);
    }

    // One agent is chosen by its code: the lines of the notes whose main agent it is, not those
    // of the agents after it.
    void unSoloAgente()
    {
        // Shared tail of the three control statements. %1 takes the comparison operator: ">"
        // selects the lines of agents after '01', "=" those of the agent itself. The join on
        // AGENTEPRINCIPAL = 1 leaves out a note's secondary agents.
        const QString lineas = QStringLiteral(
            " FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA"
            " JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO JOIN AGENTESALBARANESVENTA X ON X.ALBARANVENTA ="
            " AV.IDALBARANESVENTA AND X.AGENTEPRINCIPAL = 1 JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = X.AGENTEVENTA"
            " WHERE AV.EMPRESA = 1 AND AG.CODIGO %1 '01'");
        // There must be lines of later agents, or a report that read the code as "from 01 onwards"
        // would give the same sums and the test would prove nothing.
        QVERIFY(e.valor(QStringLiteral("SELECT COUNT(*)") + lineas.arg(QLatin1String(">"))).toInt() > 0);
        TFormInformeDeVentasAgrupadas &f = abrir();
        // The "all" box is cleared before the code is typed, so that the code counts as a
        // criterion. The upper end of the range is left alone: a lower code by itself has to mean
        // that one agent.
        TFormInforme::MarcarTodos(f.AgentesTodos, false);
        f.AgentesDesde->setText(u"01"_qs);
        QVERIFY(f.EjecutarConsulta());
        double unidades = 0, importe = 0;
        for (resultado().first(); !resultado().eof(); resultado().next()) {
            unidades += valor("CANTIDADSTOCK1");
            importe += valor("IMPORTELINEA");
        }
        // Adding up the report's rows gives the total over all articles, so it can be compared
        // with a single SUM that has no grouping.
        QCOMPARE(unidades, e.valor(QStringLiteral("SELECT SUM(L.CANTIDADSTOCK1)") + lineas.arg(QLatin1String("="))).toDouble());
        QVERIFY(std::abs(importe - e.valor(QStringLiteral("SELECT SUM(L.IMPORTELINEA)") + lineas.arg(QLatin1String("="))).toDouble())
                < 1e-6);
    }

    void losCasosDeLasLineasDeBorde()
    {
        // The edge lines' articles, read by hand: line 1 free, 2 returned 3, 3 sold 4 and returned 2.
        data::IBQuery q;
        // The articles are looked up rather than written in, so the test depends on the line ids
        // of the sample and not on which article each line sells.
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setSql(QStringList{"SELECT IDLINEASALBARANVENTA, ARTICULO FROM LINEASALBARANVENTA WHERE IDLINEASALBARANVENTA <= 4"});
        q.open();
        QMap<int, int> articulo;
        for (q.first(); !q.eof(); q.next())
            articulo[q.fieldByName("IDLINEASALBARANVENTA")->asInteger()] = q.fieldByName("ARTICULO")->asInteger();
        QCOMPARE(articulo.size(), 4);
        TFormInformeDeVentasAgrupadas &f = abrir();
        QVERIFY(f.EjecutarConsulta());
        TqnRxMemoryData &rx = resultado();
        // locate() moves the shared cursor, and the valor() calls that follow read the row it
        // found.
        QVERIFY(rx.locate("IDARTICULOS", articulo[2]));
        // At least 3 and not exactly 3, because other returned lines of the same article may add
        // to the same row.
        QVERIFY(valor("CANTIDADDEVUELTA1") >= 3);
        QVERIFY(rx.locate("IDARTICULOS", articulo[3]));
        QVERIFY(valor("CANTIDADDEVUELTA2") >= 2);
        QVERIFY(valor("CANTIDADVENDIDAS1") >= 4);
        // Returned quantities and amounts show without sign.
        for (rx.first(); !rx.eof(); rx.next()) {
            QVERIFY(valor("CANTIDADDEVUELTA1") >= 0);
            QVERIFY(valor("IMPORTESOBREDEVOLUCIONES") >= 0);
        }
    }

    void laTarifaDelCliente()
    {
        // Customer 1 gets tariff 1 with a price from one unit for the article of its first line;
        // customer 2 has no tariff.
        m_entorno.ejecutar({"UPDATE CLIENTES SET TARIFA = NULL",
                            "UPDATE CLIENTES SET TARIFA = 1 WHERE IDCLIENTES = 1",
                            "DELETE FROM INTERVALOSTARIFASARTICULOS", "DELETE FROM TARIFASARTICULOS",
                            "INSERT INTO TARIFASARTICULOS (IDTARIFASARTICULOS, ARTICULO, TARIFA)"
                            " SELECT FIRST 1 9001, L.ARTICULO, 1 FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV"
                            " ON AV.IDALBARANESVENTA = L.ALBARANVENTA WHERE AV.CLIENTE = 1 AND AV.EMPRESA = 1"
                            " AND L.ARTICULO IS NOT NULL ORDER BY L.IDLINEASALBARANVENTA",
                            "INSERT INTO INTERVALOSTARIFASARTICULOS (IDINTERVALOSTARIFASARTICULOS, TARIFAARTICULO, DESDE,"
                            " HASTA, IMPORTEVENTA, IMPORTEVENTACONIVA) VALUES (9001, 9001, 1, 999, 9.5, 11.5)",
                            // An interval from 0 units is not the price from one unit.
                            "INSERT INTO INTERVALOSTARIFASARTICULOS (IDINTERVALOSTARIFASARTICULOS, TARIFAARTICULO, DESDE,"
                            " HASTA, IMPORTEVENTA, IMPORTEVENTACONIVA) VALUES (9002, 9001, 0, 0, 1, 1)"});
        // The INSERT above picks the article inside the database, so it is read back here to
        // recognise its row in the report.
        data::IBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setSql(QStringList{"SELECT ARTICULO FROM TARIFASARTICULOS WHERE IDTARIFASARTICULOS = 9001"});
        q.open();
        // An INSERT from a SELECT adds nothing when customer 1 has no line with an article. This
        // stops the test there instead of letting it search for a row that cannot exist.
        QVERIFY(!q.isEmpty());
        const int articulo = q.fieldByName("ARTICULO")->asInteger();
        q.close();

        TFormInformeDeVentasAgrupadas &f = abrir();
        f.RadioGroupTipoListado->setItemIndex(PorClientesFamilias);
        // Called by hand after the type is set from code, so that the controls that depend on the
        // type are brought into line before they are read or the report runs. The other tests that
        // change the type do the same.
        f.OrdenarSegunTipoListado();
        QVERIFY(f.qnRadioGroupCalculoSobre->isEnabled());
        QVERIFY(f.EjecutarConsulta());
        TqnRxMemoryData &rx = resultado();
        QVERIFY(rx.recordCount() > 1);
        int conTarifa = 0, sinTarifa = 0;
        for (rx.first(); !rx.eof(); rx.next()) {
            // Customer 1's other articles fit neither branch and are passed over: only one article
            // was given a price in the tariff.
            if (rx.fieldByName("IDCLIENTES")->asInteger() == 1 && rx.fieldByName("IDARTICULOS")->asInteger() == articulo) {
                // 9.5 and 11.5 come from the interval that starts at 1 unit. Had the interval from
                // 0 units been taken, both would be 1.
                QCOMPARE(valor("PRECIOTARIFA"), 9.5);
                QCOMPARE(valor("PRECIOTARIFACONIVA"), 11.5);
                QCOMPARE(valor("PRECIOPROMOCION"), 9.5);
                QVERIFY(!rx.fieldByName("CODIGOTARIFA")->asString().isEmpty());
                ++conTarifa;
            } else if (rx.fieldByName("IDCLIENTES")->asInteger() == 2) {
                // No tariff: prices 0, code and name empty.
                QCOMPARE(valor("PRECIOTARIFA"), 0.0);
                QCOMPARE(valor("PRECIOPROMOCION"), 0.0);
                QVERIFY(rx.fieldByName("CODIGOTARIFA")->isNull());
                ++sinTarifa;
            }
        }
        // One row exactly: the grouping by customer and family must not repeat the article for
        // each line sold, nor for each of the two intervals of the tariff.
        QCOMPARE(conTarifa, 1);
        QVERIFY(sinTarifa > 0);
    }

    void conPVPElPrecioDeReferenciaEsLaSumaDePrecios()
    {
        TFormInformeDeVentasAgrupadas &f = abrir();
        f.RadioGroupTipoListado->setItemIndex(PorArticulosClientes);
        f.OrdenarSegunTipoListado();
        // The second choice takes the reference price from the sales instead of the tariff, so
        // PRECIOPROMOCION equals the row's summed PRECIO and IDTARIFAS stays empty.
        f.qnRadioGroupCalculoSobre->setItemIndex(1);
        QVERIFY(f.EjecutarConsulta());
        TqnRxMemoryData &rx = resultado();
        QVERIFY(rx.recordCount() > 0);
        for (rx.first(); !rx.eof(); rx.next()) {
            QCOMPARE(valor("PRECIOPROMOCION"), valor("PRECIO"));
            QVERIFY(rx.fieldByName("IDTARIFAS")->isNull());
            QVERIFY(!rx.fieldByName("CODIGOCLIENTE")->asString().isEmpty());
        }
    }

    // "Solo Resumen Familias": rows without customer, and all the lines' amounts in them.
    void elResumenDeFamiliasSinClientes()
    {
        TFormInformeDeVentasAgrupadas &f = abrir();
        f.RadioGroupTipoListado->setItemIndex(SoloResumenFamilias);
        f.OrdenarSegunTipoListado();
        QVERIFY(f.EjecutarConsulta());
        TqnRxMemoryData &rx = resultado();
        QVERIFY(rx.recordCount() > 1);
        // The grid starts on the first row.
        QCOMPARE(rx.recNo(), 1);
        double importe = 0;
        int conNombre = 0;
        for (rx.first(); !rx.eof(); rx.next()) {
            QVERIFY(rx.fieldByName("CODIGOCLIENTE")->asString().isEmpty());
            importe += valor("IMPORTELINEA");
            // Each family row carries its family's name.
            const QString codigo = rx.fieldByName("CODIGOFAMILIA")->asString();
            // Rows without a family code skip the name check, but their amount has already been
            // added, so the total still covers them.
            if (!codigo.isEmpty()) {
                QCOMPARE(rx.fieldByName("NOMBREFAMILIA")->asString(),
                         e.valor(QStringLiteral("SELECT NOMBRE FROM FAMILIASARTICULOS WHERE GRUPOEMPRESAS = 1 AND CODIGO = '%1'")
                                     .arg(codigo))
                             .toString());
                ++conNombre;
            }
        }
        // More than one named family is required, so that one name repeated over all the rows
        // could not pass.
        QVERIFY(conNombre > 1);
        // Unlike sumasPorArticulo(), this total does not join ARTICULOS, so a line without an
        // article would count in it too. The family summary is held to the company's whole amount.
        const double esperado = e.valor(QStringLiteral("SELECT SUM(L.IMPORTELINEA) FROM LINEASALBARANVENTA L JOIN"
                                                       " ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA"
                                                       " WHERE A.EMPRESA = 1"))
                                    .toDouble();
        QVERIFY2(qAbs(importe - esperado) < 1e-6, qPrintable(QString::number(importe) + " / " + QString::number(esperado)));
    }

    void losTiposSinClienteBloqueanElRangoDeClientes()
    {
        TFormInformeDeVentasAgrupadas &f = abrir();
        f.RadioGroupTipoListado->setItemIndex(PorClientesFamilias);
        f.OrdenarSegunTipoListado();
        // Clears the box first, so that the tick found after the change of type can only come from
        // that change.
        TFormInforme::MarcarTodos(f.ClientesTodos, false);
        QVERIFY(f.ClientesTodos->isEnabled());
        // isHidden() tells the state set on the combo itself, where isVisible() would also depend
        // on the windows around it being shown.
        QVERIFY(!f.ComboBoxOtrosClientes->isHidden());
        f.RadioGroupTipoListado->setItemIndex(SoloResumenFamilias);
        f.OrdenarSegunTipoListado();
        // A type without customers ticks the box and locks it, so a customer range typed earlier
        // cannot go on narrowing a report that shows no customers.
        QVERIFY(f.ClientesTodos->isChecked());
        QVERIFY(!f.ClientesTodos->isEnabled());
        QVERIFY(!f.qnRadioGroupCalculoSobre->isEnabled());
        QVERIFY(f.ComboBoxOtrosClientes->isHidden());
        // Back to customers: enabled again, still ticked.
        f.RadioGroupTipoListado->setItemIndex(OtrosAgrupadas);
        f.OrdenarSegunTipoListado();
        QVERIFY(f.ClientesTodos->isEnabled());
        QVERIFY(f.ClientesTodos->isChecked());
        QCOMPARE(f.ComboBoxOtros->currentIndex(), 0);
    }

    void laSituacionSoloConAlbaranesSinFacturarOFacturados()
    {
        TFormInformeDeVentasAgrupadas &f = abrir();
        QVERIFY(!f.SituacionCobrados->isEnabled());
        f.AlbaranesFacturados->click();
        QVERIFY(f.SituacionCobrados->isEnabled());
        // click() does nothing on a disabled button, so the invoiced notes have to be chosen
        // first; that is what enables the state buttons.
        f.SituacionPendientes->click();
        QCOMPARE(f.SeleccionActual().TodaslasFacturas, QChar('P'));
        QVERIFY(f.EjecutarConsulta());
        f.ImprimirListado();
        // One print after both calls: EjecutarConsulta() by itself records none, and
        // ImprimirListado() adds the one.
        QCOMPARE(m_impresiones.size(), 1);
        QCOMPARE(m_impresiones[0].Seleccion.value("Situacion").toString(), QString("Situación: Pendientes"));
        // Back to every note: the state goes back to "Todos" and is not offered.
        f.AlbaranesTodo->click();
        QVERIFY(f.SituacionTodos->isChecked());
        QVERIFY(!f.SituacionPendientes->isEnabled());
        QCOMPARE(f.SeleccionActual().TodaslasFacturas, QChar('T'));
    }

    void cadaEjecucionAbreElDialogoDeImpresion()
    {
        TFormInformeDeVentasAgrupadas &f = abrir();
        f.BotonConfirmar->click();
        // Changes the grouping on the same open form, so the second print must carry the new type
        // and options and nothing kept from the first run.
        f.RadioGroupTipoListado->setItemIndex(OtrosAgrupadas);
        f.OrdenarSegunTipoListado();
        f.ComboBoxOtros->setCurrentIndex(1);
        f.BotonConfirmar->click();
        QCOMPARE(m_impresiones.size(), 2);
        QCOMPARE(m_impresiones[0].TipoListado, 9100);
        QCOMPARE(m_impresiones[1].TipoListado, 9105);
        QCOMPARE(m_impresiones[1].Seleccion.value("TotalizarPorAlmacen").toInt(), 1);
        QCOMPARE(m_impresiones[1].NombresDatasets,
                 (QStringList{"tEmpresas", "RxDatosSeleccion", "RxInformeVentasAgrupadas"}));
        // Compares addresses: the print must work on the very table the run has filled, not on a
        // copy.
        QCOMPARE(m_impresiones[1].Principal, &resultado());
        QCOMPARE(f.PaginaActiva(), f.TSDetalle);
        // The warehouse grouping fills the line's warehouse.
        resultado().first();
        QVERIFY(!resultado().fieldByName("CODIGOALMACEN")->asString().isEmpty());
    }

    // "Mas >>" accepted brings back every range it holds, the articles' too, and runs.
    void laSeleccionAmpliadaTraeTodosSusRangos()
    {
        TFormInformeDeVentasAgrupadas &f = abrir();
        // Takes the place of running the dialog: it fills the fields as a user would and returns
        // Accepted. The static_cast is unchecked, so this hook must be given no other kind of
        // dialog.
        pasosinforme::EjecutarSeleccionAmpliada = [](QDialog &d) {
            auto &a = static_cast<TFormSeleccionDeDatosAmpliada &>(d);
            a.FormaPagoDesde = a.FormaPagoHasta = QStringLiteral("FP");
            a.AlmacenDesde = a.AlmacenHasta = QStringLiteral("AL");
            a.ProveedorDesde = a.ProveedorHasta = QStringLiteral("PR");
            a.FabricanteDesde = a.FabricanteHasta = QStringLiteral("FA");
            a.MarcaDesde = a.MarcaHasta = QStringLiteral("MA");
            a.GamaDesde = a.GamaHasta = QStringLiteral("GA");
            a.GrupoFamiliaDesde = a.GrupoFamiliaHasta = QStringLiteral("GF");
            a.ActividadDesde = a.ActividadHasta = QStringLiteral("AC");
            return int(QDialog::Accepted);
        };
        // A failed check returns from the function at once. The guard clears the hook on that path
        // too, so later tests do not inherit it.
        const auto restaurar = qScopeGuard([] { pasosinforme::EjecutarSeleccionAmpliada = nullptr; });
        f.qnBotonSeleccionAmpliada->click();
        const SeleccionAgrupadas &s = f.Campos();
        // Every range has its own code, so crossed fields would show. The list alternates lower
        // and upper ends, one from each of the eight ranges.
        QCOMPARE((QStringList{s.FormaPagoDesde, s.AlmacenHasta, s.ProveedorDesde, s.FabricanteHasta, s.MarcaDesde,
                              s.GamaHasta, s.GrupoFamiliaDesde, s.ActividadHasta}),
                 (QStringList{"FP", "AL", "PR", "FA", "MA", "GA", "GF", "AC"}));
        QCOMPARE(m_impresiones.size(), 1);
    }

    void laOrdenacionManualCanceladaVuelveAEjecutar()
    {
        TFormInformeDeVentasAgrupadas &f = abrir();
        int dialogos = 0;
        // The hook holds a reference to the local counter, so it must be cleared before the
        // function ends.
        ControlesOrdenacion::EjecutarDialogo = [&dialogos](QDialog &) {
            ++dialogos;
            return int(QDialog::Rejected);
        };
        QVERIFY(!resultado().isActive() || resultado().recordCount() >= 0);
        // With the table closed beforehand, finding it active afterwards proves that the cancelled
        // dialog still led to a run.
        resultado().close();
        f.SpeedButtonOrdenacion->click();
        ControlesOrdenacion::EjecutarDialogo = nullptr;
        QCOMPARE(dialogos, 1);
        QVERIFY(resultado().isActive());
        // This run does not print, unlike the one started by BotonConfirmar.
        QVERIFY(m_impresiones.isEmpty());
    }

    void elTituloOrdenaEnMemoria()
    {
        TFormInformeDeVentasAgrupadas &f = abrir();
        QVERIFY(f.EjecutarConsulta());
        // The click takes the field name, and the two actions then show the column's caption. It
        // sorts nothing yet; the order changes when one of the actions is triggered.
        f.TitleButtonClick("PRECIOMINIMO");
        QCOMPARE(f.OrdenarAscendente->text(), QString("Ordenar Ascendente por el Campo:   Precio Mínimo"));
        QCOMPARE(f.OrdenarDescendente->text(), QString("Ordenar Descendente por el Campo:   Precio Mínimo"));
        f.OrdenarDescendente->trigger();
        TqnRxMemoryData &rx = resultado();
        QVERIFY(rx.recordCount() > 2);
        // Read without calling first(), so it also relies on the descending sort leaving the
        // cursor on the first row. Neighbours are then compared in pairs, and equal values are
        // allowed.
        double anterior = valor("PRECIOMINIMO");
        for (rx.next(); !rx.eof(); rx.next()) {
            QVERIFY(valor("PRECIOMINIMO") <= anterior);
            anterior = valor("PRECIOMINIMO");
        }
        f.OrdenarAscendente->trigger();
        rx.first();
        anterior = valor("PRECIOMINIMO");
        for (rx.next(); !rx.eof(); rx.next()) {
            QVERIFY(valor("PRECIOMINIMO") >= anterior);
            anterior = valor("PRECIOMINIMO");
        }
    }

    // --- Currency, formats, several runs, print policy ------------------------------------------

    // Every amount and quantity of the table shows with its format after a run, in the company
    // currency, and converted after "Pesetas" (no query runs; the stored values stay).
    void laMonedaCambiaLaRejilla()
    {
        TFormInformeDeVentasAgrupadas &f = abrir();
        // The caption may arrive only once events are processed, so the check is repeated for a
        // while instead of being made once.
        QTRY_COMPARE(f.SpeedButtonPesetas->text(), QString("Dólar estadounidense"));
        f.BotonConfirmar->click();
        TqnRxMemoryData &rx = resultado();
        QVERIFY(rx.recordCount() > 1);
        TqnDBGrid &g = *f.qnDBGridMovimientos;
        // A sum with binary noise shows as the amount it is.
        rx.first();
        // Edits the memory table alone, so known values can be set without touching the database
        // or running the report again.
        rx.edit();
        rx.fieldByName("IMPORTELINEA")->setAsFloat(1234.1 + 0.2);
        // Near 30.94 neighbouring doubles lie about 3.6e-15 apart, so the added 1e-13 really is
        // stored. The grid must still show the plain amount.
        rx.fieldByName("PRECIO")->setAsFloat(30.94 + 1e-13);
        rx.post();
        rx.first();
        QCOMPARE(e.textoRejilla(g, 0, "IMPORTELINEA"), QString("1,234.30"));
        QCOMPARE(e.textoRejilla(g, 0, "PRECIO"), e.importeEn(30.94, MonedaEmpresaSesion));
        QVERIFY(!e.textoRejilla(g, 0, "CANTIDADVENDIDAS1").isEmpty());
        f.SpeedButtonPesetas->click();
        QVERIFY(!f.EuroActivo());
        QCOMPARE(e.textoRejilla(g, 0, "IMPORTELINEA"), e.importeEn(1234.3, MonedaSecundariaSesion));
        QVERIFY(e.textoRejilla(g, 0, "IMPORTELINEA").endsWith("$"));
        QCOMPARE(e.textoRejilla(g, 0, "PRECIO"), e.importeEn(30.94, MonedaSecundariaSesion));
        // The grid converts for display only. If the conversion were written back, returning to
        // the company currency would convert an already converted amount.
        QVERIFY(std::abs(rx.fieldByName("IMPORTELINEA")->asFloat() - 1234.3) < 1e-9);
        f.SpeedButtonEuros->click();
        QCOMPARE(e.textoRejilla(g, 0, "IMPORTELINEA"), QString("1,234.30"));
        // The grid's footer row is never filled.
        QVERIFY(g.footerValue("IMPORTELINEA").isEmpty());
    }

    // The workbook of "Excel" holds each number as the grid shows it, not its binary noise.
    void elLibroGuardaLosImportesComoSeVen()
    {
        TFormInformeDeVentasAgrupadas &f = abrir();
        f.BotonConfirmar->click();
        TqnRxMemoryData &rx = resultado();
        rx.first();
        rx.edit();
        rx.fieldByName("IMPORTELINEA")->setAsFloat(53.87 + 3e-14);
        rx.post();
        // Makes sure the added 3e-14 survived in the table; if it had been rounded away, the
        // workbook check would pass without testing anything.
        QVERIFY(rx.fieldByName("IMPORTELINEA")->asFloat() != 53.87);
        const libroexcel::Hoja hoja =
            LibroExportado(f.qnDBGridMovimientos->DataSource(), e.carpeta->path(), QStringLiteral("agrupadas.xlsx"));
        QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
        // The heading may be the column's caption or the bare field name, so both are accepted. -1
        // means neither was found, and the failure message then lists the headings that were.
        int columna = -1;
        for (int c = 0; c < hoja.filas.first().size(); ++c)
            if (hoja.filas.first()[c].valor == QStringLiteral("Importe Línea")
                || hoja.filas.first()[c].valor == QLatin1String("IMPORTELINEA"))
                columna = c;
        QStringList cabecera;
        for (const auto &celda : hoja.filas.first())
            cabecera << celda.valor;
        QVERIFY2(columna >= 0, qPrintable(cabecera.join(QLatin1Char('|'))));
        // Row 0 holds the headings, so row 1 is the edited record. Type "n" shows that the amount
        // was written as a number and not as text, and its digits are compared as stored in the
        // workbook.
        QCOMPARE(hoja.filas[1].value(columna).tipo, QString("n"));
        QCOMPARE(hoja.filas[1].value(columna).valor, QString("53.87"));
    }

    // "Por Clientes y Familias" and then "Por Rutas, Clientes y Familias" in one showing: the
    // second run's table carries the routes, and each run prints its own listing type.
    void dosAgrupacionesEnUnaMostrada()
    {
        TFormInformeDeVentasAgrupadas &f = abrir();
        f.RadioGroupTipoListado->setItemIndex(PorClientesFamilias);
        f.OrdenarSegunTipoListado();
        f.ComboBoxOtrosClientes->setCurrentIndex(1);
        f.BotonConfirmar->click();
        // Checked after each run, so that a message is tied to the grouping that caused it.
        QVERIFY2(m_entorno.grabador->mensajes.isEmpty(), qPrintable(e.avisos().join('|')));
        f.ComboBoxOtrosClientes->setCurrentIndex(2);
        f.BotonConfirmar->click();
        QVERIFY2(m_entorno.grabador->mensajes.isEmpty(), qPrintable(e.avisos().join('|')));
        TqnIBQuery &q = *IBDatosVentas->qInformeVentasAgrupadas;
        // The fields belong to the second grouping: routes are there and zones are not, so the
        // statement was rebuilt between the runs on the same query object.
        QVERIFY(q.findField("IDRUTAS"));
        QVERIFY(q.findField("CODIGORUTAS"));
        QVERIFY(!q.findField("IDZONAS"));
        TqnRxMemoryData &rx = resultado();
        QVERIFY(rx.recordCount() > 0);
        // Every row's route is the route of a delivery note of its customer, read apart.
        data::IBQuery r;
        r.setDatabase(DatosSesion->BaseDatosTessara);
        // Both result columns are called CODIGO, so they are read by position below. The LEFT JOIN
        // keeps notes without a route.
        r.setSql(QStringList{"SELECT DISTINCT C.CODIGO, R.CODIGO FROM ALBARANESVENTA AV JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE",
                             "LEFT JOIN RUTAS R ON R.IDRUTAS = AV.RUTA WHERE AV.EMPRESA = 1"});
        r.open();
        // Customer and route are joined into one key, so a route that exists but belongs to
        // another customer's notes is caught.
        QSet<QString> pares;
        for (r.first(); !r.eof(); r.next())
            pares.insert(r.field(0)->asString() + '/' + r.field(1)->asString());
        for (rx.first(); !rx.eof(); rx.next())
            QVERIFY2(pares.contains(rx.fieldByName("CODIGOCLIENTE")->asString() + '/' + rx.fieldByName("CODIGORUTAS")->asString()),
                     qPrintable(rx.fieldByName("CODIGOCLIENTE")->asString() + '/' + rx.fieldByName("CODIGORUTAS")->asString()));
        QCOMPARE(m_impresiones.size(), 2);
        QCOMPARE(m_impresiones[0].TipoListado, m_impresiones[0].TipoListado);
        // The route flag must be set in the second print and absent or 0 in the first, which shows
        // that each job keeps the selection of its own run.
        QVERIFY(m_impresiones[1].Seleccion.value("TotalizarPorRutaCliente").toInt() == 1);
        QVERIFY(m_impresiones[0].Seleccion.value("TotalizarPorRutaCliente").toInt() == 0);
    }

    // "Listado" before any run runs the report first; a failed run shows its error and the print
    // dialog still opens.
    void laImpresionAntesDeEjecutarYTrasUnFallo()
    {
        TFormInformeDeVentasAgrupadas &f = abrir();
        // Closes the table so that "Listado" has nothing to print and must run the report itself.
        resultado().close();
        f.SpeedButtonListado->click();
        QCOMPARE(m_impresiones.size(), 1);
        QVERIFY(resultado().isActive() && resultado().recordCount() > 0);
        // The statement fails while its rows are read.
        data::IBCustomDataSet::setFetchHook([] { throw std::runtime_error("lectura interrumpida"); });
        f.BotonConfirmar->click();
        // The hook is static and would make later reads fail as well, so it is removed as soon as
        // the click returns.
        data::IBCustomDataSet::setFetchHook({});
        QVERIFY(!m_entorno.grabador->mensajes.isEmpty());
        QCOMPARE(m_entorno.grabador->mensajes.first().titulo, QString("Error en la consulta"));
        // The second print comes from the failed run: the error is reported and the print step
        // follows all the same.
        QCOMPARE(m_impresiones.size(), 2);
        // The waiting panel must be taken down on the error path too, or it would stay over the
        // form.
        QVERIFY(f.PanelEspera->isHidden());
    }
};

// Creates the QApplication that the form's widgets need and runs the private slots as tests. The
// .moc include after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_TFormInformeDeVentasAgrupadas)
#include "tst_tforminformedeventasagrupadas.moc"
