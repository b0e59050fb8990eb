#pragma once

#include <QTreeView>

class QFileSystemModel;

//! A tree of the file system's folders (no files, no hidden folders, no links), filled as
//! the user expands it and kept current by the file-system model's own watchers.
class TShellTree : public QTreeView
{
    Q_OBJECT

public:
    explicit TShellTree(QWidget *parent = nullptr);

    //! The folder of the selected node; empty when nothing is selected or the node has no
    //! file-system path.
    QString path() const;
    //! Selects the nearest existing folder of the path, expanding the way to it; an empty
    //! result selects the root.
    void setPath(const QString &path);
    //! The nearest existing folder of a path (relative paths from the current folder), or
    //! empty when not even its root exists.
    static QString normalisePath(const QString &path);

    QFileSystemModel *fileSystemModel() const { return m_model; }
    //! The root node: the file system's root folder.
    QModelIndex rootNode() const;

private:
    QFileSystemModel *m_model;
};
