/*
 * Writes the text runs of prepared pages as an XML tree, Report over Page over Text, and saves it.
 * The runs are taken one by one as the pages hold them, without being grouped into rows, so their
 * position is given by their attributes alone. The document is built in memory first and reaches
 * the file store only when it is complete.
 */
#include "platform/report/render/xmlexporter.h"

#include "platform/files/filestore.h"

#include <QXmlStreamWriter>

namespace report {

namespace {

// The decimal separator is a point whatever the locale, and there are two decimals: a length of
// 12.5 mm is written as "12.50".
QString mm(int units) { return QString::number(units / double(kUnitsPerMm), 'f', 2); }

const char *alignment(int a)
{
    switch (a) {
    case Primitive::AlignRight: return "right";
    case Primitive::AlignCenter: return "center";
    // Any value other than right and centre is written as left, so the attribute has one of three
    // values.
    default: return "left";
    }
}

} // namespace

QByteArray XmlExporter::toBytes(const PreparedPages &pages)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    // Indents the elements on separate lines; a Text element that holds characters keeps them as
    // they are.
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Report"));
    xml.writeAttribute(QStringLiteral("title"), pages.title);
    xml.writeAttribute(QStringLiteral("pages"), QString::number(pages.pageCount()));
    xml.writeAttribute(QStringLiteral("width"), mm(pages.pageSize.width()));
    xml.writeAttribute(QStringLiteral("height"), mm(pages.pageSize.height()));
    for (int page = 0; page < pages.pageCount(); ++page) {
        xml.writeStartElement(QStringLiteral("Page"));
        xml.writeAttribute(QStringLiteral("number"), QString::number(page + 1));
        for (const TextRun &run : pages.textRuns(page)) {
            xml.writeStartElement(QStringLiteral("Text"));
            xml.writeAttribute(QStringLiteral("left"), mm(run.rect.x()));
            xml.writeAttribute(QStringLiteral("top"), mm(run.rect.y()));
            xml.writeAttribute(QStringLiteral("width"), mm(run.rect.width()));
            xml.writeAttribute(QStringLiteral("height"), mm(run.rect.height()));
            xml.writeAttribute(QStringLiteral("align"), QLatin1String(alignment(run.alignment)));
            // A run whose style is outside the table is still written, with its place and text but
            // without font attributes.
            if (run.style >= 0 && run.style < int(pages.textStyles.size())) {
                const TextStyle &s = pages.textStyles[run.style];
                xml.writeAttribute(QStringLiteral("font"), s.family);
                xml.writeAttribute(QStringLiteral("size"), QString::number(s.pointSize));
                // Bold and italic appear only when set, so a reader has to take a missing
                // attribute as no.
                if (s.bold)
                    xml.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
                if (s.italic)
                    xml.writeAttribute(QStringLiteral("italic"), QStringLiteral("1"));
            }
            QString text = run.text;
            // XML has no place for control characters other than tab and line breaks
            text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r'; });
            // Escapes markup characters such as '<' and '&', so the text goes in raw.
            xml.writeCharacters(text);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

bool XmlExporter::write(const PreparedPages &pages, const QString &fileName, QString *error)
{
    return files::saveFile(fileName, toBytes(pages), error);
}

} // namespace report
