#include "platform/report/render/pdfexporter.h"

#include "platform/report/render/exportfile.h"
#include "platform/report/render/pagepainter.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace report {

namespace {

// Writes the document to path; fileName names it in the messages.
bool writePdf(const PreparedPages &pages, const QString &path, const QString &fileName, QString *error)
{
    QPdfWriter writer(path);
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
    return true;
}

} // namespace

bool PdfExporter::write(const PreparedPages &pages, const QString &fileName, QString *error)
{
    // written under a fresh name beside the file and renamed over it only when complete
    const QString tmp = temporaryBeside(fileName);
    if (tmp.isEmpty()) {
        if (error)
            *error = QStringLiteral("No se puede crear el documento PDF %1.").arg(fileName);
        return false;
    }
    if (!writePdf(pages, tmp, fileName, error)) {
        QFile::remove(tmp);
        return false;
    }
    if (!replaceFile(tmp, fileName)) {
        if (error)
            *error = QStringLiteral("No se puede grabar el documento PDF %1.").arg(fileName);
        return false;
    }
    return true;
}

} // namespace report
