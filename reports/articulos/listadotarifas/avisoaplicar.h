#pragma once

#include <QString>

class QPushButton;
class QTimer;

//! The result page's "Selección" button that blinks "Aplicar" while the criteria changed since
//! the last successful build. Activar enables the timer and the button and shows "Aplicar" in red;
//! each tick of the timer (500 ms) swaps red "Aplicar" and black "Selección"; Desactivar stops the
//! timer and disables the button, which reads "Selección" in black.
class AvisoAplicar
{
public:
    AvisoAplicar(QPushButton &boton, QTimer &temporizador);

    void Activar();
    void Desactivar();
    //! One tick of the timer (tests call it instead of waiting).
    void Tick();
    bool Activo() const;
    //! True while the button shows red "Aplicar".
    bool MostrandoAplicar() const { return m_aplicar; }

private:
    void mostrar(bool aplicar);

    QPushButton &m_boton;
    QTimer &m_temporizador;
    bool m_aplicar = false;
};
