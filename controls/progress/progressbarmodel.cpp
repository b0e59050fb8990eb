/*
 * Turns a position into a drawn length and holds what painting needs: margins, a block map and one
 * colour cross-section per pixel of length. Margins come first, because blocks, tables and drawn
 * length all derive from the usable length they yield. Setters that affect the bar's colours or
 * blocks rebuild the tables at once unless lockInits is in force, and paintBar then only looks
 * colours up. setPosition leaves the tables alone, so advancing the bar is cheap. A new maximum
 * reaches the drawn length only when the position is next applied.
 */
#include "controls/progress/progressbarmodel.h"

#include "controls/progress/hlscolor.h"

#include <QImage>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Truncates the distance travelled, not the result, so both directions round towards s: halfway
// from 0 to 255 is 127, halfway from 255 to 0 is 128.
int gradientByte(int s, int f, double r)
{
    if (s < f)
        return s + int(std::trunc((f - s) * r));
    if (s > f)
        return s - int(std::trunc((s - f) * r));
    return s;
}

// Luminance across the cylinder for x from 0 up to 1: about 165 at the edge, 203 near 0.3, 145
// near 0.7 and 173 at 0.9, which reads as a highlight followed by a shadow.
double cylinderCurve(double x)
{
    return -4342.9 * std::pow(x, 5) + 10543 * std::pow(x, 4) - 8216 * std::pow(x, 3)
        + 2018.1 * x * x + 11.096 * x + 164.6;
}

} // namespace

ProgressBarModel::ProgressBarModel()
{
    // The default 64 by 16 bar gets a border of 4 and 60 usable pixels; buildTables needs both.
    computeMargins();
    buildTables();
    setPosition(0);
}

// Equals the last cross index paintBar draws plus one: a height of 16 with border 4 gives 13
// entries, and the rows drawn are 3 to 12. The entries before border - 1 are built but not drawn.
int ProgressBarModel::thickness() const
{
    return (fOrientation == Orientation::boHorizontal ? m_height : m_width) - fBorderSize + 1;
}

// The usable length subtracts the border once from the long side, and indices along the bar run up
// to that length inclusive. A thin bar, 9 pixels or less across, gets a border of 2 instead of 4.
void ProgressBarModel::computeMargins()
{
    const int across = fOrientation == Orientation::boHorizontal ? m_height : m_width;
    fInternalBorder = across > 9 ? 2 : 1;
    fBorderSize = 2 * fInternalBorder;
    fUSefullDrawSpace = (fOrientation == Orientation::boHorizontal ? m_width : m_height) - fBorderSize;
    fMinVisPos = fBorderSize + 1;
}

void ProgressBarModel::resize(int width, int height)
{
    m_width = width;
    m_height = height;
    computeMargins();
    placeCaption();
    // While locked, only the margins and the caption follow the new size; the block map, tables
    // and drawn length keep their old values.
    if (fInitsLocked)
        return;
    if (fByBlock)
        buildBlocks();
    buildTables();
    recomputeDrawnLength();
}

// Swaps the sides only if the present shape contradicts the new direction: 64 by 16 turned
// vertical becomes 16 by 64, but a bar already taller than wide keeps its size. The lock is off on
// return, whatever it was on entry.
void ProgressBarModel::setOrientation(Orientation value)
{
    lockInits();
    if (value != fOrientation) {
        if ((value == Orientation::boVertical && m_width > m_height)
            || (value == Orientation::boHorizontal && m_height > m_width))
            std::swap(m_width, m_height);
        fOrientation = value;
    }
    computeMargins();
    fInitsLocked = false;
    if (fBlockSize > 0 && fSpaceSize > 0)
        buildBlocks();
    buildTables();
    recomputeDrawnLength();
    placeCaption();
}

void ProgressBarModel::setBarKind(BarKind value)
{
    fBarKind = value;
    buildTables();
}

void ProgressBarModel::setBarLook(BarLook value)
{
    fBarLook = value;
    buildTables();
}

void ProgressBarModel::setBarColor(TColor value)
{
    fStartClr = fFinalClr = value;
    fMonoClr = true;
    buildTables();
}

void ProgressBarModel::setStartColor(TColor value)
{
    fStartClr = value;
    fMonoClr = fStartClr == fFinalClr;
    buildTables();
}

void ProgressBarModel::setFinalColor(TColor value)
{
    fFinalClr = value;
    fMonoClr = fStartClr == fFinalClr;
    buildTables();
}

void ProgressBarModel::setShowInactivePos(bool value)
{
    fShowInactPos = value;
    buildTables();
}

void ProgressBarModel::setInvertInactPos(bool value)
{
    fInvInactPos = value;
    buildTables();
}

void ProgressBarModel::setInactivePosColor(TColor value)
{
    fInactPosClr = value;
    buildTables();
}

// Takes the size without its sign and ignores one longer than the usable length, keeping the old
// value. Blocks are in force only while both the block and the space size are above zero, so
// setting either to 0 returns to a solid bar.
void ProgressBarModel::setBlockSize(int value)
{
    value = std::abs(value);
    if (value > fUSefullDrawSpace)
        return;
    fBlockSize = value;
    fByBlock = fBlockSize > 0 && fSpaceSize > 0;
    if (fByBlock)
        buildBlocks();
    buildTables();
}

void ProgressBarModel::setSpaceSize(int value)
{
    value = std::abs(value);
    if (value > fUSefullDrawSpace)
        return;
    fSpaceSize = value;
    fByBlock = fBlockSize > 0 && fSpaceSize > 0;
    if (fByBlock)
        buildBlocks();
    buildTables();
}

void ProgressBarModel::setShowFullBlock(bool value)
{
    fFullBlock = value;
    if (value)
        buildBlocks();
    buildTables();
}

void ProgressBarModel::unlockInits()
{
    fInitsLocked = false;
    buildTables();
}

// Stores the position as given, then scales a copy limited to the maximum. With 317 usable pixels,
// 1000 of 5000 is 20 %, or 63.4, drawn as 63. A zero maximum leaves length, percentage and hint
// untouched, which also avoids the division by zero.
bool ProgressBarModel::setPosition(int value)
{
    fUserPos = value;
    if (fMaxPos == 0)
        return false;
    if (value <= 0) {
        fPosition = 0;
        // An empty bar reads 0 %, whatever position was shown before.
        fUSerPosPct = 0.0;
    } else {
        value = std::min(value, fMaxPos);
        // In 64 bits: positions past 21 million would overflow and draw nothing.
        fUSerPosPct = double(qint64(value) * 100) / fMaxPos;
        const double length = fUSefullDrawSpace * fUSerPosPct / 100.0;
        // Any progress at all must show: painting starts at border - 1, so the minimum of border +
        // 1 gives three visible columns on a horizontal bar.
        if (length > 0 && length < fMinVisPos)
            fPosition = fMinVisPos;
        else if (length > fUSefullDrawSpace)
            fPosition = fUSefullDrawSpace;
        else
            fPosition = int(std::nearbyint(length));
        if (fHintOvr)
            m_hint = fShowPosAsPct ? QLocale().toString(fUSerPosPct, 'g', 15) + QStringLiteral(" %")
                                   : QString::number(value);
    }
    return fHideOnTerm && value == fMaxPos;
}

// Applies the last written position to the new usable length. The hide result is dropped, so a
// resize at the maximum does not hide the bar.
void ProgressBarModel::recomputeDrawnLength()
{
    const int maximum = fMaxPos;
    if (maximum == 0)
        return;
    const bool hide = fHideOnTerm;
    fHideOnTerm = false;
    setPosition(fUserPos);
    fHideOnTerm = hide;
}

void ProgressBarModel::setCaption(const QString &value)
{
    fCaption = value;
    fHasCaption = !value.isEmpty();
    placeCaption();
}

void ProgressBarModel::setCaptionAlign(Alignment value)
{
    fCapAlign = value;
    placeCaption();
}

void ProgressBarModel::setTextMeasure(TextMeasure measure)
{
    m_measure = std::move(measure);
    placeCaption();
}

void ProgressBarModel::setAutoCaption(bool value)
{
    fCaptionOvr = value;
    placeCaption();
}

void ProgressBarModel::placeCaption()
{
    // Without a measure the default QSize counts as -1 by -1, so the caption position is
    // provisional until setTextMeasure places it again.
    const QSize text = m_measure ? m_measure(fCaption) : QSize();
    int left = 0;
    if (fCapAlign == Alignment::Center)
        left = (m_width - text.width()) / 2;
    else if (fCapAlign == Alignment::Right)
        left = m_width - text.width() - 1;
    // This is the top left corner of the text, not its baseline. A centred text 30 wide in a bar
    // of 321 starts at 145; one wider than the bar starts at a negative x.
    fCapPos = QPoint(left, (m_height - text.height()) / 2);
}

QString ProgressBarModel::autoCaptionText(const QLocale &locale) const
{
    if (!fShowPosAsPct)
        return QString::number(fUserPos);
    // "#,##0.##%": up to two decimals, none when they are zero.
    QString text = locale.toString(fUSerPosPct, 'f', 2);
    const QString point = locale.decimalPoint();
    // The test for the decimal point keeps zeros of the whole part: 20.00 shrinks to "20." and
    // then "20", while 12.50 stops at "12.5".
    if (text.endsWith(QLatin1Char('0')) && text.contains(point))
        text.chop(1);
    if (text.endsWith(QLatin1Char('0')) && text.contains(point))
        text.chop(1);
    if (text.endsWith(point))
        text.chop(point.size());
    return text + QLatin1Char('%');
}

ProgressBarModel::TColor ProgressBarModel::captionColor(TColor fontColor) const
{
    const bool onEmptyPart = fShowPosAsPct ? fUSerPosPct <= 50 : fUserPos <= 50;
    return onEmptyPart ? (fontColor ^ fBkgClr) : fontColor;
}

// Gives the unshaded colour at pixel i along the bar. The early returns leave only 0 < i < usable
// length for the division, so its divisor is never zero.
ProgressBarModel::TColor ProgressBarModel::baseColor(int i) const
{
    if (fMonoClr || i <= 0)
        return fStartClr;
    if (i >= fUSefullDrawSpace)
        return fFinalClr;
    const double r = double(i) / fUSefullDrawSpace;
    using namespace wincolor;
    return rgb(gradientByte(red(fStartClr), red(fFinalClr), r),
               gradientByte(green(fStartClr), green(fFinalClr), r),
               gradientByte(blue(fStartClr), blue(fFinalClr), r));
}

// Builds one cross-section by changing only the luminance of the colour, so hue and saturation
// stay the same from edge to edge. An n of zero or less gives an empty column, which paintBar
// skips.
ProgressBarModel::TCLRArray ProgressBarModel::cylinderColumn(TColor color, int n) const
{
    TCLRArray column;
    if (n <= 0)
        return column;
    column.reserve(size_t(n));
    const hlscolor::Hls base = hlscolor::fromColor(color);
    for (int j = 0; j < n; ++j) {
        const double p = cylinderCurve(double(j) / n);
        hlscolor::Hls shade = base;
        // Glass takes the curve as it is, whatever the luminance of the colour. Metal shifts the
        // curve by it: a base of 120 at the edge gives 164 + 120 - 212 = 72, clamped to the range
        // toColor expects.
        if (fBarLook == BarLook::blGlass)
            shade.l = int(std::nearbyint(p));
        else
            shade.l = std::clamp(int(std::trunc(p)) + base.l - 212, 0, 240);
        column.push_back(hlscolor::toColor(shade));
    }
    return column;
}

// Computes thickness times length colours, a full pass for each call; lockInits exists to hold it
// back while several properties change.
void ProgressBarModel::buildTables()
{
    if (fInitsLocked)
        return;
    const int n = thickness();
    // One more than the usable length, because painting reaches that index too; at least one
    // column remains for a bar with no room.
    const int columns = std::max(1, fUSefullDrawSpace + 1);
    fPixDescr.assign(size_t(columns), TCLRArray());
    for (int i = 0; i < columns; ++i) {
        const TColor base = baseColor(i);
        fPixDescr[size_t(i)] = fBarKind == BarKind::bkCylinder ? cylinderColumn(base, n)
                                                               : TCLRArray(size_t(std::max(n, 0)), base);
    }
    if (m_height <= fBorderSize) {
        fInactDescr.assign(1, fInactPosClr);
    } else {
        fInactDescr = fBarKind == BarKind::bkCylinder ? cylinderColumn(fInactPosClr, n)
                                                      : TCLRArray(size_t(std::max(n, 0)), fInactPosClr);
        if (fBarKind == BarKind::bkCylinder && fInvInactPos) {
            for (TColor &c : fInactDescr) {
                hlscolor::Hls hls = hlscolor::fromColor(c);
                // Mirrors the luminance within 0 to 240, so highlight and shadow trade places: 72
                // becomes 168.
                hls.l = 240 - hls.l;
                c = hlscolor::toColor(hls);
            }
        }
    }
}

// Marks for each pixel whether it lies in a block and where the current block ends. A gap pixel
// already carries the end of the block after it.
void ProgressBarModel::buildBlocks()
{
    if (fBlockSize <= 0 || fSpaceSize <= 0)
        return;
    const int usable = fUSefullDrawSpace;
    fPosDescr.assign(size_t(std::max(usable + 1, 1)), BlockDescr());
    if (fOrientation == Orientation::boHorizontal) {
        // With block 10 and space 2 the first block covers 3 to 12, pixels 13 and 14 are the gap,
        // and the next covers 15 to 24. The last block is cut at the usable length.
        int start = 3;
        int end = std::min(2 + fBlockSize, usable);
        for (int i = 1; i <= usable; ++i) {
            fPosDescr[size_t(i)] = {start <= i && i <= end, end};
            if (i == end) {
                start = end + fSpaceSize + 1;
                end = std::min(start + fBlockSize - 1, usable);
            }
        }
    } else {
        // Vertical blocks are laid from the bottom up, so blockEnd is the smaller y. With 60
        // usable, block 10 and space 2, they cover 57 to 48, then 45 to 36.
        int start = usable - 3;
        int end = std::max(usable - 2 - fBlockSize, fBorderSize);
        for (int j = usable; j >= fBorderSize && j >= 0; --j) {
            fPosDescr[size_t(j)] = {end <= j && j <= start, end};
            if (j == end) {
                start = end - fSpaceSize - 1;
                end = std::max(start - fBlockSize + 1, fBorderSize);
            }
        }
        if (usable >= 0)
            fPosDescr[size_t(usable)].inBlock = false;
    }
}

// Writes only the filled part and, if enabled, the inactive part; gaps and margins keep what the
// image already holds, so the background must be drawn first.
void ProgressBarModel::paintBar(QImage &image) const
{
    const int b = fBorderSize;
    // The bounds checks here and in the lookups below let an image or table smaller than the
    // geometry be painted in part instead of read or written out of range.
    const auto put = [&image](int x, int y, TColor c) {
        if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
            image.setPixel(x, y, wincolor::toQRgb(c));
    };
    const auto entry = [](const TCLRArray &column, int k) -> const TColor * {
        return k >= 0 && k < int(column.size()) ? &column[size_t(k)] : nullptr;
    };
    const auto inBlock = [this](int k) {
        return k >= 0 && k < int(fPosDescr.size()) && fPosDescr[size_t(k)].inBlock;
    };
    const auto column = [this](int k) -> const TCLRArray * {
        return k >= 0 && k < int(fPixDescr.size()) ? &fPixDescr[size_t(k)] : nullptr;
    };

    if (fOrientation == Orientation::boHorizontal) {
        const auto drawColumn = [&](int x, const TCLRArray &colours) {
            for (int y = b - 1; y <= m_height - b; ++y) {
                if (const TColor *c = entry(colours, y))
                    put(x, y, *c);
            }
        };
        for (int x = b - 1; x <= fPosition; ++x) {
            const TCLRArray *bar = column(x);
            if (!bar)
                continue;
            if (!fByBlock) {
                drawColumn(x, *bar);
            } else if (inBlock(x)) {
                // A block the fill has not completed is held back: for the block 3 to 12, a drawn
                // length of 10 paints it as inactive or not at all, and 12 shows it whole.
                if (fFullBlock && fPosition < fPosDescr[size_t(x)].blockEnd) {
                    if (fShowInactPos)
                        drawColumn(x, fInactDescr);
                } else {
                    drawColumn(x, *bar);
                }
            }
        }
        if (fShowInactPos) {
            // Starting no lower than 3 keeps an empty bar from painting over the left margin.
            for (int x = std::max(3, fPosition + 1); x <= fUSefullDrawSpace; ++x) {
                if (!fByBlock || inBlock(x))
                    drawColumn(x, fInactDescr);
            }
        }
    } else {
        const auto drawRow = [&](int y, const TCLRArray &colours) {
            for (int x = b - 1; x <= m_width - b; ++x) {
                if (const TColor *c = entry(colours, x))
                    put(x, y, *c);
            }
        };
        // Rows count downwards, so the fill grows from the bottom up to this row. The table is
        // indexed by the row itself, which puts the start colour at the top and the final colour
        // at the bottom.
        const int top = m_height - fPosition;
        for (int y = fUSefullDrawSpace - 1; y >= top; --y) {
            const TCLRArray *bar = column(y);
            if (!bar)
                continue;
            if (!fByBlock) {
                drawRow(y, *bar);
            } else if (inBlock(y)) {
                if (fFullBlock && top > fPosDescr[size_t(y)].blockEnd) {
                    if (fShowInactPos)
                        drawRow(y, fInactDescr);
                } else {
                    drawRow(y, *bar);
                }
            }
        }
        if (fShowInactPos) {
            // For an empty bar, top - 1 would lie below the usable length, in the bottom margin.
            const int from = fPosition < 3 ? fUSefullDrawSpace : top - 1;
            for (int y = from; y >= b; --y) {
                if (!fByBlock || inBlock(y))
                    drawRow(y, fInactDescr);
            }
        }
    }
}
