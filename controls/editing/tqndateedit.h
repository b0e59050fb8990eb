#pragma once

#include "controls/editing/tecleofecha.h"

#include <QDateEdit>

//! A date edit of a selection (no dataset field) that types as the program's date pickers do
//! (TqnDBDateTimePicker, see TecleoFecha). Day/month/year format, with its calendar.
class TqnDateEdit : public QDateEdit
{
public:
    explicit TqnDateEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    TecleoFecha m_tecleo;
};
