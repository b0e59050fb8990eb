#pragma once

#include <cstddef>
#include <vector>

namespace report {

//! Memory for the contents of prepared pages: large blocks filled in order and freed together.
//! Thousands of pages then stay apart from the short-lived strings of the run, and a long report
//! costs the same per page as a short one.
class PageStore
{
public:
    PageStore() = default;
    ~PageStore();
    PageStore(const PageStore &) = delete;
    PageStore &operator=(const PageStore &) = delete;

    //! Room for bytes, aligned for any primitive; valid as long as the store.
    void *allocate(std::size_t bytes);
    std::size_t bytesReserved() const { return m_reserved; }

private:
    std::vector<void *> m_blocks;
    char *m_next = nullptr;
    std::size_t m_left = 0;
    std::size_t m_reserved = 0;
};

} // namespace report
