#include "controls/folders/tshelltree.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>

TShellTree::TShellTree(QWidget *parent)
    : QTreeView(parent)
    , m_model(new QFileSystemModel(this))
{
    m_model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    m_model->setReadOnly(true);
    m_model->setRootPath(QDir::rootPath());
    setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setIndentation(19);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    resize(170, 270);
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
}
