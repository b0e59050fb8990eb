#include "platform/report/render/pagestore.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace report {

namespace {

// A file in the temporary folder that has no name: made unnamed where the system can, else removed
// as soon as it is open. -1 when none can be made.
int openUnnamedFile()
{
    const QByteArray dir = QFile::encodeName(QDir::tempPath());
    int fd = -1;
#ifdef O_TMPFILE
    fd = ::open(dir.constData(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
#endif
    if (fd < 0) {
        QByteArray name = dir + "/mirandel-pages-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0 && ::unlink(name.constData()) != 0) {
            ::close(fd);  // a file that would stay behind is not used
            fd = -1;
        }
    }
    return fd;
}

} // namespace

PageStore::PageStore() = default;

PageStore::~PageStore()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void PageStore::flush()
{
    // the buffer is the only chunk while the file takes every write
    const char *data = m_chunks.front().get();
    std::size_t done = 0;
    while (done < kChunk) {
        const ssize_t n = ::pwrite(m_fd, data + done, kChunk - done, off_t(m_written + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // what reached the file is not counted: the chunk stays whole in memory, and so does
            // everything after it
            m_fileFailed = true;
            return;
        }
        done += std::size_t(n);
    }
    m_written += kChunk;
    m_memoryBytes = 0;  // the chunk is filled again
}

std::uint64_t PageStore::append(const char *data, std::size_t bytes)
{
    if (!m_opened) {
        m_opened = true;
        m_fd = openUnnamedFile();
    }
    const std::uint64_t at = size();
    while (bytes > 0) {
        std::size_t used = m_chunks.empty() ? kChunk : std::size_t(m_memoryBytes - (m_chunks.size() - 1) * kChunk);
        if (used == kChunk) {
            if (onDisk() && m_chunks.size() == 1)
                flush();
            if (!onDisk() || m_chunks.empty())
                m_chunks.push_back(std::make_unique<char[]>(kChunk));
            used = std::size_t(m_memoryBytes - (m_chunks.size() - 1) * kChunk);
        }
        const std::size_t n = std::min(bytes, kChunk - used);
        std::memcpy(m_chunks.back().get() + used, data, n);
        m_memoryBytes += n;
        data += n;
        bytes -= n;
    }
    return at;
}

bool PageStore::read(std::uint64_t offset, std::size_t bytes, char *out) const
{
    if (offset > size() || bytes > size() - offset)
        return false;
    while (bytes > 0) {
        std::size_t n;
        if (offset < m_written) {
            n = std::size_t(std::min<std::uint64_t>(bytes, m_written - offset));
            const ssize_t got = ::pread(m_fd, out, n, off_t(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            n = std::size_t(got);
        } else {
            const std::uint64_t rel = offset - m_written;
            const std::size_t chunk = std::size_t(rel / kChunk), from = std::size_t(rel % kChunk);
            n = std::min(bytes, kChunk - from);
            std::memcpy(out, m_chunks[chunk].get() + from, n);
        }
        out += n;
        offset += n;
        bytes -= n;
    }
    return true;
}

} // namespace report
