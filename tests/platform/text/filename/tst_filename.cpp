/*
 * Checks that arbitrary text, such as a report title, becomes a single file name that cannot lead
 * out of its folder. Two table-driven pairs cover the cleaning of a name and the adding of an
 * extension, and a last slot joins cleaned names to a real temporary folder. Names with nothing
 * left after cleaning give an empty string in all three.
 */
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
        // Two dots together become one underscore and a slash becomes another, so ../../ turns
        // into four underscores before etc_passwd.
        QTest::newRow("climbing out") << QStringLiteral("../../etc/passwd") << QStringLiteral("____etc_passwd") << false;
        QTest::newRow("two dots alone") << QStringLiteral("..") << QStringLiteral("_") << false;
        QTest::newRow("dots inside") << QStringLiteral("a..b") << QStringLiteral("a_b") << false;
        QTest::newRow("control characters") << QStringLiteral("a\tb\nc\u0001") << QStringLiteral("a_b_c_") << false;
        // Being plain is not the same as staying unchanged: the outer blanks are trimmed, yet the
        // name still counts as plain.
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

    void nameWithExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << QStringLiteral("Ventas Año 2024") << QStringLiteral("Ventas Año 2024.QR2");
        // The point at the end gives way to the one of the extension: Vto. becomes Vto.QR2, not
        // Vto..QR2, whose double dot would not pass as plain.
        QTest::newRow("ending in a point") << QStringLiteral("Pagos por Fecha Vto.") << QStringLiteral("Pagos por Fecha Vto.QR2");
        QTest::newRow("points and blanks at the end") << QStringLiteral("Cobros . . ") << QStringLiteral("Cobros.QR2");
        QTest::newRow("a point inside stays") << QStringLiteral("Nº 1. Ventas") << QStringLiteral("Nº 1. Ventas.QR2");
        QTest::newRow("separators") << QStringLiteral("../Ventas/Compras.") << QStringLiteral("__Ventas_Compras.QR2");
        // With no name left the extension is not added either, so the result is empty and not a
        // bare .QR2.
        QTest::newRow("only points") << QStringLiteral(" . ") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void nameWithExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(text::fileNameWithExtension(name, QStringLiteral(".QR2")), file);
        // what it gives is one plain file name, with the extension as its last part
        if (!file.isEmpty()) {
            QVERIFY(text::isPlainFileName(file));
            QCOMPARE(QFileInfo(file).suffix(), QStringLiteral("QR2"));
        }
    }

    void fileStaysInsideItsFolder()
    {
        QTemporaryDir dir;
        // Without a real folder the path comparisons below would say nothing, so the test stops
        // here.
        QVERIFY(dir.isValid());
        const QString path = text::fileInFolder(dir.path(), QStringLiteral("../fuera/Listado.pdf"));
        // The name is cleaned before it is joined: ../ becomes two underscores and the inner slash
        // a third, which leaves one file directly in the folder.
        QCOMPARE(path, QDir(dir.path()).filePath(QStringLiteral("__fuera_Listado.pdf")));
        QCOMPARE(QFileInfo(path).absoluteDir(), QDir(dir.path()));
        // Two dots alone give a file called _ and not the parent folder.
        QCOMPARE(text::fileInFolder(dir.path(), QStringLiteral("..")), QDir(dir.path()).filePath(QStringLiteral("_")));
        // An empty name must give an empty path; joining it would give the folder itself.
        QCOMPARE(text::fileInFolder(dir.path(), QStringLiteral(" . ")), QString());
    }
};

QTEST_GUILESS_MAIN(tst_FileName)
#include "tst_filename.moc"
