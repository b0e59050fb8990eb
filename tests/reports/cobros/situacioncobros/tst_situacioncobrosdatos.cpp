#include "platform/firebird/attachment.h"
#include "platform/firebird/transaction.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibquery.h"
#include "reports/cobros/situacioncobros/consultasituacioncobros.h"
#include "tests/support/testdatabase.h"

#include <QTest>

#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(SeleccionSituacionCobros)

namespace {

// Rows of company 1 changed so that every view and filter has rows it keeps and rows it drops:
// a returned document ("B") with no return movement, a document in the portfolio ("R") that is
// not in a remittance, due dates without document in the line states "X", "P" and none, a
// document at risk ("F") due after today, and a customer without agent nor route.
const QStringList kPreparacion = {
    "UPDATE DOCUMENTOSCOBRO SET ESTADO = 'B', REMESA = NULL, BANCOREMESA = NULL WHERE IDDOCUMENTOSCOBRO = "
    "(SELECT MIN(D.IDDOCUMENTOSCOBRO) FROM DOCUMENTOSCOBRO D JOIN LINEASGIROSFACTURAVENTA G ON G.DOCUMENTOCOBRO = "
    "D.IDDOCUMENTOSCOBRO WHERE D.EMPRESA = 1 AND D.ESTADO = 'C')",
    "UPDATE DOCUMENTOSCOBRO SET ESTADO = 'R', REMESA = NULL WHERE IDDOCUMENTOSCOBRO = "
    "(SELECT MIN(D.IDDOCUMENTOSCOBRO) FROM DOCUMENTOSCOBRO D JOIN LINEASGIROSFACTURAVENTA G ON G.DOCUMENTOCOBRO = "
    "D.IDDOCUMENTOSCOBRO WHERE D.EMPRESA = 1 AND D.ESTADO = 'C')",
    "UPDATE LINEASGIROSFACTURAVENTA SET DOCUMENTOCOBRO = NULL, ESTADO = 'X' WHERE IDLINEASGIROSFACTURAVENTA = "
    "(SELECT MIN(G.IDLINEASGIROSFACTURAVENTA) FROM LINEASGIROSFACTURAVENTA G JOIN DOCUMENTOSCOBRO D ON "
    "D.IDDOCUMENTOSCOBRO = G.DOCUMENTOCOBRO WHERE D.EMPRESA = 1 AND D.ESTADO = 'C')",
    "UPDATE LINEASGIROSFACTURAVENTA SET DOCUMENTOCOBRO = NULL, ESTADO = 'P' WHERE IDLINEASGIROSFACTURAVENTA = "
    "(SELECT MIN(G.IDLINEASGIROSFACTURAVENTA) FROM LINEASGIROSFACTURAVENTA G JOIN DOCUMENTOSCOBRO D ON "
    "D.IDDOCUMENTOSCOBRO = G.DOCUMENTOCOBRO WHERE D.EMPRESA = 1 AND D.ESTADO = 'P')",
    "UPDATE LINEASGIROSFACTURAVENTA SET DOCUMENTOCOBRO = NULL WHERE IDLINEASGIROSFACTURAVENTA = "
    "(SELECT MIN(G.IDLINEASGIROSFACTURAVENTA) FROM LINEASGIROSFACTURAVENTA G JOIN DOCUMENTOSCOBRO D ON "
    "D.IDDOCUMENTOSCOBRO = G.DOCUMENTOCOBRO WHERE D.EMPRESA = 1 AND D.ESTADO = 'P')",
    "UPDATE LINEASGIROSFACTURAVENTA SET FECHAVENCIMIENTO = CAST('TODAY' AS DATE) + 10 WHERE IDLINEASGIROSFACTURAVENTA = "
    "(SELECT MIN(G.IDLINEASGIROSFACTURAVENTA) FROM LINEASGIROSFACTURAVENTA G JOIN DOCUMENTOSCOBRO D ON "
    "D.IDDOCUMENTOSCOBRO = G.DOCUMENTOCOBRO WHERE D.EMPRESA = 1 AND D.ESTADO = 'F')",
    "UPDATE CLIENTES SET AGENTEVENTA = NULL, RUTA = NULL WHERE IDCLIENTES = "
    "(SELECT MAX(FV.CLIENTE) FROM FACTURASVENTA FV WHERE FV.EMPRESA = 1)",
};

// The test's own reading of the rows: every due date of the invoices, keyed by invoice id and
// due-date number, with what the views test.
const char *kPropia =
    "SELECT FV.IDFACTURASVENTA * 100 + G.NUMEROVENCIMIENTO, G.IMPORTE, "
    "IIF(G.IMPORTE - COALESCE(D.IMPORTECOBRADO, 0) = 0, G.IMPORTE, COALESCE(D.IMPORTECOBRADO, 0)) "
    "FROM LINEASGIROSFACTURAVENTA G JOIN FACTURASVENTA FV ON FV.IDFACTURASVENTA = G.FACTURAVENTA "
    "JOIN CLIENTES C ON C.IDCLIENTES = FV.CLIENTE "
    "LEFT JOIN DOCUMENTOSCOBRO D ON D.IDDOCUMENTOSCOBRO = G.DOCUMENTOCOBRO "
    "LEFT JOIN BANCOS B ON B.IDBANCOS = D.BANCOREMESA "
    "LEFT JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = C.AGENTEVENTA "
    "LEFT JOIN RUTAS RU ON RU.IDRUTAS = C.RUTA "
    "WHERE %1 AND (%2)";

const char *kSinMovimiento =
    "NOT EXISTS (SELECT 1 FROM MOVIMIENTOSCOBRO M WHERE M.DOCUMENTOORIGENCOBRO = D.IDDOCUMENTOSCOBRO)";

struct Filas
{
    QList<qint64> claves; // in the statement's order
    double importe = 0, cobrado = 0;
};

} // namespace

// The collections situation on the test database through the situation procedure: each view,
// option, Visualizar choice, title-bar filter and range lists exactly the rows the test finds
// with its own SQL; the sums follow; the list types order the rows.
class tst_SituacionCobrosDatos : public QObject
{
    Q_OBJECT

    QString m_archivo;
    std::unique_ptr<data::IBDatabase> m_db;

    Filas situacion(const SeleccionSituacionCobros &s)
    {
        data::IBQuery q;
        q.setDatabase(m_db.get());
        ConsultaSituacionCobros(s).aplicar(q);
        q.open();
        Filas f;
        for (q.first(); !q.eof(); q.next()) {
            f.claves << qint64(q.fieldByName("IDFACTURA")->asInteger()) * 100 + q.fieldByName("NUMEROVTO")->asInteger();
            f.importe += q.fieldByName("IMPORTE")->asFloat();
            f.cobrado += q.fieldByName("COBRADO")->asFloat();
            if (std::abs(q.fieldByName("PENDIENTE")->asFloat()
                         - (q.fieldByName("IMPORTE")->asFloat() - q.fieldByName("COBRADO")->asFloat())) > 0.005)
                qWarning("Pendiente is not Importe - Cobrado");
        }
        return f;
    }

    Filas propia(const QString &empresas, const QString &condicion)
    {
        data::IBQuery q;
        q.setDatabase(m_db.get());
        q.setSql(QString::fromLatin1(kPropia).arg(empresas, condicion));
        q.open();
        Filas f;
        for (q.first(); !q.eof(); q.next()) {
            f.claves << qint64(q.field(0)->asFloat());
            f.importe += q.field(1)->asFloat();
            f.cobrado += q.field(2)->asFloat();
        }
        std::sort(f.claves.begin(), f.claves.end());
        return f;
    }

    static QList<qint64> ordenadas(QList<qint64> l)
    {
        std::sort(l.begin(), l.end());
        return l;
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
    }

    void cleanupTestCase() { m_db.reset(); }

    void filas_data()
    {
        QTest::addColumn<SeleccionSituacionCobros>("s");
        QTest::addColumn<QString>("condicion");
        SeleccionSituacionCobros s;
        s.Empresa = 1;
        s.Visualizar = VisualizarSituacion::Todos;
        QTest::newRow("facturas, todos") << s << "1 = 1";
        s.Visualizar = VisualizarSituacion::Pendientes;
        QTest::newRow("facturas, pendientes") << s << "G.IMPORTE - COALESCE(D.IMPORTECOBRADO, 0) <> 0";
        s.Visualizar = VisualizarSituacion::Cobradas;
        QTest::newRow("facturas, cobradas") << s << "G.IMPORTE - COALESCE(D.IMPORTECOBRADO, 0) = 0";
        s.Visualizar = VisualizarSituacion::Todos;
        s.BancoRemesa = "01";
        QTest::newRow("banco 01") << s << "B.CODIGO = '01'";
        s.BancoRemesa = "02";
        QTest::newRow("banco 02") << s << "B.CODIGO = '02'";
        s.BancoRemesa.clear();
        s.AgenteDesde = "0";
        QTest::newRow("agente desde: sin agente fuera") << s << "AG.CODIGO >= '0'";
        s.AgenteDesde.clear();
        s.AgenteHasta = "01";
        QTest::newRow("agente hasta") << s << "AG.CODIGO <= '01'";
        s.AgenteHasta.clear();
        s.RutaDesde = "0";
        QTest::newRow("ruta desde: sin ruta fuera") << s << "RU.CODIGO >= '0'";
        s.RutaDesde.clear();
        s.RutaHasta = "01";
        QTest::newRow("ruta hasta") << s << "RU.CODIGO <= '01'";
        s.RutaHasta.clear();
        s.FechasVtosTodasSN = false;
        s.FechaVtoDesde = QDate(2024, 2, 15);
        s.FechaVtoHasta = QDate(2024, 3, 15);
        QTest::newRow("fechas de vencimiento")
            << s << "G.FECHAVENCIMIENTO >= '2024-02-15' AND G.FECHAVENCIMIENTO < '2024-03-16'";
        s.FechasVtosTodasSN = true;

        s.TipoVisualizacion = VistaSituacion::VtosPendientes;
        QTest::newRow("vtos pendientes")
            << s << "D.IDDOCUMENTOSCOBRO IS NULL AND COALESCE(G.ESTADO, '') NOT IN ('X', 'P')";
        s.TipoVisualizacion = VistaSituacion::CarteraEnCurso;
        QTest::newRow("cartera en curso, todos")
            << s
            << QString("((D.ESTADO = 'B' AND D.MOVIMIENTODEVOLUCION IS NULL) OR D.ESTADO = 'R') AND ")
                   + kSinMovimiento;
        s.OpcionCarteraCurso = 1;
        QTest::newRow("cartera en curso, pendientes")
            << s << QString("D.ESTADO = 'B' AND D.REMESA IS NULL AND D.MOVIMIENTODEVOLUCION IS NULL AND ") + kSinMovimiento;
        s.OpcionCarteraCurso = 2;
        QTest::newRow("cartera en curso, remesados")
            << s << QString("D.ESTADO = 'R' AND D.REMESA IS NOT NULL AND ") + kSinMovimiento;
        s.TipoVisualizacion = VistaSituacion::CarteraEnRiesgo;
        QTest::newRow("cartera en riesgo, todos") << s << "D.ESTADO = 'F'";
        s.OpcionCarteraRiesgo = 2;
        s.FechaActual = QDate::currentDate();
        QTest::newRow("cartera en riesgo, a fecha hoy") << s << "D.ESTADO = 'F' AND G.FECHAVENCIMIENTO > 'TODAY'";
    }
    void filas()
    {
        QFETCH(SeleccionSituacionCobros, s);
        QFETCH(QString, condicion);
        const Filas todas = propia(QStringLiteral("FV.EMPRESA = 1"), QStringLiteral("1 = 1"));
        const Filas esperadas = propia(QStringLiteral("FV.EMPRESA = 1"), condicion);
        // Each case keeps some rows and, but for the first, drops others.
        QVERIFY(!esperadas.claves.isEmpty());
        QVERIFY(QTest::currentDataTag() == QLatin1String("facturas, todos") || esperadas.claves != todas.claves);
        const Filas leidas = situacion(s);
        QCOMPARE(ordenadas(leidas.claves), esperadas.claves);
        QCOMPARE(std::round(leidas.importe * 100), std::round(esperadas.importe * 100));
        QCOMPARE(std::round(leidas.cobrado * 100), std::round(esperadas.cobrado * 100));
    }

    void consolidada()
    {
        SeleccionSituacionCobros s;
        s.Empresa = 1;
        s.Visualizar = VisualizarSituacion::Todos;
        s.ConsolidarEmpresas = true;
        const Filas esperadas =
            propia(QStringLiteral("FV.EMPRESA IN (SELECT E.IDEMPRESAS FROM EMPRESAS E JOIN GRUPOSEMPRESAS GE ON "
                                  "GE.IDGRUPOSEMPRESAS = E.GRUPOEMPRESAS WHERE GE.EMPRESACONSOLIDADASN = 1)"),
                   QStringLiteral("1 = 1"));
        const Filas una = propia(QStringLiteral("FV.EMPRESA = 1"), QStringLiteral("1 = 1"));
        QVERIFY(esperadas.claves.size() > una.claves.size());
        QCOMPARE(ordenadas(situacion(s).claves), esperadas.claves);
    }

    // Each list type orders the rows by its columns; the first and the fourth differ.
    void tiposListado()
    {
        SeleccionSituacionCobros s;
        s.Empresa = 1;
        s.Visualizar = VisualizarSituacion::Todos;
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
                claves << qint64(q.fieldByName("IDFACTURA")->asInteger()) * 100 + q.fieldByName("NUMEROVTO")->asInteger();
            }
            ordenes << claves;
        }
        QVERIFY(ordenes.at(0) != ordenes.at(3));
    }
};

QTEST_GUILESS_MAIN(tst_SituacionCobrosDatos)
#include "tst_situacioncobrosdatos.moc"
