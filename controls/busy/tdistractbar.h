#pragma once

#include "controls/busy/distractbargeometry.h"
#include "controls/busy/distractbarstate.h"

#include <QTimer>
#include <QWidget>

#include <functional>

enum class TDBShowOption { doDrawLine, doDrawText, doColorOnUseEnd, doColorOffUseEnd, doLineUseEnd,
                           doFontUseEnd, doBar3d };
//! A set of TDBShowOption, one bit per member in declaration order.
class TDBShowOptions
{
public:
    TDBShowOptions() = default;
    TDBShowOptions(std::initializer_list<TDBShowOption> options)
    {
        for (TDBShowOption o : options)
            m_bits |= bit(o);
    }
    bool has(TDBShowOption o) const { return m_bits & bit(o); }
    friend bool operator==(const TDBShowOptions &, const TDBShowOptions &) = default;

private:
    static unsigned bit(TDBShowOption o) { return 1u << unsigned(o); }
    unsigned m_bits = 0;
};

//! A row of bars lit in turn to show that a long query is running. It animates from a timer
//! on the GUI thread: a loop that blocks the event loop must give it a turn (EventPump).
class TDistractBar : public QWidget
{
    Q_OBJECT

public:
    using TColor = wincolor::TColor;
    using TDBOrientation = distractbar::TDBOrientation;

    explicit TDistractBar(QWidget *parent = nullptr);
    ~TDistractBar() override;

    const DistractBarState &state() const { return m_state; }

    bool Animated() const { return m_state.Animated(); }
    //! Starts or stops the timer; the first tick comes at once. Writing the same value again
    //! does nothing.
    void setAnimated(bool value);
    QString Caption() const { return m_state.Caption(); }
    void setCaption(const QString &value);
    int BarSpacing() const { return FBarSpacing; }
    void setBarSpacing(int value);
    int BarCount() const { return m_state.BarCount(); }
    void setBarCount(int value);
    TColor BackGroundColor() const { return FBackgroundColor; }
    void setBackGroundColor(TColor value);
    void setBarColorOn(TColor value);
    void setBarColorOff(TColor value);
    void setLineColor(TColor value);
    void setBarColorOnEnd(TColor value);
    void setBarColorOffEnd(TColor value);
    void setLineColorEnd(TColor value);
    void setFontColorEnd(TColor value);
    //! The caption font and its colour (a Windows colour value).
    void setCaptionFont(const QFont &font, TColor color);
    std::uint32_t EnableMask() const { return m_state.EnableMask(); }
    void setEnableMask(std::uint32_t value);
    int Interval() const { return FInterval; }
    //! Also the running timer's pace from its next tick on.
    void setInterval(int value);
    TDBAnimProcessType Process() const { return m_state.Process(); }
    void setProcess(TDBAnimProcessType value);
    int TextSkip() const { return m_state.TextSkip(); }
    void setTextSkip(int value);
    void setTextAnim(TDBTextAnimType value) { m_state.setTextAnim(value); }
    int BarBorderWidth() const { return FBarBorderWidth; }
    void setBarBorderWidth(int value);
    TDBShowOptions Options() const { return FOptions; }
    void setOptions(TDBShowOptions value);
    TDBOrientation Orientation() const { return FOrientation; }
    void setOrientation(TDBOrientation value);
    void setAnimProcessSkip(int value) { m_state.setAnimProcessSkip(value); }
    void setAnimTextSkip(int value) { m_state.setAnimTextSkip(value); }
    //! Called after every tick with the bar.
    std::function<void(TDistractBar *)> OnAnimate;

    void BeginUpdate();
    void EndUpdate();
    void EnableAll();
    void DisableAll();

    //! Whether the animation timer runs.
    bool isTicking() const { return m_timer.isActive(); }
    //! The fill colour of bar i as it is drawn now.
    TColor barFillColor(int i) const;
    //! The whole control as painted.
    QImage render() const;

public slots:
    //! One animation step; the timer calls it.
    void tick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void repaintNow();

    DistractBarState m_state;
    QTimer m_timer;
    int FBarSpacing = 3;
    TColor FBackgroundColor = wincolor::clBtnFace;
    TColor FBarColorOn = 65280;
    TColor FBarColorOff = 32768;
    TColor FLineColor = wincolor::clBlack;
    TColor FBarColorOnEnd = 65280;
    TColor FBarColorOffEnd = 32768;
    TColor FLineColorEnd = wincolor::clBlack;
    TColor FFontColorEnd = wincolor::clBlack;
    TColor m_fontColor = wincolor::clBlack;
    QFont m_font;
    int FUpdating = 0;
    int FInterval = 100;
    int FBarBorderWidth = 1;
    TDBShowOptions FOptions{TDBShowOption::doDrawLine, TDBShowOption::doDrawText};
    TDBOrientation FOrientation = TDBOrientation::boHorizontal;
};
