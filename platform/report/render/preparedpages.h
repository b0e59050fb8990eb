#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace report {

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

//! One drawing instruction of a page: no pointers, so it is stored and read back as it is.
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
    PrimitiveSpan(const Primitive *data, std::size_t size) : m_data(data), m_size(size) {}
    const Primitive *begin() const { return m_data; }
    const Primitive *end() const { return m_data + m_size; }
    const Primitive *data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const Primitive &operator[](std::size_t i) const { return m_data[i]; }

private:
    const Primitive *m_data = nullptr;
    std::size_t m_size = 0;
};

//! What a page holds once read back from the document's store.
struct PageContents {
    std::vector<Primitive> primitives;
    QString text;
};

//! One prepared page as read back: its primitives in drawing order and the texts of its runs, one
//! per line, which is also the text searched. It holds its contents for as long as it lives; what
//! primitives() and text() give stays valid as long as the page they come from.
class PreparedPage
{
public:
    PreparedPage();
    PrimitiveSpan primitives() const { return PrimitiveSpan(m_contents->primitives.data(), m_contents->primitives.size()); }
    QStringView text() const { return m_contents->text; }
    QString runText(const Primitive &p) const { return text().mid(p.text, p.length).toString(); }
    bool pageCountPending = false;  //!< the text still holds the page-count marker

private:
    friend class PageList;
    std::shared_ptr<const PageContents> m_contents;
};

class PageListPrivate;

//! The pages of a document, in order. They are kept in a temporary file of the document's own,
//! in a compact form, and read back when asked for: the memory a document holds does not grow with
//! its pages. Reading a page gives its contents as a PreparedPage; the last few pages read are kept
//! ready, so pages read in turn (painting, printing, exporting) or again (the preview) are cheap.
class PageList
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = PreparedPage;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = PreparedPage;
        PreparedPage operator*() const { return (*m_list)[m_index]; }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator &o) const { return m_index == o.m_index; }
        bool operator!=(const const_iterator &o) const { return m_index != o.m_index; }

    private:
        friend class PageList;
        const_iterator(const PageList *list, std::size_t index) : m_list(list), m_index(index) {}
        const PageList *m_list;
        std::size_t m_index;
    };

    PageList();
    ~PageList();
    PageList(PageList &&) noexcept;
    PageList &operator=(PageList &&) noexcept;

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    PreparedPage operator[](std::size_t index) const;
    //! As [], but a page that is not there throws std::out_of_range.
    PreparedPage at(std::size_t index) const;
    PreparedPage front() const { return (*this)[0]; }
    PreparedPage back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

private:
    friend class PreparedPages;
    std::unique_ptr<PageListPrivate> d;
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
    PageList pages;

    PreparedPages();
    ~PreparedPages();
    PreparedPages(PreparedPages &&) noexcept;
    PreparedPages &operator=(PreparedPages &&) noexcept;

    //! Adds a page holding copies of the primitives and text; pending: the text holds the
    //! page-count marker.
    void addPage(const Primitive *primitives, std::size_t count, QStringView text, bool pending = false);
    //! Adds a page that has nothing yet (the renderer adds a page before drawing on it)...
    void beginPage();
    //! ...and fills it once drawn.
    void finishPage(const Primitive *primitives, std::size_t count, QStringView text, bool pending);

    int pageCount() const { return int(pages.size()); }
    QList<TextRun> textRuns(int page) const;
    //! Numbers (from 1) of the pages whose text contains the searched text.
    QList<int> search(const QString &text, Qt::CaseSensitivity cs) const;
    //! Approximate bytes held in memory, pictures included (the pages' contents are on disk).
    qint64 memoryBytes() const;
    //! Bytes the pages' contents take in their store.
    qint64 storedBytes() const;

    int addTextStyle(const TextStyle &s);
    int addShapeStyle(const ShapeStyle &s);
    //! Replaces the page-count marker of the pending runs of the pages so far by the final count.
    void patchPageCount();
};

} // namespace report
