#include "controls/folders/tformseleccionardirectorio.h"
#include "controls/folders/tshelltree.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class tst_FolderChooser : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString sub(const QString &relative) const { return QDir::cleanPath(m_dir.path() + QLatin1Char('/') + relative); }

    QStringList listedChildren(TShellTree &tree, const QString &folder)
    {
        QFileSystemModel *model = tree.fileSystemModel();
        // The model reads a folder on a thread of its own and says when it has read it whole: the
        // rows are taken then, not after a guess at how long the reading takes.
        QSignalSpy cargadas(model, &QFileSystemModel::directoryLoaded);
        const QModelIndex parent = model->index(folder);
        model->fetchMore(parent);
        QStringList names;
        const auto leida = [&] {
            for (const QList<QVariant> &a : cargadas)
                if (QDir::cleanPath(a.value(0).toString()) == QDir::cleanPath(folder))
                    return true;
            return false;
        };
        if (!QTest::qWaitFor(leida, 60000))
            return {};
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

    void opensOnTheHomeFolderWithTheEditBoxEmpty()
    {
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", sub(QStringLiteral("Año 2024")).toUtf8());
        TFormSeleccionarDirectorio dialog;
        qputenv("HOME", home);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("  Ventana Selección de Directorio"));
        QCOMPARE(dialog.Direccion->path(), sub(QStringLiteral("Año 2024")));
        QVERIFY(dialog.Direccion->isExpanded(dialog.Direccion->currentIndex()));
        QVERIFY(dialog.Listados->text().isEmpty());
        QCOMPARE(dialog.Aceptar->text(), QStringLiteral("&Aceptar"));
        QCOMPARE(dialog.Cancelar->text(), QStringLiteral("&Salir"));
    }

    // A home folder among many others is in view once its folders are read, not only selected
    // somewhere below the first rows the tree showed before they were read.
    void theHomeFolderIsInViewOnceItsFoldersAreRead()
    {
        for (int i = 0; i < 150; ++i)
            QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Muchas/a%1").arg(i, 3, 10, QLatin1Char('0'))));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Muchas/zz casa")));
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", sub(QStringLiteral("Muchas/zz casa")).toUtf8());
        TFormSeleccionarDirectorio dialog;
        qputenv("HOME", home);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        TShellTree *tree = dialog.Direccion;
        QFileSystemModel *model = tree->fileSystemModel();
        QCOMPARE(tree->path(), sub(QStringLiteral("Muchas/zz casa")));
        // every folder of the way read and sorted, the home folder is among the rows shown
        const QModelIndex muchas = model->index(sub(QStringLiteral("Muchas")));
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(muchas), 151, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex())), 10000);
        QCOMPARE(tree->path(), sub(QStringLiteral("Muchas/zz casa")));
        QVERIFY(dialog.Listados->text().isEmpty());
        // a folder made while the tree shows other rows comes into view, its name being edited
        tree->verticalScrollBar()->setValue(0);
        const QModelIndex nueva = tree->newFolder(muchas);
        QVERIFY(nueva.isValid());
        QTRY_VERIFY(tree->viewport()->rect().contains(tree->visualRect(nueva)));
        QVERIFY(tree->findChild<QLineEdit *>());
        QTest::keyClick(tree->findChild<QLineEdit *>(), Qt::Key_Escape);
    }

    // Once the user moves in the tree (the wheel, a click on a folder's arrow) the tree no longer
    // goes back to the home folder when a folder has been read.
    void theTreeStaysWhereTheUserMovedIt_data()
    {
        QTest::addColumn<bool>("rueda");
        QTest::newRow("the wheel") << true;
        QTest::newRow("a click on an arrow") << false;
    }
    void theTreeStaysWhereTheUserMovedIt()
    {
        QFETCH(bool, rueda);
        for (int i = 0; i < 150; ++i)
            QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Otras/b%1").arg(i, 3, 10, QLatin1Char('0'))));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Otras/zz casa")));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Arriba/dentro")));
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", sub(QStringLiteral("Otras/zz casa")).toUtf8());
        TFormSeleccionarDirectorio dialog;
        qputenv("HOME", home);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        TShellTree *tree = dialog.Direccion;
        QFileSystemModel *model = tree->fileSystemModel();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(model->index(sub(QStringLiteral("Otras")))), 151, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex())), 10000);
        QScrollBar *barra = tree->verticalScrollBar();
        if (rueda) {
            // the home folder sits below 151 others: the tree has scrolled down to it before the
            // user turns the wheel back up (at the top still, no wheel would turn at all); each
            // turn moves at least one step, and the temporary folder's parent may hold any number
            // of folders above ours
            QTRY_VERIFY_WITH_TIMEOUT(barra->value() > 0, 10000);
            const int vueltas = barra->maximum() + 1;
            for (int i = 0; i < vueltas && barra->value() > 0; ++i) {
                const QPointF centro = QPointF(tree->viewport()->rect().center());
                QWheelEvent giro(centro, tree->viewport()->mapToGlobal(centro), QPoint(), QPoint(0, 120), Qt::NoButton,
                                 Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(tree->viewport(), &giro);
            }
        } else {
            // the arrow of the first folder under the root that is not open yet, at the top of the
            // tree; the root is read in the background, and until it has been it holds only the
            // folders on the way to the home folder, all of them open
            const QModelIndex raiz = tree->rootNode();
            QModelIndex flecha;
            const auto buscar = [&] {
                barra->setValue(0);
                for (int row = 0; row < model->rowCount(raiz) && !flecha.isValid(); ++row) {
                    const QModelIndex i = model->index(row, 0, raiz);
                    if (!tree->isExpanded(i) && tree->viewport()->rect().contains(tree->visualRect(i)))
                        flecha = i;
                }
                return flecha.isValid();
            };
            QTRY_VERIFY_WITH_TIMEOUT(buscar(), 10000);
            const QRect r = tree->visualRect(flecha);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(r.left() - tree->indentation() / 2, r.center().y()));
            QTRY_VERIFY(tree->isExpanded(flecha));
        }
        QCOMPARE(barra->value(), 0);
        // another folder is read: the tree stays where the user left it
        QSignalSpy leidas(model, &QFileSystemModel::directoryLoaded);
        const QModelIndex arriba = model->index(sub(QStringLiteral("Arriba")));
        tree->expand(arriba);
        model->fetchMore(arriba);
        QTRY_VERIFY_WITH_TIMEOUT(!leidas.isEmpty(), 60000);
        QTest::qWait(50);
        QCOMPARE(barra->value(), 0);
        QCOMPARE(tree->path(), sub(QStringLiteral("Otras/zz casa")));
    }

    // The menu key opens the menu of the selected folder, wherever the pointer is; the tree shows
    // the folders' names alone (no size, kind or date columns).
    void theMenuKeyActsOnTheSelectedFolder()
    {
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Teclado")));
        TFormSeleccionarDirectorio dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        TShellTree *tree = dialog.Direccion;
        for (int column = 1; column < tree->fileSystemModel()->columnCount(); ++column)
            QVERIFY(tree->isColumnHidden(column));
        tree->setPath(sub(QStringLiteral("Teclado")));
        QTimer::singleShot(0, [] {
            if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                if (QAction *nueva = popup->findChild<QAction *>(QStringLiteral("NuevaCarpeta")))
                    nueva->trigger();
                popup->close();
            }
        });
        QContextMenuEvent tecla(QContextMenuEvent::Keyboard, QPoint(1, 1), tree->viewport()->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(tree->viewport(), &tecla);
        QTRY_VERIFY(QFileInfo(sub(QStringLiteral("Teclado/Nueva carpeta"))).isDir());
        if (QLineEdit *editor = tree->findChild<QLineEdit *>())
            QTest::keyClick(editor, Qt::Key_Escape);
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
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", m_dir.path().toUtf8());
        TFormSeleccionarDirectorio dialog;
        qputenv("HOME", home);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!dialog.Aceptar->isEnabled());
        dialog.accept();  // what Return would do
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.chosenFolder(), QString());

        dialog.Direccion->setFocus();
        QTRY_VERIFY(dialog.Direccion->model()->rowCount(dialog.Direccion->currentIndex()) > 0);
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

    // A right-click opens the menu of the folder under the pointer and leaves the choice alone:
    // the box, the selection and the folder "Aceptar" gives stay the one clicked before.
    void aRightClickLeavesTheChosenFolderAlone()
    {
        TFormSeleccionarDirectorio dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        TShellTree *tree = dialog.Direccion;
        tree->setPath(sub(QStringLiteral("Listados")));  // opens the way to it
        const QModelIndex listados = tree->currentIndex();
        tree->scrollTo(listados);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(listados).center());
        QCOMPARE(dialog.Listados->text(), sub(QStringLiteral("Listados")));

        // the other folder is on screen; the selection is still where the user clicked
        const QModelIndex otra = tree->fileSystemModel()->index(sub(QStringLiteral("Año 2024")));
        QVERIFY(otra.isValid());
        const QPoint enOtra = tree->visualRect(otra).center();
        QVERIFY(tree->indexAt(enOtra) == otra);
        QStringList menu;
        QTimer::singleShot(0, [&] {
            if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (QAction *a : popup->actions())
                    menu << a->text();
                popup->close();
            }
        });
        QTest::mousePress(tree->viewport(), Qt::RightButton, {}, enOtra);
        QContextMenuEvent pedido(QContextMenuEvent::Mouse, enOtra, tree->viewport()->mapToGlobal(enOtra));
        QApplication::sendEvent(tree->viewport(), &pedido);
        QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, enOtra);
        QCOMPARE(menu, (QStringList{QStringLiteral("Nueva carpeta"), QStringLiteral("Cambiar nombre")}));
        QCOMPARE(tree->path(), sub(QStringLiteral("Listados")));
        QCOMPARE(dialog.Listados->text(), sub(QStringLiteral("Listados")));
        dialog.Aceptar->click();
        QCOMPARE(dialog.chosenFolder(), sub(QStringLiteral("Listados")));
    }

    // "Nueva carpeta" makes a sub-folder of the folder of the menu and lets the user name it
    // in place; a chosen folder renamed shows (and gives) its new name.
    void contextMenuMakesAndRenamesFolders()
    {
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Menu")));
        TFormSeleccionarDirectorio dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        TShellTree *tree = dialog.Direccion;
        tree->setPath(sub(QStringLiteral("Menu")));
        const QModelIndex menu = tree->currentIndex();
        std::unique_ptr<QMenu> acciones(tree->contextMenu(menu));
        QAction *nueva = acciones->findChild<QAction *>(QStringLiteral("NuevaCarpeta"));
        QVERIFY(nueva && nueva->isEnabled());
        nueva->trigger();
        QVERIFY(QFileInfo(sub(QStringLiteral("Menu/Nueva carpeta"))).isDir());
        // the name is being edited: the user types another one
        auto *editor = tree->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Informes"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(QFileInfo(sub(QStringLiteral("Menu/Informes"))).isDir());
        QVERIFY(!QFileInfo::exists(sub(QStringLiteral("Menu/Nueva carpeta"))));
        // a second one, and a third while the name is taken
        QVERIFY(tree->newFolder(menu).isValid());
        QTRY_VERIFY(tree->findChild<QLineEdit *>());
        QTest::keyClick(tree->findChild<QLineEdit *>(), Qt::Key_Escape);
        QTRY_VERIFY(!tree->findChild<QLineEdit *>());
        QVERIFY(tree->newFolder(menu).isValid());
        QVERIFY(QFileInfo(sub(QStringLiteral("Menu/Nueva carpeta (2)"))).isDir());

        // renaming the chosen folder
        tree->setPath(sub(QStringLiteral("Menu/Informes")));
        QCOMPARE(dialog.Listados->text(), sub(QStringLiteral("Menu/Informes")));
        std::unique_ptr<QMenu> otras(tree->contextMenu(tree->currentIndex()));
        QTest::keyClick(tree->findChild<QLineEdit *>(), Qt::Key_Escape);
        QTRY_VERIFY(!tree->findChild<QLineEdit *>());
        otras->findChild<QAction *>(QStringLiteral("CambiarNombre"))->trigger();
        editor = tree->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Informes 2024"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(QFileInfo(sub(QStringLiteral("Menu/Informes 2024"))).isDir());
        // The model reads "Menu" again on a thread of its own: a read taken before the rename
        // drops the renamed row for a moment, and the folder is chosen again when it comes back.
        QTRY_COMPARE(dialog.Listados->text(), sub(QStringLiteral("Menu/Informes 2024")));
        QCOMPARE(tree->path(), dialog.Listados->text());
    }

    // The chosen folder removed by another program: the tree's selection moves to a neighbour,
    // but the dialog does not take it for the user's choice; nothing is chosen until the user
    // picks again.
    void aChosenFolderRemovedElsewhereIsNoLongerChosen()
    {
        for (const char *nombre : {"Vecinas/A", "Vecinas/B", "Vecinas/C"})
            QVERIFY(QDir(m_dir.path()).mkpath(QString::fromLatin1(nombre)));
        TFormSeleccionarDirectorio dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        TShellTree *tree = dialog.Direccion;
        QFileSystemModel *model = tree->fileSystemModel();
        tree->setPath(sub(QStringLiteral("Vecinas")));
        const QModelIndex vecinas = model->index(sub(QStringLiteral("Vecinas")));
        QTRY_COMPARE(model->rowCount(vecinas), 3);
        tree->setCurrentIndex(model->index(sub(QStringLiteral("Vecinas/B"))));
        QCOMPARE(dialog.Listados->text(), sub(QStringLiteral("Vecinas/B")));
        QVERIFY(dialog.Aceptar->isEnabled());
        QVERIFY(QDir(sub(QStringLiteral("Vecinas"))).rmdir(QStringLiteral("B")));
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(vecinas), 2, 10000);
        QCOMPARE(dialog.Listados->text(), QString());
        QVERIFY(!dialog.Aceptar->isEnabled());
        dialog.Aceptar->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.chosenFolder(), QString());
        // a click chooses again
        tree->setCurrentIndex(model->index(sub(QStringLiteral("Vecinas/C"))));
        QCOMPARE(dialog.Listados->text(), sub(QStringLiteral("Vecinas/C")));
        QVERIFY(dialog.Aceptar->isEnabled());
    }

    void thePromptShowsWholeWithoutScrollBars()
    {
        TFormSeleccionarDirectorio dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!dialog.Memo1->verticalScrollBar()->isVisible());
        QVERIFY(!dialog.Memo1->horizontalScrollBar()->isVisible());
        const QFontMetrics medidas(dialog.Memo1->font());
        const QStringList lineas = dialog.Memo1->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lineas.size(), 3);
        for (const QString &linea : lineas)
            QVERIFY2(medidas.horizontalAdvance(linea) <= dialog.Memo1->viewport()->width(), qPrintable(linea));
        QVERIFY(3 * medidas.lineSpacing() <= dialog.Memo1->viewport()->height());
        QVERIFY(dialog.Memo1->geometry().right() <= dialog.width());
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
