/*
 * Describes the properties of a ReportItem as one table and maps item kinds to class names and
 * back. itemTable makes the rows with the helpers of propertytables.h; properties has it built on
 * the first call and hands out a view of the kept table. Each row carries the ItemKind bits it
 * applies to, so items of different kinds share the table. A font property falls back to the
 * report's font until the item has its own. The builders, such as label and expr, start from
 * makeItem and fill in what their kind needs.
 */
#include "platform/report/model/reportitem.h"

#include "platform/report/model/propertytables.h"

namespace report {
namespace properties {

// Must stand before itemTable, whose addFont call instantiates it.
template<>
struct FontOf<ReportItem> {
    // Without a report font in the context the FontSpec defaults apply: Arial, 10 points, black.
    static FontSpec base(const Ctx &c) { return c.reportFont ? *c.reportFont : FontSpec(); }
    static FontSpec view(const ReportItem &it, const Ctx &c) { return it.font.value_or(base(c)); }
    // The first write copies the base font into the item, so the parts not being set keep their
    // look: with a report font of Times 12, setting Font.Size to 9 gives the item Times 9. From
    // then on the item no longer follows the report's font.
    static FontSpec &edit(ReportItem &it, const Ctx &c)
    {
        if (!it.font)
            it.font = base(c);
        return *it.font;
    }
    static bool present(const ReportItem &it) { return it.font.has_value(); }
};

} // namespace properties

namespace {

using namespace properties;
using T = PropertyType;
using It = ReportItem;

// The bit follows the enumerator's position: Label gives 1, Memo, the eighth, 1 << 7 = 128. kText
// is therefore 1 + 2 + 4 + 8 + 128 = 143.
constexpr unsigned bit(ItemKind k) { return 1u << unsigned(k); }
constexpr unsigned kText = bit(ItemKind::Label) | bit(ItemKind::DataField) | bit(ItemKind::Expression) | bit(ItemKind::SystemData)
                           | bit(ItemKind::Memo);

// The third value is the enumerator as int, the form in which memberGet returns an enum field and
// memberSet takes it.
constexpr PropertyChoice kAlignments[] = {
    {"taLeftJustify", "Izquierda", int(Alignment::Left)},
    {"taRightJustify", "Derecha", int(Alignment::Right)},
    {"taCenter", "Centro", int(Alignment::Center)}};
constexpr PropertyChoice kSystemData[] = {
    {"sdDate", "Fecha", int(SystemDataKind::Date)},
    {"sdTime", "Hora", int(SystemDataKind::Time)},
    {"sdDateTime", "Fecha y hora", int(SystemDataKind::DateTime)},
    {"sdPageNumber", "Número de página", int(SystemDataKind::PageNumber)},
    {"sdPageCount", "Total de páginas", int(SystemDataKind::PageCount)},
    {"sdPageNumberOfCount", "Página n de m", int(SystemDataKind::PageNumberOfCount)},
    {"sdReportTitle", "Título del informe", int(SystemDataKind::Title)},
    {"sdDetailNo", "Número de línea", int(SystemDataKind::DetailNumber)}};
constexpr PropertyChoice kShapes[] = {
    {"stRectangle", "Rectángulo", int(ShapeKind::Rectangle)},
    {"stHorLine", "Línea horizontal", int(ShapeKind::HorizontalLine)},
    {"stVertLine", "Línea vertical", int(ShapeKind::VerticalLine)},
    {"stEllipse", "Elipse", int(ShapeKind::Ellipse)}};

std::vector<PropertyDescriptor<It>> itemTable()
{
    std::vector<PropertyDescriptor<It>> t;
    // Geometry is always written: a control without it would not read back where it stood.
    t.push_back(custom<It>("Left", T::Number, "Izquierda", [](const It &i, const Ctx &) { return QVariant(i.geometry.left()); },
                           [](It &i, const QVariant &v, const Ctx &) { i.geometry.moveLeft(v.toDouble()); }, 0.0, ~0u,
                           AlwaysWritten | NotNegative));
    // moveTop, like moveLeft for Left, shifts the rectangle and keeps its size; setTop would move
    // one edge and change the height. With top 10 and height 5, setting Top to 12 gives 12 to 17.
    t.push_back(custom<It>("Top", T::Number, "Arriba", [](const It &i, const Ctx &) { return QVariant(i.geometry.top()); },
                           [](It &i, const QVariant &v, const Ctx &) { i.geometry.moveTop(v.toDouble()); }, 0.0, ~0u,
                           AlwaysWritten | NotNegative));
    // setWidth and setHeight keep the top-left corner, so the four geometry properties can be set
    // in any order with the same result.
    t.push_back(custom<It>("Width", T::Number, "Ancho", [](const It &i, const Ctx &) { return QVariant(i.geometry.width()); },
                           [](It &i, const QVariant &v, const Ctx &) { i.geometry.setWidth(v.toDouble()); }, 20.0, ~0u,
                           AlwaysWritten | Positive));
    t.push_back(custom<It>("Height", T::Number, "Alto", [](const It &i, const Ctx &) { return QVariant(i.geometry.height()); },
                           [](It &i, const QVariant &v, const Ctx &) { i.geometry.setHeight(v.toDouble()); }, 5.0, ~0u,
                           AlwaysWritten | Positive));
    t.push_back(field<It, &It::enabled>("Enabled", T::Bool, "Activo", true));
    t.push_back(field<It, &It::printWhen>("PrintWhen", T::Expression, "Imprimir si", QString()));
    t.push_back(field<It, &It::alignment>("Alignment", T::Choice, "Alineación", int(Alignment::Left), kText, 0, kAlignments));
    PropertyDescriptor<It> wrap = field<It, &It::wordWrap>("WordWrap", T::Bool, "Ajustar líneas", false, kText);
    // A memo wraps by default and the other text items do not. One fixed def cannot say that, so
    // defaultOf decides by kind; it is set before push_back, which copies the descriptor.
    wrap.defaultOf = [](const It &i, const Ctx &) { return QVariant(i.kind == ItemKind::Memo); };
    t.push_back(wrap);
    t.push_back(field<It, &It::autoStretch>("AutoStretch", T::Bool, "Crecer hacia abajo", false, kText));
    t.push_back(field<It, &It::transparent>("Transparent", T::Bool, "Transparente", true));
    t.push_back(field<It, &It::color>("Color", T::Color, "Color de fondo", QColor(Qt::white)));
    addFont(t, kText);
    addFrame(t, ~0u);
    t.push_back(field<It, &It::caption>("Caption", T::Text, "Texto", QString(), bit(ItemKind::Label)));
    t.push_back(field<It, &It::lines>("Lines.Strings", T::Lines, "Líneas", QStringList(), bit(ItemKind::Memo)));
    const unsigned data = bit(ItemKind::DataField) | bit(ItemKind::DataImage);
    t.push_back(field<It, &It::dataSet>("DataSet", T::DataSetName, "Conjunto de datos", QString(), data));
    t.push_back(field<It, &It::dataField>("DataField", T::FieldName, "Campo", QString(), data));
    const unsigned expr = bit(ItemKind::Expression);
    t.push_back(field<It, &It::expression>("Expression", T::Expression, "Expresión", QString(), expr, Required));
    t.push_back(field<It, &It::mask>("Mask", T::Text, "Máscara", QString(), expr));
    t.push_back(field<It, &It::resetAfterPrint>("ResetAfterPrint", T::Bool, "Reiniciar tras imprimir", false, expr));
    const unsigned sys = bit(ItemKind::SystemData);
    t.push_back(field<It, &It::systemData>("Data", T::Choice, "Dato", int(SystemDataKind::Date), sys, AlwaysWritten, kSystemData));
    // The property is called Text but is held in prefix; the text of a label is Caption.
    t.push_back(field<It, &It::prefix>("Text", T::Text, "Texto previo", QString(), sys));
    const unsigned shape = bit(ItemKind::Shape);
    t.push_back(field<It, &It::shape>("Shape", T::Choice, "Forma", int(ShapeKind::Rectangle), shape, 0, kShapes));
    t.push_back(field<It, &It::penColor>("Pen.Color", T::Color, "Color del trazo", QColor(Qt::black), shape));
    t.push_back(field<It, &It::penWidth>("Pen.Width", T::Number, "Grosor del trazo", 0.2, shape, NotNegative));
    // An invalid QColor is what toVariant returns for an unset brushColor, so an item without a
    // fill has the default value.
    t.push_back(field<It, &It::brushColor>("Brush.Color", T::OptionalColor, "Relleno", QColor(), shape));
    const unsigned image = bit(ItemKind::Image);
    t.push_back(field<It, &It::fileName>("FileName", T::Text, "Fichero", QString(), image));
    t.push_back(field<It, &It::pictureData>("Picture.Data", T::Binary, "Imagen", QByteArray(), image, Hidden));
    t.push_back(field<It, &It::stretch>("Stretch", T::Bool, "Ajustar imagen", false, image | bit(ItemKind::DataImage)));
    return t;
}

// Sets the members common to the builders; the others keep the initial values of the struct, such
// as the black 0.2 mm pen.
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

std::span<const PropertyDescriptor<ReportItem>> ReportItem::properties()
{
    // Built once and kept until the program ends, so the returned span stays valid; that holds
    // only while nothing adds to the table later.
    static const std::vector<PropertyDescriptor<ReportItem>> table = itemTable();
    return table;
}

QString ReportItem::className(ItemKind kind)
{
    // There is no default label, so a compiler can warn about an enumerator without a name. A
    // value outside the enum leaves the switch and gets the empty string.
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
    // The search goes through className, so the names stand in one place. Case is ignored:
    // "tmrmemo" gives Memo. A new kind must be added to this list as well, or its class is not
    // recognized.
    for (ItemKind k : {ItemKind::Label, ItemKind::DataField, ItemKind::Expression, ItemKind::SystemData, ItemKind::Shape,
                       ItemKind::Image, ItemKind::DataImage, ItemKind::Memo}) {
        if (ReportItem::className(k).compare(className, Qt::CaseInsensitive) == 0)
            return k;
    }
    return std::nullopt;
}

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
    // Alignment is a property of the text kinds only (kText), so a shape just gets the struct's
    // default.
    ReportItem it = makeItem(ItemKind::Shape, name, mm, Alignment::Left);
    it.shape = ShapeKind::HorizontalLine;
    return it;
}

} // namespace report
