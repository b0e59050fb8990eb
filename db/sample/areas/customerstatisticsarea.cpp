/*
 * Finds the pairs of company and invoice year in one query, then runs the statistics procedure
 * once for each pair.
 */
#include "db/sample/areas/customerstatisticsarea.h"

#include "db/sample/samplecontext.h"

void CustomerStatisticsArea::fill(SampleContext &context) const
{
    // The year is the invoice's, not the note's; the inner join leaves out notes without an
    // invoice.
    const auto anios = context.select(QStringLiteral(
        "SELECT DISTINCT A.EMPRESA, EXTRACT(YEAR FROM F.FECHAALTAFACTURA) FROM ALBARANESVENTA A"
        " JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = A.FACTURAVENTA ORDER BY 1, 2"));
    for (const QVariantList &fila : anios)
        context.select(QStringLiteral("EXECUTE PROCEDURE PRGENERARESTADISTICACLIENTES(:EMPRESA, :ANIO)"),
                       {{QStringLiteral("EMPRESA"), fila.at(0)}, {QStringLiteral("ANIO"), fila.at(1)}});
}
