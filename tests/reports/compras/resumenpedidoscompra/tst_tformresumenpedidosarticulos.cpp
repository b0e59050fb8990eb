/*
 * Drives the purchase-order summary form as a user would and checks what reaches the grid, the
 * footers and the printer. A test sets the selection controls and confirms; the run fills the
 * form's detail and totals datasets, and the print is recorded with the datasets of IBDatosCompras
 * instead of going to paper. Expected figures are read from the database with separate SQL.
 * Dialogs, menus and searches are replaced through static function hooks, and the session's
 * company group is a global, so a test that changes any of these must see that it is put back.
 */
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tformordenadopor.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/components/tqnibquery.h"
#include "core/modules/tibdatoscompras.h"
#include "platform/dataset/field.h"
#include "reports/comun/ordenacioninforme.h"
#include "reports/compras/resumenpedidoscompra/tformresumenpedidosarticulos.h"
#include "tests/reports/comun/busquedaqueanota.h"
#include "tests/reports/comun/entornoinforme.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <stdexcept>

namespace {

// The rows of a dataset: the values of `campos` of each row, joined by "|".
QStringList filas(data::DataSet &ds, const QStringList &campos)
{
    // Walks the dataset from the first row and leaves it at the end, so the caller loses its
    // current row.
    QStringList l;
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList v;
        for (const QString &c : campos) {
            const data::Field *f = ds.fieldByName(c);
            // Dates become year, month and day so that comparing the texts compares the dates:
            // 20231227 comes before 20240103. The time of day is dropped.
            v << (f->dataType() == data::FieldType::DateTime ? f->asDateTime().toString("yyyyMMdd")
                                                              : f->asString());
        }
        l << v.join('|');
    }
    return l;
}

// Whether the keys are ordered: every column but the last ascending, the last one ascending or
// descending (the direction word ends the ORDER BY line). Empty (null) values sort first.
bool ordenadas(const QStringList &claves, bool descendente)
{
    // Only neighbouring rows are compared, which is enough for the whole list; a list of one row
    // or none counts as ordered.
    for (int i = 1; i < claves.size(); ++i) {
        const QStringList a = claves[i - 1].split('|'), b = claves[i].split('|');
        for (int c = 0; c < a.size(); ++c) {
            // Equal columns pass the decision on to the next one. Rows equal in every column are
            // accepted in either direction.
            if (a[c] == b[c])
                continue;
            // Values are compared as text, so a numeric column is judged rightly only while both
            // orders agree: "2" comes before "2100" either way, but "9" does not come before "10".
            const bool menor = a[c] < b[c];
            // Descending, "A|7" followed by "A|5" ties on the first column; on the last one 7 is
            // not smaller than 5, so the pair stands. In an earlier column the smaller value must
            // always come first, whatever the direction.
            if ((c == a.size() - 1 && descendente) ? menor : !menor)
                return false;
            break;
        }
    }
    return true;
}

} // namespace

// The purchase-order summary on the sample orders: the first activation, a run's rows and
// footers against sums read apart, the eight listing types with both directions (labels, ORDER
// BY, ordering lists, rows in order, listing code and flag), the print datasets holding the
// grid's rows, the print policy, the title menu, the indicator and the manual ordering.
class tst_TFormResumenPedidosArticulos : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormResumenPedidosArticulos> e;

    // A fresh form covers only the last 30 days, so without this the rows found would depend on
    // the day the test is run.
    static void todasLasFechas(TFormResumenPedidosArticulos &f) { TFormInforme::MarcarTodos(f.FechasTodas, true); }

    // A row is known by its line id; an order without lines still counts as a row, so the size of
    // the list is the number of rows.
    static QStringList ids(data::DataSet &ds) { return filas(ds, {"IDLINEASPEDIDOCOMPRA"}); }

private slots:
    void initTestCase()
    {
        e.iniciar();
        // Nothing is shown for the title menu, so no test waits for a user; the tests trigger its
        // actions directly.
        MenuTitulo::Mostrar = [](QMenu &) {};
    }
    void init() { e.preparar(); }
    void cleanup()
    {
        // Cleared here and not in the test that sets it, because a failed check returns from the
        // test at once and would leave the function in place for the next one.
        ControlesOrdenacion::EjecutarDialogo = nullptr;
        e.liberar();
    }

    // A fresh form: the last 30 days, every box ticked but the dates', the first listing type,
    // and the grid open with every order line of the group by the order's warehouse.
    void elFormularioNuevo()
    {
        TFormResumenPedidosArticulos &f = e.abrir();
        QCOMPARE(f.FechasDesde->date(), QDate::currentDate().addDays(-30));
        QCOMPARE(f.FechasHasta->date(), QDate::currentDate());
        QVERIFY(!f.FechasTodas->isChecked());
        // Each of these boxes means "all" for its criterion, so ticked boxes leave that criterion
        // without limits.
        for (QCheckBox *c : {f.SeriesTodas, f.PedidosTodos, f.AlmacenesTodos, f.ProveedoresTodos, f.FamiliasTodas,
                             f.ArticulosTodos})
            QVERIFY(c->isChecked());
        QCOMPARE(f.RadioGroupTipoDocumentoConsulta->ItemIndex(), 0);
        QCOMPARE(f.LabelTipoListado->text(), "Por Serie/Número");
        QVERIFY(f.qArticulosStock->isActive());
        // The left join gives an order without lines one row of its own, so this counts the orders
        // without lines as well as the lines.
        const int filasGrupo = e.valor("SELECT COUNT(*) FROM PEDIDOSCOMPRA P JOIN ALMACENES W ON W.IDALMACENES ="
                                       " P.ALMACEN LEFT JOIN LINEASPEDIDOCOMPRA L ON L.PEDIDOCOMPRA = P.IDPEDIDOSCOMPRA"
                                       " WHERE W.GRUPOEMPRESAS = 1")
                                   .toInt();
        QCOMPARE(ids(*f.qArticulosStock).size(), filasGrupo);
        // The grid already holds rows, yet the form must wait on the selection page until the user
        // confirms.
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
        // Before any run too, a computed amount shows with the company's 3 price decimals and a
        // computed quantity with its 2 quantity decimals.
        const QString importe = EntornoInforme<TFormResumenPedidosArticulos>::textoRejilla(*f.qnDBGridMovimientos, 0,
                                                                                          "TOTALPEDIDOSTOCK1");
        // Point and comma are both accepted as decimal sign. The separator must stand right before
        // the last three digits, so "12,34" fails here and "12,345" fails the two-decimal pattern
        // below.
        QVERIFY2(importe.contains(QRegularExpression("[.,]\\d\\d\\d$")), qPrintable(importe));
        const QString cantidad = EntornoInforme<TFormResumenPedidosArticulos>::textoRejilla(*f.qnDBGridMovimientos, 0,
                                                                                           "TOTALSINRECIBIRSTOCK1");
        QVERIFY2(cantidad.contains(QRegularExpression("[.,]\\d\\d$")), qPrintable(cantidad));
    }

    // Shown again after a run, the form opens on its selection page; while it stays active, what
    // else happens to it (a resize, a repaint) leaves the grid's row where the user put it.
    void mostradoOtraVezYMientrasEstaActivo()
    {
        TFormResumenPedidosArticulos &f = e.abrir();
        todasLasFechas(f);
        f.BotonConfirmar->click();
        // The run must have moved to the detail page; otherwise finding the selection page at the
        // end would prove nothing.
        QCOMPARE(f.PaginaActiva(), f.TSDetalle);
        // The test steps on to the third row, so there must be enough rows for it to differ from
        // the first and the last.
        QVERIFY(f.qArticulosStock->recordCount() > 3);
        f.qArticulosStock->first();
        f.qArticulosStock->next();
        f.qArticulosStock->next();
        const QString fila = f.qArticulosStock->fieldByName("IDLINEASPEDIDOCOMPRA")->asString();
        f.resize(1100, 700);
        // The repaint request is sent by hand, and processEvents then delivers whatever the resize
        // has queued. If the form read its data again on such events, the cursor would leave the
        // third row and the comparison would fail.
        QEvent pintar(QEvent::UpdateRequest);
        QApplication::sendEvent(&f, &pintar);
        QCoreApplication::processEvents();
        QCOMPARE(f.qArticulosStock->fieldByName("IDLINEASPEDIDOCOMPRA")->asString(), fila);
        // Hiding and showing, unlike the events above, must take the user back to the selection
        // page.
        f.hide();
        f.show();
        QCoreApplication::processEvents();
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
    }

    // A second run with another selection prints its own rows, not those of the first run.
    void unaSegundaEjecucionImprimeSusFilas()
    {
        TFormResumenPedidosArticulos &f = e.abrir();
        todasLasFechas(f);
        // The "all" box has to be cleared for the supplier range to count.
        TFormInforme::MarcarTodos(f.ProveedoresTodos, false);
        f.ProveedoresDesde->setText("01");
        f.ProveedoresHasta->setText("01");
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
        const QStringList primera = ids(*f.qArticulosStock);
        QVERIFY(!primera.isEmpty());
        // The print datasets belong to the shared module, not to the form, so rows of an earlier
        // run could remain in them.
        QCOMPARE(ids(*IBDatosCompras->qArticulosStock1), primera);
        f.MostrarPagina(f.TabSheetSeleccion);
        TFormInforme::MarcarTodos(f.ProveedoresTodos, true);
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 2);
        const QStringList segunda = ids(*f.qArticulosStock);
        // The second run must return more rows than the first; with equal lists, leftovers in the
        // print dataset would go unnoticed.
        QVERIFY(segunda.size() > primera.size());
        QCOMPARE(ids(*IBDatosCompras->qArticulosStock1), segunda);
    }

    // The form made active again (as the window system tells it) reads the lines anew, for the
    // session's company group of that moment: the first group's lines, then the second's, then
    // the first's again.
    void alActivarseVuelveALeer()
    {
        TFormResumenPedidosArticulos &f = e.abrir();
        // The event is sent straight to the form, so the test does not depend on a window system
        // really giving it the focus.
        const auto activar = [&f] {
            QEvent activada(QEvent::WindowActivate);
            QApplication::sendEvent(&f, &activada);
        };
        // Counts by the order's warehouse, including orders without lines, as the opening grid
        // does; a confirmed run goes by the line's warehouse instead.
        const auto delGrupo = [this](int grupo) {
            return e.valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDOSCOMPRA P JOIN ALMACENES W ON W.IDALMACENES ="
                                          " P.ALMACEN LEFT JOIN LINEASPEDIDOCOMPRA L ON L.PEDIDOCOMPRA ="
                                          " P.IDPEDIDOSCOMPRA WHERE W.GRUPOEMPRESAS = %1")
                               .arg(grupo))
                .toInt();
        };
        // If both groups had the same number of rows, the counts could not tell which group was
        // read.
        QVERIFY(delGrupo(1) != delGrupo(2));
        const int grupoSesion = IdGrupoEmpresasSesion;
        QCOMPARE(ids(*f.qArticulosStock).size(), delGrupo(grupoSesion));
        const int otro = grupoSesion == 1 ? 2 : 1;
        IdGrupoEmpresasSesion = otro;
        activar();
        // The count is taken first and the session's group put back before the comparison, since a
        // failed QCOMPARE leaves the function and would hand the other group to later tests.
        const int filasOtro = int(ids(*f.qArticulosStock).size());
        IdGrupoEmpresasSesion = grupoSesion;
        QCOMPARE(filasOtro, delGrupo(otro));
        activar();
        QCOMPARE(ids(*f.qArticulosStock).size(), delGrupo(grupoSesion));
    }

    // Shown again after the session moved to another company group, the suppliers' search lists
    // that group's suppliers: the first group's, then the second's.
    void mostradoOtraVezBuscaEnElGrupoDeLaSesion()
    {
        TFormResumenPedidosArticulos &f = e.abrir();
        QStringList listadas;
        // The search is replaced by a function that notes the codes it would list in a local
        // variable. It must not outlive this test, which the guard below ensures on every way out.
        TCustomQnDBEditLookup::EjecutarScan = BusquedaQueAnotaCodigos(listadas);
        const auto restaurar = qScopeGuard([] { TCustomQnDBEditLookup::EjecutarScan = nullptr; });
        const auto delGrupo = [this](int grupo) {
            QStringList l;
            for (const QVariant &v : e.modulos.leer(
                     QStringLiteral("SELECT CODIGO FROM PROVEEDORES WHERE GRUPOEMPRESAS = %1").arg(grupo), {},
                     [](fb::Statement &st) { return st.value(0); }))
                l << v.toString();
            l.sort();
            return l;
        };
        const int grupoSesion = IdGrupoEmpresasSesion;
        const int otro = grupoSesion == 1 ? 2 : 1;
        const auto restaurarGrupo = qScopeGuard([grupoSesion] { IdGrupoEmpresasSesion = grupoSesion; });
        // The other group needs suppliers of its own, and a different set, or a search still bound
        // to the first group would pass.
        QVERIFY(!delGrupo(otro).isEmpty() && delGrupo(otro) != delGrupo(grupoSesion));
        // The session's own group goes first, so the second round shows that the form drops the
        // group it was using.
        for (int grupo : {grupoSesion, otro}) {
            IdGrupoEmpresasSesion = grupo;
            // The form takes up the new group when it is shown, so the group must be set before
            // this pair of calls.
            f.hide();
            f.show();
            TFormInforme::MarcarTodos(f.ProveedoresTodos, false);
            f.ProveedoresDesde->AbrirScan(0);
            // Only the set of codes matters, not the order of the search. The list is not emptied
            // here between rounds, so the comparison relies on the recorder starting afresh for
            // each search.
            listadas.sort();
            QCOMPARE(listadas, delGrupo(grupo));
        }
    }

    // A run of every date: the group's lines by their own warehouse, footers under their
    // columns from the totals (quantities plain, amounts with the currency), the detail page.
    void unaEjecucionYSusPies()
    {
        TFormResumenPedidosArticulos &f = e.abrir();
        todasLasFechas(f);
        f.BotonConfirmar->click();
        QCOMPARE(f.PaginaActiva(), f.TSDetalle);
        // Filters by the line's warehouse, unlike the count used for a new form, and so leaves out
        // orders without lines.
        const QString lineas = " FROM LINEASPEDIDOCOMPRA L JOIN ALMACENES W ON W.IDALMACENES = L.ALMACEN"
                               " WHERE W.GRUPOEMPRESAS = 1";
        QCOMPARE(ids(*f.qArticulosStock).size(), e.valor("SELECT COUNT(*)" + lineas).toInt());
        const double pedida = e.valor("SELECT SUM(L.CANTIDADPEDIDASTOCK1)" + lineas).toDouble();
        // The pending amount is summed line by line, because ordered and received must be
        // subtracted before multiplying by each line's own price.
        const double pendiente =
            e.valor("SELECT SUM((L.CANTIDADPEDIDASTOCK1 - L.CANTIDADRECIBIDASTOCK1) * L.PRECIO)" + lineas).toDouble();
        QCOMPARE(f.TotalesArticulosStock->fieldByName("TOTALCANTIDADPEDIDA1")->asFloat(), pedida);
        QCOMPARE(f.TotalesArticulosStock->fieldByName("TOTALPENDIENTESTOCK1")->asFloat(), pendiente);
        TqnDBGrid &g = *f.qnDBGridMovimientos;
        // Comparing with displayText and not with the number checks the format of the footer along
        // with its value.
        QCOMPARE(g.footerValue("CANTIDADPEDIDASTOCK1"),
                 f.TotalesArticulosStock->fieldByName("TOTALCANTIDADPEDIDA1")->displayText());
        // quantities with the company's 2 quantity decimals, amounts with its 3 price decimals
        const QRegularExpression dos("[.,]\\d\\d$"), tres("[.,]\\d\\d\\d$");
        QVERIFY2(g.footerValue("CANTIDADPEDIDASTOCK1").contains(dos), qPrintable(g.footerValue("CANTIDADPEDIDASTOCK1")));
        QCOMPARE(g.footerValue("TOTALPENDIENTESTOCK1"),
                 f.TotalesArticulosStock->fieldByName("TOTALPENDIENTESTOCK1")->displayText());
        QVERIFY(g.footerValue("TOTALPENDIENTESTOCK1").contains(tres));
        // The column and its total go by different names here: TOTALSINRECIBIR in the grid is
        // TOTALPENDIENTERECIBIR in the totals, while TOTALPENDIENTE followed by the stock number
        // is an amount in both.
        QCOMPARE(g.footerValue("TOTALSINRECIBIRSTOCK2"),
                 f.TotalesArticulosStock->fieldByName("TOTALPENDIENTERECIBIR2")->displayText());
        // a computed amount shows as an amount in the grid too, a computed quantity as a quantity
        QVERIFY(EntornoInforme<TFormResumenPedidosArticulos>::textoRejilla(g, 0, "TOTALPEDIDOSTOCK1").contains(tres));
        QVERIFY(EntornoInforme<TFormResumenPedidosArticulos>::textoRejilla(g, 0, "TOTALSINRECIBIRSTOCK1").contains(dos));
    }

    // The eight listing types in both directions: header texts, ORDER BY line, ordering lists,
    // the rows in that order, and the listing code and flag the print gets.
    void lasOrdenaciones_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("descendente");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("ordenado");
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<QStringList>("claves");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("flag");
        // Series and number close most of the orders, so their key columns are shared.
        const QStringList sn = {"CODIGOSERIESDOCUMENTOS", "NUMERO"};
        // The position in this table is the index of the listing type, so its rows must follow the
        // order of the radio group. The first five share code 750 and differ only in the flag,
        // which is empty for the first; the last three have codes of their own and no flag.
        const struct
        {
            const char *tipo, *ordenado, *orderBy;
            QStringList claves;
            int codigo;
            const char *flag;
        } t[] = {
            {"Por Serie/Número", "Serie y Número", "ORDER BY SeriesDocumentos.Codigo, PedidosCompra.Numero", sn, 750, ""},
            {"Por Almacenes y Serie/Número", "Cód. Almacén, Serie y Número",
             "ORDER BY Almacenes.Codigo, SeriesDocumentos.Codigo, PedidosCompra.Numero",
             QStringList{"CODIGOALMACEN"} + sn, 750, "TotalizarPorAlmacen"},
            {"Por Proveedores y Serie/Número", "Cód. Proveedor, Serie y Número",
             "ORDER BY Proveedores.Codigo, SeriesDocumentos.Codigo, PedidosCompra.Numero",
             QStringList{"CODIGOPROVEEDOR"} + sn, 750, "TotalizarPorProveedores"},
            {"Por Fecha de Pedido y Serie/Número", "Fecha Pedido, Serie y Número",
             "ORDER BY PedidosCompra.FechaPedido, SeriesDocumentos.Codigo, PedidosCompra.Numero",
             QStringList{"FECHAPEDIDO"} + sn, 750, "TotalizarPorFechaPedido"},
            {"Por Fecha Recepción y Serie/Número", "Fecha Recepción, Serie y Número",
             "ORDER BY PedidosCompra.FechaRecepcion, SeriesDocumentos.Codigo, PedidosCompra.Numero",
             QStringList{"FECHARECEPCION"} + sn, 750, "TotalizarPorFechaRecepcion"},
            {"Por Familia y Artículo", "Cód. Familia y Cód. Artículo",
             "ORDER BY FAMILIASARTICULOS.CODIGO, ARTICULOS.CODIGO", {"CODIGOFAMILIA", "CODIGOARTICULO"}, 755, ""},
            {"Por Artículo y Serie/Número", "Cód. Artículo, Serie y Número",
             "ORDER BY ARTICULOS.CODIGO, SeriesDocumentos.Codigo, PedidosCompra.Numero",
             QStringList{"CODIGOARTICULO"} + sn, 756, ""},
            {"Por Artículo y Fecha Recepción", "Cód. Artículo y Fecha Recepción",
             "ORDER BY ARTICULOS.CODIGO, PedidosCompra.FechaRecepcion, SeriesDocumentos.Codigo, PedidosCompra.Numero",
             QStringList{"CODIGOARTICULO", "FECHARECEPCION"} + sn, 757, ""},
        };
        // Eight types in two directions give sixteen cases, named from "0 asc" to "7 desc". The
        // direction word is added once, after the last column of the ORDER BY.
        for (int i = 0; i < 8; ++i)
            for (bool desc : {false, true})
                QTest::addRow("%d %s", i, desc ? "desc" : "asc")
                    << i << desc << QString::fromUtf8(t[i].tipo) << QString::fromUtf8(t[i].ordenado)
                    << QString::fromUtf8(t[i].orderBy) + (desc ? " DESC" : " ASC") << t[i].claves << t[i].codigo
                    << QString::fromLatin1(t[i].flag);
    }
    void lasOrdenaciones()
    {
        QFETCH(int, item);
        QFETCH(bool, descendente);
        QFETCH(QString, tipo);
        QFETCH(QString, ordenado);
        QFETCH(QString, orderBy);
        QFETCH(QStringList, claves);
        QFETCH(int, codigo);
        QFETCH(QString, flag);
        TFormResumenPedidosArticulos &f = e.abrir();
        todasLasFechas(f);
        // Both choices are set first, and EstablecerOrdenacion is then called to work out labels,
        // lists and the ORDER BY from them.
        f.AscDes->setItemIndex(descendente ? 1 : 0);
        f.RadioGroupTipoListado->setItemIndex(item);
        f.EstablecerOrdenacion();
        QCOMPARE(f.LabelTipoListado->text(), tipo);
        QCOMPARE(f.LabelOrdenaporPor->text(), ordenado);
        QCOMPARE(f.OrderBy, orderBy);
        const QStringList orden = ElementosLista(*f.OrdenadoPor);
        QStringList disponibles = ElementosLista(*f.CamposDisponibles);
        QVERIFY(!orden.isEmpty());
        // A column is either in use or still available, never in both lists.
        for (const QString &c : orden)
            QVERIFY(!disponibles.contains(c));
        disponibles << orden;
        // Joined and sorted, the two lists must give back the full one, so no column is lost or
        // repeated. The full list is compared as it stands and therefore has to be in sorted order
        // itself.
        disponibles.sort();
        QCOMPARE(disponibles, ElementosLista(*f.ListaCamposDisponibles));
        // One type is spelt out in full, to check which columns are chosen and their order and not
        // just how they are shared out.
        if (item == 1)
            QCOMPARE(orden, (QStringList{"Cód. Almacén", "Serie", "Número"}));

        f.BotonConfirmar->click();
        // The ORDER BY must be the last line of the SQL, since that is where the tests look for
        // the order in force.
        QCOMPARE(f.qArticulosStock->sql().last(), orderBy);
        const QStringList c = filas(*f.qArticulosStock, claves);
        // Asks for more than ten rows, since a very short list could be in order by chance.
        QVERIFY(c.size() > 10);
        QVERIFY2(ordenadas(c, descendente), qPrintable(c.join(", ")));
        QCOMPARE(e.impresiones.size(), 1);
        const ImpresionGrabada &p = e.impresiones.last();
        QCOMPARE(p.TipoListado, codigo);
        // At most one of these four is 1. For type 2 it is TotalizarPorProveedores and the other
        // three must be 0; for types 0, 5, 6 and 7 all four are 0.
        for (const char *bandera : {"TotalizarPorAlmacen", "TotalizarPorProveedores", "TotalizarPorFechaPedido",
                                    "TotalizarPorFechaRecepcion"})
            QCOMPARE(p.Seleccion.value(bandera).toInt(), flag == QLatin1String(bandera) ? 1 : 0);
        // The article and family flags stay at 1 whatever the listing type.
        QCOMPARE(p.Seleccion.value("TotalizarPorArticulo").toInt(), 1);
        QCOMPARE(p.Seleccion.value("TotalizarPorFamilia").toInt(), 1);
        QCOMPARE(p.Seleccion.value("TipoListado").toInt(), codigo);
        QCOMPARE(p.Seleccion.value("TipoOrdenacion").toString(), "Ordenado Por: " + ordenado);
        QCOMPARE(p.NombresDatasets, (QStringList{"tEmpresas", "RxDatosSeleccion", "qArticulosStock1",
                                                 "TotalesArticulosStock1"}));
        // The cast gives both sides the same pointer type, which QCOMPARE needs.
        QCOMPARE(p.Principal, static_cast<data::DataSet *>(IBDatosCompras->qArticulosStock1));
    }

    // A filtered selection: the print datasets hold exactly the grid's rows, in its order, and
    // its totals; the selection record gets the codes and the order numbers.
    void laImpresionTraeLasFilasDeLaRejilla()
    {
        TFormResumenPedidosArticulos &f = e.abrir();
        todasLasFechas(f);
        TFormInforme::MarcarTodos(f.ProveedoresTodos, false);
        f.ProveedoresDesde->setText("01");
        f.ProveedoresHasta->setText("02");
        // The order numbers are typed as text, yet the range must act on numbers: the count below
        // uses BETWEEN 2 AND 2103.
        TFormInforme::MarcarTodos(f.PedidosTodos, false);
        f.PedidosDesde->setText("2");
        f.PedidosHasta->setText("2103");
        // Index 1 is the state that the separate count writes as 'P'.
        f.RadioGroupTipoDocumentoConsulta->setItemIndex(1);
        f.RadioGroupTipoListado->setItemIndex(6);
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 1);
        const QStringList grid = ids(*f.qArticulosStock);
        QCOMPARE(grid.size(),
                 e.valor("SELECT COUNT(*) FROM LINEASPEDIDOCOMPRA L JOIN ALMACENES W ON W.IDALMACENES = L.ALMACEN"
                         " JOIN PEDIDOSCOMPRA P ON P.IDPEDIDOSCOMPRA = L.PEDIDOCOMPRA JOIN PROVEEDORES S ON"
                         " S.IDPROVEEDORES = P.PROVEEDOR WHERE W.GRUPOEMPRESAS = 1 AND S.CODIGO IN ('01', '02')"
                         " AND P.NUMERO BETWEEN 2 AND 2103 AND P.ESTADO = 'P'")
                     .toInt());
        // With fewer than two rows, comparing the order of the print with that of the grid would
        // say nothing.
        QVERIFY(grid.size() >= 2);
        QCOMPARE(ids(*IBDatosCompras->qArticulosStock1), grid);
        // The totals for printing are a separate dataset, so they are compared with the form's own
        // one field at a time.
        for (const char *t : {"TOTALCANTIDADPEDIDA1", "TOTALPENDIENTERECIBIR1", "TOTALPRECIO"})
            QCOMPARE(IBDatosCompras->TotalesArticulosStock1->fieldByName(t)->asFloat(),
                     f.TotalesArticulosStock->fieldByName(t)->asFloat());
        const ImpresionGrabada &p = e.impresiones.last();
        QCOMPARE(p.Seleccion.value("CodigoProveedorDesde").toString(), "01");
        QCOMPARE(p.Seleccion.value("CodigoProveedorHasta").toString(), "02");
        QCOMPARE(p.Seleccion.value("NumeroDesde").toInt(), 2);
        QCOMPARE(p.Seleccion.value("NumeroHasta").toInt(), 2103);
        QCOMPARE(p.Seleccion.value("Usuario").toString(), UsuarioSesion);
        // sorted from a title, the print follows the grid
        f.MostrarMenuOrdenacion("NOMBREARTICULO");
        // The sort is applied to the grid first and the listing printed afterwards without
        // confirming again, so the print has to take over the order now in force and not that of
        // the listing type.
        f.OrdenarelCampoDescendente->trigger();
        f.SpeedButtonListado->click();
        QCOMPARE(ids(*IBDatosCompras->qArticulosStock1), ids(*f.qArticulosStock));
        QCOMPARE(IBDatosCompras->qArticulosStock1->sql().last(), "ORDER BY ARTICULOS.NOMBRE DESC");
    }

    // "Listado" before any run prints the lines the grid shows; a failed run opens no dialog.
    void laPoliticaDeImpresion()
    {
        TFormResumenPedidosArticulos &f = e.abrir();
        f.SpeedButtonListado->click();
        QCOMPARE(e.impresiones.size(), 1);
        QCOMPARE(ids(*IBDatosCompras->qArticulosStock1), ids(*f.qArticulosStock));
        // The totals for printing must be open even though no run has been confirmed.
        QVERIFY(IBDatosCompras->TotalesArticulosStock1->isActive());
        // Empties the record, so that the count after the failed run starts from zero.
        e.impresiones.clear();
        // Replaces the step that builds the result with one that throws. The error must reach the
        // user as a single notice carrying its text, with nothing printed and the selection page
        // still in front.
        f.Resultado->Construir = [] { throw std::runtime_error("sin conexión"); };
        f.BotonConfirmar->click();
        QCOMPARE(e.impresiones.size(), 0);
        QCOMPARE(e.avisos().size(), 1);
        QVERIFY(e.avisos().first().contains("sin conexión"));
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
    }

    // The title menu re-sorts by the column's origin; a computed column cannot be sorted on.
    void elMenuDeTitulos()
    {
        TFormResumenPedidosArticulos &f = e.abrir();
        todasLasFechas(f);
        f.BotonConfirmar->click();
        // The menu names a computed column like the others; it is refused only when the order is
        // asked for.
        f.MostrarMenuOrdenacion("TOTALSINRECIBIRSTOCK1");
        QCOMPARE(f.OrdenarelCampoAscendente->text(), "Ordenar Ascendente por el Campo:   Pte. Recibir");
        QCOMPARE(f.OrdenarelCampoDescendente->text(), "Ordenar Descendente por el Campo:   Pte. Recibir");
        // Kept to show that the refused request leaves the SQL as it was.
        const QString antes = f.qArticulosStock->sql().last();
        f.OrdenarelCampoAscendente->trigger();
        QVERIFY(e.avisos().last().endsWith("No se puede ordenar por este Campo."));
        QCOMPARE(f.qArticulosStock->sql().last(), antes);
        f.MostrarMenuOrdenacion("NOMBREPROVEEDOR");
        f.OrdenarelCampoDescendente->trigger();
        // The grid column NOMBREPROVEEDOR is only an alias, so the ORDER BY must name its origin,
        // PROVEEDORES.NOMBRE.
        QCOMPARE(f.qArticulosStock->sql().last(), "ORDER BY PROVEEDORES.NOMBRE DESC");
        // With one key column the first is also the last, so the descending rule applies to it.
        QVERIFY(ordenadas(filas(*f.qArticulosStock, {"NOMBREPROVEEDOR"}), true));
        f.MostrarMenuOrdenacion("CANTIDADPEDIDASTOCK1");
        f.OrdenarelCampoAscendente->trigger();
        QCOMPARE(f.qArticulosStock->sql().last(), "ORDER BY LINEASPEDIDOCOMPRA.CANTIDADPEDIDASTOCK1 ASC");
        // Quantities are compared as numbers here, because ordenadas compares text and would put
        // "10" before "9". Equal neighbours are allowed.
        QList<double> cantidades;
        for (f.qArticulosStock->first(); !f.qArticulosStock->eof(); f.qArticulosStock->next())
            cantidades << f.qArticulosStock->fieldByName("CANTIDADPEDIDASTOCK1")->asFloat();
        QVERIFY(std::is_sorted(cantidades.begin(), cantidades.end()));
    }

    // The indicator orders by the chosen columns' origins, leaving out those without one.
    void elIndicador()
    {
        TFormResumenPedidosArticulos &f = e.abrir();
        todasLasFechas(f);
        f.BotonConfirmar->click();
        // Stands in for the dialog where the user picks columns: it receives the names on offer
        // and fills in the chosen ones. If the count is wrong, QCOMPARE returns from this function
        // only and the choice stays empty.
        TFormResumenPedidosArticulos::ElegirColumnas = [](const QStringList &columnas, QStringList &elegidas) {
            QCOMPARE(columnas.size(), 47);
            elegidas = QStringList{"CODIGOALMACEN", "TOTALPENDIENTESTOCK1", "NUMERO"};
        };
        // The button is found through its object name, so renaming it breaks this test and not the
        // build.
        auto *indicador = f.qnDBGridMovimientos->findChild<QAbstractButton *>("BotonIndicador");
        QVERIFY(indicador);
        indicador->click();
        TFormResumenPedidosArticulos::ElegirColumnas = nullptr;
        // Of the three chosen columns, the computed TOTALPENDIENTESTOCK1 has no origin and drops
        // out; the other two keep the order in which they were chosen, and the direction comes
        // once at the end.
        QCOMPARE(f.qArticulosStock->sql().last(), "ORDER BY ALMACENES.CODIGO, PEDIDOSCOMPRA.NUMERO ASC");
        QVERIFY(ordenadas(filas(*f.qArticulosStock, {"CODIGOALMACEN"}), false));
    }

    // The manual ordering keeps only the direction and runs again, accepted or cancelled.
    void laOrdenacionManual()
    {
        TFormResumenPedidosArticulos &f = e.abrir();
        todasLasFechas(f);
        f.RadioGroupTipoListado->setItemIndex(2);
        f.EstablecerOrdenacion();
        int ejecuciones = 0;
        // The original function is copied before being replaced, so the counter can call it and
        // the run still does its work. The replacement refers to local variables and must not be
        // called once this test has ended.
        const auto construir = f.Resultado->Construir;
        f.Resultado->Construir = [&] {
            ++ejecuciones;
            construir();
        };
        // The dialog changes two things, the direction to descending and the column list to empty,
        // and is accepted. Only the first may come back: the form must still order by supplier,
        // series and number.
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &d) {
            // The cast is unchecked, so it holds only while the ordering button opens a
            // TFormOrdenadoPor.
            auto &o = static_cast<TFormOrdenadoPor &>(d);
            o.setAscDes(1);
            o.OrdenadoPor->clear();
            return int(QDialog::Accepted);
        };
        f.SpeedButtonOrdenacion->click();
        QCOMPARE(ejecuciones, 1);
        QCOMPARE(f.AscDes->ItemIndex(), 1);
        QCOMPARE(ElementosLista(*f.OrdenadoPor), (QStringList{"Cód. Proveedor", "Serie", "Número"}));
        QCOMPARE(f.qArticulosStock->sql().last(),
                 "ORDER BY Proveedores.Codigo, SeriesDocumentos.Codigo, PedidosCompra.Numero DESC");
        // The dialog is now set to ascending but cancelled. The direction must stay at 1, and yet
        // the run counter must go from 1 to 2.
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &d) {
            static_cast<TFormOrdenadoPor &>(d).setAscDes(0);
            return int(QDialog::Rejected);
        };
        f.SpeedButtonOrdenacion->click();
        QCOMPARE(ejecuciones, 2);
        QCOMPARE(f.AscDes->ItemIndex(), 1);
        QVERIFY(f.qArticulosStock->sql().last().endsWith(" DESC"));
        // Running again from the ordering dialog refreshes the grid without printing, unlike the
        // confirm button.
        QCOMPARE(e.impresiones.size(), 0);
    }
};

// With widgets in the build, QTEST_MAIN creates a QApplication, which the form needs before it can
// be constructed.
QTEST_MAIN(tst_TFormResumenPedidosArticulos)
#include "tst_tformresumenpedidosarticulos.moc"
