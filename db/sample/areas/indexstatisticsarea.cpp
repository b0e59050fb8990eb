#include "db/sample/areas/indexstatisticsarea.h"

#include "db/sample/samplecontext.h"
#include "db/sample/sampledatabase.h"

void IndexStatisticsArea::fill(SampleContext &context) const
{
    // Its own short transaction: the index pages already hold the keys of the rows the sample's
    // transaction has inserted, which stays open.
    SampleDatabase::updateIndexStatistics(context.attachment());
}
