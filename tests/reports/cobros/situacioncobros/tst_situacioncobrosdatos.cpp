#include "platform/firebird/attachment.h"
#include "platform/firebird/transaction.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibquery.h"
#include "reports/cobros/situacioncobros/consultasituacioncobros.h"
#include "reports/cobros/comun/consultavencimientosdias.h"
#include "tests/support/testdatabase.h"

#include <QTest>

#include <QSet>

#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(SeleccionSituacionCobros)

namespace {

// The seeded cases are in company 2; one customer of it loses its agent and route here, so that
// the route range has rows without one to drop, and the customer of return document 604 its
// group and type, which the customer group and type ranges drop and no range keeps. Two documents
// of no due date get what the sample lacks: 812 is paid in full less 5.00 of return costs charged
// on its collection (so it stays pending); 802, a return's document, was replaced by another
// (state "X", the new one being 604's). The agent in charge of a collection is the
// document's, else its invoice's collection agent. Both company groups consolidate
// (group 1: companies 1 to 3, group 2: companies 4 and 5).
constexpr int kEmpresa = 2;
const QStringList kPreparacion = {
    "UPDATE CLIENTES SET AGENTEVENTA = NULL, RUTA = NULL WHERE IDCLIENTES = "
    "(SELECT FV.CLIENTE FROM FACTURASVENTA FV WHERE FV.EMPRESA = 2 AND FV.NUMERO = 5)",
    "UPDATE CLIENTES SET GRUPOCLIENTES = NULL, TIPOCLIENTE = NULL WHERE IDCLIENTES = "
    "(SELECT D.CLIENTE FROM DOCUMENTOSCOBRO D WHERE D.EMPRESA = 2 AND D.NUMERODOCUMENTO = 604)",
    "UPDATE MOVIMIENTOSCOBRO SET IMPORTEMOVIMIENTO = 150, GASTOSDEVINDIRECTOS = 5 WHERE DOCUMENTOORIGENCOBRO = "
    "(SELECT D.IDDOCUMENTOSCOBRO FROM DOCUMENTOSCOBRO D WHERE D.EMPRESA = 2 AND D.NUMERODOCUMENTO = 812)",
    "UPDATE DOCUMENTOSCOBRO SET ESTADO = 'X', NUEVODOCPORDEVOLUCION = (SELECT N.IDDOCUMENTOSCOBRO FROM "
    "DOCUMENTOSCOBRO N WHERE N.EMPRESA = 2 AND N.NUMERODOCUMENTO = 604) WHERE EMPRESA = 2 AND NUMERODOCUMENTO = 802",
    "UPDATE GRUPOSEMPRESAS SET EMPRESACONSOLIDADASN = 1",
    // invoice 3's document is collected by agent 04, not by the invoice's 01
    "UPDATE DOCUMENTOSCOBRO SET AGENTECOBRO = (SELECT A.IDAGENTESVENTA FROM AGENTESVENTA A WHERE A.EMPRESA = 2 AND "
    "A.CODIGO = '04') WHERE IDDOCUMENTOSCOBRO IN (SELECT G.DOCUMENTOCOBRO FROM LINEASGIROSFACTURAVENTA G JOIN "
    "FACTURASVENTA FV ON FV.IDFACTURASVENTA = G.FACTURAVENTA WHERE FV.EMPRESA = 2 AND FV.NUMERO = 3)",
    // return document 631 was collected for 31.00 less 1.00 of costs charged on the collection
    "UPDATE MOVIMIENTOSCOBRO SET IMPORTEMOVIMIENTO = 31, GASTOSDEVDIRECTOS = 1 WHERE DOCUMENTOORIGENCOBRO = "
    "(SELECT D.IDDOCUMENTOSCOBRO FROM DOCUMENTOSCOBRO D WHERE D.EMPRESA = 2 AND D.NUMERODOCUMENTO = 631)",
};

// Every row of the situation with what the view conditions read: due dates of invoices keyed by
// invoice id * 100 + due-date number, documents no due date references by minus their id.
const char *kFilasPropias =
    "SELECT R.CLAVE FROM ("
    " SELECT FV.IDFACTURASVENTA * 100 + G.NUMEROVENCIMIENTO AS CLAVE, FV.EMPRESA, D.IDDOCUMENTOSCOBRO AS DOC,"
    "  D.ESTADO, D.REMESA, D.MOVIMIENTODEVOLUCION, G.ESTADO AS ESTADOGIRO, B.CODIGO AS BANCO, AG.CODIGO AS AGENTE,"
    "  RU.CODIGO AS RUTA, COALESCE(D.FECHAVENCIMIENTO, G.FECHAVENCIMIENTO) AS FECHAVTO, C.CODIGO AS CLIENTE,"
    "  FP.CODIGO AS FORMAPAGO, TC.CODIGO AS TIPO, SF.CODIGO AS SERIE"
    " FROM LINEASGIROSFACTURAVENTA G JOIN FACTURASVENTA FV ON FV.IDFACTURASVENTA = G.FACTURAVENTA"
    "  JOIN CLIENTES C ON C.IDCLIENTES = FV.CLIENTE"
    "  LEFT JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = FV.FORMAPAGO"
    "  LEFT JOIN TIPOSCLIENTES TC ON TC.IDTIPOSCLIENTES = C.TIPOCLIENTE"
    "  LEFT JOIN SERIESFACTURAS SF ON SF.IDSERIESFACTURAS = FV.SERIEFACTURA"
    "  LEFT JOIN DOCUMENTOSCOBRO D ON D.IDDOCUMENTOSCOBRO = G.DOCUMENTOCOBRO"
    "  LEFT JOIN BANCOS B ON B.IDBANCOS = D.BANCOREMESA"
    "  LEFT JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = COALESCE(D.AGENTECOBRO, FV.AGENTEENCARGADOCOBRO)"
    "  LEFT JOIN RUTAS RU ON RU.IDRUTAS = C.RUTA"
    " UNION ALL"
    " SELECT -D.IDDOCUMENTOSCOBRO, D.EMPRESA, D.IDDOCUMENTOSCOBRO, D.ESTADO, D.REMESA, D.MOVIMIENTODEVOLUCION, NULL,"
    "  B.CODIGO, AG.CODIGO, RU.CODIGO, D.FECHAVENCIMIENTO, C.CODIGO, FP.CODIGO, TC.CODIGO, D.SERIE"
    " FROM DOCUMENTOSCOBRO D JOIN CLIENTES C ON C.IDCLIENTES = D.CLIENTE"
    "  LEFT JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = C.FORMAPAGO"
    "  LEFT JOIN TIPOSCLIENTES TC ON TC.IDTIPOSCLIENTES = C.TIPOCLIENTE"
    "  LEFT JOIN BANCOS B ON B.IDBANCOS = D.BANCOREMESA"
    "  LEFT JOIN FACTURASVENTA FD ON FD.IDFACTURASVENTA = D.FACTURAVENTA"
    "  LEFT JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = COALESCE(D.AGENTECOBRO, FD.AGENTEENCARGADOCOBRO)"
    "  LEFT JOIN RUTAS RU ON RU.IDRUTAS = C.RUTA"
    " WHERE NOT EXISTS (SELECT 1 FROM LINEASGIROSFACTURAVENTA L WHERE L.DOCUMENTOCOBRO = D.IDDOCUMENTOSCOBRO)"
    ") R WHERE %1 AND (%2)";

const char *kSinMovimiento = "NOT EXISTS (SELECT 1 FROM MOVIMIENTOSCOBRO M WHERE M.DOCUMENTOORIGENCOBRO = R.DOC)";

// What a row of the situation should hold, worked out here from the due dates, documents and
// movements.
struct Esperado
{
    double importe = 0, cobrado = 0;
    int agrupado = 0, devolucion = 0;
};

struct Filas
{
    QList<qint64> claves; // in the statement's order
    double importe = 0, cobrado = 0;
};

qint64 claveFila(const data::DataSet &q)
{
    const int factura = q.fieldByName("IDFACTURA")->asInteger();
    return factura > 0 ? qint64(factura) * 100 + q.fieldByName("NUMEROVTO")->asInteger()
                       : -qint64(q.fieldByName("DOCUMENTOCOBRO")->asInteger());
}

} // namespace

// The collections situation on the test database through the situation procedure: the amounts,
// collected parts and flags of the seeded cases are the ones the test works out itself from the
// due dates, documents and movements; each view, option, Visualizar choice, title-bar filter and
// range lists exactly the rows the test finds with its own SQL; the sums follow; the list types
// order the rows.
class tst_SituacionCobrosDatos : public QObject
{
    Q_OBJECT

    QString m_archivo;
    std::unique_ptr<data::IBDatabase> m_db;
    QMap<qint64, Esperado> m_esperado;

    std::vector<QVariantList> leer(const QString &sql)
    {
        data::IBQuery q;
        q.setDatabase(m_db.get());
        q.setSql(sql);
        q.open();
        std::vector<QVariantList> filas;
        for (q.first(); !q.eof(); q.next()) {
            QVariantList f;
            for (int i = 0; i < q.fieldCount(); ++i)
                f << q.field(i)->value();
            filas.push_back(f);
        }
        return filas;
    }

    // The rows of a company as the collections situation defines them: collected from the
    // document's movements that are no document's return movement, all or nothing.
    QMap<qint64, Esperado> referencia(int empresa)
    {
        const QString e = QString::number(empresa);
        QSet<int> devoluciones; // movements that are some document's return movement
        for (const auto &f : leer("SELECT MOVIMIENTODEVOLUCION FROM DOCUMENTOSCOBRO WHERE MOVIMIENTODEVOLUCION IS NOT NULL"))
            devoluciones.insert(f.at(0).toInt());
        QMap<int, double> cobrado, movimientos;
        for (const auto &f : leer("SELECT IDMOVIMIENTOSCOBRO, DOCUMENTOORIGENCOBRO, IMPORTEMOVIMIENTO, "
                                  "COALESCE(GASTOSDEVDIRECTOS, 0), COALESCE(GASTOSDEVINDIRECTOS, 0) FROM MOVIMIENTOSCOBRO "
                                  "WHERE DOCUMENTOORIGENCOBRO IS NOT NULL")) {
            if (devoluciones.contains(f.at(0).toInt()))
                continue;
            cobrado[f.at(1).toInt()] += f.at(2).toDouble() - f.at(3).toDouble() - f.at(4).toDouble();
            movimientos[f.at(1).toInt()] += f.at(2).toDouble();
        }
        struct Doc
        {
            double importe;
            QString estado;
            bool devolucion, nuevo;
        };
        QMap<int, Doc> docs;
        for (const auto &f : leer("SELECT IDDOCUMENTOSCOBRO, COALESCE(IMPORTE, 0), ESTADO, MOVIMIENTODEVOLUCION, "
                                  "NUEVODOCPORDEVOLUCION FROM DOCUMENTOSCOBRO WHERE EMPRESA = " + e))
            docs[f.at(0).toInt()] = {f.at(1).toDouble(), f.at(2).toString(), !f.at(3).isNull(), !f.at(4).isNull()};
        const auto lineas = leer("SELECT FV.IDFACTURASVENTA, G.NUMEROVENCIMIENTO, G.IMPORTE, G.DOCUMENTOCOBRO, "
                                 "COALESCE(G.ESTADO, '') FROM LINEASGIROSFACTURAVENTA G JOIN FACTURASVENTA FV ON "
                                 "FV.IDFACTURASVENTA = G.FACTURAVENTA WHERE FV.EMPRESA = " + e);
        QMap<int, int> lineasDoc;
        for (const auto &l : lineas)
            if (!l.at(3).isNull())
                ++lineasDoc[l.at(3).toInt()];
        auto centimos = [](double v) { return std::llround(v * 100); };
        QMap<qint64, Esperado> r;
        for (const auto &l : lineas) {
            Esperado x;
            x.importe = l.at(2).toDouble();
            const int doc = l.at(3).isNull() ? 0 : l.at(3).toInt();
            if (docs.contains(doc)) {
                const Doc &d = docs[doc];
                double c = cobrado.value(doc);
                x.agrupado = lineasDoc.value(doc) > 1 ? 1 : 0;
                if (!d.devolucion && d.nuevo && d.estado == QLatin1String("X")) {
                    x.devolucion = 1;
                    c = x.importe;
                }
                const bool hayMovimientos = movimientos.value(doc) != 0;
                if ((centimos(c) >= centimos(d.importe) && hayMovimientos)
                    || (x.agrupado && (hayMovimientos || d.importe == 0)))
                    x.cobrado = x.importe;
            } else if (l.at(4).toString() == QLatin1String("X")) {
                x.cobrado = x.importe;
                x.agrupado = 1;
            }
            r.insert(l.at(0).toLongLong() * 100 + l.at(1).toInt(), x);
        }
        for (auto it = docs.cbegin(); it != docs.cend(); ++it) {
            if (lineasDoc.contains(it.key()))
                continue;
            Esperado x;
            x.importe = it->importe;
            double c = cobrado.value(it.key());
            if (it->nuevo && it->estado == QLatin1String("X")) {
                x.devolucion = 1;
                c = x.importe;
            }
            if (centimos(c) >= centimos(x.importe) && movimientos.value(it.key()) != 0)
                x.cobrado = x.importe;
            r.insert(-qint64(it.key()), x);
        }
        return r;
    }

    Filas situacion(const SeleccionSituacionCobros &s)
    {
        data::IBQuery q;
        q.setDatabase(m_db.get());
        ConsultaSituacionCobros(s).aplicar(q);
        q.open();
        Filas f;
        for (q.first(); !q.eof(); q.next()) {
            f.claves << claveFila(q);
            f.importe += q.fieldByName("IMPORTE")->asFloat();
            f.cobrado += q.fieldByName("COBRADO")->asFloat();
        }
        return f;
    }

    // The keys the test's own SQL finds, narrowed by the Visualizar choice on the worked-out rows.
    Filas propia(const QString &empresas, const QString &condicion, VisualizarSituacion visualizar,
                 const QMap<qint64, Esperado> &esperado)
    {
        Filas f;
        for (const auto &fila : leer(QString::fromLatin1(kFilasPropias).arg(empresas, condicion))) {
            const qint64 clave = fila.at(0).toLongLong();
            const Esperado x = esperado.value(clave);
            const bool pendiente = std::llround((x.importe - x.cobrado) * 100) != 0;
            if ((visualizar == VisualizarSituacion::Pendientes && !pendiente)
                || (visualizar == VisualizarSituacion::Cobradas && pendiente))
                continue;
            f.claves << clave;
            f.importe += x.importe;
            f.cobrado += x.cobrado;
        }
        std::sort(f.claves.begin(), f.claves.end());
        return f;
    }

    static QList<qint64> ordenadas(QList<qint64> l)
    {
        std::sort(l.begin(), l.end());
        return l;
    }

    static SeleccionSituacionCobros todas()
    {
        SeleccionSituacionCobros s;
        s.Empresa = kEmpresa;
        s.GrupoEmpresas = 1;
        s.Visualizar = VisualizarSituacion::Todos;
        return s;
    }

private slots:
    void initTestCase()
    {
        m_archivo = testdb::copyOfTemplate();
        {
            fb::Attachment a;
            a.open(testdb::settingsFor(m_archivo, testdb::Road::Embedded));
            fb::Transaction tr(a, QStringLiteral("datos"));
            tr.start();
            for (const QString &sql : kPreparacion)
                a.executeImmediate(tr, sql);
            tr.commit();
        }
        m_db = testdb::openDatabase(m_archivo);
        m_esperado = referencia(kEmpresa);
    }

    void cleanupTestCase() { m_db.reset(); }

    // Every row of the seeded company: amount, collected, pending, grouped and returned as worked
    // out here; the seeded cases are all there.
    void importesDeLasFilas()
    {
        data::IBQuery q;
        q.setDatabase(m_db.get());
        ConsultaSituacionCobros(todas()).aplicar(q);
        q.open();
        QSet<qint64> vistas;
        int agrupadas = 0, devueltas = 0, documentos = 0, pendientes = 0, cobradas = 0;
        for (q.first(); !q.eof(); q.next()) {
            const qint64 clave = claveFila(q);
            QVERIFY2(m_esperado.contains(clave), qPrintable(QString::number(clave)));
            QVERIFY(!vistas.contains(clave));
            vistas.insert(clave);
            const Esperado x = m_esperado.value(clave);
            const QByteArray donde = QByteArray::number(clave);
            QVERIFY2(std::llround(q.fieldByName("IMPORTE")->asFloat() * 100) == std::llround(x.importe * 100), donde);
            QVERIFY2(std::llround(q.fieldByName("COBRADO")->asFloat() * 100) == std::llround(x.cobrado * 100), donde);
            QVERIFY2(std::llround(q.fieldByName("PENDIENTE")->asFloat() * 100)
                         == std::llround((x.importe - x.cobrado) * 100),
                     donde);
            QVERIFY2(q.fieldByName("AGRUPADO")->asInteger() == x.agrupado, donde);
            QVERIFY2(q.fieldByName("DEVOLUCION")->asInteger() == x.devolucion, donde);
            agrupadas += x.agrupado;
            devueltas += x.devolucion;
            documentos += clave < 0;
            (x.cobrado == 0 ? pendientes : cobradas) += 1;
            if (clave < 0) {
                QCOMPARE(q.fieldByName("IDFACTURA")->asInteger(), 0);
                QVERIFY(q.fieldByName("NUMEROFACTURA")->isNull());
            }
        }
        QCOMPARE(vistas.size(), m_esperado.size());
        // the document paying two due dates, the returned one that paid two, the "X" line
        QVERIFY(agrupadas >= 5);
        // four documents returned and replaced by a new one, and 802
        QCOMPARE(devueltas, 5);
        // the new documents of the returns and the document of no invoice
        QVERIFY(documentos >= 6);
        QVERIFY(pendientes > 0 && cobradas > 0);
    }

    // The grid's running totals: each row's "SUMATOTAL" and "SUMACOBRADO" add up the amounts and
    // collected parts of the rows before it, "DIFERENCIA" is their difference; the last row's are
    // the view's totals.
    void totalesCorridos()
    {
        data::IBQuery q;
        q.setDatabase(m_db.get());
        ConsultaSituacionCobros(todas()).aplicar(q);
        q.open();
        double importe = 0, cobrado = 0;
        QList<std::pair<qint64, qint64>> corridos; // in cents
        for (q.first(); !q.eof(); q.next()) {
            importe += q.fieldByName("IMPORTE")->asFloat();
            cobrado += q.fieldByName("COBRADO")->asFloat();
            const double total = q.fieldByName("SUMATOTAL")->asFloat();
            const double cobradoHasta = q.fieldByName("SUMACOBRADO")->asFloat();
            QCOMPARE(std::llround(q.fieldByName("DIFERENCIA")->asFloat() * 100), std::llround((total - cobradoHasta) * 100));
            corridos << std::pair{std::llround(total * 100), std::llround(cobradoHasta * 100)};
        }
        QVERIFY(corridos.size() > 1);
        QVERIFY(std::llround(importe * 100) > 0 && std::llround(cobrado * 100) > 0);
        QVERIFY2(corridos.contains(std::pair{std::llround(importe * 100), std::llround(cobrado * 100)}),
                 qPrintable(QStringLiteral("%1 / %2").arg(importe).arg(cobrado)));
    }

    void filas_data()
    {
        QTest::addColumn<SeleccionSituacionCobros>("s");
        QTest::addColumn<QString>("condicion");
        SeleccionSituacionCobros s = todas();
        QTest::newRow("facturas, todos") << s << "1 = 1";
        s.Visualizar = VisualizarSituacion::Pendientes;
        QTest::newRow("facturas, pendientes") << s << "1 = 1";
        s.Visualizar = VisualizarSituacion::Cobradas;
        QTest::newRow("facturas, cobradas") << s << "1 = 1";
        s.Visualizar = VisualizarSituacion::Todos;
        s.BancoRemesa = "01";
        QTest::newRow("banco 01") << s << "R.BANCO = '01'";
        s.BancoRemesa = "02";
        QTest::newRow("banco 02") << s << "R.BANCO = '02'";
        s.BancoRemesa.clear();
        // Customers 0000004 and 0000005 both have due dates and documents of none.
        s.ClienteDesde = "0000005";
        QTest::newRow("cliente desde") << s << "R.CLIENTE >= '0000005'";
        s.ClienteDesde.clear();
        s.ClienteHasta = "0000004";
        QTest::newRow("cliente hasta") << s << "R.CLIENTE <= '0000004'";
        s.ClienteHasta.clear();
        s.AgenteDesde = "0";
        QTest::newRow("agente desde: sin agente fuera") << s << "R.AGENTE >= '0'";
        s.AgenteDesde.clear();
        s.AgenteHasta = "02";
        QTest::newRow("agente hasta") << s << "R.AGENTE <= '02'";
        s.AgenteHasta.clear();
        s.RutaDesde = "0";
        QTest::newRow("ruta desde: sin ruta fuera") << s << "R.RUTA >= '0'";
        s.RutaDesde.clear();
        s.RutaHasta = "02";
        QTest::newRow("ruta hasta") << s << "R.RUTA <= '02'";
        s.RutaHasta.clear();
        // an invoice's due dates go by the invoice's payment method, a document of none by its
        // customer's
        s.FormaPagoDesde = "R";
        QTest::newRow("forma de pago desde") << s << "R.FORMAPAGO >= 'R'";
        s.FormaPagoDesde.clear();
        s.TipoClienteDesde = "02";
        QTest::newRow("tipo de cliente desde") << s << "R.TIPO >= '02'";
        s.TipoClienteDesde.clear();
        s.TipoClienteHasta = "02";
        QTest::newRow("tipo de cliente hasta") << s << "R.TIPO <= '02'";
        s.TipoClienteHasta.clear();
        s.SerieDesde = "B";
        QTest::newRow("serie desde") << s << "R.SERIE >= 'B'";
        s.SerieDesde.clear();
        s.FechasVtosTodasSN = false;
        s.FechaVtoDesde = QDate(2024, 1, 15);
        s.FechaVtoHasta = QDate(2024, 2, 15);
        QTest::newRow("fechas de vencimiento") << s << "R.FECHAVTO >= '2024-01-15' AND R.FECHAVTO < '2024-02-16'";
        s.FechasVtosTodasSN = true;

        s.TipoVisualizacion = VistaSituacion::VtosPendientes;
        QTest::newRow("vtos pendientes") << s << "R.DOC IS NULL AND COALESCE(R.ESTADOGIRO, '') NOT IN ('X', 'P')";
        s.TipoVisualizacion = VistaSituacion::CarteraEnCurso;
        QTest::newRow("cartera en curso, todos")
            << s << QString("((R.ESTADO = 'B' AND R.MOVIMIENTODEVOLUCION IS NULL) OR R.ESTADO = 'R') AND ") + kSinMovimiento;
        s.OpcionCarteraCurso = 1;
        QTest::newRow("cartera en curso, pendientes")
            << s << QString("R.ESTADO = 'B' AND R.REMESA IS NULL AND R.MOVIMIENTODEVOLUCION IS NULL AND ") + kSinMovimiento;
        s.OpcionCarteraCurso = 2;
        QTest::newRow("cartera en curso, remesados")
            << s << QString("R.ESTADO = 'R' AND R.REMESA IS NOT NULL AND ") + kSinMovimiento;
        s.TipoVisualizacion = VistaSituacion::CarteraEnRiesgo;
        QTest::newRow("cartera en riesgo, todos") << s << "R.ESTADO = 'F'";
        s.OpcionCarteraRiesgo = 2;
        s.FechaActual = QDate::currentDate();
        QTest::newRow("cartera en riesgo, a fecha hoy") << s << "R.ESTADO = 'F' AND R.FECHAVTO > 'TODAY'";
    }
    void filas()
    {
        QFETCH(SeleccionSituacionCobros, s);
        QFETCH(QString, condicion);
        const QString empresa = QStringLiteral("R.EMPRESA = %1").arg(kEmpresa);
        const Filas todas = propia(empresa, QStringLiteral("1 = 1"), VisualizarSituacion::Todos, m_esperado);
        const Filas esperadas = propia(empresa, condicion, s.Visualizar, m_esperado);
        // Each case keeps some rows and, but for the first, drops others.
        QVERIFY(!esperadas.claves.isEmpty());
        QVERIFY(QTest::currentDataTag() == QLatin1String("facturas, todos") || esperadas.claves != todas.claves);
        const Filas leidas = situacion(s);
        QCOMPARE(ordenadas(leidas.claves), esperadas.claves);
        QCOMPARE(std::round(leidas.importe * 100), std::round(esperadas.importe * 100));
        QCOMPARE(std::round(leidas.cobrado * 100), std::round(esperadas.cobrado * 100));
    }

    // -1 lists the companies of the consolidating group 1 (companies 1 to 3), none of group 2.
    void consolidada()
    {
        SeleccionSituacionCobros s = todas();
        s.ConsolidarEmpresas = true;
        QMap<qint64, Esperado> esperado;
        for (int empresa : {1, 2, 3})
            esperado.insert(referencia(empresa));
        const Filas esperadas = propia(QStringLiteral("R.EMPRESA IN (1, 2, 3)"), QStringLiteral("1 = 1"),
                                       VisualizarSituacion::Todos, esperado);
        const Filas una = propia(QStringLiteral("R.EMPRESA = 2"), QStringLiteral("1 = 1"), VisualizarSituacion::Todos,
                                 m_esperado);
        QVERIFY(esperadas.claves.size() > una.claves.size());
        const Filas leidas = situacion(s);
        QCOMPARE(ordenadas(leidas.claves), esperadas.claves);
        QCOMPARE(std::round(leidas.cobrado * 100), std::round(esperadas.cobrado * 100));
    }

    // With two groups consolidating, "Consolidar Empresas" lists the companies of the session's
    // group and none of the other's, in every collection statement: the situation, the three
    // returns pages and the pending due dates of the planning and ageing reports. The consolidated
    // rows are the rows of the group's companies one by one, together.
    void consolidadaSoloElGrupoDeLaSesion_data()
    {
        QTest::addColumn<int>("consulta");
        QTest::addColumn<int>("grupo");
        QTest::addColumn<QList<int>>("empresas");
        const char *nombres[] = {"situación", "devoluciones sin gestionar", "devoluciones pendientes",
                                 "devoluciones cobradas", "vencimientos pendientes"};
        for (int consulta = 0; consulta < 5; ++consulta) {
            QTest::addRow("%s, grupo 1", nombres[consulta]) << consulta << 1 << QList<int>{1, 2, 3};
            QTest::addRow("%s, grupo 2", nombres[consulta]) << consulta << 2 << QList<int>{4, 5};
        }
    }
    void consolidadaSoloElGrupoDeLaSesion()
    {
        QFETCH(int, consulta);
        QFETCH(int, grupo);
        QFETCH(QList<int>, empresas);
        // The rows of one statement, each as its values (the running sums left out).
        auto filas = [&](bool consolidar, int empresa) {
            SeleccionSituacionCobros s = todas();
            s.Empresa = empresa;
            s.GrupoEmpresas = grupo;
            s.ConsolidarEmpresas = consolidar;
            s.FechaVtoDesde = QDate(1900, 1, 1);
            SeleccionVencimientosDias v;
            v.Consolidar = consolidar;
            v.GrupoEmpresas = grupo;
            const ConsultaLineas c = consulta == 0   ? ConsultaSituacionCobros(s)
                                     : consulta < 4 ? ConsultaDevoluciones(s, consulta - 1, QString())
                                                    : ConsultaVencimientosDias(v, empresa);
            data::IBQuery q;
            q.setDatabase(m_db.get());
            c.aplicar(q);
            q.open();
            QStringList r;
            for (q.first(); !q.eof(); q.next()) {
                QStringList valores;
                for (int i = 0; i < q.fieldCount(); ++i) {
                    const QString nombre = q.field(i)->fieldName().toUpper();
                    if (!nombre.startsWith(QLatin1String("SUMA")) && nombre != QLatin1String("DIFERENCIA"))
                        valores << q.field(i)->asString();
                }
                r << valores.join(u'|');
            }
            r.sort();
            return r;
        };
        QStringList esperadas;
        for (int empresa : empresas)
            esperadas << filas(false, empresa);
        esperadas.sort();
        QStringList otras; // the other group's
        for (int empresa : QList<int>{1, 2, 3, 4, 5})
            if (!empresas.contains(empresa))
                otras << filas(false, empresa);
        QVERIFY(!esperadas.isEmpty() || consulta == 2 || consulta == 3);
        QCOMPARE(filas(true, empresas.first()), esperadas);
        if (consulta == 0 || consulta == 4)
            QVERIFY(!otras.isEmpty()); // the other group has rows of its own, not listed
    }

    // Page 0: each return movement no document was made for, once per distinct due date its
    // returned document paid; the movements turned into a new document absent; consolidated,
    // every company of the session's group and none of the other.
    void devolucionesSinGestionar()
    {
        auto leidas = [this](const SeleccionSituacionCobros &s) {
            data::IBQuery q;
            q.setDatabase(m_db.get());
            ConsultaDevoluciones(s, 0, QString()).aplicar(q);
            q.open();
            QList<QPair<int, QDate>> filas;
            for (q.first(); !q.eof(); q.next())
                filas << qMakePair(q.fieldByName("EMPRESA")->asInteger() * 1000 + q.fieldByName("NUMEROMOVIMIENTO")->asInteger(),
                                   q.fieldByName("FECHAVTOORIGENCOBRO")->asDateTime().date());
            std::sort(filas.begin(), filas.end());
            return filas;
        };
        auto propias = [this](const QString &empresas) {
            QList<QPair<int, QDate>> filas;
            QSet<QPair<int, QDate>> vistas;
            for (const auto &f : leer("SELECT M.EMPRESA * 1000 + M.NUMEROMOVIMIENTO, G.FECHAVENCIMIENTO FROM "
                                      "MOVIMIENTOSCOBRO M LEFT JOIN LINEASGIROSFACTURAVENTA G ON G.DOCUMENTOCOBRO = "
                                      "M.DOCUMENTOORIGENCOBRO WHERE M.ESTADO = 'D' AND M.EMPRESA IN (" + empresas + ") "
                                      "AND M.IDMOVIMIENTOSCOBRO NOT IN (SELECT D.MOVIMIENTODEVOLUCION FROM "
                                      "DOCUMENTOSCOBRO D WHERE D.MOVIMIENTODEVOLUCION IS NOT NULL)")) {
                const auto fila = qMakePair(f.at(0).toInt(), f.at(1).toDateTime().date());
                if (!vistas.contains(fila))
                    filas << fila;
                vistas.insert(fila);
            }
            std::sort(filas.begin(), filas.end());
            return filas;
        };
        SeleccionSituacionCobros s = todas();
        s.GrupoEmpresas = 1;
        const auto una = leidas(s);
        QCOMPARE(una, propias("2"));
        // the seeded document that paid two due dates comes twice, the sample's own return once
        QCOMPARE(una.size(), 3);
        QCOMPARE(una.at(1).first, una.at(2).first);
        QVERIFY(una.at(1).second != una.at(2).second);
        s.ConsolidarEmpresas = true;
        const auto grupo = leidas(s);
        QCOMPARE(grupo, propias("1, 2, 3"));
        QVERIFY(!propias("4, 5").isEmpty()); // the other group has its own, not listed
        for (const auto &f : grupo)
            QVERIFY(f.first / 1000 <= 3);
    }

    // Pages 1 and 2 split the documents made for a return on amount and collected part: above on
    // page 1, equal on page 2, below on neither.
    void devolucionesGestionadas()
    {
        QMap<int, std::pair<double, double>> documentos; // number -> amount, collected
        for (const auto &f : leer("SELECT D.NUMERODOCUMENTO, D.IMPORTE, (SELECT COALESCE(SUM(M.IMPORTEMOVIMIENTO - "
                                  "COALESCE(M.GASTOSDEVDIRECTOS, 0) - COALESCE(M.GASTOSDEVINDIRECTOS, 0)), 0) FROM "
                                  "MOVIMIENTOSCOBRO M WHERE M.DOCUMENTOORIGENCOBRO = D.IDDOCUMENTOSCOBRO AND "
                                  "M.IDMOVIMIENTOSCOBRO NOT IN (SELECT R.MOVIMIENTODEVOLUCION FROM DOCUMENTOSCOBRO R "
                                  "WHERE R.MOVIMIENTODEVOLUCION IS NOT NULL)) FROM DOCUMENTOSCOBRO D WHERE D.EMPRESA = 2 "
                                  "AND D.IDDOCUMENTOSCOBRO IN (SELECT O.NUEVODOCPORDEVOLUCION FROM DOCUMENTOSCOBRO O)"))
            documentos[f.at(0).toInt()] = {f.at(1).toDouble(), f.at(2).toDouble()};
        QCOMPARE(documentos.size(), 5);
        for (int pagina : {1, 2}) {
            SeleccionSituacionCobros s = todas();
            s.FechaVtoDesde = QDate(1900, 1, 1);
            data::IBQuery q;
            q.setDatabase(m_db.get());
            ConsultaDevoluciones(s, pagina, QString()).aplicar(q);
            q.open();
            QList<int> numeros;
            double importe = 0;
            for (q.first(); !q.eof(); q.next()) {
                numeros << q.fieldByName("NUMERODOCUMENTO")->asInteger();
                importe += q.fieldByName("IMPORTE")->asFloat();
                QCOMPARE(q.fieldByName("COBRADO")->asFloat(), documentos.value(numeros.last()).second);
            }
            QList<int> esperados;
            for (auto it = documentos.cbegin(); it != documentos.cend(); ++it) {
                const auto [i, c] = it.value();
                if (pagina == 1 ? std::llround(i * 100) > std::llround(c * 100) : std::llround(i * 100) == std::llround(c * 100))
                    esperados << it.key();
            }
            std::sort(numeros.begin(), numeros.end());
            QCOMPARE(numeros, esperados);
            // the sample's return of invoice 4 and 604 are pending; 631 and 635 (still "B") are
            // collected; 633, collected beyond its amount, on neither page (the procedure's running sums
            // go over its own rows, before the page's split: the form adds up the rows shown)
            QCOMPARE(numeros, pagina == 1 ? (QList<int>{4, 604}) : (QList<int>{631, 635}));
            QVERIFY(importe > 0);
        }
    }

    // Each criterion of the returns pages on the seeded rows of company 2, where it changes the
    // result. Page 0 (movement @ due date): movement 2 of customer 0000004 (due 25/02/2024,
    // returned 09/03/2024) and movement 623 of customer 0000005 (due 29/11 and 29/12/2023,
    // returned 01/01/2024). Page 1 (document): 604 (portfolio 02, agent and route 02, due
    // 18/01/2024) and 4 (portfolio 01, agent and route 04, due 29/03/2024); page 2: 631 and 635
    // (portfolio 01). No document has a remittance bank.
    void rangosDevoluciones_data()
    {
        QTest::addColumn<int>("pagina");
        QTest::addColumn<SeleccionSituacionCobros>("s");
        QTest::addColumn<QStringList>("filas");
        const SeleccionSituacionCobros t = [] {
            SeleccionSituacionCobros x = todas();
            x.FechaVtoDesde = QDate(1900, 1, 1);
            return x;
        }();
        const QStringList cero{"2@2024-02-25", "623@2023-11-29", "623@2023-12-29"};
        QTest::newRow("0: nothing") << 0 << t << cero;
        SeleccionSituacionCobros s = t;
        s.ClienteDesde = "0000005";
        s.ClienteHasta = "0000005";
        QTest::newRow("0: one customer") << 0 << s << QStringList{"623@2023-11-29", "623@2023-12-29"};
        s.ClienteHasta.clear();
        s.ClienteDesde = "0000001";
        QTest::newRow("0: customers from") << 0 << s << cero;
        s.ClienteDesde.clear();
        s.ClienteHasta = "0000004";
        QTest::newRow("0: customers up to") << 0 << s << QStringList{"2@2024-02-25"};
        s = t;
        s.FechaVtoDesde = QDate(2023, 12, 1);
        s.FechaVtoHasta = QDate(2023, 12, 29);
        QTest::newRow("0: due dates, box ticked") << 0 << s << cero;
        s.FechasVtosTodasSN = false;
        QTest::newRow("0: due dates") << 0 << s << QStringList{"623@2023-12-29"};
        s = t;
        s.FechaDevDesde = QDate(2024, 3, 9);
        s.FechaDevHasta = QDate(2024, 3, 31);
        QTest::newRow("0: return dates, box ticked") << 0 << s << cero;
        s.FechasDevTodasSN = false;
        QTest::newRow("0: return dates") << 0 << s << QStringList{"2@2024-02-25"};
        s.FechaDevDesde = QDate(2023, 12, 1);
        s.FechaDevHasta = QDate(2024, 1, 1);
        QTest::newRow("0: return dates, last day") << 0 << s << QStringList{"623@2023-11-29", "623@2023-12-29"};

        QTest::newRow("1: nothing") << 1 << t << QStringList{"4", "604"};
        s = t;
        s.CarteraDevoluciones = "02";
        QTest::newRow("1: portfolio bar") << 1 << s << QStringList{"604"};
        s = t;
        s.Cartera = "01";
        QTest::newRow("1: title bar portfolio") << 1 << s << QStringList{"4"};
        s = t;
        s.BancoRemesaDevoluciones = "01";
        QTest::newRow("1: bank bar") << 1 << s << QStringList{};
        s = t;
        s.AgenteDesde = "02";
        s.AgenteHasta = "02";
        QTest::newRow("1: agents") << 1 << s << QStringList{"604"};
        s = t;
        s.RutaDesde = "03";
        QTest::newRow("1: routes from") << 1 << s << QStringList{"4"};
        // 4 is of customer 0000004 (group and type 01) paid by transfer (TRA); 604 of customer
        // 0000002 (no group, no type) by a 30-day bill (R30). Each end taken at a row's own code,
        // or between the two customers.
        const struct
        {
            const char *fila;
            QString SeleccionSituacionCobros::*campo;
            const char *codigo;
            QStringList filas;
        } rangos[] = {
            {"1: customers from", &SeleccionSituacionCobros::ClienteDesde, "0000003", {"4"}},
            {"1: customers up to", &SeleccionSituacionCobros::ClienteHasta, "0000003", {"604"}},
            {"1: customer groups from", &SeleccionSituacionCobros::GrupoClienteDesde, "01", {"4"}},
            {"1: customer groups up to", &SeleccionSituacionCobros::GrupoClienteHasta, "01", {"4"}},
            {"1: customer types from", &SeleccionSituacionCobros::TipoClienteDesde, "01", {"4"}},
            {"1: customer types up to", &SeleccionSituacionCobros::TipoClienteHasta, "01", {"4"}},
            {"1: payment methods from", &SeleccionSituacionCobros::FormaPagoDesde, "TRA", {"4"}},
            {"1: payment methods up to", &SeleccionSituacionCobros::FormaPagoHasta, "R30", {"604"}},
        };
        for (const auto &r : rangos) {
            s = t;
            s.*r.campo = QString::fromLatin1(r.codigo);
            QTest::newRow(r.fila) << 1 << s << r.filas;
        }
        s = t;
        s.FechaVtoDesde = QDate(2024, 3, 29);
        QTest::newRow("1: due dates, box ticked") << 1 << s << QStringList{"4"};
        s.FechaVtoDesde = QDate(1900, 1, 1);
        s.FechaVtoHasta = QDate(2024, 1, 18);
        QTest::newRow("1: due dates up to the day") << 1 << s << QStringList{"604"};
        QTest::newRow("2: nothing") << 2 << t << QStringList{"631", "635"};
        s = t;
        s.CarteraDevoluciones = "02";
        QTest::newRow("2: portfolio bar") << 2 << s << QStringList{};
        s.CarteraDevoluciones = "01";
        QTest::newRow("2: portfolio bar 01") << 2 << s << QStringList{"631", "635"};
    }
    void rangosDevoluciones()
    {
        QFETCH(int, pagina);
        QFETCH(SeleccionSituacionCobros, s);
        QFETCH(QStringList, filas);
        data::IBQuery q;
        q.setDatabase(m_db.get());
        ConsultaDevoluciones(s, pagina, QString()).aplicar(q);
        q.open();
        QStringList leidas;
        for (q.first(); !q.eof(); q.next())
            leidas << (pagina == 0 ? QStringLiteral("%1@%2")
                                         .arg(q.fieldByName("NUMEROMOVIMIENTO")->asInteger())
                                         .arg(q.fieldByName("FECHAVTOORIGENCOBRO")->asDateTime().date().toString(Qt::ISODate))
                                   : QString::number(q.fieldByName("NUMERODOCUMENTO")->asInteger()));
        std::sort(leidas.begin(), leidas.end());
        QCOMPARE(leidas, filas);
    }

    // Every order of the returns order dialog runs on its page and keeps the page's rows, its
    // first column in the order asked.
    void ordenesDevoluciones()
    {
        SeleccionSituacionCobros s = todas();
        s.FechaVtoDesde = QDate(1900, 1, 1);
        const char *const primera[2][4] = {{"CODIGO", "FECHAVTOORIGENCOBRO", "IMPORTEDEVOLUCION", "FECHAMOVIMIENTO"},
                                           {"CODIGOCLIENTE", "FECHAVTO", "IMPORTE", nullptr}};
        for (int pagina : {0, 1, 2}) {
            int filasPagina = -1;
            for (int orden = 0; orden < 4; ++orden)
                for (bool descendente : {false, true}) {
                    data::IBQuery q;
                    q.setDatabase(m_db.get());
                    ConsultaDevoluciones(s, pagina, OrdenListadoDevoluciones(pagina, orden, descendente).OrderBy).aplicar(q);
                    q.open();
                    QVariantList valores;
                    const char *campo = primera[pagina == 0 ? 0 : 1][orden];
                    int n = 0;
                    for (q.first(); !q.eof(); q.next(), ++n)
                        if (campo)
                            valores << q.fieldByName(QLatin1String(campo))->value();
                    if (filasPagina < 0)
                        filasPagina = n;
                    QCOMPARE(n, filasPagina);
                    for (int i = 1; i < valores.size(); ++i) {
                        const auto c = QVariant::compare(valores.at(i - 1), valores.at(i));
                        QVERIFY(c == QPartialOrdering::Equivalent
                                || c == (descendente ? QPartialOrdering::Greater : QPartialOrdering::Less));
                    }
                }
            QVERIFY(filasPagina > 0);
        }
    }

    // Each list type orders the rows by its columns; the first and the fourth differ.
    void tiposListado()
    {
        SeleccionSituacionCobros s = todas();
        QList<QList<qint64>> ordenes;
        for (int item = 0; item < 6; ++item) {
            s.TipoListado = item;
            data::IBQuery q;
            q.setDatabase(m_db.get());
            ConsultaSituacionCobros(s).aplicar(q);
            q.open();
            const QStringList campos = QString(TipoListadoSituacion(item).OrderBy)
                                           .remove(QStringLiteral("ORDER BY "))
                                           .remove(QStringLiteral("PrBuscarSituacionFacturas.Par"))
                                           .split(QStringLiteral(", "));
            QVariantList anterior;
            QList<qint64> claves;
            for (q.first(); !q.eof(); q.next()) {
                QVariantList actual;
                for (const QString &c : campos) {
                    const QString nombre = c.toUpper();
                    actual << q.fieldByName(nombre)->value();
                }
                if (!anterior.isEmpty()) {
                    for (int i = 0; i < actual.size(); ++i) {
                        // A null sorts before every value, as the engine sorts ascending.
                        const QVariant &x = anterior.at(i), &y = actual.at(i);
                        const int cmp = x.isNull() || y.isNull()
                                            ? (x.isNull() ? 0 : 1) - (y.isNull() ? 0 : 1)
                                            : (QVariant::compare(x, y) == QPartialOrdering::Greater ? 1
                                               : QVariant::compare(x, y) == QPartialOrdering::Less  ? -1
                                                                                                    : 0);
                        QVERIFY2(cmp <= 0, qPrintable(QStringLiteral("list type %1").arg(item)));
                        if (cmp < 0)
                            break;
                    }
                }
                anterior = actual;
                claves << claveFila(q);
            }
            ordenes << claves;
        }
        QVERIFY(ordenes.at(0) != ordenes.at(3));
    }
};

QTEST_GUILESS_MAIN(tst_SituacionCobrosDatos)
#include "tst_situacioncobrosdatos.moc"
