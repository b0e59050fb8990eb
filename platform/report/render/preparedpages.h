#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

namespace report {

class PageStore;

//! Page coordinates are whole hundredths of a millimetre from the paper's top-left corner.
constexpr int kUnitsPerMm = 100;
//! No length on a page goes past ten metres, so sums of a few lengths never overflow an int.
constexpr int kMaxUnits = 10'000 * kUnitsPerMm;
//! A length in millimetres (as a layout gives it, so maybe absurd) in units, kept within kMaxUnits;
//! not a number gives 0.
inline int toUnits(double mm)
{
    if (!(mm == mm))
        return 0;
    const double units = mm * kUnitsPerMm;
    if (units >= kMaxUnits)
        return kMaxUnits;
    if (units <= -kMaxUnits)
        return -kMaxUnits;
    return int(units + (units >= 0 ? 0.5 : -0.5));
}

//! A font of the prepared pages, shared by every run that uses it.
struct TextStyle {
    QString family;
    float pointSize = 10;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    QRgb color = 0xFF000000;
    bool operator==(const TextStyle &) const = default;
};

//! Pen and fill of lines, rectangles and ellipses; a pen width of 0 draws no outline.
struct ShapeStyle {
    QRgb pen = 0xFF000000;
    float penWidthMm = 0.2f;
    QRgb brush = 0;  //!< alpha 0: no fill
    bool operator==(const ShapeStyle &) const = default;
};

//! One drawing instruction of a page: 24 bytes, no pointers, so thousands of pages stay small.
struct Primitive {
    enum Kind : std::uint8_t { Text, Line, Rect, Ellipse, Image };
    enum Flag : std::uint8_t {
        AlignLeft = 0, AlignRight = 1, AlignCenter = 2, AlignMask = 3, PageCountPending = 4,
        PageHeader = 8,   //!< printed by a page or column header, which every page repeats
        PageFooter = 16,  //!< printed by a page footer
        Number = 32       //!< a text showing a number value
    };
    std::uint8_t kind = Text;
    std::uint8_t flags = 0;
    std::uint16_t style = 0;   //!< TextStyle for text, ShapeStyle for shapes
    std::int32_t x = 0, y = 0, w = 0, h = 0;  //!< lines go from (x, y) to (x + w, y + h)
    std::uint32_t text = 0;    //!< text: offset into the page text; image: image index
    std::uint32_t length = 0;  //!< text: length

    QRect rect() const { return QRect(x, y, w, h); }
    int alignment() const { return flags & AlignMask; }
};

//! The primitives of one page, in drawing order.
class PrimitiveSpan
{
public:
    PrimitiveSpan() = default;
    PrimitiveSpan(Primitive *data, std::size_t size) : m_data(data), m_size(size) {}
    Primitive *begin() const { return m_data; }
    Primitive *end() const { return m_data + m_size; }
    Primitive *data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    Primitive &operator[](std::size_t i) const { return m_data[i]; }

private:
    Primitive *m_data = nullptr;
    std::size_t m_size = 0;
};

//! One prepared page: its primitives in drawing order and the texts of its runs, one per line,
//! which is also the text searched. The contents live in the document's page store.
class PreparedPage
{
public:
    PrimitiveSpan primitives() const { return PrimitiveSpan(m_primitives, m_primitiveCount); }
    QStringView text() const { return QStringView(m_text, m_textSize); }
    QString runText(const Primitive &p) const { return text().mid(p.text, p.length).toString(); }
    bool pageCountPending = false;

private:
    friend class PreparedPages;
    Primitive *m_primitives = nullptr;
    std::uint32_t m_primitiveCount = 0;
    char16_t *m_text = nullptr;
    std::uint32_t m_textSize = 0;
    std::uint32_t m_textCapacity = 0;
};

//! A text run as tests and exporters read it.
struct TextRun {
    QString text;
    QRect rect;  //!< hundredths of a millimetre
    int alignment = 0;
    int style = 0;
    int flags = 0;  //!< the primitive's flags (Primitive::Flag)
};

//! The report's prepared pages: what the pre-renderer produces and every output consumes.
class PreparedPages
{
public:
    QSize pageSize;  //!< hundredths of a millimetre, orientation applied
    QString title;
    std::vector<TextStyle> textStyles;
    std::vector<ShapeStyle> shapeStyles;
    std::vector<QImage> images;
    std::vector<PreparedPage> pages;

    PreparedPages();
    ~PreparedPages();
    PreparedPages(PreparedPages &&) noexcept;
    PreparedPages &operator=(PreparedPages &&) noexcept;

    //! Adds a page holding copies of the primitives and text; room is kept for the page count's digits
    //! when the text still holds its marker.
    PreparedPage &addPage(const Primitive *primitives, std::size_t count, QStringView text);
    //! Fills a page that addPage() left empty (the renderer adds a page before drawing on it).
    void setPageContents(PreparedPage &page, const Primitive *primitives, std::size_t count, QStringView text);

    int pageCount() const { return int(pages.size()); }
    QList<TextRun> textRuns(int page) const;
    //! Numbers (from 1) of the pages whose text contains the searched text.
    QList<int> search(const QString &text, Qt::CaseSensitivity cs) const;
    //! Approximate bytes held, pictures included.
    qint64 memoryBytes() const;

    int addTextStyle(const TextStyle &s);
    int addShapeStyle(const ShapeStyle &s);
    //! Replaces the page-count marker of pending runs by the final count.
    void patchPageCount();

private:
    std::unique_ptr<PageStore> m_store;
};

} // namespace report
