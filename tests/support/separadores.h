#pragma once

#include "platform/text/formatsettings.h"

namespace testdb {

//! The session's number separators as a Spanish desktop has them: "," decimals, "." thousands.
inline void usarSeparadoresEspanoles()
{
    text::FormatSettings espanol;
    espanol.decimalSeparator = u',';
    espanol.thousandSeparator = u'.';
    text::setFormatSettings(espanol);
}

} // namespace testdb
