#pragma once

#include "platform/sqldata/ibcustomdataset.h"

#include <QHash>
#include <QVariant>

#include <optional>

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
    //! Edits of one row by two programs. A select of the row (its stored columns, and its version
    //! as the column VERSIONFILA) keyed by ":OLD_<key>" parameters; modifySQL then carries the
    //! condition on ":OLD_VERSIONFILA". An edit reads the row again as it starts, so the record
    //! shows what is stored, and keeps its version; the post writes only a row nobody changed
    //! since. A row changed or deleted meanwhile, or held by another program's pending change,
    //! gives the lock-conflict error ("Coincidencia en el uso del registro"): the record stays in
    //! edit with its changes and takes the row's new version, so that a second post, made
    //! knowingly, writes over (the other program's changes stay in the fields this user did not
    //! change); cancelling gives them up.
    QString rowVersionSQL;

    void setSelectSQL(const QString &sql);

protected:
    QString selectText() const override { return selectSQL; }
    void doOnNewRecord() override;
    void doBeforeEdit() override;
    void doAfterEdit() override;
    void internalPost() override;
    void internalDelete() override;

private:
    int run(const QString &sql, bool withOldValues);
    enum class StoredRow { VersionOnly, Load, Merge };
    //! Reads the stored row through rowVersionSQL: its version, none when the row is gone. Load
    //! puts its columns into the record being edited; Merge only into the fields this user has
    //! not changed since the edit began.
    std::optional<QVariant> readStoredRow(StoredRow use);
    void bindFields(fb::Statement &st, bool withOldValues);
    void refreshRecord();
    void applyGenerator();
    QHash<QString, QVariant> m_oldValues; // upper-cased field name -> value before the edit
    QHash<QString, QVariant> m_readValues; // upper-cased field name -> stored value the edit started from
};

} // namespace data
