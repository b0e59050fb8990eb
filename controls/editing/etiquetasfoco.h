#pragma once

#include <QKeyEvent>

#include <functional>

#include <QColor>
#include <QFont>
#include <QPointer>

#include <QLabel>
class QWidget;

//! The caption labels of a field: red and bold while the field has the focus, back to what
//! they were when it leaves. A label freed meanwhile is forgotten.
class EtiquetasFoco
{
public:
    //! `guardarEstilo` false: the style is not saved, and leaving removes bold instead.
    explicit EtiquetasFoco(bool guardarEstilo = true) : m_guardarEstilo(guardarEstilo) {}

    bool Etiqueta = false;
    QLabel *Etiqueta1() const { return m_etiqueta[0]; }
    QLabel *Etiqueta2() const { return m_etiqueta[1]; }
    void setEtiqueta1(QLabel *label) { m_etiqueta[0] = label; }
    void setEtiqueta2(QLabel *label) { m_etiqueta[1] = label; }

    void entrar();
    void salir();
    //! Labels gone: with both gone the highlight turns off.
    void revisar();

private:
    bool m_guardarEstilo;
    QPointer<QLabel> m_etiqueta[2];
    QColor m_color[2];
    bool m_negrita[2] = {false, false};
};

//! Focus to the next (or previous) control in the window's tab order, as Tab (Shift+Tab) does.
void MoverFoco(QWidget *desde, bool siguiente);

//! A control's key handler: it may set the key to 0 to take it.
using ManejadorTecla = std::function<void(int &key, Qt::KeyboardModifiers shift)>;
//! Offers the key to the handler; true (and the event accepted) when the handler took it.
bool TeclaConsumida(const ManejadorTecla &manejador, QKeyEvent *event);
