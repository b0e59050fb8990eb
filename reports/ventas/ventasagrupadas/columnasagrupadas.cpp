/*
 * Returns the column list declared under the names "ventasagrupadas" and "Agrupadas".
 */
#include "reports/ventas/ventasagrupadas/columnasagrupadas.h"

#include "reports/comun/columnasdeclaradas.h"

const QStringList &ColumnasAgrupadas()
{
    return ColumnasDeclaradas(QStringLiteral("ventasagrupadas"), QStringLiteral("Agrupadas"));
}
