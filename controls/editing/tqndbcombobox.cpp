/*
 * Keeps a combo box and a dataset field in step through an EnlaceCampo. A change in the data
 * selects the matching item, and a new selection is written to the field. Enter and the focus
 * labels are handled by the shared helpers.
 */
#include "controls/editing/tqndbcombobox.h"

#include "controls/editing/controlesdatos.h"

#include "platform/dataset/field.h"

#include <QKeyEvent>

TqnDBComboBox::TqnDBComboBox(QWidget *parent) : QComboBox(parent), m_enlace(new EnlaceCampo(this))
{
    m_enlace->alCambiar = [this] { mostrar(); };
    connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Index -1 means no selection and is not written. m_mostrando blocks the selections made
        // by mostrar, which would otherwise write the field's own value back and could start an
        // edit.
        if (!m_mostrando && i >= 0 && m_enlace->campo())
            m_enlace->escribir(valorItem(i));
    });
}

void TqnDBComboBox::setDataSource(data::DataSource *fuente) { m_enlace->setDataSource(fuente); }

void TqnDBComboBox::setDataField(const QString &campo) { m_enlace->setDataField(campo); }

QString TqnDBComboBox::valorItem(int indice) const { return itemText(indice); }

// Inverse of valorItem: a subclass that changes one must change the other, or mostrar would select
// the wrong item. Gives -1 when no item has the text, which clears the selection.
int TqnDBComboBox::indiceDeValor(const QString &valor) const { return findText(valor); }

void TqnDBComboBox::mostrar()
{
    data::Field *f = m_enlace->campo();
    if (!f)
        return;
    m_mostrando = true;
    setCurrentIndex(indiceDeValor(f->text()));
    m_mostrando = false;
}

void TqnDBComboBox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool sinMod = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    // Up and Down are left out, so they still change the selected item.
    if (EnterToTab && sinMod && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (!TeclaConsumida(OnKeyDown, event))
            MoverFoco(this, true);
        event->accept();
        return;
    }
    if (TeclaConsumida(OnKeyDown, event))
        return;
    QComboBox::keyPressEvent(event);
}

void TqnDBComboBox::focusInEvent(QFocusEvent *event)
{
    etiquetas.entrar();
    QComboBox::focusInEvent(event);
}

void TqnDBComboBox::focusOutEvent(QFocusEvent *event)
{
    etiquetas.salir();
    QComboBox::focusOutEvent(event);
}
