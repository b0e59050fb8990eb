/*
 * Runs AcumularComisiones over commission lines held in memory and checks the rows it writes and
 * the grand totals it returns. Each test describes its lines as a list of Linea and builds a
 * Corrida, whose constructor creates the fields of both datasets, posts the lines and runs the
 * accumulation, so results are ready as soon as the object exists. The tests then read the table
 * through helpers that move its cursor. Lines must be listed in the order the layout expects,
 * because nothing here sorts them.
 */
#include "platform/dataset/datasource.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydata.h"
#include "reports/comisiones/informecomisiones/acumulacioncomisiones.h"

#include <QTest>

#include <memory>

namespace {

// One agent's commission line as the line statement gives it (in the order of the layout).
struct Linea
{
    // Tests set just the members that matter to them, with designated initializers, which must
    // follow the order of declaration. The agent code has to be numeric text, since the
    // constructor derives the agent's id from it.
    const char *agente = "01";
    const char *familia = "F1";
    const char *articulo = "AR1";
    const char *cliente = "C1";
    // The defaults agree with each other: 1 × 10 gives the amount 10, and a commission of 1 on a
    // base of 10 is 10 %. Nothing recalculates them, so a test that changes the quantity or price
    // keeps the amount at 10 unless it sets that too.
    double cantidad = 1, precio = 10, importe = 10, base = 10, comision = 1;
    double d1 = 0, d2 = 0, d3 = 0;
    // Lines share note 1 unless told otherwise, so a test on note discounts has to number its
    // notes.
    int albaran = 1;
    // Discounts of the whole note, repeated on each of its lines; the accumulation must not add
    // them once per line.
    double pp = 0, comercial = 0;
};

const char *const kTextosLinea[] = {"CODIGOAGENTEVENTA", "NOMBREAGENTEVENTA", "CODIGOFAMILIA", "NOMBREFAMILIA",
                                    "CODIGOARTICULO",    "NOMBREARTICULO",    "CODIGOCLIENTE", "NOMBRECLIENTE"};
const char *const kEnterosLinea[] = {"AGENTEVENTA", "IDFAMILIASARTICULOS", "IDARTICULOS", "IDCLIENTES", "ALBARANVENTA"};
const char *const kNumerosLinea[] = {"CANTIDADSTOCK1", "IMPORTELINEA", "BASECOMISION", "IMPORTECOMISION",
                                     "PRECIO",         "DESCUENTO1",   "DESCUENTO2",   "DESCUENTO3",
                                     "IMPORTEDESCUENTOPP", "IMPORTEDESCUENTOCOMERCIAL"};
// Used twice: to create the table's numeric fields, and to compare every one of them between a run
// with grids and one without.
const char *const kNumerosTabla[] = {"CANTIDAD", "PRECIO", "DESCUENTO", "IMPORTE", "BASECOMISION", "PORCENTAJECOMISION",
                                     "IMPORTECOMISION", "PORCENTAJEDESCUENTO", "OTROSDESCUENTOS1_PP",
                                     "OTROSDESCUENTOS2_COMERCIAL", "OTROSDESCUENTOS3_TOTAL"};

// One complete run with its input, output and totals, kept together so that a test can hold two
// runs side by side and compare them.
struct Corrida
{
    // Declared before the data sources, so destroyed after them: a source attached to a dataset
    // goes while that dataset still exists.
    std::unique_ptr<data::MemoryData> lineas = std::make_unique<data::MemoryData>();
    std::unique_ptr<data::MemoryData> tabla = std::make_unique<data::MemoryData>();
    TotalesComisiones totales;

    // Grids on both datasets, when asked for: what each heard during the run.
    data::DataSource fuenteLineas, fuenteTabla;
    int avisosLineas = 0, avisosTabla = 0;

    // All seven signals add to one counter, so it tells how many notices arrived, not of which
    // kind. The lambda keeps a reference to the counter, which must live as long as the source;
    // here both belong to the same Corrida.
    static void escuchar(data::DataSource &fuente, int &avisos)
    {
        auto contar = [&avisos] { ++avisos; };
        QObject::connect(&fuente, &data::DataSource::stateChanged, contar);
        QObject::connect(&fuente, &data::DataSource::dataSetChanged, contar);
        QObject::connect(&fuente, &data::DataSource::layoutChanged, contar);
        QObject::connect(&fuente, &data::DataSource::recordChanged, contar);
        QObject::connect(&fuente, &data::DataSource::currentChanged, contar);
        QObject::connect(&fuente, &data::DataSource::rowsInserted, contar);
        QObject::connect(&fuente, &data::DataSource::rowsRemoved, contar);
    }

    // The fields must exist before the lines are posted, and the lines before the accumulation at
    // the end. The table gets just its field definitions here: unlike the lines, it is not opened
    // before being handed over.
    Corrida(const QList<Linea> &ls, int tipo, NivelClientes nivel = NivelClientes::Clientes, bool conRejillas = false)
    {
        using T = data::FieldType;
        for (const char *c : kTextosLinea)
            lineas->addField(QLatin1String(c), T::String, 50);
        for (const char *c : kEnterosLinea)
            lineas->addField(QLatin1String(c), T::Integer);
        for (const char *c : kNumerosLinea)
            lineas->addField(QLatin1String(c), T::Float);
        lineas->open();
        for (const char *c : {"IDAGENTE", "IDFAMILIA", "IDARTICULO", "IDCLIENTE"})
            tabla->addField(QLatin1String(c), T::Integer);
        for (const char *c : {"CODIGOAGENTE", "NOMBREAGENTE", "CODIGOFAMILIA", "NOMBREFAMILIA", "CODIGOARTICULO",
                              "NOMBREARTICULO", "CODIGOCLIENTE", "NOMBRECLIENTE"})
            tabla->addField(QLatin1String(c), T::String, 50);
        for (const char *c : kNumerosTabla)
            tabla->addField(QLatin1String(c), T::Float);
        // Ids differ on each line even where codes repeat: the second line gets article 2,
        // customer 102 and family 202. Tests that expect one row from lines with equal codes
        // therefore also check that groups follow the codes and not these ids.
        int id = 0;
        for (const Linea &l : ls) {
            ++id;
            lineas->append();
            auto texto = [&](const char *campo, const QString &v) { lineas->fieldByName(QLatin1String(campo))->setAsString(v); };
            auto numero = [&](const char *campo, double v) { lineas->fieldByName(QLatin1String(campo))->setAsFloat(v); };
            texto("CODIGOAGENTEVENTA", QLatin1String(l.agente));
            texto("NOMBREAGENTEVENTA", QStringLiteral("Agente ") + QLatin1String(l.agente));
            texto("CODIGOFAMILIA", QLatin1String(l.familia));
            texto("NOMBREFAMILIA", QStringLiteral("Familia ") + QLatin1String(l.familia));
            texto("CODIGOARTICULO", QLatin1String(l.articulo));
            texto("NOMBREARTICULO", QStringLiteral("Artículo ") + QLatin1String(l.articulo));
            texto("CODIGOCLIENTE", QLatin1String(l.cliente));
            texto("NOMBRECLIENTE", QStringLiteral("Cliente ") + QLatin1String(l.cliente));
            // The id comes from the code, "02" giving 2, so equal agent codes have equal ids,
            // unlike the other three.
            lineas->fieldByName("AGENTEVENTA")->setAsInteger(QByteArray(l.agente).toInt());
            lineas->fieldByName("IDARTICULOS")->setAsInteger(id);
            lineas->fieldByName("IDCLIENTES")->setAsInteger(100 + id);
            lineas->fieldByName("IDFAMILIASARTICULOS")->setAsInteger(200 + id);
            lineas->fieldByName("ALBARANVENTA")->setAsInteger(l.albaran);
            numero("CANTIDADSTOCK1", l.cantidad);
            numero("PRECIO", l.precio);
            numero("IMPORTELINEA", l.importe);
            numero("BASECOMISION", l.base);
            numero("IMPORTECOMISION", l.comision);
            numero("DESCUENTO1", l.d1);
            numero("DESCUENTO2", l.d2);
            numero("DESCUENTO3", l.d3);
            numero("IMPORTEDESCUENTOPP", l.pp);
            numero("IMPORTEDESCUENTOCOMERCIAL", l.comercial);
            lineas->post();
        }
        // Attached and connected after the lines are posted, and the counters connected last, so
        // that they hear the accumulation and not the filling or the attaching.
        if (conRejillas) {
            fuenteLineas.setDataSet(lineas.get());
            fuenteTabla.setDataSet(tabla.get());
            escuchar(fuenteLineas, avisosLineas);
            escuchar(fuenteTabla, avisosTabla);
        }
        totales = AcumularComisiones(*lineas, *tabla, tipo, nivel);
    }

    int filas() const { return tabla->recordCount(); }
    // A value of row `fila` (from 0).
    double numero(int fila, const char *campo)
    {
        // Each read positions the cursor itself, so reads can come in any order.
        irA(fila);
        return tabla->fieldByName(QLatin1String(campo))->asFloat();
    }
    QString texto(int fila, const char *campo)
    {
        irA(fila);
        return tabla->fieldByName(QLatin1String(campo))->asString();
    }
    // Tells a field that was left unwritten from one holding 0, which the tests on note discounts
    // and on the family need.
    bool vacio(int fila, const char *campo)
    {
        irA(fila);
        return tabla->fieldByName(QLatin1String(campo))->isNull();
    }
    // Walks from the first row and leaves the cursor on the row asked for. It does not check the
    // range, so tests compare filas() first. A test about where the run left the cursor must look
    // before calling any reader.
    void irA(int fila)
    {
        tabla->first();
        for (int i = 0; i < fila; ++i)
            tabla->next();
    }
};

} // namespace

// The commission breakdowns by agent: one pass over the ordered lines, a row per group with its
// running sums, the plain average price and the percentages, and the grand totals.
class tst_AcumulacionComisiones : public QObject
{
    Q_OBJECT

private slots:
    void sinLineasNoHayFilasYTodoEsCero()
    {
        // Layouts 0 to 3 are the ones accumulated from lines; each must cope with an input that
        // has no first line to open a group.
        for (int tipo = 0; tipo <= 3; ++tipo) {
            Corrida c({}, tipo);
            QCOMPARE(c.filas(), 0);
            const TotalesComisiones &t = c.totales;
            for (double v : {t.Total_Unidades, t.Total_Impote, t.Total_BaseComision, t.Total_ImporteComision,
                             t.Total_ImporteMedioDto, t.Total_OtrosDescuentos1_PP, t.Total_OtrosDescuentos2_COMERCIAL,
                             t.Total_OtrosDescuentos3_TOTALES})
                QCOMPARE(v, 0.0);
        }
    }

    // Prices 10 and 20 with quantities 1 and 9: the plain average 15, not the weighted 19.
    void elPrecioEsLaMediaSimple()
    {
        // Both lines keep the default article, so layout 2 joins them in one row. The amounts are
        // quantity × price, so an average taken from the sums would show up as 190 / 10 = 19.
        Corrida c({{.cantidad = 1, .precio = 10, .importe = 10}, {.cantidad = 9, .precio = 20, .importe = 180}}, 2);
        QCOMPARE(c.filas(), 1);
        QCOMPARE(c.numero(0, "PRECIO"), 15.0);
        QCOMPARE(c.numero(0, "CANTIDAD"), 10.0);
        QCOMPARE(c.numero(0, "IMPORTE"), 190.0);
    }

    // 10 + 5 + 5 % of 2 × 50 is 20 (added, not compounded); the discount % over quantity × average price.
    void elDescuentoSumaLosTresPorcentajes()
    {
        // Three percentages, then quantity and price: 20 % of 100 is 20. Compounded, 100 × 0.9 ×
        // 0.95 × 0.95 leaves 81.225, a discount of 18.775, so the two methods cannot be confused.
        QCOMPARE(DescuentoLinea(10, 5, 5, 2, 50), 20.0);
        Corrida c({{.cantidad = 2, .precio = 50, .d1 = 10, .d2 = 5, .d3 = 5}}, 1);
        QCOMPARE(c.numero(0, "DESCUENTO"), 20.0);
        // The gross is 2 × 50 = 100, which makes the discount amount and its percentage the same
        // number.
        QCOMPARE(c.numero(0, "PORCENTAJEDESCUENTO"), 20.0);
        QCOMPARE(c.totales.Total_ImporteMedioDto, 20.0);
    }

    // The commission stays at 2 and the first discount at 10 % in every case; quantity, price and
    // base vary to bring each divisor to zero in turn.
    void losPorcentajesSobreCeroSonCero_data()
    {
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("porcentajeComision");
        QTest::addColumn<double>("descuento");
        QTest::addColumn<double>("porcentajeDescuento");
        // A zero base: commission % 0 though there is a commission.
        QTest::newRow("base 0") << 2.0 << 50.0 << 0.0 << 0.0 << 10.0 << 10.0;
        // The ordinary case, with no zero divisor: 2 / 40 is 5 %, and 10 % of 2 × 50 is 10, which
        // is again 10 % of 100.
        QTest::newRow("base 40, commission 2") << 2.0 << 50.0 << 40.0 << 5.0 << 10.0 << 10.0;
        // Zero quantity or price: discount % 0.
        QTest::newRow("quantity 0") << 0.0 << 50.0 << 40.0 << 5.0 << 0.0 << 0.0;
        QTest::newRow("price 0") << 2.0 << 0.0 << 40.0 << 5.0 << 0.0 << 0.0;
    }
    void losPorcentajesSobreCeroSonCero()
    {
        QFETCH(double, cantidad);
        QFETCH(double, precio);
        QFETCH(double, base);
        Corrida c({{.cantidad = cantidad, .precio = precio, .base = base, .comision = 2, .d1 = 10}}, 1);
        // QTEST compares with the named column of the current data row, so the expected values
        // need no QFETCH.
        QTEST(c.numero(0, "PORCENTAJECOMISION"), "porcentajeComision");
        QTEST(c.numero(0, "DESCUENTO"), "descuento");
        QTEST(c.numero(0, "PORCENTAJEDESCUENTO"), "porcentajeDescuento");
    }

    // Layout 0: a note with three lines for one agent counts its note discounts once; the next
    // agent starts again with its first note (the same note counted again for it).
    void losDescuentosDelAlbaranUnaVezPorAgente()
    {
        // The fourth and fifth lines carry the same note 2 under different agents. Watching the
        // note number alone would miss the second agent's discounts, so the change of agent must
        // count as a new note too.
        Corrida c({{.albaran = 1, .pp = 5, .comercial = 2},
                   {.albaran = 1, .pp = 5, .comercial = 2},
                   {.albaran = 1, .pp = 5, .comercial = 2},
                   {.albaran = 2, .pp = 1, .comercial = 0.5},
                   {.agente = "02", .albaran = 2, .pp = 1, .comercial = 0.5}},
                  0);
        QCOMPARE(c.filas(), 2);
        // Note 1 gives 5 once and note 2 gives 1, so 6; adding every line would give 16.
        QCOMPARE(c.numero(0, "OTROSDESCUENTOS1_PP"), 6.0);
        QCOMPARE(c.numero(0, "OTROSDESCUENTOS2_COMERCIAL"), 2.5);
        QCOMPARE(c.numero(0, "OTROSDESCUENTOS3_TOTAL"), 8.5);
        QCOMPARE(c.numero(1, "OTROSDESCUENTOS1_PP"), 1.0);
        QCOMPARE(c.numero(1, "OTROSDESCUENTOS3_TOTAL"), 1.5);
        // The totals add the rows, 6 + 1, so note 2 counts twice here, once for each agent.
        QCOMPARE(c.totales.Total_OtrosDescuentos1_PP, 7.0);
        QCOMPARE(c.totales.Total_OtrosDescuentos2_COMERCIAL, 3.0);
        QCOMPARE(c.totales.Total_OtrosDescuentos3_TOTALES, 10.0);
        // The other layouts leave the three fields empty.
        Corrida f({{.albaran = 1, .pp = 5, .comercial = 2}}, 1);
        // Null rather than 0, and the grand total stays at zero although the line carries
        // discounts.
        QVERIFY(f.vacio(0, "OTROSDESCUENTOS1_PP"));
        QCOMPARE(f.totales.Total_OtrosDescuentos3_TOTALES, 0.0);
    }

    // The identity fields finer than the group hold the group's last line; layout 0 writes no family.
    void laIdentidadEsLaDeLaUltimaLinea()
    {
        // Every line has its own article and customer, so the code found in a row tells which line
        // it was taken from.
        const QList<Linea> ls = {{.familia = "F1", .articulo = "AR1", .cliente = "C1"},
                                 {.familia = "F1", .articulo = "AR2", .cliente = "C2"},
                                 {.familia = "F2", .articulo = "AR3", .cliente = "C3"}};
        Corrida a(ls, 0);
        QCOMPARE(a.filas(), 1);
        QCOMPARE(a.texto(0, "CODIGOARTICULO"), QStringLiteral("AR3"));
        QCOMPARE(a.texto(0, "CODIGOCLIENTE"), QStringLiteral("C3"));
        QCOMPARE(a.texto(0, "NOMBRECLIENTE"), QStringLiteral("Cliente C3"));
        QVERIFY(a.vacio(0, "CODIGOFAMILIA"));
        // Layout 1 breaks by family: the first two lines make the F1 row, which ends with AR2 and
        // C2, and the third opens F2.
        Corrida f(ls, 1);
        QCOMPARE(f.filas(), 2);
        QCOMPARE(f.texto(0, "CODIGOFAMILIA"), QStringLiteral("F1"));
        QCOMPARE(f.texto(0, "CODIGOARTICULO"), QStringLiteral("AR2"));
        QCOMPARE(f.texto(0, "CODIGOCLIENTE"), QStringLiteral("C2"));
        QCOMPARE(f.numero(0, "CANTIDAD"), 2.0);
        QCOMPARE(f.texto(1, "CODIGOFAMILIA"), QStringLiteral("F2"));
    }

    // Layout 3 at its three levels: agent and customer, then family or article within the customer.
    void losTresNivelesPorClientes_data()
    {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QList<double>>("cantidades");
        // The level travels as a number and is cast to NivelClientes in the test. By customer, C1
        // adds its three lines of 1 and C2 has 4.
        QTest::newRow("customer") << 0 << QList<double>{3, 4};
        // F1 adds two lines within C1; F2 appears under both customers and gets a row in each, 1
        // and 4.
        QTest::newRow("customer and family") << 1 << QList<double>{2, 1, 4};
        // AR2 joins two lines of C1 although their families differ, so this level ignores the
        // family.
        QTest::newRow("customer and article") << 2 << QList<double>{1, 2, 4};
    }
    void losTresNivelesPorClientes()
    {
        QFETCH(int, nivel);
        QFETCH(QList<double>, cantidades);
        Corrida c({{.familia = "F1", .articulo = "AR1", .cliente = "C1", .cantidad = 1},
                   {.familia = "F1", .articulo = "AR2", .cliente = "C1", .cantidad = 1},
                   {.familia = "F2", .articulo = "AR2", .cliente = "C1", .cantidad = 1},
                   {.familia = "F2", .articulo = "AR2", .cliente = "C2", .cantidad = 4}},
                  3, static_cast<NivelClientes>(nivel));
        QList<double> obtenidas;
        for (int i = 0; i < c.filas(); ++i)
            obtenidas << c.numero(i, "CANTIDAD");
        QCOMPARE(obtenidas, cantidades);
        // The level changes how the rows are split, not the sum: 1 + 1 + 1 + 4.
        QCOMPARE(c.totales.Total_Unidades, 7.0);
    }

    // A new agent starts a new group even when the finer codes repeat; the totals add every row.
    void cadaAgenteEsUnGrupoYLosTotalesSumanLasFilas()
    {
        // Family, article and customer keep their defaults on all three lines, so the agent alone
        // can separate the groups.
        Corrida c({{.agente = "01", .importe = 10, .base = 8, .comision = 0.8},
                   {.agente = "02", .importe = 20, .base = 16, .comision = 3.2},
                   {.agente = "02", .importe = 30, .base = 24, .comision = 4.8}},
                  2);
        // the grid shows the table from its first row
        QVERIFY(!c.tabla->eof());
        // Read straight from the cursor and before any call to numero, which would move it and
        // hide where the accumulation left it.
        QCOMPARE(c.tabla->fieldByName(QStringLiteral("CODIGOAGENTE"))->asString(), QStringLiteral("01"));
        QCOMPARE(c.filas(), 2);
        QCOMPARE(c.numero(1, "IMPORTE"), 50.0);
        // Taken from the sums of the group: (3.2 + 4.8) / (16 + 24) = 20 %.
        QCOMPARE(c.numero(1, "PORCENTAJECOMISION"), 20.0);
        QCOMPARE(c.numero(0, "PORCENTAJECOMISION"), 10.0);
        QCOMPARE(c.totales.Total_Impote, 60.0);
        QCOMPARE(c.totales.Total_BaseComision, 48.0);
        // QCOMPARE allows a small relative difference between doubles, which absorbs the rounding
        // of 0.8 + 3.2 + 4.8.
        QCOMPARE(c.totales.Total_ImporteComision, 8.8);
    }

    // Every layout's row names the agent of its group: id, code and name.
    void cadaFilaNombraASuAgente()
    {
        for (int tipo = 0; tipo <= 3; ++tipo) {
            Corrida c({{.agente = "01"}, {.agente = "02"}}, tipo);
            QCOMPARE(c.filas(), 2);
            for (int fila = 0; fila < 2; ++fila) {
                // Row 0 expects "01" and id 1, row 1 "02" and id 2, matching the id the
                // constructor derives from the code.
                const QString codigo = QStringLiteral("0%1").arg(fila + 1);
                QCOMPARE(c.numero(fila, "IDAGENTE"), double(fila + 1));
                QCOMPARE(c.texto(fila, "CODIGOAGENTE"), codigo);
                QCOMPARE(c.texto(fila, "NOMBREAGENTE"), QStringLiteral("Agente ") + codigo);
            }
        }
    }

    // The grids of the lines and of the table are told once what changed, not at every line
    // walked and every value written: what they hear does not grow with the lines, and the rows
    // are those of a run without grids.
    void lasRejillasNoSiguenCadaEscritura()
    {
        // Builds n lines already grouped by agent: i * 3 / n is integer division, so 12 lines give
        // four to each agent and 120 give forty. Notes change every four lines, so with these
        // sizes no note spans two agents. Each amount is different, so a lost or repeated line
        // would alter the sums.
        auto lineas = [](int n) {
            QList<Linea> ls;
            const char *agentes[] = {"01", "02", "03"};
            const char *articulos[] = {"AR1", "AR2"};
            for (int i = 0; i < n; ++i)
                ls.append({.agente = agentes[i * 3 / n], .articulo = articulos[i % 2], .importe = 10.0 + i, .albaran = i / 4});
            return ls;
        };
        for (int tipo = 0; tipo <= 3; ++tipo) {
            // Ten times the lines with the same layout and level. Comparing two runs avoids fixing
            // an exact number of notices, which may change as long as it does not depend on the
            // lines.
            Corrida pocas(lineas(12), tipo, NivelClientes::Articulos, true);
            Corrida muchas(lineas(120), tipo, NivelClientes::Articulos, true);
            // Compared before any row is read, because the readers move the cursor of a table
            // whose source is still connected.
            QCOMPARE(muchas.avisosLineas, pocas.avisosLineas);
            QCOMPARE(muchas.avisosTabla, pocas.avisosTabla);
            // The reference run: its sources have no dataset, so its rows show what the
            // accumulation writes when no grid is attached.
            Corrida sinRejillas(lineas(120), tipo, NivelClientes::Articulos);
            QCOMPARE(muchas.filas(), sinRejillas.filas());
            for (int fila = 0; fila < muchas.filas(); ++fila) {
                for (const char *c : kNumerosTabla)
                    QCOMPARE(muchas.numero(fila, c), sinRejillas.numero(fila, c));
                QCOMPARE(muchas.texto(fila, "CODIGOARTICULO"), sinRejillas.texto(fila, "CODIGOARTICULO"));
            }
            QCOMPARE(muchas.totales.Total_Impote, sinRejillas.totales.Total_Impote);
        }
    }
};

// Runs the tests with a core application and no GUI. The class is declared in a .cpp file with
// Q_OBJECT, so its generated .moc has to be included after it.
QTEST_GUILESS_MAIN(tst_AcumulacionComisiones)
#include "tst_acumulacioncomisiones.moc"
