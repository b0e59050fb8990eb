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
//! to the decimals shown; otherwise the value as its display format shows it (RedondeadoSegunFormato). An
//! export writes this, so a cell holds what the grid shows and not the binary noise of a sum.
double ValorMostrado(const data::Field &Campo);
//! A number (a total the report adds up itself) as the field shows its own values: through its
//! display descriptor (converted, decimals, fixed texts) or its display format; plainly when the
//! field has neither. A footer written by hand shows its column's format so.
QString TextoComoCampo(const data::Field &Campo, double valor);
//! The number format a workbook cell takes to show the number of ValorMostrado as the field shows
//! it: the mask of its display descriptor (an amount, a quantity or a number shown through it)
//! with the fixed texts before and after as literals (#,##0.00" €"), or else its display format
//! when that is a number mask; empty otherwise.
QString FormatoNumeroMostrado(const data::Field &Campo);
//! A number as a display format shows it: rounded to the decimals of the format's first section
//! (two in "#,##0.00"), or without a format to the 15 significant digits a grid shows.
double RedondeadoSegunFormato(double valor, const QString &formato);

using ManejadorExcepcionCampo = std::function<void(std::exception_ptr error)>;
//! Where an error while rounding an edited amount goes: the shell sets its TratarExcepcion
//! here. Until then it is logged. Returns the previous handler.
ManejadorExcepcionCampo setManejadorExcepcionCampo(ManejadorExcepcionCampo manejador);
