#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace report {

//! The narrow view of a dataset the report engine reads through: a cursor over rows whose
//! values come raw (for expressions) and as display text (as the field's descriptor shows it).
//! next() at the last row sets eof() and leaves the row current, as the program's datasets do.
class DataSet
{
public:
    virtual ~DataSet() = default;

    virtual QString name() const = 0;
    virtual QStringList fieldNames() const = 0;
    //! Field position by name without regard to case; -1 when the dataset has no such field.
    virtual int fieldIndex(const QString &fieldName) const;

    virtual bool first() = 0;   //!< false when there are no rows
    virtual bool next() = 0;    //!< false (and eof) when the current row was the last
    virtual bool prior() = 0;   //!< false at the first row
    virtual bool eof() const = 0;
    virtual bool isEmpty() const = 0;
    virtual int recordCount() const = 0;  //!< -1 when not known

    //! A run is about to read the dataset, and the run is over (whether it worked or not). The
    //! engine calls both once per run, around every row it reads: a dataset others show may keep
    //! them still meanwhile and put its cursor back afterwards.
    virtual void beginRun() {}
    virtual void endRun() {}

    virtual QVariant value(int field) const = 0;     //!< pictures come as QByteArray
    virtual QString displayText(int field) const = 0;

    //! What the designer needs to place a field: whether it holds pictures (bytes), how many
    //! characters wide it shows (0: not known) and its column caption (empty: the field's name).
    struct FieldLook {
        bool picture = false;
        int displayWidth = 0;
        QString caption;
    };
    virtual FieldLook fieldLook(int field) const
    {
        Q_UNUSED(field);
        return {};
    }
};

} // namespace report
