/*
 * Builds the SQL and the texts for purchase pre-orders and for the orders made from them; nothing
 * here runs a query. The listing statement grows line by line: the columns, the table, the owner
 * and company conditions, the option's condition and last the ordering, with its values bound as
 * named parameters. Orderings travel as captions and become columns only through one fixed table,
 * so the texts of the ordering lists, the listing types and the SQL depend on the same spelling.
 * The generation helpers turn the dialog's choices into procedure values and find the orders
 * created by comparing ids before and after.
 */
#include "reports/compras/prepedidoscompra/consultaprepedidos.h"

#include <algorithm>

namespace {

// The pre-order columns, one statement line each.
const QStringList kColumnas = {
    QStringLiteral("select CODIGO_ALMACEN, CODIGO_ARTICULO, CODIGO_FAMILIA, CODIGO_GRUPOFAMILIA,"),
    QStringLiteral("  NOMBRE_ALMACEN, NOMBRE_ARTICULO, NOMBRE_FAMILIA, NOMBRE_GRUPOFAMILIA,"),
    QStringLiteral("  FECHA_PERIODO_DESDE, FECHA_PERIODO_HASTA, FECHA_PERIODO_PEDIDO_DESDE, FECHA_PERIODO_PEDIDO_HASTA,"),
    QStringLiteral("  FECHA_PERIODOANTERIOR_DESDE, FECHA_PERIODOANTERIOR_HASTA, MINIMO_A_PEDIR,"),
    QStringLiteral("  STOCK_A_PEDIR1, STOCK_A_PEDIR2, STOCK_ACTUAL1, STOCK_ACTUAL2, STOCK_DISPONIBLE1, STOCK_DISPONIBLE2,"),
    QStringLiteral("  STOCK_MAXIMO1, STOCK_MAXIMO2, STOCK_MINIMO1, STOCK_MINIMO2,"),
    QStringLiteral("  STOCK_PENDIENTE_RECIBIR1, STOCK_PENDIENTE_RECIBIR2, STOCK_PENDIENTE_SERVIR1, STOCK_PENDIENTE_SERVIR2,"),
    QStringLiteral("  VALORACION_PROV_HABITUAL, VALORACION_PROV_PROPUESTO, VENTAS_PERIODO_ANTERIOR1, VENTAS_PERIODO_ANTERIOR2,"),
    QStringLiteral("  VENTAS_PERIODO1, VENTAS_PERIODO2, IDPROVEEDORPROPUESTO, IDPROVEEDORHABITUAL, IDGRUPOFAMILIAS,"),
    QStringLiteral("  IDFAMILIA, IDEMPRESA, IDARTICULO, IDALMACEN, CODIGO_PROVEEDOR_HABITUAL, CODIGO_PROVEEDOR_PROPUESTO,"),
    QStringLiteral("  NOMBRE_PROVEEDOR_HABITUAL, NOMBRE_PROVEEDOR_PROPUESTO, IDPRE_PEDIDOSCOMPRA, IDPEDIDOCOMPRA,"),
    QStringLiteral("  REFERENCIA_PREPEDIDO, FECHA_PRECIO_PROV_HABITUAL, FECHA_PRECIO_PROV_PROPUESTO"),
};

} // namespace

// The one place where captions and columns meet. A caption used elsewhere has to match its entry
// here letter for letter, accents included.
const QList<QPair<QString, QString>> &ColumnasOrdenPrePedidos()
{
    // Built once on first use and kept for the whole run, so the reference handed out stays valid
    // for callers that iterate over it.
    static const QList<QPair<QString, QString>> columnas = {
        {QStringLiteral("Cod Almacen"), QStringLiteral("CODIGO_ALMACEN")},
        {QStringLiteral("Cod Artículo"), QStringLiteral("CODIGO_ARTICULO")},
        {QStringLiteral("Cod Familia"), QStringLiteral("CODIGO_FAMILIA")},
        {QStringLiteral("Cod Grupo Familia"), QStringLiteral("CODIGO_GRUPOFAMILIA")},
        {QStringLiteral("Cod Prov Habitual"), QStringLiteral("CODIGO_PROVEEDOR_HABITUAL")},
        {QStringLiteral("Cod Prov Propuesto"), QStringLiteral("CODIGO_PROVEEDOR_PROPUESTO")},
        {QStringLiteral("Nombre Almacen"), QStringLiteral("NOMBRE_ALMACEN")},
        {QStringLiteral("Nombre Artículo"), QStringLiteral("NOMBRE_ARTICULO")},
        {QStringLiteral("Nombre Familia"), QStringLiteral("NOMBRE_FAMILIA")},
        {QStringLiteral("Nombre Grupo Familia"), QStringLiteral("NOMBRE_GRUPOFAMILIA")},
        {QStringLiteral("Nombre Prov Habitual"), QStringLiteral("NOMBRE_PROVEEDOR_HABITUAL")},
        {QStringLiteral("Nombre Prov Propuesto"), QStringLiteral("NOMBRE_PROVEEDOR_PROPUESTO")},
        {QStringLiteral("Stk. A Pedir 1"), QStringLiteral("STOCK_A_PEDIR1")},
        {QStringLiteral("Stk. A Pedir 2"), QStringLiteral("STOCK_A_PEDIR2")},
    };
    return columnas;
}

QStringList CaptionsOrdenPrePedidos()
{
    QStringList l;
    for (const auto &[caption, columna] : ColumnasOrdenPrePedidos())
        l << caption;
    // Sorts by character code, not by language rules. The table already stands in that order;
    // sorting keeps the result ordered even if an entry is added elsewhere in it.
    l.sort();
    return l;
}

const OrdenTipoListado &OrdenPorTipoListado(int tipo)
{
    // The captions in the inner lists must exist in ColumnasOrdenPrePedidos, because a caption
    // without an entry drops out of the ORDER BY. The two texts after them are only shown, which
    // is why they can be written "Cód.".
    static const OrdenTipoListado ordenes[] = {
        {{QStringLiteral("Cod Grupo Familia"), QStringLiteral("Cod Familia"), QStringLiteral("Cod Artículo")},
         QStringLiteral("Por Grupo, Familia y Artículo"), QStringLiteral("Cód. Grupo Familia, Cód. Familia y Artículo")},
        {{QStringLiteral("Cod Familia"), QStringLiteral("Cod Artículo")}, QStringLiteral("Por Familia y Artículo"),
         QStringLiteral("Cód. Familia y Artículo")},
        {{QStringLiteral("Cod Artículo")}, QStringLiteral("Por Artículo"), QStringLiteral("Cód. Artículo")},
    };
    // Any number gives a valid entry: -1 yields the first ordering and 7 the last. The upper bound
    // 2 has to follow the size of the array.
    return ordenes[qBound(0, tipo, 2)];
}

// One direction serves the whole ordering. For "Cod Familia" and "Cod Artículo" ascending the
// result is "ORDER BY CODIGO_FAMILIA ASC,CODIGO_ARTICULO ASC".
QString LineaOrdenPrePedidos(const QStringList &ordenadoPor, bool descendente)
{
    QStringList items;
    for (const QString &caption : ordenadoPor) {
        const auto &tabla = ColumnasOrdenPrePedidos();
        const auto it = std::find_if(tabla.begin(), tabla.end(), [&](const auto &p) { return p.first == caption; });
        // An unknown caption is skipped without notice, so no text from outside the table reaches
        // the statement. If none is known, the result is empty, not a bare "ORDER BY".
        if (it != tabla.end())
            items << it->second + (descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    return items.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + items.join(QLatin1Char(','));
}

// Both idPedido and referencia are taken whatever the option, but Nuevo uses neither, Pendientes
// only the reference and Realizados only the order id.
ConsultaLineas PrepararConsultaPrePedidos(OpcionPrePedidos opcion, int idPedido, const QString &referencia,
                                          const QStringList &ordenadoPor, bool descendente, int usuario,
                                          int empresa)
{
    // The column list ends without a comma, so the "from" line can follow directly; a column added
    // at its end must keep that.
    ConsultaLineas c(kColumnas);
    c.agregar(QStringLiteral("from PRE_PEDIDOSCOMPRA"));
    c.agregar(QStringLiteral("where (IDUSUARIOALTA = :PARUSUARIOLISTADO)"));
    c.asignar(QStringLiteral("PARUSUARIOLISTADO"), usuario);
    // Only the session company's rows: a user of two companies never sees the other's list.
    c.agregar(QStringLiteral("AND (IDEMPRESA = :PAREMPRESA)"));
    c.asignar(QStringLiteral("PAREMPRESA"), empresa);
    switch (opcion) {
    case OpcionPrePedidos::Nuevo:
        c.agregar(QStringLiteral("AND (REFERENCIA_PREPEDIDO IS NULL) AND (IDPEDIDOCOMPRA IS NULL)"));
        break;
    case OpcionPrePedidos::Pendientes:
        c.agregar(QStringLiteral("AND (REFERENCIA_PREPEDIDO = :PARREFERENCIA) AND (IDPEDIDOCOMPRA IS NULL)"));
        // Cut to 25 characters just as GuardarReferenciaPrePedido cuts it when writing, so a
        // longer text still finds its saved rows.
        c.asignar(QStringLiteral("PARREFERENCIA"), referencia.left(25));
        break;
    case OpcionPrePedidos::Realizados:
        c.agregar(QStringLiteral("AND (IDPEDIDOCOMPRA = :PARIDPEDIDO)"));
        c.asignar(QStringLiteral("PARIDPEDIDO"), idPedido);
        break;
    }
    // Added after the option's condition because ORDER BY has to close the statement. An empty
    // ordering adds no line and leaves the row order to the server.
    const QString orden = LineaOrdenPrePedidos(ordenadoPor, descendente);
    if (!orden.isEmpty())
        c.agregar(orden);
    return c;
}

QStringList SqlReferenciasPendientes()
{
    return {QStringLiteral("SELECT DISTINCT REFERENCIA_PREPEDIDO,"), QStringLiteral("REFERENCIA_PREPEDIDO AS REFERENCIA"),
            QStringLiteral("FROM PRE_PEDIDOSCOMPRA"), QStringLiteral("WHERE (IDUSUARIOALTA = :PARUSUARIO) AND"),
            QStringLiteral("(IDPEDIDOCOMPRA IS NULL) AND (IDEMPRESA = :PAREMPRESA)")};
}

QStringList SqlReferenciasRealizadas()
{
    // The order id is part of the DISTINCT, so a reference whose rows went to two orders appears
    // twice, once for each order to consult.
    return {QStringLiteral("SELECT DISTINCT REFERENCIA_PREPEDIDO,"), QStringLiteral("IDPEDIDOCOMPRA"),
            QStringLiteral("FROM PRE_PEDIDOSCOMPRA"),
            QStringLiteral("WHERE (IDUSUARIOALTA = :PARUSUARIO) AND"),
            QStringLiteral("(IDPEDIDOCOMPRA IS NOT NULL) AND (IDEMPRESA = :PAREMPRESA)")};
}

int OpcionProveedor(const EleccionGeneracion &e)
{
    // The usual supplier is tested first and wins if both flags are set. With neither flag the
    // result is 1, the case in which IdProveedor carries the supplier picked in the dialog.
    if (e.ProvHabitual)
        return 0;
    if (e.ProvPropuesto)
        return 2;
    return 1;
}

ValoresGeneracion ValoresDeGeneracion(const EleccionGeneracion &e, const QString &referencia, int empresa,
                                      int usuario)
{
    ValoresGeneracion v;
    v.Serie = e.IdSeriePedidos;
    v.Numero = e.NumeroInicialSerie;
    v.OpcionProveedor = OpcionProveedor(e);
    v.IdProveedor = e.IdProveedorSeleccionado;
    v.Fecha = e.Fecha;
    v.Empresa = empresa;
    v.Usuario = usuario;
    // The same 25-character cut as in the stored rows, so the generation receives the reference as
    // it was saved.
    v.Referencia = referencia.left(25);
    return v;
}

// Run before the generation; its result is the lower limit that SqlPedidosGenerados takes as
// PARIDPEDIDO.
QStringList SqlUltimoPedidoUsuario()
{
    return {QStringLiteral("SELECT MAX(IDPEDIDOSCOMPRA) AS ID FROM PEDIDOSCOMPRA"),
            QStringLiteral("WHERE (USUARIOALTA = :PARUSUARIO)")};
}

QStringList SqlPedidosGenerados()
{
    // Strictly above the earlier maximum: with 120 as the highest id before, orders 121 and 122
    // are found and 120 is not. The inner join leaves out an order whose series has no row in
    // SERIESDOCUMENTOS.
    return {QStringLiteral("SELECT SD.CODIGO, PC.NUMERO FROM PEDIDOSCOMPRA PC"),
            QStringLiteral("  INNER JOIN SERIESDOCUMENTOS SD"),
            QStringLiteral("  ON (PC.SERIEDOCUMENTO = SD.IDSERIESDOCUMENTOS)"),
            QStringLiteral("WHERE (PC.USUARIOALTA = :PARUSUARIO) AND (PC.IDPEDIDOSCOMPRA > :PARIDPEDIDO)")};
}

// Expects each entry already written as series and number; it only adds the heading and joins the
// lines.
QString TextoPedidosGenerados(const QStringList &pedidos)
{
    if (pedidos.isEmpty())
        return QStringLiteral("No se crearon pedidos de compra");
    return (QStringList{QStringLiteral("Pedidos de Compra Generados:")} + pedidos).join(QLatin1Char('\n'));
}
