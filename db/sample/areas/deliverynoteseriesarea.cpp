/*
 * Runs one UPDATE that sets both flags of every document series from its code alone, so values set
 * earlier are overwritten.
 */
#include "db/sample/areas/deliverynoteseriesarea.h"

#include "db/sample/samplecontext.h"

#include "platform/firebird/attachment.h"

void DeliveryNoteSeriesArea::fill(SampleContext &context) const
{
    context.attachment().executeImmediate(
        context.transaction(),
        QStringLiteral("UPDATE SERIESDOCUMENTOS SET ALBARANVENTASN = IIF(CODIGO IN ('A', 'R'), 1, 0),"
                       " DOCUMENTOINTERNO = IIF(CODIGO = 'R', 1, 0)"));
}
