#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace data { class Field; }

//! The shared display formatter, with the signature of a field's text event: the text of
//! Campo's value by its descriptor (kind, access level, rate, decimals, grouping, fixed
//! texts). A field without descriptor keeps the text it was given. DisplayText is unused.
//! Values whose descriptor's level is below the session's NivelAccesoSesion are hidden.
//!
//! Bind it as a field's onGetText. For an amount being edited it also stores the value
//! rounded to the descriptor's decimals.
void ObtenerTextoCampo(data::Field &Campo, QString &Texto, bool DisplayText);

//! The number a field shows, as a number: with a display descriptor of an amount, a quantity or a
//! percentage bound to its text, the value converted to the currency shown (amounts) and rounded
//! to the decimals shown; otherwise the value to the 15 significant digits of its plain text. An
//! export writes this, so a cell holds what the grid shows and not the binary noise of a sum.
double ValorMostrado(const data::Field &Campo);

using ManejadorExcepcionCampo = std::function<void(std::exception_ptr error)>;
//! Where an error while rounding an edited amount goes: the shell sets its TratarExcepcion
//! here. Until then it is logged. Returns the previous handler.
ManejadorExcepcionCampo setManejadorExcepcionCampo(ManejadorExcepcionCampo manejador);
