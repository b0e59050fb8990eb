#include "platform/files/filestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

SystemCalls &calls()
{
    static SystemCalls c;
    return c;
}

ssize_t doWrite(int fd, const void *data, size_t size)
{
    return calls().write ? calls().write(fd, data, size) : ::write(fd, data, size);
}

ssize_t doRead(int fd, void *data, size_t size)
{
    return calls().read ? calls().read(fd, data, size) : ::read(fd, data, size);
}

int doFsync(int fd)
{
    return calls().fsync ? calls().fsync(fd) : ::fsync(fd);
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Permissions for a new file: what the process's umask leaves of rw for everybody, as an
// ordinary open would give it.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

ReadResult readFile(const QString &fileName, QByteArray *bytes, QString *error)
{
    bytes->clear();
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT || code == ENOTDIR)
            return ReadResult::Missing;
        if (error)
            *error = QStringLiteral("No se puede leer el fichero %1: %2").arg(fileName, systemError(code));
        return ReadResult::Failed;
    }
    QByteArray out;
    char chunk[65536];
    for (;;) {
        const ssize_t n = doRead(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            if (error)
                *error = QStringLiteral("No se puede leer el fichero %1: %2").arg(fileName, systemError(code));
            return ReadResult::Failed;
        }
        if (n == 0)
            break;
        out.append(chunk, qsizetype(n));
    }
    ::close(fd);
    *bytes = std::move(out);
    return ReadResult::Read;
}

bool saveFile(const QString &fileName, const QByteArray &bytes, QString *error)
{
    // A link is followed: the file it names gets the new content and the link stays.
    QString target = fileName;
    const QFileInfo info(fileName);
    if (info.isSymLink() && info.exists())
        target = info.canonicalFilePath();
    const QFileInfo targetInfo(target);
    const QString cannot = QStringLiteral("No se puede grabar el fichero %1: %2");

    const QByteArray finalPath = QFile::encodeName(target);
    QByteArray tempPath = QFile::encodeName(
        targetInfo.absoluteDir().filePath(QLatin1Char('.') + targetInfo.fileName() + QStringLiteral(".XXXXXX")));
    const int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(error, cannot.arg(fileName, systemError(errno)));

    auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(tempPath.constData());
        return fail(error, cannot.arg(fileName, systemError(code)));
    };

    struct stat old = {};
    if (::stat(finalPath.constData(), &old) == 0) {
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return abandon(errno);
        if (::geteuid() == 0 && (old.st_uid != 0 || old.st_gid != 0))
            (void)::fchown(fd, old.st_uid, old.st_gid); // the owner's file stays the owner's
    } else if (::fchmod(fd, newFileMode()) != 0) {
        return abandon(errno);
    }

    const char *data = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        const ssize_t n = doWrite(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return abandon(errno);
        if (n == 0)
            return abandon(ENOSPC);
        data += n;
        left -= size_t(n);
    }
    if (doFsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(tempPath.constData());
        return fail(error, cannot.arg(fileName, systemError(code)));
    }
    if (::rename(tempPath.constData(), finalPath.constData()) != 0) {
        const int code = errno;
        ::unlink(tempPath.constData());
        return fail(error, cannot.arg(fileName, systemError(code)));
    }
    // The rename itself reaches the disk with the folder.
    const int dirFd = ::open(QFile::encodeName(targetInfo.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void setSystemCallsForTests(SystemCalls standIns)
{
    calls() = std::move(standIns);
}

} // namespace files
