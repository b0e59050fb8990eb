/*
 * Drives the range selection dialog against a real Firebird database and checks the codes, names
 * and dates it leaves in its public members. Each test, and each data row, starts with a new copy
 * of the template database, a connection to it and a visible dialog, so no state passes from one
 * to the next. Tests untick a range's "all" box, type a code and move the focus away, then read
 * the results, with or without pressing OK. The current company and group are global variables,
 * set before the dialog is built.
 */
#include "controls/lookup/tformselecciondedatosampliada.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "core/data/mensajesimple.h"
#include "core/varios/varios.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibtransaction.h"
#include "tests/support/testdatabase.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <tuple>

class tst_SeleccionAmpliada : public QObject
{
    Q_OBJECT

private:
    // Declared before the dialog that uses it, so that it is also destroyed after the dialog if
    // cleanup() has not already released both.
    std::unique_ptr<data::IBDatabase> m_db;
    std::unique_ptr<TFormSeleccionDeDatosAmpliada> m_f;
    // Collects the messages the program would otherwise show, so a test can require that a lookup
    // stayed silent.
    QStringList m_mensajes;
    ManejadorMensajeSimple m_anterior;
    // Expected names are read from the copied database rather than written here, so they follow
    // the contents of the template.
    QString m_nombre01, m_nombre03;

    QString m_asunto01;

    QString nombreGrupo(const QString &file, const QString &codigo, const char *tabla = "GRUPOSCLIENTES")
    {
        fb::Attachment a;
        a.open(testdb::settingsFor(file, testdb::Road::Embedded));
        fb::Transaction tr(a, "leer");
        tr.start();
        fb::Statement st(a);
        // A table name cannot be a bound parameter, so it is put into the text, while the code is
        // bound. The fixed group 1 has to agree with IdGrupoEmpresasSesion in init(), or the
        // expected names would come from other rows than the dialog's.
        st.prepare(tr, QStringLiteral("select NOMBRE from %1 where GRUPOEMPRESAS = 1 and CODIGO = :C").arg(QLatin1String(tabla)));
        st.setParameter("C", codigo);
        st.execute(tr);
        // No matching row gives an empty string, which init() treats as a failure.
        return st.fetch() ? st.asString(0) : QString();
    }

    // The results are read after the focus has left the field, so moving it to another widget is
    // part of the input. The field must be enabled beforehand, by unticking its "all" box, because
    // setFocus does nothing on a disabled widget.
    void teclearYSalir(TqnDBEditLookup *campo, const QString &texto)
    {
        m_f->activateWindow();
        campo->setFocus(Qt::TabFocusReason);
        campo->clear();
        campo->insert(texto);
        m_f->GrupoClientesTodos->setFocus(Qt::TabFocusReason);
    }

private slots:
    void init()
    {
        const QString file = testdb::copyOfTemplate();
        {
            // This separate connection lives only in the inner block and is closed before the
            // dialog's own connection is opened.
            fb::Attachment a;
            a.open(testdb::settingsFor(file, testdb::Road::Embedded));
            fb::Transaction tr(a, "datos");
            tr.start();
            fb::Statement st(a);
            st.prepare(tr, "insert into SERIESFACTURAS (IDSERIESFACTURAS, EMPRESA, CODIGO, NOMBRE) values (:I, :E, :C, :N)");
            // One series belongs to company 2, the current one in these tests, and one to company
            // 3, so a lookup that ignored the company would find both. The statement is prepared
            // once and run again with new values.
            for (const auto &[id, empresa, codigo, nombre] :
                 {std::tuple{9101, 2, "Z9", "Serie de la dos"}, std::tuple{9102, 3, "Z8", "Serie de la tres"}}) {
                st.setParameter("I", id);
                st.setParameter("E", empresa);
                st.setParameter("C", QString::fromLatin1(codigo));
                st.setParameter("N", QString::fromLatin1(nombre));
                st.execute(tr);
            }
            // Without the commit the new rows would not be visible to the connection used by the
            // dialog.
            tr.commit();
        }
        m_nombre01 = nombreGrupo(file, "01");
        m_nombre03 = nombreGrupo(file, "03");
        m_asunto01 = nombreGrupo(file, "01", "ASUNTOS");
        // An empty expected name would make later comparisons pass even if the dialog found
        // nothing, so the template has to supply all three.
        QVERIFY(!m_nombre01.isEmpty() && !m_nombre03.isEmpty() && !m_asunto01.isEmpty());
        m_db = std::make_unique<data::IBDatabase>();
        m_db->databaseName = file;
        m_db->params = {"USER_NAME=SYSDBA", "PASSWORD=x", "lc_ctype=ISO8859_1"};
        auto *tr = new data::IBTransaction(m_db.get());
        tr->params = {"read_committed", "rec_version", "nowait"};
        tr->setDefaultDatabase(m_db.get());
        m_db->setDefaultTransaction(tr);
        m_db->open();
        tr->startTransaction();
        // Company and group have different values on purpose of the checks: a field holding 2 took
        // the company, and one holding 1 took the group.
        IdEmpresaSesion = 2;
        IdGrupoEmpresasSesion = 1;
        m_mensajes.clear();
        // The handler refers to this object and replaces a global one; the previous handler is
        // kept so that cleanup() can put it back.
        m_anterior = setManejadorMensajeSimple([this](const QString &t) { m_mensajes << t; });
        m_f = std::make_unique<TFormSeleccionDeDatosAmpliada>(m_db.get());
        m_f->show();
        // Keyboard focus works only in an active window, and the lookups depend on focus changes.
        QVERIFY(QTest::qWaitForWindowActive(m_f.get()));
    }

    void cleanup()
    {
        // The dialog goes first because it works on the database. The message handler is restored
        // after that, so a message raised while the dialog closes is still collected.
        m_f.reset();
        setManejadorMensajeSimple(m_anterior);
        m_db.reset();
    }

    void okUntouchedReturnsEverythingEmpty()
    {
        // The slot is called directly and sets the dialog's result without a modal loop, so the
        // dialog can still be read afterwards.
        m_f->BotonAceptarClick();
        QCOMPARE(m_f->result(), int(QDialog::Accepted));
        for (const QString *s : {&m_f->GrupoClienteDesde, &m_f->NombreGrupoClienteDesde, &m_f->AlmacenHasta,
                                 &m_f->NombreAsuntoHasta, &m_f->SerieFacturaDesde, &m_f->NombreActividadDesde})
            QVERIFY(s->isEmpty());
        QVERIFY(m_f->FechasFacturasTodas->isChecked());
        // With the "all" box ticked no date is stored: an invalid date stands for no limit.
        QVERIFY(!m_f->FechasFacturasDesde.isValid());
        QVERIFY(!m_f->GrupoClientesDesde->isEnabled());
    }

    void aCodeInDesdeFillsBothEndsAndHastaItsOwn()
    {
        m_f->GrupoClientesTodos->click();
        QVERIFY(m_f->GrupoClientesDesde->isEnabled());
        // Desde is filled first because leaving it writes the code and name to both ends. Typing
        // in Hasta afterwards changes only that end, which the last comparison of the Desde name
        // confirms.
        teclearYSalir(m_f->GrupoClientesDesde, "01");
        QCOMPARE(m_f->GrupoClienteDesde, QString("01"));
        QCOMPARE(m_f->GrupoClienteHasta, QString("01"));
        QCOMPARE(m_f->NombreGrupoClienteDesde, m_nombre01);
        QCOMPARE(m_f->NombreGrupoClienteHasta, m_nombre01);
        teclearYSalir(m_f->GrupoClientesHasta, "03");
        QCOMPARE(m_f->GrupoClienteHasta, QString("03"));
        QCOMPARE(m_f->NombreGrupoClienteHasta, m_nombre03);
        QCOMPARE(m_f->NombreGrupoClienteDesde, m_nombre01);
        m_f->BotonAceptarClick();
        // An unticked range keeps its names.
        QCOMPARE(m_f->NombreGrupoClienteDesde, m_nombre01);
        QVERIFY2(m_mensajes.isEmpty(), qPrintable(m_mensajes.join('\n')));
    }

    void tickingAgainEmptiesCodesAndOkEmptiesTheNames()
    {
        m_f->GrupoClientesTodos->click();
        teclearYSalir(m_f->GrupoClientesDesde, "01");
        // Makes sure there was a name to clear; otherwise the final checks would pass without
        // proving anything.
        QCOMPARE(m_f->NombreGrupoClienteDesde, m_nombre01);
        m_f->GrupoClientesTodos->click();
        // Ticking the box empties the codes at once, before OK is pressed. The names are checked
        // only after OK.
        QVERIFY(m_f->GrupoClientesDesde->text().isEmpty());
        QVERIFY(m_f->GrupoClienteDesde.isEmpty());
        QVERIFY(m_f->GrupoClienteHasta.isEmpty());
        m_f->BotonAceptarClick();
        QVERIFY(m_f->NombreGrupoClienteDesde.isEmpty());
        QVERIFY(m_f->NombreGrupoClienteHasta.isEmpty());
    }

    void okClearsTheSubGroupNamesByTheirOwnBox()
    {
        m_f->PanelSubGrupoCliente->show();
        // Puts the two boxes in opposite states, so the result shows which one rules the subgroup
        // names: its own box is still ticked and they are emptied, while the customer-type name
        // survives.
        m_f->CheckBoxTiposCliTodos->click(); // the customer-type box is unticked
        m_f->NombreSubGrupoClienteDesde = "Sub";
        m_f->NombreSubGrupoClienteHasta = "Sub";
        m_f->NombreTipoClienteDesde = "Tipo";
        m_f->BotonAceptarClick();
        QVERIFY(m_f->NombreSubGrupoClienteDesde.isEmpty());
        QVERIFY(m_f->NombreSubGrupoClienteHasta.isEmpty());
        QCOMPARE(m_f->NombreTipoClienteDesde, QString("Tipo"));
    }

    // Every range of the dialog: whether OK empties its names while its "all" box stays ticked.
    // Unticked, every range keeps them.
    void okEmptiesTheNamesOfEachTickedRange_data()
    {
        QTest::addColumn<QString>("casilla");
        QTest::addColumn<bool>("seVacian");
        for (const char *c : {"CheckBoxGruposFamiliasTodos", "CheckBoxActividadesTodas", "ProveedoresTodos",
                              "FabricantesTodos", "CBGamasTodas", "CBMarcasTodas", "FormasPagoTodos",
                              "AlmacenesTodos", "AsuntosTodos", "GrupoClientesTodos", "CheckBoxSubGrupoClienteTodos",
                              "CheckBoxTiposCliTodos"})
            QTest::newRow(c) << QString::fromLatin1(c) << true;
        // Series and portfolios keep their names.
        QTest::newRow("SeriesTodas") << "SeriesTodas" << false;
        QTest::newRow("CarterasTodas") << "CarterasTodas" << false;
    }
    void okEmptiesTheNamesOfEachTickedRange()
    {
        QFETCH(QString, casilla);
        QFETCH(bool, seVacian);
        // Holds pointers into the current dialog, so the table below has to be built inside the
        // test, after init() has created that dialog.
        struct Rango { QCheckBox *todos; QString *desde, *hasta; };
        TFormSeleccionDeDatosAmpliada &f = *m_f;
        const QHash<QString, Rango> rangos = {
            {"CheckBoxGruposFamiliasTodos", {f.CheckBoxGruposFamiliasTodos, &f.NombreGrupoFamiliaDesde, &f.NombreGrupoFamiliaHasta}},
            {"CheckBoxActividadesTodas", {f.CheckBoxActividadesTodas, &f.NombreActividadDesde, &f.NombreActividadHasta}},
            {"ProveedoresTodos", {f.ProveedoresTodos, &f.NombreProveedorDesde, &f.NombreProveedorHasta}},
            {"FabricantesTodos", {f.FabricantesTodos, &f.NombreFabricanteDesde, &f.NombreFabricanteHasta}},
            {"CBGamasTodas", {f.CBGamasTodas, &f.NombreGamaDesde, &f.NombreGamaHasta}},
            {"CBMarcasTodas", {f.CBMarcasTodas, &f.NombreMarcaDesde, &f.NombreMarcaHasta}},
            {"FormasPagoTodos", {f.FormasPagoTodos, &f.NombreFormaPagoDesde, &f.NombreFormaPagoHasta}},
            {"AlmacenesTodos", {f.AlmacenesTodos, &f.NombreAlmacenDesde, &f.NombreAlmacenHasta}},
            {"AsuntosTodos", {f.AsuntosTodos, &f.NombreAsuntoDesde, &f.NombreAsuntoHasta}},
            {"GrupoClientesTodos", {f.GrupoClientesTodos, &f.NombreGrupoClienteDesde, &f.NombreGrupoClienteHasta}},
            {"CheckBoxSubGrupoClienteTodos", {f.CheckBoxSubGrupoClienteTodos, &f.NombreSubGrupoClienteDesde, &f.NombreSubGrupoClienteHasta}},
            {"CheckBoxTiposCliTodos", {f.CheckBoxTiposCliTodos, &f.NombreTipoClienteDesde, &f.NombreTipoClienteHasta}},
            {"SeriesTodas", {f.SeriesTodas, &f.NombreSerieFacturaDesde, &f.NombreSerieFacturaHasta}},
            {"CarterasTodas", {f.CarterasTodas, &f.NombreCarteraDesde, &f.NombreCarteraHasta}},
        };
        // A missing key would make value() return null pointers, which the next lines would
        // dereference. A new range therefore needs an entry here as well as a data row.
        QVERIFY(rangos.contains(casilla));
        const Rango r = rangos.value(casilla);
        // The first half needs a ticked box, and the click further down only toggles it, so the
        // starting state has to be certain.
        QVERIFY(r.todos->isChecked());
        *r.desde = "Desde";
        *r.hasta = "Hasta";
        m_f->BotonAceptarClick();
        // One comparison serves both outcomes: the names must be empty where seVacian is true and
        // still filled where it is false.
        QCOMPARE(r.desde->isEmpty(), seVacian);
        QCOMPARE(r.hasta->isEmpty(), seVacian);

        // The same range with its box unticked keeps both names.
        r.todos->click();
        *r.desde = "Desde";
        *r.hasta = "Hasta";
        // The names were written again after the click, so what is tested is this second OK and
        // not the effect of the click.
        m_f->BotonAceptarClick();
        QCOMPARE(*r.desde, QString("Desde"));
        QCOMPARE(*r.hasta, QString("Hasta"));
    }

    void seriesAndPortfolioNamesStayOnOk()
    {
        // Both boxes stay ticked here. Unlike the table test, which only asks whether a name is
        // empty, this one requires the exact text to remain.
        m_f->NombreSerieFacturaDesde = "Serie A";
        m_f->NombreCarteraHasta = "Cartera";
        m_f->BotonAceptarClick();
        QCOMPARE(m_f->NombreSerieFacturaDesde, QString("Serie A"));
        QCOMPARE(m_f->NombreCarteraHasta, QString("Cartera"));
    }

    void enteringAFieldTakesTheCompanyOrTheGroup()
    {
        // Unticking comes first because a disabled field cannot take the focus, and it is on
        // entering the field that its filter value is checked.
        m_f->AsuntosTodos->click();
        m_f->GrupoClientesTodos->click();
        // Subjects are kept by company group, as customer groups are; series by company.
        m_f->AsuntosHasta->setFocus(Qt::TabFocusReason);
        QCOMPARE(m_f->AsuntosHasta->ValorGrupoEmpresas, 1);
        QVERIFY(m_f->AsuntosHasta->OpcionesBusqueda().testFlag(TOpcion::Filtrar_por_Grupo_de_Empresas));
        m_f->GrupoClientesHasta->setFocus(Qt::TabFocusReason);
        QCOMPARE(m_f->GrupoClientesHasta->ValorGrupoEmpresas, 1);
        m_f->SeriesTodas->click();
        m_f->SeriesHasta->setFocus(Qt::TabFocusReason);
        // Here the same member holds the company, 2, although its name speaks of the group; its
        // meaning depends on the field's filter.
        QCOMPARE(m_f->SeriesHasta->ValorGrupoEmpresas, 2);
    }

    void aSubjectCodeIsFoundInTheCompanyGroup()
    {
        m_f->AsuntosTodos->click();
        teclearYSalir(m_f->AsuntosDesde, "01");
        QVERIFY2(m_mensajes.isEmpty(), qPrintable(m_mensajes.join('\n')));
        QCOMPARE(m_f->AsuntoDesde, QString("01"));
        // The expected name was read for group 1, and typing in Desde has to carry it to the other
        // end too.
        QCOMPARE(m_f->NombreAsuntoDesde, m_asunto01);
        QCOMPARE(m_f->NombreAsuntoHasta, m_asunto01);
    }

    void seriesAreLookedUpInTheCurrentCompanyOnly_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        // A code that is found is replaced by its stored spelling, so "z9" becomes "Z9".
        QTest::newRow("a series of the company is found") << "z9" << "Z9" << "Serie de la dos";
        // Z8 exists, but for company 3. A code that is not found stays as typed, gets an empty
        // name and raises no message.
        QTest::newRow("a series of another company is not") << "z8" << "z8" << "";
    }
    void seriesAreLookedUpInTheCurrentCompanyOnly()
    {
        QFETCH(QString, tecleado);
        m_f->SeriesTodas->click();
        teclearYSalir(m_f->SeriesDesde, tecleado);
        QTEST(m_f->SerieFacturaDesde, "codigo");
        QTEST(m_f->NombreSerieFacturaDesde, "nombre");
        QVERIFY2(m_mensajes.isEmpty(), qPrintable(m_mensajes.join('\n')));
    }

    void invoiceDatesAreStoredWhenTheBoxChanges()
    {
        // Unticking stores both dates straight away from the date fields, though nobody has typed
        // in them. Later changes to a field are stored at once too, without pressing OK.
        m_f->FechasFacturasTodas->click();
        QVERIFY(m_f->FechaFacturaDesde->isEnabled());
        QCOMPARE(m_f->FechasFacturasDesde.date(), QDate(2013, 1, 1));
        QCOMPARE(m_f->FechasFacturasHasta.date(), QDate(2015, 12, 31));
        m_f->FechaFacturaHasta->setDate(QDate(2014, 6, 30));
        QCOMPARE(m_f->FechasFacturasHasta.date(), QDate(2014, 6, 30));
    }
};

// Creates a full application object, which the dialog's widgets and focus handling need.
QTEST_MAIN(tst_SeleccionAmpliada)
#include "tst_seleccionampliada.moc"
