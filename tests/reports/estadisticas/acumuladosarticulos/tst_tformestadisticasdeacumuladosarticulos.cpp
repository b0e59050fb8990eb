/*
 * Drives the form of monthly accumulations per article through its own controls and compares what
 * it loads and shows with figures read straight from the note lines or worked out by hand. An
 * execute hook installed for the whole run counts the statements and records the inputs of the
 * accumulation query, so a test can tell what was sent, or that a button sent nothing. The usual
 * path is to open the form, set the selection, press BotonConfirmar, then read the shared
 * landscape table and the two grids. init() and cleanup() surround each test with a prepared
 * environment; tests that need rows of their own release it and prepare it again.
 */
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/listacolumnas.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/servicios/exportarexcel.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "platform/sqldata/executehook.h"
#include "platform/sqldata/ibcustomdataset.h"
#include "platform/text/formatsettings.h"
#include "platform/text/numberformat.h"
#include "reports/comun/paginaresultado.h"
#include "reports/estadisticas/acumuladosarticulos/columnasacumulados.h"
#include "reports/estadisticas/acumuladosarticulos/tformestadisticasdeacumuladosarticulos.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/reports/comun/libroexportado.h"
#include "tests/support/pulsaciones.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <cmath>

namespace {

using Form = TFormEstadisticasDeAcumuladosArticulos;

// The sales of a year as the test reads them from the note lines: article code -> units, amount.
struct Venta
{
    // The zeros matter: entries are created by the map's operator[] and then added to, so each sum
    // has to start from nothing.
    double unidades = 0, importe = 0;
};

// The month part of the landscape field names, January at index 0, as in CANTIDADVENTAS_ENERO.
const char *const kMeses[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO",
                              "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

} // namespace

// The monthly accumulations per article: what the form hands the server (the 22 inputs), the
// stand-in's scope and ranges against sums made from the note lines, the pivot of an article
// sold in two months, the columns and colours of both grids, the view buttons, Excel, the level
// check and the selection check.
class tst_TFormEstadisticasDeAcumuladosArticulos : public QObject
{
    Q_OBJECT

    EntornoInforme<Form> e;
    // Every parameter of each accumulation statement run, in order, as "NAME=value".
    QList<QStringList> m_llamadas;
    // Counts the statements run, except those of the lookup edits. Tests compare its value before
    // and after an action to prove that the action ran none.
    int m_sentencias = 0;

    // Opens the form and overwrites the year it started with, so a test does not depend on the
    // session's year. The default, 2023, is also the year fixed in codigoUsado().
    Form &abrir(int anio = 2023)
    {
        Form &f = e.abrir();
        f.RxSpinEditAnio->setValue(anio);
        return f;
    }

    // The article codes moved in `anio` by the company (or its whole group), with the condition
    // `donde` on the article A, in code order, and their sales: an article purchased or moved by
    // a warehouse slip of a kind the statistic counts has a row, with no sales unless it sold.
    QMap<QString, Venta> ventas(int anio, bool grupo, const QString &donde = QStringLiteral("1 = 1"))
    {
        // A list that fits behind IN: company 1 alone, or each company that shares company 1's
        // GRUPOEMPRESAS value.
        const QString empresas = grupo ? QStringLiteral("(SELECT IDEMPRESAS FROM EMPRESAS WHERE GRUPOEMPRESAS = "
                                                        "(SELECT GRUPOEMPRESAS FROM EMPRESAS WHERE IDEMPRESAS = 1))")
                                       : QStringLiteral("(1)");
        // The year is a half-open range, from 1 January up to but not including the next 1
        // January, so a note of 31 December counts. `donde` is filled in last, so nothing inside
        // it can be taken for one of the numbered markers.
        const QString sql =
            QStringLiteral("SELECT A.CODIGO, L.CANTIDADSTOCK1, L.IMPORTELINEA FROM LINEASALBARANVENTA L, ALBARANESVENTA N, "
                           "ARTICULOS A WHERE N.IDALBARANESVENTA = L.ALBARANVENTA AND A.IDARTICULOS = L.ARTICULO "
                           "AND N.EMPRESA IN %1 AND N.FECHAALBARAN >= '%2-01-01' AND N.FECHAALBARAN < '%3-01-01' AND (%4)")
                .arg(empresas)
                .arg(anio)
                .arg(anio + 1)
                .arg(donde);
        // A QMap keeps its keys sorted, so keys() is both the set of articles expected and the
        // order in which the rows should come.
        QMap<QString, Venta> r;
        // The codes are trimmed here and in tabla(), so that trailing blanks cannot make two equal
        // codes differ as keys.
        const auto filas = e.modulos.leer(sql, {}, [](fb::Statement &st) {
            return std::make_tuple(st.value(0).toString().trimmed(), st.value(1).toDouble(), st.value(2).toDouble());
        });
        // Lines of one article add up over the whole year. A return has negative units and amount
        // and so lowers the sum: 10 and -4 units leave 6.
        for (const auto &[codigo, u, i] : filas) {
            r[codigo].unidades += u;
            r[codigo].importe += i;
        }
        // Articles bought, or moved by a slip of one of the five listed kinds. A transfer, kind T,
        // is not among them, so an article that was merely transferred gets no row.
        const QString movidos =
            QStringLiteral("SELECT A.CODIGO FROM ARTICULOS A WHERE (%4) AND (A.IDARTICULOS IN (SELECT L.ARTICULO FROM "
                           "LINEASALBARANCOMPRA L, ALBARANESCOMPRA N WHERE N.IDALBARANESCOMPRA = L.ALBARANCOMPRA AND "
                           "N.EMPRESA IN %1 AND N.FECHAALBARAN >= '%2-01-01' AND N.FECHAALBARAN < '%3-01-01') OR "
                           "A.IDARTICULOS IN (SELECT L.ARTICULO FROM LINEASPARTEALMACEN L, PARTEALMACEN P WHERE "
                           "P.IDPARTEALMACEN = L.PARTEALMACEN AND P.EMPRESA IN %1 AND P.FECHA >= '%2-01-01' AND "
                           "P.FECHA < '%3-01-01' AND P.TIPOMOVIMIENTO IN ('E', 'S', 'ST', 'FE', 'FS')))")
                .arg(empresas)
                .arg(anio)
                .arg(anio + 1)
                .arg(donde);
        // Naming the key is enough: operator[] adds an entry of zeros for an article without sales
        // and leaves an existing one as it was.
        for (const QString &codigo :
             e.modulos.leer(movidos, {}, [](fb::Statement &st) { return st.value(0).toString().trimmed(); }))
            r[codigo];
        return r;
    }

    // The landscape table's rows: code -> yearly units and amount sold; `orden` the codes in order.
    static QMap<QString, Venta> tabla(QStringList *orden = nullptr)
    {
        // The figures are added rather than assigned, so an article spread over two rows would
        // still sum correctly; the repeated row shows in `orden` instead.
        QMap<QString, Venta> r;
        TqnRxMemoryData &t = *DatosInformes->qnRxMDEstadisticasCompraVentaAcumuladosArticulos;
        // The walk moves the cursor of the table that the form itself uses and leaves it past the
        // last row. A test that reads fields directly has to call first() before.
        for (t.first(); !t.eof(); t.next()) {
            const QString codigo = t.fieldByName("CODIGOARTICULO")->asString().trimmed();
            r[codigo].unidades += t.fieldByName("TOTALCANTIDADVENTAS")->asFloat();
            r[codigo].importe += t.fieldByName("TOTALIMPORTEVENTAS")->asFloat();
            // One code is added per row, repeats included, so comparing this list with sorted
            // unique keys proves that there is one row per article.
            if (orden)
                *orden << codigo;
        }
        return r;
    }

    // A failed check returns from this helper alone: the test is marked as failed, but its caller
    // goes on with the next line.
    static void comparar(const QMap<QString, Venta> &obtenido, const QMap<QString, Venta> &esperado)
    {
        // The keys are compared first because looking up a missing code in a const map gives
        // zeros, which could pass for an article without sales.
        QCOMPARE(obtenido.keys(), esperado.keys());
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
            // The form's total and the test's sum may add the same decimals in a different order,
            // so a tiny difference in the doubles is allowed.
            QVERIFY2(std::abs(obtenido[it.key()].unidades - it->unidades) < 1e-6, qPrintable(it.key()));
            QVERIFY2(std::abs(obtenido[it.key()].importe - it->importe) < 1e-6, qPrintable(it.key()));
        }
    }

    // A code of the masters `tabla` that the articles sold in 2023 by company 1 use through
    // `columna` (the first in code order), so that the range keeps some articles and drops others.
    QString codigoUsado(const QString &maestro, const QString &id, const QString &enlace)
    {
        // `enlace` is the article's column that points to the master, or a subquery when the link
        // goes through another table. The company and the year are fixed, so the code suits a form
        // opened for 2023. Had nothing been sold, MIN would give null and the result would be an
        // empty text.
        return e.valor(QStringLiteral("SELECT MIN(M.CODIGO) FROM %1 M WHERE M.%2 IN (SELECT %3 FROM ARTICULOS A, "
                                      "LINEASALBARANVENTA L, ALBARANESVENTA N WHERE L.ARTICULO = A.IDARTICULOS AND "
                                      "N.IDALBARANESVENTA = L.ALBARANVENTA AND N.EMPRESA = 1 AND N.FECHAALBARAN >= "
                                      "'2023-01-01' AND N.FECHAALBARAN < '2024-01-01')")
                           .arg(maestro, id, enlace))
            .toString()
            .trimmed();
    }

    // The grid's first two columns stay at the left edge of its rows, titles included, while it
    // scrolls sideways to its last column.
    static void columnasFijas(Form &f, TqnDBGrid &g)
    {
        // At this width the columns do not fit, so there is something to scroll. The events have
        // to be processed before the scroll bar's range is read, since the layout updates it.
        f.resize(700, 600);
        QCoreApplication::processEvents();
        QScrollBar *barra = g.horizontalScrollBar();
        // Without this guard a grid that fits its window would never scroll, and the checks below
        // would prove nothing about fixed columns.
        QVERIFY(barra->maximum() > 0);
        barra->setValue(barra->maximum());
        QCoreApplication::processEvents();
        // A point three pixels inside the corner of the rows' area, in the grid's own coordinates,
        // which is what childAt() expects.
        const QPoint izquierda = g.viewport()->geometry().topLeft() + QPoint(3, 3);
        // childAt() gives the innermost widget at the point. Over a table view that is its
        // viewport, so the view itself is the parent.
        QWidget *alli = g.childAt(izquierda);
        auto *fija = qobject_cast<QTableView *>(alli ? alli->parentWidget() : nullptr);
        // If no second view lay on top, the child found would be the grid's own viewport and its
        // parent the grid, which is the case refused here.
        QVERIFY2(fija && fija != &g, "the rows' left edge shows the grid itself");
        // Although the grid is scrolled to its end, the cell under the point still belongs to the
        // first column.
        QCOMPARE(fija->indexAt(fija->viewport()->mapFrom(&g, izquierda)).column(), 0);
        // The view on top is exactly as wide as the first two columns, so it neither cuts the
        // second one nor covers part of the third.
        QCOMPARE(fija->width(), g.columnWidth(0) + g.columnWidth(1));
        QVERIFY(!fija->isColumnHidden(1));
        // The overlay hides the third column, while the grid's own third column has slid beneath
        // it, as the next line proves.
        QVERIFY(fija->isColumnHidden(2));
        QVERIFY(g.columnViewportPosition(2) < fija->width());
        // Header height and first row position must agree in both views; otherwise the fixed cells
        // would sit beside the wrong row.
        QCOMPARE(fija->horizontalHeader()->height(), g.horizontalHeader()->height());
        QCOMPARE(fija->rowViewportPosition(0), g.rowViewportPosition(0));
        // Puts back the scroll position and a wide window, because the caller goes on reading the
        // same form.
        barra->setValue(0);
        f.resize(1200, 800);
        QCoreApplication::processEvents();
    }

    static QStringList columnas(TqnDBGrid &g)
    {
        // Reads the list that configures the grid, so it shows which fields are chosen and in what
        // order, not what is on screen.
        QStringList l;
        for (const QString &c : g.Selected)
            l << listacolumnas::campo(c);
        return l;
    }

private slots:
    // The hook is installed once and serves all the tests; init() resets the two records it fills.
    void initTestCase()
    {
        e.iniciar();
        data::setExecuteHook([this](QObject &o) {
            // Looks at the object itself and then at its parents. A lookup edit runs queries of
            // its own when a code is typed, and counting them would blur the counts around a
            // button.
            for (QObject *p = &o; p; p = p->parent())
                if (qobject_cast<TqnDBEditLookup *>(p))
                    return;
            // Counted before the query is identified, so m_sentencias covers any statement outside
            // a lookup, while m_llamadas gets the accumulation query alone.
            ++m_sentencias;
            auto *q = dynamic_cast<data::IBCustomDataSet *>(&o);
            if (!q || o.objectName() != QLatin1String("qEstadisticasCompraVentaAcumuladosArticulos"))
                return;
            // Inputs are kept in the order in which the query lists them, with names in upper
            // case. One without a value becomes "NAME=", the form the expected lists use.
            QStringList l;
            for (const QString &p : q->paramNames())
                l << p.toUpper() + u'=' + q->param(p).toString();
            m_llamadas << l;
        });
    }
    // The hook captures this object, so it is replaced by an empty one before the object goes
    // away.
    void cleanupTestCase() { data::setExecuteHook({}); }
    void init()
    {
        // The environment is prepared first and the records are cleared afterwards, so that
        // statements run by the preparation are not counted against the test.
        e.preparar();
        m_llamadas.clear();
        m_sentencias = 0;
    }
    // Runs after a failed test as well, so the next one does not inherit its form or its rows.
    void cleanup() { e.liberar(); }

    // The 22 inputs in the server's order: the article state, the year, the company alone unless
    // " Consolidar Empresas" is ticked, and each range's flag 1 with its codes only while its box
    // is unticked; activities from the edits' texts, the other ranges from the codes the form keeps.
    void parametros_data()
    {
        // `caso` picks the action on the form; `cambios` holds only the inputs that differ from
        // the defaults, and the test merges them into the full list.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("cambios"); // NAME=value expected besides the defaults
        QTest::newRow("defaults") << "" << QStringList{};
        QTest::newRow("only active") << "activos" << QStringList{"PARARTDESCATALOGADOS=0"};
        QTest::newRow("only discontinued") << "descatalogados" << QStringList{"PARARTDESCATALOGADOS=1"};
        QTest::newRow("consolidated") << "consolidar" << QStringList{"PARCONSOLIDADA=0"};
        QTest::newRow("articles") << "articulos"
                                  << QStringList{"PARFILTRARARTICULOS=1", "PARCODARTICULOSDESDE=A1",
                                                 "PARCODARTICULOSHASTA=B2"};
        QTest::newRow("families") << "familias"
                                  << QStringList{"PARFILTRARFAMILIAS=1", "PARCODFAMILIASDESDE=F1",
                                                 "PARCODFAMILIASHASTA=F9"};
        QTest::newRow("activities") << "actividades"
                                    << QStringList{"PARFILTRARACTIVIDAD=1", "PARCODACTIVIDADDESDE=AC1",
                                                   "PARCODACTIVIDADHASTA=AC2"};
        QTest::newRow("family groups") << "grupos"
                                       << QStringList{"PARFILTRARGRUPOFAMILIA=1", "PARCODGRUPOFAMILIADESDE=G1",
                                                      "PARCODGRUPOFAMILIAHASTA=G2"};
        // Only M1 is typed, as the from end, and both inputs must carry it, because the form
        // copies the from end into the to end.
        QTest::newRow("one brand") << "marcas"
                                   << QStringList{"PARFILTRARMARCA=1", "PARCODMARCADESDE=M1", "PARCODMARCADHASTA=M1"};
        QTest::newRow("ranges") << "gamas"
                                << QStringList{"PARFILTRARGAMA=1", "PARCODGAMADESDE=R1", "PARCODGAMAHASTA=R2"};
    }
    void parametros()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, cambios);
        // A year other than the helper's default shows that PARANIO comes from the spin edit.
        Form &f = abrir(2022);
        // The box is unticked before typing so that the range applies. The from end goes first
        // because it fills the to end; typed in the other order, the to end would be overwritten.
        // A null `b` leaves that copy in place.
        auto rango = [](QCheckBox *todos, QLineEdit *desde, QLineEdit *hasta, const char *a, const char *b) {
            TFormInforme::MarcarTodos(todos, false);
            desde->setText(QLatin1String(a));
            if (b)
                hasta->setText(QLatin1String(b));
        };
        if (caso == "activos")
            f.rbArticulosSinDescatalogar->setChecked(true);
        else if (caso == "descatalogados")
            f.rbArticulosDescatalogados->setChecked(true);
        else if (caso == "consolidar")
            f.CheckBoxConsolidarEmpresas->click();
        else if (caso == "articulos")
            rango(f.CheckBoxArticulosTodos, f.qnDBEditLookupArticulosDesde, f.qnDBEditLookupArticulosHasta, "A1", "B2");
        else if (caso == "familias")
            rango(f.CheckBoxFamiliasTodos, f.qnDBEditLookupFamiliasDesde, f.qnDBEditLookupFamiliasHasta, "F1", "F9");
        else if (caso == "actividades") {
            // AC0 is what the form hears through the edit's signals. The text then changes to AC1
            // with the signals blocked, so an input of AC0 would show that a kept code was used.
            rango(f.CheckBoxActividadesTodas, f.ActividadesDesde, f.ActividadesHasta, "AC0", "AC2");
            // The activity range is read from the edits' texts, whatever codes the form kept.
            const QSignalBlocker b(f.ActividadesDesde);
            f.ActividadesDesde->setText(QStringLiteral("AC1"));
        } else if (caso == "grupos")
            rango(f.CheckBoxGrupoFamTodos, f.qnDBEditLookupGrupoFamDesde, f.qnDBEditLookupGrupoFamHasta, "G1", "G2");
        else if (caso == "marcas")
            rango(f.MarcasTodas, f.MarcasDesde, f.MarcasHasta, "M1", nullptr); // the from end fills the to end
        else if (caso == "gamas") {
            rango(f.GamasTodas, f.GamasDesde, f.GamasHasta, "R1", "R2");
        }
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join('|')));
        // One press runs the accumulation statement once, although it feeds two pages.
        QCOMPARE(m_llamadas.size(), 1);
        // The list is in the statement's order, with the company last. By default PARCONSOLIDADA
        // is 1, which means the company alone, and PARARTDESCATALOGADOS is 2, which takes active
        // and discontinued articles alike.
        QStringList esperado = {"PARCONSOLIDADA=1",         "PARARTDESCATALOGADOS=2",   "PARANIO=2022",
                                "PARFILTRARARTICULOS=0",    "PARCODARTICULOSDESDE=",    "PARCODARTICULOSHASTA=",
                                "PARFILTRARFAMILIAS=0",     "PARCODFAMILIASDESDE=",     "PARCODFAMILIASHASTA=",
                                "PARFILTRARACTIVIDAD=0",    "PARCODACTIVIDADDESDE=",    "PARCODACTIVIDADHASTA=",
                                "PARFILTRARGRUPOFAMILIA=0", "PARCODGRUPOFAMILIADESDE=", "PARCODGRUPOFAMILIAHASTA=",
                                "PARFILTRARMARCA=0",        "PARCODMARCADESDE=",        "PARCODMARCADHASTA=",
                                "PARFILTRARGAMA=0",         "PARCODGAMADESDE=",         "PARCODGAMAHASTA=",
                                "PAREMPRESA=1"};
        // Each change replaces the default of the same name. The "=" stays in the prefix so that a
        // whole name has to match and not just the start of a longer one.
        for (const QString &c : cambios) {
            const QString nombre = c.section(u'=', 0, 0) + u'=';
            for (QString &x : esperado)
                if (x.startsWith(nombre))
                    x = c;
        }
        QCOMPARE(m_llamadas.first(), esperado);
        // A successful run takes the user from the selection page to the detail page.
        QCOMPARE(f.PaginaActiva(), f.TabSheetDetalle);
    }

    // With the stand-in: unticked, the company's own sales; ticked, the group's (more of them).
    void consolidacion()
    {
        Form &f = abrir();
        const auto propias = ventas(2023, false);
        const auto grupo = ventas(2023, true);
        QVERIFY(!propias.isEmpty());
        // The fixture has to tell the two scopes apart, by other articles or by another amount for
        // the first one. With equal figures the comparisons below would pass whatever the box did.
        QVERIFY(propias.keys() != grupo.keys() || propias.first().importe != grupo.first().importe);
        f.BotonConfirmar->click();
        comparar(tabla(), propias);
        // click() emits the button's clicked signal, as a user's press does; setChecked() would
        // change the state without it.
        f.CheckBoxConsolidarEmpresas->click();
        QVERIFY(f.CheckBoxConsolidarEmpresas->isChecked());
        f.BotonConfirmar->click();
        comparar(tabla(), grupo);
        // Going back to the company alone proves that a run replaces the rows of the one before it
        // and does not add to them.
        f.CheckBoxConsolidarEmpresas->click();
        f.BotonConfirmar->click();
        comparar(tabla(), propias);
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join('|')));
    }

    // A user of level 4 (level 3 inside) is refused the box, with the notice; levels 1 to 3 keep it.
    void nivel_data()
    {
        // `nivel` is the inner value, one below the number shown to the user: 3 inside is the "4"
        // of the notice.
        QTest::addColumn<int>("nivel");
        QTest::addColumn<bool>("marcada");
        QTest::newRow("level 3") << 2 << true;
        QTest::newRow("level 4") << 3 << false;
    }
    void nivel()
    {
        QFETCH(int, nivel);
        QFETCH(bool, marcada);
        Form &f = abrir();
        // Replaces the source of the user's level with a fixed answer before the click, since the
        // click is what asks for it.
        f.NivelAcceso = [nivel] { return nivel; };
        f.CheckBoxConsolidarEmpresas->click();
        // When the level is refused, the click must leave the box unticked, so the next run still
        // covers one company.
        QCOMPARE(f.CheckBoxConsolidarEmpresas->isChecked(), marcada);
        if (marcada) {
            QVERIFY(e.avisos().isEmpty());
            // The notice exists only for a refused user, so an accepted one ends the test here.
            return;
        }
        QCOMPARE(e.avisos().size(), 1);
        // The text gives the inner level plus one, so the 3 set above reads as 4.
        QVERIFY(e.avisos().first().startsWith(QStringLiteral("Su nivel de acceso es: 4\r\n")));
        QVERIFY(e.avisos().first().endsWith(QStringLiteral("Consulte con su Administrador de Tessara SQL")));
    }

    // Each range and the article state keep the articles the test's own selection over the note
    // lines keeps (some, not all), in code order.
    void rangos_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("articles") << "articulos";
        QTest::newRow("families") << "familias";
        QTest::newRow("activities") << "actividades";
        QTest::newRow("family groups") << "grupos";
        QTest::newRow("brands") << "marcas";
        QTest::newRow("ranges") << "gamas";
        QTest::newRow("only active") << "activos";
        QTest::newRow("only discontinued") << "descatalogados";
    }
    void rangos()
    {
        QFETCH(QString, caso);
        Form &f = abrir();
        // The SQL condition that says the same as the control set on the form. The branches below
        // fill it, and the expected sales are selected with it.
        QString donde;
        // Typing one code gives a range of that code alone, so the matching condition is a plain
        // equality on the code.
        auto rango = [&](QCheckBox *todos, QLineEdit *desde, const QString &codigo, const QString &condicion) {
            TFormInforme::MarcarTodos(todos, false);
            desde->setText(codigo); // the to end follows
            donde = condicion.arg(codigo);
        };
        if (caso == "articulos") {
            // For articles the master is the article table itself, so the link is the article's
            // own key.
            const QString a = codigoUsado("ARTICULOS", "IDARTICULOS", "A.IDARTICULOS");
            rango(f.CheckBoxArticulosTodos, f.qnDBEditLookupArticulosDesde, a, "A.CODIGO = '%1'");
        } else if (caso == "familias") {
            const QString c = codigoUsado("FAMILIASARTICULOS", "IDFAMILIASARTICULOS", "A.FAMILIA");
            rango(f.CheckBoxFamiliasTodos, f.qnDBEditLookupFamiliasDesde, c,
                  "A.FAMILIA IN (SELECT IDFAMILIASARTICULOS FROM FAMILIASARTICULOS WHERE CODIGO = '%1')");
        } else if (caso == "actividades") {
            const QString c = codigoUsado("ACTIVIDADESARTICULOS", "IDACTIVIDADESARTICULOS", "A.ACTIVIDAD");
            rango(f.CheckBoxActividadesTodas, f.ActividadesDesde, c,
                  "A.ACTIVIDAD IN (SELECT IDACTIVIDADESARTICULOS FROM ACTIVIDADESARTICULOS WHERE CODIGO = '%1')");
        } else if (caso == "grupos") {
            // An article has no direct link to a family group. The subquery goes from the article
            // to its family and from there to the group, and the condition below follows the same
            // path.
            const QString c = codigoUsado("GRUPOSFAMILIAS", "IDGRUPOSFAMILIAS",
                                          "(SELECT F.GRUPOFAMILIA FROM FAMILIASARTICULOS F WHERE F.IDFAMILIASARTICULOS = A.FAMILIA)");
            rango(f.CheckBoxGrupoFamTodos, f.qnDBEditLookupGrupoFamDesde, c,
                  "A.FAMILIA IN (SELECT F.IDFAMILIASARTICULOS FROM FAMILIASARTICULOS F, GRUPOSFAMILIAS G WHERE "
                  "G.IDGRUPOSFAMILIAS = F.GRUPOFAMILIA AND G.CODIGO = '%1')");
        } else if (caso == "marcas") {
            const QString c = codigoUsado("MARCAS", "IDMARCAS", "A.MARCA");
            rango(f.MarcasTodas, f.MarcasDesde, c, "A.MARCA IN (SELECT IDMARCAS FROM MARCAS WHERE CODIGO = '%1')");
        } else if (caso == "gamas") {
            const QString c = codigoUsado("GAMAS", "IDGAMAS", "A.GAMA");
            rango(f.GamasTodas, f.GamasDesde, c, "A.GAMA IN (SELECT IDGAMAS FROM GAMAS WHERE CODIGO = '%1')");
        } else if (caso == "activos") {
            f.rbArticulosSinDescatalogar->setChecked(true);
            // A null mark counts as not discontinued, so such articles belong to the active ones.
            donde = QStringLiteral("COALESCE(A.DESCATALOGADO, 0) = 0");
        } else {
            f.rbArticulosDescatalogados->setChecked(true);
            donde = QStringLiteral("A.DESCATALOGADO = 1");
        }
        const auto todas = ventas(2023, false);
        const auto esperado = ventas(2023, false, donde);
        // The selection must keep something and drop something. An empty result, or one equal to
        // the full list, would let a form that ignores the range pass.
        QVERIFY2(!esperado.isEmpty() && esperado.size() < todas.size(), qPrintable(donde));
        f.BotonConfirmar->click();
        // Filled by tabla() with one code per table row, for the check of order and repeats below.
        QStringList orden;
        comparar(tabla(&orden), esperado);
        QCOMPARE(orden, esperado.keys()); // one row per article, in code order
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join('|')));
    }

    // An article sold in March and May only: one landscape row whose other months hold 0 and whose
    // totals are the two months'; two detail rows named by their months.
    void dosMeses()
    {
        // init() has already prepared the standard environment, so it is released before a new one
        // is prepared with these extra rows.
        e.liberar();
        // Two notes in March give 12 + 3 = 15 units and 1234.50 + 30.25 = 1264.75; one on 31 May
        // gives 5 units and 2000.00. The last day of a month checks that the note is not pushed
        // into June.
        e.preparar({"insert into CLIENTES (IDCLIENTES, GRUPOEMPRESAS, CODIGO, NOMBRE) values (9001, 1, 'ACU0001', 'Bar Acumulados')",
                    "insert into ARTICULOS (IDARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, PRECIOULTIMACOMPRA) "
                    "values (9001, 1, 'ACUMAYO', 'Marzo y Mayo', 2.5)",
                    "insert into ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, CLIENTE, FECHAALBARAN) values (9001, 1, 9001, '2019-03-04')",
                    "insert into ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, CLIENTE, FECHAALBARAN) values (9002, 1, 9001, '2019-03-28')",
                    "insert into ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, CLIENTE, FECHAALBARAN) values (9003, 1, 9001, '2019-05-31')",
                    "insert into LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, ARTICULO, CANTIDADSTOCK1, IMPORTELINEA, "
                    "PRECIOMEDIOCOSTE) values (9001, 9001, 9001, 12, 1234.5, 1)",
                    "insert into LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, ARTICULO, CANTIDADSTOCK1, IMPORTELINEA, "
                    "PRECIOMEDIOCOSTE) values (9002, 9002, 9001, 3, 30.25, 1)",
                    "insert into LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, ARTICULO, CANTIDADSTOCK1, IMPORTELINEA, "
                    "PRECIOMEDIOCOSTE) values (9003, 9003, 9001, 5, 2000, 1)"});
        Form &f = abrir(2019);
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join('|')));
        TqnRxMemoryData &t = *DatosInformes->qnRxMDEstadisticasCompraVentaAcumuladosArticulos;
        // Three note lines in two months come out as a single row, which also shows that no other
        // article moved in 2019.
        QCOMPARE(t.recordCount(), 1);
        t.first();
        QCOMPARE(t.fieldByName("CODIGOARTICULO")->asString(), QStringLiteral("ACUMAYO"));
        // Index 2 is March and index 4 is May. The other ten months must hold a plain 0.
        for (int m = 0; m < 12; ++m) {
            const double u = t.fieldByName(QStringLiteral("CANTIDADVENTAS_") + kMeses[m])->asFloat();
            const double i = t.fieldByName(QStringLiteral("IMPORTEVENTAS_") + kMeses[m])->asFloat();
            QCOMPARE(u, m == 2 ? 15.0 : m == 4 ? 5.0 : 0.0);
            QCOMPARE(i, m == 2 ? 1264.75 : m == 4 ? 2000.0 : 0.0);
        }
        // The totals add the two months: 15 + 5 units, and 1264.75 + 2000.00 = 3264.75.
        QCOMPARE(t.fieldByName("TOTALCANTIDADVENTAS")->asFloat(), 20.0);
        QCOMPARE(t.fieldByName("TOTALIMPORTEVENTAS")->asFloat(), 3264.75);

        // The detail page: one row per month, the month by its name, amounts in their format.
        QCOMPARE(f.PaginaActiva(), f.TabSheetDetalle);
        TqnDBGrid &g1 = *f.qnDBGridEstadistica1;
        QCOMPARE(g1.model()->rowCount(), 2);
        // The detail grid writes the month as a word with a capital, not as the upper-case name
        // used in the landscape fields.
        QCOMPARE(e.textoRejilla(g1, 0, "MES"), QStringLiteral("Marzo"));
        QCOMPARE(e.textoRejilla(g1, 1, "MES"), QStringLiteral("Mayo"));
        // The expected text comes from the same formatter, so the check does not depend on which
        // separators are set.
        QCOMPARE(e.textoRejilla(g1, 0, "IMPORTEVENTAS"), text::formatFloat(QStringLiteral("#,##0.##"), 1264.75));
        QCOMPARE(e.textoRejilla(g1, 0, "CODIGONOMBREARTICULO"), QStringLiteral("ACUMAYO    Marzo y Mayo"));
        // The article heads its rows once, and stays at the left edge with the month.
        QCOMPARE(e.textoRejilla(g1, 1, "CODIGONOMBREARTICULO"), QString());
        QCOMPARE(e.textoRejilla(g1, 1, "MES"), QStringLiteral("Mayo"));
        columnasFijas(f, g1);
        // The average cost and the last purchase price are both prices: the same decimals.
        {
            // The sales lines carry an average cost of 1 and the article a last purchase price of
            // 2.5, so the two texts would differ in decimals if each followed its own value.
            const QString pmc = e.textoRejilla(g1, 0, "PMC"), puc = e.textoRejilla(g1, 0, "PUC");
            const QChar coma = text::formatSettings().decimalSeparator;
            // Counts the characters after the last decimal separator, or 0 when there is none:
            // "2,50" gives 4 - 1 - 1 = 2.
            auto decimales = [coma](const QString &t) { return t.contains(coma) ? int(t.size() - t.lastIndexOf(coma) - 1) : 0; };
            // Makes sure that both texts hold the expected prices first; two empty cells would
            // also agree in their number of decimals.
            QVERIFY2(puc.startsWith(QStringLiteral("2")) && pmc.startsWith(QStringLiteral("1")), qPrintable(pmc + u' ' + puc));
            QVERIFY2(decimales(pmc) == decimales(puc), qPrintable(pmc + u' ' + puc));
        }

        // The landscape page: its row, the empty months as 0, the totals.
        f.PageControlOpciones->setCurrentWidget(f.TabSheet1);
        TqnDBGrid &g2 = *f.qnDBGridEstadistica2;
        QCOMPARE(g2.model()->rowCount(), 1);
        QCOMPARE(e.textoRejilla(g2, 0, "IMPORTEVENTAS_MARZO"), text::formatFloat(QStringLiteral("#,##0.##"), 1264.75));
        QCOMPARE(e.textoRejilla(g2, 0, "IMPORTEVENTAS_MAYO"), text::formatFloat(QStringLiteral("#,##0.##"), 2000));
        // A month without sales shows a 0 and not a blank cell.
        QCOMPARE(e.textoRejilla(g2, 0, "IMPORTEVENTAS_ABRIL"), QStringLiteral("0"));
        QCOMPARE(e.textoRejilla(g2, 0, "TOTALIMPORTEVENTAS"), text::formatFloat(QStringLiteral("#,##0.##"), 3264.75));
        columnasFijas(f, g2);
        QVERIFY(e.textoRejilla(g2, 0, "TOTALIMPORTEVENTAS").contains(QLatin1Char(',')));

        // "Excel" on each page: its prefix and its grid's rows, each number as the grid shows it.
        struct Pagina
        {
            QPushButton *boton;
            TqnDBGrid *rejilla;
            // The file name prefix expected from this page's button, spelt exactly as the form
            // passes it.
            const char *prefijo;
        };
        for (const Pagina &p : {Pagina{f.SpeedButton3, &g1, "Excel_EstadisticaAticulosComprasVentasAcumuladasPorMeses"},
                                Pagina{f.SpeedButton5, &g2, "Excel_EstadisticaAticulosComprasVentasAcumuladasPorMeses2"}}) {
            // These two are filled by the replacement dialog when the button is pressed; a null
            // source afterwards would mean that the dialog was not called.
            data::DataSource *recibida = nullptr;
            QString prefijo;
            // Stands in for the export dialog and only notes what it is given. The call returns
            // the dialog installed before, which is kept so that it can be put back.
            const auto anterior = InstalarDialogoExportarExcel([&](data::DataSource *fuente, const QString &pr) {
                recibida = fuente;
                prefijo = pr;
            });
            p.boton->click();
            // Restored right after the click, because the replacement refers to local variables
            // that end with this pass of the loop.
            InstalarDialogoExportarExcel(anterior);
            QCOMPARE(prefijo, QString::fromLatin1(p.prefijo));
            // The button must export the source of its own grid and not that of the other page.
            QCOMPARE(recibida, p.rejilla->DataSource());
            QTemporaryDir carpeta;
            // The workbook is really written from the captured source and read back. It goes into
            // a temporary folder that is removed at the end of this pass.
            const libroexcel::Hoja hoja = LibroExportado(recibida, carpeta.path(), QStringLiteral("acumulados.xlsx"));
            QVERIFY2(hoja.error.isEmpty(), qPrintable(hoja.error));
            // One heading row and then one row per grid row.
            QCOMPARE(hoja.filas.size(), 1 + p.rejilla->model()->rowCount());
            QStringList cabecera;
            for (const libroexcel::Celda &c : hoja.filas.first())
                cabecera << c.valor;
            // Counts the cells compared, so that a loop which skipped them all cannot pass
            // unnoticed.
            int comparadas = 0;
            for (int c = 0; c < p.rejilla->model()->columnCount(); ++c) {
                const data::Field *campo = p.rejilla->campoColumna(c);
                QVERIFY(campo);
                // The workbook's heading is the grid's title of the column and its group's, once.
                const QString entrada = p.rejilla->Selected.value(c);
                // The heading joins the shown title and the group title. Without the group,
                // "Comprado" would name twelve landscape columns at once.
                QString titulo = listacolumnas::tituloMostrado(listacolumnas::titulo(entrada));
                if (!listacolumnas::grupo(entrada).isEmpty())
                    titulo += u' ' + listacolumnas::grupo(entrada);
                // A heading that appeared twice would make the search by title below pick the
                // first one, possibly the wrong column.
                QCOMPARE(cabecera.count(titulo), 1);
                // The column is found by its heading, so the workbook need not keep the grid's
                // order.
                const int k = int(cabecera.indexOf(titulo));
                QVERIFY2(k >= 0, qPrintable(titulo + QStringLiteral(" in ") + cabecera.join(u'|')));
                // Texts, dates and other fields that are not floating point are checked by their
                // heading alone.
                if (!data::isFloatType(campo->dataType()))
                    continue;
                for (int fila = 0; fila < p.rejilla->model()->rowCount(); ++fila) {
                    // Row 0 of the sheet is the heading, so grid row 0 is sheet row 1.
                    const libroexcel::Celda &celda = hoja.filas[fila + 1].value(k);
                    const QString texto = e.textoRejilla(*p.rejilla, fila, campo->fieldName());
                    // The type "n" marks a cell stored as a number; a number written as text would
                    // not add up in a spreadsheet.
                    QCOMPARE(celda.tipo, QStringLiteral("n"));
                    // the workbook's number is the grid's, to the decimals the grid shows
                    const QChar coma = text::formatSettings().decimalSeparator;
                    // With the decimal separator a comma, "1.264,75" has it at index 5 of 8
                    // characters, so 8 - 5 - 1 = 2 decimals. Without a separator the index is -1
                    // and the count is 0.
                    const qsizetype enComa = texto.lastIndexOf(coma);
                    const int decimales = enComa < 0 ? 0 : int(texto.size() - enComa - 1);
                    // Two decimals build the pattern "#,##0.00" and none builds "#,##0". The
                    // stored value, which may be more precise, is rounded to what the grid shows
                    // before the texts are compared.
                    QVERIFY2(!texto.isEmpty()
                                 && text::formatFloat(decimales ? QStringLiteral("#,##0.") + QString(decimales, u'0')
                                                                : QStringLiteral("#,##0"),
                                                      celda.valor.toDouble())
                                        == texto,
                             qPrintable(campo->fieldName() + u' ' + titulo + u' ' + celda.valor + u' ' + texto + u' ' + cabecera.join(u'|')));
                    // "General" is the spreadsheet's default format, so a cell that had it would
                    // have lost the grid's format.
                    QVERIFY2(celda.formato != QLatin1String("General"), qPrintable(campo->fieldName()));
                    ++comparadas;
                }
            }
            // At least six numeric cells have to be compared on each page.
            QVERIFY(comparadas >= 6);
        }
    }

    // Purchases, returns, warehouse and production movements of one article in 2018, beside its
    // sales, worked out by hand from the rows below (average cost 2.50, so a slip's amount is its
    // units x 2.50):
    //   company 1, February: sale 10 u 150.00, a charge of no units 5.00 and a return -4 u
    //     -60.00 -> sold 6 u 95.00, returned 4 u 60.00; purchases 20 u 60.00 + 5 u 15.50 on the
    //     20th -> 25 u 75.50;
    //   company 1, April: purchase 8 u 24.00 on the 2nd; slips E 12 u (30.00), S 3 + ST 2 -> exits
    //     5 u (12.50), T 50 u (a transfer: neither), FE 7 u (17.50), FS 4 + 5 -> 9 u (22.50);
    //   company 1, June: a transfer only, so no row;
    //   company 1, December 2017: a purchase of 1000 u of another year;
    //   company 2 (same group), February: purchase 100 u 300.00 on the 25th, a return -1 u -15.00
    //     and an entry of 10 u (25.00): counted only when the companies are consolidated;
    //   company 4 (another group), February: a purchase, a return and a production entry of
    //     1000 u each, never counted.
    // Consolidated, February: purchases 125 u 375.50, last purchase the 25th, sold 5 u 80.00,
    // returned 5 u 75.00, entries 10 u 25.00; April unchanged.
    void movimientos()
    {
        // As in dosMeses(), the environment made by init() is released before one with these rows
        // is prepared.
        e.liberar();
        // The article's average cost, 2.5, prices the slips, while the sales lines carry a cost of
        // 2, so the two sources cannot be confused. The rows of 1000 units belong to another year
        // or another group: if the April 2017 slip slipped in, the April entries would be 1012
        // instead of 12.
        e.preparar({"insert into CLIENTES (IDCLIENTES, GRUPOEMPRESAS, CODIGO, NOMBRE) values (9101, 1, 'ACU0101', 'Bar Movimientos')",
                    "insert into ARTICULOS (IDARTICULOS, GRUPOEMPRESAS, CODIGO, NOMBRE, PRECIOULTIMACOMPRA, PRECIOMEDIOCOSTE) "
                    "values (9101, 1, 'ACUMOV', 'Con Movimientos', 3, 2.5)",
                    "insert into ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, CLIENTE, FECHAALBARAN) values (9101, 1, 9101, '2018-02-10')",
                    "insert into ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, CLIENTE, FECHAALBARAN) values (9102, 2, 9101, '2018-02-11')",
                    "insert into ALBARANESVENTA (IDALBARANESVENTA, EMPRESA, CLIENTE, FECHAALBARAN) values (9103, 4, 9101, '2018-02-12')",
                    "insert into LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, ARTICULO, CANTIDADSTOCK1, IMPORTELINEA, "
                    "PRECIOMEDIOCOSTE) values (9101, 9101, 9101, 10, 150, 2)",
                    "insert into LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, ARTICULO, CANTIDADSTOCK1, IMPORTELINEA, "
                    "PRECIOMEDIOCOSTE) values (9102, 9101, 9101, -4, -60, 2)",
                    "insert into LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, ARTICULO, CANTIDADSTOCK1, IMPORTELINEA, "
                    "PRECIOMEDIOCOSTE) values (9105, 9101, 9101, 0, 5, 2)",
                    "insert into LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, ARTICULO, CANTIDADSTOCK1, IMPORTELINEA, "
                    "PRECIOMEDIOCOSTE) values (9103, 9102, 9101, -1, -15, 2)",
                    "insert into LINEASALBARANVENTA (IDLINEASALBARANVENTA, ALBARANVENTA, ARTICULO, CANTIDADSTOCK1, IMPORTELINEA, "
                    "PRECIOMEDIOCOSTE) values (9104, 9103, 9101, -1000, -1000, 2)",
                    "insert into ALBARANESCOMPRA (IDALBARANESCOMPRA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN) values (9101, 1, 1, 9101, '2018-02-20')",
                    "insert into ALBARANESCOMPRA (IDALBARANESCOMPRA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN) values (9102, 1, 1, 9102, '2018-04-02')",
                    "insert into ALBARANESCOMPRA (IDALBARANESCOMPRA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN) values (9103, 1, 1, 9103, '2017-12-31')",
                    "insert into ALBARANESCOMPRA (IDALBARANESCOMPRA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN) values (9104, 2, 1, 9104, '2018-02-25')",
                    "insert into ALBARANESCOMPRA (IDALBARANESCOMPRA, EMPRESA, SERIEDOCUMENTO, NUMERO, FECHAALBARAN) values (9105, 4, 1, 9105, '2018-02-26')",
                    "insert into LINEASALBARANCOMPRA (IDLINEASALBARANCOMPRA, ALBARANCOMPRA, ARTICULO, CANTIDADSTOCK1, IMPORTELINEA) "
                    "values (9101, 9101, 9101, 20, 60)",
                    "insert into LINEASALBARANCOMPRA (IDLINEASALBARANCOMPRA, ALBARANCOMPRA, ARTICULO, CANTIDADSTOCK1, IMPORTELINEA) "
                    "values (9102, 9101, 9101, 5, 15.5)",
                    "insert into LINEASALBARANCOMPRA (IDLINEASALBARANCOMPRA, ALBARANCOMPRA, ARTICULO, CANTIDADSTOCK1, IMPORTELINEA) "
                    "values (9103, 9102, 9101, 8, 24)",
                    "insert into LINEASALBARANCOMPRA (IDLINEASALBARANCOMPRA, ALBARANCOMPRA, ARTICULO, CANTIDADSTOCK1, IMPORTELINEA) "
                    "values (9104, 9103, 9101, 1000, 3000)",
                    "insert into LINEASALBARANCOMPRA (IDLINEASALBARANCOMPRA, ALBARANCOMPRA, ARTICULO, CANTIDADSTOCK1, IMPORTELINEA) "
                    "values (9105, 9104, 9101, 100, 300)",
                    "insert into LINEASALBARANCOMPRA (IDLINEASALBARANCOMPRA, ALBARANCOMPRA, ARTICULO, CANTIDADSTOCK1, IMPORTELINEA) "
                    "values (9106, 9105, 9101, 1000, 3000)",
                    "insert into PARTEALMACEN (IDPARTEALMACEN, EMPRESA, FECHA, TIPOMOVIMIENTO) values (9101, 1, '2018-04-15', 'E')",
                    "insert into PARTEALMACEN (IDPARTEALMACEN, EMPRESA, FECHA, TIPOMOVIMIENTO) values (9102, 1, '2018-04-15', 'S')",
                    "insert into PARTEALMACEN (IDPARTEALMACEN, EMPRESA, FECHA, TIPOMOVIMIENTO) values (9103, 1, '2018-04-15', 'ST')",
                    "insert into PARTEALMACEN (IDPARTEALMACEN, EMPRESA, FECHA, TIPOMOVIMIENTO) values (9104, 1, '2018-04-15', 'T')",
                    "insert into PARTEALMACEN (IDPARTEALMACEN, EMPRESA, FECHA, TIPOMOVIMIENTO) values (9105, 1, '2018-04-15', 'FE')",
                    "insert into PARTEALMACEN (IDPARTEALMACEN, EMPRESA, FECHA, TIPOMOVIMIENTO) values (9106, 1, '2018-04-16', 'FS')",
                    "insert into PARTEALMACEN (IDPARTEALMACEN, EMPRESA, FECHA, TIPOMOVIMIENTO) values (9107, 2, '2018-02-15', 'E')",
                    "insert into PARTEALMACEN (IDPARTEALMACEN, EMPRESA, FECHA, TIPOMOVIMIENTO) values (9108, 4, '2018-02-15', 'FE')",
                    "insert into PARTEALMACEN (IDPARTEALMACEN, EMPRESA, FECHA, TIPOMOVIMIENTO) values (9109, 1, '2017-04-15', 'E')",
                    "insert into PARTEALMACEN (IDPARTEALMACEN, EMPRESA, FECHA, TIPOMOVIMIENTO) values (9110, 1, '2018-06-15', 'T')",
                    "insert into LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, ARTICULO, CANTIDADSTOCK1) values (9101, 9101, 9101, 12)",
                    "insert into LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, ARTICULO, CANTIDADSTOCK1) values (9102, 9102, 9101, 3)",
                    "insert into LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, ARTICULO, CANTIDADSTOCK1) values (9103, 9103, 9101, 2)",
                    "insert into LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, ARTICULO, CANTIDADSTOCK1) values (9104, 9104, 9101, 50)",
                    "insert into LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, ARTICULO, CANTIDADSTOCK1) values (9105, 9105, 9101, 7)",
                    "insert into LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, ARTICULO, CANTIDADSTOCK1) values (9106, 9106, 9101, 4)",
                    "insert into LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, ARTICULO, CANTIDADSTOCK1) values (9107, 9106, 9101, 5)",
                    "insert into LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, ARTICULO, CANTIDADSTOCK1) values (9108, 9107, 9101, 10)",
                    "insert into LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, ARTICULO, CANTIDADSTOCK1) values (9109, 9108, 9101, 1000)",
                    "insert into LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, ARTICULO, CANTIDADSTOCK1) values (9110, 9109, 9101, 1000)",
                    "insert into LINEASPARTEALMACEN (IDLINEASPARTEALMACEN, PARTEALMACEN, ARTICULO, CANTIDADSTOCK1) values (9111, 9110, 9101, 30)"});
        struct Cifra
        {
            const char *campo;
            // The figure expected for company 1 alone, and the one for the whole group.
            double propia, consolidada;
        };
        // The totals add the months: purchases 25 + 8 = 33 units alone and 125 + 8 = 133
        // consolidated, with amounts 75.50 + 24.00 = 99.50 and 375.50 + 24.00 = 399.50.
        // Consolidated entries are 10 + 12 = 22.
        const Cifra cifras[] = {
            {"CANTIDADCOMPRAS_FEBRERO", 25, 125},     {"IMPORTECOMPRAS_FEBRERO", 75.5, 375.5},
            {"CANTIDADCOMPRAS_ABRIL", 8, 8},          {"IMPORTECOMPRAS_ABRIL", 24, 24},
            {"CANTIDADVENTAS_FEBRERO", 6, 5},         {"IMPORTEVENTAS_FEBRERO", 95, 80},
            {"CANTIDADDEVOLUCIONES_FEBRERO", 4, 5},   {"IMPORTEDEVOLUCIONES_FEBRERO", 60, 75},
            {"CANTIDADENTRADA_FEBRERO", 0, 10},       {"IMPORTEENTRADA_FEBRERO", 0, 25},
            {"CANTIDADENTRADA_ABRIL", 12, 12},        {"IMPORTEENTRADA_ABRIL", 30, 30},
            {"CANTIDADSALIDA_ABRIL", 5, 5},           {"IMPORTESALIDA_ABRIL", 12.5, 12.5},
            {"ENTRADAPRODUCCION_FEBRERO", 0, 0},      {"ENTRADAPRODUCCION_ABRIL", 7, 7},
            {"IMPORTEENTRADAPRODUCCION_ABRIL", 17.5, 17.5},
            {"SALIDASPRODUCCION_ABRIL", 9, 9},        {"IMPORTESALIDASPRODUCCION_ABRIL", 22.5, 22.5},
            {"TOTALCANTIDADCOMPRAS", 33, 133},        {"TOTALIMPORTECOMPRAS", 99.5, 399.5},
            {"TOTALCANTIDADDEVOLUCIONES", 4, 5},      {"TOTALIMPORTEDEVOLUCIONES", 60, 75},
            {"TOTALCANTIDADENTRADA", 12, 22},         {"TOTALCANTIDADSALIDA", 5, 5},
            {"TOTALCANTIDADENTRADAPRODUCCION", 7, 7}, {"TOTALCANTIDADSALIDAPRODUCCION", 9, 9},
            {"TOTALIMPORTESALIDASPRODUCCION", 22.5, 22.5},
        };
        Form &f = abrir(2018);
        // Both optional groups are included so that the detail grid has the warehouse and
        // production columns read below.
        f.chkMovimientos->setChecked(true);
        f.chkProduccion->setChecked(true);
        // The same form runs twice, first for the company and then for the group, so the second
        // pass also shows that the first one's figures are replaced.
        for (const bool consolidada : {false, true}) {
            if (consolidada)
                f.CheckBoxConsolidarEmpresas->click();
            f.BotonConfirmar->click();
            QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join('|')));
            TqnRxMemoryData &t = *DatosInformes->qnRxMDEstadisticasCompraVentaAcumuladosArticulos;
            // February and April share one landscape row, because each month has its own columns.
            QCOMPARE(t.recordCount(), 1);
            t.first();
            for (const Cifra &c : cifras)
                QVERIFY2(std::abs(t.fieldByName(QLatin1String(c.campo))->asFloat() - (consolidada ? c.consolidada : c.propia)) < 1e-9,
                         qPrintable(QStringLiteral("%1 %2 consolidated %3").arg(QLatin1String(c.campo))
                                        .arg(t.fieldByName(QLatin1String(c.campo))->asFloat())
                                        .arg(consolidada)));

            // The detail page: February and April (a month of purchases and slips only), with
            // the warehouse and production columns and the month's last purchase.
            TqnDBGrid &g1 = *f.qnDBGridEstadistica1;
            QCOMPARE(f.PaginaActiva(), f.TabSheetDetalle);
            // Two months have figures. June holds nothing but a transfer, so it adds no third row.
            QCOMPARE(g1.model()->rowCount(), 2);
            QCOMPARE(e.textoRejilla(g1, 0, "MES"), QStringLiteral("Febrero"));
            QCOMPARE(e.textoRejilla(g1, 1, "MES"), QStringLiteral("Abril"));
            // A figure as the grid shows it, read back as a number.
            const auto cifra = [&](int fila, const char *campo) {
                // The thousand separators go first and then the decimal one becomes a point:
                // "1.264,75" turns into "1264,75" and then "1264.75". Done the other way round,
                // the two could not be told apart.
                QString t = e.textoRejilla(g1, fila, QLatin1String(campo));
                t.remove(text::formatSettings().thousandSeparator);
                t.replace(text::formatSettings().decimalSeparator, u'.');
                bool ok = false;
                const double v = t.toDouble(&ok);
                // A text that is not a number gives a value that no check expects, so an empty or
                // malformed cell fails instead of passing for 0.
                return ok ? v : -1e9;
            };
            // The page shows amounts at this point in both passes: the second run shows the page
            // again, which undoes the switch to units made at the end of the first.
            QCOMPARE(cifra(0, "IMPORTECOMPRAS"), consolidada ? 375.5 : 75.5);
            QCOMPARE(cifra(0, "IMPORTEDEVOLUCIONES"), consolidada ? 75.0 : 60.0);
            // Consolidated, company 2's purchase of the 25th is later than company 1's of the
            // 20th, so the date has to move.
            QCOMPARE(e.textoRejilla(g1, 0, "FECHAULTIMACOMPRA"), consolidada ? QStringLiteral("25/02/2018")
                                                                                : QStringLiteral("20/02/2018"));
            QCOMPARE(e.textoRejilla(g1, 1, "FECHAULTIMACOMPRA"), QStringLiteral("02/04/2018"));
            // April has no sales, yet its row exists through the purchase and the slips, and the
            // sales cell holds 0.
            QCOMPARE(cifra(1, "IMPORTEVENTAS"), 0.0);
            QCOMPARE(cifra(1, "IMPORTEENTRADA"), 30.0);
            QCOMPARE(cifra(1, "IMPORTESALIDA"), 12.5);
            QCOMPARE(cifra(1, "IMPORTEENTRADAPRODUCCION"), 17.5);
            QCOMPARE(cifra(1, "IMPORTESALIDASPRODUCCION"), 22.5);
            // The average cost stays the sales lines' own: (10 x 2 - 4 x 2) / 6 = 2, and 2 too
            // with company 2's return.
            QCOMPARE(cifra(0, "PMC"), 2.0);
            // The unit fields are not among the grid's columns until this button swaps them in for
            // the amounts.
            f.btnVerCantidades1->click();
            QCOMPARE(cifra(0, "CANTIDADCOMPRAS"), consolidada ? 125.0 : 25.0);
            // Two lines of one FS slip, 4 + 5 units.
            QCOMPARE(cifra(1, "SALIDASPRODUCCION"), 9.0);
        }
    }

    // The view buttons switch a loaded page's columns without a statement; showing the page again
    // goes back to the selection's choice; a new year relabels the group titles, not the rows.
    void vistas()
    {
        Form &f = abrir();
        f.chkProduccion->setChecked(true);
        f.BotonConfirmar->click();
        TqnDBGrid &g1 = *f.qnDBGridEstadistica1;
        QVERIFY(columnas(g1).contains("IMPORTEENTRADAPRODUCCION"));
        QVERIFY(f.btnVerImportes1->isChecked());
        // With the warehouse group left out, index 5 is the first production column, after 2
        // leading columns and 3 measures. Its title is plural because amounts are shown.
        QCOMPARE(g1.grupoColumna(5), QStringLiteral("PRODUCCIONES 2023"));
        // Kept to show at the end that the rows loaded here are still the same in number after the
        // changes of view and year.
        const int filas = g1.model()->rowCount();
        QVERIFY(filas > 0);

        f.PageControlOpciones->setCurrentWidget(f.TabSheet1);
        TqnDBGrid &g2 = *f.qnDBGridEstadistica2;
        // One optional group: 12 x 5 month columns and 5 totals, 73 with the rest.
        QCOMPARE(g2.Selected.size(), 2 + 60 + 5 + 6);
        // The count after the only run of this test. It is compared after the button below and
        // once more at the end.
        const int antes = m_sentencias;
        f.btnVerCantidades2->click();
        QCOMPARE(m_sentencias, antes);
        // The two view buttons exclude each other, so checking one must release the other.
        QVERIFY(f.btnVerCantidades2->isChecked());
        QVERIFY(!f.btnVerImportes2->isChecked());
        QCOMPARE(columnas(g2)[2], QStringLiteral("CANTIDADCOMPRAS_ENERO"));
        QVERIFY(columnas(g2).contains("TOTALCANTIDADSALIDAPRODUCCION"));
        QCOMPARE(g2.model()->rowCount(), DatosInformes->qnRxMDEstadisticasCompraVentaAcumuladosArticulos->recordCount());
        // Entering and leaving the grid, or widening a column, keeps the columns the button chose.
        g2.setFocus(Qt::MouseFocusReason);
        // Moves the focus out of the grid and back in without pressing the button, so nothing but
        // the focus change could alter the columns.
        f.btnVerImportes2->setFocus(Qt::MouseFocusReason);
        g2.setFocus(Qt::MouseFocusReason);
        // Resizing by hand changes a width, and the grid must not rebuild its list from an older
        // one because of it.
        g2.horizontalHeader()->resizeSection(3, 200);
        QCoreApplication::processEvents();
        f.btnVerImportes2->setFocus(Qt::MouseFocusReason);
        g2.setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(columnas(g2)[2], QStringLiteral("CANTIDADCOMPRAS_ENERO"));
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join('|')));

        f.PageControlOpciones->setCurrentWidget(f.TabSheetDetalle);
        // This choice belongs to the detail page alone; the landscape page is checked separately
        // below.
        f.btnVerCantidades1->click();
        QCOMPARE(g1.grupoColumna(5), QStringLiteral("PRODUCCIÓN 2023"));
        QCOMPARE(columnas(g1)[2], QStringLiteral("CANTIDADCOMPRAS"));
        f.PageControlOpciones->setCurrentWidget(f.TabSheet1);
        // The landscape page was left showing units. Showing it again returns it to amounts, the
        // choice still set on the selection page, and its button follows.
        QCOMPARE(columnas(g2)[2], QStringLiteral("IMPORTECOMPRAS_ENERO"));
        QVERIFY(f.btnVerImportes2->isChecked());

        // "Unidades" on the selection page: both pages show units when shown.
        f.RadioGroupImporteUnidades->setItemIndex(1);
        // No data was loaded for 2031. The year reaches the titles when the page is shown, while
        // the rows stay those of the last run.
        f.RxSpinEditAnio->setValue(2031);
        f.PageControlOpciones->setCurrentWidget(f.TabSheetDetalle);
        QCOMPARE(columnas(g1)[2], QStringLiteral("CANTIDADCOMPRAS"));
        QVERIFY(f.btnVerCantidades1->isChecked());
        QCOMPARE(g1.grupoColumna(2), QStringLiteral("COMPRAS / VENTAS 2031"));
        QCOMPARE(g1.model()->rowCount(), filas);
        // From the first count to here, three page changes, the view buttons and a new year have
        // run no statement.
        QCOMPARE(m_sentencias, antes);
    }

    // Colours on the grids: detail cells and titles by group, landscape titles by month, the
    // landscape data cells the grid's own.
    void colores()
    {
        Form &f = abrir();
        f.chkMovimientos->setChecked(true);
        f.chkProduccion->setChecked(true);
        f.BotonConfirmar->click();
        TqnDBGrid &g1 = *f.qnDBGridEstadistica1;
        // The position in the column list is also the model's column. A field that is not shown
        // gives -1.
        auto columna = [](TqnDBGrid &g, const QString &campo) { return int(columnas(g).indexOf(campo)); };
        // Reads the first row's background as the model reports it. With no background set, the
        // result is an invalid colour.
        auto celda = [](TqnDBGrid &g, int c) {
            return g.model()->data(g.model()->index(0, c), Qt::BackgroundRole).value<QColor>();
        };
        using namespace acumuladosarticulos;
        const int ventas = columna(g1, "IMPORTEVENTAS"), entrada = columna(g1, "IMPORTEENTRADA"),
                  produccion = columna(g1, "IMPORTESALIDASPRODUCCION"), pmc = columna(g1, "PMC");
        QCOMPARE(celda(g1, ventas), wincolor::toQColor(kCrema));
        QCOMPARE(celda(g1, entrada), wincolor::toQColor(kVerde));
        QCOMPARE(celda(g1, produccion), wincolor::toQColor(kAzul));
        // The average cost belongs to no measure group, so it keeps the grid's own background.
        QVERIFY(celda(g1, pmc) != wincolor::toQColor(kCrema));
        // The second argument chooses the band: false asks for the column's own title, true for
        // the group title above it.
        QCOMPARE(g1.colorTitulo(ventas, false), wincolor::toQColor(kCrema));
        QCOMPARE(g1.colorTitulo(entrada, true), wincolor::toQColor(kVerde));
        QCOMPARE(g1.colorTitulo(produccion, true), wincolor::toQColor(kAzul));
        // The colour of a title to which no rule applies, kept as the reference for the year check
        // below.
        const QColor normal = g1.colorTitulo(pmc, false);
        QVERIFY(normal != wincolor::toQColor(kCrema));
        // The active row's current cell in black bold, the others as they were.
        g1.setCurrentIndex(g1.model()->index(0, ventas));
        // Reads the font of the first row, which is the active one after the call above.
        auto fuente = [&g1](int c) { return g1.model()->data(g1.model()->index(0, c), Qt::FontRole).value<QFont>(); };
        QVERIFY(fuente(ventas).bold());
        QCOMPARE(g1.model()->data(g1.model()->index(0, ventas), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        QVERIFY(!fuente(entrada).bold());
        // The group titles follow the year the spin shows when they are painted.
        f.RxSpinEditAnio->setValue(2030);
        // The group still reads "COMPRAS / VENTAS 2023" while the spin says 2030, so the titles no
        // longer match and the band falls back to the normal colour.
        QCOMPARE(g1.colorTitulo(ventas, true), normal);

        f.PageControlOpciones->setCurrentWidget(f.TabSheet1);
        TqnDBGrid &g2 = *f.qnDBGridEstadistica2;
        // May is in the second quarter, so green, and August in the third, so blue. The warehouse
        // field exists because that group was ticked.
        const int mayo = columna(g2, "IMPORTEVENTAS_MAYO"), agosto = columna(g2, "IMPORTESALIDA_AGOSTO"),
                  total = columna(g2, "TOTALIMPORTEVENTAS");
        QCOMPARE(g2.colorTitulo(mayo, false), wincolor::toQColor(kVerde));
        QCOMPARE(g2.colorTitulo(mayo, true), wincolor::toQColor(kVerde));
        QCOMPARE(g2.colorTitulo(agosto, true), wincolor::toQColor(kAzul));
        // "TOTALES" with a year names no month, so its band has the same colour as the title of
        // the article code.
        QCOMPARE(g2.colorTitulo(total, true), g2.colorTitulo(0, false));
        // A landscape data cell may have no background or one of the grid's own, but none of the
        // three group colours.
        for (int c : {mayo, agosto, total})
            QVERIFY(!celda(g2, c).isValid() || (celda(g2, c) != wincolor::toQColor(kVerde)
                                                 && celda(g2, c) != wincolor::toQColor(kAzul)
                                                 && celda(g2, c) != wincolor::toQColor(kCrema)));

        // The header paints each group band in its colour.
        QCoreApplication::processEvents();
        // The column has to be in view before the header is grabbed, since the picture holds just
        // the visible part.
        g2.scrollTo(g2.model()->index(0, mayo));
        QCoreApplication::processEvents();
        QHeaderView *h = g2.horizontalHeader();
        const QImage imagen = h->grab().toImage();
        // The point is at mid-column, away from the borders, and one pixel below the header's top
        // edge, where the group band is painted.
        const QPoint enBanda(h->sectionViewportPosition(mayo) + h->sectionSize(mayo) / 2 + 1, 1);
        QCOMPARE(QColor(imagen.pixel(enBanda)), wincolor::toQColor(kVerde));
    }

    // The form opens on the selection page with the session's year, every range open, amounts,
    // every article and no optional group; showing it again goes back to the selection page.
    void estadoInicial()
    {
        // Set before the form is opened, because the form takes its year then. The class's abrir()
        // is avoided here, since it would overwrite the spin edit.
        AnioActual = 2021;
        Form &f = e.abrir();
        QCOMPARE(f.RxSpinEditAnio->value(), 2021);
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
        for (QCheckBox *c : {f.CheckBoxActividadesTodas, f.CheckBoxArticulosTodos, f.CheckBoxFamiliasTodos,
                             f.CheckBoxGrupoFamTodos, f.GamasTodas, f.MarcasTodas})
            QVERIFY(c->isChecked());
        QVERIFY(f.rbArticulosTodos->isChecked());
        // Index 0 is amounts; index 1, used in vistas(), is units.
        QCOMPARE(f.RadioGroupImporteUnidades->ItemIndex(), 0);
        QVERIFY(!f.chkMovimientos->isChecked() && !f.chkProduccion->isChecked() && !f.CheckBoxConsolidarEmpresas->isChecked());
        // The detail grid has its 2 + 3 + 6 columns from the start, before any run.
        QCOMPARE(f.qnDBGridEstadistica1->Selected.size(), 11);
        // The ranges' two columns are headed "Desde" and "Hasta".
        for (const QString &cabecera : {QStringLiteral("Desde"), QStringLiteral("Hasta")})
            QVERIFY2(EtiquetasCon(f.TabSheetSeleccion, cabecera) == 1, qPrintable(cabecera));
        f.MostrarPagina(f.TabSheet1);
        // The form was moved to another page first, so that showing it again has something to
        // undo.
        f.FormShow();
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
        // The help behind " Consolidar Empresas".
        f.SpeedButtonConsolidar->click();
        // Opening the form and showing it again must have raised no notice, so the help text is
        // the only one recorded.
        QCOMPARE(e.avisos().size(), 1);
        QVERIFY(e.avisos().first().contains(QStringLiteral("listado totalizado\r\nde todas las empresas")));
    }

    // Bad input is refused before any statement, with the field named.
    void seleccionNoValida_data()
    {
        // `campo` is the label that the message must contain, so the user can tell which range to
        // correct.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("campo");
        QTest::newRow("reversed articles") << "articulos" << QStringLiteral("Artículos");
        QTest::newRow("family code too long") << "familias" << QStringLiteral("Familias");
        QTest::newRow("reversed activities") << "actividades" << QStringLiteral("Actividades");
    }
    void seleccionNoValida()
    {
        QFETCH(QString, caso);
        QFETCH(QString, campo);
        Form &f = abrir();
        if (caso == "articulos") {
            // A range is checked only while it applies, so its box has to be unticked first.
            TFormInforme::MarcarTodos(f.CheckBoxArticulosTodos, false);
            f.qnDBEditLookupArticulosDesde->setText("ZZ");
            // Set after the from end, which would otherwise overwrite it with "ZZ" and leave a
            // valid range.
            f.qnDBEditLookupArticulosHasta->setText("AA");
        } else if (caso == "familias") {
            TFormInforme::MarcarTodos(f.CheckBoxFamiliasTodos, false);
            // Seven characters are more than a family code holds. Only the from end is typed; the
            // to end follows it.
            f.qnDBEditLookupFamiliasDesde->setText("FAMILIA");
        } else {
            TFormInforme::MarcarTodos(f.CheckBoxActividadesTodas, false);
            f.ActividadesDesde->setText("Z");
            f.ActividadesHasta->setText("A");
        }
        // Taken after the form is open and the codes are typed, so the difference measures the
        // button alone.
        const int antes = m_sentencias;
        f.BotonConfirmar->click();
        QCOMPARE(m_sentencias, antes);
        QVERIFY(m_llamadas.isEmpty());
        // One message is expected even for the family case, where both ends hold the code that is
        // too long.
        QCOMPARE(e.modulos.grabador->mensajes.size(), 1);
        QCOMPARE(e.modulos.grabador->mensajes.first().titulo, QStringLiteral("Selección no válida"));
        QVERIFY2(e.avisos().first().contains(campo), qPrintable(e.avisos().first()));
        // The user stays on the selection page, where the range can be corrected.
        QCOMPARE(f.PaginaActiva(), f.TabSheetSeleccion);
    }
};

// The form and its grids are widgets, so a full widget application is needed here.
QTEST_MAIN(tst_TFormEstadisticasDeAcumuladosArticulos)
#include "tst_tformestadisticasdeacumuladosarticulos.moc"
