/*
 * Draws the pages of a report one below the other into a single picture and saves it as PNG, JPEG
 * or BMP, chosen by the file's extension. resolution lowers the dots per inch for long reports, so
 * the picture stays within the height limit.
 */
#include "platform/report/render/imageexporter.h"

#include "platform/files/filestore.h"
#include "platform/report/render/pagepainter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace report {

namespace {

constexpr double kDotsPerInch = 120.0;
// JPEG stores at most 65535 rows; a margin below it keeps every reader happy.
constexpr double kMaxHeight = 60000.0;
constexpr int kSeparator = 2;

// Expects the suffix in upper case, as both callers pass it. An empty result means an unsupported
// format, so handles and write agree on what can be saved.
QByteArray writerFormat(const QString &suffix)
{
    if (suffix == QLatin1String("PNG"))
        return "png";
    if (suffix == QLatin1String("JPG") || suffix == QLatin1String("JPEG"))
        return "jpg";
    if (suffix == QLatin1String("BMP"))
        return "bmp";
    return {};
}

} // namespace

bool ImageExporter::handles(const QString &suffix) { return !writerFormat(suffix.toUpper()).isEmpty(); }

// The separators are taken off the height before it is shared out. One 297 mm page stays at 120
// dpi; 100 of them measure about 1169 inches, and (60000 - 198) / 1169 gives about 51 dpi.
double ImageExporter::resolution(int pages, double pageHeightMm)
{
    const double inches = qMax(1, pages) * pageHeightMm / 25.4;
    return qMin(kDotsPerInch, (kMaxHeight - qMax(0, pages - 1) * kSeparator) / inches);
}

bool ImageExporter::write(const PreparedPages &pages, const QString &fileName, QString *error)
{
    const QByteArray format = writerFormat(QFileInfo(fileName).suffix().toUpper());
    if (format.isEmpty()) {
        if (error)
            *error = QStringLiteral("No se puede guardar el informe como imagen con la extensión \"%1\".")
                         .arg(QFileInfo(fileName).suffix());
        return false;
    }
    // A report without pages still gives one blank white page, and an empty page size counts as
    // A4.
    const int count = qMax(1, pages.pageCount());
    const double widthMm = pages.pageSize.isEmpty() ? 210.0 : pages.pageSize.width() / double(kUnitsPerMm);
    const double heightMm = pages.pageSize.isEmpty() ? 297.0 : pages.pageSize.height() / double(kUnitsPerMm);
    const double dotsPerMm = resolution(count, heightMm) / 25.4;
    const int w = qMax(1, qRound(widthMm * dotsPerMm));
    const int h = qMax(1, qRound(heightMm * dotsPerMm));
    // There is a separator between pages but none after the last, hence count - 1.
    QImage image(w, h * count + kSeparator * (count - 1), QImage::Format_RGB888);
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("No hay memoria para la imagen del informe %1.").arg(fileName);
        return false;
    }
    image.fill(Qt::white);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    {
        // The inner block ends the painter before the image is encoded.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        PagePainter pagePainter(pages);
        for (int i = 0; i < pages.pageCount(); ++i) {
            const int top = i * (h + kSeparator);
            // The grey strip fills the gap just above each page but the first.
            if (i > 0)
                painter.fillRect(0, top - kSeparator, w, kSeparator, Qt::gray);
            pagePainter.paint(&painter, i, QRectF(0, top, w, h));
        }
    }
    // Made in memory and saved in one go, so a failed save keeps an older file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is given outright, since a buffer has no file name from which the writer could
    // tell it.
    QImageWriter writer(&buffer, format);
    if (format == "jpg")
        writer.setQuality(90);
    if (!writer.write(image)) {
        if (error)
            *error = QStringLiteral("No se puede crear la imagen del informe %1: %2").arg(fileName, writer.errorString());
        return false;
    }
    buffer.close();
    return files::saveFile(fileName, bytes, error);
}

} // namespace report
