/*
 * Puts a property model on screen as a table and supplies the editors for its cells. The delegate
 * picks an editor from the type the model reports for the row, fills it from the edit value and
 * writes the result back through the model's setData, where it is checked. Rows holding several
 * lines get no cell editor: a click or an activation leads to editLines, whose dialog sends its
 * text to setProperty when accepted. The model's reset signal brings the heading and the first
 * column's width up to date.
 */
#include "platform/report/designer/propertyinspector.h"

#include "platform/report/designer/propertymodel.h"
#include "platform/report/model/properties.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace report::designer {
namespace {

// Lists for choices (Spanish names) and colours, a millimetre spin box for numbers, a line edit for the rest.
class PropertyDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The row's type selects the editor. The range and step set here only guide the user; the
    // model's setter decides whether the value is taken.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto type = PropertyModel::Type(index.data(PropertyModel::TypeRole).toInt());
        if (type == PropertyModel::Type::Choice || type == PropertyModel::Type::Color) {
            auto *box = new QComboBox(parent);
            // names of datasets, fields and bands may be typed; a colour also as "#rrggbb"
            box->setEditable(type == PropertyModel::Type::Color || index.data(PropertyModel::FreeTextRole).toBool());
            // The model lists colours as names, so each is turned back into a colour for its
            // swatch. A name that gives no valid colour is added as plain text.
            for (const QString &choice : index.data(PropertyModel::ChoicesRole).toStringList()) {
                const std::optional<QColor> c = type == PropertyModel::Type::Color ? properties::colorFromText(choice) : std::nullopt;
                if (c && c->isValid())
                    box->addItem(PropertyModel::swatch(*c), choice);
                else
                    box->addItem(choice);
            }
            return box;
        }
        if (type == PropertyModel::Type::Number) {
            auto *spin = new QDoubleSpinBox(parent);
            spin->setDecimals(2);
            spin->setRange(0, 10000);
            spin->setSingleStep(0.5);
            return spin;
        }
        if (type == PropertyModel::Type::Lines)
            return nullptr;  // the inspector opens the multi-line editor
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            const QString text = index.data(Qt::EditRole).toString();
            // An editable box can show a text missing from its list. In a fixed one findText
            // returns -1 for such a text, which leaves nothing selected.
            if (box->isEditable())
                box->setCurrentText(text);
            else
                box->setCurrentIndex(box->findText(text));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            // A fixed box with nothing selected writes nothing, so opening and closing the editor
            // on an unlisted value leaves the property alone.
            if (box->currentIndex() >= 0 || box->isEditable())
                model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace

PropertyInspector::PropertyInspector(DesignerDocument *doc, const FieldCatalog *catalog, QWidget *parent)
    : QWidget(parent), m_model(new PropertyModel(doc, catalog, this)), m_subject(new QLabel(this)), m_view(new QTableView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_subject->setStyleSheet(QStringLiteral("font-weight: bold"));
    layout->addWidget(m_subject);
    layout->addWidget(m_view);
    m_view->setModel(m_model);
    // The view does not take ownership of a delegate; the parent given here makes the view delete
    // it.
    m_view->setItemDelegate(new PropertyDelegate(m_view));
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(20);
    m_view->horizontalHeader()->setStretchLastSection(true);
    // One click is enough to open a cell editor. Rows of lines are not flagged as editable in the
    // model, so the same click opens only the dialog.
    m_view->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    auto refresh = [this] {
        m_subject->setText(m_model->subject());
        m_view->resizeColumnToContents(0);
    };
    // Value changes arrive as dataChanged and leave the subject and labels as they were, so a
    // reset is the one event that needs a refresh. The model filled itself in its constructor,
    // before this connection existed, hence the direct call below.
    connect(m_model, &QAbstractItemModel::modelReset, this, refresh);
    connect(m_view, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { editLines(index); });
    connect(m_view, &QAbstractItemView::activated, this, [this](const QModelIndex &index) { editLines(index); });
    refresh();
}

QDialog *PropertyInspector::editLines(const QModelIndex &index)
{
    // The type is reported in the value column only, so a click on the property's name is moved
    // there first. An invalid index has no sibling and is turned away by the next check.
    const QModelIndex value = index.siblingAtColumn(1);
    if (!value.isValid() || PropertyModel::Type(value.data(PropertyModel::TypeRole).toInt()) != PropertyModel::Type::Lines)
        return nullptr;
    // The guarded pointer turns null once the dialog has deleted itself on closing, and the next
    // call builds a new one.
    if (m_linesEditor)  // a click and an activation of the same row open one editor
        return m_linesEditor;
    // The name is kept instead of the index, because the model may rebuild its rows while the
    // dialog is open; setProperty finds the row again by name.
    const QString property = value.data(PropertyModel::NameRole).toString();
    auto *dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Líneas de %1").arg(m_model->subject()));
    auto *edit = new QPlainTextEdit(dialog);
    edit->setObjectName(QStringLiteral("lineas"));
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setPlainText(value.data(Qt::EditRole).toStringList().join(QLatin1Char('\n')));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    dialog->resize(420, 300);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // The split keeps empty parts, so blank lines survive, and an empty editor yields a list with
    // one empty string. The text edit still exists here, since closing only schedules the dialog's
    // deletion for the event loop.
    connect(dialog, &QDialog::accepted, this, [this, edit, property] {
        m_model->setProperty(property, edit->toPlainText().split(QLatin1Char('\n')));
    });
    m_linesEditor = dialog;
    dialog->open();
    return dialog;
}

} // namespace report::designer
