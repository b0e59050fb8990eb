/*
 * Creates sales invoices in series "A" for each company that has customers and agents, with their
 * tax bases and the commission summary per agent. Per company, fill() loads customers and agents,
 * passes the fixed invoices and then any random ones to the addInvoice lambda, and finally
 * attaches alcohol and seal rows to some of the fixed ones. Amounts are handled as whole cents
 * from the base onwards and turned back into decimals only when a row is written. Companies,
 * users, series, customers, agents and VAT types must exist beforehand, as they are only looked up
 * here.
 */
#include "db/sample/areas/salesinvoicesarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"


#include <cmath>
#include <cstdint>

namespace {

// Amounts are worked out in cents, so the totals add up exactly as they are stored.
std::int64_t cents(double amount)
{
    // Rounding matters because a decimal such as 1234.56 has no exact binary form: times 100 it
    // may land just below 123456, and plain truncation would lose a cent.
    return std::llround(amount * 100.0);
}

// Rounds to the nearest cent, halves away from zero: 21 % of 123456 cents is 25925.76 and gives
// 25926.
std::int64_t percentOf(std::int64_t amountCents, double percent)
{
    return std::llround(double(amountCents) * percent / 100.0);
}

// Meant for the moment of storing; sums made on its results would bring binary rounding back.
double money(std::int64_t amountCents)
{
    return double(amountCents) / 100.0;
}

// Every row of a query with one bound id, each row as a list of values.
std::vector<QVariantList> rowsOf(SampleContext &context, const QString &sql, const QString &parameter, int value)
{
    return context.select(sql, {{parameter, value}});
}

// customer and the agent indexes are positions, not ids, and wrap around when the company has
// fewer rows. agents must hold at least one entry, since the first one becomes the agent in charge
// of collection.
struct Invoice
{
    int customer;  // index among the group's customers
    int days;      // from the reference day
    double base;   // 0: a random base
    bool surcharge;
    double retention; // percent
    int paidPercent;  // of the total
    std::vector<std::pair<int, int>> agents; // agent index, percent of the base
    int reducedPercent;                      // percent of the base at the reduced VAT "R"
};

// The same invoices for every company. The fourth and fifth have the same totals.
const std::vector<Invoice> &fixedInvoices()
{
    // The order matters: alcohol and seal rows refer to these entries by position, so a new
    // invoice belongs at the end. Built once, on the first call, and shared by all companies.
    static const std::vector<Invoice> invoices = {
        {0, -38, 0.0, false, 0.0, 100, {{0, 100}}, 0},
        {1, -24, 0.0, true, 0.0, 0, {{1, 100}}, 0},
        // two tax bases: 60 % at 21 % VAT, 40 % at 10 %
        {2, -20, 0.0, false, 15.0, 50, {{0, 60}, {1, 40}}, 40},
        {3, -12, 1234.56, false, 0.0, 40, {{2, 100}}, 0},
        {4, -3, 1234.56, false, 0.0, 10, {{3, 100}}, 0},
    };
    return invoices;
}

// grade and litres are stored as given; nothing ties them to the invoice's amounts.
struct Alcohol
{
    int invoice; // index among the fixed invoices
    double grade;
    double litres;
    const char *type;
};

// capacity is litres per unit, so the litres stored are capacity times quantity.
struct Seals
{
    int invoice;
    double capacity;
    double quantity;
};

} // namespace

void SalesInvoicesArea::fill(SampleContext &context) const
{
    const int admin = context.idOf(QStringLiteral("USUARIOS"), QStringLiteral("SYSDBA"));
    // The inserters are created once, before the company loop, and reused for every company. A
    // column added to one of these lists also needs its value in the matching insert() call
    // further down.
    RowInserter invoiceInsert(
        context, QStringLiteral("FACTURASVENTA"),
        {QStringLiteral("IDFACTURASVENTA"), QStringLiteral("EMPRESA"), QStringLiteral("SERIEFACTURA"),
         QStringLiteral("NUMERO"), QStringLiteral("FECHAALTAFACTURA"), QStringLiteral("CLIENTE"),
         QStringLiteral("FORMAPAGO"), QStringLiteral("DIVISA"), QStringLiteral("MONEDAEMPRESA"),
         QStringLiteral("REGIMENIVA"), QStringLiteral("AGENTEENCARGADOCOBRO"), QStringLiteral("CAMBIODIVISA"),
         QStringLiteral("NOMBRECLIENTE"), QStringLiteral("RAZONSOCIALCLIENTE"), QStringLiteral("DOMICILIOCLIENTE"),
         QStringLiteral("LOCALIDADCLIENTE"), QStringLiteral("PROVINCIACLIENTE"),
         QStringLiteral("CODIGOPOSTALCLIENTE"), QStringLiteral("NIFCLIENTE"), QStringLiteral("TOTALBRUTO"),
         QStringLiteral("TOTALBASE"), QStringLiteral("TOTALIVA"), QStringLiteral("TOTALRECARGO"),
         QStringLiteral("PORCENTAJERETENCION"), QStringLiteral("IMPORTERETENCION"), QStringLiteral("TOTALFACTURA"),
         QStringLiteral("IMPORTECOBRADO"), QStringLiteral("TOTALCOSTE"), QStringLiteral("CONTABILIZADO"),
         QStringLiteral("NOTASFACTURA"), QStringLiteral("REFERENCIAALBARAN"), QStringLiteral("FECHAALTA"),
         QStringLiteral("USUARIOALTA")});
    RowInserter summaryInsert(
        context, QStringLiteral("RESUMENVENTAAGENTES"),
        {QStringLiteral("IDRESUMENVENTAAGENTES"), QStringLiteral("FACTURAVENTA"), QStringLiteral("AGENTEVENTA"),
         QStringLiteral("FECHARESUMEN"), QStringLiteral("TOTALBASEIMPONIBLE"),
         QStringLiteral("PORCENTAJEMEDIOCOMISION"), QStringLiteral("TOTALIMPORTECOMISION"),
         QStringLiteral("ALTAMANUAL"), QStringLiteral("TOTALCOSTEESTANDARD"), QStringLiteral("COMISIONFIJA"),
         QStringLiteral("FECHAULTIMOCOBRO")});
    RowInserter baseInsert(context, QStringLiteral("BASESFACTURAVENTA"),
                           {QStringLiteral("IDBASESFACTURAVENTA"), QStringLiteral("FACTURA"), QStringLiteral("IVA"),
                            QStringLiteral("BASEIMPONIBLE"), QStringLiteral("PORCENTAJEIVA"),
                            QStringLiteral("IMPORTEIVA"), QStringLiteral("PORCENTAJERECARGO"),
                            QStringLiteral("IMPORTERECARGO"), QStringLiteral("IMPORTERETENCION")});
    RowInserter gradeInsert(context, QStringLiteral("ALCOHOL_RESUMENGRADO"),
                            {QStringLiteral("IDFACTURAVENTA"), QStringLiteral("GRADO"), QStringLiteral("LITROS"),
                             QStringLiteral("TIPO")});
    RowInserter sealInsert(context, QStringLiteral("ALCOHOL_RESUMENPRECINTAS"),
                           {QStringLiteral("IDFACTURAVENTA"), QStringLiteral("CAPACIDAD"),
                            QStringLiteral("CANTIDAD"), QStringLiteral("LITROS")});

    // Beer and wine on the first invoice, spirits on the third.
    const Alcohol grades[] = {{0, 4.5, 118.8, "CER"}, {0, 13.0, 45.0, "VIN"}, {2, 40.0, 14.0, "DES"}};
    // The litres agree with the spirits row above: 10 x 0.7 + 4 x 1.0 + 2 x 1.5 = 14. Change both
    // together.
    const Seals seals[] = {{2, 0.7, 10}, {2, 1.0, 4}, {2, 1.5, 2}};

    // Holds the group of the previous company, so the test for the first of a group relies on
    // companies of one group coming one after another.
    int groupSeen = 0;
    for (const auto &company : context.rows(QStringLiteral("EMPRESAS"))) {
        const int empresa = company.id;
        const int group = company.owner;
        const bool firstOfGroup = group != groupSeen;
        groupSeen = group;
        const auto customers = context.rowsOf(QStringLiteral("CLIENTES"), group);
        // Ordering by CODIGO keeps the agent positions used by the invoices steady. The columns
        // are read by index below: 0 id, 1 commission percent, 2 fixed commission.
        const auto agents = rowsOf(context,
                                   QStringLiteral("SELECT IDAGENTESVENTA, PORCENTAJECOMISION, COMISIONFIJA"
                                                  " FROM AGENTESVENTA WHERE EMPRESA = :EMPRESA ORDER BY CODIGO"),
                                   QStringLiteral("EMPRESA"), empresa);
        // Both lists are used as divisors in the index wrap below, so neither may be empty.
        if (customers.empty() || agents.empty())
            continue;
        const auto companyRow = rowsOf(context,
                                       QStringLiteral("SELECT MONEDABASE FROM EMPRESAS WHERE IDEMPRESAS = :EMPRESA"),
                                       QStringLiteral("EMPRESA"), empresa);
        const QVariant currency = companyRow.empty() ? QVariant() : companyRow.front().at(0);
        const int series = context.idOf(QStringLiteral("SERIESFACTURAS"), empresa, QStringLiteral("A"));
        // Numbering starts again at 1 in each company, as the series also belongs to the company.
        int number = 0;
        std::vector<int> fixedIds;

        // Writes one invoice with its bases and agent summaries and returns its id. It captures by
        // reference and advances number, so the order of calls decides the invoice numbers.
        auto addInvoice = [&](const Invoice &inv) {
            // Wraps the position: with three customers, index 4 takes the one at index 1.
            const auto &customerRow = customers.at(size_t(inv.customer) % customers.size());
            // The customer's data are copied into the header. The variable has to be a value and
            // not a reference, because at(0) refers into a temporary list that is gone after this
            // statement.
            const auto customer = rowsOf(context,
                                         QStringLiteral("SELECT NOMBRE, RAZONSOCIAL, DIRECCION, LOCALIDAD, PROVINCIA,"
                                                        " CODIGOPOSTAL, NIF, FORMAPAGO, REGIMENIVA FROM CLIENTES"
                                                        " WHERE IDCLIENTES = :IDCLIENTES"),
                                         QStringLiteral("IDCLIENTES"), customerRow.id)
                                      .at(0);
            // A random base is drawn only when the entry gives none, so the two entries with
            // 1234.56 keep equal totals.
            const std::int64_t base = cents(inv.base > 0 ? inv.base : context.random().amount(150, 3000, 2));
            // The base at the reduced VAT, and the rest at the general one.
            const std::int64_t reducedBase = percentOf(base, inv.reducedPercent);
            // Taken by subtraction, not as a second percentage, so the two bases always add up to
            // the whole one.
            const std::int64_t generalBase = base - reducedBase;
            const std::int64_t generalVat = percentOf(generalBase, 21.0);
            const std::int64_t reducedVat = percentOf(reducedBase, 10.0);
            const std::int64_t vat = generalVat + reducedVat;
            // Charged at 5.2 % on the entire base. No invoice built here has both a surcharge and
            // a reduced base.
            const std::int64_t surcharge = inv.surcharge ? percentOf(base, 5.2) : 0;
            const std::int64_t retention = percentOf(base, inv.retention);
            const std::int64_t total = base + vat + surcharge - retention;
            // Integer division drops fractions of a cent: 40 % of 149382 is 59752.8 and becomes
            // 59752. From 100 % up the total itself is used, so paid never exceeds it and the
            // equality test for CONTABILIZADO holds.
            const std::int64_t paid = inv.paidPercent >= 100 ? total : total * inv.paidPercent / 100;
            const QDateTime date(context.referenceDay().addDays(inv.days), QTime(0, 0));
            const int id = context.nextId(QStringLiteral("FACTURASVENTA"));
            ++number;
            // The first agent listed takes charge of collection, even when several share the base.
            const QVariant mainAgent = agents.at(size_t(inv.agents.front().first) % agents.size()).at(0);
            // With a base of 1234.56 at 21 %, VAT is 259.26 and the total 1493.82. Both currency
            // columns get the company's own currency, hence the exchange rate of 1.
            invoiceInsert.insert({
                {QStringLiteral("IDFACTURASVENTA"), id},
                {QStringLiteral("EMPRESA"), empresa},
                {QStringLiteral("SERIEFACTURA"), series},
                {QStringLiteral("NUMERO"), number},
                {QStringLiteral("FECHAALTAFACTURA"), date},
                {QStringLiteral("CLIENTE"), customerRow.id},
                {QStringLiteral("FORMAPAGO"), customer.at(7)},
                {QStringLiteral("DIVISA"), currency},
                {QStringLiteral("MONEDAEMPRESA"), currency},
                {QStringLiteral("REGIMENIVA"), customer.at(8)},
                {QStringLiteral("AGENTEENCARGADOCOBRO"), mainAgent},
                {QStringLiteral("CAMBIODIVISA"), 1.0},
                {QStringLiteral("NOMBRECLIENTE"), customer.at(0)},
                {QStringLiteral("RAZONSOCIALCLIENTE"), customer.at(1)},
                {QStringLiteral("DOMICILIOCLIENTE"), customer.at(2)},
                {QStringLiteral("LOCALIDADCLIENTE"), customer.at(3)},
                {QStringLiteral("PROVINCIACLIENTE"), customer.at(4)},
                {QStringLiteral("CODIGOPOSTALCLIENTE"), customer.at(5)},
                {QStringLiteral("NIFCLIENTE"), customer.at(6)},
                {QStringLiteral("TOTALBRUTO"), money(base)},
                {QStringLiteral("TOTALBASE"), money(base)},
                {QStringLiteral("TOTALIVA"), money(vat)},
                {QStringLiteral("TOTALRECARGO"), money(surcharge)},
                {QStringLiteral("PORCENTAJERETENCION"), inv.retention},
                {QStringLiteral("IMPORTERETENCION"), money(retention)},
                {QStringLiteral("TOTALFACTURA"), money(total)},
                {QStringLiteral("IMPORTECOBRADO"), money(paid)},
                {QStringLiteral("TOTALCOSTE"), money(percentOf(base, 68.0))},
                {QStringLiteral("CONTABILIZADO"), paid == total ? 1 : 0},
                {QStringLiteral("NOTASFACTURA"), QStringLiteral("Factura nº %1 – gracias por su confianza").arg(number)},
                {QStringLiteral("REFERENCIAALBARAN"), QStringLiteral("A-%1").arg(number)},
                {QStringLiteral("FECHAALTA"), context.auditDate(inv.days)},
                {QStringLiteral("USUARIOALTA"), admin},
            });
            // Keys such as "A1" repeat between companies; the company id stored beside them tells
            // them apart.
            context.remember(QStringLiteral("FACTURASVENTA"), {id, empresa, QStringLiteral("A%1").arg(number)});

            // One tax base per VAT type; the retention goes with the general base.
            auto addBase = [&](const char *vatCode, std::int64_t amount, double vatPercent, std::int64_t vatAmount,
                               std::int64_t surchargeAmount, std::int64_t retentionAmount) {
                // The surcharge percent follows from the amount: a base without surcharge is
                // stored with 0 %, not 5.2 %.
                baseInsert.insert({{QStringLiteral("IDBASESFACTURAVENTA"), context.nextId(QStringLiteral("BASESFACTURAVENTA"))},
                                   {QStringLiteral("FACTURA"), id},
                                   {QStringLiteral("IVA"), context.idOf(QStringLiteral("TABLAIVA"), group, QLatin1String(vatCode))},
                                   {QStringLiteral("BASEIMPONIBLE"), money(amount)},
                                   {QStringLiteral("PORCENTAJEIVA"), vatPercent},
                                   {QStringLiteral("IMPORTEIVA"), money(vatAmount)},
                                   {QStringLiteral("PORCENTAJERECARGO"), surchargeAmount ? 5.2 : 0.0},
                                   {QStringLiteral("IMPORTERECARGO"), money(surchargeAmount)},
                                   {QStringLiteral("IMPORTERETENCION"), money(retentionAmount)}});
            };
            // Every invoice gets this row, which carries the whole surcharge and retention, so
            // that the bases add up to the header.
            addBase("G", generalBase, 21.0, generalVat, surcharge, retention);
            // Without a reduced share there is no second row, rather than one full of zeros.
            if (reducedBase != 0)
                addBase("R", reducedBase, 10.0, reducedVat, 0, 0);

            // The agents share the base; the last one takes what the rounding leaves.
            std::int64_t left = base;
            // If the company has a single agent, both entries of a shared invoice wrap to that
            // agent, who then gets two summary rows.
            for (size_t k = 0; k < inv.agents.size(); ++k) {
                const QVariantList &agent = agents.at(size_t(inv.agents[k].first) % agents.size());
                // For 100001 cents split 60/40 the first share rounds to 60001 and the last takes
                // the remaining 40000. The last entry's own percent is therefore not used, nor is
                // that of an agent alone.
                const std::int64_t share = k + 1 == inv.agents.size() ? left : percentOf(base, inv.agents[k].second);
                left -= share;
                const double percent = agent.at(1).toDouble();
                // Commission and cost are worked out on the agent's share, not on the whole base.
                // The last collection date is set 30 days after the invoice if anything was paid,
                // and stays NULL otherwise.
                summaryInsert.insert({
                    {QStringLiteral("IDRESUMENVENTAAGENTES"), context.nextId(QStringLiteral("RESUMENVENTAAGENTES"))},
                    {QStringLiteral("FACTURAVENTA"), id},
                    {QStringLiteral("AGENTEVENTA"), agent.at(0)},
                    {QStringLiteral("FECHARESUMEN"), date},
                    {QStringLiteral("TOTALBASEIMPONIBLE"), money(share)},
                    {QStringLiteral("PORCENTAJEMEDIOCOMISION"), percent},
                    {QStringLiteral("TOTALIMPORTECOMISION"), money(percentOf(share, percent))},
                    {QStringLiteral("ALTAMANUAL"), 0},
                    {QStringLiteral("TOTALCOSTEESTANDARD"), money(percentOf(share, 68.0))},
                    {QStringLiteral("COMISIONFIJA"), agent.at(2)},
                    {QStringLiteral("FECHAULTIMOCOBRO"), paid > 0 ? QVariant(date.addDays(30)) : QVariant()},
                });
            }
            return id;
        };

        // Ids are kept in list order, so that a position in the fixed list finds its stored
        // invoice.
        for (const Invoice &inv : fixedInvoices())
            fixedIds.push_back(addInvoice(inv));
        // Larger scales add invoices with one agent each.
        const int extra = 5 * (context.scale() - 1);
        // Scale 1 adds none and scale 3 adds ten, numbered from 6 on. These ids are not kept, as
        // no later step refers to them.
        for (int i = 0; i < extra; ++i) {
            // Values in a braced list are evaluated from left to right, so the random draws have a
            // fixed order: customer, days, paid percent, agent. Base 0 leaves one more draw to
            // addInvoice.
            Invoice inv{context.random().between(0, int(customers.size()) - 1),
                        -context.random().between(1, 365),
                        0.0,
                        false,
                        0.0,
                        context.random().pick(std::vector<int>{0, 50, 100}),
                        {{context.random().between(0, int(agents.size()) - 1), 100}},
                        0};
            addInvoice(inv);
        }

        // Alcohol and seal rows go to one company per group at most; the others are finished at
        // this point.
        if (!firstOfGroup)
            continue;
        for (const Alcohol &a : grades) {
            // fixedIds has one id per fixed invoice, so a position beyond that list makes at()
            // throw instead of linking the row to a wrong invoice.
            gradeInsert.insert({{QStringLiteral("IDFACTURAVENTA"), fixedIds.at(size_t(a.invoice))},
                                {QStringLiteral("GRADO"), a.grade},
                                {QStringLiteral("LITROS"), a.litres},
                                {QStringLiteral("TIPO"), QString::fromLatin1(a.type)}});
        }
        for (const Seals &s : seals) {
            // Litres are computed here from the two figures, for example 0.7 x 10 = 7.
            sealInsert.insert({{QStringLiteral("IDFACTURAVENTA"), fixedIds.at(size_t(s.invoice))},
                               {QStringLiteral("CAPACIDAD"), s.capacity},
                               {QStringLiteral("CANTIDAD"), s.quantity},
                               {QStringLiteral("LITROS"), s.capacity * s.quantity}});
        }
    }
}
