// Feeds every kept input of a fuzz target (its corpus and the regressions found) to the target once,
// so the plain build runs them as an ordinary test. Arguments: files or folders (read one level deep).

#include "tests/fuzz/fuzztarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

bool feed(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray bytes = f.readAll();
    std::fprintf(stderr, "%s (%lld bytes)\n", qPrintable(path), static_cast<long long>(bytes.size()));
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const QFileInfo info(QFile::decodeName(argv[i]));
        if (info.isDir()) {
            const QFileInfoList files = QDir(info.filePath()).entryInfoList(QDir::Files, QDir::Name);
            for (const QFileInfo &file : files) {
                if (file.fileName().startsWith(QLatin1Char('.')))
                    continue;
                if (!feed(file.filePath()))
                    return 1;
                ++inputs;
            }
        } else {
            if (!feed(info.filePath()))
                return 1;
            ++inputs;
        }
    }
    std::fprintf(stderr, "%d inputs run\n", inputs);
    return inputs > 0 ? 0 : 1;  // no input at all means the folders are wrong
}
