/*
 * Checks the conversions between code page 1252 bytes, QString and UTF-8. Fixed pairs pin decode()
 * and encode() first; the direct UTF-8 conversion is then measured against decode() followed by
 * Qt's toUtf8(), so it relies on those pairs being right. Its inputs are chosen by length and by
 * where the non-ASCII bytes fall.
 */
#include "platform/text/cp1252.h"

#include <QTest>

#include <algorithm>

class tst_Cp1252 : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain ascii") << QByteArray("Caja 1") << QStringLiteral("Caja 1");
        // The literal is split after \xD1 because the a that follows is a hex digit and would be
        // taken into the escape.
        QTest::newRow("latin-1 letters keep their byte") << QByteArray("A\xF1o \xD1" "and\xFA")
                                                         << QStringLiteral("Año Ñandú");
        QTest::newRow("0x80 is the euro sign") << QByteArray("\x80 Caja") << QStringLiteral("€ Caja");
        QTest::newRow("curly quotes and dashes") << QByteArray("\x93x\x94 \x96 \x97")
                                                 << QStringLiteral("“x” – —");
        QTest::newRow("unassigned byte keeps its C1 code point") << QByteArray("\x81\x9D")
                                                                  << QStringLiteral("\u0081\u009D");
    }
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(cp1252::decode(bytes), text);
        QCOMPARE(cp1252::encode(text), bytes);
        QVERIFY(cp1252::canEncode(text));
    }

    // encode() does not report a loss, it only writes a question mark; canEncode() is how a caller
    // learns of it beforehand.
    void unmappableBecomesQuestionMark()
    {
        QCOMPARE(cp1252::encode(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
        QVERIFY(!cp1252::canEncode(QStringLiteral("\u4E2D")));
    }

    void everyByteSurvivesDecodeThenEncode()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        // This holds only if no two bytes decode to the same character, the unassigned ones
        // included.
        QCOMPARE(cp1252::encode(cp1252::decode(all)), all);
    }

    // Readers that keep text as UTF-8 convert the bytes straight; what they get must be what the
    // decoded text gives, byte for byte, for every byte and for runs longer than the eight bytes
    // checked at a time.
    void utf8IsTheDecodedTextsUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("every byte") << all;
        // Reversed, the bytes from 0xFF down come first and the ASCII ones last, so the conversion
        // begins with high bytes and ends in a plain run.
        QByteArray backwards = all;
        std::reverse(backwards.begin(), backwards.end());
        QTest::newRow("every byte backwards") << backwards;
        QTest::newRow("ascii of eight") << QByteArray("ABCDEFGH");
        // Nineteen bytes make two full groups of eight and a tail of three.
        QTest::newRow("ascii of nineteen") << QByteArray("Articulo 1234567890");
        // The ASCII run is 16 bytes long, so the euro sign comes right after two full groups.
        QTest::newRow("euro after an ascii run") << QByteArray("Importe total:  \x80");
        QTest::newRow("high byte inside the first eight") << QByteArray("Pe\xF1" "a Alta S.L. n\xBA 7");
        QTest::newRow("three-byte signs") << QByteArray("\x80\x85\x89\x99\x91\x92\x93\x94\x95\x96\x97\x8B\x9B\x86\x87\x84\x82");
        QTest::newRow("two-byte signs") << QByteArray("\x83\x88\x8A\x8C\x8E\x98\x9A\x9C\x9E\x9F\xAA\xBA\xD1\xF1");
        // The length is given because the text would otherwise end at its first zero byte.
        QTest::newRow("nul bytes") << QByteArray("a\0b\0\0\0\0\0\0\0\0c", 13);
        QTest::newRow("long") << QByteArray(5000, 'x') + QByteArray("\xD1\x80") + QByteArray(3000, ' ');
    }
    void utf8IsTheDecodedTextsUtf8()
    {
        QFETCH(QByteArray, bytes);
        const QByteArray expected = cp1252::decode(bytes).toUtf8();
        QCOMPARE(cp1252::utf8Size(bytes.constData(), bytes.size()), expected.size());
        // One byte more than needed, filled with a mark: if it is still there afterwards, the
        // conversion wrote neither a terminator nor anything past the size announced by
        // utf8Size().
        QByteArray out(expected.size() + 1, '#');
        char *end = cp1252::toUtf8(bytes.constData(), bytes.size(), out.data());
        QCOMPARE(end - out.data(), expected.size());
        QCOMPARE(out.left(expected.size()), expected);
        QCOMPARE(out.back(), '#');
    }
};

QTEST_GUILESS_MAIN(tst_Cp1252)
#include "tst_cp1252.moc"
