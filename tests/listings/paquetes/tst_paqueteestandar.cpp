/*
 * Checks the stock listing package twice: as files beside the program, read with RegistroCatalogo
 * and report::Layout, and as rows of LISTADOS once TDatosSesion has opened a copy of the template
 * database. The catalogue and the layouts on disk give the expected values for the database tests,
 * beside a few fixed types and names. A database test first resets the session variables, then
 * sets the company group and the program folder, and only then opens the file, because the import
 * happens within that opening.
 */
#include "core/session/tdatossesion.h"
#include "core/upgrade/actualizacionbasedatos.h"
#include "core/upgrade/registrocatalogo.h"
#include "core/varios/varios.h"
#include "platform/firebird/statement.h"
#include "platform/report/model/layout.h"
#include "tests/support/presentadorgrabador.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QMultiMap>
#include <QSet>
#include <QTest>

// The stock listing package the build places beside the program, and its import at the first
// start of a new database.
class tst_PaqueteEstandar : public QObject
{
    Q_OBJECT

    static QString carpetaPrograma() { return QStringLiteral(MIRANDEL_BINARY_DIR "/shell"); }

    static QString carpetaPaquete()
    {
        // The folder takes its name from the last entry of VersionesBaseDatos(). A schema version
        // added there without a package folder of its own makes leer() return nothing, and the
        // first test stops at its empty check.
        return QDir(carpetaPrograma()).filePath(QStringLiteral("Formularios_Listados/L_")
                                                + ActualizacionBaseDatos::VersionesBaseDatos().last());
    }

    static QByteArray leer(const QString &fichero)
    {
        // A file that cannot be opened and an empty one both give an empty array, so one isEmpty()
        // check covers both.
        QFile f(fichero);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // What the query below found: filas counts the rows and grupos keeps the group of each in
    // order, while tipo, privado and listado hold the values of the last row fetched.
    struct Fila
    {
        int filas = 0;
        int tipo = 0;
        int privado = 0;
        QList<int> grupos;
        QByteArray listado;
    };

    // Works in the session's own transaction, the one the test later deletes and commits in. The
    // cursor is closed before returning, so the caller can go on using that transaction.
    static Fila bonificaciones(TDatosSesion &sesion)
    {
        Fila f;
        fb::Statement st(sesion.BaseDatosTessara->attachment());
        fb::Transaction &tr = sesion.IBTransaccion->transaction();
        // The order lets grupos be compared with the fixed list {1, 2}. The numbers given to asInt
        // and asBytes below are positions in this select list.
        st.prepare(tr, QStringLiteral("select TIPOLISTADO, PRIVADO, GRUPOEMPRESAS, LISTADO from LISTADOS "
                                      "where NOMBRE = 'Bonificaciones de Clientes' order by GRUPOEMPRESAS"));
        st.execute(tr);
        while (st.fetch()) {
            ++f.filas;
            f.tipo = st.asInt(0);
            f.privado = st.asInt(1);
            f.grupos << st.asInt(2);
            f.listado = st.asBytes(3);
        }
        st.closeCursor();
        return f;
    }

private slots:
    void thePackageIsForTheNewestSchemaVersion()
    {
        const QByteArray catalogo = leer(QDir(carpetaPaquete()).filePath(QStringLiteral("Listados.QRX")));
        QVERIFY(!catalogo.isEmpty());
        // The catalogue is a run of records of one fixed size. A remainder would mean a cut or
        // shifted file, and mid() in the loop would hand a short last record to the reader.
        QCOMPARE(catalogo.size() % RegistroCatalogo::Tamano, 0);
        bool encontrado = false;
        for (int pos = 0; pos < catalogo.size(); pos += RegistroCatalogo::Tamano) {
            const RegistroCatalogo r = RegistroCatalogo::leer(catalogo.mid(pos, RegistroCatalogo::Tamano));
            const QByteArray layout = leer(QDir(carpetaPaquete()).filePath(r.fichero));
            QVERIFY2(!layout.isEmpty(), qPrintable(r.fichero));
            report::Layout l;
            report::ReadError e;
            QVERIFY2(l.read(layout, &e), qPrintable(r.fichero + QStringLiteral(": ") + e.message));
            if (r.nombre == QLatin1String("Bonificaciones de Clientes")) {
                encontrado = true;
                QCOMPARE(r.tipo, 8840);
                QVERIFY(r.privado);
                QCOMPARE(r.fichero, QStringLiteral("ListadoBonificacionesClientes.qr2"));
                QCOMPARE(r.dataSetPrincipal, QStringLiteral("qClientesBonificacionesListado"));
                // Kept as UTF-8 in the sources, shipped in Windows-1252.
                QVERIFY(layout.contains("Caption = 'Art\xED" "culo'"));
            }
        }
        // Without this flag a catalogue that lacks the listing would pass, since the checks on its
        // type and file run only when the name turns up.
        QVERIFY(encontrado);
    }

    void aNewDatabaseGetsThePackageAtItsFirstStartOnly()
    {
        // Lives across both sessions, so the check at the end covers the messages of the first
        // opening and of the second.
        PresentadorGrabador grabador;
        // The reset goes before the group is set; the other way round it could undo the
        // assignment.
        ReiniciarVariablesSesion();
        IdGrupoEmpresasSesion = 1;
        // Both sessions open this same file, which is what makes the second one a later start and
        // not another new database.
        const QString file = testdb::copyOfTemplate();
        const QByteArray esperado = leer(QDir(carpetaPaquete()).filePath(QStringLiteral("ListadoBonificacionesClientes.qr2")));
        {
            // The braces end the first session, and the statements made on it, before the second
            // session opens the file.
            TDatosSesion sesion;
            sesion.CarpetaPrograma = carpetaPrograma();
            sesion.AbrirBaseDatosTessara(file, QStringLiteral("DEMO"), QStringLiteral("x"));
            const Fila f = bonificaciones(sesion);
            // One template for each company group of the database.
            QCOMPARE(f.filas, 2);
            QCOMPARE(f.grupos, (QList<int>{1, 2}));
            QCOMPARE(f.tipo, 8840);
            QCOMPARE(f.privado, 1);
            // Compared byte by byte with the file on disk: the import must not convert the text or
            // its line ends.
            QCOMPARE(f.listado, esperado);
            // A user removes it: the next start does not bring it back.
            fb::Statement borrar(sesion.BaseDatosTessara->attachment());
            borrar.prepare(sesion.IBTransaccion->transaction(),
                           QStringLiteral("delete from LISTADOS where NOMBRE = 'Bonificaciones de Clientes'"));
            borrar.execute(sesion.IBTransaccion->transaction());
            // The deletion has to be committed before the session goes, or the second one could
            // still find the rows.
            QVERIFY(sesion.Commit(false));
        }
        TDatosSesion sesion;
        sesion.CarpetaPrograma = carpetaPrograma();
        sesion.AbrirBaseDatosTessara(file, QStringLiteral("DEMO"), QStringLiteral("x"));
        // No rows here shows that a missing listing alone does not start the import again.
        QCOMPARE(bonificaciones(sesion).filas, 0);
        // The message may be evaluated even when the check holds, so mensajes[0] has to be kept
        // from an empty list.
        QVERIFY2(grabador.mensajes.isEmpty(), grabador.mensajes.isEmpty() ? "" : qPrintable(grabador.mensajes[0].texto));
        QFile::remove(file);
    }
    // Every listing of the package reaches a new database under its own type, in every company
    // group, so the print dialog of each type finds it. The import matches stored listings by
    // name: two listings of the package with one name would leave only the last one's type.
    void everyListingOfThePackageIsStoredUnderItsType()
    {
        const QByteArray catalogo = leer(QDir(carpetaPaquete()).filePath(QStringLiteral("Listados.QRX")));
        // Several listings may share a type, so the map takes repeated keys; the names are what
        // must not repeat, and the set checks that.
        QMultiMap<int, QString> esperados;
        QSet<QString> nombres;
        for (int pos = 0; pos < catalogo.size(); pos += RegistroCatalogo::Tamano) {
            const RegistroCatalogo r = RegistroCatalogo::leer(catalogo.mid(pos, RegistroCatalogo::Tamano));
            QVERIFY2(!nombres.contains(r.nombre), qPrintable(QStringLiteral("two listings named ") + r.nombre));
            nombres.insert(r.nombre);
            esperados.insert(r.tipo, r.nombre);
        }
        // Two types known to be in the package. With an unreadable catalogue the loops here would
        // have nothing to compare and the test would pass.
        QVERIFY(esperados.contains(910) && esperados.contains(921));
        PresentadorGrabador grabador;
        ReiniciarVariablesSesion();
        IdGrupoEmpresasSesion = 1;
        const QString file = testdb::copyOfTemplate();
        {
            TDatosSesion sesion;
            sesion.CarpetaPrograma = carpetaPrograma();
            sesion.AbrirBaseDatosTessara(file, QStringLiteral("DEMO"), QStringLiteral("x"));
            fb::Statement st(sesion.BaseDatosTessara->attachment());
            fb::Transaction &tr = sesion.IBTransaccion->transaction();
            st.prepare(tr, QStringLiteral("select TIPOLISTADO, GRUPOEMPRESAS, NOMBRE from LISTADOS"));
            st.execute(tr);
            // One text key for each stored row, such as 8840/1/Bonificaciones de Clientes, so
            // type, group and name are matched together.
            QSet<QString> guardados;
            while (st.fetch())
                guardados.insert(QStringLiteral("%1/%2/%3").arg(st.asInt(0)).arg(st.asInt(1)).arg(st.asString(2)));
            st.closeCursor();
            // Checked in one direction: what the package holds must be stored for groups 1 and 2,
            // while other rows in LISTADOS do no harm.
            for (auto it = esperados.cbegin(); it != esperados.cend(); ++it)
                for (int grupo : {1, 2}) {
                    const QString clave = QStringLiteral("%1/%2/%3").arg(it.key()).arg(grupo).arg(it.value());
                    QVERIFY2(guardados.contains(clave), qPrintable(clave));
                }
        }
        QFile::remove(file);
    }
};

QTEST_MAIN(tst_PaqueteEstandar)
#include "tst_paqueteestandar.moc"
