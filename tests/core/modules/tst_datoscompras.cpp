#include "core/modules/tdatoscompras.h"
#include "core/modules/tibdatoscompras.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/statement.h"
#include "platform/text/numberformat.h"
#include "tests/core/modules/columnascomprasarticulos.h"
#include "tests/core/modules/entornomodulos.h"

#include <QTest>

// The purchases data modules on the sample database, company 1 of group 1 as DEMO (user 2).
class tst_DatosCompras : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;

    // One value of the copy, read through an attachment of its own (so only committed rows).
    QVariant valorComprometido(const QString &sql)
    {
        fb::Attachment a;
        a.open(testdb::settingsFor(m_entorno.file, testdb::Road::Embedded));
        fb::Transaction tr(a, "lectura");
        tr.start();
        fb::Statement st(a);
        st.prepare(tr, sql);
        st.execute(tr);
        QVariant v;
        if (st.fetch())
            v = st.value(0);
        tr.commit();
        return v;
    }

private slots:
    void initTestCase()
    {
        text::setFormatSettings(text::FormatSettings());
    }

    void init()
    {
        m_entorno.preparar();
    }

    void cleanup()
    {
        m_entorno.liberar();
    }

    // Every dataset delivers its columns in the order the listings know; the accumulations read
    // the table the schema upgrade creates.
    void everyDatasetOpensWithItsColumns()
    {
        m_entorno.abrirSesion(1, true);
        QCOMPARE(ComprobarColumnasModulo(*DatosCompras, "compras"), 2);
        QCOMPARE(ComprobarColumnasModulo(*IBDatosCompras, "ibcompras"), 19);
        QVERIFY(m_entorno.grabador->mensajes.isEmpty());
    }

    // A grid shows 58 supplier columns; the bank, shipping, representative and reference ones
    // are there but hidden. The accumulations hide the monthly line columns, not the yearly
    // discount ones.
    void hiddenColumns()
    {
        m_entorno.abrirSesion(1, true);
        TqnIBQuery &p = *DatosCompras->qProveedores;
        p.open();
        QCOMPARE(p.fieldCount(), 85);
        int visibles = 0;
        for (int i = 0; i < p.fieldCount(); ++i)
            visibles += p.field(i)->isVisible() ? 1 : 0;
        QCOMPARE(visibles, 58);
        QVERIFY(!p.fieldByName("NOMBREBANCO")->isVisible());
        QVERIFY(!p.fieldByName("MONEDA")->isVisible());
        QVERIFY(p.fieldByName("FECHAALTAFILTRADA")->isVisible());

        TqnIBQuery &a = *IBDatosCompras->qAcumuladosCompraMes;
        a.setParam("PARANIO", 2023);
        a.open();
        const struct
        {
            const char *campo;
            bool visible;
        } casos[] = {{"ENERO_CANTIDAD1", false},         {"DICIEMBRE_IMPORTE_DTO_LINEAS", false},
                     {"TOTAL_CANTIDAD1", false},         {"TOTAL_CANTIDAD2", false},
                     {"TOTAL_PORCENT_DTO_LINEAS", true}, {"TOTAL_IMPORTE_DTO_LINEAS", true},
                     {"ENERO_IMPORTE", true},            {"PRECIO_MAXIMO_NOMBREPROVEEDOR", true}};
        for (const auto &c : casos)
            QVERIFY2(a.fieldByName(c.campo)->isVisible() == c.visible, c.campo);

        TqnIBQuery &f = *IBDatosCompras->qFacturasCompra;
        f.open();
        QVERIFY(f.fieldByName("CONTABILIZADO")->isVisible());
        QVERIFY(!f.fieldByName("IDFACTURASCOMPRA")->isVisible());
        QVERIFY(!IBDatosCompras->RxVtosFacturasCompra->fieldByName("BancoRemesa")->isVisible());
        QVERIFY(IBDatosCompras->RxVtosFacturasCompra->fieldByName("UsuarioModificacion")->isVisible());
    }

    // The last purchase date: supplier "01" bought last on 20 December 2023 (its second note);
    // "03" has no purchase delivery note and shows an empty cell, not the zero date, and so does
    // "05", whose only note has no date.
    void lastPurchaseDateOfEverySupplier()
    {
        m_entorno.abrirSesion(1);
        TqnIBQuery &p = *DatosCompras->qProveedores;
        p.open();
        QCOMPARE(p.param("GrupoEmpresas").toInt(), 1);
        QCOMPARE(p.fieldByName("FechaUltimaCompra")->displayLabel(), QString("Fecha Última Compra"));
        QStringList codigos;
        for (p.first(); !p.eof(); p.next())
            codigos << p.fieldByName("CODIGO")->asString();
        QCOMPARE(codigos, (QStringList{"01", "02", "03", "04", "05", "06", "07", "08"}));
        QVERIFY(p.locate("CODIGO", "01"));
        QCOMPARE(p.fieldByName("FechaUltimaCompra")->asDateTime(), QDateTime(QDate(2023, 12, 20), QTime(10, 0)));
        QVERIFY(p.locate("CODIGO", "02"));
        QCOMPARE(p.fieldByName("FechaUltimaCompra")->asDateTime(), QDateTime(QDate(2024, 1, 2), QTime(10, 0)));
        QVERIFY(p.locate("CODIGO", "03"));
        QVERIFY(p.fieldByName("FechaUltimaCompra")->isNull());
        QCOMPARE(p.fieldByName("FechaUltimaCompra")->displayText(), QString());
        QVERIFY(p.locate("CODIGO", "05"));
        QVERIFY(p.fieldByName("FechaUltimaCompra")->isNull());
    }

    void forecast_data()
    {
        QTest::addColumn<double>("stock");
        QTest::addColumn<double>("recibir");
        QTest::addColumn<double>("servir");
        QTest::addColumn<double>("minimo");
        QTest::addColumn<double>("prevision");
        QTest::newRow("shortfall plus the minimum") << 5.0 << 0.0 << 10.0 << 3.0 << 8.0;
        QTest::newRow("below the minimum") << 2.0 << 0.0 << 0.0 << 3.0 << 3.0;
        QTest::newRow("enough stock") << 10.0 << 0.0 << 0.0 << 3.0 << 10.0;
        QTest::newRow("pending to receive counts") << 1.0 << 6.0 << 2.0 << 3.0 << 5.0;
        QTest::newRow("exactly nothing left") << 4.0 << 0.0 << 4.0 << 3.0 << 3.0;
    }

    // Prevision1 of the article stock query, from the warehouse row of the article.
    void forecast()
    {
        QFETCH(double, stock);
        QFETCH(double, recibir);
        QFETCH(double, servir);
        QFETCH(double, minimo);
        QFETCH(double, prevision);
        m_entorno.ejecutar(QStringLiteral("UPDATE ARTICULOSALMACEN SET STOCKACTUAL1 = %1, PENDIENTERECIBIR1 = %2, "
                                          "PENDIENTESERVIR1 = %3, STOCKMINIMO1 = %4 WHERE ARTICULO = 1")
                               .arg(stock)
                               .arg(recibir)
                               .arg(servir)
                               .arg(minimo)
                               .toUtf8()
                               .constData());
        m_entorno.abrirSesion(1);
        TqnIBQuery &q = *IBDatosCompras->qArticulosStock;
        q.setParam("IDGrupoEmpresa", 1);
        q.open();
        QVERIFY(q.locate("IDARTICULOS", 1));
        QCOMPARE(q.fieldByName("Prevision1")->asFloat(), prevision);
        QCOMPARE(TIBDatosCompras::Prevision(stock, recibir, servir, minimo), prevision);
    }

    // Invoice 1 of company 1 has two national bases (100.00 at 21 % and 50.00 at 10 %): its
    // header counts once. Invoice 2 has only an intra-community base and no national one.
    void invoiceTotalsCountEachInvoiceOnce()
    {
        // the sample's edge invoices (A 700 to A 702) have tests of their own
        m_entorno.ejecutar({"DELETE FROM BASESFACTURACOMPRA WHERE FACTURA IN (SELECT IDFACTURASCOMPRA FROM FACTURASCOMPRA"
                            " WHERE NUMERO >= 700)",
                            "DELETE FROM BASESFACTURACOMPRAINTRACOM WHERE FACTURA IN (SELECT IDFACTURASCOMPRA FROM"
                            " FACTURASCOMPRA WHERE NUMERO >= 700)",
                            "DELETE FROM FACTURASCOMPRA WHERE NUMERO >= 700"});
        m_entorno.abrirSesion(1);
        TqnIBQuery &b = *IBDatosCompras->qBasesFacturasCompra;
        b.open();
        // one row per base: two national ones of invoice 1, the intra-community one of invoice 2
        QCOMPARE(b.recordCount(), 3);
        QStringList bases;
        for (b.first(); !b.eof(); b.next())
            bases << QString("%1 %2 %3 %4")
                         .arg(b.fieldByName("NUMERO")->asInteger())
                         .arg(b.fieldByName("BASEIMPONIBLE")->asFloat())
                         .arg(b.fieldByName("TOTALES")->asFloat())
                         .arg(b.fieldByName("PENDIENTEPAGO")->asFloat());
        bases.sort();
        QCOMPARE(bases, (QStringList{"1 100 121 33", "1 50 55 -33", "2 200 242 242"}));
        TqnIBQuery &t = *IBDatosCompras->qTotalesBasesFacturasCompra;
        t.open();
        QCOMPARE(t.param("ParEmpresa").toInt(), 1);
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(t.fieldByName("SUMATOTALBRUTO")->asFloat(), 150.0);
        QCOMPARE(t.fieldByName("SUMATOTALBASE")->asFloat(), 150.0);
        QCOMPARE(t.fieldByName("SUMATOTALIVA")->asFloat(), 26.0);
        QCOMPARE(t.fieldByName("SUMATOTALPORTESMASGASTOS")->asFloat(), 12.5);
        QCOMPARE(t.fieldByName("SUMATOTALFACTURA")->asFloat(), 176.0);
        // the invoice headers bind no company themselves: their report does
        TqnIBQuery &todas = *IBDatosCompras->qFacturasCompra;
        todas.setParam("ParEmpresa", 1);
        todas.open();
        QCOMPARE(todas.recordCount(), 2);
    }

    // The pre-order calculation gets the ranges, the three periods, the company and the user;
    // the user's pending rows come back through the pre-order query.
    void preOrderCalculationReceivesItsParameters()
    {
        m_entorno.abrirSesion(1);
        const QDateTime d1(QDate(2024, 1, 1), QTime(0, 0)), d2(QDate(2024, 1, 31), QTime(0, 0));
        const QDateTime a1(QDate(2023, 1, 1), QTime(0, 0)), a2(QDate(2023, 1, 31), QTime(0, 0));
        const QDateTime p1(QDate(2023, 12, 1), QTime(0, 0)), p2(QDate(2023, 12, 31), QTime(0, 0));
        DatosCompras->EjecutarListadoPrepedidosCompra("AR0001", "AR0003", "", "", "", "", "01", "01", d1, d2, a1, a2,
                                                      p1, p2);
        QVERIFY(m_entorno.grabador->mensajes.isEmpty());
        TqnIBQuery &q = *DatosCompras->qListadoPrepedidosCompra;
        q.setParam("PARUSUARIOLISTADO", 2);
        q.open();
        QStringList articulos;
        for (q.first(); !q.eof(); q.next()) {
            articulos << q.fieldByName("CODIGO_ARTICULO")->asString();
            QCOMPARE(q.fieldByName("IDEMPRESA")->asInteger(), 1);
            QCOMPARE(q.fieldByName("FECHA_PERIODO_PEDIDO_DESDE")->asDateTime(), d1);
            QCOMPARE(q.fieldByName("FECHA_PERIODO_PEDIDO_HASTA")->asDateTime(), d2);
            QCOMPARE(q.fieldByName("FECHA_PERIODO_DESDE")->asDateTime(), a1);
            QCOMPARE(q.fieldByName("FECHA_PERIODO_HASTA")->asDateTime(), a2);
            QCOMPARE(q.fieldByName("FECHA_PERIODOANTERIOR_DESDE")->asDateTime(), p1);
            QCOMPARE(q.fieldByName("FECHA_PERIODOANTERIOR_HASTA")->asDateTime(), p2);
            QCOMPARE(q.fieldByName("CODIGO_ALMACEN")->asString(), QString("01"));
        }
        articulos.sort();
        QCOMPARE(articulos, (QStringList{"AR0001", "AR0002", "AR0003"}));
        // another user sees none of them
        q.close();
        q.setParam("PARUSUARIOLISTADO", 3);
        q.open();
        QCOMPARE(q.recordCount(), 0);
    }

    // Generation takes the series, the first number, the supplier option, the date, the company,
    // the user and the reference cut to 25 characters; the rows point at their order after it.
    void ordersFromPreOrdersTakeTheReferenceCut()
    {
        m_entorno.abrirSesion(1);
        const QDateTime d(QDate(2024, 1, 8), QTime(0, 0));
        DatosCompras->EjecutarListadoPrepedidosCompra("AR0001", "AR0001", "", "", "", "", "01", "01", d, d, d, d, d, d);
        const int serie = valorComprometido("SELECT IDSERIESDOCUMENTOS FROM SERIESDOCUMENTOS WHERE EMPRESA = 1 AND "
                                            "CODIGO = 'B'")
                              .toInt();
        DatosCompras->InsertarPedidosCompradeListadoPrepedidos(serie, 41, 1, 3, d,
                                                               "Reposición “enero” 2024 – almacén central");
        QVERIFY2(m_entorno.grabador->mensajes.isEmpty(),
                 m_entorno.grabador->mensajes.isEmpty() ? "" : qPrintable(m_entorno.grabador->mensajes[0].texto));
        QCOMPARE(valorComprometido("SELECT COUNT(*) FROM PEDIDOSCOMPRA WHERE SERIEDOCUMENTO = " + QString::number(serie))
                     .toInt(),
                 1);
        const QString pedido = " FROM PEDIDOSCOMPRA WHERE SERIEDOCUMENTO = " + QString::number(serie);
        QCOMPARE(valorComprometido("SELECT REFERENCIAPEDIDO" + pedido).toString(),
                 QString("Reposición “enero” 2024 –"));
        QCOMPARE(valorComprometido("SELECT NUMERO" + pedido).toInt(), 41);
        QCOMPARE(valorComprometido("SELECT PROVEEDOR" + pedido).toInt(), 3);
        QCOMPARE(valorComprometido("SELECT USUARIOALTA" + pedido).toInt(), 2);
        QCOMPARE(valorComprometido("SELECT FECHAPEDIDO" + pedido).toDateTime(), d);
        QCOMPARE(valorComprometido("SELECT COUNT(*) FROM PRE_PEDIDOSCOMPRA WHERE IDPEDIDOCOMPRA IS NULL").toInt(), 0);
    }

    // The next order number of series "A" of company 1 (orders 1 and 2 exist); a failing request
    // shows the database error and gives 0, and the caller goes on.
    void orderNumber()
    {
        m_entorno.abrirSesion(1);
        const int serie =
            valorComprometido("SELECT IDSERIESDOCUMENTOS FROM SERIESDOCUMENTOS WHERE EMPRESA = 1 AND CODIGO = 'A'")
                .toInt();
        QCOMPARE(DatosCompras->ObtenerNumeroPrePedidoCompra(1, serie, 0), 3);
        QVERIFY(m_entorno.grabador->mensajes.isEmpty());
    }

    void failedOrderNumberGivesZero()
    {
        m_entorno.ejecutar("DROP PROCEDURE PROBTENERNUMEROPEDIDOCOMPRA");
        m_entorno.abrirSesion(1);
        QCOMPARE(DatosCompras->ObtenerNumeroPrePedidoCompra(1, 1, 0), 0);
        QCOMPARE(m_entorno.grabador->mensajes.size(), 1);
    }

    // An edited quantity and reference are written and committed when the row is posted, before
    // any other row is touched.
    void postedPreOrderEditIsCommitted()
    {
        m_entorno.abrirSesion(1);
        const QDateTime d(QDate(2024, 1, 8), QTime(0, 0));
        DatosCompras->EjecutarListadoPrepedidosCompra("AR0001", "AR0002", "", "", "", "", "", "", d, d, d, d, d, d);
        TqnIBQuery &q = *DatosCompras->qListadoPrepedidosCompra;
        q.setParam("PARUSUARIOLISTADO", 2);
        q.open();
        QVERIFY(q.locate("CODIGO_ARTICULO", "AR0002"));
        const int id = q.fieldByName("IDPRE_PEDIDOSCOMPRA")->asInteger();
        q.edit();
        q.fieldByName("STOCK_A_PEDIR1")->setAsFloat(37.5);
        q.fieldByName("REFERENCIA_PREPEDIDO")->setAsString("Ñandú – enero");
        q.post();
        const QString fila = " FROM PRE_PEDIDOSCOMPRA WHERE IDPRE_PEDIDOSCOMPRA = " + QString::number(id);
        QCOMPARE(valorComprometido("SELECT STOCK_A_PEDIR1" + fila).toDouble(), 37.5);
        QCOMPARE(valorComprometido("SELECT REFERENCIA_PREPEDIDO" + fila).toString(), QString("Ñandú – enero"));
        QCOMPARE(q.fieldByName("STOCK_A_PEDIR1")->asFloat(), 37.5);
        QVERIFY(m_entorno.grabador->mensajes.isEmpty());
    }

    // The month, total and price columns of the accumulations show 0 as an empty cell; other
    // values go through the shared formatter.
    void zeroShowsEmptyInTheAccumulations()
    {
        m_entorno.abrirSesion(1, true);
        m_entorno.ejecutar(
            "INSERT INTO ACUMULADOSCOMPRASMES (ANIO, ID_ARTICULOS, CODIGO, NOMBRE, DOBLESTOCK, ID_PROVEEDORREAL, "
            "CODIGOPROVEEDORVISUALIZAR, NOMBREPROVEEDORVISUALIZAR, ENERO_IMPORTE, FEBRERO_IMPORTE, TOTAL_IMPORTE, "
            "PRECIOCOMPRA_MEJOR, PRECIOCOMPRA_PEOR) VALUES (2023, 1, 'AR0001', 'Aceite', 0, 1, '01', 'Núñez', 0, "
            "1234.5, 1234.5, 0, 2)");
        TqnIBQuery &a = *IBDatosCompras->qAcumuladosCompraMes;
        a.setParam("PARANIO", 2023);
        a.open();
        QCOMPARE(a.recordCount(), 1);
        QCOMPARE(a.fieldByName("ENERO_IMPORTE")->displayText(), QString());
        QCOMPARE(a.fieldByName("MARZO_CANTIDADCOMPRADA")->displayText(), QString());
        QCOMPARE(a.fieldByName("PRECIOCOMPRA_MEJOR")->displayText(), QString());
        // the company's price decimals (3), no currency suffix with one currency
        QCOMPARE(a.fieldByName("FEBRERO_IMPORTE")->displayText(), QString("1,234.500"));
        QCOMPARE(a.fieldByName("PRECIOCOMPRA_MEDIO")->asFloat(), 1.0);
        TqnIBQuery &p = *IBDatosCompras->qAcumuladosPorProveedor;
        p.setParam("PARANIO", 2023);
        p.open();
        QCOMPARE(p.recordCount(), 1);
        QCOMPARE(p.fieldByName("ENERO_IMPORTE")->displayText(), QString());
        QCOMPARE(p.fieldByName("FEBRERO_IMPORTE")->displayText(), a.fieldByName("FEBRERO_IMPORTE")->displayText());
    }
};

QTEST_MAIN(tst_DatosCompras)
#include "tst_datoscompras.moc"
