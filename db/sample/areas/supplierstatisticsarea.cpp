/*
 * Calls the server's procedure once for each company and year found in the purchase delivery
 * notes, which must therefore all exist by then.
 */
#include "db/sample/areas/supplierstatisticsarea.h"

#include "db/sample/samplecontext.h"

#include <QDateTime>

void SupplierStatisticsArea::fill(SampleContext &context) const
{
    // Undated notes are left out, since they would add a NULL year to the calls.
    const auto anios = context.select(QStringLiteral(
        "SELECT DISTINCT EMPRESA, EXTRACT(YEAR FROM FECHAALBARAN) FROM ALBARANESCOMPRA"
        " WHERE FECHAALBARAN IS NOT NULL ORDER BY 1, 2"));
    const QDateTime momento(context.referenceDay(), QTime(0, 0));
    for (const QVariantList &fila : anios)
        context.select(QStringLiteral("EXECUTE PROCEDURE PRGENERARESTADISTICAPROVEEDORES(:EMPRESA, :ANIO, 'T', 'A', :MOMENTO)"),
                       {{QStringLiteral("EMPRESA"), fila.at(0)},
                        {QStringLiteral("ANIO"), fila.at(1)},
                        {QStringLiteral("MOMENTO"), momento}});
}
