/*
 * Keeps a select as lines of text for a dataset made read-only at construction; both setters end
 * in sqlChanged().
 */
#include "platform/sqldata/ibquery.h"

namespace data {

IBQuery::IBQuery(QObject *parent) : IBCustomDataSet(parent)
{
    setReadOnly(true);
}

void IBQuery::setSql(const QStringList &lines)
{
    sqlChanged();
    m_sql = lines;
}

void IBQuery::setSql(const QString &text)
{
    setSql(text.split(QLatin1Char('\n')));
}

} // namespace data
