/*
 * Drives the accumulated sales orders form through its own widgets and checks three results: the
 * statement it builds, the rows it brings and the print requests. The fixture opens the form and
 * records prints, messages and help pages in lists, which the tests count instead of meeting real
 * dialogs. The rows are read from a query of the global sales data module, which the form's run
 * fills, so form and test share one cursor. Most tests open the form through the local helper that
 * widens the selection, click the confirm button, then walk that query.
 */
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tformordenadopor.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/modules/tibdatosventas.h"
#include "platform/dataset/field.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/pedidos/acumuladospedidos/tformacumuladospedidosventaarticulos.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/support/pulsaciones.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <stdexcept>

// The accumulated sales orders form on the sample database: its first show, a run and its print
// contract for two listing types in one showing, no print after a failed run, the title menu and
// the currency pair.
class tst_TFormAcumuladosPedidosVentaArticulos : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormAcumuladosPedidosVentaArticulos> e;

    // Walking this query moves the cursor the form itself works with. A test that needs a value of
    // a given row has to position it first.
    static TqnIBQuery &consulta() { return *IBDatosVentas->qAcumuladosPedidosVentaArticulos; }

    // The form starts on the last 30 days and on pending orders, so the rows would depend on the
    // day the test runs. Ticking all order dates and all states fixes the result; laPrimeraVista
    // opens the form directly because it checks those defaults.
    TFormAcumuladosPedidosVentaArticulos &abrir()
    {
        TFormAcumuladosPedidosVentaArticulos &f = e.abrir();
        TFormInforme::MarcarTodos(f.FechasPedidosTodas, true);
        f.PedidosTodos->setChecked(true);
        return f;
    }

    // The company's ordered-minus-served quantity of unit 1, summed apart.
    double pendienteEmpresa()
    {
        // A query of its own leaves the form's statement and cursor untouched.
        data::IBQuery q;
        q.setDatabase(DatosSesion->BaseDatosTessara);
        // No date or state condition stands here, so the sum can be compared only with a run made
        // on the selection that abrir() leaves.
        q.setSql(QStringList{"SELECT SUM(L.CANTIDADPEDIDASTOCK1 - L.CANTIDADSERVIDASTOCK1) FROM LINEASPEDIDOVENTA L",
                             "JOIN PEDIDOSVENTA P ON P.IDPEDIDOSVENTA = L.PEDIDOVENTA WHERE P.EMPRESA = 1"});
        q.open();
        return q.field(0)->asFloat();
    }

private slots:
    void initTestCase()
    {
        e.iniciar();
        // Does nothing in place of showing the title menu; elMenuDeTitulos triggers the menu's
        // actions itself.
        MenuTitulo::Mostrar = [](QMenu &) {};
    }
    // Qt Test calls init and cleanup around each test function, also when it fails, so the counts
    // of prints and messages rely on no earlier test.
    void init() { e.preparar(); }
    void cleanup() { e.liberar(); }

    void laPrimeraVista()
    {
        TFormAcumuladosPedidosVentaArticulos &f = e.abrir();
        const QDate hoy = QDate::currentDate();
        QCOMPARE(f.FechasDesde->date(), hoy.addDays(-30));
        QCOMPARE(f.FechasHasta->date(), hoy);
        QVERIFY(!f.FechasPedidosTodas->isChecked());
        QVERIFY(f.FechasEntregaTodas->isChecked());
        QVERIFY(!f.FechasEntregaDesde->isEnabled());
        QVERIFY(f.PedidosPendientes->isChecked());
        // The two leading spaces belong to the combo's item text.
        QCOMPARE(f.OrdenarPor->currentText(), u"  Código"_qs);
        QCOMPARE(f.LabelTipoListado->text(), u"Por Artículos"_qs);
        QCOMPARE(f.LabelOrdenaporPor->text(), u"Artículos"_qs);
        QCOMPARE(f.OrderBy, u"ORDER BY Articulos.Codigo ASC"_qs);
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
        // the range rows stand under their "Desde" and "Hasta" titles
        QCOMPARE(EtiquetasVisiblesEntre(f.TabSheetSeleccion, {u"Desde"_qs, u"Hasta"_qs}),
                 (QStringList{u"Desde"_qs, u"Hasta"_qs}));
        // The selection structure must say the same as the widgets checked above.
        const SeleccionAcumuladosPedidos s = f.SeleccionActual();
        QVERIFY(!s.FechasPedidosTodas);
        QVERIFY(s.FechasEntregaTodas);
        QCOMPARE(s.Estado, EstadoPedidos::Pendientes);
    }

    // Each run prints; the contract names the query, its datasets and the listing type's flags.
    void cadaEjecucionImprimeConSuTipo()
    {
        TFormAcumuladosPedidosVentaArticulos &f = abrir();
        f.BotonConfirmar->click();
        QCOMPARE(f.PaginaActiva(), f.TSDetalle);
        double pendiente = 0;
        // The loop adds the pending quantity over all rows of the report, which must match the
        // company's total whatever the grouping by article.
        for (consulta().first(); !consulta().eof(); consulta().next())
            pendiente += consulta().fieldByName("CANTIDADPTE1")->asFloat();
        // The two sums add doubles in different ways, so they are compared within a tolerance.
        QVERIFY(qAbs(pendiente - pendienteEmpresa()) < 1e-6);
        // the page's grid shows the run's rows
        QVERIFY(consulta().recordCount() > 0);
        QCOMPARE(f.qnDBGridMovimientos->model()->rowCount(), consulta().recordCount());
        f.RadioGroupTipoListado->setItemIndex(AcumuladosPorFamilias);
        f.PrepararTipoListado();
        f.BotonConfirmar->click();
        // This run leaves out PrepararTipoListado() and changes the order instead; the brands'
        // flags and the sort by names must come out all the same.
        f.RadioGroupTipoListado->setItemIndex(AcumuladosPorMarcas);
        f.OrdenarPor->setCurrentIndex(1);
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 3);
        // These values do not vary with the listing type. TotalizarPorArticulo stays 1 even by
        // families or brands, which add their own level above the articles.
        for (const ImpresionGrabada &i : e.impresiones) {
            QCOMPARE(i.TipoListado, 9106);
            QCOMPARE(i.NombresDatasets, (QStringList{"tEmpresas", "RxDatosSeleccion", "qAcumuladosPedidosVentaArticulos"}));
            // QCOMPARE wants both sides of one type, hence the cast to the base class.
            QCOMPARE(i.Principal, static_cast<data::DataSet *>(&consulta()));
            QCOMPARE(i.Seleccion.value("TipoListado").toInt(), 9106);
            QCOMPARE(i.Seleccion.value("TotalizarPorArticulo").toInt(), 1);
            QCOMPARE(i.Seleccion.value("Pedidos").toString(), u"Pedidos: Todos"_qs);
        }
        // Joins the family, range and brand flags into three digits: the run by families gives
        // "100", the one by brands "001". The indexes 0 to 2 exist because the size check above
        // leaves the test when it fails.
        const auto flags = [this](int n) {
            const QVariantMap &s = e.impresiones[n].Seleccion;
            return QString("%1%2%3").arg(s.value("TotalizarPorFamilia").toInt()).arg(s.value("TotalizarPorGamas").toInt())
                .arg(s.value("TotalizarPorMarcas").toInt());
        };
        QCOMPARE(flags(0), u"000"_qs);
        QCOMPARE(flags(1), u"100"_qs);
        QCOMPARE(flags(2), u"001"_qs);
        QCOMPARE(e.impresiones[0].Seleccion.value("TipoOrdenacion").toString(), u"Ordenado Por: Artículos"_qs);
        QCOMPARE(e.impresiones[1].Seleccion.value("TipoOrdenacion").toString(), u"Ordenado Por: Familias y Artículos"_qs);
        QCOMPARE(e.impresiones[2].Seleccion.value("TipoOrdenacion").toString(), u"Ordenado Por: Marcas y Artículos"_qs);
        // The order clause is the statement's last line, and the query holds the last run's
        // statement, here the one by brands with the order at index 1.
        QCOMPARE(consulta().sql().last(), u"ORDER BY MARCAS.Nombre, Articulos.Nombre ASC"_qs);
        // the order dates are ticked "Todas": the print states no period
        QVERIFY(!e.impresiones[0].Seleccion.value("FechaDesde").toDateTime().isValid());
    }

    // Shown again after a run by brands, the form starts over on its selection page with the
    // articles' listing type, its labels and its order; F1 opens the sales reports' help page.
    void mostradaDeNuevoEmpiezaPorArticulos()
    {
        TFormAcumuladosPedidosVentaArticulos &f = abrir();
        f.RadioGroupTipoListado->setItemIndex(AcumuladosPorMarcas);
        f.PrepararTipoListado();
        f.BotonConfirmar->click();
        QCOMPARE(f.PaginaActiva(), f.TSDetalle);
        QCOMPARE(f.LabelTipoListado->text(), u"Por Marcas y Artículos"_qs);
        // Hiding and showing the same object keeps what the run left in it, which a newly opened
        // form would not have.
        f.hide();
        f.show();
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
        QCOMPARE(f.LabelTipoListado->text(), u"Por Artículos"_qs);
        QCOMPARE(f.LabelOrdenaporPor->text(), u"Artículos"_qs);
        QCOMPARE(f.OrderBy, u"ORDER BY Articulos.Codigo ASC"_qs);
        QTest::keyClick(&f, Qt::Key_F1);
        QCOMPARE(e.ayudas, QStringList{u"461informesdeventas.htm"_qs});
    }

    // A failed run shows its error once and opens no print dialog.
    void unaEjecucionFallidaNoImprime()
    {
        TFormAcumuladosPedidosVentaArticulos &f = abrir();
        // Kept so that the second half can run the real builder again and show that a failure does
        // not block the next run.
        const auto construir = f.Resultado->Construir;
        f.Resultado->Construir = [] { throw std::runtime_error("sin conexión"); };
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 0);
        QCOMPARE(e.avisos().size(), 1);
        f.Resultado->Construir = construir;
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
    }

    // The subject and the held orders reach the statement and the print.
    void asuntoYRetenidos()
    {
        TFormAcumuladosPedidosVentaArticulos &f = abrir();
        f.PedidosRetenidos->setChecked(true);
        f.BotonConfirmar->click();
        QStringList nombres;
        for (consulta().first(); !consulta().eof(); consulta().next())
            nombres << consulta().fieldByName("NOMBREARTICULO")->asString();
        // The report comes in its own order; sorting makes the comparison depend on which articles
        // appear, and a repeated one would still fail it.
        nombres.sort();
        QCOMPARE(nombres, (QStringList{u"Artículo en caja regalo"_qs, u"Artículo en servicio parcial"_qs,
                                       u"Artículo retenido"_qs, u"Artículo retenido por precio"_qs}));
        QCOMPARE(e.impresiones.last().Seleccion.value("Pedidos").toString(), u"Pedidos: Retenidos"_qs);
        // Back to all orders, so that the state no longer narrows the run by subject.
        f.PedidosTodos->setChecked(true);
        TFormInforme::MarcarTodos(f.AsuntosTodos, false);
        // Typed as key events, so the edit's own key handling takes part.
        QTest::keyClicks(f.AsuntosDesde, "01");
        f.BotonConfirmar->click();
        QVERIFY(!consulta().isEmpty());
        // The code travels as a parameter; contains() on the list asks for a whole line equal to
        // this text.
        QVERIFY(consulta().sql().contains(u"AND (ASUNTOS.CODIGO = :ParAsunto)"_qs));
        QVERIFY(e.impresiones.last().Seleccion.value("Situacion").toString().startsWith(u"Asunto: 01 - "_qs));
    }

    // The title menu orders the rows by the clicked column, both ways.
    void elMenuDeTitulos()
    {
        TFormAcumuladosPedidosVentaArticulos &f = abrir();
        f.BotonConfirmar->click();
        // The click passes the field's name, while the menu texts must show the column's title.
        f.TitleButtonClick(u"CANTIDADPEDIDASTOCK1"_qs);
        QCOMPARE(f.OrdenarAscendente->text(), u"Ordenar Ascendente por el Campo:   Cant. Pedida"_qs);
        QCOMPARE(f.OrdenarDescendente->text(), u"Ordenar Descendente por el Campo:   Cant. Pedida"_qs);
        for (bool desc : {true, false}) {
            (desc ? f.OrdenarDescendente : f.OrdenarAscendente)->trigger();
            // A number after ORDER BY is a position in the select list, so a column inserted
            // before the fifteenth changes this text.
            QCOMPARE(consulta().sql().last(), desc ? u"ORDER BY 15 DESC"_qs : u"ORDER BY 15 ASC"_qs);
            QVERIFY(consulta().recordCount() > 3);
            // A start beyond the expected quantities lets the first row pass. Descending, 10, 4, 4
            // passes as 10 <= 1e12, 4 <= 10 and 4 <= 4: equal neighbours are allowed.
            double anterior = desc ? 1e12 : -1e12;
            for (consulta().first(); !consulta().eof(); consulta().next()) {
                const double v = consulta().fieldByName("CANTIDADPEDIDASTOCK1")->asFloat();
                QVERIFY(desc ? v <= anterior : v >= anterior);
                anterior = v;
            }
        }
    }

    // "Ordenación" keeps the listing type's columns and takes the direction chosen in its dialog:
    // the rows come again in descending article code.
    void laOrdenacionTomaLaDireccionDelDialogo()
    {
        TFormAcumuladosPedidosVentaArticulos &f = abrir();
        f.BotonConfirmar->click();
        // Takes the place of running the dialog: it sets the direction and answers as if accepted.
        // The cast is unchecked, so the dialog handed over must be a TFormOrdenadoPor.
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &d) {
            static_cast<TFormOrdenadoPor &>(d).setAscDes(1);
            return int(QDialog::Accepted);
        };
        f.SpeedButtonOrdenacion->click();
        // Reset before the checks, since a failing one returns at once and would leave the
        // replacement in place for later tests.
        ControlesOrdenacion::EjecutarDialogo = nullptr;
        QCOMPARE(consulta().sql().last(), u"ORDER BY Articulos.Codigo DESC"_qs);
        QStringList codigos;
        for (consulta().first(); !consulta().eof(); consulta().next())
            codigos << consulta().fieldByName("CODIGO")->asString();
        QVERIFY(codigos.size() > 3);
        QStringList descendentes = codigos;
        std::sort(descendentes.begin(), descendentes.end(), std::greater<>());
        QCOMPARE(codigos, descendentes);
        // Equal codes throughout would pass the comparison above in either direction.
        QVERIFY(codigos.first() != codigos.last());
    }

    // The secondary currency converts the amounts of the grid.
    void laMonedaSecundaria()
    {
        TFormAcumuladosPedidosVentaArticulos &f = abrir();
        f.BotonConfirmar->click();
        consulta().first();
        // Read before the switch, as the amount to convert; it belongs to the first record, which
        // is row 0 of the grid below.
        const double importe = consulta().fieldByName("IMPORTELINEA")->asFloat();
        f.SpeedButtonPesetas->click();
        // MonedaActual is read after the click, so the expected text is in the currency the form
        // has just changed to.
        QCOMPARE(e.textoRejilla(*f.qnDBGridMovimientos, 0, u"IMPORTELINEA"_qs), e.importeEn(importe, f.MonedaActual));
        QVERIFY(!f.EuroActivo());
    }
};

// Supplies main() with the application object the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(tst_TFormAcumuladosPedidosVentaArticulos)
#include "tst_tformacumuladospedidosventaarticulos.moc"
