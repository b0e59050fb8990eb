#include "core/components/tqnibquery.h"
#include "platform/dataset/field.h"
#include "reports/pedidos/informecarga/consultacarga.h"
#include "tests/core/modules/entornomodulos.h"

#include <QSet>
#include <QTest>

#include <functional>

namespace {

// Company 1 as the sample leaves it (orders 1-6, notes 1-6 of several series), made to differ
// where a range must bite: ship-to postal codes unlike the customer's, order 4 cancelled, order 3
// and note 3 with agent "02", order 2's own warehouse "02", note 4's lines in warehouse "02", note
// 2 shipped by another method.
const char *const kDatos[] = {
    "UPDATE PEDIDOSVENTA SET ENVIOA_CPOSTAL = '46' || NUMERO WHERE EMPRESA = 1",
    "UPDATE PEDIDOSVENTA SET ESTADO = 'X' WHERE EMPRESA = 1 AND NUMERO = 4",
    "UPDATE AGENTESPEDIDOSVENTA SET AGENTEVENTA = (SELECT IDAGENTESVENTA FROM AGENTESVENTA WHERE EMPRESA = 1"
    " AND CODIGO = '02') WHERE PEDIDOVENTA = (SELECT IDPEDIDOSVENTA FROM PEDIDOSVENTA WHERE EMPRESA = 1 AND NUMERO = 3)",
    "UPDATE AGENTESALBARANESVENTA SET AGENTEVENTA = (SELECT IDAGENTESVENTA FROM AGENTESVENTA WHERE EMPRESA = 1"
    " AND CODIGO = '02') WHERE ALBARANVENTA = 3",
    "UPDATE PEDIDOSVENTA SET ALMACEN = (SELECT IDALMACENES FROM ALMACENES WHERE GRUPOEMPRESAS = 1 AND CODIGO = '02')"
    " WHERE EMPRESA = 1 AND NUMERO = 2",
    "UPDATE LINEASALBARANVENTA SET ALMACEN = (SELECT IDALMACENES FROM ALMACENES WHERE GRUPOEMPRESAS = 1"
    " AND CODIGO = '02') WHERE ALBARANVENTA = 4",
    "UPDATE ALBARANESVENTA SET FORMAENVIO = 'Transportes Zeta' WHERE IDALBARANESVENTA = 2",
};

// %1 takes the condition of a row. The parentheses keep that condition, whatever operators it
// holds, inside the company filter. Conditions are written against the aliases P for the document
// and L for the line, so those names must stay.
const char *const kLineasPedidos = "SELECT L.IDLINEASPEDIDOVENTA FROM LINEASPEDIDOVENTA L JOIN PEDIDOSVENTA P"
                                   " ON P.IDPEDIDOSVENTA = L.PEDIDOVENTA WHERE P.EMPRESA = 1 AND (%1)";
// Notes take the alias P as well, so one condition such as P.SERIEDOCUMENTO <= 1 reads the same
// for orders and notes.
const char *const kLineasAlbaranes = "SELECT L.IDLINEASALBARANVENTA FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA P"
                                     " ON P.IDALBARANESVENTA = L.ALBARANVENTA WHERE P.EMPRESA = 1 AND (%1)";
// There is no L alias in the two document statements, so a condition on the line's warehouse can
// only be used with the line statements above.
const char *const kPedidos = "SELECT P.IDPEDIDOSVENTA FROM PEDIDOSVENTA P WHERE P.EMPRESA = 1 AND (%1)";
const char *const kAlbaranes = "SELECT P.IDALBARANESVENTA FROM ALBARANESVENTA P WHERE P.EMPRESA = 1 AND (%1)";

using Cambio = std::function<void(SeleccionCarga &)>;

// A selection of every document of the mode, in any state.
SeleccionCarga todo(bool albaranes)
{
    // Just the mode and the note state are set. The order state and the ranges keep the defaults
    // of SeleccionCarga, and the expected sets count on those defaults filtering nothing.
    SeleccionCarga s;
    s.Albaranes = albaranes;
    s.EstadoAlbaran = EstadoAlbaranes::Todos;
    return s;
}

// Builds the condition on a document's principal agent; other agents of the document don't count.
// The markers follow the argument order, not their place in the text: with "IDPEDIDOSVENTA",
// "AGENTESPEDIDOSVENTA", "PEDIDOVENTA", ">=" and "02" it joins on A.PEDIDOVENTA = P.IDPEDIDOSVENTA
// and asks for G.CODIGO >= '02'. The arguments go in with a single arg() call, so inserted text is
// not searched for markers again.
QString agente(const char *documento, const char *tabla, const char *columna, const char *op, const char *codigo)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM %2 A JOIN AGENTESVENTA G ON G.IDAGENTESVENTA = A.AGENTEVENTA"
                          " WHERE A.%3 = P.%1 AND A.AGENTEPRINCIPAL = 1 AND G.CODIGO %4 '%5')")
        .arg(QLatin1String(documento), QLatin1String(tabla), QLatin1String(columna), QLatin1String(op),
             QLatin1String(codigo));
}

} // namespace

// Needed for a QVariant to carry the function type through addColumn and QFETCH. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Cambio)

// The load report's statements on the sample database after the upgrade (the ship-to postal
// code is the upgrade's): each state and range alone against the rows a statement of the test's
// own picks, and always a result that differs from the unfiltered one.
class tst_ConsultaCarga : public QObject
{
    Q_OBJECT

    EntornoModulos e;

    // Reads the first column of each row into a set, so comparisons ignore row order and repeated
    // ids.
    QSet<int> ids(const QString &sql)
    {
        QSet<int> r;
        for (int id : e.leer(sql, {}, [](fb::Statement &st) { return st.value(0).toInt(); }))
            r.insert(id);
        return r;
    }

    // Runs a built statement through the dataset component and collects one integer field by name.
    // The query uses the session's database, so it can only run after initTestCase().
    QSet<int> ejecutar(const ConsultaLineas &c, const char *columna)
    {
        TqnIBQuery q(nullptr);
        q.setDatabase(DatosSesion->BaseDatosTessara);
        c.aplicar(q);
        q.open();
        QSet<int> r;
        for (q.first(); !q.eof(); q.next())
            r.insert(q.fieldByName(QLatin1String(columna))->asInteger());
        q.close();
        return r;
    }

    // Fills the table for both tests; lista is true for the document list and false for the lines.
    // The two differ even in the pending state: the list keeps cancelled orders (state 'X', order
    // 4 here), while the lines leave them out. Columns have to be declared before the first row is
    // added.
    void casos(bool lista)
    {
        QTest::addColumn<bool>("albaranes");
        QTest::addColumn<Cambio>("cambio");
        QTest::addColumn<QString>("condicion");
        // The values must be streamed in the order and with the types of the columns declared
        // above.
        auto fila = [](const char *n, bool albaranes, Cambio c, const QString &cond) {
            QTest::newRow(n) << albaranes << c << cond;
        };
        // Orders.
        fila("pedidos pendientes", false, [](SeleccionCarga &s) { s.Pedidos = EstadoPedidosCarga::Pendientes; },
             lista ? "P.ESTADO <> 'S'" : "P.ESTADO NOT IN ('S', 'X')");
        fila("pedidos servidos", false, [](SeleccionCarga &s) { s.Pedidos = EstadoPedidosCarga::Servidos; }, "P.ESTADO = 'S'");
        fila("forma envío desde", false, [](SeleccionCarga &s) { s.FormaEnvioDesde = "S"; }, "P.FORMAENVIO >= 'S'");
        fila("forma envío hasta", false, [](SeleccionCarga &s) { s.FormaEnvioHasta = "Reparto propio"; },
             "P.FORMAENVIO <= 'Reparto propio'");
        // The document stores the route's id while the range is on its code, so the condition goes
        // through a subselect. Customers, subjects and warehouses work the same way.
        fila("ruta desde", false, [](SeleccionCarga &s) { s.RutaDesde = "02"; },
             "P.RUTA IN (SELECT IDRUTAS FROM RUTAS WHERE CODIGO >= '02')");
        fila("ruta hasta", false, [](SeleccionCarga &s) { s.RutaHasta = "01"; },
             "P.RUTA IN (SELECT IDRUTAS FROM RUTAS WHERE CODIGO <= '01')");
        fila("agente desde", false, [](SeleccionCarga &s) { s.AgenteDesde = "02"; },
             agente("IDPEDIDOSVENTA", "AGENTESPEDIDOSVENTA", "PEDIDOVENTA", ">=", "02"));
        fila("agente hasta", false, [](SeleccionCarga &s) { s.AgenteHasta = "01"; },
             agente("IDPEDIDOSVENTA", "AGENTESPEDIDOSVENTA", "PEDIDOVENTA", "<=", "01"));
        // Codes compare as text; the padding to seven digits makes that order agree with the
        // numeric one.
        fila("cliente desde", false, [](SeleccionCarga &s) { s.ClienteDesde = "0000002"; },
             "P.CLIENTE IN (SELECT IDCLIENTES FROM CLIENTES WHERE CODIGO >= '0000002')");
        fila("cliente hasta", false, [](SeleccionCarga &s) { s.ClienteHasta = "0000001"; },
             "P.CLIENTE IN (SELECT IDCLIENTES FROM CLIENTES WHERE CODIGO <= '0000001')");
        fila("asunto desde", false, [](SeleccionCarga &s) { s.AsuntoDesde = "01"; },
             "P.ASUNTO IN (SELECT IDASUNTOS FROM ASUNTOS WHERE CODIGO >= '01')");
        if (lista) {
            // The list: the customer postal code stored on the order and the order's own warehouse.
            fila("código postal desde", false, [](SeleccionCarga &s) { s.CPostalDesde = "12000"; },
                 "P.CODIGOPOSTALCLIENTE >= '12000'");
            fila("almacén desde", false, [](SeleccionCarga &s) { s.AlmacenDesde = "02"; },
                 "P.ALMACEN IN (SELECT IDALMACENES FROM ALMACENES WHERE CODIGO >= '02')");
            fila("números confirmados", false,
                 [](SeleccionCarga &s) {
                     // The confirmed numbers must win here. If the typed "6" were used as the
                     // lower bound, the range would run from 6 to 4 and return nothing.
                     s.NumeroDesde = 3, s.NumeroHasta = 4;
                     s.NumeroTextoDesde = "6";
                 },
                 "P.NUMERO BETWEEN 3 AND 4");
        } else {
            // The lines: the ship-to postal code and the line's warehouse; the typed numbers.
            fila("código postal de envío", false,
                 [](SeleccionCarga &s) {
                     // The prepared data gives order n the ship-to code '46' followed by n, so
                     // this range picks orders 3 and 4. Filtering on the customer's postal code
                     // instead would give another set.
                     s.CPostalDesde = "463";
                     s.CPostalHasta = "464";
                 },
                 "P.ENVIOA_CPOSTAL BETWEEN '463' AND '464'");
            fila("almacén de la línea desde", false, [](SeleccionCarga &s) { s.AlmacenDesde = "02"; },
                 "L.ALMACEN IN (SELECT IDALMACENES FROM ALMACENES WHERE CODIGO >= '02')");
            fila("almacén de la línea hasta", false, [](SeleccionCarga &s) { s.AlmacenHasta = "01"; },
                 "L.ALMACEN IN (SELECT IDALMACENES FROM ALMACENES WHERE CODIGO <= '01')");
            fila("números tecleados", false,
                 [](SeleccionCarga &s) {
                     // The reverse of the list's case: the typed texts win over the confirmed
                     // number 6. The leading space in " 4" must not stop it from being read as 4.
                     s.NumeroTextoDesde = "3";
                     s.NumeroTextoHasta = " 4";
                     s.NumeroDesde = s.NumeroHasta = 6;
                 },
                 "P.NUMERO BETWEEN 3 AND 4");
            fila("fecha de entrega", false,
                 [](SeleccionCarga &s) {
                     // The dates only count once this flag is cleared.
                     s.FechaEntregaTodas = false;
                     // A range of a single day. The expected condition runs up to, but not
                     // including, the next day, so a time of day stored with the date doesn't drop
                     // the row.
                     s.FechaEntregaDesde = s.FechaEntregaHasta = QDate(2023, 11, 29);
                 },
                 "P.FECHAENTREGA >= '2023-11-29' AND P.FECHAENTREGA < '2023-11-30'");
            fila("fecha de preparación de carga", false,
                 [](SeleccionCarga &s) {
                     s.FechasPreparacionCargaTodas = false;
                     s.FechaPreparacionCargaDesde = s.FechaPreparacionCargaHasta = QDate(2023, 11, 29);
                 },
                 "P.FECHAPREPARACIONCARGA >= '2023-11-29' AND P.FECHAPREPARACIONCARGA < '2023-11-30'");
        }
        // Series are bounded by id, not by code, so the condition needs no subselect.
        fila("serie desde", false, [](SeleccionCarga &s) { s.SerieIdDesde = 2; }, "P.SERIEDOCUMENTO >= 2");
        fila("serie hasta", false, [](SeleccionCarga &s) { s.SerieIdHasta = 1; }, "P.SERIEDOCUMENTO <= 1");
        fila("fechas de pedido", false,
             [](SeleccionCarga &s) {
                 s.FechasTodas = false;
                 s.FechasDesde = QDate(2023, 12, 11);
                 // The last day is included whole: up to 26 December becomes "before 27 December"
                 // in the condition.
                 s.FechasHasta = QDate(2023, 12, 26);
             },
             "P.FECHAPEDIDO >= '2023-12-11' AND P.FECHAPEDIDO < '2023-12-27'");
        // Delivery notes.
        fila("albaranes sin facturar", true, [](SeleccionCarga &s) { s.EstadoAlbaran = EstadoAlbaranes::SinFacturar; },
             "P.FACTURAVENTA IS NULL");
        fila("albaranes facturados", true, [](SeleccionCarga &s) { s.EstadoAlbaran = EstadoAlbaranes::Facturados; },
             "P.FACTURAVENTA IS NOT NULL");
        fila("albaranes forma envío hasta", true, [](SeleccionCarga &s) { s.FormaEnvioHasta = "Reparto propio"; },
             "P.FORMAENVIO <= 'Reparto propio'");
        fila("albaranes ruta desde", true, [](SeleccionCarga &s) { s.RutaDesde = "03"; },
             "P.RUTA IN (SELECT IDRUTAS FROM RUTAS WHERE CODIGO >= '03')");
        fila("albaranes agente desde", true, [](SeleccionCarga &s) { s.AgenteDesde = "02"; },
             agente("IDALBARANESVENTA", "AGENTESALBARANESVENTA", "ALBARANVENTA", ">=", "02"));
        // Notes filter on the customer's postal code in both modes, unlike order lines, which use
        // the ship-to code.
        fila("albaranes código postal del cliente", true, [](SeleccionCarga &s) { s.CPostalDesde = "26001"; },
             "P.CODIGOPOSTALCLIENTE >= '26001'");
        fila("albaranes serie hasta", true, [](SeleccionCarga &s) { s.SerieIdHasta = 1; }, "P.SERIEDOCUMENTO <= 1");
        fila("albaranes números confirmados", true,
             [](SeleccionCarga &s) {
                 s.NumeroDesde = 2;
                 s.NumeroHasta = 3;
                 // For notes the confirmed numbers 2 to 3 win in the lines as well as in the list;
                 // the typed 5 to 6 must have no effect.
                 s.NumeroTextoDesde = "5";
                 s.NumeroTextoHasta = "6";
             },
             "P.NUMERO BETWEEN 2 AND 3");
        fila("albaranes fechas", true,
             [](SeleccionCarga &s) {
                 s.FechasTodas = false;
                 s.FechasDesde = QDate(2023, 12, 24);
                 s.FechasHasta = QDate(2024, 1, 3);
             },
             "P.FECHAALBARAN >= '2023-12-24' AND P.FECHAALBARAN < '2024-01-04'");
        // Left out of the list because its expected statement has no line to take a warehouse
        // from.
        if (!lista)
            fila("albaranes almacén de la línea", true, [](SeleccionCarga &s) { s.AlmacenDesde = "02"; },
                 "L.ALMACEN IN (SELECT IDALMACENES FROM ALMACENES WHERE CODIGO >= '02')");
    }

private slots:
    // The updates run once, in array order, after the session is open and before any row is
    // tested, so each row sees the same data.
    void initTestCase()
    {
        e.preparar();
        e.abrirSesion(1, true);
        for (size_t i = 0; i < std::size(kDatos); ++i)
            e.ejecutar(kDatos[i]);
    }
    void cleanupTestCase() { e.liberar(); }

    // Qt Test pairs this with lineas() by the _data suffix and runs the test once per row.
    void lineas_data() { casos(false); }
    void lineas()
    {
        QFETCH(bool, albaranes);
        QFETCH(Cambio, cambio);
        QFETCH(QString, condicion);
        SeleccionCarga s = todo(albaranes);
        cambio(s);
        const char *base = albaranes ? kLineasAlbaranes : kLineasPedidos;
        const QSet<int> esperado = ids(QString::fromLatin1(base).arg(condicion));
        // An empty expected set would also match a statement that wrongly returns nothing, so the
        // sample must hold at least one matching row.
        QVERIFY(!esperado.isEmpty());
        // "1 = 1" in place of the condition gives the unfiltered set. If both sets were equal, a
        // filter that was ignored would still pass.
        QVERIFY(esperado != ids(QString::fromLatin1(base).arg(QStringLiteral("1 = 1"))));
        // The 1 is the company and must agree with EMPRESA = 1 in the expected statements.
        QCOMPARE(ejecutar(ConsultaLineasCarga(s, 1), "IDLINEAVENTA"), esperado);
    }

    void documentos_data() { casos(true); }
    void documentos()
    {
        QFETCH(bool, albaranes);
        QFETCH(Cambio, cambio);
        QFETCH(QString, condicion);
        SeleccionCarga s = todo(albaranes);
        cambio(s);
        const char *base = albaranes ? kAlbaranes : kPedidos;
        const QSet<int> esperado = ids(QString::fromLatin1(base).arg(condicion));
        QVERIFY(!esperado.isEmpty());
        QVERIFY(esperado != ids(QString::fromLatin1(base).arg(QStringLiteral("1 = 1"))));
        // The list returns the id under the same field name for orders and notes, so one name
        // serves both modes.
        QCOMPARE(ejecutar(ConsultaDocumentosCarga(s, 1), "IDDOCUMENTO"), esperado);
    }

    // Notes never filter on the delivery or load-preparation days; the company always applies.
    void albaranesSinFechasDePedido()
    {
        SeleccionCarga s = todo(true);
        // Clearing both flags makes the 2000 dates below count if the notes' statements looked at
        // them; the full set must come back all the same.
        s.FechaEntregaTodas = s.FechasPreparacionCargaTodas = false;
        s.FechaEntregaDesde = s.FechaEntregaHasta = QDate(2000, 1, 1);
        s.FechaPreparacionCargaDesde = s.FechaPreparacionCargaHasta = QDate(2000, 1, 1);
        QCOMPARE(ejecutar(ConsultaLineasCarga(s, 1), "IDLINEAVENTA"),
                 ids(QString::fromLatin1(kLineasAlbaranes).arg(QStringLiteral("1 = 1"))));
        QCOMPARE(ejecutar(ConsultaDocumentosCarga(s, 1), "IDDOCUMENTO"),
                 ids(QString::fromLatin1(kAlbaranes).arg(QStringLiteral("1 = 1"))));
        const QSet<int> empresa2 = ejecutar(ConsultaLineasCarga(todo(true), 2), "IDLINEAVENTA");
        // Checked first because an empty set intersects nothing and would make the next check pass
        // without proving anything.
        QVERIFY(!empresa2.isEmpty());
        QVERIFY(!empresa2.intersects(ids(QString::fromLatin1(kLineasAlbaranes).arg(QStringLiteral("1 = 1")))));
    }

    // Values are bound, never written into the text: texts as strings, ids and numbers as
    // integers, days from their first to their last millisecond.
    void valoresEnlazados()
    {
        SeleccionCarga s = todo(false);
        // The quote would end a string literal if this value were pasted into the statement;
        // bound, it has to come back unchanged.
        s.FormaEnvioDesde = "Reparto' OR 1=1 --";
        s.SerieIdDesde = 2;
        // Typed as text, yet expected below as the integer 4.
        s.NumeroTextoHasta = "4";
        s.FechasTodas = false;
        s.FechasDesde = QDate(2023, 12, 11);
        s.FechasHasta = QDate(2023, 12, 26);
        const ConsultaLineas c = ConsultaLineasCarga(s, 1);
        QVERIFY(!c.lineas().join(' ').contains("Reparto"));
        QCOMPARE(c.parametro("ParFormaEnvioDesde"), QVariant(QStringLiteral("Reparto' OR 1=1 --")));
        QCOMPARE(c.parametro("ParSerieDesde"), QVariant(2));
        QCOMPARE(c.parametro("ParNumeroHasta"), QVariant(4));
        QCOMPARE(c.parametro("ParFechaDesde").toDateTime(), QDateTime(QDate(2023, 12, 11), QTime(0, 0)));
        // The upper bound is the last millisecond of the 26th, so a document stamped at any time
        // that day still falls inside the range.
        QCOMPARE(c.parametro("ParFechaHasta").toDateTime(), QDateTime(QDate(2023, 12, 26), QTime(23, 59, 59, 999)));
        QCOMPARE(c.parametro("ParEmpresa"), QVariant(1));
    }
};

// Supplies main(). The .moc file has to be included after it because the Q_OBJECT class is
// declared in this source and not in a header.
QTEST_MAIN(tst_ConsultaCarga)
#include "tst_consultacarga.moc"
