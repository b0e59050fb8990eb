/*
 * Picks the exporter for a report from the extension of its file name and turns the exporter's
 * answer into a Result. The exporters share one call shape: pages, file name and error pointer go
 * in, success comes out. An exporter's false becomes Failed, with the error text left to that
 * exporter, while an extension without one ends as NoFilter with a text made here.
 */
#include "platform/report/render/pageexport.h"

#include "platform/report/render/csvexporter.h"
#include "platform/report/render/htmlexporter.h"
#include "platform/report/render/imageexporter.h"
#include "platform/report/render/pdfexporter.h"
#include "platform/report/render/qrpfile.h"
#include "platform/report/render/rtfexporter.h"
#include "platform/report/render/textexporter.h"
#include "platform/report/render/xlsxexporter.h"
#include "platform/report/render/xmlexporter.h"

#include <QFileInfo>

namespace report {

QStringList PageExport::formats()
{
    // HTM serves .html too, because save() cuts the extension to three letters. A format added
    // here needs its branch there.
    return {QStringLiteral("QRP"), QStringLiteral("PDF"), QStringLiteral("CSV"), QStringLiteral("TXT"),
            QStringLiteral("HTM"), QStringLiteral("RTF"), QStringLiteral("XLSX"), QStringLiteral("QRX"),
            QStringLiteral("PNG"), QStringLiteral("JPG"), QStringLiteral("BMP")};
}

PageExport::Result PageExport::save(const PreparedPages &pages, const QString &fileName, QString *error)
{
    // suffix() is what follows the last dot: "ventas.norte.html" gives HTML, cut below to HTM.
    const QString suffix = QFileInfo(fileName).suffix().toUpper();
    // XLSX and the pictures are compared by the whole suffix instead: cut to three letters, XLSX
    // would read XLS, which is refused.
    const QString format = suffix.left(3);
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
    else if (suffix == QLatin1String("XLSX"))
        ok = XlsxExporter::write(pages, fileName, error);
    else if (format == QLatin1String("QRX"))
        ok = XmlExporter::write(pages, fileName, error);
    else if (ImageExporter::handles(suffix))
        ok = ImageExporter::write(pages, fileName, error);
    else {
        // An old-style ".xls" workbook is not written: a workbook of today's format under that name
        // makes Excel warn that the file is not what its name says.
        if (error) {
            *error = format == QLatin1String("XLS")
                         ? QStringLiteral("No se puede guardar en formato .xls. Guarde el informe como libro de Excel (.xlsx).")
                         : QStringLiteral("No se puede guardar el informe con la extensión \"%1\": no hay ningún formato de "
                                          "exportación para ella.")
                               .arg(QFileInfo(fileName).suffix());
        }
        // Returned before an exporter has run, so a file already under that name stays as it was.
        return Result::NoFilter;
    }
    return ok ? Result::Saved : Result::Failed;
}

} // namespace report
