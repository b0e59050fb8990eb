#include "controls/folders/tformseleccionardirectorio.h"
#include "controls/folders/tshelltree.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class tst_FolderChooser : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString sub(const QString &relative) const { return QDir::cleanPath(m_dir.path() + QLatin1Char('/') + relative); }

    QStringList listedChildren(TShellTree &tree, const QString &folder)
    {
        QFileSystemModel *model = tree.fileSystemModel();
        const QModelIndex parent = model->index(folder);
        model->fetchMore(parent);
        QStringList names;
        if (!QTest::qWaitFor([&] { return model->rowCount(parent) >= 2; }, 3000))
            return {};
        QTest::qWait(50);
        for (int row = 0; row < model->rowCount(parent); ++row)
            names << model->fileName(model->index(row, 0, parent));
        names.sort();
        return names;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Listados/L_2")));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Año 2024")));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral(".oculta")));
        QVERIFY(QFile::link(sub(QStringLiteral("Listados")), sub(QStringLiteral("Enlace"))));
        QFile file(sub(QStringLiteral("fichero.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    void normalisePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("an existing folder stays") << "Listados/L_2" << "Listados/L_2";
        QTest::newRow("a missing leaf falls back to its folder") << "Listados/L_2/Nueva" << "Listados/L_2";
        QTest::newRow("several missing levels") << "Listados/x/y/z" << "Listados";
        QTest::newRow("a file gives its folder") << "fichero.txt" << "";
        QTest::newRow("a trailing separator") << "Año 2024/" << "Año 2024";
    }
    void normalisePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(TShellTree::normalisePath(sub(path)), sub(expected));
    }

    void normaliseEmptyAndRelative()
    {
        QCOMPARE(TShellTree::normalisePath(QString()), QString());
        QCOMPARE(TShellTree::normalisePath(QStringLiteral("/")), QStringLiteral("/"));
        const QString saved = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        QCOMPARE(TShellTree::normalisePath(QStringLiteral("Listados/nada")), sub(QStringLiteral("Listados")));
        QDir::setCurrent(saved);
    }

    void listsFoldersOnlyWithoutLinksOrHiddenOnes()
    {
        TShellTree tree;
        QCOMPARE(listedChildren(tree, m_dir.path()), (QStringList{QStringLiteral("Año 2024"), QStringLiteral("Listados")}));
    }

    void selectingAPathGivesItBack()
    {
        TShellTree tree;
        tree.setPath(sub(QStringLiteral("Listados/L_2/NoExiste")));
        QCOMPARE(tree.path(), sub(QStringLiteral("Listados/L_2")));
        tree.setPath(QString());
        QCOMPARE(tree.path(), QDir::rootPath());
    }

    void nothingSelectedGivesAnEmptyPath()
    {
        TShellTree tree;
        QCOMPARE(tree.path(), QString());
    }

    void opensOnTheRootWithTheEditBoxEmpty()
    {
        TFormSeleccionarDirectorio dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("  Ventana Selección de Directorio"));
        QCOMPARE(dialog.Direccion->path(), QDir::rootPath());
        QVERIFY(dialog.Direccion->isExpanded(dialog.Direccion->rootNode()));
        QVERIFY(dialog.Listados->text().isEmpty());
        QCOMPARE(dialog.Aceptar->text(), QStringLiteral("&Aceptar"));
        QCOMPARE(dialog.Cancelar->text(), QStringLiteral("&Salir"));
    }

    void clickingCopiesThePathAndAcceptGivesTheTreesFolder()
    {
        TFormSeleccionarDirectorio dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.Direccion->setPath(sub(QStringLiteral("Listados")));
        const QModelIndex node = dialog.Direccion->currentIndex();
        dialog.Direccion->scrollTo(node);
        QTest::mouseClick(dialog.Direccion->viewport(), Qt::LeftButton, {},
                          dialog.Direccion->visualRect(node).center());
        QCOMPARE(dialog.Listados->text(), sub(QStringLiteral("Listados")));
        dialog.Listados->setText(QStringLiteral("/otra/cosa")); // the edit box does not count
        dialog.Aceptar->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosenFolder(), sub(QStringLiteral("Listados")));
    }

    // The tree opens on the root, which here is a real folder: until one is chosen, the edit
    // box is empty and "Aceptar" gives nothing. Once the keyboard moves to a folder, the box
    // shows the folder that will be used and "Aceptar" gives it.
    void acceptIsRefusedUntilAFolderIsChosen()
    {
        TFormSeleccionarDirectorio dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!dialog.Aceptar->isEnabled());
        dialog.accept();  // what Return would do
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.chosenFolder(), QString());

        dialog.Direccion->setFocus();
        QTRY_VERIFY(dialog.Direccion->model()->rowCount(dialog.Direccion->rootNode()) > 0);
        QTest::keyClick(dialog.Direccion, Qt::Key_Down);
        const QString shown = dialog.Listados->text();
        QVERIFY(!shown.isEmpty());
        QVERIFY(shown != QDir::rootPath());
        QCOMPARE(shown, dialog.Direccion->path());
        QVERIFY(dialog.Aceptar->isEnabled());
        dialog.Aceptar->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosenFolder(), shown);
    }

    void cancelGivesAnEmptyFolder()
    {
        TFormSeleccionarDirectorio dialog;
        dialog.show();
        dialog.Direccion->setPath(sub(QStringLiteral("Listados")));
        dialog.Cancelar->click();
        QCOMPARE(dialog.chosenFolder(), QString());
    }

    void aNewSubFolderAppearsWithoutAction()
    {
        TShellTree tree;
        tree.setPath(sub(QStringLiteral("Listados")));
        QFileSystemModel *model = tree.fileSystemModel();
        const QModelIndex parent = model->index(sub(QStringLiteral("Listados")));
        QTRY_COMPARE(model->rowCount(parent), 1);
        QVERIFY(QDir(sub(QStringLiteral("Listados"))).mkdir(QStringLiteral("Nueva")));
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(parent), 2, 5000);
    }
};

QTEST_MAIN(tst_FolderChooser)
#include "tst_folderchooser.moc"
