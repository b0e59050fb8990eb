#pragma once

#include "platform/report/render/preparedpages.h"

#include <QFont>
#include <QRawFont>
#include <QRectF>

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
    bool addRun(const Primitive &prim, const QString &text);
    void flush(QPainter *painter);

    //! Glyphs of one style waiting to be drawn in a single glyph run.
    struct Batch {
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };

    const PreparedPages &m_pages;
    std::vector<QFont> m_fonts;
    std::vector<QRawFont> m_rawFonts;
    std::vector<Batch> m_batches;
    bool m_pending = false;
};

} // namespace report
