/*
 * Runs the sales-order summary form against sample data and compares what it shows with counts and
 * sums read by SQL straight from the tables. Each test opens the form through the fixture in mode
 * 0 (order headers) or 1 (lines per article), runs it, and then looks at the queries of the sales
 * data module, the grids' cells and footers, and the prints and messages recorded. Form and tests
 * share those queries, so a loop that walks one also moves the row the form stands on. The data is
 * prepared again before each test and released after it.
 */
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tformselecciondedatosampliada.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/components/tqnibstoredproc.h"
#include "core/data/mensajesimple.h"
#include "core/modules/tibdatosventas.h"
#include "platform/dataset/field.h"
#include "platform/firebird/statement.h"
#include "reports/comun/pasosinforme.h"
#include "reports/pedidos/generaralbaranes/tformgeneraralbaranesdesdepedidos.h"
#include "reports/pedidos/resumenpedidos/tformresumenpedidosarticulosventas.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <cmath>

class tst_TFormResumenPedidosArticulosVentas : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormResumenPedidosArticulosVentas> e;
    //! The plain message boxes shown.
    QStringList simples;

    // The form of company 3 in a mode, every order date allowed (the sample's orders are older
    // than the last 30 days).
    TFormResumenPedidosArticulosVentas &abrir(int modo, bool panaderia = false)
    {
        // Titles, panels and buttons depend on these two values, as cabeceras, porArticulo and
        // panaderia check, so they go in through the fixture's callback and not on the form it
        // returns.
        TFormResumenPedidosArticulosVentas &f = e.abrir([modo, panaderia](auto &f) {
            f.Tipo_Entrada = modo;
            f.ModuloPanaderia = panaderia;
        });
        // A click toggles the box, so it is pressed only when off. click() is used because
        // setChecked() would not emit clicked, and a handler on that signal would not run.
        if (!f.FechasTodas->isChecked())
            f.FechasTodas->click();
        return f;
    }

    static void pedidos(TFormResumenPedidosArticulosVentas &f, const QString &desde, const QString &hasta)
    {
        // The reverse of the guard in abrir: the range needs "all" switched off. situacionYNumeros
        // calls this twice, and an unconditional second click would switch "all" on again.
        if (f.PedidosTodos->isChecked())
            f.PedidosTodos->click();
        f.PedidosDesde->setText(desde);
        f.PedidosHasta->setText(hasta);
    }

    int contar(const QString &donde)
    {
        // The condition is pasted in as SQL text after an AND: it must name the table as P, and
        // one holding an OR would need its own parentheses. "1 = 1" counts every order of the
        // company.
        return e.valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDOSVENTA P WHERE P.EMPRESA = 3 AND %1").arg(donde)).toInt();
    }

    // Every text a column shows fits its width, so the cell shows it whole (the view elides a
    // text wider than the cell less its margins).
    static void columnaLegible(TqnDBGrid &g, const QString &campo)
    {
        QAbstractItemModel *m = g.model();
        // The column is looked up by its field name, so the check does not depend on the grid's
        // column order. It stays -1 when no column shows the field.
        int columna = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (const data::Field *f = g.campoColumna(c); f && f->fieldName() == campo)
                columna = c;
        // A failed check in here returns from this helper only, not from the test that called it;
        // that is why estadosLegibles asks currentTestFailed() after each call.
        QVERIFY2(columna >= 0, qPrintable(campo));
        // Without rows the loop below would check nothing and the test would pass.
        QVERIFY(m->rowCount() > 0);
        // Qt's item delegate leaves the focus-frame margin plus one pixel on each side of the
        // text. With a margin of 2 that is 2 * (2 + 1) = 6 px, so a text of 94 px needs a column
        // of at least 100.
        const int margen = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex i = m->index(r, columna);
            const QString texto = m->data(i).toString();
            const QVariant fuente = m->data(i, Qt::FontRole);
            // The model may give a cell its own font, for instance a bold and therefore wider one;
            // the grid's font counts only when it gives none.
            const QFontMetrics fm(fuente.isValid() ? fuente.value<QFont>() : g.font());
            QVERIFY2(fm.horizontalAdvance(texto) + margen <= g.columnWidth(columna),
                     qPrintable(QStringLiteral("%1 \"%2\": %3 px in %4").arg(campo, texto)
                                    .arg(fm.horizontalAdvance(texto) + margen)
                                    .arg(g.columnWidth(columna))));
        }
    }

private slots:
    void initTestCase() { e.iniciar(); }
    void init()
    {
        simples.clear();
        // Collects the texts instead of opening a box, which would wait for a user. The list is
        // emptied first, so a test sees only its own messages.
        setManejadorMensajeSimple([this](const QString &t) { simples << t; });
        // No extra statements, company 3. A test that needs other data calls preparar again with
        // its statements before it opens the form.
        e.preparar({}, 3);
    }
    // Qt Test also calls this after a failed test, so the next one does not start with the form of
    // the last.
    void cleanup() { e.liberar(); }

    // A run of the headers: every order once, the footers the sums of the rows shown, and the
    // print dialog after it with the 520 listing, the datasets of the headers and their master.
    void cabeceras()
    {
        TFormResumenPedidosArticulosVentas &f = abrir(0);
        QCOMPARE(f.fcLabelTitulo->text(), QStringLiteral("Informe Pedidos de Venta: Resumen Cabeceras"));
        // isHidden() tells whether the button itself was hidden, whatever the state of its
        // parents; isVisible() would also be false under a window not shown.
        QVERIFY(f.SpeedButtonDestino->isHidden());
        f.BotonConfirmar->click();
        TqnIBQuery &q = *IBDatosVentas->IBQInformePedidosVenta;
        // The count comes from the table alone, so a join in the report that dropped or repeated
        // an order would show here.
        QCOMPARE(q.recordCount(), contar(QStringLiteral("1 = 1")));
        double pedido = 0, bruto = 0;
        for (q.first(); !q.eof(); q.next()) {
            pedido += q.fieldByName(QStringLiteral("IMPORTEPEDIDO"))->asFloat();
            bruto += q.fieldByName(QStringLiteral("IMPORTEBRUTO"))->asFloat();
        }
        // Both sides are texts in the company's currency, so the footer is checked with its
        // format, and tiny differences of the floating-point sum do not matter.
        QCOMPARE(f.qnDBGridMovimientos->footerValue(QStringLiteral("IMPORTEPEDIDO")),
                 e.importeEn(pedido, MonedaEmpresaSesion));
        QCOMPARE(f.qnDBGridMovimientos->footerValue(QStringLiteral("IMPORTEBRUTO")), e.importeEn(bruto, MonedaEmpresaSesion));
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.last();
        QCOMPARE(p.TipoListado, 520);
        // The comparison includes the order of the names, not just their presence.
        QCOMPARE(p.NombresDatasets, (QStringList{"tEmpresas", "RxDatosSeleccion", "IBQTotalesPedidosVenta",
                                                  "IBQInformePedidosVenta"}));
        QCOMPARE(p.Principal, static_cast<data::DataSet *>(&q));
        QCOMPARE(p.Seleccion.value("Pedidos").toString(), QStringLiteral("Tipo Documento: Todos"));
        QCOMPARE(p.Seleccion.value("TipoOrdenacion").toString(), QStringLiteral("Ordenado Por: Serie y Número"));
        // The state's letters show as words.
        q.first();
        // The sum above left the query at its end; the states are read from a known order, number
        // 2000.
        QVERIFY(q.locate(QStringLiteral("NUMERO"), 2000));
        QCOMPARE(q.fieldByName(QStringLiteral("ESTADO"))->displayText(), QStringLiteral("En Montaje"));
        QCOMPARE(q.fieldByName(QStringLiteral("ESTADO2"))->displayText(), QStringLiteral("Listo Entrega"));
    }

    // A situation and a number range together: the orders and their totals follow.
    void situacionYNumeros()
    {
        TFormResumenPedidosArticulosVentas &f = abrir(0);
        pedidos(f, QStringLiteral("2"), QStringLiteral("2001"));
        // Item 1 of the group must select the orders stored with state 'P', which is what the SQL
        // below counts and adds up.
        f.RadioGroupTipoDocumentoConsulta->setItemIndex(1);
        f.BotonConfirmar->click();
        QCOMPARE(IBDatosVentas->IBQInformePedidosVenta->recordCount(),
                 contar(QStringLiteral("P.NUMERO BETWEEN 2 AND 2001 AND P.ESTADO = 'P'")));
        // Added up by the database and not from the form's rows, so a filter missing in the totals
        // cannot hide behind the same mistake in the list.
        const double total =
            e.valor(QStringLiteral("SELECT SUM(IMPORTEPEDIDO) FROM PEDIDOSVENTA WHERE EMPRESA = 3 AND NUMERO BETWEEN 2"
                                   " AND 2001 AND ESTADO = 'P'"))
                .toDouble();
        QCOMPARE(f.qnDBGridMovimientos->footerValue(QStringLiteral("IMPORTEPEDIDO")), e.importeEn(total, MonedaEmpresaSesion));
        // The from-text that is not a number is refused before any statement runs.
        f.PedidosDesde->setText(QStringLiteral("2x"));
        f.PedidosHasta->setText(QStringLiteral("2001"));
        // The first run already recorded a print; without clearing it the check for an empty list
        // would fail for the wrong reason.
        e.impresiones.clear();
        f.BotonConfirmar->click();
        QVERIFY(e.impresiones.isEmpty());
        // "Listado" is refused as well while the text stays: it would print a range not applied.
        f.SpeedButtonListado->click();
        QVERIFY(e.impresiones.isEmpty());
        // Mended, it prints the numbers it applies.
        pedidos(f, QStringLiteral("2"), QStringLiteral("2001"));
        f.BotonConfirmar->click();
        f.SpeedButtonListado->click();
        QVERIFY(!e.impresiones.isEmpty());
        QCOMPARE(e.impresiones.last().Seleccion.value("NumeroDesde").toInt(), 2);
        QCOMPARE(e.impresiones.last().Seleccion.value("NumeroHasta").toInt(), 2001);
    }

    // Expanding a row loads exactly that order's lines; the customer's button shows its data.
    void expandirLineasYCliente()
    {
        TFormResumenPedidosArticulosVentas &f = abrir(0);
        f.BotonConfirmar->click();
        TqnIBQuery &q = *IBDatosVentas->IBQInformePedidosVenta;
        QVERIFY(q.locate(QStringLiteral("NUMERO"), 2000));
        // The id is taken before expanding, as the value the lines must refer to.
        const int id = q.fieldByName(QStringLiteral("IDPEDIDOSVENTA"))->asInteger();
        f.wwExpandButtonLineas->click();
        TqnIBQuery &l = *IBDatosVentas->IBQLineasPedido;
        QVERIFY(f.PanelLineasPedido->isVisible());
        QCOMPARE(l.recordCount(), e.valor(QStringLiteral("SELECT COUNT(*) FROM LINEASPEDIDOVENTA WHERE PEDIDOVENTA = %1")
                                              .arg(id))
                                      .toInt());
        // Fixes the sample too: with no lines at all, both counts above would be 0 and agree
        // without proving anything.
        QCOMPARE(l.recordCount(), 3);
        // The count alone would not notice three lines belonging to another order.
        for (l.first(); !l.eof(); l.next())
            QCOMPARE(l.fieldByName(QStringLiteral("PEDIDOVENTA"))->asInteger(), id);
        // The lines show their quantities with the company's decimals.
        l.first();
        const double pedida = l.fieldByName(QStringLiteral("CANTIDADPEDIDASTOCK1"))->asFloat();
        QCOMPARE(e.textoRejilla(*f.qnDBGridLineasPedido, 0, QStringLiteral("CANTIDADPEDIDASTOCK1")), e.cantidadMostrada(pedida));
        // The lines are still open here and only the customer's button is pressed next; the lines
        // query must nevertheless have followed the move from order 2000 to 2001.
        QVERIFY(q.locate(QStringLiteral("NUMERO"), 2001));
        f.wwExpandButtonCliente->click();
        QCOMPARE(l.fieldByName(QStringLiteral("PEDIDOVENTA"))->asInteger(),
                 q.fieldByName(QStringLiteral("IDPEDIDOSVENTA"))->asInteger());
        // The inspector's label is found by its object name, which is the field's name. findChild
        // gives null when there is none, so the pointer is tested before its text is read.
        auto *nif = f.wwDataInspectorCliente->findChild<QLabel *>(QStringLiteral("NIFCLIENTE"));
        QVERIFY(nif && f.wwDataInspectorCliente->isVisible());
        QCOMPARE(nif->text(), q.fieldByName(QStringLiteral("NIFCLIENTE"))->asString());
        // Two empty texts would also have compared equal.
        QVERIFY(!nif->text().isEmpty());
        // A new run closes both.
        f.BotonConfirmar->click();
        QVERIFY(!f.wwExpandButtonLineas->isChecked());
        QVERIFY(!f.PanelLineasPedido->isVisible());
    }

    // The breakdowns follow the row the user moves to, in the summary and in the bakery entry:
    // the lines and the customer shown are those of the order now current, never those of the
    // order first expanded.
    void expansionesSiguenLaFila_data()
    {
        QTest::addColumn<bool>("panaderia");
        QTest::newRow("resumen") << false;
        QTest::newRow("panadería") << true;
    }
    void expansionesSiguenLaFila()
    {
        QFETCH(bool, panaderia);
        // Prepares the data once more after init, before the form opens, and gives each order its
        // own customer number, so that the label shows which order it belongs to.
        e.preparar({"UPDATE PEDIDOSVENTA SET NIFCLIENTE = 'NIF-2000' WHERE EMPRESA = 3 AND NUMERO = 2000",
                    "UPDATE PEDIDOSVENTA SET NIFCLIENTE = 'NIF-2001' WHERE EMPRESA = 3 AND NUMERO = 2001"},
                   3);
        TFormResumenPedidosArticulosVentas &f = abrir(0, panaderia);
        f.BotonConfirmar->click();
        TqnDBGrid &g = *f.qnDBGridMovimientos;
        TqnIBQuery &l = *IBDatosVentas->IBQLineasPedido;
        auto *nif = f.wwDataInspectorCliente->findChild<QLabel *>(QStringLiteral("NIFCLIENTE"));
        QVERIFY(nif);
        int columna = -1;
        for (int c = 0; c < g.model()->columnCount(); ++c)
            if (g.campoColumna(c) && g.campoColumna(c)->fieldName() == QLatin1String("CODNUM"))
                columna = c;
        QVERIFY(columna >= 0);
        // The user clicks the order's row in the grid.
        auto irA = [&](int numero) {
            // Rows are matched by the end of their text, slash included: "/2000" does not match a
            // row ending in "/12000", which "2000" alone would.
            for (int r = 0; r < g.model()->rowCount(); ++r)
                if (g.model()->data(g.model()->index(r, columna)).toString().endsWith(QStringLiteral("/%1").arg(numero))) {
                    // The move is made in the grid and not with locate() on the query, so the test
                    // covers the whole way from the grid's row to the dataset and on to the
                    // breakdowns.
                    g.setCurrentIndex(g.model()->index(r, columna));
                    return true;
                }
            return false;
        };
        // The ids of an order's lines read straight from the tables, in ascending order and joined
        // by commas, as the expected value for mostradas.
        auto lineasDe = [&](int numero) {
            return e.modulos
                .leer(QStringLiteral("SELECT L.IDLINEASPEDIDOVENTA FROM LINEASPEDIDOVENTA L JOIN PEDIDOSVENTA P ON"
                                     " P.IDPEDIDOSVENTA = L.PEDIDOVENTA WHERE P.EMPRESA = 3 AND P.NUMERO = %1 ORDER BY 1")
                          .arg(numero),
                      {}, [](fb::Statement &st) { return st.value(0).toString(); })
                .join(QLatin1Char(','));
        };
        auto mostradas = [&] {
            QStringList ids;
            for (l.first(); !l.eof(); l.next())
                ids << l.fieldByName(QStringLiteral("IDLINEASPEDIDOVENTA"))->asString();
            // The form's query may list the lines in another order, so the ids are sorted as
            // numbers; as texts "10" would come before "9" and differ from the SQL's order.
            std::sort(ids.begin(), ids.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
            return ids.join(QLatin1Char(','));
        };
        QVERIFY(irA(2000));
        // Both breakdowns are opened once, here. The loop below only changes the row, so whatever
        // they show there must have been reloaded by the move itself.
        f.wwExpandButtonLineas->click();
        f.wwExpandButtonCliente->click();
        QCOMPARE(mostradas(), lineasDe(2000));
        QCOMPARE(nif->text(), QStringLiteral("NIF-2000"));
        // Leaves the order first expanded, comes back to it and leaves it again, so that both the
        // first move and a return are covered.
        for (int numero : {2001, 2000, 2001}) {
            QVERIFY(irA(numero));
            QVERIFY(f.PanelLineasPedido->isVisible() && f.wwDataInspectorCliente->isVisible());
            QCOMPARE(mostradas(), lineasDe(numero));
            QCOMPARE(nif->text(), QStringLiteral("NIF-%1").arg(numero));
        }
    }

    void dobleClickAbreElPedido()
    {
        TFormResumenPedidosArticulosVentas &f = abrir(0);
        f.BotonConfirmar->click();
        IBDatosVentas->IBQInformePedidosVenta->first();
        const int id = IBDatosVentas->IBQInformePedidosVenta->fieldByName(QStringLiteral("IDPEDIDOSVENTA"))->asInteger();
        // The point is relative to the viewport, close to its top left corner, so it falls on the
        // first row, the one first() made current and whose id was just read.
        QTest::mouseDClick(f.qnDBGridMovimientos->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
        QCOMPARE(e.documentos.last(), qMakePair(2, id));
    }

    // "Pesetas" converts the grid and both footers; the next run shows the company currency.
    void moneda()
    {
        TFormResumenPedidosArticulosVentas &f = abrir(1);
        f.BotonConfirmar->click();
        TqnIBQuery &q = *IBDatosVentas->IBQLineasPedidoArticulos;
        q.first();
        const double precio = q.fieldByName(QStringLiteral("IMPORTEPENDIENTE1"))->asFloat();
        // The footer's figure comes from a separate totals query, where the field is called
        // IMPORTEPENDIENTESERVIR1 and not IMPORTEPENDIENTE1 as in the grid.
        const double total = IBDatosVentas->IBQTotalesLineasPedidoArticulos->fieldByName(
                                              QStringLiteral("IMPORTEPENDIENTESERVIR1"))
                                 ->asFloat();
        const QString enEmpresa = e.textoRejilla(*f.qnDBGridArticulos, 0, QStringLiteral("IMPORTEPENDIENTE1"));
        QCOMPARE(enEmpresa, e.importeEn(precio, MonedaEmpresaSesion));
        f.SpeedButtonPesetasArticulos->click();
        // The expected text is made from the same stored number as before; only the currency it is
        // shown in changes.
        QCOMPARE(e.textoRejilla(*f.qnDBGridArticulos, 0, QStringLiteral("IMPORTEPENDIENTE1")),
                 e.importeEn(precio, MonedaSecundariaSesion));
        QCOMPARE(f.qnDBGridArticulos->footerValue(QStringLiteral("IMPORTEPENDIENTE1")),
                 e.importeEn(total, MonedaSecundariaSesion));
        // Makes sure the two currencies give different texts; otherwise the checks above would
        // pass without any conversion.
        QVERIFY(enEmpresa != e.importeEn(precio, MonedaSecundariaSesion));
        f.BotonConfirmar->click();
        q.first();
        QCOMPARE(e.textoRejilla(*f.qnDBGridArticulos, 0, QStringLiteral("IMPORTEPENDIENTE1")), enEmpresa);
        QCOMPARE(f.qnDBGridArticulos->footerValue(QStringLiteral("IMPORTEPENDIENTE1")),
                 e.importeEn(total, MonedaEmpresaSesion));
    }

    // The words shown for the order states fit their columns on the first run of a showing, in
    // both modes (the sample's orders hold every state).
    void estadosLegibles_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QStringList>("campos");
        QTest::newRow("cabeceras") << 0 << QStringList{"ESTADO", "ESTADO2"};
        QTest::newRow("por artículo") << 1 << QStringList{"ESTADOPEDIDO"};
    }
    void estadosLegibles()
    {
        QFETCH(int, modo);
        QFETCH(QStringList, campos);
        TFormResumenPedidosArticulosVentas &f = abrir(modo);
        f.BotonConfirmar->click();
        // Each mode fills its own grid, so the widths are measured in the one the run has just
        // loaded.
        TqnDBGrid &g = modo == 0 ? *f.qnDBGridMovimientos : *f.qnDBGridArticulos;
        for (const QString &campo : campos) {
            columnaLegible(g, campo);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The lines per article: footers against the rows shown, a line once per agent with an agent
    // range, and the print with the lines offered and as master.
    void porArticulo()
    {
        TFormResumenPedidosArticulosVentas &f = abrir(1);
        QCOMPARE(f.fcLabelTitulo->text(), QStringLiteral("Informe Pedidos de Venta: Detalle Por Artículo"));
        QVERIFY(!f.PanelArticulos->isHidden());
        QVERIFY(f.Referencia->isHidden());
        pedidos(f, QStringLiteral("2000"), QStringLiteral("2000"));
        f.BotonConfirmar->click();
        TqnIBQuery &q = *IBDatosVentas->IBQLineasPedidoArticulos;
        QCOMPARE(q.recordCount(), 3);
        // Switches "all agents" off, so that the two codes set next apply.
        f.AgentesTodos->click();
        f.AgentesDesde->setText(QStringLiteral("01"));
        f.AgentesHasta->setText(QStringLiteral("02"));
        f.RadioGroupTipoListado->setItemIndex(3);
        // Called directly, so the test does not depend on whether an index set from code sets off
        // the form's own handler. The same goes for the customers' order below.
        f.EstablecerOrdenacion();
        f.ComboBoxOtrosClientes->setCurrentIndex(2);
        f.EstablecerOrdenacionClientes();
        f.BotonConfirmar->click();
        QCOMPARE(q.recordCount(), 4);
        double pedido = 0, precio = 0;
        for (q.first(); !q.eof(); q.next()) {
            pedido += q.fieldByName(QStringLiteral("CANTIDADPEDIDASTOCK1"))->asFloat();
            precio += q.fieldByName(QStringLiteral("PRECIO"))->asFloat();
        }
        TqnIBQuery &t = *IBDatosVentas->IBQTotalesLineasPedidoArticulos;
        // The totals query must repeat the line as the list does: with each line once it would
        // give 10 + 4 + 6 = 20 instead of 30.
        QCOMPARE(t.fieldByName(QStringLiteral("PEDIDO1"))->asFloat(), pedido);
        QCOMPARE(t.fieldByName(QStringLiteral("PRECIO"))->asFloat(), precio);
        QCOMPARE(pedido, 30.0); // line 1 twice (10 + 10), lines 2 and 3 once (4 + 6)
        // Both runs of this test printed; the last record is that of the run with the agent range.
        const ImpresionGrabada &p = e.impresiones.last();
        QCOMPARE(p.TipoListado, 9019);
        QCOMPARE(p.Seleccion.value("TotalizarPorAsunto").toInt(), 1);
        QCOMPARE(p.Seleccion.value("CodigoAgenteDesde").toString(), QStringLiteral("01"));
        QVERIFY(p.Seleccion.value("CodigoAgenteHasta").toString().isEmpty());
        QCOMPARE(p.NombresDatasets, (QStringList{"tEmpresas", "RxDatosSeleccion", "IBQLineasPedidoArticulos",
                                                  "IBQTotalesPedidosVenta", "IBQInformePedidosVenta"}));
        // The master is the lines query, although the header datasets are also handed to the
        // print.
        QCOMPARE(p.Principal, static_cast<data::DataSet *>(&q));
    }

    // "Mas >>": the ranges it brings back narrow the run that follows it (no print); cancelled, it
    // still empties them, all but the customer types. It offers the customer groups, and leaves
    // the page's family range as the user left it.
    void seleccionAmpliada()
    {
        TFormResumenPedidosArticulosVentas &f = abrir(0);
        bool aceptar = true, grupos = false;
        // Stands in for running the dialog. It captures aceptar by reference, so the same hook
        // accepts the first time and cancels the second, setting the same ranges both times.
        pasosinforme::EjecutarSeleccionAmpliada = [&aceptar, &grupos](QDialog &d) {
            auto &s = static_cast<TFormSeleccionDeDatosAmpliada &>(d);
            grupos = !s.PanelGrupoClientes->isHidden();
            s.CarteraDesde = s.CarteraHasta = QStringLiteral("02");
            s.TipoClienteDesde = QStringLiteral("01");
            return int(aceptar ? QDialog::Accepted : QDialog::Rejected);
        };
        f.BotonMas->click();
        QCOMPARE(f.Campos().CarteraDesde, QStringLiteral("02"));
        QVERIFY(e.impresiones.isEmpty());
        QVERIFY(IBDatosVentas->IBQInformePedidosVenta->isActive());
        // The expected count joins the portfolio table on the code the hook set at both ends of
        // the range, so only orders with '02' count.
        QCOMPARE(IBDatosVentas->IBQInformePedidosVenta->recordCount(),
                 e.valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDOSVENTA P JOIN CARTERAS C ON C.IDCARTERAS ="
                                        " P.CARTERA WHERE P.EMPRESA = 3 AND C.CODIGO = '02'"))
                     .toInt());
        QVERIFY(grupos);
        aceptar = false;
        const QString familia = e.valor(QStringLiteral("SELECT MIN(CODIGO) FROM FAMILIASARTICULOS")).toString();
        QVERIFY(!familia.isEmpty());
        if (f.FamiliasTodas->isChecked())
            f.FamiliasTodas->click();
        f.FamiliasDesde->setText(familia);
        f.BotonMas->click();
        // The hook refers to local variables of this test and must be removed before they go out
        // of scope.
        pasosinforme::EjecutarSeleccionAmpliada = nullptr;
        QVERIFY(f.Campos().CarteraDesde.isEmpty());
        QCOMPARE(f.Campos().TipoClienteDesde, QStringLiteral("01"));
        QVERIFY(!f.FamiliasTodas->isChecked());
        QCOMPARE(f.FamiliasDesde->text(), familia);
    }

    // A failed run shows its error once and opens no print dialog.
    void sinImpresionTrasUnFallo()
    {
        TFormResumenPedidosArticulosVentas &f = abrir(0);
        // Replaces the statement after the form is open. The unknown column makes it fail, while
        // the WHERE keeps the company parameter, so the failure does not come from a missing
        // parameter.
        IBDatosVentas->IBQInformePedidosVenta->setSql(
            QStringList{QStringLiteral("SELECT NOEXISTE FROM PEDIDOSVENTA"),
                        QStringLiteral("WHERE (PEDIDOSVENTA.EMPRESA= :ParEmpresa)")});
        f.BotonConfirmar->click();
        QVERIFY(e.impresiones.isEmpty());
        int errores = 0;
        // Counts by title, each match adding 1, so other messages would not disturb the check.
        for (const auto &m : e.modulos.grabador->mensajes)
            errores += m.titulo == QStringLiteral("Error en la consulta");
        QCOMPARE(errores, 1);
    }

    // The bakery entry: its titles and button; before a run the button only says so; with three
    // orders listed the dialog makes three calls in list order and the list stays as it was.
    void panaderia()
    {
        TFormResumenPedidosArticulosVentas &f = abrir(0, true);
        QCOMPARE(f.fcLabelTitulo->text(), QStringLiteral("Generación de Albaranes"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Generación de Albaranes por Selección de Pedidos de Venta"));
        QVERIFY(!f.SpeedButtonDestino->isHidden());
        int dialogos = 0;
        QList<int> llamadas;
        // Stands in for showing the dialog: it presses the start button itself and, as each order
        // ends, notes the order id the stored procedure was given.
        TFormGenerarAlbaranesDesdePedidos::EjecutarDialogo = [&](TFormGenerarAlbaranesDesdePedidos &d) {
            ++dialogos;
            d.AlTerminarPedido = [&d, &llamadas] {
                llamadas << d.sPasoPedidoAAlbaranVenta->param(QStringLiteral("PARPEDIDOVENTA")).toInt();
            };
            d.SpeedButtonIniciarProcesoClick();
            return int(QDialog::Accepted);
        };
        // Nothing has been run yet, so the button must stop at the message that the handler of
        // init collects.
        f.SpeedButtonDestino->click();
        QCOMPARE(dialogos, 0);
        QCOMPARE(simples, QStringList{QStringLiteral("Debe realizar primero la Selección de los Pedidos Deseados.")});
        pedidos(f, QStringLiteral("2000"), QStringLiteral("2002"));
        f.BotonConfirmar->click();
        TqnIBQuery &q = *IBDatosVentas->IBQInformePedidosVenta;
        // Ids and states are noted in list order before the process starts, for comparison with
        // the calls and with the list afterwards.
        QList<int> lista;
        QStringList estados;
        for (q.first(); !q.eof(); q.next()) {
            lista << q.fieldByName(QStringLiteral("IDPEDIDOSVENTA"))->asInteger();
            estados << q.fieldByName(QStringLiteral("ESTADO"))->asString();
        }
        QCOMPARE(lista.size(), 3);
        f.SpeedButtonDestino->click();
        TFormGenerarAlbaranesDesdePedidos::EjecutarDialogo = nullptr;
        QCOMPARE(dialogos, 1);
        // Compares element by element: one call for each order listed, in the same order.
        QCOMPARE(llamadas, lista);
        // The list is not refreshed: the same orders, as they were.
        QVERIFY(q.isActive());
        QCOMPARE(q.recordCount(), 3);
        QStringList despues;
        for (q.first(); !q.eof(); q.next())
            despues << q.fieldByName(QStringLiteral("ESTADO"))->asString();
        QCOMPARE(despues, estados);
        // Asked of the table and not of the list: order 2001 must stand at 'S' there after the
        // process, while the list keeps the states it loaded.
        QVERIFY(contar(QStringLiteral("P.NUMERO = 2001 AND P.ESTADO = 'S'")) == 1);
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included after
// it because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_TFormResumenPedidosArticulosVentas)
#include "tst_tformresumenpedidosarticulosventas.moc"
