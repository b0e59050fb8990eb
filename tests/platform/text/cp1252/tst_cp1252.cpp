#include "platform/text/cp1252.h"

#include <QTest>

class tst_Cp1252 : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain ascii") << QByteArray("Caja 1") << QStringLiteral("Caja 1");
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
        QCOMPARE(cp1252::encode(cp1252::decode(all)), all);
    }
};

QTEST_GUILESS_MAIN(tst_Cp1252)
#include "tst_cp1252.moc"
