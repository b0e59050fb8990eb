// Two processes of the program on one database file through the embedded engine: both read and
// write, and a row one of them holds gives the other the program's lock-conflict message.
// The second process is this test program started again with "--retener <file>".

#include "core/mensajes/mensajes.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "tests/support/presentadorgrabador.h"
#include "tests/support/testdatabase.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <iostream>
#include <string>

namespace {

void ejecutar(TDatosSesion &sesion, const QString &sql)
{
    fb::Statement st(sesion.BaseDatosTessara->attachment());
    fb::Transaction &tr = sesion.IBTransaccion->transaction();
    st.prepare(tr, sql);
    st.execute(tr);
}

QString nombreEmpresa(TDatosSesion &sesion, int id)
{
    fb::Statement st(sesion.BaseDatosTessara->attachment());
    fb::Transaction &tr = sesion.IBTransaccion->transaction();
    st.prepare(tr, QStringLiteral("select NOMBRE from EMPRESAS where IDEMPRESAS = %1").arg(id));
    st.execute(tr);
    return st.fetch() ? st.asString(0).trimmed() : QStringLiteral("<sin fila>");
}

void abrir(TDatosSesion &sesion, const QString &fichero)
{
    sesion.Actualizar = [](TDatosSesion &) {};
    sesion.AbrirBaseDatosTessara(fichero, QStringLiteral("DEMO"), QStringLiteral("demo"));
}

// The other process: holds company 1 with an uncommitted update until told to go on, then
// commits and ends.
int retener(const QString &fichero)
{
    try {
        TDatosSesion sesion;
        abrir(sesion, fichero);
        std::cout << "leido " << nombreEmpresa(sesion, 2).toStdString() << std::endl;
        ejecutar(sesion, QStringLiteral("update EMPRESAS set NOMBRE = 'Retenida por el otro' where IDEMPRESAS = 1"));
        std::cout << "retenido" << std::endl;
        std::string linea;
        std::getline(std::cin, linea);
        if (!sesion.Commit(false))
            return 3;
        std::cout << "confirmado" << std::endl;
        return 0;
    } catch (const fb::Error &e) {
        std::cout << "error " << e.message().toStdString() << std::endl;
        return 2;
    }
}

//! Waits for a line that starts with the prefix on the process's output; returns the line.
QString esperarLinea(QProcess &proceso, const QString &prefijo)
{
    for (int i = 0; i < 600; ++i) {
        while (proceso.canReadLine()) {
            const QString linea = QString::fromUtf8(proceso.readLine()).trimmed();
            if (linea.startsWith(prefijo) || linea.startsWith(QStringLiteral("error")))
                return linea;
        }
        if (proceso.state() == QProcess::NotRunning)
            break;
        proceso.waitForReadyRead(100);
    }
    return QString();
}

} // namespace

class tst_SesionCompartida : public QObject
{
    Q_OBJECT

private slots:
    void init() { ReiniciarVariablesSesion(); }

    void twoProcessesShareOneEmbeddedFile()
    {
        const QString fichero = testdb::copyOfTemplate();
        QVERIFY(!fichero.contains(QLatin1Char(':')));

        QProcess otro;
        otro.setProgram(QCoreApplication::applicationFilePath());
        otro.setArguments({QStringLiteral("--retener"), fichero});
        otro.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        otro.start();
        QVERIFY(otro.waitForStarted());
        QCOMPARE(esperarLinea(otro, QStringLiteral("leido")), QStringLiteral("leido Año Nuevo Alimentación, S.A."));
        QCOMPARE(esperarLinea(otro, QStringLiteral("retenido")), QStringLiteral("retenido"));

        // This process opens the same file while the other holds it, reads and writes.
        PresentadorGrabador grabador;
        TDatosSesion sesion;
        try {
            abrir(sesion, fichero);
        } catch (const fb::Error &e) {
            QFAIL(qPrintable(QStringLiteral("the second process cannot open the file: ") + e.message()));
        }
        QCOMPARE(nombreEmpresa(sesion, 1), QStringLiteral("Distribuciones Peñíscola, S.L."));
        ejecutar(sesion, QStringLiteral("update EMPRESAS set NOMBRE = 'Escrita por la prueba' where IDEMPRESAS = 3"));
        QVERIFY(sesion.Commit(false));

        // The row the other process holds: the program's lock-conflict message.
        bool conflicto = false;
        try {
            ejecutar(sesion, QStringLiteral("update EMPRESAS set NOMBRE = 'Quitada' where IDEMPRESAS = 1"));
        } catch (const fb::Error &e) {
            conflicto = e.isLockConflict();
            try {
                MostrarErrorBaseDatos(std::current_exception());
            } catch (const EAbortoSilencioso &) {
            }
        }
        QVERIFY(conflicto);
        QCOMPARE(grabador.mensajes.size(), 1);  // the lock's own message, once
        QCOMPARE(grabador.mensajes[0].clase, QStringLiteral("error"));
        QVERIFY2(grabador.mensajes[0].detalle.startsWith(
                     QStringLiteral("Coincidencia en el uso del registro.\rOtro usuario lo tiene en uso.\r"
                                    "Inténtelo de nuevo.    -No es un error-\r")),
                 qPrintable(grabador.mensajes[0].detalle));

        // The other commits and ends; its change shows here.
        otro.write("sigue\n");
        QCOMPARE(esperarLinea(otro, QStringLiteral("confirmado")), QStringLiteral("confirmado"));
        QVERIFY(otro.waitForFinished(30000));
        QCOMPARE(otro.exitStatus(), QProcess::NormalExit);
        QCOMPARE(otro.exitCode(), 0);
        QVERIFY(sesion.Commit(false));
        QCOMPARE(nombreEmpresa(sesion, 1), QStringLiteral("Retenida por el otro"));
        QCOMPARE(nombreEmpresa(sesion, 3), QStringLiteral("Escrita por la prueba"));
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && std::string(argv[1]) == "--retener") {
        QCoreApplication app(argc, argv);
        return retener(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    tst_SesionCompartida prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_sesioncompartida.moc"
