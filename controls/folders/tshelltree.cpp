#include "controls/folders/tshelltree.h"

#include "core/mensajes/mensajes.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWheelEvent>

namespace {

// Renames through the model; a name the file system refuses is said, and the folder keeps its name.
class RenameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const QString before = index.data(Qt::EditRole).toString();
        QStyledItemDelegate::setModelData(editor, model, index);
        const QString after = editor->property("text").toString();
        if (after != before && index.data(Qt::EditRole).toString() == before)
            MostrarAviso(QStringLiteral("No se puede cambiar el nombre de la carpeta \"%1\" por \"%2\".").arg(before, after));
    }
};

} // namespace

TShellTree::TShellTree(QWidget *parent)
    : QTreeView(parent)
    , m_model(new QFileSystemModel(this))
{
    m_model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    // Names may be edited (the context menu's "Cambiar nombre", F2); nothing else changes files.
    m_model->setReadOnly(false);
    m_model->setRootPath(QDir::rootPath());
    // Made before the view and its selection model listen to the model, so that this runs first
    // when the selected row goes: the selection model then moves the current row to a neighbour,
    // which the user did not choose.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex &parent, int first, int last) {
        for (QModelIndex up = currentIndex(); up.isValid(); up = up.parent())
            if (up.parent() == parent && up.row() >= first && up.row() <= last) {
                m_removingSelected = true;
                m_reselect = m_model->filePath(currentIndex());
                return;
            }
    });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (!m_removingSelected)
            return;
        selectionModel()->clear();
        m_removingSelected = false;
        if (!QFileInfo(m_reselect).isDir())
            m_reselect.clear();
        emit selectedFolderChanged();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] {
        if (m_reselect.isEmpty())
            return;
        const QModelIndex back = m_model->index(m_reselect);
        if (back.isValid())
            setCurrentIndex(back);
    });
    setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setIndentation(19);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setItemDelegate(new RenameDelegate(this));
    resize(170, 270);
    connect(m_model, &QFileSystemModel::fileRenamed, this,
            [this](const QString &folder, const QString &oldName, const QString &newName) {
                emit folderRenamed(QDir::toNativeSeparators(QDir(folder).filePath(oldName)),
                                   QDir::toNativeSeparators(QDir(folder).filePath(newName)));
            });
    // The model reads folders on a thread of its own and sorts their rows afterwards: a folder
    // chosen before its parents were read moves down as they fill, and is brought back into view.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this] {
        if (m_target.isValid())
            QTimer::singleShot(0, this, [this] { followTarget(); });
    });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { followTarget(); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { m_target = QPersistentModelIndex(); });
}

void TShellTree::followTarget()
{
    if (m_target.isValid() && currentIndex() == m_target)
        scrollTo(m_target);
}

QModelIndex TShellTree::rootNode() const
{
    return m_model->index(QDir::rootPath());
}

QString TShellTree::path() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return QString();
    const QFileInfo info = m_model->fileInfo(selected.first());
    if (info.filePath().isEmpty() || !info.isDir())
        return QString();
    return QDir::toNativeSeparators(info.absoluteFilePath());
}

QString TShellTree::normalisePath(const QString &path)
{
    if (path.trimmed().isEmpty())
        return QString();
    QString current = QDir::cleanPath(QDir::current().absoluteFilePath(QDir::fromNativeSeparators(path)));
    const QString root = QDir::rootPath();
    while (!QFileInfo(current).isDir() && current.size() > root.size()) {
        const qsizetype slash = current.lastIndexOf(QLatin1Char('/'));
        current = slash <= 0 ? root : current.left(slash);
    }
    return QFileInfo(current).isDir() ? current : QString();
}

void TShellTree::setPath(const QString &path)
{
    const QString target = normalisePath(path);
    const QModelIndex node = target.isEmpty() ? rootNode() : m_model->index(target);
    if (!node.isValid())
        return;
    for (QModelIndex up = node.parent(); up.isValid(); up = up.parent())
        expand(up);
    expand(node);
    setCurrentIndex(node);
    scrollTo(node);
    m_target = node;
}

void TShellTree::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    if (m_removingSelected)
        return;
    m_reselect.clear();
    emit selectedFolderChanged();
}

void TShellTree::keyPressEvent(QKeyEvent *event)
{
    m_target = QPersistentModelIndex();
    QTreeView::keyPressEvent(event);
}

void TShellTree::wheelEvent(QWheelEvent *event)
{
    m_target = QPersistentModelIndex();
    QTreeView::wheelEvent(event);
}

// The right button never moves the selection: the folder chosen is the one the user clicked with
// the left button or reached with the keyboard.
void TShellTree::mousePressEvent(QMouseEvent *event)
{
    m_target = QPersistentModelIndex();
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void TShellTree::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

void TShellTree::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

void TShellTree::contextMenuEvent(QContextMenuEvent *event)
{
    // From the keyboard the selected node, the menu at the middle of its text; from the mouse the
    // node under the pointer. No node, no menu.
    QModelIndex node;
    QPoint where;
    if (event->reason() == QContextMenuEvent::Keyboard) {
        node = currentIndex();
        where = visualRect(node).center();
    } else {
        node = indexAt(event->pos());
        where = event->pos();
    }
    if (!node.isValid())
        return;
    event->accept();
    QMenu *menu = contextMenu(node);
    menu->exec(viewport()->mapToGlobal(where));
    delete menu;
}

QMenu *TShellTree::contextMenu(const QModelIndex &node)
{
    if (!node.isValid())
        return nullptr;
    const QPersistentModelIndex target(node);
    auto *menu = new QMenu(this);
    QAction *create = menu->addAction(QStringLiteral("Nueva carpeta"));
    create->setObjectName(QStringLiteral("NuevaCarpeta"));
    const QFileInfo info = m_model->fileInfo(node);
    create->setEnabled(info.isDir() && info.isWritable());
    connect(create, &QAction::triggered, this, [this, target] { newFolder(target); });
    QAction *renameAction = menu->addAction(QStringLiteral("Cambiar nombre"));
    renameAction->setObjectName(QStringLiteral("CambiarNombre"));
    // the root and folders whose parent this user cannot write keep their names
    renameAction->setEnabled(node != rootNode() && QFileInfo(info.absolutePath()).isWritable());
    connect(renameAction, &QAction::triggered, this, [this, target] { rename(target); });
    return menu;
}

QModelIndex TShellTree::newFolder(const QModelIndex &node)
{
    if (!node.isValid())
        return {};
    const QDir folder(m_model->filePath(node));
    const QString base = QStringLiteral("Nueva carpeta");
    QString name = base;
    for (int n = 2; folder.exists(name); ++n)
        name = QStringLiteral("%1 (%2)").arg(base).arg(n);
    const QModelIndex created = m_model->mkdir(node, name);
    if (!created.isValid()) {
        MostrarAviso(QStringLiteral("No se puede crear la carpeta \"%1\" en %2.")
                         .arg(name, QDir::toNativeSeparators(folder.absolutePath())));
        return {};
    }
    expand(node);
    scrollTo(created);
    edit(created);
    return created;
}

void TShellTree::rename(const QModelIndex &node)
{
    if (!node.isValid() || node == rootNode())
        return;
    scrollTo(node);
    edit(node);
}
