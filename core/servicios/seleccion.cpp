/*
 * Switches selection fields on and off to match an "all" box or a radio button. MarcarCasillaTodos
 * colours the box and works out the state, then HabilitarControlSeleccion applies it to each field
 * and, when disabling, empties it through vaciarTexto.
 */
#include "core/servicios/seleccion.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPalette>
#include <QRadioButton>

namespace {

// A combo that is not editable loses its selection instead of its text. A control of no known
// class and without a writable "text" property keeps its contents.
void vaciarTexto(QWidget *control)
{
    if (auto *e = qobject_cast<QLineEdit *>(control))
        e->clear();
    else if (auto *c = qobject_cast<QComboBox *>(control))
        c->isEditable() ? c->clearEditText() : c->setCurrentIndex(-1);
    else if (auto *s = qobject_cast<QAbstractSpinBox *>(control))
        s->clear();
    else {
        // The suite's own edits (lookup, date) publish their text as a property.
        const int i = control->metaObject()->indexOfProperty("text");
        // Without this test, setProperty would add a dynamic property to a control that declares
        // no "text".
        if (i >= 0 && control->metaObject()->property(i).isWritable())
            control->setProperty("text", QString());
    }
}

} // namespace

void HabilitarControlSeleccion(QWidget *Control, bool Deshabilitar)
{
    if (!Control)
        return;
    Control->setEnabled(!Deshabilitar);
    QPalette p = Control->palette();
    const QColor fondo = Deshabilitar ? p.color(QPalette::Active, QPalette::Button) : QColor(Qt::white);
    // Set in the three groups, so the background does not change with focus or with the enabled
    // state.
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(grupo, QPalette::Base, fondo);
    Control->setPalette(p);
    // The old text is not kept: enabling the control again leaves it empty.
    if (Deshabilitar)
        vaciarTexto(Control);
}

void MarcarCasillaTodos(QAbstractButton *Casilla, QWidget *Control1, QWidget *Control2, QWidget *Control3,
                        QWidget *Control4)
{
    const bool esCheck = qobject_cast<QCheckBox *>(Casilla) != nullptr;
    const bool esRadio = qobject_cast<QRadioButton *>(Casilla) != nullptr;
    if (!Casilla || (!esCheck && !esRadio))
        return;
    const bool marcada = Casilla->isChecked();
    QPalette p = Casilla->palette();
    const QColor color = marcada ? QColor(Qt::red) : QColor(Qt::black);
    // Both roles are set because a style may draw the caption with either one.
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    Casilla->setPalette(p);
    // The two kinds work in opposite ways: a checked check box disables the fields, a checked
    // radio button enables them.
    const bool deshabilitar = esCheck ? marcada : !marcada;
    for (QWidget *c : {Control1, Control2, Control3, Control4})
        HabilitarControlSeleccion(c, deshabilitar);
}
