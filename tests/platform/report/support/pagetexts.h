#pragma once

#include "platform/report/render/preparedpages.h"

#include <QStringList>

namespace report::test {

//! The texts of a prepared page's runs, in drawing order.
inline QStringList pageTexts(const PreparedPages &pages, int page)
{
    QStringList out;
    for (const TextRun &r : pages.textRuns(page))
        out.append(r.text);
    return out;
}

} // namespace report::test
