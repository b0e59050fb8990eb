#pragma once

#include <QStringList>

//! The columns of the delivery-note grid as designed.
const QStringList &ColumnasAlbaranes();
//! The columns of the article grid as designed.
const QStringList &ColumnasArticulos();
//! The default column set of the article grid ("Cargar Valores por Defecto").
const QStringList &ColumnasArticulosPorDefecto();
