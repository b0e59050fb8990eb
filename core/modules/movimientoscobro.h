#pragma once

#include <QString>

//! The collection movements as the collection reports read them: every movement with the invoice
//! it settles, the collection document it comes from (its remittance bank, agent and portfolio),
//! the customer, the order and delivery note it was taken against, the movement it returns and
//! its bank. The SELECT and FROM lines only, no WHERE: aliases MC (the movement), FV (invoice),
//! SF (invoice series), DC (collection document), BR (remittance bank), AG (agent), CA
//! (portfolio), C (customer), PV/SP (order and its series), AV/SA (delivery note and its series),
//! MD (the returned movement), B (the movement's bank). With `conFormaPago` also the invoice's
//! payment method (FP) and the customer's address columns.
QString TextoMovimientosCobro(bool conFormaPago);
