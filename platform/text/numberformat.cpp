/*
 * Formats doubles by mask or in general form, rounds them, and parses typed numbers. Finite values
 * going out pass through Decimal, so rounding works on decimal digits and not on binary fractions.
 * formatFloat() takes the parsed mask from a small cache, picks a section by sign, rounds to that
 * section's decimals, picks again if the result is zero, and lets render() write it.
 * tryStrToFloat() takes the other direction and rewrites the text for std::from_chars.
 */
#include "platform/text/numberformat.h"

#include <QList>
#include <QVarLengthArray>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace text {
namespace {

// Fifteen significant digits hide the noise of binary storage: 1.005 is stored slightly below
// itself, yet its digits here read 1005, so two decimals give 1.01.
constexpr int kPrecision = 15;

// A finite value as sign, significant digits and exponent: 0.d1d2d3... x 10^exponent.
struct Decimal
{
    // Also true for -0.0, so the sign means something only after isZero() has been ruled out.
    bool negative = false;
    int count = 0;     // significant digits held; 0 for zero
    int exponent = 0;  // digits before the decimal point
    std::array<char, kPrecision + 2> digits{};

    bool isZero() const { return count == 0; }

    // 1234.5 is printed as "1.23450000000000e+03" and becomes digits 12345 with exponent 4.
    static Decimal of(double value)
    {
        Decimal d;
        d.negative = std::signbit(value);
        if (value == 0)
            return d;
        char buf[40];
        const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                       std::chars_format::scientific, kPrecision - 1);
        const char *p = buf;
        d.digits[d.count++] = *p++;
        if (*p == '.') {
            ++p;
            while (*p != 'e')
                d.digits[d.count++] = *p++;
        }
        ++p; // 'e'
        int exp = 0;
        // std::from_chars does not accept a leading "+", so it is stepped over.
        std::from_chars(*p == '+' ? p + 1 : p, res.ptr, exp);
        // The printed form has one digit before the point and this one has none, hence the extra
        // 1.
        d.exponent = exp + 1;
        d.trim();
        return d;
    }

    // Without trailing zeros, `count` tells where the value really ends, and zero has the single
    // form of no digits and exponent 0.
    void trim()
    {
        while (count > 0 && digits[count - 1] == '0')
            --count;
        if (count == 0)
            exponent = 0;
    }

    // Keeps `decimals` digits after the point, half away from zero.
    void round(int decimals)
    {
        // Number of leading digits that stay: 1234.5 at 0 decimals keeps 4. It is negative when
        // even the first digit lies beyond the rounding place, as for 0.004 at 1 decimal, and the
        // result is zero.
        const int keep = exponent + decimals;
        if (keep >= count)
            return;
        if (keep < 0) {
            count = 0;
            exponent = 0;
            return;
        }
        // `keep` may be 0, and then the first digit alone decides: 0.05 at 1 decimal rounds up to
        // 0.1 through the carry branch below.
        const bool up = digits[keep] >= '5';
        count = keep;
        if (up) {
            int i = count - 1;
            while (i >= 0 && digits[i] == '9')
                --i;
            // Every kept digit was 9, or none was kept: 9.99 at 1 decimal becomes the digit 1 with
            // exponent 2, which is 10.
            if (i < 0) {
                digits[0] = '1';
                count = 1;
                ++exponent;
            } else {
                ++digits[i];
                count = i + 1;
            }
        }
        trim();
    }

    // Positions outside the held digits read as zero, which lets callers walk leading and trailing
    // zeros without checks.
    char digitAt(int position) const // position 0 is the first significant digit
    {
        return position >= 0 && position < count ? digits[position] : '0';
    }

    // Goes back through text, so the result is the double nearest to the rounded decimal, with no
    // error from scaling by powers of ten.
    double toDouble() const
    {
        if (isZero())
            return 0.0;
        char buf[48];
        int n = 0;
        if (negative)
            buf[n++] = '-';
        buf[n++] = '0';
        buf[n++] = '.';
        std::memcpy(buf + n, digits.data(), size_t(count));
        n += count;
        n += std::snprintf(buf + n, sizeof buf - size_t(n), "e%d", exponent);
        double v = 0;
        std::from_chars(buf, buf + n, v);
        return v;
    }
};

QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// One section of a mask, split into what goes before, the digit block and what goes after.
struct Section
{
    QString prefix;
    QString integerText; // literals met inside the integer digits
    QString fractionText;
    QString suffix;
    // Counts the "0" placeholders before the point; "#" there asks for no digit.
    int minInteger = 0;
    int minFraction = 0;
    int maxFraction = 0;
    bool grouping = false;
    bool hasDigits = false;
};

// "#,##0.00 €" gives grouping, one compulsory integer digit, two fixed decimals and the suffix "
// €".
Section parseSection(QStringView mask)
{
    Section s;
    bool inFraction = false;
    QString pending; // literals after a placeholder: inside the digit block or the suffix
    // A literal after the first digit is held back until another placeholder shows that it lies
    // inside the number; what is still held at the end is the suffix.
    auto placeholder = [&] {
        if (!pending.isEmpty()) {
            (inFraction ? s.fractionText : s.integerText) += pending;
            pending.clear();
        }
        s.hasDigits = true;
    };
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        QString literal;
        if (c == u'"' || c == u'\'') {
            const qsizetype end = mask.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? mask.size() : end;
            literal = mask.mid(i + 1, stop - i - 1).toString();
            i = stop;
        } else if (c == u'0' || c == u'#') {
            placeholder();
            if (inFraction) {
                ++s.maxFraction;
                // The minimum takes the count so far, so a "#" before a "0" becomes compulsory
                // too: "0.0#" needs one decimal, "0.#0" needs two.
                if (c == u'0')
                    s.minFraction = s.maxFraction;
            } else if (c == u'0') {
                ++s.minInteger;
            }
            continue;
        } else if (c == u'.' && !inFraction) {
            placeholder();
            inFraction = true;
            continue;
        } else if (c == u',' && !inFraction) {
            // A comma before the point switches grouping on wherever it stands and is not written
            // itself.
            s.grouping = true;
            continue;
        } else {
            literal = QString(c);
        }
        if (!s.hasDigits)
            s.prefix += literal;
        else
            pending += literal;
    }
    s.suffix = pending;
    return s;
}

// A quoted ";" does not split, and after two splits any further ";" stays in the third section.
QList<QStringView> splitSections(QStringView mask)
{
    QList<QStringView> sections;
    qsizetype start = 0;
    QChar quote;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';' && sections.size() < 2) {
            sections.append(mask.mid(start, i - start));
            start = i + 1;
        }
    }
    sections.append(mask.mid(start));
    return sections;
}

QString render(const Section &s, const Decimal &d, bool showSign, const FormatSettings &fs)
{
    // A section without placeholders is plain text and replaces the number altogether.
    if (!s.hasDigits)
        return s.prefix;
    QString out;
    out.reserve(s.prefix.size() + s.integerText.size() + s.fractionText.size() + s.suffix.size() + 40);
    out += s.prefix;
    // The sign stands next to the digits, after the prefix: "€ 0" shows -5 as "€ -5".
    if (showSign)
        out += u'-';

    QVarLengthArray<char16_t, 48> integer;
    // 1200 holds only the digits 12 with exponent 4; digitAt() supplies the zeros. A value below 1
    // adds nothing here, so "#.00" shows 0.5 with no digit before the separator.
    for (int i = 0; i < d.exponent; ++i)
        integer.append(char16_t(d.digitAt(i)));
    // Padding comes before grouping so that the added zeros are grouped as well: "0,000" shows 5
    // as 0, a thousand separator, then 005.
    while (integer.size() < s.minInteger)
        integer.insert(integer.begin(), u'0');
    if (s.grouping) {
        const qsizetype n = integer.size();
        for (qsizetype i = 0; i < n; ++i) {
            out += QChar(integer[i]);
            const qsizetype left = n - i - 1;
            if (left > 0 && left % 3 == 0)
                out += fs.thousandSeparator;
        }
    } else {
        out += QStringView(integer.data(), integer.size());
    }
    out += s.integerText;

    QVarLengthArray<char16_t, 32> fraction;
    // The position is negative for the zeros right after the point: 0.05 has exponent -1, so
    // positions -1 and 0 give "05".
    for (int i = 0; i < s.maxFraction; ++i)
        fraction.append(char16_t(d.digitAt(d.exponent + i)));
    // Optional decimals vanish when zero, and the separator goes with the last one: "0.##" shows 2
    // as "2".
    while (fraction.size() > s.minFraction && fraction.back() == u'0')
        fraction.removeLast();
    if (!fraction.isEmpty()) {
        out += fs.decimalSeparator;
        out += QStringView(fraction.data(), fraction.size());
    }
    out += s.fractionText;
    out += s.suffix;
    return out;
}

// A mask split into its sections and each section parsed. A report formats every value of a
// column with the same mask, page after page, so the last few masks are kept parsed.
struct ParsedMask
{
    QString mask; // empty while the slot is free: a blank mask is formatted without one
    Section sections[3];
    bool empty[3] = {true, true, true};
};

// The cache belongs to the thread and its four slots are refilled in turn. The returned reference
// holds until the same thread has parsed four more new masks, so use it at once and do not store
// it.
const ParsedMask &parsedMask(QStringView mask)
{
    thread_local ParsedMask cache[4];
    thread_local int next = 0;
    for (const ParsedMask &c : cache) {
        if (c.mask == mask)
            return c;
    }
    ParsedMask &c = cache[next];
    next = (next + 1) % 4;
    const QList<QStringView> sections = splitSections(mask);
    // The slot owns copies of its text, while `sections` only views the caller's mask.
    c.mask = mask.toString();
    for (int i = 0; i < 3; ++i) {
        c.empty[i] = i >= sections.size() || sections[i].isEmpty();
        c.sections[i] = i < sections.size() ? parseSection(sections[i]) : Section();
    }
    return c;
}

} // namespace

QString formatFloat(QStringView mask, double value, const FormatSettings &fs)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (mask.trimmed().isEmpty())
        return floatToStr(value, fs);

    const ParsedMask &parsed = parsedMask(mask);
    Decimal d = Decimal::of(value);
    const bool negative = d.negative && !d.isZero();
    // The negative section brings its own marks, so no "-" is added: "0.00;(0.00)" shows -5 as
    // "(5.00)".
    const bool ownNegative = negative && !parsed.empty[1];
    // a negative value takes the second section when there is one, else the first
    const Section *section = &parsed.sections[ownNegative ? 1 : 0];
    // Rounding must come before the zero test: -0.004 with "0.00" becomes zero and is shown as
    // "0.00" without a sign.
    d.round(section->maxFraction);
    if (d.isZero()) {
        // A value that rounds to zero is shown by the zero section, and never as "-0".
        if (!parsed.empty[2]) {
            section = &parsed.sections[2];
            d = Decimal();
        } else if (ownNegative) {
            // A negative value that rounds to zero is no longer negative, so it returns to the
            // first section and shows no brackets or the like.
            section = &parsed.sections[0];
        }
        return render(*section, d, false, fs);
    }
    return render(*section, d, negative && !ownNegative, fs);
}

QString floatToStr(double value, const FormatSettings &fs)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    const Decimal d = Decimal::of(value);
    if (d.isZero())
        return QStringLiteral("0");
    QString out;
    if (d.negative)
        out += u'-';
    // Plain notation covers 0.0001 (exponent -3) up to 15 integer digits; 0.00001 becomes "1E-5"
    // and 1000000000000000 becomes "1E15".
    if (d.exponent > kPrecision || d.exponent < -3) {
        out += QChar(d.digits[0]);
        if (d.count > 1) {
            out += fs.decimalSeparator;
            for (int i = 1; i < d.count; ++i)
                out += QChar(d.digits[i]);
        }
        out += u'E';
        out += QString::number(d.exponent - 1);
        return out;
    }
    if (d.exponent <= 0) {
        out += u'0';
        out += fs.decimalSeparator;
        // Writes the zeros between the point and the first digit: 0.05 has exponent -1 and gets
        // one.
        for (int i = d.exponent; i < 0; ++i)
            out += u'0';
        for (int i = 0; i < d.count; ++i)
            out += QChar(d.digits[i]);
        return out;
    }
    for (int i = 0; i < d.exponent; ++i)
        out += QChar(d.digitAt(i));
    if (d.count > d.exponent) {
        out += fs.decimalSeparator;
        for (int i = d.exponent; i < d.count; ++i)
            out += QChar(d.digits[i]);
    }
    return out;
}

// Rebuilds the text with "." as the decimal point, since std::from_chars ignores the locale.
// Thousand separators are refused. `value` changes only on success.
bool tryStrToFloat(QStringView text, double &value, const FormatSettings &fs)
{
    const QStringView t = text.trimmed();
    QVarLengthArray<char, 64> buf;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        buf.append(char(t[i++].unicode()));
    int digits = 0;
    // isDigit() also accepts digits of other scripts; the second test limits them to ASCII, as the
    // cast to char needs.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        buf.append(char(t[i++].unicode()));
        ++digits;
    }
    if (i < t.size() && t[i] == fs.decimalSeparator) {
        buf.append('.');
        ++i;
        while (i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9') {
            buf.append(char(t[i++].unicode()));
            ++digits;
        }
    }
    // One digit on either side of the separator is enough, so ".5" and "5." pass while a lone
    // separator or sign fails.
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        buf.append('e');
        ++i;
        if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
            buf.append(char(t[i++].unicode()));
        int expDigits = 0;
        while (i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9') {
            buf.append(char(t[i++].unicode()));
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != t.size())
        return false;
    const char *begin = buf.data();
    // The digit check above guarantees a non-empty buffer; std::from_chars would refuse a leading
    // "+".
    if (*begin == '+')
        ++begin;
    double v = 0;
    const auto res = std::from_chars(begin, buf.data() + buf.size(), v);
    // Catches numbers beyond the range of a double too, such as "1e999".
    if (res.ec != std::errc() || res.ptr != buf.data() + buf.size())
        return false;
    value = v;
    return true;
}

// Negative `decimals` round before the point: 1250 at -2 gives 1300. Finite results carry at most
// 15 significant digits, even when no decimal is dropped.
double roundDecimal(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    Decimal d = Decimal::of(value);
    d.round(decimals);
    return d.toDouble();
}

} // namespace text
