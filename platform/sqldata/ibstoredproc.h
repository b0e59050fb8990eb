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

//! An executable server procedure: its input parameters by name, and after execProc() its
//! output parameters.
class IBStoredProc : public QObject
{
    Q_OBJECT
public:
    explicit IBStoredProc(QObject *parent = nullptr);
    ~IBStoredProc() override;

    QString storedProcName;
    void setDatabase(IBDatabase *database);
    IBDatabase *database() const;
    void setTransaction(IBTransaction *transaction);
    IBTransaction *transaction() const;

    //! Reads the procedure's parameters from the server's catalogue and prepares the call.
    void prepare();
    void unprepare();
    bool prepared() const;

    QStringList inputNames() const { return m_inputs; }
    QStringList outputNames() const { return m_outputs; }
    void setParam(const QString &name, const QVariant &value);
    //! An output after execProc(), or the value given to an input.
    QVariant param(const QString &name) const;

    void execProc();

private:
    QPointer<IBDatabase> m_database;
    QPointer<IBTransaction> m_transaction;
    std::unique_ptr<fb::Statement> m_statement;
    QStringList m_inputs;
    QStringList m_outputs;
    QList<QVariant> m_inputValues;
    QList<QVariant> m_outputValues;
};

} // namespace data
