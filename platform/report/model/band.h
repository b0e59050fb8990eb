#pragma once

#include "platform/report/model/reportitem.h"

#include <QList>
#include <QString>

namespace report {

enum class BandKind {
    Title, PageHeader, ColumnHeader, Detail, GroupHeader, GroupFooter,
    SubDetail, SubDetailHeader, SubDetailFooter, Summary, PageFooter, Child
};

//! A horizontal strip of the report; heights in millimetres.
struct Band {
    BandKind kind = BandKind::Detail;
    QString name;
    double height = 10;
    bool enabled = true;
    QString printWhen;          //!< visibility expression; empty = always
    bool forceNewPage = false;  //!< starts on a new page (group header: on every change)
    bool printIfEmpty = false;  //!< sub-detail: headers and footers even without rows
    std::optional<QColor> color;
    FrameSpec frame;

    QString groupExpression;    //!< group header: a change of its value starts a new group
    QString footerBand;         //!< group header or sub-detail: name of its footer band
    QString headerBand;         //!< sub-detail: name of its header band
    bool reprintOnNewPage = false;  //!< group header: printed again at the top of each page
    QString dataSet;            //!< sub-detail: the dataset walked for each master row
    QString masterBand;         //!< sub-detail: the sub-detail band under whose rows it prints; empty: each master row
    QString parentBand;         //!< child band: printed right after this band

    QList<ReportItem> items;
    //! The object as it was read: order and spelling of its properties, what this version does not know,
    //! and where objects that are not ours stand among its controls (ours are kept by name only).
    ObjectNode source;

    //! Every property a band may have, each with the kinds it belongs to (BandKind bits).
    static std::span<const PropertyDescriptor<Band>> properties();
    //! The stored band type (rbDetail ...) with its Spanish name; kinds with their own class have none.
    static std::span<const PropertyChoice> typeChoices();
    static QString className(BandKind kind);
    static Band make(BandKind kind, const QString &name, double heightMm);
    Band &add(const ReportItem &item)
    {
        items.append(item);
        return *this;
    }
    const ReportItem *item(const QString &itemName) const;
    ReportItem *item(const QString &itemName);
};

} // namespace report
