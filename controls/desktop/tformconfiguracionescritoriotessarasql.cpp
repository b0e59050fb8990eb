/*
 * Builds the dialog that edits the groups of the desktop file and writes them back. The group
 * number indexes parallel lists: a group's name and visibility live in its panel button on the
 * left, its icon number and options in lists of their own, and the right side shows just the
 * selected group. Edits on the right are copied back to that storage, so selecting another group
 * may overwrite the widgets. The constructor loads the file; saving collects the groups from the
 * storage, and a failed save leaves the dialog open.
 */
#include "controls/desktop/tformconfiguracionescritoriotessarasql.h"

#include "controls/desktop/tformconfiguracionescritoriotessarasqlmenu.h"
#include "controls/desktop/tformescritorio.h"
#include "platform/ini/inifile.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

TFormConfiguracionEscritorioTessaraSQL::TFormConfiguracionEscritorioTessaraSQL(
    QString fileName, EscritorioAcciones acciones, QWidget *parent)
    : QDialog(parent)
    , m_fileName(std::move(fileName))
    , m_acciones(std::move(acciones))
{
    setWindowTitle(QStringLiteral("Configuración del Escritorio"));

    // Left: the seven group panels, the remove buttons of 2 … 7 and "Añadir Grupo".
    auto *izquierda = new QGridLayout;
    izquierda->addWidget(new QLabel(QStringLiteral("Grupos Disponibles"), this), 0, 0, 1, 2);
    // One slot more than there are groups, so that the group number is the index. Slot 0 stays
    // unused, and so does slot 1 of the remove buttons, since group 1 cannot be removed.
    ListaPanelesIzquierda.resize(EscritorioFile::kGrupos + 1);
    ListaBotonesQuitarPaneles.resize(EscritorioFile::kGrupos + 1);
    ListaOpcionesGrupo.resize(EscritorioFile::kGrupos + 1);
    ListaNumeroIcono.resize(EscritorioFile::kGrupos + 1);
    for (int n = 1; n <= EscritorioFile::kGrupos; ++n) {
        auto *panel = new QToolButton(this);
        panel->setObjectName(QStringLiteral("JvGHPGrupo%1").arg(n));
        panel->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        panel->setIconSize(QSize(32, 32));
        panel->setMinimumWidth(200);
        panel->setText(n == 1 ? QStringLiteral("Mis Favoritos") : QString());
        panel->setIcon(TFormEscritorio::iconoGrupo(0));
        panel->setVisible(n == 1);
        connect(panel, &QToolButton::clicked, this, [this, n] { seleccionarGrupo(n); });
        ListaPanelesIzquierda[n] = panel;
        izquierda->addWidget(panel, n, 0);
        if (n >= 2) {
            auto *quitar = new QToolButton(this);
            quitar->setObjectName(QStringLiteral("SBQuitarGrupo%1").arg(n));
            quitar->setText(QStringLiteral("X"));
            quitar->setToolTip(QStringLiteral("Quita el grupo %1").arg(n));
            quitar->setVisible(false);
            connect(quitar, &QToolButton::clicked, this, [this, n] { quitarGrupo(n); });
            ListaBotonesQuitarPaneles[n] = quitar;
            izquierda->addWidget(quitar, n, 1);
        }
    }
    SBNuevoGrupo = new QPushButton(QStringLiteral("Añadir Grupo"), this);
    SBNuevoGrupo->setToolTip(QStringLiteral("Añadir Nuevo Grupo"));
    connect(SBNuevoGrupo, &QPushButton::clicked, this, &TFormConfiguracionEscritorioTessaraSQL::SBNuevoGrupoClick);
    izquierda->addWidget(SBNuevoGrupo, EscritorioFile::kGrupos + 1, 0, 1, 2);
    // The row below the add button takes the spare height, which keeps the panels together at the
    // top.
    izquierda->setRowStretch(EscritorioFile::kGrupos + 2, 1);

    // Right: the selected group.
    EditNombreGrupo = new QLineEdit(this);
    // textEdited comes from the user's typing and not from setText, so filling the field in
    // seleccionarGrupo does not write back. The panel's text is the stored name; grupos() reads it
    // from there.
    connect(EditNombreGrupo, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (GrupoSeleccionado != 1)
            ListaPanelesIzquierda[GrupoSeleccionado]->setText(text);
        actualizarCabecera();
    });
    ComboBoxExIconos = new QComboBox(this);
    for (int i = 0; i < 10; ++i)
        ComboBoxExIconos->addItem(TFormEscritorio::iconoGrupo(i), QString::number(i));
    // activated, too, is sent for the user's choice only, not for setCurrentIndex. The entries
    // were added in order from 0 to 9, so the index is the icon number itself.
    connect(ComboBoxExIconos, &QComboBox::activated, this, [this](int index) {
        ListaNumeroIcono[GrupoSeleccionado] = index;
        ListaPanelesIzquierda[GrupoSeleccionado]->setIcon(TFormEscritorio::iconoGrupo(index));
        actualizarCabecera();
    });
    m_cabeceraIcono = new QLabel(this);
    m_cabeceraNombre = new QLabel(this);
    ListBoxOpciones = new QListWidget(this);
    ListBoxOpciones->setObjectName(QStringLiteral("ListBoxOpciones"));
    ListBoxOpciones->setDragDropMode(QAbstractItemView::InternalMove);
    ListBoxOpciones->setDefaultDropAction(Qt::MoveAction);
    // A new order from dragging exists only in the widget until it is copied to the group's stored
    // options; without this it would be lost on selecting another group or on saving.
    connect(ListBoxOpciones->model(), &QAbstractItemModel::rowsMoved, this, [this] { reconstruirLista(); });
    BotonAnadirOpcion = new QPushButton(QStringLiteral("Añadir Opción"), this);
    BotonQuitarOpcion = new QPushButton(QStringLiteral("Quitar Opción"), this);
    connect(BotonAnadirOpcion, &QPushButton::clicked, this, &TFormConfiguracionEscritorioTessaraSQL::abrirSelector);
    connect(BotonQuitarOpcion, &QPushButton::clicked, this, &TFormConfiguracionEscritorioTessaraSQL::quitarOpcion);

    auto *contextual = new QMenu(this);
    QAction *anadir = contextual->addAction(QStringLiteral("Añadir Opción"), this,
                                            &TFormConfiguracionEscritorioTessaraSQL::abrirSelector);
    anadir->setShortcut(QKeySequence(Qt::Key_Insert));
    QAction *eliminar = contextual->addAction(QStringLiteral("Eliminar Opcion"), this,
                                              &TFormConfiguracionEscritorioTessaraSQL::quitarOpcion);
    eliminar->setShortcut(QKeySequence(Qt::Key_Delete));
    // The actions belong to the list as well as to the popup menu, so that Insert and Delete work
    // while the menu is closed.
    ListBoxOpciones->addActions({anadir, eliminar});
    ListBoxOpciones->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBoxOpciones, &QListWidget::customContextMenuRequested, this,
            [this, contextual](const QPoint &p) { contextual->popup(ListBoxOpciones->viewport()->mapToGlobal(p)); });

    BotonGuardar = new QPushButton(QStringLiteral("Guardar Cambios"), this);
    BotonCancelar = new QPushButton(QStringLiteral("Cancelar Cambios"), this);
    connect(BotonGuardar, &QPushButton::clicked, this, [this] {
        if (guardar())
            accept();
    });
    connect(BotonCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *derecha = new QVBoxLayout;
    derecha->addWidget(new QLabel(QStringLiteral("Grupo Seleccionado"), this));
    auto *nombre = new QHBoxLayout;
    nombre->addWidget(new QLabel(QStringLiteral("Nombre"), this));
    nombre->addWidget(EditNombreGrupo, 1);
    nombre->addWidget(new QLabel(QStringLiteral("Icono"), this));
    nombre->addWidget(ComboBoxExIconos);
    derecha->addLayout(nombre);
    auto *cabecera = new QHBoxLayout;
    cabecera->addWidget(m_cabeceraIcono);
    cabecera->addWidget(m_cabeceraNombre, 1);
    derecha->addLayout(cabecera);
    derecha->addWidget(new QLabel(QStringLiteral("Opciones de menú"), this));
    derecha->addWidget(ListBoxOpciones, 1);
    auto *botonesOpcion = new QHBoxLayout;
    botonesOpcion->addWidget(BotonAnadirOpcion);
    botonesOpcion->addWidget(BotonQuitarOpcion);
    derecha->addLayout(botonesOpcion);

    auto *cuerpo = new QHBoxLayout;
    cuerpo->addLayout(izquierda);
    cuerpo->addLayout(derecha, 1);
    auto *pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(BotonGuardar);
    pie->addWidget(BotonCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cuerpo, 1);
    layout->addLayout(pie);
    resize(760, 520);

    // Load the file into the panels; without a file the design panels stay.
    if (QFileInfo::exists(m_fileName)) {
        IniFile ini(m_fileName);
        ini.load();
        for (const GrupoEscritorio &grupo : EscritorioFile::allGroups(ini)) {
            const int n = grupo.numero;
            ListaPanelesIzquierda[n]->setText(grupo.nombre);
            ListaPanelesIzquierda[n]->setIcon(TFormEscritorio::iconoGrupo(grupo.icono));
            ListaPanelesIzquierda[n]->setVisible(grupo.visible);
            // Group 1 has no remove button, so its slot must not be dereferenced.
            if (n >= 2)
                ListaBotonesQuitarPaneles[n]->setVisible(grupo.visible);
            ListaNumeroIcono[n] = grupo.icono;
            ListaOpcionesGrupo[n] = grupo.opciones;
        }
    }
    // Comes after the load, because it copies the stored name, icon and options of group 1 into
    // the widgets on the right.
    seleccionarGrupo(1);
}

void TFormConfiguracionEscritorioTessaraSQL::seleccionarGrupo(int n)
{
    // Set first: actualizarCabecera and the edit handlers find their group through this number.
    GrupoSeleccionado = n;
    EditNombreGrupo->setText(ListaPanelesIzquierda[n]->text());
    EditNombreGrupo->setReadOnly(n == 1);
    ComboBoxExIconos->setCurrentIndex(ListaNumeroIcono[n]);
    ListBoxOpciones->clear();
    // Clearing and filling the widget moves no rows, so reconstruirLista is not triggered and the
    // stored options stay as they are.
    ListBoxOpciones->addItems(ListaOpcionesGrupo[n]);
    actualizarCabecera();
}

void TFormConfiguracionEscritorioTessaraSQL::actualizarCabecera()
{
    m_cabeceraNombre->setText(ListaPanelesIzquierda[GrupoSeleccionado]->text());
    m_cabeceraIcono->setPixmap(TFormEscritorio::iconoGrupo(ListaNumeroIcono[GrupoSeleccionado]).pixmap(32, 32));
}

void TFormConfiguracionEscritorioTessaraSQL::SBNuevoGrupoClick()
{
    for (int n = 2; n <= EscritorioFile::kGrupos; ++n) {
        // Takes the lowest hidden number: with groups 1, 2 and 4 shown, group 3 appears. When all
        // seven are shown the click does nothing. The panel comes back with the name, icon and
        // options it had, since quitarGrupo clears none of them.
        if (ListaPanelesIzquierda[n]->isHidden()) {
            ListaPanelesIzquierda[n]->setVisible(true);
            ListaBotonesQuitarPaneles[n]->setVisible(true);
            return;
        }
    }
}

void TFormConfiguracionEscritorioTessaraSQL::quitarGrupo(int n)
{
    // Removing only hides. The group keeps its number and contents and is still saved, marked as
    // not visible, so the other groups are never renumbered.
    ListaPanelesIzquierda[n]->setVisible(false);
    ListaBotonesQuitarPaneles[n]->setVisible(false);
}

void TFormConfiguracionEscritorioTessaraSQL::reconstruirLista()
{
    QStringList opciones;
    for (int i = 0; i < ListBoxOpciones->count(); ++i)
        opciones << ListBoxOpciones->item(i)->text();
    // Replaces the whole stored list with what the widget shows, so it must run while the widget
    // still holds the selected group's options.
    ListaOpcionesGrupo[GrupoSeleccionado] = opciones;
}

// Also called with an empty list after the widget has been changed directly: it then just stores
// the widget's options for the group and makes the last row current.
void TFormConfiguracionEscritorioTessaraSQL::anadirOpciones(const QStringList &captions)
{
    ListBoxOpciones->addItems(captions);
    reconstruirLista();
    if (ListBoxOpciones->count() > 0)
        ListBoxOpciones->setCurrentRow(ListBoxOpciones->count() - 1);
}

void TFormConfiguracionEscritorioTessaraSQL::abrirSelector()
{
    // Calling an empty std::function throws, so without a plugged-in menu the picker opens with no
    // entries.
    const QList<MenuEntry> menu = m_acciones.menuPrincipal ? m_acciones.menuPrincipal() : QList<MenuEntry>();
    // The callback puts a caption in the widget only; the stored options catch up in one go
    // through anadirOpciones once the picker has closed.
    TFormConfiguracionEscritorioTessaraSQLMenu picker(
        menu, [this](const QString &caption) { ListBoxOpciones->addItem(caption); }, this);
    picker.exec();
    anadirOpciones({});
}

void TFormConfiguracionEscritorioTessaraSQL::quitarOpcion()
{
    if (ListBoxOpciones->count() == 0)
        return;
    // Deleting a QListWidgetItem also takes it out of its list. With no current item nothing is
    // removed, but the last row still becomes current below.
    if (QListWidgetItem *item = ListBoxOpciones->currentItem())
        delete item;
    anadirOpciones({});
}

// Returns all groups in number order, hidden ones included, each carrying its own number, from
// which writeGroups derives the section and key names.
QList<GrupoEscritorio> TFormConfiguracionEscritorioTessaraSQL::grupos() const
{
    QList<GrupoEscritorio> out;
    for (int n = 1; n <= EscritorioFile::kGrupos; ++n) {
        GrupoEscritorio grupo;
        grupo.numero = n;
        grupo.nombre = ListaPanelesIzquierda[n]->text();
        grupo.icono = ListaNumeroIcono[n];
        // isHidden tells whether the panel itself was hidden; isVisible would also be false for
        // every panel while the dialog is not on screen.
        grupo.visible = !ListaPanelesIzquierda[n]->isHidden();
        grupo.opciones = ListaOpcionesGrupo[n];
        out << grupo;
    }
    return out;
}

bool TFormConfiguracionEscritorioTessaraSQL::guardar()
{
    // The file is not loaded first, because writeGroups replaces the whole content with the groups
    // held by the dialog.
    IniFile ini(m_fileName);
    EscritorioFile::writeGroups(ini, grupos());
    if (ini.save())
        return true;
    // The user's changes would be lost without a word: say so and keep the dialog open.
    QMessageBox::warning(this, QStringLiteral("Aviso"),
                         QStringLiteral("No se ha podido guardar la configuración del escritorio.\r\n")
                             + ini.errorString());
    return false;
}
