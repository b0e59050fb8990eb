/*
 * Checks the load listing's ordering rules on plain values, with no session or form opened. A
 * table of expected results feeds one test, which asks for each listing type twice, by article
 * code and by article name, and builds the expected ordering text, sort keys and captions from the
 * row's group. A separate test covers the lookup from caption to field name.
 */
#include "reports/pedidos/informecarga/ordenacioncarga.h"

#include <QTest>

// The load report's listing types: listing code, header texts, ordering captions and sort keys
// for every type and code or name ordering.
class tst_OrdenacionCarga : public QObject
{
    Q_OBJECT

private slots:
    void tipos_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("otros");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("cabecera");  // the leading caption of "Ordenado por", or none
        QTest::addColumn<QString>("clave");     // the leading sort key (the listing's group), or none
        // Family already leads every ordering, so this row adds no group: by code its keys are
        // just "CodigoFamilia;CodigoArticulo".
        QTest::newRow("familia") << 0 << 0 << 610 << "Por Familia" << "" << "";
        QTest::newRow("rutas") << 1 << 0 << 615 << "Por Rutas" << "Cód. Ruta" << "CodigoRuta";
        QTest::newRow("código postal") << 2 << 0 << 616 << "Por Código Postal" << "Cód. Postal"
                                       << "CodigoPostalCliente";
        QTest::newRow("forma de envío") << 3 << 0 << 611 << "Por Forma de Envío" << "Forma Envío" << "FormaEnvio";
        QTest::newRow("agentes") << 4 << 0 << 612 << "Por Agentes" << "Cód. Agente" << "CodigoAgente";
        QTest::newRow("clientes") << 5 << 0 << 617 << "Por Clientes, Cód. Familia y Cód. Artículo" << "Cód. Cliente"
                                  << "CodigoCliente";
        // `otros` matters in these rows only for type 6, where 0 expects listing 613 and 1 expects
        // 614.
        QTest::newRow("otros asuntos") << 6 << 0 << 613 << "Por Asuntos" << "Cód. Asunto" << "CodigoAsunto";
        QTest::newRow("otros almacenes") << 6 << 1 << 614 << "Por Almacenes" << "Cód. Almacen" << "CodigoAlmacen";
    }
    void tipos()
    {
        QFETCH(int, tipo);
        QFETCH(int, otros);
        QFETCH(int, codigo);
        QFETCH(QString, texto);
        QFETCH(QString, cabecera);
        QFETCH(QString, clave);
        // The postal code is spelled "Cód. Postal" in OrdenadoPor but "Cod. Postal" in Captions;
        // both comparisons are exact, so the accent counts.
        const QStringList captionsCaption = {
            cabecera == "Cód. Postal" ? QStringLiteral("Cod. Postal") : cabecera};
        for (bool porNombre : {false, true}) {
            const QString articulo = porNombre ? "Nombre Artículo" : "Cód. Artículo";
            const QString campoArticulo = porNombre ? "NombreArticulo" : "CodigoArticulo";
            const OrdenCarga o = OrdenListadoCarga(tipo, otros, porNombre);
            QCOMPARE(o.Codigo, codigo);
            QCOMPARE(o.TipoListado, texto);
            // Routes by name, for example, expect "Cód. Ruta, Cód. Familia y Nombre Artículo".
            const QString resto = "Cód. Familia y " + articulo;
            QCOMPARE(o.OrdenadoPor, cabecera.isEmpty() ? resto : cabecera + ", " + resto);
            QStringList claves = {"CodigoFamilia", campoArticulo};
            // The group key must come first, as in "CodigoRuta;CodigoFamilia;CodigoArticulo".
            if (!clave.isEmpty())
                claves.prepend(clave);
            QCOMPARE(o.OrderBy, claves.join(';'));
            QStringList captions;
            if (!cabecera.isEmpty())
                captions << captionsCaption;
            // Listing 617 has no family caption, although its OrdenadoPor and OrderBy still
            // include the family.
            if (codigo != 617)
                captions << "Cód. Familia";
            captions << articulo;
            QCOMPARE(o.Captions, captions);
            for (const QString &c : o.Captions)
                QVERIFY2(CaptionsOrdenCarga().contains(c), qPrintable(c));
        }
    }

    void captions()
    {
        // Adding or removing a caption means updating this count.
        QCOMPARE(CaptionsOrdenCarga().size(), 33);
        QCOMPARE(CampoDeCaption("Precio Coste"), QStringLiteral("PMC_Total"));
        QCOMPARE(CampoDeCaption("Devoluciones"), QStringLiteral("Devoluciones1"));
        QCOMPARE(CampoDeCaption("Peso 2"), QStringLiteral("PesoTotal_2"));
        QCOMPARE(CampoDeCaption("Nº. Reparto"), QStringLiteral("NumeroReparto"));
        // A field name is not a caption, so the lookup returns empty text.
        QVERIFY(CampoDeCaption("CODIGOARTICULO").isEmpty());
    }
};

QTEST_MAIN(tst_OrdenacionCarga)
#include "tst_ordenacioncarga.moc"
