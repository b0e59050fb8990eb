#pragma once

#include <exception>

class QWidget;

//! Closes a report hosted in the main window: destroys it through the form container, shows
//! the report shown before it (if any), and ends the program while TerminarAlVolverSN is set.
void IrAtras(QWidget *formulario);

//! Opening a report failed: frees the half-created form (if any), then the error "Error General"
//! with the exception's text.
void ErrorAbrirFormulario(std::exception_ptr error, QWidget *formulario);
