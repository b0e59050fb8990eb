/*
 * Builds the SQL of the truck-load report: a statement that lists document lines, one that lists
 * whole documents for the manual pre-selection, and two fixed texts that read the detail of a
 * single line. The first two start from a base text ending in the company condition, bind
 * ParEmpresa and then append whatever conditions the selection asks for, which is why the state
 * fragments begin with AND. The Albaranes flag decides between delivery notes and orders, and with
 * it the tables, columns and state filter. The detail texts take no selection, just a line id.
 */
#include "reports/pedidos/informecarga/consultacarga.h"

namespace {

// Base text of the order lines. The join to the order is outer, yet the closing WHERE tests
// PEDIDOSVENTA.EMPRESA, so a line whose order is not found has NULL there and drops out. The other
// outer joins keep a line that lacks a route, subject or agent, until a range on that table
// compares its NULL code and so excludes it.
const QStringList kLineasPedidos = {
    QStringLiteral("SELECT LINEASPEDIDOVENTA.IDLINEASPEDIDOVENTA AS IDLINEAVENTA,"),
    QStringLiteral("       LINEASPEDIDOVENTA.PEDIDOVENTA AS IDDOCUMENTO,"),
    QStringLiteral("  CLIENTES.CODIGO AS CODIGOCLIENTE,"),
    QStringLiteral("  CLIENTES.NOMBRE AS NOMBRECLIENTE"),
    QStringLiteral("FROM LINEASPEDIDOVENTA"),
    QStringLiteral("  LEFT OUTER JOIN ARTICULOS"),
    QStringLiteral("  ON (LINEASPEDIDOVENTA.ARTICULO = ARTICULOS.IDARTICULOS)"),
    QStringLiteral("  LEFT OUTER JOIN PEDIDOSVENTA"),
    QStringLiteral("  ON (LINEASPEDIDOVENTA.PEDIDOVENTA = PEDIDOSVENTA.IDPEDIDOSVENTA)"),
    QStringLiteral("  LEFT OUTER JOIN AGENTESPEDIDOSVENTA"),
    QStringLiteral("  ON ((PEDIDOSVENTA.IDPEDIDOSVENTA = AGENTESPEDIDOSVENTA.PEDIDOVENTA)"),
    QStringLiteral("         AND (AGENTESPEDIDOSVENTA.AGENTEPRINCIPAL = 1))"),
    QStringLiteral("  LEFT OUTER JOIN ARTICULOSALMACEN"),
    QStringLiteral("  ON ((LINEASPEDIDOVENTA.ARTICULO = ARTICULOSALMACEN.ARTICULOCARACTERISTICA)"),
    QStringLiteral("       AND (LINEASPEDIDOVENTA.ALMACEN = ARTICULOSALMACEN.ALMACEN))"),
    QStringLiteral("  LEFT OUTER JOIN RUTAS"),
    QStringLiteral("  ON (PEDIDOSVENTA.RUTA = RUTAS.IDRUTAS)"),
    QStringLiteral("  LEFT OUTER JOIN ASUNTOS"),
    QStringLiteral("  ON (PEDIDOSVENTA.ASUNTO = ASUNTOS.IDASUNTOS)"),
    QStringLiteral("  LEFT OUTER JOIN CLIENTES"),
    QStringLiteral("  ON (PEDIDOSVENTA.CLIENTE  = CLIENTES.IDCLIENTES)"),
    QStringLiteral("  LEFT OUTER JOIN ALMACENES"),
    QStringLiteral("  ON (LINEASPEDIDOVENTA.ALMACEN = ALMACENES.IDALMACENES)"),
    QStringLiteral("  LEFT OUTER JOIN AGENTESVENTA"),
    QStringLiteral("  ON (AGENTESPEDIDOSVENTA.AGENTEVENTA = AGENTESVENTA.IDAGENTESVENTA)"),
    QStringLiteral("WHERE (PEDIDOSVENTA.EMPRESA = :ParEmpresa)"),
};

// Same shape for delivery notes, with the same four output names, so the caller reads IDLINEAVENTA
// and IDDOCUMENTO whatever the kind. AGENTEPRINCIPAL = 1 sits in the ON clause and not in the
// WHERE: a note without a main agent keeps its lines with a NULL agent, where a WHERE test would
// lose them.
const QStringList kLineasAlbaranes = {
    QStringLiteral("SELECT LINEASALBARANVENTA.IDLINEASALBARANVENTA AS IDLINEAVENTA,"),
    QStringLiteral("       LINEASALBARANVENTA.ALBARANVENTA AS IDDOCUMENTO,"),
    QStringLiteral("  CLIENTES.CODIGO AS CODIGOCLIENTE,"),
    QStringLiteral("  CLIENTES.NOMBRE AS NOMBRECLIENTE"),
    QStringLiteral("FROM LINEASALBARANVENTA"),
    QStringLiteral("  LEFT OUTER JOIN ARTICULOS"),
    QStringLiteral("  ON (LINEASALBARANVENTA.ARTICULO = ARTICULOS.IDARTICULOS)"),
    QStringLiteral("  LEFT OUTER JOIN ALBARANESVENTA"),
    QStringLiteral("  ON (LINEASALBARANVENTA.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA)"),
    QStringLiteral("  LEFT OUTER JOIN CLIENTES "),
    QStringLiteral("  ON (ALBARANESVENTA.CLIENTE  = CLIENTES.IDCLIENTES)"),
    QStringLiteral("  LEFT OUTER JOIN AGENTESALBARANESVENTA"),
    QStringLiteral("  ON ((ALBARANESVENTA.IDALBARANESVENTA = AGENTESALBARANESVENTA.ALBARANVENTA)"),
    QStringLiteral("      AND (AGENTESALBARANESVENTA.AGENTEPRINCIPAL = 1))"),
    QStringLiteral("  LEFT OUTER JOIN ARTICULOSALMACEN"),
    QStringLiteral("  ON ((LINEASALBARANVENTA.ARTICULO = ARTICULOSALMACEN.ARTICULOCARACTERISTICA)"),
    QStringLiteral("       AND (LINEASALBARANVENTA.ALMACEN = ARTICULOSALMACEN.ALMACEN))"),
    QStringLiteral("  LEFT OUTER JOIN RUTAS"),
    QStringLiteral("  ON (ALBARANESVENTA.RUTA = RUTAS.IDRUTAS)"),
    QStringLiteral("  LEFT OUTER JOIN ASUNTOS"),
    QStringLiteral("  ON (ALBARANESVENTA.ASUNTO = ASUNTOS.IDASUNTOS)"),
    QStringLiteral("  LEFT OUTER JOIN ALMACENES"),
    QStringLiteral("  ON (LINEASALBARANVENTA.ALMACEN = ALMACENES.IDALMACENES)"),
    QStringLiteral("  LEFT OUTER JOIN AGENTESVENTA"),
    QStringLiteral("  ON (AGENTESALBARANESVENTA.AGENTEVENTA = AGENTESVENTA.IDAGENTESVENTA)"),
    QStringLiteral("WHERE (ALBARANESVENTA.EMPRESA = :ParEmpresa)"),
};

// The columns each range compares, by document kind and statement.
struct Columnas
{
    // Filled by position in the builders below, and all are QString, so two swapped initialisers
    // still compile and filter the wrong column. The last two are passed empty because
    // rangosComunes does not read them: the builders add the number and date conditions
    // themselves.
    QString formaEnvio, ruta, agente, cliente, asunto, cpostal, almacen, serie, numero, fecha;
};

// Ranges every statement shares, in their order: shipping method, route, agent, customer,
// subject, postal code, warehouse, series.
void rangosComunes(ConsultaLineas &c, const SeleccionCarga &s, const Columnas &k)
{
    // The shipping method is compared with the name stored in the document itself, while route,
    // agent, customer, subject and warehouse are compared through the code of a joined table. Each
    // range has its own parameter name, which must stay unique within the statement because the
    // values are bound by name.
    c.rangoCodigos(k.formaEnvio, QStringLiteral("ParFormaEnvio"), s.FormaEnvioDesde, s.FormaEnvioHasta);
    c.rangoCodigos(k.ruta, QStringLiteral("ParRuta"), s.RutaDesde, s.RutaHasta);
    c.rangoCodigos(k.agente, QStringLiteral("ParAgente"), s.AgenteDesde, s.AgenteHasta);
    c.rangoCodigos(k.cliente, QStringLiteral("ParCliente"), s.ClienteDesde, s.ClienteHasta);
    c.rangoCodigos(k.asunto, QStringLiteral("ParAsunto"), s.AsuntoDesde, s.AsuntoHasta);
    c.rangoCodigos(k.cpostal, QStringLiteral("ParCPostal"), s.CPostalDesde, s.CPostalHasta);
    c.rangoCodigos(k.almacen, QStringLiteral("ParAlmacen"), s.AlmacenDesde, s.AlmacenHasta);
    // Series are compared by id and not by code, each end on its own. With SerieIdDesde 3 and
    // SerieIdHasta 7 both conditions are added; with 3 and 0 only the lower one is, so every
    // series from id 3 up passes.
    if (s.SerieIdDesde != 0)
        c.condicion(k.serie, QStringLiteral(">="), QStringLiteral("ParSerieDesde"), s.SerieIdDesde);
    if (s.SerieIdHasta != 0)
        c.condicion(k.serie, QStringLiteral("<="), QStringLiteral("ParSerieHasta"), s.SerieIdHasta);
}

// Limits the document number with the numbers confirmed in the lookups. The ends are independent:
// NumeroDesde 100 with NumeroHasta 0 adds just the ">=" condition, leaving the range open at the
// top.
void numerosConfirmados(ConsultaLineas &c, const SeleccionCarga &s, const QString &columna)
{
    if (s.NumeroDesde != 0)
        c.condicion(columna, QStringLiteral(">="), QStringLiteral("ParNumeroDesde"), s.NumeroDesde);
    if (s.NumeroHasta != 0)
        c.condicion(columna, QStringLiteral("<="), QStringLiteral("ParNumeroHasta"), s.NumeroHasta);
}

void estadoAlbaranes(ConsultaLineas &c, const SeleccionCarga &s, const QString &tabla)
{
    // With `tabla` "AV" the fragment reads " AND (AV.FACTURAVENTA IS NULL)". The test has to be IS
    // NULL, since an equality with NULL is not true for any row.
    if (s.EstadoAlbaran == EstadoAlbaranes::SinFacturar)
        c.agregar(QStringLiteral(" AND (%1.FACTURAVENTA IS NULL)").arg(tabla));
    else if (s.EstadoAlbaran == EstadoAlbaranes::Facturados)
        c.agregar(QStringLiteral(" AND (%1.FACTURAVENTA IS NOT NULL)").arg(tabla));
}

// The orders' state; `sinAnulados`: the pending ones leave out the cancelled orders too.
void estadoPedidos(ConsultaLineas &c, const SeleccionCarga &s, const QString &tabla, bool sinAnulados)
{
    if (s.Pedidos == EstadoPedidosCarga::Pendientes)
        c.agregar(sinAnulados ? QStringLiteral(" AND (%1.ESTADO <> 'S') AND (%1.ESTADO <> 'X')").arg(tabla)
                              : QStringLiteral(" AND (%1.ESTADO <> 'S')").arg(tabla));
    else if (s.Pedidos == EstadoPedidosCarga::Servidos)
        c.agregar(QStringLiteral(" AND (%1.ESTADO = 'S')").arg(tabla));
}

} // namespace

// Returns the statement that drives a run, already bound and ready to be applied to a query. The
// result is one row per document line and has no ORDER BY, so callers must not count on the order
// in which the lines arrive.
ConsultaLineas ConsultaLineasCarga(const SeleccionCarga &s, int empresa)
{
    // Notes have a branch of their own because the kinds differ in tables, in where the number
    // limits come from and in the date ranges they accept.
    if (s.Albaranes) {
        ConsultaLineas c(kLineasAlbaranes);
        c.asignar(QStringLiteral("ParEmpresa"), empresa);
        estadoAlbaranes(c, s, QStringLiteral("ALBARANESVENTA"));
        // The column names must match the table names of the base text, which uses no aliases. A
        // range on a joined code, such as RUTAS.CODIGO, also removes the notes that have no route,
        // because NULL does not satisfy the comparison.
        rangosComunes(c, s,
                      {QStringLiteral("ALBARANESVENTA.FORMAENVIO"), QStringLiteral("RUTAS.CODIGO"),
                       QStringLiteral("AGENTESVENTA.CODIGO"), QStringLiteral("CLIENTES.CODIGO"),
                       QStringLiteral("ASUNTOS.CODIGO"), QStringLiteral("ALBARANESVENTA.CODIGOPOSTALCLIENTE"),
                       QStringLiteral("ALMACENES.CODIGO"), QStringLiteral("ALBARANESVENTA.SERIEDOCUMENTO"), {}, {}});
        // Notes take the numbers confirmed in the lookups, as integers, where the orders branch
        // takes the typed text.
        numerosConfirmados(c, s, QStringLiteral("ALBARANESVENTA.NUMERO"));
        c.rangoFechasSalvoTodas(s.FechasTodas, QStringLiteral("ALBARANESVENTA.FECHAALBARAN"),
                                QStringLiteral("ParFecha"), s.FechasDesde, s.FechasHasta);
        return c;
    }
    ConsultaLineas c(kLineasPedidos);
    c.asignar(QStringLiteral("ParEmpresa"), empresa);
    // With the last argument true, pending orders give " AND (PEDIDOSVENTA.ESTADO <> 'S') AND
    // (PEDIDOSVENTA.ESTADO <> 'X')", so the lines of cancelled orders do not reach the load.
    estadoPedidos(c, s, QStringLiteral("PEDIDOSVENTA"), true);
    // ALMACENES is joined through the warehouse of the line, so a warehouse range works line by
    // line: an order with lines in two warehouses can contribute the lines of just one of them.
    rangosComunes(c, s,
                  {QStringLiteral("PEDIDOSVENTA.FORMAENVIO"), QStringLiteral("RUTAS.CODIGO"),
                   QStringLiteral("AGENTESVENTA.CODIGO"), QStringLiteral("CLIENTES.CODIGO"),
                   QStringLiteral("ASUNTOS.CODIGO"), QStringLiteral("PEDIDOSVENTA.ENVIOA_CPOSTAL"),
                   QStringLiteral("ALMACENES.CODIGO"), QStringLiteral("PEDIDOSVENTA.SERIEDOCUMENTO"), {}, {}});
    // The limits are the texts of the two edits, so a number typed without confirming a row in the
    // lookup still counts.
    c.rangoNumeros(QStringLiteral("PEDIDOSVENTA.NUMERO"), QStringLiteral("ParNumero"), s.NumeroTextoDesde,
                   s.NumeroTextoHasta);
    c.rangoFechasSalvoTodas(s.FechasTodas, QStringLiteral("PEDIDOSVENTA.FECHAPEDIDO"), QStringLiteral("ParFecha"),
                            s.FechasDesde, s.FechasHasta);
    // The selection carries both dates even when every date is wanted, so the flag has to travel
    // with them: the dates alone cannot tell "all" from a chosen range. The same holds for the
    // load-preparation range below.
    c.rangoFechasSalvoTodas(s.FechaEntregaTodas, QStringLiteral("PEDIDOSVENTA.FECHAENTREGA"),
                            QStringLiteral("ParFechaEntrega"), s.FechaEntregaDesde, s.FechaEntregaHasta);
    c.rangoFechasSalvoTodas(s.FechasPreparacionCargaTodas, QStringLiteral("PEDIDOSVENTA.FECHAPREPARACIONCARGA"),
                            QStringLiteral("ParFechaPreparacion"), s.FechaPreparacionCargaDesde,
                            s.FechaPreparacionCargaHasta);
    return c;
}

// Lists whole documents, so the user can untick some before the lines are accumulated. It applies
// the shared ranges, the number and the document date; the delivery and load-preparation dates are
// conditions of the line statement alone.
ConsultaLineas ConsultaDocumentosCarga(const SeleccionCarga &s, int empresa)
{
    // Alias of the document table, used below to write the column names common to both kinds once:
    // ".NUMERO" becomes "AV.NUMERO" or "PV.NUMERO".
    const QString d = s.Albaranes ? QStringLiteral("AV") : QStringLiteral("PV");
    ConsultaLineas c;
    if (s.Albaranes) {
        // The column order matters here. NOMBRECLIENTE appears twice, first as stored on the note
        // and later from the customer record, and the form picks the first by position: CODIGO is
        // 0, NUMERO 1, FECHA 2, IDDOCUMENTO 3, REFERENCIA 4 and the stored name 5. A column
        // inserted before it would shift that index.
        c.agregar(QStringList{
            QStringLiteral("SELECT S.CODIGO, AV.NUMERO, AV.FECHAALBARAN AS FECHA,"),
            QStringLiteral("AV.IDALBARANESVENTA AS IDDOCUMENTO, AV.REFERENCIAALBARAN AS REFERENCIA,"),
            QStringLiteral("AV.NOMBRECLIENTE, AV.FORMAENVIO, A.NOMBRE AS NOMBREALMACEN,"),
            QStringLiteral("AV.ENVIOA, AV.NOTASALBARAN AS NOTAS, AGV.NOMBRE AS NOMBREAGENTE,"),
            QStringLiteral("RUTAS.NOMBRE AS NOMBRERUTA, ASUNTOS.NOMBRE AS NOMBREASUNTO,"),
            QStringLiteral("  CLIENTES.CODIGO AS CODIGOCLIENTE,"),
            QStringLiteral("  CLIENTES.NOMBRE AS NOMBRECLIENTE"),
            QStringLiteral("FROM ALBARANESVENTA AV"),
            QStringLiteral("LEFT OUTER JOIN SERIESDOCUMENTOS S"),
            QStringLiteral("ON (AV.SERIEDOCUMENTO = S.IDSERIESDOCUMENTOS)"),
            QStringLiteral("LEFT OUTER JOIN ALMACENES A"),
            QStringLiteral("ON (AV.ALMACEN = A.IDALMACENES)"),
            QStringLiteral("LEFT OUTER JOIN AGENTESALBARANESVENTA AAV"),
            QStringLiteral("ON ((AV.IDALBARANESVENTA = AAV.ALBARANVENTA) AND (AAV.AGENTEPRINCIPAL = 1))"),
            QStringLiteral("LEFT OUTER JOIN AGENTESVENTA AGV"),
            QStringLiteral("ON (AAV.AGENTEVENTA = AGV.IDAGENTESVENTA)"),
            QStringLiteral("LEFT OUTER JOIN RUTAS"),
            QStringLiteral("ON (AV.RUTA = RUTAS.IDRUTAS)"),
            QStringLiteral("LEFT OUTER JOIN ASUNTOS"),
            QStringLiteral("ON (AV.ASUNTO = ASUNTOS.IDASUNTOS)"),
            QStringLiteral("LEFT OUTER JOIN CLIENTES"),
            QStringLiteral("ON (AV.CLIENTE  = CLIENTES.IDCLIENTES)"),
            QStringLiteral("WHERE (AV.EMPRESA = :ParEmpresa)"),
        });
        c.asignar(QStringLiteral("ParEmpresa"), empresa);
        // The table is aliased in this text, so its conditions must use AV; the full table name is
        // not visible to the WHERE clause.
        estadoAlbaranes(c, s, QStringLiteral("AV"));
    } else {
        // Column for column the same output as the notes text: the order's date, reference and
        // notes are renamed to FECHA, REFERENCIA and NOTAS, so one copying loop in the form serves
        // both kinds. A column added to one text must be added at the same place in the other.
        c.agregar(QStringList{
            QStringLiteral("SELECT S.CODIGO, PV.NUMERO, PV.FECHAPEDIDO AS FECHA,"),
            QStringLiteral("PV.IDPEDIDOSVENTA AS IDDOCUMENTO, PV.REFERENCIAPEDIDO AS REFERENCIA,"),
            QStringLiteral("PV.NOMBRECLIENTE, PV.FORMAENVIO, A.NOMBRE AS NOMBREALMACEN,"),
            QStringLiteral("PV.ENVIOA, PV.NOTASPEDIDO AS NOTAS, AGV.NOMBRE AS NOMBREAGENTE,"),
            QStringLiteral("RUTAS.NOMBRE AS NOMBRERUTA, ASUNTOS.NOMBRE AS NOMBREASUNTO,"),
            QStringLiteral("  CLIENTES.CODIGO AS CODIGOCLIENTE,"),
            QStringLiteral("  CLIENTES.NOMBRE AS NOMBRECLIENTE"),
            QStringLiteral("FROM PEDIDOSVENTA PV"),
            QStringLiteral("LEFT OUTER JOIN SERIESDOCUMENTOS S"),
            QStringLiteral("ON (PV.SERIEDOCUMENTO = S.IDSERIESDOCUMENTOS)"),
            QStringLiteral("LEFT OUTER JOIN ALMACENES A"),
            QStringLiteral("ON (PV.ALMACEN = A.IDALMACENES)"),
            QStringLiteral("LEFT OUTER JOIN AGENTESPEDIDOSVENTA APV"),
            QStringLiteral("ON ((PV.IDPEDIDOSVENTA = APV.PEDIDOVENTA) AND (APV.AGENTEPRINCIPAL = 1))"),
            QStringLiteral("LEFT OUTER JOIN AGENTESVENTA AGV"),
            QStringLiteral("ON (APV.AGENTEVENTA = AGV.IDAGENTESVENTA)"),
            QStringLiteral("LEFT OUTER JOIN RUTAS"),
            QStringLiteral("ON (PV.RUTA = RUTAS.IDRUTAS)"),
            QStringLiteral("LEFT OUTER JOIN ASUNTOS"),
            QStringLiteral("ON (PV.ASUNTO = ASUNTOS.IDASUNTOS)"),
            QStringLiteral("LEFT OUTER JOIN CLIENTES"),
            QStringLiteral("ON (PV.CLIENTE  = CLIENTES.IDCLIENTES)"),
            QStringLiteral("WHERE (PV.EMPRESA = :ParEmpresa)"),
        });
        c.asignar(QStringLiteral("ParEmpresa"), empresa);
        // With false the pending filter is just " AND (PV.ESTADO <> 'S')".
        estadoPedidos(c, s, QStringLiteral("PV"), false);
    }
    // Agent and warehouse are aliased as AGV and A in both texts, so their filters need no prefix
    // from `d`. The warehouse compared here is the one on the document header, whereas the line
    // statement compares the one on each line.
    rangosComunes(c, s,
                  {d + QStringLiteral(".FORMAENVIO"), QStringLiteral("RUTAS.CODIGO"), QStringLiteral("AGV.CODIGO"),
                   QStringLiteral("CLIENTES.CODIGO"), QStringLiteral("ASUNTOS.CODIGO"),
                   d + QStringLiteral(".CODIGOPOSTALCLIENTE"), QStringLiteral("A.CODIGO"),
                   d + QStringLiteral(".SERIEDOCUMENTO"), {}, {}});
    // Both kinds use the confirmed numbers here, unlike the line statement, which reads the typed
    // text for orders.
    numerosConfirmados(c, s, d + QStringLiteral(".NUMERO"));
    c.rangoFechasSalvoTodas(s.FechasTodas,
                            s.Albaranes ? QStringLiteral("AV.FECHAALBARAN") : QStringLiteral("PV.FECHAPEDIDO"),
                            QStringLiteral("ParFecha"), s.FechasDesde, s.FechasHasta);
    // This has to be the last fragment, since a condition appended after ORDER BY would not be
    // valid SQL. The first key is the series id, so series follow their ids and not the codes
    // shown in the first column.
    c.agregar(QStringLiteral("ORDER BY %1.SERIEDOCUMENTO, %1.NUMERO").arg(d));
    return c;
}

// Detail of one note line. Every join is outer, so an existing line gives a row even when its
// article, customer or stock row is missing, with NULL in those columns.
QStringList TextoDetalleAlbaranes()
{
    // The weights are worked out by the database: 12 units of an article weighing 0.5 give 6, and
    // a NULL quantity or unit weight gives NULL rather than 0. NOMBRECLIENTE is the name stored on
    // the note.
    return {
        QStringLiteral("SELECT L.ARTICULO, ARTICULOS.CODIGO, ARTICULOS.NOMBRE, ARTICULOS.DOBLESTOCK,"),
        QStringLiteral("  L.NOMBREARTICULO, L.CANTIDADSTOCK1, L.CANTIDADSTOCK2, L.CANTIDADCAJAS,"),
        QStringLiteral("  L.PRECIOMEDIOCOSTE, L.IMPORTELINEA,"),
        QStringLiteral("  L.CANTIDADSTOCK1 * ARTICULOS.PESOUNIDAD AS PESOTOTAL1,"),
        QStringLiteral("  L.CANTIDADSTOCK2 * ARTICULOS.PESOUNIDAD AS PESOTOTAL2,"),
        QStringLiteral("  ARTICULOSALMACEN.ESTANTERIA, AV.NOMBRECLIENTE, AV.CODIGOPOSTALCLIENTE, AV.FORMAENVIO,"),
        QStringLiteral("  RUTAS.CODIGO AS CODIGORUTA, RUTAS.NOMBRE AS NOMBRERUTA,"),
        QStringLiteral("  ASUNTOS.CODIGO AS CODIGOASUNTO, ASUNTOS.NOMBRE AS NOMBREASUNTO,"),
        QStringLiteral("  ALMACENES.CODIGO AS CODIGOALMACEN, ALMACENES.NOMBRE AS NOMBREALMACEN,"),
        QStringLiteral("  AGENTESVENTA.CODIGO AS CODIGOAGENTE, AGENTESVENTA.NOMBRE AS NOMBREAGENTE,"),
        QStringLiteral("  FAMILIASARTICULOS.CODIGO AS CODIGOFAMILIA, FAMILIASARTICULOS.NOMBRE AS NOMBREFAMILIA,"),
        QStringLiteral("  CLIENTES.CODIGO AS CODIGOCLIENTE"),
        QStringLiteral("FROM LINEASALBARANVENTA L"),
        QStringLiteral("  LEFT OUTER JOIN ARTICULOS ON (L.ARTICULO = ARTICULOS.IDARTICULOS)"),
        QStringLiteral("  LEFT OUTER JOIN ALBARANESVENTA AV ON (L.ALBARANVENTA = AV.IDALBARANESVENTA)"),
        QStringLiteral("  LEFT OUTER JOIN CLIENTES ON (AV.CLIENTE = CLIENTES.IDCLIENTES)"),
        QStringLiteral("  LEFT OUTER JOIN RUTAS ON (AV.RUTA = RUTAS.IDRUTAS)"),
        QStringLiteral("  LEFT OUTER JOIN ASUNTOS ON (AV.ASUNTO = ASUNTOS.IDASUNTOS)"),
        QStringLiteral("  LEFT OUTER JOIN ALMACENES ON (L.ALMACEN = ALMACENES.IDALMACENES)"),
        QStringLiteral("  LEFT OUTER JOIN AGENTESALBARANESVENTA AAV"),
        QStringLiteral("  ON ((AV.IDALBARANESVENTA = AAV.ALBARANVENTA) AND (AAV.AGENTEPRINCIPAL = 1))"),
        QStringLiteral("  LEFT OUTER JOIN AGENTESVENTA ON (AAV.AGENTEVENTA = AGENTESVENTA.IDAGENTESVENTA)"),
        QStringLiteral("  LEFT OUTER JOIN ARTICULOSALMACEN"),
        QStringLiteral("  ON ((L.ARTICULO = ARTICULOSALMACEN.ARTICULOCARACTERISTICA)"),
        QStringLiteral("       AND (L.ALMACEN = ARTICULOSALMACEN.ALMACEN))"),
        QStringLiteral("  LEFT OUTER JOIN FAMILIASARTICULOS ON (ARTICULOS.FAMILIA = FAMILIASARTICULOS.IDFAMILIASARTICULOS)"),
        QStringLiteral("WHERE (L.IDLINEASALBARANVENTA = :ParLineaVenta)"),
    };
}

// Detail of one order line, under the same column names as the notes version plus the two pending
// quantities. The inner joins mean that a line can yield no row, so whoever runs it must test for
// an empty result.
QStringList TextoDetallePedidos()
{
    // The ordered quantities are renamed to CANTIDADSTOCK1 and CANTIDADSTOCK2 to match the notes
    // text. The pending ones are ordered minus served: 10 ordered and 4 served leave CANTIDADPTE1
    // at 6. NOMBRECLIENTE comes from the customer record here, not from the order.
    return {
        QStringLiteral("SELECT L.ARTICULO, ARTICULOS.CODIGO, ARTICULOS.NOMBRE, ARTICULOS.DOBLESTOCK,"),
        QStringLiteral("  L.NOMBREARTICULO, L.CANTIDADPEDIDASTOCK1 AS CANTIDADSTOCK1,"),
        QStringLiteral("  L.CANTIDADPEDIDASTOCK2 AS CANTIDADSTOCK2, L.CANTIDADCAJAS,"),
        QStringLiteral("  L.PRECIOMEDIOCOSTE, L.IMPORTELINEA,"),
        QStringLiteral("  L.CANTIDADPEDIDASTOCK1 * ARTICULOS.PESOUNIDAD AS PESOTOTAL1,"),
        QStringLiteral("  L.CANTIDADPEDIDASTOCK2 * ARTICULOS.PESOUNIDAD AS PESOTOTAL2,"),
        QStringLiteral("  L.CANTIDADPEDIDASTOCK1 - L.CANTIDADSERVIDASTOCK1 AS CANTIDADPTE1,"),
        QStringLiteral("  L.CANTIDADPEDIDASTOCK2 - L.CANTIDADSERVIDASTOCK2 AS CANTIDADPTE2,"),
        QStringLiteral("  ARTICULOSALMACEN.ESTANTERIA, CLIENTES.NOMBRE AS NOMBRECLIENTE,"),
        QStringLiteral("  PV.CODIGOPOSTALCLIENTE, PV.FORMAENVIO,"),
        QStringLiteral("  RUTAS.CODIGO AS CODIGORUTA, RUTAS.NOMBRE AS NOMBRERUTA,"),
        QStringLiteral("  ASUNTOS.CODIGO AS CODIGOASUNTO, ASUNTOS.NOMBRE AS NOMBREASUNTO,"),
        QStringLiteral("  ALMACENES.CODIGO AS CODIGOALMACEN, ALMACENES.NOMBRE AS NOMBREALMACEN,"),
        QStringLiteral("  AGENTESVENTA.CODIGO AS CODIGOAGENTE, AGENTESVENTA.NOMBRE AS NOMBREAGENTE,"),
        QStringLiteral("  FAMILIASARTICULOS.CODIGO AS CODIGOFAMILIA, FAMILIASARTICULOS.NOMBRE AS NOMBREFAMILIA,"),
        QStringLiteral("  CLIENTES.CODIGO AS CODIGOCLIENTE"),
        QStringLiteral("FROM LINEASPEDIDOVENTA L"),
        QStringLiteral("  INNER JOIN ARTICULOS ON (L.ARTICULO = ARTICULOS.IDARTICULOS)"),
        QStringLiteral("  INNER JOIN PEDIDOSVENTA PV ON (L.PEDIDOVENTA = PV.IDPEDIDOSVENTA)"),
        QStringLiteral("  INNER JOIN CLIENTES ON (PV.CLIENTE = CLIENTES.IDCLIENTES)"),
        QStringLiteral("  INNER JOIN ALMACENES ON (L.ALMACEN = ALMACENES.IDALMACENES)"),
        QStringLiteral("  INNER JOIN ARTICULOSALMACEN"),
        QStringLiteral("  ON ((L.ARTICULO = ARTICULOSALMACEN.ARTICULOCARACTERISTICA)"),
        QStringLiteral("       AND (L.ALMACEN = ARTICULOSALMACEN.ALMACEN))"),
        QStringLiteral("  LEFT OUTER JOIN RUTAS ON (PV.RUTA = RUTAS.IDRUTAS)"),
        QStringLiteral("  LEFT OUTER JOIN ASUNTOS ON (PV.ASUNTO = ASUNTOS.IDASUNTOS)"),
        QStringLiteral("  LEFT OUTER JOIN AGENTESPEDIDOSVENTA APV"),
        QStringLiteral("  ON ((PV.IDPEDIDOSVENTA = APV.PEDIDOVENTA) AND (APV.AGENTEPRINCIPAL = 1))"),
        QStringLiteral("  LEFT OUTER JOIN AGENTESVENTA ON (APV.AGENTEVENTA = AGENTESVENTA.IDAGENTESVENTA)"),
        QStringLiteral("  LEFT OUTER JOIN FAMILIASARTICULOS ON (ARTICULOS.FAMILIA = FAMILIASARTICULOS.IDFAMILIASARTICULOS)"),
        QStringLiteral("  WHERE (L.IDLINEASPEDIDOVENTA = :ParLineaVenta)"),
    };
}
