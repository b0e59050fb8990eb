/*
 * Builds the SQL of the grouped delivery-note sales query: line sums grouped by customer, article,
 * family and whichever other groups the selection calls for. CalcularGruposAgrupadas decides which
 * groups are active, GruposColumnas turns those flags into an ordered table of names, and
 * ConstruirConsultaAgrupada walks that table twice, for the select list and for GROUP BY. The
 * clauses are appended strictly in SQL order, and a group's columns, join and conditions have to
 * agree, or the query names a table it does not join. A separate fixed text looks up an article's
 * price in a tariff.
 */
#include "reports/ventas/ventasagrupadas/consultaagrupada.h"

namespace {

// The three select lines of a group: id, code and name (the name with its text for none).
QStringList columnasGrupo(const QString &tabla, const QString &id, const QString &alias, const QString &sufijo,
                          const QString &sinNombre = {})
{
    // Without a replacement text a missing name stays null. With one, FAMILIASARTICULOS and "Sin
    // Familia" give COALESCE(FAMILIASARTICULOS.NOMBRE, "Sin Familia") AS NOMBREFAMILIA, so rows
    // from an unmatched outer join still carry a title.
    const QString nombre = sinNombre.isEmpty()
                               ? QStringLiteral("%1.NOMBRE AS NOMBRE%2,").arg(tabla, sufijo)
                               : QStringLiteral("COALESCE(%1.NOMBRE, \"%3\") AS NOMBRE%2,").arg(tabla, sufijo, sinNombre);
    return {QStringLiteral("%1.%2,").arg(tabla, id), QStringLiteral("%1.CODIGO AS CODIGO%2,").arg(tabla, alias), nombre};
}

// The three GROUP BY lines of a group.
QStringList agruparGrupo(const QString &tabla, const QString &id)
{
    // The bare columns are enough: the COALESCE of the select depends on NOMBRE alone, and the
    // aliases play no part in the grouping.
    return {QStringLiteral("%1.%2,").arg(tabla, id), QStringLiteral("%1.CODIGO,").arg(tabla),
            QStringLiteral("%1.NOMBRE,").arg(tabla)};
}

// Each select or group line is written with its comma, as the last active group is not known
// beforehand; a comma left at the end would break the SQL before FROM or after GROUP BY. An empty
// list or a last line without a comma is left alone.
void quitarComaFinal(QStringList &lineas)
{
    if (!lineas.isEmpty() && lineas.last().endsWith(QLatin1Char(',')))
        lineas.last().chop(1);
}

} // namespace

// A group becomes active when its range is restricted or when the listing type and sub-option ask
// for it. With PorClientesFamilias, sub-option 3 activates zona even if ZonasTodos is set, and
// sub-option 4 activates grupoCliente. The same number means something else under OtrosAgrupadas,
// where 4 is formaPago, so sub is read only together with t.
GruposAgrupadas CalcularGruposAgrupadas(const SeleccionAgrupadas &s)
{
    GruposAgrupadas g;
    const int t = s.TipoListado;
    const int sub = s.SubOpcion;
    // This compares by order, so it depends on the position of SoloResumenFamilias among the
    // types: those numbered above it get the customer columns. A new type has to be placed with
    // that in mind.
    g.cliente = t > SoloResumenFamilias;
    g.articulo = t != SoloResumenFamilias;
    g.serie = !s.SeriesTodas;
    g.agente = !s.AgentesTodos || t == PorAgentesClientesFamilias;
    // A from code alone activates this group; a to code alone adds its join later, but no columns.
    g.formaPago = !s.FormaPagoDesde.isEmpty() || (t == OtrosAgrupadas && sub == 4);
    g.asunto = !s.AsuntoDesde.isEmpty() || (t == OtrosAgrupadas && sub == 0);
    g.almacen = !s.AlmacenDesde.isEmpty() || (t == OtrosAgrupadas && sub == 1);
    g.grupoCliente = !s.GrupoClienteDesde.isEmpty() || (t == PorClientesFamilias && sub == 4);
    g.tipoCliente = !s.TipoClienteDesde.isEmpty() || (t == PorClientesFamilias && sub == 5);
    g.ruta = !s.RutaDesde.isEmpty() || (t == PorClientesFamilias && sub == 2);
    g.zona = !s.ZonasTodos || (t == PorClientesFamilias && sub == 3);
    // Both ends are required here because ConstruirConsultaAgrupada applies the article-side
    // ranges only when both are given.
    g.grupoFamilia = !s.GrupoFamiliaDesde.isEmpty() && !s.GrupoFamiliaHasta.isEmpty();
    g.actividad = !s.ActividadDesde.isEmpty() && !s.ActividadHasta.isEmpty();
    return g;
}

// The list order is the column order in the select and in GROUP BY. Families are always active, so
// neither is ever left without a group. The zone entry uses ZONA and ZONAS as its two suffixes, so
// its code and name columns do not end alike.
QList<GrupoAgrupadas> GruposColumnas(const GruposAgrupadas &g)
{
    return {
        {true, u"FAMILIASARTICULOS"_qs, u"IDFAMILIASARTICULOS"_qs, u"FAMILIA"_qs, u"FAMILIA"_qs, u"Sin Familia"_qs},
        {g.articulo, u"PROVEEDORES"_qs, u"IDPROVEEDORES"_qs, u"PROVEEDOR"_qs, u"PROVEEDOR"_qs, u"Sin Proveedor Habitual"_qs},
        {g.articulo, u"FABRICANTES"_qs, u"IDFABRICANTES"_qs, u"FABRICANTE"_qs, u"FABRICANTE"_qs, u"Sin Fabricante"_qs},
        {g.articulo, u"MARCAS"_qs, u"IDMARCAS"_qs, u"MARCA"_qs, u"MARCA"_qs, u"Sin Marca"_qs},
        {g.articulo, u"GAMAS"_qs, u"IDGAMAS"_qs, u"GAMA"_qs, u"GAMA"_qs, u"Sin Gama"_qs},
        {g.serie, u"SERIESDOCUMENTOS"_qs, u"IDSERIESDOCUMENTOS"_qs, u"SERIE"_qs, u"SERIE"_qs, {}},
        {g.agente, u"AGENTESVENTA"_qs, u"IDAGENTESVENTA"_qs, u"AGENTEVENTA"_qs, u"AGENTEVENTA"_qs, u"Sin Agente Venta"_qs},
        {g.formaPago, u"FORMASPAGO"_qs, u"IDFORMASPAGO"_qs, u"FORMAPAGO"_qs, u"FORMAPAGO"_qs, {}},
        {g.asunto, u"ASUNTOS"_qs, u"IDASUNTOS"_qs, u"ASUNTO"_qs, u"ASUNTO"_qs, u"Sin Asunto"_qs},
        {g.almacen, u"ALMACENES"_qs, u"IDALMACENES"_qs, u"ALMACEN"_qs, u"ALMACEN"_qs, {}},
        {g.grupoCliente, u"GRUPOSCLIENTES"_qs, u"IDGRUPOSCLIENTES"_qs, u"GRUPOCLIENTES"_qs, u"GRUPOCLIENTES"_qs,
         u"Sin Grupo de Cliente"_qs},
        {g.tipoCliente, u"TIPOSCLIENTES"_qs, u"IDTIPOSCLIENTES"_qs, u"TIPOCLIENTES"_qs, u"TIPOCLIENTES"_qs,
         u"Sin Tipo de Cliente"_qs},
        {g.ruta, u"RUTAS"_qs, u"IDRUTAS"_qs, u"RUTAS"_qs, u"RUTAS"_qs, u"Sin Ruta"_qs},
        {g.zona, u"ZONAS"_qs, u"IDZONAS"_qs, u"ZONA"_qs, u"ZONAS"_qs, u"Sin Zonas"_qs},
        {g.grupoFamilia, u"GRUPOSFAMILIAS"_qs, u"IDGRUPOSFAMILIAS"_qs, u"GRUPOFAMILIA"_qs, u"GRUPOFAMILIA"_qs,
         u"Sin Grupo de Familia"_qs},
        {g.actividad, u"ACTIVIDADESARTICULOS"_qs, u"IDACTIVIDADESARTICULOS"_qs, u"ACTIVIDAD"_qs, u"ACTIVIDAD"_qs,
         u"Sin Actividad"_qs},
    };
}

// Assembles select, joins, conditions, grouping and order. The starting table is the note, but the
// inner join to ARTICULOS drops notes without lines even though the lines are outer joined.
// orderBy goes in unchanged as the last line, so it must be a whole ORDER BY clause that fits the
// grouped columns.
ConsultaLineas ConstruirConsultaAgrupada(const SeleccionAgrupadas &s, const QString &orderBy)
{
    const GruposAgrupadas g = CalcularGruposAgrupadas(s);
    QStringList l;
    l << QStringLiteral("SELECT");
    auto suma = [&l](const char *c) { l << QStringLiteral("SUM(LINEASALBARANVENTA.%1) AS %1,").arg(QLatin1String(c)); };
    for (const char *c : {"CANTIDADSTOCK1", "CANTIDADSTOCK2", "PRECIO"})
        suma(c);
    // The summed PRECIO adds unit prices, so lines at 10 and 12 give 22; the lowest and highest
    // price, 10 and 12, need columns of their own.
    l << QStringLiteral("MIN(LINEASALBARANVENTA.PRECIO) AS PRECIOMINIMO,")
      << QStringLiteral("MAX(LINEASALBARANVENTA.PRECIO) AS PRECIOMAXIMO,");
    for (const char *c : {"PRECIODIVISA", "IMPORTEDESCUENTOS", "IMPORTEIVA", "IMPORTERECARGO", "IMPORTEBRUTO",
                          "BASEIMPONIBLE", "IMPORTELINEA", "BASECOMISION", "IMPORTECOMISIONES", "CANTIDADFORMATO",
                          "UNIDADESFORMATOSTOCK1", "UNIDADESFORMATOSTOCK2", "CANTIDADCAJAS", "UNIDADESCAJA",
                          "NUMEROBULTOS", "UNIDADESSUELTAS", "PRECIOMEDIOCOSTE", "PRECIOPUNTOVERDE", "UNIDADES",
                          "CANTIDADASERVIR1", "CANTIDADASERVIR2", "ALCOHOL_CANTIDAD", "ALCOHOL_PRECIOIMPUESTO",
                          "ALCOHOL_CAPACIDAD", "ALCOHOL_UNIDAD"})
        suma(c);
    // LVS, LVC, LVV and LVD are the same line joined to itself by its key under a condition, so
    // they do not multiply rows and are null when the condition fails; SUM skips nulls. A line of
    // 5 units at price 0 adds 5 to CANTIDADSTOCKSINCARGO1 and nothing to CANTIDADSTOCKCONCARGO1.
    // Where no line of the group qualifies, the sum is null, not 0.
    l << QStringLiteral("SUM(LVS.CANTIDADSTOCK1) AS CANTIDADSTOCKSINCARGO1,")
      << QStringLiteral("SUM(LVS.CANTIDADSTOCK2) AS CANTIDADSTOCKSINCARGO2,")
      << QStringLiteral("SUM(LVC.CANTIDADSTOCK1) AS CANTIDADSTOCKCONCARGO1,")
      << QStringLiteral("SUM(LVC.CANTIDADSTOCK2) AS CANTIDADSTOCKCONCARGO2,")
      << QStringLiteral("SUM(LVC.PRECIO) AS PRECIOCONCARGO,")
      << QStringLiteral("SUM(LVV.CANTIDADSTOCK1) AS CANTIDADSTOCKVENTAS1,")
      << QStringLiteral("SUM(LVV.CANTIDADSTOCK2) AS CANTIDADSTOCKVENTAS2,")
      << QStringLiteral("SUM(LVV.PRECIO) AS PRECIOVENTAS,")
      << QStringLiteral("SUM(LVV.PRECIOMEDIOCOSTE) AS PRECIOMEDIOCOSTEVENTA,")
      << QStringLiteral("SUM(LVV.IMPORTELINEA) AS IMPORTESOBREVENTAS,")
      << QStringLiteral("SUM(LVD.CANTIDADSTOCK1) AS CANTIDADSTOCKDEVOLUCIONES1,")
      << QStringLiteral("SUM(LVD.CANTIDADSTOCK2) AS CANTIDADSTOCKDEVOLUCIONES2,")
      << QStringLiteral("SUM(LVD.PRECIO) AS PRECIODEVOLUCIONES,")
      << QStringLiteral("SUM(LVD.PRECIOMEDIOCOSTE) AS PRECIOMEDIOCOSTEDEVOLUCIONES,")
      << QStringLiteral("SUM(LVD.IMPORTELINEA) AS IMPORTESOBREDEVOLUCIONES,");

    const QList<GrupoAgrupadas> grupos = GruposColumnas(g);

    // The name written on the note is a grouping column besides the customer's own, so one
    // customer whose notes carry two names gives two rows.
    if (g.cliente)
        l << QStringLiteral("ALBARANESVENTA.NOMBRECLIENTE,") << QStringLiteral("CLIENTES.IDCLIENTES,")
          << QStringLiteral("CLIENTES.CODIGO AS CODIGOCLIENTE,") << QStringLiteral("CLIENTES.NOMBRE AS NOMBRECLIENTEFICHA,")
          << QStringLiteral("CLIENTES.TARIFA,");
    if (g.articulo)
        l << QStringLiteral("ARTICULOS.IDARTICULOS,") << QStringLiteral("ARTICULOS.CODIGO AS CODIGOARTICULO,")
          << QStringLiteral("ARTICULOS.NOMBRE AS NOMBREARTICULO,");
    for (const GrupoAgrupadas &gr : grupos)
        if (gr.activo) {
            QStringList c = columnasGrupo(gr.tabla, gr.id, gr.sufijoCodigo, gr.sufijoNombre, gr.sinNombre);
            l << c;
        }
    quitarComaFinal(l);

    // Sources.
    l << QStringLiteral("FROM ALBARANESVENTA")
      << QStringLiteral("LEFT OUTER JOIN LINEASALBARANVENTA ON (ALBARANESVENTA.IDALBARANESVENTA = LINEASALBARANVENTA.ALBARANVENTA)")
      << QStringLiteral("LEFT OUTER JOIN LINEASALBARANVENTA LVS ON ((LINEASALBARANVENTA.IDLINEASALBARANVENTA = "
                        "LVS.IDLINEASALBARANVENTA) AND (LVS.PRECIO = 0))")
      << QStringLiteral("LEFT OUTER JOIN LINEASALBARANVENTA LVC ON ((LINEASALBARANVENTA.IDLINEASALBARANVENTA = "
                        "LVC.IDLINEASALBARANVENTA) AND (LVC.PRECIO <> 0))")
      << QStringLiteral("LEFT OUTER JOIN LINEASALBARANVENTA LVV ON ((LINEASALBARANVENTA.IDLINEASALBARANVENTA = "
                        "LVV.IDLINEASALBARANVENTA) AND ((LVV.CANTIDADSTOCK1 > 0) OR (LVV.CANTIDADSTOCK2 > 0)))")
      << QStringLiteral("LEFT OUTER JOIN LINEASALBARANVENTA LVD ON ((LINEASALBARANVENTA.IDLINEASALBARANVENTA = "
                        "LVD.IDLINEASALBARANVENTA) AND ((LVD.CANTIDADSTOCK1 < 0) OR (LVD.CANTIDADSTOCK2 < 0)))")
      << QStringLiteral("INNER JOIN ARTICULOS ON (LINEASALBARANVENTA.ARTICULO = ARTICULOS.IDARTICULOS)")
      << QStringLiteral("LEFT OUTER JOIN FAMILIASARTICULOS ON (ARTICULOS.FAMILIA = FAMILIASARTICULOS.IDFAMILIASARTICULOS)")
      << QStringLiteral("LEFT OUTER JOIN CLIENTES ON (ALBARANESVENTA.CLIENTE = CLIENTES.IDCLIENTES)");
    if (g.serie)
        l << QStringLiteral("LEFT OUTER JOIN SERIESDOCUMENTOS ON (ALBARANESVENTA.SERIEDOCUMENTO = "
                            "SERIESDOCUMENTOS.IDSERIESDOCUMENTOS)");
    // Only the principal agent is joined; taking every agent of a note would repeat its lines and
    // inflate the sums.
    if (g.agente)
        l << QStringLiteral("LEFT OUTER JOIN AGENTESALBARANESVENTA ON ((ALBARANESVENTA.IDALBARANESVENTA = "
                            "AGENTESALBARANESVENTA.ALBARANVENTA) AND")
          << QStringLiteral("               (AGENTESALBARANESVENTA.AGENTEPRINCIPAL = 1))")
          << QStringLiteral("LEFT OUTER JOIN AGENTESVENTA ON (AGENTESALBARANESVENTA.AGENTEVENTA = "
                            "AGENTESVENTA.IDAGENTESVENTA)");
    // A table the conditions name is joined also when only the to end of its range is given.
    if (g.formaPago || !s.FormaPagoHasta.isEmpty())
        l << QStringLiteral("LEFT OUTER JOIN FORMASPAGO ON (ALBARANESVENTA.FORMAPAGO = FORMASPAGO.IDFORMASPAGO)");
    if (g.asunto || !s.AsuntoHasta.isEmpty())
        l << QStringLiteral("LEFT OUTER JOIN ASUNTOS ON (ALBARANESVENTA.ASUNTO = ASUNTOS.IDASUNTOS)");
    if (g.almacen || !s.AlmacenHasta.isEmpty())
        l << QStringLiteral("LEFT OUTER JOIN ALMACENES ON (LINEASALBARANVENTA.ALMACEN = ALMACENES.IDALMACENES)");
    if (g.grupoCliente || !s.GrupoClienteHasta.isEmpty())
        l << QStringLiteral("LEFT OUTER JOIN GRUPOSCLIENTES ON (CLIENTES.GRUPOCLIENTES = GRUPOSCLIENTES.IDGRUPOSCLIENTES)");
    if (g.tipoCliente || !s.TipoClienteHasta.isEmpty())
        l << QStringLiteral("LEFT OUTER JOIN TIPOSCLIENTES ON (CLIENTES.TIPOCLIENTE = TIPOSCLIENTES.IDTIPOSCLIENTES)");
    if (!s.RutasTodas || (s.TipoListado == PorClientesFamilias && s.SubOpcion == 2))
        l << QStringLiteral("LEFT OUTER JOIN RUTAS ON (ALBARANESVENTA.RUTA = RUTAS.IDRUTAS)");
    if (g.zona)
        l << QStringLiteral("LEFT OUTER JOIN ZONAS ON (CLIENTES.ZONA = ZONAS.IDZONAS)");
    // The invoice tables are left out only for uninvoiced notes with all invoice dates, where no
    // condition names them.
    if (s.facturacion != FacturacionAgrupadas::SinFacturar || !s.FechasFacturasTodasSN)
        l << QStringLiteral("LEFT OUTER JOIN FACTURASVENTA ON (ALBARANESVENTA.FACTURAVENTA = FACTURASVENTA.IDFACTURASVENTA)")
          << QStringLiteral("LEFT OUTER JOIN SERIESFACTURAS ON (FACTURASVENTA.SERIEFACTURA = "
                            "SERIESFACTURAS.IDSERIESFACTURAS)");
    l << QStringLiteral("LEFT OUTER JOIN PROVEEDORES ON (ARTICULOS.PROVEEDORHABITUAL = PROVEEDORES.IDPROVEEDORES)")
      << QStringLiteral("LEFT OUTER JOIN FABRICANTES ON (ARTICULOS.FABRICANTE = FABRICANTES.IDFABRICANTES)")
      << QStringLiteral("LEFT OUTER JOIN MARCAS ON (ARTICULOS.MARCA = MARCAS.IDMARCAS)")
      << QStringLiteral("LEFT OUTER JOIN GAMAS ON (ARTICULOS.GAMA = GAMAS.IDGAMAS)");
    if (g.grupoFamilia)
        l << QStringLiteral("LEFT OUTER JOIN GRUPOSFAMILIAS ON (FAMILIASARTICULOS.GRUPOFAMILIA = "
                            "GRUPOSFAMILIAS.IDGRUPOSFAMILIAS)");
    if (g.actividad)
        l << QStringLiteral("LEFT OUTER JOIN ACTIVIDADESARTICULOS ON (FAMILIASARTICULOS.ACTIVIDAD = "
                            "ACTIVIDADESARTICULOS.IDACTIVIDADESARTICULOS)");
    l << QStringLiteral("WHERE (ALBARANESVENTA.EMPRESA = :ParEmpresa)");

    ConsultaLineas c(l);
    // Invoicing and, for the notes not invoiced or invoiced, their collection state.
    const QChar estado = s.TodaslasFacturas;
    if (s.facturacion == FacturacionAgrupadas::SinFacturar) {
        c.agregar(QStringLiteral("AND (ALBARANESVENTA.FACTURAVENTA IS NULL)"));
        // Collected notes must match exactly, while pending ones need more than 0.01 left. ABS
        // lets negative notes work the same way: -100 with -40 settled leaves 60.
        if (estado == QLatin1Char('C'))
            c.agregar(QStringLiteral("AND (ALBARANESVENTA.IMPORTEALBARAN = ALBARANESVENTA.IMPORTESATISFECHO)"));
        else if (estado == QLatin1Char('P'))
            c.agregar(QStringLiteral("AND (ABS(ALBARANESVENTA.IMPORTEALBARAN) - ABS(ALBARANESVENTA.IMPORTESATISFECHO)) > 0.01"));
    } else if (s.facturacion == FacturacionAgrupadas::Facturados) {
        // Comparing companies already discards notes without an invoice, since the joined columns
        // are null there; the null tests below state it explicitly.
        c.agregar(QStringLiteral("AND (FACTURASVENTA.EMPRESA = ALBARANESVENTA.EMPRESA)"));
        if (estado == QLatin1Char('C') || estado == QLatin1Char('P')) {
            c.agregar(QStringLiteral("AND NOT (ALBARANESVENTA.FACTURAVENTA IS NULL)"));
            c.agregar(estado == QLatin1Char('C')
                          ? QStringLiteral("AND (FACTURASVENTA.TOTALFACTURA = FACTURASVENTA.IMPORTECOBRADO)")
                          : QStringLiteral("AND (FACTURASVENTA.TOTALFACTURA <> FACTURASVENTA.IMPORTECOBRADO)"));
        } else {
            c.agregar(QStringLiteral("AND (ALBARANESVENTA.FACTURAVENTA IS NOT NULL)"));
        }
        c.rangoFechasSalvoTodas(s.FechasFacturasTodasSN, u"FACTURASVENTA.FECHAALTAFACTURA"_qs, u"ParFechaFactura"_qs,
                                s.FechasFacturasDesde, s.FechasFacturasHasta);
    }
    // Article-side ranges count only with both ends given.
    for (Entidad e : {Entidad::Familias, Entidad::Proveedores, Entidad::Fabricantes, Entidad::Marcas, Entidad::Gamas,
                      Entidad::GruposFamilias, Entidad::Actividades, Entidad::Articulos}) {
        // DefinicionDe gives pointers to the entity's two members of s, so one loop tests all
        // these ranges. A family range with only a from code adds no condition.
        const DefinicionEntidad &d = DefinicionDe(e);
        if (!(s.*d.desde).isEmpty() && !(s.*d.hasta).isEmpty())
            c.rango(e, s);
    }
    if (!s.SeriesTodas)
        c.rango(Entidad::Series, s);
    if (!s.AlbaranesTodos)
        c.rango(Entidad::Albaranes, s, u"ALBARANESVENTA.NUMERO"_qs, u"ParNumero"_qs);
    if (!s.ClientesTodos)
        c.rango(Entidad::Clientes, s);
    c.rango(Entidad::Almacenes, s);
    // AgentesTodos being off is also what joins AGENTESVENTA, so the condition does not name an
    // absent table. Only the from code counts: one agent, not a range.
    if (!s.AgentesTodos && !s.AgenteDesde.isEmpty())
        c.condicion(u"AGENTESVENTA.CODIGO"_qs, u"="_qs, u"ParAgente"_qs, s.AgenteDesde);
    if (!s.RutasTodas)
        c.rango(Entidad::Rutas, s);
    c.rangos({Entidad::Asuntos, Entidad::FormasPago, Entidad::GruposClientes}, s);
    if (!s.ZonasTodos)
        c.rangoCodigos(u"ZONAS.CODIGO"_qs, u"ParZona"_qs, s.TextoZonaDesde, s.TextoZonaHasta);
    c.rango(Entidad::TiposClientes, s);
    c.rangoFechasSalvoTodas(s.FechasTodas, u"ALBARANESVENTA.FechaAlbaran"_qs, u"ParFecha"_qs, s.FechasDesde,
                            s.FechasHasta);

    // GROUP BY mirrors the select's groups, in their order.
    QStringList gb{QStringLiteral("GROUP BY")};
    // A column selected without an aggregate has to be grouped too, so one added to the select
    // above needs its line here.
    if (g.cliente)
        gb << QStringLiteral("ALBARANESVENTA.NOMBRECLIENTE,") << QStringLiteral("CLIENTES.IDCLIENTES,")
           << QStringLiteral("CLIENTES.CODIGO,") << QStringLiteral("CLIENTES.NOMBRE,") << QStringLiteral("CLIENTES.TARIFA,");
    if (g.articulo)
        gb << agruparGrupo(u"ARTICULOS"_qs, u"IDARTICULOS"_qs);
    for (const GrupoAgrupadas &gr : grupos)
        if (gr.activo)
            gb << agruparGrupo(gr.tabla, gr.id);
    quitarComaFinal(gb);
    c.agregar(gb);
    c.agregar(orderBy);
    return c;
}

// Reads an article's price, with and without tax, from the interval of a tariff that starts at 1.
// ParIdTarifa and ParIdArticulo must both be set before the query is opened.
const QStringList &TextoTarifaArticulo()
{
    // Built on the first call and shared afterwards by reference, so a caller that needs another
    // text must work on a copy.
    static const QStringList texto = {
        QStringLiteral("SELECT I.IMPORTEVENTA, I.IMPORTEVENTACONIVA, TA.CODIGO, TA.NOMBRE"),
        QStringLiteral("FROM TARIFASARTICULOS T"),
        QStringLiteral("INNER JOIN INTERVALOSTARIFASARTICULOS I ON (T.IDTARIFASARTICULOS = I.TARIFAARTICULO)"),
        QStringLiteral("INNER JOIN TARIFAS TA ON (T.TARIFA = TA.IDTARIFAS)"),
        QStringLiteral("WHERE (DESDE = 1) AND (T.TARIFA = :ParIdTarifa) AND (T.ARTICULO = :ParIdArticulo)")};
    return texto;
}
