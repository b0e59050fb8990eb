#include "platform/report/model/layout.h"

#include "platform/files/filestore.h"
#include "platform/report/model/objecttextwriter.h"
#include "platform/text/cp1252.h"

#include <QHash>

#include <QFile>

#include <array>

namespace report {
namespace {

struct NamedColor {
    const char *name;
    QRgb bgr;
};
constexpr std::array<NamedColor, 16> kColors = {{
    {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000}, {"clPurple", 0x800080}, {"clTeal", 0x808000}, {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
}};

QColor fromBgr(qint64 v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

std::optional<QColor> readColor(const ObjectNode &n, const char *prop)
{
    const Property *p = n.find(QLatin1String(prop));
    if (!p)
        return std::nullopt;
    if (p->value.kind == PropertyValue::Kind::Identifier) {
        for (const NamedColor &c : kColors) {
            if (p->value.text.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
                return fromBgr(c.bgr);
        }
        return std::nullopt;  // clNone and system colours: nothing to paint
    }
    return fromBgr(p->value.toInteger());
}

PropertyValue colorValue(const QColor &c)
{
    const QRgb bgr = QRgb(c.red()) | (QRgb(c.green()) << 8) | (QRgb(c.blue()) << 16);
    for (const NamedColor &n : kColors) {
        if (n.bgr == bgr)
            return PropertyValue::identifier(QLatin1String(n.name));
    }
    return PropertyValue::integer(bgr);
}

double num(const ObjectNode &n, const char *prop, double fallback) { return n.value(QLatin1String(prop)).toDouble(fallback); }
bool flag(const ObjectNode &n, const char *prop, bool fallback) { return n.value(QLatin1String(prop)).toBool(fallback); }
QString str(const ObjectNode &n, const char *prop) { return n.value(QLatin1String(prop)).toString(); }

// Writes a value when the object already has the property or the value differs from the default.
void put(ObjectNode &n, const char *prop, const PropertyValue &v, bool isDefault)
{
    if (isDefault && !n.has(QLatin1String(prop)))
        return;
    n.set(QLatin1String(prop), v);
}
// Each writer first reads the object's property as the reader does: when that gives the model's value,
// the property stays as it was written, so values this version does not know (an alignment or a band
// type of a later version) go back out byte for byte.
void putNum(ObjectNode &n, const char *prop, double v, double def)
{
    if (n.has(QLatin1String(prop)) && num(n, prop, def) == v)
        return;
    put(n, prop, PropertyValue::number(v), v == def);
}
void putBool(ObjectNode &n, const char *prop, bool v, bool def)
{
    if (flag(n, prop, def) == v)
        return;
    put(n, prop, PropertyValue::boolean(v), v == def);
}
void putStr(ObjectNode &n, const char *prop, const QString &v)
{
    if (str(n, prop) == v)
        return;
    put(n, prop, PropertyValue::string(v), v.isEmpty());
}
void putIdent(ObjectNode &n, const char *prop, const QString &v, bool isDefault) { put(n, prop, PropertyValue::identifier(v), isDefault); }
void putColor(ObjectNode &n, const char *prop, const QColor &v, const QColor &def)
{
    if (const std::optional<QColor> current = readColor(n, prop); current && *current == v)
        return;  // 255 and clRed are the same colour: keep what was written
    put(n, prop, colorValue(v), v == def);
}

template<typename E, size_t N>
E enumOf(const ObjectNode &n, const char *prop, const std::array<std::pair<const char *, E>, N> &table, E fallback)
{
    const QString v = str(n, prop);
    for (const auto &[name, e] : table) {
        if (v.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return e;
    }
    return fallback;
}
template<typename E, size_t N>
QString nameOf(const std::array<std::pair<const char *, E>, N> &table, E e)
{
    for (const auto &[name, v] : table) {
        if (v == e)
            return QLatin1String(name);
    }
    return QString();
}
template<typename E, size_t N>
bool knownValue(const ObjectNode &n, const char *prop, const std::array<std::pair<const char *, E>, N> &table)
{
    const QString v = str(n, prop);
    for (const auto &entry : table) {
        if (v.compare(QLatin1String(entry.first), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
// An enumerated property: a value the reader did not know stays as written while the model keeps
// the default it was read as.
template<typename E, size_t N>
void putEnum(ObjectNode &n, const char *prop, const std::array<std::pair<const char *, E>, N> &table, E v, E def, bool writeDefault = false)
{
    if (n.has(QLatin1String(prop)) && enumOf(n, prop, table, def) == v)
        return;
    putIdent(n, prop, nameOf(table, v), v == def && !writeDefault);
}

constexpr std::array<std::pair<const char *, Alignment>, 3> kAlign = {{
    {"taLeftJustify", Alignment::Left}, {"taRightJustify", Alignment::Right}, {"taCenter", Alignment::Center}}};
constexpr std::array<std::pair<const char *, SystemDataKind>, 8> kSysData = {{
    {"sdDate", SystemDataKind::Date}, {"sdTime", SystemDataKind::Time}, {"sdDateTime", SystemDataKind::DateTime},
    {"sdPageNumber", SystemDataKind::PageNumber}, {"sdPageCount", SystemDataKind::PageCount},
    {"sdPageNumberOfCount", SystemDataKind::PageNumberOfCount}, {"sdReportTitle", SystemDataKind::Title},
    {"sdDetailNo", SystemDataKind::DetailNumber}}};
constexpr std::array<std::pair<const char *, ShapeKind>, 4> kShapes = {{
    {"stRectangle", ShapeKind::Rectangle}, {"stHorLine", ShapeKind::HorizontalLine},
    {"stVertLine", ShapeKind::VerticalLine}, {"stEllipse", ShapeKind::Ellipse}}};
constexpr std::array<std::pair<const char *, Orientation>, 2> kOrientations = {{
    {"poPortrait", Orientation::Portrait}, {"poLandscape", Orientation::Landscape}}};
constexpr std::array<std::pair<const char *, BandKind>, 9> kBandTypes = {{
    {"rbTitle", BandKind::Title}, {"rbPageHeader", BandKind::PageHeader}, {"rbColumnHeader", BandKind::ColumnHeader},
    {"rbDetail", BandKind::Detail}, {"rbGroupFooter", BandKind::GroupFooter},
    {"rbSubDetailHeader", BandKind::SubDetailHeader}, {"rbSubDetailFooter", BandKind::SubDetailFooter},
    {"rbSummary", BandKind::Summary}, {"rbPageFooter", BandKind::PageFooter}}};

std::optional<FontSpec> readFont(const ObjectNode &n, const FontSpec &base)
{
    if (!n.has(QStringLiteral("Font.Name")) && !n.has(QStringLiteral("Font.Size")) && !n.has(QStringLiteral("Font.Style"))
        && !n.has(QStringLiteral("Font.Color")))
        return std::nullopt;
    FontSpec f = base;
    if (n.has(QStringLiteral("Font.Name")))
        f.family = str(n, "Font.Name");
    f.pointSize = num(n, "Font.Size", f.pointSize);
    if (n.has(QStringLiteral("Font.Style"))) {
        const QStringList s = n.value(QStringLiteral("Font.Style")).toStringList();
        f.bold = s.contains(QLatin1String("fsBold"), Qt::CaseInsensitive);
        f.italic = s.contains(QLatin1String("fsItalic"), Qt::CaseInsensitive);
        f.underline = s.contains(QLatin1String("fsUnderline"), Qt::CaseInsensitive);
        f.strikeOut = s.contains(QLatin1String("fsStrikeOut"), Qt::CaseInsensitive);
    }
    f.color = readColor(n, "Font.Color").value_or(f.color);
    return f;
}

void writeFont(ObjectNode &n, const FontSpec &f, const FontSpec &base)
{
    if (const std::optional<FontSpec> current = readFont(n, base); current ? *current == f : f == base)
        return;  // unchanged: style members of a later version stay
    putStr(n, "Font.Name", f.family == base.family && !n.has(QStringLiteral("Font.Name")) ? QString() : f.family);
    putNum(n, "Font.Size", f.pointSize, base.pointSize);
    QStringList style;
    if (f.bold)
        style << QStringLiteral("fsBold");
    if (f.italic)
        style << QStringLiteral("fsItalic");
    if (f.underline)
        style << QStringLiteral("fsUnderline");
    if (f.strikeOut)
        style << QStringLiteral("fsStrikeOut");
    put(n, "Font.Style", PropertyValue::set(style), style.isEmpty());
    putColor(n, "Font.Color", f.color, base.color);
}

FrameSpec readFrame(const ObjectNode &n)
{
    FrameSpec f;
    f.left = flag(n, "Frame.DrawLeft", false);
    f.top = flag(n, "Frame.DrawTop", false);
    f.right = flag(n, "Frame.DrawRight", false);
    f.bottom = flag(n, "Frame.DrawBottom", false);
    f.color = readColor(n, "Frame.Color").value_or(Qt::black);
    f.width = num(n, "Frame.Width", 0.2);
    return f;
}

void writeFrame(ObjectNode &n, const FrameSpec &f)
{
    if (readFrame(n) == f)
        return;
    putBool(n, "Frame.DrawLeft", f.left, false);
    putBool(n, "Frame.DrawTop", f.top, false);
    putBool(n, "Frame.DrawRight", f.right, false);
    putBool(n, "Frame.DrawBottom", f.bottom, false);
    putColor(n, "Frame.Color", f.color, Qt::black);
    putNum(n, "Frame.Width", f.width, 0.2);
}

ReportItem readItem(const ObjectNode &n, ItemKind kind, const FontSpec &reportFont)
{
    ReportItem it;
    it.kind = kind;
    it.node = n;
    it.name = n.name;
    it.geometry = QRectF(num(n, "Left", 0), num(n, "Top", 0), num(n, "Width", 20), num(n, "Height", 5));
    it.enabled = flag(n, "Enabled", true);
    it.printWhen = str(n, "PrintWhen");
    it.alignment = enumOf(n, "Alignment", kAlign, Alignment::Left);
    it.wordWrap = flag(n, "WordWrap", kind == ItemKind::Memo);
    it.autoStretch = flag(n, "AutoStretch", false);
    it.transparent = flag(n, "Transparent", true);
    it.color = readColor(n, "Color").value_or(Qt::white);
    it.font = readFont(n, reportFont);
    it.frame = readFrame(n);
    it.caption = str(n, "Caption");
    it.lines = n.value(QStringLiteral("Lines.Strings")).toStringList();
    it.dataSet = str(n, "DataSet");
    it.dataField = str(n, "DataField");
    it.expression = str(n, "Expression");
    it.mask = str(n, "Mask");
    it.resetAfterPrint = flag(n, "ResetAfterPrint", false);
    it.systemData = enumOf(n, "Data", kSysData, SystemDataKind::Date);
    it.prefix = str(n, "Text");
    it.shape = enumOf(n, "Shape", kShapes, ShapeKind::Rectangle);
    it.penColor = readColor(n, "Pen.Color").value_or(Qt::black);
    it.penWidth = num(n, "Pen.Width", 0.2);
    it.brushColor = readColor(n, "Brush.Color");
    it.fileName = str(n, "FileName");
    it.pictureData = n.value(QStringLiteral("Picture.Data")).binary;
    it.stretch = flag(n, "Stretch", false);
    return it;
}

ObjectNode writeItem(const ReportItem &it, const FontSpec &reportFont)
{
    ObjectNode n = it.node;
    n.name = it.name;
    n.className = ReportItem::className(it.kind);
    putNum(n, "Left", it.geometry.left(), -1);
    putNum(n, "Top", it.geometry.top(), -1);
    putNum(n, "Width", it.geometry.width(), -1);
    putNum(n, "Height", it.geometry.height(), -1);
    putBool(n, "Enabled", it.enabled, true);
    putStr(n, "PrintWhen", it.printWhen);
    putEnum(n, "Alignment", kAlign, it.alignment, Alignment::Left);
    putBool(n, "WordWrap", it.wordWrap, it.kind == ItemKind::Memo);
    putBool(n, "AutoStretch", it.autoStretch, false);
    putBool(n, "Transparent", it.transparent, true);
    putColor(n, "Color", it.color, Qt::white);
    if (it.font)
        writeFont(n, *it.font, reportFont);
    writeFrame(n, it.frame);
    switch (it.kind) {
    case ItemKind::Label:
        putStr(n, "Caption", it.caption);
        break;
    case ItemKind::Memo:
        put(n, "Lines.Strings", PropertyValue::stringList(it.lines), it.lines.isEmpty());
        break;
    case ItemKind::DataField:
    case ItemKind::DataImage:
        putStr(n, "DataSet", it.dataSet);
        putStr(n, "DataField", it.dataField);
        break;
    case ItemKind::Expression:
        putStr(n, "Expression", it.expression);
        putStr(n, "Mask", it.mask);
        putBool(n, "ResetAfterPrint", it.resetAfterPrint, false);
        break;
    case ItemKind::SystemData:
        putEnum(n, "Data", kSysData, it.systemData, SystemDataKind::Date, true);
        putStr(n, "Text", it.prefix);
        break;
    case ItemKind::Shape:
        putEnum(n, "Shape", kShapes, it.shape, ShapeKind::Rectangle);
        putColor(n, "Pen.Color", it.penColor, Qt::black);
        putNum(n, "Pen.Width", it.penWidth, 0.2);
        if (it.brushColor)
            put(n, "Brush.Color", colorValue(*it.brushColor), false);
        break;
    case ItemKind::Image:
        putStr(n, "FileName", it.fileName);
        put(n, "Picture.Data", PropertyValue::binaryData(it.pictureData), it.pictureData.isEmpty());
        putBool(n, "Stretch", it.stretch, false);
        break;
    }
    if (it.kind == ItemKind::DataImage)
        putBool(n, "Stretch", it.stretch, false);
    return n;
}

// Our own objects come out in model order; objects we do not know stay after their former neighbour.
QList<ObjectNode> mergeChildren(const QList<ObjectNode> &original, const QList<ObjectNode> &fresh, bool (*isOurs)(const ObjectNode &))
{
    QList<ObjectNode> out;
    QList<ObjectNode> pending;  // foreign objects before the first of ours
    QString previous;
    QHash<QString, QList<ObjectNode>> after;
    for (const ObjectNode &o : original) {
        if (isOurs(o)) {
            previous = o.name.toLower();
        } else if (previous.isEmpty()) {
            pending.append(o);
        } else {
            after[previous].append(o);
        }
    }
    out += pending;
    for (const ObjectNode &f : fresh) {
        out.append(f);
        out += after.take(f.name.toLower());
    }
    for (const auto &rest : std::as_const(after))
        out += rest;
    return out;
}

bool isItem(const ObjectNode &o) { return ReportItem::kindOfClass(o.className).has_value(); }
// A band whose type a later version added is not ours: it is kept as it was, never read as a detail band.
bool isUnknownBand(const ObjectNode &o)
{
    return o.className.compare(QLatin1String("TMRBand"), Qt::CaseInsensitive) == 0 && o.has(QStringLiteral("BandType"))
           && !knownValue(o, "BandType", kBandTypes);
}
bool isReportChild(const ObjectNode &o)
{
    const QString &c = o.className;
    return (c == QLatin1String("TMRBand") && !isUnknownBand(o)) || c == QLatin1String("TMRGroup") || c == QLatin1String("TMRSubDetail")
           || c == QLatin1String("TMRChildBand") || c == QLatin1String("TMRQuery");
}

} // namespace

QString ReportItem::className(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Label: return QStringLiteral("TMRLabel");
    case ItemKind::DataField: return QStringLiteral("TMRDBText");
    case ItemKind::Expression: return QStringLiteral("TMRExpr");
    case ItemKind::SystemData: return QStringLiteral("TMRSysData");
    case ItemKind::Shape: return QStringLiteral("TMRShape");
    case ItemKind::Image: return QStringLiteral("TMRImage");
    case ItemKind::DataImage: return QStringLiteral("TMRDBImage");
    case ItemKind::Memo: return QStringLiteral("TMRMemo");
    }
    return QString();
}

std::optional<ItemKind> ReportItem::kindOfClass(const QString &className)
{
    for (ItemKind k : {ItemKind::Label, ItemKind::DataField, ItemKind::Expression, ItemKind::SystemData, ItemKind::Shape,
                       ItemKind::Image, ItemKind::DataImage, ItemKind::Memo}) {
        if (ReportItem::className(k).compare(className, Qt::CaseInsensitive) == 0)
            return k;
    }
    return std::nullopt;
}

namespace {
ReportItem makeItem(ItemKind kind, const QString &name, const QRectF &mm, Alignment a)
{
    ReportItem it;
    it.kind = kind;
    it.name = name;
    it.geometry = mm;
    it.alignment = a;
    return it;
}
} // namespace

ReportItem ReportItem::label(const QString &name, const QRectF &mm, const QString &caption, Alignment a)
{
    ReportItem it = makeItem(ItemKind::Label, name, mm, a);
    it.caption = caption;
    return it;
}

ReportItem ReportItem::field(const QString &name, const QRectF &mm, const QString &dataSet, const QString &dataField, Alignment a)
{
    ReportItem it = makeItem(ItemKind::DataField, name, mm, a);
    it.dataSet = dataSet;
    it.dataField = dataField;
    return it;
}

ReportItem ReportItem::expr(const QString &name, const QRectF &mm, const QString &expression, const QString &mask, Alignment a)
{
    ReportItem it = makeItem(ItemKind::Expression, name, mm, a);
    it.expression = expression;
    it.mask = mask;
    return it;
}

ReportItem ReportItem::system(const QString &name, const QRectF &mm, SystemDataKind data, const QString &prefix, Alignment a)
{
    ReportItem it = makeItem(ItemKind::SystemData, name, mm, a);
    it.systemData = data;
    it.prefix = prefix;
    return it;
}

ReportItem ReportItem::line(const QString &name, const QRectF &mm)
{
    ReportItem it = makeItem(ItemKind::Shape, name, mm, Alignment::Left);
    it.shape = ShapeKind::HorizontalLine;
    return it;
}

Band Band::make(BandKind kind, const QString &name, double heightMm)
{
    Band b;
    b.kind = kind;
    b.name = name;
    b.height = heightMm;
    return b;
}

QString Band::className(BandKind kind)
{
    switch (kind) {
    case BandKind::GroupHeader: return QStringLiteral("TMRGroup");
    case BandKind::SubDetail: return QStringLiteral("TMRSubDetail");
    case BandKind::Child: return QStringLiteral("TMRChildBand");
    default: return QStringLiteral("TMRBand");
    }
}

const ReportItem *Band::item(const QString &itemName) const
{
    for (const ReportItem &i : items) {
        if (i.name.compare(itemName, Qt::CaseInsensitive) == 0)
            return &i;
    }
    return nullptr;
}

ReportItem *Band::item(const QString &itemName)
{
    return const_cast<ReportItem *>(std::as_const(*this).item(itemName));
}

bool PageSetup::setPaper(const QString &name)
{
    static const struct { const char *n; double w, l; } kPapers[] = {
        {"A4", 210, 297}, {"A3", 297, 420}, {"A5", 148, 210}, {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6}};
    for (const auto &p : kPapers) {
        if (name.compare(QLatin1String(p.n), Qt::CaseInsensitive) == 0) {
            paper = QLatin1String(p.n);
            paperWidth = p.w;
            paperLength = p.l;
            return true;
        }
    }
    return false;
}

bool Layout::fromNode(const ObjectNode &root, ReadError *error)
{
    ReadError scratch;
    ReadError *err = error ? error : &scratch;
    if (root.className.compare(rootClassName(), Qt::CaseInsensitive) != 0) {
        err->message = ObjectTextReader::foreignFormatMessage();
        err->line = 1;
        err->column = 1;
        err->foreignFormat = true;
        return false;
    }
    Layout l;
    l.lineEnding = lineEnding;
    l.m_node = root;
    l.name = root.name;
    l.title = str(root, "Title");
    l.masterDataSet = str(root, "DataSet");
    const QString paper = str(root, "Page.Paper");
    if (!paper.isEmpty() && !l.page.setPaper(paper))
        l.page.paper = paper;
    l.page.paperWidth = num(root, "Page.Width", l.page.paperWidth);
    l.page.paperLength = num(root, "Page.Length", l.page.paperLength);
    l.page.orientation = enumOf(root, "Page.Orientation", kOrientations, Orientation::Portrait);
    l.page.leftMargin = num(root, "Page.LeftMargin", 10);
    l.page.topMargin = num(root, "Page.TopMargin", 10);
    l.page.rightMargin = num(root, "Page.RightMargin", 10);
    l.page.bottomMargin = num(root, "Page.BottomMargin", 10);
    l.page.columns = int(qBound(-1e6, num(root, "Page.Columns", 1), 1e6));  // any text may stand there: range-checked before it becomes an int
    l.page.columnSpace = num(root, "Page.ColumnSpace", 0);
    l.page.copies = int(qBound(1.0, num(root, "PrinterSettings.Copies", 1), 999.0));
    if (root.has(QStringLiteral("PrinterSettings.OutputBin")))
        l.page.outputBin = str(root, "PrinterSettings.OutputBin");
    l.page.duplex = flag(root, "PrinterSettings.Duplex", false);
    l.font = readFont(root, FontSpec()).value_or(FontSpec());
    l.printIfEmpty = flag(root, "PrintIfEmpty", true);
    l.pageHeaderOnFirstPage = flag(root, "PageHeaderOnFirstPage", true);
    l.pageFooterOnLastPage = flag(root, "PageFooterOnLastPage", true);

    for (const ObjectNode &c : root.children) {
        if (c.className.compare(QLatin1String("TMRQuery"), Qt::CaseInsensitive) == 0) {
            LayoutQuery q;
            q.node = c;
            q.name = c.name;
            q.sql = c.value(QStringLiteral("SQL.Strings")).toStringList().join(QLatin1Char('\n'));
            for (const CollectionItem &item : c.value(QStringLiteral("Params")).collection) {
                QueryParameter p;
                for (const Property &prop : item.properties) {
                    if (prop.name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
                        p.name = prop.value.toString();
                    else if (prop.name.compare(QLatin1String("Source"), Qt::CaseInsensitive) == 0)
                        p.source = prop.value.toString();
                }
                q.parameters.append(p);
            }
            l.queries.append(q);
            continue;
        }
        Band b;
        const QString cls = c.className;
        if (isUnknownBand(c))
            continue;  // kept in m_node, written back untouched
        if (cls.compare(QLatin1String("TMRBand"), Qt::CaseInsensitive) == 0)
            b.kind = enumOf(c, "BandType", kBandTypes, BandKind::Detail);
        else if (cls.compare(QLatin1String("TMRGroup"), Qt::CaseInsensitive) == 0)
            b.kind = BandKind::GroupHeader;
        else if (cls.compare(QLatin1String("TMRSubDetail"), Qt::CaseInsensitive) == 0)
            b.kind = BandKind::SubDetail;
        else if (cls.compare(QLatin1String("TMRChildBand"), Qt::CaseInsensitive) == 0)
            b.kind = BandKind::Child;
        else
            continue;  // kept in m_node, written back untouched
        b.node = c;
        b.name = c.name;
        b.height = num(c, "Height", 10);
        b.enabled = flag(c, "Enabled", true);
        b.printWhen = str(c, "PrintWhen");
        b.forceNewPage = flag(c, "ForceNewPage", false);
        b.printIfEmpty = flag(c, "PrintIfEmpty", false);
        b.color = readColor(c, "Color");
        b.frame = readFrame(c);
        b.groupExpression = str(c, "Expression");
        b.footerBand = str(c, "FooterBand");
        b.headerBand = str(c, "HeaderBand");
        b.reprintOnNewPage = flag(c, "ReprintOnNewPage", false);
        b.dataSet = str(c, "DataSet");
        b.masterBand = str(c, "Master");
        b.parentBand = str(c, "ParentBand");
        for (const ObjectNode &ic : c.children) {
            if (auto kind = ReportItem::kindOfClass(ic.className))
                b.items.append(readItem(ic, *kind, l.font));
        }
        l.bands.append(b);
    }
    *this = std::move(l);
    return true;
}

ObjectNode Layout::toNode() const
{
    ObjectNode root = m_node;
    root.name = name;
    root.className = rootClassName();
    putStr(root, "Title", title);
    putStr(root, "DataSet", masterDataSet);
    PageSetup def;
    put(root, "Page.Paper", PropertyValue::identifier(page.paper), page.paper == def.paper);
    putNum(root, "Page.Width", page.paperWidth, page.paper == QLatin1String("Custom") ? -1 : page.paperWidth);
    putNum(root, "Page.Length", page.paperLength, page.paper == QLatin1String("Custom") ? -1 : page.paperLength);
    putEnum(root, "Page.Orientation", kOrientations, page.orientation, Orientation::Portrait);
    putNum(root, "Page.LeftMargin", page.leftMargin, 10);
    putNum(root, "Page.TopMargin", page.topMargin, 10);
    putNum(root, "Page.RightMargin", page.rightMargin, 10);
    putNum(root, "Page.BottomMargin", page.bottomMargin, 10);
    putNum(root, "Page.Columns", page.columns, 1);
    putNum(root, "Page.ColumnSpace", page.columnSpace, 0);
    putNum(root, "PrinterSettings.Copies", page.copies, 1);
    putIdent(root, "PrinterSettings.OutputBin", page.outputBin, page.outputBin == def.outputBin);
    putBool(root, "PrinterSettings.Duplex", page.duplex, false);
    writeFont(root, font, FontSpec());
    putBool(root, "PrintIfEmpty", printIfEmpty, true);
    putBool(root, "PageHeaderOnFirstPage", pageHeaderOnFirstPage, true);
    putBool(root, "PageFooterOnLastPage", pageFooterOnLastPage, true);

    QList<ObjectNode> fresh;
    for (const LayoutQuery &q : queries) {
        ObjectNode n = q.node;
        n.name = q.name;
        n.className = QStringLiteral("TMRQuery");
        n.set(QStringLiteral("SQL.Strings"), PropertyValue::stringList(q.sql.split(QLatin1Char('\n'))));
        PropertyValue params;
        params.kind = PropertyValue::Kind::Collection;
        for (const QueryParameter &p : q.parameters) {
            CollectionItem item;
            item.properties.append(Property{QStringLiteral("Name"), PropertyValue::string(p.name), QString()});
            item.properties.append(Property{QStringLiteral("Source"), PropertyValue::string(p.source), QString()});
            params.collection.append(item);
        }
        put(n, "Params", params, q.parameters.isEmpty());
        fresh.append(n);
    }
    for (const Band &b : bands) {
        ObjectNode n = b.node;
        n.name = b.name;
        n.className = Band::className(b.kind);
        if (n.className == QLatin1String("TMRBand"))
            putEnum(n, "BandType", kBandTypes, b.kind, BandKind::Detail, true);
        putNum(n, "Height", b.height, -1);
        putBool(n, "Enabled", b.enabled, true);
        putStr(n, "PrintWhen", b.printWhen);
        putBool(n, "ForceNewPage", b.forceNewPage, false);
        putBool(n, "PrintIfEmpty", b.printIfEmpty, false);
        if (b.color)
            put(n, "Color", colorValue(*b.color), false);
        writeFrame(n, b.frame);
        putStr(n, "Expression", b.groupExpression);
        putStr(n, "FooterBand", b.footerBand);
        putStr(n, "HeaderBand", b.headerBand);
        putBool(n, "ReprintOnNewPage", b.reprintOnNewPage, false);
        putStr(n, "DataSet", b.dataSet);
        putStr(n, "Master", b.masterBand);
        putStr(n, "ParentBand", b.parentBand);
        QList<ObjectNode> items;
        for (const ReportItem &it : b.items)
            items.append(writeItem(it, font));
        n.children = mergeChildren(b.node.children, items, &isItem);
        fresh.append(n);
    }
    root.children = mergeChildren(m_node.children, fresh, &isReportChild);
    return root;
}

bool Layout::readText(const QString &text, ReadError *error)
{
    ObjectNode root;
    QString eol;
    if (!ObjectTextReader::read(text, &root, error, &eol))
        return false;
    const QString keep = lineEnding;
    lineEnding = eol;
    if (!fromNode(root, error)) {
        lineEnding = keep;
        return false;
    }
    return true;
}

bool Layout::read(const QByteArray &bytes, ReadError *error)
{
    return readText(cp1252::decode(bytes), error);
}

bool Layout::load(const QString &fileName, ReadError *error)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) {
            *error = ReadError();
            error->message = QStringLiteral("No se puede abrir el fichero %1: %2").arg(fileName, f.errorString());
        }
        return false;
    }
    return read(f.readAll(), error);
}

QString Layout::writeText() const
{
    return ObjectTextWriter::write(toNode(), lineEnding);
}

QByteArray Layout::write() const
{
    return ObjectTextWriter::writeBytes(toNode(), lineEnding);
}

bool Layout::save(const QString &fileName, QString *error) const
{
    return files::saveFile(fileName, write(), error);
}

Band *Layout::band(const QString &bandName)
{
    for (Band &b : bands) {
        if (b.name.compare(bandName, Qt::CaseInsensitive) == 0)
            return &b;
    }
    return nullptr;
}

const Band *Layout::band(const QString &bandName) const
{
    return const_cast<Layout *>(this)->band(bandName);
}

QStringList Layout::dataSetNames() const
{
    QStringList out;
    auto add = [&out](const QString &n) {
        if (!n.isEmpty() && !out.contains(n, Qt::CaseInsensitive))
            out.append(n);
    };
    add(masterDataSet);
    for (const Band &b : bands) {
        add(b.dataSet);
        for (const ReportItem &i : b.items)
            add(i.dataSet);
    }
    return out;
}

} // namespace report
