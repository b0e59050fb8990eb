/*
 * Checks which separators amounts take from the user's locale and which language Qt's standard
 * buttons speak. One test passes locales straight to text::applyRegionalSettings, the other runs
 * AplicarConfiguracionRegional on the live application. Both change state of the whole process,
 * the format settings and the default QLocale, and only the first puts it back.
 */
#include "platform/text/formatsettings.h"
#include "platform/text/numberformat.h"
#include "shell/startup/regional.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class tst_Regional : public QObject
{
    Q_OBJECT

private slots:
    void numbersFollowTheUsersLocaleAndSpanishWhenItNamesNone_data();
    void numbersFollowTheUsersLocaleAndSpanishWhenItNamesNone();
    void atStartQtSpeaksSpanishAndNumbersAreSpanishUnderTheCLocale();
};

void tst_Regional::numbersFollowTheUsersLocaleAndSpanishWhenItNamesNone_data()
{
    QTest::addColumn<QLocale>("sistema");
    QTest::addColumn<QString>("importe");
    QTest::newRow("C (a plain shell)") << QLocale::c() << QStringLiteral("7.268,57");
    QTest::newRow("C by name") << QLocale(QStringLiteral("C")) << QStringLiteral("7.268,57");
    QTest::newRow("POSIX") << QLocale(QStringLiteral("POSIX")) << QStringLiteral("7.268,57");
    QTest::newRow("es_ES") << QLocale(QStringLiteral("es_ES")) << QStringLiteral("7.268,57");
    // The only row whose amount differs from the Spanish one, so it alone shows that the locale is
    // followed and not always replaced by Spanish.
    QTest::newRow("en_US") << QLocale(QStringLiteral("en_US")) << QStringLiteral("7,268.57");
    QTest::newRow("de_DE") << QLocale(QStringLiteral("de_DE")) << QStringLiteral("7.268,57");
}

void tst_Regional::numbersFollowTheUsersLocaleAndSpanishWhenItNamesNone()
{
    QFETCH(QLocale, sistema);
    QFETCH(QString, importe);
    const text::FormatSettings antes = text::formatSettings();
    text::applyRegionalSettings(sistema);
    const text::FormatSettings despues = text::formatSettings();
    // A QLocale built without arguments takes the default of that moment, so it has to be built
    // after the settings are applied and before the default is reset below.
    const QLocale porDefecto;
    // Restored before the comparisons, because a QCOMPARE that fails returns at once and would
    // leave the changed settings to the next row.
    text::setFormatSettings(antes);
    QLocale::setDefault(QLocale::c());

    // The global settings are already back to the old ones, so the captured copy is passed
    // explicitly.
    QCOMPARE(text::formatFloat(u"#,##0.00", 7268.57, despues), importe);
    // Qt's own widgets (spin boxes, date edits) read the same separators.
    QCOMPARE(porDefecto.toString(7268.57, 'f', 2).right(3), importe.right(3));
    // The program's date pattern stays its own.
    QCOMPARE(despues.shortDateFormat, antes.shortDateFormat);
}

void tst_Regional::atStartQtSpeaksSpanishAndNumbersAreSpanishUnderTheCLocale()
{
    // The test runs under LC_ALL=C, as a plain shell starts the program.
    QCOMPARE(QLocale::system().language(), QLocale::C);
    // Nothing below undoes this, so a test added after this one would start with it applied.
    QVERIFY(AplicarConfiguracionRegional(*qApp));
    QCOMPARE(text::formatFloat(u"#,##0.00", 7268.57), QStringLiteral("7.268,57"));
    // QLocale writes this Spanish amount without a group separator, unlike the program's own
    // format. That is why the test above can compare only the last three characters, ",57" or
    // ".57".
    QCOMPARE(QLocale().toString(7268.57, 'f', 2), QStringLiteral("7268,57"));

    QMessageBox caja(QMessageBox::Question, QStringLiteral("Confirmar"), QStringLiteral("¿Seguro?"),
                     QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(caja.button(QMessageBox::Yes)->text(), QStringLiteral("&Sí"));
    // Qt's English text is "&No" too; the Yes button is the one that shows the translation.
    QCOMPARE(caja.button(QMessageBox::No)->text(), QStringLiteral("&No"));
    QDialogButtonBox botones(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(botones.button(QDialogButtonBox::Ok)->text(), QStringLiteral("Aceptar"));
    QCOMPARE(botones.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
}

QTEST_MAIN(tst_Regional)
#include "tst_regional.moc"
