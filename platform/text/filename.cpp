/*
 * Tests or repairs names so that each stands as a single file name. isPlainFileName() refuses what
 * cleanFileName() would replace; the two path-building functions start from the cleaned name and
 * pass its empty result on, so callers must check for an empty string.
 */
#include "platform/text/filename.h"

#include <QDir>

namespace text {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':');
}

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

} // namespace

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (isSeparator(c) || isControl(c))
            return false;
    }
    return true;
}

QString cleanFileName(const QString &name)
{
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name)
        clean += isSeparator(c) || isControl(c) ? QLatin1Char('_') : c;
    // The replaced text holds no dot, so no new ".." can form: "a...b" becomes "a_.b".
    clean.replace(QLatin1String(".."), QLatin1String("_"));
    clean = clean.trimmed();
    // Only dots and blanks (".", " . ") name no file of its own.
    bool usable = false;
    for (const QChar c : clean) {
        if (c != QLatin1Char('.') && !c.isSpace()) {
            usable = true;
            break;
        }
    }
    return usable ? clean : QString();
}

QString fileInFolder(const QString &folder, const QString &name)
{
    const QString clean = cleanFileName(name);
    // Joined to the folder, an empty name would give the folder itself, hence the empty result.
    return clean.isEmpty() ? QString() : QDir(folder).filePath(clean);
}

QString fileNameWithExtension(const QString &name, const QString &extension)
{
    QString base = cleanFileName(name);
    // Dots and blanks may alternate, as in "Vto. .", so both are tested on each turn.
    while (!base.isEmpty() && (base.endsWith(QLatin1Char('.')) || base.back().isSpace()))
        base.chop(1);
    return base.isEmpty() ? QString() : base + extension;
}

} // namespace text
