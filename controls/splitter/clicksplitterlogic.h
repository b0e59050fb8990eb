#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

enum class THandleAlign { haLeft, haCenter, haRight };
//! The way the arrows point.
enum class TClickOrientation { coLeft, coRight, coUp, coDown };
//! The side a splitter is aligned to (none and client are refused).
enum class TSplitterAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

//! The collapsing splitter's rules without a widget: handle and arrow places, drag limits and
//! the collapse/restore decision.
class ClickSplitterLogic
{
public:
    //! Bounds of the handle along the bar (ctop … cbottom or cleft … cright).
    struct Span
    {
        int from = 0;
        int to = 0;
        friend bool operator==(const Span &, const Span &) = default;
    };
    //! A size proposed by a drag and the band offset that goes with it.
    struct Drag
    {
        int newSize = 0;
        int offset = 0;
        friend bool operator==(const Drag &, const Drag &) = default;
    };

    static constexpr int kMinHandledThickness = 7;
    static QSize arrowSize(TClickOrientation arrows);

    TSplitterAlign Align() const { return m_align; }
    //! Raises "Value not allowed for TUPClickSplitter component." for none and client.
    void setAlign(TSplitterAlign value);
    //! Aligned left or right: the bar stands upright and sizes widths.
    bool isVertical() const { return m_align == TSplitterAlign::alLeft || m_align == TSplitterAlign::alRight; }
    //! The neighbour it sizes is before the bar (above, left) rather than after it.
    bool sizesNeighbourBefore() const { return m_align == TSplitterAlign::alTop || m_align == TSplitterAlign::alLeft; }

    bool Handled() const { return m_handled; }
    void setHandled(bool value) { m_handled = value; }
    int HandleSize() const { return m_handleSize; }
    void setHandleSize(int value) { m_handleSize = value < 0 ? 0 : value; }
    THandleAlign HandleAlign() const { return m_handleAlign; }
    void setHandleAlign(THandleAlign value) { m_handleAlign = value; }
    int MinSize() const { return m_minSize; }
    void setMinSize(int value) { m_minSize = value < 0 ? 0 : value; }
    QString Version() const { return QStringLiteral("Version 0.7"); }

    //! Refuses a handled bar thinner than 7 across, with the message the control shows.
    void checkWidth(int width) const;
    void checkHeight(int height) const;
    //! The thickness a bar must have after Handled is set.
    int thicknessAfterHandled(int thickness) const;

    Span handleBounds(int length) const;
    //! Where the two arrows are drawn in a bar of the given size.
    QPoint firstArrow(int width, int height) const;
    QPoint secondArrow(int width, int height) const;
    bool onHandle(QPoint p, int width, int height) const;

    //! Largest neighbour size: the parent's client extent less MinSize less every control
    //! aligned along the same axis, plus the neighbour itself.
    int maxSize(int parentExtent, int alignedExtents, int neighbourSize) const;
    //! The drag of `offset` pixels from the press, held within MinSize … maxSize.
    Drag drag(int offset, int neighbourSize, int maxSize) const;

    TClickOrientation arrows() const { return m_arrows; }
    int oldSize() const { return m_oldSize; }
    int rememberedSize() const { return m_rememberedSize; }
    //! A click: the size the neighbour goes to (collapse or restore); flips the arrows.
    int click(int neighbourSize);
    //! Records a size applied to the neighbour. Returns false when it equals the last one
    //! (nothing to apply).
    bool apply(int newSize);

private:
    TClickOrientation alignedArrows() const;

    TSplitterAlign m_align = TSplitterAlign::alLeft;
    bool m_handled = true;
    int m_handleSize = 80;
    THandleAlign m_handleAlign = THandleAlign::haCenter;
    int m_minSize = 30;
    TClickOrientation m_arrows = TClickOrientation::coLeft;
    int m_oldSize = -1;
    int m_rememberedSize = 0;
};
