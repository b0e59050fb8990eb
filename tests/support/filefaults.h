#pragma once

#include "platform/files/filestore.h"

#include <cerrno>
#include <utility>

#include <unistd.h>

//! Reads, writes and flushes that fail, as a full disk or a dying device makes them fail, for
//! as long as a FileFaults object lives. Rights play no part, so the tests hold as root too.
namespace filefaults {

inline files::SystemCalls failingReads(int error = EIO)
{
    files::SystemCalls calls;
    calls.read = [error](int, void *, size_t) -> ssize_t {
        errno = error;
        return -1;
    };
    return calls;
}

inline files::SystemCalls failingWrites(int error = ENOSPC)
{
    files::SystemCalls calls;
    calls.write = [error](int, const void *, size_t) -> ssize_t {
        errno = error;
        return -1;
    };
    return calls;
}

inline files::SystemCalls failingFlush(int error = EIO)
{
    files::SystemCalls calls;
    calls.fsync = [error](int) {
        errno = error;
        return -1;
    };
    return calls;
}

class FileFaults
{
public:
    explicit FileFaults(files::SystemCalls calls) { files::setSystemCallsForTests(std::move(calls)); }
    ~FileFaults() { files::setSystemCallsForTests({}); }
    FileFaults(const FileFaults &) = delete;
    FileFaults &operator=(const FileFaults &) = delete;
};

} // namespace filefaults
