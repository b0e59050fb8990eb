/*
 * Converts colours between RGB and an integer form whose hue, luminance and saturation each run
 * from 0 to 240. fromColor splits a colour so that a caller can change its luminance alone, and
 * toColor turns the result back. Apart from the grey case in toColor, divisions round by adding
 * half the divisor first, so a round trip can still shift a channel slightly.
 */
#include "controls/progress/hlscolor.h"

#include <algorithm>

namespace hlscolor {

namespace {

constexpr int HLSMAX = 240;
constexpr int RGBMAX = 255;
constexpr int UNDEFINED_HUE = HLSMAX * 2 / 3;

// Reads one channel off a trapezoid around the hue circle: rising from a to b over hues 0 to 40,
// flat up to 120, back to a at 160. One wrap is enough because toColor shifts the hue by at most
// 80.
int hueToRgb(int a, int b, int h)
{
    if (h < 0)
        h += HLSMAX;
    if (h > HLSMAX)
        h -= HLSMAX;
    if (h < HLSMAX / 6)
        return a + ((b - a) * h + HLSMAX / 12) / (HLSMAX / 6);
    if (h < HLSMAX / 2)
        return b;
    if (h < HLSMAX * 2 / 3)
        return a + ((b - a) * (HLSMAX * 2 / 3 - h) + HLSMAX / 12) / (HLSMAX / 6);
    return a;
}

} // namespace

Hls fromColor(wincolor::TColor color)
{
    const int r = wincolor::red(color);
    const int g = wincolor::green(color);
    const int b = wincolor::blue(color);
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});
    Hls out;
    out.l = ((cMax + cMin) * HLSMAX + RGBMAX) / (2 * RGBMAX);
    // Greys leave here because delta would be a zero divisor below; toColor ignores the hue when s
    // is 0.
    if (cMax == cMin) {
        out.s = 0;
        out.h = UNDEFINED_HUE;
        return out;
    }
    const int delta = cMax - cMin;
    const int sum = cMax + cMin;
    if (out.l <= HLSMAX / 2)
        out.s = (delta * HLSMAX + sum / 2) / sum;
    else
        out.s = (delta * HLSMAX + (2 * RGBMAX - sum) / 2) / (2 * RGBMAX - sum);
    const int half = delta / 2;
    const int rd = (half + (cMax - r) * (HLSMAX / 6)) / delta;
    const int gd = (half + (cMax - g) * (HLSMAX / 6)) / delta;
    const int bd = (half + (cMax - b) * (HLSMAX / 6)) / delta;
    // The largest channel sets the offset: red 0, green 80, blue 160. Pure green gives rd 40, gd 0
    // and bd 40, hence hue 80.
    if (r == cMax)
        out.h = bd - gd;
    else if (g == cMax)
        out.h = HLSMAX / 3 + rd - bd;
    else
        out.h = 2 * HLSMAX / 3 + gd - rd;
    if (out.h < 0)
        out.h += HLSMAX;
    if (out.h > HLSMAX)
        out.h -= HLSMAX;
    return out;
}

wincolor::TColor toColor(const Hls &hls)
{
    if (hls.s == 0) {
        const int v = hls.l * RGBMAX / HLSMAX;
        return wincolor::rgb(v, v, v);
    }
    const int m2 = hls.l <= HLSMAX / 2 ? (hls.l * (HLSMAX + hls.s) + HLSMAX / 2) / HLSMAX
                                       : hls.l + hls.s - (hls.l * hls.s + HLSMAX / 2) / HLSMAX;
    const int m1 = 2 * hls.l - m2;
    const int r = (hueToRgb(m1, m2, hls.h + HLSMAX / 3) * RGBMAX + HLSMAX / 2) / HLSMAX;
    const int g = (hueToRgb(m1, m2, hls.h) * RGBMAX + HLSMAX / 2) / HLSMAX;
    const int b = (hueToRgb(m1, m2, hls.h - HLSMAX / 3) * RGBMAX + HLSMAX / 2) / HLSMAX;
    return wincolor::rgb(r, g, b);
}

} // namespace hlscolor
