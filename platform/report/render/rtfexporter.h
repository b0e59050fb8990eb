#pragma once

#include "platform/report/render/preparedpages.h"

#include <QByteArray>
#include <QString>

namespace report {

//! Rich text: one paragraph per row of runs with tab stops at the runs' positions, a page break per page.
class RtfExporter
{
public:
    static QByteArray toBytes(const PreparedPages &pages);
    static bool write(const PreparedPages &pages, const QString &fileName, QString *error = nullptr);
};

} // namespace report
