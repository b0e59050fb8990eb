#include "platform/report/render/pagestore.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace report {

namespace {

constexpr std::size_t kFirstBlock = 64 * 1024;
constexpr std::size_t kLargestBlock = 4 * 1024 * 1024;
constexpr std::size_t kHugePage = 2 * 1024 * 1024;

} // namespace

PageStore::~PageStore()
{
    for (void *b : m_blocks)
        std::free(b);
}

void *PageStore::allocate(std::size_t bytes)
{
    bytes = (bytes + 7) & ~std::size_t(7);
    if (bytes > m_left) {
        // blocks double up to 4 MB, so a one-page report stays small and a long one needs few blocks
        std::size_t size = m_blocks.empty() ? kFirstBlock : std::min(kLargestBlock, m_reserved);
        size = std::max(size, bytes);
        const bool huge = size >= kHugePage;
        if (huge)
            size = (size + kHugePage - 1) & ~(kHugePage - 1);
        void *block = huge ? std::aligned_alloc(kHugePage, size) : std::malloc(size);
        if (!block)
            throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        if (huge)
            madvise(block, size, MADV_HUGEPAGE);  // one fault per 2 MB instead of one per 4 KB
#endif
        m_blocks.push_back(block);
        m_next = static_cast<char *>(block);
        m_left = size;
        m_reserved += size;
    }
    void *out = m_next;
    m_next += bytes;
    m_left -= bytes;
    return out;
}

} // namespace report
