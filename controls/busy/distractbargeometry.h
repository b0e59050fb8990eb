#pragma once

#include "controls/common/wincolor.h"

#include <QString>

//! Where the busy bar's bars go and how they are coloured; no widget involved.
namespace distractbar {

enum class TDBOrientation { boHorizontal, boVertical };

//! A rectangle as the drawing calls take it: right and bottom are exclusive.
struct WinRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const WinRect &, const WinRect &) = default;
};

//! Length of every bar along the row, L being the width (horizontal) or height (vertical).
int barLength(int length, int barCount, int barSpacing);
//! Space left before the first bar.
int margin(int length, int barCount, int barSpacing);
//! Start of bar i along the row.
int barStart(int i, int length, int barCount, int barSpacing);
//! Rectangle of bar i in a control of the given size; bar 0 is the leftmost or topmost.
//! With the 3-D look its right and bottom edges move in by the border width.
WinRect barRect(int i, int width, int height, int barCount, int barSpacing,
                TDBOrientation orientation, bool bar3d = false, int borderWidth = 1);
//! Fraction of the way from the first colour to the end colour for bar i: (i + 1) / count.
float fraction(int i, int barCount);
//! Blend of two colour values byte by byte, as stored (system colours are not resolved).
wincolor::TColor blend(wincolor::TColor a, wincolor::TColor b, float f);
//! 1-based position in the caption of the character drawn on bar i, 0 for none.
int captionCharacter(int i, int textSkip, int barCount, int captionLength);

} // namespace distractbar
