/*
 * Builds the two SELECT statements over the monthly customer statistics, as text lines with their
 * bound parameters, and the ORDER BY text and caption lists that go with them. A caller turns the
 * chosen captions into a clause with PrepararOrderBy, puts it in the selection's OrderBy and hands
 * the selection to one of the two statement builders. Both builders append in SQL order: the
 * shared select head, the measures, the joins, the scope, the further conditions, the grouping
 * when consolidating, and the ordering. That order matters because each helper appends at the end
 * and relies on what stands before it.
 */
#include "reports/estadisticas/comun/consultarankingventas.h"

namespace {

// Columns of ESTADISTICASCLIENTEMES that both statements select, in this order. The names go
// straight into the SQL text and also serve as aliases of the sums, so consolidated and per
// company results carry the same column names.
const char *const kMedidas[] = {"VENTABRUTA",  "VENTANETA",   "COSTEVENTA",      "DEVOLUCIONES",
                                "DESCUENTOLINEAS", "BENEFICIOVENTA", "PORCENTAJEBENEFICIOVENTA",
                                "PORTES",      "GASTOS",      "COMISIONES",      "BENEFICIOPORTES",
                                "DESCUENTOPP", "INCREMENTOFINANCIACION", "DESCUENTOCOMERCIAL",
                                "IMPORTEIVA",  "IMPORTERECARGO"};

// A range of the selection: its entity, the column compared and the parameter stem.
struct RangoRanking
{
    // Looked up in the selection's Aplicados to decide whether the range takes part.
    Entidad entidad;
    const char *columna;
    // Stem from which ConsultaLineas::desde and ConsultaLineas::hasta make the names of the two
    // bound parameters; it must differ between ranges, or one would bind over another.
    const char *parametro;
    // Pointers to members rather than values, so that one constant table serves whatever selection
    // is passed and Rangos reads the bounds with s.*r.desde.
    QString RangosSeleccion::*desde;
    QString RangosSeleccion::*hasta;
};
// The columns belong to CLIENTES and to the four tables joined after it, so a statement that uses
// this table needs all five joins.
const RangoRanking kRangos[] = {
    {Entidad::Clientes, "CLIENTES.CODIGO", "ParCliente", &RangosSeleccion::ClienteDesde,
     &RangosSeleccion::ClienteHasta},
    {Entidad::GruposClientes, "GRUPOSCLIENTES.CODIGO", "ParGrupoCliente", &RangosSeleccion::GrupoClienteDesde,
     &RangosSeleccion::GrupoClienteHasta},
    {Entidad::TiposClientes, "TIPOSCLIENTES.CODIGO", "ParTipoCliente", &RangosSeleccion::TipoClienteDesde,
     &RangosSeleccion::TipoClienteHasta},
    {Entidad::Zonas, "ZONAS.CODIGO", "ParZona", &RangosSeleccion::ZonaDesde, &RangosSeleccion::ZonaHasta},
    {Entidad::Agentes, "AGENTESVENTA.CODIGO", "ParAgente", &RangosSeleccion::AgenteDesde,
     &RangosSeleccion::AgenteHasta},
};

// The ordering captions and their columns; the customer's two carry the year and month terms.
struct TerminoOrden
{
    // Compared literally with the items of the ordering list, so it must match the caption in
    // CamposOrdenacionRanking letter by letter.
    const char *titulo;
    const char *columna;
    bool cliente;
};
// Two offered captions have no entry here: PrepararOrderBy treats "Mayor % Ventas" on its own,
// since its column depends on consolidating, and "Total Ventas" yields no SQL term.
const TerminoOrden kTerminos[] = {
    {"Cod Agente Cliente", "AgentesVenta.Codigo", false},
    {"Nombre Agente Cliente", "AgentesVenta.Nombre", false},
    {"Cod Cliente", "Clientes.Codigo", true},
    {"Nombre Cliente", "Clientes.Nombre", true},
    {"Cod Grupo Cliente", "GruposClientes.Codigo", false},
    {"Nombre Grupo Cliente", "GruposClientes.Nombre", false},
    {"Cod Tipo Cliente", "TiposClientes.Codigo", false},
    {"Nombre Tipo Cliente", "TiposClientes.Nombre", false},
    {"Cod Zona", "Zonas.Codigo", false},
    {"Nombre Zona", "Zonas.Nombre", false},
};
// The statement names the statistics table without an alias: the terms name it in full.
const char *const kAnioMes = ", ESTADISTICASCLIENTEMES.ANIO, ESTADISTICASCLIENTEMES.MES";

// The customer's codes and names, the customer id, the year and the month: the select list of
// both statements starts so.
ConsultaLineas Cabecera()
{
    // The last line ends in a comma, so the caller must append at least one more column before
    // FROM. The aliases keep apart the CODIGO and NOMBRE columns that the five tables share.
    return ConsultaLineas({QStringLiteral("SELECT CLIENTES.CODIGO AS CODIGOCLIENTE, CLIENTES.NOMBRE AS NOMBRECLIENTE,"),
                           QStringLiteral("   GRUPOSCLIENTES.CODIGO AS CODIGOGRUPO, GRUPOSCLIENTES.NOMBRE AS NOMBREGRUPO,"),
                           QStringLiteral("   TIPOSCLIENTES.CODIGO AS CODIGOTIPO, TIPOSCLIENTES.NOMBRE AS NOMBRETIPO,"),
                           QStringLiteral("   ZONAS.CODIGO AS CODIGOZONA, ZONAS.NOMBRE AS NOMBREZONA,"),
                           QStringLiteral("   AGENTESVENTA.CODIGO AS CODIGOAGENTE, AGENTESVENTA.NOMBRE AS NOMBREAGENTE,"),
                           QStringLiteral("   ESTADISTICASCLIENTEMES.IDCLIENTE AS IDCLIENTE,"),
                           QStringLiteral("   ESTADISTICASCLIENTEMES.ANIO AS ANIO,"),
                           QStringLiteral("   ESTADISTICASCLIENTEMES.MES AS MES,")});
}

// The measures summed, named as the measures; `ultima` ends the last line.
void MedidasSumadas(ConsultaLineas &c, const QString &ultima)
{
    // The index is needed to tell the last measure from the others. The first line reads
    // SUM(ESTADISTICASCLIENTEMES.VENTABRUTA) AS VENTABRUTA followed by a comma; the last,
    // IMPORTERECARGO, ends in `ultima`: empty when FROM comes next, a comma when more columns do.
    const int n = int(std::size(kMedidas));
    for (int i = 0; i < n; ++i)
        c.agregar(QStringLiteral("   SUM(ESTADISTICASCLIENTEMES.%1) AS %1%2")
                      .arg(QLatin1String(kMedidas[i]), i + 1 < n ? QStringLiteral(",") : ultima));
}

// Per company: every measure and both shares as stored.
void MedidasDeLaEmpresa(ConsultaLineas &c)
{
    // Each measure can end in a comma because the two shares below close the select list.
    for (const char *m : kMedidas)
        c.agregar(QStringLiteral("   ESTADISTICASCLIENTEMES.%1,").arg(QLatin1String(m)));
    c.agregar({QStringLiteral("   ESTADISTICASCLIENTEMES.RANKING,"),
               QStringLiteral("   ESTADISTICASCLIENTEMES.RANKING_ANUAL")});
}

// The scope: the company's rows, or those of the group's companies (the companies joined by
// `empresas`).
void Ambito(ConsultaLineas &c, const SeleccionEstadisticaClientes &s, const QString &empresas)
{
    // Opens the WHERE, so it has to run after the other joins and before anything that appends an
    // AND. Each branch binds just the parameter that its own condition names.
    if (s.Consolidar) {
        c.agregar({empresas, QStringLiteral("WHERE (EMPRESAS.GRUPOEMPRESAS = :ParGrupoEmpresas)")});
        c.asignar(QStringLiteral("ParGrupoEmpresas"), s.GrupoEmpresas);
    } else {
        // The statistics row holds its company, so `empresas` is left out here: the join serves to
        // reach GRUPOEMPRESAS.
        c.agregar(QStringLiteral("WHERE (ESTADISTICASCLIENTEMES.EMPRESA = :ParEmpresa)"));
        c.asignar(QStringLiteral("ParEmpresa"), s.Empresa);
    }
}

// The applied ranges, in the order customer, group, type, zone, agent.
void Rangos(ConsultaLineas &c, const SeleccionEstadisticaClientes &s)
{
    for (const RangoRanking &r : kRangos) {
        // A range that is not applied adds neither text nor parameters, whatever its bounds hold.
        if (!s.Aplicados.contains(r.entidad))
            continue;
        const QString p = QLatin1String(r.parametro);
        // BETWEEN takes in both bounds. On the outer-joined tables an applied range also drops the
        // customers who have no group, type, zone or agent, because a NULL code never satisfies
        // the comparison.
        c.agregar(QStringLiteral("AND (%1 BETWEEN :%2 AND :%3)")
                      .arg(QLatin1String(r.columna), ConsultaLineas::desde(p), ConsultaLineas::hasta(p)));
        c.asignar(ConsultaLineas::desde(p), s.*r.desde);
        c.asignar(ConsultaLineas::hasta(p), s.*r.hasta);
    }
}

} // namespace

ConsultaLineas ConsultaRankingVentas(const SeleccionRanking &s)
{
    // The statement grows from this head; every later step appends to it.
    ConsultaLineas c = Cabecera();
    if (s.Consolidar) {
        // The stored share of the group is renamed RANKING_ANUAL, so readers of the result use one
        // name in both scopes. Neither share is summed here, which is why both come back in the
        // GROUP BY.
        c.agregar({QStringLiteral("   ESTADISTICASCLIENTEMES.RANKING,"),
                   QStringLiteral("   ESTADISTICASCLIENTEMES.RANKING_ANUAL_GRUPO AS RANKING_ANUAL,")});
        // The sums end the select list, hence no closing comma.
        MedidasSumadas(c, QString());
    } else {
        MedidasDeLaEmpresa(c);
    }
    // The inner join drops statistics rows without a customer; the outer joins keep customers who
    // lack a group, type, zone or agent, with NULL codes and names.
    c.agregar({QStringLiteral("FROM ESTADISTICASCLIENTEMES"),
               QStringLiteral("INNER JOIN CLIENTES ON (CLIENTES.IDCLIENTES = ESTADISTICASCLIENTEMES.IDCLIENTE)"),
               QStringLiteral("LEFT OUTER JOIN GRUPOSCLIENTES ON (CLIENTES.GRUPOCLIENTES = GRUPOSCLIENTES.IDGRUPOSCLIENTES)"),
               QStringLiteral("LEFT OUTER JOIN TIPOSCLIENTES ON (CLIENTES.TIPOCLIENTE = TIPOSCLIENTES.IDTIPOSCLIENTES)"),
               QStringLiteral("LEFT OUTER JOIN ZONAS ON (CLIENTES.ZONA = ZONAS.IDZONAS)"),
               QStringLiteral("LEFT OUTER JOIN AGENTESVENTA ON (CLIENTES.AGENTEVENTA = AGENTESVENTA.IDAGENTESVENTA)")});
    // Must come before Rangos and the period, whose lines begin with AND and need the WHERE opened
    // here.
    Ambito(c, s, QStringLiteral("INNER JOIN EMPRESAS ON (ESTADISTICASCLIENTEMES.EMPRESA = EMPRESAS.IDEMPRESAS)"));
    Rangos(c, s);

    // The period: the year, and the months of the part chosen; two dates give a range of months
    // and a range of years, compared apart.
    const PeriodoEstadisticas &p = s.Periodo;
    if (!p.TodoElAnio && p.Periodo == PeriodoEstadisticas::Especificar) {
        c.agregar(QStringLiteral("AND (ESTADISTICASCLIENTEMES.MES BETWEEN :ParMesDesde AND :ParMesHasta)"));
        c.agregar(QStringLiteral("AND (ESTADISTICASCLIENTEMES.ANIO BETWEEN :ParAnioDesde AND :ParAnioHasta)"));
        c.asignar(QStringLiteral("ParMesDesde"), s.FechaDesde.month());
        c.asignar(QStringLiteral("ParMesHasta"), s.FechaHasta.month());
        c.asignar(QStringLiteral("ParAnioDesde"), s.FechaDesde.year());
        c.asignar(QStringLiteral("ParAnioHasta"), s.FechaHasta.year());
    } else {
        c.agregar(QStringLiteral("AND (ESTADISTICASCLIENTEMES.ANIO = :ParAnio)"));
        c.asignar(QStringLiteral("ParAnio"), p.Anio);
        if (!p.TodoElAnio) {
            // The month bounds are integers worked out here, so they are written into the text
            // instead of being bound as parameters.
            auto meses = [&c](int desde, int hasta) {
                c.agregar(QStringLiteral("AND (ESTADISTICASCLIENTEMES.MES BETWEEN %1 AND %2)").arg(desde).arg(hasta));
            };
            switch (p.Periodo) {
            case PeriodoEstadisticas::Mes:
                c.agregar(QStringLiteral("AND (ESTADISTICASCLIENTEMES.MES = :ParMes)"));
                // The list counts from 0 and MES from 1: index 0 asks for month 1.
                c.asignar(QStringLiteral("ParMes"), p.IndiceMes + 1);
                break;
            case PeriodoEstadisticas::Trimestre:
                // Three months to a quarter: index 2 gives 2 * 3 + 1 = 7 to 2 * 3 + 3 = 9.
                meses(p.IndiceTrimestre * 3 + 1, p.IndiceTrimestre * 3 + 3);
                break;
            case PeriodoEstadisticas::Semestre:
                // Six months to a half: index 0 gives 1 to 6, index 1 gives 7 to 12.
                meses(p.IndiceSemestre * 6 + 1, p.IndiceSemestre * 6 + 6);
                break;
            // With no part chosen the condition on the year stands alone, so the result is that of
            // the whole year.
            default:
                break;
            }
        }
    }

    // Every selected column that is not a sum has to be repeated here, so a column added to
    // Cabecera must be added too. As RANKING is among them, companies with different monthly
    // shares give separate rows for the same customer and month.
    if (s.Consolidar)
        c.agregar({QStringLiteral("GROUP BY CLIENTES.CODIGO, CLIENTES.NOMBRE,"),
                   QStringLiteral("GRUPOSCLIENTES.CODIGO, GRUPOSCLIENTES.NOMBRE,"),
                   QStringLiteral("TIPOSCLIENTES.CODIGO, TIPOSCLIENTES.NOMBRE,"),
                   QStringLiteral("ZONAS.CODIGO, ZONAS.NOMBRE,"),
                   QStringLiteral("AGENTESVENTA.CODIGO, AGENTESVENTA.NOMBRE,"),
                   QStringLiteral("ESTADISTICASCLIENTEMES.IDCLIENTE,"),
                   QStringLiteral("ESTADISTICASCLIENTEMES.ANIO,"),
                   QStringLiteral("ESTADISTICASCLIENTEMES.MES,"),
                   QStringLiteral("ESTADISTICASCLIENTEMES.RANKING,"),
                   QStringLiteral("ESTADISTICASCLIENTEMES.RANKING_ANUAL_GRUPO")});
    // Appended last, as SQL requires. With an empty clause the row order is left to the database,
    // while a fold by customer and year needs those rows next to each other.
    if (!s.OrderBy.isEmpty())
        c.agregar(s.OrderBy);
    return c;
}

ConsultaLineas ConsultaEstadisticasClientesMes(const SeleccionClientesMes &s)
{
    // Same head as the ranking, so both results share the names of the customer, year and month
    // columns.
    ConsultaLineas c = Cabecera();
    if (s.Consolidar) {
        // The two summed shares follow the measures, so the last measure needs its comma.
        MedidasSumadas(c, QStringLiteral(","));
        c.agregar({QStringLiteral("   SUM(ESTADISTICASCLIENTEMES.RANKING) as RANKING,"),
                   QStringLiteral("   SUM(ESTADISTICASCLIENTEMES.RANKING_ANUAL_GRUPO) AS RANKING_ANUAL")});
    } else {
        MedidasDeLaEmpresa(c);
    }
    c.agregar({QStringLiteral("FROM ESTADISTICASCLIENTEMES"),
               QStringLiteral("INNER JOIN CLIENTES ON (CLIENTES.IDCLIENTES = ESTADISTICASCLIENTEMES.IDCLIENTE)"),
               QStringLiteral("LEFT OUTER JOIN GRUPOSCLIENTES ON (GRUPOSCLIENTES.IDGRUPOSCLIENTES = CLIENTES.GRUPOCLIENTES)"),
               QStringLiteral("LEFT OUTER JOIN TIPOSCLIENTES ON (TIPOSCLIENTES.IDTIPOSCLIENTES = CLIENTES.TIPOCLIENTE)"),
               QStringLiteral("LEFT OUTER JOIN ZONAS ON (ZONAS.IDZONAS = CLIENTES.ZONA)"),
               QStringLiteral("LEFT OUTER JOIN AGENTESVENTA ON (AGENTESVENTA.IDAGENTESVENTA = CLIENTES.AGENTEVENTA)")});
    // The condition on EMPRESAS.GRUPOEMPRESAS rejects unmatched rows, so when consolidating this
    // outer join lets through the same rows as an inner one.
    Ambito(c, s, QStringLiteral("LEFT OUTER JOIN EMPRESAS ON (ESTADISTICASCLIENTEMES.EMPRESA = EMPRESAS.IDEMPRESAS)"));
    // Equal bounds select a single year. As an AND line it depends on the WHERE that Ambito has
    // just opened.
    c.agregar(QStringLiteral("AND (ESTADISTICASCLIENTEMES.ANIO BETWEEN :ParAnioDesde AND :ParAnioHasta)"));
    c.asignar(QStringLiteral("ParAnioDesde"), s.AnioDesde);
    c.asignar(QStringLiteral("ParAnioHasta"), s.AnioHasta);
    Rangos(c, s);
    // The shares are summed with the measures: one row per customer, year and month.
    if (s.Consolidar)
        c.agregar({QStringLiteral("GROUP BY CLIENTES.CODIGO,"),
                   QStringLiteral("CLIENTES.NOMBRE,"),
                   QStringLiteral("GRUPOSCLIENTES.CODIGO,"),
                   QStringLiteral("GRUPOSCLIENTES.NOMBRE,"),
                   QStringLiteral("TIPOSCLIENTES.CODIGO,"),
                   QStringLiteral("TIPOSCLIENTES.NOMBRE,"),
                   QStringLiteral("ZONAS.CODIGO,"),
                   QStringLiteral("ZONAS.NOMBRE,"),
                   QStringLiteral("AGENTESVENTA.CODIGO,"),
                   QStringLiteral("AGENTESVENTA.NOMBRE,"),
                   QStringLiteral("ESTADISTICASCLIENTEMES.IDCLIENTE,"),
                   QStringLiteral("ESTADISTICASCLIENTEMES.ANIO,"),
                   QStringLiteral("ESTADISTICASCLIENTEMES.MES")});
    // The clause goes after the grouping and is used as it comes, without any check.
    if (!s.OrderBy.isEmpty())
        c.agregar(s.OrderBy);
    return c;
}

// The captions double as keys: PrepararOrderBy recognises them by their exact text and passes over
// any it does not know. Changing one here without changing it there makes its term vanish from the
// ordering with no error.
const QStringList &CamposOrdenacionRanking()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const QStringList campos = {
        QStringLiteral("Cod Agente Cliente"),   QStringLiteral("Cod Cliente"),
        QStringLiteral("Cod Grupo Cliente"),    QStringLiteral("Cod Tipo Cliente"),
        QStringLiteral("Cod Zona"),             QStringLiteral("Mayor % Ventas"),
        QStringLiteral("Nombre Agente Cliente"), QStringLiteral("Nombre Cliente"),
        QStringLiteral("Nombre Grupo Cliente"), QStringLiteral("Nombre Tipo Cliente"),
        QStringLiteral("Nombre Zona"),          QStringLiteral("Total Ventas")};
    return campos;
}

// Puts the share first, then the code of the grouping, then the customer. Grouping 1 gives "Mayor
// % Ventas", "Cod Zona", "Cod Cliente"; a number outside 0 to 3, such as -1, leaves out the middle
// one.
QStringList OrdenPorAgrupacion(int agrupacion)
{
    // The position is the grouping's number, so the order is fixed, and the bound 4 below has to
    // follow the length of this array.
    static const char *const kCodigos[] = {"Cod Agente Cliente", "Cod Zona", "Cod Grupo Cliente", "Cod Tipo Cliente"};
    QStringList orden{QStringLiteral("Mayor % Ventas")};
    if (agrupacion >= 0 && agrupacion < 4)
        orden << QLatin1String(kCodigos[agrupacion]);
    orden << QStringLiteral("Cod Cliente");
    return orden;
}

// Turns each caption into a term, keeping the list's order as the priority of the sort, and
// completes the clause with the customer, year and month when no customer caption was chosen.
QString PrepararOrderBy(const QStringList &ordenadoPor, bool descendente, bool consolidar)
{
    const QString anioMes = QString::fromLatin1(kAnioMes);
    // An empty list ignores `descendente` and sorts by the customer's code in the database's
    // default direction.
    if (ordenadoPor.isEmpty())
        return QStringLiteral(" ORDER BY Clientes.Codigo") + anioMes;
    const QString d = descendente ? QStringLiteral(" DESC ") : QStringLiteral(" ASC ");
    QStringList terminos;
    bool conCliente = false;
    for (const QString &item : ordenadoPor) {
        if (item == QLatin1String("Mayor % Ventas")) {
            // The share within the group when consolidating, otherwise the company's own, to match
            // the share the ranking statement selects as RANKING_ANUAL.
            terminos << (consolidar ? QStringLiteral("ESTADISTICASCLIENTEMES.RANKING_ANUAL_GRUPO ")
                                    : QStringLiteral("ESTADISTICASCLIENTEMES.RANKING_ANUAL "))
                            + d;
            continue;
        }
        // "Total Ventas" adds no term: the shown table is sorted on the total net sales in memory.
        for (const TerminoOrden &t : kTerminos)
            if (item == QLatin1String(t.titulo)) {
                // The direction applies to the column alone. Year and month follow the customer
                // without one and so stay ascending: a descending "Cod Cliente" still lists that
                // customer's months from first to last.
                terminos << QLatin1String(t.columna) + d + (t.cliente ? anioMes : QString());
                conCliente = conCliente || t.cliente;
            }
    }
    // Reached when the list holds just "Total Ventas" or unknown captions; unlike the empty list,
    // this fallback keeps the chosen direction.
    if (terminos.isEmpty())
        return QStringLiteral(" ORDER BY Clientes.Codigo") + d + anioMes;
    QString clausula = QStringLiteral("ORDER BY ") + terminos.join(QLatin1Char(','));
    // Without a customer term, rows of several customers could interleave within one zone or
    // agent. "Cod Zona" ascending becomes ORDER BY Zonas.Codigo ASC ,Clientes.Codigo ASC ,
    // followed by the year and the month.
    if (!conCliente)
        clausula += QStringLiteral(",Clientes.Codigo") + d + anioMes;
    return clausula;
}
