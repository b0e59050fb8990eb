#pragma once

// Exchange rates and display data of a currency pair, and amounts shown in another currency.

#include <QString>
#include <QVariant>

//! Rate and display data of the pair (origin, destination); 0 stands for the session's
//! company currency as origin and its secondary currency as destination. Starts at rate 1,
//! decimals 0 and no symbol; a missing or null rate stays 1. The symbol is a blank and the
//! destination's symbol, or empty for the same currency. Quantity, price and percentage
//! decimals are the company's. The first call of the session fills RegistroMonedas. Never
//! raises: errors are shown and the values not read keep their starting values.
void ObtenerDatosMonedas(int MonedaOrigen, int MonedaDestino, double &Cambio, int &DecimalesMoneda,
                         int &DecimalesCambio, QString &Simbolo, int &DecimalesPorcentaje, int &DecimalesCantidad,
                         int &DecimalesPrecio, bool ComprasSN);

//! The amount in the destination currency, formatted with its decimals (-1: the
//! destination's display decimals; 0 and 1 show whole units) and followed by a blank and its
//! symbol. A null currency stands for the company currency; an amount of 0 gives "0".
void ImporteEnMoneda(int Decimales, const QVariant &MonedaOrigen, const QVariant &MonedaDestino, double Importe,
                     double Cambio, bool ComprasSN, QString &Texto);
