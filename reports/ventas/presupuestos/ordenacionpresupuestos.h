#pragma once

#include "reports/comun/ordenacioninforme.h"

#include <QString>
#include <QStringList>

//! An ordering of the quotations report; its `Combo` names the sub-choice combo the listing type
//! shows (0 none, 1 the customers' combo, 2 the articles' combo).
using OrdenacionPresupuestos = OpcionOrden;

//! The ordering of a listing type (mode 0 header summary, 1 detail per article): by the sub-choice
//! of its combo when it has one, codes or names by `nombre`, the direction after the whole line.
OrdenacionPresupuestos OrdenarPresupuestos(int modo, int tipo, int comboClientes, int comboArticulos, bool nombre,
                                           bool descendente);

//! The column a caption of the manual ordering orders by in a mode; empty for a caption with none.
QString ColumnaOrdenPresupuestos(int modo, const QString &caption);

//! The manual ordering: the ORDER BY line of the chosen captions (empty when there is none) and
//! the label that names them.
struct OrdenManualPresupuestos
{
    QString OrderBy;
    QString Etiqueta;
};
OrdenManualPresupuestos AplicarOrdenacionManualPresupuestos(int modo, const QStringList &ordenadoPor,
                                                           bool descendente);

//! The captions the manual ordering offers in a mode.
const QStringList &CamposOrdenacionPresupuestos(int modo);
