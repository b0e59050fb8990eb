/*
 * Writes posted and deleted records to the server and detects edits that collide with another
 * program's. As an edit starts, the field values are kept in m_oldValues; with rowVersionSQL set,
 * the stored row is then read into the record and kept in m_readValues as the base for a later
 * merge. Posting runs the insert or modify statement, whose parameters bindFields() resolves from
 * the fields or from m_oldValues. Both tables are cleared only after a post succeeds, so a failed
 * one can be repeated.
 */
#include "platform/sqldata/ibdataset.h"

#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibtransaction.h"
#include "platform/sqldata/recorddeleted.h"

namespace data {

IBDataSet::IBDataSet(QObject *parent) : IBCustomDataSet(parent) {}

// Use this rather than assigning selectSQL: the direct assignment does not call sqlChanged(),
// which is what asks for a new prepare.
void IBDataSet::setSelectSQL(const QString &sql)
{
    sqlChanged();
    selectSQL = sql;
}

// Without a matching field no number is drawn. A drawn number is not given back by a rollback or a
// cancelled record, so the keys may have gaps.
void IBDataSet::applyGenerator()
{
    Field *f = findField(generatorField.field);
    if (!f)
        return;
    IBTransaction *tr = transaction();
    if (!tr->inTransaction())
        tr->startTransaction();
    const std::int64_t id = database()->attachment().generatorValue(tr->transaction(), generatorField.generator,
                                                                     generatorField.incrementBy);
    setFieldValueInternal(*f, QVariant(qint64(id)));
}

void IBDataSet::doOnNewRecord()
{
    m_oldValues.clear();
    m_readValues.clear();
    // Numbered before the base handler runs, which therefore already finds the key in the record.
    if (generatorField.isSet() && generatorField.apply == GeneratorField::Apply::OnNewRecord)
        applyGenerator();
    IBCustomDataSet::doOnNewRecord();
}

// Taken before doAfterEdit() reads the stored row, because the ":OLD_" key parameters of
// rowVersionSQL are bound from these values.
void IBDataSet::doBeforeEdit()
{
    IBCustomDataSet::doBeforeEdit();
    m_oldValues.clear();
    m_readValues.clear();
    for (int i = 0; i < fieldCount(); ++i) {
        Field *f = field(i);
        if (f->fieldKind() == FieldKind::Data)
            m_oldValues.insert(f->fieldName().toUpper(), f->value());
    }
}

void IBDataSet::doAfterEdit()
{
    if (!rowVersionSQL.trimmed().isEmpty()) {
        const std::optional<QVariant> version = readStoredRow(StoredRow::Load);
        if (!version) {
            cancel();
            throw fb::Error(QStringLiteral("%1: otro usuario ha borrado el registro.").arg(objectName()),
                            {fb::gds::LockConflict});
        }
        // Kept among the old values so that ":OLD_VERSIONFILA" in modifySQL resolves to it, even
        // when the dataset has no such field.
        m_oldValues.insert(QStringLiteral("VERSIONFILA"), *version);
        // What the edit started from: a field still holding it was not changed by this user.
        m_readValues.clear();
        for (int i = 0; i < fieldCount(); ++i) {
            Field *f = field(i);
            if (f->fieldKind() == FieldKind::Data)
                m_readValues.insert(f->fieldName().toUpper(), f->value());
        }
    }
    IBCustomDataSet::doAfterEdit();
}

// Fetches one row. An empty optional means that there was no row, while a row without a
// VERSIONFILA column returns an optional holding an invalid QVariant; callers must test the
// optional, not the value.
std::optional<QVariant> IBDataSet::readStoredRow(StoredRow use)
{
    IBTransaction *tr = transaction();
    if (!tr->inTransaction())
        tr->startTransaction();
    fb::Statement st(database()->attachment());
    st.prepare(tr->transaction(), rowVersionSQL);
    bindFields(st, true);
    st.execute(tr->transaction());
    if (!st.fetch())
        return std::nullopt;
    QVariant version;
    for (int i = 0; i < st.columnCount(); ++i) {
        const QString alias = st.column(i).alias;
        if (alias.compare(QLatin1String("VERSIONFILA"), Qt::CaseInsensitive) == 0) {
            version = st.value(i);
            continue;
        }
        Field *f = use == StoredRow::VersionOnly ? nullptr : findField(alias);
        if (!f || f->fieldKind() != FieldKind::Data)
            continue;
        if (use == StoredRow::Merge) {
            // Another program's change stays where this user changed nothing.
            const QString key = f->fieldName().toUpper();
            // Say the edit started from 5 and another program stored 9. A field now holding 7 was
            // changed by this user and keeps 7; one still holding 5 takes 9.
            if (m_readValues.contains(key) && f->value() != m_readValues.value(key))
                continue;
            // The merged value becomes the new base. Without this, a second merge would take the 9
            // for this user's own change and hold on to it.
            m_readValues.insert(key, st.value(i));
        }
        setFieldValueInternal(*f, st.value(i));
    }
    st.closeCursor();
    return version;
}

// For ":OLD_NOMBRE" the prefix is cut and NOMBRE looked up: first in m_oldValues when
// withOldValues is set, then as a field with its current value. Failing both, a field really
// called OLD_NOMBRE is tried, and after that the name is an error. So with "Ana" edited to "Eva",
// the update binds "Ana" and the refresh "Eva".
void IBDataSet::bindFields(fb::Statement &st, bool withOldValues)
{
    for (const QString &name : st.parameterNames()) {
        const QString upper = name.toUpper();
        if (upper.startsWith(QLatin1String("OLD_"))) {
            const QString base = upper.mid(4);
            if (withOldValues && m_oldValues.contains(base)) {
                st.setParameter(name, m_oldValues.value(base));
                continue;
            }
            if (Field *f = findField(base)) {
                st.setParameter(name, f->value());
                continue;
            }
        }
        Field *f = findField(name);
        if (!f)
            throw fb::Error(QStringLiteral("%1: la sentencia usa el campo desconocido %2").arg(objectName(), name));
        st.setParameter(name, f->value());
    }
}

// Returns the number of affected rows, from which internalPost() recognises a collision.
int IBDataSet::run(const QString &sql, bool withOldValues)
{
    if (sql.trimmed().isEmpty())
        throw fb::Error(QStringLiteral("%1: no tiene sentencia para grabar").arg(objectName()));
    IBTransaction *tr = transaction();
    if (!tr->inTransaction())
        tr->startTransaction();
    fb::Statement st(database()->attachment());
    st.prepare(tr->transaction(), sql);
    bindFields(st, withOldValues);
    st.execute(tr->transaction());
    return st.rowsAffected();
}

// Relies on run() having just started the transaction. Old values are not used, since a post that
// changed the key must find the row under its new one.
void IBDataSet::refreshRecord()
{
    IBTransaction *tr = transaction();
    fb::Statement st(database()->attachment());
    st.prepare(tr->transaction(), refreshSQL);
    bindFields(st, false);
    st.execute(tr->transaction());
    if (!st.fetch())
        return; // the row is no longer visible: the record keeps what was posted
    for (int i = 0; i < st.columnCount(); ++i) {
        Field *f = findField(st.column(i).alias);
        if (f && f->fieldKind() == FieldKind::Data)
            setFieldValueInternal(*f, st.value(i));
    }
    st.closeCursor();
}

// A modify that touches no row counts as a collision only when rowVersionSQL is set. Every throw
// here comes before the base internalPost(), so the record is not taken as posted.
void IBDataSet::internalPost()
{
    if (state() == State::Insert) {
        // Drawn before run(), because insertSQL binds the key from the field.
        if (generatorField.isSet() && generatorField.apply == GeneratorField::Apply::OnPost)
            applyGenerator();
        run(insertSQL, false);
    } else if (run(modifySQL, true) == 0 && !rowVersionSQL.trimmed().isEmpty()) {
        // Changed or deleted by another program since this edit began: nothing was written. The
        // record keeps this user's changes, takes the other program's in the fields this user did
        // not change, and the stored version: a second post, made knowingly, loses neither.
        const std::optional<QVariant> version = readStoredRow(StoredRow::Merge);
        if (!version)
            throw RecordDeleted(QStringLiteral("%1: otro usuario ha borrado el registro desde que empezó a editarlo: "
                                               "sus cambios no se pueden grabar.")
                                    .arg(objectName()));
        // If the edit began at version 3 and the row is now at 4, the first post matched nothing.
        // The repeated one binds 4 and succeeds unless the row has changed again.
        m_oldValues.insert(QStringLiteral("VERSIONFILA"), *version);
        throw fb::Error(QStringLiteral("%1: otro usuario ha modificado o borrado el registro desde que empezó a "
                                       "editarlo. Grabe de nuevo para escribir sus cambios encima de los suyos, o "
                                       "cancele para descartarlos.")
                            .arg(objectName()),
                        {fb::gds::LockConflict});
    }
    if (forcedRefresh && !refreshSQL.trimmed().isEmpty())
        refreshRecord();
    IBCustomDataSet::internalPost();
    m_oldValues.clear();
    m_readValues.clear();
}

void IBDataSet::internalDelete()
{
    m_oldValues.clear();
    m_readValues.clear();
    // The server goes first: if it refuses the delete, the error skips the base call that removes
    // the record here.
    run(deleteSQL, false);
    IBCustomDataSet::internalDelete();
}

} // namespace data
