/*
 * Checks that report object text survives being read into an ObjectNode tree and written out
 * again, and that bad input is refused with a precise error. Most tests take their cases from a
 * table: Qt Test runs the slot with the _data suffix first, then its partner once per row, where
 * QFETCH picks the columns by name. Each test builds its own tree, so no state passes between rows
 * or tests.
 */
#include "platform/report/model/objecttextreader.h"
#include "platform/report/model/objecttextwriter.h"

#include <QtTest>

using namespace report;

// Qt Test finds tests through the private slots, so a new test has to be declared here, and its
// table slot must bear the same name plus _data.
class tst_ObjectText : public QObject
{
    Q_OBJECT

private slots:
    void writesBackWhatItRead_data();
    void writesBackWhatItRead();
    void decodesValues_data();
    void decodesValues();
    void writesNewValuesInDelphiStyle_data();
    void writesNewValuesInDelphiStyle();
    void keepsPropertyOrderAndUnknownProperties();
    void reportsErrorsWithLineAndColumn_data();
    void reportsErrorsWithLineAndColumn();
    void refusesTextThatIsNotObjectText_data();
    void refusesTextThatIsNotObjectText();
};

void tst_ObjectText::writesBackWhatItRead_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("nested objects with numbers, identifiers and sets")
        << QByteArray("object R: TMRReport\n  Left = 10\n  Width = 12.5\n  Shift = -3\n  Color = $00FF00\n"
                      "  Enabled = False\n  Font.Style = [fsBold, fsItalic]\n  Empty = []\n"
                      "  object B: TMRBand\n    Height = 8\n  end\nend\n");
    // D starts on the line below its equals sign and E has two blanks after its own; both layouts
    // must come back unchanged.
    QTest::newRow("strings with quotes, control codes and continuation lines")
        << QByteArray("object R: TMRReport\n  A = 'it''s'\n  B = 'one'#13#10'two'\n  C = #9\n"
                      "  D =\n    'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa' +\n    'bbbb'\n  E =  'two blanks'\nend\n");
    // The closing bracket of a collection shares the line of the last end, and an empty collection
    // stays on one line.
    QTest::newRow("lists, collections and binary data")
        << QByteArray("object R: TMRReport\n  SQL.Strings = (\n    'select *'\n    'from T')\n"
                      "  Params = <\n    item\n      Name = 'X'\n      Source = 'tEmpresas.IDEMPRESAS'\n    end\n    item\n      Name = 'Y'\n    end>\n"
                      "  NoItems = <>\n  Picture.Data = {\n    0A0B0C0D}\nend\n");
    // The bytes 0x80 and 0xF1 are single code page characters, not UTF-8, and the CRLF endings
    // must be found by the reader and handed to the writer.
    QTest::newRow("Windows line endings and code page bytes")
        << QByteArray("object R: TMRReport\r\n  Caption = 'Importe \x80 a\xf1o'\r\nend\r\n");
    // A value nobody has set keeps its source spelling: 12.50 must not become 12.5, nor 'a' + 'b'
    // become 'ab'.
    QTest::newRow("spacing the writer would not choose is kept for untouched values")
        << QByteArray("object R: TMRReport\n  Width = 12.50\n  Style = [ fsBold ,fsItalic ]\n  Name = 'a' + 'b'\nend\n");
}

void tst_ObjectText::writesBackWhatItRead()
{
    QFETCH(QByteArray, text);
    ObjectNode root;
    ReadError error;
    QString eol;
    QVERIFY2(ObjectTextReader::read(text, &root, &error, &eol), qPrintable(error.message));
    // The comparison is on bytes, so a changed line ending, blank or character encoding fails the
    // row. The eol filled in by the reader is what lets CRLF text match.
    QCOMPARE(ObjectTextWriter::writeBytes(root, eol), text);
}

void tst_ObjectText::decodesValues_data()
{
    QTest::addColumn<QByteArray>("valueText");
    QTest::addColumn<QString>("expected");
    QTest::newRow("doubled quote is one quote") << QByteArray("'it''s'") << QStringLiteral("it's");
    QTest::newRow("character codes between parts") << QByteArray("'a'#13#10'b'") << QStringLiteral("a\r\nb");
    QTest::newRow("continuation joins the parts") << QByteArray("'abc' +\n    'def'") << QStringLiteral("abcdef");
    QTest::newRow("byte 0x80 is the euro sign") << QByteArray("'\x80'") << QStringLiteral("€");
    // Codes up to 255 go through the code page, so #128 gives the euro and not the control
    // character U+0080; #937 in the next row is taken as Unicode.
    QTest::newRow("code 128 is the code page's euro too") << QByteArray("#128") << QStringLiteral("€");
    QTest::newRow("a code above 255 is a Unicode character") << QByteArray("#937") << QStringLiteral("Ω");
    QTest::newRow("an identifier") << QByteArray("taRightJustify") << QStringLiteral("taRightJustify");
}

void tst_ObjectText::decodesValues()
{
    QFETCH(QByteArray, valueText);
    QFETCH(QString, expected);
    ObjectNode root;
    ReadError error;
    QVERIFY2(ObjectTextReader::read("object R: TMRReport\n  V = " + valueText + "\nend\n", &root, &error), qPrintable(error.message));
    // The property was written as V and is looked up as v, so this also holds the lookup to
    // ignoring case.
    QCOMPARE(root.value(QStringLiteral("v")).toString(), expected);
}

void tst_ObjectText::writesNewValuesInDelphiStyle_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("quote doubled") << QStringLiteral("it's") << QStringLiteral("'it''s'");
    QTest::newRow("line break as codes") << QStringLiteral("a\r\nb") << QStringLiteral("'a'#13#10'b'");
    QTest::newRow("empty string") << QString() << QStringLiteral("''");
    QTest::newRow("euro stays a character of the code page") << QStringLiteral("5 €") << QStringLiteral("'5 €'");
    QTest::newRow("a character outside the code page as its code") << QStringLiteral("Ω") << QStringLiteral("#937");
    // 70 characters split into 64 and 6, and a value that needs more than one line starts on a
    // line of its own, indented by four blanks.
    QTest::newRow("long strings are cut at 64 characters")
        << QString(70, QLatin1Char('x')) << QStringLiteral("\n    '%1' +\n    '%2'").arg(QString(64, QLatin1Char('x')), QString(6, QLatin1Char('x')));
}

void tst_ObjectText::writesNewValuesInDelphiStyle()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    ObjectNode root;
    root.name = QStringLiteral("R");
    root.className = QStringLiteral("TMRReport");
    root.set(QStringLiteral("V"), PropertyValue::string(value));
    const QString text = ObjectTextWriter::write(root);
    // A value that begins with a line break follows the equals sign directly; any other gets one
    // blank before it, so no line ends in a stray blank.
    QCOMPARE(text, QStringLiteral("object R: TMRReport\n  V =%1\nend\n").arg(written.startsWith(QLatin1Char('\n')) ? written : QLatin1Char(' ') + written));
    ObjectNode back;
    QVERIFY(ObjectTextReader::read(text, &back, nullptr));
    // Reading the written text back proves that the quoting, codes and cuts lose nothing, whatever
    // their layout.
    QCOMPARE(back.value(QStringLiteral("V")).toString(), value);
}

void tst_ObjectText::keepsPropertyOrderAndUnknownProperties()
{
    ObjectNode root;
    QVERIFY(ObjectTextReader::read(QByteArray("object R: TMRReport\n  Zeta = 1\n  Custom.Thing = 'x'\n  Alpha = 2\nend\n"), &root, nullptr));
    // Setting alpha finds the existing Alpha: its value changes in place, and the position and
    // original spelling stay. Beta is new, so it goes after the last property.
    root.set(QStringLiteral("alpha"), PropertyValue::integer(3));
    root.set(QStringLiteral("Beta"), PropertyValue::boolean(true));
    QCOMPARE(ObjectTextWriter::write(root), QStringLiteral("object R: TMRReport\n  Zeta = 1\n  Custom.Thing = 'x'\n  Alpha = 3\n  Beta = True\nend\n"));
}

void tst_ObjectText::reportsErrorsWithLineAndColumn_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");
    // Lines and columns count from 1. The opening quote is at column 13 and abc fills 14 to 16, so
    // 17 is the end of the line, where the closing quote was still missing.
    QTest::newRow("unterminated string") << QByteArray("object R: TMRReport\n  Caption = 'abc\nend\n") << 2 << 17
                                         << QStringLiteral("Error en la línea 2, columna 17 del listado: cadena sin terminar.");
    QTest::newRow("property without equals sign") << QByteArray("object R: TMRReport\n  Caption 'abc'\nend\n") << 2 << 11
                                                  << QStringLiteral("Error en la línea 2, columna 11 del listado: se esperaba '='.");
    QTest::newRow("object never ended") << QByteArray("object R: TMRReport\n  object B: TMRBand\n  end\n") << 4 << 1
                                        << QStringLiteral("Error en la línea 4, columna 1 del listado: falta 'end' del objeto R.");
    // ABC fills columns 5 to 7 and the brace is at 8; the odd digit count is reported just past
    // the brace, at 9.
    QTest::newRow("odd number of hex digits") << QByteArray("object R: TMRReport\n  D = {\n    ABC}\nend\n") << 3 << 9
                                              << QStringLiteral("Error en la línea 3, columna 9 del listado: dato binario incompleto.");
}

void tst_ObjectText::reportsErrorsWithLineAndColumn()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, message);
    ObjectNode root;
    ReadError error;
    QVERIFY(!ObjectTextReader::read(text, &root, &error));
    // The message already contains the line and column, so a wrong position fails here first and
    // shows both texts.
    QCOMPARE(error.message, message);
    QCOMPARE(error.line, line);
    QCOMPARE(error.column, column);
    // A syntax error within object text must stay distinct from text of another format, which sets
    // this flag.
    QVERIFY(!error.foreignFormat);
}

void tst_ObjectText::refusesTextThatIsNotObjectText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("an XML report design") << QByteArray("<?xml version=\"1.0\"?>\n<report><title>x</title></report>\n");
    QTest::newRow("empty text") << QByteArray();
    // The explicit length is needed because the first byte is zero: without it the array would end
    // there and repeat the empty row.
    QTest::newRow("binary bytes") << QByteArray("\x00\x01\x02PK", 5);
}

void tst_ObjectText::refusesTextThatIsNotObjectText()
{
    QFETCH(QByteArray, text);
    ObjectNode root;
    // A recognisable name put in before the read shows whether a refused text has altered the
    // caller's tree.
    root.name = QStringLiteral("Untouched");
    ReadError error;
    QVERIFY(!ObjectTextReader::read(text, &root, &error));
    QVERIFY(error.foreignFormat);
    QCOMPARE(error.message, QStringLiteral("El formato del listado no es reconocido por este programa."));
    QCOMPARE(root.name, QStringLiteral("Untouched"));
}

// Nothing here needs a window or fonts, so the test runs without a GUI application. The moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ObjectText)
#include "tst_objecttext.moc"
