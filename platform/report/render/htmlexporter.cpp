/*
 * Builds the document as one string and converts it to UTF-8 at the end. The head gets a CSS class
 * for each text style, .f0, .f1 and so on, and the text runs refer to these by their style index.
 * Each page is a positioned box, and its primitives are placed inside it in millimetres from its
 * top-left corner, in the order the page lists them. write passes the result to files::saveFile.
 */
#include "platform/report/render/htmlexporter.h"

#include "platform/files/filestore.h"

#include <QBuffer>
#include <QColor>
#include <QRegularExpression>

namespace report {

namespace {

// Dividing by a double keeps the fraction, and QString::number writes a decimal point in any
// locale, as CSS requires.
QString mm(int units) { return QString::number(units / double(kUnitsPerMm), 'f', 2) + QLatin1String("mm"); }
// name() gives #rrggbb without the alpha, so callers must test for transparency themselves.
QString css(QRgb c) { return QColor::fromRgba(c).name(); }
// a family name goes inside a quoted CSS string: keep it from closing the string or the rule
QString cssFamily(QString family)
{
    family.remove(QRegularExpression(QStringLiteral("['\"\\\\;{}<>]")));
    return family;
}

} // namespace

QByteArray HtmlExporter::toBytes(const PreparedPages &pages)
{
    QString h;
    h += QLatin1String("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>");
    h += pages.title.toHtmlEscaped();
    // position:relative on the page makes it the origin of the absolute boxes in it;
    // white-space:pre keeps runs of spaces in a text; border-box keeps a border inside the stated
    // size.
    h += QLatin1String("</title>\n<style>\n.page{position:relative;margin:0 auto 8mm auto;border:1px solid #ccc;overflow:hidden;}\n"
                       ".t{position:absolute;white-space:pre;overflow:hidden;}\n.s{position:absolute;box-sizing:border-box;}\n");
    for (size_t i = 0; i < pages.textStyles.size(); ++i) {
        const TextStyle &s = pages.textStyles[i];
        // A style that is off inserts an empty string, so its placeholder still disappears. Style
        // 0 in bold black Arial 10 gives
        // .f0{font-family:'Arial';font-size:10pt;color:#000000;font-weight:bold;}
        h += QStringLiteral(".f%1{font-family:'%2';font-size:%3pt;color:%4;%5%6%7}\n")
                 .arg(i).arg(cssFamily(s.family)).arg(double(s.pointSize)).arg(css(s.color))
                 .arg(s.bold ? QLatin1String("font-weight:bold;") : QLatin1String(""))
                 .arg(s.italic ? QLatin1String("font-style:italic;") : QLatin1String(""))
                 .arg(s.underline ? QLatin1String("text-decoration:underline;") : QLatin1String(""));
    }
    h += QLatin1String("</style>\n</head>\n<body>\n");
    // One data URI per picture, filled on first use; an empty string means not encoded yet. A logo
    // repeated on ten pages is compressed once, though its URI is written ten times.
    std::vector<QString> imageUris(pages.images.size());
    for (int page = 0; page < pages.pageCount(); ++page) {
        const PreparedPage p = pages.pages[size_t(page)];
        h += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n").arg(mm(pages.pageSize.width()), mm(pages.pageSize.height()));
        for (const Primitive &prim : p.primitives()) {
            const QString box = QStringLiteral("left:%1;top:%2;width:%3;height:%4").arg(mm(prim.x), mm(prim.y), mm(prim.w), mm(prim.h));
            switch (prim.kind) {
            case Primitive::Text: {
                const char *align = prim.alignment() == Primitive::AlignRight ? "right" : prim.alignment() == Primitive::AlignCenter ? "center" : "left";
                // The box, alignment and text go in through one arg call, so a "%1" within the
                // printed text is not taken for a placeholder.
                h += QStringLiteral("<div class=\"t f%1\" style=\"%2;text-align:%3\">%4</div>\n")
                         .arg(prim.style).arg(box, QLatin1String(align), p.runText(prim).toHtmlEscaped());
                break;
            }
            case Primitive::Line: {
                const ShapeStyle &s = pages.shapeStyles[prim.style];
                // Width and height may be negative, which CSS does not accept: x = 100 with w =
                // -40 becomes left 60, width 40. The line itself is one border of this box, the
                // top one when h is 0.
                const int x = qMin(prim.x, prim.x + prim.w), y = qMin(prim.y, prim.y + prim.h);
                const QString line = QStringLiteral("left:%1;top:%2;width:%3;height:%4").arg(mm(x), mm(y), mm(qAbs(prim.w)), mm(qAbs(prim.h)));
                h += QStringLiteral("<div class=\"s\" style=\"%1;border-%2:%3mm solid %4\"></div>\n")
                         .arg(line, prim.h == 0 ? QLatin1String("top") : QLatin1String("left"))
                         .arg(double(s.penWidthMm)).arg(css(s.pen));
                break;
            }
            case Primitive::Rect:
            case Primitive::Ellipse: {
                const ShapeStyle &s = pages.shapeStyles[prim.style];
                QString style = box;
                if (s.penWidthMm > 0)
                    style += QStringLiteral(";border:%1mm solid %2").arg(double(s.penWidthMm)).arg(css(s.pen));
                // A brush with alpha 0 means no fill; css drops the alpha, so without the test it
                // would come out as a solid colour.
                if (qAlpha(s.brush))
                    style += QStringLiteral(";background:%1").arg(css(s.brush));
                if (prim.kind == Primitive::Ellipse)
                    style += QLatin1String(";border-radius:50%");
                h += QStringLiteral("<div class=\"s\" style=\"%1\"></div>\n").arg(style);
                break;
            }
            case Primitive::Image: {
                // For an image, text is the index into pages.images; one out of range draws
                // nothing.
                if (prim.text >= pages.images.size())
                    break;
                QString &uri = imageUris[prim.text];
                if (uri.isEmpty()) {
                    QByteArray png;
                    QBuffer buffer(&png);
                    buffer.open(QIODevice::WriteOnly);
                    pages.images[prim.text].save(&buffer, "PNG");
                    uri = QLatin1String("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
                }
                h += QStringLiteral("<img class=\"s\" style=\"%1;object-fit:contain;object-position:left top\" src=\"%2\">\n").arg(box, uri);
                break;
            }
            }
        }
        h += QLatin1String("</div>\n");
    }
    h += QLatin1String("</body>\n</html>\n");
    return h.toUtf8();
}

bool HtmlExporter::write(const PreparedPages &pages, const QString &fileName, QString *error)
{
    return files::saveFile(fileName, toBytes(pages), error);
}

} // namespace report
