/*
 * Exercises the pre-order listing against a database copy, together with the date arithmetic,
 * generation values and messages that need no rows. The copy is prepared, filled and given a
 * session once, before the first test, and later tests only read it. Listing tests build a
 * statement, run it on the data module's shared query through ids() and compare the row ids in
 * order. Reference lookups go through referencias(), which opens its own query on the same
 * connection and sorts what it reads. Tests with a matching _data slot run once per row of that
 * table.
 */
#include "core/components/tqnibquery.h"
#include "core/modules/tdatoscompras.h"
#include "platform/dataset/field.h"
#include "reports/compras/prepedidoscompra/consultaprepedidos.h"
#include "reports/compras/prepedidoscompra/periodosprepedidos.h"
#include "tests/core/modules/entornomodulos.h"

#include <QTest>

// Pre-order rows of company 1 beside the sample's: DEMO (user 2) has three new rows (9001, 9002,
// 9011, whose group, family and article orders all differ), two saved under "R1" (9003 pending,
// 9004 made into order 77) and one under "R2"; ANA (user 3) and company 2 have rows of every
// kind that DEMO in company 1 must never see.
const char *const kFilas[] = {
    "INSERT INTO PRE_PEDIDOSCOMPRA (IDPRE_PEDIDOSCOMPRA, IDEMPRESA, IDUSUARIOALTA, CODIGO_GRUPOFAMILIA, CODIGO_FAMILIA,"
    " CODIGO_ARTICULO, REFERENCIA_PREPEDIDO, IDPEDIDOCOMPRA, STOCK_A_PEDIR1)"
    " SELECT ID, EMPRESA, USUARIO, G, F, A, R, P, 1 FROM ("
    "  SELECT 9001 AS ID, 1 AS EMPRESA, 2 AS USUARIO, 'G1' AS G, 'F2' AS F, 'AR0002' AS A,"
    "   CAST(NULL AS VARCHAR(25)) AS R, CAST(NULL AS INTEGER) AS P FROM RDB$DATABASE"
    "  UNION ALL SELECT 9002, 1, 2, 'G2', 'F1', 'AR0001', NULL, NULL FROM RDB$DATABASE"
    "  UNION ALL SELECT 9011, 1, 2, 'G1', 'F1', 'AR0003', NULL, NULL FROM RDB$DATABASE"
    "  UNION ALL SELECT 9003, 1, 2, 'G1', 'F1', 'AR0001', 'R1', NULL FROM RDB$DATABASE"
    "  UNION ALL SELECT 9004, 1, 2, 'G1', 'F1', 'AR0001', 'R1', 77 FROM RDB$DATABASE"
    "  UNION ALL SELECT 9008, 1, 2, 'G1', 'F1', 'AR0001', 'R2', NULL FROM RDB$DATABASE"
    "  UNION ALL SELECT 9005, 1, 3, 'G1', 'F1', 'AR0001', NULL, NULL FROM RDB$DATABASE"
    "  UNION ALL SELECT 9012, 1, 3, 'G1', 'F1', 'AR0001', 'R1', NULL FROM RDB$DATABASE"
    "  UNION ALL SELECT 9009, 1, 3, 'G1', 'F1', 'AR0001', 'R1', 77 FROM RDB$DATABASE"
    "  UNION ALL SELECT 9006, 2, 2, 'G1', 'F1', 'AR0001', NULL, NULL FROM RDB$DATABASE"
    "  UNION ALL SELECT 9007, 2, 2, 'G1', 'F1', 'AR0001', 'R1', NULL FROM RDB$DATABASE"
    "  UNION ALL SELECT 9013, 2, 2, 'G1', 'F1', 'AR0001', 'R9', NULL FROM RDB$DATABASE"
    "  UNION ALL SELECT 9010, 2, 2, 'G1', 'F1', 'AR0001', 'R1', 77 FROM RDB$DATABASE) X",
};

// Qt Test runs the private slots in declaration order, with initTestCase first and cleanupTestCase
// last. The two helpers sit outside the slots section, so they are not taken for tests.
class tst_ConsultaPrePedidos : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;

    // The ids a statement lists on the copy, in its order.
    QList<int> ids(const ConsultaLineas &c)
    {
        // This is the data module's own query, not a copy, so it is closed before its statement
        // changes. A QCOMPARE that fails returns at once and may have left it open in an earlier
        // test.
        TqnIBQuery &q = *DatosCompras->qListadoPrepedidosCompra;
        q.close();
        c.aplicar(q);
        q.open();
        QList<int> l;
        // Rows are taken as they arrive and not sorted here: the callers compare the list position
        // by position, which is what checks the ORDER BY.
        for (q.first(); !q.eof(); q.next())
            l << q.fieldByName("IDPRE_PEDIDOSCOMPRA")->asInteger();
        q.close();
        return l;
    }

    // Runs a lookup whose first column is the reference and which takes both PARUSUARIO and
    // PAREMPRESA. The result is sorted, so the expected lists do not depend on the order in which
    // the rows come back.
    QStringList referencias(const QStringList &sql, int usuario, int empresa)
    {
        // A local query keeps the lookup away from the shared listing query, while the borrowed
        // database and transaction make it read through the same connection.
        TqnIBQuery q;
        q.setDatabase(DatosCompras->qListadoPrepedidosCompra->database());
        q.setTransaction(DatosCompras->qListadoPrepedidosCompra->transaction());
        q.setSql(sql.join('\n'));
        q.setParam("PARUSUARIO", usuario);
        q.setParam("PAREMPRESA", empresa);
        q.open();
        QStringList l;
        for (q.first(); !q.eof(); q.next()) {
            QString r = q.field(0)->asString();
            // Pending lookups have no order column, so its presence is tested before reading it.
            // With it, row 9004 becomes "R1#77", tying the reference to its order.
            if (q.findField("IDPEDIDOCOMPRA"))
                r += "#" + q.fieldByName("IDPEDIDOCOMPRA")->asString();
            l << r;
        }
        l.sort();
        return l;
    }

private slots:
    // One copy for the whole program: no test writes to it.
    void initTestCase()
    {
        m_entorno.preparar();
        // kFilas holds a single INSERT, so index 0 loads all the rows; a second statement added to
        // the array would need its own call. The first SELECT names the columns and casts the
        // nulls, so new rows belong after it.
        m_entorno.ejecutar(kFilas[0]);
        m_entorno.abrirSesion(1);
    }
    void cleanupTestCase() { m_entorno.liberar(); }

    // Moving by months and years drops the time, cuts the day to the month's end and February
    // to the 28th, and a month past December moves into the next year.
    void desplazarFecha_data()
    {
        // The names and types here must match the QFETCH calls of the slot without _data, and the
        // values of a row must follow this column order.
        QTest::addColumn<QDateTime>("fecha");
        QTest::addColumn<int>("meses");
        QTest::addColumn<int>("anios");
        QTest::addColumn<QDate>("esperada");
        // The time of day is deliberately not midnight, so that rows using this value also show
        // that it plays no part in the resulting date.
        const QDateTime mayo31(QDate(2025, 5, 31), QTime(17, 45, 12));
        QTest::newRow("31 mayo + 1 mes") << mayo31 << 1 << 0 << QDate(2025, 6, 30);
        QTest::newRow("31 mayo, año antes") << mayo31 << 0 << -1 << QDate(2024, 5, 31);
        // The day is only ever cut, not stretched to the month's end: the 30th stays the 30th.
        QTest::newRow("30 junio, año antes") << QDateTime(QDate(2025, 6, 30), QTime(0, 0)) << 0 << -1 << QDate(2024, 6, 30);
        QTest::newRow("29 febrero, año antes") << QDateTime(QDate(2024, 2, 29), QTime(9, 0)) << 0 << -1 << QDate(2023, 2, 28);
        // A shift of zero is not neutral: 29 February 2024 still becomes the 28th, although that
        // year has a 29th.
        QTest::newRow("29 febrero, mismo año") << QDateTime(QDate(2024, 2, 29), QTime(9, 0)) << 0 << 0 << QDate(2024, 2, 28);
        // QDate::addMonths would give 29 February 2024 here, so it cannot replace DesplazarFecha
        // without changing this result.
        QTest::newRow("31 enero bisiesto + 1 mes") << QDateTime(QDate(2024, 1, 31), QTime(8, 0)) << 1 << 0 << QDate(2024, 2, 28);
        // Month 8 + 6 = 14 becomes month 2 of 2025, and day 31 is then cut to 28 for the month
        // reached, not for the starting one.
        QTest::newRow("31 agosto + 6 meses") << QDateTime(QDate(2024, 8, 31), QTime(8, 0)) << 6 << 0 << QDate(2025, 2, 28);
        QTest::newRow("30 noviembre + 3 meses") << QDateTime(QDate(2024, 11, 30), QTime(8, 0)) << 3 << 0 << QDate(2025, 2, 28);
        // 10 + 3 = 13 becomes January 2025, which has 31 days, so the day survives the change of
        // year.
        QTest::newRow("31 octubre + 3 meses") << QDateTime(QDate(2024, 10, 31), QTime(8, 0)) << 3 << 0 << QDate(2025, 1, 31);
        QTest::newRow("12 Meses") << mayo31 << 0 << 1 << QDate(2026, 5, 31);
    }
    void desplazarFecha()
    {
        QFETCH(QDateTime, fecha);
        QFETCH(int, meses);
        QFETCH(int, anios);
        QFETCH(QDate, esperada);
        QCOMPARE(DesplazarFecha(meses, anios, fecha), esperada);
    }

    // The period to order by "Reaprovisiones Vista", and the comparison period of the year before:
    // an end still in the future is capped at now, while the computation gets it uncapped.
    void periodos_data()
    {
        // Items 0, 1, 2 and 3 stand for 1, 3, 6 and 12 months. In these rows the end one year back
        // is never later than "ahora", so comparacionHasta and procedimientoHasta coincide; the
        // capped case has its own test.
        QTest::addColumn<QDateTime>("ahora");
        QTest::addColumn<int>("item");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QDateTime>("comparacionDesde");
        QTest::addColumn<QDateTime>("comparacionHasta");
        QTest::addColumn<QDateTime>("procedimientoHasta");
        const QDateTime mayo31(QDate(2025, 5, 31), QTime(17, 45, 12));
        const QDateTime feb29(QDate(2024, 2, 29), QTime(10, 0));
        const QDateTime ene31(QDate(2024, 1, 31), QTime(10, 0));
        QTest::newRow("31 mayo, 1 Mes") << mayo31 << 0 << QDate(2025, 6, 30) << QDateTime(QDate(2024, 5, 31), QTime(0, 0))
                                        << QDateTime(QDate(2024, 6, 30), QTime(0, 0))
                                        << QDateTime(QDate(2024, 6, 30), QTime(0, 0));
        // Start and end are cut separately: 29 February goes back to 28 February 2023, while the
        // end, 29 March 2024, keeps its day as 29 March 2023.
        QTest::newRow("29 febrero, 1 Mes") << feb29 << 0 << QDate(2024, 3, 29) << QDateTime(QDate(2023, 2, 28), QTime(0, 0))
                                           << QDateTime(QDate(2023, 3, 29), QTime(0, 0))
                                           << QDateTime(QDate(2023, 3, 29), QTime(0, 0));
        QTest::newRow("31 enero, 1 Mes") << ene31 << 0 << QDate(2024, 2, 28) << QDateTime(QDate(2023, 1, 31), QTime(0, 0))
                                         << QDateTime(QDate(2023, 2, 28), QTime(0, 0))
                                         << QDateTime(QDate(2023, 2, 28), QTime(0, 0));
        QTest::newRow("31 mayo, 3 Meses") << mayo31 << 1 << QDate(2025, 8, 31) << QDateTime(QDate(2024, 5, 31), QTime(0, 0))
                                          << QDateTime(QDate(2024, 8, 31), QTime(0, 0))
                                          << QDateTime(QDate(2024, 8, 31), QTime(0, 0));
        QTest::newRow("31 mayo, 6 Meses") << mayo31 << 2 << QDate(2025, 11, 30) << QDateTime(QDate(2024, 5, 31), QTime(0, 0))
                                          << QDateTime(QDate(2024, 11, 30), QTime(0, 0))
                                          << QDateTime(QDate(2024, 11, 30), QTime(0, 0));
        // The end one year back falls on the same day as "ahora", but at midnight, before
        // 17:45:12, so the cap does not apply.
        QTest::newRow("31 mayo, 12 Meses") << mayo31 << 3 << QDate(2026, 5, 31) << QDateTime(QDate(2024, 5, 31), QTime(0, 0))
                                           << QDateTime(QDate(2025, 5, 31), QTime(0, 0))
                                           << QDateTime(QDate(2025, 5, 31), QTime(0, 0));
    }
    void periodos()
    {
        QFETCH(QDateTime, ahora);
        QFETCH(int, item);
        QFETCH(QDate, hasta);
        QFETCH(QDateTime, comparacionDesde);
        QFETCH(QDateTime, comparacionHasta);
        QFETCH(QDateTime, procedimientoHasta);
        QCOMPARE(HastaReaprovision(item, ahora), hasta);
        // "ahora" is passed twice because it is both the start of the period to order and the
        // limit for the end. The start comes back at midnight, without its time of day.
        const auto [d, h] = PeriodoAnioAnterior(ahora, hasta.startOfDay(), ahora);
        QCOMPARE(d, comparacionDesde);
        QCOMPARE(h, comparacionHasta);
        ParametrosPrePedidos p;
        // The two 2020 dates are unrelated to the others, so the checks below show that the
        // previous period is stored as given, with no shift of a year.
        AsignarPeriodos(p, ahora, hasta.startOfDay(), QDateTime(QDate(2020, 1, 1), QTime(0, 0)),
                        QDateTime(QDate(2020, 2, 1), QTime(0, 0)));
        // The order period keeps the time of day of its start, unlike PeriodoDesde, which is moved
        // a year back and set to midnight.
        QCOMPARE(p.PedidoDesde, ahora);
        QCOMPARE(p.PedidoHasta, hasta.startOfDay());
        QCOMPARE(p.PeriodoDesde, comparacionDesde);
        QCOMPARE(p.PeriodoHasta, procedimientoHasta);
        QCOMPARE(p.AnteriorDesde, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
        QCOMPARE(p.AnteriorHasta, QDateTime(QDate(2020, 2, 1), QTime(0, 0)));
    }

    // A "Hasta" fifteen months ahead: shown one year back it would still be ahead, so the
    // read-only end is now; the computation still receives the date one year back.
    void hastaQuinceMesesDelanteSeLimitaAAhora()
    {
        const QDateTime ahora(QDate(2025, 5, 31), QTime(17, 45, 12));
        const QDateTime hasta(QDate(2026, 8, 31), QTime(0, 0));
        // 31 August 2026 less a year is 31 August 2025, still after 31 May 2025, so the result is
        // "ahora" itself, with its time of day.
        QCOMPARE(PeriodoAnioAnterior(ahora, hasta, ahora).second, ahora);
        ParametrosPrePedidos p;
        AsignarPeriodos(p, ahora, hasta, ahora, ahora);
        QCOMPARE(p.PeriodoHasta, QDateTime(QDate(2025, 8, 31), QTime(0, 0)));
    }

    // Each option, listing type and direction: the statement's text, its bound values and the
    // rows it lists on the copy, in their order.
    void consultaPorOpcionTipoYDireccion_data()
    {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("desc");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QList<int>>("esperados");
        // These texts are compared literally with the statement's lines, so a change of spacing or
        // brackets in the SQL has to be repeated here.
        const QString nuevo = "AND (REFERENCIA_PREPEDIDO IS NULL) AND (IDPEDIDOCOMPRA IS NULL)";
        const QString pendiente = "AND (REFERENCIA_PREPEDIDO = :PARREFERENCIA) AND (IDPEDIDOCOMPRA IS NULL)";
        const QString hecho = "AND (IDPEDIDOCOMPRA = :PARIDPEDIDO)";
        // arg() replaces all the %1 marks at once, giving each column its own direction. In SQL a
        // single DESC at the end would reverse just the last column.
        const QString o0 = "ORDER BY CODIGO_GRUPOFAMILIA %1,CODIGO_FAMILIA %1,CODIGO_ARTICULO %1";
        const QString o1 = "ORDER BY CODIGO_FAMILIA %1,CODIGO_ARTICULO %1";
        const QString o2 = "ORDER BY CODIGO_ARTICULO %1";
        // The keys are 9011 (G1, F1, AR0003), 9001 (G1, F2, AR0002) and 9002 (G2, F1, AR0001): the
        // group puts 9002 last and the family separates the other two.
        QTest::newRow("Nuevo, grupo, asc") << 0 << 0 << false << nuevo << o0.arg("ASC") << QList<int>{9011, 9001, 9002};
        QTest::newRow("Nuevo, grupo, desc") << 0 << 0 << true << nuevo << o0.arg("DESC") << QList<int>{9002, 9001, 9011};
        // 9002 and 9011 share family F1, so the article decides between them: AR0001 before
        // AR0003. 9001, in F2, comes last.
        QTest::newRow("Nuevo, familia, asc") << 0 << 1 << false << nuevo << o1.arg("ASC") << QList<int>{9002, 9011, 9001};
        QTest::newRow("Nuevo, familia, desc") << 0 << 1 << true << nuevo << o1.arg("DESC") << QList<int>{9001, 9011, 9002};
        QTest::newRow("Nuevo, artículo, asc") << 0 << 2 << false << nuevo << o2.arg("ASC") << QList<int>{9002, 9001, 9011};
        QTest::newRow("Nuevo, artículo, desc") << 0 << 2 << true << nuevo << o2.arg("DESC") << QList<int>{9011, 9001, 9002};
        // Row 9004 also has reference R1 but already belongs to order 77, so 9003 is the one left;
        // 9008 has another reference.
        QTest::newRow("Pendientes, grupo, asc") << 1 << 0 << false << pendiente << o0.arg("ASC") << QList<int>{9003};
        QTest::newRow("Pendientes, familia, desc") << 1 << 1 << true << pendiente << o1.arg("DESC") << QList<int>{9003};
        QTest::newRow("Pendientes, artículo, asc") << 1 << 2 << false << pendiente << o2.arg("ASC") << QList<int>{9003};
        // Rows 9009 and 9010 carry order 77 too, but belong to another user and another company,
        // so the order number alone would not be enough.
        QTest::newRow("Realizados, grupo, desc") << 2 << 0 << true << hecho << o0.arg("DESC") << QList<int>{9004};
        QTest::newRow("Realizados, familia, asc") << 2 << 1 << false << hecho << o1.arg("ASC") << QList<int>{9004};
        QTest::newRow("Realizados, artículo, desc") << 2 << 2 << true << hecho << o2.arg("DESC") << QList<int>{9004};
    }
    void consultaPorOpcionTipoYDireccion()
    {
        QFETCH(int, opcion);
        QFETCH(int, tipo);
        QFETCH(bool, desc);
        QFETCH(QString, condicion);
        QFETCH(QString, orden);
        QFETCH(QList<int>, esperados);
        // Order 77 and reference "R1" are passed whatever the option, so the parameter checks
        // below can show that the option decides which of them is bound.
        const ConsultaLineas c = PrepararConsultaPrePedidos(static_cast<OpcionPrePedidos>(opcion), 77, "R1",
                                                            OrdenPorTipoListado(tipo).Captions, desc, 2, 1);
        const QStringList l = c.lineas();
        QCOMPARE(l.first(), QString("select CODIGO_ALMACEN, CODIGO_ARTICULO, CODIGO_FAMILIA, CODIGO_GRUPOFAMILIA,"));
        const int from = int(l.indexOf("from PRE_PEDIDOSCOMPRA"));
        // indexOf gives -1 when no line is exactly this text; a result above 0 also guarantees
        // that the line before it, read next, exists.
        QVERIFY(from > 0);
        QVERIFY(l.at(from - 1).endsWith("FECHA_PRECIO_PROV_HABITUAL, FECHA_PRECIO_PROV_PROPUESTO"));
        // Everything after the FROM line is compared, so an extra or missing line fails as well as
        // a wrong one.
        QCOMPARE(l.mid(from + 1), (QStringList{"where (IDUSUARIOALTA = :PARUSUARIOLISTADO)", "AND (IDEMPRESA = :PAREMPRESA)",
                                                condicion, orden}));
        QCOMPARE(c.parametro("PARUSUARIOLISTADO").toInt(), 2);
        QCOMPARE(c.parametro("PAREMPRESA").toInt(), 1);
        // A parameter that was not bound reads back as an invalid value: the reference must be
        // there for option 1 alone, and the order number for option 2 alone.
        QCOMPARE(c.parametro("PARREFERENCIA").isValid(), opcion == 1);
        QCOMPARE(c.parametro("PARIDPEDIDO").isValid(), opcion == 2);
        if (opcion == 1)
            QCOMPARE(c.parametro("PARREFERENCIA").toString(), QString("R1"));
        if (opcion == 2)
            QCOMPARE(c.parametro("PARIDPEDIDO").toInt(), 77);
        QCOMPARE(ids(c), esperados);
        // every column of the pre-order listing is read
        TqnIBQuery &q = *DatosCompras->qListadoPrepedidosCompra;
        // ids() left the query closed, so the statement is applied and opened again just to count
        // its columns.
        c.aplicar(q);
        q.open();
        // A column added to or removed from the listing must be reflected in this count; the text
        // checks above look only at the first and last lines of the column list.
        QCOMPARE(q.fieldCount(), 51);
        q.close();
    }

    // Another user's, or the same user's in the other company, are never listed; an empty ordering
    // adds no line; a reference is compared with its first 25 characters.
    void otroUsuarioYOtraEmpresa()
    {
        // The last two arguments are the user and then the company. Row 9012 has the same user but
        // a reference, so it is not new and stays out.
        QCOMPARE(ids(PrepararConsultaPrePedidos(OpcionPrePedidos::Nuevo, 0, {}, {}, false, 3, 1)), QList<int>{9005});
        QCOMPARE(ids(PrepararConsultaPrePedidos(OpcionPrePedidos::Nuevo, 0, {}, {}, false, 2, 2)), QList<int>{9006});
        QCOMPARE(ids(PrepararConsultaPrePedidos(OpcionPrePedidos::Pendientes, 0, "R1", {}, false, 2, 2)), QList<int>{9007});
        QCOMPARE(ids(PrepararConsultaPrePedidos(OpcionPrePedidos::Realizados, 77, {}, {}, false, 2, 2)), QList<int>{9010});
        QCOMPARE(ids(PrepararConsultaPrePedidos(OpcionPrePedidos::Pendientes, 0, "R2", {}, false, 2, 1)), QList<int>{9008});
        const ConsultaLineas sinOrden = PrepararConsultaPrePedidos(OpcionPrePedidos::Nuevo, 0, {}, {}, false, 2, 1);
        // With no captions the last line is the condition on the order, so the database is free to
        // return the rows in any order.
        QVERIFY(!sinOrden.lineas().last().startsWith("ORDER BY"));
        QCOMPARE(PrepararConsultaPrePedidos(OpcionPrePedidos::Pendientes, 0, QString(30, 'x'), {}, false, 2, 1)
                     .parametro("PARREFERENCIA")
                     .toString(),
                 QString(25, 'x'));
        // Captions are translated into column names, and one that matches no field is dropped
        // without leaving a stray comma behind.
        QCOMPARE(LineaOrdenPrePedidos({"Stk. A Pedir 1", "Nombre Prov Propuesto", "no es un campo"}, true),
                 QString("ORDER BY STOCK_A_PEDIR1 DESC,NOMBRE_PROVEEDOR_PROPUESTO DESC"));
        QCOMPARE(CaptionsOrdenPrePedidos().size(), 14);
    }

    // The reference lookups list the user's references of the session company only: pending
    // ones without an order, done ones with it.
    void lasReferenciasDelUsuarioEnLaEmpresa()
    {
        // (a new list has no reference yet: it shows as an empty one)
        QCOMPARE(referencias(SqlReferenciasPendientes(), 2, 1), (QStringList{"", "R1", "R2"}));
        // R9 exists only in company 2, so its absence from the previous list shows that the
        // company filter works and not just the user's.
        QCOMPARE(referencias(SqlReferenciasPendientes(), 2, 2), (QStringList{"", "R1", "R9"}));
        QCOMPARE(referencias(SqlReferenciasPendientes(), 3, 1), (QStringList{"", "R1"}));
        // R1 appears both here and among the pending ones, because row 9004 has an order and row
        // 9003 does not: a reference can be in both states at once.
        QCOMPARE(referencias(SqlReferenciasRealizadas(), 2, 1), (QStringList{"R1#77"}));
        // company 2's sample list made into an order, and this one
        const QStringList empresa2 = referencias(SqlReferenciasRealizadas(), 2, 2);
        QCOMPARE(empresa2.size(), 2);
        QVERIFY(empresa2.contains("R1#77"));
        // The sample's order number is left open: the match runs up to the "#", and the size
        // checked above ensures nothing else is in the list.
        QVERIFY(empresa2.filter("Reposición enero#").size() == 1);
    }

    // The generation's values by the dialog's choices.
    void valoresDeGeneracion_data()
    {
        // "opcion" is the expected supplier option: 0 for the usual supplier, 2 for the proposed
        // one and 1 when neither is marked.
        QTest::addColumn<int>("serie");
        QTest::addColumn<int>("numero");
        QTest::addColumn<int>("proveedor");
        QTest::addColumn<bool>("habitual");
        QTest::addColumn<bool>("propuesto");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("pasada");
        QTest::newRow("sin serie") << 0 << 0 << 0 << true << false << "R" << 0 << "R";
        QTest::newRow("sin opción de proveedor") << 5 << 12 << 0 << false << false << "R" << 1 << "R";
        // Choosing supplier 7 does not change the option, which is still 1; the id travels
        // separately in IdProveedor.
        QTest::newRow("proveedor elegido") << 5 << 12 << 7 << false << false << "R" << 1 << "R";
        QTest::newRow("propuesto") << 5 << 12 << 0 << false << true << "R" << 2 << "R";
        // The 30 digits are cut to the first 25, the same length the listing uses when it compares
        // a reference, so both sides agree on long ones.
        QTest::newRow("referencia de 30") << 5 << 12 << 0 << true << false << "123456789012345678901234567890" << 0
                                          << "1234567890123456789012345";
    }
    void valoresDeGeneracion()
    {
        QFETCH(int, serie);
        QFETCH(int, numero);
        QFETCH(int, proveedor);
        QFETCH(bool, habitual);
        QFETCH(bool, propuesto);
        QFETCH(QString, referencia);
        QFETCH(int, opcion);
        QFETCH(QString, pasada);
        EleccionGeneracion e;
        e.IdSeriePedidos = serie;
        e.NumeroInicialSerie = numero;
        e.IdProveedorSeleccionado = proveedor;
        e.ProvHabitual = habitual;
        e.ProvPropuesto = propuesto;
        e.Fecha = QDateTime(QDate(2025, 3, 4), QTime(9, 30));
        // Here the company comes before the user, the reverse of PrepararConsultaPrePedidos. The
        // different values 1 and 2 make a swap show up in the checks below.
        const ValoresGeneracion v = ValoresDeGeneracion(e, referencia, 1, 2);
        QCOMPARE(v.Serie, serie);
        QCOMPARE(v.Numero, numero);
        QCOMPARE(v.OpcionProveedor, opcion);
        QCOMPARE(v.IdProveedor, proveedor);
        QCOMPARE(v.Fecha, e.Fecha);
        QCOMPARE(v.Empresa, 1);
        QCOMPARE(v.Usuario, 2);
        QCOMPARE(v.Referencia, pasada);
    }

    // An empty list gives a message of its own instead of a heading with nothing under it;
    // otherwise each order takes a line, with no line break after the last.
    void textoPedidosGenerados()
    {
        QCOMPARE(TextoPedidosGenerados({}), QString("No se crearon pedidos de compra"));
        QCOMPARE(TextoPedidosGenerados({"A/3", "A/4"}), QString("Pedidos de Compra Generados:\nA/3\nA/4"));
    }
};

// The class is declared in a .cpp with Q_OBJECT, so its generated moc code has to be included
// here, after the definition, for the slots to be found and linked.
QTEST_MAIN(tst_ConsultaPrePedidos)
#include "tst_consultaprepedidos.moc"
