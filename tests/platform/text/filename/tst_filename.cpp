#include "platform/text/filename.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class tst_FileName : public QObject
{
    Q_OBJECT

private slots:
    void clean_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clean");
        QTest::addColumn<bool>("plain");
        QTest::newRow("plain name stays") << QStringLiteral("Ventas Año 2024.QR2") << QStringLiteral("Ventas Año 2024.QR2") << true;
        QTest::newRow("slash") << QStringLiteral("Ventas/Compras.pdf") << QStringLiteral("Ventas_Compras.pdf") << false;
        QTest::newRow("backslash") << QStringLiteral("a\\b.pdf") << QStringLiteral("a_b.pdf") << false;
        QTest::newRow("drive colon") << QStringLiteral("C:listado") << QStringLiteral("C_listado") << false;
        QTest::newRow("climbing out") << QStringLiteral("../../etc/passwd") << QStringLiteral("____etc_passwd") << false;
        QTest::newRow("two dots alone") << QStringLiteral("..") << QStringLiteral("_") << false;
        QTest::newRow("dots inside") << QStringLiteral("a..b") << QStringLiteral("a_b") << false;
        QTest::newRow("control characters") << QStringLiteral("a\tb\nc\u0001") << QStringLiteral("a_b_c_") << false;
        QTest::newRow("blanks at the ends") << QStringLiteral("  Listado  ") << QStringLiteral("Listado") << true;
        QTest::newRow("one dot") << QStringLiteral(".") << QString() << false;
        QTest::newRow("dots and blanks only") << QStringLiteral(" . ") << QString() << true;
        QTest::newRow("empty") << QString() << QString() << false;
    }
    void clean()
    {
        QFETCH(QString, name);
        QFETCH(QString, clean);
        QFETCH(bool, plain);
        QCOMPARE(text::cleanFileName(name), clean);
        QCOMPARE(text::isPlainFileName(name), plain);
    }

    void fileStaysInsideItsFolder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = text::fileInFolder(dir.path(), QStringLiteral("../fuera/Listado.pdf"));
        QCOMPARE(path, QDir(dir.path()).filePath(QStringLiteral("__fuera_Listado.pdf")));
        QCOMPARE(QFileInfo(path).absoluteDir(), QDir(dir.path()));
        QCOMPARE(text::fileInFolder(dir.path(), QStringLiteral("..")), QDir(dir.path()).filePath(QStringLiteral("_")));
        QCOMPARE(text::fileInFolder(dir.path(), QStringLiteral(" . ")), QString());
    }
};

QTEST_GUILESS_MAIN(tst_FileName)
#include "tst_filename.moc"
