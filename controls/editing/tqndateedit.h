#pragma once

#include <QDateEdit>

//! A date edit of a selection (no dataset field) that types as the program's date pickers do
//! (TqnDBDateTimePicker): a click selects the day, month or year under it, so digits typed next
//! replace that part; digits typed over the whole text (Ctrl+A) start again at the day, and a
//! separator typed after a part that filled itself is passed over: "15/01/2026" and "15012026"
//! type the same date. Day/month/year format, with its calendar.
class TqnDateEdit : public QDateEdit
{
public:
    explicit TqnDateEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    bool m_partePasada = false; //!< the last digit filled its part and moved to the next
};
