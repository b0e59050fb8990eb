#include "reports/ventas/informeventas/columnasventas.h"

#include "reports/comun/columnasdeclaradas.h"

// The design columns of the two grids and the default set of the article grid: field, width in
// characters and title.

const QStringList &ColumnasAlbaranes()
{
    return ColumnasDeclaradas(QStringLiteral("informeventas"), QStringLiteral("Albaranes"));
}

const QStringList &ColumnasArticulos()
{
    return ColumnasDeclaradas(QStringLiteral("informeventas"), QStringLiteral("Articulos"));
}

const QStringList &ColumnasArticulosPorDefecto()
{
    return ColumnasDeclaradas(QStringLiteral("informeventas"), QStringLiteral("ArticulosPorDefecto"));
}
