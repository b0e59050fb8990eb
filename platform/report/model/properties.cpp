/*
 * Converts property values between their layout text form and the QVariants the model works with,
 * and colours and choices to and from the words a user sees. decode() and encode() are the two
 * directions; the read and write templates call them for each descriptor. A nullopt from decode()
 * makes read fall back to the default, and lets write leave the stored text alone as long as the
 * element still holds that default. The colour functions share one table, so a stored name and its
 * label stand for the same RGB value.
 */
#include "platform/report/model/properties.h"

#include <array>

namespace report::properties {
namespace {

// Stored colours are 0xBBGGRR; the choice values hold 0xRRGGBB.
constexpr std::array<PropertyChoice, 16> kColors = {{
    {"clBlack", "Negro", 0x000000}, {"clMaroon", "Granate", 0x800000}, {"clGreen", "Verde", 0x008000},
    {"clOlive", "Oliva", 0x808000}, {"clNavy", "Azul marino", 0x000080}, {"clPurple", "Púrpura", 0x800080},
    {"clTeal", "Verde azulado", 0x008080}, {"clGray", "Gris", 0x808080}, {"clSilver", "Plata", 0xC0C0C0},
    {"clRed", "Rojo", 0xFF0000}, {"clLime", "Lima", 0x00FF00}, {"clYellow", "Amarillo", 0xFFFF00},
    {"clBlue", "Azul", 0x0000FF}, {"clFuchsia", "Fucsia", 0xFF00FF}, {"clAqua", "Aguamarina", 0x00FFFF},
    {"clWhite", "Blanco", 0xFFFFFF},
}};
// Kept out of the colour table because it has no RGB value; each function that accepts or writes
// it tests for it separately.
constexpr const char *kNone = "clNone";
const QString kNoneLabel = QStringLiteral("Ninguno");

// Red sits in the lowest byte: 33023 is 0x0080FF, which gives red 255, green 128, blue 0. Bits
// above the 24th are dropped.
QColor fromBgr(qint64 v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }
// QColor::rgb() sets the top byte to an opaque alpha; without the mask no colour would equal a
// table value.
int rgbOf(const QColor &c) { return int(c.rgb() & 0xFFFFFF); }

std::optional<int> storedChoice(std::span<const PropertyChoice> choices, const QString &text)
{
    for (const PropertyChoice &c : choices) {
        if (text.compare(QLatin1String(c.stored), Qt::CaseInsensitive) == 0)
            return c.value;
    }
    return std::nullopt;
}

bool isText(PropertyType t)
{
    return t == PropertyType::Text || t == PropertyType::Expression || t == PropertyType::Identifier || t == PropertyType::DataSetName
           || t == PropertyType::FieldName || t == PropertyType::BandName;
}

} // namespace

// An empty optional means the value does not fit the type. It differs from a QVariant holding an
// invalid QColor, which is a proper result meaning no colour.
std::optional<QVariant> decode(PropertyType type, std::span<const PropertyChoice> choices, const PropertyValue &v)
{
    using K = PropertyValue::Kind;
    const bool number = v.kind == K::Integer || v.kind == K::Float;
    if (isText(type)) {
        // Numbers are accepted too, so a bare 12 in the layout reads as the text "12".
        if (v.kind == K::String || v.kind == K::Identifier || number)
            return QVariant(v.text);
        return std::nullopt;
    }
    switch (type) {
    case PropertyType::Number:
        if (!number)
            return std::nullopt;
        // NaN as the fallback tells an unreadable number from a genuine 0.
        if (const double d = v.toDouble(qQNaN()); !qIsNaN(d))
            return QVariant(d);
        return std::nullopt;
    case PropertyType::Bool:
        if (v.kind == K::Identifier && (v.text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                                        || v.text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0))
            return QVariant(v.toBool());
        return std::nullopt;
    case PropertyType::Choice:
        if (v.kind != K::Identifier)
            return std::nullopt;
        if (const std::optional<int> c = storedChoice(choices, v.text))
            return QVariant(*c);
        return std::nullopt;
    case PropertyType::Flags: {
        if (v.kind != K::Set)
            return std::nullopt;
        int bits = 0;
        // An unknown member adds no bits and does not fail the set, so a set of unknown members
        // alone decodes to 0.
        for (const PropertyValue &m : v.items)
            bits |= storedChoice(choices, m.text).value_or(0);  // members of a later version: kept on write
        return QVariant(bits);
    }
    case PropertyType::Color:
    case PropertyType::OptionalColor:
        if (v.kind == K::Identifier) {
            if (const std::optional<int> c = storedChoice(kColors, v.text))
                return QVariant(QColor::fromRgb(QRgb(*c)));
            if (type == PropertyType::OptionalColor && v.text.compare(QLatin1String(kNone), Qt::CaseInsensitive) == 0)
                return QVariant(QColor());
            return std::nullopt;  // system colours: nothing this version paints
        }
        if (v.kind == K::Integer)
            return QVariant(fromBgr(v.toInteger()));
        return std::nullopt;
    case PropertyType::Lines:
        if (v.kind == K::List || v.kind == K::Set)
            return QVariant(v.toStringList());
        return std::nullopt;
    case PropertyType::Binary:
        if (v.kind == K::Binary)
            return QVariant(v.binary);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

PropertyValue encode(PropertyType type, std::span<const PropertyChoice> choices, const QVariant &v, const PropertyValue *previous)
{
    switch (type) {
    case PropertyType::Identifier:
        return PropertyValue::identifier(v.toString());
    case PropertyType::Number:
        return PropertyValue::number(v.toDouble());
    case PropertyType::Bool:
        return PropertyValue::boolean(v.toBool());
    case PropertyType::Choice:
        for (const PropertyChoice &c : choices) {
            if (c.value == v.toInt())
                return PropertyValue::identifier(QLatin1String(c.stored));
        }
        return PropertyValue::identifier(QString());
    // With choices A=1 and B=2, a previous [B, X] and a new value of 1, the result is [A, X]:
    // known members in table order, then the unknown ones.
    case PropertyType::Flags: {
        QStringList members;
        for (const PropertyChoice &c : choices) {
            if (v.toInt() & c.value)
                members.append(QLatin1String(c.stored));
        }
        if (previous && previous->kind == PropertyValue::Kind::Set) {
            for (const PropertyValue &m : previous->items) {
                // Known members are skipped because the bits have already decided them; copying
                // them would bring back a flag that was just cleared.
                if (!storedChoice(choices, m.text))
                    members.append(m.text);
            }
        }
        return PropertyValue::set(members);
    }
    case PropertyType::Color:
    case PropertyType::OptionalColor: {
        const QColor c = v.value<QColor>();
        // This must come before the table lookup: an invalid QColor has RGB 0, 0, 0 and would be
        // written as clBlack.
        if (!c.isValid())
            return PropertyValue::identifier(QLatin1String(kNone));
        for (const PropertyChoice &n : kColors) {
            if (n.value == rgbOf(c))
                return PropertyValue::identifier(QLatin1String(n.stored));
        }
        // Inverse of fromBgr(), for colours without a name: #1A2B3C has red 26, green 43, blue 60
        // and becomes 3943194, which is 0x3C2B1A.
        return PropertyValue::integer(qint64(c.red()) | (qint64(c.green()) << 8) | (qint64(c.blue()) << 16));
    }
    case PropertyType::Lines:
        return PropertyValue::stringList(v.toStringList());
    case PropertyType::Binary:
        return PropertyValue::binaryData(v.toByteArray());
    // The text types other than Identifier end here and are written as quoted strings, even if the
    // layout held a bare word or number.
    default:
        return PropertyValue::string(v.toString());
    }
}

std::span<const PropertyChoice> namedColors() { return kColors; }

// Whatever this returns, colorFromText() reads back: the none label, a colour's label or # with
// six digits.
QString colorLabel(const QColor &c)
{
    if (!c.isValid())
        return kNoneLabel;
    for (const PropertyChoice &n : kColors) {
        if (n.value == rgbOf(c))
            return QString::fromUtf8(n.label);
    }
    return c.name().toUpper();
}

// Callers have to test the optional before the colour: a filled optional with an invalid colour
// means none was chosen, an empty one that the text was not understood.
std::optional<QColor> colorFromText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(kNoneLabel, Qt::CaseInsensitive) == 0 || t.compare(QLatin1String(kNone), Qt::CaseInsensitive) == 0)
        return QColor();
    if (const std::optional<int> c = choiceFromText(kColors, t))
        return QColor::fromRgb(QRgb(*c));
    // Qt also accepts names and # forms of other lengths, such as #rgb; the first two tests admit
    // only two digits per channel.
    if (t.startsWith(QLatin1Char('#')) && t.size() == 7 && QColor::isValidColorName(t))
        return QColor::fromString(t);
    return std::nullopt;
}

// Labels are tried over the whole table before stored names, so a label wins if the same word is
// also a stored name. Labels can hold accented letters and are decoded as UTF-8.
std::optional<int> choiceFromText(std::span<const PropertyChoice> choices, const QString &text)
{
    for (const PropertyChoice &c : choices) {
        if (text.compare(QString::fromUtf8(c.label), Qt::CaseInsensitive) == 0)
            return c.value;
    }
    return storedChoice(choices, text);
}

} // namespace report::properties
