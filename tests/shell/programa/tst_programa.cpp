// The program as the desktop meets it: SIGTERM and SIGINT close it the normal way, committing
// the session's transaction, and it ends with 0.

#include "platform/firebird/attachment.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "tests/support/testdatabase.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>

namespace {

QStringList parametros(const QString &fichero)
{
    return {QStringLiteral("1"), QStringLiteral("1"), fichero, QStringLiteral("2"), QStringLiteral("DEMO"),
            QStringLiteral("demo"), QString(), QStringLiteral("0"), QStringLiteral("0"), QString(), QString(),
            QStringLiteral("masterkey"), QStringLiteral("0"), QStringLiteral("0")};
}

//! First column of the first row of a one-value query on the file, read by another attachment.
QString valor(const QString &fichero, const QString &sql)
{
    fb::Attachment db;
    db.open(testdb::settingsFor(fichero, testdb::Road::Embedded));
    fb::Transaction tr(db);
    tr.start();
    fb::Statement st(db);
    st.prepare(tr, sql);
    st.execute(tr);
    const QString v = st.fetch() ? st.asString(0).trimmed() : QString();
    tr.commit();
    return v;
}

const QString sesionesDemo = QStringLiteral("select count(*) from MON$ATTACHMENTS "
                                            "where MON$ATTACHMENT_ID <> CURRENT_CONNECTION and MON$USER = 'DEMO'");

//! Waits for the program's session to show in the file. A fresh copy of the template is brought
//! up to date (listings imported) before the session opens, which takes tens of seconds on a
//! loaded machine: the wait is by the clock, and ends early when the program ends.
bool sesionAbierta(QProcess &programa, const QString &fichero)
{
    const QDeadlineTimer plazo(std::chrono::minutes(3));
    while (!plazo.hasExpired() && programa.state() == QProcess::Running) {
        if (valor(fichero, sesionesDemo) == QLatin1String("1"))
            return true;
        QTest::qWait(1000);
    }
    return false;
}

void iniciar(QProcess &programa, const QString &ruta, const QString &fichero, const QString &idioma = QString())
{
    programa.setProgram(ruta);
    programa.setArguments(parametros(fichero));
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!idioma.isEmpty()) {
        for (const char *variable : {"LC_ALL", "LC_NUMERIC", "LC_MESSAGES", "LANG", "LANGUAGE"})
            entorno.remove(QString::fromLatin1(variable));
        entorno.insert(QStringLiteral("LC_ALL"), idioma);
    }
    programa.setProcessEnvironment(entorno);
    programa.setProcessChannelMode(QProcess::SeparateChannels);
    programa.start();
}

} // namespace

class tst_Programa : public QObject
{
    Q_OBJECT

private slots:
    void aSignalEndsTheProgramTheNormalWay_data()
    {
        QTest::addColumn<int>("senal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void aSignalEndsTheProgramTheNormalWay()
    {
        QFETCH(int, senal);
        const QString fichero = testdb::copyOfTemplate();
        QCOMPARE(valor(fichero, QStringLiteral("select NOMBRE from EMPRESAS where IDEMPRESAS = 1")),
                 QStringLiteral("Distribuciones Peñíscola, S.L."));

        QProcess programa;
        iniciar(programa, QStringLiteral(MIRANDEL_BINARY_DIR "/shell/mirandel_prueba_senal"), fichero);
        QVERIFY(programa.waitForStarted());
        QByteArray salida;
        for (const QDeadlineTimer plazo(std::chrono::minutes(3));
             !plazo.hasExpired() && !salida.contains("pendiente") && programa.state() == QProcess::Running;) {
            programa.waitForReadyRead(200);
            salida += programa.readAllStandardOutput();
        }
        QVERIFY2(salida.contains("pendiente"), programa.readAllStandardError().constData());

        ::kill(static_cast<pid_t>(programa.processId()), senal);
        QVERIFY(programa.waitForFinished(60000));
        QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programa.exitCode(), 0);
        // Closing committed the session's transaction, and the program detached.
        QCOMPARE(valor(fichero, QStringLiteral("select NOMBRE from EMPRESAS where IDEMPRESAS = 1")),
                 QStringLiteral("Pendiente al cerrar"));
        QCOMPARE(valor(fichero, QStringLiteral("select count(*) from MON$ATTACHMENTS "
                                               "where MON$ATTACHMENT_ID <> CURRENT_CONNECTION and MON$USER = 'DEMO'")),
                 QStringLiteral("0"));
    }

    void theProgramSpeaksSpanishAndFormatsNumbersByTheUsersLocale_data()
    {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QString>("esperado");
        // Qt's buttons are Spanish whatever the locale; numbers follow the user's locale, and
        // the C locale of a plain shell names none.
        QTest::newRow("C") << QStringLiteral("C") << QStringLiteral("&Sí|7.268,57");
        QTest::newRow("POSIX") << QStringLiteral("POSIX") << QStringLiteral("&Sí|7.268,57");
        QTest::newRow("es_ES") << QStringLiteral("es_ES.UTF-8") << QStringLiteral("&Sí|7.268,57");
        QTest::newRow("en_US") << QStringLiteral("en_US.UTF-8") << QStringLiteral("&Sí|7,268.57");
    }

    void theProgramSpeaksSpanishAndFormatsNumbersByTheUsersLocale()
    {
        QFETCH(QString, idioma);
        QFETCH(QString, esperado);
        const QString fichero = testdb::copyOfTemplate();
        QProcess programa;
        iniciar(programa, QStringLiteral(MIRANDEL_BINARY_DIR "/shell/mirandel_prueba_senal"), fichero, idioma);
        QVERIFY(programa.waitForStarted());
        QByteArray salida;
        for (const QDeadlineTimer plazo(std::chrono::minutes(3));
             !plazo.hasExpired() && !salida.contains("pendiente") && programa.state() == QProcess::Running;) {
            programa.waitForReadyRead(200);
            salida += programa.readAllStandardOutput();
        }
        ::kill(static_cast<pid_t>(programa.processId()), SIGTERM);
        QVERIFY(programa.waitForFinished(60000));
        const int desde = salida.indexOf("regional: ");
        QVERIFY2(desde >= 0, salida.constData());
        const int hasta = salida.indexOf('\n', desde);
        QCOMPARE(QString::fromUtf8(salida.mid(desde + 10, hasta - desde - 10)), esperado);
    }

    // The passwords the suite passes (parameters 6 and 12) are read and then blanked in the
    // process's arguments, which every user of the machine can list; the other parameters stay
    // where they were, and the session is open with the password read. The program is the one
    // that says on its output when its session is in (the same start, read by the same code), so
    // nothing polls the file while it starts.
    void thePasswordsLeaveTheProcessArguments()
    {
        const QString fichero = testdb::copyOfTemplate();
        QProcess programa;
        iniciar(programa, QStringLiteral(MIRANDEL_BINARY_DIR "/shell/mirandel_prueba_senal"), fichero);
        QVERIFY(programa.waitForStarted());
        QByteArray salida;
        for (const QDeadlineTimer plazo(std::chrono::minutes(3));
             !plazo.hasExpired() && !salida.contains("pendiente") && programa.state() == QProcess::Running;) {
            programa.waitForReadyRead(200);
            salida += programa.readAllStandardOutput();
        }
        QVERIFY2(salida.contains("pendiente"), programa.readAllStandardError().constData());
        QCOMPARE(valor(fichero, sesionesDemo), QStringLiteral("1"));
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(programa.processId()));
        QVERIFY(cmdline.open(QIODevice::ReadOnly));
        const QList<QByteArray> vistos = cmdline.readAll().split('\0');
        ::kill(static_cast<pid_t>(programa.processId()), SIGTERM);
        QVERIFY(programa.waitForFinished(60000));

        // The blanked bytes read as empty arguments: the others, in their order, are all there is.
        QStringList esperados = parametros(fichero);
        QCOMPARE(esperados.takeAt(11), QStringLiteral("masterkey"));
        QCOMPARE(esperados.takeAt(5), QStringLiteral("demo"));
        esperados.removeAll(QString());
        QStringList argumentos;
        for (qsizetype i = 1; i < vistos.size(); ++i)
            if (!vistos[i].isEmpty())
                argumentos << QString::fromUtf8(vistos[i]);
        QCOMPARE(argumentos, esperados);
    }

    void theProgramEndsWithZeroOnSigterm()
    {
        // The program as the suite starts it, with no report to open.
        const QString fichero = testdb::copyOfTemplate();
        QProcess programa;
        iniciar(programa, QStringLiteral(MIRANDEL_BINARY_DIR "/shell/mirandel"), fichero);
        QVERIFY(programa.waitForStarted());
        QVERIFY2(sesionAbierta(programa, fichero), programa.readAllStandardError().constData());

        ::kill(static_cast<pid_t>(programa.processId()), SIGTERM);
        QVERIFY(programa.waitForFinished(60000));
        QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programa.exitCode(), 0);
        QCOMPARE(valor(fichero, sesionesDemo), QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(tst_Programa)
#include "tst_programa.moc"
