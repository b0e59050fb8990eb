/*
 * Drives the bonus statistics form through its own controls and checks what it sends to the stored
 * procedure, what it prints and what it tells the user. The hooks set in initTestCase stand in for
 * the preview and the popup menu, and record statements as they run; the tests then read those
 * records from the members, which init empties before each test. A typical test opens the form,
 * fixes the year, sets a range or period, clicks BotonConfirmar and inspects the recorded calls,
 * pages and messages. Expected figures come from a separate query on the delivery-note lines, so
 * the printed totals are compared with sums the form did not compute.
 */
#include "controls/busy/busypanel.h"
#include "controls/buttons/tqnradiogroup.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/mensajesimple.h"
#include "core/varios/varios.h"
#include "platform/sqldata/executehook.h"
#include "platform/sqldata/ibstoredproc.h"
#include "reports/comun/pasosinforme.h"
#include "reports/estadisticas/bonificaciones/tformestadisticasdebonificaciones.h"
#include "reports/estadisticas/bonificaciones/tformqrestadisticabonificaciones.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/reports/estadisticas/estadisticasarticulos/paginasestadisticas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// The printed units and net sale of each customer: code -> "units|net".
QMap<QString, QString> TotalesClientes(const QList<QStringList> &lineas)
{
    // The customer code stays in force until the next "CLIENTE:" line, so a total printed on a
    // later page still finds its customer when the pages are passed joined. For example
    // "CLIENTE:", "0000002" followed later by "TOTAL CLIENTE:", "5", "10" gives "0000002" ->
    // "5|10". A second total for the same code would replace the first.
    QMap<QString, QString> t;
    QString cliente;
    for (const QStringList &l : lineas) {
        // value() gives an empty text for a cell that does not exist, so blank or short lines
        // match neither label and are skipped.
        if (l.value(0) == QLatin1String("CLIENTE:"))
            cliente = l.value(1);
        else if (l.value(0) == QLatin1String("TOTAL CLIENTE:"))
            t.insert(cliente, l.value(1) + QLatin1Char('|') + l.value(2));
    }
    return t;
}

// Compared as a whole with the procedure's own input names, so spelling (GRUPOCLENTES included)
// and order both count. Positions 2 to 17 hold the start and end codes of the eight ranges;
// parametros_data cuts them out by position, so an input added before them shifts that cut.
const QStringList kEntradas = {
    "GRUPOEMPRESAS",       "EMPRESA",          "GRUPOBONIFICACION_INICIO", "GRUPOBONIFICACION_FIN",
    "GRUPOCLENTES_INICIO", "GRUPOCLENTES_FIN", "CLIENTE_INICIO",           "CLIENTE_FIN",
    "ARTICULO_INICIO",     "ARTICULO_FIN",     "GRUPOFAMILIA_INICIO",      "GRUPOFAMILIA_FIN",
    "FAMILIA_INICIO",      "FAMILIA_FIN",      "MARCA_INICIO",             "MARCA_FIN",
    "GAMA_INICIO",         "GAMA_FIN",         "FACTURADOS",               "FECHA_INICIO",
    "FECHA_FIN"};

// A range of the page: its "all" box and its two edits.
struct Rango
{
    // Object names of the three controls, as the form's widgets are looked up by name. They point
    // to string literals, so nothing has to be freed.
    const char *casilla, *desde, *hasta;
};
// The key is the name a test passes to rango(). Looking up an unknown key yields a Rango of null
// pointers, so every name used in a data row must be present here.
const QMap<QString, Rango> kRangos = {
    {"Clientes", {"CheckBoxClientesTodos", "qnDBEditLookupClienteDesde", "qnDBEditLookupClienteHasta"}},
    {"GrupoClientes", {"CheckBoxGrupoCliTodos", "qnDBEditLookupGrupoCliDesde", "qnDBEditLookupGrupoCliHasta"}},
    {"Articulos", {"CheckBoxArticulosTodos", "qnDBEditLookupArticulosDesde", "qnDBEditLookupArticulosHasta"}},
    {"Familias", {"CheckBoxFamiliasTodos", "qnDBEditLookupFamiliasDesde", "qnDBEditLookupFamiliasHasta"}},
    {"GrupoFamilias", {"CheckBoxGrupoFamTodos", "qnDBEditLookupGrupoFamDesde", "qnDBEditLookupGrupoFamHasta"}},
    {"Gamas", {"GamasTodas", "GamasDesde", "GamasHasta"}},
    {"Marcas", {"MarcasTodas", "MarcasDesde", "MarcasHasta"}},
    {"GrupoBonificaciones",
     {"CheckBoxGrupoBonificacionesTodas", "qnDBEditLookupGrupoBonificacionesDesde",
      "qnDBEditLookupGrupoBonificacionesHasta"}},
};

} // namespace

// The bonus form: what it hands to the server's calculation (recorded as the call runs), the
// page-break menu, the report against the stand-in calculation on the test database for every
// range, the invoiced state and the period, a refused selection and a calculation that fails.
class tst_TFormEstadisticasDeBonificaciones : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormEstadisticasDeBonificaciones> e;
    //! Each preview's pages, as lines.
    QList<QList<QList<QStringList>>> m_vistas;
    //! Each call of the calculation: its inputs in the server's order, and their values.
    QList<QStringList> m_nombres;
    // Filled together with m_nombres, so the same index in both lists is the same call. The map
    // sorts its keys, which is why the server's order is kept apart in m_nombres.
    QList<QVariantMap> m_llamadas;
    //! Statements run outside the lookups' searches.
    int m_sentencias = 0;
    //! The item chosen in the page-break menu (-1: none, the menu left), and how often it showed.
    int m_eleccion = -1;
    // Counts every showing since init, including those left without a choice; menuDeSaltoDePagina
    // relies on it not being reset between runs.
    int m_menus = 0;
    // Texts sent through the simple message handler. No test here expects one, so cleanup fails
    // the test if the list is not empty.
    QStringList m_simples;

    TFormEstadisticasDeBonificaciones &abrir() { return e.abrir(); }

    void rango(const QString &nombre, const QString &desde, const QString &hasta = QString())
    {
        // Narrows one range. With `hasta` empty only the lower edit is written, and the form
        // itself has to turn that into a range of one code: "0000002" alone must reach the server
        // as CLIENTE_INICIO and CLIENTE_FIN both "0000002".
        const Rango r = kRangos.value(nombre);
        // The click unticks the box, because a freshly opened form has every "all" box ticked
        // (alAbrir checks it). Calling this twice for the same range on one form would tick it
        // again.
        e.template control<QCheckBox>(r.casilla)->click();
        e.template control<QLineEdit>(r.desde)->setText(desde);
        if (!hasta.isEmpty())
            e.template control<QLineEdit>(r.hasta)->setText(hasta);
    }

    static void especificar(TFormEstadisticasDeBonificaciones &f, QDate desde, QDate hasta)
    {
        // Clicked only when ticked, since a click toggles: on a box already unticked it would
        // bring the whole year back and disable the period group.
        if (f.CheckBoxFechasTodos->isChecked())
            f.CheckBoxFechasTodos->click();
        // Item 3 is the choice of two dates, the one for which both pickers show (see
        // listasDelPeriodo).
        f.suiRadioGroupFechas->setItemIndex(3);
        // The click handler is called directly, as a change of index made from code is not a
        // user's click. The dates are set afterwards, so they are the last values written before
        // the run.
        f.suiRadioGroupFechasClick();
        f.qnDBDateTimePickerFechaInicial->setDate(desde);
        f.qnDBDateTimePickerFechaFinal->setDate(hasta);
    }

    // Units and net sale per customer with a bonus group, read apart from the delivery-note lines
    // of company 1 in 2023 that meet `mas`.
    QMap<QString, QString> esperados(const QString &mas)
    {
        // Figures are formatted to text the way the report is expected to show them, because the
        // comparison is made on printed text and not on numbers.
        const FormatoEsperado f(MonedaEmpresaSesion);
        QMap<QString, QString> t;
        // `mas` is SQL text pasted into the WHERE clause, so it may use any alias of the query.
        // The inner join with GRUPOBONIFICACIONES drops customers without a bonus group, while the
        // left joins keep articles without family, brand or product line unless `mas` asks about
        // them. The upper date bound is exclusive, so 31 December counts whatever its time of day.
        const auto filas = e.modulos.leer(
            QStringLiteral("SELECT C.CODIGO, SUM(L.CANTIDADSTOCK1), SUM(L.IMPORTELINEA) FROM LINEASALBARANVENTA L "
                           "JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA "
                           "JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE "
                           "JOIN GRUPOBONIFICACIONES B ON B.IDGRUPOBONIFICACIONES = C.GRUPOBONIFICACION "
                           "JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO "
                           "LEFT JOIN GRUPOSCLIENTES GC ON GC.IDGRUPOSCLIENTES = C.GRUPOCLIENTES "
                           "LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA "
                           "LEFT JOIN GRUPOSFAMILIAS GF ON GF.IDGRUPOSFAMILIAS = F.GRUPOFAMILIA "
                           "LEFT JOIN MARCAS M ON M.IDMARCAS = A.MARCA LEFT JOIN GAMAS G ON G.IDGAMAS = A.GAMA "
                           "WHERE AV.EMPRESA = 1 AND AV.FECHAALBARAN >= '2023-01-01' AND AV.FECHAALBARAN < '2024-01-01' "
                           "AND %1 GROUP BY C.CODIGO")
                .arg(mas),
            {}, [&f](fb::Statement &st) {
                // Same "units|net" shape that TotalesClientes builds, so that both maps can be
                // compared directly.
                return qMakePair(st.value(0).toString(),
                                 f.cantidad(st.value(1).toDouble()) + QLatin1Char('|') + f.importe(st.value(2).toDouble()));
            });
        // The query groups by customer code, so each code arrives once and no insert overwrites
        // another.
        for (const auto &[codigo, cifras] : filas)
            t.insert(codigo, cifras);
        // A condition that no line meets gives an empty map; the callers check for that before
        // trusting a comparison.
        return t;
    }

private slots:
    // The hooks are installed once for the whole run and write into this object's members; init
    // empties those records, not the hooks.
    void initTestCase()
    {
        e.iniciar();
        // Collects the text instead of showing a dialog, which would wait for a user.
        setManejadorMensajeSimple([this](const QString &t) { m_simples << t; });
        // Replaces the preview window: the report is laid out and its pages are kept as lines.
        // They are copied here because the form no longer holds the report once the run is over
        // (parametros checks that QRListado is null). If the layout fails nothing is recorded, so
        // a test sees zero previews.
        TFormQREstadistica::MostrarInforme = [this](TFormQREstadistica &r, QWidget *) {
            if (!r.Motor().prepare())
                return false;
            m_vistas << LineasPorPagina(*r.Motor().pages());
            return true;
        };
        // Stands in for the menu's modal display. Triggering the action runs whatever the form
        // connected to it; with -1 nothing is triggered, which is the same as the user closing the
        // menu. An index beyond the menu's actions is not allowed.
        pasosinforme::EjecutarMenu = [this](QMenu &m) {
            ++m_menus;
            if (m_eleccion >= 0)
                m.actions().at(m_eleccion)->trigger();
        };
        // Called for each object about to execute. The inputs are therefore read with the values
        // the form has given them for that very call, not with what is left in them afterwards.
        data::setExecuteHook([this](QObject &o) {
            // Climbs from the object through its parents, starting with itself, so a query owned
            // by a lookup at any depth is left out. Without this, typing a code in a range could
            // count as a statement of the report.
            for (QObject *p = &o; p; p = p->parent())
                if (qobject_cast<TqnDBEditLookup *>(p))
                    return;
            ++m_sentencias;
            // Any stored procedure run outside a lookup is recorded, whatever its name; tests that
            // expect one calculation check that exactly one call was kept.
            if (auto *p = qobject_cast<data::IBStoredProc *>(&o)) {
                QVariantMap v;
                for (const QString &n : p->inputNames())
                    v.insert(n, p->param(n));
                m_nombres << p->inputNames();
                m_llamadas << v;
            }
        });
    }
    // The hook captures this object, so it is removed before the object goes away; a later
    // execution would otherwise write into a dead test.
    void cleanupTestCase() { data::setExecuteHook({}); }
    void init()
    {
        // Every test starts in company 1 with no extra statements run on the database. Tests that
        // need another company or an altered database release this environment and prepare their
        // own.
        e.preparar({}, 1);
        m_vistas.clear();
        m_nombres.clear();
        m_llamadas.clear();
        m_sentencias = 0;
        m_eleccion = -1;
        m_menus = 0;
    }
    void cleanup()
    {
        // Released before the check, so that a simple message raised while the environment is
        // being taken down is caught as well.
        e.liberar();
        QVERIFY2(m_simples.isEmpty(), qPrintable(m_simples.join(QLatin1Char('\n'))));
        m_simples.clear();
    }

    void alAbrir()
    {
        TFormEstadisticasDeBonificaciones &f = abrir();
        QCOMPARE(f.windowTitle(), QStringLiteral("Cálculo bonificaciones Cliente"));
        QCOMPARE(f.Campos.Listado, 9);
        QVERIFY(f.CheckBoxFechasTodos->isChecked());
        QVERIFY(!f.suiRadioGroupFechas->isEnabled());
        // The year box follows AnioActual when it is positive and falls back to today's year
        // otherwise, whereas the two pickers below follow today's year in both cases.
        QCOMPARE(f.RxSpinEditAnio->value(), AnioActual > 0 ? AnioActual : QDate::currentDate().year());
        const int anio = QDate::currentDate().year();
        QCOMPARE(f.qnDBDateTimePickerFechaInicial->date(), QDate(anio, 1, 1));
        QCOMPARE(f.qnDBDateTimePickerFechaFinal->date(), QDate(anio, 12, 31));
        QCOMPARE(f.Facturados->ItemIndex(), 0);
        QVERIFY(f.qnDBEditSubtitulo->text().isEmpty());
        // rango() depends on this state: its single click unticks a box only if the box starts
        // ticked.
        for (const Rango &r : kRangos)
            QVERIFY2(e.template control<QCheckBox>(r.casilla)->isChecked(), r.casilla);
        QCOMPARE(f.SpeedButtonCerrar->toolTip(), QStringLiteral("Cerrar Consulta"));
        QCOMPARE(f.PageControlOpciones->tabText(f.PageControlOpciones->indexOf(f.TabSheetSeleccion)),
                 QStringLiteral("  Selección  "));
        // Shown again after the user unticked the whole year: the whole year again.
        f.CheckBoxFechasTodos->click();
        QVERIFY(!f.CheckBoxFechasTodos->isChecked());
        QVERIFY(f.suiRadioGroupFechas->isEnabled());
        // Hiding and showing the same form makes its show code run again without building a new
        // one, which tells a reset done on showing from one done on construction.
        f.hide();
        f.show();
        QCoreApplication::processEvents();
        QVERIFY(f.CheckBoxFechasTodos->isChecked());
        QVERIFY(!f.suiRadioGroupFechas->isEnabled());
        f.SpeedButtonCerrar->click();
        QCOMPARE(e.cerrados, QList<QWidget *>{&f});
    }

    // Each period shows its own list (both pickers for two dates) and hides the others; "Todo el
    // año" hides them all.
    void listasDelPeriodo()
    {
        TFormEstadisticasDeBonificaciones &f = abrir();
        // Lists the names of the visible controls in a fixed order, months first and the final
        // date last, so the result can be compared with a literal list. isVisible() also needs the
        // parents shown, hence the form must be open.
        auto visibles = [&f] {
            QStringList l;
            for (QWidget *w : std::initializer_list<QWidget *>{f.suiComboBoxMes, f.suiComboBoxTrimestre, f.suiComboBoxSemestre,
                                                               f.qnDBDateTimePickerFechaInicial, f.qnDBDateTimePickerFechaFinal})
                if (w->isVisible())
                    l << w->objectName();
            return l;
        };
        QVERIFY(visibles().isEmpty());
        f.CheckBoxFechasTodos->click();
        // Unticking the whole year leaves the first item chosen, so the month list appears without
        // touching the group.
        QCOMPARE(visibles(), QStringList{"suiComboBoxMes"});
        // Indexed by the item of the period group: 0 months, 1 quarters, 2 half-years, 3 two
        // dates.
        const QStringList esperadas[] = {{"suiComboBoxMes"},
                                         {"suiComboBoxTrimestre"},
                                         {"suiComboBoxSemestre"},
                                         {"qnDBDateTimePickerFechaInicial", "qnDBDateTimePickerFechaFinal"}};
        // Item 0 is already chosen at this point, so it goes last; in this order each step is a
        // real change, and 0 has to hide the two pickers left by 3.
        for (int i : {1, 2, 3, 0}) {
            f.suiRadioGroupFechas->setItemIndex(i);
            f.suiRadioGroupFechasClick();
            QCOMPARE(visibles(), esperadas[i]);
        }
        f.CheckBoxFechasTodos->click();
        QVERIFY(visibles().isEmpty());
        QVERIFY(e.avisos().isEmpty());
    }

    // What the calculation receives, as it runs: its 21 inputs in the server's order, the empty
    // text for a whole range, a range of one code, the invoiced state, the period and the company.
    void parametros_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QVariantMap>("esperado");
        QVariantMap vacios;
        // Takes the 16 names from GRUPOBONIFICACION_INICIO to GAMA_FIN. A null QString compares
        // equal to an empty one, so this map only fixes that the text is empty; parametros checks
        // separately that the value sent is not null.
        for (const QString &n : kEntradas.mid(2, 16))
            vacios.insert(n, QString());
        // Returns a copy of `m` with the entries of `mas` added, those of `mas` winning on a
        // shared key. The map is taken by value, so vacios and anio stay intact for the following
        // rows.
        auto con = [](QVariantMap m, const QVariantMap &mas) {
            for (auto it = mas.begin(); it != mas.end(); ++it)
                m.insert(it.key(), it.value());
            return m;
        };
        // The end of a period is its last second, 23:59:59, so that notes with a time of day on
        // the last date still fall inside.
        const QDateTime enero(QDate(2015, 1, 1), QTime(0, 0)), diciembre(QDate(2015, 12, 31), QTime(23, 59, 59));
        const QVariantMap anio{{"FACTURADOS", "T"}, {"FECHA_INICIO", enero}, {"FECHA_FIN", diciembre},
                               {"GRUPOEMPRESAS", 1}, {"EMPRESA", 1}};
        // The 16 empty texts plus the five entries of anio make up all 21 inputs, so this row and
        // those built upon it check every one.
        QTest::newRow("every range whole, the year 2015") << "todo" << 1 << con(vacios, anio);
        QTest::newRow("a company of the second group") << "todo" << 4
                                                       << con(con(vacios, anio), {{"GRUPOEMPRESAS", 2}, {"EMPRESA", 4}});
        QTest::newRow("one customer") << "uno" << 1
                                      << con(con(vacios, anio), {{"CLIENTE_INICIO", "0000002"}, {"CLIENTE_FIN", "0000002"}});
        // Starts from anio alone, since the 16 codes are all given here. Each range has two
        // different codes, so swapped ends or two ranges mixed up would show.
        QTest::newRow("every range given")
            << "todos" << 1
            << con(anio, {{"GRUPOBONIFICACION_INICIO", "B1"}, {"GRUPOBONIFICACION_FIN", "B2"},
                          {"GRUPOCLENTES_INICIO", "01"}, {"GRUPOCLENTES_FIN", "02"},
                          {"CLIENTE_INICIO", "0000001"}, {"CLIENTE_FIN", "0000003"},
                          {"ARTICULO_INICIO", "AR0001"}, {"ARTICULO_FIN", "AR0004"},
                          {"GRUPOFAMILIA_INICIO", "01"}, {"GRUPOFAMILIA_FIN", "02"},
                          {"FAMILIA_INICIO", "ALI"}, {"FAMILIA_FIN", "BEB"}, {"MARCA_INICIO", "M1"},
                          {"MARCA_FIN", "M2"}, {"GAMA_INICIO", "G1"}, {"GAMA_FIN", "G2"}});
        QTest::newRow("invoiced") << "facturados" << 1 << con(con(vacios, anio), {{"FACTURADOS", "F"}});
        QTest::newRow("not invoiced") << "sinfacturar" << 1 << con(con(vacios, anio), {{"FACTURADOS", "P"}});
        // The dates typed are 15 January and 10 March; the form must widen them to 1 January and
        // 31 March.
        QTest::newRow("two dates: whole months")
            << "especificar" << 1
            << con(con(vacios, anio), {{"FECHA_INICIO", QDateTime(QDate(2015, 1, 1), QTime(0, 0))},
                                       {"FECHA_FIN", QDateTime(QDate(2015, 3, 31), QTime(23, 59, 59))}});
        QTest::newRow("the second half") << "semestre" << 1
                                         << con(con(vacios, anio), {{"FECHA_INICIO", QDateTime(QDate(2015, 7, 1), QTime(0, 0))},
                                                                    {"FECHA_FIN", QDateTime(QDate(2015, 12, 31), QTime(23, 59, 59))}});
        // The quarter list counts from 0, so index 1 is April to June. In the same way index 1 of
        // the half-year list is July to December.
        QTest::newRow("a quarter") << "trimestre" << 1
                                   << con(con(vacios, anio), {{"FECHA_INICIO", QDateTime(QDate(2015, 4, 1), QTime(0, 0))},
                                                              {"FECHA_FIN", QDateTime(QDate(2015, 6, 30), QTime(23, 59, 59))}});
    }
    void parametros()
    {
        QFETCH(QString, caso);
        QFETCH(int, empresa);
        QFETCH(QVariantMap, esperado);
        // A session of another company of the second group.
        const int grupo = IdGrupoEmpresasSesion;
        // init has already prepared company 1, so that environment is released before preparing
        // the other. The group id is a global and is changed before the form opens.
        if (empresa != 1) {
            e.liberar();
            e.preparar({}, empresa);
            IdGrupoEmpresasSesion = 2;
        }
        // The destructor puts the group back on every way out. QCOMPARE and QVERIFY return from
        // the function when they fail, so a plain assignment at the end would be skipped and the
        // next tests would run in group 2.
        struct Restaurar
        {
            int grupo;
            ~Restaurar() { IdGrupoEmpresasSesion = grupo; }
        } restaurar{grupo};
        TFormEstadisticasDeBonificaciones &f = abrir();
        // A fixed year makes the expected dates independent of the day the test runs.
        f.RxSpinEditAnio->setValue(2015);
        if (caso == QLatin1String("uno")) {
            rango(QStringLiteral("Clientes"), QStringLiteral("0000002"));
        } else if (caso == QLatin1String("todos")) {
            rango(QStringLiteral("GrupoBonificaciones"), QStringLiteral("B1"), QStringLiteral("B2"));
            rango(QStringLiteral("GrupoClientes"), QStringLiteral("01"), QStringLiteral("02"));
            rango(QStringLiteral("Clientes"), QStringLiteral("0000001"), QStringLiteral("0000003"));
            rango(QStringLiteral("Articulos"), QStringLiteral("AR0001"), QStringLiteral("AR0004"));
            rango(QStringLiteral("GrupoFamilias"), QStringLiteral("01"), QStringLiteral("02"));
            rango(QStringLiteral("Familias"), QStringLiteral("ALI"), QStringLiteral("BEB"));
            rango(QStringLiteral("Marcas"), QStringLiteral("M1"), QStringLiteral("M2"));
            rango(QStringLiteral("Gamas"), QStringLiteral("G1"), QStringLiteral("G2"));
        } else if (caso == QLatin1String("facturados")) {
            // Item 1 must be sent as "F" and item 2 as "P"; item 0, chosen on opening, is sent as
            // "T".
            f.Facturados->setItemIndex(1);
        } else if (caso == QLatin1String("sinfacturar")) {
            f.Facturados->setItemIndex(2);
        } else if (caso == QLatin1String("especificar")) {
            especificar(f, QDate(2015, 1, 15), QDate(2015, 3, 10));
        } else if (caso == QLatin1String("semestre")) {
            f.CheckBoxFechasTodos->click();
            f.suiRadioGroupFechas->setItemIndex(2);
            f.suiRadioGroupFechasClick();
            f.suiComboBoxSemestre->setCurrentIndex(1);
        } else if (caso == QLatin1String("trimestre")) {
            f.CheckBoxFechasTodos->click();
            f.suiRadioGroupFechas->setItemIndex(1);
            f.suiRadioGroupFechasClick();
            f.suiComboBoxTrimestre->setCurrentIndex(1);
        }
        f.BotonConfirmar->click();
        QCOMPARE(m_llamadas.size(), 1);
        // Compares names and order together. The map of values cannot do this, as it is sorted by
        // key.
        QCOMPARE(m_nombres.first(), kEntradas);
        const QVariantMap &llamada = m_llamadas.first();
        // Walks the expected map rather than the call, so an input the form failed to send appears
        // as an invalid value and fails with its name in the message.
        for (auto it = esperado.begin(); it != esperado.end(); ++it) {
            const QVariant v = llamada.value(it.key());
            QVERIFY2(v == it.value(), qPrintable(QStringLiteral("%1: %2").arg(it.key(), v.toString())));
            // The whole range is an empty text, never a null.
            if (it.value().typeId() == QMetaType::QString)
                QVERIFY2(!v.isNull() && v.typeId() == QMetaType::QString, qPrintable(it.key()));
        }
        // Nothing said (not even about whole months), and the report previewed.
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(u'\n')));
        QCOMPARE(m_vistas.size(), 1);
        // The form must have let go of the report and hidden its waiting panel by the time the
        // click returns.
        QVERIFY(!f.QRListado);
        QVERIFY(!f.PanelEspera->isVisible());
    }

    // Against the stand-in calculation on the test database: each range, the invoiced state and the
    // period, on rows where it changes the result, print per customer (with a bonus group) the units
    // and net sale the delivery-note lines add up.
    void rangosContraElCalculo_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("condicion");
        QTest::newRow("everything") << "" << "" << "" << "1 = 1";
        QTest::newRow("customers") << "Clientes" << "0000002" << "0000003" << "C.CODIGO BETWEEN '0000002' AND '0000003'";
        QTest::newRow("one customer") << "Clientes" << "0000005" << "" << "C.CODIGO = '0000005'";
        QTest::newRow("customer groups") << "GrupoClientes" << "02" << "03" << "GC.CODIGO BETWEEN '02' AND '03'";
        QTest::newRow("articles") << "Articulos" << "AR0002" << "AR0004" << "A.CODIGO BETWEEN 'AR0002' AND 'AR0004'";
        QTest::newRow("families") << "Familias" << "BEB" << "LIM" << "F.CODIGO BETWEEN 'BEB' AND 'LIM'";
        QTest::newRow("family groups") << "GrupoFamilias" << "01" << "01" << "GF.CODIGO = '01'";
        QTest::newRow("brands") << "Marcas" << "01" << "01" << "M.CODIGO = '01'";
        QTest::newRow("product lines") << "Gamas" << "02" << "03" << "G.CODIGO BETWEEN '02' AND '03'";
        QTest::newRow("bonus groups") << "GrupoBonificaciones" << "B2" << "B2" << "B.CODIGO = 'B2'";
        // For the rows named "Facturados" and "Mes", `desde` is not a code but the index of the
        // item to choose; index 11 of the month list is December.
        QTest::newRow("invoiced") << "Facturados" << "1" << "" << "AV.FACTURAVENTA IS NOT NULL";
        QTest::newRow("not invoiced") << "Facturados" << "2" << "" << "AV.FACTURAVENTA IS NULL";
        QTest::newRow("December") << "Mes" << "11" << "" << "AV.FECHAALBARAN >= '2023-12-01'";
        // Only 20 and 21 November are typed, yet the condition covers the whole of November. If
        // the form did not widen the dates, the totals would lack the notes of the other days.
        QTest::newRow("two dates: whole months")
            << "Especificar" << "2023-11-20" << "2023-11-21"
            << "AV.FECHAALBARAN >= '2023-11-01' AND AV.FECHAALBARAN < '2023-12-01'";
    }
    void rangosContraElCalculo()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, condicion);
        TFormEstadisticasDeBonificaciones &f = abrir();
        // Must be the year written into the query of esperados(), or the two sides would add up
        // different notes.
        f.RxSpinEditAnio->setValue(2023);
        if (nombre == QLatin1String("Facturados")) {
            f.Facturados->setItemIndex(desde.toInt());
        } else if (nombre == QLatin1String("Mes")) {
            f.CheckBoxFechasTodos->click();
            f.suiComboBoxMes->setCurrentIndex(desde.toInt());
        } else if (nombre == QLatin1String("Especificar")) {
            especificar(f, QDate::fromString(desde, Qt::ISODate), QDate::fromString(hasta, Qt::ISODate));
        } else if (!nombre.isEmpty()) {
            rango(nombre, desde, hasta);
        }
        const QMap<QString, QString> todo = esperados(QStringLiteral("1 = 1"));
        const QMap<QString, QString> esperado = esperados(condicion);
        // These two guards keep a row from passing without proving anything: the condition must
        // select some sales, and it must change the totals with respect to no condition. A change
        // in the test data that makes a case trivial fails here.
        QVERIFY(!esperado.isEmpty());
        if (!nombre.isEmpty())
            QVERIFY2(esperado != todo, "the case changes nothing");
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(u'\n')));
        QCOMPARE(m_vistas.size(), 1);
        // The pages are joined before reading, because a customer's heading and total may be on
        // different pages.
        QList<QStringList> lineas;
        for (const auto &p : m_vistas.first())
            lineas += p;
        QCOMPARE(TotalesClientes(lineas), esperado);
    }

    // The subtitle typed on the page prints on the report.
    void elSubtituloSeImprime()
    {
        TFormEstadisticasDeBonificaciones &f = abrir();
        f.RxSpinEditAnio->setValue(2023);
        f.qnDBEditSubtitulo->setText(QStringLiteral("Campaña de verano"));
        f.BotonConfirmar->click();
        QCOMPARE(m_vistas.size(), 1);
        bool impreso = false;
        // Only the first page is searched. value(0) gives an empty page if there is none, so the
        // test then fails on `impreso` and not on an index.
        for (const QStringList &linea : m_vistas.first().value(0))
            for (const QString &t : linea)
                impreso = impreso || t.contains(QStringLiteral("Campaña de verano"));
        QVERIFY(impreso);
    }

    // The page-break menu at each run: leaving it keeps the last choice, and at first the customers
    // print one after the other.
    void menuDeSaltoDePagina()
    {
        TFormEstadisticasDeBonificaciones &f = abrir();
        f.RxSpinEditAnio->setValue(2023);
        const int clientes = esperados(QStringLiteral("1 = 1")).size();
        // With a single customer both layouts would take one page and the menu's effect could not
        // be told apart.
        QVERIFY(clientes > 2);
        // Runs the report once with the given menu choice and returns its number of pages. The
        // views are cleared first so that index 0 is this run's; if nothing is previewed the
        // result is 0, which matches none of the expected counts.
        auto correr = [&](int eleccion) {
            m_eleccion = eleccion;
            m_vistas.clear();
            f.BotonConfirmar->click();
            return m_vistas.value(0).size();
        };
        // The five runs share one form, because the choice remembered between them is what is
        // tested. Each explicit choice is followed by a run without one, which must repeat the
        // same number of pages.
        QCOMPARE(correr(-1), 1);
        QCOMPARE(correr(0), clientes);   // " Salto página al Cambiar Cliente"
        QCOMPARE(correr(-1), clientes);  // left without a choice
        QCOMPARE(correr(1), 1);          // "Informe todo seguido"
        QCOMPARE(correr(-1), 1);
        QCOMPARE(m_menus, 5);
        QCOMPARE(f.PopupMenuSaltoPaginaCliente->actions().at(0)->text(), QStringLiteral(" Salto página al Cambiar Cliente"));
        QCOMPARE(f.PopupMenuSaltoPaginaCliente->actions().at(1)->text(), QStringLiteral("Informe todo seguido"));
    }

    // A selection the check refuses: no menu, no statement, no calculation and no preview.
    void seleccionNoValida_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("campo");
        QTest::newRow("customers reversed") << "invertido" << "Clientes";
        QTest::newRow("bonus groups reversed") << "bonificacion" << "Grupo Bonific.";
        QTest::newRow("article code too long") << "largo" << "Artículos";
        QTest::newRow("period reversed") << "fechas" << "Periodo";
    }
    void seleccionNoValida()
    {
        QFETCH(QString, caso);
        QFETCH(QString, campo);
        TFormEstadisticasDeBonificaciones &f = abrir();
        if (caso == QLatin1String("invertido"))
            rango(QStringLiteral("Clientes"), QStringLiteral("0000009"), QStringLiteral("0000001"));
        else if (caso == QLatin1String("bonificacion"))
            rango(QStringLiteral("GrupoBonificaciones"), QStringLiteral("B2"), QStringLiteral("B1"));
        else if (caso == QLatin1String("largo"))
            rango(QStringLiteral("Articulos"), QString(40, u'A'));
        else
            especificar(f, QDate(2023, 12, 1), QDate(2023, 10, 1));
        // Opening the form and filling the page may run statements of their own; from here on only
        // those of the click count.
        m_sentencias = 0;
        f.BotonConfirmar->click();
        QCOMPARE(m_sentencias, 0);
        QCOMPARE(m_menus, 0);
        QVERIFY(m_vistas.isEmpty());
        // Read from the recorder and not through avisos(), since the title is checked as well as
        // the text. The text must name the range at fault as the user sees it, for instance "Grupo
        // Bonific.".
        const auto &mensajes = e.modulos.grabador->mensajes;
        QCOMPARE(mensajes.size(), 1);
        QCOMPARE(mensajes.first().titulo, QStringLiteral("Selección no válida"));
        QVERIFY2(mensajes.first().texto.contains(campo), qPrintable(mensajes.first().texto));
        e.modulos.grabador->mensajes.clear();
    }

    // A calculation that fails says why and prints nothing: not what the table held before.
    void calculoFallidoNoImprime()
    {
        e.liberar();
        // The procedure is removed so that the call itself fails, and a row of 7 units and 123.45
        // is left in the table. If the form went on to print after the failure, that old row would
        // be there to appear.
        e.preparar({"DROP PROCEDURE PRCALCULOBONIFICACIONESCLIENTE",
                    "INSERT INTO TABLACALCULOBONIFICACIONES (CLIENTE, ARTICULO, UNIDADES, VENTANETA, "
                    "TOTALBONIFICACION, PORCENTAJEBONIFICACION, ES_ACUMULADA) SELECT C.IDCLIENTES, 1, 7, 123.45, 1.23, 1, 0 "
                    "FROM CLIENTES C WHERE C.IDCLIENTES = 1"},
                   1);
        TFormEstadisticasDeBonificaciones &f = abrir();
        f.BotonConfirmar->click();
        QCOMPARE(e.avisos().size(), 1);
        // The message must carry the procedure's name, so the user sees the cause. Case is ignored
        // because the server may write the name in another case.
        QVERIFY2(e.avisos().first().contains(QStringLiteral("PRCALCULOBONIFICACIONESCLIENTE"), Qt::CaseInsensitive),
                 qPrintable(e.avisos().first()));
        QVERIFY(m_vistas.isEmpty());
        QVERIFY(!f.PanelEspera->isVisible());
        QVERIFY(!f.QRListado);
    }

    // The calculation's rows stay in the shared table once the report has printed: another
    // connection finds them, and no longer the rows of the calculation before.
    void elCalculoQuedaParaLosDemas()
    {
        TFormEstadisticasDeBonificaciones &f = abrir();
        f.RxSpinEditAnio->setValue(2023);
        // Leaves a single known row, 7 units and 123.45, as the trace of an earlier calculation;
        // the figures are what identifies it afterwards.
        e.modulos.ejecutar({"DELETE FROM TABLACALCULOBONIFICACIONES",
                            "INSERT INTO TABLACALCULOBONIFICACIONES (CLIENTE, ARTICULO, UNIDADES, VENTANETA, "
                            "TOTALBONIFICACION, PORCENTAJEBONIFICACION, ES_ACUMULADA) SELECT C.IDCLIENTES, 1, 7, 123.45, "
                            "1.23, 1, 0 FROM CLIENTES C WHERE C.IDCLIENTES = 1"});
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(u'\n')));
        QCOMPARE(m_vistas.size(), 1);
        // A separate connection sees only what has been committed, so finding the rows here proves
        // that they do not live just in the form's own transaction.
        fb::Attachment otro;
        otro.open(testdb::settingsFor(e.modulos.file, testdb::Road::Embedded));
        // The CASE has no ELSE, so other rows give null and COUNT skips them: the first figure is
        // all the rows, the second only the old one. More than one row and none of the old kind
        // means that the table was replaced.
        const QList<QVariantList> filas = testdb::rows(
            otro, QStringLiteral("SELECT COUNT(*), COUNT(CASE WHEN VENTANETA = 123.45 AND UNIDADES = 7 THEN 1 END) "
                                 "FROM TABLACALCULOBONIFICACIONES"));
        QVERIFY2(filas[0][0].toInt() > 1, qPrintable(filas[0][0].toString()));
        QCOMPARE(filas[0][1].toInt(), 0);
    }

    // Two users on one database: the other one's calculation holds the table's rows (its own,
    // not committed yet). This one fails, says why and prints nothing; the other one's rows are
    // untouched. Once the other one has committed, this one runs and prints its own rows only.
    void dosCalculosALaVez()
    {
        TFormEstadisticasDeBonificaciones &f = abrir();
        f.RxSpinEditAnio->setValue(2023);
        const QMap<QString, QString> propios = esperados(QStringLiteral("1 = 1"));
        QVERIFY(!propios.isEmpty());
        // The other user's run: a row of its own, of a customer this selection has no sale of.
        const QString ajeno = e.valor(QStringLiteral("SELECT MIN(C.CODIGO) FROM CLIENTES C "
                                                 "WHERE C.GRUPOEMPRESAS = 1 AND C.GRUPOBONIFICACION IS NOT NULL "
                                                 "AND C.CODIGO NOT IN ('%1')")
                                      .arg(propios.keys().join(QStringLiteral("','"))))
                                  .toString();
        QVERIFY(!ajeno.isEmpty());
        // This row is committed before the other connection starts, so that the other one has
        // something to delete. An uncommitted insert alone is invisible to the rest and would not
        // collide; the pending deletion of a committed row does.
        e.modulos.ejecutar({"INSERT INTO TABLACALCULOBONIFICACIONES (CLIENTE, ARTICULO, UNIDADES, VENTANETA, "
                            "TOTALBONIFICACION, PORCENTAJEBONIFICACION, ES_ACUMULADA) SELECT C.IDCLIENTES, 1, 7, 123.45, "
                            "1.23, 1, 0 FROM CLIENTES C WHERE C.IDCLIENTES = 1"});
        fb::Attachment otro;
        otro.open(testdb::settingsFor(e.modulos.file, testdb::Road::Embedded));
        fb::Transaction tr(otro, "otro");
        tr.start();
        otro.executeImmediate(tr, QStringLiteral("DELETE FROM TABLACALCULOBONIFICACIONES"));
        otro.executeImmediate(tr, QStringLiteral("INSERT INTO TABLACALCULOBONIFICACIONES (CLIENTE, ARTICULO, UNIDADES, "
                                                 "VENTANETA, TOTALBONIFICACION, PORCENTAJEBONIFICACION, ES_ACUMULADA) "
                                                 "SELECT C.IDCLIENTES, 1, 9, 99, 0.99, 1, 0 FROM CLIENTES C "
                                                 "WHERE C.CODIGO = '%1' AND C.GRUPOEMPRESAS = 1")
                                      .arg(ajeno));
        // The other transaction is committed further down in this same thread, so the form has to
        // give up on the conflict. If it waited for the other user without limit, the test would
        // never get past this click.
        f.BotonConfirmar->click();
        QCOMPARE(e.avisos().size(), 1);
        QVERIFY2(e.avisos().first().contains(QStringLiteral("no se imprime")), qPrintable(e.avisos().first()));
        QVERIFY(m_vistas.isEmpty());
        tr.commit();
        // The other user deleted the first row and inserted one, so exactly one remains. A higher
        // count would mean that the failed run had left rows of its own.
        QCOMPARE(e.valor(QStringLiteral("SELECT COUNT(*) FROM TABLACALCULOBONIFICACIONES")).toInt(), 1);

        // The other user's rows are committed now: this run replaces them and prints its own.
        e.modulos.grabador->mensajes.clear();
        // The same form is used again, so this also shows that a failed run does not prevent a
        // later one. The message of the first attempt was cleared above, and the check below
        // concerns this run only.
        f.BotonConfirmar->click();
        QVERIFY2(e.avisos().isEmpty(), qPrintable(e.avisos().join(u'\n')));
        QCOMPARE(m_vistas.size(), 1);
        QList<QStringList> lineas;
        for (const auto &p : m_vistas.first())
            lineas += p;
        // Equality of the whole maps also proves that the other user's customer is not printed, as
        // its code was chosen outside `propios`.
        QCOMPARE(TotalesClientes(lineas), propios);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the generated .moc has to be included
// here, after the class definition.
QTEST_MAIN(tst_TFormEstadisticasDeBonificaciones)
#include "tst_tformestadisticasdebonificaciones.moc"
