/*
 * Checks a per-user desktop of option groups, from its ini file to its buttons, together with the
 * dialog that edits the groups and the tree from which options are picked. Desktop tests with
 * groups of their own write the ini bytes first, then build the form and call CargarOpciones; the
 * dialog test that saves goes the other way and reads the file back. The forms reach the main
 * window through the callbacks of FakeMainWindow, so a click on a button ends up in its run list.
 * Tests that touch the disk use a QTemporaryDir of their own.
 */
#include "controls/desktop/escritorioacciones.h"
#include "controls/desktop/escritoriofile.h"
#include "controls/desktop/tformconfiguracionescritoriotessarasql.h"
#include "controls/desktop/tformconfiguracionescritoriotessarasqlmenu.h"
#include "controls/desktop/tformescritorio.h"
#include "platform/ini/inifile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// A file that cannot be opened gives empty bytes, the same result as an empty file.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opens without text mode, so the \r\n in the test data reaches the disk unchanged on every
// platform. A failing QVERIFY marks the test as failed but returns from this helper alone, not
// from the test that called it.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

//! A main window with three actions, one of them disabled.
struct FakeMainWindow
{
    // Captions carried out, in click order; a refused caption leaves no entry.
    QStringList run;
    QStringList enabled{QStringLiteral("Último Precio"), QStringLiteral("Listado Vencimientos de Pagos")};

    // The lambdas keep the this pointer and read the enabled list at call time, so this object
    // must outlive the forms that receive them. The tests declare it before the form, which makes
    // it the later one to be destroyed.
    EscritorioAcciones acciones()
    {
        EscritorioAcciones a;
        a.opcionHabilitada = [this](const QString &c) { return enabled.contains(c); };
        a.ejecutarOpcion = [this](const QString &c) {
            // "Listado Clientes" is the disabled action: opcionHabilitada answers false for it,
            // yet running it succeeds. Other captions outside the enabled list return false and
            // are not recorded.
            if (!enabled.contains(c) && c != QStringLiteral("Listado Clientes"))
                return false;
            run << c;
            return true;
        };
        a.menuPrincipal = [] { return QList<MenuEntry>(); };
        return a;
    }
};

// The enabled flag comes after the children, so a disabled leaf has to pass an explicit {} for
// them.
MenuEntry item(const QString &caption, bool visible = true, bool hasAction = false,
               QList<MenuEntry> children = {}, bool enabled = true)
{
    MenuEntry e;
    e.caption = caption;
    e.visible = visible;
    e.hasAction = hasAction;
    e.enabled = enabled;
    e.children = std::move(children);
    return e;
}

// Fields not set here keep the defaults of NodoOpcion; a test that expects a disabled or marked
// node assigns those afterwards.
NodoOpcion nodo(const QString &texto, bool verde = false, QList<NodoOpcion> hijos = {})
{
    NodoOpcion n;
    n.texto = texto;
    n.verde = verde;
    n.hijos = std::move(hijos);
    return n;
}

// Call it before the code that blocks. The timer fires inside the event loop of the modal window
// and closes it, which lets the blocked call return; with no modal window after 50 ms it does
// nothing.
void closeModalSoon()
{
    QTimer::singleShot(50, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
}

} // namespace

class tst_Escritorio : public QObject
{
    Q_OBJECT

private slots:
    void fileNameIsPerUserInTheWorkingFolder()
    {
        QCOMPARE(EscritorioFile::fileName(QStringLiteral("/srv/tessara"), QStringLiteral("PEPE")),
                 QStringLiteral("/srv/tessara/EscritorioTessaraSQLPEPE.ini"));
        // A login cannot lead out of the folder.
        const QString cleaned = EscritorioFile::fileName(QStringLiteral("/srv/tessara"), QStringLiteral("../../etc/x"));
        // A slash left over from the login would add a folder to this path, so the equality also
        // proves that the separators are gone.
        QCOMPARE(QFileInfo(cleaned).absolutePath(), QStringLiteral("/srv/tessara"));
        QVERIFY(!cleaned.contains(QStringLiteral("..")));
    }

    // The first load for a user without a file writes the default file but shows nothing; the
    // groups in it appear from the second load on.
    void aNewUserGetsTheDefaultFileAndAnEmptyDesktop()
    {
        QTemporaryDir dir;
        FakeMainWindow main;
        TFormEscritorio desktop(dir.path(), QStringLiteral("ana"), main.acciones());
        desktop.CargarOpciones(0);
        // Compared as raw bytes, so encoding and line ends count as well as keys and values.
        QCOMPARE(readBytes(dir.filePath(QStringLiteral("EscritorioTessaraSQLana.ini"))),
                 readBytes(QStringLiteral(MIRANDEL_TEST_DATA_DIR "/EscritorioTessaraSQL-nuevo.ini")));
        QVERIFY(desktop.grupos().isEmpty());
        QVERIFY(desktop.opciones().isEmpty());
        // The next load shows "Mis Favoritos", still without options.
        desktop.CargarOpciones(0);
        QCOMPARE(desktop.grupos().size(), 1);
        QCOMPARE(desktop.grupos()[0].nombre, QStringLiteral("Mis Favoritos"));
    }

    void hiddenGroupsStayHidden()
    {
        QTemporaryDir dir;
        // \xda is the single byte for "Ú" in Latin-1; the escape ends there because "l" is no hex
        // digit. GRUPO3 has no GrupoVisible3 key and still shows, so a missing key counts as
        // visible. That is why groups 4 to 7 are switched off explicitly.
        writeBytes(dir.filePath(QStringLiteral("EscritorioTessaraSQLana.ini")),
                   "[GRUPO1]\r\nNombreGrupo1=Mis Favoritos\r\nGrupoVisible1=1\r\nOpcion1Grupo1=\xdaltimo Precio\r\n"
                   "[GRUPO2]\r\nNombreGrupo2=Compras\r\nGrupoVisible2=0\r\nOpcion1Grupo2=Listado Clientes\r\n"
                   "[GRUPO3]\r\nNombreGrupo3=Sin clave de visibilidad\r\nIconoGrupo3=4\r\n"
                   "[GRUPO4]\r\nGrupoVisible4=0\r\n[GRUPO5]\r\nGrupoVisible5=0\r\n"
                   "[GRUPO6]\r\nGrupoVisible6=0\r\n[GRUPO7]\r\nGrupoVisible7=0\r\n");
        FakeMainWindow main;
        TFormEscritorio desktop(dir.path(), QStringLiteral("ana"), main.acciones());
        desktop.CargarOpciones(0);
        QStringList shown;
        for (const GrupoEscritorio &g : desktop.grupos())
            shown << g.nombre;
        QCOMPARE(shown, (QStringList{QStringLiteral("Mis Favoritos"), QStringLiteral("Sin clave de visibilidad")}));
        // The result is packed: GRUPO3 sits at index 1 because the hidden GRUPO2 takes no place.
        // Its number is not its index.
        QCOMPARE(desktop.grupos()[1].icono, 4);
    }

    void unknownCaptionsAreGhostedAndInert()
    {
        QTemporaryDir dir;
        // The second caption differs from an enabled one by its "&" alone, which is enough to make
        // it unknown. The empty third one is skipped without ending the list, so Opcion4Grupo1
        // becomes options[2].
        writeBytes(dir.filePath(QStringLiteral("EscritorioTessaraSQLana.ini")),
                   "[GRUPO1]\r\nNombreGrupo1=Mis Favoritos\r\n"
                   "Opcion1Grupo1=\xdaltimo Precio\r\n"
                   "Opcion2Grupo1=&Listado Vencimientos de Pagos\r\n"
                   "Opcion3Grupo1=\r\n"
                   "Opcion4Grupo1=Listado Vencimientos de Pagos\r\n");
        FakeMainWindow main;
        TFormEscritorio desktop(dir.path(), QStringLiteral("ana"), main.acciones());
        desktop.CargarOpciones(0);
        const QList<QToolButton *> options = desktop.opciones();
        QCOMPARE(options.size(), 3); // the empty option is no option
        QCOMPARE(options[0]->text(), QStringLiteral("Último Precio"));
        QVERIFY(options[0]->isEnabled());
        QCOMPARE(options[1]->text(), QStringLiteral("&Listado Vencimientos de Pagos"));
        QVERIFY(!options[1]->isEnabled());
        // QAbstractButton::click() does nothing on a disabled button, so the callback is not
        // reached.
        options[1]->click();
        QVERIFY(main.run.isEmpty());
        options[0]->click();
        options[2]->click();
        QCOMPARE(main.run, (QStringList{QStringLiteral("Último Precio"), QStringLiteral("Listado Vencimientos de Pagos")}));
    }

    // The limit applies on reading. writeGroups stores all 22 options, and visibleGroups then
    // drops numbers 21 and 22.
    void onlyTwentyOptionsAreLoaded()
    {
        IniFile ini;
        GrupoEscritorio grupo;
        grupo.numero = 1;
        grupo.nombre = QStringLiteral("Mis Favoritos");
        for (int j = 1; j <= 22; ++j)
            grupo.opciones << QStringLiteral("Opción %1").arg(j);
        EscritorioFile::writeGroups(ini, {grupo});
        QCOMPARE(ini.readString(QStringLiteral("GRUPO1"), QStringLiteral("Opcion22Grupo1")), QStringLiteral("Opción 22"));
        const QList<GrupoEscritorio> loaded = EscritorioFile::visibleGroups(ini);
        QCOMPARE(loaded[0].opciones.size(), 20);
        QCOMPARE(loaded[0].opciones.last(), QStringLiteral("Opción 20"));
    }

    // Removing a group hides it and keeps its data in the file, and adding a group brings the
    // hidden one back.
    void removingAGroupKeepsItsNameAndOptions()
    {
        QTemporaryDir dir;
        const QString file = EscritorioFile::fileName(dir.path(), QStringLiteral("ana"));
        FakeMainWindow main;
        {
            TFormConfiguracionEscritorioTessaraSQL dialog(file, main.acciones());
            dialog.SBNuevoGrupoClick();
            dialog.seleccionarGrupo(2);
            QVERIFY(!dialog.EditNombreGrupo->isReadOnly());
            // The text of the panel is the group's name: it is what gets saved as NombreGrupo2.
            // The panel list is indexed by group number, starting at 1.
            dialog.ListaPanelesIzquierda[2]->setText(QStringLiteral("Compras"));
            dialog.anadirOpciones({QStringLiteral("Último Precio"), QStringLiteral("Listado Resumen Facturas")});
            dialog.quitarGrupo(2);
            QVERIFY(dialog.guardar());
        }
        IniFile ini(file);
        QVERIFY(ini.load());
        QCOMPARE(ini.readString(QStringLiteral("GRUPO2"), QStringLiteral("NombreGrupo2")), QStringLiteral("Compras"));
        // The default of 9 tells a stored 0 from a missing key, which would read as 9.
        QCOMPARE(ini.readInteger(QStringLiteral("GRUPO2"), QStringLiteral("GrupoVisible2"), 9), 0);
        QCOMPARE(ini.readString(QStringLiteral("GRUPO2"), QStringLiteral("Opcion1Grupo2")), QStringLiteral("Último Precio"));
        // Looks at the raw bytes because reading through IniFile would not show that "Ú" is saved
        // as one byte and the line ends in \r\n.
        QVERIFY(readBytes(file).contains("Opcion1Grupo2=\xdaltimo Precio\r\n"));
        QCOMPARE(ini.readInteger(QStringLiteral("GRUPO1"), QStringLiteral("GuardarEnFavoritos1"), 9), 1);
        QCOMPARE(ini.readInteger(QStringLiteral("GRUPO2"), QStringLiteral("GuardarEnFavoritos2"), 9), 0);

        TFormConfiguracionEscritorioTessaraSQL again(file, main.acciones());
        // isHidden() is used since this dialog is not shown: isVisible() would be false for every
        // panel, removed or not.
        QVERIFY(again.ListaPanelesIzquierda[2]->isHidden());
        // No empty group is made here. Group 2 is the one shown again, with its old name and both
        // options.
        again.SBNuevoGrupoClick();
        QVERIFY(!again.ListaPanelesIzquierda[2]->isHidden());
        again.seleccionarGrupo(2);
        QCOMPARE(again.EditNombreGrupo->text(), QStringLiteral("Compras"));
        QCOMPARE(again.ListBoxOpciones->count(), 2);
    }

    void groupOneCannotBeRenamed()
    {
        QTemporaryDir dir;
        FakeMainWindow main;
        // The file does not exist yet, so the name checked below comes from the defaults.
        TFormConfiguracionEscritorioTessaraSQL dialog(EscritorioFile::fileName(dir.path(), QStringLiteral("ana")),
                                                      main.acciones());
        QCOMPARE(dialog.GrupoSeleccionado, 1);
        QVERIFY(dialog.EditNombreGrupo->isReadOnly());
        QCOMPARE(dialog.EditNombreGrupo->text(), QStringLiteral("Mis Favoritos"));
        // Group 1 has no remove button, so code that walks this list must expect a null entry.
        QVERIFY(dialog.ListaBotonesQuitarPaneles[1] == nullptr);
    }

    void aFailedSaveKeepsTheDialogOpen()
    {
        QTemporaryDir dir;
        FakeMainWindow main;
        // The folder "no/existe" is missing inside the temporary one, so the file cannot be
        // created.
        TFormConfiguracionEscritorioTessaraSQL dialog(dir.filePath(QStringLiteral("no/existe/E.ini")), main.acciones());
        // Has to be scheduled first: guardar() can wait in a modal message, and a later line would
        // not run until that was closed.
        closeModalSoon();
        QVERIFY(!dialog.guardar());
    }

    void pickerTreeFollowsTheMainMenu()
    {
        // At the top only a blank item and "Utilidades" are visible; the report menus and
        // "Ver" are hidden.
        const QList<MenuEntry> menu{
            item(QStringLiteral("  ")),
            item(QStringLiteral("&Ventas"), false, false,
                 {item(QStringLiteral("Último Precio"), true, true), item(QStringLiteral("-")),
                  item(QStringLiteral("Listado &Albaranes"), true, true)}),
            item(QStringLiteral("Cobros"), false, false,
                 {item(QStringLiteral("Listado Vencimientos de Pagos"), true, true, {}, false),
                  item(QStringLiteral("Oculta"), false, true)}),
            item(QStringLiteral("Utilidades"), true, false,
                 {item(QStringLiteral("Mantenimiento Listados"), true, true),
                  item(QStringLiteral("  |  ")),
                  item(QStringLiteral("Importación de Listados"), true, true)}),
            item(QStringLiteral("Ver"), false, false,
                 {item(QStringLiteral("Ayuda"), true, true), item(QStringLiteral("Ocultar barra de estado"), true, true)}),
        };
        // The one entry with an action that is disabled in the menu: it stays in the tree and
        // stays green, but is marked and not enabled.
        NodoOpcion vencimientos = nodo(QStringLiteral("Listado Vencimientos de Pagos"), true);
        vencimientos.habilitado = false;
        vencimientos.marcado = true;
        // Items under the hidden "Ventas" and "Cobros" move into "Utilidades", ahead of its own,
        // while those under "Ver" go to the top level. "-" and "  |  " are dropped as separators,
        // "Oculta" as invisible, and "Listado &Albaranes" loses its "&". The blank top item stays.
        const QList<NodoOpcion> expected{
            nodo(QStringLiteral("  ")),
            nodo(QStringLiteral("Utilidades"), false,
                 {nodo(QStringLiteral("Último Precio"), true), nodo(QStringLiteral("Listado Albaranes"), true),
                  vencimientos, nodo(QStringLiteral("Mantenimiento Listados"), true),
                  nodo(QStringLiteral("Importación de Listados"), true)}),
            nodo(QStringLiteral("Ayuda"), true),
            nodo(QStringLiteral("Ocultar barra de estado"), true),
        };
        QCOMPARE(arbolOpciones(menu), expected);
    }

    void onlyGreenEnabledNodesCanBeAdded()
    {
        const QList<MenuEntry> menu{
            item(QStringLiteral("Utilidades"), true, false,
                 {item(QStringLiteral("Último Precio"), true, true),
                  item(QStringLiteral("Sin acción"), true, false),
                  item(QStringLiteral("Desactivada"), true, true, {}, false)})};
        QStringList added;
        TFormConfiguracionEscritorioTessaraSQLMenu picker(menu, [&added](const QString &c) { added << c; });
        QTreeWidgetItem *utilidades = picker.ArbolOpciones->topLevelItem(0);
        // anadirSeleccionada() works on the current item, so the node is made current first.
        const auto tryAdd = [&](QTreeWidgetItem *node) {
            picker.ArbolOpciones->setCurrentItem(node);
            picker.anadirSeleccionada();
        };
        // Three ways to be refused: a submenu, an enabled item without an action, and an item with
        // an action that is disabled.
        tryAdd(utilidades);
        tryAdd(utilidades->child(1));
        tryAdd(utilidades->child(2));
        QVERIFY(added.isEmpty());
        tryAdd(utilidades->child(0));
        tryAdd(utilidades->child(0)); // the same caption may be added twice
        QCOMPARE(added, (QStringList{QStringLiteral("Último Precio"), QStringLiteral("Último Precio")}));
        QCOMPARE(utilidades->child(0)->foreground(0).color(), QColor(0, 128, 0));
    }
};

// Runs the private slots as tests. The moc include that follows is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(tst_Escritorio)
#include "tst_escritorio.moc"
