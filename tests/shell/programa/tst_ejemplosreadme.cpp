// Every command example the README gives, run as it says on a new demo database: each opens its
// report (or the empty window when it names none) without a message.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

//! The examples' arguments: what follows "run-demo.sh" in the README, numbers only.
QList<QStringList> ejemplos()
{
    QFile readme(QStringLiteral(MIRANDEL_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString texto = QString::fromUtf8(readme.readAll());
    QList<QStringList> lista;
    static const QRegularExpression re(QStringLiteral("run-demo\\.sh((?: +\\d+)*)"));
    for (auto it = re.globalMatch(texto); it.hasNext();) {
        const QStringList args = it.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!lista.contains(args))
            lista << args;
    }
    return lista;
}

} // namespace

class tst_EjemplosReadme : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_demo;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_demo = m_dir.filePath(QStringLiteral("demo.fdb"));
        // as the README's first command makes it
        QProcess makedb;
        makedb.start(QStringLiteral(MIRANDEL_BINARY_DIR "/db/tools/mirandel-makedb"),
                     {QStringLiteral("--out"), m_demo, QStringLiteral("--scale"), QStringLiteral("1"),
                      QStringLiteral("--today")});
        QVERIFY(makedb.waitForFinished(300000));
        QVERIFY2(makedb.exitCode() == 0, makedb.readAllStandardError().constData());
    }

    void cadaEjemploAbreSuInformeSinMensajes_data()
    {
        QTest::addColumn<QStringList>("args");
        const QList<QStringList> lista = ejemplos();
        QVERIFY2(lista.size() >= 3, "the README's examples were not found");
        for (const QStringList &a : lista)
            QTest::newRow(qPrintable(QStringLiteral("run-demo.sh ") + a.join(QLatin1Char(' ')))) << a;
    }
    void cadaEjemploAbreSuInformeSinMensajes()
    {
        QFETCH(QStringList, args);
        // scripts/run-demo.sh's own command line: the listing number, its argument, then the
        // listing type and id of the listings maintenance
        const auto arg = [&args](int i) { return i < args.size() ? args[i] : QStringLiteral("0"); };
        const QStringList parametros = {QStringLiteral("1"), QStringLiteral("1"), m_demo, QStringLiteral("2"),
                                        QStringLiteral("DEMO"), QStringLiteral("demo"), QString(), arg(0), arg(1),
                                        QString(), QString(), QStringLiteral("masterkey"), arg(2), arg(3)};
        QProcess programa;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        programa.setProcessEnvironment(entorno);
        programa.start(QStringLiteral(MIRANDEL_BINARY_DIR "/shell/mirandel_prueba_readme"), parametros);
        QVERIFY(programa.waitForFinished(120000));
        const QString salida = QString::fromUtf8(programa.readAllStandardOutput());
        QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
        QVERIFY2(programa.exitCode() == 0, qPrintable(salida + programa.readAllStandardError()));
        // The listings maintenance opened on a stock listing says first that a stock listing is a
        // template (it is copied to be changed), as the README says; nothing else speaks.
        QString mensajes = salida;
        if (arg(0) == QLatin1String("80"))
            mensajes.remove(QStringLiteral("mensaje: Aviso | Listado Tipo Plantilla\n"));
        QVERIFY2(!mensajes.contains(QLatin1String("mensaje: ")), qPrintable(salida));
        const QString forma = salida.section(QStringLiteral("formulario: "), 1).section(QLatin1Char('\n'), 0, 0);
        if (arg(0) == QLatin1String("0"))
            QVERIFY2(forma.isEmpty(), qPrintable(salida));
        else if (arg(0) == QLatin1String("80"))
            QCOMPARE(forma, QStringLiteral("TFormMantenimientoListados"));
        else
            QVERIFY2(forma.startsWith(QLatin1String("TForm")), qPrintable(salida));
    }
};

QTEST_GUILESS_MAIN(tst_EjemplosReadme)
#include "tst_ejemplosreadme.moc"
