/*
 * Holds the values and nodes that the object text is read into and written from. A value keeps its
 * token as text beside a kind, and the conversions interpret that text on demand, giving the
 * caller's fallback when kind or text does not fit. Nodes look up properties and children by name
 * without regard to case. Equality of values matters beyond comparison, since ObjectNode::set
 * relies on it to decide whether a property's source text may stay.
 */
#include "platform/report/model/objectnode.h"

#include <cmath>

namespace report {

PropertyValue PropertyValue::integer(qint64 v)
{
    PropertyValue p;
    p.kind = Kind::Integer;
    p.text = QString::number(v);
    return p;
}

PropertyValue PropertyValue::number(double v)
{
    // The tolerance absorbs rounding noise, so 12.0000000001 is written as 12. The upper bound
    // keeps llround well inside the range of qint64.
    if (std::abs(v - std::round(v)) < 1e-9 && std::abs(v) < 1e15)
        return integer(static_cast<qint64>(std::llround(v)));
    PropertyValue p;
    p.kind = Kind::Float;
    p.text = QString::number(v, 'f', 4);
    // Drops the padding of the four decimals: 2.5 is formatted as "2.5000" and ends as "2.5".
    while (p.text.endsWith(QLatin1Char('0')))
        p.text.chop(1);
    return p;
}

PropertyValue PropertyValue::string(const QString &s)
{
    PropertyValue p;
    p.kind = Kind::String;
    // The decoded text, without quotes or character codes.
    p.text = s;
    return p;
}

PropertyValue PropertyValue::identifier(const QString &id)
{
    PropertyValue p;
    p.kind = Kind::Identifier;
    p.text = id;
    return p;
}

PropertyValue PropertyValue::set(const QStringList &members)
{
    PropertyValue p;
    p.kind = Kind::Set;
    for (const QString &m : members)
        p.items.append(identifier(m));
    return p;
}

PropertyValue PropertyValue::stringList(const QStringList &lines)
{
    PropertyValue p;
    p.kind = Kind::List;
    for (const QString &l : lines)
        p.items.append(string(l));
    return p;
}

PropertyValue PropertyValue::binaryData(const QByteArray &data)
{
    PropertyValue p;
    p.kind = Kind::Binary;
    p.binary = data;
    return p;
}

bool PropertyValue::toBool(bool fallback) const
{
    // A quoted 'True' is a string and gives the fallback.
    if (kind != Kind::Identifier)
        return fallback;
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return fallback;
}

double PropertyValue::toDouble(double fallback) const
{
    if (kind != Kind::Integer && kind != Kind::Float)
        return fallback;
    bool ok = false;
    // A leading dollar marks hexadecimal, so "$1F" gives 31.
    double d = text.startsWith(QLatin1Char('$')) ? double(text.mid(1).toLongLong(&ok, 16)) : text.toDouble(&ok);
    return ok ? d : fallback;
}

qint64 PropertyValue::toInteger(qint64 fallback) const
{
    // A float is rounded to the nearest integer, halves away from zero: 2.5 gives 3.
    if (kind != Kind::Integer)
        return kind == Kind::Float ? qint64(std::llround(toDouble(double(fallback)))) : fallback;
    bool ok = false;
    // The sign stands before the dollar, so "-$10" is read as hexadecimal 10 and negated, giving
    // -16.
    qint64 v = text.startsWith(QLatin1Char('$')) ? text.mid(1).toLongLong(&ok, 16)
                                                 : (text.startsWith(QLatin1String("-$")) ? -text.mid(2).toLongLong(&ok, 16)
                                                                                       : text.toLongLong(&ok));
    return ok ? v : fallback;
}

QString PropertyValue::toString() const
{
    // The other kinds have no single text and give an empty string.
    return (kind == Kind::String || kind == Kind::Identifier || kind == Kind::Integer || kind == Kind::Float) ? text : QString();
}

QStringList PropertyValue::toStringList() const
{
    QStringList out;
    if (kind == Kind::List || kind == Kind::Set) {
        for (const PropertyValue &i : items)
            out.append(i.text);
    }
    return out;
}

bool PropertyValue::operator==(const PropertyValue &o) const
{
    // Compared before the kinds are, so that the integer 10 equals the float 10.0 and a setting
    // keeps its spelling.
    const bool numeric = (kind == Kind::Integer || kind == Kind::Float) && (o.kind == Kind::Integer || o.kind == Kind::Float);
    if (numeric)
        return toDouble() == o.toDouble();
    if (kind != o.kind)
        return false;
    switch (kind) {
    case Kind::Integer:
    case Kind::Float:
        return toDouble() == o.toDouble();
    case Kind::Identifier:
        // True and TRUE are the same identifier, whereas strings must match exactly.
        return text.compare(o.text, Qt::CaseInsensitive) == 0;
    case Kind::String:
        return text == o.text;
    case Kind::Set:
    case Kind::List:
        return items == o.items;
    case Kind::Binary:
        return binary == o.binary;
    case Kind::Collection:
        if (collection.size() != o.collection.size())
            return false;
        // Items and their properties are compared in order, so the same properties in another
        // order make the collections differ. Raw text plays no part.
        for (qsizetype i = 0; i < collection.size(); ++i) {
            const auto &a = collection[i].properties;
            const auto &b = o.collection[i].properties;
            if (a.size() != b.size())
                return false;
            for (qsizetype j = 0; j < a.size(); ++j) {
                if (a[j].name.compare(b[j].name, Qt::CaseInsensitive) != 0 || !(a[j].value == b[j].value))
                    return false;
            }
        }
        return true;
    }
    return false;
}

const Property *ObjectNode::find(const QString &propertyName) const
{
    for (const Property &p : properties) {
        // Points into the list, so it holds only until properties are added or removed.
        if (p.name.compare(propertyName, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

PropertyValue ObjectNode::value(const QString &propertyName) const
{
    const Property *p = find(propertyName);
    // The default value is an identifier with empty text, so toBool and the number conversions
    // give their fallbacks for an absent property.
    return p ? p->value : PropertyValue();
}

void ObjectNode::set(const QString &propertyName, const PropertyValue &v)
{
    for (Property &p : properties) {
        if (p.name.compare(propertyName, Qt::CaseInsensitive) == 0) {
            if (!(p.value == v)) {
                p.value = v;
                // The raw text belongs to the old value and would bring it back on writing.
                p.raw.clear();
            }
            return;
        }
    }
    properties.append(Property{propertyName, v, QString()});
}

void ObjectNode::remove(const QString &propertyName)
{
    for (qsizetype i = 0; i < properties.size(); ++i) {
        if (properties[i].name.compare(propertyName, Qt::CaseInsensitive) == 0) {
            properties.removeAt(i);
            // Leaves right after removing, since the indexes have shifted; only the first match
            // goes.
            return;
        }
    }
}

ObjectNode *ObjectNode::findChild(const QString &childName)
{
    for (ObjectNode &c : children) {
        if (c.name.compare(childName, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

} // namespace report
