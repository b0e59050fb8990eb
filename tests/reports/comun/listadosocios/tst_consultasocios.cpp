/*
 * Checks two calculations of the partner listings on plain values built in the test: the first and
 * last moment of a period, and the ordering of a listing type. Each test slot is paired with a
 * _data slot of the same name, which Qt Test runs first to fill a table; the test then runs once
 * per row and fetches its cells by column name. The rows share no state, since each run builds its
 * own period or list of types.
 */
#include "reports/comun/listadosocios/consultasocios.h"

#include <QTest>

// The partner listings' period and automatic ordering: the two ends of each period kind, and
// the ORDER BY of a listing type by code and by name.
class tst_ConsultaSocios : public QObject
{
    Q_OBJECT

private slots:
    // The periodo column selects the kind: 0 a month, 1 a quarter, 2 a half year, 3 two given
    // days, -1 none. The item column counts from 0 within that kind, so quarter 2 runs from July
    // to September.
    void losExtremosDelPeriodo_data()
    {
        QTest::addColumn<bool>("todoElAnio");
        QTest::addColumn<int>("periodo");
        QTest::addColumn<int>("item");
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        // A default QDate is null, which stands for a day not filled in.
        const QDate nada;
        // The whole year wins over any period chosen.
        QTest::newRow("whole year") << true << 1 << 2 << nada << nada << "2024-01-01 00:00:00" << "2024-12-31 23:59:59";
        QTest::newRow("January") << false << 0 << 0 << nada << nada << "2024-01-01 00:00:00" << "2024-01-31 23:59:59";
        // A leap February, and the last month.
        QTest::newRow("February") << false << 0 << 1 << nada << nada << "2024-02-01 00:00:00" << "2024-02-29 23:59:59";
        QTest::newRow("December") << false << 0 << 11 << nada << nada << "2024-12-01 00:00:00" << "2024-12-31 23:59:59";
        QTest::newRow("first quarter") << false << 1 << 0 << nada << nada << "2024-01-01 00:00:00" << "2024-03-31 23:59:59";
        QTest::newRow("third quarter") << false << 1 << 2 << nada << nada << "2024-07-01 00:00:00" << "2024-09-30 23:59:59";
        QTest::newRow("fourth quarter") << false << 1 << 3 << nada << nada << "2024-10-01 00:00:00" << "2024-12-31 23:59:59";
        QTest::newRow("first half") << false << 2 << 0 << nada << nada << "2024-01-01 00:00:00" << "2024-06-30 23:59:59";
        QTest::newRow("second half") << false << 2 << 1 << nada << nada << "2024-07-01 00:00:00" << "2024-12-31 23:59:59";
        // "Especificar": whole months of the two days, across years, the year box aside.
        QTest::newRow("specified") << false << 3 << 0 << QDate(2022, 11, 17) << QDate(2023, 2, 3) << "2022-11-01 00:00:00"
                                   << "2023-02-28 23:59:59";
        // No period, or "Especificar" without both days: the ends stay as they were.
        QTest::newRow("none") << false << -1 << 0 << nada << nada << "2001-02-03 04:05:06" << "2002-03-04 05:06:07";
        QTest::newRow("specified without a day") << false << 3 << 0 << QDate(2022, 11, 17) << nada << "2001-02-03 04:05:06"
                                                 << "2002-03-04 05:06:07";
    }
    // CalcularFechasPeriodo writes its result into the two date-times passed to it, so each run
    // gives them known starting values and compares them afterwards.
    void losExtremosDelPeriodo()
    {
        QFETCH(bool, todoElAnio);
        QFETCH(int, periodo);
        QFETCH(int, item);
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        PeriodoClientes p;
        // 2024 is a leap year, which the February row relies on for its 29th; changing it means
        // changing the expected texts too.
        p.Anio = 2024;
        p.TodoElAnio = todoElAnio;
        p.Periodo = periodo;
        // Only the list of the period chosen holds the item; the others hold another one.
        p.Mes = periodo == 0 ? item : 5;
        // The fillers catch a read of the wrong list: in the January row Mes is 0 while Trimestre
        // and Semestre are 1, which would give April to June or July to December instead.
        p.Trimestre = periodo == 1 ? item : 1;
        p.Semestre = periodo == 2 ? item : 1;
        p.Desde = desde;
        p.Hasta = hasta;
        // These starting moments match no period end in the table, so finding them again proves
        // the call left both untouched.
        QDateTime a = QDateTime::fromString(QStringLiteral("2001-02-03 04:05:06"), Qt::ISODate);
        QDateTime b = QDateTime::fromString(QStringLiteral("2002-03-04 05:06:07"), Qt::ISODate);
        CalcularFechasPeriodo(p, a, b);
        QCOMPARE(a.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), inicial);
        // The text has no milliseconds, so the end is checked only to the second.
        QCOMPARE(b.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), final);
    }

    void elOrdenDeUnTipo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("porNombre");
        QTest::addColumn<QString>("tipoListado");
        QTest::addColumn<QString>("ordenadoPor");
        QTest::addColumn<QString>("orderBy");
        QTest::newRow("plain, by code") << 0 << false << "General" << "Código Cliente" << "ORDER BY C.CODIGO";
        QTest::newRow("plain, by name") << 0 << true << "General" << "Nombre Cliente" << "ORDER BY C.NOMBRE";
        QTest::newRow("by zone, by code") << 1 << false << "Por Zonas" << "Zona, Código Cliente"
                                          << "ORDER BY Z.CODIGO, C.CODIGO";
        QTest::newRow("by zone, by name") << 1 << true << "Por Zonas" << "Zona, Nombre Cliente"
                                          << "ORDER BY Z.CODIGO, C.NOMBRE";
        // A type out of range orders as the first.
        QTest::newRow("out of range") << 2 << false << "General" << "Código Cliente" << "ORDER BY C.CODIGO";
        QTest::newRow("negative") << -1 << true << "General" << "Nombre Cliente" << "ORDER BY C.NOMBRE";
    }
    void elOrdenDeUnTipo()
    {
        QFETCH(int, tipo);
        QFETCH(bool, porNombre);
        QFETCH(QString, tipoListado);
        QFETCH(QString, ordenadoPor);
        QFETCH(QString, orderBy);
        // The first type has no grouping, so only the partner's own caption and column order it;
        // the second puts its zone caption and column before them.
        const QList<TipoListadoClientes> tipos = {
            {QStringLiteral("  General"), QStringLiteral("General"), QString(), QString()},
            {QStringLiteral("  Por Zonas"), QStringLiteral("Por Zonas"), QStringLiteral("Zona"), QStringLiteral("Z.CODIGO")}};
        const SocioOrden socio{QStringLiteral("Código Cliente"), QStringLiteral("Nombre Cliente"), QStringLiteral("C.CODIGO"),
                               QStringLiteral("C.NOMBRE")};
        const OpcionOrden o = OrdenTipoListado(tipos, socio, tipo, porNombre);
        QCOMPARE(o.TipoListado, tipoListado);
        QCOMPARE(o.OrdenadoPor, ordenadoPor);
        QCOMPARE(o.OrderBy, orderBy);
        // Captions must hold the same parts as OrdenadoPor, one per entry: "Zona, Código Cliente"
        // is compared as "Zona|Código Cliente".
        QCOMPARE(o.Captions.join(u'|'), ordenadoPor.split(QStringLiteral(", ")).join(u'|'));
    }
};

QTEST_MAIN(tst_ConsultaSocios)
#include "tst_consultasocios.moc"
