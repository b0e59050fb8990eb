#include "core/data/mensajesimple.h"
#include "core/data/tqnrxmemorydata.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrabcventas.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/reports/estadisticas/estadisticasarticulos/paginasestadisticas.h"

#include <QCollator>
#include <QTest>

#include <algorithm>

namespace {

SeleccionEstadisticas todo()
{
    SeleccionEstadisticas s;
    s.FechaInicial = QDateTime(QDate(2023, 1, 1), QTime(0, 0));
    s.FechaFinal = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59));
    return s;
}

// An article as the test reads it from the delivery-note lines, in the unit it is kept in.
struct Articulo
{
    QString familia, nombreFamilia, marca, nombreMarca, codigo, nombre;
    QString grupo, nombreGrupo, gama, nombreGama;
    bool doble = false;
    double unidades = 0, importe = 0, costo = 0;
    double beneficio() const { return importe - costo; }
    double margen() const { return importe > 0 ? beneficio() * 100 / importe : 0; }
    // The figure of a measure of the dialog (0 units ... 6 description).
    QVariant medida(int m) const
    {
        switch (m) {
        case 0: return unidades;
        case 1: return importe;
        case 2: return costo;
        case 3: return beneficio();
        case 4: return margen();
        case 5: return codigo;
        default: return nombre;
        }
    }
};

// Compares two figures of a measure as the ranking does: numbers by value, texts by the
// locale without regard to case.
int comparar(const QVariant &a, const QVariant &b)
{
    if (a.typeId() == QMetaType::QString) {
        QCollator c{QLocale()};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c.compare(a.toString().toCaseFolded(), b.toString().toCaseFolded());
    }
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

QString pct(double v, int decimales)
{
    return FormatoEsperado::numero(v, decimales) + QLatin1Char('%');
}

} // namespace

// The ABC ranking report on the sample database: the articles printed in the order of each
// measure in both directions (texts without regard to case), classified or not, a double-stock
// article in its second unit, the margin of an article without a positive amount, the class
// footers of the totals-only mode ranked by the measure with their margin from the sums, and
// the grand totals; every figure in its display format.
class tst_TFormQRABCVentas : public QObject
{
    Q_OBJECT

    EntornoModulos m;
    QStringList m_simples;

    // Articles of company 1 sold in the period, as the report ought to rank them.
    QList<Articulo> articulos()
    {
        return m.leer(
            QStringLiteral("SELECT F.CODIGO, F.NOMBRE, M.CODIGO, M.NOMBRE, A.CODIGO, A.NOMBRE, COALESCE(A.DOBLESTOCK, 0), "
                           "SUM(L.CANTIDADSTOCK1), SUM(L.CANTIDADSTOCK2), SUM(L.PRECIO * L.CANTIDADSTOCK1 - L.IMPORTEDESCUENTOS), "
                           "SUM(L.PRECIO * L.CANTIDADSTOCK2 - L.IMPORTEDESCUENTOS), SUM(L.PRECIOMEDIOCOSTE), "
                           "GF.CODIGO, GF.NOMBRE, G.CODIGO, G.NOMBRE "
                           "FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA "
                           "JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE "
                           "JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO "
                           "LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA "
                           "LEFT JOIN MARCAS M ON M.IDMARCAS = A.MARCA "
                           "LEFT JOIN GRUPOSFAMILIAS GF ON GF.IDGRUPOSFAMILIAS = F.GRUPOFAMILIA "
                           "LEFT JOIN GAMAS G ON G.IDGAMAS = A.GAMA "
                           "WHERE AV.EMPRESA = 1 AND AV.FECHAALBARAN BETWEEN '2023-01-01' AND '2024-12-31 23:59:59' "
                           "GROUP BY 1, 2, 3, 4, 5, 6, 7, 13, 14, 15, 16"),
            {}, [](fb::Statement &st) {
                Articulo a;
                a.familia = st.value(0).toString();
                a.nombreFamilia = st.value(1).toString();
                a.marca = st.value(2).toString();
                a.nombreMarca = st.value(3).toString();
                a.codigo = st.value(4).toString();
                a.nombre = st.value(5).toString();
                a.doble = st.value(6).toInt() != 0;
                a.unidades = st.value(a.doble ? 8 : 7).toDouble();
                a.importe = st.value(a.doble ? 10 : 9).toDouble();
                a.costo = st.value(11).toDouble();
                a.grupo = st.value(12).toString();
                a.nombreGrupo = st.value(13).toString();
                a.gama = st.value(14).toString();
                a.nombreGama = st.value(15).toString();
                return a;
            });
    }

    // The sample with a lower-case article code and name (first among the others only without
    // regard to case), an article sold at price 0 with a discount (no positive amount) and a
    // delivery note of company 1 whose customer is missing (its lines do not count).
    void preparar()
    {
        m.preparar();
        m.ejecutar({"UPDATE ARTICULOS SET CODIGO = LOWER(CODIGO), NOMBRE = 'aa ' || LOWER(NOMBRE) WHERE IDARTICULOS = "
                    "(SELECT MIN(L.ARTICULO) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV "
                    "ON AV.IDALBARANESVENTA = L.ALBARANVENTA WHERE AV.EMPRESA = 1)",
                    "UPDATE LINEASALBARANVENTA SET PRECIO = 0, IMPORTEDESCUENTOS = 1 WHERE ARTICULO = "
                    "(SELECT MAX(L.ARTICULO) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV "
                    "ON AV.IDALBARANESVENTA = L.ALBARANVENTA WHERE AV.EMPRESA = 1)",
                    "UPDATE ALBARANESVENTA SET CLIENTE = NULL WHERE IDALBARANESVENTA = "
                    "(SELECT MAX(IDALBARANESVENTA) FROM ALBARANESVENTA WHERE EMPRESA = 1)"});
        m.abrirSesion(1);
    }

    static QList<QStringList> generar(TFormQRABCVentas &r)
    {
        QString error;
        if (!r.Preparar(&error)) {
            qWarning("%s", qPrintable(error));
            return {};
        }
        return LineasPaginas(*r.Motor().pages());
    }

    static TFormQRABCVentas *informe(SeleccionEstadisticas &s, const EleccionABC &e, QObject *padre)
    {
        auto *r = new TFormQRABCVentas(padre);
        const OrdenABC o = OrdenDeEleccion(e);
        s.CampoABC = o.CampoABC;
        r->Seleccion = &s;
        r->Aplicar(o);
        return r;
    }

    // The line of an article: code, name and its five figures.
    static QStringList linea(const FormatoEsperado &f, const Articulo &a)
    {
        return {a.codigo,
                a.nombre,
                FormatoEsperado::numero(a.unidades, 2),
                f.importe(a.importe),
                f.importe(a.costo),
                f.importe(a.beneficio()),
                pct(a.margen(), f.decimales)};
    }

private slots:
    void initTestCase()
    {
        setManejadorMensajeSimple([this](const QString &t) { m_simples << t; });
    }
    void cleanup()
    {
        m.liberar();
        QVERIFY2(m_simples.isEmpty(), qPrintable(m_simples.join(QLatin1Char('\n'))));
        m_simples.clear();
    }

    void ordenPorMedida_data()
    {
        QTest::addColumn<int>("medida");
        QTest::addColumn<bool>("descendente");
        QTest::addColumn<int>("clase");
        const char *medidas[] = {"units", "amount", "cost", "profit", "margin", "code", "description"};
        for (int medida = 0; medida < 7; ++medida)
            for (bool desc : {false, true})
                QTest::addRow("%s %s", medidas[medida], desc ? "descending" : "ascending") << medida << desc << 0;
        for (bool desc : {false, true})
            for (int medida : {1, 6})
                QTest::addRow("by family, %s %s", medidas[medida], desc ? "descending" : "ascending")
                    << medida << desc << 1;
        QTest::addRow("by brand, units descending") << 0 << true << 4;
    }

    // The articles print in the order of the measure (within the order of their classes, which
    // follows the same direction), each line with its figures.
    void ordenPorMedida()
    {
        QFETCH(int, medida);
        QFETCH(bool, descendente);
        QFETCH(int, clase);
        preparar();
        SeleccionEstadisticas s = todo();
        std::unique_ptr<TFormQRABCVentas> r(informe(s, {medida, descendente, clase, false}, nullptr));
        const QList<QStringList> lineas = generar(*r);
        QList<Articulo> arts = articulos();
        QVERIFY(arts.size() > 5);
        QMap<QString, Articulo> porCodigo;
        for (const Articulo &a : arts)
            porCodigo.insert(a.codigo, a);
        // The articles in the printed order.
        QList<Articulo> impresos;
        const FormatoEsperado f(MonedaEmpresaSesion);
        for (const QStringList &l : lineas)
            if (porCodigo.contains(l.value(0)) && l.size() == 7) {
                const Articulo &a = porCodigo[l.value(0)];
                QCOMPARE(l, linea(f, a));
                impresos << a;
            }
        QCOMPARE(impresos.size(), arts.size());
        auto claseDe = [clase](const Articulo &a) {
            return clase == 1 ? a.familia : (clase == 4 ? a.marca : QString());
        };
        for (int i = 1; i < impresos.size(); ++i) {
            const Articulo &a = impresos[i - 1], &b = impresos[i];
            int c = comparar(claseDe(a), claseDe(b));
            if (c == 0)
                c = comparar(a.medida(medida), b.medida(medida));
            QVERIFY2(descendente ? c >= 0 : c <= 0,
                     qPrintable(QStringLiteral("%1 before %2").arg(a.codigo, b.codigo)));
        }
    }

    // What the sample was changed for: the lower-case article ranks first without regard to
    // case; the article without a positive amount has margin 0; a double-stock article is
    // measured in its second unit.
    void casosDelMuestrario()
    {
        preparar();
        const QList<Articulo> arts = articulos();
        const auto minuscula = std::find_if(arts.cbegin(), arts.cend(), [](const Articulo &a) {
            return a.codigo == a.codigo.toLower() && a.codigo != a.codigo.toUpper();
        });
        QVERIFY(minuscula != arts.cend());
        const auto sinImporte = std::find_if(arts.cbegin(), arts.cend(), [](const Articulo &a) { return a.importe <= 0; });
        QVERIFY(sinImporte != arts.cend());
        QVERIFY(std::any_of(arts.cbegin(), arts.cend(), [](const Articulo &a) { return a.doble; }));
        for (int medida : {5, 6}) {
            SeleccionEstadisticas s = todo();
            std::unique_ptr<TFormQRABCVentas> r(informe(s, {medida, false, 0, false}, nullptr));
            const QList<QStringList> lineas = generar(*r);
            const auto primera = std::find_if(lineas.cbegin(), lineas.cend(), [&](const QStringList &l) {
                return l.size() == 7 && std::any_of(arts.cbegin(), arts.cend(), [&](const Articulo &a) { return a.codigo == l.value(0); });
            });
            QVERIFY(primera != lineas.cend());
            QCOMPARE(primera->value(0), minuscula->codigo);
        }
        SeleccionEstadisticas s = todo();
        std::unique_ptr<TFormQRABCVentas> r(informe(s, {4, false, 0, false}, nullptr));
        const QList<QStringList> lineas = generar(*r);
        const FormatoEsperado f(MonedaEmpresaSesion);
        QVERIFY(lineas.contains(linea(f, *sinImporte)));
        QCOMPARE(linea(f, *sinImporte).last(), pct(0, f.decimales));
    }

    void soloTotales_data()
    {
        QTest::addColumn<int>("medida");
        QTest::addColumn<bool>("descendente");
        QTest::addColumn<int>("clase");
        QTest::newRow("families by amount, ascending") << 1 << false << 1;
        QTest::newRow("families by units, descending") << 0 << true << 1;
        QTest::newRow("family groups by cost, ascending") << 2 << false << 2;
        QTest::newRow("ranges by amount, descending") << 1 << true << 3;
        QTest::newRow("brands by profit, descending") << 3 << true << 4;
    }

    // One footer per class: "code - name", its sums, its margin from the sums; ranked by the
    // measure; the general totals are the sums of the classes.
    void soloTotales()
    {
        QFETCH(int, medida);
        QFETCH(bool, descendente);
        QFETCH(int, clase);
        preparar();
        // A class whose amount adds up to 0: one family's lines at price 0 without discount.
        m.ejecutar("UPDATE LINEASALBARANVENTA SET PRECIO = 0, IMPORTEDESCUENTOS = 0 WHERE ARTICULO IN "
                   "(SELECT A.IDARTICULOS FROM ARTICULOS A WHERE A.FAMILIA = (SELECT MIN(A2.FAMILIA) FROM ARTICULOS A2 "
                   "JOIN LINEASALBARANVENTA L ON L.ARTICULO = A2.IDARTICULOS))");
        SeleccionEstadisticas s = todo();
        std::unique_ptr<TFormQRABCVentas> r(informe(s, {medida, descendente, clase, true}, nullptr));
        const QList<QStringList> lineas = generar(*r);
        struct Suma
        {
            QString codigo, nombre;
            double unidades = 0, importe = 0, costo = 0;
        };
        QMap<QString, Suma> clases;
        Suma general;
        for (const Articulo &a : articulos()) {
            const QString codigos[] = {a.familia, a.familia, a.grupo, a.gama, a.marca};
            const QString nombres[] = {a.nombreFamilia, a.nombreFamilia, a.nombreGrupo, a.nombreGama, a.nombreMarca};
            Suma &c = clases[codigos[clase]];
            c.codigo = codigos[clase];
            c.nombre = nombres[clase];
            for (Suma *x : {&c, &general}) {
                x->unidades += a.unidades;
                x->importe += a.importe;
                x->costo += a.costo;
            }
        }
        QVERIFY(clases.size() > 1);
        const FormatoEsperado f(MonedaEmpresaSesion);
        auto pie = [&f](const Suma &c) {
            const double beneficio = c.importe - c.costo;
            return QStringList{c.codigo + QStringLiteral(" - ") + c.nombre, FormatoEsperado::numero(c.unidades, 2),
                               f.importe(c.importe), f.importe(c.costo), f.importe(beneficio),
                               c.importe != 0 ? pct(beneficio * 100 / c.importe, 2) : QStringLiteral("0.00%")};
        };
        QList<QStringList> pies;
        for (const QStringList &l : lineas)
            if (l.size() == 6 && l.value(0).contains(QLatin1String(" - ")))
                pies << l;
        QCOMPARE(pies.size(), clases.size());
        bool cero = false;
        for (const Suma &c : clases) {
            QVERIFY2(pies.contains(pie(c)), qPrintable(pie(c).join(QLatin1Char('|'))));
            cero = cero || c.importe == 0;
        }
        QVERIFY(cero || clase != 1);
        // Ranked by the measure's sum.
        auto valorDe = [&](const QStringList &p) {
            const Suma &c = clases[p.value(0).section(QStringLiteral(" - "), 0, 0)];
            switch (medida) {
            case 0: return c.unidades;
            case 1: return c.importe;
            case 2: return c.costo;
            default: return c.importe - c.costo;
            }
        };
        for (int i = 1; i < pies.size(); ++i)
            QVERIFY(descendente ? valorDe(pies[i - 1]) >= valorDe(pies[i]) : valorDe(pies[i - 1]) <= valorDe(pies[i]));
        // No article line and no class header in this mode.
        for (const Articulo &a : articulos())
            for (const QStringList &l : lineas)
                QVERIFY(l.value(0) != a.codigo);
        const QStringList totales{QStringLiteral("TOTALES GENERALES"), FormatoEsperado::numero(general.unidades, 2),
                                  f.importe(general.importe), f.importe(general.costo),
                                  f.importe(general.importe - general.costo)};
        QVERIFY2(lineas.contains(totales), qPrintable(totales.join(QLatin1Char('|'))));
    }

    void subtituloYSeleccionVacia()
    {
        preparar();
        SeleccionEstadisticas s = todo();
        s.Subtitulo = QStringLiteral("lo que escribió el usuario");
        s.ClienteInicial = s.ClienteFinal = QStringLiteral("ZZZZZZ");
        std::unique_ptr<TFormQRABCVentas> r(informe(s, {4, true, 3, false}, nullptr));
        const QList<QStringList> lineas = generar(*r);
        bool subtitulo = false, titulo = false;
        for (const QStringList &l : lineas) {
            subtitulo = subtitulo || l.contains(QStringLiteral("Ordenado por MargenCom  -  Clasificado por GAMAS"));
            titulo = titulo || l.contains(TFormQRABCVentas::Titulo());
            QVERIFY(!l.contains(s.Subtitulo));
        }
        QVERIFY(subtitulo);
        QVERIFY(titulo);
        const FormatoEsperado f(MonedaEmpresaSesion);
        QVERIFY(lineas.contains(QStringList{QStringLiteral("TOTALES GENERALES"), FormatoEsperado::numero(0, 2),
                                            f.importe(0), f.importe(0), f.importe(0)}));
    }
};

QTEST_MAIN(tst_TFormQRABCVentas)
#include "tst_tformqrabcventas.moc"
