#include "platform/report/sql/readonlysql.h"

#include <QSet>
#include <QStringList>

#include <optional>
#include <vector>

namespace report {
namespace {

struct Token
{
    QString text;       // a bare word in upper case, a quoted name as written, else the one character
    bool word = false;
};

bool isWordChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$';
}

QChar closingOf(QChar open)
{
    switch (open.unicode()) {
    case u'(': return u')';
    case u'[': return u']';
    case u'{': return u'}';
    case u'<': return u'>';
    default: return open;
    }
}

//! Position after a literal quoted with `quote` that starts at `from` (the opening quote), a
//! doubled quote standing for one; nullopt when it is not closed.
std::optional<qsizetype> afterQuoted(const QString &s, qsizetype from, QChar quote)
{
    for (qsizetype i = from + 1; i < s.size(); ++i) {
        if (s[i] != quote)
            continue;
        if (i + 1 < s.size() && s[i + 1] == quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return std::nullopt;
}

//! The tokens the server sees, without comments, spacing and literals; nullopt when a comment or
//! a literal is left open (the text cannot be read as the server would).
std::optional<std::vector<Token>> tokens(const QString &s, int dialect)
{
    std::vector<Token> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            // The server ends a line comment at a carriage return as well as at a line feed.
            qsizetype end = i + 2;
            while (end < n && s[end] != u'\n' && s[end] != u'\r')
                ++end;
            i = end;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                return std::nullopt;
            i = end + 2;
        } else if (c == u'\'' || (c == u'"' && dialect < 3)) {
            const auto end = afterQuoted(s, i, c);
            if (!end)
                return std::nullopt;
            i = *end;
        } else if (c == u'"') {
            const auto end = afterQuoted(s, i, c);
            if (!end)
                return std::nullopt;
            out.push_back({s.mid(i + 1, *end - i - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")), true});
            i = *end;
        } else if (isWordChar(c)) {
            qsizetype end = i;
            while (end < n && isWordChar(s[end]))
                ++end;
            // Q'<x>…<x>' is a string whose own quotes need no doubling.
            if (end - i == 1 && (c == u'q' || c == u'Q') && end + 1 < n && s[end] == u'\'') {
                const QChar close = closingOf(s[end + 1]);
                qsizetype k = end + 2;
                while (k + 1 < n && !(s[k] == close && s[k + 1] == u'\''))
                    ++k;
                if (k + 1 >= n)
                    return std::nullopt;
                i = k + 2;
                continue;
            }
            out.push_back({s.mid(i, end - i).toUpper(), true});
            i = end;
        } else {
            out.push_back({QString(c), false});
            ++i;
        }
    }
    return out;
}

bool is(const std::vector<Token> &t, size_t i, const char *word)
{
    return i < t.size() && t[i].word && t[i].text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace

QString refusedInQuery(const QString &sql, int dialect, const std::function<QString(const QString &)> &routine)
{
    const auto read = tokens(sql, dialect);
    if (!read)
        return QStringLiteral("un comentario o un texto sin cerrar");
    const std::vector<Token> &t = *read;
    QSet<QString> asked;
    for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i].word)
            continue;
        if (is(t, i, "GEN_ID"))
            return QStringLiteral("GEN_ID");
        if (is(t, i, "NEXT") && is(t, i + 1, "VALUE"))
            return QStringLiteral("NEXT VALUE FOR");
        if (is(t, i, "EXECUTE") && is(t, i + 1, "BLOCK"))
            return QStringLiteral("EXECUTE BLOCK");
        if (routine && !asked.contains(t[i].text)) {
            asked.insert(t[i].text);
            const QString named = routine(t[i].text);
            if (!named.isEmpty())
                return named;
        }
    }
    return {};
}

} // namespace report
