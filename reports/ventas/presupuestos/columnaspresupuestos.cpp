#include "reports/ventas/presupuestos/columnaspresupuestos.h"

#include "reports/comun/columnasdeclaradas.h"

// The design columns of the two grids: field, width in characters and title.

const QStringList &ColumnasPresupuestos()
{
    return ColumnasDeclaradas(QStringLiteral("presupuestos"), QStringLiteral("Presupuestos"));
}

const QStringList &ColumnasLineasPresupuesto()
{
    return ColumnasDeclaradas(QStringLiteral("presupuestos"), QStringLiteral("LineasPresupuesto"));
}
