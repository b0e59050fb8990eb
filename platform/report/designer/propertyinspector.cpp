#include "platform/report/designer/propertyinspector.h"

#include "platform/report/designer/propertymodel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace report::designer {
namespace {

// Lists for enumerations and datasets, a millimetre spin box for numbers, a line edit for the rest.
class PropertyDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto type = PropertyModel::Type(index.data(PropertyModel::TypeRole).toInt());
        if (type == PropertyModel::Type::Choice) {
            auto *box = new QComboBox(parent);
            box->setEditable(true);  // a name the list does not know yet may still be typed
            box->addItems(index.data(PropertyModel::ChoicesRole).toStringList());
            return box;
        }
        if (type == PropertyModel::Type::Number) {
            auto *spin = new QDoubleSpinBox(parent);
            spin->setDecimals(2);
            spin->setRange(0, 10000);
            spin->setSingleStep(0.5);
            return spin;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            box->setCurrentText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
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
    m_view->setItemDelegate(new PropertyDelegate(m_view));
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(20);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    auto refresh = [this] {
        m_subject->setText(m_model->subject());
        m_view->resizeColumnToContents(0);
    };
    connect(m_model, &QAbstractItemModel::modelReset, this, refresh);
    refresh();
}

} // namespace report::designer
