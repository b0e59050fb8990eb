#pragma once

#include "platform/report/render/preparedpages.h"

#include <QString>

namespace report {

//! Writes prepared pages as one picture: the pages one below the other, separated by a grey line.
//! The format follows the file's extension (PNG, JPG/JPEG, BMP). The resolution is 120 dots per
//! inch, less for a long report, so that the picture stays within what every reader opens.
class ImageExporter
{
public:
    //! The upper-case extensions written (without dot).
    static bool handles(const QString &suffix);
    static bool write(const PreparedPages &pages, const QString &fileName, QString *error = nullptr);
    //! The dots per inch a report of `pages` pages of `pageHeightMm` gets.
    static double resolution(int pages, double pageHeightMm);
};

} // namespace report
