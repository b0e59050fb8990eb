// A ".QRP" file of prepared pages, as a user may open any file under that name: it loads or is refused
// with a message, never allocating for counts the file cannot hold, and what loads can be painted.

#include "platform/report/render/pagepainter.h"
#include "platform/report/render/qrpfile.h"
#include "tests/fuzz/fuzztarget.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ensureGuiApplication();
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    report::PreparedPages pages;
    QString error;
    if (!report::QrpFile::read(&pages, buffer, QStringLiteral("fuzz.QRP"), &error)) {
        if (error.isEmpty()) {
            std::fprintf(stderr, "refused without a message\n");
            std::abort();
        }
        return 0;
    }
    // a small picture of each page (at most a few): every primitive is drawn through the painter
    QImage image(64, 96, QImage::Format_RGB32);
    report::PagePainter painter(pages);
    for (int page = 0; page < pages.pageCount() && page < 4; ++page) {
        pages.textRuns(page);
        QPainter p(&image);
        painter.paintAtDeviceResolution(&p, page, 0.3);
    }
    return 0;
}
