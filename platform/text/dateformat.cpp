/*
 * Writes dates and times through letter patterns and reads typed ones back. The public formatting
 * functions all end in append(), which walks the pattern once and calls itself for the "c" letter.
 * Reading goes the other way: tryStrToDateTime() decides between a time alone and a date, assigns
 * the numbers by dateOrder(), and leaves what follows to readTime(). The reading helpers share a
 * cursor that each moves past what it has consumed, so they must run in text order.
 */
#include "platform/text/dateformat.h"

#include <QLocale>

#include <optional>

namespace text {
namespace {

// Upper and lower case count as the same letter: "dD" is a run of two. The index must lie inside
// the pattern.
qsizetype runLength(QStringView p, qsizetype i)
{
    const QChar c = p[i].toLower();
    qsizetype n = 1;
    while (i + n < p.size() && p[i + n].toLower() == c)
        ++n;
    return n;
}

// Values outside 0-99 are padded but never cut, so 123 stays "123".
QString twoDigits(int v)
{
    if (v >= 0 && v < 100) {
        const QChar digits[2] = {QChar(u'0' + v / 10), QChar(u'0' + v % 10)};
        return QString(digits, 2);
    }
    return QString::number(v).rightJustified(2, u'0');
}

bool startsWithCi(QStringView p, qsizetype i, QStringView what)
{
    return p.mid(i, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// The hour usually stands before its marker, as in "hh:nn am/pm", so the whole pattern is searched
// before formatting begins. A marker inside quotes does not count.
bool hasAmPm(QStringView p)
{
    if (!p.contains(u'a', Qt::CaseInsensitive))
        return false;
    QChar quote;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (startsWithCi(p, i, u"am/pm") || startsWithCi(p, i, u"a/p")) {
            return true;
        }
    }
    return false;
}

// `depth` ends the recursion of "c": a "c" met inside the short date or long time pattern is
// copied as a plain letter instead of expanding again.
void append(QString &out, QStringView pattern, const QDate &date, const QTime &time,
            const FormatSettings &s, int depth)
{
    const bool twelveHours = hasAmPm(pattern);
    bool lastWasHour = false;
    // the day and month names only: most patterns are all digits
    std::optional<QLocale> names;
    auto locale = [&names]() -> const QLocale & {
        if (!names)
            names.emplace();
        return *names;
    };
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        if (c == u'"' || c == u'\'') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            // An unclosed quote copies the rest of the pattern; the index then passes the end and
            // the loop stops.
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // Must be tested before the general letters, or the "a" would be copied as text and the
        // "m" taken for a month.
        if (lc == u'a' && (startsWithCi(pattern, i, u"am/pm") || startsWithCi(pattern, i, u"a/p"))) {
            const bool full = startsWithCi(pattern, i, u"am/pm");
            const bool pm = time.hour() >= 12;
            QString mark = full ? (pm ? QStringLiteral("pm") : QStringLiteral("am"))
                                : (pm ? QStringLiteral("p") : QStringLiteral("a"));
            // The case of the marker's first letter decides the whole mark: at 14:00 "AM/PM" gives
            // "PM" and "a/p" gives "p".
            if (pattern[i].isUpper())
                mark = mark.toUpper();
            out += mark;
            i += full ? 5 : 3;
            continue;
        }
        // Characters that are not letters go one at a time, so that a quote or separator right
        // after another is still examined.
        const qsizetype n = (lc.isLetter()) ? runLength(pattern, i) : 1;
        if (lc == u'd') {
            if (n == 1)
                out += QString::number(day);
            else if (n == 2)
                out += twoDigits(day);
            else if (n == 3)
                out += locale().dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += locale().dayName(date.dayOfWeek(), QLocale::LongFormat);
            lastWasHour = false;
        } else if (lc == u'm') {
            // Separators, quoted text and am/pm leave the flag set; another field clears it. On 3
            // February at 09:05 "hh:mm" gives "09:05", while "mm hh" gives "02 09". Three or more
            // letters mean the month name even after an hour.
            if (lastWasHour && n <= 2) {
                out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            } else if (n == 1) {
                out += QString::number(month);
            } else if (n == 2) {
                out += twoDigits(month);
            } else if (n == 3) {
                out += locale().monthName(month, QLocale::ShortFormat);
            } else {
                out += locale().monthName(month, QLocale::LongFormat);
            }
            lastWasHour = false;
        } else if (lc == u'y') {
            // One or two letters give two digits, three or more give at least four: 2016 is "16"
            // or "2016".
            out += n <= 2 ? twoDigits(year % 100)
                          : QString::number(year).rightJustified(4, u'0');
            lastWasHour = false;
        } else if (lc == u'h') {
            int h = time.hour();
            if (twelveHours) {
                // Midnight and noon both leave 0 here and are shown as 12; 13 becomes 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += n == 1 ? QString::number(h) : twoDigits(h);
            lastWasHour = true;
        } else if (lc == u'n') {
            out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            lastWasHour = false;
        } else if (lc == u's') {
            out += n == 1 ? QString::number(time.second()) : twoDigits(time.second());
            lastWasHour = false;
        } else if (lc == u'z') {
            out += n == 1 ? QString::number(time.msec())
                          : QString::number(time.msec()).rightJustified(3, u'0');
            lastWasHour = false;
        } else if (lc == u'c' && depth == 0) {
            // The nested calls look for am/pm in their own patterns, so a marker beside the "c"
            // does not change the hours inside it.
            append(out, s.shortDateFormat, date, time, s, depth + 1);
            if (time.msecsSinceStartOfDay() != 0) {
                out += u' ';
                append(out, s.longTimeFormat, date, time, s, depth + 1);
            }
        } else if (c == u'/') {
            out += s.dateSeparator;
        } else if (c == u':') {
            out += s.timeSeparator;
        } else {
            // Letters with no meaning are copied as a whole run, matching the step of `n` below.
            out += pattern.mid(i, n);
        }
        i += n;
    }
}

// Order of day, month and year in the short date format: e.g. "DMY".
QString dateOrder(const FormatSettings &s)
{
    // The first appearance of a letter fixes its place: "mm/dd/yyyy" gives "MDY". A format lacking
    // one of the three falls back to "DMY".
    QString order;
    for (QChar c : s.shortDateFormat) {
        const QChar u = c.toUpper();
        if ((u == u'D' || u == u'M' || u == u'Y') && !order.contains(u))
            order += u;
    }
    return order.size() == 3 ? order : QStringLiteral("DMY");
}

// Takes at most `maxDigits` ASCII digits, which also keeps the sum far from overflow: "20160"
// yields 2016 and leaves the cursor on the last 0. Without a digit it fails and leaves `value` as
// it was.
bool readNumber(QStringView t, qsizetype &i, int &value, int maxDigits = 4)
{
    const qsizetype start = i;
    int v = 0;
    while (i < t.size() && i - start < maxDigits && t[i].unicode() >= '0' && t[i].unicode() <= '9')
        v = v * 10 + (t[i++].unicode() - '0');
    if (i == start)
        return false;
    value = v;
    return true;
}

void skipBlanks(QStringView t, qsizetype &i)
{
    while (i < t.size() && t[i].isSpace())
        ++i;
}

// The usual three separators are accepted whatever the settings say, so "3-2-2016" and "3.2.2016"
// both read.
bool isDateSeparator(QChar c, const FormatSettings &s)
{
    return c == s.dateSeparator || c == u'/' || c == u'-' || c == u'.';
}

bool readTime(QStringView t, qsizetype &i, QTime &time, const FormatSettings &s)
{
    int parts[3] = {0, 0, 0};
    int ms = 0;
    int count = 0;
    while (count < 3) {
        if (!readNumber(t, i, parts[count], 2))
            return false;
        ++count;
        if (i < t.size() && (t[i] == s.timeSeparator || t[i] == u':') && count < 3)
            ++i;
        else
            break;
    }
    // A fraction is accepted only after the seconds, so "14:05.5" leaves ".5" unread and the
    // caller refuses the text.
    if (count == 3 && i < t.size() && (t[i] == u'.' || t[i] == s.decimalSeparator)) {
        ++i;
        const qsizetype start = i;
        if (!readNumber(t, i, ms, 3))
            return false;
        // Scales a short fraction to milliseconds: ".5" becomes 500 and ".12" becomes 120.
        for (qsizetype k = i - start; k < 3; ++k)
            ms *= 10;
    }
    skipBlanks(t, i);
    if (i < t.size()) {
        const QStringView rest = t.mid(i);
        const bool pm = rest.startsWith(u"pm", Qt::CaseInsensitive) || rest.startsWith(u"p", Qt::CaseInsensitive);
        const bool am = rest.startsWith(u"am", Qt::CaseInsensitive) || rest.startsWith(u"a", Qt::CaseInsensitive);
        if (pm || am) {
            // A twelve-hour clock has no hour 0 or 13. After the remainder, 12 am is 0, 12 pm is
            // 12 and 2 pm is 14.
            if (parts[0] < 1 || parts[0] > 12)
                return false;
            parts[0] %= 12;
            if (pm)
                parts[0] += 12;
            // Skips "am"/"pm" or the single letter; anything after it is left for the caller to
            // refuse.
            i += rest.size() >= 2 && rest[1].toLower() == u'm' ? 2 : 1;
        }
    }
    // A lone number is no time, even with a marker: "3/2/2016 2 pm" fails.
    if (count < 2)
        return false;
    time = QTime(parts[0], parts[1], parts[2], ms);
    return time.isValid();
}

} // namespace

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

QString formatDateTime(QStringView pattern, const QDate &date, const QTime &time,
                       const FormatSettings &s)
{
    QString out;
    append(out, pattern, date, time, s, 0);
    return out;
}

QString formatDateTime(QStringView pattern, const QDateTime &value, const FormatSettings &s)
{
    return formatDateTime(pattern, value.date(), value.time(), s);
}

QString dateTimeToStr(const QDate &date, const QTime &time, const FormatSettings &s)
{
    return formatDateTime(u"c", date, time, s);
}

QString dateTimeToStr(const QDateTime &value, const FormatSettings &s)
{
    return dateTimeToStr(value.date(), value.time(), s);
}

QString dateToStr(const QDate &value, const FormatSettings &s)
{
    return formatDateTime(s.shortDateFormat, value, QTime(0, 0), s);
}

// The zero date only fills the date argument; it would show if the long time format held date
// letters.
QString timeToStr(const QTime &value, const FormatSettings &s)
{
    return formatDateTime(s.longTimeFormat, zeroDate(), value, s);
}

// `value` is written only on success, so a caller can keep its earlier value when this returns
// false.
bool tryStrToDateTime(QStringView text, QDateTime &value, const FormatSettings &s)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    qsizetype i = 0;
    int numbers[3] = {0, 0, 0};
    int count = 0;
    qsizetype yearDigits = 0;
    // A leading number followed by a time separator is a time alone.
    qsizetype probe = 0;
    int dummy = 0;
    // The probe has its own cursor, so readTime() later starts again at the first digit. "14:05"
    // is a time; in "3/2" a date separator follows the number, so it is a date.
    const bool timeOnly = readNumber(t, probe, dummy, 2) && probe < t.size()
                          && (t[probe] == s.timeSeparator || t[probe] == u':');
    QDate date = zeroDate();
    if (!timeOnly) {
        while (count < 3) {
            const qsizetype start = i;
            if (!readNumber(t, i, numbers[count]))
                return false;
            yearDigits = i - start;
            ++count;
            if (i < t.size() && isDateSeparator(t[i], s) && count < 3)
                ++i;
            else
                break;
        }
        if (count < 2)
            return false;
        const QString order = dateOrder(s);
        int day = 0, month = 0, year = QDate::currentDate().year();
        bool yearGiven = false;
        int k = 0;
        // Hands the numbers out in the format's order. `k` moves only when a number is used, so
        // with "DMY" the text "3/2" gives day 3 and month 2.
        for (QChar part : order) {
            if (part == u'Y' && count == 2)
                continue; // "3/2": the year is this year's
            const int v = numbers[k++];
            if (part == u'D')
                day = v;
            else if (part == u'M')
                month = v;
            else {
                year = v;
                yearGiven = true;
            }
        }
        if (yearGiven && yearDigits <= 2) {
            // Two-digit years fall within 50 years of this one.
            const int now = QDate::currentDate().year();
            // Puts the number in this century, then shifts it if too far away: if this year is
            // 2024, 80 becomes 2080, beyond 2074, and so 1980.
            year += now / 100 * 100;
            if (year > now + 50)
                year -= 100;
            else if (year <= now - 50)
                year += 100;
        }
        // QDate refuses days that do not exist, such as 31/2, so the parts need no range checks
        // before.
        date = QDate(year, month, day);
        if (!date.isValid())
            return false;
        skipBlanks(t, i);
    }
    QTime time(0, 0);
    if (i < t.size()) {
        if (!readTime(t, i, time, s))
            return false;
        skipBlanks(t, i);
        // Leftover text fails the whole reading, so "14:05x" is not taken as 14:05.
        if (i != t.size())
            return false;
    }
    value = QDateTime(date, time);
    return true;
}

} // namespace text
