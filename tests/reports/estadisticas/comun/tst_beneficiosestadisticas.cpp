/*
 * Checks the profit arithmetic of the statistics at three levels: a single row, the sums over
 * several rows, and a memory table that holds such sums per group. Rows built by fila() and
 * conComisiones() go through CalcularFilaBeneficio, through Acumular and CalcularTotalesBeneficio,
 * or through the table functions, and the results are compared with figures written out beside
 * them. Qt Test pairs a _data slot with the slot of the same name and runs that slot once per data
 * row. bloqueSeleccion() stands apart: it compares the texts printed for a selection. Each slot
 * builds its own objects, so their order is free.
 */
#include "reports/estadisticas/comun/beneficiosestadisticas.h"

#include "core/data/tqnrxmemorydata.h"
#include "platform/dataset/field.h"

#include <QTest>

// A struct can be a column of test data, alone or inside a QList, only once the meta-type system
// knows it; addColumn and QFETCH below depend on this.
Q_DECLARE_METATYPE(FilaBeneficio)
Q_DECLARE_METATYPE(SumasBeneficio)

// The benefit statistics' worked-out figures of a row and of a totals row, the accumulation of
// rows measured in either stock unit, and the texts of the selection block.
class tst_BeneficiosEstadisticas : public QObject
{
    Q_OBJECT

    static FilaBeneficio fila(double u, double imp, double coste, double u2 = 0, double imp2 = 0, bool segunda = false)
    {
        // The last flag marks a row measured in the second unit: fila(60, 300, 100, 10, 250, true)
        // counts as 10 units for 250, although the first pair is filled in too.
        FilaBeneficio f;
        f.unidades = u;
        f.importe = imp;
        f.costo = coste;
        f.unidades2 = u2;
        f.importe2 = imp2;
        f.segundaUnidad = segunda;
        return f;
    }

    // Takes the row by value, so a call can be wrapped around fila(...) and yields a changed copy.
    // The cost given to fila() is the one without these commissions.
    static FilaBeneficio conComisiones(FilaBeneficio f, double comisiones)
    {
        f.comisiones = comisiones;
        return f;
    }

private slots:
    // A percentage or price is expected to be 0 whenever its divisor is zero or negative, while
    // the profit is still worked out. Calls with arguments reach the static helper, not the slot
    // fila(), which takes none.
    void fila_data()
    {
        QTest::addColumn<FilaBeneficio>("f");
        QTest::addColumn<QList<double>>("esperado");  // Beneficio, BenVen, BenCom, PMV, PMC, Diferencia
        QTest::newRow("sale with profit") << fila(10, 200, 150) << QList<double>{50, 25, 50.0 / 150 * 100, 20, 15, 5};
        QTest::newRow("zero amount: no sales percentage") << fila(10, 0, 40) << QList<double>{-40, 0, -100, 0, 4, -4};
        // Profit is -80 - 30 = -110. Amount and units are below zero, so the share of sales and
        // the prices are 0; the cost of 30 is positive and still gives about -366.67 %.
        QTest::newRow("negative amount (returns)")
            << fila(-4, -80, 30) << QList<double>{-110, 0, -110.0 / 30 * 100, 0, 0, 0};
        QTest::newRow("zero cost: no cost percentage") << fila(5, 50, 0) << QList<double>{50, 100, 0, 10, 0, 10};
        // Profit is 50 + 10 = 60, or 120 % of the amount. A negative cost gives no percentage over
        // cost, yet it does give an average: -10 / 5 = -2, and 10 - (-2) = 12.
        QTest::newRow("negative cost") << fila(5, 50, -10) << QList<double>{60, 120, 0, 10, -2, 12};
        QTest::newRow("zero units: no prices") << fila(0, 50, 20) << QList<double>{30, 60, 150, 0, 0, 0};
        // Profit is 250 - 100 = 150, and the prices are 250 / 10 = 25 and 100 / 10 = 10. Reading
        // the first unit by mistake would give a profit of 200 and a sale price of 5.
        QTest::newRow("second unit: its amount and units")
            << fila(60, 300, 100, 10, 250, true) << QList<double>{150, 60, 150, 25, 10, 15};
        // Cost 100 of which 10 commissions, amount 150: the cost is taken without them, the
        // profit after them, and the profit over cost relates to the cost without them.
        QTest::newRow("commissions apart from the cost")
            << conComisiones(fila(10, 150, 90), 10) << QList<double>{50, 100.0 / 3, 500.0 / 9, 15, 9, 6};
        QTest::newRow("second unit with commissions")
            << conComisiones(fila(60, 300, 100, 10, 250, true), 30) << QList<double>{120, 48, 120, 25, 10, 15};
        QTest::newRow("second unit without second units: no prices")
            << fila(60, 300, 100, 0, 250, true) << QList<double>{150, 60, 150, 0, 0, 0};
    }

    void fila()
    {
        QFETCH(FilaBeneficio, f);
        QFETCH(QList<double>, esperado);
        const CalculoFilaBeneficio c = CalcularFilaBeneficio(f);
        const QList<double> obtenido{c.Beneficio, c.BenVen, c.BenCom, c.PrecioMedioVenta, c.PrecioMedioCosto,
                                     c.Diferencia};
        // The loop indexes both lists by the size of the first, so the sizes have to agree before
        // it starts.
        QCOMPARE(obtenido.size(), esperado.size());
        // An absolute tolerance is used because QCOMPARE compares doubles relatively, which does
        // not work for the many figures expected to be 0.
        for (int i = 0; i < obtenido.size(); ++i)
            QVERIFY2(qAbs(obtenido[i] - esperado[i]) < 1e-9,
                     qPrintable(QStringLiteral("%1: %2 != %3").arg(i).arg(obtenido[i]).arg(esperado[i])));
    }

    void totales_data()
    {
        QTest::addColumn<QList<FilaBeneficio>>("filas");
        // SumaUnidades, SumaUnidades2, SumaImporte, SumaCosto, SumaBeneficio, %BenVenta, %BenCom, PMV, PMC,
        // Diferencia, PMV2, PMC2, Diferencia2
        QTest::addColumn<QList<double>>("esperado");
        // Percentages 50 % and 10 %: their mean would be 30 %, the totals' is 110 / 1100.
        QTest::newRow("percentages and prices from the sums, not the mean")
            << QList<FilaBeneficio>{fila(1, 100, 50), fila(100, 1000, 940)}
            << QList<double>{101, 0, 1100, 990, 110, 10, 110.0 / 990 * 100, 1100.0 / 101, 990.0 / 101,
                             110.0 / 101, 0, 0, 0};
        // Units add up to -3 and the amount to -40, so the prices and the share of sales are 0.
        // The cost of 10 is positive, and -50 / 10 still gives -500 %.
        QTest::newRow("returns outweighing sales: no division")
            << QList<FilaBeneficio>{fila(2, 20, 10), fila(-5, -60, 0)}
            << QList<double>{-3, 0, -40, 10, -50, 0, -500, 0, 0, 0, 0, 0, 0};
        QTest::newRow("nothing: zeros") << QList<FilaBeneficio>{}
                                        << QList<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // Units go to two sums, but amount and cost to one each: 120 + 250 = 370 and 60 + 100 =
        // 160. Both sets of prices divide those joint sums: 370 / 12 in the first unit, 370 / 10 =
        // 37 in the second.
        QTest::newRow("each kind in its own unit")
            << QList<FilaBeneficio>{fila(12, 120, 60), fila(60, 300, 100, 10, 250, true)}
            << QList<double>{12, 10, 370, 160, 210, 210.0 / 370 * 100, 210.0 / 160 * 100, 370.0 / 12, 160.0 / 12,
                             210.0 / 12, 37, 16, 21};
    }

    void totales()
    {
        QFETCH(QList<FilaBeneficio>, filas);
        QFETCH(QList<double>, esperado);
        SumasBeneficio s;
        for (const FilaBeneficio &f : filas)
            s.Acumular(f);
        const CalculoTotalesBeneficio c = CalcularTotalesBeneficio(s);
        const QList<double> obtenido{s.SumaUnidades, s.SumaUnidades2, s.SumaImporte, s.SumaCosto, s.SumaBeneficio,
                                     c.PorcentajeBeneficio, c.PorcentajeBeneficioCompra, c.PMV, c.PMC, c.Diferencia,
                                     c.PMV2, c.PMC2, c.Diferencia2};
        QCOMPARE(obtenido.size(), esperado.size());
        for (int i = 0; i < obtenido.size(); ++i)
            QVERIFY2(qAbs(obtenido[i] - esperado[i]) < 1e-9,
                     qPrintable(QStringLiteral("%1: %2 != %3").arg(i).arg(obtenido[i]).arg(esperado[i])));
    }

    // The commissions add up apart and come off the profit, in either unit; the percentages
    // of the totals follow.
    void comisionesEnLosTotales()
    {
        // Cost is 90 + 100 + 20 = 210, amount 150 + 250 + 50 = 450 and profit 450 - 210 - 40 =
        // 200. The percentage over cost divides by 210, which leaves the commissions out.
        SumasBeneficio s;
        s.Acumular(conComisiones(fila(10, 150, 90), 10));
        s.Acumular(conComisiones(fila(60, 300, 100, 10, 250, true), 30));
        s.Acumular(fila(5, 50, 20));
        QCOMPARE(s.SumaComisiones, 40.0);
        QCOMPARE(s.SumaCosto, 210.0);
        QCOMPARE(s.SumaImporte, 450.0);
        QCOMPARE(s.SumaBeneficio, 200.0);
        const CalculoTotalesBeneficio c = CalcularTotalesBeneficio(s);
        QCOMPARE(c.PorcentajeBeneficio, 200.0 * 100 / 450);
        QCOMPARE(c.PorcentajeBeneficioCompra, 200.0 * 100 / 210);
    }

    // A totals table keeps a row per group: each new row starts at zero sums, and the worked-out
    // figures of each row come from its own sums.
    void tablaDeTotales()
    {
        // The group's key field and the sum fields are both defined before open().
        TqnRxMemoryData t;
        t.addField(QStringLiteral("CODIGOZONA"), data::FieldType::String, 10);
        PrepararTablaTotalesBeneficio(t, true);
        t.open();
        // Writes one group: the key and the sums go into the row that NuevaFilaTotalesBeneficio
        // starts, so post() has to come last.
        auto grupo = [&t](const char *zona, const QList<FilaBeneficio> &filas) {
            NuevaFilaTotalesBeneficio(t);
            t.fieldByName(QStringLiteral("CODIGOZONA"))->setAsString(QLatin1String(zona));
            for (const FilaBeneficio &f : filas)
                AcumularTotalesBeneficio(t, f);
            t.post();
        };
        grupo("01", {conComisiones(fila(10, 150, 90), 10), fila(5, 50, 20)});
        grupo("02", {fila(60, 300, 100, 10, 250, true)});
        // A group without rows must still read as zeros, with nothing carried over from group 02.
        grupo("03", {});
        QCOMPARE(t.recordCount(), 3);
        // Zone, SUMAUNIDADES, SUMAUNIDADES2, SUMAIMPORTE, SUMACOSTO, SUMABENEFICIO, SUMACOMISIONES,
        // PorcentajeBeneficio, PMV, PMV2
        const QList<QPair<QString, QList<double>>> esperado{
            {QStringLiteral("01"), {15, 0, 200, 110, 80, 10, 40, 200.0 / 15, 0}},
            {QStringLiteral("02"), {0, 10, 250, 100, 150, 0, 60, 0, 25}},
            {QStringLiteral("03"), {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        };
        const char *const campos[] = {"SUMAUNIDADES", "SUMAUNIDADES2", "SUMAIMPORTE", "SUMACOSTO", "SUMABENEFICIO",
                                      "SUMACOMISIONES", "PorcentajeBeneficio", "PMV", "PMV2"};
        t.first();
        for (const auto &[zona, valores] : esperado) {
            QVERIFY(!t.eof());
            QCOMPARE(t.fieldByName(QStringLiteral("CODIGOZONA"))->asString(), zona);
            for (int i = 0; i < valores.size(); ++i) {
                const double v = t.fieldByName(QLatin1String(campos[i]))->asFloat();
                QVERIFY2(qAbs(v - valores[i]) < 1e-9,
                         qPrintable(QStringLiteral("%1 %2: %3 != %4").arg(zona, QLatin1String(campos[i])).arg(v).arg(valores[i])));
            }
            t.next();
        }
    }

    void bloqueSeleccion()
    {
        SeleccionEstadisticas s;
        s.FechaInicial = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        s.FechaFinal = QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59));
        s.ZonaInicial = QStringLiteral("02");
        s.AgenteFinal = QStringLiteral("04");
        s.SerieInicial = QStringLiteral("A");
        s.NumeroInicial = 3;
        s.ProveedorInicial = QStringLiteral("01");
        s.ProveedorFinal = QStringLiteral("02");
        QMap<QString, QString> t;
        // Collecting the texts by label makes the order in which they are returned irrelevant
        // here.
        for (const auto &[etiqueta, texto] : TextosBloqueSeleccion(s))
            t.insert(etiqueta, texto);
        // An end left open prints its word for first or last, except the last series and number,
        // which print zzzz and 999999999. Dates appear without their time.
        const QMap<QString, QString> esperado{
            {"QRLabelZona1", "02"}, {"QRLabelZona2", "Ultima"},
            {"QRLabelFamilia1", "Primera"}, {"QRLabelFamilia2", "Ultima"},
            {"QRLabelGrupoFamiliaDesde", "Primera"}, {"QRLabelGrupoFamiliaHasta", "Ultima"},
            {"QRLabelMarcaInicio", "Primera"}, {"QRLabelMarcaFin", "Ultima"},
            {"QRLabelGamaInicio", "Primera"}, {"QRLabelGAmaFin", "Ultima"},
            {"QRLabelSerie1", "A"}, {"QRLabelSerie2", "zzzz"},
            {"QRLabelNumero1", "/ 3"}, {"QRLabelNumero2", "/ 999999999"},
            {"QRLabelAgente1", "Primero"}, {"QRLabelAgente2", "04"},
            {"QRLabelArticulo1", "Primero"}, {"QRLabelArticulo2", "Ultimo"},
            {"QRLabelCliente1", "Primero"}, {"QRLabelCliente2", "Ultimo"},
            {"QRLabelGrupoClienteDesde", "Primero"}, {"QRLabelGrupoClienteHasta", "Ultimo"},
            {"QRLabelProveedor1", "01"}, {"QRLabelProveedor2", "02"},
            {"QRLabelFabricante1", "Primero"}, {"QRLabelFabricante2", "Ultimo"},
            {"QRLabelFecha1", "01/01/2024"}, {"QRLabelFecha2", "31/03/2024"},
        };
        // Comparing whole maps also checks the labels: a missing, extra or differently spelt one
        // fails, down to the capitals of QRLabelGAmaFin.
        QCOMPARE(t, esperado);
        // An empty series prints its text for empty.
        s.SerieInicial.clear();
        for (const auto &[etiqueta, texto] : TextosBloqueSeleccion(s))
            if (etiqueta == QLatin1String("QRLabelSerie1"))
                QCOMPARE(texto, QStringLiteral("Primera"));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include that follows
// is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_BeneficiosEstadisticas)
#include "tst_beneficiosestadisticas.moc"
