#include "reports/ventas/informeventas/consultadetalleventas.h"
#include "reports/ventas/informeventas/consultaventas.h"
#include "tests/reports/ventas/basepruebasventas.h"

#include <QTest>

#include <algorithm>
#include <cmath>

Q_DECLARE_METATYPE(Facturacion)

namespace {

SeleccionVentas nada()
{
    SeleccionVentas s;
    s.FechasTodas = true;
    s.ZonasTodos = true;
    return s;
}

enum class Informe { Cabeceras, Detalle };

// The rows, totals and summary-sheet ids of the report in one of its two modes.
struct Consultas
{
    ConsultaLineas filas, totales, ids;
};

Consultas construir(Informe informe, const SeleccionVentas &s)
{
    if (informe == Informe::Cabeceras) {
        const ConsultasVentas c = ConstruirConsultasVentas(s, TextoFilasAlbaranes(), TextoTotalesAlbaranes());
        return {c.filas, c.totales, c.ids};
    }
    const ConsultasDetalleVentas c = ConstruirConsultasDetalleVentas(s);
    return {c.filas, c.totales, c.ids};
}

QString lista(const QSet<int> &s)
{
    QList<int> l(s.begin(), s.end());
    std::sort(l.begin(), l.end());
    QStringList t;
    for (int i : l)
        t << QString::number(i);
    return t.join(QLatin1Char(','));
}

} // namespace

// The sales delivery-note report's statements run on the sample database (company 1: nine
// notes, five of them invoiced; articles of brands "01" and "02" and one without a brand), with
// rows of the test's own: surcharges that differ from the VAT, one not-invoiced note collected and
// one partly paid, and one note pointing at an invoice of another company. Each result is
// compared with the same rows read by statements of the test's own.
class tst_CondicionesVentas : public QObject
{
    Q_OBJECT

    BasePruebasVentas m_base;

    // The lines of company 1 (and the notes they belong to) as the test reads them.
    static QString lineasEmpresa(const QString &columnas)
    {
        return QStringLiteral("SELECT %1 FROM LINEASALBARANVENTA L"
                              " JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA"
                              " WHERE AV.EMPRESA = 1")
            .arg(columnas);
    }

private slots:
    void initTestCase()
    {
        m_base.preparar({
            QStringLiteral("UPDATE ALBARANESVENTA SET IMPORTERECARGO = IMPORTEIVA / 8 WHERE EMPRESA = 1"),
            QStringLiteral("UPDATE LINEASALBARANVENTA SET IMPORTERECARGO = IMPORTEIVA / 4"),
            QStringLiteral("UPDATE FACTURASVENTA SET TOTALRECARGO = TOTALIVA / 8 WHERE EMPRESA = 1"),
            // Note 2 (not invoiced) collected in full, note 4 (not invoiced) partly paid.
            QStringLiteral("UPDATE ALBARANESVENTA SET IMPORTESATISFECHO = IMPORTEALBARAN WHERE IDALBARANESVENTA = 2"),
            QStringLiteral("UPDATE ALBARANESVENTA SET IMPORTESATISFECHO = 100 WHERE IDALBARANESVENTA = 4"),
            // Note 7 of company 1 on an invoice of company 2.
            QStringLiteral("UPDATE ALBARANESVENTA SET FACTURAVENTA = 6 WHERE IDALBARANESVENTA = 7"),
        });
    }

    void cleanupTestCase() { m_base.cerrar(); }

    // The brand range of the extended selection keeps to the lines whose article is of a brand
    // in the range (an article without a brand is left out), in the rows and in their sums.
    void laMarcaFiltraElDetalle_data()
    {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("marcas");
        QTest::newRow("one brand") << "02" << "02" << "'02'";
        QTest::newRow("from only") << "02" << "" << "'02'";
        QTest::newRow("to only") << "" << "01" << "'01'";
    }
    void laMarcaFiltraElDetalle()
    {
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, marcas);
        const QString deLaMarca = lineasEmpresa(QStringLiteral("%1")) +
                                  QStringLiteral(" AND EXISTS (SELECT 1 FROM ARTICULOS A JOIN MARCAS M ON"
                                                 " M.IDMARCAS = A.MARCA WHERE A.IDARTICULOS = L.ARTICULO AND"
                                                 " M.CODIGO IN (%1))")
                                      .arg(marcas);
        const QSet<int> esperadas = m_base.enteros(deLaMarca.arg(QStringLiteral("L.IDLINEASALBARANVENTA")));
        const QSet<int> todas = m_base.enteros(lineasEmpresa(QStringLiteral("L.IDLINEASALBARANVENTA")));
        // The sample tells the brands apart: some lines of company 1 are of another brand or none.
        QVERIFY(!esperadas.isEmpty());
        QVERIFY(esperadas.size() < todas.size());

        SeleccionVentas s = nada();
        s.MarcaDesde = desde;
        s.MarcaHasta = hasta;
        const Consultas c = construir(Informe::Detalle, s);
        const QSet<int> filas = m_base.enteros(c.filas, "IDLINEASALBARANVENTA");
        QCOMPARE(lista(filas), lista(esperadas));
        auto t = m_base.abrir(c.totales);
        const double total = t->fieldByName(QStringLiteral("IMPORTELINEA"))->asFloat();
        const double suma = m_base.numero(deLaMarca.arg(QStringLiteral("SUM(L.IMPORTELINEA)")));
        QVERIFY2(std::abs(total - suma) < 0.005, qPrintable(QStringLiteral("%1 <> %2").arg(total).arg(suma)));
    }

    // The customer-group range keeps to the lines of the customers of the group, in the rows and
    // in their sums (the group is the one of the first note's customer; other customers' lines
    // are left out).
    void elGrupoDeClientesFiltraElDetalle()
    {
        const QString grupo = m_base.texto(QStringLiteral(
            "SELECT G.CODIGO FROM ALBARANESVENTA AV JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE"
            " JOIN GRUPOSCLIENTES G ON G.IDGRUPOSCLIENTES = C.GRUPOCLIENTES WHERE AV.IDALBARANESVENTA = 1"));
        QVERIFY(!grupo.isEmpty());
        const QString delGrupo = lineasEmpresa(QStringLiteral("%1")) +
                                 QStringLiteral(" AND EXISTS (SELECT 1 FROM CLIENTES C JOIN GRUPOSCLIENTES G ON"
                                                " G.IDGRUPOSCLIENTES = C.GRUPOCLIENTES WHERE C.IDCLIENTES = AV.CLIENTE"
                                                " AND G.CODIGO = '%1')")
                                     .arg(grupo);
        const QSet<int> esperadas = m_base.enteros(delGrupo.arg(QStringLiteral("L.IDLINEASALBARANVENTA")));
        const QSet<int> todas = m_base.enteros(lineasEmpresa(QStringLiteral("L.IDLINEASALBARANVENTA")));
        QVERIFY(!esperadas.isEmpty());
        QVERIFY(esperadas.size() < todas.size());

        SeleccionVentas s = nada();
        s.GrupoClienteDesde = grupo;
        s.GrupoClienteHasta = grupo;
        const Consultas c = construir(Informe::Detalle, s);
        QCOMPARE(lista(m_base.enteros(c.filas, "IDLINEASALBARANVENTA")), lista(esperadas));
        auto t = m_base.abrir(c.totales);
        const double total = t->fieldByName(QStringLiteral("IMPORTELINEA"))->asFloat();
        const double suma = m_base.numero(delGrupo.arg(QStringLiteral("SUM(L.IMPORTELINEA)")));
        QVERIFY2(std::abs(total - suma) < 0.005, qPrintable(QStringLiteral("%1 <> %2").arg(total).arg(suma)));
    }

    // Every VAT and surcharge total of both modes sums its own column over the notes (the
    // header totals) or over the lines (the detail totals, a note's amount once per line).
    void losTotalesDeIvaYRecargo_data()
    {
        QTest::addColumn<int>("informe");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QString>("hermana");
        QTest::addColumn<QString>("desde");
        const QString notas = QStringLiteral(" FROM ALBARANESVENTA AV WHERE AV.EMPRESA = 1");
        const QString facturas = QStringLiteral(" FROM ALBARANESVENTA AV JOIN FACTURASVENTA FV ON"
                                                " FV.IDFACTURASVENTA = AV.FACTURAVENTA WHERE AV.EMPRESA = 1");
        const QString lineas = QStringLiteral(" FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON"
                                              " AV.IDALBARANESVENTA = L.ALBARANVENTA WHERE AV.EMPRESA = 1");
        const QString facturasLineas =
            QStringLiteral(" FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA"
                           " JOIN FACTURASVENTA FV ON FV.IDFACTURASVENTA = AV.FACTURAVENTA WHERE AV.EMPRESA = 1");
        const int cab = int(Informe::Cabeceras), det = int(Informe::Detalle);
        QTest::newRow("header, note VAT") << cab << "IMPORTEIVAALBARANVENTA" << "AV.IMPORTEIVA" << "AV.IMPORTERECARGO" << notas;
        QTest::newRow("header, note surcharge") << cab << "IMPORTERECARGOALBARANVENTA" << "AV.IMPORTERECARGO" << "AV.IMPORTEIVA" << notas;
        QTest::newRow("header, invoice VAT") << cab << "TOTALIVAFACTURA" << "FV.TOTALIVA" << "FV.TOTALRECARGO" << facturas;
        QTest::newRow("header, invoice surcharge") << cab << "TOTALRECARGOFACTURA" << "FV.TOTALRECARGO" << "FV.TOTALIVA" << facturas;
        QTest::newRow("detail, line VAT") << det << "IMPORTEIVALINEAALBARAN" << "L.IMPORTEIVA" << "L.IMPORTERECARGO" << lineas;
        QTest::newRow("detail, line surcharge") << det << "IMPORTERECARGOLINEAALBARAN" << "L.IMPORTERECARGO" << "L.IMPORTEIVA" << lineas;
        QTest::newRow("detail, note VAT") << det << "IMPORTEIVAALBARANVENTA" << "AV.IMPORTEIVA" << "AV.IMPORTERECARGO" << lineas;
        QTest::newRow("detail, note surcharge") << det << "IMPORTERECARGOALBARANVENTA" << "AV.IMPORTERECARGO" << "AV.IMPORTEIVA" << lineas;
        QTest::newRow("detail, invoice VAT") << det << "TOTALIVAFACTURA" << "FV.TOTALIVA" << "FV.TOTALRECARGO" << facturasLineas;
        QTest::newRow("detail, invoice surcharge") << det << "TOTALRECARGOFACTURA" << "FV.TOTALRECARGO" << "FV.TOTALIVA" << facturasLineas;
    }
    void losTotalesDeIvaYRecargo()
    {
        QFETCH(int, informe);
        QFETCH(QString, campo);
        QFETCH(QString, columna);
        QFETCH(QString, hermana);
        QFETCH(QString, desde);
        const double esperado = m_base.numero(QStringLiteral("SELECT SUM(%1)").arg(columna) + desde);
        const double otro = m_base.numero(QStringLiteral("SELECT SUM(%1)").arg(hermana) + desde);
        // The rows tell the two columns apart.
        QVERIFY(std::abs(esperado - otro) > 1);
        auto t = m_base.abrir(construir(Informe(informe), nada()).totales);
        QCOMPARE(t->isEmpty(), false);
        const double total = t->fieldByName(campo)->asFloat();
        QVERIFY2(std::abs(total - esperado) < 0.005,
                 qPrintable(QStringLiteral("%1 = %2, expected %3").arg(campo).arg(total).arg(esperado)));
    }

    // "Alb. Sin Facturar" keeps the notes without an invoice, "Alb. Facturados" the notes with an
    // invoice of their own company; collected ('C') and pending ('P') split each of them, in the
    // rows, the summary sheet's ids and the totals of both modes.
    void laFacturacion_data()
    {
        QTest::addColumn<int>("informe");
        QTest::addColumn<Facturacion>("facturacion");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("notas");
        const QString sin = QStringLiteral("SELECT AV.IDALBARANESVENTA FROM ALBARANESVENTA AV"
                                           " WHERE AV.EMPRESA = 1 AND AV.FACTURAVENTA IS NULL");
        const QString con = QStringLiteral("SELECT AV.IDALBARANESVENTA FROM ALBARANESVENTA AV JOIN FACTURASVENTA FV"
                                           " ON FV.IDFACTURASVENTA = AV.FACTURAVENTA AND FV.EMPRESA = AV.EMPRESA"
                                           " WHERE AV.EMPRESA = 1");
        for (Informe i : {Informe::Cabeceras, Informe::Detalle}) {
            const char *modo = i == Informe::Cabeceras ? "header" : "detail";
            auto fila = [&](const char *nombre, Facturacion f, const char *estado, const QString &sql) {
                QTest::addRow("%s, %s", modo, nombre) << int(i) << f << QString::fromLatin1(estado) << sql;
            };
            fila("not invoiced", Facturacion::SinFacturar, "T", sin);
            fila("not invoiced, collected", Facturacion::SinFacturar, "C",
                 sin + QStringLiteral(" AND AV.IMPORTESATISFECHO = AV.IMPORTEALBARAN"));
            fila("not invoiced, pending", Facturacion::SinFacturar, "P",
                 sin + QStringLiteral(" AND AV.IMPORTESATISFECHO < AV.IMPORTEALBARAN"));
            fila("invoiced", Facturacion::Facturados, "T", con);
            fila("invoiced, collected", Facturacion::Facturados, "C",
                 con + QStringLiteral(" AND FV.IMPORTECOBRADO = FV.TOTALFACTURA"));
            fila("invoiced, pending", Facturacion::Facturados, "P",
                 con + QStringLiteral(" AND FV.IMPORTECOBRADO <> FV.TOTALFACTURA"));
        }
    }
    void laFacturacion()
    {
        QFETCH(int, informe);
        QFETCH(Facturacion, facturacion);
        QFETCH(QString, estado);
        QFETCH(QString, notas);
        const QSet<int> esperadas = m_base.enteros(notas);
        const QSet<int> todas =
            m_base.enteros(QStringLiteral("SELECT IDALBARANESVENTA FROM ALBARANESVENTA WHERE EMPRESA = 1"));
        QVERIFY(!esperadas.isEmpty());
        QVERIFY(esperadas.size() < todas.size());

        SeleccionVentas s = nada();
        s.facturacion = facturacion;
        s.TodaslasFacturas = estado.at(0);
        const Consultas c = construir(Informe(informe), s);
        QCOMPARE(lista(m_base.enteros(c.filas, "IDALBARANESVENTA")), lista(esperadas));
        QCOMPARE(lista(m_base.enteros(c.ids, "IDHOJARESUMEN")), lista(esperadas));
        // The header totals add each chosen note once, the detail totals once per line.
        const QString en = QStringLiteral(" AND AV.IDALBARANESVENTA IN (%1)").arg(lista(esperadas));
        const double suma =
            Informe(informe) == Informe::Cabeceras
                ? m_base.numero(QStringLiteral("SELECT SUM(AV.IMPORTEALBARAN) FROM ALBARANESVENTA AV WHERE AV.EMPRESA = 1") + en)
                : m_base.numero(lineasEmpresa(QStringLiteral("SUM(AV.IMPORTEALBARAN)")) + en);
        auto t = m_base.abrir(c.totales);
        const double total = t->fieldByName(QStringLiteral("IMPORTEALBARAN"))->asFloat();
        QVERIFY2(std::abs(total - suma) < 0.005, qPrintable(QStringLiteral("%1 <> %2").arg(total).arg(suma)));
    }
};

QTEST_GUILESS_MAIN(tst_CondicionesVentas)
#include "tst_condicionesventas.moc"
