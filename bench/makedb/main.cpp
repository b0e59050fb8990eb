// The sample database of the sales benchmarks (bench/comun/basedatosventas.h): scale 126 with 200
// lines per random note, 200,000 delivery-note lines in company 1, made by mirandel-makedb into a
// temporary folder as bench/run-all makes it on a new machine. Prints the time the program took,
// from start to the file under its final name.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString file = QDir(folder.path()).filePath(QStringLiteral("sample-126x200.fdb"));
    QProcess makedb;
    makedb.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    makedb.start(QStringLiteral(MAKEDB_PROGRAM),
                 {QStringLiteral("--out"), file, QStringLiteral("--scale"), QStringLiteral("126"),
                  QStringLiteral("--lines-per-note"), QStringLiteral("200")});
    if (!makedb.waitForFinished(-1) || makedb.exitStatus() != QProcess::NormalExit || makedb.exitCode() != 0
        || !QFile::exists(file)) {
        std::fprintf(stderr, "mirandel-makedb failed\n");
        return 1;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("sample database 200,000 lines: %.1f s\n", seconds);
    return 0;
}
