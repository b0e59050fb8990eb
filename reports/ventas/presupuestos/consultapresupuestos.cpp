/*
 * Composes the SQL of the quotation report: header rows with their totals, and detail lines with
 * their totals and an average price. The column and join helpers give each statement a text that
 * ends in an open WHERE on the company, and the condicion helpers then append filters, each
 * starting with AND, to a ConsultaLineas. The header builder starts from texts handed in by the
 * caller and cuts them back to the WHERE, whereas the detail builder writes its statements afresh
 * on each call. Nothing is executed here, and no function here sets a value for ParEmpresa or
 * ParIdArticulo, so both must be bound before the statements run.
 */
#include "reports/ventas/presupuestos/consultapresupuestos.h"

namespace {

// Select items: two leading blanks, a trailing comma but on the last one.
QStringList items(const QStringList &columnas, bool siguenMas = false)
{
    // For the columns A and B this gives "  A," and "  B". With siguenMas the last one keeps its
    // comma too, because the caller goes on adding select items.
    QStringList l;
    for (int i = 0; i < columnas.size(); ++i)
        l << QStringLiteral("  ") + columnas[i] + (siguenMas || i + 1 < columnas.size() ? QStringLiteral(",") : QString());
    return l;
}

QStringList columnasCabecera(const QString &sufijo)
{
    // The quotation's own columns, shared by the header rows and the detail rows.
    const QString pv = u"PRESUPUESTOSVENTA."_qs;
    // The sufijo completes the aliases of the state and of four amounts: "SVENTA" gives
    // ESTADOPRESUPUESTOSVENTA for the header rows and "VENTA" gives ESTADOPRESUPUESTOVENTA for the
    // detail. Whatever reads these fields depends on the exact alias of its own query.
    QStringList c = {pv + u"IDPRESUPUESTOSVENTA"_qs, pv + u"NUMERO"_qs, pv + u"REFERENCIAPRESUPUESTO"_qs,
                     u"F_STRIPTIME(PRESUPUESTOSVENTA.FECHAPRESUPUESTO) AS FECHAPRESUPUESTO"_qs,
                     u"F_STRIPTIME(PRESUPUESTOSVENTA.FECHAENTREGA) AS FECHAENTREGA"_qs, pv + u"NOMBRECLIENTE"_qs,
                     pv + u"ESTADO AS ESTADOPRESUPUESTO"_qs + sufijo};
    for (const char *f : {"CAMBIODIVISA", "PORTES", "GASTOS", "NOTASPRESUPUESTO", "NOTASINTERNAS",
                          "PORCENTAJEFINANCIACION", "IMPORTEFINANCIACION", "PORCENTAJEIVAPORTESGASTOS",
                          "PORCENTAJERECARGOPORTESGA", "IMPORTEDESCUENTOPP", "PORCENTAJEDESCUENTOPP",
                          "IMPORTEDESCUENTOCOMERCIAL", "PORCENTAJEDESCUENTOCOMER", "IMPORTEDESCUENTOLINEAS",
                          "IMPORTEDESCUENTOS", "IMPORTEGASTOS", "IMPORTECOMISIONES"})
        c << pv + QLatin1String(f);
    // The %2 placeholder is used twice, as field and as start of the alias: IMPORTEIVA with
    // "SVENTA" becomes PRESUPUESTOSVENTA.IMPORTEIVA AS IMPORTEIVAPRESUPUESTOSVENTA.
    for (const char *f : {"IMPORTEBRUTO", "BASEIMPONIBLE", "IMPORTEIVA", "IMPORTERECARGO"})
        c << QStringLiteral("%1%2 AS %2PRESUPUESTO%3").arg(pv, QLatin1String(f), sufijo);
    c << pv + u"IMPORTEPRESUPUESTO"_qs << pv + u"EMPRESA"_qs << pv + u"SERIEDOCUMENTO"_qs << pv + u"FORMAPAGO"_qs;
    return c;
}

// Kept apart from columnasCabecera because each query puts the warehouse column, under its own
// alias, between the two lists.
QStringList columnasCabeceraFinal()
{
    const QString pv = u"PRESUPUESTOSVENTA."_qs;
    return {pv + u"CLIENTE"_qs, pv + u"DIVISA"_qs, pv + u"MONEDAEMPRESA"_qs, pv + u"REGIMENIVA"_qs, pv + u"RUTA"_qs};
}

QString coalesce(const QString &tabla, const QString &alias, const QString &sin)
{
    // A left join without a match gives a null name, which this replaces with a readable text. The
    // text stands between double quotes, so the statement needs a database dialect that takes them
    // as string delimiters, and the text itself must not contain one.
    return QStringLiteral("COALESCE(%1.NOMBRE, \"%3\") AS %2").arg(tabla, alias, sin);
}

// The customer, series, payment method, route, subject and agent of a quotation.
QStringList columnasMaestros()
{
    // Both the header and the detail select these columns, so both join lists must keep all the
    // tables named here. The customer's name is called NOMBRECLIENTE1 because the quotation's own
    // NOMBRECLIENTE is already selected.
    return {u"CLIENTES.IDCLIENTES"_qs,
            u"CLIENTES.CODIGO AS CODIGOCLIENTE"_qs,
            u"CLIENTES.NOMBRE AS NOMBRECLIENTE1"_qs,
            u"SERIESDOCUMENTOS.IDSERIESDOCUMENTOS"_qs,
            u"SERIESDOCUMENTOS.CODIGO AS CODIGOSERIE"_qs,
            u"SERIESDOCUMENTOS.NOMBRE AS NOMBRESERIE"_qs,
            u"FORMASPAGO.IDFORMASPAGO"_qs,
            u"FORMASPAGO.CODIGO AS CODIGOFORMAPAGO"_qs,
            u"FORMASPAGO.NOMBRE AS NOMBREFORMAPAGO"_qs,
            u"RUTAS.IDRUTAS"_qs,
            u"RUTAS.CODIGO AS CODIGORUTAS"_qs,
            coalesce(u"RUTAS"_qs, u"NOMBRERUTAS"_qs, u"Sin Ruta"_qs),
            u"ASUNTOS.CODIGO AS CODIGOASUNTO"_qs,
            coalesce(u"ASUNTOS"_qs, u"NOMBREASUNTO"_qs, u"Sin Asunto"_qs),
            u"AGENTESVENTA.IDAGENTESVENTA"_qs,
            u"AGENTESVENTA.CODIGO AS CODIGOAGENTEVENTA"_qs,
            coalesce(u"AGENTESVENTA"_qs, u"NOMBREAGENTEVENTA"_qs, u"Sin Agente Venta"_qs)};
}

QStringList desdePresupuestos()
{
    // Only the creating user is an inner join, so a quotation without one drops out; each other
    // table is optional and its absence keeps the row. The test for the main agent stands in the
    // ON clause for the same reason: in the WHERE it would remove quotations that have no main
    // agent.
    return {
        u"FROM PRESUPUESTOSVENTA"_qs,
        u"INNER JOIN USUARIOS USUARIOALTA"_qs,
        u"ON (PRESUPUESTOSVENTA.USUARIOALTA = USUARIOALTA.IDUSUARIOS)"_qs,
        u"LEFT OUTER JOIN USUARIOS USUARIOMODIFICACION"_qs,
        u"ON (PRESUPUESTOSVENTA.USUARIOMODIFICACION = USUARIOMODIFICACION.IDUSUARIOS)"_qs,
        u"LEFT OUTER JOIN CLIENTES"_qs,
        u"ON (PRESUPUESTOSVENTA.CLIENTE = CLIENTES.IDCLIENTES)"_qs,
        u"LEFT OUTER JOIN SERIESDOCUMENTOS"_qs,
        u"ON (PRESUPUESTOSVENTA.SERIEDOCUMENTO = SERIESDOCUMENTOS.IDSERIESDOCUMENTOS)"_qs,
        u"LEFT OUTER JOIN FORMASPAGO"_qs,
        u"ON (PRESUPUESTOSVENTA.FORMAPAGO = FORMASPAGO.IDFORMASPAGO)"_qs,
        u"LEFT OUTER JOIN RUTAS"_qs,
        u"ON (PRESUPUESTOSVENTA.RUTA = RUTAS.IDRUTAS)"_qs,
        u"LEFT OUTER JOIN ASUNTOS"_qs,
        u"ON (PRESUPUESTOSVENTA.ASUNTO = ASUNTOS.IDASUNTOS)"_qs,
        u"LEFT OUTER JOIN ALMACENES"_qs,
        u"ON (PRESUPUESTOSVENTA.ALMACEN = ALMACENES.IDALMACENES)"_qs,
        u"LEFT OUTER JOIN AGENTESPRESUPUESTOSVENTA"_qs,
        u"ON (AGENTESPRESUPUESTOSVENTA.PRESUPUESTOVENTA = PRESUPUESTOSVENTA.IDPRESUPUESTOSVENTA AND"_qs,
        u"    AGENTESPRESUPUESTOSVENTA.AGENTEPRINCIPAL = 1)"_qs,
        u"LEFT OUTER JOIN AGENTESVENTA"_qs,
        u"ON (AGENTESPRESUPUESTOSVENTA.AGENTEVENTA = AGENTESVENTA.IDAGENTESVENTA)"_qs,
        u"LEFT OUTER JOIN GRUPOSCLIENTES"_qs,
        u"ON (CLIENTES.GRUPOCLIENTES = GRUPOSCLIENTES.IDGRUPOSCLIENTES)"_qs,
        u"LEFT OUTER JOIN TIPOSCLIENTES"_qs,
        u"ON (CLIENTES.TIPOCLIENTE = TIPOSCLIENTES.IDTIPOSCLIENTES)"_qs,
        u"LEFT OUTER JOIN ZONAS"_qs,
        u"ON (CLIENTES.ZONA = ZONAS.IDZONAS)"_qs,
        u"WHERE (PRESUPUESTOSVENTA.EMPRESA = :ParEmpresa)"_qs,
    };
}

// The joins of the detail queries, with the aliases of the users of the rows or of the totals.
QStringList desdeLineas(const SeleccionPresupuestos &s, const QString &alta, const QString &modificacion)
{
    // Take a quotation with main agent A and second agent B. With no agent chosen, the join yields
    // only A; with B chosen it yields both, and condition 9 later keeps B. Limiting that case to
    // the main agent would lose B's lines.
    QStringList l = {u"FROM LINEASPRESUPUESTOVENTA"_qs,
                     u"INNER JOIN PRESUPUESTOSVENTA"_qs,
                     u"ON (LINEASPRESUPUESTOVENTA.PRESUPUESTOVENTA = PRESUPUESTOSVENTA.IDPRESUPUESTOSVENTA)"_qs,
                     u"LEFT OUTER JOIN AGENTESPRESUPUESTOSVENTA"_qs};
    // One agent chosen: every agent of the quotation, so that a line yields that agent's row.
    if (!s.AgentesTodos && !s.AgenteDesde.isEmpty())
        l << u"ON (AGENTESPRESUPUESTOSVENTA.PRESUPUESTOVENTA = PRESUPUESTOSVENTA.IDPRESUPUESTOSVENTA)"_qs;
    else
        l << u"ON (AGENTESPRESUPUESTOSVENTA.PRESUPUESTOVENTA = PRESUPUESTOSVENTA.IDPRESUPUESTOSVENTA AND"_qs
          << u"    AGENTESPRESUPUESTOSVENTA.AGENTEPRINCIPAL = 1)"_qs;
    // Matching on the line and on the agent gives each line the commission row of the agent joined
    // above. Matching on the line alone would multiply it by all of its agents.
    l << u"LEFT OUTER JOIN AGENTESLINEASPRESUPUESTOVENTA"_qs
      << u"ON (AGENTESLINEASPRESUPUESTOVENTA.LINEAPRESUPUESTOVENTA = LINEASPRESUPUESTOVENTA.IDLINEASPRESUPUESTOVENTA AND"_qs
      << u"    AGENTESLINEASPRESUPUESTOVENTA.AGENTEVENTA = AGENTESPRESUPUESTOSVENTA.AGENTEVENTA)"_qs
      << QStringLiteral("INNER JOIN USUARIOS %1").arg(alta)
      << QStringLiteral("ON (PRESUPUESTOSVENTA.USUARIOALTA = %1.IDUSUARIOS)").arg(alta)
      << QStringLiteral("LEFT OUTER JOIN USUARIOS %1").arg(modificacion)
      << QStringLiteral("ON (PRESUPUESTOSVENTA.USUARIOMODIFICACION = %1.IDUSUARIOS)").arg(modificacion);
    // The order matters, because an ON clause can only use tables joined before it: ARTICULOS
    // comes before FAMILIASARTICULOS, which comes before GRUPOSFAMILIAS. The warehouse is taken
    // from the line here, while the header query takes the quotation's. The agent also comes from
    // the line's commission row, so a line without one shows "Sin Agente Venta".
    const QList<QPair<QString, QString>> joins = {
        {u"ARTICULOS"_qs, u"LINEASPRESUPUESTOVENTA.ARTICULO = ARTICULOS.IDARTICULOS"_qs},
        {u"CLIENTES"_qs, u"PRESUPUESTOSVENTA.CLIENTE = CLIENTES.IDCLIENTES"_qs},
        {u"SERIESDOCUMENTOS"_qs, u"PRESUPUESTOSVENTA.SERIEDOCUMENTO = SERIESDOCUMENTOS.IDSERIESDOCUMENTOS"_qs},
        {u"FORMASPAGO"_qs, u"PRESUPUESTOSVENTA.FORMAPAGO = FORMASPAGO.IDFORMASPAGO"_qs},
        {u"RUTAS"_qs, u"PRESUPUESTOSVENTA.RUTA = RUTAS.IDRUTAS"_qs},
        {u"ASUNTOS"_qs, u"PRESUPUESTOSVENTA.ASUNTO = ASUNTOS.IDASUNTOS"_qs},
        {u"AGENTESVENTA"_qs, u"AGENTESLINEASPRESUPUESTOVENTA.AGENTEVENTA = AGENTESVENTA.IDAGENTESVENTA"_qs},
        {u"FAMILIASARTICULOS"_qs, u"ARTICULOS.FAMILIA = FAMILIASARTICULOS.IDFAMILIASARTICULOS"_qs},
        {u"ALMACENES"_qs, u"LINEASPRESUPUESTOVENTA.ALMACEN = ALMACENES.IDALMACENES"_qs},
        {u"PROVEEDORES"_qs, u"ARTICULOS.PROVEEDORHABITUAL = PROVEEDORES.IDPROVEEDORES"_qs},
        {u"FABRICANTES"_qs, u"ARTICULOS.FABRICANTE = FABRICANTES.IDFABRICANTES"_qs},
        {u"MARCAS"_qs, u"ARTICULOS.MARCA = MARCAS.IDMARCAS"_qs},
        {u"GAMAS"_qs, u"ARTICULOS.GAMA = GAMAS.IDGAMAS"_qs},
        {u"GRUPOSCLIENTES"_qs, u"CLIENTES.GRUPOCLIENTES = GRUPOSCLIENTES.IDGRUPOSCLIENTES"_qs},
        {u"GRUPOSFAMILIAS"_qs, u"FAMILIASARTICULOS.GRUPOFAMILIA = GRUPOSFAMILIAS.IDGRUPOSFAMILIAS"_qs},
        {u"ACTIVIDADESARTICULOS"_qs, u"FAMILIASARTICULOS.ACTIVIDAD = ACTIVIDADESARTICULOS.IDACTIVIDADESARTICULOS"_qs},
        {u"TIPOSCLIENTES"_qs, u"CLIENTES.TIPOCLIENTE = TIPOSCLIENTES.IDTIPOSCLIENTES"_qs},
        {u"ZONAS"_qs, u"CLIENTES.ZONA = ZONAS.IDZONAS"_qs},
    };
    // Each pair becomes two lines, for example LEFT OUTER JOIN MARCAS and ON (ARTICULOS.MARCA =
    // MARCAS.IDMARCAS).
    for (const auto &j : joins)
        l << u"LEFT OUTER JOIN "_qs + j.first << u"ON ("_qs + j.second + u")"_qs;
    // This has to be the last line, since the conditions are appended after it.
    l << u"WHERE (PRESUPUESTOSVENTA.EMPRESA = :ParEmpresa)"_qs;
    return l;
}

// One numbered condition of the selection.
void condicion(ConsultaLineas &c, int n, const SeleccionPresupuestos &s)
{
    // The conditions by their number; 9 (the one agent) and 18 (the zones' texts) are the report's own.
    static const Entidad rangos[] = {Entidad::Familias,   Entidad::GruposFamilias, Entidad::Actividades,
                                     Entidad::Series,     Entidad::Articulos,      Entidad::Presupuestos,
                                     Entidad::Clientes,   Entidad::Almacenes,      Entidad::Agentes,
                                     Entidad::Rutas,      Entidad::Asuntos,        Entidad::FormasPago,
                                     Entidad::Proveedores, Entidad::Fabricantes,   Entidad::Marcas,
                                     Entidad::Gamas,      Entidad::GruposClientes, Entidad::Zonas,
                                     Entidad::TiposClientes};
    // An agent is compared for equality and not as a range; an empty code adds no condition.
    if (n == 9) {
        if (!s.AgenteDesde.isEmpty())
            c.condicion(u"AGENTESVENTA.CODIGO"_qs, u"="_qs, u"ParAgente"_qs, s.AgenteDesde);
    } else if (n == 18) {
        // Zones are compared by the texts held in the selection, and only when not all of them are
        // wanted.
        if (!s.ZonasTodos)
            c.rangoCodigos(u"ZONAS.CODIGO"_qs, u"ParZona"_qs, s.TextoZonaDesde, s.TextoZonaHasta);
    } else if (n >= 1 && n <= 19) {
        // Numbers count from 1 and the table from 0, so 4 is Series and 7 is Clientes. The entries
        // for 9 and 18 are never read here but hold their places, so that the later numbers still
        // fit. A number outside 1 to 19 adds nothing.
        c.rango(rangos[n - 1], s);
    }
}

void condicionFecha(ConsultaLineas &c, const SeleccionPresupuestos &s)
{
    // Adds nothing when the selection asks for all dates.
    c.rangoFechasSalvoTodas(s.FechasTodas, u"PRESUPUESTOSVENTA.FechaPresupuesto"_qs, u"ParFecha"_qs, s.FechasDesde,
                            s.FechasHasta);
}

void condicionEstado(ConsultaLineas &c, const SeleccionPresupuestos &s)
{
    // The state letters are fixed text of the statement.
    switch (s.EstadoDocumento) {
    // Values other than 1, 2 and 3 leave quotations of every state in.
    case 1: c.agregar(u"AND (PresupuestosVenta.Estado = \"P\")"_qs); break;
    case 2: c.agregar(u"AND (PresupuestosVenta.Estado = \"C\")"_qs); break;
    case 3: c.agregar(u"AND (PresupuestosVenta.Estado = \"X\")"_qs); break;
    default: break;
    }
}

void condicionPagina(ConsultaLineas &c, const SeleccionPresupuestos &s)
{
    // Narrows the statement to the current page when the report is paged by group. A GroupBy that
    // matches no known name, such as an empty one, adds no condition and the whole selection
    // stays.
    const QString &g = s.GroupBy;
    static const QList<QPair<QString, QString>> porCodigo = {
        {u"Series"_qs, u"SERIESDOCUMENTOS.CODIGO"_qs},   {u"Familias"_qs, u"FAMILIASARTICULOS.CODIGO"_qs},
        {u"Artículos"_qs, u"ARTICULOS.CODIGO"_qs},        {u"Almacenes"_qs, u"ALMACENES.CODIGO"_qs},
        {u"Formas de Pago"_qs, u"FORMASPAGO.CODIGO"_qs},  {u"Agentes"_qs, u"AGENTESVENTA.CODIGO"_qs},
        {u"Clientes"_qs, u"CLIENTES.CODIGO"_qs},          {u"Rutas"_qs, u"RUTAS.CODIGO"_qs},
        {u"Zonas"_qs, u"ZONAS.CODIGO"_qs}};
    for (const auto &p : porCodigo)
        if (g == p.first) {
            // The table column comes from the fixed list and the code travels as the parameter
            // ParGrupo. Only one branch can run, so the name is used once per statement.
            c.condicion(p.second, u"="_qs, u"ParGrupo"_qs, s.CodigoGrupo);
            return;
        }
    // Quotations are matched by number, and a text that is no number converts to 0. For dates,
    // both ends of the range are the same day; its parameter is named ParDiaGrupo, so it can stand
    // beside the ParFecha of the selection's own date range.
    if (g == u"Presupuestos"_qs)
        c.condicion(u"PRESUPUESTOSVENTA.NUMERO"_qs, u"="_qs, u"ParGrupo"_qs, s.NumeroGrupo.trimmed().toInt());
    else if (g == u"Fechas"_qs)
        c.rangoFechas(u"PRESUPUESTOSVENTA.FechaPresupuesto"_qs, u"ParDiaGrupo"_qs, s.FechaGrupo, s.FechaGrupo);
}

} // namespace

const QStringList &TextoFilasPresupuestos()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and callers share one list.
    static const QStringList lineas = [] {
        QStringList c = columnasCabecera(u"SVENTA"_qs);
        // The order in this list is the order of the columns in the statement. The warehouse goes
        // between the quotation's two column groups.
        c << u"PRESUPUESTOSVENTA.ALMACEN AS ALMACENPRESUPUESTOSVENTA"_qs << columnasCabeceraFinal();
        c << columnasMaestros() << u"ALMACENES.IDALMACENES"_qs << u"ALMACENES.CODIGO AS CODIGOALMACEN"_qs
          << u"ALMACENES.NOMBRE AS NOMBREALMACEN"_qs << u"GRUPOSCLIENTES.CODIGO AS CODIGOGRUPOCLIENTES"_qs
          << coalesce(u"GRUPOSCLIENTES"_qs, u"NOMBREGRUPOCLIENTES"_qs, u"Sin Grupo de Cliente"_qs)
          << u"TIPOSCLIENTES.CODIGO AS CODIGOTIPOCLIENTES"_qs
          << coalesce(u"TIPOSCLIENTES"_qs, u"NOMBRETIPOCLIENTES"_qs, u"Sin Tipo de Cliente"_qs)
          << u"ZONAS.CODIGO AS CODIGOZONA"_qs << coalesce(u"ZONAS"_qs, u"NOMBREZONAS"_qs, u"Sin Zonas"_qs)
          << u"USUARIOALTA.USUARIO AS USUARIOALTA"_qs << u"USUARIOMODIFICACION.USUARIO AS USUARIOMODIFICACION"_qs;
        QStringList l{u"SELECT DISTINCT"_qs};
        // The select items come first and then the joins, whose closing WHERE line leaves the text
        // ready for conditions.
        l << items(c) << desdePresupuestos();
        return l;
    }();
    return lineas;
}

const QStringList &TextoTotalesPresupuestos()
{
    // Uses the same joins as the row query, so a condition that fits one statement fits the other.
    // With sums only and no grouping the result is a single row, and its sums are null when
    // nothing matches.
    static const QStringList lineas = [] {
        QStringList c;
        for (const char *f : {"PORTES", "GASTOS", "IMPORTEFINANCIACION", "IMPORTEDESCUENTOPP",
                              "IMPORTEDESCUENTOCOMERCIAL", "IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS",
                              "IMPORTEGASTOS", "IMPORTECOMISIONES"})
            c << QStringLiteral("SUM(PRESUPUESTOSVENTA.%1) AS %1").arg(QLatin1String(f));
        // These aliases end in plain PRESUPUESTO, unlike the row query's PRESUPUESTOSVENTA, so a
        // footer cannot assume that a column and its total share a name.
        for (const char *f : {"IMPORTEBRUTO", "BASEIMPONIBLE", "IMPORTEIVA", "IMPORTERECARGO"})
            c << QStringLiteral("SUM(PRESUPUESTOSVENTA.%1) AS %1PRESUPUESTO").arg(QLatin1String(f));
        c << u"SUM(PRESUPUESTOSVENTA.IMPORTEPRESUPUESTO) AS IMPORTEPRESUPUESTO"_qs;
        QStringList l{u"SELECT"_qs};
        l << items(c) << desdePresupuestos();
        return l;
    }();
    return lineas;
}

ConsultasPresupuestos ConstruirSeleccionPresupuestos(const SeleccionPresupuestos &s, const QStringList &textoFilas,
                                                     const QStringList &textoTotales)
{
    // Both statements get the same conditions in the same order, which keeps the footer in step
    // with the rows. The texts passed in may come from an earlier run.
    ConsultasPresupuestos r;
    r.filas = ConsultaLineas(textoFilas);
    r.totales = ConsultaLineas(textoTotales);
    for (ConsultaLineas *c : {&r.filas, &r.totales}) {
        // Cuts the text back to its WHERE so that conditions of an earlier run do not pile up. If
        // that fails, valida becomes false and this statement gets no conditions, while the other
        // one is still built; the caller has to look at valida before using either.
        if (!c->conservarHastaWhere()) {
            r.valida = false;
            continue;
        }
        // The numbers left out (1, 2, 3, 5 and 13 to 16) filter by article, family, supplier,
        // maker, brand or range, whose tables only the detail query joins. Adding one here would
        // name a table missing from the statement.
        for (int n : {4, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19})
            condicion(*c, n, s);
        condicionFecha(*c, s);
        condicionEstado(*c, s);
        condicionPagina(*c, s);
    }
    // The ordering has to come after the last condition. The totals get none, since they give a
    // single row.
    r.filas.agregar(s.OrderBy);
    return r;
}

DetallePresupuestos ConstruirDetallePresupuestos(const SeleccionPresupuestos &s)
{
    // The row statement is put together in three parts: the plain columns in c, the two profit
    // expressions, and the remaining columns in r.
    DetallePresupuestos d;
    const QString al = u"AGENTESLINEASPRESUPUESTOVENTA."_qs;
    const QString lp = u"LINEASPRESUPUESTOVENTA."_qs;
    QStringList c;
    for (const char *f : {"LINEAPRESUPUESTOVENTA", "PRESUPUESTOVENTA", "AGENTEVENTA", "PORCENTAJECOMISION",
                          "IMPORTEUNIDAD", "IMPORTECOMISION"})
        c << al + QLatin1String(f);
    // "VENTA" is the suffix of the detail, so these aliases differ from those of the header query.
    c << columnasCabecera(u"VENTA"_qs) << u"PRESUPUESTOSVENTA.ALMACEN AS ALMACENPRESUPUESTO"_qs
      << columnasCabeceraFinal();
    // The ordered quantities are renamed to CANTIDADSTOCK1 and CANTIDADSTOCK2; the totals below
    // use the same aliases.
    c << lp + u"IDLINEASPRESUPUESTOVENTA"_qs << lp + u"NUMEROLINEA"_qs << lp + u"NOMBREARTICULO"_qs
      << lp + u"CANTIDADPEDIDASTOCK1 AS CANTIDADSTOCK1"_qs << lp + u"CANTIDADPEDIDASTOCK2 AS CANTIDADSTOCK2"_qs;
    for (const char *f : {"CANTIDADCAJAS", "PRECIO", "PRECIODIVISA", "PORCENTAJEIVA", "PORCENTAJERECARGO", "DESCUENTO1",
                          "DESCUENTO2", "DESCUENTO3", "PORCENTAJEDESCUENTOS"})
        c << lp + QLatin1String(f);
    // The quotation has fields with the same names as several of these, so the line's versions
    // carry a trailing 1 or LINEAPRESUPUESTO. Without that, two result columns would share a name.
    c << lp + u"IMPORTEDESCUENTOS AS IMPORTEDESCUENTOS1"_qs << lp + u"IMPORTEIVA AS IMPORTEIVALINEAPRESUPUESTO"_qs
      << lp + u"IMPORTERECARGO AS IMPORTERECARGOLINEAPRESUPUESTO"_qs
      << lp + u"IMPORTEBRUTO AS IMPORTEBRUTOLINEAPRESUPUESTO"_qs
      << lp + u"BASEIMPONIBLE AS BASEIMPONIBLELINEAPRESUPUESTO"_qs << lp + u"IMPORTELINEA"_qs
      << lp + u"BASECOMISION"_qs << lp + u"IMPORTECOMISIONES AS IMPORTECOMISIONES1"_qs
      << lp + u"ESTADO AS ESTADOLINEAPRESUPUESTO"_qs << lp + u"OBSERVACIONES"_qs << lp + u"PRECIOMEDIOCOSTE"_qs;
    QStringList filas{u"SELECT"_qs};
    // The trailing comma is kept because the profit columns follow. An amount of 200 with a cost
    // of 150 gives a profit of 50 and 25 percent; 80 with a cost of 100 gives -20 and -25 percent.
    // A null amount does not match the 0 case, and although COALESCE then divides by 1, the
    // subtraction above it is null and so is the result.
    filas << items(c, true);
    // The profit: amount less cost, and its percentage (0 when the amount is 0).
    filas << u"  (LINEASPRESUPUESTOVENTA.IMPORTELINEA - LINEASPRESUPUESTOVENTA.PRECIOMEDIOCOSTE) AS IMPORTEBENEFICIO,"_qs
          << u"  (case LINEASPRESUPUESTOVENTA.IMPORTELINEA when 0 then 0"_qs << u"        else"_qs
          << u"           (((LINEASPRESUPUESTOVENTA.IMPORTELINEA - LINEASPRESUPUESTOVENTA.PRECIOMEDIOCOSTE) * 100) / "
             u"COALESCE(LINEASPRESUPUESTOVENTA.IMPORTELINEA,1))"_qs
          << u"   END) AS PORCENTAJEBENEFICIO,"_qs;
    QStringList r;
    // The line's PRESUPUESTOVENTA gets an alias of its own because the agent's commission row has
    // already supplied a column of that name.
    r << lp + u"PORCENTAJEMINMARGEN"_qs << lp + u"PRESUPUESTOVENTA AS PRESUPUESTOVENTALINEA"_qs << lp + u"ARTICULO"_qs
      << lp + u"IVA"_qs << lp + u"ALMACEN"_qs << lp + u"UNIDADES"_qs << u"ARTICULOS.IDARTICULOS"_qs
      << u"ARTICULOS.CODIGO AS CODIGOARTICULO"_qs << columnasMaestros() << u"FAMILIASARTICULOS.IDFAMILIASARTICULOS"_qs << u"FAMILIASARTICULOS.CODIGO AS CODIGOFAMILIA"_qs
      << coalesce(u"FAMILIASARTICULOS"_qs, u"NOMBREFAMILIA"_qs, u"Sin Familia"_qs)
      << u"GRUPOSFAMILIAS.CODIGO AS CODIGOGRUPOFAMILIAS"_qs
      << coalesce(u"GRUPOSFAMILIAS"_qs, u"NOMBREGRUPOFAMILIAS"_qs, u"Sin Grupo Familia"_qs)
      << u"ACTIVIDADESARTICULOS.CODIGO AS CODIGOACTIVIDAD"_qs
      << coalesce(u"ACTIVIDADESARTICULOS"_qs, u"NOMBREACTIVIDAD"_qs, u"Sin Actividad"_qs)
      << u"ALMACENES.IDALMACENES"_qs << u"ALMACENES.CODIGO AS CODIGOALMACEN"_qs << u"ALMACENES.NOMBRE AS NOMBREALMACEN"_qs
      << u"GRUPOSCLIENTES.CODIGO AS CODIGOGRUPOCLIENTES"_qs
      << coalesce(u"GRUPOSCLIENTES"_qs, u"NOMBREGRUPOCLIENTES"_qs, u"Sin Grupo de Clientes"_qs)
      << u"PROVEEDORES.CODIGO AS CODIGOPROVEEDOR"_qs
      << coalesce(u"PROVEEDORES"_qs, u"NOMBREPROVEEDOR"_qs, u"Sin Proveedor Habitual"_qs)
      << u"FABRICANTES.CODIGO AS CODIGOFABRICANTE"_qs
      << coalesce(u"FABRICANTES"_qs, u"NOMBREFABRICANTE"_qs, u"Sin Fabricante"_qs)
      << u"MARCAS.CODIGO AS CODIGOMARCA"_qs << coalesce(u"MARCAS"_qs, u"NOMBREMARCA"_qs, u"Sin Marca"_qs)
      << u"GAMAS.CODIGO AS CODIGOGAMA"_qs << coalesce(u"GAMAS"_qs, u"NOMBREGAMA"_qs, u"Sin Gama"_qs)
      << u"TIPOSCLIENTES.CODIGO AS CODIGOTIPOCLIENTES"_qs
      << coalesce(u"TIPOSCLIENTES"_qs, u"NOMBRETIPOCLIENTES"_qs, u"Sin Tipo de Cliente"_qs)
      << u"ZONAS.CODIGO AS CODIGOZONA"_qs << coalesce(u"ZONAS"_qs, u"NOMBREZONAS"_qs, u"Sin Zonas"_qs)
      << u"USUARIOSALTA.USUARIO AS USUARIOALTA"_qs << u"USUARIOSMODIFICACION.USUARIO AS USUARIOMODIFICACION"_qs;
    // The user aliases passed here must be the ones used in the last two select items,
    // USUARIOSALTA and USUARIOSMODIFICACION; changing one side alone breaks the statement.
    filas << items(r) << desdeLineas(s, u"USUARIOSALTA"_qs, u"USUARIOSMODIFICACION"_qs);

    d.filas = ConsultaLineas(filas);
    // All the conditions can apply here, since desdeLineas joins every table they need.
    for (int n = 1; n <= 19; ++n)
        condicion(d.filas, n, s);
    condicionFecha(d.filas, s);
    condicionEstado(d.filas, s);
    condicionPagina(d.filas, s);
    d.filas.agregar(s.OrderBy);

    QStringList t;
    for (const char *f : {"PORCENTAJECOMISION", "IMPORTEUNIDAD", "IMPORTECOMISION"})
        t << QStringLiteral("SUM(%1%2) AS %2").arg(al, QLatin1String(f));
    for (const char *f : {"PORTES", "GASTOS", "PORCENTAJEFINANCIACION", "IMPORTEFINANCIACION",
                          "PORCENTAJEIVAPORTESGASTOS", "PORCENTAJERECARGOPORTESGA", "IMPORTEDESCUENTOPP",
                          "PORCENTAJEDESCUENTOPP", "IMPORTEDESCUENTOCOMERCIAL", "PORCENTAJEDESCUENTOCOMER",
                          "IMPORTEDESCUENTOLINEAS", "IMPORTEDESCUENTOS", "IMPORTEGASTOS", "IMPORTECOMISIONES"})
        t << QStringLiteral("SUM(PRESUPUESTOSVENTA.%1) AS %1").arg(QLatin1String(f));
    for (const char *f : {"IMPORTEBRUTO", "BASEIMPONIBLE", "IMPORTEIVA", "IMPORTERECARGO"})
        t << QStringLiteral("SUM(PRESUPUESTOSVENTA.%1) AS %1PRESUPUESTOVENTA").arg(QLatin1String(f));
    // Prices are averaged and quantities are summed. AVG skips nulls and gives each line the same
    // weight: prices of 10 and 20 give 15 whatever the quantities.
    t << u"SUM(PRESUPUESTOSVENTA.IMPORTEPRESUPUESTO) AS IMPORTEPRESUPUESTO"_qs
      << u"SUM(LINEASPRESUPUESTOVENTA.CANTIDADPEDIDASTOCK1) AS CANTIDADSTOCK1"_qs
      << u"SUM(LINEASPRESUPUESTOVENTA.CANTIDADPEDIDASTOCK2) AS CANTIDADSTOCK2"_qs
      << u"SUM(LINEASPRESUPUESTOVENTA.CANTIDADCAJAS) AS CANTIDADCAJAS"_qs
      << u"AVG(LINEASPRESUPUESTOVENTA.PRECIO) AS PRECIO"_qs << u"AVG(LINEASPRESUPUESTOVENTA.PRECIODIVISA) AS PRECIODIVISA"_qs;
    for (const char *f : {"PORCENTAJEIVA", "PORCENTAJERECARGO", "DESCUENTO1", "DESCUENTO2", "DESCUENTO3",
                          "PORCENTAJEDESCUENTOS"})
        t << QStringLiteral("SUM(%1%2) AS %2").arg(lp, QLatin1String(f));
    // The line discounts are totalled as IMPORTEDESCUENTOSLINEAS because IMPORTEDESCUENTOS is
    // already the quotation's own sum in this statement.
    t << u"SUM(LINEASPRESUPUESTOVENTA.IMPORTEDESCUENTOS) AS IMPORTEDESCUENTOSLINEAS"_qs
      << u"SUM(LINEASPRESUPUESTOVENTA.IMPORTEIVA) AS IMPORTEIVALINEAPRESUPUESTO"_qs
      << u"SUM(LINEASPRESUPUESTOVENTA.IMPORTERECARGO) AS IMPORTERECARGOLINEAPRESUPUESTO"_qs
      << u"SUM(LINEASPRESUPUESTOVENTA.IMPORTEBRUTO) AS IMPORTEBRUTOLINEAPRESUPUESTO"_qs
      << u"SUM(LINEASPRESUPUESTOVENTA.BASEIMPONIBLE) AS BASEIMPONIBLELINEAPRESUPUESTO"_qs
      << u"SUM(LINEASPRESUPUESTOVENTA.IMPORTELINEA) AS IMPORTELINEA"_qs
      << u"SUM(LINEASPRESUPUESTOVENTA.BASECOMISION) AS BASECOMISION"_qs
      << u"SUM(LINEASPRESUPUESTOVENTA.IMPORTECOMISIONES) AS IMPORTECOMISIONES1"_qs
      << u"AVG(LINEASPRESUPUESTOVENTA.PRECIOMEDIOCOSTE) AS PRECIOMEDIOCOSTE"_qs
      << u"SUM(LINEASPRESUPUESTOVENTA.PORCENTAJEMINMARGEN) AS PORCENTAJEMINMARGEN"_qs
      << u"SUM(LINEASPRESUPUESTOVENTA.UNIDADES) AS UNIDADES"_qs;
    QStringList totales{u"SELECT"_qs};
    // No user column is selected here, so these aliases only have to agree within the joins.
    totales << items(t) << desdeLineas(s, u"USUARIOALTA"_qs, u"USUARIOMODIFICACION"_qs);
    d.totales = ConsultaLineas(totales);
    // The article range, number 5, is held back until the average price statement has been copied.
    // What follows depends on that order.
    for (int n = 1; n <= 19; ++n)
        if (n != 5)
            condicion(d.totales, n, s);
    condicionFecha(d.totales, s);
    // The average sale price sums the selection of one article, whatever its state and page.
    d.precioMedio = d.totales;
    // Expects the id of a single article in ParIdArticulo, so the statement can be run again for
    // another article without being rebuilt.
    d.precioMedio.agregar(u"AND (Articulos.IdArticulos = :ParIdArticulo)"_qs);
    // From here on only the footer totals are narrowed. With these three steps they carry the same
    // conditions as the row query, in a different order that does not change which lines match.
    // Moving a step above the copy would make it limit the average price too.
    condicion(d.totales, 5, s);
    condicionEstado(d.totales, s);
    condicionPagina(d.totales, s);
    return d;
}

QString EtiquetaGrupoPresupuestos(const QString &groupBy)
{
    // The first texts must be spelled exactly like the group names compared in condicionPagina.
    // The last entry has a null key, which Qt treats as equal to an empty string, so an empty
    // groupBy gives "Agrupado Por".
    static const QList<QPair<QString, QString>> etiquetas = {
        {u"Series"_qs, u"Serie"_qs},         {u"Familias"_qs, u"Familia"_qs},     {u"Artículos"_qs, u"Artículo"_qs},
        {u"Almacenes"_qs, u"Almacén"_qs},     {u"Formas de Pago"_qs, u"Forma de Pago"_qs},
        {u"Agentes"_qs, u"Agente"_qs},        {u"Presupuestos"_qs, u"Presupuesto"_qs},
        {u"Clientes"_qs, u"Cliente"_qs},      {u"Rutas"_qs, u"Ruta"_qs},           {u"Zonas"_qs, u"Zona"_qs},
        {u"Fechas"_qs, u"Fecha"_qs},          {QString(), u"Agrupado Por"_qs}};
    for (const auto &e : etiquetas)
        if (e.first == groupBy)
            return e.second;
    // An unknown group name gives an empty label.
    return {};
}
