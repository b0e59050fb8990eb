#pragma once

#include <QObject>
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibtransaction.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace fb {
class Statement;
}

namespace data {

//! A plain statement: run once with execQuery(). With parameter parsing off, ":" passes
//! through untouched (procedure bodies in upgrade batches).
class IBSQL : public QObject
{
    Q_OBJECT
public:
    explicit IBSQL(QObject *parent = nullptr);
    ~IBSQL() override;

    QStringList sql;
    bool paramCheck = true;
    void setDatabase(IBDatabase *database);
    void setTransaction(IBTransaction *transaction);
    IBTransaction *transaction() const;

    void setParam(const QString &name, const QVariant &value);
    void execQuery();
    //! The statement after execQuery(), for reading a result row.
    fb::Statement *statement() const { return m_statement.get(); }

private:
    QPointer<IBDatabase> m_database;
    QPointer<IBTransaction> m_transaction;
    std::unique_ptr<fb::Statement> m_statement;
    QList<QPair<QString, QVariant>> m_params;
};

} // namespace data
