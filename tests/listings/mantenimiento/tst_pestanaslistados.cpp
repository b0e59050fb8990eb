/*
 * Checks the table that arranges listing types into modules, areas, pages and sub-tabs, with the
 * SQL conditions that select the types. The path runs both ways: BuscarSubpestana goes from a
 * place to its condition, and UbicacionTipoAbrir goes from a type number back to the place to
 * open. TextoTiposListados builds a query from a condition, and SentenciaMarcarPlantillas turns
 * that query into an update. The conditions are compared as exact text, so even a change of
 * spacing fails. The slots need no database and share no state.
 */
#include "listings/mantenimiento/pestanaslistados.h"

#include <QTest>

// Needed to use the enum as a data column type with addColumn and QFETCH; it must stand outside
// any namespace or class.
Q_DECLARE_METATYPE(PaginaVentas)

class TstPestanasListados : public QObject
{
    Q_OBJECT

private slots:
    // A module's position counts as its number: 2711 falls within the condition of m[1], and
    // ubicacion_data expects module 1 for it.
    void modulos()
    {
        const auto &m = ModulosListados();
        QCOMPARE(m.size(), 7);
        QCOMPARE(m[0].texto, u"Tessara SQL"_qs);
        QVERIFY(m[0].condicion.isEmpty());
        QCOMPARE(m[1].condicion,
                 QStringList{u"AND ((TipoListado = 2500) OR (TipoListado = 2510) OR (TipoListado = 2520) OR "
                             u"(TipoListado = 2600) OR (TipoListado = 2700) OR (TipoListado BETWEEN 2710 AND 2714))"_qs});
        QCOMPARE(m[2].condicion, QStringList{u"AND (TipoListado = 1102)"_qs});
        QCOMPARE(m[4].texto, u"Automoción"_qs);
        QCOMPARE(m[4].condicion, QStringList{u"AND ((TipoListado = 5000) OR (TipoListado = 5010))"_qs});
        QCOMPARE(m[5].pagina, u"FACTURACIÓN PERIÓDICA"_qs);
        QCOMPARE(m[6].condicion, QStringList{u"AND (TipoListado BETWEEN 7000 AND 7099)"_qs});
    }

    // Tags are only unique within an area and a page: tag 0 means one sub-tab for area 6 and
    // another for area 5, so all three values are needed to find one.
    void subpestana_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<PaginaVentas>("pagina");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QString>("prefijo");
        const auto I = PaginaVentas::Informes, Mas = PaginaVentas::Mas;
        QTest::newRow("clientes") << 6 << I << 0 << u"AND (TipoListado BETWEEN 102 AND 149)"_qs << u"Clientes"_qs;
        QTest::newRow("prov sin compra") << 6 << I << 3 << u"AND (TipoListado = 302)"_qs << u"Proveedores"_qs;
        QTest::newRow("pedidos") << 1 << I << 2 << u"AND ((TipoListado = 520) OR (TipoListado BETWEEN 9000 AND 9010))"_qs
                                 << u"Pedidos"_qs;
        QTest::newRow("ultimo precio ventas") << 1 << Mas << 0 << u"AND (TipoListado BETWEEN 8500 AND 8515)"_qs
                                              << u"Último precio"_qs;
        QTest::newRow("alb transporte") << 1 << Mas << 10 << u"AND (TipoListado = 8610)"_qs
                                        << u"Por Vehículos/ Camiones"_qs;
        QTest::newRow("bases compras") << 2 << I << 4
                                       << u"AND ((TipoListado = 910) OR (TipoListado = 911) OR (TipoListado = 915))"_qs
                                       << QString();
        QTest::newRow("estadistica mes compras")
            << 2 << I << 6 << u"AND ((TipoListado = 912) OR (TipoListado BETWEEN 916 AND 919))"_qs << QString();
        QTest::newRow("cliente/mes") << 5 << I << 0
                                     << u"AND ((TipoListado BETWEEN 8701 AND 8704) OR (TipoListado BETWEEN 1700 AND 1709))"_qs
                                     << QString();
        // Areas other than Ventas have one page whatever is asked.
        QTest::newRow("pagos, pagina ignorada") << 4 << Mas << 0 << u"AND (TipoListado BETWEEN 950 AND 970)"_qs
                                                << QString();
    }
    void subpestana()
    {
        QFETCH(int, area);
        QFETCH(PaginaVentas, pagina);
        QFETCH(int, tag);
        QFETCH(QString, condicion);
        QFETCH(QString, prefijo);
        const SubpestanaListados *s = BuscarSubpestana(area, pagina, tag);
        QVERIFY(s);
        QCOMPARE(s->condicion, QStringList{condicion});
        QCOMPARE(s->prefijo, prefijo);
    }

    // A tag that is not in the table gives null, not the nearest sub-tab, so callers have to check
    // the pointer before they use it.
    void subpestanaInexistente()
    {
        QVERIFY(!BuscarSubpestana(AreaMaestros, PaginaVentas::Informes, 8));
        QVERIFY(!BuscarSubpestana(AreaVentas, PaginaVentas::Mas, 11));
    }

    void ordenCompras()
    {
        QStringList titulos;
        // Titles are collected in table order, without sorting, so the test fixes the order of the
        // sub-tabs themselves.
        for (const SubpestanaListados &s : SubpestanasListados()) {
            if (s.area == AreaCompras)
                titulos << s.titulo;
        }
        QCOMPARE(titulos, (QStringList{u"Último Precio"_qs, u"Art. Ptes. Serv/Rec."_qs, u"Resumen Ped./Art."_qs,
                                       u"Pre-Pedidos"_qs, u"Resumen Facturas"_qs, u"Res. Fact. Por Bases"_qs,
                                       u"Estadistica Por Mes"_qs}));
    }

    void textoYMarcado()
    {
        const SubpestanaListados *cobros = BuscarSubpestana(AreaCobros, PaginaVentas::Informes, 0);
        QVERIFY(cobros && cobros->ordenada);
        const QStringList texto = TextoTiposListados(cobros->condicion, cobros->ordenada);
        QCOMPARE(texto, (QStringList{u"SELECT DISTINCT TipoListado"_qs, u"FROM LISTADOS"_qs,
                                     u"WHERE (GrupoEmpresas = :ParGrupoEmpresas)"_qs,
                                     u"AND (TipoListado BETWEEN 1270 AND 1286)"_qs, u"ORDER BY TIPOLISTADO"_qs}));
        // The update is derived from the query text: SELECT and FROM give way to UPDATE and SET,
        // the WHERE lines are kept and joined with blanks, and ORDER BY is dropped, since it has
        // no place in this update. Keeping the group parameter limits the marking to one company
        // group.
        QCOMPARE(SentenciaMarcarPlantillas(texto),
                 u"UPDATE LISTADOS SET GENERADOR = 1, PRIVADO = 1 WHERE (GrupoEmpresas = :ParGrupoEmpresas) "
                 u"AND (TipoListado BETWEEN 1270 AND 1286)"_qs);
        // Only the sub-tab of the collections' situation is ordered.
        int ordenadas = 0;
        for (const SubpestanaListados &s : SubpestanasListados())
            ordenadas += s.ordenada ? 1 : 0;
        QCOMPARE(ordenadas, 1);
    }

    // A type number near another says little about its place: 8610 opens tag 10 of Mas, while 8611
    // opens tag 5 of Informes.
    void ubicacion_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("area");
        QTest::addColumn<PaginaVentas>("pagina");
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("modulo");
        const auto I = PaginaVentas::Informes, Mas = PaginaVentas::Mas;
        QTest::newRow("102") << 102 << 6 << I << 0 << 0;
        // The table's place does not list these: the first place that does.
        QTest::newRow("250 banco") << 250 << 6 << I << 7 << 0;
        QTest::newRow("251 banco") << 251 << 6 << I << 7 << 0;
        QTest::newRow("302 sin compra") << 302 << 6 << I << 3 << 0;
        QTest::newRow("9005 pedidos") << 9005 << 1 << I << 2 << 0;
        QTest::newRow("8610 transporte") << 8610 << 1 << Mas << 10 << 0;
        QTest::newRow("8611 albaranes") << 8611 << 1 << I << 5 << 0;
        QTest::newRow("8835 alcohol") << 8835 << 1 << Mas << 1 << 0;
        QTest::newRow("1265 resto") << 1265 << 3 << I << 3 << 0;
        QTest::newRow("1300 planificacion") << 1300 << 3 << I << 1 << 0;
        QTest::newRow("917") << 917 << 2 << I << 6 << 0;
        QTest::newRow("9250 resto") << 9250 << 3 << I << 3 << 0;
        QTest::newRow("9920") << 9920 << 1 << Mas << 4 << 0;
        // Types outside the table of places.
        QTest::newRow("9106 ventas agrupadas") << 9106 << 1 << I << 10 << 0;
        QTest::newRow("9100 ventas agrupadas") << 9100 << 1 << I << 10 << 0;
        QTest::newRow("8880 bebidas") << 8880 << 1 << Mas << 9 << 0;
        QTest::newRow("9300 control") << 9300 << 1 << I << 4 << 0;
        // For a type of another module the last value tells the place; area, page and tag stay at
        // 1, Informes and 0, as 6010 shows too.
        QTest::newRow("2711 fabricacion") << 2711 << 1 << I << 0 << 1;
        QTest::newRow("6010 facturacion") << 6010 << 1 << I << 0 << 5;
        // 200 and 0 end in the place the rows call resto, area 3 with tag 3, the same as 1265 and
        // 9250, so a free listing still has somewhere to open.
        QTest::newRow("200 resto") << 200 << 3 << I << 3 << 0;
        QTest::newRow("0 libre") << 0 << 3 << I << 3 << 0;
    }
    void ubicacion()
    {
        QFETCH(int, tipo);
        QFETCH(int, area);
        QFETCH(PaginaVentas, pagina);
        QFETCH(int, tag);
        QFETCH(int, modulo);
        // The extra parentheses keep the commas inside the braces from being read as macro
        // arguments. The four values are compared together.
        QCOMPARE(UbicacionTipoAbrir(tipo), (UbicacionTipoListado{area, pagina, tag, modulo}));
    }
};

QTEST_GUILESS_MAIN(TstPestanasListados)
#include "tst_pestanaslistados.moc"
