#include "core/data/mensajesimple.h"
#include "core/modules/tdatoscomunes.h"
#include "platform/dataset/field.h"
#include "reports/estadisticas/bonificaciones/tformqrestadisticabonificaciones.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/reports/estadisticas/estadisticasarticulos/paginasestadisticas.h"

#include <QMap>
#include <QTest>

namespace {

// A row of the calculation's table, by the codes of its customer and article (group 1).
struct Fila
{
    const char *cliente, *articulo;
    double unidades, venta, porcentaje, total;
    int acumulada;
};

// Written in no order, so that the report's order shows. 0000001 and 0000003 have bonus group B1,
// 0000002 B2 and 0000004 none; a row with ES_ACUMULADA 1 earns net sale times percentage whatever its total.
const Fila kFilas[] = {
    {"0000002", "AR0003", 5, 300.00, 1, 3.33, 0},
    {"0000001", "AR0004", 2, 200.40, 2.5, 0, 1},
    {"0000004", "AR0001", 9, 5000, 3, 50, 0},
    {"0000001", "AR0001", 4, 1000, 2.5, 999, 1},
    {"0000002", "AR0002", 1.5, 110, 1, 1.10, 0},
    {"0000002", "AR0001", 3, 90, 1, 0.90, 0},
    {"0000003", "AR0007", 1, 40, 2.5, 0, 1},
};

struct Sumas
{
    double unidades = 0, venta = 0, bonificacion = 0;
};

double bonificacion(const Fila &f)
{
    return f.acumulada ? f.venta * f.porcentaje / 100 : f.total;
}

} // namespace

// The bonus report on a table the test fills: the bonus of each row, the customers' and the grand
// totals against sums made here, also when the pages are made again (from the preview, or after a
// generation cancelled half-way), customers without bonus group left out, the order, the page
// break per customer, the accumulated label and an empty table.
class tst_TFormQREstadisticaBonificaciones : public QObject
{
    Q_OBJECT

    EntornoModulos m;
    QStringList m_simples;

    void llenar(const QList<Fila> &filas)
    {
        m.preparar();
        m.ejecutar({"UPDATE CLIENTES SET GRUPOBONIFICACION = (SELECT IDGRUPOBONIFICACIONES FROM GRUPOBONIFICACIONES "
                    "WHERE GRUPOEMPRESAS = 1 AND CODIGO = 'B1') WHERE GRUPOEMPRESAS = 1 AND CODIGO = '0000001'",
                    "UPDATE CLIENTES SET GRUPOBONIFICACION = (SELECT IDGRUPOBONIFICACIONES FROM GRUPOBONIFICACIONES "
                    "WHERE GRUPOEMPRESAS = 1 AND CODIGO = 'B2') WHERE GRUPOEMPRESAS = 1 AND CODIGO = '0000002'",
                    "UPDATE CLIENTES SET GRUPOBONIFICACION = (SELECT IDGRUPOBONIFICACIONES FROM GRUPOBONIFICACIONES "
                    "WHERE GRUPOEMPRESAS = 1 AND CODIGO = 'B1') WHERE GRUPOEMPRESAS = 1 AND CODIGO = '0000003'",
                    "UPDATE CLIENTES SET GRUPOBONIFICACION = NULL WHERE GRUPOEMPRESAS = 1 AND CODIGO = '0000004'",
                    "DELETE FROM TABLACALCULOBONIFICACIONES"});
        for (const Fila &f : filas) {
            const QByteArray sql =
                QStringLiteral("INSERT INTO TABLACALCULOBONIFICACIONES (CLIENTE, GRUPOBONIFICACIONES, FAMILIA, ARTICULO, "
                               "UNIDADES, VENTABRUTA, VENTANETA, DESCUENTO, TIPOCALCULO, PORARTICULO, TOTALBONIFICACION, "
                               "PORCENTAJEBONIFICACION, ES_ACUMULADA) SELECT C.IDCLIENTES, C.GRUPOBONIFICACION, A.FAMILIA, "
                               "A.IDARTICULOS, %3, %4, %4, 0, 'P', 0, %5, %6, %7 FROM CLIENTES C, ARTICULOS A "
                               "WHERE C.GRUPOEMPRESAS = 1 AND C.CODIGO = '%1' AND A.GRUPOEMPRESAS = 1 AND A.CODIGO = '%2'")
                    .arg(QLatin1String(f.cliente), QLatin1String(f.articulo))
                    .arg(f.unidades)
                    .arg(f.venta)
                    .arg(f.total)
                    .arg(f.porcentaje)
                    .arg(f.acumulada)
                    .toUtf8();
            m.ejecutar(sql.constData());
        }
        m.abrirSesion(1);
    }

    static QList<QStringList> generar(TFormQREstadisticaBonificaciones &r)
    {
        QString error;
        if (!r.Preparar(&error)) {
            qWarning("%s", qPrintable(error));
            return {};
        }
        return LineasPaginas(*r.Motor().pages());
    }

    // The lines without the time of day the header prints.
    static QList<QStringList> sinHora(QList<QStringList> lineas)
    {
        for (QStringList &l : lineas) {
            const qsizetype i = l.indexOf(QStringLiteral("Hora :"));
            if (i >= 0 && i + 1 < l.size())
                l[i + 1].clear();
        }
        return lineas;
    }

    static QStringList lineaDe(const QList<QStringList> &lineas, const QString &primero, int vez = 0)
    {
        for (const QStringList &l : lineas)
            if (l.value(0) == primero && vez-- == 0)
                return l;
        return {};
    }

    static int cuenta(const QList<QStringList> &lineas, const QString &texto)
    {
        int n = 0;
        for (const QStringList &l : lineas)
            n += l.contains(texto);
        return n;
    }

    static QStringList cifras(const FormatoEsperado &f, const Sumas &s)
    {
        return {f.cantidad(s.unidades), f.importe(s.venta), f.importe(s.bonificacion)};
    }

    // The customers' footers and the grand totals the rows make.
    static void comprobarTotales(const QList<QStringList> &lineas)
    {
        const FormatoEsperado f(MonedaEmpresaSesion);
        QMap<QString, Sumas> clientes;
        Sumas general;
        for (const Fila &fila : kFilas) {
            if (QLatin1String(fila.cliente) == QLatin1String("0000004"))
                continue;
            for (Sumas *s : {&clientes[QLatin1String(fila.cliente)], &general}) {
                s->unidades += fila.unidades;
                s->venta += fila.venta;
                s->bonificacion += bonificacion(fila);
            }
        }
        int i = 0;
        for (const Sumas &s : clientes)  // in the customers' code order
            QCOMPARE(lineaDe(lineas, QStringLiteral("TOTAL CLIENTE:"), i++),
                     QStringList{QStringLiteral("TOTAL CLIENTE:")} + cifras(f, s));
        QCOMPARE(lineaDe(lineas, QStringLiteral("TOTAL CLIENTE:"), i), QStringList());
        QCOMPARE(lineaDe(lineas, QStringLiteral("TOTAL GENERAL:")),
                 QStringList{QStringLiteral("TOTAL GENERAL:")} + cifras(f, general));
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

    void filasTotalesYOrden()
    {
        llenar(QList<Fila>(std::begin(kFilas), std::end(kFilas)));
        TFormQREstadisticaBonificaciones r;
        const QList<QStringList> lineas = generar(r);
        QVERIFY(!lineas.isEmpty());
        const FormatoEsperado f(MonedaEmpresaSesion);
        // The detail lines in customer, family and article order, each with its bonus.
        QStringList articulos;
        for (const QStringList &l : lineas)
            if (l.value(2).startsWith(QLatin1String("AR000")))
                articulos << l.value(2) + QLatin1Char('=') + l.last();
        QCOMPARE(articulos, (QStringList{"AR0001=" + f.importe(25), "AR0004=" + f.importe(5.01),
                                         "AR0001=" + f.importe(0.90), "AR0002=" + f.importe(1.10),
                                         "AR0003=" + f.importe(3.33), "AR0007=" + f.importe(1)}));
        // The whole line of the accumulated row: 1000 at 2.5 % is 25,00 whatever its total says.
        const QStringList linea = [&] {
            for (const QStringList &l : lineas)
                if (l.value(2) == QLatin1String("AR0001"))
                    return l;
            return QStringList();
        }();
        QCOMPARE(linea.mid(4, 2), (QStringList{f.cantidad(4), f.importe(1000)}));
        QCOMPARE(linea.value(6), FormatoEsperado::numero(2.5, 2) + QLatin1Char('%'));
        comprobarTotales(lineas);
        // The customer without bonus group is not printed; the others by code and name.
        QCOMPARE(cuenta(lineas, QStringLiteral("0000004")), 0);
        QCOMPARE(cuenta(lineas, QStringLiteral("0000001")), 1);
        QCOMPARE(cuenta(lineas, QStringLiteral("0000002")), 1);
        QCOMPARE(cuenta(lineas, QStringLiteral("0000003")), 1);
        QCOMPARE(cuenta(lineas, QStringLiteral("CLIENTE:")), 3);
        // The accumulated label under the accumulated customers only (the last one too), right
        // under their totals.
        QStringList conEtiqueta;
        for (qsizetype i = 1; i < lineas.size(); ++i)
            if (lineas[i].contains(QStringLiteral("Bonificación Acumulada sobre todas las Ventas")))
                conEtiqueta << lineas[i - 1].value(0) + QLatin1Char('=') + lineas[i - 1].last();
        QCOMPARE(conEtiqueta, (QStringList{"TOTAL CLIENTE:=" + f.importe(30.01), "TOTAL CLIENTE:=" + f.importe(1)}));
        // The page header.
        QCOMPARE(cuenta(lineas, QStringLiteral("INFORME  DE BONIFICACIONES (Cliente/Familias/Artículos)")), 1);
        QCOMPARE(cuenta(lineas, UsuarioSesion), 1);
        QCOMPARE(cuenta(lineas, QStringLiteral("     Tipo :   Fijo")), 1);
        QCOMPARE(cuenta(lineas, DatosComunes->qEmpresas->fieldByName(QStringLiteral("NOMBRE"))->asString()), 1);
        QCOMPARE(cuenta(lineas, QStringLiteral("Listado Consolidado de todas las Empresas")), 0);
        // The data are closed afterwards, and the next generation prints the same.
        QVERIFY(!r.qListado->isActive());
        QCOMPARE(sinHora(generar(r)), sinHora(lineas));
    }

    // The preview makes the pages again to print them, with the rows still open; a generation the
    // user cancels half-way leaves no sum behind for the next one.
    void otraGeneracionMismosTotales_data()
    {
        QTest::addColumn<bool>("cancelar");
        QTest::newRow("printed from the preview") << false;
        QTest::newRow("after a cancelled generation") << true;
    }
    void otraGeneracionMismosTotales()
    {
        QFETCH(bool, cancelar);
        llenar(QList<Fila>(std::begin(kFilas), std::end(kFilas)));
        TFormQREstadisticaBonificaciones r;
        r.SaltoPagina = true;
        QList<QList<QStringList>> vistas;
        const auto antes = TFormQREstadistica::MostrarInforme;
        TFormQREstadistica::MostrarInforme = [&](TFormQREstadistica &informe, QWidget *) {
            if (cancelar) {
                // Stopped when its first page is done.
                informe.Motor().onPageReady([&informe](int) { informe.Motor().cancel(); });
                informe.Motor().prepare();
                informe.Motor().onPageReady({});
            }
            for (int i = 0; i < 2; ++i) {
                if (!informe.Motor().prepare())
                    return false;
                vistas << LineasPaginas(*informe.Motor().pages());
            }
            return true;
        };
        r.Previsualizar();
        TFormQREstadistica::MostrarInforme = antes;
        QCOMPARE(vistas.size(), 2);
        comprobarTotales(vistas[0]);
        comprobarTotales(vistas[1]);
    }

    void saltoDePaginaPorCliente_data()
    {
        QTest::addColumn<bool>("salto");
        QTest::newRow("a page per customer") << true;
        QTest::newRow("all in a row") << false;
    }
    void saltoDePaginaPorCliente()
    {
        QFETCH(bool, salto);
        llenar(QList<Fila>(std::begin(kFilas), std::end(kFilas)));
        TFormQREstadisticaBonificaciones r;
        r.SaltoPagina = salto;
        QVERIFY(r.Preparar());
        const QList<QList<QStringList>> paginas = LineasPorPagina(*r.Motor().pages());
        QCOMPARE(paginas.size(), salto ? 3 : 1);
        QList<int> porPagina;
        for (const QList<QStringList> &p : paginas)
            porPagina << cuenta(p, QStringLiteral("CLIENTE:"));
        QCOMPARE(porPagina, salto ? (QList<int>{1, 1, 1}) : QList<int>{3});
        QCOMPARE(cuenta(paginas.first(), QStringLiteral("0000001")), 1);
        QCOMPARE(cuenta(paginas.last(), QStringLiteral("0000003")), 1);
        // Every page has its header and its number at the foot.
        for (const QList<QStringList> &p : paginas) {
            QCOMPARE(cuenta(p, QStringLiteral("INFORME  DE BONIFICACIONES (Cliente/Familias/Artículos)")), 1);
            QCOMPARE(cuenta(p, QStringLiteral("Página")), 1);
        }
    }

    void tablaVaciaCabeceraYTotalesACero()
    {
        llenar({});
        TFormQREstadisticaBonificaciones r;
        const QList<QStringList> lineas = generar(r);
        QCOMPARE(r.Motor().pages()->pageCount(), 1);
        QCOMPARE(cuenta(lineas, QStringLiteral("INFORME  DE BONIFICACIONES (Cliente/Familias/Artículos)")), 1);
        QCOMPARE(cuenta(lineas, QStringLiteral("CLIENTE:")), 0);
        QCOMPARE(lineaDe(lineas, QStringLiteral("TOTAL GENERAL:")),
                 QStringList{QStringLiteral("TOTAL GENERAL:")} + cifras(FormatoEsperado(MonedaEmpresaSesion), {}));
        // Every item lies inside the printable width (a right-aligned text in a wider box would
        // print past the right margin).
        const report::Layout &l = r.Motor().layout();
        const double ancho = l.page.paperWidth - l.page.leftMargin - l.page.rightMargin;
        for (const report::Band &b : l.bands)
            for (const report::ReportItem &i : b.items)
                QVERIFY2(i.geometry.left() >= 0 && i.geometry.right() <= ancho + 0.01,
                         qPrintable(QStringLiteral("%1: %2 of %3 mm").arg(i.name).arg(i.geometry.right()).arg(ancho)));
    }

    void importeDeLaBonificacion_data()
    {
        QTest::addColumn<int>("acumulada");
        QTest::addColumn<double>("venta");
        QTest::addColumn<double>("porcentaje");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("importe");
        QTest::newRow("accumulated: the percentage of the net sale") << 1 << 1000.0 << 2.5 << 999.0 << 25.0;
        QTest::newRow("any mark but 0 is accumulated") << 2 << 80.0 << 10.0 << 0.0 << 8.0;
        QTest::newRow("not accumulated: the calculation's amount") << 0 << 1000.0 << 2.5 << 7.5 << 7.5;
    }
    void importeDeLaBonificacion()
    {
        QFETCH(int, acumulada);
        QFETCH(double, venta);
        QFETCH(double, porcentaje);
        QFETCH(double, total);
        QTEST(TFormQREstadisticaBonificaciones::ImporteBonificacion(acumulada, venta, porcentaje, total), "importe");
    }
};

QTEST_MAIN(tst_TFormQREstadisticaBonificaciones)
#include "tst_tformqrestadisticabonificaciones.moc"
