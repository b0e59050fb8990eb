#include "reports/comun/consultalineas.h"

#include <QTest>

// The SQL line builder the report forms share: the WHERE line kept, one line per condition and
// every value bound.
class tst_ConsultaLineas : public QObject
{
    Q_OBJECT

private slots:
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
        ConsultaLineas c({"SELECT A", "FROM T", "WHERE (T.EMPRESA = :ParEmpresa) ", "AND (T.X IS NULL)",
                          "AND (T.Y = 1)"});
        QVERIFY(c.conservarHastaWhere());
        QCOMPARE(c.lineas(), QStringList({"SELECT A", "FROM T", "WHERE (T.EMPRESA = :ParEmpresa) "}));

        ConsultaLineas sin({"SELECT A", "FROM T"});
        QVERIFY(!sin.conservarHastaWhere());
        QCOMPARE(sin.lineas(), QStringList({"SELECT A", "FROM T"}));
    }

    void rangosDeCodigosYNumeros()
    {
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
        c.rangoFechas("A.FECHA", "ParFecha", QDate(2024, 1, 3), QDate(2024, 1, 3));
        QCOMPARE(c.lineas(), QStringList({"AND (A.FECHA >= :ParFechaDesde)", "AND (A.FECHA <= :ParFechaHasta)"}));
        QCOMPARE(c.parametro("ParFechaDesde").toDateTime(), QDateTime(QDate(2024, 1, 3), QTime(0, 0, 0, 0)));
        QCOMPARE(c.parametro("ParFechaHasta").toDateTime(), QDateTime(QDate(2024, 1, 3), QTime(23, 59, 59, 999)));
    }

    void unSegundoValorReemplazaAlPrimero()
    {
        ConsultaLineas c;
        c.asignar("ParA", 1);
        c.asignar("para", 2);
        QCOMPARE(c.parametros().size(), 1);
        QCOMPARE(c.parametro("PARA"), QVariant(2));
    }
};

QTEST_GUILESS_MAIN(tst_ConsultaLineas)
#include "tst_consultalineas.moc"
