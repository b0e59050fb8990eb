#include "platform/report/render/pdfexporter.h"

#include "platform/files/filestore.h"
#include "platform/report/render/pagepainter.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace report {

bool PdfExporter::write(const PreparedPages &pages, const QString &fileName, QString *error)
{
    // The document goes page by page into a new file beside the old one, which it replaces only
    // when whole: a failed save keeps an older file, and a long report never sits in memory.
    QString failure;  // what went wrong with the document itself, said as such
    const bool saved = files::saveFileThrough(fileName, [&](const QString &tempPath, QString *writeError) {
        QFile file(tempPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *writeError = file.errorString();
            return false;
        }
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Mirandel"));
        writer.setTitle(pages.title);
        writer.setResolution(1200);
        const double w = pages.pageSize.width() / double(kUnitsPerMm), h = pages.pageSize.height() / double(kUnitsPerMm);
        const bool landscape = w > h;
        const QPageSize size(landscape ? QSizeF(h, w) : QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            failure = QStringLiteral("No se puede crear el documento PDF %1.").arg(fileName);
            return false;
        }
        PagePainter pagePainter(pages);
        const double dotsPerMm = writer.resolution() / 25.4;
        for (int i = 0; i < pages.pageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            pagePainter.paintAtDeviceResolution(&painter, i, dotsPerMm);
        }
        if (!painter.end()) {
            failure = QStringLiteral("No se puede grabar el documento PDF %1.").arg(fileName);
            return false;
        }
        // a write the file refused (a full disk) stays in its error
        if (!file.flush() || file.error() != QFileDevice::NoError) {
            *writeError = file.errorString();
            return false;
        }
        file.close();
        return true;
    }, error);
    if (!saved && !failure.isEmpty() && error)
        *error = failure;
    return saved;
}

} // namespace report
