/*
 * Checks number formatting by mask, general number text, parsing and decimal rounding against
 * worked values. The table-driven slots take rows from their _data partners, and english() and
 * spanish() supply the separators, so the expected texts do not hang on the defaults of
 * FormatSettings. A thread runs through the cases: rounding works on the decimal digits a person
 * would read, not on the exact binary value, and sign, section and empty output are settled after
 * rounding. One slot repeats masks in turns to exercise the parsed masks kept between calls.
 */
#include "platform/text/numberformat.h"

#include <QTest>

#include <cmath>
#include <limits>

using text::FormatSettings;

namespace {

// Both separators are set explicitly, as in spanish(), which swaps them; a mix-up of the two roles
// therefore shows in the output.
FormatSettings english()
{
    FormatSettings s;
    s.decimalSeparator = u'.';
    s.thousandSeparator = u',';
    return s;
}

FormatSettings spanish()
{
    FormatSettings s;
    s.decimalSeparator = u',';
    s.thousandSeparator = u'.';
    return s;
}

} // namespace

class tst_NumberFormat : public QObject
{
    Q_OBJECT

private slots:
    void formatFloat_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("amount with grouping and two decimals") << "#,##0.00" << 1234.5 << "1,234.50";
        // Places written as 0 print even when there is no digit for them, while places written as
        // # stay empty.
        QTest::newRow("zero keeps its required digits") << "#,##0.00" << 0.0 << "0.00";
        QTest::newRow("negative amount rounds away from zero") << "#,##0.00" << -1234.567 << "-1,234.57";
        // 1.005 is held as 1.00499999999999989...; the 15-digit form rounds up as people expect.
        QTest::newRow("1.005 shows as 1.01") << "#,##0.00" << 1.005 << "1.01";
        QTest::newRow("-1.005 shows as -1.01") << "#,##0.00" << -1.005 << "-1.01";
        QTest::newRow("no decimals drops the fraction") << "#,##0" << 1234.4 << "1,234";
        QTest::newRow("half rounds up") << "#,##0" << 0.5 << "1";
        // Halves move away from zero on both sides: 0.5 gives 1 and -0.5 gives -1.
        QTest::newRow("negative half rounds down") << "#,##0" << -0.5 << "-1";
        QTest::newRow("#,### shows nothing for zero") << "#,###" << 0.0 << "";
        // The test for zero comes after rounding: 0.4 rounds to 0 with no decimals, and # prints
        // nothing for a 0.
        QTest::newRow("#,### shows nothing for what rounds to zero") << "#,###" << 0.4 << "";
        QTest::newRow("#,### groups millions") << "#,###" << 1234567.0 << "1,234,567";
        QTest::newRow("#0 has no grouping") << "#0" << 1234.6 << "1235";
        QTest::newRow("#0.00 has no grouping") << "#0.00" << 1234.5 << "1234.50";
        // At two decimals -0.001 is 0.00, so the minus is dropped; a sign taken from the raw value
        // would give -0.00.
        QTest::newRow("a negative that rounds to zero shows no sign") << "0.00" << -0.001 << "0.00";
        // The second section brings its own mark for negatives, so the number goes in without a
        // minus: -5 becomes (5.00).
        QTest::newRow("negative section replaces the sign") << "#,##0.00;(#,##0.00)" << -5.0 << "(5.00)";
        QTest::newRow("zero section for zero") << "#,##0.00;(#,##0.00);\"cero\"" << 0.0 << "cero";
        // The value is negative but rounds to zero, so the third section is used and the empty
        // second one plays no part.
        QTest::newRow("zero section for what rounds to zero") << "#,##0.00;;\"cero\"" << -0.001 << "cero";
        QTest::newRow("empty negative section falls back to the positive one") << "#,##0.00;" << -5.0 << "-5.00";
        QTest::newRow("semicolon inside quotes is text") << "0\";\"" << 7.0 << "7;";
        // The integer part is 0 and its place is optional, so the text starts with the separator:
        // .5 and not 0.5.
        QTest::newRow("optional integer digit leaves only the fraction") << "#.##" << 0.5 << ".5";
        QTest::newRow("optional decimals drop trailing zeros") << "0.###" << 1.2 << "1.2";
        QTest::newRow("required decimals stay") << "0.0##" << 1.0 << "1.0";
        // The minus stands right before the digits, after the literal text, which gives $-5.00 and
        // not -$5.00.
        QTest::newRow("text before the number, sign after it") << "\"$\"#,##0.00" << -5.0 << "$-5.00";
        QTest::newRow("text after the number") << "#,##0.00 €" << 3.0 << "3.00 €";
        QTest::newRow("percentage sign after") << "#,##0.00\"%\"" << 12.345 << "12.35%";
        QTest::newRow("empty mask is the general format") << "" << 1234.5 << "1234.5";
        // This number has sixteen integer digits, one more than the fifteen that are kept; the
        // last place is filled with a zero.
        QTest::newRow("digits beyond fifteen are zeros") << "#,##0.00" << 1e15 << "1,000,000,000,000,000.00";
        // The value has exactly fifteen significant digits, so the final 5 survives and rounds
        // .345 up to .35.
        QTest::newRow("large amount keeps its cents") << "#,##0.00" << 123456789012.345 << "123,456,789,012.35";
        // Rounding 999.995 adds an integer digit, so grouping has to run on the rounded number to
        // place the separator in 1,000.00.
        QTest::newRow("carry through nines") << "#,##0.00" << 999.995 << "1,000.00";
        // Masks the reports use besides the descriptors' own.
        QTest::newRow("#,##0.## drops zero decimals") << "#,##0.##" << 1234.0 << "1,234";
        QTest::newRow("#,##0.## keeps what there is") << "#,##0.##" << 1234.5 << "1,234.5";
        QTest::newRow("#,##0.## shows zero as 0") << "#,##0.##" << 0.0 << "0";
        // With no digit on either side the separator goes as well, leaving an empty text and not a
        // lone point.
        QTest::newRow("#,###.## prints no digits for zero") << "#,###.##" << 0.0 << "";
        // Groups are three digits long however many places follow the comma in the mask.
        QTest::newRow("#,## groups a count") << "#,##" << 1234567.0 << "1,234,567";
        QTest::newRow("#,## prints nothing for zero") << "#,##" << 0.0 << "";
        // The sign does not scale the value: 33.333 becomes 33.33% and not 3333.3%.
        QTest::newRow("percent sign is literal text") << "#,##0.##%" << 33.333 << "33.33%";
        QTest::newRow("percent of a whole number") << "#,##0.##%" << 20.0 << "20%";
        QTest::newRow("zeros pad a number") << "0000" << 7.0 << "0007";
        // The point asks for no decimals here, so 1234.5 rounds to units and becomes 1,235 with no
        // separator after it.
        QTest::newRow("a point with no decimals shows none") << "#,##0." << 1234.5 << "1,235";
        QTest::newRow("many optional digits") << "##########0.00" << 1234.5 << "1234.50";
    }
    void formatFloat()
    {
        QFETCH(QString, mask);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(text::formatFloat(mask, value, english()), expected);
    }

    // Masks are kept parsed between calls: values of columns with other masks, taken in turns (more
    // masks than are kept, and masks that differ only in a section), each keep their own mask.
    void formatFloatOfColumnsTakenInTurns()
    {
        // Masks are UTF-16 literals that go straight into a QStringView; expected texts are narrow
        // and read as UTF-8, which the euro sign needs.
        struct Caso
        {
            const char16_t *mask;
            double value;
            const char *expected;
        };
        // The first three masks begin with the same section, so a lookup by that part alone would
        // mix them up: -5 must give -5.00 with the first and (5.00) with the second.
        const Caso casos[] = {
            {u"#,##0.00", -5.0, "-5.00"},
            {u"#,##0.00;(#,##0.00)", -5.0, "(5.00)"},
            {u"#,##0.00;(#,##0.00);\"cero\"", 0.0, "cero"},
            {u"#,##0.00;(#,##0.00)", 0.0, "0.00"},
            {u"0.###", 1.25, "1.25"},
            {u"#,###", 0.0, ""},
            {u"0000", 7.0, "0007"},
            {u"#,##0.00 €", 3.0, "3.00 €"},
        };
        // Going round three times brings a mask back after the others have been used, so both a
        // fresh parse and a kept or dropped one are put to the test.
        for (int ronda = 0; ronda < 3; ++ronda) {
            for (const Caso &c : casos)
                QCOMPARE(text::formatFloat(QStringView(c.mask), c.value, english()), QString::fromUtf8(c.expected));
        }
    }

    void formatFloatUsesTheSettingsSeparators()
    {
        // In a mask the comma and the point are fixed symbols for grouping and decimals; the
        // settings decide what is printed. The same mask that gives 1,234,567.89 in english()
        // gives 1.234.567,89 here.
        QCOMPARE(text::formatFloat(u"#,##0.00", 1234567.891, spanish()), QStringLiteral("1.234.567,89"));
        QCOMPARE(text::formatFloat(u"#0.00", -0.5, spanish()), QStringLiteral("-0,50"));
    }

    void formatFloatOfNonFiniteValues()
    {
        // Values that are not finite skip the mask: no grouping or decimals, just a word, with the
        // sign kept for infinity.
        QCOMPARE(text::formatFloat(u"#,##0.00", std::numeric_limits<double>::quiet_NaN(), english()),
                 QStringLiteral("NAN"));
        QCOMPARE(text::formatFloat(u"#,##0.00", -std::numeric_limits<double>::infinity(), english()),
                 QStringLiteral("-INF"));
    }

    void floatToStr_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0";
        // Negative zero compares equal to zero but carries a sign bit, which must not reach the
        // text as -0.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("plain fraction") << 1234.5 << "1234.5";
        // The sum is held as about 0.30000000000000004; at fifteen significant digits the tail is
        // gone.
        QTest::newRow("binary noise disappears") << 0.1 + 0.2 << "0.3";
        QTest::newRow("integral value has no point") << 42.0 << "42";
        QTest::newRow("small values in fixed notation down to 0.0001") << 0.0001 << "0.0001";
        // One step below the previous row the notation changes, and the exponent is written
        // without padding: E-5, not E-05.
        QTest::newRow("smaller values in scientific notation") << 0.00001 << "1E-5";
        QTest::newRow("fifteen digits stay fixed") << 123456789012345.0 << "123456789012345";
        // Just above the row before, which still fits in fifteen digits; the exponent has no plus
        // sign.
        QTest::newRow("sixteen digits go scientific") << 1e15 << "1E15";
        QTest::newRow("scientific with a fraction") << 1.5e20 << "1.5E20";
        QTest::newRow("negative") << -2.5 << "-2.5";
    }
    void floatToStr()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(text::floatToStr(value, english()), expected);
    }

    void floatToStrUsesTheDecimalSeparator()
    {
        QCOMPARE(text::floatToStr(1234.5, spanish()), QStringLiteral("1234,5"));
    }

    void tryStrToFloat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("spanishLocale");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("plain number") << "1234.5" << false << true << 1234.5;
        QTest::newRow("blanks and sign") << " -1.5 " << false << true << -1.5;
        QTest::newRow("plus sign") << "+2" << false << true << 2.0;
        QTest::newRow("exponent") << "1e3" << false << true << 1000.0;
        QTest::newRow("comma decimals in a comma locale") << "1234,5" << true << true << 1234.5;
        // Refused outright: taking the point for a thousands separator would turn 1234.5 into
        // 12345.
        QTest::newRow("point in a comma locale is refused") << "1234.5" << true << false << 0.0;
        QTest::newRow("thousands separators are refused") << "1,234.5" << false << false << 0.0;
        QTest::newRow("letters are refused") << "12a" << false << false << 0.0;
        QTest::newRow("empty is refused") << "" << false << false << 0.0;
        QTest::newRow("a lone point is refused") << "." << false << false << 0.0;
        QTest::newRow("exponent without digits is refused") << "1e" << false << false << 0.0;
    }
    void tryStrToFloat()
    {
        QFETCH(QString, text);
        QFETCH(bool, spanishLocale);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // A marker that none of the rows expects as a result. After a refusal it must still be
        // there, which proves that a failed parse leaves the caller's variable untouched.
        double v = -99;
        QCOMPARE(text::tryStrToFloat(text, v, spanishLocale ? spanish() : english()), ok);
        QCOMPARE(v, ok ? value : -99.0);
    }

    void roundDecimal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        QTest::newRow("1.005 to 2 decimals") << 1.005 << 2 << 1.01;
        QTest::newRow("-1.005 to 2 decimals") << -1.005 << 2 << -1.01;
        QTest::newRow("2.5 to units") << 2.5 << 0 << 3.0;
        QTest::newRow("-2.5 to units") << -2.5 << 0 << -3.0;
        // Rounding first to one more decimal would give 2.5 and then 3.
        QTest::newRow("2.4999 to units is not rounded twice") << 2.4999 << 0 << 2.0;
        QTest::newRow("1.0049 to 2 decimals is not rounded twice") << 1.0049 << 2 << 1.0;
        QTest::newRow("0.285 to 2 decimals") << 0.285 << 2 << 0.29;
        // Negative decimals round to the left of the point: -2 means hundreds, so 1251 is 12.51
        // hundreds and goes to 13, that is 1300.
        QTest::newRow("to hundreds") << 1251.0 << -2 << 1300.0;
        QTest::newRow("below half a unit of the last place") << 0.004 << 2 << 0.0;
    }
    void roundDecimal()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        // QCOMPARE on doubles accepts a tiny relative difference, far smaller than the gap between
        // 1.00 and 1.01; against the expected 0.0 the result has to be exactly zero.
        QCOMPARE(text::roundDecimal(value, decimals), expected);
    }
};

QTEST_GUILESS_MAIN(tst_NumberFormat)
#include "tst_numberformat.moc"
