/*
 * Saves in-memory tables as XML data packets and checks the bytes written. One test compares a
 * whole packet with a reference file, a table of small cases checks a single value under the two
 * sets of replacements, and the rest cover control characters, an empty table and a path that
 * cannot be written. Apart from the copy kept when the reference comparison fails, the files go to
 * a temporary folder that lasts as long as the test object.
 */
#include "core/data/guardarxml.h"
#include "core/data/tqnrxmemorydata.h"
#include "platform/text/formatsettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using data::Field;
using data::FieldType;

namespace {

// A file that cannot be opened gives an empty array, with no error of its own. The callers still
// fail on it, since empty data is neither well-formed XML nor equal to what they expect.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The reader finds a fault only when it reaches it, so the whole document is read. atEnd also
// turns true on an error, which ends the loop. The text in error is set only when the result is
// false.
bool wellFormed(const QByteArray &xml, QString *error)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        *error = QStringLiteral("%1 at %2:%3").arg(reader.errorString()).arg(reader.lineNumber()).arg(reader.columnNumber());
    return !reader.hasError();
}

// The ROW elements of a packet of one text field holding `value`.
QByteArray rowOf(const QString &value, ReemplazosXml reemplazos, const QString &dir)
{
    TqnRxMemoryData t;
    Field *f = t.addField(QStringLiteral("V"), FieldType::Memo);
    t.open();
    t.append();
    f->setAsString(value);
    t.post();
    const QString path = dir + QStringLiteral("/uno.xml");
    GuardarXMLDataSet(t, path, reemplazos);
    const QByteArray xml = readAll(path);
    // 9 is the length of "<ROWDATA>", so from is the first byte after the tag. A packet with
    // <ROWDATA><ROW V="au"/></ROWDATA> gives <ROW V="au"/>, and the field metadata before it stays
    // out of the comparison.
    const qsizetype from = xml.indexOf("<ROWDATA>") + 9;
    return xml.mid(from, xml.indexOf("</ROWDATA>") - from);
}

} // namespace

class tst_GuardarXML : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        text::setFormatSettings(text::FormatSettings()); // "." decimals in the float texts
        QVERIFY(m_dir.isValid());
    }

    // Every field type, values with the characters the packet replaces or escapes, a
    // midnight date and time, and a record whose fields are all empty.
    void packetMatchesTheReviewedFile()
    {
        // Three of the fields get an origin and the others none, and the first two records leave
        // different fields unset, so the packet shows both cases for each.
        TqnRxMemoryData t;
        Field *codigo = t.addField(QStringLiteral("CODIGO"), FieldType::String, 7);
        Field *nombre = t.addField(QStringLiteral("NOMBRE"), FieldType::String, 50);
        Field *unidades = t.addField(QStringLiteral("UNIDADES"), FieldType::SmallInt);
        Field *id = t.addField(QStringLiteral("ID"), FieldType::Integer);
        Field *activo = t.addField(QStringLiteral("ACTIVO"), FieldType::Boolean);
        Field *saldo = t.addField(QStringLiteral("SALDO"), FieldType::Float);
        Field *limite = t.addField(QStringLiteral("LIMITE"), FieldType::Currency);
        Field *alta = t.addField(QStringLiteral("ALTA"), FieldType::Date);
        Field *hora = t.addField(QStringLiteral("HORA"), FieldType::Time);
        Field *momento = t.addField(QStringLiteral("MOMENTO"), FieldType::DateTime);
        Field *notas = t.addField(QStringLiteral("NOTAS"), FieldType::Memo);
        Field *numero = t.addField(QStringLiteral("NUMERO"), FieldType::AutoInc);
        Field *grande = t.addField(QStringLiteral("GRANDE"), FieldType::LargeInt);
        codigo->setOrigin(QStringLiteral("CLIENTES.CODIGO"));
        nombre->setOrigin(QStringLiteral("CLIENTES.NOMBRE"));
        id->setOrigin(QStringLiteral("CLIENTES.IDCLIENTES"));
        t.open();

        t.append();
        codigo->setAsString(QStringLiteral("C001"));
        nombre->setAsString(QStringLiteral("Muñoz & Hijos <S.L.>"));
        id->setAsInteger(12);
        activo->setAsBoolean(true);
        saldo->setAsFloat(1234.5);
        alta->setAsDateTime(QDateTime(QDate(2016, 2, 3), QTime(0, 0)));
        hora->setAsDateTime(QDateTime(QDate(2016, 2, 3), QTime(14, 5, 9)));
        momento->setAsDateTime(QDateTime(QDate(2016, 2, 3), QTime(0, 0)));
        notas->setAsString(QStringLiteral("Línea 1\r\nLínea 2"));
        numero->setAsInteger(1);
        t.post();

        t.append();
        codigo->setAsString(QStringLiteral("C002"));
        nombre->setAsString(QStringLiteral("Peña \"La Ñora\" d'Alba"));
        unidades->setAsInteger(-3);
        activo->setAsBoolean(false);
        saldo->setAsFloat(-0.5);
        limite->setAsFloat(1500.25);
        momento->setAsDateTime(QDateTime(QDate(2016, 12, 31), QTime(23, 59, 58, 123)));
        notas->setAsString(QStringLiteral("Nº 5ª planta, Çaldera, ç, ä ë ï ö ü, ´acento` Ä"));
        numero->setAsInteger(2);
        // This is 2^53 + 1, the first whole number a double cannot hold. If the value passed
        // through a double on its way to the file, it would end in 992.
        grande->setAsLargeInt(9007199254740993LL);
        t.post();

        t.append();
        // Cleared by hand so that these are null whatever value a new record gives its number
        // fields.
        for (Field *f : {unidades, saldo, limite})
            f->clear();
        t.post();
        // Flags that would have refused the rows above; the packet only reports them.
        codigo->setRequired(true);
        id->setReadOnly(true);

        // Saving has to visit all three records. Starting from the middle one shows that the first
        // is not skipped and that the position is put back afterwards.
        t.setRecNo(2);
        const QString path = m_dir.filePath(QStringLiteral("paquete.xml"));
        t.GuardarXML(path);
        QCOMPARE(t.recNo(), 2);

        const QByteArray actual = readAll(path);
        QString error;
        QVERIFY2(wellFormed(actual, &error), qPrintable(error));
        const QString expectedPath =
            QStringLiteral(MIRANDEL_SOURCE_DIR "/tests/core/data/guardarxml/data/paquete.xml");
        // A missing reference makes the test fail, and it does so again on the next run, until
        // somebody puts the file in place.
        if (!QFile::exists(expectedPath)) {
            // Written to the build folder for review; never taken as the reference unread.
            QFile out(QStringLiteral(MIRANDEL_BINARY_DIR "/paquete.actual.xml"));
            if (out.open(QIODevice::WriteOnly))
                out.write(actual);
            QFAIL("missing data/paquete.xml; the packet written is in the build folder as paquete.actual.xml");
        }
        const QByteArray expected = readAll(expectedPath);
        if (actual != expected) {
            const QString beside = QStringLiteral(MIRANDEL_BINARY_DIR "/paquete.actual.xml");
            QFile out(beside);
            if (out.open(QIODevice::WriteOnly))
                out.write(actual);
            // Stops at the first byte that differs. If one packet is merely the start of the
            // other, it stops at the end of the shorter one.
            qsizetype i = 0;
            while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
                ++i;
            // Shows 80 bytes of both packets starting 30 before the difference: for byte 100 that
            // is 70 to 149, and for byte 10 it starts at 0. The cut goes by bytes, so it may fall
            // inside a UTF-8 character.
            QFAIL(qPrintable(QStringLiteral("packet differs from byte %1: ...%2... instead of ...%3... (written to %4)")
                                 .arg(i)
                                 .arg(QString::fromUtf8(actual.mid(qMax<qsizetype>(0, i - 30), 80)),
                                      QString::fromUtf8(expected.mid(qMax<qsizetype>(0, i - 30), 80)), beside)));
        }
    }

    void valuesAreReplacedThenEscaped_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("reemplazos");
        QTest::addColumn<QByteArray>("row");
        // The enumeration travels through the rows as an int and is turned back into ReemplazosXml
        // in the test.
        const int tabla = int(ReemplazosXml::Tabla);
        const int consulta = int(ReemplazosXml::Consulta);
        QTest::newRow("an ampersand does not break the packet") << "A & B" << tabla << QByteArray("<ROW V=\"A &amp; B\"/>");
        QTest::newRow("angle brackets") << "<b>" << tabla << QByteArray("<ROW V=\"&lt;b&gt;\"/>");
        QTest::newRow("double quote, table") << "a\"b" << tabla << QByteArray("<ROW V=\"a&quot;b\"/>");
        // Shows the order of the two steps: the double quote first becomes a single one, and that
        // is then escaped as &apos;. In the other order the result would be &quot;, as in the row
        // above.
        QTest::newRow("double quote becomes a single one, query") << "a\"b" << consulta << QByteArray("<ROW V=\"a&apos;b\"/>");
        QTest::newRow("accents become a quote") << "´`" << tabla << QByteArray("<ROW V=\"&apos;&apos;\"/>");
        QTest::newRow("acute vowels lose their accent") << "áéíóúÁÉÍÓÚ" << consulta << QByteArray("<ROW V=\"aeiouAEIOU\"/>");
        // The ampersand of the reference must not be escaped in its turn, or the file would hold
        // &amp;#170; and a reader would see the code and not the letter.
        QTest::newRow("ordinals as references, table") << "ªº" << tabla << QByteArray("<ROW V=\"&#170;&#186;\"/>");
        QTest::newRow("ordinals as letters, query") << "ªº" << consulta << QByteArray("<ROW V=\"ao\"/>");
        QTest::newRow("cedillas as references, table") << "Çç" << tabla << QByteArray("<ROW V=\"&#199;&#231;\"/>");
        QTest::newRow("cedillas as letters, query") << "Çç" << consulta << QByteArray("<ROW V=\"Cc\"/>");
        // This goes for the small letters; the capital Ä further down is written whole by the same
        // set.
        QTest::newRow("umlauts lose them in the table only") << "äü" << tabla << QByteArray("<ROW V=\"au\"/>");
        QTest::newRow("umlauts stay in the query") << "äü" << consulta << QByteArray("<ROW V=\"\xC3\xA4\xC3\xBC\"/>");
        // The carriage return and the line feed are replaced one by one, hence two blanks.
        QTest::newRow("line breaks become blanks in the table") << "a\r\nb" << tabla << QByteArray("<ROW V=\"a  b\"/>");
        QTest::newRow("other letters are written whole, in UTF-8") << "€Ä" << tabla << QByteArray("<ROW V=\"\xE2\x82\xAC\xC3\x84\"/>");
        // The length is given because the text holds a zero character, where a plain C string
        // would end. The literals are split because "\x01b" would be read as a single escape.
        QTest::newRow("control characters become blanks, table")
            << QString::fromUtf8("a\x01" "b\x1F" "c\x00" "d\x0B" "e\x0C", 10) << tabla << QByteArray("<ROW V=\"a b c d e \"/>");
        QTest::newRow("control characters become blanks, query; tab and line breaks stay")
            << QString::fromUtf8("\x07" "a\tb\r\nc\x1B", 8) << consulta << QByteArray("<ROW V=\" a\tb\r\nc \"/>");
    }
    void valuesAreReplacedThenEscaped()
    {
        QFETCH(QString, value);
        QFETCH(int, reemplazos);
        QFETCH(QByteArray, row);
        QCOMPARE(rowOf(value, ReemplazosXml(reemplazos), m_dir.path()), row);
    }

    // XML 1.0 does not allow most of the characters below 0x20, not even as references, so one
    // left in a value would make the packet unreadable. The 32 codes are tried inside a sized text
    // and alone in a memo, under both sets of replacements.
    void controlCharactersKeepThePacketWellFormed()
    {
        TqnRxMemoryData t;
        Field *nombre = t.addField(QStringLiteral("NOMBRE"), FieldType::String, 40);
        Field *notas = t.addField(QStringLiteral("NOTAS"), FieldType::Memo);
        t.open();
        for (char16_t c = 0; c < 0x20; ++c) {
            t.append();
            nombre->setAsString(QStringLiteral("x") + QChar(c) + QStringLiteral("y"));
            notas->setAsString(QString(QChar(c)));
            t.post();
        }
        QCOMPARE(t.recordCount(), 32);
        for (const ReemplazosXml r : {ReemplazosXml::Tabla, ReemplazosXml::Consulta}) {
            const QString path = m_dir.filePath(QStringLiteral("control.xml"));
            GuardarXMLDataSet(t, path, r);
            QString error;
            QVERIFY2(wellFormed(readAll(path), &error), qPrintable(error));
        }
    }

    void anEmptyTableGivesAnEmptyRowData()
    {
        TqnRxMemoryData t;
        t.addField(QStringLiteral("A"), FieldType::Integer);
        t.open();
        const QString path = m_dir.filePath(QStringLiteral("vacio.xml"));
        t.GuardarXML(path);
        // The empty element is written as an opening and a closing tag, not as a single
        // <ROWDATA/>. rowOf looks for those same two tags.
        QVERIFY(readAll(path).endsWith("<ROWDATA></ROWDATA></DATAPACKET>"));
    }

    // The folder does not exist, so the file cannot be created. The error has to reach the caller
    // as an exception; its exact type is left open.
    void anUnwritableFileIsReported()
    {
        TqnRxMemoryData t;
        t.addField(QStringLiteral("A"), FieldType::Integer);
        t.open();
        QVERIFY_THROWS_EXCEPTION(std::exception, t.GuardarXML(m_dir.filePath(QStringLiteral("no/existe/x.xml"))));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(tst_GuardarXML)
#include "tst_guardarxml.moc"
