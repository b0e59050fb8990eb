/*
 * Puts a finished file in its place by renaming a temporary. writeExportFile does it for bytes in
 * memory; a writer that needs a path calls temporaryBeside, writes there and then calls
 * replaceFile.
 */
#include "platform/report/render/exportfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace report {

bool writeExportFile(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QSaveFile f(fileName);
    // A QSaveFile that is not committed drops its temporary, so a failed open or write leaves the
    // target as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = QStringLiteral("No se puede grabar el fichero %1: %2").arg(fileName, f.errorString());
        return false;
    }
    return true;
}

QString temporaryBeside(const QString &fileName)
{
    const QFileInfo target(fileName);
    // hidden, and with the target's extension, as some writers look at it
    QTemporaryFile tmp(target.absolutePath() + QLatin1String("/.") + target.completeBaseName() + QLatin1String(".XXXXXX.")
                       + target.suffix());
    // The file has to outlive tmp, which would otherwise delete it on return.
    tmp.setAutoRemove(false);
    if (!tmp.open())
        return QString();
    return tmp.fileName();
}

bool replaceFile(const QString &temporary, const QString &fileName)
{
    const QByteArray from = QFile::encodeName(temporary);
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    // Synced before the rename, so that the final name does not point at data still missing on
    // disk.
    bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0 && ::close(fd) != 0)
        ok = false;
    ok = ok && ::rename(from.constData(), QFile::encodeName(fileName).constData()) == 0;
    if (!ok)
        QFile::remove(temporary);
    return ok;
}

} // namespace report
