/*
 * Shows prepared pages one at a time, drawn into an image that a label inside a scroll area
 * displays. The page and zoom buttons all end in showPage, the zoom ones through setZoom. showPage
 * limits the page number, has pageImage draw that page at the present zoom and refreshes the
 * status text. The page number and the zoom factor are the whole view state, so each call draws
 * the image anew from them.
 */
#include "platform/report/designer/previewwindow.h"

#include "platform/report/render/pagepainter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace report::designer {

PreviewWindow::PreviewWindow(std::shared_ptr<const PreparedPages> pages, QWidget *parent)
    : QDialog(parent), m_pages(std::move(pages)), m_scroll(new QScrollArea(this)), m_image(new QLabel), m_status(new QLabel(this))
{
    // The pages pointer must not be null: it is dereferenced here and on every page change.
    setWindowTitle(QStringLiteral("Vista previa - %1").arg(m_pages->title));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto button = [this, bar](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        bar->addWidget(b);
        return b;
    };
    QPushButton *firstB = button(QStringLiteral("Primera"), "primera");
    QPushButton *prevB = button(QStringLiteral("Anterior"), "anterior");
    QPushButton *nextB = button(QStringLiteral("Siguiente"), "siguiente");
    QPushButton *lastB = button(QStringLiteral("Última"), "ultima");
    QPushButton *zoomIn = button(QStringLiteral("Ampliar"), "ampliar");
    QPushButton *zoomOut = button(QStringLiteral("Reducir"), "reducir");
    bar->addWidget(m_status, 1);
    QPushButton *closeB = button(QStringLiteral("&Cerrar"), "cerrar");
    layout->addLayout(bar);
    // The label was made without a parent; setWidget gives it to the scroll area, which owns it
    // from here on.
    m_scroll->setWidget(m_image);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    layout->addWidget(m_scroll, 1);
    // The handlers pass page numbers unchecked, such as -1 from "Anterior" on the first page;
    // showPage brings them into range.
    connect(firstB, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(prevB, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(nextB, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(lastB, &QPushButton::clicked, this, [this] { showPage(m_pages->pageCount() - 1); });
    connect(zoomIn, &QPushButton::clicked, this, [this] { setZoom(m_zoom * 1.25); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { setZoom(m_zoom / 1.25); });
    connect(closeB, &QPushButton::clicked, this, &QDialog::close);
    resize(900, 1000);
    showPage(0);
}

void PreviewWindow::setZoom(double zoom)
{
    // From 1.0, six steps up give about 3.81 and the seventh, 4.77, stops at 4.0. Stepping down
    // from there gives 3.2, so the earlier steps are not retraced.
    m_zoom = qBound(0.25, zoom, 4.0);
    showPage(m_page);
}

QImage PreviewWindow::pageImage() const
{
    // 96 dots per inch over 25.4 mm is about 3.78 dots per mm at zoom 1, so a width of 210 mm
    // becomes 793 pixels.
    const double dotsPerMm = 96.0 / 25.4 * m_zoom;
    const QSizeF mm = QSizeF(m_pages->pageSize) / kUnitsPerMm;
    // At least one pixel each way, because a QPainter cannot draw on an empty image.
    QImage img(qMax(1, int(mm.width() * dotsPerMm)), qMax(1, int(mm.height() * dotsPerMm)), QImage::Format_RGB32);
    img.fill(Qt::white);
    // Without pages m_page is 0 and the count is 0, so the image stays a blank white sheet.
    if (m_page < m_pages->pageCount()) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        PagePainter painter(*m_pages);
        painter.paint(&p, m_page, QRectF(QPointF(0, 0), img.size()));
    }
    return img;
}

void PreviewWindow::showPage(int page)
{
    // The inner qMax keeps the upper bound from being -1 when there are no pages; qBound needs its
    // minimum not above its maximum.
    m_page = qBound(0, page, qMax(0, m_pages->pageCount() - 1));
    const QImage img = pageImage();
    m_image->setPixmap(QPixmap::fromImage(img));
    // The scroll area does not resize its widget by itself, so the label must take the new image
    // size for the scroll bars to fit.
    m_image->resize(img.size());
    m_status->setText(m_pages->pageCount() == 0 ? QStringLiteral("Sin páginas")
                                                : QStringLiteral("Página %1 de %2").arg(m_page + 1).arg(m_pages->pageCount()));
}

} // namespace report::designer
