#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace report {

//! Bytes written once and read back at will, kept in a temporary file of their own. The file has
//! no name from the moment it is made (it is made unnamed, or removed right after it is opened), so
//! it goes when the store is destroyed or the program ends in any way, a crash included, and no other
//! program can open it. Writes gather in a buffer of the store before they reach the file; where
//! no temporary file can be made or written (no temporary folder, a full disk), what is left stays
//! in memory, so nothing written is ever lost.
class PageStore
{
public:
    PageStore();
    ~PageStore();
    PageStore(const PageStore &) = delete;
    PageStore &operator=(const PageStore &) = delete;

    //! Appends bytes; returns where they start.
    std::uint64_t append(const char *data, std::size_t bytes);
    //! Copies bytes written before into out; false when the file cannot give them back.
    bool read(std::uint64_t offset, std::size_t bytes, char *out) const;

    std::uint64_t size() const { return m_written + m_memoryBytes; }
    //! Bytes the store holds in memory (its buffer, and what the file could not take).
    std::size_t memoryBytes() const { return m_chunks.size() * kChunk; }
    //! Whether the bytes go to a temporary file (false: every byte is kept in memory).
    bool onDisk() const { return m_fd >= 0 && !m_fileFailed; }

    static constexpr std::size_t kChunk = 256 * 1024;

private:
    void flush();

    int m_fd = -1;
    bool m_opened = false;      // the temporary file was tried (made on the first append)
    bool m_fileFailed = false;  // a write failed: later bytes stay in memory
    std::uint64_t m_written = 0;  // bytes in the file; every later byte is in m_chunks
    // full chunks, then the one being filled (m_memoryBytes counts what they hold)
    std::vector<std::unique_ptr<char[]>> m_chunks;
    std::uint64_t m_memoryBytes = 0;
};

} // namespace report
