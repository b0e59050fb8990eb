/*
 * Parses the object text of a report into a tree of ObjectNode by recursive descent. read sets up
 * the error and the line ending, then a Parser walks the text once with a single position: objects
 * hold properties and further objects, and a property's value may be a list or collection that
 * leads back into the same methods. A failing method records the error and returns false, which
 * passes up to parseDocument, where the message gets its line and column. The caller's root is
 * assigned only when the whole text has parsed.
 */
#include "platform/report/model/objecttextreader.h"

#include "platform/text/cp1252.h"

namespace report {
namespace {

// Letters are meant in the Unicode sense, so accented ones may appear in names.
bool isIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Objects, lists and collections nest far less deep than this in any layout; a text nested deeper
// (layouts come from blobs other users write) is refused before it can exhaust the stack.
constexpr int kMaxNesting = 64;

class Parser
{
public:
    // Keeps a reference and not a copy, so the text must outlive the parser.
    explicit Parser(const QString &text) : m_text(text) {}

    bool parseDocument(ObjectNode *root, ReadError *error)
    {
        skipSpace();
        const QString keyword = peekWord();
        if (keyword.compare(QLatin1String("object"), Qt::CaseInsensitive) != 0
            && keyword.compare(QLatin1String("inherited"), Qt::CaseInsensitive) != 0
            && keyword.compare(QLatin1String("inline"), Qt::CaseInsensitive) != 0) {
            // A text that does not begin like an object is reported as a foreign format, with its
            // flag set. Mistakes further on go through fail and leave that flag alone.
            error->message = ObjectTextReader::foreignFormatMessage();
            error->line = m_line;
            error->column = column();
            error->foreignFormat = true;
            return false;
        }
        if (!parseObject(root))
            return fail(error);
        // One root object is the whole document; blanks and line breaks may follow it, other text
        // may not.
        skipSpace();
        if (m_pos < m_text.size()) {
            // Zeros padding a file (a copy cut to a disk's blocks) are told apart from other text.
            qsizetype zeros = 0;
            while (m_pos + zeros < m_text.size() && m_text.at(m_pos + zeros) == QChar(0))
                ++zeros;
            // The zeros must run to the very end of the text; with anything after them it counts
            // as ordinary leftover text.
            if (m_pos + zeros == m_text.size())
                setError(QStringLiteral("el fichero sigue con %1 bytes a cero después del último 'end'").arg(zeros));
            else
                setError(QStringLiteral("texto sobrante después del último 'end'"));
            return fail(error);
        }
        return true;
    }

private:
    bool fail(ReadError *error)
    {
        // Uses the position stored with the error, not the current one.
        error->message = QStringLiteral("Error en la línea %1, columna %2 del listado: %3.")
                             .arg(m_errorLine).arg(m_errorColumn).arg(m_error);
        error->line = m_errorLine;
        error->column = m_errorColumn;
        return false;
    }

    bool setError(const QString &message)
    {
        // The first error wins. An outer method may report again on the way up, but the first
        // message lies closest to the cause. Always returning false lets callers report and leave
        // in one statement.
        if (m_error.isEmpty()) {
            m_error = message;
            m_errorLine = m_line;
            m_errorColumn = column();
        }
        return false;
    }

    // Counted from 1.
    int column() const { return int(m_pos - m_lineStart) + 1; }
    bool atEnd() const { return m_pos >= m_text.size(); }
    // At the end this is a null character, which matches none of the delimiters, so a test for a
    // delimiter needs no check of its own.
    QChar cur() const { return atEnd() ? QChar() : m_text.at(m_pos); }

    void advance()
    {
        // Does nothing at the end, so a loop has to test for the end itself or it would never
        // stop.
        if (atEnd())
            return;
        // Lines are counted at the line feed alone, so a CR LF pair counts once. Moving m_pos
        // forward by other means over a line break would spoil the positions in errors.
        if (m_text.at(m_pos) == QLatin1Char('\n')) {
            ++m_line;
            m_lineStart = m_pos + 1;
        }
        ++m_pos;
    }

    void skipSpace()
    {
        while (!atEnd() && m_text.at(m_pos).isSpace())
            advance();
    }

    QString peekWord() const
    {
        // Skips no blanks, so callers call skipSpace first. The position does not move.
        qsizetype p = m_pos;
        while (p < m_text.size() && isIdentChar(m_text.at(p)))
            ++p;
        return m_text.mid(m_pos, p - m_pos);
    }

    QString readIdent(bool dotted)
    {
        skipSpace();
        // An empty result means the error is already recorded, so callers just return false.
        if (!isIdentStart(cur())) {
            setError(QStringLiteral("se esperaba un nombre"));
            return QString();
        }
        qsizetype start = m_pos;
        // With dotted set, a name such as Font.Size is read as one; object names, classes and set
        // members are read without it.
        while (!atEnd() && (isIdentChar(cur()) || (dotted && cur() == QLatin1Char('.'))))
            advance();
        return m_text.mid(start, m_pos - start);
    }

    bool expect(QChar c, const char *what)
    {
        skipSpace();
        if (cur() != c)
            return setError(QStringLiteral("se esperaba %1").arg(QLatin1String(what)));
        advance();
        return true;
    }

    bool isKeywordAhead(const char *word)
    {
        // Compares the whole word, so a property called EndDate is not taken for end.
        const QString w = peekWord();
        return w.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    // Counts one level of nesting while it lives; the level past the limit is an error.
    struct Nesting
    {
        // Has to be held in a named local: a temporary would be destroyed at once and the level
        // given back. The destructor covers each early return.
        explicit Nesting(Parser &p) : parser(p) { ++parser.m_depth; }
        ~Nesting() { --parser.m_depth; }
        bool tooDeep() const
        {
            // Objects and values share the count. The root is level 1, a value in it is level 2
            // and an entry of a list there is level 3; level 64 still passes and level 65 is
            // refused.
            if (parser.m_depth <= kMaxNesting)
                return false;
            parser.setError(QStringLiteral("el listado anida más de %1 niveles").arg(kMaxNesting));
            return true;
        }
        Parser &parser;
    };

    bool parseObject(ObjectNode *node)
    {
        const Nesting nesting(*this);
        if (nesting.tooDeep())
            return false;
        skipSpace();
        // The callers have already looked ahead and found one of the three keywords.
        node->keyword = readIdent(false);
        QString first = readIdent(false);
        if (first.isEmpty())
            return false;
        skipSpace();
        // With a colon the first word is the name and the class follows; without one the object
        // has no name and the word is its class.
        if (cur() == QLatin1Char(':')) {
            advance();
            node->name = first;
            node->className = readIdent(false);
            if (node->className.isEmpty())
                return false;
        } else {
            node->className = first;
        }
        skipSpace();
        if (cur() == QLatin1Char('[')) {  // creation order index of inherited forms: kept out of the model
            // If the bracket is never closed, this runs to the end of the text and the loop below
            // reports the missing end.
            while (!atEnd() && cur() != QLatin1Char(']'))
                advance();
            advance();
        }
        for (;;) {
            skipSpace();
            if (atEnd())
                return setError(QStringLiteral("falta 'end' del objeto %1").arg(node->name.isEmpty() ? node->className : node->name));
            // Tested before properties, because end and the object keywords would otherwise be
            // read as property names.
            if (isKeywordAhead("end")) {
                readIdent(false);
                return true;
            }
            if (isKeywordAhead("object") || isKeywordAhead("inherited") || isKeywordAhead("inline")) {
                ObjectNode child;
                if (!parseObject(&child))
                    return false;
                node->children.append(std::move(child));
                continue;
            }
            Property prop;
            if (!parseProperty(&prop))
                return false;
            node->properties.append(std::move(prop));
        }
    }

    bool parseProperty(Property *prop)
    {
        prop->name = readIdent(true);
        if (prop->name.isEmpty())
            return false;
        if (!expect(QLatin1Char('='), "'='"))
            return false;
        const qsizetype start = m_pos;  // raw text keeps the blanks and line break after '='
        skipSpace();
        if (!parseValue(&prop->value))
            return false;
        // Stops right after the value, so "Left = 10" gives the raw text " 10" with its leading
        // blank.
        prop->raw = m_text.mid(start, m_pos - start);
        return true;
    }

    bool parseStringPart(QString *out)
    {
        // Tells an empty string from no string: '' adds no characters but still counts as a piece.
        bool any = false;
        for (;;) {
            if (cur() == QLatin1Char('\'')) {
                advance();
                for (;;) {
                    // A quoted piece cannot span lines; longer text is joined with + or uses
                    // character codes.
                    if (atEnd() || cur() == QLatin1Char('\n') || cur() == QLatin1Char('\r'))
                        return setError(QStringLiteral("cadena sin terminar"));
                    if (cur() == QLatin1Char('\'')) {
                        advance();
                        // A doubled quote stands for one, so 'a''b' gives a'b. A single one closes
                        // the piece, and another piece may follow directly, as in 'a'#13'b'.
                        if (cur() == QLatin1Char('\'')) {
                            out->append(QLatin1Char('\''));
                            advance();
                            continue;
                        }
                        break;
                    }
                    out->append(cur());
                    advance();
                }
                any = true;
            } else if (cur() == QLatin1Char('#')) {
                advance();
                qsizetype start = m_pos;
                while (!atEnd() && cur().isDigit())
                    advance();
                bool ok = false;
                uint code = m_text.mid(start, m_pos - start).toUInt(&ok);
                // Catches a # without digits as well as codes too large for one UTF-16 unit, such
                // as 65536.
                if (!ok || code > 0xFFFF)
                    return setError(QStringLiteral("código de carácter no válido"));
                // #128..#255 are code-page bytes in text written by ANSI tools
                if (code >= 0x80 && code <= 0xFF) {
                    // In Windows-1252 byte 128 is the euro sign, while the Unicode character 128
                    // is a control character. Codes outside this range are taken as UTF-16 units.
                    const char b = char(code);
                    out->append(cp1252::decode(&b, 1));
                } else {
                    out->append(QChar(char16_t(code)));
                }
                any = true;
            } else {
                return any ? true : setError(QStringLiteral("se esperaba una cadena"));
            }
        }
    }

    bool parseString(PropertyValue *v)
    {
        v->kind = PropertyValue::Kind::String;
        if (!parseStringPart(&v->text))
            return false;
        for (;;) {
            // Looking for a + may cross line breaks. If none follows, position and line are put
            // back together, so the property's raw text ends at the string and error positions
            // stay right.
            qsizetype save = m_pos, saveLine = m_line, saveLineStart = m_lineStart;
            skipSpace();
            if (cur() != QLatin1Char('+')) {
                m_pos = save;
                m_line = int(saveLine);
                m_lineStart = saveLineStart;
                return true;
            }
            advance();
            skipSpace();
            // After a + another piece is required, and its text is added to the same value.
            if (!parseStringPart(&v->text))
                return false;
        }
    }

    bool parseValue(PropertyValue *v)
    {
        const Nesting nesting(*this);
        if (nesting.tooDeep())
            return false;
        skipSpace();
        // The first character alone decides the kind of value.
        const QChar c = cur();
        if (c == QLatin1Char('\'') || c == QLatin1Char('#'))
            return parseString(v);
        if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('$')) {
            qsizetype start = m_pos;
            advance();
            bool isFloat = false;
            while (!atEnd()) {
                QChar d = cur();
                // Hexadecimal letters are taken here first, so the E in $1E is a digit and does
                // not make the number a float.
                if (d.isDigit() || (c == QLatin1Char('$') && isIdentChar(d))) {
                    advance();
                } else if (d == QLatin1Char('.') || d == QLatin1Char('E') || d == QLatin1Char('e')) {
                    isFloat = true;
                    advance();
                    // The sign belongs to the exponent, as in 1.5e-3; elsewhere a sign ends the
                    // number.
                    if ((d == QLatin1Char('E') || d == QLatin1Char('e')) && (cur() == QLatin1Char('-') || cur() == QLatin1Char('+')))
                        advance();
                } else if (d == QLatin1Char('$') && m_pos == start + 1) {
                    // Accepted right after the first character, for a sign before the dollar as in
                    // -$10.
                    advance();
                } else {
                    break;
                }
            }
            v->kind = isFloat ? PropertyValue::Kind::Float : PropertyValue::Kind::Integer;
            v->text = m_text.mid(start, m_pos - start);
            if (v->text == QLatin1String("-") || v->text == QLatin1String("+"))
                return setError(QStringLiteral("número no válido"));
            return true;
        }
        if (isIdentStart(c)) {
            v->kind = PropertyValue::Kind::Identifier;
            // Dots are allowed, so a qualified name stays one identifier.
            v->text = readIdent(true);
            return true;
        }
        if (c == QLatin1Char('[')) {
            advance();
            v->kind = PropertyValue::Kind::Set;
            skipSpace();
            // Needs no test for the end of the text: there readIdent finds no name and records the
            // error. An empty set skips the loop.
            while (cur() != QLatin1Char(']')) {
                QString member = readIdent(false);
                if (member.isEmpty())
                    return false;
                v->items.append(PropertyValue::identifier(member));
                skipSpace();
                if (cur() == QLatin1Char(','))
                    advance();
                else if (cur() != QLatin1Char(']'))
                    return setError(QStringLiteral("se esperaba ']'"));
                skipSpace();
            }
            advance();
            return true;
        }
        if (c == QLatin1Char('(')) {
            advance();
            v->kind = PropertyValue::Kind::List;
            for (;;) {
                // Entries are separated by blanks alone. Two strings in a row stay two entries,
                // since a + is needed to join them.
                skipSpace();
                if (atEnd())
                    return setError(QStringLiteral("se esperaba ')'"));
                if (cur() == QLatin1Char(')')) {
                    advance();
                    return true;
                }
                PropertyValue item;
                // Goes back into parseValue, so an entry can be a list itself and takes up one
                // more nesting level.
                if (!parseValue(&item))
                    return false;
                v->items.append(std::move(item));
            }
        }
        if (c == QLatin1Char('<')) {
            advance();
            v->kind = PropertyValue::Kind::Collection;
            for (;;) {
                skipSpace();
                if (cur() == QLatin1Char('>')) {
                    advance();
                    return true;
                }
                // Also ends the loop when the text stops early, because no word is left to match.
                if (!isKeywordAhead("item"))
                    return setError(QStringLiteral("se esperaba 'item'"));
                readIdent(false);
                CollectionItem item;
                for (;;) {
                    skipSpace();
                    if (atEnd())
                        return setError(QStringLiteral("falta 'end' del elemento"));
                    // This end closes the item; the collection itself closes with the angle
                    // bracket.
                    if (isKeywordAhead("end")) {
                        readIdent(false);
                        break;
                    }
                    Property p;
                    if (!parseProperty(&p))
                        return false;
                    item.properties.append(std::move(p));
                }
                v->collection.append(std::move(item));
            }
        }
        if (c == QLatin1Char('{')) {
            advance();
            v->kind = PropertyValue::Kind::Binary;
            QByteArray hex;
            for (;;) {
                // The digits may be spread over several lines.
                skipSpace();
                if (atEnd())
                    return setError(QStringLiteral("se esperaba '}'"));
                QChar h = cur();
                if (h == QLatin1Char('}')) {
                    advance();
                    break;
                }
                // Checked here because QByteArray::fromHex skips characters that are not
                // hexadecimal and would hide the damage.
                if (!isxdigit(h.toLatin1()))
                    return setError(QStringLiteral("dato binario no válido"));
                hex.append(h.toLatin1());
                advance();
            }
            // Two digits make a byte, so 0AFF gives two bytes and 0AF is refused.
            if (hex.size() % 2)
                return setError(QStringLiteral("dato binario incompleto"));
            v->binary = QByteArray::fromHex(hex);
            return true;
        }
        // Also reached when the text ends where a value should stand.
        return setError(QStringLiteral("valor no válido"));
    }

    const QString &m_text;
    qsizetype m_pos = 0;
    qsizetype m_lineStart = 0;
    int m_line = 1;
    int m_depth = 0;
    QString m_error;
    int m_errorLine = 0;
    int m_errorColumn = 0;
};

} // namespace

QString ObjectTextReader::foreignFormatMessage()
{
    return QStringLiteral("El formato del listado no es reconocido por este programa.");
}

bool ObjectTextReader::read(const QByteArray &bytes, ObjectNode *root, ReadError *error, QString *lineEnding)
{
    return read(cp1252::decode(bytes), root, error, lineEnding);
}

bool ObjectTextReader::read(const QString &text, ObjectNode *root, ReadError *error, QString *lineEnding)
{
    ReadError scratch;
    // The parser writes to the error without testing it, so it needs a real one. It is cleared
    // first, so nothing from an earlier read remains.
    ReadError *err = error ? error : &scratch;
    *err = ReadError();
    if (lineEnding) {
        // The first line break decides for the whole text, and a text without one gets a plain
        // line feed. The test for nl above 0 keeps a leading line feed from looking at the
        // character before the text.
        const qsizetype nl = text.indexOf(QLatin1Char('\n'));
        *lineEnding = (nl > 0 && text.at(nl - 1) == QLatin1Char('\r')) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    }
    // Parsed into a local node so that a failure does not leave the caller with half a tree.
    ObjectNode node;
    Parser parser(text);
    if (!parser.parseDocument(&node, err))
        return false;
    *root = std::move(node);
    return true;
}

} // namespace report
