#pragma once

#include <QString>

// Rounding and number masks of the reports.

//! The value rounded to Decimales places, half away from zero, on its 15-digit decimal
//! form: 1.005 gives 1.01 and -1.005 gives -1.01 although the double holds 1.00499...;
//! 2.4999 with 0 decimals gives 2.
double RedondearValor(int Decimales, double Valor);
//! Keeps only the digits and the locale's decimal separator, in order; "0" when nothing is
//! left. A minus sign is dropped too.
void QuitarSeparadorMiles(const QString &Texto, QString &Resultado);
//! "#,###" for 0 decimals (which shows nothing for 0); otherwise "#,##0." and one "0" per
//! decimal.
void MascaraDecimales(int Decimales, QString &Mascara);
