#include "core/data/tqnrxmemorydata.h"
#include "platform/dataset/field.h"
#include "reports/estadisticas/estadisticasarticulos/compraventafamilias.h"

#include <QTest>

#include <memory>

namespace {

// A row of one of the three statements: article code, family, amounts and units as the
// statement names them; prices and the double-stock mark of the article.
struct Fila
{
    const char *codigo;
    const char *familia;
    double importe = 0, costo = 0, unidades1 = 0, unidades2 = 0;
    double pmc = 0, puc = 0;
    int dobleStock = 0;
    int articulo = 0;
};

enum class Origen { Ventas, Compras, Stock };

// A memory table with the columns of a statement, filled with `filas`.
std::unique_ptr<TqnRxMemoryData> consulta(Origen o, const QList<Fila> &filas)
{
    auto t = std::make_unique<TqnRxMemoryData>();
    const char *importe = o == Origen::Ventas ? "IMPORTEVENTA" : o == Origen::Compras ? "IMPORTECOMPRA" : "STOCKACTUAL";
    const char *u1 = o == Origen::Ventas ? "CANTIDADVENDIDA1" : "CANTIDADCOMPRADA1";
    const char *u2 = o == Origen::Ventas ? "CANTIDADVENDIDA2" : "CANTIDADCOMPRADA2";
    t->addField(QLatin1String(importe), data::FieldType::Float);
    if (o == Origen::Ventas)
        t->addField(QStringLiteral("COSTO"), data::FieldType::Float);
    if (o != Origen::Stock) {
        t->addField(QLatin1String(u1), data::FieldType::Float);
        t->addField(QLatin1String(u2), data::FieldType::Float);
        t->addField(QStringLiteral("DOBLESTOCK"), data::FieldType::SmallInt);
    }
    t->addField(QStringLiteral("ARTICULO"), data::FieldType::Integer);
    t->addField(QStringLiteral("CODIGOARTICULO"), data::FieldType::String, 18);
    t->addField(QStringLiteral("NOMBREARTICULO"), data::FieldType::String, 50);
    t->addField(QStringLiteral("PMC"), data::FieldType::Float);
    t->addField(QStringLiteral("PUC"), data::FieldType::Float);
    t->addField(QStringLiteral("CODIGOFAMILIA"), data::FieldType::String, 4);
    t->addField(QStringLiteral("NOMBREFAMILIA"), data::FieldType::String, 35);
    t->open();
    for (const Fila &f : filas) {
        t->append();
        t->fieldByName(QLatin1String(importe))->setAsFloat(f.importe);
        if (o == Origen::Ventas)
            t->fieldByName(QStringLiteral("COSTO"))->setAsFloat(f.costo);
        if (o != Origen::Stock) {
            t->fieldByName(QLatin1String(u1))->setAsFloat(f.unidades1);
            t->fieldByName(QLatin1String(u2))->setAsFloat(f.unidades2);
            t->fieldByName(QStringLiteral("DOBLESTOCK"))->setAsInteger(f.dobleStock);
        }
        t->fieldByName(QStringLiteral("ARTICULO"))->setAsInteger(f.articulo);
        t->fieldByName(QStringLiteral("CODIGOARTICULO"))->setAsString(QLatin1String(f.codigo));
        t->fieldByName(QStringLiteral("NOMBREARTICULO"))->setAsString(QStringLiteral("Artículo ") + QLatin1String(f.codigo));
        t->fieldByName(QStringLiteral("PMC"))->setAsFloat(f.pmc);
        t->fieldByName(QStringLiteral("PUC"))->setAsFloat(f.puc);
        t->fieldByName(QStringLiteral("CODIGOFAMILIA"))->setAsString(QLatin1String(f.familia));
        t->fieldByName(QStringLiteral("NOMBREFAMILIA"))->setAsString(QStringLiteral("Familia ") + QLatin1String(f.familia));
        t->post();
    }
    return t;
}

// The merged table of the three statements, valued as `v` says, as the report builds it.
struct Fusion
{
    ValoracionStock valoracion;
    TqnRxMemoryData listado, copia, familias, generales;

    Fusion(ValoracionStock v, const QList<Fila> &ventas, const QList<Fila> &compras, const QList<Fila> &stock)
        : valoracion(v)
    {
        DeclararCamposCompraVenta(listado, &valoracion);
        DeclararCamposCompraVenta(copia, &valoracion);
        familias.addField(QStringLiteral("CODIGOFAMILIA"), data::FieldType::String, 4);
        DeclararTotalesCompraVenta(familias);
        DeclararTotalesCompraVenta(generales);
        for (data::DataSet *t : std::initializer_list<data::DataSet *>{&listado, &copia, &familias, &generales})
            t->open();
        AnadirVentas(*consulta(Origen::Ventas, ventas), listado);
        AnadirCompras(*consulta(Origen::Compras, compras), listado);
        AnadirStock(*consulta(Origen::Stock, stock), listado);
        CopiarFilasCompraVenta(listado, copia);
        // The family totals walk the copy ordered by family, one row per run of a family.
        copia.sortOnFields(QStringLiteral("CODIGOFAMILIA"), true);
        QString actual;
        bool hay = false;
        for (copia.first(); !copia.eof(); copia.next()) {
            const QString f = copia.fieldByName(QStringLiteral("CODIGOFAMILIA"))->asString();
            if (!hay || f != actual) {
                if (hay)
                    familias.post();
                NuevaFilaTotalesCompraVenta(familias);
                familias.fieldByName(QStringLiteral("CODIGOFAMILIA"))->setAsString(f);
                actual = f;
                hay = true;
            }
            AcumularFilaCompraVenta(familias, copia);
        }
        if (hay)
            familias.post();
        NuevaFilaTotalesCompraVenta(generales);
        for (copia.first(); !copia.eof(); copia.next())
            AcumularFilaCompraVenta(generales, copia);
        generales.post();
    }

    QStringList codigos()
    {
        QStringList r;
        listado.sortOnFields(QStringLiteral("CODIGOFAMILIA;CODIGOARTICULO"), true);
        for (listado.first(); !listado.eof(); listado.next())
            r << listado.fieldByName(QStringLiteral("CODIGOARTICULO"))->asString();
        return r;
    }
    bool ir(const char *codigo) { return listado.locate(QStringLiteral("CODIGOARTICULO"), QLatin1String(codigo)); }
    double de(data::DataSet &t, const char *campo) { return t.fieldByName(QLatin1String(campo))->asFloat(); }
    double fila(const char *campo) { return de(listado, campo); }
    double general(const char *campo)
    {
        generales.first();
        return de(generales, campo);
    }
    double familia(const char *codigo, const char *campo)
    {
        return familias.locate(QStringLiteral("CODIGOFAMILIA"), QLatin1String(codigo)) ? de(familias, campo) : -1;
    }
};

} // namespace

Q_DECLARE_METATYPE(Fila)

// The merge of the sales, purchases and stock rows by article code, on a fixture small enough
// to read: which articles stay, what a row of one source alone holds, how the stock is valued
// and what the family and general totals add up.
class tst_CompraVentaFamilias : public QObject
{
    Q_OBJECT

private slots:
    // Which articles the merge lists: a net sale of 0 or purchases of 0 keep nothing by
    // themselves, the stock never makes a row.
    void articulosListados_data()
    {
        QTest::addColumn<QList<Fila>>("ventas");
        QTest::addColumn<QList<Fila>>("compras");
        QTest::addColumn<QList<Fila>>("stock");
        QTest::addColumn<QStringList>("listados");
        QTest::newRow("sold for a net 0, not bought: absent")
            << QList<Fila>{{"A1", "F1", 0, 5, 2}, {"A2", "F1", 10, 4, 1}} << QList<Fila>{} << QList<Fila>{}
            << QStringList{"A2"};
        QTest::newRow("sold for a net 0 up to the rounding of the sums: absent")
            << QList<Fila>{{"A1", "F1", 3 * 1.1 - 3.3, 0, 3}} << QList<Fila>{} << QList<Fila>{} << QStringList{};
        QTest::newRow("sold for 0 and bought: listed")
            << QList<Fila>{{"A1", "F1", 0, 5, 2}} << QList<Fila>{{"A1", "F1", 30, 0, 3}} << QList<Fila>{}
            << QStringList{"A1"};
        QTest::newRow("bought for 0, not sold: absent")
            << QList<Fila>{} << QList<Fila>{{"A1", "F1", 0, 0, 3}} << QList<Fila>{} << QStringList{};
        QTest::newRow("in stock only: absent")
            << QList<Fila>{{"A1", "F1", 10}} << QList<Fila>{{"A2", "F2", 5}} << QList<Fila>{{"A3", "F1", 7}}
            << QStringList{"A1", "A2"};
        QTest::newRow("the code alone is the key, exactly")
            << QList<Fila>{{"a1", "F1", 10}} << QList<Fila>{{"A1", "F2", 5}} << QList<Fila>{} << QStringList{"a1", "A1"};
    }

    void articulosListados()
    {
        QFETCH(QList<Fila>, ventas);
        QFETCH(QList<Fila>, compras);
        QFETCH(QList<Fila>, stock);
        Fusion f(ValoracionStock::PMC, ventas, compras, stock);
        QTEST(f.codigos(), "listados");
    }

    void compradoSinVender()
    {
        // Bought only, a double-stock article: no sales, no benefit, both margins 0, its second
        // units counted, the article and prices of the purchase, the stock merged onto it.
        Fusion f(ValoracionStock::PMC, {}, {{"A1", "F1", 120, 0, 24, 4, 11.5, 12, 1, 77}}, {{"A1", "F1", 30, 0, 0, 0, 11.5, 12}});
        QVERIFY(f.ir("A1"));
        QCOMPARE(f.fila("IMPORTEVENTA"), 0.0);
        QCOMPARE(f.fila("IMPORTEBENEFICIO"), 0.0);
        QCOMPARE(f.fila("COSTOVENTA"), 0.0);
        QCOMPARE(f.fila("PORCENTAJEBENEFICIO"), 0.0);
        QCOMPARE(f.fila("PORCENTAJEBENEFICIOCOMPRA"), 0.0);
        QCOMPARE(f.fila("IMPORTECOMPRA"), 120.0);
        QCOMPARE(f.fila("VALORSTOCK"), 30 * 11.5);
        QCOMPARE(f.listado.fieldByName(QStringLiteral("ARTICULO"))->asInteger(), 77);
        QCOMPARE(f.listado.fieldByName(QStringLiteral("DOBLESTOCK"))->asInteger(), 1);
        QCOMPARE(f.listado.fieldByName(QStringLiteral("NOMBREFAMILIA"))->asString(), QStringLiteral("Familia F1"));
        QCOMPARE(f.general("SUMACANTIDADCOMPRADA2"), 4.0);
        QCOMPARE(f.general("SUMACANTIDADCOMPRADA1"), 0.0);
    }

    void ventasYComprasDeUnArticulo()
    {
        // Sold and bought: one row with both; purchases that add up to 0 leave a sold article's
        // row as the sales made it, without the purchase units.
        Fusion f(ValoracionStock::PMC,
                 {{"A1", "F1", 200, 150, 10, 0, 7, 8}, {"A2", "F1", 50, 20, 5, 0, 2, 3}},
                 {{"A1", "F1", 160, 0, 20, 0, 7.5, 8.5}, {"A2", "F1", 0, 0, 6}}, {});
        QVERIFY(f.ir("A1"));
        QCOMPARE(f.fila("IMPORTEVENTA"), 200.0);
        QCOMPARE(f.fila("IMPORTECOMPRA"), 160.0);
        QCOMPARE(f.fila("CANTIDADCOMPRADA1"), 20.0);
        QCOMPARE(f.fila("CANTIDADVENDIDA1"), 10.0);
        QCOMPARE(f.fila("IMPORTEBENEFICIO"), 50.0);
        QCOMPARE(f.fila("COSTOVENTA"), 150.0);
        QCOMPARE(f.fila("PORCENTAJEBENEFICIO"), 25.0);
        QCOMPARE(f.fila("PORCENTAJEBENEFICIOCOMPRA"), 50 * 100 / 160.0);
        // The prices are the purchase's.
        QCOMPARE(f.fila("PMC"), 7.5);
        QVERIFY(f.ir("A2"));
        QCOMPARE(f.fila("IMPORTEVENTA"), 50.0);
        QCOMPARE(f.fila("IMPORTECOMPRA"), 0.0);
        QCOMPARE(f.fila("CANTIDADCOMPRADA1"), 0.0);
        QCOMPARE(f.fila("PMC"), 2.0);
    }

    void valoracionDelStock_data()
    {
        QTest::addColumn<int>("valoracion");
        QTest::addColumn<double>("valor");
        QTest::addColumn<bool>("vacio");
        QTest::newRow("P.M.C.: average cost") << int(ValoracionStock::PMC) << 15 * 2.5 << false;
        QTest::newRow("P.U.C.: last purchase price") << int(ValoracionStock::PUC) << 15 * 4.0 << false;
        QTest::newRow("neither: empty, 0 in the sums") << int(ValoracionStock::Ninguna) << 0.0 << true;
    }

    void valoracionDelStock()
    {
        QFETCH(int, valoracion);
        QFETCH(double, valor);
        // The stock of two warehouse rows of A1 adds up; A9 is only in stock.
        Fusion f(ValoracionStock(valoracion), {{"A1", "F1", 10, 0, 1, 0, 1, 1}}, {},
                 {{"A1", "F1", 10, 0, 0, 0, 2.5, 4}, {"A1", "F1", 5, 0, 0, 0, 2.5, 4}, {"A9", "F1", 100, 0, 0, 0, 9, 9}});
        QVERIFY(f.ir("A1"));
        QCOMPARE(f.fila("STOCKACTUAL"), 15.0);
        QCOMPARE(f.fila("VALORSTOCK"), valor);
        QTEST(f.listado.fieldByName(QStringLiteral("VALORSTOCK"))->isNull(), "vacio");
        QCOMPARE(f.familia("F1", "SUMAVALORSTOCK"), valor);
        QCOMPARE(f.general("SUMAVALORSTOCK"), valor);
    }

    void totalesPorFamiliaYGenerales()
    {
        // Families come from sales and purchases interleaved; each family adds its own rows, the
        // units of each row in its stock unit; the percentages are worked out from the sums.
        Fusion f(ValoracionStock::PUC,
                 {{"B1", "F2", 100, 60, 10, 2, 1, 2, 0}, {"A1", "F1", 300, 200, 30, 5, 1, 3, 1},
                  {"A2", "F1", 40, 50, 4, 1, 1, 1, 0}},
                 {{"B2", "F2", 80, 0, 8, 3, 1, 2, 1}, {"A1", "F1", 250, 0, 25, 4, 1, 3, 1}},
                 {{"A1", "F1", 10, 0, 0, 0, 1, 3}, {"B1", "F2", 2, 0, 0, 0, 1, 2}});
        QCOMPARE(f.codigos(), (QStringList{"A1", "A2", "B1", "B2"}));
        QCOMPARE(f.familias.recordCount(), 2);
        QCOMPARE(f.familia("F1", "SUMAIMPORTEVENTA"), 340.0);
        QCOMPARE(f.familia("F1", "SUMAIMPORTECOMPRA"), 250.0);
        QCOMPARE(f.familia("F1", "SUMACOSTOVENTA"), 250.0);
        QCOMPARE(f.familia("F1", "SUMAIMPORTEBENEFICIO"), 90.0);
        QCOMPARE(f.familia("F1", "SUMAVALORSTOCK"), 30.0);
        // A1 is double stock: its second units; A2 its first ones.
        QCOMPARE(f.familia("F1", "SUMACANTIDADVENDIDA1"), 4.0);
        QCOMPARE(f.familia("F1", "SUMACANTIDADVENDIDA2"), 5.0);
        QCOMPARE(f.familia("F1", "SUMACANTIDADCOMPRADA2"), 4.0);
        QCOMPARE(f.familia("F1", "SUMACANTIDADCOMPRADA1"), 0.0);
        QCOMPARE(f.familia("F1", "PORCENTAJEBENEFICIO"), 90 * 100 / 340.0);
        QCOMPARE(f.familia("F1", "PORCENTAJEBENEFICIOCOMPRA"), 90 * 100 / 250.0);
        QCOMPARE(f.familia("F2", "SUMAIMPORTEVENTA"), 100.0);
        QCOMPARE(f.familia("F2", "SUMAIMPORTECOMPRA"), 80.0);
        QCOMPARE(f.familia("F2", "SUMACANTIDADVENDIDA1"), 10.0);
        QCOMPARE(f.familia("F2", "SUMACANTIDADCOMPRADA2"), 3.0);
        QCOMPARE(f.familia("F2", "SUMAVALORSTOCK"), 4.0);
        QCOMPARE(f.general("SUMAIMPORTEVENTA"), 440.0);
        QCOMPARE(f.general("SUMAIMPORTECOMPRA"), 330.0);
        QCOMPARE(f.general("SUMAIMPORTEBENEFICIO"), 130.0);
        QCOMPARE(f.general("SUMAVALORSTOCK"), 34.0);
        QCOMPARE(f.general("PORCENTAJEBENEFICIO"), 130 * 100 / 440.0);
        QCOMPARE(f.general("PORCENTAJEBENEFICIOCOMPRA"), 130 * 100 / 330.0);
    }

    // A totals row's percentages without a base: 0.
    void porcentajesSinBase()
    {
        Fusion f(ValoracionStock::PMC, {{"A1", "F1", -20, 10, -1}}, {}, {});
        QCOMPARE(f.general("SUMAIMPORTEVENTA"), -20.0);
        QCOMPARE(f.general("PORCENTAJEBENEFICIO"), 0.0);
        QCOMPARE(f.general("PORCENTAJEBENEFICIOCOMPRA"), 0.0);
        QVERIFY(f.ir("A1"));
        QCOMPARE(f.fila("PORCENTAJEBENEFICIO"), 0.0);
    }
};

QTEST_MAIN(tst_CompraVentaFamilias)
#include "tst_compraventafamilias.moc"
