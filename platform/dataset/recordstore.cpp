/*
 * Stores records column by column: fixed-size values and null bits in pages, and variable-length
 * bytes in an arena per Bytes column, reached through 32-bit handles kept in the value pages.
 * Setters put new bytes into the arena, release the old handle, store the new one and clear the
 * null bit, in that order. Released bytes stay where they are until a column has enough of them to
 * be compacted, which rewrites its handles. Moving rows copies handles and never the bytes behind
 * them. Views into an arena last only until its blocks are moved or dropped, so they should not be
 * held across a write.
 */
#include "platform/dataset/recordstore.h"

#include "platform/text/cp1252.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace data {
namespace {

// Counted in elements, not bytes. For a null page an element is a 64-bit word, so even the
// smallest one covers 256 rows.
constexpr std::size_t kFirstPageMin = 4;

int elementSizeOf(RecordStore::Kind kind)
{
    switch (kind) {
    case RecordStore::Kind::Int8: return 1;
    case RecordStore::Kind::Int16: return 2;
    case RecordStore::Kind::Int32: return 4;
    // The size of the arena handle; the bytes themselves are not in the pages.
    case RecordStore::Kind::Bytes: return 4;
    case RecordStore::Kind::Int64:
    case RecordStore::Kind::Double: return 8;
    }
    return 8;
}

// Length of the prefix writeVarint() produces, at seven bits a byte: 127 takes one byte, 128 takes
// two, and 0 still takes one.
std::size_t varintSize(std::size_t v)
{
    std::size_t n = 1;
    while (v >= 0x80) {
        v >>= 7;
        ++n;
    }
    return n;
}

// Writes the low seven bits first and sets the high bit while more follow, so 300 becomes AC 02.
// Returns the position after the prefix, where the value's bytes begin.
char *writeVarint(char *p, std::size_t v)
{
    while (v >= 0x80) {
        *p++ = char((v & 0x7F) | 0x80);
        v >>= 7;
    }
    *p++ = char(v);
    return p;
}

// Has no end pointer: it stops at the first byte without the high bit, so p must point at a prefix
// made by writeVarint().
const char *readVarint(const char *p, std::size_t &v)
{
    v = 0;
    int shift = 0;
    for (;;) {
        const auto b = static_cast<unsigned char>(*p++);
        v |= std::size_t(b & 0x7F) << shift;
        if (!(b & 0x80))
            return p;
        shift += 7;
    }
}

// Must count exactly what encodeUtf8() writes, since setString() reserves this many bytes and the
// encoder checks no bound. A change to one needs the same change in the other.
std::size_t utf8Size(QStringView text)
{
    std::size_t n = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            n += 1;
        else if (c < 0x800)
            n += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode())) {
            n += 4;
            // The pair was counted as one four-byte character, so its low half is skipped.
            ++i;
        } else
            n += 3; // lone surrogates become U+FFFD
    }
    return n;
}

void encodeUtf8(QStringView text, char *out)
{
    auto *p = reinterpret_cast<unsigned char *>(out);
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            *p++ = static_cast<unsigned char>(c);
            continue;
        }
        if (c < 0x800) {
            *p++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *p++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
            continue;
        }
        if (QChar::isSurrogate(c)) {
            if (QChar::isHighSurrogate(c) && i + 1 < size
                && QChar::isLowSurrogate(text[i + 1].unicode())) {
                // D83D DE00, for example, joins to U+1F600 and is written as F0 9F 98 80.
                c = QChar::surrogateToUcs4(char16_t(c), text[i + 1].unicode());
                ++i;
                *p++ = static_cast<unsigned char>(0xF0 | (c >> 18));
                *p++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
                *p++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
                *p++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
                continue;
            }
            // Falls through to the three-byte form below, giving EF BF BD.
            c = 0xFFFD;
        }
        *p++ = static_cast<unsigned char>(0xE0 | (c >> 12));
        *p++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
}

} // namespace

// --- Pages -------------------------------------------------------------------------------

void RecordStore::Pages::reserve(std::size_t count)
{
    if (count == 0)
        return;
    const std::size_t esize = std::size_t(m_size);
    // The first page starts small and doubles, so that a table of a few rows stays small.
    if (m_pages.empty()) {
        // A count of 1 gives 4 elements, 5 gives 8, and 5000 gives a full page of 4096.
        m_firstCapacity = std::min(kPerPage, std::max(kFirstPageMin, std::bit_ceil(count)));
        m_pages.push_back(newPage(m_firstCapacity * esize));
    }
    // The first page must reach full size before a second one is added, because at() and get()
    // assume 4096 elements a page. Any count above 4096 makes it do so here. Replacing the page
    // invalidates pointers obtained from at().
    if (m_firstCapacity < kPerPage && count > m_firstCapacity) {
        const std::size_t grown = std::min(kPerPage, std::max(m_firstCapacity * 2, std::bit_ceil(count)));
        auto page = newPage(grown * esize);
        std::memcpy(page.get(), m_pages[0].get(), m_firstCapacity * esize);
        m_pages[0] = std::move(page);
        m_firstCapacity = grown;
    }
    // Rounds up to whole pages: 5000 elements need 2.
    const std::size_t needed = (count + kPerPage - 1) >> kShift;
    while (m_pages.size() < needed)
        m_pages.push_back(newPage(kPerPage * esize));
}

std::unique_ptr<std::byte[]> RecordStore::Pages::newPage(std::size_t bytes) const
{
    // Value pages are left uninitialised, so an element may be read only after it was written;
    // null pages start at zero because setNullBit() reads a word before changing it.
    return m_zeroed ? std::make_unique<std::byte[]>(bytes) : std::make_unique_for_overwrite<std::byte[]>(bytes);
}

void RecordStore::Pages::shrink(std::size_t count)
{
    // Only whole pages at the end are dropped. The first page keeps its size while any element is
    // left, and a count of 0 frees everything.
    const std::size_t needed = (count + kPerPage - 1) >> kShift;
    if (m_pages.size() > std::max<std::size_t>(needed, 1))
        m_pages.resize(std::max<std::size_t>(needed, 1));
    if (count == 0)
        clear();
}

std::size_t RecordStore::Pages::memoryUsage() const
{
    if (m_pages.empty())
        return 0;
    return (m_firstCapacity + (m_pages.size() - 1) * kPerPage) * std::size_t(m_size)
           + m_pages.capacity() * sizeof(m_pages[0]);
}

// --- Arena -------------------------------------------------------------------------------

std::uint32_t RecordStore::Arena::reserve(std::size_t size, char **out)
{
    // A handle is 32 bits: the upper 14 number the block, the lower 18 give the offset in it. The
    // caller must fill exactly `size` bytes at *out before another reserve() can move the block.
    if (size > 0xFFFFFFFFu)
        throw std::length_error("text value too long");
    const std::size_t need = varintSize(size) + size;
    Block *block = m_blocks.empty() ? nullptr : &m_blocks.back();
    // Only the last block is tried, so room left in earlier ones is not reused. A block above
    // kBlockSize holds a single value and is never added to.
    const bool fits = block && block->capacity <= kBlockSize && block->used + need <= kBlockSize;
    if (fits && block->used + need > block->capacity) {
        // With capacity 256, 250 bytes used and 20 needed, the block grows to 512. Handles survive
        // the move as they hold offsets; pointers and views into the block do not.
        const std::size_t grown = std::min(kBlockSize, std::max(block->capacity * 2, block->used + need));
        auto data = std::make_unique_for_overwrite<char[]>(grown);
        std::memcpy(data.get(), block->data.get(), block->used);
        block->data = std::move(data);
        block->capacity = grown;
    }
    if (!fits) {
        // Allows 16383 blocks, so the highest block number is 16382 and no handle can equal
        // kEmpty.
        if (m_blocks.size() >= (std::size_t(1) << (32 - kOffsetBits)) - 1)
            throw std::length_error("text column too large");
        Block b;
        // A value larger than a block gets a block of its own, marked by its larger capacity.
        b.capacity = need > kBlockSize ? need + 1 : std::max(need, m_blocks.empty() ? std::size_t(256) : kBlockSize);
        b.data = std::make_unique_for_overwrite<char[]>(b.capacity);
        m_blocks.push_back(std::move(b));
        block = &m_blocks.back();
    }
    const std::size_t offset = block->used;
    char *p = writeVarint(block->data.get() + offset, size);
    block->used += need;
    m_live += need;
    *out = p;
    // Block 2 at offset 5 gives 2 * 262144 + 5 = 524293.
    return std::uint32_t(((m_blocks.size() - 1) << kOffsetBits) | offset);
}

std::uint32_t RecordStore::Arena::add(const char *data, std::size_t size)
{
    // An empty value takes no arena space. What tells it from null is the null bit, not the
    // handle.
    if (size == 0)
        return kEmpty;
    // The source may lie in a block that reserve() is about to move.
    for (const Block &b : m_blocks) {
        // The copy lies outside every block, so the nested call does not come here again.
        if (data >= b.data.get() && data < b.data.get() + b.capacity) {
            const QByteArray copy(data, qsizetype(size));
            return add(copy.constData(), size);
        }
    }
    char *p = nullptr;
    const std::uint32_t handle = reserve(size, &p);
    std::memcpy(p, data, size);
    return handle;
}

// The view points into the block itself and copies nothing.
QByteArrayView RecordStore::Arena::get(std::uint32_t handle) const
{
    if (handle == kEmpty)
        return {};
    const Block &b = m_blocks[handle >> kOffsetBits];
    std::size_t size = 0;
    const char *p = readVarint(b.data.get() + (handle & (kBlockSize - 1)), size);
    return QByteArrayView(p, qsizetype(size));
}

void RecordStore::Arena::release(std::uint32_t handle)
{
    if (handle == kEmpty)
        return;
    // The size is read back from the stored prefix, so a handle must be released before it is
    // lost, and only once, or the live and dead counts drift apart.
    const std::size_t size = std::size_t(get(handle).size());
    const std::size_t stored = varintSize(size) + size;
    m_live -= stored;
    m_dead += stored;
}

// Asks for more than 1 MiB dead and more dead than live: 3 MiB dead beside 2 live qualifies,
// beside 4 live it does not. Compaction thus copies less than it frees.
bool RecordStore::Arena::wantsCompaction() const
{
    return m_dead > (std::size_t(1) << 20) && m_dead > m_live;
}

std::size_t RecordStore::Arena::memoryUsage() const
{
    std::size_t total = m_blocks.capacity() * sizeof(Block);
    for (const Block &b : m_blocks)
        total += b.capacity;
    return total;
}

void RecordStore::Arena::clear()
{
    m_blocks.clear();
    m_live = 0;
    m_dead = 0;
}

void RecordStore::Arena::swap(Arena &other) noexcept
{
    m_blocks.swap(other.m_blocks);
    std::swap(m_live, other.m_live);
    std::swap(m_dead, other.m_dead);
}

// --- RecordStore -------------------------------------------------------------------------

RecordStore::RecordStore() = default;
RecordStore::~RecordStore() = default;

// Only Bytes columns get an arena, so the byte and text setters need a column of that kind. The id
// counter runs on, so new rows do not take up the ids of dropped ones.
void RecordStore::setColumns(const std::vector<Kind> &kinds)
{
    m_columns.clear();
    m_columns.reserve(kinds.size());
    for (Kind k : kinds) {
        Column c;
        c.kind = k;
        c.values = Pages(elementSizeOf(k));
        if (k == Kind::Bytes)
            c.arena = std::make_unique<Arena>();
        m_columns.push_back(std::move(c));
    }
    m_ids.clear();
    m_rows = 0;
    m_room = 0;
}

void RecordStore::growTo(int rows)
{
    const std::size_t n = std::size_t(rows);
    for (Column &c : m_columns) {
        c.values.reserve(n);
        c.nulls.reserve((n + 63) >> 6);
    }
    m_ids.reserve(n);
    // The smallest capacity counts, in rows; one null word stands for 64 of them. For a first row,
    // values and ids have room for 4 and the null bits for 256, so m_room becomes 4.
    m_room = m_ids.capacity();
    for (const Column &c : m_columns)
        m_room = std::min({m_room, c.values.capacity(), c.nulls.capacity() << 6});
}

// Row 70 is bit 6 of word 1. The other 63 bits of the word belong to neighbouring rows and must be
// kept.
void RecordStore::setNullBit(Column &c, std::size_t row, bool null)
{
    std::byte *word = c.nulls.at(row >> 6);
    std::uint64_t w;
    std::memcpy(&w, word, sizeof w);
    const std::uint64_t bit = std::uint64_t(1) << (row & 63);
    w = null ? (w | bit) : (w & ~bit);
    std::memcpy(word, &w, sizeof w);
}

int RecordStore::appendRow()
{
    const int row = m_rows;
    if (std::size_t(row) >= m_room)
        growTo(row + 1);
    // Fixed-size values are not initialised here, so they mean nothing until the null bit is
    // cleared. Bytes columns get kEmpty so that a null row never holds a stale handle.
    for (Column &c : m_columns) {
        setNullBit(c, size_t(row), true);
        if (c.kind == Kind::Bytes)
            c.values.set<std::uint32_t>(size_t(row), Arena::kEmpty);
    }
    m_ids.set<std::uint32_t>(size_t(row), m_nextId++);
    ++m_rows;
    return row;
}

void RecordStore::insertRow(int row)
{
    // Appending first makes room for the shift and supplies the new id, which is moved up to `row`
    // at the end. A `row` at or past the end is a plain append.
    const int last = appendRow();
    if (row >= last)
        return;
    const std::uint32_t id = rowId(last);
    for (Column &c : m_columns) {
        const std::size_t esize = std::size_t(c.values.elementSize());
        // Runs from the bottom up, so each value is copied before its slot is overwritten.
        for (int i = last; i > row; --i) {
            std::memcpy(c.values.at(size_t(i)), c.values.at(size_t(i - 1)), esize);
            setNullBit(c, size_t(i), isNull(int(&c - m_columns.data()), i - 1));
        }
        // The old handle now belongs to row + 1, so it is overwritten here without being released.
        setNullBit(c, size_t(row), true);
        if (c.kind == Kind::Bytes)
            c.values.set<std::uint32_t>(size_t(row), Arena::kEmpty);
    }
    for (int i = last; i > row; --i)
        m_ids.set<std::uint32_t>(size_t(i), rowId(i - 1));
    m_ids.set<std::uint32_t>(size_t(row), id);
}

// Relies on the row's old null bit and old handle, so it must run before either is changed. The
// column number comes from the address, so `c` must be an element of m_columns.
void RecordStore::releaseText(Column &c, int row)
{
    const int column = int(&c - m_columns.data());
    if (c.kind == Kind::Bytes && !isNull(column, row))
        c.arena->release(c.values.get<std::uint32_t>(size_t(row)));
}

void RecordStore::removeRow(int row)
{
    for (Column &c : m_columns) {
        // Must come before the shift, which overwrites the handle.
        releaseText(c, row);
        const int column = int(&c - m_columns.data());
        const std::size_t esize = std::size_t(c.values.elementSize());
        for (int i = row; i + 1 < m_rows; ++i) {
            std::memcpy(c.values.at(size_t(i)), c.values.at(size_t(i + 1)), esize);
            setNullBit(c, size_t(i), isNull(column, i + 1));
        }
    }
    for (int i = row; i + 1 < m_rows; ++i)
        m_ids.set<std::uint32_t>(size_t(i), rowId(i + 1));
    // Lowered before compacting: the vacated last slot still holds a copy of its neighbour's
    // handle, and compact() would store those bytes twice.
    --m_rows;
    for (Column &c : m_columns) {
        c.values.shrink(size_t(m_rows));
        c.nulls.shrink((size_t(m_rows) + 63) >> 6);
        if (c.kind == Kind::Bytes && c.arena->wantsCompaction())
            compact(c);
    }
    m_ids.shrink(size_t(m_rows));
    // Pages may have been dropped, so the next append has to go through growTo() and work out the
    // room anew.
    m_room = 0;
}

// Columns and the id counter stay, so ids given out before do not come back for the rows added
// next.
void RecordStore::clearRows()
{
    for (Column &c : m_columns) {
        c.values.clear();
        c.nulls.clear();
        if (c.arena)
            c.arena->clear();
    }
    m_ids.clear();
    m_rows = 0;
    m_room = 0;
}

void RecordStore::permute(const std::vector<int> &order)
{
    const std::size_t n = std::size_t(m_rows);
    for (Column &c : m_columns) {
        Pages values(c.values.elementSize());
        // Zeroed because the loop below only ever sets bits.
        Pages nulls(8, true);
        values.reserve(n);
        nulls.reserve((n + 63) >> 6);
        const std::size_t esize = std::size_t(c.values.elementSize());
        for (std::size_t i = 0; i < n; ++i)
            std::memcpy(values.at(i), c.values.at(size_t(order[i])), esize);
        c.values.swap(values);
        for (std::size_t i = 0; i < n; ++i) {
            std::byte *word = nulls.at(i >> 6);
            std::uint64_t w;
            std::memcpy(&w, word, sizeof w);
            // old null bits are read through the swapped-out copy
            const int from = order[i];
            // c.nulls is still in the old order here; it is replaced only after the loop.
            const std::uint64_t oldWord = c.nulls.get<std::uint64_t>(size_t(from) >> 6);
            if ((oldWord >> (from & 63)) & 1u)
                w |= std::uint64_t(1) << (i & 63);
            std::memcpy(word, &w, sizeof w);
        }
        c.nulls.swap(nulls);
    }
    Pages ids(4);
    ids.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        ids.set<std::uint32_t>(i, rowId(order[i]));
    m_ids.swap(ids);
    // The new pages are sized for the present rows and may be smaller than the old ones, so the
    // recorded room no longer holds.
    m_room = 0;
}

int RecordStore::findRow(std::uint32_t id, int hint) const
{
    if (hint >= 0 && hint < m_rows && rowId(hint) == id)
        return hint;
    // Ids are not in order once rows were inserted or permuted, so the search goes through all
    // rows.
    for (int i = 0; i < m_rows; ++i) {
        if (rowId(i) == id)
            return i;
    }
    return -1;
}

QByteArrayView RecordStore::bytesAt(int column, int row) const
{
    // Null and empty both come back as an empty view; isNull() tells them apart.
    if (isNull(column, row))
        return {};
    const Column &c = m_columns[size_t(column)];
    return c.arena->get(c.values.get<std::uint32_t>(size_t(row)));
}

void RecordStore::setNull(int column, int row)
{
    Column &c = m_columns[size_t(column)];
    if (c.kind == Kind::Bytes) {
        // Must precede setting the null bit, since releaseText() passes over null rows and the
        // bytes would stay counted as live.
        releaseText(c, row);
        c.values.set<std::uint32_t>(size_t(row), Arena::kEmpty);
    }
    setNullBit(c, size_t(row), true);
}

void RecordStore::setInt(int column, int row, std::int64_t value)
{
    Column &c = m_columns[size_t(column)];
    // Narrower kinds keep only the low bits: 300 put into an Int8 column reads back as 44.
    switch (c.kind) {
    case Kind::Int8: c.values.set(size_t(row), std::int8_t(value)); break;
    case Kind::Int16: c.values.set(size_t(row), std::int16_t(value)); break;
    case Kind::Int32: c.values.set(size_t(row), std::int32_t(value)); break;
    case Kind::Int64: c.values.set(size_t(row), value); break;
    case Kind::Double: c.values.set(size_t(row), double(value)); break;
    // Returns early because setString() clears the null bit itself.
    case Kind::Bytes: setString(column, row, QString::number(value)); return;
    }
    setNullBit(c, size_t(row), false);
}

void RecordStore::setDouble(int column, int row, double value)
{
    Column &c = m_columns[size_t(column)];
    if (c.kind != Kind::Double) {
        // The conversion drops the fraction, so 2.9 is stored as 2.
        setInt(column, row, std::int64_t(value));
        return;
    }
    c.values.set(size_t(row), value);
    setNullBit(c, size_t(row), false);
}

void RecordStore::setBytes(int column, int row, QByteArrayView bytes)
{
    Column &c = m_columns[size_t(column)];
    // Added before the old value is released, so the row keeps its old value if the arena throws.
    // `bytes` may come from this same column, as add() copies such a source first.
    const std::uint32_t handle = c.arena->add(bytes.data(), std::size_t(bytes.size()));
    releaseText(c, row);
    c.values.set<std::uint32_t>(size_t(row), handle);
    setNullBit(c, size_t(row), false);
    if (c.arena->wantsCompaction())
        compact(c);
}

void RecordStore::setString(int column, int row, QStringView text)
{
    Column &c = m_columns[size_t(column)];
    std::uint32_t handle = Arena::kEmpty;
    const std::size_t size = utf8Size(text);
    if (size > 0) {
        char *p = nullptr;
        // The text is encoded straight into the arena, with no temporary buffer.
        handle = c.arena->reserve(size, &p);
        encodeUtf8(text, p);
    }
    setTextHandle(c, row, handle);
}

void RecordStore::setCp1252(int column, int row, QByteArrayView bytes)
{
    Column &c = m_columns[size_t(column)];
    std::uint32_t handle = Arena::kEmpty;
    const std::size_t size = std::size_t(cp1252::utf8Size(bytes.data(), bytes.size()));
    if (size > 0) {
        char *p = nullptr;
        // reserve() may move the last block, which is why the source must not lie in the arena.
        handle = c.arena->reserve(size, &p);
        cp1252::toUtf8(bytes.data(), bytes.size(), p);
    }
    setTextHandle(c, row, handle);
}

// Shared end of the text setters. The null bit is cleared after the release, which needs the old
// one, and compaction comes last because it keeps only bytes whose handles are in the column.
void RecordStore::setTextHandle(Column &c, int row, std::uint32_t handle)
{
    releaseText(c, row);
    c.values.set<std::uint32_t>(size_t(row), handle);
    setNullBit(c, size_t(row), false);
    if (c.arena->wantsCompaction())
        compact(c);
}

// Copies the values of non-null rows into a new arena and rewrites their handles, so every earlier
// view into this column becomes invalid. Null rows are skipped and keep kEmpty.
void RecordStore::compact(Column &c)
{
    const int column = int(&c - m_columns.data());
    Arena fresh;
    for (int row = 0; row < m_rows; ++row) {
        if (isNull(column, row))
            continue;
        const QByteArrayView b = c.arena->get(c.values.get<std::uint32_t>(size_t(row)));
        c.values.set<std::uint32_t>(size_t(row), fresh.add(b.data(), std::size_t(b.size())));
    }
    // The old blocks end up in `fresh` and are freed on return; the dead count starts again at 0.
    c.arena->swap(fresh);
}

// Counts allocated capacity rather than bytes in use, so released text still counts until it is
// compacted away.
std::size_t RecordStore::memoryUsage() const
{
    std::size_t total = m_ids.memoryUsage() + m_columns.capacity() * sizeof(Column);
    for (const Column &c : m_columns) {
        total += c.values.memoryUsage() + c.nulls.memoryUsage();
        if (c.arena)
            total += c.arena->memoryUsage() + sizeof(Arena);
    }
    return total;
}

} // namespace data
