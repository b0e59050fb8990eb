/*
 * Checks how date and time values are turned into text and read back, with fixed inputs and
 * expected results. The table-driven slots come in pairs: a _data slot fills the rows and the slot
 * of the same name runs once per row. Those pairs pass a default-constructed FormatSettings, so
 * their expected texts also pin its defaults, day first and a 24-hour clock; the last slot sets
 * its own formats.
 */
#include "platform/text/dateformat.h"

#include <QTest>

namespace {

// Day 3 and month 2 differ, so a swapped order shows, and both have one digit, so a lost or added
// zero shows too.
const QDateTime kAfternoon(QDate(2016, 2, 3), QTime(14, 5, 9, 123));
const QDateTime kMidnight(QDate(2016, 2, 3), QTime(0, 0));

} // namespace

class tst_DateFormat : public QObject
{
    Q_OBJECT

private slots:
    void formatDateTime_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short date") << "dd/mm/yyyy" << kAfternoon << "03/02/2016";
        QTest::newRow("without leading zeros") << "d/m/yyyy" << kAfternoon << "3/2/2016";
        QTest::newRow("two-digit year with hours and minutes") << "dd/mm/yy hh:nn" << kAfternoon << "03/02/16 14:05";
        QTest::newRow("time of day") << "hh:nn" << kAfternoon << "14:05";
        // After an hour field mm means minutes: the result ends in 05, where the month would have
        // given 02.
        QTest::newRow("minutes written as m after an hour") << "h:mm" << kAfternoon << "14:05";
        QTest::newRow("compact date") << "yyyymmdd" << kAfternoon << "20160203";
        QTest::newRow("compact time") << "hhnnss" << kAfternoon << "140509";
        QTest::newRow("milliseconds") << "ss.zzz" << kAfternoon << "09.123";
        QTest::newRow("quoted text is copied") << "\"T\"hh" << kAfternoon << "T14";
        // The am/pm mark at the end also changes the hh before it, so hour 14 comes out as 02.
        QTest::newRow("twelve-hour clock") << "hh:nn am/pm" << kAfternoon << "02:05 pm";
        QTest::newRow("upper-case letters work too") << "DD/MM/YYYY" << kAfternoon << "03/02/2016";
        // With c, a time of exactly 00:00 is left out, so midnight and a bare date give the same
        // text.
        QTest::newRow("c at midnight is the date alone") << "c" << kMidnight << "03/02/2016";
        QTest::newRow("c with a time adds the long time") << "c" << kAfternoon << "03/02/2016 14:05:09";
    }
    void formatDateTime()
    {
        QFETCH(QString, pattern);
        QFETCH(QDateTime, value);
        QFETCH(QString, expected);
        QCOMPARE(text::formatDateTime(pattern, value, text::FormatSettings()), expected);
    }

    void tryStrToDateTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("day first without zeros") << "3/2/2016" << true << kMidnight;
        QTest::newRow("day first with a time") << "03/02/2016 14:05" << true
                                               << QDateTime(QDate(2016, 2, 3), QTime(14, 5));
        QTest::newRow("seconds and milliseconds") << "3/2/2016 14:05:09.123" << true << kAfternoon;
        QTest::newRow("two-digit year") << "3/2/16" << true << kMidnight;
        // A text with no date gets 30 December 1899 as its date, so 14:05 is read as that day at
        // 14:05.
        QTest::newRow("a time alone lies on day 0") << "14:05" << true
                                                    << QDateTime(QDate(1899, 12, 30), QTime(14, 5));
        QTest::newRow("afternoon mark") << "3/2/2016 2:05 pm" << true
                                        << QDateTime(QDate(2016, 2, 3), QTime(14, 5));
        // In the refused rows the null QDateTime just fills the column; it is not compared.
        QTest::newRow("no such day") << "31/2/2016" << false << QDateTime();
        QTest::newRow("year first is not this format") << "2016-02-03" << false << QDateTime();
        QTest::newRow("words") << "ayer" << false << QDateTime();
        QTest::newRow("trailing rubbish") << "3/2/2016 x" << false << QDateTime();
    }
    void tryStrToDateTime()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QDateTime, expected);
        QDateTime value;
        QCOMPARE(text::tryStrToDateTime(text, value, text::FormatSettings()), ok);
        // After a refusal the content of value is left unchecked, so callers get no promise here
        // about what it holds.
        if (ok)
            QCOMPARE(value, expected);
    }

    void dateTimeToStrFollowsTheSettings()
    {
        text::FormatSettings s;
        s.shortDateFormat = QStringLiteral("d/m/yy");
        s.longTimeFormat = QStringLiteral("h:nn");
        // The short date and the long time are joined by one blank: d/m/yy gives 3/2/16 and h:nn
        // gives 14:05. The two calls below must yield those same halves.
        QCOMPARE(text::dateTimeToStr(kAfternoon, s), QStringLiteral("3/2/16 14:05"));
        QCOMPARE(text::dateToStr(kAfternoon.date(), s), QStringLiteral("3/2/16"));
        QCOMPARE(text::timeToStr(kAfternoon.time(), s), QStringLiteral("14:05"));
    }
};

QTEST_GUILESS_MAIN(tst_DateFormat)
#include "tst_dateformat.moc"
