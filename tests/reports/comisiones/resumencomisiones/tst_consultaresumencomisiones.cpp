#include "platform/dataset/field.h"
#include "platform/dataset/memorydata.h"
#include "reports/comisiones/resumencomisiones/consultaresumencomisiones.h"
#include "core/modules/tdatosinformes.h"
#include "tests/reports/ventas/basepruebasventas.h"

#include <QTest>

#include <algorithm>
#include <cmath>

// Lets the type travel through QTest::addColumn and QFETCH, which store values by meta type. It
// has to stand at global scope and before the first use of the type as a column, so it cannot move
// into the anonymous namespace below.
Q_DECLARE_METATYPE(CobroResumenComisiones)

namespace {

// The statements of the summary as the data module writes them, up to their company line.
const QStringList kBase = {
    QStringLiteral("FROM RESUMENVENTAAGENTES"),
    QStringLiteral("  INNER JOIN FACTURASVENTA ON RESUMENVENTAAGENTES.FACTURAVENTA = FACTURASVENTA.IDFACTURASVENTA"),
    QStringLiteral("  INNER JOIN SERIESFACTURAS ON FACTURASVENTA.SERIEFACTURA = SERIESFACTURAS.IDSERIESFACTURAS"),
    QStringLiteral("  INNER JOIN AGENTESVENTA ON RESUMENVENTAAGENTES.AGENTEVENTA = AGENTESVENTA.IDAGENTESVENTA"),
    QStringLiteral("  INNER JOIN CLIENTES ON FACTURASVENTA.CLIENTE = CLIENTES.IDCLIENTES"),
    QStringLiteral("  INNER JOIN FORMASPAGO ON FACTURASVENTA.FORMAPAGO = FORMASPAGO.IDFORMASPAGO"),
    QStringLiteral("  LEFT OUTER JOIN TIPOSCLIENTES ON CLIENTES.TIPOCLIENTE = TIPOSCLIENTES.IDTIPOSCLIENTES"),
    QStringLiteral("  LEFT OUTER JOIN GRUPOSCLIENTES ON CLIENTES.GRUPOCLIENTES = GRUPOSCLIENTES.IDGRUPOSCLIENTES"),
    QStringLiteral("WHERE FACTURASVENTA.EMPRESA = :ParEmpresa")};

// The ORDER BY at the end is only a placeholder: sinCondiciones expects the order passed to
// ConsultasResumenComisiones in its place, directly after the company line when nothing is
// restricted.
QStringList textoDetalle()
{
    return QStringList{QStringLiteral("SELECT FACTURASVENTA.IDFACTURASVENTA, FACTURASVENTA.NUMERO,"
                                      " AGENTESVENTA.CODIGO AS CODIGOAGENTE_FICHA")}
           + kBase + QStringList{QStringLiteral("ORDER BY AGENTESVENTA.CODIGO")};
}

// Gives one row per invoice and agent, so invoice 3 comes twice. The series, number and agent
// columns lead the row because ORDER BY 1, 2, 3 refers to them by position; a column put in front
// of them would change the sort.
QStringList textoTotales()
{
    QStringList columnas;
    // The columns come from the same list that names the record's fields, so the two cannot drift
    // apart. Three cases: the pending amount is worked out and rounded to cents (100.00 with 99.49
    // collected gives 0.51), the taxable base is the agent's own from the summary table, and the
    // rest belong to the invoice and therefore repeat on each of its agents' rows.
    for (const QString &c : CamposTotalResumenComisiones())
        columnas << (c == QLatin1String("PENDIENTECOBRO")
                         ? QStringLiteral("F_REDONDEAR(FACTURASVENTA.TOTALFACTURA - FACTURASVENTA.IMPORTECOBRADO, 2) AS PENDIENTECOBRO")
                     : c == QLatin1String("TOTALBASEIMPONIBLE") ? QStringLiteral("RESUMENVENTAAGENTES.TOTALBASEIMPONIBLE")
                                                                : QStringLiteral("FACTURASVENTA.") + c);
    // DISTINCT compares whole rows, and the series and number are part of them, so invoices 4 and
    // 5 stay apart although their totals are equal.
    return QStringList{QStringLiteral("SELECT DISTINCT SERIESFACTURAS.CODIGO AS CODIGOSERIEFACTURA_FICHA, FACTURASVENTA.NUMERO,"
                                      " AGENTESVENTA.CODIGO AS CODIGOAGENTE_FICHA, ")
                       + columnas.join(QStringLiteral(", "))}
           + kBase + QStringList{QStringLiteral("ORDER BY 1, 2, 3")};
}

// The sample's company that holds the summary's edge cases (invoices 1001 to 1006).
const int kEmpresa = 3;

// Sets only the date flag and relies on the structure's defaults for the other boxes.
// sinCondiciones proves that this adds no condition at all, which the other tests depend on when
// they narrow a single criterion.
SeleccionResumenComisiones todo()
{
    SeleccionResumenComisiones s;
    s.FechasTodas = true;
    return s;
}

// Returns what follows the company line, that is, the added conditions and the order. If that line
// were missing, indexOf would give -1 and the whole statement would come back, so a comparison
// with the short expected list would fail rather than pass by accident.
QStringList condiciones(const ConsultaLineas &c)
{
    const QStringList &l = c.lineas();
    return l.mid(l.indexOf(kBase.last()) + 1);
}

// Creates the fields but adds no record; the totals test expects SumarTotalesResumenComisiones to
// leave exactly one. The caller owns the result.
std::unique_ptr<data::MemoryData> registroTotales()
{
    auto t = std::make_unique<data::MemoryData>();
    for (const QString &c : CamposTotalResumenComisiones())
        t->addField(c, data::FieldType::Float);
    return t;
}

} // namespace

// The summary's statements on the sample database, company 3: invoices 1 to 5 (1 collected in
// full, 2 nothing, 3 half with agents "01" and "02" on different bases, 4 and 5 with equal
// totals), and the generated invoices 1001 to 1006 of agent "01": 100.00 with 99.50, 99.49 and
// 120.00 collected, 0.30 with nothing, and credit notes of -100.00 with -100.00 and -50.00 (1004
// and 1006 to customer CG0001, which has no customer group or type).
class tst_ConsultaResumenComisiones : public QObject
{
    Q_OBJECT

    BasePruebasVentas m_base;

    // The result is a set of numbers without their series: invoice 3 appears once despite its two
    // agents, and A 5 and R 5 both show as 5. Row order and repeated rows have to be checked
    // another way, as orden() does.
    QSet<int> facturas(const SeleccionResumenComisiones &s, const QString &orden = {})
    {
        const ConsultasResultado c = ConsultasResumenComisiones(s, textoDetalle(), textoTotales(), orden);
        return m_base.enteros(c.filas, "NUMERO", kEmpresa);
    }

private slots:
    void initTestCase() { m_base.preparar({}); }
    void cleanupTestCase() { m_base.cerrar(); }

    void estadoDeCobro_data()
    {
        QTest::addColumn<CobroResumenComisiones>("cobro");
        QTest::addColumn<QString>("numeros");
        // Eleven numbers stand for twelve invoices, because 5 covers both A 5 and R 5.
        QTest::newRow("todas") << CobroResumenComisiones::Todas << "1,2,3,4,5,1001,1002,1003,1004,1005,1006";
        // 99.50 of 100 is collected, 99.49 is not; 0.30 with nothing is pending; 120 of 100 is
        // collected; a credit note collected in full is collected, half collected is pending.
        QTest::newRow("cobradas") << CobroResumenComisiones::Cobradas << "1,1001,1003,1005";
        // The two states must split the full list with no overlap: 4 collected and 7 pending make
        // the 11 numbers of "todas". Invoice 1001 has 0.50 left and counts as collected while 1004
        // has only 0.30 left and is pending, so a fixed allowance on the amount left cannot give
        // this result. Invoice 1006 has -50.00 left, so a plain test for a positive remainder
        // would lose it.
        QTest::newRow("pendientes") << CobroResumenComisiones::Pendientes << "2,3,4,5,1002,1004,1006";
    }
    void estadoDeCobro()
    {
        QFETCH(CobroResumenComisiones, cobro);
        QFETCH(QString, numeros);
        SeleccionResumenComisiones s = todo();
        s.Cobro = cobro;
        QCOMPARE(BasePruebasVentas::lista(facturas(s)), numeros);
        // The totals take the same condition.
        const ConsultasResultado c = ConsultasResumenComisiones(s, textoDetalle(), textoTotales(), {});
        QCOMPARE(BasePruebasVentas::lista(m_base.enteros(c.totales, "NUMERO", kEmpresa)), numeros);
    }

    // Everything on "Todos" and " Todas": only the company line and the order.
    void sinCondiciones()
    {
        const QString orden = OrderByResumenComisiones(OrdenTipoListadoResumenComisiones(0), false);
        const ConsultasResultado c = ConsultasResumenComisiones(todo(), textoDetalle(), textoTotales(), orden);
        QVERIFY(c.valida);
        QCOMPARE(condiciones(c.filas), QStringList{orden});
        QCOMPARE(condiciones(c.totales), QStringList{});
        // A detail text with neither the company line nor an ORDER BY must be reported as not
        // valid, even though the totals text beside it is well formed.
        QVERIFY(!ConsultasResumenComisiones(todo(), {QStringLiteral("SELECT 1 FROM X")}, textoTotales(), orden).valida);
    }

    void rangos_data()
    {
        QTest::addColumn<QString>("rango");
        QTest::addColumn<bool>("todos");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("numeros");
        // The rows with a ticked box also fill in narrower limits on purpose. If the box were
        // ignored, "agents ticked" would return 2,3,4 as "agents both" does, instead of the full
        // list.
        const QString todas = QStringLiteral("1,2,3,4,5,1001,1002,1003,1004,1005,1006");
        // Agents: invoice 1 and the generated ones "01", 2 "02", 3 "01" and "02", 4 "03", 5 "04";
        // the withholdings' invoice R 5 (a customer between 0000002 and 0000003) "01".
        QTest::newRow("agents ticked") << "agente" << true << "02" << "03" << todas;
        QTest::newRow("agents from") << "agente" << false << "03" << "" << "4,5";
        // Invoice 3 qualifies through its row for agent "01" alone, and 5 is here because of R 5,
        // since A 5 belongs to agent "04".
        QTest::newRow("agents to") << "agente" << false << "" << "01" << "1,3,5,1001,1002,1003,1004,1005,1006";
        QTest::newRow("agents both") << "agente" << false << "02" << "03" << "2,3,4";
        // With the box unticked, two empty limits mean no limit; they must not be compared as
        // empty codes.
        QTest::newRow("agents both empty") << "agente" << false << "" << "" << todas;
        // Customers: invoice n has customer 000000n; 1004 and 1006 customer CG0001, the others
        // 1001 to 1005 invoice 1's customer 0000001.
        QTest::newRow("customers ticked") << "cliente" << true << "0000002" << "0000002" << todas;
        // Codes compare as text, so CG0001 lies above 0000004 and brings in 1004 and 1006.
        QTest::newRow("customers from") << "cliente" << false << "0000004" << "" << "4,5,1004,1006";
        QTest::newRow("customers to") << "cliente" << false << "" << "0000001" << "1,1001,1002,1003,1005";
        QTest::newRow("customers both") << "cliente" << false << "0000002" << "0000003" << "2,3,5";
        // Series "A" holds every invoice but R 5; the numbers only with the series box unticked.
        QTest::newRow("numbers, series ticked") << "numero" << true << "2" << "3" << todas;
        // The series limits stay empty here, so only the numbers restrict. SeriesTodos governs
        // both the series and the number limits.
        QTest::newRow("numbers") << "numero" << false << "2" << "3" << "2,3";
        QTest::newRow("numbers from") << "numero" << false << "1001" << "" << "1001,1002,1003,1004,1005,1006";
        // A to-number beyond the column's range selects up to the last invoice.
        QTest::newRow("numbers to overflow") << "numero" << false << "5" << "9999999999" << "5,1001,1002,1003,1004,1005,1006";
        QTest::newRow("series other") << "serie" << false << "B" << "Z" << "5";
        // The list equals the full one even though R 5 is excluded, because A 5 supplies the same
        // number. The row above is the one that shows the series limits at work.
        QTest::newRow("series A") << "serie" << false << "A" << "A" << todas;
        // Payment methods: invoices 1, R 5 and the generated ones "CON", 2 "R30", 3 "R60", 4 "TRA",
        // A 5 "CHQ". Customer groups and types: invoices 1, 4 and 1001 to 1005 but 1004 "01",
        // 2 and both invoices 5 "02", 3 "03"; 1004 and 1006 none.
        QTest::newRow("payment methods ticked") << "formapago" << true << "R30" << "R60" << todas;
        QTest::newRow("payment methods") << "formapago" << false << "R30" << "R60" << "2,3";
        // "CHQ" sorts before "CON", so only A 5 remains; R 5 is paid by "CON" and does not
        // contribute to the 5.
        QTest::newRow("payment method to") << "formapago" << false << "" << "CHQ" << "5";
        QTest::newRow("customer groups ticked") << "grupo" << true << "02" << "02" << todas;
        QTest::newRow("customer groups") << "grupo" << false << "02" << "02" << "2,5";
        QTest::newRow("customer types ticked") << "tipo" << true << "03" << "" << todas;
        // Even with no upper limit, 1004 and 1006 drop out: their customer has no type, so the
        // joined code is null and meets no range comparison. With the box ticked the outer join
        // keeps them.
        QTest::newRow("customer types from") << "tipo" << false << "03" << "" << "3";
    }
    void rangos()
    {
        QFETCH(QString, rango);
        QFETCH(bool, todos);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, numeros);
        SeleccionResumenComisiones s = todo();
        // Maps the row's range name to the fields it fills. The last branch takes any other name
        // as the series, so a new range needs its own branch before it, or its rows would test the
        // series limits instead.
        if (rango == QLatin1String("agente")) {
            s.AgentesTodos = todos;
            s.AgenteDesde = desde;
            s.AgenteHasta = hasta;
        } else if (rango == QLatin1String("cliente")) {
            s.ClientesTodos = todos;
            s.ClienteDesde = desde;
            s.ClienteHasta = hasta;
        } else if (rango == QLatin1String("formapago")) {
            s.FormaPagoTodos = todos;
            s.FormaPagoDesde = desde;
            s.FormaPagoHasta = hasta;
        } else if (rango == QLatin1String("grupo")) {
            s.GrupoCliTodos = todos;
            s.GrupoClienteDesde = desde;
            s.GrupoClienteHasta = hasta;
        } else if (rango == QLatin1String("tipo")) {
            s.TiposCliTodos = todos;
            s.TipoClienteDesde = desde;
            s.TipoClienteHasta = hasta;
        } else if (rango == QLatin1String("numero")) {
            s.SeriesTodos = todos;
            s.NumeroFacturaDesde = desde;
            s.NumeroFacturaHasta = hasta;
        } else {
            s.SeriesTodos = todos;
            s.SerieFacturaDesde = desde;
            s.SerieFacturaHasta = hasta;
        }
        QCOMPARE(BasePruebasVentas::lista(facturas(s)), numeros);
    }

    // Invoice dates: 1 Dec, 15 Dec, 19 Dec, 27 Dec 2023, 5 Jan 2024 and the generated 1 Feb 2024;
    // last collections 30 days after each paid invoice (none for invoice 2 and the generated ones).
    void fechas()
    {
        SeleccionResumenComisiones s = todo();
        s.FechasTodas = false;
        // Both limits fall on invoice dates, those of invoices 2 and 4, so the test also shows
        // that each end is included.
        s.FechaDesde = QDate(2023, 12, 15);
        s.FechaHasta = QDate(2023, 12, 27);
        QCOMPARE(BasePruebasVentas::lista(facturas(s)), QStringLiteral("2,3,4"));
        // Ticked again so that only the collection dates restrict the second query.
        s.FechasTodas = true;
        s.FechasCobrosTodas = false;
        // Again both ends are exact: 19 Dec plus 30 days is 18 Jan for invoice 3, and 27 Dec plus
        // 30 days is 26 Jan for invoice 4. Invoice 2 has no collection date and must not appear.
        s.FechaCobroDesde = QDate(2024, 1, 18);
        s.FechaCobroHasta = QDate(2024, 1, 26);
        QCOMPARE(BasePruebasVentas::lista(facturas(s)), QStringLiteral("3,4"));
    }

    // The order list's columns in list order, the direction after the last column only.
    void orden()
    {
        QCOMPARE(OrderByResumenComisiones(OrdenTipoListadoResumenComisiones(1), true),
                 QStringLiteral("ORDER BY SERIESFACTURAS.CODIGO,FACTURASVENTA.NUMERO,AGENTESVENTA.CODIGO DESC"));
        // No entries give an empty text rather than a bare ORDER BY, which would not be valid SQL.
        QCOMPARE(OrderByResumenComisiones({}, false), QString());
        SeleccionResumenComisiones s = todo();
        // Series A with numbers 1 to 5 leaves out R 5 and the generated invoices, so six rows
        // remain: one per invoice, and two for invoice 3.
        s.SeriesTodos = false;
        s.SerieFacturaDesde = QStringLiteral("A");
        s.SerieFacturaHasta = QStringLiteral("A");
        s.NumeroFacturaDesde = QStringLiteral("1");
        s.NumeroFacturaHasta = QStringLiteral("5");
        // Writes each row as agent/number in the order the query delivers it. It captures s by
        // reference, so it uses the selection as it stands at each call.
        auto filas = [&](const QStringList &entradas, bool desc) {
            const ConsultasResultado c = ConsultasResumenComisiones(s, textoDetalle(), textoTotales(),
                                                                    OrderByResumenComisiones(entradas, desc));
            auto q = m_base.abrir(c.filas, kEmpresa);
            QStringList l;
            for (q->first(); !q->eof(); q->next())
                l << q->fieldByName(QStringLiteral("CODIGOAGENTE_FICHA"))->asString() + QLatin1Char('/')
                         + q->fieldByName(QStringLiteral("NUMERO"))->asString();
            return l.join(QLatin1Char(' '));
        };
        QCOMPARE(filas(OrdenTipoListadoResumenComisiones(0), false), QStringLiteral("01/1 01/3 02/2 02/3 03/4 04/5"));
        QCOMPARE(filas(OrdenTipoListadoResumenComisiones(1), false), QStringLiteral("01/1 02/2 01/3 02/3 03/4 04/5"));
        // DESC acts on the agent alone, the last column. Series and number still ascend, so the
        // only change from the line above is that invoice 3's rows swap to 02/3 01/3.
        QCOMPARE(filas(OrdenTipoListadoResumenComisiones(1), true), QStringLiteral("01/1 02/2 02/3 01/3 03/4 04/5"));
        // One column descending: invoice 3's two rows keep no order between them.
        const QStringList porNumero = filas({QStringLiteral("Numero Factura")}, true).split(QLatin1Char(' '));
        // Keeps just the part after the slash, "02/3" becoming "3", so the comparison does not
        // depend on which of invoice 3's agents comes first.
        QStringList numeros;
        for (const QString &f : porNumero)
            numeros << f.section(QLatin1Char('/'), 1);
        QCOMPARE(numeros.join(QLatin1Char(' ')), QStringLiteral("5 4 3 3 2 1"));
    }

    // The record: each invoice's amounts once (both equal invoices 4 and 5; invoice 3 once though
    // two agents share it) and the base of every agent; no rows, no values.
    void totales()
    {
        const ConsultasResultado c = ConsultasResumenComisiones(todo(), textoDetalle(), textoTotales(), {});
        auto q = m_base.abrir(c.totales, kEmpresa);
        auto registro = registroTotales();
        SumarTotalesResumenComisiones(*q, *registro);
        QCOMPARE(registro->recordCount(), 1);
        // The expected sums use EXISTS instead of a join: a join would repeat invoice 3 for each
        // of its agents and count its amounts twice.
        const QString facturasEmpresa = QStringLiteral(
            " FROM FACTURASVENTA F WHERE F.EMPRESA = 3 AND EXISTS (SELECT 1 FROM RESUMENVENTAAGENTES R"
            " WHERE R.FACTURAVENTA = F.IDFACTURASVENTA)");
        for (const char *campo : {"TOTALFACTURA", "TOTALBASE", "TOTALIVA", "IMPORTECOBRADO", "TOTALBRUTO", "TOTALCOSTE"}) {
            const double esperado = m_base.numero(QStringLiteral("SELECT SUM(F.%1)").arg(QLatin1String(campo)) + facturasEmpresa);
            QVERIFY2(std::abs(registro->fieldByName(QLatin1String(campo))->asFloat() - esperado) < 0.005, campo);
        }
        const double pendiente = m_base.numero(QStringLiteral("SELECT SUM(F.TOTALFACTURA - F.IMPORTECOBRADO)") + facturasEmpresa);
        // The margin is wider than for the other fields because the statement rounds each
        // invoice's pending amount before adding, while the expected sum is not rounded; small
        // differences can build up over the invoices.
        QVERIFY(std::abs(registro->fieldByName(QStringLiteral("PENDIENTECOBRO"))->asFloat() - pendiente) < 0.05);
        // Here the join is wanted: the base belongs to each agent's row, so both of invoice 3's
        // bases count.
        const double base = m_base.numero(QStringLiteral(
            "SELECT SUM(R.TOTALBASEIMPONIBLE) FROM RESUMENVENTAAGENTES R JOIN FACTURASVENTA F"
            " ON F.IDFACTURASVENTA = R.FACTURAVENTA WHERE F.EMPRESA = 3"));
        QVERIFY(std::abs(registro->fieldByName(QStringLiteral("TOTALBASEIMPONIBLE"))->asFloat() - base) < 0.005);
        // Invoices A 4 and A 5 alone: twice 1493.82.
        SeleccionResumenComisiones s = todo();
        s.SeriesTodos = false;
        s.SerieFacturaDesde = QStringLiteral("A");
        s.SerieFacturaHasta = QStringLiteral("A");
        s.NumeroFacturaDesde = QStringLiteral("4");
        s.NumeroFacturaHasta = QStringLiteral("5");
        auto q2 = m_base.abrir(ConsultasResumenComisiones(s, textoDetalle(), textoTotales(), {}).totales, kEmpresa);
        // The record still holds the totals of the first run. The new sum must replace them, not
        // add to them: 2987.64 is expected, where counting equal amounts only once would give
        // 1493.82.
        SumarTotalesResumenComisiones(*q2, *registro);
        QCOMPARE(registro->fieldByName(QStringLiteral("TOTALFACTURA"))->asFloat(), 2 * 1493.82);

        // No invoice has these numbers, so the query is empty. The record must still have its
        // single row, with the previous totals cleared to null rather than left in place or set to
        // zero.
        s.NumeroFacturaDesde = QStringLiteral("7000");
        s.NumeroFacturaHasta = QStringLiteral("7001");
        auto vacio = m_base.abrir(ConsultasResumenComisiones(s, textoDetalle(), textoTotales(), {}).totales, kEmpresa);
        SumarTotalesResumenComisiones(*vacio, *registro);
        QCOMPARE(registro->recordCount(), 1);
        for (const QString &c : CamposTotalResumenComisiones())
            QVERIFY2(registro->fieldByName(c)->isNull(), qPrintable(c));
    }

    // The print's record: a range whose box is ticked goes empty.
    void argumentos()
    {
        // The agents' box stays ticked, so their codes must be dropped, while the customers' box
        // is unticked and its code must pass through.
        SeleccionResumenComisiones s = todo();
        s.AgenteDesde = QStringLiteral("01");
        s.AgenteHasta = QStringLiteral("02");
        s.ClientesTodos = false;
        s.ClienteDesde = QStringLiteral("0000001");
        s.Cobro = CobroResumenComisiones::Pendientes;
        ArgumentosSeleccion a = ArgumentosResumenComisiones(s, 1, QStringLiteral("DEMO"));
        QCOMPARE(a.CodigoAgenteDesde, QString());
        QCOMPARE(a.CodigoClienteDesde, QStringLiteral("0000001"));
        QCOMPARE(a.TipoListado, 8952);
        QCOMPARE(a.Situacion, QStringLiteral("Facturas Pendientes de Cobro"));
        QCOMPARE(a.TipoOrdenacion, QStringLiteral("Por Factura / Agente"));
        QCOMPARE(a.TotalizarPorFamilia, 1);
        // The listing type decides the print code: 0 gives 8950 and 1 gives 8952, the same codes
        // the form's test expects when it prints.
        QCOMPARE(ArgumentosResumenComisiones(todo(), 0, {}).TipoListado, 8950);
    }

    // Every range reaches the print's record, codes and names, while its box is not ticked.
    void argumentosDeCadaRango()
    {
        using S = SeleccionResumenComisiones;
        using A = ArgumentosSeleccion;
        // Ties a box to one pair of limits in the selection and the pair that receives it in the
        // print's record. Pointers to members let a single loop check them all.
        struct Rango
        {
            bool S::*todos;
            QString S::*desde, S::*hasta;
            QString A::*adesde, A::*ahasta;
        };
        // A box that governs both codes and names has two rows here, one for each pair. A range
        // added to the selection needs its rows too, or nothing here would check that it reaches
        // the print.
        const Rango rangos[] = {
            {&S::ClientesTodos, &S::ClienteDesde, &S::ClienteHasta, &A::CodigoClienteDesde, &A::CodigoClienteHasta},
            {&S::ClientesTodos, &S::NombreClienteDesde, &S::NombreClienteHasta, &A::NombreClienteDesde, &A::NombreClienteHasta},
            {&S::SeriesTodos, &S::SerieFacturaDesde, &S::SerieFacturaHasta, &A::CodigoSerieDesde, &A::CodigoSerieHasta},
            {&S::AgentesTodos, &S::AgenteDesde, &S::AgenteHasta, &A::CodigoAgenteDesde, &A::CodigoAgenteHasta},
            {&S::AgentesTodos, &S::NombreAgenteDesde, &S::NombreAgenteHasta, &A::NombreAgenteDesde, &A::NombreAgenteHasta},
            {&S::FormaPagoTodos, &S::FormaPagoDesde, &S::FormaPagoHasta, &A::CodigoFormaPagoDesde, &A::CodigoFormaPagoHasta},
            {&S::FormaPagoTodos, &S::NombreFormaPagoDesde, &S::NombreFormaPagoHasta, &A::NombreFormaPagoDesde,
             &A::NombreFormaPagoHasta},
            {&S::GrupoCliTodos, &S::GrupoClienteDesde, &S::GrupoClienteHasta, &A::CodigoGrupoClienteDesde,
             &A::CodigoGrupoClienteHasta},
            {&S::GrupoCliTodos, &S::NombreGrupoClienteDesde, &S::NombreGrupoClienteHasta, &A::NombreGrupoClienteDesde,
             &A::NombreGrupoClienteHasta},
            {&S::TiposCliTodos, &S::TipoClienteDesde, &S::TipoClienteHasta, &A::CodigoTipoClienteDesde,
             &A::CodigoTipoClienteHasta},
            {&S::TiposCliTodos, &S::NombreTipoClienteDesde, &S::NombreTipoClienteHasta, &A::NombreTipoClienteDesde,
             &A::NombreTipoClienteHasta},
        };
        // Each pass starts from a fresh selection, so a box unticked for one range cannot affect
        // the next. "DE" and "HA" differ so that swapped ends would be noticed.
        for (const Rango &r : rangos) {
            S s = todo();
            s.*r.desde = QStringLiteral("DE");
            s.*r.hasta = QStringLiteral("HA");
            s.*r.todos = true;
            A a = ArgumentosResumenComisiones(s, 0, {});
            QCOMPARE(a.*r.adesde, QString());
            QCOMPARE(a.*r.ahasta, QString());
            s.*r.todos = false;
            a = ArgumentosResumenComisiones(s, 0, {});
            QCOMPARE(a.*r.adesde, QStringLiteral("DE"));
            QCOMPARE(a.*r.ahasta, QStringLiteral("HA"));
        }
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a source file
// and not in a header; Qt Test finds the slots through that generated code.
QTEST_MAIN(tst_ConsultaResumenComisiones)
#include "tst_consultaresumencomisiones.moc"
