#include "platform/report/render/pdfexporter.h"

#include "platform/report/render/pagepainter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace report {

bool PdfExporter::write(const PreparedPages &pages, const QString &fileName, QString *error)
{
    // written to a temporary beside the file and renamed over it only when complete
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("No se puede crear el documento PDF %1: %2").arg(fileName, file.errorString());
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
    if (!painter.end() || !file.commit()) {
        if (error)
            *error = QStringLiteral("No se puede grabar el documento PDF %1.").arg(fileName);
        return false;
    }
    return true;
}

} // namespace report
