#include "platform/report/render/pageexport.h"

#include "platform/report/render/csvexporter.h"
#include "platform/report/render/htmlexporter.h"
#include "platform/report/render/pdfexporter.h"
#include "platform/report/render/qrpfile.h"
#include "platform/report/render/rtfexporter.h"
#include "platform/report/render/textexporter.h"
#include "platform/report/render/xlsxexporter.h"

#include <QFileInfo>

namespace report {

QStringList PageExport::formats()
{
    return {QStringLiteral("QRP"), QStringLiteral("PDF"), QStringLiteral("CSV"), QStringLiteral("TXT"),
            QStringLiteral("HTM"), QStringLiteral("RTF"), QStringLiteral("XLS")};
}

PageExport::Result PageExport::save(const PreparedPages &pages, const QString &fileName, QString *error)
{
    const QString format = QFileInfo(fileName).suffix().toUpper().left(3);
    bool ok = false;
    if (format == QLatin1String("QRP"))
        ok = QrpFile::save(pages, fileName, error);
    else if (format == QLatin1String("PDF"))
        ok = PdfExporter::write(pages, fileName, error);
    else if (format == QLatin1String("CSV"))
        ok = CsvExporter::write(pages, fileName, error);
    else if (format == QLatin1String("TXT"))
        ok = TextExporter::write(pages, fileName, error);
    else if (format == QLatin1String("HTM"))
        ok = HtmlExporter::write(pages, fileName, error);
    else if (format == QLatin1String("RTF"))
        ok = RtfExporter::write(pages, fileName, error);
    else if (format == QLatin1String("XLS"))
        ok = XlsxExporter::write(pages, fileName, error);
    else
        return Result::NoFilter;
    return ok ? Result::Saved : Result::Failed;
}

} // namespace report
