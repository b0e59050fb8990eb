/*
 * Holds rows of variants in memory and walks them with a row index and an end flag. addRow()
 * leaves both alone and the flag starts true, so a walk begins with first(). Texts come from
 * value(), passed through the column's display function where there is one.
 */
#include "tests/platform/report/support/memorydataset.h"

#include "platform/text/numberformat.h"

namespace report::test {

void MemoryDataSet::addField(const QString &name, Display display)
{
    m_fields.append(name);
    m_display.push_back(std::move(display));
}

void MemoryDataSet::addRow(const QList<QVariant> &values)
{
    m_rows.push_back(values);
}

void MemoryDataSet::clearRows()
{
    m_rows.clear();
    m_row = 0;
    m_eof = true;
}

bool MemoryDataSet::first()
{
    m_row = 0;
    m_eof = m_rows.empty();
    return !m_eof;
}

bool MemoryDataSet::next()
{
    if (m_row + 1 >= int(m_rows.size())) {
        // The index stays on the last row: with 3 rows, next() from row 2 gives false and value()
        // still reads row 2.
        m_eof = true;
        return false;
    }
    ++m_row;
    return true;
}

bool MemoryDataSet::prior()
{
    m_eof = false;
    if (m_row == 0)
        return false;
    --m_row;
    return true;
}

QVariant MemoryDataSet::value(int field) const
{
    if (m_rows.empty() || field < 0)
        return QVariant();
    const QList<QVariant> &row = m_rows[size_t(m_row)];
    // A row may hold fewer values than there are fields; the rest read as null.
    return field < row.size() ? row[field] : QVariant();
}

QString MemoryDataSet::displayText(int field) const
{
    const QVariant v = value(field);
    if (field >= 0 && size_t(field) < m_display.size() && m_display[size_t(field)])
        return m_display[size_t(field)](v);
    return v.toString();
}

QString MemoryDataSet::amount(const QVariant &v)
{
    return text::formatFloat(u"#,##0.00 €", v.toDouble(), spanish());
}

text::FormatSettings MemoryDataSet::spanish()
{
    text::FormatSettings s;
    s.decimalSeparator = QLatin1Char(',');
    s.thousandSeparator = QLatin1Char('.');
    return s;
}

} // namespace report::test
