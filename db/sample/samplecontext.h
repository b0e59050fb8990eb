#pragma once

#include "db/sample/prng.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace fb {
class Attachment;
class Statement;
class Transaction;
} // namespace fb

//! What the sample areas share while they fill one database: the attachment and its single
//! transaction, the random sequence, the scale, and the ids of the rows made so far, so that a
//! later area can refer to the rows of an earlier one.
class SampleContext
{
public:
    SampleContext(fb::Attachment &attachment, fb::Transaction &transaction, int scale);
    ~SampleContext();
    SampleContext(const SampleContext &) = delete;
    SampleContext &operator=(const SampleContext &) = delete;

    fb::Attachment &attachment() { return m_attachment; }
    fb::Transaction &transaction() { return m_transaction; }
    Prng &random() { return m_random; }
    int scale() const { return m_scale; }

    //! Next key of a table, from its generator GENID + table.
    int nextId(const QString &table);

    //! A fixed creation time: the reference day plus the given days, at a random time of day.
    QDateTime auditDate(int days);
    //! The reference day the sample data are dated around.
    static QDate referenceDay();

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

    //! Rows inserted per table, for the summary.
    void countInsert(const QString &table) { ++m_inserted[table]; }
    const std::map<QString, int> &insertedRows() const { return m_inserted; }

private:
    fb::Attachment &m_attachment;
    fb::Transaction &m_transaction;
    Prng m_random;
    int m_scale;
    std::map<QString, std::unique_ptr<fb::Statement>> m_generators;
    std::map<QString, std::vector<Row>> m_rows;
    std::map<QString, int> m_inserted;
};
