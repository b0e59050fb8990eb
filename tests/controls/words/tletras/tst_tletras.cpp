/*
 * Turns amounts into Spanish and French words through TLetras and compares the results, including
 * amounts the component refuses. The table-driven slots get their rows from the slot of the same
 * name ending in _data and build a fresh TLetras for every row, so no state passes between rows.
 * The words depend on two things that must agree: the decimal separator given to the object and
 * the one the default locale writes. The locale belongs to the whole process, so initTestCase sets
 * it before the first test, and the test that changes it puts it back.
 */
#include "controls/words/tletras.h"

#include <QLocale>
#include <QTest>

class tst_TLetras : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The invoices are printed on Spanish machines: "," formats and separates the cents.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    }

    // The texts are compared whole, so a space at the end or the start of an expected value
    // counts. A change that trims the result breaks these rows.
    void spanish_data()
    {
        QTest::addColumn<double>("amount");
        // True asks for the masculine forms and false for the feminine ones, as the two rows for 1
        // show: "uno" against "una".
        QTest::addColumn<bool>("euros");
        QTest::addColumn<QString>("words");

        QTest::newRow("1234.56 masculine") << 1234.56 << true << "mil doscientos treinta y cuatro con cincuenta y seis";
        QTest::newRow("zero is empty") << 0.0 << true << "";
        QTest::newRow("1 masculine is uno") << 1.0 << true << "uno";
        QTest::newRow("1 feminine is una") << 1.0 << false << "una";
        QTest::newRow("21 is veintiuna in the masculine too") << 21.0 << true << "veintiuna";
        QTest::newRow("22 carries its accent") << 22.0 << true << "veintidós";
        QTest::newRow("26 is veinti and the bare unit, without accent") << 26.0 << true << "veintiseis";
        QTest::newRow("31 feminine") << 31.0 << false << "treinta y una";
        QTest::newRow("16 has its accent") << 16.0 << true << "dieciséis";
        QTest::newRow("100 is cien") << 100.0 << true << "cien";
        QTest::newRow("101 is ciento uno") << 101.0 << true << "ciento uno";
        QTest::newRow("200 feminine has no trailing space") << 200.0 << false << "doscientas";
        QTest::newRow("250 feminine") << 250.0 << false << "doscientas cincuenta";
        QTest::newRow("300 masculine keeps a trailing space") << 300.0 << true << "trescientos ";
        QTest::newRow("500 has no trailing space") << 500.0 << true << "quinientos";
        QTest::newRow("515 feminine") << 515.0 << false << "quinientas quince";
        QTest::newRow("700 feminine") << 700.0 << false << "setecientas";
        QTest::newRow("900 keeps a trailing space") << 900.0 << true << "novecientos ";
        QTest::newRow("999") << 999.0 << true << "novecientos noventa y nueve";
        QTest::newRow("1000 is mil and a space") << 1000.0 << true << "mil ";
        QTest::newRow("2001") << 2001.0 << true << "dos mil uno";
        QTest::newRow("21000 keeps veintiuna") << 21000.0 << true << "veintiuna mil ";
        QTest::newRow("123456") << 123456.0 << true << "ciento veintitrés mil cuatrocientos cincuenta y seis";
        QTest::newRow("one million") << 1000000.0 << true << "un millón ";
        QTest::newRow("1000001") << 1000001.0 << true << "un millón uno";
        QTest::newRow("2500000 feminine") << 2500000.0 << false << "dos millones quinientas mil ";
        QTest::newRow("21 million drops the a") << 21000000.0 << true << "veintiun millones ";
        QTest::newRow("31 million feminine drops the a") << 31000000.0 << false << "treinta y un millones ";
        QTest::newRow("31 million masculine keeps uno") << 31000000.0 << true << "treinta y uno millones ";
        QTest::newRow("200 million feminine turns masculine") << 200000000.0 << false << "doscientos millones ";
        QTest::newRow("221 million feminine") << 221000000.0 << false << "doscientos veintiun millones ";
        // 1000000000 still fits a 32-bit integer, so it is turned down with a text and not with an
        // exception. The exception is for larger integer parts, tested further down.
        QTest::newRow("ten digits are too many") << 1000000000.0 << true << "Demasiado grande";
        QTest::newRow("too many digits still get the cents") << 1000000000.5 << true << "Demasiado grande con cincuenta";
        QTest::newRow("cents alone start with a space") << 0.50 << true << " con cincuenta";
        // The flag reaches the cents too: .01 reads "una" here, while Centimos with the flag set
        // reads "uno" for the same cent.
        QTest::newRow("one cent feminine") << 3.01 << false << "tres con una";
        // 0.125 has an exact binary form, so this is a true tie between 12 and 13 cents, and it
        // goes up to 13.
        QTest::newRow("cents round half away from zero") << 0.125 << true << " con trece";
        // The double nearest to 2.675 is slightly smaller than 2.675, so there is no tie and the
        // cents are 67, not 68.
        QTest::newRow("a binary value just below the half rounds down") << 2.675 << true << "dos con sesenta y siete";
        // Rounding to two decimals comes before the split into integer and cents: 9.999 becomes
        // 10.00, which reads "diez" with no cents part.
        QTest::newRow("rounding carries into the integer") << 9.999 << true << "diez";
        QTest::newRow("the sign is dropped") << -5.0 << true << "cinco";
    }
    void spanish()
    {
        QFETCH(double, amount);
        QFETCH(bool, euros);
        QFETCH(QString, words);
        TLetras letras;
        letras.setSeparador(QLatin1Char(','));
        letras.setEuros(euros);
        letras.setNumero(amount);
        QCOMPARE(letras.AsString(), words);
    }

    void french_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("words");

        QTest::newRow("71 is soixante-dix et onze") << 71.0 << "" << "soixante-dix et onze ";
        QTest::newRow("80 is quatre-vingts") << 80.0 << "" << "quatre-vingts ";
        QTest::newRow("81") << 81.0 << "" << "quatre-vingt-un ";
        QTest::newRow("21 has et un") << 21.0 << "" << "vingt et un ";
        QTest::newRow("34 keeps its hyphen below three digits") << 34.0 << "" << "trente-quatre ";
        QTest::newRow("122 loses its hyphen") << 122.0 << "" << "cent vingt deux ";
        QTest::newRow("200 is deux cents") << 200.0 << "" << "deux cents ";
        QTest::newRow("201 is deux cent un") << 201.0 << "" << "deux cent un ";
        // The integer words end with a space and the cents part starts with one. With no currency
        // name between them the two spaces meet; in the next row "EUR" stands between them.
        QTest::newRow("1234.56 gives two spaces before the cents")
            << 1234.56 << "" << "mille deux cent trente quatre  et cinquante-six";
        QTest::newRow("cents keep their hyphens") << 100.72 << "EUR" << "cent EUR et soixante-douze";
        QTest::newRow("one million has no article") << 1000000.0 << "" << "million  ";
        QTest::newRow("three millions") << 3000000.0 << "" << "trois millions  ";
        QTest::newRow("ten digits are too many") << 1000000000.0 << "" << "Trop grand ";
    }
    void french()
    {
        QFETCH(double, amount);
        QFETCH(QString, currency);
        QFETCH(QString, words);
        TLetras letras;
        letras.setSeparador(QLatin1Char(','));
        letras.setNombre_Moneda(currency);
        letras.setNumero(amount);
        QCOMPARE(letras.AsFrenchString(), words);
    }

    // Asking for the words changes the object: the stored number loses its sign and stays
    // positive. Code that needs the sign has to read Numero before asking for the text.
    void readingDropsTheSignForGood()
    {
        TLetras letras;
        letras.setSeparador(QLatin1Char(','));
        letras.setNumero(-5);
        QCOMPARE(letras.AsString(), QStringLiteral("cinco"));
        QCOMPARE(letras.Numero(), 5.0);
        letras.setNumero(-7);
        // The text is not looked at; the call is made for its effect on the stored number, which
        // goes from -7 to 7.
        letras.AsFrenchString();
        QCOMPARE(letras.Numero(), 7.0);
    }

    void centsInWords_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("56 cents") << 1234.56 << "cincuenta y seis";
        QTest::newRow("no cents is empty") << 12.0 << "";
        QTest::newRow("one cent, masculine") << 0.01 << "uno";
    }
    // Centimos works on the cents alone, and the amount must read the same afterwards. The amounts
    // here are positive, so the loss of the sign tested above does not come into it.
    void centsInWords()
    {
        QFETCH(double, amount);
        QFETCH(QString, words);
        TLetras letras;
        letras.setSeparador(QLatin1Char(','));
        letras.setEuros(true);
        letras.setNumero(amount);
        QCOMPARE(letras.Centimos(), words);
        QCOMPARE(letras.Numero(), amount); // put back
    }

    void newComponentDefaults()
    {
        TLetras letras;
        QCOMPARE(letras.Numero(), 0.0);
        QVERIFY(letras.Euros()); // it is after 2002
        QCOMPARE(letras.Separador(), QLatin1Char(','));
        QVERIFY(letras.Nombre_Moneda().isEmpty());
    }

    // The Spanish locale writes 1234,56 while the object is told to split at ".". The text then
    // cannot be read as a number, and the caller gets an exception in place of wrong words.
    void aSeparatorTheFormattingDidNotUseIsAConversionError()
    {
        TLetras letras;
        letras.setSeparador(QLatin1Char('.'));
        letras.setNumero(1234.56);
        QVERIFY_THROWS_EXCEPTION(ConversionError, letras.AsString());
    }

    // Two limits meet here. 3000000000 is above 2147483647 and fails the conversion, while
    // 2147483647 itself converts and is then refused for having ten digits.
    void anIntegerPartBeyond32BitsIsAConversionError()
    {
        TLetras letras;
        letras.setSeparador(QLatin1Char(','));
        letras.setNumero(3000000000.0);
        QVERIFY_THROWS_EXCEPTION(ConversionError, letras.AsString());
        letras.setNumero(2147483647.0);
        QCOMPARE(letras.AsString(), QStringLiteral("Demasiado grande"));
    }

    void formattingFollowsTheDefaultLocale()
    {
        // Two decimals are written even when one would do, and the thousands are not grouped, so
        // the separator is the one character that is not a digit.
        QCOMPARE(TLetras::formatAmount(1234.5), QStringLiteral("1234,50"));
        QLocale::setDefault(QLocale::c());
        QCOMPARE(TLetras::formatAmount(1234.5), QStringLiteral("1234.50"));
        QCOMPARE(TLetras::formatAmount(0.004), QStringLiteral("0.00"));
        // The word tests split at a comma, so the Spanish locale has to be back before another
        // test could run.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    }
};

QTEST_GUILESS_MAIN(tst_TLetras)
#include "tst_tletras.moc"
