/*
 * Writes the SQL for the sales-order lines listed per article and for their totals, plus the order
 * conditions that the header statements reuse. Both statements grow line by line in the order
 * SELECT, FROM, joins, WHERE, conditions, and they take joins and conditions from the same
 * helpers, so a filter cannot reach one and miss the other. SQL text and bound values are gathered
 * in a ConsultaLineas, while the selection is only read. The shared conditions start with AND, so
 * the WHERE line must be in place before they are added.
 */
#include "reports/pedidos/resumenpedidos/consultalineaspedidos.h"

#include <iterator>

namespace {

// Stock-1 quantity still to serve: 10 ordered, 4 served and 1 cancelled leave 5. The outer
// brackets are part of the text because it gets multiplied by the price; without them the price
// would multiply the cancelled quantity alone. A null in one of the three columns makes the whole
// expression null.
const char *const kPendiente1 =
    "(LINEASPEDIDOVENTA.CANTIDADPEDIDASTOCK1 - LINEASPEDIDOVENTA.CANTIDADSERVIDASTOCK1 - "
    "LINEASPEDIDOVENTA.CANTIDADCANCELADASTOCK1)";
// The stock-2 counterpart. It feeds columns and sums only; the pending filter looks at stock 1
// alone.
const char *const kPendiente2 =
    "(LINEASPEDIDOVENTA.CANTIDADPEDIDASTOCK2 - LINEASPEDIDOVENTA.CANTIDADSERVIDASTOCK2 - "
    "LINEASPEDIDOVENTA.CANTIDADCANCELADASTOCK2)";

// Turns a pending expression into an amount: 5 pending at a price of 2 with discounts of 3 give 5
// * 2 - 3 = 7.
QString importePendiente(const char *pendiente)
{
    return QString::fromLatin1(pendiente)
           + QStringLiteral(" * LINEASPEDIDOVENTA.PRECIO - LINEASPEDIDOVENTA.IMPORTEDESCUENTOS");
}

// Select list of the rows, one string per SQL line. All entries but the last end with a comma, so
// a new column goes in before the GAMAS line. Aliases such as ESTADOPEDIDO and ESTADOLINEAS keep
// apart columns that have the same name in two tables.
QStringList columnasFilas()
{
    const QString p1 = QString::fromLatin1(kPendiente1), p2 = QString::fromLatin1(kPendiente2);
    // The COALESCE texts answer for the outer joins: a line whose article has no brand still comes
    // back, with 'Sin Marca' as NOMBREMARCA and a null CODIGOMARCA. SERIENUMERO reads A/15 for
    // series A and number 15, and is null without a series, since || with a null gives null.
    return {
        QStringLiteral("SELECT PEDIDOSVENTA.IDPEDIDOSVENTA,"),
        QStringLiteral("  SERIESDOCUMENTOS.CODIGO || '/' || PEDIDOSVENTA.NUMERO AS SERIENUMERO,"),
        QStringLiteral("  F_STRIPTIME(PEDIDOSVENTA.FECHAPEDIDO) AS FECHAPEDIDO,"),
        QStringLiteral("  F_STRIPTIME(PEDIDOSVENTA.FECHAENTREGA) AS FECHAENTREGA,"),
        QStringLiteral("  PEDIDOSVENTA.ESTADO AS ESTADOPEDIDO,"),
        QStringLiteral("  LINEASPEDIDOVENTA.IDLINEASPEDIDOVENTA, LINEASPEDIDOVENTA.NUMEROLINEA,"),
        QStringLiteral("  LINEASPEDIDOVENTA.FECHAENTREGA AS FECHAENTREGALINEAS, LINEASPEDIDOVENTA.PEDIDOVENTA,"),
        QStringLiteral("  LINEASPEDIDOVENTA.ESTADO AS ESTADOLINEAS, LINEASPEDIDOVENTA.PRECIO,"),
        QStringLiteral("  LINEASPEDIDOVENTA.CANTIDADPEDIDASTOCK1, LINEASPEDIDOVENTA.CANTIDADPEDIDASTOCK2,"),
        QStringLiteral("  LINEASPEDIDOVENTA.CANTIDADSERVIDASTOCK1, LINEASPEDIDOVENTA.CANTIDADSERVIDASTOCK2,"),
        QStringLiteral("  LINEASPEDIDOVENTA.CANTIDADALBARANARSTOCK1, LINEASPEDIDOVENTA.CANTIDADALBARANARSTOCK2,"),
        QStringLiteral("  LINEASPEDIDOVENTA.CANTIDADCANCELADASTOCK1, LINEASPEDIDOVENTA.CANTIDADCANCELADASTOCK2,"),
        QStringLiteral("  %1 AS PENDIENTESERVIR1,").arg(p1),
        QStringLiteral("  %1 AS PENDIENTESERVIR2,").arg(p2),
        QStringLiteral("  %1 AS IMPORTEPENDIENTE1,").arg(importePendiente(kPendiente1)),
        QStringLiteral("  %1 AS IMPORTEPENDIENTE2,").arg(importePendiente(kPendiente2)),
        QStringLiteral("  PEDIDOSVENTA.NUMERO, PEDIDOSVENTA.REFERENCIAPEDIDO,"),
        QStringLiteral("  AGENTESLINEASPEDIDOVENTA.LINEAPEDIDOVENTA, AGENTESLINEASPEDIDOVENTA.AGENTEVENTA,"),
        QStringLiteral("  AGENTESLINEASPEDIDOVENTA.PORCENTAJECOMISION, AGENTESLINEASPEDIDOVENTA.IMPORTEUNIDAD,"),
        QStringLiteral("  AGENTESLINEASPEDIDOVENTA.IMPORTECOMISION,"),
        QStringLiteral("  SERIESDOCUMENTOS.CODIGO AS CODIGOSERIESDOCUMENTOS,"),
        QStringLiteral("  LINEASPEDIDOVENTA.PRECIODIVISA, LINEASPEDIDOVENTA.PORCENTAJEIVA, LINEASPEDIDOVENTA.PORCENTAJERECARGO,"),
        QStringLiteral("  LINEASPEDIDOVENTA.DESCUENTO1, LINEASPEDIDOVENTA.DESCUENTO2, LINEASPEDIDOVENTA.DESCUENTO3,"),
        QStringLiteral("  LINEASPEDIDOVENTA.PORCENTAJEDESCUENTOS, LINEASPEDIDOVENTA.IMPORTEDESCUENTOS,"),
        QStringLiteral("  LINEASPEDIDOVENTA.IMPORTEIVA AS IMPORTEIVALINEAPEDIDO,"),
        QStringLiteral("  LINEASPEDIDOVENTA.IMPORTERECARGO AS IMPORTERECARGOLINEAPEDIDO,"),
        QStringLiteral("  LINEASPEDIDOVENTA.IMPORTEBRUTO AS IMPORTEBRUTOLINEAPEDIDO,"),
        QStringLiteral("  LINEASPEDIDOVENTA.BASEIMPONIBLE AS BASEIMPONIBLELINEAPEDIDO,"),
        QStringLiteral("  LINEASPEDIDOVENTA.IMPORTELINEA, LINEASPEDIDOVENTA.PRECIOMEDIOCOSTE,"),
        QStringLiteral("  LINEASPEDIDOVENTA.PORCENTAJEMINMARGEN, LINEASPEDIDOVENTA.ARTICULO, LINEASPEDIDOVENTA.IVA,"),
        QStringLiteral("  LINEASPEDIDOVENTA.ALMACEN, LINEASPEDIDOVENTA.UNIDADES, LINEASPEDIDOVENTA.CANTIDADFORMATO,"),
        QStringLiteral("  LINEASPEDIDOVENTA.UNIDADESFORMATOSTOCK1, LINEASPEDIDOVENTA.UNIDADESFORMATOSTOCK2,"),
        QStringLiteral("  LINEASPEDIDOVENTA.CANTIDADCAJAS, LINEASPEDIDOVENTA.UNIDADESCAJA, LINEASPEDIDOVENTA.NUMEROBULTOS,"),
        QStringLiteral("  LINEASPEDIDOVENTA.UNIDADESSUELTAS,"),
        QStringLiteral("  CLIENTES.NOMBRE AS NOMBRECLIENTE, CLIENTES.CODIGO AS CODIGOCLIENTE,"),
        QStringLiteral("  FAMILIASARTICULOS.CODIGO AS CODIGOFAMILIA,"),
        QStringLiteral("  COALESCE(FAMILIASARTICULOS.NOMBRE, 'Sin Familia') AS NOMBREFAMILIA,"),
        QStringLiteral("  ARTICULOS.CODIGO AS CODIGOARTICULO, ARTICULOS.NOMBRE AS NOMBREARTICULO, ARTICULOS.FAMILIA,"),
        QStringLiteral("  SERIESDOCUMENTOS.NOMBRE AS NOMBRESERIESDOCUMENTOS, SERIESDOCUMENTOS.EMPRESA,"),
        QStringLiteral("  ALMACENES.CODIGO AS CODIGOALMACEN, ALMACENES.NOMBRE AS NOMBREALMACEN,"),
        QStringLiteral("  FORMASPAGO.CODIGO AS CODIGOFORMAPAGO, FORMASPAGO.NOMBRE AS NOMBREFORMAPAGO,"),
        QStringLiteral("  CARTERAS.CODIGO AS CODIGOCARTERA, CARTERAS.NOMBRE AS NOMBRECARTERA,"),
        QStringLiteral("  AGENTESVENTA.CODIGO AS CODIGOAGENTE, COALESCE(AGENTESVENTA.NOMBRE, 'Sin Agente Venta') AS NOMBREAGENTE,"),
        QStringLiteral("  RUTAS.CODIGO AS CODIGORUTA, COALESCE(RUTAS.NOMBRE, 'Sin Ruta') AS NOMBRERUTA,"),
        QStringLiteral("  ASUNTOS.CODIGO AS CODIGOASUNTO, COALESCE(ASUNTOS.NOMBRE, 'Sin Asunto') AS NOMBREASUNTO,"),
        QStringLiteral("  GRUPOSFAMILIAS.CODIGO AS CODIGOGRUPOFAMILIAS,"),
        QStringLiteral("  COALESCE(GRUPOSFAMILIAS.NOMBRE, 'Sin Grupo Familia') AS NOMBREGRUPOFAMILIAS,"),
        QStringLiteral("  ACTIVIDADESARTICULOS.CODIGO AS CODIGOACTIVIDAD,"),
        QStringLiteral("  COALESCE(ACTIVIDADESARTICULOS.NOMBRE, 'Sin Actividad') AS NOMBREACTIVIDAD,"),
        QStringLiteral("  PROVEEDORES.CODIGO AS CODIGOPROVEEDOR,"),
        QStringLiteral("  COALESCE(PROVEEDORES.NOMBRE, 'Sin Proveedor Habitual') AS NOMBREPROVEEDOR,"),
        QStringLiteral("  FABRICANTES.CODIGO AS CODIGOFABRICANTE, COALESCE(FABRICANTES.NOMBRE, 'Sin Fabricante') AS NOMBREFABRICANTE,"),
        QStringLiteral("  MARCAS.CODIGO AS CODIGOMARCA, COALESCE(MARCAS.NOMBRE, 'Sin Marca') AS NOMBREMARCA,"),
        QStringLiteral("  GAMAS.CODIGO AS CODIGOGAMA, COALESCE(GAMAS.NOMBRE, 'Sin Gama') AS NOMBREGAMA"),
    };
}

// Select list of the totals: aggregates with no GROUP BY, so the statement returns one row. When
// no line matches, the sums come back null rather than 0.
QStringList columnasTotales()
{
    // Pending amounts are worked out per line and then added: lines of 7 and 4 give 11. They are
    // named IMPORTEPENDIENTESERVIR1 and 2 here, against IMPORTEPENDIENTE1 and 2 in the rows. The
    // last entry keeps its comma because the loop below continues the list.
    QStringList l = {QStringLiteral("SELECT SUM(LINEASPEDIDOVENTA.CANTIDADPEDIDASTOCK1) AS PEDIDO1,"),
                     QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADPEDIDASTOCK2) AS PEDIDO2,"),
                     QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADSERVIDASTOCK1) AS SERVIDO1,"),
                     QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADSERVIDASTOCK2) AS SERVIDO2,"),
                     QStringLiteral("  SUM(%1) AS PENDIENTESERVIR1,").arg(QLatin1String(kPendiente1)),
                     QStringLiteral("  SUM(%1) AS PENDIENTESERVIR2,").arg(QLatin1String(kPendiente2)),
                     QStringLiteral("  SUM(%1) AS IMPORTEPENDIENTESERVIR1,").arg(importePendiente(kPendiente1)),
                     QStringLiteral("  SUM(%1) AS IMPORTEPENDIENTESERVIR2,").arg(importePendiente(kPendiente2)),
                     QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADCANCELADASTOCK1) AS CANCELADO1,"),
                     QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADCANCELADASTOCK2) AS CANCELADO2,"),
                     QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADALBARANARSTOCK1) AS SERVIR1,"),
                     QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADALBARANARSTOCK2) AS SERVIR2,")};
    // Pairs of line column and result name. Where the two differ, as with IMPORTEIVA and
    // IMPORTEIVALINEAPEDIDO, the second is the alias the rows use for that column, so a rename has
    // to be made in both lists.
    const char *const sumas[][2] = {
        {"PRECIO", "PRECIO"}, {"PRECIODIVISA", "PRECIODIVISA"}, {"PORCENTAJEIVA", "PORCENTAJEIVA"},
        {"PORCENTAJERECARGO", "PORCENTAJERECARGO"}, {"DESCUENTO1", "DESCUENTO1"}, {"DESCUENTO2", "DESCUENTO2"},
        {"DESCUENTO3", "DESCUENTO3"}, {"PORCENTAJEDESCUENTOS", "PORCENTAJEDESCUENTOS"},
        {"IMPORTEDESCUENTOS", "IMPORTEDESCUENTOS"}, {"IMPORTEIVA", "IMPORTEIVALINEAPEDIDO"},
        {"IMPORTERECARGO", "IMPORTERECARGOLINEAPEDIDO"}, {"IMPORTEBRUTO", "IMPORTEBRUTOLINEAPEDIDO"},
        {"BASEIMPONIBLE", "BASEIMPONIBLELINEAPEDIDO"}, {"IMPORTELINEA", "IMPORTELINEA"},
        {"PRECIOMEDIOCOSTE", "PRECIOMEDIOCOSTE"}, {"PORCENTAJEMINMARGEN", "PORCENTAJEMINMARGEN"},
        {"UNIDADES", "UNIDADES"}, {"CANTIDADFORMATO", "CANTIDADFORMATO"},
        {"UNIDADESFORMATOSTOCK1", "UNIDADESFORMATOSTOCK1"}, {"UNIDADESFORMATOSTOCK2", "UNIDADESFORMATOSTOCK2"},
        {"CANTIDADCAJAS", "CANTIDADCAJAS"}, {"UNIDADESCAJA", "UNIDADESCAJA"}, {"NUMEROBULTOS", "NUMEROBULTOS"},
        {"UNIDADESSUELTAS", "UNIDADESSUELTAS"}};
    const int n = int(std::size(sumas));
    // Only the last pair goes without a comma, as FROM follows it: of the 24 pairs, i = 0 (PRECIO)
    // gets one and i = 23 (UNIDADESSUELTAS) does not. A pair can be appended without touching this
    // loop.
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("  SUM(LINEASPEDIDOVENTA.%1) AS %2%3")
                 .arg(QLatin1String(sumas[i][0]), QLatin1String(sumas[i][1]),
                      i + 1 < n ? QStringLiteral(",") : QString());
    return l;
}

//! The joins from the order's agents on, in the order the rows statement names them; the agents
//! of the order restricted to the main one as the agent rule says.
QStringList unionesDesdeAgentes(bool soloPrincipal)
{
    // An ON clause may name only tables already joined, which fixes the order: the order's agents
    // before the line's agents, ARTICULOS before FAMILIASARTICULOS, and that before
    // GRUPOSFAMILIAS. The main-agent test sits in ON rather than in WHERE, so an order without a
    // main agent stays in the result with null agent columns. AGENTESVENTA hangs on the line's
    // agent record, so an order agent with no record for the line shows as 'Sin Agente Venta'.
    return {
        QStringLiteral("  LEFT OUTER JOIN AGENTESPEDIDOSVENTA ON (AGENTESPEDIDOSVENTA.PEDIDOVENTA = PEDIDOSVENTA.IDPEDIDOSVENTA%1)")
            .arg(soloPrincipal ? QStringLiteral(" AND AGENTESPEDIDOSVENTA.AGENTEPRINCIPAL = 1") : QString()),
        QStringLiteral("  LEFT OUTER JOIN AGENTESLINEASPEDIDOVENTA ON (AGENTESLINEASPEDIDOVENTA.LINEAPEDIDOVENTA ="
                       " LINEASPEDIDOVENTA.IDLINEASPEDIDOVENTA AND AGENTESLINEASPEDIDOVENTA.AGENTEVENTA ="
                       " AGENTESPEDIDOSVENTA.AGENTEVENTA)"),
        QStringLiteral("  LEFT OUTER JOIN AGENTESVENTA ON (AGENTESLINEASPEDIDOVENTA.AGENTEVENTA = AGENTESVENTA.IDAGENTESVENTA)"),
        QStringLiteral("  LEFT OUTER JOIN ARTICULOS ON (LINEASPEDIDOVENTA.ARTICULO = ARTICULOS.IDARTICULOS)"),
        QStringLiteral("  LEFT OUTER JOIN CLIENTES ON (PEDIDOSVENTA.CLIENTE = CLIENTES.IDCLIENTES)"),
        QStringLiteral("  LEFT OUTER JOIN SERIESDOCUMENTOS ON (PEDIDOSVENTA.SERIEDOCUMENTO = SERIESDOCUMENTOS.IDSERIESDOCUMENTOS)"),
        QStringLiteral("  LEFT OUTER JOIN FORMASPAGO ON (PEDIDOSVENTA.FORMAPAGO = FORMASPAGO.IDFORMASPAGO)"),
        QStringLiteral("  LEFT OUTER JOIN ALMACENES ON (LINEASPEDIDOVENTA.ALMACEN = ALMACENES.IDALMACENES)"),
        QStringLiteral("  LEFT OUTER JOIN CARTERAS ON (PEDIDOSVENTA.CARTERA = CARTERAS.IDCARTERAS)"),
        QStringLiteral("  LEFT OUTER JOIN FAMILIASARTICULOS ON (ARTICULOS.FAMILIA = FAMILIASARTICULOS.IDFAMILIASARTICULOS)"),
        QStringLiteral("  LEFT OUTER JOIN RUTAS ON (PEDIDOSVENTA.RUTA = RUTAS.IDRUTAS)"),
        QStringLiteral("  LEFT OUTER JOIN ASUNTOS ON (PEDIDOSVENTA.ASUNTO = ASUNTOS.IDASUNTOS)"),
        QStringLiteral("  LEFT OUTER JOIN PROVEEDORES ON (ARTICULOS.PROVEEDORHABITUAL = PROVEEDORES.IDPROVEEDORES)"),
        QStringLiteral("  LEFT OUTER JOIN FABRICANTES ON (ARTICULOS.FABRICANTE = FABRICANTES.IDFABRICANTES)"),
        QStringLiteral("  LEFT OUTER JOIN MARCAS ON (ARTICULOS.MARCA = MARCAS.IDMARCAS)"),
        QStringLiteral("  LEFT OUTER JOIN GAMAS ON (ARTICULOS.GAMA = GAMAS.IDGAMAS)"),
        QStringLiteral("  LEFT OUTER JOIN GRUPOSFAMILIAS ON (FAMILIASARTICULOS.GRUPOFAMILIA = GRUPOSFAMILIAS.IDGRUPOSFAMILIAS)"),
        QStringLiteral("  LEFT OUTER JOIN ACTIVIDADESARTICULOS ON (FAMILIASARTICULOS.ACTIVIDAD ="
                       " ACTIVIDADESARTICULOS.IDACTIVIDADESARTICULOS)"),
        QStringLiteral("  LEFT OUTER JOIN GRUPOSCLIENTES ON (CLIENTES.GRUPOCLIENTES = GRUPOSCLIENTES.IDGRUPOSCLIENTES)"),
        QStringLiteral("  LEFT OUTER JOIN ZONAS ON (CLIENTES.ZONA = ZONAS.IDZONAS)"),
    };
}

//! The WHERE line and conditions 1 to 23 of the lines, shared by rows and totals.
void condicionesLineas(ConsultaLineas &c, const SeleccionResumenPedidos &s, int empresa)
{
    // The company test is unconditional, so the AND conditions after it have a clause to continue.
    // It also drops lines whose order is missing, since a null EMPRESA equals nothing.
    c.agregar(QStringLiteral("WHERE (PEDIDOSVENTA.EMPRESA= :ParEmpresa)"));
    c.asignar(QStringLiteral("ParEmpresa"), empresa);
    // Each range has its own parameter stem, so two ranges do not share a name. These columns come
    // from outer joins: once a range compares one, lines without that family, brand and so on drop
    // out, because a null code satisfies no comparison.
    c.rangoCodigos(QStringLiteral("FAMILIASARTICULOS.CODIGO"), QStringLiteral("ParFamilia"), s.FamiliaDesde, s.FamiliaHasta);
    c.rangoCodigos(QStringLiteral("GRUPOSFAMILIAS.CODIGO"), QStringLiteral("ParGrupoFamilia"), s.GrupoFamiliaDesde, s.GrupoFamiliaHasta);
    c.rangoCodigos(QStringLiteral("ACTIVIDADESARTICULOS.CODIGO"), QStringLiteral("ParActividad"), s.ActividadDesde, s.ActividadHasta);
    c.rangoCodigos(QStringLiteral("PROVEEDORES.CODIGO"), QStringLiteral("ParProveedor"), s.ProveedorDesde, s.ProveedorHasta);
    c.rangoCodigos(QStringLiteral("FABRICANTES.CODIGO"), QStringLiteral("ParFabricante"), s.FabricanteDesde, s.FabricanteHasta);
    c.rangoCodigos(QStringLiteral("MARCAS.CODIGO"), QStringLiteral("ParMarca"), s.MarcaDesde, s.MarcaHasta);
    c.rangoCodigos(QStringLiteral("GAMAS.CODIGO"), QStringLiteral("ParGama"), s.GamaDesde, s.GamaHasta);
    c.rangoCodigos(QStringLiteral("FormasPago.Codigo"), QStringLiteral("ParFormaPago"), s.FormaPagoDesde, s.FormaPagoHasta);
    c.rangoCodigos(QStringLiteral("Articulos.Codigo"), QStringLiteral("ParArticulo"), s.ArticuloDesde, s.ArticuloHasta);
    c.rangoCodigos(QStringLiteral("AgentesVenta.CODIGO"), QStringLiteral("ParAgente"), s.AgenteDesde, s.AgenteHasta);
    c.rangoCodigos(QStringLiteral("Clientes.CODIGO"), QStringLiteral("ParCliente"), s.ClienteDesde, s.ClienteHasta);
    c.rangoCodigos(QStringLiteral("Almacenes.CODIGO"), QStringLiteral("ParAlmacen"), s.AlmacenDesde, s.AlmacenHasta);
    c.rangoCodigos(QStringLiteral("SERIESDOCUMENTOS.CODIGO"), QStringLiteral("ParSerie"), s.SerieDesde, s.SerieHasta);
    c.rangoCodigos(QStringLiteral("GRUPOSCLIENTES.CODIGO"), QStringLiteral("ParGrupoCliente"), s.GrupoClienteDesde, s.GrupoClienteHasta);
    // Order numbers go through the numeric range; compared as text, 9 would come after 10.
    c.rangoNumeros(QStringLiteral("PEDIDOSVENTA.NUMERO"), QStringLiteral("ParPedido"), s.PedidoDesde(), s.PedidoHasta());
    c.rangoCodigos(QStringLiteral("Carteras.CODIGO"), QStringLiteral("ParCartera"), s.CarteraDesde, s.CarteraHasta);
    c.rangoCodigos(QStringLiteral("Rutas.CODIGO"), QStringLiteral("ParRuta"), s.RutaDesde, s.RutaHasta);
    c.rangoCodigos(QStringLiteral("Zonas.CODIGO"), QStringLiteral("ParZona"), s.ZonaDesde, s.ZonaHasta);
    c.rangoCodigos(QStringLiteral("Asuntos.CODIGO"), QStringLiteral("ParAsunto"), s.AsuntoDesde, s.AsuntoHasta);
    CondicionReferenciaPedidos(c, s);
    CondicionesFechasPedidos(c, s);
    // True asks for the line form of the pending test, which can name LINEASPEDIDOVENTA because
    // both statements join it.
    CondicionSituacionPedidos(c, s.Situacion, true);
    CondicionDocumentosPropios(c, s);
}

} // namespace

// The answer picks the agent join. With a from code the other agents join too, and a line can come
// out once for each of them in the range. An unticked box with an empty from code and a to code of
// 020 still means the main agent only.
bool SoloAgentePrincipal(const SeleccionResumenPedidos &s)
{
    return s.AgentesTodos || s.AgenteDesde.isEmpty();
}

void CondicionesFechasPedidos(ConsultaLineas &c, const SeleccionResumenPedidos &s)
{
    c.rangoFechasSalvoTodas(s.FechasTodas, QStringLiteral("PEDIDOSVENTA.FechaPedido"), QStringLiteral("ParFechaPedido"),
                            s.FechasDesde, s.FechasHasta);
    // This is the delivery date of the order; the line's own FECHAENTREGA is shown in the rows but
    // plays no part in the choice.
    c.rangoFechasSalvoTodas(s.FechasEntregaTodas, QStringLiteral("PEDIDOSVENTA.FechaEntrega"),
                            QStringLiteral("ParFechaEntrega"), s.FechasEntregaDesde, s.FechasEntregaHasta);
    c.rangoFechasSalvoTodas(s.FechasPreparacionCargaTodas, QStringLiteral("PEDIDOSVENTA.FechaPreparacionCarga"),
                            QStringLiteral("ParFechaPreparacionCarga"), s.FechasPreparacionCargaDesde,
                            s.FechasPreparacionCargaHasta);
}

void CondicionReferenciaPedidos(ConsultaLineas &c, const SeleccionResumenPedidos &s)
{
    if (s.ReferenciaTodas)
        return;
    // Three patterns widen the search over letter case: Ab1 is looked for as %Ab1%, %AB1% and
    // %ab1%, so under a case-sensitive comparison a stored aB1 is not found. The OR group needs
    // its outer brackets; without them AND would bind to the first LIKE only, and the other two
    // would let in orders of other companies.
    c.agregar(QStringLiteral("AND ((PEDIDOSVENTA.REFERENCIAPEDIDO LIKE :ParReferencia) OR"
                             " (PEDIDOSVENTA.REFERENCIAPEDIDO LIKE :ParReferenciaMayusculas) OR"
                             " (PEDIDOSVENTA.REFERENCIAPEDIDO LIKE :ParReferenciaMinusculas))"));
    // The text may stand anywhere in the reference. An empty text gives %%, which accepts every
    // reference that is not null.
    const auto patron = [](const QString &texto) { return QLatin1Char('%') + texto + QLatin1Char('%'); };
    c.asignar(QStringLiteral("ParReferencia"), patron(s.Referencias));
    c.asignar(QStringLiteral("ParReferenciaMayusculas"), patron(s.Referencias.toUpper()));
    c.asignar(QStringLiteral("ParReferenciaMinusculas"), patron(s.Referencias.toLower()));
}

void CondicionSituacionPedidos(ConsultaLineas &c, int situacion, bool lineas)
{
    switch (static_cast<SituacionPedidos>(situacion)) {
    case SituacionPedidos::Pendientes:
        // For lines, pending comes from the quantities: 10 ordered and 10 served give 0 and the
        // line is left out, while 12 served give -2 and it stays, as the test is <> 0. The 'X'
        // test keeps out lines of a cancelled order whatever their quantities. For headers the
        // state 'P' decides alone.
        if (lineas)
            c.agregar(QStringLiteral("AND (%1 <> 0 AND PEDIDOSVENTA.ESTADO <> 'X')").arg(QLatin1String(kPendiente1)));
        else
            c.agregar(QStringLiteral("AND (PEDIDOSVENTA.ESTADO = 'P')"));
        break;
    case SituacionPedidos::Servidos: c.agregar(QStringLiteral("AND (PEDIDOSVENTA.ESTADO = 'S')")); break;
    case SituacionPedidos::ParServidos: c.agregar(QStringLiteral("AND (PEDIDOSVENTA.ESTADO = 'R')")); break;
    case SituacionPedidos::Cancelados: c.agregar(QStringLiteral("AND (PEDIDOSVENTA.ESTADO = 'X')")); break;
    case SituacionPedidos::EnMontaje: c.agregar(QStringLiteral("AND (PEDIDOSVENTA.ESTADO = 'M')")); break;
    case SituacionPedidos::ServidosYParServidos:
        c.agregar(QStringLiteral("AND ((PEDIDOSVENTA.ESTADO = 'S') OR (PEDIDOSVENTA.ESTADO = 'R'))"));
        break;
    case SituacionPedidos::Todos:
    default:
        break;
    }
}

void CondicionDocumentosPropios(ConsultaLineas &c, const SeleccionResumenPedidos &s)
{
    switch (s.Propios) {
    case DocumentosPropios::Usuario:
        c.condicion(QStringLiteral("PEDIDOSVENTA.USUARIOALTA"), QStringLiteral("="), QStringLiteral("ParUsuarioPropio"),
                    s.Usuario);
        break;
    // The statement must join AGENTESPEDIDOSVENTA for this test. Where that join is limited to the
    // main agent, an order on which this agent is a secondary one is not found.
    case DocumentosPropios::Agente:
        c.condicion(QStringLiteral("AGENTESPEDIDOSVENTA.AGENTEVENTA"), QStringLiteral("="),
                    QStringLiteral("ParAgentePropio"), s.AgenteUsuario);
        break;
    case DocumentosPropios::Ninguno:
        break;
    }
}

ConsultasResultado ConsultasLineasPedidoArticulos(const SeleccionResumenPedidos &s, int empresa)
{
    // Decided once for both statements: with different agent joins the totals would count other
    // rows than those listed.
    const bool principal = SoloAgentePrincipal(s);
    ConsultasResultado r;
    r.filas = ConsultaLineas(columnasFilas());
    // The lines are the base table, so an order without lines gives no row. PEDIDOSVENTA is joined
    // ahead of the shared joins, whose ON clauses refer to it.
    r.filas.agregar(QStringLiteral("FROM LINEASPEDIDOVENTA"));
    r.filas.agregar(QStringLiteral("  LEFT OUTER JOIN PEDIDOSVENTA ON (LINEASPEDIDOVENTA.PEDIDOVENTA = PEDIDOSVENTA.IDPEDIDOSVENTA)"));
    r.filas.agregar(unionesDesdeAgentes(principal));
    condicionesLineas(r.filas, s, empresa);
    // ORDER BY must follow the last condition. The text goes in unchanged, so the selection has to
    // hold the complete clause.
    if (!s.OrderBy.isEmpty())
        r.filas.agregar(s.OrderBy);

    r.totales = ConsultaLineas(columnasTotales());
    // Starts from the orders instead. An order without lines joins once with null line columns,
    // which SUM skips, so it adds nothing to the figures.
    r.totales.agregar(QStringLiteral("FROM PEDIDOSVENTA"));
    r.totales.agregar(QStringLiteral("  LEFT OUTER JOIN LINEASPEDIDOVENTA ON (PEDIDOSVENTA.IDPEDIDOSVENTA=LINEASPEDIDOVENTA.PEDIDOVENTA)"));
    r.totales.agregar(unionesDesdeAgentes(principal));
    condicionesLineas(r.totales, s, empresa);
    return r;
}
