#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <functional>

//! Reading and saving whole files. Every file the program writes goes through saveFile(), so a
//! full disk, a dead device or any other write error leaves the old file as it was and is
//! reported, never answered as a success.
namespace files {

//! What a failed system call's error number means, in the user's words (Spanish).
QString systemErrorText(int code);
//! What a library's failed write says to the user: the system's error it left (`systemError`,
//! errno read right after the call), else the library's own text.
QString libraryWriteErrorText(int systemError, const QString &libraryText);

enum class ReadResult {
    Read,    //!< the whole file was read
    Missing, //!< there is no file by that name
    Failed   //!< the file is there but could not be read (errorString says why)
};

//! Reads the whole file into `bytes`. A file that exists but cannot be read (a folder by that
//! name, an I/O error, no rights) answers Failed, so a caller never mistakes it for an empty one.
ReadResult readFile(const QString &fileName, QByteArray *bytes, QString *error = nullptr);

//! Writes `bytes` as the file's new content: into a temporary file in the same folder, every
//! write checked, flushed to the disk, and only then renamed over the old file. Any failure
//! removes the temporary file, keeps the old file intact and answers false with a message
//! naming the file. An existing file keeps its permissions.
bool saveFile(const QString &fileName, const QByteArray &bytes, QString *error = nullptr);

//! Saves a file that another writer (a library that writes only to a file name) produces:
//! `write` is given the path of a temporary file in the same folder and writes the whole new
//! content there, answering false (with a reason) when it could not. Only a good write is
//! flushed and renamed over the old file, as saveFile() does; any failure removes the
//! temporary file, keeps the old file intact and answers false with a message naming the file.
bool saveFileThrough(const QString &fileName, const std::function<bool(const QString &tempPath, QString *error)> &write,
                     QString *error = nullptr);

//! While an object of this class lives, saveFile() and saveFileThrough() on this thread refuse
//! a name that is a symbolic link instead of writing to the file it points to, and a link
//! planted meanwhile is replaced rather than followed. For the files the program names by
//! itself (attachments, keys, hand-off files), where nobody chose to write through a link.
class RefuseLinks
{
public:
    RefuseLinks();
    ~RefuseLinks();
    RefuseLinks(const RefuseLinks &) = delete;
    RefuseLinks &operator=(const RefuseLinks &) = delete;
};

//! True when the file or folder belongs to this user or to the administrator and nobody else
//! (group or others) may write to it. False when it cannot be examined.
bool onlyOwnerWrites(const QString &path);
//! True when no other user can change what the file holds: the file and its folder (and, for a
//! link, the file it leads to and that file's folder) pass onlyOwnerWrites. False for a missing
//! file.
bool othersCannotChange(const QString &file);

//! Stand-ins for the system calls, so that tests can make a read, a write or the flush fail.
//! An empty function means the real call.
struct SystemCalls
{
    std::function<ssize_t(int fd, const void *data, size_t size)> write;
    std::function<ssize_t(int fd, void *data, size_t size)> read;
    std::function<int(int fd)> fsync;
};

//! Installs the stand-ins; setSystemCallsForTests({}) puts the real calls back.
void setSystemCallsForTests(SystemCalls calls);

} // namespace files
