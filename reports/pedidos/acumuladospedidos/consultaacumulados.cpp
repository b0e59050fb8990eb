/*
 * Builds the grouped query that adds up sales order lines per article, and the texts and arguments
 * its listing is printed with. ConsultaAcumuladosPedidos puts the statement together strictly in
 * SQL order: columns and joins, company and criteria, grouping, and last the ORDER BY text carried
 * by the selection. OrdenAcumulados supplies such texts, by code or by name.
 * ArgumentosListadoAcumulados turns the same selection into headings and totalling flags. A filled
 * AsuntoDesde changes both the statement and the arguments.
 */
#include "reports/pedidos/acumuladospedidos/consultaacumulados.h"

#include "core/modules/tdatosinformes.h"

namespace {

// Columns and fixed joins, ending before any WHERE so that more joins can follow. Each column
// outside a SUM must also stand in the GROUP BY list of ConsultaAcumuladosPedidos, or the database
// rejects the statement. The pending quantities are ordered minus served: 10 ordered and 4 served
// give 6, whatever was cancelled. Lines need an article and an order, but an article without
// family, gama or marca is kept.
const QStringList &lineasSelect()
{
    static const QStringList l = {
        QStringLiteral("SELECT"),
        QStringLiteral("  LINEASPEDIDOVENTA.ARTICULO,"),
        QStringLiteral("  ARTICULOS.CODIGO,"),
        QStringLiteral("  ARTICULOS.NOMBRE,"),
        QStringLiteral("  ARTICULOS.DOBLESTOCK,"),
        QStringLiteral("  ARTICULOS.PRECIOULTIMACOMPRA,"),
        QStringLiteral("  LINEASPEDIDOVENTA.NOMBREARTICULO,"),
        QStringLiteral("  ARTICULOSALMACEN.ESTANTERIA,"),
        QStringLiteral("  FAMILIASARTICULOS.CODIGO AS CODIGOFAMILIA,"),
        QStringLiteral("  FAMILIASARTICULOS.NOMBRE AS NOMBREFAMILIA,"),
        QStringLiteral("  GAMAS.CODIGO AS CODIGOGAMA,"),
        QStringLiteral("  GAMAS.NOMBRE AS NOMBREGAMA,"),
        QStringLiteral("  MARCAS.CODIGO AS CODIGOMARCA,"),
        QStringLiteral("  MARCAS.NOMBRE AS NOMBREMARCA,"),
        QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADCAJAS) AS CANTIDADCAJAS,"),
        QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADPEDIDASTOCK1) AS CANTIDADPEDIDASTOCK1,"),
        QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADPEDIDASTOCK2) AS CANTIDADPEDIDASTOCK2,"),
        QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADSERVIDASTOCK1) AS CANTIDADSERVIDASTOCK1,"),
        QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADSERVIDASTOCK2) AS CANTIDADSERVIDASTOCK2,"),
        QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADCANCELADASTOCK1) AS CANTIDADCANCELADASTOCK1,"),
        QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADCANCELADASTOCK2) AS CANTIDADCANCELADASTOCK2,"),
        QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADALBARANARSTOCK1) AS CANTIDADALBARANARSTOCK1,"),
        QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADALBARANARSTOCK2) AS CANTIDADALBARANARSTOCK2,"),
        QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADPEDIDASTOCK1 * ARTICULOS.PESOUNIDAD) AS PESOTOTAL1,"),
        QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADPEDIDASTOCK2 * ARTICULOS.PESOUNIDAD) AS PESOTOTAL2,"),
        QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADPEDIDASTOCK1 - LINEASPEDIDOVENTA.CANTIDADSERVIDASTOCK1) AS CANTIDADPTE1,"),
        QStringLiteral("  SUM(LINEASPEDIDOVENTA.CANTIDADPEDIDASTOCK2 - LINEASPEDIDOVENTA.CANTIDADSERVIDASTOCK2) AS CANTIDADPTE2,"),
        QStringLiteral("  SUM(LINEASPEDIDOVENTA.PRECIOMEDIOCOSTE) AS PRECIOMEDIOCOSTE,"),
        QStringLiteral("  SUM(LINEASPEDIDOVENTA.IMPORTELINEA) AS IMPORTELINEA"),
        QStringLiteral("  FROM LINEASPEDIDOVENTA"),
        QStringLiteral("  INNER JOIN ARTICULOS ON (LINEASPEDIDOVENTA.ARTICULO = ARTICULOS.IDARTICULOS)"),
        QStringLiteral("  INNER JOIN PEDIDOSVENTA ON (LINEASPEDIDOVENTA.PEDIDOVENTA = PEDIDOSVENTA.IDPEDIDOSVENTA)"),
        QStringLiteral("  LEFT OUTER JOIN FAMILIASARTICULOS ON (ARTICULOS.FAMILIA = FAMILIASARTICULOS.IDFAMILIASARTICULOS)"),
        QStringLiteral("  LEFT OUTER JOIN GAMAS ON (ARTICULOS.GAMA = GAMAS.IDGAMAS)"),
        QStringLiteral("  LEFT OUTER JOIN MARCAS ON (ARTICULOS.MARCA = MARCAS.IDMARCAS)"),
    };
    return l;
}

// Both ends filled, or the range adds nothing.
void rangoCompleto(ConsultaLineas &c, const QString &columna, const QString &parametro, const QString &desde,
                   const QString &hasta)
{
    if (!desde.isEmpty() && !hasta.isEmpty())
        c.rangoCodigos(columna, parametro, desde, hasta);
}

} // namespace

// Returns the finished statement with its parameters. A result row is not strictly one article:
// the line's own article name and the shelf are grouped too, so an article ordered under two
// names, or kept on different shelves in two warehouses, gives several rows.
ConsultaLineas ConsultaAcumuladosPedidos(const SeleccionAcumuladosPedidos &s, int empresa)
{
    // Decides on the join, the condition and the grouping of ASUNTOS at once. The three must go
    // together, because a condition or a group on a table that is not joined makes the statement
    // fail.
    const bool asunto = !s.AsuntoDesde.isEmpty();
    ConsultaLineas c(lineasSelect());
    if (asunto)
        c.agregar(QStringLiteral("  LEFT OUTER JOIN ASUNTOS ON (PEDIDOSVENTA.ASUNTO = ASUNTOS.IDASUNTOS)"));
    // The shelf depends on article and warehouse together. Being an outer join, it keeps lines
    // whose article has no entry for that warehouse. The WHERE line ends this block, so no join
    // may be added after it.
    c.agregar({QStringLiteral("  LEFT OUTER JOIN ARTICULOSALMACEN"),
               QStringLiteral("  ON ((LINEASPEDIDOVENTA.ARTICULO = ARTICULOSALMACEN.ARTICULOCARACTERISTICA)"),
               QStringLiteral("       AND (LINEASPEDIDOVENTA.ALMACEN = ARTICULOSALMACEN.ALMACEN))"),
               QStringLiteral("WHERE (PEDIDOSVENTA.EMPRESA = :ParEmpresa)")});
    c.asignar(QStringLiteral("ParEmpresa"), empresa);
    switch (s.Estado) {
    case EstadoPedidos::Pendientes:
        c.agregar(QStringLiteral("  AND (PEDIDOSVENTA.ESTADO = \"P\")"));
        break;
    case EstadoPedidos::Servidos:
        c.agregar(QStringLiteral("  AND (PEDIDOSVENTA.ESTADO = \"S\")"));
        break;
    case EstadoPedidos::Retenidos:
        c.agregar(QStringLiteral("  AND ((PEDIDOSVENTA.ESTADO2 = \"R\") OR (PEDIDOSVENTA.ESTADO2 = \"T\"))"));
        break;
    case EstadoPedidos::ParcServidos:
        c.agregar(QStringLiteral("  AND (PEDIDOSVENTA.ESTADO = \"R\")"));
        break;
    case EstadoPedidos::Cancelados:
        c.agregar(QStringLiteral("  AND (PEDIDOSVENTA.ESTADO = \"X\")"));
        break;
    case EstadoPedidos::Todos:
        break;
    }
    // Order date and delivery date have separate flags and parameter names, so both ranges can be
    // active at once, and an order must then satisfy the two.
    c.rangoFechasSalvoTodas(s.FechasPedidosTodas, QStringLiteral("PEDIDOSVENTA.FECHAPEDIDO"),
                            QStringLiteral("ParFechaPedido"), s.FechasDesde, s.FechasHasta);
    c.rangoFechasSalvoTodas(s.FechasEntregaTodas, QStringLiteral("PEDIDOSVENTA.FECHAENTREGA"),
                            QStringLiteral("ParFechaEntrega"), s.FechasEntregaDesde, s.FechasEntregaHasta);
    // The subject is matched by equality, as a single code and not as a range.
    if (asunto)
        c.condicion(QStringLiteral("ASUNTOS.CODIGO"), QStringLiteral("="), QStringLiteral("ParAsunto"), s.AsuntoDesde);
    rangoCompleto(c, QStringLiteral("ARTICULOS.CODIGO"), QStringLiteral("ParArticulo"), s.ArticuloDesde, s.ArticuloHasta);
    // A filled range for family, gama or marca also drops the articles that have none: the outer
    // join leaves NULL in the code, and a comparison with NULL is never true.
    rangoCompleto(c, QStringLiteral("FAMILIASARTICULOS.CODIGO"), QStringLiteral("ParFamilia"), s.FamiliaDesde,
                  s.FamiliaHasta);
    rangoCompleto(c, QStringLiteral("GAMAS.CODIGO"), QStringLiteral("ParGama"), s.GamaDesde, s.GamaHasta);
    rangoCompleto(c, QStringLiteral("MARCAS.CODIGO"), QStringLiteral("ParMarca"), s.MarcaDesde, s.MarcaHasta);
    // Commas close each block so that the optional subject columns fit in between; MARCAS.NOMBRE
    // has to stay last, as it is the one without a comma.
    c.agregar({QStringLiteral("GROUP BY LINEASPEDIDOVENTA.ARTICULO,"), QStringLiteral("  ARTICULOS.CODIGO,"),
               QStringLiteral("  ARTICULOS.NOMBRE,"), QStringLiteral("  ARTICULOS.DOBLESTOCK,"),
               QStringLiteral("  ARTICULOS.PRECIOULTIMACOMPRA,"), QStringLiteral("  LINEASPEDIDOVENTA.NOMBREARTICULO,"),
               QStringLiteral("  ARTICULOSALMACEN.ESTANTERIA,")});
    // Grouping by the subject's code doesn't split the rows any further, since the condition above
    // already fixes it to one value.
    if (asunto)
        c.agregar({QStringLiteral("  ASUNTOS.CODIGO,"), QStringLiteral("  ASUNTOS.NOMBRE,")});
    c.agregar({QStringLiteral("  FAMILIASARTICULOS.CODIGO,"), QStringLiteral("  FAMILIASARTICULOS.NOMBRE,"),
               QStringLiteral("  GAMAS.CODIGO,"), QStringLiteral("  GAMAS.NOMBRE,"), QStringLiteral("  MARCAS.CODIGO,"),
               QStringLiteral("  MARCAS.NOMBRE")});
    // The text goes in as it is, so it must be a whole ORDER BY clause that uses only grouped
    // columns or sums. When it is empty the row order is left to the database.
    if (!s.OrderBy.isEmpty())
        c.agregar(s.OrderBy);
    return c;
}

// Gives captions, header labels and ORDER BY text for one kind of listing. Type 2 by name, for
// example, yields "ORDER BY GAMAS.Nombre, Articulos.Nombre".
OpcionOrden OrdenAcumulados(int tipo, bool porNombre)
{
    struct Fila
    {
        const char *caption, *tipoListado, *ordenadoPor, *codigo, *nombre;
    };
    // Rows are chosen by position, so a new one also needs the limit of 3 below raised. The sort
    // columns all appear in the GROUP BY list of the query, which a grouped statement requires.
    static const Fila filas[] = {
        {"Artículos", "Por Artículos", "Artículos", "ORDER BY Articulos.Codigo", "ORDER BY Articulos.Nombre"},
        {"Familias", "Por Familias y Artículos", "Familias y Artículos",
         "ORDER BY FamiliasArticulos.Codigo, Articulos.Codigo", "ORDER BY FamiliasArticulos.Nombre, Articulos.Nombre"},
        {"Gamas", "Por Gamas y Artículos", "Gamas y Artículos", "ORDER BY GAMAS.Codigo, Articulos.Codigo",
         "ORDER BY GAMAS.Nombre, Articulos.Nombre"},
        {"Marcas", "Por Marcas y Artículos", "Marcas y Artículos", "ORDER BY MARCAS.Codigo, Articulos.Codigo",
         "ORDER BY MARCAS.Nombre, Articulos.Nombre"},
    };
    // A type outside 0 to 3 falls back to the first row, by article.
    const Fila &f = filas[tipo < 0 || tipo > 3 ? 0 : tipo];
    OpcionOrden o;
    o.Captions = {QString::fromUtf8(f.caption)};
    o.TipoListado = QString::fromUtf8(f.tipoListado);
    o.OrdenadoPor = QString::fromUtf8(f.ordenadoPor);
    o.OrderBy = QString::fromUtf8(porNombre ? f.nombre : f.codigo);
    // The listing type is the same for every order and is repeated in ArgumentosListadoAcumulados;
    // the two have to stay equal.
    o.CodigoListado = 9106;
    return o;
}

// Positions here don't match the rows of OrdenAcumulados, because Asuntos comes second: Familias
// is 2 in this list and 1 there. An index must not be passed from one to the other.
const QStringList &CamposOrdenAcumulados()
{
    static const QStringList l = {QStringLiteral("Artículos"), QStringLiteral("Asuntos"), QStringLiteral("Familias"),
                                  QStringLiteral("Gamas"), QStringLiteral("Marcas")};
    return l;
}

// There is no default label, so compilers that check enum switches can point out a state added
// later. A value outside the enumeration gives an empty text.
QString TextoEstadoPedidos(EstadoPedidos estado)
{
    switch (estado) {
    case EstadoPedidos::Todos: return QStringLiteral("Pedidos: Todos");
    case EstadoPedidos::Pendientes: return QStringLiteral("Pedidos: Pendientes");
    case EstadoPedidos::Servidos: return QStringLiteral("Pedidos: Servidos");
    case EstadoPedidos::Retenidos: return QStringLiteral("Pedidos: Retenidos");
    case EstadoPedidos::ParcServidos: return QStringLiteral("Pedidos: Parc. Servidos");
    case EstadoPedidos::Cancelados: return QStringLiteral("Pedidos: Cancelados");
    }
    return {};
}

// Copies the selection into the arguments of the listing. It doesn't check that a range has both
// ends, so a half-filled one is passed on even though the query ignores it.
ArgumentosSeleccion ArgumentosListadoAcumulados(const SeleccionAcumuladosPedidos &s, int tipo,
                                                const QString &ordenadoPor)
{
    ArgumentosSeleccion a;
    // Both ends become the start of their day. These values accompany the listing and don't filter
    // it; the query takes its bounds from the selection itself.
    a.FechaEntregaDesde = s.FechasEntregaDesde.startOfDay();
    a.FechaEntregaHasta = s.FechasEntregaHasta.startOfDay();
    a.FechaDesde = s.FechasDesde.startOfDay();
    a.FechaHasta = s.FechasHasta.startOfDay();
    a.Pedidos = TextoEstadoPedidos(s.Estado);
    // Code 12 with the name Obra gives "Asunto: 12 - Obra". Without a subject the field keeps its
    // default value.
    if (!s.AsuntoDesde.isEmpty())
        a.Situacion = QStringLiteral("Asunto: ") + s.AsuntoDesde + QStringLiteral(" - ") + s.NombreAsuntoDesde;
    a.TipoOrdenacion = QStringLiteral("Ordenado Por: ") + ordenadoPor;
    a.CodigoArticuloDesde = s.ArticuloDesde;
    a.CodigoArticuloHasta = s.ArticuloHasta;
    a.NombreArticuloDesde = s.NombreArticuloDesde;
    a.NombreArticuloHasta = s.NombreArticuloHasta;
    a.CodigoFamiliaDesde = s.FamiliaDesde;
    a.CodigoFamiliaHasta = s.FamiliaHasta;
    a.NombreFamiliaDesde = s.NombreFamiliaDesde;
    a.NombreFamiliaHasta = s.NombreFamiliaHasta;
    a.CodigoGamaDesde = s.GamaDesde;
    a.CodigoGamaHasta = s.GamaHasta;
    a.NombreGamaDesde = s.NombreGamaDesde;
    a.NombreGamaHasta = s.NombreGamaHasta;
    a.CodigoMarcaDesde = s.MarcaDesde;
    a.CodigoMarcaHasta = s.MarcaHasta;
    a.NombreMarcaDesde = s.NombreMarcaDesde;
    a.NombreMarcaHasta = s.NombreMarcaHasta;
    a.TipoListado = 9106;
    // The listing type is the same for all the orders, so it is these flags that tell the listing
    // which groups to total. The article total is always on, whatever the type.
    a.TotalizarPorFamilia = tipo == AcumuladosPorFamilias ? 1 : 0;
    a.TotalizarPorGamas = tipo == AcumuladosPorGamas ? 1 : 0;
    a.TotalizarPorMarcas = tipo == AcumuladosPorMarcas ? 1 : 0;
    a.TotalizarPorArticulo = 1;
    return a;
}
