/*
 * Keyboard and focus helpers shared by the editing controls. EtiquetasFoco highlights a field's
 * labels between entrar and salir, MoverFoco walks the window's focus chain, and TeclaConsumida
 * lets a control's handler see a key first.
 */
#include "controls/editing/etiquetasfoco.h"

#include <QLabel>
#include <QWidget>

void EtiquetasFoco::revisar()
{
    if (Etiqueta && !m_etiqueta[0] && !m_etiqueta[1])
        Etiqueta = false;
}

void EtiquetasFoco::entrar()
{
    revisar();
    if (!Etiqueta)
        return;
    for (int i = 0; i < 2; ++i) {
        QLabel *l = m_etiqueta[i];
        if (!l)
            continue;
        QPalette p = l->palette();
        // The colour and weight are saved before being overwritten. Calls must alternate with
        // salir: a second entrar in a row would save the red as the original.
        m_color[i] = p.color(QPalette::WindowText);
        m_negrita[i] = l->font().bold();
        p.setColor(QPalette::WindowText, Qt::red);
        l->setPalette(p);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
}

void EtiquetasFoco::salir()
{
    for (int i = 0; i < 2; ++i) {
        QLabel *l = m_etiqueta[i];
        // An invalid colour means that entrar never highlighted this label, so there is nothing to
        // restore.
        if (!l || !m_color[i].isValid())
            continue;
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, m_color[i]);
        l->setPalette(p);
        QFont f = l->font();
        f.setBold(m_guardarEstilo ? m_negrita[i] : false);
        l->setFont(f);
    }
}

namespace {
// Children of the starting widget are refused, since an inner line edit would keep the focus
// within the same control. Widgets with a focus proxy are skipped too.
bool candidato(QWidget *w, QWidget *desde)
{
    return w != desde && !desde->isAncestorOf(w) && w->window() == desde->window() && w->isVisible()
           && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}
} // namespace

void MoverFoco(QWidget *desde, bool siguiente)
{
    QWidget *w = desde;
    // The chain is a ring, so coming back to the start means no candidate exists and the focus
    // stays put. The count bounds the walk.
    for (int vueltas = 0; vueltas < 10000; ++vueltas) {
        w = siguiente ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == desde)
            return;
        if (candidato(w, desde)) {
            w->setFocus(siguiente ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool TeclaConsumida(const ManejadorTecla &manejador, QKeyEvent *event)
{
    if (!manejador)
        return false;
    // The handler works on a copy of the key. Only zero has an effect; any other value it writes
    // is not carried back to the event.
    int tecla = event->key();
    manejador(tecla, event->modifiers());
    if (tecla != 0)
        return false;
    event->accept();
    return true;
}
