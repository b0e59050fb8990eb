/*
 * Turns prepared pages into one RTF document held in memory and saves it. The head comes first,
 * with a font table and a colour table built from the pages' text styles; the body follows, where
 * the rows PageRows makes of each page become tabbed paragraphs. Runs in the body refer to both
 * tables by number, so the numbering used in the head and in the body has to change together.
 */
#include "platform/report/render/rtfexporter.h"

#include "platform/files/filestore.h"
#include "platform/report/render/pagerows.h"
#include "platform/text/cp1252.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// The divisor is the units in an inch of 25.4 mm, and an inch holds 1440 twips. The product is
// taken in 64 bits so that a large position does not overflow before the division.
int twips(int units) { return int(qint64(units) * 1440 / (254 * kUnitsPerMm / 10)); }

// A font size in the half points the format counts, within what it can say; a size that is no
// number falls back to 10 points.
int halfPoints(double pointSize)
{
    if (!std::isfinite(pointSize))
        return 20;
    return int(std::clamp(pointSize * 2, 1.0, 32767.0));
}

QByteArray escape(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u >= 32 && u < 128) {
            out += char(u);
        } else if (cp1252::canEncode(QStringView(&c, 1))) {
            out += "\\'" + cp1252::encode(QStringView(&c, 1)).toHex();
        } else {
            // The format wants a signed 16-bit number here, so U+FFFD (65533) is written as -3.
            // The '?' is what a reader without Unicode support shows instead.
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

} // namespace

QByteArray RtfExporter::toBytes(const PreparedPages &pages)
{
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
    QStringList families;
    for (const TextStyle &s : pages.textStyles) {
        if (!families.contains(s.family))
            families.append(s.family);
    }
    if (families.isEmpty())
        families.append(QStringLiteral("Arial"));
    for (qsizetype i = 0; i < families.size(); ++i)
        r += "{\\f" + QByteArray::number(i) + "\\fswiss " + escape(families[i]) + ";}";
    r += "}\n{\\colortbl;";
    // One colour per style, repeats included, so that a style's index gives its colour directly.
    // The lone ';' before them is entry 0, the automatic colour, which is why runs use style + 1.
    for (const TextStyle &s : pages.textStyles) {
        const QColor c = QColor::fromRgba(s.color);
        r += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" + QByteArray::number(c.blue()) + ';';
    }
    r += "}\n\\paperw" + QByteArray::number(twips(pages.pageSize.width())) + "\\paperh" + QByteArray::number(twips(pages.pageSize.height()))
         + "\\margl0\\margr0\\margt567\\margb567\n";
    for (int page = 0; page < pages.pageCount(); ++page) {
        if (page > 0)
            r += "\\page\n";
        for (const QList<TextRun> &row : PageRows::of(pages, page)) {
            r += "\\pard\\plain";
            for (const TextRun &run : row) {
                // QRect::right() is the last unit inside the rectangle: x 100 and width 50 give
                // 149, and the + 1 puts the stop on the true edge, 150.
                const int stop = run.alignment == Primitive::AlignRight ? run.rect.right() + 1
                                 : run.alignment == Primitive::AlignCenter ? run.rect.center().x() : run.rect.x();
                r += run.alignment == Primitive::AlignRight ? "\\tqr" : run.alignment == Primitive::AlignCenter ? "\\tqc" : "";
                r += "\\tx" + QByteArray::number(qMax(1, twips(stop)));
            }
            r += ' ';
            for (const TextRun &run : row) {
                const TextStyle &s = pages.textStyles[size_t(run.style)];
                // One tab per run, in the order the stops were declared above, takes the nth run
                // to the nth stop.
                r += "\\tab{\\f" + QByteArray::number(families.indexOf(s.family)) + "\\fs" + QByteArray::number(halfPoints(s.pointSize))
                     + "\\cf" + QByteArray::number(run.style + 1) + (s.bold ? "\\b" : "") + (s.italic ? "\\i" : "") + ' '
                     + escape(run.text.trimmed()) + '}';
            }
            r += "\\par\n";
        }
    }
    r += "}\n";
    return r;
}

bool RtfExporter::write(const PreparedPages &pages, const QString &fileName, QString *error)
{
    return files::saveFile(fileName, toBytes(pages), error);
}

} // namespace report
