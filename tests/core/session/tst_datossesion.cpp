/*
 * Checks how a session opens, upgrades and closes its database. AbrirBaseDatosTessara connects
 * first as administrator, runs Actualizar under that login, and then connects again as the user.
 * Most tests replace Actualizar, either with an empty step or with one that records what it sees;
 * one leaves the default in place. The others cover failures at each stage, the role under which
 * the user writes, and the answers of the transaction methods.
 */
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/firebird/error.h"
#include "platform/firebird/script.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/presentadorgrabador.h"
#include "tests/support/testdatabase.h"

#include <QTemporaryDir>
#include <QTest>

class tst_DatosSesion : public QObject
{
    Q_OBJECT

private slots:
    void init() { ReiniciarVariablesSesion(); }

    void connectsAsAdministratorThenAsTheUser()
    {
        const QString file = testdb::copyOfTemplate();
        PasswordAdministrador = "clave-admin";
        TDatosSesion sesion;
        QStringList duringUpgrade;
        // Copies the connection lines while the upgrade is running, the only moment at which the
        // administrator's login can be seen.
        sesion.Actualizar = [&](TDatosSesion &s) {
            duringUpgrade = s.BaseDatosTessara->params;
            // Inside a lambda a failing QVERIFY leaves only the lambda. The test is still marked
            // as failed, but the opening goes on.
            QVERIFY(s.IBTransaccion->inTransaction());
        };
        sesion.AbrirBaseDatosTessara(file, "DEMO", "secreto");
        QCOMPARE(duringUpgrade, (QStringList{"USER_NAME=SYSDBA", "PASSWORD=clave-admin", "lc_ctype=ISO8859_1",
                                              "sql_role_name=USUARIOS_TESSARA"}));
        // After start-up the connection holds exactly the user's lines, with the suite's role.
        QCOMPARE(sesion.BaseDatosTessara->params, (QStringList{"USER_NAME=DEMO", "PASSWORD=secreto", "lc_ctype=ISO8859_1",
                                                               "sql_role_name=USUARIOS_TESSARA"}));
        QVERIFY(sesion.BaseDatosTessara->connected());
        QVERIFY(sesion.IBTransaccion->inTransaction());
    }

    void administratorLoginIsASetting()
    {
        const QString file = testdb::copyOfTemplate();
        // The setting is static and shared by all sessions, so it is put back before the
        // comparison, which may leave the test early.
        const QString saved = TDatosSesion::UsuarioAdministrador;
        TDatosSesion::UsuarioAdministrador = "ADMINISTRADOR";
        TDatosSesion sesion;
        QString login;
        // The lines hold "USER_NAME=", so this lookup also shows that case does not matter.
        sesion.Actualizar = [&](TDatosSesion &s) { login = s.BaseDatosTessara->paramValue("user_name"); };
        sesion.AbrirBaseDatosTessara(file, "DEMO", "x");
        TDatosSesion::UsuarioAdministrador = saved;
        QCOMPARE(login, QString("ADMINISTRADOR"));
    }

    void aFailingUpgradeDoesNotStopTheUsersConnect()
    {
        const QString file = testdb::copyOfTemplate();
        TDatosSesion sesion;
        // The error must stay inside the opening: the second connection, as DEMO, is still made.
        sesion.Actualizar = [](TDatosSesion &) { throw fb::Error("la actualización falló"); };
        sesion.AbrirBaseDatosTessara(file, "DEMO", "x");
        QVERIFY(sesion.BaseDatosTessara->connected());
        QCOMPARE(sesion.BaseDatosTessara->paramValue("USER_NAME"), QString("DEMO"));
    }

    void wrongAdministratorPasswordLeavesTheSessionClosed()
    {
        const QString file = testdb::copyOfTemplate();
        PasswordAdministrador = "certainly-not-the-password";
        TDatosSesion sesion;
        bool upgraded = false;
        sesion.Actualizar = [&](TDatosSesion &) { upgraded = true; };
        // Goes through the server, because an embedded connection does not check passwords and the
        // wrong one would pass unnoticed.
        const QString serverPath = testdb::settingsFor(file, testdb::Road::Server).database;
        try {
            // The user's own login is right; the administrator's is not.
            sesion.AbrirBaseDatosTessara(serverPath, "SYSDBA", testdb::serverPassword());
            QFAIL("the session must not open");
        } catch (const fb::Error &e) {
            // Checks the code as well, since some other database error would not prove that the
            // login was refused.
            QVERIFY2(e.hasCode(fb::gds::LoginFailed), qPrintable(e.message()));
        }
        // The administrator connects first, so a refusal there ends the opening before the upgrade
        // and before the user's own valid login is tried.
        QVERIFY(!upgraded);
        QVERIFY(!sesion.BaseDatosTessara->connected());
    }

    void theRealUpgradeRunsAtStartUp()
    {
        const QString file = testdb::copyOfTemplate();
        QTemporaryDir programFolder;
        TDatosSesion sesion;
        // Actualizar is not replaced here, so the default upgrade runs, with an empty temporary
        // folder as the program's folder.
        sesion.CarpetaPrograma = programFolder.path();
        try {
            sesion.AbrirBaseDatosTessara(file, "DEMO", "x");
            fb::Statement st(sesion.BaseDatosTessara->attachment());
            fb::Transaction &tr = sesion.IBTransaccion->transaction();
            // The upgrade is judged by its trace in the table: five different versions recorded
            // under LISTADOS.
            st.prepare(tr, "select count(distinct VERSION) from BDTessara where ALIASNAME = 'LISTADOS'");
            st.execute(tr);
            QVERIFY(st.fetch());
            QCOMPARE(st.asInt(0), 5);
        } catch (const fb::Error &e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // The sample's generators and routines belong to the users' role, not to PUBLIC: the session
    // attaches with it, so its user inserts with a generator, runs a procedure that takes one and
    // a function, as before. A login added to USUARIOS after the database was made holds the role
    // too. (Without the role every one of these is refused.)
    void theSessionUserWritesThroughTheUsersRole_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::newRow("a user of the sample") << "DEMO";
        QTest::newRow("a login added later") << "Nuevo";
    }

    void theSessionUserWritesThroughTheUsersRole()
    {
        QFETCH(QString, usuario);
        const QString file = testdb::copyOfTemplate();
        if (usuario != QLatin1String("DEMO")) {
            // The login is added through a separate connection, which closes with this block,
            // before the session opens and connects with that name.
            fb::Attachment admin;
            admin.open(testdb::settingsFor(file, testdb::Road::Embedded));
            fb::runScript(admin, QStringLiteral("INSERT INTO USUARIOS (IDUSUARIOS, USUARIO, VISIBLE, GRUPOUSUARIOS) "
                                                "VALUES (900, '%1', 1, 1);\n").arg(usuario));
        }
        TDatosSesion sesion;
        sesion.Actualizar = [](TDatosSesion &) {};
        sesion.AbrirBaseDatosTessara(file, usuario, "x");
        fb::Attachment &att = sesion.BaseDatosTessara->attachment();
        fb::Transaction &tr = sesion.IBTransaccion->transaction();
        // Runs one statement in the session's transaction and returns the first column of its
        // first row, or an invalid value when there is none. Later calls therefore see what
        // earlier ones wrote, without a commit.
        auto one = [&](const QString &sql) {
            fb::Statement st(att);
            st.prepare(tr, sql);
            st.execute(tr);
            // A select delivers its row through fetch. An EXECUTE PROCEDURE has its single row
            // ready after execution, so it is read through hasRow.
            if (st.type() == fb::StatementType::Select)
                return st.fetch() ? st.value(0) : QVariant();
            return st.hasRow() ? st.value(0) : QVariant();
        };
        try {
            one("INSERT INTO MONEDAS (IDMONEDAS, CODIGO, NOMBRE) VALUES (GEN_ID(GENIDMONEDAS, 1), 'GBP', 'Libra')");
            QCOMPARE(one("SELECT COUNT(*) FROM MONEDAS WHERE CODIGO = 'GBP'").toInt(), 1);
            // an order with something left to serve becomes a delivery note, whose id the procedure
            // takes from its generator
            const QVariant pedido = one(
                "SELECT FIRST 1 P.IDPEDIDOSVENTA FROM PEDIDOSVENTA P WHERE P.ESTADO = 'P' AND EXISTS (SELECT 1 FROM "
                "LINEASPEDIDOVENTA L WHERE L.PEDIDOVENTA = P.IDPEDIDOSVENTA AND COALESCE(L.CANTIDADPEDIDASTOCK1, 0) "
                "- COALESCE(L.CANTIDADSERVIDASTOCK1, 0) - COALESCE(L.CANTIDADCANCELADASTOCK1, 0) > 0) ORDER BY 1");
            // Without this check a missing order would turn into id 0 in the procedure call below.
            QVERIFY(pedido.isValid());
            const QVariant albaran = one(QStringLiteral("EXECUTE PROCEDURE PRPLANTILLAPEDIDOAALBARANVENTA(%1, 2, NULL, 0, "
                                                        "NULL, '2024-01-08', 'R')").arg(pedido.toInt()));
            QVERIFY(albaran.toInt() > 0);
            QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM ALBARANESVENTA WHERE IDALBARANESVENTA = %1").arg(albaran.toInt()))
                         .toInt(),
                     1);
            // One decimal is kept, so 2.345 becomes 2.3.
            QCOMPARE(one("SELECT F_REDONDEAR(2.345, 1) FROM RDB$DATABASE").toDouble(), 2.3);
            QCOMPARE(one("SELECT TRIM(CURRENT_ROLE) FROM RDB$DATABASE").toString(), QStringLiteral("USUARIOS_TESSARA"));
        } catch (const fb::Error &e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    void commitAndRollbackAnswers()
    {
        const QString file = testdb::copyOfTemplate();
        TDatosSesion sesion;
        sesion.Actualizar = [](TDatosSesion &) {};
        PresentadorGrabador grabador;
        QVERIFY(!sesion.Commit(true)); // not connected: no question, false
        QVERIFY(grabador.mensajes.isEmpty());
        sesion.AbrirBaseDatosTessara(file, "DEMO", "x");
        // The user answers no: Commit returns false and the transaction stays open with its
        // changes pending.
        grabador.respuestaConfirmacion = false;
        QVERIFY(!sesion.Commit(true));
        QCOMPARE(grabador.mensajes.size(), 1);
        QCOMPARE(grabador.mensajes[0].texto, QString("¿ Confirmar cambios ?"));
        QVERIFY(sesion.IBTransaccion->inTransaction());
        // With false no question is asked. The recorded answer is still no, so asking would make
        // this call return false.
        QVERIFY(sesion.Commit(false));
        QVERIFY(sesion.IBTransaccion->inTransaction()); // retaining
        grabador.respuestaConfirmacion = true;
        QVERIFY(sesion.Rollback(true));
        QCOMPARE(grabador.mensajes.last().texto, QString("¿ Cancelar cambios ?"));
        // Unlike Commit, Rollback ends the transaction, so ComenzarTransaccion is needed before
        // more work.
        QVERIFY(!sesion.IBTransaccion->inTransaction());
        QVERIFY(sesion.ComenzarTransaccion());
        QVERIFY(sesion.IBTransaccion->inTransaction());
        sesion.CerrarBaseDatosTessara();
        QVERIFY(!sesion.BaseDatosTessara->connected());
    }
};

QTEST_MAIN(tst_DatosSesion)
#include "tst_datossesion.moc"
