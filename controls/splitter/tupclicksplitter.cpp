/*
 * Draws the bar and turns mouse events into sizes for one neighbour, leaving the arithmetic to
 * m_logic. A press finds the neighbour, stores it in FControl and fixes the upper limit; moves
 * only shift a rubber band and update FNewSize; the release applies that size. A release inside a
 * handled bar counts as a click instead and goes through Click. FControl being set is what marks a
 * sizing in progress, so each path clears it at the end.
 */
#include "controls/splitter/tupclicksplitter.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

namespace {

// Navy arrow pixels on silver, one string per row.
const char *const kLeft[] = {"..#.", ".##.", "###.", ".##.", "..#."};
const char *const kRight[] = {".#..", ".##.", ".###", ".##.", ".#.."};
const char *const kUp[] = {"..#..", ".###.", "#####", "....."};
const char *const kDown[] = {".....", "#####", ".###.", "..#.."};

// The pixel tables must keep the dimensions arrowSize returns, 5 rows of 4 for left and right and
// 4 rows of 5 for up and down, because the loops index them by that size.
void drawArrow(QPainter &painter, QPoint at, TClickOrientation arrows)
{
    const char *const *rows = arrows == TClickOrientation::coLeft ? kLeft
        : arrows == TClickOrientation::coRight                    ? kRight
        : arrows == TClickOrientation::coUp                       ? kUp
                                                                  : kDown;
    const QSize size = ClickSplitterLogic::arrowSize(arrows);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QColor c = rows[y][x] == '#' ? wincolor::toQColor(wincolor::clNavy)
                                               : wincolor::toQColor(wincolor::clSilver);
            painter.fillRect(at.x() + x, at.y() + y, 1, 1, c);
        }
    }
}

} // namespace

TUPClickSplitter::TUPClickSplitter(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    // The alignment goes first because the width check depends on it; 7 is the thinnest a handled
    // bar may be.
    setAlign(TSplitterAlign::alLeft);
    setSplitterWidth(7);
}

void TUPClickSplitter::setAlign(TSplitterAlign value)
{
    m_logic.setAlign(value);
    setCursor(m_logic.isVertical() ? Qt::SplitHCursor : Qt::SplitVCursor);
    update();
}

void TUPClickSplitter::setHandled(bool value)
{
    // The flag must be set before thicknessAfterHandled reads it: switching the handle on widens a
    // bar of 3 to 7, while switching it off keeps the current thickness.
    m_logic.setHandled(value);
    if (m_logic.isVertical())
        setFixedWidth(m_logic.thicknessAfterHandled(width()));
    else
        setFixedHeight(m_logic.thicknessAfterHandled(height()));
    update();
}

void TUPClickSplitter::setColor(wincolor::TColor value)
{
    m_color = value;
    update();
}

void TUPClickSplitter::setSplitterWidth(int value)
{
    m_logic.checkWidth(value);
    setFixedWidth(value);
}

void TUPClickSplitter::setSplitterHeight(int value)
{
    m_logic.checkHeight(value);
    setFixedHeight(value);
}

void TUPClickSplitter::setNeighbours(QWidget *before, QWidget *after)
{
    ctrl1 = before;
    ctrl2 = after;
}

// Probes one pixel outside the bar on both sides, level with its top left corner: an upright bar 7
// wide at x 100 is probed at x 99 and 107. The first child containing the point wins. One known
// neighbour, found or given through setNeighbours, is enough to skip the search from then on.
void TUPClickSplitter::findNeighbours()
{
    if (ctrl1 || ctrl2 || !parentWidget())
        return;
    const QRect bar = geometry();
    const bool vertical = m_logic.isVertical();
    const QPoint p1 = vertical ? QPoint(bar.left() - 1, bar.top()) : QPoint(bar.left(), bar.top() - 1);
    const QPoint p2 = vertical ? QPoint(bar.right() + 1, bar.top()) : QPoint(bar.left(), bar.bottom() + 1);
    const auto find = [&](QPoint p) -> QWidget * {
        for (QObject *child : parentWidget()->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (!w || w == this || w->isWindow() || !w->isVisible() || !w->isEnabled())
                continue;
            // An empty rectangle contains no point, so a zero extent is widened by one pixel on
            // the side where the probe falls. With left alignment, a neighbour collapsed at x 0
            // has the bar at 0 and the probe at -1, hence the -1 on its left edge.
            QRect r = w->geometry();
            // A collapsed neighbour is still found.
            if (r.width() == 0)
                r.adjust(sizesNeighbourBeforeLeft() ? -1 : 0, 0, sizesNeighbourBeforeLeft() ? 0 : 1, 0);
            if (r.height() == 0)
                r.adjust(0, sizesNeighbourBeforeLeft() ? -1 : 0, 0, sizesNeighbourBeforeLeft() ? 0 : 1);
            if (r.contains(p))
                return w;
        }
        return nullptr;
    };
    ctrl1 = find(p1);
    ctrl2 = find(p2);
}

bool TUPClickSplitter::sizesNeighbourBeforeLeft() const
{
    return m_logic.sizesNeighbourBefore();
}

QWidget *TUPClickSplitter::sizedNeighbour() const
{
    return m_logic.sizesNeighbourBefore() ? ctrl1.data() : ctrl2.data();
}

int TUPClickSplitter::neighbourSize(const QWidget *w) const
{
    return m_logic.isVertical() ? w->width() : w->height();
}

// The handler gets the size by reference, so it can change it as well as refuse it; without a
// handler the size is accepted.
bool TUPClickSplitter::AskResize(int &newSize)
{
    bool accept = true;
    if (OnCanResize)
        OnCanResize(this, newSize, accept);
    return accept;
}

bool TUPClickSplitter::CheckResize(int &newSize)
{
    const bool accept = AskResize(newSize);
    // Applied after the handler has run, so a size it lowered is raised back to MinSize.
    if (accept && newSize <= m_logic.MinSize())
        newSize = m_logic.MinSize();
    return accept;
}

void TUPClickSplitter::applySize(int newSize)
{
    QWidget *neighbour = FControl;
    // apply also records the size, so it must be called once per change; a repeated size ends here
    // without a repaint or OnMoved.
    if (!neighbour || !m_logic.apply(newSize))
        return;
    const bool vertical = m_logic.isVertical();
    if (parentWidget() && parentWidget()->layout()) {
        // In a box layout the neighbour's fixed extent decides; the bar follows by itself.
        if (vertical)
            neighbour->setFixedWidth(newSize);
        else
            neighbour->setFixedHeight(newSize);
    } else {
        QRect n = neighbour->geometry();
        QRect bar = geometry();
        switch (m_logic.Align()) {
        case TSplitterAlign::alLeft:
            n.setWidth(newSize);
            bar.moveLeft(n.left() + newSize);
            break;
        case TSplitterAlign::alTop:
            n.setHeight(newSize);
            bar.moveTop(n.top() + newSize);
            break;
        case TSplitterAlign::alRight:
            // QRect's right edge is the last pixel inside, hence the +1: a neighbour covering 300
            // to 399 and sized to 40 starts at 360, and the bar then ends at 359. The bar is
            // placed from the changed n, so the order of the two lines matters.
            n.setLeft(n.right() + 1 - newSize);
            bar.moveRight(n.left() - 1);
            break;
        case TSplitterAlign::alBottom:
            n.setTop(n.bottom() + 1 - newSize);
            bar.moveBottom(n.top() - 1);
            break;
        default:
            break;
        }
        neighbour->setGeometry(n);
        setGeometry(bar);
    }
    update();
    if (OnMoved)
        OnMoved(this);
}

void TUPClickSplitter::toggleBand(bool show)
{
    if (!parentWidget())
        return;
    // The band is a child of the parent, not of the bar, so it can be shown outside the bar and
    // shares the coordinates of geometry().
    if (!m_band)
        m_band = new QRubberBand(QRubberBand::Line, parentWidget());
    if (!show) {
        m_band->hide();
        return;
    }
    const QRect bar = geometry();
    m_band->setGeometry(m_logic.isVertical() ? bar.translated(FSplit, 0) : bar.translated(0, FSplit));
    m_band->show();
}

void TUPClickSplitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    findNeighbours();
    FControl = sizedNeighbour();
    FDownPos = event->position().toPoint();
    m_mouse = FDownPos;
    if (!FControl || !parentWidget())
        return;
    const bool vertical = m_logic.isVertical();
    int aligned = 0;
    for (QObject *child : parentWidget()->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !w->isWindow() && w->isVisible() && (w == this || w == ctrl1 || w == ctrl2))
            aligned += neighbourSize(w);
    }
    const int extent = vertical ? parentWidget()->contentsRect().width() : parentWidget()->contentsRect().height();
    FMaxSize = m_logic.maxSize(extent, aligned, neighbourSize(FControl));
    // A zero offset still goes through the limits: with left alignment, a neighbour of 20 and
    // MinSize 30 starts at size 30 and band offset 10, provided FMaxSize allows it.
    const ClickSplitterLogic::Drag d = m_logic.drag(0, neighbourSize(FControl), FMaxSize);
    FNewSize = d.newSize;
    FSplit = d.offset;
    toggleBand(true);
}

void TUPClickSplitter::mouseMoveEvent(QMouseEvent *event)
{
    m_mouse = event->position().toPoint();
    setCursor(m_logic.onHandle(m_mouse, width(), height())
                  ? Qt::ArrowCursor
                  : (m_logic.isVertical() ? Qt::SplitHCursor : Qt::SplitVCursor));
    if (!(event->buttons() & Qt::LeftButton) || !FControl)
        return;
    // Neither the bar nor the neighbour is resized by the drag until release, so the offset is the
    // whole distance from the press and not a step from the last move. A refused move keeps the
    // last accepted size and band.
    ClickSplitterLogic::Drag d = m_logic.drag(axis(m_mouse - FDownPos), neighbourSize(FControl), FMaxSize);
    if (CheckResize(d.newSize)) {
        FNewSize = d.newSize;
        FSplit = d.offset;
        toggleBand(true);
    }
}

void TUPClickSplitter::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_mouse = event->position().toPoint();
    if (rect().contains(m_mouse) && m_logic.Handled()) {
        // Released over the bar: a click, which collapses or restores.
        toggleBand(false);
        FControl = nullptr;
        Click();
        return;
    }
    if (FControl) {
        toggleBand(false);
        applySize(FNewSize);
    }
    // Runs even when nothing was resized, so OnMoved is called here whether or not applySize found
    // a new size.
    endSizing();
}

void TUPClickSplitter::endSizing()
{
    if (FControl) {
        toggleBand(false);
        FControl = nullptr;
    }
    if (OnMoved)
        OnMoved(this);
}

void TUPClickSplitter::Click()
{
    int size = FNewSize;
    // The handler serves only as a veto here: it gets a local copy, and the size applied comes
    // from m_logic.click.
    if (AskResize(size)) {
        findNeighbours();
        FControl = sizedNeighbour();
        if (FControl) {
            // The result goes straight to applySize without CheckResize, since MinSize would keep
            // a collapse from reaching 0.
            FNewSize = m_logic.click(neighbourSize(FControl));
            applySize(FNewSize);
            endSizing();
        }
    }
    FControl = nullptr;
    if (parentWidget())
        parentWidget()->update();
    // Called even if the resize was refused or no neighbour was found.
    if (OnClick)
        OnClick(this);
}

void TUPClickSplitter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor color = wincolor::toQColor(m_color);
    painter.fillRect(rect(), color);
    if (m_logic.Handled()) {
        const QColor shadow = wincolor::toQColor(wincolor::clBtnShadow);
        const QColor light = wincolor::toQColor(wincolor::clBtnHighlight);
        const int w = width();
        const int h = height();
        if (m_logic.isVertical()) {
            const ClickSplitterLogic::Span s = m_logic.handleBounds(h);
            painter.setPen(shadow);
            // The span's end is exclusive, so the last row drawn is s.to - 1. The highlight that
            // follows runs one pixel inside the shadow outline, along the top and left, which
            // makes the grip look raised.
            painter.drawPolygon(QPolygon{QPoint(0, s.to - 1), QPoint(0, s.from), QPoint(w - 1, s.from),
                                         QPoint(w - 1, s.to - 1)});
            painter.setPen(light);
            painter.drawPolyline(QPolygon{QPoint(w - 2, s.from + 1), QPoint(1, s.from + 1), QPoint(1, s.to - 1)});
        } else {
            const ClickSplitterLogic::Span s = m_logic.handleBounds(w);
            painter.setPen(shadow);
            painter.setBrush(color);
            painter.drawPolygon(QPolygon{QPoint(s.to - 1, 0), QPoint(s.from, 0), QPoint(s.from, h - 1),
                                         QPoint(s.to - 1, h - 1)});
            painter.setPen(light);
            painter.drawPolyline(QPolygon{QPoint(s.from + 1, h - 2), QPoint(s.from + 1, 1), QPoint(s.to - 1, 1)});
        }
        drawArrow(painter, m_logic.firstArrow(w, h), m_logic.arrows());
        drawArrow(painter, m_logic.secondArrow(w, h), m_logic.arrows());
    }
    if (OnPaint)
        OnPaint(this);
}
