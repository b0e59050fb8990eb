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
    //! The report alone, without bands.
    static Layout emptyLayout();
    //! What a new listing starts from: a page header, a detail band and a page footer.
    static Layout newListing();

    //! What a change touched: values and places only, or what exists (bands, controls, names, queries).
    enum Change { ContentChange = 1, StructureChange = 2 };

    // For undo commands only.
    Layout &mutableLayout() { return m_layout; }
    //! Tells the views that the layout changed; drops selected names that no longer exist.
    void notifyChanged(Change change = StructureChange);

    //! The bands in the order they print, each child band under its parent: indexes into layout().bands.
    const QList<int> &printOrder() const { return m_order; }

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
    //! Any change of the layout.
    void changed();
    //! Bands, controls or queries came or went, or were renamed or reordered (after changed()).
    void structureChanged();
    void selectionChanged();

private:
    Layout m_layout;
    QList<int> m_order;
    QUndoStack *m_undo;
    QStringList m_selectedItems;
    QString m_selectedBand;
    QString m_selectedQuery;
};

//! Printing order of band kinds, for stacking new bands in the canvas.
int bandRank(BandKind kind);
//! The bands of a layout in the order they print (see DesignerDocument::printOrder()).
QList<int> bandPrintOrder(const Layout &layout);
//! Bands that cannot print as they stand, one line each with the band's name and the reason.
QStringList bandProblems(const Layout &layout);
//! The kind's name as the designer shows it ("Detalle", "Cabecera de página", ...).
QString bandKindText(BandKind kind);

} // namespace report::designer
