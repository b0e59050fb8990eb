#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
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
        sesion.Actualizar = [&](TDatosSesion &s) {
            duringUpgrade = s.BaseDatosTessara->params;
            QVERIFY(s.IBTransaccion->inTransaction());
        };
        sesion.AbrirBaseDatosTessara(file, "DEMO", "secreto");
        QCOMPARE(duringUpgrade, (QStringList{"USER_NAME=SYSDBA", "PASSWORD=clave-admin", "lc_ctype=ISO8859_1"}));
        // After start-up the connection holds exactly the user's three lines.
        QCOMPARE(sesion.BaseDatosTessara->params, (QStringList{"USER_NAME=DEMO", "PASSWORD=secreto", "lc_ctype=ISO8859_1"}));
        QVERIFY(sesion.BaseDatosTessara->connected());
        QVERIFY(sesion.IBTransaccion->inTransaction());
    }

    void administratorLoginIsASetting()
    {
        const QString file = testdb::copyOfTemplate();
        const QString saved = TDatosSesion::UsuarioAdministrador;
        TDatosSesion::UsuarioAdministrador = "ADMINISTRADOR";
        TDatosSesion sesion;
        QString login;
        sesion.Actualizar = [&](TDatosSesion &s) { login = s.BaseDatosTessara->paramValue("user_name"); };
        sesion.AbrirBaseDatosTessara(file, "DEMO", "x");
        TDatosSesion::UsuarioAdministrador = saved;
        QCOMPARE(login, QString("ADMINISTRADOR"));
    }

    void aFailingUpgradeDoesNotStopTheUsersConnect()
    {
        const QString file = testdb::copyOfTemplate();
        TDatosSesion sesion;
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
        const QString serverPath = testdb::settingsFor(file, testdb::Road::Server).database;
        try {
            // The user's own login is right; the administrator's is not.
            sesion.AbrirBaseDatosTessara(serverPath, "SYSDBA", testdb::serverPassword());
            QFAIL("the session must not open");
        } catch (const fb::Error &e) {
            QVERIFY2(e.hasCode(fb::gds::LoginFailed), qPrintable(e.message()));
        }
        QVERIFY(!upgraded);
        QVERIFY(!sesion.BaseDatosTessara->connected());
    }

    void theRealUpgradeRunsAtStartUp()
    {
        const QString file = testdb::copyOfTemplate();
        QTemporaryDir programFolder;
        TDatosSesion sesion;
        sesion.CarpetaPrograma = programFolder.path();
        try {
            sesion.AbrirBaseDatosTessara(file, "DEMO", "x");
            fb::Statement st(sesion.BaseDatosTessara->attachment());
            fb::Transaction &tr = sesion.IBTransaccion->transaction();
            st.prepare(tr, "select count(distinct VERSION) from BDTessara where ALIASNAME = 'LISTADOS'");
            st.execute(tr);
            QVERIFY(st.fetch());
            QCOMPARE(st.asInt(0), 5);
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
        grabador.respuestaConfirmacion = false;
        QVERIFY(!sesion.Commit(true));
        QCOMPARE(grabador.mensajes.size(), 1);
        QCOMPARE(grabador.mensajes[0].texto, QString("¿ Confirmar cambios ?"));
        QVERIFY(sesion.IBTransaccion->inTransaction());
        QVERIFY(sesion.Commit(false));
        QVERIFY(sesion.IBTransaccion->inTransaction()); // retaining
        grabador.respuestaConfirmacion = true;
        QVERIFY(sesion.Rollback(true));
        QCOMPARE(grabador.mensajes.last().texto, QString("¿ Cancelar cambios ?"));
        QVERIFY(!sesion.IBTransaccion->inTransaction());
        QVERIFY(sesion.ComenzarTransaccion());
        QVERIFY(sesion.IBTransaccion->inTransaction());
        sesion.CerrarBaseDatosTessara();
        QVERIFY(!sesion.BaseDatosTessara->connected());
    }
};

QTEST_MAIN(tst_DatosSesion)
#include "tst_datossesion.moc"
