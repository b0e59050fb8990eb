/*
 * Runs a lookup field and its search dialog against a Firebird database and checks what the user
 * would see. Before each test, init() stores known ALMACENES rows, opens the database and shows a
 * form with the field and a second line edit. Typing a code and moving the focus to that second
 * edit sets off the lookup. Its outcome is read from the field's text, a count of confirmations
 * and the messages caught by a handler installed for the test. The dialog tests mostly build
 * TqnScan directly, calling Inicializar() and then show(), and read its query, labels and grid.
 * cleanup() takes the form down before the database that its field points to.
 */
#include "controls/busy/busypanel.h"
#include "controls/grid/tqndbgrid.h"
#include "controls/lookup/asignarempresabuscadores.h"
#include "controls/lookup/tqndbeditlookup.h"
#include "controls/lookup/tqnscan.h"
#include "core/components/tqnibquery.h"
#include "core/data/mensajesimple.h"
#include "core/data/tqnrxmemorydata.h"
#include "core/varios/varios.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydata.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/callwait.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibtransaction.h"
#include "tests/support/presentadorgrabador.h"
#include "tests/support/testdatabase.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QComboBox>

#include <memory>

namespace {
// No WHERE or ORDER BY is written here, so any group filter, text condition or ordering that the
// tests observe was added by the controls.
const QStringList kAlmacenes = {"SELECT CODIGO,", "NOMBRE,", "IDALMACENES", "FROM ALMACENES"};
// Describes the first two columns of kAlmacenes, in the same order; IDALMACENES is selected but
// has no entry.
const QStringList kFormato = {"CODIGO@4@Código", "NOMBRE@35@Almacén"};
} // namespace

// Qt Test calls init() and cleanup() round each slot, and round each data row of a slot with a
// _data twin, so no row sees the database changes or the field settings of the one before.
class tst_TqnDBEditLookup : public QObject
{
    Q_OBJECT

private:
    // Kept after opening because the helpers open attachments of their own on the same database.
    QString m_file;
    // The field keeps a plain pointer to this object, so it has to outlive m_form.
    std::unique_ptr<data::IBDatabase> m_db;
    // Texts in order of arrival; a test that expects silence checks that this is empty.
    QStringList m_mensajes;
    // The handler that was in place before init(), put back by cleanup().
    ManejadorMensajeSimple m_anterior;
    std::unique_ptr<QWidget> m_form;
    // Owned by m_form through Qt parenthood, like m_otro; both pointers dangle once the form is
    // reset.
    TqnDBEditLookup *m_campo = nullptr;
    // Exists to receive the focus: leaving m_campo needs another widget to go to.
    QLineEdit *m_otro = nullptr;
    int m_confirmaciones = 0;

    // Works on an attachment of its own, before init() opens m_db, and finishes with a commit so
    // that the later attachment can see the rows.
    void insertarAlmacenes()
    {
        // Attachment, transaction and statement are declared in order of dependence; C++ destroys
        // them in reverse, so the attachment goes last.
        fb::Attachment a;
        a.open(testdb::settingsFor(m_file, testdb::Road::Embedded));
        fb::Transaction tr(a, "datos");
        tr.start();
        fb::Statement st(a);
        st.prepare(tr, "insert into ALMACENES (IDALMACENES, GRUPOEMPRESAS, CODIGO, NOMBRE) values (:ID, :G, :C, :N)");
        // The rows are chosen to collide: FA01 exists in groups 1 and 2 under different names,
        // GB01 only in group 2, FA01 and FA02 share the beginning "FA", ÑU1 needs accented case
        // folding, and X5Z has its 5 in second place. Changing a code or group here alters the
        // expected values of many tests.
        const struct { int id, grupo; const char *codigo, *nombre; } filas[] = {
            {9001, 1, "FA01", "Fábrica Norte"},
            {9002, 1, "FA02", "Fábrica Sur"},
            {9003, 2, "FA01", "Fábrica del otro grupo"},
            {9004, 1, "ÑU1", "Almacén Ñoquí"},
            {9005, 1, "X5Z", "Quinto con cinco"},
            {9006, 2, "GB01", "Solo en el grupo dos"},
        };
        for (const auto &f : filas) {
            // The statement is prepared once and run once per row; all four parameters are set
            // again on each turn, so nothing carries over from the previous row.
            st.setParameter("ID", f.id);
            st.setParameter("G", f.grupo);
            st.setParameter("C", QString::fromUtf8(f.codigo));
            st.setParameter("N", QString::fromUtf8(f.nombre));
            st.execute(tr);
        }
        tr.commit();
    }

    //! Runs one statement with one value :V on an attachment of its own, committed, while the
    //! test's database is closed; the test's database opens again afterwards.
    void ejecutarAparte(const char *sql, const QVariant &valor)
    {
        // The database object itself is kept and only closed, so the pointer held by m_campo stays
        // valid through the reopening.
        m_db->close();
        {
            // The inner block makes the statement, transaction and attachment go away before m_db
            // opens again.
            fb::Attachment a;
            a.open(testdb::settingsFor(m_file, testdb::Road::Embedded));
            fb::Transaction tr(a, "datos");
            tr.start();
            fb::Statement st(a);
            st.prepare(tr, QString::fromUtf8(sql));
            st.setParameter("V", valor);
            st.execute(tr);
            tr.commit();
        }
        m_db->open();
        // Started by hand after the reopening, so that a dialog built next on m_db finds its
        // default transaction running.
        m_db->defaultTransaction()->startTransaction();
    }

    //! Types a text into the field as the user would and leaves it.
    void teclearYSalir(const QString &texto)
    {
        // Qt gives the keyboard focus to a widget only in the active window; without this the
        // focus changes below might not happen and no lookup would start.
        m_form->activateWindow();
        m_campo->setFocus(Qt::TabFocusReason);
        m_campo->clear();
        m_campo->insert(texto);
        // This focus change is what triggers the lookup. Callers check the result on their next
        // line without waiting, so they rely on the lookup ending inside this call.
        m_otro->setFocus(Qt::TabFocusReason);
    }

private slots:
    // The order matters: the rows are committed before m_db opens, and the message handler is in
    // place before the field exists, so messages from its setup are caught too.
    void init()
    {
        m_file = testdb::copyOfTemplate();
        insertarAlmacenes();
        m_db = testdb::openDatabase(m_file);
        m_mensajes.clear();
        m_anterior = setManejadorMensajeSimple([this](const QString &t) { m_mensajes << t; });

        m_form = std::make_unique<QWidget>();
        m_campo = new TqnDBEditLookup(m_form.get());
        m_campo->setObjectName("AlmacenesDesde");
        m_campo->DataBase = m_db.get();
        m_campo->setSQL(kAlmacenes);
        m_campo->FormatoCampos = kFormato;
        m_campo->setOpcionesBusqueda(TOpcion::Filtrar_por_Grupo_de_Empresas);
        // Group 1 is the default for the tests: of the six rows inserted, FA01 (9001), FA02, ÑU1
        // and X5Z are within reach, while 9003 and 9006 are not.
        m_campo->ValorGrupoEmpresas = 1;
        m_confirmaciones = 0;
        m_campo->OnConfirmarCambios = [this](QObject *) { ++m_confirmaciones; };
        m_otro = new QLineEdit(m_form.get());
        m_otro->move(0, 40);
        m_form->show();
        // A failed QVERIFY returns from init() at once, and Qt Test then skips the test body,
        // which could not rely on focus anyway.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        // This hook is static and so survives the field. It is set again for each test because
        // some tests replace it, one of them with a lambda that refers to its own local variable.
        TCustomQnDBEditLookup::EjecutarScan = [](TqnScan &d) { return d.exec(); };
    }

    void cleanup()
    {
        // The form goes first, since its field points to m_db and its events capture this object.
        // The handler is restored next, because the test's handler writes to m_mensajes.
        m_form.reset();
        setManejadorMensajeSimple(m_anterior);
        m_db.reset();
    }


    void aTypedCodeBecomesTheStoredOneWithOneConfirmation()
    {
        QString nombre;
        // Replaces the handler from init(), so it has to count as well. It reads the name inside
        // the event to prove that the result row is already loaded when the confirmation runs.
        // With group 1, "fa01" must give row 9001, "Fábrica Norte", and not 9003.
        m_campo->OnConfirmarCambios = [&](QObject *) {
            ++m_confirmaciones;
            nombre = m_campo->DataSetResultado()->fieldByName("NOMBRE")->asString();
        };
        teclearYSalir("fa01");
        QCOMPARE(m_campo->text(), QString("FA01"));
        QCOMPARE(m_confirmaciones, 1);
        QCOMPARE(nombre, QString("Fábrica Norte"));
        QVERIFY(m_mensajes.isEmpty());
        // The field's own statement is left as it was set.
        QCOMPARE(m_campo->SQL(), kAlmacenes);
    }

    void anUnknownCodeGivesNoConfirmationAndNoMessage()
    {
        // No stored code matches, so the text stays exactly as typed, lower case included.
        teclearYSalir("zz9");
        QCOMPARE(m_campo->text(), QString("zz9"));
        QCOMPARE(m_confirmaciones, 0);
        QVERIFY(!m_campo->DataSetCargado());
        QVERIFY(m_mensajes.isEmpty());
    }

    // A lookup the server refuses tells the user which field failed; nothing is confirmed and
    // the field keeps its own statement for the next try.
    void aFailedLookupSaysSoAndNamesTheField()
    {
        // Only the table name differs from kAlmacenes; the table does not exist, so the server
        // rejects the statement whatever code is typed.
        const QStringList roto = {"SELECT CODIGO,", "NOMBRE,", "IDALMACENES", "FROM ALMACENES_NO_EXISTE"};
        m_campo->setSQL(roto);
        teclearYSalir("fa01");
        QCOMPARE(m_confirmaciones, 0);
        // The server's own error may come first; the field's message comes last.
        QVERIFY(!m_mensajes.isEmpty());
        QVERIFY2(m_mensajes.last().startsWith("Error al Cargar el DataSet Resultado"), qPrintable(m_mensajes.last()));
        QVERIFY2(m_mensajes.last().contains("AlmacenesDesde"), qPrintable(m_mensajes.last()));
        QCOMPARE(m_campo->SQL(), roto);
    }

    // Leaving the field looks the whole code up: the beginning of a code is not completed to
    // the first code it starts (that is what typing with the automatic search does).
    void leavingDoesNotCompleteThePartOfACode()
    {
        // "fa0" begins both FA01 and FA02, so a lookup by beginning would have found a row; an
        // exact one finds none.
        teclearYSalir("fa0");
        QCOMPARE(m_campo->text(), QString("fa0"));
        QCOMPARE(m_confirmaciones, 0);
        QVERIFY(!m_campo->DataSetCargado());
        QVERIFY(m_mensajes.isEmpty());
    }

    // A click on a button right after typing a code: the press takes the focus from the field,
    // whose code is looked up while the busy panel waits for the server; the release that comes
    // during that wait still clicks the button (it was swallowed: only a second click ran).
    void aClickRightAfterTypingACodeIsNotLost_data()
    {
        QTest::addColumn<bool>("eventosTrasLaEspera");
        QTest::newRow("the look-up alone") << false;
        // What runs after the wait, before the press reaches the button (another statement's wait,
        // a handler that pumps events), must not deliver the release ahead of the press.
        QTest::newRow("events pumped after the wait") << true;
    }
    void aClickRightAfterTypingACodeIsNotLost()
    {
        QFETCH(bool, eventosTrasLaEspera);
        // Only the second data row installs this handler, which runs pending events as the field
        // is left.
        if (eventosTrasLaEspera)
            m_campo->OnExit = [](QObject *) { QCoreApplication::processEvents(); };
        BusyPanel::instalarEspera();
        // The waiter is global to the process. Removing it in a destructor covers the early
        // returns of failing QCOMPARE and QVERIFY macros too, so later tests do not inherit it.
        struct Quitar
        {
            ~Quitar() { fb::setCallWaiter({}); }
        } quitar;
        // A lookup slow enough to be waited for: a code no row has, over many rows.
        m_campo->setSQL({"SELECT A.RDB$FIELD_NAME AS CODIGO,", "B.RDB$FIELD_NAME AS NOMBRE",
                         "FROM RDB$FIELDS A CROSS JOIN RDB$FIELDS B"});
        // The group filter is switched off because RDB$FIELDS has no company group column to
        // filter on. The cross join supplies the delay: n rows on each side make n × n
        // combinations to go through.
        m_campo->setOpcionesBusqueda({});
        auto *boton = new QPushButton(QStringLiteral("Ejecutar"), m_form.get());
        boton->move(0, 80);
        boton->show();
        int pulsaciones = 0;
        connect(boton, &QPushButton::clicked, this, [&] { ++pulsaciones; });
        m_form->activateWindow();
        m_campo->setFocus(Qt::MouseFocusReason);
        // teclearYSalir() is not used here because the mouse press itself must be what takes the
        // focus away.
        QTest::keyClicks(m_campo, QStringLiteral("zz9"));
        QCOMPARE(m_campo->text(), QStringLiteral("zz9"));
        bool esperando = false;
        // A zero timer fires only when events are processed, so it runs from within the wait that
        // the press below causes. If there were no wait, it would fire after the press, with the
        // button already down, and esperando would stay false.
        QTimer::singleShot(0, this, [&] {
            // Inside the wait: the field is being looked up, the button not yet pressed.
            esperando = !boton->isDown();
            QTest::mouseRelease(boton, Qt::LeftButton);
        });
        // The press moves the focus first, so the whole lookup takes place inside this call,
        // before the button goes down.
        QTest::mousePress(boton, Qt::LeftButton);
        // The early release has to reach the button after the press; until it does, the button
        // stays down.
        QTRY_VERIFY(!boton->isDown());
        QVERIFY(esperando);
        // Exactly one click is expected: neither lost nor delivered twice.
        QTRY_COMPARE(pulsaciones, 1);
        QVERIFY(boton->hasFocus());
        QCOMPARE(m_confirmaciones, 0);
    }

    void leavingAnEmptyFieldLooksNothingUp()
    {
        m_campo->DataBase = nullptr; // a lookup would need it; none must be tried
        teclearYSalir("");
        QCOMPARE(m_confirmaciones, 0);
        QVERIFY(m_mensajes.isEmpty());
    }

    void theGroupFilterKeepsOtherGroupsOut_data()
    {
        // "texto" and "confirmaciones" are never fetched by the test body; QTEST finds them by
        // these names, so renaming a column means changing the string there as well.
        QTest::addColumn<int>("grupo");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("confirmaciones");
        QTest::newRow("a code of the group is found") << 1 << "fa02" << "FA02" << 1;
        // GB01 does exist, but as row 9006 of group 2; under group 1 the lookup must behave as for
        // an unknown code.
        QTest::newRow("a code only in the other group is not") << 1 << "gb01" << "gb01" << 0;
        QTest::newRow("the other group finds its own") << 2 << "gb01" << "GB01" << 1;
    }
    void theGroupFilterKeepsOtherGroupsOut()
    {
        QFETCH(int, grupo);
        QFETCH(QString, tecleado);
        m_campo->ValorGrupoEmpresas = grupo;
        teclearYSalir(tecleado);
        QTEST(m_campo->text(), "texto");
        QTEST(m_confirmaciones, "confirmaciones");
    }

    void theGroupFilterLandsOnTheAlias()
    {
        // Once a table has an alias, Firebird no longer accepts its full name as a qualifier, so
        // the added condition must use A or the server would report an error.
        m_campo->setSQL({"SELECT A.CODIGO,", "A.NOMBRE,", "A.IDALMACENES", "FROM ALMACENES A"});
        m_campo->ValorGrupoEmpresas = 2;
        teclearYSalir("fa01");
        QCOMPARE(m_campo->text(), QString("FA01"));
        QCOMPARE(m_confirmaciones, 1);
        QVERIFY2(m_mensajes.isEmpty(), qPrintable(m_mensajes.join('\n')));
        // With the first flag false the result stays loaded and can be read afterwards; with true
        // it is unloaded, as a later test shows. The name tells 9003 (group 2) from 9001, which
        // has the same code.
        m_campo->CargarDataSetResultadoSinVentana("FA01", false, false, false);
        QCOMPARE(m_campo->DataSetResultado()->fieldByName("NOMBRE")->asString(), QString("Fábrica del otro grupo"));
    }

    void anAccentedCodeIsFoundWhateverItsCase_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::newRow("as stored") << "ÑU1";
        // Needs ñ to be folded to Ñ; upper-casing only the ASCII letters would leave "ñU1" and
        // find nothing.
        QTest::newRow("in lower case") << "ñu1";
    }
    void anAccentedCodeIsFoundWhateverItsCase()
    {
        QFETCH(QString, tecleado);
        teclearYSalir(tecleado);
        QCOMPARE(m_campo->text(), QString("ÑU1"));
        QCOMPARE(m_confirmaciones, 1);
    }

    void aTypedQuoteIsAValueNotSql()
    {
        // Pasted between quotes this would read CODIGO = 'a' OR ''='' and match every row. Bound
        // as a value it is just an unknown code, so there is neither a confirmation nor a syntax
        // error.
        teclearYSalir("a' OR ''='");
        QCOMPARE(m_confirmaciones, 0);
        QVERIFY2(m_mensajes.isEmpty(), qPrintable(m_mensajes.join('\n')));
    }

    void theCompanyBindingFollowsTagAndOptions()
    {
        // The session values differ from each other and from the 1 that init() gave m_campo, so
        // each check below shows which source was used: the group (2), the company (3) or neither
        // (0).
        IdEmpresaSesion = 3;
        IdGrupoEmpresasSesion = 2;
        auto *porEmpresa = new TqnDBEditLookup(m_form.get());
        porEmpresa->setOpcionesBusqueda(TOpcion::Filtrar_por_Empresa);
        auto *conTag = new TqnDBEditLookup(m_form.get());
        conTag->Tag = 77;
        // This field has no filter option, so its group value stays 0 and the company arrives
        // through the EMPRESA parameter, which goes from 0 to 3.
        conTag->setParametrosSQL({{"EMPRESA", 0}});
        AsignarEmpresaBuscadores(*m_form);
        QCOMPARE(m_campo->ValorGrupoEmpresas, 2);
        QCOMPARE(porEmpresa->ValorGrupoEmpresas, 3);
        QCOMPARE(conTag->ValorGrupoEmpresas, 0);
        QCOMPARE(conTag->ParametrosSQL().first().valor.toInt(), 3);
    }

    void aCodeConfirmedFromCodeRunsTheEventAndUnloads()
    {
        // The second argument asks for the confirmation. No focus change is involved, and the
        // result set is unloaded once the event has run.
        m_campo->CargarDataSetResultadoSinVentana("fa02", true, false, false);
        QCOMPARE(m_confirmaciones, 1);
        QCOMPARE(m_campo->text(), QString("FA02"));
        QVERIFY(!m_campo->DataSetCargado());
    }

    void firstAndLastTakeTheEndsOfTheMatches()
    {
        // "fa" matches both FA01 and FA02. The third argument takes the first match and the fourth
        // the last, so here a beginning is completed, unlike when the field is left.
        m_campo->CargarDataSetResultadoSinVentana("fa", false, true, false);
        QCOMPARE(m_campo->text(), QString("FA01"));
        m_campo->CargarDataSetResultadoSinVentana("fa", false, false, true);
        QCOMPARE(m_campo->text(), QString("FA02"));
    }

    void enterLeavesTheFieldForwardsAndConfirms()
    {
        m_campo->setFocus(Qt::TabFocusReason);
        m_campo->insert("fa01");
        int vistas = 0;
        // Counts how often the handler sees Enter, to show that the key is reported once even
        // though it also moves the focus.
        m_campo->OnKeyDown = [&](int &k, Qt::KeyboardModifiers) {
            if (k == Qt::Key_Return)
                ++vistas;
        };
        QTest::keyClick(m_campo, Qt::Key_Return);
        // m_otro was created right after m_campo, so it comes next in the tab order. The check
        // retries because the focus may move only after pending events are processed.
        QTRY_VERIFY(m_otro->hasFocus());
        QCOMPARE(vistas, 1);
        QCOMPARE(m_campo->text(), QString("FA01"));
        QCOMPARE(m_confirmaciones, 1);
    }

    void buttonWidthOutsideOneToSeventyFourIsIgnored()
    {
        // 75 and 0 lie just outside the accepted range and must leave the initial 16 untouched; 20
        // shows that the setter does work.
        m_campo->setWidthButton(75);
        QCOMPARE(m_campo->WidthButton(), 16);
        m_campo->setWidthButton(0);
        QCOMPARE(m_campo->WidthButton(), 16);
        m_campo->setWidthButton(20);
        QCOMPARE(m_campo->WidthButton(), 20);
    }

    void aBoundFieldReceivesTheStoredCode()
    {
        data::MemoryData tabla;
        tabla.addField("ALMACEN", data::FieldType::String, 4);
        data::DataSource fuente;
        fuente.setDataSet(&tabla);
        m_campo->setDataSource(&fuente);
        m_campo->setDataField("ALMACEN");
        tabla.open();
        // The new record gives the bound field a row to write to; without one there would be
        // nowhere to store the code.
        tabla.append();
        teclearYSalir("fa02");
        QCOMPARE(m_confirmaciones, 1);
        QCOMPARE(tabla.fieldByName("ALMACEN")->asString(), QString("FA02"));
        QCOMPARE(m_campo->text(), QString("FA02"));
    }

    // --- The search dialog -------------------------------------------------------------------

    void pickingARowInTheDialogConfirmsItOnceAndLeavingDoesNotLookAgain()
    {
        // Stands in for the user: shows the dialog, moves its query to FA02 and reports
        // acceptance. The field takes its code from the row where the query was left.
        TCustomQnDBEditLookup::EjecutarScan = [](TqnScan &d) {
            d.show();
            d.qnQueryScan->locate("CODIGO", "FA02");
            return int(QDialog::Accepted);
        };
        m_campo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_campo, Qt::Key_F2);
        QCOMPARE(m_campo->text(), QString("FA02"));
        QCOMPARE(m_confirmaciones, 1);
        m_campo->DataBase = nullptr; // a second lookup would now fail loudly
        m_otro->setFocus(Qt::TabFocusReason);
        QCOMPARE(m_confirmaciones, 1);
        QVERIFY(m_mensajes.isEmpty());
    }

    void F2InAReadOnlyFieldOpensNothing()
    {
        bool abierto = false;
        // The hook only records that it was called, so even a wrongly opened dialog cannot block
        // the test in a modal loop.
        TCustomQnDBEditLookup::EjecutarScan = [&](TqnScan &) { abierto = true; return int(QDialog::Rejected); };
        m_campo->setReadOnly(true);
        m_campo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_campo, Qt::Key_F2);
        QVERIFY(!abierto);
        m_campo->setReadOnly(false);
        // Read-only is off again at this point, so the closed database is the only thing left to
        // stop F2.
        m_db->close();
        QTest::keyClick(m_campo, Qt::Key_F2);
        QVERIFY(!abierto);
    }

    void theDialogListsAndCounts_data()
    {
        // The rows show the three modes: 0 matches the beginning of the code, 1 the beginning of
        // the name and 2 any part of the name.
        QTest::addColumn<int>("orden");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("by code: codes beginning with the text in the group, ordered by code")
            << 0 << "fa" << QStringList{"FA01", "FA02"};
        QTest::newRow("a % in the middle stands for anything") << 0 << "F%2" << QStringList{"FA02"};
        QTest::newRow("scan finds the text anywhere in the name, in any case, ordered by name")
            << 2 << "FÁBRICA" << QStringList{"FA01", "FA02"};
        // "Sur" is the second word of "Fábrica Sur", so mode 1 finds nothing where mode 2 would
        // find FA02.
        QTest::newRow("by name the text must begin the name") << 1 << "sur" << QStringList{};
        QTest::newRow("an accented name is found by its lower-case text") << 2 << "ñoquí" << QStringList{"ÑU1"};
    }
    void theDialogListsAndCounts()
    {
        QFETCH(int, orden);
        QFETCH(QString, texto);
        QFETCH(QStringList, codigos);
        TqnScan d;
        d.Inicializar(false, false, false, false, false, true, 1, short(orden), kAlmacenes, kFormato, {}, texto,
                      "Seleccione un Almacén", m_db.get(), {}, true, false, false, true, false, {}, {}, {}, {}, {}, {}, 0);
        d.show();
        // A refused query would also leave an empty list; checking the messages first keeps that
        // from passing as a valid "no rows" result.
        QVERIFY2(m_mensajes.isEmpty(), qPrintable(m_mensajes.join('\n')));
        QStringList vistos;
        for (d.qnQueryScan->first(); !d.qnQueryScan->eof(); d.qnQueryScan->next())
            vistos << d.qnQueryScan->fieldByName("CODIGO")->asString();
        QCOMPARE(vistos, codigos);
        QCOMPARE(d.LabelNumReg->text(), QString("Nº Reg: %1").arg(codigos.size()));
        // The typed text is bound, never part of the statement.
        QVERIFY(!d.UltimaSentencia().lista.join(' ').contains(texto, Qt::CaseInsensitive));
    }

    // Codes of letters are wider than as many digits: the code column shows each whole.
    void aCodeOfLettersShowsWhole()
    {
        // insertarAlmacenes() adds no clients; the rows beginning with CM come with the database
        // copy, and the test needs at least seven of them.
        const QStringList clientes = {"SELECT CODIGO,", "NOMBRE,", "IDCLIENTES", "FROM CLIENTES"};
        TqnScan d;
        d.Inicializar(false, false, true, false, false, true, 1, 0, clientes, {"CODIGO@7@Código", "NOMBRE@50@Cliente"},
                      {}, "CM", "Seleccione un Cliente", m_db.get(), {}, true, false, false, true, false, {}, {}, {},
                      {}, {}, {}, 0);
        d.show();
        QVERIFY(d.qnQueryScan->recordCount() >= 7);
        QTRY_VERIFY(d.qnDBGridScan->model()->rowCount() >= 7);
        const QFontMetrics fm(d.qnDBGridScan->font());
        // Qt's common style pads item text on each side by the focus frame margin plus one pixel.
        // With a margin of 2, for example, that makes 2 × (2 + 1) = 6 pixels beyond the text
        // width.
        const int margen = 2 * (d.qnDBGridScan->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, d.qnDBGridScan) + 1);
        for (d.qnQueryScan->first(); !d.qnQueryScan->eof(); d.qnQueryScan->next()) {
            const QString codigo = d.qnQueryScan->fieldByName("CODIGO")->asString();
            QVERIFY2(fm.horizontalAdvance(codigo) + margen <= d.qnDBGridScan->columnWidth(0), qPrintable(codigo));
        }
    }

    // A yes/no column of the list (a small integer) shows as a tick box, ticked for 1, not as
    // the number.
    void aYesNoColumnShowsAsATickBox()
    {
        // The cast makes the column a small integer, the type that is to be shown as a tick box.
        // The CASE gives 1 for X5Z alone, so ticked and unticked rows both occur.
        const QStringList almacenes = {"SELECT CODIGO,", "NOMBRE,",
                                       "CAST(CASE WHEN CODIGO = 'X5Z' THEN 1 ELSE 0 END AS SMALLINT) AS MARCADO,",
                                       "IDALMACENES", "FROM ALMACENES"};
        TqnScan d;
        d.Inicializar(false, false, false, false, false, true, 1, 0, almacenes,
                      {"CODIGO@4@Código", "NOMBRE@35@Almacén", "MARCADO@2@Marcado"}, {}, "", "", m_db.get(), {}, true,
                      false, false, true, false, {}, {}, {}, {}, {}, {}, 0);
        d.show();
        QTRY_VERIFY(d.qnDBGridScan->model()->rowCount() >= 2);
        QAbstractItemModel &m = *d.qnDBGridScan->model();
        int marcados = 0;
        for (int fila = 0; fila < m.rowCount(); ++fila) {
            const QString codigo = m.index(fila, 0).data().toString();
            const QModelIndex casilla = m.index(fila, 2);
            // The display text must be empty, or the number would be drawn beside the box.
            QCOMPARE(casilla.data(Qt::DisplayRole).toString(), QString());
            QCOMPARE(casilla.data(Qt::CheckStateRole).toInt(), int(codigo == "X5Z" ? Qt::Checked : Qt::Unchecked));
            marcados += codigo == "X5Z";
        }
        // Makes sure X5Z was really in the list; without that row the loop would pass having
        // checked only unticked boxes.
        QCOMPARE(marcados, 1);
    }

    void oneIgnoredCharacterSearchesFromTheSecond()
    {
        TqnScan d;
        // The last argument, 0 in the other dialogs, is the number of leading characters to skip:
        // X5Z is compared from "5Z" on, which begins with "5".
        d.Inicializar(false, false, false, false, false, true, 1, 0, kAlmacenes, kFormato, {}, "5", "", m_db.get(), {},
                      true, false, false, true, false, {}, {}, {}, {}, {}, {}, 1);
        d.show();
        QCOMPARE(d.qnQueryScan->recordCount(), 1);
        QCOMPARE(d.qnQueryScan->fieldByName("CODIGO")->asString(), QString("X5Z"));
        // The typed text ends up selected, so the next key replaces it. The check retries because
        // the selection may come after show() returns.
        QTRY_COMPARE(d.wwIncrementalSearchScan->selectedText(), QString("5"));
    }

    void aLargeArticleDialogWithoutTextListsNothing()
    {
        TqnScan d;
        // The second argument is true only in this test; together with the empty text it keeps the
        // query closed, so the label shows "¿?" instead of a count. It also brings the F6 stock
        // button.
        d.Inicializar(false, true, false, false, false, true, 1, 0, kAlmacenes, kFormato, {}, "", "", m_db.get(), {},
                      true, false, false, true, false, {}, {}, {}, {}, {}, {}, 0);
        d.show();
        QVERIFY(!d.qnQueryScan->isActive());
        QCOMPARE(d.LabelNumReg->text(), QString("Nº Reg: ¿?"));
        QVERIFY(d.BotonF6->isVisibleTo(&d));
        QCOMPARE(d.BotonF6->text(), QString("F6   Ver Stocks"));
    }

    void aSmallDialogListsEverythingAndPositionsOnTheTypedText()
    {
        TqnScan d;
        // The argument after the parameter list, true in the other dialogs, is false here: the
        // text no longer filters but only positions. Filtering by "fa02" would leave one row, so
        // more than two proves the list is whole.
        d.Inicializar(false, false, false, false, false, true, 1, 0, kAlmacenes, kFormato, {}, "fa02", "", m_db.get(), {},
                      false, false, false, true, false, {}, {}, {}, {}, {}, {}, 0);
        d.show();
        QVERIFY(d.qnQueryScan->recordCount() > 2);
        QCOMPARE(d.qnQueryScan->fieldByName("CODIGO")->asString(), QString("FA02"));
    }

    void enterInTheSearchBoxAcceptsTheCurrentRow()
    {
        TqnScan d;
        d.Inicializar(false, false, false, false, false, true, 1, 0, kAlmacenes, kFormato, {}, "fa", "", m_db.get(), {},
                      true, false, false, true, false, {}, {}, {}, {}, {}, {}, 0);
        d.show();
        // No row is chosen beforehand; Enter accepts the one the query stands on after loading.
        QTest::keyClick(d.wwIncrementalSearchScan, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void enterInTheListAcceptsTheRowTheListShows()
    {
        TqnScan d;
        d.Inicializar(false, false, false, false, false, true, 1, 0, kAlmacenes, kFormato, {}, "fa", "", m_db.get(), {},
                      true, false, false, true, false, {}, {}, {}, {}, {}, {}, 0);
        d.show();
        // The keys go to the grid, which can take the focus only while the dialog is the active
        // window.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(d.qnQueryScan->recordCount(), 2);
        d.qnDBGridScan->setFocus();
        // Moving down in the grid must move the query as well, from FA01 to FA02, because the
        // query's row is the one accepted.
        QTest::keyClick(d.qnDBGridScan, Qt::Key_Down);
        QCOMPARE(d.qnQueryScan->fieldByName("CODIGO")->asString(), QString("FA02"));
        const int columna = d.qnDBGridScan->currentIndex().column();
        QTest::keyClick(d.qnDBGridScan, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
        // The row stays the one shown, and the grid did not take Enter to move a column.
        QCOMPARE(d.qnQueryScan->fieldByName("CODIGO")->asString(), QString("FA02"));
        QCOMPARE(d.qnDBGridScan->currentIndex().column(), columna);
    }

    void theCountIsTheNumberOfRowsTheListShows_data()
    {
        // The first statement below has no DISTINCT of its own, so the dialog has to add it: three
        // matching rows, two of them FA01 with "Fábrica Norte", fold into 2.
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QStringList>("formato");
        QTest::addColumn<int>("filas");
        // Group 1 holds FA01 twice under the same name (ids 9001 and 9007) and FA02 once.
        QTest::newRow("DISTINCT folds the repeated code and name")
            << QStringList{"SELECT CODIGO,", "NOMBRE", "FROM ALMACENES"} << QStringList{"CODIGO@4@Código", "NOMBRE@35@Almacén"}
            << 2;
        // FA01 is counted twice and FA02 once, giving two groups; the list must show 2 rows, not
        // the 3 stored ones.
        QTest::newRow("GROUP BY gives one row per code")
            << QStringList{"SELECT CODIGO,", "COUNT(*) AS VECES", "FROM ALMACENES", "GROUP BY CODIGO"}
            << QStringList{"CODIGO@4@Código", "VECES@4@Veces"} << 2;
        // IDALMACENES + 0 differs between 9001 and 9007, so nothing folds and 3 rows remain.
        // Firebird wants each column of a derived table to have a name of its own, so this
        // statement could not be counted by simply wrapping it in another select.
        QTest::newRow("two columns of the same name and one without a name")
            << QStringList{"SELECT A.CODIGO,", "A.NOMBRE,", "G.CODIGO,", "A.IDALMACENES + 0",
                           "FROM ALMACENES A JOIN GRUPOSEMPRESAS G ON G.IDGRUPOSEMPRESAS = A.GRUPOEMPRESAS"}
            << QStringList{"CODIGO@4@Código", "NOMBRE@35@Almacén"} << 3;
    }
    void theCountIsTheNumberOfRowsTheListShows()
    {
        QFETCH(QStringList, sql);
        QFETCH(QStringList, formato);
        QFETCH(int, filas);
        // Must run before the dialog is built, since it closes and reopens m_db. It adds the
        // second FA01 that the expected counts rely on.
        ejecutarAparte("insert into ALMACENES (IDALMACENES, GRUPOEMPRESAS, CODIGO, NOMBRE) values (9007, 1, 'FA01', :V)",
                       QString::fromUtf8("Fábrica Norte"));
        TqnScan d;
        d.Inicializar(false, false, false, false, false, true, 1, 0, sql, formato, {}, "fa", "", m_db.get(), {},
                      true, false, false, true, false, {}, {}, {}, {}, {}, {}, 0);
        d.show();
        QVERIFY2(m_mensajes.isEmpty(), qPrintable(m_mensajes.join('\n')));
        int vistas = 0;
        // The rows are counted by walking the query, which gives a figure independent of the one
        // in the label.
        for (d.qnQueryScan->first(); !d.qnQueryScan->eof(); d.qnQueryScan->next())
            ++vistas;
        QCOMPARE(vistas, filas);
        QCOMPARE(d.LabelNumReg->text(), QString("Nº Reg: %1").arg(filas));
    }

    void aLaterSearchItemAsksForATextAndSearchesThatColumnAnywhere()
    {
        PresentadorGrabador presentador;
        // Answers the dialog's request for a text and records what was asked, so OtraBusqueda()
        // does not wait for a user.
        presentador.respuestaPeticion = QString("TORRE");
        const QStringList formato = {"CODIGO@4@Código", "NOMBRE@35@Almacén", "IDALMACENES@6@Id", "LOCALIDAD@20@Localidad"};
        const QStringList sql = {"SELECT CODIGO,", "NOMBRE,", "IDALMACENES,", "LOCALIDAD", "FROM ALMACENES"};
        // "TORRE" lies in the middle of this value and in another case, so finding the row proves
        // a search anywhere in the column that ignores case.
        ejecutarAparte("update ALMACENES set LOCALIDAD = :V where IDALMACENES = 9002", QString("Villa de la Torre"));
        TqnScan d;
        d.Inicializar(false, false, false, false, false, true, 1, 0, sql, formato, {}, "", "Seleccione", m_db.get(), {},
                      true, false, false, true, false, {}, {}, {}, {}, {}, {}, 0);
        d.show();
        QCOMPARE(d.ComboBoxOtrasBusquedas->count(), 4);
        // Index 3, counted from zero, is LOCALIDAD, the last of the four entries in formato. The
        // search then works in mode 2, as the scan by name does, but on that column.
        d.OtraBusqueda(3);
        QCOMPARE(presentador.mensajes.size(), 1);
        QCOMPARE(presentador.mensajes[0].titulo, QString("Scan por LOCALIDAD"));
        QCOMPARE(presentador.mensajes[0].texto, QString("Cadena a Buscar"));
        QCOMPARE(d.TipoOrdenacion(), short(2));
        QCOMPARE(d.ScanCampoNombre(), QString("ALMACENES.LOCALIDAD"));
        QCOMPARE(d.qnQueryScan->recordCount(), 1);
        QCOMPARE(d.qnQueryScan->fieldByName("CODIGO")->asString(), QString("FA02"));
    }

    void F5ChangesToScanByName()
    {
        TqnScan d;
        d.Inicializar(false, false, false, false, false, true, 1, 0, kAlmacenes, kFormato, {}, "", "Seleccione", m_db.get(),
                      {}, true, false, false, true, false, {}, {}, {}, {}, {}, {}, 0);
        d.show();
        // The dialog opened in mode 0, where no code begins with "sur"; after F5 the same text is
        // searched within the names and finds "Fábrica Sur".
        d.wwIncrementalSearchScan->setText("sur");
        QTest::keyClick(d.wwIncrementalSearchScan, Qt::Key_F5);
        QCOMPARE(d.TipoOrdenacion(), short(2));
        QCOMPARE(d.windowTitle(), QString("Seleccione Scan por Nombre de ALMACENES"));
        QCOMPARE(d.qnQueryScan->recordCount(), 1);
        QCOMPARE(d.qnQueryScan->fieldByName("CODIGO")->asString(), QString("FA02"));
    }
};

// Creates the QApplication that widgets need and runs the slots. The include after it brings in
// the meta-object code, which a Q_OBJECT class defined in a .cpp file needs in order to link.
QTEST_MAIN(tst_TqnDBEditLookup)
#include "tst_tqndbeditlookup.moc"
