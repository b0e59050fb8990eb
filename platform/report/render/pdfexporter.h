#pragma once

#include "platform/report/render/preparedpages.h"

#include <QString>

namespace report {

//! Writes prepared pages as a PDF file.
class PdfExporter
{
public:
    static bool write(const PreparedPages &pages, const QString &fileName, QString *error = nullptr);
};

} // namespace report
