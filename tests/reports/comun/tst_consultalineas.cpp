/*
 * Checks the SQL text and the bound values that ConsultaLineas gathers, without opening a
 * database. The builder keeps a list of lines and a set of named values: the range methods add to
 * both, agregar adds a line and asignar a value, and aplicar hands the two over to a query. The
 * later tests cover the helpers that write their conditions through it: the delivery note queries
 * rebuilt from design texts, the session's own documents, and the postcode and reference filter.
 */
#include "reports/comun/albaranesventa.h"
#include "reports/comun/codigopostalreferencia.h"
#include "reports/comun/consultalineas.h"
#include "platform/sqldata/ibquery.h"

#include <QTest>

// The SQL line builder the report forms share: the WHERE line kept, one line per condition and
// every value bound.
class tst_ConsultaLineas : public QObject
{
    Q_OBJECT

private slots:
    // WHERE counts only in upper case, at the start or after a blank, and with a blank after it.
    // In "XWHERE WHERE Y" the first hit follows an X and fails, so the search has to go on to the
    // second one at index 7.
    void lineaConWhere_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<bool>("tiene");
        QTest::newRow("at the start") << "WHERE (A.EMPRESA = :ParEmpresa)" << true;
        QTest::newRow("between blanks") << "  FROM X WHERE Y = 1" << true;
        QTest::newRow("trailing blank") << "WHERE " << true;
        QTest::newRow("part of a name") << "SELECT NOWHERE FROM X" << false;
        QTest::newRow("no blank after") << "X WHERE(" << false;
        QTest::newRow("at the end") << "FROM X WHERE" << false;
        QTest::newRow("lower case") << "where x = 1" << false;
        QTest::newRow("second occurrence counts") << "XWHERE WHERE Y" << true;
    }
    void lineaConWhere()
    {
        QFETCH(QString, linea);
        QFETCH(bool, tiene);
        QCOMPARE(LineaConWhere(linea), tiene);
    }

    void conservaHastaLaPrimeraLineaConWhere()
    {
        // The line that holds WHERE is kept as it stands, trailing blank included, and the
        // conditions after it are dropped to make room for new ones.
        ConsultaLineas c({"SELECT A", "FROM T", "WHERE (T.EMPRESA = :ParEmpresa) ", "AND (T.X IS NULL)",
                          "AND (T.Y = 1)"});
        QVERIFY(c.conservarHastaWhere());
        QCOMPARE(c.lineas(), QStringList({"SELECT A", "FROM T", "WHERE (T.EMPRESA = :ParEmpresa) "}));

        // With no WHERE line the result is false and the lines stay untouched, so a caller has to
        // look at the result before adding any "AND" line.
        ConsultaLineas sin({"SELECT A", "FROM T"});
        QVERIFY(!sin.conservarHastaWhere());
        QCOMPARE(sin.lineas(), QStringList({"SELECT A", "FROM T"}));
    }

    void rangosDeCodigosYNumeros()
    {
        // The parameter name is the given prefix plus Desde or Hasta. An empty end adds neither
        // line nor value, so these calls give 1, 1, 0 and 2 conditions, four in all. Codes keep
        // their leading zeros, as in "0000002", while the numbers come out as 3 and 12, the blank
        // in " 12" gone.
        ConsultaLineas c;
        c.rangoCodigos("C.CODIGO", "ParCliente", "0000002", "");
        c.rangoCodigos("R.CODIGO", "ParRuta", "", "09");
        c.rangoCodigos("Z.CODIGO", "ParZona", "", "");
        c.rangoNumeros("A.NUMERO", "ParAlbaran", "3", " 12");
        QCOMPARE(c.lineas(), QStringList({"AND (C.CODIGO >= :ParClienteDesde)", "AND (R.CODIGO <= :ParRutaHasta)",
                                          "AND (A.NUMERO >= :ParAlbaranDesde)", "AND (A.NUMERO <= :ParAlbaranHasta)"}));
        QCOMPARE(c.parametros().size(), 4);
        QCOMPARE(c.parametro("ParClienteDesde"), QVariant(QString("0000002")));
        QCOMPARE(c.parametro("ParRutaHasta"), QVariant(QString("09")));
        QCOMPARE(c.parametro("ParAlbaranDesde"), QVariant(3));
        QCOMPARE(c.parametro("ParAlbaranHasta"), QVariant(12));
    }

    void unRangoSiempreComparaTambienVacio()
    {
        ConsultaLineas c;
        // Unlike rangoCodigos, this one writes both comparisons even when an end is empty. The
        // null lower end has to be bound as an empty string: in SQL a comparison with NULL is
        // never true, so a NULL there would leave the query without rows.
        c.rangoCodigosSiempre("S.CODIGO", "ParSerieFactura", QString(), "B");
        QCOMPARE(c.lineas(), QStringList({"AND (S.CODIGO >= :ParSerieFacturaDesde)", "AND (S.CODIGO <= :ParSerieFacturaHasta)"}));
        const QVariant desde = c.parametro("ParSerieFacturaDesde");
        QVERIFY(!desde.isNull());
        QCOMPARE(desde.toString(), QString(""));
        QCOMPARE(c.parametro("ParSerieFacturaHasta").toString(), QString("B"));
    }

    void lasFechasCubrenDiasEnteros()
    {
        ConsultaLineas c;
        // One day given as both ends runs from 00:00:00.000 to 23:59:59.999. With midnight as the
        // upper end, a row stamped 18:30 that day would be lost.
        c.rangoFechas("A.FECHA", "ParFecha", QDate(2024, 1, 3), QDate(2024, 1, 3));
        QCOMPARE(c.lineas(), QStringList({"AND (A.FECHA >= :ParFechaDesde)", "AND (A.FECHA <= :ParFechaHasta)"}));
        QCOMPARE(c.parametro("ParFechaDesde").toDateTime(), QDateTime(QDate(2024, 1, 3), QTime(0, 0, 0, 0)));
        QCOMPARE(c.parametro("ParFechaHasta").toDateTime(), QDateTime(QDate(2024, 1, 3), QTime(23, 59, 59, 999)));
    }

    void unSegundoValorReemplazaAlPrimero()
    {
        ConsultaLineas c;
        // Parameter names ignore case: ParA, para and PARA are one entry, and the last value
        // assigned wins.
        c.asignar("ParA", 1);
        c.asignar("para", 2);
        QCOMPARE(c.parametros().size(), 1);
        QCOMPARE(c.parametro("PARA"), QVariant(2));
    }

    // A ticked "Todas" box leaves the dates out; unticked, both ends bound the whole days.
    void lasFechasSalvoTodas_data()
    {
        QTest::addColumn<bool>("todas");
        QTest::addColumn<QStringList>("lineas");
        QTest::newRow("box ticked") << true << QStringList();
        QTest::newRow("box unticked")
            << false << QStringList({"AND (A.FECHA >= :ParFechaDesde)", "AND (A.FECHA <= :ParFechaHasta)"});
    }
    void lasFechasSalvoTodas()
    {
        QFETCH(bool, todas);
        ConsultaLineas c;
        c.rangoFechasSalvoTodas(todas, "A.FECHA", "ParFecha", QDate(2024, 2, 1), QDate(2024, 2, 29));
        QTEST(c.lineas(), "lineas");
        // One value for each line, so a ticked box must leave no stray parameter behind either.
        QCOMPARE(c.parametros().size(), c.lineas().size());
    }

    void aplicarDaLasLineasYLosValoresALaConsulta()
    {
        ConsultaLineas c({"SELECT A.ID", "FROM A", "WHERE (A.EMPRESA = :ParEmpresa)"});
        c.asignar("ParEmpresa", 2);
        c.rangoCodigos("A.CODIGO", "ParCodigo", "07", "");
        // The query has no database and is never opened; only its text and parameters are read
        // back.
        data::IBQuery q;
        c.aplicar(q);
        QCOMPARE(q.sql(), c.lineas());
        QCOMPARE(q.param("ParEmpresa"), QVariant(2));
        QCOMPARE(q.param("ParCodigoDesde"), QVariant(QString("07")));
    }

    // The rows and the totals rebuilt from their design texts: both need their WHERE line.
    void lasConsultasDesdeSusTextos_data()
    {
        QTest::addColumn<bool>("filasConWhere");
        QTest::addColumn<bool>("totalesConWhere");
        QTest::newRow("both") << true << true;
        QTest::newRow("rows without") << false << true;
        QTest::newRow("totals without") << true << false;
        QTest::newRow("neither") << false << false;
    }
    void lasConsultasDesdeSusTextos()
    {
        QFETCH(bool, filasConWhere);
        QFETCH(bool, totalesConWhere);
        const auto texto = [](bool conWhere, const char *tabla) {
            QStringList t{"SELECT *", QStringLiteral("FROM %1").arg(QLatin1String(tabla))};
            // The VIEJA condition stands after WHERE and must be cut. It is missing from the
            // expected lists below, which shows that the cut comes before the new conditions are
            // added.
            if (conWhere)
                t << "WHERE (EMPRESA = :ParEmpresa)" << "AND (VIEJA = 1)";
            return t;
        };
        ConsultasResultado r;
        albaranesventa::DesdeTextos(
            r, texto(filasConWhere, "FILAS"), texto(totalesConWhere, "TOTALES"),
            [](ConsultaLineas &c, bool filas) { c.agregar(filas ? "AND (F = 1)" : "AND (T = 1)"); },
            "ORDER BY 1");
        // All or nothing: one text without WHERE makes the whole result invalid, and the other
        // query, though it has its WHERE, gets no condition either.
        const bool valida = filasConWhere && totalesConWhere;
        QCOMPARE(r.valida, valida);
        if (valida) {
            QCOMPARE(r.filas.lineas(), QStringList({"SELECT *", "FROM FILAS", "WHERE (EMPRESA = :ParEmpresa)",
                                                    "AND (F = 1)", "ORDER BY 1"}));
            QCOMPARE(r.totales.lineas(),
                     QStringList({"SELECT *", "FROM TOTALES", "WHERE (EMPRESA = :ParEmpresa)", "AND (T = 1)"}));
        } else {
            QVERIFY(!r.filas.lineas().contains("AND (F = 1)"));
            QVERIFY(!r.totales.lineas().contains("AND (T = 1)"));
        }
    }

    // Only the user's own notes, else only those of the user's agent, else all of them.
    void losDocumentosDeLaSesion_data()
    {
        QTest::addColumn<bool>("soloUsuario");
        QTest::addColumn<bool>("soloAgente");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("parametro");
        QTest::addColumn<int>("valor");
        QTest::newRow("all") << false << false << QStringList() << QString() << 0;
        QTest::newRow("the user's")
            << true << false << QStringList({"AND (ALBARANESVENTA.USUARIOALTA = :ParUsuario)"}) << "ParUsuario" << 5;
        QTest::newRow("the agent's") << false << true
                                     << QStringList({"AND (AGENTESALBARANESVENTA.AGENTEVENTA = :ParAgenteUsuario)"})
                                     << "ParAgenteUsuario" << 9;
        QTest::newRow("both: the user's")
            << true << true << QStringList({"AND (ALBARANESVENTA.USUARIOALTA = :ParUsuario)"}) << "ParUsuario" << 5;
    }
    void losDocumentosDeLaSesion()
    {
        // A local type with just these four members is enough, so the helper works on whatever
        // selection has them under these names.
        struct Seleccion
        {
            bool SoloDocumentosUsuario, SoloDocumentosAgente;
            int IdUsuario, IdAgente;
        };
        QFETCH(bool, soloUsuario);
        QFETCH(bool, soloAgente);
        QFETCH(QString, parametro);
        QFETCH(int, valor);
        ConsultaLineas c;
        // The ids differ, 5 for the user and 9 for the agent, so the bound value tells which was
        // taken. With both flags set, the user's condition stands alone.
        albaranesventa::CondicionDocumentosSesion(c, Seleccion{soloUsuario, soloAgente, 5, 9});
        QTEST(c.lineas(), "lineas");
        QCOMPARE(c.parametros().size(), c.lineas().size());
        if (!parametro.isEmpty())
            QCOMPARE(c.parametro(parametro), QVariant(valor));
    }

    // The postcode as a prefix, the reference anywhere in the column, each only while its box
    // is unticked.
    void codigoPostalYReferencia_data()
    {
        QTest::addColumn<bool>("cpTodos");
        QTest::addColumn<bool>("referenciaTodos");
        QTest::addColumn<QStringList>("lineas");
        const QString cp = "AND (C.CP LIKE :ParCodigoPostal)", ref = "AND (F.REF LIKE :ParReferencia)";
        QTest::newRow("both ticked") << true << true << QStringList();
        QTest::newRow("postcode") << false << true << QStringList({cp});
        QTest::newRow("reference") << true << false << QStringList({ref});
        QTest::newRow("both") << false << false << QStringList({cp, ref});
    }
    void codigoPostalYReferencia()
    {
        QFETCH(bool, cpTodos);
        QFETCH(bool, referenciaTodos);
        // Both texts are filled in for every row, so it is the box and not an empty text that
        // leaves a condition out.
        FiltroCodigoPostalReferencia s;
        s.CPTodos = cpTodos;
        s.CodigoPostal = "28";
        s.ReferenciaTodos = referenciaTodos;
        s.Referencia = "OBRA";
        ConsultaLineas c;
        CondicionesCodigoPostalReferencia(c, s, "C.CP", "F.REF");
        QTEST(c.lineas(), "lineas");
        // The wildcards travel in the bound value, not in the SQL: "28" becomes "28%", which finds
        // 28013, and "OBRA" becomes "%OBRA%". A name that was never assigned gives an invalid
        // QVariant.
        QCOMPARE(c.parametro("ParCodigoPostal"), cpTodos ? QVariant() : QVariant(QString("28%")));
        QCOMPARE(c.parametro("ParReferencia"), referenciaTodos ? QVariant() : QVariant(QString("%OBRA%")));
    }
};

QTEST_GUILESS_MAIN(tst_ConsultaLineas)
#include "tst_consultalineas.moc"
