#pragma once

// The user's preferences: built-in defaults and the session pairs kept for the reports.

#include <QVariant>

//! The value a preference has when the user has none stored: empty text, 0, 1, True, 5000,
//! 2 or False according to its number.
QVariant ValorDefectoPreferencia(int Preferencia);
//! A preference has a value when its text is not empty.
bool TieneValorPreferencia(const QVariant &Valor);
//! Stores two values into the session pair of that index (0 to 5); other indexes: nothing.
void GuardarParPreferencias(const QVariant &Valor1, const QVariant &Valor2, int Indice);
