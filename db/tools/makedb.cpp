// mirandel-makedb: makes a sample database for tests, the demo and benchmarks.
//   mirandel-makedb --out FILE [--scale N] [--lines-per-note N] [--today] [--force] [--schema-dir DIR]
// With MIRANDEL_MAKEDB_TIMES set in the environment it prints on stderr the time of each step.

#include "db/sample/samplecontext.h"
#include "db/sample/sampledatabase.h"

#include "platform/firebird/error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

namespace {

// Writes the text in the locale's 8-bit encoding, so the accented Spanish messages suit the
// terminal, and ends it with a line feed.
void print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

// An installed program finds its scripts beside it; a build uses the source tree's.
QString defaultSchemaDir()
{
    // applicationDirPath() needs the QCoreApplication object, so this may run only after main()
    // has made it. For a program in /opt/x/bin the folder tried is /opt/x/share/mirandel/schema.
    const QString installed =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/mirandel/schema"));
    if (QFileInfo(installed).isDir())
        return QDir::cleanPath(installed);
    return SampleDatabase::builtInSchemaDir();
}

} // namespace

// Checks the whole command line before SampleDatabase::create() is called, so a usage error
// touches no database file. The exit status tells the cases apart: 2 for a bad argument, 1 when
// the creation throws, 0 when the database is made.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mirandel-makedb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Crea una base de datos de ejemplo de Mirandel: esquema y datos deterministas."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Fichero de la base de datos."),
                                       QStringLiteral("FICHERO"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Multiplica los maestros más grandes (1 a 1000)."),
                                         QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption forceOption(QStringLiteral("force"), QStringLiteral("Reemplaza el fichero si existe."));
    const QCommandLineOption schemaOption(QStringLiteral("schema-dir"),
                                          QStringLiteral("Carpeta de los scripts del esquema."),
                                          QStringLiteral("CARPETA"));
    const QCommandLineOption linesOption(
        QStringLiteral("lines-per-note"),
        QStringLiteral("Líneas de cada albarán aleatorio de la primera empresa (0: de 1 a 4; hasta 1000)."), QStringLiteral("N"),
        QStringLiteral("0"));
    const QCommandLineOption todayOption(
        QStringLiteral("today"),
        QStringLiteral("Fecha los documentos en torno al día de hoy (la demo) en lugar del 8 de enero de 2024."));
    const QCommandLineOption noForcedWritesOption(
        QStringLiteral("no-forced-writes"),
        QStringLiteral("Deja la base sin escrituras forzadas (la plantilla que las pruebas copian y tiran)."));
    parser.addOptions({outOption, scaleOption, linesOption, todayOption, forceOption, schemaOption, noForcedWritesOption});
    // process() ends the program by itself for --help and for an unknown option or a missing
    // option value; the checks below cover what it lets through.
    parser.process(app);

    // Options carry all the input, so a stray word is refused instead of ignored, as in "--scale 5
    // 10", where 10 would be left over.
    if (!parser.positionalArguments().isEmpty()) {
        print(stderr, QStringLiteral("Argumento no esperado: %1").arg(parser.positionalArguments().first()));
        return 2;
    }
    const QString out = parser.value(outOption);
    if (out.isEmpty()) {
        print(stderr, QStringLiteral("Falta --out FICHERO"));
        return 2;
    }
    // toInt() gives 0 and clears ok for text that is not a whole number, such as "1.5" or an empty
    // value. Without the option the default "1" passes through the same check.
    bool ok = false;
    const int scale = parser.value(scaleOption).toInt(&ok);
    if (!ok || scale < 1 || scale > 1000) {
        print(stderr, QStringLiteral("--scale debe ser un número de 1 a 1000"));
        return 2;
    }
    // toInt() sets ok again, so the result of the scale check does not leak into this one. Zero is
    // valid here, unlike in the scale: it is the default and selects the random 1 to 4 lines.
    const int linesPerNote = parser.value(linesOption).toInt(&ok);
    if (!ok || linesPerNote < 0 || linesPerNote > 1000) {
        print(stderr, QStringLiteral("--lines-per-note debe ser un número de 0 a 1000"));
        return 2;
    }
    SampleOptions options;
    options.scale = scale;
    options.linesPerNote = linesPerNote;
    // Without --today the field keeps the default of SampleOptions, which keeps the data the same
    // from one day to the next; with it the result depends on the day of the run.
    if (parser.isSet(todayOption))
        options.referenceDay = QDate::currentDate();
    // The option is negative and the field positive, hence the inversion: forced writes stay on
    // unless the user asks otherwise.
    options.forcedWrites = !parser.isSet(noForcedWritesOption);
    // The default folder is looked up only when --schema-dir is absent; a folder given by the user
    // is passed on as typed.
    const QString schemaDir = parser.isSet(schemaOption) ? parser.value(schemaOption) : defaultSchemaDir();

    // Started after the arguments are checked, so the seconds printed at the end cover the
    // creation of the database and not the parsing.
    QElapsedTimer timer;
    timer.start();
    try {
        const auto result = SampleDatabase::create(out, options, schemaDir, parser.isSet(forceOption));
        int rows = 0;
        // insertedRows holds one entry per table, so the sum of its counts is the total of rows
        // and its size the number of tables.
        for (const auto &[table, count] : result.insertedRows)
            rows += count;
        // The time is shown in seconds with one decimal: 12345 ms is printed as 12.3. This goes to
        // stdout, while errors go to stderr, so a script can separate them.
        print(stdout, QStringLiteral("%1: escala %2, %3 filas en %4 tablas, %5 s")
                          .arg(QDir::toNativeSeparators(QFileInfo(out).absoluteFilePath()))
                          .arg(scale)
                          .arg(rows)
                          .arg(result.insertedRows.size())
                          .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1));
    } catch (const fb::Error &e) {
        // Database errors carry their text in message(), already a QString; the handler below
        // takes what() of other exceptions and reads it as UTF-8.
        print(stderr, QStringLiteral("Error de la base de datos: %1").arg(e.message()));
        return 1;
    } catch (const std::exception &e) {
        print(stderr, QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}
