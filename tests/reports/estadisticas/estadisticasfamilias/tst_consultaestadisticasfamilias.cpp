/*
 * Checks the SQL that ConsultaEstadisticasFamilias, ConstruirOrderBy and OrderByArticulos build,
 * running it on a Firebird copy of the sample database. initTestCase fills the article-level rows
 * and then opens the one connection that the later tests share and only read. Most tests build a
 * selection with base(), run it through ejecutar() and compare the result with contar(), which
 * counts the same table under a condition written by hand. The ordering tests compare clause text
 * exactly, and ordenEnFilas then checks that such clauses really sort the rows.
 */
#include "platform/firebird/attachment.h"
#include "platform/firebird/transaction.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibquery.h"
#include "reports/estadisticas/estadisticasfamilias/consultaestadisticasfamilias.h"
#include "tests/support/testdatabase.h"

#include <QTest>

#include <functional>
#include <memory>

// Lets QTest::addColumn and QFETCH carry the selection inside a QVariant; rangos_data does not
// compile without it.
Q_DECLARE_METATYPE(SeleccionFamilias)

namespace {

// The expected ORDER BY clauses qualify their columns with the full table name, while the
// conditions given to contar() use the alias E.
const QString T = QStringLiteral("ESTADISTICA_CLI_FAM_ARTICULOS");

// The smallest selection the tests start from: company 1 of group 1, years 2023 to 2024 and
// nothing in Aplicados, so a test that needs a range must add both its entity and its ends.
SeleccionFamilias base(ModoFamilias modo = ModoFamilias::Familias, bool consolidar = false)
{
    SeleccionFamilias s;
    s.Modo = modo;
    s.AnioDesde = 2023;
    s.AnioHasta = 2024;
    s.Consolidar = consolidar;
    s.Empresa = 1;
    s.GrupoEmpresas = 1;
    return s;
}

} // namespace

// The statements of the customer/family statistics: their measures in order, each range, the
// years and the scope run on the sample statistics against counts read apart (dropping a
// condition changes the count), the consolidated grouping, and the ORDER BY of each ordering.
class tst_ConsultaEstadisticasFamilias : public QObject
{
    Q_OBJECT

    std::unique_ptr<data::IBDatabase> m_db;

    // The rows of a statement: company, customer code, and the year's sales.
    QList<QVariantList> ejecutar(const ConsultaLineas &c, const QStringList &campos)
    {
        // The database has to be set and the statement loaded by aplicar() before open(); rows are
        // copied out because the query dies with this call.
        data::IBQuery q;
        q.setDatabase(m_db.get());
        c.aplicar(q);
        q.open();
        QList<QVariantList> filas;
        for (q.first(); !q.eof(); q.next()) {
            // Values follow the order of campos, so callers read f[0], f[1] and so on by the
            // position of the name they asked for.
            QVariantList f;
            for (const QString &campo : campos)
                f << q.fieldByName(campo)->value();
            filas << f;
        }
        return filas;
    }
    int contar(const QString &donde)
    {
        // The condition is pasted into the statement as text, so it must use the aliases E and EM.
        // The join with EMPRESAS is there for conditions on EM.GRUPOEMPRESAS, a column the
        // statistics table is not asked for.
        data::IBQuery q;
        q.setDatabase(m_db.get());
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM ESTADISTICA_CLI_FAM_ARTICULOS E JOIN EMPRESAS EM ON "
                                "EM.IDEMPRESAS = E.IDEMPRESA_ECFM WHERE ")
                 + donde);
        q.open();
        return q.field(0)->asInteger();
    }

private slots:
    void initTestCase()
    {
        // The statements read what a view's regeneration leaves; here the article level of every
        // company, which the article view writes, beside the family level the sample holds (the
        // family view's): each mode reads the rows of its own level.
        const QString fichero = testdb::copyOfTemplate();
        {
            // This block closes the attachment, after its transaction, before openDatabase() below
            // opens the same file.
            fb::Attachment db;
            db.open(testdb::settingsFor(fichero, testdb::Road::Embedded));
            fb::Transaction tr(db);
            tr.start();
            // The loop calls the procedure once for every row of EMPRESAS, because the
            // consolidated tests need article rows of several companies and not just of company 1.
            db.executeImmediate(tr, QStringLiteral("EXECUTE BLOCK AS DECLARE E INTEGER; BEGIN FOR SELECT IDEMPRESAS FROM "
                                                   "EMPRESAS INTO :E DO EXECUTE PROCEDURE "
                                                   "PRCARGARESTADISTICACLIFAMARTMES(:E, '', '', 1, '', '', '', '', 1, 1, "
                                                   "2000, 2100); END"));
            // Without the commit the connection opened below would not see the article rows, and
            // every mode 1 count would be compared on missing data.
            tr.commit();
        }
        m_db = testdb::openDatabase(fichero);
    }
    void cleanupTestCase() { m_db.reset(); }

    // Mode 0 reads 65 measures and mode 1 211, in their order, and the query gives them all.
    void medidas()
    {
        const QStringList f = MedidasFamilias(ModoFamilias::Familias);
        // A measure takes 13 columns, twelve months and the year, so 65 is five measures: the
        // first fills 0 to 12 and the second starts at 13.
        QCOMPARE(f.size(), 65);
        QCOMPARE(f.first(), QStringLiteral("CANTIDAD_CAJAS_ENE_ECFM"));
        QCOMPARE(f[12], QStringLiteral("CANTIDAD_CAJAS_ANIO_ECFM"));
        QCOMPARE(f[13], QStringLiteral("CANTIDAD_STOCK1_ENE_ECFM"));
        QCOMPARE(f.last(), QStringLiteral("IMPORTEVENTA_ANIO_ECFM"));
        const QStringList a = MedidasFamilias(ModoFamilias::Articulos);
        // Three lone ANYO columns break the rhythm of 13: 39 comes after three blocks, 118 after
        // six more (40 + 78), 184 after five more (119 + 65), and two last blocks from 185 end at
        // 211.
        QCOMPARE(a.size(), 211);
        QCOMPARE(a[39], QStringLiteral("CANTIDAD_LITROS_ANYO_ECFM"));
        QCOMPARE(a[40], QStringLiteral("COSTEVENTA_ENE_ECFM"));
        QCOMPARE(a[66], QStringLiteral("IMPORTEDTOVENTA_ENE_ECFM"));
        QCOMPARE(a[118], QStringLiteral("DEV_CANTIDAD_LITROS_ANYO_ECFM"));
        QCOMPARE(a[184], QStringLiteral("PROM_CANTIDAD_LITROS_ANYO_ECFM"));
        QCOMPARE(a.last(), QStringLiteral("PROM_IMPORTEVENTA_ANIO_ECFM"));
        // Both modes are run with and without consolidation, since a grouped statement has to give
        // the same columns under the same names.
        for (ModoFamilias m : {ModoFamilias::Familias, ModoFamilias::Articulos}) {
            for (bool consolidar : {false, true}) {
                data::IBQuery q;
                q.setDatabase(m_db.get());
                ConsultaEstadisticasFamilias(base(m, consolidar), QString()).aplicar(q);
                q.open();
                const QStringList cabecera = CabeceraFamilias(m), medidas = MedidasFamilias(m);
                // The header columns come first, so measure i sits at cabecera.size() + i; the
                // exact count also rules out an extra or repeated column.
                QCOMPARE(q.fieldCount(), int(cabecera.size() + medidas.size()));
                for (int i = 0; i < medidas.size(); ++i)
                    QCOMPARE(q.field(int(cabecera.size()) + i)->fieldName(), medidas[i]);
            }
        }
    }

    // Each range a mode uses adds its condition, bound as text (an empty end compares as "");
    // the article range does nothing in mode 0; the years and the company always filter.
    void rangos_data()
    {
        QTest::addColumn<SeleccionFamilias>("s");
        QTest::addColumn<QString>("donde");
        // Part of almost every expected condition: the company and the years filter even when no
        // range is applied.
        const QString empresa = QStringLiteral("E.IDEMPRESA_ECFM = 1 AND E.ANIO_ECFM BETWEEN 2023 AND 2024");
        // Builds a selection with one range applied. The two member pointers say which pair of
        // ends to fill, so one lambda serves every entity; adding the entity to Aplicados is what
        // marks the range as in use.
        auto con = [](ModoFamilias m, Entidad e, QString RangosSeleccion::*d, QString RangosSeleccion::*h,
                      const char *desde, const char *hasta) {
            SeleccionFamilias s = base(m);
            s.Aplicados << e;
            s.*d = QLatin1String(desde);
            s.*h = QLatin1String(hasta);
            return s;
        };
        using R = RangosSeleccion;
        const auto F = ModoFamilias::Familias, A = ModoFamilias::Articulos;
        QTest::newRow("no range") << base() << empresa;
        QTest::newRow("customers") << con(F, Entidad::Clientes, &R::ClienteDesde, &R::ClienteHasta, "0000002", "0000003")
                                   << empresa + " AND E.CODIGOCLIENTE_ECFM BETWEEN '0000002' AND '0000003'";
        // An applied range with both ends empty is still a range: it asks for rows whose code is
        // the empty text, not for all customers.
        QTest::newRow("customers, empty ends") << con(F, Entidad::Clientes, &R::ClienteDesde, &R::ClienteHasta, "", "")
                                               << empresa + " AND E.CODIGOCLIENTE_ECFM = ''";
        // Equal ends are expected to select the same rows as a plain equality.
        QTest::newRow("routes") << con(F, Entidad::Rutas, &R::RutaDesde, &R::RutaHasta, "01", "01")
                                << empresa + " AND E.CODIGORUTA_ECFM = '01'";
        QTest::newRow("families") << con(F, Entidad::Familias, &R::FamiliaDesde, &R::FamiliaHasta, "A", "B")
                                  << empresa + " AND E.CODIGOFAMILIA_ECFM BETWEEN 'A' AND 'B'";
        QTest::newRow("zones") << con(F, Entidad::Zonas, &R::ZonaDesde, &R::ZonaHasta, "02", "99")
                               << empresa + " AND E.CODIGOZONA_ECFM BETWEEN '02' AND '99'";
        QTest::newRow("agents") << con(F, Entidad::Agentes, &R::AgenteDesde, &R::AgenteHasta, "01", "01")
                                << empresa + " AND E.CODIGOAGENTE_ECFM = '01'";
        QTest::newRow("articles in mode 1")
            << con(A, Entidad::Articulos, &R::ArticuloDesde, &R::ArticuloHasta, "AR0001", "AR0003")
            << empresa + " AND E.CODIGOARTICULO_ECFM BETWEEN 'AR0001' AND 'AR0003'";
        // The same ends as the row above, but in mode 0 the expected count is the one without any
        // range.
        QTest::newRow("articles in mode 0: none")
            << con(F, Entidad::Articulos, &R::ArticuloDesde, &R::ArticuloHasta, "AR0001", "AR0003") << empresa;
        // No customer condition is expected for payment methods: with ends ZZ to ZZ the count must
        // stay that of the plain selection.
        QTest::newRow("payment methods: none")
            << con(F, Entidad::FormasPago, &R::FormaPagoDesde, &R::FormaPagoHasta, "ZZ", "ZZ") << empresa;
        SeleccionFamilias anio = base();
        anio.AnioDesde = anio.AnioHasta = 2024;
        QTest::newRow("one year") << anio << "E.IDEMPRESA_ECFM = 1 AND E.ANIO_ECFM = 2024";
        // Reversed years are not swapped: from 2024 to 2023 must give no rows, which 1 = 0
        // expresses.
        SeleccionFamilias revez = base();
        revez.AnioDesde = 2024;
        revez.AnioHasta = 2023;
        QTest::newRow("years reversed") << revez << "1 = 0";
        // Consolidated, the group condition takes the place of the company one, so rows of every
        // company in group 1 count.
        QTest::newRow("the group") << base(A, true) << "EM.GRUPOEMPRESAS = 1 AND E.ANIO_ECFM BETWEEN 2023 AND 2024";
    }
    void rangos()
    {
        QFETCH(SeleccionFamilias, s);
        QFETCH(QString, donde);
        // mode 0 the family rows (article 0), mode 1 the article rows
        const int esperadas = contar(QStringLiteral("(%1) AND E.IDARTICULO_ECFM %2 0")
                                         .arg(donde, s.Modo == ModoFamilias::Articulos ? QStringLiteral("<>")
                                                                                       : QStringLiteral("=")));
        // Only the number of rows is compared, so the hand-written condition and the built
        // statement may differ in wording but must select equally many rows.
        QCOMPARE(ejecutar(ConsultaEstadisticasFamilias(s, QString()), {QStringLiteral("ANIO_ECFM")}).size(), esperadas);
        // Keeps the check from passing emptily: the expected count must be below that of the whole
        // table, or a statement that lost its conditions could still match.
        if (!s.Consolidar)
            QVERIFY(esperadas < contar(QStringLiteral("1 = 1")));
    }

    // Consolidated, every unsummed column groups, the company among them: a customer bought from
    // in two companies keeps a row in each, with its own figures.
    void consolidadoPorEmpresa()
    {
        const auto filas = ejecutar(ConsultaEstadisticasFamilias(base(ModoFamilias::Articulos, true), QString()),
                                    {QStringLiteral("IDEMPRESA_ECFM"), QStringLiteral("IDCLIENTE_ECFM"),
                                     QStringLiteral("IDARTICULO_ECFM"), QStringLiteral("ANIO_ECFM"),
                                     QStringLiteral("IMPORTEVENTA_ANIO_ECFM")});
        // The grouped statement must return as many rows as the table holds ungrouped for the
        // group, which shows that grouping merged none of them.
        QCOMPARE(filas.size(), contar(QStringLiteral("EM.GRUPOEMPRESAS = 1 AND E.IDARTICULO_ECFM <> 0")));
        QSet<int> empresas;
        QMap<QString, QSet<int>> porCliente;
        double suma = 0;
        for (const QVariantList &f : filas) {
            empresas.insert(f[0].toInt());
            // The key leaves the company out, so a customer, article and year sold by two
            // companies gives one key with a set of two, for example 2/3/2024 with companies 1 and
            // 3.
            porCliente[QStringLiteral("%1/%2/%3").arg(f[1].toInt()).arg(f[2].toInt()).arg(f[3].toInt())].insert(f[0].toInt());
            suma += f[4].toDouble();
        }
        QCOMPARE(empresas, (QSet<int>{1, 2, 3}));
        // At least one key must belong to several companies; otherwise the sample would not
        // exercise the case this test is about.
        bool enDos = false;
        for (const QSet<int> &e : porCliente)
            enDos = enDos || e.size() > 1;
        QVERIFY(enDos);
        data::IBQuery q;
        q.setDatabase(m_db.get());
        // The total is read directly from the table, so rows counted twice or lost by the grouping
        // show up as a difference in the sum.
        q.setSql(QStringLiteral("SELECT SUM(E.IMPORTEVENTA_ANIO_ECFM) FROM ESTADISTICA_CLI_FAM_ARTICULOS E JOIN "
                                "EMPRESAS EM ON EM.IDEMPRESAS = E.IDEMPRESA_ECFM WHERE EM.GRUPOEMPRESAS = 1 AND E.IDARTICULO_ECFM <> 0"));
        q.open();
        QVERIFY(qAbs(q.field(0)->asFloat() - suma) < 1e-6);
        // consolidated, the years still bound the rows
        SeleccionFamilias uno = base(ModoFamilias::Articulos, true);
        uno.AnioDesde = uno.AnioHasta = 2024;
        const auto de2024 = ejecutar(ConsultaEstadisticasFamilias(uno, QString()), {QStringLiteral("ANIO_ECFM")});
        QCOMPARE(de2024.size(), contar(QStringLiteral("EM.GRUPOEMPRESAS = 1 AND E.IDARTICULO_ECFM <> 0 AND E.ANIO_ECFM = 2024")));
        // The 2024 rows must be some but not all of the rows of both years, or the year condition
        // would prove nothing.
        QVERIFY(!de2024.isEmpty() && de2024.size() < filas.size());
    }

    // The clause of each ordering list, and the default of each mode and grouping.
    void orderBy_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("desc");
        QTest::addColumn<bool>("consolidado");
        QTest::addColumn<QString>("clausula");
        // Tail of the clause when a customer column is among the chosen items; without one, the
        // customer code is added in the chosen direction and the tail also carries the family, as
        // in resto. The tail stays ascending even when the direction is descending.
        const QString anioDoc = QStringLiteral(", %1.ANIO_ECFM, %1.DOCUMENTOINTERNO_ECFM ASC").arg(T);
        const QString resto = QStringLiteral(", %1.ANIO_ECFM, %1.CODIGOFAMILIA_ECFM, %1.DOCUMENTOINTERNO_ECFM ASC").arg(T);
        // With no items there is no clause at all, not even the fixed tail.
        QTest::newRow("none") << QStringList() << true << false << QString();
        QTest::newRow("route and customer, desc")
            << QStringList{"Cod Ruta", "Cod Cliente"} << true << false
            << "ORDER BY " + T + ".CODIGORUTA_ECFM DESC ," + T + ".CODIGOCLIENTE_ECFM DESC " + anioDoc;
        QTest::newRow("zone and customer, asc")
            << QStringList{"Cod Zona", "Cod Cliente"} << false << false
            << "ORDER BY " + T + ".CODIGOZONA_ECFM ASC ," + T + ".CODIGOCLIENTE_ECFM ASC " + anioDoc;
        QTest::newRow("agent and customer (the default), desc")
            << QStringList{"Cod Agente Cliente", "Cod Cliente"} << true << false
            << "ORDER BY " + T + ".CODIGOAGENTE_ECFM DESC ," + T + ".CODIGOCLIENTE_ECFM DESC " + anioDoc;
        QTest::newRow("family, no customer")
            << QStringList{"Cod Familia"} << true << false
            << "ORDER BY " + T + ".CODIGOFAMILIA_ECFM DESC ," + T + ".CODIGOCLIENTE_ECFM DESC " + resto;
        QTest::newRow("agent name, no customer")
            << QStringList{"Nombre Agente Cliente"} << true << false
            << "ORDER BY " + T + ".NOMBREAGENTE_ECFM DESC ," + T + ".CODIGOCLIENTE_ECFM DESC " + resto;
        // The total carries no direction word, so it sorts ascending even with desc true, while
        // the customer name after it takes DESC.
        QTest::newRow("total per company, ascending whatever the direction")
            << QStringList{"Total Ventas", "Nombre Cliente"} << true << false
            << "ORDER BY " + T + ".IMPORTEVENTA_ANIO_ECFM," + T + ".NOMBRECLIENTE_ECFM DESC " + anioDoc;
        // When consolidated the total gives no term, so nothing precedes the customer code and the
        // clause begins with a space.
        QTest::newRow("total consolidated: no term")
            << QStringList{"Total Ventas"} << true << true
            << " ORDER BY " + T + ".CODIGOCLIENTE_ECFM DESC " + resto;
    }
    void orderBy()
    {
        QFETCH(QStringList, items);
        QFETCH(bool, desc);
        QFETCH(bool, consolidado);
        QFETCH(QString, clausula);
        // An exact text comparison: the spaces before commas and at the ends of terms count too.
        QCOMPARE(ConstruirOrderBy(items, desc, consolidado), clausula);
    }

    void ordenPorAgrupacion_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("agrupacion");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<int>("bandera");
        QTest::newRow("0, agent") << 0 << 0 << QStringList{"Cod Agente Cliente", "Cod Cliente"} << "Por Agente y Cliente" << 0;
        QTest::newRow("0, zone") << 0 << 1 << QStringList{"Cod Zona", "Cod Cliente"} << "Por Zona y Cliente" << 1;
        QTest::newRow("0, route") << 0 << 2 << QStringList{"Cod Ruta", "Cod Cliente"} << "Por Ruta y Cliente" << 2;
        // Grouping 2 means the route in mode 0, but here the items and label are those of mode 1
        // and -1 stands for no grouping flag.
        QTest::newRow("1") << 1 << 2 << QStringList{"Cod Cliente", "Cod Familia"}
                           << QString::fromUtf8("Por Cliente, Familia y Artículo") << -1;
    }
    void ordenPorAgrupacion()
    {
        QFETCH(int, modo);
        QFETCH(int, agrupacion);
        QFETCH(QStringList, items);
        QFETCH(QString, etiqueta);
        QFETCH(int, bandera);
        const OrdenAgrupacion o = OrdenPorAgrupacion(ModoFamilias(modo), agrupacion);
        QCOMPARE(o.items, items);
        QCOMPARE(o.etiqueta, etiqueta);
        QCOMPARE(o.agrupacion, bandera);
    }

    // The clauses order the rows: route and customer descending, then year and document flag
    // ascending; mode 1's direction moves only the article code.
    void ordenEnFilas()
    {
        SeleccionFamilias s = base();
        const auto filas = ejecutar(ConsultaEstadisticasFamilias(s, ConstruirOrderBy({"Cod Ruta", "Cod Cliente"}, true, false)),
                                    {QStringLiteral("CODIGORUTA_ECFM"), QStringLiteral("CODIGOCLIENTE_ECFM"),
                                     QStringLiteral("ANIO_ECFM"), QStringLiteral("DOCUMENTOINTERNO_ECFM")});
        QVERIFY(filas.size() > 5);
        QStringList vistas;
        for (int i = 1; i < filas.size(); ++i) {
            const QVariantList &a = filas[i - 1], &b = filas[i];
            const QString ra = a[0].toString(), rb = b[0].toString(), ca = a[1].toString(), cb = b[1].toString();
            // Compares neighbours as a tuple: a later route decides nothing more, an equal one
            // passes on to the customer, then to the year. Years may tie because one customer and
            // year can have rows of several families.
            QVERIFY2(ra > rb || (ra == rb && (ca > cb || (ca == cb && a[2].toInt() <= b[2].toInt()))),
                     qPrintable(ra + "/" + ca + " before " + rb + "/" + cb));
        }
        // First and last row must differ in route or customer, otherwise rows that are all alike
        // would pass the loop above.
        QVERIFY(filas.first()[0].toString() > filas.last()[0].toString()
                || filas.first()[1].toString() > filas.last()[1].toString());

        for (bool desc : {false, true}) {
            SeleccionFamilias a = base(ModoFamilias::Articulos);
            const auto f = ejecutar(ConsultaEstadisticasFamilias(a, OrderByArticulos(desc)),
                                    {QStringLiteral("CODIGOCLIENTE_ECFM"), QStringLiteral("ANIO_ECFM"),
                                     QStringLiteral("DOCUMENTOINTERNO_ECFM"), QStringLiteral("CODIGOFAMILIA_ECFM"),
                                     QStringLiteral("CODIGOARTICULO_ECFM")});
            int pares = 0;
            for (int i = 1; i < f.size(); ++i) {
                // The customer stays ascending in both passes; only the article comparison below
                // looks at desc.
                QVERIFY(f[i - 1][0].toString() <= f[i][0].toString());
                // Article codes are comparable only between neighbours equal in customer, year,
                // document flag and family. There the order must be strict, so a repeated article
                // fails as well.
                if (f[i - 1][0] == f[i][0] && f[i - 1][1] == f[i][1] && f[i - 1][2] == f[i][2] && f[i - 1][3] == f[i][3]) {
                    ++pares;
                    QVERIFY(desc ? f[i - 1][4].toString() > f[i][4].toString() : f[i - 1][4].toString() < f[i][4].toString());
                }
            }
            // Ensures at least one such pair was met, so the direction was really tested.
            QVERIFY(pares > 0);
        }
    }
};

// No widgets are used here, so a core application is enough. The moc include after it is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_ConsultaEstadisticasFamilias)
#include "tst_consultaestadisticasfamilias.moc"
