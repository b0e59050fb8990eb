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

using ManejadorExcepcionCampo = std::function<void(std::exception_ptr error)>;
//! Where an error while rounding an edited amount goes: the shell sets its TratarExcepcion
//! here. Until then it is logged. Returns the previous handler.
ManejadorExcepcionCampo setManejadorExcepcionCampo(ManejadorExcepcionCampo manejador);
