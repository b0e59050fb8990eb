/*
 * Reads whole files into memory and replaces files in such a way that a failed save leaves the old
 * content in place. Both save functions drive one PendingFile: create() makes a temporary file
 * beside the target, the content goes in, and commit() flushes it and renames it over the target.
 * Leaving before commit() has renamed lets the destructor delete the temporary file. Two pieces of
 * shared state steer this: a per-thread counter that makes saves refuse symbolic links, and a
 * process-wide set of replacement system calls.
 */
#include "platform/files/filestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

QString systemErrorText(int code)
{
    switch (code) {
    case ENOSPC: return QStringLiteral("el disco está lleno");
    case EDQUOT: return QStringLiteral("se ha agotado el espacio de disco permitido a este usuario");
    case EACCES:
    case EPERM: return QStringLiteral("no hay permiso para ello");
    case EROFS: return QStringLiteral("el disco es de solo lectura");
    case ENOENT: return QStringLiteral("el fichero o su carpeta no existen");
    case ENOTDIR: return QStringLiteral("una parte de la ruta no es una carpeta");
    case EISDIR: return QStringLiteral("es una carpeta, no un fichero");
    case EIO: return QStringLiteral("error de lectura o escritura en el disco");
    case ENAMETOOLONG: return QStringLiteral("el nombre es demasiado largo");
    case EMFILE:
    case ENFILE: return QStringLiteral("hay demasiados ficheros abiertos");
    case EFBIG: return QStringLiteral("el fichero es demasiado grande");
    case EXDEV: return QStringLiteral("no se puede mover entre discos distintos");
    case ELOOP: return QStringLiteral("la ruta pasa por un enlace");
    default: return QStringLiteral("error del sistema %1 (%2)").arg(code).arg(QString::fromLocal8Bit(std::strerror(code)));
    }
}

QString libraryWriteErrorText(int systemError, const QString &libraryText)
{
    return systemError ? systemErrorText(systemError)
                       : QStringLiteral("no se pudo escribir el libro (%1)").arg(libraryText);
}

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
    return systemErrorText(code);
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    // The constant false lets a caller report and leave in one statement, return fail(...).
    return false;
}

// Permissions for a new file: what the process's umask leaves of rw for everybody, as an
// ordinary open would give it.
mode_t newFileMode()
{
    // The mask can only be read by setting it, so the second call puts it back at once. With a
    // mask of 022 the result is 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

ReadResult readFile(const QString &fileName, QByteArray *bytes, QString *error)
{
    // Cleared first, so Missing and Failed leave an empty array and never the caller's earlier
    // content.
    bytes->clear();
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        // ENOTDIR counts as missing too: if a part of the path is a plain file, nothing can exist
        // below it. The error text is left untouched in this case.
        if (code == ENOENT || code == ENOTDIR)
            return ReadResult::Missing;
        if (error)
            *error = QStringLiteral("No se puede leer el fichero %1: %2").arg(fileName, systemError(code));
        return ReadResult::Failed;
    }
    QByteArray out;
    char chunk[65536];
    for (;;) {
        // Opening a folder read-only succeeds, so it is this read that fails for it, with EISDIR,
        // and gives Failed.
        const ssize_t n = doRead(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved before close(), which may overwrite errno.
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

namespace {

// A counter and not a flag, so that nested RefuseLinks objects work: links are followed again only
// when the outermost one is gone.
thread_local int t_refuseLinks = 0;

} // namespace

RefuseLinks::RefuseLinks() { ++t_refuseLinks; }
RefuseLinks::~RefuseLinks() { --t_refuseLinks; }

bool onlyOwnerWrites(const QString &path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    const bool owner = st.st_uid == ::geteuid() || st.st_uid == 0;
    // Mode 0644 passes; 0664 does not, because of the group's write bit.
    return owner && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool othersCannotChange(const QString &file)
{
    const QFileInfo info(file);
    // Empty for a missing file and for a link that leads nowhere, which both answer false.
    const QString real = info.canonicalFilePath();
    if (real.isEmpty())
        return false;
    return onlyOwnerWrites(real) && onlyOwnerWrites(info.absolutePath()) && onlyOwnerWrites(QFileInfo(real).absolutePath());
}

namespace {

// A temporary file beside the file to be replaced, with the old file's permissions (a new
// file's for a new name), and the rename that puts it in the file's place.
class PendingFile
{
public:
    explicit PendingFile(const QString &fileName) : m_fileName(fileName)
    {
        // A link is followed: the file it names gets the new content and the link stays.
        // Unless links are refused: then the name itself is replaced, whatever it became.
        QString target = fileName;
        const QFileInfo info(fileName);
        m_isLink = info.isSymLink();
        // A link that leads nowhere keeps its own name as the target, so the rename replaces the
        // link itself.
        if (m_isLink && info.exists() && t_refuseLinks == 0)
            target = info.canonicalFilePath();
        const QFileInfo targetInfo(target);
        m_folder = QFile::encodeName(targetInfo.absolutePath());
        m_finalPath = QFile::encodeName(target);
        // For "/data/a.txt" the template is "/data/.a.txt.XXXXXX". Staying in the target's folder
        // keeps the rename within one file system, where it can replace the file in a single step.
        m_tempPath = QFile::encodeName(
            targetInfo.absoluteDir().filePath(QLatin1Char('.') + targetInfo.fileName() + QStringLiteral(".XXXXXX")));
    }
    ~PendingFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_created)
            ::unlink(m_tempPath.constData());
    }
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    //! Creates the temporary file and opens it (fd()); false with the message on failure.
    bool create(QString *error)
    {
        // m_isLink dates from construction. A link that appears later is not caught here, but
        // rename() replaces a link at the final name without following it.
        if (m_isLink && t_refuseLinks > 0)
            return fail(error, QStringLiteral("No se puede grabar el fichero %1: es un enlace a otro fichero.").arg(m_fileName));
        // mkostemp() writes the chosen name over the X's in this buffer, so m_tempPath is a real
        // path only after this call.
        m_fd = ::mkostemp(m_tempPath.data(), O_CLOEXEC);
        if (m_fd < 0)
            return failed(error, errno);
        m_created = true;
        struct stat old = {};
        if (::stat(m_finalPath.constData(), &old) == 0) {
            // mkostemp() creates the file for its owner alone, hence the explicit mode. The mask
            // drops the file type bits: 0100644 becomes 0644.
            if (::fchmod(m_fd, old.st_mode & 07777) != 0)
                return failed(error, errno);
            if (::geteuid() == 0 && (old.st_uid != 0 || old.st_gid != 0))
                (void)::fchown(m_fd, old.st_uid, old.st_gid); // the owner's file stays the owner's
        } else if (::fchmod(m_fd, newFileMode()) != 0) {
            return failed(error, errno);
        }
        return true;
    }
    int fd() const { return m_fd; }
    QString tempPath() const { return QFile::decodeName(m_tempPath); }
    //! Closes the temporary file, keeping it.
    bool closeTemp(QString *error)
    {
        // The descriptor is forgotten before closing, so the destructor cannot close it a second
        // time even when close() reports an error.
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0 || failed(error, errno);
    }
    //! Opens again the temporary file written by someone else, so that it can be flushed.
    bool reopen(QString *error)
    {
        // Opened by name, so a writer that replaced the temporary file with a new one still gets
        // its own result flushed.
        m_fd = ::open(m_tempPath.constData(), O_RDONLY | O_CLOEXEC);
        return m_fd >= 0 || failed(error, errno);
    }
    //! Flushes the temporary file to the disk, closes it and renames it over the file.
    bool commit(QString *error)
    {
        // The flush must come before the rename; otherwise a crash could leave the final name
        // pointing at content that never reached the disk.
        if (doFsync(m_fd) != 0)
            return failed(error, errno);
        if (!closeTemp(error))
            return false;
        if (::rename(m_tempPath.constData(), m_finalPath.constData()) != 0)
            return failed(error, errno);
        // The temporary name no longer exists, so the destructor must not try to remove it.
        m_created = false;
        // The rename itself reaches the disk with the folder.
        const int dirFd = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
        return true;
    }
    bool failed(QString *error, int code) const
    {
        return fail(error, QStringLiteral("No se puede grabar el fichero %1: %2").arg(m_fileName, systemError(code)));
    }

private:
    QString m_fileName;
    bool m_isLink = false;
    QByteArray m_folder;
    QByteArray m_finalPath;
    QByteArray m_tempPath;
    int m_fd = -1;
    bool m_created = false;
};

} // namespace

bool saveFile(const QString &fileName, const QByteArray &bytes, QString *error)
{
    PendingFile file(fileName);
    if (!file.create(error))
        return false;
    const char *data = bytes.constData();
    size_t left = size_t(bytes.size());
    // Empty content skips the loop and still commits, leaving an empty file.
    while (left > 0) {
        const ssize_t n = doWrite(file.fd(), data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return file.failed(error, errno);
        // A write that makes no progress would repeat forever, so it is reported as a full disk.
        if (n == 0)
            return file.failed(error, ENOSPC);
        // A write may take only part: of 100 bytes with 60 accepted, the next round starts at byte
        // 60 with 40 left.
        data += n;
        left -= size_t(n);
    }
    return file.commit(error);
}

bool saveFileThrough(const QString &fileName, const std::function<bool(const QString &, QString *)> &write,
                     QString *error)
{
    PendingFile file(fileName);
    // create() runs first to reserve the name and set the permissions; the descriptor is then
    // closed because the writer opens the path itself.
    if (!file.create(error) || !file.closeTemp(error))
        return false;
    QString writeError;
    if (!write(file.tempPath(), &writeError)) {
        // A writer that gives no reason is reported as an input/output error, so the message never
        // ends without a cause.
        if (writeError.isEmpty())
            return file.failed(error, EIO);
        return fail(error, QStringLiteral("No se puede grabar el fichero %1: %2").arg(fileName, writeError));
    }
    return file.reopen(error) && file.commit(error);
}

void setSystemCallsForTests(SystemCalls standIns)
{
    // Replaces the whole set without a lock, so it must run while no other thread is reading or
    // saving.
    calls() = std::move(standIns);
}

} // namespace files
