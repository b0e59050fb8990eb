#include "platform/dataset/field.h"
#include "platform/sqldata/ibquery.h"
#include "reports/ventas/ventascamiones/consultacamiones.h"
#include "tests/reports/ventas/basepruebasventas.h"

#include <QTest>

#include <algorithm>

namespace {

// The lines of a company's notes that carry a transport record, one row per line agent, by the
// test's own SQL: `columnas` of them, narrowed by `donde` (aliases AV note, L line, X transport
// record, ALA line agent, SD series, C customer, V vehicle, CO driver, T agency, CA
// characteristics, AR article, F family, AL warehouse, DE shipping address, FP payment method, FV
// invoice, SF invoice series), in the order of `orden` when given.
QString propias(const QString &columnas, const QString &donde, int empresa = 1, const QString &orden = {})
{
    return QStringLiteral(
               "SELECT %1 FROM LINEASALBARANVENTA L"
               " JOIN ALBARANESVENTA AV ON AV.IDALBARANESVENTA = L.ALBARANVENTA"
               " JOIN ALBARANESVENTA_AUX X ON X.ALBARANVENTA = AV.IDALBARANESVENTA"
               " JOIN AGENTESLINEASALBARANVENTA ALA ON ALA.LINEAALBARANVENTA = L.IDLINEASALBARANVENTA"
               " JOIN SERIESDOCUMENTOS SD ON SD.IDSERIESDOCUMENTOS = AV.SERIEDOCUMENTO"
               " JOIN CLIENTES C ON C.IDCLIENTES = AV.CLIENTE"
               " LEFT JOIN VEHICULOS V ON V.IDVEHICULOS = X.VEHICULO_TRACTORA"
               " LEFT JOIN CONDUCTORES CO ON CO.IDCONDUCTORES = X.CONDUCTOR"
               " LEFT JOIN AGENCIASTRANSPORTE T ON T.IDAGENCIASTRANSPORTE = X.AGENCIATRANSPORTE"
               " LEFT JOIN CARACTERISTICASARTICULO CA ON CA.ARTICULO = L.ARTICULO"
               " LEFT JOIN ARTICULOS AR ON AR.IDARTICULOS = CA.ARTICULO"
               " LEFT JOIN FAMILIASARTICULOS F ON F.IDFAMILIASARTICULOS = AR.FAMILIA"
               " LEFT JOIN ALMACENES AL ON AL.IDALMACENES = AV.ALMACEN"
               " LEFT JOIN DIRECCIONESENVIO DE ON DE.IDDIRECCIONESENVIO = AV.DIRECCIONENVIO"
               " LEFT JOIN FORMASPAGO FP ON FP.IDFORMASPAGO = AV.FORMAPAGO"
               " LEFT JOIN FACTURASVENTA FV ON FV.IDFACTURASVENTA = AV.FACTURAVENTA"
               " LEFT JOIN SERIESFACTURAS SF ON SF.IDSERIESFACTURAS = FV.SERIEFACTURA"
               " WHERE AV.EMPRESA = %3 AND (%2)%4")
        .arg(columnas, donde)
        .arg(empresa)
        .arg(orden.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + orden);
}

// Every criterion off: no date, no range.
SeleccionCamiones todo()
{
    return SeleccionCamiones();
}

} // namespace

// The statement of the truck sales report on the sample database: the transport record, the line
// agents and the article's characteristics decide which lines are rows; each range, the paging
// groups and the orders are run on rows where they change the result, against the test's own SQL.
// Company 1's notes with a transport record (odd ids): A 1, B 1 and R 1 (one number in three
// series), A 5 and A 6, over vehicles 1234-01 and 5678-01, drivers and agencies "01" and "02".
class tst_ConsultaCamiones : public QObject
{
    Q_OBJECT

    BasePruebasVentas m_base;

    // The lines of a statement, one entry per row (a line twice when it comes twice), sorted.
    QStringList filas(const ConsultaLineas &c, int empresa = 1, const char *campo = "IDLINEASALBARANVENTA")
    {
        auto q = m_base.abrir(c, empresa);
        QStringList l;
        for (q->first(); !q->eof(); q->next())
            l << q->fieldByName(QLatin1String(campo))->asString();
        return l;
    }
    QStringList ordenadas(QStringList l)
    {
        std::sort(l.begin(), l.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        return l;
    }
    QStringList lineas(const SeleccionCamiones &s, int empresa = 1)
    {
        return ordenadas(filas(ConsultaVentasCamiones(s), empresa));
    }
    QStringList lineasPropias(const QString &donde, int empresa = 1)
    {
        return ordenadas(filas(ConsultaLineas({propias(QStringLiteral("L.IDLINEASALBARANVENTA"), donde, empresa)}), empresa));
    }
    // The keys of `clave` over every row, in the order of `orden` (the database's order).
    QStringList claves(const QString &clave, const QString &orden)
    {
        QStringList l;
        auto q = m_base.abrir(ConsultaLineas({propias(clave + QStringLiteral(" AS CLAVE"), QStringLiteral("1=1"), 1, orden)}));
        for (q->first(); !q->eof(); q->next())
            l << q->fieldByName("CLAVE")->asString();
        return l;
    }
    // The key of `clave` of one line.
    QString claveDe(const QString &clave, const QString &id)
    {
        return m_base.texto(propias(QStringLiteral("FIRST 1 ") + clave, QStringLiteral("L.IDLINEASALBARANVENTA = ") + id));
    }

private slots:
    // Company 1's note A 5 ends its day at its last millisecond; note B 1 leaves from the group's
    // warehouse "02".
    void initTestCase()
    {
        m_base.preparar({"UPDATE ALBARANESVENTA SET FECHAALBARAN = '2024-01-05 23:59:59.9990' WHERE EMPRESA = 1"
                         " AND NUMERO = 5 AND SERIEDOCUMENTO = (SELECT IDSERIESDOCUMENTOS FROM SERIESDOCUMENTOS"
                         " WHERE EMPRESA = 1 AND CODIGO = 'A')",
                         "UPDATE ALBARANESVENTA SET ALMACEN = (SELECT IDALMACENES FROM ALMACENES WHERE GRUPOEMPRESAS = 1"
                         " AND CODIGO = '02') WHERE EMPRESA = 1 AND NUMERO = 1 AND SERIEDOCUMENTO = (SELECT"
                         " IDSERIESDOCUMENTOS FROM SERIESDOCUMENTOS WHERE EMPRESA = 1 AND CODIGO = 'B')"});
        QVERIFY(m_base.texto("SELECT COUNT(DISTINCT AL.LOCALIDAD) FROM ALBARANESVENTA AV JOIN ALMACENES AL ON"
                             " AL.IDALMACENES = AV.ALMACEN WHERE AV.EMPRESA = 1") == QLatin1String("2"));
    }
    void cleanupTestCase() { m_base.cerrar(); }

    // Without criteria: every line of the notes with a transport record, invoiced or not; the
    // notes without one never come; a line under two line agents comes twice (company 3's note
    // 1001); a line whose article has no characteristics row shows no article code.
    void quienesSonFilas()
    {
        const QStringList todas = lineas(todo());
        QCOMPARE(todas, lineasPropias(QStringLiteral("1=1")));
        QVERIFY(m_base.numero("SELECT COUNT(*) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON"
                              " AV.IDALBARANESVENTA = L.ALBARANVENTA WHERE AV.EMPRESA = 1 AND NOT EXISTS (SELECT 1"
                              " FROM ALBARANESVENTA_AUX X WHERE X.ALBARANVENTA = AV.IDALBARANESVENTA)") > 0);
        QCOMPARE(todas.size(), int(m_base.numero("SELECT COUNT(*) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON"
                                                 " AV.IDALBARANESVENTA = L.ALBARANVENTA WHERE AV.EMPRESA = 1 AND EXISTS"
                                                 " (SELECT 1 FROM ALBARANESVENTA_AUX X WHERE X.ALBARANVENTA ="
                                                 " AV.IDALBARANESVENTA)")));
        // invoiced and not invoiced notes
        const QStringList facturadas = lineasPropias(QStringLiteral("AV.FACTURAVENTA IS NOT NULL"));
        QVERIFY(!facturadas.isEmpty());
        QVERIFY(facturadas.size() < todas.size());

        // company 3: note 1001's first line under two agents
        const QString doble = m_base.texto(
            "SELECT FIRST 1 ALA.LINEAALBARANVENTA FROM AGENTESLINEASALBARANVENTA ALA JOIN ALBARANESVENTA AV"
            " ON AV.IDALBARANESVENTA = ALA.ALBARANVENTA WHERE AV.EMPRESA = 3 AND AV.NUMERO = 1001"
            " GROUP BY ALA.LINEAALBARANVENTA HAVING COUNT(*) = 2");
        QVERIFY(!doble.isEmpty());
        const QStringList tres = lineas(todo(), 3);
        QCOMPARE(tres.count(doble), 2);
        QCOMPARE(tres, lineasPropias(QStringLiteral("1=1"), 3));
        // a line of note 1001 under no line agent is no row
        const QString sinAgente = m_base.texto(
            "SELECT FIRST 1 L.IDLINEASALBARANVENTA FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV"
            " ON AV.IDALBARANESVENTA = L.ALBARANVENTA WHERE AV.EMPRESA = 3 AND AV.NUMERO = 1001 AND NOT EXISTS"
            " (SELECT 1 FROM AGENTESLINEASALBARANVENTA ALA WHERE ALA.LINEAALBARANVENTA = L.IDLINEASALBARANVENTA)");
        QVERIFY(!sinAgente.isEmpty());
        QVERIFY(!tres.contains(sinAgente));

        // AR0007's line (note R 1) shows no article code, the others theirs
        auto q = m_base.abrir(ConsultaVentasCamiones(todo()));
        int sinCodigo = 0;
        for (q->first(); !q->eof(); q->next()) {
            const QString nombre = q->fieldByName("NOMBREARTICULO")->asString();
            const QString codigo = q->fieldByName("CODIGOARTICULO")->asString();
            if (codigo.isEmpty())
                ++sinCodigo;
            else
                QCOMPARE(m_base.texto("SELECT NOMBRE FROM ARTICULOS WHERE GRUPOEMPRESAS = 1 AND CODIGO = '" + codigo + "'"),
                         nombre);
        }
        QCOMPARE(sinCodigo, int(m_base.numero("SELECT COUNT(*) FROM LINEASALBARANVENTA L JOIN ALBARANESVENTA AV ON"
                                               " AV.IDALBARANESVENTA = L.ALBARANVENTA JOIN ARTICULOS A ON A.IDARTICULOS ="
                                               " L.ARTICULO JOIN ALBARANESVENTA_AUX X ON X.ALBARANVENTA ="
                                               " AV.IDALBARANESVENTA WHERE AV.EMPRESA = 1 AND A.CODIGO = 'AR0007'")));
        QVERIFY(sinCodigo > 0);
    }

    // Each criterion on rows where it changes the result; a box ticked, or a criterion with no
    // value, restricts nothing.
    void criterios_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("donde");
        const char *const filas[][2] = {
            {"vehiculo", "V.MATRICULA = '5678-01'"},
            {"vehiculo con Todos", "1=1"},
            {"vehiculo sin valor", "1=1"},
            {"conductor", "CO.CODIGO = '02'"},
            {"conductor con Todos", "1=1"},
            {"conductor sin valor", "1=1"},
            {"serie desde", "SD.CODIGO >= 'B'"},
            {"serie hasta", "SD.CODIGO <= 'A'"},
            {"serie y numeros", "SD.CODIGO <= 'A' AND AV.NUMERO >= 5 AND AV.NUMERO <= 6"},
            {"numeros con series Todas", "1=1"},
            {"numeros con su Todos", "SD.CODIGO <= 'A'"},
            {"numero hasta sin serie", "AV.NUMERO <= 1"},
            {"cliente desde", "C.CODIGO >= '0000003'"},
            {"cliente hasta", "C.CODIGO <= '0000002'"},
            {"clientes con Todos", "1=1"},
            {"articulo desde", "AR.CODIGO >= 'AR0004'"},
            {"articulo hasta", "AR.CODIGO <= 'AR0007'"},
            {"familia", "F.CODIGO >= 'BEB' AND F.CODIGO <= 'BEB'"},
            {"familias con Todas", "1=1"},
            {"agencia desde", "T.CODIGO >= '02'"},
            {"agencia hasta", "T.CODIGO <= '01'"},
            {"agencias con Todos", "1=1"},
            {"fechas", "AV.FECHAALBARAN >= '2023-12-01' AND AV.FECHAALBARAN < '2024-01-06'"},
            {"fechas Todas", "1=1"},
        };
        int i = 0;
        for (const auto &f : filas)
            QTest::newRow(f[0]) << i++ << QString::fromUtf8(f[1]);
    }
    void criterios()
    {
        QFETCH(int, caso);
        QFETCH(QString, donde);
        SeleccionCamiones s = todo();
        switch (caso) {
        case 0: s.VehiculosTodos = false; s.VehiculoDesde = "5678-01"; break;
        case 1: s.VehiculoDesde = "5678-01"; break;
        case 2: s.VehiculosTodos = false; break;
        case 3: s.ConductoresTodos = false; s.ConductorDesde = "02"; break;
        case 4: s.ConductorDesde = "02"; break;
        case 5: s.ConductoresTodos = false; break;
        case 6: s.SeriesTodas = false; s.SerieDesde = "B"; break;
        case 7: s.SeriesTodas = false; s.SerieHasta = "A"; break;
        case 8: s.SeriesTodas = false; s.SerieHasta = "A"; s.AlbaranesTodos = false; s.AlbaranDesde = "5"; s.AlbaranHasta = "6"; break;
        case 9: s.AlbaranesTodos = false; s.AlbaranDesde = "5"; s.AlbaranHasta = "6"; break;
        case 10: s.SeriesTodas = false; s.SerieHasta = "A"; s.AlbaranDesde = "5"; s.AlbaranHasta = "6"; break;
        case 11: s.SeriesTodas = false; s.AlbaranesTodos = false; s.AlbaranHasta = "1"; break;
        case 12: s.ClientesTodos = false; s.ClienteDesde = "0000003"; break;
        case 13: s.ClientesTodos = false; s.ClienteHasta = "0000002"; break;
        case 14: s.ClienteDesde = s.ClienteHasta = "0000003"; break;
        case 15: s.ArticulosTodos = false; s.ArticuloDesde = "AR0004"; break;
        case 16: s.ArticulosTodos = false; s.ArticuloHasta = "AR0007"; break;
        case 17: s.FamiliasTodas = false; s.FamiliaDesde = s.FamiliaHasta = "BEB"; break;
        case 18: s.FamiliaDesde = s.FamiliaHasta = "BEB"; break;
        case 19: s.AgenciasTodos = false; s.AgenciaTransporteDesde = "02"; break;
        case 20: s.AgenciasTodos = false; s.AgenciaTransporteHasta = "01"; break;
        case 21: s.AgenciaTransporteDesde = s.AgenciaTransporteHasta = "02"; break;
        case 22: s.FechasTodas = false; s.FechasDesde = QDate(2023, 12, 1); s.FechasHasta = QDate(2024, 1, 5); break;
        case 23: s.FechasDesde = QDate(2023, 12, 1); s.FechasHasta = QDate(2023, 12, 1); break;
        }
        const QStringList esperadas = lineasPropias(donde);
        QVERIFY(!esperadas.isEmpty());
        if (donde != QLatin1String("1=1"))
            QVERIFY(esperadas != lineasPropias(QStringLiteral("1=1")));
        QCOMPARE(lineas(s), esperadas);
    }

    // The article range never lets through a line whose article has no characteristics row, even
    // one that covers every code.
    void articuloSinCaracteristicas()
    {
        SeleccionCamiones s = todo();
        s.ArticulosTodos = false;
        s.ArticuloDesde = "A";
        s.ArticuloHasta = "Z";
        const QStringList conRango = lineas(s);
        QCOMPARE(conRango, lineasPropias(QStringLiteral("AR.CODIGO IS NOT NULL")));
        QVERIFY(conRango.size() < lineas(todo()).size());
    }

    // Each page holds its group's rows only; "Albaranes" the list row's own note, not the notes
    // of other series that share its number (A 1, B 1 and R 1); without a group, every row.
    void paginas_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("donde");
        // the first of the company's two trucks, so that a later plate would show
        QTest::newRow("Vehículos") << "Vehículos" << "1234-01" << "V.MATRICULA = '1234-01'";
        QTest::newRow("Conductores") << "Conductores" << "02" << "CO.CODIGO = '02'";
        QTest::newRow("Clientes") << "Clientes" << "0000001" << "C.CODIGO = '0000001'";
        QTest::newRow("Albaranes") << "Albaranes" << "B" << "SD.CODIGO = 'B' AND AV.NUMERO = 1";
        QTest::newRow("Series") << "Series" << "R" << "SD.CODIGO = 'R'";
        QTest::newRow("Artículos") << "Artículos" << "AR0003" << "AR.CODIGO = 'AR0003'";
        QTest::newRow("Fechas") << "Fechas" << "" << "AV.FECHAALBARAN >= '2024-01-05' AND AV.FECHAALBARAN < '2024-01-06'";
        QTest::newRow("sin grupo") << "" << "" << "1=1";
    }
    void paginas()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(QString, donde);
        SeleccionCamiones s = todo();
        s.GroupBy = grupo;
        if (grupo == QLatin1String("Albaranes")) {
            s.NumeroGrupo = QStringLiteral("1");
            s.IdGrupo = int(m_base.numero("SELECT AV.IDALBARANESVENTA FROM ALBARANESVENTA AV JOIN SERIESDOCUMENTOS SD"
                                          " ON SD.IDSERIESDOCUMENTOS = AV.SERIEDOCUMENTO WHERE AV.EMPRESA = 1"
                                          " AND SD.CODIGO = '" + codigo + "' AND AV.NUMERO = 1"));
            QVERIFY(lineasPropias(QStringLiteral("AV.NUMERO = 1")) != lineasPropias(donde));
        } else {
            s.CodigoGrupo = codigo;
        }
        s.FechaGrupo = QDate(2024, 1, 5);
        const QStringList esperadas = lineasPropias(donde);
        QVERIFY(!esperadas.isEmpty());
        if (!grupo.isEmpty())
            QVERIFY(esperadas != lineasPropias(QStringLiteral("1=1")));
        QCOMPARE(lineas(s), esperadas);
    }

    // The fixed orders: captions, labels and the rows in the order of their columns, the direction
    // after the last column only.
    void ordenesFijos_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("porNombre");
        QTest::addColumn<QString>("tipoListado");
        QTest::addColumn<QString>("ordenadoPor");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("clave");
        const QString vehiculo = QStringLiteral("V.MATRICULA || '|' || SD.CODIGO");
        for (bool nombre : {false, true})
            QTest::newRow(nombre ? "vehiculo nombre" : "vehiculo codigo")
                << 0 << nombre << u"Por Vehículos, Serie y Número"_qs << u"Matrículas, Serie y Número"_qs
                << QStringList{u"Matrícula"_qs} << vehiculo;
        QTest::newRow("conductor nombre") << 1 << true << u"Por Conductor"_qs
                                          << u"Nombre Conductor, Matrícula, Serie, Número"_qs
                                          << QStringList{u"Nombre Conductor"_qs, u"Serie"_qs, u"Número"_qs}
                                          << "CO.NOMBRE || '|' || " + vehiculo;
        QTest::newRow("conductor codigo") << 1 << false << u"Por Conductor"_qs
                                          << u"Cód. Conductor, Matrícula, Serie, Número"_qs
                                          << QStringList{u"Cód. Conductor"_qs, u"Serie"_qs, u"Número"_qs}
                                          << "CO.CODIGO || '|' || " + vehiculo;
        QTest::newRow("agencia nombre") << 2 << true << u"Por Agencia Transporte"_qs
                                        << u"Nombre Agencia, Nombre Conductor, Matrícula, Serie, Número"_qs
                                        << QStringList{u"Nombre Agencia"_qs, u"Serie"_qs, u"Número"_qs}
                                        << "T.NOMBRE || '|' || CO.NOMBRE || '|' || " + vehiculo;
        QTest::newRow("agencia codigo") << 2 << false << u"Por Agencia Transporte"_qs
                                        << u"Cód. Agencia, Cód. Conductor, Matrícula, Serie, Número"_qs
                                        << QStringList{u"Cód. Agencia"_qs, u"Serie"_qs, u"Número"_qs}
                                        << "T.CODIGO || '|' || CO.CODIGO || '|' || " + vehiculo;
    }
    void ordenesFijos()
    {
        QFETCH(int, tipo);
        QFETCH(bool, porNombre);
        QFETCH(QString, tipoListado);
        QFETCH(QString, ordenadoPor);
        QFETCH(QStringList, captions);
        QFETCH(QString, clave);
        const OpcionOrden o = OrdenCamiones(tipo, porNombre);
        QCOMPARE(o.TipoListado, tipoListado);
        QCOMPARE(o.OrdenadoPor, ordenadoPor);
        QCOMPARE(o.Captions, captions);
        for (const QString &c : o.Captions) {
            const auto &columnas = ColumnasOrdenCamiones();
            QVERIFY(std::any_of(columnas.begin(), columnas.end(), [&c](const auto &p) { return p.first == c; }));
        }
        // The rows: ascending by the leading columns, the number ascending or descending.
        for (const char *direccion : {" ASC", " DESC"}) {
            SeleccionCamiones s = todo();
            s.OrderBy = o.OrderBy + QLatin1String(direccion);
            auto q = m_base.abrir(ConsultaVentasCamiones(s));
            QStringList obtenidas;
            QList<int> numeros;
            for (q->first(); !q->eof(); q->next()) {
                obtenidas << claveDe(clave, q->fieldByName("IDLINEASALBARANVENTA")->asString());
                numeros << q->fieldByName("NUMERO_ALBARAN")->asInteger();
            }
            QVERIFY(obtenidas.size() > 3);
            const QStringList esperadas = claves(clave, QStringLiteral("1"));
            QCOMPARE(obtenidas, esperadas);
            QVERIFY(esperadas.first() != esperadas.last());
            // within one leading key the numbers follow the direction
            const bool desc = QLatin1String(direccion) == QLatin1String(" DESC");
            bool enUnaClave = false;
            for (int i = 1; i < obtenidas.size(); ++i)
                if (obtenidas[i] == obtenidas[i - 1] && numeros[i] != numeros[i - 1]) {
                    enUnaClave = true;
                    QVERIFY(desc ? numeros[i] < numeros[i - 1] : numeros[i] > numeros[i - 1]);
                }
            QVERIFY(enUnaClave);
        }
    }

    // Every caption of the manual ordering orders the rows by its column (24 of them, the invoice's
    // through its joins, with no row gained or lost).
    void ordenManual_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("clave");
        const char *const filas[][2] = {
            {"Cód. Conductor", "CO.CODIGO"},          {"Nombre Conductor", "CO.NOMBRE"},
            {"Matrícula", "V.MATRICULA"},             {"Serie", "SD.CODIGO"},
            {"Número", "AV.NUMERO"},                  {"Fecha", "AV.FECHAALBARAN"},
            {"Kilos", "L.CANTIDADSTOCK1"},            {"Origen", "AL.LOCALIDAD"},
            {"Destino", "DE.LOCALIDAD"},              {"Cód. Cliente", "C.CODIGO"},
            {"Nombre Cliente", "AV.NOMBRECLIENTE"},   {"Cód. Agencia", "T.CODIGO"},
            {"Nombre Agencia", "T.NOMBRE"},           {"Referencia", "AV.REFERENCIAALBARAN"},
            {"Cód. Forma Pago", "FP.CODIGO"},         {"Nombre Forma Pago", "FP.NOMBRE"},
            {"Serie Fact.", "SF.CODIGO"},             {"Nº. Factura", "FV.NUMERO"},
            {"Fecha Fact.", "FV.FECHAALTAFACTURA"},   {"Marca", "V.MARCA"},
            {"Modelo", "V.MODELO"},                   {"Cód. Artículo", "AR.CODIGO"},
            {"Nombre Artículo", "L.NOMBREARTICULO"}, {"Lotes", "L.LOTESASOCIADOS"},
        };
        for (const auto &f : filas)
            QTest::newRow(f[0]) << QString::fromUtf8(f[0]) << QString::fromUtf8(f[1]);
    }
    void ordenManual()
    {
        QFETCH(QString, caption);
        QFETCH(QString, clave);
        QCOMPARE(ColumnasOrdenCamiones().size(), 24);
        const QStringList columnas = ColumnasDeCaptions({caption}, ColumnasOrdenCamiones());
        QCOMPARE(columnas.size(), 1);
        SeleccionCamiones s = todo();
        s.OrderBy = QStringLiteral("ORDER BY ") + columnas.first() + QStringLiteral(" DESC ");
        const QStringList obtenidas = filas(ConsultaVentasCamiones(s));
        // the same lines, none gained or lost
        QCOMPARE(ordenadas(obtenidas), lineas(todo()));
        // each row's key, read by the test's own SQL, in the order the database gives the keys
        QStringList obtenidasClaves;
        for (const QString &id : obtenidas)
            obtenidasClaves << claveDe(clave, id);
        const QStringList esperadas = claves(clave, QStringLiteral("1 DESC"));
        QCOMPARE(obtenidasClaves, esperadas);
        QVERIFY(esperadas.first() != esperadas.last());
    }
};

QTEST_MAIN(tst_ConsultaCamiones)
#include "tst_consultacamiones.moc"
