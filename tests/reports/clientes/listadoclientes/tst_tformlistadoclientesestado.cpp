/*
 * Drives the customer listing form through its own controls and checks the query parameters, the
 * rows, their order, the print record and the sheets opened from it, against selections written
 * directly over the sample tables. initTestCase() upgrades the database and keeps a copy; init()
 * puts that copy back before a test, so a test may change data or schema freely. A test then opens
 * the form in mode 0 (general) or 1 (without sales), sets controls, runs the query and reads the
 * shared qClientes dataset or the recorded prints. Dialogs and secondary forms are reached through
 * static hooks, which cleanup() empties again. Statement messages collected on the way fail the
 * test in cleanup().
 */
#include "controls/buttons/tqnradiogroup.h"
#include "controls/grid/tformordenadopor.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/consultabusqueda.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/mensajesimple.h"
#include "core/modules/tdatosventas.h"
#include "core/modules/tqnibquerycalculada.h"
#include "core/data/tqnrxmemorydata.h"
#include "platform/dataset/field.h"
#include "reports/articulos/consumos/tformconsumosacumuladosporarticulos.h"
#include "reports/articulos/consumos/tformseleccionampliada.h"
#include "reports/clientes/historicoarticulos/tformhistoricoarticulosporcliente.h"
#include "reports/clientes/listadoclientes/tformlistadoclientesestado.h"
#include "reports/comun/pasosinforme.h"
#include "reports/comun/columnasdeclaradas.h"
#include "reports/comun/paginaresultado.h"
#include "tests/reports/comun/entornoinforme.h"
#include "tests/reports/comun/listadosocios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>

#include <algorithm>

// The customer listings on the sample database after the schema upgrade (which installs the
// customer listing procedure), session company 1 of group 1.
class tst_TFormListadoClientesEstado : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormListadoClientesEstado> e;
    // Holds the directory of the upgraded copy for as long as the test object lives. The directory
    // is removed with its contents when the pointer is destroyed, so m_actualizada is a usable
    // path only while this is set.
    std::unique_ptr<QTemporaryDir> m_base;
    // Path of the upgraded database inside m_base. It is written once in initTestCase() and
    // afterwards only copied from, since a change to it would reach the tests that follow.
    QString m_actualizada;
    // The messages a statement that fails to open shows, recorded instead of a window that would
    // wait for a user who is not there.
    QStringList m_simples;
    // The handler found in place by init(), put back by cleanup(). The two must stay paired: the
    // handler init() installs captures this and writes to m_simples.
    ManejadorMensajeSimple m_anterior;

    // Opens the form with Tipo_Entrada set to the mode: 0 is the general listing, 1 the customers
    // without sales. The mode goes in through the callback given to e.abrir, not through the
    // reference that comes back.
    TFormListadoClientesEstado &abrir(int modo)
    {
        return e.abrir([modo](TFormListadoClientesEstado &f) { f.Tipo_Entrada = modo; });
    }

    // The dataset belongs to the data module, not to the form, so it holds the rows of whichever
    // run came last. A test that needs rows of an earlier run has to copy them out before running
    // again.
    static TqnIBQueryCalculada &clientes() { return *DatosVentas->qClientes; }

    // A column of the rows of the last run, in their order.
    static QStringList columna(const char *campo) { return listadosocios::Columna(clientes(), campo); }
    static QStringList ordenados(QStringList l) { return listadosocios::Ordenados(std::move(l)); }

    // The codes of the group-1 customers a condition of our own picks, sorted.
    QStringList esperados(const QString &condicion)
    {
        // The condition is wrapped in parentheses so that an OR inside it cannot escape the group
        // filter. It must name columns through the alias C. The query reads CLIENTES directly and
        // not through the listing procedure, which keeps the expected codes independent of the
        // code under test.
        QStringList l;
        for (const QVariant &v : e.modulos.leer(QStringLiteral("SELECT C.CODIGO FROM CLIENTES C WHERE C.GRUPOEMPRESAS = 1"
                                                               " AND (%1) ORDER BY C.CODIGO")
                                                    .arg(condicion),
                                                {}, [](fb::Statement &st) { return st.value(0); }))
            l << v.toString();
        return l;
    }
    // The general mode's own defaults: each invoicing flag 0 or 1, blocked 0 or 1.
    static QString porDefecto()
    {
        // IN (0, 1) is not a filter without effect: a null flag compares as unknown, so a customer
        // with one is left out, as CM00002 is. The exact spelling matters too, because the
        // "blocked" row replaces the text "C.BLOQUEADO_SN IN (0, 1)" inside this string, and a
        // changed space would make that replacement do nothing.
        return QStringLiteral("C.FACTURAAGRUPADA IN (0, 1) AND C.FACTURAACUMULADA IN (0, 1) AND C.FACTURAPORALBARAN IN (0, 1)"
                              " AND C.BLOQUEADO_SN IN (0, 1)");
    }
    static void rango(QCheckBox *todos, TqnDBEditLookup *desde, TqnDBEditLookup *hasta, const QString &d,
                      const QString &h)
    {
        listadosocios::Rango(todos, desde, hasta, d, h);
    }
    static void ejecutar(TFormListadoClientesEstado &f)
    {
        // Sets the ordering of the chosen listing type and then runs the query, without going
        // through BotonConfirmar; tests that look at prints click the button instead. A failing
        // QVERIFY here marks the test as failed but returns only from this helper, so the caller
        // goes on to its next line.
        f.EstablecerOrdenTipoListado();
        QVERIFY(f.EjecutarConsulta());
    }

private slots:
    // The upgrade runs once; every test copies the upgraded database.
    void initTestCase()
    {
        // The order matters: the session that upgrades is opened on a prepared database, released,
        // and only then is the file copied. The second argument of abrirSesion is given only here;
        // init() opens its sessions without it because the copy is already upgraded.
        e.iniciar();
        m_base = std::make_unique<QTemporaryDir>();
        m_actualizada = m_base->filePath(QStringLiteral("actualizada.fdb"));
        e.modulos.preparar();
        e.modulos.abrirSesion(1, true);
        e.liberar();
        QVERIFY(QFile::copy(e.modulos.file, m_actualizada));
    }

    void init()
    {
        // Prints are counted from zero in each test: several compare the size with 1 or take the
        // last entry, so records of the previous test must not remain.
        e.impresiones.clear();
        e.grabarServicios();
        e.modulos.preparar();
        // QFile::copy() does not overwrite and returns false when the target exists, so the
        // working file has to go first.
        QFile::remove(e.modulos.file);
        QVERIFY(QFile::copy(m_actualizada, e.modulos.file));
        // The working file must be writable whatever permissions came with the copy, because tests
        // change the database: imprimeTrasUnFallo() drops a procedure from it.
        QFile::setPermissions(e.modulos.file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        e.modulos.abrirSesion(1);
        AsignarDerechosSesion();
        m_simples.clear();
        // Installed after the session is open, so only messages from the test itself are
        // collected. The call gives back the handler it replaces, which is kept for cleanup().
        m_anterior = setManejadorMensajeSimple([this](const QString &t) { m_simples << t; });
    }

    void cleanup()
    {
        // These hooks are static and outlive the form. Several tests give them lambdas that
        // capture local variables by reference, and those variables are gone once the test has
        // returned, so the hooks are emptied here. Qt Test calls cleanup() after a failed test as
        // well.
        ControlesOrdenacion::EjecutarDialogo = {};
        pasosinforme::EjecutarSeleccionAmpliada = {};
        TFormListadoClientesEstado::MostrarHojaConsumos = {};
        TFormListadoClientesEstado::MostrarHistorico = {};
        setManejadorMensajeSimple(std::move(m_anterior));
        // The check on the collected messages comes after this and last of all, because a failing
        // QVERIFY2 returns at once and would skip the steps after it, leaving hooks or the handler
        // in place for the next test.
        e.liberar();
        // No statement of the listing failed on the way.
        QVERIFY2(m_simples.isEmpty(), qPrintable(m_simples.join(u'\n')));
    }

    // What each control binds, in both modes; every value goes as a parameter, none into the text.
    void laLlamadaLlevaCadaValorComoParametro_data()
    {
        QTest::addColumn<int>("modo");
        QTest::newRow("general") << 0;
        QTest::newRow("without sales") << 1;
    }
    void laLlamadaLlevaCadaValorComoParametro()
    {
        QFETCH(int, modo);
        auto &f = abrir(modo);
        // Everything ticked: every range and the registration dates go null.
        ConsultaLineas c = ConsultaListadoClientes(f.SeleccionActual());
        // One end of most ranges is enough at this point, since the table further down checks both
        // ends once values are chosen.
        for (const char *p : {"PARCODIGOCLIENTEDESDE", "PARCODIGOCLIENTEHASTA", "PARCODIGOGRUPOCLIENTEDESDE",
                              "PARCODIGOTIPOCLIENTEHASTA", "PARCODIGOAGENTEDESDE", "PARCODIGORUTAHASTA",
                              "PARCODIGOZONADESDE", "PARCODIGOFORMAPAGOHASTA", "PARFECHAALTADESDE", "PARFECHAALTAHASTA",
                              "PARCODIGOPOSTAL"})
            QVERIFY2(c.parametro(QLatin1String(p)).isNull(), p);
        // The table below has 25 rows with different names, so it covers the whole call. A
        // parameter added to the query fails here, a reminder that the table needs a row for it
        // too.
        QCOMPARE(c.parametros().size(), 25);

        rango(f.CheckBoxClientesTodos, f.qnDBEditLookupClienteDesde, f.qnDBEditLookupClienteHasta, u"0000002"_qs, u"CM00009"_qs);
        rango(f.CheckBoxGrupoCliTodos, f.qnDBEditLookupGrupoCliDesde, f.qnDBEditLookupGrupoCliHasta, u"G1"_qs, u"G2"_qs);
        rango(f.CheckBoxTiposCliTodos, f.qnDBEditLookupTipoCliDesde, f.qnDBEditLookupTipoCliHasta, u"T1"_qs, u"T2"_qs);
        rango(f.CheckBoxAgentesTodos, f.qnDBEditLookupAgenteDesde, f.qnDBEditLookupAgenteHasta, u"A1"_qs, u"A2"_qs);
        rango(f.CheckBoxRutasTodas, f.qnDBEditLookupRutaDesde, f.qnDBEditLookupRutaHasta, u"R1"_qs, u"R2"_qs);
        rango(f.CheckBoxZonasTodos, f.qnDBEditLookupZonaDesde, f.qnDBEditLookupZonaHasta, u"Z1"_qs, u"Z2"_qs);
        rango(f.CheckBoxFormaPagoTodas, f.qnDBEditLookupFormaPagoDesde, f.qnDBEditLookupFormaPagoHasta, u"F1"_qs, u"F2"_qs);
        // The box has to be unticked for the prefix to count: the first half of the test shows
        // that with the box ticked PARCODIGOPOSTAL goes null.
        TFormInforme::MarcarTodos(f.CheckBoxCPTodos, false);
        f.qnDBEditCodigoPostal->setText(u"46"_qs);
        TFormInforme::MarcarTodos(f.CheckBoxFechasTodas, false);
        f.DateTimePickerFechaDesde->setDate(QDate(2020, 2, 3));
        f.DateTimePickerFechaHasta->setDate(QDate(2021, 4, 5));
        f.qnRadioGroupTiposFacturacion->setItemIndex(2);
        f.qnRadioGroupSituacion->setItemIndex(1);
        f.qnRadioGroupAplicarA->setItemIndex(1);
        // The time of day is chosen on purpose: the from value is set at 10:00 and the table
        // expects 00:00 of the same day, while the to value is expected at 23:59:59. The pickers
        // are read in both modes here, without a call to CalcularFechasPeriodo().
        f.qnDBDateTimePickerFechaInicial->setDateTime(QDateTime(QDate(2023, 3, 1), QTime(10, 0)));
        f.qnDBDateTimePickerFechaFinal->setDateTime(QDateTime(QDate(2023, 3, 31), QTime(23, 59, 59)));
        c = ConsultaListadoClientes(f.SeleccionActual());
        // PARTIPPOLISTADO carries the mode itself. PARAPLICARA is 0 in the general mode although
        // item 1 was chosen above, because the choice counts only in the mode without sales. Both
        // registration dates are bound at 00:00, the to date included.
        const QList<QPair<const char *, QVariant>> tabla{
            {"PARGRUPOEMPRESAS", 1},
            {"PAREMPRESA", 1},
            {"PARFECHADESDE", QDateTime(QDate(2023, 3, 1), QTime(0, 0))},
            {"PARFECHAHASTA", QDateTime(QDate(2023, 3, 31), QTime(23, 59, 59))},
            {"PARCODIGOCLIENTEDESDE", u"0000002"_qs},
            {"PARCODIGOCLIENTEHASTA", u"CM00009"_qs},
            {"PARCODIGOGRUPOCLIENTEDESDE", u"G1"_qs},
            {"PARCODIGOGRUPOCLIENTEHASTA", u"G2"_qs},
            {"PARCODIGOTIPOCLIENTEDESDE", u"T1"_qs},
            {"PARCODIGOTIPOCLIENTEHASTA", u"T2"_qs},
            {"PARCODIGOAGENTEDESDE", u"A1"_qs},
            {"PARCODIGOAGENTEHASTA", u"A2"_qs},
            {"PARCODIGORUTADESDE", u"R1"_qs},
            {"PARCODIGORUTAHASTA", u"R2"_qs},
            {"PARCODIGOZONADESDE", u"Z1"_qs},
            {"PARCODIGOZONAHASTA", u"Z2"_qs},
            {"PARCODIGOFORMAPAGODESDE", u"F1"_qs},
            {"PARCODIGOFORMAPAGOHASTA", u"F2"_qs},
            {"PARFECHAALTADESDE", QDateTime(QDate(2020, 2, 3), QTime(0, 0))},
            {"PARFECHAALTAHASTA", QDateTime(QDate(2021, 4, 5), QTime(0, 0))},
            {"PARCODIGOPOSTAL", u"46"_qs},
            {"PARTIPOFACTURACION", 2},
            {"PARSITUACIONCLIENTE", 1},
            {"PARTIPPOLISTADO", modo},
            {"PARAPLICARA", modo == 0 ? 0 : 1}};
        for (const auto &[nombre, valor] : tabla)
            QVERIFY2(c.parametro(QLatin1String(nombre)) == valor, nombre);
        // The lines are joined into one string so that the searches and the check of the opening
        // words do not depend on where the query text is split into lines.
        const QString texto = c.lineas().join(u' ');
        for (const char *v : {"0000002", "CM00009", "G1", "T2", "A1", "R2", "Z1", "F2", "'46'", "2020", "2023"})
            QVERIFY2(!texto.contains(QLatin1String(v)), v);
        QVERIFY(texto.startsWith(u"SELECT * FROM PRLISTADOGENERALCLIENTES(:PARGRUPOEMPRESAS, :PAREMPRESA"_qs));
    }

    // Each criterion on the sample rows, against a selection of our own over CLIENTES.
    void cadaCriterioSeleccionaSusClientes_data()
    {
        // "caso" selects the branch that sets the controls, and an empty one leaves the form as it
        // opens. "condicion" is the SQL that should pick the same customers. A new criterion needs
        // both a row here and a branch in the test.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("condicion");
        QTest::newRow("nothing chosen") << "" << porDefecto();
        QTest::newRow("customer range") << "clientes" << porDefecto() + " AND C.CODIGO BETWEEN '0000002' AND 'CM00003'";
        // The range set for this case runs from "0" to "ZZZZ", wide enough for ordinary codes, yet
        // a customer with a null group must still drop out. The IN subquery has the same effect,
        // since null is never IN a list.
        QTest::newRow("group range leaves out the group-less")
            << "grupos" << porDefecto() + " AND C.GRUPOCLIENTES IN (SELECT IDGRUPOSCLIENTES FROM GRUPOSCLIENTES)";
        QTest::newRow("zone range leaves out the zone-less")
            << "zonas" << porDefecto() + " AND C.ZONA IN (SELECT IDZONAS FROM ZONAS WHERE CODIGO BETWEEN '01' AND '02')";
        QTest::newRow("postal prefix") << "postal" << porDefecto() + " AND C.CODIGOPOSTAL STARTING WITH '46'";
        // The defaults are not added here: this choice asks for exact flag values, 0, 0 and 1,
        // where porDefecto() would accept either value. Only the blocked flag keeps its default
        // condition.
        QTest::newRow("per delivery note invoicing")
            << "facturacion" << "C.FACTURAAGRUPADA = 0 AND C.FACTURAACUMULADA = 0 AND C.FACTURAPORALBARAN = 1"
                                " AND C.BLOQUEADO_SN IN (0, 1)";
        QTest::newRow("blocked") << "bloqueados" << porDefecto().replace(u"C.BLOQUEADO_SN IN (0, 1)"_qs, u"C.BLOQUEADO_SN = 1"_qs);
        // The last day counts whole. A customer registered on 31 December 2020 at 10:00 is
        // expected among the rows, which a bound of '2020-12-31' alone, meaning midnight, would
        // leave out.
        QTest::newRow("registration range")
            << "alta" << porDefecto() + " AND C.FECHAALTACLIENTE BETWEEN '2018-01-01' AND '2020-12-31 23:59:59'";
        // A range with its box unticked but no from code is expected to select nobody, not to act
        // as a range open at the start. The condition 1 = 0 makes the expected list empty.
        QTest::newRow("a from end emptied by hand") << "extremo" << "1 = 0";
    }
    void cadaCriterioSeleccionaSusClientes()
    {
        QFETCH(QString, caso);
        QFETCH(QString, condicion);
        auto &f = abrir(0);
        if (caso == u"clientes")
            rango(f.CheckBoxClientesTodos, f.qnDBEditLookupClienteDesde, f.qnDBEditLookupClienteHasta, u"0000002"_qs, u"CM00003"_qs);
        else if (caso == u"grupos")
            rango(f.CheckBoxGrupoCliTodos, f.qnDBEditLookupGrupoCliDesde, f.qnDBEditLookupGrupoCliHasta, u"0"_qs, u"ZZZZ"_qs);
        else if (caso == u"zonas")
            rango(f.CheckBoxZonasTodos, f.qnDBEditLookupZonaDesde, f.qnDBEditLookupZonaHasta, u"01"_qs, u"02"_qs);
        else if (caso == u"postal") {
            TFormInforme::MarcarTodos(f.CheckBoxCPTodos, false);
            f.qnDBEditCodigoPostal->setText(u"46"_qs);
        } else if (caso == u"facturacion")
            f.qnRadioGroupTiposFacturacion->setItemIndex(3);
        else if (caso == u"bloqueados")
            f.qnRadioGroupSituacion->setItemIndex(1);
        else if (caso == u"alta") {
            TFormInforme::MarcarTodos(f.CheckBoxFechasTodas, false);
            f.DateTimePickerFechaDesde->setDate(QDate(2018, 1, 1));
            f.DateTimePickerFechaHasta->setDate(QDate(2020, 12, 31));
        } else if (caso == u"extremo") {
            rango(f.CheckBoxClientesTodos, f.qnDBEditLookupClienteDesde, f.qnDBEditLookupClienteHasta, u"0000002"_qs, u"CM00003"_qs);
            // With its signals blocked, nothing connected to the lookup reacts to the clearing, so
            // the range stays active with its to code and an empty from code. Signals are restored
            // straight away for the run that follows.
            f.qnDBEditLookupClienteDesde->blockSignals(true);
            f.qnDBEditLookupClienteDesde->clear();
            f.qnDBEditLookupClienteDesde->blockSignals(false);
        }
        ejecutar(f);
        // Both lists are sorted because only the selection matters here; tiposYOrden() checks the
        // order of the rows.
        const QStringList filas = ordenados(columna("CODIGO"));
        QCOMPARE(filas, esperados(condicion));
        if (caso.isEmpty()) {
            // The sample's edge cases are there: no references, no postal code, and not a null flag.
            QVERIFY(filas.contains(u"CM00001"_qs));
            QVERIFY(filas.contains(u"CM00003"_qs));
            QVERIFY(!filas.contains(u"CM00002"_qs));
        }
        // Names the one expected customer, so the comparison above cannot pass merely because both
        // sides came back empty.
        if (caso == u"postal")
            QCOMPARE(filas, QStringList{u"CM00001"_qs});
    }

    // The without-sales mode: the customer whose only notes are company 2's is without sales in
    // company 1 but not in the group; an undated note is a sale in any period; a note on the last
    // day at 00:00 is a sale, one later that day is not.
    void sinVentasPorEmpresaYGrupo()
    {
        auto &f = abrir(1);
        const QDate referencia = QDate(2024, 1, 8);
        // The last day of the month before the reference date: 8 January 2024 goes back to 1
        // January 2024, and one day less gives 31 December 2023. Year and month are therefore
        // taken from this value and not from the reference, which would give 2024 and January.
        const QDate ultimo = QDate(referencia.year(), referencia.month(), 1).addDays(-1);
        // The month of that last day.
        f.RxSpinEditAnio->setValue(ultimo.year());
        // This mode opens with the whole-year box ticked, so one click unticks it and enables the
        // period choices. Item 0 of those is a single month.
        f.CheckBoxFechasTodos->click();
        f.suiRadioGroupFechas->setItemIndex(0);
        // The combo counts from 0 and QDate months from 1, so December, month 12, is index 11.
        f.suiComboBoxMes->setCurrentIndex(ultimo.month() - 1);
        rango(f.CheckBoxClientesTodos, f.qnDBEditLookupClienteDesde, f.qnDBEditLookupClienteHasta, u"CM00001"_qs, u"CM00009"_qs);
        ejecutar(f);
        QCOMPARE(f.FechaFinalPeriodo(), QDateTime(ultimo, QTime(23, 59, 59)));
        // CM00002's null invoicing flag leaves it out: the hidden invoicing choice stays on "Todos".
        QCOMPARE(ordenados(columna("CODIGO")), (QStringList{u"CM00001"_qs, u"CM00003"_qs, u"CM00006"_qs}));
        // Item 0 asks for no sales in the whole group, item 1 for none in the session company
        // alone. The second condition is weaker, so the first list is contained in the second.
        // CM00007 shows the difference: its notes are company 2's, which keeps it out of the first
        // list and brings it into this one.
        f.qnRadioGroupAplicarA->setItemIndex(1);
        ejecutar(f);
        QCOMPARE(ordenados(columna("CODIGO")),
                 (QStringList{u"CM00001"_qs, u"CM00003"_qs, u"CM00004"_qs, u"CM00005"_qs, u"CM00006"_qs, u"CM00007"_qs}));
        // The last sale is any company's.
        clientes().first();
        QVERIFY(clientes().fieldByName(u"FECHAULTIMAVENTA"_qs)->isNull());
    }

    // The customers without sales open on the whole year, and open on it again after the user
    // chose a quarter: its box ticked, the period choices off and none chosen.
    void sinVentasAbreEnTodoElAnio()
    {
        auto &f = abrir(1);
        // The first pass checks the state on opening, then changes the period and hides and shows
        // the form; the second pass checks that the same state has come back. With a single pass
        // the return to the whole year would go unchecked.
        for (int vez = 0; vez < 2; ++vez) {
            QVERIFY(f.CheckBoxFechasTodos->isChecked());
            QVERIFY(!f.suiRadioGroupFechas->isEnabled());
            QCOMPARE(f.suiRadioGroupFechas->ItemIndex(), -1);
            f.CheckBoxFechasTodos->click();
            QVERIFY(f.suiRadioGroupFechas->isEnabled());
            f.suiRadioGroupFechas->setItemIndex(1);
            f.suiRadioGroupFechasClick();
            f.hide();
            f.show();
        }
    }

    void calcularFechasPeriodo_data()
    {
        QTest::addColumn<int>("periodo"); // -1 the whole year
        // Zero-based item of the month, quarter or half-year combo, depending on the period: 1 is
        // February with period 0 and the second quarter with period 1. It has no bearing on the
        // expected dates of the whole-year and two-date rows.
        QTest::addColumn<int>("indice");
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QDateTime>("inicio");
        QTest::addColumn<QDateTime>("fin");
        // The three helpers fix the year at 2008, the same year the test puts in the spin edit, so
        // both have to change together. 2008 is a leap year, which the February row relies on to
        // expect the 29th.
        auto d = [](int m, int dia) { return QDate(2008, m, dia); };
        auto ini = [](int m, int dia) { return QDateTime(QDate(2008, m, dia), QTime(0, 0)); };
        auto fin = [](int m, int dia) { return QDateTime(QDate(2008, m, dia), QTime(23, 59, 59)); };
        QTest::newRow("whole year") << -1 << 0 << QDate() << QDate() << ini(1, 1) << fin(12, 31);
        QTest::newRow("February of a leap year") << 0 << 1 << QDate() << QDate() << ini(2, 1) << fin(2, 29);
        QTest::newRow("first quarter") << 1 << 0 << QDate() << QDate() << ini(1, 1) << fin(3, 31);
        QTest::newRow("second quarter") << 1 << 1 << QDate() << QDate() << ini(4, 1) << fin(6, 30);
        QTest::newRow("third quarter") << 1 << 2 << QDate() << QDate() << ini(7, 1) << fin(9, 30);
        QTest::newRow("fourth quarter") << 1 << 3 << QDate() << QDate() << ini(10, 1) << fin(12, 31);
        QTest::newRow("first half") << 2 << 0 << QDate() << QDate() << ini(1, 1) << fin(6, 30);
        QTest::newRow("second half") << 2 << 1 << QDate() << QDate() << ini(7, 1) << fin(12, 31);
        // The chosen days are widened to their months: 15 January to 20 March becomes 1 January at
        // 00:00 to 31 March at 23:59:59.
        QTest::newRow("two dates take whole months") << 3 << 0 << d(1, 15) << d(3, 20) << ini(1, 1) << fin(3, 31);
        // December is tried separately because the month after it falls in another year; the end
        // must still be 31 December 2008.
        QTest::newRow("a to date in December") << 3 << 0 << d(11, 3) << d(12, 5) << ini(11, 1) << fin(12, 31);
    }
    void calcularFechasPeriodo()
    {
        QFETCH(int, periodo);
        QFETCH(int, indice);
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(QDateTime, inicio);
        QFETCH(QDateTime, fin);
        auto &f = abrir(1);
        f.RxSpinEditAnio->setValue(2008);
        // For -1 nothing is clicked: the form opens in this mode with the whole-year box ticked,
        // and only the year is set.
        if (periodo >= 0) {
            f.CheckBoxFechasTodos->click();
            f.suiRadioGroupFechas->setItemIndex(periodo);
            f.suiRadioGroupFechasClick();
            (periodo == 0 ? f.suiComboBoxMes : periodo == 1 ? f.suiComboBoxTrimestre : f.suiComboBoxSemestre)
                ->setCurrentIndex(indice);
            // Rows without dates carry a default QDate, which is invalid, so the pickers are
            // touched only in the two-date rows.
            if (desde.isValid()) {
                f.qnDBDateTimePickerFechaInicial->setDate(desde);
                f.qnDBDateTimePickerFechaFinal->setDate(hasta);
            }
        }
        f.CalcularFechasPeriodo();
        QCOMPARE(f.FechaInicialPeriodo(), inicio);
        QCOMPARE(f.FechaFinalPeriodo(), fin);
        // "Especificar" warns that whole months are taken.
        QCOMPARE(e.avisos().size(), periodo == 3 ? 1 : 0);
        if (periodo == 3)
            QVERIFY(e.avisos().first().contains(u"se toman los meses completos"_qs));
    }

    // Each listing type by code and by name: the header, the ordering's captions and the rows'
    // order; then the listing code and grouping flag each mode prints with.
    void tiposYOrden()
    {
        // One listing type with what it should produce. grupo is the caption of the leading
        // ordering column and campoGrupo its field; both are empty when the customer column orders
        // alone. general and sinVentas are the codes printed in mode 0 and mode 1. bandera is the
        // one flag of the list below expected to be 1, empty when none is.
        struct Caso
        {
            int tipo;
            QString etiqueta, grupo, campoGrupo;
            int general, sinVentas;
            QString bandera;
        };
        // Several types share a print code, and the flag is what tells them apart: types 1 and 2
        // both print 105 in the general mode, one totalling by customer group and the other by
        // customer type. Type 3 has codes of its own, 115 and 9205, and sets no flag.
        const QList<Caso> casos{
            {0, u"Simple de Clientes"_qs, {}, {}, 102, 9200, {}},
            {1, u"Por Grupos de Clientes"_qs, u"Cod Grupo Cliente"_qs, u"CODIGOGRUPOSCLIENTES"_qs, 105, 9200,
             u"TotalizarPorGrupoCliente"_qs},
            {2, u"Por Tipos de Clientes"_qs, u"Cod Tipo Cliente"_qs, u"CODIGOTIPOCLIENTE"_qs, 105, 9200,
             u"TotalizarPorTipoCliente"_qs},
            {3, u"Por Agente y Cliente"_qs, u"Cod Agente"_qs, u"CODIGOAGENTE"_qs, 115, 9205, {}},
            {4, u"Por Ruta y Cliente"_qs, u"Cod Ruta"_qs, u"CODIGORUTA"_qs, 120, 9210, u"TotalizarPorRutaCliente"_qs},
            {5, u"Por Zona y Cliente"_qs, u"Cod Zona"_qs, u"CODIGOZONA"_qs, 120, 9210, u"TotalizarPorZonaCliente"_qs},
            {6, u"Por Forma Pago y Cliente"_qs, u"Cod Forma Pago"_qs, u"CODIGOFORMAPAGO"_qs, 130, 9215,
             u"TotalizarPorFormaPagoCliente"_qs},
            {7, u"Por Código Postal y Cliente"_qs, u"Cod Postal"_qs, u"CODIGOPOSTAL"_qs, 130, 9215,
             u"TotalizarPorCodigoPostal"_qs}};
        // All of these are checked after each run, not just the expected one, so a flag left over
        // from the previous type is caught. TotalizarPorFamilia is not in the list because it is
        // expected to be 1 for every type.
        const char *banderas[] = {"TotalizarPorActividad", "TotalizarPorGrupoFamilia", "TotalizarPorGrupoCliente",
                                  "TotalizarPorTipoCliente", "TotalizarPorRutaCliente", "TotalizarPorZonaCliente",
                                  "TotalizarPorFormaPagoCliente", "TotalizarPorAlmacen", "TotalizarPorAsunto",
                                  "TotalizarPorFechaAlbaran", "TotalizarPorFechaFactura", "TotalizarPorCodigoPostal"};
        for (int modo : {0, 1}) {
            // One form serves the 16 runs of its mode, eight types by code and by name, so
            // whatever a run leaves behind is part of what the next one has to cope with.
            auto &f = abrir(modo);
            QCOMPARE(f.RadioGroupTipoListado->Items().size(), 8);
            for (const Caso &caso : casos)
            for (int porNombre : {0, 1}) {
                const int tipo = caso.tipo;
                const QString &etiqueta = caso.etiqueta, &grupo = caso.grupo, &campoGrupo = caso.campoGrupo,
                              &bandera = caso.bandera;
                const int general = caso.general, sinVentas = caso.sinVentas;
                f.RadioGroupTipoListado->setItemIndex(tipo);
                f.OrdenarPor->setCurrentIndex(porNombre);
                const int antes = e.impresiones.size();
                f.BotonConfirmar->click();
                QCOMPARE(e.impresiones.size(), antes + 1);
                const QString cliente = porNombre ? u"Nombre Cliente"_qs : u"Cod Cliente"_qs;
                const QStringList captions = grupo.isEmpty() ? QStringList{cliente} : QStringList{grupo, cliente};
                QCOMPARE(ElementosLista(*f.OrdenadoPor), captions);
                QCOMPARE(f.LabelTipoListado->text(), etiqueta);
                QCOMPARE(f.LabelOrdenaporPor->text(), captions.join(u", "_qs));
                const QString clave = porNombre ? u"Nombre"_qs : u"Codigo"_qs;
                // The grouping field comes first in lower case, then the customer key. Type 5 by
                // name gives "ORDER BY codigozona, Nombre ASC", and type 0 by code "ORDER BY
                // Codigo ASC".
                QCOMPARE(f.OrderByListado, u"ORDER BY "_qs + (campoGrupo.isEmpty() ? clave : campoGrupo.toLower() + u", "_qs + clave)
                                               + u" ASC"_qs);
                // The rows come in that order (nulls first in a grouping column).
                const QStringList claves = columna("NOMBRE" == clave.toUpper() ? "NOMBRE" : "CODIGO");
                const QStringList grupos = campoGrupo.isEmpty() ? QStringList() : columna(campoGrupo.toLatin1().constData());
                QVERIFY(claves.size() > 10);
                for (int i = 1; i < claves.size(); ++i) {
                    // Compares neighbouring rows. A smaller previous group is fine whatever the
                    // keys, since they start over in a new group; an equal group needs keys that
                    // do not fall; a larger previous group fails. Groups 01, 01, 02 with keys A,
                    // B, A pass. Without a grouping column g is 0 and the keys alone decide.
                    const int g = grupos.isEmpty() ? 0 : QString::compare(grupos[i - 1], grupos[i]);
                    QVERIFY2(g < 0 || (g == 0 && QString::compare(claves[i - 1], claves[i]) <= 0),
                             qPrintable(claves[i - 1] + u" / "_qs + claves[i]));
                }
                const ImpresionGrabada &p = e.impresiones.last();
                QCOMPARE(p.TipoListado, modo == 0 ? general : sinVentas);
                QCOMPARE(p.Seleccion.value(u"TipoListado"_qs).toInt(), p.TipoListado);
                for (const char *b : banderas)
                    QCOMPARE(p.Seleccion.value(QLatin1String(b)).toInt(), bandera == QLatin1String(b) ? 1 : 0);
                QCOMPARE(p.Seleccion.value(u"TotalizarPorFamilia"_qs).toInt(), 1);
                QVERIFY(p.Seleccion.value(u"Titulo"_qs).toString().isEmpty());
                QCOMPARE(p.Seleccion.value(u"TipoOrdenacion"_qs).toString(), u"Ordenado Por: "_qs + captions.join(u", "_qs));
                // Only the last two dataset names are compared, so others may come before them,
                // but these two must close the list in this order.
                QCOMPARE(p.NombresDatasets.mid(p.NombresDatasets.size() - 2), (QStringList{u"qUsuarios"_qs, u"qClientes"_qs}));
                QCOMPARE(p.Principal, static_cast<data::DataSet *>(&clientes()));
                // A failure inside a called helper returns only from that helper, so the loops
                // would go on through the remaining combinations. This stops at the first one
                // marked as failed.
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // After a run the grid shows the listing's own columns in their order, not every field of
    // the customers' query.
    void laRejillaMuestraLasColumnasDelListado()
    {
        auto &f = abrir(0);
        ejecutar(f);
        QStringList declaradas;
        // Each declared entry has its fields separated by tabs and the first one is the field
        // name. Both lists are put in upper case so that only names and order are compared.
        for (const QString &c : ColumnasDeclaradas(QStringLiteral("listadoclientes"), QStringLiteral("ListadoClientes")))
            declaradas << c.section(QLatin1Char('\t'), 0, 0).toUpper();
        QStringList mostradas;
        TqnDBGrid &g = *f.Detalle->Rejilla;
        // Walks the columns as they are seen from left to right: logicalIndex() turns a visual
        // position into the model's column. A column without a field is skipped.
        for (int c = 0; c < g.model()->columnCount(); ++c)
            if (const data::Field *campo = g.campoColumna(g.horizontalHeader()->logicalIndex(c)))
                mostradas << campo->fieldName().toUpper();
        // Without this, two empty lists would compare as equal and the test would pass without
        // having checked a column.
        QVERIFY(!declaradas.isEmpty());
        QCOMPARE(mostradas, declaradas);
    }

    // Each mode keeps its grid's columns in a file of its own: moving a column after a run
    // writes that mode's file and not the other's.
    void cadaModoGuardaSuRejilla_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("propio");
        QTest::addColumn<QString>("ajeno");
        QTest::newRow("general") << 0 << "ListadoClientes.ini" << "ListadoClientesSinVentas.ini";
        QTest::newRow("sin ventas") << 1 << "ListadoClientesSinVentas.ini" << "ListadoClientes.ini";
    }
    void cadaModoGuardaSuRejilla()
    {
        QFETCH(int, modo);
        QFETCH(QString, propio);
        QFETCH(QString, ajeno);
        auto &f = abrir(modo);
        ejecutar(f);
        const QDir carpeta(e.carpeta->path());
        // The file must be missing after the run, so that its appearance further down can only
        // come from moving the column.
        QVERIFY(!QFile::exists(carpeta.filePath(propio)));
        f.Detalle->Rejilla->horizontalHeader()->moveSection(0, 2);
        // The write may come later than the move, so this keeps processing events until the file
        // appears or the wait runs out. The other mode's file is checked only afterwards, once the
        // write has happened.
        QTRY_VERIFY(QFile::exists(carpeta.filePath(propio)));
        QVERIFY(!QFile::exists(carpeta.filePath(ajeno)));
    }

    // Shown again, the page starts on the first listing type, its label and order with it.
    void mostradaDeNuevoVuelveAlPrimerTipo()
    {
        auto &f = abrir(0);
        // Another type is run first so that the labels really show it. Otherwise the checks after
        // show() would pass even if nothing were reset.
        f.RadioGroupTipoListado->setItemIndex(3);
        f.BotonConfirmar->click();
        QCOMPARE(f.LabelTipoListado->text(), u"Por Agente y Cliente"_qs);
        f.hide();
        f.show();
        QCOMPARE(f.RadioGroupTipoListado->ItemIndex(), 0);
        QCOMPARE(f.LabelTipoListado->text(), u"Simple de Clientes"_qs);
        QCOMPARE(f.LabelOrdenaporPor->text(), u"Cod Cliente"_qs);
        // a type beyond the list prints the mode's first layout
        QCOMPARE(CodigoListadoClientes(0, 8), 102);
        QCOMPARE(CodigoListadoClientes(1, 8), 9200);
        QCOMPARE(CodigoListadoClientes(1, -1), 9200);
    }

    // The selection record's texts and the general mode's hidden period.
    void elRegistroDeSeleccion()
    {
        // The session user is a global that later tests read too. The guard holds the old name by
        // value and puts it back on every way out, including the early return of a failing
        // QCOMPARE.
        const QString usuario = UsuarioSesion;
        UsuarioSesion = u"ADMINISTRACION"_qs;
        const auto restaurar = qScopeGuard([usuario] { UsuarioSesion = usuario; });
        auto &f = abrir(0);
        f.qnRadioGroupTiposFacturacion->setItemIndex(3);
        f.qnRadioGroupSituacion->setItemIndex(2);
        rango(f.CheckBoxClientesTodos, f.qnDBEditLookupClienteDesde, f.qnDBEditLookupClienteHasta, u"0000001"_qs, u"0000004"_qs);
        f.BotonConfirmar->click();
        const QVariantMap s = e.impresiones.last().Seleccion;
        QCOMPARE(s.value(u"TipoFacturacion"_qs).toString(), u"Tipo Facturación: Facturación por albarán"_qs);
        QCOMPARE(s.value(u"Situacion"_qs).toString(), u"Situación: No Bloqueados"_qs);
        QCOMPARE(s.value(u"FechaDesde"_qs).toDateTime(), QDateTime(QDate(1990, 1, 1), QTime(0, 0)));
        // Only the date of the end is compared, so the time of day the record carries is left open
        // here.
        QCOMPARE(s.value(u"FechaHasta"_qs).toDateTime().date(), QDate(2099, 12, 30));
        QCOMPARE(s.value(u"CodigoClienteDesde"_qs).toString(), u"0000001"_qs);
        QCOMPARE(s.value(u"CodigoClienteHasta"_qs).toString(), u"0000004"_qs);
        QCOMPARE(s.value(u"Usuario"_qs).toString(), u"ADMINISTRACION"_qs);
    }

    // A manual ordering of "Cod Zona" then "Nombre Cliente" descending: the direction governs the
    // last column only; the query runs again without a print.
    void ordenManual()
    {
        auto &f = abrir(0);
        f.BotonConfirmar->click();
        const int impresiones = e.impresiones.size();
        // Stands in for showing the dialog: it fills in the ordering form as a user would and
        // answers Accepted. The cast needs the dialog passed to be a TFormOrdenadoPor.
        // setAscDes(1) means descending and 0 ascending.
        ControlesOrdenacion::EjecutarDialogo = [](QDialog &d) {
            auto &o = static_cast<TFormOrdenadoPor &>(d);
            ReemplazarLista(*o.OrdenadoPor, {u"Cod Zona"_qs, u"Nombre Cliente"_qs});
            o.setAscDes(1);
            return int(QDialog::Accepted);
        };
        f.SpeedButtonOrdenacion->click();
        // The text is compared exactly, and the manual ordering writes it differently from the
        // listing types: no space after the comma and one at the end.
        QCOMPARE(f.OrderByListado, u"ORDER BY codigozona,Nombre DESC "_qs);
        QCOMPARE(f.LabelOrdenaporPor->text(), u"Cod Zona, Nombre Cliente"_qs);
        QCOMPARE(e.impresiones.size(), impresiones);
        const QStringList zonas = columna("CODIGOZONA"), nombres = columna("NOMBRE");
        QVERIFY(zonas.size() > 10);
        // Names within a zone are compared with >=, which equal names would also satisfy. At least
        // one pair must really fall, or the descending direction would not have been shown.
        bool bajaAlguna = false;
        for (int i = 1; i < zonas.size(); ++i) {
            const int z = QString::compare(zonas[i - 1], zonas[i]);
            QVERIFY(z <= 0);
            if (z == 0) {
                QVERIFY2(QString::compare(nombres[i - 1], nombres[i]) >= 0, qPrintable(nombres[i - 1] + u" / "_qs + nombres[i]));
                bajaAlguna = bajaAlguna || nombres[i - 1] != nombres[i];
            }
        }
        QVERIFY(bajaAlguna);
        // The next run applies the listing type's ordering again, in the direction kept.
        f.BotonConfirmar->click();
        QCOMPARE(f.OrderByListado, u"ORDER BY Codigo DESC"_qs);
    }

    // The manual ordering offers the last column of each numbered run (the tenth characteristic,
    // the third fixed payment day) and the list's last one, and the rows are read in its order.
    void ordenManualPorLasUltimasColumnas_data()
    {
        // "titulo" is the caption as the ordering dialog offers it, and "campo" the field it must
        // become in the ORDER BY. A caption paired with a neighbouring field would fail in the
        // comparison of the clause.
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("campo");
        QTest::newRow("característica 10") << u"Característica 10"_qs << u"NombreCaracteristica10"_qs;
        QTest::newRow("día fijo pago 3") << u"Día fijo pago 3"_qs << u"diafijopago3"_qs;
        QTest::newRow("usuario modificación") << u"Usuario Modificación"_qs << u"nombreusuariomodificacion"_qs;
    }
    void ordenManualPorLasUltimasColumnas()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, campo);
        auto &f = abrir(0);
        f.BotonConfirmar->click();
        ControlesOrdenacion::EjecutarDialogo = [titulo](QDialog &d) {
            auto &o = static_cast<TFormOrdenadoPor &>(d);
            ReemplazarLista(*o.OrdenadoPor, {titulo});
            o.setAscDes(0);
            return int(QDialog::Accepted);
        };
        f.SpeedButtonOrdenacion->click();
        // simplified() removes the trailing space the manual ordering leaves, so only the field
        // and the direction are compared.
        QCOMPARE(f.OrderByListado.simplified(), u"ORDER BY "_qs + campo + u" ASC"_qs);
        QCOMPARE(f.LabelOrdenaporPor->text(), titulo);
        QVERIFY(columna("CODIGO").size() > 10);
    }

    // The print dialog opens after an empty run and after a failed one.
    void imprimeTrasUnaEjecucionVacia()
    {
        auto &f = abrir(0);
        rango(f.CheckBoxClientesTodos, f.qnDBEditLookupClienteDesde, f.qnDBEditLookupClienteHasta, u"ZZ00001"_qs, u"ZZ00002"_qs);
        f.BotonConfirmar->click();
        QCOMPARE(clientes().recordCount(), 0);
        QCOMPARE(e.impresiones.size(), 1);
    }
    void imprimeTrasUnFallo()
    {
        // The procedure goes before the form is opened, so the run has nothing to select from.
        // Only this test's working file is changed, and init() replaces it before the next one.
        e.modulos.ejecutar("DROP PROCEDURE PRLISTADOGENERALCLIENTES");
        auto &f = abrir(0);
        f.BotonConfirmar->click();
        QVERIFY(!e.avisos().isEmpty());
        QVERIFY(e.avisos().last().contains(u"Se produjo un error al realizar la consulta"_qs));
        QCOMPARE(e.impresiones.size(), 1);
        QVERIFY(f.PaginaActiva() == f.TabSheetSeleccion);
    }

    // Both agent lookups list the session company's agents only.
    void losAgentesSonDeLaEmpresa()
    {
        auto &f = abrir(0);
        for (TqnDBEditLookup *l : {f.qnDBEditLookupAgenteDesde, f.qnDBEditLookupAgenteHasta}) {
            // ValorGrupoEmpresas is expected to hold the session company's id, whatever its name
            // suggests, because these lookups filter by company.
            QVERIFY(l->OpcionesBusqueda().testFlag(TOpcion::Filtrar_por_Empresa));
            QCOMPARE(l->ValorGrupoEmpresas, IdEmpresaSesion);
        }
    }

    // " Obtener Consumos": the extended selection, then the sheet of the listing's own customers.
    void obtenerConsumos()
    {
        auto &f = abrir(0);
        QVERIFY(!f.qnButtonHojaResumen->isHidden());
        rango(f.CheckBoxClientesTodos, f.qnDBEditLookupClienteDesde, f.qnDBEditLookupClienteHasta, u"0000001"_qs, u"0000002"_qs);
        rango(f.CheckBoxAgentesTodos, f.qnDBEditLookupAgenteDesde, f.qnDBEditLookupAgenteHasta, u"01"_qs, u"99"_qs);
        int vista = 0;
        QStringList codigos;
        // Takes the place of showing the sheet: it counts the calls and collects the customer code
        // of each row. The locals are captured by reference, so the hook may not be called once
        // this test has returned.
        TFormListadoClientesEstado::MostrarHojaConsumos = [&](TFormConsumosAcumuladosPorArticulos &h) {
            ++vista;
            for (h.RxConsumos->first(); !h.RxConsumos->eof(); h.RxConsumos->next())
                codigos << h.RxConsumos->fieldByName(u"Codigo"_qs)->asString();
        };
        // The extended selection is first cancelled, which must leave the sheet unopened and the
        // count at 0, and then accepted with the same ranges in place.
        pasosinforme::EjecutarSeleccionAmpliada = [](QDialog &) { return int(QDialog::Rejected); };
        f.qnButtonHojaResumen->click();
        QCOMPARE(vista, 0);
        pasosinforme::EjecutarSeleccionAmpliada = [](QDialog &) { return int(QDialog::Accepted); };
        f.qnButtonHojaResumen->click();
        QCOMPARE(vista, 1);
        // For sales, the Proveedor fields carry the customer range, 0000001 to 0000002 here, and
        // SonVentasSN says that they are to be read so. Ranges left untouched must arrive marked
        // as all.
        const ParametrosConsumos &c = f.Consumos;
        QVERIFY(c.SonVentasSN);
        QVERIFY(!c.ProveedoresTodosSN);
        QCOMPARE(c.ProveedorDesde, u"0000001"_qs);
        QCOMPARE(c.ProveedorHasta, u"0000002"_qs);
        QCOMPARE(c.AgenteDesde, u"01"_qs);
        QCOMPARE(c.AgenteHasta, u"99"_qs);
        QVERIFY(!c.AgentesTodos);
        QVERIFY(c.FechasTodasSN);
        QVERIFY(c.ZonasTodas && c.RutasTodas && c.GrupoClientesTodos && c.TipoClientesTodos);
        QVERIFY(!c.ConsolidarEmpresas);
        // A customer may fill several rows of the sheet, so repeated codes are dropped before
        // comparing.
        codigos.removeDuplicates();
        codigos.sort();
        QCOMPARE(codigos, (QStringList{u"0000001"_qs, u"0000002"_qs}));
        // The without-sales mode has no sheet.
        auto &g = abrir(1);
        QVERIFY(g.qnButtonHojaResumen->isHidden());
        QVERIFY(!g.qnRadioGroupAplicarA->isHidden());
    }

    // "Selección Ampliada" of the customers' sheet: the manufacturer range chosen narrows the
    // sheet to that manufacturer's articles; "Consolidar Empresas", which the customers' sheet
    // never applies, is not offered.
    void consumosPorFabricante()
    {
        auto &f = abrir(0);
        QStringList articulos;
        TFormListadoClientesEstado::MostrarHojaConsumos = [&](TFormConsumosAcumuladosPorArticulos &h) {
            for (h.RxConsumos->first(); !h.RxConsumos->eof(); h.RxConsumos->next())
                articulos << h.RxConsumos->fieldByName(u"CodigoArticulo"_qs)->asString();
        };
        // Starts as true so that the check further down fails if the hook never runs.
        bool consolidarOfrecido = true;
        pasosinforme::EjecutarSeleccionAmpliada = [&consolidarOfrecido](QDialog &d) {
            auto &s = static_cast<TFormSeleccionAmpliada &>(d);
            consolidarOfrecido = !s.CheckBoxConsolidar->isHidden();
            // The click unticks the "all" box so that the range counts. Buscadores 2 and 3 are the
            // from and to ends of the manufacturer, as the values read back from Consumos confirm.
            s.FabricantesTodos->click();
            s.Buscadores[2]->setText(u"02"_qs);
            s.Buscadores[3]->setText(u"02"_qs);
            return int(QDialog::Accepted);
        };
        f.qnButtonHojaResumen->click();
        QVERIFY(!consolidarOfrecido);
        QVERIFY(!f.Consumos.FabricantesTodos);
        QCOMPARE(f.Consumos.FabricanteDesde, u"02"_qs);
        QCOMPARE(f.Consumos.FabricanteHasta, u"02"_qs);
        // The articles of manufacturer 02 the company sold, counted apart from the sheet.
        QStringList esperados;
        // Lines with a positive quantity count for any article of the manufacturer, negative ones
        // only if the article has a family, and zero ones not at all. DISTINCT gives each article
        // once, to match the list from the sheet after its duplicates are removed.
        for (const QVariant &v : e.modulos.leer(
                 u"SELECT DISTINCT AR.CODIGO FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = "
                 "L.ALBARANVENTA JOIN ARTICULOS AR ON AR.IDARTICULOS = L.ARTICULO JOIN FABRICANTES FB ON "
                 "FB.IDFABRICANTES = AR.FABRICANTE WHERE A.EMPRESA = 1 AND L.CANTIDADSTOCK1 <> 0 AND FB.CODIGO = '02' "
                 "AND (L.CANTIDADSTOCK1 > 0 OR AR.FAMILIA IS NOT NULL)"_qs,
                 {}, [](fb::Statement &st) { return st.value(0); }))
            esperados << v.toString();
        QVERIFY(!esperados.isEmpty());
        articulos.removeDuplicates();
        articulos.sort();
        esperados.sort();
        QCOMPARE(articulos, esperados);
    }

    // The hidden button opens the history of the customer of the current row.
    void historicoDelClienteDeLaFila()
    {
        auto &f = abrir(0);
        QVERIFY(f.Button1->isHidden());
        // The same code at both ends leaves a single row, so there is no doubt which customer is
        // the current one.
        rango(f.CheckBoxClientesTodos, f.qnDBEditLookupClienteDesde, f.qnDBEditLookupClienteHasta, u"CM00007"_qs, u"CM00007"_qs);
        f.BotonConfirmar->click();
        QCOMPARE(clientes().recordCount(), 1);
        int id = 0;
        QString codigo, nombre;
        TFormListadoClientesEstado::MostrarHistorico = [&](TFormHistoricoArticulosPorCliente &h) {
            id = h.IdCliente;
            codigo = h.qnDBEditLookupCliente->text();
            nombre = h.qnDBEditNombre->text();
        };
        // The button is hidden, so the handler is called directly. The id it passes on is compared
        // with the key IDCLIENTES, not with the customer's code.
        f.Button1Click();
        QCOMPARE(id, e.valor(u"SELECT IDCLIENTES FROM CLIENTES WHERE CODIGO = 'CM00007'"_qs).toInt());
        QCOMPARE(codigo, u"CM00007"_qs);
        QCOMPARE(nombre, u"Cliente sólo de la empresa 02"_qs);
    }
};

// Supplies main() and the application object the widgets need. The generated .moc file has to be
// included after it because the class with Q_OBJECT is declared in this source and not in a
// header.
QTEST_MAIN(tst_TFormListadoClientesEstado)
#include "tst_tformlistadoclientesestado.moc"
