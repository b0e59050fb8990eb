#include "platform/dataset/field.h"
#include "platform/dataset/memorydata.h"
#include "reports/comisiones/informecomisiones/acumulacioncomisiones.h"
#include "reports/comisiones/informecomisiones/consultacomisiones.h"
#include "reports/comun/textosalbaranesventa.h"
#include "tests/reports/ventas/basepruebasventas.h"

#include <QTest>

#include <algorithm>
#include <cmath>

Q_DECLARE_METATYPE(Facturacion)

namespace {

// The sample's company that holds the commission cases.
const int kEmpresa = 3;

SeleccionComisiones todo(int tipo = 0)
{
    SeleccionComisiones s;
    s.FechasTodas = true;
    s.TipoListado = tipo;
    return s;
}

// The lines after the WHERE line (and the base condition on the line agent).
QStringList condiciones(const ConsultaLineas &c)
{
    const QStringList &l = c.lineas();
    for (int i = 0; i < l.size(); ++i)
        if (l[i].startsWith(QLatin1String("WHERE")))
            return l.mid(i + 1);
    return {QStringLiteral("<no WHERE>")};
}

std::unique_ptr<data::MemoryData> tablaComisiones()
{
    using T = data::FieldType;
    auto t = std::make_unique<data::MemoryData>();
    for (const char *c : {"IDAGENTE", "IDFAMILIA", "IDARTICULO", "IDCLIENTE"})
        t->addField(QLatin1String(c), T::Integer);
    for (const char *c : {"CODIGOAGENTE", "NOMBREAGENTE", "CODIGOFAMILIA", "NOMBREFAMILIA", "CODIGOARTICULO",
                          "NOMBREARTICULO", "CODIGOCLIENTE", "NOMBRECLIENTE"})
        t->addField(QLatin1String(c), T::String, 50);
    for (const char *c : {"CANTIDAD", "PRECIO", "DESCUENTO", "IMPORTE", "BASECOMISION", "PORCENTAJECOMISION",
                          "IMPORTECOMISION", "PORCENTAJEDESCUENTO", "OTROSDESCUENTOS1_PP", "OTROSDESCUENTOS2_COMERCIAL",
                          "OTROSDESCUENTOS3_TOTAL"})
        t->addField(QLatin1String(c), T::Float);
    return t;
}

} // namespace

// The commission report's statements on the sample database, company 3: its nine notes (ids 19
// to 27), notes 900 and 901 (ids 46 and 47; 901 with agent "02" besides its principal "01"), the
// consumption note (id 48, whose lines have no line agent) and the generated commission cases,
// copies of note 19 not invoiced: 1001 (id 49) collected in full, with prompt-payment and
// commercial discounts, agent "02" besides its principal "01", its first line (id 52) under "01"
// and "02" and its last line (id 54) under no agent; 1002 (id 50) 0.005 short; 1003 (id 51) far
// short. Results are compared with the test's own SQL.
class tst_ConsultaComisiones : public QObject
{
    Q_OBJECT

    BasePruebasVentas m_base;
    // The company the report's statements run on: the cases' company 3 unless a test says.
    int m_empresa = kEmpresa;

    QSet<int> albaranesLineas(const SeleccionComisiones &s) { return m_base.enteros(ConsultaLineasComisiones(s), "ALBARANVENTA", m_empresa); }
    QSet<int> albaranesCabecera(const SeleccionComisiones &s)
    {
        const ConsultasResultado c = ConsultasAlbaranesComisiones(s, TextoFilasAlbaranes(), TextoTotalesAlbaranes());
        return m_base.enteros(c.filas, "IDALBARANESVENTA", m_empresa);
    }
    QSet<int> albaranesDetalle(const SeleccionComisiones &s)
    {
        const ConsultasResultado c = ConsultasAlbaranesComisiones(s, TextoLineasAgentes(), TextoTotalesLineasAgentes());
        return m_base.enteros(c.filas, "IDALBARANESVENTA", m_empresa);
    }
    QSet<int> ids(const SeleccionComisiones &s, bool principal)
    {
        return m_base.enteros(ConsultaIdsComisiones(s, principal), "IDHOJARESUMEN", m_empresa);
    }

private slots:
    void initTestCase()
    {
        // notes 20 and 46 entered by user 7 (the sample's notes name no user)
        m_base.preparar({QStringLiteral("UPDATE ALBARANESVENTA SET USUARIOALTA = 7 WHERE IDALBARANESVENTA IN (20, 46)")});
    }

    void init() { m_empresa = kEmpresa; }
    void cleanupTestCase() { m_base.cerrar(); }

    // The invoicing and collection state in the three statements that take it.
    void estadoDeFacturacionYCobro_data()
    {
        QTest::addColumn<Facturacion>("facturacion");
        QTest::addColumn<QChar>("estado");
        QTest::addColumn<QString>("albaranes");
        const QString todos = QStringLiteral("19,20,21,22,23,24,25,26,27,46,47,49,50,51");
        for (QChar e : {QLatin1Char('T'), QLatin1Char('C'), QLatin1Char('P')})
            QTest::addRow("all notes, state %c", e.toLatin1()) << Facturacion::Todos << e << todos;
        QTest::newRow("not invoiced") << Facturacion::SinFacturar << QChar('T') << "20,22,23,25,46,47,49,50,51";
        // Collected only when the amounts are equal (1001); 0.005 short (1002) is neither collected
        // nor pending; far short (1003) is pending.
        QTest::newRow("not invoiced, collected") << Facturacion::SinFacturar << QChar('C') << "49";
        QTest::newRow("not invoiced, pending") << Facturacion::SinFacturar << QChar('P') << "20,22,23,25,46,47,51";
        QTest::newRow("invoiced") << Facturacion::Facturados << QChar('T') << "19,21,24,26,27";
        // Invoice A 1 (notes 19 and 27) is collected in full; invoices 2, 4 and 5 are not.
        QTest::newRow("invoiced, collected") << Facturacion::Facturados << QChar('C') << "19,27";
        QTest::newRow("invoiced, pending") << Facturacion::Facturados << QChar('P') << "21,24,26";
    }
    void estadoDeFacturacionYCobro()
    {
        QFETCH(Facturacion, facturacion);
        QFETCH(QChar, estado);
        QFETCH(QString, albaranes);
        SeleccionComisiones s = todo();
        s.facturacion = facturacion;
        s.TodaslasFacturas = estado;
        QCOMPARE(BasePruebasVentas::lista(albaranesLineas(s)), albaranes);
        // The consumption note (48, invoiced with A 1 and collected), whose lines have no line
        // agent, is left to the statements that read no line agent.
        const QSet<int> consumo{48};
        QCOMPARE(BasePruebasVentas::lista(albaranesCabecera(s) - consumo), albaranes);
        QCOMPARE(BasePruebasVentas::lista(albaranesDetalle(s) - consumo), albaranes);
        QCOMPARE(BasePruebasVentas::lista(ids(s, false) - consumo), albaranes);
        QCOMPARE(BasePruebasVentas::lista(ids(s, true) - consumo), albaranes);
    }

    // A session that sees only the user's own notes, or only its agent's, in every statement.
    void derechosDeLaSesion()
    {
        SeleccionComisiones s = todo();
        s.SoloDocumentosUsuario = true;
        s.IdUsuario = 7;
        const QString propios = QStringLiteral("20,46");
        QCOMPARE(BasePruebasVentas::lista(albaranesLineas(s)), propios);
        QCOMPARE(BasePruebasVentas::lista(albaranesCabecera(s)), propios);
        QCOMPARE(BasePruebasVentas::lista(albaranesDetalle(s)), propios);
        QCOMPARE(BasePruebasVentas::lista(ids(s, false)), propios);
        QCOMPARE(BasePruebasVentas::lista(ids(s, true)), propios);
        // agent 11 is the agent of note 23 alone
        s = todo();
        s.SoloDocumentosAgente = true;
        s.IdAgente = 11;
        QCOMPARE(BasePruebasVentas::lista(albaranesLineas(s)), QStringLiteral("23"));
        QCOMPARE(BasePruebasVentas::lista(albaranesCabecera(s)), QStringLiteral("23"));
        QCOMPARE(BasePruebasVentas::lista(ids(s, true)), QStringLiteral("23"));
    }

    // Without an agent only each note's principal agent's lines; a line without line agent never.
    void soloLineasConAgenteDelPrincipal()
    {
        const QSet<int> lineas = m_base.enteros(ConsultaLineasComisiones(todo()), "IDLINEASALBARANVENTA", m_empresa);
        // Company 3's 40 lines less the consumption note's four and note 1001's last (118).
        QCOMPARE(lineas.size(), 35);
        QVERIFY(!lineas.contains(118));
        QVERIFY(lineas.contains(116) && lineas.contains(117));
        auto q = m_base.abrir(ConsultaLineasComisiones(todo()), m_empresa);
        int filas = 0;
        for (q->first(); !q->eof(); q->next())
            ++filas;
        QCOMPARE(filas, 35);
        SeleccionComisiones uno = todo();
        uno.AgentesTodos = false;
        uno.AgenteDesde = QStringLiteral("01");
        QVERIFY(!m_base.enteros(ConsultaLineasComisiones(uno), "IDLINEASALBARANVENTA", m_empresa).contains(118));
    }

    // A non-principal agent: its lines in layouts 0 to 3, the principal agent's notes in 4 and 5.
    void agenteNoPrincipal()
    {
        SeleccionComisiones s = todo();
        s.AgentesTodos = false;
        s.AgenteDesde = QStringLiteral("02");
        for (int tipo = 0; tipo <= 3; ++tipo) {
            s.TipoListado = tipo;
            QCOMPARE(BasePruebasVentas::lista(m_base.enteros(ConsultaLineasComisiones(s), "IDLINEASALBARANVENTA", m_empresa)), QStringLiteral("116"));
        }
        QCOMPARE(BasePruebasVentas::lista(ids(s, false)), QStringLiteral("49"));
        s.TipoListado = 4;
        QCOMPARE(BasePruebasVentas::lista(albaranesCabecera(s)), QString());
        s.TipoListado = 5;
        QCOMPARE(BasePruebasVentas::lista(albaranesDetalle(s)), QString());
        QCOMPARE(BasePruebasVentas::lista(ids(s, true)), QString());
        s.AgenteDesde = QStringLiteral("01");
        s.TipoListado = 4;
        QCOMPARE(BasePruebasVentas::lista(albaranesCabecera(s)), QStringLiteral("19,20,21,22,24,25,26,27,46,47,49,50,51"));
        s.TipoListado = 5;
        // The line layout lists every line agent of the principal agent's notes: company 3's "01"
        // (id 9) and "02" (id 10).
        QCOMPARE(BasePruebasVentas::lista(m_base.enteros(ConsultasAlbaranesComisiones(s, TextoLineasAgentes(), TextoTotalesLineasAgentes()).filas,
                                      "AGENTEVENTA", m_empresa)),
                 QStringLiteral("9,10"));
        // With "Todos" ticked an agent code left in the field joins only the principal agents.
        s.AgentesTodos = true;
        s.AgenteDesde = QStringLiteral("02");
        s.TipoListado = 0;
        QCOMPARE(BasePruebasVentas::lista(m_base.enteros(ConsultaLineasComisiones(s), "IDLINEASALBARANVENTA", m_empresa)), QString());
    }

    // Layouts 0 and 2 accumulated from the line statement equal the test's own sums over the
    // agents' lines of the principal agents.
    void lasSumasPorAgenteCuadran()
    {
        const QString propia = QStringLiteral(
            "SELECT SUM(ALAV.IMPORTECOMISION), SUM(L.BASECOMISION), SUM(L.IMPORTELINEA), SUM(L.CANTIDADSTOCK1)"
            " FROM AGENTESLINEASALBARANVENTA ALAV"
            " JOIN LINEASALBARANVENTA L ON L.IDLINEASALBARANVENTA = ALAV.LINEAALBARANVENTA"
            " JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA"
            " JOIN AGENTESALBARANESVENTA AAV ON AAV.ALBARANVENTA = AV.IDALBARANESVENTA"
            "  AND AAV.AGENTEVENTA = ALAV.AGENTEVENTA AND AAV.AGENTEPRINCIPAL = 1"
            " JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = ALAV.AGENTEVENTA"
            " WHERE AV.EMPRESA = 3 AND AG.CODIGO = '%1'");
        for (int tipo : {0, 2}) {
            auto q = m_base.abrir(ConsultaLineasComisiones(todo(tipo)), m_empresa);
            auto tabla = tablaComisiones();
            const TotalesComisiones t = AcumularComisiones(*q, *tabla, tipo);
            QMap<QString, QList<double>> porAgente;
            for (tabla->first(); !tabla->eof(); tabla->next()) {
                QList<double> &v = porAgente[tabla->fieldByName("CODIGOAGENTE")->asString()];
                v.resize(4);
                v[0] += tabla->fieldByName("IMPORTECOMISION")->asFloat();
                v[1] += tabla->fieldByName("BASECOMISION")->asFloat();
                v[2] += tabla->fieldByName("IMPORTE")->asFloat();
                v[3] += tabla->fieldByName("CANTIDAD")->asFloat();
            }
            QCOMPARE(porAgente.keys(), (QStringList{"01", "03"}));
            double total = 0;
            for (auto it = porAgente.cbegin(); it != porAgente.cend(); ++it) {
                const QString sql = propia.arg(it.key());
                QVERIFY(std::abs(it.value()[0] - m_base.numero(sql)) < 1e-6);
                QVERIFY(std::abs(it.value()[1] - m_base.numero(QString(sql).replace("SUM(ALAV.IMPORTECOMISION), ", ""))) < 1e-6);
                total += it.value()[0];
            }
            QVERIFY(std::abs(t.Total_ImporteComision - total) < 1e-6);
            if (tipo == 0) {
                // Note 1001's discounts once for agent "01", though it has three lines.
                int conDescuentos = 0;
                for (tabla->first(); !tabla->eof(); tabla->next())
                    if (tabla->fieldByName("OTROSDESCUENTOS1_PP")->asFloat() != 0) {
                        ++conDescuentos;
                        QCOMPARE(tabla->fieldByName("CODIGOAGENTE")->asString(), QStringLiteral("01"));
                        QCOMPARE(tabla->fieldByName("OTROSDESCUENTOS1_PP")->asFloat(), 12.5);
                        QCOMPARE(tabla->fieldByName("OTROSDESCUENTOS3_TOTAL")->asFloat(), 19.75);
                    }
                QCOMPARE(conDescuentos, 1);
            }
        }
    }

    // Each range with one end, both ends, or its box ticked (the fields empty), against the test's SQL.
    void rangos_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("propia");
        QTest::addColumn<bool>("enCabeceras");
        const QString base = QStringLiteral(
            "SELECT DISTINCT AV.IDALBARANESVENTA FROM ALBARANESVENTA AV"
            " JOIN LINEASALBARANVENTA L ON L.ALBARANVENTA = AV.IDALBARANESVENTA"
            " JOIN AGENTESALBARANESVENTA AAV ON AAV.ALBARANVENTA = AV.IDALBARANESVENTA AND AAV.AGENTEPRINCIPAL = 1"
            " JOIN AGENTESLINEASALBARANVENTA ALAV ON ALAV.LINEAALBARANVENTA = L.IDLINEASALBARANVENTA"
            "  AND ALAV.AGENTEVENTA = AAV.AGENTEVENTA"
            " JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = AV.SERIEDOCUMENTO"
            " JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO"
            " LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = A.FAMILIA"
            " LEFT JOIN RUTAS R ON R.IDRUTAS = AV.RUTA LEFT JOIN ZONAS Z ON Z.IDZONAS = C.ZONA"
            " WHERE AV.EMPRESA = 1 AND %1");
        QTest::newRow("customers from") << "Cliente" << "0000004" << "" << base.arg("C.CODIGO >= '0000004'") << true;
        QTest::newRow("customers to") << "Cliente" << "" << "0000002" << base.arg("C.CODIGO <= '0000002'") << true;
        QTest::newRow("customers both") << "Cliente" << "0000002" << "0000003"
                                        << base.arg("C.CODIGO BETWEEN '0000002' AND '0000003'") << true;
        QTest::newRow("series") << "Serie" << "B" << "B" << base.arg("SD.CODIGO = 'B'") << true;
        QTest::newRow("numbers") << "Albaran" << "2" << "3" << base.arg("AV.NUMERO BETWEEN 2 AND 3") << true;
        QTest::newRow("numbers from") << "Albaran" << "5" << "" << base.arg("AV.NUMERO >= 5") << true;
        QTest::newRow("routes") << "Ruta" << "02" << "03" << base.arg("R.CODIGO BETWEEN '02' AND '03'") << true;
        QTest::newRow("zones") << "Zona" << "03" << "" << base.arg("Z.CODIGO >= '03'") << true;
        // Families and articles narrow the lines and the ids, not the delivery-note layouts.
        QTest::newRow("articles") << "Articulo" << "AR0005" << "AR0006"
                                  << base.arg("A.CODIGO BETWEEN 'AR0005' AND 'AR0006'") << false;
        QTest::newRow("families") << "Familia" << "" << "ALI" << base.arg("F.CODIGO <= 'ALI'") << false;
        QTest::newRow("box ticked") << "Cliente" << "" << "" << base.arg("1 = 1") << true;
    }
    void rangos()
    {
        QFETCH(QString, campo);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, propia);
        QFETCH(bool, enCabeceras);
        // Company 1's nine notes, whose lines all have a line agent.
        m_empresa = 1;
        SeleccionComisiones s = todo();
        s.ZonasTodos = false;
        QString *d = nullptr, *h = nullptr;
        if (campo == "Cliente")
            d = &s.ClienteDesde, h = &s.ClienteHasta;
        else if (campo == "Serie")
            d = &s.SerieDesde, h = &s.SerieHasta;
        else if (campo == "Albaran")
            d = &s.AlbaranDesde, h = &s.AlbaranHasta;
        else if (campo == "Ruta")
            d = &s.RutaDesde, h = &s.RutaHasta;
        else if (campo == "Zona")
            d = &s.ZonaDesde, h = &s.ZonaHasta;
        else if (campo == "Articulo")
            d = &s.ArticuloDesde, h = &s.ArticuloHasta;
        else
            d = &s.FamiliaDesde, h = &s.FamiliaHasta;
        *d = desde;
        *h = hasta;
        const QSet<int> esperados = m_base.enteros(propia);
        QVERIFY(!esperados.isEmpty());
        QCOMPARE(BasePruebasVentas::lista(albaranesLineas(s)), BasePruebasVentas::lista(esperados));
        QCOMPARE(BasePruebasVentas::lista(ids(s, false)), BasePruebasVentas::lista(esperados));
        QCOMPARE(BasePruebasVentas::lista(ids(s, true)), BasePruebasVentas::lista(esperados));
        const QSet<int> todos = albaranesCabecera(todo());
        if (enCabeceras) {
            QCOMPARE(BasePruebasVentas::lista(albaranesCabecera(s) & todos), BasePruebasVentas::lista(esperados));
        } else {
            QVERIFY(esperados != todos);
            QCOMPARE(BasePruebasVentas::lista(albaranesCabecera(s)), BasePruebasVentas::lista(todos));
        }
    }

    // Zone codes typed under "Todas" add nothing; a one-day date range covers the whole day.
    void zonasTodasYUnDia()
    {
        m_empresa = 1;
        SeleccionComisiones s = todo();
        s.ZonaDesde = QStringLiteral("99");
        s.ZonaHasta = QStringLiteral("99");
        QCOMPARE(BasePruebasVentas::lista(albaranesLineas(s)), QStringLiteral("1,2,3,4,5,6,7,8,9"));
        s.ZonasTodos = false;
        QCOMPARE(BasePruebasVentas::lista(albaranesLineas(s)), QString());
        SeleccionComisiones d = todo();
        d.FechasTodas = false;
        d.FechasDesde = d.FechasHasta = QDate(2024, 1, 3);
        QCOMPARE(BasePruebasVentas::lista(albaranesLineas(d)), QStringLiteral("4,5"));
        QCOMPARE(BasePruebasVentas::lista(albaranesCabecera(d)), QStringLiteral("4,5"));
        QCOMPARE(BasePruebasVentas::lista(albaranesDetalle(d)), QStringLiteral("4,5"));
        QCOMPARE(BasePruebasVentas::lista(ids(d, true)), QStringLiteral("4,5"));
    }

    // The order of each layout, which its control breaks rely on: its line and the rows it gives.
    void ordenPorTipo()
    {
        m_empresa = 1;
        const QStringList esperados = {
            "ORDER BY AGENTESVENTA.CODIGO, AGENTESLINEASALBARANVENTA.ALBARANVENTA",
            "ORDER BY AGENTESVENTA.CODIGO, FAMILIASARTICULOS.CODIGO",
            "ORDER BY AGENTESVENTA.CODIGO, FAMILIASARTICULOS.CODIGO, ARTICULOS.CODIGO",
            "ORDER BY AGENTESVENTA.CODIGO, CLIENTES.CODIGO, FAMILIASARTICULOS.CODIGO, ARTICULOS.CODIGO",
            "ORDER BY AGENTESVENTA.CODIGO, SERIESDOCUMENTOS.CODIGO, ALBARANESVENTA.NUMERO",
            "ORDER BY AGENTESVENTA.CODIGO, SERIESDOCUMENTOS.CODIGO, ALBARANESVENTA.NUMERO, ARTICULOS.CODIGO"};
        for (int tipo = 0; tipo < 6; ++tipo) {
            QCOMPARE(OrdenComisiones(tipo), esperados[tipo]);
            if (tipo <= 3)
                QCOMPARE(ConsultaLineasComisiones(todo(tipo)).lineas().last(), esperados[tipo]);
        }
        // Layout 3's rows come by agent, customer, family and article.
        auto q = m_base.abrir(ConsultaLineasComisiones(todo(3)), m_empresa);
        QStringList claves;
        for (q->first(); !q->eof(); q->next())
            claves << QStringList{q->fieldByName("CODIGOAGENTEVENTA")->asString(), q->fieldByName("CODIGOCLIENTE")->asString(),
                                  q->fieldByName("CODIGOFAMILIA")->asString(), q->fieldByName("CODIGOARTICULO")->asString()}
                          .join(QChar(1));
        QStringList ordenadas = claves;
        std::sort(ordenadas.begin(), ordenadas.end());
        QCOMPARE(claves, ordenadas);
        // Layout 4: by agent, series and number.
        SeleccionComisiones s = todo(4);
        auto c = m_base.abrir(ConsultasAlbaranesComisiones(s, TextoFilasAlbaranes(), TextoTotalesAlbaranes()).filas, m_empresa);
        QStringList notas;
        for (c->first(); !c->eof(); c->next())
            notas << c->fieldByName("CODIGOAGENTEVENTA")->asString() + "|" + c->fieldByName("CODIGOSERIE")->asString() +
                         "|" + c->fieldByName("NUMERO")->asString();
        QCOMPARE(notas.first(), QStringLiteral("01|A|1"));
        QCOMPARE(notas.last(), QStringLiteral("04|A|5"));
    }

    // The exact condition lines and bound values: the agents' join, the state lines, the ranges.
    void lineasYValores_data()
    {
        QTest::addColumn<Facturacion>("facturacion");
        QTest::addColumn<QChar>("estado");
        QTest::addColumn<QStringList>("estadoLineas");
        const QString sin = "AND (ALBARANESVENTA.FACTURAVENTA IS NULL)";
        const QString con1 = "AND (FACTURASVENTA.EMPRESA = ALBARANESVENTA.EMPRESA)";
        const QString con2 = "AND (ALBARANESVENTA.FACTURAVENTA IS NOT NULL)";
        for (QChar e : {QLatin1Char('T'), QLatin1Char('C'), QLatin1Char('P')})
            QTest::addRow("all %c", e.toLatin1()) << Facturacion::Todos << e << QStringList{};
        QTest::newRow("not invoiced T") << Facturacion::SinFacturar << QChar('T') << QStringList{sin};
        QTest::newRow("not invoiced C")
            << Facturacion::SinFacturar << QChar('C')
            << QStringList{sin, "AND (ALBARANESVENTA.IMPORTEALBARAN = ALBARANESVENTA.IMPORTESATISFECHO)"};
        QTest::newRow("not invoiced P")
            << Facturacion::SinFacturar << QChar('P')
            << QStringList{sin, "AND (ABS(ALBARANESVENTA.IMPORTEALBARAN) - ABS(ALBARANESVENTA.IMPORTESATISFECHO) > 0.01)"};
        QTest::newRow("invoiced T") << Facturacion::Facturados << QChar('T') << QStringList{con1, con2};
        QTest::newRow("invoiced C") << Facturacion::Facturados << QChar('C')
                                    << QStringList{con1, con2, "AND (FACTURASVENTA.TOTALFACTURA = FACTURASVENTA.IMPORTECOBRADO)"};
        QTest::newRow("invoiced P") << Facturacion::Facturados << QChar('P')
                                    << QStringList{con1, con2, "AND (FACTURASVENTA.TOTALFACTURA <> FACTURASVENTA.IMPORTECOBRADO)"};
    }
    void lineasYValores()
    {
        QFETCH(Facturacion, facturacion);
        QFETCH(QChar, estado);
        QFETCH(QStringList, estadoLineas);
        for (int tipo = 0; tipo < 6; ++tipo)
            for (bool agente : {false, true}) {
                SeleccionComisiones s = todo(tipo);
                s.facturacion = facturacion;
                s.TodaslasFacturas = estado;
                s.FamiliaDesde = "01";
                s.ArticuloHasta = "AR0009";
                if (agente) {
                    s.AgentesTodos = false;
                    s.AgenteDesde = "03";
                }
                QStringList rangos;
                if (tipo <= 3)
                    rangos << "AND (FAMILIASARTICULOS.CODIGO >= :ParFamiliaDesde)"
                           << "AND (ARTICULOS.CODIGO <= :ParArticuloHasta)";
                if (agente)
                    rangos << "AND (AGENTESVENTA.CODIGO = :ParAgenteDesde)";
                QStringList esperadas = estadoLineas + rangos;
                ConsultaLineas c;
                if (tipo <= 3) {
                    c = ConsultaLineasComisiones(s);
                    esperadas.prepend("AND (AGENTESLINEASALBARANVENTA.AGENTEVENTA IS NOT NULL)");
                    esperadas << OrdenComisiones(tipo);
                    // The agents' join: the principal one unless an agent is chosen.
                    const int i = c.lineas().indexOf("LEFT OUTER JOIN AGENTESALBARANESVENTA");
                    QCOMPARE(c.lineas()[i + 1], agente ? QStringLiteral("ON (AGENTESALBARANESVENTA.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA)")
                                                       : QStringLiteral("ON (AGENTESALBARANESVENTA.ALBARANVENTA = ALBARANESVENTA.IDALBARANESVENTA AND"));
                } else {
                    c = ConsultasAlbaranesComisiones(s, tipo == 4 ? TextoFilasAlbaranes() : TextoLineasAgentes(),
                                                     TextoTotalesAlbaranes())
                            .filas;
                    esperadas << OrdenComisiones(tipo);
                }
                QCOMPARE(condiciones(c), esperadas);
                QCOMPARE(c.parametro("ParAgenteDesde"), agente ? QVariant(QStringLiteral("03")) : QVariant());
                QCOMPARE(c.parametro("ParFamiliaDesde"), tipo <= 3 ? QVariant(QStringLiteral("01")) : QVariant());
            }
    }

    // A text without a WHERE line cannot take the selection.
    void textoSinWhere()
    {
        const ConsultasResultado c = ConsultasAlbaranesComisiones(todo(4), {"SELECT 1 FROM RDB$DATABASE"}, TextoTotalesAlbaranes());
        QVERIFY(!c.valida);
        QVERIFY(ConsultasAlbaranesComisiones(todo(4), TextoFilasAlbaranes(), TextoTotalesAlbaranes()).valida);
    }
};

QTEST_GUILESS_MAIN(tst_ConsultaComisiones)
#include "tst_consultacomisiones.moc"
