/*
 * Builds the statement of the sales comparison and works out the periods, sort keys and
 * percentages that go with it. Each range the user can narrow is described once by the code it
 * compares and the SQL blocks it adds, and the statement is put together by walking fixed lists of
 * those descriptions and taking the ranges in use. The period helpers turn a choice of month,
 * quarter or half-year into whole months with times, ready for the date limits. The sort keys and
 * their label must follow the same order of ranges.
 */
#include "reports/estadisticas/estadisticasfamilias/consultacomparativaventas.h"

#include <QTime>

namespace {

// A range of the comparison: the code it compares (as the row shows it) and its parameter stem;
// for a breakdown, the columns it adds to the select list, the joins, the grouping and the
// ordering. The double-quoted texts are string literals of the connection's dialect.
struct RangoComparativa
{
    // The selection and group blocks end in a comma because fixed columns always follow them. A
    // new block must do the same.
    Entidad entidad;
    const char *codigo;
    const char *parametro;
    const char *seleccion; // none: the range only filters
    const char *uniones;
    const char *grupo;
    const char *orden;     // none: not an ordering key of the statement
};

// The outer join keeps customers without a type. They show as STC and are compared as STC too, so
// a range that leaves out that code leaves them out.
const RangoComparativa kTipoCliente = {
    Entidad::TiposClientes, "COALESCE(TIPOSCLIENTES.CODIGO, \"STC\")", "ParTipoCliente",
    "CLI.TIPOCLIENTE,\nCOALESCE(TIPOSCLIENTES.CODIGO, \"STC\") AS CODIGOTIPOCLIENTE,\n"
    "COALESCE(TIPOSCLIENTES.NOMBRE, \"Sin Tipo Cliente\") AS NOMBRETIPOCLIENTE,",
    "LEFT OUTER JOIN TIPOSCLIENTES TIPOSCLIENTES ON (CLI.TIPOCLIENTE = TIPOSCLIENTES.IDTIPOSCLIENTES)",
    "         CLI.TIPOCLIENTE, TIPOSCLIENTES.CODIGO, TIPOSCLIENTES.NOMBRE,", nullptr};
// The payment method is not kept in the result: it filters (customers without one are left out)
// but neither selects nor groups, so no row of an article and month repeats.
const RangoComparativa kFormaPago = {Entidad::FormasPago, "FORMASPAGO.CODIGO", "ParFormaPago", nullptr,
                                     "INNER JOIN FORMASPAGO FORMASPAGO ON (CLI.FORMAPAGO = FORMASPAGO.IDFORMASPAGO)",
                                     nullptr, nullptr};
const RangoComparativa kZona = {Entidad::Zonas, "COALESCE(ZONAS.CODIGO, \"SZ\")", "ParZona",
                                "CLI.ZONA,\nCOALESCE(ZONAS.CODIGO, \"SZ\") AS CODIGOZONA,\n"
                                "COALESCE(ZONAS.NOMBRE, \"Sin Zona\") AS NOMBREZONA,",
                                "LEFT OUTER JOIN ZONAS ON (CLI.ZONA = ZONAS.IDZONAS)",
                                "         CLI.ZONA, ZONAS.CODIGO, ZONAS.NOMBRE,", "ZONAS.CODIGO"};
// The route is that of the delivery note, not of the customer, so the sales of one customer can
// fall under several routes.
const RangoComparativa kRuta = {Entidad::Rutas, "COALESCE(RUTAS.CODIGO, \"SR\")", "ParRuta",
                                "AV.RUTA,\nCOALESCE(RUTAS.CODIGO, \"SR\") AS CODIGORUTA,\n"
                                "COALESCE(RUTAS.NOMBRE, \"Sin Ruta\") AS NOMBRERUTA,",
                                "LEFT OUTER JOIN RUTAS ON (AV.RUTA = RUTAS.IDRUTAS)",
                                "         AV.RUTA, RUTAS.CODIGO, RUTAS.NOMBRE,", "RUTAS.CODIGO"};
// The test for the main agent stands in the join and not in the WHERE clause. A note without a
// main agent therefore stays in the result, as SA, instead of disappearing.
const RangoComparativa kAgente = {
    Entidad::Agentes, "COALESCE(AGV.CODIGO, \"SA\")", "ParAgente",
    "AGV.IDAGENTESVENTA,\nCOALESCE(AGV.CODIGO, \"SA\") AS CODIGOAGENTE,\n"
    "COALESCE(AGV.NOMBRE, \"Sin Agente\") AS NOMBREAGENTE,",
    "LEFT OUTER JOIN AGENTESALBARANESVENTA AGAV ON (AV.IDALBARANESVENTA = AGAV.ALBARANVENTA) AND "
    "(AGAV.AGENTEPRINCIPAL = 1)\nLEFT OUTER JOIN AGENTESVENTA AGV ON (AGAV.AGENTEVENTA = AGV.IDAGENTESVENTA)",
    "         AGV.IDAGENTESVENTA, AGV.CODIGO, AGV.NOMBRE,", "AGV.CODIGO"};
// The warehouse is taken from the line, so one delivery note can spread over several warehouses.
const RangoComparativa kAlmacen = {Entidad::Almacenes, "COALESCE(ALMACENES.CODIGO, \"SA\")", "ParAlmacen",
                                   "LAV.ALMACEN,\nCOALESCE(ALMACENES.CODIGO, \"SA\") AS CODIGOALMACEN,\n"
                                   "COALESCE(ALMACENES.NOMBRE, \"Sin Almacen\") AS NOMBREALMACEN,",
                                   "LEFT OUTER JOIN ALMACENES ON (LAV.ALMACEN = ALMACENES.IDALMACENES)",
                                   "         LAV.ALMACEN, ALMACENES.CODIGO, ALMACENES.NOMBRE,", "ALMACENES.CODIGO"};
// Family and article only filter: the fixed part of the statement already selects, joins and
// groups them.
const RangoComparativa kFamilia = {Entidad::Familias, "COALESCE(FAM.CODIGO, \"SF\")", "ParFamilia", nullptr, nullptr,
                                   nullptr, nullptr};
const RangoComparativa kArticulo = {Entidad::Articulos, "ART.CODIGO", "ParArticulo", nullptr, nullptr, nullptr,
                                    nullptr};

// The orders the blocks go in: the select list and joins, the conditions, the grouping, the
// statement's ordering.
const RangoComparativa *const kSeleccion[] = {&kTipoCliente, &kFormaPago, &kZona, &kRuta, &kAgente, &kAlmacen};
// Every range is listed here, since each one in use must filter, whether or not it adds columns.
const RangoComparativa *const kCondiciones[] = {&kTipoCliente, &kFormaPago, &kRuta,   &kFamilia,
                                                &kArticulo,    &kZona,      &kAgente, &kAlmacen};
const RangoComparativa *const kGrupos[] = {&kZona, &kRuta, &kAgente, &kTipoCliente, &kAlmacen};
// Entries of this list need a non-null orden: it is added to the ORDER BY without a check, unlike
// the blocks that pass through lineas.
const RangoComparativa *const kOrden[] = {&kZona, &kRuta, &kAgente, &kAlmacen};

void lineas(ConsultaLineas &c, const char *texto)
{
    // A null block adds nothing, which lets the callers walk a whole list without testing each
    // range. A block of several lines is split, so that each becomes a line of the statement.
    if (texto)
        c.agregar(QString::fromUtf8(texto).split(QLatin1Char('\n')));
}

} // namespace

// With acumulado the statement covers one article over the whole period, by year and without
// months or ordering; otherwise it gives a row per article and month. The dates, and the article's
// id when acumulado is set, are named here but get no value, so the caller must bind them before
// opening.
ConsultaLineas ConsultaComparativaVentas(const SeleccionComparativa &s, bool acumulado)
{
    ConsultaLineas c(QStringList{QStringLiteral("SELECT")});
    for (const RangoComparativa *r : kSeleccion)
        if (s.usado(r->entidad))
            lineas(c, r->seleccion);
    c.agregar(QStringLiteral("EXTRACT(YEAR FROM AV.FECHAALBARAN) as ANIO,"));
    // Leaving the month out also changes the customer count: someone who buys in January and in
    // February of one year counts once here, but once in each row of the monthly statement.
    if (!acumulado)
        c.agregar(QStringLiteral("EXTRACT(MONTH FROM AV.FECHAALBARAN) as MES,"));
    // Customers, not lines: one customer buying twice in the month counts once.
    c.agregar({QStringLiteral("COUNT(DISTINCT AV.CLIENTE) AS TOTALCLIENTES,"),
               acumulado ? QStringLiteral("ART.IDARTICULOS, ART.CODIGO, ART.NOMBRE, ART.GAMA, ART.VOLUMEN,")
                         : QStringLiteral("ART.IDARTICULOS, ART.CODIGO, ART.NOMBRE, ART.GAMA, ART.VOLUMEN, ART.DOBLESTOCK,"),
               QStringLiteral("FAM.IDFAMILIASARTICULOS,"), QStringLiteral("COALESCE(FAM.CODIGO, \"SF\") AS CODIGOFAMILIA,"),
               QStringLiteral("COALESCE(FAM.NOMBRE, \"Sin Familia\") AS NOMBREFAMILIA,"),
               QStringLiteral("SUM(LAV.CANTIDADSTOCK1) AS CANTIDADSTOCK1,"),
               QStringLiteral("SUM(LAV.CANTIDADSTOCK2) AS CANTIDADSTOCK2,"),
               QStringLiteral("SUM(LAV.CANTIDADCAJAS) AS CANTIDADCAJAS,"),
               QStringLiteral("SUM(LAV.PRECIOMEDIOCOSTE) AS PRECIOMEDIOCOSTE,"),
               QStringLiteral("SUM(LAV.IMPORTELINEA) AS IMPORTELINEA,"),
               QStringLiteral("SUM(LAV.IMPORTEDESCUENTOS) AS IMPORTEDESCUENTOS"),
               QStringLiteral("FROM LINEASALBARANVENTA LAV"),
               QStringLiteral("INNER JOIN ALBARANESVENTA AV ON (LAV.ALBARANVENTA = AV.IDALBARANESVENTA)"),
               QStringLiteral("INNER JOIN ARTICULOS ART ON (LAV.ARTICULO = ART.IDARTICULOS)"),
               QStringLiteral("LEFT OUTER JOIN FAMILIASARTICULOS FAM ON (ART.FAMILIA = FAM.IDFAMILIASARTICULOS)"),
               QStringLiteral("INNER JOIN CLIENTES CLI ON (AV.CLIENTE = CLI.IDCLIENTES)")});
    // The joins of a range must go in whenever its columns do, so this walks the same list with
    // the same test as the select list.
    for (const RangoComparativa *r : kSeleccion)
        if (s.usado(r->entidad))
            lineas(c, r->uniones);
    c.agregar(QStringLiteral("WHERE (AV.FECHAALBARAN BETWEEN :PARFECHAINICIO AND :PARFECHAFINAL)"));
    if (acumulado)
        c.agregar(QStringLiteral("      AND (ART.IDARTICULOS = :PARIDARTICULO)"));
    c.agregar(QStringLiteral("      AND (AV.EMPRESA = :ParEmpresa)"));
    c.asignar(QStringLiteral("ParEmpresa"), s.Empresa);
    // With 1 only customers who are not blocked remain, with 2 only the blocked ones; any other
    // value adds no condition and keeps both.
    if (s.Bloqueados == 1)
        c.agregar(QStringLiteral(" AND (CLI.BLOQUEADO_SN = 0)"));
    else if (s.Bloqueados == 2)
        c.agregar(QStringLiteral(" AND (CLI.BLOQUEADO_SN = 1)"));
    for (const RangoComparativa *r : kCondiciones) {
        if (!s.usado(r->entidad))
            continue;
        const DefinicionEntidad &def = DefinicionDe(r->entidad);
        const QString p = QLatin1String(r->parametro);
        // The comparison uses the same expression the row shows, including the replacement code
        // for missing values, and both limits are included.
        c.agregar(QStringLiteral("      AND (%1 BETWEEN :%2 AND :%3)")
                      .arg(QString::fromUtf8(r->codigo), ConsultaLineas::desde(p), ConsultaLineas::hasta(p)));
        // An empty edit compares as the empty text.
        const QString desde = s.*def.desde, hasta = s.*def.hasta;
        // A null text is replaced by an empty one that is not null: if it reached the database as
        // NULL, the BETWEEN would hold for no row.
        c.asignar(ConsultaLineas::desde(p), desde.isNull() ? QStringLiteral("") : desde);
        c.asignar(ConsultaLineas::hasta(p), hasta.isNull() ? QStringLiteral("") : hasta);
    }
    c.agregar(QStringLiteral("GROUP BY"));
    // The groups must cover every plain column the ranges selected, or the database rejects the
    // statement. The order of the blocks does not matter for that.
    for (const RangoComparativa *r : kGrupos)
        if (s.usado(r->entidad))
            lineas(c, r->grupo);
    c.agregar({acumulado ? QStringLiteral("         EXTRACT(YEAR FROM AV.FECHAALBARAN),")
                         : QStringLiteral("         EXTRACT(YEAR FROM AV.FECHAALBARAN), EXTRACT(MONTH FROM AV.FECHAALBARAN),"),
               QStringLiteral("         FAM.IDFAMILIASARTICULOS, FAM.CODIGO, FAM.NOMBRE,"),
               QStringLiteral("         ART.IDARTICULOS, ART.CODIGO, ART.NOMBRE, ART.GAMA, ART.VOLUMEN, ART.DOBLESTOCK")});
    // With zones and warehouses in use the order is ZONAS.CODIGO, ALMACENES.CODIGO, ART.GAMA,
    // FAM.CODIGO, ART.CODIGO.
    if (!acumulado) {
        QStringList orden;
        for (const RangoComparativa *r : kOrden)
            if (s.usado(r->entidad))
                orden << QLatin1String(r->orden);
        orden << QStringLiteral("ART.GAMA, FAM.CODIGO, ART.CODIGO");
        c.agregar(QStringLiteral("ORDER BY ") + orden.join(QStringLiteral(", ")));
    }
    return c;
}

// The keys for sorting the result: zone, route and agent when in use, then always family and
// article. Customer type and warehouse add no key.
QStringList ClavesOrdenComparativa(const SeleccionComparativa &s)
{
    QStringList claves;
    if (s.usado(Entidad::Zonas))
        claves << QStringLiteral("CODIGOZONA_ECFM");
    if (s.usado(Entidad::Rutas))
        claves << QStringLiteral("CODIGORUTA_ECFM");
    if (s.usado(Entidad::Agentes))
        claves << QStringLiteral("CODIGOAGENTE_ECFM");
    claves << QStringLiteral("CODIGOFAMILIA_ECFM") << QStringLiteral("CODIGOARTICULO_ECFM");
    return claves;
}

// Names the keys of ClavesOrdenComparativa for the user, so both need the same tests in the same
// order. Zones and agents give "Cód. Zona, Cód. Agente, Cód. Familia y Cód. Artículo".
QString EtiquetaOrdenComparativa(const SeleccionComparativa &s)
{
    QStringList partes;
    if (s.usado(Entidad::Zonas))
        partes << QStringLiteral("Cód. Zona");
    if (s.usado(Entidad::Rutas))
        partes << QStringLiteral("Cód. Ruta");
    if (s.usado(Entidad::Agentes))
        partes << QStringLiteral("Cód. Agente");
    const QString final_ = QStringLiteral("Cód. Familia y Cód. Artículo");
    return partes.isEmpty() ? final_ : partes.join(QStringLiteral(", ")) + QStringLiteral(", ") + final_;
}

// Gives the first and last day of a month (tipo 0), quarter (1) or half-year (2) of the year, and
// the whole year for any other type. The index counts from 0 and is held within its range, so -1
// gives the first period.
DiasPeriodo DiasDeEleccion(int tipo, int indice, int anio)
{
    auto meses = [anio](int primero, int ultimo) {
        // The first of the last month serves only to ask how many days it has: February 2024 ends
        // on the 29th.
        const QDate fin(anio, ultimo, 1);
        return DiasPeriodo{QDate(anio, primero, 1), QDate(anio, ultimo, fin.daysInMonth())};
    };
    switch (tipo) {
    case 0: {
        const int m = qBound(0, indice, 11) + 1;
        return meses(m, m);
    }
    case 1: {
        const int t = qBound(0, indice, 3);
        // Index 2 gives months 7 to 9.
        return meses(t * 3 + 1, t * 3 + 3);
    }
    case 2: {
        const int h = qBound(0, indice, 1);
        // Index 1 gives months 7 to 12.
        return meses(h * 6 + 1, h * 6 + 6);
    }
    default:
        return meses(1, 12);
    }
}

namespace {

QDateTime inicioMes(QDate d)
{
    return QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0, 0));
}

QDateTime finMes(QDate d)
{
    // The last second of the month, so that notes with a time on the last day still fall within
    // the period.
    return QDateTime(QDate(d.year(), d.month(), d.daysInMonth()), QTime(23, 59, 59));
}

} // namespace

// Widens both periods to whole months: 10 March to 5 April becomes 1 March 00:00:00 to 30 April
// 23:59:59.
PeriodosComparativa CalcularPeriodosComparativa(QDate desdeN, QDate hastaN, QDate desdeN1, QDate hastaN1, int anioN,
                                                int anioN1)
{
    PeriodosComparativa p;
    p.inicioN = inicioMes(desdeN);
    p.finN = finMes(hastaN);
    // The second period keeps its own dates only if both are valid; with one missing, both limits
    // come from the first period.
    if (desdeN1.isValid() && hastaN1.isValid()) {
        p.inicioN1 = inicioMes(desdeN1);
        p.finN1 = finMes(hastaN1);
    } else {
        // The first period is moved by the difference in years: April 2024 with years 2024 and
        // 2023 moves by -1, to 1 April up to 30 April 2023.
        const int anios = anioN1 - anioN;
        p.inicioN1 = QDateTime(p.inicioN.date().addYears(anios), QTime(0, 0, 0));
        p.finN1 = QDateTime(p.finN.date().addYears(anios), QTime(23, 59, 59));
    }
    return p;
}

QString NombreMesComparativa(int mes)
{
    static const char *const kMeses[] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAY0",      "JUNIO",
                                         "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    // The month counts from 1 and the table from 0; a number outside 1 to 12 gives an empty text
    // instead of reading past the table.
    return mes >= 1 && mes <= 12 ? QLatin1String(kMeses[mes - 1]) : QString();
}

double PorcentajeDiferencia(double actual, double anterior)
{
    // The change relative to the earlier figure: 150 against 100 gives 50, and 80 against 100
    // gives -20. An earlier figure of 0 cannot divide, so the result is then 100 whatever the
    // current one is.
    return anterior != 0 ? (actual - anterior) * 100 / anterior : 100;
}
