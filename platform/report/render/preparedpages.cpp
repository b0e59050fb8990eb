/*
 * Keeps a report's finished pages as compact byte records and gives them back on demand.
 * finishPage encodes a page and appends the record to the PageStore, while an Entry remembers
 * where it lies. Reading goes the other way: PageList looks in a small cache, else reads and
 * decodes the record, and puts in the total page count if patchPageCount has fixed one for that
 * page. Encoder and decoder must walk the fields in the same order and from the same starting
 * values. One mutex guards entries, store, buffers and cache; the style and image lists lie
 * outside it.
 */
#include "platform/report/render/preparedpages.h"

#include "platform/report/model/expression.h"
#include "platform/report/render/pagestore.h"

#include <QDebug>

#include <array>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace report {

// ---- the compact form of a page ----
//
// A page is written as: the number of primitives and the length of the text (UTF-16 units), the
// primitives, then the text. Each primitive is written against the one
// before it: a head byte says its kind and which of flags, style, y, width and height changed,
// and only those follow; x always follows as a difference, the text offset as its difference from
// where the run after the previous one starts, then the length. Numbers are variable-length (7 bits
// a byte), signed ones zigzagged. The text is written unit by unit as UTF-8 writes characters of
// the first plane (one to three bytes), surrogates too, so every text comes back exactly as it was,
// a broken one included. A table's page takes about a third of its size in
// memory.

namespace {

// The low three bits hold the kind, the other five say which fields follow. A new flag would not
// fit in the byte.
enum Head : std::uint8_t {
    KindMask = 7,  // a kind of 7 or more is written in full after the head
    FlagsChanged = 8,
    StyleChanged = 16,
    YChanged = 32,
    WChanged = 64,
    HChanged = 128
};

// bytes a primitive may take at most: head, kind, flags, style, five numbers of ten bytes, length
constexpr std::size_t kMaxPrimitiveBytes = 1 + 1 + 1 + 3 + 5 * 10 + 5;

// Low seven bits first, the top bit meaning that more follow: 300 becomes AC 02. There is no
// bounds check, so the caller must have reserved up to ten bytes.
inline void putUnsigned(char *&o, std::uint64_t v)
{
    while (v >= 0x80) {
        *o++ = char(std::uint8_t(v) | 0x80);
        v >>= 7;
    }
    *o++ = char(v);
}

// Zigzag puts the sign in the lowest bit, so small negative numbers stay short: 0, -1, 1, -2
// become 0, 1, 2, 3.
inline void putSigned(char *&o, std::int64_t v)
{
    putUnsigned(o, (std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63));
}

// False when the bytes end inside a number or when ten bytes in a row all say that more follow. p
// has moved by then, so a caller must give up on the record.
inline bool getUnsigned(const char *&p, const char *end, std::uint64_t &v)
{
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (p == end)
            return false;
        const std::uint8_t b = std::uint8_t(*p++);
        v |= std::uint64_t(b & 0x7F) << shift;
        if (!(b & 0x80))
            return true;
    }
    return false;
}

inline bool getSigned(const char *&p, const char *end, std::int64_t &v)
{
    std::uint64_t u;
    if (!getUnsigned(p, end, u))
        return false;
    // Undoes the zigzag: 5 gives 2 xor -1, which is -3.
    v = std::int64_t(u >> 1) ^ -std::int64_t(u & 1);
    return true;
}

// Surrogates go through the three-byte branch one by one, so the result is not strict UTF-8 and
// must be read with getUnits. "ñ" (U+00F1) becomes C3 B1.
void putUnits(char *&o, QStringView text)
{
    char *w = o;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80) {
            *w++ = char(c);
        } else if (c < 0x800) {
            *w++ = char(0xC0 | (c >> 6));
            *w++ = char(0x80 | (c & 0x3F));
        } else {
            *w++ = char(0xE0 | (c >> 12));
            *w++ = char(0x80 | ((c >> 6) & 0x3F));
            *w++ = char(0x80 | (c & 0x3F));
        }
    }
    o = w;
}

// Reads exactly `units` units into out, which must have room for them. The length check before
// each longer sequence keeps p from passing end.
bool getUnits(const char *&p, const char *end, char16_t *out, std::size_t units)
{
    const char16_t *stop = out + units;
    while (out != stop) {
        if (p == end)
            return false;
        const std::uint8_t b = std::uint8_t(*p);
        if (b < 0x80) {
            *out++ = b;
            ++p;
        } else if ((b & 0xE0) == 0xC0) {
            if (end - p < 2)
                return false;
            *out++ = char16_t(((b & 0x1F) << 6) | (std::uint8_t(p[1]) & 0x3F));
            p += 2;
        } else {
            if (end - p < 3)
                return false;
            *out++ = char16_t(((b & 0x0F) << 12) | ((std::uint8_t(p[1]) & 0x3F) << 6) | (std::uint8_t(p[2]) & 0x3F));
            p += 3;
        }
    }
    return true;
}

void encodePage(const Primitive *prims, std::size_t count, QStringView text, std::vector<char> &out)
{
    const std::size_t textUnits = std::size_t(text.size());
    // Sized for the worst case, so the put functions can write unchecked: 100 primitives and 1000
    // units reserve 32 + 6100 + 3000 bytes. The 32 cover the two counts, and the excess is cut off
    // at the end.
    out.resize(32 + count * kMaxPrimitiveBytes + textUnits * 3);
    char *o = out.data();
    putUnsigned(o, count);
    putUnsigned(o, textUnits);
    // The first primitive is written against a default one; decodePage must start from the same.
    Primitive prev;
    std::int64_t nextText = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Primitive &p = prims[i];
        std::uint8_t head = p.kind < KindMask ? p.kind : std::uint8_t(KindMask);
        if (p.flags != prev.flags) head |= FlagsChanged;
        if (p.style != prev.style) head |= StyleChanged;
        if (p.y != prev.y) head |= YChanged;
        if (p.w != prev.w) head |= WChanged;
        if (p.h != prev.h) head |= HChanged;
        *o++ = char(head);
        if (p.kind >= KindMask)
            *o++ = char(p.kind);
        if (head & FlagsChanged)
            *o++ = char(p.flags);
        if (head & StyleChanged)
            putUnsigned(o, p.style);
        // Widened first, so the difference of two far apart 32-bit values cannot overflow.
        putSigned(o, std::int64_t(p.x) - prev.x);
        if (head & YChanged)
            putSigned(o, std::int64_t(p.y) - prev.y);
        if (head & WChanged)
            putSigned(o, std::int64_t(p.w) - prev.w);
        if (head & HChanged)
            putSigned(o, std::int64_t(p.h) - prev.h);
        const bool isText = p.kind == Primitive::Text;
        // Text runs normally follow one another with one separator between them: after a run at 0
        // of length 5 the next is expected at 6, and the difference is 0, a single byte. For other
        // kinds the field is not an offset into the text, so it is written whole and nextText
        // stays put.
        putSigned(o, std::int64_t(p.text) - (isText ? nextText : 0));
        putUnsigned(o, p.length);
        if (isText)
            nextText = std::int64_t(p.text) + p.length + 1;
        prev = p;
    }
    putUnits(o, text);
    out.resize(std::size_t(o - out.data()));
}

// Mirrors encodePage step by step. On false the page may be half filled and must be thrown away.
bool decodePage(const char *p, const char *end, PageContents &page)
{
    std::uint64_t count, textUnits;
    if (!getUnsigned(p, end, count) || !getUnsigned(p, end, textUnits))
        return false;
    // every primitive takes two bytes at least, every unit of text one
    if (count > std::uint64_t(end - p) / 2 || textUnits > std::uint64_t(end - p))
        return false;
    // Resized only after the counts were checked against the bytes left, so a damaged count cannot
    // ask for a huge allocation.
    page.primitives.resize(std::size_t(count));
    Primitive prev;
    std::int64_t nextText = 0;
    for (Primitive &q : page.primitives) {
        if (p == end)
            return false;
        const std::uint8_t head = std::uint8_t(*p++);
        // Starts as a copy of the previous primitive, so a field whose bit is not set keeps that
        // value.
        q = prev;
        q.kind = head & KindMask;
        if (q.kind == KindMask) {
            if (p == end)
                return false;
            q.kind = std::uint8_t(*p++);
        }
        if (head & FlagsChanged) {
            if (p == end)
                return false;
            q.flags = std::uint8_t(*p++);
        }
        std::uint64_t u;
        std::int64_t s;
        if (head & StyleChanged) {
            if (!getUnsigned(p, end, u))
                return false;
            q.style = std::uint16_t(u);
        }
        if (!getSigned(p, end, s))
            return false;
        q.x = std::int32_t(prev.x + s);
        if (head & YChanged) {
            if (!getSigned(p, end, s))
                return false;
            q.y = std::int32_t(prev.y + s);
        }
        if (head & WChanged) {
            if (!getSigned(p, end, s))
                return false;
            q.w = std::int32_t(prev.w + s);
        }
        if (head & HChanged) {
            if (!getSigned(p, end, s))
                return false;
            q.h = std::int32_t(prev.h + s);
        }
        const bool isText = q.kind == Primitive::Text;
        if (!getSigned(p, end, s) || !getUnsigned(p, end, u))
            return false;
        // nextText must move exactly as in encodePage, or the offsets of all later runs would
        // shift.
        q.text = std::uint32_t(s + (isText ? nextText : 0));
        q.length = std::uint32_t(u);
        if (isText)
            nextText = std::int64_t(q.text) + q.length + 1;
        prev = q;
    }
    // Left uninitialized because getUnits fills every unit or fails. Bytes left over also count as
    // failure, since a whole record ends exactly at end.
    page.text = QString(qsizetype(textUnits), Qt::Uninitialized);
    char16_t *units = reinterpret_cast<char16_t *>(page.text.data());
    return getUnits(p, end, units, std::size_t(textUnits)) && p == end;
}

// Replaces the page-count marker of the page's pending runs by the count.
void patchCount(PageContents &page, const QString &count)
{
    const QString marker = ExpressionContext::pageCountMarker();
    // runs keep their order in the page text: rebuild it once, moving the offsets that follow
    const QString old = page.text;
    // `old` still holds the former text through Qt's implicit sharing, so page.text can be emptied
    // and refilled while the runs are views into `old`.
    QString &text = page.text;
    text.resize(0);
    for (Primitive &p : page.primitives) {
        // Other kinds use `text` for something else, such as an image's index, and must not be
        // moved.
        if (p.kind != Primitive::Text)
            continue;
        const QStringView run = QStringView(old).mid(p.text, p.length);
        const qsizetype start = text.size();
        if (p.flags & Primitive::PageCountPending) {
            // Copies the stretch before each marker, then the count. With "1 de " and a marker, a
            // count of 12 gives "1 de 12"; a run with several markers gets the count at each.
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
        // Set only now, since the old offset and length were needed to find the run in `old`.
        p.text = std::uint32_t(start);
        p.length = std::uint32_t(text.size() - start);
        text += QLatin1Char('\n');
    }
}

// One shared empty page, so a PreparedPage has contents to point to even when there is nothing to
// show.
const std::shared_ptr<const PageContents> &emptyContents()
{
    static const std::shared_ptr<const PageContents> empty = std::make_shared<const PageContents>();
    return empty;
}

} // namespace

// ---- the page list ----

class PageListPrivate
{
public:
    struct Entry {
        std::uint64_t offset = 0;
        // A finished page without primitives still takes two bytes for its counts, so 0 cannot
        // mean a finished one.
        std::uint32_t bytes = 0;  // 0: a page with nothing drawn yet
        bool pending = false;
    };
    // the page count the pages before `upTo` show in place of the marker
    struct CountPatch {
        // Exclusive bound. patchPageCount adds patches with growing bounds, which patchFor relies
        // on.
        std::size_t upTo;
        QString count;
    };
    struct CacheSlot {
        std::size_t index = 0;
        std::shared_ptr<const PageContents> contents;
        // The tick of the last use, not a number of uses.
        std::uint64_t used = 0;
    };
    static constexpr std::size_t kCachedPages = 16;

    // Mutable, like the cache and the read buffer, because reading a page through a const list
    // changes them. It is not recursive: a method holding it must not call another that takes it.
    mutable std::mutex lock;
    PageStore store;
    std::vector<Entry> entries;
    std::vector<CountPatch> patches;
    std::vector<char> writeBuffer;
    mutable std::vector<char> readBuffer;
    mutable std::array<CacheSlot, kCachedPages> cache;
    mutable std::uint64_t tick = 0;

    // The caller holds the lock. The buffer is reused from page to page and keeps its capacity.
    void write(Entry &e, const Primitive *prims, std::size_t count, QStringView text, bool pending)
    {
        encodePage(prims, count, text, writeBuffer);
        e.offset = store.append(writeBuffer.data(), writeBuffer.size());
        e.bytes = std::uint32_t(writeBuffer.size());
        e.pending = pending;
    }

    // The first bound above the index wins: after patches at 3 and at 8 pages, index 2 shows 3,
    // index 3 shows 8, and index 8 has no count yet.
    const QString *patchFor(std::size_t index) const
    {
        for (const CountPatch &p : patches) {
            if (index < p.upTo)
                return &p.count;
        }
        return nullptr;
    }

    // The caller holds the lock and has checked the index. The result is shared and const, so a
    // page in a caller's hands outlives its cache slot.
    std::shared_ptr<const PageContents> contents(std::size_t index) const
    {
        CacheSlot *oldest = &cache[0];
        for (CacheSlot &slot : cache) {
            if (slot.contents && slot.index == index) {
                slot.used = ++tick;
                return slot.contents;
            }
            // The same pass that looks for the page notes a slot to reuse, by its being empty or
            // having an older tick.
            if (!slot.contents || slot.used < oldest->used)
                oldest = &slot;
        }
        const Entry &e = entries[index];
        // Not cached, or the page would go on reading as empty once finishPage has filled it.
        if (e.bytes == 0)
            return emptyContents();
        auto page = std::make_shared<PageContents>();
        readBuffer.resize(e.bytes);
        if (!store.read(e.offset, e.bytes, readBuffer.data()) || !decodePage(readBuffer.data(), readBuffer.data() + e.bytes, *page)) {
            qWarning("report: prepared page %zu cannot be read back from its temporary file", index + 1);
            // A failed read is not cached either, so the next request tries the store again.
            return emptyContents();
        }
        // A pending page without a count yet is cached with its marker still in it; patchPageCount
        // drops it later.
        if (e.pending) {
            if (const QString *count = patchFor(index))
                patchCount(*page, *count);
        }
        // The slot is overwritten only once the page is complete, so a failed read pushes nothing
        // out of the cache.
        oldest->index = index;
        oldest->contents = std::move(page);
        oldest->used = ++tick;
        return oldest->contents;
    }
};

PreparedPage::PreparedPage() : m_contents(emptyContents()) {}

PageList::PageList() = default;
// The members that may destroy a PageListPrivate are defaulted here, where that type is complete.
PageList::~PageList() = default;
PageList::PageList(PageList &&) noexcept = default;
PageList &PageList::operator=(PageList &&) noexcept = default;

std::size_t PageList::size() const
{
    if (!d)
        return 0;
    std::lock_guard guard(d->lock);
    return d->entries.size();
}

// An index past the end gives an empty page rather than an error; at() is the one that throws.
PreparedPage PageList::operator[](std::size_t index) const
{
    PreparedPage page;
    if (!d)
        return page;
    std::lock_guard guard(d->lock);
    if (index >= d->entries.size())
        return page;
    page.m_contents = d->contents(index);
    // Pending from the reader's view: the page has a marker and no count covers it so far.
    page.pageCountPending = d->entries[index].pending && !d->patchFor(index);
    return page;
}

// Takes no lock itself, because size() and operator[] each take it in turn.
PreparedPage PageList::at(std::size_t index) const
{
    if (index >= size())
        throw std::out_of_range("prepared page out of range");
    return (*this)[index];
}

// ---- the document ----

PreparedPages::PreparedPages() = default;
PreparedPages::~PreparedPages() = default;
PreparedPages::PreparedPages(PreparedPages &&) noexcept = default;
PreparedPages &PreparedPages::operator=(PreparedPages &&) noexcept = default;

void PreparedPages::addPage(const Primitive *primitives, std::size_t count, QStringView text, bool pending)
{
    beginPage();
    finishPage(primitives, count, text, pending);
}

// Adds an entry without bytes, so the page being drawn already counts in size() and reads as empty
// until finishPage.
void PreparedPages::beginPage()
{
    if (!pages.d)
        pages.d = std::make_unique<PageListPrivate>();
    std::lock_guard guard(pages.d->lock);
    pages.d->entries.emplace_back();
}

void PreparedPages::finishPage(const Primitive *primitives, std::size_t count, QStringView text, bool pending)
{
    // Called before the lock is taken, since beginPage locks the same mutex.
    if (!pages.d || pages.d->entries.empty())
        beginPage();
    PageListPrivate &d = *pages.d;
    std::lock_guard guard(d.lock);
    // a page read while it was still being drawn read as empty and was not kept
    d.write(d.entries.back(), primitives, count, text, pending);
}

QList<TextRun> PreparedPages::textRuns(int page) const
{
    QList<TextRun> out;
    if (page < 0 || page >= pageCount())
        return out;
    // The local page keeps the contents alive during the loop, even if the cache lets them go.
    const PreparedPage p = pages[size_t(page)];
    for (const Primitive &prim : p.primitives()) {
        if (prim.kind == Primitive::Text)
            out.append(TextRun{p.runText(prim), prim.rect(), prim.alignment(), prim.style, prim.flags});
    }
    return out;
}

QList<int> PreparedPages::search(const QString &text, Qt::CaseSensitivity cs) const
{
    QList<int> out;
    // An empty text would match every page.
    if (text.isEmpty())
        return out;
    const std::size_t n = pages.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The result holds page numbers from 1, while the index runs from 0. Text is searched as
        // shown, with the count in place of the marker where one is set.
        if (pages[i].text().contains(text, cs))
            out.append(int(i) + 1);
    }
    return out;
}

// An estimate of what is held in memory: records already in the temporary file are not in it, nor
// are pages that callers hold after the cache dropped them.
qint64 PreparedPages::memoryBytes() const
{
    qint64 total = sizeof(*this);
    if (const PageListPrivate *d = pages.d.get()) {
        std::lock_guard guard(d->lock);
        total += qint64(sizeof(*d) + d->entries.capacity() * sizeof(PageListPrivate::Entry) + d->store.memoryBytes()
                        + d->writeBuffer.capacity() + d->readBuffer.capacity());
        for (const auto &slot : d->cache) {
            if (slot.contents)
                total += qint64(slot.contents->primitives.capacity() * sizeof(Primitive) + slot.contents->text.capacity() * 2);
        }
    }
    for (const QImage &img : images)
        total += img.sizeInBytes();
    return total;
}

// The size of the encoded records, whether they lie in the file or in memory.
qint64 PreparedPages::storedBytes() const
{
    if (!pages.d)
        return 0;
    std::lock_guard guard(pages.d->lock);
    return qint64(pages.d->store.size());
}

// Returns the index of an equal style or appends a new one. Styles are not reordered here, so
// indexes already stored in primitives stay valid.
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

// Fixes the current number of pages as the count for the pages not yet covered by a patch. Called
// at 3 pages and again at 8, it leaves the first three showing 3.
void PreparedPages::patchPageCount()
{
    if (!pages.d)
        return;
    PageListPrivate &d = *pages.d;
    std::lock_guard guard(d.lock);
    // pages keep their marker in the store and show the count when read back
    const std::size_t upTo = d.entries.size();
    // No page was added since the last call, so the counts stand.
    if (!d.patches.empty() && d.patches.back().upTo >= upTo)
        return;
    d.patches.push_back({upTo, QString::number(upTo)});
    for (auto &slot : d.cache) {
        // Dropped so that the next read decodes the page again with its count. A PreparedPage
        // handed out earlier keeps the marker.
        if (slot.contents && slot.index < upTo && d.entries[slot.index].pending)
            slot.contents.reset();
    }
}

} // namespace report
