/*
 * Draws a rounded frame broken by its caption, in a static painter that takes the widget to paint,
 * so that another box class can share it with its own title and colour.
 */
#include "controls/buttons/tqngroupbox.h"

#include <QPainter>

TqnGroupBox::TqnGroupBox(QWidget *parent) : QGroupBox(parent) {}

TqnGroupBox::TqnGroupBox(const QString &titulo, QWidget *parent) : QGroupBox(titulo, parent) {}

void TqnGroupBox::setBorderColor(wincolor::TColor color)
{
    m_borderColor = color;
    repaint();
}

void TqnGroupBox::pintarMarco(QWidget &w, const QString &titulo, wincolor::TColor borde)
{
    QPainter p(&w);
    const QFontMetrics fm(w.font());
    const int TH = fm.boundingRect(QStringLiteral("0")).height();
    const QColor fondo = w.palette().color(w.backgroundRole());
    p.setPen(wincolor::toQColor(borde));
    p.setBrush(fondo);
    // The frame starts about half a digit's height down, so that it runs behind the caption: with
    // TH 14 and a widget 100 high its top is at y 6 and its height is 93.
    p.drawRoundedRect(QRectF(0, TH / 2 - 1, w.width() - 1, w.height() - (TH / 2 - 1) - 1), 2.5, 2.5);
    if (titulo.isEmpty())
        return;
    const QString limpio = QString(titulo).remove(u'&');
    const int ancho = fm.horizontalAdvance(limpio);
    const int x = w.layoutDirection() == Qt::RightToLeft ? w.width() - 8 - ancho : 8;
    const QRect r(x, 0, ancho, fm.height());
    // Wipes the border behind the caption, so it has to come after the frame and before the text.
    p.fillRect(r, fondo);
    p.setPen(w.palette().color(QPalette::WindowText));
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, limpio);
}

void TqnGroupBox::paintEvent(QPaintEvent *)
{
    pintarMarco(*this, title(), m_borderColor);
}
