/*
 * Checks a 468-byte catalogue record in both directions. Reading is tested on blocks that
 * registroManual puts together without the writer, and writing on literal bytes at literal
 * offsets, so a mistake made alike in leer and escribir cannot cancel itself out. A round trip
 * then joins the two halves, and further cases cover lengths beyond a field's room and a block of
 * the wrong size. The tests share no state and can run in any order.
 */
#include "core/upgrade/registrocatalogo.h"

#include <QtTest>

namespace {

//! A record assembled byte by byte at the documented offsets, independent of the writer.
QByteArray registroManual(const QByteArray &nombre, const QByteArray &fichero, const QByteArray &observaciones,
                          QByteArray tipoLE, char privado, int longitudNombre = -1)
{
    // Starting from zeros leaves the unused tail of each text field, and the three bytes after the
    // flag at 464, as zero padding.
    QByteArray b(468, '\0');
    // Writes a length byte at pos and the text from pos + 1. A longitud of zero or more replaces
    // the true length without touching the text, which is how a damaged record is made. The text
    // itself is not cut here, so callers must keep it within its field.
    const auto poner = [&](int pos, const QByteArray &texto, int longitud) {
        b[pos] = char(longitud < 0 ? texto.size() : longitud);
        for (int i = 0; i < texto.size(); ++i)
            b[pos + 1 + i] = texto.at(i);
    };
    poner(0, "Albaranes de venta", -1);
    // Each field starts where the one before ends: the name has its length at 51 and 50 bytes of
    // text at 52 to 101, so the file name starts at 102. In the same way the 104 bytes of
    // observations from 356 end just before the type at 460.
    poner(51, nombre, longitudNombre);
    poner(102, fichero, -1);
    poner(203, "RxDatosSeleccion", -1);
    poner(254, "Ventas\\Albaranes", -1);
    poner(355, observaciones, -1);
    // The type is stored least significant byte first, and tipoLE must hold at least four bytes.
    for (int i = 0; i < 4; ++i)
        b[460 + i] = tipoLE.at(i);
    b[464] = privado;
    return b;
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test: it
// fills the table for the slot of the same name without the suffix, which then runs once per row.
class TestRegistroCatalogo : public QObject
{
    Q_OBJECT

private slots:
    void leeLosCamposEnSusPosiciones_data();
    void leeLosCamposEnSusPosiciones();
    void unaLongitudMayorQueElCampoSeCorta();
    void escribirYLeerDevuelveLoMismo_data();
    void escribirYLeerDevuelveLoMismo();
    void escribeLosBytesDocumentados();
    void unTextoDemasiadoLargoSeCortaAlEscribir();
    void unBloqueDeOtroTamanoSeRechaza();
};

void TestRegistroCatalogo::leeLosCamposEnSusPosiciones_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<QString>("observaciones");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("privado");

    // The bytes 98 21 00 00 read as 0x2198, which is 8600. The explicit size of 4 is needed
    // because QByteArray would otherwise end the literal at its first zero byte.
    QTest::newRow("a plain template of type 8600")
        << registroManual("Albaran simple", "Albaran simple.QR2", "Plantilla", QByteArray("\x98\x21\0\0", 4), 1)
        << QStringLiteral("Albaran simple") << QStringLiteral("Albaran simple.QR2") << QStringLiteral("Plantilla")
        << 8600 << true;
    // The literal is split after \xf1 because the following "a" is a hex digit and would be taken
    // into the escape. The type is 0x2346, or 9030.
    QTest::newRow("Windows-1252 bytes become euro sign, curly quotes and eñe")
        << registroManual("Precios \x80 \x93oferta\x94", "Precios \x80.QR2", "Espa\xf1" "a", QByteArray("\x46\x23\0\0", 4), 0)
        << QStringLiteral("Precios € “oferta”") << QStringLiteral("Precios €.QR2") << QStringLiteral("España")
        << 9030 << false;
    QTest::newRow("the observations field holds 104 characters")
        << registroManual("Largo", "Largo.QR2", QByteArray(104, 'x'), QByteArray("\x01\0\0\0", 4), 0)
        << QStringLiteral("Largo") << QStringLiteral("Largo.QR2") << QString(104, QLatin1Char('x')) << 1 << false;
    // FE FF FF FF is -2 in two's complement; read as unsigned it would be 4294967294.
    QTest::newRow("a negative type is read as signed")
        << registroManual("Negativo", "Negativo.QR2", "", QByteArray("\xfe\xff\xff\xff", 4), 0)
        << QStringLiteral("Negativo") << QStringLiteral("Negativo.QR2") << QString() << -2 << false;
    QTest::newRow("any non-zero flag byte is a template")
        << registroManual("Marca", "Marca.QR2", "", QByteArray("\x0a\0\0\0", 4), 2)
        << QStringLiteral("Marca") << QStringLiteral("Marca.QR2") << QString() << 10 << true;
}

void TestRegistroCatalogo::leeLosCamposEnSusPosiciones()
{
    QFETCH(QByteArray, bytes);
    const RegistroCatalogo r = RegistroCatalogo::leer(bytes);
    QTEST(r.nombre, "nombre");
    QTEST(r.fichero, "fichero");
    QTEST(r.observaciones, "observaciones");
    // The cast matches the table's int column, since QTEST needs both sides to have the same type.
    QTEST(int(r.tipo), "tipo");
    QTEST(r.privado, "privado");
    // registroManual writes these three texts the same for every row, so they are checked here and
    // not through the table.
    QCOMPARE(r.nombreTipo, QStringLiteral("Albaranes de venta"));
    QCOMPARE(r.dataSetPrincipal, QStringLiteral("RxDatosSeleccion"));
    QCOMPARE(r.rutaMenu, QStringLiteral("Ventas\\Albaranes"));
}

void TestRegistroCatalogo::unaLongitudMayorQueElCampoSeCorta()
{
    // A damaged length byte must not pull in the next field's bytes.
    const QByteArray bytes = registroManual(QByteArray(50, 'n'), "F.QR2", "", QByteArray("\x01\0\0\0", 4), 0, 200);
    // The length byte says 200 for a field of 50. Taken at its word, the name would run from 52 to
    // 251, over the file name and the field after it.
    const RegistroCatalogo r = RegistroCatalogo::leer(bytes);
    QCOMPARE(r.nombre, QString(50, QLatin1Char('n')));
    QCOMPARE(r.fichero, QStringLiteral("F.QR2"));
}

void TestRegistroCatalogo::escribirYLeerDevuelveLoMismo_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("observaciones");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("privado");

    QTest::newRow("accents and Windows-1252 signs") << QStringLiteral("Facturación € – Œ™") << QStringLiteral("Año “nuevo”")
                                                     << 9106 << true;
    // Ñ in lower case takes one byte in Windows-1252, so 50 characters fill the 50 bytes exactly.
    // The file name made from it has 54 characters.
    QTest::newRow("a name of 50 characters") << QString(50, QChar(0x00F1)) << QString() << 620 << false;
    QTest::newRow("104 characters of observations") << QStringLiteral("Obs") << QString(104, QLatin1Char('o'))
                                                     << 32767 << false;
    QTest::newRow("the lowest type") << QStringLiteral("Min") << QString() << int(INT32_MIN) << true;
}

void TestRegistroCatalogo::escribirYLeerDevuelveLoMismo()
{
    QFETCH(QString, nombre);
    QFETCH(QString, observaciones);
    QFETCH(int, tipo);
    QFETCH(bool, privado);

    RegistroCatalogo r;
    r.nombreTipo = QStringLiteral("Tipo");
    r.nombre = nombre;
    r.fichero = nombre + QStringLiteral(".QR2");
    r.dataSetPrincipal = QStringLiteral("tEmpresas");
    r.rutaMenu = QStringLiteral("Menú\\Listados");
    r.observaciones = observaciones;
    r.tipo = tipo;
    r.privado = privado;

    const QByteArray bytes = r.escribir();
    // The size is checked first because leer throws on a block of another size.
    QCOMPARE(bytes.size(), RegistroCatalogo::Tamano);
    const RegistroCatalogo leido = RegistroCatalogo::leer(bytes);
    QCOMPARE(leido.nombreTipo, r.nombreTipo);
    QCOMPARE(leido.nombre, r.nombre);
    QCOMPARE(leido.fichero, r.fichero.left(RegistroCatalogo::CapFichero));
    QCOMPARE(leido.dataSetPrincipal, r.dataSetPrincipal);
    QCOMPARE(leido.rutaMenu, r.rutaMenu);
    QCOMPARE(leido.observaciones, r.observaciones);
    QCOMPARE(leido.tipo, r.tipo);
    QCOMPARE(leido.privado, r.privado);
}

void TestRegistroCatalogo::escribeLosBytesDocumentados()
{
    RegistroCatalogo r;
    r.nombre = QStringLiteral("€a");
    r.fichero = QStringLiteral("x.QR2");
    r.observaciones = QStringLiteral("ñ");
    r.tipo = 8650;
    r.privado = true;
    const QByteArray b = r.escribir();
    // The euro sign is the single byte 0x80, so the length is 2. The literal is split to keep "a"
    // out of the hex escape.
    QCOMPARE(b.mid(51, 3), QByteArray("\x02\x80" "a"));
    QCOMPARE(b.mid(102, 6), QByteArray("\x05x.QR2"));
    QCOMPARE(b.mid(355, 2), QByteArray("\x01\xf1"));
    // 8650 is 0x21CA, written as CA 21 00 00.
    QCOMPARE(b.mid(460, 4), QByteArray("\xca\x21\0\0", 4));
    QCOMPARE(b.mid(464, 4), QByteArray("\x01\0\0\0", 4));
    QCOMPARE(b.at(0), '\0'); // empty type name: length 0
    // The name's two characters take bytes 52 and 53; everything from 54 to the next field must be
    // zero.
    QCOMPARE(b.mid(54, 102 - 54), QByteArray(102 - 54, '\0'));
}

void TestRegistroCatalogo::unTextoDemasiadoLargoSeCortaAlEscribir()
{
    RegistroCatalogo r;
    r.nombre = QString(60, QLatin1Char('n'));
    r.observaciones = QString(110, QLatin1Char('o'));
    const QByteArray b = r.escribir();
    QCOMPARE(int(static_cast<unsigned char>(b.at(51))), 50);
    QCOMPARE(int(static_cast<unsigned char>(b.at(355))), 104);
    const RegistroCatalogo leido = RegistroCatalogo::leer(b);
    QCOMPARE(leido.nombre, QString(50, QLatin1Char('n')));
    QCOMPARE(leido.observaciones, QString(104, QLatin1Char('o')));
    // The type was left at its default. Uncut, the 110 characters of observations would run from
    // 356 to 465 and overwrite it.
    QCOMPARE(leido.tipo, 0);
}

void TestRegistroCatalogo::unBloqueDeOtroTamanoSeRechaza()
{
    // One byte short of a record is enough to be refused.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RegistroCatalogo::leer(QByteArray(467, '\0')));
}

QTEST_APPLESS_MAIN(TestRegistroCatalogo)
#include "tst_registrocatalogo.moc"
