#pragma once

// The "all" boxes of the selection pages and the from/to fields they grey out.

class QAbstractButton;
class QWidget;

//! Enables the control (white background) or disables it (button-face background, text
//! cleared).
void HabilitarControlSeleccion(QWidget *Control, bool Deshabilitar);
//! The box's caption turns red while checked. A checked check box disables the given
//! controls; a radio button enables them while checked. Absent controls are skipped; a box
//! that is neither does nothing.
void MarcarCasillaTodos(QAbstractButton *Casilla, QWidget *Control1 = nullptr, QWidget *Control2 = nullptr,
                        QWidget *Control3 = nullptr, QWidget *Control4 = nullptr);
