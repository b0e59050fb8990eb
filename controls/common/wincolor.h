#pragma once

#include <QColor>
#include <QRgb>

#include <cstdint>

//! Colours as the suite stores them: Windows colour values, 0x00BBGGRR, or a system colour
//! (0x80000000 plus the index of the system colour). The one place that turns them into Qt
//! colours, so that $F0CAA6 becomes RGB 166, 202, 240 everywhere.
namespace wincolor {

using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;

constexpr TColor clSystemColor = 0x80000000;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor clInfoBk = clSystemColor | 24;

constexpr bool isSystemColor(TColor c) { return (c & 0x80000000u) != 0; }

//! Red, green and blue of a plain colour value (the high byte is ignored).
constexpr int red(TColor c) { return int(c & 0xFF); }
constexpr int green(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int blue(TColor c) { return int((c >> 16) & 0xFF); }
constexpr TColor rgb(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}

//! The colour on screen. System colours come from the application's palette; an index the
//! system does not have is black, as it is on Windows.
QColor toQColor(TColor c);
//! As toQColor, as an opaque QRgb.
QRgb toQRgb(TColor c);
//! The plain colour value of a Qt colour.
constexpr TColor fromRgb(int r, int g, int b) { return rgb(r, g, b); }
TColor fromQColor(const QColor &color);

} // namespace wincolor
