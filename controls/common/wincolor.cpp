#include "controls/common/wincolor.h"

#include <QGuiApplication>
#include <QPalette>

namespace wincolor {

namespace {

QColor systemColor(int index)
{
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    switch (index) {
    case 5: return palette.color(QPalette::Base);            // window background
    case 8: return palette.color(QPalette::Text);            // window text
    case 15: return palette.color(QPalette::Button);         // button face
    case 16: return palette.color(QPalette::Dark);           // button shadow
    case 18: return palette.color(QPalette::ButtonText);
    case 20: return palette.color(QPalette::Light);          // button highlight
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);    // info background
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    default: return QColor(Qt::black);
    }
}

} // namespace

QColor toQColor(TColor c)
{
    // As Windows does: with the top bit set only the low byte counts, as a system colour index.
    if (c & 0x80000000u)
        return systemColor(int(c & 0xFF));
    return QColor(red(c), green(c), blue(c));
}

QRgb toQRgb(TColor c)
{
    return toQColor(c).rgb();
}

TColor fromQColor(const QColor &color)
{
    return rgb(color.red(), color.green(), color.blue());
}

} // namespace wincolor
