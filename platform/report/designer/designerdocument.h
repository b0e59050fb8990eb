#pragma once

#include "platform/report/model/layout.h"

#include <QObject>
#include <QStringList>

class QUndoStack;

namespace report::designer {

//! Where an item sits in the layout: band index and item index within the band.
struct ItemRef {
    int band = -1;
    int item = -1;
    bool isValid() const { return band >= 0 && item >= 0; }
};

//! The layout being designed, its undo stack and the selection. Widgets read the layout here and
//! change it only by pushing undo commands; the commands alone write through mutableLayout().
class DesignerDocument : public QObject
{
    Q_OBJECT

public:
    explicit DesignerDocument(QObject *parent = nullptr);
    ~DesignerDocument() override;

    const Layout &layout() const { return m_layout; }
    QUndoStack *undoStack() const { return m_undo; }

    //! Replaces the whole layout (a load): the undo history starts again and the document is clean.
    void resetLayout(const Layout &layout);
    //! A fresh listing: the report alone, without bands.
    static Layout emptyLayout();

    // For undo commands only.
    Layout &mutableLayout() { return m_layout; }
    //! Tells the views that the layout changed; drops selected names that no longer exist.
    void notifyChanged();

    // Lookups.
    ItemRef locate(const QString &itemName) const;
    const ReportItem *item(const QString &itemName) const;
    int bandIndex(const QString &bandName) const;
    //! A component name not yet used by any band, item or query: base followed by 1, 2, ...
    QString uniqueName(const QString &base) const;
    bool nameInUse(const QString &name) const;
    //! Where a new band of this kind goes so the bands stay in printing order.
    int insertionIndex(BandKind kind) const;

    // Selection: item names, or one band when no item is selected, or the report itself.
    QStringList selectedItems() const { return m_selectedItems; }
    QString selectedBand() const { return m_selectedBand; }
    QString selectedQuery() const { return m_selectedQuery; }
    void selectItems(const QStringList &names);
    void selectBand(const QString &bandName);
    void selectQuery(const QString &queryName);
    void clearSelection();
    //! The band the next insertion goes to: the selected band, else the band of the first selected item.
    int targetBand() const;

signals:
    void changed();
    void selectionChanged();

private:
    Layout m_layout;
    QUndoStack *m_undo;
    QStringList m_selectedItems;
    QString m_selectedBand;
    QString m_selectedQuery;
};

//! Printing order of band kinds, for stacking new bands in the canvas.
int bandRank(BandKind kind);
//! The kind's name as the designer shows it ("Detalle", "Cabecera de página", ...).
QString bandKindText(BandKind kind);

} // namespace report::designer
