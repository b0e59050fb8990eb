/*
 * Finds a field's position by walking fieldNames(); when names repeat, the first one wins.
 */
#include "platform/report/model/dataset.h"

namespace report {

int DataSet::fieldIndex(const QString &fieldName) const
{
    const QStringList names = fieldNames();
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

} // namespace report
