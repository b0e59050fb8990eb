#include "platform/dataset/recordstore.h"
#include "platform/text/cp1252.h"

#include <QTest>

using data::RecordStore;
using Kind = RecordStore::Kind;

namespace {

// One column of each kind: int8, int16, int32, int64, double, text.
std::vector<Kind> allKinds()
{
    return {Kind::Int8, Kind::Int16, Kind::Int32, Kind::Int64, Kind::Double, Kind::Bytes};
}

void fillRow(RecordStore &s, int row, int v)
{
    s.setInt(0, row, v % 100);
    s.setInt(1, row, v % 3000 * 10);
    s.setInt(2, row, v * 1000);
    s.setInt(3, row, std::int64_t(v) * 10000000000LL);
    s.setDouble(4, row, v + 0.25);
    s.setString(5, row, QStringLiteral("fila %1 ñ").arg(v));
}

void checkRow(const RecordStore &s, int row, int v)
{
    QCOMPARE(s.intAt(0, row), v % 100);
    QCOMPARE(s.intAt(1, row), v % 3000 * 10);
    QCOMPARE(s.intAt(2, row), v * 1000);
    QCOMPARE(s.intAt(3, row), std::int64_t(v) * 10000000000LL);
    QCOMPARE(s.doubleAt(4, row), v + 0.25);
    QCOMPARE(s.stringAt(5, row), QStringLiteral("fila %1 ñ").arg(v));
}

} // namespace

class tst_RecordStore : public QObject
{
    Q_OBJECT

private slots:
    void newRowsAreNull()
    {
        RecordStore s;
        s.setColumns(allKinds());
        s.appendRow();
        for (int c = 0; c < s.columnCount(); ++c)
            QVERIFY(s.isNull(c, 0));
        s.setInt(2, 0, 0);
        QVERIFY(!s.isNull(2, 0));
        s.setNull(2, 0);
        QVERIFY(s.isNull(2, 0));
    }

    void emptyTextIsNotNull()
    {
        RecordStore s;
        s.setColumns({Kind::Bytes});
        s.appendRow();
        s.setString(0, 0, QString());
        QVERIFY(!s.isNull(0, 0));
        QCOMPARE(s.stringAt(0, 0), QString());
    }

    // Rows cross page boundaries (4096 values, 262144 null bits per page).
    void insertRemoveAndPermuteKeepEveryValueAndNull()
    {
        RecordStore s;
        s.setColumns(allKinds());
        const int n = 9000;
        for (int i = 0; i < n; ++i) {
            s.appendRow();
            if (i % 7 != 0)
                fillRow(s, i, i);
        }
        s.insertRow(10);
        fillRow(s, 10, -1);
        QCOMPARE(s.rowCount(), n + 1);
        checkRow(s, 10, -1);
        checkRow(s, 11, 10);
        checkRow(s, n, n - 1);
        QVERIFY(s.isNull(5, 15)); // old row 14 (left null) moved down one
        QVERIFY(!s.isNull(5, 14));
        s.removeRow(10);
        checkRow(s, 10, 10);
        QVERIFY(s.isNull(2, 7));
        QVERIFY(!s.isNull(2, 8));

        std::vector<int> reversed(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            reversed[size_t(i)] = n - 1 - i;
        const std::uint32_t firstId = s.rowId(0);
        s.permute(reversed);
        checkRow(s, 0, n - 1);
        checkRow(s, n - 2, 1);
        QVERIFY(s.isNull(0, n - 1)); // old row 0 was left null
        QCOMPARE(s.rowId(n - 1), firstId);
        QCOMPARE(s.findRow(firstId, 0), n - 1);
    }

    void rowIdsFollowTheirRows()
    {
        RecordStore s;
        s.setColumns({Kind::Int32});
        for (int i = 0; i < 3; ++i)
            s.appendRow();
        const std::uint32_t second = s.rowId(1);
        s.insertRow(0);
        QCOMPARE(s.findRow(second, 1), 2);
        s.removeRow(2);
        QCOMPARE(s.findRow(second, 2), -1);
    }

    void textLargerThanABlockIsKept()
    {
        RecordStore s;
        s.setColumns({Kind::Bytes});
        const QString big(700000, u'x');
        s.appendRow();
        s.appendRow();
        s.setString(0, 0, QStringLiteral("antes"));
        s.setString(0, 1, big);
        s.appendRow();
        s.setString(0, 2, QStringLiteral("después"));
        QCOMPARE(s.stringAt(0, 0), QStringLiteral("antes"));
        QCOMPARE(s.stringAt(0, 1), big);
        QCOMPARE(s.stringAt(0, 2), QStringLiteral("después"));
    }

    void rewritingTextReclaimsTheSpace()
    {
        RecordStore s;
        s.setColumns({Kind::Bytes});
        for (int i = 0; i < 100; ++i) {
            s.appendRow();
            s.setString(0, i, QStringLiteral("valor %1").arg(i));
        }
        for (int round = 0; round < 2000; ++round)
            s.setString(0, round % 100, QString(1000, QChar(u'a' + round % 26)));
        QVERIFY2(s.memoryUsage() < 2 * 1024 * 1024, QByteArray::number(qulonglong(s.memoryUsage())));
        QCOMPARE(s.stringAt(0, 99), QString(1000, QChar(u'a' + 1999 % 26)));
    }

    void copyingTextFromTheSameColumnIsSafe()
    {
        RecordStore s;
        s.setColumns({Kind::Bytes});
        s.appendRow();
        s.appendRow();
        s.setString(0, 0, QStringLiteral("origen"));
        // The source lies in the block that grows while the copy is stored.
        for (int i = 0; i < 50; ++i)
            s.setBytes(0, 1, s.bytesAt(0, 0));
        QCOMPARE(s.stringAt(0, 1), QStringLiteral("origen"));
    }

    void lonelySurrogatesBecomeReplacementCharacters()
    {
        RecordStore s;
        s.setColumns({Kind::Bytes});
        s.appendRow();
        const QString text = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b\U0001F600");
        s.setString(0, 0, text);
        QCOMPARE(s.stringAt(0, 0), QStringLiteral("a\uFFFDb\U0001F600"));
    }

    // Server text is stored from its Windows-1252 bytes: each value reads back as the decoded
    // text stored with setString, the empty text stays not null, and rewriting a value (also a
    // longer one, over a block) leaves the other rows as they were.
    void serverTextReadsAsTheDecodedText()
    {
        const QList<QByteArray> values = {
            QByteArray(), QByteArray(" "), QByteArray("Caja 1  "), QByteArray("\xD1" "and\xFA \x80 12,50"),
            QByteArray("\xAA \xBA \x93x\x94 \x96"), QByteArray("\x81\x9D"), QByteArray(300000, '\xD1'),
            QByteArray("Art\xEDculo de prueba 19999")};
        RecordStore s;
        s.setColumns({Kind::Bytes, Kind::Bytes});
        for (const QByteArray &v : values) {
            const int row = s.appendRow();
            s.setCp1252(0, row, v);
            s.setString(1, row, cp1252::decode(v));
        }
        // rewritten: the first value longer, the last one empty
        s.setCp1252(0, 0, values[3]);
        s.setString(1, 0, cp1252::decode(values[3]));
        s.setCp1252(0, int(values.size()) - 1, QByteArray());
        s.setString(1, int(values.size()) - 1, QString());
        for (int row = 0; row < s.rowCount(); ++row) {
            QVERIFY(!s.isNull(0, row));
            QCOMPARE(s.bytesAt(0, row).toByteArray(), s.bytesAt(1, row).toByteArray());
        }
        QCOMPARE(s.stringAt(0, 3), QStringLiteral("Ñandú € 12,50"));
        QCOMPARE(s.stringAt(0, 4), QStringLiteral("ª º “x” –"));
        QCOMPARE(s.stringAt(0, 2), QStringLiteral("Caja 1  "));
    }

    // Rows appended after the columns were replaced, or after the rows were reordered, land in
    // room of their own: the pages grow again from a few values and the earlier rows keep theirs.
    void rowsAppendedAfterNewColumnsOrReorderingKeepTheirValues()
    {
        RecordStore s;
        s.setColumns(allKinds());
        for (int i = 0; i < 5000; ++i)
            fillRow(s, s.appendRow(), i);
        s.setColumns(allKinds());
        QCOMPARE(s.rowCount(), 0);
        for (int i = 0; i < 10; ++i)
            fillRow(s, s.appendRow(), i);
        s.permute({9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
        for (int i = 10; i < 5000; ++i)
            fillRow(s, s.appendRow(), i);
        for (int i = 0; i < 10; ++i)
            checkRow(s, i, 9 - i);
        for (int i = 10; i < 5000; ++i)
            checkRow(s, i, i);
    }

    // Reports keep dozens of memory tables of a few rows with hundreds of fields.
    void aSmallTableWithManyColumnsStaysSmall()
    {
        RecordStore s;
        s.setColumns(std::vector<Kind>(206, Kind::Double));
        for (int i = 0; i < 3; ++i)
            s.appendRow();
        QVERIFY2(s.memoryUsage() < 64 * 1024, QByteArray::number(qulonglong(s.memoryUsage())));
    }
};

QTEST_GUILESS_MAIN(tst_RecordStore)
#include "tst_recordstore.moc"
