#pragma once

#include <QStringList>

//! The design texts of the sales delivery-note header queries: the notes with their joins (their
//! customer, series, payment term, route, subject, warehouse, invoice and its series, principal
//! agent, customer group, type and zone, every table under its own name), and their sums; both
//! end with the company condition and the not-invoiced condition.
const QStringList &TextoFilasAlbaranes();
const QStringList &TextoTotalesAlbaranes();
