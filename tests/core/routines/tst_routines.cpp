/*
 * Checks date texts, rounding and number-text routines with Qt Test, mostly through tables: a slot
 * ending in _data fills rows, and its namesake runs once per row. The text format settings are
 * shared state that outlives a test. Qt Test calls init before each row, so every row starts from
 * the same separators, and a test needing others sets them in its own body.
 */
#include "core/routines/fechas.h"
#include "core/routines/numeros.h"
#include "platform/text/formatsettings.h"

#include <QTest>

namespace {

void useSeparators(QChar decimal, QChar thousands)
{
    // Starting from a default object resets the other settings too, so time formats changed by an
    // earlier test don't carry over.
    text::FormatSettings s;
    s.decimalSeparator = decimal;
    s.thousandSeparator = thousands;
    text::setFormatSettings(s);
}

} // namespace

class tst_Routines : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        useSeparators(u'.', u',');
    }

    void dateTexts_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("texto");
        QTest::newRow("1 January 2016") << QDate(2016, 1, 1) << "1/1/2016" << "1/1/2016";
        QTest::newRow("11 December 2016: month first for SQL, day first for people")
            << QDate(2016, 12, 11) << "12/11/2016" << "11/12/2016";
        QTest::newRow("3 February 2016 without leading zeros") << QDate(2016, 2, 3) << "2/3/2016" << "3/2/2016";
    }
    void dateTexts()
    {
        QFETCH(QDate, date);
        QFETCH(QString, sql);
        QFETCH(QString, texto);
        QCOMPARE(FechaSQL(date), sql);
        QCOMPARE(FechaTexto(date), texto);
        // The 18:30 must leave no trace: the date-time overloads give the same text as the plain
        // date.
        QCOMPARE(FechaSQL(QDateTime(date, QTime(18, 30))), sql);
        QCOMPARE(FechaTexto(QDateTime(date, QTime(18, 30))), texto);
    }

    // The end of a day must read back as a timestamp the server accepts: colons, 24 hours.
    void endOfDayTexts()
    {
        // Only the time settings change here; the SQL text must ignore them while the text for
        // people follows them.
        text::FormatSettings s = text::formatSettings();
        s.timeSeparator = u'.';
        s.longTimeFormat = QStringLiteral("h:nn:ss am/pm");
        text::setFormatSettings(s);
        QCOMPARE(FechaFinDiaSQL(QDate(2016, 2, 3)), QStringLiteral("2/3/2016 23:59:59"));
        QCOMPARE(FechaFinDiaTexto(QDate(2016, 2, 3)), QStringLiteral("3/2/2016 11.59.59 pm"));
        // A failed QCOMPARE returns before this reset; init then restores the defaults for the
        // next test.
        text::setFormatSettings(text::FormatSettings());
        QCOMPARE(FechaFinDiaTexto(QDateTime(QDate(2016, 2, 3), QTime(8, 0))), QStringLiteral("3/2/2016 23:59:59"));
    }

    void redondearValor_data()
    {
        QTest::addColumn<int>("decimales");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("expected");
        // Halves round away from zero. The double nearest 1.005 lies slightly below it, so
        // rounding the exact stored value would give 1.00, not 1.01.
        QTest::newRow("1.005 to 2 decimals") << 2 << 1.005 << 1.01;
        QTest::newRow("-1.005 to 2 decimals") << 2 << -1.005 << -1.01;
        QTest::newRow("2.5 to units") << 0 << 2.5 << 3.0;
        QTest::newRow("-2.5 to units") << 0 << -2.5 << -3.0;
        QTest::newRow("2.4999 to units") << 0 << 2.4999 << 2.0;
        // In doubles 19.99 * 100 falls just under 1999, so truncating the scaled value would give
        // 19.98.
        QTest::newRow("an amount in cents that is exact") << 2 << 19.99 << 19.99;
        QTest::newRow("three decimals") << 3 << 0.0015 << 0.002;
    }
    void redondearValor()
    {
        QFETCH(int, decimales);
        QFETCH(double, valor);
        QFETCH(double, expected);
        QCOMPARE(RedondearValor(decimales, valor), expected);
    }

    void quitarSeparadorMiles_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("commaDecimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("drops the sign and the thousands separators") << "-1.234,56" << true << "1234,56";
        QTest::newRow("keeps the point in a point locale") << "1,234.56 €" << false << "1234.56";
        QTest::newRow("letters only give 0") << "abc" << false << "0";
        QTest::newRow("empty gives 0") << "" << false << "0";
    }
    void quitarSeparadorMiles()
    {
        QFETCH(QString, texto);
        QFETCH(bool, commaDecimals);
        QFETCH(QString, expected);
        // Runs after init, so it replaces the point-decimal default for this row only.
        if (commaDecimals)
            useSeparators(u',', u'.');
        // The non-empty start value proves that the routine overwrites its output, even for empty
        // input.
        QString resultado = QStringLiteral("previo");
        QuitarSeparadorMiles(texto, resultado);
        QCOMPARE(resultado, expected);
    }

    void mascaraDecimales_data()
    {
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("mascara");
        QTest::newRow("no decimals") << 0 << "#,###";
        QTest::newRow("two decimals") << 2 << "#,##0.00";
        QTest::newRow("four decimals") << 4 << "#,##0.0000";
    }
    void mascaraDecimales()
    {
        QFETCH(int, decimales);
        QFETCH(QString, mascara);
        QString out;
        MascaraDecimales(decimales, out);
        QCOMPARE(out, mascara);
    }
};

// Runs without a GUI application; the moc include below is needed because the Q_OBJECT class is
// defined in a source file.
QTEST_GUILESS_MAIN(tst_Routines)
#include "tst_routines.moc"
