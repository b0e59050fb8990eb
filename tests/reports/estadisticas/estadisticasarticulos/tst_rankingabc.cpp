/*
 * Checks the ABC ranking stage by stage on tables held in memory. The tests follow the path of a
 * run: a choice becomes an ordering through OrdenDeEleccion, statement rows become ranked rows
 * through CargarFilasABC, and ranked rows become spreadsheet rows through LlenarExcelABC. Helpers
 * ahead of the test class build the input tables and turn the resulting rows into strings joined
 * with "|", so that a whole table is compared as one list, order included. Each table has its
 * fields declared before it is opened, and no table is shared between tests.
 */
#include "core/data/tqnrxmemorydata.h"
#include "platform/dataset/field.h"
#include "reports/estadisticas/estadisticasarticulos/rankingabc.h"

#include <QTest>

#include <memory>

namespace {

// An article of the fixture: its classes, its figures as the ranked table holds them.
struct Art
{
    // The codes must point to a string, since listado reads their first character; an empty one
    // marks an article without that class. The field order matters, because the fixtures fill the
    // struct by position.
    const char *codigo, *familia, *marca, *gama;
    double unidades, importe, costo;
};

} // namespace

// Lets QList<Art> travel as a test data column. The macro specialises a template in the global
// namespace, which is why the unnamed namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(Art)

namespace {

// Family F1 "Uno" (brand M2 "Beta", range G1 "Verano"), family F2 "Dos" (brand M1 "Alfa", range G1).
const Art kArts[] = {
    {"A1", "F1", "M2", "G1", 5.5, 100.004, 50},
    {"A2", "F1", "M2", "G1", 2, 300, 100},
    {"A3", "F2", "M1", "G1", 1.239, 10.555, 20},
};

// One map serves families, brands and ranges, which works only while their codes differ. A code
// outside the map gives an empty name.
QString nombreDe(const QString &codigo)
{
    static const QMap<QString, QString> nombres = {{"F1", "Uno"}, {"F2", "Dos"}, {"M1", "Alfa"},
                                                   {"M2", "Beta"}, {"G1", "Verano"}};
    return nombres.value(codigo);
}

// Builds the ranked table that LlenarExcelABC takes as input, one row per article in the order
// given. Profit and margin are derived here and left unrounded, so a fixture states only units,
// amount and cost.
std::unique_ptr<TqnRxMemoryData> listado(const QList<Art> &arts)
{
    auto t = std::make_unique<TqnRxMemoryData>();
    DeclararCamposListadoABC(*t);
    t->open();
    int id = 1;
    for (const Art &a : arts) {
        t->append();
        auto poner = [&t](const char *campo, const QVariant &v) { t->fieldByName(QLatin1String(campo))->setValue(v); };
        poner("ARTICULO", id++);
        poner("CODIGOARTICULO", QString::fromLatin1(a.codigo));
        poner("NOMBREARTICULO", QStringLiteral("Art ") + QLatin1String(a.codigo));
        for (const auto &[campo, nombre, valor] :
             {std::tuple{"CODIGOFAMILIA", "NOMBREFAMILIA", a.familia}, std::tuple{"CODIGOMARCA", "NOMBREMARCA", a.marca},
              std::tuple{"CODIGOGAMA", "NOMBREGAMA", a.gama}}) {
            // Without a code both the code and the name field stay unset, as for article A0
            // further down.
            if (!*valor)
                continue;
            poner(campo, QString::fromLatin1(valor));
            poner(nombre, nombreDe(QString::fromLatin1(valor)));
        }
        poner("UNIDADES", a.unidades);
        poner("IMPORTE", a.importe);
        poner("COSTO", a.costo);
        poner("BENEFICIO", a.importe - a.costo);
        // The condition avoids a division by zero and gives margin 0 to amounts that are not
        // positive. A3 gives (10.555 - 20) * 100 / 10.555 = -89.4837, expected in the sheet as
        // -89.48.
        poner("MARGENCOM", a.importe > 0 ? (a.importe - a.costo) * 100 / a.importe : 0);
        t->post();
    }
    return t;
}

// The destination has the ranked table's fields plus tipoOrdenacion, the row kind that filas reads
// back. The extra field is added before the table is opened.
std::unique_ptr<TqnRxMemoryData> tablaExcel()
{
    auto t = std::make_unique<TqnRxMemoryData>();
    DeclararCamposListadoABC(*t);
    t->addField(QStringLiteral("tipoOrdenacion"), data::FieldType::Integer);
    t->open();
    return t;
}

// Fifteen significant digits drop the binary noise of a double: a sum held as 240.55999999999997
// reads "240.56".
QString numero(data::DataSet &t, const char *campo)
{
    return QString::number(t.fieldByName(QLatin1String(campo))->asFloat(), 'g', 15);
}

// Each spreadsheet row as "tipo|class code|NOMBREFAMILIA|article|units|amount|cost|profit|margin" (an
// empty margin: none).
QStringList filas(data::DataSet &t, const QString &campoCodigo)
{
    // The walk leaves the cursor past the last row, so a check on the row where the table was left
    // has to come before this call.
    QStringList r;
    for (t.first(); !t.eof(); t.next())
        r << QStringList{QString::number(t.fieldByName(QStringLiteral("tipoOrdenacion"))->asInteger()),
                         t.fieldByName(campoCodigo)->asString(),
                         t.fieldByName(QStringLiteral("NOMBREFAMILIA"))->asString(),
                         t.fieldByName(QStringLiteral("CODIGOARTICULO"))->asString(),
                         numero(t, "UNIDADES"), numero(t, "IMPORTE"), numero(t, "COSTO"), numero(t, "BENEFICIO"),
                         t.fieldByName(QStringLiteral("MARGENCOM"))->isNull() ? QString() : numero(t, "MARGENCOM")}
                 .join(QLatin1Char('|'));
    return r;
}

} // namespace

// The ABC ranking's pieces without a database: the dialog's choices, the statement rows taken
// in the unit each article is kept in, and the spreadsheet rows with their headers, class totals
// and grand totals in both directions.
class tst_RankingABC : public QObject
{
    Q_OBJECT

private slots:
    // The first four columns are the choices made in the dialog; the other five are what
    // OrdenDeEleccion and SubtituloABC must make of them.
    void eleccion_data()
    {
        QTest::addColumn<int>("medida");
        QTest::addColumn<bool>("descendente");
        QTest::addColumn<int>("clase");
        QTest::addColumn<bool>("soloTotales");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("campoABC");
        QTest::addColumn<QString>("agruparPor");
        QTest::addColumn<bool>("soloTotalesSN");
        QTest::addColumn<QString>("subtitulo");
        QTest::newRow("units, no class") << 0 << false << 0 << false << "UNIDADES" << "UNIDADES" << "" << false
                                         << "Ordenado por UNIDADES";
        // Totals need a class to add up by: with class 0 the ticked option comes out as false.
        QTest::newRow("no class never totals only") << 1 << true << 0 << true << "IMPORTE" << "IMPORTE" << "" << false
                                                    << "Ordenado por IMPORTE";
        // The class field, with its semicolon, goes before the measure: "CODIGOFAMILIA;" and
        // "COSTO" together make the sort key.
        QTest::newRow("cost by family") << 2 << false << 1 << false << "CODIGOFAMILIA;COSTO" << "COSTO"
                                        << "CODIGOFAMILIA;" << false << "Ordenado por COSTO  -  Clasificado por FAMILIAS";
        QTest::newRow("profit by family group, totals")
            << 3 << false << 2 << true << "CODIGOGRUPOFAMILIA;BENEFICIO" << "BENEFICIO" << "CODIGOGRUPOFAMILIA;" << true
            << "Ordenado por BENEFICIO  -  Clasificado por GRUPO DE FAMILIAS";
        QTest::newRow("margin by range: the field as stored")
            << 4 << true << 3 << false << "CODIGOGAMA;MargenCom" << "MargenCom" << "CODIGOGAMA;" << false
            << "Ordenado por MargenCom  -  Clasificado por GAMAS";
        QTest::newRow("article code by brand, totals")
            << 5 << false << 4 << true << "CODIGOMARCA;CODIGOARTICULO" << "CODIGOARTICULO" << "CODIGOMARCA;" << true
            << "Ordenado por CODIGOARTICULO  -  Clasificado por MARCAS";
        QTest::newRow("description") << 6 << true << 0 << false << "NOMBREARTICULO" << "NOMBREARTICULO" << "" << false
                                     << "Ordenado por NOMBREARTICULO";
    }
    void eleccion()
    {
        QFETCH(int, medida);
        QFETCH(bool, descendente);
        QFETCH(int, clase);
        QFETCH(bool, soloTotales);
        const OrdenABC o = OrdenDeEleccion({medida, descendente, clase, soloTotales});
        QTEST(o.Campo, "campo");
        QTEST(o.CampoABC, "campoABC");
        QTEST(o.AgruparPor, "agruparPor");
        QTEST(o.SoloTolalesSN, "soloTotalesSN");
        QCOMPARE(o.Asc, !descendente);
        QCOMPARE(o.TipoAgrupacion, clase);
        // The subtitle is made from the full key, so the class prefix has to be dropped:
        // "CODIGOFAMILIA;COSTO" reads "Ordenado por COSTO".
        QTEST(SubtituloABC(o.Campo, o.TipoAgrupacion), "subtitulo");
    }

    // Statement rows into the ranked table: a double-stock article in its second unit, the
    // margin only over a positive amount; with class totals, one row per class.
    void filasDeLaConsulta()
    {
        TqnRxMemoryData q;
        DeclararCamposABC(q);
        q.open();
        // u1 and i1 are units and amount in the first unit, u2 and i2 in the second. doble tells
        // which pair counts, while the cost has a single value.
        struct Fila
        {
            const char *codigo, *familia;
            int doble;
            double u1, u2, i1, i2, costo;
        };
        // The two pairs differ in each row, so that reading the wrong one shows: X would give 1
        // unit and an amount of 5 instead of 10 and 50.
        const Fila filasConsulta[] = {
            {"X", "F1", 1, 1, 10, 5, 50, 20},   // second unit: 10 units, 50 of amount
            {"Y", "F1", 0, 3, 99, 0, 99, 5},    // no amount: margin 0
            {"Z", "F2", 0, 2, 0, -10, 0, 4},    // a negative amount: margin 0
            {"W", "F2", 0, 4, 7, 40, 70, 10},
        };
        for (const Fila &f : filasConsulta) {
            q.append();
            q.fieldByName(QStringLiteral("CODIGOARTICULO"))->setAsString(QLatin1String(f.codigo));
            q.fieldByName(QStringLiteral("CODIGOFAMILIA"))->setAsString(QLatin1String(f.familia));
            q.fieldByName(QStringLiteral("DOBLESTOCK"))->setAsInteger(f.doble);
            q.fieldByName(QStringLiteral("UNIDADES"))->setAsFloat(f.u1);
            q.fieldByName(QStringLiteral("UNIDADES2"))->setAsFloat(f.u2);
            q.fieldByName(QStringLiteral("IMPORTE"))->setAsFloat(f.i1);
            q.fieldByName(QStringLiteral("IMPORTE2"))->setAsFloat(f.i2);
            q.fieldByName(QStringLiteral("COSTO"))->setAsFloat(f.costo);
            q.post();
        }
        auto leer = [](data::DataSet &t) {
            QStringList r;
            for (t.first(); !t.eof(); t.next())
                r << QStringList{t.fieldByName(QStringLiteral("CODIGOFAMILIA"))->asString(),
                                 t.fieldByName(QStringLiteral("CODIGOARTICULO"))->asString(), numero(t, "UNIDADES"),
                                 numero(t, "IMPORTE"), numero(t, "COSTO"), numero(t, "BENEFICIO"), numero(t, "MARGENCOM")}
                         .join(QLatin1Char('|'));
            return r;
        };
        TqnRxMemoryData detalle;
        DeclararCamposListadoABC(detalle);
        detalle.open();
        CargarFilasABC(q, detalle, false, QStringLiteral("CODIGOFAMILIA"));
        // X has profit 50 - 20 = 30 and margin 30 * 100 / 50 = 60. Z loses 14 on an amount of -10;
        // without the rule on positive amounts its margin would come out as 140.
        QCOMPARE(leer(detalle), (QStringList{"F1|X|10|50|20|30|60", "F1|Y|3|0|5|-5|0", "F2|Z|2|-10|4|-14|0",
                                             "F2|W|4|40|10|30|75"}));
        TqnRxMemoryData clases;
        DeclararCamposListadoABC(clases);
        clases.open();
        // q is not rewound between the two loads, so CargarFilasABC has to start from its first
        // row by itself. The expected margin of F1 is 60 + 0 = 60, where the class sums would give
        // 25 * 100 / 50 = 50. The article code is that of the first article in the class.
        CargarFilasABC(q, clases, true, QStringLiteral("CODIGOFAMILIA"));
        // Each class row sums its articles, its margin the sum of their margins.
        QCOMPARE(leer(clases), (QStringList{"F1|X|13|50|25|25|60", "F2|Z|6|30|14|16|75"}));
    }

    void hojaExcel_data()
    {
        QTest::addColumn<int>("medida");
        QTest::addColumn<bool>("descendente");
        QTest::addColumn<int>("clase");
        QTest::addColumn<bool>("soloTotales");
        QTest::addColumn<QList<Art>>("arts");
        QTest::addColumn<QString>("campoCodigo");
        QTest::addColumn<QStringList>("esperadas");
        const QList<Art> tres(std::begin(kArts), std::end(kArts));
        // Amounts rounded to 2 decimals, article units not; totals' units rounded.
        const QString a1 = "2||||5.5|100|50|50|50", a2 = "2|||A2|2|300|100|200|66.67", a3 = "2|||A3|1.239|10.56|20|-9.45|-89.48";
        // Fills in a template row: cell 1 is the class code and cell 3 the article code. The split
        // keeps empty cells, so the positions hold for blank ones too.
        auto art = [](QString fila, const QString &codigo, const QString &clase) {
            QStringList c = fila.split(QLatin1Char('|'));
            c[1] = clase;
            c[3] = codigo;
            return c.join(QLatin1Char('|'));
        };
        // Row kinds ascend within a class: 1 header, 2 article, 3 total; 99 with code "zzzz"
        // closes the sheet. Classes follow their code and not their amount, F1 with 400 before F2
        // with 10.56. The overall profit is 50.004 + 200 - 9.445 = 240.559, rounded to 240.56;
        // adding the rounded 250 and -9.45 would give 240.55.
        QTest::newRow("family, ascending by amount")
            << 1 << false << 1 << false << tres << "CODIGOFAMILIA"
            << QStringList{"1|F1|Uno||0|0|0|0|",           art(a1, "A1", "F1"), art(a2, "A2", "F1"),
                           "3|F1|TOTAL Uno||7.5|400|150|250|", "1|F2|Dos||0|0|0|0|", art(a3, "A3", "F2"),
                           "3|F2|TOTAL Dos||1.24|10.56|20|-9.45|", "99|zzzz|TOTALES GENERALES||8.74|410.56|170|240.56|"};
        // The kinds change with the direction: header 4, article 2, total 0, and -1 with an empty
        // code for the grand total. Read from high to low they still give header, articles, total.
        QTest::newRow("family, descending by amount: classes descending, header first, total last")
            << 1 << true << 1 << false << tres << "CODIGOFAMILIA"
            << QStringList{"4|F2|Dos||0|0|0|0|",           art(a3, "A3", "F2"), "0|F2|TOTAL Dos||1.24|10.56|20|-9.45|",
                           "4|F1|Uno||0|0|0|0|",           art(a2, "A2", "F1"), art(a1, "A1", "F1"),
                           "0|F1|TOTAL Uno||7.5|400|150|250|", "-1||TOTALES GENERALES||8.74|410.56|170|240.56|"};
        QTest::newRow("family, ascending by units")
            << 0 << false << 1 << false << tres << "CODIGOFAMILIA"
            << QStringList{"1|F1|Uno||0|0|0|0|",           art(a2, "A2", "F1"), art(a1, "A1", "F1"),
                           "3|F1|TOTAL Uno||7.5|400|150|250|", "1|F2|Dos||0|0|0|0|", art(a3, "A3", "F2"),
                           "3|F2|TOTAL Dos||1.24|10.56|20|-9.45|", "99|zzzz|TOTALES GENERALES||8.74|410.56|170|240.56|"};
        // Class 0 still groups the sheet by family. Within F1 the cost puts A2 (100) above A1
        // (50).
        QTest::newRow("no class: one header and total per family")
            << 2 << true << 0 << false << tres << "CODIGOFAMILIA"
            << QStringList{"4|F2|Dos||0|0|0|0|",           art(a3, "A3", "F2"), "0|F2|TOTAL Dos||1.24|10.56|20|-9.45|",
                           "4|F1|Uno||0|0|0|0|",           art(a2, "A2", "F1"), art(a1, "A1", "F1"),
                           "0|F1|TOTAL Uno||7.5|400|150|250|", "-1||TOTALES GENERALES||8.74|410.56|170|240.56|"};
        // Without article rows the classes are ranked by the measure itself: F2 (10.56) comes
        // before F1 (400), the opposite of the detailed sheet.
        QTest::newRow("totals only, ascending: classes by amount, grand total last")
            << 1 << false << 1 << true << tres << "CODIGOFAMILIA"
            << QStringList{"3|F2|TOTAL Dos||1.24|10.56|20|-9.45|", "3|F1|TOTAL Uno||7.5|400|150|250|",
                           "99|zzzz|TOTALES GENERALES||8.74|410.56|170|240.56|"};
        QTest::newRow("totals only, descending by cost")
            << 2 << true << 1 << true << tres << "CODIGOFAMILIA"
            << QStringList{"0|F1|TOTAL Uno||7.5|400|150|250|", "0|F2|TOTAL Dos||1.24|10.56|20|-9.45|",
                           "-1||TOTALES GENERALES||8.74|410.56|170|240.56|"};
        // filas prints only NOMBREFAMILIA, so a brand header shows no name there, while the
        // brand's total does.
        QTest::newRow("brand: the class in the brand's columns, its total named in NOMBREFAMILIA")
            << 1 << false << 4 << false << tres << "CODIGOMARCA"
            << QStringList{"1|M1|||0|0|0|0|",              art(a3, "A3", "M1"), "3|M1|TOTAL Alfa||1.24|10.56|20|-9.45|",
                           "1|M2|||0|0|0|0|",              art(a1, "A1", "M2"), art(a2, "A2", "M2"),
                           "3|M2|TOTAL Beta||7.5|400|150|250|", "99|zzzz|TOTALES GENERALES||8.74|410.56|170|240.56|"};
        QTest::newRow("range: \"TOTALES GAMA \"")
            << 1 << false << 3 << true << tres << "CODIGOGAMA"
            << QStringList{"3|G1|TOTALES GAMA Verano||8.74|410.56|170|240.56|",
                           "99|zzzz|TOTALES GENERALES||8.74|410.56|170|240.56|"};
        // With no articles there is no header, yet a class total with empty code and name still
        // comes before the grand total, both at zero.
        QTest::newRow("empty selection") << 1 << false << 1 << false << QList<Art>() << "CODIGOFAMILIA"
                                         << QStringList{"3||TOTAL ||0|0|0|0|", "99|zzzz|TOTALES GENERALES||0|0|0|0|"};
        QTest::newRow("empty selection, descending") << 1 << true << 1 << true << QList<Art>() << "CODIGOFAMILIA"
                                                     << QStringList{"0||TOTAL ||0|0|0|0|", "-1||TOTALES GENERALES||0|0|0|0|"};
        // Met first by the walk, articles without a family have no header or total of their own;
        // their sums count in the grand total.
        QList<Art> sinFamilia = tres;
        // A0 has an empty class code, as the descending grand total has; kind 2 against -1 keeps
        // the article above it. Its amount takes the grand total from 410.559 to 415.559, shown as
        // 415.56.
        sinFamilia.prepend({"A0", "", "", "", 1, 5, 1});
        QTest::newRow("articles without a class met first")
            << 1 << true << 1 << false << sinFamilia << "CODIGOFAMILIA"
            << QStringList{"4|F2|Dos||0|0|0|0|",           art(a3, "A3", "F2"), "0|F2|TOTAL Dos||1.24|10.56|20|-9.45|",
                           "4|F1|Uno||0|0|0|0|",           art(a2, "A2", "F1"), art(a1, "A1", "F1"),
                           "0|F1|TOTAL Uno||7.5|400|150|250|", "2|||A0|1|5|1|4|80",
                           "-1||TOTALES GENERALES||9.74|415.56|171|244.56|"};
    }
    void hojaExcel()
    {
        QFETCH(int, medida);
        QFETCH(bool, descendente);
        QFETCH(int, clase);
        QFETCH(bool, soloTotales);
        QFETCH(QList<Art>, arts);
        QFETCH(QString, campoCodigo);
        auto l = listado(arts);
        auto x = tablaExcel();
        LlenarExcelABC(*l, *x, OrdenDeEleccion({medida, descendente, clase, soloTotales}), 2);
        // The sheet is left on its first row, where its grid opens.
        QFETCH(QStringList, esperadas);
        // Read before filas moves the cursor. The text compared is the first two cells of the
        // first expected row, such as "1|F1".
        const QString actual = QString::number(x->fieldByName(QStringLiteral("tipoOrdenacion"))->asInteger())
                               + QLatin1Char('|') + x->fieldByName(campoCodigo)->asString();
        QCOMPARE(actual, esperadas.first().section(QLatin1Char('|'), 0, 1));
        QCOMPARE(filas(*x, campoCodigo), esperadas);
    }
};

QTEST_MAIN(tst_RankingABC)
#include "tst_rankingabc.moc"
