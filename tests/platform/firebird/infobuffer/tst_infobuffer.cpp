/*
 * Feeds hand-built byte answers to fb::info::forEachItem and fb::info::integer and checks what
 * comes out. forEachItem hands the tag and value of each item to a callback; its result tells
 * whether the walk reached the end mark, so a cut answer gives the items before the cut and then
 * false. The callback can walk a value again with the same function, which is how nested counts
 * are read, and integer turns the innermost bytes into a number.
 */
#include "platform/firebird/infobuffer.h"

#include <QTest>

// Answers as the client library lays them out: tag, two-byte little-endian length, value, and
// isc_info_end (1) at the end; isc_info_truncated (2) when the buffer was too small.
class tst_InfoBuffer : public QObject
{
    Q_OBJECT

private slots:
    void itemsAreReadWithinTheAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("complete");
        // The size is passed because the literal holds zero bytes, and QByteArray would otherwise
        // stop at the first of them: 7 + 4 + 1 = 12.
        QTest::newRow("two items and the end")
            << QByteArray("\x15\x04\x00\x02\x00\x00\x00" "\x17\x01\x00\x09" "\x01", 12)
            << QStringList{"21:02000000", "23:09"} << true;
        QTest::newRow("an empty value") << QByteArray("\x15\x00\x00\x01", 4) << QStringList{"21:"} << true;
        QTest::newRow("the end mark first") << QByteArray("\x01\x15\x01\x00\x07", 5) << QStringList{} << true;
        // The second item claims 0x7FFF = 32767 bytes with two left; the 1 among those two must
        // not pass for the end mark.
        QTest::newRow("a length past the end of the answer stops before the item")
            << QByteArray("\x15\x01\x00\x05" "\x17\xFF\x7F\x01\x02", 9) << QStringList{"21:05"} << false;
        QTest::newRow("a length of 65535 on a short answer")
            << QByteArray("\x17\xFF\xFF\x00\x00", 5) << QStringList{} << false;
        QTest::newRow("a length cut after its first byte") << QByteArray("\x17\x04", 2) << QStringList{} << false;
        QTest::newRow("a tag alone") << QByteArray("\x17", 1) << QStringList{} << false;
        QTest::newRow("the truncated mark") << QByteArray("\x15\x01\x00\x05\x02", 5) << QStringList{"21:05"} << false;
        QTest::newRow("no end mark") << QByteArray("\x15\x01\x00\x05", 4) << QStringList{"21:05"} << false;
        QTest::newRow("an empty answer") << QByteArray() << QStringList{} << false;
    }
    void itemsAreReadWithinTheAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, items);
        QFETCH(bool, complete);
        QStringList seen;
        // A check that fails inside the callback returns from the callback alone; the failure is
        // still recorded.
        const bool ok = fb::info::forEachItem(answer, [&](char tag, QByteArrayView value) {
            // Every value lies inside the answer.
            QVERIFY(value.isEmpty() || (value.data() >= answer.constData()
                                        && value.data() + value.size() <= answer.constData() + answer.size()));
            seen << QString::number(int(tag)) + u':' + QString::fromLatin1(value.toByteArray().toHex());
        });
        QCOMPARE(seen, items);
        QCOMPARE(ok, complete);
    }

    // The outer length 0x1D is 29: four counts of 7 bytes and the inner end mark. The update count
    // holds a byte 0x10, equal to the delete tag, so values must be skipped by length; 0x10 + 0x01
    // * 256 gives 272.
    void nestedItemsOfTheRecordsAnswer()
    {
        // isc_info_sql_records (23) holding the select (13), insert (14), update (15) and delete
        // (16) counts, then the end of the outer answer; the rest of the buffer is zeros.
        QByteArray answer("\x17\x1D\x00"
                          "\x0D\x04\x00\x00\x00\x00\x00"
                          "\x0E\x04\x00\x03\x00\x00\x00"
                          "\x0F\x04\x00\x10\x01\x00\x00"
                          "\x10\x04\x00\x00\x00\x00\x00"
                          "\x01"
                          "\x01",
                          33);
        answer.append(QByteArray(31, '\0'));
        QList<qint64> counts;
        QVERIFY(fb::info::forEachItem(answer, [&](char tag, QByteArrayView records) {
            QCOMPARE(int(tag), 23);
            QVERIFY(fb::info::forEachItem(records, [&](char, QByteArrayView v) { counts << fb::info::integer(v); }));
        }));
        QCOMPARE(counts, (QList<qint64>{0, 3, 272, 0}));
    }

    void integersAreLittleEndianOfOneToEightBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("value");
        QTest::newRow("one byte") << QByteArray("\x05", 1) << qint64(5);
        QTest::newRow("two bytes") << QByteArray("\x34\x12", 2) << qint64(0x1234);
        QTest::newRow("four bytes") << QByteArray("\x78\x56\x34\x12", 4) << qint64(0x12345678);
        // The sign bit must be carried up to 64 bits, otherwise these bytes would read as
        // 4294967294.
        QTest::newRow("a negative four-byte value") << QByteArray("\xFE\xFF\xFF\xFF", 4) << qint64(-2);
        QTest::newRow("eight bytes") << QByteArray("\x01\x00\x00\x00\x00\x00\x00\x01", 8) << qint64(0x0100000000000001LL);
        // Unusable sizes give 0 too, so the result alone does not tell them from a stored 0.
        QTest::newRow("nothing") << QByteArray() << qint64(0);
        QTest::newRow("nine bytes are not an integer") << QByteArray(9, '\x01') << qint64(0);
    }
    void integersAreLittleEndianOfOneToEightBytes()
    {
        QFETCH(QByteArray, bytes);
        QTEST(qint64(fb::info::integer(bytes)), "value");
    }
};

QTEST_APPLESS_MAIN(tst_InfoBuffer)
#include "tst_infobuffer.moc"
