#include "platform/report/render/pagerows.h"

#include <algorithm>

namespace report {

QList<QList<TextRun>> PageRows::of(const PreparedPages &pages, int page)
{
    QList<TextRun> runs = pages.textRuns(page);
    runs.removeIf([](const TextRun &r) { return r.text.isEmpty(); });
    std::stable_sort(runs.begin(), runs.end(), [](const TextRun &a, const TextRun &b) { return a.rect.y() < b.rect.y(); });
    QList<QList<TextRun>> rows;
    int rowTop = 0;
    for (const TextRun &r : runs) {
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

} // namespace report
