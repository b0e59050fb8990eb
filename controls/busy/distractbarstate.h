#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class TDistractBarAnimateProcess;

enum class TDBAnimProcessType { apNone, apToLeft, apToRight, apBounce, apDouble, apRandom,
                                apFillLeft, apFillRight, apFillBounce };
enum class TDBTextAnimType { taNone, taToLeft, taToRight, taBounce };

//! The busy bar's animation state: which bars are lit, the running animation, the caption
//! offset and the tick counters. Ticks come from whoever drives it (the widget's timer, a test).
class DistractBarState
{
public:
    DistractBarState();
    ~DistractBarState();
    DistractBarState(const DistractBarState &) = delete;
    DistractBarState &operator=(const DistractBarState &) = delete;

    int BarCount() const { return FBarCount; }
    //! 0 or below raises "Invalid count"; the running animation starts its cycle again.
    void setBarCount(int value);

    //! Bit i set: bar i is lit. The mask is 32 bits wide; bars past the 32nd stay unlit.
    std::uint32_t EnableMask() const { return FEnableMask; }
    void setEnableMask(std::uint32_t value) { FEnableMask = value; }
    void EnableAll();
    void DisableAll();
    //! Ignored for an index outside the row.
    void switchBar(int i, bool on);
    bool isBarLit(int i) const;

    bool Animated() const { return FAnimated; }
    //! Restarts the animation when it changes (see restartAnimation).
    void setAnimated(bool value);
    TDBAnimProcessType Process() const { return FProcess; }
    void setProcess(TDBAnimProcessType value);
    const TDistractBarAnimateProcess *currentProcess() const { return FAnimProcess.get(); }

    QString Caption() const { return FCaption; }
    void setCaption(const QString &value) { FCaption = value; }
    int TextSkip() const { return FTextSkip; }
    //! Below 0 raises "Invalid value".
    void setTextSkip(int value);
    TDBTextAnimType TextAnim() const { return FTextAnim; }
    void setTextAnim(TDBTextAnimType value);
    bool animateTextLeft() const { return FAnimateTextLeft; }
    int AnimProcessSkip() const { return FAnimProcessSkip; }
    void setAnimProcessSkip(int value);
    int AnimTextSkip() const { return FAnimTextSkip; }
    void setAnimTextSkip(int value);

    //! One animation tick; nothing while not animated. Returns whether it ran.
    bool tick();
    //! Ends the current animation (all bars off), resets the counters and, when animated,
    //! starts a new one of the selected kind.
    void restartAnimation();

private:
    void captionStep();

    QString FCaption;
    int FBarCount = 10;
    std::uint32_t FEnableMask = 0;
    bool FAnimated = false;
    std::unique_ptr<TDistractBarAnimateProcess> FAnimProcess;
    TDBAnimProcessType FProcess = TDBAnimProcessType::apNone;
    int FTextSkip = 0;
    TDBTextAnimType FTextAnim = TDBTextAnimType::taNone;
    bool FAnimateTextLeft = true;
    int FAnimProcessSkip = 0;
    int FAnimTextSkip = 0;
    int FProcessSkipCount = 0;
    int FTextSkipCount = 0;
};
