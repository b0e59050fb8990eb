#include "platform/report/render/picturefile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace report {

QImage loadPictureFile(const QString &fileName)
{
    // opened without blocking and checked on the open file itself, so nothing can swap the file between
    // the check and the read
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QImage();
    struct stat st = {};
    QImage image;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        QFile f;
        if (f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            image.loadFromData(f.readAll());
    }
    ::close(fd);
    return image;
}

} // namespace report
