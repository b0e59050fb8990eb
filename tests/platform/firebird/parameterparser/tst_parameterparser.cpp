/*
 * Checks how fb::parseParameters rewrites SQL with :name parameters into SQL with ? markers. Each
 * row gives the input and three expected results: the rewritten text, the distinct names in order
 * of first use, and for each marker the index of its name. With these a value given once by name
 * can be bound at each position that uses it.
 */
#include "platform/firebird/parameterparser.h"

#include <QTest>

class tst_ParameterParser : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("names");
        // One entry per ? of the rewritten text, in order; -1 stands for a ? that was already in
        // the source and has no name.
        QTest::addColumn<QList<int>>("markers");

        QTest::newRow("named parameters become markers")
            << "select * from T where A = :ParEmpresa and B >= :Desde"
            << "select * from T where A = ? and B >= ?" << QStringList{"ParEmpresa", "Desde"} << QList<int>{0, 1};
        // The second spelling adds no name: both markers point to index 0, and the list keeps Par
        // as first written.
        QTest::newRow("a name used twice binds both places, whatever its case")
            << "where A = :Par or B = :PAR" << "where A = ? or B = ?" << QStringList{"Par"} << QList<int>{0, 0};
        QTest::newRow("colons inside single and double quoted strings stay")
            << "select 'a:b', \"12:30\" from T where X = :P" << "select 'a:b', \"12:30\" from T where X = ?"
            << QStringList{"P"} << QList<int>{0};
        QTest::newRow("doubled quotes do not end the string")
            << "select 'it'':s' from T where X=:P" << "select 'it'':s' from T where X=?" << QStringList{"P"}
            << QList<int>{0};
        // The line break ends the -- comment, so :Yes after it is replaced again.
        QTest::newRow("comments are left alone")
            << "select 1 /* :no */ from T -- :nope\nwhere X=:Yes" << "select 1 /* :no */ from T -- :nope\nwhere X=?"
            << QStringList{"Yes"} << QList<int>{0};
        QTest::newRow("positional markers mix with names")
            << "values (?, :A, ?)" << "values (?, ?, ?)" << QStringList{"A"} << QList<int>{-1, 0, -1};
        QTest::newRow("a lone colon is not a parameter") << "select a : b" << "select a : b" << QStringList{}
                                                          << QList<int>{};
    }
    void parse()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, markers);
        const fb::ParsedStatement p = fb::parseParameters(sql);
        QCOMPARE(p.sql, expected);
        QCOMPARE(p.names, names);
        QCOMPARE(QList<int>(p.nameOfMarker.begin(), p.nameOfMarker.end()), markers);
    }
};

QTEST_GUILESS_MAIN(tst_ParameterParser)
#include "tst_parameterparser.moc"
