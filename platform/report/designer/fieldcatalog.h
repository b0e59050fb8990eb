#pragma once

#include "platform/report/model/datasetregistry.h"
#include "platform/report/model/layout.h"

#include <QHash>
#include <QStringList>

namespace report::designer {

//! What the designer knows about data: the datasets the caller offers, in the order offered, and the
//! layout's own queries with the fields learned by running them. Field lists come sorted when asked.
class FieldCatalog
{
public:
    FieldCatalog(const DataSetRegistry *offered, QueryDataSetFactory *queries, bool sortedFields);

    const DataSetRegistry *offered() const { return m_offered; }
    QueryDataSetFactory *queryFactory() const { return m_queries; }

    QStringList offeredNames() const;
    //! Offered names, then the layout's queries.
    QStringList dataSetNames(const Layout &layout) const;
    QStringList fields(const QString &dataSet) const;
    bool hasField(const QString &dataSet, const QString &field) const;
    //! How an offered dataset shows a field (pictures, width, caption); nothing known for queries.
    DataSet::FieldLook fieldLook(const QString &dataSet, const QString &field) const;

    void setQueryFields(const QString &queryName, const QStringList &fields);
    //! Runs every layout query whose fields are not known yet; a query that fails stays without fields.
    void learnQueries(const Layout &layout);
    //! Values for a query's parameters: the current row of the dataset each one names ("dataset.field").
    QList<QPair<QString, QVariant>> parameterValues(const LayoutQuery &query) const;

    //! Parses an expression and checks every field it names; bare names are fields of the master dataset.
    bool checkExpression(const QString &text, const QString &masterDataSet, QString *error) const;

private:
    const DataSetRegistry *m_offered;
    QueryDataSetFactory *m_queries;
    bool m_sorted;
    QHash<QString, QStringList> m_queryFields;  // lower-case name
};

} // namespace report::designer
