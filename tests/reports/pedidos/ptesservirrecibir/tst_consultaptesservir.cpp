/*
 * Checks the SQL that ConsultaPtesServir builds and the orderings that OrdenPtesServirDe hands out
 * by running them on a sample database. initTestCase runs first and fills two shared members: the
 * base query text and an in-memory list of articles read through separate SQL. The filter tests
 * run a selection through the built query and compare its rows with those a predicate picks from
 * that list. Other tests check the generated lines and parameters directly, or walk the opened
 * query to check its group and row order.
 */
#include "core/modules/consultascomprasarticulos.h"
#include "core/modules/tibdatoscompras.h"
#include "platform/dataset/field.h"
#include "reports/pedidos/ptesservirrecibir/consultaptesservir.h"
#include "tests/reports/pedidos/basepruebaspedidos.h"

#include <QTest>

#include <functional>

namespace {

// An article of group 1 with one of its warehouse rows (or none), read apart.
struct Fila
{
    // The eight strings stand in the order in which initTestCase fills them by position. They
    // share one type, so swapping two would still compile and quietly mix up the predicates.
    QString articulo, almacen, familia, grupoFamilia, proveedor, fabricante, marca, gama;
    int descatalogado = 0;
};

using Filtro = std::function<bool(const Fila &)>;

// Sets the warehouse and leaves the rest at the defaults of SeleccionPtesServir. The filter rows
// count on those defaults adding no condition, since plain almacen("01") is expected to return
// every row of that warehouse.
SeleccionPtesServir almacen(const char *codigo)
{
    SeleccionPtesServir s;
    s.AlmacenDesde = QLatin1String(codigo);
    return s;
}

} // namespace

// QTest::addColumn and QFETCH carry values through the meta-type system, so both types must be
// declared to it. The macro has to stand at global scope, hence its place after the anonymous
// namespace.
Q_DECLARE_METATYPE(SeleccionPtesServir)
Q_DECLARE_METATYPE(Filtro)

// The articles pending to serve or receive: the forecast, the warehouse, each range end, the
// discontinued choice and the seven orderings, run on the sample articles.
class tst_ConsultaPtesServir : public QObject
{
    Q_OBJECT

    BasePruebasPedidos m_base;
    // One entry per article and warehouse pair: an article stocked in two warehouses appears
    // twice. Filled once in initTestCase and only read afterwards.
    QList<Fila> m_filas;
    QStringList m_texto;

    // Turns the matching entries into keys such as "AR0003@01", the same form obtenidas produces.
    // Both lists are sorted, so the comparison ignores row order, yet a duplicated row still makes
    // it fail.
    QStringList esperadas(const Filtro &f) const
    {
        QStringList l;
        for (const Fila &r : m_filas)
            if (f(r))
                l << r.articulo + "@" + r.almacen;
        l.sort();
        return l;
    }

    // Returns null without opening anything when ConsultaPtesServir returns false. The default
    // group is 1 because m_filas holds only that group's articles.
    std::unique_ptr<data::IBQuery> abrir(const SeleccionPtesServir &s, int grupo = 1) const
    {
        ConsultaLineas c;
        if (!ConsultaPtesServir(s, m_texto, grupo, c))
            return nullptr;
        return m_base.abrir(c);
    }

    QStringList obtenidas(const SeleccionPtesServir &s) const
    {
        auto q = abrir(s);
        QStringList l;
        for (q->first(); !q->eof(); q->next())
            l << q->fieldByName("CODIGO")->asString() + "@" + q->fieldByName("CODIGOALMACEN")->asString();
        l.sort();
        return l;
    }

private slots:
    void initTestCase()
    {
        QObject modulo;
        // Only the SQL lines are wanted from the query object; m_texto keeps them after modulo
        // goes out of scope.
        m_texto = CrearConsultaComprasArticulos(&modulo, "qArticulosStock")->sql();
        // One discontinued article besides the sample's, so each choice leaves something out.
        m_base.preparar({"UPDATE ARTICULOS SET DESCATALOGADO = 1 WHERE GRUPOEMPRESAS = 1 AND CODIGO = 'AR0002'"});
        // This reading must follow the UPDATE above, or AR0002 would be remembered as not
        // discontinued. The LEFT JOINs keep articles that lack a warehouse row, family, supplier
        // or brand, so that the predicates, not the joins, decide what is expected.
        auto q = m_base.leer(QStringLiteral(
            "SELECT A.CODIGO, AL.CODIGO AS ALM, F.CODIGO AS FAM, GF.CODIGO AS GF, P.CODIGO AS PRO, FA.CODIGO AS FAB,"
            " MA.CODIGO AS MAR, GA.CODIGO AS GAM, A.DESCATALOGADO"
            " FROM ARTICULOS A LEFT JOIN ARTICULOSALMACEN AA ON AA.ARTICULOCARACTERISTICA = A.IDARTICULOS"
            " LEFT JOIN ALMACENES AL ON AL.IDALMACENES = AA.ALMACEN"
            " LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA"
            " LEFT JOIN GRUPOSFAMILIAS GF ON GF.IDGRUPOSFAMILIAS = F.GRUPOFAMILIA"
            " LEFT JOIN PROVEEDORES P ON P.IDPROVEEDORES = A.PROVEEDORHABITUAL"
            " LEFT JOIN FABRICANTES FA ON FA.IDFABRICANTES = A.FABRICANTE"
            " LEFT JOIN MARCAS MA ON MA.IDMARCAS = A.MARCA LEFT JOIN GAMAS GA ON GA.IDGAMAS = A.GAMA"
            " WHERE A.GRUPOEMPRESAS = 1"));
        for (q->first(); !q->eof(); q->next()) {
            const auto t = [&q](const char *c) { return q->fieldByName(QLatin1String(c))->asString(); };
            m_filas.append({t("CODIGO"), t("ALM"), t("FAM"), t("GF"), t("PRO"), t("FAB"), t("MAR"), t("GAM"),
                            q->fieldByName("DESCATALOGADO")->asInteger()});
        }
        // Stops the run early if the sample data is missing or too small for the filters to mean
        // anything.
        QVERIFY(m_filas.size() >= 10);
    }

    void cleanupTestCase() { m_base.cerrar(); }

    // The numbers behind the rows: 5 + 0 - 12 is a shortfall of 7, and with the minimum of 4 gives
    // 11; 5 + 2 - 3 = 4 lies under the minimum of 10 and gives 10; 20 + 0 - 0 = 20 is above the
    // minimum of 5 and stays 20.
    void prevision_data()
    {
        QTest::addColumn<double>("stock");
        QTest::addColumn<double>("recibir");
        QTest::addColumn<double>("servir");
        QTest::addColumn<double>("minimo");
        QTest::addColumn<double>("prevision");
        QTest::newRow("shortfall plus the minimum") << 5.0 << 0.0 << 12.0 << 4.0 << 11.0;
        QTest::newRow("under the minimum") << 5.0 << 2.0 << 3.0 << 10.0 << 10.0;
        QTest::newRow("above the minimum stays") << 20.0 << 0.0 << 0.0 << 5.0 << 20.0;
    }

    // The forecast of both units on the deposit warehouse's counters, as the query computes it.
    void prevision()
    {
        QFETCH(double, stock);
        QFETCH(double, recibir);
        QFETCH(double, servir);
        QFETCH(double, minimo);
        QFETCH(double, prevision);
        QCOMPARE(TIBDatosCompras::Prevision(stock, recibir, servir, minimo), prevision);
        // the sample's counters in "02" hold the cases in one unit or the other
        auto q = abrir(almacen("02"));
        // Becomes true once a row of warehouse 02 carries the four inputs in either unit, which
        // ties each data row to counters that really exist in the sample.
        bool visto = false;
        for (q->first(); !q->eof(); q->next())
            for (const char *n : {"1", "2"}) {
                // Appends the unit number to the name, so "STOCKACTUAL" with "2" reads
                // STOCKACTUAL2.
                const auto v = [&](const char *c) { return q->fieldByName(QLatin1String(c) + QLatin1String(n))->asFloat(); };
                // Exact comparison of doubles works here because the inputs are small whole
                // numbers, which a double holds exactly.
                if (v("STOCKACTUAL") == stock && v("PENDIENTERECIBIR") == recibir && v("PENDIENTESERVIR") == servir
                    && v("STOCKMINIMO") == minimo)
                    visto = true;
            }
        QVERIFY(visto);
    }

    // Each row pairs a selection with the predicate that describes its expected result. The
    // selection is rebuilt with almacen("01") before a new range is set, so that no bound leaks
    // into the next row.
    void filtros_data()
    {
        QTest::addColumn<SeleccionPtesServir>("seleccion");
        QTest::addColumn<Filtro>("filtro");
        QTest::newRow("almacén 02: sin contadores no sale") << almacen("02") << Filtro([](const Fila &f) { return f.almacen == "02"; });
        QTest::newRow("almacén 01") << almacen("01") << Filtro([](const Fila &f) { return f.almacen == "01"; });
        SeleccionPtesServir s = almacen("01");
        s.FamiliasTodas = false;
        s.FamiliaHasta = QStringLiteral("BEB");
        // With only an upper end, the predicate must rule out empty codes itself: "" <= "BEB" is
        // true for strings, while in SQL a NULL code never satisfies the comparison. The rows with
        // a lower end need no such test, since "" >= "BEB" is already false.
        QTest::newRow("familias solo hasta") << s << Filtro([](const Fila &f) {
            return f.almacen == "01" && !f.familia.isEmpty() && f.familia <= "BEB";
        });
        s = almacen("01");
        s.FamiliasTodas = false;
        s.FamiliaDesde = QStringLiteral("BEB");
        QTest::newRow("familias solo desde") << s << Filtro([](const Fila &f) { return f.almacen == "01" && f.familia >= "BEB"; });
        s = almacen("01");
        // FamiliasTodas keeps its default here, so the upper end must be ignored and the whole
        // warehouse is expected.
        s.FamiliaHasta = QStringLiteral("ALI");
        QTest::newRow("familias todas: sin condición") << s << Filtro([](const Fila &f) { return f.almacen == "01"; });
        s = almacen("01");
        s.GruposFamiliasTodos = false;
        s.GrupoFamiliaDesde = QStringLiteral("02");
        QTest::newRow("grupos de familias desde") << s << Filtro([](const Fila &f) { return f.almacen == "01" && f.grupoFamilia >= "02"; });
        s = almacen("01");
        s.ArticulosTodos = false;
        s.ArticuloDesde = QStringLiteral("AR0003");
        s.ArticuloHasta = QStringLiteral("AR0005");
        QTest::newRow("artículos") << s << Filtro([](const Fila &f) {
            return f.almacen == "01" && f.articulo >= "AR0003" && f.articulo <= "AR0005";
        });
        s = almacen("01");
        s.ProveedoresTodos = false;
        s.ProveedorHasta = QStringLiteral("01");
        QTest::newRow("proveedores hasta") << s << Filtro([](const Fila &f) {
            return f.almacen == "01" && !f.proveedor.isEmpty() && f.proveedor <= "01";
        });
        s = almacen("01");
        s.FabricantesTodos = false;
        s.FabricanteDesde = QStringLiteral("02");
        QTest::newRow("fabricantes desde") << s << Filtro([](const Fila &f) { return f.almacen == "01" && f.fabricante >= "02"; });
        s = almacen("01");
        s.MarcasTodas = false;
        // Equal ends reduce the range to a single code, so the predicate tests for equality.
        s.MarcaDesde = s.MarcaHasta = QStringLiteral("01");
        QTest::newRow("marcas") << s << Filtro([](const Fila &f) { return f.almacen == "01" && f.marca == "01"; });
        s = almacen("01");
        s.GamasTodas = false;
        s.GamaHasta = QStringLiteral("01");
        QTest::newRow("gamas hasta") << s << Filtro([](const Fila &f) {
            return f.almacen == "01" && !f.gama.isEmpty() && f.gama <= "01";
        });
        s = almacen("01");
        s.Descatalogado = Descatalogados::Descatalogados;
        QTest::newRow("descatalogados") << s << Filtro([](const Fila &f) { return f.almacen == "01" && f.descatalogado == 1; });
        // Reuses the previous selection, as only the discontinued choice changes between these two
        // rows.
        s.Descatalogado = Descatalogados::SinDescatalogar;
        QTest::newRow("sin descatalogar") << s << Filtro([](const Fila &f) { return f.almacen == "01" && f.descatalogado == 0; });
    }

    // Each condition on the sample articles against the test's own reading; each narrows.
    void filtros()
    {
        QFETCH(SeleccionPtesServir, seleccion);
        QFETCH(Filtro, filtro);
        const QStringList e = esperadas(filtro);
        // Without this, a filter that matched nothing on both sides would pass.
        QVERIFY(!e.isEmpty());
        const QByteArray tag = QTest::currentDataTag();
        // The two rows that expect all of warehouse 01 are recognised by their tags and skip the
        // narrowing check, so renaming those rows affects this test. The row for warehouse 02 is
        // also measured against the size of warehouse 01.
        if (!tag.contains("todas") && !tag.startsWith("almacén 01"))
            QVERIFY(e.size() < esperadas([](const Fila &f) { return f.almacen == "01"; }).size());
        QCOMPARE(obtenidas(seleccion), e);
    }

    // Only the group's articles, and the group is bound.
    void soloElGrupo()
    {
        auto q = abrir(almacen("01"), 2);
        // An empty result would skip the loop below and prove nothing about the group.
        QVERIFY(!q->isEmpty());
        for (q->first(); !q->eof(); q->next())
            QCOMPARE(q->fieldByName("GRUPOEMPRESAS")->asInteger(), 2);
    }

    void texto()
    {
        SeleccionPtesServir s = almacen("02");
        s.FamiliasTodas = false;
        s.FamiliaHasta = QStringLiteral("BEB");
        s.Descatalogado = Descatalogados::SinDescatalogar;
        s.OrderBy = QStringLiteral("ORDER BY Articulos.Codigo");
        ConsultaLineas c;
        QVERIFY(ConsultaPtesServir(s, m_texto, 1, c));
        // The WHERE line is the anchor: whatever follows it is what the selection added. indexOf
        // gives -1 when the line is missing, which the next check catches.
        const int w = c.lineas().indexOf(u"WHERE (ARTICULOS.GRUPOEMPRESAS = :IDGrupoEmpresa)"_qs);
        QVERIFY(w > 0);
        QCOMPARE(c.lineas().mid(w + 1),
                 (QStringList{u"AND (ALMACENES.CODIGO = :ParAlmacen)"_qs, u"AND (FamiliasArticulos.CODIGO <= :ParFamiliaHasta)"_qs,
                              u"AND (ARTICULOS.DESCATALOGADO = 0)"_qs, u"ORDER BY Articulos.Codigo"_qs}));
        QCOMPARE(c.parametro(u"ParAlmacen"_qs).toString(), u"02"_qs);
        QCOMPARE(c.parametro(u"ParFamiliaHasta"_qs).toString(), u"BEB"_qs);
        // A range end left blank yields neither a condition nor a parameter.
        QVERIFY(!c.parametro(u"ParFamiliaDesde"_qs).isValid());
        QCOMPARE(c.parametro(u"IDGrupoEmpresa"_qs).toInt(), 1);
        // A base text without the expected WHERE line offers no place for the conditions, and the
        // builder must report that by returning false.
        ConsultaLineas sinWhere;
        QVERIFY(!ConsultaPtesServir(s, {u"SELECT 1 FROM RDB$DATABASE"_qs}, 1, sinWhere));
    }

    // A listing type beyond the list takes the simple one.
    void tipoFueraDeLaLista()
    {
        // Valid types run from 0 to 6, so these are one below, the first one above, and one
        // further out.
        for (int tipo : {-1, 7, 9}) {
            QCOMPARE(OrdenPtesServirDe(tipo, false).CodigoListado, 2550);
            QCOMPARE(OrdenPtesServirDe(tipo, false).TipoListado, u"Simple de Artículos"_qs);
        }
    }

    // Crosses the seven types with code and name, giving 14 rows. Type 3 by name, for example,
    // expects "Cód. Proveedor, Nombre Artículo" and "ORDER BY PROVEEDORES.CODIGO,
    // Articulos.Nombre".
    void ordenaciones_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("porNombre");
        QTest::addColumn<QString>("tipoListado");
        QTest::addColumn<QString>("ordenadoPor");
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("totalizar");
        QTest::addColumn<QString>("primera");
        struct T
        {
            // Null caption and columna mean that the type puts nothing ahead of the article. A
            // null primera becomes an empty string, which tells ordenaciones that there is no
            // leading column to read.
            const char *tipoListado, *caption, *columna;
            int codigo;
            const char *totalizar, *primera;
        };
        // The position in this array is the listing type number passed to OrdenPtesServirDe, so
        // the order of the entries matters.
        const T tipos[] = {
            {"Simple de Artículos", nullptr, nullptr, 2550, "", nullptr},
            {"Por Grupos de Familias y Familias", "Cód. Grupo Familia, Cód. Familia",
             "GRUPOSFAMILIAS.CODIGO, FAMILIASARTICULOS.CODIGO", 2552, "TotalizarPorGrupoFamilia", "CODIGOGRUPOFAMILIA"},
            {"Por Familias", "Cód. Familia", "FAMILIASARTICULOS.CODIGO", 2552, "", "CODIGOFAMILIA"},
            {"Por Proveedor Habitual", "Cód. Proveedor", "PROVEEDORES.CODIGO", 2554, "TotalizarPorProveedores", "CODIGOPROVEEDOR"},
            {"Por Fabricantes", "Cód. Fabricante", "FABRICANTES.CODIGO", 2554, "TotalizarPorFabricantes", "CODIGOFABRICANTE"},
            {"Por Marcas", "Cód. Marca", "MARCAS.CODIGO", 2554, "TotalizarPorMarcas", "CODIGOMARCA"},
            {"Por Gamas", "Cód. Gama", "GAMAS.CODIGO", 2554, "TotalizarPorGamas", "CODIGOGAMA"},
        };
        for (int t = 0; t < 7; ++t)
            for (bool n : {false, true}) {
                const QString a = n ? u"Articulos.Nombre"_qs : u"Articulos.Codigo"_qs;
                const QString ca = n ? u"Nombre Artículo"_qs : u"Cód. Artículo"_qs;
                const T &x = tipos[t];
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(t).arg(n ? "nombre" : "codigo")))
                    << t << n << QString::fromUtf8(x.tipoListado)
                    << (x.caption ? QString::fromUtf8(x.caption) + ", " + ca : ca)
                    << (x.columna ? "ORDER BY " + QString::fromLatin1(x.columna) + ", " + a : "ORDER BY " + a)
                    << x.codigo << QString::fromLatin1(x.totalizar) << QString::fromLatin1(x.primera);
            }
    }

    // The seven listing types with the article's code or name: labels, ORDER BY, listing code
    // and flag; the rows come out ordered by the type's column, then the article.
    void ordenaciones()
    {
        QFETCH(int, tipo);
        QFETCH(bool, porNombre);
        QFETCH(QString, tipoListado);
        QFETCH(QString, ordenadoPor);
        QFETCH(QString, orderBy);
        QFETCH(int, codigo);
        QFETCH(QString, totalizar);
        QFETCH(QString, primera);
        const OrdenPtesServir o = OrdenPtesServirDe(tipo, porNombre);
        QCOMPARE(o.TipoListado, tipoListado);
        QCOMPARE(o.OrdenadoPor, ordenadoPor);
        QCOMPARE(o.OrderBy, orderBy);
        QCOMPARE(o.CodigoListado, codigo);
        QCOMPARE(o.Totalizar, totalizar);
        // For type 0 the captions stay at the article code even when ordering by name; for the
        // other types they match the full label.
        QCOMPARE(o.Captions.join(", "), tipo == 0 ? u"Cód. Artículo"_qs : ordenadoPor);
        SeleccionPtesServir s = almacen("01");
        s.OrderBy = o.OrderBy;
        auto q = abrir(s);
        QList<QPair<QString, QString>> filas;
        for (q->first(); !q->eof(); q->next())
            filas.append({primera.isEmpty() ? QString() : q->fieldByName(primera)->asString(),
                          q->fieldByName(porNombre ? "NOMBRE" : "CODIGO")->asString()});
        QVERIFY(filas.size() > 3);
        // Compares neighbouring rows. When the leading code changes it must rise, except after an
        // empty one, so rows without a code may only come first. When it is equal, the article
        // must not go backwards. Type 1 skips that second check: its family code sorts between
        // group and article, so article order restarts with each family inside a group.
        for (int i = 1; i < filas.size(); ++i) {
            const auto &a = filas[i - 1], &b = filas[i];
            if (a.first != b.first)
                QVERIFY2(a.first.isEmpty() || a.first < b.first, qPrintable(a.first + " " + b.first));
            else if (tipo != 1)
                QVERIFY2(a.second <= b.second, qPrintable(a.second + " " + b.second));
        }
    }
};

QTEST_GUILESS_MAIN(tst_ConsultaPtesServir)
#include "tst_consultaptesservir.moc"
