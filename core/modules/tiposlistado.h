#pragma once

#include <QString>

#include <optional>

//! The default report file of a listing type: the bare file name (no folder) the listing import
//! and export propose for it. Type 0 gives the empty name; a type that is not in the table gives
//! no value, and the caller keeps the name it had.
std::optional<QString> FicheroListadoTipo(int TipoListado);

