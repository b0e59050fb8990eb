/*
 * Wraps the bar model in a widget: setters pass values on and schedule a repaint, and painting
 * composes the whole control in an image. The model keeps its own width and height, so methods
 * that depend on size bring it up to date first. render goes from background to frame, bar and
 * caption, each layer over the one before. The automatic caption is written into the model during
 * that pass, so it replaces any text set by hand.
 */
#include "controls/progress/tqprogressbar.h"

#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QResizeEvent>
#include <QThread>

TQProgressBar::TQProgressBar(QWidget *parent)
    : QWidget(parent)
    , m_font(font())
{
    setFocusPolicy(Qt::NoFocus);
    measureWithFont();
    resize(m_model.width(), m_model.height());
}

// The lambda holds its own copy of the font, so this must run again whenever m_font changes.
// Handing over the measure also places the caption anew.
void TQProgressBar::measureWithFont()
{
    const QFont captionFont = m_font;
    m_model.setTextMeasure([captionFont](const QString &text) {
        const QFontMetrics metrics(captionFont);
        return QSize(metrics.horizontalAdvance(text), metrics.height());
    });
}

void TQProgressBar::syncSize()
{
    if (m_model.width() != width() || m_model.height() != height())
        m_model.resize(width(), height());
}

// The model may swap its sides, so it needs the real size before the change and the widget takes
// the result back after it.
void TQProgressBar::setOrientation(ProgressBarModel::Orientation value)
{
    syncSize();
    m_model.setOrientation(value);
    resize(m_model.width(), m_model.height());
    update();
}

void TQProgressBar::setBarKind(ProgressBarModel::BarKind value) { m_model.setBarKind(value); update(); }
void TQProgressBar::setBarLook(ProgressBarModel::BarLook value) { m_model.setBarLook(value); update(); }
void TQProgressBar::setRoundCorner(bool value) { m_model.setRoundCorner(value); update(); }
void TQProgressBar::setBackgroundColor(TColor value) { m_model.setBackgroundColor(value); update(); }
void TQProgressBar::setBarColor(TColor value) { m_model.setBarColor(value); update(); }
void TQProgressBar::setStartColor(TColor value) { m_model.setStartColor(value); update(); }
void TQProgressBar::setFinalColor(TColor value) { m_model.setFinalColor(value); update(); }
void TQProgressBar::setShowInactivePos(bool value) { m_model.setShowInactivePos(value); update(); }
void TQProgressBar::setInvertInactPos(bool value) { m_model.setInvertInactPos(value); update(); }
void TQProgressBar::setInactivePosColor(TColor value) { m_model.setInactivePosColor(value); update(); }
void TQProgressBar::setShaped(bool value) { m_model.setShaped(value); update(); }
void TQProgressBar::setShapeColor(TColor value) { m_model.setShapeColor(value); update(); }
// The model refuses a block longer than its usable length, so it must know the current size before
// it judges the value.
void TQProgressBar::setBlockSize(int value) { syncSize(); m_model.setBlockSize(value); update(); }
void TQProgressBar::setSpaceSize(int value) { syncSize(); m_model.setSpaceSize(value); update(); }
void TQProgressBar::setShowFullBlock(bool value) { m_model.setShowFullBlock(value); update(); }
void TQProgressBar::setMaximum(int value) { m_model.setMaximum(value); update(); }
void TQProgressBar::setCaptionAlign(ProgressBarModel::Alignment value) { syncSize(); m_model.setCaptionAlign(value); update(); }
void TQProgressBar::setAutoCaption(bool value) { m_model.setAutoCaption(value); update(); }

void TQProgressBar::setPosition(int value)
{
    syncSize();
    const int before = m_model.drawnLength();
    const bool hide = m_model.setPosition(value);
    if (m_model.autoHint())
        setToolTip(m_model.hint());
    if (m_model.maximum() != 0 || before != m_model.drawnLength())
        update();
    // The wait blocks the calling thread for 100 ms. Nothing in this class shows the widget again,
    // so the owner has to.
    if (hide) {
        QThread::msleep(100);
        QWidget::hide();
    }
}

// Goes through the widget's own setPosition so that tooltip, repaint and hiding follow. The stored
// position is not limited, so steps past the maximum keep counting.
void TQProgressBar::StepIt()
{
    setPosition(m_model.position() + 1);
}

void TQProgressBar::setCaption(const QString &value)
{
    syncSize();
    m_model.setCaption(value);
    update();
}

void TQProgressBar::setCaptionFont(const QFont &font, TColor color)
{
    m_font = font;
    m_fontColor = color;
    measureWithFont();
    update();
}

void TQProgressBar::UnlockInits()
{
    m_model.unlockInits();
    update();
}

void TQProgressBar::resizeEvent(QResizeEvent *event)
{
    m_model.resize(event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

// Not const, because it may resize the model and rewrites the automatic caption.
QImage TQProgressBar::render()
{
    syncSize();
    QImage image(m_model.width(), m_model.height(), QImage::Format_RGB32);
    // Shows wherever neither frame nor bar paints, such as outside rounded corners.
    image.fill(palette().color(backgroundRole()));
    if (m_model.shaped()) {
        // This painter ends with the block, before paintBar writes pixels directly into the same
        // image.
        QPainter painter(&image);
        painter.setPen(QPen(wincolor::toQColor(m_model.shapeColor()), 1));
        painter.setBrush(wincolor::toQColor(m_model.backgroundColor()));
        // The half pixel centres the one-pixel outline on the outermost pixels: a width of 321
        // runs from 0.5 to 320.5.
        const QRectF frame(0.5, 0.5, m_model.width() - 1, m_model.height() - 1);
        if (m_model.corner() > 0)
            painter.drawRoundedRect(frame, m_model.corner() / 2.0, m_model.corner() / 2.0);
        else
            painter.drawRect(frame);
    }
    m_model.paintBar(image);
    // Setting the text also recomputes its position, so this has to come before captionPos is read
    // below.
    if (m_model.autoCaption())
        m_model.setCaption(m_model.autoCaptionText(QLocale()));
    if (m_model.hasCaption()) {
        QPainter painter(&image);
        painter.setFont(m_font);
        painter.setPen(wincolor::toQColor(m_model.captionColor(m_fontColor)));
        const QFontMetrics metrics(m_font);
        // drawText expects the baseline, while captionPos is the top of the text; the ascent
        // bridges the two.
        painter.drawText(m_model.captionPos() + QPoint(0, metrics.ascent()), m_model.caption());
    }
    return image;
}

void TQProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, render());
}
