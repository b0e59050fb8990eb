/*
 * Turns the fields of an element struct into PropertyDescriptor rows, each with a getter, a
 * setter, a default and the kinds it applies to. custom fills a row from two functions given to
 * it; field makes these two from a member pointer, with toVariant and fromVariant converting
 * between the field's type and QVariant. addFont and addFrame append rows that several element
 * types can share. A table that uses addFont needs a FontOf specialization for its element type,
 * declared before the call.
 */
#pragma once

// Helpers the model's property tables are written with (reportitem.cpp, band.cpp, layout.cpp).

#include "platform/report/model/properties.h"
#include "platform/report/model/reportitem.h"

#include <type_traits>
#include <vector>

namespace report::properties {

using Ctx = PropertyContext;

// Enums travel as int, so a value can be compared with the int in a PropertyChoice:
// Alignment::Center becomes 2. An unset optional colour becomes an invalid QColor, which
// fromVariant turns back into an unset one.
template<typename V>
QVariant toVariant(const V &v)
{
    if constexpr (std::is_enum_v<V>)
        return QVariant(int(v));
    else if constexpr (std::is_same_v<V, std::optional<QColor>>)
        return QVariant(v.value_or(QColor()));
    else
        return QVariant::fromValue(v);
}

template<typename V>
V fromVariant(const QVariant &v)
{
    if constexpr (std::is_enum_v<V>) {
        return V(v.toInt());
    } else if constexpr (std::is_same_v<V, std::optional<QColor>>) {
        // Without this test an unset colour would come back as one that is set but invalid.
        const QColor c = v.value<QColor>();
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    } else {
        return v.value<V>();
    }
}

// M is a template argument, so each member gets a function of its own and the descriptor needs no
// more than a plain function pointer.
template<typename T, auto M>
QVariant memberGet(const T &e, const Ctx &) { return toVariant(e.*M); }
// decltype(e.*M) is a reference type; it is stripped so that fromVariant can match enums and
// optionals and return a value.
template<typename T, auto M>
void memberSet(T &e, const QVariant &v, const Ctx &) { e.*M = fromVariant<std::remove_cvref_t<decltype(e.*M)>>(v); }

// Callers write T out, because a lambda converts to these function pointers only when T need not
// be deduced from it. The span does not own the choices, so the array behind it must outlive the
// table.
template<typename T>
PropertyDescriptor<T> custom(const char *name, PropertyType type, const char *label, QVariant (*get)(const T &, const Ctx &),
                             void (*set)(T &, const QVariant &, const Ctx &), const QVariant &def, unsigned kinds = ~0u,
                             unsigned flags = 0, std::span<const PropertyChoice> choices = {})
{
    PropertyDescriptor<T> d;
    d.name = QLatin1String(name);
    d.type = type;
    d.label = QString::fromUtf8(label);
    d.get = get;
    d.set = set;
    d.def = def;
    d.kinds = kinds;
    d.flags = flags;
    d.choices = choices;
    return d;
}

//! A property held by one field of the element.
template<typename T, auto M>
PropertyDescriptor<T> field(const char *name, PropertyType type, const char *label, const QVariant &def, unsigned kinds = ~0u,
                            unsigned flags = 0, std::span<const PropertyChoice> choices = {})
{
    return custom<T>(name, type, label, &memberGet<T, M>, &memberSet<T, M>, def, kinds, flags, choices);
}

// One bit per style, the same bits that styleBits packs and setStyleBits reads; change them
// together.
constexpr PropertyChoice kFontStyles[] = {
    {"fsBold", "Negrita", 1}, {"fsItalic", "Cursiva", 2}, {"fsUnderline", "Subrayada", 4}, {"fsStrikeOut", "Tachada", 8}};

// Bold and underlined gives 1 | 4 = 5.
inline int styleBits(const FontSpec &f) { return (f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0) | (f.strikeOut ? 8 : 0); }
// Assigns all four styles, so a missing bit clears its style: 5 turns bold and underline on,
// italic and strike-out off.
inline void setStyleBits(FontSpec &f, int bits)
{
    f.bold = bits & 1;
    f.italic = bits & 2;
    f.underline = bits & 4;
    f.strikeOut = bits & 8;
}

//! How an element holds its font: FontOf<T>::view, edit (creates a control's own font), base, present.
template<typename T>
struct FontOf;

//! Font.Name, Font.Size, Font.Style and Font.Color of an element.
template<typename T>
void addFont(std::vector<PropertyDescriptor<T>> &out, unsigned kinds)
{
    using F = FontOf<T>;
    // The default comes from the base font, known only through the context, so it is a function
    // and the fixed def stays an empty QVariant. The flags are added to those custom has set.
    auto add = [&](PropertyDescriptor<T> d, QVariant (*def)(const T &, const Ctx &), unsigned flags = 0) {
        d.defaultOf = def;
        d.present = F::present;
        d.flags |= flags;
        out.push_back(d);
    };
    add(custom<T>("Font.Name", PropertyType::Text, "Letra", [](const T &e, const Ctx &c) { return QVariant(F::view(e, c).family); },
                  [](T &e, const QVariant &v, const Ctx &c) { F::edit(e, c).family = v.toString(); }, QVariant(), kinds),
        [](const T &, const Ctx &c) { return QVariant(F::base(c).family); }, Required);
    add(custom<T>("Font.Size", PropertyType::Number, "Tamaño de letra",
                  [](const T &e, const Ctx &c) { return QVariant(F::view(e, c).pointSize); },
                  [](T &e, const QVariant &v, const Ctx &c) { F::edit(e, c).pointSize = v.toDouble(); }, QVariant(), kinds),
        [](const T &, const Ctx &c) { return QVariant(F::base(c).pointSize); }, Positive);
    add(custom<T>("Font.Style", PropertyType::Flags, "Estilo de letra",
                  [](const T &e, const Ctx &c) { return QVariant(styleBits(F::view(e, c))); },
                  [](T &e, const QVariant &v, const Ctx &c) { setStyleBits(F::edit(e, c), v.toInt()); }, QVariant(), kinds, 0,
                  kFontStyles),
        [](const T &, const Ctx &c) { return QVariant(styleBits(F::base(c))); });
    add(custom<T>("Font.Color", PropertyType::Color, "Color de letra", [](const T &e, const Ctx &c) { return QVariant(F::view(e, c).color); },
                  [](T &e, const QVariant &v, const Ctx &c) { F::edit(e, c).color = v.value<QColor>(); }, QVariant(), kinds),
        [](const T &, const Ctx &c) { return QVariant(F::base(c).color); });
}

//! The frame lines of an element with a FrameSpec frame.
template<typename T>
void addFrame(std::vector<PropertyDescriptor<T>> &out, unsigned kinds)
{
    // The defaults in these rows repeat the initial values in FrameSpec (no lines, black, 0.2 mm);
    // change both together.
    out.push_back(custom<T>("Frame.DrawLeft", PropertyType::Bool, "Marco izquierdo", [](const T &e, const Ctx &) { return QVariant(e.frame.left); },
                            [](T &e, const QVariant &v, const Ctx &) { e.frame.left = v.toBool(); }, false, kinds));
    out.push_back(custom<T>("Frame.DrawTop", PropertyType::Bool, "Marco superior", [](const T &e, const Ctx &) { return QVariant(e.frame.top); },
                            [](T &e, const QVariant &v, const Ctx &) { e.frame.top = v.toBool(); }, false, kinds));
    out.push_back(custom<T>("Frame.DrawRight", PropertyType::Bool, "Marco derecho", [](const T &e, const Ctx &) { return QVariant(e.frame.right); },
                            [](T &e, const QVariant &v, const Ctx &) { e.frame.right = v.toBool(); }, false, kinds));
    out.push_back(custom<T>("Frame.DrawBottom", PropertyType::Bool, "Marco inferior", [](const T &e, const Ctx &) { return QVariant(e.frame.bottom); },
                            [](T &e, const QVariant &v, const Ctx &) { e.frame.bottom = v.toBool(); }, false, kinds));
    out.push_back(custom<T>("Frame.Color", PropertyType::Color, "Color del marco", [](const T &e, const Ctx &) { return QVariant(e.frame.color); },
                            [](T &e, const QVariant &v, const Ctx &) { e.frame.color = v.value<QColor>(); }, QColor(Qt::black), kinds));
    out.push_back(custom<T>("Frame.Width", PropertyType::Number, "Grosor del marco", [](const T &e, const Ctx &) { return QVariant(e.frame.width); },
                            [](T &e, const QVariant &v, const Ctx &) { e.frame.width = v.toDouble(); }, 0.2, kinds, NotNegative));
}

} // namespace report::properties
