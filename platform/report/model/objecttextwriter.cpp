/*
 * Serialises an object tree by walking it depth first and appending everything to one string. An
 * object gives its header line, its properties, its children and then an "end" at the header's
 * indent. A property either repeats its stored source text or has its value formatted by kind, and
 * lists and collections recurse through the same methods one level deeper. The byte form encodes
 * the finished text in a single last step.
 */
#include "platform/report/model/objecttextwriter.h"

#include "platform/text/cp1252.h"

namespace report {
namespace {

constexpr int kLineChars = 64;  // string pieces and hex lines are cut at this width, as Delphi does

class Writer
{
public:
    explicit Writer(const QString &eol) : m_eol(eol) {}

    // An empty keyword becomes "object", and an object without a name leaves out the colon too,
    // giving "object TClass".
    void object(const ObjectNode &node, int depth)
    {
        indent(depth);
        m_out += node.keyword.isEmpty() ? QStringLiteral("object") : node.keyword;
        m_out += QLatin1Char(' ');
        if (!node.name.isEmpty()) {
            m_out += node.name;
            m_out += QLatin1String(": ");
        }
        m_out += node.className;
        m_out += m_eol;
        for (const Property &p : node.properties)
            property(p, depth + 1);
        for (const ObjectNode &c : node.children)
            object(c, depth + 1);
        indent(depth);
        m_out += QLatin1String("end");
        m_out += m_eol;
    }

    QString result() const { return m_out; }

private:
    void indent(int depth) { m_out += QString(depth * 2, QLatin1Char(' ')); }

    void property(const Property &p, int depth)
    {
        indent(depth);
        m_out += p.name;
        m_out += QLatin1String(" =");
        // While raw is non-empty the value is not looked at, so a changed value shows only once
        // raw is empty. Raw follows the "=" directly and therefore has to carry its own leading
        // blank and inner line breaks.
        if (!p.raw.isEmpty()) {
            m_out += p.raw;
        } else {
            if (!(p.value.kind == PropertyValue::Kind::String && p.value.text.size() > kLineChars))
                m_out += QLatin1Char(' ');  // a long string begins on the next line, no blank left behind
            value(p.value, depth);
        }
        m_out += m_eol;
    }

    // Quoted runs alternate with # codes that stand outside the quotes: a, tab, b becomes
    // 'a'#9'b'. A quote inside a run is doubled, so it's becomes 'it''s'.
    static QString quoted(QStringView s)
    {
        QString out;
        bool inQuote = false;
        for (QChar c : s) {
            const bool plain = c.unicode() >= 32 && c != QChar(0x7F) && cp1252::canEncode(QStringView(&c, 1));
            if (plain) {
                if (!inQuote) {
                    out += QLatin1Char('\'');
                    inQuote = true;
                }
                out += c;
                if (c == QLatin1Char('\''))
                    out += c;
            } else {
                if (inQuote) {
                    out += QLatin1Char('\'');
                    inQuote = false;
                }
                out += QLatin1Char('#') + QString::number(c.unicode());
            }
        }
        if (inQuote)
            out += QLatin1Char('\'');
        // The loop adds nothing for an empty string, yet the property still needs a value after
        // its "=".
        if (out.isEmpty())
            out = QStringLiteral("''");
        return out;
    }

    // The width counts characters before quoting: 130 characters give pieces of 64, 64 and 2,
    // while a piece of 64 quotes takes 130 columns. The limit here must match the test in
    // property(), which decides on the blank after "=".
    void string(const QString &s, int depth)
    {
        if (s.size() <= kLineChars) {
            m_out += quoted(s);
            return;
        }
        // a long string starts on its own line, cut into pieces joined by '+'
        for (qsizetype i = 0; i < s.size(); i += kLineChars) {
            // The "+" ends the previous line, so the last piece has none after it.
            if (i > 0)
                m_out += QLatin1String(" +");
            m_out += m_eol;
            indent(depth + 1);
            m_out += quoted(QStringView(s).mid(i, kLineChars));
        }
    }

    void value(const PropertyValue &v, int depth)
    {
        switch (v.kind) {
        case PropertyValue::Kind::Integer:
        case PropertyValue::Kind::Float:
        case PropertyValue::Kind::Identifier:
            m_out += v.text;
            break;
        case PropertyValue::Kind::String:
            string(v.text, depth);
            break;
        case PropertyValue::Kind::Set: {
            m_out += QLatin1Char('[');
            for (qsizetype i = 0; i < v.items.size(); ++i) {
                if (i)
                    m_out += QLatin1String(", ");
                m_out += v.items[i].text;
            }
            m_out += QLatin1Char(']');
            break;
        }
        // The closing bracket follows the last item on the same line, and an empty list is "()".
        case PropertyValue::Kind::List:
            m_out += QLatin1Char('(');
            for (const PropertyValue &item : v.items) {
                m_out += m_eol;
                indent(depth + 1);
                value(item, depth + 1);
            }
            m_out += QLatin1Char(')');
            break;
        case PropertyValue::Kind::Collection:
            m_out += QLatin1Char('<');
            for (const CollectionItem &item : v.collection) {
                m_out += m_eol;
                indent(depth + 1);
                m_out += QLatin1String("item");
                m_out += m_eol;
                // Each property ends its own line, so the item's "end" can start with the indent
                // alone.
                for (const Property &p : item.properties)
                    property(p, depth + 2);
                indent(depth + 1);
                m_out += QLatin1String("end");
            }
            m_out += QLatin1Char('>');
            break;
        case PropertyValue::Kind::Binary: {
            m_out += QLatin1Char('{');
            const QByteArray hex = v.binary.toHex().toUpper();
            for (qsizetype i = 0; i < hex.size(); i += kLineChars) {
                m_out += m_eol;
                indent(depth + 1);
                m_out += QString::fromLatin1(hex.mid(i, kLineChars));
            }
            m_out += QLatin1Char('}');
            break;
        }
        }
    }

    QString m_eol;
    QString m_out;
};

} // namespace

QString ObjectTextWriter::write(const ObjectNode &root, const QString &lineEnding)
{
    Writer w(lineEnding);
    w.object(root, 0);
    return w.result();
}

QByteArray ObjectTextWriter::writeBytes(const ObjectNode &root, const QString &lineEnding)
{
    // By now quoted() has replaced characters the code page lacks with # codes, which are plain
    // ASCII and survive the encoding.
    return cp1252::encode(write(root, lineEnding));
}

} // namespace report
