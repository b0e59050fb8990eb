#include "platform/report/render/pagepainter.h"

#include "platform/report/model/expression.h"

#include <QGlyphRun>
#include <QPainter>

#include <cmath>

namespace report {

PagePainter::PagePainter(const PreparedPages &pages) : m_pages(pages) {}

const QFont &PagePainter::font(int style)
{
    ensureFonts();
    return m_fonts[size_t(style)];
}

void PagePainter::ensureFonts()
{
    if (m_fonts.empty()) {
        for (const TextStyle &s : m_pages.textStyles) {
            QFont f(s.family);
            f.setPixelSize(qMax(1, int(std::lround(s.pointSize * 25.4 / 72.0 * kUnitsPerMm))));
            f.setBold(s.bold);
            f.setItalic(s.italic);
            f.setUnderline(s.underline);
            f.setStrikeOut(s.strikeOut);
            m_fonts.push_back(f);
            m_rawFonts.push_back(QRawFont::fromFont(f));
        }
        m_batches.resize(m_fonts.size());
        m_latin1.resize(m_fonts.size() * 256);
        m_glyphs.resize(m_fonts.size());
    }
}

PagePainter::Glyph PagePainter::glyph(int style, char16_t c)
{
    Glyph *slot = nullptr;
    if (c < 256) {
        slot = &m_latin1[size_t(style) * 256 + c];
        if (slot->known)
            return *slot;
    } else if (const auto it = m_glyphs[size_t(style)].constFind(c); it != m_glyphs[size_t(style)].cend()) {
        return *it;
    }
    // Advances without kerning: a glyph's advance is the same wherever it stands in a run.
    const QRawFont &raw = m_rawFonts[size_t(style)];
    Glyph g;
    g.known = true;
    const QList<quint32> indexes = raw.glyphIndexesForString(QString(QChar(c)));
    if (indexes.size() == 1 && indexes[0] != 0) {
        g.index = indexes[0];
        g.advance = raw.advancesForGlyphIndexes(indexes).value(0).x();
    }
    if (slot)
        *slot = g;
    else
        m_glyphs[size_t(style)].insert(c, g);
    return g;
}

// Queues a run as glyphs of its own font: skipping text shaping and drawing a page's runs of one style
// in a single glyph run is most of the speed of a page. False when the font lacks a character (the
// caller draws the run with font fallback) or the run needs decorations.
bool PagePainter::addRun(const Primitive &prim, QStringView text)
{
    const QRawFont &raw = m_rawFonts[prim.style];
    const TextStyle &style = m_pages.textStyles[prim.style];
    if (!raw.isValid() || style.underline || style.strikeOut)
        return false;
    m_run.clear();
    qreal width = 0;
    for (const QChar c : text) {
        if (c.isSurrogate())
            return false;  // a pair is one glyph for two characters
        const Glyph g = glyph(prim.style, c.unicode());
        if (g.index == 0)
            return false;  // a missing glyph
        m_run.append(g);
        width += g.advance;
    }
    // a text wider than its box is never cut: it goes on past the box's side away from its
    // alignment (an amount aligned right grows to the left), so no digit is lost
    qreal x = prim.x;
    if (prim.alignment() == Primitive::AlignRight)
        x = prim.x + prim.w - width;
    else if (prim.alignment() == Primitive::AlignCenter)
        x = prim.x + (prim.w - width) / 2;
    // whole hundredths of a millimetre: invisible, and a PDF writes each position in fewer bytes
    const qreal baseline = std::round(prim.y + raw.ascent());
    Batch &batch = m_batches[prim.style];
    const qsizetype at = batch.glyphs.size();
    batch.glyphs.resize(at + m_run.size());
    batch.positions.resize(at + m_run.size());
    quint32 *glyphs = batch.glyphs.data() + at;
    QPointF *positions = batch.positions.data() + at;
    for (const Glyph &g : m_run) {
        *glyphs++ = g.index;
        *positions++ = QPointF(std::round(x), baseline);
        x += g.advance;
    }
    m_pending = true;
    return true;
}

void PagePainter::flush(QPainter *painter)
{
    if (!m_pending)
        return;
    for (size_t style = 0; style < m_batches.size(); ++style) {
        Batch &batch = m_batches[style];
        if (batch.glyphs.isEmpty())
            continue;
        painter->setPen(QColor::fromRgba(m_pages.textStyles[style].color));
        QGlyphRun run;
        run.setRawFont(m_rawFonts[style]);
        run.setGlyphIndexes(batch.glyphs);
        run.setPositions(batch.positions);
        painter->drawGlyphRun(QPointF(0, 0), run);
        batch.glyphs.clear();
        batch.positions.clear();
    }
    m_pending = false;
}

void PagePainter::paintAtDeviceResolution(QPainter *painter, int page, double dotsPerMm)
{
    paint(painter, page, QRectF(0, 0, m_pages.pageSize.width() * dotsPerMm / kUnitsPerMm, m_pages.pageSize.height() * dotsPerMm / kUnitsPerMm));
}

void PagePainter::paint(QPainter *painter, int page, const QRectF &target)
{
    if (page < 0 || page >= m_pages.pageCount() || m_pages.pageSize.isEmpty())
        return;
    const PreparedPage p = m_pages.pages[size_t(page)];
    painter->save();
    painter->translate(target.topLeft());
    painter->scale(target.width() / m_pages.pageSize.width(), target.height() / m_pages.pageSize.height());
    int currentFont = -1;
    ensureFonts();
    for (const Primitive &prim : p.primitives()) {
        switch (prim.kind) {
        case Primitive::Text: {
            QStringView text = p.text().mid(prim.text, prim.length);
            QString pending;
            if (prim.flags & Primitive::PageCountPending) {
                pending = text.toString().remove(ExpressionContext::pageCountMarker());  // the count is not known yet
                text = pending;
            }
            if (text.isEmpty() || addRun(prim, text))
                break;
            if (prim.style != currentFont) {
                painter->setFont(font(prim.style));
                currentFont = prim.style;
            }
            painter->setPen(QColor::fromRgba(m_pages.textStyles[prim.style].color));
            int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;  // as addRun places it
            flags |= prim.alignment() == Primitive::AlignRight ? Qt::AlignRight
                     : prim.alignment() == Primitive::AlignCenter ? Qt::AlignHCenter : Qt::AlignLeft;
            painter->drawText(QRectF(prim.x, prim.y, prim.w, prim.h), flags, text.toString());
            break;
        }
        case Primitive::Line:
        case Primitive::Rect:
        case Primitive::Ellipse: {
            const ShapeStyle &s = m_pages.shapeStyles[prim.style];
            if (prim.kind != Primitive::Line && qAlpha(s.brush))
                flush(painter);  // a filled shape covers what was drawn before it
            if (s.penWidthMm > 0)
                painter->setPen(QPen(QColor::fromRgba(s.pen), s.penWidthMm * kUnitsPerMm, Qt::SolidLine, Qt::FlatCap));
            else
                painter->setPen(Qt::NoPen);
            if (prim.kind == Primitive::Line) {
                painter->drawLine(QPointF(prim.x, prim.y), QPointF(prim.x + prim.w, prim.y + prim.h));
                break;
            }
            painter->setBrush(qAlpha(s.brush) ? QBrush(QColor::fromRgba(s.brush)) : QBrush(Qt::NoBrush));
            if (prim.kind == Primitive::Rect)
                painter->drawRect(QRectF(prim.x, prim.y, prim.w, prim.h));
            else
                painter->drawEllipse(QRectF(prim.x, prim.y, prim.w, prim.h));
            painter->setBrush(Qt::NoBrush);
            break;
        }
        case Primitive::Image: {
            if (prim.text >= m_pages.images.size())
                break;
            flush(painter);
            const QImage &img = m_pages.images[prim.text];
            QRectF box(prim.x, prim.y, prim.w, prim.h);
            // pictures keep their proportions inside their box
            QSizeF size = img.size();
            size.scale(box.size(), Qt::KeepAspectRatio);
            if (!(prim.flags & 1) && img.width() * 26.46 < box.width() && img.height() * 26.46 < box.height())
                size = QSizeF(img.width() * 26.46, img.height() * 26.46);  // unstretched: its own size at 96 dpi
            painter->drawImage(QRectF(box.topLeft(), size), img);
            break;
        }
        }
    }
    flush(painter);
    painter->restore();
}

} // namespace report
