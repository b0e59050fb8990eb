/*
 * A date edit that passes its keys and its line's events through TecleoFecha, giving it the base
 * class handling as a callback to run at the right moment.
 */
#include "controls/editing/tqndateedit.h"

#include <QLineEdit>

TqnDateEdit::TqnDateEdit(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Mouse releases go to the inner line edit, so without this filter a click could not select a
    // date part.
    lineEdit()->installEventFilter(this);
}

void TqnDateEdit::keyPressEvent(QKeyEvent *event)
{
    m_tecleo.tecla(*this, *lineEdit(), event, [this, event] { QDateEdit::keyPressEvent(event); });
}

bool TqnDateEdit::eventFilter(QObject *objeto, QEvent *event)
{
    return m_tecleo.eventoLinea(*this, *lineEdit(), objeto, event,
                                [this, objeto, event] { return QDateEdit::eventFilter(objeto, event); });
}
