/*
 * Checks how due dates are shared out between summary buckets and six detail tabs, and how the
 * query that supplies them is built. The cases feed hand-made rows to `Repartir` with a fixed
 * reference day and compare the resulting `Reparto` with expected values written out by hand, so
 * no database is needed. Most boundary cases come from a data table and pass through two helpers
 * that reduce a result to short text. The remaining tests cover the fields carried into the rows,
 * running totals per customer, ordering and tab totals, and finally the lines and parameters of
 * the query.
 */
#include "reports/cobros/comun/consultavencimientosdias.h"
#include "reports/cobros/comun/repartovencimientos.h"

#include <QtTest>

using namespace repartovencimientos;

namespace {

// Due dates in the tests are given as day offsets from this date, so an expected day count can be
// read straight from the offset.
const QDate kDia(2024, 3, 10);

// Builds a due date with fixed series, document and state, so a test spells out just what it
// varies. An `importe` of 0 means "same as `pendiente`", so a row with a zero amount and a pending
// balance must be set up by hand. Nothing forces `pendiente` to equal amount minus collected.
FilaVencimiento Fila(const QString &cliente, const QDateTime &fecha, double pendiente, double importe = 0,
                     double cobrado = 0)
{
    FilaVencimiento f;
    f.CodigoCliente = cliente;
    f.NombreCliente = u"Cliente "_qs + cliente;
    f.CodigoSerie = u"A"_qs;
    f.Documento = 1;
    f.NumeroVto = 1;
    f.FechaVto = fecha;
    f.Estado = u"P"_qs;
    f.ImporteVto = importe ? importe : pendiente;
    f.ImporteCobrado = cobrado;
    f.Pendiente = pendiente;
    return f;
}

// The one summary field that holds the amount ("" when none) and the tabs that list the row.
QString CuboResumen(const Reparto &r)
{
    if (r.Resumen.empty())
        return {};
    const FilaResumen &c = r.Resumen.front();
    const QList<QPair<QString, double>> cubos = {{u"YaVencidos"_qs, c.YaVencidos}, {u"A30"_qs, c.A30},
                                                 {u"A60"_qs, c.A60},               {u"A90"_qs, c.A90},
                                                 {u"A120"_qs, c.A120},             {u"AMas120"_qs, c.AMas120}};
    // Names of all non-zero buckets are joined, so an amount that landed in two of them would give
    // "A30A60" and fail the comparison instead of passing unnoticed. Just the first summary row is
    // read, which suits cases with one customer.
    QString s;
    for (const auto &[n, v] : cubos)
        if (v != 0)
            s += n;
    return s;
}

// Lists the indexes of the non-empty tabs in ascending order, such as "0,2". Tabs may overlap, so
// several indexes can be right, and an empty text means that no tab took the row.
QString Pestanas(const Reparto &r)
{
    QStringList t;
    for (int i = 0; i < 6; ++i)
        if (!r.Pestanas[size_t(i)].empty())
            t << QString::number(i);
    return t.join(u',');
}

} // namespace

// Qt Test runs the private slots as test functions and pairs each one with the `_data` slot of the
// same name, calling it once per row. Renaming one of a pair without the other breaks that link.
class TstRepartoVencimientos : public QObject
{
    Q_OBJECT

private slots:
    // Values in a row must follow the order and types of the columns declared here. Most rows sit
    // on a limit or one day or second to either side of it, where a changed comparison shows up
    // first.
    void limites_data()
    {
        QTest::addColumn<bool>("planificacion");
        QTest::addColumn<int>("dias");       // due day minus reference day
        QTest::addColumn<QTime>("hora");     // due date's time of day
        QTest::addColumn<QList<int>>("lim"); // d30, d60, d90, d120 (empty: defaults)
        QTest::addColumn<QString>("resumen");
        QTest::addColumn<QString>("pestanas");
        const QTime h0(0, 0);
        const QList<int> def;
        // Planning: the summary compares with R (12:43:46), the tabs with R0 (00:00).
        QTest::newRow("P dia anterior") << true << -1 << h0 << def << "YaVencidos" << "0";
        QTest::newRow("P dia referencia 00:00") << true << 0 << h0 << def << "YaVencidos" << "1";
        // The next two rows are one second apart: a date strictly before the reference time is
        // already overdue, while one equal to it opens the first bucket. The tab is the same for
        // both, since it takes the whole span from 00:00 of that day.
        QTest::newRow("P dia referencia 12:43:45") << true << 0 << QTime(12, 43, 45) << def << "YaVencidos" << "1";
        QTest::newRow("P dia referencia 12:43:46") << true << 0 << QTime(12, 43, 46) << def << "A30" << "1";
        QTest::newRow("P dia 1") << true << 1 << h0 << def << "A30" << "1";
        QTest::newRow("P dia 30") << true << 30 << h0 << def << "A30" << "1";
        // Falls between two tabs: tab 1 ends on day 30 at 00:00 and tab 2 starts on day 31 at
        // 00:00, so 15:00 on day 30 belongs to neither. The summary still counts it, past 12:43:46
        // and therefore in A60.
        QTest::newRow("P dia 30 por la tarde") << true << 30 << QTime(15, 0) << def << "A60" << "";
        QTest::newRow("P dia 31") << true << 31 << h0 << def << "A60" << "2";
        QTest::newRow("P dia 60") << true << 60 << h0 << def << "A60" << "2";
        QTest::newRow("P dia 61") << true << 61 << h0 << def << "A90" << "3";
        QTest::newRow("P dia 90") << true << 90 << h0 << def << "A90" << "3";
        QTest::newRow("P dia 91") << true << 91 << h0 << def << "A120" << "4";
        QTest::newRow("P dia 120") << true << 120 << h0 << def << "A120" << "4";
        // Planning expects no use of AMas120: beyond 120 days the summary stays in A120, while the
        // tabs do move on to tab 5.
        QTest::newRow("P dia 121") << true << 121 << h0 << def << "A120" << "5";
        QTest::newRow("P dia 1000") << true << 1000 << h0 << def << "A120" << "5";
        // A due date at R's own time 30, 60 or 90 days on opens the next bucket; the day's tab
        // ends at its 00:00.
        QTest::newRow("P dia 30 12:43:46") << true << 30 << QTime(12, 43, 46) << def << "A60" << "";
        QTest::newRow("P dia 60 12:43:46") << true << 60 << QTime(12, 43, 46) << def << "A90" << "";
        QTest::newRow("P dia 90 12:43:45") << true << 90 << QTime(12, 43, 45) << def << "A90" << "";
        QTest::newRow("P dia 90 12:43:46") << true << 90 << QTime(12, 43, 46) << def << "A120" << "";
        // Custom limits move the tabs but not the summary. With a first limit of 45, day 31 is
        // still in tab 1, yet its bucket remains A60, as with the default limits.
        QTest::newRow("P 45: dia 31") << true << 31 << h0 << QList<int>{45, 60, 90, 120} << "A60" << "1";
        QTest::newRow("P 45: dia 45") << true << 45 << h0 << QList<int>{45, 60, 90, 120} << "A60" << "1";
        QTest::newRow("P 45: dia 46") << true << 46 << h0 << QList<int>{45, 60, 90, 120} << "A60" << "2";
        // With limits 70, 60, 90 and 120, tab 1 covers days 0 to 70, tab 2 would run from 71 to 60
        // and so holds nothing, and tab 3 runs from 61 to 90. Day 65 is thus listed twice.
        QTest::newRow("P desordenados: 2 vacia, 1 y 3 solapan") << true << 65 << h0 << QList<int>{70, 60, 90, 120} << "A90"
                                                       << "1,3";
        // Here tab 3 would run from 61 to 40 and is empty, while tab 4 starts at 41, so day 45 is
        // in both tab 2 (31 to 60) and tab 4.
        QTest::newRow("P desordenados: solape") << true << 45 << h0 << QList<int>{30, 60, 40, 120} << "A60"
                                                << "2,4";
        // Ageing: backward from R; tab 5 stops 999 days back.
        QTest::newRow("A dia referencia") << false << 0 << h0 << def << "A30" << "";
        // In ageing a date after the reference time is not counted at all: no summary row and no
        // tab.
        QTest::newRow("A dia siguiente") << false << 1 << h0 << def << "" << "";
        QTest::newRow("A dia anterior 00:00") << false << -1 << h0 << def << "A30" << "0,1";
        // The tabs end at 00:00 of the day before, so 18:00 on that day is past their end, though
        // the summary accepts it as earlier than the reference time.
        QTest::newRow("A dia anterior por la tarde") << false << -1 << QTime(18, 0) << def << "A30" << "";
        QTest::newRow("A 29 dias") << false << -29 << h0 << def << "A30" << "0,1";
        // Midnight 30 days back is earlier than 12:43:46 of that day, so the summary already moves
        // to A60 while tab 1 still includes the day. The next row, at 13:00, falls on the other
        // side and stays in A30.
        QTest::newRow("A 30 dias") << false << -30 << h0 << def << "A60" << "0,1";
        QTest::newRow("A 30 dias 13:00") << false << -30 << QTime(13, 0) << def << "A30" << "0,1";
        QTest::newRow("A 31 dias") << false << -31 << h0 << def << "A60" << "0,2";
        QTest::newRow("A 60 dias") << false << -60 << h0 << def << "A90" << "0,2";
        QTest::newRow("A 61 dias") << false << -61 << h0 << def << "A90" << "0,3";
        QTest::newRow("A 90 dias") << false << -90 << h0 << def << "A120" << "0,3";
        QTest::newRow("A 91 dias") << false << -91 << h0 << def << "A120" << "0,4";
        QTest::newRow("A 119 dias") << false << -119 << h0 << def << "A120" << "0,4";
        QTest::newRow("A 120 dias") << false << -120 << h0 << def << "AMas120" << "0,4";
        QTest::newRow("A 121 dias") << false << -121 << h0 << def << "AMas120" << "0,5";
        QTest::newRow("A 999 dias") << false << -999 << h0 << def << "AMas120" << "0,5";
        // Tab 0 has no lower end, so it is the one tab that still lists a date older than 999
        // days.
        QTest::newRow("A 1000 dias") << false << -1000 << h0 << def << "AMas120" << "0";
        QTest::newRow("A 45: 31 dias") << false << -31 << h0 << QList<int>{45, 60, 90, 120} << "A60" << "0,1";
        QTest::newRow("A 45: 46 dias") << false << -46 << h0 << QList<int>{45, 60, 90, 120} << "A60" << "0,2";
        // The same overlap seen backwards: 45 days is within 31 to 60 and within 41 to 120, and
        // tab 0 adds its own copy.
        QTest::newRow("A desordenados: solape") << false << -45 << h0 << QList<int>{30, 60, 40, 120} << "A60"
                                                << "0,2,4";
    }

    void limites()
    {
        QFETCH(bool, planificacion);
        QFETCH(int, dias);
        QFETCH(QTime, hora);
        QFETCH(QList<int>, lim);
        QFETCH(QString, resumen);
        QFETCH(QString, pestanas);
        // An empty list leaves the default limits in place; otherwise the list must hold four
        // values, as they are read by position.
        LimitesDias l;
        if (!lim.isEmpty())
            l = {lim[0], lim[1], lim[2], lim[3]};
        const Reparto r = Repartir(planificacion ? Sentido::Planificacion : Sentido::Antiguedad,
                                   {Fila(u"1"_qs, QDateTime(kDia.addDays(dias), hora), 10)},
                                   ValorReferencia(kDia), l);
        QCOMPARE(CuboResumen(r), resumen);
        QCOMPARE(Pestanas(r), pestanas);
        // "A dia siguiente" yields no summary row, so `front()` may be called only after this
        // check.
        if (!r.Resumen.empty())
            QCOMPARE(r.Resumen.front().Total, 10.0);
    }

    void valoresDeLasFilas()
    {
        const QDateTime R = ValorReferencia(kDia);
        QCOMPARE(R, QDateTime(kDia, QTime(12, 43, 46)));
        // Planning: summary FechaValor R, detail R0; Dias = due day - reference day.
        FilaVencimiento propia = Fila(u"1"_qs, QDateTime(kDia.addDays(31), QTime(9, 0)), 5, 8, 3);
        propia.CodigoSerie = u"B"_qs;
        propia.Documento = 4711;
        propia.NumeroVto = 2;
        // Day 31 at 09:00 belongs to tab 2, which the `front()` calls below depend on. The
        // reference `d` points into `p`, so `p` must stay unchanged while `d` is in use.
        Reparto p = Repartir(Sentido::Planificacion, {propia}, R, {});
        // the detail row is the due date's own
        const FilaDetalle &d = p.Pestanas[2].front();
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro's arguments at the commas inside the braces.
        QCOMPARE((QStringList{d.Serie, QString::number(d.Documento), QString::number(d.NumeroVto), d.Codigo, d.Cliente,
                              d.Estado}),
                 (QStringList{u"B"_qs, u"4711"_qs, u"2"_qs, u"1"_qs, u"Cliente 1"_qs, u"P"_qs}));
        QCOMPARE(d.FechaVto, propia.FechaVto);
        QCOMPARE((QList<double>{d.Importe, d.Cobrado, d.Pendiente}), (QList<double>{8, 3, 5}));
        QCOMPARE(p.Resumen.front().FechaValor, R);
        QVERIFY(p.Resumen.front().ConYaVencidos);
        QCOMPARE(p.Pestanas[2].front().FechaValor, QDateTime(kDia, QTime(0, 0)));
        // Whole calendar days are counted: the 09:00 due time against 12:43:46 does not reduce the
        // 31.
        QCOMPARE(p.Pestanas[2].front().Dias, 31);
        // Ageing: detail FechaValor the day before; Dias = reference day - due day.
        Reparto a = Repartir(Sentido::Antiguedad, {Fila(u"1"_qs, QDateTime(kDia.addDays(-45), QTime(0, 0)), 5)}, R, {});
        QCOMPARE(a.Resumen.front().FechaValor, R);
        QVERIFY(!a.Resumen.front().ConYaVencidos);
        QCOMPARE(a.Pestanas[2].front().FechaValor, QDateTime(kDia.addDays(-1), QTime(0, 0)));
        // Counted from the reference day, 10 March back to 25 January, and not from the row's
        // `FechaValor`, which would give 44. Tab 0 holds the same due date and must show the same
        // count.
        QCOMPARE(a.Pestanas[2].front().Dias, 45);
        QCOMPARE(a.Pestanas[0].front().Dias, 45);
    }

    void totalAcumulado_data()
    {
        QTest::addColumn<QList<double>>("importes"); // one customer's due dates, in order
        QTest::addColumn<QList<int>>("diasCada");    // their days from the reference day
        QTest::addColumn<int>("filas");
        QTest::addColumn<double>("a30");
        QTest::addColumn<double>("a60");
        QTest::addColumn<double>("total");
        // The running total returns to 0 after the second amount, which drops the customer's row;
        // the 50 then starts a new one, with its amount in A60 alone.
        QTest::newRow("+100 -100 +50") << QList<double>{100, -100, 50} << QList<int>{5, 6, 40} << 1 << 0.0 << 50.0
                                       << 50.0;
        // Opposite amounts in different buckets still cancel: what decides is the customer's
        // total, not each bucket, so no row is left with 100 in A30 and -100 in A60.
        QTest::newRow("+100 -100") << QList<double>{100, -100} << QList<int>{5, 40} << 0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("+100 -40") << QList<double>{100, -40} << QList<int>{5, 40} << 1 << 100.0 << -40.0 << 60.0;
        // These decimals have no exact binary form, so plain addition of doubles need not end at
        // exactly 0. The row must disappear all the same.
        QTest::newRow("sin decimales sobrantes") << QList<double>{10.1, 20.2, -30.3} << QList<int>{5, 6, 7} << 0
                                                 << 0.0 << 0.0 << 0.0;
    }

    void totalAcumulado()
    {
        QFETCH(QList<double>, importes);
        QFETCH(QList<int>, diasCada);
        QFETCH(int, filas);
        QFETCH(double, a30);
        QFETCH(double, a60);
        QFETCH(double, total);
        std::vector<FilaVencimiento> v;
        for (int i = 0; i < importes.size(); ++i)
            v.push_back(Fila(u"7"_qs, QDateTime(kDia.addDays(diasCada[i]), QTime(0, 0)), importes[i]));
        const Reparto r = Repartir(Sentido::Planificacion, v, ValorReferencia(kDia), {});
        QCOMPARE(int(r.Resumen.size()), filas);
        // Cases that expect no row skip these comparisons, so the zeros in their last three
        // columns are just fillers.
        if (filas) {
            QCOMPARE(r.Resumen.front().A30, a30);
            QCOMPARE(r.Resumen.front().A60, a60);
            QCOMPARE(r.Resumen.front().Total, total);
        }
        // Every due date stays in the tabs, whatever the summary does.
        size_t enPestanas = 0;
        // The sum matches the input count because the planning tabs do not overlap with default
        // limits and these dates are at 00:00. In ageing, tab 0 would count most dates a second
        // time.
        for (const auto &p : r.Pestanas)
            enPestanas += p.size();
        QCOMPARE(enPestanas, size_t(importes.size()));
    }

    void ordenYTotales()
    {
        // Rows of three customers out of order: each table comes out ordered on the code
        // (case-insensitive), rows of one code in the order read; tab totals sum amount and
        // collected, the pending total is their difference.
        const QDateTime d(kDia.addDays(-40), QTime(0, 0));
        std::vector<FilaVencimiento> v = {Fila(u"b"_qs, d, 30, 50, 20), Fila(u"A"_qs, d, 10, 10, 0),
                                          Fila(u"c"_qs, d, 7, 9, 1), Fila(u"a2"_qs, d, 1, 4, 3)};
        v[1].Documento = 2;
        const Reparto r = Repartir(Sentido::Antiguedad, v, ValorReferencia(kDia), {});
        QStringList codigos;
        for (const auto &c : r.Resumen)
            codigos << c.Codigo;
        QCOMPARE(codigos, (QStringList{u"A"_qs, u"a2"_qs, u"b"_qs, u"c"_qs}));
        QStringList detalle;
        for (const auto &f : r.Pestanas[2])
            detalle << f.Codigo;
        // Forty days back puts every row in tab 2, and each customer has one row, so detail and
        // summary must give the same sequence of codes.
        QCOMPARE(detalle, codigos);
        QCOMPARE(r.Totales[2].Importe, 73.0);
        QCOMPARE(r.Totales[2].Cobrado, 24.0);
        // 73 - 24 = 49, whereas adding up the rows' own pending values gives 30 + 10 + 7 + 1 = 48.
        // Customer "c" is built with 9, 1 and 7 so that the two methods differ.
        QCOMPARE(r.Totales[2].Pendiente(), 49.0);
        QCOMPARE(r.Totales[0].Importe, 73.0);
        // Tab 1 ends 30 days back, so it gets nothing from rows 40 days old and its total stays at
        // 0.
        QCOMPARE(r.Totales[1].Importe, 0.0);
    }

    void consulta_data()
    {
        QTest::addColumn<QStringList>("rangos"); // eight ends, in the statement's order
        QTest::addColumn<bool>("consolidar");
        QTest::addColumn<int>("empresa");
        QTest::newRow("Todos") << QStringList(8, QString()) << false << 1;
        QTest::newRow("un cliente") << QStringList{u"000123"_qs, u"000123"_qs, {}, {}, {}, {}, {}, {}} << false << 2;
        // Covers ranges open at one end: a zone with just a start and a route with just a finish.
        QTest::newRow("agente, zona y ruta") << QStringList{{}, {}, u"01"_qs, u"03"_qs, u"Z1"_qs, {}, {}, u"R9"_qs}
                                            << false << 1;
        QTest::newRow("consolidando") << QStringList(8, QString()) << true << 1;
    }

    void consulta()
    {
        QFETCH(QStringList, rangos);
        QFETCH(bool, consolidar);
        QFETCH(int, empresa);
        // Filled by position, so the order of `rangos` has to match the members: start and end of
        // customer, agent, zone and route, then the consolidation flag.
        SeleccionVencimientosDias s{rangos[0], rangos[1], rangos[2], rangos[3],
                                    rangos[4], rangos[5], rangos[6], rangos[7], consolidar};
        const ConsultaLineas c = ConsultaVencimientosDias(s, empresa);
        QCOMPARE(c.lineas().size(), 17);
        QCOMPARE(c.lineas().at(12), u"FROM PrbuscarDocumentoCobroAXDias("_qs);
        const QStringList nombres = {u"ParClienteInicial"_qs, u"ParClienteFinal"_qs, u"ParAgenteInicial"_qs,
                                     u"ParAgenteFinal"_qs,    u"ParZonaInicial"_qs,  u"ParZonaFinal"_qs,
                                     u"ParRutaInicial"_qs,    u"ParRutaFinal"_qs};
        // Eight range ends plus the company.
        QCOMPARE(c.parametros().size(), 9);
        for (int i = 0; i < 8; ++i) {
            const QVariant v = c.parametro(nombres[i]);
            QVERIFY2(!v.isNull(), qPrintable(nombres[i])); // an open end is an empty text, not null
            QCOMPARE(v.toString(), rangos[i]);
            // A value bound under a name that the statement does not mention would have no effect,
            // so the marker is looked for in the text as well.
            QVERIFY(c.lineas().join(u'\n').contains(u':' + nombres[i]));
        }
        // Consolidating replaces the company with -1, whatever company was passed in.
        QCOMPARE(c.parametro(u"ParEmpresa"_qs).toInt(), consolidar ? -1 : empresa);
    }
};

// Provides a `main` without a graphical application, so the tests can run where there is no
// display.
QTEST_GUILESS_MAIN(TstRepartoVencimientos)
#include "tst_repartovencimientos.moc"
