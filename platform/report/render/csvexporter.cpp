/*
 * Writes the rows given by PageRows::listingRows as separated text; write uses the default comma
 * and passes the encoded bytes to files::saveFile.
 */
#include "platform/report/render/csvexporter.h"

#include "platform/files/filestore.h"
#include "platform/report/render/pagerows.h"
#include "platform/text/cp1252.h"

namespace report {

QByteArray CsvExporter::toBytes(const PreparedPages &pages, QChar separator)
{
    QString out;
    for (const QList<TextRun> &row : PageRows::listingRows(pages)) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i)
                out += separator;
            QString field = row[i].text.trimmed();
            // Inner quotes are doubled before the outer ones are added, or those would be doubled
            // too: a "b" becomes "a ""b""" when the field is quoted.
            if (field.contains(separator) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\n'))) {
                field.replace(QLatin1String("\""), QLatin1String("\"\""));
                field = QLatin1Char('"') + field + QLatin1Char('"');
            }
            out += field;
        }
        out += QLatin1String("\r\n");
    }
    return cp1252::encode(out);
}

bool CsvExporter::write(const PreparedPages &pages, const QString &fileName, QString *error)
{
    return files::saveFile(fileName, toBytes(pages), error);
}

} // namespace report
