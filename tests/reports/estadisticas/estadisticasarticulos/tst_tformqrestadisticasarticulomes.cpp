#include "core/data/mensajesimple.h"
#include "core/data/tqnrxmemorydata.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrestadisticasarticulomes.h"
#include "reports/estadisticas/estadisticasarticulos/ventasmeses.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/reports/estadisticas/estadisticasarticulos/paginasestadisticas.h"

#include <QCollator>
#include <numeric>
#include <QTest>

namespace {

SeleccionEstadisticas periodo()
{
    SeleccionEstadisticas s;
    s.FechaInicial = QDateTime(QDate(2022, 1, 1), QTime(0, 0));
    s.FechaFinal = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59));
    return s;
}

// An article row as the test works it out from the lines: printed code, family, name, and the
// twelve months and total of amounts and of units.
struct Fila
{
    QString familia, codigo, nombre;
    double importe[13] = {}, unidades[13] = {};
};

// Compares texts as the report sorts them: by the locale, without regard to case.
int comparar(const QString &a, const QString &b)
{
    QCollator c{QLocale()};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c.compare(a.toCaseFolded(), b.toCaseFolded());
}

} // namespace

// The sales by month on the sample database: each article's twelve months and total against the
// lines read apart (a month of two years in one column, the double-stock articles starred with
// their second-stock units unless the first stock is asked for, a line without article), the
// family footers and the month totals, amounts or units only, the title, the order from the
// highest family and article, the prompt's invoiced choice, the secondary currency and an empty
// selection.
class tst_TFormQREstadisticasArticuloMes : public QObject
{
    Q_OBJECT

    EntornoModulos m;
    QStringList m_simples;

    // Company 1's sample with one line moved to the same month of the year before (a December
    // of 2023 to December 2022) and one line without article.
    void preparar()
    {
        m.preparar();
        m.ejecutar({"UPDATE ALBARANESVENTA SET FECHAALBARAN = DATEADD(-1 YEAR TO FECHAALBARAN) WHERE IDALBARANESVENTA = "
                    "(SELECT MIN(AV.IDALBARANESVENTA) FROM ALBARANESVENTA AV WHERE AV.EMPRESA = 1 "
                    "AND EXTRACT(MONTH FROM AV.FECHAALBARAN) = 12 AND EXTRACT(YEAR FROM AV.FECHAALBARAN) = 2023)",
                    "UPDATE LINEASALBARANVENTA SET ARTICULO = NULL WHERE IDLINEASALBARANVENTA = "
                    "(SELECT MAX(L.IDLINEASALBARANVENTA) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV "
                    "ON AV.IDALBARANESVENTA = L.ALBARANVENTA WHERE AV.EMPRESA = 1)"});
        m.abrirSesion(1);
    }

    // The rows the report ought to print, in its order: from the highest family and article
    // code to the lowest.
    QList<Fila> filas(bool soloStock1, const QString &mas = QStringLiteral("1 = 1"))
    {
        struct Linea
        {
            QString familia, nombreFamilia, codigo, nombre;
            int doble, mes;
            double importe, u1, u2;
        };
        const QList<Linea> lineas = m.leer(
            QStringLiteral("SELECT F.CODIGO, F.NOMBRE, A.CODIGO, A.NOMBRE, A.DOBLESTOCK, EXTRACT(MONTH FROM AV.FECHAALBARAN), "
                           "L.IMPORTELINEA, L.CANTIDADSTOCK1, L.CANTIDADSTOCK2 "
                           "FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA "
                           "LEFT JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO "
                           "LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA "
                           "WHERE AV.EMPRESA = 1 AND AV.FECHAALBARAN BETWEEN '2022-01-01' AND '2024-12-31 23:59:59' AND %1")
                .arg(mas),
            {}, [](fb::Statement &st) {
                return Linea{st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
                             st.value(3).toString(), st.value(4).isNull() ? 0 : st.value(4).toInt(),
                             st.value(5).toInt(), st.value(6).toDouble(), st.value(7).toDouble(),
                             st.value(8).toDouble()};
            });
        QMap<QString, Fila> porCodigo;
        for (const Linea &l : lineas) {
            const bool segunda = !soloStock1 && l.doble == 1;
            const QString codigo = segunda ? QStringLiteral("* ") + l.codigo : l.codigo;
            Fila &f = porCodigo[codigo];
            f.familia = l.familia;
            f.codigo = codigo;
            f.nombre = l.nombre;
            const double u = segunda ? l.u2 : l.u1;
            f.importe[l.mes - 1] += l.importe;
            f.importe[12] += l.importe;
            f.unidades[l.mes - 1] += u;
            f.unidades[12] += u;
        }
        QList<Fila> r = porCodigo.values();
        std::sort(r.begin(), r.end(), [](const Fila &a, const Fila &b) {
            const int c = comparar(a.familia, b.familia);
            return c != 0 ? c > 0 : comparar(a.codigo, b.codigo) > 0;
        });
        return r;
    }

    static QList<QStringList> generar(TFormQREstadisticasArticuloMes &r)
    {
        QString error;
        if (!r.Preparar(&error)) {
            qWarning("%s", qPrintable(error));
            return {};
        }
        return LineasPaginas(*r.Motor().pages());
    }

    // The thirteen figures of a row, as amounts or as units.
    static QStringList cifras(const FormatoEsperado &f, const double (&importe)[13], const double (&unidades)[13],
                              bool importes)
    {
        QStringList l;
        for (int i = 0; i < 13; ++i)
            l << (importes ? f.importe(importe[i]) : f.cantidad(unidades[i]));
        return l;
    }

    static QStringList linea(const FormatoEsperado &f, const Fila &a, bool importes)
    {
        return QStringList{a.codigo, a.nombre} + cifras(f, a.importe, a.unidades, importes);
    }

    // The article lines of the pages, in the printed order: the lines of figures that are neither
    // the column heads nor totals.
    static QList<QStringList> articulosImpresos(const QList<QStringList> &lineas)
    {
        QList<QStringList> r;
        for (const QStringList &l : lineas)
            if (l.size() >= 13 && l.value(0) != QLatin1String("Totales Familia") && l.value(0) != QLatin1String("Totales Meses")
                && l.value(0) != QStringLiteral("Artículo"))
                r << l;
        return r;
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

    void filasYTotales_data()
    {
        QTest::addColumn<bool>("importes");
        QTest::addColumn<bool>("soloStock1");
        QTest::addColumn<bool>("secundaria");
        QTest::newRow("amounts") << true << false << false;
        QTest::newRow("units") << false << false << false;
        QTest::newRow("units of the first stock only") << false << true << false;
        QTest::newRow("amounts of the first stock only") << true << true << false;
        QTest::newRow("amounts in the secondary currency") << true << false << true;
    }

    // Every article line, in the report's order, with its thirteen figures; a footer per family
    // and the month totals, equal to sums made apart; only the chosen kind of figures prints.
    void filasYTotales()
    {
        QFETCH(bool, importes);
        QFETCH(bool, soloStock1);
        QFETCH(bool, secundaria);
        preparar();
        SeleccionEstadisticas s = periodo();
        s.Moneda = secundaria ? MonedaSecundariaSesion : MonedaEmpresaSesion;
        TFormQREstadisticasArticuloMes r;
        r.Seleccion = &s;
        r.ImporteVisible = importes;
        r.MostrarSoloStock1 = soloStock1;
        const QList<QStringList> lineas = generar(r);
        const FormatoEsperado f(s.Moneda);
        const QList<Fila> esperadas = filas(soloStock1);
        QVERIFY(esperadas.size() > 5);
        // The sample has what the test is about: a starred article (or none with the first stock
        // only), a line without article, a month of two years.
        QCOMPARE(std::any_of(esperadas.cbegin(), esperadas.cend(), [](const Fila &a) { return a.codigo.startsWith(u"* "); }),
                 !soloStock1);
        QVERIFY(std::any_of(esperadas.cbegin(), esperadas.cend(), [](const Fila &a) { return a.codigo.isEmpty(); }));

        // The article lines in the printed order.
        QList<QStringList> previstas;
        for (const Fila &a : esperadas)
            previstas << linea(f, a, importes);
        QCOMPARE(articulosImpresos(lineas), previstas);

        // A footer per family, in the printed order, and the month totals.
        QList<QStringList> pies, previstosPies;
        for (const QStringList &l : lineas)
            if (l.value(0) == QLatin1String("Totales Familia"))
                pies << l.mid(1);
        Fila familia, meses;
        for (int i = 0; i < esperadas.size(); ++i) {
            const Fila &a = esperadas[i];
            for (Fila *t : {&familia, &meses})
                for (int k = 0; k < 13; ++k) {
                    t->importe[k] += a.importe[k];
                    t->unidades[k] += a.unidades[k];
                }
            if (i + 1 == esperadas.size() || esperadas[i + 1].familia != a.familia) {
                previstosPies << cifras(f, familia.importe, familia.unidades, importes);
                familia = {};
            }
        }
        QVERIFY(previstosPies.size() > 2);
        QCOMPARE(pies, previstosPies);
        // Under each family its column heads: the article, the twelve months and the total.
        const QStringList cabeceras{QStringLiteral("Artículo"), "Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio",
                                    "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre", "Total"};
        QCOMPARE(int(lineas.count(cabeceras)), int(previstosPies.size()));
        const QStringList totales = QStringList{QStringLiteral("Totales Meses")} + cifras(f, meses.importe, meses.unidades, importes);
        QVERIFY2(lineas.contains(totales), qPrintable(totales.join(u'|')));

        // The title with the year the period starts in, and the note on the starred articles.
        const QString titulo = QStringLiteral("ESTADISTICAS VENTAS ARTICULOS POR MESES Año: 2022")
                               + (importes ? QStringLiteral(" (Importes)") : QStringLiteral(" (Unidades)"));
        bool conTitulo = false, conNota = false;
        for (const QStringList &l : lineas) {
            conTitulo = conTitulo || l.contains(titulo);
            conNota = conNota || l.contains(QStringLiteral("Los artículos marcados con * trabajan con el 2º Stock"));
        }
        QVERIFY(conTitulo);
        QVERIFY(conNota);
    }

    // The prompt's "Sólo los facturados" leaves out the notes without invoice, on top of the
    // form's own choice: with "Sin Facturar" there nothing is left.
    void soloFacturados_data()
    {
        QTest::addColumn<int>("facturados");
        QTest::newRow("every note in the form") << 0;
        QTest::newRow("invoiced in the form") << 1;
        QTest::newRow("not invoiced in the form") << 2;
    }

    void soloFacturados()
    {
        QFETCH(int, facturados);
        preparar();
        SeleccionEstadisticas s = periodo();
        s.Facturados = facturados;
        TFormQREstadisticasArticuloMes r;
        r.Seleccion = &s;
        r.SoloAlbaranesFacturados = true;
        const QList<QStringList> lineas = generar(r);
        const QList<Fila> esperadas = facturados == 2 ? QList<Fila>{} : filas(false, QStringLiteral("AV.FACTURAVENTA IS NOT NULL"));
        // The sample has notes without invoice in the period, and invoiced ones.
        auto total = [](const QList<Fila> &l) {
            return std::accumulate(l.cbegin(), l.cend(), 0.0, [](double t, const Fila &a) { return t + a.importe[12]; });
        };
        QVERIFY(total(esperadas) != total(filas(false)));
        QVERIFY(facturados == 2 || !esperadas.isEmpty());
        const FormatoEsperado f(MonedaEmpresaSesion);
        QList<QStringList> previstas;
        for (const Fila &a : esperadas)
            previstas << linea(f, a, true);
        QCOMPARE(articulosImpresos(lineas), previstas);
    }

    // A selection without lines prints the header and the empty month totals, no family and no
    // article.
    void seleccionVacia()
    {
        preparar();
        SeleccionEstadisticas s = periodo();
        s.ClienteInicial = s.ClienteFinal = QStringLiteral("ZZZZZZ");
        TFormQREstadisticasArticuloMes r;
        r.Seleccion = &s;
        const QList<QStringList> lineas = generar(r);
        QVERIFY(!lineas.isEmpty());
        bool meses = false;
        for (const QStringList &l : lineas) {
            QVERIFY2(!l.contains(QStringLiteral("Artículo")) && !l.contains(QStringLiteral("Totales Familia")),
                     qPrintable(l.join(u'|')));
            meses = meses || (l.value(0) == QLatin1String("Totales Meses") && l.mid(1).join(QString()).isEmpty());
        }
        QVERIFY(meses);
    }
};

QTEST_MAIN(tst_TFormQREstadisticasArticuloMes)
#include "tst_tformqrestadisticasarticulomes.moc"
