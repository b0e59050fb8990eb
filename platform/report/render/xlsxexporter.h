#pragma once

#include "platform/report/render/preparedpages.h"

#include <QString>

namespace report {

//! An Excel workbook: one sheet, one row per row of runs, a column per distinct run position;
//! texts that are plain numbers as printed ("1.234,50") go in as numbers.
class XlsxExporter
{
public:
    static bool write(const PreparedPages &pages, const QString &fileName, QString *error = nullptr);
};

} // namespace report
