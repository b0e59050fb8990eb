#include "platform/dataset/field.h"
#include "platform/dataset/memorydata.h"
#include "reports/estadisticas/estadisticasarticulos/ventasmeses.h"

#include <QDateTime>
#include <QMap>
#include <QTest>

namespace {

// A delivery-note line as the statement gives it.
struct Linea
{
    QString familia, articulo;
    int anio, mes;
    double importe, u1, u2;
    int doble = 0;  // -1: null
};

// The statement's rows in a table of the statement's fields.
void llenarConsulta(data::MemoryData &q, const QList<Linea> &lineas)
{
    q.addField(QStringLiteral("IMPORTELINEA"), data::FieldType::Float);
    q.addField(QStringLiteral("CANTIDADSTOCK1"), data::FieldType::Float);
    q.addField(QStringLiteral("CANTIDADSTOCK2"), data::FieldType::Float);
    q.addField(QStringLiteral("FECHAALBARAN"), data::FieldType::DateTime);
    q.addField(QStringLiteral("DOBLESTOCK"), data::FieldType::SmallInt);
    q.addField(QStringLiteral("CODIGOARTICULO"), data::FieldType::String, 18);
    q.addField(QStringLiteral("NOMBREARTICULO"), data::FieldType::String, 50);
    q.addField(QStringLiteral("CODIGOFAMILIA"), data::FieldType::String, 4);
    q.addField(QStringLiteral("NOMBREFAMILIA"), data::FieldType::String, 35);
    q.open();
    for (const Linea &l : lineas) {
        q.append();
        q.fieldByName(QStringLiteral("IMPORTELINEA"))->setAsFloat(l.importe);
        q.fieldByName(QStringLiteral("CANTIDADSTOCK1"))->setAsFloat(l.u1);
        q.fieldByName(QStringLiteral("CANTIDADSTOCK2"))->setAsFloat(l.u2);
        q.fieldByName(QStringLiteral("FECHAALBARAN"))->setAsDateTime(QDateTime(QDate(l.anio, l.mes, 15), QTime(10, 30)));
        if (l.doble >= 0)
            q.fieldByName(QStringLiteral("DOBLESTOCK"))->setAsInteger(l.doble);
        q.fieldByName(QStringLiteral("CODIGOARTICULO"))->setAsString(l.articulo);
        q.fieldByName(QStringLiteral("NOMBREARTICULO"))->setAsString(QStringLiteral("Nombre ") + l.articulo);
        q.fieldByName(QStringLiteral("CODIGOFAMILIA"))->setAsString(l.familia);
        q.fieldByName(QStringLiteral("NOMBREFAMILIA"))->setAsString(QStringLiteral("Familia ") + l.familia);
        q.post();
    }
}

// The sums of a row: twelve months and the total, of amounts and of units.
struct Meses
{
    double importe[13] = {}, unidades[13] = {};
    bool operator==(const Meses &o) const
    {
        return std::equal(std::begin(importe), std::end(importe), std::begin(o.importe))
               && std::equal(std::begin(unidades), std::end(unidades), std::begin(o.unidades));
    }
};

Meses leer(data::DataSet &t, const QString &importe, const QString &unidades)
{
    Meses m;
    for (int i = 0; i < 13; ++i) {
        const QString sufijo = i < 12 ? ventasmeses::Mes(i + 1) : ventasmeses::kTotal;
        m.importe[i] = t.fieldByName(importe + sufijo)->asFloat();
        m.unidades[i] = t.fieldByName(unidades + sufijo)->asFloat();
    }
    return m;
}

// The whole fold, as the report runs it.
struct Plegado
{
    data::MemoryData consulta, lineas, articulos, copia, familias, meses;

    Plegado(const QList<Linea> &entrada, bool soloStock1)
    {
        llenarConsulta(consulta, entrada);
        ventasmeses::DeclararLineas(lineas);
        ventasmeses::DeclararArticulos(articulos);
        ventasmeses::DeclararArticulos(copia);
        ventasmeses::DeclararTotales(familias, true);
        ventasmeses::DeclararTotales(meses, false);
        ventasmeses::CargarLineas(consulta, lineas, soloStock1);
        ventasmeses::AcumularMeses(lineas, articulos, copia);
        ventasmeses::AcumularFamilias(copia, familias);
        ventasmeses::AcumularTotalesMeses(familias, meses);
    }

    // The article rows in the table's order: family, code, sums.
    QList<std::tuple<QString, QString, Meses>> filas()
    {
        QList<std::tuple<QString, QString, Meses>> r;
        for (articulos.first(); !articulos.eof(); articulos.next())
            r << std::tuple{articulos.fieldByName(QStringLiteral("CODIGOFAMILIA"))->asString(),
                            articulos.fieldByName(QStringLiteral("CODIGOARTICULO"))->asString(),
                            leer(articulos, QStringLiteral("IMPORTE"), QStringLiteral("UNIDADES"))};
        return r;
    }
};

// Two families; article A1 sold in March of two years and in July; B1 kept in its second stock
// unit; B2 with DOBLESTOCK 2 and B3 with none (both first-stock articles); lower-case "a2" sorts
// without regard to case between "A1" and "A3".
const QList<Linea> kLineas = {
    {"AAA", "A1", 2023, 3, 10, 1, 0.5},     {"AAA", "A1", 2024, 3, 20, 2, 1},   {"AAA", "A1", 2023, 7, 5, 3, 0},
    {"BBB", "B1", 2023, 3, 100, 12, 1, 1},   {"BBB", "B1", 2024, 12, 50, 6, 0.5, 1},
    {"BBB", "B2", 2023, 1, 7, 4, 9, 2},      {"BBB", "B3", 2023, 2, 3, 1, 8, -1},
    {"AAA", "a2", 2023, 11, 1.5, 0.25, 0},   {"AAA", "A3", 2024, 1, 2, 2, 0},
};

} // namespace

// The folds of the sales by month: the lines into one row per article with twelve month columns
// (the year plays no part), the double-stock articles starred with their second-stock units
// unless the first stock is asked for, the family rows and the month totals as sums of the rows,
// and the article table running from the last family and article to the first.
class tst_VentasMeses : public QObject
{
    Q_OBJECT

private slots:
    void articulos_data()
    {
        QTest::addColumn<bool>("soloStock1");
        QTest::newRow("second stock starred") << false;
        QTest::newRow("only the first stock") << true;
    }

    void articulos()
    {
        QFETCH(bool, soloStock1);
        Plegado p(kLineas, soloStock1);
        // Expected rows, worked out from the lines apart.
        QMap<QString, Meses> esperado;
        QMap<QString, QString> familiaDe;
        for (const Linea &l : kLineas) {
            const bool segunda = !soloStock1 && l.doble == 1;
            const QString codigo = segunda ? QStringLiteral("* ") + l.articulo : l.articulo;
            Meses &m = esperado[codigo];
            const double u = segunda ? l.u2 : l.u1;
            m.importe[l.mes - 1] += l.importe;
            m.importe[12] += l.importe;
            m.unidades[l.mes - 1] += u;
            m.unidades[12] += u;
            familiaDe[codigo] = l.familia;
        }
        const auto filas = p.filas();
        QCOMPARE(filas.size(), esperado.size());
        for (const auto &[familia, codigo, meses] : filas) {
            QVERIFY2(esperado.contains(codigo), qPrintable(codigo));
            QCOMPARE(familia, familiaDe[codigo]);
            QVERIFY2(meses == esperado[codigo], qPrintable(codigo));
        }
        // March of 2023 and of 2024 in one column.
        const Meses a1 = esperado[QStringLiteral("A1")];
        QCOMPARE(a1.importe[2], 30.0);
        QCOMPARE(a1.unidades[2], 3.0);
        // The double-stock article: starred with its second-stock units, or plain with its first ones.
        const QString b1 = soloStock1 ? QStringLiteral("B1") : QStringLiteral("* B1");
        QVERIFY(esperado.contains(b1));
        QCOMPARE(esperado[b1].unidades[12], soloStock1 ? 18.0 : 1.5);
        QCOMPARE(esperado[b1].importe[12], 150.0);
        // Printed order: highest family first, and within it the highest article (without regard
        // to case) first.
        QStringList orden;
        for (const auto &f : filas)
            orden << std::get<1>(f);
        QCOMPARE(orden, (QStringList{u"B3"_qs, u"B2"_qs, soloStock1 ? u"B1"_qs : u"* B1"_qs, u"A3"_qs, u"a2"_qs, u"A1"_qs}));
        // The copy holds the same rows in the same order before the family fold sorts it.
        QCOMPARE(p.copia.recordCount(), p.articulos.recordCount());
    }

    // Family rows and the month totals equal sums of the article rows made apart; their totals
    // are the sums of their twelve months.
    void familiasYMeses()
    {
        Plegado p(kLineas, false);
        QMap<QString, Meses> familias;
        Meses todo;
        for (const auto &[familia, codigo, meses] : p.filas()) {
            for (Meses *m : {&familias[familia], &todo})
                for (int i = 0; i < 13; ++i) {
                    m->importe[i] += meses.importe[i];
                    m->unidades[i] += meses.unidades[i];
                }
        }
        QCOMPARE(p.familias.recordCount(), 2);
        for (p.familias.first(); !p.familias.eof(); p.familias.next()) {
            const QString codigo = p.familias.fieldByName(QStringLiteral("CODIGOFAMILIA"))->asString();
            QCOMPARE(p.familias.fieldByName(QStringLiteral("NOMBREFAMILIA"))->asString(), QStringLiteral("Familia ") + codigo);
            QVERIFY2(leer(p.familias, QStringLiteral("SUMAIMPORTE"), QStringLiteral("SUMAUNIDADES")) == familias[codigo],
                     qPrintable(codigo));
        }
        QCOMPARE(p.meses.recordCount(), 1);
        p.meses.first();
        QVERIFY(leer(p.meses, QStringLiteral("SUMAIMPORTE"), QStringLiteral("SUMAUNIDADES")) == todo);
        QCOMPARE(p.meses.fieldByName(QStringLiteral("SUMAIMPORTETOTAL"))->asFloat(), 198.5);
    }

    // A family of one article: its row equals the article's.
    void familiaDeUnArticulo()
    {
        Plegado p({{"F1", "X", 2023, 5, 12, 3, 0}, {"F2", "Y", 2023, 6, 4, 1, 0}, {"F2", "Y", 2023, 8, 6, 2, 0}}, false);
        QVERIFY(p.familias.locate(QStringLiteral("CODIGOFAMILIA"), QStringLiteral("F1")));
        QVERIFY(p.articulos.locate(QStringLiteral("CODIGOARTICULO"), QStringLiteral("X")));
        QVERIFY(leer(p.familias, QStringLiteral("SUMAIMPORTE"), QStringLiteral("SUMAUNIDADES"))
                == leer(p.articulos, QStringLiteral("IMPORTE"), QStringLiteral("UNIDADES")));
    }

    // Codes of 18 characters: starred they keep all their characters, and two codes that differ
    // only at the end stay two rows.
    void codigosLargos()
    {
        const QString largo1 = QStringLiteral("ABCDEFGHIJKLMNOPQ1"), largo2 = QStringLiteral("ABCDEFGHIJKLMNOPQ2");
        Plegado p({{"F", largo1, 2023, 1, 1, 1, 1, 1}, {"F", largo2, 2023, 1, 2, 2, 2, 1}}, false);
        QStringList codigos;
        for (const auto &f : p.filas())
            codigos << std::get<1>(f);
        QCOMPARE(codigos, (QStringList{QStringLiteral("* ") + largo2, QStringLiteral("* ") + largo1}));
        QCOMPARE(p.copia.recordCount(), 2);
    }

    // Lines without a family (and without an article) make one row under an empty family code.
    void sinFamilia()
    {
        Plegado p({{"", "", 2023, 4, 8, 2, 0, -1}, {"", "", 2023, 4, 2, 1, 0, -1}, {"F", "Z", 2023, 4, 1, 1, 0}}, false);
        const auto filas = p.filas();
        QCOMPARE(filas.size(), 2);
        QCOMPARE(std::get<0>(filas.last()), QString());
        QCOMPARE(std::get<1>(filas.last()), QString());
        QCOMPARE(std::get<2>(filas.last()).importe[3], 10.0);
        QVERIFY(p.familias.locate(QStringLiteral("CODIGOFAMILIA"), QString()));
        QCOMPARE(p.familias.fieldByName(QStringLiteral("SUMAUNIDADESABRIL"))->asFloat(), 3.0);
    }

    // No lines: no article, family or month-totals row.
    void vacio()
    {
        Plegado p({}, false);
        QCOMPARE(p.articulos.recordCount(), 0);
        QCOMPARE(p.copia.recordCount(), 0);
        QCOMPARE(p.familias.recordCount(), 0);
        QCOMPARE(p.meses.recordCount(), 0);
    }
};

QTEST_MAIN(tst_VentasMeses)
#include "tst_ventasmeses.moc"
