#pragma once

#include "platform/report/model/objectnode.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <span>

namespace report {

struct FontSpec;

//! How a property is stored in the layout text and edited in the inspector; the value type is the
//! one its descriptor's get gives and its set takes.
enum class PropertyType {
    Text,           //!< QString, a quoted string
    Expression,     //!< QString holding an expression
    Identifier,     //!< QString, a bare word (a paper name)
    Number,         //!< double (millimetres, points)
    Bool,           //!< bool
    Choice,         //!< int: the value of one of the choices, written as its stored name
    Flags,          //!< int: the bits of the choices present, written as a set
    Color,          //!< QColor
    OptionalColor,  //!< QColor; an invalid colour is none (clNone)
    Lines,          //!< QStringList, one string per line
    Binary,         //!< QByteArray
    DataSetName,    //!< QString naming a dataset
    FieldName,      //!< QString naming a field of the control's dataset
    BandName,       //!< QString naming another band
};

//! One value of a Choice or one member of a Flags property.
struct PropertyChoice {
    const char *stored;  //!< as written in the layout text
    const char *label;   //!< as the inspector shows it (UTF-8)
    int value;           //!< enumeration value (Choice) or bit (Flags)
};

enum PropertyFlag : unsigned {
    AlwaysWritten = 1,  //!< written even at its default value
    ReadOnly = 2,       //!< shown by the inspector, never edited there
    Positive = 4,       //!< a number above zero
    NotNegative = 8,    //!< a number of zero or more
    Required = 16,      //!< a text or expression that may not be empty
    Hidden = 32,        //!< read and written, not shown by the inspector (embedded picture data)
};

//! What a property's default may depend on: a control's font defaults to the report's font.
struct PropertyContext {
    const FontSpec *reportFont = nullptr;
};

//! One property of an element (the report, a band, a control): its name in the layout text, how it
//! is stored and shown, its default, and the element's value. The element's tables of descriptors are
//! the one place its properties are read, written and offered to the inspector.
template<typename T>
struct PropertyDescriptor {
    QString name;          //!< as stored in the layout text ("Font.Color")
    PropertyType type = PropertyType::Text;
    QString label;         //!< Spanish name for the inspector
    QVariant (*get)(const T &, const PropertyContext &) = nullptr;
    void (*set)(T &, const QVariant &, const PropertyContext &) = nullptr;
    QVariant def;          //!< default: absent from the text means this value
    QVariant (*defaultOf)(const T &, const PropertyContext &) = nullptr;  //!< a default that depends on the element
    std::span<const PropertyChoice> choices;
    unsigned flags = 0;
    unsigned kinds = ~0u;  //!< bit per element kind (ItemKind, BandKind) the property belongs to
    bool (*present)(const T &) = nullptr;  //!< a group the element may lack (a control's own font)

    bool appliesTo(int kind) const { return (kinds & (1u << unsigned(kind))) != 0; }
    QVariant defaultValue(const T &e, const PropertyContext &ctx) const { return defaultOf ? defaultOf(e, ctx) : def; }
    //! The choice's Spanish label for a value, or an empty string.
    QString labelOf(int value) const;
};

namespace properties {

//! The value a text property holds in model terms; nullopt when this version does not understand it
//! (an alignment or a style member of a later version), which then stays written as it was.
std::optional<QVariant> decode(PropertyType type, std::span<const PropertyChoice> choices, const PropertyValue &v);
//! The text form of a model value; members of a set this version does not know are kept from previous.
PropertyValue encode(PropertyType type, std::span<const PropertyChoice> choices, const QVariant &v,
                     const PropertyValue *previous = nullptr);

//! The sixteen named colours with their Spanish names; the value is the colour as 0xRRGGBB.
std::span<const PropertyChoice> namedColors();
QString colorLabel(const QColor &c);  //!< "Rojo", "#1A2B3C", or "Ninguno" for an invalid colour
//! A colour from its Spanish name, its stored name, "#rrggbb" or "Ninguno" (invalid); nullopt when unknown.
std::optional<QColor> colorFromText(const QString &text);
//! A choice value from its Spanish label or its stored name (case-insensitive); nullopt when neither.
std::optional<int> choiceFromText(std::span<const PropertyChoice> choices, const QString &text);

//! Reads the element's properties from its object; absent ones take their default.
template<typename T>
void read(T &e, int kind, const ObjectNode &n, const PropertyContext &ctx)
{
    for (const PropertyDescriptor<T> &d : T::properties()) {
        if (!d.appliesTo(kind))
            continue;
        const Property *p = n.find(d.name);
        if (const std::optional<QVariant> v = p ? decode(d.type, d.choices, p->value) : std::nullopt) {
            d.set(e, *v, ctx);
        } else if (!d.present) {
            if (const QVariant def = d.defaultValue(e, ctx); def.isValid())
                d.set(e, def, ctx);
        }
    }
}

//! Writes the element's properties into its object as read: a property whose value did not change
//! keeps how it was written (and a value this version did not understand stays as it was); the rest
//! is written where it stood, or appended when it is not the default.
template<typename T>
void write(const T &e, int kind, ObjectNode &n, const PropertyContext &ctx)
{
    for (const PropertyDescriptor<T> &d : T::properties()) {
        if (!d.appliesTo(kind))
            continue;
        const Property *p = n.find(d.name);
        if (d.present && !d.present(e)) {
            if (p)
                n.remove(d.name);
            continue;
        }
        const QVariant cur = d.get(e, ctx);
        const QVariant def = d.defaultValue(e, ctx);
        if (p) {
            const std::optional<QVariant> was = decode(d.type, d.choices, p->value);
            if (was ? *was == cur : cur == def)
                continue;
            const PropertyValue previous = p->value;
            n.set(d.name, encode(d.type, d.choices, cur, &previous));
        } else if ((d.flags & AlwaysWritten) || cur != def) {
            n.set(d.name, encode(d.type, d.choices, cur));
        }
    }
}

//! The descriptor named so (case-insensitive) that belongs to this kind, or nullptr.
template<typename T>
const PropertyDescriptor<T> *find(const QString &name, int kind)
{
    for (const PropertyDescriptor<T> &d : T::properties()) {
        if (d.appliesTo(kind) && d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    }
    return nullptr;
}

} // namespace properties

template<typename T>
QString PropertyDescriptor<T>::labelOf(int value) const
{
    for (const PropertyChoice &c : choices) {
        if (c.value == value)
            return QString::fromUtf8(c.label);
    }
    return QString();
}

} // namespace report
