/*
 * Drives the quotations report form through its buttons, radio groups and paging calls, then
 * checks the queries, the grids, the labels and the recorded prints it leaves behind. Qt Test
 * calls init() before each test function and each data row, which puts the sample data in a known
 * state, and cleanup() after it. Tests open the form with abrir(), mode 0 for the header listing
 * and 1 for the line detail, run it with BotonConfirmar and read the rows from the shared
 * IBDatosVentas module. Expected figures often come from separate SQL through leer(), so the
 * report is not compared only with itself.
 */
#include "controls/busy/busypanel.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "core/modules/tibdatosventas.h"
#include "platform/firebird/statement.h"
#include "platform/sqldata/ibquery.h"
#include "core/data/mensajesimple.h"
#include "reports/comun/serviciosinformes.h"
#include "reports/ventas/presupuestos/tforminformepresupuestosdeventas.h"
#include "shell/principal/registroformularios.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/support/impresiongrabada.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

// The quotations report on the sample database (company 1: three quotations, the third created
// by a user who does not exist): both modes, the state, the profit, the totals, paging and a print
// after every run.
class tst_TFormInformePresupuestosDeVentas : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormInformePresupuestosDeVentas> e;
    // Both references bind to parts of the fixture declared just above. Members are initialised in
    // declaration order, so the fixture has to stay declared before them.
    EntornoModulos &m_entorno = e.modulos;
    QList<ImpresionGrabada> &m_impresiones = e.impresiones;

    // Opens the form in the given mode and ticks all dates, so a test that cares about something
    // else is not narrowed by a date range. The caller gets a reference and does not delete the
    // form.
    TFormInformePresupuestosDeVentas &abrir(int modo)
    {
        // The mode goes in through the callback handed to the fixture, not by assignment to the
        // form it returns. Inside the lambda, f is its own parameter: it hides the outer f, which
        // is not bound yet while this call runs.
        TFormInformePresupuestosDeVentas &f = e.abrir([modo](TFormInformePresupuestosDeVentas &f) { f.Tipo_Entrada = modo; });
        TFormInforme::MarcarTodos(f.FechasTodas, true);
        return f;
    }

    // Reads the global pointer on each call instead of keeping a copy, so the module must exist by
    // the time a test uses it.
    static TIBDatosVentas &m() { return *IBDatosVentas; }

    // A number read apart from the report.
    double leer(const char *sql)
    {
        // A query object of its own leaves the report's datasets and their current row untouched.
        // It reads the first field of the first row, so callers pass a COUNT or SUM without GROUP
        // BY, which gives exactly one row. The result is a double, and counts are cast back to int
        // by the caller.
        data::IBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        q.setSql(QString::fromUtf8(sql));
        q.open();
        return q.field(0)->asFloat();
    }

private slots:
    void initTestCase() { e.iniciar(); }

    // Other tests rely on these values. The states 'C' and 'P' feed elEstadoElige(), which expects
    // one confirmed and one pending quotation. The line with amount 0 and cost 4 gives a profit of
    // 0 - 4 = -4 and no amount to divide by, which elDetalleConBeneficioYTotales() checks. MIN
    // picks a single line, so exactly one is changed.
    void init()
    {
        // The first quotation confirmed, the second pending; one line of the first with amount 0.
        e.preparar({"UPDATE PRESUPUESTOSVENTA SET ESTADO = 'C' WHERE EMPRESA = 1 AND NUMERO = 1",
                    "UPDATE PRESUPUESTOSVENTA SET ESTADO = 'P' WHERE EMPRESA = 1 AND NUMERO = 2",
                    "UPDATE LINEASPRESUPUESTOVENTA SET IMPORTELINEA = 0, PRECIOMEDIOCOSTE = 4"
                    " WHERE IDLINEASPRESUPUESTOVENTA = (SELECT MIN(L.IDLINEASPRESUPUESTOVENTA)"
                    " FROM LINEASPRESUPUESTOVENTA L JOIN PRESUPUESTOSVENTA P ON P.IDPRESUPUESTOSVENTA ="
                    " L.PRESUPUESTOVENTA WHERE P.EMPRESA = 1 AND P.NUMERO = 1)"});
    }

    // Runs after a failed test too, so a QCOMPARE that returns early from a test still gets its
    // clean-up.
    void cleanup() { e.liberar(); }

    void elAbridorEncuentraSusPropiedadesYPaginas()
    {
        TFormInformePresupuestosDeVentas f;
        // TSDetalleArticulo appears twice, first hidden and then visible. The page is expected to
        // end visible, so the settings have to be applied in list order with the last one winning.
        AplicarAjustes(&f, {{"", "Tipo_Entrada", 1}, {"TSDetalleArticulo", "TabVisible", false},
                            {"TSDetalleAlbaran", "TabVisible", false}, {"TSDetalleArticulo", "TabVisible", true}});
        QCOMPARE(f.Tipo_Entrada, 1);
        QTabWidget *t = f.PageControlOpciones;
        QVERIFY(!t->isTabVisible(t->indexOf(f.TSDetalleAlbaran)));
        QVERIFY(t->isTabVisible(t->indexOf(f.TSDetalleArticulo)));
        // The trailing space is part of the title; the comparison is exact.
        QCOMPARE(t->tabText(t->indexOf(f.TSDetalleAlbaran)), QString("Detalle Presupuestos "));
    }

    void laCabeceraDejaFueraElPresupuestoSinUsuarioDeAlta()
    {
        TFormInformePresupuestosDeVentas &f = abrir(0);
        QCOMPARE(f.fcLabelTitulo->text(), QString("Informe Presupuestos de Venta: Resumen Cabeceras"));
        // isVisibleTo() tells whether the panel would show if the form were shown, so the check
        // does not depend on the form being on the screen.
        QVERIFY(!f.PanelArticulos->isVisibleTo(&f));
        f.BotonConfirmar->click();
        TqnIBQuery &q = *m().qInformePresupuestosVenta;
        QVERIFY(q.isActive());
        QCOMPARE(q.recordCount(), 2);
        // The set makes the check independent of row order. It would also swallow a repeated
        // quotation, which the record count of 2 above rules out.
        QSet<int> numeros;
        for (q.first(); !q.eof(); q.next())
            numeros.insert(q.fieldByName("NUMERO")->asInteger());
        QCOMPARE(numeros, (QSet<int>{1, 2}));
        QCOMPARE(m_impresiones.size(), 1);
        QCOMPARE(m_impresiones[0].TipoListado, 9050);
        // Compared as a list, so the order in which the datasets are passed to the print counts as
        // well as their names.
        QCOMPARE(m_impresiones[0].NombresDatasets,
                 (QStringList{"tEmpresas", "RxDatosSeleccion", "qTotalesInformePresupuestosVenta",
                              "qInformePresupuestosVenta"}));
        QCOMPARE(f.PaginaActiva(), f.TSDetalleAlbaran);
        // The totals add the two quotations.
        const double total = leer("SELECT SUM(IMPORTEPRESUPUESTO) FROM PRESUPUESTOSVENTA WHERE EMPRESA = 1 AND NUMERO IN (1, 2)");
        QVERIFY(std::abs(m().qTotalesInformePresupuestosVenta->fieldByName("IMPORTEPRESUPUESTO")->asFloat() - total) < 1e-6);
        // The gross amount's column shows its total, whose field has another name.
        const QString bruto = m().qTotalesInformePresupuestosVenta->fieldByName("IMPORTEBRUTOPRESUPUESTO")->displayText();
        // Without this, the footer comparison that follows could pass with two empty texts.
        QVERIFY(!bruto.isEmpty());
        QCOMPARE(f.qnDBGridMovimientos->footerValue("IMPORTEBRUTOPRESUPUESTOSVENTA"), bruto);
        // A second run prints again.
        f.BotonConfirmar->click();
        QCOMPARE(m_impresiones.size(), 2);
    }

    // Each row gives the index in the state group, the rows expected and the text sent to the
    // print. With the states set by init(), quotation 2 is the pending one and quotation 1 the
    // confirmed one, and neither is cancelled, hence 0 rows. The third quotation never counts,
    // because it has no creating user.
    void elEstadoElige_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("filas");
        QTest::addColumn<QString>("texto");
        QTest::newRow("pending") << 1 << 1 << "Tipo Documentos: Pendientes Confirmar";
        QTest::newRow("confirmed") << 2 << 1 << "Tipo Documentos: Confirmados";
        QTest::newRow("cancelled") << 3 << 0 << "Tipo Documentos: Cancelados";
    }
    void elEstadoElige()
    {
        QFETCH(int, estado);
        QFETCH(int, filas);
        QFETCH(QString, texto);
        TFormInformePresupuestosDeVentas &f = abrir(0);
        f.RadioGroupTipoDocumentoConsulta->setItemIndex(estado);
        f.BotonConfirmar->click();
        QCOMPARE(m().qInformePresupuestosVenta->recordCount(), filas);
        // last() needs a recorded print, so the run for cancelled quotations has to print as well,
        // even with 0 rows.
        QCOMPARE(m_impresiones.last().Seleccion.value("Situacion").toString(), texto);
    }

    void elDetalleConBeneficioYTotales()
    {
        TFormInformePresupuestosDeVentas &f = abrir(1);
        QVERIFY(f.PanelArticulos->isVisibleTo(&f));
        // The detail opens with its column list, kept for the column dialog.
        QCOMPARE(f.Articulos->ListaInicial.size(), 54);
        // Each entry holds the field, a number and the heading, separated by tabs. The first is
        // compared only by its beginning, while the percentage entry below must match whole.
        QVERIFY(f.Articulos->ListaInicial.first().startsWith("CODIGOSERIE\t4\tSerie"));
        QVERIFY(f.Articulos->ListaInicial.contains("PORCENTAJEBENEFICIO\t10\t% Beneficio"));
        QCOMPARE(f.qnDBGridArticulos->Selected, f.Articulos->ListaInicial);
        f.RadioGroupTipoListado->setItemIndex(4);
        // Called by hand after the type is chosen, so the test does not rely on the radio group to
        // trigger the ordering.
        f.OrdenarSegunTipoListado();
        f.BotonConfirmar->click();
        TqnIBQuery &q = *m().qLineasPresupuestoArticulos;
        QVERIFY(q.isActive());
        const int lineas = int(leer("SELECT COUNT(*) FROM LINEASPRESUPUESTOVENTA L JOIN PRESUPUESTOSVENTA P"
                                    " ON P.IDPRESUPUESTOSVENTA = L.PRESUPUESTOVENTA WHERE P.EMPRESA = 1 AND P.NUMERO IN (1, 2)"));
        // With more than two lines, the count that follows can tell a row per line from a row per
        // quotation.
        QVERIFY(lineas > 2);
        QCOMPARE(q.recordCount(), lineas);
        int cero = 0;
        for (q.first(); !q.eof(); q.next()) {
            const double importe = q.fieldByName("IMPORTELINEA")->asFloat();
            const double coste = q.fieldByName("PRECIOMEDIOCOSTE")->asFloat();
            // The cost is taken as it stands, not multiplied by a quantity. A line with amount 50
            // and cost 40 has a profit of 10 and, in the branch below, a percentage of 10 * 100 /
            // 50 = 20.
            QVERIFY(std::abs(q.fieldByName("IMPORTEBENEFICIO")->asFloat() - (importe - coste)) < 1e-6);
            // An exact comparison is enough because init() writes a plain 0. The percentage must
            // then be 0 instead of a division by zero, while the profit still shows the whole cost
            // as a loss.
            if (importe == 0) {
                QCOMPARE(q.fieldByName("PORCENTAJEBENEFICIO")->asFloat(), 0.0);
                QCOMPARE(q.fieldByName("IMPORTEBENEFICIO")->asFloat(), -4.0);
                ++cero;
            } else {
                QVERIFY(std::abs(q.fieldByName("PORCENTAJEBENEFICIO")->asFloat() - (importe - coste) * 100 / importe) < 1e-6);
            }
        }
        // Proves that the zero branch was really reached, and that the line prepared in init() is
        // the only one with amount 0.
        QCOMPARE(cero, 1);
        // The freight of a quotation is added once per selected line.
        const double portes = leer("SELECT SUM(P.PORTES) FROM LINEASPRESUPUESTOVENTA L JOIN PRESUPUESTOSVENTA P"
                                   " ON P.IDPRESUPUESTOSVENTA = L.PRESUPUESTOVENTA WHERE P.EMPRESA = 1 AND P.NUMERO IN (1, 2)");
        // The join in the expected query repeats the quotation's freight for each of its lines: a
        // quotation with freight 10 and three lines adds 30, not 10.
        QVERIFY(std::abs(m().qTotalesLineasPresupuestoArticulos->fieldByName("PORTES")->asFloat() - portes) < 1e-6);
        QCOMPARE(m_impresiones.last().TipoListado, 9043);
        QCOMPARE(f.PaginaActiva(), f.TSDetalleArticulo);
    }

    // The price column's button shows the article's average sale price over every selected line of
    // it, on this page or not: paged by quotations, the first page's article still averages the
    // lines of both quotations.
    void elPrecioMedioDelArticulo()
    {
        TFormInformePresupuestosDeVentas &f = abrir(1);
        f.AgruparArticulosPor->setItemIndex(4);
        f.BotonConfirmar->click();
        TqnIBQuery &q = *m().qLineasPresupuestoArticulos;
        QVERIFY(q.recordCount() > 0);
        q.first();
        // The article is whatever the first row holds. The expected figures then take its lines
        // from both quotations, although the page on screen holds only one.
        const int articulo = q.fieldByName("ARTICULO")->asInteger();
        const QString desde = QStringLiteral(" FROM LINEASPRESUPUESTOVENTA L JOIN PRESUPUESTOSVENTA P ON"
                                             " P.IDPRESUPUESTOSVENTA = L.PRESUPUESTOVENTA WHERE P.EMPRESA = 1"
                                             " AND P.NUMERO IN (1, 2) AND L.ARTICULO = %1")
                                  .arg(articulo);
        const double importe = leer(qPrintable("SELECT SUM(L.IMPORTELINEA)" + desde));
        const double c1 = leer(qPrintable("SELECT SUM(L.CANTIDADPEDIDASTOCK1)" + desde));
        const double c2 = leer(qPrintable("SELECT SUM(L.CANTIDADPEDIDASTOCK2)" + desde));
        // A zero first quantity would mean dividing by zero below, and a zero amount would give
        // averages of 0 that prove nothing.
        QVERIFY(c1 != 0 && importe != 0);
        const QLocale es(QLocale::Spanish, QLocale::Spain);
        // Two decimals with the Spanish comma, and 0 when the second quantity is zero. An amount
        // of 100 over quantities 8 and 0 gives "12,50" and "0,00".
        const QString esperado = QStringLiteral("Precio Medio de Venta\nSobre stock1: %1\n\nSobre stock2: %2")
                                     .arg(es.toString(importe / c1, 'f', 2),
                                          es.toString(c2 != 0 ? importe / c2 : 0, 'f', 2));
        f.qnDBGridArticulos->expandir();
        QVERIFY(f.qnDBGridArticulos->expandido());
        QCOMPARE(f.PanelPrecioMedio->text(), esperado);
        // Folded and opened again on the same row, it shows the same figures.
        f.qnDBGridArticulos->plegar();
        f.qnDBGridArticulos->expandir();
        QCOMPARE(f.PanelPrecioMedio->text(), esperado);
    }

    // A customer range limits the detail's rows and its totals to that customer's lines.
    void unClienteDaSoloSusLineas()
    {
        const QString cliente = e.modulos
                                    .leer(QStringLiteral("SELECT C.CODIGO FROM PRESUPUESTOSVENTA P JOIN CLIENTES C"
                                                         " ON C.IDCLIENTES = P.CLIENTE WHERE P.EMPRESA = 1 AND P.NUMERO = 2"),
                                          {}, [](fb::Statement &st) { return st.value(0).toString(); })
                                    .first();
        const int suyas = int(leer(qPrintable(
            QStringLiteral("SELECT COUNT(*) FROM LINEASPRESUPUESTOVENTA L JOIN PRESUPUESTOSVENTA P ON P.IDPRESUPUESTOSVENTA"
                           " = L.PRESUPUESTOVENTA JOIN CLIENTES C ON C.IDCLIENTES = P.CLIENTE WHERE P.EMPRESA = 1"
                           " AND P.NUMERO IN (1, 2) AND C.CODIGO = '%1'")
                .arg(cliente))));
        const int todas = int(leer("SELECT COUNT(*) FROM LINEASPRESUPUESTOVENTA L JOIN PRESUPUESTOSVENTA P"
                                   " ON P.IDPRESUPUESTOSVENTA = L.PRESUPUESTOVENTA WHERE P.EMPRESA = 1 AND P.NUMERO IN (1, 2)"));
        // The customer must own some of the lines but not all of them. If both quotations belonged
        // to the same customer, a filter that did nothing would pass the test.
        QVERIFY(suyas > 0 && suyas < todas);
        TFormInformePresupuestosDeVentas &f = abrir(1);
        // "All customers" is unticked before the limits are typed; the same code in both makes a
        // range of one customer.
        TFormInforme::MarcarTodos(f.ClientesTodos, false);
        f.ClientesDesde->setText(cliente);
        f.ClientesHasta->setText(cliente);
        f.BotonConfirmar->click();
        // The run must accept the range without raising a warning.
        QCOMPARE(e.avisos(), QStringList());
        TqnIBQuery &q = *m().qLineasPresupuestoArticulos;
        QCOMPARE(q.recordCount(), suyas);
        double importe = 0;
        for (q.first(); !q.eof(); q.next()) {
            QCOMPARE(q.fieldByName("CODIGOCLIENTE")->asString(), cliente);
            importe += q.fieldByName("IMPORTELINEA")->asFloat();
        }
        // The totals come from a query of their own, so this checks that the customer filter
        // reached it as well as the rows.
        QVERIFY(std::abs(m().qTotalesLineasPresupuestoArticulos->fieldByName("IMPORTELINEA")->asFloat() - importe) < 1e-6);
    }

    // Only the listing types with a sub-choice show their combo: customers' for "Por Clientes",
    // articles' for "Por Familias".
    void cadaTipoMuestraSuSubopcion_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("clientes");
        QTest::addColumn<bool>("articulos");
        // The same index means different types in each mode: 1 is agents in the header listing but
        // families in the detail, and customers are 0 in the first and 3 in the second.
        QTest::newRow("header, customers") << 0 << 0 << true << false;
        QTest::newRow("header, agents") << 0 << 1 << false << false;
        QTest::newRow("detail, articles") << 1 << 0 << false << false;
        QTest::newRow("detail, families") << 1 << 1 << false << true;
        QTest::newRow("detail, agents") << 1 << 2 << false << false;
        QTest::newRow("detail, customers") << 1 << 3 << true << false;
    }
    void cadaTipoMuestraSuSubopcion()
    {
        QFETCH(int, modo);
        QFETCH(int, tipo);
        QFETCH(bool, clientes);
        QFETCH(bool, articulos);
        TFormInformePresupuestosDeVentas &f = abrir(modo);
        f.RadioGroupTipoListado->setItemIndex(tipo);
        f.OrdenarSegunTipoListado();
        QCOMPARE(f.ComboBoxOtrosClientes->isVisibleTo(&f), clientes);
        QCOMPARE(f.ComboBoxOtrosArticulos->isVisibleTo(&f), articulos);
    }

    void paginarPorPresupuestos()
    {
        TFormInformePresupuestosDeVentas &f = abrir(1);
        f.AgruparArticulosPor->setItemIndex(4);
        f.BotonConfirmar->click();
        QCOMPARE(f.GroupBy, QString("Presupuestos"));
        TqnIBQuery &q = *m().qLineasPresupuestoArticulos;
        // The loop that follows would pass without checking anything on an empty page, so rows are
        // required first.
        QVERIFY(q.recordCount() > 0);
        for (q.first(); !q.eof(); q.next())
            QCOMPARE(q.fieldByName("NUMERO")->asInteger(), 1);
        QVERIFY(f.EditAgrupadoArticulosPor->text().endsWith(" / 1"));
        QCOMPARE(f.LabelAgrupadoArticulosPor->text(), QString("Presupuesto"));
        // Moving to the next group reloads the same query object, so q now reads the new page.
        f.GrupoSiguiente();
        QVERIFY(q.recordCount() > 0);
        for (q.first(); !q.eof(); q.next())
            QCOMPARE(q.fieldByName("NUMERO")->asInteger(), 2);
        // The third quotation has no creating user: its page is empty.
        f.GrupoSiguiente();
        QCOMPARE(q.recordCount(), 0);
        // Paging runs never print.
        QCOMPARE(m_impresiones.size(), 1);
    }

    // "Buscar uno en concreto" searches the group list itself; the quotation chosen becomes the page.
    void buscarUnGrupoEnConcreto()
    {
        TFormInformePresupuestosDeVentas &f = abrir(1);
        QVERIFY(!f.SpeedButtonBuscarGrupoArticulo->isEnabled()); // "Ninguno"
        f.AgruparArticulosPor->setItemIndex(4);
        f.BotonConfirmar->click();
        QVERIFY(f.SpeedButtonBuscarGrupoArticulo->isEnabled());
        // the search window shows the quotations by series and number
        QCOMPARE(f.qnDBEditLookupGrupoArticulo->FormatoCampos,
                 QStringList({"SERIEDOCUMENTO@6@Serie", "NUMERO@10@Número"}));
        // Moves to quotation 2 first. Otherwise the page would already be on quotation 1 and the
        // search for it would prove nothing.
        f.GrupoSiguiente();
        QVERIFY(f.EditAgrupadoArticulosPor->text().endsWith(" / 2"));
        TqnIBQuery &q = *m().qLineasPresupuestoArticulos;
        // Picks a result without opening the search window. With these flags it takes the first of
        // the list; with the last two swapped, as further down, it takes the last.
        f.qnDBEditLookupGrupoArticulo->CargarDataSetResultadoSinVentana(QString(), true, true, false);
        QVERIFY(f.EditAgrupadoArticulosPor->text().endsWith(" / 1"));
        QVERIFY(q.recordCount() > 0);
        for (q.first(); !q.eof(); q.next())
            QCOMPARE(q.fieldByName("NUMERO")->asInteger(), 1);
        // the last of the company's list: quotation 2
        f.qnDBEditLookupGrupoArticulo->CargarDataSetResultadoSinVentana(QString(), true, false, true);
        QVERIFY(f.EditAgrupadoArticulosPor->text().endsWith(" / 2"));
        QVERIFY(q.recordCount() > 0);
        for (q.first(); !q.eof(); q.next())
            QCOMPARE(q.fieldByName("NUMERO")->asInteger(), 2);
        // searching runs no print
        QCOMPARE(m_impresiones.size(), 1);
        // by days there is no list to search
        f.AgruparArticulosPor->setItemIndex(2);
        // Applies the new grouping without a run, so the group name and the button must change
        // before any query is executed again.
        f.PrepararPaginacion();
        QCOMPARE(f.GroupBy, QString("Fechas"));
        QVERIFY(!f.SpeedButtonBuscarGrupoArticulo->isEnabled());
    }

    void lasOrdenacionesCorren_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("combo");
        QTest::addColumn<int>("nombre");
        // The last two numbers are the index of the sub-choice combo and that of OrdenarPor, where
        // 1 asks for order by name.
        QTest::newRow("header, zones by name") << 0 << 0 << 2 << 1;
        QTest::newRow("header, agents by name") << 0 << 1 << 0 << 1;
        QTest::newRow("header, creating user") << 0 << 3 << 0 << 0;
        QTest::newRow("header, customers by name") << 0 << 4 << 0 << 1;
        QTest::newRow("detail, families by name") << 1 << 1 << 2 << 1;
        QTest::newRow("detail, customers by name") << 1 << 3 << 0 << 1;
    }
    void lasOrdenacionesCorren()
    {
        QFETCH(int, modo);
        QFETCH(int, tipo);
        QFETCH(int, combo);
        QFETCH(int, nombre);
        TFormInformePresupuestosDeVentas &f = abrir(modo);
        f.RadioGroupTipoListado->setItemIndex(tipo);
        // Only the detail by families takes its sub-choice from the articles' combo; the other
        // rows set the customers' one, with index 0 except for zones.
        f.OrdenarSegunTipoListado();
        (modo == 1 && tipo == 1 ? f.ComboBoxOtrosArticulos : f.ComboBoxOtrosClientes)->setCurrentIndex(combo);
        f.OrdenarPor->setCurrentIndex(nombre);
        // Builds the ordering from the choices just made, so it has to come after both combos are
        // set and before the run.
        f.OrdenarSubopcion();
        // An empty ordering would let the query run and the test pass without trying any order.
        QVERIFY(!f.Orden.OrderBy.isEmpty());
        f.BotonConfirmar->click();
        TqnIBQuery &q = modo == 1 ? *m().qLineasPresupuestoArticulos : *m().qInformePresupuestosVenta;
        // On failure the message shows the ordering text, which is what differs from one data row
        // to the next.
        QVERIFY2(q.isActive(), qPrintable(f.Orden.OrderBy));
        QVERIFY(q.recordCount() > 0);
    }

    // --- Currency, several runs, print policy -------------------------------------------------

    // The grid and its footer show the company currency's format after a run ("1,234.50", not
    // "1234.5"), and the secondary currency's converted amounts after "Pesetas", with no query.
    void laMonedaCambiaRejillaYPie()
    {
        // 1234.5 is written differently with and without the currency format, and 0.2 makes the
        // total 1234.7 differ from the single row, so the cell and the footer cannot be confused.
        m_entorno.ejecutar({"UPDATE PRESUPUESTOSVENTA SET IMPORTEPRESUPUESTO = 1234.5 WHERE EMPRESA = 1 AND NUMERO = 1",
                            "UPDATE PRESUPUESTOSVENTA SET IMPORTEPRESUPUESTO = 0.2 WHERE EMPRESA = 1 AND NUMERO = 2"});
        TFormInformePresupuestosDeVentas &f = abrir(0);
        // Keeps processing events until the text matches or the wait runs out, so the button may
        // get its caption after abrir() has returned.
        QTRY_COMPARE(f.SpeedButtonPesetas->text(), QString("Dólar estadounidense"));
        f.BotonConfirmar->click();
        TqnIBQuery &q = *m().qInformePresupuestosVenta;
        TqnDBGrid &g = *f.qnDBGridMovimientos;
        // The position of quotation 1 is found by walking the rows, so the test does not assume an
        // order.
        int fila = -1, i = 0;
        for (q.first(); !q.eof(); q.next(), ++i)
            if (q.fieldByName("NUMERO")->asInteger() == 1)
                fila = i;
        QVERIFY(fila >= 0);
        const double total = m().qTotalesInformePresupuestosVenta->fieldByName("IMPORTEPRESUPUESTO")->asFloat();
        QVERIFY(std::abs(total - 1234.7) < 1e-9);
        QCOMPARE(e.textoRejilla(g, fila, "IMPORTEPRESUPUESTO"), QString("1,234.50"));
        // The line above fixes the expected text by hand. This one shows that the fixture's
        // formatter agrees with it, so the formatter can supply the expected texts from here on.
        QCOMPARE(e.textoRejilla(g, fila, "IMPORTEPRESUPUESTO"), e.importeEn(1234.5, MonedaEmpresaSesion));
        QCOMPARE(g.footerValue("IMPORTEPRESUPUESTO"), e.importeEn(total, MonedaEmpresaSesion));
        // Changes the amount in the database behind the loaded rows. If the currency button ran
        // the query again, the grid would show 7 converted instead of 1234.5.
        m_entorno.ejecutar("UPDATE PRESUPUESTOSVENTA SET IMPORTEPRESUPUESTO = 7 WHERE EMPRESA = 1 AND NUMERO = 1");
        f.SpeedButtonPesetas->click();
        QVERIFY(!f.EuroActivo());
        QCOMPARE(f.MonedaActual, MonedaSecundariaSesion);
        const QString dolares = e.importeEn(1234.5, MonedaSecundariaSesion);
        // Makes sure the converted text really differs from the company currency's; otherwise the
        // grid check below would also pass with nothing converted.
        QVERIFY2(dolares.endsWith("$") && dolares != e.importeEn(1234.5, MonedaEmpresaSesion), qPrintable(dolares));
        QCOMPARE(e.textoRejilla(g, fila, "IMPORTEPRESUPUESTO"), dolares);
        QCOMPARE(g.footerValue("IMPORTEPRESUPUESTO"), e.importeEn(total, MonedaSecundariaSesion));
        // Both pages' pairs move together; back to the company currency.
        QVERIFY(!f.SpeedButtonPesetasArticulos->isEnabled() && f.SpeedButtonEurosArticulos->isEnabled());
        // Going back must give 1,234.50 again, not the 7 now stored, so this button does not query
        // either.
        f.SpeedButtonEuros->click();
        QCOMPARE(e.textoRejilla(g, fila, "IMPORTEPRESUPUESTO"), QString("1,234.50"));
        QCOMPARE(g.footerValue("IMPORTEPRESUPUESTO"), e.importeEn(total, MonedaEmpresaSesion));
    }

    // "Por Serie y Número" and then "Por Clientes" in one showing: each run prints its own type,
    // and the second lists the quotations in the customers' order.
    void dosTiposDeListadoEnUnaMostrada()
    {
        TFormInformePresupuestosDeVentas &f = abrir(0);
        f.BotonConfirmar->click();
        TqnIBQuery &q = *m().qInformePresupuestosVenta;
        // The field names of the first run are kept, because changing the listing type must leave
        // the same set of fields in the query.
        const QStringList campos = EntornoModulos::nombresCampos(q);
        f.RadioGroupTipoListado->setItemIndex(4);
        f.OrdenarSegunTipoListado();
        f.BotonConfirmar->click();
        QCOMPARE(m_impresiones.size(), 2);
        QCOMPARE(m_impresiones[0].TipoListado, 9050);
        QCOMPARE(m_impresiones[1].TipoListado, 9055);
        QCOMPARE(EntornoModulos::nombresCampos(q), campos);
        QCOMPARE(q.recordCount(), 2);
        QStringList clientes, ordenados;
        for (q.first(); !q.eof(); q.next())
            clientes << q.fieldByName("CODIGOCLIENTE")->asString();
        ordenados = clientes;
        // Codes are sorted as text, not as numbers, so "10" comes before "9". The rows must
        // already be in that order.
        std::sort(ordenados.begin(), ordenados.end());
        QCOMPARE(clientes, ordenados);
        // The grid must hold the two rows of the second run only, not add them to those of the
        // first.
        QCOMPARE(f.qnDBGridMovimientos->model()->rowCount(), 2);
    }

    // A failed run shows its error and the print dialog still opens; "Listado" before any run runs
    // the report first.
    void laImpresionTrasUnFalloYAntesDeEjecutar()
    {
        TFormInformePresupuestosDeVentas &f = abrir(0);
        f.SpeedButtonListado->click();
        QCOMPARE(m_impresiones.size(), 1);
        QVERIFY(m().qInformePresupuestosVenta->isActive());
        QCOMPARE(m().qInformePresupuestosVenta->recordCount(), 2);
        QStringList simples;
        // The handler writes to a local list captured by reference, so the previous one has to be
        // restored before the function ends. No check stands between installing and restoring it,
        // because a failed QCOMPARE returns at once and would leave it in place.
        const auto anterior = setManejadorMensajeSimple([&](const QString &t) { simples << t; });
        // Only the totals query is made to fail, through a column that does not exist. It keeps
        // :ParEmpresa so there is still a parameter to receive the company.
        m().qTotalesInformePresupuestosVenta->setSql(
            QStringList{"SELECT SUM(PRESUPUESTOSVENTA.NOEXISTE) AS X FROM PRESUPUESTOSVENTA",
                        "WHERE (PRESUPUESTOSVENTA.EMPRESA = :ParEmpresa) "});
        f.BotonConfirmar->click();
        setManejadorMensajeSimple(anterior);
        QVERIFY(!m_entorno.grabador->mensajes.isEmpty());
        QCOMPARE(m_entorno.grabador->mensajes.first().titulo, QString("Error en la consulta"));
        QCOMPARE(m_impresiones.size(), 2);
        // The waiting panel must be hidden after a failed run too, not only after a good one.
        QVERIFY(f.PanelEspera->isHidden());
    }

    // Shown, the form chooses its first listing type: the first run lists the quotations by
    // series and number.
    void alMostrarseOrdenaPorSerieYNumero()
    {
        // The first quotation numbered after the second: by series and number it no longer comes first.
        m_entorno.ejecutar("UPDATE PRESUPUESTOSVENTA SET NUMERO = 5 WHERE EMPRESA = 1 AND NUMERO = 1");
        // The ordering is pasted into the SQL because column names in ORDER BY cannot be passed as
        // parameters. It reads quotations 2 and 5, which are the second and the renumbered first.
        const auto leerNumeros = [this](const char *orden) {
            return m_entorno.leer(QStringLiteral("SELECT P.NUMERO FROM PRESUPUESTOSVENTA P JOIN SERIESDOCUMENTOS S"
                                                 " ON S.IDSERIESDOCUMENTOS = P.SERIEDOCUMENTO WHERE P.EMPRESA = 1"
                                                 " AND P.NUMERO IN (2, 5) ORDER BY %1")
                                      .arg(QLatin1String(orden)),
                                  {}, [](fb::Statement &st) { return st.value(0).toInt(); });
        };
        const QList<int> esperados = leerNumeros("S.CODIGO, P.NUMERO");
        QCOMPARE(esperados.size(), 2);
        // The two orders must differ, or the test could not tell a listing by series and number
        // from one in order of creation. Within one series, for instance, 2, 5 stands against 5,
        // 2.
        QVERIFY(esperados != leerNumeros("P.IDPRESUPUESTOSVENTA"));
        TFormInformePresupuestosDeVentas &f = abrir(0);
        // The test itself chooses no type, so index 0 and its caption come from opening the form.
        QCOMPARE(f.RadioGroupTipoListado->ItemIndex(), 0);
        QCOMPARE(f.LabelTipoListado->text(), QString("Por Serie y Número"));
        f.BotonConfirmar->click();
        TqnIBQuery &q = *m().qInformePresupuestosVenta;
        QList<int> numeros;
        for (q.first(); !q.eof(); q.next())
            numeros << q.fieldByName("NUMERO")->asInteger();
        QCOMPARE(numeros, esperados);
    }

    // The ordering a listing type sets is the one the ordering dialog opens with: its fields in
    // "Ordenado por" and no longer among the fields offered.
    void elOrdenDelTipoLlegaAlDialogo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("combo");
        QTest::addColumn<QStringList>("campos");
        QTest::newRow("customers, by zone") << 0 << 2 << QStringList{"Cód. Zona", "Serie", "Número"};
        QTest::newRow("creating user") << 3 << 0 << QStringList{"Usuario Alta", "Serie", "Número"};
    }
    void elOrdenDelTipoLlegaAlDialogo()
    {
        QFETCH(int, tipo);
        QFETCH(int, combo);
        QFETCH(QStringList, campos);
        TFormInformePresupuestosDeVentas &f = abrir(0);
        f.RadioGroupTipoListado->setItemIndex(tipo);
        f.OrdenarSegunTipoListado();
        f.ComboBoxOtrosClientes->setCurrentIndex(combo);
        f.OrdenarSubopcion();
        // Compared in order: the field of the chosen type leads, and series and number follow to
        // settle ties.
        QCOMPARE(f.Orden.OrdenadoPor, campos);
        for (const QString &c : campos) {
            // The field stays in the full list and leaves only the list of those still on offer.
            QVERIFY2(f.Orden.ListaCampos.contains(c), qPrintable(c));
            QVERIFY2(!f.Orden.Disponibles.contains(c), qPrintable(c));
        }
    }

    // After a run paged by days, the day chosen in the page's picker is where the paging goes on from.
    void elDiaElegidoTrasEjecutarSigueLaPaginacion()
    {
        // The dates are two days apart on purpose, which leaves March 11 without quotations
        // between them.
        m_entorno.ejecutar({"UPDATE PRESUPUESTOSVENTA SET FECHAPRESUPUESTO = '2025-03-10' WHERE EMPRESA = 1 AND NUMERO = 1",
                            "UPDATE PRESUPUESTOSVENTA SET FECHAPRESUPUESTO = '2025-03-12' WHERE EMPRESA = 1 AND NUMERO = 2"});
        TFormInformePresupuestosDeVentas &f = abrir(1);
        f.AgruparArticulosPor->setItemIndex(2);
        f.BotonConfirmar->click();
        QCOMPARE(f.GroupBy, QString("Fechas"));
        TqnIBQuery &q = *m().qLineasPresupuestoArticulos;
        // Walks whatever page the query holds at the time of the call, so it has to be called
        // again after each move.
        const auto numeros = [&q] {
            QSet<int> n;
            for (q.first(); !q.eof(); q.next())
                n.insert(q.fieldByName("NUMERO")->asInteger());
            return n;
        };
        // Paging must start from this day: next goes to the 12th and finds quotation 2, back
        // returns to the 11th with no rows, and back again reaches the 10th with quotation 1. An
        // empty day is still a page and is not skipped.
        f.DateTimePicker1->setDate(QDate(2025, 3, 11));
        f.GrupoSiguiente();
        QCOMPARE(numeros(), QSet<int>{2});
        f.GrupoAnterior();
        QCOMPARE(numeros(), QSet<int>());
        f.GrupoAnterior();
        QCOMPARE(numeros(), QSet<int>{1});
    }
};

// Creates the QApplication that the widgets need and runs the tests. The .moc file is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_TFormInformePresupuestosDeVentas)
#include "tst_tforminformepresupuestosdeventas.moc"
