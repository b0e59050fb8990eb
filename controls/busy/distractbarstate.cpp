/*
 * Keeps the lit-bar mask and the caption offset, and moves both forward on each tick. The
 * animation object chosen by makeProcess is handed this state by reference, and tick() calls its
 * Process(); the caption is stepped here, on a counter of its own. Changing the animated flag or
 * the kind goes through restartAnimation(), which ends the old animation before it builds the
 * next. Setters that reject a value throw before they change anything.
 */
#include "controls/busy/distractbarstate.h"

#include "controls/busy/tdistractbaranimateprocess.h"
#include "controls/common/controlerror.h"

namespace {

std::unique_ptr<TDistractBarAnimateProcess> makeProcess(TDBAnimProcessType type, DistractBarState &bar)
{
    switch (type) {
    case TDBAnimProcessType::apNone: return nullptr;
    case TDBAnimProcessType::apToLeft: return std::make_unique<TDBAProcessToLeft>(bar);
    case TDBAnimProcessType::apToRight: return std::make_unique<TDBAProcessToRight>(bar);
    case TDBAnimProcessType::apBounce: return std::make_unique<TDBAProcessBounce>(bar);
    case TDBAnimProcessType::apDouble: return std::make_unique<TDBAProcessDouble>(bar);
    case TDBAnimProcessType::apRandom: return std::make_unique<TDBAProcessRandom>(bar);
    case TDBAnimProcessType::apFillLeft: return std::make_unique<TDBAProcessFillLeft>(bar);
    case TDBAnimProcessType::apFillRight: return std::make_unique<TDBAProcessFillRight>(bar);
    case TDBAnimProcessType::apFillBounce: return std::make_unique<TDBAProcessFillBounce>(bar);
    }
    return nullptr;
}

} // namespace

// Defaulted here, where the animation classes are complete: the header only forward-declares the
// type its unique_ptr has to delete.
DistractBarState::DistractBarState() = default;
DistractBarState::~DistractBarState() = default;

void DistractBarState::setBarCount(int value)
{
    if (value <= 0)
        throw ControlError(QStringLiteral("Invalid count"));
    FBarCount = value;
    if (FAnimProcess)
        FAnimProcess->InitProcess();
}

void DistractBarState::EnableAll()
{
    // Shifting a 32-bit value by 32 is undefined, so 32 bars or more take the full mask directly;
    // 10 bars give 0x3FF.
    FEnableMask = FBarCount >= 32 ? 0xFFFFFFFFu : ((std::uint32_t(1) << FBarCount) - 1);
}

void DistractBarState::DisableAll()
{
    FEnableMask = 0;
}

void DistractBarState::switchBar(int i, bool on)
{
    // The limit of 32 holds even when the row has more bars, since the shift below is undefined
    // from there on.
    if (i < 0 || i > FBarCount - 1 || i >= 32)
        return;
    if (on)
        FEnableMask |= std::uint32_t(1) << i;
    else
        FEnableMask &= ~(std::uint32_t(1) << i);
}

bool DistractBarState::isBarLit(int i) const
{
    if (i < 0 || i > FBarCount - 1 || i >= 32)
        return false;
    return (FEnableMask >> i) & 1u;
}

void DistractBarState::setAnimated(bool value)
{
    if (value == FAnimated)
        return;
    FAnimated = value;
    restartAnimation();
}

void DistractBarState::setProcess(TDBAnimProcessType value)
{
    if (value == FProcess)
        return;
    FProcess = value;
    restartAnimation();
}

void DistractBarState::restartAnimation()
{
    if (FAnimProcess) {
        // Must come before reset(), while the object still exists to finish its work on the bars.
        FAnimProcess->EndProcess();
        FAnimProcess.reset();
    }
    // Only the tick counters start again; the caption offset FTextSkip stays where it was.
    FProcessSkipCount = 0;
    FTextSkipCount = 0;
    // makeProcess returns null for apNone, so this test also protects the InitProcess() call.
    if (FAnimated && FProcess != TDBAnimProcessType::apNone) {
        FAnimProcess = makeProcess(FProcess, *this);
        FAnimProcess->InitProcess();
    }
}

void DistractBarState::setTextSkip(int value)
{
    if (value < 0)
        throw ControlError(QStringLiteral("Invalid value"));
    FTextSkip = value;
}

void DistractBarState::setTextAnim(TDBTextAnimType value)
{
    if (value == FTextAnim)
        return;
    FTextAnim = value;
    FAnimateTextLeft = true;
    FTextSkip = 0;
}

void DistractBarState::setAnimProcessSkip(int value)
{
    if (value < 0)
        throw ControlError(QStringLiteral("Invalid value"));
    FAnimProcessSkip = value;
}

void DistractBarState::setAnimTextSkip(int value)
{
    if (value < 0)
        throw ControlError(QStringLiteral("Invalid value"));
    FAnimTextSkip = value;
}

bool DistractBarState::tick()
{
    if (!FAnimated)
        return false;
    // The skip is the number of ticks passed over between steps: 0 steps on every tick, 2 on every
    // third.
    if (++FProcessSkipCount > FAnimProcessSkip) {
        // Null when the kind is apNone; the caption below can still move then.
        if (FAnimProcess)
            FAnimProcess->Process();
        FProcessSkipCount = 0;
    }
    if (++FTextSkipCount > FAnimTextSkip) {
        if (FTextAnim != TDBTextAnimType::taNone)
            captionStep();
        FTextSkipCount = 0;
    }
    return true;
}

void DistractBarState::captionStep()
{
    const int n = FBarCount;
    switch (FTextAnim) {
    case TDBTextAnimType::taNone:
        break;
    case TDBTextAnimType::taToLeft:
        if (++FTextSkip > n - 1)
            FTextSkip = 0;
        break;
    case TDBTextAnimType::taToRight:
        if (--FTextSkip < 0)
            FTextSkip = n - 1;
        break;
    case TDBTextAnimType::taBounce:
        if (FAnimateTextLeft) {
            ++FTextSkip;
            // The caption has run past the row, so it turns back one short of the last offset that
            // fitted: with 10 bars and 4 characters, offset 7 is too far, and 6 is followed by 5.
            if (FTextSkip + FCaption.size() > n) {
                FTextSkip = n - int(FCaption.size()) - 1;
                FAnimateTextLeft = false;
            }
        } else if (--FTextSkip < 0) {
            // Offset 0 has already been shown, so the way back starts at 1.
            FTextSkip = 1;
            FAnimateTextLeft = true;
        }
        break;
    }
}
