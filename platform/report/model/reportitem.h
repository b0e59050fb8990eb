#pragma once

#include "platform/report/model/objectnode.h"
#include "platform/report/model/properties.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

namespace report {

//! A font as the layout gives it; sizes in points.
struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color = Qt::black;
    bool operator==(const FontSpec &) const = default;
};

//! Lines drawn around an item or band.
struct FrameSpec {
    bool left = false, top = false, right = false, bottom = false;
    QColor color = Qt::black;
    double width = 0.2;  //!< millimetres
    bool any() const { return left || top || right || bottom; }
    bool operator==(const FrameSpec &) const = default;
};

enum class ItemKind { Label, DataField, Expression, SystemData, Shape, Image, DataImage, Memo };
enum class Alignment { Left, Right, Center };
enum class SystemDataKind { Date, Time, DateTime, PageNumber, PageCount, PageNumberOfCount, Title, DetailNumber };
enum class ShapeKind { Rectangle, HorizontalLine, VerticalLine, Ellipse };

//! One printable control of a band; geometry in millimetres from the band's top-left corner.
struct ReportItem {
    ItemKind kind = ItemKind::Label;
    QString name;
    QRectF geometry;
    bool enabled = true;
    QString printWhen;               //!< visibility expression; empty = always
    Alignment alignment = Alignment::Left;
    bool wordWrap = false;
    bool autoStretch = false;        //!< grows the band downwards for extra lines
    bool transparent = true;
    QColor color = Qt::white;        //!< background when not transparent
    std::optional<FontSpec> font;    //!< absent: the report's font
    FrameSpec frame;

    QString caption;                 //!< label ("~" breaks the line)
    QStringList lines;               //!< memo
    QString dataSet, dataField;      //!< data field, data image
    QString expression;              //!< expression item
    QString mask;                    //!< number or date format of an expression's result
    bool resetAfterPrint = false;    //!< aggregates start again after the item printed (group totals)
    SystemDataKind systemData = SystemDataKind::Date;
    QString prefix;                  //!< text before system data
    ShapeKind shape = ShapeKind::Rectangle;
    QColor penColor = Qt::black;
    double penWidth = 0.2;           //!< millimetres
    std::optional<QColor> brushColor;
    QString fileName;                //!< image from a file
    QByteArray pictureData;          //!< image stored in the layout
    bool stretch = false;            //!< picture fills its rectangle (keeping its ratio)

    //! The object as it was read: the order and spelling of its properties, and the properties and
    //! values this version does not know. The values of the properties the table below describes live
    //! in the fields above; the text here only decides how an unchanged value is written back.
    ObjectNode source;

    //! Every property a control may have, each with the kinds it belongs to (ItemKind bits).
    static std::span<const PropertyDescriptor<ReportItem>> properties();
    static QString className(ItemKind kind);
    static std::optional<ItemKind> kindOfClass(const QString &className);

    // Short ways to build items in code (fixed reports); geometry in millimetres.
    static ReportItem label(const QString &name, const QRectF &mm, const QString &caption, Alignment a = Alignment::Left);
    static ReportItem field(const QString &name, const QRectF &mm, const QString &dataSet, const QString &dataField,
                            Alignment a = Alignment::Left);
    static ReportItem expr(const QString &name, const QRectF &mm, const QString &expression, const QString &mask = QString(),
                           Alignment a = Alignment::Left);
    static ReportItem system(const QString &name, const QRectF &mm, SystemDataKind data, const QString &prefix = QString(),
                             Alignment a = Alignment::Left);
    static ReportItem line(const QString &name, const QRectF &mm);
};

} // namespace report
