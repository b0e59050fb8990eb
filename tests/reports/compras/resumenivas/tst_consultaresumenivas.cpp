/*
 * Builds selections for the purchase VAT summary, hands them to ConstruirConsultasResumenIVAS and
 * runs the resulting statements on a sample database, comparing rows and sums with SQL written
 * separately here. The tests share one database, opened before the first of them and closed after
 * the last, and start from the unrestricted selection of todas(). Criteria, base cases, orderings
 * and printing are data driven: a slot ending in _data fills a table, and the slot of the same
 * name runs once per row. In the criteria table a row pairs a change to the selection with the SQL
 * condition that should pick the same invoices. The orderings and the printing types are checked
 * by mode, 1 for rows per base and 0 for rows per invoice, and by item within the mode.
 */
#include "core/modules/tdatosinformes.h"
#include "reports/compras/resumenivas/consultaresumenivas.h"
#include "tests/reports/ventas/basepruebasventas.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

using Cambio = std::function<void(SeleccionResumenIVAS &)>;
// Lets the test table carry a std::function inside a QVariant, which addColumn and QFETCH need.
// The macro has to stay at global scope, before the first use of the type in a column.
Q_DECLARE_METATYPE(Cambio)

namespace {

// Company 1 has the purchase invoices A 1 (two national bases, paid in part), A 2 (one
// intra-community base, nothing paid) and, at the edges, A 700 (no bases, paid in full,
// transferred, no postcode nor reference), A 701 (two national and two intra-community bases,
// paid beyond its total, withholding) and A 702 (one national base with surcharge, paid in full,
// transferred, no reference).
const QString kPropia = QStringLiteral(
    "SELECT F.IDFACTURASCOMPRA FROM FACTURASCOMPRA F"
    " LEFT JOIN PROVEEDORES P ON P.IDPROVEEDORES = F.PROVEEDOR"
    " LEFT JOIN SERIESFACTURAS S ON S.IDSERIESFACTURAS = F.SERIEFACTURA"
    " LEFT JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = F.FORMAPAGO"
    " WHERE F.EMPRESA = 1 AND (%1)");

// The national bases of an invoice with a VAT type of the condition.
const QString kConIVA = QStringLiteral(
    "EXISTS (SELECT 1 FROM BASESFACTURACOMPRA B JOIN TABLAIVA T ON T.IDTABLAIVA = B.IVA"
    " WHERE B.FACTURA = F.IDFACTURASCOMPRA AND %1)");

// Gives the set as sorted text, so {7, 3} becomes "3,7". A QSet has no defined order, and without
// the sort two equal sets could compare as different texts. The same text also fills the IN (...)
// lists, where an empty set would leave invalid SQL, so callers replace it with "0" there.
QString lista(QSet<int> s)
{
    QList<int> l(s.begin(), s.end());
    std::sort(l.begin(), l.end());
    QStringList t;
    for (int i : l)
        t << QString::number(i);
    return t.join(QLatin1Char(','));
}

// The date box is ticked here explicitly, while the other fields keep the defaults of the
// structure. Tests that restrict something have to untick the matching box as well as fill in its
// values.
SeleccionResumenIVAS todas()
{
    SeleccionResumenIVAS s;
    s.FechasTodas = true;
    return s;
}

} // namespace

// The statements of the purchase VAT summary on the sample database: each criterion against the
// invoices the test picks with statements of its own, the per-base rows of the four base cases,
// the totals and the orderings.
class tst_ConsultaResumenIVAS : public QObject
{
    Q_OBJECT

    BasePruebasVentas m_base;

    // The condition lands inside the parentheses of kPropia, so an OR in it cannot escape the
    // filter on company 1. It may use the aliases F, P, S and FP. The left joins keep invoices
    // without a supplier, series or payment method.
    QSet<int> propias(const QString &condicion) const { return m_base.enteros(kPropia.arg(condicion)); }
    // Turns a number of series A in company 1 into the database id, so the tests can speak of A 1
    // or A 701 without fixing generated keys.
    int id(int numero) const
    {
        return int(m_base.numero(QStringLiteral("SELECT F.IDFACTURASCOMPRA FROM FACTURASCOMPRA F JOIN SERIESFACTURAS S"
                                                " ON S.IDSERIESFACTURAS = F.SERIEFACTURA WHERE F.EMPRESA = 1"
                                                " AND S.CODIGO = 'A' AND F.NUMERO = %1")
                                     .arg(numero)));
    }
    // Reads the row the query stands on after opening and does not move further, so it suits the
    // statements of totals that return a single row.
    double valor(const ConsultaLineas &c, const char *campo) const
    {
        auto q = m_base.abrir(c);
        return q->fieldByName(QLatin1String(campo))->asFloat();
    }

private slots:
    // Qt Test calls this once, not before every slot. Tests therefore see the same data, and one
    // that wrote to the database would change the expected results of those that run later.
    void initTestCase() { m_base.preparar({}); }
    void cleanupTestCase() { m_base.cerrar(); }

    // Each criterion on every statement: the per-invoice rows and totals follow the test's own
    // choice, the per-base rows and the totals per VAT rate add the VAT type where TABLAIVA is
    // joined; a VAT range never reaches the per-invoice statements.
    void criterios_data()
    {
        // The order of the three columns must match the order in which fila streams its values. An
        // empty condicionIVA means that the criterion does not look at VAT types.
        QTest::addColumn<Cambio>("cambio");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QString>("condicionIVA");
        // Taking a Cambio parameter converts each generic lambda to the exact type of the column.
        // Streaming the lambda itself would not match what QFETCH asks for.
        auto fila = [](const char *n, Cambio c, const char *cond, const char *iva = "") {
            QTest::newRow(n) << c << QString::fromUtf8(cond) << QString::fromUtf8(iva);
        };
        fila("pendientes de pago", [](auto &s) { s.Situacion = 1; }, "F.IMPORTEPAGADO = 0");
        // Equality is strict: A 701, with a total of 273.50 and 300 paid, counts neither as paid
        // nor as partly paid.
        fila("pagadas: igual al total", [](auto &s) { s.Situacion = 2; }, "F.IMPORTEPAGADO = F.TOTALFACTURA");
        // A 1 falls here, with 88 paid out of 176.
        fila("parcialmente pagadas", [](auto &s) { s.Situacion = 3; },
             "F.IMPORTEPAGADO > 0 AND F.IMPORTEPAGADO < F.TOTALFACTURA");
        fila("traspasadas", [](auto &s) { s.TipoDocumento = 1; }, "F.CONTABILIZADO = 1");
        fila("no traspasadas", [](auto &s) { s.TipoDocumento = 2; }, "F.CONTABILIZADO = 0");
        fila("con retención", [](auto &s) { s.TipoDocumento = 3; }, "F.IMPORTERETENCION > 0");
        fila("sin retención", [](auto &s) { s.TipoDocumento = 4; }, "F.IMPORTERETENCION = 0");
        fila("proveedores",
             [](auto &s) {
                 s.ProveedoresTodos = false;
                 s.ProveedorDesde = QStringLiteral("02");
                 s.ProveedorHasta = QStringLiteral("03");
             },
             "P.CODIGO BETWEEN '02' AND '03'");
        // An empty upper limit leaves the range open, so the expected condition has a lower bound
        // alone.
        fila("sólo el proveedor desde",
             [](auto &s) {
                 s.ProveedoresTodos = false;
                 s.ProveedorDesde = QStringLiteral("03");
             },
             "P.CODIGO >= '03'");
        fila("formas de pago",
             [](auto &s) {
                 s.FormaPagoTodas = false;
                 s.FormaPagoDesde = QStringLiteral("R60");
                 s.FormaPagoHasta = QStringLiteral("TRA");
             },
             "FP.CODIGO BETWEEN 'R60' AND 'TRA'");
        // The numbers are typed as text but must be compared as numbers: from 2 to 700 takes in A
        // 2 and A 700 and leaves out A 1, A 701 and A 702.
        fila("series y números",
             [](auto &s) {
                 s.SeriesTodas = false;
                 s.SerieDesde = s.SerieHasta = QStringLiteral("A");
                 s.NumeroDesde = QStringLiteral("2");
                 s.NumeroHasta = QStringLiteral("700");
             },
             "S.CODIGO = 'A' AND F.NUMERO BETWEEN 2 AND 700");
        // 9999999999 does not fit in a 32-bit integer, whose maximum is 2147483647. The limit must
        // neither fail nor wrap round to a small number, so the expected result depends on the
        // lower bound alone and keeps A 701 and A 702.
        fila("sólo el número hasta, más allá del entero",
             [](auto &s) {
                 s.SeriesTodas = false;
                 s.NumeroHasta = QStringLiteral("9999999999");
                 s.NumeroDesde = QStringLiteral("701");
             },
             "F.NUMERO >= 701");
        fila("prefijo del código postal", [](auto &s) { s.CPTodos = false; s.CodigoPostal = QStringLiteral("28"); },
             "F.CODIGOPOSTALPROVEEDOR STARTING WITH '28'");
        // Unticking the box filters even with nothing typed: invoices with a null postcode, such
        // as A 700, drop out.
        fila("código postal vacío: los que lo tienen", [](auto &s) { s.CPTodos = false; },
             "F.CODIGOPOSTALPROVEEDOR IS NOT NULL");
        fila("referencia contenida", [](auto &s) { s.ReferenciaTodos = false; s.Referencia = QStringLiteral("C-7"); },
             "F.REFERENCIAALBARAN CONTAINING 'C-7'");
        // As with the postcode, an empty text still demands a value, which leaves out A 700 and A
        // 702.
        fila("referencia vacía: las que la tienen", [](auto &s) { s.ReferenciaTodos = false; },
             "F.REFERENCIAALBARAN IS NOT NULL");
        // The upper limit is exclusive at the start of the following day. An invoice of 6 January
        // at 18:00 is inside, and one of 7 January at 00:00 is outside, whereas comparing with 6
        // January at midnight would lose the whole last day.
        fila("fechas, el último día entero",
             [](auto &s) {
                 s.FechasTodas = false;
                 s.FechasDesde = QDate(2024, 1, 3);
                 s.FechasHasta = QDate(2024, 1, 6);
             },
             "F.FECHAALTAFACTURA >= '03-JAN-2024' AND F.FECHAALTAFACTURA < '07-JAN-2024'");
        // The invoice condition is always true because a VAT range must leave the per-invoice
        // statements complete. The second condition narrows the per-base rows and the totals per
        // rate.
        fila("tipos de IVA",
             [](auto &s) {
                 s.TipoIvasTodos = false;
                 s.TipoIvaDesde = s.TipoIvaHasta = QStringLiteral("G");
             },
             "1 = 1", "T.CODIGO = 'G'");
        fila("tipo de IVA desde",
             [](auto &s) {
                 s.TipoIvasTodos = false;
                 s.TipoIvaDesde = QStringLiteral("R");
             },
             "1 = 1", "T.CODIGO >= 'R'");
    }

    void criterios()
    {
        QFETCH(Cambio, cambio);
        QFETCH(QString, condicion);
        QFETCH(QString, condicionIVA);
        SeleccionResumenIVAS s = todas();
        cambio(s);
        const ConsultasResumenIVAS c = ConstruirConsultasResumenIVAS(s);
        const QSet<int> todasLasFacturas = propias(QStringLiteral("1 = 1"));
        // Pins the five invoices the expectations rest on, so a change in the sample data shows up
        // here first and not as a puzzling difference further down.
        QCOMPARE(todasLasFacturas.size(), 5);
        const QSet<int> esperadas = propias(condicion);
        // The text ") AND (" closes the parenthesis opened by kPropia and opens another, giving
        // AND (1 = 1) AND (EXISTS (...)). Both conditions stay grouped whatever operators they
        // contain.
        const QSet<int> esperadasIVA =
            condicionIVA.isEmpty() ? esperadas : propias(condicion + QStringLiteral(") AND (") + kConIVA.arg(condicionIVA));
        // The criterion changes the result.
        QVERIFY(esperadasIVA != todasLasFacturas);
        QCOMPARE(lista(m_base.enteros(c.facturas, "IDFACTURASCOMPRA")), lista(esperadas));
        // Ids are compared as a set, so the repeated rows of an invoice with several bases count
        // once: A 701 has four rows here but one id. The number of rows is checked in
        // filasPorBase.
        QCOMPARE(lista(m_base.enteros(c.bases, "IDFACTURASCOMPRA")), lista(esperadasIVA));
        // Keeps IN (...) valid SQL if a condition matches no invoice.
        const QString ids = esperadas.isEmpty() ? QStringLiteral("0") : lista(esperadas);
        QCOMPARE(valor(c.totalesFacturas, "SUMATOTALFACTURA"),
                 m_base.numero(QStringLiteral("SELECT SUM(TOTALFACTURA) FROM FACTURASCOMPRA WHERE IDFACTURASCOMPRA IN (%1)")
                                   .arg(ids)));
        // Overpaid invoices count with a negative amount: A 701 contributes 273.50 - 300 = -26.50
        // and is not cut off at zero.
        QCOMPARE(valor(c.totalesFacturas, "SUMAPENDIENTEPAGO"),
                 m_base.numero(QStringLiteral("SELECT SUM(TOTALFACTURA - IMPORTEPAGADO) FROM FACTURASCOMPRA"
                                              " WHERE IDFACTURASCOMPRA IN (%1)").arg(ids)));
        // The totals per VAT rate: the national bases of the chosen invoices, of the VAT range.
        auto q = m_base.abrir(c.totalesTipos);
        // Adds the rates together, since the criterion decides which bases enter. How they split
        // by rate is checked in totalesPorBase.
        double base = 0;
        for (q->first(); !q->eof(); q->next())
            base += q->fieldByName("SUMABASE")->asFloat();
        const QString idsIVA = esperadasIVA.isEmpty() ? QStringLiteral("0") : lista(esperadasIVA);
        // An absolute margin of half a cent absorbs the rounding of adding in floating point here
        // and in the database there. It also works when the expected sum is zero, where a relative
        // comparison would be too strict.
        QVERIFY(std::abs(base - m_base.numero(QStringLiteral(
                                    "SELECT SUM(B.BASEIMPONIBLE) FROM BASESFACTURACOMPRA B JOIN TABLAIVA T"
                                    " ON T.IDTABLAIVA = B.IVA WHERE B.FACTURA IN (%1) AND %2")
                                                  .arg(idsIVA, condicionIVA.isEmpty() ? QStringLiteral("1 = 1") : condicionIVA)))
                < 0.005);
        // The VAT lines only where TABLAIVA is joined.
        for (const ConsultaLineas *sin : {&c.facturas, &c.totalesFacturas})
            QVERIFY(!sin->lineas().join(QLatin1Char(' ')).contains(QStringLiteral("TABLAIVA")));
        // Every value is bound: no typed text in the statements.
        for (const ConsultaLineas *k : {&c.facturas, &c.totalesFacturas, &c.bases, &c.totalesBases, &c.totalesTipos})
            for (const QString &l : k->lineas())
                QVERIFY2(!l.contains(QLatin1Char('\'')) && !l.contains(QLatin1Char('%')), qPrintable(l));
    }

    // "Todas " of the series ignores typed numbers; unticked without a choice adds nothing.
    void seriesYNumeros()
    {
        SeleccionResumenIVAS s = todas();
        s.NumeroDesde = QStringLiteral("700");
        // Compares the text of the statements and not their rows, so an added condition is noticed
        // even if it would not change the result on this data.
        QCOMPARE(ConstruirConsultasResumenIVAS(s).facturas.lineas(), ConstruirConsultasResumenIVAS(todas()).facturas.lineas());
        s.SeriesTodas = false;
        // With the series box unticked the typed 700 would now restrict the invoices, so it has to
        // be cleared to test the case without a choice.
        s.NumeroDesde.clear();
        QCOMPARE(ConstruirConsultasResumenIVAS(s).facturas.lineas(), ConstruirConsultasResumenIVAS(todas()).facturas.lineas());
        // The "%" of the postcode and the reference travel in the bound values.
        s.CPTodos = false;
        // The quotes in these two values would alter the statement if they were pasted into its
        // text. As bound values they are ordinary characters to search for.
        s.CodigoPostal = QStringLiteral("2'");
        s.ReferenciaTodos = false;
        s.Referencia = QStringLiteral("X' OR '1'='1");
        const ConsultasResumenIVAS c = ConstruirConsultasResumenIVAS(s);
        // The postcode gets a wildcard at the end, for a search by prefix, and the reference one
        // at each side, for a search of contained text.
        QCOMPARE(c.facturas.parametro(QStringLiteral("ParCodigoPostal")).toString(), QStringLiteral("2'%"));
        QCOMPARE(c.facturas.parametro(QStringLiteral("ParReferencia")).toString(), QStringLiteral("%X' OR '1'='1%"));
        // The quoted texts are matched literally and no sample invoice has them, so the result is
        // empty.
        QVERIFY(m_base.enteros(c.facturas, "IDFACTURASCOMPRA").isEmpty());
    }

    // The per-base rows of the four base cases, with their TOTALES and PENDIENTEPAGO.
    void filasPorBase_data()
    {
        // The lists of bases, totals and VAT codes must be written in ascending order, because the
        // test sorts what it reads before comparing. The pending amounts are sorted on both sides
        // and may come in any order.
        QTest::addColumn<int>("numero");
        QTest::addColumn<QList<double>>("bases");
        QTest::addColumn<QList<double>>("totales");
        QTest::addColumn<QList<double>>("pendientes");
        QTest::addColumn<QStringList>("codigosIVA");
        // No bases: one row of zeros.
        QTest::newRow("sin bases") << 700 << QList<double>{0} << QList<double>{0} << QList<double>{0} << QStringList{""};
        // Two national bases.
        QTest::newRow("dos nacionales") << 1 << QList<double>{50, 100} << QList<double>{55, 121}
                                        << QList<double>{55 - 88, 121 - 88} << QStringList{"G", "R"};
        // Only an intra-community base: its base, without VAT in TOTALES, with it in PENDIENTEPAGO.
        QTest::newRow("intracomunitaria") << 2 << QList<double>{200} << QList<double>{200} << QList<double>{242}
                                          << QStringList{""};
        // Two national and two intra-community: four rows, each with national values.
        QTest::newRow("dos y dos") << 701 << QList<double>{50, 50, 100, 100} << QList<double>{55, 55, 121, 121}
                                   << QList<double>{55 - 300, 55 - 300, 121 - 300, 121 - 300}
                                   << QStringList{"G", "G", "R", "R"};
    }

    // Each row subtracts the whole amount paid, not a share of it. For A 1, with 88 paid, the base
    // of 50 at 10 % gives 55 and -33 pending, and the base of 100 at 21 % gives 121 and 33. In A
    // 701 the two national bases combine with the two intra-community ones into 2 x 2 = 4 rows, so
    // each national value appears twice.
    void filasPorBase()
    {
        QFETCH(int, numero);
        QFETCH(QList<double>, bases);
        QFETCH(QList<double>, totales);
        QFETCH(QList<double>, pendientes);
        QFETCH(QStringList, codigosIVA);
        SeleccionResumenIVAS s = todas();
        s.SeriesTodas = false;
        // Equal limits select a single number. No series is given, which is why the loop also
        // checks the invoice id of each row.
        s.NumeroDesde = s.NumeroHasta = QString::number(numero);
        auto q = m_base.abrir(ConstruirConsultasResumenIVAS(s).bases);
        QList<double> b, t, p;
        QStringList iva;
        for (q->first(); !q->eof(); q->next()) {
            b << q->fieldByName("BASEIMPONIBLE")->asFloat();
            t << q->fieldByName("TOTALES")->asFloat();
            p << q->fieldByName("PENDIENTEPAGO")->asFloat();
            iva << q->fieldByName("CODIGOIVA")->asString();
            QCOMPARE(q->fieldByName("IDFACTURASCOMPRA")->asInteger(), id(numero));
        }
        // Every column is sorted by itself, which makes the comparison independent of the row
        // order. It checks the values of each column, not how they pair up within a row.
        std::sort(b.begin(), b.end());
        std::sort(t.begin(), t.end());
        std::sort(p.begin(), p.end());
        std::sort(iva.begin(), iva.end());
        std::sort(pendientes.begin(), pendientes.end());
        QCOMPARE(b, bases);
        QCOMPARE(t, totales);
        QCOMPARE(p, pendientes);
        QCOMPARE(iva, codigosIVA);
    }

    // The per-base totals are the invoice headers' sums; a VAT range joins the bases and repeats an
    // invoice once per joined base row, as the Part pins it.
    void totalesPorBase()
    {
        // Without a VAT range each invoice counts once, however many bases it has: A 701 adds
        // 273.50 although it gives four per-base rows.
        const ConsultasResumenIVAS c = ConstruirConsultasResumenIVAS(todas());
        QCOMPARE(valor(c.totalesBases, "SUMATOTALFACTURA"),
                 m_base.numero(QStringLiteral("SELECT SUM(TOTALFACTURA) FROM FACTURASCOMPRA WHERE EMPRESA = 1")));
        QCOMPARE(valor(c.totalesBases, "SUMATOTALPORTESMASGASTOS"),
                 m_base.numero(QStringLiteral("SELECT SUM(TOTALPORTES + TOTALGASTOS) FROM FACTURASCOMPRA WHERE EMPRESA = 1")));
        SeleccionResumenIVAS s = todas();
        s.TipoIvasTodos = false;
        s.TipoIvaDesde = s.TipoIvaHasta = QStringLiteral("G");
        // The expected sum is 176 + 547 + 252.40 = 975.40, while counting each invoice once would
        // give 701.90. Removing the repetition from the statement would therefore fail this check.
        const ConsultasResumenIVAS g = ConstruirConsultasResumenIVAS(s);
        // A 1 once (176.00), A 701 twice (its G base times its two intra-community bases), A 702 once.
        QVERIFY(std::abs(valor(g.totalesBases, "SUMATOTALFACTURA") - (176.0 + 2 * 273.5 + 252.4)) < 0.005);
        // A VAT range given in the box ticked changes nothing.
        s.TipoIvasTodos = true;
        QCOMPARE(ConstruirConsultasResumenIVAS(s).totalesBases.lineas(), c.totalesBases.lineas());
        // The totals per VAT rate take national bases only, per VAT type and percentages.
        auto q = m_base.abrir(c.totalesTipos);
        // SUMABIR is the base plus its VAT plus its surcharge, so a base of 100 at 21 % without
        // surcharge contributes 121.
        double bir = 0;
        int filas = 0;
        for (q->first(); !q->eof(); q->next(), ++filas)
            bir += q->fieldByName("SUMABIR")->asFloat();
        QCOMPARE(filas, 3); // G 21 %, G 21 % + 5.2 %, R 10 %
        // Each rate's VAT and surcharge are its own bases' amounts.
        for (q->first(); !q->eof(); q->next()) {
            // Selects the bases of the current row by its two percentages, which are enough to
            // tell the three sample groups apart. A null surcharge percentage is taken as 0, so
            // bases without surcharge join the 21 % and 10 % groups and not the one with 5.2 %.
            const QString donde = QStringLiteral(" FROM BASESFACTURACOMPRA B JOIN FACTURASCOMPRA F ON F.IDFACTURASCOMPRA ="
                                                 " B.FACTURA WHERE F.EMPRESA = 1 AND B.PORCENTAJEIVA = %1 AND"
                                                 " COALESCE(B.PORCENTAJERECARGO, 0) = %2")
                                      .arg(q->fieldByName("PORCENTAJEIVA")->asFloat())
                                      .arg(q->fieldByName("PORCENTAJERECARGO")->asFloat());
            QVERIFY(std::abs(q->fieldByName("SUMAIVA")->asFloat()
                             - m_base.numero(QStringLiteral("SELECT SUM(B.IMPORTEIVA)") + donde)) < 0.005);
            // The outer COALESCE gives 0 for a rate whose bases have no surcharge amount at all,
            // where SUM would return null.
            QVERIFY(std::abs(q->fieldByName("SUMARECARGO")->asFloat()
                             - m_base.numero(QStringLiteral("SELECT COALESCE(SUM(B.IMPORTERECARGO), 0)") + donde)) < 0.005);
        }
        QVERIFY(std::abs(bir - m_base.numero(QStringLiteral(
                                   "SELECT SUM(B.BASEIMPONIBLE + B.IMPORTEIVA + B.IMPORTERECARGO) FROM BASESFACTURACOMPRA B"
                                   " JOIN FACTURASCOMPRA F ON F.IDFACTURASCOMPRA = B.FACTURA WHERE F.EMPRESA = 1")))
                < 0.005);
        // Before any run: the whole company grouped by percentages.
        auto inicial = m_base.abrir(ConsultaTotalesTiposIVAInicial());
        // Counts the groups of the statement that takes no selection; they must be as many as
        // those of the unrestricted selection above.
        int grupos = 0;
        for (inicial->first(); !inicial->eof(); inicial->next())
            ++grupos;
        QCOMPARE(grupos, 3);
    }

    // The orderings: both labels, the ORDER BY, and the per-base rows sorted by its first key.
    void ordenaciones_data()
    {
        // The column nombre chooses between name and code when ordering by supplier. primera is
        // the SQL key placed before series and number, empty when the series leads, and campo is
        // the result field through which that key can be read back.
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("nombre");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("ordenado");
        QTest::addColumn<QString>("primera");
        QTest::addColumn<QString>("campo");
        QTest::newRow("serie") << 0 << 0 << false << "Por Serie y Número Interno" << "Serie y Número Interno" << ""
                               << "CODIGOSERIESFACTURAS";
        // This row and the next share the listing label and differ in the ordering label, the SQL
        // key and the field.
        QTest::newRow("proveedor código") << 0 << 1 << false << "Por Proveedor, Serie y Número Interno"
                                          << "Cód. Proveedor, Serie y Número Interno" << "PROVEEDORES.CODIGO"
                                          << "CODIGOPROVEEDOR";
        QTest::newRow("proveedor nombre") << 1 << 1 << true << "Por Proveedor, Serie y Número Interno"
                                          << "Nombre Proveedor, Serie y Número Interno" << "PROVEEDORES.NOMBRE"
                                          << "NOMBREPROVEEDOR";
        // Rows are grouped by the id of the payment method, so their order need not follow its
        // code.
        QTest::newRow("forma de pago, por su id") << 0 << 2 << false << "Por Forma Pago, Serie y Número Interno"
                                                  << "Formas de Pago, Serie y Número Interno"
                                                  << "FACTURASCOMPRA.FORMAPAGO" << "FORMAPAGO";
        QTest::newRow("fecha") << 1 << 3 << false << "Por Fecha, Serie y Número Interno"
                               << "Fecha Factura, Serie y Número Interno" << "FACTURASCOMPRA.FECHAALTAFACTURA"
                               << "FECHAALTAFACTURA";
        QTest::newRow("código postal") << 0 << 4 << false << "Por Código Postal, Serie y Número"
                                       << "Cód. Postal, Serie y Número Interno" << "FACTURASCOMPRA.CODIGOPOSTALPROVEEDOR"
                                       << "CODIGOPOSTALPROVEEDOR";
        // This item exists in mode 1 alone, where the rows carry a VAT type.
        QTest::newRow("tipo de IVA") << 1 << 5 << false << "Por Tipo de I.V.A., Serie y Número Interno"
                                     << "Tipo I.V.A., Serie y Número Interno" << "TABLAIVA.CODIGO" << "CODIGOIVA";
    }

    void ordenaciones()
    {
        QFETCH(int, modo);
        QFETCH(int, item);
        QFETCH(bool, nombre);
        QFETCH(QString, tipo);
        QFETCH(QString, ordenado);
        QFETCH(QString, primera);
        QFETCH(QString, campo);
        const auto o = OrdenacionResumenIVAS(modo, item, nombre);
        // A failed QVERIFY leaves the slot at once, so the result is not dereferenced below when
        // the ordering does not exist.
        QVERIFY(o);
        QCOMPARE(o->TipoListado, tipo);
        QCOMPARE(o->OrdenadoPor, ordenado);
        const QString serie = QStringLiteral("SERIESFACTURAS.CODIGO, FACTURASCOMPRA.NUMERO ASC");
        // Series and number always close the clause to break ties. For the supplier code the whole
        // text is "ORDER BY PROVEEDORES.CODIGO, SERIESFACTURAS.CODIGO, FACTURASCOMPRA.NUMERO ASC".
        QCOMPARE(o->OrderBy, QStringLiteral("ORDER BY ") + (primera.isEmpty() ? serie : primera + QStringLiteral(", ") + serie));
        SeleccionResumenIVAS s = todas();
        // The clause does not reach the statements by itself: it has to be copied into the
        // selection before they are built.
        s.OrderBy = o->OrderBy;
        const ConsultasResumenIVAS c = ConstruirConsultasResumenIVAS(s);
        // The builder must keep the clause as a line of its own at the end, after the conditions.
        QCOMPARE(c.facturas.lineas().last(), o->OrderBy);
        auto q = m_base.abrir(modo == 1 ? c.bases : c.facturas);
        QList<QVariant> claves;
        for (q->first(); !q->eof(); q->next())
            claves << q->fieldByName(campo)->value();
        // The five invoices give five rows in mode 0. In mode 1 they give 1 + 2 + 1 + 4 + 1 = 9,
        // since the one without bases still has its row. The check also keeps the loop below from
        // passing on an empty result.
        QVERIFY(claves.size() >= 5);
        // Nulls first, then ascending.
        for (int i = 1; i < claves.size(); ++i) {
            // Equal neighbours are accepted, since several invoices can share a key. A null is
            // accepted only after another null, so one that follows a value fails.
            const QVariant &a = claves[i - 1], &b = claves[i];
            if (b.isNull())
                QVERIFY(a.isNull());
            else if (!a.isNull())
                QVERIFY2(QVariant::compare(a, b) <= 0, qPrintable(a.toString() + " > " + b.toString()));
        }
        QCOMPARE(TiposListadoResumenIVAS(modo).size(), modo == 1 ? 6 : 5);
    }

    // Valid items run from 0 to 4 in mode 0 and from 0 to 5 in mode 1. The first value past each
    // end and a negative item must give no ordering, not a default one.
    void ordenacionesQueNoExisten()
    {
        QVERIFY(!OrdenacionResumenIVAS(0, 5, false));
        QVERIFY(!OrdenacionResumenIVAS(1, 6, false));
        QVERIFY(!OrdenacionResumenIVAS(0, -1, false));
    }

    // The listing type and flag of each mode and item.
    void impresion_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("bandera");
        // The arrays are indexed by item. The one for invoices has five entries, so its loop stops
        // one short of the other, while both modes share the same flags by position.
        const int porBase[] = {910, 911, 910, 910, 910, 915};
        const int porFactura[] = {921, 922, 921, 921, 921};
        const char *banderas[] = {"", "", "TotalizarPorFormaPagoCliente", "TotalizarPorFechaFactura",
                                  "TotalizarPorCodigoPostal", ""};
        for (int i = 0; i < 6; ++i)
            QTest::addRow("por base, item %d", i) << 1 << i << porBase[i] << QString::fromLatin1(banderas[i]);
        for (int i = 0; i < 5; ++i)
            QTest::addRow("por factura, item %d", i) << 0 << i << porFactura[i] << QString::fromLatin1(banderas[i]);
    }

    // Checks the choice in two steps: the type and flag given for the mode and item, and then the
    // arguments record built from them.
    void impresion()
    {
        QFETCH(int, modo);
        QFETCH(int, item);
        QFETCH(int, tipo);
        QFETCH(QString, bandera);
        const ImpresionResumenIVAS i = ImpresionListadoResumenIVAS(modo, item);
        QCOMPARE(i.TipoListado, tipo);
        QCOMPARE(i.Bandera, bandera);
        // The printed record raises the item's flag alone, over the family's.
        OpcionesListadoResumenIVAS o;
        o.TipoListado = i.TipoListado;
        o.Bandera = i.Bandera;
        const ArgumentosSeleccion a = ArgumentosListadoResumenIVAS(todas(), o);
        // The family total stays at 1 with or without a flag. The other three follow the flag by
        // its exact name, so an empty one leaves them all at 0.
        QCOMPARE(a.TotalizarPorFamilia, 1);
        QCOMPARE(a.TotalizarPorFormaPagoCliente, bandera == QLatin1String("TotalizarPorFormaPagoCliente") ? 1 : 0);
        QCOMPARE(a.TotalizarPorFechaFactura, bandera == QLatin1String("TotalizarPorFechaFactura") ? 1 : 0);
        QCOMPARE(a.TotalizarPorCodigoPostal, bandera == QLatin1String("TotalizarPorCodigoPostal") ? 1 : 0);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc output is included
// afterwards because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_ConsultaResumenIVAS)
#include "tst_consultaresumenivas.moc"
