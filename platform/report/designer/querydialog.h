#pragma once

#include "platform/report/model/layoutquery.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace report::designer {

class DesignerDocument;
class FieldCatalog;

//! "Consultas": writes one of the layout's own SELECT datasets and tries it on the session
//! database (read-only). "Aceptar" tries it too: a query the server refuses keeps the dialog
//! open with the server's message, so no broken query enters the layout.
class QueryDialog : public QDialog
{
    Q_OBJECT

public:
    //! index: the query being changed, or -1 for a new one.
    QueryDialog(const DesignerDocument *doc, FieldCatalog *catalog, int index, QWidget *parent = nullptr);

    LayoutQuery query() const;
    int queryIndex() const { return m_index; }
    void setName(const QString &name);
    void setSql(const QString &sql);
    void setParameters(const QList<QueryParameter> &parameters);

    //! Runs the query with the parameters' current values; shows the first rows or the error.
    bool test();
    QString message() const;
    QStringList fieldNames() const { return m_fields; }
    int rowsShown() const;

    void accept() override;

private:
    void showMessage(const QString &text, bool ok);

    const DesignerDocument *m_doc;
    FieldCatalog *m_catalog;
    int m_index;
    LayoutQuery m_original;
    QLineEdit *m_name;
    QPlainTextEdit *m_sql;
    QTableWidget *m_params;
    QTableWidget *m_result;
    QLabel *m_message;
    QStringList m_fields;
};

} // namespace report::designer
