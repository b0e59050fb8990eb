/*
 * Runs report listing packages through ImportacionListados and checks what reaches the LISTADOS
 * table, the progress window and the user's messages. Before a test slot runs, init builds a fresh
 * database, program folder and message recorder. The test then seeds old rows with
 * insertarListado, describes a package as entrada records and has escribirPaquete put it on disk.
 * Actualizar_FL imports the package by name, and the assertions read the rows back. Together the
 * tests fix two rules: a package is stored for each group of companies, and a package with one bad
 * layout or record changes nothing.
 */
#include "tests/core/upgrade/apoyoactualizacion.h"

#include "core/upgrade/importacionlistados.h"
#include "platform/log/registro.h"
#include "tests/support/presentadorgrabador.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace apoyo;

class TestImportacionListados : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void losFicherosSeCuentanConSusSubcarpetas();
    void unNombreDeFicheroSeBuscaSinDistinguirMayusculas_data();
    void unNombreDeFicheroSeBuscaSinDistinguirMayusculas();

    void lasPlantillasDeUnTipoSeBorranUnaSolaVez();
    void cadaGrupoDeEmpresasRecibeLosListadosDelPaquete();
    void unNombreDeOtroTipoSeSobrescribeYConservaSuGrupo();
    void unaPlantillaDelMismoTipoSeBorraYSeInsertaDeNuevo();
    void losNombresQueSoloDifierenEnMayusculasSonListadosDistintos();
    void unaFilaNuevaLlevaLosDatosDelRegistroYElLayoutEntero();
    void sinUsuarioAdministradorSeGuardaCero();
    void elProgresoMuestraCadaRegistroYAvanza();
    void unCatalogoVacioAbreYCierraLaVentana();
    void sinCatalogoNoSeImportaNadaYNoSeCreaElFichero();
    void sinCarpetaDePaqueteNoPasaNada();
    void unLayoutQueFaltaDetieneElPaqueteSinBorrarNada();
    void unNombreDeLayoutQueSaleDeLaCarpetaNoSeLee_data();
    void unNombreDeLayoutQueSaleDeLaCarpetaNoSeLee();
    void unRegistroIncompletoDetieneElPaqueteConUnAviso();
    void unLayoutCortadoNoGuardaNadaDelPaquete_data();
    void unLayoutCortadoNoGuardaNadaDelPaquete();

private:
    int importar(const QList<EntradaPaquete> &entradas, const QString &paquete = QStringLiteral("L_15115"));
    QVariantList listado(const QString &nombre);

    // Created anew by init for each test function and data row, so rows left by one import can't
    // reach the next.
    std::unique_ptr<BaseDatosPrueba> m_bd;
    std::unique_ptr<QTemporaryDir> m_programa;
    std::unique_ptr<QTemporaryDir> m_datos;
    std::unique_ptr<PresentadorGrabador> m_mensajes;
    // Held by value, so it lives as long as the test object. Its calls would pile up from test to
    // test if init didn't clear them.
    ProgresoGrabador m_progreso;
};

void TestImportacionListados::init()
{
    m_bd = std::make_unique<BaseDatosPrueba>();
    m_programa = std::make_unique<QTemporaryDir>();
    m_datos = std::make_unique<QTemporaryDir>();
    // registro must point at a folder that already exists, so this follows the creation of
    // m_datos.
    registro::setCarpeta(m_datos->path());
    // The recorder has to exist before an import starts, since the tests read the messages back
    // from it.
    m_mensajes = std::make_unique<PresentadorGrabador>();
    m_progreso.llamadas.clear();
}

void TestImportacionListados::cleanup()
{
    m_mensajes.reset();
    m_bd.reset();
    // m_datos isn't reset here: its folder is deleted when the next init assigns a new one, which
    // happens before setCarpeta is called again. Clearing the path now keeps registro from
    // pointing at a deleted folder in between.
    registro::setCarpeta({});
}

// Writes the package, imports it and returns the number of messages recorded so far in this test,
// so 0 means that the import had nothing to report. The result of Actualizar_FL is dropped; tests
// that need it build the importer themselves.
int TestImportacionListados::importar(const QList<EntradaPaquete> &entradas, const QString &paquete)
{
    escribirPaquete(m_programa->path(), paquete, entradas);
    ImportacionListados imp(*m_bd->bd, *m_bd->ibTransaccion, m_programa->path(), 1, m_progreso);
    imp.Actualizar_FL(paquete);
    return m_mensajes->mensajes.size();
}

// Returns the columns of the row with this name in group 1, in the order id, type, PRIVADO, group,
// layout. The group filter is needed because an import stores the same name once per group.
QVariantList TestImportacionListados::listado(const QString &nombre)
{
    const QList<QVariantList> r = filas(*m_bd->bd,
                                        QStringLiteral("SELECT IDLISTADOS, TIPOLISTADO, PRIVADO, GRUPOEMPRESAS, LISTADO "
                                                       "FROM LISTADOS WHERE NOMBRE = :N AND GRUPOEMPRESAS = 1"),
                                        {{QStringLiteral("N"), nombre}});
    // None or several rows give an empty list. Callers read it with value(n), which then yields an
    // invalid QVariant, so a missing row fails the comparison instead of indexing out of range.
    return r.size() == 1 ? r.first() : QVariantList();
}

void TestImportacionListados::losFicherosSeCuentanConSusSubcarpetas()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("a/b"));
    // Four files at three depths, one with a leading dot. Unix treats that one as hidden, and a
    // directory listing skips such files unless asked for them.
    for (const QString &f : {QStringLiteral("uno"), QStringLiteral("a/dos"), QStringLiteral("a/b/tres"),
                             QStringLiteral("a/b/.oculto")}) {
        QFile file(QDir(dir.path()).filePath(f));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // 1 in the root, 1 in a and 2 in a/b make 4. The folders a and a/b add nothing to the count.
    QCOMPARE(ImportacionListados::ContarFicheros(dir.path()), 4);
}

void TestImportacionListados::unNombreDeFicheroSeBuscaSinDistinguirMayusculas_data()
{
    QTest::addColumn<QString>("pedido");
    QTest::addColumn<QString>("encontrado");
    QTest::newRow("the exact name") << QStringLiteral("Ventas.QR2") << QStringLiteral("Ventas.QR2");
    QTest::newRow("another case") << QStringLiteral("VENTAS.qr2") << QStringLiteral("Ventas.QR2");
    QTest::newRow("a lower-case file for a capitalised name") << QStringLiteral("Compras.QR2") << QStringLiteral("compras.qr2");
    // INFORME.QR2 and Informe.QR2 both exist and match either request when case is ignored. Asking
    // for each in turn shows that the exact name wins whatever order the folder is listed in. The
    // pair needs a file system that tells case apart.
    QTest::newRow("the exact name wins over another case, upper") << QStringLiteral("INFORME.QR2") << QStringLiteral("INFORME.QR2");
    QTest::newRow("the exact name wins over another case, mixed") << QStringLiteral("Informe.QR2") << QStringLiteral("Informe.QR2");
    QTest::newRow("no such file") << QStringLiteral("Cobros.QR2") << QString();
    // The folder on disk is "sub", which matches when case is ignored, so only the check that the
    // entry is a file can reject it.
    QTest::newRow("a folder is not a layout") << QStringLiteral("SUB") << QString();
}

void TestImportacionListados::unNombreDeFicheroSeBuscaSinDistinguirMayusculas()
{
    QFETCH(QString, pedido);
    QFETCH(QString, encontrado);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("sub"));
    for (const QString &f : {QStringLiteral("Ventas.QR2"), QStringLiteral("compras.qr2"), QStringLiteral("Informe.QR2"),
                             QStringLiteral("INFORME.QR2")}) {
        QFile file(QDir(dir.path()).filePath(f));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString r = ImportacionListados::BuscarFichero(dir.path(), pedido);
    // BuscarFichero returns a path carrying the name as it is on disk, not as requested: asking
    // for "VENTAS.qr2" must give "Ventas.QR2". An empty path means not found.
    QCOMPARE(r.isEmpty() ? QString() : QFileInfo(r).fileName(), encontrado);
}

void TestImportacionListados::lasPlantillasDeUnTipoSeBorranUnaSolaVez()
{
    insertarListado(*m_bd->bd, QStringLiteral("Vieja 8600 a"), 8600, 1);
    insertarListado(*m_bd->bd, QStringLiteral("Vieja 8600 b"), 8600, 1, 2);
    insertarListado(*m_bd->bd, QStringLiteral("Vieja 9030"), 9030, 1);
    // The fourth argument is what differs here: the rows with 1 are deleted along with their type,
    // while this one with 0 is the user's own and must survive an import of type 8600.
    insertarListado(*m_bd->bd, QStringLiteral("Propia 8600"), 8600, 0);

    // The 9030 record sits between the two of 8600 on purpose. An import that only compared each
    // type with the previous record's would delete 8600 again at the third record.
    QCOMPARE(importar({entrada(QStringLiteral("Nueva 8600 a"), 8600, true, "A"),
                       entrada(QStringLiteral("Nueva 9030"), 9030, true, "C"),
                       entrada(QStringLiteral("Nueva 8600 b"), 8600, true, "B")}),
             0);

    // A second deletion at the second 8600 record would have taken "Nueva 8600 a" with it.
    QCOMPARE(columna(*m_bd->bd, QStringLiteral("SELECT NOMBRE || ' @' || GRUPOEMPRESAS FROM LISTADOS "
                                               "ORDER BY NOMBRE, GRUPOEMPRESAS")),
             (QVariantList{QStringLiteral("Nueva 8600 a @1"), QStringLiteral("Nueva 8600 a @2"),
                           QStringLiteral("Nueva 8600 b @1"), QStringLiteral("Nueva 8600 b @2"),
                           QStringLiteral("Nueva 9030 @1"), QStringLiteral("Nueva 9030 @2"),
                           QStringLiteral("Propia 8600 @1")}));
}

void TestImportacionListados::cadaGrupoDeEmpresasRecibeLosListadosDelPaquete()
{
    // The sample data has the groups 1 and 2; a third group has no listings at all yet.
    ejecutar(*m_bd->bd, QStringLiteral("INSERT INTO GRUPOSEMPRESAS (IDGRUPOSEMPRESAS, CODIGO, NOMBRE) "
                                       "VALUES (7, 'G7', 'Grupo siete')"));
    insertarListado(*m_bd->bd, QStringLiteral("Plantilla vieja"), 8600, 1, 1);
    insertarListado(*m_bd->bd, QStringLiteral("Plantilla vieja"), 8600, 1, 2);
    // An own listing of group 2 with the name of an incoming record but another type. Its id is
    // kept to prove later that the row was updated and not replaced by a new one.
    const int propioDelDos = insertarListado(*m_bd->bd, QStringLiteral("Albarán"), 100, 0, 2);

    QCOMPARE(importar({entrada(QStringLiteral("Albarán"), 8600, true, "A"),
                       entrada(QStringLiteral("Factura"), 8600, false, "F")}),
             0);

    const QList<QVariantList> r = filas(*m_bd->bd, QStringLiteral(
        "SELECT GRUPOEMPRESAS, NOMBRE, TIPOLISTADO, PRIVADO, LISTADO, IDLISTADOS FROM LISTADOS "
        "ORDER BY GRUPOEMPRESAS, NOMBRE"));
    // Two records in three groups give 6 rows, so both old templates are gone and group 2's
    // "Albarán" wasn't doubled. With this ordering index 2 is the "Albarán" of group 2.
    QCOMPARE(r.size(), 6);
    const QStringList esperadas{QStringLiteral("1 Albarán 8600 1 A"), QStringLiteral("1 Factura 8600 0 F"),
                                QStringLiteral("2 Albarán 8600 1 A"), QStringLiteral("2 Factura 8600 0 F"),
                                QStringLiteral("7 Albarán 8600 1 A"), QStringLiteral("7 Factura 8600 0 F")};
    for (int i = 0; i < r.size(); ++i) {
        // Folds a row into one line of group, name, type, PRIVADO and layout letter. A layout that
        // matches neither test content is printed as it is, so a failure shows what was really
        // stored.
        QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(r[i][0].toInt())
                     .arg(r[i][1].toString())
                     .arg(r[i][2].toInt())
                     .arg(r[i][3].toInt())
                     .arg(r[i][4].toByteArray() == layoutDePrueba("A") ? QStringLiteral("A")
                          : r[i][4].toByteArray() == layoutDePrueba("F") ? QStringLiteral("F")
                                                                         : r[i][4].toString()),
                 esperadas[i]);
    }
    // Group 2's own listing of that name is replaced in place, not doubled.
    QCOMPARE(r[2][5].toInt(), propioDelDos);
}

void TestImportacionListados::unNombreDeOtroTipoSeSobrescribeYConservaSuGrupo()
{
    const int id = insertarListado(*m_bd->bd, QStringLiteral("Resumen"), 100, 0, 2);
    // The stored row has type 100 and the record type 8620, so the deletion by type doesn't reach
    // it and the name match decides: the row is overwritten.
    importar({entrada(QStringLiteral("Resumen"), 8620, false, "nuevo")});

    const QList<QVariantList> r = filas(*m_bd->bd, QStringLiteral(
        "SELECT IDLISTADOS, TIPOLISTADO, GRUPOEMPRESAS, GENERADOR, USUARIOMODIFICACION, FECHAMODIFICACION, "
        "FECHAALTA, LISTADO FROM LISTADOS WHERE GRUPOEMPRESAS = 2"));
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0][0].toInt(), id);
    QCOMPARE(r[0][1].toInt(), 8620);
    // The group is not taken from the session: a row of group 2 stays there after the overwrite.
    QCOMPARE(r[0][2].toInt(), 2);
    QCOMPARE(r[0][3].toInt(), 1);
    QCOMPARE(r[0][4].toInt(), 1); // SYSDBA of the sample data
    QVERIFY(r[0][5].toDateTime().isValid());
    // An overwrite stamps only the modification fields. FECHAALTA was null in the seeded row and
    // must still be null.
    QVERIFY(!r[0][6].isValid());
    QCOMPARE(r[0][7].toByteArray(), layoutDePrueba("nuevo"));
    // The session's group had none of that name: it gets its own.
    QCOMPARE(listado(QStringLiteral("Resumen")).value(1).toInt(), 8620);
}

void TestImportacionListados::unaPlantillaDelMismoTipoSeBorraYSeInsertaDeNuevo()
{
    // Same name and same type as the record, so this template is deleted with its type before the
    // record is stored. Nothing is left to overwrite, and the record comes in as a new row, unlike
    // the case where the types differ.
    const int id = insertarListado(*m_bd->bd, QStringLiteral("Plantilla"), 8650, 1, 2);
    importar({entrada(QStringLiteral("Plantilla"), 8650, true, "nueva")});

    const QList<QVariantList> r = filas(*m_bd->bd, QStringLiteral(
        "SELECT IDLISTADOS, GRUPOEMPRESAS, FECHAALTA, FECHAMODIFICACION FROM LISTADOS ORDER BY GRUPOEMPRESAS"));
    QCOMPARE(r.size(), 2);
    for (int i = 0; i < r.size(); ++i) {
        // The id and the two dates tell an insert from an update: a new row has a new id, a
        // FECHAALTA and no FECHAMODIFICACION.
        QVERIFY(r[i][0].toInt() != id);
        QCOMPARE(r[i][1].toInt(), i + 1); // new rows in each group, the deleted row's among them
        QVERIFY(r[i][2].toDateTime().isValid());
        QVERIFY(!r[i][3].isValid());
    }
}

void TestImportacionListados::losNombresQueSoloDifierenEnMayusculasSonListadosDistintos()
{
    insertarListado(*m_bd->bd, QStringLiteral("ventas"), 100, 0);
    importar({entrada(QStringLiteral("Ventas"), 100, false, "nuevo")});
    // "anterior" is the content insertarListado stores when none is given, so finding it shows
    // that the import of "Ventas" didn't touch "ventas".
    QCOMPARE(listado(QStringLiteral("ventas")).value(4).toString(), QStringLiteral("anterior"));
    QCOMPARE(listado(QStringLiteral("Ventas")).value(4).toByteArray(), layoutDePrueba("nuevo"));
}

void TestImportacionListados::unaFilaNuevaLlevaLosDatosDelRegistroYElLayoutEntero()
{
    // A layout of more than 100 KB with Windows-1252 bytes goes into the blob byte for byte.
    QByteArray layout = "object qrListado: TMRReport\r\n  Caption = 'Precios \x80'\r\n";
    // Grows the text in small lines to at least 150 * 1024 = 153600 bytes. The bytes 0x80 and
    // 0xED, as placed here, are not valid UTF-8, so a layout that was treated as text on its way
    // to the blob would come back changed.
    while (layout.size() < 150 * 1024)
        layout += "  Hint = 'l\xednea'\r\n";
    layout += "end\r\n";
    // 104 characters that take one byte each in Windows-1252 and two in UTF-8, so a length counted
    // in the wrong unit would cut the text.
    const QString obs(104, QChar(0x00F1));
    // The curly quotes and the euro sign exist in Windows-1252 but not in Latin-1, so confusing
    // the two encodings would spoil the name.
    const QString nombre = QStringLiteral("Tarifa “€”");
    // One second of slack on either side keeps a rounded timestamp inside the bounds.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    importar({entrada(nombre, 9106, true, layout, obs)});
    const QDateTime despues = QDateTime::currentDateTime().addSecs(1);

    // Read through fb::Statement and not with filas, so that bytes, dates and nulls are checked
    // with their own accessors. The transaction starts after the import and so sees its rows.
    fb::Transaction tr(*m_bd->bd);
    tr.start();
    fb::Statement st(*m_bd->bd);
    st.prepare(tr, QStringLiteral("SELECT NOMBRE, LISTADO, OBSERVACIONES, TIPOLISTADO, GENERADOR, PRIVADO, "
                                  "GRUPOEMPRESAS, USUARIOALTA, FECHAALTA, USUARIOMODIFICACION, FECHAMODIFICACION "
                                  "FROM LISTADOS ORDER BY GRUPOEMPRESAS"));
    st.execute(tr);
    for (const int grupo : {1, 2}) {
        QVERIFY(st.fetch());
        QCOMPARE(st.asString(0), nombre);
        QCOMPARE(st.asBytes(1), layout);
        QCOMPARE(st.asString(2), obs);
        QCOMPARE(st.asInt(3), 9106);
        QCOMPARE(st.asInt(4), 1);
        QCOMPARE(st.asInt(5), 1);
        QCOMPARE(st.asInt(6), grupo);
        QCOMPARE(st.asInt(7), 1);
        QVERIFY(st.asDateTime(8) >= antes && st.asDateTime(8) <= despues); // made by the import
        QVERIFY(st.isNull(9));
        QVERIFY(st.isNull(10));
    }
    // One row for each of the two groups and no more.
    QVERIFY(!st.fetch());
}

void TestImportacionListados::sinUsuarioAdministradorSeGuardaCero()
{
    // With the user renamed, the lookup of SYSDBA finds nobody. The import must go on and store 0
    // as the author, where the sample data otherwise gives 1.
    ejecutar(*m_bd->bd, QStringLiteral("UPDATE USUARIOS SET USUARIO = 'ADMIN' WHERE USUARIO = 'SYSDBA'"));
    importar({entrada(QStringLiteral("Uno"), 1, false, "x")});
    // contar reads a column value here, not a number of rows.
    QCOMPARE(contar(*m_bd->bd, QStringLiteral("SELECT USUARIOALTA FROM LISTADOS")), 0);
}

void TestImportacionListados::elProgresoMuestraCadaRegistroYAvanza()
{
    const QString largo = QString(50, QLatin1Char('L'));
    importar({entrada(QStringLiteral("Primero"), 1, false, "1"), entrada(largo, 1, false, "2")});
    const QString cabecera = QStringLiteral("ACTUALIZANDO LISTADOS:\r\n\r\n");
    // The text of a record is shown before the bar advances past it. The header has 22 + 4 = 26
    // characters and the long name 50, which makes 76, so the name just fits and left(76) keeps it
    // whole.
    QCOMPARE(m_progreso.llamadas,
             (QStringList{QStringLiteral("abrir 2"), QStringLiteral("mensaje ") + cabecera + QStringLiteral("Primero"),
                          QStringLiteral("avanzar 1"),
                          QStringLiteral("mensaje ") + (cabecera + largo).left(76), QStringLiteral("avanzar 2"),
                          QStringLiteral("cerrar")}));
}

void TestImportacionListados::unCatalogoVacioAbreYCierraLaVentana()
{
    insertarListado(*m_bd->bd, QStringLiteral("Plantilla"), 8600, 1);
    QCOMPARE(importar({}), 0);
    QCOMPARE(m_progreso.llamadas, (QStringList{QStringLiteral("abrir 0"), QStringLiteral("cerrar")}));
    // Templates are deleted only for the types that the records name. Without records, type 8600
    // keeps its template.
    QCOMPARE(contar(*m_bd->bd, QStringLiteral("SELECT COUNT(*) FROM LISTADOS")), 1);
}

void TestImportacionListados::sinCatalogoNoSeImportaNadaYNoSeCreaElFichero()
{
    // The last argument leaves the catalogue out, so the folder holds a layout that no record
    // describes.
    const QString carpeta = escribirPaquete(m_programa->path(), QStringLiteral("L_15115"),
                                            {entrada(QStringLiteral("Suelto"), 1, false, "x")}, true);
    ImportacionListados imp(*m_bd->bd, *m_bd->ibTransaccion, m_programa->path(), 1, m_progreso);
    imp.Actualizar_FL(QStringLiteral("L_15115"));
    // The window is still opened, and closed again, but no record means no message and no advance
    // in between.
    QCOMPARE(m_progreso.llamadas, (QStringList{QStringLiteral("abrir 1"), QStringLiteral("cerrar")}));
    QCOMPARE(contar(*m_bd->bd, QStringLiteral("SELECT COUNT(*) FROM LISTADOS")), 0);
    // Opening the missing catalogue in a mode that can write would create it as an empty file, and
    // the package would then look like one with no listings.
    QVERIFY(!QFile::exists(QDir(carpeta).filePath(QStringLiteral("Listados.QRX"))));
    QVERIFY(m_mensajes->mensajes.isEmpty());
}

void TestImportacionListados::sinCarpetaDePaqueteNoPasaNada()
{
    ImportacionListados imp(*m_bd->bd, *m_bd->ibTransaccion, m_programa->path(), 1, m_progreso);
    // This package was never written. The import must return before it opens the window, so not
    // even "abrir" is recorded.
    imp.Actualizar_FL(QStringLiteral("L_14944"));
    QVERIFY(m_progreso.llamadas.isEmpty());
    QVERIFY(m_mensajes->mensajes.isEmpty());
}

// A missing layout stops the package before anything is stored: its type's templates are not
// deleted, and the version is left to be imported again once the package is mended.
void TestImportacionListados::unLayoutQueFaltaDetieneElPaqueteSinBorrarNada()
{
    insertarListado(*m_bd->bd, QStringLiteral("Plantilla 700"), 700, 1);
    EntradaPaquete sinFichero = entrada(QStringLiteral("Falta"), 700, true, {});
    // Resetting contenido keeps the record in the catalogue but writes no layout file for it.
    sinFichero.contenido.reset();
    EntradaPaquete otroCaso = entrada(QStringLiteral("Mayúsculas"), 800, false, "M");
    // On disk the name differs from the record's only in case, including the accented Ú. It has to
    // be found, so the single message is about "Falta" alone.
    otroCaso.nombreEnDisco = QStringLiteral("MAYÚSCULAS.qr2");

    escribirPaquete(m_programa->path(), QStringLiteral("L_15115"),
                    {entrada(QStringLiteral("Antes"), 1, false, "A"), sinFichero, otroCaso});
    ImportacionListados imp(*m_bd->bd, *m_bd->ibTransaccion, m_programa->path(), 1, m_progreso);
    // False tells the caller that the package was not imported. importar doesn't pass this result
    // on, hence the direct call.
    QVERIFY(!imp.Actualizar_FL(QStringLiteral("L_15115")));

    // "Antes" comes first and has a good layout, yet it isn't stored either: the missing file is
    // noticed before the first write.
    QCOMPARE(columna(*m_bd->bd, QStringLiteral("SELECT NOMBRE FROM LISTADOS WHERE GRUPOEMPRESAS = 1 ORDER BY NOMBRE")),
             (QVariantList{QStringLiteral("Plantilla 700")}));
    QCOMPARE(m_mensajes->mensajes.size(), 1);
    const QString texto = m_mensajes->mensajes[0].texto;
    QVERIFY2(texto.contains(QStringLiteral("\"Falta.QR2\"")) && texto.contains(QStringLiteral("\"Falta\"")), qPrintable(texto));
    // The window has to be closed on the failing path too.
    QCOMPARE(m_progreso.llamadas.last(), QStringLiteral("cerrar"));
}

void TestImportacionListados::unNombreDeLayoutQueSaleDeLaCarpetaNoSeLee_data()
{
    QTest::addColumn<QString>("fichero");
    QTest::newRow("a parent folder") << QStringLiteral("../fuera.QR2");
    QTest::newRow("an absolute path") << QStringLiteral("/tmp/fuera.QR2");
    // The backslash separates folders on Windows and is an ordinary character in a Unix file name,
    // so the check must refuse it by itself and not rely on the platform.
    QTest::newRow("a Windows path") << QStringLiteral("..\\fuera.QR2");
    QTest::newRow("a subfolder") << QStringLiteral("sub/dentro.QR2");
    // On Windows a drive letter without a slash is relative to that drive's current folder, so it
    // leaves the package without containing any separator.
    QTest::newRow("a drive letter") << QStringLiteral("C:fuera.QR2");
}

void TestImportacionListados::unNombreDeLayoutQueSaleDeLaCarpetaNoSeLee()
{
    QFETCH(QString, fichero);
    // The files exist, so only the name's check keeps them out.
    const QString raiz = QDir(m_programa->path()).filePath(QStringLiteral("Formularios_Listados"));
    QDir().mkpath(raiz + QStringLiteral("/L_15115/sub"));
    // One file lies a level above the package and the other a level below it, where "../fuera.QR2"
    // and "sub/dentro.QR2" lead.
    for (const QString &f : {raiz + QStringLiteral("/fuera.QR2"), raiz + QStringLiteral("/L_15115/sub/dentro.QR2")}) {
        QFile file(f);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("secreto");
    }
    EntradaPaquete e = entrada(QStringLiteral("Fuera"), 1, false, {});
    e.contenido.reset();
    // Set after entrada, so the record carries the path exactly as given in the data row.
    e.registro.fichero = fichero;
    // Not found in the package: the package stops there, and nothing outside it is read.
    QCOMPARE(importar({entrada(QStringLiteral("Dentro"), 1, false, "bien"), e}), 1);
    QVERIFY2(m_mensajes->mensajes[0].texto.contains(fichero), qPrintable(m_mensajes->mensajes[0].texto));
    // The good record "Dentro" precedes the refused one and must not be stored.
    QCOMPARE(columna(*m_bd->bd, QStringLiteral("SELECT NOMBRE FROM LISTADOS")), QVariantList());
}

void TestImportacionListados::unRegistroIncompletoDetieneElPaqueteConUnAviso()
{
    const QString carpeta = escribirPaquete(m_programa->path(), QStringLiteral("L_15115"),
                                            {entrada(QStringLiteral("Uno"), 1, false, "1"),
                                             entrada(QStringLiteral("Dos"), 1, false, "2")});
    QFile catalogo(QDir(carpeta).filePath(QStringLiteral("Listados.QRX")));
    QVERIFY(catalogo.open(QIODevice::Append));
    // Fewer bytes than a record needs, placed after two whole ones, so the reader meets the cut
    // only when two good records are already behind it.
    catalogo.write(QByteArray(100, 'x'));
    // Closing flushes the extra bytes to disk; the import opens the file on its own and would
    // otherwise miss them.
    catalogo.close();

    // Of the same type as both records, so it would vanish if the import began deleting before it
    // had read the whole catalogue.
    insertarListado(*m_bd->bd, QStringLiteral("Plantilla de tipo 1"), 1, 1);
    ImportacionListados imp(*m_bd->bd, *m_bd->ibTransaccion, m_programa->path(), 1, m_progreso);
    QVERIFY(!imp.Actualizar_FL(QStringLiteral("L_15115")));

    // A cut catalogue stores nothing, deletes nothing: the package is tried whole next time.
    QCOMPARE(m_mensajes->mensajes.size(), 1);
    QCOMPARE(m_mensajes->mensajes[0].clase, QStringLiteral("aviso"));
    QCOMPARE(columna(*m_bd->bd, QStringLiteral("SELECT NOMBRE FROM LISTADOS WHERE GRUPOEMPRESAS = 1 ORDER BY NOMBRE")),
             (QVariantList{QStringLiteral("Plantilla de tipo 1")}));
    QCOMPARE(m_progreso.llamadas.last(), QStringLiteral("cerrar"));
}

// Every layout is read and checked before any is stored: one cut short (empty, or object text
// that ends inside its objects) leaves every stored listing as it was. A whole package is stored.
void TestImportacionListados::unLayoutCortadoNoGuardaNadaDelPaquete_data()
{
    QTest::addColumn<QByteArray>("segundo");
    QTest::addColumn<bool>("importado");
    QTest::addColumn<QString>("dice"); // what the message says besides the listing's name
    // Six lines with one object nested in another. The rows below cut, extend or replace this
    // text.
    const QByteArray entero("object L: TMRReport\n  Title = 'Dos'\n  object T: TMRBand\n    Height = 10\n  end\nend\n");
    QTest::newRow("entero") << entero << true << QString();
    // The last 10 bytes are the two closing lines, 6 for the inner "end" and 4 for the outer one,
    // so the text stops cleanly after Height with both objects still open.
    QTest::newRow("cortado en un objeto") << entero.left(entero.size() - 10) << false << QString();
    // The first line takes 20 bytes and "  Title = " another 10, so the text stops where the value
    // should begin.
    QTest::newRow("cortado en una propiedad") << entero.left(30) << false << QString();
    QTest::newRow("vacío") << QByteArray() << false << QString();
    QTest::newRow("ceros") << QByteArray(600, '\0') << false << QString();
    QTest::newRow("cortado en \"obj\"") << QByteArray("obj") << false << QString();
    // The length is given because the bytes contain zeros; without it QByteArray would stop at the
    // first one.
    QTest::newRow("binario") << QByteArray("TPF0\x0bTQuickRep\x08qrListado\x04\x00\x01\x00\x00\x00\xff\xfe", 28) << false << QString();
    QTest::newRow("texto que no es un listado") << QByteArray("Esto no es un listado\r\n") << false << QString();
    // object text, whole, of something that is not a report
    QTest::newRow("un formulario") << QByteArray("object F: TForm\n  Caption = 'Dos'\nend\n") << false
                                   << QStringLiteral("(no es un listado)");
    QTest::newRow("seguido de ceros") << entero + QByteArray(64, '\0') << false
                                      << QStringLiteral("línea 7, columna 1 del listado: el fichero sigue con 64 bytes a cero");
}

void TestImportacionListados::unLayoutCortadoNoGuardaNadaDelPaquete()
{
    QFETCH(QByteArray, segundo);
    QFETCH(bool, importado);
    QFETCH(QString, dice);
    insertarListado(*m_bd->bd, QStringLiteral("Plantilla buena"), 8600, 1);
    // An own listing with the name of the first, good record. If layouts were stored as they were
    // read, it would be overwritten before the second one failed.
    insertarListado(*m_bd->bd, QStringLiteral("Uno"), 8600, 0, 1, "anterior");
    const QByteArray uno("object L: TMRReport\n  Title = 'Uno'\nend\n");
    EntradaPaquete dos = entrada(QStringLiteral("Dos"), 8600, true, {});
    // An empty array here means a file of zero bytes. That differs from contenido.reset(), which
    // writes no file.
    dos.contenido = segundo;
    const int avisos = importar({entrada(QStringLiteral("Uno"), 8600, true, uno), dos});
    QCOMPARE(avisos, importado ? 0 : 1);
    const QVariantList nombres =
        columna(*m_bd->bd, QStringLiteral("SELECT NOMBRE FROM LISTADOS WHERE GRUPOEMPRESAS = 1 ORDER BY NOMBRE"));
    if (importado) {
        // Both effects of a full import show here: the old template of type 8600 is gone, and
        // "Uno" was overwritten while "Dos" was added.
        QCOMPARE(nombres, (QVariantList{QStringLiteral("Dos"), QStringLiteral("Uno")}));
        QCOMPARE(listado(QStringLiteral("Uno")).value(4).toByteArray(), uno);
    } else {
        QCOMPARE(nombres, (QVariantList{QStringLiteral("Plantilla buena"), QStringLiteral("Uno")}));
        QCOMPARE(listado(QStringLiteral("Uno")).value(4).toByteArray(), QByteArray("anterior"));
        QVERIFY2(m_mensajes->mensajes[0].texto.contains(QStringLiteral("\"Dos\"")),
                 qPrintable(m_mensajes->mensajes[0].texto));
        // The message has to state the reason as well as the listing, for the rows that expect a
        // particular one.
        QVERIFY2(m_mensajes->mensajes[0].texto.contains(dice), qPrintable(m_mensajes->mensajes[0].texto));
    }
}

QTEST_MAIN(TestImportacionListados)
#include "tst_importacionlistados.moc"
