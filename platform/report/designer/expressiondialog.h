#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QTreeWidget;

namespace report::designer {

class FieldCatalog;

//! Writes and checks an expression (expression controls, calculated fields, print conditions):
//! fields and functions are inserted from lists; "Comprobar" and "Aceptar" parse the text and
//! check every field it names, and an expression that fails keeps the dialog open with the reason.
class ExpressionDialog : public QDialog
{
    Q_OBJECT

public:
    ExpressionDialog(const FieldCatalog *catalog, const QStringList &dataSets, const QString &masterDataSet,
                     QWidget *parent = nullptr);

    QString expression() const;
    void setExpression(const QString &text);
    //! Checks the text; the message (or "Expresión correcta.") shows under it.
    bool check();
    QString message() const;

    void accept() override;

private:
    const FieldCatalog *m_catalog;
    QString m_master;
    QPlainTextEdit *m_text;
    QTreeWidget *m_fields;
    QLabel *m_message;
};

} // namespace report::designer
