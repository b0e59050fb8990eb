/*
 * Declares a group box that lays out one radio button per item in columns and reports the clicked
 * index through a signal and a callback.
 */
#pragma once

#include "controls/common/wincolor.h"

#include <QGroupBox>
#include <QStringList>

#include <functional>

class QButtonGroup;

//! A radio group with a rounded border of its own colour: Items, ItemIndex, Columns.
class TqnRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit TqnRadioGroup(QWidget *parent = nullptr);

    wincolor::TColor BorderColor() const { return m_borderColor; }
    void setBorderColor(wincolor::TColor color);

    QStringList Items() const { return m_items; }
    void setItems(const QStringList &items);
    //! -1 when none is chosen.
    int ItemIndex() const;
    // An index without a button, such as -1, clears the choice.
    void setItemIndex(int index);
    int Columns() const { return m_columns; }
    void setColumns(int columns);

    std::function<void()> OnClick;

signals:
    // Sent on a button's click, before OnClick runs; setItemIndex does not send it.
    void itemIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rehacer();

    wincolor::TColor m_borderColor = wincolor::clBtnShadow;
    QStringList m_items;
    int m_columns = 1;
    QButtonGroup *m_grupo;
};
