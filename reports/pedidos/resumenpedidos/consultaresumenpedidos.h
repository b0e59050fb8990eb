#pragma once

#include "reports/comun/consultalineas.h"
#include "reports/pedidos/resumenpedidos/seleccionresumenpedidos.h"

#include <QStringList>

//! The order headers and their totals, company `empresa`: each design text kept up to its WHERE
//! line, then the same conditions on both (so that the totals cover exactly the listed orders),
//! and the selection's ORDER BY on the rows only. Not valid when a design text has no WHERE line.
ConsultasResultado ConsultasCabecerasPedidos(const SeleccionResumenPedidos &s, int empresa,
                                             const QStringList &textoCabeceras, const QStringList &textoTotales);

//! The conditions of the headers, in order, after their WHERE line.
void CondicionesCabecerasPedidos(ConsultaLineas &c, const SeleccionResumenPedidos &s);

struct ArgumentosSeleccion;
struct ListadoPedidos;

//! The texts of the print for the two situation choices: "Tipo Documento: ..." and "Estado: ...";
//! empty with no item chosen.
QString TextoPedidos(int situacion);
QString TextoSituacionPedidos(int estado);

//! The selection record of an order summary's print: the three date ranges as the pickers hold
//! them (also while their box is ticked), the situation texts, "Ordenado Por: " and the ordering's
//! label, the user, the ranges (the agent by its from end only, with no name to; no banks or
//! tariffs), the listing type, the order numbers (0 when empty or not a number) and the flags.
ArgumentosSeleccion ArgumentosResumenPedidos(const SeleccionResumenPedidos &s, const ListadoPedidos &listado,
                                             const QString &ordenadoPor, const QString &usuario);
