#pragma once

// The user's preferences stored in the suite's database, read for the session's company and
// user.

#include <QVariant>

//! The stored text of the preference for the current company and user when it is not
//! empty; otherwise its built-in default. Errors reach the caller.
void LeerPreferenciaUsuario(int Preferencia, QVariant &Valor);
//! Loads the session's preference values (default company, warehouse, tariff, output ...).
//! A database error reaches the caller and the later values are not loaded.
void CargarPreferenciasUsuario();
