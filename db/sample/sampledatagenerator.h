#pragma once

#include <QString>

#include <map>
#include <memory>
#include <vector>

class QElapsedTimer;
class SampleArea;
struct SampleOptions;

namespace fb {
class Attachment;
}

//! Fills a database that holds the schema with deterministic sample data: the same scale gives
//! the same rows, byte for byte, on every machine. The scale multiplies the counts of the bigger
//! masters (warehouses, tariffs, banks, routes, zones, agents ...).
class SampleDataGenerator
{
public:
    SampleDataGenerator();
    ~SampleDataGenerator();

    //! Inserts every area's rows in one transaction, committed at the end; nothing is left
    //! behind when an area fails.
    void generate(fb::Attachment &attachment, int scale);
    void generate(fb::Attachment &attachment, const SampleOptions &options);

    //! Rows inserted per table by the last generate().
    const std::map<QString, int> &insertedRows() const { return m_inserted; }

    //! With MIRANDEL_MAKEDB_TIMES set in the environment, prints on stderr the time a step took
    //! (each area, the commit, the statistics ...), to see where the time of a big database goes.
    static void reportTime(const QString &step, const QElapsedTimer &timer);

private:
    std::vector<std::unique_ptr<SampleArea>> m_areas;
    std::map<QString, int> m_inserted;
};
