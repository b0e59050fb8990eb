#pragma once

#include "platform/text/formatsettings.h"

#include <QString>
#include <QStringView>

//! Number texts with the digit masks the reports use ("#,##0.00", "#,###", "#0",
//! sections "positive;negative;zero"). Rounding is half away from zero on the value's
//! 15-significant-digit decimal form, so 1.005 shows as 1.01 although the double holds
//! 1.00499999...
namespace text {

//! Mask placeholders: "0" always a digit, "#" only a significant one, "." the decimal point,
//! "," thousands grouping; text in quotes and other characters are copied. Separators
//! shown are those of the settings. An empty mask gives floatToStr().
QString formatFloat(QStringView mask, double value, const FormatSettings &s = formatSettings());

//! Shortest text with at most 15 significant digits; scientific ("1E-5", "1,5E20") below
//! 0.0001 and at 10^15 and above.
QString floatToStr(double value, const FormatSettings &s = formatSettings());

//! Reads digits with an optional sign, the settings' decimal separator and an exponent;
//! blanks around are ignored. False, and value untouched, on anything else.
bool tryStrToFloat(QStringView text, double &value, const FormatSettings &s = formatSettings());

//! The value rounded half away from zero to `decimals` places (negative: tens, hundreds...).
double roundDecimal(double value, int decimals);

} // namespace text
