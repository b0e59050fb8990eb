#pragma once

#include "reports/comun/rangosinforme.h"

#include <QDate>
#include <QString>
#include <QStringList>

// What the purchase lines' listings (the transport invoice and the purchase order summary) share
// besides their forms.

//! Every caption their manual ordering offers, as its dialog lists them.
const QStringList &CamposOrdenCompras();

//! The selection record of their prints: "Ordenado Por: " and the order `ordenadoPor` shown, the
//! user, the pickers' days `desde` and `hasta`, the codes of the series, the first warehouse, the
//! articles, families and suppliers of `s` (their names travel empty), the document numbers, and
//! totals by article and by family.
ArgumentosSeleccion ArgumentosCompras(const RangosSeleccion &s, const QString &ordenadoPor, QDate desde, QDate hasta);
