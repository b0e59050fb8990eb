#include "platform/log/registro.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TestRegistro : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { registro::setCarpeta({}); }

    void lasEntradasSeAnadenConFechaYHora()
    {
        QTemporaryDir dir;
        registro::setCarpeta(dir.path());
        QCOMPARE(registro::fichero(), QDir(dir.path()).filePath(QStringLiteral("Mirandel.log")));
        registro::escribir(QStringLiteral("primera"));
        registro::escribir(QStringLiteral("segunda con € y\nvarias líneas"));
        QFile f(registro::fichero());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        static const QRegularExpression sello(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d primera\\n"));
        QVERIFY2(sello.match(texto).hasMatch(), qPrintable(texto));
        QVERIFY(texto.endsWith(QStringLiteral(" segunda con € y\nvarias líneas\n")));
    }

    void unFicheroQueNoSePuedeEscribirNoInterrumpe()
    {
        QTemporaryDir dir;
        registro::setCarpeta(QDir(dir.path()).filePath(QStringLiteral("no/existe")));
        registro::escribir(QStringLiteral("perdida"));
        QVERIFY(!QFile::exists(registro::fichero()));
    }

    void sinCarpetaElegidaVaALaCarpetaDeDatos()
    {
        QCOMPARE(QFileInfo(registro::fichero()).absolutePath(), QFileInfo(registro::carpetaDatos()).absoluteFilePath());
        // The test program's own folder is writable, so it is the data folder.
        QCOMPARE(registro::carpetaDatos(), QCoreApplication::applicationDirPath());
    }
};

QTEST_MAIN(TestRegistro)
#include "tst_registro.moc"
