/*
 * Checks the sales comparison in two ways: by the text and bound values of the statements it
 * builds, and by running them on a prepared Firebird database. A selection made by con goes into
 * ConsultaComparativaVentas, ejecutar runs the result over a wide span of dates, and its row count
 * and sum are held against figures that escalar reads through the separately written join in
 * kLineas. initTestCase has to run first, because the expected codes and defaults rest on the rows
 * it changes, and the tests that follow share the one open database and only read from it. The
 * periods, period choices, month names, percentage and sort keys are plain functions, checked
 * without the database.
 */
#include "platform/firebird/attachment.h"
#include "platform/firebird/transaction.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibquery.h"
#include "reports/estadisticas/estadisticasfamilias/consultacomparativaventas.h"
#include "tests/support/testdatabase.h"

#include <QTest>

#include <memory>

// QTest::addColumn and QFETCH carry values by metatype, so the selection has to be declared as
// one. The macro specialises a Qt template, which is why it stands at global scope, ahead of the
// first use and outside the unnamed namespace.
Q_DECLARE_METATYPE(SeleccionComparativa)

namespace {

// Decodes UTF-8, for the labels with accents. QLatin1String, used for the ASCII codes elsewhere,
// would turn the two bytes of "ó" into two characters and the comparison would fail.
QString u(const char *t)
{
    return QString::fromUtf8(t);
}

using R = RangosSeleccion;

// Builds a selection from tuples of an entity, the two range fields as member pointers, and the
// values for them. Fields that no tuple names keep their initial values. As the tests below
// expect, bloqueados 0 leaves customers unfiltered, 1 keeps those not blocked and 2 keeps the
// blocked ones.
SeleccionComparativa con(std::initializer_list<std::tuple<Entidad, QString R::*, QString R::*, const char *, const char *>> rangos,
                         int bloqueados = 0, int empresa = 1)
{
    SeleccionComparativa s;
    s.Empresa = empresa;
    s.Bloqueados = bloqueados;
    for (const auto &[e, d, h, desde, hasta] : rangos) {
        // The entity counts as used whatever its ends hold. A range from "" to "ZZ" therefore
        // still brings in its columns and grouping, and orden() marks ranges as used with both
        // ends empty.
        s.Aplicados << e;
        s.*d = QLatin1String(desde);
        s.*h = QLatin1String(hasta);
    }
    return s;
}

// The lines of the company's sales, every breakdown joined as the data holds it, read apart from
// the statement under test.
const char *const kLineas =
    " FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA A ON A.IDALBARANESVENTA = L.ALBARANVENTA"
    " JOIN ARTICULOS AR ON AR.IDARTICULOS = L.ARTICULO JOIN CLIENTES C ON C.IDCLIENTES = A.CLIENTE"
    " LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = AR.FAMILIA"
    " LEFT JOIN ZONAS Z ON Z.IDZONAS = C.ZONA LEFT JOIN RUTAS RU ON RU.IDRUTAS = A.RUTA"
    " LEFT JOIN AGENTESALBARANESVENTA AA ON AA.ALBARANVENTA = A.IDALBARANESVENTA AND AA.AGENTEPRINCIPAL = 1"
    " LEFT JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = AA.AGENTEVENTA"
    " LEFT JOIN TIPOSCLIENTES T ON T.IDTIPOSCLIENTES = C.TIPOCLIENTE"
    " LEFT JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = C.FORMAPAGO LEFT JOIN ALMACENES AL ON AL.IDALMACENES = L.ALMACEN"
    " WHERE A.EMPRESA = %1 AND %2";

} // namespace

// The statements of the comparison: their lines for each set of used ranges, each range, the
// blocked customers, the company and the defaults run on the test database against sums read
// apart; the accumulation of one article; the periods, month names, percentage and ordering.
class tst_ConsultaComparativaVentas : public QObject
{
    Q_OBJECT

    std::unique_ptr<data::IBDatabase> m_db;

    // Reads the first column of the first row as a double. Callers that ask for a COUNT convert it
    // to int, and sums are compared with a tolerance.
    double escalar(const QString &sql)
    {
        data::IBQuery q;
        q.setDatabase(m_db.get());
        q.setSql(sql);
        q.open();
        return q.field(0)->asFloat();
    }

    // Runs a statement over every date: its rows and the sum of one column.
    std::pair<int, double> ejecutar(const ConsultaLineas &c, const QString &columna, QStringList *codigos = nullptr,
                                    const QString &campoCodigo = {}, int articulo = 0)
    {
        // The statement has to be in place before its dates are set, so aplicar comes first. The
        // company and the range ends come with it from c, since nothing here sets them.
        data::IBQuery q;
        q.setDatabase(m_db.get());
        c.aplicar(q);
        // kLineas has no date condition, so this span must cover every note in the database. A
        // note dated outside it would count in the expected sum and not in this one.
        q.setParam(QStringLiteral("PARFECHAINICIO"), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        q.setParam(QStringLiteral("PARFECHAFINAL"), QDateTime(QDate(2100, 1, 1), QTime(0, 0)));
        // Zero means that no article is bound, as in the monthly runs. The accumulation has the
        // condition on :PARIDARTICULO and needs a value for it.
        if (articulo)
            q.setParam(QStringLiteral("PARIDARTICULO"), articulo);
        q.open();
        int n = 0;
        double suma = 0;
        for (q.first(); !q.eof(); q.next()) {
            ++n;
            suma += q.fieldByName(columna)->asFloat();
            // Gathers each code once, in the order the rows bring them. Callers that compare the
            // list with a fixed one have to sort it first.
            if (codigos && !codigos->contains(q.fieldByName(campoCodigo)->asString()))
                *codigos << q.fieldByName(campoCodigo)->asString();
        }
        return {n, suma};
    }

private slots:
    // QTest calls this once, before the first test. The updates go to a copy of the template, so
    // the template keeps its rows and each run starts from the same data.
    void initTestCase()
    {
        // Company 1's notes with the breakdowns missing that the defaults stand for: a customer
        // without zone (note 9), a note without route (7), one without main agent (6), a customer
        // without type (note 2) and a line without warehouse (line 1); AR0005 has no family.
        const QString fichero = testdb::copyOfTemplate();
        {
            // The inner block limits the life of this embedded attachment: the transaction and
            // then the attachment are destroyed at its end, before openDatabase opens the same
            // file for the tests.
            fb::Attachment db;
            db.open(testdb::settingsFor(fichero, testdb::Road::Embedded));
            fb::Transaction tr(db);
            tr.start();
            for (const char *sql :
                 {"UPDATE ALBARANESVENTA SET CLIENTE = (SELECT IDCLIENTES FROM CLIENTES WHERE CODIGO = 'CZ0001' AND "
                  "GRUPOEMPRESAS = 1) WHERE IDALBARANESVENTA = 9",
                  "UPDATE ALBARANESVENTA SET RUTA = NULL WHERE IDALBARANESVENTA = 7",
                  "DELETE FROM AGENTESALBARANESVENTA WHERE ALBARANVENTA = 6",
                  "UPDATE ALBARANESVENTA SET CLIENTE = (SELECT IDCLIENTES FROM CLIENTES WHERE CODIGO = 'CG0001' AND "
                  "GRUPOEMPRESAS = 1) WHERE IDALBARANESVENTA = 2",
                  "UPDATE LINEASALBARANVENTA SET ALMACEN = NULL WHERE IDLINEASALBARANVENTA = 1"})
                db.executeImmediate(tr, QLatin1String(sql));
            // Without the commit the tests would not see these changes, because a Firebird
            // transaction never reads the uncommitted work of another one.
            tr.commit();
        }
        m_db = testdb::openDatabase(fichero);
    }
    // Closes the database once the last test has run, rather than when the test object itself is
    // destroyed.
    void cleanupTestCase() { m_db.reset(); }

    // For each set of used ranges: the select block, join, condition, grouping and ordering lines
    // in their places, and the values bound.
    void lineas_data()
    {
        // QTest runs this before lineas() and then calls lineas() once for each row. The column
        // names here must match those in its QFETCH lines, and so must the types.
        QTest::addColumn<SeleccionComparativa>("s");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QVariantMap>("valores");
        // The lines common to all the cases, cut by position in caso: 0 is SELECT, 1 to 11 run
        // from the year to the join of CLIENTES, 12 and 13 are the date and company conditions,
        // and 14 is GROUP BY. Adding or removing an entry means changing those cuts. The list need
        // not be complete, as lineas() passes over lines in between. Firebird takes double-quoted
        // text such as "SF" as a string only in SQL dialect 1.
        const QStringList comunes = {
            "SELECT", "EXTRACT(YEAR FROM AV.FECHAALBARAN) as ANIO,", "EXTRACT(MONTH FROM AV.FECHAALBARAN) as MES,",
            "COUNT(DISTINCT AV.CLIENTE) AS TOTALCLIENTES,",
            "ART.IDARTICULOS, ART.CODIGO, ART.NOMBRE, ART.GAMA, ART.VOLUMEN, ART.DOBLESTOCK,",
            "FAM.IDFAMILIASARTICULOS,", "COALESCE(FAM.CODIGO, \"SF\") AS CODIGOFAMILIA,",
            "COALESCE(FAM.NOMBRE, \"Sin Familia\") AS NOMBREFAMILIA,", "SUM(LAV.CANTIDADSTOCK1) AS CANTIDADSTOCK1,",
            "SUM(LAV.IMPORTEDESCUENTOS) AS IMPORTEDESCUENTOS", "FROM LINEASALBARANVENTA LAV",
            "INNER JOIN CLIENTES CLI ON (AV.CLIENTE = CLI.IDCLIENTES)",
            "WHERE (AV.FECHAALBARAN BETWEEN :PARFECHAINICIO AND :PARFECHAFINAL)", "      AND (AV.EMPRESA = :ParEmpresa)",
            "GROUP BY"};
        // The end of the grouping, which follows the lines of the used breakdowns. These therefore
        // come before the year and month, just as their columns come before the year in the select
        // list.
        const QStringList cola = {
            "         EXTRACT(YEAR FROM AV.FECHAALBARAN), EXTRACT(MONTH FROM AV.FECHAALBARAN),",
            "         FAM.IDFAMILIASARTICULOS, FAM.CODIGO, FAM.NOMBRE,",
            "         ART.IDARTICULOS, ART.CODIGO, ART.NOMBRE, ART.GAMA, ART.VOLUMEN, ART.DOBLESTOCK"};
        // Puts together the whole expected order for one case. For "zone" that is 15 common lines,
        // 3 columns, 1 join, 1 condition, 1 grouping line, the 3 lines of cola and the ordering:
        // 25 lines in all.
        auto caso = [&](const char *nombre, const SeleccionComparativa &s, const QStringList &bloques,
                        const QStringList &condiciones, const QStringList &grupos, const char *orden,
                        const QVariantMap &valores) {
            QStringList columnas, uniones;
            // A block lists columns and joins together, and the word JOIN tells them apart:
            // columns go right after SELECT, joins after that of CLIENTES. The order within each
            // kind is kept.
            for (const QString &l : bloques)
                (l.contains(QStringLiteral(" JOIN ")) ? uniones : columnas) << l;
            const QStringList e = comunes.mid(0, 1) + columnas + comunes.mid(1, 11) + uniones + comunes.mid(12, 2)
                                  + condiciones + comunes.mid(14) + grupos + cola + QStringList{QLatin1String(orden)};
            // con uses company 1 unless told otherwise, so each case expects that value bound
            // besides its own.
            QVariantMap v = valores;
            v.insert(QStringLiteral("ParEmpresa"), 1);
            QTest::newRow(nombre) << s << e << v;
        };
        // With no range used there are no breakdown lines at all, and the ordering is by GAMA,
        // family and article alone.
        caso("none", con({}), {}, {}, {}, "ORDER BY ART.GAMA, FAM.CODIGO, ART.CODIGO", {});
        caso("zone", con({{Entidad::Zonas, &R::ZonaDesde, &R::ZonaHasta, "01", "02"}}),
             {"CLI.ZONA,", "COALESCE(ZONAS.CODIGO, \"SZ\") AS CODIGOZONA,", "COALESCE(ZONAS.NOMBRE, \"Sin Zona\") AS NOMBREZONA,",
              "LEFT OUTER JOIN ZONAS ON (CLI.ZONA = ZONAS.IDZONAS)"},
             {"      AND (COALESCE(ZONAS.CODIGO, \"SZ\") BETWEEN :ParZonaDesde AND :ParZonaHasta)"},
             {"         CLI.ZONA, ZONAS.CODIGO, ZONAS.NOMBRE,"}, "ORDER BY ZONAS.CODIGO, ART.GAMA, FAM.CODIGO, ART.CODIGO",
             {{"ParZonaDesde", "01"}, {"ParZonaHasta", "02"}});
        // Two ranges together fix their relative order: zone before route in the columns, joins,
        // grouping and ordering, but route before zone in the conditions. The empty lower end is
        // still bound, as "", and does not drop the condition.
        caso("zone and route",
             con({{Entidad::Zonas, &R::ZonaDesde, &R::ZonaHasta, "01", "02"},
                  {Entidad::Rutas, &R::RutaDesde, &R::RutaHasta, "", "03"}}),
             {"CLI.ZONA,", "COALESCE(ZONAS.CODIGO, \"SZ\") AS CODIGOZONA,", "COALESCE(ZONAS.NOMBRE, \"Sin Zona\") AS NOMBREZONA,",
              "AV.RUTA,", "COALESCE(RUTAS.CODIGO, \"SR\") AS CODIGORUTA,", "COALESCE(RUTAS.NOMBRE, \"Sin Ruta\") AS NOMBRERUTA,",
              "LEFT OUTER JOIN ZONAS ON (CLI.ZONA = ZONAS.IDZONAS)", "LEFT OUTER JOIN RUTAS ON (AV.RUTA = RUTAS.IDRUTAS)"},
             {"      AND (COALESCE(RUTAS.CODIGO, \"SR\") BETWEEN :ParRutaDesde AND :ParRutaHasta)",
              "      AND (COALESCE(ZONAS.CODIGO, \"SZ\") BETWEEN :ParZonaDesde AND :ParZonaHasta)"},
             {"         CLI.ZONA, ZONAS.CODIGO, ZONAS.NOMBRE,", "         AV.RUTA, RUTAS.CODIGO, RUTAS.NOMBRE,"},
             "ORDER BY ZONAS.CODIGO, RUTAS.CODIGO, ART.GAMA, FAM.CODIGO, ART.CODIGO",
             {{"ParRutaDesde", ""}, {"ParRutaHasta", "03"}});
        // The test on AGENTEPRINCIPAL belongs to the ON clause. In the WHERE clause it would
        // discard the notes without a main agent, which must stay and show as "SA".
        caso("agent", con({{Entidad::Agentes, &R::AgenteDesde, &R::AgenteHasta, "01", "01"}}),
             {"AGV.IDAGENTESVENTA,", "COALESCE(AGV.CODIGO, \"SA\") AS CODIGOAGENTE,",
              "COALESCE(AGV.NOMBRE, \"Sin Agente\") AS NOMBREAGENTE,",
              "LEFT OUTER JOIN AGENTESALBARANESVENTA AGAV ON (AV.IDALBARANESVENTA = AGAV.ALBARANVENTA) AND "
              "(AGAV.AGENTEPRINCIPAL = 1)",
              "LEFT OUTER JOIN AGENTESVENTA AGV ON (AGAV.AGENTEVENTA = AGV.IDAGENTESVENTA)"},
             {"      AND (COALESCE(AGV.CODIGO, \"SA\") BETWEEN :ParAgenteDesde AND :ParAgenteHasta)"},
             {"         AGV.IDAGENTESVENTA, AGV.CODIGO, AGV.NOMBRE,"},
             "ORDER BY AGV.CODIGO, ART.GAMA, FAM.CODIGO, ART.CODIGO", {{"ParAgenteDesde", "01"}});
        // The customer type gets columns and a grouping line, yet adds no key to the ordering,
        // unlike zone, route, agent and warehouse.
        caso("customer type", con({{Entidad::TiposClientes, &R::TipoClienteDesde, &R::TipoClienteHasta, "02", "03"}}),
             {"CLI.TIPOCLIENTE,", "COALESCE(TIPOSCLIENTES.CODIGO, \"STC\") AS CODIGOTIPOCLIENTE,",
              "COALESCE(TIPOSCLIENTES.NOMBRE, \"Sin Tipo Cliente\") AS NOMBRETIPOCLIENTE,",
              "LEFT OUTER JOIN TIPOSCLIENTES TIPOSCLIENTES ON (CLI.TIPOCLIENTE = TIPOSCLIENTES.IDTIPOSCLIENTES)"},
             {"      AND (COALESCE(TIPOSCLIENTES.CODIGO, \"STC\") BETWEEN :ParTipoClienteDesde AND :ParTipoClienteHasta)"},
             {"         CLI.TIPOCLIENTE, TIPOSCLIENTES.CODIGO, TIPOSCLIENTES.NOMBRE,"},
             "ORDER BY ART.GAMA, FAM.CODIGO, ART.CODIGO", {{"ParTipoClienteDesde", "02"}, {"ParTipoClienteHasta", "03"}});
        // The payment method filters only: no column of it, no grouping.
        caso("payment method", con({{Entidad::FormasPago, &R::FormaPagoDesde, &R::FormaPagoHasta, "CHQ", "CON"}}),
             {"INNER JOIN FORMASPAGO FORMASPAGO ON (CLI.FORMAPAGO = FORMASPAGO.IDFORMASPAGO)"},
             {"      AND (FORMASPAGO.CODIGO BETWEEN :ParFormaPagoDesde AND :ParFormaPagoHasta)"}, {},
             "ORDER BY ART.GAMA, FAM.CODIGO, ART.CODIGO", {{"ParFormaPagoDesde", "CHQ"}, {"ParFormaPagoHasta", "CON"}});
        // The default code "SA" is the same as the one for a missing agent. Only the column it
        // stands in, CODIGOALMACEN or CODIGOAGENTE, tells the two apart.
        caso("warehouse", con({{Entidad::Almacenes, &R::AlmacenDesde, &R::AlmacenHasta, "01", "02"}}),
             {"LAV.ALMACEN,", "COALESCE(ALMACENES.CODIGO, \"SA\") AS CODIGOALMACEN,",
              "COALESCE(ALMACENES.NOMBRE, \"Sin Almacen\") AS NOMBREALMACEN,",
              "LEFT OUTER JOIN ALMACENES ON (LAV.ALMACEN = ALMACENES.IDALMACENES)"},
             {"      AND (COALESCE(ALMACENES.CODIGO, \"SA\") BETWEEN :ParAlmacenDesde AND :ParAlmacenHasta)"},
             {"         LAV.ALMACEN, ALMACENES.CODIGO, ALMACENES.NOMBRE,"},
             "ORDER BY ALMACENES.CODIGO, ART.GAMA, FAM.CODIGO, ART.CODIGO", {{"ParAlmacenDesde", "01"}});
        // Bloqueados is a choice and not the value of the column: 2 asks for BLOQUEADO_SN = 1, and
        // 1 asks for BLOQUEADO_SN = 0. No value is bound for it. The line is compared whole, so
        // its single leading space matters.
        caso("blocked customers", con({}, 2), {}, {" AND (CLI.BLOQUEADO_SN = 1)"}, {},
             "ORDER BY ART.GAMA, FAM.CODIGO, ART.CODIGO", {});
        caso("customers not blocked", con({}, 1), {}, {" AND (CLI.BLOQUEADO_SN = 0)"}, {},
             "ORDER BY ART.GAMA, FAM.CODIGO, ART.CODIGO", {});
    }
    void lineas()
    {
        QFETCH(SeleccionComparativa, s);
        QFETCH(QStringList, esperadas);
        QFETCH(QVariantMap, valores);
        // The second argument chooses the statement: false gives the monthly rows, true the
        // accumulation of one article over the year.
        const ConsultaLineas c = ConsultaComparativaVentas(s, false);
        // Every expected line, in this order, and no other block of a range.
        qsizetype desde = 0;
        // The search is for whole lines and starts after the previous match, so a line that exists
        // but comes too early fails just like a missing one. Other lines may stand in between.
        for (const QString &l : esperadas) {
            const qsizetype i = c.lineas().indexOf(l, desde);
            QVERIFY2(i >= 0, qPrintable(QStringLiteral("missing or out of place: ") + l + QStringLiteral("\n")
                                        + c.lineas().join(QLatin1Char('\n'))));
            desde = i + 1;
        }
        // The loop above cannot notice a line too many, so each of these marks must appear in the
        // statement exactly when it appears in the expected lines. For "zone" that means ZONAS is
        // there and the other six are not.
        for (const char *otro : {"ZONAS", "RUTAS", "AGV.", "TIPOSCLIENTES", "FORMASPAGO", "ALMACENES", "BLOQUEADO"}) {
            const bool esperado = esperadas.join(QLatin1Char('\n')).contains(QLatin1String(otro));
            QCOMPARE(c.lineas().join(QLatin1Char('\n')).contains(QLatin1String(otro)), esperado);
        }
        for (auto it = valores.begin(); it != valores.end(); ++it)
            QCOMPARE(c.parametro(it.key()), it.value());
        // The accumulation: no month, the article's id, no DOBLESTOCK column, no ordering.
        const ConsultaLineas a = ConsultaComparativaVentas(s, true);
        // The lines are matched whole here too. The select line ending in "ART.VOLUMEN," shows
        // that DOBLESTOCK is gone from it, and the grouping line holding the year alone shows that
        // the month is gone.
        const QStringList la = a.lineas();
        QVERIFY(!la.join(QLatin1Char('\n')).contains(QStringLiteral("MONTH")));
        QVERIFY(la.contains(QStringLiteral("ART.IDARTICULOS, ART.CODIGO, ART.NOMBRE, ART.GAMA, ART.VOLUMEN,")));
        // The article condition must come straight after the WHERE line. If both were missing,
        // indexOf would give -1 on the left and 0 on the right, so the check would still fail.
        QCOMPARE(la.indexOf(QStringLiteral("      AND (ART.IDARTICULOS = :PARIDARTICULO)")),
                 la.indexOf(QStringLiteral("WHERE (AV.FECHAALBARAN BETWEEN :PARFECHAINICIO AND :PARFECHAFINAL)")) + 1);
        QVERIFY(la.contains(QStringLiteral("         EXTRACT(YEAR FROM AV.FECHAALBARAN),")));
        // Since the grouping by article is the last line, nothing such as an ORDER BY can follow
        // it.
        QVERIFY(la.last().startsWith(QStringLiteral("         ART.IDARTICULOS")));
    }

    // Each range run on company 1's notes, against the rows and sums of the lines read apart: the
    // range changes the result; a breakdown splits the rows by its code (a missing one under its
    // default), the payment method filters without splitting; the blocked customers.
    void rangos_data()
    {
        // donde and grupo are written with the aliases of kLineas, not with those of the statement
        // under test. codigos holds the distinct values expected in campoCodigo, in sorted order.
        QTest::addColumn<SeleccionComparativa>("s");
        QTest::addColumn<QString>("donde");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("campoCodigo");
        QTest::addColumn<QStringList>("codigos");
        // The monthly grouping reduced to what sets rows apart. The family is left out because the
        // article determines it. A breakdown has to add its own key, or the expected row count
        // would be too low.
        const QString mes = QStringLiteral("AR.IDARTICULOS, EXTRACT(YEAR FROM A.FECHAALBARAN), EXTRACT(MONTH FROM A.FECHAALBARAN)");
        QTest::newRow("none") << con({}) << "1 = 1" << mes << "CODIGOFAMILIA" << QStringList{"ALI", "BEB", "LIM", "SF", "VAR"};
        // The default takes part in the range like a real code. From "02" to "SZ" keeps 02, 03, 04
        // and the customers without zone, and leaves out 01.
        QTest::newRow("zone with customers without one")
            << con({{Entidad::Zonas, &R::ZonaDesde, &R::ZonaHasta, "02", "SZ"}})
            << "COALESCE(Z.CODIGO, 'SZ') BETWEEN '02' AND 'SZ'" << mes + ", C.ZONA" << "CODIGOZONA"
            << QStringList{"02", "03", "04", "SZ"};
        // The route range reaches up to its default, but only 01 and 02 are expected: within zones
        // 01 and 02 no note lacks a route.
        QTest::newRow("zone and route")
            << con({{Entidad::Zonas, &R::ZonaDesde, &R::ZonaHasta, "01", "02"},
                    {Entidad::Rutas, &R::RutaDesde, &R::RutaHasta, "01", "SR"}})
            << "COALESCE(Z.CODIGO, 'SZ') BETWEEN '01' AND '02' AND COALESCE(RU.CODIGO, 'SR') BETWEEN '01' AND 'SR'"
            << mes + ", C.ZONA, A.RUTA" << "CODIGORUTA" << QStringList{"01", "02"};
        // With both ends at the default, only the notes without a route remain, which the
        // reference states as a null code.
        QTest::newRow("route without one") << con({{Entidad::Rutas, &R::RutaDesde, &R::RutaHasta, "SR", "SR"}})
                                           << "RU.CODIGO IS NULL" << mes + ", A.RUTA" << "CODIGORUTA" << QStringList{"SR"};
        QTest::newRow("agent") << con({{Entidad::Agentes, &R::AgenteDesde, &R::AgenteHasta, "04", "SA"}})
                               << "COALESCE(AG.CODIGO, 'SA') BETWEEN '04' AND 'SA'" << mes + ", AG.IDAGENTESVENTA"
                               << "CODIGOAGENTE" << QStringList{"04", "SA"};
        QTest::newRow("customer type") << con({{Entidad::TiposClientes, &R::TipoClienteDesde, &R::TipoClienteHasta, "02", "STC"}})
                                       << "COALESCE(T.CODIGO, 'STC') BETWEEN '02' AND 'STC'" << mes + ", C.TIPOCLIENTE"
                                       << "CODIGOTIPOCLIENTE" << QStringList{"02", "03", "STC"};
        // The statement uses an inner join here and has no default, so a customer without payment
        // method drops out. The left join of kLineas agrees, because BETWEEN is not true for a
        // null code.
        QTest::newRow("payment method") << con({{Entidad::FormasPago, &R::FormaPagoDesde, &R::FormaPagoHasta, "CHQ", "R30"}})
                                        << "FP.CODIGO BETWEEN 'CHQ' AND 'R30'" << mes << "CODIGOFAMILIA"
                                        << QStringList{"ALI", "BEB", "SF"};
        QTest::newRow("warehouse without one") << con({{Entidad::Almacenes, &R::AlmacenDesde, &R::AlmacenHasta, "SA", "SA"}})
                                               << "L.ALMACEN IS NULL" << mes + ", L.ALMACEN" << "CODIGOALMACEN"
                                               << QStringList{"SA"};
        // The family and article ranges have no case in lineas_data, so only their results are
        // checked. They filter without a new grouping key: from LIM to SF leaves out ALI, BEB and
        // VAR.
        QTest::newRow("family") << con({{Entidad::Familias, &R::FamiliaDesde, &R::FamiliaHasta, "LIM", "SF"}})
                                << "COALESCE(F.CODIGO, 'SF') BETWEEN 'LIM' AND 'SF'" << mes << "CODIGOFAMILIA"
                                << QStringList{"LIM", "SF"};
        QTest::newRow("article") << con({{Entidad::Articulos, &R::ArticuloDesde, &R::ArticuloHasta, "AR0002", "AR0003"}})
                                 << "AR.CODIGO BETWEEN 'AR0002' AND 'AR0003'" << mes << "CODIGO"
                                 << QStringList{"AR0002", "AR0003"};
        QTest::newRow("blocked") << con({}, 2) << "C.BLOQUEADO_SN = 1" << mes << "CODIGO"
                                 << QStringList{"AR0002", "AR0004", "AR0005"};
        QTest::newRow("not blocked") << con({}, 1) << "C.BLOQUEADO_SN = 0" << mes << "CODIGOFAMILIA"
                                     << QStringList{"ALI", "BEB", "LIM", "SF", "VAR"};
    }
    void rangos()
    {
        QFETCH(SeleccionComparativa, s);
        QFETCH(QString, donde);
        QFETCH(QString, grupo);
        QFETCH(QString, campoCodigo);
        QFETCH(QStringList, codigos);
        // The first arg fills %1 with the company, and the second fills the %2 that remains with
        // the condition.
        const QString lineas = QString::fromLatin1(kLineas).arg(1).arg(donde);
        // Counts the groups by wrapping them in a derived table, whose column needs a name in
        // Firebird, hence X. The two-argument arg replaces both places in one pass, so the
        // inserted text is not searched for markers again.
        const int filas = int(escalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 AS X %2 GROUP BY %1)").arg(grupo, lineas)));
        const double importe = escalar(QStringLiteral("SELECT SUM(L.IMPORTELINEA) %1").arg(lineas));
        QStringList vistos;
        const auto [n, suma] = ejecutar(ConsultaComparativaVentas(s, false), QStringLiteral("IMPORTELINEA"), &vistos, campoCodigo);
        QCOMPARE(n, filas);
        QVERIFY(qAbs(suma - importe) < 1e-6);
        // The rows come in the statement's own order, which begins with the breakdown or GAMA,
        // while the expected codes are sorted.
        vistos.sort();
        QCOMPARE(vistos, codigos);
        // Makes sure that the case really leaves something out. If a range covered every line, the
        // comparisons above would also hold for a statement that ignored it.
        if (!s.Aplicados.isEmpty() || s.Bloqueados)
            QVERIFY(importe < escalar(QStringLiteral("SELECT SUM(L.IMPORTELINEA) %1").arg(QString::fromLatin1(kLineas).arg(1).arg("1 = 1"))));
    }

    // The names of the defaults where a breakdown is missing.
    void nombresPorDefecto()
    {
        // The zone range admits only customers without zone. The others run from "" past their
        // defaults, so they exclude nothing but still bring in their code and name columns.
        const SeleccionComparativa s =
            con({{Entidad::Zonas, &R::ZonaDesde, &R::ZonaHasta, "SZ", "SZ"}, {Entidad::Rutas, &R::RutaDesde, &R::RutaHasta, "", "ZZ"},
                 {Entidad::Agentes, &R::AgenteDesde, &R::AgenteHasta, "", "ZZ"},
                 {Entidad::TiposClientes, &R::TipoClienteDesde, &R::TipoClienteHasta, "", "ZZZ"},
                 {Entidad::Almacenes, &R::AlmacenDesde, &R::AlmacenHasta, "", "ZZ"}});
        data::IBQuery q;
        q.setDatabase(m_db.get());
        ConsultaComparativaVentas(s, false).aplicar(q);
        q.setParam(QStringLiteral("PARFECHAINICIO"), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        q.setParam(QStringLiteral("PARFECHAFINAL"), QDateTime(QDate(2100, 1, 1), QTime(0, 0)));
        q.open();
        // Without this check an empty result would skip the loop and the test would say nothing
        // about the names.
        QVERIFY(!q.eof());
        for (q.first(); !q.eof(); q.next()) {
            QCOMPARE(q.fieldByName(QStringLiteral("CODIGOZONA"))->asString(), QStringLiteral("SZ"));
            QCOMPARE(q.fieldByName(QStringLiteral("NOMBREZONA"))->asString(), QStringLiteral("Sin Zona"));
            // Only the code and the name get a default. The id column comes straight from the
            // customer and stays null.
            QVERIFY(q.fieldByName(QStringLiteral("ZONA"))->isNull());
        }
        // Note 9 (no zone) carries AR0004 only.
        QCOMPARE(ejecutar(ConsultaComparativaVentas(s, false), QStringLiteral("IMPORTELINEA")).first, 1);
        const std::pair<const char *, const char *> otros[] = {{"CODIGORUTA", "NOMBRERUTA"}, {"CODIGOAGENTE", "NOMBREAGENTE"},
                                                               {"CODIGOTIPOCLIENTE", "NOMBRETIPOCLIENTE"},
                                                               {"CODIGOALMACEN", "NOMBREALMACEN"}, {"CODIGOFAMILIA", "NOMBREFAMILIA"}};
        // "SA" can stand only once in this map and is given to the agent. The warehouse, with the
        // same code but the name "Sin Almacen", is handled by its column in the loop below.
        const QMap<QString, QString> defectos = {{"SR", "Sin Ruta"}, {"SA", "Sin Agente"}, {"STC", "Sin Tipo Cliente"},
                                                 {"SF", "Sin Familia"}};
        // Over every note, each default shows with its name.
        SeleccionComparativa todos = s;
        todos.ZonaDesde = QString();
        todos.ZonaHasta = QStringLiteral("ZZ");
        // The same query object gets another statement next, so the result that is still open is
        // closed first.
        q.close();
        ConsultaComparativaVentas(todos, false).aplicar(q);
        q.setParam(QStringLiteral("PARFECHAINICIO"), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        q.setParam(QStringLiteral("PARFECHAFINAL"), QDateTime(QDate(2100, 1, 1), QTime(0, 0)));
        q.open();
        QSet<QString> vistos;
        for (q.first(); !q.eof(); q.next())
            for (const auto &[codigo, nombre] : otros) {
                const QString c = q.fieldByName(QLatin1String(codigo))->asString();
                const QString n = q.fieldByName(QLatin1String(nombre))->asString();
                if (QLatin1String(codigo) == QLatin1String("CODIGOALMACEN") && c == QStringLiteral("SA")) {
                    QCOMPARE(n, QStringLiteral("Sin Almacen"));
                    vistos.insert(QStringLiteral("almacen"));
                } else if (defectos.contains(c)) {
                    QCOMPARE(n, defectos.value(c));
                    vistos.insert(c);
                }
            }
        // Each default must have been met at least once, since the loop checks only those it
        // happens to find. The outer parentheses keep the macro from splitting its arguments at
        // the commas in the braces.
        QCOMPARE(vistos, (QSet<QString>{"SR", "SA", "STC", "SF", "almacen"}));
    }

    // Only the company's notes: company 2's figures are not company 1's.
    void empresa()
    {
        // No range and no blocked filter is set, so the company is the only thing that narrows the
        // sum, and each company is compared with its own figure.
        for (int e : {1, 2}) {
            const double importe = escalar(
                QStringLiteral("SELECT SUM(L.IMPORTELINEA) %1").arg(QString::fromLatin1(kLineas).arg(e).arg("1 = 1")));
            QVERIFY(qAbs(ejecutar(ConsultaComparativaVentas(con({}, 0, e), false), QStringLiteral("IMPORTELINEA")).second
                         - importe)
                    < 1e-6);
        }
    }

    // "Total Clientes" counts customers: AR0003 in January 2024 is on three lines of two customers.
    void totalClientes()
    {
        data::IBQuery q;
        q.setDatabase(m_db.get());
        ConsultaComparativaVentas(con({}), false).aplicar(q);
        q.setParam(QStringLiteral("PARFECHAINICIO"), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        // The end carries the last second of the day, because BETWEEN with midnight would lose
        // anything dated later on the 31st.
        q.setParam(QStringLiteral("PARFECHAFINAL"), QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
        q.open();
        bool visto = false;
        for (q.first(); !q.eof(); q.next())
            if (q.fieldByName(QStringLiteral("CODIGO"))->asString() == QStringLiteral("AR0003")) {
                // Counting without DISTINCT would give 3 here, one for each line, whereas the
                // quantity of 66 does add up all three lines.
                QCOMPARE(q.fieldByName(QStringLiteral("TOTALCLIENTES"))->asInteger(), 2);
                QCOMPARE(q.fieldByName(QStringLiteral("CANTIDADSTOCK1"))->asFloat(), 66.0);
                visto = true;
            }
        // Fails if AR0003 is not among the rows, as the checks inside the loop would then never
        // have run.
        QVERIFY(visto);
    }

    // The accumulation of one article: its sums, one row per year and breakdown.
    void acumulado()
    {
        // The range from "" to "ZZ" leaves every zone in, the default included. It is there to
        // split the accumulation by zone, not to filter it.
        const SeleccionComparativa s = con({{Entidad::Zonas, &R::ZonaDesde, &R::ZonaHasta, "", "ZZ"}});
        const auto [n, suma] = ejecutar(ConsultaComparativaVentas(s, true), QStringLiteral("CANTIDADSTOCK2"), nullptr, {}, 4);
        const QString lineas = QString::fromLatin1(kLineas).arg(1).arg("AR.IDARTICULOS = 4");
        QCOMPARE(n, int(escalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 AS X %1 GROUP BY C.ZONA, "
                                               "EXTRACT(YEAR FROM A.FECHAALBARAN))")
                                    .arg(lineas))));
        // A single row would not show that the accumulation is split by zone and year, so the data
        // has to give several.
        QVERIFY(n > 1);
        QVERIFY(qAbs(suma - escalar(QStringLiteral("SELECT SUM(L.CANTIDADSTOCK2) %1").arg(lineas))) < 1e-6);
    }

    // The periods: whole months, the end at 23:59:59; year N-1 one year back (29 February becomes
    // the 28th) or the explicit period whatever year N is.
    void periodos_data()
    {
        QTest::addColumn<QDate>("desdeN");
        QTest::addColumn<QDate>("hastaN");
        QTest::addColumn<QDate>("desdeN1");
        QTest::addColumn<QDate>("hastaN1");
        QTest::addColumn<QDateTime>("inicioN");
        QTest::addColumn<QDateTime>("finN");
        QTest::addColumn<QDateTime>("inicioN1");
        QTest::addColumn<QDateTime>("finN1");
        // With fin set the time is 23:59:59, the last second of the day, otherwise midnight.
        auto dt = [](int y, int m, int d, bool fin = false) { return QDateTime(QDate(y, m, d), fin ? QTime(23, 59, 59) : QTime(0, 0)); };
        // An invalid QDate for year N-1 asks for a period derived from year N. The days given are
        // widened to months: 15 January to 10 March 2024 becomes 1 January to 31 March, and the
        // same in 2023.
        QTest::newRow("specified days") << QDate(2024, 1, 15) << QDate(2024, 3, 10) << QDate() << QDate() << dt(2024, 1, 1)
                                        << dt(2024, 3, 31, true) << dt(2023, 1, 1) << dt(2023, 3, 31, true);
        // The end of year N is moved back one year and not worked out again as a month end: 28
        // February 2013 gives 28 February 2012, although that month has 29 days.
        QTest::newRow("February 2013") << QDate(2013, 2, 1) << QDate(2013, 2, 28) << QDate() << QDate() << dt(2013, 2, 1)
                                       << dt(2013, 2, 28, true) << dt(2012, 2, 1) << dt(2012, 2, 28, true);
        QTest::newRow("February 2012") << QDate(2012, 2, 1) << QDate(2012, 2, 29) << QDate() << QDate() << dt(2012, 2, 1)
                                       << dt(2012, 2, 29, true) << dt(2011, 2, 1) << dt(2011, 2, 28, true);
        QTest::newRow("December") << QDate(2024, 12, 1) << QDate(2024, 12, 5) << QDate() << QDate() << dt(2024, 12, 1)
                                  << dt(2024, 12, 31, true) << dt(2023, 12, 1) << dt(2023, 12, 31, true);
        // An explicit period is widened to whole months too, so 10 and 11 February 2019 become the
        // whole of that month.
        QTest::newRow("explicit year N-1") << QDate(2024, 3, 1) << QDate(2024, 3, 31) << QDate(2019, 2, 10)
                                           << QDate(2019, 2, 11) << dt(2024, 3, 1) << dt(2024, 3, 31, true)
                                           << dt(2019, 2, 1) << dt(2019, 2, 28, true);
    }
    void periodos()
    {
        QFETCH(QDate, desdeN);
        QFETCH(QDate, hastaN);
        QFETCH(QDate, desdeN1);
        QFETCH(QDate, hastaN1);
        QFETCH(QDateTime, inicioN);
        QFETCH(QDateTime, finN);
        QFETCH(QDateTime, inicioN1);
        QFETCH(QDateTime, finN1);
        // The year passed for N-1 is always the one before N. In the explicit case that is 2023
        // while 2019 is expected, which shows that given dates win over the year.
        const PeriodosComparativa p = CalcularPeriodosComparativa(desdeN, hastaN, desdeN1, hastaN1, desdeN.year(), desdeN.year() - 1);
        QCOMPARE(p.inicioN, inicioN);
        QCOMPARE(p.finN, finN);
        QCOMPARE(p.inicioN1, inicioN1);
        QCOMPARE(p.finN1, finN1);
    }

    // The period choices: months (February of a leap year), quarters, halves, the whole year.
    void eleccion()
    {
        // Each entry holds the kind, index, year and expected days. Kind 0 is a month, 1 a
        // quarter, 2 a half and 3 the whole year, and the index counts from 0. Kind 1 with index 3
        // starts in month 3 * 3 + 1 = 10, and kind 2 with index 1 in month 6 + 1 = 7.
        const QList<std::tuple<int, int, int, QDate, QDate>> casos = {
            {0, 1, 2024, QDate(2024, 2, 1), QDate(2024, 2, 29)},   {0, 1, 2023, QDate(2023, 2, 1), QDate(2023, 2, 28)},
            {0, 11, 2024, QDate(2024, 12, 1), QDate(2024, 12, 31)}, {1, 1, 2023, QDate(2023, 4, 1), QDate(2023, 6, 30)},
            {1, 3, 2023, QDate(2023, 10, 1), QDate(2023, 12, 31)},  {2, 0, 2023, QDate(2023, 1, 1), QDate(2023, 6, 30)},
            {2, 1, 2023, QDate(2023, 7, 1), QDate(2023, 12, 31)},   {3, 0, 2023, QDate(2023, 1, 1), QDate(2023, 12, 31)}};
        for (const auto &[tipo, indice, anio, desde, hasta] : casos) {
            const DiasPeriodo d = DiasDeEleccion(tipo, indice, anio);
            QCOMPARE(d.desde, desde);
            QCOMPARE(d.hasta, hasta);
        }
    }

    void mesesYPorcentaje()
    {
        QCOMPARE(NombreMesComparativa(1), QStringLiteral("ENERO"));
        QCOMPARE(NombreMesComparativa(5), QStringLiteral("MAY0"));
        QCOMPARE(NombreMesComparativa(12), QStringLiteral("DICIEMBRE"));
        // Months count from 1 to 12, and a number outside that range gives an empty name.
        QCOMPARE(NombreMesComparativa(0), QString());
        QCOMPARE(NombreMesComparativa(13), QString());
        // The difference is relative to the second value: (15 - 10) / 10 is 50 percent, and
        // falling from 10 to 0 is -100.
        QCOMPARE(PorcentajeDiferencia(15, 10), 50.0);
        QCOMPARE(PorcentajeDiferencia(0, 10), -100.0);
        // A second value of zero cannot be divided by, and the result is then fixed at 100, even
        // when both values are zero.
        QCOMPARE(PorcentajeDiferencia(10, 0), 100.0);
        QCOMPARE(PorcentajeDiferencia(0, 0), 100.0);
    }

    // The sort keys and the ordering text follow the used ranges.
    void orden()
    {
        // Family and article close every list, after the keys of the used ranges. The label joins
        // its parts with commas and puts " y " before the last. In the third case the warehouse
        // range is used but adds neither a key nor a label.
        const QList<std::tuple<SeleccionComparativa, QStringList, QString>> casos = {
            {con({}), {"CODIGOFAMILIA_ECFM", "CODIGOARTICULO_ECFM"}, u("Cód. Familia y Cód. Artículo")},
            {con({{Entidad::Zonas, &R::ZonaDesde, &R::ZonaHasta, "", ""}, {Entidad::Rutas, &R::RutaDesde, &R::RutaHasta, "", ""}}),
             {"CODIGOZONA_ECFM", "CODIGORUTA_ECFM", "CODIGOFAMILIA_ECFM", "CODIGOARTICULO_ECFM"},
             u("Cód. Zona, Cód. Ruta, Cód. Familia y Cód. Artículo")},
            {con({{Entidad::Agentes, &R::AgenteDesde, &R::AgenteHasta, "", ""},
                  {Entidad::Almacenes, &R::AlmacenDesde, &R::AlmacenHasta, "", ""}}),
             {"CODIGOAGENTE_ECFM", "CODIGOFAMILIA_ECFM", "CODIGOARTICULO_ECFM"},
             u("Cód. Agente, Cód. Familia y Cód. Artículo")}};
        for (const auto &[s, claves, etiqueta] : casos) {
            QCOMPARE(ClavesOrdenComparativa(s), claves);
            QCOMPARE(EtiquetaOrdenComparativa(s), etiqueta);
        }
    }
};

// Supplies main and runs the private slots in the order they are declared. The class with Q_OBJECT
// is defined in this source and not in a header, so the moc output is included here, after the
// definition.
QTEST_MAIN(tst_ConsultaComparativaVentas)
#include "tst_consultacomparativaventas.moc"
