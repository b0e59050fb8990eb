/*
 * Checks the report expression language from source text to printed text. An expression is parsed,
 * bound so that its field names become slot numbers, fed rows through accumulate when it has
 * aggregates, then evaluated against a Context and turned into text by toText. The table-driven
 * slots run once per row of their _data partner. Syntax, function names, argument counts and
 * nesting depth are refused while parsing, whereas whole-number overflow only appears as an
 * exception during evaluation.
 */
#include "platform/report/model/expression.h"

#include <QtTest>

#include <stdexcept>

using namespace report;

namespace {

// Fields: qListado.IMPORTE (slot 0), qListado.NOMBRE (1), RxDatosSeleccion.TotalizarPorFamilia (2), qListado.FECHA (3),
// qListado.NULO (4, a null value)
class Context : public ExpressionContext
{
public:
    // QList::value gives an invalid QVariant for a slot out of range, -1 included, where
    // operator[] would assert or read outside the list.
    QVariant fieldValue(int slot) const override { return values.value(slot); }
    // The angle brackets let a test tell the display text of a field from its value:
    // TEXT(qListado.IMPORTE) must give "<1234.5>".
    QString fieldText(int slot) const override { return QStringLiteral("<%1>").arg(values.value(slot).toString()); }
    int pageNumber() const override { return 3; }
    QVariant pageCount() const override { return pageCountMarker(); }
    // A fixed clock keeps the date rows repeatable. It has a time of day on purpose for the tests:
    // NOW prints 14:05, while DATE must count in whole days.
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7)); }
    QString reportTitle() const override { return QStringLiteral("Ventas"); }
    const text::FormatSettings &format() const override { return fs; }
    // The position in this list is the slot number that resolve returns, so the two must change
    // together. The date is given a null time, which QDateTime takes as midnight.
    QList<QVariant> values{1234.5, QStringLiteral("Agua"), 1, QDateTime(QDate(2026, 1, 31), QTime()), QVariant()};
    text::FormatSettings fs = spanish();

    // Static, so the mask test can use the same separators without building a Context.
    static text::FormatSettings spanish()
    {
        text::FormatSettings s;
        s.decimalSeparator = QLatin1Char(',');
        s.thousandSeparator = QLatin1Char('.');
        return s;
    }
};

// Only the field part is compared, in upper case, so qListado.NOMBRE, qlistado.nombre and a bare
// nombre reach the same slot. An unknown name gives -1.
int resolve(const Expression::FieldRef &r)
{
    const QString f = r.field.toUpper();
    if (f == QLatin1String("IMPORTE")) return 0;
    if (f == QLatin1String("NOMBRE")) return 1;
    if (f == QLatin1String("TOTALIZARPORFAMILIA")) return 2;
    if (f == QLatin1String("FECHA")) return 3;
    if (f == QLatin1String("NULO")) return 4;
    return -1;
}

} // namespace

class tst_Expression : public QObject
{
    Q_OBJECT

private slots:
    void evaluates_data();
    void evaluates();
    void aggregatesResetAndRun();
    void refusesBadExpressions_data();
    void refusesBadExpressions();
    void refusesNestingPastTheLimit_data();
    void refusesNestingPastTheLimit();
    void masksFormatNumbersAndDates_data();
    void masksFormatNumbersAndDates();
    void wholeNumbersThatOverflowAreAnError_data();
    void wholeNumbersThatOverflowAreAnError();
};

// The expected texts have passed through toText with the Spanish separators, so 7 / 2 reads "3,5"
// although the expressions themselves are written with a decimal point.
void tst_Expression::evaluates_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("text");
    QTest::newRow("arithmetic with precedence") << "1 + 2 * 3 - 4 / 2" << "5";
    QTest::newRow("integer division gives a fraction") << "7 / 2" << "3,5";
    QTest::newRow("division by zero gives zero instead of failing") << "5 / 0" << "0";
    QTest::newRow("string concatenation with a number") << "'Página ' + STR(PAGE)" << "Página 3";
    QTest::newRow("comparison and logic") << "(2 > 1) AND NOT (3 <= 2) OR FALSE" << "True";
    QTest::newRow("IF on a selection flag that is set")
        << "IF(RxDatosSeleccion.TotalizarPorFamilia = 1, 'Con totales', 'Sin totales')" << "Con totales";
    QTest::newRow("fields are found without regard to case") << "qlistado.nombre + '!'" << "Agua!";
    QTest::newRow("a bare name is a field of the master") << "UPPER(nombre)" << "AGUA";
    QTest::newRow("string functions") << "COPY(LOWER('ABCDEF'), 2, 3) + TRIM('  x  ') + STR(LENGTH('hola'))" << "bcdx4";
    // Positions are 1-based and may exceed any integer type, so they must be limited before
    // conversion. A start past the end gives nothing, a huge count stops at the end of the text
    // ("bc"), and a start far below 1 with a count of 2 never reaches the first letter.
    QTest::newRow("COPY with positions far outside the text")
        << "COPY('abc', 1E20, 5) + '|' + COPY('abc', 2, 1E300) + '|' + COPY('abc', -1E300, 2)" << "|bc|";
    QTest::newRow("number format with thousands and decimals") << "FORMATFLOAT('#,##0.00', qListado.IMPORTE)" << "1.234,50";
    QTest::newRow("date format") << "FORMATDATE('dd/mm/yyyy', qListado.FECHA)" << "31/01/2026";
    QTest::newRow("a date prints in the date format") << "qListado.FECHA" << "31/01/2026";
    QTest::newRow("the field's display text") << "TEXT(qListado.IMPORTE)" << "<1234.5>";
    // INT drops the fraction towards zero: -2.7 gives -2, where rounding down would give -3.
    QTest::newRow("rounding and integer part") << "STR(ROUND(2.345, 2)) + ' ' + STR(INT(-2.7))" << "2,35 -2";
    QTest::newRow("page count is a marker until the end") << "STR(PAGE) + ' de ' + STR(PAGECOUNT)" << QString("3 de ") + QChar(0xE000);
    QTest::newRow("title and date") << "TITLE + ' ' + FORMATDATE('dd-mm-yy hh:nn', NOW)" << "Ventas 09-03-26 14:05";
    QTest::newRow("quotes inside a string literal") << "'it''s'" << "it's";
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
    // 1. Working from the decimal digits gives 1,01.
    QTest::newRow("ROUND rounds the decimal form half away from zero") << "STR(ROUND(1.005, 2))" << "1,01";
    QTest::newRow("ROUND of a negative half") << "STR(ROUND(-1.005, 2)) + ' ' + STR(ROUND(-2.5))" << "-1,01 -3";
    // A negative number of decimals rounds to the left of the point: -1 means tens, so 1234.5
    // becomes 1230.
    QTest::newRow("ROUND to tens") << "STR(ROUND(1234.5, -1))" << "1230";
    // February 2026 has 28 days, so 31 January plus 28 is 28 February and the other two days reach
    // 2 March.
    QTest::newRow("a date plus days is a date") << "qListado.FECHA + 30" << "02/03/2026";
    QTest::newRow("days plus a date is a date") << "FORMATDATE('dd/mm/yyyy', 1 + qListado.FECHA)" << "01/02/2026";
    QTest::newRow("a date minus days formats as a date") << "FORMATDATE('dd/mm/yyyy', DATE - 40)" << "28/01/2026";
    // 28 days of February and 9 of March make 37. The clock's 14:05:07 would add a fraction if
    // DATE kept the time.
    QTest::newRow("a date minus a date is days") << "STR(DATE - qListado.FECHA)" << "37";
    QTest::newRow("dates compare as dates") << "IF(qListado.FECHA + 37 = DATE, 'sí', 'no')" << "sí";
    QTest::newRow("exponent forms") << "STR(1.5E3 + 2e-1) + ' ' + STR(1E2) + ' ' + STR(25E+1)" << "1500,2 100 250";
    // Null follows three-valued logic, as in SQL: comparing with it gives null, neither true nor
    // false, and IF takes its last argument for a null condition. AND and OR still give a definite
    // result when the other operand settles it.
    QTest::newRow("a null is not an empty text") << "IF(qListado.NULO = '', 'vacío', 'desconocido')" << "desconocido";
    QTest::newRow("a null is not different either") << "IF(NULO <> '', 'distinto', 'desconocido')" << "desconocido";
    QTest::newRow("a comparison with null is null") << "ISNULL(NULO = 1)" << "True";
    QTest::newRow("NOT of null stays null") << "IF(NOT (NULO > 1), 'sí', 'no')" << "no";
    QTest::newRow("true OR null is true") << "IF(NULO = 1 OR TRUE, 'sí', 'no')" << "sí";
    QTest::newRow("false AND null is false") << "ISNULL(FALSE AND NULO = 1)" << "False";
    QTest::newRow("true AND null is null") << "ISNULL(TRUE AND NULO = 1)" << "True";
    QTest::newRow("nesting within the limit") << QString(90, QLatin1Char('(')) + "7" + QString(90, QLatin1Char(')')) << "7";
}

// Binding has to follow parsing and precede evaluation, because evaluate asks the Context for slot
// numbers, not names. The empty mask makes toText pick a format from the type of the value.
void tst_Expression::evaluates()
{
    QFETCH(QString, expression);
    QFETCH(QString, text);
    Expression e;
    QString error;
    QVERIFY2(e.parse(expression, &error), qPrintable(error));
    QVERIFY2(e.bind(&resolve, &error), qPrintable(error));
    Context ctx;
    QCOMPARE(Expression::toText(e.evaluate(ctx), QString(), ctx.fs), text);
}

// accumulate takes in the current row and evaluate reads the running result, so the slot value
// must be changed before each accumulate call. For 10, 2.5 and 7.5 the sum is 20, the average 20 /
// 3, and MIN and MAX inside one expression keep separate states. After a reset the next row starts
// from zero, giving 4 and not 24.
void tst_Expression::aggregatesResetAndRun()
{
    Expression sum, avg, minMax, count;
    QVERIFY(sum.parse(QStringLiteral("SUM(qListado.IMPORTE)")));
    QVERIFY(avg.parse(QStringLiteral("AVG(IMPORTE)")));
    QVERIFY(minMax.parse(QStringLiteral("STR(MIN(IMPORTE)) + '/' + STR(MAX(IMPORTE))")));
    QVERIFY(count.parse(QStringLiteral("COUNT()")));
    for (Expression *e : {&sum, &avg, &minMax, &count})
        QVERIFY(e->bind(&resolve));
    Context ctx;
    for (double v : {10.0, 2.5, 7.5}) {
        ctx.values[0] = v;
        for (Expression *e : {&sum, &avg, &minMax, &count})
            e->accumulate(ctx);
    }
    QCOMPARE(sum.evaluate(ctx).toDouble(), 20.0);
    QCOMPARE(avg.evaluate(ctx).toDouble(), 20.0 / 3);
    QCOMPARE(minMax.evaluate(ctx).toString(), QStringLiteral("2,5/10"));
    QCOMPARE(count.evaluate(ctx).toInt(), 3);
    sum.resetAggregates();
    QCOMPARE(sum.evaluate(ctx).toDouble(), 0.0);
    ctx.values[0] = 4.0;
    sum.accumulate(ctx);
    QCOMPARE(sum.evaluate(ctx).toDouble(), 4.0);
}

// Positions in the messages are 1-based, and a missing part is reported one past the end: "1 +"
// has three characters, so the position is 4.
void tst_Expression::refusesBadExpressions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing closing parenthesis") << "(1 + 2" << "Expresión no válida \"(1 + 2\" (posición 7): se esperaba ')'.";
    QTest::newRow("unterminated string") << "'abc" << "Expresión no válida \"'abc\" (posición 5): cadena sin terminar.";
    QTest::newRow("operator without operand") << "1 +" << "Expresión no válida \"1 +\" (posición 4): falta un valor al final.";
    QTest::newRow("unknown function")
        << "UPPPER(NOMBRE)" << "Expresión no válida \"UPPPER(NOMBRE)\" (posición 1): la función UPPPER no existe.";
    // The position is that of the inner name, not of the call around it: LEFT starts at the
    // twelfth character.
    QTest::newRow("unknown function inside another")
        << "'x' + TRIM(LEFT(NOMBRE, 2))" << "Expresión no válida \"'x' + TRIM(LEFT(NOMBRE, 2))\" (posición 12): la función LEFT no existe.";
    QTest::newRow("too many arguments")
        << "ROUND(1, 2, 3)" << "Expresión no válida \"ROUND(1, 2, 3)\" (posición 1): número de argumentos incorrecto en ROUND: tiene 3, lleva de 1 a 2.";
    // The message gives the function name in upper case whatever the expression used, and a single
    // number when the function takes a fixed count of arguments.
    QTest::newRow("too few arguments")
        << "upper()" << "Expresión no válida \"upper()\" (posición 1): número de argumentos incorrecto en UPPER: tiene 0, lleva 1.";
    QTest::newRow("IF without its else")
        << "IF(1 = 1, 'a')" << "Expresión no válida \"IF(1 = 1, 'a')\" (posición 1): número de argumentos incorrecto en IF: tiene 2, lleva 3.";
}

void tst_Expression::refusesBadExpressions()
{
    QFETCH(QString, expression);
    QFETCH(QString, message);
    Expression e;
    QString error;
    QVERIFY(!e.parse(expression, &error));
    QCOMPARE(error, message);
}

// The rows reach great depth by different routes: parentheses, signs, NOT, calls and a chain of
// sums. A parser or evaluator that recursed freely on them could exhaust the stack, which would
// end the whole test program rather than fail one row.
void tst_Expression::refusesNestingPastTheLimit_data()
{
    QTest::addColumn<QString>("expression");
    QTest::newRow("14 KB of parentheses") << QString(14000, QLatin1Char('(')) + "1" + QString(14000, QLatin1Char(')'));
    // The depth must be noticed on the way in; a parser that first looked for the missing ')'
    // would give another message.
    QTest::newRow("unclosed parentheses") << QString(60000, QLatin1Char('('));
    QTest::newRow("signs") << QString(20000, QLatin1Char('-')) + "1";
    QTest::newRow("NOTs") << QString("NOT ").repeated(5000) + "TRUE";
    QTest::newRow("nested calls") << QString("ABS(").repeated(5000) + "1" + QString(5000, QLatin1Char(')'));
    // No parentheses here, yet 20000 additions still count as nesting and are refused with the
    // same message.
    QTest::newRow("a long chain of sums") << "1" + QString("+1").repeated(20000);
    QTest::newRow("just past the nesting limit") << QString(101, QLatin1Char('(')) + "1" + QString(101, QLatin1Char(')'));
}

void tst_Expression::refusesNestingPastTheLimit()
{
    QFETCH(QString, expression);
    Expression e;
    QString error;
    QVERIFY(!e.parse(expression, &error));
    // Only the text around the number is compared, so the limit itself isn't fixed here; the rows
    // place it between 90 accepted and 101 refused parentheses.
    QVERIFY2(error.endsWith(QStringLiteral(" niveles.")) && error.contains(QStringLiteral("): anidada en más de ")), qPrintable(error));
    QVERIFY(error.size() < 200);  // the message shows the start of the expression, not all of it
    QVERIFY(!e.isValid());
}

void tst_Expression::masksFormatNumbersAndDates_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    // In a mask the comma and point are fixed symbols for grouping and decimals. The output takes
    // its characters from the settings, so "#,##0.00" prints 1.234.567,89.
    QTest::newRow("a number through its mask, Spanish separators") << QVariant(1234567.891) << "#,##0.00" << "1.234.567,89";
    // The part after the semicolon is used for negatives and brings its own sign marks, so -4
    // prints as (4,00) with no minus.
    QTest::newRow("negative section") << QVariant(-4.0) << "0.00;(0.00)" << "(4,00)";
    // mm is the month and nn the minutes.
    QTest::newRow("a date through its mask") << QVariant(QDateTime(QDate(2026, 3, 5), QTime(9, 7))) << "dd/mm/yyyy hh:nn" << "05/03/2026 09:07";
    QTest::newRow("a text ignores the mask") << QVariant(QStringLiteral("abc")) << "0.00" << "abc";
    QTest::newRow("no mask: a fraction with the decimal comma") << QVariant(2.5) << "" << "2,5";
}

void tst_Expression::masksFormatNumbersAndDates()
{
    QFETCH(QVariant, value);
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QCOMPARE(Expression::toText(value, mask, Context::spanish()), text);
}

// Whole numbers are signed 64-bit, from -9223372036854775808 to 9223372036854775807. The failing
// rows go one past an end, and the last two land exactly on it. Exact digits there also rule out a
// detour through double, which can't hold 9223372036854775807.
void tst_Expression::wholeNumbersThatOverflowAreAnError_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("text"); // empty: an error
    QTest::newRow("the largest whole number plus one") << "9223372036854775807 + 1" << QString();
    QTest::newRow("one plus the largest") << "1 + 9223372036854775807" << QString();
    QTest::newRow("below the smallest") << "0 - 9223372036854775807 - 2" << QString();
    QTest::newRow("a negative minus the largest") << "(0 - 2) - 9223372036854775807" << QString();
    QTest::newRow("up to the largest") << "STR(9223372036854775806 + 1)" << "9223372036854775807";
    QTest::newRow("down to the smallest") << "STR(0 - 9223372036854775807 - 1)" << "-9223372036854775808";
}

void tst_Expression::wholeNumbersThatOverflowAreAnError()
{
    QFETCH(QString, expression);
    QFETCH(QString, text);
    Expression e;
    QString error;
    QVERIFY2(e.parse(expression, &error), qPrintable(error));
    // These expressions name no fields, so they are evaluated without binding.
    Context ctx;
    if (!text.isEmpty()) {
        QCOMPARE(Expression::toText(e.evaluate(ctx), QString(), ctx.fs), text);
        return;
    }
    // QFAIL leaves the function when a value comes back, so reaching the end means the exception
    // was thrown. Only std::overflow_error is caught; a different exception type would escape the
    // test.
    try {
        const QVariant v = e.evaluate(ctx);
        QFAIL(qPrintable(QStringLiteral("no error; gave %1").arg(v.toString())));
    } catch (const std::overflow_error &error) {
        QVERIFY2(QString::fromUtf8(error.what()).startsWith(QStringLiteral("Desbordamiento")), error.what());
    }
}

// Expressions need no windows or fonts, so a core application is enough and the test runs without
// a display.
QTEST_GUILESS_MAIN(tst_Expression)
#include "tst_expression.moc"
