/*
 * Fills a database with sample data by running a fixed list of areas, one after another, in a
 * single transaction. The constructor sets the list, and generate() hands each area the same
 * context, through which it inserts rows, draws random values and finds the rows of earlier areas.
 * The row counts are taken from the context once all areas have run, and the commit comes last.
 * Optional timings go to the error output.
 */
#include "db/sample/sampledatagenerator.h"

#include "db/sample/areas/articlesarea.h"
#include "db/sample/areas/companiesarea.h"
#include "db/sample/areas/companymastersarea.h"
#include "db/sample/areas/complexcommissionsarea.h"
#include "db/sample/areas/currenciesarea.h"
#include "db/sample/areas/customersarea.h"
#include "db/sample/areas/deliverynotesarea.h"
#include "db/sample/areas/groupmastersarea.h"
#include "db/sample/areas/preferencesarea.h"
#include "db/sample/areas/purchasesarea.h"
#include "db/sample/areas/salesdocumentsarea.h"
#include "db/sample/areas/salesinvoicesarea.h"
#include "db/sample/areas/schemaversionsarea.h"
#include "db/sample/areas/suppliersarea.h"
#include "db/sample/areas/usersarea.h"
#include "db/sample/areas/statisticsarea.h"
#include "db/sample/areas/supplierstatisticsarea.h"
#include "db/sample/areas/articlemovementsarea.h"
#include "db/sample/areas/depositsarea.h"
#include "db/sample/areas/depositquadrantarea.h"
#include "db/sample/areas/depositsituationarea.h"
#include "db/sample/areas/supplierpaymentsarea.h"
#include "db/sample/areas/invoicelinesarea.h"
#include "db/sample/areas/loadsarea.h"
#include "db/sample/areas/preordersarea.h"
#include "db/sample/areas/articlesuppliersarea.h"
#include "db/sample/areas/salesorderstatesarea.h"
#include "db/sample/areas/consumptionarea.h"
#include "db/sample/areas/deliverynoteseriesarea.h"
#include "db/sample/areas/articlestatisticsnotesarea.h"
#include "db/sample/areas/salesinvoiceedgesarea.h"
#include "db/sample/areas/purchaseinvoiceedgesarea.h"
#include "db/sample/areas/pendingduedatesarea.h"
#include "db/sample/areas/collectionssituationarea.h"
#include "db/sample/areas/commissioncasesarea.h"
#include "db/sample/areas/movementsbybankarea.h"
#include "db/sample/areas/purchaseordersummaryarea.h"
#include "db/sample/areas/familystatisticsarea.h"
#include "db/sample/areas/customerbonusarea.h"
#include "db/sample/areas/customerbulkchangearea.h"
#include "db/sample/areas/customerlistingarea.h"
#include "db/sample/areas/supplierlistingarea.h"
#include "db/sample/areas/customerstatisticsarea.h"
#include "db/sample/areas/indexstatisticsarea.h"
#include "db/sample/areas/salesordersummaryarea.h"
#include "db/sample/areas/operationslistingarea.h"
#include "db/sample/areas/withholdingsalcoholarea.h"
#include "db/sample/areas/tariffcomparisonarea.h"
#include "db/sample/areas/articlequeryarea.h"
#include "db/sample/areas/transportarea.h"
#include "db/sample/areas/transportinvoicearea.h"
#include "db/sample/areas/purchasessalesfamiliesarea.h"
#include "db/sample/samplecontext.h"

#include "platform/firebird/error.h"
#include "platform/firebird/transaction.h"

#include <QElapsedTimer>

#include <cstdio>

// The list order is the order of filling, and it fixes more than the references between areas.
// Keys come from generators that count upwards and random values from one shared sequence, so an
// area inserted, moved or given an extra draw can change the ids and values of every area after
// it. Add new areas as late as their dependencies allow; the order of the includes above does not
// matter.
SampleDataGenerator::SampleDataGenerator()
{
    // Each area may refer to the rows of the areas before it.
    m_areas.push_back(std::make_unique<UsersArea>());
    m_areas.push_back(std::make_unique<CurrenciesArea>());
    m_areas.push_back(std::make_unique<CompaniesArea>());
    m_areas.push_back(std::make_unique<GroupMastersArea>());
    m_areas.push_back(std::make_unique<SuppliersArea>());
    m_areas.push_back(std::make_unique<CompanyMastersArea>());
    m_areas.push_back(std::make_unique<PreferencesArea>());
    m_areas.push_back(std::make_unique<SchemaVersionsArea>());
    // Customers, articles and documents come last, so the masters before them keep their
    // values whatever these areas draw from the random sequence.
    m_areas.push_back(std::make_unique<CustomersArea>());
    m_areas.push_back(std::make_unique<ArticlesArea>());
    m_areas.push_back(std::make_unique<DeliveryNotesArea>());
    m_areas.push_back(std::make_unique<SalesInvoicesArea>());
    m_areas.push_back(std::make_unique<ComplexCommissionsArea>());
    m_areas.push_back(std::make_unique<SalesDocumentsArea>());
    m_areas.push_back(std::make_unique<PurchasesArea>());
    m_areas.push_back(std::make_unique<ArticleStatisticsNotesArea>());
    m_areas.push_back(std::make_unique<StatisticsArea>());
    m_areas.push_back(std::make_unique<DepositsArea>());
    m_areas.push_back(std::make_unique<SupplierPaymentsArea>());
    m_areas.push_back(std::make_unique<InvoiceLinesArea>());
    m_areas.push_back(std::make_unique<LoadsArea>());
    m_areas.push_back(std::make_unique<PreOrdersArea>());
    m_areas.push_back(std::make_unique<ArticleSuppliersArea>());
    m_areas.push_back(std::make_unique<SalesOrderStatesArea>());
    m_areas.push_back(std::make_unique<ConsumptionArea>());
    m_areas.push_back(std::make_unique<DeliveryNoteSeriesArea>());
    m_areas.push_back(std::make_unique<SalesInvoiceEdgesArea>());
    m_areas.push_back(std::make_unique<PurchaseInvoiceEdgesArea>());
    m_areas.push_back(std::make_unique<PendingDueDatesArea>());
    m_areas.push_back(std::make_unique<CollectionsSituationArea>());
    m_areas.push_back(std::make_unique<CommissionCasesArea>());
    m_areas.push_back(std::make_unique<MovementsByBankArea>());
    m_areas.push_back(std::make_unique<PurchaseOrderSummaryArea>());
    m_areas.push_back(std::make_unique<CustomerListingArea>());
    m_areas.push_back(std::make_unique<SalesOrderSummaryArea>());
    m_areas.push_back(std::make_unique<OperationsListingArea>());
    // Placed behind the areas whose ids must not move. The areas below it do take their keys and
    // random values after it, so a change in what it inserts or draws can still reach them.
    m_areas.push_back(std::make_unique<WithholdingsAlcoholArea>());
    m_areas.push_back(std::make_unique<TariffComparisonArea>());
    m_areas.push_back(std::make_unique<ArticleQueryArea>());
    m_areas.push_back(std::make_unique<DepositSituationArea>());
    m_areas.push_back(std::make_unique<DepositQuadrantArea>());
    m_areas.push_back(std::make_unique<TransportArea>());
    m_areas.push_back(std::make_unique<SupplierListingArea>());
    m_areas.push_back(std::make_unique<CustomerBonusArea>());
    // Made from every delivery note, so after every area that adds notes, and with the
    // statistics of the indexes over them.
    m_areas.push_back(std::make_unique<IndexStatisticsArea>());
    // The statistics areas from here on read what has been filled so far. An area that adds
    // documents they should count belongs above them, and one that must leave their figures alone
    // belongs below.
    m_areas.push_back(std::make_unique<FamilyStatisticsArea>());
    // Last: the customer statistics are the regeneration procedure's over every note above.
    m_areas.push_back(std::make_unique<CustomerStatisticsArea>());
    // After the statistics: its purchase notes and articles without sales move no figure of them.
    m_areas.push_back(std::make_unique<TransportInvoiceArea>());
    m_areas.push_back(std::make_unique<CustomerBulkChangeArea>());
    // After it: the purchases against sales statistic's articles and purchase note.
    m_areas.push_back(std::make_unique<PurchasesSalesFamiliesArea>());
    // Last: the supplier statistics are the regeneration procedure's over every purchase note above.
    m_areas.push_back(std::make_unique<SupplierStatisticsArea>());
    // Last: production slips, which no statistic above counts.
    m_areas.push_back(std::make_unique<ArticleMovementsArea>());
}

// Defined here, where the area classes are complete types.
SampleDataGenerator::~SampleDataGenerator() = default;

// Runs with default options apart from the scale: random delivery notes of 1 to 4 lines, dated
// around the fixed reference day.
void SampleDataGenerator::generate(fb::Attachment &attachment, int scale)
{
    SampleOptions options;
    options.scale = scale;
    generate(attachment, options);
}

void SampleDataGenerator::generate(fb::Attachment &attachment, const SampleOptions &options)
{
    // Checked here as well as in the database builder, because this method can be called directly
    // on an open database. Both checks come before the transaction starts, so a refused option
    // leaves the database and the previous counts untouched.
    if (options.scale < 1)
        throw fb::Error(QStringLiteral("La escala debe ser 1 o mayor (%1)").arg(options.scale));
    if (options.linesPerNote < 0)
        throw fb::Error(QStringLiteral("Las líneas por albarán no pueden ser negativas (%1)").arg(options.linesPerNote));
    // Cleared first, so a run that fails in an area reports no rows rather than those of the run
    // before.
    m_inserted.clear();
    fb::Transaction transaction(attachment, QStringLiteral("sampledata"));
    transaction.start();
    {
        // A new context for each run restarts the random sequence from the fixed seed. The
        // generators live in the database, so a second run on the same file would go on with
        // higher ids instead of starting again.
        SampleContext context(attachment, transaction, options);
        for (const auto &area : m_areas) {
            // One timer per area, so each reported time covers that area alone.
            QElapsedTimer timer;
            timer.start();
            try {
                area->fill(context);
            } catch (const fb::Error &e) {
                // Names the area in the message, as in "Datos de ejemplo, retenciones y alcoholes:
                // ...", and keeps the database's codes. Other exception types pass through
                // unchanged. Either way the loop ends and the commit below is not reached, so no
                // area is committed without the rest.
                throw fb::Error(QStringLiteral("Datos de ejemplo, %1: %2").arg(area->name(), e.message()),
                                e.codes(), e.sqlCode());
            }
            reportTime(area->name(), timer);
        }
        // Copied while the context still exists; the counts belong to it and go with it at the end
        // of this block.
        m_inserted = context.insertedRows();
    } // the context's prepared statements go before the transaction ends
    QElapsedTimer timer;
    timer.start();
    // The only commit of the run. It must stay outside the block above, so that the statements
    // held by the context are released first.
    transaction.commit();
    reportTime(QStringLiteral("commit"), timer);
}

// Shared with the database builder, which reports its own steps through it, so all timings have
// one format: 1500000000 ns prints as 1.50 s, padded to eight characters so that the figures line
// up.
void SampleDataGenerator::reportTime(const QString &step, const QElapsedTimer &timer)
{
    // Read once per process, at the first report; setting the variable later has no effect. Its
    // presence is what counts, so even an empty value turns the timings on.
    static const bool wanted = qEnvironmentVariableIsSet("MIRANDEL_MAKEDB_TIMES");
    if (wanted)
        std::fprintf(stderr, "%8.2f s  %s\n", double(timer.nsecsElapsed()) / 1e9, step.toUtf8().constData());
}
