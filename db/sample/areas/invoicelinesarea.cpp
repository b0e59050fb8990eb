/*
 * Builds sales invoice lines backwards from tax bases already stored, so FACTURASVENTA and
 * BASESFACTURAVENTA must be filled before this runs, and ARTICULOS too if lines are to appear.
 * Bases are grouped in memory by invoice and articles are loaded per company group on first use;
 * the invoice loop then joins both by key. Each base yields its lines through one inserter and its
 * ledger row through the other. Amounts are split by rounding one part and subtracting it from the
 * total, which keeps the lines consistent with their base.
 */
#include "db/sample/areas/invoicelinesarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

#include <cmath>
#include <map>
#include <vector>

namespace {

double round2(double v)
{
    // std::round takes halves away from zero, so a negative amount rounds as the mirror of the
    // positive one: 8.754 gives 8.75 and -8.754 gives -8.75.
    return std::round(v * 100.0) / 100.0;
}

} // namespace

void InvoiceLinesArea::fill(SampleContext &context) const
{
    RowInserter lineInsert(
        context, QStringLiteral("LINEASFACTURAVENTA"),
        {QStringLiteral("IDLINEASFACTURAVENTA"), QStringLiteral("FACTURAVENTA"), QStringLiteral("ARTICULO"),
         QStringLiteral("IVA"), QStringLiteral("CANTIDADSTOCK1"), QStringLiteral("CANTIDADSTOCK2"),
         QStringLiteral("PRECIO"), QStringLiteral("PRECIODIVISA"), QStringLiteral("PORCENTAJEIVA"),
         QStringLiteral("PORCENTAJERECARGO"), QStringLiteral("IMPORTEIVA"), QStringLiteral("IMPORTERECARGO"),
         QStringLiteral("IMPORTEBRUTO"), QStringLiteral("BASEIMPONIBLE"), QStringLiteral("IMPORTELINEA"),
         QStringLiteral("BASECOMISION"), QStringLiteral("IMPORTECOMISIONES"), QStringLiteral("PRECIOMEDIOCOSTE")});
    RowInserter accountInsert(
        context, QStringLiteral("BASESIMPONIBLESTRASPASO"),
        {QStringLiteral("FACTURAVENTA"), QStringLiteral("CUENTACONTABLE"), QStringLiteral("IMPORTENETO"),
         QStringLiteral("IMPORTEDESCUENTO"), QStringLiteral("IMPORTEFINANCIACION"),
         QStringLiteral("NOMBRECUENTACONTABLE"), QStringLiteral("ORIGENCUENTACONTABLE"), QStringLiteral("IMPORTECOSTE"),
         QStringLiteral("CUENTACOSTE")});

    // Sorting by company first keeps its invoices contiguous, which the companySeen check below
    // depends on; within a company the lowest id comes first.
    const auto invoices = context.select(QStringLiteral(
        "SELECT F.IDFACTURASVENTA, F.EMPRESA, E.GRUPOEMPRESAS FROM FACTURASVENTA F"
        " JOIN EMPRESAS E ON E.IDEMPRESAS = F.EMPRESA ORDER BY F.EMPRESA, F.IDFACTURASVENTA"));
    // The articles of each group and the bases of every invoice are read once, not per invoice.
    std::map<int, std::vector<QVariantList>> articlesOfGroup;
    std::map<int, std::vector<QVariantList>> basesOf;
    for (QVariantList &b : context.select(QStringLiteral(
             "SELECT FACTURA, IVA, BASEIMPONIBLE, PORCENTAJEIVA, IMPORTEIVA, PORCENTAJERECARGO, IMPORTERECARGO"
             " FROM BASESFACTURAVENTA ORDER BY FACTURA, IDBASESFACTURAVENTA"))) {
        // Taking the invoice id off the front shifts the remaining columns down by one: from here
        // on IVA is at 0, BASEIMPONIBLE at 1, PORCENTAJEIVA at 2, IMPORTEIVA at 3,
        // PORCENTAJERECARGO at 4 and IMPORTERECARGO at 5. A column added to the query must respect
        // these positions.
        const int invoice = b.takeFirst().toInt();
        basesOf[invoice].push_back(std::move(b));
    }
    // Gives invoices without bases something to refer to, so that the choice below binds a
    // reference in both cases and copies no vector.
    static const std::vector<QVariantList> noBases;
    // Relies on company ids being other than 0, since the first invoice has to differ from this
    // starting value.
    int companySeen = 0;
    for (const QVariantList &invoice : invoices) {
        const int id = invoice.at(0).toInt();
        const int company = invoice.at(1).toInt();
        const int group = invoice.at(2).toInt();
        auto knownArticles = articlesOfGroup.find(group);
        // Companies of the same group share one entry. A group without articles is stored too, as
        // an empty vector, so it isn't queried again.
        if (knownArticles == articlesOfGroup.end())
            knownArticles = articlesOfGroup
                                .emplace(group, context.select(QStringLiteral("SELECT IDARTICULOS, DOBLESTOCK, PESOUNIDAD FROM"
                                                                              " ARTICULOS WHERE GRUPOEMPRESAS = :G ORDER BY CODIGO"),
                                                               {{QStringLiteral("G"), invoice.at(2)}}))
                                .first;
        const auto &articles = knownArticles->second;
        const auto foundBases = basesOf.find(id);
        const auto &bases = foundBases == basesOf.end() ? noBases : foundBases->second;
        // Runs on across all the bases of the invoice, so quantities and articles keep changing
        // from line to line: two bases give quantities 2, 3, 4 and 5. It restarts with each
        // invoice.
        int k = 0;
        for (const QVariantList &b : bases) {
            const double base = b.at(1).toDouble();
            const double vat = b.at(3).toDouble();
            const double surcharge = b.at(5).toDouble();
            // Two lines per base: 70 % and the rest, each of one article.
            const double shares[2] = {round2(base * 0.7), base - round2(base * 0.7)};
            // Tax is split like the base instead of being recalculated from the rate, so the
            // stored total is kept. A base of 100 with 21 of VAT gives shares of 70 and 30 and VAT
            // of 14.70 and 6.30.
            const double vats[2] = {round2(vat * 0.7), vat - round2(vat * 0.7)};
            const double surcharges[2] = {round2(surcharge * 0.7), surcharge - round2(surcharge * 0.7)};
            // The check for articles also protects the modulo below from dividing by zero. Without
            // articles the invoice gets no lines, but its ledger rows are still written.
            for (int i = 0; i < 2 && !articles.empty(); ++i, ++k) {
                const double quantity = 2 + k;
                // An article that keeps two stocks sells its weight as the second quantity.
                const QVariantList &article = articles.at(size_t(k) % articles.size());
                const double kilos = article.at(1).toInt() != 0 ? round2(quantity * article.at(2).toDouble()) : 0.0;
                // The price is left unrounded so that price times quantity returns the share. In
                // the example of 100, the first line sells 2 at 35 with a commission of 2.10 and a
                // unit cost of 23.80; the second sells 3 at 10.
                lineInsert.insert({
                    {QStringLiteral("IDLINEASFACTURAVENTA"), context.nextId(QStringLiteral("LINEASFACTURAVENTA"))},
                    {QStringLiteral("FACTURAVENTA"), id},
                    {QStringLiteral("ARTICULO"), article.at(0)},
                    {QStringLiteral("IVA"), b.at(0)},
                    {QStringLiteral("CANTIDADSTOCK1"), quantity},
                    {QStringLiteral("CANTIDADSTOCK2"), kilos},
                    {QStringLiteral("PRECIO"), shares[i] / quantity},
                    {QStringLiteral("PRECIODIVISA"), shares[i] / quantity},
                    {QStringLiteral("PORCENTAJEIVA"), b.at(2)},
                    {QStringLiteral("PORCENTAJERECARGO"), b.at(4)},
                    {QStringLiteral("IMPORTEIVA"), vats[i]},
                    {QStringLiteral("IMPORTERECARGO"), surcharges[i]},
                    {QStringLiteral("IMPORTEBRUTO"), shares[i]},
                    {QStringLiteral("BASEIMPONIBLE"), shares[i]},
                    {QStringLiteral("IMPORTELINEA"), shares[i] + vats[i] + surcharges[i]},
                    {QStringLiteral("BASECOMISION"), shares[i]},
                    {QStringLiteral("IMPORTECOMISIONES"), round2(shares[i] * 0.03)},
                    {QStringLiteral("PRECIOMEDIOCOSTE"), round2(shares[i] * 0.68 / quantity)},
                });
            }
            // The account depends on the rate alone: 21 goes to 7000000, while 10, or exactly 20,
            // goes to 7000010. Two bases on the same side of the limit give two rows with the same
            // account, not one sum.
            const bool general = b.at(2).toDouble() > 20.0;
            accountInsert.insert({{QStringLiteral("FACTURAVENTA"), id},
                                  {QStringLiteral("CUENTACONTABLE"), general ? QStringLiteral("7000000") : QStringLiteral("7000010")},
                                  {QStringLiteral("IMPORTENETO"), base},
                                  {QStringLiteral("IMPORTEDESCUENTO"), 0.0},
                                  {QStringLiteral("IMPORTEFINANCIACION"), 0.0},
                                  {QStringLiteral("NOMBRECUENTACONTABLE"),
                                   general ? QStringLiteral("Ventas de mercaderías") : QStringLiteral("Ventas tipo reducido")},
                                  {QStringLiteral("ORIGENCUENTACONTABLE"), QStringLiteral("Familia")},
                                  {QStringLiteral("IMPORTECOSTE"), round2(base * 0.68)},
                                  {QStringLiteral("CUENTACOSTE"), QStringLiteral("6000000")}});
        }
        // Placed outside the loop over the bases, so the row is written even when that first
        // invoice has none.
        if (company != companySeen) {
            // The first invoice of each company also has an account with nothing net on it.
            companySeen = company;
            accountInsert.insert({{QStringLiteral("FACTURAVENTA"), id},
                                  {QStringLiteral("CUENTACONTABLE"), QStringLiteral("7590000")},
                                  {QStringLiteral("IMPORTENETO"), 0.0},
                                  {QStringLiteral("IMPORTEDESCUENTO"), 0.0},
                                  {QStringLiteral("IMPORTEFINANCIACION"), 0.0},
                                  {QStringLiteral("NOMBRECUENTACONTABLE"), QStringLiteral("Regularización")},
                                  {QStringLiteral("ORIGENCUENTACONTABLE"), QStringLiteral("Manual")},
                                  {QStringLiteral("IMPORTECOSTE"), 12.5},
                                  {QStringLiteral("CUENTACOSTE"), QStringLiteral("6000000")}});
        }
    }
}
