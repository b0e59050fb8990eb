/*
 * Exercises the export of listings from the LISTADOS table to a package folder, which holds one
 * .QR2 file for each layout and the index Listados.QRX with one record for each listing. Every
 * test starts from the database copy and the new program folder that init() sets up, calls
 * ExportarListados with listing ids and a company group, and then reads the folder back. Some
 * tests go full circle: they delete the exported rows, run the start-up import on the same folder
 * and compare what returns to the table. The last one makes disk writes fail and checks that the
 * earlier package stays untouched.
 */
#include "core/upgrade/importacionlistados.h"
#include "core/upgrade/progresoimportacion.h"
#include "core/upgrade/registrocatalogo.h"
#include "listings/mantenimiento/exportacionlistados.h"
#include "platform/firebird/statement.h"
#include "tests/core/modules/entornomodulos.h"
#include "tests/listings/mantenimiento/lecturapaquete.h"
#include "tests/support/filefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <unistd.h>

namespace {

QList<RegistroCatalogo> registros(const QString &carpeta)
{
    return registrosPaquete(carpeta, QStringLiteral("Listados.QRX"));
}

} // namespace

// The global export of listing packages, on a copy of the sample database, company 2 of group 1.
class TstExportacionListados : public QObject
{
    Q_OBJECT

    EntornoModulos m_entorno;
    std::unique_ptr<QTemporaryDir> m_programa;

    // Uses a connection and transaction of its own and commits before returning, because other
    // connections do not see uncommitted rows. The layout is stored as UTF-8; insertarBytes is for
    // bytes that must not be converted.
    void insertar(int id, const QString &nombre, int tipo, int privado, int grupo, const QString &layout,
                  const QString &observaciones = {})
    {
        fb::Attachment a;
        a.open(testdb::settingsFor(m_entorno.file, testdb::Road::Embedded));
        fb::Transaction tr(a, "datos");
        tr.start();
        fb::Statement st(a);
        st.prepare(tr, QStringLiteral("insert into LISTADOS (IDLISTADOS, NOMBRE, LISTADO, OBSERVACIONES, TIPOLISTADO, "
                                      "PRIVADO, GENERADOR, GRUPOEMPRESAS) values (:ID, :NOMBRE, :LISTADO, :OBS, :TIPO, "
                                      ":PRIVADO, 1, :GRUPO)"));
        st.setParameter(QStringLiteral("ID"), id);
        st.setParameter(QStringLiteral("NOMBRE"), nombre);
        st.setParameter(QStringLiteral("LISTADO"), layout.toUtf8());
        st.setParameter(QStringLiteral("OBS"), observaciones);
        st.setParameter(QStringLiteral("TIPO"), tipo);
        st.setParameter(QStringLiteral("PRIVADO"), privado);
        st.setParameter(QStringLiteral("GRUPO"), grupo);
        st.execute(tr);
        tr.commit();
    }

    // Binds the layout as given, so bytes that are not valid UTF-8 reach the table unchanged. The
    // row has type 0, is not private and belongs to group 1.
    void insertarBytes(int id, const QString &nombre, const QByteArray &layout)
    {
        fb::Attachment a;
        a.open(testdb::settingsFor(m_entorno.file, testdb::Road::Embedded));
        fb::Transaction tr(a, "datos");
        tr.start();
        fb::Statement st(a);
        st.prepare(tr, QStringLiteral("insert into LISTADOS (IDLISTADOS, NOMBRE, LISTADO, TIPOLISTADO, PRIVADO, "
                                      "GENERADOR, GRUPOEMPRESAS) values (:ID, :NOMBRE, :LISTADO, 0, 0, 1, 1)"));
        st.setParameter(QStringLiteral("ID"), id);
        st.setParameter(QStringLiteral("NOMBRE"), nombre);
        st.setParameter(QStringLiteral("LISTADO"), layout);
        st.execute(tr);
        tr.commit();
    }

    // The start-up import of the package written in the program's folder.
    void importarPaquete()
    {
        fb::Attachment a;
        a.open(testdb::settingsFor(m_entorno.file, testdb::Road::Embedded));
        fb::Transaction tr(a, "importacion");
        tr.start();
        ProgresoSilencioso progreso;
        ImportacionListados(a, tr, m_programa->path(), 1, progreso).Actualizar_FL(QStringLiteral("L_1"));
        // The import may already have ended the transaction, so it is committed only while still
        // active.
        if (tr.isActive())
            tr.commit();
    }

    // NOMBRE, OBSERVACIONES, TIPOLISTADO, PRIVADO and LISTADO of the group's listings of that name.
    QList<QVariantList> listados(const QString &nombre, int grupo)
    {
        fb::Attachment a;
        a.open(testdb::settingsFor(m_entorno.file, testdb::Road::Embedded));
        fb::Transaction tr(a, "lectura");
        tr.start();
        fb::Statement st(a);
        st.prepare(tr, QStringLiteral("SELECT NOMBRE, OBSERVACIONES, TIPOLISTADO, PRIVADO, LISTADO FROM LISTADOS "
                                      "WHERE NOMBRE = :N AND GRUPOEMPRESAS = :G"));
        st.setParameter(QStringLiteral("N"), nombre);
        st.setParameter(QStringLiteral("G"), grupo);
        st.execute(tr);
        QList<QVariantList> r;
        while (st.fetch())
            r << QVariantList{st.asString(0), st.asString(1), st.asInt(2), st.asInt(3), st.asBytes(4)};
        tr.commit();
        return r;
    }

    // The folder comes from the import class, with the same "L_1" that importarPaquete passes to
    // Actualizar_FL. The export therefore writes where the import looks; changing one text without
    // the other would leave the import without this package.
    QString paquete() const { return ImportacionListados::CarpetaPaquete(m_programa->path(), QStringLiteral("L_1")); }

private slots:
    // The order matters: preparar() comes before the inserts, which open m_entorno.file, and the
    // program folder is created before paquete() asks for its path. AbrirTablas() comes last,
    // after the modules have been created.
    void init()
    {
        m_entorno.preparar();
        m_programa = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(paquete()));
        const QString largas = QString(120, QLatin1Char('o'));
        insertar(9201, QStringLiteral("Ventas 1/2"), 102, 0, 1, QStringLiteral("primero"));
        insertar(9202, QStringLiteral("Ventas 1-2"), 102, 0, 1, QStringLiteral("segundo"), QStringLiteral("Año 2024"));
        insertar(9203, QStringLiteral("Familias: plantilla"), 201, 1, 1, QStringLiteral("familias"), largas);
        insertar(9204, QStringLiteral("Del grupo dos"), 102, 0, 2, QStringLiteral("ajeno"));
        insertar(9205, QStringLiteral("Bajas\\Altas"), 147, 0, 1, QStringLiteral("bajas"));
        m_entorno.crearModulos();
        DatosComunes->AbrirTablas();
    }

    void cleanup()
    {
        m_entorno.liberar();
        m_programa.reset();
    }

    void cadaCampoDelRegistroSeEscribeYCortaASuCapacidad()
    {
        // The result counts listings, not files: 2 here, while the folder ends with 3 files
        // because of the index. Records follow the order of the ids passed.
        QCOMPARE(ExportarListados(paquete(), {9203, 9205}, 1), 2);
        const QList<RegistroCatalogo> r = registros(paquete());
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[0].nombreTipo, QStringLiteral("Artículos por Familias"));
        QCOMPARE(r[0].nombre, QStringLiteral("Familias: plantilla"));
        // ":" cannot stand in a file name: the record names the cleaned file.
        QCOMPARE(r[0].fichero, QStringLiteral("Familias_ plantilla.QR2"));
        QCOMPARE(r[0].dataSetPrincipal, QStringLiteral("qFamiliasArticulos"));
        QCOMPARE(r[0].rutaMenu, QStringLiteral("1 - Ficheros / Artículos / Gestion de Familias / F"));
        QCOMPARE(r[0].observaciones, QString(100, QLatin1Char('o')));
        QCOMPARE(r[0].tipo, 201);
        QCOMPARE(r[0].privado, true);
        QCOMPARE(r[0].seleccion, std::optional<bool>(true));
        QCOMPARE(contenido(QDir(paquete()).filePath(QStringLiteral("Familias_ plantilla.QR2"))), QByteArray("familias"));

        // Without an export entry the record takes "Libre" and an empty main dataset, but still
        // carries the real type number.
        QCOMPARE(r[1].nombreTipo, QStringLiteral("Libre"));
        QCOMPARE(r[1].nombre, QStringLiteral("Bajas\\Altas"));
        QCOMPARE(r[1].fichero, QStringLiteral("Bajas_Altas.QR2"));
        QCOMPARE(r[1].dataSetPrincipal, QString());
        QCOMPARE(r[1].observaciones, QString());
        QCOMPARE(r[1].tipo, 147);
        QCOMPARE(r[1].privado, false);
        QCOMPARE(contenido(QDir(paquete()).filePath(QStringLiteral("Bajas_Altas.QR2"))), QByteArray("bajas"));
        QCOMPARE(QDir(paquete()).entryList(QDir::Files).size(), 3);
    }

    // Names that give one file name ("/" against "-", ":" against "_", letter case) keep a file
    // each; the records name them.
    void dosNombresQueDanUnMismoFicheroTienenUnFicheroCadaUno()
    {
        insertar(9206, QStringLiteral("VENTAS 1/2"), 102, 0, 1, QStringLiteral("tercero"));
        // Files are named in the order of the ids. 9202 takes "Ventas 1-2.QR2"; 9201 cleans to the
        // same text and gets (2); 9206 differs only in letter case and gets (3), since a file
        // system that ignores case would put it over the first.
        QCOMPARE(ExportarListados(paquete(), {9202, 9201, 9206}, 1), 3);
        const QList<RegistroCatalogo> r = registros(paquete());
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0].nombre, QStringLiteral("Ventas 1-2"));
        // The slash is changed in the recorded name too, not just in the file name, whereas the
        // colon and the backslash of the previous test stay in the record.
        QCOMPARE(r[1].nombre, QStringLiteral("Ventas 1-2"));
        QCOMPARE(r[2].nombre, QStringLiteral("VENTAS 1-2"));
        QCOMPARE(r[0].fichero, QStringLiteral("Ventas 1-2.QR2"));
        QCOMPARE(r[1].fichero, QStringLiteral("Ventas 1-2 (2).QR2"));
        QCOMPARE(r[2].fichero, QStringLiteral("VENTAS 1-2 (3).QR2"));
        QCOMPARE(r[0].observaciones, QStringLiteral("Año 2024"));
        QStringList ficheros = QDir(paquete()).entryList(QDir::Files);
        ficheros.sort();
        QCOMPARE(ficheros,
                 (QStringList{QStringLiteral("Listados.QRX"), QStringLiteral("VENTAS 1-2 (3).QR2"),
                              QStringLiteral("Ventas 1-2 (2).QR2"), QStringLiteral("Ventas 1-2.QR2")}));
        QCOMPARE(contenido(QDir(paquete()).filePath(QStringLiteral("Ventas 1-2.QR2"))), QByteArray("segundo"));
        QCOMPARE(contenido(QDir(paquete()).filePath(QStringLiteral("Ventas 1-2 (2).QR2"))), QByteArray("primero"));
        QCOMPARE(contenido(QDir(paquete()).filePath(QStringLiteral("VENTAS 1-2 (3).QR2"))), QByteArray("tercero"));
    }

    // A layout in Windows-1252 leaves as its stored bytes and comes back the same through the
    // start-up import.
    void losBytesDelLayoutSalenYVuelvenIguales()
    {
        // The bytes f1, ba and 80 are the Windows-1252 codes of ñ, º and €, and are not valid
        // UTF-8 where they stand. Any trip through a UTF-8 string on the way out or back would
        // change them and fail the comparison.
        const QByteArray bytes("object L: TMRReport\n  Title = 'A\xf1o Se\xf1or N\xba \x80'\nend\n");
        insertarBytes(9207, QStringLiteral("Acentos"), bytes);
        QCOMPARE(ExportarListados(paquete(), {9207}, 1), 1);
        QCOMPARE(contenido(QDir(paquete()).filePath(QStringLiteral("Acentos.QR2"))), bytes);
        // With the row gone, what listados() finds can only have come from the import.
        m_entorno.ejecutar("delete from LISTADOS where IDLISTADOS = 9207");
        importarPaquete();
        // value() gives a default for a missing index, so a row that was not imported fails the
        // comparison instead of reading outside the list.
        QCOMPARE(listados(QStringLiteral("Acentos"), 1).value(0).value(4).toByteArray(), bytes);
    }

    // A name ending in a point ("... Fecha Vto.") keeps its own file with the extension, and the
    // start-up import reads it back under its name.
    void unNombreAcabadoEnPuntoConservaLaExtension()
    {
        // layouts, as the start-up import takes
        const QByteArray vencimientos("object L: TMRReport\n  Title = 'vencimientos'\nend\n");
        insertar(9208, QStringLiteral("Pagos por Fecha Vto."), 960, 0, 1, QString::fromLatin1(vencimientos));
        // Every point and blank at the end is dropped, not just the last one, so "Cobros . . "
        // becomes "Cobros.QR2".
        insertar(9209, QStringLiteral("Cobros . . "), 1270, 0, 1,
                 QStringLiteral("object L: TMRReport\n  Title = 'puntos'\nend\n"));
        QCOMPARE(ExportarListados(paquete(), {9208, 9209}, 1), 2);
        const QList<RegistroCatalogo> r = registros(paquete());
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[0].fichero, QStringLiteral("Pagos por Fecha Vto.QR2"));
        QCOMPARE(r[1].fichero, QStringLiteral("Cobros.QR2"));
        QCOMPARE(contenido(QDir(paquete()).filePath(r[0].fichero)), vencimientos);
        m_entorno.ejecutar("delete from LISTADOS where IDLISTADOS in (9208, 9209)");
        importarPaquete();
        QCOMPARE(m_entorno.grabador->mensajes.size(), 0);
        QCOMPARE(listados(QStringLiteral("Pagos por Fecha Vto."), 1).value(0).value(4).toByteArray(), vencimientos);
    }

    void losListadosDeOtroGrupoNoSeExportan()
    {
        QCOMPARE(ExportarListados(paquete(), {9204, 9202}, 1), 1);
        const QList<RegistroCatalogo> r = registros(paquete());
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].nombre, QStringLiteral("Ventas 1-2"));
        QVERIFY(!QFile::exists(QDir(paquete()).filePath(QStringLiteral("Del grupo dos.QR2"))));

        // Only another group's listing: nothing at all.
        QTemporaryDir otra;
        QCOMPARE(ExportarListados(otra.path(), {9204}, 1), 0);
        QCOMPARE(QDir(otra.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // An empty selection must not touch the folder: an index already there stays byte for byte.
    // Comparing in hexadecimal makes a difference readable in the test output.
    void sinNadaMarcadoNoSeEscribeNada()
    {
        const QString viejo = QString::fromLatin1(RegistroCatalogo{}.escribir().toHex());
        QFile f(QDir(paquete()).filePath(QStringLiteral("Listados.QRX")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(RegistroCatalogo{}.escribir());
        f.close();
        QCOMPARE(ExportarListados(paquete(), {}, 1), 0);
        QCOMPARE(QDir(paquete()).entryList(QDir::Files), QStringList{QStringLiteral("Listados.QRX")});
        QCOMPARE(QString::fromLatin1(contenido(f.fileName()).toHex()), viejo);
    }

    void unIndiceAnteriorMasLargoNoDejaRegistros()
    {
        QFile f(QDir(paquete()).filePath(QStringLiteral("Listados.QRX")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 3; ++i)
            f.write(RegistroCatalogo{}.escribir());
        f.close();
        QCOMPARE(ExportarListados(paquete(), {9205}, 1), 1);
        // Records have a fixed size, so an old index of three would leave two stale records behind
        // if the new one were written over it without shortening it. A size of exactly one record
        // rules that out.
        QCOMPARE(contenido(f.fileName()).size(), RegistroCatalogo::Tamano);
    }

    void elPaqueteSeLeeDeNuevoEnLaImportacionDeArranque()
    {
        // the start-up import takes layouts only (object text)
        const QByteArray familiasL("object L: TMRReport\n  Title = 'familias'\nend\n");
        const QByteArray segundoL("object L: TMRReport\n  Title = 'segundo'\nend\n");
        // Replaces the plain word from init() with object text equal to familiasL: ascii_char(10)
        // gives the line feeds, and the doubled quotes are SQL's way to write one quote.
        m_entorno.ejecutar("update LISTADOS set LISTADO = 'object L: TMRReport' || ascii_char(10) || '  Title = ''familias''' "
                           "|| ascii_char(10) || 'end' || ascii_char(10) where IDLISTADOS = 9203");
        m_entorno.ejecutar("update LISTADOS set LISTADO = 'object L: TMRReport' || ascii_char(10) || '  Title = ''segundo''' "
                           "|| ascii_char(10) || 'end' || ascii_char(10) where IDLISTADOS = 9202");
        QCOMPARE(ExportarListados(paquete(), {9203, 9202}, 1), 2);
        m_entorno.ejecutar("delete from LISTADOS where IDLISTADOS in (9202, 9203)");
        importarPaquete();
        QCOMPARE(m_entorno.grabador->mensajes.size(), 0);
        const QList<QVariantList> familias = listados(QStringLiteral("Familias: plantilla"), 1);
        QCOMPARE(familias.size(), 1);
        // The remarks come back with 100 characters, not the 120 of the exported row, since the
        // index record is their only way through the package. Type and private flag survive.
        QCOMPARE(familias[0], (QVariantList{QStringLiteral("Familias: plantilla"), QString(100, QLatin1Char('o')), 201,
                                            1, familiasL}));
        const QList<QVariantList> ventas = listados(QStringLiteral("Ventas 1-2"), 1);
        QCOMPARE(ventas.size(), 1);
        QCOMPARE(ventas[0],
                 (QVariantList{QStringLiteral("Ventas 1-2"), QStringLiteral("Año 2024"), 102, 0, segundoL}));
    }

    // A disk that fills up half-way: the export fails, saying so, and the folder keeps the package
    // it had, its old index with no new layout beside it, whichever write failed.
    void unDiscoLlenoDejaElPaqueteAnteriorEntero_data()
    {
        // Number of writes let through before the disk is full. Three layouts and then the index
        // are written, one write each, so 0 and 2 stop at the first and third layout, and 3 stops
        // at the index.
        QTest::addColumn<int>("escriturasBuenas");
        QTest::newRow("the first layout") << 0;
        QTest::newRow("the third layout") << 2;
        QTest::newRow("the index") << 3;
    }
    void unDiscoLlenoDejaElPaqueteAnteriorEntero()
    {
        QFETCH(int, escriturasBuenas);
        QCOMPARE(ExportarListados(paquete(), {9205}, 1), 1);
        const QStringList antes = QDir(paquete()).entryList(QDir::Files | QDir::Hidden);
        QFile indice(QDir(paquete()).filePath(QStringLiteral("Listados.QRX")));
        QVERIFY(indice.open(QIODevice::ReadOnly));
        const QByteArray indiceAntes = indice.readAll();
        indice.close();

        int escrituras = 0;
        files::SystemCalls llamadas;
        // Only write is replaced. The counter goes up on every call, so with 2 the first two calls
        // reach the real write, and the third and all later ones return -1 with ENOSPC, the way a
        // full disk answers.
        llamadas.write = [&escrituras, escriturasBuenas](int fd, const void *data, size_t size) -> ssize_t {
            if (escrituras++ < escriturasBuenas)
                return ::write(fd, data, size);
            errno = ENOSPC;
            return -1;
        };
        bool fallo = false;
        {
            // Lives only inside this block, so the faults are gone before the folder and the index
            // are read again.
            filefaults::FileFaults faltas(llamadas);
            try {
                ExportarListados(paquete(), {9201, 9202, 9203}, 1);
            } catch (const std::exception &) {
                fallo = true;
            }
        }
        QVERIFY(fallo);
        // Hidden files are included in both lists, so a temporary file left behind would count as
        // a difference.
        QCOMPARE(QDir(paquete()).entryList(QDir::Files | QDir::Hidden), antes);
        QVERIFY(indice.open(QIODevice::ReadOnly));
        QCOMPARE(indice.readAll(), indiceAntes);
    }
};

QTEST_MAIN(TstExportacionListados)
#include "tst_exportacionlistados.moc"
