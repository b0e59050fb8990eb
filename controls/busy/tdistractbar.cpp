/*
 * Draws a row of bars and moves their lights from a timer. Each timeout runs tick(), which steps
 * m_state, asks for a repaint and then calls OnAnimate. Setters that change the look store their
 * value here or in m_state and go through repaintNow(), which asks for nothing while a
 * BeginUpdate() is open. Qt later calls paintEvent(), which copies the picture built by render().
 */
#include "controls/busy/tdistractbar.h"

#include "controls/common/controlerror.h"

#include <QImage>
#include <QPainter>

using namespace distractbar;

// The timer is only prepared here; nothing moves until setAnimated(true). The opaque attribute
// fits because render() fills the whole area, so Qt need not clear it first.
TDistractBar::TDistractBar(QWidget *parent)
    : QWidget(parent)
{
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSize(10);
    resize(150, 20);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setInterval(FInterval);
    connect(&m_timer, &QTimer::timeout, this, &TDistractBar::tick);
}

TDistractBar::~TDistractBar()
{
    m_timer.stop();
}

void TDistractBar::setAnimated(bool value)
{
    if (value == m_state.Animated())
        return;
    if (value) {
        // The state goes on before tick() is called, because tick() returns at once for a bar that
        // is not animated. The interval is set again since setInterval() only stores its value
        // while the animation is off.
        m_state.setAnimated(true);
        m_timer.setInterval(FInterval);
        m_timer.start();
        tick();
    } else {
        m_timer.stop();
        m_state.setAnimated(false); // every bar off
        repaintNow();
    }
}

void TDistractBar::tick()
{
    if (!m_state.Animated())
        return;
    // Holds back repaints during the step. If the caller already has an update open, FUpdating
    // goes 1, 2, 1 and the repaint waits for the caller's own EndUpdate().
    BeginUpdate();
    m_state.tick();
    EndUpdate();
    if (OnAnimate)
        OnAnimate(this);
}

void TDistractBar::BeginUpdate()
{
    ++FUpdating;
}

void TDistractBar::EndUpdate()
{
    // Calls nest: after two BeginUpdate() calls the first EndUpdate() leaves 1, the second reaches
    // 0 and repaints. A call without a matching BeginUpdate() is ignored, so the counter stays at
    // zero or above.
    if (FUpdating > 0 && --FUpdating == 0)
        repaintNow();
}

void TDistractBar::repaintNow()
{
    if (FUpdating == 0)
        update();
}

void TDistractBar::setCaption(const QString &value) { m_state.setCaption(value); repaintNow(); }

void TDistractBar::setBarSpacing(int value)
{
    // Zero is accepted. A negative value throws before the field changes, so the old spacing stays
    // in force.
    if (value < 0)
        throw ControlError(QStringLiteral("Invalid width"));
    FBarSpacing = value;
    repaintNow();
}

void TDistractBar::setBarCount(int value)
{
    m_state.setBarCount(value);
    repaintNow();
}

void TDistractBar::setBackGroundColor(TColor value) { FBackgroundColor = value; repaintNow(); }
void TDistractBar::setBarColorOn(TColor value) { FBarColorOn = value; repaintNow(); }
void TDistractBar::setBarColorOff(TColor value) { FBarColorOff = value; repaintNow(); }
void TDistractBar::setLineColor(TColor value) { FLineColor = value; repaintNow(); }
void TDistractBar::setBarColorOnEnd(TColor value) { FBarColorOnEnd = value; repaintNow(); }
void TDistractBar::setBarColorOffEnd(TColor value) { FBarColorOffEnd = value; repaintNow(); }
void TDistractBar::setLineColorEnd(TColor value) { FLineColorEnd = value; repaintNow(); }
void TDistractBar::setFontColorEnd(TColor value) { FFontColorEnd = value; repaintNow(); }

void TDistractBar::setCaptionFont(const QFont &font, TColor color)
{
    m_font = font;
    m_fontColor = color;
    repaintNow();
}

void TDistractBar::setEnableMask(std::uint32_t value) { m_state.setEnableMask(value); repaintNow(); }

void TDistractBar::setInterval(int value)
{
    FInterval = value;
    if (m_state.Animated())
        m_timer.setInterval(value);
}

void TDistractBar::setProcess(TDBAnimProcessType value)
{
    m_state.setProcess(value);
    repaintNow();
}

void TDistractBar::setTextSkip(int value) { m_state.setTextSkip(value); repaintNow(); }

void TDistractBar::setBarBorderWidth(int value)
{
    // Zero is refused too, unlike for the spacing.
    if (value <= 0)
        throw ControlError(QStringLiteral("Invalid width"));
    FBarBorderWidth = value;
    repaintNow();
}

void TDistractBar::setOptions(TDBShowOptions value) { FOptions = value; repaintNow(); }
void TDistractBar::setOrientation(TDBOrientation value) { FOrientation = value; repaintNow(); }

void TDistractBar::EnableAll()
{
    m_state.EnableAll();
    repaintNow();
}

void TDistractBar::DisableAll()
{
    m_state.DisableAll();
    repaintNow();
}

TDistractBar::TColor TDistractBar::barFillColor(int i) const
{
    const float f = fraction(i, BarCount());
    if (m_state.isBarLit(i)) {
        if (FOptions.has(TDBShowOption::doColorOnUseEnd) && FBarColorOn != FBarColorOnEnd)
            return blend(FBarColorOn, FBarColorOnEnd, f);
        return FBarColorOn;
    }
    if (FOptions.has(TDBShowOption::doColorOffUseEnd) && FBarColorOff != FBarColorOffEnd)
        return blend(FBarColorOff, FBarColorOffEnd, f);
    return FBarColorOff;
}

QImage TDistractBar::render() const
{
    QImage back(width(), height(), QImage::Format_RGB32);
    back.fill(wincolor::toQColor(FBackgroundColor));
    QPainter painter(&back);
    const int count = BarCount();
    const int bw = FBarBorderWidth;
    const bool bar3d = FOptions.has(TDBShowOption::doBar3d);
    const QString caption = m_state.Caption();
    for (int i = 0; i < count; ++i) {
        const WinRect r = barRect(i, width(), height(), count, FBarSpacing, FOrientation, bar3d, bw);
        // right and bottom lie just outside the bar, so plain differences give its size.
        const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
        const float f = fraction(i, count);
        painter.fillRect(rect, wincolor::toQColor(barFillColor(i)));
        if (FOptions.has(TDBShowOption::doDrawLine)) {
            const TColor line = FOptions.has(TDBShowOption::doLineUseEnd) && FLineColor != FLineColorEnd
                ? blend(FLineColor, FLineColorEnd, f) : FLineColor;
            painter.setPen(wincolor::toQColor(line));
            painter.setBrush(Qt::NoBrush);
            // A one-pixel pen makes drawRect cover one pixel more than the given size, so a 10 by
            // 20 bar is outlined as 9 by 19 to stay inside its fill.
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        }
        if (FOptions.has(TDBShowOption::doDrawText)) {
            // The result counts from 1, so 1 reads mid(0, 1); zero or less leaves the bar without
            // a character.
            const int p = captionCharacter(i, m_state.TextSkip(), count, int(caption.size()));
            if (p > 0) {
                const TColor font = FOptions.has(TDBShowOption::doFontUseEnd) && m_fontColor != FFontColorEnd
                    ? blend(m_fontColor, FFontColorEnd, f) : m_fontColor;
                painter.setFont(m_font);
                painter.setPen(wincolor::toQColor(font));
                painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, caption.mid(p - 1, 1));
            }
        }
        if (bar3d) {
            // The shadow is two black strips, bw thick and shifted by bw. Both corner points are
            // inclusive, hence the - 1: with bw 2 and r.right 10 the right strip covers columns 10
            // and 11.
            painter.fillRect(QRect(QPoint(r.left + bw, r.bottom), QPoint(r.right + bw - 1, r.bottom + bw - 1)),
                             Qt::black);
            painter.fillRect(QRect(QPoint(r.right, r.top + bw), QPoint(r.right + bw - 1, r.bottom + bw - 1)),
                             Qt::black);
        }
    }
    return back;
}

void TDistractBar::paintEvent(QPaintEvent *)
{
    // A paint that arrives during an update is skipped; the last EndUpdate() asks for a new one.
    if (FUpdating != 0)
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, render());
}
