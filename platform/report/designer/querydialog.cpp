/*
 * Lets the user write a query, try it and hand it back as a LayoutQuery. The constructor fills the
 * widgets from the query at the given index, or proposes a fresh name for a new one. query() reads
 * the widgets back, test() opens that result through the catalog's factory and shows its first
 * rows, and accept() checks the name and then runs test() before the dialog closes. Failures go to
 * the message label and leave the dialog open. The document is only read here, so the edited query
 * leaves through query().
 */
#include "platform/report/designer/querydialog.h"

#include "platform/report/designer/designerdocument.h"
#include "platform/report/designer/fieldcatalog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace report::designer {
namespace {
// Limits the rows test() copies into the result table, not the total it reports.
constexpr int kRowsShown = 50;
}

QueryDialog::QueryDialog(const DesignerDocument *doc, FieldCatalog *catalog, int index, QWidget *parent)
    : QDialog(parent), m_doc(doc), m_catalog(catalog), m_index(index), m_name(new QLineEdit(this)), m_sql(new QPlainTextEdit(this)),
      m_params(new QTableWidget(0, 2, this)), m_result(new QTableWidget(this)), m_message(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Consultas"));
    // The stored query is kept as the base for query() and for the rename check in accept(). A
    // zero or positive index must be a valid position in the layout's queries.
    if (index >= 0)
        m_original = doc->layout().queries.at(index);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_name->setObjectName(QStringLiteral("nombre"));
    form->addRow(QStringLiteral("Nombre:"), m_name);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("SQL:"), this));
    m_sql->setObjectName(QStringLiteral("sql"));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    m_sql->setFont(mono);
    layout->addWidget(m_sql, 2);

    layout->addWidget(new QLabel(QStringLiteral("Parámetros (valor tomado de conjunto.campo):"), this));
    m_params->setObjectName(QStringLiteral("parametros"));
    m_params->setHorizontalHeaderLabels({QStringLiteral("Parámetro"), QStringLiteral("Origen")});
    m_params->horizontalHeader()->setStretchLastSection(true);
    m_params->verticalHeader()->hide();
    m_params->setMaximumHeight(100);
    auto *paramRow = new QHBoxLayout;
    paramRow->addWidget(m_params, 1);
    auto *paramButtons = new QVBoxLayout;
    auto *addParam = new QPushButton(QStringLiteral("Añadir"), this);
    auto *removeParam = new QPushButton(QStringLiteral("Quitar"), this);
    paramButtons->addWidget(addParam);
    paramButtons->addWidget(removeParam);
    paramButtons->addStretch();
    paramRow->addLayout(paramButtons);
    layout->addLayout(paramRow);
    connect(addParam, &QPushButton::clicked, this, [this] { m_params->insertRow(m_params->rowCount()); });
    connect(removeParam, &QPushButton::clicked, this, [this] {
        // currentRow() is -1 when no cell is current, and then there is nothing to remove.
        if (m_params->currentRow() >= 0)
            m_params->removeRow(m_params->currentRow());
    });

    m_message->setObjectName(QStringLiteral("mensaje"));
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_message);
    m_result->setObjectName(QStringLiteral("resultado"));
    m_result->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_result, 3);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    QPushButton *testButton = buttons->addButton(QStringLiteral("Probar"), QDialogButtonBox::ActionRole);
    testButton->setObjectName(QStringLiteral("probar"));
    connect(testButton, &QPushButton::clicked, this, &QueryDialog::test);
    connect(buttons, &QDialogButtonBox::accepted, this, &QueryDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QueryDialog::reject);
    layout->addWidget(buttons);

    // A changed query goes through the public setters, which need the widgets built above. A new
    // one gets a proposed name and starts with empty SQL and no parameters.
    if (index >= 0) {
        setName(m_original.name);
        setSql(m_original.sql);
        setParameters(m_original.parameters);
    } else {
        setName(doc->uniqueName(QStringLiteral("Consulta")));
    }
    resize(640, 560);
}

void QueryDialog::setName(const QString &name) { m_name->setText(name); }
void QueryDialog::setSql(const QString &sql) { m_sql->setPlainText(sql); }

void QueryDialog::setParameters(const QList<QueryParameter> &parameters)
{
    // Old rows go first, so a second call replaces the parameters and does not add to them.
    m_params->setRowCount(0);
    for (const QueryParameter &p : parameters) {
        const int r = m_params->rowCount();
        m_params->insertRow(r);
        m_params->setItem(r, 0, new QTableWidgetItem(p.name));
        m_params->setItem(r, 1, new QTableWidgetItem(p.source));
    }
}

LayoutQuery QueryDialog::query() const
{
    // Starting from the original carries over whatever the widgets do not edit; for a new query it
    // is a default LayoutQuery.
    LayoutQuery q = m_original;
    q.name = m_name->text().trimmed();
    q.sql = m_sql->toPlainText().trimmed();
    q.parameters.clear();
    for (int r = 0; r < m_params->rowCount(); ++r) {
        // insertRow() creates no items, so a cell of a row added with the button is null until
        // something is typed there. Rows without a name are dropped, while a name without a source
        // is kept for test() to check.
        const QString name = m_params->item(r, 0) ? m_params->item(r, 0)->text().trimmed() : QString();
        const QString source = m_params->item(r, 1) ? m_params->item(r, 1)->text().trimmed() : QString();
        if (!name.isEmpty())
            q.parameters.append({name, source});
    }
    return q;
}

QString QueryDialog::message() const { return m_message->text(); }
int QueryDialog::rowsShown() const { return m_result->rowCount(); }

void QueryDialog::showMessage(const QString &text, bool ok)
{
    m_message->setStyleSheet(ok ? QStringLiteral("color: #006000") : QStringLiteral("color: #C00000"));
    m_message->setText(text);
}

// Works on what the widgets hold now, saved or not. The SQL text, the parameter sources and the
// connection are checked before anything is opened, and each failure shows its reason and returns
// false.
bool QueryDialog::test()
{
    // The old result goes before the checks, so a failed try leaves no rows or field names of an
    // earlier one. clear() keeps the table's size, hence the two resets.
    m_result->clear();
    m_result->setRowCount(0);
    m_result->setColumnCount(0);
    m_fields.clear();
    const LayoutQuery q = query();
    if (q.sql.isEmpty()) {
        showMessage(QStringLiteral("Escriba la consulta."), false);
        return false;
    }
    for (const QueryParameter &p : q.parameters) {
        // The source is split at its first dot: A.B.C gives dataset A and field B.C, and a source
        // without a dot gives an empty field.
        const QString ds = p.source.section(QLatin1Char('.'), 0, 0);
        const QString field = p.source.section(QLatin1Char('.'), 1);
        if (!m_catalog->hasField(ds, field)) {
            showMessage(QStringLiteral("El parámetro \"%1\" toma su valor de \"%2\", que no existe.").arg(p.name, p.source), false);
            return false;
        }
    }
    QueryDataSetFactory *factory = m_catalog->queryFactory();
    if (!factory) {
        showMessage(QStringLiteral("No hay conexión con la base de datos."), false);
        return false;
    }
    QString error;
    // The dataset lives only until this method returns, so field names and cell texts are copied
    // out of it.
    std::unique_ptr<DataSet> ds = factory->open(q, m_catalog->parameterValues(q), &error);
    if (!ds) {
        showMessage(error, false);
        return false;
    }
    m_fields = ds->fieldNames();
    m_result->setColumnCount(int(m_fields.size()));
    m_result->setHorizontalHeaderLabels(m_fields);
    int rows = 0;
    // first() already stands on a row, so the loop fills it before moving on. The limit is tested
    // before next(): with 120 rows it stops after row 50 without another step, and the message
    // gives 120 rows with 50 shown.
    if (ds->first()) {
        do {
            m_result->insertRow(rows);
            for (int c = 0; c < m_fields.size(); ++c)
                m_result->setItem(rows, c, new QTableWidgetItem(ds->displayText(c)));
            ++rows;
        } while (rows < kRowsShown && ds->next());
    }
    const int total = ds->recordCount();
    showMessage(total > rows ? QStringLiteral("Consulta correcta: %1 filas (se muestran %2).").arg(total).arg(rows)
                             : QStringLiteral("Consulta correcta: %1 filas.").arg(total),
                true);
    return true;
}

// Checks run from the cheapest to the query itself, and QDialog::accept() is reached only when all
// pass.
void QueryDialog::accept()
{
    // A letter or underscore comes first, then letters, digits or underscores, in ASCII only:
    // Total_2 passes, 2Total and A.B do not. A dot in the name would upset the split of
    // dataset.field at the first dot.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString name = m_name->text().trimmed();
    if (!identifier.match(name).hasMatch()) {
        showMessage(QStringLiteral("\"%1\" no es un nombre válido para la consulta.").arg(name), false);
        return;
    }
    // A new query is always looked up. A changed one is looked up only if its name differs by more
    // than case, so keeping its own name is no clash.
    const bool renamed = m_index < 0 || name.compare(m_original.name, Qt::CaseInsensitive) != 0;
    if (renamed && m_doc->nameInUse(name)) {
        showMessage(QStringLiteral("Ya existe un componente llamado \"%1\".").arg(name), false);
        return;
    }
    // This runs for an unchanged name too. offered() may be null, and then there are no program
    // datasets to compare with.
    if (m_catalog->offered() && m_catalog->offered()->find(name)) {
        showMessage(QStringLiteral("\"%1\" es el nombre de un conjunto de datos del programa.").arg(name), false);
        return;
    }
    if (!test())
        return;
    QDialog::accept();
}

} // namespace report::designer
