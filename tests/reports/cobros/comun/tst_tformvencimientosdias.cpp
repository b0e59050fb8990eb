#include "controls/grid/tqndbgrid.h"
#include "core/modules/tdatoscobros.h"
#include "core/varios/varios.h"
#include "reports/cobros/planificacioncobros/tformcobrosplanificacion.h"
#include "tests/reports/cobros/comun/apoyovencimientos.h"

#include <QAbstractItemModel>
#include <QDateEdit>
#include <QMultiMap>
#include <QPushButton>
#include <QSet>
#include <QtTest>

#include <map>
#include <tuple>

using namespace apoyovencimientos;

class TstTFormVencimientosDias : public QObject
{
    Q_OBJECT

    EntornoInforme<TFormCobrosPlanificacion> plan;

private slots:
    void initTestCase()
    {
        plan.iniciar();
    }
    void init()
    {
        plan.preparar();
    }
    void cleanup()
    {
        plan.liberar();
    }

    // The procedure's rules on the sample: customers' rows, the two sources, the order, a range.
    void procedimiento()
    {
        const QList<Fila> filas = Procedimiento(plan);
        const int propias =
            plan.modulos
                .leer(u"SELECT (SELECT COUNT(*) FROM DOCUMENTOSCOBRO D WHERE D.EMPRESA = 1 AND D.ESTADO IS DISTINCT FROM 'C'"
                      " AND COALESCE(D.IMPORTE, 0) - COALESCE(D.IMPORTECOBRADO, 0) <> 0)"
                      " + (SELECT COUNT(*) FROM LINEASGIROSFACTURAVENTA G JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = G.FACTURAVENTA"
                      " WHERE F.EMPRESA = 1 AND G.DOCUMENTOCOBRO IS NULL AND COALESCE(G.IMPORTE, 0) <> 0) FROM RDB$DATABASE"_qs,
                      {}, [](fb::Statement &st) { return st.value(0).toInt(); })
                .first();
        QCOMPARE(filas.size(), propias);
        const auto clientes = plan.modulos.leer(
            u"SELECT COUNT(*) FROM PRBUSCARDOCUMENTOCOBROAXDIAS('', '', '', '', '', '', '', '', 1) P"
            " WHERE NOT EXISTS (SELECT 1 FROM CLIENTES C WHERE C.CODIGO = P.PARCODIGOCLIENTE AND C.NOMBRE = P.PARNOMBRECLIENTE)"_qs,
            {}, [](fb::Statement &st) { return st.value(0).toInt(); });
        QCOMPARE(clientes.first(), 0);
        for (int i = 1; i < filas.size(); ++i)
            QVERIFY(filas[i - 1].cliente < filas[i].cliente
                    || (filas[i - 1].cliente == filas[i].cliente && filas[i - 1].vence <= filas[i].vence));
        // One code in both ends: only that customer.
        const QString uno = filas.first().cliente;
        const auto deUno = plan.modulos.leer(
            u"SELECT PARCODIGOCLIENTE FROM PRBUSCARDOCUMENTOCOBROAXDIAS(:C, :C, '', '', '', '', '', '', 1)"_qs,
            {{u"C"_qs, uno}}, [](fb::Statement &st) { return st.value(0).toString(); });
        QVERIFY(!deUno.isEmpty());
        QCOMPARE(deUno.count(uno), deUno.size());
        QVERIFY(deUno.size() < filas.size());
    }

    // A part-collected document shows its collected part and, pending, what is left of its
    // amount; a due date without document shows nothing collected.
    void pendienteEsLoQueFalta()
    {
        plan.modulos.ejecutar("UPDATE DOCUMENTOSCOBRO SET IMPORTECOBRADO = 100 WHERE IDDOCUMENTOSCOBRO = "
                              "(SELECT MIN(D.IDDOCUMENTOSCOBRO) FROM DOCUMENTOSCOBRO D WHERE D.EMPRESA = 1 AND "
                              "D.ESTADO IS DISTINCT FROM 'C' AND COALESCE(D.IMPORTE, 0) > 100 AND "
                              "COALESCE(D.IMPORTECOBRADO, 0) = 0)");
        int cobrados = 0;
        for (const Fila &f : Procedimiento(plan)) {
            QVERIFY2(std::fabs(f.pendiente - (f.importe - f.cobrado)) < 1e-6, qPrintable(f.cliente));
            cobrados += std::fabs(f.cobrado - 100) < 1e-6;
        }
        QVERIFY(cobrados >= 1);
        // a document collected in full whose state still says otherwise has nothing pending
        const auto documentoCobrado = [this] {
            return plan.modulos
                .leer(u"SELECT COUNT(*) FROM PRBUSCARDOCUMENTOCOBROAXDIAS('', '', '', '', '', '', '', '', 1) P"
                      " WHERE P.PARDOCUMENTO = (SELECT MAX(D.NUMERODOCUMENTO) FROM DOCUMENTOSCOBRO D"
                      " WHERE D.EMPRESA = 1 AND D.IDDOCUMENTOSCOBRO = (SELECT MAX(X.IDDOCUMENTOSCOBRO) FROM DOCUMENTOSCOBRO X"
                      " WHERE X.EMPRESA = 1 AND X.ESTADO IS DISTINCT FROM 'C' AND COALESCE(X.IMPORTE, 0) > 0))"_qs,
                      {}, [](fb::Statement &st) { return st.value(0).toInt(); })
                .first();
        };
        QVERIFY(documentoCobrado() >= 1);
        plan.modulos.ejecutar("UPDATE DOCUMENTOSCOBRO SET IMPORTECOBRADO = IMPORTE, ESTADO = 'P' WHERE IDDOCUMENTOSCOBRO = "
                              "(SELECT MAX(X.IDDOCUMENTOSCOBRO) FROM DOCUMENTOSCOBRO X WHERE X.EMPRESA = 1 AND "
                              "X.ESTADO IS DISTINCT FROM 'C' AND COALESCE(X.IMPORTE, 0) > 0)");
        QCOMPARE(documentoCobrado(), 0);
    }

    // With the session in group 1 (companies 1, 2 and 3, consolidating), -1 lists the three
    // companies' rows and a company alone only its own; group 2 does not consolidate, and -1
    // then lists nothing.
    void empresasConsolidadas()
    {
        auto filas = [this](int grupo, int empresa) {
            return plan.modulos
                .leer(u"EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN"
                      " RDB$SET_CONTEXT('USER_SESSION', 'GRUPOEMPRESAS', %1);"
                      " N = (SELECT COUNT(*) FROM PRBUSCARDOCUMENTOCOBROAXDIAS('', '', '', '', '', '', '', '', %2));"
                      " SUSPEND; END"_qs.arg(grupo)
                          .arg(empresa),
                      {}, [](fb::Statement &st) { return st.value(0).toInt(); })
                .first();
        };
        const int una = filas(1, 1), dos = filas(1, 2), tres = filas(1, 3);
        QVERIFY(una > 0 && dos > 0 && tres > 0);
        QCOMPARE(una, int(Procedimiento(plan, 1).size()));
        QCOMPARE(filas(1, -1), una + dos + tres);
        QCOMPARE(filas(2, -1), 0);
        QCOMPARE(filas(2, 1), una);
    }

    // The collections situation's running totals (columns a user can show in its grid): after
    // each row, the amounts and the collected parts of the rows given so far, and their
    // difference; company 2 has collected, returned and pending documents.
    void totalesCorridosDeLaSituacion_data()
    {
        QTest::addColumn<QString>("procedimiento");
        QTest::newRow("invoices") << u"PRBUSCARSITUACIONFACTURAS"_qs;
        QTest::newRow("returns") << u"PRBUSCARSITUACIONDEVOLUCIONES"_qs;
    }
    void totalesCorridosDeLaSituacion()
    {
        QFETCH(QString, procedimiento);
        const auto filas = plan.modulos.leer(
            u"SELECT PARIMPORTE, PARCOBRADO, SUMATOTAL, SUMACOBRADO, DIFERENCIA FROM %1('', '', '', '', '', '', '', '',"
            " '', '', '', '', '', '', NULL, NULL, NULL, NULL, '', '', 2)"_qs.arg(procedimiento),
            {}, [](fb::Statement &st) {
                return std::array<double, 5>{st.value(0).toDouble(), st.value(1).toDouble(), st.value(2).toDouble(),
                                             st.value(3).toDouble(), st.value(4).toDouble()};
            });
        QVERIFY(!filas.isEmpty());
        double total = 0, cobrado = 0;
        bool conCobrado = false;
        for (const auto &f : filas) {
            total += f[0];
            cobrado += f[1];
            conCobrado = conCobrado || std::fabs(f[1]) > 0.001;
            QVERIFY(std::fabs(f[2] - total) < 1e-6);
            QVERIFY(std::fabs(f[3] - cobrado) < 1e-6);
            QVERIFY(std::fabs(f[4] - (total - cobrado)) < 1e-6);
        }
        QVERIFY(conCobrado);
    }

    // The situation's documents that no due date references: a range of one customer lists
    // that customer's (both ends included), and one replaced after a return (state "X" naming
    // its new document; here document 802 of company 1, which has a movement) is a return
    // counted as collected.
    void situacionDocumentosSinVencimientos()
    {
        plan.modulos.ejecutar("UPDATE DOCUMENTOSCOBRO SET ESTADO = 'X', NUEVODOCPORDEVOLUCION = 57"
                              " WHERE IDDOCUMENTOSCOBRO = 58");
        // Document 806 (58.00) collected in one movement of its amount less 5.00 of a return's
        // indirect costs: 53.00 collected, so nothing of it counts as collected.
        plan.modulos.ejecutar("UPDATE MOVIMIENTOSCOBRO SET IMPORTEMOVIMIENTO = 58, GASTOSDEVDIRECTOS = 0,"
                              " GASTOSDEVINDIRECTOS = 5 WHERE DOCUMENTOORIGENCOBRO = 62");
        const auto filas = plan.modulos.leer(
            u"SELECT PARIDDOCUMENTOCOBRO, PARDEVOLUCION, PARPENDIENTE FROM PRBUSCARSITUACIONFACTURAS("
            "'0000004', '0000004', '', '', '', '', '', '', '', '', '', '', '', '', NULL, NULL, NULL, NULL, '', '', 1)"
            " WHERE PARIDFACTURA = 0"_qs,
            {}, [](fb::Statement &st) {
                return std::tuple{st.value(0).toInt(), st.value(1).toInt(), st.value(2).toDouble()};
            });
        const int sinVencimientos =
            plan.valor(u"SELECT COUNT(*) FROM DOCUMENTOSCOBRO D JOIN CLIENTES C ON C.IDCLIENTES = D.CLIENTE"
                       " WHERE D.EMPRESA = 1 AND C.CODIGO = '0000004' AND NOT EXISTS (SELECT 1 FROM"
                       " LINEASGIROSFACTURAVENTA L WHERE L.DOCUMENTOCOBRO = D.IDDOCUMENTOSCOBRO)"_qs)
                .toInt();
        QVERIFY(sinVencimientos > 3);
        QCOMPARE(int(filas.size()), sinVencimientos);
        int vistos = 0;
        for (const auto &[documento, devolucion, pendiente] : filas) {
            if (documento == 58) {
                ++vistos;
                QCOMPARE(devolucion, 1);
                QVERIFY(std::fabs(pendiente) < 1e-6);
            } else if (documento == 62) {
                ++vistos;
                QCOMPARE(devolucion, 0);
                QVERIFY(std::fabs(pendiente - 58) < 1e-6);
            }
        }
        QCOMPARE(vistos, 2);
    }

    // The agent, zone and route ranges go by the customer's: each end is included, an empty end
    // is open, and a customer without one is listed only while that range is open at both ends.
    // In the sample customers 2 and 6 have agent, zone and route "02", customer 3 has "03",
    // 4 has "04" and 5 has "01"; here customer 3 loses all three.
    void rangosDelCliente_data()
    {
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("clientes");
        const QStringList todos{u"0000002"_qs, u"0000003"_qs, u"0000004"_qs, u"0000005"_qs, u"0000006"_qs};
        const struct
        {
            const char *nombre;
            int posicion;
        } rangos[] = {{"agente", 2}, {"zona", 4}, {"ruta", 6}};
        // the customers' own codes
        QTest::newRow("cliente 0000003-0000005") << 0 << u"0000003"_qs << u"0000005"_qs
                                                 << QStringList{u"0000003"_qs, u"0000004"_qs, u"0000005"_qs};
        QTest::newRow("cliente 0000004-open") << 0 << u"0000004"_qs << u""_qs
                                              << QStringList{u"0000004"_qs, u"0000005"_qs, u"0000006"_qs};
        QTest::newRow("cliente open-0000003") << 0 << u""_qs << u"0000003"_qs << QStringList{u"0000002"_qs, u"0000003"_qs};
        for (const auto &r : rangos) {
            QTest::addRow("%s 02-04", r.nombre) << r.posicion << u"02"_qs << u"04"_qs
                                                << QStringList{u"0000002"_qs, u"0000004"_qs, u"0000006"_qs};
            QTest::addRow("%s open-02", r.nombre) << r.posicion << u""_qs << u"02"_qs
                                                  << QStringList{u"0000002"_qs, u"0000005"_qs, u"0000006"_qs};
            QTest::addRow("%s 02-open", r.nombre) << r.posicion << u"02"_qs << u""_qs
                                                  << QStringList{u"0000002"_qs, u"0000004"_qs, u"0000006"_qs};
            QTest::addRow("%s open", r.nombre) << r.posicion << u""_qs << u""_qs << todos;
        }
    }
    void rangosDelCliente()
    {
        QFETCH(int, posicion);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, clientes);
        plan.modulos.ejecutar("UPDATE CLIENTES SET AGENTEVENTA = NULL, ZONA = NULL, RUTA = NULL WHERE CODIGO = '0000003'");
        // How many rows each customer has with every range open.
        QMap<QString, int> porCliente;
        for (const Fila &f : Procedimiento(plan))
            ++porCliente[f.cliente];
        QCOMPARE(porCliente.keys(), (QStringList{u"0000002"_qs, u"0000003"_qs, u"0000004"_qs, u"0000005"_qs,
                                                 u"0000006"_qs}));
        QVariantMap p{{u"E"_qs, 1}};
        QStringList valores;
        for (int i = 0; i < 8; ++i) {
            const QString nombre = u"P%1"_qs.arg(i);
            p.insert(nombre, i == posicion ? desde : i == posicion + 1 ? hasta : QString());
            valores << u":"_qs + nombre;
        }
        QMap<QString, int> listados;
        for (const QString &c : plan.modulos.leer(
                 u"SELECT PARCODIGOCLIENTE FROM PRBUSCARDOCUMENTOCOBROAXDIAS(%1, :E)"_qs.arg(valores.join(u", "_qs)), p,
                 [](fb::Statement &st) { return st.value(0).toString(); }))
            ++listados[c];
        QCOMPARE(listados.keys(), clientes);
        for (const QString &c : clientes)
            QCOMPARE(listados.value(c), porCliente.value(c));
    }

    // The pending due dates agree with the collections situation (listing 26) on every document
    // and every due date without document of a company: one is listed as pending exactly when the
    // situation shows something pending on it. Company 2 holds the returned documents replaced by
    // new ones (603, 630, 632, 634), a replacement collected in full while still in "B" (635), a
    // grouped document collected and returned (640) and a due date in state "X" without document.
    void pendientesComoLaSituacion_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::newRow("empresa 1") << 1;
        QTest::newRow("empresa 2") << 2;
        QTest::newRow("empresa 3") << 3;
    }
    void pendientesComoLaSituacion()
    {
        QFETCH(int, empresa);
        const QVariantMap e{{u"E"_qs, empresa}};
        // What the situation shows pending, per document and per due date without document.
        QSet<int> documentosPendientes;
        QSet<QPair<int, int>> girosPendientes;
        for (const auto &[documento, factura, vto, pendiente] : plan.modulos.leer(
                 u"SELECT PARIDDOCUMENTOCOBRO, PARIDFACTURA, PARNUMEROVTO, PARPENDIENTE FROM"
                 " PRBUSCARSITUACIONFACTURAS('', '', '', '', '', '', '', '', '', '', '', '', '', '',"
                 " NULL, NULL, NULL, NULL, '', '', :E)"_qs,
                 e, [](fb::Statement &st) {
                     return std::tuple{st.value(0).toInt(), st.value(1).toInt(), st.value(2).toInt(),
                                       std::fabs(st.value(3).toDouble()) > 0.001};
                 })) {
            if (!pendiente)
                continue;
            if (documento > 0)
                documentosPendientes.insert(documento);
            else
                girosPendientes.insert({factura, vto});
        }
        // The pending due dates' rows, each the key of a document or of a due date.
        QMultiMap<QString, int> documentos, giros;
        for (const auto &[clave, id] : plan.modulos.leer(
                 u"SELECT C.CODIGO || '|' || D.SERIE || '|' || D.NUMERODOCUMENTO || '|' || D.NUMEROVENCIMIENTO,"
                 " D.IDDOCUMENTOSCOBRO FROM DOCUMENTOSCOBRO D JOIN CLIENTES C ON C.IDCLIENTES = D.CLIENTE"
                 " WHERE D.EMPRESA = :E"_qs,
                 e, [](fb::Statement &st) { return std::pair{st.value(0).toString(), st.value(1).toInt()}; }))
            documentos.insert(clave, id);
        QMap<int, QPair<int, int>> lineas;
        for (const auto &[clave, factura, vto] : plan.modulos.leer(
                 u"SELECT C.CODIGO || '|' || SF.CODIGO || '|' || F.NUMERO || '|' || G.NUMEROVENCIMIENTO,"
                 " F.IDFACTURASVENTA, G.NUMEROVENCIMIENTO FROM LINEASGIROSFACTURAVENTA G"
                 " JOIN FACTURASVENTA F ON F.IDFACTURASVENTA = G.FACTURAVENTA JOIN CLIENTES C ON C.IDCLIENTES = F.CLIENTE"
                 " JOIN SERIESFACTURAS SF ON SF.IDSERIESFACTURAS = F.SERIEFACTURA"
                 " WHERE F.EMPRESA = :E AND G.DOCUMENTOCOBRO IS NULL"_qs,
                 e, [](fb::Statement &st) {
                     return std::tuple{st.value(0).toString(), st.value(1).toInt(), st.value(2).toInt()};
                 })) {
            giros.insert(clave, int(lineas.size()));
            lineas.insert(int(lineas.size()), {factura, vto});
        }
        QSet<int> documentosListados;
        QSet<QPair<int, int>> girosListados;
        for (const QString &clave : plan.modulos.leer(
                 u"SELECT PARCODIGOCLIENTE || '|' || PARSERIE || '|' || PARDOCUMENTO || '|' || PARNUMEROVENCIMIENTO"
                 " FROM PRBUSCARDOCUMENTOCOBROAXDIAS('', '', '', '', '', '', '', '', :E)"_qs,
                 e, [](fb::Statement &st) { return st.value(0).toString(); })) {
            for (int id : documentos.values(clave))
                documentosListados.insert(id);
            for (int l : giros.values(clave))
                girosListados.insert(lineas.value(l));
            QVERIFY2(documentos.contains(clave) || giros.contains(clave), qPrintable(clave));
        }
        QVERIFY(!documentosPendientes.isEmpty());
        QCOMPARE(documentosListados, documentosPendientes);
        QCOMPARE(girosListados, girosPendientes);
        if (empresa == 2) {
            auto numeros = [this](const QSet<int> &ids) {
                QSet<int> n;
                for (int id : ids)
                    n.insert(plan.valor(u"SELECT NUMERODOCUMENTO FROM DOCUMENTOSCOBRO WHERE IDDOCUMENTOSCOBRO = %1"_qs
                                            .arg(id)).toInt());
                return n;
            };
            const QSet<int> listados = numeros(documentosListados);
            for (int saldado : {603, 630, 632, 634, 635, 640})
                QVERIFY2(!listados.contains(saldado), qPrintable(QString::number(saldado)));
            for (int pendiente : {602, 604, 605, 606, 607, 650})
                QVERIFY2(listados.contains(pendiente), qPrintable(QString::number(pendiente)));
            // Invoice 5's due dates without document: 5 in state "X" is settled, 6 and 7 are not.
            QList<int> vtos;
            for (const auto &[factura, vto] : girosListados)
                if (plan.valor(u"SELECT NUMERO FROM FACTURASVENTA WHERE IDFACTURASVENTA = %1"_qs.arg(factura)).toInt() == 5)
                    vtos << vto;
            std::sort(vtos.begin(), vtos.end());
            QCOMPARE(vtos, (QList<int>{6, 7}));
        }
    }

    // After a run each grid shows its own table: the summary grid the planning summary's rows,
    // each detail grid its tab's rows.
    void cadaRejillaMuestraSuTabla()
    {
        auto &f = plan.abrir();
        f.FormShow();
        f.DateTimePickerFechaActual->setDate(QDate(2024, 2, 1));
        f.ObtenerListado->click();
        const auto filasRejilla = [](TqnDBGrid &g) {
            QAbstractItemModel *m = g.model();
            if (!m)
                return -1;
            for (int i = 0; i < 100 && m->canFetchMore({}); ++i)
                m->fetchMore({});
            return m->rowCount();
        };
        const int resumen = Filas(*DatosCobros->RxMTPCliente);
        QVERIFY(resumen > 0);
        QCOMPARE(filasRejilla(*f.qnDBGridDatosCobroPorCliente), resumen);
        const auto tablas = f.TablasDetalle();
        int detalle = 0;
        for (size_t t = 0; t < 6; ++t) {
            const int n = Filas(*tablas[t]);
            QCOMPARE(filasRejilla(*f.RejillasDetalle[t]), n);
            detalle += n;
        }
        QVERIFY(detalle > 0);
    }

    // The tables the grids and prints read hold every column of the spread: the planning summary
    // its "Ya Vencidos" beside the buckets, each detail row its amount, collected and pending parts.
    // A due date of company 1 is part collected here, so that a detail row has a collected part.
    void tablasConCadaColumna()
    {
        plan.modulos.ejecutar("UPDATE DOCUMENTOSCOBRO SET IMPORTECOBRADO = 100 WHERE IDDOCUMENTOSCOBRO = "
                              "(SELECT MIN(D.IDDOCUMENTOSCOBRO) FROM DOCUMENTOSCOBRO D WHERE D.EMPRESA = 1 AND "
                              "D.ESTADO IS DISTINCT FROM 'C' AND COALESCE(D.IMPORTE, 0) > 100 AND "
                              "COALESCE(D.IMPORTECOBRADO, 0) = 0)");
        auto &f = plan.abrir();
        f.FormShow();
        const QDate dia(2024, 2, 1);
        f.DateTimePickerFechaActual->setDate(dia);
        f.ObtenerListado->click();
        const repartovencimientos::Reparto r = repartovencimientos::Repartir(
            repartovencimientos::Sentido::Planificacion, f.FilasLeidas, repartovencimientos::ValorReferencia(dia), {});
        TqnRxMemoryData &resumen = *DatosCobros->RxMTPCliente;
        QCOMPARE(Filas(resumen), int(r.Resumen.size()));
        bool vencidos = false;
        int fila = 0;
        for (resumen.first(); !resumen.eof(); resumen.next(), ++fila) {
            const repartovencimientos::FilaResumen &c = r.Resumen[size_t(fila)];
            QCOMPARE(resumen.fieldByName(u"Codigo"_qs)->asString(), c.Codigo);
            const std::pair<const char *, double> columnas[] = {{"YaVencidos", c.YaVencidos}, {"A30", c.A30},
                                                                {"A60", c.A60}, {"A90", c.A90},
                                                                {"A120", c.A120}, {"Total", c.Total}};
            for (const auto &[campo, valor] : columnas) {
                const data::Field *v = resumen.fieldByName(QLatin1String(campo));
                QVERIFY2(!v->isNull() && std::fabs(v->asFloat() - valor) < 1e-6, campo);
            }
            vencidos = vencidos || std::fabs(c.YaVencidos) > 0.001;
        }
        QVERIFY(vencidos);
        bool cobrado = false;
        const auto tablas = f.TablasDetalle();
        for (size_t t = 0; t < 6; ++t) {
            TqnRxMemoryData &d = *tablas[t];
            QCOMPARE(Filas(d), int(r.Pestanas[t].size()));
            int k = 0;
            for (d.first(); !d.eof(); d.next(), ++k) {
                const repartovencimientos::FilaDetalle &e = r.Pestanas[t][size_t(k)];
                QCOMPARE(d.fieldByName(u"Codigo"_qs)->asString(), e.Codigo);
                QCOMPARE(d.fieldByName(u"Documento"_qs)->asInteger(), e.Documento);
                const std::pair<const char *, double> columnas[] = {
                    {"Importe", e.Importe}, {"Cobrado", e.Cobrado}, {"Pendiente", e.Pendiente}};
                for (const auto &[campo, valor] : columnas) {
                    const data::Field *v = d.fieldByName(QLatin1String(campo));
                    QVERIFY2(!v->isNull() && std::fabs(v->asFloat() - valor) < 1e-6, campo);
                }
                cobrado = cobrado || std::fabs(e.Cobrado) > 0.001;
            }
        }
        QVERIFY(cobrado);
    }
};

QTEST_MAIN(TstTFormVencimientosDias)
#include "tst_tformvencimientosdias.moc"
