/*
 * Builds the SQL that adds up delivery-note lines by partner and article, one statement per
 * combination of sales or purchases with bought or returned lines. Both public functions go
 * through one builder, which writes the select list, the joins, the conditions and the grouping in
 * that order into a ConsultaLineas and returns it unexecuted. The optional code/name pairs are
 * chosen once at the start and then used three times, for columns, joins and GROUP BY, so the
 * three parts agree. The flag that leaves out a join also leaves out the conditions on its alias,
 * and the two must change together.
 */
#include "reports/articulos/consumos/consultaconsumos.h"

#include "core/varios/varios.h"

namespace {

// An optional code/name pair: its join, its select columns and its grouping.
struct Par
{
    // The join is kept as a whole clause because one pair may need two tables: the agent is
    // reached through the note's agent table.
    QString join;
    QString codigo, nombre;
};

// The pairs a range adds when its "all" box is not ticked (some on sales only), in the order of
// their columns and grouping.
struct ParOpcional
{
    bool ParametrosConsumos::*todos;
    // Needed where the join starts from the customer alias CL or from the sales note's key,
    // neither of which exists in the purchase statement.
    bool soloVentas;
    const char *join, *codigo, *nombre;
};
// Each join may use only aliases joined before it: AL, AR, FA and, on sales, CL. For the agent,
// the AGENTEPRINCIPAL = 1 test sits in the ON clause, so a note without a main agent keeps its
// lines with a null agent; in the WHERE it would drop them. A note with two main agents would
// count its lines twice. Adding a row here is enough to get its columns, join and grouping, but a
// range condition has to be written in construir.
const ParOpcional kPares[] = {
    {&ParametrosConsumos::AgentesTodos, true,
     "LEFT OUTER JOIN AGENTESALBARANESVENTA AAV ON AL.IDALBARANESVENTA = AAV.ALBARANVENTA"
     " AND AAV.AGENTEPRINCIPAL = 1"
     " LEFT OUTER JOIN AGENTESVENTA AG ON AAV.AGENTEVENTA = AG.IDAGENTESVENTA",
     "AG.CODIGO AS CODIGOAGENTE", "AG.NOMBRE AS NOMBREAGENTE"},
    {&ParametrosConsumos::GrupoClientesTodos, true,
     "LEFT OUTER JOIN GRUPOSCLIENTES GCL ON CL.GRUPOCLIENTES = GCL.IDGRUPOSCLIENTES",
     "GCL.CODIGO AS CODIGOGRUPOCLIENTE", "GCL.NOMBRE AS NOMBREGRUPOCLIENTE"},
    {&ParametrosConsumos::TipoClientesTodos, true, "LEFT OUTER JOIN TIPOSCLIENTES TCL ON CL.TIPOCLIENTE = TCL.IDTIPOSCLIENTES",
     "TCL.CODIGO AS CODIGOTIPOCLIENTE", "TCL.NOMBRE AS NOMBRETIPOCLIENTE"},
    {&ParametrosConsumos::ZonasTodas, true, "LEFT OUTER JOIN ZONAS ZN ON CL.ZONA = ZN.IDZONAS", "ZN.CODIGO AS CODIGOZONA",
     "ZN.NOMBRE AS NOMBREZONA"},
    {&ParametrosConsumos::RutasTodas, true, "LEFT OUTER JOIN RUTAS RT ON CL.RUTA = RT.IDRUTAS", "RT.CODIGO AS CODIGORUTA",
     "RT.NOMBRE AS NOMBRERUTA"},
    {&ParametrosConsumos::MarcasTodas, false, "LEFT OUTER JOIN MARCAS MA ON AR.MARCA = MA.IDMARCAS",
     "MA.CODIGO AS CODIGOMARCA", "MA.NOMBRE AS NOMBREMARCA"},
    {&ParametrosConsumos::GrupoFamiliasTodas, false,
     "LEFT OUTER JOIN GRUPOSFAMILIAS GF ON FA.GRUPOFAMILIA = GF.IDGRUPOSFAMILIAS", "GF.CODIGO AS CODIGOGRUPOFAMILIA",
     "GF.NOMBRE AS NOMBREGOGRUPOFAMILIA"},
    {&ParametrosConsumos::GamasTodas, false, "LEFT OUTER JOIN GAMAS GA ON AR.GAMA = GA.IDGAMAS", "GA.CODIGO AS CODIGOGAMA",
     "GA.NOMBRE AS NOMBREGAMA"},
};

// Adds a code range on a column, one bound condition for each end that is given.
void rango(ConsultaLineas &c, const QString &columna, const QString &parametro, const QString &desde,
           const QString &hasta)
{
    c.rangoCodigos(columna, parametro, desde, hasta);
}

// Writes the statement for one pass. The table names and aliases come from fixed literals picked
// by `ventas`, while the user's codes and dates go in only through the range calls. An extra pair
// makes the grouping finer: an article bought by one customer through two agents gives one row
// without the agent pair and two rows with it.
ConsultaLineas construir(const ParametrosConsumos &p, bool devoluciones, bool ventas)
{
    const QString lineas = ventas ? QStringLiteral("LINEASALBARANVENTA") : QStringLiteral("LINEASALBARANCOMPRA");
    const QString notas = ventas ? QStringLiteral("ALBARANESVENTA") : QStringLiteral("ALBARANESCOMPRA");
    // Alias of the partner table. Customers and suppliers both have CODIGO and NOMBRE, so the
    // select, the partner range, the grouping and the order can share one text.
    const QString socio = ventas ? QStringLiteral("CL") : QStringLiteral("PR");
    // The line's article name: sales lines keep it apart from the description.
    const QString nombreLinea = ventas ? QStringLiteral("LA.NOMBREARTICULO") : QStringLiteral("LA.DESCRIPCION");

    // The optional pairs, in the order of their columns and grouping.
    QList<Par> pares;
    // A sales-only pair is skipped for purchases whatever its flag says, since its join would name
    // an alias that statement lacks.
    for (const ParOpcional &o : kPares)
        if ((ventas || !o.soloVentas) && !(p.*o.todos))
            pares << Par{QLatin1String(o.join), QLatin1String(o.codigo), QLatin1String(o.nombre)};

    // The result columns have the same names for sales and purchases, which lets the sheet read
    // either statement with the same code. In the partner line, arg() fills both %1 marks with the
    // same alias.
    QStringList select = {
        QStringLiteral("SELECT AR.CODIGO AS CODIGOARTICULO, %1 AS NOMBREARTICULO,").arg(nombreLinea),
        QStringLiteral("  %1.CODIGO AS CODIGO, %1.NOMBRE AS NOMBRE, AR.DOBLESTOCK,").arg(socio),
        QStringLiteral("  FA.CODIGO AS CODIGOFAMILIA, FA.NOMBRE AS NOMBREFAMILIA,"),
        QStringLiteral("  MIN(AL.FECHAALBARAN) AS FECHAINICIO, MAX(AL.FECHAALBARAN) AS FECHAFIN,"),
        QStringLiteral("  SUM(LA.CANTIDADSTOCK1) AS CANTIDADSTOCK1, SUM(LA.CANTIDADSTOCK2) AS CANTIDADSTOCK2,"),
        QStringLiteral("  MIN(LA.PRECIO) AS PRECIOMINIMO, MAX(LA.PRECIO) AS PRECIOMAXIMO, SUM(LA.PRECIO) AS PRECIO,"),
        QStringLiteral("  SUM(LA.IMPORTEDESCUENTOS) AS IMPORTEDESCUENTOS, SUM(LA.BASEIMPONIBLE) AS BASEIMPONIBLE,"),
    };
    // The last fixed columns end without a comma and each pair brings its own in front, so the
    // list is valid with no pairs at all. With agents on, the text goes on with ", AG.CODIGO AS
    // CODIGOAGENTE, AG.NOMBRE AS NOMBREAGENTE".
    QString ultima = QStringLiteral("  SUM(LA.IMPORTELINEA) AS IMPORTELINEA, SUM(LA.CANTIDADCAJAS) AS CANTIDADCAJAS");
    for (const Par &par : pares)
        ultima += QStringLiteral(", ") + par.codigo + QStringLiteral(", ") + par.nombre;
    select << ultima;

    ConsultaLineas c(select);
    c.agregar(QStringLiteral("FROM %1 LA").arg(lineas));
    c.agregar(ventas ? QStringLiteral("INNER JOIN ALBARANESVENTA AL ON LA.ALBARANVENTA = AL.IDALBARANESVENTA")
                     : QStringLiteral("INNER JOIN ALBARANESCOMPRA AL ON LA.ALBARANCOMPRA = AL.IDALBARANESCOMPRA"));
    c.agregar(QStringLiteral("INNER JOIN ARTICULOS AR ON LA.ARTICULO = AR.IDARTICULOS"));
    c.agregar(ventas ? QStringLiteral("INNER JOIN CLIENTES CL ON AL.CLIENTE = CL.IDCLIENTES")
                     : QStringLiteral("INNER JOIN PROVEEDORES PR ON AL.PROVEEDOR = PR.IDPROVEEDORES"));
    // Customers' bought lines keep articles without family; their returns and every supplier
    // line need one.
    c.agregar(QStringLiteral("%1 JOIN FAMILIASARTICULOS FA ON AR.FAMILIA = FA.IDFAMILIASARTICULOS")
                  .arg(ventas && !devoluciones ? QStringLiteral("LEFT OUTER") : QStringLiteral("INNER")));
    // These follow the family join because the family-group pair starts from FA.GRUPOFAMILIA.
    for (const Par &par : pares)
        c.agregar(par.join);
    // The activity is the family's, as in the commission report.
    if (!p.ActividadesTodas)
        c.agregar(QStringLiteral("LEFT OUTER JOIN ACTIVIDADESARTICULOS AC ON FA.ACTIVIDAD = AC.IDACTIVIDADESARTICULOS"));
    // Manufacturer, activity and usual supplier are joined only to be filtered on. They add no
    // columns and no grouping, so they never split a row.
    if (!p.FabricantesTodos)
        c.agregar(QStringLiteral("LEFT OUTER JOIN FABRICANTES FB ON AR.FABRICANTE = FB.IDFABRICANTES"));
    // The supplier table gets the alias PH here because a purchase statement already has it as PR
    // for the note's own supplier. ProveedoresTodos governs this usual-supplier range,
    // ProveedoresTodosSN the partner range further down.
    if (!p.ProveedoresTodos)
        c.agregar(QStringLiteral("LEFT OUTER JOIN PROVEEDORES PH ON AR.PROVEEDORHABITUAL = PH.IDPROVEEDORES"));

    // The sign of the first quantity decides the pass, also for a double-stock article whose units
    // are later read from the second quantity. A line with a first quantity of 0 falls in neither
    // pass.
    const QString cantidad = devoluciones ? QStringLiteral("(LA.CANTIDADSTOCK1 < 0)") : QStringLiteral("(LA.CANTIDADSTOCK1 > 0)");
    // Each branch opens the WHERE, so the ranges below can be added after it. Sales are tied to
    // the session's company; only purchases look at ConsolidarEmpresas.
    if (ventas) {
        c.agregar(QStringLiteral("WHERE (AL.EMPRESA = :ParEmpresa) AND ") + cantidad);
        c.asignar(QStringLiteral("ParEmpresa"), IdEmpresaSesion);
    } else {
        c.agregar(QStringLiteral("WHERE ") + cantidad);
        c.empresas(QStringLiteral("AL.EMPRESA"), p.ConsolidarEmpresas, IdEmpresaSesion, IdGrupoEmpresasSesion);
    }
    // Only the date part of the limits is passed on; a time of day in the criteria has no effect.
    c.rangoFechasSalvoTodas(p.FechasTodasSN, QStringLiteral("AL.FECHAALBARAN"), QStringLiteral("ParFecha"),
                            p.FechasDesde.date(), p.FechasHasta.date());
    // The partner range tests CL.CODIGO or PR.CODIGO according to the alias chosen above.
    if (!p.ProveedoresTodosSN)
        rango(c, socio + QStringLiteral(".CODIGO"), QStringLiteral("ParSocio"), p.ProveedorDesde, p.ProveedorHasta);
    // The article ranges are lambdas so that the two branches below can call them in their own
    // order. They hold references to `c` and `p` and are used only inside this function.
    auto familiaYArticulo = [&] {
        if (!p.FamiliasTodas)
            rango(c, QStringLiteral("FA.CODIGO"), QStringLiteral("ParFamilia"), p.FamiliaDesde, p.FamiliaHasta);
        if (!p.ArticulosTodos)
            rango(c, QStringLiteral("AR.CODIGO"), QStringLiteral("ParArticulo"), p.ArticuloDesde, p.ArticuloHasta);
    };
    // GA exists only when the range pair was added above, and that hangs on the same GamasTodas
    // flag. The same holds for MA, GF and AC with their flags. A comparison on one of these
    // columns also drops the articles whose outer join found nothing, because a null never
    // matches.
    auto gama = [&] {
        if (!p.GamasTodas)
            rango(c, QStringLiteral("GA.CODIGO"), QStringLiteral("ParGama"), p.GamaDesde, p.GamaHasta);
    };
    auto marca = [&] {
        if (!p.MarcasTodas)
            rango(c, QStringLiteral("MA.CODIGO"), QStringLiteral("ParMarca"), p.MarcaDesde, p.MarcaHasta);
    };
    auto grupoFamilia = [&] {
        if (!p.GrupoFamiliasTodas)
            rango(c, QStringLiteral("GF.CODIGO"), QStringLiteral("ParGrupoFamilia"), p.GrupoFamiliaDesde,
                  p.GrupoFamiliaHasta);
    };
    auto actividad = [&] {
        if (!p.ActividadesTodas)
            rango(c, QStringLiteral("AC.CODIGO"), QStringLiteral("ParActividad"), p.ActividadDesde, p.ActividadHasta);
    };
    familiaYArticulo();
    // The agent, customer group and customer type conditions belong to the sales branch alone, as
    // their aliases are joined only there. Each range has its own parameter name, so its place in
    // the list does not decide which value it gets.
    if (ventas) {
        if (!p.AgentesTodos)
            rango(c, QStringLiteral("AG.CODIGO"), QStringLiteral("ParAgente"), p.AgenteDesde, p.AgenteHasta);
        gama();
        marca();
        grupoFamilia();
        if (!p.GrupoClientesTodos)
            rango(c, QStringLiteral("GCL.CODIGO"), QStringLiteral("ParGrupoCliente"), p.GrupoClienteDesde,
                  p.GrupoClienteHasta);
        if (!p.TipoClientesTodos)
            rango(c, QStringLiteral("TCL.CODIGO"), QStringLiteral("ParTipoCliente"), p.TipoClienteDesde,
                  p.TipoClienteHasta);
        actividad();
    } else {
        actividad();
        gama();
        marca();
        grupoFamilia();
    }
    if (!p.FabricantesTodos)
        rango(c, QStringLiteral("FB.CODIGO"), QStringLiteral("ParFabricante"), p.FabricanteDesde, p.FabricanteHasta);
    if (!p.ProveedoresTodos)
        rango(c, QStringLiteral("PH.CODIGO"), QStringLiteral("ParProveedorHabitual"), p.ProveedorHabDesde,
              p.ProveedorHabHasta);

    // Must hold each selected column that is not inside MIN, MAX or SUM, or the database rejects
    // the statement. As the line's article name is part of it, one article sold under two names to
    // a customer gives two rows.
    QString grupo = QStringLiteral("GROUP BY %1.CODIGO, %1.NOMBRE, AR.CODIGO, %2, AR.DOBLESTOCK, FA.CODIGO, FA.NOMBRE")
                        .arg(socio, nombreLinea);
    // GROUP BY takes the bare column, so the alias is cut off at the first space: "AG.CODIGO AS
    // CODIGOAGENTE" becomes "AG.CODIGO". A pair's column text must therefore have no space before
    // its AS.
    for (const Par &par : pares)
        grupo += QStringLiteral(", ") + par.codigo.section(QLatin1Char(' '), 0, 0) + QStringLiteral(", ")
                 + par.nombre.section(QLatin1Char(' '), 0, 0);
    c.agregar(grupo);
    // Both orders use grouped columns only, as a grouped select requires.
    if (p.OrdenarPor == 0)
        c.agregar(QStringLiteral("ORDER BY %1.CODIGO, AR.CODIGO").arg(socio));
    else if (p.OrdenarPor == 1)
        c.agregar(QStringLiteral("ORDER BY %1.NOMBRE, %2").arg(socio, nombreLinea));
    return c;
}

} // namespace

ConsultaLineas ConsultaConsumosClientes(const ParametrosConsumos &p, bool devoluciones)
{
    return construir(p, devoluciones, true);
}

// With purchases the agent, customer group, customer type, zone and route flags are ignored even
// when they are off.
ConsultaLineas ConsultaConsumosProveedores(const ParametrosConsumos &p, bool devoluciones)
{
    return construir(p, devoluciones, false);
}
