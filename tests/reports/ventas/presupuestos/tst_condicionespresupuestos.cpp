#include "reports/ventas/presupuestos/consultapresupuestos.h"
#include "reports/ventas/presupuestos/ordenacionpresupuestos.h"
#include "tests/reports/ventas/basepruebasventas.h"

#include <QTest>

#include <algorithm>

// The quotations report's header orderings run on the sample database. Company 1 has three
// quotations; the third is given a creating user and a customer of the group "02" so that the
// groups "01" "Cadena Año Nuevo", "02" "Hostelería «La Peña»" and "03" "Clientes sueltos" all
// appear, whose order by name is not their order by code.
class tst_CondicionesPresupuestos : public QObject
{
    Q_OBJECT

    BasePruebasVentas m_base;

private slots:
    void initTestCase()
    {
        m_base.preparar({QStringLiteral("UPDATE PRESUPUESTOSVENTA SET USUARIOALTA = 1, CLIENTE = 2"
                                        " WHERE EMPRESA = 1 AND NUMERO = 3")});
    }

    void cleanupTestCase() { m_base.cerrar(); }

    // "Por Grupo de Clientes" with the name chosen, and the manual ordering by "Nombre Grupo
    // Clientes" in either direction, list the quotations by the group's name.
    void elGrupoDeClientesPorNombre_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("descendente");
        QTest::newRow("listing type, ascending") << false << false;
        QTest::newRow("manual, ascending") << true << false;
        QTest::newRow("manual, descending") << true << true;
    }
    void elGrupoDeClientesPorNombre()
    {
        QFETCH(bool, manual);
        QFETCH(bool, descendente);
        SeleccionPresupuestos s;
        s.FechasTodas = true;
        s.OrderBy = manual ? AplicarOrdenacionManualPresupuestos(0, {QStringLiteral("Nombre Grupo Clientes")},
                                                                 descendente)
                                 .OrderBy
                           : OrdenarPresupuestos(0, 0, 3, 0, true, descendente).OrderBy;
        const ConsultasPresupuestos c =
            ConstruirSeleccionPresupuestos(s, TextoFilasPresupuestos(), TextoTotalesPresupuestos());
        QVERIFY(c.valida);
        auto q = m_base.abrir(c.filas);
        QStringList nombres, codigos;
        for (q->first(); !q->eof(); q->next()) {
            nombres << q->fieldByName(QStringLiteral("NOMBREGRUPOCLIENTES"))->asString();
            codigos << q->fieldByName(QStringLiteral("CODIGOGRUPOCLIENTES"))->asString();
        }
        QCOMPARE(nombres.size(), 3);
        QStringList porNombre = nombres;
        std::sort(porNombre.begin(), porNombre.end());
        QStringList porCodigo = codigos;
        std::sort(porCodigo.begin(), porCodigo.end());
        if (descendente) {
            std::reverse(porNombre.begin(), porNombre.end());
            std::reverse(porCodigo.begin(), porCodigo.end());
        }
        QCOMPARE(nombres, porNombre);
        // The rows tell the two orders apart: by code they would come in another order.
        QVERIFY2(codigos != porCodigo, qPrintable(codigos.join(QLatin1Char(','))));
    }

    // The quotation's series, payment method and customer show with their own names, on the
    // header rows and on the detail's lines alike.
    void losNombresDeLosMaestros_data()
    {
        QTest::addColumn<bool>("detalle");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("tabla");
        const QString serie = QStringLiteral("SERIESDOCUMENTOS M ON M.IDSERIESDOCUMENTOS = P.SERIEDOCUMENTO");
        const QString forma = QStringLiteral("FORMASPAGO M ON M.IDFORMASPAGO = P.FORMAPAGO");
        const QString cliente = QStringLiteral("CLIENTES M ON M.IDCLIENTES = P.CLIENTE");
        for (bool detalle : {false, true}) {
            const char *modo = detalle ? "detail" : "header";
            QTest::addRow("%s, series", modo) << detalle << "NOMBRESERIE" << "CODIGOSERIE" << serie;
            QTest::addRow("%s, payment method", modo) << detalle << "NOMBREFORMAPAGO" << "CODIGOFORMAPAGO" << forma;
            QTest::addRow("%s, customer", modo) << detalle << "NOMBRECLIENTE1" << "CODIGOCLIENTE" << cliente;
        }
    }
    void losNombresDeLosMaestros()
    {
        QFETCH(bool, detalle);
        QFETCH(QString, nombre);
        QFETCH(QString, codigo);
        QFETCH(QString, tabla);
        SeleccionPresupuestos s;
        s.FechasTodas = true;
        const ConsultaLineas c = detalle ? ConstruirDetallePresupuestos(s).filas
                                         : ConstruirSeleccionPresupuestos(s, TextoFilasPresupuestos(),
                                                                          TextoTotalesPresupuestos())
                                               .filas;
        auto q = m_base.abrir(c);
        int filas = 0;
        for (q->first(); !q->eof(); q->next(), ++filas) {
            const QString propio = m_base.texto(
                QStringLiteral("SELECT M.NOMBRE FROM PRESUPUESTOSVENTA P JOIN %1 WHERE P.IDPRESUPUESTOSVENTA = %2")
                    .arg(tabla)
                    .arg(q->fieldByName(QStringLiteral("IDPRESUPUESTOSVENTA"))->asInteger()));
            QVERIFY(!propio.isEmpty());
            QCOMPARE(q->fieldByName(nombre)->asString(), propio);
            // The rows tell a name from its code.
            QVERIFY(propio != q->fieldByName(codigo)->asString());
        }
        QVERIFY(filas >= 3);
    }
};

QTEST_GUILESS_MAIN(tst_CondicionesPresupuestos)
#include "tst_condicionespresupuestos.moc"
