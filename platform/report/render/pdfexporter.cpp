#include "platform/report/render/pdfexporter.h"

#include "platform/files/filestore.h"
#include "platform/report/render/pagepainter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace report {

bool PdfExporter::write(const PreparedPages &pages, const QString &fileName, QString *error)
{
    // The document is made in memory and saved in one go, so a failed save keeps an older file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Mirandel"));
    writer.setTitle(pages.title);
    writer.setResolution(1200);
    const double w = pages.pageSize.width() / double(kUnitsPerMm), h = pages.pageSize.height() / double(kUnitsPerMm);
    const bool landscape = w > h;
    const QPageSize size(landscape ? QSizeF(h, w) : QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    writer.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("No se puede crear el documento PDF %1.").arg(fileName);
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
        if (error)
            *error = QStringLiteral("No se puede grabar el documento PDF %1.").arg(fileName);
        return false;
    }
    buffer.close();
    return files::saveFile(fileName, bytes, error);
}

} // namespace report
