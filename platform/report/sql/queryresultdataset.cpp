#include "platform/report/sql/queryresultdataset.h"

#include "platform/text/dateformat.h"
#include "platform/text/numberformat.h"

#include <QDateTime>

namespace report {

QueryResultDataSet::QueryResultDataSet(const QString &name, const QStringList &fieldNames, std::vector<QList<QVariant>> rows)
    : m_name(name), m_fields(fieldNames), m_rows(std::move(rows))
{
    m_eof = m_rows.empty();
}

bool QueryResultDataSet::first()
{
    m_row = 0;
    m_eof = m_rows.empty();
    return !m_eof;
}

bool QueryResultDataSet::next()
{
    if (m_row + 1 >= int(m_rows.size())) {
        m_eof = true;
        return false;
    }
    ++m_row;
    return true;
}

bool QueryResultDataSet::prior()
{
    m_eof = false;
    if (m_row <= 0)
        return false;
    --m_row;
    return true;
}

QVariant QueryResultDataSet::value(int field) const
{
    if (m_rows.empty() || field < 0 || field >= m_fields.size())
        return QVariant();
    return m_rows[size_t(m_row)].value(field);
}

QString QueryResultDataSet::displayText(int field) const
{
    const QVariant v = value(field);
    if (v.isNull() || !v.isValid())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
        return text::floatToStr(v.toDouble());
    case QMetaType::QDateTime:
        return text::dateTimeToStr(v.toDateTime());
    default:
        return v.toString();
    }
}

} // namespace report
