#include "db/sample/areas/statisticsarea.h"

#include "db/sample/samplecontext.h"

void StatisticsArea::fill(SampleContext &context) const
{
    // The customer statistics per month (CustomerStatisticsArea), the customer/family/article
    // statistics (FamilyStatisticsArea) and the supplier statistics (SupplierStatisticsArea) are
    // made last, once every note exists.

    // The supplier amounts this area used to draw (one per supplier of each company's group, in
    // three months of two years) are still drawn, so that the areas after it keep their values.
    qsizetype sorteos = 0;
    for (const SampleContext::Row &empresa : context.rows(QStringLiteral("EMPRESAS")))
        sorteos += 6 * qsizetype(context.rowsOf(QStringLiteral("PROVEEDORES"), empresa.owner).size());
    for (qsizetype i = 0; i < sorteos; ++i)
        context.random().between(0, 180000);
}
