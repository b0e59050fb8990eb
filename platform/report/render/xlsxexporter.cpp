/*
 * Writes the listing's rows to a single worksheet through libxlsxwriter. A first pass over the
 * rows gathers the left edges of the runs and numbers them as columns; a second pass writes the
 * cells, and NumberReader decides which flagged texts become numeric cells. The first pass has to
 * be complete before the second starts, because a column's number depends on the edges found in
 * the whole listing.
 */
#include "platform/report/render/xlsxexporter.h"

#include "platform/files/filestore.h"
#include "platform/report/render/pagerows.h"
#include "platform/text/formatsettings.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <map>
#include <set>

#include <xlsxwriter.h>

namespace report {

namespace {

constexpr int kColumnBucket = 2 * kUnitsPerMm;

// "1.234,50" or "1.234,50 €" in the session's separators: a number as the report prints it, with at
// most a short unit after a blank.
class NumberReader
{
public:
    NumberReader() : fs(text::formatSettings())
    {
        const QString group = QRegularExpression::escape(QString(fs.thousandSeparator));
        const QString point = QRegularExpression::escape(QString(fs.decimalSeparator));
        // A leading zero is refused unless it is the whole integer part, so "007" stays text while
        // "0,5" is a number. The unit may not contain a double quote, because the cell's number
        // format puts it between quotes.
        re.setPattern(QStringLiteral("^(-?(?:0|[1-9]\\d{0,2}(?:%1\\d{3})*|[1-9]\\d*)(?:%2\\d+)?)(?: ([^\\d\\s\"]{1,4}))?$")
                           .arg(group, point));
    }

    bool read(const QString &text, double *value, int *decimals, QString *unit) const
    {
        const QRegularExpressionMatch m = re.match(text);
        if (!m.hasMatch())
            return false;
        *unit = m.captured(2);
        QString plain = m.captured(1);
        plain.remove(fs.thousandSeparator);
        const qsizetype point = plain.indexOf(fs.decimalSeparator);
        *decimals = point < 0 ? 0 : int(plain.size() - point - 1);
        plain.replace(fs.decimalSeparator, QLatin1Char('.'));
        bool ok = false;
        *value = plain.toDouble(&ok);
        return ok;
    }

private:
    text::FormatSettings fs;
    QRegularExpression re;
};

} // namespace

bool XlsxExporter::write(const PreparedPages &pages, const QString &fileName, QString *error)
{
    std::vector<QList<QList<TextRun>>> allRows;
    std::set<int> anchors;
    allRows.push_back(PageRows::listingRows(pages));
    for (const auto &row : allRows.back()) {
        for (const TextRun &r : row)
            anchors.insert(r.rect.x() / kColumnBucket);
    }
    // The set runs in ascending order, so columns are numbered from left to right without gaps:
    // buckets 0, 7 and 12 become columns 0, 1 and 2.
    std::map<int, int> columnOf;
    for (int a : anchors)
        columnOf.emplace(a, int(columnOf.size()));

    // The workbook is written to a temporary file beside the file and then renamed over it.
    return files::saveFileThrough(fileName, [&](const QString &tmp, QString *writeError) {
        const QByteArray path = QFile::encodeName(tmp);
        lxw_workbook_options options = {};
        // In this mode the library flushes a row once a later one is begun, so memory stays low
        // but rows must be written in ascending order, as the loops below do.
        options.constant_memory = LXW_TRUE;
        lxw_workbook *wb = workbook_new_opt(path.constData(), &options);
        if (!wb) {
            *writeError = QStringLiteral("No se puede crear el libro.");
            return false;
        }
        lxw_worksheet *ws = workbook_add_worksheet(wb, "Hoja1");
        std::map<QString, lxw_format *> numberFormats;
        const NumberReader numbers;
        lxw_row_t rowIndex = 0;
        for (const auto &pageRows : allRows) {
            for (const auto &row : pageRows) {
                int lastColumn = -1;
                for (const TextRun &r : row) {
                    int col = columnOf[r.rect.x() / kColumnBucket];
                    if (col <= lastColumn)
                        col = lastColumn + 1;  // two runs in one bucket: the second moves right
                    lastColumn = col;
                    const QString text = r.text.trimmed();
                    double value = 0;
                    int decimals = 0;
                    QString unit;
                    // only a value that is a number becomes a number cell: a code such as "12.345" stays text
                    if ((r.flags & Primitive::Number) && numbers.read(text, &value, &decimals, &unit)) {
                        const QString key = QString::number(decimals) + QLatin1Char('|') + unit;
                        // One format is shared by the cells with the same decimals and unit. The
                        // reference is to the map's own slot, null on first use, so assigning to
                        // it also stores the format for later cells.
                        lxw_format *&f = numberFormats[key];
                        if (!f) {
                            f = workbook_add_format(wb);
                            // Two decimals and the unit € give the mask #,##0.00 "€".
                            QByteArray mask = decimals ? "#,##0." + QByteArray(decimals, '0') : QByteArray("#,##0");
                            if (!unit.isEmpty())
                                mask += " \"" + unit.toUtf8() + '"';
                            format_set_num_format(f, mask.constData());
                        }
                        worksheet_write_number(ws, rowIndex, lxw_col_t(col), value, f);
                    } else {
                        worksheet_write_string(ws, rowIndex, lxw_col_t(col), text.toUtf8().constData(), nullptr);
                    }
                }
                ++rowIndex;
            }
        }
        // Cleared so that a value found after the close comes from the close and not from an
        // earlier call.
        errno = 0;
        // The close assembles the file and frees the workbook with its sheet and formats even when
        // it fails, so none of them may be used after this.
        const lxw_error rc = workbook_close(wb);
        if (rc != LXW_NO_ERROR) {
            // A full disk or a refused write is said as the system's error, in the user's words.
            const int sistema = errno;
            *writeError = files::libraryWriteErrorText(sistema, QString::fromLatin1(lxw_strerror(rc)));
            return false;
        }
        return true;
    }, error);
}

} // namespace report
