/*
 * Checks the lookup of exchange rates and the conversion of amounts into text, on a copy of the
 * template database with extra currency rows. init writes those rows through a connection of its
 * own, then opens the session and sets the company's currencies and decimals in globals. The
 * lookup also fills RegistroMonedas, which keeps the result of the first successful call, so the
 * reset before each test matters. The data tables hold the expected results pair by pair.
 */
#include "core/servicios/monedas.h"
#include "core/session/tdatossesion.h"
#include "core/varios/varios.h"
#include "platform/firebird/attachment.h"
#include "platform/firebird/transaction.h"
#include "platform/text/formatsettings.h"
#include "tests/support/presentadorgrabador.h"
#include "tests/support/separadores.h"
#include "tests/support/testdatabase.h"

#include <QTest>

#include <memory>

// Sample currencies: EUR = 1 ("€", 2 decimals), USD = 2 ("$", 2 decimals); EUR→USD sells at
// 0.925926 and buys at 0.930233, USD→EUR at 1.08 and 1.075. The tests add GBP = 3 ("£", one
// display decimal) without any rate, a USD→USD row and a GBP→EUR row whose rates are null.
class tst_Monedas : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDatosSesion> m_sesion;

private slots:
    // Runs once before all the tests: the expected texts have a point between thousands and a
    // comma before the decimals, as in "1.250,00 $".
    void initTestCase()
    {
        testdb::usarSeparadoresEspanoles();
    }

    void init()
    {
        ReiniciarVariablesSesion();
        const QString file = testdb::copyOfTemplate();
        {
            // The attachment and the transaction live only in this block, so they are gone before
            // the session opens the same file.
            fb::Attachment a;
            a.open(testdb::settingsFor(file, testdb::Road::Embedded));
            fb::Transaction tr(a, "datos");
            tr.start();
            a.executeImmediate(tr, "insert into MONEDAS (IDMONEDAS, CODIGO, NOMBRE, SIMBOLO, DECIMALESVISUALIZAR) "
                                   "values (3, 'GBP', 'Libra', '£', 1)");
            // Gives a currency a rate to itself, so that a stored 1.5 can be told from the 1 used
            // when there is no row.
            a.executeImmediate(tr, "insert into CAMBIODIVISAS (MONEDAINICIO, MONEDAFIN, CAMBIOVENTAS, CAMBIOCOMPRAS) "
                                   "values (2, 2, 1.5, 1.6)");
            // Leaving out both rate columns stores nulls, which makes a pair that has a row but no
            // rates.
            a.executeImmediate(tr, "insert into CAMBIODIVISAS (MONEDAINICIO, MONEDAFIN) values (3, 1)");
            // Without the commit the session, which has its own connection, would not see these
            // rows.
            tr.commit();
        }
        m_sesion = std::make_unique<TDatosSesion>();
        m_sesion->Actualizar = [](TDatosSesion &) {};
        m_sesion->AbrirBaseDatosTessara(file, "DEMO", "x");
        DatosSesion = m_sesion.get();
        // These two stand in for a currency passed as 0: the first as origin, the second as
        // destination.
        MonedaEmpresaSesion = 1;
        MonedaSecundariaSesion = 2;
        // Three different values, so that quantity, price and percentage decimals cannot be
        // swapped unnoticed.
        DecimalesCantidadEmpresa = 2;
        DecimalesPrecioEmpresa = 3;
        DecimalesPorcentajeEmpresa = 1;
    }

    void cleanup()
    {
        m_sesion.reset();
        DatosSesion = nullptr;
    }

    void obtenerDatosMonedas_data()
    {
        QTest::addColumn<int>("origen");
        QTest::addColumn<int>("destino");
        QTest::addColumn<bool>("compras");
        QTest::addColumn<double>("cambio");
        QTest::addColumn<QString>("simbolo");
        // These are the decimals of the destination currency, and decimalesCambio those of the
        // origin: from 1 to 3 the pair is 1 and 2, from 3 to 1 it is 2 and 1.
        QTest::addColumn<int>("decimalesMoneda");
        QTest::addColumn<int>("decimalesCambio");

        // Origin 0 becomes 1 and destination 0 becomes 2, hence the sales rate 0.925926. The
        // symbol comes back with a space in front, ready to follow an amount.
        QTest::newRow("zeros stand for the company and the secondary currency") << 0 << 0 << false << 0.925926
                                                                                 << " $" << 2 << 2;
        QTest::newRow("the purchases flag takes the purchase rate") << 1 << 2 << true << 0.930233 << " $" << 2 << 2;
        QTest::newRow("the reverse pair has its own rate and symbol") << 2 << 1 << false << 1.08 << " €" << 2 << 2;
        QTest::newRow("the same currency has no symbol and, without a row, rate 1")
            << 1 << 1 << false << 1.0 << "" << 2 << 2;
        QTest::newRow("the same currency takes its own row's rate when there is one")
            << 2 << 2 << false << 1.5 << "" << 2 << 2;
        // The symbol depends on the rate row and not on the rate: this pair has no row and gets
        // none, while the next one has a row with null rates and keeps its symbol, although both
        // count as 1.
        QTest::newRow("a pair without a rate row counts as 1, unconverted and so without symbol")
            << 1 << 3 << false << 1.0 << "" << 1 << 2;
        QTest::newRow("a null rate counts as 1") << 3 << 1 << true << 1.0 << " €" << 2 << 1;
    }

    void obtenerDatosMonedas()
    {
        QFETCH(int, origen);
        QFETCH(int, destino);
        QFETCH(bool, compras);
        PresentadorGrabador grabador;
        // The outputs start at values no row expects, so one that the call leaves unwritten makes
        // the test fail.
        double cambio = -7;
        int decMoneda = -7, decCambio = -7, decPorcentaje = -7, decCantidad = -7, decPrecio = -7;
        QString simbolo = "x";
        ObtenerDatosMonedas(origen, destino, cambio, decMoneda, decCambio, simbolo, decPorcentaje, decCantidad,
                            decPrecio, compras);
        QTEST(cambio, "cambio");
        QTEST(simbolo, "simbolo");
        QTEST(decMoneda, "decimalesMoneda");
        QTEST(decCambio, "decimalesCambio");
        // Quantity, price and percentage decimals are the company's, whatever the pair.
        QCOMPARE(decCantidad, 2);
        QCOMPARE(decPrecio, 3);
        QCOMPARE(decPorcentaje, 1);
        QVERIFY(grabador.mensajes.isEmpty());
    }

    // The second call asks for the opposite pair at the purchase rate, yet the record still holds
    // the first call's currencies, rate and sales flag. Code that reads RegistroMonedas therefore
    // depends on which call came first.
    void theFirstCallDecidesTheCurrencyRecord()
    {
        double c;
        int a, b, d, e, f;
        QString s;
        ObtenerDatosMonedas(1, 2, c, a, b, s, d, e, f, false);
        ObtenerDatosMonedas(2, 1, c, a, b, s, d, e, f, true);
        QCOMPARE(RegistroMonedas.MonedaEmpresa, 1);
        QCOMPARE(RegistroMonedas.MonedaDivisa, 2);
        QCOMPARE(RegistroMonedas.CambioMoneda, 0.925926);
        // The record keeps the bare symbol, whereas the output argument carries a leading space.
        QCOMPARE(RegistroMonedas.SimboloMoneda, QString("$"));
        QCOMPARE(RegistroMonedas.DecimalesPrecio, 3);
        QVERIFY(!RegistroMonedas.ComprasSN);
    }

    void withoutAConnectionTheStartingValuesStayAndTheErrorIsShown()
    {
        // Closes the session that init opened, so the lookup has no connection to use.
        m_sesion.reset();
        DatosSesion = nullptr;
        PresentadorGrabador grabador;
        double c = -7;
        int a = -7, b = -7, d = -7, e = -7, f = -7;
        QString s = "x";
        ObtenerDatosMonedas(1, 2, c, a, b, s, d, e, f, false);
        QCOMPARE(c, 1.0);
        // All five start at -7, so untouched they would add up to -35.
        QCOMPARE(a + b + d + e + f, 0);
        QVERIFY(s.isEmpty());
        QCOMPARE(grabador.mensajes.size(), 1);
        QCOMPARE(grabador.mensajes[0].clase, QString("error"));
        // The space at the end belongs to the expected text.
        QCOMPARE(grabador.mensajes[0].texto, QString("Error en DatosMonedas "));
        QCOMPARE(RegistroMonedas.MonedaEmpresa, -1); // a failed call does not fill the cache
    }

    void importeEnMoneda_data()
    {
        // With -1 the currency's own decimals apply; 2 asks for two decimals whatever the
        // currency.
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QVariant>("origen");
        QTest::addColumn<QVariant>("destino");
        QTest::addColumn<double>("importe");
        QTest::addColumn<double>("cambio");
        QTest::addColumn<bool>("compras");
        QTest::addColumn<double>("ventasSecundaria");
        QTest::addColumn<QString>("texto");

        const QVariant nulo;
        // Zero is written as a plain "0", without the two decimals the currency would otherwise
        // give.
        QTest::newRow("an amount of 0 is 0 without symbol") << -1 << QVariant(1) << QVariant(2) << 0.0 << 1.0 << false
                                                            << 0.925926 << "0";
        // The amount is divided by the session's rate: 1000 / 0.8 = 1250. The 1.0 passed as cambio
        // is not what decides the result.
        QTest::newRow("company to secondary uses the session's sales rate")
            << -1 << QVariant(1) << QVariant(2) << 1000.0 << 1.0 << false << 0.8 << "1.250,00 $";
        // The 3.0 passed as cambio has no effect either, because origin and destination are both
        // the company's currency and the amount stays at 1234.5.
        QTest::newRow("null currencies are the company's: no rate row, no symbol, the currency's decimals")
            << -1 << nulo << nulo << 1234.5 << 3.0 << false << 0.8 << "1.234,50";
        // The stored rate for this pair is 1.08, but the amount remains 108.
        QTest::newRow("into the company currency the rate is 1")
            << 2 << QVariant(2) << QVariant(1) << 108.0 << 1.0 << false << 0.8 << "108,00 €";
        // There is no rate row from 2 to 3, so 10 is neither converted nor given a symbol. The
        // next row, with two decimals requested, shows 7.25 in full for the same pair.
        QTest::newRow("one display decimal shows whole units")
            << -1 << QVariant(2) << QVariant(3) << 10.0 << 1.0 << false << 0.8 << "10";
        QTest::newRow("a missing rate row counts as 1, without symbol")
            << 2 << QVariant(2) << QVariant(3) << 7.25 << 1.0 << false << 0.8 << "7,25";
        QTest::newRow("a rate row without rates keeps the symbol") << 2 << QVariant(3) << QVariant(1) << 7.25 << 1.0
                                                                   << false << 0.8 << "7,25 €";
        // The stored 1.5 is not applied to the 30. The symbol does appear here, while
        // ObtenerDatosMonedas returns an empty one for the same pair.
        QTest::newRow("the same currency with its own row shows its symbol")
            << 2 << QVariant(2) << QVariant(2) << 30.0 << 1.0 << false << 0.8 << "30,00 $";
        // A session rate of 0 cannot be divided by, so it leaves the 50 as it is.
        QTest::newRow("a session without a secondary rate shows the amount unconverted")
            << -1 << QVariant(1) << QVariant(2) << 50.0 << 1.0 << false << 0.0 << "50,00 $";
    }

    void importeEnMoneda()
    {
        QFETCH(int, decimales);
        QFETCH(QVariant, origen);
        QFETCH(QVariant, destino);
        QFETCH(double, importe);
        QFETCH(double, cambio);
        QFETCH(bool, compras);
        QFETCH(double, ventasSecundaria);
        CambioVentasSecundaria = ventasSecundaria;
        // Unlike the sales rates in the table, so using it by mistake would show: 1000 / 0.5 would
        // give 2000 instead of 1250. All the rows ask for sales.
        CambioComprasSecundaria = 0.5;
        QString texto;
        ImporteEnMoneda(decimales, origen, destino, importe, cambio, compras, texto);
        QTEST(texto, "texto");
    }
};

QTEST_MAIN(tst_Monedas)
#include "tst_monedas.moc"
