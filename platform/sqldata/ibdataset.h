#pragma once

#include "platform/sqldata/ibcustomdataset.h"

#include <QHash>

namespace fb {
class Statement;
}

namespace data {

//! How a generator numbers a key field.
struct GeneratorField
{
    enum class Apply { OnNewRecord, OnPost };
    QString field;
    QString generator;
    int incrementBy = 1;
    Apply apply = Apply::OnNewRecord;
    bool isSet() const { return !field.isEmpty() && !generator.isEmpty(); }
};

//! An editable dataset: a select plus the insert, modify, delete and refresh statements that
//! write each posted or deleted record to the server at once. Statement parameters name fields
//! (":NOMBRE") or the values the record had before the edit (":OLD_NOMBRE").
class IBDataSet : public IBCustomDataSet
{
    Q_OBJECT
public:
    explicit IBDataSet(QObject *parent = nullptr);

    QString selectSQL;
    QString insertSQL;
    QString modifySQL;
    QString deleteSQL;
    QString refreshSQL;
    GeneratorField generatorField;
    //! After a posted insert or update the record is read back through refreshSQL, so that
    //! what the server set (triggers, defaults, joined names) shows at once.
    bool forcedRefresh = false;

    void setSelectSQL(const QString &sql);

protected:
    QString selectText() const override { return selectSQL; }
    void doOnNewRecord() override;
    void doBeforeEdit() override;
    void internalPost() override;
    void internalDelete() override;

private:
    void run(const QString &sql, bool withOldValues);
    void bindFields(fb::Statement &st, bool withOldValues);
    void refreshRecord();
    void applyGenerator();
    QHash<QString, QVariant> m_oldValues; // upper-cased field name -> value before the edit
};

} // namespace data
