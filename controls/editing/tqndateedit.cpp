#include "controls/editing/tqndateedit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

TqnDateEdit::TqnDateEdit(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    lineEdit()->installEventFilter(this);
}

void TqnDateEdit::keyPressEvent(QKeyEvent *event)
{
    const QString texto = event->text();
    const bool digito = !texto.isEmpty() && texto.at(0).isDigit();
    // A separator typed right after a part filled itself and moved on is already done.
    if (m_partePasada && (texto == QLatin1String("/") || texto == QLatin1String("-") || texto == QLatin1String("."))) {
        m_partePasada = false;
        event->accept();
        return;
    }
    // Digits over the whole text: the date is typed again from its first part.
    if (digito && lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text() && sectionCount() > 0)
        setSelectedSection(sectionAt(0));
    const auto parte = currentSection();
    QDateEdit::keyPressEvent(event);
    m_partePasada = digito && currentSection() != parte;
}

bool TqnDateEdit::eventFilter(QObject *objeto, QEvent *event)
{
    // A click (not a drag that selected text) selects the part of the date under the pointer.
    if (objeto == static_cast<QObject *>(lineEdit()) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText()) {
        const bool consumido = QDateEdit::eventFilter(objeto, event);
        setSelectedSection(currentSection());
        m_partePasada = false; // a separator typed next moves on from the part clicked
        return consumido;
    }
    return QDateEdit::eventFilter(objeto, event);
}
