#include "controls/editing/tecleofecha.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

void TecleoFecha::tecla(QDateTimeEdit &edit, QLineEdit &linea, QKeyEvent *event, const std::function<void()> &propia)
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
    if (digito && linea.hasSelectedText() && linea.selectedText() == linea.text() && edit.sectionCount() > 0)
        edit.setSelectedSection(edit.sectionAt(0));
    const auto parte = edit.currentSection();
    propia();
    m_partePasada = digito && edit.currentSection() != parte;
}

bool TecleoFecha::eventoLinea(QDateTimeEdit &edit, QLineEdit &linea, QObject *objeto, QEvent *event,
                              const std::function<bool()> &propio)
{
    // A click (not a drag that selected text) selects the part of the date under the pointer.
    if (objeto == static_cast<QObject *>(&linea) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !linea.hasSelectedText()) {
        const bool consumido = propio();
        edit.setSelectedSection(edit.currentSection());
        m_partePasada = false; // a separator typed next moves on from the part clicked
        return consumido;
    }
    return propio();
}
