/*
 * Carries print options into a QPrinter and paints prepared pages on it, one sheet at a time. The
 * printer object itself passes the settings along: apply writes copies, collation and page range
 * into it, and the printing step reads them back, so a printer set up by a dialog takes the same
 * path as one built from options.
 */
#include "platform/report/render/printjob.h"

#include "platform/report/render/pagepainter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace report {

void PrintJob::apply(const PrintOptions &o, QPrinter *printer)
{
    // An output file wins over a printer name; with both empty the QPrinter keeps the printer it
    // already has.
    if (!o.outputFileName.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(o.outputFileName);
    } else if (!o.printerName.isEmpty()) {
        printer->setPrinterName(o.printerName);
    }
    printer->setDocName(o.documentName);
    printer->setCopyCount(qMax(1, o.copies));
    printer->setCollateCopies(o.collate);
    printer->setColorMode(o.color ? QPrinter::Color : QPrinter::GrayScale);
    printer->setDuplex(o.duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    switch (o.tray) {
    case Tray::FirstAvailable: break;  // the printer takes paper where it has some (Qt's OnlyOne is its Upper)
    case Tray::Upper: printer->setPaperSource(QPrinter::Upper); break;
    case Tray::Lower: printer->setPaperSource(QPrinter::Lower); break;
    case Tray::Middle: printer->setPaperSource(QPrinter::Middle); break;
    case Tray::Manual: printer->setPaperSource(QPrinter::Manual); break;
    case Tray::Automatic: printer->setPaperSource(QPrinter::Auto); break;
    }
    // With both ends at 0 the range is left alone. An end given alone starts at page 1: 0 and 5
    // become 1 to 5.
    if (o.fromPage > 0 || o.toPage > 0) {
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(qMax(1, o.fromPage), o.toPage > 0 ? o.toPage : 0);
    }
}

bool PrintJob::print(const PreparedPages &pages, const PrintOptions &options, QString *error)
{
    QPrinter printer(QPrinter::HighResolution);
    apply(options, &printer);
    return print(pages, &printer, error);
}

bool PrintJob::print(const PreparedPages &pages, QPrinter *printer, QString *error)
{
    if (pages.pageCount() == 0) {
        if (error)
            *error = QStringLiteral("El informe no tiene páginas que imprimir.");
        return false;
    }
    const double w = pages.pageSize.width() / double(kUnitsPerMm), h = pages.pageSize.height() / double(kUnitsPerMm);
    // QPageSize takes the upright form and QPageLayout turns it: a 29700 x 21000 page is 297 x 210
    // mm, so it is landscape and its size is passed as 210 x 297.
    const bool landscape = w > h;
    const QPageSize size(landscape ? QSizeF(h, w) : QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    printer->setFullPage(true);
    printer->setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));

    int first = 1, last = pages.pageCount();
    if (printer->printRange() == QPrinter::PageRange) {
        // The range is cut to the pages there are: 3 to 9 of a 5-page report gives 3 to 5, while 7
        // to 9 gives 7 to 5, which the check below refuses.
        first = qMax(1, printer->fromPage());
        last = printer->toPage() > 0 ? qMin(last, printer->toPage()) : last;
    }
    if (first > last) {
        if (error)
            *error = QStringLiteral("El intervalo de páginas no contiene ninguna página del informe.");
        return false;
    }
    QPainter painter;
    if (!painter.begin(printer)) {
        if (error)
            *error = QStringLiteral("No se puede imprimir en la impresora %1.").arg(printer->printerName());
        return false;
    }
    PagePainter pagePainter(pages);
    const double dotsPerMm = printer->resolution() / 25.4;
    // Copies the driver cannot make itself are made here, collated or not as asked.
    const int copies = printer->supportsMultipleCopies() ? 1 : printer->copyCount();
    const bool collate = printer->collateCopies();
    bool firstSheet = true;
    auto sheet = [&](int page) {
        // Starting the painter already opened the first sheet, so a new page is asked for only
        // before later ones; otherwise the job would begin with a blank sheet.
        if (!firstSheet)
            printer->newPage();
        firstSheet = false;
        pagePainter.paintAtDeviceResolution(&painter, page - 1, dotsPerMm);
    };
    // Pages 1 to 3 in two copies come out as 1 2 3 1 2 3 here, and as 1 1 2 2 3 3 in the other
    // branch.
    if (collate) {
        for (int c = 0; c < copies; ++c) {
            for (int p = first; p <= last; ++p)
                sheet(p);
        }
    } else {
        for (int p = first; p <= last; ++p) {
            for (int c = 0; c < copies; ++c)
                sheet(p);
        }
    }
    return painter.end();
}

} // namespace report
