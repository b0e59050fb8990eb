/*
 * Builds the SQL and parameters of a purchase order summary: a detail statement with one row per
 * order line, and a totals statement with a single row of sums. Both come in two versions, an
 * initial one scoped only by company group and a filtered one that adds the user's selection. The
 * text builders end at the WHERE line, so what follows is appended as AND conditions and, for the
 * detail alone, an ORDER BY at the very end. The tables at the bottom describe the sort orders by
 * item number, and that number is what links a listing's title, its ordering and its subtotal
 * flag.
 */
#include "reports/compras/resumenpedidoscompra/consultaresumenpedidoscompra.h"

#include "reports/compras/comun/listadocompras.h"
#include "core/modules/tdatosinformes.h"

namespace {

// The computed quantities and amounts of one stock unit, at the line's single price.
QStringList calculadas(const QString &u)
{
    // With 10 units ordered, 4 received and a price of 2.5, the four columns give 6 pending units,
    // 15 pending, 25 ordered and 10 received. A null in any operand makes that column null, as
    // usual in SQL.
    const QString pedida = QStringLiteral("LINEASPEDIDOCOMPRA.CANTIDADPEDIDASTOCK") + u;
    const QString recibida = QStringLiteral("LINEASPEDIDOCOMPRA.CANTIDADRECIBIDASTOCK") + u;
    const QString precio = QStringLiteral("LINEASPEDIDOCOMPRA.PRECIO");
    // Each fragment ends in a comma because the block sits in the middle of the select list, so
    // another column must follow it. The suffix goes into both the source fields and the aliases,
    // e.g. "1" gives TOTALPEDIDOSTOCK1.
    return {QStringLiteral("  %1 - %2 AS TOTALSINRECIBIRSTOCK%3,").arg(pedida, recibida, u),
            QStringLiteral("  (%1 - %2) * %3 AS TOTALPENDIENTESTOCK%4,").arg(pedida, recibida, precio, u),
            QStringLiteral("  %1 * %2 AS TOTALPEDIDOSTOCK%3,").arg(pedida, precio, u),
            QStringLiteral("  %1 * %2 AS TOTALRECIBIDOSTOCK%3,").arg(recibida, precio, u)};
}

// The detail statement up to its WHERE line: `inicial` is the grid's first statement (scoped
// through the order's warehouse, the order date as stored, the family name as stored).
QStringList textoLineas(bool inicial)
{
    // Columns whose names occur in two tables get an alias, such as ESTADO1 for the line's state
    // beside the header's ESTADO, so that the result has distinct field names. The last entry
    // keeps its comma since the computed columns come next.
    QStringList l = {
        QStringLiteral("SELECT PEDIDOSCOMPRA.IDPEDIDOSCOMPRA, PEDIDOSCOMPRA.SERIEDOCUMENTO, PEDIDOSCOMPRA.NUMERO,"),
        QStringLiteral("  PEDIDOSCOMPRA.EMPRESA, PEDIDOSCOMPRA.ALMACEN,"),
        inicial ? QStringLiteral("  PEDIDOSCOMPRA.FECHAPEDIDO,")
                : QStringLiteral("  F_STRIPTIME(PEDIDOSCOMPRA.FECHAPEDIDO) AS FECHAPEDIDO,"),
        inicial ? QStringLiteral("  PEDIDOSCOMPRA.FECHARECEPCION,")
                : QStringLiteral("  F_STRIPTIME(PEDIDOSCOMPRA.FECHARECEPCION) AS FECHARECEPCION,"),
        QStringLiteral("  PEDIDOSCOMPRA.PROVEEDOR, PEDIDOSCOMPRA.ESTADO, PEDIDOSCOMPRA.REFERENCIAPEDIDO,"),
        QStringLiteral("  PEDIDOSCOMPRA.IMPORTEENTREGADOINICIAL, PEDIDOSCOMPRA.PORCENTAJEFINANCIACION,"),
        QStringLiteral("  PEDIDOSCOMPRA.IMPORTEFINANCIACION, PEDIDOSCOMPRA.PORCENTAJEIVAPORTESGASTOS,"),
        QStringLiteral("  PEDIDOSCOMPRA.PORCENTAJERECARGOPORTESGA, PEDIDOSCOMPRA.TIPODESCUENTOPP,"),
        QStringLiteral("  PEDIDOSCOMPRA.IMPORTEDESCUENTOPP, PEDIDOSCOMPRA.PORCENTAJEDESCUENTOPP,"),
        QStringLiteral("  PEDIDOSCOMPRA.TIPODESCUENTOCOMERCIAL, PEDIDOSCOMPRA.IMPORTEDESCUENTOCOMERCIAL,"),
        QStringLiteral("  PEDIDOSCOMPRA.PORCENTAJEDESCUENTOCOMER, PEDIDOSCOMPRA.IMPORTEDESCUENTOLINEAS,"),
        QStringLiteral("  PEDIDOSCOMPRA.IMPORTEDESCUENTOS, PEDIDOSCOMPRA.IMPORTEGASTOS, PEDIDOSCOMPRA.IMPORTECOMISIONES,"),
        QStringLiteral("  PEDIDOSCOMPRA.IMPORTEBRUTO, PEDIDOSCOMPRA.BASEIMPONIBLE, PEDIDOSCOMPRA.IMPORTEIVA,"),
        QStringLiteral("  PEDIDOSCOMPRA.IMPORTERECARGO, PEDIDOSCOMPRA.IMPORTEPEDIDO, PEDIDOSCOMPRA.PRECIOSCONIVA,"),
        QStringLiteral("  LINEASPEDIDOCOMPRA.IDLINEASPEDIDOCOMPRA, LINEASPEDIDOCOMPRA.NUMEROLINEA,"),
        QStringLiteral("  LINEASPEDIDOCOMPRA.ARTICULO, LINEASPEDIDOCOMPRA.CANTIDADPEDIDASTOCK1,"),
        QStringLiteral("  LINEASPEDIDOCOMPRA.CANTIDADPEDIDASTOCK2, LINEASPEDIDOCOMPRA.CANTIDADRECIBIDASTOCK1,"),
        QStringLiteral("  LINEASPEDIDOCOMPRA.CANTIDADRECIBIDASTOCK2, LINEASPEDIDOCOMPRA.PEDIDOCOMPRA,"),
        QStringLiteral("  LINEASPEDIDOCOMPRA.ESTADO AS ESTADO1, LINEASPEDIDOCOMPRA.PRECIO,"),
    };
    // The computed columns for both stock units go in as eight separate lines, between the line
    // fields and the supplier fields.
    l << calculadas(QStringLiteral("1")) << calculadas(QStringLiteral("2"));
    // The conditional pieces need their parentheses because << binds tighter than ?:. The
    // warehouse join is an outer one, but the WHERE on its company group drops rows without a
    // warehouse. In the filtered version the warehouse is the line's, so an order with no lines
    // disappears, while in the initial version it stays with its line columns null. COALESCE gives
    // articles without a family a printable name, and its double quotes need an SQL dialect that
    // reads them as a string.
    l << QStringLiteral("  PROVEEDORES.IDPROVEEDORES, PROVEEDORES.NOMBRE AS NOMBREPROVEEDOR,")
      << QStringLiteral("  PROVEEDORES.CODIGO AS CODIGOPROVEEDOR,")
      << QStringLiteral("  FAMILIASARTICULOS.IDFAMILIASARTICULOS, FAMILIASARTICULOS.CODIGO AS CODIGOFAMILIA,")
      << (inicial ? QStringLiteral("  FAMILIASARTICULOS.NOMBRE AS NOMBREFAMILIA,")
                  : QStringLiteral("  COALESCE(FAMILIASARTICULOS.NOMBRE, \"Sin Familia\") AS NOMBREFAMILIA,"))
      << QStringLiteral("  ARTICULOS.IDARTICULOS, ARTICULOS.CODIGO AS CODIGOARTICULO,")
      << QStringLiteral("  ARTICULOS.NOMBRE AS NOMBREARTICULO, ARTICULOS.FAMILIA,")
      << QStringLiteral("  SERIESDOCUMENTOS.IDSERIESDOCUMENTOS, SERIESDOCUMENTOS.CODIGO AS CODIGOSERIESDOCUMENTOS,")
      << QStringLiteral("  SERIESDOCUMENTOS.NOMBRE AS NOMBRESERIESDOCUMENTOS, SERIESDOCUMENTOS.EMPRESA AS EMPRESA1,")
      << QStringLiteral("  ALMACENES.IDALMACENES, ALMACENES.CODIGO AS CODIGOALMACEN,")
      << QStringLiteral("  ALMACENES.NOMBRE AS NOMBREALMACEN, ALMACENES.GRUPOEMPRESAS")
      << QStringLiteral("FROM PEDIDOSCOMPRA")
      << QStringLiteral("  LEFT OUTER JOIN LINEASPEDIDOCOMPRA ON PEDIDOSCOMPRA.IDPEDIDOSCOMPRA = LINEASPEDIDOCOMPRA.PEDIDOCOMPRA")
      << QStringLiteral("  LEFT OUTER JOIN PROVEEDORES ON PEDIDOSCOMPRA.PROVEEDOR = PROVEEDORES.IDPROVEEDORES")
      << QStringLiteral("  LEFT OUTER JOIN ARTICULOS ON LINEASPEDIDOCOMPRA.ARTICULO = ARTICULOS.IDARTICULOS")
      << QStringLiteral("  LEFT OUTER JOIN FAMILIASARTICULOS ON ARTICULOS.FAMILIA = FAMILIASARTICULOS.IDFAMILIASARTICULOS")
      << QStringLiteral("  LEFT OUTER JOIN SERIESDOCUMENTOS ON PEDIDOSCOMPRA.SERIEDOCUMENTO = SERIESDOCUMENTOS.IDSERIESDOCUMENTOS")
      << (inicial ? QStringLiteral("  LEFT OUTER JOIN ALMACENES ON PEDIDOSCOMPRA.ALMACEN = ALMACENES.IDALMACENES")
                  : QStringLiteral("  LEFT OUTER JOIN ALMACENES ON LINEASPEDIDOCOMPRA.ALMACEN = ALMACENES.IDALMACENES"))
      << QStringLiteral("WHERE (ALMACENES.GRUPOEMPRESAS = :ParGrupoEmpresas)");
    return l;
}

// The sums matching the detail, read from the order lines outwards. `inicial` only switches the
// warehouse join between the order's and the line's, and it has to follow the same choice as
// textoLineas or the totals would cover other rows than the detail shows. With no GROUP BY the
// statement returns exactly one row, and its sums are null when no line matches.
QStringList textoTotales(bool inicial)
{
    // Writes one summed column with its trailing comma; `ultima` leaves the comma out, which the
    // column just before FROM requires.
    auto suma = [](const QString &expresion, const QString &nombre, bool ultima = false) {
        return QStringLiteral("  SUM(%1) AS %2%3").arg(expresion, nombre, ultima ? QString() : QStringLiteral(","));
    };
    QStringList l = {QStringLiteral("SELECT")};
    // Six sums per stock unit. The amounts are multiplied line by line before summing, so two
    // lines of 10 at 2 and 5 at 4 give 40, not 15 times some common price.
    for (const QString &u : {QStringLiteral("1"), QStringLiteral("2")}) {
        const QString pedida = QStringLiteral("LINEASPEDIDOCOMPRA.CANTIDADPEDIDASTOCK") + u;
        const QString recibida = QStringLiteral("LINEASPEDIDOCOMPRA.CANTIDADRECIBIDASTOCK") + u;
        l << suma(pedida, QStringLiteral("TOTALCANTIDADPEDIDA") + u)
          << suma(recibida, QStringLiteral("TOTALCANTIDADRECIBIDA") + u)
          << suma(pedida + QStringLiteral(" - ") + recibida, QStringLiteral("TOTALPENDIENTERECIBIR") + u)
          << suma(QStringLiteral("(%1 - %2) * LINEASPEDIDOCOMPRA.PRECIO").arg(pedida, recibida),
                  QStringLiteral("TOTALPENDIENTESTOCK") + u)
          << suma(pedida + QStringLiteral(" * LINEASPEDIDOCOMPRA.PRECIO"), QStringLiteral("TOTALPEDIDOSTOCK") + u)
          << suma(recibida + QStringLiteral(" * LINEASPEDIDOCOMPRA.PRECIO"), QStringLiteral("TOTALRECIBIDOSTOCK") + u);
    }
    // TOTALPRECIO adds up the unit prices of the lines without regard to quantity. It closes the
    // select list, so a new sum belongs before it.
    l << suma(QStringLiteral("LINEASPEDIDOCOMPRA.PRECIO"), QStringLiteral("TOTALPRECIO"), true)
      << QStringLiteral("FROM LINEASPEDIDOCOMPRA")
      << QStringLiteral("  LEFT OUTER JOIN ARTICULOS ON LINEASPEDIDOCOMPRA.ARTICULO = ARTICULOS.IDARTICULOS")
      << QStringLiteral("  LEFT OUTER JOIN FAMILIASARTICULOS ON ARTICULOS.FAMILIA = FAMILIASARTICULOS.IDFAMILIASARTICULOS")
      << QStringLiteral("  LEFT OUTER JOIN PEDIDOSCOMPRA ON LINEASPEDIDOCOMPRA.PEDIDOCOMPRA = PEDIDOSCOMPRA.IDPEDIDOSCOMPRA")
      << (inicial ? QStringLiteral("  LEFT OUTER JOIN ALMACENES ON PEDIDOSCOMPRA.ALMACEN = ALMACENES.IDALMACENES")
                  : QStringLiteral("  LEFT OUTER JOIN ALMACENES ON LINEASPEDIDOCOMPRA.ALMACEN = ALMACENES.IDALMACENES"))
      << QStringLiteral("  LEFT OUTER JOIN PROVEEDORES ON PEDIDOSCOMPRA.PROVEEDOR = PROVEEDORES.IDPROVEEDORES")
      << QStringLiteral("  LEFT OUTER JOIN SERIESDOCUMENTOS ON PEDIDOSCOMPRA.SERIEDOCUMENTO = SERIESDOCUMENTOS.IDSERIESDOCUMENTOS")
      << QStringLiteral("WHERE (ALMACENES.GRUPOEMPRESAS = :ParGrupoEmpresas)");
    return l;
}

// The conditions both statements share, after their WHERE line.
void condiciones(ConsultaLineas &c, const SeleccionResumenPedidosCompra &s, int grupoEmpresas)
{
    // The parameter is already named in the WHERE line of both texts, so it is given a value
    // whatever the selection holds.
    c.asignar(QStringLiteral("ParGrupoEmpresas"), grupoEmpresas);
    c.rangos({Entidad::Articulos, Entidad::Familias, Entidad::Proveedores, Entidad::Almacenes, Entidad::Series,
              Entidad::PedidosCompra},
             s);
    c.rangoFechasSalvoTodas(s.FechasTodas, QStringLiteral("PEDIDOSCOMPRA.FECHAPEDIDO"),
                            QStringLiteral("ParFechaPedido"), s.FechasDesde, s.FechasHasta);
    // The state is the order header's.
    static const char *const estados[] = {nullptr, "P", "S", "R", "X"};
    // The enum value is the index into the letters: 2 adds AND (PEDIDOSCOMPRA.ESTADO = "S"). Zero
    // and values above 4 add no condition, which also keeps the null first entry from being read.
    // A new state needs both a letter and a wider bound.
    const int e = int(s.Estado);
    if (e > 0 && e < 5)
        c.agregar(QStringLiteral("AND (PEDIDOSCOMPRA.ESTADO = \"%1\")").arg(QLatin1String(estados[e])));
}

} // namespace

// The filtered detail. The order clause goes in after the conditions, since an AND behind it would
// break the statement. It is appended as it stands, so it must bring its own ORDER BY words, as
// the entries of OrdenResumenPedidos do; when empty, the row order is left to the database.
ConsultaLineas ConsultaLineasResumenPedidos(const SeleccionResumenPedidosCompra &s, int grupoEmpresas)
{
    ConsultaLineas c(textoLineas(false));
    condiciones(c, s, grupoEmpresas);
    if (!s.OrderBy.isEmpty())
        c.agregar(s.OrderBy);
    return c;
}

// Takes the same selection as the filtered detail, so the sums describe the same lines. The
// selection's OrderBy is ignored because there is a single row to return.
ConsultaLineas ConsultaTotalesResumenPedidos(const SeleccionResumenPedidosCompra &s, int grupoEmpresas)
{
    ConsultaLineas c(textoTotales(false));
    condiciones(c, s, grupoEmpresas);
    return c;
}

// The detail before any selection is applied: the company group is its only filter and the order
// is fixed, by article code and then order number.
ConsultaLineas ConsultaInicialResumenPedidos(int grupoEmpresas)
{
    ConsultaLineas c(textoLineas(true));
    c.asignar(QStringLiteral("ParGrupoEmpresas"), grupoEmpresas);
    c.agregar(QStringLiteral("ORDER BY ARTICULOS.CODIGO, PEDIDOSCOMPRA.NUMERO"));
    return c;
}

// Totals for the initial detail, with the warehouse likewise taken from the order. Orders without
// lines appear in that detail but add nothing here.
ConsultaLineas ConsultaTotalesInicialResumenPedidos(int grupoEmpresas)
{
    ConsultaLineas c(textoTotales(true));
    c.asignar(QStringLiteral("ParGrupoEmpresas"), grupoEmpresas);
    return c;
}

// Returns the titles, SQL clause and listing code of a sort item. Items 0 to 4 share code 750 and
// differ in ordering, while 5, 6 and 7 have codes of their own. The table is built on the first
// call and kept, so the reference stays valid after the return.
const OpcionOrden &OrdenResumenPedidos(int item)
{
    // Converts from UTF-8 explicitly because the titles carry accented letters.
    auto opcion = [](const QStringList &captions, const char *tipo, const char *ordenado, const char *orderBy,
                     int codigo) {
        OpcionOrden o;
        o.Captions = captions;
        o.TipoListado = QString::fromUtf8(tipo);
        o.OrdenadoPor = QString::fromUtf8(ordenado);
        o.OrderBy = QString::fromUtf8(orderBy);
        o.CodigoListado = codigo;
        return o;
    };
    const QString serie = QStringLiteral("Serie"), numero = QStringLiteral("Número");
    static const OpcionOrden tabla[] = {
        opcion({serie, numero}, "Por Serie/Número", "Serie y Número",
               "ORDER BY SeriesDocumentos.Codigo, PedidosCompra.Numero", 750),
        opcion({QStringLiteral("Cód. Almacén"), serie, numero}, "Por Almacenes y Serie/Número",
               "Cód. Almacén, Serie y Número",
               "ORDER BY Almacenes.Codigo, SeriesDocumentos.Codigo, PedidosCompra.Numero", 750),
        opcion({QStringLiteral("Cód. Proveedor"), serie, numero}, "Por Proveedores y Serie/Número",
               "Cód. Proveedor, Serie y Número",
               "ORDER BY Proveedores.Codigo, SeriesDocumentos.Codigo, PedidosCompra.Numero", 750),
        opcion({QStringLiteral("Fecha Pedido"), serie, numero}, "Por Fecha de Pedido y Serie/Número",
               "Fecha Pedido, Serie y Número",
               "ORDER BY PedidosCompra.FechaPedido, SeriesDocumentos.Codigo, PedidosCompra.Numero", 750),
        opcion({QStringLiteral("Fecha Recepción"), serie, numero}, "Por Fecha Recepción y Serie/Número",
               "Fecha Recepción, Serie y Número",
               "ORDER BY PedidosCompra.FechaRecepcion, SeriesDocumentos.Codigo, PedidosCompra.Numero", 750),
        opcion({QStringLiteral("Cód. Familia"), QStringLiteral("Cód. Artículo")}, "Por Familia y Artículo",
               "Cód. Familia y Cód. Artículo", "ORDER BY FAMILIASARTICULOS.CODIGO, ARTICULOS.CODIGO", 755),
        opcion({QStringLiteral("Cód. Artículo"), serie, numero}, "Por Artículo y Serie/Número",
               "Cód. Artículo, Serie y Número",
               "ORDER BY ARTICULOS.CODIGO, SeriesDocumentos.Codigo, PedidosCompra.Numero", 756),
        opcion({QStringLiteral("Cód. Artículo"), QStringLiteral("Fecha Recepción"), serie, numero},
               "Por Artículo y Fecha Recepción", "Cód. Artículo y Fecha Recepción",
               "ORDER BY ARTICULOS.CODIGO, PedidosCompra.FechaRecepcion, SeriesDocumentos.Codigo, "
               "PedidosCompra.Numero",
               757),
    };
    // Anything outside 0 to 7, such as the -1 of a combo box with nothing chosen, falls back to
    // the first entry, by series and number. The bound must grow with the table.
    return tabla[item < 0 || item > 7 ? 0 : item];
}

// Tells which subtotal flag goes with a sort item, as a pointer to member to be applied to an
// ArgumentosSeleccion: item 2 selects TotalizarPorProveedores. Items 0 and 5 to 7 have no such
// flag and return null, so the result must be checked before use.
int ArgumentosSeleccion::*TotalizarResumenPedidos(int item)
{
    switch (item) {
    case 1: return &ArgumentosSeleccion::TotalizarPorAlmacen;
    case 2: return &ArgumentosSeleccion::TotalizarPorProveedores;
    case 3: return &ArgumentosSeleccion::TotalizarPorFechaPedido;
    case 4: return &ArgumentosSeleccion::TotalizarPorFechaRecepcion;
    default: return nullptr;
    }
}

// This report keeps no list of its own, so a change to CamposOrdenCompras reaches it too.
const QStringList &CamposOrdenResumenPedidos()
{
    return CamposOrdenCompras();
}

// The listing names in item order. Each position must agree with the table in OrdenResumenPedidos
// and the cases in TotalizarResumenPedidos: position 5, by family and article, is the entry with
// code 755. Inserting a name in the middle would shift the meaning of those after it.
const QStringList &TiposListadoResumenPedidos()
{
    static const QStringList l = {
        QStringLiteral("  Por Serie y Número"),          QStringLiteral("  Por Almacenes"),
        QStringLiteral("  Por Proveedores"),             QStringLiteral("  Por Fecha Pedido"),
        QStringLiteral("  Por Fecha Recepción"),         QStringLiteral("  Por Familia y Artículo"),
        QStringLiteral("  Por Artículo, Serie y Número"), QStringLiteral("  Por Artículo y Fecha Recepción")};
    return l;
}
