/*
 * Spells an amount in Spanish or French words. The number is first written out with two decimals,
 * then split at FSeparador into an integer and cents, and each is spelled by functions that hand
 * smaller remainders down: millions, six digits, hundreds, tens, units. FNumero is shared working
 * state: the spelling calls overwrite it with its absolute value. FEuros affects only the Spanish
 * side, where it selects masculine or feminine endings.
 */
#include "controls/words/tletras.h"

#include <QDate>
#include <QLocale>

#include <cmath>
#include <cstdio>

namespace {

// Anything below 10 counts as one digit, zero included.
int digitCount(int n)
{
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

int readInteger(const QString &text)
{
    // toInt also fails on empty text and on values beyond the range of int, so an amount of
    // 3000000000 throws here and never reaches the spelling functions.
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' no es un valor entero válido").arg(text));
    return value;
}

// "veintiuna millones" and "treinta y una millones" lose their final "a".
QString withoutFinalNa(QString words)
{
    if (words.endsWith(QLatin1String("na")))
        words.chop(1);
    return words;
}

const char *const kDiezA19[] = {"diez", "once", "doce", "trece", "catorce", "quince",
                                "dieciséis", "diecisiete", "dieciocho", "diecinueve"};
// Indexed by the tens digit; the first two entries are blank because numbers below 20 are spelled
// before this table is used.
const char *const kDecenas[] = {"", "", "veinte", "treinta", "cuarenta", "cincuenta",
                                "sesenta", "setenta", "ochenta", "noventa"};

const char *const kUnites[] = {"", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"};
const char *const kDixA19[] = {"dix", "onze", "douze", "treize", "quatorze", "quinze",
                               "seize", "dix-sept", "dix-huit", "dix-neuf"};
// Ends at sixty because seventy to ninety-nine do not follow the tens-and-units pattern and are
// handled apart in dizaines.
const char *const kDizaines[] = {"", "", "vingt", "trente", "quarante", "cinquante", "soixante"};
const char *const kSoixanteDix[] = {"soixante-dix", "soixante-dix et onze", "soixante-douze",
                                    "soixante-treize", "soixante-quatorze", "soixante-quinze",
                                    "soixante-seize", "soixante-dix-sept", "soixante-dix-huit",
                                    "soixante-dix-neuf"};
const char *const kQuatreVingtDix[] = {"quatre-vingt-dix", "quatre-vingt-onze", "quatre-vingt-douze",
                                       "quatre-vingt-treize", "quatre-vingt-quatorze",
                                       "quatre-vingt-quinze", "quatre-vingt-seize",
                                       "quatre-vingt-dix-sept", "quatre-vingt-dix-huit",
                                       "quatre-vingt-dix-neuf"};

QString u8(const char *text) { return QString::fromUtf8(text); }

} // namespace

// The default follows the system clock: from 2002 on the Spanish words are masculine, as in uno
// and doscientos, and before that feminine, as in una and doscientas.
TLetras::TLetras()
    : FEuros(QDate::currentDate().year() >= 2002)
{
}

QString TLetras::formatAmount(double value)
{
    // The exact decimal expansion of the double, then rounding half away from zero.
    char buffer[400];
    // The longest finite double has 309 integer digits, so with sign, point, 20 decimals and
    // terminator it fits in 400.
    std::snprintf(buffer, sizeof buffer, "%.20f", value);
    QString text = QString::fromLatin1(buffer);
    QString sign;
    if (text.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        text.remove(0, 1);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return sign + text; // inf or nan: left for the reading to refuse
    QString digits = text.left(point) + text.mid(point + 1, 2);
    // The third decimal alone decides, read from the value the double really holds: 0.125 is exact
    // and gives 0.13, while 1.005 is stored slightly below and gives 1.00.
    if (text.at(point + 3) >= QLatin1Char('5')) {
        qsizetype i = digits.size() - 1;
        // Carries through trailing nines: 9.999 has the digits 999, which become 000 and then 1000
        // with the added 1, giving 10.00.
        while (i >= 0 && digits.at(i) == QLatin1Char('9'))
            digits[i--] = QLatin1Char('0');
        if (i >= 0)
            digits[i] = QChar(digits.at(i).unicode() + 1);
        else
            digits.prepend(QLatin1Char('1'));
    }
    if (digits.count(QLatin1Char('0')) == digits.size())
        sign.clear(); // -0.001 shows as 0.00
    return sign + digits.left(digits.size() - 2) + QLocale().decimalPoint() + digits.right(2);
}

TLetras::Parts TLetras::split(double value) const
{
    const QString text = formatAmount(value);
    Parts parts;
    QString fraction = text;
    // The text carries the locale's decimal point. If FSeparador does not occur in it, the whole
    // text goes to readInteger, which throws because of that point.
    const qsizetype at = text.indexOf(FSeparador);
    if (at >= 0) {
        parts.separatorFound = true;
        parts.integer = readInteger(text.left(at));
        fraction = text.mid(at + 1);
    }
    parts.cents = readInteger(fraction);
    if (fraction.size() == 1)
        parts.cents *= 10;
    return parts;
}

QString TLetras::AsString()
{
    // The sign is dropped for good, not just for this call. With FEuros set, 1234.56 reads "mil
    // doscientos treinta y cuatro con cincuenta y seis".
    FNumero = std::fabs(FNumero);
    const Parts parts = split(FNumero);
    QString words = espanol(parts.integer);
    if (parts.separatorFound && parts.cents >= 1)
        words += QStringLiteral(" con ") + decenas(parts.cents);
    return words;
}

QString TLetras::AsFrenchString()
{
    FNumero = std::fabs(FNumero);
    const Parts parts = split(FNumero);
    QString words = francais(parts.integer);
    const int digits = digitCount(parts.integer);
    // Done before the currency name and the cents are added, so only the integer loses its
    // hyphens: 122.22 starts with "cent vingt deux" but ends in "vingt-deux".
    if (digits >= 3 && digits <= 9)
        words.replace(QLatin1Char('-'), QLatin1Char(' '));
    words += QLatin1Char(' ') + FNombreMoneda;
    if (parts.separatorFound && parts.cents >= 1)
        words += QStringLiteral(" et ") + dizaines(parts.cents);
    return words;
}

QString TLetras::Centimos()
{
    const Parts parts = split(FNumero);
    // Saved before AsString overwrites FNumero, sign included, and rounded to four decimals. For
    // 12.34 the cents become the number 34, AsString reads "treinta y cuatro", and FNumero returns
    // to 12.34.
    const double remembered = std::nearbyint(FNumero * 10000.0) / 10000.0;
    FNumero = parts.cents;
    const QString words = AsString();
    FNumero = remembered;
    return words;
}

// ---- Spanish ----

QString TLetras::unidades(int n) const
{
    static const char *const names[] = {"", "", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"};
    // One is the only unit that changes with gender. Zero yields an empty string, so callers can
    // append a remainder without testing it.
    if (n == 1)
        return FEuros ? QStringLiteral("uno") : QStringLiteral("una");
    return u8(names[n]);
}

QString TLetras::decenas(int n) const
{
    if (n < 10)
        return unidades(n);
    if (n < 20)
        return u8(kDiezA19[n - 10]);
    switch (n) {
    case 20: return QStringLiteral("veinte");
    case 21: return QStringLiteral("veintiuna");
    case 22: return QStringLiteral("veintidós");
    case 23: return QStringLiteral("veintitrés");
    default: break;
    }
    if (n < 30)
        return QStringLiteral("veinti") + unidades(n % 10);
    if (n % 10 == 0)
        return u8(kDecenas[n / 10]);
    return u8(kDecenas[n / 10]) + QStringLiteral(" y ") + unidades(n % 10);
}

QString TLetras::centenas(int n) const
{
    if (n < 100)
        return decenas(n);
    const QString rest = decenas(n % 100);
    const QString ending = FEuros ? QStringLiteral("os") : QStringLiteral("as");
    if (n == 100)
        return QStringLiteral("cien");
    if (n < 200)
        return QStringLiteral("ciento ") + rest;
    if (n == 200)
        return QStringLiteral("doscient") + ending;
    if (n == 500)
        return QStringLiteral("quinient") + ending;
    if (n > 500 && n < 600)
        return QStringLiteral("quinient") + ending + QLatin1Char(' ') + rest;
    if (n == 700)
        return QStringLiteral("setecient") + ending;
    if (n > 700 && n < 800)
        return QStringLiteral("setecient") + ending + QLatin1Char(' ') + rest;
    if (n >= 900)
        return QStringLiteral("novecient") + ending + QLatin1Char(' ') + rest;
    // Reached for hundreds digits 2, 3, 4, 6 and 8 only, since 5, 7 and 9 have irregular stems
    // handled above: 342 joins "tres", "cient" and "os", then "cuarenta y dos".
    return unidades(n / 100) + QStringLiteral("cient") + ending + QLatin1Char(' ') + rest;
}

QString TLetras::seisCifras(int n) const
{
    // The six-digit rule falls back to the shorter ones for smaller values.
    if (n < 1000)
        return centenas(n);
    // One thousand is plain "mil", with no word for the one in front.
    if (n < 2000)
        return QStringLiteral("mil ") + centenas(n % 1000);
    if (n < 10000)
        return unidades(n / 1000) + QStringLiteral(" mil ") + centenas(n % 1000);
    // The thousands are spelled as a number of their own: 45678 becomes decenas(45), "mil" and
    // centenas(678).
    if (n < 100000)
        return decenas(n / 1000) + QStringLiteral(" mil ") + centenas(n % 1000);
    return centenas(n / 1000) + QStringLiteral(" mil ") + centenas(n % 1000);
}

QString TLetras::espanol(int n) const
{
    const int digits = digitCount(n);
    if (digits <= 6)
        return seisCifras(n);
    const QString rest = seisCifras(n % 1000000);
    const int millions = n / 1000000;
    switch (digits) {
    case 7:
        if (n < 2000000)
            return QStringLiteral("un millón ") + rest;
        return unidades(millions) + QStringLiteral(" millones ") + rest;
    case 8:
        return withoutFinalNa(decenas(millions)) + QStringLiteral(" millones ") + rest;
    case 9: {
        QString words = centenas(millions);
        // "Millones" is masculine whatever FEuros says. With FEuros false, 201 million starts as
        // "doscientas una", becomes "doscientos una" here and loses its last letter below, giving
        // "doscientos un millones".
        const qsizetype as = words.indexOf(QLatin1String("as"));
        if (as >= 0)
            words.replace(as, 2, QStringLiteral("os"));
        return withoutFinalNa(words) + QStringLiteral(" millones ") + rest;
    }
    default:
        // Only ten-digit values that still fit an int get here, from 1000000000 to 2147483647.
        return QStringLiteral("Demasiado grande");
    }
}

// ---- French ----

QString TLetras::unites(int n)
{
    return u8(kUnites[n]);
}

QString TLetras::dizaines(int n)
{
    if (n < 10)
        return unites(n);
    if (n < 20)
        return u8(kDixA19[n - 10]);
    if (n < 70) {
        const QString tens = u8(kDizaines[n / 10]);
        if (n % 10 == 0)
            return tens;
        // From 21 to 61 a final one is joined by "et" and other units by a hyphen: "vingt et un"
        // but "vingt-deux".
        if (n % 10 == 1)
            return tens + QStringLiteral(" et un");
        return tens + QLatin1Char('-') + unites(n % 10);
    }
    if (n < 80)
        return u8(kSoixanteDix[n - 70]);
    // Eighty has a final s only when nothing follows, so 80 stands apart from 83,
    // "quatre-vingt-trois".
    if (n == 80)
        return QStringLiteral("quatre-vingts");
    if (n < 90)
        return QStringLiteral("quatre-vingt-") + unites(n % 10);
    // Ninety to ninety-nine count on from eighty with ten to nineteen, so the table is indexed by
    // n - 90: 95 takes entry 5, "quatre-vingt-quinze".
    return u8(kQuatreVingtDix[n - 90]);
}

QString TLetras::centaines(int n)
{
    if (n < 100)
        return dizaines(n);
    if (n == 100)
        return QStringLiteral("cent");
    if (n < 200)
        return QStringLiteral("cent ") + dizaines(n % 100);
    // "Cent" takes its plural s only when it ends the number: 300 is "trois cents", 342 is "trois
    // cent quarante-deux".
    if (n % 100 == 0)
        return unites(n / 100) + QStringLiteral(" cents");
    return unites(n / 100) + QStringLiteral(" cent ") + dizaines(n % 100);
}

QString TLetras::sixChiffres(int n)
{
    if (n < 1000)
        return centaines(n);
    if (n < 2000)
        return QStringLiteral("mille ") + centaines(n % 1000);
    if (n < 10000)
        return unites(n / 1000) + QStringLiteral(" mille ") + centaines(n % 1000);
    if (n < 100000)
        return dizaines(n / 1000) + QStringLiteral(" mille ") + centaines(n % 1000);
    return centaines(n / 1000) + QStringLiteral(" mille ") + centaines(n % 1000);
}

QString TLetras::francais(int n)
{
    const int digits = digitCount(n);
    if (digits <= 6)
        return sixChiffres(n);
    const QString rest = sixChiffres(n % 1000000);
    const int millions = n / 1000000;
    switch (digits) {
    case 7:
        if (n < 2000000)
            return QStringLiteral("million ") + rest;
        return unites(millions) + QStringLiteral(" millions ") + rest;
    case 8:
        // 25000300 gives "vingt-cinq millions trois cents"; AsFrenchString later turns the hyphen
        // into a space.
        return dizaines(millions) + QStringLiteral(" millions ") + rest;
    case 9:
        return centaines(millions) + QStringLiteral(" millions ") + rest;
    default:
        return QStringLiteral("Trop grand");
    }
}
