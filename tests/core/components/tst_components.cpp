/*
 * Runs the dataset, query and stored procedure components against a real Firebird database. For
 * every test, init copies the template file, adds the test objects through an attachment of its
 * own, opens the database the components share and redirects the simple messages into a list;
 * cleanup undoes the last two. What was really committed is checked from a second attachment,
 * because that one cannot see work still pending in the shared transaction.
 */
#include "core/components/tqnibdataset.h"
#include "core/components/tqnibquery.h"
#include "core/components/tqnibstoredproc.h"
#include "core/data/mensajesimple.h"
#include "platform/firebird/error.h"
#include "platform/firebird/script.h"
#include "platform/firebird/statement.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibtransaction.h"
#include "tests/support/presentadorgrabador.h"
#include "tests/support/testdatabase.h"

#include <QTest>

#include <memory>

namespace {

// PRUEBA_FALLO works as a switch: once it holds a row, the trigger raises E_COMMIT and the commit
// is refused. SET TERM changes the terminator to ^ so that the semicolons inside the trigger and
// the procedure do not end their statements early.
const char *kTestObjects = R"(
CREATE TABLE PRUEBA_EDICION (
  ID INTEGER NOT NULL PRIMARY KEY,
  NOMBRE VARCHAR(40),
  IMPORTE DOUBLE PRECISION,
  FECHAALTA DATE, USUARIOALTA INTEGER,
  FECHAMODIFICACION DATE, USUARIOMODIFICACION INTEGER);
CREATE GENERATOR GENIDPRUEBA;
CREATE TABLE PRUEBA_FALLO (X INTEGER);
CREATE EXCEPTION E_COMMIT 'commit refused';
SET TERM ^ ;
CREATE TRIGGER T_FALLO_COMMIT ON TRANSACTION COMMIT AS
BEGIN
  IF (EXISTS(SELECT 1 FROM PRUEBA_FALLO)) THEN EXCEPTION E_COMMIT;
END^
CREATE PROCEDURE P_DIVIDIR (A INTEGER, B INTEGER) RETURNS (Q DOUBLE PRECISION) AS
BEGIN
  Q = A / B;
END^
SET TERM ; ^
)";

} // namespace

class tst_Components : public QObject
{
    Q_OBJECT

private:
    QString m_file;
    std::unique_ptr<data::IBDatabase> m_db;
    // Not owned here. init takes it from m_db for each test, so it has no use once cleanup has
    // closed the database.
    data::IBTransaction *m_tr = nullptr;
    QStringList m_simpleMessages;
    // The handler found by init. It has to be put back, because the one installed for the test
    // captures this object and writes to its list.
    ManejadorMensajeSimple m_previous;

    // Returns the first column of the first row, so the statement should be a count, which gives
    // exactly one row. The attachment and its transaction are new on every call, so the answer
    // reflects what is committed at that moment; pending work in m_db does not show.
    int countFromOtherAttachment(const QString &sql)
    {
        fb::Attachment other;
        other.open(testdb::settingsFor(m_file, testdb::Road::Embedded));
        fb::Transaction tr(other, "otra");
        tr.start();
        fb::Statement st(other);
        st.prepare(tr, sql);
        st.execute(tr);
        st.fetch();
        return st.asInt(0);
    }

    // Returns a closed dataset that the caller owns. Transaction control, commit on post and
    // auditing are left alone, so each test turns on what it needs before opening.
    std::unique_ptr<TqnIBDataSet> editable()
    {
        auto ds = std::make_unique<TqnIBDataSet>();
        ds->setObjectName("qnPrueba");
        ds->setDatabase(m_db.get());
        ds->setSelectSQL("select * from PRUEBA_EDICION order by ID");
        ds->insertSQL = "insert into PRUEBA_EDICION (ID, NOMBRE, IMPORTE, FECHAALTA, USUARIOALTA, FECHAMODIFICACION, "
                        "USUARIOMODIFICACION) values (:ID, :NOMBRE, :IMPORTE, :FECHAALTA, :USUARIOALTA, "
                        ":FECHAMODIFICACION, :USUARIOMODIFICACION)";
        // FECHAALTA and USUARIOALTA are left out, so an update cannot overwrite who created the
        // row and when.
        ds->modifySQL = "update PRUEBA_EDICION set NOMBRE = :NOMBRE, IMPORTE = :IMPORTE, FECHAMODIFICACION = "
                        ":FECHAMODIFICACION, USUARIOMODIFICACION = :USUARIOMODIFICACION where ID = :OLD_ID";
        ds->deleteSQL = "delete from PRUEBA_EDICION where ID = :OLD_ID";
        // ID is the primary key and may not be null. The tests append without setting it, so the
        // generator has to supply it when the record is created.
        ds->generatorField = {"ID", "GENIDPRUEBA", 1, data::GeneratorField::Apply::OnNewRecord};
        return ds;
    }

private slots:
    void init()
    {
        m_file = testdb::copyOfTemplate();
        {
            // The block ends the life of this attachment before the shared database is opened on
            // the same file.
            fb::Attachment setup;
            setup.open(testdb::settingsFor(m_file, testdb::Road::Embedded));
            fb::runScript(setup, QString::fromLatin1(kTestObjects));
        }
        m_db = testdb::openDatabase(m_file);
        m_tr = m_db->defaultTransaction();
        m_simpleMessages.clear();
        m_previous = setManejadorMensajeSimple([this](const QString &t) { m_simpleMessages << t; });
    }

    void cleanup()
    {
        setManejadorMensajeSimple(m_previous);
        // The components are locals of the tests and keep a plain pointer to this database. They
        // are already gone when cleanup runs, so the database can be closed here.
        m_db.reset();
    }

    // The count is 0 at first, another attachment commits one row, and the reopened query must
    // give 1. A result kept from the first open, or a snapshot held since then, would still give
    // 0.
    void queryReopenSeesOtherUsersRows()
    {
        TqnIBQuery q;
        q.setDatabase(m_db.get());
        q.setSql("select count(*) as N from PRUEBA_EDICION");
        q.open();
        QCOMPARE(q.fieldByName("N")->asInteger(), 0);
        {
            fb::Attachment other;
            other.open(testdb::settingsFor(m_file, testdb::Road::Embedded));
            fb::Transaction tr(other, "otra");
            tr.start();
            other.executeImmediate(tr, "insert into PRUEBA_EDICION (ID, NOMBRE) values (1, 'de otro')");
            // Without this commit the row would stay invisible to the query and the count below
            // would remain 0.
            tr.commit();
        }
        q.close();
        QVERIFY(!q.prepared()); // closing unprepares; the next open prepares again
        q.open();
        QCOMPARE(q.fieldByName("N")->asInteger(), 1);
    }

    // An exception thrown by beforeOpen does not stop the open. Its text goes once to the simple
    // message handler, and the query ends up active with its data. The last check relies on the
    // template having EUR as currency 1.
    void beforeOpenErrorIsShownAndTheOpenGoesOn()
    {
        TqnIBQuery q;
        q.setDatabase(m_db.get());
        q.setSql("select CODIGO, NOMBRE from MONEDAS where IDMONEDAS = :ParMoneda");
        q.beforeOpen = [](data::DataSet &) { throw std::runtime_error("fallo del manejador"); };
        q.setParam("ParMoneda", 1);
        q.open();
        QVERIFY(q.isActive());
        QCOMPARE(m_simpleMessages, QStringList{"fallo del manejador"});
        QCOMPARE(q.fieldByName("CODIGO")->asString(), QString("EUR"));
    }

    // The fields and their descriptors must exist before beforeOpen runs, even on the first open,
    // because handlers look them up there. Reopening the same statement keeps the field objects,
    // so a pointer taken earlier still points to the same field.
    void descriptorsComeWithTheFirstOpenAndStay()
    {
        TqnIBQuery q;
        q.setDatabase(m_db.get());
        q.setSql("select m.CODIGO, m.NOMBRE, c.CAMBIOVENTAS, m.NOMBRE from MONEDAS m "
                 "join CAMBIODIVISAS c on c.MONEDAINICIO = m.IDMONEDAS");
        QVERIFY(q.PrimeraVez);
        bool setInBeforeOpen = false;
        q.beforeOpen = [&](data::DataSet &) {
            // The data modules set the descriptors for the currencies here, on the first open too.
            data::Field *f = q.findField("CAMBIOVENTAS");
            setInBeforeOpen = f && q.GetqnCampo(f);
        };
        q.open();
        QVERIFY(setInBeforeOpen);
        QVERIFY(!q.PrimeraVez);
        QCOMPARE(q.fieldCount(), 4);
        QCOMPARE(q.field(3)->fieldName(), QString("NOMBRE1")); // a repeated name takes a suffix
        QCOMPARE(q.ListaCampos->Count(), 4);
        // The address is what gets compared after the reopen, not the name or the value.
        const data::Field *first = q.field(0);
        q.close();
        q.open();
        QCOMPARE(q.field(0), first);
        QCOMPARE(q.ListaCampos->Count(), 4);
    }

    void descriptorsFollowAStatementWithOtherColumns()
    {
        // Two statements of one shape whose columns are named apart but for the rate.
        TqnIBQuery q;
        q.setDatabase(m_db.get());
        q.setSql("select m.IDMONEDAS as IDZONAS, m.CODIGO as CODIGOZONA, c.CAMBIOVENTAS from MONEDAS m "
                 "join CAMBIODIVISAS c on c.MONEDAINICIO = m.IDMONEDAS");
        q.open();
        q.SetqnCampo(q.fieldByName("CAMBIOVENTAS"), 1, -1, "*", 1, 3, true, "", " EUR", true);
        // This prefix must not pass to CODIGORUTA, which takes the same position in the second
        // statement: descriptors follow the field name, not the column number.
        q.SetqnCampo(q.fieldByName("CODIGOZONA"), 0, -1, "*", 0, 0, true, "Z-", "", true);
        q.close();
        q.setSql("select m.IDMONEDAS as IDRUTAS, m.CODIGO as CODIGORUTA, c.CAMBIOVENTAS from MONEDAS m "
                 "join CAMBIODIVISAS c on c.MONEDAINICIO = m.IDMONEDAS");
        // The data modules set descriptors before the open: the new statement's fields are there.
        q.beforeOpen = [&q](data::DataSet &) {
            if (data::Field *f = q.findField("IDRUTAS"))
                q.SetqnCampo(f, 3, -1, "*", 0, 0, true, "R", "", true);
        };
        q.open();
        QVERIFY(q.findField("IDRUTAS"));
        QCOMPARE(q.GetqnCampo(q.fieldByName("IDRUTAS"))->TextoFijoAnterior, QString("R"));
        QCOMPARE(q.ListaCampos->Count(), 3);
        // The list has to run in field order, with descriptor i pointing to field i, also after
        // kept and new descriptors have been mixed.
        for (int i = 0; i < q.fieldCount(); ++i)
            QCOMPARE(q.ListaCampos->Items(i)->Field, q.field(i));
        // The rate keeps its descriptor; the route's code gets a plain one of its own.
        const TqnCampo *cambio = q.GetqnCampo(q.fieldByName("CAMBIOVENTAS"));
        QVERIFY(cambio);
        QCOMPARE(cambio->Decimales, 3);
        QCOMPARE(cambio->TextoFijoPosterior, QString(" EUR"));
        const TqnCampo *codigo = q.GetqnCampo(q.fieldByName("CODIGORUTA"));
        QVERIFY(codigo);
        QCOMPARE(codigo->TextoFijoAnterior, QString());
    }

    void fetchedValuesReadBackThroughTheFields()
    {
        TqnIBQuery q;
        q.setDatabase(m_db.get());
        // In dialect 1 a DATE also holds the time, so the cast keeps 13:45:10, and 1/3 is worked
        // out in floating point and does not give 0.
        q.setSql("select NOMBRE, SIMBOLO, cast('2024-01-08 13:45:10' as date) as CUANDO, 1/3 as TERCIO "
                 "from MONEDAS where CODIGO = 'EUR'");
        q.open();
        QCOMPARE(q.fieldByName("SIMBOLO")->asString(), QString("€"));
        QCOMPARE(q.fieldByName("CUANDO")->asDateTime(), QDateTime(QDate(2024, 1, 8), QTime(13, 45, 10)));
        QVERIFY(qAbs(q.fieldByName("TERCIO")->asFloat() - 1.0 / 3.0) < 1e-12);
    }

    // Ejecutar leaves the procedure unprepared whether it succeeds or fails, so Preparar comes
    // again before the second set of parameters. The division by zero has to reach the caller as
    // fb::Error.
    void ejecutarUnpreparesAndPassesTheErrorOn()
    {
        TqnIBStoredProc p;
        p.setDatabase(m_db.get());
        p.storedProcName = "P_DIVIDIR";
        p.Preparar();
        p.setParam("A", 7);
        p.setParam("B", 2);
        p.Ejecutar();
        QVERIFY(!p.prepared());
        QCOMPARE(p.param("Q").toDouble(), 3.5); // dialect 1 divides as doubles
        p.Preparar();
        p.setParam("A", 1);
        p.setParam("B", 0);
        QVERIFY_THROWS_EXCEPTION(fb::Error, p.Ejecutar());
        QVERIFY(!p.prepared());
        // No wait cursor may be left on the screen after the failed run; overrideCursor gives null
        // when none is set.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void postWithCommitOnPostCommits()
    {
        auto ds = editable();
        ds->ControlTransacciones = true;
        ds->CommitOnPost = true;
        ds->ControlAuditoria = true;
        ds->IdUsuarioActivo = 2;
        ds->open();
        ds->append();
        QVERIFY(!ds->fieldByName("IMPORTE")->isNull()); // floating-point fields start at 0
        QCOMPARE(ds->fieldByName("IMPORTE")->asFloat(), 0.0);
        // An empty text is stored as null, which is why the count below asks for NOMBRE is null.
        ds->fieldByName("NOMBRE")->setAsString("");
        ds->post();
        // A count of 1 from the other attachment shows that post has committed. The condition also
        // shows that auditing wrote user 2 and a creation date.
        QCOMPARE(countFromOtherAttachment("select count(*) from PRUEBA_EDICION where NOMBRE is null "
                                          "and USUARIOALTA = 2 and FECHAALTA is not null"),
                 1);
        QVERIFY(!ds->GetEstadoModificado());
        // The dataset is still open on the same row after the commit, so it can be edited straight
        // away. This second post has to fill the modification user.
        ds->edit();
        ds->fieldByName("NOMBRE")->setAsString("Año €");
        ds->post();
        QCOMPARE(countFromOtherAttachment("select count(*) from PRUEBA_EDICION where USUARIOMODIFICACION = 2"), 1);
    }

    void answeringNoRollsBackAndDropsTheInsertedRow()
    {
        PresentadorGrabador grabador;
        // The recorder stands in for the user and answers no to the question asked before the
        // commit.
        grabador.respuestaConfirmacion = false;
        auto ds = editable();
        ds->ControlTransacciones = true;
        ds->CommitOnPost = true;
        ds->AvisoCommit = true;
        ds->TextoAvisoCommit = "¿ Grabar ?";
        ds->open();
        ds->append();
        ds->fieldByName("NOMBRE")->setAsString("no quedará");
        ds->post();
        QCOMPARE(grabador.mensajes.size(), 1);
        QCOMPARE(grabador.mensajes[0].texto, QString("¿ Grabar ?"));
        QCOMPARE(ds->recordCount(), 0);
        // Commits whatever is left in the transaction. If the refused insert were still pending,
        // this would make it permanent and the count would be 1; the 0 shows it was rolled back
        // and not merely hidden.
        m_tr->commitRetaining();
        QCOMPARE(countFromOtherAttachment("select count(*) from PRUEBA_EDICION"), 0);
    }

    // With the options left as they come, two inserts and a delete stay in the transaction, and
    // closing the dataset does not commit them either.
    void withoutTransactionControlNothingCommits()
    {
        auto ds = editable();
        ds->open();
        ds->append();
        ds->fieldByName("NOMBRE")->setAsString("pendiente");
        ds->post();
        ds->append();
        ds->post();
        ds->first();
        ds->next();
        ds->deleteRecord();
        ds->close();
        QCOMPARE(countFromOtherAttachment("select count(*) from PRUEBA_EDICION"), 0);
    }

    void aFailingCommitIsReportedAndTheWorkStaysPending()
    {
        PresentadorGrabador grabador;
        auto ds = editable();
        ds->ControlTransacciones = true;
        ds->CommitOnPost = true;
        ds->open();
        // The row goes in through the dataset's own transaction, so the trigger finds it when that
        // transaction tries to commit.
        m_db->attachment().executeImmediate(m_tr->transaction(), "insert into PRUEBA_FALLO values (1)");
        ds->append();
        ds->fieldByName("NOMBRE")->setAsString("no se confirma");
        // The refused commit does not come out of post as an exception. It shows as one notice
        // carrying the Firebird text, and the dataset goes on reporting pending changes.
        ds->post();
        QVERIFY(ds->GetEstadoModificado());
        QCOMPARE(grabador.mensajes.size(), 1);
        QCOMPARE(grabador.mensajes[0].clase, QString("aviso"));
        QVERIFY2(grabador.mensajes[0].texto.contains("commit refused"), qPrintable(grabador.mensajes[0].texto));
        QCOMPARE(countFromOtherAttachment("select count(*) from PRUEBA_EDICION"), 0);
    }
};

// A GUI application object is needed because one of the tests asks for the override cursor.
QTEST_MAIN(tst_Components)
#include "tst_components.moc"
