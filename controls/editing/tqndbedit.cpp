/*
 * A line edit bound to a dataset field through an EnlaceCampo. The link calls mostrar() to put the
 * field's text in the edit, and editingFinished writes typed text back. QLineEdit's modified flag
 * ties the two directions together: it marks typing not yet written, which a refresh must not
 * overwrite while the edit has the focus.
 */
#include "controls/editing/tqndbedit.h"

#include "controls/editing/controlesdatos.h"

#include "platform/dataset/field.h"
#include "platform/text/formatsettings.h"

#include <QKeyEvent>

TqnDBEdit::TqnDBEdit(QWidget *parent) : QLineEdit(parent), m_enlace(new EnlaceCampo(this))
{
    m_enlace->alCambiar = [this] { mostrar(); };
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (m_enlace->campo() && isModified()) {
            // On a refused write the modified flag stays set, so mostrar() keeps the rejected text
            // once the focus is back. The focus call is queued because this signal can arrive
            // while the focus is still leaving.
            if (!m_enlace->escribir(text())) {
                // The user corrects the text where it was typed.
                QMetaObject::invokeMethod(this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
                return;
            }
        }
        setModified(false);
    });
}

void TqnDBEdit::setDataSource(data::DataSource *fuente) { m_enlace->setDataSource(fuente); }

void TqnDBEdit::setDataField(const QString &campo) { m_enlace->setDataField(campo); }

void TqnDBEdit::mostrar()
{
    if (hasFocus() && isModified())
        return; // the user's typing wins until it is written
    data::Field *f = m_enlace->campo();
    setText(f ? f->text() : QString());
    setModified(false);
}

bool TqnDBEdit::campoFlotante() const
{
    data::Field *f = m_enlace->campo();
    return f && f->dataType() == data::FieldType::Float;
}

void TqnDBEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // The keypad modifier is left out of the test, so Enter on the numeric keypad counts as
    // unmodified.
    const bool sinMod = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (EnterToTab && sinMod && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down || key == Qt::Key_Up)) {
        // OnKeyDown runs first; a key it consumes moves no focus, yet the event is accepted either
        // way.
        if (!TeclaConsumida(OnKeyDown, event))
            MoverFoco(this, key != Qt::Key_Up);
        event->accept();
        return;
    }
    if (TeclaConsumida(OnKeyDown, event))
        return;
    const QString t = event->text();
    if (campoFlotante() && (t == QLatin1String(".") || t == QLatin1String(","))) {
        const QChar sep = text::formatSettings().decimalSeparator;
        // Only one separator: the selected text is about to be replaced, the rest stays.
        QString resto = text();
        // With "," as separator and ",5" selected in "3,5", resto is "3", so a new separator is
        // let in.
        if (hasSelectedText())
            resto.remove(selectionStart(), selectedText().size());
        if (resto.contains(sep)) {
            event->accept();
            return;
        }
        // The other separator key is replayed as a new event carrying sep, so QLineEdit inserts it
        // as ordinary typing.
        if (t[0] != sep) {
            QKeyEvent cambiado(event->type(), sep == u',' ? Qt::Key_Comma : Qt::Key_Period, event->modifiers(),
                               QString(sep));
            QLineEdit::keyPressEvent(&cambiado);
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TqnDBEdit::focusInEvent(QFocusEvent *event)
{
    etiquetas.entrar();
    QLineEdit::focusInEvent(event);
}

void TqnDBEdit::focusOutEvent(QFocusEvent *event)
{
    etiquetas.salir();
    QLineEdit::focusOutEvent(event);
}
