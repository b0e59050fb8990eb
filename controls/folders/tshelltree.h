#pragma once

#include <QPersistentModelIndex>
#include <QTreeView>

class QFileSystemModel;
class QMenu;

//! A tree of the file system's folders (no files, no hidden folders, no links), filled as
//! the user expands it and kept current by the file-system model's own watchers.
//!
//! A right-click leaves the selection as it was: it opens the context menu of the folder under
//! the pointer ("Nueva carpeta", "Cambiar nombre"), which acts on that folder alone. F2 renames
//! the selected folder in place.
class TShellTree : public QTreeView
{
    Q_OBJECT

public:
    explicit TShellTree(QWidget *parent = nullptr);

    //! The folder of the selected node; empty when nothing is selected or the node has no
    //! file-system path.
    QString path() const;
    //! Selects the nearest existing folder of the path, expanding the way to it; an empty
    //! result selects the root. The folder is scrolled into view, and again as the folders on
    //! the way are read and sorted, until the user moves in the tree.
    void setPath(const QString &path);
    //! The nearest existing folder of a path (relative paths from the current folder), or
    //! empty when not even its root exists.
    static QString normalisePath(const QString &path);

    QFileSystemModel *fileSystemModel() const { return m_model; }
    //! The root node: the file system's root folder.
    QModelIndex rootNode() const;

    //! The context menu of a node (its caller owns it); none for an invalid node.
    QMenu *contextMenu(const QModelIndex &node);
    //! Creates a sub-folder "Nueva carpeta" ("Nueva carpeta (2)" ... when taken) in the node's
    //! folder and starts editing its name; the new node, or an invalid one (after saying why)
    //! when the folder cannot be created.
    QModelIndex newFolder(const QModelIndex &node);
    //! Starts editing the node's name in place (a folder this user may rename).
    void rename(const QModelIndex &node);

signals:
    //! The folder of a node was renamed (old and new path).
    void folderRenamed(const QString &oldPath, const QString &newPath);
    //! The selected folder changed: the user moved the selection, the program set it, or the
    //! selected folder went from the file system (nothing is selected then). The selection the
    //! tree moves to a neighbour of a removed row is not a change of folder.
    void selectedFolderChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void followTarget();

    QFileSystemModel *m_model;
    //! The folder setPath chose, kept in view until the user moves in the tree.
    QPersistentModelIndex m_target;
    //! The selected row is being removed: the selection moves without the user.
    bool m_removingSelected = false;
    //! The selected folder whose row went while the folder is still there (a read of its parent
    //! taken before it was made or renamed): selected again when its row comes back, unless the
    //! user chooses meanwhile.
    QString m_reselect;
};
