/*
 * Writes prepared pages to a file and reads them back through QDataStream. Both directions share
 * one fixed order: tag, version, page size and title, text styles, shape styles, images, then
 * pages, so a field changed on one side must change on the other. The tables come before the pages
 * because reading checks primitives against them. Reading builds a separate document and hands it
 * over only once the whole stream is accepted, so a refused file leaves the caller's pages as they
 * were.
 */
#include "platform/report/render/qrpfile.h"

#include "platform/files/filestore.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>

#include <cmath>

namespace report {

namespace {

constexpr char kMagic[] = "MIRANDEL-QRP";
// Reading accepts this number alone, so a change in the layout that save writes needs a new one,
// or older files would be read with their fields out of step.
constexpr quint32 kVersion = 1;

// The fewest bytes each entry takes in the file, so a count can be checked against the bytes left
// before anything is allocated for it (a QString or QByteArray takes at least its 4-byte length,
// a float is written as a double).
constexpr qint64 kTextStyleBytes = 4 + 8 + 1 + 4;
constexpr qint64 kShapeStyleBytes = 4 + 8 + 4;
constexpr double kMaxPointSize = 1638;  // what a document's font size can say (in half points, 32767)
constexpr double kMaxPenWidthMm = 1000;
constexpr qint64 kImageBytes = 4;
constexpr qint64 kPageBytes = 4 + 1 + 4;
constexpr qint64 kPrimitiveBytes = 1 + 1 + 2 + 4 * 4 + 4 + 4;

} // namespace

bool QrpFile::save(const PreparedPages &pages, const QString &fileName, QString *error)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    // This fixes how QDataStream encodes Qt types, so save and read must name the same version
    // whatever Qt they are built with.
    s.setVersion(QDataStream::Qt_6_0);
    // sizeof counts the terminating zero, so 13 bytes are written, and read compares the same 13.
    s.writeRawData(kMagic, sizeof(kMagic));
    s << kVersion << pages.pageSize << pages.title;
    s << quint32(pages.textStyles.size());
    for (const TextStyle &t : pages.textStyles) {
        // One bit for each attribute: bold and underline give 1 + 4 = 5, which read takes apart
        // with the same masks.
        const quint8 flags = quint8((t.bold ? 1 : 0) | (t.italic ? 2 : 0) | (t.underline ? 4 : 0) | (t.strikeOut ? 8 : 0));
        s << t.family << t.pointSize << flags << quint32(t.color);
    }
    s << quint32(pages.shapeStyles.size());
    for (const ShapeStyle &st : pages.shapeStyles)
        s << quint32(st.pen) << st.penWidthMm << quint32(st.brush);
    s << quint32(pages.images.size());
    for (const QImage &img : pages.images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        s << png;
    }
    s << quint32(pages.pages.size());
    for (const PreparedPage &p : pages.pages) {
        // The page text goes out whole, so the offsets in the text primitives stay valid without
        // being adjusted.
        s << p.text().toString() << p.pageCountPending << quint32(p.primitives().size());
        for (const Primitive &prim : p.primitives())
            s << prim.kind << prim.flags << prim.style << prim.x << prim.y << prim.w << prim.h << prim.text << prim.length;
    }
    return files::saveFile(fileName, bytes, error);
}

bool QrpFile::load(PreparedPages *pages, const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("No se puede abrir el fichero %1: %2").arg(fileName, file.errorString());
        return false;
    }
    return read(pages, file, fileName, error);
}

// The device must know its size and position, since counts are checked against the bytes left in
// it; fileName only serves the error message.
bool QrpFile::read(PreparedPages *pages, QIODevice &f, const QString &fileName, QString *error)
{
    auto bad = [&]() {
        if (error)
            *error = QStringLiteral("El fichero %1 no es un informe preparado por este programa.").arg(fileName);
        return false;
    };
    QDataStream s(&f);
    s.setVersion(QDataStream::Qt_6_0);
    char magic[sizeof(kMagic)] = {};
    quint32 version = 0;
    if (s.readRawData(magic, sizeof(magic)) != int(sizeof(magic)) || memcmp(magic, kMagic, sizeof(kMagic)) != 0)
        return bad();
    s >> version;
    if (version != kVersion)
        return bad();
    // a count the rest of the file cannot hold is a damaged (or hostile) file, refused before allocating
    auto outside = [](qint32 v) { return v < -kMaxUnits || v > kMaxUnits; };
    // With 1000 bytes left, 1000 / 28 rounds down to 35, so a page claiming 36 primitives is
    // refused before the vector grows.
    auto fits = [&](quint32 count, qint64 entryBytes) { return qint64(count) <= (f.size() - f.pos()) / entryBytes; };
    PreparedPages out;
    quint32 n = 0;
    s >> out.pageSize >> out.title >> n;
    if (s.status() != QDataStream::Ok || !fits(n, kTextStyleBytes) || outside(out.pageSize.width())
        || outside(out.pageSize.height()))
        return bad();
    for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        TextStyle t;
        quint8 flags = 0;
        quint32 color = 0;
        s >> t.family >> t.pointSize >> flags >> color;
        // a size no font has (infinite, not a number, none or beyond any page) is a damaged file
        if (!std::isfinite(t.pointSize) || t.pointSize < 0 || t.pointSize > kMaxPointSize)
            return bad();
        t.bold = flags & 1;
        t.italic = flags & 2;
        t.underline = flags & 4;
        t.strikeOut = flags & 8;
        t.color = color;
        out.textStyles.push_back(t);
    }
    // The stream keeps its first error, so the check after this read also catches a style cut
    // short in the loop above.
    s >> n;
    if (s.status() != QDataStream::Ok || !fits(n, kShapeStyleBytes))
        return bad();
    for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        ShapeStyle st;
        quint32 pen = 0, brush = 0;
        s >> pen >> st.penWidthMm >> brush;
        if (!std::isfinite(st.penWidthMm) || st.penWidthMm < 0 || st.penWidthMm > kMaxPenWidthMm)
            return bad();
        st.pen = pen;
        st.brush = brush;
        out.shapeStyles.push_back(st);
    }
    s >> n;
    if (s.status() != QDataStream::Ok || !fits(n, kImageBytes))
        return bad();
    for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        QByteArray png;
        s >> png;
        QImage img;
        img.loadFromData(png, "PNG");
        // A picture that cannot be decoded is still added, as a null image, so the ones after it
        // keep the index that primitives use.
        out.images.push_back(img);
    }
    s >> n;
    if (s.status() != QDataStream::Ok || !fits(n, kPageBytes))
        return bad();
    // One buffer serves all pages, since addPage copies what it is given.
    std::vector<Primitive> primitives;
    for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        QString text;
        bool pending = false;
        quint32 count = 0;
        s >> text >> pending >> count;
        if (s.status() != QDataStream::Ok || !fits(count, kPrimitiveBytes))
            return bad();
        primitives.resize(count);
        for (Primitive &prim : primitives)
            s >> prim.kind >> prim.flags >> prim.style >> prim.x >> prim.y >> prim.w >> prim.h >> prim.text >> prim.length;
        // a damaged file must not point outside its own tables
        for (const Primitive &prim : primitives) {
            // The sum is made in 64 bits because in 32 an offset of 4294967295 plus a length of 2
            // would wrap to 1 and pass. In a 10-character text, offset 8 with length 2 fits and
            // length 3 does not.
            const bool textBad = prim.kind == Primitive::Text
                                 && (qint64(prim.text) + prim.length > text.size() || prim.style >= out.textStyles.size());
            const bool shapeBad = (prim.kind == Primitive::Line || prim.kind == Primitive::Rect || prim.kind == Primitive::Ellipse)
                                  && prim.style >= out.shapeStyles.size();
            const bool imageBad = prim.kind == Primitive::Image && prim.text >= out.images.size();
            const bool placeBad = outside(prim.x) || outside(prim.y) || outside(prim.w) || outside(prim.h);
            if (textBad || shapeBad || imageBad || placeBad || prim.kind > Primitive::Image)
                return bad();
        }
        out.addPage(primitives.data(), primitives.size(), text, pending);
    }
    // An error in the last page has no later count to reveal it, so it is looked for here before
    // the document is handed over.
    if (s.status() != QDataStream::Ok)
        return bad();
    *pages = std::move(out);
    return true;
}

} // namespace report
