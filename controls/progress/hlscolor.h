#pragma once

#include "controls/common/wincolor.h"

//! The classic integer hue/luminance/saturation model (0 … 240 each) the bars shade with.
namespace hlscolor {

struct Hls
{
    int h = 0;
    int l = 0;
    int s = 0;
    friend bool operator==(const Hls &, const Hls &) = default;
};

Hls fromColor(wincolor::TColor color);
wincolor::TColor toColor(const Hls &hls);

} // namespace hlscolor
