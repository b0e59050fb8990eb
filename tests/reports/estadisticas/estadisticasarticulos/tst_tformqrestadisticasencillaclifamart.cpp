#include "core/data/mensajesimple.h"
#include "reports/estadisticas/estadisticasarticulos/tformqrestadisticasencillaclifamart.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/reports/estadisticas/estadisticasarticulos/paginasestadisticas.h"

#include <QTest>

namespace {

SeleccionEstadisticas periodo()
{
    SeleccionEstadisticas s;
    s.FechaInicial = QDateTime(QDate(2023, 1, 1), QTime(0, 0));
    s.FechaFinal = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59));
    return s;
}

// A printed line of the test's own reading: the customer, family group, family and article
// (article empty in family-totals mode) and its sums.
struct Fila
{
    QString cliente, nombreCliente, grupo, nombreGrupo, familia, nombreFamilia, articulo, nombreArticulo;
    double unidades = 0, importe = 0, bruta = 0;
};

} // namespace

// The simple statistic by customer, family and article on the sample database: the article lines
// and the sums of family, family group, customer and in general against sums the test reads
// itself (gross sale before discounts, amount after them), a line without family or family group
// under an empty code, the average sale price of a line without units left empty, the article
// range applied to article lines and left aside in family-totals mode, whose lines are one per
// customer and family under the four heads, and the secondary currency.
class tst_TFormQREstadisticaSencillaCliFamArt : public QObject
{
    Q_OBJECT

    EntornoModulos m;
    QStringList m_simples;

    // Company 1's sample, with one customer's lines of one article at 0 units (its P.M.V. prints
    // empty).
    void preparar()
    {
        m.preparar();
        // The article of company 1's first line, for the customer of that line: 0 units in all.
        m.ejecutar("UPDATE LINEASALBARANVENTA L SET L.CANTIDADSTOCK1 = 0 WHERE EXISTS (SELECT 1 FROM LINEASALBARANVENTA M "
                   "JOIN ALBARANESVENTA MA ON MA.IDALBARANESVENTA = M.ALBARANVENTA "
                   "JOIN ALBARANESVENTA LA ON LA.IDALBARANESVENTA = L.ALBARANVENTA "
                   "WHERE M.IDLINEASALBARANVENTA = (SELECT MIN(N.IDLINEASALBARANVENTA) FROM LINEASALBARANVENTA N "
                   "JOIN ALBARANESVENTA NA ON NA.IDALBARANESVENTA = N.ALBARANVENTA WHERE NA.EMPRESA = 1) "
                   "AND M.ARTICULO = L.ARTICULO AND MA.CLIENTE = LA.CLIENTE)");
        m.abrirSesion(1);
    }

    // The lines the report ought to print, in its order, read with the test's own statement.
    QList<Fila> filas(bool porFamilia, const QString &mas = QStringLiteral("1 = 1"))
    {
        const QString articulo = porFamilia ? QStringLiteral("'', ''") : QStringLiteral("A.CODIGO, A.NOMBRE");
        const QString grupos = porFamilia ? QStringLiteral("1, 2, 3, 4, 5, 6") : QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8");
        return m.leer(
            QStringLiteral("SELECT C.CODIGO, C.NOMBRE, GF.CODIGO, GF.NOMBRE, F.CODIGO, F.NOMBRE, %1, "
                           "SUM(L.CANTIDADSTOCK1), SUM(L.PRECIO * L.CANTIDADSTOCK1 - L.IMPORTEDESCUENTOS), "
                           "SUM(L.PRECIO * L.CANTIDADSTOCK1) "
                           "FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA "
                           "LEFT JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE "
                           "JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO "
                           "LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA "
                           "LEFT JOIN GRUPOSFAMILIAS GF ON GF.IDGRUPOSFAMILIAS = F.GRUPOFAMILIA "
                           "WHERE AV.EMPRESA = 1 AND AV.FECHAALBARAN BETWEEN '2023-01-01' AND '2024-12-31 23:59:59' AND %2 "
                           "GROUP BY %3 ORDER BY %3")
                .arg(articulo, mas, grupos),
            {}, [](fb::Statement &st) {
                Fila f;
                QString *textos[] = {&f.cliente, &f.nombreCliente, &f.grupo, &f.nombreGrupo,
                                     &f.familia, &f.nombreFamilia, &f.articulo, &f.nombreArticulo};
                for (int i = 0; i < 8; ++i)
                    *textos[i] = st.value(i).toString();
                f.unidades = st.value(8).toDouble();
                f.importe = st.value(9).toDouble();
                f.bruta = st.value(10).toDouble();
                return f;
            });
    }

    static QList<QStringList> generar(TFormQREstadisticaSencillaCliFamArt &r)
    {
        QString error;
        if (!r.Preparar(&error)) {
            qWarning("%s", qPrintable(error));
            return {};
        }
        return LineasPaginas(*r.Motor().pages());
    }

    // A total as the report prints it: the sum of the amounts as the rows show them (converted
    // and rounded).
    static QStringList sumas(const FormatoEsperado &f, const QString &etiqueta, const QList<Fila> &filas)
    {
        double unidades = 0, importe = 0, bruta = 0;
        auto mostrado = [&f](double v) { return text::roundDecimal(v / f.cambio, f.decimales); };
        for (const Fila &a : filas) {
            unidades += a.unidades;
            importe += mostrado(a.importe);
            bruta += mostrado(a.bruta);
        }
        return {etiqueta, f.cantidad(unidades), FormatoEsperado::numero(importe, f.decimales) + f.simbolo,
                FormatoEsperado::numero(bruta, f.decimales) + f.simbolo};
    }

    // The lines that start with `etiqueta`, in the printed order.
    static QList<QStringList> empiezan(const QList<QStringList> &lineas, const QString &etiqueta)
    {
        QList<QStringList> r;
        for (const QStringList &l : lineas)
            if (l.value(0) == etiqueta)
                r << l;
        return r;
    }

    // The footers each level ought to print, in order, from the lines: a footer closes each run
    // of lines with the same keys.
    static QList<QStringList> pies(const FormatoEsperado &f, const QList<Fila> &filas, const QString &etiqueta,
                                   const std::function<QString(const Fila &)> &clave)
    {
        QList<QStringList> r;
        QList<Fila> grupo;
        for (int i = 0; i < filas.size(); ++i) {
            grupo << filas[i];
            if (i + 1 == filas.size() || clave(filas[i + 1]) != clave(filas[i])) {
                r << sumas(f, etiqueta, grupo);
                grupo.clear();
            }
        }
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

    void articulos_data()
    {
        QTest::addColumn<bool>("secundaria");
        QTest::addColumn<bool>("rango");
        QTest::newRow("company currency") << false << false;
        QTest::newRow("secondary currency") << true << false;
        QTest::newRow("article range") << false << true;
    }

    // Article mode: every line with its units, amount, P.M.V. and gross sale; each footer level
    // in order with its sums; the grand total; the heads of family-totals mode not shown.
    void articulos()
    {
        QFETCH(bool, secundaria);
        QFETCH(bool, rango);
        preparar();
        SeleccionEstadisticas s = periodo();
        s.Moneda = secundaria ? MonedaSecundariaSesion : MonedaEmpresaSesion;
        if (rango) {
            s.ArticuloInicial = QStringLiteral("AR0002");
            s.ArticuloFinal = QStringLiteral("AR0005");
        }
        TFormQREstadisticaSencillaCliFamArt r;
        r.Seleccion = &s;
        const QList<QStringList> lineas = generar(r);
        const FormatoEsperado f(s.Moneda);
        const QList<Fila> esperadas =
            filas(false, rango ? QStringLiteral("A.CODIGO BETWEEN 'AR0002' AND 'AR0005'") : QStringLiteral("1 = 1"));
        QVERIFY(esperadas.size() > 5);
        // The sample has what the test is about: discounts, an article without family (AR0005), a
        // family without group ("VAR"), a line without units.
        QVERIFY(std::any_of(esperadas.cbegin(), esperadas.cend(), [](const Fila &a) { return a.importe != a.bruta; }));
        QVERIFY(std::any_of(esperadas.cbegin(), esperadas.cend(), [](const Fila &a) { return a.familia.isEmpty(); }));
        QCOMPARE(std::any_of(esperadas.cbegin(), esperadas.cend(), [](const Fila &a) { return a.familia == u"VAR"; }), !rango);
        QCOMPARE(std::any_of(esperadas.cbegin(), esperadas.cend(), [](const Fila &a) { return a.unidades == 0; }), !rango);

        // The article lines, in order.
        QList<QStringList> impresas, previstas;
        for (const QStringList &l : lineas)
            if (l.size() >= 5 && l.value(0) != QStringLiteral("Artículo") && !l.value(0).startsWith(QLatin1String("TOTAL")))
                impresas << l;
        for (const Fila &a : esperadas)
            previstas << QStringList{a.articulo, a.nombreArticulo, f.cantidad(a.unidades), f.importe(a.importe),
                                     a.unidades > 0 ? f.importe(a.importe / a.unidades) : QString(), f.importe(a.bruta)};
        QCOMPARE(impresas, previstas);

        // Each level's footers, in order.
        QCOMPARE(empiezan(lineas, QStringLiteral("TOTAL FAMILIA:")),
                 pies(f, esperadas, QStringLiteral("TOTAL FAMILIA:"),
                      [](const Fila &a) { return a.cliente + u'|' + a.grupo + u'|' + a.familia; }));
        QCOMPARE(empiezan(lineas, QStringLiteral("TOTAL GRUPO FAMILIA:")),
                 pies(f, esperadas, QStringLiteral("TOTAL GRUPO FAMILIA:"), [](const Fila &a) { return a.cliente + u'|' + a.grupo; }));
        const QList<QStringList> clientes =
            pies(f, esperadas, QStringLiteral("TOTAL CLIENTE:"), [](const Fila &a) { return a.cliente; });
        QVERIFY(clientes.size() > 1);
        QCOMPARE(empiezan(lineas, QStringLiteral("TOTAL CLIENTE:")), clientes);
        QCOMPARE(empiezan(lineas, QStringLiteral("TOTAL GENERAL:")),
                 QList<QStringList>{sumas(f, QStringLiteral("TOTAL GENERAL:"), esperadas)});

        // The headers: one per customer and per family group of each customer, the group without
        // code printing its caption alone.
        QStringList cabeceras;
        for (const QStringList &l : lineas)
            if (l.value(0) == QLatin1String("CLIENTE:") || l.value(0) == QLatin1String("GRUPO FAMILIA:"))
                cabeceras << l.join(u'|');
        QStringList previstasCabeceras;
        for (int i = 0; i < esperadas.size(); ++i) {
            const Fila &a = esperadas[i];
            const bool nuevoCliente = i == 0 || esperadas[i - 1].cliente != a.cliente;
            if (nuevoCliente)
                previstasCabeceras << QStringList({QStringLiteral("CLIENTE:"), a.cliente, a.nombreCliente}).join(u'|');
            if (nuevoCliente || esperadas[i - 1].grupo != a.grupo)
                previstasCabeceras << QStringList({QStringLiteral("GRUPO FAMILIA:"), a.grupo, a.nombreGrupo}).join(u'|');
        }
        QCOMPARE(cabeceras, previstasCabeceras);
        QVERIFY(previstasCabeceras.contains(QStringLiteral("GRUPO FAMILIA:||")) || rango);
        // Each family's column heads, all five.
        const QList<QStringList> heads = empiezan(lineas, QStringLiteral("Artículo"));
        QVERIFY(!heads.isEmpty());
        for (const QStringList &h : heads)
            QCOMPARE(h, (QStringList{QStringLiteral("Artículo"), QStringLiteral("Unidades"), QStringLiteral("Importe"),
                                     QStringLiteral("P.M.V."), QStringLiteral("Venta Bruta")}));
        bool titulo = false;
        for (const QStringList &l : lineas) {
            titulo = titulo || l.contains(QStringLiteral("ESTADISTICA SENCILLA (CLIENTE/FAMILIAS/ARTICULOS)"));
            QVERIFY(!l.contains(QStringLiteral("Familia")));
        }
        QVERIFY(titulo);
    }

    void totalesFamilia_data()
    {
        QTest::addColumn<bool>("rango");
        QTest::newRow("no article range") << false;
        QTest::newRow("article range left aside") << true;
    }

    // "Solo Totales Familia": one line per customer and family (every article, whatever the
    // article range), the heads in the family-group header, no article line, no family header or
    // footer, and the other levels' sums.
    void totalesFamilia()
    {
        QFETCH(bool, rango);
        preparar();
        SeleccionEstadisticas s = periodo();
        if (rango) {
            s.ArticuloInicial = QStringLiteral("AR0002");
            s.ArticuloFinal = QStringLiteral("AR0003");
        }
        TFormQREstadisticaSencillaCliFamArt r;
        r.Seleccion = &s;
        r.SoloTotalesFamilia = true;
        const QList<QStringList> lineas = generar(r);
        const FormatoEsperado f(MonedaEmpresaSesion);
        const QList<Fila> esperadas = filas(true);
        QVERIFY(esperadas.size() > 5);
        QList<QStringList> impresas, previstas;
        for (const QStringList &l : lineas)
            if (l.size() >= 4 && l.value(0) != QLatin1String("Familia") && l.value(0) != QLatin1String("Usuario :")
                && !l.value(0).startsWith(QLatin1String("TOTAL")))
                impresas << l;
        for (const Fila &a : esperadas)
            previstas << QStringList({a.familia, a.nombreFamilia, f.cantidad(a.unidades), f.importe(a.importe), f.importe(a.bruta)});
        QCOMPARE(impresas, previstas);
        QVERIFY(empiezan(lineas, QStringLiteral("TOTAL FAMILIA:")).isEmpty());
        QCOMPARE(empiezan(lineas, QStringLiteral("TOTAL GRUPO FAMILIA:")),
                 pies(f, esperadas, QStringLiteral("TOTAL GRUPO FAMILIA:"), [](const Fila &a) { return a.cliente + u'|' + a.grupo; }));
        QCOMPARE(empiezan(lineas, QStringLiteral("TOTAL CLIENTE:")),
                 pies(f, esperadas, QStringLiteral("TOTAL CLIENTE:"), [](const Fila &a) { return a.cliente; }));
        const QStringList heads{QStringLiteral("Familia"), QStringLiteral("Unidades"), QStringLiteral("Importe"),
                                QStringLiteral("Venta Bruta")};
        int grupos = 0;
        for (int i = 0; i < esperadas.size(); ++i)
            grupos += i == 0 || esperadas[i - 1].cliente != esperadas[i].cliente || esperadas[i - 1].grupo != esperadas[i].grupo;
        QCOMPARE(empiezan(lineas, QStringLiteral("Familia")), QList<QStringList>(grupos, heads));
        bool titulo = false;
        for (const QStringList &l : lineas) {
            titulo = titulo || l.contains(QStringLiteral("ESTADISTICA SENCILLA (CLIENTE/FAMILIAS)"));
            QVERIFY2(!l.contains(QStringLiteral("Artículo")) && !l.contains(QStringLiteral("P.M.V.")), qPrintable(l.join(u'|')));
        }
        QVERIFY(titulo);
    }

    // A selection without lines prints the header and a grand total of zeros.
    void seleccionVacia()
    {
        preparar();
        SeleccionEstadisticas s = periodo();
        s.ClienteInicial = s.ClienteFinal = QStringLiteral("ZZZZZZ");
        TFormQREstadisticaSencillaCliFamArt r;
        r.Seleccion = &s;
        const QList<QStringList> lineas = generar(r);
        const FormatoEsperado f(MonedaEmpresaSesion);
        QCOMPARE(empiezan(lineas, QStringLiteral("TOTAL GENERAL:")),
                 QList<QStringList>{sumas(f, QStringLiteral("TOTAL GENERAL:"), {})});
        QVERIFY(empiezan(lineas, QStringLiteral("CLIENTE:")).isEmpty());
    }
};

QTEST_MAIN(tst_TFormQREstadisticaSencillaCliFamArt)
#include "tst_tformqrestadisticasencillaclifamart.moc"
