/*
 * Pins down the lookups that turn a numeric listing type into a short name, an old short name, an
 * export description and a list of datasets. Except for the cut name, the checks are data driven:
 * a _data slot fills a table of types and expected values, and Qt Test runs its partner once for
 * every row. The lookups are held to separate expectations, since one type can have a short name
 * and no export entry, or the reverse. An unknown type gives "Libre" from the naming lookups and
 * an empty optional from the dataset lookup. The slots share no state.
 */
#include "listings/mantenimiento/accionlistado.h"
#include "listings/mantenimiento/catalogotiposlistado.h"

#include <QTest>

class TstCatalogoTiposListado : public QObject
{
    Q_OBJECT

private slots:
    // Types with no entry, a negative number included, give "Libre", the same answer as type 0, so
    // a caller cannot tell the two cases apart by the name.
    void nombreCorto_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("libre") << 0 << u"Libre"_qs;
        QTest::newRow("desconocido") << 123 << u"Libre"_qs;
        QTest::newRow("negativo") << -5 << u"Libre"_qs;
        QTest::newRow("primero") << 102 << u"Simple de Clientes"_qs;
        QTest::newRow("acentos") << 325 << u"Valoración Art. a Fecha (Det. Almacenes)"_qs;
        QTest::newRow("120") << 120 << u"Por Ruta, Zona y Cliente"_qs;
        // The blank at the end is part of the expected name: QCOMPARE is exact, so trimming the
        // names would fail here. The old name of 617, checked in nombreAntiguo_data, has no such
        // blank.
        QTest::newRow("blanco final") << 617 << u"Por Cliente, Familia y Artículo "_qs;
        // 8652 has no short name, yet exportacion_data expects a full export entry for it; 2711 on
        // the next row is the opposite case.
        QTest::newRow("sin nombre corto") << 8652 << u"Libre"_qs;
        QTest::newRow("con nombre sin exportacion") << 2711 << u"Etiquetas Por Nº de Serie"_qs;
        QTest::newRow("dobles blancos") << 9910 << u"Comisiones Por Agente  / Albarán"_qs;
        QTest::newRow("ultimo") << 9215 << u"Forma Pago y C. Postal de Clientes"_qs;
        QTest::newRow("otro programa") << 6200 << u"Lista Vencimientos"_qs;
    }
    void nombreCorto()
    {
        QFETCH(int, tipo);
        QFETCH(QString, nombre);
        QCOMPARE(NombreCortoTipoListado(tipo), nombre);
        QVERIFY(NombreCortoTipoListado(tipo).size() <= 50);
    }

    void nombreCortoCortado()
    {
        // 52 characters, shown cut to 50.
        QCOMPARE(NombreCortoTipoListado(9920), u"Comisiones Por Agente / Albarán y detallado Artícu"_qs);
        // size() counts UTF-16 units, so á and í count as one each and the kept text ends at
        // "Artícu". A cut made on UTF-8 bytes would stop two letters sooner.
        QCOMPARE(NombreCortoTipoListado(9920).size(), 50);
    }

    // The old names come from a separate set: 120 has a current short name but no old one, and 617
    // lacks the blank at its end. Putting one lookup in place of the other would break these rows.
    void nombreAntiguo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("sin entrada 120") << 120 << u"Libre"_qs;
        QTest::newRow("sin entrada 9106") << 9106 << u"Libre"_qs;
        QTest::newRow("distinto 105") << 105 << u"Por Grupo y Cliente"_qs;
        QTest::newRow("sin blanco 617") << 617 << u"Por Cliente, Familia y Artículo"_qs;
        QTest::newRow("8610") << 8610 << u"Por Vehículos/ Camiones"_qs;
        QTest::newRow("cortado 9043") << 9043 << u"Por Fecha de Presupuesto, Clientes, Familias y Art"_qs;
        QTest::newRow("igual") << 600 << u"Albaranes de Venta"_qs;
        QTest::newRow("libre") << 0 << u"Libre"_qs;
        QTest::newRow("desconocido") << 77 << u"Libre"_qs;
    }
    void nombreAntiguo()
    {
        QFETCH(int, tipo);
        QFETCH(QString, nombre);
        QCOMPARE(NombreCortoAntiguoTipoListado(tipo), nombre);
    }

    // The export entry has its own long name, menu path and main dataset. An absent entry gives
    // "Libre" for both texts and an empty dataset, while a catalogued type without a menu path
    // gives an empty menu, so the menu tells the two cases apart.
    void exportacion_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("largo");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("principal");
        QTest::newRow("libre") << 0 << u"Libre"_qs << u"Libre"_qs << QString();
        QTest::newRow("desconocido") << 123 << u"Libre"_qs << u"Libre"_qs << QString();
        QTest::newRow("2711 sin exportacion") << 2711 << u"Libre"_qs << u"Libre"_qs << QString();
        QTest::newRow("7030 sin exportacion") << 7030 << u"Libre"_qs << u"Libre"_qs << QString();
        QTest::newRow("102") << 102 << u"Simple de Clientes"_qs << u"Clientes - General Clientes"_qs << u"qClientes"_qs;
        QTest::newRow("105") << 105 << u"Listado por Grupo, Tipo y Cliente"_qs << u"Clientes - General Clientes"_qs
                             << u"qClientes"_qs;
        // The path is cut to 50 characters: "1 - Ficheros / Artículos / Gestion de Familias / "
        // takes 49, which leaves room for the single F.
        QTest::newRow("201 menu cortado") << 201 << u"Artículos por Familias"_qs
                                          << u"1 - Ficheros / Artículos / Gestion de Familias / F"_qs
                                          << u"qFamiliasArticulos"_qs;
        QTest::newRow("950 menu cortado") << 950 << u"Pagos de Facturas por Proveedor"_qs
                                          << u"3 - Compras / Listado de Pagos / Listado de Vencim"_qs
                                          << u"qPagoFacturasCompras"_qs;
        QTest::newRow("8652 solo exportacion") << 8652 << u"Listado Resumen Facturas Por Bases"_qs
                                               << u"4 - Ventas / Listado Resumen Facturas Por Bases"_qs
                                               << u"qResumenFacturasVenta"_qs;
        QTest::newRow("9007 comparte") << 9007 << u"Informe de Pedidos"_qs << u"4 - Ventas / Informe de Pedidos"_qs
                                       << u"IBQInformePedidosVenta"_qs;
        // The export entry of 618 names qAlbaranesReparto, while datasets_data expects
        // qnRxAlbaranesReparto as its main dataset. The two lookups are not interchangeable; 9920
        // below differs in the same way.
        QTest::newRow("618") << 618 << u"Listado Ruta Repartidor"_qs << u"4 - Ventas / Informe de Carga"_qs
                             << u"qAlbaranesReparto"_qs;
        QTest::newRow("9920") << 9920 << u"Comisiones Por Agente"_qs << u"Comisiones de Albaranes por Agente"_qs
                              << u"RxDatosComisiones"_qs;
        // the other catalogued types: their short name and the master dataset they are designed on
        QTest::newRow("115") << 115 << u"Por Agente y Cliente"_qs << QString() << u"qClientes"_qs;
        QTest::newRow("251") << 251 << u"COBROS DEL DIA - SEMANA - MES"_qs << QString() << u"qCobrosDIA"_qs;
        QTest::newRow("302") << 302 << u"Simple de Proveedores Sin Compra"_qs << QString() << u"qProveedores"_qs;
        QTest::newRow("1300") << 1300 << u"Antigüedad Deuda por Cliente"_qs << QString() << u"RxMTAcliente"_qs;
        QTest::newRow("8640") << 8640 << u"Por Serie y Número"_qs << QString() << u"qFacturasVenta"_qs;
        QTest::newRow("of another program: no master dataset")
            << 6010 << u"Contratos-Periodos"_qs << QString() << QString();
    }
    void exportacion()
    {
        QFETCH(int, tipo);
        QFETCH(QString, largo);
        QFETCH(QString, menu);
        QFETCH(QString, principal);
        const ExportacionTipoListado e = ExportacionTipoListadoDe(tipo);
        QCOMPARE(e.NombreTipoListado, largo);
        QCOMPARE(e.NombreMenu, menu);
        QCOMPARE(e.NombreDataSetPrincipal, principal);
    }

    // Nombres is compared as an ordered list, so moving a dataset fails as surely as losing one.
    // The main dataset is given separately because its position varies: it is the last name for
    // 102, but the third of seven for 660.
    void datasets_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("nombres");
        QTest::addColumn<QString>("principal");
        const QString e = u"tEmpresas"_qs, s = u"RxDatosSeleccion"_qs, q = u"qEmpresas"_qs;
        // Type 0 is known but needs nothing: datasets() requires a value, here with an empty list,
        // where an unknown type gives no value at all.
        QTest::newRow("0") << 0 << QStringList() << QString();
        QTest::newRow("102") << 102 << QStringList{e, s, u"qClientes"_qs} << u"qClientes"_qs;
        QTest::newRow("9215") << 9215 << QStringList{e, s, u"qClientes"_qs} << u"qClientes"_qs;
        QTest::newRow("250") << 250 << QStringList{e, s, u"tBancos"_qs, u"RxCobrosPagosPorBanco"_qs}
                             << u"RxCobrosPagosPorBanco"_qs;
        QTest::newRow("354") << 354 << QStringList{e, s, u"QAlmacenesAgrupados"_qs, u"qConsultaAmpliaArticulos"_qs}
                             << u"qConsultaAmpliaArticulos"_qs;
        QTest::newRow("520") << 520 << QStringList{e, s, u"IBQTotalesPedidosVenta"_qs, u"IBQInformePedidosVenta"_qs}
                             << u"IBQInformePedidosVenta"_qs;
        // RxDatosSeleccion is left out here, as for 8850 and 8870, so it cannot be assumed for
        // every type.
        QTest::newRow("618 sin seleccion") << 618 << QStringList{e, u"qnRxAlbaranesReparto"_qs}
                                           << u"qnRxAlbaranesReparto"_qs;
        QTest::newRow("619") << 619 << QStringList{e, s, u"RxInformeCarga"_qs} << u"RxInformeCarga"_qs;
        QTest::newRow("660") << 660
                             << QStringList{e, s, u"qModelo347"_qs, u"qModelo347_Trimestre1"_qs,
                                            u"qModelo347_Trimestre2"_qs, u"qModelo347_Trimestre3"_qs,
                                            u"qModelo347_Trimestre4"_qs}
                             << u"qModelo347"_qs;
        QTest::newRow("917") << 917 << QStringList{e, s, u"qAcumuladosPorProveedor"_qs, u"qAcumuladosTotalesDeCompra"_qs}
                             << u"qAcumuladosPorProveedor"_qs;
        // The list says RxMTACliente and the main name RxMTAcliente. Code that looks for Principal
        // inside Nombres must ignore case, or it misses this type.
        QTest::newRow("1300 nombre y tabla") << 1300 << QStringList{e, s, u"RxMTACliente"_qs} << u"RxMTAcliente"_qs;
        QTest::newRow("1810 qEmpresas") << 1810 << QStringList{q, s, u"RxEstadisticasProveedoresAnio"_qs}
                                        << u"RxEstadisticasProveedoresAnio"_qs;
        QTest::newRow("8653") << 8653 << QStringList{e, s, u"qResumenFacturasVenta"_qs} << u"qResumenFacturasVenta"_qs;
        QTest::newRow("8840 usuarios") << 8840
                                       << QStringList{u"qUsuarios"_qs, e, s, u"qClientesBonificacionesListado"_qs}
                                       << u"qClientesBonificacionesListado"_qs;
        QTest::newRow("8850") << 8850
                              << QStringList{u"qUsuarios"_qs, e, u"tRepartosCabeceras"_qs, u"tRepartosLineas"_qs}
                              << u"tRepartosLineas"_qs;
        QTest::newRow("8870") << 8870 << QStringList{u"qUsuarios"_qs, e, u"qAgentesComisionesComplejasListado"_qs}
                              << u"qAgentesComisionesComplejasListado"_qs;
        QTest::newRow("8885") << 8885 << QStringList{e, s, u"TotalesVentasGenerales"_qs, u"VentasGenerales"_qs}
                              << u"VentasGenerales"_qs;
        QTest::newRow("9106") << 9106 << QStringList{e, s, u"qAcumuladosPedidosVentaArticulos"_qs}
                              << u"qAcumuladosPedidosVentaArticulos"_qs;
        QTest::newRow("9910") << 9910 << QStringList{e, s, u"qInformeAlbaranesVenta"_qs} << u"qInformeAlbaranesVenta"_qs;
        QTest::newRow("9920") << 9920 << QStringList{e, s, u"qInformeVentasDetalladas"_qs}
                              << u"qInformeVentasDetalladas"_qs;
    }
    void datasets()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, nombres);
        QFETCH(QString, principal);
        const auto d = DatasetsDeTipoListado(tipo);
        // A failed QVERIFY returns from the slot, so the optional is not dereferenced below when
        // it is empty.
        QVERIFY(d.has_value());
        QCOMPARE(d->Nombres, nombres);
        QCOMPARE(d->Principal, principal);
    }

    // Being named elsewhere does not bring datasets: 600 has an old short name and still gives an
    // empty optional. 9009 shows that a gap between known types is not filled from its neighbours.
    void datasetsTipoDesconocido_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("sin tabla") << 123;
        QTest::newRow("otro programa") << 6000;
        QTest::newRow("solo catalogo") << 600;
        QTest::newRow("9009 entre rangos") << 9009;
    }
    void datasetsTipoDesconocido()
    {
        QFETCH(int, tipo);
        QVERIFY(!DatasetsDeTipoListado(tipo).has_value());
    }
};

QTEST_GUILESS_MAIN(TstCatalogoTiposListado)
#include "tst_catalogotiposlistado.moc"
