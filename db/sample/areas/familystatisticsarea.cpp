#include "db/sample/areas/familystatisticsarea.h"

#include "db/sample/samplecontext.h"

namespace {

const char *const kAniosNotas =
    "SELECT EXTRACT(YEAR FROM MIN(FECHAALBARAN)), EXTRACT(YEAR FROM MAX(FECHAALBARAN)) FROM ALBARANESVENTA"
    " WHERE EMPRESA = :EMPRESA";
// The rows the family statistics' regeneration writes into the customer/family/article table:
// one per customer, family, year and document flag (the listing's family view reads them all).
const char *const kClientesFamilia =
    "EXECUTE PROCEDURE PRESTCLIFAMARTNIVELFAMILIA(:EMPRESA, '', '', 1, '', '', 1, :DESDE, :HASTA)";

} // namespace

void FamilyStatisticsArea::fill(SampleContext &context) const
{
    for (const SampleContext::Row &empresa : context.rows(QStringLiteral("EMPRESAS"))) {
        const auto anios = context.select(QString::fromLatin1(kAniosNotas), {{QStringLiteral("EMPRESA"), empresa.id}});
        if (anios.empty() || anios.front().value(0).isNull())
            continue;
        context.select(QString::fromLatin1(kClientesFamilia), {{QStringLiteral("EMPRESA"), empresa.id},
                                                               {QStringLiteral("DESDE"), anios.front().value(0)},
                                                               {QStringLiteral("HASTA"), anios.front().value(1)}});
    }
}
