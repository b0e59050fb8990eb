#pragma once

#include "platform/report/render/preparedpages.h"

#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QRectF>
#include <QStringView>
#include <QVarLengthArray>

#include <vector>

class QPainter;

namespace report {

//! Paints prepared pages with a QPainter (printer, PDF, preview, thumbnails); fonts are made once per painter.
class PagePainter
{
public:
    explicit PagePainter(const PreparedPages &pages);

    //! Paints page (from 0) scaled into target, given in the painter's device coordinates.
    void paint(QPainter *painter, int page, const QRectF &target);
    //! Paints at the device's own resolution with the page's top-left corner at the device's origin.
    void paintAtDeviceResolution(QPainter *painter, int page, double dotsPerMm);

private:
    const QFont &font(int style);
    void ensureFonts();
    bool addRun(const Primitive &prim, QStringView text);
    void flush(QPainter *painter);

    //! Glyphs of one style waiting to be drawn in a single glyph run.
    struct Batch {
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    //! A character's glyph in a style's raw font and its advance, as the font gave them the first
    //! time the character was drawn (glyph 0: the font lacks it).
    struct Glyph {
        quint32 index = 0;
        qreal advance = 0;
        bool known = false;
    };
    //! The glyph of a character in a style, looked up in the font once per painter.
    Glyph glyph(int style, char16_t c);

    const PreparedPages &m_pages;
    std::vector<QFont> m_fonts;
    std::vector<QRawFont> m_rawFonts;
    std::vector<Batch> m_batches;
    //! The glyphs of the characters looked up so far: those below 256 of style s at s * 256 + c,
    //! the others per style.
    std::vector<Glyph> m_latin1;
    std::vector<QHash<char16_t, Glyph>> m_glyphs;
    //! The glyphs of the run being queued.
    QVarLengthArray<Glyph, 128> m_run;
    bool m_pending = false;
};

} // namespace report
