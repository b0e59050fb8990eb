/*
 * Keeps one radio button per item in an exclusive button group, where a button's id is its item
 * index, so the group itself holds the current choice. Changing the items or the columns deletes
 * and rebuilds the buttons, then restores the choice by index.
 */
#include "controls/buttons/tqnradiogroup.h"

#include "controls/buttons/tqngroupbox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TqnRadioGroup::TqnRadioGroup(QWidget *parent) : QGroupBox(parent), m_grupo(new QButtonGroup(this))
{
    auto *l = new QGridLayout(this);
    l->setContentsMargins(8, fontMetrics().height() + 2, 8, 6);
    connect(m_grupo, &QButtonGroup::idClicked, this, [this](int id) {
        emit itemIndexChanged(id);
        if (OnClick)
            OnClick();
    });
}

void TqnRadioGroup::setBorderColor(wincolor::TColor color)
{
    m_borderColor = color;
    repaint();
}

void TqnRadioGroup::setItems(const QStringList &items)
{
    m_items = items;
    rehacer();
}

void TqnRadioGroup::setColumns(int columns)
{
    m_columns = std::max(1, columns);
    rehacer();
}

void TqnRadioGroup::rehacer()
{
    // Read before the buttons are deleted, because the choice lives in them.
    const int anterior = ItemIndex();
    for (QAbstractButton *b : m_grupo->buttons()) {
        m_grupo->removeButton(b);
        delete b;
    }
    auto *l = static_cast<QGridLayout *>(layout());
    // Rounds up, and the items run down each column: 7 items in 3 columns give 3 rows, so item 4
    // lands in row 1, column 1.
    const int filas = (int(m_items.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_items.size(); ++i) {
        auto *r = new QRadioButton(m_items[i], this);
        m_grupo->addButton(r, i);
        l->addWidget(r, filas > 0 ? i % filas : 0, filas > 0 ? i / filas : 0);
    }
    setItemIndex(anterior < m_items.size() ? anterior : -1);
}

int TqnRadioGroup::ItemIndex() const { return m_grupo->checkedId(); }

void TqnRadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *b = m_grupo->button(index)) {
        b->setChecked(true);
    } else if (QAbstractButton *marcado = m_grupo->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for that moment.
        m_grupo->setExclusive(false);
        marcado->setChecked(false);
        m_grupo->setExclusive(true);
    }
}

void TqnRadioGroup::paintEvent(QPaintEvent *)
{
    TqnGroupBox::pintarMarco(*this, title(), m_borderColor);
}
