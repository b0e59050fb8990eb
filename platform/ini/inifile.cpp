/*
 * Keeps an INI file as a list of raw lines, each with its own line break and a note of whether it
 * is a header, a key or something else. setContent() cuts the bytes and parseLine() classifies
 * them; lookups then walk the list, tracking which section they are in, and content() joins it
 * again. Edits touch just the lines concerned, so comments, blanks and damaged lines survive. An
 * empty section name stands for the keys before the first header. The encoding flag is shared by
 * all decoding and encoding, so it must be set before lines are parsed.
 */
#include "platform/ini/inifile.h"

#include "platform/files/filestore.h"
#include "platform/text/cp1252.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Strips spaces and tabs only, at both ends; bytes that are all blanks give an empty array, as the
// second loop stops where the first one ended.
QByteArray trimmedBlanks(const QByteArray &bytes)
{
    qsizetype from = 0;
    qsizetype to = bytes.size();
    while (from < to && isBlank(bytes[from]))
        ++from;
    while (to > from && isBlank(bytes[to - 1]))
        --to;
    return bytes.mid(from, to - from);
}

// A value must stay on its line: a line break inside it would cut the file.
QString oneLine(const QString &value)
{
    QString line = value;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

const QByteArray kBom("\xEF\xBB\xBF");

} // namespace

IniFile::IniFile(QString fileName)
    : m_fileName(std::move(fileName))
{
}

// The old content goes first, so a failed load leaves no lines behind. A missing file does not set
// m_unreadable, which lets save() create it later.
bool IniFile::load()
{
    clear();
    m_unreadable = false;
    QByteArray bytes;
    switch (files::readFile(m_fileName, &bytes, &m_error)) {
    case files::ReadResult::Missing:
        m_error = QStringLiteral("No existe el fichero %1").arg(m_fileName);
        return false;
    case files::ReadResult::Failed:
        m_unreadable = true;
        return false;
    case files::ReadResult::Read:
        break;
    }
    setContent(bytes);
    // setContent() marks the object as modified, but here the lines are just what the file holds.
    m_modified = false;
    m_error.clear();
    return true;
}

// Only another load() lifts the refusal; clear() and setContent() do not touch m_unreadable. When
// writing fails, m_modified keeps its value.
bool IniFile::save()
{
    if (m_unreadable) {
        // What the file holds was never read: writing would drop it.
        m_error = QStringLiteral("El fichero %1 existe pero no se puede leer; no se graba para no perder lo que contiene.")
                      .arg(m_fileName);
        return false;
    }
    if (!files::saveFile(m_fileName, content(), &m_error))
        return false;
    m_modified = false;
    m_error.clear();
    return true;
}

void IniFile::setContent(const QByteArray &bytes)
{
    m_lines.clear();
    // A file an editor saved with a byte-order mark is UTF-8: the mark is no part of the first
    // header, and goes back with the file.
    m_utf8 = bytes.startsWith(kBom);
    // A line ends at LF, CR LF, or a CR alone (as a file cut after its last CR, or one an editor
    // left mixed): the CR is never part of a header's or a key's name, and each line goes back
    // with the break it came with.
    qsizetype start = m_utf8 ? kBom.size() : 0;
    // "A\r\nB\rC" becomes "A" with CR LF, "B" with CR and "C" with no break. Each byte after the
    // mark lands in a text or an eol, which is what lets content() give the same bytes back.
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        qsizetype next = end;
        if (next < bytes.size() && bytes[next] == '\r')
            ++next;
        if (next < bytes.size() && bytes[next] == '\n')
            ++next;
        m_lines.push_back(parseLine(bytes.mid(start, end - start), bytes.mid(end, next - end)));
        start = next;
    }
    m_modified = true;
}

QByteArray IniFile::content() const
{
    QByteArray out = m_utf8 ? kBom : QByteArray();
    for (const Line &line : m_lines)
        out += line.text + line.eol;
    return out;
}

QString IniFile::decode(const QByteArray &bytes) const
{
    return m_utf8 ? QString::fromUtf8(bytes) : cp1252::decode(bytes);
}

QByteArray IniFile::encode(const QString &text) const
{
    return m_utf8 ? text.toUtf8() : cp1252::encode(text);
}

void IniFile::clear()
{
    m_utf8 = false;
    m_lines.clear();
    m_modified = false;
}

IniFile::Line IniFile::parseLine(const QByteArray &text, const QByteArray &eol) const
{
    Line line;
    line.text = text;
    line.eol = eol;
    const QByteArray trimmed = trimmedBlanks(text);
    if (trimmed.isEmpty() || trimmed.startsWith(';'))
        return line;
    if (trimmed.startsWith('[')) {
        // A header cut short ("[GRUPO3") still opens its section.
        qsizetype close = trimmed.indexOf(']');
        if (close < 0)
            close = trimmed.size();
        // Text after the bracket is ignored: "[ Uno ] x" has close at 6 and gives "Uno". For
        // "[GRUPO3" close is 7, the size, so the six bytes after the bracket are the name.
        line.kind = Kind::Section;
        line.name = decode(trimmedBlanks(trimmed.mid(1, close - 1)));
        return line;
    }
    // Searched in the untrimmed text, because valueStart is an offset into the stored line. In "
    // Key = a=b" the first "=" is at 6, so the key is "Key", valueStart is 7 and the value is "
    // a=b".
    const qsizetype eq = text.indexOf('=');
    if (eq < 0)
        return line;
    const QByteArray key = trimmedBlanks(text.left(eq));
    if (key.isEmpty())
        return line;
    line.kind = Kind::Key;
    line.name = decode(key);
    line.valueStart = eq + 1;
    return line;
}

bool IniFile::sameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// A section may be split over several headers of the same name: all its blocks are searched, and
// the first match in file order wins.
qsizetype IniFile::findKey(const QString &section, const QString &key) const
{
    bool inSection = section.isEmpty();
    for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i) {
        const Line &line = m_lines[size_t(i)];
        if (line.kind == Kind::Section)
            inSection = sameName(line.name, section);
        else if (inSection && line.kind == Kind::Key && sameName(line.name, key))
            return i;
    }
    return -1;
}

bool IniFile::sectionExists(const QString &section) const
{
    for (const Line &line : m_lines) {
        if (line.kind == Kind::Section && sameName(line.name, section))
            return true;
    }
    return false;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return findKey(section, key) >= 0;
}

// A key with nothing after its "=" gives an empty string, not the default, and blanks around the
// value are kept.
QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const qsizetype i = findKey(section, key);
    if (i < 0)
        return defaultValue;
    const Line &line = m_lines[size_t(i)];
    return decode(line.text.mid(line.valueStart));
}

// Hexadecimal is read as unsigned 32 bits and then cast, so "$FF" is 255 and "$FFFFFFFF" is -1. A
// decimal outside the int range, such as "3000000000", fails to convert and gives the default.
int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const QString text = readString(section, key).trimmed();
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    int value = 0;
    if (text.startsWith(QLatin1Char('$')))
        value = int(text.mid(1).toUInt(&ok, 16));
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = int(text.mid(2).toUInt(&ok, 16));
    else
        value = text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

// Takes the first break that ends in LF; a lone CR is passed over.
QByteArray IniFile::newLineBreak() const
{
    for (const Line &line : m_lines) {
        if (line.eol.endsWith('\n'))
            return line.eol;
    }
    return QByteArrayLiteral("\r\n");
}

void IniFile::insertLine(qsizetype at, Line line)
{
    // A last line without a break (or with the lone CR of a cut file) must get one before
    // anything follows it.
    if (at > 0 && !m_lines[size_t(at - 1)].eol.endsWith('\n'))
        m_lines[size_t(at - 1)].eol = newLineBreak();
    if (!line.eol.endsWith('\n'))
        line.eol = newLineBreak();
    m_lines.insert(m_lines.begin() + at, std::move(line));
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    m_modified = true;
    const QByteArray encoded = encode(oneLine(value));
    const qsizetype existing = findKey(section, key);
    if (existing >= 0) {
        Line &line = m_lines[size_t(existing)];
        // Everything up to and including the "=" stays, so "  Key = a" set to "b" becomes "  Key
        // =b". valueStart and the line break remain valid.
        line.text = line.text.left(line.valueStart) + encoded;
        return;
    }

    Line keyLine = parseLine(encode(key) + '=' + encoded, QByteArray());

    // After the last key of the first block of the section, else right after its header.
    qsizetype insertAt = -1;
    bool inSection = section.isEmpty();
    if (inSection)
        insertAt = 0;
    // Stops at the header after the first matching block. With "[A]", "x=1", a blank line and
    // "[B]", a new key of A goes in at index 2, so the blank line still separates the sections.
    for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i) {
        const Line &line = m_lines[size_t(i)];
        if (line.kind == Kind::Section) {
            if (inSection && insertAt >= 0)
                break;
            inSection = sameName(line.name, section);
            if (inSection)
                insertAt = i + 1;
        } else if (inSection && line.kind == Kind::Key) {
            insertAt = i + 1;
        }
    }
    if (insertAt < 0) {
        Line header = parseLine('[' + encode(section) + ']', QByteArray());
        insertLine(qsizetype(m_lines.size()), std::move(header));
        // Read again because the header has just made the list one line longer.
        insertAt = qsizetype(m_lines.size());
    }
    insertLine(insertAt, std::move(keyLine));
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    for (const Line &line : m_lines) {
        if (line.kind == Kind::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names << line.name;
    }
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    for (const IniEntry &entry : entries(section))
        names << entry.key;
    return names;
}

// Skips repeated keys after the first, so the values agree with what readString() returns.
QList<IniEntry> IniFile::entries(const QString &section) const
{
    QList<IniEntry> result;
    QStringList seen;
    bool inSection = section.isEmpty();
    for (const Line &line : m_lines) {
        if (line.kind == Kind::Section) {
            inSection = sameName(line.name, section);
        } else if (inSection && line.kind == Kind::Key
                   && !seen.contains(line.name, Qt::CaseInsensitive)) {
            seen << line.name;
            result.append({line.name, decode(line.text.mid(line.valueStart))});
        }
    }
    return result;
}

// Comments and blank lines up to the next header go too, in each block of that name. Lines before
// the first header are kept even for an empty name, as inSection starts false.
void IniFile::eraseSection(const QString &section)
{
    bool inSection = false;
    std::vector<Line> kept;
    kept.reserve(m_lines.size());
    for (Line &line : m_lines) {
        if (line.kind == Kind::Section)
            inSection = sameName(line.name, section);
        if (inSection)
            m_modified = true;
        else
            kept.push_back(std::move(line));
    }
    m_lines = std::move(kept);
}

// Removes repeated keys as well, since otherwise the next one would become the value findKey()
// finds. The header stays, even when its section is left empty.
void IniFile::deleteKey(const QString &section, const QString &key)
{
    bool inSection = section.isEmpty();
    std::vector<Line> kept;
    kept.reserve(m_lines.size());
    for (Line &line : m_lines) {
        if (line.kind == Kind::Section)
            inSection = sameName(line.name, section);
        if (inSection && line.kind == Kind::Key && sameName(line.name, key))
            m_modified = true;
        else
            kept.push_back(std::move(line));
    }
    m_lines = std::move(kept);
}
