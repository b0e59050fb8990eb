#pragma once

#include "platform/firebird/attachment.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace data {

class IBTransaction;
class IBCustomDataSet;

//! A database connection as the data modules describe it: a database name and the parameter
//! lines ("USER_NAME=...", "PASSWORD=...", "lc_ctype=...") it connects with, in SQL dialect 1.
class IBDatabase : public QObject
{
    Q_OBJECT
public:
    explicit IBDatabase(QObject *parent = nullptr);
    ~IBDatabase() override;

    QString databaseName;
    //! Connection parameters, one "NAME=value" per line.
    QStringList params;
    int sqlDialect = 1;

    void setDefaultTransaction(IBTransaction *transaction) { m_defaultTransaction = transaction; }
    IBTransaction *defaultTransaction() const { return m_defaultTransaction; }

    //! Connects with the parameters; an fb::Error reaches the caller.
    void open();
    //! Closes every dataset of the connection, ends its transactions, then disconnects.
    void close();
    bool connected() const { return m_attachment && m_attachment->isOpen(); }
    fb::Attachment &attachment();

    //! Value of a parameter line without regard to the name's case; empty when missing.
    QString paramValue(const QString &name) const;

    //! The datasets bound to this connection (they register themselves).
    const QList<IBCustomDataSet *> &dataSets() const { return m_dataSets; }
    void closeDataSets();

private:
    friend class IBCustomDataSet;
    friend class IBTransaction;
    std::unique_ptr<fb::Attachment> m_attachment;
    IBTransaction *m_defaultTransaction = nullptr;
    QList<IBCustomDataSet *> m_dataSets;
    QList<IBTransaction *> m_transactions;
};

} // namespace data
