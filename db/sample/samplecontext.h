#pragma once

#include "db/sample/prng.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace fb {
class Attachment;
class Statement;
class Transaction;
} // namespace fb

//! What a sample database is made with.
struct SampleOptions
{
    //! Multiplies the bigger masters and the random documents.
    int scale = 1;
    //! Lines of each random delivery note of the first company; 0 draws 1 to 4, as the other
    //! companies always do.
    int linesPerNote = 0;
    //! The day the documents are dated around; invalid: the fixed reference day (8 January 2024).
    QDate referenceDay;
    //! Whether the finished database has forced writes on (each page on the disk before the
    //! write returns), as every database in use; the template the tests copy and throw away goes
    //! without, so that their commits do not wait for the disk.
    bool forcedWrites = true;
};

//! What the sample areas share while they fill one database: the attachment and its single
//! transaction, the random sequence, the scale, and the ids of the rows made so far, so that a
//! later area can refer to the rows of an earlier one.
class SampleContext
{
public:
    SampleContext(fb::Attachment &attachment, fb::Transaction &transaction, const SampleOptions &options);
    ~SampleContext();
    SampleContext(const SampleContext &) = delete;
    SampleContext &operator=(const SampleContext &) = delete;

    fb::Attachment &attachment() { return m_attachment; }
    fb::Transaction &transaction() { return m_transaction; }
    Prng &random() { return m_random; }
    int scale() const { return m_options.scale; }
    //! Lines of each random delivery note of the first company; 0 draws 1 to 4.
    int linesPerNote() const { return m_options.linesPerNote; }

    //! Next key of a table, from its generator GENID + table.
    int nextId(const QString &table);

    //! A fixed creation time: the reference day plus the given days, at a random time of day.
    QDateTime auditDate(int days);
    //! The day the sample documents are dated around: the fixed reference day, or the day the
    //! database is made for a demo.
    QDate referenceDay() const;
    //! The fixed reference day of the tests' database: 8 January 2024.
    static QDate fixedReferenceDay();

    //! Rows made so far, by kind ("GRUPOSEMPRESAS", "EMPRESAS", "ALMACENES" ...).
    struct Row
    {
        int id = 0;
        int owner = 0; //!< company group or company the row belongs to; 0 for none
        QString code;
    };
    void remember(const QString &kind, const Row &row);
    const std::vector<Row> &rows(const QString &kind) const;
    //! Rows of a kind owned by one company group or company.
    std::vector<Row> rowsOf(const QString &kind, int owner) const;
    //! Id of the row of a kind with the given code; 0 when there is none.
    int idOf(const QString &kind, const QString &code) const;
    //! Id of the row of a kind owned by one company group or company with the given code; 0
    //! when there is none.
    int idOf(const QString &kind, int owner, const QString &code) const;

    //! Runs a statement with bound values (those the statement names) and returns its rows,
    //! each as a list of values (none for a statement without columns). A text is prepared
    //! the first time it runs; values not given are null.
    std::vector<QVariantList> select(const QString &sql, const std::vector<std::pair<QString, QVariant>> &values = {});

    //! Rows inserted per table, for the summary.
    void countInsert(const QString &table) { ++m_inserted[table]; }
    const std::map<QString, int> &insertedRows() const { return m_inserted; }

private:
    fb::Attachment &m_attachment;
    fb::Transaction &m_transaction;
    Prng m_random;
    SampleOptions m_options;
    std::map<QString, std::unique_ptr<fb::Statement>> m_generators;
    std::map<QString, std::unique_ptr<fb::Statement>> m_prepared; // select(), by text
    std::map<QString, std::vector<Row>> m_rows;
    std::map<QString, int> m_inserted;
};
