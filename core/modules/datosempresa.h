#pragma once

// Session values read from the company record of the common data module.

class QAbstractButton;

//! DecimalesCantidadEmpresa, DecimalesPrecioEmpresa, DecimalesPorcentajeEmpresa,
//! MonedaBaseEmpresa and MonedaSecundariaSesion from the company record (opened when closed).
void CargarDecimalesEmpresa();
//! The company and secondary currencies, the sales and purchase rates between them and
//! their names. Without a rate row the rates stay 0 and the names empty.
void CargarMonedasEmpresa();
//! Shows the company currency on the first button and the secondary currency on the second:
//! each gets the currency's flag as its icon and its name as its caption. An absent button is
//! skipped.
void CargarBotonesMonedas(QAbstractButton *Boton1, QAbstractButton *Boton2);
