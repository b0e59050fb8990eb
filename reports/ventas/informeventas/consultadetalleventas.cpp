/*
 * Writes the SQL of the sales detail from one selection: the note lines, their totals, the sums of
 * a single article and the ids of the notes. Nothing is executed here, and `:ParEmpresa` and
 * `:ParIdArticulo` are left for the caller to fill. Each statement starts from LINEASALBARANVENTA
 * and grows line by line: `uniones` writes the joins and opens the WHERE, then the invoicing state
 * and the ranges add their conditions. Rows and totals must receive the same conditions, or the
 * sums would not match the lines listed.
 */
#include "reports/ventas/informeventas/consultadetalleventas.h"

#include "reports/ventas/informeventas/consultaventas.h"
#include "reports/comun/ventasgenerales.h"

#include <QSet>

namespace {


// Tells the shared builders which statement they are writing. The per-article sums have no value
// of their own because they are a copy of the totals.
enum class Consulta { Filas, Totales, Ids };

// The joins of each query in their order: the table, how each query joins it ("" = not
// joined) and the ON lines.
void uniones(ConsultaLineas &c, Consulta q, bool todosLosAgentes)
{
    const QString izquierda = QStringLiteral("LEFT OUTER JOIN ");
    const QString interior = QStringLiteral("INNER JOIN ");
    const bool filas = q == Consulta::Filas;
    const bool ids = q == Consulta::Ids;
    // Appends the join line and then its ON lines. A table must be joined before another ON names
    // it, so the calls below cannot be freely reordered.
    auto unir = [&c](const QString &como, const char *tabla, QStringList on) {
        c.agregar(como + QLatin1String(tabla));
        c.agregar(on);
    };
    unir(interior, "ALBARANESVENTA", {QStringLiteral("ON (LINEASALBARANVENTA.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA)")});
    // Joining every agent repeats each line once per agent: a note with 3 lines and 2 agents gives
    // 6 rows before the agent condition narrows them. With `AGENTEPRINCIPAL = 1` and a single
    // principal agent it gives 3, so amounts are not summed twice. The wide join is needed when an
    // agent is chosen, who may not be the principal one.
    const QStringList agenteNota =
        todosLosAgentes
            ? QStringList{QStringLiteral("ON (AGENTESALBARANESVENTA.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA)")}
            : QStringList{QStringLiteral("ON (AGENTESALBARANESVENTA.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA AND"),
                          QStringLiteral("    AGENTESALBARANESVENTA.AGENTEPRINCIPAL = 1)")};
    unir(filas ? izquierda : QStringLiteral("LEFT JOIN "), "AGENTESALBARANESVENTA", agenteNota);
    // Matches both the line and the agent joined just above. AGENTESVENTA is later joined through
    // this table, so a line without its own agent row has null agent fields.
    unir(izquierda, "AGENTESLINEASALBARANVENTA",
         {QStringLiteral("ON (AGENTESLINEASALBARANVENTA.LINEAALBARANVENTA = LINEASALBARANVENTA.IDLINEASALBARANVENTA AND"),
          QStringLiteral("    AGENTESLINEASALBARANVENTA.AGENTEVENTA = AGENTESALBARANESVENTA.AGENTEVENTA)")});
    // The inner join drops a line whose article, customer, series or payment method is not found;
    // the left join of the ids keeps it. For example, a note with a null FORMAPAGO passes the
    // joins only in the ids statement.
    const QString maestra = ids ? izquierda : interior;
    unir(maestra, "ARTICULOS", {QStringLiteral("ON (LINEASALBARANVENTA.ARTICULO = ARTICULOS.IDARTICULOS)")});
    unir(maestra, "CLIENTES", {QStringLiteral("ON (ALBARANESVENTA.CLIENTE = CLIENTES.IDCLIENTES)")});
    unir(maestra, "SERIESDOCUMENTOS",
         {QStringLiteral("ON (ALBARANESVENTA.SERIEDOCUMENTO = SERIESDOCUMENTOS.IDSERIESDOCUMENTOS)")});
    unir(maestra, "FORMASPAGO", {QStringLiteral("ON (ALBARANESVENTA.FORMAPAGO = FORMASPAGO.IDFORMASPAGO)")});
    unir(izquierda, "RUTAS", {QStringLiteral("ON (ALBARANESVENTA.RUTA = RUTAS.IDRUTAS)")});
    const QStringList asuntos{QStringLiteral("ON (ALBARANESVENTA.ASUNTO = ASUNTOS.IDASUNTOS)")};
    // The ids join ASUNTOS further down instead. The position does not alter the result, but the
    // join is needed in all the statements because the range on `Entidad::Asuntos` is added to
    // each.
    if (!ids)
        unir(izquierda, "ASUNTOS", asuntos);
    unir(izquierda, "AGENTESVENTA", {QStringLiteral("ON (AGENTESLINEASALBARANVENTA.AGENTEVENTA = AGENTESVENTA.IDAGENTESVENTA)")});
    unir(izquierda, "FAMILIASARTICULOS",
         {QStringLiteral("ON (ARTICULOS.FAMILIA = FAMILIASARTICULOS.IDFAMILIASARTICULOS)")});
    unir(izquierda, "ALMACENES", {QStringLiteral("ON (LINEASALBARANVENTA.ALMACEN = ALMACENES.IDALMACENES)")});
    // A note not yet invoiced has no invoice row, so this must stay a left join; an inner one
    // would leave such notes out before `facturacion` is applied.
    unir(izquierda, "FACTURASVENTA", {QStringLiteral("ON (ALBARANESVENTA.FACTURAVENTA = FACTURASVENTA.IDFACTURASVENTA)")});
    unir(izquierda, "SERIESFACTURAS",
         {QStringLiteral("ON (FACTURASVENTA.SERIEFACTURA = SERIESFACTURAS.IDSERIESFACTURAS)")});
    // The ids leave these four tables out, which is why their ranges are also skipped there
    // through `maestrosArticulo`. Both must change together, or a condition would name a table
    // that is not joined.
    if (!ids) {
        unir(izquierda, "PROVEEDORES", {QStringLiteral("ON (ARTICULOS.PROVEEDORHABITUAL = PROVEEDORES.IDPROVEEDORES)")});
        unir(izquierda, "FABRICANTES", {QStringLiteral("ON (ARTICULOS.FABRICANTE = FABRICANTES.IDFABRICANTES)")});
        unir(izquierda, "MARCAS", {QStringLiteral("ON (ARTICULOS.MARCA = MARCAS.IDMARCAS)")});
        unir(izquierda, "GAMAS", {QStringLiteral("ON (ARTICULOS.GAMA = GAMAS.IDGAMAS)")});
    }
    unir(izquierda, "GRUPOSCLIENTES", {QStringLiteral("ON (CLIENTES.GRUPOCLIENTES = GRUPOSCLIENTES.IDGRUPOSCLIENTES)")});
    unir(izquierda, "GRUPOSFAMILIAS",
         {QStringLiteral("ON (FAMILIASARTICULOS.GRUPOFAMILIA = GRUPOSFAMILIAS.IDGRUPOSFAMILIAS)")});
    unir(izquierda, "ACTIVIDADESARTICULOS",
         {QStringLiteral("ON (FAMILIASARTICULOS.ACTIVIDAD = ACTIVIDADESARTICULOS.IDACTIVIDADESARTICULOS)")});
    unir(izquierda, "TIPOSCLIENTES", {QStringLiteral("ON (CLIENTES.TIPOCLIENTE = TIPOSCLIENTES.IDTIPOSCLIENTES)")});
    unir(izquierda, "ZONAS", {QStringLiteral("ON (CLIENTES.ZONA = ZONAS.IDZONAS)")});
    if (ids)
        unir(izquierda, "ASUNTOS", asuntos);
    if (filas)
        unir(interior, "EMPRESAS", {QStringLiteral("ON (ALBARANESVENTA.EMPRESA = EMPRESAS.IDEMPRESAS)")});
    // The WHERE opens here, so whatever is appended afterwards has to begin with AND, and
    // `uniones` has to run before any condition.
    c.agregar(QStringLiteral("WHERE (ALBARANESVENTA.EMPRESA = :ParEmpresa)"));
}

// Invoicing and collection state, then the invoice filters where they apply.
void facturacion(ConsultaLineas &c, const SeleccionVentas &s, Consulta q)
{
    // Absolute values let negative notes follow the same rule: -50 with -50 settled differs by 0
    // and counts as collected, -50 with 0 settled differs by 50 and counts as pending. The 0.01
    // margin absorbs rounding, so 100 against 99.995 is collected.
    const QString diferencia =
        QStringLiteral("(ABS(ALBARANESVENTA.IMPORTEALBARAN) - ABS(ALBARANESVENTA.IMPORTESATISFECHO))");
    const QString cobrado = QStringLiteral("AND %1 < 0.01").arg(diferencia);
    const QString pendiente = QStringLiteral("AND %1 > 0.01").arg(diferencia);
    // 'C' asks for collected and 'P' for pending; with another value no collection condition is
    // added.
    const QChar estado = s.TodaslasFacturas;
    bool filtrosFactura = true;
    switch (s.facturacion) {
    case Facturacion::Todos:
        if (estado == QLatin1Char('C')) {
            // A note counts as collected by its own amounts or through its invoice. The outer
            // parenthesis opened here closes on the next line and keeps the OR from escaping the
            // AND chain. Without an invoice the second comparison is null, so only the first can
            // hold.
            c.agregar(QStringLiteral("AND ((%1 < 0.01)").arg(diferencia));
            c.agregar(QStringLiteral("  OR (FACTURASVENTA.TOTALFACTURA = FACTURASVENTA.IMPORTECOBRADO))"));
        } else if (estado == QLatin1Char('P')) {
            c.agregar(pendiente);
        }
        break;
    case Facturacion::SinFacturar:
        // These notes have null invoice columns, and comparing null is never true, so filters on
        // the invoice would empty the result.
        filtrosFactura = false;
        c.agregar(QStringLiteral("AND (ALBARANESVENTA.FACTURAVENTA IS NULL)"));
        if (estado == QLatin1Char('C'))
            c.agregar(cobrado);
        else if (estado == QLatin1Char('P'))
            c.agregar(pendiente);
        break;
    case Facturacion::Facturados:
        // Requires an invoice of the note's own company; since null equals nothing, it also
        // discards the rows without an invoice that the left join kept.
        c.agregar(QStringLiteral("AND (FACTURASVENTA.EMPRESA = ALBARANESVENTA.EMPRESA)"));
        if (estado == QLatin1Char('C')) {
            c.agregar(QStringLiteral("AND NOT (ALBARANESVENTA.FACTURAVENTA IS NULL)"));
            c.agregar(QStringLiteral("AND (FACTURASVENTA.TOTALFACTURA = FACTURASVENTA.IMPORTECOBRADO)"));
        } else if (estado == QLatin1Char('P')) {
            c.agregar(QStringLiteral("AND NOT (ALBARANESVENTA.FACTURAVENTA IS NULL)"));
            c.agregar(QStringLiteral("AND (FACTURASVENTA.TOTALFACTURA <> FACTURASVENTA.IMPORTECOBRADO)"));
        } else {
            // Both spellings select the same rows; only the text differs between statements.
            c.agregar(q == Consulta::Ids ? QStringLiteral("AND NOT (ALBARANESVENTA.FACTURAVENTA IS NULL)")
                                         : QStringLiteral("AND (ALBARANESVENTA.FACTURAVENTA IS NOT NULL)"));
        }
        break;
    }
    if (filtrosFactura)
        CondicionesFacturaVentas(c, s);
}

// Range conditions 1 to 4.
void rangosHastaSeries(ConsultaLineas &c, const SeleccionVentas &s)
{
    c.rangos({Entidad::Familias, Entidad::GruposFamilias, Entidad::Actividades, Entidad::Series}, s);
}

// Kept apart from the other ranges so that the totals can be copied before it is added.
void rangoArticulos(ConsultaLineas &c, const SeleccionVentas &s)
{
    c.rango(Entidad::Articulos, s);
}

// Range conditions 6 to 19 and the date condition; the article masters (13 to 16) only when asked.
void rangosDesdeAlbaranes(ConsultaLineas &c, const SeleccionVentas &s, bool maestrosArticulo)
{
    c.rangos({Entidad::Albaranes, Entidad::Clientes, Entidad::Almacenes}, s);
    CondicionAgenteVentas(c, s);
    c.rangos({Entidad::Rutas, Entidad::Asuntos, Entidad::FormasPago}, s);
    // False for the ids, whose joins do not include these four tables.
    if (maestrosArticulo) {
        c.rangos({Entidad::Proveedores, Entidad::Fabricantes, Entidad::Marcas, Entidad::Gamas}, s);
    }
    c.rango(Entidad::GruposClientes, s);
    CondicionesZonasTiposYFechasVentas(c, s);
}

// The joins and every range of the selection, in the statement's order; the article masters
// only when asked.
void unionesYRangos(ConsultaLineas &c, const SeleccionVentas &s, Consulta k, bool agentes, bool maestrosArticulo)
{
    uniones(c, k, agentes);
    facturacion(c, s, k);
    rangosHastaSeries(c, s);
    rangoArticulos(c, s);
    rangosDesdeAlbaranes(c, s, maestrosArticulo);
}

// Every agent of the note is joined only when one agent is chosen.
bool todosLosAgentes(const SeleccionVentas &s)
{
    // Both tests are needed: with the box cleared but no agent code entered, no agent counts as
    // chosen and only the principal one is joined.
    return !s.AgentesTodos && !s.AgenteDesde.isEmpty();
}

} // namespace

QStringList CamposVentasGenerales()
{
    return NombresVentasGenerales();
}

QStringList CamposTotalesVentasGenerales()
{
    return NombresTotalesVentasGenerales();
}

ConsultasDetalleVentas ConstruirConsultasDetalleVentas(const SeleccionVentas &s)
{
    ConsultasDetalleVentas r;
    // Worked out once, so that all the statements join the agents alike and count the same lines.
    const bool agentes = todosLosAgentes(s);

    // The note lines.
    ConsultaLineas &l = r.filas;
    l.agregar(QStringLiteral("SELECT"));
    QStringList items = ElementosSelectVentasGenerales();
    LineasSelect(l, items);
    l.agregar(QStringLiteral("FROM LINEASALBARANVENTA"));
    unionesYRangos(l, s, Consulta::Filas, agentes, true);
    // Restricts the rows to the current group; the totals get the same condition, so they add up
    // the page shown. The order text follows because SQL wants it after the conditions.
    CondicionGrupoVentas(l, s);
    l.agregar(s.OrderBy);

    // The sums; the per-article query is a copy of them before the article range and the page.
    ConsultaLineas &t = r.totales;
    t.agregar(QStringLiteral("SELECT"));
    LineasSelect(t, ElementosTotalesVentasGenerales());
    t.agregar(QStringLiteral("FROM LINEASALBARANVENTA"));
    // Spelled out instead of calling `unionesYRangos`, because the article range has to wait until
    // the copy below is taken. Conditions joined by AND can stand in another order without
    // changing the result, so the totals still match the rows.
    uniones(t, Consulta::Totales, agentes);
    facturacion(t, s, Consulta::Totales);
    rangosHastaSeries(t, s);
    rangosDesdeAlbaranes(t, s, true);
    // The copy must be taken here, before the article range and the group are added. If the page
    // shows only 5 March of a selection covering the whole month, the sums of an article still
    // span the month.
    r.precioMedio = t;
    r.precioMedio.agregar(QStringLiteral("AND (Articulos.IdArticulos = :ParIdArticulo)"));
    rangoArticulos(t, s);
    CondicionGrupoVentas(t, s);

    // The ids of the notes for the summary sheet: the whole selection, no page.
    ConsultaLineas &h = r.ids;
    h.agregar(QStringLiteral("SELECT"));
    // The statement reads note lines, so a note with 3 lines would give its id three times without
    // DISTINCT.
    h.agregar(QStringLiteral("  DISTINCT (ALBARANESVENTA.IDALBARANESVENTA) AS IDHOJARESUMEN"));
    h.agregar(QStringLiteral("  FROM LINEASALBARANVENTA"));
    unionesYRangos(h, s, Consulta::Ids, agentes, false);
    return r;
}
