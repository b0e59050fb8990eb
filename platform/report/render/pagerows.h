#pragma once

#include "platform/report/render/preparedpages.h"

#include <QList>

namespace report {

//! The text runs of a page as rows: runs whose tops lie within a millimetre form one row, left to right.
//! Text exports (CSV, TXT, RTF, XLSX) read pages this way.
class PageRows
{
public:
    static QList<QList<TextRun>> of(const PreparedPages &pages, int page);
    //! The rows of a listing as a table: every page's rows in order, the page headers (and column
    //! headers) only as they first print, the page footers not at all.
    static QList<QList<TextRun>> listingRows(const PreparedPages &pages);
};

} // namespace report
