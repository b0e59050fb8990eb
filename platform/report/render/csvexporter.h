#pragma once

#include "platform/report/render/preparedpages.h"

#include <QByteArray>
#include <QString>

namespace report {

//! Comma-separated values, Windows-1252: one line per row of runs, fields left to right; the page
//! headers once, the page footers not at all (PageRows::listingRows).
class CsvExporter
{
public:
    static QByteArray toBytes(const PreparedPages &pages, QChar separator = QLatin1Char(','));
    static bool write(const PreparedPages &pages, const QString &fileName, QString *error = nullptr);
};

} // namespace report
