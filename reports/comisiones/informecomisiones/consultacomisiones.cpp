/*
 * Turns one SeleccionComisiones into the SQL of the commission report. Layouts 0 to 3 and the
 * summary sheet get statements written here line by line, while layouts 4 and 5 reuse a design
 * text that is cut at its WHERE line and given new conditions. All of them take their conditions
 * from condiciones, so a filter changed there reaches the rows, the totals and the ids alike. The
 * design texts of layout 5 are also put together here, from the data module's select lists and a
 * FROM part with full table names.
 */
#include "reports/comisiones/informecomisiones/consultacomisiones.h"

#include "core/modules/tibdatosventassql.h"
#include "reports/comun/albaranesventa.h"
#include "reports/comun/unionesventas.h"
#include "reports/comun/ventasgenerales.h"

#include <QRegularExpression>

namespace {

// Only Albaranes changes the outcome, as it leaves out the family and article ranges; Lineas and
// Ids get identical conditions. Layout 5 also passes Albaranes, although its rows are lines.
enum class Destino { Lineas, Albaranes, Ids };

// Condition 2: the invoicing state, and within it the collection state.
void facturacion(ConsultaLineas &c, const SeleccionComisiones &s)
{
    // Any state other than 'C' or 'P', such as the default 'T', adds no collection condition.
    const QChar estado = s.TodaslasFacturas;
    switch (s.facturacion) {
    case Facturacion::Todos:
        break;
    case Facturacion::SinFacturar:
        // Without an invoice the note's own amounts tell whether it is collected. ABS lets
        // negative notes count as pending too: -50 with 0 satisfied gives 50 - 0 > 0.01. A
        // difference of up to 0.01 is not taken as pending.
        c.agregar(QStringLiteral("AND (ALBARANESVENTA.FACTURAVENTA IS NULL)"));
        if (estado == QLatin1Char('C'))
            c.agregar(QStringLiteral("AND (ALBARANESVENTA.IMPORTEALBARAN = ALBARANESVENTA.IMPORTESATISFECHO)"));
        else if (estado == QLatin1Char('P'))
            c.agregar(QStringLiteral(
                "AND (ABS(ALBARANESVENTA.IMPORTEALBARAN) - ABS(ALBARANESVENTA.IMPORTESATISFECHO) > 0.01)"));
        break;
    case Facturacion::Facturados:
        // Where the invoice is joined by a left outer join, a note without one has NULL in
        // FACTURASVENTA.EMPRESA, so this comparison drops it.
        c.agregar(QStringLiteral("AND (FACTURASVENTA.EMPRESA = ALBARANESVENTA.EMPRESA)"));
        c.agregar(QStringLiteral("AND (ALBARANESVENTA.FACTURAVENTA IS NOT NULL)"));
        if (estado == QLatin1Char('C'))
            c.agregar(QStringLiteral("AND (FACTURASVENTA.TOTALFACTURA = FACTURASVENTA.IMPORTECOBRADO)"));
        else if (estado == QLatin1Char('P'))
            c.agregar(QStringLiteral("AND (FACTURASVENTA.TOTALFACTURA <> FACTURASVENTA.IMPORTECOBRADO)"));
        break;
    }
}

// Conditions 1 to 11 in their order, those of the destination only.
void condiciones(ConsultaLineas &c, const SeleccionComisiones &s, Destino destino)
{
    albaranesventa::CondicionDocumentosSesion(c, s);
    facturacion(c, s);
    const bool articulos = destino != Destino::Albaranes;
    // The design text of layout 5 joins ARTICULOS but not FAMILIASARTICULOS, so a family range
    // would need a further join there.
    if (articulos)
        c.rango(Entidad::Familias, s);
    c.rango(Entidad::Series, s);
    if (articulos)
        c.rango(Entidad::Articulos, s);
    c.rangos({Entidad::Albaranes, Entidad::Clientes}, s);
    albaranesventa::CondicionesAgenteRutasZonas(c, s);
    c.rangoFechasSalvoTodas(s.FechasTodas, QStringLiteral("ALBARANESVENTA.FECHAALBARAN"), QStringLiteral("ParFecha"),
                            s.FechasDesde, s.FechasHasta);
}

// Every agent of the note is joined only when one agent is chosen.
bool todosLosAgentes(const SeleccionComisiones &s)
{
    // Only the lower bound is looked at. With the box unticked and AgenteDesde filled every agent
    // of the note is joined; with only the upper bound filled the principal agent alone is.
    return !s.AgentesTodos && !s.AgenteDesde.isEmpty();
}

// The delivery note, its agents (the principal one, or all) and the line agent of each.
void unionesAgentes(ConsultaLineas &c, bool todos)
{
    c.agregar(UnionesAgentesVentas(todos));
}

// The masters of the line statement, in their order.
const char *const kUniones[] = {"ARTICULOS", "CLIENTES", "SERIESDOCUMENTOS", "FORMASPAGO", "RUTAS", "ASUNTOS",
                                "AGENTESVENTA", "FAMILIASARTICULOS", "ALMACENES", "FACTURASVENTA", "SERIESFACTURAS",
                                "PROVEEDORES", "FABRICANTES", "MARCAS", "GAMAS", "GRUPOSCLIENTES", "GRUPOSFAMILIAS",
                                "ACTIVIDADESARTICULOS", "TIPOSCLIENTES", "ZONAS"};

// This has to be the first condition added, because the ones that follow start with AND.
const QString kBase = QStringLiteral("WHERE (ALBARANESVENTA.EMPRESA = :ParEmpresa)");
const QString kConAgente = QStringLiteral("AND (AGENTESLINEASALBARANVENTA.AGENTEVENTA IS NOT NULL)");

} // namespace

QString OrdenComisiones(int tipoListado)
{
    // The index is the layout number. Each order starts with the agent's code, so the rows of one
    // agent stay together and a change of agent can be noticed while reading straight through.
    static const char *const columnas[] = {
        "AGENTESVENTA.CODIGO, AGENTESLINEASALBARANVENTA.ALBARANVENTA",
        "AGENTESVENTA.CODIGO, FAMILIASARTICULOS.CODIGO",
        "AGENTESVENTA.CODIGO, FAMILIASARTICULOS.CODIGO, ARTICULOS.CODIGO",
        "AGENTESVENTA.CODIGO, CLIENTES.CODIGO, FAMILIASARTICULOS.CODIGO, ARTICULOS.CODIGO",
        "AGENTESVENTA.CODIGO, SERIESDOCUMENTOS.CODIGO, ALBARANESVENTA.NUMERO",
        "AGENTESVENTA.CODIGO, SERIESDOCUMENTOS.CODIGO, ALBARANESVENTA.NUMERO, ARTICULOS.CODIGO",
    };
    // A number outside the table falls back to the order of layout 0: both -1 and 6 give agent and
    // delivery note.
    if (tipoListado < 0 || tipoListado > 5)
        tipoListado = 0;
    return QStringLiteral("ORDER BY ") + QLatin1String(columnas[tipoListado]);
}

ConsultaLineas ConsultaLineasComisiones(const SeleccionComisiones &s)
{
    ConsultaLineas c;
    c.agregar(QStringLiteral("SELECT"));
    LineasSelect(c, ElementosSelectVentasGenerales());
    c.agregar(QStringLiteral("FROM LINEASALBARANVENTA"));
    unionesAgentes(c, todosLosAgentes(s));
    const QString interior = QStringLiteral("INNER JOIN ");
    const QString izquierda = QStringLiteral("LEFT OUTER JOIN ");
    for (const char *u : kUniones) {
        const QString tabla = QLatin1String(u);
        // Inner joins drop a line that has no article, customer, series or payment method; the
        // other masters are optional and leave NULL columns. The id statement below uses left
        // outer joins for all its masters.
        const bool maestra = tabla == QLatin1String("ARTICULOS") || tabla == QLatin1String("CLIENTES") ||
                             tabla == QLatin1String("SERIESDOCUMENTOS") || tabla == QLatin1String("FORMASPAGO");
        c.agregar(UnionVentas(maestra ? interior : izquierda, u));
    }
    c.agregar(UnionVentas(interior, "EMPRESAS"));
    c.agregar(kBase);
    c.agregar(kConAgente);
    condiciones(c, s, Destino::Lineas);
    c.agregar(OrdenComisiones(s.TipoListado));
    return c;
}

ConsultaLineas ConsultaIdsComisiones(const SeleccionComisiones &s, bool soloPrincipal)
{
    ConsultaLineas c;
    c.agregar(QStringLiteral("SELECT"));
    // The joins repeat a note for each line and agent: 3 lines with 2 agents each can give 6 rows,
    // which DISTINCT brings back to one id. As only the id is selected, the master joins serve
    // just the conditions.
    c.agregar(QStringLiteral("  DISTINCT (ALBARANESVENTA.IDALBARANESVENTA) AS IDHOJARESUMEN"));
    c.agregar(QStringLiteral("FROM LINEASALBARANVENTA"));
    unionesAgentes(c, !soloPrincipal && todosLosAgentes(s));
    for (const char *u : kUniones) {
        const QString tabla = QLatin1String(u);
        if (tabla == QLatin1String("PROVEEDORES") || tabla == QLatin1String("FABRICANTES") ||
            tabla == QLatin1String("MARCAS") || tabla == QLatin1String("GAMAS"))
            continue;
        if (soloPrincipal &&
            (tabla == QLatin1String("GRUPOSFAMILIAS") || tabla == QLatin1String("ACTIVIDADESARTICULOS")))
            continue;
        c.agregar(UnionVentas(QStringLiteral("LEFT OUTER JOIN "), u));
    }
    c.agregar(kBase);
    c.agregar(kConAgente);
    condiciones(c, s, Destino::Ids);
    return c;
}

ConsultasResultado ConsultasAlbaranesComisiones(const SeleccionComisiones &s, const QStringList &textoFilas,
                                                const QStringList &textoTotales)
{
    ConsultasResultado r;
    // The flag handed to the lambda is ignored, so rows and totals are filtered alike and the
    // footers match the rows shown.
    albaranesventa::DesdeTextos(
        r, textoFilas, textoTotales, [&s](ConsultaLineas &c, bool) { condiciones(c, s, Destino::Albaranes); },
        OrdenComisiones(s.TipoListado == 5 ? 5 : 4));
    return r;
}

namespace {

// The select list of a data-module text of the lines with its aliases written as table names.
QStringList columnasConTablas(const QString &texto)
{
    // The cut needs FROM at the very start of a line, so an indented subquery is not mistaken for
    // the end of the list. If there is no such line, indexOf gives -1 and left keeps the whole
    // text.
    QString select = texto.left(texto.indexOf(QStringLiteral("\nFROM ")));
    static const QList<QPair<const char *, const char *>> alias = {
        {"AV", "ALBARANESVENTA"},   {"L", "LINEASALBARANVENTA"}, {"ALAV", "AGENTESLINEASALBARANVENTA"},
        {"AG", "AGENTESVENTA"},     {"SD", "SERIESDOCUMENTOS"},  {"A", "ARTICULOS"},
        {"C", "CLIENTES"},          {"DE", "DIRECCIONESENVIO"},  {"FP", "FORMASPAGO"}};
    // The word boundary and the dot restrict the match to whole aliases: AG.CODIGO becomes
    // AGENTESVENTA.CODIGO, while the A that ends a longer name is left alone. A name already
    // replaced is therefore not matched again by a shorter alias.
    for (const auto &[corto, tabla] : alias)
        select.replace(QRegularExpression(QStringLiteral("\\b%1\\.").arg(QLatin1String(corto))),
                       QLatin1String(tabla) + QLatin1Char('.'));
    return select.split(QLatin1Char('\n'));
}

QStringList desdeLineasAgentes()
{
    // The row count comes from the line agents, the agent's name from the note's principal one: a
    // line with two line agents gives two rows, both under the principal agent. A line without
    // line agents gives none. AGENTEPRINCIPAL is tested in the ON part, so a note without a
    // principal agent still passes this join.
    QStringList l = {
        QStringLiteral("FROM LINEASALBARANVENTA"),
        QStringLiteral("INNER JOIN ALBARANESVENTA"),
        QStringLiteral("ON (LINEASALBARANVENTA.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA)"),
        QStringLiteral("INNER JOIN AGENTESLINEASALBARANVENTA"),
        QStringLiteral("ON (AGENTESLINEASALBARANVENTA.LINEAALBARANVENTA = LINEASALBARANVENTA.IDLINEASALBARANVENTA)"),
        QStringLiteral("LEFT OUTER JOIN AGENTESALBARANESVENTA"),
        QStringLiteral("ON (AGENTESALBARANESVENTA.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA AND"),
        QStringLiteral("    AGENTESALBARANESVENTA.AGENTEPRINCIPAL = 1)"),
        QStringLiteral("LEFT OUTER JOIN AGENTESVENTA"),
        QStringLiteral("ON (AGENTESALBARANESVENTA.AGENTEVENTA = AGENTESVENTA.IDAGENTESVENTA)"),
    };
    l << UnionesIzquierdaVentas({"ARTICULOS", "CLIENTES", "SERIESDOCUMENTOS", "FORMASPAGO", "DIRECCIONESENVIO", "RUTAS",
                                 "ASUNTOS", "ALMACENES", "FACTURASVENTA", "SERIESFACTURAS", "GRUPOSCLIENTES",
                                 "TIPOSCLIENTES", "ZONAS"});
    // ConsultasAlbaranesComisiones keeps the text up to this line, so it must stay on a line of
    // its own. The not-invoiced condition and the date order after it hold only until the first
    // run replaces them.
    l << QStringLiteral("WHERE (ALBARANESVENTA.EMPRESA = :ParEmpresa)");
    l << QStringLiteral("AND (ALBARANESVENTA.FACTURAVENTA IS NULL)");
    return l;
}

} // namespace

const QStringList &TextoLineasAgentes()
{
    // Built at the first call and then shared, so the returned reference stays valid until the
    // program ends.
    static const QStringList l = [] {
        QStringList r = columnasConTablas(sqlventas::InformeVentasDetalladas());
        r << desdeLineasAgentes();
        r << QStringLiteral("ORDER BY ALBARANESVENTA.FECHAALBARAN DESC");
        return r;
    }();
    return l;
}

const QStringList &TextoTotalesLineasAgentes()
{
    static const QStringList l = [] {
        QStringList r = columnasConTablas(sqlventas::TotalesInformeDetallado());
        r << desdeLineasAgentes();
        return r;
    }();
    return l;
}
