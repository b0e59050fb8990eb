/*
 * Runs the database upgrade against a fresh copy of the template database for each test and checks
 * what it leaves behind. A test first shapes the starting state through SQL, recorded versions and
 * package folders on disk, then calls actualizar(), which stands for one start of the program.
 * Results are read back from four places: the BDTessara version rows, the tables and system
 * catalogue, the recorded messages and the log file. Several tests call actualizar() again to
 * check that a finished upgrade does nothing more and that a failed one is retried. The helpers in
 * the apoyo namespace commit their own transactions, so the upgrade sees their changes.
 */
#include "tests/core/upgrade/apoyoactualizacion.h"

#include "core/upgrade/actualizacionbasedatos.h"
#include "core/upgrade/importacionlistados.h"
#include "platform/log/registro.h"
#include "tests/support/presentadorgrabador.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace apoyo;

// QTest keeps test data in QVariant, so this type must be registered before a data column can hold
// it. The optional is needed to tell a missing file from an empty one.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

class TestActualizacionBaseDatos : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and for a data-driven
    // test around each data row, so no row inherits a database from the one before.
    void init();
    void cleanup();

    void unaBaseNuevaRecibeLasVersionesEnElOrdenDeLaLista();
    void unaBaseNuevaCreaLosObjetosDeLosLotes();
    void losIndicesDeLasBusquedasPorFilaSeCreanYSeRehacen();
    void losDerechosSeDanAPublicSinOpcionDeConcederlos();
    void losTiposDeListadoSeRenumeran();
    void unaBaseNuevaImportaLosPaquetesDeLasVersionesQueCorren();
    void conTodasLasVersionesNoCorreNada();
    void soloCorrenLasVersionesQueFaltan();
    void sinLa14944SeRepiteElLoteYSeIntercambianLosTipos();
    void sinListados1286NoSeIntercambianLosTipos();
    void siElLoteDeLa14944FallaNoSeIntercambianLosTipos();
    void elIntercambioDeTiposEsTodoONadaAnteUnBloqueo();
    void unObjetoQueYaExisteNoImpideRegistrarLaVersion();
    void unFalloDeOtraClaseDejaLaVersionPendienteConAvisoYNota();
    void unFalloEnUnLoteSilenciosoNoAvisaPeroNoRegistra();
    // Qt Test finds this function by its _data suffix and uses it to feed the test of the same
    // name; it does not run as a test itself.
    void unPaqueteCortadoNoRegistraLaVersionYSeReintenta_data();
    void unPaqueteCortadoNoRegistraLaVersionYSeReintenta();

private:
    void actualizar();
    QVariantList versionesEnOrden();
    void registrarVersion(int version);
    bool existeRelacion(const QString &nombre);
    QString log();

    // Held by pointer so that init() can build a new database for each test and cleanup() can
    // close it at a fixed moment.
    std::unique_ptr<BaseDatosPrueba> m_bd;
    std::unique_ptr<QTemporaryDir> m_programa;
    std::unique_ptr<QTemporaryDir> m_datos;
    std::unique_ptr<PresentadorGrabador> m_mensajes;
    // The one recorder held by value: it lives as long as the test object, so its calls pile up
    // across tests unless init() clears them.
    ProgresoGrabador m_progreso;
};

void TestActualizacionBaseDatos::init()
{
    m_bd = std::make_unique<BaseDatosPrueba>();
    m_programa = std::make_unique<QTemporaryDir>();
    m_datos = std::make_unique<QTemporaryDir>();
    // The log goes to this test's own folder, so log() shows only what the current test wrote. The
    // folder must exist before this call.
    registro::setCarpeta(m_datos->path());
    m_mensajes = std::make_unique<PresentadorGrabador>();
    m_progreso.llamadas.clear();
}

void TestActualizacionBaseDatos::cleanup()
{
    m_mensajes.reset();
    m_bd.reset();
    // Takes the log off the temporary folder, which is deleted when the next init() replaces
    // m_datos or the test object ends.
    registro::setCarpeta({});
}

// Builds the importer and the upgrader anew on each call, so nothing is remembered in memory
// between two calls and the second one depends on the database and the disk alone, as a restarted
// program would. The importer comes first because the upgrader receives it.
void TestActualizacionBaseDatos::actualizar()
{
    ImportacionListados importacion(*m_bd->bd, *m_bd->ibTransaccion, m_programa->path(), 1, m_progreso);
    ActualizacionBaseDatos actualizacion(*m_bd->bd, *m_bd->ibTransaccion, m_programa->path(), importacion);
    actualizacion.ActualizarBaseDatos();
}

// Returns every LISTADOS row, duplicates included, so comparing the whole list also catches a
// version that was recorded twice.
QVariantList TestActualizacionBaseDatos::versionesEnOrden()
{
    // No key on the table: the order of insertion is the order of the record keys.
    return columna(*m_bd->bd, QStringLiteral("SELECT VERSION FROM BDTessara WHERE ALIASNAME = 'LISTADOS' "
                                             "ORDER BY RDB$DB_KEY"));
}

// Makes a version look as if an earlier upgrade had recorded it, without running its batch: the
// objects that batch would create stay absent, which is how the tests tell whether it ran.
void TestActualizacionBaseDatos::registrarVersion(int version)
{
    ejecutar(*m_bd->bd, QStringLiteral("INSERT INTO BDTessara (VERSION, NAME, ALIASNAME, LASTUPDATE) "
                                       "VALUES (:V, 'previa', 'LISTADOS', CAST('NOW' AS TIMESTAMP))"),
             {{QStringLiteral("V"), version}});
}

// The comparison is exact, so the name must be given in capitals, as the system table stores
// unquoted names. Views are listed in RDB$RELATIONS as well.
bool TestActualizacionBaseDatos::existeRelacion(const QString &nombre)
{
    return contar(*m_bd->bd, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N"),
                  {{QStringLiteral("N"), nombre}})
           == 1;
}

// Reads the whole log at the moment of the call; when the file cannot be opened the result is
// empty, so a run that logged nothing reads as an empty text.
QString TestActualizacionBaseDatos::log()
{
    QFile f(registro::fichero());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void TestActualizacionBaseDatos::unaBaseNuevaRecibeLasVersionesEnElOrdenDeLaLista()
{
    QCOMPARE(ActualizacionBaseDatos::VersionesBaseDatos(),
             (QStringList{"1112460", "1351100", "146111", "14944", "15115"}));
    // A second of slack on either side keeps the range check below from hanging on small
    // differences between the database's timestamp and Qt's clock.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    actualizar();
    const QDateTime despues = QDateTime::currentDateTime().addSecs(1);

    // 14944 is recorded by the 146111 batch, before 146111 itself.
    QCOMPARE(versionesEnOrden(), (QVariantList{1112460, 1351100, 14944, 146111, 15115}));
    const QList<QVariantList> r = filas(*m_bd->bd, QStringLiteral(
        "SELECT VERSION, NAME, LASTUPDATE FROM BDTessara WHERE ALIASNAME = 'LISTADOS' ORDER BY RDB$DB_KEY"));
    // The names follow the order of recording, not the calendar: the third row is 14944, September
    // 2014, and it stands before 146111, June 2014.
    const QStringList nombres{"Listados Diciembre 2011", "Listados Mayo 2013", "Listados Septiembre 2014",
                              "Listados Junio 2014", "Listados Enero 2015"};
    // The sizes are compared first because QCOMPARE leaves the function on failure, which keeps
    // the index into nombres within range.
    QCOMPARE(r.size(), nombres.size());
    for (int i = 0; i < r.size(); ++i) {
        QCOMPARE(r[i][1].toString(), nombres[i]);
        QVERIFY(r[i][2].toDateTime() >= antes && r[i][2].toDateTime() <= despues); // stamped by this upgrade
    }
    // The other programs' rows are left alone.
    QVERIFY(contar(*m_bd->bd, QStringLiteral("SELECT COUNT(*) FROM BDTessara WHERE ALIASNAME <> 'LISTADOS'")) > 0);
    QVERIFY2(m_mensajes->mensajes.isEmpty(), qPrintable(log()));
    // Nothing failed, so the log says of no statement that it failed.
    QVERIFY2(!log().contains(QStringLiteral("falló la sentencia")), qPrintable(log()));
}

void TestActualizacionBaseDatos::unaBaseNuevaCreaLosObjetosDeLosLotes()
{
    actualizar();
    QVERIFY(existeRelacion(QStringLiteral("ESTADISTICACLIENTEFAMILIAMES")));
    QVERIFY(existeRelacion(QStringLiteral("ACUMULADOSCOMPRASMES")));
    // The sum is 87 columns. A column added to or taken from the batch has to change this figure
    // too.
    QCOMPARE(contar(*m_bd->bd, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                              "'ESTADISTICACLIENTEFAMILIAMES'")),
             22 + 12 * 5 + 5);
    QCOMPARE(contar(*m_bd->bd, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                              "'ACUMULADOSCOMPRASMES'")),
             23 + 13 * 6 + 1);
    // the scope column, part of the key: each scope's rows are apart
    QCOMPARE(contar(*m_bd->bd, QStringLiteral("SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS S JOIN RDB$RELATION_CONSTRAINTS C "
                                              "ON C.RDB$INDEX_NAME = S.RDB$INDEX_NAME WHERE C.RDB$CONSTRAINT_NAME = "
                                              "'PKACUMULADOSCOMPRASMES' AND S.RDB$FIELD_NAME IN ('ANIO', 'AMBITO', "
                                              "'ID_ARTICULOS', 'ID_PROVEEDORREAL')")),
             4);
    // Constraint names are unique in the database, so a count of four means that each of the four
    // names exists; a lower figure means that at least one was not created.
    QCOMPARE(contar(*m_bd->bd, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME "
                                              "IN ('PK_ECFM', 'FKEMPRESAS_ECFM', 'FKCLIENTES_ECFM', "
                                              "'PKACUMULADOSCOMPRASMES')")),
             4);
    QCOMPARE(contar(*m_bd->bd, QStringLiteral("SELECT COUNT(*) FROM RDB$FUNCTIONS WHERE RDB$FUNCTION_NAME = "
                                              "'F_BUSCARCOMUNIDADAUTONOMA'")),
             1);
    QCOMPARE(contar(*m_bd->bd, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                              "'PEDIDOSVENTA' AND RDB$FIELD_NAME = 'ENVIOA_CPOSTAL'")),
             1);
    // Parameter type 0 marks the input parameters, so the columns the procedure returns are not
    // part of the 25.
    QCOMPARE(contar(*m_bd->bd, QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURE_PARAMETERS WHERE "
                                              "RDB$PROCEDURE_NAME = 'PRLISTADOGENERALCLIENTES' AND RDB$PARAMETER_TYPE = 0")),
             25);

    // The yearly columns add the months up, a missing month counting as nothing. The customer's
    // id lies beyond the sample's customers.
    ejecutar(*m_bd->bd, QStringLiteral("INSERT INTO CLIENTES (IDCLIENTES, GRUPOEMPRESAS, CODIGO) VALUES (9001, 1, '1')"));
    // January is 10.5, February an explicit null, December 2, and the nine months left out are
    // null as well. Plain SQL addition would turn the whole sum into null, so the expected 12.5
    // proves that nulls count as zero. The customer has to be inserted first because the table has
    // a foreign key to CLIENTES.
    ejecutar(*m_bd->bd, QStringLiteral(
        "INSERT INTO ESTADISTICACLIENTEFAMILIAMES (IDEMPRESA_ECFM, IDCLIENTE_ECFM, ANIO_ECFM, ANIOBLOQUEADO_ECFM, "
        "DOCUMENTOINTERNO_ECFM, CODIGOFAMILIA_ECFM, CODIGOAGENTE_ECFM, CODIGORUTA_ECFM, CODIGOZONA_ECFM, "
        "IMPORTEVENTA_ENE_ECFM, IMPORTEVENTA_FEB_ECFM, IMPORTEVENTA_DIC_ECFM) "
        "VALUES (1, 9001, 2024, 0, 0, 'F', 'A', 'R', 'Z', 10.5, NULL, 2)"));
    QCOMPARE(columna(*m_bd->bd, QStringLiteral("SELECT IMPORTEVENTA_ANIO_ECFM FROM ESTADISTICACLIENTEFAMILIAMES")),
             QVariantList{12.5});
}

void TestActualizacionBaseDatos::losIndicesDeLasBusquedasPorFilaSeCreanYSeRehacen()
{
    // The article of a line reached through its characteristics row, by an index on the article.
    const QString indice = QStringLiteral(
        "SELECT COUNT(*) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "WHERE I.RDB$RELATION_NAME = 'CARACTERISTICASARTICULO' AND S.RDB$FIELD_NAME = 'ARTICULO' "
        "AND S.RDB$FIELD_POSITION = 0");
    // Checked before the upgrade so that the index found afterwards is known to come from it.
    // Field position 0 asks for ARTICULO as the leading column, so an index that merely contains
    // it further on does not count.
    QCOMPARE(contar(*m_bd->bd, indice), 0);
    actualizar();
    QCOMPARE(contar(*m_bd->bd, indice), 1);
    // Dropped by hand, it is made again at the next start, every version being recorded by then;
    // a start that finds it makes nothing and logs no failure.
    const QString nombre =
        columna(*m_bd->bd, QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I WHERE "
                                          "I.RDB$RELATION_NAME = 'CARACTERISTICASARTICULO' AND "
                                          "I.RDB$INDEX_NAME NOT STARTING WITH 'RDB$' AND I.RDB$INDEX_NAME NOT "
                                          "STARTING WITH 'PK_'"))
            .value(0)
            .toString();
    // The name is found by elimination, leaving out the system-named and primary key indexes. With
    // no match, value(0) gives an invalid QVariant and so an empty string, which stops the test
    // here before a DROP INDEX without a name is built.
    QVERIFY(!nombre.isEmpty());
    // An object name cannot be a bound parameter in SQL, so it is put into the text.
    ejecutar(*m_bd->bd, QStringLiteral("DROP INDEX %1").arg(nombre));
    QCOMPARE(contar(*m_bd->bd, indice), 0);
    actualizar();
    QCOMPARE(contar(*m_bd->bd, indice), 1);
    actualizar();
    QCOMPARE(contar(*m_bd->bd, indice), 1);
    QVERIFY2(!log().contains(QStringLiteral("falló la sentencia")), qPrintable(log()));
    QVERIFY2(m_mensajes->mensajes.isEmpty(), qPrintable(log()));
}

void TestActualizacionBaseDatos::losDerechosSeDanAPublicSinOpcionDeConcederlos()
{
    actualizar();
    const QList<QVariantList> tabla = filas(*m_bd->bd, QStringLiteral(
        "SELECT TRIM(RDB$PRIVILEGE), RDB$GRANT_OPTION FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'PUBLIC' AND "
        "RDB$RELATION_NAME = 'ACUMULADOSCOMPRASMES' ORDER BY 1"));
    QStringList privilegios;
    for (const QVariantList &f : tabla) {
        privilegios << f[0].toString();
        QCOMPARE(f[1].toInt(), 0);
    }
    QCOMPARE(privilegios, (QStringList{"D", "I", "R", "S", "U"}));
    for (const char *procedimiento : {"PRLISTADOGENERALCLIENTES", "PRCARGARESTADISTICASCLIFAMMES"}) {
        // For a procedure, RDB$RELATION_NAME holds the procedure's name, and the privilege X is
        // the right to execute it.
        QCOMPARE(contar(*m_bd->bd, QStringLiteral("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'PUBLIC' "
                                                  "AND RDB$PRIVILEGE = 'X' AND RDB$RELATION_NAME = :P"),
                        {{QStringLiteral("P"), QString::fromLatin1(procedimiento)}}),
                 1);
    }
}

void TestActualizacionBaseDatos::losTiposDeListadoSeRenumeran()
{
    // The old type is kept in the name, so each listing can be followed after its number changes.
    for (const int tipo : {620, 625, 650, 1281, 1283})
        insertarListado(*m_bd->bd, QStringLiteral("Tipo %1").arg(tipo), tipo, 0);
    actualizar();
    // Names sort as text, so "Tipo 1281" and "Tipo 1283" come before "Tipo 620". Read in that
    // order, 1281 and 1283 are untouched, 620 becomes 8600, 625 becomes 8620 and 650 becomes 8650.
    QCOMPARE(columna(*m_bd->bd, QStringLiteral("SELECT TIPOLISTADO FROM LISTADOS ORDER BY NOMBRE")),
             (QVariantList{1281, 1283, 8600, 8620, 8650}));
}

void TestActualizacionBaseDatos::unaBaseNuevaImportaLosPaquetesDeLasVersionesQueCorren()
{
    // Each version gets a package, 14944 included, so that a listing missing at the end means its
    // package was passed over and not that there was none. The version number serves as the mark
    // inside the layout.
    for (const QString &v : ActualizacionBaseDatos::VersionesBaseDatos())
        escribirPaquete(m_programa->path(), QStringLiteral("L_") + v,
                        {entrada(QStringLiteral("Listado ") + v, 100, false, v.toLatin1())});
    actualizar();
    // 14944 was recorded by the 146111 batch, so its package is not imported.
    QCOMPARE(columna(*m_bd->bd, QStringLiteral("SELECT NOMBRE FROM LISTADOS WHERE GRUPOEMPRESAS = 1 ORDER BY IDLISTADOS")),
             (QVariantList{"Listado 1112460", "Listado 1351100", "Listado 146111", "Listado 15115"}));
}

void TestActualizacionBaseDatos::conTodasLasVersionesNoCorreNada()
{
    // The packages are on disk although every version is recorded, so the lack of imports below is
    // due to the version rows alone.
    for (const QString &v : ActualizacionBaseDatos::VersionesBaseDatos()) {
        registrarVersion(v.toInt());
        escribirPaquete(m_programa->path(), QStringLiteral("L_") + v,
                        {entrada(QStringLiteral("Listado ") + v, 100, false, "x")});
    }
    // A probe for the renumbering batch: had it run, this 620 would have become 8600.
    insertarListado(*m_bd->bd, QStringLiteral("Antiguo"), 620, 0);
    actualizar();
    QVERIFY(!existeRelacion(QStringLiteral("ACUMULADOSCOMPRASMES")));
    QCOMPARE(columna(*m_bd->bd, QStringLiteral("SELECT TIPOLISTADO FROM LISTADOS")), QVariantList{620});
    // With nothing to import, the progress window must not even be opened.
    QVERIFY(m_progreso.llamadas.isEmpty());
    QCOMPARE(versionesEnOrden().size(), 5);
}

void TestActualizacionBaseDatos::soloCorrenLasVersionesQueFaltan()
{
    registrarVersion(1112460);
    registrarVersion(1351100);
    insertarListado(*m_bd->bd, QStringLiteral("Antiguo"), 620, 0);
    actualizar();
    // Batches 1 and 2 did not run: their table and renumbering are absent.
    QVERIFY(!existeRelacion(QStringLiteral("ESTADISTICACLIENTEFAMILIAMES")));
    QVERIFY(!existeRelacion(QStringLiteral("ACUMULADOSCOMPRASMES")));
    QCOMPARE(columna(*m_bd->bd, QStringLiteral("SELECT TIPOLISTADO FROM LISTADOS")), QVariantList{620});
    // The list equals that of a new database: the two rows recorded beforehand come first and the
    // upgrade appends only the missing ones.
    QCOMPARE(versionesEnOrden(), (QVariantList{1112460, 1351100, 14944, 146111, 15115}));
}

void TestActualizacionBaseDatos::sinLa14944SeRepiteElLoteYSeIntercambianLosTipos()
{
    // A database that has 146111 but lacks 14944, a state that the current 146111 batch does not
    // leave, since it records both.
    for (const int v : {1112460, 1351100, 146111})
        registrarVersion(v);
    // This listing, of type 1286 and not private, is what allows the exchange;
    // sinListados1286NoSeIntercambianLosTipos covers the case without it.
    insertarListado(*m_bd->bd, QStringLiteral("Ventas 1286"), 1286, 0);
    for (const int tipo : {1281, 1283, 1284, 1285})
        insertarListado(*m_bd->bd, QStringLiteral("Tipo %1").arg(tipo), tipo, 0);
    escribirPaquete(m_programa->path(), QStringLiteral("L_14944"), {entrada(QStringLiteral("Paquete 14944"), 1, false, "x")});

    actualizar();

    // Only the missing row is added: 146111 stays once.
    QCOMPARE(versionesEnOrden(), (QVariantList{1112460, 1351100, 146111, 14944, 15115}));
    // Each value pairs the old type, in the name, with the present one: 1281 and 1283 have changed
    // places, as have 1284 and 1285, while 1286 stays. The package of 14944 came in too, because
    // this time its own version ran.
    QCOMPARE(columna(*m_bd->bd, QStringLiteral("SELECT NOMBRE || '=' || TIPOLISTADO FROM LISTADOS "
                                               "WHERE GRUPOEMPRESAS = 1 ORDER BY NOMBRE")),
             (QVariantList{"Paquete 14944=1", "Tipo 1281=1283", "Tipo 1283=1281", "Tipo 1284=1285", "Tipo 1285=1284",
                           "Ventas 1286=1286"}));
    QVERIFY(m_mensajes->mensajes.isEmpty());

    // Once recorded, a second start exchanges nothing.
    actualizar();
    // contar() returns the first value of the first row, so here it reads the type itself and not
    // a number of rows. A second exchange would have brought it back to 1281.
    QCOMPARE(contar(*m_bd->bd, QStringLiteral("SELECT TIPOLISTADO FROM LISTADOS WHERE NOMBRE = 'Tipo 1281'")), 1283);
}

void TestActualizacionBaseDatos::sinListados1286NoSeIntercambianLosTipos()
{
    for (const int v : {1112460, 1351100, 146111})
        registrarVersion(v);
    // The last argument makes this listing private, and a private 1286 does not set off the
    // exchange. Only this flag separates it from the 1286 listing of the previous test.
    insertarListado(*m_bd->bd, QStringLiteral("Plantilla 1286"), 1286, 1);
    insertarListado(*m_bd->bd, QStringLiteral("Tipo 1281"), 1281, 0);
    actualizar();
    QCOMPARE(contar(*m_bd->bd, QStringLiteral("SELECT TIPOLISTADO FROM LISTADOS WHERE NOMBRE = 'Tipo 1281'")), 1281);
    // Leaving out the exchange is not a failure, so the version is recorded all the same.
    QVERIFY(versionesEnOrden().contains(14944));
}

void TestActualizacionBaseDatos::siElLoteDeLa14944FallaNoSeIntercambianLosTipos()
{
    // Without customers the listing procedure cannot be created: the batch fails every time, and
    // an exchange at every start would swap the types back and forth.
    for (const int v : {1112460, 1351100, 146111})
        registrarVersion(v);
    // The sample's report procedures read CLIENTES: they go first, or the table cannot go.
    for (const QVariant &procedimiento :
         columna(*m_bd->bd, QStringLiteral("SELECT DISTINCT TRIM(RDB$DEPENDENT_NAME) FROM RDB$DEPENDENCIES "
                                           "WHERE RDB$DEPENDED_ON_NAME = 'CLIENTES' AND RDB$DEPENDENT_TYPE = 5")))
        ejecutar(*m_bd->bd, QStringLiteral("DROP PROCEDURE %1").arg(procedimiento.toString()));
    ejecutar(*m_bd->bd, QStringLiteral("DROP TABLE CLIENTES"));
    // With a 1286 listing that is not private the exchange would be due, so if the types stay put
    // it is because the batch failed.
    insertarListado(*m_bd->bd, QStringLiteral("Ventas 1286"), 1286, 0);
    insertarListado(*m_bd->bd, QStringLiteral("Tipo 1281"), 1281, 0);
    // The type is checked after each start, not just at the end: two exchanges cancel out, and a
    // single check after the second would see 1281 again and miss them.
    for (int arranque = 0; arranque < 2; ++arranque) {
        actualizar();
        QCOMPARE(contar(*m_bd->bd, QStringLiteral("SELECT TIPOLISTADO FROM LISTADOS WHERE NOMBRE = 'Tipo 1281'")),
                 1281);
        QVERIFY(!versionesEnOrden().contains(14944));
    }
    QVERIFY(!m_mensajes->mensajes.isEmpty());
}

void TestActualizacionBaseDatos::elIntercambioDeTiposEsTodoONadaAnteUnBloqueo()
{
    for (const int tipo : {1281, 1283, 1284, 1285})
        insertarListado(*m_bd->bd, QStringLiteral("Tipo %1").arg(tipo), tipo, 0);
    const QString tipos = QStringLiteral("SELECT NOMBRE || '=' || TIPOLISTADO FROM LISTADOS ORDER BY NOMBRE");

    // Another user holds the listing of type 1285: the fifth update meets it, after four have run.
    fb::Attachment otro;
    // A second attachment is needed because a lock conflict arises only between different
    // transactions, and this one stands for another user.
    otro.open(m_bd->bd->settings());
    fb::TransactionOptions opciones;
    opciones.isolation = fb::TransactionOptions::Isolation::ReadCommitted;
    opciones.recordVersion = true;
    opciones.wait = false;
    fb::Transaction bloqueo(otro, QStringLiteral("bloqueo"), opciones);
    bloqueo.start();
    {
        fb::Statement st(otro);
        // The update is left uncommitted, which is what holds the row. The session's transaction
        // does not wait for locks, so it fails at once on this row instead of blocking the test.
        // The inner block ends the statement before its transaction and attachment.
        st.prepare(bloqueo, QStringLiteral("UPDATE LISTADOS SET OBSERVACIONES = 'en uso' WHERE TIPOLISTADO = 1285"));
        st.execute(bloqueo);
        // Makes sure that a row really is held; an update that matched nothing would lock nothing
        // and the exchange would simply succeed.
        QCOMPARE(st.rowsAffected(), 1);
    }

    // The upgrader is built here instead of through actualizar() so that the exchange can be
    // called alone, its result read, and the same object used again for the second attempt.
    ImportacionListados importacion(*m_bd->bd, *m_bd->ibTransaccion, m_programa->path(), 1, m_progreso);
    ActualizacionBaseDatos actualizacion(*m_bd->bd, *m_bd->ibTransaccion, m_programa->path(), importacion);
    QVERIFY(!actualizacion.IntercambiarTiposListado());
    // The updates that had already run must be undone together with the failed one; otherwise 1281
    // and 1283 would show up exchanged while 1284 and 1285 did not.
    QCOMPARE(columna(*m_bd->bd, tipos),
             (QVariantList{"Tipo 1281=1281", "Tipo 1283=1283", "Tipo 1284=1284", "Tipo 1285=1285"}));
    // The updates pick listings by type, so 1281 cannot go straight to 1283 without mixing with
    // those already there. No listing may be left halfway, at 9999.
    QCOMPARE(contar(*m_bd->bd, QStringLiteral("SELECT COUNT(*) FROM LISTADOS WHERE TIPOLISTADO = 9999")), 0);
    QCOMPARE(m_mensajes->mensajes.size(), 1);
    QCOMPARE(m_mensajes->mensajes[0].clase, QStringLiteral("aviso"));
    QVERIFY(log().contains(QStringLiteral("UPDATE LISTADOS SET TIPOLISTADO = 1284 WHERE (TIPOLISTADO = 1285)")));

    // Once the listing is free the exchange runs whole.
    bloqueo.commit();
    otro.close();
    QVERIFY(actualizacion.IntercambiarTiposListado());
    QCOMPARE(columna(*m_bd->bd, tipos),
             (QVariantList{"Tipo 1281=1283", "Tipo 1283=1281", "Tipo 1284=1285", "Tipo 1285=1284"}));
    // Still the one message of the failed attempt: the successful one adds none.
    QCOMPARE(m_mensajes->mensajes.size(), 1);
}

void TestActualizacionBaseDatos::unObjetoQueYaExisteNoImpideRegistrarLaVersion()
{
    ImportacionListados importacion(*m_bd->bd, *m_bd->ibTransaccion, m_programa->path(), 1, m_progreso);
    ActualizacionBaseDatos actualizacion(*m_bd->bd, *m_bd->ibTransaccion, m_programa->path(), importacion);
    // The version methods are called directly, so each result can be checked by itself and the
    // batches of 14944 and 146111 stay out of the test.
    QVERIFY(actualizacion.ActualizarVersion1112460());
    QVERIFY(actualizacion.ActualizarVersion1351100());
    QVERIFY(actualizacion.ActualizarVersion15115());
    QVERIFY(m_mensajes->mensajes.isEmpty());
    // Only the version rows go; the tables, the column and the other objects remain. The second
    // run therefore meets everything the first one made, and the rows compared below can only come
    // from the second run.
    ejecutar(*m_bd->bd, QStringLiteral("DELETE FROM BDTessara WHERE ALIASNAME = 'LISTADOS'"));

    // Again: every creation fails because its object exists, and still the versions count.
    QVERIFY(actualizacion.ActualizarVersion1112460());
    QVERIFY(actualizacion.ActualizarVersion1351100());
    QVERIFY(actualizacion.ActualizarVersion15115());
    QCOMPARE(versionesEnOrden(), (QVariantList{1112460, 1351100, 15115}));
    // The third batch still shows its failing statement, the added column, as a message.
    QCOMPARE(m_mensajes->mensajes.size(), 1);
    QCOMPARE(m_mensajes->mensajes[0].clase, QStringLiteral("aviso"));
    QVERIFY(log().contains(QStringLiteral("ALTER TABLE PEDIDOSVENTA ADD ENVIOA_CPOSTAL")));
}

void TestActualizacionBaseDatos::unFalloDeOtraClaseDejaLaVersionPendienteConAvisoYNota()
{
    // Without the table, the ALTER TABLE of 15115 fails for a reason other than an object that
    // already exists, and that kind of failure must hold the version back.
    ejecutar(*m_bd->bd, QStringLiteral("DROP TABLE PEDIDOSVENTA"));
    escribirPaquete(m_programa->path(), QStringLiteral("L_15115"), {entrada(QStringLiteral("Enero"), 1, false, "x")});

    actualizar();
    QVERIFY(!versionesEnOrden().contains(15115));
    QCOMPARE(m_mensajes->mensajes.size(), 1);
    QCOMPARE(m_mensajes->mensajes[0].clase, QStringLiteral("aviso"));
    QVERIFY(!m_mensajes->mensajes[0].texto.isEmpty());
    QVERIFY(log().contains(QStringLiteral("ALTER TABLE PEDIDOSVENTA ADD ENVIOA_CPOSTAL TQNCODIGOPOSTAL")));
    // The package waits for its version.
    QCOMPARE(contar(*m_bd->bd, QStringLiteral("SELECT COUNT(*) FROM LISTADOS")), 0);

    // The next start tries again; once the table is there the version is recorded.
    actualizar();
    QVERIFY(!versionesEnOrden().contains(15115));
    // Each failed start shows its own message: one from the first and one from this one.
    QCOMPARE(m_mensajes->mensajes.size(), 2);

    // One column is enough, since the batch only has to add ENVIOA_CPOSTAL to a table that exists.
    ejecutar(*m_bd->bd, QStringLiteral("CREATE TABLE PEDIDOSVENTA (IDPEDIDOSVENTA INTEGER NOT NULL)"));
    actualizar();
    QCOMPARE(versionesEnOrden(), (QVariantList{1112460, 1351100, 14944, 146111, 15115}));
    // The package held back by the failed starts is imported in the same start that records its
    // version.
    QCOMPARE(columna(*m_bd->bd, QStringLiteral("SELECT NOMBRE FROM LISTADOS WHERE GRUPOEMPRESAS = 1")),
             QVariantList{"Enero"});
}

// A package with a layout cut short, missing or not a layout at all stores nothing and leaves its
// version missing, so the next start imports it again; once whole, it is imported and the
// version recorded.
void TestActualizacionBaseDatos::unPaqueteCortadoNoRegistraLaVersionYSeReintenta_data()
{
    // The column name must match the variable in QFETCH and the type must be the same, or the test
    // stops when it fetches the value.
    QTest::addColumn<std::optional<QByteArray>>("segundo");
    // Ends inside a quoted title, with neither the closing quote nor the final "end".
    QTest::newRow("cortado") << std::optional<QByteArray>(QByteArray("object L: TMRReport\n  Title = 'Cor"));
    // An empty optional makes escribirPaquete() skip the file, while the catalogue still lists the
    // layout.
    QTest::newRow("sin fichero") << std::optional<QByteArray>();
    // A file that has a length but holds only zero bytes, so checking that it exists and is not
    // empty would not reveal it.
    QTest::newRow("ceros") << std::optional<QByteArray>(QByteArray(100, '\0'));
}

void TestActualizacionBaseDatos::unPaqueteCortadoNoRegistraLaVersionYSeReintenta()
{
    QFETCH(std::optional<QByteArray>, segundo);
    // Leaves 15115 as the only version to run, so the messages and listings seen below come from
    // its package.
    for (const int v : {1112460, 1351100, 146111, 14944})
        registrarVersion(v);
    // Private and of the same type as the two package entries, so it is the listing they would
    // replace. It has to survive an import that fails.
    insertarListado(*m_bd->bd, QStringLiteral("Plantilla buena"), 8600, 1);
    const QByteArray entero("object L: TMRReport\n  Title = 'Bueno'\nend\n");
    EntradaPaquete cortada = entrada(QStringLiteral("Nueva cortada"), 8600, true, {});
    // Set directly because entrada() would wrap a text that does not begin with "object" in a
    // whole layout, and the damage would be lost.
    cortada.contenido = segundo;
    // The good entry comes before the damaged one, so an import that stored listings one by one
    // would leave "Nueva buena" behind; the check below expects neither.
    escribirPaquete(m_programa->path(), QStringLiteral("L_15115"),
                    {entrada(QStringLiteral("Nueva buena"), 8600, true, entero), cortada});
    actualizar();
    QVERIFY(!versionesEnOrden().contains(15115));
    QCOMPARE(columna(*m_bd->bd, QStringLiteral("SELECT NOMBRE FROM LISTADOS ORDER BY NOMBRE")),
             QVariantList{QStringLiteral("Plantilla buena")});
    QCOMPARE(m_mensajes->mensajes.size(), 1);
    QVERIFY2(m_mensajes->mensajes[0].texto.contains(QStringLiteral("Nueva cortada")),
             qPrintable(m_mensajes->mensajes[0].texto));

    // Writes the package again over the old one: files are truncated on opening, and the missing
    // layout of the "sin fichero" row is created now.
    escribirPaquete(m_programa->path(), QStringLiteral("L_15115"),
                    {entrada(QStringLiteral("Nueva buena"), 8600, true, entero),
                     entrada(QStringLiteral("Nueva cortada"), 8600, true, entero)});
    actualizar();
    QVERIFY(versionesEnOrden().contains(15115));
    // "Plantilla buena" is no longer among the group's listings: the complete import has put the
    // two new private ones of type 8600 in its place.
    QCOMPARE(columna(*m_bd->bd, QStringLiteral("SELECT NOMBRE FROM LISTADOS WHERE GRUPOEMPRESAS = 1 ORDER BY NOMBRE")),
             (QVariantList{QStringLiteral("Nueva buena"), QStringLiteral("Nueva cortada")}));
}

void TestActualizacionBaseDatos::unFalloEnUnLoteSilenciosoNoAvisaPeroNoRegistra()
{
    // Makes the GRANT on this procedure fail in the batch of 1112460, one that reports failures
    // only in the log.
    ejecutar(*m_bd->bd, QStringLiteral("DROP PROCEDURE PRCARGARESTADISTICASCLIFAMMES"));
    actualizar();
    // Only 1112460 is missing: a failed version stays pending without stopping the later ones from
    // running and being recorded.
    QCOMPARE(versionesEnOrden(), (QVariantList{1351100, 14944, 146111, 15115}));
    QVERIFY(m_mensajes->mensajes.isEmpty());
    QVERIFY(log().contains(QStringLiteral("GRANT EXECUTE ON PROCEDURE PRCARGARESTADISTICASCLIFAMMES")));
}

QTEST_MAIN(TestActualizacionBaseDatos)
#include "tst_actualizacionbasedatos.moc"
