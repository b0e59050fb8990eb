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
    const QString mask = m_masks.value(field);
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return mask.isEmpty() ? text::floatToStr(v.toDouble(), m_format) : text::formatFloat(mask, v.toDouble(), m_format);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return mask.isEmpty() ? v.toString() : text::formatFloat(mask, v.toDouble(), m_format);
    case QMetaType::QDateTime:
        return text::dateTimeToStr(v.toDateTime(), m_format);
    case QMetaType::QDate:
        return text::dateToStr(v.toDate(), m_format);
    default:
        return v.toString();
    }
}

void QueryResultDataSet::setDisplay(const QStringList &masks, const text::FormatSettings &fs)
{
    m_masks = masks;
    m_format = fs;
}

DataSet::FieldLook QueryResultDataSet::fieldLook(int field) const
{
    FieldLook look;
    for (const QList<QVariant> &row : m_rows) {
        const QVariant v = row.value(field);
        if (!v.isNull()) {
            look.picture = v.typeId() == QMetaType::QByteArray;
            break;
        }
    }
    return look;
}

} // namespace report
