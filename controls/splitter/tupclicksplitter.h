#pragma once

#include "controls/common/wincolor.h"
#include "controls/splitter/clicksplitterlogic.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QRubberBand;

//! A splitter bar with a raised grip: dragged, it resizes its neighbour on the aligned side;
//! clicked, it collapses that neighbour to nothing or restores its previous size.
//! It sits in its parent's box layout between two widgets (or is placed by hand).
class TUPClickSplitter : public QWidget
{
    Q_OBJECT

public:
    explicit TUPClickSplitter(QWidget *parent = nullptr);

    const ClickSplitterLogic &logic() const { return m_logic; }

    TSplitterAlign Align() const { return m_logic.Align(); }
    //! Raises for none and client; sets the arrows and the cursor.
    void setAlign(TSplitterAlign value);
    void setHandled(bool value);
    void setHandleSize(int value) { m_logic.setHandleSize(value); update(); }
    void setHandleAlign(THandleAlign value) { m_logic.setHandleAlign(value); update(); }
    void setMinSize(int value) { m_logic.setMinSize(value); }
    void setColor(wincolor::TColor value);
    //! The bar's thickness across: refuses less than 7 on a handled bar.
    void setSplitterWidth(int value);
    void setSplitterHeight(int value);
    QString Version() const { return m_logic.Version(); }
    void setVersion(const QString &) {}

    //! The neighbours before and after the bar; found from the parent's children when unset.
    void setNeighbours(QWidget *before, QWidget *after);
    //! The neighbour the bar sizes (before it for top and left, after it for bottom and right).
    QWidget *sizedNeighbour() const;

    //! Collapses or restores the neighbour, as a click on the bar does.
    void Click();

    std::function<void(TUPClickSplitter *, int &newSize, bool &accept)> OnCanResize;
    std::function<void(TUPClickSplitter *)> OnMoved;
    std::function<void(TUPClickSplitter *)> OnPaint;
    std::function<void(TUPClickSplitter *)> OnClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool AskResize(int &newSize);
    bool CheckResize(int &newSize);
    void findNeighbours();
    int neighbourSize(const QWidget *w) const;
    void applySize(int newSize);
    void toggleBand(bool show);
    int axis(QPoint p) const { return m_logic.isVertical() ? p.x() : p.y(); }
    void endSizing();
    bool sizesNeighbourBeforeLeft() const;

    ClickSplitterLogic m_logic;
    QPointer<QWidget> ctrl1;
    QPointer<QWidget> ctrl2;
    QPointer<QWidget> FControl;
    QPointer<QRubberBand> m_band;
    QPoint FDownPos;
    QPoint m_mouse;
    int FMaxSize = 0;
    int FNewSize = 0;
    int FSplit = 0;
    wincolor::TColor m_color = wincolor::clBtnFace;
};
