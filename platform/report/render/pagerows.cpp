/*
 * Regroups the loose text runs of a page into rows by their positions, for one page or for all
 * pages as one table. Both public methods end in rowsOf, and listingRows first drops footers and
 * repeated headers.
 */
#include "platform/report/render/pagerows.h"

#include <algorithm>

namespace report {

namespace {

QList<QList<TextRun>> rowsOf(QList<TextRun> runs)
{
    runs.removeIf([](const TextRun &r) { return r.text.isEmpty(); });
    // Stable, so runs with equal tops keep their page order.
    std::stable_sort(runs.begin(), runs.end(), [](const TextRun &a, const TextRun &b) { return a.rect.y() < b.rect.y(); });
    QList<QList<TextRun>> rows;
    int rowTop = 0;
    for (const TextRun &r : runs) {
        // Measured from the row's first run, so a row cannot drift downwards: tops at 0, 0.8 and
        // 1.5 mm give two rows, {0, 0.8} and {1.5}.
        if (rows.isEmpty() || r.rect.y() - rowTop > kUnitsPerMm) {
            rows.append(QList<TextRun>());
            rowTop = r.rect.y();
        }
        rows.last().append(r);
    }
    for (auto &row : rows)
        std::stable_sort(row.begin(), row.end(), [](const TextRun &a, const TextRun &b) { return a.rect.x() < b.rect.x(); });
    return rows;
}

} // namespace

QList<QList<TextRun>> PageRows::of(const PreparedPages &pages, int page)
{
    return rowsOf(pages.textRuns(page));
}

QList<QList<TextRun>> PageRows::listingRows(const PreparedPages &pages)
{
    QList<QList<TextRun>> rows;
    bool headerShown = false;
    for (int page = 0; page < pages.pageCount(); ++page) {
        QList<TextRun> runs = pages.textRuns(page);
        const bool hasHeader = std::any_of(runs.cbegin(), runs.cend(), [](const TextRun &r) { return r.flags & Primitive::PageHeader; });
        const int drop = Primitive::PageFooter | (headerShown ? Primitive::PageHeader : 0);
        runs.removeIf([drop](const TextRun &r) { return r.flags & drop; });
        // Set after the filtering, so the first page with a header keeps all its header runs.
        headerShown = headerShown || hasHeader;
        rows.append(rowsOf(std::move(runs)));
    }
    return rows;
}

} // namespace report
