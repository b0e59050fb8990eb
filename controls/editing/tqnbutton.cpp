/*
 * A push button that turns plain Enter, Up and Down into focus moves or a click, after its
 * OnKeyDown handler has had the chance to take the key.
 */
#include "controls/editing/tqnbutton.h"

#include "controls/editing/etiquetasfoco.h"

#include <QKeyEvent>

TqnButton::TqnButton(QWidget *parent) : QPushButton(parent) {}

TqnButton::TqnButton(const QString &texto, QWidget *parent) : QPushButton(texto, parent) {}

void TqnButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // The keypad modifier is not tested, so Enter on the numeric keypad also counts as unmodified.
    const bool sinMod = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (EnterToTab && sinMod && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up || key == Qt::Key_Down)) {
        if (!TeclaConsumida(OnKeyDown, event)) {
            if (key == Qt::Key_Down)
                click();
            else
                MoverFoco(this, key != Qt::Key_Up);
        }
        // Accepted whether or not the handler took the key, so it does not travel on to the
        // parent.
        event->accept();
        return;
    }
    if (TeclaConsumida(OnKeyDown, event))
        return;
    QPushButton::keyPressEvent(event);
}
