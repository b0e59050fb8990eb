/*
 * Answers which datasets and fields a layout can use, joining the offered datasets with the
 * layout's own queries. Offered datasets are asked directly each time, while query fields come
 * from a cache keyed by lower-case name. That cache must be filled, by learning the queries or
 * setting their fields, before those fields can be found.
 */
#include "platform/report/designer/fieldcatalog.h"

#include "platform/report/model/expression.h"

namespace report::designer {

FieldCatalog::FieldCatalog(const DataSetRegistry *offered, QueryDataSetFactory *queries, bool sortedFields)
    : m_offered(offered), m_queries(queries), m_sorted(sortedFields)
{
}

QStringList FieldCatalog::offeredNames() const
{
    return m_offered ? m_offered->availableDatasetNames() : QStringList();
}

QStringList FieldCatalog::dataSetNames(const Layout &layout) const
{
    QStringList names = offeredNames();
    // A query whose name matches an offered dataset, ignoring case, is not listed twice.
    for (const LayoutQuery &q : layout.queries) {
        if (!names.contains(q.name, Qt::CaseInsensitive))
            names.append(q.name);
    }
    return names;
}

QStringList FieldCatalog::fields(const QString &dataSet) const
{
    QStringList out;
    // An offered dataset wins over a query of the same name; an unknown name gives an empty list.
    if (DataSet *ds = m_offered ? m_offered->find(dataSet) : nullptr)
        out = ds->fieldNames();
    else
        out = m_queryFields.value(dataSet.toLower());
    if (m_sorted)
        out.sort(Qt::CaseInsensitive);
    return out;
}

bool FieldCatalog::hasField(const QString &dataSet, const QString &field) const
{
    return fields(dataSet).contains(field, Qt::CaseInsensitive);
}

DataSet::FieldLook FieldCatalog::fieldLook(const QString &dataSet, const QString &field) const
{
    DataSet *ds = m_offered ? m_offered->find(dataSet) : nullptr;
    const int index = ds ? ds->fieldIndex(field) : -1;
    return index >= 0 ? ds->fieldLook(index) : DataSet::FieldLook();
}

void FieldCatalog::setQueryFields(const QString &queryName, const QStringList &fields)
{
    m_queryFields.insert(queryName.toLower(), fields);
}

// Queries already cached are skipped, even if their SQL has changed since. One that fails to open
// leaves no entry, so the next call tries it again.
void FieldCatalog::learnQueries(const Layout &layout)
{
    if (!m_queries)
        return;
    for (const LayoutQuery &q : layout.queries) {
        if (m_queryFields.contains(q.name.toLower()))
            continue;
        QString error;
        if (std::unique_ptr<DataSet> ds = m_queries->open(q, parameterValues(q), &error))
            setQueryFields(q.name, ds->fieldNames());
    }
}

QList<QPair<QString, QVariant>> FieldCatalog::parameterValues(const LayoutQuery &query) const
{
    QList<QPair<QString, QVariant>> out;
    for (const QueryParameter &p : query.parameters) {
        QVariant value;
        const qsizetype dot = p.source.indexOf(QLatin1Char('.'));
        // For "Clientes.Codigo" the dot is at 8, giving dataset "Clientes" and field "Codigo"; a
        // missing or leading dot finds no dataset.
        if (DataSet *ds = m_offered && dot > 0 ? m_offered->find(p.source.left(dot)) : nullptr) {
            const int index = ds->fieldIndex(p.source.mid(dot + 1));
            if (index >= 0 && !ds->isEmpty())
                value = ds->value(index);
        }
        // Unresolved parameters are still added, with an invalid QVariant, so the list matches the
        // query's parameters in number and order.
        out.append({p.name, value});
    }
    return out;
}

bool FieldCatalog::checkExpression(const QString &text, const QString &masterDataSet, QString *error) const
{
    Expression e;
    if (!e.parse(text, error))
        return false;
    int slot = 0;
    // Binding here only tests names: known fields get slots 0, 1 and so on, unknown ones -1, and
    // no data is read.
    return e.bind(
        [&](const Expression::FieldRef &ref) {
            const QString ds = ref.dataSet.isEmpty() ? masterDataSet : ref.dataSet;
            return !ds.isEmpty() && hasField(ds, ref.field) ? slot++ : -1;
        },
        error);
}

} // namespace report::designer
