#include "platform/firebird/statement.h"
#include "reports/articulos/comun/consultatarifas.h"
#include "tests/core/modules/entornomodulos.h"

#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// A row of a tariff's statement: the article, its interval start and the columns the orders sort by.
struct Fila
{
    QString articulo, nombre;
    QString familia, grupo, actividad, gama, proveedor, fabricante, marca;
    // Kept as text so that a tariff entry with no interval, null in the database, can be an empty
    // string; a number would need a reserved value.
    QString desde;
};

// The group 1 articles of the sample by a condition of our own on them (`donde`, on A, the
// article, and TA, its tariff entry), for tariff `tarifa`: code and interval start, sorted.
const char *const kBase =
    "SELECT A.CODIGO, I.DESDE FROM ARTICULOS A"
    " JOIN TARIFASARTICULOS TA ON TA.ARTICULO = A.IDARTICULOS"
    " JOIN TARIFAS T ON T.IDTARIFAS = TA.TARIFA"
    " INNER JOIN TABLAIVA IV ON IV.IDTABLAIVA = A.IVA"
    " LEFT JOIN INTERVALOSTARIFASARTICULOS I ON I.TARIFAARTICULO = TA.IDTARIFASARTICULOS"
    " WHERE A.GRUPOEMPRESAS = 1 AND T.CODIGO = '%1' AND (%2)";

// Builds a subquery for the code behind one of the article's foreign keys, relying on key columns
// being called ID plus the table name. With MARCAS and MARCA it gives (SELECT X.CODIGO FROM MARCAS
// X WHERE X.IDMARCAS = A.MARCA). An article without that key yields null, so a comparison with it
// leaves the article out.
QString codigoDe(const char *tabla, const char *columnaArticulo)
{
    return QStringLiteral("(SELECT X.CODIGO FROM %1 X WHERE X.ID%1 = A.%2)")
        .arg(QLatin1String(tabla), QLatin1String(columnaArticulo));
}

} // namespace

// Lets QTest columns and QFETCH carry the function that sets up a case. It has to stand at global
// scope, ahead of the first use of the type as a column.
Q_DECLARE_METATYPE(std::function<void(SeleccionTarifas &)>)

// The statement of the price-list listing on the test database: each condition of the selection
// run on rows where it changes the result, against the articles a statement of our own finds; the
// orders; the paging group.
class tst_ConsultaTarifas : public QObject
{
    Q_OBJECT

    EntornoModulos e;

    // Runs the listing's statement for one selection and tariff and returns its rows in the order
    // the database gave them, which ordenes depends on. A selection that could not be prepared
    // gives an empty list.
    QList<Fila> ejecutar(const SeleccionTarifas &s, const QString &tarifa)
    {
        const std::optional<ConsultaLineas> c = PrepararSeleccion(TextoConsultaTarifa(), s);
        if (!c)
            return {};
        QVariantMap p;
        // The selection brings its own parameters for the conditions it added; the company group
        // and the tariff come from outside it and are bound after them.
        for (const auto &[nombre, valor] : c->parametros())
            p.insert(nombre, valor);
        p.insert(QStringLiteral("ParGrupoEmpresas"), 1);
        p.insert(QStringLiteral("ParCodigoTarifa"), tarifa);
        return e.leer(c->lineas().join(u'\n'), p, [](fb::Statement &st) {
            // Columns are looked up by name, so the order of the SELECT list may change without
            // touching this reader.
            auto v = [&st](const char *c) { return st.value(st.columnIndex(QLatin1String(c))); };
            auto t = [&v](const char *c) { return v(c).toString(); };
            // The values fill Fila by position: they must follow the order in which its members
            // are declared, or codes would land in the wrong field without a compile error.
            return Fila{t("CODIGOARTICULO"), t("NOMBREARTICULO"), t("CODIGOFAMILIA"), t("CODIGOGRUPOFAMILIA"),
                        t("CODIGOACTIVIDAD"), t("CODIGOGAMA"), t("CODIGOPROVEEDOR"), t("CODIGOFABRICANTE"),
                        t("CODIGOMARCA"), v("DESDE").isNull() ? QString() : QString::number(v("DESDE").toInt())};
        });
    }
    // Reduces rows to keys such as AR0001/1, or AR0001/ when there is no interval. Sorting takes
    // the row order out of the comparison, while repeated rows still count.
    static QStringList claves(const QList<Fila> &filas)
    {
        QStringList l;
        for (const Fila &f : filas)
            l << f.articulo + u'/' + f.desde;
        l.sort();
        return l;
    }
    // Produces keys of the same shape as claves from the independent statement; the two formats
    // must change together. Both arguments go in at once, so percent signs inside donde, as in the
    // wildcard case, stay as written.
    QStringList esperadas(const QString &tarifa, const QString &donde)
    {
        QStringList l = e.leer(QString::fromLatin1(kBase).arg(tarifa, donde), {}, [](fb::Statement &st) {
            return st.value(0).toString() + u'/'
                   + (st.value(1).isNull() ? QString() : QString::number(st.value(1).toInt()));
        });
        l.sort();
        return l;
    }
    // The selection that lets every row of a tariff through.
    static SeleccionTarifas todo()
    {
        // These three fields are the ones that would narrow the result without any text being
        // entered, so they are opened explicitly. A case can then blame a difference on the one
        // thing it changes.
        SeleccionTarifas s;
        s.SinIntervalos = false;
        s.SoloListarTarifa = false;
        s.Descatalogados = DescatalogadosTarifas::Todos;
        return s;
    }

private slots:
    void init()
    {
        // QTest calls init before every data row, so the name change below is applied again for
        // each of them and must come after the preparation.
        e.preparar();
        // Names for the scan: AR0005 in capitals, AR0002's "aceite" in lower case, AR0001's "Aceite".
        e.ejecutar({"UPDATE ARTICULOS SET NOMBRE = 'CAJA ACME 24' WHERE CODIGO = 'AR0005' AND GRUPOEMPRESAS = 1"});
    }
    // QTest runs this after a failed row as well, so a failure does not keep the environment from
    // being released.
    void cleanup() { e.liberar(); }

    void cadaCondicion_data()
    {
        QTest::addColumn<QString>("tarifa");
        QTest::addColumn<std::function<void(SeleccionTarifas &)>>("elegir");
        QTest::addColumn<QString>("donde");
        using S = SeleccionTarifas;
        // Taking f as std::function gives it the exact type declared for the column; a bare lambda
        // streamed into the row would not match.
        auto fila = [](const char *nombre, const char *tarifa, std::function<void(S &)> f, const QString &donde) {
            QTest::newRow(nombre) << QString::fromLatin1(tarifa) << f << donde;
        };
        // Leaving out the intervals means keeping the rows whose interval starts at 1, checked on
        // tariff 01.
        fila("1 sin intervalos", "01", [](S &s) { s.SinIntervalos = true; }, QStringLiteral("I.DESDE = 1"));
        // The typed text is also tried in capitals: ac finds aceite and CAJA ACME, but not Aceite,
        // whose mixed case matches neither form.
        fila("2 scan ac", "00", [](S &s) { s.Scan = true, s.ScanNombreArticulo = QStringLiteral("ac"); },
             QStringLiteral("A.CODIGO IN ('AR0002', 'AR0005')"));
        // Capitals are tried in lower case too, so AC gives the same two articles as ac.
        fila("2 scan AC", "00", [](S &s) { s.Scan = true, s.ScanNombreArticulo = QStringLiteral("AC"); },
             QStringLiteral("A.CODIGO IN ('AR0002', 'AR0005')"));
        // With mixed case the text as typed is a third form: Ac finds Aceite itself, and its lower
        // and upper forms find the other two.
        fila("2 scan Ac", "00", [](S &s) { s.Scan = true, s.ScanNombreArticulo = QStringLiteral("Ac"); },
             QStringLiteral("A.CODIGO IN ('AR0001', 'AR0002', 'AR0005')"));
        // A percent sign typed by the user keeps its LIKE meaning, so a%l finds an a with an l
        // somewhere after it.
        fila("2 scan with a wildcard", "00", [](S &s) { s.Scan = true, s.ScanNombreArticulo = QStringLiteral("a%l"); },
             QStringLiteral("A.NOMBRE LIKE '%a%l%' OR A.NOMBRE LIKE '%A%L%'"));
        fila("2 scan empty adds nothing", "00", [](S &s) { s.Scan = true; }, QStringLiteral("1 = 1"));
        // The text alone is not enough: without the tick it is ignored, just as the tick without
        // text is in the row above.
        fila("2 scan unticked adds nothing", "00",
             [](S &s) { s.Scan = false, s.ScanNombreArticulo = QStringLiteral("ac"); }, QStringLiteral("1 = 1"));
        fila("3 families", "00", [](S &s) { s.FamiliaDesde = s.FamiliaHasta = QStringLiteral("BEB"); },
             codigoDe("FAMILIASARTICULOS", "FAMILIA") + QStringLiteral(" = 'BEB'"));
        // One end of a range may stay empty, and then that side has no limit; the next row does
        // the same for the other end.
        fila("3 families from", "00", [](S &s) { s.FamiliaDesde = QStringLiteral("BEB"); },
             codigoDe("FAMILIASARTICULOS", "FAMILIA") + QStringLiteral(" >= 'BEB'"));
        fila("3 families to", "00", [](S &s) { s.FamiliaHasta = QStringLiteral("BEB"); },
             codigoDe("FAMILIASARTICULOS", "FAMILIA") + QStringLiteral(" <= 'BEB'"));
        // The group is not a column of the article: it is reached through the family, as the
        // activity is in case 7.
        fila("4 family groups", "00", [](S &s) { s.GrupoFamiliaDesde = s.GrupoFamiliaHasta = QStringLiteral("02"); },
             QStringLiteral("(SELECT G.CODIGO FROM FAMILIASARTICULOS F JOIN GRUPOSFAMILIAS G ON G.IDGRUPOSFAMILIAS ="
                            " F.GRUPOFAMILIA WHERE F.IDFAMILIASARTICULOS = A.FAMILIA) = '02'"));
        fila("5 discontinued", "00", [](S &s) { s.Descatalogados = DescatalogadosTarifas::Descatalogados; },
             QStringLiteral("A.DESCATALOGADO = 1"));
        fila("5 not discontinued", "00", [](S &s) { s.Descatalogados = DescatalogadosTarifas::SinDescatalogar; },
             QStringLiteral("A.DESCATALOGADO = 0"));
        // Both ends belong to the range: AR0002 and AR0004 are listed along with what lies between
        // them.
        fila("6 articles", "00",
             [](S &s) { s.ArticuloDesde = QStringLiteral("AR0002"), s.ArticuloHasta = QStringLiteral("AR0004"); },
             QStringLiteral("A.CODIGO BETWEEN 'AR0002' AND 'AR0004'"));
        fila("7 activities", "00", [](S &s) { s.ActividadDesde = s.ActividadHasta = QStringLiteral("01"); },
             QStringLiteral("(SELECT X.CODIGO FROM FAMILIASARTICULOS F JOIN ACTIVIDADESARTICULOS X ON"
                            " X.IDACTIVIDADESARTICULOS = F.ACTIVIDAD WHERE F.IDFAMILIASARTICULOS = A.FAMILIA) = '01'"));
        fila("8 suppliers", "00", [](S &s) { s.ProveedorDesde = s.ProveedorHasta = QStringLiteral("02"); },
             codigoDe("PROVEEDORES", "PROVEEDORHABITUAL") + QStringLiteral(" = '02'"));
        fila("9 product lines", "00", [](S &s) { s.GamaDesde = s.GamaHasta = QStringLiteral("01"); },
             codigoDe("GAMAS", "GAMA") + QStringLiteral(" = '01'"));
        fila("10 manufacturers", "00", [](S &s) { s.FabricanteDesde = s.FabricanteHasta = QStringLiteral("02"); },
             codigoDe("FABRICANTES", "FABRICANTE") + QStringLiteral(" = '02'"));
        fila("11 brands", "00", [](S &s) { s.MarcaDesde = s.MarcaHasta = QStringLiteral("01"); },
             codigoDe("MARCAS", "MARCA") + QStringLiteral(" = '01'"));
        // The flag sits on the tariff entry, not on the article, so the same article may be listed
        // in one tariff and left out of another.
        fila("12 only listed", "01", [](S &s) { s.SoloListarTarifa = true; }, QStringLiteral("TA.LISTARTARIFA = 1"));
        // For paging, GroupBy names the kind of group and CodigoGrupo the single group to print,
        // here family ALI.
        fila("13 paging by family", "00",
             [](S &s) { s.GroupBy = QStringLiteral("Familias"), s.CodigoGrupo = QStringLiteral("ALI"); },
             codigoDe("FAMILIASARTICULOS", "FAMILIA") + QStringLiteral(" = 'ALI'"));
        fila("13 paging by brand", "00",
             [](S &s) { s.GroupBy = QStringLiteral("Marcas"), s.CodigoGrupo = QStringLiteral("02"); },
             codigoDe("MARCAS", "MARCA") + QStringLiteral(" = '02'"));
        // The expected condition is false for all rows: this paging must give an empty page and
        // not fall back to the whole tariff.
        fila("13 paging by a range holding no group", "00",
             [](S &s) { s.GroupBy = QStringLiteral("Gamas"), s.CodigoGrupo = QString(); }, QStringLiteral("1 = 0"));
        fila("13 paging none", "00", [](S &s) { s.GroupBy = QStringLiteral("Ninguno"); }, QStringLiteral("1 = 1"));
    }
    void cadaCondicion()
    {
        QFETCH(QString, tarifa);
        QFETCH(std::function<void(SeleccionTarifas &)>, elegir);
        QFETCH(QString, donde);
        SeleccionTarifas s = todo();
        elegir(s);
        const QStringList esperado = esperadas(tarifa, donde);
        QCOMPARE(claves(ejecutar(s, tarifa)), esperado);
        // The sample holds rows the condition leaves out (or, adding nothing, rows at all).
        const QStringList todas = esperadas(tarifa, QStringLiteral("1 = 1"));
        // With an empty tariff both lists would be empty and equal, and the comparison above would
        // prove nothing.
        QVERIFY(!todas.isEmpty());
        // Cases that add nothing are recognised by this exact text, so a new one has to write 1 =
        // 1 in the same way to be let off the check below.
        if (donde != QStringLiteral("1 = 1"))
            QVERIFY2(esperado != todas, "the case does not change the result");
    }

    void sinWhereNoHayConsulta()
    {
        // The conditions are attached at the WHERE line, so a text without one gives no query at
        // all instead of an unfiltered one.
        QVERIFY(!PrepararSeleccion({QStringLiteral("SELECT 1 FROM RDB$DATABASE")}, todo()).has_value());
        // A text of an earlier build is cut back to its WHERE line.
        SeleccionTarifas s = todo();
        s.SinIntervalos = true;
        const auto primera = PrepararSeleccion(TextoConsultaTarifa(), s);
        // The first text has one line more than the base. Building on it with a selection that
        // adds nothing must give the base back, which shows that old conditions do not pile up.
        const auto segunda = PrepararSeleccion(primera->lineas(), todo());
        QCOMPARE(primera->lineas().size(), TextoConsultaTarifa().size() + 1);
        QCOMPARE(segunda->lineas(), TextoConsultaTarifa());
    }

    void ordenes_data()
    {
        QTest::addColumn<int>("agrupacion");
        QTest::addColumn<bool>("porNombre");
        // Eight groupings by two sort fields make sixteen rows, named for instance 2 nombre; the
        // number is turned back into an AgrupacionTarifas when the row runs.
        for (int a = 0; a < 8; ++a)
            for (bool nombre : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(a).arg(nombre ? "nombre" : "codigo")))
                    << a << nombre;
    }
    void ordenes()
    {
        QFETCH(int, agrupacion);
        QFETCH(bool, porNombre);
        SeleccionTarifas s = todo();
        s.Agrupacion = static_cast<AgrupacionTarifas>(agrupacion);
        // The order text must be made from the same grouping and flag that clave uses below, or
        // the two orders would not be comparable.
        s.OrderBy = PrepararOrdenacion(s.Agrupacion, porNombre);
        const QList<Fila> filas = ejecutar(s, QStringLiteral("00"));
        // Asks for enough rows that an order can show; a list of one or none would count as
        // sorted.
        QVERIFY(filas.size() >= 8);
        // The key each grouping sorts by, the article's code or name last; empty codes first.
        auto clave = [&](const Fila &f) {
            QStringList k;
            switch (s.Agrupacion) {
            case AgrupacionTarifas::Articulo: break;
            case AgrupacionTarifas::Familias: k << f.familia; break;
            // The wider level comes first, so families are sorted inside their group; the
            // activities below put one more level in front.
            case AgrupacionTarifas::GruposFamilias: k << f.grupo << f.familia; break;
            case AgrupacionTarifas::Actividades: k << f.actividad << f.grupo << f.familia; break;
            case AgrupacionTarifas::Gamas: k << f.gama; break;
            case AgrupacionTarifas::Proveedores: k << f.proveedor; break;
            case AgrupacionTarifas::Fabricantes: k << f.fabricante; break;
            case AgrupacionTarifas::Marcas: k << f.marca; break;
            }
            k << (porNombre ? f.nombre : f.articulo);
            return k;
        };
        // The expected order comes from sorting a copy of the same rows, so the test needs no
        // fixed list. The stable sort leaves rows with equal keys, such as two intervals of one
        // article, where they were.
        QList<Fila> ordenadas = filas;
        std::stable_sort(ordenadas.begin(), ordenadas.end(), [&](const Fila &a, const Fila &b) {
            const QStringList ka = clave(a), kb = clave(b);
            // Decides at the first part that differs. Both keys have the same length because the
            // grouping is the same for all rows, so indexing kb by the size of ka stays in range.
            for (int i = 0; i < ka.size(); ++i)
                if (ka[i] != kb[i])
                    return ka[i] < kb[i];
            // Equal keys must not count as smaller in either direction, as std::stable_sort
            // requires.
            return false;
        });
        // The keys are compared instead of whole rows, so the order among rows with the same key
        // is left open.
        QStringList obtenidas, esperadas;
        for (const Fila &f : filas)
            obtenidas << clave(f).join(u'|');
        for (const Fila &f : ordenadas)
            esperadas << clave(f).join(u'|');
        QCOMPARE(obtenidas, esperadas);
        // The sort field changes the order of the articles.
        QStringList articulos;
        for (const Fila &f : filas)
            articulos << f.articulo;
        // This binds sorts by name alone: when porNombre is false the second half of the condition
        // is already true.
        QVERIFY(articulos != QStringList({"AR0001", "AR0002", "AR0003", "AR0004", "AR0005", "AR0006", "AR0007", "AR0008"})
                || !porNombre);
    }

    void descripcionDelOrden_data()
    {
        QTest::addColumn<int>("agrupacion");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        // Indexed by the number of the grouping, so the order must match the enum values. The
        // levels named in a prefix are those that clave sorts by in ordenes: entry 2 has the
        // family group and then the family.
        const char *const prefijos[] = {"", "Cód. Familia y ", "Cód. Grupo Familia, Cód. Familia y ",
                                        "Cód. Actividad, Cód. Grupo Familia, Cód. Familia y ", "Cód. Gama y ",
                                        "Cód. Proveedor y ", "Cód. Fabricante y ", "Cód. Marca y "};
        for (int a = 0; a < 8; ++a)
            QTest::newRow(qPrintable(QString::number(a)))
                << a << QString::fromUtf8(prefijos[a]) + QStringLiteral("Cód. Artículo")
                << QString::fromUtf8(prefijos[a]) + QStringLiteral("Nombre Artículo");
    }
    void descripcionDelOrden()
    {
        QFETCH(int, agrupacion);
        QFETCH(QString, codigo);
        QFETCH(QString, nombre);
        // The grouping settles the beginning of the text and the flag its last part: grouping 7
        // gives Cód. Marca y Cód. Artículo, or Cód. Marca y Nombre Artículo when sorting by name.
        QCOMPARE(DescripcionOrden(static_cast<AgrupacionTarifas>(agrupacion), false), codigo);
        QCOMPARE(DescripcionOrden(static_cast<AgrupacionTarifas>(agrupacion), true), nombre);
    }
};



QTEST_MAIN(tst_ConsultaTarifas)
#include "tst_consultatarifas.moc"
