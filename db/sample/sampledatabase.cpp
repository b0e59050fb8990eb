/*
 * Builds a database file in two passes under a temporary name. The first pass opens the new file
 * with fast settings, runs the schema scripts and generates the rows; the second reopens it with
 * the final settings and recomputes the index statistics. Only then is it renamed to its target.
 * Errors on the way delete the temporary file and reach the caller as exceptions.
 */
#include "db/sample/sampledatabase.h"

#include "db/sample/samplecontext.h"
#include "db/sample/sampledatagenerator.h"

#include "platform/firebird/attachment.h"
#include "platform/firebird/error.h"
#include "platform/firebird/script.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

#ifndef MIRANDEL_SCHEMA_DIR
#error "MIRANDEL_SCHEMA_DIR must name the schema folder of the source tree"
#endif

namespace {

// 8 KB pages: 64 MB of cache while the file is built.
constexpr int kBuildPageBuffers = 8192;

std::runtime_error failure(const QString &message)
{
    return std::runtime_error(message.toStdString());
}

// Both passes start from these settings, so the file is created and opened with the same character
// set and dialect.
fb::ConnectionSettings settingsFor(const QString &file)
{
    fb::ConnectionSettings settings;
    settings.database = file;
    settings.user = QStringLiteral("SYSDBA");
    settings.charset = QStringLiteral("ISO8859_1");
    settings.dialect = 1;
    return settings;
}

} // namespace

QString SampleDatabase::builtInSchemaDir()
{
    return QStringLiteral(MIRANDEL_SCHEMA_DIR);
}

// A folder without scripts is an error rather than an empty list, which would give a database
// without tables. Names sort as text: "10.sql" comes before "2.sql", so numbered scripts need
// leading zeros.
QStringList SampleDatabase::schemaScripts(const QString &schemaDir)
{
    const QDir dir(schemaDir);
    if (!dir.exists())
        throw failure(QStringLiteral("No existe la carpeta del esquema: %1").arg(schemaDir));
    QStringList scripts;
    const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        scripts << dir.filePath(name);
    if (scripts.isEmpty())
        throw failure(QStringLiteral("La carpeta del esquema no tiene scripts: %1").arg(schemaDir));
    return scripts;
}

void SampleDatabase::runSchema(fb::Attachment &attachment, const QString &schemaDir)
{
    for (const QString &path : schemaScripts(schemaDir)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw failure(QStringLiteral("No se puede leer %1: %2").arg(path, file.errorString()));
        // Scripts are UTF-8 like every source file; the client layer sends them as Windows-1252.
        const QString script = QString::fromUtf8(file.readAll());
        try {
            fb::runScript(attachment, script);
        } catch (const fb::Error &e) {
            // Puts the script's name before the message and keeps the codes, so callers can still
            // tell errors apart by them.
            throw fb::Error(QFileInfo(path).fileName() + QStringLiteral(": ") + e.message(), e.codes(),
                            e.sqlCode());
        }
    }
}

void SampleDatabase::updateIndexStatistics(fb::Attachment &attachment)
{
    fb::Transaction transaction(attachment, QStringLiteral("statistics"));
    transaction.start();
    QStringList indexes;
    {
        // The list is read in full and its statement destroyed before the first index is touched.
        fb::Statement list(attachment);
        // Catalogue names are padded with blanks, hence the TRIM. A null system flag counts as 0,
        // so such an index is included.
        list.prepare(transaction, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES"
                                                 " WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RDB$INDEX_NAME"));
        list.execute(transaction);
        while (list.fetch())
            indexes << list.asString(0);
    }
    for (const QString &index : indexes) {
        // Names come from the catalogue; only plain ones are written into the statement.
        if (!fb::isPlainIdentifier(index))
            throw fb::Error(QStringLiteral("Nombre de índice no válido: %1").arg(index));
        attachment.executeImmediate(transaction, QStringLiteral("SET STATISTICS INDEX %1").arg(index));
    }
    // One commit covers the whole list; an exception on an index leaves before it.
    transaction.commit();
}

// Shorthand for callers that only choose a scale; the other options keep their defaults, such as
// the fixed reference day and forced writes on.
SampleDatabase::Result SampleDatabase::create(const QString &file, int scale, const QString &schemaDir,
                                              bool replace)
{
    SampleOptions options;
    options.scale = scale;
    return create(file, options, schemaDir, replace);
}

// The arguments are checked before anything on the disk changes. From then on the target itself is
// touched only by the rename at the end, so a replaced database stays whole until the new one is
// finished.
SampleDatabase::Result SampleDatabase::create(const QString &file, const SampleOptions &options,
                                              const QString &schemaDir, bool replace)
{
    const int scale = options.scale;
    if (file.isEmpty())
        throw failure(QStringLiteral("Falta el fichero de la base de datos"));
    if (scale < 1)
        throw failure(QStringLiteral("La escala debe ser 1 o mayor (%1)").arg(scale));
    const QFileInfo target(file);
    if (target.isDir())
        throw failure(QStringLiteral("%1 es una carpeta").arg(file));
    if (target.exists() && !replace)
        throw failure(QStringLiteral("%1 ya existe (use --force para reemplazarlo)").arg(file));
    if (!QDir().mkpath(target.absolutePath()))
        throw failure(QStringLiteral("No se puede crear la carpeta %1").arg(target.absolutePath()));

    // For demo.fdb and process 4711 this gives demo.fdb.4711.tmp in the same folder. Staying
    // beside the target keeps the rename within one file system, and the process id keeps two
    // running builds apart. The arg() applies to the suffix alone, so a percent sign in the path
    // is left as it is.
    const QString building = target.absoluteFilePath() + QStringLiteral(".%1.tmp")
                                                               .arg(QCoreApplication::applicationPid());
    // An interrupted run whose process id has come round again may have left a file of this name.
    QFile::remove(building);
    Result result;
    try {
        fb::ConnectionSettings settings = settingsFor(building);
        fb::Attachment::createDatabase(settings);
        {
            // Building: no forced writes, and a cache that holds the tables being filled.
            fb::ConnectionSettings building = settings;
            // Changes only the inner copy, which hides the path of the same name in this block;
            // the outer settings stay as they were for the second pass.
            building.forcedWrites = false;
            building.pageBuffers = kBuildPageBuffers;
            fb::Attachment attachment;
            attachment.open(building);
            QElapsedTimer timer;
            timer.start();
            runSchema(attachment, schemaDir);
            SampleDataGenerator::reportTime(QStringLiteral("schema"), timer);
            SampleDataGenerator generator;
            generator.generate(attachment, options);
            // Copied out now because the generator ends with this block.
            result.insertedRows = generator.insertedRows();
            timer.start();
            // The building connection must be gone before the file is opened again with its final
            // settings.
            attachment.close();
            SampleDataGenerator::reportTime(QStringLiteral("close"), timer);
        }
        // Done: forced writes on, as on every database in use (unless asked otherwise), and the
        // statistics of the indexes over the rows now in them.
        settings.forcedWrites = options.forcedWrites;
        // A second connection, since the write mode and the cache size are given when opening.
        fb::Attachment attachment;
        QElapsedTimer timer;
        timer.start();
        attachment.open(settings);
        updateIndexStatistics(attachment);
        attachment.close();
        SampleDataGenerator::reportTime(QStringLiteral("forced writes, index statistics"), timer);
    } catch (...) {
        // Unwinding has already destroyed the attachments declared in the try block, so the file
        // is removed after them. The original exception goes on to the caller.
        QFile::remove(building);
        throw;
    }
    // rename() replaces an existing target in one step.
    if (std::rename(QFile::encodeName(building).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData())
        != 0) {
        // The target keeps its old content when the rename fails, and the finished build is
        // discarded.
        QFile::remove(building);
        throw failure(QStringLiteral("No se puede dar a %1 su nombre final").arg(file));
    }
    return result;
}
