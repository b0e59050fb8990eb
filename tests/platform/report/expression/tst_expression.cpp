#include "platform/report/model/expression.h"

#include <QtTest>

using namespace report;

namespace {

// Fields: qListado.IMPORTE (slot 0), qListado.NOMBRE (1), RxDatosSeleccion.TotalizarPorFamilia (2), qListado.FECHA (3)
class Context : public ExpressionContext
{
public:
    QVariant fieldValue(int slot) const override { return values.value(slot); }
    QString fieldText(int slot) const override { return QStringLiteral("<%1>").arg(values.value(slot).toString()); }
    int pageNumber() const override { return 3; }
    QVariant pageCount() const override { return pageCountMarker(); }
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7)); }
    QString reportTitle() const override { return QStringLiteral("Ventas"); }
    const text::FormatSettings &format() const override { return fs; }
    QList<QVariant> values{1234.5, QStringLiteral("Agua"), 1, QDateTime(QDate(2026, 1, 31), QTime())};
    text::FormatSettings fs = spanish();

    static text::FormatSettings spanish()
    {
        text::FormatSettings s;
        s.decimalSeparator = QLatin1Char(',');
        s.thousandSeparator = QLatin1Char('.');
        return s;
    }
};

int resolve(const Expression::FieldRef &r)
{
    const QString f = r.field.toUpper();
    if (f == QLatin1String("IMPORTE")) return 0;
    if (f == QLatin1String("NOMBRE")) return 1;
    if (f == QLatin1String("TOTALIZARPORFAMILIA")) return 2;
    if (f == QLatin1String("FECHA")) return 3;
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
    void masksFormatNumbersAndDates_data();
    void masksFormatNumbersAndDates();
};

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
    QTest::newRow("number format with thousands and decimals") << "FORMATFLOAT('#,##0.00', qListado.IMPORTE)" << "1.234,50";
    QTest::newRow("date format") << "FORMATDATE('dd/mm/yyyy', qListado.FECHA)" << "31/01/2026";
    QTest::newRow("a date prints in the date format") << "qListado.FECHA" << "31/01/2026";
    QTest::newRow("the field's display text") << "TEXT(qListado.IMPORTE)" << "<1234.5>";
    QTest::newRow("rounding and integer part") << "STR(ROUND(2.345, 2)) + ' ' + STR(INT(-2.7))" << "2,35 -2";
    QTest::newRow("page count is a marker until the end") << "STR(PAGE) + ' de ' + STR(PAGECOUNT)" << QString("3 de ") + QChar(0xE000);
    QTest::newRow("title and date") << "TITLE + ' ' + FORMATDATE('dd-mm-yy hh:nn', NOW)" << "Ventas 09-03-26 14:05";
    QTest::newRow("quotes inside a string literal") << "'it''s'" << "it's";
}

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

void tst_Expression::refusesBadExpressions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing closing parenthesis") << "(1 + 2" << "Expresión no válida \"(1 + 2\" (posición 7): se esperaba ')'.";
    QTest::newRow("unterminated string") << "'abc" << "Expresión no válida \"'abc\" (posición 5): cadena sin terminar.";
    QTest::newRow("operator without operand") << "1 +" << "Expresión no válida \"1 +\" (posición 4): falta un valor al final.";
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

void tst_Expression::masksFormatNumbersAndDates_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::newRow("a number through its mask, Spanish separators") << QVariant(1234567.891) << "#,##0.00" << "1.234.567,89";
    QTest::newRow("negative section") << QVariant(-4.0) << "0.00;(0.00)" << "(4,00)";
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

QTEST_GUILESS_MAIN(tst_Expression)
#include "tst_expression.moc"
