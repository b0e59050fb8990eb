/*
 * Runs the statement that PrepararSeleccion builds from the extended article query's text and
 * compares its rows with those of a separate SELECT on the same test database. Each test starts
 * from the data that init() prepares, and the query text comes from the module created there, so
 * it can be read only until cleanup() releases it. The condition, stock and order tests start from
 * a selection that lists everything, change it and compare row keys, article codes or sort keys.
 * Other tests check how a text without a WHERE is handled, and the tables behind the manual
 * ordering and the print codes.
 */
#include "core/modules/tibdatosarticulos.h"
#include "core/modules/tqnibquerycalculada.h"
#include "platform/firebird/statement.h"
#include "reports/articulos/consultaampliaarticulos/consultaampliaarticulos.h"
#include "tests/core/modules/entornomodulos.h"

#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// The rows of group 1 a statement of our own finds: article, warehouse and tariff codes of every
// stock row and tariff entry with an interval from 1 that `donde` lets through (A the article,
// AA its stock row, AL the warehouse, TA the tariff entry, T the tariff).
const char *const kBase =
    "SELECT A.CODIGO, AL.CODIGO, T.CODIGO FROM ARTICULOS A"
    " LEFT JOIN ARTICULOSALMACEN AA ON AA.ARTICULOCARACTERISTICA = A.IDARTICULOS"
    " LEFT JOIN ALMACENES AL ON AL.IDALMACENES = AA.ALMACEN"
    " LEFT JOIN TARIFASARTICULOS TA ON TA.ARTICULO = A.IDARTICULOS"
    " LEFT JOIN TARIFAS T ON T.IDTARIFAS = TA.TARIFA"
    " LEFT JOIN INTERVALOSTARIFASARTICULOS I ON I.TARIFAARTICULO = TA.IDTARIFASARTICULOS"
    " WHERE A.GRUPOEMPRESAS = 1 AND I.DESDE = 1 AND (%1)";

// Builds a subquery for the code of a record the article points to, for use inside kBase, whose
// alias A it needs. The table name serves twice, so the key column must be named ID plus the
// table: "MARCAS" and "MARCA" give (SELECT X.CODIGO FROM MARCAS X WHERE X.IDMARCAS = A.MARCA). An
// article without that record yields NULL, and a comparison with NULL lets no row through.
QString codigoDe(const char *tabla, const char *columnaArticulo)
{
    return QStringLiteral("(SELECT X.CODIGO FROM %1 X WHERE X.ID%1 = A.%2)")
        .arg(QLatin1String(tabla), QLatin1String(columnaArticulo));
}

// Reads kBase's three columns by position, so their order there is fixed. ejecutar() joins the
// same codes with the same separator, as in "AR0006/02/01"; a change to one key must be made in
// the other too.
QString clave(fb::Statement &st)
{
    return st.value(0).toString() + u'/' + st.value(1).toString() + u'/' + st.value(2).toString();
}

} // namespace

// Lets QTest store the function in a data column and QFETCH take it out again. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::function<void(SeleccionConsultaAmplia &)>)

// The extended article query's statement on the test database: each condition alone against the
// rows a statement of our own finds, the stock filters on single- and double-stock articles, the
// orders of every listing type and the manual ordering.
class tst_ConsultaAmpliaArticulos : public QObject
{
    Q_OBJECT

    EntornoModulos e;

    // Works only after crearModulos() has run in init(). The lines are returned by value, so a
    // test can build from them repeatedly without changing the module's own query.
    QStringList texto() { return IBDatosArticulos->qConsultaAmpliaArticulos->sql(); }

    // The keys of the rows the statement of a selection returns, in its order.
    QStringList ejecutar(const SeleccionConsultaAmplia &s, const char *columna = nullptr)
    {
        // A selection for which no statement can be built also gives an empty list, the same as a
        // statement that finds no rows. sinWhereNoHayConsulta() checks the first case on the
        // optional itself.
        const std::optional<ConsultaLineas> c = PrepararSeleccion(texto(), s);
        if (!c)
            return {};
        QVariantMap p;
        for (const auto &[nombre, valor] : c->parametros())
            p.insert(nombre, valor);
        // The company group is not part of the selection and is bound here, with the same value
        // that kBase has fixed in its WHERE. Being inserted last, it would also replace a
        // parameter of that name coming from the selection.
        p.insert(QStringLiteral("GrupoEmpresas"), 1);
        return e.leer(c->lineas().join(u'\n'), p, [columna](fb::Statement &st) {
            if (columna)
                return st.value(st.columnIndex(QLatin1String(columna))).toString();
            auto t = [&st](const char *c) { return st.value(st.columnIndex(QLatin1String(c))).toString(); };
            return t("CODIGO") + u'/' + t("CODIGOALMACEN") + u'/' + t("CODIGOTARIFA");
        });
    }
    // Sorts the expected keys but keeps duplicates, so a row returned once too often shows as
    // clearly as a missing one. `donde` may use kBase's aliases, and kBase puts it in parentheses,
    // so an OR inside it cannot loosen the other conditions.
    QStringList esperadas(const QString &donde)
    {
        QStringList l = e.leer(QString::fromLatin1(kBase).arg(donde), {}, clave);
        l.sort();
        return l;
    }
    // Both sides of a comparison must be sorted by QString's own order, since the database may
    // order text differently. It sorts a copy and leaves the statement's order to ordenes().
    static QStringList ordenadas(QStringList l)
    {
        l.sort();
        return l;
    }
    // Every row: no tariff, no warehouse, every article whatever its flag.
    static SeleccionConsultaAmplia todo()
    {
        // The flag must be off here because init() takes AR0002's tariff entries off the list, and
        // they would otherwise be missing from every case. The remaining fields keep their
        // defaults, and the first case of cadaCondicion checks that those filter nothing.
        SeleccionConsultaAmplia s;
        s.SoloListarTarifa = false;
        return s;
    }

private slots:
    void init()
    {
        // Of the stock updates only AR0006's names a warehouse; the others change every stock row
        // of their article. The last update unlists AR0002's tariff entries, which gives the "only
        // listed in the tariff" case something to leave out.
        e.preparar();
        // Stocks of warehouse 01: zero, negative and just below zero, on both kinds of article
        // (AR0002, AR0006 and AR0008 count their second unit, whose first differs in sign).
        e.ejecutar({"UPDATE ARTICULOSALMACEN SET STOCKACTUAL1 = 0 WHERE ARTICULOCARACTERISTICA ="
                    " (SELECT IDARTICULOS FROM ARTICULOS WHERE CODIGO = 'AR0001' AND GRUPOEMPRESAS = 1)",
                    "UPDATE ARTICULOSALMACEN SET STOCKACTUAL2 = -0.005 WHERE ARTICULOCARACTERISTICA ="
                    " (SELECT IDARTICULOS FROM ARTICULOS WHERE CODIGO = 'AR0002' AND GRUPOEMPRESAS = 1)",
                    "UPDATE ARTICULOSALMACEN SET STOCKACTUAL1 = -3 WHERE ARTICULOCARACTERISTICA ="
                    " (SELECT IDARTICULOS FROM ARTICULOS WHERE CODIGO = 'AR0003' AND GRUPOEMPRESAS = 1)",
                    "UPDATE ARTICULOSALMACEN SET STOCKACTUAL1 = -0.005 WHERE ARTICULOCARACTERISTICA ="
                    " (SELECT IDARTICULOS FROM ARTICULOS WHERE CODIGO = 'AR0005' AND GRUPOEMPRESAS = 1)",
                    "UPDATE ARTICULOSALMACEN SET STOCKACTUAL2 = -3 WHERE ARTICULOCARACTERISTICA ="
                    " (SELECT IDARTICULOS FROM ARTICULOS WHERE CODIGO = 'AR0006' AND GRUPOEMPRESAS = 1)"
                    " AND ALMACEN = (SELECT IDALMACENES FROM ALMACENES WHERE CODIGO = '01' AND GRUPOEMPRESAS = 1)",
                    "UPDATE TARIFASARTICULOS SET LISTARTARIFA = 0 WHERE ARTICULO ="
                    " (SELECT IDARTICULOS FROM ARTICULOS WHERE CODIGO = 'AR0002' AND GRUPOEMPRESAS = 1)"});
        e.crearModulos();
    }
    void cleanup() { e.liberar(); }

    // Each row pairs a change to the selection with an SQL condition that must find the same rows
    // through kBase. A new case needs a value that excludes something in the sample, or
    // cadaCondicion() rejects it.
    void cadaCondicion_data()
    {
        QTest::addColumn<std::function<void(SeleccionConsultaAmplia &)>>("elegir");
        QTest::addColumn<QString>("donde");
        using S = SeleccionConsultaAmplia;
        auto fila = [](const char *nombre, std::function<void(S &)> f, const QString &donde) {
            QTest::newRow(nombre) << f << donde;
        };
        fila("1 only intervals from 1", [](S &) {}, QStringLiteral("1 = 1"));
        fila("2 families", [](S &s) { s.FamiliaDesde = s.FamiliaHasta = QStringLiteral("BEB"); },
             codigoDe("FAMILIASARTICULOS", "FAMILIA") + QStringLiteral(" = 'BEB'"));
        // Only the lower end is filled in: an empty upper end means no upper limit, hence >= and
        // not equality. "5 articles to" checks the opposite half.
        fila("2 families from", [](S &s) { s.FamiliaDesde = QStringLiteral("BEB"); },
             codigoDe("FAMILIASARTICULOS", "FAMILIA") + QStringLiteral(" >= 'BEB'"));
        // The group belongs to the family and not to the article, so the expected code takes two
        // steps and codigoDe() cannot express it. The activity in case 6 is reached through the
        // family in the same way.
        fila("3 family groups", [](S &s) { s.GrupoFamiliaDesde = s.GrupoFamiliaHasta = QStringLiteral("02"); },
             QStringLiteral("(SELECT G.CODIGO FROM FAMILIASARTICULOS F JOIN GRUPOSFAMILIAS G ON G.IDGRUPOSFAMILIAS ="
                            " F.GRUPOFAMILIA WHERE F.IDFAMILIASARTICULOS = A.FAMILIA) = '02'"));
        fila("4 discontinued", [](S &s) { s.Descatalogados = DescatalogadosAmplia::Descatalogados; },
             QStringLiteral("A.DESCATALOGADO = 1"));
        fila("4 not discontinued", [](S &s) { s.Descatalogados = DescatalogadosAmplia::SinDescatalogar; },
             QStringLiteral("A.DESCATALOGADO = 0"));
        // Both ends are included, so the rows are those of AR0002, AR0003 and AR0005. AR0004 lies
        // inside the range too but has no row to list.
        fila("5 articles", [](S &s) { s.ArticuloDesde = QStringLiteral("AR0002"), s.ArticuloHasta = QStringLiteral("AR0005"); },
             QStringLiteral("A.CODIGO BETWEEN 'AR0002' AND 'AR0005'"));
        fila("5 articles to", [](S &s) { s.ArticuloHasta = QStringLiteral("AR0002"); },
             QStringLiteral("A.CODIGO <= 'AR0002'"));
        fila("6 activities", [](S &s) { s.ActividadDesde = s.ActividadHasta = QStringLiteral("01"); },
             QStringLiteral("(SELECT X.CODIGO FROM FAMILIASARTICULOS F JOIN ACTIVIDADESARTICULOS X ON"
                            " X.IDACTIVIDADESARTICULOS = F.ACTIVIDAD WHERE F.IDFAMILIASARTICULOS = A.FAMILIA) = '01'"));
        fila("7 suppliers", [](S &s) { s.ProveedorDesde = s.ProveedorHasta = QStringLiteral("02"); },
             codigoDe("PROVEEDORES", "PROVEEDORHABITUAL") + QStringLiteral(" = '02'"));
        // Only AlmacenDesde is set, yet the expected condition is equality: the warehouse is a
        // single choice and not the start of a range, so "02" must not bring in later codes.
        fila("8 warehouse", [](S &s) { s.AlmacenDesde = QStringLiteral("02"); }, QStringLiteral("AL.CODIGO = '02'"));
        fila("9 product lines", [](S &s) { s.GamaDesde = s.GamaHasta = QStringLiteral("01"); },
             codigoDe("GAMAS", "GAMA") + QStringLiteral(" = '01'"));
        fila("10 manufacturers", [](S &s) { s.FabricanteDesde = s.FabricanteHasta = QStringLiteral("02"); },
             codigoDe("FABRICANTES", "FABRICANTE") + QStringLiteral(" = '02'"));
        fila("11 brands", [](S &s) { s.MarcaDesde = s.MarcaHasta = QStringLiteral("01"); },
             codigoDe("MARCAS", "MARCA") + QStringLiteral(" = '01'"));
        fila("12 tariff", [](S &s) { s.Tarifa = QStringLiteral("02"); }, QStringLiteral("T.CODIGO = '02'"));
        fila("14 only listed in the tariff", [](S &s) { s.SoloListarTarifa = true; },
             QStringLiteral("TA.LISTARTARIFA = 1"));
        fila("15 paging by family", [](S &s) { s.GroupBy = QStringLiteral("Familias"), s.CodigoGrupo = QStringLiteral("ALI"); },
             codigoDe("FAMILIASARTICULOS", "FAMILIA") + QStringLiteral(" = 'ALI'"));
        fila("15 paging by supplier", [](S &s) { s.GroupBy = QStringLiteral("Proveedores"), s.CodigoGrupo = QStringLiteral("01"); },
             codigoDe("PROVEEDORES", "PROVEEDORHABITUAL") + QStringLiteral(" = '01'"));
        // A paging group without a code must return nothing. If the missing code were taken as "no
        // filter", the whole listing would appear for a range that holds no group.
        fila("15 paging by a range holding no group",
             [](S &s) { s.GroupBy = QStringLiteral("Gamas"), s.CodigoGrupo = QString(); }, QStringLiteral("1 = 0"));
    }
    void cadaCondicion()
    {
        QFETCH(std::function<void(SeleccionConsultaAmplia &)>, elegir);
        QFETCH(QString, donde);
        SeleccionConsultaAmplia s = todo();
        elegir(s);
        const QStringList esperado = esperadas(donde);
        QCOMPARE(ordenadas(ejecutar(s)), esperado);
        const QStringList todas = esperadas(QStringLiteral("1 = 1"));
        // Guards against a pass that proves nothing: with an empty sample every comparison would
        // hold, and with a condition that excludes no row the statement could ignore it unnoticed.
        // Only cases whose condition is "1 = 1" may equal the full list.
        QVERIFY(!todas.isEmpty());
        if (donde != QStringLiteral("1 = 1"))
            QVERIFY2(esperado != todas, "the case does not change the result");
    }

    // Without a warehouse and a tariff the listing holds one row per stock row and tariff entry
    // with an interval from 1; an article without one (AR0004) is never listed.
    void almacenYTarifaVacios()
    {
        const QStringList filas = ejecutar(todo());
        QCOMPARE(filas.count(QStringLiteral("AR0006/01/01")), 1);
        QCOMPARE(filas.count(QStringLiteral("AR0006/02/01")), 1);
        QCOMPARE(filas.count(QStringLiteral("AR0001/01/01")), 1); // its interval from 11 is not
        // filter() matches a substring, so this counts AR0001's rows in warehouse 01 over all
        // tariffs: seven entries with an interval from 1.
        QCOMPARE(filas.filter(QStringLiteral("AR0001/01/")).size(), 7);
        QVERIFY(filas.filter(QStringLiteral("AR0004/")).isEmpty());
        QVERIFY(filas.filter(QStringLiteral("/00")).isEmpty()); // tariff 00's intervals start at 0
    }

    // Expected results for the stocks set in init(), around a small margin at zero. The -0.005 of
    // AR0002 and AR0005 is hidden by either box but is not listed as negative, while the -3 of
    // AR0003 and AR0006 disappears only when negatives are hidden. AR0002 and AR0006 show that a
    // double-stock article is judged by its second unit. With both boxes on, only AR0007 remains.
    void filtrosDeStock_data()
    {
        QTest::addColumn<bool>("cero");
        QTest::addColumn<bool>("negativos");
        QTest::addColumn<bool>("soloNegativos");
        QTest::addColumn<QStringList>("articulos");
        const QStringList todos = {"AR0001", "AR0002", "AR0003", "AR0005", "AR0006", "AR0007", "AR0008"};
        QTest::newRow("no filter") << false << false << false << todos;
        QTest::newRow("only negatives") << false << false << true << QStringList{"AR0003", "AR0006"};
        QTest::newRow("only negatives whatever the boxes") << true << true << true << QStringList{"AR0003", "AR0006"};
        QTest::newRow("zero and negatives hidden") << true << true << false << QStringList{"AR0007"};
        QTest::newRow("zero hidden") << true << false << false << QStringList{"AR0003", "AR0006", "AR0007"};
        QTest::newRow("negatives hidden keeps zero") << false << true << false << QStringList{"AR0001", "AR0007", "AR0008"};
    }
    void filtrosDeStock()
    {
        QFETCH(bool, cero);
        QFETCH(bool, negativos);
        QFETCH(bool, soloNegativos);
        QFETCH(QStringList, articulos);
        SeleccionConsultaAmplia s = todo();
        // Without a fixed warehouse, an article hidden in 01 could return through its stock row in
        // another one. The rows are reduced to distinct codes below, because an article has one
        // row for each tariff.
        s.AlmacenDesde = QStringLiteral("01");
        s.StockMayorDeCero = cero;
        s.StockNegativo = negativos;
        s.SoloNegativos = soloNegativos;
        QStringList obtenidos = ejecutar(s, "CODIGO");
        obtenidos.removeDuplicates();
        obtenidos.sort();
        QCOMPARE(obtenidos, articulos);
    }

    void sinWhereNoHayConsulta()
    {
        QVERIFY(!PrepararSeleccion({QStringLiteral("SELECT 1 FROM RDB$DATABASE")}, todo()).has_value());
        // A text of an earlier build is cut back to its WHERE line.
        SeleccionConsultaAmplia s = todo();
        s.Tarifa = QStringLiteral("01");
        // The second build starts from lines that already hold the tariff condition and asks for
        // no tariff. It must equal a build from the original text; a condition left over from the
        // first would make them differ.
        const auto primera = PrepararSeleccion(texto(), s);
        const auto segunda = PrepararSeleccion(primera->lineas(), todo());
        QCOMPARE(segunda->lineas(), PrepararSeleccion(texto(), todo())->lineas());
    }

    // `claves` names the result columns in sorting order, with the article's code or name last,
    // and must follow `captions` one for one. Texts are compared exactly, including "Cod." in some
    // header texts beside "Cód." in the captions. Types other than 1 pass 0 as the sub-choice.
    void ordenes_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("subopcion");
        QTest::addColumn<bool>("porNombre");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("ordenadoPor");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("claves");
        auto fila = [](const char *nombre, int tipo, int sub, bool porNombre, const char *etiqueta, const char *ordenado,
                       QStringList captions, QStringList claves) {
            QTest::newRow(nombre) << tipo << sub << porNombre << QString::fromUtf8(etiqueta) << QString::fromUtf8(ordenado)
                                  << captions << claves;
        };
        fila("articles code", 0, 0, false, "Simple de Artículos", "Cód. Artículo", {"Cód. Artículo"}, {"CODIGO"});
        fila("articles name", 0, 0, true, "Simple de Artículos", "Nombre Artículo", {"Nombre Artículo"}, {"NOMBRE"});
        fila("families", 1, 0, false, "Por Familias", "Familia, Cód. Artículo", {"Cód. Familia", "Cód. Artículo"},
             {"CODIGOFAMILIA", "CODIGO"});
        fila("families sub-choice families", 1, 1, true, "Por Familias", "Familia, Nombre Artículo",
             {"Cód. Familia", "Nombre Artículo"}, {"CODIGOFAMILIA", "NOMBRE"});
        fila("family groups", 1, 2, false, "Por Grupo de Familia, Familia",
             "Cod. Grupo Familia, Cod. Familia, Cód. Artículo", {"Cód. Grupo Familia", "Cód. Familia", "Cód. Artículo"},
             {"CODIGOGRUPOFAMILIA", "CODIGOFAMILIA", "CODIGO"});
        fila("activities", 1, 3, true, "Por Actividades, Grupos Familias, Familias",
             "Cod. Actividad, Cod. Grupo Familia, Cod. Familia, Nombre Artículo",
             {"Cód. Actividad", "Cód. Grupo Familia", "Cód. Familia", "Nombre Artículo"},
             {"CODIGOACTIVIDAD", "CODIGOGRUPOFAMILIA", "CODIGOFAMILIA", "NOMBRE"});
        fila("suppliers name", 2, 0, true, "Por Proveedores", "Cód. Proveedor, Nombre Artículo",
             {"Cód. Proveedor", "Nombre Artículo"}, {"CODIGOPROVEEDOR", "NOMBRE"});
        fila("manufacturers", 3, 0, false, "Por Fabricantes", "Cód. Fabricante, Cód. Artículo",
             {"Cód. Fabricante", "Cód. Artículo"}, {"CODIGOFABRICANTE", "CODIGO"});
        fila("brands", 4, 0, false, "Por Marcas", "Cód. Marca, Cód. Artículo", {"Cód. Marca", "Cód. Artículo"},
             {"CODIGOMARCA", "CODIGO"});
        fila("product lines name", 5, 0, true, "Por Gamas", "Cód. Gama, Nombre Artículo", {"Cód. Gama", "Nombre Artículo"},
             {"CODIGOGAMA", "NOMBRE"});
    }
    void ordenes()
    {
        QFETCH(int, tipo);
        QFETCH(int, subopcion);
        QFETCH(bool, porNombre);
        QFETCH(QString, etiqueta);
        QFETCH(QString, ordenadoPor);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, claves);
        const OpcionOrden o = OrdenTipoListado(static_cast<TipoListadoAmplia>(tipo),
                                               static_cast<SubopcionFamilias>(subopcion), porNombre);
        QCOMPARE(o.TipoListado, etiqueta);
        QCOMPARE(o.OrdenadoPor, ordenadoPor);
        QCOMPARE(o.Captions, captions);
        // Descending: the direction word follows the last column only.
        for (const char *direccion : {" ASC", " DESC"}) {
            SeleccionConsultaAmplia s = todo();
            s.OrderBy = o.OrderBy + QLatin1String(direccion);
            QList<QStringList> filas;
            const QStringList unidas = ejecutar(s, nullptr);
            // An empty or very short result would count as sorted whatever the ORDER BY, so the
            // sample must return enough rows for the comparison below to mean something.
            QVERIFY(unidas.size() > 8);
            // The key of each row in the statement's order.
            const std::optional<ConsultaLineas> c = PrepararSeleccion(texto(), s);
            // Runs the statement again with the parameters ejecutar() would bind, because here
            // every sort key of a row is needed separately and ejecutar() gives one string per
            // row.
            QVariantMap p;
            for (const auto &[nombre, valor] : c->parametros())
                p.insert(nombre, valor);
            p.insert(QStringLiteral("GrupoEmpresas"), 1);
            filas = e.leer(c->lineas().join(u'\n'), p, [&claves](fb::Statement &st) {
                QStringList k;
                for (const QString &n : claves)
                    k << st.value(st.columnIndex(n)).toString();
                return k;
            });
            const bool desc = QLatin1String(direccion) == QLatin1String(" DESC");
            QList<QStringList> esperado = filas;
            // Sorts the returned keys again and expects no change. With families and DESC, {ALI,
            // AR0001} stays before {BEB, AR0005}, which comes before {BEB, AR0002}: the family
            // still ascends and only the article turns.
            std::stable_sort(esperado.begin(), esperado.end(), [desc](const QStringList &a, const QStringList &b) {
                for (int i = 0; i < a.size(); ++i)
                    if (a[i] != b[i]) {
                        // Empty codes (no supplier, no family) sort first; only the last key turns.
                        const bool ultimo = i == a.size() - 1;
                        return (ultimo && desc) ? a[i] > b[i] : a[i] < b[i];
                    }
                // Equal rows must compare as not less in both directions, or the comparison would
                // break the strict ordering that std::stable_sort requires.
                return false;
            });
            QCOMPARE(filas, esperado);
        }
    }

    // The manual ordering maps captions to columns: the minimum order quantity and the
    // warehouse's minimum stock are columns of their own tables.
    void ordenManual()
    {
        const ColumnasOrdenacion &t = ColumnasOrdenManual();
        const QStringList ctd = ColumnasDeCaptions({QStringLiteral("Ctd. Mínimo Pedido")}, t);
        const QStringList minimo = ColumnasDeCaptions({QStringLiteral("Stock Mínimo")}, t);
        QCOMPARE(ctd, QStringList{QStringLiteral("ARTICULOS.CANTIDADMINIMOPEDIDO")});
        QCOMPARE(minimo, QStringList{QStringLiteral("ARTICULOSALMACEN.STOCKMINIMO1")});
        // Every column of the table sorts the statement.
        for (const auto &[caption, columna] : t) {
            // Rows must come back for each entry, so every column in the table has to be one that
            // the statement's own tables offer. The resulting order is not compared here.
            SeleccionConsultaAmplia s = todo();
            s.OrderBy = QStringLiteral("ORDER BY ") + columna + QStringLiteral(" ASC ");
            QVERIFY2(!ejecutar(s).isEmpty(), qPrintable(caption));
        }
        // These two captions each stand twice in the table, so it must stay a list of pairs; keyed
        // by caption, it would lose an entry. Each comparison adds 1 when it matches.
        int almacen = 0, articulo = 0;
        for (const auto &[caption, columna] : t) {
            almacen += caption == QStringLiteral("Cód. Almacén");
            articulo += caption == QStringLiteral("Cód. Artículo");
        }
        QCOMPARE(almacen, 2);
        QCOMPARE(articulo, 2);
    }

    // `flags` must be written in the order of the list in impresion(), since the two are compared
    // as lists: "Actividad" before "GrupoFamilia".
    void impresion_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("subopcion");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("flags");
        QTest::newRow("articles") << 0 << 0 << 350 << QStringList{};
        QTest::newRow("families") << 1 << 1 << 351 << QStringList{};
        QTest::newRow("family groups") << 1 << 2 << 351 << QStringList{"GrupoFamilia"};
        QTest::newRow("activities") << 1 << 3 << 351 << QStringList{"Actividad", "GrupoFamilia"};
        QTest::newRow("suppliers") << 2 << 0 << 354 << QStringList{"Proveedores"};
        QTest::newRow("manufacturers") << 3 << 0 << 354 << QStringList{"Fabricantes"};
        QTest::newRow("brands") << 4 << 0 << 354 << QStringList{"Marcas"};
        QTest::newRow("product lines") << 5 << 0 << 354 << QStringList{"Gamas"};
    }
    void impresion()
    {
        QFETCH(int, tipo);
        QFETCH(int, subopcion);
        QFETCH(int, codigo);
        QFETCH(QStringList, flags);
        const ImpresionAmplia i = ImpresionDe(static_cast<TipoListadoAmplia>(tipo), static_cast<SubopcionFamilias>(subopcion));
        QCOMPARE(i.tipo, codigo);
        ArgumentosSeleccion a;
        // Sets each flag through its member pointer, as a caller would, and then reads the fields
        // by name. This relies on the flags being 0 in a new record. The list below copies their
        // values, so it has to come after this loop, and a new total needs an entry there to be
        // checked.
        for (int ArgumentosSeleccion::*f : i.totalizar)
            a.*f = 1;
        const QList<QPair<QString, int>> todos = {
            {"Actividad", a.TotalizarPorActividad},     {"GrupoFamilia", a.TotalizarPorGrupoFamilia},
            {"Proveedores", a.TotalizarPorProveedores}, {"Fabricantes", a.TotalizarPorFabricantes},
            {"Marcas", a.TotalizarPorMarcas},           {"Gamas", a.TotalizarPorGamas}};
        QStringList puestos;
        for (const auto &[n, v] : todos)
            if (v)
                puestos << n;
        QCOMPARE(puestos, flags);
    }
};

// Supplies main() with the Qt application object. The .moc include must follow the class, because
// a Q_OBJECT class defined in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(tst_ConsultaAmpliaArticulos)
#include "tst_consultaampliaarticulos.moc"
