#include "platform/dataset/field.h"
#include "platform/sqldata/ibquery.h"
#include "reports/comun/textosalbaranesventa.h"
#include "reports/ventas/ventasbebidas/consultabebidas.h"
#include "tests/reports/ventas/basepruebasventas.h"

#include <QTest>

#include <cmath>
#include <functional>

namespace {

using Ajuste = std::function<void(SeleccionBebidas &)>;

// Every line of a company's notes, one row each, by the test's own SQL; `donde` narrows them
// (aliases AV note, L line, C customer, SD series, R route, Z zone, T customer type, AR article,
// F family, AL line warehouse, FP payment method).
QString lineasPropias(int empresa, const QString &donde)
{
    return QStringLiteral(
               "SELECT L.IDLINEASALBARANVENTA FROM LINEASALBARANVENTA L"
               " JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA"
               " JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE"
               " JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = AV.SERIEDOCUMENTO"
               " JOIN ARTICULOS AR ON AR.IDARTICULOS = L.ARTICULO"
               " JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = AV.FORMAPAGO"
               " LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = AR.FAMILIA"
               " LEFT JOIN ALMACENES AL ON AL.IDALMACENES = L.ALMACEN"
               " LEFT JOIN RUTAS R ON R.IDRUTAS = AV.RUTA"
               " LEFT JOIN ZONAS Z ON Z.IDZONAS = C.ZONA"
               " LEFT JOIN TIPOSCLIENTES T ON T.IDTIPOSCLIENTES = C.TIPOCLIENTE"
               " WHERE AV.EMPRESA = %1 AND (%2)")
        .arg(empresa)
        .arg(donde);
}

// The same notes, one id each.
QString albaranesPropios(int empresa, const QString &donde)
{
    return QStringLiteral(
               "SELECT AV.IDALBARANESVENTA FROM ALBARANESVENTA AV"
               " JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE"
               " JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = AV.SERIEDOCUMENTO"
               " JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = AV.FORMAPAGO"
               " LEFT JOIN RUTAS R ON R.IDRUTAS = AV.RUTA"
               " LEFT JOIN ZONAS Z ON Z.IDZONAS = C.ZONA"
               " LEFT JOIN TIPOSCLIENTES T ON T.IDTIPOSCLIENTES = C.TIPOCLIENTE"
               " WHERE AV.EMPRESA = %1 AND (%2)")
        .arg(empresa)
        .arg(donde);
}

SeleccionBebidas todo()
{
    SeleccionBebidas s;
    s.FechasTodas = true;
    return s;
}

} // namespace

// The statements of the beverage sales report on the sample database: each criterion, the agent
// join, the paging groups and the average price are run on rows where they change the result,
// against the test's own SQL. Company 1 has nine notes (A 1-6, B 1-2, R 1: the number 1 in three
// series); company 3 holds the commission cases (note 1001 with agents "01" and "02").
class tst_ConsultaBebidas : public QObject
{
    Q_OBJECT

    BasePruebasVentas m_base;

    QSet<int> lineas(const SeleccionBebidas &s, int empresa = 1)
    {
        return m_base.enteros(ConsultasLineasVentasBebidas(s).filas, "IDLINEASALBARANVENTA", empresa);
    }
    QSet<int> albaranes(const SeleccionBebidas &s, int empresa = 1)
    {
        const ConsultasAlbaranesBebidas c = ConsultasAlbaranesVentasBebidas(s, TextoFilasAlbaranes(), TextoTotalesAlbaranes());
        return m_base.enteros(c.filas, "IDALBARANESVENTA", empresa);
    }
    QSet<int> ids(const SeleccionBebidas &s, int empresa = 1)
    {
        const ConsultasAlbaranesBebidas c = ConsultasAlbaranesVentasBebidas(s, TextoFilasAlbaranes(), TextoTotalesAlbaranes());
        return m_base.enteros(c.ids, "IDHOJARESUMEN", empresa);
    }
    double suma(const ConsultaLineas &c, const char *campo, int empresa = 1)
    {
        auto q = m_base.abrir(c, empresa);
        q->first();
        return q->fieldByName(QLatin1String(campo))->asFloat();
    }

private slots:
    // Company 1's note A 2 (id 2) invoiced by an invoice of company 2 (id 6).
    void initTestCase() { m_base.preparar({"UPDATE ALBARANESVENTA SET FACTURAVENTA = 6 WHERE IDALBARANESVENTA = 2"}); }
    void cleanupTestCase() { m_base.cerrar(); }

    // Each criterion alone on each end, both ends and the all-box, on the lines, the notes and the
    // summary sheet's ids: the report's rows equal the test's own, and differ from all the rows.
    void criterios_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("donde");
        const char *const filas[][2] = {
            {"serie desde", "SD.CODIGO >= 'B'"},
            {"serie hasta", "SD.CODIGO <= 'A'"},
            {"serie ambas", "SD.CODIGO >= 'B' AND SD.CODIGO <= 'B'"},
            {"numero desde", "AV.NUMERO >= 3"},
            {"numero hasta", "AV.NUMERO <= 1"},
            {"numero ambos", "AV.NUMERO >= 2 AND AV.NUMERO <= 3"},
            {"cliente desde", "C.CODIGO >= '0000004'"},
            {"cliente hasta", "C.CODIGO <= '0000002'"},
            {"cliente ambos", "C.CODIGO >= '0000002' AND C.CODIGO <= '0000003'"},
            {"ruta desde", "R.CODIGO >= :RUTAMAX"},
            {"ruta hasta", "R.CODIGO <= :RUTA"},
            {"zona desde", "Z.CODIGO >= :ZONAMAX"},
            {"zona hasta", "Z.CODIGO <= :ZONA"},
            {"zona ambas", "Z.CODIGO >= :ZONA AND Z.CODIGO <= :ZONA"},
            {"zonas todas con codigos", "1=1"},
            {"tipo desde", "T.CODIGO >= :TIPOMAX"},
            {"tipo hasta", "T.CODIGO <= :TIPO"},
            {"fechas", "AV.FECHAALBARAN >= '2023-12-01' AND AV.FECHAALBARAN < '2024-01-04'"},
            {"sin facturar", "AV.FACTURAVENTA IS NULL"},
            {"facturados por la empresa", "AV.FACTURAVENTA IS NOT NULL AND AV.EMPRESA ="
                                          " (SELECT FV.EMPRESA FROM FACTURASVENTA FV WHERE FV.IDFACTURASVENTA = AV.FACTURAVENTA)"},
        };
        int i = 0;
        for (const auto &f : filas)
            QTest::newRow(f[0]) << i++ << QString::fromUtf8(f[1]);
    }
    void criterios()
    {
        QFETCH(int, caso);
        QFETCH(QString, donde);
        // The codes of routes, zones and types that split company 1's notes: the smallest used
        // bounds from above, the largest from below.
        const QString ruta = primerCodigo("R.CODIGO"), zona = primerCodigo("Z.CODIGO"), tipo = primerCodigo("T.CODIGO");
        const QString rutaMax = primerCodigo("R.CODIGO", "MAX"), zonaMax = primerCodigo("Z.CODIGO", "MAX"),
                      tipoMax = primerCodigo("T.CODIGO", "MAX");
        donde.replace(QStringLiteral(":RUTAMAX"), QLatin1Char('\'') + rutaMax + QLatin1Char('\''));
        donde.replace(QStringLiteral(":ZONAMAX"), QLatin1Char('\'') + zonaMax + QLatin1Char('\''));
        donde.replace(QStringLiteral(":TIPOMAX"), QLatin1Char('\'') + tipoMax + QLatin1Char('\''));
        donde.replace(QStringLiteral(":RUTA"), QLatin1Char('\'') + ruta + QLatin1Char('\''));
        donde.replace(QStringLiteral(":ZONA"), QLatin1Char('\'') + zona + QLatin1Char('\''));
        donde.replace(QStringLiteral(":TIPO"), QLatin1Char('\'') + tipo + QLatin1Char('\''));
        SeleccionBebidas s = todo();
        switch (caso) {
        case 0: s.SerieDesde = "B"; break;
        case 1: s.SerieHasta = "A"; break;
        case 2: s.SerieDesde = s.SerieHasta = "B"; break;
        case 3: s.AlbaranDesde = "3"; break;
        case 4: s.AlbaranHasta = "1"; break;
        case 5: s.AlbaranDesde = "2"; s.AlbaranHasta = "3"; break;
        case 6: s.ClienteDesde = "0000004"; break;
        case 7: s.ClienteHasta = "0000002"; break;
        case 8: s.ClienteDesde = "0000002"; s.ClienteHasta = "0000003"; break;
        case 9: s.RutaDesde = rutaMax; break;
        case 10: s.RutaHasta = ruta; break;
        case 11: s.ZonaDesde = zonaMax; s.ZonasTodos = false; break;
        case 12: s.ZonaHasta = zona; s.ZonasTodos = false; break;
        case 13: s.ZonaDesde = s.ZonaHasta = zona; s.ZonasTodos = false; break;
        // zone codes typed while "Todas" is ticked: no zone condition
        case 14: s.ZonaDesde = s.ZonaHasta = zona; s.ZonasTodos = true; break;
        case 15: s.TipoClienteDesde = tipoMax; break;
        case 16: s.TipoClienteHasta = tipo; break;
        case 17:
            s.FechasTodas = false;
            s.FechasDesde = QDate(2023, 12, 1);
            s.FechasHasta = QDate(2024, 1, 3);
            break;
        case 18: s.facturacion = Facturacion::SinFacturar; break;
        case 19: s.facturacion = Facturacion::Facturados; break;
        }
        const QSet<int> propias = m_base.enteros(lineasPropias(1, donde));
        QVERIFY(!propias.isEmpty());
        // the note invoiced by another company's invoice is not among the invoiced ones
        if (caso == 19)
            QVERIFY(propias != m_base.enteros(lineasPropias(1, QStringLiteral("AV.FACTURAVENTA IS NOT NULL"))));
        if (caso != 14)
            QVERIFY(propias != m_base.enteros(lineasPropias(1, QStringLiteral("1=1"))));
        QCOMPARE(BasePruebasVentas::lista(lineas(s)), BasePruebasVentas::lista(propias));
        const QSet<int> notas = m_base.enteros(albaranesPropios(1, donde));
        QCOMPARE(BasePruebasVentas::lista(albaranes(s)), BasePruebasVentas::lista(notas));
        QCOMPARE(BasePruebasVentas::lista(ids(s)), BasePruebasVentas::lista(notas));
    }

    // The agent: with "Todos" ticked, or unticked with no code, the principal agent's line
    // commission, one row per line; with a code, every agent of the note is joined and only the
    // chosen agent's line rows stay (company 3's note 1001 has its first line under "01" and "02").
    void agente()
    {
        const QString propiasPrincipal = QStringLiteral(
            "SELECT ALAV.LINEAALBARANVENTA FROM AGENTESLINEASALBARANVENTA ALAV"
            " JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = ALAV.AGENTEVENTA"
            " JOIN AGENTESALBARANESVENTA AAV ON AAV.ALBARANVENTA = ALAV.ALBARANVENTA"
            "  AND AAV.AGENTEVENTA = ALAV.AGENTEVENTA AND AAV.AGENTEPRINCIPAL = 1"
            " JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = ALAV.ALBARANVENTA"
            " WHERE AV.EMPRESA = 3 AND AG.CODIGO = '02'");
        const QString propiasTodos = QStringLiteral(
            "SELECT ALAV.LINEAALBARANVENTA FROM AGENTESLINEASALBARANVENTA ALAV"
            " JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = ALAV.AGENTEVENTA"
            " JOIN AGENTESALBARANESVENTA AAV ON AAV.ALBARANVENTA = ALAV.ALBARANVENTA"
            "  AND AAV.AGENTEVENTA = ALAV.AGENTEVENTA"
            " JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = ALAV.ALBARANVENTA"
            " WHERE AV.EMPRESA = 3 AND AG.CODIGO = '02'");
        SeleccionBebidas s = todo();
        // "Todos" ticked (the code a leftover): the principal agent only
        s.AgentesTodos = true;
        s.AgenteDesde = "02";
        QCOMPARE(BasePruebasVentas::lista(lineas(s, 3)), BasePruebasVentas::lista(m_base.enteros(propiasPrincipal)));
        // unticked, no code: every line once, under its principal agent
        s.AgentesTodos = false;
        s.AgenteDesde.clear();
        const QSet<int> todas = m_base.enteros(lineasPropias(3, QStringLiteral("1=1")));
        auto q = m_base.abrir(ConsultasLineasVentasBebidas(s).filas, 3);
        int filas = 0;
        for (q->first(); !q->eof(); q->next())
            ++filas;
        QCOMPARE(filas, int(todas.size()));
        // unticked with a code: the agent's rows on every note where it is any agent
        s.AgenteDesde = "02";
        const QSet<int> conTodos = m_base.enteros(propiasTodos);
        QVERIFY(conTodos != m_base.enteros(propiasPrincipal));
        QCOMPARE(BasePruebasVentas::lista(lineas(s, 3)), BasePruebasVentas::lista(conTodos));
        // the line sums follow the same join
        const double comision = m_base.numero(QStringLiteral(
            "SELECT SUM(ALAV.IMPORTECOMISION) FROM AGENTESLINEASALBARANVENTA ALAV"
            " JOIN AGENTESVENTA AG ON AG.IDAGENTESVENTA = ALAV.AGENTEVENTA"
            " JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = ALAV.ALBARANVENTA"
            " WHERE AV.EMPRESA = 3 AND AG.CODIGO = '02'"));
        QVERIFY(std::abs(suma(ConsultasLineasVentasBebidas(s).totales, "IMPORTECOMISION", 3) - comision) < 1e-6);
    }

    // The user's own notes, or the user's agent's.
    void derechosDelUsuario()
    {
        SeleccionBebidas s = todo();
        s.SoloDocumentosUsuario = true;
        s.IdUsuario = -12345;
        QVERIFY(lineas(s).isEmpty());
        QVERIFY(albaranes(s).isEmpty());
        QVERIFY(ids(s).isEmpty());
        s = todo();
        s.SoloDocumentosAgente = true;
        s.IdAgente = -12345;
        QVERIFY(lineas(s).isEmpty());
        QVERIFY(albaranes(s).isEmpty());
        QVERIFY(!lineas(todo()).isEmpty());
    }

    // Each paging group on the lines, their sums and the notes; the average price never pages.
    void paginacion_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("donde");
        QTest::addColumn<bool>("cabeceras");
        QTest::newRow("Series") << "Series" << "B" << "SD.CODIGO = 'B'" << true;
        QTest::newRow("Clientes") << "Clientes" << "0000002" << "C.CODIGO = '0000002'" << true;
        // the number alone: A 1, B 1 and R 1
        QTest::newRow("Albaranes") << "Albaranes" << "1" << "AV.NUMERO = 1" << false;
        QTest::newRow("Artículos") << "Artículos" << "AR0003" << "AR.CODIGO = 'AR0003'" << false;
        QTest::newRow("Formas de Pago") << "Formas de Pago" << ":FP" << "FP.CODIGO = :FP" << true;
        QTest::newRow("Zonas") << "Zonas" << ":ZONA" << "Z.CODIGO = :ZONA" << true;
        QTest::newRow("Rutas") << "Rutas" << ":RUTA" << "R.CODIGO = :RUTA" << true;
        QTest::newRow("Familias") << "Familias" << ":FAMILIA" << "F.CODIGO = :FAMILIA" << false;
    }
    void paginacion()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(QString, donde);
        QFETCH(bool, cabeceras);
        const QPair<const char *, const char *> marcas[] = {
            {":FP", "FP.CODIGO"}, {":ZONA", "Z.CODIGO"}, {":RUTA", "R.CODIGO"}, {":FAMILIA", "F.CODIGO"}};
        for (const auto &[marca, col] : marcas) {
            const QString v = primerCodigo(col);
            if (codigo == QLatin1String(marca))
                codigo = v;
            donde.replace(QLatin1String(marca), QLatin1Char('\'') + v + QLatin1Char('\''));
        }
        SeleccionBebidas s = todo();
        s.GroupBy = grupo;
        (grupo == QLatin1String("Albaranes") ? s.NumeroGrupo : s.CodigoGrupo) = codigo;
        const QSet<int> propias = m_base.enteros(lineasPropias(1, donde));
        QVERIFY(!propias.isEmpty());
        QVERIFY(propias != m_base.enteros(lineasPropias(1, QStringLiteral("1=1"))));
        QCOMPARE(BasePruebasVentas::lista(lineas(s)), BasePruebasVentas::lista(propias));
        const double importe = m_base.numero(
            QStringLiteral("SELECT SUM(L.IMPORTELINEA) FROM LINEASALBARANVENTA L WHERE L.IDLINEASALBARANVENTA IN (%1)")
                .arg(BasePruebasVentas::lista(propias)));
        QVERIFY(std::abs(suma(ConsultasLineasVentasBebidas(s).totales, "IMPORTELINEA") - importe) < 1e-6);
        if (cabeceras) {
            const QSet<int> notas = m_base.enteros(albaranesPropios(1, donde));
            QCOMPARE(BasePruebasVentas::lista(albaranes(s)), BasePruebasVentas::lista(notas));
            // the notes' sums page too
            const ConsultasAlbaranesBebidas c =
                ConsultasAlbaranesVentasBebidas(s, TextoFilasAlbaranes(), TextoTotalesAlbaranes());
            const double total = m_base.numero(
                QStringLiteral("SELECT SUM(IMPORTEALBARAN) FROM ALBARANESVENTA WHERE IDALBARANESVENTA IN (%1)")
                    .arg(BasePruebasVentas::lista(notas)));
            QVERIFY(std::abs(suma(c.totales, "IMPORTEALBARAN") - total) < 1e-6);
        }
        // the ids of the summary sheet cover the whole selection
        QCOMPARE(BasePruebasVentas::lista(ids(s)),
                 BasePruebasVentas::lista(m_base.enteros(albaranesPropios(1, QStringLiteral("1=1")))));
    }

    // "Fechas": the day and the selection's range both bound the rows; a day outside the range
    // gives none.
    void paginacionPorFechas()
    {
        SeleccionBebidas s = todo();
        s.GroupBy = "Fechas";
        s.FechaGrupo = QDate(2024, 1, 3);
        const QSet<int> dia =
            m_base.enteros(lineasPropias(1, "AV.FECHAALBARAN >= '2024-01-03' AND AV.FECHAALBARAN < '2024-01-04'"));
        QVERIFY(!dia.isEmpty());
        QCOMPARE(BasePruebasVentas::lista(lineas(s)), BasePruebasVentas::lista(dia));
        QCOMPARE(BasePruebasVentas::lista(albaranes(s)),
                 BasePruebasVentas::lista(m_base.enteros(
                     albaranesPropios(1, "AV.FECHAALBARAN >= '2024-01-03' AND AV.FECHAALBARAN < '2024-01-04'"))));
        s.FechasTodas = false;
        s.FechasDesde = QDate(2023, 12, 1);
        s.FechasHasta = QDate(2023, 12, 31);
        QVERIFY(lineas(s).isEmpty());
        QVERIFY(albaranes(s).isEmpty());
        QCOMPARE(suma(ConsultasLineasVentasBebidas(s).totales, "IMPORTELINEA"), 0.0);
    }

    // The average price's sums cover the article over the whole selection, whatever the page.
    void precioMedioSinPagina()
    {
        SeleccionBebidas s = todo();
        s.GroupBy = "Series";
        s.CodigoGrupo = "B";
        ConsultaLineas c = ConsultasLineasVentasBebidas(s).precioMedio;
        const int articulo = int(m_base.numero(
            "SELECT MIN(L.ARTICULO) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA ="
            " L.ALBARANVENTA JOIN ARTICULOS A ON A.IDARTICULOS = L.ARTICULO WHERE AV.EMPRESA = 1 AND A.CODIGO = 'AR0001'"));
        c.asignar("ParIdArticulo", articulo);
        const QString propia = QStringLiteral(
                                   "SELECT SUM(L.%1) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV"
                                   " ON AV.IDALBARANESVENTA = L.ALBARANVENTA WHERE AV.EMPRESA = 1 AND L.ARTICULO = ")
                               + QString::number(articulo);
        for (const char *campo : {"IMPORTELINEA", "CANTIDADSTOCK1", "CANTIDADSTOCK2"})
            QVERIFY2(std::abs(suma(c, campo) - m_base.numero(propia.arg(QLatin1String(campo)))) < 1e-6, campo);
        // the page alone would count less
        QVERIFY(m_base.numero(propia.arg("IMPORTELINEA") + " AND AV.SERIEDOCUMENTO IN (SELECT IDSERIESDOCUMENTOS FROM SERIESDOCUMENTOS WHERE CODIGO = 'B')")
                < m_base.numero(propia.arg("IMPORTELINEA")));
    }

    // The line sums count a note's amounts once per line row; the discounts are the lines' own.
    void totalesDeLineas()
    {
        const ConsultaLineas t = ConsultasLineasVentasBebidas(todo()).totales;
        const QString desde = QStringLiteral(" FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV"
                                             " ON AV.IDALBARANESVENTA = L.ALBARANVENTA WHERE AV.EMPRESA = 1");
        const QPair<const char *, const char *> sumas[] = {
            {"PORTES", "AV.PORTES"},          {"GASTOS", "AV.GASTOS"},         {"IMPORTEALBARAN", "AV.IMPORTEALBARAN"},
            {"DESCUENTO2", "L.DESCUENTO2"},   {"DESCUENTO3", "L.DESCUENTO3"},  {"CANTIDADSTOCK1", "L.CANTIDADSTOCK1"},
            {"IMPORTELINEA", "L.IMPORTELINEA"}, {"BASECOMISION", "L.BASECOMISION"}};
        for (const auto &[campo, columna] : sumas)
            QVERIFY2(std::abs(suma(t, campo) - m_base.numero("SELECT SUM(" + QLatin1String(columna) + ")" + desde)) < 1e-6,
                     campo);
        // counted once per line row, not once per note
        QVERIFY(m_base.numero("SELECT SUM(AV.IMPORTEALBARAN)" + desde) >
                m_base.numero("SELECT SUM(IMPORTEALBARAN) FROM ALBARANESVENTA WHERE EMPRESA = 1"));
    }

    // The fixed orders of both entries, run: the rows come in the order they name.
    void ordenFijo()
    {
        SeleccionBebidas s = todo();
        s.OrderBy = OrdenBebidas(1).OrderBy + " ASC";
        auto q = m_base.abrir(ConsultasLineasVentasBebidas(s).filas);
        QStringList vistas;
        for (q->first(); !q->eof(); q->next())
            vistas << q->fieldByName("CODIGOCLIENTE")->asString() + q->fieldByName("FECHAALBARAN")->asDateTime().toString("yyyyMMdd") +
                          q->fieldByName("CODIGOSERIE")->asString() + QString::number(q->fieldByName("NUMERO")->asInteger()).rightJustified(4, '0') +
                          QString::number(q->fieldByName("NUMEROLINEA")->asInteger()).rightJustified(4, '0');
        QStringList ordenadas = vistas;
        ordenadas.sort();
        QCOMPARE(vistas, ordenadas);
        QCOMPARE(vistas.size(), int(m_base.enteros(lineasPropias(1, "1=1")).size()));

        s.OrderBy = OrdenBebidas(0).OrderBy + " ASC";
        const ConsultasAlbaranesBebidas c = ConsultasAlbaranesVentasBebidas(s, TextoFilasAlbaranes(), TextoTotalesAlbaranes());
        auto h = m_base.abrir(c.filas);
        QStringList notas;
        for (h->first(); !h->eof(); h->next())
            notas << h->fieldByName("CODIGOZONA")->asString().leftJustified(4) + h->fieldByName("CODIGOSERIE")->asString() +
                         QString::number(h->fieldByName("NUMERO")->asInteger()).rightJustified(4, '0');
        QStringList notasOrdenadas = notas;
        notasOrdenadas.sort();
        QCOMPARE(notas, notasOrdenadas);
        QCOMPARE(notas.size(), 9);
    }

    // The manual order: captions to columns of each entry, the direction after the last column.
    void ordenManual_data()
    {
        QTest::addColumn<int>("entrada");
        QTest::addColumn<QStringList>("elegidos");
        QTest::addColumn<bool>("desc");
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("zona y serie desc") << 1 << QStringList{"Cód. Zona", "Serie"} << true
                                           << "ORDER BY ZONAS.CODIGO,SERIESDOCUMENTOS.CODIGO DESC " << "Cód. Zona, Serie";
        QTest::newRow("cabeceras asc") << 0 << QStringList{"Cód. Zona", "Serie"} << false
                                       << "ORDER BY ZONAS.CODIGO,SERIESDOCUMENTOS.CODIGO ASC " << "Cód. Zona, Serie";
        QTest::newRow("linea en cabeceras") << 0 << QStringList{"Línea", "Número"} << false
                                            << "ORDER BY ALBARANESVENTA.NUMERO ASC " << "Línea, Número";
        QTest::newRow("linea en lineas") << 1 << QStringList{"Línea", "Número"} << false
                                         << "ORDER BY LINEASALBARANVENTA.NUMEROLINEA,ALBARANESVENTA.NUMERO ASC "
                                         << "Línea, Número";
        QTest::newRow("ninguna con columna") << 0 << QStringList{"Línea", "Lotes"} << true << "" << "Línea, Lotes";
        QTest::newRow("bruto solo cabeceras") << 0 << QStringList{"Importe Bruto"} << false
                                              << "ORDER BY ALBARANESVENTA.IMPORTEBRUTO ASC " << "Importe Bruto";
        QTest::newRow("bruto no en lineas") << 1 << QStringList{"Importe Bruto"} << false << "" << "Importe Bruto";
    }
    void ordenManual()
    {
        QFETCH(int, entrada);
        QFETCH(QStringList, elegidos);
        QFETCH(bool, desc);
        QFETCH(QString, orderBy);
        QFETCH(QString, etiqueta);
        const OrdenManualBebidas o = OrdenManualVentasBebidas(elegidos, desc, ColumnasOrdenBebidas(entrada));
        QCOMPARE(o.OrderBy, orderBy);
        QCOMPARE(o.Etiqueta, etiqueta);
    }

    // The dialog offers 61 captions; every column of both tables runs in its entry's statement.
    void columnasDeOrden()
    {
        QCOMPARE(CaptionsOrdenBebidas().size(), 61);
        for (int entrada : {0, 1}) {
            const QHash<QString, QString> t = ColumnasOrdenBebidas(entrada);
            QCOMPARE(t.size(), entrada == 1 ? 61 : 58);
            SeleccionBebidas s = todo();
            s.OrderBy = "ORDER BY " + QStringList(t.values()).join(",") + " DESC ";
            if (entrada == 1)
                QVERIFY(!lineas(s).isEmpty());
            else
                QCOMPARE(albaranes(s).size(), 9);
        }
    }

private:
    // The smallest (or largest) code of a column among company 1's lines (never null).
    QString primerCodigo(const char *columna, const char *funcion = "MIN")
    {
        const QString sql = lineasPropias(1, QStringLiteral("%1 IS NOT NULL").arg(QLatin1String(columna)))
                                .replace(QStringLiteral("SELECT L.IDLINEASALBARANVENTA"),
                                         QStringLiteral("SELECT %1(%2)").arg(QLatin1String(funcion), QLatin1String(columna)));
        return m_base.texto(sql);
    }
};

QTEST_GUILESS_MAIN(tst_ConsultaBebidas)
#include "tst_consultabebidas.moc"
