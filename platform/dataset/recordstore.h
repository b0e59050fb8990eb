#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace data {

//! Column-wise storage of a dataset's records: one array of fixed-size values per column in
//! pages of 4096, a null bit per value, and text in a byte arena per column (UTF-8, a 4-byte
//! handle per value). Nothing is allocated per record or per value.
//!
//! Rows are in the dataset's order; inserting or removing in the middle moves the values
//! after it (the reports do that on small tables only). Every row carries a numeric id that
//! survives moves, for bookmarks.
class RecordStore
{
public:
    enum class Kind : std::uint8_t { Int8, Int16, Int32, Int64, Double, Bytes };

    RecordStore();
    ~RecordStore();
    RecordStore(const RecordStore &) = delete;
    RecordStore &operator=(const RecordStore &) = delete;

    //! Replaces the columns; every row is dropped.
    void setColumns(const std::vector<Kind> &kinds);
    int columnCount() const { return int(m_columns.size()); }
    Kind kind(int column) const { return m_columns[size_t(column)].kind; }

    int rowCount() const { return m_rows; }
    //! Appends a row of nulls and returns its index.
    int appendRow();
    //! A row of nulls at `row`; the rows from there move one down.
    void insertRow(int row);
    void removeRow(int row);
    void clearRows();
    //! Reorders the rows: new row i is old row order[i]; order is a permutation.
    void permute(const std::vector<int> &order);

    std::uint32_t rowId(int row) const { return m_ids.get<std::uint32_t>(size_t(row)); }
    //! Row of an id; `hint` is tried first. -1 when the row is gone.
    int findRow(std::uint32_t id, int hint) const;

    bool isNull(int column, int row) const
    {
        const Column &c = m_columns[size_t(column)];
        return (c.nulls.get<std::uint64_t>(size_t(row) >> 6) >> (row & 63)) & 1u;
    }
    std::int64_t intAt(int column, int row) const
    {
        const Column &c = m_columns[size_t(column)];
        switch (c.kind) {
        case Kind::Int8: return c.values.get<std::int8_t>(size_t(row));
        case Kind::Int16: return c.values.get<std::int16_t>(size_t(row));
        case Kind::Int32: return c.values.get<std::int32_t>(size_t(row));
        default: return c.values.get<std::int64_t>(size_t(row));
        }
    }
    double doubleAt(int column, int row) const
    {
        return m_columns[size_t(column)].values.get<double>(size_t(row));
    }
    //! Bytes of a text or blob value (UTF-8 for text); empty for null.
    QByteArrayView bytesAt(int column, int row) const;
    QString stringAt(int column, int row) const
    {
        const QByteArrayView b = bytesAt(column, row);
        return QString::fromUtf8(b.data(), b.size());
    }

    void setNull(int column, int row);
    void setInt(int column, int row, std::int64_t value);
    void setDouble(int column, int row, double value);
    void setBytes(int column, int row, QByteArrayView bytes);
    void setString(int column, int row, QStringView text);
    //! A text given as Windows-1252 bytes, as the server sends it: stores what
    //! setString(cp1252::decode(bytes)) stores, without making the QString. The bytes must
    //! not be the store's own.
    void setCp1252(int column, int row, QByteArrayView bytes);

    //! Bytes held for the records, slack of the last pages included.
    std::size_t memoryUsage() const;

private:
    // Fixed-size elements in pages; an element never straddles two pages.
    class Pages
    {
    public:
        static constexpr int kShift = 12;
        static constexpr std::size_t kPerPage = std::size_t(1) << kShift;

        //! Only pages that are read before being written need zeroing (null bits).
        explicit Pages(int elementSize = 8, bool zeroed = false) : m_size(elementSize), m_zeroed(zeroed) {}
        template<typename T>
        T get(std::size_t i) const
        {
            T v;
            std::memcpy(&v, m_pages[i >> kShift].get() + (i & (kPerPage - 1)) * size_t(m_size),
                        sizeof(T));
            return v;
        }
        template<typename T>
        void set(std::size_t i, T v)
        {
            std::memcpy(at(i), &v, sizeof(T));
        }
        std::byte *at(std::size_t i)
        {
            return m_pages[i >> kShift].get() + (i & (kPerPage - 1)) * size_t(m_size);
        }
        const std::byte *at(std::size_t i) const
        {
            return m_pages[i >> kShift].get() + (i & (kPerPage - 1)) * size_t(m_size);
        }
        //! Makes room for `count` elements; new pages are zeroed.
        void reserve(std::size_t count);
        void shrink(std::size_t count);
        void clear()
        {
            m_pages.clear();
            m_firstCapacity = 0;
        }
        void swap(Pages &other) noexcept
        {
            m_pages.swap(other.m_pages);
            std::swap(m_size, other.m_size);
            std::swap(m_zeroed, other.m_zeroed);
            std::swap(m_firstCapacity, other.m_firstCapacity);
        }
        int elementSize() const { return m_size; }
        //! Elements there is room for.
        std::size_t capacity() const
        {
            return m_pages.empty() ? 0 : m_firstCapacity + (m_pages.size() - 1) * kPerPage;
        }
        std::size_t memoryUsage() const;

    private:
        std::unique_ptr<std::byte[]> newPage(std::size_t bytes) const;

        std::vector<std::unique_ptr<std::byte[]>> m_pages;
        int m_size;
        bool m_zeroed;
        std::size_t m_firstCapacity = 0; // elements of the first page, which grows by doubling
    };

    // Text bytes behind 4-byte handles: block number and offset, a length prefix, the bytes.
    class Arena
    {
    public:
        static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
        std::uint32_t add(const char *data, std::size_t size);
        //! Room for `size` bytes, to be filled by the caller; returns the handle.
        std::uint32_t reserve(std::size_t size, char **out);
        QByteArrayView get(std::uint32_t handle) const;
        void release(std::uint32_t handle);
        bool wantsCompaction() const;
        std::size_t memoryUsage() const;
        void clear();
        void swap(Arena &other) noexcept;

    private:
        static constexpr int kOffsetBits = 18;
        static constexpr std::size_t kBlockSize = std::size_t(1) << kOffsetBits;
        struct Block
        {
            std::unique_ptr<char[]> data;
            std::size_t capacity = 0;
            std::size_t used = 0;
        };
        std::vector<Block> m_blocks;
        std::size_t m_live = 0;
        std::size_t m_dead = 0;
    };

    struct Column
    {
        Kind kind = Kind::Int32;
        Pages values;
        Pages nulls{8, true};
        std::unique_ptr<Arena> arena;
    };

    void growTo(int rows);
    void setNullBit(Column &c, std::size_t row, bool null);
    void releaseText(Column &c, int row);
    void setTextHandle(Column &c, int row, std::uint32_t handle);
    void compact(Column &c);

    std::vector<Column> m_columns;
    Pages m_ids{4};
    int m_rows = 0;
    std::size_t m_room = 0; // rows every column has room for: appending below it allocates nothing
    std::uint32_t m_nextId = 1;
};

} // namespace data
