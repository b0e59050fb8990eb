/*
 * Moves the lights of a DistractBarState, one pattern per class. InitProcess() puts the position
 * at its starting end, and each Process() call switches bars through FBar and advances the
 * position for the next call. The running-light patterns clear all bars before lighting the
 * current ones, while the fill patterns change one bar per step and leave the others as they were.
 */
#include "controls/busy/tdistractbaranimateprocess.h"

#include "controls/busy/distractbarstate.h"

#include <QDateTime>

void TDistractBarAnimateProcess::EndProcess()
{
    FBar.DisableAll();
}

void TDBAProcessToLeft::InitProcess()
{
    FSelected = 0;
}

void TDBAProcessToLeft::Process()
{
    // The wrap is tested before the position is used: three bars give 0, 1, 2, 0.
    if (FSelected > FBar.BarCount() - 1)
        FSelected = 0;
    FBar.DisableAll();
    FBar.switchBar(FSelected, true);
    ++FSelected;
}

void TDBAProcessToRight::InitProcess()
{
    FSelected = FBar.BarCount() - 1;
}

void TDBAProcessToRight::Process()
{
    if (FSelected < 0)
        FSelected = FBar.BarCount() - 1;
    FBar.DisableAll();
    FBar.switchBar(FSelected, true);
    --FSelected;
}

void TDBAProcessBounce::InitProcess()
{
    FSelected = 0;
    FGoingLeft = true;
}

void TDBAProcessBounce::Process()
{
    const int n = FBar.BarCount();
    // The turn skips the end bar, which was lit on the step before. Three bars give 0, 1, 2, 1, 0,
    // 1, 2.
    if (FGoingLeft && FSelected > n - 1) {
        FSelected = n - 2;
        FGoingLeft = false;
    }
    if (!FGoingLeft && FSelected < 0) {
        FSelected = 1;
        FGoingLeft = true;
    }
    FBar.DisableAll();
    FBar.switchBar(FSelected, true);
    FSelected += FGoingLeft ? 1 : -1;
}

void TDBAProcessDouble::InitProcess()
{
    FSelectedL = 0;
    FSelectedR = FBar.BarCount() - 1;
}

void TDBAProcessDouble::Process()
{
    // Four bars light 0 and 3, 1 and 2, 2 and 1, 3 and 0. With an odd count both positions meet on
    // the middle bar, so one light shows on that step.
    const int n = FBar.BarCount();
    if (FSelectedL > n - 1)
        FSelectedL = 0;
    if (FSelectedR < 0)
        FSelectedR = n - 1;
    FBar.DisableAll();
    FBar.switchBar(FSelectedL, true);
    FBar.switchBar(FSelectedR, true);
    ++FSelectedL;
    --FSelectedR;
}

void TDBAProcessRandom::InitProcess()
{
    FRandom.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
}

void TDBAProcessRandom::Process()
{
    FBar.DisableAll();
    // Any mask from 0 to 2^N - 1; with 32 bars or more every bit of the mask may be set.
    const int n = FBar.BarCount();
    // The limit is exclusive: three bars give 8 and so masks 0 to 7. It needs 64 bits because 2^32
    // does not fit in 32.
    const quint64 limit = n >= 32 ? (quint64(1) << 32) : (quint64(1) << n);
    FBar.setEnableMask(std::uint32_t(FRandom.bounded(limit)));
}

void TDBAProcessFillLeft::InitProcess()
{
    FEnabling = true;
    FSelected = 0;
    FBar.DisableAll();
}

void TDBAProcessFillLeft::Process()
{
    FBar.switchBar(FSelected, FEnabling);
    ++FSelected;
    // Passing the last bar starts the next pass at bar 0 with the opposite action, so a full cycle
    // takes twice the bar count.
    if (FSelected > FBar.BarCount() - 1) {
        FSelected = 0;
        FEnabling = !FEnabling;
    }
}

void TDBAProcessFillRight::InitProcess()
{
    FEnabling = true;
    FSelected = FBar.BarCount() - 1;
    FBar.DisableAll();
}

void TDBAProcessFillRight::Process()
{
    FBar.switchBar(FSelected, FEnabling);
    --FSelected;
    if (FSelected < 0) {
        FSelected = FBar.BarCount() - 1;
        FEnabling = !FEnabling;
    }
}

void TDBAProcessFillBounce::InitProcess()
{
    FEnabling = true;
    FSelected = 0;
    FGoingLeft = true;
    FBar.DisableAll();
}

void TDBAProcessFillBounce::Process()
{
    const int n = FBar.BarCount();
    FBar.switchBar(FSelected, FEnabling);
    if (FGoingLeft) {
        ++FSelected;
        if (FSelected > n - 1) {
            // Only a filling pass turns round; an emptying pass restarts from the end where it
            // began. Three bars switch on 0, 1, 2, off 2, 1, 0, on 2, 1, 0, off 0, 1, 2, and then
            // repeat.
            if (FEnabling) {
                FSelected = n - 1;
                FGoingLeft = false;
            } else {
                FSelected = 0;
            }
            FEnabling = !FEnabling;
        }
    } else {
        --FSelected;
        if (FSelected < 0) {
            if (FEnabling) {
                FSelected = 0;
                FGoingLeft = true;
            } else {
                FSelected = n - 1;
            }
            FEnabling = !FEnabling;
        }
    }
}
