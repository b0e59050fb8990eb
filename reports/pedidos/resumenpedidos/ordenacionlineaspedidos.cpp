/*
 * Turns the item numbers of the lines' combos into an ordering and a print code.
 * `OrdenLineasPedidos` builds labels and ORDER BY text through `OpcionPedidos`, while
 * `ListadoLineasPedidos` gives the listing code and totalling flags for the same numbers. Both
 * switches test positions in the item lists returned here, so moving an item means changing the
 * list and both switches together. Nothing is kept between calls except the static lists, built on
 * first use and returned by reference.
 */
#include "reports/pedidos/resumenpedidos/ordenacionlineaspedidos.h"

#include "reports/comun/pasosinforme.h"
#include "reports/pedidos/resumenpedidos/ordenacionresumenpedidos.h"

const QStringList &CamposOrdenacionLineasPedidos()
{
    static const QStringList campos = [] {
        QStringList l = {QStringLiteral("Cód. Artículo"), QStringLiteral("Cód. Familia"),
                         QStringLiteral("Cód. Grupo Familia"), QStringLiteral("Cód. Actividad"),
                         QStringLiteral("Nombre Artículo"), QStringLiteral("Nombre Familia"),
                         QStringLiteral("Nombre Grupo Familia"), QStringLiteral("Nombre Actividad")};
        l << CamposOrdenacionCabecerasPedidos();
        // The header captions arrive sorted among themselves, so the joined list has to be sorted
        // again. The comparison is by character value, not by Spanish collation: "Número" lands
        // after "Nombre Ruta" because "ú" has a higher code than "o".
        l.sort();
        return l;
    }();
    return campos;
}

const QStringList &TiposListadoLineasPedidos()
{
    // The position of an item is the `tipo` of the functions below, from 0 for articles to 6 for
    // the delivery date.
    static const QStringList items = {QStringLiteral("  Por Artículos"),      QStringLiteral("  Por Familias"),
                                      QStringLiteral("  Por Agentes"),        QStringLiteral("  Por Clientes"),
                                      QStringLiteral("  Por Rutas"),          QStringLiteral("  Por Fecha de Pedido"),
                                      QStringLiteral("  Por Fecha de Entrega")};
    return items;
}

const QStringList &OtrosArticulosPedidos()
{
    // The same choices as the sales reports' articles.
    return pasosinforme::TotalizarArticulos();
}

const QStringList &OtrosClientesPedidos()
{
    // Item 0 reads as a heading but can stay selected; the ordering treats it like item 1, plain
    // customers.
    static const QStringList items = {QStringLiteral("  Totalizar por ..."), QStringLiteral("  Por Clientes"),
                                      QStringLiteral("  Por Asuntos y Clientes"),
                                      QStringLiteral("  Por Almacenes y Clientes"),
                                      QStringLiteral("  Por Forma de Pago y Clientes")};
    return items;
}

std::optional<OpcionOrden> OrdenLineasPedidos(int tipo, int articulos, int clientes, bool nombre)
{
    // Each ordering has a code variant and a name variant: labels, then ORDER BY.
    auto opcion = [nombre](const char *tipoListado, const char *porCodigo, const char *porNombre,
                           const char *sqlCodigo, const char *sqlNombre, int combo = 0) {
        // `nombre` picks the label and the SQL in one place, so the text shown and the order
        // applied stay in step. The literals hold accents and are decoded as UTF-8.
        return OpcionPedidos(QString::fromUtf8(tipoListado), QString::fromUtf8(nombre ? porNombre : porCodigo),
                             QString::fromUtf8(nombre ? sqlNombre : sqlCodigo), CamposOrdenacionLineasPedidos(), combo);
    };
    // The customers' orderings end by customer, family and article.
    auto cliente = [&opcion](const char *tipoListado, const char *prefijo, const char *sqlPrefijo, int combo) {
        // The prefixes bring their own trailing comma and space. With "Cód. Asunto, ",
        // "Asuntos.Codigo, " and `nombre` true, the label is "Cód. Asunto, Nombre Cliente, Cód.
        // Familia y Nombre Artículo" and the SQL "ORDER BY Asuntos.Codigo, Clientes.Nombre,
        // FamiliasArticulos.Codigo, Articulos.Nombre".
        const QByteArray porCodigo = QByteArray(prefijo) + "Cód. Cliente, Cód. Familia y Cód. Artículo";
        const QByteArray porNombre = QByteArray(prefijo) + "Nombre Cliente, Cód. Familia y Nombre Artículo";
        const QByteArray sqlCodigo =
            "ORDER BY " + QByteArray(sqlPrefijo) + "Clientes.Codigo, FamiliasArticulos.Codigo, Articulos.Codigo";
        const QByteArray sqlNombre =
            "ORDER BY " + QByteArray(sqlPrefijo) + "Clientes.Nombre, FamiliasArticulos.Codigo, Articulos.Nombre";
        // The pointers refer to the local byte arrays; `opcion` turns them into QString before
        // these go out of scope.
        return opcion(tipoListado, porCodigo.constData(), porNombre.constData(), sqlCodigo.constData(),
                      sqlNombre.constData(), combo);
    };
    switch (tipo) {
    case 0:
        return opcion("Por Artículos", "Cód. Artículo", "Nombre Artículo", "ORDER BY Articulos.Codigo",
                      "ORDER BY Articulos.Nombre");
    case 1:
        // Groups and activities are put in front of the family, so each choice refines the same
        // order; only the last column changes between code and name.
        switch (articulos) {
        case 0:
        case 1:
            return opcion("Por Familias, Artículos", "Cód. Familia, Cód. Artículo", "Cód. Familia, Nombre Artículo",
                          "ORDER BY FamiliasArticulos.Codigo, Articulos.Codigo",
                          "ORDER BY FamiliasArticulos.Codigo, Articulos.Nombre", 1);
        case 2:
            return opcion("Por Grupo de Familia, Familia", "Cód. Grupo Familia, Cód. Familia, Cód. Artículo",
                          "Cód. Grupo Familia, Cód. Familia, Nombre Artículo",
                          "ORDER BY GRUPOSFAMILIAS.CODIGO, FamiliasArticulos.Codigo, Articulos.Codigo",
                          "ORDER BY GRUPOSFAMILIAS.Codigo, FamiliasArticulos.Codigo, Articulos.Nombre", 1);
        case 3:
            return opcion("Por Actividades, Cód. Grupo Familia, Cód. Familia",
                          "Cód. Actividad, Cód. Grupo Familia, Cód. Familia, Cód. Artículo",
                          "Cód. Actividad, Cód. Grupo Familia, Cód. Familia, Nombre Artículo",
                          "ORDER BY ACTIVIDADESARTICULOS.CODIGO, GRUPOSFAMILIAS.CODIGO, FamiliasArticulos.Codigo, "
                          "Articulos.Codigo",
                          "ORDER BY ACTIVIDADESARTICULOS.Codigo, GRUPOSFAMILIAS.Codigo, FamiliasArticulos.Codigo, "
                          "Articulos.Nombre",
                          1);
        default:
            return std::nullopt;
        }
    case 2:
        return opcion("Por Agentes", "Cód. Agente, Cód. Familia y Cód. Artículo",
                      "Cód. Agente, Cód. Familia y Nombre Artículo",
                      "ORDER BY AgentesVenta.Codigo, FamiliasArticulos.Codigo, Articulos.Codigo",
                      "ORDER BY AgentesVenta.Codigo, FamiliasArticulos.Codigo, Articulos.Nombre");
    case 3:
        switch (clientes) {
        case 0:
        case 1: return cliente("Por Clientes", "", "", 2);
        case 2: return cliente("Por Asuntos", "Cód. Asunto, ", "Asuntos.Codigo, ", 2);
        case 3: return cliente("Por Almacenes", "Cód. Almacén, ", "Almacenes.Codigo, ", 2);
        case 4: return cliente("Por Forma de Pago", "Cód. Forma Pago, ", "FORMASPAGO.Codigo, ", 2);
        // A combo with no current item gives -1 and ends here, with no ordering.
        default: return std::nullopt;
        }
    case 4: return cliente("Por Rutas", "Cód. Ruta, ", "Rutas.Codigo, ", 0);
    case 5: return cliente("Por Fecha de Pedido", "Fecha Pedido, ", "PedidosVenta.FechaPedido, ", 0);
    case 6: return cliente("Por Fecha de Entrega", "Fecha Entrega, ", "PedidosVenta.FechaEntrega, ", 0);
    default: return std::nullopt;
    }
}

ListadoPedidos ListadoLineasPedidos(int tipo, int articulos, int clientes)
{
    ListadoPedidos l;
    switch (tipo) {
    case 1:
        l.Codigo = 9014;
        // Activities are totalled together with their family groups: item 3 sets both flags, item
        // 2 the group alone, items 0 and 1 neither.
        if (articulos == 2 || articulos == 3)
            l.Flags.GrupoFamilia = 1;
        if (articulos == 3)
            l.Flags.Actividad = 1;
        break;
    case 2: l.Codigo = 9015; break;
    case 3:
        l.Codigo = 9019;
        if (clientes == 2)
            l.Flags.Asunto = 1;
        else if (clientes == 3)
            l.Flags.Almacen = 1;
        else if (clientes == 4)
            l.Flags.FormaPagoCliente = 1;
        break;
    case 4:
        // Routes print with the customers' code, 9019; the route flag is what tells the two
        // listings apart.
        l.Codigo = 9019;
        l.Flags.RutaCliente = 1;
        break;
    case 5: l.Codigo = 9021; break;
    case 6: l.Codigo = 9022; break;
    // Item 0, by articles, shares this branch with -1.
    default: l.Codigo = 9011; break;
    }
    return l;
}
