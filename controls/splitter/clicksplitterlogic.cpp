/*
 * Computes where the grip and its arrows sit, how far a drag may go and what a click does, all
 * from plain numbers. The alignment decides which axis is measured and which neighbour is sized. A
 * click takes two calls in order: click gives the target size and turns the arrows, then apply
 * records that size in m_oldSize, which the next click reads to choose between collapse and
 * restore.
 */
#include "controls/splitter/clicksplitterlogic.h"

#include "controls/common/controlerror.h"

#include <algorithm>

QSize ClickSplitterLogic::arrowSize(TClickOrientation arrows)
{
    return arrows == TClickOrientation::coLeft || arrows == TClickOrientation::coRight ? QSize(4, 5)
                                                                                        : QSize(5, 4);
}

TClickOrientation ClickSplitterLogic::alignedArrows() const
{
    switch (m_align) {
    case TSplitterAlign::alTop: return TClickOrientation::coUp;
    case TSplitterAlign::alBottom: return TClickOrientation::coDown;
    case TSplitterAlign::alRight: return TClickOrientation::coRight;
    default: return TClickOrientation::coLeft;
    }
}

void ClickSplitterLogic::setAlign(TSplitterAlign value)
{
    // The check comes before any assignment, so a refused value leaves the alignment and arrows as
    // they were.
    if (value == TSplitterAlign::alNone || value == TSplitterAlign::alClient)
        throw ControlError(QStringLiteral("Value not allowed for TUPClickSplitter component."));
    m_align = value;
    m_arrows = alignedArrows();
}

void ClickSplitterLogic::checkWidth(int width) const
{
    if (m_handled && isVertical() && width < kMinHandledThickness)
        throw ControlError(QStringLiteral("Min. width for a handled TUPClickSplitter component is %1")
                               .arg(kMinHandledThickness));
}

void ClickSplitterLogic::checkHeight(int height) const
{
    if (m_handled && !isVertical() && height < kMinHandledThickness)
        throw ControlError(QStringLiteral("Min. height for a handled TUPClickSplitter component is %1")
                               .arg(kMinHandledThickness));
}

int ClickSplitterLogic::thicknessAfterHandled(int thickness) const
{
    return m_handled ? std::max(thickness, kMinHandledThickness) : thickness;
}

ClickSplitterLogic::Span ClickSplitterLogic::handleBounds(int length) const
{
    const int s = m_handleSize;
    switch (m_handleAlign) {
    case THandleAlign::haLeft: return {2, s + 2};
    case THandleAlign::haRight: return {length - s - 2, length - 2};
    case THandleAlign::haCenter: break;
    }
    // The default handle of 80 on a bar of 200 gives 60 to 140, the end being exclusive; a bar of
    // 50 gives -15 to 65, beyond both ends.
    const int from = length / 2 - s / 2;
    return {from, from + s};
}

QPoint ClickSplitterLogic::firstArrow(int width, int height) const
{
    if (isVertical())
        return {2, handleBounds(height).from + 4};
    return {handleBounds(width).from + 4, 2};
}

QPoint ClickSplitterLogic::secondArrow(int width, int height) const
{
    const QSize arrow = arrowSize(m_arrows);
    // For a handle of 60 to 140 the arrows, 5 high, cover 64 to 68 and 131 to 135, leaving 4
    // pixels free at either end.
    if (isVertical())
        return {2, handleBounds(height).to - arrow.height() - 4};
    return {handleBounds(width).to - arrow.width() - 4, 2};
}

bool ClickSplitterLogic::onHandle(QPoint p, int width, int height) const
{
    if (!m_handled)
        return false;
    if (isVertical()) {
        const Span s = handleBounds(height);
        return p.x() >= 0 && p.x() < width && p.y() >= s.from && p.y() < s.to;
    }
    const Span s = handleBounds(width);
    return p.y() >= 0 && p.y() < height && p.x() >= s.from && p.x() < s.to;
}

int ClickSplitterLogic::maxSize(int parentExtent, int alignedExtents, int neighbourSize) const
{
    return parentExtent - m_minSize - alignedExtents + neighbourSize;
}

ClickSplitterLogic::Drag ClickSplitterLogic::drag(int offset, int neighbourSize, int maxSize) const
{
    const bool before = sizesNeighbourBefore();
    const int size = before ? neighbourSize + offset : neighbourSize - offset;
    int held = size;
    if (held < m_minSize)
        held = m_minSize;
    // Tested last, so maxSize wins when it is below MinSize.
    if (held > maxSize)
        held = maxSize;
    // The offset is corrected by the same amount so the band stops where the size does: with the
    // neighbour before the bar, size 100, MinSize 30 and offset -90, the 10 is held at 30 and the
    // offset becomes -70.
    if (held != size)
        offset += before ? held - size : size - held;
    return {held, offset};
}

int ClickSplitterLogic::click(int neighbourSize)
{
    int newSize = 0;
    // -1 means no size has been applied yet, so the actual size is remembered: a first click at
    // 120 stores 120 and returns 0, and once apply has recorded 0 the next click returns 120.
    if (m_oldSize == -1) {
        m_rememberedSize = neighbourSize;
    } else if (m_oldSize == 0) {
        newSize = m_rememberedSize;
    } else {
        m_rememberedSize = m_oldSize;
    }
    switch (m_arrows) {
    case TClickOrientation::coLeft: m_arrows = TClickOrientation::coRight; break;
    case TClickOrientation::coRight: m_arrows = TClickOrientation::coLeft; break;
    case TClickOrientation::coUp: m_arrows = TClickOrientation::coDown; break;
    case TClickOrientation::coDown: m_arrows = TClickOrientation::coUp; break;
    }
    return newSize;
}

bool ClickSplitterLogic::apply(int newSize)
{
    if (newSize == m_oldSize)
        return false;
    // Leaving the collapsed state by a drag does not pass through click, so the arrows are set
    // back here.
    if (m_oldSize == 0)
        m_arrows = alignedArrows();
    m_oldSize = newSize;
    return true;
}
