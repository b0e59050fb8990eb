#pragma once
// The database of the sales benchmarks: scale 126 with 200 lines per random note, that is 1,000
// notes of 200 lines (200,000 lines) in company 1, and random notes of 1 to 4 lines in the
// others. It is made with mirandel-makedb and kept in the build's bench folder, and made again
// when the tool or a schema script is newer than it (a benchmark must time today's procedures);
// MIRANDEL_BENCH_SALES_DB names another one.

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <cstdio>
#include <cstdlib>

// Whether the database at fichero was made before the tool or a script of the schema folder
// last changed.
inline bool BaseDatosVentasAnticuada(const QString &fichero, const char *makedb, const char *esquema)
{
    const QDateTime hecha = QFileInfo(fichero).lastModified();
    if (QFileInfo(QString::fromUtf8(makedb)).lastModified() > hecha)
        return true;
    const QFileInfoList scripts =
        QDir(QString::fromUtf8(esquema)).entryInfoList({QStringLiteral("*.sql")}, QDir::Files);
    for (const QFileInfo &script : scripts)
        if (script.lastModified() > hecha)
            return true;
    return false;
}

inline QString BaseDatosVentasBench(const char *makedb, const char *carpeta, const char *esquema)
{
    const QString propia = qEnvironmentVariable("MIRANDEL_BENCH_SALES_DB");
    if (!propia.isEmpty())
        return propia;
    const QString fichero = QDir(QString::fromUtf8(carpeta)).filePath(QStringLiteral("salesrun-126x200.fdb"));
    if (QFile::exists(fichero) && !BaseDatosVentasAnticuada(fichero, makedb, esquema))
        return fichero;
    std::printf("making the database: %s\n", qPrintable(fichero));
    std::fflush(stdout);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // the tool builds under a temporary name and renames the file only when it is whole
    p.start(QString::fromUtf8(makedb),
            {QStringLiteral("--out"), fichero, QStringLiteral("--force"), QStringLiteral("--scale"), QStringLiteral("126"),
             QStringLiteral("--lines-per-note"), QStringLiteral("200")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0 || !QFile::exists(fichero)) {
        std::fprintf(stderr, "mirandel-makedb failed\n");
        std::exit(1);
    }
    return fichero;
}
