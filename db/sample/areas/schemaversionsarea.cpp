/*
 * Writes four fixed schema version records to the table BDTessara through a RowInserter, each with
 * a version, name, alias and update date.
 */
#include "db/sample/areas/schemaversionsarea.h"

#include "db/sample/rowinserter.h"
#include "db/sample/samplecontext.h"

void SchemaVersionsArea::fill(SampleContext &context) const
{
    struct Version
    {
        int version;
        QString name;
        const char *alias;
        // Day offset handed to auditDate(); the rows run from the most negative to the least.
        int days;
    };
    // VERSION is neither unique nor rising with the date: 15115 appears under two aliases, and it
    // comes after the larger 1351100.
    const Version versions[] = {
        {1112460, QStringLiteral("Tessara SQL Diciembre 2011"), "TESSARA", -900},
        {1351100, QStringLiteral("Tessara SQL Mayo 2013"), "TESSARA", -800},
        {15115, QStringLiteral("Tessara SQL Enero 2015"), "TESSARA", -700},
        {15115, QStringLiteral("Contabilidad Enero 2015"), "CONTABILIDAD", -690},
    };
    RowInserter insert(context, QStringLiteral("BDTessara"),
                       {QStringLiteral("VERSION"), QStringLiteral("NAME"), QStringLiteral("ALIASNAME"),
                        QStringLiteral("LASTUPDATE")});
    for (const Version &v : versions) {
        insert.insert({{QStringLiteral("VERSION"), v.version},
                       {QStringLiteral("NAME"), v.name},
                       {QStringLiteral("ALIASNAME"), QString::fromLatin1(v.alias)},
                       {QStringLiteral("LASTUPDATE"), context.auditDate(v.days)}});
    }
}
