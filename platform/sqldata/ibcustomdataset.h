#pragma once

#include "platform/dataset/dataset.h"

#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibtransaction.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace fb {
class Statement;
struct Column;
}

namespace data {

//! A dataset read from the server through a select: records are fetched on demand, a block
//! at a time, as the cursor, a search or a view moves past those already loaded.
//!
//! A dataset without fields of its own gets one field per column the first time its statement
//! is prepared, named after the column's alias; a second column of the same name takes the
//! suffix 1, a third 2. Those fields stay for later opens while the columns have the same names
//! and types; a statement with other columns gets fields of its own (a field of the same name
//! and type keeps what was set for showing it: title, width, format, text events).
class IBCustomDataSet : public DataSet
{
    Q_OBJECT
public:
    explicit IBCustomDataSet(QObject *parent = nullptr);
    ~IBCustomDataSet() override;

    void setDatabase(IBDatabase *database);
    IBDatabase *database() const;
    void setTransaction(IBTransaction *transaction);
    //! The dataset's transaction, or its database's default one.
    IBTransaction *transaction() const;

    //! Rows fetched per block.
    int bufferChunks = 100;

    // Parameters of the select, by name without regard to case.
    QStringList paramNames();
    bool hasParam(const QString &name);
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;

    void prepare();
    void unprepare();
    bool prepared() const;

    //! Creates the fields from the statement's columns when the dataset has none yet.
    void createFieldsFromStatement();

    bool canFetchMore() const override;

    //! Called after every fetched row (the program gives the event loop a turn there so that
    //! the busy bar keeps moving during a long fetch). Empty: nothing is called.
    static void setFetchHook(std::function<void()> hook);

protected:
    //! The select to run.
    virtual QString selectText() const = 0;
    //! The statement, prepared on demand.
    fb::Statement &selectStatement();

    void internalOpen() override;
    void internalClose() override;
    int fetchMore(int count) override;

    //! Binds the parameter values kept by name into a prepared statement.
    void bindParams(fb::Statement &statement) const;
    //! Called when the select text changed: the statement must be prepared again.
    void sqlChanged();
    //! Called after the fields made from an earlier statement were replaced by those of a
    //! statement with other columns; `previousNames` are the replaced fields' names in order.
    virtual void fieldsRebuilt(const QStringList &previousNames) { Q_UNUSED(previousNames); }

private:
    friend class IBDatabase;
    void mapColumns();
    //! The field name of each column: its alias, a repeated one with a number appended.
    static QStringList columnFieldNames(const fb::Statement &statement);
    static FieldDef fieldDefFor(const fb::Column &column, const QString &name);

    QPointer<IBDatabase> m_database;
    QPointer<IBTransaction> m_transaction;
    std::unique_ptr<fb::Statement> m_select;
    QList<QPair<QString, QVariant>> m_params;
    //! How fetchMore() stores one column of a row: worked out once per open.
    struct ColumnCopy
    {
        enum class Way : std::uint8_t { Integer, Double, DateTime, Text, Blob };
        int column;
        int slot;
        Way way;
    };

    std::vector<ColumnCopy> m_copies;
    bool m_autoFields = false;
    bool m_fetching = false;
};

} // namespace data
