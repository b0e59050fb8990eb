/*
 * Builds the expression editor in code and lets it close with acceptance only when the text passes
 * the field catalog's check. Double-clicks in the field tree and the function list write into one
 * text box, which is also what gets checked. The check button and the accept button share the same
 * routine, so both judge the text by the same rules and report in the same label.
 */
#include "platform/report/designer/expressiondialog.h"

#include "platform/report/designer/fieldcatalog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace report::designer {

// The catalog is kept as a plain pointer and used again at each check, so it must outlive the
// dialog.
ExpressionDialog::ExpressionDialog(const FieldCatalog *catalog, const QStringList &dataSets, const QString &masterDataSet,
                                   QWidget *parent)
    : QDialog(parent), m_catalog(catalog), m_master(masterDataSet), m_text(new QPlainTextEdit(this)),
      m_fields(new QTreeWidget(this)), m_message(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Expresión"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Expresión:"), this), 0, 0, 1, 2);
    m_text->setObjectName(QStringLiteral("expresion"));
    // Tab moves to the next control instead of putting a tab character into the expression.
    m_text->setTabChangesFocus(true);
    m_text->setMaximumHeight(80);
    grid->addWidget(m_text, 1, 0, 1, 2);
    m_message->setObjectName(QStringLiteral("mensaje"));
    m_message->setWordWrap(true);
    grid->addWidget(m_message, 2, 0, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("Campos:"), this), 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("Funciones:"), this), 3, 1);
    m_fields->setHeaderHidden(true);
    // Fields are read once, here, so names the catalog learns later do not show in an open dialog.
    // Datasets are top-level items and fields their children, which the double-click handler
    // relies on.
    for (const QString &ds : dataSets) {
        auto *top = new QTreeWidgetItem(m_fields, {ds});
        for (const QString &f : catalog->fields(ds))
            new QTreeWidgetItem(top, {f});
    }
    grid->addWidget(m_fields, 4, 0);
    auto *functions = new QListWidget(this);
    functions->addItems({QStringLiteral("SUM()"), QStringLiteral("COUNT"), QStringLiteral("AVG()"), QStringLiteral("MIN()"),
                         QStringLiteral("MAX()"), QStringLiteral("IF(, , )"), QStringLiteral("UPPER()"), QStringLiteral("LOWER()"),
                         QStringLiteral("TRIM()"), QStringLiteral("COPY(, , )"), QStringLiteral("LENGTH()"), QStringLiteral("STR()"),
                         QStringLiteral("FORMATFLOAT('', )"), QStringLiteral("FORMATDATETIME('', )"), QStringLiteral("INT()"),
                         QStringLiteral("FRAC()"), QStringLiteral("ABS()"), QStringLiteral("ROUND(, )"), QStringLiteral("ISNULL()"),
                         QStringLiteral("DATE"), QStringLiteral("TIME"), QStringLiteral("NOW"), QStringLiteral("PAGE"),
                         QStringLiteral("PAGECOUNT"), QStringLiteral("TITLE")});
    grid->addWidget(functions, 4, 1);

    // A dataset item has no parent and inserts nothing; a field "Total" under "Lineas" inserts
    // "Lineas.Total" at the cursor, replacing any selected text.
    connect(m_fields, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item->parent())
            m_text->insertPlainText(item->parent()->text(0) + QLatin1Char('.') + item->text(0));
        m_text->setFocus();
    });
    // The entry goes in exactly as listed, so after "SUM()" the cursor stands behind the closing
    // parenthesis.
    connect(functions, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        m_text->insertPlainText(item->text());
        m_text->setFocus();
    });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    // The action role emits neither accepted nor rejected, so checking leaves the dialog open.
    QPushButton *checkButton = buttons->addButton(QStringLiteral("Comprobar"), QDialogButtonBox::ActionRole);
    checkButton->setObjectName(QStringLiteral("comprobar"));
    connect(checkButton, &QPushButton::clicked, this, &ExpressionDialog::check);
    connect(buttons, &QDialogButtonBox::accepted, this, &ExpressionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ExpressionDialog::reject);
    grid->addWidget(buttons, 5, 0, 1, 2);
    resize(560, 420);
}

QString ExpressionDialog::expression() const { return m_text->toPlainText().trimmed(); }
void ExpressionDialog::setExpression(const QString &text) { m_text->setPlainText(text); }
QString ExpressionDialog::message() const { return m_message->text(); }

// An unqualified field is looked up in the master dataset given at construction.
bool ExpressionDialog::check()
{
    QString error;
    const bool ok = m_catalog->checkExpression(expression(), m_master, &error);
    m_message->setStyleSheet(ok ? QStringLiteral("color: #006000") : QStringLiteral("color: #C00000"));
    m_message->setText(ok ? QStringLiteral("Expresión correcta.") : error);
    return ok;
}

// Overriding accept puts the check before the base class closes the dialog; cancelling goes
// through reject and skips it.
void ExpressionDialog::accept()
{
    if (check())
        QDialog::accept();
}

} // namespace report::designer
