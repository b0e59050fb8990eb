/*
 * Maps the listing type of the order headers, and the item of the "Otros..." combo, to an ordering
 * and to a print code with its flags. `OrdenCabecerasPedidos` and `ListadoCabecerasPedidos` switch
 * on the same positions of the two item lists, so lists and switches have to change together. The
 * captions are also used by the lines per article, which add their own to them.
 */
#include "reports/pedidos/resumenpedidos/ordenacionresumenpedidos.h"


namespace {

// Takes the list by value so that a braced list can be sorted and returned in one expression,
// which lets the static below be const from the start.
QStringList ordenados(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

const QStringList &CamposOrdenacionCabecerasPedidos()
{
    static const QStringList campos = ordenados(
        {QStringLiteral("Cód. Almacén"), QStringLiteral("Cód. Asunto"), QStringLiteral("Cód. Agente"),
         QStringLiteral("Cód. Cliente"), QStringLiteral("Cód. Forma Pago"), QStringLiteral("Cód. Postal"),
         QStringLiteral("Cód. Ruta"), QStringLiteral("Nombre Asunto"), QStringLiteral("Nombre Almacén"),
         QStringLiteral("Nombre Agente"), QStringLiteral("Nombre Cliente"), QStringLiteral("Nombre Forma Pago"),
         QStringLiteral("Nombre Ruta"), QStringLiteral("Cód. Serie"), QStringLiteral("Número"),
         QStringLiteral("Cód. Cartera"), QStringLiteral("Nombre Cartera"), QStringLiteral("Fecha Pedido"),
         QStringLiteral("Fecha Entrega"), QStringLiteral("Referencia")});
    return campos;
}

const QStringList &TiposListadoCabecerasPedidos()
{
    // Positions count: 0 to 5 are orderings of their own and 6 hands the choice over to the combo.
    static const QStringList items = {QStringLiteral("  Por Serie y Número"),   QStringLiteral("  Por Agente"),
                                      QStringLiteral("  Por Clientes"),         QStringLiteral("  Por Rutas"),
                                      QStringLiteral("  Por Fecha de Pedido"),  QStringLiteral("  Por Fecha de Entrega"),
                                      QStringLiteral("  Otros...")};
    return items;
}

const QStringList &OtrosCabecerasPedidos()
{
    // These positions are the `otros` of the functions below, read while the listing type is 6.
    static const QStringList items = {QStringLiteral("  Por Formas Pago"), QStringLiteral("  Por Asuntos"),
                                      QStringLiteral("  Por Almacenes"), QStringLiteral("  Por Carteras"),
                                      QStringLiteral("  Por Referencia")};
    return items;
}

std::optional<OpcionOrden> OrdenCabecerasPedidos(int tipo, int otros, bool nombre)
{
    // Common tail that orders the documents inside each group by series and number. It starts with
    // a comma, so it needs a first column before it: type 1 gives "ORDER BY AgentesVenta.Codigo,
    // SeriesDocumentos.Codigo, PedidosVenta.Numero".
    const QString sn = QStringLiteral(", SeriesDocumentos.Codigo, PedidosVenta.Numero");
    auto opcion = [](const char *tipoListado, const char *ordenadoPor, const QString &orderBy, int combo = 0) {
        return OpcionPedidos(QString::fromUtf8(tipoListado), QString::fromUtf8(ordenadoPor), orderBy,
                             CamposOrdenacionCabecerasPedidos(), combo);
    };
    switch (tipo) {
    case 0:
        return opcion("Por Serie y Número", "Serie y Número",
                      QStringLiteral("ORDER BY SeriesDocumentos.Codigo, PedidosVenta.Numero"));
    case 1:
        return opcion("Por Agentes", "Cód. Agente, Serie y Número", QStringLiteral("ORDER BY AgentesVenta.Codigo") + sn);
    case 2:
        // Customers are the one type here where `nombre` changes the result; the others order by
        // code, number, date or reference whatever it says.
        return nombre ? opcion("Por Clientes", "Nombre Cliente, Serie y Número",
                               QStringLiteral("ORDER BY Clientes.Nombre") + sn)
                      : opcion("Por Clientes", "Cód. Cliente, Serie y Número",
                               QStringLiteral("ORDER BY Clientes.Codigo") + sn);
    case 3:
        return opcion("Por Rutas", "Cód. Ruta, Serie y Número", QStringLiteral("ORDER BY Rutas.Codigo") + sn);
    case 4:
        return opcion("Por Fecha de Pedido", "Fecha Pedido, Serie y Número",
                      QStringLiteral("ORDER BY PedidosVenta.FechaPedido") + sn);
    case 5:
        return opcion("Por Fecha de Entrega", "Fecha Entrega, Serie y Número",
                      QStringLiteral("ORDER BY PEDIDOSVENTA.FECHAENTREGA") + sn);
    case 6:
        switch (otros) {
        case 0:
            return opcion("Por Forma de Pago", "Cód. Forma Pago, Serie y Número",
                          QStringLiteral("ORDER BY FormasPago.Codigo") + sn, 1);
        case 1:
            return opcion("Por Asuntos", "Cód. Asunto, Serie y Número", QStringLiteral("ORDER BY Asuntos.Codigo") + sn, 1);
        case 2:
            return opcion("Por Almacenes", "Cód. Almacén, Serie y Número",
                          QStringLiteral("ORDER BY Almacenes.Codigo") + sn, 1);
        case 3:
            return opcion("Por Carteras", "Cód. Cartera, Serie y Número", QStringLiteral("ORDER BY Carteras.Codigo") + sn,
                          1);
        case 4:
            // The reference orders alone, without the series and number tail, and its label names
            // just that caption.
            return opcion("Por Referencia", "Referencia", QStringLiteral("ORDER BY PEDIDOSVENTA.REFERENCIAPEDIDO"), 1);
        default:
            // Reached with -1 when the combo has no current item.
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

ListadoPedidos ListadoCabecerasPedidos(int tipo, int otros)
{
    ListadoPedidos l;
    switch (tipo) {
    case 1: l.Codigo = 9000; break;
    case 2: l.Codigo = 9005; break;
    case 3: l.Codigo = 9006; break;
    case 4: l.Codigo = 9007; break;
    case 5: l.Codigo = 9008; break;
    case 6:
        // The "Otros..." listings share code 9010 and differ by one flag. An `otros` outside 0 to
        // 4 keeps 9010 with no flag set, although `OrdenCabecerasPedidos` gives no ordering for
        // it.
        l.Codigo = 9010;
        switch (otros) {
        case 0: l.Flags.FormaPagoCliente = 1; break;
        case 1: l.Flags.Asunto = 1; break;
        case 2: l.Flags.Almacen = 1; break;
        case 3: l.Flags.Cartera = 1; break;
        case 4: l.Flags.Referencia = 1; break;
        default: break;
        }
        break;
    // Type 0, by series and number, also prints with this code.
    default: l.Codigo = 520; break;
    }
    return l;
}
