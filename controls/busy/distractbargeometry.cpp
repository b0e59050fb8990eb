/*
 * Splits a row of pixels into equal bars with fixed gaps, and works out one bar's colour and
 * caption position. It is plain arithmetic on the arguments, with no stored state. Rectangles
 * build on barStart, which builds on margin and barLength, so all of them share the same rounding.
 */
#include "controls/busy/distractbargeometry.h"

#include <cstdlib>

namespace distractbar {

int barLength(int length, int barCount, int barSpacing)
{
    // Rounds down, and barCount must not be 0: length 214, 15 bars and spacing 5 give 144 / 15 =
    // 9; margin halves the 9 pixels left over to 4.
    return (length - (barCount - 1) * barSpacing) / barCount;
}

int margin(int length, int barCount, int barSpacing)
{
    return (length - barCount * barLength(length, barCount, barSpacing) - barSpacing * (barCount - 1)) / 2;
}

int barStart(int i, int length, int barCount, int barSpacing)
{
    return margin(length, barCount, barSpacing) + i * (barLength(length, barCount, barSpacing) + barSpacing);
}

WinRect barRect(int i, int width, int height, int barCount, int barSpacing,
                TDBOrientation orientation, bool bar3d, int borderWidth)
{
    const bool horizontal = orientation == TDBOrientation::boHorizontal;
    const int length = horizontal ? width : height;
    const int start = barStart(i, length, barCount, barSpacing);
    const int n = barLength(length, barCount, barSpacing);
    WinRect r = horizontal ? WinRect{start, 0, start + n, height} : WinRect{0, start, width, start + n};
    if (bar3d) {
        r.right -= borderWidth;
        r.bottom -= borderWidth;
    }
    return r;
}

float fraction(int i, int barCount)
{
    return float(i + 1) / float(barCount);
}

wincolor::TColor blend(wincolor::TColor a, wincolor::TColor b, float f)
{
    wincolor::TColor out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int x = int((a >> shift) & 0xFF);
        const int y = int((b >> shift) & 0xFF);
        const int step = int(float(std::abs(x - y)) * f);
        const int byte = x < y ? x + step : x - step;
        out |= wincolor::TColor(byte & 0xFF) << shift;
    }
    return out;
}

int captionCharacter(int i, int textSkip, int barCount, int captionLength)
{
    // With 10 bars and a skip of 3, bar 0 gives -2 and wraps to 8. One wrap is enough for skips up
    // to barCount.
    int p = i + 1 - textSkip;
    if (p <= 0)
        p += barCount;
    return p >= 1 && p <= captionLength ? p : 0;
}

} // namespace distractbar
