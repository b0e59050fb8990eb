#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace report {

struct Property;

//! One item of a collection value: "item" ... "end" between angle brackets.
struct CollectionItem {
    QList<Property> properties;
};

//! A property value of the object text, kept close to how it was written.
struct PropertyValue {
    enum class Kind { Integer, Float, String, Identifier, Set, List, Collection, Binary };

    Kind kind = Kind::Identifier;
    QString text;                      //!< number or identifier token, or the decoded string
    QList<PropertyValue> items;        //!< set members (identifiers) or list entries
    QList<CollectionItem> collection;  //!< collection items
    QByteArray binary;                 //!< binary data

    static PropertyValue integer(qint64 v);
    static PropertyValue number(double v);  //!< integer form when whole, else up to 4 decimals
    static PropertyValue string(const QString &s);
    static PropertyValue identifier(const QString &id);
    static PropertyValue boolean(bool b) { return identifier(b ? QStringLiteral("True") : QStringLiteral("False")); }
    static PropertyValue set(const QStringList &members);
    static PropertyValue stringList(const QStringList &lines);
    static PropertyValue binaryData(const QByteArray &data);

    bool toBool(bool fallback = false) const;
    double toDouble(double fallback = 0) const;
    qint64 toInteger(qint64 fallback = 0) const;
    QString toString() const;         //!< string or identifier text
    QStringList toStringList() const;  //!< list of strings (one per line) or set members
    bool operator==(const PropertyValue &o) const;
};

//! "Name = value"; raw keeps the value's source text so an untouched value is written back byte for byte.
struct Property {
    QString name;
    PropertyValue value;
    QString raw;
};

//! One "object Name: TClass" block of the object text with its properties and nested objects, in order.
class ObjectNode
{
public:
    QString keyword = QStringLiteral("object");  //!< object, inherited or inline
    QString name;
    QString className;
    QList<Property> properties;
    QList<ObjectNode> children;

    const Property *find(const QString &propertyName) const;  //!< case-insensitive
    bool has(const QString &propertyName) const { return find(propertyName) != nullptr; }
    PropertyValue value(const QString &propertyName) const;     //!< empty identifier when absent

    //! Sets a value in place (keeping the property's position) or appends it; an equal value keeps its raw text.
    void set(const QString &propertyName, const PropertyValue &v);
    void remove(const QString &propertyName);

    ObjectNode *findChild(const QString &childName);  //!< direct children, case-insensitive
};

} // namespace report
