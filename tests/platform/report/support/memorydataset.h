#pragma once

#include "platform/report/model/dataset.h"
#include "platform/text/formatsettings.h"

#include <QHash>
#include <QList>
#include <QVariant>

#include <functional>
#include <vector>

namespace report::test {

//! A small in-memory dataset for engine tests and benchmarks; each column may carry a display
//! function standing in for the field's display descriptor.
class MemoryDataSet : public DataSet
{
public:
    using Display = std::function<QString(const QVariant &)>;

    explicit MemoryDataSet(const QString &name) : m_name(name) {}

    void addField(const QString &name, Display display = {});
    void addRow(const QList<QVariant> &values);
    void clearRows();
    //! How the designer sees a column (pictures, display width); by default nothing is known.
    void setFieldLook(const QString &name, FieldLook look) { m_looks[name.toLower()] = look; }
    int cursor() const { return m_row; }

    QString name() const override { return m_name; }
    QStringList fieldNames() const override { return m_fields; }
    bool first() override;
    bool next() override;
    bool prior() override;
    bool eof() const override { return m_eof; }
    bool isEmpty() const override { return m_rows.empty(); }
    int recordCount() const override { return int(m_rows.size()); }
    QVariant value(int field) const override;
    QString displayText(int field) const override;
    FieldLook fieldLook(int field) const override { return m_looks.value(m_fields.value(field).toLower()); }

    //! "#,##0.00 €" as the program's amount descriptors show it (Spanish separators).
    static QString amount(const QVariant &v);
    //! The program's Spanish separators, pinned for tests that compare printed numbers.
    static text::FormatSettings spanish();

private:
    QString m_name;
    QStringList m_fields;
    std::vector<Display> m_display;
    QHash<QString, FieldLook> m_looks;
    std::vector<QList<QVariant>> m_rows;
    int m_row = 0;
    bool m_eof = true;
};

} // namespace report::test
