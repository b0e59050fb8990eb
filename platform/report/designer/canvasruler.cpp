/*
 * Paints a millimetre scale along one side of the scrolled canvas and repaints when the scroll bar
 * moves or the canvas reports new geometry. The horizontal ruler draws a single scale that starts
 * at the left print margin; the vertical one restarts at zero for each band in view. Canvas
 * positions become ruler positions by adding the canvas widget's x() or y(), which turn negative
 * as the view scrolls.
 */
#include "platform/report/designer/canvasruler.h"

#include "platform/report/designer/designercanvas.h"
#include "platform/report/designer/designerdocument.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace report::designer {

CanvasRuler::CanvasRuler(Qt::Orientation orientation, DesignerCanvas *canvas, DesignerDocument *doc, QScrollArea *scroll,
                         QWidget *parent)
    : QWidget(parent), m_orientation(orientation), m_canvas(canvas), m_doc(doc), m_scroll(scroll)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(kThickness);
    else
        setFixedWidth(kThickness);
    QScrollBar *bar = orientation == Qt::Horizontal ? scroll->horizontalScrollBar() : scroll->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(canvas, &DesignerCanvas::geometryChanged, this, qOverload<>(&QWidget::update));
}

QSize CanvasRuler::sizeHint() const { return m_orientation == Qt::Horizontal ? QSize(100, kThickness) : QSize(kThickness, 100); }

void CanvasRuler::paintScale(QPainter &p, double origin, double from, double to)
{
    // a tick every millimetre when they do not crowd, longer every 5, numbered every 10 (centimetres)
    const double mm = m_canvas->pixelsPerMm();
    // At 3.78 pixels per mm there is a tick every millimetre, at 1.89 every 5 and at 0.94 every
    // 10. Each step divides 10, so the numbered ticks are never skipped.
    const int step = mm >= 3 ? 1 : mm >= 1 ? 5 : 10;
    const bool across = m_orientation == Qt::Horizontal;
    // Rounds down to a multiple of the step, so ticks stay on whole steps while scrolling. With
    // origin -100, 1.89 pixels per mm and step 5, it starts at 50; that tick falls at -5.5 and is
    // passed over below.
    const int first = int(std::floor((from - origin) / mm / step)) * step;
    for (int n = qMax(0, first); origin + n * mm <= to; n += step) {
        const double at = origin + n * mm;
        if (at < from)
            continue;
        // With a thickness of 20 the ticks are 16, 10 and 5 pixels long.
        const int len = n % 10 == 0 ? kThickness - 4 : n % 5 == 0 ? kThickness / 2 : kThickness / 4;
        if (across)
            p.drawLine(QPointF(at, kThickness - len), QPointF(at, kThickness));
        else
            p.drawLine(QPointF(kThickness - len, at), QPointF(kThickness, at));
        if (n % 10 == 0 && n > 0) {
            const QString label = QString::number(n / 10);
            if (across)
                p.drawText(QPointF(at + 2, 9), label);
            else
                p.drawText(QPointF(1, at + 10), label);
        }
    }
}

void CanvasRuler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xF4, 0xF4, 0xEE));
    p.setPen(QColor(0x50, 0x50, 0x50));
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    if (m_orientation == Qt::Horizontal) {
        const double offset = m_canvas->x();  // the canvas's place in the scrolled view
        paintScale(p, m_canvas->printLeft() + offset, 0, width());
    } else {
        const double offset = m_canvas->y();
        for (int b : m_doc->printOrder()) {
            const QRectF body = m_canvas->bandRect(b).translated(0, offset);
            if (body.bottom() < 0 || body.top() > height())
                continue;
            p.fillRect(QRectF(0, body.top(), width(), body.height()), Qt::white);
            // The range is cut to the visible part of the band, so a tall band costs no ticks
            // outside the view.
            paintScale(p, body.top(), qMax(0.0, body.top()), qMin(double(height()), body.bottom()));
        }
    }
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    if (m_orientation == Qt::Horizontal)
        p.drawLine(0, height() - 1, width(), height() - 1);
    else
        p.drawLine(width() - 1, 0, width() - 1, height());
}

} // namespace report::designer
