#include "platform/report/render/preparedpages.h"

#include "platform/report/model/expression.h"
#include "platform/report/render/pagestore.h"

#include <cstring>

namespace report {

namespace {
constexpr int kCountDigits = 8;  // room kept per page-count marker
}

PreparedPages::PreparedPages() = default;
PreparedPages::~PreparedPages() = default;
PreparedPages::PreparedPages(PreparedPages &&) noexcept = default;
PreparedPages &PreparedPages::operator=(PreparedPages &&) noexcept = default;

PreparedPage &PreparedPages::addPage(const Primitive *primitives, std::size_t count, QStringView text)
{
    pages.emplace_back();
    setPageContents(pages.back(), primitives, count, text);
    return pages.back();
}

void PreparedPages::setPageContents(PreparedPage &page, const Primitive *primitives, std::size_t count, QStringView text)
{
    if (!m_store)
        m_store = std::make_unique<PageStore>();
    const qsizetype markers = page.pageCountPending ? text.count(ExpressionContext::pageCountMarker()) : 0;
    const std::size_t capacity = std::size_t(text.size() + markers * (kCountDigits - 1));
    page.m_primitives = static_cast<Primitive *>(m_store->allocate(count * sizeof(Primitive)));
    if (count)
        std::memcpy(static_cast<void *>(page.m_primitives), primitives, count * sizeof(Primitive));
    page.m_primitiveCount = std::uint32_t(count);
    page.m_text = static_cast<char16_t *>(m_store->allocate(capacity * sizeof(char16_t)));
    if (!text.isEmpty())
        std::memcpy(page.m_text, text.utf16(), std::size_t(text.size()) * sizeof(char16_t));
    page.m_textSize = std::uint32_t(text.size());
    page.m_textCapacity = std::uint32_t(capacity);
}

QList<TextRun> PreparedPages::textRuns(int page) const
{
    QList<TextRun> out;
    if (page < 0 || page >= pageCount())
        return out;
    const PreparedPage &p = pages[size_t(page)];
    for (const Primitive &prim : p.primitives()) {
        if (prim.kind == Primitive::Text)
            out.append(TextRun{p.runText(prim), prim.rect(), prim.alignment(), prim.style, prim.flags});
    }
    return out;
}

QList<int> PreparedPages::search(const QString &text, Qt::CaseSensitivity cs) const
{
    QList<int> out;
    if (text.isEmpty())
        return out;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].text().contains(text, cs))
            out.append(int(i) + 1);
    }
    return out;
}

qint64 PreparedPages::memoryBytes() const
{
    qint64 total = sizeof(*this) + qint64(pages.capacity() * sizeof(PreparedPage));
    if (m_store)
        total += qint64(m_store->bytesReserved());
    for (const QImage &img : images)
        total += img.sizeInBytes();
    return total;
}

int PreparedPages::addTextStyle(const TextStyle &s)
{
    for (size_t i = 0; i < textStyles.size(); ++i) {
        if (textStyles[i] == s)
            return int(i);
    }
    textStyles.push_back(s);
    return int(textStyles.size() - 1);
}

int PreparedPages::addShapeStyle(const ShapeStyle &s)
{
    for (size_t i = 0; i < shapeStyles.size(); ++i) {
        if (shapeStyles[i] == s)
            return int(i);
    }
    shapeStyles.push_back(s);
    return int(shapeStyles.size() - 1);
}

void PreparedPages::patchPageCount()
{
    const QString marker = ExpressionContext::pageCountMarker();
    const QString count = QString::number(pageCount());
    QString text;
    for (PreparedPage &page : pages) {
        if (!page.pageCountPending)
            continue;
        // runs keep their order in the page text: rebuild it once, moving the offsets that follow
        const QStringView old = page.text();
        text.resize(0);
        for (Primitive &p : page.primitives()) {
            if (p.kind != Primitive::Text)
                continue;
            const QStringView run = old.mid(p.text, p.length);
            const qsizetype start = text.size();
            if (p.flags & Primitive::PageCountPending) {
                for (qsizetype from = 0;;) {
                    const qsizetype at = run.indexOf(marker, from);
                    text += run.mid(from, at < 0 ? run.size() - from : at - from);
                    if (at < 0)
                        break;
                    text += count;
                    from = at + marker.size();
                }
                p.flags &= ~Primitive::PageCountPending;
            } else {
                text += run;
            }
            p.text = std::uint32_t(start);
            p.length = std::uint32_t(text.size() - start);
            text += QLatin1Char('\n');
        }
        if (std::size_t(text.size()) <= page.m_textCapacity) {
            // a page with no text may have no room at all (and no pointer to it)
            if (!text.isEmpty())
                std::memcpy(page.m_text, text.utf16(), std::size_t(text.size()) * sizeof(char16_t));
            page.m_textSize = std::uint32_t(text.size());
        } else {  // a count wider than the room kept: the page text moves
            if (!m_store)
                m_store = std::make_unique<PageStore>();
            page.m_text = static_cast<char16_t *>(m_store->allocate(std::size_t(text.size()) * sizeof(char16_t)));
            std::memcpy(page.m_text, text.utf16(), std::size_t(text.size()) * sizeof(char16_t));
            page.m_textSize = page.m_textCapacity = std::uint32_t(text.size());
        }
        page.pageCountPending = false;
    }
}

} // namespace report
