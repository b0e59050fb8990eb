/*
 * Checks the SQL built for the sales invoice summary by running it on a prepared sample database
 * and comparing the rows with plain queries written here. A test starts from an empty selection,
 * sets the fields it is about and has construir turn it into four statements: rows per invoice,
 * rows per VAT base, sums per VAT type and invoice ids. The expected ids come from propias, which
 * puts a hand-written condition into kPropia, so an error in the builder is not repeated on the
 * expected side. The data modules that supply the design-time SQL are created in initTestCase,
 * shared by the tests and released in cleanupTestCase before the database is closed. Other tests
 * look at the statement lines, bound values, labels or layout codes instead of rows.
 */
#include "core/modules/tdatoscobros.h"
#include "core/modules/tdatosinformes.h"
#include "core/modules/tdatosventas.h"
#include "reports/comun/condicionesfacturas.h"
#include "reports/facturas/resumenfacturas/consultaresumenfacturas.h"
#include "tests/reports/ventas/basepruebasventas.h"

#include <QTest>

#include <optional>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using Cambio = std::function<void(SeleccionResumenFacturas &)>;
// Registers the function type with Qt's meta-type system so that a test-data column can carry it:
// criterios_data stores one per row and QFETCH takes it out again.
Q_DECLARE_METATYPE(Cambio)

namespace {

// Company 1 (group 1) has the sample's five invoices 1 to 5 of series "A" and its invoices at the
// edges: "A" 700, stamped 10/01/2024 at 23:59, collected beyond its total, reference "ALB-XYZ-77",
// customer 0000003 (postcode 26001), with two VAT bases carrying a surcharge (G and S); in the
// private series "P", 700 with total 0, nothing collected and no reference (one base of VAT E) and
// 701 with bases G and R. The test marks invoice 3 as sent by EDI.
const QStringList kFilas = {
    QStringLiteral("UPDATE FACTURASVENTA SET TRASPASADAEDI = 1 WHERE IDFACTURASVENTA = 3"),
};

// The id of an invoice of company 1 by series and number.
const QString kIdFactura = QStringLiteral(
    "SELECT F.IDFACTURASVENTA FROM FACTURASVENTA F JOIN SERIESFACTURAS S ON S.IDSERIESFACTURAS = F.SERIEFACTURA"
    " WHERE F.EMPRESA = 1 AND S.CODIGO = '%1' AND F.NUMERO = %2");

// The joins of the test's own reading of the invoices of company 1.
const QString kPropia = QStringLiteral(
    "SELECT F.IDFACTURASVENTA FROM FACTURASVENTA F"
    " JOIN SERIESFACTURAS S ON S.IDSERIESFACTURAS = F.SERIEFACTURA"
    " JOIN CLIENTES C ON C.IDCLIENTES = F.CLIENTE"
    " LEFT JOIN GRUPOSCLIENTES GC ON GC.IDGRUPOSCLIENTES = C.GRUPOCLIENTES"
    " LEFT JOIN SUBGRUPOSCLIENTES SG ON SG.IDSUBGRUPOSCLIENTES = C.SUBGRUPOCLIENTES"
    " LEFT JOIN TIPOSCLIENTES TC ON TC.IDTIPOSCLIENTES = C.TIPOCLIENTE"
    " LEFT JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = F.AGENTEENCARGADOCOBRO"
    " LEFT JOIN ASUNTOS ASU ON ASU.IDASUNTOS = F.ASUNTO"
    " JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = F.FORMAPAGO"
    " WHERE F.EMPRESA = 1 AND (%1)");

// The starting point of the tests: a default selection adds no condition, which
// sinCriteriosTodasLasFacturas checks, so a difference in the result comes from the fields the
// test sets afterwards.
SeleccionResumenFacturas nada()
{
    return SeleccionResumenFacturas{};
}

// Turns a set of ids into sorted text, because a QSet has no fixed order; {3, 1, 2} gives "1,2,3".
// A failed QCOMPARE then prints both lists of ids. The same text serves as the inside of an SQL IN
// list in criterios, where the empty string of an empty set has to be replaced first.
QString lista(QSet<int> s)
{
    QList<int> l(s.begin(), s.end());
    std::sort(l.begin(), l.end());
    QStringList t;
    for (int i : l)
        t << QString::number(i);
    return t.join(QLatin1Char(','));
}

} // namespace

// The four statements of the sales invoice summary run on the sample database with rows of the
// test's own: each criterion against the invoices the test picks with statements of its own, so
// that a condition dropped or turned around fails.
class tst_ConsultaResumenFacturas : public QObject
{
    Q_OBJECT

    BasePruebasVentas m_base;
    // Source of the design-time text of the per-invoice statement.
    std::unique_ptr<TDatosCobros> m_cobros;
    // Source of the design-time texts of the per-base statement and of the sums per VAT type.
    std::unique_ptr<TDatosVentas> m_ventas;

    // The three texts go in a fixed order: per invoice, per VAT base, sums per type. They share
    // one type, so swapping two of them would still compile and only show up as wrong rows.
    ConsultasResumenFacturas construir(const SeleccionResumenFacturas &s) const
    {
        return ConstruirConsultasResumenFacturas(s, m_cobros->qFacturasVenta->sql(), m_ventas->qResumenFacturasVenta->sql(),
                                                 m_ventas->qResumenTotalesPorTipoFacturasVenta->sql());
    }

    // The condition lands inside the parentheses of kPropia, so an OR in it cannot escape the
    // company filter. It may use the aliases joined there, such as F, S, C or FP. The groups,
    // agent and subject are outer joins, so a comparison on one of them drops the invoices that
    // have none.
    QSet<int> propias(const QString &condicion) const { return m_base.enteros(kPropia.arg(condicion)); }

    // Runs the statement and adds up its taxable bases in C++. The total does not depend on how
    // the rows are grouped or ordered, and no rows give 0, so it can be compared with a single
    // SUM.
    double sumaBases(const ConsultaLineas &c) const
    {
        auto q = m_base.abrir(c);
        double suma = 0;
        for (q->first(); !q->eof(); q->next())
            suma += q->fieldByName(QStringLiteral("BASEIMPONIBLE"))->asFloat();
        return suma;
    }

private slots:
    // Qt Test calls this once before the first test function, so the tests share one database and
    // one pair of modules. A test must therefore leave the stored rows as it found them.
    void initTestCase()
    {
        // Adds the EDI mark on invoice 3, which exportacionEDI relies on.
        m_base.preparar(kFilas);
        m_cobros = std::make_unique<TDatosCobros>();
        m_ventas = std::make_unique<TDatosVentas>();
    }

    // Runs once after the last test. The modules are members and would otherwise live until the
    // test object is destroyed, after the database is closed, so they are released first.
    void cleanupTestCase()
    {
        m_cobros.reset();
        m_ventas.reset();
        m_base.cerrar();
    }

    // With nothing chosen the statements hold the company line and the tails only, and list every
    // invoice of the company (the design-time joins of series, customer, payment method,
    // portfolio, currency and VAT regime are kept).
    void sinCriteriosTodasLasFacturas()
    {
        // The remaining tests lean on this one: it shows that an untouched selection filters
        // nothing.
        const ConsultasResumenFacturas c = construir(nada());
        QVERIFY(c.valida);
        const QSet<int> todas = propias(QStringLiteral("1 = 1"));
        // Series "A" has 1 to 5 and 700, series "P" has 700 and 701, which makes eight. Pinning
        // the count also keeps the comparisons below from passing on two empty lists.
        QCOMPARE(todas.size(), 8);
        QCOMPARE(lista(m_base.enteros(c.facturas, "IDFACTURASVENTA")), lista(todas));
        // An invoice with two VAT bases has two rows here; reading the ids into a set folds them
        // into one, so the list can be compared with the one per invoice.
        QCOMPARE(lista(m_base.enteros(c.bases, "IDFACTURASVENTA")), lista(todas));
        QCOMPARE(lista(m_base.enteros(c.ids, "IDHOJARESUMEN")), lista(todas));
        // The company line being the last one proves that no condition and no ordering was added
        // after it.
        QCOMPARE(c.facturas.lineas().last(), QStringLiteral("WHERE FV.EMPRESA = :ParEmpresa"));
        // The sums need their GROUP BY back after the conditions, even when there are none.
        QCOMPARE(c.totales.lineas().last(), GroupByTotalesIVA());
        QVERIFY(LineaConWhere(c.ids.lineas().last()));
        QCOMPARE(sumaBases(c.totales),
                 m_base.numero(QStringLiteral("SELECT SUM(B.BASEIMPONIBLE) FROM BASESFACTURAVENTA B"
                                              " JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = B.FACTURA WHERE F.EMPRESA = 1")));
    }

    // Each criterion, run on every statement: S1 lists the invoices the test's own condition picks,
    // S2 and S4 those of them with a base of the VAT range, S3 sums their bases.
    void criterios_data()
    {
        // A row holds the edit made to the selection, the SQL condition that picks the same
        // invoices, and a second condition on the VAT type. The two conditions are kept apart
        // because the per-invoice statement ignores the VAT range while the others apply it.
        QTest::addColumn<Cambio>("cambio");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QString>("condicionIVA");
        // Leaving out the last argument gives "1 = 1", which accepts any VAT type but still
        // requires the invoice to have a base row, since criterios puts it inside an EXISTS.
        auto fila = [](const char *n, Cambio c, const char *cond, const char *iva = "1 = 1") {
            QTest::newRow(n) << c << QString::fromUtf8(cond) << QString::fromUtf8(iva);
        };
        fila("pendientes", [](auto &s) { s.Situacion = SituacionFacturas::Pendientes; }, "F.IMPORTECOBRADO = 0");
        fila("cobradas", [](auto &s) { s.Situacion = SituacionFacturas::Cobradas; },
             "F.IMPORTECOBRADO = F.TOTALFACTURA");
        // Both limits are strict. With a total of 100, an invoice with 40 collected qualifies,
        // while 0, 100 or 120 do not.
        fila("parciales", [](auto &s) { s.Situacion = SituacionFacturas::Parciales; },
             "F.IMPORTECOBRADO > 0 AND F.IMPORTECOBRADO < F.TOTALFACTURA");
        // Both ends of the series are chosen, so both ends of the number range apply as well.
        fila("series y números",
             [](auto &s) {
                 s.SeriesTodas = false;
                 s.SerieFacturaDesde = s.SerieFacturaHasta = QStringLiteral("A");
                 s.FacturasDesde = QStringLiteral("2");
                 s.FacturasHasta = QStringLiteral("4");
             },
             "S.CODIGO = 'A' AND F.NUMERO BETWEEN 2 AND 4");
        // Without an upper series the upper number is ignored too, although it is set to 4. The
        // result is "A" 3, 4, 5 and 700 plus "P" 700 and 701; a builder that kept the 4 would
        // return just two of these.
        fila("sólo la serie desde: sólo el número desde",
             [](auto &s) {
                 s.SeriesTodas = false;
                 s.SerieFacturaDesde = QStringLiteral("A");
                 s.FacturasDesde = QStringLiteral("3");
                 s.FacturasHasta = QStringLiteral("4");
             },
             "S.CODIGO >= 'A' AND F.NUMERO >= 3");
        // The text does not fit in an int. NumeroAcotado turns it into 2147483647, as
        // seriesSinElegirNoAnadenNada checks, and the range from 0 upwards must still take in the
        // whole series, 700 included.
        fila("9999999999 en el número hasta",
             [](auto &s) {
                 s.SeriesTodas = false;
                 s.SerieFacturaDesde = s.SerieFacturaHasta = QStringLiteral("A");
                 s.FacturasDesde = QStringLiteral("0");
                 s.FacturasHasta = QStringLiteral("9999999999");
             },
             "S.CODIGO = 'A'");
        // Codes are compared as text with both ends included; the leading zeros make text order
        // agree with numeric order.
        fila("clientes", [](auto &s) { s.ClienteDesde = "0000002"; s.ClienteHasta = "0000004"; },
             "C.CODIGO BETWEEN '0000002' AND '0000004'");
        fila("grupos de clientes", [](auto &s) { s.GrupoClienteDesde = "02"; s.GrupoClienteHasta = "03"; },
             "GC.CODIGO BETWEEN '02' AND '03'");
        fila("subgrupos", [](auto &s) { s.SubGrupoClienteDesde = "02"; s.SubGrupoClienteHasta = "02"; },
             "SG.CODIGO = '02'");
        fila("tipos de cliente", [](auto &s) { s.TipoClienteDesde = "01"; s.TipoClienteHasta = "01"; },
             "TC.CODIGO = '01'");
        fila("agentes", [](auto &s) { s.AgenteDesde = "02"; s.AgenteHasta = "03"; }, "AG.CODIGO BETWEEN '02' AND '03'");
        // An open upper end. Invoices without an agent stay out, because their joined code is NULL
        // and a comparison with NULL is not true.
        fila("agente desde", [](auto &s) { s.AgenteDesde = "03"; }, "AG.CODIGO >= '03'");
        fila("asuntos", [](auto &s) { s.AsuntoDesde = "02"; s.AsuntoHasta = "02"; }, "ASU.CODIGO = '02'");
        fila("formas de pago", [](auto &s) { s.FormaPagoDesde = "R30"; s.FormaPagoHasta = "TRA"; },
             "FP.CODIGO BETWEEN 'R30' AND 'TRA'");
        // One digit is enough to match as a prefix: customer 0000003, with postcode 26001, is
        // among those found.
        fila("prefijo del código postal", [](auto &s) { s.CPTodos = false; s.CodigoPostal = "2"; },
             "C.CODIGOPOSTAL STARTING WITH '2'");
        fila("código postal entero", [](auto &s) { s.CPTodos = false; s.CodigoPostal = "12598"; },
             "C.CODIGOPOSTAL = '12598'");
        // The text sits in the middle of "ALB-XYZ-77", so a match on the beginning or the end
        // alone would miss it.
        fila("referencia contenida", [](auto &s) { s.ReferenciaTodos = false; s.Referencia = "XYZ"; },
             "F.REFERENCIAALBARAN CONTAINING 'XYZ'");
        // Turning the filter on with an empty text is not the same as leaving it off: invoices
        // with no reference, such as "P" 700, drop out.
        fila("referencia vacía: las que tienen referencia", [](auto &s) { s.ReferenciaTodos = false; },
             "F.REFERENCIAALBARAN IS NOT NULL");
        // Invoice "A" 700 is stamped 10/01/2024 at 23:59 and has to be included. An upper limit at
        // midnight of the 10th would lose it, so the expected condition asks for anything before
        // the 11th.
        fila("fechas, el último día entero",
             [](auto &s) {
                 s.FechasTodas = false;
                 s.FechasDesde = QDate(2024, 1, 5);
                 s.FechasHasta = QDate(2024, 1, 10);
             },
             "F.FECHAALTAFACTURA >= '05-JAN-2024' AND F.FECHAALTAFACTURA < '11-JAN-2024'");
        // The first condition stays at "1 = 1" because the per-invoice statement takes no VAT
        // range. The other three must narrow to type S, which is one of the two bases of "A" 700.
        fila("tipos de IVA: no en el listado por factura",
             [](auto &s) { s.TipoIVADesde = s.TipoIVAHasta = QStringLiteral("S"); }, "1 = 1",
             "T.CODIGO = 'S'");
        fila("tipos de IVA desde", [](auto &s) { s.TipoIVADesde = QStringLiteral("R"); }, "1 = 1", "T.CODIGO >= 'R'");
    }

    // Qt Test calls this once for each row of criterios_data. The edit is applied to a fresh
    // selection, so no criterion carries over from one row to the next.
    void criterios()
    {
        QFETCH(Cambio, cambio);
        QFETCH(QString, condicion);
        QFETCH(QString, condicionIVA);
        SeleccionResumenFacturas s = nada();
        cambio(s);
        const ConsultasResumenFacturas c = construir(s);
        const QSet<int> todas = propias(QStringLiteral("1 = 1"));
        const QSet<int> esperadas = propias(condicion);
        // An invoice belongs to the VAT range when at least one of its bases does; its other bases
        // may lie outside.
        const QString iva = QStringLiteral("EXISTS (SELECT 1 FROM BASESFACTURAVENTA B JOIN TABLAIVA T"
                                           " ON T.IDTABLAIVA = B.IVA WHERE B.FACTURA = F.IDFACTURASVENTA AND %1)")
                                .arg(condicionIVA);
        // The inner ") AND (" relies on the parentheses that kPropia puts round its argument: the
        // text becomes "(condition) AND (EXISTS ...)", with each half in its own pair. This is why
        // the piece looks unbalanced here.
        const QSet<int> esperadasIVA = propias(condicion + QStringLiteral(") AND (") + iva);
        // The criterion changes the result.
        QVERIFY(esperadasIVA != todas);
        // The per-invoice list is compared with the condition alone, the next two lists with the
        // condition plus the VAT range. Where the row leaves the VAT type open, the two sets
        // differ just by invoices without bases.
        QCOMPARE(lista(m_base.enteros(c.facturas, "IDFACTURASVENTA")), lista(esperadas));
        QCOMPARE(lista(m_base.enteros(c.bases, "IDFACTURASVENTA")), lista(esperadasIVA));
        QCOMPARE(lista(m_base.enteros(c.ids, "IDHOJARESUMEN")), lista(esperadasIVA));
        // The VAT condition is needed again on the bases themselves: for type S, "A" 700 is picked
        // but its G base must not be added. The two values are filled in by one arg call, and "0"
        // stands in for an empty set because "IN ()" is not valid SQL.
        const double suma = m_base.numero(
            QStringLiteral("SELECT SUM(B.BASEIMPONIBLE) FROM BASESFACTURAVENTA B JOIN TABLAIVA T ON T.IDTABLAIVA = B.IVA"
                           " WHERE %1 AND B.FACTURA IN (%2)")
                .arg(condicionIVA, esperadasIVA.isEmpty() ? QStringLiteral("0") : lista(esperadasIVA)));
        // Sums of doubles added in a different order can differ in their last digits, so anything
        // under half a cent counts as equal. On failure the actual sum is printed.
        QVERIFY2(std::abs(sumaBases(c.totales) - suma) < 0.005, qPrintable(QString::number(sumaBases(c.totales))));
    }

    // The situations as the Part pins them: a zero-total invoice is pending and collected; one
    // collected beyond its total shows only under "Todas".
    void situacionesEnLosBordes()
    {
        // Reads the ids of the per-invoice statement for one situation, with nothing else
        // selected.
        auto ids = [this](SituacionFacturas sit) {
            SeleccionResumenFacturas s = nada();
            s.Situacion = sit;
            return m_base.enteros(construir(s).facturas, "IDFACTURASVENTA");
        };
        // The series is needed as well as the number, since both "P" and "A" have an invoice 700.
        // The chained arg calls fill %1 first and %2 second.
        const int cero = int(m_base.numero(kIdFactura.arg(QStringLiteral("P")).arg(700)));
        const int demas = int(m_base.numero(kIdFactura.arg(QStringLiteral("A")).arg(700)));
        // The check with the negated contains further down would pass for an id that belongs to no
        // invoice, so both invoices must be found first.
        QVERIFY(cero > 0 && demas > 0);
        QVERIFY(ids(SituacionFacturas::Pendientes).contains(cero));
        QVERIFY(ids(SituacionFacturas::Cobradas).contains(cero));
        // With more collected than the total, the amount is not 0, not equal to the total and not
        // below it, so each of the three situations rejects the invoice.
        for (SituacionFacturas sit : {SituacionFacturas::Pendientes, SituacionFacturas::Cobradas, SituacionFacturas::Parciales})
            QVERIFY(!ids(sit).contains(demas));
        QVERIFY(ids(SituacionFacturas::Todas).contains(demas));
    }

    // Unticking "Todas" of the series without choosing one adds neither series nor numbers.
    void seriesSinElegirNoAnadenNada()
    {
        // The numbers are filled in on purpose: without a series they must have no effect.
        SeleccionResumenFacturas s = nada();
        s.SeriesTodas = false;
        s.FacturasDesde = QStringLiteral("0");
        s.FacturasHasta = QStringLiteral("999999999");
        const ConsultasResumenFacturas c = construir(s);
        // Comparing the lines is stricter than comparing rows: it also catches a condition that
        // happens to let each sample invoice through.
        QCOMPARE(c.facturas.lineas(), construir(nada()).facturas.lineas());
        // The three cases of the number parser: too large a value stops at the largest int, text
        // that is not a number counts as 0, and spaces around the digits are ignored.
        QCOMPARE(NumeroAcotado(QStringLiteral("9999999999")), 2147483647);
        QCOMPARE(NumeroAcotado(QStringLiteral("abc")), 0);
        QCOMPARE(NumeroAcotado(QStringLiteral(" 42 ")), 42);
    }

    // The "%" of the postcode and the reference travel in the bound values; typed quotes are data.
    void valoresLigados()
    {
        // Both values contain a quote, which would end a string literal if the text were pasted
        // into the SQL.
        SeleccionResumenFacturas s = nada();
        s.CPTodos = false;
        s.CodigoPostal = QStringLiteral("2'");
        s.ReferenciaTodos = false;
        s.Referencia = QStringLiteral("X' OR '1'='1");
        const ConsultasResumenFacturas c = construir(s);
        // The postcode gets a "%" at the end, for a prefix match; the reference gets one at each
        // side, for a match anywhere in the text.
        QCOMPARE(c.facturas.parametro(QStringLiteral("ParCodigoPostal")).toString(), QStringLiteral("2'%"));
        QCOMPARE(c.facturas.parametro(QStringLiteral("ParReferencia")).toString(), QStringLiteral("%X' OR '1'='1%"));
        // Looks through the whole statement, including the design-time part, for either value; the
        // lines may hold parameter names but not what was typed.
        for (const QString &l : c.facturas.lineas())
            QVERIFY2(!l.contains(QLatin1Char('%')) && !l.contains(QStringLiteral("OR '1'")), qPrintable(l));
        // The statement has to run without a syntax error and find nothing, because no sample
        // postcode starts with 2 followed by a quote.
        QVERIFY(m_base.enteros(c.facturas, "IDFACTURASVENTA").isEmpty());
    }

    // The proforma choice applies to the sums per VAT type only; the popup's rebuild leaves out the
    // situation, subgroup, customer type, subject, postcode and reference.
    void proformas()
    {
        // Value 1 leaves the private series out of the sums, value 2 keeps that series alone. The
        // list per invoice must stay complete in either case; it is checked here with 1.
        SeleccionResumenFacturas s = nada();
        s.Proforma = 1;
        const ConsultasResumenFacturas c = construir(s);
        QCOMPARE(lista(m_base.enteros(c.facturas, "IDFACTURASVENTA")), lista(propias(QStringLiteral("1 = 1"))));
        const double todas = sumaBases(construir(nada()).totales);
        const double privadas = m_base.numero(QStringLiteral(
            "SELECT SUM(B.BASEIMPONIBLE) FROM BASESFACTURAVENTA B JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = B.FACTURA"
            " JOIN SERIESFACTURAS S ON S.IDSERIESFACTURAS = F.SERIEFACTURA WHERE F.EMPRESA = 1 AND S.PRIVADOSN = 1"));
        // If the private series had no amount, the next check would pass even with the choice
        // ignored.
        QVERIFY(privadas > 0);
        // The expected sum is the unfiltered one less the private part, with the same half-cent
        // tolerance as in criterios.
        QVERIFY(std::abs(sumaBases(c.totales) - (todas - privadas)) < 0.005);
        s.Proforma = 2;
        s.Situacion = SituacionFacturas::Cobradas;
        // This and the postcode below are set although the popup's statement must ignore them; the
        // codes expected further down depend on the private series alone.
        s.TipoClienteDesde = QStringLiteral("99");
        s.CPTodos = false;
        s.CodigoPostal = QStringLiteral("99");
        const ConsultaLineas p = ConsultaTotalesProforma(s, m_ventas->qResumenTotalesPorTipoFacturasVenta->sql());
        auto q = m_base.abrir(p);
        QStringList codigos;
        for (q->first(); !q->eof(); q->next())
            codigos << q->fieldByName(QStringLiteral("CODIGO"))->asString();
        // The private invoices' VAT types, whatever the situation, customer type and postcode.
        codigos.sort();
        // E comes from invoice 700, G and R from 701. The list is compared as a list, so a type
        // returned twice would fail as well; it is sorted because the row order is not under test.
        QCOMPARE(codigos, (QStringList{QStringLiteral("E"), QStringLiteral("G"), QStringLiteral("R")}));
        // The same selection with the opposite choice: the ignored criteria are still set, and the
        // sum must cover the whole non-private part of the company.
        s.Proforma = 1;
        const ConsultaLineas sin = ConsultaTotalesProforma(s, m_ventas->qResumenTotalesPorTipoFacturasVenta->sql());
        QCOMPARE(sumaBases(sin), m_base.numero(QStringLiteral(
                                     "SELECT SUM(B.BASEIMPONIBLE) FROM BASESFACTURAVENTA B"
                                     " JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = B.FACTURA"
                                     " JOIN SERIESFACTURAS S ON S.IDSERIESFACTURAS = F.SERIEFACTURA"
                                     " WHERE F.EMPRESA = 1 AND S.PRIVADOSN = 0")));
    }

    // With every criterion set, each statement takes its condition lines in the order of the
    // criteria (S1 without the VAT type, S3 with the private-series choice first, the EDI mark only
    // in the two listed statements), every value bound.
    void ordenDeLasCondiciones()
    {
        // Both ends of a range get the same value, yet each end must still produce its own line,
        // which is why the columns appear in pairs below. The rows do not matter here, just the
        // lines and the bound values.
        SeleccionResumenFacturas s = nada();
        s.Proforma = 1;
        s.Situacion = SituacionFacturas::Pendientes;
        s.SeriesTodas = false;
        s.SerieFacturaDesde = s.SerieFacturaHasta = QStringLiteral("A");
        s.FacturasDesde = QStringLiteral("1");
        s.FacturasHasta = QStringLiteral("9");
        s.TipoIVADesde = s.TipoIVAHasta = QStringLiteral("G");
        s.ClienteDesde = s.ClienteHasta = QStringLiteral("0000001");
        s.GrupoClienteDesde = s.GrupoClienteHasta = QStringLiteral("01");
        s.SubGrupoClienteDesde = s.SubGrupoClienteHasta = QStringLiteral("01");
        s.TipoClienteDesde = s.TipoClienteHasta = QStringLiteral("01");
        s.AgenteDesde = s.AgenteHasta = QStringLiteral("01");
        s.AsuntoDesde = s.AsuntoHasta = QStringLiteral("01");
        s.FormaPagoDesde = s.FormaPagoHasta = QStringLiteral("CON");
        s.CPTodos = false;
        s.CodigoPostal = QStringLiteral("1");
        s.ReferenciaTodos = false;
        s.Referencia = QStringLiteral("A");
        s.FechasTodas = false;
        s.FechasDesde = QDate(2023, 1, 1);
        s.FechasHasta = QDate(2024, 12, 31);
        s.ExportarDatosEDI_SN = true;
        // The selection carries the whole ORDER BY clause, which must end up as the last line of
        // the two listed statements and be absent from the other two.
        s.OrderBy = QStringLiteral("ORDER BY SF.CODIGO, FV.NUMERO ASC");
        const ConsultasResumenFacturas c = construir(s);
        // Reduces a statement to the columns its added conditions test, in order. It cuts the five
        // characters of "AND (" and keeps the text up to the next space, so "AND (FV.NUMERO >=
        // ..." becomes "FV.NUMERO".
        auto columnas = [](const ConsultaLineas &q) {
            QStringList l;
            bool tras = false;
            for (const QString &linea : q.lineas()) {
                if (tras && linea.startsWith(QStringLiteral("AND (")))
                    l << linea.mid(5).section(QLatin1Char(' '), 0, 0);
                // The flag is updated after the line has been looked at, so collecting starts on
                // the line after WHERE and conditions inside the joins above it are not counted.
                tras = tras || LineaConWhere(linea);
            }
            return l;
        };
        // One line for the situation, then two each for the series and the number range. The VAT
        // type, where present, goes between this list and the next.
        const QStringList comun = {"FV.IMPORTECOBRADO", "SF.CODIGO", "SF.CODIGO", "FV.NUMERO", "FV.NUMERO"};
        const QStringList resto = {"C.CODIGO",    "C.CODIGO",    "GC.CODIGO",  "GC.CODIGO",  "SG.CODIGO",
                                   "SG.CODIGO",   "TC.CODIGO",   "TC.CODIGO",  "AG.CODIGO",  "AG.CODIGO",
                                   "ASU.CODIGO",  "ASU.CODIGO",  "FP.CODIGO",  "FP.CODIGO",  "C.CODIGOPOSTAL",
                                   "FV.REFERENCIAALBARAN", "FV.FECHAALTAFACTURA", "FV.FECHAALTAFACTURA"};
        const QStringList iva = {"T.CODIGO", "T.CODIGO"};
        QCOMPARE(columnas(c.facturas), comun + resto + QStringList{"FV.TRASPASADAEDI"});
        QCOMPARE(columnas(c.bases), comun + iva + resto + QStringList{"FV.TRASPASADAEDI"});
        // The private-series condition comes before the shared ones, and the EDI mark is absent
        // although it is set in the selection.
        QCOMPARE(columnas(c.totales), QStringList{"SF.PRIVADOSN"} + comun + iva + resto);
        QCOMPARE(columnas(c.ids), comun + iva + resto);
        QCOMPARE(c.facturas.lineas().last(), s.OrderBy);
        QCOMPARE(c.bases.lineas().last(), s.OrderBy);
        QCOMPARE(c.totales.lineas().last(), GroupByTotalesIVA());
        // Having neither a GROUP BY nor an ordering, the ids end on the last criterion. The
        // comparison is "<=", so the bound value itself must reach the end of the day for the
        // 23:59 invoice in criterios to be found.
        QVERIFY(c.ids.lineas().last().startsWith(QStringLiteral("AND (FV.FECHAALTAFACTURA <=")));
        QCOMPARE(c.facturas.parametro(QStringLiteral("ParNumeroHasta")).toInt(), 9);
        // Asking for a parameter the statement does not have gives an invalid QVariant, which
        // shows that the VAT range left no value behind in the per-invoice statement.
        QCOMPARE(c.facturas.parametro(QStringLiteral("ParTipoIVADesde")), QVariant());
        QCOMPARE(c.bases.parametro(QStringLiteral("ParTipoIVADesde")).toString(), QStringLiteral("G"));
        // Choice 1, which leaves the private series out, is bound as 0 for the private flag.
        QCOMPARE(c.totales.parametro(QStringLiteral("ParPrivado")).toInt(), 0);
        // The design-time text is kept up to the first line holding WHERE as a word.
        QStringList texto = {QStringLiteral("SELECT FV.NUMERO AS NOWHERE"), QStringLiteral("FROM FACTURASVENTA FV"),
                             QStringLiteral("  WHERE FV.EMPRESA = :ParEmpresa"), QStringLiteral("ORDER BY 1")};
        // "NOWHERE" in the first line must not be taken for the WHERE, while the third line counts
        // despite its leading spaces. The first three lines are kept and "ORDER BY 1" is dropped.
        const ConsultasResumenFacturas k = ConstruirConsultasResumenFacturas(
            nada(), texto, texto, m_ventas->qResumenTotalesPorTipoFacturasVenta->sql());
        QCOMPARE(k.facturas.lineas(), texto.mid(0, 3));
    }

    // A design-time text without a WHERE line cannot be built.
    void sinWhereNoSeConstruye()
    {
        // One text without a WHERE is enough to make the result invalid; the other two are the
        // normal ones.
        const ConsultasResumenFacturas c = ConstruirConsultasResumenFacturas(
            nada(), {QStringLiteral("SELECT 1 FROM RDB$DATABASE")}, m_ventas->qResumenFacturasVenta->sql(),
            m_ventas->qResumenTotalesPorTipoFacturasVenta->sql());
        QVERIFY(!c.valida);
    }

    // The paging's group conditions and the group lists with their scope and bounds.
    void paginacion_data()
    {
        // The bounds are put into the fields that belong to the group, and the last column is the
        // query for the ids expected in the list. Empty bounds mean the whole list of the company
        // or of its group of companies.
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("listaPropia");
        QTest::newRow("series") << "Series" << "" << "" << "SELECT IDSERIESFACTURAS FROM SERIESFACTURAS WHERE EMPRESA = 1";
        // The expected query states the lower bound alone, so this row holds as long as no series
        // of the company sorts after "Z".
        QTest::newRow("series acotadas") << "Series" << "B" << "Z"
                                         << "SELECT IDSERIESFACTURAS FROM SERIESFACTURAS WHERE EMPRESA = 1 AND CODIGO >= 'B'";
        QTest::newRow("clientes") << "Clientes" << "0000002" << "0000003"
                                  << "SELECT IDCLIENTES FROM CLIENTES WHERE GRUPOEMPRESAS = 1 AND CODIGO BETWEEN '0000002' AND '0000003'";
        QTest::newRow("formas de pago") << "Formas de Pago" << "" << ""
                                        << "SELECT IDFORMASPAGO FROM FORMASPAGO WHERE GRUPOEMPRESAS = 1";
        // No series lies between X and Y; the expected query is written to find nothing, and the
        // row leads into the branch for an empty list at the end of paginacion.
        QTest::newRow("ninguna serie") << "Series" << "X" << "Y"
                                       << "SELECT IDSERIESFACTURAS FROM SERIESFACTURAS WHERE CODIGO = 'nada'";
    }

    // Follows the steps of a paged listing: get the list of groups, then build the statements once
    // per group with its code.
    void paginacion()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, listaPropia);
        SeleccionResumenFacturas s = nada();
        if (grupo == QLatin1String("Series")) {
            s.SerieFacturaDesde = desde;
            s.SerieFacturaHasta = hasta;
        } else if (grupo == QLatin1String("Clientes")) {
            s.ClienteDesde = desde;
            s.ClienteHasta = hasta;
        } else {
            s.FormaPagoDesde = desde;
            s.FormaPagoHasta = hasta;
        }
        // The sample's company and its group of companies are both 1.
        const ConsultaLineas g = ConsultaGruposResumenFacturas(grupo, s, 1, 1);
        QCOMPARE(lista(m_base.enteros(g, "ID")), lista(m_base.enteros(listaPropia)));
        // Each group of the list narrows the two listed statements to it.
        auto q = m_base.abrir(g);
        // The column of the test's own query that corresponds to the group, using the aliases of
        // kPropia.
        const QString columna = grupo == QLatin1String("Series")     ? QStringLiteral("S.CODIGO")
                                : grupo == QLatin1String("Clientes") ? QStringLiteral("C.CODIGO")
                                                                     : QStringLiteral("FP.CODIGO");
        // Counts the groups visited, so that an empty list can be told from one whose checks
        // passed.
        int grupos = 0;
        for (q->first(); !q->eof(); q->next(), ++grupos) {
            s.GroupBy = grupo;
            s.CodigoGrupo = q->fieldByName(QStringLiteral("CODIGO"))->asString();
            const ConsultasResumenFacturas c = construir(s);
            // The range is still set in the selection, but the group was taken from within it, so
            // the code alone gives the expected invoices.
            const QSet<int> esperadas = propias(QStringLiteral("%1 = '%2'").arg(columna, s.CodigoGrupo));
            QCOMPARE(lista(m_base.enteros(c.facturas, "IDFACTURASVENTA")), lista(esperadas));
            QCOMPARE(lista(m_base.enteros(c.bases, "IDFACTURASVENTA")), lista(esperadas));
            // The ids are not narrowed by the group, only by the range.
            SeleccionResumenFacturas sinGrupo = s;
            sinGrupo.GroupBy.clear();
            QCOMPARE(lista(m_base.enteros(c.ids, "IDHOJARESUMEN")),
                     lista(m_base.enteros(construir(sinGrupo).ids, "IDHOJARESUMEN")));
            // The ids cover the range, which contains the group, so there can be more of them but
            // not fewer.
            QVERIFY(m_base.enteros(c.ids, "IDHOJARESUMEN").size() >= esperadas.size());
        }
        if (grupos == 0) {
            // A range that holds no group lists nothing.
            s.GroupBy = grupo;
            // Grouping stays on while the code is empty. That must match no invoice, rather than
            // switch the condition off and list the whole company.
            s.CodigoGrupo.clear();
            QVERIFY(m_base.enteros(construir(s).facturas, "IDFACTURASVENTA").isEmpty());
        }
        QCOMPARE(EtiquetaAgrupadoPor(grupo), grupo == QLatin1String("Series")     ? QStringLiteral("Serie")
                                             : grupo == QLatin1String("Clientes") ? QStringLiteral("Cliente")
                                                                                  : QStringLiteral("Forma de Pago"));
    }

    // The orderings: both labels, the captions moved, and the ORDER BY run on the per-base rows,
    // which come sorted by the key the listing type names.
    void ordenaciones_data()
    {
        // The second column chooses among the customer orderings of item 1, and the third asks for
        // names instead of codes. The last column names the field whose values must come out
        // sorted; where it is empty, that check is skipped.
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("totalizar");
        QTest::addColumn<bool>("nombre");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("ordenado");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("clave");
        const QString serie = QStringLiteral("Serie y Número Factura");
        QTest::newRow("serie") << 0 << 0 << false << "Por Serie y Número" << serie << QStringList{serie} << "";
        QTest::newRow("clientes código") << 1 << 0 << false << "Por Clientes" << "Cód. Cliente, Serie y Número"
                                         << QStringList{"Cód. Cliente", serie} << "CODIGOCLIENTE";
        QTest::newRow("clientes nombre") << 1 << 1 << true << "Por Clientes" << "Nombre Cliente, Serie y Número"
                                         << QStringList{"Nombre Cliente", serie} << "";
        QTest::newRow("formas de pago") << 1 << 2 << false << "Por Formas Pago" << "Formas de Pago, Serie y Número"
                                        << QStringList{"Formas de Pago", serie} << "CODIGOFORMAPAGO";
        // Names are asked for, but the expected label still speaks of the code: the choice has no
        // effect on customer groups.
        QTest::newRow("grupos") << 1 << 3 << true << "Por Grupos de Clientes" << "Cód. Grupo Cliente, Serie y Número"
                                << QStringList{"Cód. Grupo Cliente", serie} << "CODIGOGRUPOCLIENTES";
        QTest::newRow("tipos") << 1 << 4 << false << "Por Tipos de Clientes" << "Cód. Tipo Cliente, Serie y Número"
                               << QStringList{"Cód. Tipo Cliente", serie} << "CODIGOTIPOCLIENTES";
        QTest::newRow("código postal") << 1 << 5 << false << "Por Código Postal" << "Cód. Postal, Serie y Número"
                                       << QStringList{"Cód. Postal", serie} << "";
        QTest::newRow("agentes") << 2 << 0 << false << "Por Agente, Serie y Número" << "Cód. Agente, Serie y Número Factura"
                                 << QStringList{"Cód. Agente", serie} << "CODIGOAGENTE";
        QTest::newRow("asuntos") << 3 << 0 << false << "Por Asunto, Serie y Número" << "Cód. Asunto, Serie y Número Factura"
                                 << QStringList{"Cód. Asunto", serie} << "CODIGOASUNTO";
        QTest::newRow("fecha") << 4 << 0 << false << "Por Fecha de Alta, Serie y Número"
                               << "Fecha de Alta, Serie y Número Factura" << QStringList{"Fecha de Alta", serie}
                               << "FECHAALTAFACTURA";
        QTest::newRow("tipos de IVA") << 5 << 0 << false << "Por Tipo de I.V.A., Serie y Número"
                                      << "Cód. Tipo IVA, Serie y Número Factura" << QStringList{"Cód. Tipo IVA", serie}
                                      << "CODIGOIVA";
    }

    // Compares the labels first, then runs the ORDER BY in both directions on the per-base rows,
    // which also proves that the columns it names exist in that statement.
    void ordenaciones()
    {
        QFETCH(int, item);
        QFETCH(int, totalizar);
        QFETCH(bool, nombre);
        QFETCH(QString, tipo);
        QFETCH(QString, ordenado);
        QFETCH(QStringList, captions);
        QFETCH(QString, clave);
        const std::optional<OpcionOrden> o = OrdenResumenFacturas(item, totalizar, nombre);
        QVERIFY(o);
        QCOMPARE(o->TipoListado, tipo);
        QCOMPARE(o->OrdenadoPor, ordenado);
        QCOMPARE(o->Captions, captions);
        // Every caption moved is one the manual ordering knows.
        const ColumnasOrdenacion columnas = ColumnasOrdenacionResumenFacturas();
        // A caption without an entry in the manual ordering's table could not be matched to a
        // column there.
        for (const QString &c : captions)
            QVERIFY(std::any_of(columnas.begin(), columnas.end(), [&](const auto &p) { return p.first == c; }));
        // The direction is appended straight to the clause, hence the leading space. In SQL it
        // then applies to the last column alone, so the leading key must come out ascending in
        // both runs.
        for (const char *direccion : {" ASC", " DESC"}) {
            SeleccionResumenFacturas s = nada();
            s.OrderBy = o->OrderBy + QLatin1String(direccion);
            const ConsultasResumenFacturas c = construir(s);
            QCOMPARE(c.bases.lineas().last(), s.OrderBy);
            auto q = m_base.abrir(c.bases);
            QStringList claves;
            QList<int> numeros;
            for (q->first(); !q->eof(); q->next()) {
                if (!clave.isEmpty())
                    claves << q->fieldByName(clave)->asString();
                numeros << q->fieldByName(QStringLiteral("NUMERO"))->asInteger();
            }
            // An empty result would satisfy the sorting checks below.
            QVERIFY(!numeros.isEmpty());
            // The date is left out because values are read as text, and text order need not be
            // date order: "05/02/2024" sorts before "10/01/2024" although it is later.
            if (!clave.isEmpty() && clave != QLatin1String("FECHAALTAFACTURA")) {
                QStringList ordenadas = claves;
                std::sort(ordenadas.begin(), ordenadas.end());
                QCOMPARE(claves, ordenadas);
            }
            if (item == 0) {
                // The direction applies to the last column: the numbers of series "A".
                QList<int> a = numeros.mid(0, 6);
                QList<int> esperado = a;
                std::sort(esperado.begin(), esperado.end());
                if (QLatin1String(direccion) == QLatin1String(" DESC"))
                    std::reverse(esperado.begin(), esperado.end());
                QCOMPARE(a, esperado);
            }
        }
        // An item below the list gives no ordering at all instead of a default one.
        QVERIFY(!OrdenResumenFacturas(-1, 0, false));
        // For payment methods the choice between code and name must not change the ordering.
        QCOMPARE(OrdenResumenFacturas(1, 2, true)->OrderBy, OrdenResumenFacturas(1, 2, false)->OrderBy);
    }

    // The print's heading shows every range of the selection, code and name of both ends.
    void registroDeSeleccionDeLosRangos()
    {
        using S = SeleccionResumenFacturas;
        using A = ArgumentosSeleccion;
        // Pairs each field of the selection with the heading argument it must reach, as pointers
        // to members. A new range needs its pairs added here, or the test will not notice that it
        // is lost. Series have codes but no names, so they take two entries instead of four.
        const std::pair<QString S::*, QString A::*> campos[] = {
            {&S::ClienteDesde, &A::CodigoClienteDesde},
            {&S::ClienteHasta, &A::CodigoClienteHasta},
            {&S::NombreClienteDesde, &A::NombreClienteDesde},
            {&S::NombreClienteHasta, &A::NombreClienteHasta},
            {&S::SerieFacturaDesde, &A::CodigoSerieDesde},
            {&S::SerieFacturaHasta, &A::CodigoSerieHasta},
            {&S::AgenteDesde, &A::CodigoAgenteDesde},
            {&S::AgenteHasta, &A::CodigoAgenteHasta},
            {&S::NombreAgenteDesde, &A::NombreAgenteDesde},
            {&S::NombreAgenteHasta, &A::NombreAgenteHasta},
            {&S::FormaPagoDesde, &A::CodigoFormaPagoDesde},
            {&S::FormaPagoHasta, &A::CodigoFormaPagoHasta},
            {&S::NombreFormaPagoDesde, &A::NombreFormaPagoDesde},
            {&S::NombreFormaPagoHasta, &A::NombreFormaPagoHasta},
            {&S::GrupoClienteDesde, &A::CodigoGrupoClienteDesde},
            {&S::GrupoClienteHasta, &A::CodigoGrupoClienteHasta},
            {&S::NombreGrupoClienteDesde, &A::NombreGrupoClienteDesde},
            {&S::NombreGrupoClienteHasta, &A::NombreGrupoClienteHasta},
            {&S::TipoClienteDesde, &A::CodigoTipoClienteDesde},
            {&S::TipoClienteHasta, &A::CodigoTipoClienteHasta},
            {&S::NombreTipoClienteDesde, &A::NombreTipoClienteDesde},
            {&S::NombreTipoClienteHasta, &A::NombreTipoClienteHasta},
        };
        // Each field gets a value of its own, "V1", "V2" and so on, so that two swapped fields
        // show up as well as a forgotten one.
        SeleccionResumenFacturas s = nada();
        int n = 0;
        for (const auto &[seleccion, argumento] : campos)
            s.*seleccion = QStringLiteral("V%1").arg(++n);
        const ArgumentosSeleccion a = ArgumentosListadoResumenFacturas(s, OpcionesListadoResumenFacturas());
        // The count starts again so that the second pass, in the same order, expects the value
        // that the first pass gave to each pair.
        n = 0;
        for (const auto &[seleccion, argumento] : campos) {
            ++n;
            QVERIFY2(a.*argumento == QStringLiteral("V%1").arg(n), qPrintable(QStringLiteral("range field %1").arg(n)));
        }
    }

    // A listing type beyond either mode's list falls back on the mode's first layout.
    void tipoFueraDeLaListaTomaLaPrimera()
    {
        // The first argument is the mode. Type 5 counts as out of range in mode 0, but is not
        // tried for mode 1 below. The listing and its sheet must fall back on the same code.
        for (int tipo : {-1, 5, 6, 9}) {
            QCOMPARE(CodigoListadoResumenFacturas(0, tipo), 8640);
            QCOMPARE(CodigoHojaResumenFacturas(0, tipo), 8640);
        }
        for (int tipo : {-1, 6, 9}) {
            QCOMPARE(CodigoListadoResumenFacturas(1, tipo), 8650);
            QCOMPARE(CodigoHojaResumenFacturas(1, tipo), 8650);
        }
    }

    // The EDI mark keeps the invoices already sent, and the paging does not apply while it does.
    void exportacionEDI()
    {
        // No invoice of the company is in series "Z", so the list would be empty if the paging
        // still applied.
        SeleccionResumenFacturas s = nada();
        s.ExportarDatosEDI_SN = true;
        s.GroupBy = QStringLiteral("Series");
        s.CodigoGrupo = QStringLiteral("Z");
        const ConsultasResumenFacturas c = construir(s);
        QCOMPARE(lista(m_base.enteros(c.facturas, "IDFACTURASVENTA")), lista(propias(QStringLiteral("F.TRASPASADAEDI = 1"))));
        // The ids statement takes no EDI condition either, so it returns the company's eight
        // invoices.
        QCOMPARE(m_base.enteros(c.ids, "IDHOJARESUMEN").size(), 8);
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The class is declared in a
// .cpp file, which is why its moc output has to be included at the end.
QTEST_GUILESS_MAIN(tst_ConsultaResumenFacturas)
#include "tst_consultaresumenfacturas.moc"
