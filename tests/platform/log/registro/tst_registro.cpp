/*
 * Checks where the log file goes and how entries are appended to it. The chosen folder is state
 * shared by the whole process, so tests that need one point it at a fresh temporary folder and
 * cleanup clears it again. The last test asks the folder rule directly, passing a folder with
 * given permission bits.
 */
#include "platform/log/registro.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class TestRegistro : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test, failed ones too; otherwise the next would inherit a
    // temporary folder already deleted.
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
        // Without the multiline option, ^ matches only at the start of the file, so "primera" must
        // be its first entry.
        static const QRegularExpression sello(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d primera\\n"));
        QVERIFY2(sello.match(texto).hasMatch(), qPrintable(texto));
        QVERIFY(texto.endsWith(QStringLiteral(" segunda con € y\nvarias líneas\n")));
    }

    void unFicheroQueNoSePuedeEscribirNoInterrumpe()
    {
        QTemporaryDir dir;
        // Neither level exists, and the check below also proves that writing does not create them.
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

    void laCarpetaDelProgramaSoloSiNadieMasPuedeEscribir_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("delPrograma");
        QTest::newRow("only the owner writes") << 0755 << true;
        QTest::newRow("the group may write") << 0775 << false;
        QTest::newRow("everybody may write") << 0777 << false;
        // The sticky bit limits deleting and renaming, not creating files, so 01777 is refused
        // like 0777.
        QTest::newRow("everybody may write, sticky") << 01777 << false;
    }
    void laCarpetaDelProgramaSoloSiNadieMasPuedeEscribir()
    {
        // Files another user could plant in a folder they can write (a key file, a link where an
        // attachment will be saved) must never be the program's own.
        QFETCH(int, modo);
        QFETCH(bool, delPrograma);
        QTemporaryDir dir;
        const QString programa = QDir(dir.path()).filePath(QStringLiteral("programa"));
        QVERIFY(QDir().mkdir(programa));
        // chmod sets the exact mode, whereas the mode mkdir gives depends on the umask.
        QCOMPARE(::chmod(QFile::encodeName(programa).constData(), mode_t(modo)), 0);
        const QString carpeta = registro::carpetaDatosPara(programa);
        ::chmod(QFile::encodeName(programa).constData(), 0700);
        if (delPrograma)
            QCOMPARE(carpeta, programa);
        else
            QCOMPARE(carpeta, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    }
};

QTEST_MAIN(TestRegistro)
#include "tst_registro.moc"
