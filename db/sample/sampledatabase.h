#pragma once

#include <QString>
#include <QStringList>

#include <map>

namespace fb {
class Attachment;
}
struct SampleOptions;

//! Makes a sample database file: creates it (SQL dialect 1, ISO8859_1), runs the schema scripts
//! in file-name order and fills the sample data.
class SampleDatabase
{
public:
    struct Result
    {
        std::map<QString, int> insertedRows; //!< per table
    };

    //! Builds the database under a temporary name beside `file` and renames it at the end, so a
    //! failure never leaves a half-made database under the target's name. The file is written
    //! without forced writes while it is built (a half-made file is thrown away anyway); forced
    //! writes are set as the options say (on, unless asked otherwise), and the index statistics
    //! recomputed, before it gets its name. An existing `file` is
    //! replaced only when `replace` is set. Throws fb::Error or std::runtime_error.
    static Result create(const QString &file, int scale, const QString &schemaDir, bool replace);
    static Result create(const QString &file, const SampleOptions &options, const QString &schemaDir, bool replace);

    //! The schema scripts of a folder ("*.sql"), in file-name order.
    static QStringList schemaScripts(const QString &schemaDir);
    //! Runs the schema scripts of a folder on an open database, each statement committed.
    static void runSchema(fb::Attachment &attachment, const QString &schemaDir);

    //! Recomputes the selectivity of every index of the database's own tables, so the optimizer
    //! plans on it as on a database in use (an index made on an empty table counts as useless).
    static void updateIndexStatistics(fb::Attachment &attachment);

    //! The schema folder of the source tree this library was built from.
    static QString builtInSchemaDir();
};
