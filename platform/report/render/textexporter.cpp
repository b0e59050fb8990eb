/*
 * Lays the rows of each page out on a grid of characters and saves the result as text. Columns are
 * counted on the Unicode string, and the encoding to bytes is done once at the end, so a column is
 * a character of the string and not a byte.
 */
#include "platform/report/render/textexporter.h"

#include "platform/files/filestore.h"
#include "platform/report/render/pagerows.h"
#include "platform/text/cp1252.h"

namespace report {

namespace {
constexpr int kUnitsPerChar = 2 * kUnitsPerMm;
}

QByteArray TextExporter::toBytes(const PreparedPages &pages)
{
    QString out;
    for (int page = 0; page < pages.pageCount(); ++page) {
        if (page > 0)
            out += QLatin1Char('\f');
        for (const QList<TextRun> &row : PageRows::of(pages, page)) {
            QString line;
            for (const TextRun &r : row) {
                const QString text = r.text.trimmed();
                // A run at 40 mm that is 20 mm wide starts at column 20 and spans 10 characters:
                // "1234" goes to column 26 when aligned right and to 23 when centred.
                int col = r.rect.x() / kUnitsPerChar;
                const int width = r.rect.width() / kUnitsPerChar;
                if (r.alignment == Primitive::AlignRight)
                    col += width - int(text.size());
                else if (r.alignment == Primitive::AlignCenter)
                    col += (width - int(text.size())) / 2;
                col = qMax(col, line.isEmpty() ? 0 : int(line.size()) + 1);  // runs never run into each other
                line += QString(col - line.size(), QLatin1Char(' '));
                line += text;
            }
            out += line;
            out += QLatin1String("\r\n");
        }
    }
    return cp1252::encode(out);
}

bool TextExporter::write(const PreparedPages &pages, const QString &fileName, QString *error)
{
    return files::saveFile(fileName, toBytes(pages), error);
}

} // namespace report
